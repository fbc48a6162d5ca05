#include "reports/gunsonu.h"

#include "hotel/folyo.h"
#include "platform/db/dialect.h"
#include "platform/db/prepared_insert.h"
#include "hotel/kodlar.h"
#include "rooms/odadurum.h"
#include "rooms/odaisleri.h"
#include "hotel/dms.h"
#include "hotel/konakhizmet.h"
#include "hotel/programtarihi.h"

#include <QHash>
#include <QSqlQuery>
#include <QVector>

using kp::Para;
using kp::db::Connection;
using kp::db::Params;

namespace {

const QString Hotel = QStringLiteral("HOTEL");
const QString OdaHesabiEno = QStringLiteral("555555");
const QString OdaHesapDuzeltmeEki = QStringLiteral(" Oda Hesap Düzeltme.");
constexpr int HaciklamaEn = 40;

Para para(const QVariant& v) { return Para::fromVariant(v).rounded(4); }

// One run: the connection, the settings, the request, the hooks and the warnings collected.
class Calisma {
public:
    Calisma(Connection& c, const GunSonuAyarlari& a, const GunSonuIstegi& i, const GunSonuGeriBildirim& g)
        : c(c), ayar(a), istek(i), geri(g), D(i.D), N(i.D.addDays(1)), an(i.saat()) {}

    void calistir() {
        tarihIlerlet();
        // Asked before the run; checked again here, as the definitions may have changed since,
        // and held until the run commits: the night's lines go under it.
        if (!OdaDepartmaniGecerli(c, ayar.odaDept, true))
            throw IslemReddi(OdaDeptHataMesaji);
        bitti(GunSonuAdimi::TarihIlerletme);
        // Broken rows the screens leave behind: rooms without a number, bookings without a
        // state, guests without a name.
        c.exec(QStringLiteral("DELETE FROM ODAOZELLIK WHERE ODANO IS NULL OR TRIM(ODANO) = ''"));
        BozukKayitlariTemizle(c, true);
        bitti(GunSonuAdimi::Temizlik);
        OdaDurumYenile(c);
        bitti(GunSonuAdimi::OdaDurumu);
        CInKontrol();
        bitti(GunSonuAdimi::GunuGecenler);
        c.exec(QStringLiteral("UPDATE ODAOZELLIK SET TEMIZ = 'Kirli' WHERE (TEMIZ IS NULL OR TEMIZ <> 'Kirli')"
                              " AND ODANO IN (SELECT ODANO FROM REZERVAS WHERE DURUM = 'C'"
                              " UNION SELECT ODANO FROM BERABER WHERE DURUM = 'C')"));
        bitti(GunSonuAdimi::KirliOdalar);
        durum(QStringLiteral("[1] Sorgu Oluşturuluyor"));
        OdaHesapIsle();
        bitti(GunSonuAdimi::OdaHesabi);
        DepartmanGunToplami();
        bitti(GunSonuAdimi::DepartmanToplami);
        GunSonuSatiri();
        durum(QStringLiteral("[2] Günsonu İşlendi"));
        bitti(GunSonuAdimi::Istatistik);
        KasaAvansIsle();
        IkinciKasaAvansIsle();
        DepozitKasaAvansIsle();
        bitti(GunSonuAdimi::KasaDevri);
        HouseOdaIsle();
        bitti(GunSonuAdimi::HouseOdalar);
    }

    QStringList uyarilar;

private:
    Connection& c;
    const GunSonuAyarlari& ayar;
    const GunSonuIstegi& istek;
    const GunSonuGeriBildirim& geri;
    const QDate D, N;
    const QDateTime an;

    void durum(const QString& metin) {
        if (geri.durum)
            geri.durum(metin);
    }
    void azami(int n) {
        if (geri.cubukAzami)
            geri.cubukAzami(n);
    }
    void adim() {
        if (geri.cubukAdim)
            geri.cubukAdim();
    }
    void bitti(GunSonuAdimi a) {
        if (geri.adimBitti)
            geri.adimBitti(a);
    }
    int sayi(const QString& sql, const Params& p = {}) { return c.scalar(sql, p).toInt(); }
    Para toplam(const QString& sql, const Params& p = {}) { return para(c.scalar(sql, p)); }

    // The first statement: the date moves from D to N on exactly one row. A second workstation
    // running the same day waits here and then finds the date moved.
    void tarihIlerlet() {
        const int n = c.exec(QStringLiteral("UPDATE PTARIH SET TARIH = :N WHERE TARIH = :D"),
                             {{QStringLiteral("N"), N}, {QStringLiteral("D"), D}});
        if (n != 1)
            throw IslemReddi(TarihDegismisMesaji);
    }

