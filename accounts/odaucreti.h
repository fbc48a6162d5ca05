// Room charges posted by hand from the folio window: tonight's charge (through the data module's
// ODAFIYATINIBAS), the arrival-date charge, its re-post, the re-price of a selected room line and
// one line per night of the stay. Each runs its checks and its write in one transaction that
// first reads the program date with its lock (an end of day at another desk has moved it or
// waits) and then locks the stay row, so two desks pressing at once post one line.
#pragma once

#include "accounts/konaklama.h"
#include "platform/money/para.h"

class TDMSTOK;

enum class OdaUcretiKomutu {
    Bugun,              // "Oda Ücretini Bas"
    GirisTarihi,        // "Giriş Tarihindeki Oda Ücretini İşle"
    GirisTarihiTekrar,  // "Giriş Tarihindeki Oda Ücretini Sil Tekrar İşle"
    SeciliSatir,        // "Seçili Tarihteki Oda Ücretini Sil Tekrar İşle"
    TarihAraligi,       // "Konaklama Tarih Aralığı Oda Ücretlerini Bas "
    ListedenBugun,      // "Oda Fiyatı İşle F3" of the in-house list: tonight's charge as well
};

// The room amount: the stay's ODAUCTL and its in-house companions' ODAUCTL.
kp::Para OdaTutari(kp::db::Connection& bag, const KonaklamaBilgisi& k);

// Tonight's charge posts the full night (the room amount and the extras ORTAKTOP). The folio's
// button refuses a full night of 0; the in-house list's F3 refuses a room amount of 0, whatever
// the extras, and words its refusal of a stay not in house as the list does.
// Runs the command on the stay (the selected line for the re-price). A missing right (EKLE, or
// DUZELT for the re-post and the re-price), a folio mode other than the in-house one or, for
// the re-price, no selected line end it silently; every other refusal is a warning. The
// re-price rewrites the line only while it stands in the stay's folio (FolyoSatiriniKilitle):
// a line moved to another folio meanwhile is refused with "Odaya İşlem Yapılamaz" when that
// folio's stay takes no lines, else as changed. Shows the closing message and returns true when
// it wrote.
bool OdaUcretiIsle(TDMSTOK& dm, OdaUcretiKomutu komut, FolyoKipi kip, qint64 konaklamaId,
                   qint64 seciliSatirId = 0);
