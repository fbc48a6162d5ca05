// TFkasaRapor ("Folya Gün Toplamlı Tarih Aralığı"): the cash split of every department and
// every day of a date range, over the live and the archived folio lines.
#pragma once

#include "platform/ui/list_window.h"

class QDateEdit;

class TFkasaRapor : public kp::ui::ListWindow {
    Q_OBJECT
public:
    explicit TFkasaRapor(QWidget* parent = nullptr);

    void OXYENILEClick();   // "&Filtrele"
    void oxButton7Click();  // "F12 Yazdır": the rows the grid shows, with its filter

    QDateEdit* BasTar;
    QDateEdit* BitTar;
    kp::db::Dataset* Qtoplam;
};
