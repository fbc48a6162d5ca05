#include "platform/db/params.h"

namespace kp::db {

Params::Params(std::initializer_list<std::pair<QString, QVariant>> init) {
    for (const auto& [name, value] : init)
        set(name, value);
}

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

} // namespace kp::db
