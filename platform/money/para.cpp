/*
 * Amounts are a 64-bit count of units, a unit being the fourth decimal; products and quotients are
 * formed in 128-bit integers, rounded to 0..4 decimals by roundUnits and divRound, and brought
 * back by toUnits, which throws overflow_error past 64 bits. Text enters through fromDigits via
 * parsePlain ('.' decimal), parse (',' decimal) or parseTypedAmount, and leaves through format;
 * doubles pass through their shortest decimal text.
 */
#include "platform/money/para.h"
#include "platform/money/typed_amount.h"

#include <QByteArray>
#include <QDebug>
#include <QMetaType>

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace kp {

namespace {

using i128 = __int128;

// Powers of ten to 10^12: Pow10[4 - decimals] is the rounding step in units, and Pow10[n] the
// denominator of an n-digit fraction.
constexpr int64_t Pow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000,
                             1000000000, 10000000000LL, 100000000000LL, 1000000000000LL};

int clampDecimals(int decimals) {
    // 6 behaves as 4 and -1 as 0.
    return decimals < 0 ? 0 : (decimals > 4 ? 4 : decimals);
}

// num / den rounded as asked; den != 0.
i128 divRound(i128 num, i128 den, Para::Rounding r) {
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const i128 q = num / den;          // toward zero
    const i128 rem = num % den;
    // Down truncates toward zero: -7/2 gives -3.
    if (rem == 0 || r == Para::Rounding::Down)
        return q;
    // Twice the remainder's size against den tells below, at or above the half in integers.
    const i128 twice = (rem < 0 ? -rem : rem) * 2;
    const i128 step = num < 0 ? -1 : 1;
    if (twice > den)
        return q + step;
    if (twice < den)
        return q;
    if (r == Para::Rounding::HalfAwayFromZero)
        return q + step;
    // At an exact half, 7/2 (q 3, odd) gives 4 and 5/2 stays 2; half away from zero gives 3 for
    // 5/2 and -4 for -7/2.
    return (q % 2 == 0) ? q : q + step;   // half even
}

int64_t toUnits(i128 v) {
    if (v > std::numeric_limits<int64_t>::max() || v < std::numeric_limits<int64_t>::min())
        throw std::overflow_error("Para: amount out of range");
    return int64_t(v);
}

// Units rounded to the given number of decimals (0..4).
i128 roundUnits(i128 num, i128 den, int decimals, Para::Rounding r) {
    // 12345 units (1.2345) at two decimals: divided by 100 to 123, remainder 45 under the half,
    // then 12300, that is 1.23.
    const int64_t step = Pow10[4 - clampDecimals(decimals)];
    return divRound(num, den * step, r) * step;
}

// Builds the amount from its digit texts; more than maxFrac decimals gives nullopt, and more
// than four (when allowed) are rounded half away from zero.
std::optional<Para> fromDigits(bool negative, QStringView intDigits, QStringView fracDigits,
                               int maxFrac) {
    // No digits on either side, as from "", "-" or ".", is not an amount.
    if (intDigits.isEmpty() && fracDigits.isEmpty())
        return std::nullopt;
    if (fracDigits.size() > maxFrac)
        return std::nullopt;
    // Leading zeros do not count against the size limit.
    while (intDigits.size() > 1 && intDigits.front() == QLatin1Char('0'))
        intDigits = intDigits.mid(1);
    if (intDigits.size() > 14)
        return std::nullopt;
    i128 whole = 0;
    for (QChar c : intDigits)
        whole = whole * 10 + (c.unicode() - '0');
    // Keep at most 12 decimals exactly, then round to four.
    QStringView frac = fracDigits.size() > 12 ? fracDigits.left(12) : fracDigits;
    i128 f = 0;
    for (QChar c : frac)
        f = f * 10 + (c.unicode() - '0');
    // Digits past the twelfth are dropped, then the fraction is scaled to units, rounding half
    // away from zero: "0.00005" is an exact half unit, so one unit.
    const int64_t fracScale = Pow10[frac.size()];
    i128 units = whole * Para::Scale + divRound(f * Para::Scale, fracScale, Para::Rounding::HalfAwayFromZero);
    if (negative)
        units = -units;
    // Out of range gives nullopt here, where toUnits would throw.
    if (units > std::numeric_limits<int64_t>::max() || units < std::numeric_limits<int64_t>::min())
        return std::nullopt;
    return Para::fromUnits(int64_t(units));
}

// Empty counts as all digits, which callers rely on for an absent part.
bool allDigits(QStringView s) {
    for (QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// "1.234.567" -> "1234567" when the groups are well formed (first 1-3 digits, then 3 each).
std::optional<QString> ungroup(QStringView s) {
    // "1.234.567" passes; "12.34", ".234" and "1234.567" fail on a group's size.
    const auto groups = s.split(QLatin1Char('.'));
    QString out;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const QStringView g = groups.at(i);
        if (!allDigits(g))
            return std::nullopt;
        if (i == 0 ? (g.isEmpty() || g.size() > 3) : g.size() != 3)
            return std::nullopt;
        out += g;
    }
    return out;
}

QString format(int64_t units, int decimals, QChar decimalPoint, QChar groupSep) {
    decimals = clampDecimals(decimals);
    // Sign and digits come from the rounded amount: -40 units at two decimals rounds to 0 and
    // prints with no minus.
    const i128 rounded = roundUnits(units, 1, decimals, Para::Rounding::HalfAwayFromZero);
    const bool negative = rounded < 0;
    const i128 absUnits = negative ? -rounded : rounded;
    const i128 whole = absUnits / Para::Scale;
    // 12300 units at two decimals leave 2300, divided by 100: 23.
    const int64_t frac = int64_t(absUnits % Para::Scale) / Pow10[4 - decimals];

    QString digits = QString::number(static_cast<unsigned long long>(whole));
    if (!groupSep.isNull()) {
        // "1234567" gets a separator at 4, then at 1: "1.234.567".
        for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
            digits.insert(i, groupSep);
    }
    QString out;
    if (negative)
        out += QLatin1Char('-');
    out += digits;
    if (decimals > 0) {
        out += decimalPoint;
        out += QStringLiteral("%1").arg(frac, decimals, 10, QLatin1Char('0'));
    }
    return out;
}

// The shortest decimal text that reads back as d ("0.1", "1234.5"); empty for NaN/infinity.
QString shortestText(double d) {
    if (!std::isfinite(d))
        return QString();
    char buf[400];
    // to_chars without a precision gives the shortest text that reads back as d; fixed keeps
    // exponents out, so parsePlain can read it.
    const auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
    if (res.ec != std::errc())
        return QString();
    return QString::fromLatin1(buf, res.ptr - buf);
}

} // namespace

Para Para::fromInt(int64_t whole) {
    // Too large a whole number throws overflow_error rather than wrapping.
    return fromUnits(toUnits(i128(whole) * Scale));
}

Para Para::fromDouble(double d) {
    // Through the shortest decimal text, so 0.285 is 0.285 and not 0.28499999...
    const auto p = parsePlain(shortestText(d));
    // NaN, infinity and more than fourteen whole digits give a default Para.
    return p ? *p : Para();
}

std::optional<Para> Para::parsePlain(const QString& text) {
    // Only a '.' decimal, no grouping; decimals past the fourth are rounded half away from zero.
    QStringView s = QStringView(text).trimmed();
    bool negative = false;
    if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) {
        negative = s.front() == QLatin1Char('-');
        s = s.mid(1);
    }
    const auto dot = s.indexOf(QLatin1Char('.'));
    const QStringView intPart = dot < 0 ? s : s.left(dot);
    const QStringView fracPart = dot < 0 ? QStringView() : s.mid(dot + 1);
    // A second dot lands in the fraction and fails; "1." and ".5" pass.
    if (!allDigits(intPart) || !allDigits(fracPart))
        return std::nullopt;
    return fromDigits(negative, intPart, fracPart, std::numeric_limits<int>::max());
}

