// The program's one-line input box (a folio's notes, an invoice number typed by hand).
#pragma once

#include <QString>
#include <functional>
#include <optional>

// Caption, prompt, start value; the text typed, nothing when cancelled.
using MetinSorusu = std::function<std::optional<QString>(const QString& baslik, const QString& soru,
                                                          const QString& deger)>;
// The box every caller uses; tests replace it.
MetinSorusu& MetinGirisi();
