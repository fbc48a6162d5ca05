/*
 * Builds DbError and the texts a user reads when a database statement fails.
 */
#include "platform/db/dberror.h"

namespace kp::db {

DbError::DbError(const QString& message, const QString& sql, Kind kind)
    : std::runtime_error(message.toStdString()), message_(message), sql_(sql), kind_(kind) {}

QString failureText(const QString& sentence, const QString& original) {
    const QString o = original.trimmed();
    // An empty or blank original gives the sentence alone.
    return o.isEmpty() ? sentence : sentence + QStringLiteral("\r\n\r\n") + o;
}

QString databaseFailureSentence(const QString& sql) {
    const QString s = sql.trimmed();
    // A leading SELECT or WITH, in any case, counts as reading.
    const bool reads = s.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)
                       || s.startsWith(QLatin1String("WITH"), Qt::CaseInsensitive);
    return reads ? QStringLiteral("Veritabanından okunamadı.") : QStringLiteral("Veritabanına yazılamadı.");
}

QString databaseFailureText(const DbError& error) {
    // Such errors already carry a complete message, so the engine's text is not appended.
    if (error.speaksForItself())
        return error.message();
    return failureText(databaseFailureSentence(error.sql()), error.message());
}

} // namespace kp::db
