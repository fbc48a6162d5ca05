// TFKasaIsl ("Folyo / Kasa İşlemleri"): one movement of a cash department that belongs to no
// stay — an advance, a carry-over out or a collection from a current account. The cash totals
// list opens it for one kind (KasaIslemAc); after the save it stays open in show mode, where the
// line can be printed. It never edits or deletes a stored line.
#pragma once

#include "accounts/kasagorunum.h"

class QLabel;

class TFKasaIsl : public KasaPenceresi {
    Q_OBJECT
public:
    explicit TFKasaIsl(QWidget* parent = nullptr);

    // Starts a new movement: mode 2, the program date, the login name, the time, ID 0.
    void YeniKasaIslem();
    // The kind's presets (after YeniKasaIslem).
    void TurAyarla(KasaIslemCinsi cins);

    bool BTNKAYDETClick();      // "F5 Kaydet"
    void BTNYAZDIRClick();      // "F12 Yazdır"
    void BTNCARISECClick();     // "Cari &Seç"

    QLabel* Label7;
    QLineEdit* TXTEKBILGI;
    QLabel* LCarikodu;
    QLineEdit* txtGELIR;
    QPushButton* BTNKAYDET;
    QPushButton* BTNYAZDIR;
    QPushButton* BTNCARISEC;

protected:
    void saveRecord() override { BTNKAYDETClick(); }
    void printRecord() override { BTNYAZDIRClick(); }
    void modaGoreAc() override;

private:
    // The account's balance the picker filled the amount from; forgotten once the amount is
    // typed into: the save collects it only while the account still has that balance.
    std::optional<kp::Para> doldurulanBakiye_;
};

// Opens the movement window for one kind, modally (the cash totals list's entry points).
void KasaIslemAc(QWidget* parent, KasaIslemCinsi cins);
