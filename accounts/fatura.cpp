/*
 * Computes invoice lines and totals, splits gross amounts into taxes, builds per-person lines from
 * a stay, proposes invoice numbers and saves whole invoices. SatirHesapla prices one line;
 * ToplamHesapla sums the marked lines and assigns each kuruş of rounding to a VAT or tax figure;
 * YuvarlamaFarkiniIsle then writes those kuruş back onto the same lines. FaturaKaydet runs this
 * chain on a copy of the window's lines after its field checks. It then writes the header, the
 * lines and the per-rate VAT inside one transaction opened after the program date is locked.
 */
#include "accounts/fatura.h"

#include "accounts/sayioku.h"
#include "platform/db/dberror.h"
#include "hotel/dms.h"
#include "hotel/programtarihi.h"
#include "hotel/sonrakikod.h"

#include <QDateTime>
#include <QSqlQuery>

using kp::Para;
using kp::db::Params;

namespace {

// Scales a by pay/payda at four decimals, half to even. Callers pass the raw units of 100 and of
// 100 + rate, so only their ratio matters.
Para bolYuvarla(const Para& a, int64_t pay, int64_t payda) {
    return a.mulRatio(pay, payda, 4, Para::Rounding::HalfEven);
}

// Truncates a text to the width of its database column.
QString kes(const QString& s, int n) { return s.left(n); }

} // namespace

// With c = 1 and bolen = 1 this is a plain product. With bolen = 100 a percent rate becomes a
// fraction; each call rounds only once.
Para FaturaCarp(const Para& a, const Para& b, const Para& c, int64_t bolen) {
    return a.mulDiv(b, c, bolen, 4, Para::Rounding::HalfEven);
}

// Example with taxes included: brut 118, kdv 10, trz 2, adet 2. The divisor is 12, so fiyat = 118
// × 100 / 112 = 105.3571, kdvTutar = 21.0714, trzTutar = 4.2143 and tutar = 210.7142. Their sum,
// 235.9999, falls one ten-thousandth short of the typed 236.
void SatirHesapla(FaturaSatiri& s, bool kdvDahil) {
    // Only a tax rate above zero joins the divisor. A zero or negative rate leaves the VAT rate
    // alone.
    const Para bolenOran = s.trzOran > Para() ? s.kdvOran + s.trzOran : s.kdvOran;
    const Para yuz = Para::fromInt(100);
    if (kdvDahil)
        s.fiyat = bolYuvarla(s.brut, yuz.units(), (yuz + bolenOran).units());
    else
        s.fiyat = s.brut;
    s.kdvTutar = FaturaCarp(s.adet, s.kdvOran, s.fiyat, 100);
    s.trzTutar = FaturaCarp(s.adet, s.trzOran, s.fiyat, 100);
    s.tutar = FaturaCarp(s.adet, s.fiyat, Para::fromInt(1), 1);
}

