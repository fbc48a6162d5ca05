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

    // --- opened by the guest lists, bulk entry and the reports
};

PencereAcicilari& Acicilar();
