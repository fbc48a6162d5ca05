// Postings behind the folio-line entry dialog and the folio window's quick postings: saving a
// new or edited line under the posting sign rule, and the presets of each quick posting.
#pragma once

#include "accounts/konaklama.h"
#include "platform/money/para.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class TDMSTOK;

// A deposit line of a folio: a line on the deposit department (setting DepozitKodu) whose note is
// "Depozit", as the cards' "Depozit Al" writes it, and that is not itself a refund (IADE "E").
// An ordinary payment on that department (the cash desk by default) is never a deposit.
struct DepozitSatiri {
    qint64 ID = 0;
    QString DEPT;
    kp::Para BORC;
};
inline const QString DepozitNotu = QStringLiteral("Depozit");
// True for the note a deposit line carries ("Depozit", case and leading or trailing blanks
// aside). Only blanks are dropped, as SQL's TRIM does in DepozitSatiriVar: a note ending in a
// tab or a non-breaking space is no deposit's, for the card and for this rule alike.
bool DepozitNotuMu(const QString& note);
// The deposit lines of the folio on department `dept` not yet paid back, oldest (lowest ID)
// first. Every refund line (IADE "E") on that department or on any department that takes money
// in (DEPART.TUR "A", read without regard to blanks or case: the cash desks, the cards, the
// credit department), whatever its note or amount, closes the oldest deposit still open before
// it; a refund larger than that deposit closes the next ones too, as far as it reaches. So a
// deposit paid back in part, or settled by "F5 Bakiye Al" on whichever cash desk, is not offered
// again; a refund of a card payment ("İade Bas") closes one too, so less is offered, never more.
// No column marks a deposit: the refund lines standing after it are the record. "Depozit İade"
// fills from the first of these, and its save checks again with the same rule.
QList<DepozitSatiri> IadeEdilmemisDepozitler(kp::db::Connection& bag, qint64 folyoNo, const QString& dept);
// True when the folio has a line noted "Depozit", paid back or not: the reservation card's
// "Depozit Al" prefills its deposit only for a booking without one, and saves it only while the
// booking still has none.
bool DepozitSatiriVar(kp::db::Connection& bag, qint64 folyoNo);

// A line as the dialog holds it. `ID` 0 is a new line.
struct DialogSatiri {
    qint64 ID = 0;
    qint64 FOLYONO = 0;
    QDate TARIH;
    QString SAAT;           // "hh:mm:ss"
    QString RECID;
    QString KISINO;
    QString DEPT;
    QString DEPTADI;        // the department name box (validation only)
    QString ENO;
    QString NOTE;
    kp::Para TUTAR;         // as typed; the sign rule decides the stored sign
    bool tutarElle = false; // the amount was typed into the box by hand (not filled by the dialog)
    // The folio's whole balance (KALAN of FOLYONO) when the dialog filled the amount from a
    // balance; none when the amount was not filled from one.
    std::optional<kp::Para> doldurulanKalan;
    // The deposit line a refund was filled from ("Depozit İade"); none for any other line.
    std::optional<DepozitSatiri> doldurulanDepozit;
    // The booking's one deposit, as the reservation card prefills it: saved only while the folio
    // has no deposit line (DepozitSatiriVar) and its note is still the deposit's.
    bool ilkDepozit = false;
    qint64 ADISYON = 0;
    QString IADE;
    QString KULLANICI;
    QString EKBILGI;
};

// The dialog's validation texts, collected without separators ("" when the line is complete).
QString GirisKontrol(const DialogSatiri& s);

