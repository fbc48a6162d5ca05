// The room status list "Oda İşlemleri" (TFOdaIsleri) and the housekeeping sheet
// (TFOdaHouseKeeping), both list windows over a DataGrid.
#pragma once

#include "platform/db/dataset.h"
#include "platform/ui/list_window.h"

#include <QDate>

namespace kp::ui { class ChoiceDelegate; class DateBox; }
class QStyledItemDelegate;

class TFOdaIsleri : public kp::ui::ListWindow {
    Q_OBJECT
public:
    explicit TFOdaIsleri(QWidget* parent = nullptr);
    ~TFOdaIsleri() override;

    // Opening: the occupancy rebuild that frees the rooms of guests leaving today, then the list.
    void FormShow();
    void TumOdalar();
    void ArizaliYap();
    void ArizaGiderildi();
    void SeciliOdayiTemizle();
    void TumOdalariTemizle();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QString seciliOda() const;
    bool gosterildi_ = false;
};

class TFOdaHouseKeeping : public kp::ui::ListWindow {
    Q_OBJECT
public:
    explicit TFOdaHouseKeeping(QWidget* parent = nullptr);
    ~TFOdaHouseKeeping() override;

    kp::db::Dataset* QTEMIZ = nullptr;   // the sheet, owned by the window
    kp::db::Dataset TEMPERSONEL;
    kp::ui::DateBox* DTTARIH = nullptr;

    void TumListe();
    void Filtrele(bool kirliler = false);
    void TemizlikListesiHazirla();
    void Duzelt();
    void GunlukListeSil();
    // Esc and "İptal Kapat": the row being edited is posted first (with the cell being typed,
    // unless Esc dropped it).
    void reject() override;

protected:
    bool event(QEvent* e) override;

private:
    void kolonlariKilitle();
    QStyledItemDelegate* saltOkunur_ = nullptr;
    kp::ui::ChoiceDelegate* temizlikci_ = nullptr;
};
