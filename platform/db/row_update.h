// Saves of one existing row from a window that showed it: only the columns the window changed
// are written, and only while each of them still holds the value the window read. Two
// workstations editing different columns of one row both keep their work; when they changed
// the same column, the later save finds the row changed and writes nothing.
//
//   RowUpdate u(QStringLiteral("CARI"), QStringLiteral("ID"), id);
//   for (col : columns) u.column(col, stored.value(col), shown.value(col), now.value(col));
//   u.stamp(QStringLiteral("DEGISTAR"), today);       // written along with a change, never compared
//   u.require(QStringLiteral("DURUM"), QStringLiteral("R")); // compared, never written
//   if (!u.hasChanges()) return;                       // nothing changed: nothing written
//   if (!u.exec(conn))                                 // another workstation got there first:
//       throw Refused(staleRowMessage(conn, QStringLiteral("CARI"), QStringLiteral("ID"), id));
//
// The statement is "UPDATE T SET A = :v_A, … WHERE ID = :key AND A IS NOT DISTINCT FROM :o_A …"
// (SQLite: "A IS :o_A"), every value bound.
#pragma once

#include "platform/db/params.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace kp::db {

class Connection;
class Dataset;
class Dialect;

// Whether two values a window holds are the same: nulls and invalid dates alike, amounts
// (kp::Para) by value, dates by day, bytes byte by byte, anything else by its text.
bool sameValue(const QVariant& a, const QVariant& b);

// What a window keeps of the row it shows, for an edit that writes only what it changed.
struct ShownRow {
    QMap<QString, QVariant> stored;  // the row as read (readRow: upper-case names)
    QMap<QString, QVariant> shown;   // the window's own values right after the read, by column
    bool changedElsewhere = false;   // set by a save refused because the row changed meanwhile
    bool isEmpty() const { return stored.isEmpty(); }
};

class RowUpdate {
public:
    RowUpdate(QString table, QString keyColumn, QVariant key);

    // A column the window shows. `stored` is the value read from the row, `shown` what the window
    // made of it when it read the row, `now` what it holds at the save: written (with `stored`
    // required) only when `now` differs from `shown`.
    RowUpdate& column(const QString& name, const QVariant& stored, const QVariant& shown, const QVariant& now);
    // column() for each name: `shown` and `now` as the statement would bind them (same names),
    // `stored` as readRow gives it.
    RowUpdate& columns(const QStringList& names, const QMap<QString, QVariant>& stored, const Params& shown,
                       const Params& now);
    // A column written with `value` while it still holds `expected`.
    RowUpdate& set(const QString& name, const QVariant& value, const QVariant& expected);
    // A column written along with any change and never compared (who changed the row and when).
    RowUpdate& stamp(const QString& name, const QVariant& value);
    // A value the row must still hold (its state), compared and not written.
    RowUpdate& require(const QString& name, const QVariant& value);

    // True when some column is to be written (stamps alone do not count).
    bool hasChanges() const;
    // The names of the changed columns, in the order they were given (no stamps).
    QStringList changedColumns() const;
    // The names of every column the statement writes (changes and stamps).
    QStringList writtenColumns() const;

    QString sql(const Dialect& dialect) const;
    Params params() const;
    // Runs the UPDATE: true when the row was written (or there was nothing to write), false when
    // the row is gone or another connection changed a compared column (staleRowMessage says which).
    bool exec(Connection& c) const;

private:
    struct Item {
        QString name;
        QVariant value;
        QVariant expected;
        bool write = false;
        bool compare = false;
        bool stampOnly = false;
    };
    QString table_;
    QString keyColumn_;
    QVariant key_;
    std::vector<Item> items_;
};

// Every column of one row by upper-case name, typed as a dataset reads it (dates as QDate);
// empty when the row is gone. What a window keeps as "the row as read".
QMap<QString, QVariant> readRow(Connection& c, const QString& table, const QString& keyColumn, const QVariant& key);

// The current row of an open dataset by upper-case field name, as readRow gives a row: what a
// list window read of the row it offers to delete.
QMap<QString, QVariant> currentRow(const Dataset& ds);

// DELETE of one row that still holds `expected` (column -> value as read): false when the row is
// gone or changed since it was read, and then nothing is deleted (staleRowMessage says which).
bool deleteRowIfUnchanged(Connection& c, const QString& table, const QString& keyColumn, const QVariant& key,
                          const std::vector<std::pair<QString, QVariant>>& expected);

// The same for a row a window read (names upper case, as readRow and currentRow give them):
// every column of the table it holds must still hold the value read; names that are no column
// of the table (a list's lookup or computed fields) are left out.
bool deleteRowIfUnchanged(Connection& c, const QString& table, const QString& keyColumn, const QVariant& key,
                          const QMap<QString, QVariant>& read);

// Whether a row holds the key (every column of a composite key given).
bool rowExists(Connection& c, const QString& table, const std::vector<std::pair<QString, QVariant>>& key);
bool rowExists(Connection& c, const QString& table, const QString& keyColumn, const QVariant& key);

// The text for a save or delete of one row that found the row stale (RowUpdate::exec or
// deleteRowIfUnchanged false, a guarded UPDATE of no row): DeletedRowMessage when no row holds
// the key any more, ChangedRowMessage when the row is there but changed. Run it on the
// connection of the refused statement, before its transaction ends.
QString staleRowMessage(Connection& c, const QString& table, const std::vector<std::pair<QString, QVariant>>& key);
QString staleRowMessage(Connection& c, const QString& table, const QString& keyColumn, const QVariant& key);

} // namespace kp::db