// Each per-line difference vector is sized to the input, so an index in them is an index into
// satirlar. Unmarked lines keep a zero difference.
FaturaToplamlari ToplamHesapla(const QVector<FaturaSatiri>& satirlar, bool kdvDahil) {
    FaturaToplamlari t;
    t.satirKdvFarki.resize(satirlar.size());
    t.satirTrzFarki.resize(satirlar.size());
    Para brut;                       // quantity × price as typed
    std::map<Para, int> oranSatiri;  // rate -> its line with the largest VAT
    int vergiSatiri = -1;            // the line with the largest accommodation tax
    for (int i = 0; i < satirlar.size(); ++i) {
        const FaturaSatiri& s = satirlar[i];
        if (!s.isaretli)
            continue;
        t.net += s.tutar;
        t.kdv += s.kdvTutar;
        t.trzm += s.trzTutar;
        // The gross counts only toward genelK when prices include the taxes. Without them brut is
        // the net price, and this sum goes unused.
        const Para satirBrut = s.adet.mul(s.brut, 4, Para::Rounding::HalfEven);
        brut += satirBrut;
        // With the taxes in the price, the line's own kuruş of rounding (its gross at kuruş
        // against its figures at kuruş) stays on the line: on its VAT, or on its accommodation
        // tax when it has no VAT.
        const Para satirFarki = kdvDahil ? satirBrut.rounded(2) - s.tutar.rounded(2) - s.kdvTutar.rounded(2) -
                                               s.trzTutar.rounded(2)
                                         : Para();
        (s.kdvOran.isZero() ? t.satirTrzFarki[i] : t.satirKdvFarki[i]) = satirFarki;
        t.netK += s.tutar.rounded(2);
        t.trzmK += s.trzTutar.rounded(2) + t.satirTrzFarki[i];
        if (!s.kdvOran.isZero()) {
            // Rates are keyed at two decimals, so 18 and 18.00 share one entry.
            const Para oran = s.kdvOran.rounded(2);
            t.kdvOranK[oran] += s.kdvTutar.rounded(2) + t.satirKdvFarki[i];
            const auto en = oranSatiri.find(oran);
            // Strictly greater keeps the first line on a tie.
            if (en == oranSatiri.end() || s.kdvTutar > satirlar[en->second].kdvTutar)
                oranSatiri[oran] = i;
        }
        if (s.trzOran > Para() && (vergiSatiri < 0 || s.trzTutar > satirlar[vergiSatiri].trzTutar))
            vergiSatiri = i;
    }
    t.genel = t.net + t.kdv + t.trzm;
    Para kdvK;
    for (const auto& [oran, tutar] : t.kdvOranK)
        kdvK += tutar;
    // Without the taxes included, genelK is built from the same three kuruş sums, so kalan below
    // is always zero. Only the included-taxes branch can leave a remainder.
    t.genelK = kdvDahil ? brut.rounded(2) : t.netK + kdvK + t.trzmK;
    // What is left between the lines' grosses at kuruş and the invoice's (a quantity or a price
    // below a kuruş) goes to the VAT of the rate with the largest VAT, on its line with the
    // largest VAT; without VAT to the tax of the line with the largest tax.
    const Para kalan = t.genelK - t.netK - kdvK - t.trzmK;
    if (!kalan.isZero()) {
        auto alan = t.kdvOranK.end();
        for (auto it = t.kdvOranK.begin(); it != t.kdvOranK.end(); ++it)
            if (alan == t.kdvOranK.end() || it->second >= alan->second)
                alan = it;   // the rates ascend: a tie goes to the higher one
        if (alan != t.kdvOranK.end()) {
            alan->second += kalan;
            kdvK += kalan;
            // oranSatiri gets an entry in the same branch that creates each kdvOranK key, so at()
            // always finds the line.
            t.satirKdvFarki[oranSatiri.at(alan->first)] += kalan;
        } else if (vergiSatiri >= 0) {
            t.trzmK += kalan;
            t.satirTrzFarki[vergiSatiri] += kalan;
        } else {
            // With neither VAT nor tax, the grand total falls back to the sum of the lines' own
            // figures.
            t.genelK -= kalan;   // no taxes: the lines are the whole invoice
        }
    }
    t.kdvK = kdvK;
    for (int i = 0; i < satirlar.size(); ++i)
        t.yuvarlamaFarki += t.satirKdvFarki[i] + t.satirTrzFarki[i];
    return t;
}

// The vector must be the one passed to ToplamHesapla, since the differences are matched by index.
// The loop stops at the shorter of the two.
void YuvarlamaFarkiniIsle(QVector<FaturaSatiri>& satirlar, const FaturaToplamlari& t) {
    for (int i = 0; i < satirlar.size() && i < t.satirKdvFarki.size(); ++i) {
        satirlar[i].kdvTutar += t.satirKdvFarki[i];
        satirlar[i].trzTutar += t.satirTrzFarki[i];
    }
}

