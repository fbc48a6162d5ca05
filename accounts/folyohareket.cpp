/*
 * Shows folio lines joined to their department name in a modal list window over the data module's
 * shared QFOLYO dataset. The constructor builds the command bar and grid, sets the date box to the
 * program date, and loads that day. Each loader closes the dataset, clears its parameters, and
 * fills kGunluk's %1 with a WHERE clause or with nothing. It then binds the parameters and
 * reopens. Because the dataset belongs to the data module and not to the window, the destructor
 * closes it.
 */
#include "accounts/folyohareket.h"

#include "accounts/pencerearaclari.h"
#include "accounts/folyoyazdir.h"
#include "hotel/dms.h"
#include "hotel/programtarihi.h"

#include "platform/ui/typed_boxes.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

namespace {

// Every line, with its department's name when the department exists: a line under an unknown
// code still counts in the day's sum.
const QString kGunluk = QStringLiteral(
    "SELECT f4.FOLYONO, f4.TARIH, f4.SAAT, f4.ID, f4.RECID, f4.KISINO, f4.DEPT, f4.ENO, f4.NOTE, "
    "f4.YIYECEK, f4.ICECEK, f4.BORC, f4.ADISYON, f4.IADE, f4.KULLANICI, f4.EKBILGI, f4.IT, f4.TSAAT, "
    "f4.TTARIH, d3.ADI FROM FOLYOISL f4 LEFT JOIN DEPART d3 ON d3.KODU = f4.DEPT %1 "
    "ORDER BY f4.TARIH, f4.DEPT, f4.SAAT, f4.ID");

} // namespace

TFFolyoHareket::TFFolyoHareket(QWidget* parent) : kp::ui::ListWindow(&DMSTOK->QFOLYO, parent) {
    setObjectName(QStringLiteral("TFFolyoHareket"));
    setWindowTitle(QStringLiteral("Folyo Hareketleri"));
    DTARIH = new kp::ui::DateBox(this);
    DTARIH->setObjectName(QStringLiteral("DTARIH"));
    DTARIH->setCalendarPopup(true);
    DTARIH->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    commandBar()->addWidget(DTARIH);
    addCommand(QStringLiteral("oxButton1"), QStringLiteral("Tarih Göster"), [this] { oxButton1Click(); });
    addCommand(QStringLiteral("BTNYAZDIR"), QStringLiteral("F12 Yazdır"), [this] { BTNYAZDIRClick(); });
    // "Tüm &Liste" has no key: F11 does nothing here.
    addCommand(QStringLiteral("oxButton11"), QStringLiteral("Tüm &Liste"), [this] { oxButton11Click(); });
    addCommand(QStringLiteral("BTNEXCEL"), QStringLiteral("Ecxel Aktar"), [this] { DMSTOK->ExceleAktar(*grid()->view()); });
    addCommand(QStringLiteral("iptal"), QStringLiteral("Kapat"), [this] { reject(); });
    commandBar()->addStretch(1);
    auto* f12 = new QShortcut(QKeySequence(Qt::Key_F12), this);
    connect(f12, &QShortcut::activated, this, [this] { BTNYAZDIRClick(); });

    auto& ds = DMSTOK->QFOLYO;
    // The grid keys its rows by the line ID.
    ds.setKeyFields({QStringLiteral("ID")});
    kp::ui::DataGrid* g = grid();
    g->setObjectName(QStringLiteral("K_"));
    g->setColumns({QStringLiteral("FOLYONO"), QStringLiteral("TARIH"), QStringLiteral("SAAT"), QStringLiteral("ID"),
                   QStringLiteral("KISINO"), QStringLiteral("DEPT"), QStringLiteral("ADI"), QStringLiteral("ENO"),
                   QStringLiteral("NOTE"), QStringLiteral("BORC"), QStringLiteral("ADISYON"), QStringLiteral("IADE"),
                   QStringLiteral("EKBILGI"), QStringLiteral("KULLANICI"), QStringLiteral("IT"), QStringLiteral("TSAAT"),
                   QStringLiteral("TTARIH"), QStringLiteral("YIYECEK"), QStringLiteral("ICECEK"), QStringLiteral("RECID")});
    g->setFilterRowVisible(true);
    g->setFilterPrompt(QStringLiteral("Arama için tıklayınız"));
    // The footer counts the lines under TARIH and sums BORC under its own column.
    g->setFooterCount(QStringLiteral("TARIH"));
    g->setFooterSum(QStringLiteral("BORC"));
    SaatSutunlari(g, {QStringLiteral("SAAT"), QStringLiteral("TSAAT")});
    // The program date is used, not the computer's date, so the journal opens on the business day.
    DTARIH->setDate(ProgramTarihi(*DMSTOK->bag));
    oxButton1Click();
    resize(1200, 650);
}

TFFolyoHareket::~TFFolyoHareket() {
    // The data module may already be gone when the window is destroyed; closing is then skipped.
    if (DMSTOK)
        DMSTOK->QFOLYO.close();
}

void TFFolyoHareket::oxButton1Click() {
    auto& ds = DMSTOK->QFOLYO;
    ds.close();
    ds.clearParams();
    // Exact match on TARIH; lines come ordered by date, department, time and ID.
    ds.setSql(kGunluk.arg(QStringLiteral("WHERE f4.TARIH = :TARIH")));
    ds.setParam(QStringLiteral("TARIH"), DTARIH->date());
    ds.open();
}

void TFFolyoHareket::DepartmanGoster(const QDate& gun, const QString& dept) {
    // Moves the date box too, so a later "Tarih Göster" reloads the same day with every
    // department.
    DTARIH->setDate(gun);
    auto& ds = DMSTOK->QFOLYO;
    ds.close();
    ds.clearParams();
    ds.setSql(kGunluk.arg(QStringLiteral("WHERE f4.TARIH = :TARIH AND f4.DEPT = :DEPT")));
    ds.setParam(QStringLiteral("TARIH"), gun);
    ds.setParam(QStringLiteral("DEPT"), dept);
    ds.open();
}

void TFFolyoHareket::oxButton11Click() {
    // Clears the grid's filter row first, so the full list is not shown through an earlier filter.
    grid()->clearFilter();
    auto& ds = DMSTOK->QFOLYO;
    ds.close();
    ds.clearParams();
    ds.setSql(kGunluk.arg(QString()));
    ds.open();
}

void TFFolyoHareket::BTNYAZDIRClick() {
    FolyoHareketYazdir(grid());
}

// Built on the stack and run with exec: the call returns only once the window closes, and the
// destructor then closes QFOLYO.
void FolyoHareketAc(QWidget* parent) {
    TFFolyoHareket f(parent);
    f.exec();
}
