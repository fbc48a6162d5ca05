// The countries a new hotel database lists in its nationality table `UYRUK`: the ISO 3166-1
// countries with their Turkish names, generated from Debian's iso-codes when the program is
// built (tools/ulkeuret). The code is the alpha-2 code, except Türkiye's, which is "1", the
// default nationality of every card (setting `UYRUK`).
#pragma once

#include <vector>

namespace kestane::schema {

struct UlkeKaydi {
    const char* kod;    // UYRUK.KOD
    const char* ulke;   // UYRUK.ULKE, UTF-8
};

// Ordered by code; the generated source defines it.
const std::vector<UlkeKaydi>& ulkeListesi();

} // namespace kestane::schema
