// What staff type as an amount, the one rule of every money box: the comma is the decimal
// separator and dots only group thousands in threes ("1.500" is 1500; "1.500,5" and "1500,5"
// are fine; "150.50" and letters are refused). Para::parse stays for database and plain text.
#pragma once

#include "platform/money/para.h"

#include <optional>

namespace kp {

// Spaces are ignored and an empty text is 0; at most maxDecimals decimals, a sign only where
// allowNegative, at most 14 whole digits. Anything else gives nullopt.
std::optional<Para> parseTypedAmount(const QString& text, int maxDecimals = 4, bool allowNegative = true);

} // namespace kp
