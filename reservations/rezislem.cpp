#include "reservations/rezislem.h"

#include "accounts/cari.h"

#include "platform/db/dberror.h"
#include "platform/db/dialect.h"
#include "platform/db/search_condition.h"
#include "hotel/musaitlik.h"
#include "hotel/ayar.h"
#include "hotel/dms.h"
#include "hotel/konakhizmet.h"
#include "hotel/oturum.h"
#include "hotel/programtarihi.h"
#include "reservations/rezkurallari.h"

#include <QInputDialog>
#include <QSet>
#include <algorithm>
#include <QSqlQuery>
#include <QTime>

using kp::db::Connection;
using kp::db::Params;

namespace {

const QString kHotel = QStringLiteral("HOTEL");

QString kullanici() { return oturum().KullaniciAdi(); }
QString adSoyad() { return oturum().AktifKullanici.AdiSoyadi; }

// Locks the booking's row until the transaction ends (SQLite: BEGIN IMMEDIATE holds it).
void rezervasKilitle(Connection& c, qint64 id) {
    QSqlQuery s = c.select(QStringLiteral("SELECT ID FROM REZERVAS WHERE ID = :ID") + c.dialect().forUpdate(),
                           {{QStringLiteral("ID"), id}});
    s.next();
}

// The booking's state, lock and web mark, read inside the transaction; throws DegismisKayit
// when the row is gone or in another state.
struct Durum {
    QString rano;
    QVariant kilitle;
    QVariant kilitleyen;
    QVariant alan2;
};
Durum durumOku(Connection& c, qint64 id, KonaklamaDurumu beklenen) {
    QSqlQuery s = c.select(QStringLiteral("SELECT DURUM, RANO, KILITLE, KILITLEYEN, ALAN2 FROM REZERVAS WHERE ID = :ID"),
                           {{QStringLiteral("ID"), id}});
    if (!s.next() || KonaklamaDurumuOku(s.value(0)) != beklenen)
        throw DegismisKayit();
    return {s.value(1).toString().trimmed(), s.value(2), s.value(3), s.value(4)};
}

} // namespace

// --- search -----------------------------------------------------------------------------------

bool MisafirAramasi::bos() const {
    return id.isEmpty() && ad.isEmpty() && odaNo.isEmpty() && cariKodu.isEmpty();
}

QString AramaKosulu(const QString& temel, const MisafirAramasi& a, Params& p) {
    // The number is matched as text, anywhere in it.
    return kp::db::SearchCondition(p, temel)
        .folded(a.ad, QStringLiteral("ADSOYADI"), QStringLiteral("ARA_AD"))
        .folded(a.id, QStringLiteral("CAST(ID AS VARCHAR(20))"), QStringLiteral("ARA_ID"))
        .folded(a.odaNo, QStringLiteral("ODANO"), QStringLiteral("ARA_ODANO"))
        .folded(a.cariKodu, QStringLiteral("CARIKODU"), QStringLiteral("ARA_CARIKODU"))
        .sql();
}

QString DurumAramaKosulu(const QString& durum, const MisafirAramasi& a, Params& p) {
    p.set(QStringLiteral("DURUM"), durum);
    return AramaKosulu(QStringLiteral("DURUM = :DURUM"), a, p);
}

// --- check-in ---------------------------------------------------------------------------------

GirisKaydi GirisKaydiOku(Connection& c, qint64 id, bool kilitle) {
    GirisKaydi k;
    k.id = id;
    QSqlQuery s = c.select(QStringLiteral("SELECT DURUM, ODANO, GRUP, RGTAR, RCITAR, KKKALACAK, REZODASAY, "
                                          "RODATIPNO FROM REZERVAS WHERE ID = :ID") +
                               (kilitle ? c.dialect().forUpdate() : QString()),
                           {{QStringLiteral("ID"), id}});
    if (!s.next())
        return k;
    k.bulundu = true;
    k.durum = KonaklamaDurumuOku(s.value(0));
    k.odaNo = s.value(1).toString().trimmed();
    k.grup = OdaSecimiOku(s.value(2));
    k.giris = TarihDegeri(s.value(3));
    k.cikis = TarihDegeri(s.value(4));
    k.kisi = std::max(1, s.value(5).toInt());
    k.rezOdaSay = s.value(6).toInt();
    k.odaTipi = s.value(7).toString();
    return k;
}

