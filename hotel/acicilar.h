// The windows one subsystem opens of another: each is a function that app/pencereler.cpp sets
// once at start, so a window never includes the window it opens. An opener that is not set
// opens nothing (tests that build one window alone leave them empty, or set a stand-in).
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

struct PencereAcicilari {
    // --- opened by the reservation and stay cards

    // --- opened by the companion windows

    // The past-guest search of a companion card: by name, or by identity number when `tc` is
    // not empty, under the title `baslik`; the person picked is written into `kart`'s boxes.
    // True when somebody was taken over.
    std::function<bool(QWidget* kart, const QString& ad, const QString& tc, const QString& baslik)> GecmisYakinSec;

    // --- opened by the guest lists, bulk entry and the reports
};

PencereAcicilari& Acicilar();
