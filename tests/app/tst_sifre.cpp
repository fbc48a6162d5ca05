// Password hashes of the users table.
#include "app/sifre.h"

#include <QtTest/QtTest>

// Tests the hash helpers. SifreOzeti turns a password into a "pbkdf2$count$salt$hash" text.
// SifreDogrula checks a typed password against a stored text. SifreYenilenmeli tells whether a
// stored text should be hashed again.
class tst_Sifre : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ozetDogrulanir_data();
    void ozetDogrulanir();
    void ayniSifreFarkliTuz();
    void bozukOzetEslesmez_data();
    void bozukOzetEslesmez();
    void eskiDuzMetin();
};

void tst_Sifre::ozetDogrulanir_data() {
    QTest::addColumn<QString>("sifre");
    QTest::newRow("plain") << "gizli";
    QTest::newRow("quote") << "a'b\"c";
    QTest::newRow("turkish") << "Işık-İğne-ü";
    QTest::newRow("spaces") << "  iki  kelime ";
    QTest::newRow("empty") << "";
}

void tst_Sifre::ozetDogrulanir() {
    QFETCH(QString, sifre);
    // With a count of 1000 the text starts "pbkdf2$1000$". Splitting it on '$' gives the four
    // parts: scheme, count, salt and hash.
    const QString ozet = SifreOzeti(sifre, 1000);
    QVERIFY(ozet.startsWith(QLatin1String("pbkdf2$1000$")));
    QCOMPARE(ozet.split(QLatin1Char('$')).size(), 4);
    // The hash must not contain the password. The empty row is excepted because every string
    // contains the empty string.
    QVERIFY(!ozet.contains(sifre) || sifre.isEmpty());
    QVERIFY(SifreDogrula(sifre, ozet));
    QVERIFY(!SifreDogrula(sifre + QLatin1Char('x'), ozet));
    // An extra character must be refused, also after a change of case.
    QVERIFY(!SifreDogrula(sifre.toUpper() + QLatin1Char('X'), ozet));
}

void tst_Sifre::ayniSifreFarkliTuz() {
    const QString a = SifreOzeti(QStringLiteral("gizli"));
    const QString b = SifreOzeti(QStringLiteral("gizli"));
    // Two hashes of the same password differ, so each call draws a new salt.
    QVERIFY(a != b);
    QVERIFY(a.startsWith(QStringLiteral("pbkdf2$%1$").arg(SifreTekrarSayisi)));
    QVERIFY(SifreDogrula(QStringLiteral("gizli"), a));
    QVERIFY(SifreDogrula(QStringLiteral("gizli"), b));
    QVERIFY(!SifreYenilenmeli(a));
}

void tst_Sifre::bozukOzetEslesmez_data() {
    QTest::addColumn<QString>("saklanan");
    QTest::newRow("missing part") << "pbkdf2$1000$c2FsdA==";
    QTest::newRow("bad count") << "pbkdf2$x$c2FsdA==$aGFzaA==";
    QTest::newRow("empty salt") << "pbkdf2$1000$$aGFzaA==";
    // The typed password equals the stored text here. A well-formed hash text is therefore never
    // taken as a plain-text password.
    QTest::newRow("the text itself") << "pbkdf2$1000$c2FsdA==$aGFzaA==";
}

void tst_Sifre::bozukOzetEslesmez() {
    QFETCH(QString, saklanan);
    QVERIFY(!SifreDogrula(saklanan, saklanan));
    QVERIFY(!SifreDogrula(QString(), saklanan));
}

void tst_Sifre::eskiDuzMetin() {
    // A row carried over with its password in plain text still logs in, and asks to be hashed.
    QVERIFY(SifreDogrula(QStringLiteral("eski'1"), QStringLiteral("eski'1")));
    QVERIFY(!SifreDogrula(QStringLiteral("ESKI'1"), QStringLiteral("eski'1")));
    QVERIFY(SifreYenilenmeli(QStringLiteral("eski'1")));
    // A hash made with a count of 10 asks to be rehashed. One made with the default
    // SifreTekrarSayisi does not (see ayniSifreFarkliTuz).
    QVERIFY(SifreYenilenmeli(SifreOzeti(QStringLiteral("x"), 10)));
}

QTEST_GUILESS_MAIN(tst_Sifre)
#include "tst_sifre.moc"
