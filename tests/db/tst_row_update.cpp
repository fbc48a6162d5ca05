// Two connections saving the same row the way two workstations' windows do: each writes only
// what it changed, a column changed meanwhile refuses the later save, a row deleted meanwhile
// refuses it with its own text, a lock wait ends after the connection's limit with nothing written.
#include "tests/fixtures/testdb.h"

#include "platform/db/dberror.h"
#include "platform/db/dialect.h"
#include "platform/db/row_update.h"
#include "platform/money/para.h"

#include <QtTest>

using namespace kp::db;
using kp::Para;

namespace {

using kp::test::column;

Table rowTable() {
    Table t;
    // KART holds a state column (DURUM), five editable columns and a column (DEGISIKLIK) that
    // records who saved last.
    t.name = QStringLiteral("KART");
    t.columns = {
        column("ID", ColumnType::Identity),
        column("DURUM", ColumnType::VarChar, 1),
        column("TEL", ColumnType::VarChar, 20),
        column("NOTE", ColumnType::VarChar, 50),
        column("GUN", ColumnType::Date),
        column("TUTAR", ColumnType::Numeric, 0, 18, 2),
        column("SAYI", ColumnType::Integer),
        column("DEGISIKLIK", ColumnType::VarChar, 20),
    };
    return t;
}

using Row = QMap<QString, QVariant>;

// These five columns are the only ones a Desk edits and the tests compare; DURUM and DEGISIKLIK
// are handled separately in Desk::save.
const QStringList& columns() {
    static const QStringList k{QStringLiteral("TEL"), QStringLiteral("NOTE"), QStringLiteral("GUN"),
                               QStringLiteral("TUTAR"), QStringLiteral("SAYI")};
    return k;
}

Row readRow(Connection& c, qint64 id) {
    QSqlQuery q = c.select(QStringLiteral("SELECT TEL, NOTE, GUN, TUTAR, SAYI, DURUM FROM KART WHERE ID = :ID"),
                           {{QStringLiteral("ID"), id}});
    Row r;
    // A row that no longer exists gives an empty Row, so two reads of a deleted row compare equal.
    if (!q.next())
        return r;
    r[QStringLiteral("TEL")] = q.value(0);
    r[QStringLiteral("NOTE")] = q.value(1);
    // The date is read as text and cut to its first ten characters before ISO parsing, so a date
    // and a date-time from either engine both become a QDate and compare equal.
    r[QStringLiteral("GUN")] = q.value(2).isNull() ? QVariant() : QVariant(QDate::fromString(q.value(2).toString().left(10), Qt::ISODate));
    r[QStringLiteral("TUTAR")] = q.value(3).isNull() ? QVariant() : QVariant::fromValue(Para::fromVariant(q.value(3)));
    r[QStringLiteral("SAYI")] = q.value(4);
    r[QStringLiteral("DURUM")] = q.value(5);
    return r;
}

// A workstation's window: the row as read, then the edits typed into it.
struct Desk {
    Connection& c;
    qint64 id;
    Row read;
    Row now;
    // now starts as a copy of read, so a save before any edit sees every column unchanged.
    Desk(Connection& conn, qint64 rowId) : c(conn), id(rowId), read(readRow(conn, rowId)), now(read) {}
    // Builds one guarded UPDATE from the edits and returns whether it was written; it is committed
    // only when exec() reports success.
    bool save(const QString& user = QStringLiteral("masa")) {
        RowUpdate u(QStringLiteral("KART"), QStringLiteral("ID"), id);
        for (const QString& k : columns())
            u.column(k, read.value(k), read.value(k), now.value(k));
        // The stamp names the desk that saved; unchangedAndState shows it is not written when no
        // column changed.
        u.stamp(QStringLiteral("DEGISIKLIK"), user);
        // The save is also refused if DURUM no longer holds the value this desk read, even though
        // the desk never edits it.
        u.require(QStringLiteral("DURUM"), read.value(QStringLiteral("DURUM")));
        Transaction t(c);
        const bool ok = u.exec(c);
        if (ok)
            t.commit();
        return ok;
    }
};

// Turns a data-table text into a value of the column's type; the text "NULL" gives a null value
// for any column.
QVariant value(const char* kind, const char* text) {
    const QString k = QString::fromLatin1(kind);
    const QString s = QString::fromUtf8(text);
    if (s == QLatin1String("NULL"))
        return {};
    if (k == QLatin1String("GUN"))
        return QDate::fromString(s, Qt::ISODate);
    if (k == QLatin1String("TUTAR"))
        return QVariant::fromValue(Para::fromVariant(s));
    if (k == QLatin1String("SAYI"))
        return s.toInt();
    return s;
}

qint64 insertRow(Connection& c) {
    // Each row starts with NOTE null, SAYI 2 and DEGISIKLIK 'ilk', so a test can see whether a
    // column or the stamp was written.
    return c.insertReturningId(
        QStringLiteral("INSERT INTO KART (DURUM, TEL, NOTE, GUN, TUTAR, SAYI, DEGISIKLIK) "
                       "VALUES ('R', '555 0101', NULL, :GUN, :TUTAR, 2, 'ilk')"),
        {{QStringLiteral("GUN"), QDate(2026, 3, 1)}, {QStringLiteral("TUTAR"), QVariant::fromValue(Para::fromVariant(QStringLiteral("120.50")))}});
}

} // namespace

