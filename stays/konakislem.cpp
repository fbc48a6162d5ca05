#include "stays/konakislem.h"

#include "accounts/cikis.h"
#include "hotel/folyo.h"
#include "accounts/odaucreti.h"
#include "platform/db/dataset.h"
#include "hotel/kodlar.h"
#include "reservations/rezislem.h"
#include "rooms/odadurum.h"
#include "hotel/ayar.h"
#include "hotel/dms.h"
#include "hotel/konakhizmet.h"
#include "hotel/oturum.h"
#include "hotel/programtarihi.h"

#include <QInputDialog>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

using kp::Para;
using kp::db::Connection;

std::function<std::optional<QString>()> FaturaNoSor = []() -> std::optional<QString> {
    bool ok = false;
    const QString s = QInputDialog::getText(nullptr, QStringLiteral("Fatura no girişi "), QStringLiteral("Fatura No : "),
                                            QLineEdit::Normal, QString(), &ok);
    if (!ok)
        return std::nullopt;
    return s;
};

namespace {

const QString kHotel = QStringLiteral("HOTEL");

int say(Connection& bag, const QString& sql, qint64 id) {
    return bag.scalar(sql, {{QStringLiteral("I"), id}, {QStringLiteral("M"), QString::number(id)}}).toInt();
}

// Invoices and folio lines keep a stay from being cancelled or deleted.
bool faturaVeyaSatirVar(Connection& bag, qint64 id) {
    return say(bag, QStringLiteral("SELECT COUNT(*) FROM EFATURA WHERE MKODU = :M"), id) +
               say(bag, QStringLiteral("SELECT COUNT(*) FROM FOLYOISL WHERE FOLYONO = :I"), id) !=
           0;
}

// The rooms of the stay and its companions, locked in number order (the order every
// operation on several rooms takes).
void odalariKilitle(Connection& bag, qint64 id) {
    QStringList l;
    QSqlQuery q = bag.select(QStringLiteral("SELECT ODANO FROM REZERVAS WHERE ID = :I UNION "
                                            "SELECT ODANO FROM BERABER WHERE RFNO = :I"),
                             {{QStringLiteral("I"), id}});
    while (q.next())
        if (!q.value(0).toString().trimmed().isEmpty())
            l << q.value(0).toString();
    OdalariKilitle(bag, l);
}

// The reason of a cancel or delete when SilNote is "1": null when not asked or cancelled.
QVariant neden(TDMSTOK& dm) {
    if (dm.AyarOku(kHotel, QStringLiteral("SilNote"), QStringLiteral("1")) != QLatin1String("1"))
        return {};
    return IslemNedeniSor();
}

bool konaklamada(const KonaklamaBilgisi& k) {
    return k.var && k.DURUM == QLatin1String("C");
}

} // namespace

bool KonaklamaIptal(TDMSTOK& dm, qint64 id) {
    const tkullanici& h = oturum().AktifKullanici;
    if (!h.DUZELT || !h.LISTE || id <= 0)
        return false;
    Connection& bag = *dm.bag;
    const KonaklamaBilgisi k = KonaklamaOku(bag, id);
    if (!konaklamada(k) || faturaVeyaSatirVar(bag, id))
        return false;
    if (!dm.Onay(k.ADSOYADI + QStringLiteral(" Adlı Kişi\r\nGiriş Tarihi : ") + KisaTarih(k.RGTAR) +
                 QStringLiteral("\r\nİptal Listesine Alınacaktır Emin Misiniz?")))
        return false;
    IptalIstegi istek;
    istek.id = id;
    istek.beklenen = KonaklamaDurumu::Konaklama;
    istek.alan1 = neden(dm);
    istek.kilitSina = false;
    istek.alan2Yaz = false;   // the stay keeps its own ALAN2
    // The move, the companions and the rooms in one transaction: the program date first, with
    // its lock, then the rooms, freed at once. An end of day at another desk has either closed
    // the day (its night charge is a folio line now, which refuses the cancel) or waits until
    // the stay is gone.
    return dm.IslemYap([&] {
        ProgramTarihiKilitle(bag);
        odalariKilitle(bag, id);
        if (faturaVeyaSatirVar(bag, id))
            throw DegismisKayit();
        if (!KayitIptalEt(dm, istek))
            throw kp::db::Abort();
        OdaDurumYenile(bag);
    });
}

