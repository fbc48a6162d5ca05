// Everything that differs between SQLite and PostgreSQL: DDL for the schema description,
// limits, date arithmetic, insert-or-ignore, row locks, catalogue queries, and how values are
// bound and read back. Code outside platform/db writes portable SQL and asks the dialect for
// the few pieces that cannot be portable.
#pragma once

#include "platform/db/schema.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kp::db {

enum class Engine;
class Connection;

// The kind of a result column, taken from its declared type (SQLite) or the server's type
// (PostgreSQL). It decides how a stored value is given back: dates as QDate, money exactly.
enum class ValueKind { Unknown, Integer, Float, Numeric, Text, Date, DateTime, Blob, Bool };

class Dialect {
public:
    virtual ~Dialect() = default;
    static const Dialect& forEngine(Engine e);

    virtual Engine engine() const = 0;

    // --- DDL -----------------------------------------------------------------------------
    virtual QString columnType(const Column& c) const = 0;
    QString columnDefinition(const Column& c) const;          // NAME TYPE [NOT NULL] [DEFAULT ..]
    QString createTable(const Table& t) const;
    QString addColumn(const QString& table, const Column& c) const;
    QString createIndex(const QString& table, const Index& i) const; // IF NOT EXISTS
    // Statement that defines TRFOLD in the database (PostgreSQL); empty where the connection
    // registers it (SQLite).
    virtual QString trfoldFunction() const = 0;

    // --- query pieces --------------------------------------------------------------------
    QString limit(int rows) const;                            // " LIMIT n", appended at the end
    // A date expression moved by a number of days (both SQL expressions; days may be negative).
    virtual QString addDays(const QString& dateExpr, const QString& daysExpr) const = 0;
    // Whole days from `fromExpr` to `toExpr` (toExpr - fromExpr) as an integer expression.
    virtual QString daysBetween(const QString& fromExpr, const QString& toExpr) const = 0;
    // The computer's date as an SQL expression.
    virtual QString currentDate() const = 0;
    // A date expression as day-first text "DD.MM.YYYY" (NULL stays NULL).
    virtual QString dateText(const QString& dateExpr) const = 0;
    // A computed amount rounded to kuruş and read back as a money column (two decimals).
    virtual QString money(const QString& expr) const = 0;
    // "INSERT INTO T (A, B) VALUES (:A, :B) ON CONFLICT DO NOTHING"
    QString insertOrIgnore(const QString& table, const QStringList& columns) const;
    // Suffix of a SELECT that locks the rows it reads until the transaction ends (empty on
    // SQLite, where BEGIN IMMEDIATE already serialises writers).
    virtual QString forUpdate() const = 0;
    // The same lock, leaving out the rows another connection holds instead of waiting for them
    // (a bulk command that goes on without them; empty on SQLite).
    virtual QString forUpdateSkipLocked() const = 0;
    // Suffix of a SELECT that keeps the rows it reads from being changed or deleted until the
    // transaction ends, while other readers may hold the same lock (a row a write depends on,
    // not one it changes; empty on SQLite, where BEGIN IMMEDIATE already serialises writers).
    virtual QString forShare() const = 0;
    // A statement taking a lock named by the bound text :NAME that is held until the
    // transaction ends, so transactions that take the same name run one after the other
    // (empty on SQLite, where BEGIN IMMEDIATE already serialises writers).
    virtual QString transactionLock() const = 0;
    // "lhs is the same value as rhs", NULL equal to NULL (SQLite: IS; PostgreSQL: IS NOT
    // DISTINCT FROM). Guards of an UPDATE or DELETE compare the values a window read with it.
    virtual QString sameAs(const QString& lhs, const QString& rhs) const = 0;
    // The statement that limits how long a statement waits for another connection's lock
    // (empty where the connection sets it otherwise, as SQLite's busy timeout).
    virtual QString lockTimeout(int milliseconds) const = 0;

    // --- catalogue ---------------------------------------------------------------------------
    virtual bool tableExists(Connection& c, const QString& table) const = 0;
    // Column names of a table, upper-case, in table order; empty when the table is missing.
    virtual QStringList columns(Connection& c, const QString& table) const = 0;
    // The columns of every table in one catalogue query: upper-case table name -> its columns
    // as `columns` gives them.
    virtual QHash<QString, QStringList> tableColumns(Connection& c) const = 0;
    bool columnExists(Connection& c, const QString& table, const QString& column) const;
    // The names of the indexes there are, upper-case.
    virtual QSet<QString> indexNames(Connection& c) const = 0;

    // --- values ------------------------------------------------------------------------------
    // The value to bind for a C++ value: null stays null, dates become ISO text on SQLite,
    // kp::Para becomes an exact number, bool becomes 0/1.
    virtual QVariant toDb(const QVariant& v) const = 0;
    // A stored value as the caller expects it for a column of the given kind.
    virtual QVariant fromDb(const QVariant& v, ValueKind kind) const = 0;
    // Kind of a column from a declared type text ("VARCHAR(20)", "DATE", "NUMERIC(18,2)").
    static ValueKind kindFromDeclaredType(const QString& declared, int* scale = nullptr);
};

// LIKE patterns for SQL that says ESCAPE '\': the text's own %, _ and \ match literally.
QString likeEscape(const QString& text);
QString likeContains(const QString& text);  // %text%
QString likePrefix(const QString& text);    // text%

// Turkish case folding as TRFOLD does it: İ -> i, I -> ı, then lower case.
QString trFold(const QString& text);

} // namespace kp::db
