// The cash desk: the movements of the cash departments that belong to no stay (advances,
// carry-overs out, collections from current accounts, payments out), walk-in cash sales, and
// the SQL behind the cash totals, the revenue check and the day's cash lines.
//
// Every save checks its input, reads the program date again and writes the line (and a
// collection's account posting) in one scoped transaction; a refusal is shown after the
// rollback and nothing is written.
#pragma once

#include "platform/db/connection.h"
#include "platform/money/para.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>
#include <optional>
#include <vector>

class TDMSTOK;

// --- movement kinds (ENO of a cash-desk line) -------------------------------------------------

namespace KasaHareketTuru {
inline const QString Avans = QStringLiteral("AVANS");
inline const QString Devir = QStringLiteral("DEVIR");
inline const QString Odeme = QStringLiteral("ODEME");
inline const QString CariTahsilat = QStringLiteral("CARITAH");
} // namespace KasaHareketTuru

// The three kinds the movement window records.
enum class KasaIslemCinsi { Avans, Devir, CariTahsilat };

// What the opener presets for a kind.
struct KasaOnAyari {
    QString ENO;
    QString RECID;
    QString NOTE;
    QString EKBILGI;
    QString ekBilgiBasligi;     // caption of the extra-text box (Label7)
    QString IADE;
    QString KISINO;
    QString GELIR;
    bool ekBilgiDegisir = true; // the extra-text box can be typed into
    bool cariSecimi = false;    // the account picker is offered: the save is a collection
};
KasaOnAyari KasaIslemOnAyari(KasaIslemCinsi cins);

// The receipt code a collection carries once its account is picked.
inline const QString CariTahsilatRecid = QStringLiteral("999999");

// --- departments ----------------------------------------------------------------------------------

struct KasaDepartmani {
    QString KODU;
    QString ADI;
    QString TUR;
    int ISLEMTURU = 0;
};
// The department with the code (compared without letter case); nothing for an empty code.
std::optional<KasaDepartmani> DepartmanKoduBul(kp::db::Connection& bag, const QString& kodu);
// The department with the name (exactly as listed).
std::optional<KasaDepartmani> DepartmanAdiBul(kp::db::Connection& bag, const QString& adi);
// Names of the cash departments (ISLEMTURU 3), or of all the others, in code order.
QStringList KasaDepartmanAdlari(kp::db::Connection& bag, bool kasalar = true);
inline bool KasaDepartmaniMi(const KasaDepartmani& d) { return d.ISLEMTURU == 3; }

// --- sign rules -----------------------------------------------------------------------------------

// A movement: +|amount|, or -|amount| when IADE is "E"; the department plays no part.
kp::Para KasaIsareti(const kp::Para& tutar, const QString& iade);
// A payment out: money leaves the desk, so without IADE it is -|amount| whatever sign was typed
// ("150" and "-150" both lower the cash by 150); with IADE "E" +|amount| for a department of
// TUR "A", -|amount| for any other.
kp::Para OdemeIsareti(const kp::Para& tutar, const QString& iade, const QString& deptTur);

// --- saves ----------------------------------------------------------------------------------------

// A movement or a payment out as its window holds it.
struct KasaHareketi {
    QString DEPT;
    QString DEPTADI;            // the name box (checked only)
    kp::Para TUTAR;             // as typed
    QString NOTE;
    QString IADE;
    QString EKBILGI;
    QString RECID;
    QString KISINO;
    QString ENO;
    QString GELIR;
    QString KULLANICI;
    QTime SAAT;                 // when the window started the movement
    // A collection from an account: the code the picker left (the label's text); the save
    // refuses a code that names no account.
    std::optional<QString> cariKodu;
    // The account's balance the picker filled the amount from, while the amount box still holds
    // that fill; none for an amount typed by hand.
    std::optional<kp::Para> doldurulanBakiye;
};

// What a save wrote: the line's ID, its business date and its signed amount.
struct KasaKaydi {
    qint64 ID = 0;
    QDate TARIH;
    kp::Para BORC;
};

inline const QString KayitliMesaji = QStringLiteral("Kayitli");
inline const QString DepartmanYokEki = QStringLiteral(" Kodlu departman bulunamadı.");
// "-iade carinin alacağını aşamaz (Alacak : 200,00 TL)": the refusal of a payback beyond the
// account's credit, naming the credit as read ("0,00" when there is none).
QString IadeAlacagiAsarMesaji(const kp::Para& alacak);

