#pragma once

#include <QString>
#include <stdexcept>

namespace kp::db {

// A database error: the server's message plus the statement that failed (never its values,
// which may hold passwords).
class DbError : public std::runtime_error {
public:
    DbError(const QString& message, const QString& sql = {});
    QString message() const { return message_; }
    QString sql() const { return sql_; }
private:
    QString message_;
    QString sql_;
};

// Thrown by a dataset event (before post, before delete, ...) to abort the operation quietly.
class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "aborted"; }
};

} // namespace kp::db