    // Stays whose departure date has come get one night more; their companions in the same
    // room too, as far as they are still in house and due to leave.
    void CInKontrol() {
        const Params p{{QStringLiteral("N"), N}, {QStringLiteral("D"), D}};
        const int kac = sayi(QStringLiteral("SELECT COUNT(*) FROM REZERVAS WHERE DURUM = 'C' AND RCITAR <= :D"), p);
        if (kac == 0)
            return;
        if (!istek.uzatmaOnaylandi)
            throw DegismisKayit();
        azami(kac);
        const QString uzat = QStringLiteral(
            "SET RCITAR = :N, GECE = COALESCE(GECE, 0) + 1,"
            " TOPODATL = (COALESCE(GECE, 0) + 1) * COALESCE(ODAUCTL, 0) WHERE DURUM = 'C' AND RCITAR <= :D");
        c.exec(QStringLiteral("UPDATE BERABER ") + uzat +
                   QStringLiteral(" AND RFNO IN (SELECT ID FROM REZERVAS WHERE DURUM = 'C' AND RCITAR <= :D"
                                  " AND GRUP = 'T')"),
               p);
        c.exec(QStringLiteral("UPDATE REZERVAS ") + uzat, p);
        for (int i = 0; i < kac; ++i)
            adim();
    }

    // --- night room charges -----------------------------------------------------------------

    struct OdaSatiri {
        qint64 id = 0;
        qint64 folyo = 0;     // the folio the line stands in
        Para borc;
        bool iade = false;
        bool elle = false;    // posted by a person for the night (see OdaHesapIsle)
        bool komut = false;   // ... through a room-charge command of the folio window
        bool kendi = false;   // the end of day's own line, of an earlier run of the night
    };

