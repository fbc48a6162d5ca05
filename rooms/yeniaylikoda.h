// The monthly room chart window: 31 day columns from a start date, one row per room, the status
// and description choices, the legend, the cell pop-ups and printing.
#pragma once

#include "rooms/aylikoda.h"

#include <QDialog>
#include <functional>

class QButtonGroup;
class QComboBox;
namespace kp::ui { class DateBox; }
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QTableView;

class TFYeniAylikOda : public QDialog {
    Q_OBJECT
public:
    explicit TFYeniAylikOda(QWidget* parent = nullptr);

    // "&Göster": the redraw, with the wait panel shown while the cells fill.
    void Goster();
    // The width of the day columns for a "Gösterge" item (0 … 3; other values 50).
    static int GunGenisligi(int secim);
    // The pop-up of the focused cell, its entries shown by the cell and the program date.
    QMenu* HucreMenusu();

    AylikOdaModeli TBL;
    kp::ui::DateBox* DTBAS = nullptr;
    kp::ui::DateBox* DTBIT = nullptr;
    QButtonGroup* RGFILTRE = nullptr;     // "Kayıt Filtreleme"
    QComboBox* CBACIKLAMA = nullptr;      // "Açıklama Seç."
    QButtonGroup* RGGOSTERGE = nullptr;   // "Gösterge"
    QTableView* GRID = nullptr;
    QLabel* PNLBEKLE = nullptr;
    QPushButton* BTNGOSTER = nullptr;
    QPushButton* BTNYAZDIR = nullptr;
    QPushButton* BTNKAPAT = nullptr;
    QMenuBar* Menu = nullptr;
    QAction* KonaklamaIsimListesi = nullptr;
    QAction* RezervasyonIsimListesi = nullptr;
    QAction* KartiGoster = nullptr;
    QAction* YeniKonaklama = nullptr;
    QAction* YeniRezervasyon = nullptr;

    // Opens a booking's card (the booking's reservation or stay card by default).
    std::function<void(qint64 id)> KayitKartiAc;

protected:
    void showEvent(QShowEvent* e) override;

private:
    // "Bitiş": the start date plus 31 days.
    void bitisiAta();
    void genislikAta(int secim);
    void kartiGoster();
    void yeniKayit(bool konaklama);
    QMenu* menu_ = nullptr;
    int genislik_ = 0;   // the "Gösterge" item in force (-1: 50 wide)
    bool gosterildi_ = false;
};
