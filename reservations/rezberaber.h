// The companions of a reservation (BERABER rows under a REZERVAS row in state "R"): the save
// checks, the save and the delete of the companion window, and the counts the card uses.
#pragma once

#include "platform/db/connection.h"
#include "platform/money/para.h"

#include <QDate>
#include <QMap>
#include <QVariant>
#include <QString>

class TDMSTOK;

inline const QString KisiFazlaMesaji = QStringLiteral("Kişi sayısı fazla eklenemez");
inline const QString BeraberFazlaKalamazMesaji =
    QStringLiteral("Beraberindeki asıl kayıttan fazla kalamaz, çıkış tarih");

// Companions of the booking.
int BeraberSayisi(kp::db::Connection& c, qint64 rfno);
// The print's total: the card's room total and every companion's total.
kp::Para RezervasyonYaziToplami(kp::db::Connection& c, qint64 id, const kp::Para& kartToplami);

// One companion as the window holds it. `id` 0 is a new row.
struct BeraberKaydi {
    qint64 id = 0;
    qint64 rfno = 0;
    QString ADSOYADI, CINSIYET, ODANO, NOTE, BABAADI, DOGUMYERI, IL, ILCE, ODATIPI, KONTIPI, UYE, ANAADI,
        TCKIMLIK, UYRUK, KIMTURU, KIMSERINO, MEDHALI, ADRES, TEL, BANDROL;
    kp::Para ODAUCTL, TOPODATL;
    int GECE = 0;
    QDate RGTAR, RCITAR, DOGTAR;   // DOGTAR invalid: NULL
    // A stay's companion: the stay must be "C", the row is written "C" with the three columns
    // below, a room is required, its own room is marked 'DOLU', the audit reads "KONAK_BERABER".
    bool konaklama = false;
    QString CARIKODU, MEBSISNO, FATNO;
    // A stay's new companion: the program date its card was opened under (invalid: no card).
    QDate kartGunu;
};

// The window's checks, their texts run together ("" when complete).
QString BeraberKontrol(const BeraberKaydi& k);

// Saves the companion in one transaction: the booking locked and still "R" (else the
// changed-by-another-user message), a companion with a room of its own ("Farklı") checked for
// one bed with the picker's rule, the INSERT or UPDATE (TARIH the computer date; name, note,
// province and district cut to 29 characters, the address to 49, the rest to their columns;
// the columns the window does not manage are not updated and are NULL on a new row), and for
// an edit with LogKaydet "1" the change list ("REZER_BERABER", " --> ", the user's full name)
// after the statement. Refusals are shown. Returns the row's ID, 0 when nothing was written.
// A stay's companion takes the program date with its lock first (ProgramTarihiKilitle), as
// every write bound to the day does; a new one is refused as a walk-in is (KartGunuKilitle)
// when the day its card was opened under has been closed since and its arrival lies before
// the new date. A new one, or an edit that changes its account code, then holds that account
// (KayitCarisiniTut) before the room and the stay; a code no account has any more while the
// stay carries another one (renamed since the window read it) refuses the save with
// "Kayıt başka bir kullanıcı tarafından değiştirilmiş.". The companion's room, when one is
// given, is locked before the booking or stay (OdaKilitle), the order of every write that
// holds both.
//
// An edit passes `okunan`: only the columns the window changed since it read the row are
// written (TARIH along with them), each while it still holds the value read; nothing changed
// writes nothing; a column changed at another workstation meanwhile refuses the save with
// "Kayıt başka bir kullanıcı tarafından değiştirilmiş." and sets `degismis` (a companion another
// workstation deleted: "Kayıt başka bir kullanıcı tarafından silinmiş."). An edit without
// `okunan` writes nothing and is refused as changed.
struct BeraberOkunan {
    QMap<QString, QVariant> satir;  // the stored row as read (kp::db::readRow)
    BeraberKaydi gosterilen;        // the window's values right after that read
    bool degismis = false;
};
qint64 BeraberKaydet(TDMSTOK& dm, const BeraberKaydi& k, const QDateTime& simdi, BeraberOkunan* okunan = nullptr);

// Deletes the companion with its dump in LOG (LogKaydet "1"), in one transaction, only while
// its booking is "R". With `okunan` (the row as the window read it) a row whose columns the
// window manages changed since is not deleted (the changed-by-another-user message; one
// already gone: the deleted-by-another-user message). Returns true when deleted.
bool BeraberSil(TDMSTOK& dm, qint64 id, bool konaklama = false, const QMap<QString, QVariant>* okunan = nullptr);
