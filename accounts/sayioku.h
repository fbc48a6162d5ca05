// An amount of Turkish lira written out in words, as an invoice carries its grand total:
// 1250.75 gives "binikiyüzelli TL yetmişbeş KR". Pure functions, no state.
#pragma once

#include "platform/money/para.h"

#include <QString>
#include <cstdint>

// Case modes of YaziylaTutarBul: 0 leaves the words as they are, 2 lower case, any other
// value upper case.
inline constexpr int HarfDegismez = 0;
inline constexpr int HarfKucuk = 2;
inline constexpr int HarfBuyuk = 1;

// The amount in words. It is first rounded to kuruş (half away from zero, as amounts are
// stored), so the kuruş part never reaches 100: 1.999 gives "iki TL". Zero, negative amounts
// and amounts below half a kuruş give an empty text. The lira part is 64-bit (up to 15 digits).
QString YaziylaTutarBul(const kp::Para& tutar, int harfModu = HarfDegismez);
// A whole number in words without a currency part; not above 0 gives an empty text. Only the
// last fifteen digits are read (10^15 gives an empty text).
QString SayiYaziyla(int64_t sayi);
// Three digit characters (hundreds, tens, ones) in words: "000" gives "", "011" "onbir",
// "205" "ikiyüzbeş". A character that is not a digit stops the group: the words of the digits
// after it remain, the hundreds part is empty.
QString UcHaneYaziyla(const QString& uchane);
// The text in lower or upper case with the Turkish letter pairs (i/İ, ı/I, ğ/Ğ, ü/Ü, ş/Ş,
// ö/Ö, ç/Ç); other ASCII letters by the usual rule, everything else unchanged.
QString HarfDonustur(const QString& metin, bool buyuk);
