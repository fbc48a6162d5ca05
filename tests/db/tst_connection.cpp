// Connection, parameters, dialect pieces and transactions on the engine under test.
#include "tests/fixtures/testdb.h"

#include "platform/db/dialect.h"
#include "platform/money/para.h"

#include <QtTest>

using namespace kp::db;

namespace {

using kp::test::column;


Table sampleTable() {
    Table t;
    t.name = QStringLiteral("SAMPLE");
    t.columns = {
        column("ID", ColumnType::Identity),
        column("NAME", ColumnType::VarChar, 50),
        column("CODE", ColumnType::VarChar, 50),
        column("NOTE", ColumnType::VarChar, 50),
        column("DAY", ColumnType::Date),
        column("AMOUNT", ColumnType::Numeric, 0, 18, 4),
        column("N", ColumnType::Integer),
    };
    return t;
}

void createSample(Connection& c) {
    c.exec(c.dialect().createTable(sampleTable()));
}

// The sample table as a schema: on PostgreSQL a test database with it is cloned from a
// template and handed on to the next test.
void sampleDatabase(kp::test::TestDb& db) {
    // Built once and kept for the whole run as a static, so every test that calls this passes the
    // same schema object, at version 1, holding only the sample table.
    static const Schema schema{QStringLiteral("sample"), 1, {sampleTable()}, {}, {}};
    db.applySchemas({&schema});
}

// The where text is spliced into the statement as it stands, and only the values in p are bound.
// The default 1=1 counts every row.
int count(Connection& c, const QString& where = QStringLiteral("1=1"), const Params& p = {}) {
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM SAMPLE WHERE ") + where, p).toInt();
}

} // namespace

class tst_Connection : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void guardRefusesOpenBeforeTag();
    void afterConnectHookRuns();
    void repeatedParameterBindsEveryOccurrence();
    void parameterNamesIgnoreCase();
    void nullBindsSqlNull();
    void dateRoundTripAndArithmetic();
    void newIdReadBack();
    void paraBindsExactly();
    void search_data();
    void search();
    void errorMessageHoldsNoValues();
    void textTooLongForColumnIsRefusedInTurkish();
    void errorInScopedTransactionWritesNothing();
    void transactionCallsAreHarmlessWhereDocumented();
    void joinedTransactionLeavesCommitToOwner();
    void commitNeverReportsLostWorkAsSaved();
    void insertOrIgnoreAndLimit();
    void catalogue();
};

// Opening without a tag must throw and leave the connection closed. The same connection then opens
// once setTag(1) has been called, so the refusal comes from the missing tag and not from the
// settings.
void tst_Connection::guardRefusesOpenBeforeTag() {
    KP_REQUIRE_DB(db);
    sampleDatabase(db);
    Connection c(QStringLiteral("guarded"));
    c.setSettings(db.settings());
    QVERIFY_THROWS_EXCEPTION(DbError, c.open());
    QVERIFY(!c.isOpen());
    c.setTag(1);
    c.open();
    QVERIFY(c.isOpen());
}

void tst_Connection::afterConnectHookRuns() {
    KP_REQUIRE_DB(db);
    sampleDatabase(db);
    Connection c(QStringLiteral("hooked"));
    c.setSettings(db.settings());
    c.setTag(1);
    int runs = 0;
    // The hook counts its runs and queries through the connection it is handed. Opening, closing
    // and opening again must therefore give two runs, one for each open.
    c.setAfterConnect([&](Connection& cc) {
        ++runs;
        // TRFOLD is usable inside the hook.
        QCOMPARE(cc.scalar(QStringLiteral("SELECT TRFOLD('X')")).toString(), QStringLiteral("x"));
    });
    // TRFOLD is created through the fixture's own connection before c opens, so the hook's query
    // on c can find it.
    if (db.isPostgres()) // the schema creates TRFOLD on PostgreSQL
        db.conn().exec(db.conn().dialect().trfoldFunction());
    c.open();
    c.close();
    c.open();
    QCOMPARE(runs, 2);
}

