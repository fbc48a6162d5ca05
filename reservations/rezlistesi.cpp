/*
 * Shows the reservation list, the 'R' rows of tcheckin sorted by arrival and then ID, with a bold
 * note band and a companions grid under it. Its commands turn into calls of the reservation
 * commands. The commands that change a booking check the user's rights and the current grid row's
 * state, ask their question, and hand the ID to ListedenGiris, KayitIptalEt, KayitSil,
 * GunuGecenleriIptalEt or WebRezervasyonIsaretle; the list is read again afterwards. The card,
 * stay and room-picker openers are function objects, so a command whose opener is unset is
 * disabled or does nothing. Printing fills two side datasets, FOLYOYAZ and Qrezgrupyaz, for the
 * report alone and closes them afterwards.
 */
#include "reservations/rezlistesi.h"

#include "platform/ui/messages.h"
#include "reservations/forecastpencere.h"
#include "hotel/kayitkarti.h"
#include "reservations/reztoplugir.h"
#include "hotel/cikti.h"
#include "hotel/acicilar.h"
#include "hotel/dms.h"
#include "hotel/oturum.h"
#include "hotel/programtarihi.h"
#include "hotel/yardimci.h"

#include <QAction>
#include <QHBoxLayout>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>

using kp::db::Dataset;

namespace {

// The logged-in user's right flags, read by the commands' guards.
tkullanici& hak() { return oturum().AktifKullanici; }

QString tarihMetni(const QVariant& v) { return KisaTarih(TarihDegeri(v)); }

// A stored code shown as a word: CINSIYET as "ERKEK"/"KADIN", AYIR as "Evet"/"Hayır".
class KodGosterimi : public QStyledItemDelegate {
public:
    KodGosterimi(std::function<QString(const QString&)> cevir, QObject* ust)
        : QStyledItemDelegate(ust), cevir_(std::move(cevir)) {}
    // Only the shown text is translated, so the model keeps the stored code.
    QString displayText(const QVariant& v, const QLocale& l) const override {
        return cevir_(QStyledItemDelegate::displayText(v, l));
    }
private:
    std::function<QString(const QString&)> cevir_;
};

QString cinsiyetGosterimi(const QString& s) {
    static const QStringList erkek = {QStringLiteral("E"), QStringLiteral("e"), QStringLiteral("Erkek"),
                                      QStringLiteral("ERKEK"), QStringLiteral("erkek")};
    static const QStringList kadin = {QStringLiteral("K"), QStringLiteral("k"), QStringLiteral("KADIN"),
                                      QStringLiteral("kadın"), QStringLiteral("Kadın")};
    if (erkek.contains(s))
        return QStringLiteral("ERKEK");
    if (kadin.contains(s))
        return QStringLiteral("KADIN");
    // Any other value, the empty one included, is shown unchanged.
    return s;
}

// A booking is confirmed only by '1': one that arrives without a confirmation (NULL, as an
// outside booking interface may deliver it) reads as not confirmed.
QString onayGosterimi(const QString& s) {
    // Empty covers NULL, because the base delegate shows a null value as an empty text.
    if (s.isEmpty() || s == QLatin1String("0"))
        return QStringLiteral("Hayır");
    if (s == QLatin1String("1"))
        return QStringLiteral("Evet");
    return s;
}

} // namespace

// Default room picker: opens the date-range room window modally and returns the single room
// picked, or an empty text when the window closes without a pick. It is a plain function object,
// so it can be replaced.
std::function<QString(const OdaSecimIstegi&, QWidget*)> TFRezListesi::OdaSec =
    [](const OdaSecimIstegi& istek, QWidget* ust) {
        QString oda;
        TFOdaTarAralik f(istek, ust);
        f.TekSecimHedefi([&oda](const QString& no) { oda = no; });
        kp::ui::ModalScope kapsam;
        f.exec();
        return oda;
    };

