// ListWindow: full list keeping or clearing the filter, print and export through the installed
// handlers with the grid's rows and filter, Esc clearing the filter before closing.
#include "tests/fixtures/testdb.h"

#include "platform/db/dataset.h"
#include "platform/ui/list_window.h"

#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace kp::db;
using kp::ui::DataGrid;
using kp::ui::ListWindow;

namespace {

// Creates KOD with an identity ID and inserts A1, B1, A2, C1 in that order, so ordering by ID
// gives back that list. The filter tests below rely on this order.
void makeCodes(Connection& c) {
    kp::db::Table t;
    t.name = "KOD";
    t.columns = {kp::test::column("ID", ColumnType::Identity), kp::test::column("KODU", ColumnType::VarChar, 20)};
    kp::test::createTable(c, t);
    for (const char* k : {"A1", "B1", "A2", "C1"})
        c.exec("INSERT INTO KOD (KODU) VALUES (:K)", {{"K", QString::fromLatin1(k)}});
}

// Builds the table on the dataset's own connection before opening it. The dataset therefore starts
// with all four codes, ordered by ID.
void openCodes(Dataset& ds) {
    makeCodes(*ds.connection());
    ds.setSql("SELECT * FROM KOD ORDER BY ID");
    ds.open();
}

// Reads KODU from each record the dataset holds at the moment. A grid filter changes recordCount,
// so after filtering this returns only the rows that pass the filter.
QStringList codes(const Dataset& ds) {
    QStringList out;
    for (int r = 0; r < ds.recordCount(); ++r)
        out << ds.value(r, ds.fieldIndex("KODU")).toString();
    return out;
}

} // namespace

class tst_ListWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fullListKeepsOrClearsFilter_data();
    void fullListKeepsOrClearsFilter();
    void printAndExportGetTheShownRows();
    void escapeClearsFilterThenCloses();
};

void tst_ListWindow::fullListKeepsOrClearsFilter_data() {
    QTest::addColumn<bool>("keep");
    QTest::addColumn<QStringList>("after");
    // With the filter kept, the requeried A3 joins A1 and A2 under filter "a". With it cleared,
    // all five rows come back in ID order.
    QTest::newRow("kept") << true << QStringList{"A1", "A2", "A3"};
    QTest::newRow("cleared") << false << QStringList{"A1", "B1", "A2", "C1", "A3"};
}

void tst_ListWindow::fullListKeepsOrClearsFilter() {
    QFETCH(bool, keep);
    QFETCH(QStringList, after);
    KP_REQUIRE_DB(db);
    Dataset ds(&db.conn());
    openCodes(ds);
    ListWindow w(&ds);
    int reopened = 0;
    // The callback counts its calls and requeries, so the row inserted below shows up. The second
    // argument decides whether the grid's filter survives the full list.
    w.setFullList([&] { ++reopened; ds.requery(); }, keep);
    w.show();
    w.grid()->setColumnFilter("KODU", "a");
    // Filter "a" matches "A1" and "A2", so the column filter ignores case.
    QCOMPARE(codes(ds), (QStringList{"A1", "A2"}));
    db.conn().exec("INSERT INTO KOD (KODU) VALUES ('A3')");
    QTest::keyClick(w.grid()->view(), Qt::Key_F11);
    QCOMPARE(reopened, 1);
    QCOMPARE(codes(ds), after);
}

void tst_ListWindow::printAndExportGetTheShownRows() {
    KP_REQUIRE_DB(db);
    Dataset ds(&db.conn());
    openCodes(ds);
    QString key, filter;
    QStringList rows;
    // The handlers are static and stay installed for every later ListWindow. That is why they are
    // reset at the end of this test.
    ListWindow::setPrintHandler([&](const QString& k, DataGrid& g) {
        key = k;
        filter = g.filterText();
        rows = codes(*g.dataset());
    });
    int exported = 0;
    ListWindow::setExportHandler([&](DataGrid& g) { exported = g.dataset()->recordCount(); });
    ListWindow w(&ds);
    w.show();
    // Filter "1" leaves A1, B1 and C1, and the descending sort turns them into C1, B1, A1. The
    // print handler reads the rows in that order from the grid's dataset.
    w.grid()->setColumnFilter("KODU", "1");
    w.grid()->sortBy("KODU", Qt::DescendingOrder);
    // Without a report key F12 prints nothing.
    QTest::keyClick(w.grid()->view(), Qt::Key_F12);
    QVERIFY(key.isEmpty());
    w.setReportKey("KodListe");
    QTest::keyClick(w.grid()->view(), Qt::Key_F12);
    QCOMPARE(key, QString("KodListe"));
    QCOMPARE(rows, (QStringList{"C1", "B1", "A1"}));
    QCOMPARE(filter, QString("KODU içinde \"1\""));
    w.exportRows();
    // Export sees the 3 filtered rows, not the table's 4.
    QCOMPARE(exported, 3);
    // Both lambdas capture locals of this function by reference, so they must not outlive it.
    ListWindow::setPrintHandler({});
    ListWindow::setExportHandler({});
}

// Esc closes a list whatever its grid filters; a list that asks for it clears the filter first.
void tst_ListWindow::escapeClearsFilterThenCloses() {
    KP_REQUIRE_DB(db);
    Dataset ds(&db.conn());
    openCodes(ds);
    {
        ListWindow w(&ds);
        w.show();
        w.grid()->setColumnFilter("KODU", "b");
        QTest::keyClick(w.grid()->view(), Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }
    ListWindow w(&ds);
    w.setEscapeClearsFilter(true);
    w.show();
    w.grid()->setColumnFilter("KODU", "b");
    // Filter "b" leaves only B1.
    QCOMPARE(ds.recordCount(), 1);
    QTest::keyClick(w.grid()->view(), Qt::Key_Escape);
    // The first Esc only clears the filter and all four rows return. The second Esc closes the
    // window.
    QCOMPARE(ds.recordCount(), 4);
    QVERIFY(w.isVisible());
    QTest::keyClick(w.grid()->view(), Qt::Key_Escape);
    QVERIFY(!w.isVisible());
}

QTEST_MAIN(tst_ListWindow)
#include "tst_listwindow.moc"
