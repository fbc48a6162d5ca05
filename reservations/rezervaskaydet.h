// The write behind the reservation card and the stay card: one booking row (REZERVAS) inserted
// or updated with every data column, without widgets, on the data module's connection.
//
//   RezervasDegerleri d = ...;                 // all 67 columns by name (RezervasVeriKolonlari)
//   RezervasKaydetAyari a;                     // reservation card defaults: 'R', " -> ", "REZERVAS"
//   const qint64 id = RezervasKaydet(dm, 0, d, a);   // 0 inserts; the new ID comes back
//
// The stay card passes durum "C", ok " --> ", logTablo "KONAKLAMA" and its own overlap texts.
//
// Order of the work (several workstations may save the same room or row at once):
//  1. When the setting UYARIKULLAN is "1" and the row has a room, the overlap question
//     (OdaCakismaKontrol, own rows left out) is asked before anything is locked.
//  2. One scoped transaction: the caller's first work (kilitOncesi), then the account the save
//     puts on the row is held (a new row's, or an edit's that picks another account:
//     KayitCarisiniTut; a code no account has any more, renamed since the card picked it, rolls
//     back with "Kayıt başka bir kullanıcı tarafından değiştirilmiş."; a copy's code taken over
//     from the booking shown that names no account as the save begins, with "<code> Kodlu cari
//     bulunamadı."), then the room's row is
//     locked (OdaKilitle), then the stored booking (edit). A stored row no longer in the
//     expected state rolls back with "Kayıt başka bir kullanıcı tarafından değiştirilmiş.", one
//     gone with "Kayıt başka bir kullanıcı tarafından silinmiş."; a row locked meanwhile by
//     another user rolls back with the lock text. An overlap that appeared after the question
//     was answered (or skipped) rolls back and the question is asked again.
//  3. Availability with the free-room picker's rule (DoluYatak): for a new row with a room, and
//     for an edit that changes the room, the dates or the persons, the row itself left out with
//     its companions by the room choice it writes (every one with "Aynı"; with "Farklı" those in
//     its stored room, while one in another room counts there). Refused
//     with " Oda Dolu !!!  Paylaşılamaz  Yeni oda Seç" or " Odada Yatak Sayısı Az !!! Yeni oda Seç".
//     A stay in house ('C') whose room the edit changes on or after its departure (the program
//     date) has no night left to count: its persons are counted beside those in house in the
//     new room (CikisGunuYerRedNedeni), as "F1 Oda Değiştir" counts them, with the same texts.
//  4. INSERT … RETURNING ID, or the UPDATE guarded by the expected DURUM that writes only the
//     columns the card changed, each guarded by the value the card read (kp::db::RowUpdate);
//     then, for an edit with LogKaydet "1", the change list in one LOG row (after the statement,
//     same transaction).
//  5. After the commit: tcheckin reopened (optionally) and put on the row, never left on another;
//     AN_BAK refreshed.
// Every refusal and error is shown with Uyari after the rollback; nothing stays open.
#pragma once

#include "platform/db/connection.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class TDMSTOK;

// The 67 data columns of a booking in the order the cards write them: ADSOYADI … MAIL.
const QStringList& RezervasVeriKolonlari();

// One booking as a card writes it, by column name: texts as QString, dates as QDate (a null
// QVariant or an invalid date stores NULL), whole numbers as int, amounts as kp::Para. A column
// not given stores NULL. Texts longer than their column are cut to its width.
using RezervasDegerleri = QMap<QString, QVariant>;

inline const QString CakismaSorusuYeni =
    QStringLiteral("Secili TARIH arasinda odaya rezervasyon yapilmis. Devam etmek ister misiniz?");
inline const QString CakismaSorusuDuzenle =
    QStringLiteral("Seçili tarih arasinda odaya rezervasyon yapilmis. Devam etmek ister misiniz?");

