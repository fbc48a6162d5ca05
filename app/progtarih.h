// The program-date dialog: shows the program date and changes it after two confirmations.
// The new date is stored at once in PTARIH, so every screen opened afterwards, on every
// workstation, works with it.
#pragma once

#include <QDialog>
#include <memory>

namespace kp::ui { class DateBox; }
class QPushButton;
class Tanaform;
namespace Ui { class TFProgTarih; }

class TFProgTarih : public QDialog {
    Q_OBJECT
public:
    // Reopens the main window's TTARIH and puts the program date into the picker (FormShow).
    explicit TFProgTarih(Tanaform& ana, QWidget* parent = nullptr);
    ~TFProgTarih() override;

    kp::ui::DateBox* DateTimePicker1 = nullptr;
    QPushButton* BTNKAYDET = nullptr;   // "F5 Kaydet"
    QPushButton* BTNIPTAL = nullptr;    // "İptal Kapat"

    void FormShow();
    // "F5 Kaydet": true when the date was changed (the dialog then closes).
    bool BTNKAYDETClick();
    void done(int sonuc) override;      // every close reopens TTARIH

protected:
    void keyPressEvent(QKeyEvent* olay) override;

private:
    Tanaform& ana_;
    std::unique_ptr<Ui::TFProgTarih> ui;
};
