// The in-house list's commands that change a stay, as services without a window: cancel,
// delete, back to reservation, the manual room charge, the payment's presets, the invoice
// number, the in-place edits of the side panel and the bulk check-out. Each change is one
// transaction; questions come first and the checks run again inside.
#pragma once

#include "accounts/folyoislem.h"
#include "accounts/konaklama.h"
#include "hotel/kodlar.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class TDMSTOK;

// The invoice-number box ("Fatura no girişi "). Tests replace it.
extern std::function<std::optional<QString>()> FaturaNoSor;

// --- cancel, delete, back to reservation ------------------------------------------------------

// "İptal Listesine Gönder" (DUZELT and LISTE): silently nothing for a stay with invoices or
// folio lines; asks; the reason (SilNote "1", IslemNedeniSor) into ALAN1; then one transaction,
// the program date taken with its lock first (ProgramTarihiKilitle): the stay, found in house and
// still without invoices or folio lines (else "Kayıt başka bir kullanıcı tarafından
// değiştirilmiş."), moves to IPTAL with every column and its own ALAN2, its companions are
// deleted, its rooms are freed. True when cancelled.
bool KonaklamaIptal(TDMSTOK& dm, qint64 id);
// "Kayıtı Sil" (SIL): silently nothing for a stay with invoices, companions or folio lines;
// asks; the reason into ALAN1; then one transaction, the program date taken with its lock first:
// the stay, found in house and still without invoices, companions or folio lines (else silently
// nothing), deleted with its dump in LOG (LogKaydet "1"), rooms rebuilt. Shows "Kayıt Silindi".
// True when deleted.
bool KonaklamaSil(TDMSTOK& dm, qint64 id);
inline const QString SadeceBugunCheckinMesaji =
    QStringLiteral("Sadece bugün checkin olan kayıtlar rezervasyona geri alınabilir.");
// "Rezervasyon Listesine Geri al" (DUZELT): only a stay that arrived on the program date; asks;
// one transaction: the program date read with its lock and the arrival tested against it again
// (SadeceBugunCheckinMesaji), the stay 'C' -> 'R' (guarded), its companions 'R', its rooms freed.
bool RezervasyonaGeriAl(TDMSTOK& dm, qint64 id);

// --- room charge, payment, invoice number -----------------------------------------------------

// F3: tonight's room charge of the stay by hand (EKLE), the folio window's room charge with the
// list's own checks (the room amount tested, not the extras), which run again inside the
// posting's transaction.
bool KonaklamaOdaFiyatiIsle(TDMSTOK& dm, qint64 id);
// F8: the presets of the payment dialog (EKLE): the cash department, the balance without its
// sign as amount, the refund flag 'E' for a guest in credit (so the line brings the balance to
// 0), the dates as description, the person box. Nothing without the right or the stay.
std::optional<HizliOnAyar> HesapAlHazirla(TDMSTOK& dm, qint64 id);
// "Fatura No Kaydet" (DUZELT): the number, cut to the width a stay and its companions share
// (KonaklamaFaturaNo), on the stay (FATKESILDI 'EVET', DEGISIKLIK, DEGISTAR) and its
// companions, one transaction. True when stored.
bool FaturaNoKaydet(TDMSTOK& dm, qint64 id);
// A side-panel box left: one column of the stay (NOTE, ODANOTU, COUTNOTU, FATNO, FATKESILDI),
// cut to its column's width (DUZELT), written only while it still holds `okunan`, the value the
// panel showed (KonaklamaKolonuYaz): a column another desk saved meanwhile is refused with
// "Kayıt başka bir kullanıcı tarafından değiştirilmiş." ("… silinmiş." for a stay gone) and
// nothing is written. True when written.
bool KonaklamaAlaniYaz(TDMSTOK& dm, qint64 id, const QString& kolon, const QString& deger, const QVariant& okunan);

// --- bulk check-out ---------------------------------------------------------------------------

// The stays due to leave on the program date whose folio sums to 0 at kuruş (no lines counts
// as 0), in room order; AN_BAK of every stay due today is rewritten first.
QList<qint64> TopluCikisAdaylari(TDMSTOK& dm);
// The condition and parameters of those stays for the window's list.
using TopluCikisRed = AtlananKayit;
// "Otelden Çıkart": asks once ("Toplu Misafir Çıkışı\r\nMisafir Çıkışı Yapılsın mı"), then
// checks out each stay with the single check-out (its own transaction, no question); the stays
// it refuses stay in house and come back with their reasons. Nothing when answered no, and
// nothing without the right to add (no question either).
std::optional<QList<TopluCikisRed>> TopluCikisYap(TDMSTOK& dm, const QList<qint64>& idler);
// The closing list of refusals as one text ("" when none).
QString TopluCikisRedMetni(const QList<TopluCikisRed>& redler);
