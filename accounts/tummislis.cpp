/*
 * Search window over past guests. The DMSTOK->QTumKayit dataset is shown in a grid and searched
 * again by name once typing pauses; the chosen row is read into a GecmisKisi and handed to the
 * receiver given at construction. GecmisMisafirSec runs the first search by identity number or
 * name, and opens the window only when rows were found. It writes the chosen person into the card
 * through KisiyiKartaYaz and closes the dataset afterwards. F6, the F6 Aktar button, Enter in the
 * grid and activating a row all go through Aktar.
 */
#include "accounts/tummislis.h"

#include "platform/ui/data_grid.h"
#include "platform/ui/messages.h"
#include "hotel/dms.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

TFTumMisLis::TFTumMisLis(const QString& baslik, std::function<void(const GecmisKisi&)> alici, QWidget* parent)
    : QDialog(parent), alici_(std::move(alici)) {
    setObjectName(QStringLiteral("FTumMisLis"));
    setWindowTitle(baslik);
    auto* ana = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    auto* etiket = new QLabel(QStringLiteral("Adı Soyadı "), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    etiket->setBuddy(Edit1);
    ust->addWidget(etiket);
    ust->addWidget(Edit1, 1);
    auto* yardim = new QToolButton(this);
    yardim->setText(QStringLiteral("Yardımcı İşlemler"));
    yardim->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(yardim);
    yardim->setMenu(menu);
    ust->addWidget(yardim);
    ana->addLayout(ust);

    K_ = new kp::ui::DataGrid(this);
    K_->setObjectName(QStringLiteral("K_"));
    K_->setDataset(&DMSTOK->QTumKayit);
    K_->setColumns({QStringLiteral("ADSOYADI"), QStringLiteral("TEL"), QStringLiteral("UYE"), QStringLiteral("ODANO"),
                    QStringLiteral("TCKIMLIK"), QStringLiteral("BABAADI"), QStringLiteral("ANAADI"), QStringLiteral("DOGUMYERI"),
                    QStringLiteral("RGTAR"), QStringLiteral("RCITAR"), QStringLiteral("KIMSERINO"), QStringLiteral("UYRUK"),
                    QStringLiteral("KIMTURU"), QStringLiteral("CINSIYET"), QStringLiteral("DOGTAR"), QStringLiteral("MEDHALI"),
                    QStringLiteral("DURUM"), QStringLiteral("ADRES"), QStringLiteral("ODAUCTL"), QStringLiteral("CARIKODU"),
                    QStringLiteral("IL"), QStringLiteral("ILCE"), QStringLiteral("PLAKA"), QStringLiteral("ID")});
    K_->setCaption(QStringLiteral("ADSOYADI"), QStringLiteral("Adı Soyadı"));
    K_->setCaption(QStringLiteral("RGTAR"), QStringLiteral("Giriş"));
    K_->setCaption(QStringLiteral("RCITAR"), QStringLiteral("Çıkış"));
    K_->setFilterRowVisible(true);
    K_->setFooterCount(QStringLiteral("ADSOYADI"));
    K_->setLayoutName(QStringLiteral("TumListe"));
    // The filter sees Enter in the grid view before the view handles it, so Enter hands over the
    // current row.
    K_->view()->installEventFilter(this);
    connect(K_, &kp::ui::DataGrid::rowActivated, this, [this] { Aktar(); });
    ana->addWidget(K_, 1);
    // Saves the grid's column layout under the name TumListe set above.
    menu->addAction(QStringLiteral("Listeyi  Kaydet"), this, [this] { K_->saveLayout(); });

    auto* alt = new QHBoxLayout;
    // Makes each bottom button with autoDefault off, so Enter in the name box does not press one
    // of them.
    auto dugme = [&](const QString& ad, const QString& baslik, std::function<void()> is) {
        auto* b = new QPushButton(baslik, this);
        b->setObjectName(ad);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, is);
        alt->addWidget(b);
        return b;
    };
    dugme(QStringLiteral("oxaktar"), QStringLiteral("F6 Aktar"), [this] { Aktar(); });
    dugme(QStringLiteral("oxButton3"), QStringLiteral("Excel Gönder"), [this] { DMSTOK->ExceleAktar(*K_->view()); });
    alt->addStretch();
    dugme(QStringLiteral("B_KAPAT"), QStringLiteral("Kapat"), [this] { reject(); });
    ana->addLayout(alt);
    auto* f6 = new QShortcut(QKeySequence(Qt::Key_F6), this);
    connect(f6, &QShortcut::activated, this, [this] { Aktar(); });

    // Every user edit (textEdited, not setText) restarts this single-shot timer, so AdlaAra runs
    // once, 300 ms after typing stops.
    arama_ = new QTimer(this);
    arama_->setSingleShot(true);
    arama_->setInterval(300);
    connect(arama_, &QTimer::timeout, this, [this] { AdlaAra(); });
    connect(Edit1, &QLineEdit::textEdited, arama_, qOverload<>(&QTimer::start));
    resize(980, 560);
    // The grid starts on the first row of whatever the caller loaded into the shared dataset.
    DMSTOK->QTumKayit.first();
}

