#include "accounts/cari.h"

#include "platform/db/dberror.h"
#include "platform/db/dialect.h"
#include "platform/db/search_condition.h"
#include "hotel/ayar.h"
#include "hotel/dms.h"
#include "hotel/oturum.h"
#include "hotel/programtarihi.h"

#include <QSqlQuery>
#include <algorithm>

using kp::Para;
using kp::db::Connection;
using kp::db::Params;
using kp::db::Transaction;

namespace {

// A code as stored: blanks around it removed, cut to the column.
constexpr int KodEn = 20;
QString kodMetni(const QString& kod) { return kod.trimmed().left(KodEn); }

QVariant paraVeyaNull(const std::optional<Para>& p) {
    return p ? p->rounded(2).toVariant() : QVariant();
}

bool varMi(Connection& bag, const QString& sql, const Params& p) {
    return bag.scalar(QStringLiteral("SELECT CASE WHEN EXISTS (%1) THEN 1 ELSE 0 END").arg(sql), p)
               .toInt() == 1;
}

// The references that follow a code, in this order; the rename also rewrites the account row
// first. Invoices (EFATURA) keep the code they were made out to. A cancelled booking (IPTAL)
// keeps its code for the day it is restored.
const QList<QPair<QString, QString>>& kodTablolari() {
    static const QList<QPair<QString, QString>> t = {
        {QStringLiteral("REZERVAS"), QStringLiteral("CARIKODU")},
        {QStringLiteral("BERABER"), QStringLiteral("CARIKODU")},
        {QStringLiteral("CARIISL"), QStringLiteral("KODU")},
        {QStringLiteral("GIDEN"), QStringLiteral("CARIKODU")},
        {QStringLiteral("GIDENBERABER"), QStringLiteral("CARIKODU")},
        {QStringLiteral("IPTAL"), QStringLiteral("CARIKODU")},
    };
    return t;
}

// Account rows (all of them without a condition) locked until the transaction ends, in ID
// order: two desks locking some of the same accounts wait for each other, never in a circle.
// Nothing on SQLite, whose write transactions run one at a time.
void cariSatirlariniKilitle(Connection& bag, const QString& kosul = {}, const Params& p = {}) {
    const QString forUpdate = bag.dialect().forUpdate();
    if (forUpdate.isEmpty())
        return;
    QSqlQuery q = bag.select(QStringLiteral("SELECT ID FROM CARILER%1 ORDER BY ID")
                                     .arg(kosul.isEmpty() ? QString() : QStringLiteral(" WHERE ") + kosul) +
                                 forUpdate,
                             p);
    while (q.next()) {
    }
}

// The account row with the code, locked until the transaction ends: a posting holds the row it
// names with a share lock (CariHesabiTut), so whoever changes or deletes the row waits for the
// posting's transaction, and then its checks see the posting.
void hesaplariKilitle(Connection& bag, const QStringList& kodlar) {
    QStringList kosul;
    Params p;
    for (int i = 0; i < kodlar.size(); ++i) {
        const QString ad = QStringLiteral("K%1").arg(i);
        kosul << QStringLiteral("TRFOLD(:%1)").arg(ad);
        p.set(ad, kodlar.at(i));
    }
    cariSatirlariniKilitle(bag, QStringLiteral("TRFOLD(MKODU) IN (%1)").arg(kosul.join(QStringLiteral(", "))), p);
}

int kodSayisi(Connection& bag, const QString& kod) {
    return bag.scalar(QStringLiteral("SELECT COUNT(*) FROM CARILER WHERE TRFOLD(MKODU)=TRFOLD(:KOD)"),
                      {{QStringLiteral("KOD"), kod}})
        .toInt();
}

} // namespace