GirisYolu GirisYoluBul(const GirisKaydi& k) {
    const bool ayni = k.grup == OdaSecimi::Ayni;
    if (k.odaNo.isEmpty())
        return ayni ? GirisYolu::A : GirisYolu::D;
    return ayni ? GirisYolu::B : GirisYolu::C;
}

QString GirisKontrol(Connection& c, const GirisKaydi& k, const QDate& programTarihi) {
    if (k.giris != programTarihi)
        return GirisTarihFarkliMesaji;
    if (k.rezOdaSay >= 2)
        return OdaSayisiFazlaMesaji;
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM BERABER WHERE ODANO IS NULL AND RFNO = :ID"),
                 {{QStringLiteral("ID"), k.id}})
            .toInt() > 0)
        return BeraberOdasizMesaji;
    return {};
}

QString GirisYatakKontrol(Connection& c, const GirisKaydi& k) {
    const int gereken = c.scalar(QStringLiteral("SELECT COALESCE(SUM(KISINO), 0) FROM BERABER WHERE RFNO = :ID"),
                                 {{QStringLiteral("ID"), k.id}})
                            .toInt() +
                        1;
    const int yatak = c.scalar(QStringLiteral("SELECT YATAKSAY FROM ODAOZELLIK WHERE ODANO = :ODA"),
                               {{QStringLiteral("ODA"), k.odaNo}})
                          .toInt();
    return yatak < gereken ? YatakYetersizMesaji : QString();
}

QDate KartGunuKilitle(Connection& c, const QDate& basladigi, const QDate& giris) {
    const QDate program = ProgramTarihiKilitle(c);
    if (program.isValid() && basladigi.isValid() && program != basladigi && giris < program)
        throw IslemReddi(GirisTarihFarkliMesaji);
    return program;
}

namespace {

// The first statement of a check-in's transaction, before any room or booking is locked: the
// program date as stored now, with its lock. An end of day at another workstation has either
// moved it already (since the list read it) or waits until the check-in is written, and then
// charges its night; one running now holds it, and the check-in waits. The list's date when
// there is none stored.
QDate girisTarihiKilitle(Connection& c, const QDate& programTarihi) {
    const QDate kayitli = ProgramTarihiKilitle(c);
    return kayitli.isValid() ? kayitli : programTarihi;
}

// Inside the check-in's transaction, after the room lock: the booking locked and read again,
// compared with what the user saw, and checked once more against the program date `tarih` of
// girisTarihiKilitle.
GirisKaydi girisTekrarOku(Connection& c, const GirisKaydi& okunan, const QDate& tarih) {
    const GirisKaydi k = GirisKaydiOku(c, okunan.id, true);
    if (!k.bulundu || k.durum != KonaklamaDurumu::Rezervasyon || k.odaNo != okunan.odaNo || k.grup != okunan.grup)
        throw DegismisKayit();
    const QString red = GirisKontrol(c, k, tarih);
    if (!red.isEmpty())
        throw IslemReddi(red);
    return k;
}

void girisYaz(Connection& c, const GirisKaydi& k, const QString& oda, bool odaYaz, bool damga) {
    QMap<QString, QVariant> alanlar{
        {QStringLiteral("ALAN2"), Alan2GirisMetni(QDate::currentDate(), adSoyad())},
        {QStringLiteral("CINSAAT"), QTime::currentTime().toString(QStringLiteral("hh:mm:ss"))},
    };
    if (damga) {
        alanlar.insert(QStringLiteral("DEGISTAR"), QDate::currentDate());
        alanlar.insert(QStringLiteral("DEGISIKLIK"), kullanici().left(20));
    }
    if (odaYaz)
        alanlar.insert(QStringLiteral("ODANO"), oda);
    RezervasDurumTasi(c, k.id, KonaklamaDurumu::Rezervasyon, KonaklamaDurumu::Konaklama, alanlar);
    if (odaYaz)
        c.exec(QStringLiteral("UPDATE BERABER SET DURUM = 'C', ODANO = :ODA WHERE RFNO = :ID AND DURUM = 'R'"),
               {{QStringLiteral("ODA"), oda}, {QStringLiteral("ID"), k.id}});
    else
        BeraberleriTasi(c, k.id, KonaklamaDurumu::Rezervasyon, KonaklamaDurumu::Konaklama);
    if (damga)
        c.exec(QStringLiteral("UPDATE ODAOZELLIK SET ODURUM = 'DOLU' WHERE ODANO = :ODA"),
               {{QStringLiteral("ODA"), oda}});
}

// Paths B and C and the name-change check-in: program date, room lock, booking lock, checks,
// writes.
bool odaliGiris(TDMSTOK& dm, const GirisKaydi& okunan, const QDate& programTarihi, bool yatakKurali,
                bool damga) {
    Connection& c = *dm.bag;
    return dm.IslemYap([&] {
        const QDate tarih = girisTarihiKilitle(c, programTarihi);
        if (!OdaKilitle(c, okunan.odaNo))
            throw IslemReddi(OdaBulunamadiMesaji);
        const GirisKaydi k = girisTekrarOku(c, okunan, tarih);
        if (yatakKurali) {
            const QString red = GirisYatakKontrol(c, k);
            if (!red.isEmpty())
                throw IslemReddi(red);
        }
        girisYaz(c, k, k.odaNo, false, damga);
    });
}

} // namespace

