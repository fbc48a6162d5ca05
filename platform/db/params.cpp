/*
 * Keeps named statement parameters in an ordered list searched from the front, names compared
 * without case, and scans SQL text for the distinct placeholder spellings it uses. Because set
 * replaces an earlier value of the same name, each name is held once, and value returns a null
 * QVariant for a name never set.
 */
#include "platform/db/params.h"

namespace kp::db {

Params::Params(std::initializer_list<std::pair<QString, QVariant>> init) {
    for (const auto& [name, value] : init)
        set(name, value);
}

// A later name that differs only in case, such as "kod" after "KOD", overwrites the value but
// keeps the first spelling and its place in the order.
Params& Params::set(const QString& name, const QVariant& value) {
    for (auto& item : items_) {
        if (item.first.compare(name, Qt::CaseInsensitive) == 0) {
            item.second = value;
            return *this;
        }
    }
    items_.emplace_back(name, value);
    return *this;
}

bool Params::contains(const QString& name) const {
    for (const auto& item : items_)
        if (item.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QVariant Params::value(const QString& name) const {
    for (const auto& item : items_)
        if (item.first.compare(name, Qt::CaseInsensitive) == 0)
            return item.second;
    return {};
}

static inline bool isNameChar(QChar ch) {
    const char16_t u = ch.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
}

QStringList placeholderNames(const QString& sql) {
    QStringList names;
    QChar quote;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = sql.at(i);
        // Inside quotes everything is skipped until the same quote character returns; a doubled
        // quote such as '' closes and at once reopens, so escaped quotes stay inside the literal.
        if (!quote.isNull()) {
            if (ch == quote)
                quote = QChar();
            continue;
        }
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('"') || ch == QLatin1Char('`')) {
            quote = ch;
            continue;
        }
        // Both colons of a cast fail this test: the first is followed by ':', the second is
        // preceded by one, so "x::int" yields no name while "x = :x" yields "x".
        if (ch == QLatin1Char(':') && (i == 0 || sql.at(i - 1) != QLatin1Char(':'))
            && i + 1 < n && isNameChar(sql.at(i + 1))) {
            qsizetype end = i + 1;
            while (end < n && isNameChar(sql.at(end)))
                ++end;
            const QString name = sql.mid(i + 1, end - i - 1);
            bool seen = false;
            for (const auto& s : names)
                if (s == name) // spellings differing in case are bound one by one
                    seen = true;
            if (!seen)
                names << name;
            // Set to the last name character so the loop's ++i resumes right after the name.
            i = end - 1;
        }
    }
    return names;
}

} // namespace kp::db