// The base list is set up for state 'R', its title prefix, arrival-then-ID order and the layout
// key. FOLYOYAZ and Qrezgrupyaz are built on the data module's connection and are used only by
// printing.
TFRezListesi::TFRezListesi(QWidget* parent)
    : TFMisafirListesi({QStringLiteral("R"), QStringLiteral("Rezervasyon Listesi - "),
                        QStringLiteral("RGTAR ASC, ID ASC"), QStringLiteral("RezLis"), 0, true},
                       parent),
      FOLYOYAZ(DMSTOK->bag), Qrezgrupyaz(DMSTOK->bag) {
    setObjectName(QStringLiteral("FRezListesi"));
    FOLYOYAZ.setObjectName(QStringLiteral("FOLYOYAZ"));
    Qrezgrupyaz.setObjectName(QStringLiteral("Qrezgrupyaz"));
    auto* g = grid();
    const QList<QPair<QString, QString>> kolonlar = {
        {"ID", "Fiş Id"}, {"TARIH", "İş.Tar."}, {"ADSOYADI", ""}, {"ODANO", "OdaNo"}, {"CINSIYET", "Cinsiyet"},
        {"UYE", "M.Tipi"}, {"RGTAR", "Giriş"}, {"RCITAR", "Çıkış"}, {"RODATIPNO", "OdaTipi"}, {"KKKALACAK", "Kişi"},
        {"KACCOCUK", "Çocuk"}, {"AYIR", "Onay"}, {"ODAUCTL", "Ucret"}, {"TOPODATL", "T.Ucret"},
        {"DEPOZIT", "Depozit"}, {"KONTIPI", "K.Tipi"}, {"RANO", "R.Yapan"}, {"TCKIMLIK", ""}, {"GRUP", ""},
        {"CARIKODU", "CariKodu"}, {"TEL", ""}, {"DEGISTAR", ""}, {"UYRUK", "Uyruk"}, {"ODEYEN", "Ödeyen"},
        {"SATIS", ""}, {"DEGISIKLIK", ""}, {"ODANOTU", ""}, {"GRUPKODU", "GrupKodu"}, {"REZODASAY", "OdaSay."},
        {"NOTE", ""}, {"KILITLE", ""}, {"KILITLEYEN", ""}, {"OPSIYON", ""}};
    QStringList alanlar;
    for (const auto& k : kolonlar) {
        alanlar << k.first;
        // A column with an empty caption keeps its default header.
        if (!k.second.isEmpty())
            g->setCaption(k.first, k.second);
    }
    g->setColumns(alanlar);
    g->setFooterCount(QStringLiteral("ID"));
    g->setFooterSum(QStringLiteral("KKKALACAK"));
    // The delegate is attached on each open of the dataset because column positions are known only
    // then; a negative index skips a column the query did not return.
    auto kodKolonu = [g](const QString& alan, std::function<QString(const QString&)> cevir) {
        auto* d = new KodGosterimi(std::move(cevir), g);
        QObject::connect(g->dataset(), &Dataset::opened, g, [g, alan, d] {
            const int k = g->columnOf(alan);
            if (k >= 0)
                g->view()->setItemDelegateForColumn(k, d);
        });
    };
    kodKolonu(QStringLiteral("CINSIYET"), cinsiyetGosterimi);
    kodKolonu(QStringLiteral("AYIR"), onayGosterimi);
    // Activating a row opens its reservation card.
    connect(g, &kp::ui::DataGrid::rowActivated, this, [this] { KartGoster(); });

    // The current row's note in bold under the grid, then the companions.
    NotBandi = new QLabel(this);
    NotBandi->setObjectName(QStringLiteral("NotBandi"));
    QFont f = NotBandi->font();
    f.setBold(true);
    NotBandi->setFont(f);
    AltPanelEkle(NotBandi);
    // Reads NOTE of tcheckin's current row. It is connected to both row moves and resets, so the
    // band is also right after a reload.
    auto notGuncelle = [this] { NotBandi->setText(Alan(QStringLiteral("NOTE")).toString()); };
    connect(&DMSTOK->tcheckin, &Dataset::currentRowChanged, this, notGuncelle);
    connect(&DMSTOK->tcheckin, &Dataset::rowsReset, this, notGuncelle);
    BeraberGrid->setColumns({QStringLiteral("ADSOYADI"), QStringLiteral("ODANO"), QStringLiteral("ODAUCTL"),
                             QStringLiteral("TOPODATL"), QStringLiteral("ODATIPI"), QStringLiteral("KONTIPI"),
                             QStringLiteral("UYE"), QStringLiteral("RGTAR"), QStringLiteral("RCITAR"), QStringLiteral("TEL")});
    for (const auto& [alan, baslik] : QList<QPair<QString, QString>>{
             {"ADSOYADI", "Adı Soyadı"}, {"ODANO", "Odano"}, {"ODAUCTL", "Oda Ucret"}, {"TOPODATL", "T.Ucret"},
             {"ODATIPI", "Odatipi"}, {"UYE", "M.Tipi"}, {"RGTAR", "Giriş"}, {"RCITAR", "Çıkış"}, {"TEL", "Telefon"}})
        BeraberGrid->setCaption(alan, baslik);
    BeraberGrid->setFooterCount(QStringLiteral("ADSOYADI"));
    BeraberGrid->setFilterRowVisible(false);
    BeraberGrid->setMaximumHeight(170);
    AltPanelEkle(BeraberGrid);

    // Commands.
    addCommand(QStringLiteral("BTNTOPLU"), QStringLiteral("Toplu Rez. Girişi"), [this] { runAndRefocus([this] { TopluGiris(); }); });
    BTNYENI = addCommand(QStringLiteral("BTNYENI"), QStringLiteral("Yeni Rez."), [this] { runAndRefocus([this] { YeniRezervasyon(); }); });
    BTNGrisYap = addCommand(QStringLiteral("BTNGrisYap"), QStringLiteral("F2 Otele Giriş Yap"), [this] { GirisYap(); },
                            QKeySequence(Qt::Key_F2));
    BTNGOSTER = addCommand(QStringLiteral("BTNGOSTER"), QStringLiteral("F4 Göster"), [this] { runAndRefocus([this] { KartGoster(); }); },
                           QKeySequence(Qt::Key_F4));
    // The card's openers are wired with the card; without them the commands stay disabled.
    BTNYENI->setEnabled(bool(YeniRezervasyonAcici()));
    BTNGOSTER->setEnabled(bool(RezervasyonKartiAcici()));
    BTNSil = addCommand(QStringLiteral("BTNSil"), QStringLiteral("Sil"), [this] { Sil(); });
    addCommand(QStringLiteral("BTNBUGUN"), QStringLiteral("Bu Gün Gelecek"), [this] { BuGunGelecek(); });
    addCommand(QStringLiteral("BTNTUMLISTE"), QStringLiteral("F11 Tüm Liste"), [this] { TumListe(); }, QKeySequence(Qt::Key_F11));
    addCommand(QStringLiteral("BTNWEB"), QStringLiteral("Web Rez. Onaysız"), [this] { WebOnaysiz(); });
    BTNAYLIK = addCommand(QStringLiteral("BTNAYLIK"), QStringLiteral("F10 Aylık Rack"), [this] { AylikRack(); }, QKeySequence(Qt::Key_F10));
    addCommand(QStringLiteral("BTNFORECAST"), QStringLiteral("ForeCast"), [this] { runAndRefocus([this] { ForecastAc(); }); });
    setReportKey(QStringLiteral("RezListe"));
    addCommand(QStringLiteral("BTNYAZDIR"), QStringLiteral("F12 Yazdır"), [this] { Yazdir(); }, QKeySequence(Qt::Key_F12));
    commandBar()->addStretch();
    addCommand(QStringLiteral("BTNKAPAT"), QStringLiteral("Kapat"), [this] { reject(); });

    // The grid's menu.
    auto eylem = [this, g](const QString& ad, const QString& baslik, std::function<void()> is) {
        auto* a = new QAction(baslik, this);
        a->setObjectName(ad);
        connect(a, &QAction::triggered, this, [is] { is(); });
        g->addMenuAction(a);
        return a;
    };
    eylem(QStringLiteral("mnGiris"), QStringLiteral("Otele Giriş Yap"), [this] { GirisYap(); });
    // The name-change check-in needs the stay card: present, disabled until it exists.
    IsimDegistirerek = eylem(QStringLiteral("mnIsimDegistirerek"), QStringLiteral("Otele Giriş Yap / İsim değiştirerek"),
                             [this] { IsimDegistirerekGirisYap(); });
    eylem(QStringLiteral("mnKart"), QStringLiteral("Kartını Göster"), [this] { KartGoster(); })->setEnabled(bool(RezervasyonKartiAcici()));
    eylem(QStringLiteral("mnSil"), QStringLiteral("Seçili Kayıtı Sil ( Geri dönüşü yoktur)"), [this] { Sil(); });
    eylem(QStringLiteral("mnIptal"), QStringLiteral("Seçili Kayıtı İptal Listesine Al"), [this] { IptalEt(); });
    eylem(QStringLiteral("mnGunuGecen"), QStringLiteral("Günü Geçen Rezerv. İptal Listesine al"), [this] { GunuGecenleriIptal(); });
    eylem(QStringLiteral("mnOnizle"), QStringLiteral("Rapor Önizleme"), [this] { Yazdir(); });
    auto* liste = new QMenu(QStringLiteral("Liste"), this);
    // Exports the grid's view, as shown, to a spreadsheet.
    liste->addAction(QStringLiteral("Ecxel Aktar"), this, [this] { DMSTOK->ExceleAktar(*grid()->view()); });
    g->addMenuAction(liste->menuAction());
    auto* yardimci = new QMenu(QStringLiteral("Yardımcı İşlemler"), this);
    QMenu* api = yardimci->addMenu(QStringLiteral("Kayıt Yapan Değiştir (API)"));
    api->addAction(QStringLiteral("İnternetten gelen kullanıcı oluştur"), this, [this] { WebIsaretle(); });
    yardimci->addAction(QStringLiteral("Listeyi Kaydet"), this, [this] { saveLayout(); });
    g->addMenuAction(yardimci->menuAction());
}

