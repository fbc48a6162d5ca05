/*
 * Turns a portable description of tables, columns and values into what SQLite or PostgreSQL
 * expects. Each engine is one Dialect subclass that supplies its column types, date arithmetic,
 * locking clauses, catalogue queries and value conversion, and forEngine hands out one shared
 * instance of each. The shared builders (CREATE TABLE, ADD COLUMN, indexes, LIMIT,
 * insert-or-ignore) depend on the engine only through columnType. Values go out through toDb,
 * where the common cases are settled first and each engine then handles Para and dates. They come
 * back through fromDb, which turns ISO text into QDate or QDateTime according to the column's
 * kind.
 */
#include "platform/db/dialect.h"

#include "platform/db/connection.h"
#include "platform/money/para.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QSqlQuery>

namespace kp::db {

namespace {

QString isoDateTime(const QDateTime& dt) {
    // Milliseconds are written only when there are any, so whole-second times keep the shorter
    // form.
    return dt.time().msec() ? dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
                            : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Plain decimal text of a Para ("-12.3400"), without going through floating point.
QString paraText(const kp::Para& p) {
    const qint64 u = p.units();
    // Adding one after negating u+1 forms the magnitude in unsigned arithmetic, so the most
    // negative qint64 does not overflow.
    const quint64 a = u < 0 ? quint64(-(u + 1)) + 1 : quint64(u);
    const quint64 whole = a / quint64(kp::Para::Scale);
    const quint64 frac = a % quint64(kp::Para::Scale);
    // The sign is taken from u, not from whole, so an amount smaller than one whole unit keeps it.
    // With a Scale of 10 000, units -123400 give a = 123400, whole 12, frac 3400 and "-12.3400".
    return QStringLiteral("%1%2.%3").arg(u < 0 ? QStringLiteral("-") : QString())
        .arg(whole).arg(frac, 4, 10, QLatin1Char('0'));
}

QDateTime parseDateTime(const QString& s) {
    QString t = s.trimmed();
    // Qt's ISO parser wants a 'T' between date and time, while the engines write a space:
    // "yyyy-MM-dd HH:mm:ss" becomes "yyyy-MM-ddTHH:mm:ss".
    if (t.size() > 10 && t.at(10) == QLatin1Char(' '))
        t[10] = QLatin1Char('T');
    QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(t, Qt::ISODate);
    // Ten characters are a date alone, taken at midnight; any other text that fails gives an
    // invalid QDateTime.
    if (!dt.isValid() && t.size() == 10)
        dt = QDateTime(QDate::fromString(t, Qt::ISODate), QTime(0, 0));
    return dt;
}

// Values common to both engines before the engine-specific part.
QVariant commonToDb(const QVariant& v, bool* handled) {
    *handled = true;
    if (!v.isValid() || v.isNull())
        return QVariant();
    // handled stays true with an empty value for a Para, so the caller must test for Para itself
    // before trusting the result.
    if (v.userType() == qMetaTypeId<kp::Para>())
        return QVariant(); // engine-specific; caller handles
    switch (v.typeId()) {
    // Booleans go as 1 and 0, and times as "HH:mm:ss" text, on both engines.
    case QMetaType::Bool: return QVariant(v.toBool() ? 1 : 0);
    case QMetaType::QDateTime: return QVariant(isoDateTime(v.toDateTime()));
    case QMetaType::QTime: return QVariant(v.toTime().toString(QStringLiteral("HH:mm:ss")));
    default: break;
    }
    *handled = false;
    return v;
}

QVariant commonFromDb(const QVariant& v, ValueKind kind) {
    if (!v.isValid() || v.isNull())
        return QVariant();
    switch (kind) {
    case ValueKind::Date:
        if (v.typeId() == QMetaType::QDate)
            return v;
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().date();
        {
            const QString s = v.toString();
            // Only the first ten characters are read, so a date column holding timestamp text
            // still gives its date; text that is no ISO date comes back unchanged.
            QDate d = QDate::fromString(s.left(10), Qt::ISODate);
            return d.isValid() ? QVariant(d) : v;
        }
    case ValueKind::DateTime:
        if (v.typeId() == QMetaType::QDateTime)
            return v;
        if (v.typeId() == QMetaType::QDate)
            return QDateTime(v.toDate(), QTime(0, 0));
        {
            // Text that does not parse is returned as read, not as NULL.
            QDateTime dt = parseDateTime(v.toString());
            return dt.isValid() ? QVariant(dt) : v;
        }
    default:
        return v;
    }
}

// The column types both engines spell alike.
QString commonColumnType(const Column& c) {
    switch (c.type) {
    case ColumnType::Integer: return QStringLiteral("INTEGER");
    case ColumnType::BigInt: return QStringLiteral("BIGINT");
    case ColumnType::SmallInt: return QStringLiteral("SMALLINT");
    case ColumnType::Float: return QStringLiteral("DOUBLE PRECISION");
    case ColumnType::Numeric: return QStringLiteral("NUMERIC(%1,%2)").arg(c.precision).arg(c.scale);
    // A VARCHAR without a length gets 255.
    case ColumnType::VarChar: return QStringLiteral("VARCHAR(%1)").arg(c.length > 0 ? c.length : 255);
    // SQLite too declares DATE / TIMESTAMP, so the declared type tells readers to give a QDate
    // back; the value there is ISO text ('2024-01-31'), which SQLite keeps as text.
    case ColumnType::Date: return QStringLiteral("DATE");
    case ColumnType::DateTime: return QStringLiteral("TIMESTAMP");
    // Both engines spell Identity and Blob themselves before falling back here, so this default is
    // reached only by other types, which become TEXT.
    default: return QStringLiteral("TEXT");
    }
}

// The first column of every row, upper-case.
QSet<QString> namesOf(QSqlQuery q) {
    QSet<QString> out;
    while (q.next())
        out.insert(q.value(0).toString().toUpper());
    return out;
}

// Rows of (table, column) gathered by upper-case table name.
QHash<QString, QStringList> columnsByTable(QSqlQuery q) {
    QHash<QString, QStringList> out;
    while (q.next())
        out[q.value(0).toString().toUpper()] << q.value(1).toString().toUpper();
    return out;
}

class SqliteDialect final : public Dialect {
public:
    Engine engine() const override { return Engine::Sqlite; }
    QString columnType(const Column& c) const override {
        switch (c.type) {
        // AUTOINCREMENT stops SQLite from reusing the id of a deleted last row.
        case ColumnType::Identity: return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
        case ColumnType::Blob: return QStringLiteral("BLOB");
        default: return commonColumnType(c);
        }
    }
    QString trfoldFunction() const override { return {}; }
    QString addDays(const QString& dateExpr, const QString& daysExpr) const override {
        // julianday adds the days, and date() turns the sum back into ISO date text.
        return QStringLiteral("date(julianday(%1) + (%2))").arg(dateExpr, daysExpr);
    }
    QString daysBetween(const QString& fromExpr, const QString& toExpr) const override {
        // date() drops any time of day, and round() removes the fractional error of julianday
        // before the cast, so the result is whole days.
        return QStringLiteral("CAST(round(julianday(date(%2)) - julianday(date(%1))) AS INTEGER)")
            .arg(fromExpr, toExpr);
    }
    QString currentDate() const override { return QStringLiteral("date('now','localtime')"); }
    QString dateText(const QString& dateExpr) const override {
        return QStringLiteral("strftime('%d.%m.%Y', %1)").arg(dateExpr);
    }
    QString money(const QString& expr) const override { return QStringLiteral("ROUND(%1, 2)").arg(expr); }
    // SQLite has no row-locking clauses; the empty texts leave a statement unchanged when
    // appended.
    QString forUpdate() const override { return {}; }
    QString forUpdateSkipLocked() const override { return {}; }
    QString forShare() const override { return {}; }
    QString transactionLock() const override { return {}; }
    QString sameAs(const QString& lhs, const QString& rhs) const override {
        // SQLite's NULL-safe equality: two NULLs compare equal.
        return QStringLiteral("%1 IS %2").arg(lhs, rhs);
    }
    QString lockTimeout(int milliseconds) const override {
        // SQLite waits up to busy_timeout milliseconds for a locked database; PostgreSQL's
        // lock_timeout below takes the same number as milliseconds.
        return QStringLiteral("PRAGMA busy_timeout = %1").arg(milliseconds);
    }
    bool tableExists(Connection& c, const QString& table) const override {
        // UPPER on both sides makes the table name match without case.
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type='table' "
                                       "AND UPPER(name)=UPPER(:NAME)"),
                        {{QStringLiteral("NAME"), table}}).toInt() > 0;
    }
    QStringList columns(Connection& c, const QString& table) const override {
        QStringList out;
        // cid keeps the declaration order.
        QSqlQuery q = c.select(QStringLiteral("SELECT name FROM pragma_table_info(:NAME) ORDER BY cid"),
                               {{QStringLiteral("NAME"), table}});
        while (q.next())
            out << q.value(0).toString().toUpper();
        return out;
    }
    QHash<QString, QStringList> tableColumns(Connection& c) const override {
        return columnsByTable(c.select(QStringLiteral(
            "SELECT m.name, p.name FROM sqlite_master m JOIN pragma_table_info(m.name) p "
            "WHERE m.type = 'table' ORDER BY m.name, p.cid")));
    }
    QSet<QString> indexNames(Connection& c) const override {
        return namesOf(c.select(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'")));
    }
    QVariant toDb(const QVariant& v) const override {
        bool handled = false;
        QVariant r = commonToDb(v, &handled);
        if (handled) {
            // A Para reaches this branch with an empty r (see commonToDb).
            if (v.isValid() && !v.isNull() && v.userType() == qMetaTypeId<kp::Para>())
                // A number, so that comparisons with sums and NUMERIC columns are numeric.
                return QVariant(double(v.value<kp::Para>().units()) / double(kp::Para::Scale));
            return r;
        }
        // Dates go as ISO text, the form commonFromDb reads back.
        if (v.typeId() == QMetaType::QDate)
            return QVariant(v.toDate().toString(Qt::ISODate));
        return v;
    }
    QVariant fromDb(const QVariant& v, ValueKind kind) const override { return commonFromDb(v, kind); }
};

class PostgresDialect final : public Dialect {
public:
    Engine engine() const override { return Engine::Postgres; }
    QString columnType(const Column& c) const override {
        switch (c.type) {
        case ColumnType::Identity: return QStringLiteral("INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
        case ColumnType::Blob: return QStringLiteral("BYTEA");
        default: return commonColumnType(c);
        }
    }
    QString trfoldFunction() const override {
        // translate maps both capital I's to their Turkish small letters before lower() runs.
        // IMMUTABLE lets the function appear in index expressions.
        return QStringLiteral("CREATE OR REPLACE FUNCTION TRFOLD(x TEXT) RETURNS TEXT AS "
                              "$$ SELECT lower(translate(x, 'İI', 'iı')) $$ "
                              "LANGUAGE SQL IMMUTABLE STRICT PARALLEL SAFE");
    }
    QString addDays(const QString& dateExpr, const QString& daysExpr) const override {
        // A DATE plus an integer gives a DATE.
        return QStringLiteral("(CAST(%1 AS DATE) + CAST(%2 AS INTEGER))").arg(dateExpr, daysExpr);
    }
    QString daysBetween(const QString& fromExpr, const QString& toExpr) const override {
        // Subtracting two DATEs gives whole days.
        return QStringLiteral("(CAST(%2 AS DATE) - CAST(%1 AS DATE))").arg(fromExpr, toExpr);
    }
    QString currentDate() const override { return QStringLiteral("CURRENT_DATE"); }
    QString dateText(const QString& dateExpr) const override {
        return QStringLiteral("to_char(%1, 'DD.MM.YYYY')").arg(dateExpr);
    }
    QString money(const QString& expr) const override {
        // The cast fixes the result at two decimals, so it reads back as NUMERIC with scale 2.
        return QStringLiteral("CAST(ROUND(%1, 2) AS NUMERIC(18,2))").arg(expr);
    }
    QString forUpdate() const override { return QStringLiteral(" FOR UPDATE"); }
    QString forUpdateSkipLocked() const override { return QStringLiteral(" FOR UPDATE SKIP LOCKED"); }
    QString forShare() const override { return QStringLiteral(" FOR SHARE"); }
    QString transactionLock() const override {
        // An advisory lock on the hash of :NAME, held until the transaction ends, lets only one
        // connection at a time work under that name.
        return QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(:NAME))");
    }
    QString sameAs(const QString& lhs, const QString& rhs) const override {
        return QStringLiteral("%1 IS NOT DISTINCT FROM %2").arg(lhs, rhs);
    }
    QString lockTimeout(int milliseconds) const override {
        return QStringLiteral("SET lock_timeout = %1").arg(milliseconds);
    }
    // The catalogue itself rather than information_schema, whose views take ten times as long
    // (every workstation's connection runs these when it opens). A table of the schema, and
    // the live columns of the tables.
    static QString relations(const QString& alias) {
        // relkind r, p, v, m, f are ordinary and partitioned tables, views, materialised views and
        // foreign tables of the current schema. alias is a prefix with its dot ("k.") or empty.
        return QStringLiteral("%1relnamespace = current_schema()::regnamespace AND %1relkind IN ('r', 'p', 'v', 'm', 'f')")
            .arg(alias);
    }
    static QString columnsQuery(const QString& select, const QString& more) {
        // attnum > 0 leaves out system columns, and attisdropped leaves out dropped ones.
        return QStringLiteral("SELECT %1 FROM pg_attribute a JOIN pg_class k ON k.oid = a.attrelid WHERE %2 "
                              "AND a.attnum > 0 AND NOT a.attisdropped %3")
            .arg(select, relations(QStringLiteral("k.")), more);
    }
    bool tableExists(Connection& c, const QString& table) const override {
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_class WHERE %1 AND UPPER(relname) = UPPER(:NAME)")
                            .arg(relations({})),
                        {{QStringLiteral("NAME"), table}}).toInt() > 0;
    }
    QStringList columns(Connection& c, const QString& table) const override {
        QStringList out;
        QSqlQuery q = c.select(columnsQuery(QStringLiteral("a.attname"),
                                            QStringLiteral("AND UPPER(k.relname) = UPPER(:NAME) ORDER BY a.attnum")),
                               {{QStringLiteral("NAME"), table}});
        while (q.next())
            out << q.value(0).toString().toUpper();
        return out;
    }
    QHash<QString, QStringList> tableColumns(Connection& c) const override {
        return columnsByTable(c.select(columnsQuery(QStringLiteral("k.relname, a.attname"),
                                                    QStringLiteral("ORDER BY k.relname, a.attnum"))));
    }
    QSet<QString> indexNames(Connection& c) const override {
        // relkind 'i': the indexes of the current schema.
        return namesOf(c.select(QStringLiteral(
            "SELECT relname FROM pg_class WHERE relkind = 'i' AND relnamespace = current_schema()::regnamespace")));
    }
    QVariant toDb(const QVariant& v) const override {
        bool handled = false;
        QVariant r = commonToDb(v, &handled);
        if (handled) {
            if (v.isValid() && !v.isNull() && v.userType() == qMetaTypeId<kp::Para>())
                return QVariant(paraText(v.value<kp::Para>()));
            return r;
        }
        if (v.typeId() == QMetaType::QDate)
            return QVariant(v.toDate().toString(Qt::ISODate));
        return v;
    }
    QVariant fromDb(const QVariant& v, ValueKind kind) const override { return commonFromDb(v, kind); }
};

} // namespace

const Dialect& Dialect::forEngine(Engine e) {
    // Built once on first use; every engine other than Postgres gets the SQLite dialect.
    static const SqliteDialect sqlite;
    static const PostgresDialect postgres;
    return e == Engine::Postgres ? static_cast<const Dialect&>(postgres)
                                 : static_cast<const Dialect&>(sqlite);
}

QString Dialect::columnDefinition(const Column& c) const {
    QString s = c.name + QLatin1Char(' ') + columnType(c);
    // The identity type text already carries its key, so NOT NULL and DEFAULT are not added to it.
    if (c.notNull && c.type != ColumnType::Identity)
        s += QStringLiteral(" NOT NULL");
    if (!c.defaultSql.isEmpty() && c.type != ColumnType::Identity)
        s += QStringLiteral(" DEFAULT ") + c.defaultSql;
    return s;
}

QString Dialect::createTable(const Table& t) const {
    QStringList parts;
    bool hasIdentity = false;
    QString identityName;
    for (const auto& c : t.columns) {
        parts << columnDefinition(c);
        if (c.type == ColumnType::Identity) {
            hasIdentity = true;
            identityName = c.name;
        }
    }
    // The identity column is always the primary key; a different declared key becomes a
    // unique constraint beside it.
    if (!t.primaryKey.isEmpty()) {
        // Identity ID with primaryKey ["ID"] adds nothing. ["CODE"] beside identity ID adds UNIQUE
        // (CODE). Without an identity it adds PRIMARY KEY (CODE), and an empty primaryKey adds
        // neither.
        const bool sameAsIdentity = hasIdentity && t.primaryKey.size() == 1
            && t.primaryKey.first().compare(identityName, Qt::CaseInsensitive) == 0;
        if (!sameAsIdentity) {
            parts << (hasIdentity ? QStringLiteral("UNIQUE (%1)") : QStringLiteral("PRIMARY KEY (%1)"))
                         .arg(t.primaryKey.join(QStringLiteral(", ")));
        }
    }
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(t.name, parts.join(QStringLiteral(", ")));
}

QString Dialect::addColumn(const QString& table, const Column& c) const {
    Column copy = c;
    if (copy.type == ColumnType::Identity) // an identity cannot be added later; keep the values
        copy.type = ColumnType::Integer;
    // NOT NULL without a default would fail on a table that holds rows.
    if (copy.notNull && copy.defaultSql.isEmpty())
        copy.notNull = false;
    // A NOT NULL column with defaultSql "0" stays NOT NULL DEFAULT 0; without a default it is
    // added nullable.
    return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table, columnDefinition(copy));
}

