/*
 * Builds a list's WHERE text box by box: each filled box appends a LIKE term and binds its pattern
 * into the caller's Params, held by reference, under the term's name; sql() then joins the terms
 * onto the base.
 */
#include "platform/db/search_condition.h"

#include "platform/db/dialect.h"

#include <utility>

namespace kp::db {

SearchCondition::SearchCondition(Params& params, QString base) : params_(params), base_(std::move(base)) {}

SearchCondition& SearchCondition::folded(const QString& text, const QString& column, const QString& name) {
    return term(text, QStringLiteral("TRFOLD(") + column + QStringLiteral(") LIKE TRFOLD(:") + name +
                          QStringLiteral(") ESCAPE '\\'"),
                name);
}

SearchCondition& SearchCondition::plain(const QString& text, const QString& column, const QString& name) {
    return term(text, column + QStringLiteral(" LIKE :") + name + QStringLiteral(" ESCAPE '\\'"), name);
}

SearchCondition& SearchCondition::term(const QString& text, const QString& condition, const QString& name) {
    // An empty box neither adds a term nor binds its name, so the SQL never names a placeholder
    // left unbound.
    if (text.isEmpty())
        return *this;
    terms_ << condition;
    params_.set(name, likeContains(text));
    return *this;
}

QString SearchCondition::sql() const {
    if (base_.isEmpty())
        return terms_.join(QStringLiteral(" AND "));
    QString s = base_;
    for (const QString& t : terms_)
        s += QStringLiteral(" AND ") + t;
    return s;
}

} // namespace kp::db
