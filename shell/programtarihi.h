// The program date: the hotel's business date, one row of PTARIH (column TARIH). It is read
// fresh from the database every time, so a change made on another workstation (by hand or by
// the end of day) is seen by the next screen that opens or the next posting.
#pragma once

#include "platform/db/connection.h"

#include <QDate>
#include <QString>

// The program date from the connection; an invalid date when PTARIH has no row.
QDate ProgramTarihi(kp::db::Connection& bag);
// The same on the hotel connection of the main window.
QDate ProgramTarihi();
// The program date as shown: "DD.MM.YYYY" (empty when there is none).
QString ProgramTarihiMetni();

// A date as a query returns it (QDate on PostgreSQL, ISO text on SQLite); invalid for NULL.
QDate TarihDegeri(const QVariant& v);

// The short date format of the program's texts: "dd.MM.yyyy".
QString KisaTarih(const QDate& tarih);
