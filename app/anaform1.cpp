/*
 * Main window of the program. It builds the status-bar panels, and builds the menus and tool bar
 * from the AnaKomutlar table. Every menu item, tool button and function key goes through
 * KomutCalistir, which checks the user's right and runs the command's hazirla, ac and sonra steps.
 * PencereBagla attaches a window opener to a command and enables its item and button. After the
 * first show, Baslat runs the first setup and the company login, then puts the program date into
 * DBEdit1 and the caption. ListeGecisi lets list windows hand over to one another through
 * SonrakiListe.
 */
#include "app/anaform1.h"
#include "ui_ANAFORM1.h"

#include "platform/sys/crash.h"
#include "platform/sys/paths.h"
#include "app/baglanti.h"
#include "hotel/dms.h"
#include "app/ilkkurulum.h"
#include "hotel/programtarihi.h"
#include "app/sirket1.h"
#include "hotel/yardimci.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QRandomGenerator>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <exception>

namespace {

const QString KapanisSorusu = QStringLiteral("Cikmak istediginizden emin misiniz?");

const QString WebUyarisiBaslangic = QStringLiteral(
    "_________Web Hatırlatma İşlemi__________\r\nOnaylanmamış Rezervasyon var!\r\n"
    "Rezervasyon Listesini kontrol ediniz!");
const QString WebUyarisi = QStringLiteral(
    "_________Web Hatırlatma İşlemi__________\r\nOnaylanmamış Rezervasyon var!\r\n"
    " Rezervasyon Listesini kontrol ediniz!");
const QString FaturaUyarisi = QStringLiteral(
    "_________E Fatura Hatırlatma İşlemi__________\r\nGöderilmemiş Fatura var!\r\n"
    " Fatura Listesini kontrol ediniz!");

const char* VarsayilanDestekAdresi = "https://www.kestanepusula.com.tr";



// Caps Lock and Num Lock as the keyboard's indicator lights show them (Linux exposes the LEDs
// under /sys/class/leds); nullopt when the system offers no such light.
std::optional<bool> kilitIsigi(const QString& ad) {
    // Gives nullopt when the LED directory is missing, and also when no entry matches or no
    // brightness file can be read.
    const QDir leds(QStringLiteral("/sys/class/leds"));
    if (!leds.exists())
        return std::nullopt;
    std::optional<bool> sonuc;
    // Entries are matched by their "::name" ending, so every device that has that light is
    // checked.
    const QStringList girdiler = leds.entryList({QStringLiteral("*::") + ad}, QDir::Dirs | QDir::System);
    for (const QString& g : girdiler) {
        QFile f(leds.filePath(g + QStringLiteral("/brightness")));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const bool acik = f.readAll().trimmed() != "0";
        // With several devices the light counts as on when any one of them is lit; the first
        // readable file turns nullopt into a definite value.
        sonuc = sonuc.value_or(false) || acik;
    }
    return sonuc;
}

} // namespace

Tanaform::Tanaform(QWidget* parent)
    : AnaPencere(parent),
      ui(std::make_unique<Ui::Tanaform>()) {
    ui->setupUi(this);
    DBEdit1 = ui->DBEdit1;
    DBEdit1->setVisible(false);
    mxStatusBar1 = ui->mxStatusBar1;
    Image1 = ui->Image1;
    ToolBar1 = ui->ToolBar1;
    QFont f = Image1->font();
    f.setPointSize(28);
    f.setBold(true);
    Image1->setFont(f);

    // Nothing reads a database before the login has set the connection settings.
    bag.setTag(0);
    qsirket.setTag(0);
    // Each connection applies its schema right after it connects: the directory schema for
    // qsirket, the hotel schema for bag.
    qsirket.setAfterConnect([](kp::db::Connection& c) { DizinSemasiUygula(c); });
    bag.setAfterConnect([](kp::db::Connection& c) { OtelSemasiUygula(c); });

    TTARIH.setTable(QStringLiteral("PTARIH"));
    // PTARIH is opened with no key fields; TTARIHAc reads only its first row's TARIH.
    TTARIH.setKeyFields({});

    // Order matters: komutlariKur creates the actions and buttons that PencereleriBagla attaches
    // windows to, and komutDurumlari then enables those that have an opener.
    durumCubuguKur();
    komutlariKur();
    PencereleriBagla(*this);
    komutDurumlari();

    // The window sees keys before its controls.
    qApp->installEventFilter(this);
}

