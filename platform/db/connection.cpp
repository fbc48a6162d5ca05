#include "platform/db/connection.h"

#include "platform/db/dialect.h"
#include "platform/db/prepared_insert.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <atomic>

#include <sqlite3.h>

namespace kp::db {

namespace {

// TRFOLD(text) for SQLite: the Turkish fold (İ -> i, I -> ı, then lower case). NULL stays
// NULL. Plain ASCII text, the common case, is folded without leaving UTF-8.
void sqliteTrFold(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int bytes = sqlite3_value_bytes(argv[0]);
    if (!text) {
        sqlite3_result_null(ctx);
        return;
    }
    bool ascii = true;
    for (int i = 0; i < bytes; ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80) {
            ascii = false;
            break;
        }
    }
    QByteArray out;
    if (ascii) {
        out.reserve(bytes + 8);
        for (int i = 0; i < bytes; ++i) {
            const char c = text[i];
            if (c == 'I')
                out.append("\xC4\xB1", 2); // ı
            else if (c >= 'A' && c <= 'Z')
                out.append(char(c - 'A' + 'a'));
            else
                out.append(c);
        }
    } else {
        out = trFold(QString::fromUtf8(text, bytes)).toUtf8();
    }
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

QString errorText(const QSqlError& e) {
    QString t = e.databaseText().trimmed();
    const QString drv = e.driverText().trimmed();
    if (t.isEmpty())
        t = drv;
    else if (!drv.isEmpty() && !t.contains(drv))
        t = drv + QStringLiteral(": ") + t;
    return t.isEmpty() ? QStringLiteral("database error") : t;
}

std::atomic<int> connectionCounter{0};

// PostgreSQL: lock_not_available (lock_timeout) and deadlock_detected; SQLite: SQLITE_BUSY and
// SQLITE_LOCKED after the busy timeout.
bool isLockError(const QSqlError& e, Engine engine) {
    const QString code = e.nativeErrorCode();
    if (engine == Engine::Postgres)
        return code == QLatin1String("55P03") || code == QLatin1String("40P01");
    return code == QLatin1String("5") || code == QLatin1String("6") ||
           e.databaseText().contains(QLatin1String("database is locked"));
}

// PostgreSQL: string_data_right_truncation, a text longer than its column's width. SQLite keeps
// any length, so nothing is refused there.
bool isTooLongError(const QSqlError& e, Engine engine) {
    return engine == Engine::Postgres && e.nativeErrorCode() == QLatin1String("22001");
}

} // namespace

struct Connection::Impl {
    QString name;
    int tag = 0;
    ConnectionSettings settings;
    std::function<void(Connection&)> afterConnect;
    bool inTx = false;
    bool txFailed = false; // inTx: voided by a failed statement, already rolled back on the server
    bool added = false;
    quint64 statements = 0;
    int lockTimeout = Connection::DefaultLockTimeout;
    QSqlDatabase db; // the registered connection; reset before it is removed

