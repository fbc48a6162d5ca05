// Values as a report prints them, Turkish style: amounts "1.234,56", whole numbers "1.234",
// dates "dd.MM.yyyy", NULL empty. A format text overrides the style of the value's kind.
#pragma once

#include "platform/db/dialect.h"
#include "platform/money/para.h"

#include <QString>
#include <QVariant>

namespace kp::report {

// The value printed for a column of the given kind and decimals (scale, for NUMERIC), with an
// optional format:
//   numbers: "0", "0.00", "#,##0.00", "#,##0" (a ',' groups thousands, the digits after '.'
//            are the decimals)
//   dates and times: a QDate/QDateTime pattern ("dd.MM.yyyy", "d MMMM yyyy", "HH:mm"),
//            month and day names in Turkish
//   texts: "upper", "lower" (Turkish letters), "trim"
QString formatValue(const QVariant& value, kp::db::ValueKind kind, int scale, const QString& format);

// The decimals a number of the kind shows without a format: whole numbers none, NUMERIC
// columns without decimals none (counts), every other amount two (money; a price that keeps
// four decimals says so in its column's format).
int defaultDecimals(kp::db::ValueKind kind, int scale);

// An amount: "1.234,56" by default.
QString formatAmount(const kp::Para& amount, const QString& format, int defaultDecimals = 2);
// A whole number: "1.234" by default.
QString formatInteger(qint64 n, const QString& format);

} // namespace kp::report
