// TFDCash ("Departman Gelir ve Tahsilat Kontrol"): for the program date and every department,
// what was posted to room folios, what was posted to the department at all and what was taken
// in cash for it by walk-in sales.
#pragma once

#include "platform/ui/list_window.h"

#include <QDate>

class QLabel;

class TFDCash : public kp::ui::ListWindow {
    Q_OBJECT
public:
    explicit TFDCash(QWidget* parent = nullptr);

    void OXYENILEClick();       // "Yenile": the program date read again
    void dxButton8Click();      // "&Detay Göster": the day's lines of the current department
    void oxButton3Click();      // "Peşin Satış"
    void BTNYAZDIRClick();      // "F12 Yazdır"

    QLabel* LDEPT;
    QLabel* LDEPTADI;
    kp::db::Dataset* QDG;
    QDate tarih() const { return tarih_; }

private:
    void satirDegisti();
    QDate tarih_;
};
