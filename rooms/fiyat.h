// Room prices: the nightly price per guest type and room type (ODAFIYAT) that the cards take,
// and the room-type tariffs in three price classes (ODATIPIFIYAT). Both tables are kept by a
// list and a record window described like the definitions (rooms/tanim.h).
#pragma once

#include "platform/db/connection.h"
#include "platform/money/para.h"
#include "rooms/tanim.h"

#include <QString>

// The nightly rate of a guest type in a room type: KISIFIYAT of the matching ODAFIYAT row with
// the lowest ID (codes compared without case; validity dates play no part), 0 without one.
kp::Para GecelikFiyatBul(kp::db::Connection& c, const QString& misafirTipi, const QString& odaTipi);
kp::Para GecelikFiyatBul(const QString& misafirTipi, const QString& odaTipi);   // on DMSTOK's hotel connection

const TanimUyesi& OdaFiyatTanimi();      // ODAFIYAT
const TanimUyesi& OdaTipFiyatTanimi();   // ODATIPIFIYAT
