// Moving an in-house stay to another room: the stay, its companions in house when they share
// the room, the ODADEGIS row and both rooms' states, all in one transaction serialised on both
// rooms. The stay card's room command and its edit save both go through OdaDegistir.
#pragma once

#include "platform/db/connection.h"
#include "hotel/kodlar.h"

#include <QDate>
#include <QDateTime>
#include <QString>

struct OdaDegisimi {
    qint64 konaklamaId = 0;
    QString eskiOda;           // the room the card shows: the move is made only from this room
    QString yeniOda;
    OdaSecimi grup = OdaSecimi::Farkli;   // Ayni: the companions in house move too
    QString neden;             // ACIKLAMA, cut to 30
    QString adSoyadi;          // MKODU, cut to 20
    QString kullanici;         // login name
    QDate programTarihi;       // TARIH, and the first night the new room must give (OdaDegistir
                               // reads it itself, with its lock)
    QDate cikis;               // departure: the last night the new room must give is the one before
    QDateTime saat = QDateTime::currentDateTime();
    // False when the caller's own statement already wrote the stay's new room (the card's edit
    // save); the move then only follows it with the companions, the row and the rooms.
    bool konaklamaDa = true;
};

// The beds the new room must have free: the stay's persons (KKKALACAK, at least one), as the
// free-room picker is asked for them; with "Aynı" the companions who move along are among them.
int OdaDegisimiYatak(kp::db::Connection& c, qint64 konaklamaId);

// Writes the move inside the caller's transaction (it must hold both rooms locked): the stay
// only while it is in house in the old room (otherwise DegismisKayit; skipped when
// `konaklamaDa` is false), the companions in house
// with "Aynı", the ODADEGIS row, the old room 'BOŞ' and 'Kirli' when nobody in house is left
// in it (an out-of-order room keeps 'ARIZALI'), the new room 'DOLU'.
void OdaDegisimiYaz(kp::db::Connection& c, const OdaDegisimi& d);

// The whole move: one transaction that takes the program date with its lock first
// (ProgramTarihiKilitle, before any room, as every write bound to the day), locks both rooms
// (in room-number order), checks the new room's beds again from that date to the departure,
// the stay and the companions who go with it left out (KendiKaydi: with `grup` "Aynı" every
// one; with "Farklı" those in its stored room, while one in another room counts there) — on
// the departure day, when no night is left, beside the persons in house there now — then
// OdaDegisimiYaz with that date, and commits. A refusal or an error (a lock wait that ran
// out included) is shown and leaves everything as it was. True when the stay moved.
bool OdaDegistir(kp::db::Connection& c, const OdaDegisimi& d);
