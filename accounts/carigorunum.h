// What the account windows share on screen: money boxes, the account pickers' targets and the
// cards' account box (CariDoldur).
#pragma once

#include "platform/db/dataset.h"
#include "platform/money/para.h"

#include <QString>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

// A money box (kp::ui::MoneyBox: "1.234,56", the typed-amount rule, two decimals).
QLineEdit* ParaKutusu(QWidget* ebeveyn, const QString& ad);
// The box's amount: nullopt when empty; *gecerli false when the text is no amount.
std::optional<kp::Para> ParaKutusuOku(const QLineEdit* kutu, bool* gecerli = nullptr);

// --- account pickers ---------------------------------------------------------------------------

// What the account list or the balance list hands the chosen account to: the picker's
// dataset positioned on it. The caller passes it; the picker never looks for a window.
using CariSecimHedefi = std::function<void(const kp::db::Dataset& cari)>;

// The account list's caller keys (its captions): they decide whether "Hareketleri" shows and
// whether "Seç Kapat" hands the account to the caller's target.
inline const QString CariListeBasligi = QStringLiteral("Cari Kart Listesi");
inline const QString CariListeHareketBasligi = QStringLiteral("Cari Kart Listesi ve Hareketleri");
inline const QString FaturaCariBasligi = QStringLiteral("Fatura Cari Listesi");
inline const QString TopluRezCariBasligi = QStringLiteral("Toplu Rez. Cari Listesi");
inline const QString RezervasyonCariBasligi = QStringLiteral("Rezervasyon Cari Listesi");

// The bulk reservation entry: its TXTCARIKODU gets the code.
CariSecimHedefi TopluRezCariHedefi(QLineEdit* TXTCARIKODU);

// The invoice window's buyer boxes that an account fills (a null box is left out).
struct FaturaAliciKutulari {
    QLineEdit *txtAliciVKN = nullptr, *TXTAliciMail = nullptr, *txtMKODU = nullptr, *TXTCARIKODU = nullptr,
              *txtAdres = nullptr, *txtVergiDairesi = nullptr, *txtUnvan = nullptr, *TXTMersisNo = nullptr,
              *TXTTicaretSicilNo = nullptr, *TXTCountryCode = nullptr, *TXTCountryName = nullptr,
              *TXTParaBirimiCode = nullptr, *TXTParaBirimiName = nullptr, *TXTAdi = nullptr, *TXTSoyadi = nullptr,
              *TXTEFatura = nullptr, *TXTWebSite = nullptr, *TXTILCE = nullptr, *TXTIL = nullptr,
              *txtMukTipi = nullptr, *TXTSenaryo = nullptr;
};
// The invoice window: the buyer boxes get the account (the invoice number stays).
CariSecimHedefi FaturaCariHedefi(const FaturaAliciKutulari& kutular);

// The cash desk's collection boxes that an account fills (a null box is left out).
struct KasaCariKutulari {
    QLineEdit *TXTEKBILGI = nullptr, *TXTNOTE = nullptr, *TXTBORC = nullptr, *TXTRECID = nullptr;
    QLabel* LCarikodu = nullptr;
    // Keeps the balance the amount was filled from, for the save (KasaHareketi::doldurulanBakiye).
    std::optional<kp::Para>* doldurulanBakiye = nullptr;
};
// The cash desk's collection: TXTEKBILGI the code, TXTNOTE the title + " Gelen.", TXTBORC the
// balance (KasaTutariDoldur), TXTRECID "999999", the label LCarikodu shown with the code.
CariSecimHedefi KasaCariHedefi(const KasaCariKutulari& kutular);
// The collection's amount filled from the account's balance: TXTBORC shows it, to the kuruş, or
// 0 when the balance is below 0 (the account is in credit: nothing to collect), and
// `doldurulanBakiye` (when given) keeps the balance until the amount is typed over.
void KasaTutariDoldur(QLineEdit* TXTBORC, std::optional<kp::Para>* doldurulanBakiye, const kp::Para& bakiye);

// The stay and reservation cards' account box: the items of CBCARIKODUADI are every account's
// title, equal titles in code order and each followed by its code ("Kestane Turizm (ACN009)"),
// each entry carrying its own account (its ID, which a rename keeps); TXTCARIKODU gets the code
// and CBCARIKODUADI shows the entry of the account with that code (compared without letter case;
// none when there is none).
void CariDoldur(QLineEdit* TXTCARIKODU, QComboBox* CBCARIKODUADI, const QString& kod);
// The code of the account the chosen entry of CBCARIKODUADI carries, as stored now (a rename
// since the list was filled gives the new code); nullopt when no entry is chosen or its account
// is gone.
std::optional<QString> SecilenCariKodu(const QComboBox* CBCARIKODUADI);