struct RezervasKaydetAyari {
    QString durum = QStringLiteral("R");         // the DURUM written, and the one an edited row must have
    QString beklenenDurum;                       // the state an edited row must have, when not `durum`
                                                 // (a check-in writes "C" over "R")
    QString ok = QStringLiteral(" -> ");         // arrow of the change list
    QString logTablo = QStringLiteral("REZERVAS");
    QString logKullanici;                        // LOG.KULLANICI of an edit (the card's editor box)
    QString kullanici;                           // login name for the lock test; empty: the session's
    QString yeniCakismaSorusu = CakismaSorusuYeni;
    QString duzenleCakismaSorusu = CakismaSorusuDuzenle;
    // The stored row as the card read it (column -> value, as RezervasSatiriOku gives it).
    RezervasDegerleri okunanSatir;
    // An edit: the values the card held right after it read the row (in the form the card
    // writes them), with `okunanSatir` the row as it was read. Only the columns the card changed
    // since are written, each while it still holds the value read (the edit stamps DEGISIKLIK
    // and DEGISTAR go along uncompared); a save that changed nothing writes nothing. A column
    // another workstation changed meanwhile refuses the save with "Kayıt başka bir kullanıcı
    // tarafından değiştirilmiş."; so does an edit without `gosterilen` (nothing to guard with).
    RezervasDegerleri gosterilen;
    // With `gosterilen`: columns the save's own checks relied on as the card read them; those the
    // card did not change must still hold the value read (compared, not written). The check-in
    // counted the beds of its room for its persons and dates.
    QStringList dayanilan;
    // Set to true when the save was refused because the stored row changed (the card reloads).
    bool* degismisBulundu = nullptr;
    // A row whose account code the card took over without a pick from the accounts' list (from
    // the booking it copied, or from a past guest's visit): when the save writes that code (a new
    // row, or an edit whose code differs from the one read) and it names no account as the save
    // begins, it is refused with "<code> Kodlu cari bulunamadı." (CariYokMesaji), nothing written.
    bool kopyaCarisi = false;
    // The overlap question (when UYARIKULLAN is "1"); the audit row of an edit.
    bool cakismaSor = true;
    // The caller asked the overlap question itself (CakismaSorusu) and the answer was to go on:
    // the first round does not ask it again.
    bool cakismaOnaylandi = false;
    bool logYaz = true;
    // Work inside the save's transaction (connection, the row's ID; 0 for a new row before the
    // insert): `kilitOncesi` first, before the account, the room and the row are locked (the
    // program date read with its lock belongs here: every write that takes it takes it before
    // any account, room or booking, as the end of day and the account's rename do);
    // `kilitSonrasi` after the locks and the state test, before availability (a rule of its own
    // may throw IslemReddi); `yazimSonrasi` after the statement and its audit row.
    std::function<void(kp::db::Connection&, qint64 id)> kilitOncesi;
    std::function<void(kp::db::Connection&, qint64 id)> kilitSonrasi;
    std::function<void(kp::db::Connection&, qint64 id)> yazimSonrasi;
    // After the commit: reopen tcheckin on every row in `durum` (the card was opened outside its
    // list), then put tcheckin on the saved row when it is open (TDMSTOK::ImleciKonaklamayaKoy).
    bool tcheckinYenidenAc = false;
    bool tcheckinKonumla = true;
    // After the commit: write the folio balance back into AN_BAK.
    bool bakiyeYenile = true;
};

// The overlap question of a save, asked before the card's own checks: Yok when the setting
// UYARIKULLAN is not "1", the row has no room or nothing overlaps; Devam when the user goes on
// (`Onayla`); Dur otherwise.
enum class CakismaCevabi { Yok, Devam, Dur };
CakismaCevabi CakismaSorusu(TDMSTOK& dm, qint64 id, const QString& oda, const QDate& giris, const QDate& cikis,
                            const RezervasKaydetAyari& a);

// Saves the booking: `id` 0 inserts, otherwise updates that row. Returns the row's ID, or 0 when
// nothing was written (question answered no, refusal or error, already shown).
qint64 RezervasKaydet(TDMSTOK& dm, qint64 id, const RezervasDegerleri& degerler,
                      const RezervasKaydetAyari& ayar = {});

// The change list of an edit: the stored row `id` against the new values, column by column in
// the order of RezervasVeriKolonlari, "COL: old<ok>new/ " for each difference ("" when none).
// With `kolonlar` not empty only those columns are listed.
QString DegisiklikListesiOlustur(kp::db::Connection& c, qint64 id, const RezervasDegerleri& yeni,
                                 const QString& ok = QStringLiteral(" -> "), const QStringList& kolonlar = {});

// Every column of the stored row `id` (empty when there is none), typed as a dataset reads it.
RezervasDegerleri RezervasSatiriOku(kp::db::Connection& c, qint64 id);

// A text cut to the width of its REZERVAS column (other values unchanged).
QVariant RezervasKolonunaSigdir(const QString& kolon, const QVariant& deger);