bool ListedenGiris(TDMSTOK& dm, const GirisKaydi& okunan, const QString& secilenOda, const QDate& programTarihi) {
    switch (GirisYoluBul(okunan)) {
    case GirisYolu::D:
        return false;
    case GirisYolu::B:
        return odaliGiris(dm, okunan, programTarihi, true, true);
    case GirisYolu::C:
        return odaliGiris(dm, okunan, programTarihi, false, true);
    case GirisYolu::A:
        break;
    }
    const QString oda = secilenOda.trimmed();
    if (oda.isEmpty()) {
        dm.Uyari(OdaSecilmediMesaji);
        return false;
    }
    Connection& c = *dm.bag;
    // The picked room's beds are asked inside the transaction that holds the program date.
    return dm.IslemYap([&] {
        const QDate tarih = girisTarihiKilitle(c, programTarihi);
        if (!YatakAyir(c, YatakIstegi{oda, okunan.giris, okunan.cikis, okunan.kisi}, {okunan.id, okunan.grup}, [&] {
                const GirisKaydi k = girisTekrarOku(c, okunan, tarih);
                girisYaz(c, k, oda, true, true);
            }))
            throw kp::db::Abort();   // refused and shown by YatakAyir, everything rolled back
    });
}

bool IsimDegistirerekGiris(TDMSTOK& dm, const GirisKaydi& okunan, const QDate& programTarihi) {
    if (GirisYoluBul(okunan) != GirisYolu::B)
        return false;
    return odaliGiris(dm, okunan, programTarihi, true, false);
}

// --- cancel and delete ------------------------------------------------------------------------

std::function<QVariant()> IslemNedeniSor = [] {
    bool ok = false;
    const QString s = QInputDialog::getText(nullptr, QStringLiteral("İşlem Nedeni "), QStringLiteral("Açıklama : "),
                                            QLineEdit::Normal, QString(), &ok);
    return ok ? QVariant(s) : QVariant();
};

bool KayitIptalEt(TDMSTOK& dm, const IptalIstegi& istek) {
    Connection& c = *dm.bag;
    return dm.IslemYap([&] {
        rezervasKilitle(c, istek.id);
        const Durum d = durumOku(c, istek.id, istek.beklenen);
        if (istek.kilitSina && BaskaKullaniciKilitli(d.kilitle, d.kilitleyen, kullanici()))
            throw IslemReddi(KilitliKayitMesaji);
        const QString alan2 = istek.alan2Yaz ? Alan2IptalMetni(istek.id, QDate::currentDate(), adSoyad())
                                             : d.alan2.toString();
        IptaleTasi(c, istek.id, istek.beklenen, alan2, QDate::currentDate(), kullanici(), istek.alan1);
    });
}

