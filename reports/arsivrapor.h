// The archives: the end of day's statistics (GUNSONU) as a list and as bar charts over a date
// range (TFArsivRapor), and every folio line, live and archived, by date (TFFolyoArsiv).
#pragma once

#include "platform/ui/list_window.h"

#include <QDate>
#include <QDateTime>
#include <QDialog>

class QCheckBox;
class QComboBox;
namespace kp::ui { class DateBox; }
class QRadioButton;
class QTabWidget;
QT_BEGIN_NAMESPACE
class QChartView;
QT_END_NAMESPACE

// The month box: the first and last day of the month in the year.
QPair<QDate, QDate> AyAraligi(int ay, int yil);

// The chart's series switches, in the order of the title.
struct ArsivSecim {
    bool doluOda = false, odaYuzde = false, bosOda = false, kisi = false, kisiYuzde = false;
};
// The chart title: sums and average rates of the range (averages rounded, a half to even).
QString ArsivBasligi(kp::db::Connection& bag, const QDate& d1, const QDate& d2, const ArsivSecim& s,
                     const QDateTime& simdi);

class TFArsivRapor : public QDialog {
    Q_OBJECT
public:
    explicit TFArsivRapor(QWidget* parent = nullptr);
    ~TFArsivRapor() override;

    void TumListe();          // "&Tüm Liste"
    void AySecildi(int ay);   // the month box (1..12)
    void Goster();            // "&Göster"
    void ListeYazdir();       // "F12 Yazdır" of the list, also F12 on the list page
    void GrafikYazdir();      // "Yazdır" of the chart, also F12 on the chart page
    void GrafikCiz();         // the series and their arrangement from the boxes, over the rows listed
    void BaslikYaz();         // the title of the range and the series switched on

    QTabWidget* sayfalar;
    kp::ui::DataGrid* grid;
    kp::ui::DateBox* d1;
    kp::ui::DateBox* d2;
    QComboBox* ComboBox1;
    QCheckBox* cb3Boyut;
    QCheckBox *cbOda, *cbodayuzde, *cbbosoda, *cbKisi, *cbkisiyuz;
    QList<QRadioButton*> RadioGroup1;
    QChartView* DBChart1;
    // The label of each day's bar, oldest first ("dd.MM", or "dd.MM.yyyy" across years).
    QStringList GunEtiketleri;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The day axis names as many days as its width holds, the newest always.
    void etiketleriYerlestir();
};

class TFFolyoArsiv : public kp::ui::ListWindow {
    Q_OBJECT
public:
    explicit TFFolyoArsiv(QWidget* parent = nullptr);
    ~TFFolyoArsiv() override;
    void TumListe();          // "Tüm Liste"
    void FiltreleTarih();     // "&Filtrele Tarih"
    void Yazdir();
    kp::ui::DateBox* DTARIH;
    kp::ui::DateBox* ETARIH;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