const QList<CariAlani>& CariAlanlari() {
    static const QList<CariAlani> alanlar = {
        {QStringLiteral("MKODU"), QStringLiteral("TXTMKODU"), QStringLiteral("Cari Kodu"), 20, 20},
        {QStringLiteral("Unvan"), QStringLiteral("TXTUnvan"), QStringLiteral("Ünvanı "), 250, 250},
        {QStringLiteral("GRUP"), QStringLiteral("TXTGRUP"), QStringLiteral("Grup"), 20, 20},
        {QStringLiteral("EMAIL"), QStringLiteral("TXTEMAIL"), QStringLiteral("E Mail"), 250, 250},
        {QStringLiteral("Adres"), QStringLiteral("TXTAdres"), QStringLiteral("Adres"), 250, 250},
        {QStringLiteral("ILCEIL"), QStringLiteral("TXTILCEIL"), QStringLiteral("İlçe "), 100, 100},
        {QStringLiteral("VergiNo"), QStringLiteral("TXTVergiNo"), QStringLiteral("Vergi No"), 100, 100},
        {QStringLiteral("VergiDaire"), QStringLiteral("TXTVergiDaire"), QStringLiteral("Vergi Dairesi"), 250, 250},
        {QStringLiteral("TicaretSicilNo"), QStringLiteral("TXTTicaretSicilNo"), QStringLiteral("TicaretSicilNo"), 250, 250},
        {QStringLiteral("MersisNo"), QStringLiteral("TXTMersisNo"), QStringLiteral("Mersis No"), 100, 100},
        {QStringLiteral("ETTN"), QStringLiteral("TXTETTN"), QStringLiteral("ETTN"), 100, 100},
        {QStringLiteral("POSTA_KO"), QStringLiteral("TXTPOSTA_KO"), QStringLiteral("P. Kodu"), 5, 5},
        {QStringLiteral("FAX"), QStringLiteral("TXTFAX"), QStringLiteral("Fax"), 20, 20},
        {QStringLiteral("KULLANICI"), QStringLiteral("TXTKULLANICI"), QString(), 0, 20},
        {QStringLiteral("MUHKODU"), QStringLiteral("TXTMUHKODU"), QStringLiteral("Muh Kodu"), 20, 20},
        {QStringLiteral("OZELKOD1"), QStringLiteral("TXTOZELKOD1"), QStringLiteral("Özel Kod"), 50, 100},
        {QStringLiteral("CEPTEL"), QStringLiteral("TXTCEPTEL"), QStringLiteral("Cep Tel"), 20, 20},
        {QStringLiteral("ISTEL"), QStringLiteral("TXTISTEL"), QStringLiteral("İş Tel"), 20, 20},
        {QStringLiteral("EFaturaMail"), QStringLiteral("TXTEFaturaMail"), QStringLiteral("E Fatura Mail"), 250, 250},
        {QStringLiteral("ParaBirimiCode"), QStringLiteral("TXTParaBirimiCode"), QStringLiteral("P.B.Code"), 0, 10},
        {QStringLiteral("ParaBirimiName"), QStringLiteral("TXTParaBirimiName"), QStringLiteral("PB.Name"), 0, 50},
        {QStringLiteral("CountryCode"), QStringLiteral("TXTCountryCode"), QStringLiteral("Ülke kodu"), 20, 20},
        {QStringLiteral("CountryName"), QStringLiteral("TXTCountryName"), QString(), 100, 100},
        {QStringLiteral("Adi"), QStringLiteral("TXTADI"), QStringLiteral("Adı"), 100, 100},
        {QStringLiteral("Soyadi"), QStringLiteral("TXTSOYADI"), QStringLiteral("Soyadı"), 100, 100},
        {QStringLiteral("Il"), QStringLiteral("TXTIL"), QStringLiteral("İl"), 100, 100},
        {QStringLiteral("WebSite"), QStringLiteral("TXTWebSite"), QStringLiteral("Web Site"), 100, 100},
        {QStringLiteral("MukTipi"), QStringLiteral("TXTMukTipi"), QString(), 0, 50},
    };
    return alanlar;
}

// --- the account a posting names -------------------------------------------------------------

QString CariYokMesaji(const QString& kodu) { return kodu + QStringLiteral(" Kodlu cari bulunamadı."); }

