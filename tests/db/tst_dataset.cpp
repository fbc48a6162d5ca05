// Dataset: navigation, typed fields, editing by key, events, master-detail, lookups, filter,
// and the model over it, on the engine under test.
#include "tests/fixtures/testdb.h"
#include "tests/fixtures/iki_istasyon.h"

#include "platform/db/dataset.h"
#include "platform/db/dataset_model.h"
#include "platform/db/row_update.h"
#include "platform/money/para.h"

#include <QItemSelectionModel>
#include <QtTest>

using namespace kp::db;
using kp::test::column;

namespace {

// GUEST: ID, NAME, ARRIVAL (date), AMOUNT (money), NOTE; three rows a, b, c.
void makeGuests(Connection& c) {
    Table t;
    t.name = QStringLiteral("GUEST");
    t.columns = {column("ID", ColumnType::Identity), column("NAME", ColumnType::VarChar, 30),
                 column("ARRIVAL", ColumnType::Date), column("AMOUNT", ColumnType::Numeric, 0, 18, 2),
                 column("NOTE", ColumnType::VarChar, 30), column("DEPT", ColumnType::Integer)};
    kp::test::createTable(c, t);
    const QString ins = QStringLiteral("INSERT INTO GUEST (NAME, ARRIVAL, AMOUNT, NOTE, DEPT) VALUES (:N, :A, :M, 'n', :D)");
    c.exec(ins, {{"N", "a"}, {"A", QDate(2024, 1, 10)}, {"M", QVariant::fromValue(kp::Para::fromUnits(1000))}, {"D", 1}});
    c.exec(ins, {{"N", "b"}, {"A", QDate(2024, 2, 29)}, {"M", QVariant::fromValue(kp::Para::fromUnits(2000))}, {"D", 2}});
    c.exec(ins, {{"N", "c"}, {"A", QVariant()}, {"M", QVariant()}, {"D", 9}});
}

QString nameOf(Connection& c, int id) {
    return c.scalar(QStringLiteral("SELECT NAME FROM GUEST WHERE ID = :ID"), {{"ID", id}}).toString();
}

} // namespace

// Each slot below opens its own database through KP_REQUIRE_DB and builds its own tables, so the
// slots can run in any order.
class tst_Dataset : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void navigationAndTypedFields();
    void postWritesOnlyCurrentRowAndChangedFields();
    void abortedBeforePostLeavesDatabaseAndRowUnchanged();
    void insertReadsBackIdAndKeepsValuesExact();
    void writeOfRowChangedOrDeletedElsewhereFails_data();
    void writeOfRowChangedOrDeletedElsewhereFails();
    void removeDeletesOnlyCurrentRow();
    void removeOfUnchangedRowOfEveryKind();
    void removeWaitingOnAnotherDesksEdit();
    void oneRowTableWithoutKey();
    void detailFollowsMaster();
    void requeryAndLocateMissingKeyStaysOnFirstRow();
    void lookupField();
    void filter();
    void computedAmountColumn();
    void modelShowsAndFollowsCurrentRow();
};