    void remove() {
        db = QSqlDatabase();
        if (added)
            QSqlDatabase::removeDatabase(name);
        added = false;
    }
};

Connection::Connection(QString name, QObject* parent) : QObject(parent), d(std::make_unique<Impl>()) {
    if (name.isEmpty())
        name = QStringLiteral("kp_connection");
    // Qt keeps connections in a process-wide registry by name; a suffix keeps two Connection
    // objects of the same name apart.
    d->name = name + QStringLiteral("#%1").arg(++connectionCounter);
}

Connection::~Connection() {
    close();
    d->remove();
}

void Connection::setTag(int tag) { d->tag = tag; }
int Connection::tag() const { return d->tag; }

void Connection::setSettings(const ConnectionSettings& s) { d->settings = s; }
const ConnectionSettings& Connection::settings() const { return d->settings; }
Engine Connection::engine() const { return d->settings.engine; }
const Dialect& Connection::dialect() const { return Dialect::forEngine(d->settings.engine); }

void Connection::setAfterConnect(std::function<void(Connection&)> hook) { d->afterConnect = std::move(hook); }

void Connection::open() {
    if (d->tag == 0)
        throw DbError(QStringLiteral("The connection may not be opened before its settings are set."));
    if (isOpen())
        close();
    d->remove();
    const ConnectionSettings& s = d->settings;
    const bool sqlite = s.engine == Engine::Sqlite;
    {
        d->db = QSqlDatabase::addDatabase(sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), d->name);
        d->added = true;
        QSqlDatabase& db = d->db;
        if (!db.isValid())
            throw DbError(QStringLiteral("The database driver is not available: ") + db.driverName());
        if (sqlite) {
            if (s.database.isEmpty())
                throw DbError(QStringLiteral("No database file is set."));
            const QFileInfo fi(s.database);
            QDir().mkpath(fi.absolutePath());
            db.setDatabaseName(fi.absoluteFilePath());
            QStringList opts{QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(d->lockTimeout)};
            if (s.readOnly)
                opts << QStringLiteral("QSQLITE_OPEN_READONLY");
            db.setConnectOptions(opts.join(QLatin1Char(';')));
        } else {
            db.setHostName(s.host.isEmpty() ? QStringLiteral("127.0.0.1") : s.host);
            db.setPort(s.port > 0 ? s.port : 5432);
            db.setDatabaseName(s.database);
            db.setUserName(s.user);
            db.setPassword(s.password);
            db.setConnectOptions(QStringLiteral("connect_timeout=10"));
        }
        if (!db.open()) {
            // The driver's message names host and database, never the password.
            const QString msg = errorText(db.lastError());
            d->remove();
            throw DbError(msg);
        }
        if (sqlite) {
            const QVariant h = db.driver()->handle();
            sqlite3* handle = nullptr;
            if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
                handle = *static_cast<sqlite3* const*>(h.constData());
            if (!handle || sqlite3_create_function_v2(handle, "TRFOLD", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                                      nullptr, &sqliteTrFold, nullptr, nullptr, nullptr) != SQLITE_OK) {
                db.close();
                throw DbError(QStringLiteral("TRFOLD could not be registered on the SQLite connection."));
            }
        }
    }
    d->inTx = false;
    d->txFailed = false;
    try {
        if (sqlite) {
            exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
            exec(dialect().lockTimeout(d->lockTimeout));
            // A 16 MB page cache: a list that joins the live rows to their folio lines touches
            // pages spread over the years, which the default 2 MB keeps reading again.
            exec(QStringLiteral("PRAGMA cache_size = -16000"));
            if (!s.readOnly)
                select(QStringLiteral("PRAGMA journal_mode = WAL")); // returns a row
        } else {
            // The server's notices ("already exists, skipping") are not errors; keep them off stderr.
            exec(QStringLiteral("SET client_min_messages TO WARNING"));
            exec(dialect().lockTimeout(d->lockTimeout));
            if (s.readOnly)
                exec(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"));
        }
        if (d->afterConnect)
            d->afterConnect(*this);
    } catch (...) {
        close();
        throw;
    }
    Q_EMIT opened();
}

void Connection::close() {
    if (!d->added)
        return;
    QSqlDatabase& db = d->db;
    const bool wasOpen = db.isOpen();
    if (wasOpen && d->inTx) {
        try {
            rollback();
        } catch (...) {
        }
    }
    d->inTx = false;
    d->txFailed = false;
    db.close();
    if (wasOpen)
        Q_EMIT closed();
}

bool Connection::isOpen() const { return d->added && d->db.isOpen(); }

QSqlDatabase& Connection::database() { return d->db; }

QString Connection::connectionName() const { return d->name; }

namespace {

const QString VoidedTransactionText =
    QStringLiteral("The transaction was aborted by an earlier error; nothing of it was saved.");

// Called while the failed query still exists: the transaction it voided ends first.
[[noreturn]] void throwFailure(const QSqlQuery& q, Connection& c, const QString& sql) {
    const QSqlError e = q.lastError();
    c.statementFailed();
    if (isLockError(e, c.engine()))
        throw DbError(LockTimeoutMessage, sql, DbError::Kind::LockTimeout);
    if (isTooLongError(e, c.engine()))
        throw DbError(TooLongMessage, sql, DbError::Kind::TooLong);
    throw DbError(errorText(e), sql); // the text only; values may be secret
}

QSqlQuery run(Connection& c, const QString& sql, const Params& params) {
    if (!c.isOpen())
        throw DbError(QStringLiteral("The connection is not open."), sql);
    if (c.transactionFailed())
        throw DbError(VoidedTransactionText, sql);
    c.countStatement();
    QSqlQuery q(c.database());
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    const QStringList names = placeholderNames(sql);
    bool ok;
    if (names.isEmpty()) {
        // Not prepared: PostgreSQL prepares only queries and DML, not DDL.
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        if (ok) {
            const Dialect& dialect = c.dialect();
            for (const auto& name : names)
                q.bindValue(QLatin1Char(':') + name, dialect.toDb(params.value(name)));
            ok = q.exec();
        }
    }
    if (!ok)
        throwFailure(q, c, sql);
    return q;
}

} // namespace

int Connection::exec(const QString& sql, const Params& params) {
    QSqlQuery q = run(*this, sql, params);
    const int n = q.numRowsAffected();
    q.finish();
    return n;
}

QVariant Connection::scalar(const QString& sql, const Params& params) {
    QSqlQuery q = run(*this, sql, params);
    QVariant v;
    if (q.next())
        v = q.value(0);
    q.finish();
    return v;
}

qint64 Connection::insertReturningId(const QString& sql, const Params& params) {
    QString text = sql;
    if (!text.contains(QLatin1String("RETURNING"), Qt::CaseInsensitive))
        text += QStringLiteral(" RETURNING ID");
    QSqlQuery q = run(*this, text, params);
    if (!q.next())
        throw DbError(QStringLiteral("The insert returned no key."), text);
    const qint64 id = q.value(0).toLongLong();
    q.finish();
    return id;
}

QSqlQuery Connection::select(const QString& sql, const Params& params) {
    return run(*this, sql, params);
}

quint64 Connection::statementCount() const { return d->statements; }

void Connection::countStatement() { ++d->statements; }

void Connection::setLockTimeout(int milliseconds) {
    d->lockTimeout = qMax(0, milliseconds);
    if (isOpen())
        exec(dialect().lockTimeout(d->lockTimeout));
}

int Connection::lockTimeout() const { return d->lockTimeout; }

bool Connection::inTransaction() const { return d->inTx; }

void Connection::begin() {
    if (d->inTx)
        throw DbError(QStringLiteral("A transaction is already open on this connection."));
    // IMMEDIATE takes the write lock at once, so a check followed by a write is serialised
    // against other processes sharing the file.
    exec(engine() == Engine::Sqlite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
    d->inTx = true;
}

void Connection::commit() {
    if (!d->inTx)
        return;
    if (d->txFailed) {
        rollback();
        throw DbError(VoidedTransactionText);
    }
    try {
        // PostgreSQL answers COMMIT of a transaction that an earlier statement aborted with a
        // silent rollback; ask first, so that loss is reported instead of passing as success.
        if (engine() == Engine::Postgres) {
            try {
                exec(QStringLiteral("SELECT 1"));
            } catch (const DbError&) {
                throw DbError(VoidedTransactionText);
            }
        }
        exec(QStringLiteral("COMMIT"));
    } catch (...) {
        // A failed commit must not leave the transaction open for someone else to commit.
        try {
            rollback();
        } catch (...) {
        }
        throw;
    }
    d->inTx = false;
}

void Connection::rollback() {
    if (!d->inTx)
        return;
    d->inTx = false;
    if (d->txFailed) {
        d->txFailed = false; // rolled back on the server when its statement failed
        return;
    }
    exec(QStringLiteral("ROLLBACK"));
}

void Connection::statementFailed() {
    if (!d->inTx || d->txFailed || engine() != Engine::Postgres || !isOpen())
        return;
    d->txFailed = true;
    // Not prepared, so there is nothing of its own to release; a failure here (the server
    // gone) leaves the connection to report itself at its next statement.
    countStatement();
    QSqlQuery q(d->db);
    q.exec(QStringLiteral("ROLLBACK"));
}

bool Connection::transactionFailed() const { return d->txFailed; }

void Connection::serialize(const QString& name) {
    if (!inTransaction())
        throw DbError(QStringLiteral("serialize needs an open transaction"));
    const QString sql = dialect().transactionLock();
    if (!sql.isEmpty())
        scalar(sql, {{QStringLiteral("NAME"), name}});
}

// ---- Transaction ------------------------------------------------------------------------

Transaction::Transaction(Connection& c) : c_(c) {
    if (!c_.inTransaction()) {
        c_.begin();
        owns_ = true;
    }
}

Transaction::~Transaction() {
    if (done_)
        return;
    try {
        c_.rollback();
    } catch (...) {
        // Nothing sensible to do in a destructor; the flag is already cleared.
    }
}

void Transaction::commit() {
    if (done_)
        return;
    done_ = true;
    if (owns_)
        c_.commit();
}

// --- PreparedInsert (prepared_insert.h) -------------------------------------------------------

PreparedInsert::PreparedInsert(Connection& connection, const QString& table, const QStringList& columns)
    : connection_(connection), query_(connection.database()) {
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    sql_ = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
               .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    if (!query_.prepare(sql_))
        throwFailure(query_, connection_, sql_);
}

void PreparedInsert::insert(const QVariantList& values) {
    connection_.countStatement();
    for (int i = 0; i < values.size(); ++i)
        query_.bindValue(i, connection_.dialect().toDb(values[i]));
    if (!query_.exec())
        throwFailure(query_, connection_, sql_);
}

} // namespace kp::db
