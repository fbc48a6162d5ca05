// What the cash-desk windows share on screen: a department code box and its name box kept in
// step, the frame of the movement and payment windows, and small builders.
#pragma once

#include "accounts/kasa.h"
#include "platform/ui/record_window.h"

#include <QObject>
#include <QString>
#include <functional>

class QComboBox;
namespace kp::ui { class DateBox; }
class QFormLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;
namespace kp::db { class Dataset; }

// Keeps a code box and a fixed-list name box in step. The lookup runs when the code box is
// left or Enter is pressed in it, and when a name is picked — not at every keystroke, so a
// code of two characters can be typed. An empty code box is not looked up. A code found shows
// its department's name; a code not found (or, for a cash box, not a cash desk): the name box
// is emptied, the warning, then the focus goes to the name box (the warning's own focus change
// does not run the lookup again).
class DepartmanEsi : public QObject {
    Q_OBJECT
public:
    struct Ayar {
        bool sadeceKasa = true;             // only cash departments (ISLEMTURU 3) are found
        QString kodYokMesaji = QStringLiteral("Departman bulunamadı.");
        QString adYokMesaji = QStringLiteral("Departman bulunamadı.");
        std::function<bool()> etkin;        // lookups only while this holds (not in show mode)
    };
    DepartmanEsi(QLineEdit* kod, QComboBox* ad, Ayar ayar, QObject* parent);

    // Shows the name of the code (empty when there is none), without a warning.
    void koduGoster(const QString& kod);
    void kodAyrildi();
    void adSecildi();

private:
    QLineEdit* kod_;
    QComboBox* ad_;
    Ayar ayar_;
    bool esliyor_ = false;
};

// The frame of the movement and the payment windows: the cash department, the amount, the
// description and the refund mark on the left, the read-only line columns on the right, the
// commands below. Mode 2 until the save, then 0; closing asks only in mode 2.
class KasaPenceresi : public kp::ui::RecordWindow {
    Q_OBJECT
public:
    explicit KasaPenceresi(QWidget* parent = nullptr);

    // Fills the name box with the cash departments.
    void KasalariListele();

    QLineEdit* TXTID;
    QLineEdit* TXTDEPT;
    QComboBox* CBDEPTADI;
    QLineEdit* TXTBORC;
    QLineEdit* TXTNOTE;
    QComboBox* TXTIADE;
    QLineEdit* TXTTARIH;
    QLineEdit* TXTKULLANICI;
    QLineEdit* TXTSAAT;
    QLineEdit* TXTKISINO;
    QLineEdit* TXTRECID;
    QLineEdit* TXTADISYON;
    QLineEdit* TXTENO;
    QLineEdit* TXTFOLYONO;
    QPushButton* BTNKAPAT;

protected:
    // A new line: mode 2, the program date, the login name, the time, ID 0.
    void yeniSatir();
    // The boxes as a movement to save.
    KasaHareketi hareket() const;
    // After a save: the ID, the date and the signed amount shown, show mode.
    void kaydedildi(const KasaKaydi& k);
    // Inputs enabled in modes 2 and 1.
    virtual void modaGoreAc();
    // A command button placed before the close button.
    QPushButton* komut(const char* ad, const QString& yazi);

    QFormLayout* sol;
    QFormLayout* sag;

private:
    QHBoxLayout* komutlar_;
    DepartmanEsi* esi_;
};

// A read-only text box with its control name.
QLineEdit* SaltKutu(QWidget* parent, const char* ad);
// A text box with its control name; the window gives it its column's width
// (KolonBoylariniUygula) once its boxes are built.
QLineEdit* MetinKutusu(QWidget* parent, const char* ad);
// A date picker ("dd.MM.yyyy", calendar) on the program date.
kp::ui::DateBox* TarihKutusu(QWidget* parent, const char* ad);
// A dataset of a window's own on the hotel connection, named as its templates read it.
kp::db::Dataset* PencereKumesi(const char* ad);
