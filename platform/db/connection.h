// A database connection: SQLite (one file) or PostgreSQL, with the open guard, the
// after-connect hook, bound-parameter statements and the one transaction it may carry.
#pragma once

#include "platform/db/dberror.h"
#include "platform/db/params.h"

#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <functional>
#include <memory>

namespace kp::db {

class Dialect;

enum class Engine { Sqlite, Postgres };

struct ConnectionSettings {
    Engine engine = Engine::Sqlite;
    QString database;      // SQLite: the file path; PostgreSQL: the database name
    QString host;          // PostgreSQL only
    int port = 5432;
    QString user;
    QString password;      // never logged or shown
    bool readOnly = false; // user SQL reports run on a read-only connection
};

class Connection : public QObject {
    Q_OBJECT
public:
    explicit Connection(QString name, QObject* parent = nullptr);
    ~Connection() override;

    // The guard: while the tag is 0 an open is refused, so nothing reads a database before
    // the login has set its connection settings.
    void setTag(int tag);
    int tag() const;

    void setSettings(const ConnectionSettings& s);
    const ConnectionSettings& settings() const;
    Engine engine() const;
    const Dialect& dialect() const;

    // Runs after every successful open (SQLite: TRFOLD registered before the hook runs).
    void setAfterConnect(std::function<void(Connection&)> hook);

    void open();            // throws DbError (guard refused, or the server's message)
    void close();
    bool isOpen() const;
    QSqlDatabase& database();
    QString connectionName() const;

    // Statements. Values go only through params; a name may occur several times in the text.
    int exec(const QString& sql, const Params& params = {});             // rows affected
    QVariant scalar(const QString& sql, const Params& params = {});     // first column of first row, null if none
    qint64 insertReturningId(const QString& sql, const Params& params = {}); // "INSERT ... RETURNING ID"
    // A forward-only result to read; the caller iterates with next().
    QSqlQuery select(const QString& sql, const Params& params = {});

    // The number of statements sent to the database since the connection was created (each
    // exec, scalar, select, insertReturningId and dataset open counts one): benchmarks and
    // tests compare it to check that work does not grow a query per row.
    quint64 statementCount() const;
    void countStatement();

    // How long a statement waits for a lock another connection holds before it fails with a
    // DbError whose isLockTimeout() is true (PostgreSQL lock_timeout, SQLite busy timeout).
    // Applied at once when open, and at every open. The default holds for new connections.
    void setLockTimeout(int milliseconds);
    int lockTimeout() const;
    static constexpr int DefaultLockTimeout = 15000;

    // The one transaction of the connection (never nested).
    bool inTransaction() const;
    void begin();           // throws when one is already open
    void commit();          // throws when a statement of the transaction failed; then rolled back
    void rollback();        // no-op when none is open

    // A statement failed. On PostgreSQL that voids the whole open transaction, and the server
    // refuses every statement until it ends, even the release of the statements prepared in it
    // (which then stay on the server for the life of the connection). So it is rolled back at
    // once, before the failed statement and the queries of the work are freed, and stays open
    // here as failed until its owner ends it: meanwhile every statement throws, commit()
    // throws, rollback() ends it. SQLite keeps its transaction after a failed statement.
    // The statement calls (exec, select, ...) call this themselves.
    void statementFailed();
    bool transactionFailed() const;

    // Waits until no other connection's open transaction holds the lock `name`, then holds it
    // until this connection's transaction ends: work that checks the database and then writes
    // on what it found (no two rows with one value, where no index can say so) takes it before
    // its check. Needs an open transaction. Nothing to do on SQLite, whose write transactions
    // already run one at a time.
    void serialize(const QString& name);

Q_SIGNALS:
    void opened();
    void closed();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Scoped transaction: begins one when none is open (or joins the open one), commits on
// commit(), and on destruction without commit rolls back the transaction it began — so an
// error thrown inside never leaves a transaction open for a later commit to pick up.
// When it joined an outer transaction, destruction without commit rolls the outer one back
// too (the work of the whole operation is void), and commit() leaves the commit to the owner.
class Transaction {
public:
    explicit Transaction(Connection& c);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();
    bool ownsTransaction() const { return owns_; }
private:
    Connection& c_;
    bool owns_ = false;
    bool done_ = false;
};

} // namespace kp::db
