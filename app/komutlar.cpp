/*
 * Builds the main window's command table. AnaKomutlar returns one Komut row for each menu entry,
 * tool-bar button or key, and AracCubuguSirasi lists the tool-bar rows by the same names. The
 * table is built once, but each row's hazirla and sonra run later, every time the command runs,
 * and they reach the data module through the global DMSTOK, so DMSTOK must exist by then.
 * Preparations open data-module datasets with sqlAc or TabloAc, and after-steps built by kapat
 * close them again. Only the Kapat and WebSitesi rows set ac here, since they act without a
 * window.
 */
#include "app/komutlar.h"

#include "accounts/cari.h"

#include "app/anaform1.h"
#include "hotel/dms.h"
#include "hotel/programtarihi.h"
#include "reports/gidenler.h"
#include "stays/konbakiyeliste.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

// Called only inside preparations, so DMSTOK is read when a command runs, not when the table is
// built.
TDMSTOK& dm() { return *DMSTOK; }

// Sets the dataset's text and opens it.
void sqlAc(kp::db::Dataset& ds, const QString& sql) {
    // Closing first lets the new SQL apply to a dataset that an earlier command may have left
    // open. Clearing the parameters drops values bound by that earlier use, so the text is opened
    // with none of them.
    ds.close();
    ds.clearParams();
    ds.setSql(sql);
    ds.open();
}

// An after-step that closes datasets of the data module.
std::function<void()> kapat(std::initializer_list<kp::db::Dataset TDMSTOK::*> kumeler) {
    // The member pointers are copied into a vector because an initializer_list's elements live
    // only until this call ends, while the returned function runs later.
    std::vector<kp::db::Dataset TDMSTOK::*> liste(kumeler);
    return [liste] {
        // Each member pointer selects a dataset of the current DMSTOK. For example,
        // kapat({&TDMSTOK::QREZ, &TDMSTOK::QYBERE}) closes DMSTOK->QREZ and then DMSTOK->QYBERE,
        // in the order given.
        for (auto k : liste)
            (DMSTOK->*k).close();
    };
}

kp::db::Params tarihParam() {
    // Built anew on each call, so TARIH is the program date at the moment the command runs, even
    // if the date changed after the table was built.
    return {{QStringLiteral("TARIH"), ProgramTarihi()}};
}

} // namespace

QStringList AracCubuguSirasi() {
    // Each entry is a row's ad from AnaKomutlar, except GrafikMenusu, which is the menu holding
    // the chart rows, and the "|" mark.
    return {QStringLiteral("TFRezListesi"), QStringLiteral("TFOdaTarAralik"),
            QStringLiteral("TFKonakListe"), GrafikMenusu, QStringLiteral("TFRackCX"),
            QStringLiteral("TFKasaListe"), QStringLiteral("TFYeniAylikOda"),
            QStringLiteral("TFKonBakiyeListe"), QStringLiteral("TFCariListe"),
            QStringLiteral("TFEFaturaListe"), QStringLiteral("|"), QStringLiteral("Kapat")};
}