GunuGecenIptalSonucu GunuGecenleriIptalEt(TDMSTOK& dm, const QDate& programTarihi) {
    Connection& c = *dm.bag;
    GunuGecenIptalSonucu sonuc;
    const Params p{{QStringLiteral("T"), programTarihi}};
    const QString secim = QStringLiteral("SELECT ID, ODANO, ADSOYADI, KILITLE, KILITLEYEN FROM REZERVAS "
                                         "WHERE DURUM = 'R' AND RGTAR < :T ORDER BY ID");
    auto kalan = [](const QSqlQuery& s, const QString& neden) {
        return AtlananKayit{s.value(0).toLongLong(), s.value(1).toString(), s.value(2).toString(), neden};
    };
    const bool ok = dm.IslemYap([&] {
        sonuc = {};
        // The rows this workstation can lock now; a row another one holds is not waited for.
        QList<qint64> idler;
        QSet<qint64> kilitlenen;
        {
            QSqlQuery s = c.select(secim + c.dialect().forUpdateSkipLocked(), p);
            while (s.next()) {
                kilitlenen.insert(s.value(0).toLongLong());
                if (BaskaKullaniciKilitli(s.value(3), s.value(4), kullanici()))
                    sonuc.kalanlar << kalan(s, KilitliKayitMesaji.section(QStringLiteral("\r\n"), -1) +
                                                   QStringLiteral(" (") + s.value(4).toString().trimmed() +
                                                   QLatin1Char(')'));
                else
                    idler << s.value(0).toLongLong();
            }
        }
        // What the lock left out and is still overdue is held by another workstation.
        {
            QSqlQuery s = c.select(secim, p);
            while (s.next())
                if (!kilitlenen.contains(s.value(0).toLongLong()))
                    sonuc.kalanlar << kalan(s, KullanimdaNedeni);
        }
        std::sort(sonuc.kalanlar.begin(), sonuc.kalanlar.end(),
                  [](const AtlananKayit& a, const AtlananKayit& b) { return a.id < b.id; });
        const QDate bugun = QDate::currentDate();
        for (qint64 id : idler)
            IptaleTasi(c, id, KonaklamaDurumu::Rezervasyon, Alan2IptalMetni(id, bugun, adSoyad()), bugun,
                       kullanici());
        sonuc.tasinan = int(idler.size());
    });
    if (!ok)
        sonuc = {};
    return sonuc;
}

QString GunuGecenIptalMetni(const GunuGecenIptalSonucu& sonuc) {
    return AtlananKayitlarMetni(QStringLiteral("Toplu Rezervasyon İptali\r\n%1 rezervasyon iptal listesine alındı.\r\n"
                                               "İptal listesine alınamayan rezervasyonlar:")
                                    .arg(std::max(sonuc.tasinan, 0)),
                                sonuc.kalanlar);
}

QString SilmeKontrol(Connection& c, qint64 id) {
    const Params p{{QStringLiteral("ID"), id}, {QStringLiteral("KOD"), QString::number(id)}};
    QString metin;
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM EFATURA WHERE MKODU = :KOD"), p).toInt() > 0)
        metin += QStringLiteral("-Fatura kesilmiş /");
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM BERABER WHERE RFNO = :ID"), p).toInt() > 0)
        metin += QStringLiteral("-Beraberinde Kayıt var /  ");
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL WHERE FOLYONO = :ID"), p).toInt() > 0)
        metin += QStringLiteral("-Folyo hareketi var / ");
    return metin;
}