TFRezListesi::~TFRezListesi() = default;

namespace {

// The reason of a cancel or delete when the setting asks for one; null keeps ALAN1.
QVariant nedenSor() {
    // The setting defaults to '1', so the reason is asked unless HOTEL/SilNote holds something
    // else.
    if (DMSTOK->AyarOku(QStringLiteral("HOTEL"), QStringLiteral("SilNote"), QStringLiteral("1")) != QLatin1String("1"))
        return {};
    return IslemNedeniSor();
}

} // namespace

void TFRezListesi::GirisYap() {
    // The grid row is only a pre-filter: a missing right, no selection or a row not in 'R' ends
    // silently.
    if (!hak().DUZELT || SeciliId() == 0 || KonaklamaDurumuOku(Alan(QStringLiteral("DURUM"))) != KonaklamaDurumu::Rezervasyon)
        return;
    kp::db::Connection& c = *DMSTOK->bag;
    const QDate ptarih = ProgramTarihi(*DMSTOK->bag);
    // The booking is read again without a lock, because the grid may be stale; ListedenGiris reads
    // it once more under its locks.
    const GirisKaydi k = GirisKaydiOku(c, SeciliId());
    // Gone or moved on since the list was read: the user is warned and the list reloaded.
    if (!k.bulundu || k.durum != KonaklamaDurumu::Rezervasyon) {
        Uyari(DegismisKayitMesaji);
        Yenile();
        return;
    }
    // The checks run before the question, so a refusal asks nothing.
    const QString red = GirisKontrol(c, k, ptarih);
    if (!red.isEmpty()) {
        Uyari(red);
        return;
    }
    // SeciliOda keeps the booking's own room for paths B and C; path A replaces it with the
    // picker's choice.
    SeciliOda = k.odaNo;
    if (!Onay(GirisSorusu))
        return;
    const GirisYolu yol = GirisYoluBul(k);
    if (yol == GirisYolu::D)
        return;
    if (yol == GirisYolu::A) {
        Uyari(OdaSecilmeliMesaji);
        OdaSecimIstegi istek;
        istek.giris = k.giris;
        istek.cikis = k.cikis;
        istek.IstenenKisi = k.kisi;
        istek.IstenenOdaTipi = k.odaTipi;
        istek.aciklama = QStringLiteral("Rezervasyon Listesi");
        // An unset picker or a window closed without a pick leaves SeciliOda empty, which
        // ListedenGiris refuses with OdaSecilmediMesaji.
        SeciliOda = OdaSec ? OdaSec(istek, this) : QString();
    }
    const bool ok = ListedenGiris(*DMSTOK, k, SeciliOda, ptarih);
    if (ok)
        Uyari(yol == GirisYolu::C ? GirisYapildiMesaji + QLatin1Char(' ') : GirisYapildiMesaji);
    // The list is reloaded except when path A ended with no room picked, the one case in which
    // ListedenGiris writes nothing.
    if (ok || yol != GirisYolu::A || !SeciliOda.isEmpty())
        Yenile();
    grid()->view()->setFocus();
}

