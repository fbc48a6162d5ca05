/*
 * Shows the rooms free in a date range in a grid and hands the chosen room to whoever opened the
 * window. The constructor builds the header, date boxes, grid and buttons, and the first query
 * waits for the first show. F11 and F12 re-run it with the boxes' dates. Which pick runs depends
 * on which target was set: a callback shows the single-pick button and closes the window after a
 * pick, while a bulk list shows the bulk button and keeps the window open. Enter, row activation
 * and F6 all go by the visibility of these buttons.
 */
#include "reservations/odataraliik.h"

#include "platform/ui/data_grid.h"
#include "platform/ui/messages.h"
#include "hotel/musaitlik.h"
#include "hotel/dms.h"
#include "hotel/yardimci.h"

#include "platform/ui/typed_boxes.h"
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

// Nothing is queried here, so a target set right after construction (TekSecimHedefi,
// TopluSecimHedefi) is already in place when showEvent fills the grid.
TFOdaTarAralik::TFOdaTarAralik(const OdaSecimIstegi& istek, QWidget* parent)
    : QDialog(parent), istek_(istek) {
    setObjectName(QStringLiteral("FOdaTarAralik"));
    setWindowTitle(QStringLiteral("Boş Odaların Listesi"));
    QBOSODA.setObjectName(QStringLiteral("QBOSODA"));
    QBOSODA.setConnection(DMSTOK->bag);
    QBOSODA.setKeyFields({QStringLiteral("ODANO")});

    auto* ana = new QVBoxLayout(this);
    PANELISMI = new QLabel(istek.aciklama, this);
    PANELISMI->setObjectName(QStringLiteral("PANELISMI"));
    PANELISMI->setFrameShape(QFrame::Panel);
    PANELISMI->setFrameShadow(QFrame::Sunken);
    PANELISMI->setAlignment(Qt::AlignCenter);
    PANELISMI->setMinimumHeight(26);
    QFont f = PANELISMI->font();
    f.setBold(true);
    PANELISMI->setFont(f);
    PANELISMI->setEnabled(false);
    ana->addWidget(PANELISMI);

    auto* ust = new QHBoxLayout;
    // Both date boxes share this setup: a Turkish-locale format with the day, month name, year and
    // weekday name. They can be edited only when the request allows the dates to change.
    auto tarihKutusu = [&](const QString& ad, const QString& etiket, const QDate& tarih) {
        auto* l = new QLabel(etiket, this);
        auto* d = new kp::ui::DateBox(tarih, this);
        d->setObjectName(ad);
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("d MMMM yyyy dddd"));
        d->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
        d->setEnabled(istek_.tarihlerDegisir);
        d->setMinimumWidth(200);
        l->setBuddy(d);
        ust->addWidget(l);
        ust->addWidget(d);
        return d;
    };
    dtbas = tarihKutusu(QStringLiteral("dtbas"), QStringLiteral("Giriş Tarihi"), istek.giris);
    dtson = tarihKutusu(QStringLiteral("dtson"), QStringLiteral("Çıkış Tarihi"), istek.cikis);
    // Lets eventFilter warn when the departure box loses focus while arrival is later than
    // departure.
    dtson->installEventFilter(this);
    ust->addSpacing(12);
    // The two query buttons differ only in the bed flag they pass to SORGULA.
    ust->addWidget(dugme(QStringLiteral("BTNBOSODA"), QStringLiteral("F11 Boş Odalar"), [this] { SORGULA(false); }));
    ust->addWidget(dugme(QStringLiteral("BTNYATAK"), QStringLiteral("F12  Yataklar"), [this] { SORGULA(true); }));
    ust->addStretch();
    ana->addLayout(ust);

    grid = new kp::ui::DataGrid(this);
    grid->setObjectName(QStringLiteral("GRID"));
    grid->setDataset(&QBOSODA);
    grid->setColumns({QStringLiteral("ODANO"), QStringLiteral("OTIPNO"), QStringLiteral("OOZELLIK"),
                      QStringLiteral("YATAKSAY"), QStringLiteral("DYATAK"), QStringLiteral("BYATAK"),
                      QStringLiteral("PAYLASIM")});
    grid->setCaption(QStringLiteral("ODANO"), QStringLiteral("Oda No"));
    grid->setCaption(QStringLiteral("OTIPNO"), QStringLiteral("Oda Tipi"));
    grid->setCaption(QStringLiteral("OOZELLIK"), QStringLiteral("Özellik"));
    grid->setCaption(QStringLiteral("YATAKSAY"), QStringLiteral("Yatak"));
    grid->setCaption(QStringLiteral("DYATAK"), QStringLiteral("Dolu Yatak"));
    grid->setCaption(QStringLiteral("BYATAK"), QStringLiteral("Boş Yatak"));
    grid->setCaption(QStringLiteral("PAYLASIM"), QStringLiteral("Paylaşım"));
    grid->setFooterCount(QStringLiteral("ODANO"));
    // Filtered so that Enter in the grid runs the pick in eventFilter.
    grid->view()->installEventFilter(this);
    // Activating a row runs the single pick when its button shows, otherwise the bulk add. In
    // browse mode neither button shows and nothing happens.
    connect(grid, &kp::ui::DataGrid::rowActivated, this, [this] {
        if (btnSec_->isVisible())
            TekSecim();
        else if (btnToplu_->isVisible())
            TopluEkle();
    });
    ana->addWidget(grid, 1);

    auto* alt = new QHBoxLayout;
    btnSec_ = dugme(QStringLiteral("BTNSEC"), QStringLiteral("F6 Seç Aktar"), [this] { TekSecim(); });
    btnToplu_ = dugme(QStringLiteral("BTNTOPLU"), QStringLiteral("F2 Toplu Seç Aktar"), [this] { TopluEkle(); });
    auto* excel = dugme(QStringLiteral("BTNEXCEL"), QStringLiteral("Excel Aktar"),
                        [this] { DMSTOK->ExceleAktar(*grid->view()); });
    auto* kapat = dugme(QStringLiteral("BTNKAPAT"), QStringLiteral("Kapat"), [this] { reject(); });
    kp::ui::setUpCloseButton(kapat);
    alt->addWidget(btnSec_);
    alt->addWidget(btnToplu_);
    alt->addStretch();
    alt->addWidget(excel);
    alt->addWidget(kapat);
    ana->addLayout(alt);
    // Both buttons stay hidden until a target is set; with neither target the window only browses.
    btnSec_->setVisible(false);
    btnToplu_->setVisible(false);

    auto kisayol = [this](int tus, const std::function<void()>& is) {
        auto* k = new QShortcut(QKeySequence(tus), this);
        connect(k, &QShortcut::activated, this, is);
    };
    // F6 checks visibility itself, because a shortcut fires even when its button is hidden.
    kisayol(Qt::Key_F6, [this] { if (btnSec_->isVisible()) TekSecim(); });
    kisayol(Qt::Key_F11, [this] { SORGULA(false); });
    kisayol(Qt::Key_F12, [this] { SORGULA(true); });
    resize(820, 560);
}

