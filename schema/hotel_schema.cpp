// The hotel database of one company and working year, assembled from its table groups.
#include "schema/schemas.h"
#include "schema/schema_build.h"

namespace kestane::schema {

// Built once, on the first call, and returned unchanged afterwards; the table groups are appended
// in this order.
const kp::db::Schema& hotelSchema() {
    static const kp::db::Schema schema = [] {
        kp::db::Schema s;
        s.name = QStringLiteral("hotel");
        s.version = 4;
        detail::addShellTables(s.tables);
        detail::addRoomTables(s.tables);
        detail::addGuestTables(s.tables);
        detail::addAccountTables(s.tables);
        detail::addReportTables(s.tables);
        s.seedStatements = detail::hotelSeedStatements();
        s.referenceRows.push_back(detail::uyrukSatirlari());
        return s;
    }();
    return schema;
}

// Column names in declared order joined by ", ", e.g. "A, B"; the name must be a hotel table, as
// the lookup is dereferenced directly.
QString hotelColumnList(const QString& table) {
    QStringList names;
    for (const kp::db::Column& c : hotelSchema().table(table)->columns)
        names << c.name;
    return names.join(QStringLiteral(", "));
}

} // namespace kestane::schema
