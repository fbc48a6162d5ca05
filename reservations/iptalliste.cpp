/*
 * Lists the cancelled-guest rows of IPTAL through the shared QIPTAL dataset and lets a permitted
 * user move one back to the reservations. Each view reloads QIPTAL through oku with its own
 * condition and order. The views are the debounced search boxes, the cancellation date, the
 * program day on first show, the whole table, and the program day's changes after a restore.
 * Closing clears the grid filter and closes the dataset.
 */
#include "reservations/iptalliste.h"

#include "platform/ui/messages.h"
#include "reservations/misafirliste.h"
#include "reservations/rezislem.h"
#include "hotel/dms.h"
#include "hotel/oturum.h"
#include "hotel/programtarihi.h"
#include "hotel/yardimci.h"

#include <QAction>
#include "platform/ui/typed_boxes.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTimer>

using kp::db::Dataset;

TfIPTAL::TfIPTAL(QWidget* parent) : kp::ui::ListWindow(&DMSTOK->QIPTAL, parent) {
    setObjectName(QStringLiteral("fIPTAL"));
    setWindowTitle(QStringLiteral("İptal Misafir Bilgileri"));
    auto* g = grid();
    g->setFilterRowVisible(true);
    g->setFilterPrompt(QStringLiteral("Arama için tıklayınız."));
    g->setFooterCount(QStringLiteral("ID"));
    g->setLayoutName(QStringLiteral("IptalListe"));
    // Every column of IPTAL but ORTAKTOP and KACODA, captioned with its name.
    QObject::connect(&DMSTOK->QIPTAL, &Dataset::opened, g, [g] {
        // Runs on every open of QIPTAL, so each reload sets the columns again from the fields it
        // returned.
        QStringList alanlar = DMSTOK->QIPTAL.fieldNames();
        alanlar.removeIf([](const QString& a) {
            return a.compare(QLatin1String("ORTAKTOP"), Qt::CaseInsensitive) == 0 ||
                   a.compare(QLatin1String("KACODA"), Qt::CaseInsensitive) == 0;
        });
        g->setColumns(alanlar);
    });

    auto* arama = new QWidget(this);
    auto* al = new QHBoxLayout(arama);
    al->setContentsMargins(0, 0, 0, 0);
    Edit1 = AramaKutusu(al, "Edit1", QStringLiteral("Fiş No (ID)"), 90);
    Edit2 = AramaKutusu(al, "Edit2", QStringLiteral("Adı Soyadı (İçinde geçen)"), 220);
    ARA_CARIKODU = AramaKutusu(al, "ARA_CARIKODU", QStringLiteral("Cari &Kodu"), 120);
    DateTimePicker1 = new kp::ui::DateBox(arama);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    DateTimePicker1->setCalendarPopup(true);
    DateTimePicker1->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    al->addSpacing(20);
    al->addWidget(DateTimePicker1);
    auto* tarihDugmesi = new QPushButton(QStringLiteral("İptal Tarihi"), arama);
    tarihDugmesi->setObjectName(QStringLiteral("BTNIPTALTARIHI"));
    tarihDugmesi->setAutoDefault(false);
    connect(tarihDugmesi, &QPushButton::clicked, this, [this] { IptalTarihi(); });
    al->addWidget(tarihDugmesi);
    al->addStretch();
    mainLayout()->insertWidget(1, arama);
    // Each keystroke restarts the 350 ms single-shot timer, so the search runs once typing pauses;
    // Enter stops the timer and searches at once, so the search does not run twice.
    auto* zaman = new QTimer(this);
    zaman->setSingleShot(true);
    zaman->setInterval(350);
    connect(zaman, &QTimer::timeout, this, [this] { IptalFiltrele(); });
    for (QLineEdit* e : {Edit1, Edit2, ARA_CARIKODU})
        connect(e, &QLineEdit::textChanged, zaman, qOverload<>(&QTimer::start));
    for (QLineEdit* e : {Edit1, Edit2, ARA_CARIKODU})
        connect(e, &QLineEdit::returnPressed, this, [this, zaman] {
            zaman->stop();
            IptalFiltrele();
        });

    addCommand(QStringLiteral("BTNGERIAL"), QStringLiteral("Rezervasyon Geri Al"), [this] { GeriAl(); });
    // "Tüm Liste" has no key: F12 is the window's only function key.
    addCommand(QStringLiteral("BTNTUMLISTE"), QStringLiteral("Tüm Liste"), [this] { TumListe(); });
    setReportKey(QStringLiteral("İptalListe"));
    addCommand(QStringLiteral("BTNYAZDIR"), QStringLiteral("F12 Yazdır"), [this] { print(); }, QKeySequence(Qt::Key_F12));
    addCommand(QStringLiteral("BTNEXCEL"), QStringLiteral("Ecxel Aktar"), [this] { exportRows(); });
    commandBar()->addStretch();
    addCommand(QStringLiteral("BTNKAPAT"), QStringLiteral("Kapat"), [this] { reject(); });
    // Adds an entry to the grid's context menu that runs is when triggered.
    auto eylem = [this, g](const QString& baslik, std::function<void()> is) {
        auto* a = new QAction(baslik, this);
        connect(a, &QAction::triggered, this, [is] { is(); });
        g->addMenuAction(a);
    };
    eylem(QStringLiteral("Seçili Kayıtı Rezervasyon Listesine Al"), [this] { GeriAl(); });
    eylem(QStringLiteral("Rapor Önizleme"), [this] { print(); });
    auto* liste = new QMenu(QStringLiteral("Liste "), this);
    liste->addAction(QStringLiteral("Excel"), this, [this] { exportRows(); });
    g->addMenuAction(liste->menuAction());
    eylem(QStringLiteral("Listeyi Kaydet"), [this] { saveLayout(); });

    ListeSekmeleri = MisafirListeSekmeleri(this, 4, &SecilenListe);
}