void tst_Connection::repeatedParameterBindsEveryOccurrence() {
    KP_REQUIRE_DB(db);
    sampleDatabase(db);
    Connection& c = db.conn();
    // One placeholder appears three times and must be bound at each place. The value holds a
    // single quote, so a statement built by splicing text would break here.
    c.exec(QStringLiteral("INSERT INTO SAMPLE (NAME, CODE, NOTE) VALUES (:P1, :P1, :P1)"),
           {{QStringLiteral("P1"), QStringLiteral("x'y")}});
    QCOMPARE(count(c, QStringLiteral("NAME = :P1 AND CODE = :P1 AND NOTE = :P1"),
                   {{QStringLiteral("P1"), QStringLiteral("x'y")}}), 1);
    // A colon inside a quoted text or a cast is no parameter.
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM SAMPLE WHERE NAME = :P1 AND ':P1' <> NAME"),
                      {{QStringLiteral("P1"), QStringLiteral("x'y")}}).toInt(), 1);
}

void tst_Connection::parameterNamesIgnoreCase() {
    KP_REQUIRE_DB(db);
    sampleDatabase(db);
    Connection& c = db.conn();
    // The placeholders :adi and :ADI and the key Adi differ only in case. All three must match,
    // putting "a" in both columns.
    c.exec(QStringLiteral("INSERT INTO SAMPLE (NAME, CODE) VALUES (:adi, :ADI)"), {{QStringLiteral("Adi"), QStringLiteral("a")}});
    QCOMPARE(count(c, QStringLiteral("NAME = 'a' AND CODE = 'a'")), 1);
}

void tst_Connection::nullBindsSqlNull() {
    KP_REQUIRE_DB(db);
    sampleDatabase(db);
    Connection& c = db.conn();
    // Three values are untyped null QVariants and DAY is a null typed as QDate. The count below
    // requires all four to arrive as SQL NULL.
    c.exec(QStringLiteral("INSERT INTO SAMPLE (NAME, DAY, AMOUNT, N) VALUES (:NAME, :DAY, :AMOUNT, :N)"),
           {{QStringLiteral("NAME"), QVariant()}, {QStringLiteral("DAY"), QVariant(QMetaType(QMetaType::QDate))},
            {QStringLiteral("AMOUNT"), QVariant()}, {QStringLiteral("N"), QVariant()}});
    QCOMPARE(count(c, QStringLiteral("NAME IS NULL AND DAY IS NULL AND AMOUNT IS NULL AND N IS NULL")), 1);
    // A row whose value is NULL yields a null variant, while a query with no rows yields an
    // invalid one. Callers can tell the two apart by this.
    QVERIFY(c.scalar(QStringLiteral("SELECT NAME FROM SAMPLE")).isNull());
    QVERIFY(!c.scalar(QStringLiteral("SELECT NAME FROM SAMPLE WHERE 1=0")).isValid());
}

void tst_Connection::dateRoundTripAndArithmetic() {
    KP_REQUIRE_DB(db);
    sampleDatabase(db);
    Connection& c = db.conn();
    const Dialect& d = c.dialect();
    // A leap day is used so that adding one day crosses into March. Going back 366 days lands on
    // 2023-02-28, because 2023 has no 29 February and 365 days back gives 2023-03-01.
    const QDate leap(2024, 2, 29);
    c.exec(QStringLiteral("INSERT INTO SAMPLE (DAY) VALUES (:D)"), {{QStringLiteral("D"), leap}});
    // The raw value the engine returns is passed through fromDb with ValueKind::Date before it is
    // compared as a QDate.
    QCOMPARE(d.fromDb(c.scalar(QStringLiteral("SELECT DAY FROM SAMPLE")), ValueKind::Date).toDate(), leap);
    // The range is half-open, from the day itself up to but not including the next day, and it
    // must match the one stored row.
    QCOMPARE(count(c, QStringLiteral("DAY >= :A AND DAY < :B"),
                   {{QStringLiteral("A"), leap}, {QStringLiteral("B"), leap.addDays(1)}}), 1);
    QCOMPARE(d.fromDb(c.scalar(QStringLiteral("SELECT ") + d.addDays(QStringLiteral("DAY"), QStringLiteral("1")) + QStringLiteral(" FROM SAMPLE")),
                      ValueKind::Date).toDate(), QDate(2024, 3, 1));
    QCOMPARE(d.fromDb(c.scalar(QStringLiteral("SELECT ") + d.addDays(QStringLiteral("DAY"), QStringLiteral(":N")) + QStringLiteral(" FROM SAMPLE"),
                               {{QStringLiteral("N"), -366}}), ValueKind::Date).toDate(), QDate(2023, 2, 28));
    // daysBetween(":A", "DAY") gives DAY minus A. From 2024-01-01 to 2024-02-29 that is 31 + 28 =
    // 59 days.
    QCOMPARE(c.scalar(QStringLiteral("SELECT ") + d.daysBetween(QStringLiteral(":A"), QStringLiteral("DAY")) + QStringLiteral(" FROM SAMPLE"),
                      {{QStringLiteral("A"), QDate(2024, 1, 1)}}).toInt(), 59);
}