class tst_RowUpdate : public QObject {
    Q_OBJECT
private Q_SLOTS:

    // Desk 1 and desk 2 read the same row; desk 1 saves its change, then desk 2 saves its own.
    void twoDesks_data() {
        QTest::addColumn<QString>("col1");
        QTest::addColumn<QString>("val1");
        QTest::addColumn<QString>("col2");
        QTest::addColumn<QString>("val2");
        QTest::addColumn<bool>("secondSaved");
        QTest::newRow("phone and note") << "TEL" << "555 0202" << "NOTE" << "geç gelecek" << true;
        QTest::newRow("amount and date") << "TUTAR" << "99.99" << "GUN" << "2026-03-05" << true;
        // Both desks change TEL, so the second save finds TEL no longer holds what it read and is
        // refused.
        QTest::newRow("same phone") << "TEL" << "555 0202" << "TEL" << "555 0303" << false;
        // NOTE starts null, so this checks that a column read as null is guarded like any other.
        QTest::newRow("same empty note") << "NOTE" << "bir" << "NOTE" << "iki" << false;
        QTest::newRow("same amount") << "TUTAR" << "10.00" << "TUTAR" << "20.00" << false;
        QTest::newRow("same date") << "GUN" << "2026-03-02" << "GUN" << "2026-03-03" << false;
        // The first desk sets the date to null and the second then sets a date; the column has
        // changed, so the second save is refused.
        QTest::newRow("date emptied, then set") << "GUN" << "NULL" << "GUN" << "2026-03-03" << false;
        QTest::newRow("number, then amount") << "SAYI" << "3" << "TUTAR" << "1.10" << true;
    }
    void twoDesks() {
        QFETCH(QString, col1);
        QFETCH(QString, val1);
        QFETCH(QString, col2);
        QFETCH(QString, val2);
        QFETCH(bool, secondSaved);
        KP_REQUIRE_DB(db);
        kp::test::createTable(db.conn(), rowTable());
        const qint64 id = insertRow(db.conn());
        auto other = db.newConnection();
        Desk d1(db.conn(), id);
        Desk d2(*other, id);
        // before keeps the row as read, to work out the expected value of every column after both
        // saves.
        const Row before = d1.read;
        d1.now[col1] = value(qPrintable(col1), val1.toUtf8().constData());
        d2.now[col2] = value(qPrintable(col2), val2.toUtf8().constData());
        // The first save always goes through, since nothing changed the row between its read and
        // its save.
        QVERIFY(d1.save(QStringLiteral("bir")));
        QCOMPARE(d2.save(QStringLiteral("iki")), secondSaved);
        const Row after = readRow(db.conn(), id);
        for (const QString& k : columns()) {
            // A column keeps its first value unless the first desk changed it, or the second desk
            // changed it and its save went through.
            QVariant expected = before.value(k);
            if (k == col1)
                expected = d1.now.value(k);
            if (secondSaved && k == col2)
                expected = d2.now.value(k);
            QVERIFY2(sameValue(after.value(k), expected), qPrintable(k));
        }
        // KART holds one row, so the stamp read here is that of the last save that went through:
        // "iki" if the second desk's save did, else "bir".
        QCOMPARE(db.conn().scalar(QStringLiteral("SELECT DEGISIKLIK FROM KART")).toString(),
                 secondSaved ? QStringLiteral("iki") : QStringLiteral("bir"));
    }