std::optional<Para> Para::parse(const QString& text) {
    // Spaces (also no-break spaces) may stand anywhere: " - 1 234,50 ".
    QString s;
    s.reserve(text.size());
    for (QChar c : text) {
        if (!c.isSpace())
            s += c;
    }
    bool negative = false;
    QStringView v(s);
    if (v.startsWith(QLatin1Char('-')) || v.startsWith(QLatin1Char('+'))) {
        negative = v.front() == QLatin1Char('-');
        v = v.mid(1);
    }
    if (v.isEmpty())
        return std::nullopt;

    const qsizetype commas = v.count(QLatin1Char(','));
    const qsizetype dots = v.count(QLatin1Char('.'));
    if (commas > 1)
        return std::nullopt;

    QString intDigits;
    QStringView fracDigits;
    // Dots may then only group the integer part: "1.234,50" gives 1234 and 50.
    if (commas == 1) {
        // ',' is the decimal separator; dots before it group the thousands.
        const auto comma = v.indexOf(QLatin1Char(','));
        const QStringView intPart = v.left(comma);
        fracDigits = v.mid(comma + 1);
        if (!allDigits(fracDigits))
            return std::nullopt;
        if (dots > 0) {
            const auto g = ungroup(intPart);
            if (!g)
                return std::nullopt;
            intDigits = *g;
        } else {
            if (!allDigits(intPart))
                return std::nullopt;
            intDigits = intPart.toString();
        }
    } else if (dots == 1 && v.size() - v.indexOf(QLatin1Char('.')) - 1 >= 1
               && v.size() - v.indexOf(QLatin1Char('.')) - 1 <= 4) {
        // A single '.' followed by one to four digits is a decimal point ("1234.56").
        const auto dot = v.indexOf(QLatin1Char('.'));
        // A lone dot with one to four digits after it is a decimal point, so "1.234" is one and
        // 234 thousandths; "1234." falls to ungroup and fails.
        const QStringView intPart = v.left(dot);
        fracDigits = v.mid(dot + 1);
        if (!allDigits(intPart) || !allDigits(fracDigits))
            return std::nullopt;
        intDigits = intPart.toString();
    } else if (dots > 0) {
        // Otherwise dots group the thousands ("1.234.567").
        const auto g = ungroup(v);
        if (!g)
            return std::nullopt;
        intDigits = *g;
    } else {
        if (!allDigits(v))
            return std::nullopt;
        intDigits = v.toString();
    }
    // Four decimals at most: "1,23456" is refused, not rounded.
    return fromDigits(negative, intDigits, fracDigits, 4);
}

