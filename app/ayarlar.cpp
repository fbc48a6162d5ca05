/*
 * A modal grid over the shared settings dataset of DMSTOK. The constructor builds the title, grid
 * and buttons, and hooks the dataset so a key another row holds is refused before posting.
 * showEvent opens the dataset and attaches it on first show. done stores or drops a pending row
 * before closing. The destructor undoes every hook, because the dataset outlives the dialog.
 */
#include "app/ayarlar.h"

#include "platform/db/dataset.h"
#include "platform/ui/data_grid.h"
#include "hotel/dms.h"
#include "hotel/yardimci.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <stdexcept>

using kp::db::Dataset;

TFAyarlar::TFAyarlar(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FAyarlar"));
    setWindowTitle(QStringLiteral("FAyarlar"));
    resize(760, 520);
    Baslik = new QLabel(QStringLiteral("Ayarlar"), this);
    Baslik->setObjectName(QStringLiteral("Baslik"));
    QFont f = Baslik->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    Baslik->setFont(f);

    Grid = new kp::ui::DataGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setColumns({QStringLiteral("Bolum"), QStringLiteral("Ayar"), QStringLiteral("Deger")});
    Grid->setCaption(QStringLiteral("Bolum"), QStringLiteral("Bolum"));
    Grid->setCaption(QStringLiteral("Ayar"), QStringLiteral("Ayar"));
    Grid->setCaption(QStringLiteral("Deger"), QStringLiteral("Deger"));
    Grid->setEditable(true);
    Grid->setDropRefusedRows(true);

    // Auto-default is off on each button so pressing Enter in the grid does not trigger one of
    // them.
    auto dugme = [this](QPushButton*& b, const char* ad, const QString& baslik) {
        b = new QPushButton(baslik, this);
        b->setObjectName(QString::fromLatin1(ad));
        b->setAutoDefault(false);
    };
    dugme(BtnKapat, "BtnKapat", QStringLiteral("Kapat"));
    dugme(BtnYenile, "BtnYenile", QStringLiteral("Yenile"));
    dugme(BtnExcel, "BtnExcel", QStringLiteral("Excel'e Aktar"));
    dugme(BtnYazdir, "BtnYazdir", QStringLiteral("Yazdir"));
    BtnExcel->setEnabled(false);
    BtnYazdir->setEnabled(false);
    // reject() goes through the done override below, so closing with an unsaved row still asks
    // first.
    connect(BtnKapat, &QPushButton::clicked, this, [this] { reject(); });

    auto* dugmeler = new QHBoxLayout;
    dugmeler->addWidget(BtnYenile);
    dugmeler->addWidget(BtnExcel);
    dugmeler->addWidget(BtnYazdir);
    dugmeler->addStretch(1);
    dugmeler->addWidget(BtnKapat);
    auto* ana = new QVBoxLayout(this);
    ana->addWidget(Baslik);
    ana->addWidget(Grid, 1);
    ana->addLayout(dugmeler);

    // A key another row already holds (compared as the settings store compares keys) is
    // refused before the database would: the row stays in edit to be corrected. An edited row
    // is told apart from the others by the key it had when the edit began.
    Dataset& a = ds();
    // The key is captured as editing starts, before any field changes, in the order of
    // AnahtarAlanlari (Bolum, Modul, Ayar); beforePost needs it to recognise the row being edited.
    connect(&a, &Dataset::stateChanged, this, [this](Dataset::State s) {
        if (s == Dataset::State::Edit)
            for (int i = 0; i < 3; ++i)
                eskiAnahtar_[i] = ds().field(AnahtarAlanlari[i]).asString();
    });
    // The earlier hook is kept, run first, and restored in the destructor, since the dataset is
    // shared and this lambda captures the dialog.
    eskiBeforePost_ = a.beforePost;
    a.beforePost = [this](Dataset& d) {
        if (eskiBeforePost_)
            eskiBeforePost_(d);
        // Both sides go through TRFOLD, so the duplicate test uses that folded form, not the raw
        // text.
        QString sql = QStringLiteral("SELECT COUNT(*) FROM AYAR WHERE TRFOLD(Modul) = TRFOLD(:M) "
                                     "AND TRFOLD(Bolum) = TRFOLD(:B) AND TRFOLD(Ayar) = TRFOLD(:A)");
        kp::db::Params p{{QStringLiteral("M"), d.field(QStringLiteral("Modul")).asString()},
                         {QStringLiteral("B"), d.field(QStringLiteral("Bolum")).asString()},
                         {QStringLiteral("A"), d.field(QStringLiteral("Ayar")).asString()}};
        // An insert counts every matching row; an edit leaves out the row's own stored key,
        // compared exactly. Example: posting an edited row whose key is unchanged matches only
        // itself, the exclusion removes it, the count is 0 and the post goes on.
        if (d.state() == Dataset::State::Edit) {
            sql += QStringLiteral(" AND NOT (Modul = :EM AND Bolum = :EB AND Ayar = :EA)");
            // Indices follow AnahtarAlanlari: 0 is Bolum, 1 Modul, 2 Ayar.
            p.set(QStringLiteral("EB"), eskiAnahtar_[0]);
            p.set(QStringLiteral("EM"), eskiAnahtar_[1]);
            p.set(QStringLiteral("EA"), eskiAnahtar_[2]);
        }
        // Throwing stops the post, so the row keeps the user's values in edit state.
        if (d.connection()->scalar(sql, p).toInt() > 0)
            throw std::runtime_error(
                QStringLiteral("İşlem Onaylanmadı Nedeni :\r\nNo Kullanılmış!\r\nYeni Kodu girin!").toStdString());
    };
}

TFAyarlar::~TFAyarlar() {
    Dataset& a = ds();
    // Detaching first means the cancel and close below no longer reach this dialog or its grid.
    disconnect(&a, nullptr, this, nullptr);
    a.beforePost = eskiBeforePost_;
    Grid->setDataset(nullptr);
    if (a.state() == Dataset::State::Edit || a.state() == Dataset::State::Insert)
        a.cancel();
    a.close();
}

// Every member works on this one shared dataset; the dialog holds no data of its own.
Dataset& TFAyarlar::ds() const { return DMSTOK->TAyar; }

void TFAyarlar::showEvent(QShowEvent* olay) {
    QDialog::showEvent(olay);
    Dataset& a = ds();
    // Opening and attaching happen only while the dataset is closed, so showing the dialog again
    // does not reopen it or reset the grid.
    if (!a.isOpen()) {
        a.open();
        Grid->setDataset(&a);
        Grid->view()->setFocus();
    }
}

void TFAyarlar::done(int sonuc) {
    Dataset& a = ds();
    // Commits the open cell editor first so a value still being typed counts as a pending change.
    Grid->commitEditor();
    if (a.state() == Dataset::State::Edit || a.state() == Dataset::State::Insert) {
        if (Onay(QStringLiteral("Degisiklikler kaydedilsin mi?"))) {
            if (!Grid->postPending())
                return;     // refused: the message was shown, the row waits for a correction
        } else {
            a.cancel();
            return;         // the change is gone; the window stays open
        }
    }
    QDialog::done(sonuc);
}
