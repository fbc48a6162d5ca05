// The benchmarks' hotel: a database with the program's schema and a hotel of rooms with years
// of history — bookings, companions and folio lines — built deterministically from a seed, so
// every benchmark (picker, rack, lists, end of day, folio balance) measures the same data.
//
//     OtelVerisiAyari a;                 // 500 rooms, 5 years: ~60 000 bookings,
//     a.yil = 1;                         // ~90 000 companions, ~1 000 000 folio lines
//     auto bag = OtelVeritabani(a);      // cached SQLite file, built on first use
//
// Past bookings are checked out ('G') and stay in REZERVAS, as they do until an outside program
// moves them; bookings spanning today are in house ('C'); a year of future bookings is 'R'.
// Every day of the history also has its cash-desk lines (the morning's carry-over, collections
// and payments out on department "90") and the lines an outside program archived (FOLYOARV).
// Folio lines carry the posting sign: charges (departments "01" room, "02", "03", kind "B")
// negative, money taken at the cash desk "90" (kind "A", ISLEMTURU 3) positive; a checked-out
// stay's folio balances to zero, a stay in house has paid one night's rate so far.
#pragma once

#include "platform/db/connection.h"

#include <QDate>
#include <QString>
#include <memory>

namespace kestane::bench {

struct OtelVerisiAyari {
    int odaSayisi = 500;
    int yil = 5;                        // years of history before `bugun`
    int gelecekGun = 365;               // days of future reservations after `bugun`
    QDate bugun = QDate(2026, 6, 15);   // the program date
    unsigned tohum = 20260615;          // same seed, same hotel
    int ortalamaBeraber10 = 12;         // companions per booking × 10
    int folyoSatiriGecede10 = 42;       // folio lines per night × 10 (4.2)
    int kasaSatiriGunde = 6;            // cash-desk lines (folio 0, department "90") per day
    int arsivSatiriGunde = 40;          // archived folio lines (FOLYOARV) per day
};

struct OtelVerisiOzeti {
    int oda = 0;
    int rezervas = 0;
    int beraber = 0;
    int folyo = 0;
    int arsiv = 0;
};

// Fills an open hotel database (schema applied, tables of bookings empty) with the hotel.
OtelVerisiOzeti OtelVerisiUret(kp::db::Connection& c, const OtelVerisiAyari& ayar);

// An open SQLite connection to a hotel of these settings: the file is built once in the folder
// (default: $KESTANE_BENCH_DATA, else the system's temporary folder) and reused while the
// settings are the same.
std::unique_ptr<kp::db::Connection> OtelVeritabani(const OtelVerisiAyari& ayar, const QString& klasor = {});

// Counts of the database's tables (for a benchmark's report).
OtelVerisiOzeti OtelVerisiSay(kp::db::Connection& c);

} // namespace kestane::bench
