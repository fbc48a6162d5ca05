// "Hesap Girişi": one posting of a current account, entered, shown, edited or deleted. Opened
// by the statement (TFCariHareketListesi), which it tells about a save or a delete.
#pragma once

#include "platform/db/row_update.h"
#include "platform/ui/record_window.h"

#include <QDate>
#include <functional>

struct CariHareket;

namespace kp::ui { class DateBox; }
class QLabel;
class QLineEdit;
class QPushButton;

class TFCariHesap : public kp::ui::RecordWindow {
    Q_OBJECT
public:
    explicit TFCariHesap(QWidget* parent = nullptr);

    void HesapKoduYaz(const QString& kodu);
    void YeniHesap();
    void HesapGoster(const QString& id);

    // After a save: the posting's account code and ID. After a delete: the window closes and
    // `silindi` runs.
    std::function<void(const QString& kodu, qint64 id)> kaydedildi;
    std::function<void()> silindi;

    QLineEdit* TXTID;
    QLineEdit* TXTKULLANICI;
    kp::ui::DateBox* txtVADE;
    kp::ui::DateBox* TXTTARIH;
    QLineEdit* TXTEVRAKNO;
    QLineEdit* TXTTUR;
    QLineEdit* TXTALACAK;
    QLineEdit* TXTBORC;
    QLineEdit* TXTACIKLAMA;
    QLabel* TXTKODU;
    QLabel* TXtKHESAP;
    QPushButton* BTNKAYDET;
    QPushButton* BTNDuzelt;
    QPushButton* oxSIL;
    QPushButton* AdvGlowButton1;

    void oxSILClick();

protected:
    void saveRecord() override;
    void editRecord() override;

private:
    // The posting as the boxes hold it; `gecerli` false when an amount box holds no amount.
    CariHareket hareket(bool* gecerli = nullptr) const;
    kp::db::ShownRow okunan_;   // the posting as shown, and the window's values then
};