    // Bytes (a picture) are compared byte by byte: two that differ only where they are no
    // UTF-8 are two values, so the change is written and guarded.
    void bytesCompared() {
        // The two arrays differ only in their last byte; the test asks that they compare as
        // different values.
        const QByteArray kirmizi("BM\x00\x00\xff", 5), koyu("BM\x00\x00\xfe", 5);
        QVERIFY(!sameValue(kirmizi, koyu));
        QVERIFY(sameValue(kirmizi, QByteArray(kirmizi)));
        RowUpdate u(QStringLiteral("RESIM"), QStringLiteral("ID"), 1);
        u.column(QStringLiteral("RESIM"), kirmizi, kirmizi, koyu);
        // No connection is needed: changedColumns() reports the changed column once the values are
        // given.
        QCOMPARE(u.changedColumns(), QStringList{QStringLiteral("RESIM")});
    }

    // Nothing changed: nothing written, not even the stamp; a state moved meanwhile refuses.
    void unchangedAndState() {
        KP_REQUIRE_DB(db);
        kp::test::createTable(db.conn(), rowTable());
        const qint64 id = insertRow(db.conn());
        Desk d(db.conn(), id);
        // A save with no edits still returns true, yet the stamp stays 'ilk', so nothing was
        // written.
        QVERIFY(d.save());
        QCOMPARE(db.conn().scalar(QStringLiteral("SELECT DEGISIKLIK FROM KART")).toString(), QStringLiteral("ilk"));
        // DURUM is moved by the same connection, after this Desk read the row.
        db.conn().exec(QStringLiteral("UPDATE KART SET DURUM = 'C'"));
        d.now[QStringLiteral("NOTE")] = QStringLiteral("x");
        QVERIFY(!d.save());
        // NOTE is still null, so the refused save wrote nothing.
        QVERIFY(db.conn().scalar(QStringLiteral("SELECT NOTE FROM KART")).isNull());
    }

