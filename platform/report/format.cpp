/*
 * Turns database values into the text a report prints: dates and times through a Turkish locale,
 * amounts through Para with a comma for decimals and dots grouping thousands, integers grouped,
 * booleans as fixed words and blobs as nothing. formatValue chooses a path by the value's own Qt
 * type first and by the column kind second. A number format such as "#,##0.00" is split by
 * numberFormat into decimals and grouping and applied by amountText; any other format text is a
 * date pattern or one of the text keywords. formatAmount and formatInteger are also called
 * directly for sums and counts.
 */
#include "platform/report/format.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <cmath>

namespace kp::report {

namespace {

// The locale is built once, on the first call, and then shared; C++ guarantees that a
// function-local static is initialised only once, even with several threads.
const QLocale& turkish() {
    static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    return tr;
}

// A format is numeric only when every character is '0', '#', ',' or '.', so "dd.MM" is not
// numeric. An empty format is not numeric either, which lets the kind's default decimals apply.
bool isNumberFormat(const QString& f) {
    if (f.isEmpty())
        return false;
    for (QChar c : f)
        if (c != QLatin1Char('0') && c != QLatin1Char('#') && c != QLatin1Char(',') && c != QLatin1Char('.'))
            return false;
    return true;
}

// Decimals and grouping of a number format ("#,##0.00" -> 2, grouped).
void numberFormat(const QString& f, int& decimals, bool& grouped) {
    const qsizetype dot = f.indexOf(QLatin1Char('.'));
    // Everything after the first dot counts as decimals: "0.00" gives 2 and "#,##0" gives 0. Any
    // ',' anywhere turns on grouping.
    decimals = dot < 0 ? 0 : int(f.size() - dot - 1);
    grouped = f.contains(QLatin1Char(','));
}

// A '.' goes before every digit whose distance from the end is a multiple of three: "1234567"
// becomes "1.234.567", and three digits or fewer stay as they are.
QString groupDigits(const QString& digits) {
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char('.');
        out += digits[i];
    }
    return out;
}

QString amountText(const kp::Para& p, int decimals, bool grouped) {
    // Para holds only four decimals, so asking for more cannot show more; a negative count is
    // treated as 0.
    decimals = std::clamp(decimals, 0, 4);
    const kp::Para r = p.rounded(decimals);
    qint64 u = r.units();
    const bool neg = u < 0;
    // The magnitude is computed as -(u+1)+1 in unsigned arithmetic, so even the most negative
    // int64 is negated without overflow.
    const quint64 a = neg ? quint64(-(u + 1)) + 1 : quint64(u);
    const quint64 whole = a / quint64(kp::Para::Scale);
    const quint64 frac = a % quint64(kp::Para::Scale);
    QString w = QString::number(whole);
    if (grouped)
        w = groupDigits(w);
    // Rounding comes first, so -0,004 at two decimals is already 0 units and prints "0,00" with no
    // sign.
    QString out = (neg && a != 0 ? QStringLiteral("-") : QString()) + w;
    if (decimals > 0) {
        // frac is the four-digit remainder, padded with leading zeros and then cut to the wanted
        // decimals. Because r is already rounded, the cut drops only zeros: 12,3 is 123000 units,
        // frac 3000, "3000" becomes "30".
        QString f = QString::number(frac).rightJustified(4, QLatin1Char('0')).left(decimals);
        out += QLatin1Char(',') + f;
    }
    return out;
}

kp::Para toPara(const QVariant& v) { return kp::Para::fromVariant(v); }

} // namespace

int defaultDecimals(kp::db::ValueKind kind, int scale) {
    using kp::db::ValueKind;
    if (kind == ValueKind::Integer || kind == ValueKind::Bool || (kind == ValueKind::Numeric && scale == 0))
        return 0;
    return 2;
}

// Without a number format the amount is grouped and shown with defaultDecimals; a text keyword or
// a date pattern given here is ignored.
QString formatAmount(const kp::Para& amount, const QString& format, int defaultDecimals) {
    if (isNumberFormat(format)) {
        int decimals = 0;
        bool grouped = false;
        numberFormat(format, decimals, grouped);
        return amountText(amount, decimals, grouped);
    }
    return amountText(amount, defaultDecimals, true);
}

