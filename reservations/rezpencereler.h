// Wires the reservation card into the main window's commands and the card openers
// (KayitKartiAc, the rack's and the monthly chart's new reservation).
#pragma once

#include "hotel/kayitkarti.h"

class AnaPencere;

void RezervasyonPencereleriniBagla(AnaPencere& a);

// The card of a stored reservation, shown modally (tcheckin already on its row).
void RezervasyonKartiGoster(qint64 id, QWidget* ebeveyn);
// A new reservation card, optionally prefilled with a room, its type and dates.
void YeniRezervasyonKarti(const YeniRezervasyonOnAyari& on, QWidget* ebeveyn);
