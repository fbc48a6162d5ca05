// "Cari Bakiye Listesi": every account with its balance, recomputed from the postings before
// each listing (shared dataset QCARI); the statement of an account ("Detay") and the account
// picker of the cash desk's collection ("&Seç Kapat", to the target its caller passes).
#pragma once

#include "accounts/carigorunum.h"
#include "platform/ui/list_window.h"

class QPushButton;

class TFCariBakiyeRapor : public kp::ui::ListWindow {
    Q_OBJECT
public:
    explicit TFCariBakiyeRapor(QWidget* parent = nullptr);

    // The cash desk's picker: balances recomputed, every account listed, "&Seç Kapat" shown.
    void SecimIcin(CariSecimHedefi hedef);

    // The four listings, each after CariBakiyeYenile.
    void TumListe();          // "Tüm &Liste"
    void BakiyesiOlanlar();   // "Bakiyesi olanlar"
    void BorcBakiye();        // "Borç Bakiye": accounts that owe the hotel
    void AlacakBakiye();      // "Alacak Bakiye": accounts the hotel owes
    // The statement of the current account; a posting written there shows in the listing
    // afterwards, on the same account.
    void Detay();
    void SecKapat();

    QPushButton* oxButton3;   // "&Seç Kapat"

private:
    void listele(const QString& kosul);
    CariSecimHedefi hedef_;
    QString kosul_;   // the listing on show
};
