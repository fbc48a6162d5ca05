#include "platform/sys/process.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringDecoder>

#include <algorithm>

namespace kp::sys {

ProcessError::ProcessError(const QString& sentence, const QString& detail)
    : std::runtime_error((detail.isEmpty() ? sentence : sentence + QStringLiteral(": ") + detail).toStdString()),
      message_(detail.isEmpty() ? sentence : sentence + QStringLiteral(": ") + detail), sentence_(sentence),
      detail_(detail) {}

namespace {

constexpr qint64 PieceSize = 1023;

// Hands everything waiting in the pipe to the receiver, piece by piece.
void drain(QProcess& proc, QStringDecoder& decoder, const OutputReceiver& receiver) {
    while (proc.bytesAvailable() > 0) {
        const QByteArray piece = proc.read(PieceSize);
        if (piece.isEmpty())
            break;
        if (!receiver)
            continue;
        const QString text = decoder.decode(piece);
        if (!text.isEmpty())
            receiver(text);
    }
}

} // namespace

int runCommand(const QString& program, const QStringList& arguments, int timeoutMs,
               const OutputReceiver& receiver, const RunOptions& options) {
    if (program.isEmpty())
        throw ProcessError(QStringLiteral("Çalıştırılacak program belirtilmedi."));

    QProcess proc;
    proc.setProcessChannelMode(QProcess::MergedChannels);
    // A program that asks for input reads end-of-file instead of waiting for its time limit.
    proc.setStandardInputFile(QProcess::nullDevice());
    if (!options.workingDirectory.isEmpty())
        proc.setWorkingDirectory(options.workingDirectory);

    QElapsedTimer clock;
    clock.start();
    proc.start(program, arguments, QIODevice::ReadOnly);
    if (!proc.waitForStarted(timeoutMs > 0 ? std::max(timeoutMs, 1000) : 30000)) {
        const QString why = proc.errorString();
        proc.kill();
        proc.waitForFinished(1000);
        throw ProcessError(QStringLiteral("Program başlatılamadı: %1").arg(program), why);
    }

    QStringDecoder decoder(QStringDecoder::Utf8);
    const int poll = std::max(1, options.pollMs);
    for (;;) {
        if (proc.state() != QProcess::NotRunning) {
            QElapsedTimer waited;
            waited.start();
            const bool haveOutput = proc.waitForReadyRead(poll);
            // The pipe closed (or nothing arrived quickly): wait for the end for the rest of
            // the poll time, so a program that closed its output does not make this loop spin.
            if (!haveOutput && proc.state() != QProcess::NotRunning && waited.elapsed() < poll)
                proc.waitForFinished(int(poll - waited.elapsed()));
        }
        drain(proc, decoder, receiver);
        if (proc.state() == QProcess::NotRunning) {
            drain(proc, decoder, receiver);
            break;
        }
        if (timeoutMs > 0 && clock.elapsed() >= timeoutMs) {
            proc.kill();
            proc.waitForFinished(5000);
            drain(proc, decoder, receiver);
            throw ProcessError(QStringLiteral("%1 %2 ms içinde bitmedi ve durduruldu.")
                                   .arg(program).arg(timeoutMs));
        }
        if (options.processEvents && QCoreApplication::instance())
            QCoreApplication::processEvents();
        if (options.cancelled && options.cancelled()) {
            proc.kill();
            proc.waitForFinished(5000);
            throw ProcessCancelled(QStringLiteral("%1 kullanıcı tarafından durduruldu.").arg(program));
        }
    }

    // What is left of a character cut at the very end.
    if (receiver) {
        const QString rest = decoder.decode(QByteArray());
        if (!rest.isEmpty())
            receiver(rest);
    }
    if (proc.exitStatus() == QProcess::CrashExit)
        return -1;
    return proc.exitCode();
}

} // namespace kp::sys