QString CariHesabiTut(Connection& bag, const QString& kodu, bool bakiyeyeGore) {
    const QString k = kodMetni(kodu);
    if (k.isEmpty())
        return {};
    QSqlQuery q = bag.select(QStringLiteral("SELECT MKODU FROM CARILER WHERE TRFOLD(MKODU)=TRFOLD(:KOD)") +
                                 (bakiyeyeGore ? bag.dialect().forUpdate() : bag.dialect().forShare()),
                             {{QStringLiteral("KOD"), k}});
    return q.next() ? q.value(0).toString() : QString();
}

bool KayitCarisiniTut(Connection& bag, const QString& kodu) {
    return kodMetni(kodu).isEmpty() || !CariHesabiTut(bag, kodu).isEmpty();
}

bool CariKoduVar(Connection& bag, const QString& kodu) {
    const QString k = kodMetni(kodu);
    return !k.isEmpty() && kodSayisi(bag, k) > 0;
}

// --- balance ----------------------------------------------------------------------------------

Para CariBakiye(Connection& bag, const QString& kodu) {
    const QVariant v = bag.scalar(
        QStringLiteral("SELECT COALESCE(SUM(BORC),0) - COALESCE(SUM(ALACAK),0) FROM CARIISL "
                       "WHERE TRFOLD(KODU)=TRFOLD(:KODU)"),
        {{QStringLiteral("KODU"), kodu}});
    // SQLite sums NUMERIC columns in floating point; four decimals take the noise away.
    return Para::fromVariant(v).rounded(4);
}

QString BakiyeEtiketi(const Para& bakiye, bool listede) {
    if (bakiye.isZeroKurus())
        return QStringLiteral("Bakiye Yok");
    return listede ? QStringLiteral("Bakiyeli : ") : QStringLiteral("Bakiye : ");
}

void CariBakiyeYenile(Connection& bag) {
    // The rows locked first, in ID order, as a merge locks its two accounts: the UPDATE alone
    // would take them in the table's stored order and could close a circle with a merge.
    Transaction islem(bag);
    cariSatirlariniKilitle(bag);
    bag.exec(QStringLiteral(
        "UPDATE CARILER SET BAKIYE=(SELECT ROUND(COALESCE(SUM(S.BORC),0)-COALESCE(SUM(S.ALACAK),0),2) "
        "FROM CARIISL S WHERE TRFOLD(S.KODU)=TRFOLD(CARILER.MKODU))"));
    islem.commit();
}

// --- card -------------------------------------------------------------------------------------

QString CariKontrol(const QString& mkodu, const QString& unvan, const QString& vergiNo) {
    QString m;
    if (mkodu.trimmed().isEmpty())
        m += QStringLiteral("Kodu boş bırakılamaz Kodu giriniz.");
    if (unvan.trimmed().isEmpty())
        m += QStringLiteral("- Ünvan Boş bıralakılaz Ünvan giriniz");
    if (vergiNo.trimmed().isEmpty())
        m += QStringLiteral("- Vergi No boş bırakılamaz");
    return m;
}

bool KodTekrarKontrol(Connection& bag, const QString& mkodu, qint64 kendiId) {
    return !varMi(bag,
                  QStringLiteral("SELECT 1 FROM CARILER WHERE TRFOLD(MKODU)=TRFOLD(:KOD) AND ID<>:ID"),
                  {{QStringLiteral("KOD"), kodMetni(mkodu)}, {QStringLiteral("ID"), kendiId}});
}

bool CariKullanimda(Connection& bag, const QString& mkodu) {
    const Params p{{QStringLiteral("KOD"), kodMetni(mkodu)}};
    // Every reference a rename rewrites (archived stays and cancelled bookings too), and the
    // invoices made out to it.
    auto tablolar = kodTablolari();
    tablolar.append({QStringLiteral("EFATURA"), QStringLiteral("MKODU")});
    return std::any_of(tablolar.cbegin(), tablolar.cend(), [&](const QPair<QString, QString>& t) {
        return varMi(bag, QStringLiteral("SELECT 1 FROM %1 WHERE TRFOLD(%2)=TRFOLD(:KOD)").arg(t.first, t.second), p);
    });
}

