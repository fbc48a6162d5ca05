#include "platform/db/dberror.h"

namespace kp::db {

DbError::DbError(const QString& message, const QString& sql, Kind kind)
    : std::runtime_error(message.toStdString()), message_(message), sql_(sql), kind_(kind) {}

} // namespace kp::db