void tst_Connection::newIdReadBack() {
    KP_REQUIRE_DB(db);
    sampleDatabase(db);
    Connection& c = db.conn();
    // One insert names RETURNING ID and the other does not. Both must still yield the new
    // identity, and the second must be greater than the first.
    const qint64 a = c.insertReturningId(QStringLiteral("INSERT INTO SAMPLE (NAME) VALUES (:N) RETURNING ID"), {{QStringLiteral("N"), QStringLiteral("a")}});
    const qint64 b = c.insertReturningId(QStringLiteral("INSERT INTO SAMPLE (NAME) VALUES (:N)"), {{QStringLiteral("N"), QStringLiteral("b")}});
    QVERIFY(a > 0);
    QVERIFY(b > a);
    QCOMPARE(c.scalar(QStringLiteral("SELECT NAME FROM SAMPLE WHERE ID = :ID"), {{QStringLiteral("ID"), b}}).toString(), QStringLiteral("b"));
}

void tst_Connection::paraBindsExactly() {
    KP_REQUIRE_DB(db);
    sampleDatabase(db);
    Connection& c = db.conn();
    // The units 1000, 2000 and -3000 add up to zero, so the rounded sum below must be exactly 0.
    for (qint64 units : {1000LL, 2000LL, -3000LL})
        c.exec(QStringLiteral("INSERT INTO SAMPLE (AMOUNT) VALUES (:A)"), {{QStringLiteral("A"), QVariant::fromValue(kp::Para::fromUnits(units))}});
    // Comparing AMOUNT with equality needs the bound value and the stored value to match exactly.
    // Exactly one of the three rows may be found.
    QCOMPARE(count(c, QStringLiteral("AMOUNT = :A"), {{QStringLiteral("A"), QVariant::fromValue(kp::Para::fromUnits(2000))}}), 1);
    // 0.10 + 0.20 - 0.30 is not 0 in floating point; rounded to the cent it is.
    const QVariant sum = c.scalar(QStringLiteral("SELECT ROUND(SUM(AMOUNT), 2) FROM SAMPLE"));
    QCOMPARE(sum.toDouble(), 0.0);
}

void tst_Connection::search_data() {
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("dotless lower finds upper") << QStringLiteral("ışık") << QStringList{QStringLiteral("IŞIK")};
    QTest::newRow("dotted lower finds dotted upper") << QStringLiteral("istanbul") << QStringList{QStringLiteral("İSTANBUL")};
    QTest::newRow("upper I is dotless") << QStringLiteral("ISTANBUL") << QStringList{};
    QTest::newRow("Ş folds") << QStringLiteral("ŞEK") << QStringList{QStringLiteral("şeker")};
    // Each wildcard row has a decoy among the inserted names. "0%" must not match "1000 pamuk",
    // "a_b" must not match "AXB", and "c:\" must not match "Cdir".
    QTest::newRow("percent is literal") << QStringLiteral("0%") << QStringList{QStringLiteral("100% pamuk")};
    QTest::newRow("underscore is literal") << QStringLiteral("a_b") << QStringList{QStringLiteral("A_B")};
    QTest::newRow("quote is literal") << QStringLiteral("o'n") << QStringList{QStringLiteral("O'Neil")};
    QTest::newRow("backslash is literal") << QStringLiteral("c:\\") << QStringList{QStringLiteral("C:\\dir")};
}