CariKayitSonucu CariKaydet(Connection& bag, const QMap<QString, QVariant>& degerler, qint64 id,
                           kp::db::ShownRow* okunan) {
    CariKayitSonucu s;
    const QString kod = kodMetni(degerler.value(QStringLiteral("MKODU")).toString());
    s.mesaj = CariKontrol(kod, degerler.value(QStringLiteral("Unvan")).toString(),
                          degerler.value(QStringLiteral("VergiNo")).toString());
    if (!s.mesaj.isEmpty())
        return s;
    auto kodReddi = [&s](const QString& mesaj) {
        s.mesaj = mesaj;
        s.kodHatasi = true;
        return s;
    };
    if (!KodTekrarKontrol(bag, kod, id))
        return kodReddi(KodKullanilmisMesaji);

    QStringList kolonlar;
    for (const CariAlani& a : CariAlanlari())
        kolonlar << a.kolon;
    kolonlar << QStringLiteral("TARIH") << QStringLiteral("EFatura") << QStringLiteral("BBAKIYE")
             << QStringLiteral("KBAKIYE") << QStringLiteral("BAKIYE");
    auto parametreler = [](const QMap<QString, QVariant>& degerler) {
        Params p;
        for (const CariAlani& a : CariAlanlari()) {
            QString metin = degerler.value(a.kolon).toString();
            if (a.kolon == QLatin1String("MKODU"))
                metin = kodMetni(metin);
            p.set(a.kolon, metin.left(a.kolonEn));
        }
        p.set(QStringLiteral("TARIH"), degerler.value(QStringLiteral("TARIH")).toDate());
        p.set(QStringLiteral("EFatura"), degerler.value(QStringLiteral("EFatura")).toInt() == 1 ? 1 : 0);
        for (const char* k : {"BBAKIYE", "KBAKIYE", "BAKIYE"})
            p.set(QString::fromLatin1(k), Para().toVariant());
        return p;
    };
    Params p = parametreler(degerler);
    const bool okundu = okunan && !okunan->isEmpty();
    kp::db::RowUpdate u(QStringLiteral("CARILER"), QStringLiteral("ID"), id);
    if (id != 0 && okundu) {
        // KULLANICI and the balances the card writes 0 go along with a change, uncompared.
        const QStringList damgalar = {QStringLiteral("KULLANICI"), QStringLiteral("BBAKIYE"), QStringLiteral("KBAKIYE"),
                                      QStringLiteral("BAKIYE")};
        QStringList karsilastir = kolonlar;
        for (const QString& d : damgalar)
            karsilastir.removeAll(d);
        u.columns(karsilastir, okunan->stored, parametreler(okunan->shown), p);
        if (!u.hasChanges()) {
            s.tamam = true;
            s.id = id;
            return s;
        }
        for (const QString& d : damgalar)
            u.stamp(d, p.value(d));
    }

    try {
        Transaction islem(bag);
        // Checked again inside: another workstation may have taken the code since.
        if (!KodTekrarKontrol(bag, kod, id))
            return kodReddi(KodKullanilmisMesaji);
        if (id == 0) {
            QStringList yer;
            for (const QString& k : kolonlar)
                yer << QLatin1Char(':') + k;
            s.id = bag.insertReturningId(QStringLiteral("INSERT INTO CARILER (%1) VALUES (%2) RETURNING ID")
                                             .arg(kolonlar.join(QStringLiteral(", ")),
                                                  yer.join(QStringLiteral(", "))),
                                         p);
        } else {
            auto bayat = [&](const QString& mesaj) {
                if (okunan)
                    okunan->changedElsewhere = true;
                s.mesaj = mesaj;
                return s;
            };
            // The row locked before the in-use test: a posting being written on the old code
            // holds the row, so a code change waits for it and then finds it.
            QSqlQuery q = bag.select(QStringLiteral("SELECT MKODU FROM CARILER WHERE ID=:ID") + bag.dialect().forUpdate(),
                                     {{QStringLiteral("ID"), id}});
            if (!q.next())
                return bayat(kp::db::DeletedRowMessage);
            const QString eski = q.value(0).toString();
            q.finish();
            // An edit writes only what the card changed since it read the account: without
            // that read there is nothing to guard the row with.
            if (!okundu)
                return bayat(kp::db::ChangedRowMessage);
            // A code in use changes only through the rename, so no reference is left behind.
            if (eski != kod && CariKullanimda(bag, eski))
                return kodReddi(KodKilitliMesaji);
            if (!u.exec(bag))
                return bayat(kp::db::staleRowMessage(bag, QStringLiteral("CARILER"), QStringLiteral("ID"), id));
            s.id = id;
        }
        islem.commit();
    } catch (const kp::db::DbError&) {
        // The unique index refused a code that another workstation saved at the same moment.
        if (!KodTekrarKontrol(bag, kod, id))
            return kodReddi(KodKullanilmisMesaji);
        throw;
    }
    s.tamam = true;
    return s;
}

