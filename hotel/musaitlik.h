// Availability: which rows hold a room on which nights, how many beds they take, and the
// locked check-then-write that keeps two workstations from selling the same last bed.
//
// Nights are half-open: a row holds the nights RGTAR … RCITAR−1, so the departure day is free
// for the next arrival. A booking (REZERVAS) or companion (BERABER) holds its room when its
// DURUM is 'R' or 'C' and its dates overlap; a main row takes KKKALACAK beds (at least one), a
// companion one. Rows without a room, a state or dates hold nothing.
#pragma once

#include "hotel/kodlar.h"
#include "platform/db/connection.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

// Which rows of the booking :HARIC a count leaves out.
enum class HaricSatirlar {
    Hicbiri,
    KendisiVeYakinlari,             // the booking and every companion of it
    KendisiVeOdasindakiYakinlari,   // the booking and its companions in its stored room (ODANO)
};

// The one SQL definition of "a row holds a room on the nights [:GIRIS, :CIKIS)": a derived
// table of (REZNO, ODANO, KISI) rows — REZNO the booking the row belongs to (its own ID, or a
// companion's RFNO), KISI the beds it takes. With `tekOda` the rows are limited to the room
// :ODANO; `haric` says which rows of the booking :HARIC are left out.
QString DoluSatirlarSql(bool tekOda, HaricSatirlar haric);

// The row a bed count is made for — a booking or stay being saved, moved, checked in or
// restored — left out of the count with those of its companions who go with it: with "Aynı"
// (GRUP 'T') every one of them, wherever they sit (they share its room, and its persons count
// them); with "Farklı" those in the row's stored room. A "Farklı" companion already in another
// room has a bed of its own there and counts in that room like anyone else.
struct KendiKaydi {
    qint64 id = 0;                         // 0: nothing is left out
    OdaSecimi secim = OdaSecimi::Farkli;   // the row's room choice, as it is written
};

// Beds of the room taken on [giris, cikis), the row `kendi` and its companions who go with it
// left out.
int DoluYatak(kp::db::Connection& c, const QString& odaNo, const QDate& giris, const QDate& cikis,
              const KendiKaydi& kendi = {});
// Beds of the room taken by the rows in house now (DURUM 'C'), whatever their dates: a stay
// leaving today holds no night any more, yet sleeps there until it has left. The row `kendi`
// and its companions who go with it are left out as DoluYatak leaves them out.
int IcerdekiYatak(kp::db::Connection& c, const QString& odaNo, const KendiKaydi& kendi = {});
// True when no row other than those of booking `haric` holds the room on any of the nights.
bool OdaBosMu(kp::db::Connection& c, const QString& odaNo, const QDate& giris, const QDate& cikis,
              qint64 haric = 0);

// Serialises on the room: inside the caller's transaction, locks the room's row until the
// transaction ends (SELECT … FOR UPDATE; on SQLite the transaction's BEGIN IMMEDIATE already
// holds the write lock). Returns false when the room does not exist.
bool OdaKilitle(kp::db::Connection& c, const QString& odaNo);

// A room and nights one booking wants, with the beds it needs.
struct YatakIstegi {
    QString odaNo;      // empty: a room-less booking, nothing to check
    QDate giris;
    QDate cikis;
    int kisi = 1;
    bool sadeceKilit = false;   // the room is locked with the others but its beds are not asked
};

// What the room can give: the refusal text of the free-room picker, or empty when it fits.
// `sahibi` is ODAOZELLIK.SAHIBI ('P' not shared), `yatakSay` its beds, `dolu` the beds taken.
QString YatakRedNedeni(const QString& sahibi, int yatakSay, int dolu, int kisi);
inline const QString OdaPaylasilamazMesaji = QStringLiteral(" Oda Dolu !!!  Paylaşılamaz  Yeni oda Seç");
inline const QString YatakAzMesaji = QStringLiteral(" Odada Yatak Sayısı Az !!! Yeni oda Seç");
inline const QString OdaBulunamadiMesaji = QStringLiteral("Oda bulunamadı");

// The room-fit check: whether the room `odaNo` takes `kisi` more persons when `dolu` of its beds
// are taken — the refusal text of YatakRedNedeni from the room's row, OdaBulunamadiMesaji when
// there is no such room, or empty when it fits.
QString OdaYerRedNedeni(kp::db::Connection& c, const QString& odaNo, int dolu, int kisi);
// The same for a request, the beds taken counted on its nights with the row `kendi` and its
// companions who go with it left out (DoluYatak).
QString OdaYerRedNedeni(kp::db::Connection& c, const YatakIstegi& istek, const KendiKaydi& kendi);
// A stay in house (`kendi`) moved into the room `odaNo` on the day `gun`: on or after its
// departure (`cikis`) no night is left to count, yet its `kisi` persons sleep in the new room
// until they leave, so the room must take them beside those in house there now
// (IcerdekiYatak, its companions who go with it left out). The refusal text of
// OdaYerRedNedeni, or empty when the room takes them or a night is left (the nights are
// counted then). Both roads of a room change ask it: "F1 Oda Değiştir" and the stay card's save.
QString CikisGunuYerRedNedeni(kp::db::Connection& c, const QString& odaNo, const QDate& gun, const QDate& cikis,
                              int kisi, const KendiKaydi& kendi);

// The locked check-then-write: in one transaction, locks every room asked (in ODANO order),
// counts the beds again with the row `kendi` left out (DoluYatak), and either refuses — the
// transaction rolls back and the refusal text is shown with Uyari — or runs `yaz` and commits. An error
// in `yaz` rolls everything back and is shown. Returns true when written and committed.
// Joins a transaction the caller holds open (its failure then rolls that one back too).
// `odaAdiyla`: a refusal names its room ("Oda 101:" before the text), for requests of several rooms.
bool YatakAyir(kp::db::Connection& c, const QList<YatakIstegi>& istekler, const KendiKaydi& kendi,
               const std::function<void()>& yaz, bool odaAdiyla = false);
bool YatakAyir(kp::db::Connection& c, const YatakIstegi& istek, const KendiKaydi& kendi,
               const std::function<void()>& yaz);

// The free-room list (one row per room: ODANO, OTIPNO, OOZELLIK, YATAKSAY, DYATAK beds taken,
// BYATAK beds free — negative when over-booked — and PAYLASIM "Ortak"/"Paylaşımsız"), on the
// nights [:GIRIS, :CIKIS), ordered by room. `yatakli`: rooms whose free beds reach :KISI;
// otherwise only rooms that no row holds at all. `tipli`: only rooms of type :OTIPNO. Every
// overlapping row counts, the asking booking's own too.
QString OdaListesiSql(bool yatakli, bool tipli);
