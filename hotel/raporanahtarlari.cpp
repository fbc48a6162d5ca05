/*
 * Holds the catalogue of report keys the program prints under, each with the dataset names its
 * templates may read, its layout kind and where a list's filter text goes. It also looks a key up
 * in that catalogue. Each entry is built by one of two small helpers and kept in a single static
 * vector that is made on first use. Lookup folds both sides the Turkish way and scans the vector
 * in order. The names every print shares come from a separate list that is rebuilt on each call.
 */
#include "hotel/raporanahtarlari.h"

namespace {

QString katla(const QString& s) {
    QString t = s;
    t.replace(QChar(0x0130), QLatin1Char('i'));   // İ
    t.replace(QLatin1Char('I'), QChar(0x0131));   // I -> ı
    return t.toLower();
}

// Builds a list entry: the filter text goes to RAPORSECENEK unless secenekte is false, and to
// TBLBASLIK only when baslikta is true, as with "DeptIsl" (false, true).
RaporAnahtari liste(const char* anahtar, QStringList adlar, bool secenekte = true, bool baslikta = false) {
    return {QString::fromUtf8(anahtar), RaporAnahtari::Liste, std::move(adlar), secenekte, baslikta};
}
// Same as liste() but with the layout kind given, for master-detail, form, month and day entries.
RaporAnahtari tur(const char* anahtar, RaporAnahtari::Tur t, QStringList adlar, bool secenekte = true,
                  bool baslikta = false) {
    return {QString::fromUtf8(anahtar), t, std::move(adlar), secenekte, baslikta};
}

} // namespace

