// "Oda Değisim Listesi": the room changes of stays (ODADEGIS) for a date range or in full.
#pragma once

#include "platform/ui/list_window.h"

namespace kp::ui { class DateBox; }

class TFOdaDegisRapor : public kp::ui::ListWindow {
    Q_OBJECT
public:
    explicit TFOdaDegisRapor(QWidget* parent = nullptr);
    ~TFOdaDegisRapor() override;
    void TarihAraligi();   // "&Tarih Aralığı"
    void TumListe();       // "Tüm &Liste"
    kp::ui::DateBox* DBAS;
    kp::ui::DateBox* DSON;
};
