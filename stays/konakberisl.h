// TFKonakBerIsl, "Konaklama / Berabarindekiler": the companions of an in-house stay, the
// reservation companion window TFRezBerIsl with the stay's differences.
#pragma once

#include <QtGlobal>

class TFKonakIsl;

// Opens the companion card from the stay card: a new companion (`beraberId` 0; with "Aynı" the
// room button is disabled) or the one shown. Modal.
void KonakBeraberiAc(TFKonakIsl& kart, qint64 beraberId, bool ayni);
