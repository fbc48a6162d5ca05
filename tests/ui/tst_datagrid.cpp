// DataGrid over a ten-row table: the filter row (Turkish folding, shown texts, conditions set
// in code and shown in their boxes, the owner's own condition under them), the
// footer, sorting, incremental search, the layout file, export, in-place editing.
#include "tests/fixtures/testdb.h"

#include "platform/db/dataset.h"
#include "platform/money/para.h"
#include "platform/report/report.h"
#include "platform/report/template.h"
#include "platform/sys/paths.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/scripted_messages.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using namespace kp::db;
using kp::test::column;
using kp::ui::DataGrid;

namespace {

void makePeople(Connection& c) {
    Table t;
    t.name = QStringLiteral("KISI");
    t.columns = {column("ID", ColumnType::Identity), column("ADI", ColumnType::VarChar, 30),
                 column("SEHIR", ColumnType::VarChar, 30), column("TUTAR", ColumnType::Numeric, 0, 18, 2),
                 column("TARIH", ColumnType::Date), column("ADET", ColumnType::Integer)};
    kp::test::createTable(c, t);
    struct R { const char* ad; const char* sehir; const char* tutar; QDate tarih; int adet; };
    const R rows[] = {
        {"IŞIK", "İZMİR", "100.50", QDate(2026, 3, 1), 1},
        {"Işık", "Ankara", "20.00", QDate(2026, 3, 2), 2},
        {"Ali", "izmir", "1234.56", QDate(2026, 3, 3), 3},
        {"Çınar", "Bursa", "5.00", QDate(2026, 2, 28), 4},
        {"Cem", "Iğdır", "0.10", QDate(2026, 1, 15), 5},
        {"Deniz", "ISPARTA", "0.20", QDate(2025, 12, 31), 6},
        {"Öykü", "Muğla", "-0.30", QDate(2026, 4, 1), 7},
        {"Oya", "Rize", "7.00", QDate(2026, 3, 10), 8},
        {"Şule", "Sinop", "8.00", QDate(2026, 3, 11), 9},
        {"Zeki", "Van", "9.00", QDate(2026, 3, 12), 10},
    };
    for (const R& r : rows)
        c.exec(QStringLiteral("INSERT INTO KISI (ADI, SEHIR, TUTAR, TARIH, ADET) VALUES (:A, :S, :T, :D, :N)"),
               {{"A", QString::fromUtf8(r.ad)}, {"S", QString::fromUtf8(r.sehir)},
                {"T", QVariant::fromValue(*kp::Para::parsePlain(QString::fromLatin1(r.tutar)))},
                {"D", r.tarih}, {"N", r.adet}});
}

QLineEdit* filterBox(const DataGrid& g, const QString& field) {
    return g.view()->horizontalHeader()->findChild<QLineEdit*>(
        QStringLiteral("FiltreSatiri%1").arg(g.columnOf(field)));
}

// Empties a filter-row box as the user does: all of it selected, then Backspace.
void emptyBox(QLineEdit* box) {
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
}

QList<int> ids(const Dataset& ds) {
    QList<int> out;
    const int c = ds.fieldIndex(QStringLiteral("ID"));
    for (int r = 0; r < ds.recordCount(); ++r)
        out << ds.value(r, c).toInt();
    return out;
}

struct Fixture {
    Dataset ds;
    DataGrid grid;
    explicit Fixture(Connection& c) : ds(&c) {
        makePeople(c);
        ds.setSql(QStringLiteral("SELECT * FROM KISI ORDER BY ID"));
        ds.open();
        grid.setDataset(&ds);
        grid.resize(800, 400);
    }
};

} // namespace

class tst_DataGrid : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void filter_data();
    void filter();
    void filterTextAndFooterFollowTheFilter();
    void notEqual_data();
    void notEqual();
    void conditionInItsBox_data();
    void conditionInItsBox();
    void baseFilterStandsUnderTheGridFilter();
    void sortKeepsCurrentRowAndUsesTurkishOrder();
    void incrementalSearch();
    void layoutRoundTrip();
    void layoutFileWithUnknownColumnOrOldFormat();
    void exportHoldsExactlyTheShownRows();
    void editInPlacePostsOnLeavingAndAppendsBelowLast();
    void deleteAsksFirst();
    void numberFormats_data();
    void numberFormats();
    void movingRowsKeepsTheFirstColumnsInView_data();
    void movingRowsKeepsTheFirstColumnsInView();
    void filterRowFollowsSidewaysScroll();
    void typingFarRightKeepsTheBoxInView();
};

