/*
 * Finds a schema's table by name without case: first match, or null.
 */
#include "platform/db/schema.h"

namespace kp::db {

const Table* Schema::table(const QString& name) const {
    for (const auto& t : tables)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

} // namespace kp::db