// --- account delete ---------------------------------------------------------------------------

QString CariSil(Connection& bag, qint64 id, const QMap<QString, QVariant>& okunan) {
    Transaction islem(bag);
    // Locked before the guards: a posting being written on the account holds the row, so the
    // delete waits for it and then finds its balance.
    QSqlQuery q = bag.select(QStringLiteral("SELECT MKODU FROM CARILER WHERE ID=:ID") + bag.dialect().forUpdate(),
                             {{QStringLiteral("ID"), id}});
    if (!q.next())
        return kp::db::DeletedRowMessage;
    const QString kod = q.value(0).toString();
    q.finish();
    if (!CariBakiye(bag, kod).isZeroKurus())
        return BakiyesiVarMesaji;
    const Params p{{QStringLiteral("KOD"), kod}};
    // A reservation or an in-house stay still bills the account; and postings would stay
    // behind for a later account with the same code.
    if (varMi(bag, QStringLiteral("SELECT 1 FROM REZERVAS WHERE COALESCE(DURUM,'')<>'G' "
                                  "AND TRFOLD(CARIKODU)=TRFOLD(:KOD)"), p)
        || varMi(bag, QStringLiteral("SELECT 1 FROM CARIISL WHERE TRFOLD(KODU)=TRFOLD(:KOD)"), p))
        return HareketGormusMesaji;
    if (!kp::db::deleteRowIfUnchanged(bag, QStringLiteral("CARILER"), QStringLiteral("ID"), id, okunan))
        return kp::db::staleRowMessage(bag, QStringLiteral("CARILER"), QStringLiteral("ID"), id);
    islem.commit();
    return {};
}

// --- search -----------------------------------------------------------------------------------

QString CariAramaKosulu(const QString& kod, const QString& unvan, Params& p) {
    return kp::db::SearchCondition(p, QStringLiteral("1=1"))
        .folded(unvan, QStringLiteral("UNVAN"), QStringLiteral("UNVAN"))
        .folded(kod, QStringLiteral("MKODU"), QStringLiteral("MKODU"))
        .sql();
}

QString CariUnvanBul(Connection& bag, const QString& kodu) {
    if (kodu.trimmed().isEmpty())
        return {};
    return bag.scalar(QStringLiteral("SELECT UNVAN FROM CARILER WHERE TRFOLD(MKODU)=TRFOLD(:KOD)"),
                      {{QStringLiteral("KOD"), kodMetni(kodu)}})
        .toString();
}

qint64 CariIdBul(Connection& bag, const QString& kodu) {
    if (kodu.trimmed().isEmpty())
        return 0;
    return bag.scalar(QStringLiteral("SELECT ID FROM CARILER WHERE TRFOLD(MKODU)=TRFOLD(:KOD)"),
                      {{QStringLiteral("KOD"), kodMetni(kodu)}})
        .toLongLong();
}

std::optional<QString> CariKoduBul(Connection& bag, qint64 id) {
    const QVariant kod = bag.scalar(QStringLiteral("SELECT MKODU FROM CARILER WHERE ID = :ID"), {{QStringLiteral("ID"), id}});
    if (kod.isNull())
        return std::nullopt;
    return kod.toString();
}

// --- postings ---------------------------------------------------------------------------------

