// The next alphanumeric code.
#include "hotel/sonrakikod.h"

#include <QtTest/QTest>

class tst_SonrakiKod : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row adds one to the last character and carries leftward: '9' wraps to '0', 'Z' wraps to
    // 'A', and "999" becomes "000". Lowercase 'z' just moves to the next code point '{' with no
    // carry, and an empty code stays empty.
    void sonraki_data() {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("son hane") << "EAF2025000000001" << "EAF2025000000002";
        QTest::newRow("elde uc hane") << "EFS2025000000999" << "EFS2025000001000";
        QTest::newRow("harf ve rakam") << "A9" << "B0";
        QTest::newRow("hepsi dokuz") << "999" << "000";
        QTest::newRow("Z ve dokuz") << "ZZ9" << "AA0";
        QTest::newRow("kucuk harf") << "z" << "{";
        QTest::newRow("bos") << "" << "";
        QTest::newRow("09 sonra 10") << "EAF2025000000009" << "EAF2025000000010";
    }
    void sonraki() {
        QFETCH(QString, kod);
        QFETCH(QString, beklenen);
        QCOMPARE(SonrakiKod(kod), beklenen);
        // The result never grows: a carry out of the first character is dropped, not prepended.
        QCOMPARE(SonrakiKod(kod).size(), kod.size());
    }
};

QTEST_GUILESS_MAIN(tst_SonrakiKod)
#include "tst_sonrakikod.moc"