std::vector<Komut> AnaKomutlar(Tanaform& a) {
    // The lambdas capture this pointer, not a copy of the window, so the main window must outlive
    // the rows.
    Tanaform* ap = &a;
    const QString onBuro = QStringLiteral("Ön Büro - Resepsiyon");
    const QString yardimci = QStringLiteral("Yardımcı İşlemler");
    const QString tanimlar = yardimci + QStringLiteral("/Tanımlar");
    const QString muhasebe = QStringLiteral("Muhasebe İşlemleri");
    const QString raporlar = QStringLiteral("Raporlar");
    const QString odaIslem = QStringLiteral("Oda İşlemleri");
    const QString pansiyon = GrafikMenusu + QStringLiteral("/Aylık Pansiyon Raporu");
    // liste and web are shared by several rows. liste runs ListeGecisi after a list window, and
    // web runs WebHatirlatma(false) before one.
    auto liste = [ap] { ap->ListeGecisi(); };
    auto web = [ap] { ap->WebHatirlatma(false); };

    std::vector<Komut> k;
    // Appends a row and returns a reference to k.back() so the caller can set the remaining
    // fields. The next push_back may move the vector's storage and invalidate that reference, so
    // each block finishes its row before the next call to ekle.
    auto ekle = [&k](const QString& ad, const QString& baslik = {}, const QString& menu = {},
                     const QString& arac = {}, const QList<int>& tuslar = {}) -> Komut& {
        Komut c;
        c.ad = ad;
        c.baslik = baslik;
        c.menu = menu;
        c.aracBaslik = arac;
        c.tuslar = tuslar;
        k.push_back(std::move(c));
        return k.back();
    };

    // --- tool bar ---------------------------------------------------------------------------
    {
        // A tool-bar-only row: it passes no menu caption or path, only the button caption and F2.
        Komut& c = ekle(QStringLiteral("TFRezListesi"), {}, {},
                         QStringLiteral("Rezervasyon  Listesi  F2"), {Qt::Key_F2});
        c.hazirla = web;
        // Closes tcheckin and Qberaber before liste runs ListeGecisi.
        c.sonra = [liste] {
            DMSTOK->tcheckin.close();
            DMSTOK->Qberaber.close();
            liste();
        };
    }
    {
        // A new reservation card, reached from the rack and the monthly chart (no menu entry).
        Komut& c = ekle(QStringLiteral("TFRezerIsl"));
        // The row takes the EKLE right, so users without it cannot open an empty reservation card.
        c.hak = &tkullanici::EKLE;
    }
    {
        // A new stay card (walk-in), reached from the rack and the monthly chart.
        Komut& c = ekle(QStringLiteral("TFKonakIsl"));
        c.hak = &tkullanici::EKLE;
    }
    // The window itself takes the range program date .. +10 days, fills the screen and hides
    // "F6 Seç Aktar" (the list only shows).
    ekle(QStringLiteral("TFOdaTarAralik"), {}, {}, QStringLiteral("Boş Odalar    F3"), {Qt::Key_F3});
    {
        Komut& c = ekle(QStringLiteral("TFKonakListe"), {}, {},
                         QStringLiteral("Konaklama Listesi  F7"), {Qt::Key_F7});
        // Opens tcheckin on REZERVAS, limited to DURUM='C' and ordered by room number, then moves
        // to its first row before the window shows it.
        c.hazirla = [ap] {
            ap->WebHatirlatma(false);
            dm().TabloAc(dm().tcheckin, QStringLiteral("REZERVAS"), QStringLiteral("DURUM='C'"),
                         QStringLiteral("ODANO ASC"));
            dm().tcheckin.first();
        };
        c.sonra = liste;
    }
    {
        // The window's caption: Tanaform::OdaDurumuBasligi().
        Komut& c = ekle(QStringLiteral("TFRackCX"), {}, {}, QStringLiteral("Oda Durumu  F8"),
                         {Qt::Key_F8});
        // Unlike the list rows, the room status view also runs the invoice reminder and opens
        // REZERVAS with no condition.
        c.hazirla = [ap] {
            ap->WebHatirlatma(false);
            ap->FaturaHatirlatma();
            dm().TabloAc(dm().tcheckin, QStringLiteral("REZERVAS"));
        };
    }
    {
        Komut& c = ekle(QStringLiteral("TFKasaListe"), {}, {},
                         QStringLiteral("Kasa                F9"), {Qt::Key_F9});
        c.hazirla = web;
    }
    {
        Komut& c = ekle(QStringLiteral("TFYeniAylikOda"), {}, {},
                         QStringLiteral("Aylık Rack     F10"), {Qt::Key_F10, Qt::Key_F11});
        // Both F10 and F11 run this row.
        c.hazirla = [] {
            dm().TabloAc(dm().tcheckin, QStringLiteral("REZERVAS"));
            // Filtering is switched off after opening, so the chart is not narrowed by a filter
            // still set on tcheckin.
            dm().tcheckin.setFiltered(false);
        };
    }
    {
        // Reached by mouse only: F11 belongs to the monthly chart.
        Komut& c = ekle(QStringLiteral("TFKonBakiyeListe"), {}, {},
                         QStringLiteral("Konak. Hesap. F11"));
        // Opens the balance list for status C with every balance choice. The list's dataset
        // QKONBAK is closed by the after-step.
        c.hazirla = [] { BakiyeListesiAc(QStringLiteral("C"), BakiyeSecimi::Tumu); };
        c.sonra = kapat({&TDMSTOK::QKONBAK});
    }
    {
        Komut& c = ekle(QStringLiteral("Kapat"), {}, {}, QStringLiteral("Kapat  (Esc)"),
                         {Qt::Key_Escape});
        // Closes the main window instead of opening one, so this row needs no window class wired
        // to it.
        c.ac = [ap] { ap->close(); };
    }

    // --- Ön Büro - Resepsiyon -------------------------------------------------------------------
    {
        Komut& c = ekle(QStringLiteral("Tfcout"), QStringLiteral("C/Out Olanların Listesi"), onBuro);
        // Departed stays are the REZERVAS rows with DURUM='G'. No order is given.
        c.hazirla = [] {
            dm().TabloAc(dm().tcheckin, QStringLiteral("REZERVAS"), QStringLiteral("DURUM='G'"));
        };
        c.sonra = liste;
    }
    {
        Komut& c = ekle(QStringLiteral("TfGIDEN"), QStringLiteral("Gidenlerin Listesi"), onBuro);
        // The stays that left on the latest departure day in the archive, at most the program date.
        c.hazirla = [] { GidenAcilisListesi(ProgramTarihi()); };
        c.sonra = liste;
    }
    {
        Komut& c = ekle(QStringLiteral("TfIPTAL"), QStringLiteral("İptal Listesi"), onBuro);
        c.hazirla = [] {
            // In this form the parameters come before the order, and the order is empty. The
            // window sees the IPTAL rows whose DEGISTAR equals the program date.
            dm().TabloAc(dm().QIPTAL, QStringLiteral("IPTAL"), QStringLiteral("DEGISTAR=:TARIH"),
                         tarihParam(), {});
        };
        c.sonra = liste;
    }
    // The path nests this entry under "Gün Sonu İşlemleri" inside the front-office menu.
    ekle(QStringLiteral("TfGunSonuIsl"), QStringLiteral(" Gün Sonu Raporu Al"),
          onBuro + QStringLiteral("/Gün Sonu İşlemleri"));

    // --- Yardımcı İşlemler ----------------------------------------------------------------------
    {
        Komut& c = ekle(QStringLiteral("TFProgTarih"), QStringLiteral("Program Tarihi"), yardimci);
        // Changing the program date needs the TARIHDUZELT right.
        c.hak = &tkullanici::TARIHDUZELT;
    }
    {
        Komut& c = ekle(QStringLiteral("WebSitesi"), QStringLiteral("Kestane Web Sitesi (Canlı Destek)"),
                         yardimci);
        // DestekAdresi is read each time the row runs and opened with the desktop's default
        // handler.
        c.ac = [ap] { QDesktopServices::openUrl(QUrl(ap->DestekAdresi())); };
    }
    ekle(QStringLiteral("TFKUL_SIF"), QStringLiteral("Kullanıcı Şifre Değiştir"), yardimci);
    {
        Komut& c = ekle(QStringLiteral("TFOdaTipIslLis"), QStringLiteral("Oda Tip Tanımları"), tanimlar);
        // The definition lists open their table through sqlAc, and their after-step closes the
        // same dataset, so it does not stay open after the window.
        c.hazirla = [] { sqlAc(dm().QODATIPI, QStringLiteral("SELECT * FROM ODATIPI ORDER BY OTIPNO ASC")); };
        c.sonra = kapat({&TDMSTOK::QODATIPI});
    }
    {
        Komut& c = ekle(QStringLiteral("TFKonkIslLis"), QStringLiteral("Misafir Tipi Tanımları"), tanimlar);
        // Tkonaktipi is reopened rather than given new SQL, so it reads the current rows with the
        // text it already has.
        c.hazirla = [] { dm().Tkonaktipi.close(); dm().Tkonaktipi.open(); };
        c.sonra = kapat({&TDMSTOK::Tkonaktipi});
    }
    {
        Komut& c = ekle(QStringLiteral("TFPanIslLis"), QStringLiteral("Pansiyon Tipi Tanımları"), tanimlar);
        // TPANTIPI is reopened in the same way as Tkonaktipi.
        c.hazirla = [] { dm().TPANTIPI.close(); dm().TPANTIPI.open(); };
        c.sonra = kapat({&TDMSTOK::TPANTIPI});
    }
    {
        Komut& c = ekle(QStringLiteral("TFTemizIslLis"), QStringLiteral("Temizlik Personel Tanımları"),
                         tanimlar);
        c.hazirla = [] {
            sqlAc(dm().QTEMPERSONEL, QStringLiteral("SELECT * FROM TEMPERSONEL ORDER BY KODU ASC"));
        };
        c.sonra = kapat({&TDMSTOK::QTEMPERSONEL});
    }
    {
        Komut& c = ekle(QStringLiteral("TFGGrupIslLis"), QStringLiteral("Gelir Grubu Tanımları"), tanimlar);
        c.hazirla = [] { sqlAc(dm().QGELIR, QStringLiteral("SELECT * FROM GELIRGRUP")); };
        c.sonra = kapat({&TDMSTOK::QGELIR});
    }
    {
        Komut& c = ekle(QStringLiteral("Tsabitparamet"), QStringLiteral("Kullanıcı Tanımlama"), tanimlar);
        // User definitions and the settings window both need the YONET right.
        c.hak = &tkullanici::YONET;
    }
    {
        Komut& c = ekle(QStringLiteral("TFOdaTipUcret"),
                         QStringLiteral("Oda Tipi Fiyat Giriş İşlemleri (Web Modulu)"), tanimlar);
        // Both price rows need the FIYAT right, and each closes its own price dataset afterwards.
        c.hak = &tkullanici::FIYAT;
        c.hazirla = [] { sqlAc(dm().QODTIPFIYAT, QStringLiteral("SELECT * FROM ODATIPIFIYAT")); };
        c.sonra = kapat({&TDMSTOK::QODTIPFIYAT});
    }
    {
        Komut& c = ekle(QStringLiteral("TFOdaKonFiyatLis"), QStringLiteral("Oda Tipi Fiyat Listesi"),
                         tanimlar);
        c.hak = &tkullanici::FIYAT;
        c.hazirla = [] { sqlAc(dm().QOdaKonFiyat, QStringLiteral("SELECT * FROM ODAFIYAT")); };
        c.sonra = kapat({&TDMSTOK::QOdaKonFiyat});
    }
    ekle(QStringLiteral("TFstokKodDegis"), QStringLiteral("Cari kodu değiştir"), tanimlar);
    {
        Komut& c = ekle(QStringLiteral("TFDeptIsllis"), QStringLiteral("Departman Tanımları"), tanimlar);
        c.hazirla = [] { sqlAc(dm().QDEPART, QStringLiteral("SELECT * FROM DEPART ORDER BY KODU ASC")); };
        c.sonra = kapat({&TDMSTOK::QDEPART});
    }
    ekle(QStringLiteral("Tfrenk"), QStringLiteral("Gösterge Renkleri"), tanimlar);
    {
        Komut& c = ekle(QStringLiteral("TFAyarlar"), QStringLiteral("Ayarlar"), tanimlar);
        c.hak = &tkullanici::YONET;
    }
    {
        // The window's date pickers DBAS and DSON start at the computer's date.
        Komut& c = ekle(QStringLiteral("TFLogListe"), QStringLiteral("Log Listesi"), yardimci);
        // The log list needs YONET. There is no preparation; only its after-step touches data,
        // closing QLOGLISTE.
        c.hak = &tkullanici::YONET;
        c.sonra = kapat({&TDMSTOK::QLOGLISTE});
    }

    // --- Muhasebe İşlemleri ---------------------------------------------------------------------
    {
        // The window's date pickers DBAS and DSON start at the program date.
        Komut& c = ekle(QStringLiteral("TFEFaturaListe"), QStringLiteral("Fatura Listesi"), muhasebe,
                         QStringLiteral("Fatura Listesi"));
        // Closes the invoice lines QEFATURAICI before the invoices QEFATURA, in the order given.
        c.sonra = kapat({&TDMSTOK::QEFATURAICI, &TDMSTOK::QEFATURA});
    }
    {
        // The window's caption: "Cari Kart Listesi ve Hareketleri".
        Komut& c = ekle(QStringLiteral("TFCariListe"), QStringLiteral("Cari Listesi"), muhasebe,
                         QStringLiteral("Cari &Listesi"), {Qt::Key_F12});
        // Opens every CARILER row, in no particular order, for the account list.
        c.hazirla = [] { sqlAc(dm().QYENICARI, QStringLiteral("SELECT * FROM CARILER")); };
        c.sonra = kapat({&TDMSTOK::QYENICARI});
    }
    {
        // The window hides its panel PLN_BAKIYE.
        Komut& c = ekle(QStringLiteral("TFCariHareketListesi"), QStringLiteral("Cari Hareketleri"), muhasebe);
        c.hazirla = [] {
            kp::db::Dataset& q = dm().QCHAR;
            // Filtering is turned off and the dataset closed before the new SQL is set.
            // CariHareketSorgusu builds the movement query around the I.TARIH condition, so the
            // window starts with the movements of the program date only.
            q.setFiltered(false);
            q.close();
            q.clearParams();
            q.setSql(CariHareketSorgusu(QStringLiteral("I.TARIH=:TARIH")));
            q.setParam(QStringLiteral("TARIH"), ProgramTarihi());
            q.open();
        };
        c.sonra = kapat({&TDMSTOK::QCHAR});
    }
    {
        Komut& c = ekle(QStringLiteral("TFCariBakiyeRapor"), QStringLiteral("Cari Bakiye Listesi"), muhasebe);
        c.sonra = kapat({&TDMSTOK::QCARI});
    }
    {
        Komut& c = ekle(QStringLiteral("TFMisListe"), QStringLiteral("Misafir Kartı Fatura Bilgileri"),
                         muhasebe);
        // The guest cards are ordered by MKODU.
        c.hazirla = [] { sqlAc(dm().QMisafir, QStringLiteral("SELECT * FROM MISAFIR order by MKODU ASC")); };
        c.sonra = kapat({&TDMSTOK::QMisafir});
    }
    {
        // The journal opens itself on the program date.
        Komut& c = ekle(QStringLiteral("TFFolyoHareket"), QStringLiteral("Günlük Folyo Hareketleri"),
                         muhasebe);
        c.sonra = kapat({&TDMSTOK::QFOLYO});
    }
    ekle(QStringLiteral("TFDCash"), QStringLiteral("Günlük Departman Gelirleri"), muhasebe);
    {
        Komut& c = ekle(QStringLiteral("TFFolyoArsiv"), QStringLiteral("Tüm Folyo Hareketleri  Detaylı"),
                         muhasebe);
        c.sonra = kapat({&TDMSTOK::qf_tumu});
    }
    {
        // The window is shown maximised.
        Komut& c = ekle(QStringLiteral("TfKaraListe"), QStringLiteral("Kara Liste"), muhasebe);
        c.hazirla = [] {
            // The blacklist is ordered by name. This row sets no after-step.
            sqlAc(dm().QKaraLis, QStringLiteral("SELECT * FROM KARALISTE ORDER BY ADSOYADI ASC"));
        };
    }

    // --- Raporlar -----------------------------------------------------------------------------
    {
        // The report chooser with the group key "Günlük".
        Komut& c = ekle(QStringLiteral("TFCIKTI"), QStringLiteral("Günlük Giriş Çıkış Listesi"), raporlar);
        c.hazirla = [] {
            // One TARIH parameter serves both RCITAR and RGTAR, so the list holds reservations
            // arriving or leaving on the program date, ordered by DURUM and then by room number.
            dm().TabloAc(dm().QREZ, QStringLiteral("REZERVAS"),
                         QStringLiteral("(RCITAR=:TARIH) OR (RGTAR = :TARIH)"), tarihParam(),
                         QStringLiteral("DURUM,ODANO ASC"));
            // QBERCARI reads the BERABER rows of one RFNO, ordered by room number.
            sqlAc(dm().QBERCARI, QStringLiteral("SELECT * FROM BERABER WHERE RFNO=:ID order by odano asc"));
        };
        c.sonra = kapat({&TDMSTOK::QCIKTI, &TDMSTOK::QREZ, &TDMSTOK::QBERCARI});
    }
    ekle(QStringLiteral("TFTumKayitLis"), QStringLiteral("Geçmiş Konaklamayı Sorgulama"), raporlar);
    ekle(QStringLiteral("TfTarihRapor"), QStringLiteral("Giden Misafir Listesi"), raporlar);
    {
        Komut& c = ekle(QStringLiteral("TFMaliye"), QStringLiteral("Maliye Raporu (Günlük)"), raporlar);
        c.hazirla = [] {
            // The finance report reads only in-house stays (DURUM='C') from both REZERVAS and
            // BERABER, each ordered by room number.
            dm().TabloAc(dm().QREZ, QStringLiteral("REZERVAS"), QStringLiteral("DURUM='C'"),
                         QStringLiteral("ODANO ASC"));
            dm().TabloAc(dm().QYBERE, QStringLiteral("BERABER"), QStringLiteral("DURUM='C'"),
                         QStringLiteral("ODANO ASC"));
        };
        c.sonra = kapat({&TDMSTOK::QREZ, &TDMSTOK::QYBERE});
    }
    {
        Komut& c = ekle(QStringLiteral("TFTumEk19"), QStringLiteral("Ek Ondokuz"), raporlar);
        // Only the invoice reminder runs before this window; no dataset is opened.
        c.hazirla = [ap] { ap->FaturaHatirlatma(); };
    }
    ekle(QStringLiteral("TFkasaRapor"), QStringLiteral("Folya Gün Toplamlı Tarih Aralığı"), raporlar);
    {
        // The hotel's own SQL reports need the right to print reports.
        Komut& c = ekle(QStringLiteral("TFRaporlar"), QStringLiteral("Kullanıcı Raporları"), raporlar);
        c.hak = &tkullanici::RAPOR;
    }

    // --- Oda İşlemleri ------------------------------------------------------------------------
    {
        Komut& c = ekle(QStringLiteral("TfOdaTanimLis"), QStringLiteral("&Oda Bilgileri"), odaIslem);
        // This row uses a key sequence in kisayol, Ctrl+O, instead of function keys in tuslar.
        c.kisayol = QKeySequence(Qt::CTRL | Qt::Key_O);
        c.hazirla = [] {
            sqlAc(dm().QODAOZELLIK, QStringLiteral("SELECT * FROM ODAOZELLIK ORDER BY ODANO ASC"));
        };
        c.sonra = kapat({&TDMSTOK::QODAOZELLIK});
    }
    {
        Komut& c = ekle(QStringLiteral("TFOdaIsleri"), QStringLiteral("Oda Bilgileri Durumu (Kirli Temiz)"),
                         odaIslem);
        // Ctrl+Alt+O, next to the Ctrl+O of the room definitions.
        c.kisayol = QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_O);
    }
    {
        // The window's date pickers DBAS and DSON start at the program date.
        Komut& c = ekle(QStringLiteral("TFOdaDegisRapor"), QStringLiteral("Oda Değişim Listesi"), odaIslem);
        c.sonra = kapat({&TDMSTOK::QODADEGIS});
    }
    // The window gets the tag 1 and closes its own query QTEMIZ.
    ekle(QStringLiteral("TFOdaHouseKeeping"), QStringLiteral("Günlük HouseKeeping Kontrolü"), odaIslem);

    // --- chart menu (drop-down of "&Grafikler") -------------------------------------------------
    // The monthly reports set their year box SpinEdit1 to the computer's year; the stays by
    // dates set ETARIH and ERCITARIH to the program date and fill the screen.
    ekle(QStringLiteral("TFAylikDolRapor"), QStringLiteral("Aylık Doluluk (aylara dağılım)"), GrafikMenusu);
    // The chart rows set only a caption and the chart menu path. They have no preparation,
    // after-step or right.
    ekle(QStringLiteral("TFArsivRapor"), QStringLiteral("Doluluk Grafikleri (Arşiv)"), GrafikMenusu);
    ekle(QStringLiteral("TForecast"), QStringLiteral("Forecast ( Rezervasyon Grafikleri )"), GrafikMenusu);
    ekle(QStringLiteral("TFOdaDurumRapor"), QStringLiteral("Oda Durumu (Yönetim Raporu)"), GrafikMenusu);
    ekle(QStringLiteral("TFAylikUyruk"), QStringLiteral("Aylık Uyruk (Gece Sayısı)"), GrafikMenusu);
    ekle(QStringLiteral("TFTarihKonaklama"), QStringLiteral("Konaklama İsim Listesi"), GrafikMenusu);
    // pansiyon puts these two rows in a submenu of the chart menu.
    ekle(QStringLiteral("TFAylikPan"), QStringLiteral("Aylık Pansiyon Tipi (Kişi Sayısı)"), pansiyon);
    ekle(QStringLiteral("TFAylikYeniPan"), QStringLiteral("Aylık Pansiyon Tipi (Kayıt Sayısı)"), pansiyon);
    // The rows are returned in the order they were added, which is the menu order.
    return k;
}
