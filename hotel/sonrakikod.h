// The next code after a given one, for running numbers that carry letters and digits
// (invoice numbers, report copies).
#pragma once

#include <QString>

// From the last character towards the first: "9" becomes "0" and "Z" becomes "A" and the step
// moves one position left (carry); "0" to "8" becomes the next digit and any other character
// the character with the next code, and the step ends. The result keeps the input's length:
// when every position carries the wrapped code is returned (999 gives 000, ZZ9 gives AA0).
// An empty text gives an empty text.
QString SonrakiKod(const QString& kod);
