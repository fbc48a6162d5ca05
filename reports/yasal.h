// The legal daily lists: the Ek-19 list of the guests present in a date range with the day's
// cash desk, collections and invoices (TFTumEk19), and the tax office's list of the guests in
// house (TFMaliye). Both only read. Their printouts number the main guests and put each one's
// companions under them (YasalListe, handed to the templates as "EK19LISTE" / "MALIYELISTE").
#pragma once

#include "platform/db/dataset.h"
#include "hotel/cikti.h"

#include <QDate>
#include <QDialog>

namespace kp::ui { class DateBox; }
namespace kp::ui { class DataGrid; }

// The printed list: main guests numbered in SIRA, each followed by its companions (BERABER
// "1", no number). Columns SIRA, BERABER, ODANO, ADSOYADI, KIMLIKNO (TC number, else the
// passport number), RGTAR, RCITAR, KISI, ODAUCTL.
void YasalListeAlanlari(kp::db::Dataset& hedef);
struct YasalKisi {
    qint64 id = 0;          // own ID; companions: their main guest's ID in anaNo
    qint64 anaNo = 0;
    bool beraber = false;
    QString odaNo, adSoyadi, kimlikNo;
    QDate giris, cikis;
    int kisi = 0;
    kp::Para ucret;
};
// Writes the people in the order given, each main guest followed by its companions among them;
// companions whose main guest is not listed come after all others.
void YasalListeYaz(kp::db::Dataset& hedef, const QVector<YasalKisi>& kisiler);

// The Ek-19 list (bound :GIRISTARIHI, :CIKISTARIHI) and its print datasets for the day :D.
QString Ek19ListeSql();

class TFTumEk19 : public QDialog {
    Q_OBJECT
public:
    explicit TFTumEk19(QWidget* parent = nullptr);
    ~TFTumEk19() override;

    void TarihArasi();          // "Tarih Arası"
    // Opens the print datasets for the day D (the first date); Yazdir prints with them.
    void YazdirmaHazirla();
    // What the print hands to the templates (after YazdirmaHazirla).
    RaporIstegi YazdirmaIstegi();
    void Yazdir();              // "Yazdır"

    kp::ui::DateBox* dtbas;
    kp::ui::DateBox* DTSON;
    kp::ui::DataGrid* grid;
    kp::db::Dataset EQ;
    kp::db::Dataset tFolyoIsl2, qCFAT, Qberaber, QEkBuGunCik, qEfatura, QCariden, Qtoplam;
    kp::db::Dataset GUNFATURA, EK19LISTE;

private:
    void yazdirmaKapat();
};

class TFMaliye : public QDialog {
    Q_OBJECT
public:
    explicit TFMaliye(QWidget* parent = nullptr);
    ~TFMaliye() override;
    RaporIstegi YazdirmaIstegi();
    void Yazdir();              // "&Yazdır"
    kp::ui::DataGrid* grid;
    kp::db::Dataset MALIYELISTE;
};
