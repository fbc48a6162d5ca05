// Check-in of a reservation from its card: the booking, its companions and its room move
// together in one transaction, through the booking save (RezervasKaydet).
#pragma once

#include "reservations/rezervaskaydet.h"
#include "reservations/rezkurallari.h"

#include <QDateTime>

class TDMSTOK;

// Checks the reservation `id` in with the card's values `d`. Without `yeniOda` the card's own
// room is checked with the bed rule of its room choice (GRUP "T": beds ≥ in-house persons +
// adults; otherwise in-house persons + own companions in the room + 1 ≤ beds), counted after
// the room and the booking are locked. With `yeniOda` (the room picked because the booking
// had none) the picker's availability rule decides, and the companions move into that room.
// Written in the one transaction: every companion still "R" becomes "C", the booking "C" (the
// card's values, ALAN2 the check-in text, CINSAAT the time, DEGISIKLIK/DEGISTAR the stamp),
// the room 'DOLU'. The transaction begins with the program date, read with its lock before the
// room and the booking are locked, and the arrival is tested again against it (another desk's
// end of day may have moved it since the card asked; one running now holds it until it
// commits, and the check-in waits for it): a different date refuses with "Giriş tarihi program
// tarihi farklı\r\n Tarihleri kontrol edin" and writes nothing. A booking no longer "R" reads the changed-by-another-user message. No LOG
// row. `okunan` is the stored row as the card read it (RezervasSatiriOku) and `gosterilen` the
// card's values right after that read: like an edit, the check-in writes only the columns that
// differ from `gosterilen` (the state, the check-in text and time, the room picked, what the card
// changed), each while it still holds the value read, and refuses a booking whose room, room
// choice, persons or dates changed since the card read it (the changed-by-another-user message);
// another desk's change of any other column is kept. Without `okunan` nothing guards the row:
// refused the same way. Refusals are shown; returns true when checked in. `degismis` is set
// when the refusal was a booking changed meanwhile (the card shows it again).
bool KonaklamayaAl(TDMSTOK& dm, qint64 id, RezervasDegerleri d, const RezervasDegerleri& okunan,
                   const RezervasDegerleri& gosterilen, const QString& yeniOda = {},
                   const QDateTime& simdi = QDateTime::currentDateTime(), bool* degismis = nullptr);