void tst_DataGrid::filter_data() {
    QTest::addColumn<QStringList>("filters");   // field=text pairs
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("ış finds both spellings") << QStringList{"ADI=ış"} << QList<int>{1, 2};
    QTest::newRow("upper-case query folds too") << QStringList{"ADI=IŞ"} << QList<int>{1, 2};
    QTest::newRow("i finds İZMİR and izmir") << QStringList{"SEHIR=i"} << QList<int>{1, 3, 8, 9};
    QTest::newRow("ı does not find İZMİR") << QStringList{"SEHIR=ı"} << QList<int>{5, 6};
    QTest::newRow("amount as shown") << QStringList{"TUTAR=1.234"} << QList<int>{3};
    QTest::newRow("amount decimals as shown") << QStringList{"TUTAR=0,"} << QList<int>{1, 2, 5, 6, 7};
    QTest::newRow("date as shown") << QStringList{"TARIH=.03.2026"} << QList<int>{1, 2, 3, 8, 9, 10};
    QTest::newRow("two columns AND-ed") << QStringList{"ADI=ı", "SEHIR=a"} << QList<int>{2, 4};
    QTest::newRow("nothing matches") << QStringList{"ADI=xyz"} << QList<int>{};
    QTest::newRow("quote and percent are plain text") << QStringList{"ADI='%"} << QList<int>{};
}

void tst_DataGrid::filter() {
    QFETCH(QStringList, filters);
    QFETCH(QList<int>, expected);
    KP_REQUIRE_DB(db);
    Fixture f(db.conn());
    for (const QString& p : filters)
        f.grid.setColumnFilter(p.section('=', 0, 0), p.section('=', 1));
    QCOMPARE(ids(f.ds), expected);
    f.grid.clearFilter();
    QCOMPARE(f.ds.recordCount(), 10);
}

void tst_DataGrid::filterTextAndFooterFollowTheFilter() {
    KP_REQUIRE_DB(db);
    Fixture f(db.conn());
    f.grid.setCaption("ADI", "Adı");
    f.grid.setFooterCount("ID");
    f.grid.setFooterSum("TUTAR");
    f.grid.setFooterSum("ADET");
    QCOMPARE(f.grid.footerText("ID"), QString("10"));
    QCOMPARE(f.grid.footerText("TUTAR"), QString("1.384,06"));
    QCOMPARE(f.grid.footerText("ADET"), QString("55"));
    // A range in code plus a column's text.
    f.grid.setRange("TARIH", QDate(2026, 3, 1), QDate(2026, 3, 10));
    QCOMPARE(ids(f.ds), (QList<int>{1, 2, 3, 8}));
    f.grid.setColumnFilter("ADI", "ış");
    QCOMPARE(ids(f.ds), (QList<int>{1, 2}));
    QCOMPARE(f.grid.footerText("ID"), QString("2"));
    QCOMPARE(f.grid.footerText("TUTAR"), QString("120,50"));
    QCOMPARE(f.grid.filterText(), QString("Adı içinde \"ış\" ve TARIH >= 01.03.2026 ve TARIH <= 10.03.2026"));
    // Money in a range compares as money; sums over 0,10 + 0,20 - 0,30 are exactly zero.
    f.grid.clearFilter();
    f.grid.setRange("TUTAR", QVariant(), QVariant::fromValue(kp::Para::parse("0,20").value()));
    QCOMPARE(ids(f.ds), (QList<int>{5, 6, 7}));
    QCOMPARE(f.grid.footerText("TUTAR"), QString("0,00"));
    // The filter belongs to the dataset: a requery keeps it.
    f.ds.requery();
    QCOMPARE(ids(f.ds), (QList<int>{5, 6, 7}));
}

void tst_DataGrid::notEqual_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<QString>("text");
    const QVariant kurus10 = QVariant::fromValue(kp::Para::parse("0,10").value());
    QTest::newRow("money: a negative amount passes")
        << "TUTAR" << kurus10 << QList<int>{1, 2, 3, 4, 6, 7, 8, 9, 10} << "TUTAR <> 0,10";
    QTest::newRow("money against a number")
        << "TUTAR" << QVariant(20) << QList<int>{1, 3, 4, 5, 6, 7, 8, 9, 10} << "TUTAR <> 20";
    QTest::newRow("whole number") << "ADET" << QVariant(3) << QList<int>{1, 2, 4, 5, 6, 7, 8, 9, 10} << "ADET <> 3";
    QTest::newRow("date") << "TARIH" << QVariant(QDate(2026, 3, 1)) << QList<int>{2, 3, 4, 5, 6, 7, 8, 9, 10}
                          << "TARIH <> 01.03.2026";
}

