/*
 * Catches errors that reach the top and sends them all into report(). The paths in are the
 * terminate handler, Qt fatal messages, Application::notify, runReported and the report functions
 * themselves. report() runs the registered hook, masks secrets and appends a block with the
 * environment and a stack trace to the bug report file, falling back to stderr. On the GUI thread
 * it can also show a dialog. Settings sit in one lazily built CrashState behind a mutex. The
 * terminate and message hooks are active only after install().
 */
#include "platform/sys/crash.h"

#include "platform/db/dberror.h"
#include "platform/sys/paths.h"
#include "platform/sys/process.h"
#include "platform/ui/messages.h"

#include <QDateTime>
#include <QFile>
#include <QMutex>
#include <QStringList>
#include <QSysInfo>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <typeinfo>

#if __has_include(<execinfo.h>)
#include <execinfo.h>
// When this stays undefined, stackTrace() returns a fixed placeholder in place of frames.
#define KP_HAVE_BACKTRACE 1
#endif

namespace kp::sys {

namespace {

// The fields are copied out under the mutex and used after it is released. The hook and the dialog
// therefore run without the lock, and they may call the setters below without blocking on this
// non-recursive mutex.
struct CrashState {
    QMutex mutex;
    QStringList secrets;
    QString version;
    bool dialog = true;
    bool installed = false;
    std::function<void()> beforeReport;
    std::terminate_handler previousTerminate = nullptr;
    QtMessageHandler previousHandler = nullptr;
};

CrashState& state() {
    static CrashState s;
    return s;
}

// Guards against a report that itself fails (a crash inside the dialog).
std::atomic<int> reporting{0};

// __cxa_demangle returns memory allocated with malloc, so it is released with free. When
// demangling fails, the raw name is returned unchanged.
QString demangle(const char* name) {
    int status = 0;
    char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    QString r = (status == 0 && out) ? QString::fromUtf8(out) : QString::fromUtf8(name);
    std::free(out);
    return r;
}

// Captures up to 64 frames. backtrace_symbols returns one allocation that holds all the strings,
// so a single free releases it.
QString stackTrace() {
#ifdef KP_HAVE_BACKTRACE
    void* frames[64];
    const int n = backtrace(frames, 64);
    char** symbols = backtrace_symbols(frames, n);
    if (!symbols)
        return QString();
    QStringList lines;
    for (int i = 1; i < n; ++i) {   // leave out this function itself
        QString line = QString::fromUtf8(symbols[i]);
        // "binary(mangled+0x12) [0x...]": show the function readably.
        const auto open = line.indexOf(QLatin1Char('('));
        const auto plus = line.indexOf(QLatin1Char('+'), open);
        // For example, "app(_ZN2kp3fooEv+0x12) [0x4005]" becomes "app(kp::foo()+0x12) [0x4005]". A
        // frame with an empty name, such as "(+0x12)", is left as it is.
        if (open >= 0 && plus > open + 1) {
            const QByteArray mangled = line.mid(open + 1, plus - open - 1).toUtf8();
            line = line.left(open + 1) + demangle(mangled.constData()) + line.mid(plus);
        }
        lines.append(QStringLiteral("  #%1 %2").arg(i - 1).arg(line));
    }
    std::free(symbols);
    return lines.join(QLatin1Char('\n'));
#else
    return QStringLiteral("  (stack trace not available)");
#endif
}

QString userFacingText(const QString& errorText) {
    return QStringLiteral("Beklenmeyen bir hata oluştu:\r\n%1\r\n\r\nAyrıntılar \"bugreport.txt\" dosyasına yazıldı.")
        .arg(errorText);
}

// errorText goes to the dialog and the file; kind (the exception's type) to the file only.
// With a sentence (what failed, in Turkish) the dialog shows it above the error's own text
// (`detail`, the error text when empty).
void report(const QString& errorText, bool showDialog, const QString& kind = QString(),
            const QString& sentence = QString(), const QString& detail = QString()) {
    // fetch_add returns the count from before. If the count was not zero, a report is already
    // running, on this thread or another. This one is then reduced to one redacted stderr line, so
    // a failure inside the hook or the dialog cannot recurse.
    if (reporting.fetch_add(1) > 0) {
        reporting.fetch_sub(1);
        std::fprintf(stderr, "%s\n", qPrintable(CrashReporter::redact(errorText)));
        return;
    }
    std::function<void()> hook;
    {
        QMutexLocker lock(&state().mutex);
        hook = state().beforeReport;
    }
    if (hook) {
        try {
            hook();
        } catch (...) {
            // The report matters more than the clean-up.
        }
    }
    const QString clean = CrashReporter::redact(errorText);
    // The exception type leads the file entry, for example "std::runtime_error: disk full". The
    // dialog gets only the redacted text.
    const QString text = CrashReporter::buildReport(kind.isEmpty() ? clean : kind + QStringLiteral(": ") + clean);
    if (!CrashReporter::appendReport(text))
        std::fprintf(stderr, "%s\n", qPrintable(text));
    bool dialog;
    {
        QMutexLocker lock(&state().mutex);
        dialog = state().dialog;
    }
    // Widgets may only be shown on the thread that owns the application. A report from a worker
    // thread, or one made before the application exists, is written to the file only.
    const bool guiThread = QCoreApplication::instance()
                           && QThread::currentThread() == QCoreApplication::instance()->thread();
    if (dialog && showDialog && guiThread) {
        try {
            if (sentence.isEmpty())
                kp::ui::messages().error(userFacingText(clean));
            else
                kp::ui::messages().failure(sentence, detail.isEmpty() ? clean : CrashReporter::redact(detail));
        } catch (...) {
            // A failing dialog must not turn an error report into a crash.
        }
    }
    reporting.fetch_sub(1);
}

QString currentExceptionText() {
    const std::exception_ptr p = std::current_exception();
    // std::terminate can be reached without any exception in flight, and then there is nothing to
    // rethrow.
    if (!p)
        return QStringLiteral("std::terminate called without an active exception");
    try {
        // The exception is rethrown so that its dynamic type and what() can be read.
        std::rethrow_exception(p);
    } catch (const std::exception& e) {
        return QStringLiteral("%1: %2").arg(demangle(typeid(e).name()), QString::fromUtf8(e.what()));
    } catch (...) {
        return QStringLiteral("unknown exception");
    }
}

[[noreturn]] void onTerminate() {
    report(QStringLiteral("Unhandled exception: ") + currentExceptionText(), true);
    std::terminate_handler prev;
    {
        QMutexLocker lock(&state().mutex);
        prev = state().previousTerminate;
    }
    // Control passes to the handler that was installed before, unless that handler is this one.
    // abort() follows in case the earlier handler returns.
    if (prev && prev != &onTerminate)
        prev();
    std::abort();
}

void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Only fatal messages are reported, and without a dialog. Every message is still passed on to
    // the earlier handler, or to stderr when there was none.
    if (type == QtFatalMsg) {
        QString where;
        if (context.file)
            where = QStringLiteral(" (%1:%2)").arg(QString::fromUtf8(context.file)).arg(context.line);
        report(QStringLiteral("Fatal error: ") + message + where, false);
    }
    QtMessageHandler prev = state().previousHandler;
    if (prev)
        prev(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

void CrashReporter::install() {
    CrashState& s = state();
    {
        QMutexLocker lock(&s.mutex);
        if (s.installed)
            return;
        s.installed = true;
    }
    // The earlier handlers are saved so that onTerminate and onMessage can chain to them.
    s.previousTerminate = std::set_terminate(&onTerminate);
    s.previousHandler = qInstallMessageHandler(&onMessage);
}

void CrashReporter::setProgramVersion(const QString& version) {
    QMutexLocker lock(&state().mutex);
    state().version = version;
}

void CrashReporter::addSecret(const QString& secret) {
    if (secret.isEmpty())
        return;
    QMutexLocker lock(&state().mutex);
    if (!state().secrets.contains(secret))
        state().secrets.append(secret);
}

void CrashReporter::clearSecrets() {
    QMutexLocker lock(&state().mutex);
    state().secrets.clear();
}

QString CrashReporter::redact(QString text) {
    QStringList secrets;
    {
        QMutexLocker lock(&state().mutex);
        secrets = state().secrets;
    }
    // Longest first, so a secret that contains another is masked whole.
    std::sort(secrets.begin(), secrets.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    // Example: with the secrets "abc" and "abcdef", the longer one is masked first. Done the other
    // way round, "abcdef" would come out as "****def".
    for (const QString& s : secrets)
        text.replace(s, QStringLiteral("****"));
    return text;
}

QString CrashReporter::buildReport(const QString& errorText) {
    QString version;
    {
        QMutexLocker lock(&state().mutex);
        version = state().version;
    }
    if (version.isEmpty() && QCoreApplication::instance())
        version = QCoreApplication::applicationVersion();
    const QString name = QCoreApplication::instance() ? QCoreApplication::applicationName() : QString();

    QString r;
    r += QStringLiteral("==== %1 ====\n").arg(QDateTime::currentDateTime().toString(Qt::ISODate));
    r += QStringLiteral("Program: %1 %2\n").arg(name, version);
    r += QStringLiteral("System: %1 (%2 %3, %4)\n")
             .arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion(),
                  QSysInfo::currentCpuArchitecture());
    r += QStringLiteral("Error: %1\n").arg(redact(errorText));
    // The stack is captured here, so its top frames belong to the reporting code itself.
    r += QStringLiteral("Stack:\n%1\n\n").arg(stackTrace());
    return r;
}

bool CrashReporter::appendReport(const QString& report) {
    QFile f(Paths::bugReportPath());
    // The file is reopened in append mode for each report. Success means every byte was written.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray bytes = report.toUtf8();
    return f.write(bytes) == bytes.size();
}

void CrashReporter::setDialogEnabled(bool enabled) {
    QMutexLocker lock(&state().mutex);
    state().dialog = enabled;
}

void CrashReporter::setBeforeReport(std::function<void()> hook) {
    QMutexLocker lock(&state().mutex);
    state().beforeReport = std::move(hook);
}

void reportException(const std::exception& e) {
    // Errors of the database engine and of outside programs say in Turkish what failed.
    QString sentence, detail;
    // A database error's sentence is derived from its SQL. A process error supplies a sentence
    // only when it has a non-empty detail. Every other exception falls back to the generic dialog
    // text.
    if (const auto* db = dynamic_cast<const kp::db::DbError*>(&e)) {
        sentence = kp::ui::databaseFailureSentence(db->sql());
    } else if (const auto* pe = dynamic_cast<const ProcessError*>(&e); pe && !pe->detail().isEmpty()) {
        sentence = pe->sentence();
        detail = pe->detail();
    }
    report(QString::fromUtf8(e.what()), true, demangle(typeid(e).name()), sentence, detail);
}

void reportUnknownException() {
    report(QStringLiteral("unknown exception"), true);
}

void reportError(const QString& errorText) {
    report(errorText, true);
}

bool runReported(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        reportException(e);
    } catch (...) {
        reportUnknownException();
    }
    return false;
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

// After an exception is reported, false is returned as if the event had not been handled, and the
// event loop keeps running.
bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        reportException(e);
    } catch (...) {
        reportUnknownException();
    }
    return false;
}

} // namespace kp::sys