// Check-in with a name change: the guest moves in, then the stay card opens in edit mode so
// that the name and the other guest data can be changed and saved.
void TFRezListesi::IsimDegistirerekGirisYap() {
    if (!hak().DUZELT || SeciliId() == 0)
        return;
    kp::db::Connection& c = *DMSTOK->bag;
    const QDate ptarih = ProgramTarihi(c);
    const GirisKaydi k = GirisKaydiOku(c, SeciliId());
    // A booking with no room, or one not arriving on the program date, cannot take this path; it
    // is skipped without a message.
    if (!k.bulundu || k.odaNo.isEmpty() || k.giris != ptarih)
        return;
    if (k.durum != KonaklamaDurumu::Rezervasyon) {
        Uyari(DegismisKayitMesaji);
        Yenile();
        return;
    }
    // The refusals follow GirisKontrol's room-count rule first, then the room-choice rule, then
    // the bed rule.
    if (k.rezOdaSay >= 2) {
        Uyari(OdaSayisiFazlaMesaji);
        return;
    }
    // Any room choice other than Ayni is refused.
    if (k.grup != OdaSecimi::Ayni) {
        Uyari(IsimDegisemezMesaji);
        return;
    }
    if (const QString red = GirisYatakKontrol(c, k); !red.isEmpty()) {
        Uyari(red);
        return;
    }
    if (!Onay(GirisSorusu))
        return;
    // The stay card opens only after the commit, for the same ID, and only when its opener is
    // wired; the list reloads either way.
    if (IsimDegistirerekGiris(*DMSTOK, k, ptarih)) {
        Uyari(KonaklamayaAlindiMesaji);
        if (KonaklamaDuzenleAcici())
            KonaklamaDuzenleAcici()(k.id, this);
    }
    Yenile();
    grid()->view()->setFocus();
}

