#include "accounts/cikis.h"

#include "accounts/cari.h"
#include "platform/db/dberror.h"

#include "hotel/folyo.h"
#include "platform/db/dialect.h"
#include "hotel/kodlar.h"
#include "rooms/odadurum.h"
#include "hotel/dms.h"
#include "hotel/konakhizmet.h"
#include "hotel/musaitlik.h"
#include "hotel/oturum.h"
#include "hotel/programtarihi.h"

#include <QMap>
#include <QSysInfo>
#include <QTime>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>

using kp::Para;
using kp::db::Connection;

namespace {

const QString kHotel = QStringLiteral("HOTEL");

QString tarihMetni(const QDate& d) {
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

// The rooms of the stay and of the given companions, each once, in number order: the order in
// which every operation that touches several rooms locks them.
QStringList odalar(Connection& bag, qint64 id, const QString& stayOda, const QString& beraberKosulu) {
    QStringList l;
    if (!stayOda.trimmed().isEmpty())
        l << stayOda;
    QSqlQuery q = bag.select(QStringLiteral("SELECT ODANO FROM BERABER WHERE RFNO = :R") + beraberKosulu,
                             {{QStringLiteral("R"), id}});
    while (q.next()) {
        const QString o = q.value(0).toString();
        if (!o.trimmed().isEmpty() && !l.contains(o))
            l << o;
    }
    std::sort(l.begin(), l.end());
    return l;
}

QList<qint64> kimlikler(Connection& bag, const QString& sql, const kp::db::Params& p) {
    QList<qint64> l;
    QSqlQuery q = bag.select(sql, p);
    while (q.next())
        l << q.value(0).toLongLong();
    return l;
}

QString kimlikMetni(const QList<qint64>& l) {
    QStringList s;
    for (qint64 v : l)
        s << QString::number(v);
    return s.join(QLatin1Char(','));
}

// The LOG text of a check-out: "BERABER: 12,13 / CARIISL: 45" (0: no posting).
QString cikisKaydi(const QList<qint64>& beraber, qint64 cari) {
    return QStringLiteral("BERABER: %1 / CARIISL: %2").arg(kimlikMetni(beraber)).arg(cari);
}

struct CikisKaydi {
    bool var = false;
    QList<qint64> beraber;
    qint64 cari = 0;
};

CikisKaydi cikisKaydiOku(Connection& bag, qint64 id) {
    CikisKaydi k;
    QSqlQuery q = bag.select(QStringLiteral("SELECT DEGISIKLIK FROM LOG WHERE ISLEM = 'CIKIS' AND TABLO = 'KONAKLAMA' "
                                            "AND KAYITNO = :K ORDER BY LOGID DESC") +
                                 bag.dialect().limit(1),
                             {{QStringLiteral("K"), QString::number(id)}});
    if (!q.next())
        return k;
    static const QRegularExpression re(QStringLiteral("^BERABER: ([0-9,]*) / CARIISL: ([0-9]+)$"));
    const auto m = re.match(q.value(0).toString());
    if (!m.hasMatch())
        return k;
    k.var = true;
    for (const QString& s : m.captured(1).split(QLatin1Char(','), Qt::SkipEmptyParts))
        k.beraber << s.toLongLong();
    k.cari = m.captured(2).toLongLong();
    return k;
}

void logYaz(TDMSTOK& dm, qint64 id, const QString& islem, const QString& tablo, const QString& metin) {
    dm.LogYaz(QString::number(id), islem, tablo, oturum().AktifKullanici.AdiSoyadi, metin);
}

QString bilgisayarAdi() {
    return QSysInfo::machineHostName().left(15);
}

} // namespace

void OdalariKilitle(Connection& bag, QStringList odaNolari) {
    odaNolari.removeAll(QString());
    std::sort(odaNolari.begin(), odaNolari.end());
    odaNolari.removeDuplicates();
    for (const QString& o : odaNolari)
        bag.select(QStringLiteral("SELECT ODANO FROM ODAOZELLIK WHERE ODANO = :N") + bag.dialect().forUpdate(),
                   {{QStringLiteral("N"), o}});
}

Para KrediToplami(Connection& bag, qint64 id) {
    return Para::fromVariant(bag.scalar(QStringLiteral("SELECT SUM(CASE WHEN D.ISLEMTURU = 4 THEN F.BORC ELSE 0 END) "
                                                       "FROM FOLYOISL F LEFT JOIN DEPART D ON F.DEPT = D.KODU "
                                                       "WHERE F.FOLYONO = :F"),
                                        {{QStringLiteral("F"), id}}))
        .rounded(2);
}

CikisRakamlari CikisRakamlariOku(Connection& bag, qint64 id) {
    const FolyoOzeti o = FolyoOzetiHesapla(bag, id);
    CikisRakamlari r;
    r.kalan = o.kalan;
    r.kredi = KrediToplami(bag, id);
    r.fatura = o.faturaToplam;
    r.alinan = o.alinanPara;
    return r;
}

CikisSonucu CikisYap(TDMSTOK& dm, qint64 id, bool sor) {
    CikisSonucu s;
    if (!oturum().AktifKullanici.EKLE || id <= 0)
        return s;
    Connection& bag = *dm.bag;
    const KonaklamaBilgisi k = KonaklamaOku(bag, id);
    if (!k.var || k.DURUM != QLatin1String("C"))
        return s;
    auto red = [&](const QString& m) {
        s.durum = CikisDurumu::Red;
        s.mesaj = m;
        return s;
    };
    const CikisRakamlari r = CikisRakamlariOku(bag, id);
    if (dm.AyarOku(kHotel, QStringLiteral("FaturaVarMi"), QStringLiteral("0")) == QLatin1String("1") &&
        r.fatura.rounded(2) != r.alinan.rounded(2))
        return red(FaturaTutariHataliMesaji);
    // An unsettled folio never leaves, whoever pays.
    if (!r.kalan.isZeroKurus()) {
        if (k.CARIKODU.trimmed().isEmpty())
            return red(CariBaglayinMesaji);
        if (k.ODEYEN == QLatin1String("SAHIS"))
            return red(SahisBakiyeliMesaji);
        return red(KredilBakiyeliMesaji);
    }
    if (dm.AyarOku(kHotel, QStringLiteral("CIKISTARIHKONTROLET"), QStringLiteral("0")) == QLatin1String("1") &&
        k.RCITAR != ProgramTarihi(bag))
        return red(CikisTarihiFarkliMesaji);
    if (sor && !dm.Onay(CikisSorusu)) {
        s.durum = CikisDurumu::Vazgecildi;
        return s;
    }
    if (!r.kredi.isZeroKurus() && (k.ODEYEN == QLatin1String("SAHIS") || k.CARIKODU.trimmed().isEmpty()))
        return red(KrediCariMesaji);

    const QString temiz = dm.AyarOku(kHotel, QStringLiteral("CikistaOdaTemiz"), QStringLiteral("0")) ==
                                  QLatin1String("1")
                              ? QStringLiteral("Temiz")
                              : QStringLiteral("Kirli");
    const QStringList kilitler = odalar(bag, id, k.ODANO, QString());
    try {
        kp::db::Transaction islem(bag);
        // The program date first, with its lock, before the rooms: an end of day at another desk
        // either has charged the night already (the balance read below then differs) or waits
        // until the stay has left.
        const QDate program = ProgramTarihiKilitle(bag);
        // The account the credit is posted to is held from here until the stay has left, before
        // the stay's row: a delete, rename or merge of the account (which locks the account and
        // then rewrites the stays) waits for the posting, and one that got in first leaves the
        // code naming no account.
        if (!r.kredi.isZeroKurus() && CariHesabiTut(bag, k.CARIKODU).isEmpty())
            throw IslemReddi(CariYokMesaji(k.CARIKODU));
        OdalariKilitle(bag, kilitler);
        const KonaklamaBilgisi kk = KonaklamaOku(bag, id, true);
        // The move is guarded by the state and the room read before the question: a second desk,
        // or a room change made meanwhile, stops here before anything is posted.
        const int n = bag.exec(
            QStringLiteral("UPDATE REZERVAS SET DURUM = 'G', COUTSAAT = :S WHERE ID = :I AND DURUM = 'C' AND "
                           "COALESCE(ODANO, '') = :O"),
            {{QStringLiteral("S"), QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))},
             {QStringLiteral("I"), id},
             {QStringLiteral("O"), k.ODANO.isNull() ? QStringLiteral("") : k.ODANO}});
        if (n != 1 || !kk.var)
            throw DegismisKayit();
        // The account held above is still the one the stay's credit goes to.
        if (!r.kredi.isZeroKurus() && kp::db::trFold(kk.CARIKODU.trimmed()) != kp::db::trFold(k.CARIKODU.trimmed()))
            throw DegismisKayit();
        const CikisRakamlari rr = CikisRakamlariOku(bag, id);
        if (rr.kalan.rounded(2) != r.kalan.rounded(2) || rr.kredi != r.kredi)
            throw DegismisKayit();
        if (!r.kredi.isZeroKurus()) {
            const bool borclu = r.kredi > Para();
            const QString aciklama = (kk.ADSOYADI + QStringLiteral("- (") + tarihMetni(kk.RGTAR) + QLatin1Char('/') +
                                      tarihMetni(kk.RCITAR) + QStringLiteral(") OdaNo:") + kk.ODANO +
                                      QStringLiteral(" Pc.") + bilgisayarAdi())
                                         .left(99);
            s.cariIslId = bag.insertReturningId(
                QStringLiteral("INSERT INTO CARIISL (KODU, TARIH, EVRAKNO, ACIKLAMA, TUR, BORC, ALACAK, DBORC, "
                               "DALACAK, VADE, KHESAP, KULLANICI) VALUES (:KODU, :TARIH, :EVRAKNO, :ACIKLAMA, :TUR, "
                               ":BORC, :ALACAK, 0, 0, :VADE, 0, :KULLANICI) RETURNING ID"),
                {{QStringLiteral("KODU"), kk.CARIKODU.left(20)},
                 {QStringLiteral("TARIH"), program},
                 {QStringLiteral("EVRAKNO"), QString::number(id)},
                 {QStringLiteral("ACIKLAMA"), aciklama},
                 {QStringLiteral("TUR"), borclu ? QStringLiteral("FOLYO BORCLU") : QStringLiteral("FOLYO ALACAKLI")},
                 {QStringLiteral("BORC"), (borclu ? r.kredi : Para()).toVariant(2)},
                 {QStringLiteral("ALACAK"), (borclu ? Para() : -r.kredi).toVariant(2)},
                 {QStringLiteral("VADE"), program},
                 {QStringLiteral("KULLANICI"), oturum().KullaniciAdi().left(20)}});
        }
        // Only the companions in house leave with the stay; those who left earlier stay as they are.
        s.beraberler = kimlikler(bag, QStringLiteral("SELECT ID FROM BERABER WHERE RFNO = :R AND DURUM = 'C' ORDER BY ID"),
                                 {{QStringLiteral("R"), id}});
        for (qint64 b : s.beraberler)
            BeraberDurumTasi(bag, b, KonaklamaDurumu::Konaklama, KonaklamaDurumu::Gitti);
        // Every room the stay used is marked, a companion's who left earlier too: nobody has
        // cleaned it since.
        for (const QString& o : odalar(bag, id, kk.ODANO, QString()))
            dm.TemizlikDurumuYaz(o, temiz);
        OdaDurumYenile(bag);
        logYaz(dm, id, QStringLiteral("CIKIS"), QStringLiteral("KONAKLAMA"), cikisKaydi(s.beraberler, s.cariIslId));
        islem.commit();
    } catch (const DegismisKayit&) {
        s.cariIslId = 0;
        s.beraberler.clear();
        return red(DegismisKayitMesaji);
    } catch (const kp::db::DbError& e) {
        s.cariIslId = 0;
        s.beraberler.clear();
        return red(kp::db::databaseFailureText(e));
    } catch (const std::exception& e) {
        s.cariIslId = 0;
        s.beraberler.clear();
        return red(QString::fromUtf8(e.what()));
    }
    s.durum = CikisDurumu::Tamam;
    return s;
}