QString RezervasKayitDokumu(Connection& c, qint64 id) {
    // Each label names the column whose value follows it, in the table's order.
    static const QList<QPair<QString, QString>> etiketler = {
        {"ID", "ID       :"}, {"ADSOYADI", "ADSOYADI:"}, {"UYE", "UYE     :"}, {"RANO", "RANO    : "},
        {"TARIH", "TARIH   :"}, {"KONTIPI", "KONTIPI :"}, {"DURUM", "DURUM   :"}, {"ORTAKTOP", "ORTAKTOP:"},
        {"RGTAR", "RGTAR   :"}, {"RCITAR", "RCITAR  :"}, {"GECE", "GECE    :"}, {"RODATIPNO", "RODATIPNO:"},
        {"KKKALACAK", "KKKALACAK:"}, {"KACODA", "KACODA :"}, {"ODANO", "ODANO  :"}, {"TOPODATL", "TOPODATL:"},
        {"ODAUCTL", "ODAUCTL:"}, {"KARTNO", "KARTNO:"}, {"DEPOZIT", "DEPOZIT:"}, {"CINSIYET", "CINSIYET:"},
        {"KACCOCUK", "KACCOCUK:"}, {"TCKIMLIK", "TCKIMLIK:"}, {"BABAADI", "BABAADI:"}, {"ANAADI", "ANAADI :"},
        {"MEBSISNO", "MEBSISNO:"}, {"EMSICNO", "EMSICNO :"}, {"DOGUMYERI", "DOGUMYERI:"}, {"GRUP", "GRUP    :"},
        {"IL", "IL      :"}, {"ILCE", "ILCE    :"}, {"CARIKODU", "CARIKODU:"}, {"MESLEK", "MESLEK  :"},
        {"BANDROLNO", "BANDROLNO:"}, {"ADRES", "ADRES   :"}, {"TEL", "TEL     :"}, {"GKISI", "GKISI   :"},
        {"NOTE", "NOTE    :"}, {"DOGTAR", "DOGTAR :"}, {"UYRUK", "UYRUK  :"}, {"KIMTURU", "KIMTURU:"},
        {"KIMSERINO", "KIMSERINO:"}, {"MEDHALI", "MEDHALI:"}, {"GRUPKODU", "GRUPKODU:"}, {"ODAKAPAT", "ODAKAPAT:"},
        {"AYIR", "AYIR    :"}, {"PLAKA", "PLAKA   :"}, {"SATIS", "SATIS   :"}, {"MKODU", "MKODU   :"},
        {"ALAN1", "ALAN1   :"}, {"ALAN2", "ALAN2   :"}, {"VODATIPI", "VODATIPI:"}, {"AN_BAK", "AN_BAK:"},
        {"ODEYEN", "ODEYEN:"}, {"ODANOTU", "ODANOTU:"}, {"ODAMESAJI", "ODAMESAJI:"}, {"CINNOTU", "CINNOTU:"},
        {"COUTNOTU", "COUTNOTU:"}, {"CINSAAT", "CINSAAT:"}, {"COUTSAAT", "COUTSAAT:"}, {"LIDER", "LIDER  :"},
        {"FATKESILDI", "FATKESILDI:"}, {"FATNO", "FATNO   :"}, {"KILITLE", "KILITLE:"}, {"KILITLEYEN", "KILITLEYEN:"},
        {"REZODASAY", "REZODASAY:"}, {"DEGISIKLIK", "DEGISIKLIK:"}, {"DEGISTAR", "DEGISTAR:"}, {"OPSIYON", "OPSIYON:"},
        {"MAIL", "MAIL   :"},
    };
    QStringList kolonlar;
    for (const auto& e : etiketler)
        kolonlar << e.first;
    QSqlQuery s = c.select(QStringLiteral("SELECT ") + kolonlar.join(QStringLiteral(", ")) +
                               QStringLiteral(" FROM REZERVAS WHERE ID = :ID"),
                           {{QStringLiteral("ID"), id}});
    QList<QPair<QString, QVariant>> satirlar;
    const bool var = s.next();
    for (int i = 0; i < etiketler.size(); ++i) {
        QVariant v = var ? s.value(i) : QVariant();
        const QString k = etiketler[i].first;
        if (k == QLatin1String("TARIH") || k == QLatin1String("RGTAR") || k == QLatin1String("RCITAR") ||
            k == QLatin1String("DOGTAR") || k == QLatin1String("DEGISTAR") || k == QLatin1String("OPSIYON"))
            v = v.isNull() ? QVariant() : QVariant(TarihDegeri(v));
        satirlar.append({etiketler[i].second, v});
    }
    return KayitDokumu(satirlar);
}

