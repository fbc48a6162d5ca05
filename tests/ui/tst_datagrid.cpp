// DataGrid over a ten-row table: the filter row (Turkish folding, shown texts, ranges), the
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
#include <QLineEdit>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableView>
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

QTEST_MAIN(tst_DataGrid)
#include "tst_datagrid.moc"

