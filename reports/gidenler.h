// Departed stays (GIDEN, GIDENBERABER, FOLYOARV, filled outside the program): the guest list
// "Gidenlerin Listesi" (TfGIDEN) with the detail of one stay (TFGidenFolyo), and the whole
// table with its companions (TfTarihRapor). Nothing here writes.
#pragma once

#include "platform/db/dataset.h"
#include "platform/db/params.h"
#include "platform/ui/list_window.h"

#include <QDate>
#include <QDialog>

class QLabel;
class QLineEdit;
class QTabBar;
class QTimer;

// The search of the departed stays: the typed boxes as bound patterns (the number box on the
// ID as text, so "12" finds 12, 112 and 1203). "" when every box is empty.
QString GidenAramaKosulu(const QString& fisNo, const QString& adi, const QString& cariKodu,
                         kp::db::Params& p);

// The day "Gidenlerin Listesi" opens on: the latest departure day in the archive that is not
// after the program date. The archive is filled by an outside program some time after the
// stays left, so the program date's own departures are seldom there yet. Invalid when the
// archive holds no departure up to that date.
QDate GidenAcilisGunu(kp::db::Connection& c, const QDate& programTarihi);
// The main window's opening of the list: QGIDEN on that day's departed stays; the list then
// shows the day above its rows.
void GidenAcilisListesi(const QDate& programTarihi);

// The guest lists' tab strip: "&Rezervasyon Listesi" ... "    İptal Listesi     "; choosing a
// tab other than the list's own (a click, a key or the wheel) hands its key to the main window
// and closes the list.
QTabBar* ListeSekmeleri(QDialog* liste, const QString& kendiAnahtari);

class TfGIDEN : public kp::ui::ListWindow {
    Q_OBJECT
public:
    explicit TfGIDEN(QWidget* parent = nullptr);
    ~TfGIDEN() override;

    void GidenAra();        // the boxes (the grid's filter row stays on the list's rows)
    void TumListe();        // "F11 Tüm Liste"
    void FolyoBilgileri();  // "&Folyo Bilgileri"
    void Yazdir();          // "F12 Yazdır"

    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* ARA_CARIKODU;
    QLabel* LBLGUN;          // what the list holds: the departure day it opened on, a search, all
    kp::ui::DataGrid* beraberGrid;
    QTabBar* sekmeler;

private:
    QTimer* zamanlayici_;
};

class TFGidenFolyo : public QDialog {
    Q_OBJECT
public:
    explicit TFGidenFolyo(QWidget* parent = nullptr);
    void Yazdir();
    kp::ui::DataGrid* folyoGrid;
    kp::ui::DataGrid* beraberGrid;
    QLineEdit* ID = nullptr;               // "Fiş No": the stay the print is for
    // The print's datasets ("QREZ", "QYBERE", "QYFAT", "QFOLYO").
    kp::db::Dataset QREZ, QYBERE, QYFAT, QFOLYO;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

class TfTarihRapor : public QDialog {
    Q_OBJECT
public:
    explicit TfTarihRapor(QWidget* parent = nullptr);
    void TumListe();
    void Yazdir();
    kp::db::Dataset liste, beraber;
    kp::ui::DataGrid* grid;
    kp::ui::DataGrid* beraberGrid;
};
