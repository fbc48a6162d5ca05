// What the account windows share on screen: money boxes, the account pickers' targets and the
// cards' account box (CariDoldur).
#pragma once

#include "platform/db/dataset.h"
#include "platform/money/para.h"

#include <QString>
#include <functional>
#include <optional>

class QComboBox;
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

// Writes a text into the box of the window named so (line edit, combo box or label); a missing
// box is left out.
void KutuYaz(QWidget* pencere, const QString& kutuAdi, const QString& metin);

// The bulk reservation entry: its TXTCARIKODU gets the code.
CariSecimHedefi TopluRezCariHedefi(QWidget* topluGiris);
// The invoice window: the buyer boxes get the account (the invoice number stays).
CariSecimHedefi FaturaCariHedefi(QWidget* fatura);
// The cash desk's collection: TXTEKBILGI the code, TXTNOTE the title + " Gelen.", TXTBORC the
// balance, TXTRECID "999999", the label LCarikodu shown with the code.
CariSecimHedefi KasaCariHedefi(QWidget* kasa);

// The stay and reservation cards' account box: the items of CBCARIKODUADI are every account's
// title, TXTCARIKODU gets the code and CBCARIKODUADI the title of the account with that code
// (compared without letter case; empty when there is none).
void CariDoldur(QLineEdit* TXTCARIKODU, QComboBox* CBCARIKODUADI, const QString& kod);
