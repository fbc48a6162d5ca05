// SchemaRunner: creating, re-applying and extending a schema; TRFOLD indexes.
#include "tests/fixtures/testdb.h"

#include "platform/db/dialect.h"
#include "platform/db/schema_runner.h"

#include <QtTest>

using namespace kp::db;
using kp::test::column;

namespace {

// Builds one ITEM table with an identity ID, a 20-character CODE, a PRICE declared with 18 and 2,
// and a DAY date. It gets two indexes: ITEM_CODE on the folded CODE, marked true, and a plain
// ITEM_DAY. It also gets one seed row. The version argument lets a test describe a later state of
// the same schema "sample", which SchemaRunner compares with the version row it stored earlier.
Schema sample(int version = 1) {
    Schema s;
    s.name = QStringLiteral("sample");
    s.version = version;
    Table t;
    t.name = QStringLiteral("ITEM");
    t.columns = {column("ID", ColumnType::Identity), column("CODE", ColumnType::VarChar, 20),
                 column("PRICE", ColumnType::Numeric, 0, 18, 2), column("DAY", ColumnType::Date)};
    // ITEM_CODE indexes TRFOLD(CODE), not CODE, so two codes that fold to the same text clash;
    // foldedUniqueIndexRefusesCaseVariants depends on this expression form.
    t.indexes = {{QStringLiteral("ITEM_CODE"), {QStringLiteral("TRFOLD(CODE)")}, true},
                 {QStringLiteral("ITEM_DAY"), {QStringLiteral("DAY")}, false}};
    s.tables.push_back(t);
    // The seed fills only CODE and PRICE. Every later row count in these tests starts from this
    // single row, and the statistics test counts it among its 21 rows.
    s.seedStatements = {QStringLiteral("INSERT INTO ITEM (CODE, PRICE) VALUES ('SEED', 1.50)")};
    return s;
}

// The table name is appended to the SQL text, so callers pass only fixed names written in the
// test.
int rows(Connection& c, const QString& table) {
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
}

} // namespace

class tst_SchemaRunner : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void applyTwiceChangesNothing();
    void newColumnIsAddedToExistingTable();
    void foldedUniqueIndexRefusesCaseVariants_data();
    void foldedUniqueIndexRefusesCaseVariants();
    void newIndexGetsStatistics_data();
    void newIndexGetsStatistics();
};

// The second apply must see version 1 already stored and do nothing. No table, no column and no
// second run of the seed are allowed, which the unchanged count of 1 shows, and SCHEMA_VERSION
// must still hold a single row.
void tst_SchemaRunner::applyTwiceChangesNothing() {
    KP_REQUIRE_DB(db);
    Connection& c = db.conn();
    const SchemaApplyResult first = SchemaRunner::apply(c, sample());
    QVERIFY(first.created);
    QCOMPARE(first.tablesCreated, QStringList{QStringLiteral("ITEM")});
    QCOMPARE(rows(c, QStringLiteral("ITEM")), 1);
    const SchemaApplyResult second = SchemaRunner::apply(c, sample());
    QVERIFY(!second.created);
    QCOMPARE(second.previousVersion, 1);
    QVERIFY(second.tablesCreated.isEmpty());
    QVERIFY(second.columnsAdded.isEmpty());
    QCOMPARE(rows(c, QStringLiteral("ITEM")), 1); // seeds ran once
    QCOMPARE(rows(c, QStringLiteral("SCHEMA_VERSION")), 1);
    // Neither apply may leave a transaction open on the shared connection.
    QVERIFY(!c.inTransaction());
}

void tst_SchemaRunner::newColumnIsAddedToExistingTable() {
    KP_REQUIRE_DB(db);
    Connection& c = db.conn();
    SchemaRunner::apply(c, sample());
    // Version 2 keeps ITEM and appends NOTE and QTY, so the runner must alter the existing table
    // rather than create it.
    Schema v2 = sample(2);
    v2.tables[0].columns.push_back(column("NOTE", ColumnType::VarChar, 40));
    v2.tables[0].columns.push_back(column("QTY", ColumnType::Integer, 0, 18, 2, true));
    // The seed row existed before QTY was added, yet it reads 0 for QTY afterwards, so the default
    // reaches rows already in the table.
    v2.tables[0].columns.back().defaultSql = QStringLiteral("0");
    const SchemaApplyResult r = SchemaRunner::apply(c, v2);
    // Added columns are reported as TABLE.COLUMN, in the order they were declared.
    QCOMPARE(r.columnsAdded, (QStringList{QStringLiteral("ITEM.NOTE"), QStringLiteral("ITEM.QTY")}));
    QCOMPARE(c.scalar(QStringLiteral("SELECT QTY FROM ITEM WHERE CODE = 'SEED'")).toInt(), 0);
    QCOMPARE(c.scalar(QStringLiteral("SELECT VERSION FROM SCHEMA_VERSION WHERE NAME = 'sample'")).toInt(), 2);
    QCOMPARE(rows(c, QStringLiteral("ITEM")), 1);
}