void tst_Connection::search() {
    QFETCH(QString, search);
    QFETCH(QStringList, expected);
    KP_REQUIRE_DB(db);
    sampleDatabase(db);
    Connection& c = db.conn();
    if (db.isPostgres())
        c.exec(c.dialect().trfoldFunction());
    // The insert order fixes the IDs, and the select orders by ID. The expected lists therefore
    // follow this order.
    for (const char* name : {"IŞIK", "İSTANBUL", "şeker", "100% pamuk", "1000 pamuk", "A_B", "AXB", "O'Neil", "C:\\dir", "Cdir"})
        c.exec(QStringLiteral("INSERT INTO SAMPLE (NAME) VALUES (:N)"), {{QStringLiteral("N"), QString::fromUtf8(name)}});
    // The escape character named here is what keeps %, _ and backslash in likeContains' result
    // literal, as the wildcard rows check. Both sides go through TRFOLD so that case folds the
    // same way on each.
    QSqlQuery q = c.select(QStringLiteral("SELECT NAME FROM SAMPLE WHERE TRFOLD(NAME) LIKE TRFOLD(:P) ESCAPE '\\' ORDER BY ID"),
                           {{QStringLiteral("P"), likeContains(search)}});
    QStringList found;
    while (q.next())
        found << q.value(0).toString();
    QCOMPARE(found, expected);
}

void tst_Connection::errorMessageHoldsNoValues() {
    KP_REQUIRE_DB(db);
    sampleDatabase(db);
    Connection& c = db.conn();
    try {
        // The table does not exist, so this statement must fail before any row could be written.
        c.exec(QStringLiteral("INSERT INTO NO_SUCH_TABLE (A) VALUES (:SECRET)"), {{QStringLiteral("SECRET"), QStringLiteral("hunter2")}});
        QFAIL("no error");
    } catch (const DbError& e) {
        // Neither the message nor what() may carry the bound value, while sql() must still hold
        // the statement text for diagnosis.
        QVERIFY(!e.message().contains(QStringLiteral("hunter2")));
        QVERIFY(!QString::fromUtf8(e.what()).contains(QStringLiteral("hunter2")));
        QVERIFY(e.sql().contains(QStringLiteral("NO_SUCH_TABLE")));
    }
}

// PostgreSQL refuses a text longer than its column; the refusal reads as the program's own
// message, never the engine's, and nothing is written. SQLite keeps any length.
void tst_Connection::textTooLongForColumnIsRefusedInTurkish() {
    KP_REQUIRE_DB(db);
    Connection& c = db.conn();
    // The table is created directly rather than through the schema, so this test starts from an
    // empty SAMPLE of its own.
    createSample(c);
    // The text is 51 characters long, one more than the 50 that NAME was declared with.
    const QString uzun(51, QLatin1Char('x'));
    try {
        c.exec(QStringLiteral("INSERT INTO SAMPLE (NAME) VALUES (:N)"), {{QStringLiteral("N"), uzun}});
        // Reaching this line means the engine accepted the text, which the test allows only when
        // the engine is not PostgreSQL.
        QVERIFY(!db.isPostgres());
        QCOMPARE(count(c), 1);
    } catch (const DbError& e) {
        QVERIFY(db.isPostgres());
        QVERIFY(e.isTooLong());
        QVERIFY(e.speaksForItself());
        QCOMPARE(e.message(), TooLongMessage);
        QCOMPARE(count(c), 0);
    }
}

