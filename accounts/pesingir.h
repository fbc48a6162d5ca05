// TFPesinGir ("Departman Peşin Satış İşlemi"): walk-in cash sales that belong to no stay, one
// after another in the same dialog. PesinSatisAc is the one opening every caller uses.
#pragma once

#include "platform/ui/record_window.h"

class DepartmanEsi;
class QComboBox;
class QLineEdit;
class QPushButton;

class TFPesinGir : public kp::ui::RecordWindow {
    Q_OBJECT
public:
    explicit TFPesinGir(QWidget* parent = nullptr);

    // Starts the next sale: mode 2, the program date, the time, amount 0, empty description;
    // the two departments stay.
    void YeniSatis();
    // Fills both name boxes and shows the codes' names (no warning for a code that names none).
    void DepartmanlariHazirla(const QString& satisKodu, const QString& kasaKodu);

    bool KAYDETClick();     // "&Kaydet"
    void BTNYENIClick();    // "F2 Yeni ": the next sale, in show mode only

    QLineEdit* TXTNOTE;
    QLineEdit* TXTBORC;
    QLineEdit* TXTDEPT;
    QComboBox* CBDEPTADI;
    QLineEdit* TXTKASAKODU;
    QComboBox* CBKASAADI;
    QLineEdit* TXTTARIH;
    QLineEdit* TXTKULLANICI;
    QLineEdit* TXTSAAT;
    QLineEdit* TXTIT;
    QLineEdit* txtFOLYONO;
    QPushButton* KAYDET;
    QPushButton* BTNYENI;
    QPushButton* b_kapat;

private:
    void modaGoreAc();
    DepartmanEsi* satis_;
    DepartmanEsi* kasa_;
};

// The walk-in sale as the rack, the cash totals list and the revenue check open it: nothing
// without the EKLE right; the two codes from the settings keys given (section HOTEL, defaults
// "01" and "90"); the dialog modal. True when the dialog was shown (the caller refreshes).
bool PesinSatisAc(QWidget* parent, const QString& satisAnahtari, const QString& kasaAnahtari);
// The keys of the rack and the cash totals list, and those of the revenue check.
inline const QString PesinSatisDeptAnahtari = QStringLiteral("PesinsatisDept");
inline const QString PesinSatisKasaAnahtari = QStringLiteral("PesinSatisKasa");
