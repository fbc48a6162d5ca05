#include "platform/db/schema_runner.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"

#include <QSet>
#include <algorithm>

namespace kp::db {

namespace {

// Adds the rows of `r` that the table does not hold yet; returns how many were added.
int completeReferenceRows(Connection& c, const ReferenceRows& r) {
    std::vector<QSet<QString>> present(r.matchColumns.size());
    {
        QSqlQuery q = c.select(QStringLiteral("SELECT %1 FROM %2").arg(r.matchColumns.join(QStringLiteral(", ")), r.table));
        while (q.next())
            for (int i = 0; i < r.matchColumns.size(); ++i)
                if (!q.value(i).isNull())
                    present[i].insert(q.value(i).toString());
    }
    QList<int> matchAt;
    for (const QString& m : r.matchColumns)
        matchAt << int(r.columns.indexOf(m));
    std::vector<const QStringList*> missing;
    for (const QStringList& row : r.rows) {
        bool there = false;
        for (int i = 0; i < matchAt.size() && !there; ++i)
            there = present[i].contains(row.value(matchAt[i]));
        if (there)
            continue;
        for (int i = 0; i < matchAt.size(); ++i)
            present[i].insert(row.value(matchAt[i]));
        missing.push_back(&row);
    }
    // A hundred rows per statement keeps the bound values well under both engines' limits.
    const QString head = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(r.table, r.columns.join(QStringLiteral(", ")));
    for (size_t start = 0; start < missing.size(); start += 100) {
        QStringList tuples;
        Params p;
        for (size_t k = start; k < std::min(missing.size(), start + 100); ++k) {
            QStringList names;
            for (int i = 0; i < r.columns.size(); ++i) {
                const QString name = QStringLiteral("R%1C%2").arg(k).arg(i);
                names << QLatin1Char(':') + name;
                p.set(name, missing[k]->value(i));
            }
            tuples << QLatin1Char('(') + names.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        c.exec(head + tuples.join(QStringLiteral(", ")), p);
    }
    return int(missing.size());
}

} // namespace

SchemaApplyResult SchemaRunner::apply(Connection& c, const Schema& schema) {
    const Dialect& dialect = c.dialect();
    SchemaApplyResult result;
    Transaction tx(c);
    if (c.engine() == Engine::Postgres) {
        // Serialises concurrent first starts; released at the end of the transaction.
        c.scalar(QStringLiteral("SELECT pg_advisory_xact_lock(7262010)"));
    }
    const QString fold = dialect.trfoldFunction();
    if (!fold.isEmpty())
        c.exec(fold);

    if (!dialect.tableExists(c, QStringLiteral("SCHEMA_VERSION"))) {
        c.exec(QStringLiteral("CREATE TABLE SCHEMA_VERSION (NAME VARCHAR(50) NOT NULL PRIMARY KEY, "
                              "VERSION INTEGER NOT NULL)"));
    }
    const QVariant stored = c.scalar(QStringLiteral("SELECT VERSION FROM SCHEMA_VERSION WHERE NAME = :NAME"),
                                     {{QStringLiteral("NAME"), schema.name}});
    result.created = !stored.isValid();
    result.previousVersion = result.created ? 0 : stored.toInt();

    const QHash<QString, QStringList> present = dialect.tableColumns(c);
    // Only the missing indexes are made: even with IF NOT EXISTS, PostgreSQL locks the table
    // against writes first, so every workstation's connection would wait for (and hold up)
    // the other desks' open transactions.
    const QSet<QString> indexesThere = dialect.indexNames(c);
    // An SQLite database whose planner statistics were gathered (ANALYZE) would plan a new
    // index by the default figures, which make any index look selective: one on a state
    // column would then be walked for every row of the state. Such an index gets its own
    // statistics as it is made. PostgreSQL keeps statistics per column: nothing to do.
    const bool statistics = c.engine() == Engine::Sqlite && dialect.tableExists(c, QStringLiteral("sqlite_stat1"));
    QStringList indexesMade;
    // On PostgreSQL the tables, columns and indexes go in one round trip (a statement without
    // parameters may hold several there, not on SQLite).
    const bool batch = c.engine() == Engine::Postgres;
    QString ddl;
    const auto run = [&](const QString& sql) {
        if (batch)
            ddl += sql + QStringLiteral(";\n");
        else
            c.exec(sql);
    };
    for (const Table& t : schema.tables) {
        const QStringList existing = present.value(t.name.toUpper());
        if (existing.isEmpty()) {
            run(dialect.createTable(t));
            result.tablesCreated << t.name;
        } else {
            for (const Column& col : t.columns) {
                if (!existing.contains(col.name.toUpper())) {
                    run(dialect.addColumn(t.name, col));
                    result.columnsAdded << t.name + QLatin1Char('.') + col.name;
                }
            }
        }
        for (const Index& i : t.indexes)
            if (!indexesThere.contains(i.name.toUpper())) {
                run(dialect.createIndex(t.name, i));
                indexesMade << i.name;
            }
    }
    if (!ddl.isEmpty())
        c.exec(ddl);
    if (statistics)
        for (const QString& name : indexesMade)
            c.exec(QStringLiteral("ANALYZE ") + name);

    if (result.created) {
        result.referenceRowsAdded = seed(c, schema);
    } else {
        if (result.previousVersion < schema.version)
            c.exec(QStringLiteral("UPDATE SCHEMA_VERSION SET VERSION = :VERSION WHERE NAME = :NAME"),
                   {{QStringLiteral("NAME"), schema.name}, {QStringLiteral("VERSION"), schema.version}});
        for (const ReferenceRows& r : schema.referenceRows)
            result.referenceRowsAdded += completeReferenceRows(c, r);
    }
    tx.commit();
    return result;
}

int SchemaRunner::seed(Connection& c, const Schema& schema) {
    // A seed may name :TODAY for the computer's local date (SQL's CURRENT_DATE is UTC on SQLite).
    for (const QString& sql : schema.seedStatements) {
        Params p;
        if (placeholderNames(sql).contains(QStringLiteral("TODAY"), Qt::CaseInsensitive))
            p.set(QStringLiteral("TODAY"), QDate::currentDate());
        c.exec(sql, p);
    }
    c.exec(QStringLiteral("INSERT INTO SCHEMA_VERSION (NAME, VERSION) VALUES (:NAME, :VERSION)"),
           {{QStringLiteral("NAME"), schema.name}, {QStringLiteral("VERSION"), schema.version}});
    int added = 0;
    for (const ReferenceRows& r : schema.referenceRows)
        added += completeReferenceRows(c, r);
    return added;
}

} // namespace kp::db
