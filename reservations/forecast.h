// The forecast's figures: day by day over a range, the rooms and persons that reservations and
// in-house stays take, computed in memory from one read of the range's bookings and one of
// their companions (nothing is written, so workstations never share work rows).
#pragma once

#include "platform/db/connection.h"

#include <QDate>
#include <QList>
#include <QString>

struct ForecastIstegi {
    QDate ilk;
    QDate son;
    QString odaTipNo;      // empty: every room type (main rows RODATIPNO, companions ODATIPI)
    QString misafirTipi;   // empty: every guest type (UYE)
    bool onaylilar = false;  // main rows only when AYIR is '1'; companions always count
};

// One day: all rooms, occupied rooms (distinct rooms plus the rooms of room-less reservations),
// persons, the occupancy in percent and the empty rooms.
struct ForecastGunu {
    QDate TARIH;
    int TODA = 0;
    int DODA = 0;
    int KISI = 0;
    int ODAYUZDE = 0;
    int BOSODA = 0;
};

// DODA in percent of TODA rounded half up; 0 when there are no rooms.
int OdaYuzdesi(int doda, int toda);

// The days of the range: from `ilk`, as many days as lie between the two dates, plus one.
int ForecastGunSayisi(const QDate& ilk, const QDate& son);

// A row occupies day D when it arrives on or before D and leaves after D. Main rows with a room
// count unless checked out ('G'); room-less main rows count as reservations ('R') only, with
// REZODASAY rooms and GKISI persons; companions with a room count unless checked out.
QList<ForecastGunu> ForecastHesapla(kp::db::Connection& c, const ForecastIstegi& istek);

// The date rules of the window: a new first day moves the last to first + 31; a last day more
// than 30 days after the first moves to first + 31; a month gives its first and last day in the
// given year.
QDate ForecastSonGun(const QDate& ilk);
QDate ForecastSonGunDuzelt(const QDate& ilk, const QDate& son);
QPair<QDate, QDate> ForecastAyAraligi(int yil, int ay);