QString Dialect::createIndex(const QString& table, const Index& i) const {
    // IF NOT EXISTS lets the statement run again on a database that already has the index.
    return QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
        .arg(i.unique ? QStringLiteral("UNIQUE ") : QString(), i.name, table,
             i.columns.join(QStringLiteral(", ")));
}

QString Dialect::limit(int rows) const {
    // The leading space lets it be appended straight to a statement.
    return QStringLiteral(" LIMIT %1").arg(rows);
}

QString Dialect::insertOrIgnore(const QString& table, const QStringList& columns) const {
    QStringList values;
    // Each column is bound as a parameter of its own name (NAME becomes :NAME). A row that
    // conflicts with any unique key is skipped without error.
    for (const auto& c : columns)
        values << QLatin1Char(':') + c;
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT DO NOTHING")
        .arg(table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
}

bool Dialect::columnExists(Connection& c, const QString& table, const QString& column) const {
    // columns() returns upper-case names, so the name is upper-cased to match without case.
    return columns(c, table).contains(column.toUpper());
}

ValueKind Dialect::kindFromDeclaredType(const QString& declared, int* scale) {
    const QString t = declared.trimmed().toUpper();
    if (scale)
        *scale = 0;
    // The first matching test wins. NUMERIC/DECIMAL are tested before INT, TIMESTAMP/DATETIME
    // before DATE, and text types before BLOB. An empty declaration, as SQLite gives for
    // expressions, is Unknown.
    if (t.isEmpty())
        return ValueKind::Unknown;
    if (t.startsWith(QLatin1String("NUMERIC")) || t.startsWith(QLatin1String("DECIMAL"))) {
        if (scale) {
            static const QRegularExpression re(QStringLiteral("\\(\\s*\\d+\\s*,\\s*(\\d+)\\s*\\)"));
            const auto m = re.match(t);
            *scale = m.hasMatch() ? m.captured(1).toInt() : 4;
        }
        return ValueKind::Numeric;
    }
    if (t.contains(QLatin1String("INT")))
        return ValueKind::Integer;
    if (t.startsWith(QLatin1String("TIMESTAMP")) || t.startsWith(QLatin1String("DATETIME")))
        return ValueKind::DateTime;
    if (t == QLatin1String("DATE"))
        return ValueKind::Date;
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("TEXT")) || t.contains(QLatin1String("CLOB")))
        return ValueKind::Text;
    if (t.contains(QLatin1String("BLOB")) || t == QLatin1String("BYTEA"))
        return ValueKind::Blob;
    // "DOUBLE PRECISION", "REAL" and "FLOAT" all land here.
    if (t.contains(QLatin1String("DOUB")) || t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")))
        return ValueKind::Float;
    if (t.startsWith(QLatin1String("BOOL")))
        return ValueKind::Bool;
    return ValueKind::Unknown;
}

QString likeEscape(const QString& text) {
    QString out;
    out.reserve(text.size() + 4);
    for (QChar ch : text) {
        // Each \, % and _ gets a backslash before it: "50%_a" becomes "50\%\_a", which matches
        // literally where backslash is the LIKE escape.
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('%') || ch == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += ch;
    }
    return out;
}

QString likeContains(const QString& text) {
    // Matches the text anywhere: "a_b" gives "%a\_b%".
    return QLatin1Char('%') + likeEscape(text) + QLatin1Char('%');
}

QString likePrefix(const QString& text) {
    return likeEscape(text) + QLatin1Char('%');
}

QString trFold(const QString& text) {
    QString s = text;
    // The two capital I's are mapped first, the same pairs TRFOLD translates on PostgreSQL, so
    // toLower yields the Turkish small letters.
    s.replace(QChar(0x0130), QLatin1Char('i'));
    s.replace(QLatin1Char('I'), QChar(0x0131));
    return s.toLower();
}

} // namespace kp::db