void TFRezListesi::KartGoster() {
    if (!RezervasyonKartiAcici())
        return;
    if (!SatirVar()) {
        Uyari(QStringLiteral("RecordCount ") + KayitSecilmediMesaji);
        return;
    }
    // A row in any state other than 'R' is ignored without a message.
    if (KonaklamaDurumuOku(Alan(QStringLiteral("DURUM"))) != KonaklamaDurumu::Rezervasyon)
        return;
    const qint64 id = SeciliId();
    if (id == 0) {
        Uyari(KayitSecilmediMesaji);
        return;
    }
    // The card shows the list's current row (tcheckin stays on it), then the list is read again.
    RezervasyonKartiAcici()(id, this);
    RezervasyonFiltrele();
}

void TFRezListesi::RezervasyonFiltrele() { DurumAramasi(); }

void TFRezListesi::YeniRezervasyon() {
    if (!hak().EKLE || !YeniRezervasyonAcici())
        return;
    YeniRezervasyonOnAyari on;
    // The card is told it was opened from the list.
    on.listeden = true;
    YeniRezervasyonAcici()(on, this);
    RezervasyonFiltrele();
}

void TFRezListesi::IptalEt() {
    if (SeciliId() == 0 || !hak().DUZELT || !hak().LISTE)
        return;
    // The grid's lock columns give a quick refusal; KayitIptalEt checks the lock again inside its
    // transaction, since kilitSina defaults to true.
    if (BaskaKullaniciKilitli(Alan(QStringLiteral("KILITLE")), Alan(QStringLiteral("KILITLEYEN")),
                              oturum().KullaniciAdi())) {
        Uyari(KilitliKayitMesaji);
        return;
    }
    if (KonaklamaDurumuOku(Alan(QStringLiteral("DURUM"))) != KonaklamaDurumu::Rezervasyon)
        return;
    if (!Onay(Alan(QStringLiteral("ADSOYADI")).toString() + QStringLiteral(" Adlı Kişi\r\nGiriş Tarihi : ") +
              tarihMetni(Alan(QStringLiteral("RGTAR"))) +
              QStringLiteral("\r\nİptal Listesine Alınacaktır Emin Misiniz?")))
        return;
    IptalIstegi istek;
    istek.id = SeciliId();
    // The reason is asked only after the confirmation, so answering No asks nothing.
    istek.alan1 = nedenSor();
    KayitIptalEt(*DMSTOK, istek);
    // Reloaded whatever the result, because KayitIptalEt shows its own refusals and errors.
    DurumListesiniOku();
}