Tanaform::~Tanaform() {
    // The application-wide key filter is removed before the members it uses are destroyed.
    qApp->removeEventFilter(this);
    TTARIH.close();
    // The global pointer is cleared only while it still points to this window.
    if (anaform == this)
        anaform = nullptr;
}

// --- status bar -------------------------------------------------------------------------------

void Tanaform::durumCubuguKur() {
    // Panel roles by index: 0 and 2 label the company and user values in 1 and 3, 4 and 6 are CAPS
    // and NUM, 5 and 7 show the date and time, 8 is the support link and 9 a fixed text.
    const QStringList ilk = {QStringLiteral("Sirket Kodu"), QString(), QStringLiteral("Kullanici"),
                             QString(), QStringLiteral("CAPS"), QString(), QStringLiteral("NUM"),
                             QString(), QString(), QStringLiteral("Ver. Tar. 2025")};
    for (int i = 0; i < PanelSayisi; ++i) {
        auto* p = new QLabel(ilk.at(i), mxStatusBar1);
        p->setObjectName(QStringLiteral("mxStatusBar1Panel%1").arg(i));
        p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        p->setMargin(2);
        p->setMinimumWidth(i == 1 || i == 3 ? 120 : 0);
        // Only panel 8 gets stretch 1, so the support link takes the spare width of the bar.
        mxStatusBar1->addWidget(p, i == 8 ? 1 : 0);
        paneller_ << p;
    }
    QLabel* link = paneller_.at(8);
    link->setTextFormat(Qt::RichText);
    // The address is HTML-escaped before it goes into the link markup.
    link->setText(QStringLiteral("<a href=\"%1\">Canlı Destek</a>").arg(DestekAdresi().toHtmlEscaped()));
    link->setToolTip(DestekAdresi());
    connect(link, &QLabel::linkActivated, this,
            [](const QString& adres) { QDesktopServices::openUrl(QUrl(adres)); });

    saat_ = new QTimer(this);
    saat_->setInterval(1000);
    connect(saat_, &QTimer::timeout, this, &Tanaform::saatGuncelle);
    saat_->start();
    // Called once right away so the panels are filled before the first tick a second later.
    saatGuncelle();
}

void Tanaform::saatGuncelle() {
    // The clock keeps ticking under modal windows and boxes; only work timers rest there.
    const QDateTime simdi = QDateTime::currentDateTime();
    paneller_.at(5)->setText(simdi.date().toString(QStringLiteral("dd.MM.yyyy")));
    paneller_.at(7)->setText(simdi.time().toString(QStringLiteral("hh:mm:ss")));
    const std::optional<bool> caps = kilitIsigi(QStringLiteral("capslock"));
    const std::optional<bool> num = kilitIsigi(QStringLiteral("numlock"));
    // When no LED reading is available the indicator is shown as off (disabled).
    paneller_.at(4)->setEnabled(caps.value_or(false));
    paneller_.at(6)->setEnabled(num.value_or(false));
}

QRect Tanaform::IstemciAlani() const {
    const QWidget* alan = centralWidget();
    // Gives an empty rect while the window is hidden or has no central widget; otherwise the
    // central area in screen coordinates.
    if (!isVisible() || !alan)
        return QRect();
    return QRect(alan->mapToGlobal(QPoint(0, 0)), alan->size());
}

QString Tanaform::PanelMetni(int panel) const {
    if (panel < 0 || panel >= paneller_.size())
        return {};
    // Panel 8 holds link markup, so its visible caption is returned instead of the label's rich
    // text.
    if (panel == 8)
        return QStringLiteral("Canlı Destek");
    return paneller_.at(panel)->text();
}

