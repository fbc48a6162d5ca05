// Colour texts "$00BBGGRR" both ways and the indicator-colour reader of the program INI file.
#include "platform/sys/ini.h"
#include "platform/sys/paths.h"
#include "platform/ui/colors.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace kp::ui;

class tst_Colors : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void textBothWays_data();
    void textBothWays();
    void unreadableTextGivesDefault_data();
    void unreadableTextGivesDefault();
    void readerStoresDefaultOnce();
};

void tst_Colors::textBothWays_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("color");
    QTest::newRow("orange") << "$000080FF" << QColor(255, 128, 0);
    // 10023411 is 0x98F1F3 in decimal, the same blue-green-red value that this text holds.
    QTest::newRow("rack default 10023411") << "$0098F1F3" << QColor(0xF3, 0xF1, 0x98);
    QTest::newRow("black") << "$00000000" << QColor(0, 0, 0);
    QTest::newRow("white") << "$00FFFFFF" << QColor(255, 255, 255);
    QTest::newRow("blue in the high byte") << "$00E19D80" << QColor(0x80, 0x9D, 0xE1);
}

void tst_Colors::textBothWays() {
    QFETCH(QString, text);
    QFETCH(QColor, color);
    // colorText writes upper-case hex; the reader must also accept the lower-case form.
    QCOMPARE(colorText(color), text);
    // Magenta is never a row's colour, so a reader that fell back to its default would fail the
    // comparison.
    QCOMPARE(colorFromText(text, Qt::magenta), color);
    QCOMPARE(colorFromText(text.toLower(), Qt::magenta), color);
}

void tst_Colors::unreadableTextGivesDefault_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("expected");
    const QColor def(1, 2, 3);
    // A plain decimal number is read as a blue-green-red integer, and a colour name Qt knows is
    // read by Qt; every other row falls back to the default.
    QTest::newRow("a number") << "10023411" << colorFromBgr(10023411);
    QTest::newRow("a name Qt knows") << "red" << QColor(Qt::red);
    QTest::newRow("empty") << "" << def;
    QTest::newRow("not a colour") << "clKirmizi" << def;
    QTest::newRow("bad hex") << "$00GG0000" << def;
    // Only a high byte of 00 is accepted.
    QTest::newRow("system colour high byte") << "$FF00000F" << def;
    QTest::newRow("too long") << "$0000000000FF" << def;
    QTest::newRow("negative number") << "-16777201" << def;
    QTest::newRow("html form is not ours") << "#ff0000" << def;
}

void tst_Colors::unreadableTextGivesDefault() {
    QFETCH(QString, text);
    QFETCH(QColor, expected);
    QCOMPARE(colorFromText(text, QColor(1, 2, 3)), expected);
}

void tst_Colors::readerStoresDefaultOnce() {
    QTemporaryDir dir;
    // Points the program INI at a temporary folder, so the test never touches a real one.
    kp::sys::Paths::setProgramFolder(dir.path());
    const QString ini = kp::sys::Paths::programIniPath();
    // The first reader fixes the value; a later reader with another default sees it.
    QCOMPARE(indicatorColor("RezRenk", colorFromText("$007EE4ED", {})), QColor(0xED, 0xE4, 0x7E));
    QCOMPARE(kp::sys::Ini::readFlat(ini, "Gosterge-RezRenk", "x"), QString("$007EE4ED"));
    // The key is found regardless of case, and the stored value wins over this reader's different
    // default.
    QCOMPARE(indicatorColor("REZRENK", colorFromBgr(10023411)), QColor(0xED, 0xE4, 0x7E));
    // A line the reader cannot read gives its default and stays as it is.
    kp::sys::Ini::writeFlat(ini, "Gosterge-ARKARenk", "clBtnFace");
    QCOMPARE(indicatorColor("ArkaRenk", colorFromBgr(15657446)), colorFromBgr(15657446));
    QCOMPARE(kp::sys::Ini::readFlat(ini, "Gosterge-ArkaRenk", "x"), QString("clBtnFace"));
    // Stores the "$00BBGGRR" text, here "$000080FF" for orange, which can be read back under any
    // case of the key.
    writeIndicatorColor("ManzaraRenk", QColor(255, 128, 0));
    QCOMPARE(kp::sys::Ini::readFlat(ini, "Gosterge-MANZARARenk", "x"), QString("$000080FF"));
}

QTEST_MAIN(tst_Colors)
#include "tst_colors.moc"