QString formatInteger(qint64 n, const QString& format) {
    if (isNumberFormat(format))
        return formatAmount(kp::Para::fromInt(n), format, 0);
    QString d = QString::number(n < 0 ? -n : n);
    return (n < 0 ? QStringLiteral("-") : QString()) + groupDigits(d);
}

QString formatValue(const QVariant& value, kp::db::ValueKind kind, int scale, const QString& format) {
    using kp::db::ValueKind;
    if (!value.isValid() || value.isNull())
        return QString();
    const QString f = format.trimmed();
    // Dates and times.
    if (value.typeId() == QMetaType::QDate || kind == ValueKind::Date) {
        // A Date column that arrives as text is read from its first ten characters in ISO form, so
        // a trailing time part does not matter. Text that does not parse is printed unchanged.
        QDate d = value.typeId() == QMetaType::QDate ? value.toDate()
                                                      : QDate::fromString(value.toString().left(10), Qt::ISODate);
        if (!d.isValid())
            return value.toString();
        return turkish().toString(d, f.isEmpty() ? QStringLiteral("dd.MM.yyyy") : f);
    }
    if (value.typeId() == QMetaType::QDateTime || kind == ValueKind::DateTime) {
        QDateTime dt = value.typeId() == QMetaType::QDateTime ? value.toDateTime()
                                                               : QDateTime::fromString(value.toString(), Qt::ISODate);
        if (!dt.isValid())
            return value.toString();
        return turkish().toString(dt, f.isEmpty() ? QStringLiteral("dd.MM.yyyy HH:mm") : f);
    }
    // A Para value ignores the column's scale and uses two decimals unless the format says
    // otherwise.
    if (value.userType() == qMetaTypeId<kp::Para>())
        return formatAmount(value.value<kp::Para>(), f);
    switch (kind) {
    case ValueKind::Numeric:
        return formatAmount(toPara(value), f, defaultDecimals(kind, scale));
    case ValueKind::Float:
        return formatAmount(toPara(value), f, 2);
    case ValueKind::Integer: {
        bool ok = false;
        const qint64 n = value.toLongLong(&ok);
        if (ok)
            return formatInteger(n, f);
        // An Integer column whose value does not convert to a 64-bit integer goes through Para
        // instead, with no decimals.
        return formatAmount(toPara(value), f, 0);
    }
    case ValueKind::Bool:
        return value.toBool() ? QStringLiteral("Evet") : QStringLiteral("Hayır");
    case ValueKind::Blob:
        return QString();
    default:
        break;
    }
    // Text, or a computed column of unknown type: numbers of a number format print as numbers.
    QString s;
    // For text columns and columns of unknown kind, the value's own Qt type picks the printing.
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
        return formatInteger(value.toLongLong(), f);
    case QMetaType::Double: case QMetaType::Float:
        return formatAmount(toPara(value), f, 2);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("Evet") : QStringLiteral("Hayır");
    case QMetaType::QByteArray:
        return QString();
    default:
        s = value.toString();
    }
    // Only text that parses in the plain form, with '.' as the decimal point, prints as an amount.
    // Turkish-form text such as "1.234,56" is printed unchanged.
    if (isNumberFormat(f)) {
        const auto p = kp::Para::parsePlain(s.trimmed());
        if (p)
            return formatAmount(*p, f);
        return s;
    }
    // The keywords are matched without regard to case. Case mapping uses the Turkish locale, so i
    // and ı map to their own capitals.
    if (f.compare(QLatin1String("upper"), Qt::CaseInsensitive) == 0)
        return turkish().toUpper(s);
    if (f.compare(QLatin1String("lower"), Qt::CaseInsensitive) == 0)
        return turkish().toLower(s);
    if (f.compare(QLatin1String("trim"), Qt::CaseInsensitive) == 0)
        return s.trimmed();
    return s;
}

} // namespace kp::report
