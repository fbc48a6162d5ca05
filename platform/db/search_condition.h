#pragma once

#include "platform/db/params.h"

#include <QString>
#include <QStringList>

namespace kp::db {

// A list's search condition: one term per filled search box, joined with AND, each a bound
// pattern that finds the typed text anywhere in its column (`likeContains`; the SQL says
// ESCAPE '\', so the text's own %, _ and \ match literally). An empty text adds nothing.
class SearchCondition {
public:
    // `base` is the condition the terms are added to; without one the condition is the terms
    // alone (empty when no box is filled).
    explicit SearchCondition(Params& params, QString base = {});
    // TRFOLD(column) LIKE TRFOLD(:name): letters match without case, Turkish İ/ı kept apart.
    SearchCondition& folded(const QString& text, const QString& column, const QString& name);
    // column LIKE :name: the stored text as it is (numbers, identity numbers).
    SearchCondition& plain(const QString& text, const QString& column, const QString& name);
    QString sql() const;

private:
    SearchCondition& term(const QString& text, const QString& condition, const QString& name);

    Params& params_;
    QString base_;
    QStringList terms_;
};

} // namespace kp::db
