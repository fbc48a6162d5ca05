// "Oda Durumu": the management's one-page picture of the program date T — rooms by state,
// arrivals and departures of T and T + 1, persons, beds, invoices, room revenue, the cash
// desks' takings — computed by reading only. The occupancy is the state a rebuild would give
// (OdaDurumIfadesi), so preparing the figures never writes and never disturbs anyone.
#pragma once

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/money/para.h"
#include "hotel/cikti.h"

#include <QDate>
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
namespace kp::ui { class DataGrid; }
QT_BEGIN_NAMESPACE
class QChartView;
class QPieSeries;
QT_END_NAMESPACE

struct OdaDurumRakamlari {
    qint64 O_DOLU = 0, O_BOS = 0, O_ARIZA = 0, T_ODA = 0, O_KIRLI = 0, O_TEMIZ = 0;
    kp::Para O_YUZDE;
    qint64 ODASIZ = 0, ODASIZKISI = 0;
    qint64 OB_GELODA = 0, OB_GELKISI = 0, OB_GELCCK = 0, OB_GIDODA = 0, OB_GIDKISI = 0, OB_GIDCCK = 0;
    qint64 OY_GELODA = 0, OY_GELKISI = 0, OY_GELCCK = 0, OY_GIODA = 0, OY_GIKISI = 0, OY_GICCK = 0;
    qint64 T_KISI = 0, T_CCK = 0, K_TOPLAM = 0, F_KISI = 0;
    kp::Para K_YUZDE, K_FATURA, G_ODA;
};

// Every figure of the window for the day T; nothing is written. No rooms or no beds give 0 %.
OdaDurumRakamlari OdaDurumHesapla(kp::db::Connection& bag, const QDate& T);

// The window's queries (all bound on :T where they take the day).
QString OdaDurumGrafikSql();     // QGRAFIK: TUR "<state> - <cleanliness>", SAYI
QString DepartmanGelirSql();     // QDEPGELIR: each cash desk's takings of T
QString KasaGunToplamSql();      // QDG: one row per cash desk with its day total TUTAR
QString UcretsizKonukSql();      // QFCOMP: guests and companions in house without a room rate
QString TipKonukSql();           // AdOQuery2: persons and rates per room type and guest type
QString KalanKonukSql();         // Q2 of the print: the guests who stay on after T

// The figures' boxes, named after their controls.
struct TFOdaDurumRaporKutulari {
    QLabel *O_DOLU = nullptr, *o_bos = nullptr, *o_ariza = nullptr, *T_ODA = nullptr, *o_kirli = nullptr,
           *o_temiz = nullptr, *o_yuzde = nullptr;
    QLabel *OB_GELoda = nullptr, *OB_GELkisi = nullptr, *OB_GELcck = nullptr, *OB_GIDoda = nullptr,
           *OB_GIDkisi = nullptr, *OB_GIDcck = nullptr, *OY_GELoda = nullptr, *OY_GELkisi = nullptr,
           *OY_GELcck = nullptr, *OY_GIoda = nullptr, *OY_GIkisi = nullptr, *OY_GIcck = nullptr;
    QLabel *odasiz = nullptr, *odasizkisi = nullptr, *F_kisi = nullptr;
    QLabel *t_kisi = nullptr, *t_cck = nullptr, *k_toplam = nullptr, *k_yuzde = nullptr, *K_FaTura = nullptr,
           *G_ODA = nullptr;
};

class TFOdaDurumRapor : public QDialog {
    Q_OBJECT
public:
    explicit TFOdaDurumRapor(QWidget* parent = nullptr);
    ~TFOdaDurumRapor() override;

    void Hazirla();     // "&Hazırla"
    void Yazdir();      // "F12 Yazdır"
    // Fills the print row and the print's queries; what the templates are handed.
    RaporIstegi YazdirmaIstegi();
    const OdaDurumRakamlari& Rakamlar() const { return r_; }
    // The pie's label of a slice as the chart shows it ("%/Sayı" decides).
    QString DilimEtiketi(int dilim) const;

    TFOdaDurumRaporKutulari ui;

    QLabel* baslik;
    QPushButton* oxhazirla;
    QPushButton* BTNYAZDIR;
    QPushButton* oxButton8;
    QCheckBox* CBYUZDE;
    QCheckBox* cb3Boyut;
    kp::ui::DataGrid* grid;
    QChartView* DBChart1;

    kp::db::Dataset RXYAZDIR, QDG, QBAKIYE, QFCOMP, ADOQuery2, QGRAFIK, QDEPGELIR;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void rakamlariGoster();
    void grafikDoldur();
    void etiketleriYaz();
    void pastaBoyutla();
    QDate tarih_;
    OdaDurumRakamlari r_;
    QPieSeries* Series1 = nullptr;
};