void tst_Dataset::navigationAndTypedFields() {
    KP_REQUIRE_DB(db);
    // GUEST now holds three rows in ID order: a (dept 1, amount 1000 units), b (dept 2, amount
    // 2000 units) and c (dept 9, no arrival and no amount).
    makeGuests(db.conn());
    Dataset ds(&db.conn());
    ds.setSql(QStringLiteral("SELECT * FROM GUEST ORDER BY ID"));
    ds.open();
    QCOMPARE(ds.recordCount(), 3);
    QStringList names;
    // The loop stops when next() steps past the last row, so eof() is what ends it and the cursor
    // is not moved off the data.
    for (ds.first(); !ds.eof(); ds.next())
        names << ds.field(QStringLiteral("name")).asString();
    QCOMPARE(names, (QStringList{"a", "b", "c"}));
    // After the loop has run off the end, the cursor still stands on the last row, index 2, and
    // not on an index past it.
    QCOMPARE(ds.recNo(), 2);
    ds.first();
    ds.next();
    // Dates are QDate on both engines; money is exact.
    QCOMPARE(ds.value(QStringLiteral("ARRIVAL")).typeId(), int(QMetaType::QDate));
    QCOMPARE(ds.field(QStringLiteral("Arrival")).asDate(), QDate(2024, 2, 29));
    QCOMPARE(ds.field(QStringLiteral("AMOUNT")).asPara(), kp::Para::fromUnits(2000));
    QCOMPARE(ds.field(QStringLiteral("DEPT")).asInt(), 2);
    // Row c was inserted with a null ARRIVAL and a null AMOUNT, so these checks cover how typed
    // reads handle null.
    ds.last();
    QVERIFY(ds.field(QStringLiteral("ARRIVAL")).isNull());
    QVERIFY(!ds.field(QStringLiteral("ARRIVAL")).asDate().isValid());
    // A null amount reads as a default-constructed Para.
    QCOMPARE(ds.field(QStringLiteral("AMOUNT")).asPara(), kp::Para());
    // An unknown field name throws DbError; it does not return an empty field.
    QVERIFY_THROWS_EXCEPTION(DbError, ds.field(QStringLiteral("NOPE")));
    // A computed date column (no declared type) is a date too.
    Dataset calc(&db.conn());
    // MAX over a date column has no declared column type, so this checks that the date kind is
    // found from the value itself.
    calc.setSql(QStringLiteral("SELECT MAX(ARRIVAL) AS LAST_ARRIVAL FROM GUEST"));
    calc.open();
    QCOMPARE(calc.field(QStringLiteral("LAST_ARRIVAL")).asDate(), QDate(2024, 2, 29));
}