// Typed input: only ',' is a decimal and dots only group thousands, so "1.5" fails; decimals are
// limited to maxDecimals (clamped to 0..4) and a minus to allowNegative.
std::optional<Para> parseTypedAmount(const QString& text, int maxDecimals, bool allowNegative) {
    QString s;
    s.reserve(text.size());
    for (QChar c : text) {
        if (!c.isSpace())
            s += c;
    }
    // An empty box is a default Para, not a failure.
    if (s.isEmpty())
        return Para();
    bool negative = false;
    QStringView v(s);
    if (v.startsWith(QLatin1Char('-')) || v.startsWith(QLatin1Char('+'))) {
        negative = v.front() == QLatin1Char('-');
        if (negative && !allowNegative)
            return std::nullopt;
        v = v.mid(1);
    }
    if (v.count(QLatin1Char(',')) > 1)
        return std::nullopt;
    const qsizetype comma = v.indexOf(QLatin1Char(','));
    const QStringView intPart = comma < 0 ? v : v.left(comma);
    const QStringView fracDigits = comma < 0 ? QStringView() : v.mid(comma + 1);
    // A comma needs digits after it: "12," is refused.
    if (!allDigits(fracDigits) || (comma >= 0 && fracDigits.isEmpty()))
        return std::nullopt;
    if (fracDigits.size() > clampDecimals(maxDecimals))
        return std::nullopt;
    if (!intPart.contains(QLatin1Char('.')))
        return allDigits(intPart) ? fromDigits(negative, intPart, fracDigits, 4) : std::nullopt;
    const auto intDigits = ungroup(intPart);
    if (!intDigits)
        return std::nullopt;
    return fromDigits(negative, *intDigits, fracDigits, 4);
}

Para Para::fromVariant(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return Para();
    if (v.userType() == qMetaTypeId<Para>())
        return v.value<Para>();
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(v.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Bool:
        return fromInt(v.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return fromInt(int64_t(v.toULongLong()));
    default:
        break;
    }
    QString text = v.metaType().id() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray())
                                                              : v.toString();
    text = text.trimmed();
    if (text.isEmpty())
        return Para();
    if (const auto p = parsePlain(text))
        return *p;
    if (const auto p = parse(text))
        return *p;
    bool ok = false;
    const double d = text.toDouble(&ok);    // "5.55e-17" from a floating-point sum
    if (ok)
        return fromDouble(d);
    // Text no reader accepts is logged and gives a default Para.
    qWarning("Para: not an amount: %s", qPrintable(text));
    return Para();
}