void tst_Connection::errorInScopedTransactionWritesNothing() {
    KP_REQUIRE_DB(db);
    sampleDatabase(db);
    Connection& c = db.conn();
    try {
        // The second insert throws, so t is destroyed during unwinding without commit. Afterwards
        // no transaction may be open and the first insert must be gone too.
        Transaction t(c);
        c.exec(QStringLiteral("INSERT INTO SAMPLE (NAME) VALUES ('a')"));
        c.exec(QStringLiteral("INSERT INTO SAMPLE (NO_SUCH_COLUMN) VALUES ('b')"));
        t.commit();
        QFAIL("no error");
    } catch (const DbError&) {
    }
    QVERIFY(!c.inTransaction());
    QCOMPARE(count(c), 0);
    // The connection is usable afterwards and a later commit picks nothing up.
    c.exec(QStringLiteral("INSERT INTO SAMPLE (NAME) VALUES ('c')"));
    // This commit must succeed and leave the row written, which shows the failed scope left no
    // state behind.
    c.commit();
    QCOMPARE(count(c), 1);
}

void tst_Connection::transactionCallsAreHarmlessWhereDocumented() {
    KP_REQUIRE_DB(db);
    sampleDatabase(db);
    Connection& c = db.conn();
    c.commit();   // none open: nothing
    c.rollback(); // none open: nothing
    c.begin();
    // A second begin throws, but the transaction that is already open must survive it.
    QVERIFY_THROWS_EXCEPTION(DbError, c.begin()); // never nested
    QVERIFY(c.inTransaction());
    c.exec(QStringLiteral("INSERT INTO SAMPLE (NAME) VALUES ('a')"));
    c.commit();
    c.commit(); // twice in a row: the second does nothing
    QVERIFY(!c.inTransaction());
    QCOMPARE(count(c), 1);
    // The row is counted on a separate connection to show that the commit reached the database and
    // is not visible only on c.
    auto other = db.newConnection();
    QCOMPARE(other->scalar(QStringLiteral("SELECT COUNT(*) FROM SAMPLE")).toInt(), 1);
}

void tst_Connection::commitNeverReportsLostWorkAsSaved() {
    KP_REQUIRE_DB(db);
    sampleDatabase(db);
    kp::test::failOnUnreleasedStatements();
    Connection& c = db.conn();
    c.begin();
    const qint64 a = c.insertReturningId(QStringLiteral("INSERT INTO SAMPLE (NAME) VALUES ('a') RETURNING ID"));
    try {
        // prepared, and refused as it runs: the key is taken
        c.exec(QStringLiteral("INSERT INTO SAMPLE (ID, NAME) VALUES (:I, 'b')"), {{QStringLiteral("I"), a}});
        QFAIL("no error");
    } catch (const DbError&) {
        // a caller that swallows the error and goes on to write and commit
    }
    bool writtenAfter = true;
    try {
        c.exec(QStringLiteral("INSERT INTO SAMPLE (NAME) VALUES (:C)"), {{QStringLiteral("C"), QStringLiteral("c")}});
    } catch (const DbError&) {
        writtenAfter = false;
    }
    bool committed = true;
    try {
        c.commit();
    } catch (const DbError&) {
        committed = false;
    }
    QVERIFY(!c.inTransaction());
    // PostgreSQL aborts the whole transaction on the failed statement: nothing after it is
    // written, not even on its own, and the commit must say so.
    if (db.isPostgres())
        QVERIFY(!writtenAfter && !committed);
    // When commit reported success, both a and c must be stored. When it threw, nothing from the
    // transaction may remain.
    QCOMPARE(count(c), committed ? 2 : 0);
    // The connection must accept new work after the failed transaction.
    c.exec(QStringLiteral("INSERT INTO SAMPLE (NAME) VALUES (:D)"), {{QStringLiteral("D"), QStringLiteral("d")}});
    QCOMPARE(count(c, QStringLiteral("NAME = :D"), {{QStringLiteral("D"), QStringLiteral("d")}}), 1);
}

