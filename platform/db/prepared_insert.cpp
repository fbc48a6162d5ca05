/*
 * Prepares one positional INSERT, with a "?" per column, when the object is built, so a statement
 * the database rejects throws DbError before any row is sent; each insert then binds a row's
 * values by position and runs it.
 */
#include "platform/db/prepared_insert.h"

#include "platform/db/dberror.h"
#include "platform/db/dialect.h"

#include <QSqlError>

namespace kp::db {

PreparedInsert::PreparedInsert(Connection& connection, const QString& table, const QStringList& columns)
    : connection_(connection), query_(connection.database()) {
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    sql_ = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
               .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    if (!query_.prepare(sql_))
        throw DbError(query_.lastError().text(), sql_);
}

void PreparedInsert::insert(const QVariantList& values) {
    // Counted before running, so a row that fails is counted too.
    connection_.countStatement();
    for (int i = 0; i < values.size(); ++i)
        query_.bindValue(i, connection_.dialect().toDb(values[i]));
    if (!query_.exec())
        throw DbError(query_.lastError().text(), sql_);
}

} // namespace kp::db
