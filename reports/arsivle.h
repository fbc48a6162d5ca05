// The move of departed stays into the archive, run without a window ("kestane --arsivle").
//
// A checked-out stay (`REZERVAS.DURUM` 'G') whose departure lies at least `ArsivGun` days before
// the program date moves, with its companions (`BERABER`) and its folio lines (`FOLYOISL`), into
// `GIDEN`, `GIDENBERABER` and `FOLYOARV`: every column copied, `GIDEN.ID` the stay's number (so
// `GIDENBERABER.RFNO` and `FOLYOARV.FOLYONO` still point at it), then the live rows deleted. Each
// stay is one transaction, so a stay stands either in the live tables or in the archive, never
// in both and never in part. Invoices, postings, income items, pictures and room changes keep
// the number and stay where they are.
//
// A stay is left in place, and named, while its folio has a balance, while it has a line dated
// on the program date, while an invoice of it waits to be sent (only where the hotel sends its
// invoices, setting `EFATURAGONDER`), while a companion of it is still booked or in house, or
// when its number is already in the archive.
#pragma once

#include "platform/db/connection.h"

#include <QDate>
#include <QString>
#include <functional>

class TDMSTOK;

struct ArsivAyarlari {
    int gun = 30;                   // ArsivGun: days between departure and the move
    bool faturaGonderilir = false;  // EFATURAGONDER "1": invoices are sent to the e-invoice client
};
// Reads them through the settings store (a missing key is stored with its default). An
// `ArsivGun` that is not a whole number of at least 0 is refused (std::runtime_error).
ArsivAyarlari ArsivAyarlariOku(TDMSTOK& dm);

// What became of one stay.
struct KonaklamaArsivSonucu {
    enum Durum { Tasindi, Birakildi, Yok } durum = Yok;   // Yok: no longer a departed stay due
    QString ad;                                            // ADSOYADI
    QString neden;                                         // why it was left in place
};
// Moves one stay in its own transaction (the row locked, every rule checked inside). A database
// error rolls the whole stay back and is thrown.
KonaklamaArsivSonucu KonaklamaArsivle(kp::db::Connection& bag, qint64 id, const ArsivAyarlari& ayar,
                                      const QDate& programTarihi);

struct ArsivSonucu {
    int tasinan = 0;
    int birakilan = 0;
    int hatali = 0;     // stays whose move failed and was rolled back
};
// Every stay due, oldest departure first. `satir` receives each line of the run's report: a line
// per stay left in place or failed, a progress line per hundred stays, and the summary. A stay
// that fails does not stop the run unless the connection is lost.
ArsivSonucu GidenleriArsivle(kp::db::Connection& bag, const ArsivAyarlari& ayar, const QDate& programTarihi,
                             const std::function<void(const QString&)>& satir);
