// TfIPTAL, "İptal Misafir Bilgileri": the cancelled bookings (QIPTAL), searched at most 1500 rows
// at a time, listed by cancellation day or whole, printed as "İptalListe", and restored into the
// reservation list under their kept numbers ("Rezervasyon Geri Al").
#pragma once

#include "platform/ui/list_window.h"

namespace kp::ui { class DateBox; }
class QLineEdit;
class QTabBar;

class TfIPTAL : public kp::ui::ListWindow {
    Q_OBJECT
public:
    explicit TfIPTAL(QWidget* parent = nullptr);

    void IptalFiltrele();        // the three boxes, at most 1500 rows, latest cancellations first
    void TumListe();             // "Tüm Liste"
    void IptalTarihi();          // "İptal Tarihi": the day in the date box
    void GunListesi();           // the program date's cancellations
    void GeriAl();               // "Rezervasyon Geri Al"

    QLineEdit* Edit1;            // number
    QLineEdit* Edit2;            // name
    QLineEdit* ARA_CARIKODU;
    kp::ui::DateBox* DateTimePicker1;
    QTabBar* ListeSekmeleri;
    QString SecilenListe;

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void oku(const QString& kosul, const kp::db::Params& p, const QString& siralama, bool ilk);
    bool gosterildi_ = false;
};