bool CikisIslemi(TDMSTOK& dm, qint64 id, FolyoKipi kip) {
    if (kip != FolyoKipi::Konaklama)
        return false;
    const CikisSonucu s = CikisYap(dm, id, true);
    if (s.durum == CikisDurumu::Red)
        dm.Uyari(s.mesaj);
    return s.durum == CikisDurumu::Tamam;
}

namespace {

// The companions an undo brings back, as a condition on BERABER: those the check-out moved and
// that have not been moved since; without the check-out's record (a check-out older than the
// record) every departed companion.
QString geriAlinanBeraberler(const CikisKaydi& kayit) {
    if (!kayit.var)
        return QStringLiteral(" AND DURUM = 'G'");
    if (kayit.beraber.isEmpty())
        return QStringLiteral(" AND 1 = 0");
    return QStringLiteral(" AND DURUM = 'G' AND ID IN (%1)").arg(kimlikMetni(kayit.beraber));
}

// The persons an undo brings back into each room, counted as the reservation card's check-in
// counts its party: with "Aynı" the stay's persons (KKKALACAK, at least one) in its room, the
// companions there among them; with "Farklı" one for the stay and one for each companion
// brought back into its room. A companion brought back into a room of its own counts one there.
QMap<QString, int> geriAlinanKisiler(Connection& bag, qint64 id, const QString& odaNo, const QString& beraberKosulu) {
    QMap<QString, int> kisiler;
    QSqlQuery s = bag.select(QStringLiteral("SELECT KKKALACAK, GRUP FROM REZERVAS WHERE ID = :I"),
                             {{QStringLiteral("I"), id}});
    const bool var = s.next();
    const bool ayni = var && OdaSecimiOku(s.value(1)) == OdaSecimi::Ayni;
    const int kisi = ayni ? std::max(1, s.value(0).toInt()) : 1;
    s.finish();
    const bool odali = !odaNo.trimmed().isEmpty();
    if (odali)
        kisiler[odaNo] += kisi;
    QSqlQuery q = bag.select(QStringLiteral("SELECT ODANO FROM BERABER WHERE RFNO = :R") + beraberKosulu,
                             {{QStringLiteral("R"), id}});
    while (q.next()) {
        const QString o = q.value(0).toString();
        if (o.trimmed().isEmpty())
            continue;
        if (odali && o.trimmed() == odaNo.trimmed()) {
            if (!ayni)
                ++kisiler[odaNo];
        } else {
            ++kisiler[o];
        }
    }
    return kisiler;
}

// Why a room cannot take back its persons beside those in house there now, or empty. A room
// nobody is in house in takes back the party that left it, whatever its beds: the check is
// there for a guest put into the room since. With more than one room the text names the room.
QString geriAlOdaRedNedeni(Connection& bag, const QMap<QString, int>& kisiler) {
    for (auto i = kisiler.cbegin(); i != kisiler.cend(); ++i) {
        const int icerde = IcerdekiYatak(bag, i.key());
        if (icerde == 0)
            continue;
        const QString red = OdaYerRedNedeni(bag, i.key(), icerde, i.value());
        // A room no longer defined is taken by nobody.
        if (red.isEmpty() || red == OdaBulunamadiMesaji)
            continue;
        return kisiler.size() > 1 ? QStringLiteral("Oda ") + i.key() + QStringLiteral(":") + red : red;
    }
    return {};
}

// Whether the check-out's account posting is dated before the program date: a closed day's
// posting stays, and with it the check-out.
bool geriAlCariGecmiste(Connection& bag, qint64 id, const CikisKaydi& kayit, const QDate& program) {
    if (kayit.cari <= 0)
        return false;
    const QDate tarih = TarihDegeri(bag.scalar(QStringLiteral("SELECT TARIH FROM CARIISL WHERE ID = :I AND EVRAKNO = :E"),
                                               {{QStringLiteral("I"), kayit.cari},
                                                {QStringLiteral("E"), QString::number(id)}}));
    return tarih.isValid() && tarih < program;
}

} // namespace

