// Rules shared by every folio posting and guest card, without state: the identity-number
// check, the program-date rule of folio lines, the sign rule of departments, and the atomic
// receipt counter. The data module's services (dms.h) apply them.
#pragma once

#include "platform/db/connection.h"
#include "platform/money/para.h"

#include <QDate>
#include <QString>
#include <stdexcept>

// An operation refused with a message for the user (the scoped transaction that runs it rolls
// back first, then shows the text).
class IslemReddi : public std::runtime_error {
public:
    explicit IslemReddi(const QString& mesaj) : std::runtime_error(mesaj.toStdString()) {}
};

// True for a valid Turkish identity number: exactly 11 ASCII digits (a leading 0 is allowed)
// whose tenth and eleventh digits follow the published checksum. Anything else is false.
bool TCKimlikGecerli(const QString& metin);

// A folio line may be edited, refunded or deleted only while it is dated on the program date.
// A line without a date, or a missing program date, never passes.
bool TarihKontrol(const QDate& satirTarihi, const QDate& programTarihi);
inline const QString GunlukKayitMesaji = QStringLiteral("Sadece Günlük Kayıtlar Üzerinde İşlem Yapılabilir");

// The sign of a posting by its department's kind: "A" positive, "B" negative (the absolute
// value either way), reversed for a refund (IADE "E"); any other kind leaves the amount.
kp::Para IsaretKurali(const kp::Para& borc, const QString& tur, const QString& iade);
// The refund flag of a line on a department of kind "A" that settles a balance: "E" while the
// balance is in credit (the money goes back to the guest), empty while it is owed, so the saved
// line brings the balance to 0 instead of doubling it.
QString KapatanIade(const kp::Para& bakiye);

// Takes the next receipt number (RECID.SONNO) in one statement and returns the number the line
// carries — the counter's value before the step. Must run inside the posting's transaction, so
// the number and the line are kept or rolled back together; concurrent postings never share a
// number. An empty RECID table starts at 0. With `adet`, that many numbers in a row are taken
// in the one statement and the first is returned.
qint64 FisNoAl(kp::db::Connection& c, int adet = 1);
