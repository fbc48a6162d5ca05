// The helper unit: SQL literals, the executable's INI file, the two standard boxes and running
// an external program.
#include "platform/sys/ini.h"
#include "platform/sys/paths.h"
#include "platform/sys/process.h"
#include "platform/ui/scripted_messages.h"
#include "hotel/yardimci.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest/QTest>

using kp::sys::Paths;

namespace {

// Resolves a helper program name against the folder named by the KESTANE_STANDINS environment
// variable.
QString standin(const QString& name) {
    return QDir(qEnvironmentVariable("KESTANE_STANDINS")).filePath(name);
}

// A missing file reads as "<yok>", so tests can tell "absent" from "empty".
QString oku(const QString& yol) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<yok>");
    return QString::fromUtf8(f.readAll());
}

// Truncate makes the file hold only the given bytes, whatever an earlier test step left.
void yaz(const QString& yol, const QByteArray& icerik) {
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(icerik);
}

} // namespace

class tst_Yardimci : public QObject {
    Q_OBJECT

    QTemporaryDir* dir_ = nullptr;
    // The path follows the program folder and executable name set in init, so each test gets its
    // own INI file inside its temporary folder.
    QString ini() const { return Paths::programIniPath(); }

private Q_SLOTS:
    void init() {
        // A new temporary folder per test keeps INI contents from leaking between tests. cleanup
        // deletes it and clears the executable name.
        dir_ = new QTemporaryDir;
        QVERIFY(dir_->isValid());
        Paths::setProgramFolder(dir_->path());
        Paths::setExecutableName(QStringLiteral("Kestane"));
    }
    void cleanup() {
        delete dir_;
        dir_ = nullptr;
        Paths::setExecutableName({});
    }

