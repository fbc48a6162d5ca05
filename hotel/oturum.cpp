/*
 * Keeps the single session of the run and a per-run key drawn from a random UUID.
 */
#include "hotel/oturum.h"

#include <QUuid>

Oturum& oturum() {
    static Oturum instance;
    return instance;
}

namespace {
QString& oturumAnahtari() {
    static QString anahtar = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return anahtar;
}
} // namespace

QString OturumAnahtari() { return oturumAnahtari(); }

void OturumAnahtariAta(const QString& anahtar) {
    // An empty key is never stored; a fresh UUID replaces it.
    oturumAnahtari() = anahtar.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : anahtar;
}
