#pragma once

#include "platform/db/connection.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace kp::db {

// An INSERT prepared once and run for many rows (a night's charges, a sheet's rooms): values in
// column order, converted by the dialect as every bound value is; each row counts one statement
// and fails as every statement does (DbError, lock waits and too-long texts told apart).
class PreparedInsert {
public:
    PreparedInsert(Connection& connection, const QString& table, const QStringList& columns);
    void insert(const QVariantList& values);

private:
    Connection& connection_;
    QSqlQuery query_;
    QString sql_;
};

} // namespace kp::db
