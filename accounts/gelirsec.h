// TFGelirSec ("Gelir Sec"): the income-item picker of a stay. Each item added becomes one
// GELIRSATIS row of the stay whose number is in the header panel PANELISMI; the picker stays
// open so several items can be added.
#pragma once

#include "platform/db/dataset.h"
#include "platform/ui/list_window.h"

class QLabel;

class TFGelirSec : public kp::ui::ListWindow {
    Q_OBJECT
public:
    explicit TFGelirSec(QWidget* parent = nullptr);
    // The stay the items go to.
    void KonaklamaYaz(qint64 rfno);
    void BtnIcerikClick();          // "İçerik Ekle" (also a double click)
    void BTNTUMLISTEClick();        // "&Tüm Liste"

    QLabel* PANELISMI;
    kp::db::Dataset QGELIR;
};

// The stay card's "Yeni Gelir Ekle": opens the picker on the stay and then recomputes the
// stay's ORTAKTOP.
void GelirSecAc(QWidget* parent, qint64 rfno);