    void OdaHesapIsle() {
        durum(QStringLiteral("[3] Oda Hesap İşleniyor"));
        const Params dp{{QStringLiteral("D"), D}, {QStringLiteral("OD"), ayar.odaDept},
                        {QStringLiteral("E"), OdaHesabiEno}};
        struct Konaklama {
            qint64 id;
            QVariant satis, odeyen;
            Para tutar;
            QString odaNo, tip;
        };
        QVector<Konaklama> kalanlar;
        {
            QSqlQuery q = c.select(QStringLiteral("SELECT ID, SATIS, ODAUCTL, ORTAKTOP, ODANO, RODATIPNO, ODEYEN"
                                                  " FROM REZERVAS WHERE DURUM = 'C' ORDER BY ID"));
            while (q.next())
                kalanlar.append({q.value(0).toLongLong(), q.value(1), q.value(6),
                                 para(q.value(2)) + para(q.value(3)), q.value(4).toString(), q.value(5).toString()});
        }
        // The in-house companions' rates per stay (summed here: a grouped query would walk every
        // companion of the history in stay order).
        QHash<qint64, Para> beraberler;
        {
            QSqlQuery q = c.select(QStringLiteral("SELECT RFNO, ODAUCTL FROM BERABER WHERE DURUM = 'C'"));
            while (q.next())
                beraberler[q.value(0).toLongLong()] += para(q.value(1));
        }
        // The room-charge lines of the night, of every folio at once, by the stay each belongs
        // to: a charge moved into another folio is still its own stay's night, and a line of
        // another stay moved in is not this folio's. A line a person posted stands; the end of
        // day's own line of an earlier run of the night, and a line nobody signed, are set to
        // the night's amount. A line one of the folio window's room-charge commands posted
        // carries the stay's mark in its note ("F.No;" / "FişNo;" and the number); a line typed
        // in the line dialog carries the desk's own text.
        const QString kendiEki = KisaTarih(D) + QStringLiteral(" Oda Hesabı");
        QHash<qint64, QVector<OdaSatiri>> satirlar;
        {
            QSqlQuery q = c.select(QStringLiteral("SELECT FOLYONO, ID, IADE, KULLANICI, EKBILGI, NOTE, BORC FROM FOLYOISL"
                                                  " WHERE TARIH = :D AND DEPT = :OD AND ENO = :E"), dp);
            while (q.next()) {
                const qint64 folyo = q.value(0).toLongLong();
                const QString ek = q.value(4).toString();
                const QString note = q.value(5).toString();
                const bool gunSonunun = ek == kendiEki || ek.endsWith(OdaHesapDuzeltmeEki);
                const bool elle = !q.value(3).toString().trimmed().isEmpty() && !gunSonunun;
                satirlar[OdaSatiriSahibi(note, folyo)].append(
                    {q.value(1).toLongLong(), folyo, para(q.value(6)),
                     q.value(2).toString().trimmed().toUpper() == QLatin1String("E"), elle,
                     elle && OdaNotuKonaklamasi(note) > 0, gunSonunun});
            }
        }
        azami(int(kalanlar.size()));
        if (kalanlar.isEmpty())
            return;
        const QString tur = DepartmanTuru(c, ayar.odaDept).toString();
        for (const Konaklama& k : kalanlar) {
            adim();
            if (SatisTuruOku(k.satis) != SatisTuru::Satis)
                continue;
            const Para tutar = (k.tutar + beraberler.value(k.id)).rounded(2);
            if (tutar <= Para()) {
                uyarilar << k.odaNo + QStringLiteral(" Nolu Oda Fiyatı ") + tutar.toString(2) +
                                QStringLiteral(" TL Kontrol Ediniz.");
                continue;
            }
            const Para borc = IsaretKurali(tutar, tur, {});
            const QVector<OdaSatiri> var = satirlar.value(k.id);
            if (var.isEmpty()) {
                yeniler.append({k.id, borc, k.odeyen, k.odaNo, k.tip});
            } else if (var.size() == 1 && !var.first().iade) {
                const OdaSatiri& s = var.first();
                // A charge posted by a person for tonight stands, and so does this night's own
                // charge of an earlier run that already holds the night's amount. The line stays
                // in the folio it stands in. A desk may set a night's amount on purpose in the
                // line dialog; a command posted the amount of its moment, so when that is no
                // longer the night's (a companion joined, the rate changed) the desk is told, and
                // corrects it with the command's re-price.
                const bool tutuyor = s.borc.rounded(2) == borc;
                if (s.elle) {
                    if (s.komut && !tutuyor)
                        uyarilar << islenmedi(k.id);
                    continue;
                }
                if (s.kendi && tutuyor)
                    continue;
                OdaHesapDuzelt(s.id, k.id, k.odaNo, k.tip, borc);
                uyarilar << QString::number(s.folyo) + QStringLiteral("Nolu Folyo Tekrar İşlendi, Kontrol Ediniz");
                degisen << s.folyo;
            } else {
                uyarilar << islenmedi(k.id);
            }
        }
        GeceninOdaSatirlariniYaz();
        for (const YeniSatir& y : yeniler)
            degisen << y.id;
        AnBakYazToplu(degisen);
        durum(QStringLiteral("[3] Oda Hesap İşlendi"));
    }

    // The warning for a stay whose night the run left as it found it.
    static QString islenmedi(qint64 konaklama) {
        return QString::number(konaklama) + QStringLiteral(" Nolu Folyonun Oda Hesabı İşlenmedi, Kontrol Ediniz");
    }

    struct YeniSatir {
        qint64 id;
        Para borc;
        QVariant odeyen;
        QString odaNo, tip;
    };
    QVector<YeniSatir> yeniler;
    QVector<qint64> degisen;

    // The night's new charge lines with their receipt numbers, taken in one step, in stay order;
    // the stays are marked charged.
    void GeceninOdaSatirlariniYaz() {
        if (yeniler.isEmpty())
            return;
        const qint64 ilk = FisNoAl(c, int(yeniler.size()));
        kp::db::PreparedInsert ekle(c, QStringLiteral("FOLYOISL"),
                         {QStringLiteral("FOLYONO"), QStringLiteral("TARIH"), QStringLiteral("SAAT"), QStringLiteral("ADISYON"),
                          QStringLiteral("KISINO"), QStringLiteral("ENO"), QStringLiteral("DEPT"), QStringLiteral("BORC"),
                          QStringLiteral("NOTE"), QStringLiteral("EKBILGI"), QStringLiteral("KULLANICI")});
        QVector<qint64> idler;
        for (int i = 0; i < yeniler.size(); ++i) {
            const YeniSatir& y = yeniler[i];
            ekle.insert({y.id, D, an, ilk + i, AcentaOder(y.odeyen) ? QStringLiteral("A") : QStringLiteral("1"),
                       OdaHesabiEno, ayar.odaDept, y.borc.toVariant(2),
                       (QStringLiteral("F.No;") + QString::number(y.id) + QStringLiteral(" /OdaNo:") + y.odaNo +
                        QStringLiteral("Tipi") + y.tip).left(100),
                       (KisaTarih(D) + QStringLiteral(" Oda Hesabı")).left(50), istek.kullanici.left(20)});
            idler << y.id;
        }
        KimliklerIcin(QStringLiteral("UPDATE REZERVAS SET AYIR = 'O' WHERE ID IN (%1)"), idler);
    }