// The vector is built once, on the first call, and lives until the program ends, so the pointers
// RaporAnahtariBul hands out stay valid. Its order is the catalogue order that callers iterate in.
const std::vector<RaporAnahtari>& RaporAnahtarlari() {
    using R = RaporAnahtari;
    static const std::vector<RaporAnahtari> anahtarlar = {
        // lists
        liste("OdaTanimLis", {QStringLiteral("DBQODAOZELLIK")}),
        liste("DeptIsl", {QStringLiteral("DBTDEPART")}, false, true),
        liste("gelirIslLis", {QStringLiteral("DBQGELIR")}, false, true),
        liste("OdaKonUcret", {QStringLiteral("DBOdaKonFiyat")}, false, true),
        liste("OdaTipUcret", {QStringLiteral("DBODTIPFIYAT")}, false, true),
        liste("OdaIslemListesi", {QStringLiteral("DBQODAIS")}),
        liste("TEMIZLIK", {QStringLiteral("QTEMIZ")}),
        liste("RackListe", {QStringLiteral("Qtbl")}),
        liste("KARALISTE", {QStringLiteral("DBQKaraLis")}),
        liste("İptalListe", {QStringLiteral("DBQIPTAL")}),
        liste("REZFORE", {QStringLiteral("a")}),
        liste("LogListe", {QStringLiteral("DBQLOGLISTE")}),
        liste("MisafirBorcAlacak", {QStringLiteral("dbQKONBAK")}),
        liste("KonaklamaListesi", {QStringLiteral("QYRapor"), QStringLiteral("DBtcheckin")}),
        liste("Tum Liste", {QStringLiteral("QTUMLISTE")}),
        liste("GFOLYO", {QStringLiteral("DBQFOLYO")}),
        liste("ODAKASA", {QStringLiteral("DBQODATAH")}),
        liste("KasaRaporu", {QStringLiteral("Qtoplam")}),
        liste("DeptCashListe", {QStringLiteral("QDG")}),
        liste("CariHareket", {QStringLiteral("DBQCHAR")}),
        liste("CariListe", {QStringLiteral("DBTYENICARI")}),
        liste("CariBakiyeListesi", {QStringLiteral("DBQCARI")}, false, true),
        liste("MisListe", {QStringLiteral("DBQMisafir")}),
        liste("ARSIVDURUM", {QStringLiteral("dbQGUNSONU")}),
        liste("FolyoArsivLis", {QStringLiteral("qft_tumu")}),
        liste("TumKayitLis", {QStringLiteral("EQ")}),
        liste("ODADEGISLIS", {QStringLiteral("DBQODADEGIS")}),
        // master and details
        tur("Günlük", R::AnaDetay, {QStringLiteral("DBQREZ"), QStringLiteral("DBQBERCARI")}),
        tur("RezListe", R::AnaDetay, {QStringLiteral("DBtcheckin"), QStringLiteral("DMtberaber"),
                                      QStringLiteral("FOLYOYAZ"), QStringLiteral("Qrezgrupyaz")}),
        tur("CoutListesi", R::AnaDetay, {QStringLiteral("DBtcheckin"), QStringLiteral("DMtberaber")}),
        tur("GidenListesi", R::AnaDetay, {QStringLiteral("DBQGIDEN"), QStringLiteral("DBTGIDENBERABER")}),
        tur("OtelGidenListesi", R::AnaDetay, {QStringLiteral("DBQGIDEN"), QStringLiteral("DBTGIDENBERABER")}),
        tur("FaturaListe", R::AnaDetay, {QStringLiteral("DBQEFATURA"), QStringLiteral("DBQEFATURAICI")}),
        tur("MaliyeListe", R::AnaDetay, {QStringLiteral("DBQREZ"), QStringLiteral("DBQYBERE"),
                                         QStringLiteral("MALIYELISTE")}, true, true),
        // forms
        tur("BeyKonYaz", R::Form, {QStringLiteral("DBQREZ"), QStringLiteral("DBQYBERE"), QStringLiteral("DBQYFAT"),
                                   QStringLiteral("DBResimRez")}),
        tur("BEYANNAMERESIM", R::Form, {QStringLiteral("DBQREZ"), QStringLiteral("DBQYBERE"),
                                        QStringLiteral("DBQYFAT"), QStringLiteral("DBResimRez")}),
        tur("BeyRezYaz", R::Form, {QStringLiteral("DBQREZ"), QStringLiteral("DBQYBERE"), QStringLiteral("DBQYFAT")}),
        tur("BeyKonYazBer", R::Form, {QStringLiteral("DBQREZ"), QStringLiteral("DBQYBERE")}),
        tur("BERKONYAZ", R::Form, {QStringLiteral("DBQYBERE"), QStringLiteral("DBResimRez")}),
        tur("FolyoDetay", R::Form, {QStringLiteral("DBQREZ"), QStringLiteral("DBQYBERE"), QStringLiteral("DBQYFAT"),
                                    QStringLiteral("DBQFolHesap")}),
        tur("Folyo", R::Form, {QStringLiteral("DBQREZ"), QStringLiteral("DBQFOLYOYAZ")}),
        tur("GidenFolyo", R::Form, {QStringLiteral("QREZ"), QStringLiteral("QYBERE"), QStringLiteral("QYFAT"),
                                    QStringLiteral("QFOLYO")}),
        tur("Fatura", R::Form, {QStringLiteral("DBQYFAT"), QStringLiteral("DBQYFATICI")}),
        // months
        tur("AylıkRack", R::Ay, {QStringLiteral("TBL"), QStringLiteral("DBTBLBASLIK")}),
        tur("AYLIKLISTE", R::Ay, {QStringLiteral("AYLIKTBL"), QStringLiteral("KayitSayisi"), QStringLiteral("FKisiTopla")}),
        tur("AYLIKUYRUK", R::Ay, {QStringLiteral("AYLIKTBL"), QStringLiteral("FKisiTopla")}),
        tur("AYLIKPANTIPI", R::Ay, {QStringLiteral("AYLIKTBL")}),
        tur("AylikYeniPanTIPI", R::Ay, {QStringLiteral("AYLIKTBL")}),
        // day and legal lists
        tur("KasaListesi", R::Gun, {QStringLiteral("Qtoplam"), QStringLiteral("QDG"), QStringLiteral("AdoQuery1"),
                                    QStringLiteral("AdoQuery2")}),
        tur("TümEk19", R::Gun, {QStringLiteral("EQ"), QStringLiteral("tFolyoIsl2"), QStringLiteral("qCFAT"),
                                QStringLiteral("Qberaber"), QStringLiteral("QEkBuGunCik"), QStringLiteral("qEfatura"),
                                QStringLiteral("QCariden"), QStringLiteral("Qtoplam"), QStringLiteral("GUNFATURA"),
                                QStringLiteral("EK19LISTE")}),
        tur("DurumListesi", R::Gun, {QStringLiteral("RXYAZDIR"), QStringLiteral("QDG"), QStringLiteral("QBAKIYE"),
                                     QStringLiteral("QFCOMP"), QStringLiteral("AdOQuery2"), QStringLiteral("QGRAFIK"),
                                     QStringLiteral("QDEPGELIR"), QStringLiteral("DBQ2"), QStringLiteral("DBQREZ"),
                                     QStringLiteral("DBQYBERE")}),
    };
    // Returned by reference: callers read the one shared vector and get no copy.
    return anahtarlar;
}

// Scans the entries in order and returns the first whose folded key equals the folded argument, so
// "tümek19" finds "TümEk19". Returns nullptr when nothing matches, including for an empty key.
// Each entry's key is folded again on every call.
const RaporAnahtari* RaporAnahtariBul(const QString& anahtar) {
    // The argument is folded once, outside the loop.
    const QString k = katla(anahtar);
    for (const RaporAnahtari& r : RaporAnahtarlari())
        if (katla(r.anahtar) == k)
            return &r;
    // No entry matched: callers treat the key as one the program does not know.
    return nullptr;
}

// A fresh list on each call. These names sit beside the data module's report names in every print
// and are not repeated in any entry's adlar.
QStringList OrtakRaporAdlari() {
    return {QStringLiteral("DBQRaporSecenek"), QStringLiteral("DMTBLBASLIK"), QStringLiteral("DBTBLBASLIK"),
            QStringLiteral("TTARIH"), QStringLiteral("DBTFIRMA")};
}
