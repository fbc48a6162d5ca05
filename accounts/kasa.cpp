#include "accounts/kasa.h"

#include "accounts/cari.h"
#include "accounts/doldurulanbakiye.h"
#include "hotel/folyo.h"
#include "accounts/folyoislem.h"
#include "platform/db/dialect.h"
#include "hotel/dms.h"
#include "hotel/konakhizmet.h"
#include "hotel/programtarihi.h"

#include <QDateTime>
#include <QSqlQuery>

using kp::Para;
using kp::db::Connection;
using kp::db::Params;

namespace {

Para mutlak(const Para& p) { return p < Para() ? -p : p; }

std::optional<KasaDepartmani> departmanOku(QSqlQuery& q) {
    if (!q.next())
        return std::nullopt;
    KasaDepartmani d;
    d.KODU = q.value(0).toString();
    d.ADI = q.value(1).toString();
    d.TUR = q.value(2).toString();
    d.ISLEMTURU = q.value(3).toInt();
    return d;
}

// The business date of a line written now: read inside the posting's transaction, the row
// locked, so an end of day on another workstation either has moved the date already or waits
// until the line is written.
QDate satirTarihi(Connection& bag) {
    return ProgramTarihiKilitle(bag);
}

// The cash department of a movement or a payment, or the refusal with its code.
KasaDepartmani kasaDepartmani(Connection& bag, const QString& kodu) {
    const std::optional<KasaDepartmani> d = DepartmanKoduBul(bag, kodu);
    if (!d || !KasaDepartmaniMi(*d))
        throw IslemReddi(kodu + DepartmanYokEki);
    return *d;
}

void girisKontrol(const KasaHareketi& h) {
    DialogSatiri s;
    s.DEPT = h.DEPT;
    s.DEPTADI = h.DEPTADI;
    s.TUTAR = h.TUTAR;
    if (const QString m = GirisKontrol(s); !m.isEmpty())
        throw IslemReddi(m);
}

QDateTime saatDegeri(const QDate& tarih, const QTime& saat, const QDateTime& simdi) {
    return QDateTime(tarih, saat.isValid() ? saat : simdi.time());
}

// Runs the save in one transaction; the result only when it was committed. A save refused
// because the balance its amount was filled from moved runs `bakiyeDegisti` after the rollback.
std::optional<KasaKaydi> kaydet(TDMSTOK& dm, const std::function<KasaKaydi()>& is,
                                const std::function<void()>& bakiyeDegisti = {}) {
    KasaKaydi k;
    if (!DoldurulanBakiyeyleKaydet(dm, [&] { k = is(); }, bakiyeDegisti))
        return std::nullopt;
    return k;
}

FolyoSatiri kasaSatiri(const KasaHareketi& h, const KasaDepartmani& d, const QDate& tarih,
                       const QDateTime& simdi) {
    FolyoSatiri s;
    s.FOLYONO = 0;
    s.TARIH = tarih;
    s.SAAT = saatDegeri(tarih, h.SAAT, simdi);
    s.DEPT = d.KODU;
    s.NOTE = h.NOTE;
    s.IADE = h.IADE;
    s.KULLANICI = h.KULLANICI;
    s.ADISYON = 0;
    s.IT = 0;
    return s;
}

} // namespace

KasaOnAyari KasaIslemOnAyari(KasaIslemCinsi cins) {
    KasaOnAyari a;
    switch (cins) {
    case KasaIslemCinsi::Avans:
        a = {KasaHareketTuru::Avans, QStringLiteral("222222"), QStringLiteral("Kasa Avansı"),
             QStringLiteral("Kasa Avans Girişi"), QStringLiteral("Ek Açıklama"), QString(), QStringLiteral("0"),
             QStringLiteral("001001"), false, false};
        break;
    case KasaIslemCinsi::Devir:
        a = {KasaHareketTuru::Devir, QStringLiteral("333333"), QStringLiteral("Kasa Devir"),
             QStringLiteral("Kasa Devir Girişi"), QStringLiteral("Ek Açıklama"), QStringLiteral("E"),
             QStringLiteral("0"), QStringLiteral("002002"), false, false};
        break;
    case KasaIslemCinsi::CariTahsilat:
        a = {KasaHareketTuru::CariTahsilat, QStringLiteral("111111"), QString(), QString(),
             QStringLiteral("Cari  Bilgi :"), QString(), QString(), QString(), true, true};
        break;
    }
    return a;
}