// A not-equal condition set in code: the rows whose value differs, named in the printed filter
// line, replacing a range of the same field, and cleared with the rest of the filter.
void tst_DataGrid::notEqual() {
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(QList<int>, expected);
    QFETCH(QString, text);
    KP_REQUIRE_DB(db);
    Fixture f(db.conn());
    f.grid.setRange(field, value, value);
    f.grid.setNotEqual(field, value);
    QCOMPARE(ids(f.ds), expected);
    QCOMPARE(f.grid.filterText(), text);
    QVERIFY(f.grid.hasFilter());
    f.grid.clearFilter();
    QCOMPARE(f.ds.recordCount(), 10);
    QCOMPARE(f.grid.filterText(), QString());
}

void tst_DataGrid::conditionInItsBox_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("from");        // a range's bounds, or
    QTest::addColumn<QVariant>("to");
    QTest::addColumn<QVariant>("notEqual");    // the value a not-equal leaves out
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("barText");
    QTest::addColumn<QList<int>>("withCondition");
    QTest::addColumn<QString>("typed");        // what the user leaves in the box: "" empties it
    QTest::addColumn<QList<int>>("after");
    QTest::addColumn<QString>("text");
    QTest::newRow("not-equal emptied")
        << "TUTAR" << QVariant() << QVariant() << QVariant(20) << "<> 20" << "Tutar <> 20" << QList<int>{4, 6, 7, 10} << ""
        << QList<int>{2, 4, 6, 7, 10} << "SEHIR içinde \"a\"";
    QTest::newRow("range typed over")
        << "TARIH" << QVariant(QDate(2026, 3, 1)) << QVariant(QDate(2026, 3, 10)) << QVariant()
        << ">= 01.03.2026 ve <= 10.03.2026" << "TARIH >= 01.03.2026 ve TARIH <= 10.03.2026" << QList<int>{2} << ".02." << QList<int>{4}
        << "SEHIR içinde \"a\" ve TARIH içinde \".02.\"";
}

// A condition set in code stands in the filter-row box of its column while it is in force,
// replacing what was typed there, and a bar under the grid names it; the user empties the box or
// presses the bar's button to remove it alone, or types over it, and the other column's typed
// filter stays.
void tst_DataGrid::conditionInItsBox() {
    QFETCH(QString, field);
    QFETCH(QVariant, from);
    QFETCH(QVariant, to);
    QFETCH(QVariant, notEqual);
    QFETCH(QString, shown);
    QFETCH(QString, barText);
    QFETCH(QList<int>, withCondition);
    QFETCH(QString, typed);
    QFETCH(QList<int>, after);
    QFETCH(QString, text);
    KP_REQUIRE_DB(db);
    Fixture f(db.conn());
    f.grid.setCaption("TUTAR", "Tutar");
    QLineEdit* box = filterBox(f.grid, field);
    QVERIFY(box);
    QTest::keyClicks(filterBox(f.grid, "SEHIR"), "a");
    QTest::keyClicks(box, "0");
    if (notEqual.isValid())
        f.grid.setNotEqual(field, notEqual);
    else
        f.grid.setRange(field, from, to);
    QCOMPARE(box->text(), shown);
    QVERIFY(box->font().italic());
    QCOMPARE(ids(f.ds), withCondition);
    QCOMPARE(f.grid.columnFilter(field), QString());
    // The bar under the grid names it, whatever column is in view.
    auto* bar = f.grid.findChild<QWidget*>("GridConditionBar");
    QVERIFY(bar && !bar->isHidden());
    QCOMPARE(f.grid.findChild<QLabel*>("GridConditionText")->text(), "Filtre: " + barText);
    // Focused by a click, the box has the whole condition selected: one key replaces it.
    f.grid.show();
    QVERIFY(QTest::qWaitForWindowActive(&f.grid));
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
    QTRY_VERIFY(box->hasSelectedText() && box->selectedText() == shown);
    if (typed.isEmpty())
        emptyBox(box);
    else
        QTest::keyClicks(box, typed);
    QCOMPARE(box->text(), typed);
    QVERIFY(!box->font().italic());
    QCOMPARE(ids(f.ds), after);
    QCOMPARE(f.grid.filterText(), text);
    QCOMPARE(filterBox(f.grid, "SEHIR")->text(), QString("a"));
    QVERIFY(bar->isHidden());
    // Set again: the bar's button removes it alone too.
    auto setAgain = [&] {
        if (notEqual.isValid())
            f.grid.setNotEqual(field, notEqual);
        else
            f.grid.setRange(field, from, to);
        QCOMPARE(box->text(), shown);
    };
    setAgain();
    QTest::mouseClick(f.grid.findChild<QToolButton*>("GridConditionRemove"), Qt::LeftButton);
    QVERIFY(bar->isHidden());
    QCOMPARE(box->text(), QString());
    QCOMPARE(ids(f.ds), (QList<int>{2, 4, 6, 7, 10}));
    QCOMPARE(f.grid.filterText(), QString("SEHIR içinde \"a\""));
    // "Filtreyi Temizle" takes every filter.
    setAgain();
    f.grid.clearFilter();
    QVERIFY(bar->isHidden());
    QCOMPARE(box->text(), QString());
    QCOMPARE(filterBox(f.grid, "SEHIR")->text(), QString());
    QCOMPARE(f.ds.recordCount(), 10);
}