    void sqlMetin_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("beklenen");
        // A quote is doubled and the whole is wrapped in quotes. Empty text gives '' and two
        // quotes give six characters.
        QTest::newRow("tırnak") << "O'Brien" << "'O''Brien'";
        QTest::newRow("boş") << "" << "''";
        QTest::newRow("iki tırnak") << "''" << "''''''";
        QTest::newRow("türkçe") << "Şükrü Işık" << "'Şükrü Işık'";
    }
    void sqlMetin() {
        QFETCH(QString, metin);
        QFETCH(QString, beklenen);
        QCOMPARE(SqlMetin(metin), beklenen);
    }

    void sqlTarih() {
        const QDate d(2025, 3, 5);
        // SqlTarihIso gives yyyy-MM-dd and SqlTarih gives dd.MM.yyyy. An invalid date gives just
        // the empty literal.
        QCOMPARE(SqlTarihIso(d), QStringLiteral("'2025-03-05'"));
        QCOMPARE(SqlTarih(d), QStringLiteral("'05.03.2025'"));
        QCOMPARE(SqlTarihIso(QDate()), QStringLiteral("''"));
    }

    void sqlPara_data() {
        QTest::addColumn<qint64>("birim");
        QTest::addColumn<QString>("beklenen");
        // Units carry four decimals. 12345000 is 1234.5000, printed as "1234.50" with no group
        // separator. 12345 is 1.2345, giving "1.23", and -500 is -0.0500, giving "-0.05".
        QTest::newRow("grup ayracı yok") << qint64(12345000) << "1234.50";
        QTest::newRow("eksi") << qint64(-123000) << "-12.30";
        QTest::newRow("sıfır") << qint64(0) << "0.00";
        QTest::newRow("yuvarlama") << qint64(12345) << "1.23";
        QTest::newRow("küçük eksi") << qint64(-500) << "-0.05";
    }
    void sqlPara() {
        QFETCH(qint64, birim);
        QFETCH(QString, beklenen);
        QCOMPARE(SqlPara(kp::Para::fromUnits(birim)), beklenen);
    }

    void tersCevir() {
        // Characters are reversed one by one with their case kept, and a null string stays null.
        QCOMPARE(TersCevir(QStringLiteral("Işık")), QStringLiteral("kışI"));
        QCOMPARE(TersCevir(QString()), QString());
    }

    // --- flat lines ---

    void iniOkuIlkOkumaVarsayilaniYazar() {
        // Reading a key absent from an absent file returns the default and writes it, leaving the
        // single line RACKYENILE=0.
        QCOMPARE(IniOku(QStringLiteral("RACKYENILE"), QStringLiteral("0")), QStringLiteral("0"));
        QCOMPARE(oku(ini()).trimmed(), QStringLiteral("RACKYENILE=0"));
        // The stored value wins over a later reader's default.
        QCOMPARE(IniOku(QStringLiteral("RACKYENILE"), QStringLiteral("1")), QStringLiteral("0"));
    }

    void iniOkuBosDegerAyniSatiraYazilir() {
        // An empty value counts as missing: the default is filled into the same line and the other
        // lines keep their order.
        yaz(ini(), "A=1\nYAZICIBUL=\nB=2\n");
        QCOMPARE(IniOku(QStringLiteral("YAZICIBUL"), QStringLiteral("0")), QStringLiteral("0"));
        QCOMPARE(oku(ini()), QStringLiteral("A=1\nYAZICIBUL=0\nB=2\n"));
    }

    void iniOkuBuyukKucukHarfAyirmaz() {
        // The flat read matches the key regardless of case, even inside a section.
        yaz(ini(), "[HOTEL]\nyazicibul=1\n");
        QCOMPARE(IniOku(QStringLiteral("YAZICIBUL"), QStringLiteral("0")), QStringLiteral("1"));
    }

    void iniOkuBosVarsayilanYazmaz() {
        // With an empty default, nothing is written for a missing key.
        QCOMPARE(IniOku(QStringLiteral("YOK"), QString()), QString());
        QVERIFY(!QFileInfo::exists(ini()) || !oku(ini()).contains(QStringLiteral("YOK")));
    }

    void iniYazBosDegerSatiriSiler() {
        yaz(ini(), "A=1\nRackTarihGoster=0\n");
        // Writing an empty value removes the line, matching the key regardless of case. A later
        // read then appends the default at the end.
        IniYaz(QStringLiteral("racktarihgoster"), QString());
        QCOMPARE(oku(ini()), QStringLiteral("A=1\n"));
        QCOMPARE(IniOku(QStringLiteral("RackTarihGoster"), QStringLiteral("1")), QStringLiteral("1"));
        QCOMPARE(oku(ini()), QStringLiteral("A=1\nRackTarihGoster=1\n"));
    }

    void degismeyenOkumaDosyayiYazmaz() {
        yaz(ini(), "A=1\n[HOTEL]\nAylikListeEn=0\n");
        // The file's time is set an hour back, so any rewrite by the reads below would show as a
        // changed modification time.
        const QDateTime eski = QDateTime::currentDateTime().addSecs(-3600);
        {
            QFile f(ini());
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(eski, QFileDevice::FileModificationTime));
        }
        QCOMPARE(IniOku(QStringLiteral("A"), QStringLiteral("5")), QStringLiteral("1"));
        QCOMPARE(ProgramIniOku(QStringLiteral("HOTEL"), QStringLiteral("AylikListeEn"), QStringLiteral("9")),
                 QStringLiteral("0"));
        QCOMPARE(ProgramIniDeger(QStringLiteral("HOTEL"), QStringLiteral("AylikListeEn"), QStringLiteral("9")),
                 QStringLiteral("0"));
        QCOMPARE(QFileInfo(ini()).lastModified(), eski);
        QCOMPARE(oku(ini()), QStringLiteral("A=1\n[HOTEL]\nAylikListeEn=0\n"));
    }

    // --- sections ---

    void programIniYazVeDuzOkuma() {
        // Section and key are matched regardless of case.
        ProgramIniYaz(QStringLiteral("EFATURA"), QStringLiteral("ClientPath"), QStringLiteral("/opt/efatura"));
        QCOMPARE(ProgramIniOku(QStringLiteral("efatura"), QStringLiteral("clientpath"), QStringLiteral("x")),
                 QStringLiteral("/opt/efatura"));
        // The flat access finds a name in whatever section it stands.
        QCOMPARE(IniOku(QStringLiteral("CLIENTPATH"), QStringLiteral("y")), QStringLiteral("/opt/efatura"));
    }

    void iniDosyaOkuNullYazilmaz() {
        const QString dosya = dir_->filePath(QStringLiteral("diger.ini"));
        // The default "#NULL#" marks "don't write": the missing key returns it and the file stays
        // byte for byte the same.
        yaz(dosya, "[S]\nK=\n");
        QCOMPARE(IniDosyaOku(dosya, QStringLiteral("S"), QStringLiteral("YOK"), QStringLiteral("#NULL#")),
                 QStringLiteral("#NULL#"));
        QCOMPARE(oku(dosya), QStringLiteral("[S]\nK=\n"));
        // An existing key is returned even when empty; a missing one gets its default written.
        QCOMPARE(IniDosyaOku(dosya, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("d")), QString());
        QCOMPARE(IniDosyaOku(dosya, QStringLiteral("S"), QStringLiteral("YENI"), QStringLiteral("d")),
                 QStringLiteral("d"));
        QVERIFY(oku(dosya).contains(QStringLiteral("YENI=d")));
    }

    void adliIniOkuIleProgramIniOkuBosDeger() {
        // An empty value in a section behaves two ways: ProgramIniOku returns it as is and leaves
        // the file alone, while ProgramIniDeger fills in the default.
        yaz(ini(), "[HOTEL]\nAylikListeEn=\n");
        // The executable's file: an empty value is a value.
        QCOMPARE(ProgramIniOku(QStringLiteral("HOTEL"), QStringLiteral("AylikListeEn"), QStringLiteral("0")),
                 QString());
        QCOMPARE(oku(ini()), QStringLiteral("[HOTEL]\nAylikListeEn=\n"));
        // The named file (the same file through the executable's base name): an empty value
        // takes the default, which is written.
        QCOMPARE(ProgramIniDeger(QStringLiteral("HOTEL"), QStringLiteral("AylikListeEn"), QStringLiteral("0")),
                 QStringLiteral("0"));
        QCOMPARE(oku(ini()), QStringLiteral("[HOTEL]\nAylikListeEn=0\n"));
    }

    void bosBolumVeAnahtarX() {
        // Empty section and key fall back to section X and key X. The first read writes v there,
        // readKey then finds it, and AdliIniOku through the base name "Kestane" reads the same v
        // instead of its own default w.
        QCOMPARE(ProgramIniOku(QString(), QString(), QStringLiteral("v")), QStringLiteral("v"));
        QCOMPARE(kp::sys::Ini::readKey(ini(), QStringLiteral("X"), QStringLiteral("X"), QStringLiteral("#NULL#")),
                 QStringLiteral("v"));
        QCOMPARE(AdliIniOku(QStringLiteral("Kestane"), QString(), QString(), QStringLiteral("w")),
                 QStringLiteral("v"));
    }

    // --- boxes ---

    void onaylaVeBilgi() {
        kp::ui::ScriptedMessages msgs;
        // Answer 1 confirms, while 2 and 3 both decline. Four boxes were shown, three questions
        // and the final info box.
        msgs.answer(1);
        QVERIFY(Onayla(QStringLiteral("Devam?")));
        msgs.answer(2);
        QVERIFY(!Onayla(QStringLiteral("Devam?")));
        msgs.answer(3);
        QVERIFY(!Onayla(QStringLiteral("Devam?")));
        Bilgi(QStringLiteral("Tamamlandı"));
        QCOMPARE(msgs.shown().size(), 4);
        QCOMPARE(msgs.shown().last().kind, kp::ui::ShownMessage::Kind::Info);
        QCOMPARE(msgs.shown().last().text, QStringLiteral("Tamamlandı"));
        KP_VERIFY_NO_UNEXPECTED(msgs);
    }

    // --- external programs ---

    void komutCalistirArgumanListesi() {
        // Fails with a message when the environment variable does not point at the built helper
        // programs.
        QVERIFY2(QFileInfo::exists(standin(QStringLiteral("sys_echoargs"))),
                 "KESTANE_STANDINS must name the built stand-in programs");
        QString cikti;
        // The arguments are passed as a list. The text with quotes and a semicolon arrives as one
        // argument, and the helper prints each argument in brackets on its own line.
        const int kod = KomutCalistir(standin(QStringLiteral("sys_echoargs")),
                                      {QStringLiteral("efaturacheck"), QStringLiteral("a b \"c\"; rm x")},
                                      100, [&](const QString& parca) { cikti += parca; });
        QCOMPARE(kod, 0);
        QCOMPARE(cikti, QStringLiteral("[efaturacheck]\n[a b \"c\"; rm x]\n"));
    }

    void komutCalistirParcaParca() {
        QStringList parcalar;
        // Output arrives through the callback in several pieces. The 1500 two-byte "ş" characters
        // all survive joining, with none cut at a piece boundary, and the error output comes
        // through the same callback.
        KomutCalistir(standin(QStringLiteral("sys_bigout")), {QStringLiteral("1500")}, 100,
                      [&](const QString& p) { parcalar << p; });
        QVERIFY(parcalar.size() >= 3);   // 3000 bytes of output and a line of error output
        const QString hepsi = parcalar.join(QString());
        QCOMPARE(hepsi.count(QStringLiteral("ş")), 1500);
        QVERIFY(hepsi.contains(QStringLiteral("to-stderr")));
    }

    void komutCalistirEksikProgram() {
        // A program path that does not exist throws ProcessError and does not return a code.
        QVERIFY_THROWS_EXCEPTION(kp::sys::ProcessError,
                                 KomutCalistir(dir_->filePath(QStringLiteral("yok")), {}, 100));
    }

    void komutCalistirZamanSiniri() {
        // The sleeper is asked to wait 20000 while the call allows far less, so exceeding the
        // limit throws ProcessError.
        QVERIFY_THROWS_EXCEPTION(kp::sys::ProcessError,
                                 KomutCalistir(standin(QStringLiteral("sys_sleeper")),
                                               {QStringLiteral("20000")}, 50, {}, 300));
    }
};

QTEST_MAIN(tst_Yardimci)
#include "tst_yardimci.moc"