TFOdaTarAralik::~TFOdaTarAralik() = default;

QPushButton* TFOdaTarAralik::dugme(const QString& ad, const QString& baslik, const std::function<void()>& is) {
    auto* b = new QPushButton(baslik, this);
    b->setObjectName(ad);
    // Keeps a focused button from turning into the dialog's default, so Enter is not taken by
    // whichever button last had focus.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, is);
    return b;
}

void TFOdaTarAralik::TekSecimHedefi(std::function<void(const QString&)> hedef) {
    tekHedef_ = std::move(hedef);
    // An empty callback hides the single-pick button again.
    btnSec_->setVisible(bool(tekHedef_));
}

// Passing nullptr leaves bulk mode and removes the row filter. If TekSecimHedefi is called
// afterwards, both buttons show and Enter prefers the single pick.
void TFOdaTarAralik::TopluSecimHedefi(QStringList* odalar) {
    topluHedef_ = odalar;
    btnToplu_->setVisible(odalar != nullptr);
    btnSec_->setVisible(false);
    if (odalar)
        setWindowTitle(QStringLiteral("Toplu Oda Sec"));
    AlinanOdalariGizle();
}

// Rooms already in the bulk list are not offered again. The condition is the window's own, not
// a grid filter: what the user types in the grid's filter row narrows the rooms still offered,
// and clearing it or "Filtreyi Temizle" brings back only those.
void TFOdaTarAralik::AlinanOdalariGizle() {
    if (!topluHedef_) {
        QBOSODA.setBaseFilter({});
        return;
    }
    // The predicate reads the list live and keeps a row only when its ODANO is not in it.
    // TopluEkle calls this again after each append so the grid drops the room just added.
    QBOSODA.setBaseFilter([this](const kp::db::Dataset& ds, int satir) {
        return !topluHedef_->contains(ds.rawValue(satir, ds.fieldIndex(QStringLiteral("ODANO"))).toString());
    });
}

