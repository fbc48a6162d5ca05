// Current accounts (agencies and companies on credit): the account record CARILER, its postings
// CARIISL and the services the account windows share — the balance, the balance cache, the
// card's checks and save, the in-use test, the posting save and delete, the account delete,
// the search, and the code rename and merge.
//
// Codes compare the Turkish case-insensitive way everywhere (TRFOLD): "ışık" and "IŞIK" are
// one account. Every value reaches SQL as a bound parameter; every operation that writes runs
// in one scoped transaction, its audit row after its statement.
#pragma once

#include "platform/db/connection.h"
#include "platform/db/row_update.h"
#include "platform/db/params.h"
#include "platform/money/para.h"
#include "hotel/yardimci.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <optional>

class TDMSTOK;

// --- the account card's columns ---------------------------------------------------------------

// One column of CARILER as the card shows it: the box (its objectName), its label, the most
// characters the box takes (0: not a text box of the card) and the column width the save cuts to.
struct CariAlani {
    QString kolon;
    QString kutu;
    QString etiket;
    int kutuEn;
    int kolonEn;
};
// The text columns of the card in the table's column order (ID, TARIH, the money columns and
// EFatura are handled apart).
const QList<CariAlani>& CariAlanlari();

// --- the account a posting names -------------------------------------------------------------

// "<code> Kodlu cari bulunamadı.": the refusal of a posting whose account is missing.
QString CariYokMesaji(const QString& kodu);
// The account's code as stored (compared Turkish case-insensitively with `kodu`), "" when no
// account has it. Every writer of a posting reads it inside the transaction that writes the
// posting: the account's row is then held with a share lock until that transaction ends, so a
// delete, rename, merge or code change of the account (each locks the row first) waits for the
// posting and then finds it; one that got in first leaves the code naming no account, and the
// posting is refused.
// A posting that rests on the account's balance (the cash desk's collection of an amount filled
// from it, and its payback of the account's credit) passes `bakiyeyeGore`: the row is then locked for update, so the other writers of the
// account's postings, which hold it shared, wait until this transaction ends, and the balance
// read next stays as read until the posting is written.
QString CariHesabiTut(kp::db::Connection& bag, const QString& kodu, bool bakiyeyeGore = false);
// The same hold for a booking, a stay or a companion written with the account code `kodu`, taken
// right after the program date's lock where the write takes it, else first, before any room,
// booking, companion or cancelled row: a rename or merge of the account (the date, then the
// account, then the rows it rewrites) waits until the write is committed and then rewrites its
// row too. True when the code is empty or an account's (held now); false when no account has it
// (a rename committed before took it); the write decides whether that refuses it.
bool KayitCarisiniTut(kp::db::Connection& bag, const QString& kodu);
// True when an account has the code (compared as CariHesabiTut does), read without a lock.
bool CariKoduVar(kp::db::Connection& bag, const QString& kodu);

// --- balance ----------------------------------------------------------------------------------

// SUM(BORC) - SUM(ALACAK) of the account's postings, a missing sum counting as 0. Exact
// (fixed-point); compare it with isZeroKurus().
kp::Para CariBakiye(kp::db::Connection& bag, const QString& kodu);
// The label beside a balance: "Bakiye : " (statement) or "Bakiyeli : " (account list) when it
// is not zero at kuruş precision, "Bakiye Yok" when it is.
QString BakiyeEtiketi(const kp::Para& bakiye, bool listede);
// Every account's cached BAKIYE becomes its balance (0 without postings): one UPDATE, in its own
// transaction (or the caller's) after the rows are locked in ID order.
void CariBakiyeYenile(kp::db::Connection& bag);

// --- card -------------------------------------------------------------------------------------

// The save's required-field check: the joined warning, empty when all is there.
QString CariKontrol(const QString& mkodu, const QString& unvan, const QString& vergiNo);
// True when no account other than `kendiId` (0: a new card) holds the code.
bool KodTekrarKontrol(kp::db::Connection& bag, const QString& mkodu, qint64 kendiId);
// True when a posting, a reservation or stay or one of their companions (archived ones too:
// GIDEN, GIDENBERABER), a cancelled booking (IPTAL) or an invoice carries the code (Turkish
// case-insensitive).
bool CariKullanimda(kp::db::Connection& bag, const QString& mkodu);

inline const QString KodKilitliMesaji =
    QStringLiteral("İşlem Onaylanmadı Nedeni :\r\nCari kodu kullanımda!\r\n"
                   "Kodu \"Cari kodu değiştir\" ile değiştirin!");

struct CariKayitSonucu {
    bool tamam = false;
    QString mesaj;        // the warning to show when not saved
    bool kodHatasi = false; // the refusal concerns the code (focus back to the code box)
    qint64 id = 0;        // the saved row's ID
};
// Saves the card: `degerler` holds the columns of CariAlanlari() by column name, plus TARIH
// (QDate) and EFatura (0/1). `id` 0 inserts, otherwise updates that row. Checks, then one
// transaction that checks the code again (no other account holds it; a changed code only while
// the account is unused) and writes; a code taken meanwhile by another workstation (the unique
// index) gives the same refusal. BBAKIYE, KBAKIYE and BAKIYE are written 0.
// An edit passes `okunan` (the row as read, and the card's values then): only the columns the
// card changed are written, each while it still holds the value read (KULLANICI and the three
// balances go along uncompared); nothing changed writes nothing; a column changed at another workstation refuses
// with "Kayıt başka bir kullanıcı tarafından değiştirilmiş." (an account deleted there: "Kayıt
// başka bir kullanıcı tarafından silinmiş.") and sets `okunan->changedElsewhere`. An edit
// without the row as read writes nothing and is refused as changed.
CariKayitSonucu CariKaydet(kp::db::Connection& bag, const QMap<QString, QVariant>& degerler,
                           qint64 id, kp::db::ShownRow* okunan = nullptr);

