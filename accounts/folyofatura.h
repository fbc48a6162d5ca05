// The invoices the folio window starts for its stay: the nine commands differ in the buyer
// (the stay's current account, the guest, a taxpayer number kept on the stay), the amount
// handed over (none, the selected line, one department's total, the money received, one line
// per person) and their checks. This unit decides whether a command may run and what the new
// invoice window is prepared with; the folio window asks the question, shows the window and
// refreshes itself.
#pragma once

#include "accounts/fatura.h"
#include "platform/db/connection.h"
#include "hotel/oturum.h"

#include <QDate>
#include <QString>
#include <QStringList>

class TFEFaturaIsl;

enum class FolyoFaturaKomutu {
    CariFaturaKes,         // "Fatura Kes" (account)
    CariTutarFaturala,     // "Tutarı Faturala" (account)
    KonaklayanaFaturaKes,  // "Fatura Kes" (guest)
    TutarFaturala,         // "Tutarı Faturala" (guest; also the grid's pop-up item)
    IcerikIsimFat,         // "İçerik İsim Fat" (guest, one line per person)
    VknTutarFaturala,      // "Tutarı Faturala" under the stay's tax number
    VknIcerikIsimFat,      // "İçerik İsim Fat" under the stay's tax number
    DeptTutarFaturala,     // "Tutarı Faturala" (department sale)
    ParaFaturala,          // "Parayı Faturala"
};

// What the folio window shows of the stay and of its selected line.
struct FolyoFaturaKaynagi {
    bool konaklamaFolyosu = false;   // the in-house folio ("Konaklama Folyo Hareketleri")
    QString ID;                      // stay number (DBText23)
    QString ODEYEN, CARIKODU, MKODU, ADSOYADI, UYE, ODANO, ADRES, IL, ILCE, TCKIMLIK, MAIL;
    QDate RGTAR, RCITAR;
    QString satirId;                 // the selected folio line; empty when none
    kp::Para satirBorc;
    QString satirDept, satirDeptAdi;
    kp::Para alinanPara;             // the folio summary's money received
    QString kullanici;               // login name
};

// Shown, and the command goes on, when the computer's date is not the program date.
inline const QString TarihUyarisiMesaji =
    QStringLiteral(" T A R İ H   U Y A R I S I  \r\n Giriş tarihi günün tarihi değil\r\n Tarihleri kontrol edin");

// Whether the command runs: its checks in their order (right EKLE, the in-house folio, a stay,
// an account, a selected line, the payer, the stay's tax number). A failed check ends the
// command silently.
bool FolyoFaturaSerbest(FolyoFaturaKomutu komut, const FolyoFaturaKaynagi& k, const tkullanici& kullanici);
// The command's question.
QString FolyoFaturaSorusu(FolyoFaturaKomutu komut);

// The note of the invoice: form 'A', 'B' or 'C', each ending with the first three characters
// of the login name.
QString FolyoFaturaNotu(char form, const FolyoFaturaKaynagi& k);

// What the invoice window is prepared with.
struct FolyoFaturaHazirligi {
    FaturaAlici alici;               // the 24 values of FaturaBilgisiYaz
    QString efatura = QStringLiteral("0");
    bool aktarimVar = false;
    QString aktarimAciklama;
    VergiAyrimi ayrim;               // the handed-over amounts
    QString aktarimFolyoNo;
    QString deptKodu = QStringLiteral("01");   // whose rates a started line takes
    QString senaryo;                 // account buyer: written after FaturaBilgisiYaz
    QString not_, aciklama, kasa, unvan, trzmOranKutu;   // empty: left as prepared
    QString vkn;                     // taxpayer-number buyer
    bool sorgu = false;              // query the taxpayer, then take the number of its kind
    bool isimDoldur = false;         // one line per person
    bool faturaNoBulYaz = false;     // afterwards write the saved number into the stay
};
// Reads what the command needs (the department's rates, the account row, a department's total).
FolyoFaturaHazirligi FolyoFaturaHazirla(kp::db::Connection& bag, FolyoFaturaKomutu komut, const FolyoFaturaKaynagi& k);

// The account as an invoice buyer (CARILER by its code); an unknown code gives an empty buyer.
FaturaAlici CariFaturaAlicisi(kp::db::Connection& bag, const QString& mkodu, QString* efatura = nullptr);

// Prepares the created window in the callers' order: handed-over amounts, cash desks, the
// taxpayer kind, B_YENIClick, FaturaBilgisiYaz, then the boxes written directly, the taxpayer
// query with the next number, the per-person lines.
void FolyoFaturaPenceresiHazirla(TFEFaturaIsl& f, const FolyoFaturaHazirligi& h);

// The number of the invoice saved in the window, empty when none was saved there (so a cancel
// never writes an older invoice's number into the stay).
QString KaydedilenFaturaNo(const TFEFaturaIsl& f);