void Tanaform::PanelYaz(int panel, const QString& metin) {
    // Indexes out of range and the link panel 8 are ignored.
    if (panel >= 0 && panel < paneller_.size() && panel != 8)
        paneller_.at(panel)->setText(metin);
}

QString Tanaform::DestekAdresi() const {
    // A workstation may point the link elsewhere (section HOTEL, key DestekAdresi of the
    // program's INI file); the key is not written when missing.
    QString adres;
    try {
        // #NULL# marks a missing key; a read that throws clears the address, and both cases lead
        // to the default.
        adres = IniDosyaOku(kp::sys::Paths::programIniPath(), QStringLiteral("HOTEL"),
                            QStringLiteral("DestekAdresi"), QStringLiteral("#NULL#"));
    } catch (const std::exception&) {
        adres.clear();
    }
    const QUrl url(adres.trimmed());
    // Only a valid https address is accepted; anything else, including an empty text, falls back
    // to the built-in address.
    if (adres == QLatin1String("#NULL#") || !url.isValid() || url.scheme() != QLatin1String("https"))
        return QString::fromLatin1(VarsayilanDestekAdresi);
    return url.toString();
}

QString Tanaform::OdaDurumuBasligi() const {
    // Panel 3 holds the user name shown after the date.
    return ProgramTarihiMetni() + QStringLiteral(" Tarihli Oda Durumu  /  Kullanıcı: ") + PanelMetni(3);
}

// --- commands ---------------------------------------------------------------------------------

void Tanaform::komutlariKur() {
    komutlar_ = AnaKomutlar(*this);

    QMap<QString, QMenu*> menuler;
    // Creates menus on demand by path: "A/B" makes A on the menu bar and then B under A, each only
    // once thanks to the map. A top-level path starting with @ makes a free-standing menu for a
    // tool button.
    std::function<QMenu*(const QString&)> menuBul = [&](const QString& yol) -> QMenu* {
        if (menuler.contains(yol))
            return menuler.value(yol);
        const int kesme = int(yol.lastIndexOf(QLatin1Char('/')));
        QMenu* m = nullptr;
        if (kesme < 0) {
            if (yol.startsWith(QLatin1Char('@'))) {
                m = new QMenu(this);   // drop-down of a tool-bar button only
            } else {
                m = ui->MainMenu1->addMenu(yol);
            }
        } else {
            m = menuBul(yol.left(kesme))->addMenu(yol.mid(kesme + 1));
        }
        m->setObjectName(QStringLiteral("mnu") + QString(yol).remove(QLatin1Char('@')));
        menuler.insert(yol, m);
        return m;
    };

    for (const Komut& k : komutlar_) {
        // A command without a title or menu path gets no menu item; it can still be reached by its
        // keys or a tool button.
        if (k.baslik.isEmpty() || k.menu.isEmpty())
            continue;
        QMenu* m = menuBul(k.menu);
        QAction* a = m->addAction(k.baslik);
        a->setObjectName(QStringLiteral("act") + k.ad);
        if (!k.kisayol.isEmpty()) {
            a->setShortcut(k.kisayol);
            // With WindowShortcut context the shortcut fires only while this window is active.
            a->setShortcutContext(Qt::WindowShortcut);
        }
        const QString ad = k.ad;
        // The action keeps only the command name and looks the command up when triggered; any
        // exception goes to runReported.
        connect(a, &QAction::triggered, this, [this, ad] { kp::sys::runReported([&] { KomutCalistir(ad); }); });
        eylemler_.insert(k.ad, a);
    }

    QFont dugmeYazisi = font();
    ToolBar1->setStyleSheet(QStringLiteral("QToolButton { padding: 2px 3px; }"));
    // A "|" in the tool-bar order adds an expanding spacer, which pushes the following buttons to
    // the right.
    for (const QString& ad : AracCubuguSirasi()) {
        if (ad == QLatin1String("|")) {
            auto* bosluk = new QWidget(ToolBar1);
            bosluk->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            bosluk->setMinimumWidth(0);
            ToolBar1->addWidget(bosluk);
            continue;
        }
        auto* b = new QToolButton(ToolBar1);
        b->setFont(dugmeYazisi);
        b->setMinimumHeight(48);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setFocusPolicy(Qt::NoFocus);
        if (ad == GrafikMenusu) {
            b->setObjectName(QStringLiteral("btnGrafikler"));
            b->setText(QStringLiteral("&Grafikler"));
            b->setMenu(menuBul(GrafikMenusu));
            b->setPopupMode(QToolButton::InstantPopup);
        } else {
            const Komut* k = KomutBul(ad);
            if (!k)
                continue;
            b->setObjectName(QStringLiteral("btn") + ad);
            b->setText(k->aracBaslik);
            connect(b, &QToolButton::clicked, this, [this, ad] { kp::sys::runReported([&] { KomutCalistir(ad); }); });
            dugmeler_.insert(ad, b);
        }
        ToolBar1->addWidget(b);
    }
}