bool KayitSil(TDMSTOK& dm, const SilIstegi& istek) {
    Connection& c = *dm.bag;
    const bool logla = dm.LogKaydetAcik();
    return dm.IslemYap([&] {
        rezervasKilitle(c, istek.id);
        const Durum d = durumOku(c, istek.id, istek.beklenen);
        if (istek.webKorumasi && d.rano == QLatin1String("API"))
            throw IslemReddi(WebSilinemezMesaji);
        if (istek.kilitSina && BaskaKullaniciKilitli(d.kilitle, d.kilitleyen, kullanici()))
            throw IslemReddi(KilitliKayitMesaji);
        const QString engel = SilmeKontrol(c, istek.id);
        if (!engel.isEmpty()) {
            if (istek.sessizRed)
                throw kp::db::Abort();
            throw IslemReddi(engel);
        }
        if (istek.alan1.isValid() && !istek.alan1.isNull())
            c.exec(QStringLiteral("UPDATE REZERVAS SET ALAN1 = :A WHERE ID = :ID"),
                   {{QStringLiteral("A"), istek.alan1.toString().left(50)}, {QStringLiteral("ID"), istek.id}});
        QString dokum = logla ? RezervasKayitDokumu(c, istek.id) : QString();
        if (logla && istek.dokumSatirSonu)
            dokum += QLatin1Char('\n');
        if (c.exec(QStringLiteral("DELETE FROM REZERVAS WHERE ID = :ID AND DURUM = :D"),
                   {{QStringLiteral("ID"), istek.id}, {QStringLiteral("D"), KonaklamaDurumuKodu(istek.beklenen)}}) != 1)
            throw DegismisKayit();
        if (logla)
            dm.LogYaz(QString::number(istek.id), QStringLiteral("SIL"), istek.logTablo, adSoyad(), dokum);
    });
}

// --- web bookings ------------------------------------------------------------------------------

bool WebRezervasyonIsaretle(TDMSTOK& dm, qint64 id) {
    Connection& c = *dm.bag;
    return dm.IslemYap([&] {
        rezervasKilitle(c, id);
        const Durum d = durumOku(c, id, KonaklamaDurumu::Rezervasyon);
        if (d.rano == QLatin1String("API"))
            throw IslemReddi(WebDegistirilemezMesaji);
        if (BaskaKullaniciKilitli(d.kilitle, d.kilitleyen, kullanici()))
            throw IslemReddi(KilitliKayitMesaji);
        if (c.exec(QStringLiteral("UPDATE REZERVAS SET RANO = 'API', COUTNOTU = :NOT, DEGISTAR = :T, DEGISIKLIK = :K "
                                  "WHERE ID = :ID AND DURUM = 'R'"),
                   {{QStringLiteral("NOT"), (QStringLiteral("API KULLANICISINA ALINDI ") + kullanici()).left(50)},
                    {QStringLiteral("T"), QDate::currentDate()},
                    {QStringLiteral("K"), kullanici().left(20)},
                    {QStringLiteral("ID"), id}}) != 1)
            throw DegismisKayit();
    });
}

// --- restore ---------------------------------------------------------------------------------