void TfIPTAL::oku(const QString& kosul, const kp::db::Params& p, const QString& siralama, bool ilk) {
    // The first-read variant is used only by the search boxes; every other view uses TabloAc.
    if (ilk)
        DMSTOK->TabloAcIlk(DMSTOK->QIPTAL, QStringLiteral("IPTAL"), kosul, p, siralama);
    else
        DMSTOK->TabloAc(DMSTOK->QIPTAL, QStringLiteral("IPTAL"), kosul, p, siralama);
}

void TfIPTAL::IptalFiltrele() {
    kp::db::Params p;
    // The four search texts in order, the third always empty, added to the base condition "1=1".
    const QString kosul =
        AramaKosulu(QStringLiteral("1=1"), {Edit1->text(), Edit2->text(), QString(), ARA_CARIKODU->text()}, p);
    oku(kosul, p, QStringLiteral("DEGISTAR DESC, ID DESC"), true);
}

void TfIPTAL::TumListe() { oku({}, {}, QStringLiteral("RGTAR, ID"), false); }

void TfIPTAL::IptalTarihi() {
    // Only rows with DURUM 'I' whose change date is the picker's day.
    oku(QStringLiteral("DURUM = 'I' AND DEGISTAR = :T"), {{QStringLiteral("T"), DateTimePicker1->date()}},
        QStringLiteral("DEGISTAR ASC, ID ASC"), false);
}

void TfIPTAL::GunListesi() {
    oku(QStringLiteral("DEGISTAR = :T"), {{QStringLiteral("T"), ProgramTarihi(*DMSTOK->bag)}}, QStringLiteral("DEGISTAR DESC, ID DESC"),
        false);
}

void TfIPTAL::GeriAl() {
    Dataset& q = DMSTOK->QIPTAL;
    if (!q.isOpen() || q.isEmpty()) {
        Uyari(QStringLiteral("RecordCount Kayıt Seçmeden İşlem Yapamazsınız !"));
        return;
    }
    const qint64 id = q.field(QStringLiteral("ID")).asInt64();
    // Without the DUZELT right, or on a row with ID 0, nothing happens and no message is shown.
    if (!oturum().AktifKullanici.DUZELT || id == 0)
        return;
    if (!Onay(q.field(QStringLiteral("ADSOYADI")).asString() + QStringLiteral(" Adlı Kişi\r\n\r\nGiriş Tarihi : ") +
              KisaTarih(q.field(QStringLiteral("RGTAR")).asDate()) +
              QStringLiteral("\r\nRezervasyon Listesine Alınacaktır Emin Misiniz?\r\nKayıtı Rezervasyon Listesine Alma İşlemi")))
        return;
    const QDate ptarih = ProgramTarihi(*DMSTOK->bag);
    QString odaNotu;
    // IptalGeriAl may fill odaNotu; it is shown only when the restore succeeded.
    const bool ok = IptalGeriAl(*DMSTOK, id, ptarih, &odaNotu);
    if (ok && !odaNotu.isEmpty())
        Uyari(odaNotu);
    // The list reloads with the program day's changes whether or not the restore succeeded.
    oku(QStringLiteral("DEGISTAR = :T"), {{QStringLiteral("T"), ptarih}}, QStringLiteral("RGTAR ASC, ID ASC"), false);
    grid()->view()->setFocus();
}

void TfIPTAL::showEvent(QShowEvent* e) {
    kp::ui::ListWindow::showEvent(e);
    // The tab, list and date are set on the first show only, so showing the window again keeps the
    // user's view.
    if (gosterildi_)
        return;
    gosterildi_ = true;
    ListeSekmeleri->setCurrentIndex(4);
    GunListesi();
    DateTimePicker1->setDate(ProgramTarihi(*DMSTOK->bag));
}

void TfIPTAL::done(int r) {
    // The grid filter is cleared and the shared QIPTAL closed before the dialog finishes.
    grid()->clearFilter();
    DMSTOK->QIPTAL.close();
    kp::ui::ListWindow::done(r);
}
