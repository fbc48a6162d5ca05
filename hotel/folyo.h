// The folio line (FOLYOISL) and what every screen that reads or changes folio lines shares:
// the balance KALAN with its two label sets, the rule that only the program date's lines may be
// changed, the cached balance REZERVAS.AN_BAK, the deletion record of a line, writing one line,
// the refund of a line and the deletion of a line. Check-out, the lists, the cash desk and the
// end of day call these too.
#pragma once

#include "platform/db/connection.h"
#include "platform/money/para.h"
#include "hotel/programtarihi.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>

class TDMSTOK;

// --- balance ----------------------------------------------------------------------------------

// SUM(BORC) of the folio, exact to the kuruş (0 for a folio without lines). Below 0 the guest
// owes; above 0 the guest has paid more than was charged.
kp::Para KALAN(kp::db::Connection& bag, qint64 folyoNo);
// The agency part's balance (lines with KISINO 'A').
kp::Para AcentaKALAN(kp::db::Connection& bag, qint64 folyoNo);

// Where a balance is shown: the folio window or the entry dialog (their labels differ).
enum class BakiyeYeri { FolyoPenceresi, GirisDialogu };
// "Müşteri Borçlu:" / "Bakiye Yok" / "Müşteri Alacak:" (folio window) or
// "Borç : " / "Bakiye Yok" / "Alacak : " (entry dialog); zero at kuruş precision.
QString BakiyeEtiketi(const kp::Para& kalan, BakiyeYeri yer);
// The amount as shown beside the label: the currency form with two decimals ("-120,00 TL").
QString BakiyeTutari(const kp::Para& kalan);

// Rewrites the stay's cached balance REZERVAS.AN_BAK from its lines (one statement). Every
// command that adds, changes, moves or deletes lines runs it in its transaction.
void AnBakYaz(kp::db::Connection& bag, qint64 folyoNo);

// --- which lines may be changed ---------------------------------------------------------------

inline const QString TarihFarkliMesaji =
    QStringLiteral("Sadece Günlük Kayıtlar Üzerinde İşlem Yapılabilir \r\nTarih farklı");
// A line may be edited, refunded or deleted only while its business date is the program date.
bool GunlukSatir(const QDate& satirTarihi, const QDate& programTarihi);

// --- one line -----------------------------------------------------------------------------------

// A line to insert. Texts are cut to their column widths when written; BORC is stored rounded
// to two decimals, half away from zero. A null QVariant writes NULL.
struct FolyoSatiri {
    qint64 FOLYONO = 0;
    QDate TARIH;
    QDateTime SAAT;
    QVariant RECID;
    QString KISINO;
    QString DEPT;
    QString ENO;
    QString NOTE;
    kp::Para BORC;
    QVariant ADISYON;
    QString IADE;
    int IT = 0;
    QString KULLANICI;
    QVariant EKBILGI;
    QVariant GELIR;
};
// Inserts the line with TTARIH/TSAAT the given moment; returns its ID.
qint64 FolyoSatiriEkle(kp::db::Connection& bag, const FolyoSatiri& s,
                       const QDateTime& simdi = QDateTime::currentDateTime());

// The deletion record of a stored line: one text line per column, label then value
// ("FOLYONO:", "TARIH  :", ... "GELIR  :"); empty when the line does not exist.
QString FolyoKayitDokumu(kp::db::Connection& bag, qint64 id);

// --- whose night a room charge is ---------------------------------------------------------------

// A room charge belongs to the stay it was posted for, wherever a transfer has moved the line:
// its NOTE begins with "F.No;" (the night's charge of the end of day and of the desk) or
// "FişNo;" (the folio window's charges) and that stay's number, read up to the first blank.
// A line whose note names no stay belongs to the folio it stands in.
qint64 OdaSatiriSahibi(const QString& note, qint64 folyoNo);
// The stay a room charge's note names after "F.No;" or "FişNo;"; 0 when it names none (a line
// typed in the line dialog, whose note is the desk's own text).
qint64 OdaNotuKonaklamasi(const QString& note);

// The room-department lines of one date that belong to the stay (OdaSatiriSahibi), in its own
// folio or moved into another, lowest ID first.
QList<qint64> KonaklamaninOdaSatirlari(kp::db::Connection& bag, qint64 konaklama, const QString& dept,
                                       const QDate& tarih);

// The department's posting type DEPART.TUR; null when no department has the code. A plain read,
// for what a window shows or checks before its write.
QVariant DepartmanTuru(kp::db::Connection& bag, const QString& kodu);
// The department a write puts a line under, read inside that write's transaction and held there
// (a share lock) until it ends: a rename or delete of the department, which locks the row and
// then looks for lines naming the code, waits for the line and then finds it; one renamed or
// deleted first leaves the code naming no department. Its TUR; null when there is none. Every
// write that puts a line under a department (a new line, an edit, the night's room charges)
// holds it through this.
QVariant DepartmanTut(kp::db::Connection& bag, const QString& kodu);
// DepartmanTut for a line's write: refused (IslemReddi, DepartmanYokMesaji) when no department
// has the code.
QString SatirDepartmaniTut(kp::db::Connection& bag, const QString& kodu);
// "<code> Kodlu departman bulunamadı.": the refusal of a line whose department is missing.
QString DepartmanYokMesaji(const QString& kodu);