bool IptalGeriAl(TDMSTOK& dm, qint64 id, const QDate& programTarihi, QString* odaNotu) {
    Connection& c = *dm.bag;
    QString not_;
    bool ok = false;
    // A rename or merge committed between the read below and the account's hold has rewritten
    // the cancelled row's code: the restore starts again from the row as stored then. A few
    // rounds are plenty; after them it is refused as changed.
    constexpr int Turlar = 3;
    bool yeniden = true;
    for (int tur = 0; tur < Turlar && yeniden; ++tur) {
        yeniden = false;
        QString oda, cari;
        {
            QSqlQuery s = c.select(QStringLiteral("SELECT ODANO, CARIKODU FROM IPTAL WHERE ID = :ID"),
                                   {{QStringLiteral("ID"), id}});
            if (s.next()) {
                oda = s.value(0).toString().trimmed();
                cari = s.value(1).toString();
            }
        }
        ok = dm.IslemYap([&] {
            // The account the booking comes back under is held first, before the room and the
            // row (KayitCarisiniTut): a rename or merge waits until the booking is back and then
            // rewrites it. Under the row's lock the code must still be the one held.
            KayitCarisiniTut(c, cari);
            if (!oda.isEmpty())
                OdaKilitle(c, oda);
            QSqlQuery s = c.select(QStringLiteral("SELECT ODANO, RGTAR, RCITAR, KKKALACAK, CARIKODU, GRUP FROM IPTAL "
                                                  "WHERE ID = :ID") +
                                       c.dialect().forUpdate(),
                                   {{QStringLiteral("ID"), id}});
            if (!s.next() || s.value(0).toString().trimmed() != oda)
                throw DegismisKayit();
            if (s.value(4).toString() != cari) {
                if (tur + 1 == Turlar)
                    throw DegismisKayit();
                yeniden = true;
                throw kp::db::Abort();
            }
            const QDate giris = TarihDegeri(s.value(1));
            const QDate cikis = TarihDegeri(s.value(2));
            const int kisi = std::max(1, s.value(3).toInt());
            const OdaSecimi secim = OdaSecimiOku(s.value(5));
            s.finish();
            QMap<QString, QVariant> degisen{{QStringLiteral("DEGISTAR"), programTarihi},
                                            {QStringLiteral("DEGISIKLIK"), kullanici().left(20)}};
            not_.clear();
            if (!oda.isEmpty()) {
                const QString red = OdaYerRedNedeni(c, {oda, giris, cikis, kisi}, {id, secim});
                if (!red.isEmpty()) {
                    degisen.insert(QStringLiteral("ODANO"), QString());
                    not_ = QStringLiteral("Oda ") + oda + QStringLiteral(":") + red;
                }
            }
            IptaldenGeriAl(c, id, degisen);
        });
    }
    if (ok && odaNotu)
        *odaNotu = not_;
    return ok;
}

// --- bulk entry --------------------------------------------------------------------------------

