// Tfcout, "Check Out Misafir Bilgileri": the stays checked out and still in REZERVAS (DURUM
// 'G') on the data module's tcheckin with their companions (Qberaber). Search boxes (bound
// patterns; the number matched as text), the departures or arrivals of a date, the read-only
// folio, the invoice number, the undo of a check-out of the program date, print and export.
#pragma once

#include "platform/db/params.h"
#include "platform/ui/list_window.h"
#include "hotel/cikti.h"

#include <QDate>
#include <optional>

namespace kp::ui { class DateBox; }
class QLabel;
class QLineEdit;
class QTabBar;
class QTimer;

// The search's condition on REZERVAS: DURUM 'G' and, for each non-empty text, the number as text,
// the name (Turkish case-insensitive), the identity number and the account code containing it.
struct CoutAramasi {
    QString id, ad, tcKimlik, cariKodu;
};
QString CoutAramaKosulu(const CoutAramasi& a, kp::db::Params& p);

// "Fatura No Yaz ?" of the stay `id`, whose box opened on `okunan`: the text entered goes into
// FATNO only, cut to the column's width, while FATNO still holds `okunan`, with DEGISIKLIK the
// login name (KonaklamaKolonuYaz); a number another desk saved meanwhile is refused with
// "Kayıt başka bir kullanıcı tarafından değiştirilmiş." and nothing is written. A cancelled box
// writes DEGISIKLIK alone. Nothing without DUZELT. True when written.
bool CoutFaturaNoYaz(qint64 id, const std::optional<QString>& faturaNo, const QVariant& okunan);

class Tfcout : public kp::ui::ListWindow {
    Q_OBJECT
public:
    explicit Tfcout(QWidget* parent = nullptr);
    ~Tfcout() override;

    void CoutAra();                 // the search boxes
    void TumListe();                // F11
    void TarihindeCikanlar();
    void TarihindeGirenler();
    void GunCikanlari();            // departures of the program date
    void FolyoBilgileri();
    void FaturaNoYaz();
    void CInGeriAl();
    void Yazdir();
    // What the print hands to the templates: the grid's rows in its order with their companions.
    RaporIstegi YazdirmaIstegi();

    QLineEdit* ARA_ID;
    QLineEdit* ARA_AD;
    QLineEdit* ARA_ODANO;           // the identity number
    QLineEdit* ARA_CARIKODU;
    kp::ui::DateBox* DateTimePicker1;
    QLabel* DBTADSOYADI;
    QLabel* DBTNOTE;
    kp::ui::DataGrid* BeraberGrid;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void oku(const QString& kosul, const kp::db::Params& p, const QString& siralama);
    void bilgiYaz();
    QTimer* aramaZamani_;
};
