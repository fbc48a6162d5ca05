// TFKasaOdeIsl ("Harici Ödeme"): one payment made out of a cash department, opened by the cash
// totals list for a new payment (KasaOdemeAc). After the save it stays open in show mode, where
// the payment just saved can be deleted again ("Kayıtı Sil").
#pragma once

#include "accounts/kasagorunum.h"

class TFKasaOdeIsl : public KasaPenceresi {
    Q_OBJECT
public:
    explicit TFKasaOdeIsl(QWidget* parent = nullptr);

    // Starts a new payment: mode 2, amount 0, "ODEME", "333333", the program date, the time.
    void YeniOdeme();

    bool KAYDETClick();     // "F5 Kaydet"
    void BTNSILClick();     // "Kayıtı Sil"

    QPushButton* KAYDET;
    QPushButton* BTNSIL;

protected:
    void saveRecord() override { KAYDETClick(); }
};

// Opens the payment window for a new payment, modally.
void KasaOdemeAc(QWidget* parent);