void TFRezListesi::GunuGecenleriIptal() {
    // A current 'R' row is needed only as a guard: the command covers every overdue reservation,
    // not just the selected one.
    if (SeciliId() == 0 || !hak().DUZELT || !hak().LISTE ||
        KonaklamaDurumuOku(Alan(QStringLiteral("DURUM"))) != KonaklamaDurumu::Rezervasyon)
        return;
    // Search boxes and grid filter are cleared before the question, so the reload afterwards is
    // not narrowed by them.
    AramaKutulariniBosalt();
    grid()->clearFilter();
    if (!Onay(QStringLiteral("Toplu Rezervasyon İptali\r\n İptal Listesine Alınacaktır Emin Misiniz?")))
        return;
    // The wait cursor is restored before any message box appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const GunuGecenIptalSonucu sonuc = GunuGecenleriIptalEt(*DMSTOK, ProgramTarihi(*DMSTOK->bag));
    QApplication::restoreOverrideCursor();
    DurumListesiniOku();
    // A message appears only when rows were left behind; the counts and reasons come from
    // GunuGecenIptalMetni.
    if (const QString metin = GunuGecenIptalMetni(sonuc); !metin.isEmpty())
        Uyari(metin);
}

void TFRezListesi::Sil() {
    if (!SatirVar()) {
        Uyari(KayitSecilmediMesaji);
        return;
    }
    // A missing delete right or a row not in 'R' ends silently, unlike a missing row.
    if (!hak().SIL || KonaklamaDurumuOku(Alan(QStringLiteral("DURUM"))) != KonaklamaDurumu::Rezervasyon)
        return;
    const qint64 id = SeciliId();
    if (id == 0) {
        Uyari(KayitSecilmediMesaji);
        return;
    }
    // Web bookings are refused before the lock check and the block queries; KayitSil refuses them
    // again inside, because webKorumasi defaults to true.
    if (Alan(QStringLiteral("RANO")).toString().trimmed() == QLatin1String("API")) {
        Uyari(WebSilinemezMesaji);
        return;
    }
    if (BaskaKullaniciKilitli(Alan(QStringLiteral("KILITLE")), Alan(QStringLiteral("KILITLEYEN")),
                              oturum().KullaniciAdi())) {
        Uyari(KilitliKayitMesaji);
        return;
    }
    // The blocks are read before the question, so the user is not asked to confirm a delete that
    // cannot happen.
    const QString engel = SilmeKontrol(*DMSTOK->bag, id);
    if (!engel.isEmpty()) {
        Uyari(engel);
        return;
    }
    if (!Onay(QStringLiteral("Kayıt Silme Geri dönüşü yoktur\r\nSilinsin mi?")))
        return;
    SilIstegi istek;
    istek.id = id;
    istek.alan1 = nedenSor();
    // The reservation's dump ends every line, its last one too, with a line break.
    istek.dokumSatirSonu = true;
    // The success message appears only after the commit; the list is reloaded either way.
    if (KayitSil(*DMSTOK, istek))
        Uyari(QStringLiteral("Evrak Silindi"));
    DurumListesiniOku();
    grid()->view()->setFocus();
}

