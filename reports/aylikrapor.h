// The monthly statistics: nights per guest type or room type, persons and records per board
// type, and nights per country, one row per category and one column per day of a month.
// Each grid is counted in memory from one read of the rows that touch the month, so nothing is
// written and two workstations never meet in a shared table.
#pragma once

#include "platform/db/connection.h"
#include "platform/db/dataset.h"

#include <QDate>
#include <QDialog>
#include <QMap>
#include <QVector>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabBar;
namespace kp::ui { class DataGrid; }

// "Seçenek": every status, or only 'R', 'C' or 'G' rows.
enum class AylikSecenek { Tumu, Rezerv, Konaklama, Gidenler };
// What a cell counts: nights of stays (one per main guest and companion), persons of main
// stays per morning, or stay records per morning.
enum class AylikSayim { Doluluk, PansiyonKisi, PansiyonKayit };
// The rows: guest type (UYE), room type (RODATIPNO / ODATIPI) or board type (KONTIPI).
enum class AylikKategori { KonaklamaTipi, OdaTipi, PansiyonTipi };

struct AylikTablo {
    QDate ilk;
    int gunSayisi = 0;
    QStringList kategoriler;                 // in order; a missing value is an empty category
    QVector<QVector<qint64>> hucreler;       // [category][day - 1]; 0 is an untouched cell
    // Nights only: per guest type, the rows and the distinct names present after the first day.
    QMap<QString, qint64> kayitSayisi, farkliKisi;
};

// A stay whose departure is not after its arrival counts on no day, but is counted per guest
// type. `adim` hears the running step ("[0] Kayıtlar Aktarılıyor" … "3- Kişi sayısı Toplanıyor").
AylikTablo AylikHesapla(kp::db::Connection& bag, AylikSayim sayim, AylikKategori kategori, int yil,
                        int ay, AylikSecenek secenek, const std::function<void(const QString&)>& adim = {});

struct UyrukTablo {
    QDate ilk;
    int gunSayisi = 0;
    QStringList ulkeler;                     // countries with a night in the month, in order
    QVector<QVector<qint64>> geceler;        // [country][day - 1]
    QVector<qint64> toplam;                  // per country
    struct Kisi {
        QString uyruk, ulke;
        qint64 toplamKisi = 0, farkliKisi = 0;
    };
    QVector<Kisi> kisiler;                   // per nationality code, every status
};
inline const QString BilinmeyenUlke = QStringLiteral("BILINMEYEN");

UyrukTablo UyrukHesapla(kp::db::Connection& bag, int yil, int ay, AylikSecenek secenek);

// The day column of an uyruk grid: "dd-MM".
QString UyrukGunSutunu(const QDate& gun);

// The monthly window family: month strip, year, option, the grid and its print.
class AylikPencere : public QDialog {
    Q_OBJECT
public:
    explicit AylikPencere(QWidget* parent = nullptr);

    void AySec(int ay);          // chooses the month's tab as a click on it does
    void Goster();               // "&Göster"
    void Yazdir();               // "F12 Yazdır"
    QDate IlkGun() const { return ilk_; }
    AylikSecenek Secenek() const;
    // Shows a step of the run in `durum` at once (the caption says "Lütfen Bekleyin. Hesaplanıyor"
    // meanwhile); AdimIzleyici, when set, hears each step too.
    void Adim(const QString& metin);
    std::function<void(const QString&)> AdimIzleyici;

    QTabBar* sayfa;
    QSpinBox* SpinEdit1;
    QWidget* RadioGroup1;
    QList<QRadioButton*> secenekler;
    QComboBox* TUR;
    QPushButton* button2;
    QPushButton* BTNYAZDIR;
    QPushButton* BTNEXCEL;
    QPushButton* bkapat;
    QLabel* durum;
    kp::ui::DataGrid* Grid;
    kp::db::Dataset TBL;         // the grid (report name "AYLIKTBL")

protected:
    virtual void hesapla() = 0;  // fills TBL for ilk_
    virtual void yazdir() = 0;
    // New year from the box at "&Göster" (the nationality window) or only at a tab choice.
    bool gosterdeYil_ = false;
    // Step texts, the waiting caption and "İşlem Bitti" (the nationality window shows none).
    bool ilerlemeli_ = true;
    // The run's elapsed time as the hint of the status text ("Toplam Süre: …"): only the nights
    // window gives it.
    bool sureIpucu_ = false;
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    QDate ilk_;
    bool gosterildi_ = false;
private:
    // A tab chosen: the month of the tab in the year of SpinEdit1, then a run.
    void ayiGoster(int ay);
};

class TFAylikDolRapor : public AylikPencere {
    Q_OBJECT
public:
    explicit TFAylikDolRapor(QWidget* parent = nullptr);
    kp::db::Dataset KayitSayisi, FKisiTopla;
protected:
    void hesapla() override;
    void yazdir() override;
};

class TFAylikPan : public AylikPencere {
    Q_OBJECT
public:
    explicit TFAylikPan(QWidget* parent = nullptr);
protected:
    explicit TFAylikPan(AylikSayim sayim, QWidget* parent);
    void hesapla() override;
    void yazdir() override;
    AylikSayim sayim_;
};

class TFAylikYeniPan : public TFAylikPan {
    Q_OBJECT
public:
    explicit TFAylikYeniPan(QWidget* parent = nullptr);
};

class TFAylikUyruk : public AylikPencere {
    Q_OBJECT
public:
    explicit TFAylikUyruk(QWidget* parent = nullptr);
    kp::db::Dataset KisiTopla;   // report name "FKisiTopla"
protected:
    void hesapla() override;
    void yazdir() override;
};