std::optional<KasaDepartmani> DepartmanKoduBul(Connection& bag, const QString& kodu) {
    if (kodu.trimmed().isEmpty())
        return std::nullopt;
    QSqlQuery q = bag.select(QStringLiteral("SELECT KODU, ADI, TUR, ISLEMTURU FROM DEPART "
                                            "WHERE TRFOLD(KODU) = TRFOLD(:K)"),
                             {{QStringLiteral("K"), kodu.trimmed()}});
    return departmanOku(q);
}

std::optional<KasaDepartmani> DepartmanAdiBul(Connection& bag, const QString& adi) {
    QSqlQuery q = bag.select(QStringLiteral("SELECT KODU, ADI, TUR, ISLEMTURU FROM DEPART WHERE ADI = :A "
                                            "ORDER BY KODU"),
                             {{QStringLiteral("A"), adi}});
    return departmanOku(q);
}

QStringList KasaDepartmanAdlari(Connection& bag, bool kasalar) {
    QStringList adlar;
    QSqlQuery q = bag.select(kasalar ? QStringLiteral("SELECT ADI FROM DEPART WHERE ISLEMTURU = 3 ORDER BY KODU")
                                     : QStringLiteral("SELECT ADI FROM DEPART WHERE ISLEMTURU IS NULL OR "
                                                      "ISLEMTURU <> 3 ORDER BY KODU"));
    while (q.next())
        if (!adlar.contains(q.value(0).toString()))
            adlar << q.value(0).toString();
    return adlar;
}

Para KasaIsareti(const Para& tutar, const QString& iade) {
    return iade == QLatin1String("E") ? -mutlak(tutar) : mutlak(tutar);
}

Para OdemeIsareti(const Para& tutar, const QString& iade, const QString& deptTur) {
    if (iade != QLatin1String("E"))
        return -mutlak(tutar);
    return deptTur == QLatin1String("A") ? mutlak(tutar) : -mutlak(tutar);
}

QString IadeAlacagiAsarMesaji(const Para& alacak) {
    return QStringLiteral("-iade carinin alacağını aşamaz (Alacak : %1 TL)").arg(alacak.toString(2));
}

std::optional<KasaKaydi> KasaHareketKaydet(TDMSTOK& dm, const KasaHareketi& h,
                                           const std::function<void()>& bakiyeDegisti) {
    return kaydet(dm, [&] {
        Connection& bag = *dm.bag;
        // The program date with its lock before the account, as the check-out's credit takes
        // them: a collection that holds its account alone never waits for the date while a
        // check-out holding the date waits for the account.
        KasaKaydi k;
        k.TARIH = satirTarihi(bag);
        const KasaDepartmani d = kasaDepartmani(bag, h.DEPT);
        const bool iade = h.IADE == QLatin1String("E");
        QString cariKodu;
        if (h.cariKodu) {
            // Held until the collection is written: the account is not deleted or renamed
            // under its posting (CariHesabiTut). An amount filled from its balance, and a
            // payback of its credit, hold it alone: a second desk collecting the same balance or
            // paying back the same credit, or any posting of the account, waits until this one
            // is written.
            cariKodu = CariHesabiTut(bag, *h.cariKodu, h.doldurulanBakiye.has_value() || iade);
            if (cariKodu.isEmpty())
                throw IslemReddi(CariYokMesaji(*h.cariKodu));
        }
        // The sum of the account's postings, read under the hold.
        const auto cariBakiyesi = [&] { return CariBakiye(bag, cariKodu); };
        // An account's balance is collected once: the amount filled from it stands only while
        // the account's postings still sum to it. Checked before the input: an account in credit
        // fills 0, and a posting that has since turned the credit into a debt shows the debt.
        if (h.cariKodu)
            DoldurulanBakiyeDenetle(h.doldurulanBakiye, cariBakiyesi);
        girisKontrol(h);
        // A payback gives the account back what it paid in advance, once and no more: the credit
        // read under the hold, to the kuruş. Money paid to an account beyond its credit is not a
        // payback of it.
        if (h.cariKodu && iade) {
            const Para alacak = -cariBakiyesi().rounded(2);
            if (mutlak(h.TUTAR).rounded(2) > alacak)
                throw IslemReddi(IadeAlacagiAsarMesaji(alacak < Para() ? Para() : alacak));
        }
        k.BORC = KasaIsareti(h.TUTAR, h.IADE).rounded(2);
        const QDateTime simdi = QDateTime::currentDateTime();
        FolyoSatiri s = kasaSatiri(h, d, k.TARIH, simdi);
        s.RECID = h.RECID;
        s.KISINO = h.KISINO;
        s.ENO = h.ENO;
        s.BORC = k.BORC;
        s.EKBILGI = h.EKBILGI.left(49);
        s.GELIR = h.GELIR;
        k.ID = FolyoSatiriEkle(bag, s, simdi);
        if (h.cariKodu) {
            // The account is credited with the same amount in the same transaction: cash is
            // never counted without the account's posting.
            bag.exec(QStringLiteral("INSERT INTO CARIISL (KODU, TARIH, EVRAKNO, ACIKLAMA, TUR, BORC, ALACAK, "
                                    "DBORC, DALACAK, VADE, KHESAP, KULLANICI) VALUES (:KODU, :TARIH, NULL, "
                                    ":ACIKLAMA, NULL, 0, :ALACAK, 0, 0, :TARIH, 0, :KULLANICI)"),
                     {{QStringLiteral("KODU"), cariKodu},
                      {QStringLiteral("TARIH"), k.TARIH},
                      {QStringLiteral("ACIKLAMA"), h.NOTE.left(49)},
                      {QStringLiteral("ALACAK"), k.BORC.toVariant(2)},
                      {QStringLiteral("KULLANICI"), h.KULLANICI.left(20)}});
        }
        return k;
    }, bakiyeDegisti);
}