bool TopluRezervasyonKaydet(TDMSTOK& dm, const TopluRezervasyon& t) {
    if (t.odalar.isEmpty()) {
        dm.Uyari(ListedeOdaYokMesaji);
        return false;
    }
    // A range of no night would store GECE 0 and a room total of 0; an arrival after the
    // departure a negative night count and total.
    if (t.giris == t.cikis) {
        dm.Uyari(AyniGunMesaji);
        return false;
    }
    if (t.giris > t.cikis) {
        dm.Uyari(KacGeceMesaji);
        return false;
    }
    if (const QString m = OdaUcretiKontrol(t.ucret); !m.isEmpty()) {
        dm.Uyari(m);
        return false;
    }
    Connection& c = *dm.bag;
    const QString cinSaat = dm.AyarOku(kHotel, QStringLiteral("CINSaat"), QStringLiteral("11:00"));
    const QString coutSaat = dm.AyarOku(kHotel, QStringLiteral("CoutSaat"), QStringLiteral("11:00"));
    QList<YatakIstegi> istekler;
    for (const QString& oda : t.odalar)
        istekler << YatakIstegi{oda, t.giris, t.cikis, std::max(1, t.kisi)};
    const int gece = int(t.giris.daysTo(t.cikis));
    const auto yaz = [&] {
        for (const QString& oda : t.odalar) {
            const QVariant tip = c.scalar(QStringLiteral("SELECT OTIPNO FROM ODAOZELLIK WHERE ODANO = :ODA"),
                                          {{QStringLiteral("ODA"), oda}});
            c.insertReturningId(
                QStringLiteral(
                    "INSERT INTO REZERVAS (ODANO, RODATIPNO, RGTAR, RCITAR, GECE, KKKALACAK, KACCOCUK, ADSOYADI, UYE, "
                    "KONTIPI, ODAUCTL, TOPODATL, CARIKODU, ODEYEN, TEL, NOTE, MAIL, AYIR, TCKIMLIK, CINSIYET, SATIS, "
                    "GRUP, ODAKAPAT, ORTAKTOP, DEPOZIT, KIMTURU, UYRUK, DURUM, RANO, TARIH, CINSAAT, COUTSAAT) "
                    "VALUES (:ODA, :TIP, :G, :C, :GECE, :KISI, :COCUK, :AD, :UYE, :KON, :UCRET, :TOPLAM, :CARI, :ODEYEN, "
                    ":TEL, :NOTU, :MAIL, :AYIR, '', 'E', 'SATIS', 'T', '0', 0, 0, 'D', '1', 'R', :RANO, :TARIH, "
                    ":CIN, :COUT) RETURNING ID"),
                {{QStringLiteral("ODA"), oda},
                 {QStringLiteral("TIP"), tip.isNull() ? QVariant(QString()) : tip},
                 {QStringLiteral("G"), t.giris},
                 {QStringLiteral("C"), t.cikis},
                 {QStringLiteral("GECE"), gece},
                 {QStringLiteral("KISI"), t.kisi},
                 {QStringLiteral("COCUK"), t.cocuk},
                 {QStringLiteral("AD"), t.adSoyadi.left(50)},
                 {QStringLiteral("UYE"), t.misafirTipi.left(20)},
                 {QStringLiteral("KON"), t.panTipi.left(20)},
                 {QStringLiteral("UCRET"), QVariant::fromValue(t.ucret)},
                 {QStringLiteral("TOPLAM"), QVariant::fromValue(t.ucret * gece)},
                 {QStringLiteral("CARI"), t.cariKodu.left(20)},
                 {QStringLiteral("ODEYEN"), t.cariKodu.trimmed().isEmpty() ? QStringLiteral("SAHIS") : QStringLiteral("ACENTA")},
                 {QStringLiteral("TEL"), t.tel.left(20)},
                 {QStringLiteral("NOTU"), t.notu.left(30)},
                 {QStringLiteral("MAIL"), t.mail.left(250)},
                 {QStringLiteral("AYIR"), t.onayli ? QStringLiteral("1") : QStringLiteral("0")},
                 {QStringLiteral("RANO"), kullanici().left(20)},
                 {QStringLiteral("TARIH"), QDate::currentDate()},
                 {QStringLiteral("CIN"), cinSaat.left(50)},
                 {QStringLiteral("COUT"), coutSaat.left(50)}});
        }
    };
    // The code is typed or picked from the accounts' list. One that names no account as the
    // save begins is refused: the stays would be billed to nobody, and their credit check-out
    // refused. One that names an account then (read without waiting for a rename under way) is
    // held before the rooms (KayitCarisiniTut): a rename or merge waits and then rewrites every
    // booking; one renamed meanwhile refuses the save.
    if (!t.cariKodu.trimmed().isEmpty() && !CariKoduVar(c, t.cariKodu)) {
        dm.Uyari(CariYokMesaji(t.cariKodu));
        return false;
    }
    // The program date first, with its lock (for the lock only: no date is checked), then the
    // account, then the rooms in number order, then the bookings. The end of day (the date, then
    // the rooms it marks dirty in stored order) and the stay card's room change (the date, the
    // new room, the stay, the old room) take the date first as well, so the entry never holds a
    // room one of them waits for while it waits for theirs: it waits for them to commit, and
    // past the lock wait is refused with the lock's text, nothing written.
    return dm.IslemYap([&] {
        ProgramTarihiKilitle(c);
        if (!KayitCarisiniTut(c, t.cariKodu))
            throw DegismisKayit();
        // A refusal of the rooms has been shown and has rolled everything back.
        if (!YatakAyir(c, istekler, {}, yaz, true))
            throw kp::db::Abort();
    });
}
