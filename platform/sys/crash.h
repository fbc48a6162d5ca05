// The crash reporter: catches errors that reach the top without being handled, appends a
// report to "bugreport.txt" in the program folder and shows the error dialog through the
// message service (kp::ui::messages().error()). An error caught in the event loop does not end
// the program: the event loop goes on.
//
// A report holds the date and time, the program name and version, the error text, a stack
// trace where the system offers one, and the operating system. Secrets registered with
// addSecret() (passwords) are masked in every report and in the dialog.
#pragma once

#include <QApplication>
#include <QString>
#include <exception>
#include <functional>

namespace kp::sys {

class CrashReporter {
public:
    // Hooks std::set_terminate (uncaught errors outside the event loop) and the Qt message
    // handler (qFatal). Idempotent. Exceptions escaping event handlers are caught by
    // kp::sys::Application::notify.
    static void install();

    static void setProgramVersion(const QString& version);   // default: applicationVersion()

    // Secrets to mask in reports ("****"). Empty texts are ignored.
    static void addSecret(const QString& secret);
    static void clearSecrets();
    static QString redact(QString text);

    // Builds the report text for an error (with the stack of the calling thread).
    static QString buildReport(const QString& errorText);
    // Appends a report to bugreport.txt; false when the file cannot be written.
    static bool appendReport(const QString& report);
    // Whether reportException shows the dialog (on by default).
    static void setDialogEnabled(bool enabled);

    // Runs before every report is written and shown, so the program can put its state right
    // first (the shell rolls back a transaction the failed work left open). Errors thrown by
    // the hook are ignored. An empty function removes it.
    static void setBeforeReport(std::function<void()> hook);
};

// Appends a report for the error and shows the error dialog. Used by the event-loop catcher;
// may also be used by code that catches at its own top (a button's action).
void reportException(const std::exception& e);
void reportUnknownException();
void reportError(const QString& errorText);
// Runs work at the top of an action (a button, a menu command): an error escaping it is
// reported and the program goes on. Returns false when the work ended with an error.
bool runReported(const std::function<void()>& work);

// The application class of the program: its notify() catches every exception escaping an
// event handler or slot, reports it and lets the event loop go on.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace kp::sys
