// Para: an amount of money as a fixed-point number of 1/10000 units (four decimals), so
// sums never drift the way floating point does. Display and input use the Turkish form
// ("1.234,56"); SQL and storage use the plain form ("1234.56") through bound values.
#pragma once

#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <optional>

namespace kp {

class Para {
public:
    static constexpr int64_t Scale = 10000;

    constexpr Para() = default;
    static constexpr Para fromUnits(int64_t units) { Para p; p.v_ = units; return p; }
    static Para fromInt(int64_t whole);
    static Para fromDouble(double d);            // rounded half away from zero to 1/10000
    static std::optional<Para> parse(const QString& text);     // "1.234,56", "1234,56", "1234.56", "-12,3", " 12 "
    static Para fromVariant(const QVariant& v);  // number or database text ("0.10"); null gives 0
    // Plain database/SQL form only ("1234.5", "-0.10", "12"): '.' is the decimal point.
    static std::optional<Para> parsePlain(const QString& text);

    int64_t units() const { return v_; }
    int64_t whole() const { return v_ / Scale; }            // truncated toward zero
    double toDouble() const;
    bool isZero() const { return v_ == 0; }

    enum class Rounding { HalfAwayFromZero, HalfEven, Down };
    Para rounded(int decimals = 2, Rounding r = Rounding::HalfAwayFromZero) const;
    // Compares at kuruş precision: balances are zero when they round to 0,00.
    bool isZeroKurus() const { return rounded(2).v_ == 0; }

    QString toString(int decimals = 2) const;    // Turkish display: "1.234,56", "-12,30"
    QString toSql(int decimals = 2) const;       // "1234.56", "-12.30" — plain form, no grouping
    QVariant toVariant(int decimals = 2) const;  // the plain text, to bind for a NUMERIC column

    Para operator-() const { return fromUnits(-v_); }
    Para operator+(Para o) const { return fromUnits(v_ + o.v_); }
    Para operator-(Para o) const { return fromUnits(v_ - o.v_); }
    Para& operator+=(Para o) { v_ += o.v_; return *this; }
    Para& operator-=(Para o) { v_ -= o.v_; return *this; }
    Para operator*(int64_t n) const { return fromUnits(v_ * n); }
    Para mul(double factor, int decimals = 4) const;   // e.g. a rate or a percentage; rounded
    Para percent(const Para& rate, int decimals = 2) const; // this * rate / 100, rounded
    Para divided(int64_t n, int decimals = 2) const;
    // Exact products and ratios in integer arithmetic, rounded once at the end. A Para may
    // hold a quantity or a rate as well ("1,5" nights, "18" percent).
    Para mul(const Para& factor, int decimals = 4, Rounding r = Rounding::HalfAwayFromZero) const;
    Para mulRatio(int64_t numerator, int64_t denominator, int decimals = 2,
                  Rounding r = Rounding::HalfAwayFromZero) const;   // this * num / den
    Para divided(int64_t n, int decimals, Rounding r) const;
    // this * a * b / divisor exactly, rounded once (a quantity times a rate times a price).
    Para mulDiv(const Para& a, const Para& b, int64_t divisor, int decimals = 4,
                Rounding r = Rounding::HalfAwayFromZero) const;
    auto operator<=>(const Para&) const = default;

private:
    int64_t v_ = 0;
};

} // namespace kp

Q_DECLARE_METATYPE(kp::Para)
