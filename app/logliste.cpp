/*
 * A log browser over the shared DMSTOK->QLOGLISTE dataset. Rows load three ways: by date range, by
 * the four search boxes, or as the whole table. Each search runs through a single-shot timer that
 * restarts on every keystroke, and the date and whole-list paths stop that timer first so a
 * pending search cannot replace their result. The text box below the grid follows the dataset's
 * current-row and reset signals.
 */
#include "app/logliste.h"

#include "platform/db/dataset.h"
#include "platform/db/dialect.h"
#include "platform/db/search_condition.h"
#include "hotel/dms.h"

#include <QApplication>
#include <QCheckBox>
#include "platform/ui/typed_boxes.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using kp::db::Dataset;

namespace {
// Grid column order.
const QStringList Kolonlar = {QStringLiteral("LOGID"), QStringLiteral("TARIH"), QStringLiteral("SAAT"),
                              QStringLiteral("TABLO"), QStringLiteral("KULLANICI"), QStringLiteral("ISLEM"),
                              QStringLiteral("KAYITNO"), QStringLiteral("DEGISIKLIK")};
}

// The base window works on the shared dataset, which persists after this window is gone.
TFLogListe::TFLogListe(QWidget* parent) : kp::ui::ListWindow(&DMSTOK->QLOGLISTE, parent) {
    setObjectName(QStringLiteral("FLogListe"));
    setWindowTitle(QStringLiteral("Log Listesi"));
    setWindowState(windowState() | Qt::WindowMaximized);

    auto* panel = new QGridLayout;
    // Puts the label in row 0 above its box in row 1. Each text change restarts the timer, so with
    // AramaGecikmesi at 400, typing "abc" quickly runs LogFiltrele once, 400 ms after the "c".
    auto kutu = [&](QLineEdit*& e, const char* ad, const QString& etiket, int sutun) {
        e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(ad));
        auto* l = new QLabel(etiket, this);
        l->setBuddy(e);
        panel->addWidget(l, 0, sutun);
        panel->addWidget(e, 1, sutun);
        connect(e, &QLineEdit::textChanged, this, [this] { arama_.start(); });
    };
    kutu(ARA_ID, "ARA_ID", QStringLiteral("K.No"), 0);
    kutu(ARA_AD, "ARA_AD", QStringLiteral("&Kullanıcı"), 1);
    kutu(ARA_ODANO, "ARA_ODANO", QStringLiteral("İçinde Ara"), 2);
    kutu(Edit1, "Edit1", QStringLiteral("Tablo"), 3);
    auto tarih = [&](kp::ui::DateBox*& d, const char* ad, int sutun) {
        // Both dates start at today's date.
        d = new kp::ui::DateBox(QDate::currentDate(), this);
        d->setObjectName(QString::fromLatin1(ad));
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        panel->addWidget(d, 1, sutun);
    };
    tarih(DBAS, "DBAS", 4);
    tarih(DSON, "DSON", 5);
    BtnTarih = new QPushButton(QStringLiteral("Tarih Aralığı"), this);
    BtnTarih->setObjectName(QStringLiteral("BtnTarih"));
    BtnTarih->setAutoDefault(false);
    panel->addWidget(BtnTarih, 1, 6);
    CheckBox1 = new QCheckBox(QStringLiteral("CheckBox1"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    panel->addWidget(CheckBox1, 0, 6);
    // The "İçinde Ara" column gets twice the spare width.
    panel->setColumnStretch(2, 2);
    mainLayout()->insertLayout(0, panel);

    BtnTumListe = addCommand(QStringLiteral("BtnTumListe"), QStringLiteral("Tüm &Liste"), [this] { TumListe(); },
                             QKeySequence(Qt::Key_F11));
    BtnYazdir = addCommand(QStringLiteral("BtnYazdir"), QStringLiteral("Yazdır"), [this] { print(); });
    // The print handler is checked only here, so it must be installed before this window is built.
    BtnYazdir->setEnabled(hasPrintHandler());
    BtnExcel = addCommand(QStringLiteral("BtnExcel"), QStringLiteral("Ecxel Aktar"), [this] { exportRows(); });
    QMenu* yardimci = addMenuButton(QStringLiteral("BtnYardimci"), QStringLiteral("Yardımcı İşlemler"));
    QAction* kaydet = yardimci->addAction(QStringLiteral("Listeyi  Kaydet"));
    kaydet->setObjectName(QStringLiteral("GridKaydet1"));
    connect(kaydet, &QAction::triggered, this, [this] { saveLayout(); });
    commandBar()->addStretch(1);
    BtnKapat = addCommand(QStringLiteral("BtnKapat"), QStringLiteral("Kapat"), [this] { reject(); });
    connect(BtnTarih, &QPushButton::clicked, this, [this] { TarihAraligi(); });
    setReportKey(QStringLiteral("LogListe"));

    kp::ui::DataGrid* g = grid();
    g->setColumns(Kolonlar);
    g->setFooterCount(QStringLiteral("LOGID"));
    g->setLayoutName(QStringLiteral("logListe"));

    MemoDegisiklik = new QPlainTextEdit(this);
    MemoDegisiklik->setObjectName(QStringLiteral("MemoDegisiklik"));
    MemoDegisiklik->setReadOnly(true);
    MemoDegisiklik->setMaximumHeight(120);
    mainLayout()->addWidget(MemoDegisiklik);
    Dataset& ds = DMSTOK->QLOGLISTE;
    // Either signal can change which row is current, so both refresh the text box.
    connect(&ds, &Dataset::currentRowChanged, this, [this] { memoYaz(); });
    connect(&ds, &Dataset::rowsReset, this, [this] { memoYaz(); });

    arama_.setSingleShot(true);
    arama_.setInterval(AramaGecikmesi);
    connect(&arama_, &QTimer::timeout, this, [this] { LogFiltrele(); });
    // The list is empty until the user asks for rows.
    ds.close();
    memoYaz();
}

// The dataset belongs to DMSTOK and stays after this window, so its connections to this window and
// the grid's link to it are cut here.
TFLogListe::~TFLogListe() {
    disconnect(&DMSTOK->QLOGLISTE, nullptr, this, nullptr);
    grid()->setDataset(nullptr);
}

// Shows an empty text when the dataset is closed or has no rows.
void TFLogListe::memoYaz() {
    const Dataset& ds = DMSTOK->QLOGLISTE;
    MemoDegisiklik->setPlainText(ds.isOpen() && !ds.isEmpty() ? ds.field(QStringLiteral("DEGISIKLIK")).asString()
                                                              : QString());
}

void TFLogListe::TarihAraligi() {
    arama_.stop();
    grid()->clearFilter();
    const QDate bas = DBAS->date(), son = DSON->date();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // BETWEEN includes both ends. With DBAS and DSON both set to 5.3, the result is that day's
    // rows ordered by TARIH and then LOGID.
    DMSTOK->TabloAc(DMSTOK->QLOGLISTE, QStringLiteral("LOG"), QStringLiteral("TARIH BETWEEN :BAS AND :SON"),
                    {{QStringLiteral("BAS"), bas}, {QStringLiteral("SON"), son}},
                    QStringLiteral("TARIH, LOGID"));
    QApplication::restoreOverrideCursor();
    grid()->setRange(QStringLiteral("TARIH"), bas, son);
    grid()->view()->setFocus();
}

// Search texts reach the SQL as named parameters P1 to P4 in p, not inside the condition text, and
// the condition starts from 1=1.
void TFLogListe::LogFiltrele() {
    arama_.stop();
    kp::db::Params p;
    const QString kosul = kp::db::SearchCondition(p, QStringLiteral("1=1"))
                              .folded(ARA_ID->text(), QStringLiteral("KAYITNO"), QStringLiteral("P1"))
                              .folded(ARA_AD->text(), QStringLiteral("KULLANICI"), QStringLiteral("P2"))
                              .folded(ARA_ODANO->text(), QStringLiteral("DEGISIKLIK"), QStringLiteral("P3"))
                              .folded(Edit1->text(), QStringLiteral("TABLO"), QStringLiteral("P4"))
                              .sql();
    DMSTOK->TabloAc(DMSTOK->QLOGLISTE, QStringLiteral("LOG"), kosul, p,
                    QStringLiteral("LOGID"));
}

// Loads the whole table, newest first by date and then by LOGID, with the grid filter cleared.
void TFLogListe::TumListe() {
    arama_.stop();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    grid()->clearFilter();
    for (QLineEdit* e : {ARA_ID, ARA_AD, ARA_ODANO}) {
        // Blocking textChanged keeps clear() from restarting the timer. Otherwise LogFiltrele
        // would run 400 ms later and replace the whole list.
        QSignalBlocker b(e);
        e->clear();
    }
    DMSTOK->TabloAc(DMSTOK->QLOGLISTE, QStringLiteral("LOG"), QString(), {},
                    QStringLiteral("TARIH DESC, LOGID DESC"));
    QApplication::restoreOverrideCursor();
    grid()->view()->setFocus();
}