bool KonaklamaSil(TDMSTOK& dm, qint64 id) {
    if (!oturum().AktifKullanici.SIL || id <= 0)
        return false;
    Connection& bag = *dm.bag;
    const KonaklamaBilgisi k = KonaklamaOku(bag, id);
    if (!konaklamada(k) || faturaVeyaSatirVar(bag, id) ||
        say(bag, QStringLiteral("SELECT COUNT(*) FROM BERABER WHERE RFNO = :I"), id) != 0)
        return false;
    if (!dm.Onay(QStringLiteral("Kayıt Silmek\r\nKaydı Silmek İstiyormusunuz")))
        return false;
    SilIstegi istek;
    istek.id = id;
    istek.beklenen = KonaklamaDurumu::Konaklama;
    istek.alan1 = neden(dm);
    istek.logTablo = QStringLiteral("KONAKLAMA");
    istek.webKorumasi = false;
    istek.kilitSina = false;
    istek.sessizRed = true;
    // The program date first, with its lock, as for the cancel: a stay charged its night by an
    // end of day meanwhile has a folio line and stays.
    const bool tamam = dm.IslemYap([&] {
        ProgramTarihiKilitle(bag);
        odalariKilitle(bag, id);
        if (!KayitSil(dm, istek))
            throw kp::db::Abort();
        OdaDurumYenile(bag);
    });
    if (tamam)
        dm.Uyari(QStringLiteral("Kayıt Silindi"));
    return tamam;
}

bool RezervasyonaGeriAl(TDMSTOK& dm, qint64 id) {
    if (!oturum().AktifKullanici.DUZELT || id <= 0)
        return false;
    Connection& bag = *dm.bag;
    const KonaklamaBilgisi k = KonaklamaOku(bag, id);
    if (!konaklamada(k))
        return false;
    if (k.RGTAR != ProgramTarihi(bag)) {
        dm.Uyari(SadeceBugunCheckinMesaji);
        return false;
    }
    if (!dm.Onay(QStringLiteral("Rezervasyon İade Girişi\r\nRezervasyona Geri Alınsın mı")))
        return false;
    const bool tamam = dm.IslemYap([&] {
        // The program date first, with its lock, before the rooms: an end of day at another
        // desk may have closed the arrival day (and charged its night) since the question, or
        // waits until the stay is a reservation again.
        const QDate program = ProgramTarihiKilitle(bag);
        odalariKilitle(bag, id);
        const KonaklamaBilgisi kk = KonaklamaOku(bag, id, true);
        if (kk.var && kk.RGTAR != program)
            throw IslemReddi(SadeceBugunCheckinMesaji);
        RezervasDurumTasi(bag, id, KonaklamaDurumu::Konaklama, KonaklamaDurumu::Rezervasyon);
        bag.exec(QStringLiteral("UPDATE BERABER SET DURUM = 'R' WHERE RFNO = :I"), {{QStringLiteral("I"), id}});
        OdaDurumYenile(bag);
    });
    if (tamam)
        dm.Uyari(QStringLiteral("Kayıt Rezervasyona Geri alındı"));
    return tamam;
}

bool KonaklamaOdaFiyatiIsle(TDMSTOK& dm, qint64 id) {
    if (id <= 0)
        return false;
    return OdaUcretiIsle(dm, OdaUcretiKomutu::ListedenBugun, FolyoKipi::Konaklama, id);
}

std::optional<HizliOnAyar> HesapAlHazirla(TDMSTOK& dm, qint64 id) {
    if (!oturum().AktifKullanici.EKLE)
        return std::nullopt;
    if (id <= 0) {
        dm.Uyari(QStringLiteral("Kayıt Seçmeden İşlem Yapamazsınız !"));
        return std::nullopt;
    }
    Connection& bag = *dm.bag;
    const KonaklamaBilgisi k = KonaklamaOku(bag, id);
    if (!k.var)
        return std::nullopt;
    const Para kalan = KALAN(bag, id);
    HizliOnAyar o;
    o.konaklama = k;
    o.deptKodu = dm.AyarOku(kHotel, QStringLiteral("CACHDEPTKODU"), QStringLiteral("90"));
    o.islemTuru = QStringLiteral("3");
    o.tutar = kalan >= Para() ? kalan : -kalan;
    // A guest in credit gets the money back: the refund flag turns the cash line's sign, so the
    // line brings the balance to 0 instead of doubling it.
    o.iade = KapatanIade(kalan);
    o.note = KisaTarih(k.RGTAR) + QLatin1Char(' ') + KisaTarih(k.RCITAR);
    o.kisino = k.kisiNo();
    o.bakiye = kalan;
    o.doldurulanKalan = kalan;
    return o;
}