// Equal dates pass this test; only an arrival later than the departure is refused.
bool TFOdaTarAralik::tarihlerUygun() {
    if (dtbas->date() > dtson->date()) {
        Uyari(TarihSirasiMesaji);
        return false;
    }
    return true;
}

void TFOdaTarAralik::SORGULA(bool yatakli) {
    if (!tarihlerUygun())
        return;
    const bool tipli = !istek_.IstenenOdaTipi.isEmpty();
    // The dataset is closed and its parameters cleared before the SQL is swapped. Otherwise a KISI
    // from an F12 run would linger into a later F11 run.
    QBOSODA.close();
    QBOSODA.clearParams();
    QBOSODA.setSql(OdaListesiSql(yatakli, tipli));
    QBOSODA.setParam(QStringLiteral("GIRIS"), dtbas->date());
    QBOSODA.setParam(QStringLiteral("CIKIS"), dtson->date());
    // The type parameter is bound only when the request names a type, matching the SQL built with
    // tipli.
    if (tipli)
        QBOSODA.setParam(QStringLiteral("OTIPNO"), istek_.IstenenOdaTipi);
    if (yatakli)
        QBOSODA.setParam(QStringLiteral("KISI"), istek_.IstenenKisi);
    QBOSODA.open();
}

void TFOdaTarAralik::TekSecim() {
    // eof means there is no current row, for example after filtering hides every room.
    if (!QBOSODA.isOpen() || QBOSODA.isEmpty() || QBOSODA.eof()) {
        Uyari(OdaBulunamadiMesaji);
        return;
    }
    // A room whose sharing column reads "Paylaşımsız" is passed as "P", any other as empty,
    // together with its bed count, its occupied beds and the wanted persons. Any non-empty reason
    // refuses the pick.
    const QString red = YatakRedNedeni(QBOSODA.field(QStringLiteral("PAYLASIM")).asString() == QStringLiteral("Paylaşımsız")
                                           ? QStringLiteral("P") : QString(),
                                       QBOSODA.field(QStringLiteral("YATAKSAY")).asInt(),
                                       QBOSODA.field(QStringLiteral("DYATAK")).asInt(), istek_.IstenenKisi);
    if (!red.isEmpty()) {
        Uyari(red);
        return;
    }
    // Without a callback nothing is handed over and the window stays open.
    if (!tekHedef_)
        return;
    tekHedef_(QBOSODA.field(QStringLiteral("ODANO")).asString());
    // Set before accept so the opener can read it once exec returns.
    OdaSecildi = true;
    accept();
}

void TFOdaTarAralik::TopluEkle() {
    if (!topluHedef_)
        return;
    if (!QBOSODA.isOpen() || QBOSODA.isEmpty() || QBOSODA.eof()) {
        Uyari(OdaBulunamadiMesaji);
        return;
    }
    const QString oda = QBOSODA.field(QStringLiteral("ODANO")).asString();
    // Adding the same room twice only shows a notice; the list is left unchanged.
    if (topluHedef_->contains(oda)) {
        kp::ui::messages().info(QStringLiteral("Oda daha once eklenmis"));
        return;
    }
    topluHedef_->append(oda);
    AlinanOdalariGizle();
}

void TFOdaTarAralik::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Only the first show queries and focuses the grid; a later show keeps the list and the dates
    // as they were.
    if (ilkGosterim_) {
        ilkGosterim_ = false;
        SORGULA(false);
        grid->view()->setFocus();
    }
}

bool TFOdaTarAralik::eventFilter(QObject* o, QEvent* e) {
    // The warning appears only when focus moves to another widget of this window, not when the
    // user switches to another application.
    if (o == dtson && e->type() == QEvent::FocusOut && kp::ui::focusMovesWithinWindow(e) && dtbas->date() > dtson->date())
        Uyari(TarihSirasiMesaji);   // the list stays until F11 or F12
    if (o == grid->view() && e->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent*>(e)->key();
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
            if (btnSec_->isVisible())
                TekSecim();
            else if (btnToplu_->isVisible())
                TopluEkle();
            // Enter is consumed even when neither button shows, so the view never handles it
            // itself.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
