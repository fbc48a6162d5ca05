/*
 * Checks the INI helpers against raw file bytes. It covers flat reads that match a name in any
 * section, flat and sectioned writes, and three sectioned readers that differ on missing and empty
 * keys. It also covers a legacy code page, write failures, and how INI paths are found. Each test
 * writes exact bytes, marks the file old with age, calls one helper, then compares the bytes.
 * Where nothing should change, it also checks that untouched still sees the old time, so a
 * needless rewrite of identical bytes still fails. init removes the shared file before every test.
 */
#include "platform/sys/ini.h"
#include "platform/sys/paths.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace kp::sys;

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// Marks the file as old, so a rewrite shows in its modification time.
void age(const QString& path) {
    // Sets a fixed old modification time. Any write by the code under test moves it to now, which
    // untouched detects by date alone.
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime));
}

bool untouched(const QString& path) {
    return QFileInfo(path).lastModified().date() == QDate(2001, 1, 1);
}

} // namespace

class TestIni : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString path;

private Q_SLOTS:
    void init() {
        path = dir.filePath(QStringLiteral("kestane.ini"));
        QFile::remove(path);
    }

    // Flat reads: the first line whose name matches without case, in whatever section.
    void readFlat_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("def");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QByteArray>("after");    // empty: the file is left as it was

        QTest::newRow("case-insensitive name") << QByteArray("yazicibul=1\n") << "YAZICIBUL" << "0" << "1"
                                               << QByteArray();
        QTest::newRow("name inside a section") << QByteArray("[HOTEL]\nRACKYENILE=30\n") << "RackYenile"
                                               << "0" << "30" << QByteArray();
        QTest::newRow("first of two lines") << QByteArray("A=1\nA=2\n") << "a" << "9" << "1" << QByteArray();
        // "Name=" holds an empty value, so the default 7 is written into that same line and
        // returned; X and Y keep their places.
        QTest::newRow("empty value: default into the same line")
            << QByteArray("X=1\nName=\nY=2\n") << "NAME" << "7" << "7" << QByteArray("X=1\nName=7\nY=2\n");
        // A missing name is added as the file's last line, even after a section header, spelled as
        // the caller gave it.
        QTest::newRow("missing: appended as last line")
            << QByteArray("[HOTEL]\nAylikListeEn=0\n") << "YAZICIBUL" << "0" << "0"
            << QByteArray("[HOTEL]\nAylikListeEn=0\nYAZICIBUL=0\n");
        // An empty default is returned but never written, so the file keeps its old time.
        QTest::newRow("empty default leaves a missing name missing")
            << QByteArray("X=1\n") << "Gosterge-Dolu" << "" << "" << QByteArray();
        // "A =1" names "A " with a space, which does not match "A". The default is returned and
        // "A=2" appended.
        QTest::newRow("spaces are part of the name") << QByteArray("A =1\n") << "A" << "2" << "2"
                                                     << QByteArray("A =1\nA=2\n");
        QTest::newRow("value after the first '='") << QByteArray("K=a=b\n") << "K" << "" << "a=b" << QByteArray();
        QTest::newRow("turkish text") << QByteArray("Başlık=Çağrı Öğün\n") << "BAŞLIK" << "" << "Çağrı Öğün"
                                      << QByteArray();
        // The filled line keeps the file's CRLF ending.
        QTest::newRow("windows line ends kept") << QByteArray("A=1\r\nB=\r\n") << "b" << "5" << "5"
                                                << QByteArray("A=1\r\nB=5\r\n");
    }
    void readFlat() {
        QFETCH(QByteArray, before);
        QFETCH(QString, name);
        QFETCH(QString, def);
        QFETCH(QString, result);
        QFETCH(QByteArray, after);
        writeFile(path, before);
        age(path);
        QCOMPARE(Ini::readFlat(path, name, def), result);
        // An empty after means the call may not write at all: the bytes must match and the old
        // time must remain.
        if (after.isEmpty()) {
            QVERIFY2(untouched(path), "the file was rewritten although nothing changed");
            QCOMPARE(readFile(path), before);
        } else {
            QCOMPARE(readFile(path), after);
        }
    }

    void readFlatCreatesAMissingFileOnlyWhenItWrites() {
        // An empty default writes nothing, so no file appears. A non-empty default creates the
        // file holding only that line.
        QCOMPARE(Ini::readFlat(path, QStringLiteral("X"), QString()), QString());
        QVERIFY(!QFile::exists(path));
        QCOMPARE(Ini::readFlat(path, QStringLiteral("YAZICIBUL"), QStringLiteral("0")), QStringLiteral("0"));
        QCOMPARE(readFile(path), QByteArray("YAZICIBUL=0\n"));
    }

    void writeFlat() {
        writeFile(path, "[HOTEL]\nrackyenile=0\nB=1\n");
        // The line is found without case and keeps the file's spelling "rackyenile"; only its
        // value changes.
        Ini::writeFlat(path, QStringLiteral("RACKYENILE"), QStringLiteral("60"));
        QCOMPARE(readFile(path), QByteArray("[HOTEL]\nrackyenile=60\nB=1\n"));
        Ini::writeFlat(path, QStringLiteral("Yeni"), QStringLiteral("x"));
        QCOMPARE(readFile(path), QByteArray("[HOTEL]\nrackyenile=60\nB=1\nYeni=x\n"));
        // An empty value removes the line; a later read writes the reader's default again.
        Ini::writeFlat(path, QStringLiteral("b"), QString());
        QCOMPARE(readFile(path), QByteArray("[HOTEL]\nrackyenile=60\nYeni=x\n"));
        QCOMPARE(Ini::readFlat(path, QStringLiteral("B"), QStringLiteral("3")), QStringLiteral("3"));
        QCOMPARE(readFile(path), QByteArray("[HOTEL]\nrackyenile=60\nYeni=x\nB=3\n"));
        // Writing the value that stands there already does not touch the file.
        age(path);
        Ini::writeFlat(path, QStringLiteral("yeni"), QStringLiteral("x"));
        QVERIFY(untouched(path));
    }

    void sectionedReadsAndWrites() {
        writeFile(path, "Gosterge-Dolu=$000000FF\n[Yazicilar]\nfatura.fr3 = HP\n\n[HOTEL]\nAylikListeEn=\n");
        // Section and key names match without case; values are trimmed.
        QCOMPARE(Ini::readKey(path, QStringLiteral("yazicilar"), QStringLiteral("FATURA.FR3"), QStringLiteral("#NULL#")),
                 QStringLiteral("HP"));
        // A new key goes to the end of its section, before the blank line.
        Ini::writeKey(path, QStringLiteral("YAZICILAR"), QStringLiteral("kart.fr3"), QStringLiteral("Canon"));
        // A new section goes to the end of the file.
        Ini::writeKey(path, QStringLiteral("EFATURA"), QStringLiteral("ClientPath"), QStringLiteral("/opt/ef"));
        QCOMPARE(readFile(path),
                 QByteArray("Gosterge-Dolu=$000000FF\n[Yazicilar]\nfatura.fr3 = HP\nkart.fr3=Canon\n\n[HOTEL]\n"
                            "AylikListeEn=\n[EFATURA]\nClientPath=/opt/ef\n"));
        // The flat reader finds a sectioned key and the other way round.
        QCOMPARE(Ini::readFlat(path, QStringLiteral("clientpath"), QString()), QStringLiteral("/opt/ef"));
        // IniFile lists sections in file order with their own spelling. The line before the first
        // header belongs to no listed section.
        IniFile ini(path);
        QCOMPARE(ini.sections(), (QStringList{"Yazicilar", "HOTEL", "EFATURA"}));
        QCOMPARE(ini.keys(QStringLiteral("yazicilar")), (QStringList{"fatura.fr3", "kart.fr3"}));
    }

    // The three sectioned readers differ on missing and empty keys.
    void sectionedReaders_data() {
        QTest::addColumn<int>("reader");            // 0 readKey, 1 readKeyAddMissing, 2 readKeyFillEmpty
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("def");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QByteArray>("after");      // empty: file unchanged

        const QByteArray start("[HOTEL]\nBos=\nDolu=5\n");
        // readKey returns an existing empty value as it is, not the default.
        QTest::newRow("readKey existing empty") << 0 << "HOTEL" << "BOS" << "9" << "" << QByteArray();
        // The default "#NULL#" is returned for a missing key but not written. Any other default,
        // as in the next row, is written under the section found without case.
        QTest::newRow("readKey missing #NULL# not written") << 0 << "HOTEL" << "Yok" << "#NULL#" << "#NULL#"
                                                            << QByteArray();
        QTest::newRow("readKey missing written") << 0 << "hotel" << "Yok" << "3" << "3"
                                                 << QByteArray("[HOTEL]\nBos=\nDolu=5\nYok=3\n");
        QTest::newRow("addMissing existing empty") << 1 << "HOTEL" << "Bos" << "9" << "" << QByteArray();
        QTest::newRow("addMissing missing written") << 1 << "HOTEL" << "AylikListeEn" << "0" << "0"
                                                    << QByteArray("[HOTEL]\nBos=\nDolu=5\nAylikListeEn=0\n");
        // Empty section and key names both become "X", giving a new [X] section at the end of the
        // file.
        QTest::newRow("addMissing empty names become X") << 1 << "" << "" << "d" << "d"
                                                         << QByteArray("[HOTEL]\nBos=\nDolu=5\n[X]\nX=d\n");
        // Only readKeyFillEmpty writes the default over an empty value, in place.
        QTest::newRow("fillEmpty empty value gets the default") << 2 << "HOTEL" << "Bos" << "9" << "9"
                                                                << QByteArray("[HOTEL]\nBos=9\nDolu=5\n");
        QTest::newRow("fillEmpty existing value") << 2 << "HOTEL" << "dolu" << "9" << "5" << QByteArray();
        QTest::newRow("fillEmpty empty key becomes X") << 2 << "HOTEL" << "" << "k" << "k"
                                                       << QByteArray("[HOTEL]\nBos=\nDolu=5\nX=k\n");
        Q_UNUSED(start);
    }
    void sectionedReaders() {
        QFETCH(int, reader);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, def);
        QFETCH(QString, result);
        QFETCH(QByteArray, after);
        const QByteArray before("[HOTEL]\nBos=\nDolu=5\n");
        writeFile(path, before);
        age(path);
        QString got;
        switch (reader) {
        case 0: got = Ini::readKey(path, section, key, def); break;
        case 1: got = Ini::readKeyAddMissing(path, section, key, def); break;
        default: got = Ini::readKeyFillEmpty(path, section, key, def); break;
        }
        QCOMPARE(got, result);
        if (after.isEmpty()) {
            QVERIFY(untouched(path));
            QCOMPARE(readFile(path), before);
        } else {
            QCOMPARE(readFile(path), after);
        }
    }

    void legacyCodePageIsRead() {
        // The bytes are not UTF-8; readFlat must still match the Turkish name and return the value
        // as Unicode text.
        writeFile(path, QByteArray("Ba\xFEl\xFDk=\xC7" "a\xF0r\xFD\n"));   // windows-1254
        QCOMPARE(Ini::readFlat(path, QStringLiteral("Başlık"), QString()), QStringLiteral("Çağrı"));
    }

    void unwritableFileRaises() {
        const QString blocker = dir.filePath(QStringLiteral("plain-file"));
        writeFile(blocker, "x");
        // The path runs through a regular file as if it were a folder, so nothing can be created
        // there.
        const QString bad = blocker + QStringLiteral("/sub/kestane.ini");
        QVERIFY_THROWS_EXCEPTION(IniError, Ini::writeFlat(bad, QStringLiteral("A"), QStringLiteral("1")));
        // readFlat throws too: the name is missing and the default is not empty, so it tries to
        // write.
        QVERIFY_THROWS_EXCEPTION(IniError, Ini::readFlat(bad, QStringLiteral("A"), QStringLiteral("1")));
    }

    // Paths: the program folder and INI names, matched without letter case.
    void iniPaths() {
        QTemporaryDir home;
        Paths::setProgramFolder(home.path());
        Paths::setExecutableName(QStringLiteral("Kestane.exe"));
        // With no file present, the path is the executable name without ".exe" plus ".ini", while
        // namedIniPath appends ".Ini".
        QCOMPARE(Paths::programIniPath(), home.filePath(QStringLiteral("Kestane.ini")));
        QCOMPARE(Paths::executableBaseName(), QStringLiteral("Kestane"));
        QCOMPARE(Paths::namedIniPath(QStringLiteral("Kestane")), home.filePath(QStringLiteral("Kestane.Ini")));
        // Once a file exists whose name differs only in letter case, both lookups return that
        // file's real name.
        writeFile(home.filePath(QStringLiteral("KESTANE.INI")), "A=1\n");
        QCOMPARE(Paths::programIniPath(), home.filePath(QStringLiteral("KESTANE.INI")));
        QCOMPARE(Paths::namedIniPath(QStringLiteral("kestane")), home.filePath(QStringLiteral("KESTANE.INI")));
        QCOMPARE(Paths::filePath(QStringLiteral("database.ini")), home.filePath(QStringLiteral("database.ini")));
        Paths::setExecutableName(QStringLiteral("kestane"));
        // An executable name without an extension resolves to the same file.
        QCOMPARE(Paths::programIniPath(), home.filePath(QStringLiteral("KESTANE.INI")));

        // Both "--home DIR" and "--home=DIR" set the program folder, stored as a cleaned path.
        Paths::initFromArguments({QStringLiteral("kestane"), QStringLiteral("--home"), dir.path()});
        QCOMPARE(Paths::programFolder(), QDir::cleanPath(dir.path()));
        Paths::initFromArguments({QStringLiteral("kestane"), QStringLiteral("--home=") + home.path()});
        QCOMPARE(Paths::programFolder(), QDir::cleanPath(home.path()));
        // Paths holds global state, so the executable name is reset for the tests that follow.
        Paths::setExecutableName(QString());
    }
};

QTEST_GUILESS_MAIN(TestIni)
#include "tst_ini.moc"