    // The cached balances of the stays whose lines changed: their rows locked first, so a desk
    // posting on the same folio is summed in.
    void AnBakYazToplu(const QVector<qint64>& idler) {
        if (idler.isEmpty())
            return;
        KimliklerIcin(QStringLiteral("SELECT ID FROM REZERVAS WHERE ID IN (%1)") + c.dialect().forUpdate(), idler);
        KimliklerIcin(QStringLiteral("UPDATE REZERVAS SET AN_BAK = (SELECT COALESCE(ROUND(SUM(F.BORC), 2), 0)"
                                     " FROM FOLYOISL F WHERE F.FOLYONO = REZERVAS.ID) WHERE ID IN (%1)"),
                      idler);
    }

    // Runs the statement for the keys in pieces, the %1 of its IN list bound key by key.
    void KimliklerIcin(const QString& sql, const QVector<qint64>& idler) {
        constexpr int Parca = 200;
        for (int bas = 0; bas < idler.size(); bas += Parca) {
            QStringList yer;
            Params p;
            for (int i = bas; i < std::min<int>(bas + Parca, idler.size()); ++i) {
                const QString ad = QStringLiteral("I%1").arg(i - bas);
                yer << QLatin1Char(':') + ad;
                p.set(ad, idler[i]);
            }
            c.exec(sql.arg(yer.join(QStringLiteral(", "))), p);
        }
    }

    // The line keeps the folio it stands in: a transfer moved it there.
    void OdaHesapDuzelt(qint64 satir, qint64 id, const QString& odaNo, const QString& tip, const Para& borc) {
        c.exec(QStringLiteral("UPDATE FOLYOISL SET BORC = :B, DEPT = :DEPT, ENO = :E, NOTE = :NOTE,"
                              " EKBILGI = :EK, SAAT = :S, KULLANICI = :U WHERE ID = :ID"),
               {{QStringLiteral("B"), borc.toVariant(2)},
                {QStringLiteral("DEPT"), ayar.odaDept},
                {QStringLiteral("E"), OdaHesabiEno},
                {QStringLiteral("NOTE"), (QStringLiteral("F.No;") + QString::number(id) + QStringLiteral(" /OdaNo:") +
                                          odaNo + QStringLiteral(" Tipi: ") + tip).left(100)},
                {QStringLiteral("EK"), (QString::number(id) + QStringLiteral("; ") + odaNo + OdaHesapDuzeltmeEki).left(50)},
                {QStringLiteral("S"), an},
                {QStringLiteral("U"), istek.kullanici.left(20)},
                {QStringLiteral("ID"), satir}});
    }

    // --- department day totals ----------------------------------------------------------------

    // Sums of BORC of D's lines grouped by one key expression, keys folded as codes compare.
    QHash<QString, Para> gunToplami(const QString& tablo, const QString& anahtar, const QString& kosul) {
        QHash<QString, Para> t;
        QSqlQuery q = c.select(QStringLiteral("SELECT %1, SUM(BORC) FROM %2 WHERE TARIH = :D%3 GROUP BY %1")
                                   .arg(anahtar, tablo, kosul),
                               {{QStringLiteral("D"), D}});
        while (q.next())
            t[kp::db::trFold(q.value(0).toString().trimmed())] += para(q.value(1));
        return t;
    }

