// Room occupancy (ODAOZELLIK.ODURUM) rebuilt from the in-house rows: a room named by an in-house
// main row (REZERVAS, DURUM 'C') or companion (BERABER, DURUM 'C') is 'DOLU', every other room
// 'BOŞ'. An out-of-order room ('ARIZALI') is left as it is until someone repairs it.
//
// One statement, run inside the caller's transaction (or a transaction of its own when none is
// open); only rooms whose state changes are written, so a rebuild on an unchanged house writes
// nothing and does not hold row locks other workstations wait for.
#pragma once

#include "platform/db/connection.h"

#include <QDate>
#include <QString>

inline const QString OdaBos = QStringLiteral("BOŞ");
inline const QString OdaDolu = QStringLiteral("DOLU");
inline const QString OdaArizali = QStringLiteral("ARIZALI");

// The full form: every in-house row counts, also a guest leaving on the program date.
// Returns the number of rooms whose state changed.
int OdaDurumYenile(kp::db::Connection& bag);

// The variant that frees the rooms whose guests leave on the given date (the program date):
// in-house rows whose departure RCITAR is that date do not count. A row without a departure
// date counts as staying.
int OdaDurumYenileCikanlarBos(kp::db::Connection& bag, const QDate& programTarihi);

// The state a full rebuild gives the row of ODAOZELLIK the expression is evaluated on ('ARIZALI'
// kept, else 'DOLU' or 'BOŞ'), as an SQL expression for readers that must not write; it takes
// the parameters of OdaDurumParametreleri().
QString OdaDurumIfadesi();
kp::db::Params OdaDurumParametreleri();

// A date column of a query result as QDate on both engines (SQLite gives ISO text).
QDate SonucTarihi(kp::db::Connection& bag, const QVariant& deger);