void Tanaform::komutDurumlari() {
    for (const Komut& k : komutlar_) {
        // A command is enabled exactly when an opener (ac) has been attached to it.
        const bool var = bool(k.ac);
        if (QAction* a = eylemler_.value(k.ad))
            a->setEnabled(var);
        if (QToolButton* b = dugmeler_.value(k.ad))
            b->setEnabled(var);
    }
}

const Komut* Tanaform::KomutBul(const QString& ad) const {
    for (const Komut& k : komutlar_)
        if (k.ad == ad)
            return &k;
    return nullptr;
}

QAction* Tanaform::KomutEylemi(const QString& ad) const {
    return eylemler_.value(ad);
}

QToolButton* Tanaform::KomutDugmesi(const QString& ad) const {
    return dugmeler_.value(ad);
}

bool Tanaform::PencereBagla(const QString& ad, std::function<void()> ac) {
    for (Komut& k : komutlar_) {
        if (k.ad == ad) {
            // Attaching refreshes every enabled state; an unknown name returns false and changes
            // nothing.
            k.ac = std::move(ac);
            komutDurumlari();
            return true;
        }
    }
    return false;
}

void Tanaform::KomutCalistir(const QString& ad) {
    const Komut* bulunan = KomutBul(ad);
    if (!bulunan)
        return;
    // The right is tested here, whatever way the command was reached.
    if (bulunan->hak && !(oturum().AktifKullanici.*(bulunan->hak)))
        return;
    if (!bulunan->ac)
        return;
    // The steps run from a copy, so they are not affected if the table entry is replaced while the
    // window is open.
    const Komut k = *bulunan;   // the table may change while the window is open
    try {
        if (k.hazirla)
            k.hazirla();
        k.ac();
    } catch (...) {
        if (k.sonra) {
            try {
                k.sonra();
            } catch (...) {
                // the first error is the one reported
            }
        }
        throw;
    }
    if (k.sonra)
        k.sonra();
}

void Tanaform::ListeGecisi() {
    static const QMap<QString, QString> listeler = {
        {QStringLiteral("rez"), QStringLiteral("TFRezListesi")},
        {QStringLiteral("check"), QStringLiteral("TFKonakListe")},
        {QStringLiteral("cout"), QStringLiteral("Tfcout")},
        {QStringLiteral("giden"), QStringLiteral("TfGIDEN")},
        {QStringLiteral("iptal"), QStringLiteral("TfIPTAL")},
    };
    // The chain goes on as long as each list hands over to another one. A list that ends with
    // an error still hands over like one that closed normally; the first error goes on to the
    // caller once the chain has ended, and no key is left behind for a later list.
    std::exception_ptr hata;
    for (;;) {
        // Each round takes the key and clears it before opening, so a list that sets no new key
        // ends the chain. A key with no matching list, such as an empty one, ends it too; "rez",
        // for example, opens TFRezListesi.
        const QString anahtar = SonrakiListe;
        SonrakiListe.clear();
        const Komut* k = KomutBul(listeler.value(anahtar));
        if (!k || !k->ac)
            break;
        // The opener is copied before the call, so a change to the command table during the call
        // cannot affect it.
        const std::function<void()> ac = k->ac;
        try {
            ac();
        } catch (...) {
            if (!hata)
                hata = std::current_exception();
        }
    }
    SonrakiListe.clear();
    if (hata)
        std::rethrow_exception(hata);
}

