// TFRezTopluGir, "Toplu Rezervasyon İşlemleri": one name and one date range booked in several
// rooms at once. Rooms are collected through the free-room picker's bulk add; the save books
// them all or none (each room checked again under its lock).
#pragma once

#include "reservations/odataraliik.h"

#include <QDialog>
#include <QStringList>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
namespace kp::ui { class DateBox; }
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
struct TopluRezervasyon;

class TFRezTopluGir : public QDialog {
    Q_OBJECT
public:
    explicit TFRezTopluGir(QWidget* parent = nullptr);
    ~TFRezTopluGir() override;

    // The picker in bulk mode: rooms are appended to the list given. Tests replace it.
    static std::function<void(const OdaSecimIstegi&, QStringList* odalar, QWidget* ust)> OdaTopla;

    void OdaEkle();           // "Oda Ekle"
    void OdalariSil();        // "Odaları Sil"
    bool Kaydet();            // "Rezervasyonları Kaydet"
    void CariSec();           // "Cari Liste"
    void MisafirTipiDegisti();
    // The focus-leave rules of the dates and the nights (true when the value stands).
    bool GirisTarihiKontrol();
    bool CikisTarihiKontrol();
    void GeceDegisti();
    TopluRezervasyon Degerler() const;

    kp::ui::DateBox* TXTRGTAR;
    kp::ui::DateBox* TXTRCITAR;
    QSpinBox* TXTGECE;
    QSpinBox* TXTKISI;
    QSpinBox* TXTKACCOCUK;
    QLineEdit* TXTAdSoyadi;
    QComboBox* cbMisafirTipi;
    QComboBox* cbOdaTipi;
    QComboBox* CBPANTIPI;
    QLineEdit* TXTODAUCTL;
    QLineEdit* TXTCARIKODU;
    QLineEdit* TXTNOTU;
    QLineEdit* TXTMAIL;
    QLineEdit* TXTTEL;
    QButtonGroup* RGAYIR;       // 0 "Rezer", 1 "Onaylı"
    QCheckBox* TipSec;
    QListWidget* odalist;
    QPushButton* BTNODAEKLE;
    QPushButton* BTNODASIL;
    QPushButton* BTNCARI;
    QPushButton* BTNKAYDET;
    QPushButton* BTNKAPAT;

    QStringList Odalar;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void odalariGoster();
    void tarihlerAcik(bool acik);
    bool denetleniyor_ = false;
};