std::optional<KasaKaydi> KasaOdemeKaydet(TDMSTOK& dm, const KasaHareketi& h) {
    return kaydet(dm, [&] {
        Connection& bag = *dm.bag;
        const KasaDepartmani d = kasaDepartmani(bag, h.DEPT);
        girisKontrol(h);
        KasaKaydi k;
        k.TARIH = satirTarihi(bag);
        k.BORC = OdemeIsareti(h.TUTAR, h.IADE, d.TUR).rounded(2);
        const QDateTime simdi = QDateTime::currentDateTime();
        FolyoSatiri s = kasaSatiri(h, d, k.TARIH, simdi);
        s.RECID = QStringLiteral("333333");
        s.KISINO = QStringLiteral("0");
        s.ENO = KasaHareketTuru::Odeme;
        s.BORC = k.BORC;
        s.GELIR = QStringLiteral("0");
        k.ID = FolyoSatiriEkle(bag, s, simdi);
        return k;
    });
}

std::optional<KasaKaydi> PesinSatisKaydet(TDMSTOK& dm, const PesinSatis& p) {
    return kaydet(dm, [&] {
        Connection& bag = *dm.bag;
        const std::optional<KasaDepartmani> satis = DepartmanKoduBul(bag, p.satisDept);
        if (!satis)
            throw IslemReddi(GelirDeptYokMesaji);
        const std::optional<KasaDepartmani> kasa = DepartmanKoduBul(bag, p.kasaDept);
        if (!kasa || !KasaDepartmaniMi(*kasa))
            throw IslemReddi(KasaDeptYokMesaji);
        if (p.TUTAR.isZeroKurus())
            throw IslemReddi(TutarYokMesaji);
        KasaKaydi k;
        k.TARIH = satirTarihi(bag);
        k.BORC = p.TUTAR.rounded(2);
        const QDateTime simdi = QDateTime::currentDateTime();
        FolyoSatiri s;
        s.FOLYONO = 0;
        s.TARIH = k.TARIH;
        s.SAAT = saatDegeri(k.TARIH, p.SAAT, simdi);
        s.DEPT = kasa->KODU;
        s.ENO = satis->KODU;
        s.NOTE = p.NOTE;
        s.BORC = k.BORC;
        s.IT = 1;
        s.KULLANICI = p.KULLANICI;
        k.ID = FolyoSatiriEkle(bag, s, simdi);
        return k;
    });
}

// --- totals ------------------------------------------------------------------------------------------

namespace {

// One bucket: the exact sum of the matching lines, rounded to kuruş (SQLite sums in floating
// point), 0 when none matches.
QString kova(const kp::db::Dialect& d, const QString& kosul, const QString& ad) {
    return d.money(QStringLiteral("COALESCE(SUM(CASE WHEN %1 THEN U.BORC ELSE 0 END), 0)").arg(kosul)) +
           QStringLiteral(" AS ") + ad;
}

const QString kDigerKosul =
    QStringLiteral("U.ENO NOT IN ('AVANS', 'DEVIR', 'ODEME', 'CARITAH')");

} // namespace