// With no department of that code, bulundu stays false and both rates stay zero.
DepartmanOrani DepartmanOranlari(kp::db::Connection& bag, const QString& kodu) {
    DepartmanOrani o;
    QSqlQuery q = bag.select(QStringLiteral("SELECT KDV, Y1D FROM DEPART WHERE KODU = :K"),
                             {{QStringLiteral("K"), kodu}});
    if (q.next()) {
        o.bulundu = true;
        o.kdv = Para::fromVariant(q.value(0));
        o.y1d = Para::fromVariant(q.value(1));
    }
    return o;
}

// Example: brut −112 with rates 10 and 2 gives brut 112, net 112 × 100 / 112 = 100, kdv 10 and
// trzm 2. The sign of the input is always dropped.
VergiAyrimi FaturaAyrimi(const Para& brut, const DepartmanOrani& oran) {
    VergiAyrimi a;
    a.brut = brut < Para() ? -brut : brut;
    const Para r = oran.kdv + oran.y1d;
    a.net = bolYuvarla(a.brut, Para::fromInt(100).units(), (Para::fromInt(100) + r).units());
    a.kdv = FaturaCarp(a.net, oran.kdv, Para::fromInt(1), 100);
    a.trzm = FaturaCarp(a.net, oran.y1d, Para::fromInt(1), 100);
    a.trzmOran = oran.y1d;
    return a;
}

// Example: "Ali Veli Can" gives "Ali Veli " (trailing blank kept) and "Can".
AdSoyad FaturaIsimBol(const QString& adSoyadi) {
    const qsizetype p = adSoyadi.lastIndexOf(QLatin1Char(' '));
    if (p < 0)
        return {QString(), adSoyadi};
    return {adSoyadi.left(p + 1), adSoyadi.mid(p + 1)};
}

QVector<FaturaSatiri> KisiSatirlari(kp::db::Connection& bag, qint64 folyoNo, const DepartmanOrani& oran) {
    QVector<FaturaSatiri> satirlar;
    // Every person once, even two companions with the same name, dates and price.
    QSqlQuery q = bag.select(QStringLiteral(
        "SELECT ADSOYADI, UYE, ODANO, RGTAR, RCITAR, GECE, ODAUCTL, 0 AS SIRA, ID FROM REZERVAS WHERE ID = :F "
        "UNION ALL "
        "SELECT ADSOYADI, UYE, ODANO, RGTAR, RCITAR, GECE, ODAUCTL, 1 AS SIRA, ID FROM BERABER WHERE RFNO = :F "
        "ORDER BY 8, 9"), {{QStringLiteral("F"), folyoNo}});
    // Takes either a date value or text whose first ten characters are an ISO date.
    auto tarih = [](const QVariant& v) {
        const QDate d = v.typeId() == QMetaType::QDate ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
        return KisaTarih(d);
    };
    while (q.next()) {
        FaturaSatiri s;
        s.isaretli = true;
        s.aciklama = q.value(0).toString() + QLatin1Char(' ') + tarih(q.value(3)) + QLatin1Char('/') +
                     tarih(q.value(4)) + QStringLiteral(" OdaNo:") + q.value(2).toString() +
                     QStringLiteral(" /") + q.value(1).toString();
        s.kdvOran = oran.kdv;
        // The quantity is the GECE column and the price is ODAUCTL, treated as a gross that
        // includes the taxes.
        s.adet = Para::fromInt(q.value(5).toLongLong());
        s.brut = Para::fromVariant(q.value(6));
        s.trzOran = oran.y1d;
        SatirHesapla(s, true);
        satirlar << s;
    }
    return satirlar;
}