    void guardedDelete() {
        KP_REQUIRE_DB(db);
        kp::test::createTable(db.conn(), rowTable());
        const qint64 id = insertRow(db.conn());
        // The values as read: TEL as inserted and NOTE null.
        const std::vector<std::pair<QString, QVariant>> read{{QStringLiteral("TEL"), QStringLiteral("555 0101")},
                                                             {QStringLiteral("NOTE"), QVariant()}};
        db.conn().exec(QStringLiteral("UPDATE KART SET NOTE = 'yeni'"));
        // NOTE now differs from the read null, so the delete is refused and the row stays.
        QVERIFY(!deleteRowIfUnchanged(db.conn(), QStringLiteral("KART"), QStringLiteral("ID"), id, read));
        QCOMPARE(db.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM KART")).toInt(), 1);
        db.conn().exec(QStringLiteral("UPDATE KART SET NOTE = NULL"));
        // With NOTE null again the stored row matches what was read, null included, and the delete
        // goes through.
        QVERIFY(deleteRowIfUnchanged(db.conn(), QStringLiteral("KART"), QStringLiteral("ID"), id, read));
        QCOMPARE(db.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM KART")).toInt(), 0);
    }

    // Desk 1 read the row; desk 2 changed one of its columns or deleted it. Desk 1's save and
    // its delete are both refused, nothing is written, and the refusal names what happened.
    void staleRow_data() {
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("message");
        QTest::newRow("changed") << "UPDATE KART SET TEL = '555 0303' WHERE ID = :ID" << ChangedRowMessage;
        QTest::newRow("state moved") << "UPDATE KART SET DURUM = 'C' WHERE ID = :ID" << ChangedRowMessage;
        QTest::newRow("deleted") << "DELETE FROM KART WHERE ID = :ID" << DeletedRowMessage;
    }
    void staleRow() {
        QFETCH(QString, other);
        QFETCH(QString, message);
        KP_REQUIRE_DB(db);
        kp::test::createTable(db.conn(), rowTable());
        const qint64 id = insertRow(db.conn());
        // A second row, so the test can show that a refused write or delete leaves other rows
        // alone.
        const qint64 neighbour = insertRow(db.conn());
        auto desk2 = db.newConnection();
        Desk d(db.conn(), id);
        // The library's readRow, qualified to keep it apart from this file's readRow; its result
        // is what the guarded delete checks against.
        const QMap<QString, QVariant> read =
            kp::db::readRow(db.conn(), QStringLiteral("KART"), QStringLiteral("ID"), id);
        desk2->exec(other, {{QStringLiteral("ID"), id}});
        // after records the row as the other connection left it: changed, or empty when it was
        // deleted.
        const Row after = readRow(db.conn(), id);
        d.now[QStringLiteral("TEL")] = QStringLiteral("555 0909");
        QVERIFY(!d.save());
        // staleRowMessage names the case: ChangedRowMessage while the row still exists,
        // DeletedRowMessage once it is gone.
        QCOMPARE(staleRowMessage(db.conn(), QStringLiteral("KART"), QStringLiteral("ID"), id), message);
        // The delete runs inside a transaction, and the message is checked again before the
        // commit.
        Transaction t(db.conn());
        QVERIFY(!deleteRowIfUnchanged(db.conn(), QStringLiteral("KART"), QStringLiteral("ID"), id, read));
        QCOMPARE(staleRowMessage(db.conn(), QStringLiteral("KART"), QStringLiteral("ID"), id), message);
        t.commit();
        QCOMPARE(readRow(db.conn(), id), after);
        // The row exists after this only in the changed cases; the deleted case removed it.
        QCOMPARE(rowExists(db.conn(), QStringLiteral("KART"), QStringLiteral("ID"), id), message == ChangedRowMessage);
        QVERIFY(rowExists(db.conn(), QStringLiteral("KART"), QStringLiteral("ID"), neighbour));
    }

    // The other connection holds the row (PostgreSQL) or the database's write lock (SQLite) in an
    // open transaction: the save gives up after the limit with the lock error and writes nothing,
    // and leaves no statement behind on the connection.
    void lockWaitEnds() {
        KP_REQUIRE_DB(db);
        // This is called before any statement runs, so it covers the whole test.
        kp::test::failOnUnreleasedStatements();
        kp::test::createTable(db.conn(), rowTable());
        const qint64 id = insertRow(db.conn());
        auto other = db.newConnection();
        Desk d(db.conn(), id);
        d.now[QStringLiteral("TEL")] = QStringLiteral("555 0909");
        // A short limit, so the save gives up quickly while the other connection holds the lock.
        db.conn().setLockTimeout(200);
        // The other connection's transaction stays open, and its uncommitted UPDATE blocks the
        // save below.
        other->begin();
        other->exec(QStringLiteral("UPDATE KART SET SAYI = 7 WHERE ID = :ID"), {{QStringLiteral("ID"), id}});
        bool lockError = false;
        try {
            d.save();
        } catch (const DbError& e) {
            lockError = e.isLockTimeout();
            QCOMPARE(e.message(), LockTimeoutMessage);
        }
        QVERIFY(lockError);
        // Giving up on the lock leaves no transaction open on this connection.
        QVERIFY(!db.conn().inTransaction());
        // Rolling back releases the lock and undoes SAYI = 7; this is why SAYI is still 2 below.
        other->rollback();
        const Row r = readRow(db.conn(), id);
        QCOMPARE(r.value(QStringLiteral("TEL")).toString(), QStringLiteral("555 0101"));
        QCOMPARE(r.value(QStringLiteral("SAYI")).toInt(), 2);
        // The Desk still holds the values it read, and they match the row again, so the same save
        // now succeeds.
        QVERIFY(d.save()); // the lock is gone: the same save goes through
    }
};

QTEST_MAIN(tst_RowUpdate)
#include "tst_row_update.moc"