bool FaturaNoKaydet(TDMSTOK& dm, qint64 id) {
    if (!oturum().AktifKullanici.DUZELT || id <= 0)
        return false;
    const auto girilen = FaturaNoSor();
    if (!girilen || girilen->isEmpty())
        return false;
    Connection& bag = *dm.bag;
    return dm.IslemYap(
        [&] { KonaklamaFaturaNoYaz(bag, id, *girilen, oturum().KullaniciAdi(), QDate::currentDate()); });
}

bool KonaklamaAlaniYaz(TDMSTOK& dm, qint64 id, const QString& kolon, const QString& deger, const QVariant& okunan) {
    static const QStringList kolonlar = {QStringLiteral("NOTE"), QStringLiteral("ODANOTU"), QStringLiteral("COUTNOTU"),
                                         QStringLiteral("FATNO"), QStringLiteral("FATKESILDI")};
    if (!oturum().AktifKullanici.DUZELT || id <= 0 || !kolonlar.contains(kolon))
        return false;
    return dm.IslemYap([&] { KonaklamaKolonuYaz(*dm.bag, id, kolon, deger, okunan); });
}

QList<qint64> TopluCikisAdaylari(TDMSTOK& dm) {
    Connection& bag = *dm.bag;
    QDate bugun = ProgramTarihi(bag);
    QList<qint64> adaylar;
    // Every stay due today gets its cached balance written as a posting writes it: the program
    // date first, with its lock (the order of the postings, so neither waits for the other while
    // holding what it needs: a posting under way is waited for and summed in, one that starts
    // now waits), then each stay's row, in ID order, through AnBakYaz (the row locked first,
    // the sum read after, so a line committed while we waited is in it).
    dm.IslemYap([&] {
        bugun = ProgramTarihiKilitle(bag);
        QList<qint64> gidenler;
        {
            QSqlQuery q = bag.select(QStringLiteral("SELECT ID FROM REZERVAS WHERE DURUM = 'C' AND RCITAR = :T ORDER BY ID"),
                                     {{QStringLiteral("T"), bugun}});
            while (q.next())
                gidenler << q.value(0).toLongLong();
        }
        for (const qint64 id : gidenler)
            AnBakYaz(bag, id);
    });
    // The sum is compared in money, at kuruş: 0.10 + 0.20 - 0.30 is 0 on every engine.
    QSqlQuery q = bag.select(QStringLiteral("SELECT ID, AN_BAK FROM REZERVAS WHERE DURUM = 'C' AND RCITAR = :T "
                                            "ORDER BY ODANO, ID"),
                             {{QStringLiteral("T"), bugun}});
    QList<qint64> idler;
    while (q.next())
        idler << q.value(0).toLongLong();
    for (qint64 id : idler)
        if (KALAN(bag, id).isZeroKurus())
            adaylar << id;
    return adaylar;
}

std::optional<QList<TopluCikisRed>> TopluCikisYap(TDMSTOK& dm, const QList<qint64>& idler) {
    // Each check-out needs the right to add: without it the command does nothing.
    if (!oturum().AktifKullanici.EKLE)
        return std::nullopt;
    if (!dm.Onay(QStringLiteral("Toplu Misafir Çıkışı\r\nMisafir Çıkışı Yapılsın mı")))
        return std::nullopt;
    QList<TopluCikisRed> redler;
    for (qint64 id : idler) {
        const CikisSonucu s = CikisYap(dm, id, false);
        if (s.durum == CikisDurumu::Tamam)
            continue;
        const KonaklamaBilgisi k = KonaklamaOku(*dm.bag, id);
        TopluCikisRed r;
        r.id = id;
        r.odaNo = k.ODANO;
        r.adSoyadi = k.ADSOYADI;
        r.neden = s.durum == CikisDurumu::Red ? s.mesaj : QStringLiteral("Konaklamada değil");
        redler << r;
    }
    return redler;
}

QString TopluCikisRedMetni(const QList<TopluCikisRed>& redler) {
    return AtlananKayitlarMetni(QStringLiteral("Çıkışı yapılamayan konaklamalar:"), redler);
}
