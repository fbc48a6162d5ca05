// Running an external console program and reading its output while it runs.
//
// The program is started directly from its path with an argument list (never through a
// shell, never as one joined command line), so spaces and quotes in arguments reach it
// unchanged. Standard output and standard error are merged; standard input is empty (a
// program that asks for input reads end-of-file).
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

namespace kp::sys {

// The program could not be started (the system's text), failed while running, or did not end
// within its time limit (it is then killed).
// sentence() says in Turkish what failed ("Program başlatılamadı: kbs"), detail() is the
// system's own text ("execvp: No such file or directory"), message() both on one line.
class ProcessError : public std::runtime_error {
public:
    explicit ProcessError(const QString& sentence, const QString& detail = QString());
    QString message() const { return message_; }
    QString sentence() const { return sentence_; }
    QString detail() const { return detail_; }
private:
    QString message_;
    QString sentence_;
    QString detail_;
};

// The caller cancelled the run (RunOptions::cancelled); the program was killed.
class ProcessCancelled : public ProcessError {
public:
    using ProcessError::ProcessError;
};

// Receives the output as it arrives, in pieces of at most 1023 bytes each, decoded as UTF-8
// (a character cut between two pieces is delivered whole with the later piece). A line may
// arrive in two pieces; receivers join them.
using OutputReceiver = std::function<void(const QString& chunk)>;

struct RunOptions {
    int pollMs = 100;                // how long one wait for output or the end lasts
    bool processEvents = false;      // process pending events between waits (windows repaint)
    QString workingDirectory;        // empty: the current one
    // Asked after every wait: true kills the program and throws ProcessCancelled.
    std::function<bool()> cancelled;
};

// Runs the program and blocks the caller until it ends; returns its exit code (-1 when it
// crashed). timeoutMs is the total time limit (<= 0: no limit); after it the program is
// killed and ProcessError is thrown. A program that cannot be started throws ProcessError
// with the system's text. The receiver may be empty (output is then read and dropped).
int runCommand(const QString& program, const QStringList& arguments, int timeoutMs,
               const OutputReceiver& receiver = {}, const RunOptions& options = {});

} // namespace kp::sys
