// TFkasaRapor ("Folya Gün Toplamlı Tarih Aralığı"): the cash split of every department and
// every day of a date range, over the live and the archived folio lines.
#pragma once

#include "platform/ui/list_window.h"

namespace kp::ui { class DateBox; }

class TFkasaRapor : public kp::ui::ListWindow {
    Q_OBJECT
public:
    explicit TFkasaRapor(QWidget* parent = nullptr);

    void OXYENILEClick();   // "&Filtrele"
    void oxButton7Click();  // "F12 Yazdır": the rows the grid shows, with its filter

    kp::ui::DateBox* BasTar;
    kp::ui::DateBox* BitTar;
    kp::db::Dataset* Qtoplam;
};