namespace {

std::optional<Para> paraOku(const QVariant& v) {
    if (v.isNull())
        return std::nullopt;
    return Para::fromVariant(v).rounded(2);
}

const QStringList& hareketKolonlari() {
    static const QStringList k = {"KODU", "TARIH", "EVRAKNO", "ACIKLAMA", "TUR", "BORC",
                                  "ALACAK", "VADE", "KHESAP", "KULLANICI"};
    return k;
}

} // namespace

QString CariHareketSorgusu(const QString& kosul) {
    return QStringLiteral("SELECT I.*, (SELECT MAX(C.UNVAN) FROM CARILER C WHERE TRFOLD(C.MKODU)=TRFOLD(I.KODU)) "
                          "AS CARIUNVAN FROM CARIISL I WHERE %1 ORDER BY I.TARIH ASC, I.ID ASC")
        .arg(kosul.isEmpty() ? QStringLiteral("1=1") : kosul);
}

std::optional<CariHareket> CariHareketOku(Connection& bag, qint64 id) {
    QSqlQuery q = bag.select(QStringLiteral("SELECT ID, KODU, TARIH, EVRAKNO, ACIKLAMA, TUR, BORC, "
                                            "ALACAK, VADE, KULLANICI FROM CARIISL WHERE ID=:ID"),
                             {{QStringLiteral("ID"), id}});
    if (!q.next())
        return std::nullopt;
    auto tarih = [&](int i) { return TarihDegeri(q.value(i)); };
    CariHareket h;
    h.ID = q.value(0).toLongLong();
    h.KODU = q.value(1).toString();
    h.TARIH = tarih(2);
    h.EVRAKNO = q.value(3).toString();
    h.ACIKLAMA = q.value(4).toString();
    h.TUR = q.value(5).toString();
    h.BORC = paraOku(q.value(6));
    h.ALACAK = paraOku(q.value(7));
    h.VADE = tarih(8);
    h.KULLANICI = q.value(9).toString();
    return h;
}

namespace {

// The columns an edit compares with the row as read; VADE, KULLANICI and the always-0 columns go
// along with a change uncompared.
const QStringList& karsilastirilanKolonlar() {
    static const QStringList k = {"KODU", "TARIH", "EVRAKNO", "ACIKLAMA", "TUR", "BORC", "ALACAK"};
    return k;
}

const QStringList& damgaKolonlari() {
    static const QStringList k = {"VADE", "KULLANICI", "DBORC", "DALACAK", "KHESAP"};
    return k;
}

Params parametreler(const QMap<QString, QVariant>& degerler) {
    Params p;
    for (auto i = degerler.cbegin(); i != degerler.cend(); ++i)
        p.set(i.key(), i.value());
    return p;
}

} // namespace

QMap<QString, QVariant> CariHareketDegerleri(const CariHareket& h) {
    return {{QStringLiteral("KODU"), h.KODU.trimmed().left(KodEn)},
            {QStringLiteral("TARIH"), h.TARIH},
            {QStringLiteral("EVRAKNO"), h.EVRAKNO.left(50)},
            {QStringLiteral("ACIKLAMA"), h.ACIKLAMA.left(100)},
            {QStringLiteral("TUR"), h.TUR.left(15)},
            {QStringLiteral("BORC"), paraVeyaNull(h.BORC)},
            {QStringLiteral("ALACAK"), paraVeyaNull(h.ALACAK)},
            {QStringLiteral("DBORC"), Para().toVariant()},
            {QStringLiteral("DALACAK"), Para().toVariant()},
            {QStringLiteral("VADE"), h.VADE},
            {QStringLiteral("KHESAP"), Para().toVariant()},
            {QStringLiteral("KULLANICI"), h.KULLANICI.left(20)}};
}