// Example: "2.0000" loses its zeros and then its point, giving "2". The dot check keeps "100" from
// losing its own zeros.
QString FaturaHucreMetni(const Para& p) {
    QString s = p.toSql(4);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

// Any kind other than 1 gets the archive series.
QString FaturaSeriNo(int efatura) {
    const FaturaAyarlari a = FaturaAyarlariOku();
    return efatura == 1 ? a.faturaSeri : a.arsivSeri;
}

// "Newest" means the highest ID of that kind, not the highest number text.
QString SonFaturaNo(kp::db::Connection& bag, int efatura) {
    QSqlQuery q = bag.select(QStringLiteral("SELECT FaturaNo FROM EFATURA WHERE EFatura = :K ORDER BY ID DESC") +
                                 bag.dialect().limit(1),
                             {{QStringLiteral("K"), efatura}});
    return q.next() ? q.value(0).toString() : QString();
}

// A kind with no invoices yet starts at its series, then the program date's year, then
// "000000001".
QString SonrakiFaturaNo(kp::db::Connection& bag, int efatura, const QString& seri) {
    const QString son = SonFaturaNo(bag, efatura);
    if (!son.isEmpty())
        return SonrakiKod(son);
    return seri + QString::number(ProgramTarihi(bag).year()) + QStringLiteral("000000001");
}

QString SonrakiFaturaNo(int efatura) {
    return SonrakiFaturaNo(*DMSTOK->bag, efatura, FaturaSeriNo(efatura));
}

// Both sides pass through TRFOLD, so two numbers that fold alike count as the same number.
bool FaturaNoKullanilmis(kp::db::Connection& bag, const QString& faturaNo) {
    return bag.scalar(QStringLiteral("SELECT COUNT(*) FROM EFATURA WHERE TRFOLD(FaturaNo) = TRFOLD(:N)"),
                      {{QStringLiteral("N"), faturaNo}}).toInt() > 0;
}

// Only the exact text "1" turns the amount check on.
FaturaAyarlari FaturaAyarlariOku() {
    FaturaAyarlari a;
    a.arsivSeri = DMSTOK->AyarOku(QStringLiteral("HOTEL"), QStringLiteral("e-ArsivSeriNo"), QStringLiteral("EAF"));
    a.faturaSeri = DMSTOK->AyarOku(QStringLiteral("HOTEL"), QStringLiteral("e-FaturaSeriNo"), QStringLiteral("EFS"));
    a.ucretKontrol = DMSTOK->AyarOku(QStringLiteral("HOTEL"), QStringLiteral("FaturaUcretKotrolEt"),
                                     QStringLiteral("0")) == QLatin1String("1");
    return a;
}

QString FaturaMesaj::SatirYazilmaz(int satir) {
    return QStringLiteral("-%1. Satır Faturaya Yazılamaz (Açıklama Girin, En Fazla %2 Satır)")
        .arg(satir).arg(FaturaYazilanSatirSiniri);
}

namespace {

// Builds a refusal; kaydedildi stays false and id stays 0.
FaturaKayitSonucu red(const QString& mesaj, const QString& odak = {}, bool duz = false) {
    FaturaKayitSonucu r;
    r.mesaj = mesaj;
    r.odak = odak;
    r.duzKutu = duz;
    return r;
}

// sira is 1-based, so rows 22 and beyond are never written.
bool yazilir(const FaturaSatiri& s, int sira) {
    return s.isaretli && !s.aciklama.trimmed().isEmpty() && sira <= FaturaYazilanSatirSiniri;
}

} // namespace

// satirlar is taken by value, so the window's lines are untouched. b is a reference, and its
// filled-in title stays with the caller even when the save is refused.
FaturaKayitSonucu FaturaKaydet(kp::db::Connection& bag, FaturaBasligi& b, QVector<FaturaSatiri> satirlar,
                               bool kdvDahil, const FaturaAyarlari& ayar, const QString& kullanici) {
    if (b.AliciVKN.size() == 11)
        return red(FaturaMesaj::Vkn11, QStringLiteral("txtAliciVKN"));
    // The title is filled before the identity checks, so a later refusal still leaves it set.
    if (b.Unvan.isEmpty())
        b.Unvan = b.Adi + QLatin1Char(' ') + b.Soyadi;
    if (!b.AliciVKN.isEmpty() && !b.TcKimlikNo.isEmpty())
        return red(FaturaMesaj::IkisiBirden, {}, true);
    if (b.AliciVKN.isEmpty() && b.TcKimlikNo.isEmpty())
        return red(FaturaMesaj::IkisiBos, {}, true);
    if (b.EFatura != QLatin1String("1") && b.EFatura != QLatin1String("0"))
        return red(FaturaMesaj::MukellefTipi);
    const bool arsiv = b.EFatura == QLatin1String("0");
    if (!b.TcKimlikNo.isEmpty()) {
        if (b.Adi.isEmpty() || b.Soyadi.isEmpty())
            return red(FaturaMesaj::AdSoyadBos, QStringLiteral("TXTAdi"));
        // The name length limits apply only to e-archive invoices.
        if (arsiv && b.Adi.size() < 3)
            return red(FaturaMesaj::AdKisa, QStringLiteral("TXTAdi"));
        if (arsiv && b.Soyadi.size() < 2)
            return red(FaturaMesaj::SoyadKisa, QStringLiteral("TXTSoyadi"));
    }

    // The totals of exactly the rows that are written.
    for (FaturaSatiri& s : satirlar)
        if (s.isaretli)
            SatirHesapla(s, kdvDahil);
    QVector<FaturaSatiri> yazilacak;
    QString satirHatasi;
    // Marked rows that are all zero are dropped silently. Only the first priced row that cannot be
    // written is reported.
    for (int i = 0; i < satirlar.size(); ++i) {
        const FaturaSatiri& s = satirlar[i];
        if (yazilir(s, i + 1))
            yazilacak << s;
        else if (s.isaretli && satirHatasi.isEmpty() &&
                 !(s.tutar.isZero() && s.kdvTutar.isZero() && s.trzTutar.isZero()))
            satirHatasi = FaturaMesaj::SatirYazilmaz(i + 1);
    }
    // The totals come only from the rows that will be written, so the header matches its lines.
    const FaturaToplamlari top = ToplamHesapla(yazilacak, kdvDahil);
    YuvarlamaFarkiniIsle(yazilacak, top);

    // MKODU is read as the folio number. A non-numeric MKODU queries folio −1 instead. Invoices
    // whose AYIR is "C" skip this check.
    if (ayar.ucretKontrol && b.AYIR != QLatin1String("C")) {
        bool sayi = false;
        const qint64 folyo = b.MKODU.toLongLong(&sayi);
        const Para alinan = Para::fromVariant(bag.scalar(QStringLiteral(
            "SELECT SUM(F.BORC) FROM FOLYOISL F INNER JOIN DEPART D ON D.KODU = F.DEPT "
            "WHERE D.TUR = 'A' AND F.FOLYONO = :F"), {{QStringLiteral("F"), sayi ? folyo : -1}}));
        if (alinan.rounded(2) != top.genelK)
            return red(FaturaMesaj::TutarHatali);
    }

    // The number, zero-amount and row messages are joined into one refusal.
    QString giris;
    if (b.FaturaNo.isEmpty())
        giris += FaturaMesaj::NoGirin;
    if (top.genelK.isZero() || yazilacak.isEmpty())
        giris += FaturaMesaj::TutarSifir;
    giris += satirHatasi;
    if (!giris.isEmpty())
        return red(giris);

    const QString seri = arsiv ? ayar.arsivSeri : ayar.faturaSeri;
    // The series is compared against the first three characters, and the year is read from the
    // four after them.
    if (b.FaturaNo.left(3) != seri)
        return red(FaturaMesaj::SeriFarkli);
    // This early check spares opening a transaction for a number already known to be taken. The
    // check inside the transaction is the binding one.
    if (FaturaNoKullanilmis(bag, b.FaturaNo))
        return red(FaturaMesaj::NoKullanilmis);
    const QString yaziyla = YaziylaTutarBul(top.genelK);
    qint64 id = 0;
    try {
        kp::db::Transaction islem(bag);
        // The program date first, with its lock, as every write bound to the day takes it: the
        // header and its lines are dated on a day no end of day has closed yet, whatever day
        // the window showed when it was prepared.
        const QDate programTarihi = ProgramTarihiKilitle(bag);
        if (b.FaturaNo.mid(3, 4) != QString::number(programTarihi.year()))
            return red(FaturaMesaj::YilFarkli);
        if (FaturaNoKullanilmis(bag, b.FaturaNo))
            return red(FaturaMesaj::NoKullanilmis);
        Params p{
            {"AliciVKN", b.AliciVKN}, {"AliciMail", b.AliciMail}, {"ETTN", b.ETTN},
            {"FaturaTipi", b.FaturaTipi}, {"MKODU", kes(b.MKODU, 20)}, {"FaturaTarih", programTarihi},
            {"FaturaNo", b.FaturaNo}, {"CARIKODU", kes(b.CARIKODU, 20)}, {"SEVKTAR", programTarihi},
            {"SEVKSAAT", QDateTime(programTarihi, b.SEVKSAAT)},
            {"Toplam", top.netK.toVariant(2)}, {"IskontaOran", Para().toVariant(2)},
            {"IskontaTutar", Para().toVariant(2)}, {"KDVTutar", top.kdvK.toVariant(2)},
            {"GenelToplam", top.genelK.toVariant(2)}, {"KULLANICI", kes(kullanici, 20)},
            {"Adres", kes(b.Adres, 250)}, {"KDVORAN", 0}, {"KASA", kes(b.KASA, 20)},
            {"GRUPKODU", kes(b.GRUPKODU, 20)}, {"VergiDairesi", kes(b.VergiDairesi, 100)},
            {"FOLYONO", kes(b.FOLYONO, 20)}, {"Unvan", kes(b.Unvan, 250)}, {"AYIR", kes(b.AYIR, 1)},
            {"Note", kes(b.Note, 250)}, {"YaziylaTutar", kes(yaziyla, 100)},
            {"TRZMORAN", b.TRZMORAN.toVariant(2)}, {"TRZMTUTAR", top.trzmK.toVariant(2)},
            {"MersisNo", kes(b.MersisNo, 100)}, {"HizmetNo", kes(b.HizmetNo, 100)},
            {"TicaretSicilNo", kes(b.TicaretSicilNo, 100)}, {"CountryCode", QStringLiteral("TR")},
            {"CountryName", kes(b.CountryName, 100)}, {"IrsaliyeNo", QString()},
            {"IrsaliyeTarih", programTarihi}, {"Gonderim", QStringLiteral("SATIS")},
            {"Senaryo", kes(b.Senaryo, 100)}, {"ParaBirimiCode", QStringLiteral("TRY")},
            {"ParaBirimiName", QStringLiteral("TRY")}, {"UUID", b.UUID},
            {"ACIKLAMA", kes(b.ACIKLAMA, 100)}, {"Adi", kes(b.Adi, 100)}, {"Soyadi", kes(b.Soyadi, 100)},
            {"Il", kes(b.Il, 100)}, {"Ilce", kes(b.Ilce, 100)}, {"EFatura", b.EFatura.toInt()},
            {"VergilerDahilToplam", top.genelK.toVariant(2)}, {"WebSite", KasaKontrolEt},
            {"MukTipi", kes(b.MukTipi, 50)}, {"TcKimlikNo", kes(b.TcKimlikNo, 11)},
        };
        // Columns and placeholders come from the same keys in the same order. Keys A and B give
        // "A, B" and ":A, :B".
        QStringList kolonlar;
        for (const auto& [ad, deger] : p.items())
            kolonlar << ad;
        id = bag.insertReturningId(QStringLiteral("INSERT INTO EFATURA (%1) VALUES (:%2) RETURNING ID")
                                       .arg(kolonlar.join(QStringLiteral(", ")),
                                            kolonlar.join(QStringLiteral(", :"))),
                                   p);
        // Lines refer to their header by the ID as text.
        const QString idMetni = QString::number(id);
        int sira = 0;
        for (const FaturaSatiri& s : yazilacak) {
            ++sira;
            // Every line gets the tax text whenever the invoice has any tax, even a line whose own
            // tax rate is 0. The text is cut to 50 characters, for example "KONAKLAMA VERGİSİ (%
            // 2)= 4,2143 TL".
            const QString aciklama = top.trzmK.isZero() ? QString()
                : QStringLiteral("KONAKLAMA VERGİSİ (% ") + FaturaHucreMetni(s.trzOran) + QStringLiteral(")= ") +
                      FaturaHucreMetni(s.trzTutar) + QStringLiteral(" TL");
            bag.exec(QStringLiteral(
                "INSERT INTO EFATURAICI (MKODU, FATURANO, SiraNo, FTARIH, URUNADI, ISLEM, Miktar, Birim, Fiyat, "
                "IskontaOran, IskontaTutar, KDVOran, KDVTutar, TRZMORAN, TRZMTUTAR, Tutar, KDVDahilTutar, "
                "ParaBirimiCode, ETTN, FaturaId, UUID, DepKodu, Aciklama) VALUES (:MKODU, :FATURANO, :SiraNo, "
                ":FTARIH, :URUNADI, '0', :Miktar, 'Adet', :Fiyat, 0, 0, :KDVOran, :KDVTutar, :TRZMORAN, "
                ":TRZMTUTAR, :Tutar, :KDVDahilTutar, 'TRY', '0', :FaturaId, '0', '0', :Aciklama)"),
                {{"MKODU", kes(b.MKODU, 20)}, {"FATURANO", b.FaturaNo}, {"SiraNo", sira},
                 {"FTARIH", programTarihi}, {"URUNADI", kes(s.aciklama, 100)},
                 {"Miktar", s.adet.toVariant(2)}, {"Fiyat", s.fiyat.toVariant(4)},
                 {"KDVOran", s.kdvOran.toVariant(2)}, {"KDVTutar", s.kdvTutar.toVariant(4)},
                 {"TRZMORAN", s.trzOran.toVariant(2)}, {"TRZMTUTAR", s.trzTutar.toVariant(4)},
                 {"Tutar", s.tutar.toVariant(4)}, {"KDVDahilTutar", s.brut.toVariant(4)},
                 {"FaturaId", idMetni}, {"Aciklama", kes(aciklama, 50)}});
        }
        // The VAT of the rates the header has a column for; any other rate counts in KDVTutar only.
        auto oranKdv = [&top](int oran) {
            // Integer rate keys match the two-decimal keys of kdvOranK. A rate not in the list
            // writes 0.00.
            const auto it = top.kdvOranK.find(Para::fromInt(oran));
            return (it == top.kdvOranK.end() ? Para() : it->second).toVariant(2);
        };
        bag.exec(QStringLiteral("UPDATE EFATURA SET KDV1Tutar = :K1, KDV8Tutar = :K8, KDV18Tutar = :K18, "
                                "KDV0Tutar = :K0, KDV10Tutar = :K10, KDV20Tutar = :K20 WHERE ID = :ID"),
                 {{"K1", oranKdv(1)}, {"K8", oranKdv(8)}, {"K18", oranKdv(18)}, {"K0", oranKdv(0)},
                  {"K10", oranKdv(10)}, {"K20", oranKdv(20)}, {"ID", id}});
        islem.commit();
    } catch (const kp::db::DbError& e) {
        // Another workstation took the number between the check and the insert: the unique
        // index refused it, and the rollback leaves nothing behind. A lock wait that ran out
        // (an end of day at another desk) is refused with its own text.
        if (e.isLockTimeout())
            return red(e.message());
        // If the number now exists, the error came from the unique index. Any other error is
        // rethrown unchanged.
        if (FaturaNoKullanilmis(bag, b.FaturaNo))
            return red(FaturaMesaj::NoKullanilmis);
        throw;
    }
    FaturaKayitSonucu r;
    r.kaydedildi = true;
    r.id = id;
    return r;
}

