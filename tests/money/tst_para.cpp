/*
 * Checks a fixed-point money type that stores signed integer units of 0.0001. It covers parsing of
 * comma-decimal and dot-decimal text, display text with dot grouping next to SQL text with a plain
 * dot, and several rounding modes. It also covers conversion from variants and doubles, and
 * multiplication, percentage and division that round once at the end. The tables give units as raw
 * integers, so 12345600 is 1234.56.
 */
#include "platform/money/para.h"

#include <QtTest>

using kp::Para;

namespace {
// Builds an amount directly from raw units.
Para P(int64_t units) { return Para::fromUnits(units); }
}

class TestPara : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mulDiv() {
        // 3 × 10 % × 892.8571, rounded once: 267.85713 → 267.8571
        const Para net = *Para::parsePlain(QStringLiteral("892.8571"));
        // The product 3 × 10 × 892.8571 / 100 is 267.85713. It is rounded only once, giving
        // 267.8571.
        QCOMPARE(Para::fromInt(3).mulDiv(Para::fromInt(10), net, 100).toSql(4), QStringLiteral("267.8571"));
        // no intermediate rounding and no overflow with large factors
        QCOMPARE(Para::fromInt(1000000).mulDiv(Para::fromInt(1000000), *Para::parsePlain(QStringLiteral("0.0001")), 1),
                 Para::fromInt(100000000));
        // Half-even rounding at four decimals: 5 units / 10 is 0.5 of a unit, which goes to 0, and
        // 15 / 10 is 1.5, which goes to 2.
        QCOMPARE(Para::fromUnits(5).mulDiv(Para::fromInt(1), Para::fromInt(1), 10, 4, Para::Rounding::HalfEven),
                 Para::fromUnits(0));
        QCOMPARE(Para::fromUnits(15).mulDiv(Para::fromInt(1), Para::fromInt(1), 10, 4, Para::Rounding::HalfEven),
                 Para::fromUnits(2));
    }
    void parse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("units");

        // A comma is always the decimal mark. A single dot with at most four digits after it is
        // also decimal, as in "1.234", while several dots are thousand groups. Spaces are ignored,
        // and a minus may stand apart from the digits.
        QTest::newRow("grouped with comma decimals") << "1.234,56" << true << qint64(12345600);
        QTest::newRow("comma decimals") << "1234,56" << true << qint64(12345600);
        QTest::newRow("dot decimals") << "1234.56" << true << qint64(12345600);
        QTest::newRow("one decimal") << "-12,3" << true << qint64(-123000);
        QTest::newRow("spaces") << " 12 " << true << qint64(120000);
        QTest::newRow("spaces inside and minus apart") << "- 1 234,5" << true << qint64(-12345000);
        QTest::newRow("plus sign") << "+7" << true << qint64(70000);
        QTest::newRow("four decimals") << "0,0001" << true << qint64(1);
        QTest::newRow("dot with four digits is decimal") << "1.2345" << true << qint64(12345);
        QTest::newRow("dot with three digits is decimal") << "1.234" << true << qint64(12340);
        QTest::newRow("several dots group") << "1.234.567" << true << qint64(12345670000);
        QTest::newRow("grouped millions with decimals") << "1.234.567,89" << true << qint64(12345678900);
        QTest::newRow("leading comma") << ",5" << true << qint64(5000);
        QTest::newRow("trailing comma") << "12," << true << qint64(120000);
        QTest::newRow("leading zeros") << "0007,50" << true << qint64(75000);
        QTest::newRow("zero") << "0" << true << qint64(0);

        // Rejected: more than four decimals, a comma before a dot, groups that are not three
        // digits, signs or separators alone, and exponents.
        QTest::newRow("five decimals") << "1,23456" << false << qint64(0);
        QTest::newRow("dot with five digits") << "1.23456" << false << qint64(0);
        QTest::newRow("two commas") << "1,2,3" << false << qint64(0);
        QTest::newRow("comma before dot") << "1,234.56" << false << qint64(0);
        QTest::newRow("bad grouping") << "12.34,5" << false << qint64(0);
        QTest::newRow("letters") << "12a" << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("only minus") << "-" << false << qint64(0);
        QTest::newRow("only separator") << "," << false << qint64(0);
        QTest::newRow("double minus") << "--5" << false << qint64(0);
        QTest::newRow("exponent") << "1e5" << false << qint64(0);
        // Eighteen integer digits times 10^4 exceeds what int64 units can hold.
        QTest::newRow("too large") << "123456789012345678" << false << qint64(0);
    }
    void parse() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, units);
        const auto p = Para::parse(text);
        QCOMPARE(p.has_value(), ok);
        if (ok)
            QCOMPARE(p->units(), units);
    }

    void format_data() {
        QTest::addColumn<qint64>("units");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("sql");

        // Display uses dot groups and comma decimals, and SQL uses a plain dot with no grouping.
        // Both round half away from zero.
        QTest::newRow("grouping") << qint64(12345600) << 2 << "1.234,56" << "1234.56";
        QTest::newRow("negative") << qint64(-123000) << 2 << "-12,30" << "-12.30";
        QTest::newRow("zero") << qint64(0) << 2 << "0,00" << "0.00";
        QTest::newRow("one and a half") << qint64(12345000) << 2 << "1.234,50" << "1234.50";
        // -125 units is -0.0125, which rounds to -0.01. -49 units is -0.0049, which rounds to zero
        // and is shown without a minus sign.
        QTest::newRow("rounded half away") << qint64(-125) << 2 << "-0,01" << "-0.01";
        QTest::newRow("rounds to zero, no minus") << qint64(-49) << 2 << "0,00" << "0.00";
        QTest::newRow("millions") << qint64(12345678900000) << 2 << "1.234.567.890,00" << "1234567890.00";
        QTest::newRow("four decimals") << qint64(12345) << 4 << "1,2345" << "1.2345";
        // 15000 units is 1.5, which rounds to 2 with no decimals.
        QTest::newRow("no decimals") << qint64(15000) << 0 << "2" << "2";
        QTest::newRow("thousand exactly") << qint64(10000000) << 2 << "1.000,00" << "1000.00";
    }
    void format() {
        QFETCH(qint64, units);
        QFETCH(int, decimals);
        QFETCH(QString, display);
        QFETCH(QString, sql);
        QCOMPARE(P(units).toString(decimals), display);
        QCOMPARE(P(units).toSql(decimals), sql);
        // The variant holds the same text as toSql.
        QCOMPARE(P(units).toVariant(decimals).toString(), sql);
    }

    void rounding_data() {
        QTest::addColumn<qint64>("units");
        QTest::addColumn<int>("mode");
        QTest::addColumn<qint64>("expected");    // to 2 decimals
        using R = Para::Rounding;
        // All rows round to two decimals. 1.2350 goes to 1.24 in both half modes, since 3 is odd.
        // 1.2250 goes to 1.22 in half-even, and 1.2251 is above half, so it goes to 1.23. Down
        // cuts toward zero on both signs.
        QTest::newRow("half away up") << qint64(12350) << int(R::HalfAwayFromZero) << qint64(12400);
        QTest::newRow("half away negative") << qint64(-12350) << int(R::HalfAwayFromZero) << qint64(-12400);
        QTest::newRow("half even down") << qint64(12250) << int(R::HalfEven) << qint64(12200);
        QTest::newRow("half even up") << qint64(12350) << int(R::HalfEven) << qint64(12400);
        QTest::newRow("half even above half") << qint64(12251) << int(R::HalfEven) << qint64(12300);
        QTest::newRow("down positive") << qint64(12399) << int(R::Down) << qint64(12300);
        QTest::newRow("down negative toward zero") << qint64(-12399) << int(R::Down) << qint64(-12300);
        QTest::newRow("below half") << qint64(12349) << int(R::HalfAwayFromZero) << qint64(12300);
    }
    void rounding() {
        QFETCH(qint64, units);
        QFETCH(int, mode);
        QFETCH(qint64, expected);
        QCOMPARE(P(units).rounded(2, Para::Rounding(mode)).units(), expected);
    }

    void fromVariant_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<qint64>("units");
        // Text, bytes and doubles round to four decimals: 0.1 + 0.2 gives 3000 units, and tiny
        // float residues give 0. Whole numbers scale by 10^4. Null, typed null and empty text give
        // zero, and a Para passes its units through.
        QTest::newRow("database text") << QVariant(QStringLiteral("0.10")) << qint64(1000);
        QTest::newRow("negative text") << QVariant(QStringLiteral("-12.3")) << qint64(-123000);
        QTest::newRow("bytes") << QVariant(QByteArray("1234.5600")) << qint64(12345600);
        QTest::newRow("double") << QVariant(0.1 + 0.2) << qint64(3000);
        QTest::newRow("double .285") << QVariant(0.285) << qint64(2850);
        QTest::newRow("float sum residue") << QVariant(5.551115123125783e-17) << qint64(0);
        QTest::newRow("residue as text") << QVariant(QStringLiteral("5.55111512312578e-17")) << qint64(0);
        QTest::newRow("int") << QVariant(42) << qint64(420000);
        QTest::newRow("longlong") << QVariant(qlonglong(-3)) << qint64(-30000);
        QTest::newRow("null") << QVariant() << qint64(0);
        QTest::newRow("typed null") << QVariant(QMetaType::fromType<double>()) << qint64(0);
        QTest::newRow("empty text") << QVariant(QString()) << qint64(0);
        QTest::newRow("turkish text") << QVariant(QStringLiteral("1.234,56")) << qint64(12345600);
        QTest::newRow("many decimals rounded") << QVariant(QStringLiteral("0.30000000000000004")) << qint64(3000);
        QTest::newRow("para") << QVariant::fromValue(P(77)) << qint64(77);
    }
    void fromVariant() {
        QFETCH(QVariant, value);
        QFETCH(qint64, units);
        QCOMPARE(Para::fromVariant(value).units(), units);
    }

    void fromDouble() {
        // 1.00005 gives 10001 and -1.00005 gives -10001, so the half goes away from zero on both
        // signs. NaN gives zero.
        QCOMPARE(Para::fromDouble(1.00005).units(), qint64(10001));
        QCOMPARE(Para::fromDouble(-1.00005).units(), qint64(-10001));
        QCOMPARE(Para::fromDouble(1234.56).units(), qint64(12345600));
        QCOMPARE(Para::fromDouble(qQNaN()).units(), qint64(0));
    }

    // Sums stay exact where floating point drifts.
    void sumsDoNotDrift() {
        Para sum;
        // A thousand additions of 0,10 give exactly 100, and 0.1 + 0.2 - 0.3 gives exactly zero.
        for (int i = 0; i < 1000; ++i)
            sum += *Para::parse(QStringLiteral("0,10"));
        QCOMPARE(sum, Para::fromInt(100));
        const Para balance = Para::fromVariant(0.1) + Para::fromVariant(0.2) - Para::fromVariant(0.3);
        QVERIFY(balance.isZero());
        // isZeroKurus looks at the amount at two decimals: 0.0049 rounds to 0.00, but 0.0050
        // rounds to 0.01.
        QVERIFY(P(49).isZeroKurus());
        QVERIFY(!P(50).isZeroKurus());
    }

    void multiplication_data() {
        QTest::addColumn<qint64>("units");
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<qint64>("expected");
        // 100 × 0.18 = 18.00, and 1.15 × 0.08 = 0.092, kept at four decimals as 920 units.
        QTest::newRow("vat 18%") << qint64(1000000) << 0.18 << 2 << qint64(180000);
        QTest::newRow("vat 8% of 1,15") << qint64(11500) << 0.08 << 4 << qint64(920);
        QTest::newRow("exact half rounds away") << qint64(10500) << 0.5 << 2 << qint64(5300); // 0,525 -> 0,53
        QTest::newRow("1.1 times 3") << qint64(30000) << 1.1 << 4 << qint64(33000);
        QTest::newRow("negative") << qint64(-1000000) << 0.075 << 2 << qint64(-75000);
        QTest::newRow("nights 1.5") << qint64(1999900) << 1.5 << 2 << qint64(2999900); // 299,985 -> 299,99
    }
    void multiplication() {
        QFETCH(qint64, units);
        QFETCH(double, factor);
        QFETCH(int, decimals);
        QFETCH(qint64, expected);
        QCOMPARE(P(units).mul(factor, decimals).units(), expected);
    }

    void percentAndRatios() {
        // 18% of 1.234,57 = 222,2226 -> 222,22
        QCOMPARE(P(12345700).percent(Para::fromInt(18)).toString(), QStringLiteral("222,22"));
        // 8,5% of 99,99 = 8,49915 -> 8,50
        QCOMPARE(P(999900).percent(*Para::parse(QStringLiteral("8,5"))).toString(), QStringLiteral("8,50"));
        // 1234.56 × 1.5 = 1851.84.
        QCOMPARE(P(12345600).mul(*Para::parse(QStringLiteral("1,5")), 2).toString(), QStringLiteral("1.851,84"));
        // divided rounds to two decimals unless told otherwise, so 100 / 3 prints as 33,3300 at
        // four decimals. Asking for four gives 33,3333, and Down gives -33,33 for -100.
        QCOMPARE(Para::fromInt(100).divided(3).toString(4), QStringLiteral("33,3300"));
        QCOMPARE(Para::fromInt(100).divided(3, 4).toString(4), QStringLiteral("33,3333"));
        QCOMPARE(Para::fromInt(-100).divided(3, 2, Para::Rounding::Down).toString(), QStringLiteral("-33,33"));
        // 10 × 2 / 3 = 6.666…, which rounds to 6,67. Division by zero throws std::domain_error.
        QCOMPARE(Para::fromInt(10).mulRatio(2, 3).toString(), QStringLiteral("6,67"));
        QVERIFY_THROWS_EXCEPTION(std::domain_error, Para::fromInt(1).divided(0));
        // Large amounts multiply without overflow in between.
        QCOMPARE(Para::fromInt(900000000000LL).percent(Para::fromInt(10)).toSql(), QStringLiteral("90000000000.00"));
    }

    void parseRoundTripsDisplay() {
        // Printing at four decimals and parsing back returns the same units, including grouped and
        // negative amounts.
        for (qint64 u : {qint64(0), qint64(1), qint64(-99999), qint64(123456789), qint64(-1000000000)}) {
            const auto back = Para::parse(P(u).toString(4));
            QVERIFY(back);
            QCOMPARE(back->units(), u);
        }
    }
};

QTEST_GUILESS_MAIN(TestPara)
#include "tst_para.moc"
