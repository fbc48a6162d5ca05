// The end-of-day window "Gün Sonu İşlemleri": asks its questions, runs the end of day
// (reports/gunsonu.h) as its own progress dialog, and previews the day's folio totals.
#pragma once

#include "platform/db/dataset.h"

#include <QDateTime>
#include <QDialog>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

class TfGunSonuIsl : public QDialog {
    Q_OBJECT
public:
    explicit TfGunSonuIsl(QWidget* parent = nullptr);
    ~TfGunSonuIsl() override;

    QLabel* pnlCapt = nullptr;
    QLabel* StaticText1 = nullptr;      // the program date
    QLabel* LblPDate = nullptr;         // the computer's date
    QLabel* DURUM = nullptr;            // progress texts
    QProgressBar* PBar = nullptr;
    QPushButton* RaporHazirlaBtn = nullptr;
    QPushButton* Btn_FolyoTop = nullptr;
    QPushButton* BtnVazgec = nullptr;

    // The daily folio totals of the preview (report dataset "Qtoplam").
    kp::db::Dataset Qtoplam;

    // The computer's clock (tests set a moment).
    std::function<QDateTime()> Saat = [] { return QDateTime::currentDateTime(); };
    // What happens after a completed run: the program ends (tests replace it).
    std::function<void()> ProgramiBitir;

    // "&Gün Sonu İşlemlerine Başla": questions, then the run. True when the day was closed. A
    // row another workstation holds past the lock wait (the date row, a stay's row, a setting
    // it is storing) ends it with the lock's own text, the run rolled back.
    bool Button1Click();
    // "Günlük Folyo Toplamları Önİzleme".
    void Btn_FolyoTopClick();
    bool calisiyor() const { return calisiyor_; }

    void reject() override;

protected:
    void showEvent(QShowEvent* olay) override;
    void closeEvent(QCloseEvent* olay) override;

private:
    bool gunSonuYap();
    void calismaBitti();

    bool calisiyor_ = false;
};
