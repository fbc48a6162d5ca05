#include "platform/db/dberror.h"

namespace kp::db {

DbError::DbError(const QString& message, const QString& sql)
    : std::runtime_error(message.toStdString()), message_(message), sql_(sql) {}

} // namespace kp::db
