/*
 * Converts colours to and from the text form the settings files use, and reads and writes named
 * indicator colours in the program's INI file. colorText writes a colour as "$" and eight
 * upper-case hex digits of its 0x00BBGGRR number. colorFromText reads that form back, and also a
 * decimal number or a Qt colour name. indicatorColor and writeIndicatorColor put the key prefix
 * before the name and go through those two conversions.
 */
#include "platform/ui/colors.h"

#include "platform/sys/ini.h"
#include "platform/sys/paths.h"

namespace kp::ui {

namespace {
// Every indicator key is this prefix followed by the caller's name.
const QString kPrefix = QStringLiteral("Gosterge-");

// A colour number of the settings files: only plain colours (high byte 0) are colours here.
QColor fromNumber(qint64 n, const QColor& fallback) {
    // A negative number, or any number with bits above the low 24, is refused. So a high byte that
    // is not 0 gives the fallback.
    if (n < 0 || n > 0xFFFFFF)
        return fallback;
    return colorFromBgr(quint32(n));
}
} // namespace

QString colorText(const QColor& color) {
    const QColor c = color.toRgb();
    // Red goes in the lowest byte. Orange (255, 128, 0) gives 0x000080FF, which is written as
    // "$000080FF".
    const quint32 bgr = (quint32(c.blue()) << 16) | (quint32(c.green()) << 8) | quint32(c.red());
    return QStringLiteral("$%1").arg(bgr, 8, 16, QLatin1Char('0')).toUpper();
}

QColor colorFromBgr(quint32 bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QColor colorFromText(const QString& text, const QColor& fallback) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return fallback;
    if (t.startsWith(QLatin1Char('$'))) {
        bool ok = false;
        const qint64 n = t.mid(1).toLongLong(&ok, 16);
        // The size check allows "$" plus at most eight digits. A longer text is refused even when
        // its value would fit.
        return ok && t.size() <= 9 ? fromNumber(n, fallback) : fallback;
    }
    bool ok = false;
    // A plain number is read as decimal, e.g. "33023" is 0x80FF, the same orange.
    const qint64 n = t.toLongLong(&ok, 10);
    if (ok)
        return fromNumber(n, fallback);
    // Texts starting with '#' are excluded, so the "#RRGGBB" form gives the fallback rather than a
    // colour.
    if (QColor::isValidColorName(t) && !t.startsWith(QLatin1Char('#')))
        return QColor::fromString(t);
    return fallback;
}

QColor indicatorColor(const QString& name, const QColor& defaultColor) {
    // The default's own text is what readFlat is given for a missing line.
    const QString text = kp::sys::Ini::readFlat(kp::sys::Paths::programIniPath(), kPrefix + name,
                                                colorText(defaultColor));
    return colorFromText(text, defaultColor);
}

void writeIndicatorColor(const QString& name, const QColor& color) {
    kp::sys::Ini::writeFlat(kp::sys::Paths::programIniPath(), kPrefix + name, colorText(color));
}

} // namespace kp::ui
