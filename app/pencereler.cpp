// The windows of the main window's commands. Each subsystem adds a line here for every window
// it builds (see komutlar.h); a command whose window is not listed stays disabled.
#include "accounts/caribakiyerapor.h"
#include "accounts/carihareketlistesi.h"
#include "accounts/cariliste.h"
#include "accounts/deptcash.h"
#include "accounts/folyohareket.h"
#include "accounts/folyoisl.h"
#include "accounts/konfolyoliste.h"
#include "accounts/kasaliste.h"
#include "accounts/kasarapor.h"
#include "accounts/stokkoddegis.h"
#include "accounts/tummislis.h"
#include "platform/ui/list_window.h"
#include "accounts/efaturaisl.h"
#include "accounts/folyoisl.h"
#include "accounts/gelirsec.h"
#include "accounts/konfolyoliste.h"
#include "rooms/tanim.h"
#include "accounts/faturaliste.h"
#include "accounts/faturayazdir.h"
#include "accounts/mislistepencere.h"
#include "accounts/pesingir.h"
#include "accounts/stokkoddegis.h"
#include "reports/gunsonuisl.h"
#include "reservations/karalistepencere.h"
#include "reservations/odataraliik.h"
#include "reservations/forecastpencere.h"
#include "reservations/iptalliste.h"
#include "reservations/rezlistesi.h"
#include "reservations/rezpencereler.h"
#include "stays/konakpencereler.h"
#include "app/anaform1.h"
#include "app/ayarlar.h"
#include "hotel/cikti.h"
#include "hotel/dms.h"
#include "hotel/folyo.h"
#include "app/komutlar.h"
#include "hotel/acicilar.h"
#include "app/kulsif.h"
#include "app/logliste.h"
#include "app/progtarih.h"
#include "hotel/programtarihi.h"
#include "rooms/fiyatpencere.h"
#include "rooms/tanimpencere.h"
#include "app/renk.h"
#include "app/sabitparamet.h"

#include "platform/ui/typed_boxes.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include "rooms/odaisleri_pencere.h"
#include "rooms/rackcx.h"
#include "rooms/yeniaylikoda.h"
#include "reports/arsivrapor.h"
#include "reports/aylikrapor.h"
#include "reports/gidenler.h"
#include "reports/odadegisrapor.h"
#include "reports/odadurumrapor.h"
#include "reports/ozelrapor.h"
#include "reports/tumkayit.h"
#include "reports/yasal.h"
#include "reports/cout.h"
#include "stays/konakliste.h"
#include "stays/konakislem.h"
#include "stays/konbakiyeliste.h"
#include "stays/tarihkonaklama.h"