double Para::toDouble() const {
    return double(v_) / double(Scale);
}

Para Para::rounded(int decimals, Rounding r) const {
    return fromUnits(toUnits(roundUnits(v_, 1, decimals, r)));
}

QString Para::toString(int decimals) const {
    // The form parse reads back; toSql's dot form is what parsePlain reads.
    return format(v_, decimals, QLatin1Char(','), QLatin1Char('.'));
}

QString Para::toSql(int decimals) const {
    return format(v_, decimals, QLatin1Char('.'), QChar());
}

QVariant Para::toVariant(int decimals) const {
    // Handed over as text in toSql's form.
    return QVariant(toSql(decimals));
}

Para Para::mul(double factor, int decimals) const {
    // The factor as the decimal it was written as (0.18, 1.5), then exact integer arithmetic.
    const QString text = shortestText(factor);
    if (text.isEmpty())
        throw std::domain_error("Para: factor is not a number");
    QStringView s(text);
    bool negative = false;
    if (s.startsWith(QLatin1Char('-'))) {
        negative = true;
        s = s.mid(1);
    }
    const auto dot = s.indexOf(QLatin1Char('.'));
    QStringView intPart = dot < 0 ? s : s.left(dot);
    QStringView fracPart = dot < 0 ? QStringView() : s.mid(dot + 1);
    // Digits past the twelfth are dropped, since Pow10 stops at 10^12.
    if (fracPart.size() > 12)
        fracPart = fracPart.left(12);
    // More than eighteen whole digits throw overflow_error.
    if (intPart.size() > 18)
        throw std::overflow_error("Para: factor out of range");
    // Whole and fraction digits join into one integer over 10^(fraction digits): 0.18 is 18 over
    // 100, 1.5 is 15 over 10.
    i128 num = 0;
    for (QChar c : intPart)
        num = num * 10 + (c.unicode() - '0');
    for (QChar c : fracPart)
        num = num * 10 + (c.unicode() - '0');
    if (negative)
        num = -num;
    const i128 den = Pow10[fracPart.size()];
    return fromUnits(toUnits(roundUnits(i128(v_) * num, den, decimals, Rounding::HalfAwayFromZero)));
}

Para Para::mul(const Para& factor, int decimals, Rounding r) const {
    // Both operands are in units, so one division by Scale brings the product back to units.
    return fromUnits(toUnits(roundUnits(i128(v_) * factor.v_, Scale, decimals, r)));
}

Para Para::percent(const Para& rate, int decimals) const {
    // 200,00 (2000000 units) at 18 percent (180000 units): 2000000 * 180000 / 1000000 = 360000,
    // that is 36,00.
    return fromUnits(toUnits(roundUnits(i128(v_) * rate.v_, i128(Scale) * 100, decimals,
                                        Rounding::HalfAwayFromZero)));
}

Para Para::mulRatio(int64_t numerator, int64_t denominator, int decimals, Rounding r) const {
    // Zero throws domain_error before dividing; divided() reaches this check.
    if (denominator == 0)
        throw std::domain_error("Para: division by zero");
    return fromUnits(toUnits(roundUnits(i128(v_) * numerator, denominator, decimals, r)));
}

Para Para::mulDiv(const Para& a, const Para& b, int64_t divisor, int decimals, Rounding r) const {
    if (divisor == 0)
        throw std::domain_error("Para: division by zero");
    // Each Para factor adds one Scale to the divisor.
    return fromUnits(toUnits(roundUnits(i128(v_) * a.v_ * b.v_, i128(Scale) * Scale * divisor, decimals, r)));
}

Para Para::divided(int64_t n, int decimals) const {
    // Half away from zero unless a rounding is given; n of 0 throws in mulRatio.
    return divided(n, decimals, Rounding::HalfAwayFromZero);
}

Para Para::divided(int64_t n, int decimals, Rounding r) const {
    return mulRatio(1, n, decimals, r);
}

} // namespace kp
