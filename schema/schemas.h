// The two databases of the program, described once for SQLite and PostgreSQL:
// the directory (companies and users) and the hotel database of one company and year.
// SchemaRunner::apply(connection, directorySchema() / hotelSchema()) creates or completes them.
#pragma once

#include "platform/db/schema.h"

#include <QString>
#include <vector>

namespace kestane::schema {

// Directory database: `sirketler`, `kullanicilar`.
const kp::db::Schema& directorySchema();

// Hotel database: every table the program reads or writes, also those filled by outside
// programs (GIDEN, GIDENBERABER, FOLYOARV) and the work tables of the reports.
const kp::db::Schema& hotelSchema();

// One row of the report catalogue a new hotel database starts with: template `ID`
// (the file rapor/<ID>.fr3), the name shown in the chooser and the group key of the
// printing screen. Every row starts visible, first in its group.
struct RaporKaydi {
    int id;
    QString rapor;      // RAPOR.RAPOR, at most 20 characters
    QString anahtar;    // RAPOR.ACIKLAMA, the group key
    int sira;           // RAPOR.SIRA
};
const std::vector<RaporKaydi>& raporKatalogu();

// The column names of a hotel table in their order, joined by ", " (a live table and its
// archive have the same ones).
QString hotelColumnList(const QString& table);

// The reference text of docs/schema.md (Markdown), generated from the two schemas.
QString schemaReference();

} // namespace kestane::schema