// Fills the shared opener table from Acicilar() with lambdas. Other windows open these dialogs by
// calling the table's entries.
void AcicilariBagla() {
    PencereAcicilari& o = Acicilar();
    // --- opened by the reservation and stay cards
    o.cariListesi = [](QWidget* ebeveyn, const QString& baslik) {
        // An empty title falls back to CariListeHareketBasligi.
        TFCariListe::Ac(ebeveyn, baslik.isEmpty() ? CariListeHareketBasligi : baslik);
    };
    o.folyo = [](QWidget* ebeveyn, qint64 id, bool rezervasyon) {
        FolyoAc(ebeveyn, id, rezervasyon ? FolyoKipi::Rezervasyon : FolyoKipi::Konaklama);
    };
    // Builds the folio dialog on the stack, hides AdvGlowButton1 and starts a new entry. The
    // fields are filled only when d.dolu is set. The department code is read from the HOTEL
    // settings, with "90" used when DepozitKodu is absent, and the person box takes "A" for an
    // agency and "1" otherwise.
    o.depozit = [](QWidget* ebeveyn, const PencereAcicilari::Depozit& d) {
        TFFolyoIsl f(ebeveyn);
        f.AdvGlowButton1->setVisible(false);
        f.KonaklamaBilgisiYaz();
        f.YeniIslem();
        if (d.dolu) {
            f.TXTFOLYONO->setText(QString::number(d.folyoNo));
            f.LBLEKBILGI->setText(d.ekBilgi);
            f.setTutar(d.tutar);
            f.TXTNOTE->setText(QStringLiteral("Depozit"));
            f.DepartmanListele(DMSTOK->AyarOku(QStringLiteral("HOTEL"), QStringLiteral("DepozitKodu"), QStringLiteral("90")),
                               QStringLiteral("3"));
            f.CBKISINO->setCurrentText(d.acenta ? QStringLiteral("A") : QStringLiteral("1"));
            f.IlkDepozit(d.ilk);
        }
        // The balance label shows the deposit amount with two decimals, or a zero amount when
        // there is no deposit.
        f.PLNBAKIYE->setText((d.dolu ? d.tutar : kp::Para()).toString(2));
        kp::ui::ModalScope kapsam;
        f.exec();
    };
    o.misafirKarti = [](QWidget* ebeveyn, const QString& baslik) {
        // Stays empty when the list closes without a choice. The callback writes through a
        // reference, which stays valid because exec blocks until the window closes.
        std::optional<QString> secilen;
        TFMisListe::ListeAc();
        TFMisListe f(ebeveyn);
        f.setWindowTitle(baslik);
        f.SecimHedefi([&secilen](const QString& mkodu) { secilen = mkodu; });
        kp::ui::ModalScope kapsam;
        f.exec();
        return secilen;
    };
    o.gecmisMisafir = [](QWidget* kart, const KisiKutulari& kutular, const QString& adi, const QString& tc,
                         const QString& baslik) {
        // The two past-guest lookups differ only in the KartTuru passed.
        return GecmisMisafirSec(kart, kutular, adi, tc, baslik, KartTuru::Misafir);
    };
    o.tanimListesi = [](QWidget* ebeveyn, bool misafirTipi) {
        TanimListesiAc(misafirTipi ? KonaklamaTipiTanimi() : OdaTanimi(), ebeveyn);
    };
    o.gelirSec = [](QWidget* ebeveyn, qint64 id) { GelirSecAc(ebeveyn, id); };

    // --- opened by the companion windows
    o.gecmisYakin = [](QWidget* kart, const KisiKutulari& kutular, const QString& ad, const QString& tc,
                       const QString& baslik) {
        return GecmisMisafirSec(kart, kutular, ad, tc, baslik, KartTuru::Yakin);
    };

    // --- opened by the guest lists, bulk entry and the reports
    o.odaBilgileri = [](QWidget* ebeveyn) {
        // Opens the room feature table, ordered by room number, for the list window's lifetime.
        // The inner block destroys the window before the dataset is closed. clearParams drops any
        // parameters left by earlier SQL on this shared dataset.
        kp::db::Dataset& q = DMSTOK->QODAOZELLIK;
        q.close();
        q.clearParams();
        q.setSql(QStringLiteral("SELECT * FROM ODAOZELLIK ORDER BY ODANO ASC"));
        q.open();
        {
            TfOdaTanimLis f(ebeveyn);
            kp::ui::ModalScope kapsam;
            f.exec();
        }
        q.close();
    };
    o.aylikOdaCizelgesi = [](QWidget* ebeveyn, std::function<void(qint64)> kartAc) {
        TFYeniAylikOda f(ebeveyn);
        // An empty kartAc leaves the window's own KayitKartiAc in place.
        if (kartAc)
            f.KayitKartiAc = std::move(kartAc);
        kp::ui::ModalScope kapsam;
        f.exec();
    };
    o.cariSec = [](QWidget* ebeveyn, const QString& baslik, std::function<void(const kp::db::Dataset&)> hedef) {
        TFCariListe::Ac(ebeveyn, baslik, std::move(hedef));
    };
    o.konaklamaFolyosu = [](QWidget* ebeveyn) { FolyoAc(ebeveyn, FolyoKipi::Konaklama); };
    o.cikisFolyosu = [](QWidget* ebeveyn) { FolyoAc(ebeveyn, FolyoKipi::Cikis); };
    o.hesapAl = [](QWidget* ebeveyn, qint64 konaklamaId, const QString& ekBilgi) {
        // Returns false with no window when HesapAlHazirla yields nothing. Otherwise it returns
        // true once the dialog closes, however it was closed.
        const auto on = HesapAlHazirla(*DMSTOK, konaklamaId);
        if (!on)
            return false;
        TFFolyoIsl d(ebeveyn);
        d.OnAyarUygula(*on);
        d.LBakiye->setText(BakiyeEtiketi(on->bakiye, BakiyeYeri::GirisDialogu));
        d.LBLEKBILGI->setText(ekBilgi);
        d.AdvGlowButton1->setVisible(false);
        d.exec();
        return true;
    };
}

