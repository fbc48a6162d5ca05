// TFTopluCheckOut, "Toplu  Çıkış İşlemleri ": the stays due to leave on the program date whose
// folio is settled, checked out together with "Otelden Çıkart" — each by the single check-out
// in its own transaction; the refused ones stay in house and are listed with their reasons.
#pragma once

#include "platform/db/dataset.h"
#include "platform/ui/list_window.h"

#include <QList>

class TFTopluCheckOut : public kp::ui::ListWindow {
    Q_OBJECT
public:
    explicit TFTopluCheckOut(QWidget* parent = nullptr);
    ~TFTopluCheckOut() override;

    // Rewrites the balances of today's departures and lists the settled ones.
    void Hazirla();
    // "Otelden Çıkart".
    void OteldenCikart();

    QList<qint64> Adaylar() const { return adaylar_; }
    kp::db::Dataset QTOPLU;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QList<qint64> adaylar_;
};

// The in-house list's bulk check-out (F9): nothing without a current stay; the window over
// today's settled departures.
void TopluCikis(QWidget* parent, qint64 seciliId);