void TFRezListesi::BuGunGelecek() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    AramaKutulariniBosalt();
    grid()->clearFilter();
    // Only arrivals on the program date, which is bound as a parameter, in the list's own order.
    ListeyiOku(QStringLiteral("DURUM = 'R' AND RGTAR = :T"), {{QStringLiteral("T"), ProgramTarihi(*DMSTOK->bag)}}, Ayar().siralama);
    QApplication::restoreOverrideCursor();
}

void TFRezListesi::WebOnaysiz() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    AramaKutulariniBosalt();
    grid()->clearFilter();
    // Same clearing as the day's arrivals, then the unconfirmed web bookings with no parameters.
    ListeyiOku(WebOnaysizKosulu, {}, Ayar().siralama);
    QApplication::restoreOverrideCursor();
}

void TFRezListesi::WebIsaretle() {
    const QString secilmedi = QStringLiteral("İşlem Durduruldu \r\n") + KayitSecilmediMesaji;
    if (!SatirVar()) {
        Uyari(secilmedi);
        return;
    }
    // Missing rights end silently, while a missing row is told.
    if (!hak().YONET || !hak().TARIHDUZELT || !hak().DUZELT)
        return;
    if (KonaklamaDurumuOku(Alan(QStringLiteral("DURUM"))) != KonaklamaDurumu::Rezervasyon)
        return;
    if (SeciliId() == 0) {
        Uyari(secilmedi);
        return;
    }
    // A booking already marked as a web booking is refused before the lock check;
    // WebRezervasyonIsaretle refuses it again inside.
    if (Alan(QStringLiteral("RANO")).toString().trimmed() == QLatin1String("API")) {
        Uyari(WebDegistirilemezMesaji);
        return;
    }
    if (BaskaKullaniciKilitli(Alan(QStringLiteral("KILITLE")), Alan(QStringLiteral("KILITLEYEN")),
                              oturum().KullaniciAdi())) {
        Uyari(KilitliKayitMesaji);
        return;
    }
    if (!Onay(QStringLiteral("Giriş Tarihi : ") + tarihMetni(Alan(QStringLiteral("RGTAR"))) +
              QStringLiteral("\r\nAdı Soyadı : ") + Alan(QStringLiteral("ADSOYADI")).toString() +
              QStringLiteral("\r\nGeri Dönüşü Yoktur\r\n Emin Misiniz")))
        return;
    WebRezervasyonIsaretle(*DMSTOK, SeciliId());
    Yenile();
    grid()->view()->setFocus();
}