QString KasaToplamSql(const Connection& bag, KasaKapsami kapsam, KasaKirilimi kirilim, KasaDonemi donem) {
    const kp::db::Dialect& d = bag.dialect();
    const bool kullanici = kirilim == KasaKirilimi::Kullanici;
    QString tarih;
    switch (donem) {
    case KasaDonemi::Gun: tarih = QStringLiteral("F.TARIH = :TARIH1"); break;
    case KasaDonemi::Aralik: tarih = QStringLiteral("F.TARIH >= :TARIH1 AND F.TARIH <= :TARIH2"); break;
    case KasaDonemi::Itibaren: tarih = QStringLiteral("F.TARIH >= :TARIH1"); break;
    }
    const QString departman = kapsam == KasaKapsami::KasaDepartmanlari
                                  ? QStringLiteral("F.DEPT IN (SELECT KODU FROM DEPART WHERE ISLEMTURU = 3)")
                                  : QStringLiteral("F.DEPT IN (SELECT KODU FROM DEPART)");
    const QString kolonlar = QStringLiteral("F.TARIH, F.DEPT, F.KULLANICI, F.ENO, F.BORC");
    const QString kosul = QStringLiteral(" WHERE %1 AND %2").arg(tarih, departman);
    const QString grup = kullanici ? QStringLiteral("U.TARIH, U.KULLANICI, U.DEPT") : QStringLiteral("U.TARIH, U.DEPT");
    return QStringLiteral("SELECT %1, D.ADI, ").arg(grup) + kova(d, QStringLiteral("U.ENO = 'AVANS'"), QStringLiteral("AVANSTUTAR")) +
           QStringLiteral(", ") + kova(d, kDigerKosul, QStringLiteral("TAHSILAT")) + QStringLiteral(", ") +
           kova(d, QStringLiteral("U.ENO = 'CARITAH'"), QStringLiteral("CARITUTAR")) + QStringLiteral(", ") +
           kova(d, QStringLiteral("U.ENO = 'ODEME'"), QStringLiteral("ODEME")) + QStringLiteral(", ") +
           kova(d, QStringLiteral("U.ENO = 'DEVIR'"), QStringLiteral("DEVIRTUTAR")) + QStringLiteral(", ") +
           kova(d, QStringLiteral("U.ENO IS NOT NULL"), QStringLiteral("BAKIYE")) +
           QStringLiteral(" FROM (SELECT %1 FROM FOLYOISL F%2 UNION ALL SELECT %1 FROM FOLYOARV F%2) U "
                          "LEFT JOIN DEPART D ON D.KODU = U.DEPT GROUP BY %3, D.ADI ORDER BY %3")
               .arg(kolonlar, kosul, grup);
}

std::vector<KasaToplami> KasaToplamlari(Connection& bag, KasaKapsami kapsam, KasaKirilimi kirilim,
                                        KasaDonemi donem, const QDate& tarih1, const QDate& tarih2) {
    Params p{{QStringLiteral("TARIH1"), tarih1}};
    if (donem == KasaDonemi::Aralik)
        p.set(QStringLiteral("TARIH2"), tarih2);
    QSqlQuery q = bag.select(KasaToplamSql(bag, kapsam, kirilim, donem), p);
    std::vector<KasaToplami> sonuc;
    const int k = kirilim == KasaKirilimi::Kullanici ? 1 : 0;
    while (q.next()) {
        KasaToplami t;
        t.TARIH = TarihDegeri(q.value(0));
        if (k)
            t.KULLANICI = q.value(1).toString();
        t.DEPT = q.value(1 + k).toString();
        t.ADI = q.value(2 + k).toString();
        Para* kovalar[] = {&t.AVANSTUTAR, &t.TAHSILAT, &t.CARITUTAR, &t.ODEME, &t.DEVIRTUTAR, &t.BAKIYE};
        for (int i = 0; i < 6; ++i)
            *kovalar[i] = Para::fromVariant(q.value(3 + k + i)).rounded(2);
        sonuc.push_back(t);
    }
    return sonuc;
}

QString KasaGunSatirlariSql(int islemTuru) {
    const bool kasa = islemTuru == 3;
    const QString kolonlar =
        QStringLiteral("%1F.FOLYONO, F.TARIH, F.SAAT, F.RECID, F.KISINO, F.DEPT, F.ENO, F.NOTE, F.BORC, F.IADE, "
                       "F.EKBILGI, F.KULLANICI, D.ADI%2")
            .arg(kasa ? QStringLiteral("F.ID, ") : QString(),
                 kasa ? QStringLiteral(", (SELECT P.ADI FROM DEPART P WHERE P.KODU = F.ENO) AS PESINSATIS") : QString());
    const QString kosul = QStringLiteral(" F INNER JOIN DEPART D ON D.KODU = F.DEPT WHERE D.ISLEMTURU = %1 AND "
                                         "F.TARIH = :TARIH")
                              .arg(islemTuru);
    return QStringLiteral("SELECT * FROM (SELECT %1 FROM FOLYOISL%2 UNION ALL SELECT %1 FROM FOLYOARV%2) X ORDER BY %3")
        .arg(kolonlar, kosul, kasa ? QStringLiteral("ID") : QStringLiteral("TARIH, DEPT, SAAT"));
}

