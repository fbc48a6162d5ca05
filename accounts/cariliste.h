// "Cari Kart Listesi": the account list on the shared dataset QYENICARI — search, the account
// card, the statement, the balance, delete, print and export — and the account picker of the
// bulk reservation entry and the invoice window. The caption is the caller key: it decides
// whether "Hareketleri" shows and whether "Seç Kapat" hands the account to the caller's target.
#pragma once

#include "accounts/carigorunum.h"
#include "platform/ui/list_window.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

class TFCariListe : public kp::ui::ListWindow {
    Q_OBJECT
public:
    explicit TFCariListe(QWidget* parent = nullptr);

    // The caller key and, for the pickers, the target of "Seç Kapat" (its button then shows).
    void CagiranAnahtari(const QString& baslik, CariSecimHedefi hedef = {});

    // Opens the list as the callers with a "SELECT * FROM CARILER" list do: QYENICARI reopened
    // before, closed after.
    static void Ac(QWidget* ebeveyn, const QString& baslik, CariSecimHedefi hedef = {});

    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLabel* LBakiye;
    QLineEdit* CURBAKIYE;
    QPushButton* oxButton3;      // "Hareketleri"
    QPushButton* btn_seckapat;

    void ListeFiltrele();
    void BTNYENIClick();
    void BTN_gosterClick();
    void oxButton3Click();
    void btn_bakiyeClick();
    void BTNSILClick();
    void btn_seckapatClick();
    void bTNyazdirClick();
    void Btn_faturaClick();
    void CariKartaKesilenFaturalar1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int r) override;

private:
    QString guncel(const char* alan) const;
    CariSecimHedefi hedef_;
    QTimer* aramaZamani_;
};
