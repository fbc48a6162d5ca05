// The codes stored in bookings (REZERVAS), companions (BERABER) and cancelled bookings (IPTAL),
// read leniently: an unknown or NULL value reads as the documented default, and values that
// outside programs write are never rewritten. Also the edit lock, the audit texts of state
// moves, the clean-up of broken rows, and the guarded state moves themselves.
#pragma once

#include "platform/db/connection.h"
#include "platform/db/dberror.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QVariant>
#include <stdexcept>

// Booking state (DURUM).
enum class KonaklamaDurumu { Rezervasyon, Konaklama, Gitti, Iptal, Bilinmiyor };
KonaklamaDurumu KonaklamaDurumuOku(const QVariant& deger);   // "R", "C", "G", "I"; anything else Bilinmiyor
QString KonaklamaDurumuKodu(KonaklamaDurumu durum);          // Bilinmiyor gives ""

// AYIR: "1" confirmed; "O" tonight's room charge posted; "0", NULL and anything else unconfirmed.
bool RezervasyonOnayli(const QVariant& ayir);
bool OdaFiyatiBasildi(const QVariant& ayir);

// GRUP: "T" the companions share the main room ("Aynı"); anything else (also NULL) "G" ("Farklı").
enum class OdaSecimi { Ayni, Farkli };
OdaSecimi OdaSecimiOku(const QVariant& grup);

// LIDER: "1" is "not the leader"; every other value, NULL included, reads as the group leader.
bool GrupLideri(const QVariant& lider);
// ODAKAPAT and KILITLE: only "1" is yes.
bool OdaKapali(const QVariant& odaKapat);
bool KayitKilitli(const QVariant& kilitle);

// SATIS: "SATIS" sold, "FCOMP" complimentary (never charged), "COMP" charged by the room-charge
// routine only; anything else Diger. NULL reads as Diger.
enum class SatisTuru { Satis, FComp, Comp, Diger };
SatisTuru SatisTuruOku(const QVariant& satis);
// ODEYEN: "ACENTA" the account pays; anything else the guest ("SAHIS").
bool AcentaOder(const QVariant& odeyen);

// A row without a room number holds no room.
bool OdasizKayit(const QVariant& odaNo);

// The edit lock: true when the row is locked ("1") by a user other than `kullanici` (login
// names compared the Turkish case-insensitive way).
bool BaskaKullaniciKilitli(const QVariant& kilitle, const QVariant& kilitleyen, const QString& kullanici);
inline const QString KilitliKayitMesaji = QStringLiteral("İşlem Durduruldu\r\nKilitli kayıt farklı kullanıcı");
// The lock test read fresh from the database (inside a save, or when editing starts); an
// unknown booking is not locked.
bool KilitliMi(kp::db::Connection& c, qint64 id, const QString& kullanici);

// A row a bulk command left as it was, and why: the command's closing message names each one.
struct AtlananKayit {
    qint64 id = 0;
    QString odaNo, adSoyadi, neden;
};
// The closing message's list: the title, then a line per row, "<number> - <room> <name>:
// <reason>" (a reason's line breaks read as blanks). "" when no row was left.
QString AtlananKayitlarMetni(const QString& baslik, const QList<AtlananKayit>& kayitlar);

// ALAN2 texts, cut to the column's 50 characters; the date reads "dd.MM.yyyy".
QString Alan2GirisMetni(const QDate& tarih, const QString& adSoyad);
QString Alan2IptalMetni(qint64 id, const QDate& tarih, const QString& adSoyad);

// Clean-up of broken rows: bookings without a state are deleted; with `adlariDa`, bookings and
// companions without a name are named "Silinecek Kayıt".
void BozukKayitlariTemizle(kp::db::Connection& c, bool adlariDa);

// A guarded move found its row in another state (or gone): the operation rolls back and the
// user reads this text. A guarded edit or delete of a row that finds it gone says so instead
// (kp::db::staleRowMessage).
inline const QString DegismisKayitMesaji = kp::db::ChangedRowMessage;
class DegismisKayit : public std::runtime_error {
public:
    explicit DegismisKayit(const QString& mesaj = DegismisKayitMesaji) : std::runtime_error(mesaj.toStdString()) {}
};

// Moves one booking from the expected state to another (UPDATE … WHERE ID AND DURUM); throws
// DegismisKayit when the row is not in that state. Extra columns may be set in the same
// statement (for example ALAN2 on a check-in).
void RezervasDurumTasi(kp::db::Connection& c, qint64 id, KonaklamaDurumu beklenen,
                       KonaklamaDurumu yeni, const QMap<QString, QVariant>& ekAlanlar = {});
// One companion, guarded the same way.
void BeraberDurumTasi(kp::db::Connection& c, qint64 beraberId, KonaklamaDurumu beklenen,
                      KonaklamaDurumu yeni);
// Every companion of a booking that is in the expected state; returns how many moved.
int BeraberleriTasi(kp::db::Connection& c, qint64 rfno, KonaklamaDurumu beklenen, KonaklamaDurumu yeni);

// Cancel: the booking, found in the expected state, moves to IPTAL with every column and its
// ID, DURUM "I", ALAN2 the cancellation text, DEGISTAR/DEGISIKLIK the stamp; `alan1` (when
// not null) replaces ALAN1 with the reason. Its companions are deleted. Throws DegismisKayit
// when the booking is not in that state.
void IptaleTasi(kp::db::Connection& c, qint64 id, KonaklamaDurumu beklenen, const QString& alan2,
                const QDate& tarih, const QString& kullanici, const QVariant& alan1 = {});
// Restore: the cancelled row comes back into REZERVAS under its kept ID as a reservation ("R"),
// every other column as kept unless `degisen` names a new value. Throws DegismisKayit when the
// row is no longer in IPTAL.
void IptaldenGeriAl(kp::db::Connection& c, qint64 id, const QMap<QString, QVariant>& degisen = {});