void Tanaform::WebHatirlatma(bool baslangic) {
    // The reminder runs only when HOTEL/WEBREZUYARIKULLAN is exactly 1; the default 0 turns it
    // off.
    if (DMSTOK->AyarOku(QStringLiteral("HOTEL"), QStringLiteral("WEBREZUYARIKULLAN"),
                        QStringLiteral("0")) != QLatin1String("1"))
        return;
    DMSTOK->SorguCalistir(QStringLiteral(
        "select count(*) from REZERVAS WHERE (DURUM = 'R') AND (RANO = 'API') AND "
        "((AYIR = '0') OR (AYIR IS NULL))"));
    // Any count above zero of R-state API reservations whose AYIR is 0 or null shows the reminder.
    if (DMSTOK->q.field(0).asInt() > 0)
        Uyari(baslangic ? WebUyarisiBaslangic : WebUyarisi);
}

void Tanaform::FaturaHatirlatma() {
    if (DMSTOK->AyarOku(QStringLiteral("HOTEL"), QStringLiteral("EFATURAGONDER"),
                        QStringLiteral("0")) != QLatin1String("1"))
        return;
    DMSTOK->SorguCalistir(QStringLiteral(
        "select count(*) from EFATURA WHERE (FOLYONO <> 'Fatura gonderild')"));
    if (DMSTOK->q.field(0).asInt() > 0)
        Uyari(FaturaUyarisi);
}

// --- keys -------------------------------------------------------------------------------------

bool Tanaform::tusIsle(int tus) {
    // The first command whose key list holds the key wins; a handled key is consumed, so the
    // focused control never receives it.
    for (const Komut& k : komutlar_) {
        if (k.tuslar.contains(tus)) {
            const QString ad = k.ad;
            kp::sys::runReported([&] { KomutCalistir(ad); });
            return true;
        }
    }
    return false;
}

bool Tanaform::eventFilter(QObject* nesne, QEvent* olay) {
    if (olay->type() == QEvent::KeyPress && nesne->isWidgetType()) {
        auto* w = static_cast<QWidget*>(nesne);
        // Only keys typed into this window (not into a dialog or an open menu above it).
        QWidget* modal = QApplication::activeModalWidget();
        // Only widgets inside this main window count, and only while no other modal window is
        // active; keys for dialogs pass on untouched.
        if (w->window() == this && (!modal || modal == this)) {
            auto* ke = static_cast<QKeyEvent*>(olay);
            // An auto-repeated Escape is not handled, so holding Esc does not run its command
            // again and again; other repeated keys still trigger.
            if (!ke->isAutoRepeat() || ke->key() != Qt::Key_Escape) {
                // Shift, Ctrl and Alt are ignored: Shift+F2 is F2.
                if (tusIsle(ke->key()))
                    return true;
            }
        }
    }
    return QMainWindow::eventFilter(nesne, olay);
}

// --- start-up ---------------------------------------------------------------------------------

void Tanaform::showEvent(QShowEvent* olay) {
    QMainWindow::showEvent(olay);
    // showEvent fires on every show; the flag limits the start-up to the first one.
    if (baslatildi_)
        return;
    baslatildi_ = true;
    // The start-up runs once the window is on the screen and the event loop is going.
    QTimer::singleShot(0, this, [this] {
        bool devam = false;
        kp::sys::runReported([&] { devam = Baslat(); });
        // The program ends when the user ended it in a dialog; an error after a successful
        // login has gone to the crash reporter and the program goes on.
        if (!devam && !oturum().girisYapildi) {
            cikisOnaylandi_ = true;
            close();
            QCoreApplication::quit();
        }
    });
}

