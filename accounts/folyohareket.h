// TFFolyoHareket ("Folyo Hareketleri"): the folio journal — the folio lines of every stay and
// of the cash desk, one business day at a time or all of them, with the department name.
#pragma once

#include "platform/ui/list_window.h"

#include <QDate>

namespace kp::ui { class DateBox; }

class TFFolyoHareket : public kp::ui::ListWindow {
    Q_OBJECT
public:
    explicit TFFolyoHareket(QWidget* parent = nullptr);
    ~TFFolyoHareket() override;
    void oxButton1Click();     // "Tarih Göster": the lines of the date in DTARIH
    void oxButton11Click();    // "Tüm &Liste": every line
    void BTNYAZDIRClick();     // "F12 Yazdır"
    // The lines of one department on one day, in time order (the revenue check's detail).
    void DepartmanGoster(const QDate& gun, const QString& dept);
    kp::ui::DateBox* DTARIH;
};

// The journal on the program date, opened modally (the main window's "Günlük Folyo Hareketleri"
// and the rack's "Günlük Folyo Listesi").
void FolyoHareketAc(QWidget* parent);