void TFRezListesi::TopluGiris() {
    // Without the add right the bulk entry does not open.
    if (!hak().EKLE)
        return;
    TFRezTopluGir f(this);
    {
        kp::ui::ModalScope kapsam;
        f.exec();
    }
    // A card opened from the bulk entry's monthly chart leaves tcheckin closed.
    if (!DMSTOK->tcheckin.isOpen())
        DurumListesiniOku();
    Yenile();
}

void TFRezListesi::AylikRack() {
    // A row picked on the monthly chart opens its stay card; the chart runs only when its opener
    // is wired.
    if (Acicilar().aylikOdaCizelgesi)
        Acicilar().aylikOdaCizelgesi(this, [this](qint64 id) { KayitKartiAc(id, this); });
    grid()->clearFilter();
    DurumListesiniOku();
}

void TFRezListesi::ForecastAc() {
    TForecast f(this);
    // The forecast opens maximised and modal.
    f.setWindowState(Qt::WindowMaximized);
    kp::ui::ModalScope kapsam;
    f.exec();
}

void TFRezListesi::Yazdir() {
    Dataset& t = DMSTOK->tcheckin;
    if (!SatirVar()) {
        Uyari(KayitSecilmediMesaji);
        return;
    }
    // Only the rows visible through the grid's filter are printed, in their shown order.
    const QVector<int> satirlar = GorunenSatirlar(*grid()->model());
    // The folio lines follow the printed row; the group is the list's first row's.
    FOLYOYAZ.close();
    FOLYOYAZ.setSql(QStringLiteral("SELECT FOLYONO, ID, RECID, KISINO, DEPT, ENO, NOTE, ADISYON, IADE, IT, KULLANICI, "
                                   "EKBILGI, GELIR, TARIH, SAAT, TTARIH, TSAAT, YIYECEK, ICECEK, BORC FROM FOLYOISL "
                                   "WHERE FOLYONO = :ID ORDER BY TARIH, ID"));
    // Master-detail on ID: FOLYOYAZ follows tcheckin's current row as the report walks it, binding
    // :ID to FOLYONO.
    FOLYOYAZ.setMaster(&t, {{QStringLiteral("ID"), QStringLiteral("ID")}});
    FOLYOYAZ.open();
    // An empty visible set falls back to row 0 for the group.
    const int ilk = satirlar.isEmpty() ? 0 : satirlar.first();
    const QVariant grup = t.value(ilk, t.fieldIndex(QStringLiteral("GRUPKODU")));
    Qrezgrupyaz.close();
    Qrezgrupyaz.clearParams();
    Qrezgrupyaz.setSql(QStringLiteral("SELECT * FROM REZGRUP WHERE GRUP = :GRUP"));
    // A NULL group is bound as an empty text, not as NULL.
    Qrezgrupyaz.setParam(QStringLiteral("GRUP"), grup.isNull() ? QVariant(QString()) : grup);
    Qrezgrupyaz.open();
    RaporIstegi istek(QStringLiteral("RezListe"));
    istek.ayirici = QStringLiteral(" ");
    istek.liste(QStringLiteral("DBtcheckin"), t, satirlar, grid()->filterText())
        .sutunlar(GorunenSutunlar(*grid()->view(), t));
    istek.kume(QStringLiteral("DMtberaber"), DMSTOK->Qberaber)
        .kume(QStringLiteral("FOLYOYAZ"), FOLYOYAZ)
        .kume(QStringLiteral("Qrezgrupyaz"), Qrezgrupyaz);
    RaporSec(istek, this);
    // Detached from tcheckin and closed after the report, so later moves in the list do not query
    // the folio lines again.
    FOLYOYAZ.setMaster(nullptr, {});
    FOLYOYAZ.close();
    Qrezgrupyaz.close();
    grid()->view()->setFocus();
}
