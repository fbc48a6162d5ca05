/*
 * Reads amounts and whole numbers written the Turkish way, with '.' between thousand groups and
 * ',' before the fraction, and prints whole numbers back in that form. TurkceTutarOku removes
 * spaces and the sign, checks the fraction and the grouped whole part, then passes a plain decimal
 * such as "-1234.5" to Para::parsePlain; TurkceTamsayiOku builds on it.
 */
#include "shell/sayi.h"

#include <QLocale>
#include <limits>

namespace {

// An empty view counts as all digits, so callers test for emptiness themselves.
bool rakamlar(QStringView s) {
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// "1.234.567" -> "1234567"; groups after the first must have exactly three digits.
std::optional<QString> grupsuz(QStringView s) {
    if (s.isEmpty())
        return std::nullopt;
    const auto parcalar = s.split(QLatin1Char('.'));
    QString sonuc;
    for (qsizetype i = 0; i < parcalar.size(); ++i) {
        const QStringView p = parcalar[i];
        if (!rakamlar(p) || p.isEmpty())
            return std::nullopt;
        // Groups are checked only when a '.' appears: "12.345" passes, "1234.567" and "1.23" fail,
        // and "1234" alone passes.
        if (parcalar.size() > 1 && ((i == 0 && p.size() > 3) || (i > 0 && p.size() != 3)))
            return std::nullopt;
        sonuc += p;
    }
    return sonuc;
}

} // namespace

std::optional<kp::Para> TurkceTutarOku(const QString& metin) {
    QString s;
    for (QChar c : metin)
        if (!c.isSpace())
            s += c;
    // Blank or all-space input reads as zero, not as an error.
    if (s.isEmpty())
        return kp::Para();
    QString isaret;
    if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) {
        isaret = s.front() == QLatin1Char('-') ? QStringLiteral("-") : QString();
        s.remove(0, 1);
    }
    if (s.count(QLatin1Char(',')) > 1)
        return std::nullopt;
    const qsizetype virgul = s.indexOf(QLatin1Char(','));
    const QStringView tam = virgul < 0 ? QStringView(s) : QStringView(s).left(virgul);
    const QStringView kesir = virgul < 0 ? QStringView() : QStringView(s).mid(virgul + 1);
    // The fraction may have at most four digits and a comma needs at least one after it: "5," and
    // "1,23456" fail.
    if (!rakamlar(kesir) || kesir.size() > 4 || (virgul >= 0 && kesir.isEmpty()))
        return std::nullopt;
    const auto rakam = grupsuz(tam);
    if (!rakam || rakam->size() > 14)
        return std::nullopt;
    QString duz = isaret + *rakam;
    if (!kesir.isEmpty())
        duz += QLatin1Char('.') + kesir.toString();
    return kp::Para::parsePlain(duz);
}

std::optional<qint64> TurkceTamsayiOku(const QString& metin) {
    const auto p = TurkceTutarOku(metin);
    // Any fractional part refuses the text ("3,00" gives 3, "3,5" nothing), and the number must
    // fit in 32 bits.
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
