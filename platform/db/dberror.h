#pragma once

#include <QString>
#include <stdexcept>

namespace kp::db {

// A database error: the server's message plus the statement that failed (never its values,
// which may hold passwords).
class DbError : public std::runtime_error {
public:
    enum class Kind { Other, LockTimeout, TooLong, StaleRow };
    DbError(const QString& message, const QString& sql = {}, Kind kind = Kind::Other);
    QString message() const { return message_; }
    QString sql() const { return sql_; }
    Kind kind() const { return kind_; }
    // The statement waited longer than the connection's lock limit for a row or table another
    // connection holds (or the wait was broken off as a deadlock); its transaction is void.
    bool isLockTimeout() const { return kind_ == Kind::LockTimeout; }
    // A text was longer than its column's width; nothing of the statement was written.
    bool isTooLong() const { return kind_ == Kind::TooLong; }
    // A save or delete of one row found it changed or deleted by another connection since it
    // was read (ChangedRowMessage / DeletedRowMessage); nothing was written.
    bool isStaleRow() const { return kind_ == Kind::StaleRow; }
    // The message says in Turkish what happened and what to do; the engine's text adds nothing.
    bool speaksForItself() const { return kind_ != Kind::Other; }
private:
    QString message_;
    QString sql_;
    Kind kind_ = Kind::Other;
};

// What the user reads when a save or delete finds its row changed since the window read it, or
// a state move finds its row in another state.
inline const QString ChangedRowMessage = QStringLiteral("Kayıt başka bir kullanıcı tarafından değiştirilmiş.");

// What the user reads when a save or delete finds its row gone: another workstation deleted it
// since the window read it. kp::db::staleRowMessage picks between the two.
inline const QString DeletedRowMessage = QStringLiteral("Kayıt başka bir kullanıcı tarafından silinmiş.");

// What the user reads when a statement gave up waiting for another workstation's lock.
inline const QString LockTimeoutMessage =
    QStringLiteral("Kayıt başka bir iş istasyonunda kullanılıyor, biraz sonra tekrar deneyin.");

// What the user reads when a text is longer than the column it is written to.
inline const QString TooLongMessage =
    QStringLiteral("Yazılan bir metin, kaydedileceği alana sığmayacak kadar uzun. Metni kısaltıp yeniden kaydedin.");

// The one text of a failure for places that hand a message on as text: the sentence, an empty
// line, the original ("Program başlatılamadı: kbs\r\n\r\nNo such file or directory").
QString failureText(const QString& sentence, const QString& original);

// The sentence for an error of the database engine: "Veritabanından okunamadı." for a reading
// statement, "Veritabanına yazılamadı." for any other (an empty sql: the write sentence).
QString databaseFailureSentence(const QString& sql);

// An error of the database engine as one text: its sentence over the engine's own text, or the
// error's own message alone when it speaks for itself.
QString databaseFailureText(const DbError& error);

// Thrown by a dataset event (before post, before delete, ...) to abort the operation quietly.
class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "aborted"; }
};

} // namespace kp::db