void tst_Connection::joinedTransactionLeavesCommitToOwner() {
    KP_REQUIRE_DB(db);
    sampleDatabase(db);
    Connection& c = db.conn();
    c.begin();
    {
        // inner joins the transaction that c.begin() opened and does not own it. Its commit leaves
        // that transaction open, so the rollback below still discards the row.
        Transaction inner(c);
        QVERIFY(!inner.ownsTransaction());
        c.exec(QStringLiteral("INSERT INTO SAMPLE (NAME) VALUES ('a')"));
        inner.commit();
    }
    QVERIFY(c.inTransaction());
    c.rollback();
    QCOMPARE(count(c), 0);
    {
        Transaction outer(c);
        c.exec(QStringLiteral("INSERT INTO SAMPLE (NAME) VALUES ('b')"));
        {
            // Destroying this joined scope without commit ends the whole transaction. outer then
            // has nothing open, and the row 'b' is not written.
            Transaction inner(c); // fails without commit: the whole operation is void
        }
        QVERIFY(!c.inTransaction());
    }
    QCOMPARE(count(c), 0);
}

void tst_Connection::insertOrIgnoreAndLimit() {
    KP_REQUIRE_DB(db);
    Connection& c = db.conn();
    const Dialect& d = c.dialect();
    Table t;
    t.name = QStringLiteral("KV");
    t.columns = {column("K", ColumnType::VarChar, 20, 18, 2, true), column("V", ColumnType::VarChar, 20)};
    t.primaryKey = {QStringLiteral("K")};
    c.exec(d.createTable(t));
    const QString ins = d.insertOrIgnore(QStringLiteral("KV"), {QStringLiteral("K"), QStringLiteral("V")});
    // exec returns the number of rows affected: 1 for a new key, 0 when the key already exists.
    // The first value, "1", is kept.
    QCOMPARE(c.exec(ins, {{QStringLiteral("K"), QStringLiteral("a")}, {QStringLiteral("V"), QStringLiteral("1")}}), 1);
    QCOMPARE(c.exec(ins, {{QStringLiteral("K"), QStringLiteral("a")}, {QStringLiteral("V"), QStringLiteral("2")}}), 0);
    c.exec(ins, {{QStringLiteral("K"), QStringLiteral("b")}, {QStringLiteral("V"), QStringLiteral("3")}});
    QCOMPARE(c.scalar(QStringLiteral("SELECT V FROM KV WHERE K='a'")).toString(), QStringLiteral("1"));
    // The limit text is appended after ORDER BY as a suffix, and only one of the two rows may come
    // back.
    QSqlQuery q = c.select(QStringLiteral("SELECT K FROM KV ORDER BY K") + d.limit(1));
    int rows = 0;
    while (q.next())
        ++rows;
    QCOMPARE(rows, 1);
    // The row lock suffix is accepted inside a transaction.
    Transaction tx(c);
    QCOMPARE(c.scalar(QStringLiteral("SELECT V FROM KV WHERE K='b'") + d.forUpdate()).toString(), QStringLiteral("3"));
    tx.commit();
}

void tst_Connection::catalogue() {
    KP_REQUIRE_DB(db);
    Connection& c = db.conn();
    const Dialect& d = c.dialect();
    // No schema is applied here, so SAMPLE must be absent until createSample runs.
    QVERIFY(!d.tableExists(c, QStringLiteral("SAMPLE")));
    createSample(c);
    // The lower-case spelling must still find the table.
    QVERIFY(d.tableExists(c, QStringLiteral("sample")));
    // Columns must come back in the order they were created.
    QCOMPARE(d.columns(c, QStringLiteral("SAMPLE")),
             (QStringList{"ID", "NAME", "CODE", "NOTE", "DAY", "AMOUNT", "N"}));
    // Column lookup must also ignore case.
    QVERIFY(d.columnExists(c, QStringLiteral("SAMPLE"), QStringLiteral("amount")));
    QVERIFY(!d.columnExists(c, QStringLiteral("SAMPLE"), QStringLiteral("NOPE")));
}

QTEST_GUILESS_MAIN(tst_Connection)
#include "tst_connection.moc"
