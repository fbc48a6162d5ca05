// TFTarihKonaklama, "Tüm Konaklama Listesi": every guest — main guests and companions, departed,
// in house or booked — whose stay overlaps the dates [ETARIH, ERCITARIH]: departure after the
// start, arrival on or before the end, over GIDEN, BERABER, REZERVAS and GIDENBERABER
// (cancelled bookings live in IPTAL and never show).
#pragma once

#include "platform/db/dataset.h"
#include "platform/ui/list_window.h"

#include <QDate>

namespace kp::ui { class DateBox; }

// The union of the four tables with :ILK and :SON bound (unordered; the window orders by arrival).
QString TarihKonaklamaSql();

class TFTarihKonaklama : public kp::ui::ListWindow {
    Q_OBJECT
public:
    explicit TFTarihKonaklama(QWidget* parent = nullptr);
    ~TFTarihKonaklama() override;

    void TarihGoster();        // "Tarih Göster"

    kp::ui::DateBox* ETARIH;
    kp::ui::DateBox* ERCITARIH;
    kp::db::Dataset QTUMLISTE;

protected:
    void showEvent(QShowEvent* e) override;
};