void TFTumMisLis::AdlaAra() {
    // Searches with the typed name and no identity number.
    DMSTOK->GecmisMisafirAc(Edit1->text(), QString());
    // An empty box searches every name: the latest visits of each table.
    if (Edit1->text().trimmed().isEmpty()) {
        DMSTOK->QTumKayit.close();
        // Only the adi parameter is changed before reopening; the query set by GecmisMisafirAc is
        // kept.
        DMSTOK->QTumKayit.setParam(QStringLiteral("adi"), QStringLiteral("%"));
        DMSTOK->QTumKayit.open();
    }
}

void TFTumMisLis::Aktar() {
    const kp::db::Dataset& q = DMSTOK->QTumKayit;
    // Without a receiver, or with a closed or empty dataset, nothing happens; otherwise the
    // current row is handed over and the window accepts.
    if (!alici_ || !q.isOpen() || q.isEmpty())
        return;
    alici_(GecmisKisiOku(q));
    accept();
}

bool TFTumMisLis::eventFilter(QObject* o, QEvent* e) {
    if (o == K_->view() && e->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent*>(e)->key();
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
            Aktar();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFTumMisLis::done(int r) {
    // Every close, accept or reject, passes through here, so the grid's filter is always cleared
    // before the result is set.
    K_->clearFilter();
    QDialog::done(r);
}

namespace {

bool gecmisMisafirSec(QWidget* kart, const std::function<void(const GecmisKisi&)>& yaz, const QString& adi,
                      const QString& tc, const QString& baslik) {
    // A non-blank identity number searches alone; the name is used only when tc is blank.
    DMSTOK->GecmisMisafirAc(tc.trimmed().isEmpty() ? adi : QString(), tc);
    bool aktarildi = false;
    if (!DMSTOK->QTumKayit.isEmpty()) {
        // The receiver writes the person and records that a handover took place, which becomes the
        // return value; the window exists only inside this block.
        TFTumMisLis f(baslik, [&](const GecmisKisi& k) {
            yaz(k);
            aktarildi = true;
        }, kart);
        kp::ui::ModalScope kapsam;
        f.exec();
    }
    // Closed in every case: nothing found, a person chosen, or the window cancelled.
    DMSTOK->QTumKayit.close();
    return aktarildi;
}

} // namespace

bool GecmisMisafirSec(QWidget* kart, const KisiKutulari& kutular, const QString& adi, const QString& tc,
                      const QString& baslik, KartTuru tur) {
    // Binds the card's boxes and card type into the receiver passed to the shared opener.
    return gecmisMisafirSec(kart, [&](const GecmisKisi& k) { KisiyiKartaYaz(k, kutular, tur); }, adi, tc, baslik);
}
