/*
 * Keeps the global `anaform` pointing at the live main window.
 */
#include "hotel/anapencere.h"

AnaPencere* anaform = nullptr;

AnaPencere::AnaPencere(QWidget* parent)
    : QMainWindow(parent), bag(QStringLiteral("bag")), qsirket(QStringLiteral("qsirket")), TTARIH(&bag) {
    anaform = this;
}

AnaPencere::~AnaPencere() {
    // The pointer is only cleared while it still names this window, so a newer main window stays
    // registered.
    if (anaform == this)
        anaform = nullptr;
}