// --- refund and deletion of a line ----------------------------------------------------------------

// Texts of the refund and the deletion.
inline const QString ZatenIadeMesaji = QStringLiteral("Bu işlem zaten iade edilmiş.");
inline const QString IadeSorusu = QStringLiteral("İşlem İade Yapılacaktır; Emin misiniz ");
inline const QString SilmeSorusu = QStringLiteral("Silme İşlemi Yapılacaktır; Emin misiniz ");

// Whether the stay whose folio holds a line takes a change of that line: "" when it does, else
// the refusal text. Read plainly before the question; with `kilitle`, inside the write, the
// stay's row is locked (before the line's) until the transaction ends. Given by the floor that
// knows the stays.
using FolyoSahibiDenetimi = std::function<QString(kp::db::Connection& bag, qint64 folyoNo, bool kilitle)>;

// --- changing a line by its ID ----------------------------------------------------------------------

// What a command that rewrites, moves or deletes a line by its ID holds the line to.
struct FolyoSatiriDegisikligi {
    // Judges the stay of each folio the change touches; none: no stay is judged (the cash-desk
    // lists, whose deletes go by the line's date alone).
    FolyoSahibiDenetimi sahibi;
    // The folio the command found the line in (the folio window's stay): a line that stands in
    // another folio now is not changed. -1: wherever the line stands.
    qint64 bulundugu = -1;
    // An edit that writes the line into a folio (the entry dialog's folio number): that folio's
    // stay is judged as well. -1: the line stays where it stands.
    qint64 yeni = -1;
};

// The line as the change locked it.
struct KilitliFolyoSatiri {
    qint64 folyoNo = 0;
    QDate tarih;
    kp::Para borc;
    QString iade;
};

// The one check every change of a line by its ID passes, inside the change's transaction and
// after the program date was taken with its lock: the stays of the folios the change touches
// (the folio the line stands in, and `yeni`) are taken with their locks, two in ID order, and
// judged by `sahibi`; then the line is locked. Folio 0 belongs to no stay and is not judged.
// Refusals (IslemReddi), nothing written: the line gone (DeletedRowMessage); a stay that takes
// no change (its refusal text); a line no longer in `bulundugu` (the refusal of the stay it
// stands in now, else ChangedRowMessage); a line moved into another folio between the look and
// the lock (ChangedRowMessage).
KilitliFolyoSatiri FolyoSatiriniKilitle(kp::db::Connection& bag, qint64 id, const FolyoSatiriDegisikligi& d);

// The refund of a line ("İade Bas"): refused for a line of another date than the program date,
// for a line already refunded and, with `sahibi`, for a line whose stay refuses it; asks
// IadeSorusu; then, in one transaction that first takes the program date with its lock, takes
// the line through FolyoSatiriniKilitle and checks again: BORC := -BORC, IADE := 'E',
// TTARIH/TSAAT now, the edit's audit row ("DUZENLE", BORC and IADE) when LogKaydet is "1", and
// AN_BAK. True when the line was refunded.
bool FolyoSatiriIadeEt(TDMSTOK& dm, qint64 id, const FolyoSahibiDenetimi& sahibi = {});

// The deletion of a line ("Kayıtı Sil"): refused for a line of another date than the program
// date (with `tarihMesaji`) and, with `sahibi`, for a line whose stay refuses it; asks
// SilmeSorusu; then FolyoSatiriKaldir; shows "Evrak Silindi". True when the line was deleted.
bool FolyoSatiriSil(TDMSTOK& dm, qint64 id, const QString& tarihMesaji = TarihFarkliMesaji,
                    const FolyoSahibiDenetimi& sahibi = {});
// The delete itself, without a question: one transaction that takes the program date with its
// lock, then the line through FolyoSatiriniKilitle (with `sahibi`: the stay judged under its
// lock), checks its date again (refused with `tarihMesaji`), deletes it, writes the audit row
// "SIL" with the line's deletion record after the delete when LogKaydet is "1" (user: the full
// name) and rewrites the stay's AN_BAK. True when the line was deleted.
bool FolyoSatiriKaldir(TDMSTOK& dm, qint64 id, const QString& tarihMesaji = TarihFarkliMesaji,
                       const FolyoSahibiDenetimi& sahibi = {});

// --- the summary of the folio window -------------------------------------------------------------

struct FolyoOzeti {
    kp::Para kalan;         // KALAN
    kp::Para faturaToplam;  // curfat: the stay's guest invoices (AYIR <> 'C')
    kp::Para odaToplam;     // curoda: the stay's TOPODATL + the in-house companions' TOPODATL
    kp::Para gunluk;        // pln_genel: ODAUCTL + ORTAKTOP
    kp::Para genelToplam;   // pln_gtoplam: ORTAKTOP x GECE + TOPODATL + companions' TOPODATL
    kp::Para alinanPara;    // gtoplam: signed sum of the lines of 'A' departments
};
FolyoOzeti FolyoOzetiHesapla(kp::db::Connection& bag, qint64 folyoNo);