    void DepartmanGunToplami() {
        c.exec(QStringLiteral("DELETE FROM DEPISL WHERE TARIH = :D"), {{QStringLiteral("D"), D}});
        const QString iade = QStringLiteral(" AND IADE = 'E'");
        const QString iadeDegil = QStringLiteral(" AND (IADE IS NULL OR IADE <> 'E')");
        const auto canliA = gunToplami(QStringLiteral("FOLYOISL"), QStringLiteral("DEPT"), iadeDegil);
        const auto arsivA = gunToplami(QStringLiteral("FOLYOARV"), QStringLiteral("DEPT"), iadeDegil);
        const auto canliB = gunToplami(QStringLiteral("FOLYOISL"), QStringLiteral("DEPT"), iade);
        const auto arsivB = gunToplami(QStringLiteral("FOLYOARV"), QStringLiteral("DEPT"), iade);
        const auto eno = gunToplami(QStringLiteral("FOLYOISL"), QStringLiteral("ENO"), {});
        QStringList kodlar;
        {
            QSqlQuery q = c.select(QStringLiteral("SELECT KODU FROM DEPART ORDER BY KODU"));
            while (q.next())
                kodlar << q.value(0).toString();
        }
        auto tam = [](const Para& p) { return QVariant(qlonglong(p.rounded(0, Para::Rounding::HalfEven).whole())); };
        for (const QString& kodu : kodlar) {
            const QString k = kp::db::trFold(kodu.trimmed());
            const Para pesin = canliA.value(k) + canliB.value(k);
            const Para odenen = -eno.value(k);
            c.exec(QStringLiteral("INSERT INTO DEPISL (KODU, TARIH, GUNA, GUNB, AYB) VALUES (:K, :D, :A, :B, :Y)"),
                   {{QStringLiteral("K"), kodu},
                    {QStringLiteral("D"), D},
                    {QStringLiteral("A"), tam(canliA.value(k) + arsivA.value(k))},
                    {QStringLiteral("B"), tam(canliB.value(k) + arsivB.value(k))},
                    {QStringLiteral("Y"), tam(pesin + odenen)}});
        }
    }

    // --- day statistics -----------------------------------------------------------------------

    // Rooms named by the arrivals or departures of a day (rows of the union, as many as rooms).
    int odaSayisi(const QString& kosul, const QDate& gun) {
        return sayi(QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT ODANO FROM REZERVAS WHERE %1"
                                   " UNION SELECT DISTINCT ODANO FROM BERABER WHERE %1) X").arg(kosul),
                    {{QStringLiteral("G"), gun}});
    }
    int kisiSayisi(const QString& kosul, const QDate& gun) {
        const Params p{{QStringLiteral("G"), gun}};
        return sayi(QStringLiteral("SELECT COUNT(*) FROM BERABER WHERE ") + kosul, p) +
               sayi(QStringLiteral("SELECT COUNT(*) FROM REZERVAS WHERE ") + kosul, p);
    }
    Para cocuk(const QString& kosul, const QDate& gun) {
        return toplam(QStringLiteral("SELECT SUM(KACCOCUK) FROM REZERVAS WHERE ") + kosul, {{QStringLiteral("G"), gun}});
    }