// The owner's own condition (here: rows 1 and 3 taken elsewhere) stands under the grid's
// filters: what is typed narrows the rows it lets through, and emptying the box, "Filtreyi
// Temizle" and a requery bring back those rows only. It is no filter of the grid: nothing to
// clear, no box text, nothing printed.
void tst_DataGrid::baseFilterStandsUnderTheGridFilter() {
    KP_REQUIRE_DB(db);
    Fixture f(db.conn());
    f.grid.setFooterCount("ID");
    f.ds.setBaseFilter([](const Dataset& ds, int raw) {
        const int id = ds.rawValue(raw, ds.fieldIndex(QStringLiteral("ID"))).toInt();
        return id != 1 && id != 3;
    });
    const QList<int> offered{2, 4, 5, 6, 7, 8, 9, 10};
    QCOMPARE(ids(f.ds), offered);
    QVERIFY(!f.grid.hasFilter());
    QLineEdit* box = filterBox(f.grid, "SEHIR");
    QTest::keyClicks(box, "i");
    QCOMPARE(ids(f.ds), (QList<int>{8, 9}));
    QCOMPARE(f.grid.footerText("ID"), QString("2"));
    QCOMPARE(f.grid.filterText(), QString("SEHIR içinde \"i\""));
    emptyBox(box);
    QCOMPARE(ids(f.ds), offered);
    QCOMPARE(f.grid.footerText("ID"), QString("8"));
    QVERIFY(!f.grid.hasFilter());
    QCOMPARE(f.grid.filterText(), QString());
    f.grid.setNotEqual("ADET", 2);
    QTest::keyClicks(box, "i");
    f.grid.clearFilter();
    QCOMPARE(ids(f.ds), offered);
    f.ds.requery();
    QCOMPARE(ids(f.ds), offered);
    // What the condition reads changed: set again, it is evaluated again; lifted, every row.
    f.ds.setBaseFilter([](const Dataset& ds, int raw) {
        return ds.rawValue(raw, ds.fieldIndex(QStringLiteral("ID"))).toInt() > 8;
    });
    QCOMPARE(ids(f.ds), (QList<int>{9, 10}));
    f.ds.setBaseFilter({});
    QCOMPARE(f.ds.recordCount(), 10);
}

void tst_DataGrid::sortKeepsCurrentRowAndUsesTurkishOrder() {
    KP_REQUIRE_DB(db);
    Fixture f(db.conn());
    QVERIFY(f.ds.locate("ID", 3));
    f.grid.sortBy("ADI");
    QCOMPARE(ids(f.ds), (QList<int>{3, 5, 4, 6, 1, 2, 8, 7, 9, 10}));
    QCOMPARE(f.ds.field("ID").asInt(), 3);
    QCOMPARE(f.grid.view()->currentIndex().row(), f.ds.recNo());
    // Clicking the header again turns the order round; numbers sort by value.
    f.grid.view()->horizontalHeader()->sectionClicked(f.grid.columnOf("ADI"));
    QCOMPARE(ids(f.ds).first(), 10);
    QCOMPARE(f.ds.field("ID").asInt(), 3);
    f.grid.sortBy("TUTAR");
    QCOMPARE(ids(f.ds), (QList<int>{7, 5, 6, 4, 8, 9, 10, 2, 1, 3}));
    f.grid.sortBy("TARIH", Qt::DescendingOrder);
    QCOMPARE(ids(f.ds).first(), 7);
    // The order holds through a filter.
    f.grid.setColumnFilter("ADI", "ış");
    QCOMPARE(ids(f.ds), (QList<int>{2, 1}));
    f.grid.clearSort();
    QCOMPARE(ids(f.ds), (QList<int>{1, 2}));
}

