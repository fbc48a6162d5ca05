/*
 * Whole numbers are read and shown through the money type's parser and formatter, so number boxes
 * take the same text as amount boxes.
 */
#include "hotel/sayi.h"
#include "platform/money/typed_amount.h"

#include <QLocale>
#include <limits>

std::optional<qint64> TurkceTamsayiOku(const QString& metin) {
    const auto p = kp::parseTypedAmount(metin);
    // Units count the smallest fractions, so any remainder by Scale means a fraction other than
    // zero.
    if (!p || p->units() % kp::Para::Scale != 0)
        return std::nullopt;
    const qint64 sayi = p->whole();
    if (sayi > std::numeric_limits<qint32>::max() || sayi < std::numeric_limits<qint32>::min())
        return std::nullopt;
    return sayi;
}

QString TurkceTamsayi(qint64 sayi) {
    return kp::Para::fromInt(sayi).toString(0);
}