    void GunSonuSatiri() {
        c.exec(QStringLiteral("DELETE FROM GUNSONU WHERE TARIH = :D"), {{QStringLiteral("D"), D}});
        QList<QPair<QString, QVariant>> v;
        auto yaz = [&v](const char* ad, const QVariant& deger) { v.append({QString::fromLatin1(ad), deger}); };
        auto sayiYaz = [&yaz](const char* ad, qint64 n) { yaz(ad, Para::fromInt(n).toVariant(2)); };
        yaz("TARIH", D);
        yaz("SAAT", an);
        yaz("KULLANICI", istek.kullanici.left(20));

        const int dolu = sayi(QStringLiteral("SELECT COUNT(*) FROM ODAOZELLIK WHERE ODURUM = 'DOLU'"));
        const int tumu = sayi(QStringLiteral("SELECT COUNT(*) FROM ODAOZELLIK"));
        sayiYaz("O_DOLU", dolu);
        sayiYaz("O_BOS", sayi(QStringLiteral("SELECT COUNT(*) FROM ODAOZELLIK WHERE ODURUM = :B"),
                              {{QStringLiteral("B"), OdaBos}}));
        // Out of order: by the room's state, which the rebuild keeps, or by its cleanliness mark.
        sayiYaz("O_ARIZA", sayi(QStringLiteral("SELECT COUNT(*) FROM ODAOZELLIK WHERE ODURUM = :A OR TEMIZ = 'ARIZA'"),
                                {{QStringLiteral("A"), OdaArizali}}));
        sayiYaz("T_ODA", tumu);
        sayiYaz("O_KIRLI", sayi(QStringLiteral("SELECT COUNT(*) FROM ODAOZELLIK WHERE TEMIZ = 'Kirli'")));
        sayiYaz("O_TEMIZ", sayi(QStringLiteral("SELECT COUNT(*) FROM ODAOZELLIK WHERE TEMIZ = 'Temiz'")));
        // A share in percent, half to even at two decimals; no rooms or beds give 0.
        auto yuzde = [](qint64 pay, qint64 payda) {
            return payda == 0 ? Para() : Para::fromInt(pay).mulRatio(100, payda, 2, Para::Rounding::HalfEven);
        };
        yaz("O_YUZDE", yuzde(dolu, tumu).toVariant(2));
        const int kisi = sayi(QStringLiteral("SELECT COUNT(*) FROM BERABER WHERE DURUM = 'C'")) +
                         sayi(QStringLiteral("SELECT COUNT(*) FROM REZERVAS WHERE DURUM = 'C'"));
        sayiYaz("T_KISI", kisi);
        yaz("T_CCK", toplam(QStringLiteral("SELECT SUM(KACCOCUK) FROM REZERVAS WHERE DURUM = 'C'")).toVariant(2));
        const Para yatak = toplam(QStringLiteral("SELECT SUM(YATAKSAY) FROM ODAOZELLIK"));
        yaz("K_TOPLAM", yatak.toVariant(0));
        yaz("K_YUZDE", yuzde(kisi, yatak.rounded(0).whole()).toVariant(2));
        sayiYaz("F_KISI", sayi(QStringLiteral("SELECT COUNT(*) FROM REZERVAS WHERE ODAUCTL = 0 AND DURUM = 'C'")));

        const Params dp{{QStringLiteral("D"), D}};
        yaz("G_FATURA", toplam(QStringLiteral("SELECT SUM(GenelToplam) FROM EFATURA WHERE FaturaTarih = :D"), dp)
                            .toVariant(2));
        yaz("G_ODA", (toplam(QStringLiteral("SELECT SUM(ODAUCTL) FROM BERABER WHERE DURUM = 'C'")) +
                      toplam(QStringLiteral("SELECT SUM(ODAUCTL) FROM REZERVAS WHERE DURUM = 'C'")))
                         .toVariant(2));
        yaz("G_KREODA", toplam(QStringLiteral("SELECT SUM(BORC) FROM FOLYOISL WHERE DEPT = :K AND TARIH = :D"),
                               {{QStringLiteral("K"), ayar.krediDept}, {QStringLiteral("D"), D}})
                            .toVariant(2));
        yaz("G_EKHESAP", toplam(QStringLiteral("SELECT SUM(F.BORC) FROM FOLYOISL F JOIN DEPART P ON F.DEPT = P.KODU"
                                               " WHERE P.GELIRGRUBU = 2 AND F.TARIH = :D"), dp)
                             .toVariant(2));

        const QString gelis = QStringLiteral("DURUM = 'R' AND RGTAR = :G");
        const QString gidis = QStringLiteral("DURUM = 'C' AND RCITAR = :G");
        const QDate N1 = N.addDays(1);
        sayiYaz("OB_GELODA", odaSayisi(gelis, N));
        sayiYaz("OB_GELKISI", kisiSayisi(gelis, N));
        yaz("OB_GELCCK", cocuk(gelis, N).toVariant(2));
        sayiYaz("OB_GIDODA", odaSayisi(QStringLiteral("RCITAR = :G"), N));
        sayiYaz("OB_GIDKISI", kisiSayisi(gidis, N));
        yaz("OB_GIDCCK", cocuk(gidis, N).toVariant(2));
        sayiYaz("OY_GELODA", odaSayisi(gelis, N1));
        sayiYaz("OY_GELKISI", kisiSayisi(gelis, N1));
        yaz("OY_GELCCK", cocuk(gelis, N1).toVariant(2));
        sayiYaz("OY_GIODA", odaSayisi(gidis, N1));
        sayiYaz("OY_GIKISI", kisiSayisi(gidis, N1));
        yaz("OY_GICCK", cocuk(gidis, N1).toVariant(2));

        QStringList kolonlar, yerler;
        Params p;
        for (const auto& [ad, deger] : v) {
            kolonlar << ad;
            yerler << QLatin1Char(':') + ad;
            p.set(ad, deger);
        }
        c.exec(QStringLiteral("INSERT INTO GUNSONU (%1) VALUES (%2)")
                   .arg(kolonlar.join(QStringLiteral(", ")), yerler.join(QStringLiteral(", "))),
               p);
    }

    // --- cash carry-overs ---------------------------------------------------------------------

    // The first, the second and the deposit cash desk, in this order.
    // Only the first shows its progress.
    void KasaAvansIsle() {
        durum(QStringLiteral("[4] Kasa Avans İşlemleri"));
        kasaDevri(ayar.kasalar[0]);
        durum(QStringLiteral("[4] Kasa Avans İşledi"));
    }
    void IkinciKasaAvansIsle() { kasaDevri(ayar.kasalar[1]); }
    void DepozitKasaAvansIsle() { kasaDevri(ayar.kasalar[2]); }

