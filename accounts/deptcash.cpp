/*
 * Lists, for the program date, one row per department with its income, walk-in takings, paid,
 * credit and remaining figures, and shows the current row's department code and name in two bold
 * labels on the command bar. The constructor builds the commands and grid, ties the labels to the
 * dataset's row signals and then runs the first refresh. Each refresh stores the program date in
 * tarih_, and the detail dialog and the printed list both use that stored date. A successful
 * walk-in sale refreshes the list.
 */
#include "accounts/deptcash.h"

#include "accounts/folyohareket.h"
#include "accounts/kasa.h"
#include "accounts/kasagorunum.h"
#include "accounts/pesingir.h"
#include "platform/ui/messages.h"
#include "hotel/cikti.h"
#include "hotel/dms.h"
#include "hotel/programtarihi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>

namespace {

// Builds one bold value label for the command bar; the object name lets it be found by name.
QLabel* deger(QWidget* parent, const char* ad) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(ad));
    l->setMinimumWidth(120);
    l->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt;"));
    return l;
}

} // namespace

TFDCash::TFDCash(QWidget* parent) : kp::ui::ListWindow(PencereKumesi("QDG"), parent) {
    setObjectName(QStringLiteral("FDCash"));
    setWindowTitle(QStringLiteral("Departman Gelir ve Tahsilat Kontrol"));
    QDG = dataset();
    // Reparenting ties the list's dataset to this window's lifetime in Qt's parent-child
    // ownership.
    QDG->setParent(this);
    LDEPT = deger(this, "LDEPT");
    LDEPTADI = deger(this, "LDEPTADI");
    commandBar()->addWidget(LDEPT);
    commandBar()->addWidget(LDEPTADI);
    addCommand(QStringLiteral("OXYENILE"), QStringLiteral("Yenile"), [this] { OXYENILEClick(); });
    addCommand(QStringLiteral("dxButton8"), QStringLiteral("&Detay Göster"), [this] { dxButton8Click(); });
    addCommand(QStringLiteral("oxButton3"), QStringLiteral("Peşin Satış"), [this] { oxButton3Click(); });
    addCommand(QStringLiteral("BTNYAZDIR"), QStringLiteral("F12 Yazdır"), [this] { BTNYAZDIRClick(); },
               QKeySequence(Qt::Key_F12));
    // The stretch pushes the closing command to the far end of the bar.
    commandBar()->addStretch(1);
    addCommand(QStringLiteral("AdvGlowButton4"), QStringLiteral("İptal Kapat"), [this] { reject(); });

    kp::ui::DataGrid* g = grid();
    g->setObjectName(QStringLiteral("K_"));
    g->setColumns({QStringLiteral("DEPT"), QStringLiteral("DEPTADI"), QStringLiteral("GELIR"), QStringLiteral("PESIN"),
                   QStringLiteral("ODENEN"), QStringLiteral("KREDI"), QStringLiteral("KALAN")});
    g->setFilterRowVisible(false);
    g->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A reset is hooked as well as a row change, so a reopen also refreshes the labels, showing
    // the new current row or going blank when there are no rows.
    connect(QDG, &kp::db::Dataset::currentRowChanged, this, [this] { satirDegisti(); });
    connect(QDG, &kp::db::Dataset::rowsReset, this, [this] { satirDegisti(); });
    resize(900, 560);
    // The list opens as soon as the window is built, before it is shown.
    OXYENILEClick();
}

void TFDCash::satirDegisti() {
    // A closed or empty dataset blanks both labels instead of reading fields that have no row.
    const bool var = QDG->isOpen() && !QDG->isEmpty();
    LDEPT->setText(var ? QDG->field(QStringLiteral("DEPT")).asString() : QString());
    LDEPTADI->setText(var ? QDG->field(QStringLiteral("DEPTADI")).asString() : QString());
}

void TFDCash::OXYENILEClick() {
    // The date is read again on every refresh and kept, so detail and print follow this refresh
    // and not a later change of the program date.
    tarih_ = ProgramTarihi(*DMSTOK->bag);
    // The dataset is closed and its parameters cleared before the SQL is replaced, so no parameter
    // from an earlier text stays bound.
    QDG->close();
    QDG->clearParams();
    QDG->setSql(DepartmanGelirSql(*DMSTOK->bag));
    QDG->setParam(QStringLiteral("TARIH"), tarih_);
    QDG->open();
}

void TFDCash::dxButton8Click() {
    // Without a current row there is no department to show.
    if (!QDG->isOpen() || QDG->isEmpty())
        return;
    TFFolyoHareket f(this);
    f.DepartmanGoster(tarih_, QDG->field(QStringLiteral("DEPT")).asString());
    kp::ui::ModalScope kapsam;
    f.exec();
}

void TFDCash::oxButton3Click() {
    // The list is refreshed only when the sale dialog reports true; the two setting keys are
    // passed on as they stand.
    if (PesinSatisAc(this, QStringLiteral("ODADEPTKODU"), QStringLiteral("CACHDEPTKODU")))
        OXYENILEClick();
}

void TFDCash::BTNYAZDIRClick() {
    RaporIstegi istek(QStringLiteral("DeptCashListe"));
    // The report gets the rows the grid currently shows and its filter text, so the printout
    // matches the screen.
    istek.liste(QStringLiteral("QDG"), *QDG, GorunenSatirlar(*grid()->model()), grid()->filterText());
    istek.secenek.TARIH1 = tarih_;
    RaporSec(istek, this);
    // Report sources are closed once the report choice returns.
    RaporKaynaklariKapat();
}