// Registers each command's window under its class name. The openers are bound first, so any window
// opened later finds them set.
void PencereleriBagla(Tanaform& a) {
    Tanaform* ap = &a;
    AcicilariBagla();
    a.PencereBagla(QStringLiteral("TFProgTarih"), [ap] {
        // The main window is both the dialog's data source and its parent.
        TFProgTarih f(*ap, ap);
        kp::ui::ModalScope kapsam;
        f.exec();
    });
    a.PencereBagla(QStringLiteral("TFstokKodDegis"), ModalPencere<TFstokKodDegis>());
    // Definitions and prices: the command prepares the list's dataset and closes it afterwards.
    a.PencereBagla(QStringLiteral("TFOdaTipIslLis"), ModalPencere<TFOdaTipIslLis>());
    a.PencereBagla(QStringLiteral("TFKonkIslLis"), ModalPencere<TFKonkIslLis>());
    a.PencereBagla(QStringLiteral("TFPanIslLis"), ModalPencere<TFPanIslLis>());
    a.PencereBagla(QStringLiteral("TFTemizIslLis"), ModalPencere<TFTemizIslLis>());
    a.PencereBagla(QStringLiteral("TFGGrupIslLis"), ModalPencere<TFGGrupIslLis>());
    a.PencereBagla(QStringLiteral("TFDeptIsllis"), ModalPencere<TFDeptIsllis>());
    a.PencereBagla(QStringLiteral("TfOdaTanimLis"), ModalPencere<TfOdaTanimLis>());
    a.PencereBagla(QStringLiteral("TFOdaKonFiyatLis"), ModalPencere<TFOdaKonFiyatLis>());
    a.PencereBagla(QStringLiteral("TFOdaTipUcret"), ModalPencere<TFOdaTipUcret>());
    // "Günlük Giriş Çıkış Listesi": the program date's arrivals and departures (QREZ, prepared
    // by the command) with each one's companions (QBERCARI follows QREZ).
    a.PencereBagla(QStringLiteral("TFCIKTI"), [ap] {
        // The "Günlük" report receives QREZ and QBERCARI under the names DBQREZ and DBQBERCARI.
        RaporIstegi istek(QStringLiteral("Günlük"));
        istek.kume(QStringLiteral("DBQREZ"), DMSTOK->QREZ).kume(QStringLiteral("DBQBERCARI"), DMSTOK->QBERCARI);
        RaporSec(istek, ap);
    });
    a.PencereBagla(QStringLiteral("TFCariListe"), ModalPencere<TFCariListe>([](TFCariListe& f) {
        f.CagiranAnahtari(CariListeHareketBasligi);
    }));
    a.PencereBagla(QStringLiteral("TFCariHareketListesi"),
                   ModalPencere<TFCariHareketListesi>([](TFCariHareketListesi& f) {
                       // Opened with no preset and marked as coming from the main window.
                       f.Hazirla({}, TFCariHareketListesi::Acan::AnaPencere);
                   }));
    a.PencereBagla(QStringLiteral("TFCariBakiyeRapor"), ModalPencere<TFCariBakiyeRapor>());

    // Administrator's windows; list windows export through the data module.
    kp::ui::ListWindow::setExportHandler([](kp::ui::DataGrid& g) { DMSTOK->ExceleAktar(*g.view()); });
    // A list prints through the chooser: the rows its grid shows, in order, under the dataset's
    // report name, with the grid's filter line.
    kp::ui::ListWindow::setPrintHandler(ListeYazdir);
    a.PencereBagla(QStringLiteral("Tsabitparamet"), ModalPencere<Tsabitparamet>());
    a.PencereBagla(QStringLiteral("TFKUL_SIF"), ModalPencere<TFKUL_SIF>());
    a.PencereBagla(QStringLiteral("TFAyarlar"), ModalPencere<TFAyarlar>());
    a.PencereBagla(QStringLiteral("TFLogListe"), ModalPencere<TFLogListe>([](TFLogListe& f) {
        // Both dates are reset to today on every opening.
        f.DBAS->setDate(QDate::currentDate());
        f.DSON->setDate(QDate::currentDate());
    }));
    a.PencereBagla(QStringLiteral("Tfrenk"), ModalPencere<Tfrenk>());
    a.PencereBagla(QStringLiteral("TFEFaturaListe"), [ap] { FaturaListesiAc(ap); });
    // The invoice window prints the saved invoice; a cash approval previews the listed batch.
    TFEFaturaIsl::Yazici() = [](TFEFaturaIsl& f, const QString& no) { FaturaYazdir(no, &f); };
    TFEFaturaListe::OnayOnizleyici() = [](TFEFaturaListe& l) { FaturaOnayListesiOnizle(l); };
    // The title comes from the main window, and record cards open with the rack window as parent.
    // The second argument is ignored.
    a.PencereBagla(QStringLiteral("TFRackCX"), ModalPencere<TFRackCX>([ap](TFRackCX& f) {
        f.setWindowTitle(ap->OdaDurumuBasligi());
        f.KayitKartiAc = [&f](qint64 id, const QString&) { KayitKartiAc(id, &f); };
    }));
    // The rack's guest lists come without the tab strip; its invoice list shows the program date.
    RackPencereleri().misafirListesi = [](const QString& durum, QWidget* ebeveyn, bool aylikGizli) {
        std::unique_ptr<TFMisafirListesi> f;
        // "R" opens the reservation list, where aylikGizli both hides and disables BTNAYLIK. Any
        // other status opens the stay list. The tab strip is hidden in both.
        if (durum == QLatin1String("R")) {
            auto rez = std::make_unique<TFRezListesi>(ebeveyn);
            if (aylikGizli) {
                rez->BTNAYLIK->hide();
                rez->BTNAYLIK->setEnabled(false);
            }
            f = std::move(rez);
        } else {
            f = std::make_unique<TFKonakListe>(ebeveyn);
        }
        f->ListeSekmeleri->hide();
        kp::ui::ModalScope kapsam;
        f->exec();
    };
    RackPencereleri().faturaListesi = [](QWidget* ebeveyn) { FaturaListesiGunluk(ebeveyn); };
    RackPencereleri().pesinSatis = [](QWidget* ebeveyn) {
        PesinSatisAc(ebeveyn, PesinSatisDeptAnahtari, PesinSatisKasaAnahtari);
    };
    a.PencereBagla(QStringLiteral("TFYeniAylikOda"), ModalPencere<TFYeniAylikOda>([](TFYeniAylikOda& f) {
        f.KayitKartiAc = [&f](qint64 id) { KayitKartiAc(id, &f); };
    }));
    // The reservation and stay subsystems register their own windows.
    RezervasyonPencereleriniBagla(a);
    KonaklamaPencereleriniBagla(a);
    a.PencereBagla(QStringLiteral("TFOdaIsleri"), ModalPencere<TFOdaIsleri>());
    a.PencereBagla(QStringLiteral("TFOdaHouseKeeping"), ModalPencere<TFOdaHouseKeeping>());
    // Browsing free rooms: ten days from the program date, dates editable, no pick.
    a.PencereBagla(QStringLiteral("TFOdaTarAralik"), [] {
        OdaSecimIstegi istek;
        // Example: with the program date at 10.03, the window opens on 10.03 to 20.03.
        istek.giris = ProgramTarihi();
        istek.cikis = istek.giris.addDays(10);
        istek.tarihlerDegisir = true;
        TFOdaTarAralik f(istek, anaform);
        f.setWindowState(Qt::WindowMaximized);
        kp::ui::ModalScope kapsam;
        f.exec();
    });
    a.PencereBagla(QStringLiteral("TfKaraListe"), ModalPencere<TfKaraListe>([](TfKaraListe& f) {
        f.setWindowState(Qt::WindowMaximized);
    }));
    a.PencereBagla(QStringLiteral("TFMisListe"), ModalPencere<TFMisListe>());
    a.PencereBagla(QStringLiteral("TFFolyoHareket"), ModalPencere<TFFolyoHareket>());
    // Management reports, archives, statistics and the legal lists.
    a.PencereBagla(QStringLiteral("TFOdaDurumRapor"), ModalPencere<TFOdaDurumRapor>());
    a.PencereBagla(QStringLiteral("TFArsivRapor"), ModalPencere<TFArsivRapor>([](TFArsivRapor& f) {
        f.setWindowState(Qt::WindowMaximized);
    }));
    a.PencereBagla(QStringLiteral("TFFolyoArsiv"), ModalPencere<TFFolyoArsiv>());
    a.PencereBagla(QStringLiteral("TFAylikDolRapor"), ModalPencere<TFAylikDolRapor>());
    a.PencereBagla(QStringLiteral("TFAylikPan"), ModalPencere<TFAylikPan>());
    a.PencereBagla(QStringLiteral("TFAylikYeniPan"), ModalPencere<TFAylikYeniPan>());
    a.PencereBagla(QStringLiteral("TFAylikUyruk"), ModalPencere<TFAylikUyruk>());
    a.PencereBagla(QStringLiteral("TFRaporlar"), ModalPencere<TFRaporlar>());
    a.PencereBagla(QStringLiteral("TfGIDEN"), ModalPencere<TfGIDEN>());
    a.PencereBagla(QStringLiteral("TfTarihRapor"), ModalPencere<TfTarihRapor>());
    a.PencereBagla(QStringLiteral("TFTumKayitLis"), ModalPencere<TFTumKayitLis>());
    a.PencereBagla(QStringLiteral("TFTumEk19"), ModalPencere<TFTumEk19>());
    a.PencereBagla(QStringLiteral("TFMaliye"), ModalPencere<TFMaliye>());
    a.PencereBagla(QStringLiteral("TFOdaDegisRapor"), ModalPencere<TFOdaDegisRapor>());
    // Stays: the balance list (on the opener's QKONBAK), stays by dates, the checked-out list.
    a.PencereBagla(QStringLiteral("TFKonBakiyeListe"), ModalPencere<TFKonBakiyeListe>());
    a.PencereBagla(QStringLiteral("TFTarihKonaklama"), ModalPencere<TFTarihKonaklama>());
    a.PencereBagla(QStringLiteral("Tfcout"), ModalPencere<Tfcout>());
    a.PencereBagla(QStringLiteral("TFKonakListe"), ModalPencere<TFKonakListe>());
    // Guest lists: the reservation list, the cancelled list; the forecast fills the screen.
    a.PencereBagla(QStringLiteral("TFRezListesi"), ModalPencere<TFRezListesi>());
    a.PencereBagla(QStringLiteral("TfIPTAL"), ModalPencere<TfIPTAL>());
    a.PencereBagla(QStringLiteral("TForecast"), ModalPencere<TForecast>([](TForecast& f) {
        f.setWindowState(Qt::WindowMaximized);
    }));
    a.PencereBagla(QStringLiteral("TfGunSonuIsl"), ModalPencere<TfGunSonuIsl>());
    // The cash desk: day totals and movements, the range totals, revenue against cash.
    a.PencereBagla(QStringLiteral("TFKasaListe"), ModalPencere<TFKasaListe>());
    a.PencereBagla(QStringLiteral("TFkasaRapor"), ModalPencere<TFkasaRapor>());
    a.PencereBagla(QStringLiteral("TFDCash"), ModalPencere<TFDCash>());
}
