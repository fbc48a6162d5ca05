// TFKasaListe ("Kasa Toplamları Listesi "): one day's totals of each cash department by movement
// kind, and the same per user; the entry point of every cash-desk movement (advance, carry-over
// out, collection from an account, payment out, walk-in sale) and of the day's lines. Each of
// those windows refreshes the totals when it closes.
#pragma once

#include "platform/ui/list_window.h"

#include <QDate>

class QAction;
namespace kp::ui { class DateBox; }

class TFKasaListe : public kp::ui::ListWindow {
    Q_OBJECT
public:
    explicit TFKasaListe(QWidget* parent = nullptr);
    ~TFKasaListe() override;

    void OXYENILEClick();           // "&Filtrele": both totals of the picked day
    void oxButton15Click();         // "Cari Tahsilat"
    void oxButton14Click();         // "Harici Ödeme"
    void BTN_PESINClick();          // "Peşin Satış"
    void YeniAvansgirii1Click();    // "Yeni Avans girişi"
    void YeniDevirGirii1Click();    // "Yeni Devir Çıkışı"
    void oxButton1Click();          // "Günlük Detay"
    void oxButton7Click();          // "F12 Yazdır"

    kp::ui::DateBox* DTARIH;
    kp::db::Dataset* Qtoplam;       // desk totals of the day
    kp::db::Dataset* QDG;           // user totals of the day
    kp::ui::DataGrid* GridKullanici;
    QAction* YeniAvansgirii1;
    QAction* YeniDevirGirii1;

private:
    // Runs an entry point (with the EKLE right where it needs one), then refreshes.
    void girisNoktasi(bool hakGerekir, const std::function<void()>& ac);
};