    // The day total of a cash department (its last carry-over included) opens the new day. A
    // carry-over written by an earlier run for the same day is replaced.
    void kasaDevri(const KasaDevriAyari& k) {
        // Found through the day and department (the cash desk's folio 0 holds years of lines).
        QVector<qint64> eskiler;
        {
            QSqlQuery q = c.select(QStringLiteral("SELECT ID, FOLYONO, ENO, KISINO, EKBILGI FROM FOLYOISL"
                                                  " WHERE TARIH = :N AND DEPT = :K"),
                                   {{QStringLiteral("N"), N}, {QStringLiteral("K"), k.dept}});
            while (q.next())
                if (q.value(1).toLongLong() == 0 && q.value(2).toString() == QLatin1String("AVANS") &&
                    q.value(3).toString() == QLatin1String("1") && q.value(4).toString() == k.ekbilgi)
                    eskiler << q.value(0).toLongLong();
        }
        for (qint64 id : eskiler)
            c.exec(QStringLiteral("DELETE FROM FOLYOISL WHERE ID = :ID"), {{QStringLiteral("ID"), id}});
        if (!k.acik)
            return;
        QSqlQuery q = c.select(QStringLiteral("SELECT COUNT(*), SUM(BORC) FROM FOLYOISL WHERE DEPT = :K AND TARIH = :D"),
                               {{QStringLiteral("K"), k.dept}, {QStringLiteral("D"), D}});
        q.next();
        const int satir = q.value(0).toInt();
        const Para devir = para(q.value(1)).rounded(2);
        q.finish();
        if (satir == 0)
            return;
        c.exec(QStringLiteral("INSERT INTO FOLYOISL (FOLYONO, TARIH, SAAT, RECID, KISINO, DEPT, ENO, NOTE, BORC,"
                              " KULLANICI, EKBILGI, GELIR) VALUES (0, :N, :S, :R, '1', :K, 'AVANS', :NOTE, :B, :U,"
                              " :EK, :G)"),
               {{QStringLiteral("N"), N},
                {QStringLiteral("S"), an},
                {QStringLiteral("R"), k.recid},
                {QStringLiteral("K"), k.dept},
                {QStringLiteral("NOTE"), k.note},
                {QStringLiteral("B"), devir.toVariant(2)},
                {QStringLiteral("U"), istek.kullanici.left(20)},
                {QStringLiteral("EK"), k.ekbilgi},
                {QStringLiteral("G"), k.gelir}});
    }

    // --- housekeeping sheet of N ---------------------------------------------------------------

    struct Sakin {
        QString ad;
        QDate giris, cikis;
        QVariant cocuk;
        bool misafir;
    };

    void HouseOdaIsle() {
        durum(QStringLiteral("[5] House Oda İşlemleri"));
        const QVector<SayfaOdasi> odalar = SayfaOdalari(c);
        durum(QStringLiteral("[5] House Oda Kişi İşlemleri"));
        // Guests first, then companions, each in booking order.
        QHash<QString, QVector<Sakin>> sakinler;
        {
            QSqlQuery q = c.select(QStringLiteral(
                "SELECT 1 AS TUR, ID, ODANO, ADSOYADI, RGTAR, RCITAR, KACCOCUK FROM REZERVAS WHERE DURUM = 'C'"
                " UNION ALL SELECT 2, ID, ODANO, ADSOYADI, RGTAR, RCITAR, NULL FROM BERABER WHERE DURUM = 'C'"
                " ORDER BY 1, 2"));
            while (q.next())
                sakinler[q.value(2).toString()].append({q.value(3).toString(), TarihDegeri(q.value(4)),
                                                         TarihDegeri(q.value(5)), q.value(6),
                                                         q.value(0).toInt() == 1});
        }
        QVector<SayfaSatiri> satirlar;
        for (const SayfaOdasi& o : odalar) {
            SayfaSatiri satir;
            satir.oda = o;
            QString aciklama;
            for (const Sakin& s : sakinler.value(o.no)) {
                ++satir.hkisi;
                satir.ciin = s.giris;
                satir.cout = s.cikis;
                if (s.misafir) {
                    satir.hcocuk = s.cocuk;
                    aciklama = aciklama + QLatin1Char(' ') + s.ad;
                } else {
                    aciklama = QLatin1Char(' ') + aciklama + QLatin1Char(' ') + s.ad;
                }
            }
            if (!aciklama.isEmpty())
                satir.aciklama = aciklama.left(HaciklamaEn);
            satirlar.append(satir);
        }
        TemizlikSayfasiYaz(c, N, satirlar, istek.kullanici);
        durum(QStringLiteral("[5] House Oda İşlendi"));
    }
};

} // namespace

