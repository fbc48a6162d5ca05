// Check-out of a stay and its undo.
//
// The check-out refuses an unsettled folio, optionally a folio whose invoices do not match the
// money received and a departure that is not today, asks, and then runs as one transaction:
// the program date is read with its lock (an end of day at another desk has charged its night
// already or waits until the stay has left), the stay's rooms are locked by number, then the
// stay; the stay moves 'C' -> 'G' guarded by
// the state and room read before the question (a second desk stops here, before posting); the
// balance and the credit sum are read again (a change rolls back); the credit sum goes to the
// stay's current account as one CARIISL row; the in-house companions follow the stay; the rooms
// are marked clean or dirty; occupancy is rebuilt; one LOG row ("CIKIS") names the companions
// moved and the posting, so the undo can restore exactly that.
#pragma once

#include "accounts/fatura.h"
#include "accounts/konaklama.h"
#include "platform/money/para.h"

#include <QList>
#include <QStringList>
#include <QString>

class TDMSTOK;

// Texts of the check-out.
inline const QString CikisSorusu = QStringLiteral("Misafir Çıkışı\r\nMisafir çıkışı yapılsın mı");
inline const QString& FaturaTutariHataliMesaji = FaturaMesaj::TutarHatali;
inline const QString CariBaglayinMesaji = QStringLiteral(
    "Çıkış Onaylanmadı Nedeni\r\nÖnce Konaklama Kartından Cari Kartına Bağlayın \r\n BAKİYELİ MİSAFİR");
inline const QString SahisBakiyeliMesaji =
    QStringLiteral("Çıkış Onaylanmadı Nedeni\r\nödeyen SAHIS \r\n bakiyeli misafir");
inline const QString KredilBakiyeliMesaji =
    QStringLiteral("Çıkış Onaylanmadı Nedeni\r\nKredili Misafir Krediye kaldırın \r\n BAKİYELİ MİSAFİR");
inline const QString CikisTarihiFarkliMesaji = QStringLiteral(
    "Çıkış Onaylanmadı Nedeni :\r\nMüşteri çıkış tarihi farklı!\r\nÇıkış tarihini düzeltin!");
inline const QString KrediCariMesaji =
    QStringLiteral("Çıkış Onaylanmadı Nedeni\r\nKredili Misafir\r\n Cari Bilgilerini kontrol edin");

// Locks the rooms (ODAOZELLIK rows) in number order inside the caller's transaction: the order
// every operation on a stay's several rooms takes, so two of them never wait on each other.
void OdalariKilitle(kp::db::Connection& bag, QStringList odaNolari);

// The figures a check-out decides on, read fresh from the database.
struct CikisRakamlari {
    kp::Para kalan;       // KALAN: the folio's balance
    kp::Para kredi;       // signed sum of the lines of credit departments (ISLEMTURU 4)
    kp::Para fatura;      // the stay's invoices
    kp::Para alinan;      // money received (lines of 'A' departments)
};
CikisRakamlari CikisRakamlariOku(kp::db::Connection& bag, qint64 id);
// The signed sum of the stay's lines on credit departments (ISLEMTURU 4).
kp::Para KrediToplami(kp::db::Connection& bag, qint64 id);

enum class CikisDurumu {
    Yok,        // nothing happens (no right, wrong mode, not in house): no message
    Red,        // refused; `mesaj` says why
    Vazgecildi, // the question was answered no
    Tamam,      // checked out
};
struct CikisSonucu {
    CikisDurumu durum = CikisDurumu::Yok;
    QString mesaj;
    qint64 cariIslId = 0;         // the CARIISL row written (0: none)
    QList<qint64> beraberler;     // companions moved 'C' -> 'G'
};

// The check-out's checks and work, without showing anything: the caller shows `mesaj`.
// `sor` false leaves out the question (the bulk check-out has asked once for all).
CikisSonucu CikisYap(TDMSTOK& dm, qint64 id, bool sor = true);

// "F9 C/Out Çıkart" of the folio window: nothing in the reservation or checked-out mode;
// otherwise CikisYap with the question, a refusal shown as a warning. True when checked out.
bool CikisIslemi(TDMSTOK& dm, qint64 id, FolyoKipi kip);

// --- undo ----------------------------------------------------------------------------------------

inline const QString CikisGeriAlSorusu = QStringLiteral(
    "Check Out kayıtı konaklamaya Geri Girişi\r\nCheck Out kayıtı konaklamaya Geri Alınsın mı");
inline const QString CikisGeriAlindiMesaji = QStringLiteral("Check Out kayıtı konaklamaya alındı");

// "C/In Geri Al": only with DUZELT and for a stay that left on the program date (otherwise
// nothing, silently). Refused before the question, and again inside the transaction, writing
// nothing: silently when the check-out's account posting is dated before the program date (a
// closed day's statement stays as it is; inside the transaction DegismisKayitMesaji); with the
// room-fit text of YatakRedNedeni when the stay's room, or a companion's room the undo brings
// back, cannot take those persons beside the rows in house there now (IcerdekiYatak): the
// party counted as the reservation card's check-in counts it ("Aynı": KKKALACAK, at least one,
// in the stay's room; "Farklı": one plus the companions brought back into that room; a
// companion in a room of its own one there). A room nobody is in house in takes its party back
// whatever its beds. Asks;
// then one transaction that begins with the program date read with its lock, then the rooms
// (the stay must still have left on it): the stay 'G' -> 'C' (guarded), the companions the
// check-out moved and that are still 'G' back to 'C', the check-out's account posting deleted
// (its dump in LOG), occupancy rebuilt. Shows CikisGeriAlindiMesaji. True when taken back.
bool CikisGeriAl(TDMSTOK& dm, qint64 id);