// --- account delete ---------------------------------------------------------------------------

inline const QString BakiyesiVarMesaji = QStringLiteral("Bakiyesi Var Silinemez");
inline const QString HareketGormusMesaji = QStringLiteral("Hareket Görmüş Önce hareketlerini silin");
// Deletes the account in one transaction after its guards, tested inside it: a balance other
// than zero, a reservation or stay not departed, or any posting refuse. Returns the warning
// ("" when deleted). `okunan` is the row as the list read it (kp::db::currentRow): a row another
// workstation changed since is not deleted ("Kayıt başka bir kullanıcı tarafından
// değiştirilmiş."); a row already gone deletes nothing ("Kayıt başka bir kullanıcı tarafından
// silinmiş.").
QString CariSil(kp::db::Connection& bag, qint64 id, const QMap<QString, QVariant>& okunan = {});

// --- search -----------------------------------------------------------------------------------

// The WHERE part of the account list's search (code and title contain the texts, Turkish
// case-insensitive, the texts' own % _ \ matching literally), with its values in `p`.
QString CariAramaKosulu(const QString& kod, const QString& unvan, kp::db::Params& p);
// The title of the account with the code (folded), "" when none.
QString CariUnvanBul(kp::db::Connection& bag, const QString& kodu);
// The ID of the account with the code (folded), 0 when none: the account across a rename.
qint64 CariIdBul(kp::db::Connection& bag, const QString& kodu);
// The code of the account with that ID as stored now, nullopt when none has it.
std::optional<QString> CariKoduBul(kp::db::Connection& bag, qint64 id);

// --- postings ---------------------------------------------------------------------------------

struct CariHareket {
    qint64 ID = 0;
    QString KODU;
    QDate TARIH;
    QString EVRAKNO;
    QString ACIKLAMA;
    QString TUR;
    std::optional<kp::Para> BORC;    // empty box: NULL
    std::optional<kp::Para> ALACAK;
    QDate VADE;
    QString KULLANICI;
};
// The statement's query: the postings that pass `kosul` (a condition on the alias I of CARIISL,
// values bound by the caller) with the account's title CARIUNVAN, in date order.
QString CariHareketSorgusu(const QString& kosul);
std::optional<CariHareket> CariHareketOku(kp::db::Connection& bag, qint64 id);
// The posting's columns as its save binds them, by column name: texts cut to their columns, an
// empty amount NULL, DBORC, DALACAK and KHESAP 0. What the posting window keeps of its own
// values right after it read a posting (kp::db::ShownRow::shown).
QMap<QString, QVariant> CariHareketDegerleri(const CariHareket& h);
// Writes a new posting (ID 0; the new ID is written back) or updates one, with its edit audit
// row (when LogKaydet is "1") after the statement, in one transaction. Texts are cut to their
// columns. An edit writes only the columns changed since the posting was read, each while it
// still holds the value read (VADE, KULLANICI, DBORC, DALACAK and KHESAP go along uncompared);
// nothing changed writes nothing and no audit row. The posting window passes `okunan` (the row
// as read, kp::db::readRow, and CariHareketDegerleri of the window then); an edit without it
// writes nothing and is refused as changed. Returns "" when saved; a posting another
// workstation changed meanwhile is refused with "Kayıt başka bir kullanıcı tarafından
// değiştirilmiş.", one it deleted with "Kayıt başka bir kullanıcı tarafından silinmiş.", and
// `okunan->changedElsewhere` is set. Throws on a database error (after the rollback).
QString CariHareketKaydet(TDMSTOK& dm, CariHareket& h, kp::db::ShownRow* okunan = nullptr);
// Kinds that the posting window never deletes.
bool KorunanHareketTuru(const QString& tur);
// Deletes exactly the posting `id` with its delete audit row (full name of the user), in one
// transaction, while it still holds what the window read (`okunan`, kp::db::readRow; empty:
// whatever it holds). Nothing for ID 0 or a protected kind; true when deleted. A posting another
// workstation changed since is not deleted and `red` reads "Kayıt başka bir kullanıcı tarafından
// değiştirilmiş.", one already gone "Kayıt başka bir kullanıcı tarafından silinmiş.".
bool CariHareketSil(TDMSTOK& dm, qint64 id, const QMap<QString, QVariant>& okunan = {}, QString* red = nullptr);

// --- code rename and merge --------------------------------------------------------------------

enum class KodDegisSonucu { Tamam, IkiKodGerekli, KodYok, Hata };
// Rename: the account `eski` gets the code `yeni`, which no account holds; the account row,
// reservations, companions, postings, departed stays, departed companions and cancelled
// bookings follow.
// Merge: every reference to `kaynak` moves to the existing account `hedef`; the source row stays.
// Each is one transaction that takes the program date's lock first, as every writer of stays,
// then the accounts, and repeats the code test inside; any error rolls everything back and its
// own text (the engine's, for a failed statement) comes back in `hata`. Invoices keep the code they were made out to.
KodDegisSonucu CariKodDegistir(kp::db::Connection& bag, const QString& eski, const QString& yeni,
                               QString* hata = nullptr);
KodDegisSonucu CariBirlestir(kp::db::Connection& bag, const QString& kaynak, const QString& hedef,
                             QString* hata = nullptr);