QString CariHareketKaydet(TDMSTOK& dm, CariHareket& h, kp::db::ShownRow* okunan) {
    Connection& bag = *dm.bag;
    h.KODU = h.KODU.trimmed().left(KodEn);
    h.EVRAKNO = h.EVRAKNO.left(50);
    h.ACIKLAMA = h.ACIKLAMA.left(100);
    h.TUR = h.TUR.left(15);
    h.KULLANICI = h.KULLANICI.left(20);
    const Params p = parametreler(CariHareketDegerleri(h));
    Transaction islem(bag);
    // The account stays as it is until the posting is written (CariHesabiTut).
    if (CariHesabiTut(bag, h.KODU).isEmpty())
        return CariYokMesaji(h.KODU);
    if (h.ID == 0) {
        h.ID = bag.insertReturningId(
            QStringLiteral("INSERT INTO CARIISL (KODU, TARIH, EVRAKNO, ACIKLAMA, TUR, BORC, ALACAK, "
                           "DBORC, DALACAK, VADE, KHESAP, KULLANICI) VALUES (:KODU, :TARIH, :EVRAKNO, "
                           ":ACIKLAMA, :TUR, :BORC, :ALACAK, :DBORC, :DALACAK, :VADE, :KHESAP, "
                           ":KULLANICI) RETURNING ID"),
            p);
        islem.commit();
        return {};
    }
    // The row as it is now: the old values of the audit row. An edit writes only what the window
    // changed since it read the posting: without that read there is nothing to guard the row with.
    const QMap<QString, QVariant> simdiki = kp::db::readRow(bag, QStringLiteral("CARIISL"), QStringLiteral("ID"), h.ID);
    auto bayat = [&] {
        if (okunan)
            okunan->changedElsewhere = true;
        return kp::db::staleRowMessage(bag, QStringLiteral("CARIISL"), QStringLiteral("ID"), h.ID);
    };
    if (simdiki.isEmpty() || !okunan || okunan->isEmpty())
        return bayat();
    kp::db::RowUpdate u(QStringLiteral("CARIISL"), QStringLiteral("ID"), h.ID);
    u.columns(karsilastirilanKolonlar(), okunan->stored, parametreler(okunan->shown), p);
    if (!u.hasChanges())
        return {};
    for (const QString& k : damgaKolonlari())
        u.stamp(k, p.value(k));
    if (!u.exec(bag))
        return bayat();
    if (dm.LogKaydetAcik()) {
        const QStringList yazilan = u.writtenColumns();
        QList<Degisiklik> ciftler;
        for (const QString& k : hareketKolonlari()) {
            if (!yazilan.contains(k))
                continue;
            QVariant yeni = p.value(k);
            if (k == QLatin1String("BORC") || k == QLatin1String("ALACAK") || k == QLatin1String("KHESAP"))
                yeni = yeni.isNull() ? QVariant() : QVariant::fromValue(Para::fromVariant(yeni));
            ciftler.append({k, simdiki.value(k), yeni});
        }
        const QString liste = DegisiklikListesi(ciftler);
        if (!liste.isEmpty())
            dm.LogYaz(QString::number(h.ID), QStringLiteral("DUZENLE"), QStringLiteral("CARIISL"), h.KULLANICI,
                      liste);
    }
    islem.commit();
    return {};
}

bool KorunanHareketTuru(const QString& tur) {
    const QString t = kp::db::trFold(tur.trimmed());
    return t == kp::db::trFold(QStringLiteral("KON.ÇIK.BAKİYE"))
        || t == kp::db::trFold(QStringLiteral("CARİ FATURA"));
}

