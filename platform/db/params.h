// Named statement parameters: ":NAME" in the SQL text, bound by name wherever it occurs.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <utility>
#include <vector>

namespace kp::db {

// An ordered list of name/value pairs. Names are given without the colon and matched
// without case. A null QVariant binds SQL NULL; a QDate binds as a date on both engines.
class Params {
public:
    Params() = default;
    Params(std::initializer_list<std::pair<QString, QVariant>> init);
    Params& set(const QString& name, const QVariant& value); // replaces a value of the same name
    bool contains(const QString& name) const;
    QVariant value(const QString& name) const;
    const std::vector<std::pair<QString, QVariant>>& items() const { return items_; }
    bool isEmpty() const { return items_.empty(); }
private:
    std::vector<std::pair<QString, QVariant>> items_;
};

// The distinct parameter spellings of an SQL text (without the colon), in order of first use,
// spelled as the text spells them. Follows the placeholder rules of Qt: ":" followed by a
// letter, digit or "_", outside quotes, and not part of a "::" cast.
QStringList placeholderNames(const QString& sql);

} // namespace kp::db