QString DepartmanGelirSql(const Connection& bag) {
    const kp::db::Dialect& d = bag.dialect();
    // The day's lines are read twice through the (TARIH, DEPT) index: summed by department (with
    // the stay's room for GELIR) and by ENO (the walk-in sales made for a department).
    return QStringLiteral(
               "SELECT D.KODU AS DEPT, D.ADI AS DEPTADI, %1 AS GELIR, %2 AS PESIN, %3 AS ODENEN, %4 AS KREDI, "
               "%5 AS KALAN FROM DEPART D "
               "LEFT JOIN (SELECT F.DEPT, SUM(CASE WHEN R.ODANO <> '' THEN F.BORC END) AS GELIR, SUM(F.BORC) AS PESIN "
               "FROM FOLYOISL F LEFT JOIN REZERVAS R ON R.ID = F.FOLYONO WHERE F.TARIH = :TARIH GROUP BY F.DEPT) G "
               "ON G.DEPT = D.KODU "
               "LEFT JOIN (SELECT F.ENO, SUM(-F.BORC) AS ODENEN FROM FOLYOISL F WHERE F.TARIH = :TARIH GROUP BY F.ENO) O "
               "ON O.ENO = D.KODU ORDER BY D.KODU")
        .arg(d.money(QStringLiteral("G.GELIR")), d.money(QStringLiteral("G.PESIN")), d.money(QStringLiteral("O.ODENEN")),
             d.money(QStringLiteral("COALESCE(G.GELIR, 0) - COALESCE(G.PESIN, 0)")),
             d.money(QStringLiteral("COALESCE(G.PESIN, 0) - COALESCE(O.ODENEN, 0)")));
}

QString TahsilatListesiSql(const Connection& bag, bool gunluk) {
    const auto& d = bag.dialect();
    // The lines of one table with the stay each belongs to in its own table: a live line's stay
    // is in REZERVAS, an archived line's in GIDEN (the archive keeps the stay's number).
    const auto satirlar = [&d](const QString& tablo, const QString& konaklama, const QString& kosul) {
        return QStringLiteral(
                   "SELECT F4.FOLYONO, F4.TARIH, F4.SAAT, F4.ID, F4.RECID, F4.KISINO, F4.DEPT, F4.ENO, F4.NOTE, "
                   "F4.BORC, F4.ADISYON, F4.IADE, F4.KULLANICI, D3.ADI, D3.ISLEMTURU, D3.TUR, "
                   "(SELECT R.ODANO || ' ' || R.ADSOYADI || ' / ' || %1 || ' - ' || %2 FROM %3 R "
                   "WHERE R.ID = F4.FOLYONO) AS ACIKLAMA, "
                   "(SELECT P.ADI FROM DEPART P WHERE P.KODU = F4.ENO) AS PESINSATIS "
                   "FROM %4 F4 INNER JOIN DEPART D3 ON D3.KODU = F4.DEPT%5")
            .arg(d.dateText(QStringLiteral("R.RGTAR")), d.dateText(QStringLiteral("R.RCITAR")), konaklama, tablo, kosul);
    };
    const QString sira = QStringLiteral(" ORDER BY DEPT, TARIH, SAAT, ID");
    if (!gunluk)
        return QStringLiteral("SELECT * FROM (%1) X").arg(satirlar(QStringLiteral("FOLYOISL"), QStringLiteral("REZERVAS"), {})) + sira;
    // The day's detail lists the lines the cash totals count: the archived ones as well.
    const QString gun = QStringLiteral(" WHERE D3.ISLEMTURU = 3 AND F4.TARIH = :TARIH");
    return QStringLiteral("SELECT * FROM (%1 UNION ALL %2) X")
               .arg(satirlar(QStringLiteral("FOLYOISL"), QStringLiteral("REZERVAS"), gun),
                    satirlar(QStringLiteral("FOLYOARV"), QStringLiteral("GIDEN"), gun)) +
           sira;
}