// Each row inserts its code after "DBL". "dbl" folds to the same key and is refused, "DBL" is an
// exact duplicate, and "DBX" is a different key.
void tst_SchemaRunner::foldedUniqueIndexRefusesCaseVariants_data() {
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("refused");
    QTest::newRow("lower case") << QStringLiteral("dbl") << true;
    QTest::newRow("same") << QStringLiteral("DBL") << true;
    QTest::newRow("other code") << QStringLiteral("DBX") << false;
}

void tst_SchemaRunner::foldedUniqueIndexRefusesCaseVariants() {
    QFETCH(QString, second);
    QFETCH(bool, refused);
    KP_REQUIRE_DB(db);
    Connection& c = db.conn();
    SchemaRunner::apply(c, sample());
    const QString ins = QStringLiteral("INSERT INTO ITEM (CODE) VALUES (:C)");
    c.exec(ins, {{QStringLiteral("C"), QStringLiteral("DBL")}});
    bool failed = false;
    try {
        // A DbError from the second insert is the unique index refusing it; any other exception
        // type would escape the test.
        c.exec(ins, {{QStringLiteral("C"), second}});
    } catch (const DbError&) {
        failed = true;
    }
    QCOMPARE(failed, refused);
    // Turkish pairs: IŞIK and ışık are one code, ISIK and isik are two.
    c.exec(ins, {{QStringLiteral("C"), QStringLiteral("IŞIK")}});
    QVERIFY_THROWS_EXCEPTION(DbError, c.exec(ins, {{QStringLiteral("C"), QStringLiteral("ışık")}}));
    c.exec(ins, {{QStringLiteral("C"), QStringLiteral("ISIK")}});
    c.exec(ins, {{QStringLiteral("C"), QStringLiteral("isik")}});
}

// A database with planner statistics gets them for an index added later (else SQLite plans the
// new index by default figures); one without statistics is left without.
void tst_SchemaRunner::newIndexGetsStatistics_data() {
    // Each row runs the whole scenario once, with or without an ANALYZE before the new index is
    // added.
    QTest::addColumn<bool>("analysed");
    QTest::newRow("statistics gathered") << true;
    QTest::newRow("no statistics") << false;
}

void tst_SchemaRunner::newIndexGetsStatistics() {
    QFETCH(bool, analysed);
    KP_REQUIRE_DB(db);
    // The checks read SQLite's sqlite_stat1 table, which does not exist on PostgreSQL.
    if (db.isPostgres())
        QSKIP("PostgreSQL keeps statistics per column");
    Connection& c = db.conn();
    SchemaRunner::apply(c, sample());
    // The 20 inserts plus the seed give 21 rows, and PRICE has only two values, 1.50 and 2.
    for (int i = 0; i < 20; ++i)
        c.exec(QStringLiteral("INSERT INTO ITEM (CODE, PRICE) VALUES (:C, 2)"), {{QStringLiteral("C"), QString::number(i)}});
    if (analysed)
        c.exec(QStringLiteral("ANALYZE"));
    Schema v2 = sample(2);
    v2.tables[0].indexes.push_back({QStringLiteral("ITEM_PRICE"), {QStringLiteral("PRICE")}, false});
    SchemaRunner::apply(c, v2);
    // sqlite_stat1 exists only if ANALYZE ran, so the runner must not create it on a database that
    // had no statistics.
    QCOMPARE(c.dialect().tableExists(c, QStringLiteral("sqlite_stat1")), analysed);
    if (analysed)
        QCOMPARE(c.scalar(QStringLiteral("SELECT stat FROM sqlite_stat1 WHERE idx = 'ITEM_PRICE'")).toString(),
                 QStringLiteral("21 11"));   // 21 rows, two prices
}

QTEST_GUILESS_MAIN(tst_SchemaRunner)
#include "tst_schema_runner.moc"