bool CikisGeriAl(TDMSTOK& dm, qint64 id) {
    if (!oturum().AktifKullanici.DUZELT || id <= 0)
        return false;
    Connection& bag = *dm.bag;
    const KonaklamaBilgisi k = KonaklamaOku(bag, id);
    const QDate bugun = ProgramTarihi(bag);
    if (!k.var || k.DURUM != QLatin1String("G") || k.RCITAR != bugun)
        return false;
    {
        const CikisKaydi kayit = cikisKaydiOku(bag, id);
        if (geriAlCariGecmiste(bag, id, kayit, bugun))
            return false;
        const QString red = geriAlOdaRedNedeni(bag, geriAlinanKisiler(bag, id, k.ODANO, geriAlinanBeraberler(kayit)));
        if (!red.isEmpty()) {
            dm.Uyari(red);
            return false;
        }
    }
    if (!dm.Onay(CikisGeriAlSorusu))
        return false;
    const bool tamam = dm.IslemYap([&] {
        // The program date first, with its lock, before the rooms: a stay back in house after
        // an end of day had read the stays in house would miss its night.
        const QDate program = ProgramTarihiKilitle(bag);
        const CikisKaydi kayit = cikisKaydiOku(bag, id);
        const QString kosul = geriAlinanBeraberler(kayit);
        OdalariKilitle(bag, odalar(bag, id, k.ODANO, kosul));
        const KonaklamaBilgisi kk = KonaklamaOku(bag, id, true);
        if (kk.RCITAR != program || kk.ODANO != k.ODANO || geriAlCariGecmiste(bag, id, kayit, program))
            throw DegismisKayit();
        // The rooms are counted again under their locks: a guest checked in meanwhile keeps the room.
        const QString red = geriAlOdaRedNedeni(bag, geriAlinanKisiler(bag, id, k.ODANO, kosul));
        if (!red.isEmpty())
            throw IslemReddi(red);
        RezervasDurumTasi(bag, id, KonaklamaDurumu::Gitti, KonaklamaDurumu::Konaklama);
        for (qint64 b : kimlikler(bag, QStringLiteral("SELECT ID FROM BERABER WHERE RFNO = :R") + kosul,
                                  {{QStringLiteral("R"), id}}))
            BeraberDurumTasi(bag, b, KonaklamaDurumu::Gitti, KonaklamaDurumu::Konaklama);
        if (kayit.cari > 0) {
            QSqlQuery q = bag.select(QStringLiteral("SELECT KODU, TARIH, EVRAKNO, ACIKLAMA, TUR, BORC, ALACAK, KULLANICI "
                                                    "FROM CARIISL WHERE ID = :I AND EVRAKNO = :E"),
                                     {{QStringLiteral("I"), kayit.cari}, {QStringLiteral("E"), QString::number(id)}});
            if (q.next()) {
                const QStringList adlar = {QStringLiteral("KODU"), QStringLiteral("TARIH"), QStringLiteral("EVRAKNO"),
                                           QStringLiteral("ACIKLAMA"), QStringLiteral("TUR"), QStringLiteral("BORC"),
                                           QStringLiteral("ALACAK"), QStringLiteral("KULLANICI")};
                QStringList dokum{QStringLiteral("ID       :%1").arg(kayit.cari)};
                for (int i = 0; i < adlar.size(); ++i)
                    dokum << adlar[i].leftJustified(9) + QLatin1Char(':') + q.value(i).toString();
                bag.exec(QStringLiteral("DELETE FROM CARIISL WHERE ID = :I"), {{QStringLiteral("I"), kayit.cari}});
                logYaz(dm, kayit.cari, QStringLiteral("SIL"), QStringLiteral("CARIISL"), dokum.join(QStringLiteral("\r\n")));
            }
        }
        OdaDurumYenile(bag);
    });
    if (!tamam)
        return false;
    dm.Uyari(CikisGeriAlindiMesaji);
    return true;
}