void tst_DataGrid::incrementalSearch() {
    KP_REQUIRE_DB(db);
    Fixture f(db.conn());
    f.grid.view()->setCurrentIndex(f.grid.model()->index(0, f.grid.columnOf("ADI")));
    QVERIFY(f.grid.incrementalSearch("çi") == false);
    QVERIFY(f.grid.incrementalSearch("ÇI"));
    QCOMPARE(f.ds.field("ID").asInt(), 4);
    QVERIFY(f.grid.incrementalSearch("ş"));
    QCOMPARE(f.ds.field("ID").asInt(), 9);
    // From the current row on, then round to the top.
    QVERIFY(f.grid.incrementalSearch("ı"));
    QCOMPARE(f.ds.field("ID").asInt(), 1);
    // Typed keys run the same search on the current column.
    f.grid.show();
    QTest::keyClicks(f.grid.view(), "zek");
    QCOMPARE(f.ds.field("ID").asInt(), 10);
}

void tst_DataGrid::layoutRoundTrip() {
    KP_REQUIRE_DB(db);
    kp::sys::Paths::setProgramFolder(db.tempPath());
    {
        Fixture f(db.conn());
        f.grid.setLayoutName("kisiListe");
        f.grid.show();
        QHeaderView* h = f.grid.view()->horizontalHeader();
        h->setSectionHidden(f.grid.columnOf("SEHIR"), true);
        h->moveSection(h->visualIndex(f.grid.columnOf("TUTAR")), 0);
        h->resizeSection(f.grid.columnOf("ADI"), 177);
        f.grid.sortBy("ADI", Qt::DescendingOrder);
        QVERIFY(f.grid.saveLayout());
        QVERIFY(QFile::exists(db.tempPath() + "/kisiListe.grid"));
        db.conn().exec("DROP TABLE KISI");
    }
    Fixture g(db.conn());
    g.grid.setLayoutName("kisiListe");
    g.grid.show();
    QHeaderView* h = g.grid.view()->horizontalHeader();
    QVERIFY(h->isSectionHidden(g.grid.columnOf("SEHIR")));
    QCOMPARE(h->logicalIndex(0), g.grid.columnOf("TUTAR"));
    QCOMPARE(h->sectionSize(g.grid.columnOf("ADI")), 177);
    QCOMPARE(g.ds.sortField(), QString("ADI"));
    QCOMPARE(ids(g.ds).first(), 10);
}

void tst_DataGrid::layoutFileWithUnknownColumnOrOldFormat() {
    KP_REQUIRE_DB(db);
    kp::sys::Paths::setProgramFolder(db.tempPath());
    auto write = [&](const QByteArray& text) {
        QFile out(db.tempPath() + "/eski.grid");
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(text);
    };
    write("KestaneGrid 1\ncolumn=YOK;50;0\ncolumn=SEHIR;90;1\ncolumn=ADI;120;0\nsort=YOK;asc\n");
    Fixture f(db.conn());
    f.grid.setLayoutName("eski");
    f.grid.show();
    QHeaderView* h = f.grid.view()->horizontalHeader();
    QVERIFY(h->isSectionHidden(f.grid.columnOf("SEHIR")));
    QCOMPARE(h->logicalIndex(1), f.grid.columnOf("ADI"));
    QVERIFY(!h->isSectionHidden(f.grid.columnOf("TUTAR")));
    QCOMPARE(ids(f.ds).first(), 1);

    write("<layout from another program>\ncolumn=ADI;10;1\n");
    DataGrid other;
    other.setDataset(&f.ds);
    other.setLayoutName("eski");
    other.show();
    QVERIFY(!other.view()->horizontalHeader()->isSectionHidden(other.columnOf("ADI")));
}