GunSonuAyarlari GunSonuAyarlariOku(TDMSTOK& dm) {
    GunSonuAyarlari a;
    auto oku = [&dm](const char* anahtar, const char* varsayilan) {
        return dm.AyarOku(Hotel, QString::fromLatin1(anahtar), QString::fromLatin1(varsayilan));
    };
    a.odaDept = oku("ODADEPTKODU", "01");
    a.krediDept = oku("KREDIDEPTKODU", "92");
    a.kasalar[0] = {oku("CACHDEPTKODU", "90"), oku("KASADEVRI", "0") == QLatin1String("1"),
                    QStringLiteral("222222"), QStringLiteral("Kasa Avansı"), QStringLiteral("Kasa Avans Girişi"),
                    QStringLiteral("001001")};
    a.kasalar[1] = {oku("IKICACHDEPTKODU", "88"), oku("IKIKASADEVRI", "0") == QLatin1String("1"),
                    QStringLiteral("222222"), QStringLiteral("Kasa Avansı 2."), QStringLiteral("Kasa Avans Girişi"),
                    QStringLiteral("001001")};
    a.kasalar[2] = {oku("DEPOZITCACHDEPTKODU", "85"), oku("DepozitKasaDevri", "0") == QLatin1String("1"),
                    QStringLiteral("333333"), QStringLiteral("Kasa Depozit "), QStringLiteral("Kasa Depozit Girişi"),
                    QStringLiteral("001003")};
    return a;
}

bool OdaDepartmaniGecerli(Connection& bag, const QString& odaDept, bool tut) {
    const QString tur = (tut ? DepartmanTut(bag, odaDept) : DepartmanTuru(bag, odaDept)).toString();
    return tur == QLatin1String("A") || tur == QLatin1String("B");
}

int GunuGecenSayisi(Connection& bag, const QDate& D) {
    return bag.scalar(QStringLiteral("SELECT COUNT(*) FROM REZERVAS WHERE DURUM = 'C' AND RCITAR <= :D"),
                      {{QStringLiteral("D"), D}})
        .toInt();
}

GunSonuSonucu GunSonuCalistir(Connection& bag, const GunSonuAyarlari& ayar, const GunSonuIstegi& istek,
                              const GunSonuGeriBildirim& geri) {
    GunSonuSonucu sonuc;
    Calisma calisma(bag, ayar, istek, geri);
    try {
        kp::db::Transaction islem(bag);
        calisma.calistir();
        islem.commit();
    } catch (const IslemReddi& e) {
        sonuc.ret = QString::fromStdString(e.what());
        return sonuc;
    } catch (const DegismisKayit& e) {
        sonuc.ret = QString::fromStdString(e.what());
        return sonuc;
    }
    sonuc.tamam = true;
    sonuc.uyarilar = calisma.uyarilar;
    return sonuc;
}

QString GunlukFolyoToplamSql() {
    auto kod = [](const char* eno) {
        return QStringLiteral("COALESCE(SUM(CASE WHEN U.ENO = '%1' THEN U.BORC END), 0)").arg(QLatin1String(eno));
    };
    return QStringLiteral(
               "SELECT U.TARIH, U.DEPT, D.ADI, %1 AS AVANSTUTAR,"
               " COALESCE(SUM(CASE WHEN U.ENO IS NULL OR U.ENO NOT IN ('AVANS', 'DEVIR', 'ODEME', 'CARITAH')"
               " THEN U.BORC END), 0) AS TAHSILAT, %2 AS CARITUTAR, %3 AS ODEME, %4 AS DEVIRTUTAR,"
               " COALESCE(SUM(U.BORC), 0) AS BAKIYE"
               " FROM (SELECT TARIH, DEPT, ENO, BORC FROM FOLYOISL WHERE TARIH >= :TARIH1"
               " UNION ALL SELECT TARIH, DEPT, ENO, BORC FROM FOLYOARV WHERE TARIH >= :TARIH1) U"
               " JOIN DEPART D ON D.KODU = U.DEPT"
               " GROUP BY U.TARIH, U.DEPT, D.ADI ORDER BY U.TARIH, U.DEPT")
        .arg(kod("AVANS"), kod("CARITAH"), kod("ODEME"), kod("DEVIR"));
}