bool CariHareketSil(TDMSTOK& dm, qint64 id, const QMap<QString, QVariant>& okunan, QString* red) {
    if (id == 0)
        return false;
    Connection& bag = *dm.bag;
    Transaction islem(bag);
    const std::optional<CariHareket> h = CariHareketOku(bag, id);
    if (!h) {
        if (red)
            *red = kp::db::DeletedRowMessage;
        return false;
    }
    if (KorunanHareketTuru(h->TUR))
        return false;
    auto para = [](const std::optional<Para>& p) { return p ? QVariant::fromValue(*p) : QVariant(); };
    const QString dokum = KayitDokumu({{QStringLiteral("KODU    :"), h->KODU},
                                       {QStringLiteral("TARIH   :"), h->TARIH},
                                       {QStringLiteral("EVRAKNO :"), h->EVRAKNO},
                                       {QStringLiteral("ACIKLAMA:"), h->ACIKLAMA},
                                       {QStringLiteral("TUR     :"), h->TUR},
                                       {QStringLiteral("BORC    :"), para(h->BORC)},
                                       {QStringLiteral("ALACAK  :"), para(h->ALACAK)},
                                       {QStringLiteral("DBORC   :"), QStringLiteral("0")},
                                       {QStringLiteral("DALACAK :"), QStringLiteral("0")},
                                       {QStringLiteral("VADE    :"), h->VADE},
                                       {QStringLiteral("KHESAP  :"), QStringLiteral("0")},
                                       {QStringLiteral("KULLANICI:"), h->KULLANICI},
                                       {QStringLiteral("ID      :"), QString::number(h->ID)}});
    if (!kp::db::deleteRowIfUnchanged(bag, QStringLiteral("CARIISL"), QStringLiteral("ID"), id, okunan)) {
        if (red)
            *red = kp::db::staleRowMessage(bag, QStringLiteral("CARIISL"), QStringLiteral("ID"), id);
        return false;
    }
    dm.LogYazAciksa(QString::number(id), QStringLiteral("SIL"), QStringLiteral("CARIISL"),
                    oturum().AktifKullanici.AdiSoyadi, dokum);
    islem.commit();
    return true;
}

// --- code rename and merge --------------------------------------------------------------------

namespace {

KodDegisSonucu kodTasi(Connection& bag, const QString& eski, const QString& yeni, bool hesapSatiri,
                       QString* hata) {
    const QString e = kodMetni(eski);
    QString y = kodMetni(yeni);
    if (e.isEmpty() || y.isEmpty())
        return KodDegisSonucu::IkiKodGerekli;
    try {
        Transaction islem(bag);
        // The program date first, with its lock, as every writer of stays takes it: the stays
        // billed to the account are rewritten below in the table's stored order, and a writer
        // that holds the date and takes stays in its own order (the bulk check-out's list)
        // finishes first instead of closing a circle with this one.
        ProgramTarihiKilitle(bag);
        // Both accounts locked before their test: a posting being written on either holds its
        // row, so the move waits for it and then carries it along.
        hesaplariKilitle(bag, hesapSatiri ? QStringList{e} : QStringList{e, y});
        if (hesapSatiri) {
            // The old code must be an account's, the new one nobody's (not even its own).
            if (kodSayisi(bag, e) != 1 || kodSayisi(bag, y) != 0)
                return KodDegisSonucu::KodYok;
        } else if (kodSayisi(bag, y) != 1) {
            return KodDegisSonucu::KodYok;
        } else {
            // the references take the target account's code as it is stored
            y = bag.scalar(QStringLiteral("SELECT MKODU FROM CARILER WHERE TRFOLD(MKODU)=TRFOLD(:KOD)"),
                           {{QStringLiteral("KOD"), y}})
                    .toString();
        }
        const Params p{{QStringLiteral("ESKI"), e}, {QStringLiteral("YENI"), y}};
        if (hesapSatiri)
            bag.exec(QStringLiteral("UPDATE CARILER SET MKODU=:YENI WHERE TRFOLD(MKODU)=TRFOLD(:ESKI)"), p);
        for (const auto& [tablo, kolon] : kodTablolari())
            bag.exec(QStringLiteral("UPDATE %1 SET %2=:YENI WHERE TRFOLD(%2)=TRFOLD(:ESKI)").arg(tablo, kolon), p);
        islem.commit();
    } catch (const std::exception& ex) {
        // the error's own text (the engine's, for a statement that failed)
        if (hata)
            *hata = QString::fromUtf8(ex.what());
        return KodDegisSonucu::Hata;
    }
    return KodDegisSonucu::Tamam;
}

} // namespace

KodDegisSonucu CariKodDegistir(Connection& bag, const QString& eski, const QString& yeni, QString* hata) {
    return kodTasi(bag, eski, yeni, true, hata);
}

KodDegisSonucu CariBirlestir(Connection& bag, const QString& kaynak, const QString& hedef, QString* hata) {
    return kodTasi(bag, kaynak, hedef, false, hata);
}