void tst_DataGrid::exportHoldsExactlyTheShownRows() {
    KP_REQUIRE_DB(db);
    Fixture f(db.conn());
    f.grid.setColumns({"ADI", "SEHIR"});
    f.grid.setColumnFilter("SEHIR", "i");
    f.grid.sortBy("ADI", Qt::DescendingOrder);
    const QString file = db.tempPath() + "/liste.xlsx";
    QCOMPARE(f.grid.exportTo(file), QString());
    const QString unzip = QStandardPaths::findExecutable("unzip");
    if (unzip.isEmpty())
        QSKIP("unzip not available to look inside the file");
    auto part = [&](const char* name) {
        QProcess p;
        p.start(unzip, {"-p", file, QString::fromLatin1(name)});
        p.waitForFinished(10000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    const QString sheet = part("xl/worksheets/sheet1.xml");
    QCOMPARE(sheet.count("<row "), 5);                    // header + four rows
    QVERIFY(!sheet.contains("r=\"C1\""));                  // two columns only
    const QString strings = part("xl/sharedStrings.xml");
    // Shown order: Şule, Oya, IŞIK, Ali (descending Turkish order).
    const qsizetype s = strings.indexOf("Şule"), o = strings.indexOf("Oya"), i = strings.indexOf("IŞIK"),
                    a = strings.indexOf("Ali");
    QVERIFY(s >= 0 && o > s && i > o && a > i);
    QVERIFY(!strings.contains("Zeki"));
}

void tst_DataGrid::editInPlacePostsOnLeavingAndAppendsBelowLast() {
    KP_REQUIRE_DB(db);
    Fixture f(db.conn());
    f.grid.setEditable(true);
    f.grid.show();
    QAbstractItemModel* m = f.grid.model();
    f.grid.view()->setCurrentIndex(m->index(1, f.grid.columnOf("SEHIR")));
    QVERIFY(m->setData(m->index(1, f.grid.columnOf("SEHIR")), "Kars"));
    QVERIFY(m->setData(m->index(1, f.grid.columnOf("TUTAR")), "1.000,25"));
    QCOMPARE(f.ds.state(), Dataset::State::Edit);
    // Leaving the row posts it.
    f.grid.view()->setCurrentIndex(m->index(2, 1));
    QCOMPARE(f.ds.state(), Dataset::State::Browse);
    QCOMPARE(db.conn().scalar("SELECT SEHIR FROM KISI WHERE ID = 2").toString(), QString("Kars"));
    QCOMPARE(kp::Para::fromVariant(db.conn().scalar("SELECT TUTAR FROM KISI WHERE ID = 2")),
             kp::Para::parse("1000,25").value());
    // Down on the last row appends a row; leaving it posts an insert.
    f.grid.view()->setCurrentIndex(m->index(9, f.grid.columnOf("ADI")));
    f.grid.view()->setFocus();
    QTest::keyClick(f.grid.view(), Qt::Key_Down);
    QCOMPARE(f.ds.state(), Dataset::State::Insert);
    QCOMPARE(f.ds.recordCount(), 11);
    QVERIFY(m->setData(m->index(10, f.grid.columnOf("ADI")), "Yeni"));
    QVERIFY(f.grid.postPending());
    QCOMPARE(db.conn().scalar("SELECT COUNT(*) FROM KISI WHERE ADI = 'Yeni'").toInt(), 1);
    // A refused post is shown and keeps the row in edit; Esc drops the change.
    kp::ui::ScriptedMessages msgs;
    f.ds.beforePost = [](Dataset&) { throw std::runtime_error("Olmaz"); };
    f.grid.view()->setCurrentIndex(m->index(0, f.grid.columnOf("ADI")));
    QVERIFY(m->setData(m->index(0, f.grid.columnOf("ADI")), "Değişti"));
    f.grid.view()->setCurrentIndex(m->index(3, 1));
    QCOMPARE(f.ds.recNo(), 0);
    QCOMPARE(f.grid.view()->currentIndex().row(), 0);
    QCOMPARE(msgs.texts(), QStringList{"Olmaz"});
    QTest::keyClick(f.grid.view(), Qt::Key_Escape);
    QCOMPARE(f.ds.state(), Dataset::State::Browse);
    QCOMPARE(f.ds.field("ADI").asString(), QString("IŞIK"));
}

void tst_DataGrid::deleteAsksFirst() {
    KP_REQUIRE_DB(db);
    Fixture f(db.conn());
    f.grid.setEditable(true);
    kp::ui::ScriptedMessages msgs;
    QVERIFY(f.ds.locate("ID", 4));
    msgs.answerNo();
    QVERIFY(!f.grid.deleteCurrentRow());
    QCOMPARE(msgs.shown().at(0).text, QString("Kayıt Silmek\r\nKaydı Silmek İstiyormusunuz"));
    msgs.answerYes();
    QVERIFY(f.grid.deleteCurrentRow());
    QCOMPARE(db.conn().scalar("SELECT COUNT(*) FROM KISI").toInt(), 9);
    QCOMPARE(db.conn().scalar("SELECT COUNT(*) FROM KISI WHERE ID = 4").toInt(), 0);
    KP_VERIFY_NO_UNEXPECTED(msgs);
}

// Money shows two decimals in the Turkish form, a price kept with four decimals the four its
// column's format gives, counts whole, dates dd.MM.yyyy and times of day as times: in the
// grid, in its footer and in the printed list alike.
void tst_DataGrid::numberFormats_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("format");    // the column's own format; "" = its kind's default
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("footer");    // the footer's sum; "" = no sum
    QTest::newRow("money") << "TUTAR" << "" << "1.402,23" << "1.402,23";
    QTest::newRow("money kept with four decimals") << "TUTAR4" << "" << "1.402,23" << "1.402,23";
    QTest::newRow("price with four decimals") << "FIYAT" << "#,##0.0000" << "250,5000" << "250,5000";
    QTest::newRow("count") << "ADET" << "" << "3" << "3";
    QTest::newRow("count kept as a number") << "SAYI" << "" << "12" << "12";
    QTest::newRow("date") << "TARIH" << "" << "15.03.2026" << "";
    QTest::newRow("time of day") << "SAAT" << "HH:mm:ss" << "09:05:30" << "";
    QTest::newRow("date and time") << "ZAMAN" << "" << "15.03.2026 09:05" << "";
}

void tst_DataGrid::numberFormats() {
    QFETCH(QString, field);
    QFETCH(QString, format);
    QFETCH(QString, shown);
    QFETCH(QString, footer);
    KP_REQUIRE_DB(db);
    Table t;
    t.name = QStringLiteral("BICIM");
    t.columns = {column("ID", ColumnType::Identity), column("TUTAR", ColumnType::Numeric, 0, 18, 2),
                 column("TUTAR4", ColumnType::Numeric, 0, 18, 4), column("FIYAT", ColumnType::Numeric, 0, 18, 4),
                 column("ADET", ColumnType::Integer), column("SAYI", ColumnType::Numeric, 0, 18, 0),
                 column("TARIH", ColumnType::Date), column("SAAT", ColumnType::DateTime),
                 column("ZAMAN", ColumnType::DateTime)};
    kp::test::createTable(db.conn(), t);
    const QDateTime an(QDate(2026, 3, 15), QTime(9, 5, 30));
    db.conn().exec(QStringLiteral("INSERT INTO BICIM (TUTAR, TUTAR4, FIYAT, ADET, SAYI, TARIH, SAAT, ZAMAN) "
                                  "VALUES (:T, :T4, :F, 3, 12, :D, :S, :S)"),
                   {{"T", QVariant::fromValue(*kp::Para::parsePlain("1402.23"))},
                    {"T4", QVariant::fromValue(*kp::Para::parsePlain("1402.2321"))},
                    {"F", QVariant::fromValue(*kp::Para::parsePlain("250.5"))}, {"D", an.date()}, {"S", an}});
    Dataset ds(&db.conn());
    ds.setDisplayFormat(field, format);
    ds.setSql(QStringLiteral("SELECT * FROM BICIM"));
    ds.open();
    DataGrid grid;
    grid.setDataset(&ds);
    if (!footer.isEmpty())
        grid.setFooterSum(field);
    const int c = ds.fieldIndex(field);
    QCOMPARE(grid.model()->data(grid.model()->index(0, c)).toString(), shown);
    QCOMPARE(grid.footerText(field), footer);

    kp::report::Sources sources;
    sources.add(QStringLiteral("DS"), ds);
    sources.setColumns(QStringLiteral("DS"), {{field, QStringLiteral("Sütun")}});
    const kp::report::Document doc = kp::report::render(
        kp::report::Template::parse(QStringLiteral("<!-- kestane-rapor 1 -->\n{{table DS}}"), QStringLiteral("liste.fr3")), sources);
    const QString page = doc.pageTexts().join(QLatin1Char('\n'));
    QVERIFY2(page.contains(shown), qPrintable(page));
}

// A grid too narrow for all its columns, whose key column is hidden or shown last: it opens at
// its left edge, and moving the dataset to another row or reading it again keeps the current
// cell in the first shown column and the grid at its left edge, where the names are.
void tst_DataGrid::movingRowsKeepsTheFirstColumnsInView_data() {
    QTest::addColumn<QStringList>("columns");
    QTest::newRow("key hidden") << QStringList{"ADI", "SEHIR", "TUTAR", "TARIH", "ADET"};
    QTest::newRow("key shown last") << QStringList{"ADI", "SEHIR", "TUTAR", "TARIH", "ADET", "ID"};
}

void tst_DataGrid::movingRowsKeepsTheFirstColumnsInView() {
    QFETCH(QStringList, columns);
    KP_REQUIRE_DB(db);
    Dataset ds(&db.conn());
    makePeople(db.conn());
    ds.setSql(QStringLiteral("SELECT * FROM KISI ORDER BY ID"));
    ds.open();
    DataGrid grid;
    grid.setColumns(columns);
    grid.setDataset(&ds);
    grid.resize(260, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    auto* view = grid.findChild<QTableView*>();
    QVERIFY(view);
    const int adi = ds.fieldIndex(QStringLiteral("ADI"));
    for (const char* adim : {"open", "next", "locate", "requery"}) {
        if (qstrcmp(adim, "next") == 0)
            ds.next();
        else if (qstrcmp(adim, "locate") == 0)
            QVERIFY(ds.locate(QStringLiteral("ADI"), QStringLiteral("Zeki")));
        else if (qstrcmp(adim, "requery") == 0)
            ds.requery();
        QCoreApplication::processEvents();
        QCOMPARE(view->currentIndex().row(), ds.recNo());
        QVERIFY2(view->currentIndex().column() == adi, adim);
        QVERIFY2(view->horizontalScrollBar()->value() == 0, adim);
    }
}

// A grid too narrow for its columns, scrolled sideways: every search box of the filter row
// stands under its own column (what is typed there filters the column it stands under), and the
// boxes of the columns scrolled out of view are out of view too.
void tst_DataGrid::filterRowFollowsSidewaysScroll() {
    KP_REQUIRE_DB(db);
    Fixture f(db.conn());
    f.grid.resize(260, 300);
    f.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    auto* view = f.grid.findChild<QTableView*>();
    QVERIFY(view);
    QHeaderView* h = view->horizontalHeader();
    for (int yer : {view->horizontalScrollBar()->maximum(), view->horizontalScrollBar()->maximum() / 2, 0}) {
        view->horizontalScrollBar()->setValue(yer);
        QCoreApplication::processEvents();
        for (int c = 0; c < h->count(); ++c) {
            if (h->isSectionHidden(c))
                continue;
            auto* kutu = h->findChild<QLineEdit*>(QStringLiteral("FiltreSatiri%1").arg(c));
            QVERIFY(kutu);
            const QString ad = QStringLiteral("%1 at %2").arg(c).arg(yer);
            QVERIFY2(kutu->geometry().left() == h->sectionViewportPosition(c), qPrintable(ad));
            QVERIFY2(kutu->geometry().width() == h->sectionSize(c), qPrintable(ad));
        }
    }
}

// Typing in the box of a column far to the right: the rows it leaves do not scroll the grid back
// to its first columns, so the box being typed in stays in view.
void tst_DataGrid::typingFarRightKeepsTheBoxInView() {
    KP_REQUIRE_DB(db);
    Fixture f(db.conn());
    f.grid.resize(260, 300);
    f.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    QScrollBar* yatay = f.grid.view()->horizontalScrollBar();
    yatay->setValue(yatay->maximum());
    QCoreApplication::processEvents();
    const int yer = yatay->value();
    QVERIFY(yer > 0);
    QLineEdit* box = filterBox(f.grid, "ADET");
    QTest::keyClicks(box, "1");
    QCoreApplication::processEvents();
    QCOMPARE(ids(f.ds), (QList<int>{1, 10}));
    QCOMPARE(yatay->value(), yer);
    QVERIFY(box->isVisible());
    emptyBox(box);
    QCoreApplication::processEvents();
    QCOMPARE(yatay->value(), yer);
}

QTEST_MAIN(tst_DataGrid)
#include "tst_datagrid.moc"

