// The room status services: marking a room out of order and repaired, cleaning one room or
// all rooms, and preparing and deleting the daily housekeeping sheet (HOUSEODALAR). Each writes
// in one transaction; questions are asked by the windows before they call.
#pragma once

#include "platform/db/connection.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>

enum class OdaIslemSonucu { Tamam, OdaYok, OdaDolu, ArizaliDegil };

// 'ARIZALI' for a room nobody is in: refused (OdaDolu) while its state is 'DOLU' or any in-house
// main row or companion names it, a guest leaving today included. Checked in the write, after
// serialising on the room, so a room another desk filled meanwhile is refused too.
OdaIslemSonucu OdayiArizaliYap(kp::db::Connection& bag, const QString& odaNo);
// A repaired room: only an 'ARIZALI' room, which takes the state its in-house rows give it.
OdaIslemSonucu ArizaGiderildi(kp::db::Connection& bag, const QString& odaNo);
// TEMIZ 'Temiz' for one room; for all rooms followed by the occupancy rebuild (full form), under
// the program date's lock taken first.
void OdayiTemizle(kp::db::Connection& bag, const QString& odaNo);
void TumOdalariTemizle(kp::db::Connection& bag);

// A room as a housekeeping sheet row takes it: number, type, features, beds, state, cleanliness
// and building; `kat()` is the building as a whole number, or NULL when it is not one.
struct SayfaOdasi {
    QString no, tip, ozellik, durum, temiz, bina;
    QVariant kisi;
    QVariant kat() const;
};
// Every room in room-number order.
QVector<SayfaOdasi> SayfaOdalari(kp::db::Connection& bag);

// A housekeeping sheet row: the room and who is in it — the persons, the children (NULL: not
// counted), the last occupant's dates (invalid: NULL) and the remark (NULL: none).
struct SayfaSatiri {
    SayfaOdasi oda;
    int hkisi = 0;
    QVariant hcocuk;
    QDate ciin, cout;
    QVariant aciklama;
};
// The one writer of the housekeeping sheet of `tarih`: the rows in the caller's transaction,
// texts cut to their columns, `kullanici` as the writer. A room already on that day's sheet has
// its row updated in place, so what its users filled (cleaner, remarks of their own) stays.
void TemizlikSayfasiYaz(kp::db::Connection& bag, const QDate& tarih, const QVector<SayfaSatiri>& satirlar,
                        const QString& kullanici);

enum class TemizlikSonucu { Hazirlandi, ZatenVar };
// The sheet of `tarih` (the program date): the occupancy rebuild (full form), then one row per
// room with its state and the occupants of the day (in-house rows and those that left on the
// date; the last occupant's name and dates, main rows before companions). Refused when the
// date's sheet exists, checked inside the transaction after serialising on the program date row,
// so two workstations preparing at once make one sheet.
TemizlikSonucu TemizlikListesiHazirla(kp::db::Connection& bag, const QDate& tarih, const QString& kullanici);
// Deletes the sheet of the date; returns the rows deleted.
int TemizlikListesiSil(kp::db::Connection& bag, const QDate& tarih);
