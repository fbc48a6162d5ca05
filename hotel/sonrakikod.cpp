/*
 * The code is copied and stepped from its right end, and the carry runs through 9 and Z.
 */
#include "hotel/sonrakikod.h"

QString SonrakiKod(const QString& kod) {
    QString sonuc = kod;
    for (qsizetype i = sonuc.size() - 1; i >= 0; --i) {
        const QChar c = sonuc.at(i);
        if (c == QLatin1Char('9')) {
            sonuc[i] = QLatin1Char('0');
            continue;
        }
        if (c == QLatin1Char('Z')) {
            sonuc[i] = QLatin1Char('A');
            continue;
        }
        // Reached at most once, because break ends the carry: AZ9 gives BA0.
        sonuc[i] = QChar(char16_t(c.unicode() + 1));
        break;
    }
    return sonuc;
}