bool Tanaform::Baslat() {
    try {
        // When IlkKurulum returns false, start-up ends; if it throws, the error is reported and
        // the login dialog still follows.
        if (!IlkKurulum(*this))
            return false;
    } catch (const std::exception& e) {
        // The login dialog still opens; with no directory database only "Kapat" is of use.
        kp::sys::reportException(e);
    }

    {
        Tsirket d(*this, this);
        kp::ui::ModalScope kapsam;
        // Anything other than an accepted dialog with a completed login ends the start-up with
        // false.
        if (d.exec() != QDialog::Accepted || !d.GirisYapildi())
            return false;
    }

    TTARIHAc();
    // The date is added after a fixed suffix that ProgramTarihiGoruldu later finds and reads back.
    setWindowTitle(windowTitle() + QStringLiteral(" - Program Tarihi : ") + DBEdit1->text());
    ResimGoster();
    // An error in the web reminder is reported without failing the start-up.
    kp::sys::runReported([&] { WebHatirlatma(true); });
    return true;
}

void Tanaform::TTARIHAc() {
    TTARIH.close();
    TTARIH.open();
    QString metin;
    if (!TTARIH.isEmpty()) {
        TTARIH.first();
        metin = KisaTarih(TTARIH.field(QStringLiteral("TARIH")).asDate());
    }
    // An empty PTARIH leaves DBEdit1 empty.
    DBEdit1->setText(metin);
}

void Tanaform::ProgramTarihiGoruldu(const QDate& tarih) {
    // Before the login the caption holds no date yet: nothing to follow.
    const QString ek = QStringLiteral(" - Program Tarihi : ");
    const int yer = windowTitle().indexOf(ek);
    if (!tarih.isValid() || yer < 0)
        return;
    const QDate gosterilen = KisaTarihOku(windowTitle().mid(yer + ek.size()));
    // The shown date only moves forward: an earlier or equal date changes nothing, while a later
    // date, or a shown date that cannot be read, replaces it.
    if (gosterilen.isValid() && tarih <= gosterilen)
        return;
    DBEdit1->setText(KisaTarih(tarih));
    // Everything after the suffix is replaced, so the date must stay the last part of the caption.
    setWindowTitle(windowTitle().left(yer) + ek + DBEdit1->text());
}

void Tanaform::ResimGoster() {
    const QDir klasor(kp::sys::Paths::filePath(QStringLiteral("logo")));
    if (!klasor.exists())
        return;
    QStringList dosyalar = klasor.entryList(
        {QStringLiteral("*.gif"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"),
         QStringLiteral("*.bmp"), QStringLiteral("*.ico")},
        QDir::Files | QDir::Readable);
    // A random one; a file that does not load gives its turn to another.
    while (!dosyalar.isEmpty()) {
        // Each try removes its name from the list, so every file is tried at most once and the
        // loop always ends.
        const int i = int(QRandomGenerator::global()->bounded(int(dosyalar.size())));
        QPixmap resim(klasor.filePath(dosyalar.takeAt(i)));
        if (resim.isNull())
            continue;
        // The logo replaces the label's large bold text and is stretched to the label's size.
        Image1->setText(QString());
        Image1->setPixmap(resim);
        Image1->setScaledContents(true);
        return;
    }
}

// --- closing ----------------------------------------------------------------------------------

void Tanaform::closeEvent(QCloseEvent* olay) {
    if (!cikisOnaylandi_) {
        bool evet = false;
        // A question that throws leaves evet false, which counts as no and keeps the window open.
        kp::sys::runReported([&] { evet = Onay(KapanisSorusu); });
        if (!evet) {
            olay->ignore();
            return;
        }
        // Once confirmed, the question is not asked again for this window.
        cikisOnaylandi_ = true;
    }
    TTARIH.close();
    // Stops the clock so it no longer updates the panels after closing.
    saat_->stop();
    olay->accept();
}
