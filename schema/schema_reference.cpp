// docs/schema.md, written from the schema definitions so the reference cannot drift from them.
#include "schema/schemas.h"

#include <QStringList>

namespace kestane::schema {

namespace {

using kp::db::Column;
using kp::db::ColumnType;
using kp::db::Schema;
using kp::db::Table;

QString typeText(const Column& c) {
    switch (c.type) {
    case ColumnType::Identity: return QStringLiteral("identity");
    case ColumnType::Integer: return QStringLiteral("integer");
    case ColumnType::BigInt: return QStringLiteral("bigint");
    case ColumnType::SmallInt: return QStringLiteral("smallint");
    case ColumnType::Float: return QStringLiteral("float");
    case ColumnType::Numeric: return QStringLiteral("numeric(%1,%2)").arg(c.precision).arg(c.scale);
    case ColumnType::VarChar: return QStringLiteral("varchar(%1)").arg(c.length);
    case ColumnType::Text: return QStringLiteral("text");
    case ColumnType::Date: return QStringLiteral("date");
    case ColumnType::DateTime: return QStringLiteral("timestamp");
    case ColumnType::Blob: return QStringLiteral("blob");
    }
    return QStringLiteral("?");
}

QStringList keyOf(const Table& t) {
    if (!t.primaryKey.isEmpty())
        return t.primaryKey;
    for (const Column& c : t.columns)
        if (c.type == ColumnType::Identity)
            return {c.name};
    return {};
}

QString codeList(const QStringList& names) {
    QStringList quoted;
    for (const QString& n : names)
        quoted << QLatin1Char('`') + n + QLatin1Char('`');
    return quoted.join(QLatin1String(", "));
}

void writeTable(QString& out, const Table& t) {
    out += QStringLiteral("### %1\n\n").arg(t.name);
    out += QStringLiteral("| # | Column | Type | Not null | Default |\n|---|---|---|---|---|\n");
    int n = 0;
    for (const Column& c : t.columns) {
        out += QStringLiteral("| %1 | `%2` | %3 | %4 | %5 |\n")
                   .arg(++n)
                   .arg(c.name, typeText(c), c.notNull ? QStringLiteral("yes") : QString(),
                        c.defaultSql.isEmpty() ? QString() : QStringLiteral("`%1`").arg(c.defaultSql));
    }
    out += QLatin1Char('\n');
    const QStringList key = keyOf(t);
    out += QStringLiteral("Primary key: %1\n").arg(key.isEmpty() ? QStringLiteral("none") : codeList(key));
    if (!t.indexes.empty()) {
        out += QStringLiteral("\nIndexes:\n\n");
        for (const auto& ix : t.indexes)
            out += QStringLiteral("- `%1`%2: %3\n")
                       .arg(ix.name, ix.unique ? QStringLiteral(" (unique)") : QString(), codeList(ix.columns));
    }
    out += QLatin1Char('\n');
}

void writeSchema(QString& out, const QString& title, const Schema& s) {
    out += QStringLiteral("## %1 (`%2`, version %3)\n\n").arg(title, s.name).arg(s.version);
    QStringList names;
    for (const Table& t : s.tables)
        names << t.name;
    out += QStringLiteral("%1 tables: %2.\n\n").arg(s.tables.size()).arg(codeList(names));
    for (const Table& t : s.tables)
        writeTable(out, t);
    if (!s.seedStatements.isEmpty()) {
        out += QStringLiteral("### Rows of a new %1 database\n\n```sql\n").arg(s.name);
        for (const QString& stmt : s.seedStatements)
            out += stmt + QStringLiteral(";\n");
        out += QStringLiteral("```\n\n");
    }
}

} // namespace

QString schemaReference() {
    QString out;
    out += QStringLiteral(
        "# Database schema\n\n"
        "Generated from the definitions in `schema/` by `kestane::schema::schemaReference()`; do not edit "
        "by hand. The schema test compares this file with the definitions; run it with "
        "`KESTANE_UPDATE_SCHEMA_DOC=1` to write the file anew after a change.\n\n"
        "One definition serves SQLite and PostgreSQL. Types: `identity` is the row key the database "
        "numbers itself; `date` is `DATE` on PostgreSQL and ISO `YYYY-MM-DD` text on SQLite, `timestamp` "
        "likewise ISO text on SQLite; `smallint` also carries the 0/1 switches; money is `numeric(18,2)`, "
        "4-decimal amounts `numeric(18,4)`. Names are unquoted, so PostgreSQL folds them to lower case. "
        "An index column written `TRFOLD(X)` indexes the Turkish case-folded text of `X`, so a unique "
        "index on it refuses two codes that differ only in letter case.\n\n");
    writeSchema(out, QStringLiteral("Directory database"), directorySchema());
    writeSchema(out, QStringLiteral("Hotel database"), hotelSchema());
    return out;
}

} // namespace kestane::schema
