// TForecast, "Forecast": the day-by-day occupancy of a range as bar series and as a list, with
// the room-type, guest-type and confirmation filters, the month choice, the bar arrangement and
// the prints "REZFORE" (the list, dataset "a") and the chart.
#pragma once

#include "platform/db/dataset.h"
#include "reservations/forecast.h"

#include <QDialog>
#include <QFont>
#include <QList>

class QAbstractBarSeries;
class QButtonGroup;
class QChart;
class QChartView;
class QCheckBox;
class QComboBox;
namespace kp::ui { class DateBox; }
class QPushButton;
class QTabWidget;
namespace kp::ui { class DataGrid; }

class TForecast : public QDialog {
    Q_OBJECT
public:
    explicit TForecast(QWidget* parent = nullptr);
    ~TForecast() override;

    // "&Göster": the figures of the range with the chosen filters, shown as chart and list.
    void Goster();
    // The request the controls describe.
    ForecastIstegi Istek() const;
    // Rebuilds the chart's series from the figures: the checked series in the chosen arrangement.
    void GrafikKur();
    // "Yazdır": the list through the chooser, or the chart on the printer.
    void Yazdir();
    void AySec(int ay);   // 1..12

    kp::ui::DateBox* d1;
    kp::ui::DateBox* d2;
    QComboBox* ComboBox1;      // months
    QButtonGroup* rdodatip;    // 0 Hepsi, 1 Seçili
    QComboBox* cmbOda;         // OTIP shown, OTIPNO as data
    QButtonGroup* rdacenta;
    QComboBox* cmbMisafir;
    QButtonGroup* RadioGroup1; // 0 Hepsi, 1 Onaylılar
    QCheckBox* cbOda;
    QCheckBox* CBBOS;
    QCheckBox* cbKisi;
    QCheckBox* cb3Boyut;
    QCheckBox* CheckBox1;      // legend
    QButtonGroup* RadioGroup2; // 0 Sıra, 1 Yan, 2 Üstte, 3 100%
    QPushButton* BtnGoster;
    QPushButton* oxButton12;
    QPushButton* b_kapat;
    QTabWidget* Sayfalar;      // "Grafik", "Liste"
    QChartView* Grafik;
    kp::ui::DataGrid* Liste;
    kp::db::Dataset FCAST;     // in memory: TARIH, TODA, DODA, KISI, ODAYUZDE, BOSODA

    QList<ForecastGunu> Gunler;

private:
    void ilkGunDegisti();
    void sonGunDegisti();
    // Keeps every day label of the x axis whole for the width each day gets.
    void etiketleriSigdir();
    bool tarihAyarlaniyor_ = false;
    QFont etiketYazisi_;   // the axis's own label type, before any fitting
};