// Advance, carry-over out or collection. Refusals, in order: the code of no cash department
// ("<code> Kodlu departman bulunamadı."), a collection whose account is unknown ("<code> Kodlu
// cari bulunamadı."), the three-part input check; then the sign rule, the line dated on the
// program date read at the save and, for a collection, the account's posting (ALACAK = the
// signed amount) — all in one transaction. Nothing when refused or failed.
// The program date is read with its lock first, then the account is held (CariHesabiTut). An
// amount filled from the account's balance (`doldurulanBakiye`) collects that balance once: the
// account held alone, the sum of its postings (CariBakiye, not the cached BAKIYE) must still be
// that balance to the kuruş, checked before the input check (a balance below 0 filled 0). When another desk's collection or posting changed it meanwhile,
// nothing is written, `bakiyeDegisti` runs (the window fills the amount from the balance as it
// now stands) and "Kayıt başka bir kullanıcı tarafından değiştirilmiş." shows. A typed amount
// is an ordinary collection.
// A collection with IADE "E" pays the account's credit back: the account held alone as well,
// after the input check the credit (minus the sum of its postings, 0 for an account at 0 or
// owing) is read under that hold, and an amount beyond it at kuruş precision is refused with
// IadeAlacagiAsarMesaji, nothing written. So one credit is paid back once, by one desk.
std::optional<KasaKaydi> KasaHareketKaydet(TDMSTOK& dm, const KasaHareketi& h,
                                           const std::function<void()>& bakiyeDegisti = {});
// A payment out ("ODEME", RECID "333333", KISINO "0", GELIR "0"): the same checks without the
// account, the payment sign rule, one transaction.
std::optional<KasaKaydi> KasaOdemeKaydet(TDMSTOK& dm, const KasaHareketi& h);

// A walk-in cash sale: the sales department's code goes into ENO, the cash department's into
// DEPT, the amount exactly as typed, IT 1; RECID, KISINO, ADISYON, IADE, EKBILGI and GELIR stay
// NULL.
struct PesinSatis {
    QString satisDept;
    QString kasaDept;
    QString NOTE;
    QString KULLANICI;
    kp::Para TUTAR;
    QTime SAAT;                 // when the sale was started
};
inline const QString GelirDeptYokMesaji = QStringLiteral("Gelir Departman Kodu bulunamadı.");
inline const QString KasaDeptYokMesaji = QStringLiteral("Kasa Departman Kodu bulunamadı.");
inline const QString TutarYokMesaji = QStringLiteral("-tutar yok");
// Refuses an empty or unknown sales department, a cash department that is not a cash desk and
// a zero amount, each with its text; otherwise one line in one transaction.
std::optional<KasaKaydi> PesinSatisKaydet(TDMSTOK& dm, const PesinSatis& s);

// --- totals -----------------------------------------------------------------------------------------

// Which departments, which break-down and which dates a totals query covers.
enum class KasaKapsami { KasaDepartmanlari, TumDepartmanlar };
enum class KasaKirilimi { Departman, Kullanici };
enum class KasaDonemi {
    Gun,        // TARIH = :TARIH1
    Aralik,     // :TARIH1 <= TARIH <= :TARIH2
    Itibaren,   // TARIH >= :TARIH1
};
// The five buckets and BAKIYE per (TARIH, [KULLANICI,] DEPT) over the live and the archived
// lines together (UNION ALL: equal lines both count), ADI from DEPART, each bucket the exact
// sum rounded to kuruş (0 when nothing matches). A NULL ENO falls into no bucket.
// Columns: TARIH, [KULLANICI,] DEPT, ADI, AVANSTUTAR, TAHSILAT, CARITUTAR, ODEME, DEVIRTUTAR,
// BAKIYE; ordered by TARIH, [KULLANICI,] DEPT.
QString KasaToplamSql(const kp::db::Connection& bag, KasaKapsami kapsam, KasaKirilimi kirilim, KasaDonemi donem);

struct KasaToplami {
    QDate TARIH;
    QString KULLANICI;
    QString DEPT;
    QString ADI;
    kp::Para AVANSTUTAR, TAHSILAT, CARITUTAR, ODEME, DEVIRTUTAR, BAKIYE;
};
std::vector<KasaToplami> KasaToplamlari(kp::db::Connection& bag, KasaKapsami kapsam, KasaKirilimi kirilim,
                                        KasaDonemi donem, const QDate& tarih1, const QDate& tarih2 = {});

// The day's lines of the departments of one kind (3 cash desks, 4 credit), live and archived
// (:TARIH). Kind 3: ID, FOLYONO, TARIH, SAAT, RECID, KISINO, DEPT, ENO, NOTE, BORC, IADE,
// EKBILGI, KULLANICI, ADI, PESINSATIS ordered by ID; kind 4 without ID and PESINSATIS, ordered
// by TARIH, DEPT, SAAT.
QString KasaGunSatirlariSql(int islemTuru);

// The revenue check of one day (:TARIH), one row per department: DEPT, DEPTADI, GELIR (lines
// of stays with a room), PESIN (all its lines), ODENEN (minus the walk-in sales made for it),
// KREDI = GELIR - PESIN and KALAN = PESIN - ODENEN (an empty sum counting as 0 there). Only
// live lines.
QString DepartmanGelirSql(const kp::db::Connection& bag);

// The collections list: the lines of the cash departments of one day (:TARIH), live and
// archived, as the cash totals count them; or every live line of every department and date.
// Each with the department's ADI, ISLEMTURU, TUR, the stay's ACIKLAMA ("room name / dd.MM.yyyy
// - dd.MM.yyyy", the stay of an archived line read from GIDEN) and PESINSATIS (the name of the
// department whose code is the line's ENO); ordered by DEPT, TARIH, SAAT, ID.
QString TahsilatListesiSql(const kp::db::Connection& bag, bool gunluk);
