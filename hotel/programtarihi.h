// The program date: the hotel's business date, one row of PTARIH (column TARIH). It is read
// fresh from the database every time, so a change made on another workstation (by hand or by
// the end of day) is seen by the next screen that opens or the next posting.
#pragma once

#include "platform/db/connection.h"

#include <QDate>
#include <QString>

// The program date from the connection; an invalid date when PTARIH has no row. A date read on
// the main window's connection that is newer than the one in its caption updates the caption.
QDate ProgramTarihi(kp::db::Connection& bag);
// The same inside a posting's transaction, with the PTARIH row locked: an end of day on another
// workstation has either moved the date already or waits until the posting is written.
QDate ProgramTarihiKilitle(kp::db::Connection& bag);
// The same on the hotel connection of the main window.
QDate ProgramTarihi();
// The program date as shown: "DD.MM.YYYY" (empty when there is none).
QString ProgramTarihiMetni();

// A date as a query returns it (QDate on PostgreSQL, ISO text on SQLite); invalid for NULL.
QDate TarihDegeri(const QVariant& v);

// The short date format of the program's texts: "dd.MM.yyyy".
inline const QString KisaTarihBicimi = QStringLiteral("dd.MM.yyyy");
QString KisaTarih(const QDate& tarih);
// A date text read as the date boxes read what is typed (kp::ui::DateBox::parse): "01.02.2027",
// "1.2.27", ...; invalid when it is no date.
QDate KisaTarihOku(const QString& metin);