// Saves the line in one transaction: department looked up (unknown or empty: "<code> Kodlu
// departman bulunamadı."), validation, the sign rule, the insert or the update (an edit only for
// a line of the program date, with its "DUZENLE" audit row when LogKaydet is "1"), and AN_BAK
// of the folios touched. Refusals are warnings. Returns the line's ID, 0 when nothing was saved.
// A minus typed by hand on a department of TUR "A" or "B" is refused (EksiTutarMesaji): the
// sign rule would drop it, so "-500" on a charge department would post a 500 charge; a refund is
// the İade box. Amounts the dialog fills itself and other departments keep the sign rule.
//
// Inside the transaction the program date is read from PTARIH (the row locked) and the stay
// again: a new line not dated on that date refuses with TarihFarkliMesaji, a folio whose stay
// is cancelled or checked out (or gone) with "Odaya İşlem Yapılamaz". An edit judges both the
// folio the line stands in and the folio it is written into (FolyoSatiriniKilitle), so a line
// is not taken out of a folio whose stay has left either.
// A line whose amount the dialog filled from a balance (`doldurulanKalan`, not typed over by
// hand) settles that balance once: read with the stay locked, the folio's whole balance must
// still be what it was when the amount was filled, to the kuruş. When another desk's
// settlement or posting changed it meanwhile, nothing is written, `bakiyeDegisti` runs (the
// opener shows the folio's figures as they now stand) and then "Kayıt başka bir kullanıcı
// tarafından değiştirilmiş." shows. A typed amount is an ordinary payment, saved as any other.
// A refund filled from a deposit line (`doldurulanDepozit`) pays that deposit back once: read
// with the stay locked, the folio's whole balance must not be 0 to the kuruş (a folio settled
// since has nothing to pay back) and the deposit must still be one the folio has not paid back
// (IadeEdilmemisDepozitler) and hold the amount it was filled from, else the same refusal (with
// `bakiyeDegisti` first). An amount typed over it is still that deposit's refund, so the
// conditions stay. The reservation card's first deposit (`ilkDepozit`) is saved only while the
// booking, read with its row locked, has no deposit line yet, else the same refusal: two desks
// taking one booking's deposit together save one line.
// An edit (ID not 0) passes `okunan` (the line as read, and the dialog's values then): only the
// columns it changed are written, each while it still holds the value read; nothing changed
// writes nothing; a column changed at another workstation refuses with "Kayıt başka bir
// kullanıcı tarafından değiştirilmiş." and sets `okunan->degismis`. An edit without `okunan` has
// nothing to guard the line with and is refused with the same text.
struct FolyoSatiriOkunan {
    QMap<QString, QVariant> satir;  // the stored line as read (kp::db::readRow)
    DialogSatiri gosterilen;        // the dialog's values then
    bool degismis = false;
};
inline const QString OdayaIslemYapilamazMesaji = QStringLiteral("Odaya İşlem Yapılamaz");
// The stays' judgement of a change of a line of their folio (FolyoSahibiDenetimi, hotel/folyo.h):
// refused with OdayaIslemYapilamazMesaji when the stay takes no lines
// (KonaklamaBilgisi::folyoIslemAlir); with `kilitle` the stay's row is locked.
QString KonaklamaFolyoDenetimi(kp::db::Connection& bag, qint64 folyoNo, bool kilitle);
inline const QString EksiTutarMesaji =
    QStringLiteral("Tutar eksi girilemez; iade için tutarı artı yazıp İade kutusunda \"E\" seçin.");
qint64 FolyoIslemKaydet(TDMSTOK& dm, const DialogSatiri& s, FolyoSatiriOkunan* okunan = nullptr,
                        const std::function<void()>& bakiyeDegisti = {});

// The next receipt number, taken atomically.
qint64 YeniAdisyon(TDMSTOK& dm);

// --- quick postings -------------------------------------------------------------------------------

enum class HizliKomut { YeniIslem, BakiyeAl, TumOdaHesap, GunlukUcret, KrediyeKaldir, DepozitIade };

// What a quick posting fills into the dialog.
struct HizliOnAyar {
    QString deptKodu;       // from the command's setting
    QString islemTuru;      // department list: "" all, "3" cash desks, "4" credit
    kp::Para tutar;
    QString recid;
    QString iade;
    QString note;
    QString kisino;
    kp::Para bakiye;        // the balance panel
    // The folio's balance the amount was filled from ("F5 Bakiye Al", "Krediye Kaldır", the
    // in-house list's F8): the line is saved only while the folio still holds it.
    std::optional<kp::Para> doldurulanKalan;
    // The deposit line "Depozit İade" fills from: the line is saved only while it is not yet
    // paid back.
    std::optional<DepozitSatiri> depozit;
    KonaklamaBilgisi konaklama;   // the stay the line is for, as the command read it
};

// The presets of the command for the stay, or nothing: silently for a missing right or a mode
// in which the command does not act, with a warning for a failed check. "Krediye Kaldır", after
// its own checks (payer, account code, balance), refuses with KrediDepartmaniYokMesaji when
// the setting KREDIDEPTKODU names no department or one whose ISLEMTURU is not 4. "Depozit
// İade" checks the stay is in house, then that a deposit is still open
// (IadeEdilmemisDepozitler), then that the folio's balance is not 0 to the kuruş ("Bakiye Yok,
// Hesap Zaten Kapalı.", as "F5 Bakiye Al" answers): a settled folio has used its deposit up.
inline QString KrediDepartmaniYokMesaji(const QString& kodu) {
    return QStringLiteral("Krediye Kaldırılamaz ") + kodu + QStringLiteral(" Kodlu Kredi Departmanı (İşlem Türü 4) yok");
}
// `reddetmeden`, when given, runs just before a failed check's warning is shown (the folio
// window reads its summary again there, so the figures the answer rests on stand beside it).
std::optional<HizliOnAyar> HizliTahsilatHazirla(TDMSTOK& dm, HizliKomut komut, FolyoKipi kip,
                                                 qint64 konaklamaId,
                                                 const std::function<void()>& reddetmeden = {});
