/*
 * Checks the crash reporter in five cases: an error escaping an event-loop slot, database and
 * program errors passed to reportException, plain reportError calls, an uncaught throw in a child
 * process, and masking of registered secrets. ScriptedMessages collects what would be shown to the
 * user, so tests count and read the dialogs. initTestCase points the program folder at a temporary
 * directory, so every report lands at one bugreport path there. init deletes that file and clears
 * the secret list before each test, so each test reads only its own reports. main runs the binary
 * either as the throwing child or as the test runner.
 */
#include "platform/db/dberror.h"
#include "platform/sys/crash.h"
#include "platform/sys/process.h"
#include "platform/sys/paths.h"
#include "platform/ui/scripted_messages.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace kp::sys;

namespace {
// A missing or unreadable file gives an empty string, so an absent report fails the contains
// checks rather than the helper.
QString readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}
} // namespace

class TestCrash : public QObject {
    Q_OBJECT
    QTemporaryDir home;

private Q_SLOTS:
    void initTestCase() {
        Paths::setProgramFolder(home.path());
        // The report must carry this version string; the event-loop test checks for it.
        CrashReporter::setProgramVersion(QStringLiteral("9.8.7"));
    }
    void init() {
        QFile::remove(Paths::bugReportPath());
        CrashReporter::clearSecrets();
    }

    // An error escaping a slot run by the event loop is written to bugreport.txt, shown in the
    // error dialog, and the event loop goes on with the next event.
    void errorInEventLoopIsReportedAndProgramContinues() {
        kp::ui::ScriptedMessages msgs;
        // The secret is registered before the throw; both the report and the dialog must show the
        // message with it masked as ****.
        CrashReporter::addSecret(QStringLiteral("Gizli123"));
        bool laterEventRan = false;
        QTimer::singleShot(0, this, [] {
            throw std::runtime_error("bağlantı kurulamadı: password=Gizli123");
        });
        // This timer runs after the throwing one, so laterEventRan turning true proves the event
        // loop kept going. QTRY_VERIFY processes events until it does or times out.
        QTimer::singleShot(10, this, [&] { laterEventRan = true; });
        QTRY_VERIFY(laterEventRan);

        const QString report = readAll(Paths::bugReportPath());
        QVERIFY(report.contains(QStringLiteral("std::runtime_error: bağlantı kurulamadı: password=****")));
        QVERIFY(!report.contains(QStringLiteral("Gizli123")));
        QVERIFY(report.contains(QStringLiteral("9.8.7")));
        QVERIFY(report.contains(QSysInfo::kernelType()));
        QVERIFY(report.contains(QStringLiteral("Stack:")));

        QCOMPARE(msgs.shown().size(), 1);
        QCOMPARE(msgs.shown()[0].kind, kp::ui::ShownMessage::Kind::Error);
        QVERIFY(msgs.shown()[0].text.contains(QStringLiteral("bağlantı kurulamadı")));
        QVERIFY(!msgs.shown()[0].text.contains(QStringLiteral("Gizli123")));
        KP_VERIFY_NO_UNEXPECTED(msgs);
    }

    // Errors of the database engine and of outside programs reach the user under a Turkish
    // sentence that says what failed, with their own text beneath; the report keeps the text.
    void engineAndProgramErrorsSayWhatFailed_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("original");
        QTest::newRow("write") << 0 << "Veritabanına yazılamadı." << "attempt to write a readonly database";
        QTest::newRow("read") << 1 << "Veritabanından okunamadı." << "no such table: REZERVAS";
        QTest::newRow("program") << 2 << "Program başlatılamadı: kbs/KESTANEKBS" << "execvp: No such file or directory";
    }
    void engineAndProgramErrorsSayWhatFailed() {
        QFETCH(int, kind);
        QFETCH(QString, sentence);
        QFETCH(QString, original);
        kp::ui::ScriptedMessages msgs;
        // The statement text decides the sentence: an UPDATE gives the write sentence and a SELECT
        // the read sentence. Both carry the engine text as detail.
        if (kind == 0)
            reportException(kp::db::DbError(original, QStringLiteral("UPDATE REZERVAS SET DURUM = :D")));
        else if (kind == 1)
            reportException(kp::db::DbError(original, QStringLiteral("SELECT * FROM REZERVAS")));
        else
            reportException(ProcessError(QStringLiteral("Program başlatılamadı: kbs/KESTANEKBS"), original));
        QCOMPARE(msgs.shown().size(), 1);
        // Engine and program errors are Kind::Failure, unlike the Kind::Error of an escaped
        // exception.
        QCOMPARE(msgs.shown()[0].kind, kp::ui::ShownMessage::Kind::Failure);
        QVERIFY(msgs.shown()[0].text.startsWith(sentence));
        QCOMPARE(msgs.shown()[0].detail, original);
        QVERIFY(readAll(Paths::bugReportPath()).contains(original));
    }

    void reportsAreAppended() {
        kp::ui::ScriptedMessages msgs;
        reportError(QStringLiteral("birinci"));
        reportException(std::logic_error("ikinci"));
        const QString report = readAll(Paths::bugReportPath());
        QVERIFY(report.indexOf(QStringLiteral("birinci")) < report.indexOf(QStringLiteral("ikinci")));
        // Each report starts with a "==== " line. Two reports in a file cleared by init give a
        // count of 2, in call order.
        QCOMPARE(report.count(QStringLiteral("==== ")), 2);
        QCOMPARE(msgs.shown().size(), 2);
    }

    // An error thrown outside the event loop ends the program through std::terminate; the
    // report is written first. Runs in a child copy of this test program.
    void uncaughtErrorOutsideEventLoopIsReported() {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The child takes its home folder from this variable, so its report lands at the same
        // bugreport path this process reads.
        env.insert(QStringLiteral("KESTANE_HOME"), home.path());
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--terminate-child")});
        QVERIFY(child.waitForFinished(20000));
        // std::terminate aborts the child, which QProcess reports as CrashExit.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        const QString report = readAll(Paths::bugReportPath());
        QVERIFY2(report.contains(QStringLiteral("std::logic_error: dışarıda kaldı")), qPrintable(report));
        QVERIFY(!report.contains(QStringLiteral("S3cret")));
    }

    void redactMasksLongestSecretFirst() {
        CrashReporter::addSecret(QStringLiteral("abc"));
        CrashReporter::addSecret(QStringLiteral("abcdef"));
        // An empty secret is ignored. With "abc" and "abcdef" registered, masking the longer first
        // turns "abcdef" into one "****"; masking "abc" first would leave "****def".
        CrashReporter::addSecret(QString());
        QCOMPARE(CrashReporter::redact(QStringLiteral("x abcdef y abc")), QStringLiteral("x **** y ****"));
    }
};

int main(int argc, char** argv) {
    Application app(argc, argv);
    // The child role installs the reporter and turns the dialog off so nothing waits for a user.
    // It then registers a secret and throws from main, outside any event loop.
    if (app.arguments().contains(QStringLiteral("--terminate-child"))) {
        CrashReporter::install();
        CrashReporter::setDialogEnabled(false);
        CrashReporter::addSecret(QStringLiteral("S3cret"));
        throw std::logic_error("dışarıda kaldı S3cret");
    }
    TestCrash t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_crash.moc"
