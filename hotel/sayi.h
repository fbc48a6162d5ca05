// Numbers typed the Turkish way: "1.234,50" (dots group the thousands, the comma is the decimal
// separator), "1234,5" or "1234". Number boxes read their text with these and refuse anything
// else with a warning, so no text ever reaches a numeric column.
#pragma once

#include "platform/money/para.h"

#include <QString>
#include <optional>

// Amounts are read with kp::parseTypedAmount (platform/money/typed_amount.h), the money boxes' rule.
// A whole number in the amounts' form ("1.234", "12", "12,00"); a fraction other than zero, or a
// number outside the 32-bit range, gives nullopt.
std::optional<qint64> TurkceTamsayiOku(const QString& metin);
// A whole number as a number box shows it: "1.234".
QString TurkceTamsayi(qint64 sayi);
