/*
 * Tests runCommand, which starts a program by path with an argument list and a time limit in
 * milliseconds. It optionally passes the program's output to a callback in text pieces and returns
 * the exit code. It raises ProcessError when the program cannot start or overruns its limit. The
 * programs it runs are found through standin in the folder named by KESTANE_STANDINS. initTestCase
 * checks that folder before any test runs, and exitCodeIsReturned steers its child through an
 * environment variable set just before the call.
 */
#include "platform/sys/process.h"

#include <QElapsedTimer>
#include <QtTest>

using kp::sys::ProcessError;
using kp::sys::runCommand;

namespace {
// When KESTANE_STANDINS is unset, QDir of an empty path is the current directory, so the result
// becomes a bare relative name.
QString standin(const QString& name) {
    return QDir(qEnvironmentVariable("KESTANE_STANDINS")).filePath(name);
}
} // namespace

class TestProcess : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before every other slot, so a wrong folder fails here with one clear message
    // instead of every test failing later.
    void initTestCase() {
        QVERIFY2(QFileInfo::exists(standin(QStringLiteral("sys_echoargs"))),
                 "KESTANE_STANDINS must name the built stand-in programs");
    }

    // 5000 bytes written at once arrive in several pieces of at most 1023 bytes; a two-byte
    // character cut between pieces still arrives whole, and standard error is merged in.
    void longOutputArrivesInPieces() {
        QStringList pieces;
        // 2500 copies of U+015F, two bytes each in UTF-8, give the 5000 bytes of output; 10000 is
        // the time limit in milliseconds.
        const int code = runCommand(standin(QStringLiteral("sys_bigout")), {QStringLiteral("2500")}, 10000,
                                    [&](const QString& chunk) { pieces.append(chunk); });
        QCOMPARE(code, 0);
        // 5000 bytes in reads of at most 1023 bytes need at least five pieces (4 × 1023 = 4092 <
        // 5000).
        QVERIFY2(pieces.size() >= 5, qPrintable(QString::number(pieces.size())));
        for (const QString& p : pieces)
            QVERIFY(p.toUtf8().size() <= 1023 + 3);
        const QString all = pieces.join(QString());
        // The standard error text is expected only after all of standard output, in the same
        // stream of pieces.
        QCOMPARE(all, QString(2500, QChar(0x015F)) + QStringLiteral("to-stderr\n"));
        // A replacement character would show a two-byte character that was decoded from half its
        // bytes.
        QVERIFY(!all.contains(QChar::ReplacementCharacter));
    }

    // Each row holds text that a shell or command-line parser would reinterpret; the empty string
    // must still arrive as an argument of its own.
    void argumentsReachTheProgramUnchanged_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("spaces") << QStringList{QStringLiteral("a b"), QStringLiteral("  lead")};
        QTest::newRow("quotes") << QStringList{QStringLiteral("\"quoted\""), QStringLiteral("it's"),
                                               QStringLiteral("\"unbalanced")};
        QTest::newRow("shell characters") << QStringList{QStringLiteral("x; rm -rf /tmp/none"),
                                                         QStringLiteral("$HOME"), QStringLiteral("`id`"),
                                                         QStringLiteral("a|b&c>d")};
        QTest::newRow("empty and backslash") << QStringList{QString(), QStringLiteral("C:\\kbs\\x.exe")};
        QTest::newRow("turkish") << QStringList{QStringLiteral("İĞÜŞÖÇ ığüşöç")};
    }
    void argumentsReachTheProgramUnchanged() {
        QFETCH(QStringList, args);
        QString out;
        runCommand(standin(QStringLiteral("sys_echoargs")), args, 10000,
                   [&](const QString& chunk) { out += chunk; });
        QStringList expected;
        for (const QString& a : args)
            expected.append(QLatin1Char('[') + a + QLatin1Char(']'));
        // sys_echoargs prints each argument in brackets on its own line, so {"a b", "  lead"}
        // gives "[a b]\n[  lead]\n".
        QCOMPARE(out, expected.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    }

    void exitCodeIsReturned() {
        qputenv("KP_EXIT_CODE", "3");
        const int code = runCommand(standin(QStringLiteral("sys_echoargs")), {}, 10000);
        // Unset before QCOMPARE, which returns from the slot on failure, so later tests run the
        // program without the variable.
        qunsetenv("KP_EXIT_CODE");
        QCOMPARE(code, 3);
    }

    void missingProgramRaisesTheSystemText() {
        const QString missing = QDir::temp().filePath(QStringLiteral("kp-no-such-program"));
        try {
            runCommand(missing, {}, 5000);
            QFAIL("no error raised");
        } catch (const ProcessError& e) {
            QVERIFY(e.message().contains(missing));
            // The message must carry text beyond the path; more than ten extra characters shows
            // that a reason was appended.
            QVERIFY(e.message().size() > missing.size() + 10);   // the system's reason follows
        }
    }

    // A program that outlives its time limit is killed and reported; its output so far is
    // still handed over.
    void programOverItsTimeLimitIsKilled() {
        QString out;
        QElapsedTimer clock;
        clock.start();
        try {
            // The program is asked to sleep 20000 while the limit is 500 ms.
            runCommand(standin(QStringLiteral("sys_sleeper")), {QStringLiteral("20000")}, 500,
                       [&](const QString& chunk) { out += chunk; });
            QFAIL("no error raised");
        } catch (const ProcessError& e) {
            QVERIFY(e.message().contains(QStringLiteral("500")));
        }
        // Finishing well under 20 seconds shows that the program was killed rather than waited
        // out.
        QVERIFY(clock.elapsed() < 15000);
        // Output written before the kill still reaches the callback.
        QCOMPARE(out, QStringLiteral("started\n"));
    }
};

QTEST_GUILESS_MAIN(TestProcess)
#include "tst_process.moc"
