// Small builders that keep the table definitions of schema/*.cpp short and readable.
// Internal to schema/: the rest of the program uses schemas.h.
#pragma once

#include "platform/db/schema.h"

#include <initializer_list>

namespace kestane::schema::detail {

using kp::db::Column;
using kp::db::ColumnType;
using kp::db::Index;
using kp::db::Table;
using kp::db::ReferenceRows;

inline Column identity(const char* name) {
    Column c;
    c.name = QString::fromLatin1(name);
    c.type = ColumnType::Identity;
    c.notNull = true;
    return c;
}

inline Column typed(const char* name, ColumnType type) {
    Column c;
    c.name = QString::fromLatin1(name);
    c.type = type;
    return c;
}

inline Column integer(const char* name) { return typed(name, ColumnType::Integer); }
inline Column smallint(const char* name) { return typed(name, ColumnType::SmallInt); }
// yes/no columns: SMALLINT holding 0 or 1, the same type and values on both engines
inline Column bit(const char* name) { return typed(name, ColumnType::SmallInt); }
inline Column floating(const char* name) { return typed(name, ColumnType::Float); }
inline Column date(const char* name) { return typed(name, ColumnType::Date); }
inline Column datetime(const char* name) { return typed(name, ColumnType::DateTime); }
inline Column text(const char* name) { return typed(name, ColumnType::Text); }
inline Column blob(const char* name) { return typed(name, ColumnType::Blob); }

inline Column numeric(const char* name, int precision, int scale) {
    Column c = typed(name, ColumnType::Numeric);
    c.precision = precision;
    c.scale = scale;
    return c;
}
// money, decimal(18,2)
inline Column money(const char* name) { return numeric(name, 18, 2); }
// 4-decimal amounts, decimal(18,4)
inline Column amount4(const char* name) { return numeric(name, 18, 4); }

inline Column varchar(const char* name, int length) {
    Column c = typed(name, ColumnType::VarChar);
    c.length = length;
    return c;
}

inline Column notNull(Column c) {
    c.notNull = true;
    return c;
}

inline Index index(const char* name, std::initializer_list<const char*> columns, bool unique = false) {
    Index ix;
    ix.name = QString::fromLatin1(name);
    for (const char* col : columns)
        ix.columns << QString::fromLatin1(col);
    ix.unique = unique;
    return ix;
}
inline Index uniqueIndex(const char* name, std::initializer_list<const char*> columns) {
    return index(name, columns, true);
}

// Builders of the table groups; each appends its tables in a fixed order.
void addShellTables(std::vector<Table>& tables);       // PTARIH, RECID, AYAR, LOG, RAPOR, RAPORSECENEK
void addRoomTables(std::vector<Table>& tables);        // rooms, definitions, prices, housekeeping
void addGuestTables(std::vector<Table>& tables);       // bookings, companions, cancelled, departed, black list ...
void addAccountTables(std::vector<Table>& tables);     // folio lines, income items, invoices, accounts, cards
void addReportTables(std::vector<Table>& tables);      // day statistics and the work tables of reports

// The seed statements of a new hotel database (program date, counters, report catalogue).
QStringList hotelSeedStatements();

// The nationalities every hotel database holds (ulkeler.h); a code or a country name already
// in `UYRUK` keeps its row, so a hotel's own codes are never changed or doubled.
ReferenceRows uyrukSatirlari();

} // namespace kestane::schema::detail