void tst_Dataset::postWritesOnlyCurrentRowAndChangedFields() {
    KP_REQUIRE_DB(db);
    makeGuests(db.conn());
    Dataset ds(&db.conn());
    ds.setTable(QStringLiteral("GUEST"));
    ds.open();
    // locate() returns true and moves the cursor to row b; ID is read from that row.
    QVERIFY(ds.locate(QStringLiteral("NAME"), QStringLiteral("b")));
    const int id = ds.field(QStringLiteral("ID")).asInt();
    ds.edit();
    ds.setValue(QStringLiteral("NAME"), QStringLiteral("b2"));
    // Another workstation changes a field this edit did not touch.
    auto other = db.newConnection();
    // This write goes through a second connection, so the dataset's own copy of the row still
    // holds the old NOTE when post() runs.
    other->exec(QStringLiteral("UPDATE GUEST SET NOTE = 'x' WHERE ID = :ID"), {{"ID", id}});
    // The post succeeds although the row changed under it, because NOTE is not a field this edit
    // touched.
    ds.post();
    QCOMPARE(ds.state(), Dataset::State::Browse);
    QCOMPARE(ds.field(QStringLiteral("NAME")).asString(), QStringLiteral("b2"));
    QCOMPARE(db.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM GUEST WHERE NAME IN ('a', 'b2', 'c')")).toInt(), 3);
    // NOTE still holds the other connection's 'x', which shows the UPDATE wrote only NAME and did
    // not write back the whole row as it was read.
    QCOMPARE(db.conn().scalar(QStringLiteral("SELECT NOTE FROM GUEST WHERE ID = :ID"), {{"ID", id}}).toString(), QStringLiteral("x"));
    // A post must not leave a transaction open on the connection.
    QVERIFY(!db.conn().inTransaction());
}

void tst_Dataset::abortedBeforePostLeavesDatabaseAndRowUnchanged() {
    KP_REQUIRE_DB(db);
    makeGuests(db.conn());
    Dataset ds(&db.conn());
    ds.setSql(QStringLiteral("SELECT * FROM GUEST ORDER BY ID"));
    ds.open();
    bool refuse = true;
    // refuse is captured by reference, so the same handler first rejects the post and later lets
    // it through when refuse is set to false.
    ds.beforePost = [&](Dataset&) { if (refuse) throw Abort(); };
    ds.edit();
    ds.setValue(QStringLiteral("NAME"), QStringLiteral("zz"));
    QVERIFY_THROWS_EXCEPTION(Abort, ds.post());
    // The Abort leaves the dataset in Edit, with the typed value kept in the row and nothing
    // written, so the user can correct the row and post again.
    QCOMPARE(ds.state(), Dataset::State::Edit);
    QCOMPARE(ds.field(QStringLiteral("NAME")).asString(), QStringLiteral("zz"));
    QCOMPARE(nameOf(db.conn(), ds.field(QStringLiteral("ID")).asInt()), QStringLiteral("a"));
    // cancel() restores the row as it was read, so NAME goes back from "zz" to "a".
    ds.cancel();
    QCOMPARE(ds.field(QStringLiteral("NAME")).asString(), QStringLiteral("a"));

    // An aborted insert leaves no row behind; after the fix the retry writes it.
    ds.append();
    ds.setValue(QStringLiteral("NAME"), QStringLiteral("new"));
    // This is the insert case: the same handler rejects the post of the appended row.
    QVERIFY_THROWS_EXCEPTION(Abort, ds.post());
    QCOMPARE(db.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM GUEST")).toInt(), 3);
    // A rejected insert must not leave an open transaction that a later write would join.
    QVERIFY(!db.conn().inTransaction());
    refuse = false;
    // The row is still in Insert state after the rejection, so this second post writes it and the
    // count becomes 4.
    ds.post();
    QCOMPARE(db.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM GUEST")).toInt(), 4);
}

void tst_Dataset::insertReadsBackIdAndKeepsValuesExact() {
    KP_REQUIRE_DB(db);
    makeGuests(db.conn());
    Dataset ds(&db.conn());
    ds.setSql(QStringLiteral("SELECT * FROM GUEST ORDER BY ID"));
    ds.open();
    int newRecords = 0;
    // onNewRecord runs inside append(), so NOTE is set before the caller sets any value; the
    // counter checks it fires once.
    ds.onNewRecord = [&](Dataset& d) { ++newRecords; d.setValue(QStringLiteral("NOTE"), QStringLiteral("stamp")); };
    ds.append();
    QCOMPARE(ds.state(), Dataset::State::Insert);
    // The appended row already counts while it is being inserted: 3 stored rows plus 1.
    QCOMPARE(ds.recordCount(), 4);
    // The quote, the percent sign and the underscore check that text reaches the table and comes
    // back unchanged.
    ds.setValue(QStringLiteral("NAME"), QStringLiteral("Işıl'in %_"));
    ds.setValue(QStringLiteral("ARRIVAL"), QDate(2025, 12, 31));
    // Para counts in units of 1/10000, so 123456789012 units is 12,345,678.9012.
    ds.setValue(QStringLiteral("AMOUNT"), QVariant::fromValue(kp::Para::fromUnits(123456789012LL))); // 12.345.678,9012
    ds.post();
    QCOMPARE(newRecords, 1);
    const int id = ds.field(QStringLiteral("ID")).asInt();
    // The three seeded rows hold the first IDs, so a new identity above 3 shows that post() read
    // back the ID the database assigned.
    QVERIFY(id > 3);
    // requery() reads the rows again from the database, so the checks below test what was stored
    // and not the in-memory copy.
    ds.requery();
    QVERIFY(ds.locate(QStringLiteral("ID"), id));
    QCOMPARE(ds.field(QStringLiteral("NAME")).asString(), QStringLiteral("Işıl'in %_"));
    QCOMPARE(ds.field(QStringLiteral("NOTE")).asString(), QStringLiteral("stamp"));
    QCOMPARE(ds.field(QStringLiteral("ARRIVAL")).asDate(), QDate(2025, 12, 31));
    // NUMERIC(18,2) keeps two decimals.
    QCOMPARE(ds.field(QStringLiteral("AMOUNT")).asPara(), kp::Para::fromUnits(123456789000LL));
}

// Another connection changed or deleted the row after this dataset read it: an edit of the
// same field is not posted and a delete is not made (whichever field changed); the refusal
// names what happened, and the rows read again show the row as it stands (the first row when
// it is gone).
void tst_Dataset::writeOfRowChangedOrDeletedElsewhereFails_data() {
    QTest::addColumn<bool>("remove");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("message");
    // Each data row gives: true for remove() or false for post(), the statement run on another
    // connection, and the refusal text expected.
    QTest::newRow("post, deleted") << false << "DELETE FROM GUEST WHERE NAME = 'a'" << DeletedRowMessage;
    QTest::newRow("post, same field changed") << false << "UPDATE GUEST SET NAME = 'a2' WHERE NAME = 'a'"
                                              << ChangedRowMessage;
    QTest::newRow("remove, deleted") << true << "DELETE FROM GUEST WHERE NAME = 'a'" << DeletedRowMessage;
    QTest::newRow("remove, a field changed") << true << "UPDATE GUEST SET NOTE = 'x' WHERE NAME = 'a'"
                                             << ChangedRowMessage;
    // Setting a field to null counts as a change too, so a null read value must be compared
    // against the stored value as null.
    QTest::newRow("remove, a field set empty") << true << "UPDATE GUEST SET NOTE = NULL WHERE NAME = 'a'"
                                               << ChangedRowMessage;
}

void tst_Dataset::writeOfRowChangedOrDeletedElsewhereFails() {
    QFETCH(bool, remove);
    QFETCH(QString, other);
    QFETCH(QString, message);
    KP_REQUIRE_DB(db);
    makeGuests(db.conn());
    Dataset ds(&db.conn());
    ds.setSql(QStringLiteral("SELECT * FROM GUEST ORDER BY ID"));
    ds.open();
    // Only the post case edits a field, and it edits NAME, the same field that the "same field
    // changed" row alters.
    if (!remove) {
        ds.edit();
        ds.setValue(QStringLiteral("NAME"), QStringLiteral("lost"));
    }
    // The change goes through a separate connection after this dataset has read the rows, so the
    // dataset's copy of row a is now out of date.
    db.newConnection()->exec(other);
    QString refusal;
    bool stale = false;
    try {
        if (remove)
            ds.remove();
        else
            ds.post();
    } catch (const DbError& e) {
        refusal = e.message();
        // isStaleRow() separates a refusal caused by a changed or deleted row from other database
        // errors.
        stale = e.isStaleRow();
    }
    QCOMPARE(refusal, message);
    QVERIFY(stale);
    // A refused post stays in Edit so the typed value is not lost; a refused remove goes back to
    // Browse.
    QCOMPARE(ds.state(), remove ? Dataset::State::Browse : Dataset::State::Edit);
    // The refusal does not reload the rows by itself: the dataset still holds the three rows it
    // read.
    QCOMPARE(ds.recordCount(), 3);
    QVERIFY(!db.conn().inTransaction());
    ds.cancel();
    ds.refresh();
    const QVariant first = db.conn().scalar(QStringLiteral("SELECT MIN(ID) FROM GUEST"));
    // When row a was deleted, the lowest ID is row b's; when it was changed, it is row a as the
    // other connection left it.
    QCOMPARE(currentRow(ds), readRow(db.conn(), QStringLiteral("GUEST"), QStringLiteral("ID"), first));
    QCOMPARE(ds.recordCount(), db.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM GUEST")).toInt());
}

void tst_Dataset::removeDeletesOnlyCurrentRow() {
    KP_REQUIRE_DB(db);
    makeGuests(db.conn());
    Dataset ds(&db.conn());
    ds.setSql(QStringLiteral("SELECT * FROM GUEST ORDER BY ID"));
    ds.open();
    // The cursor moves to row b, the middle row, so the test can show that both neighbours
    // survive.
    ds.next();
    int afterDelete = 0;
    ds.afterDelete = [&](Dataset&) { ++afterDelete; };
    ds.remove();
    QCOMPARE(afterDelete, 1);
    QCOMPARE(ds.recordCount(), 2);
    // After the delete the cursor moves to the row that followed the deleted one, row c.
    QCOMPARE(ds.field(QStringLiteral("NAME")).asString(), QStringLiteral("c"));
    QCOMPARE(db.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM GUEST WHERE NAME IN ('a', 'c')")).toInt(), 2);
    QCOMPARE(db.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM GUEST")).toInt(), 2);
}

// A row nobody changed is deleted whatever its columns hold: every kind of value read compares
// equal to the stored one on the engine, nulls too.
void tst_Dataset::removeOfUnchangedRowOfEveryKind() {
    KP_REQUIRE_DB(db);
    Table t;
    t.name = QStringLiteral("KINDS");
    // One column of each ColumnType, so that the value read for each kind is matched against the
    // stored one when the delete checks the row is unchanged.
    t.columns = {column("ID", ColumnType::Identity),      column("I", ColumnType::Integer),
                 column("B", ColumnType::BigInt),          column("S", ColumnType::SmallInt),
                 column("F", ColumnType::Float),           column("N4", ColumnType::Numeric, 0, 18, 4),
                 column("V", ColumnType::VarChar, 20),     column("T", ColumnType::Text),
                 column("D", ColumnType::Date),            column("DT", ColumnType::DateTime),
                 column("BL", ColumnType::Blob)};
    kp::test::createTable(db.conn(), t);
    // The values are hard cases for an equality check: 0.1 + 0.2 is not exactly 0.3 as a double,
    // the date-time has milliseconds, the text has a quote and a line break, and the blob contains
    // a zero byte.
    db.conn().exec(QStringLiteral("INSERT INTO KINDS (I, B, S, F, N4, V, T, D, DT, BL) "
                                  "VALUES (:I, :B, :S, :F, :N, :V, :T, :D, :DT, :BL)"),
                   {{"I", -7}, {"B", qint64(9000000000LL)}, {"S", 1}, {"F", 0.1 + 0.2},
                    {"N", QVariant::fromValue(kp::Para::fromUnits(-123456789))}, {"V", QStringLiteral("Işık ' %")},
                    {"T", QStringLiteral("çok\nsatır")}, {"D", QDate(2024, 2, 29)},
                    {"DT", QDateTime(QDate(2026, 5, 10), QTime(9, 15, 30, 250))}, {"BL", QByteArray("\x00\x01" "ab", 4)}});
    // A second row with every column except ID null, to check that null columns also match.
    db.conn().exec(QStringLiteral("INSERT INTO KINDS (I) VALUES (NULL)"));
    Dataset ds(&db.conn());
    ds.setSql(QStringLiteral("SELECT * FROM KINDS ORDER BY ID"));
    ds.open();
    QCOMPARE(ds.recordCount(), 2);
    // The first remove deletes the fully filled row and moves the cursor to the all-null row; the
    // second remove deletes that one.
    ds.remove();
    ds.remove();
    QVERIFY(ds.isEmpty());
    QCOMPARE(db.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM KINDS")).toInt(), 0);
}

// Another desk's edit of the row is still being saved when this desk, which read the row
// before, deletes it: the delete waits for that save, then finds the row changed and is
// refused; the other desk's row stays as it saved it.
void tst_Dataset::removeWaitingOnAnotherDesksEdit() {
    KP_REQUIRE_DB(db);
    // The test needs two writers open on the same row at once, which only the PostgreSQL run
    // provides.
    if (!db.isPostgres())
        QSKIP("SQLite locks the whole database for a writer: the desks never overlap on a row");
    makeGuests(db.conn());
    // ilk keeps this update uncommitted, so the row is locked by this connection while the code
    // passed to IkiIstasyon runs.
    Transaction ilk(db.conn());
    db.conn().exec(QStringLiteral("UPDATE GUEST SET NOTE = 'x' WHERE NAME = 'a'"));
    QString refusal;
    // The lambda gets its own Connection c, opens its dataset and tries to delete the first row,
    // which is row a.
    const QString error = kp::test::IkiIstasyon(db, ilk, [&](Connection& c) {
        Dataset ds(&c);
        ds.setSql(QStringLiteral("SELECT * FROM GUEST ORDER BY ID"));
        ds.open();
        try {
            ds.remove();
        } catch (const DbError& e) {
            // Only a stale-row refusal is the expected outcome; any other DbError is thrown on out
            // of the lambda instead of being taken as the refusal.
            if (!e.isStaleRow())
                throw;
            refusal = e.message();
        }
    });
    // A non-empty error string means the other desk's code failed; it is printed as the failure
    // message.
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(refusal, ChangedRowMessage);
    QCOMPARE(db.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM GUEST")).toInt(), 3);
    // Row a is still there, with the NOTE set through ilk: the refused delete removed nothing.
    QCOMPARE(db.conn().scalar(QStringLiteral("SELECT NOTE FROM GUEST WHERE NAME = 'a'")).toString(), QStringLiteral("x"));
}

void tst_Dataset::oneRowTableWithoutKey() {
    KP_REQUIRE_DB(db);
    Table t;
    t.name = QStringLiteral("OPTIONS");
    t.columns = {column("A", ColumnType::VarChar, 10), column("B", ColumnType::Integer)};
    kp::test::createTable(db.conn(), t);
    Dataset ds(&db.conn());
    ds.setTable(QStringLiteral("OPTIONS"));
    // With an empty key list, a write cannot pick its row by a key column; the table is treated as
    // a single row.
    ds.setKeyFields({});
    ds.open();
    QVERIFY(ds.isEmpty());
    // While the table is empty there is no row to edit, so edit() goes into Insert state instead.
    ds.edit(); // an edit of the empty table inserts
    QCOMPARE(ds.state(), Dataset::State::Insert);
    ds.setValue(QStringLiteral("A"), QStringLiteral("x"));
    ds.post();
    ds.requery();
    // Now that the row exists, edit() enters Edit, and the post below updates that row: the count
    // stays 1.
    ds.edit();
    QCOMPARE(ds.state(), Dataset::State::Edit);
    ds.setValue(QStringLiteral("B"), 7);
    ds.post();
    QCOMPARE(db.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM OPTIONS")).toInt(), 1);
    QCOMPARE(db.conn().scalar(QStringLiteral("SELECT B FROM OPTIONS WHERE A = 'x'")).toInt(), 7);
}

void tst_Dataset::detailFollowsMaster() {
    KP_REQUIRE_DB(db);
    Connection& c = db.conn();
    makeGuests(c);
    Table t;
    t.name = QStringLiteral("COMPANION");
    t.columns = {column("ID", ColumnType::Identity), column("RFNO", ColumnType::Integer), column("NAME", ColumnType::VarChar, 30)};
    kp::test::createTable(c, t);
    // Each guest gets one companion whose NAME is the guest's name with "1" added; guest a also
    // gets a second one, with "2" added.
    c.exec(QStringLiteral("INSERT INTO COMPANION (RFNO, NAME) SELECT ID, NAME || '1' FROM GUEST"));
    c.exec(QStringLiteral("INSERT INTO COMPANION (RFNO, NAME) SELECT ID, NAME || '2' FROM GUEST WHERE NAME = 'a'"));
    Dataset master(&c), detail(&c);
    master.setSql(QStringLiteral("SELECT * FROM GUEST ORDER BY ID"));
    detail.setSql(QStringLiteral("SELECT * FROM COMPANION WHERE RFNO = :ID ORDER BY ID"));
    // The detail's :ID parameter takes the master's ID field, and the detail reads its rows again
    // whenever the master's current row changes.
    detail.setMaster(&master, {{QStringLiteral("ID"), QStringLiteral("ID")}});
    master.open();
    detail.open();
    // The master is on guest a, which has two companions, a1 and a2; ORDER BY ID puts a1 first.
    QCOMPARE(detail.recordCount(), 2);
    QCOMPARE(detail.field(QStringLiteral("NAME")).asString(), QStringLiteral("a1"));
    master.next();
    QCOMPARE(detail.recordCount(), 1);
    QCOMPARE(detail.field(QStringLiteral("NAME")).asString(), QStringLiteral("b1"));
    // requery() puts the master back on its first row, guest a, so the detail has two rows again.
    master.requery();
    QCOMPARE(detail.recordCount(), 2);
    master.setSql(QStringLiteral("SELECT * FROM GUEST WHERE 1 = 0"));
    // The master reopens with no rows: the detail stays open and holds no rows instead of being
    // closed.
    master.open();
    QVERIFY(detail.isOpen());
    QVERIFY(detail.isEmpty());
}

void tst_Dataset::requeryAndLocateMissingKeyStaysOnFirstRow() {
    KP_REQUIRE_DB(db);
    makeGuests(db.conn());
    Dataset ds(&db.conn());
    ds.setSql(QStringLiteral("SELECT * FROM GUEST WHERE NAME <> :SKIP ORDER BY ID"));
    // The parameter drops row c, so the rows opened are a and b.
    ds.setParam(QStringLiteral("SKIP"), QStringLiteral("c"));
    ds.open();
    ds.last();
    // Row d is inserted after the dataset was opened, so only the requery below can show it.
    db.conn().exec(QStringLiteral("INSERT INTO GUEST (NAME) VALUES ('d')"));
    // With the parameter kept, the requery returns a, b and d: three rows, with the cursor on
    // index 0.
    ds.requery(); // keeps the parameter, goes to the first row
    QCOMPARE(ds.recordCount(), 3);
    QCOMPARE(ds.recNo(), 0);
    // A failed locate() leaves the cursor where it was.
    QVERIFY(!ds.locate(QStringLiteral("ID"), 999));
    QCOMPARE(ds.recNo(), 0);
    // The third argument set to true lets "D" match the stored "d", which is at index 2.
    QVERIFY(ds.locate(QStringLiteral("NAME"), QStringLiteral("D"), true));
    QCOMPARE(ds.recNo(), 2);
}

void tst_Dataset::lookupField() {
    KP_REQUIRE_DB(db);
    Connection& c = db.conn();
    makeGuests(c);
    Table t;
    t.name = QStringLiteral("DEPART");
    t.columns = {column("KOD", ColumnType::Integer), column("ADI", ColumnType::VarChar, 20)};
    kp::test::createTable(c, t);
    c.exec(QStringLiteral("INSERT INTO DEPART (KOD, ADI) VALUES (1, 'Oda'), (2, 'Bar')"));
    Dataset depart(&c), ds(&c);
    depart.setTable(QStringLiteral("DEPART"));
    depart.open();
    ds.setSql(QStringLiteral("SELECT * FROM GUEST ORDER BY ID"));
    // DEPTADI is not a column of GUEST: its value is found by matching this row's DEPT against
    // DEPART.KOD and taking ADI from the matching row.
    ds.addLookupField(QStringLiteral("DEPTADI"), &depart, QStringLiteral("DEPT"), QStringLiteral("KOD"), QStringLiteral("ADI"));
    ds.open();
    QCOMPARE(ds.field(QStringLiteral("deptadi")).asString(), QStringLiteral("Oda"));
    ds.next();
    QCOMPARE(ds.field(QStringLiteral("DEPTADI")).asString(), QStringLiteral("Bar"));
    ds.next();
    // Row c has DEPT 9 and no DEPART row has KOD 9, so the lookup is null and not an error.
    QVERIFY(ds.field(QStringLiteral("DEPTADI")).isNull()); // no department 9
    // The lookup follows the edited key, and is not written to the table.
    ds.edit();
    // A lookup field cannot be set, even while the row is being edited.
    QVERIFY_THROWS_EXCEPTION(DbError, ds.setValue(QStringLiteral("DEPTADI"), QStringLiteral("x")));
    ds.setValue(QStringLiteral("DEPT"), 1);
    // The lookup follows the edited DEPT value at once, before post().
    QCOMPARE(ds.field(QStringLiteral("DEPTADI")).asString(), QStringLiteral("Oda"));
    ds.post();
    c.exec(QStringLiteral("UPDATE DEPART SET ADI = 'Oda2' WHERE KOD = 1"));
    // Only the lookup's source dataset is read again; ds shows the new name without a requery of
    // its own.
    depart.requery();
    QCOMPARE(ds.field(QStringLiteral("DEPTADI")).asString(), QStringLiteral("Oda2"));
}

void tst_Dataset::filter() {
    KP_REQUIRE_DB(db);
    makeGuests(db.conn());
    Dataset ds(&db.conn());
    ds.setSql(QStringLiteral("SELECT * FROM GUEST ORDER BY ID"));
    ds.open();
    // The column index is fetched once, outside the filter, because the filter is called with a
    // raw row index and reads values through rawValue().
    const int dept = ds.fieldIndex(QStringLiteral("DEPT"));
    // The filter keeps rows whose DEPT is not 2, so row b is hidden.
    ds.setFilter([dept](const Dataset& d, int raw) { return d.rawValue(raw, dept).toInt() != 2; });
    ds.setFiltered(true);
    // recordCount() counts the rows that pass the filter; rawRecordCount() counts every row that
    // was read.
    QCOMPARE(ds.recordCount(), 2);
    QCOMPARE(ds.rawRecordCount(), 3);
    // Row b is hidden, so the row after a is c.
    ds.next();
    QCOMPARE(ds.field(QStringLiteral("NAME")).asString(), QStringLiteral("c"));
    // locate() does not find a row that the filter hides.
    QVERIFY(!ds.locate(QStringLiteral("NAME"), QStringLiteral("b")));
    // Editing a filtered row writes that row.
    ds.edit();
    ds.setValue(QStringLiteral("NOTE"), QStringLiteral("f"));
    // The edited row is found through the filtered view, yet the post writes it to the table row
    // c.
    ds.post();
    QCOMPARE(db.conn().scalar(QStringLiteral("SELECT NOTE FROM GUEST WHERE NAME = 'c'")).toString(), QStringLiteral("f"));
    ds.setFiltered(false);
    QCOMPARE(ds.recordCount(), 3);
}

// A sum has no declared type on SQLite: a whole sum came back as "1278" beside "20,50", and
// the column sorted as text. Sorted it goes by number; declared an amount, it shows as one
// on both engines, over a reopen.
void tst_Dataset::computedAmountColumn() {
    KP_REQUIRE_DB(db);
    makeGuests(db.conn());
    const QString ins = QStringLiteral("INSERT INTO GUEST (NAME, AMOUNT) VALUES (:N, :M)");
    // The amounts are text in the Para::parse format, with a decimal comma: x adds up to 1000 +
    // 278 = 1278 and y to 20 + 0,50 = 20,50.
    const std::pair<const char*, const char*> lines[] = {{"x", "1000"}, {"x", "278"}, {"y", "20"}, {"y", "0,50"}};
    for (const auto& [name, amount] : lines)
        db.conn().exec(ins, {{"N", QString::fromLatin1(name)},
                             {"M", QVariant::fromValue(*kp::Para::parse(QString::fromLatin1(amount)))}});
    Dataset ds(&db.conn());
    ds.setSql(QStringLiteral("SELECT NAME, SUM(AMOUNT) AS TOTAL FROM GUEST WHERE NAME IN ('x', 'y') GROUP BY NAME"));
    // The model is created before open() so that it follows the dataset from its first rows.
    DatasetModel model(&ds);
    ds.open();
    // Sorting by TOTAL must compare numbers; as text, "1278" would sort before "20,50".
    ds.setSortField(QStringLiteral("TOTAL"));
    QStringList order;
    for (int r = 0; r < ds.recordCount(); ++r)
        order << ds.value(r, 0).toString();
    QCOMPARE(order, (QStringList{QStringLiteral("y"), QStringLiteral("x")}));   // 20.50 before 1278

    ds.close();
    // The field kind is set while the dataset is closed; the close and reopen below check that the
    // setting survives reopening.
    ds.setFieldKind(QStringLiteral("total"), ValueKind::Numeric);
    ds.open();
    ds.close();
    ds.open();
    QCOMPARE(ds.fieldKind(ds.fieldIndex(QStringLiteral("TOTAL"))), ValueKind::Numeric);
    ds.setSortField(QStringLiteral("TOTAL"));
    // With the Numeric kind, the model formats the sum as an amount with two decimals, a decimal
    // comma and a dot between thousands.
    QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral("20,50"));
    QCOMPARE(model.data(model.index(1, 1)).toString(), QStringLiteral("1.278,00"));
}

void tst_Dataset::modelShowsAndFollowsCurrentRow() {
    KP_REQUIRE_DB(db);
    makeGuests(db.conn());
    Dataset ds(&db.conn());
    ds.setSql(QStringLiteral("SELECT ID, NAME, ARRIVAL, AMOUNT FROM GUEST ORDER BY ID"));
    DatasetModel model(&ds);
    // The selection model is attached to the same model, so its current index can be compared with
    // the dataset's current row.
    QItemSelectionModel sel(&model);
    ds.open();
    // bindCurrentRow links the two both ways: moving the dataset moves the current index, and
    // setting the current index moves the dataset.
    bindCurrentRow(&ds, &sel);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.columnCount(), 4);
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("NAME"));
    // Model row 1 is guest b; its ARRIVAL column shows day, month and year separated by dots.
    QCOMPARE(model.data(model.index(1, 2)).toString(), QStringLiteral("29.02.2024"));
    // 2000 units are 0.20, shown with a decimal comma.
    QCOMPARE(model.data(model.index(1, 3)).toString(), QStringLiteral("0,20"));
    // Amount cells are right-aligned; only the AlignRight bit is tested, so other alignment flags
    // are allowed.
    QCOMPARE(model.data(model.index(1, 3), Qt::TextAlignmentRole).toInt() & Qt::AlignRight, int(Qt::AlignRight));
    ds.next();
    // ds.next() moved the dataset from row 0 to row 1, and the selection's current index followed
    // it.
    QCOMPARE(sel.currentIndex().row(), 1);
    sel.setCurrentIndex(model.index(2, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Setting the current index in the selection moved the dataset to row 2.
    QCOMPARE(ds.recNo(), 2);
    ds.append();
    // The row being inserted is shown by the model as a fourth row; cancel() removes it again.
    QCOMPARE(model.rowCount(), 4);
    ds.cancel();
    QCOMPARE(model.rowCount(), 3);
}

QTEST_MAIN(tst_Dataset)
#include "tst_dataset.moc"
