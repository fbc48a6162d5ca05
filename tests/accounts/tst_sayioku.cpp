// Amounts in words.
#include "accounts/sayioku.h"

#include <QtTest/QTest>

using kp::Para;

namespace {
// tl takes the first value parsePlain gives for a plain decimal text; it is used only on literals
// that parse.
Para tl(const char* s) { return *Para::parsePlain(QString::fromLatin1(s)); }
}

class tst_SayiOku : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tutar_data() {
        QTest::addColumn<QString>("tutar");
        QTest::addColumn<QString>("yazi");
        // Zero, negative amounts and anything under half a kuruş give an empty string. Words run
        // together without spaces, and the lira and kuruş parts end in "TL" and "KR".
        const std::pair<const char*, const char*> tablo[] = {
            {"0", ""}, {"-5", ""}, {"0.004", ""}, {"0.01", "bir KR"}, {"0.5", "elli KR"},
            {"1", "bir TL"}, {"11", "onbir TL"}, {"21.5", "yirmibir TL elli KR"},
            {"100", "yüz TL"}, {"101", "yüzbir TL"}, {"200", "ikiyüz TL"}, {"1000", "bin TL"},
            {"1001", "binbir TL"}, {"2000", "ikibin TL"}, {"100000", "yüzbin TL"},
            {"1000000", "birmilyon TL"}, {"1001000", "birmilyonbin TL"},
            {"1000000000", "birmilyar TL"}, {"100.01", "yüz TL bir KR"},
            // rounded to kuruş first: the kuruş part carries into the lira
            {"0.999", "bir TL"}, {"1.999", "iki TL"}, {"0.005", "bir KR"},
            {"1250.75", "binikiyüzelli TL yetmişbeş KR"},
            {"2147483647", "ikimilyaryüzkırkyedimilyondörtyüzseksenüçbinaltıyüzkırkyedi TL"},
            {"1000000000000", "birtrilyon TL"},
        };
        // Each row is named after the amount text itself.
        for (const auto& [t, y] : tablo)
            QTest::newRow(t) << QString::fromLatin1(t) << QString::fromUtf8(y);
    }
    void tutar() {
        QFETCH(QString, tutar);
        QFETCH(QString, yazi);
        QCOMPARE(YaziylaTutarBul(*Para::parsePlain(tutar)), yazi);
    }

    void harfModlari() {
        // Mode 0 gives lowercase words with "TL" and "KR" in capitals, mode 2 all lowercase, mode
        // 1 all capitals with the dotted İ; mode 7 behaves like mode 1.
        QCOMPARE(YaziylaTutarBul(tl("1.5"), 0), QStringLiteral("bir TL elli KR"));
        QCOMPARE(YaziylaTutarBul(tl("1.5"), 2), QStringLiteral("bir tl elli kr"));
        QCOMPARE(YaziylaTutarBul(tl("1.5"), 1), QStringLiteral("BİR TL ELLİ KR"));
        QCOMPARE(YaziylaTutarBul(tl("1.5"), 7), QStringLiteral("BİR TL ELLİ KR"));
        QCOMPARE(YaziylaTutarBul(tl("6"), 1), QStringLiteral("ALTI TL"));
        QCOMPARE(YaziylaTutarBul(tl("40"), 1), QStringLiteral("KIRK TL"));
        QCOMPARE(HarfDonustur(QStringLiteral("IİıiĞÜŞÖÇ x-1"), false), QStringLiteral("ıiıiğüşöç x-1"));
    }

    // The expected text implies 10000 units to the lira: 1234567890123456700 units are
    // 123456789012345.67 TL, fifteen digits of lira.
    void onBesHane() {
        QCOMPARE(YaziylaTutarBul(Para::fromUnits(1234567890123456700LL)),
                 QStringLiteral("yüzyirmiüçtrilyondörtyüzellialtımilyaryediyüzseksendokuzmilyononikibinüçyüzkırkbeş TL altmışyedi KR"));
    }

    void sayi() {
        QCOMPARE(SayiYaziyla(1000000000000LL), QStringLiteral("birtrilyon"));
        QCOMPARE(SayiYaziyla(1001000000000LL), QStringLiteral("birtrilyonbirmilyar"));
        // A thousand trillion gives an empty string, as zero does, so the words stop below that
        // size.
        QCOMPARE(SayiYaziyla(1000000000000000LL), QString());
        QCOMPARE(SayiYaziyla(0), QString());
        QCOMPARE(UcHaneYaziyla(QStringLiteral("000")), QString());
        QCOMPARE(UcHaneYaziyla(QStringLiteral("011")), QStringLiteral("onbir"));
        QCOMPARE(UcHaneYaziyla(QStringLiteral("205")), QStringLiteral("ikiyüzbeş"));
        // A non-digit in the hundreds place drops only the hundreds; with one in the tens place,
        // as in "1x3", only the units word is produced.
        QCOMPARE(UcHaneYaziyla(QStringLiteral("x23")), QStringLiteral("yirmiüç"));
        QCOMPARE(UcHaneYaziyla(QStringLiteral("1x3")), QStringLiteral("üç"));
    }
};

// No widget is built, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(tst_SayiOku)
#include "tst_sayioku.moc"
