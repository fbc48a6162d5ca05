// The message-service test double: records every message shown and answers questions from a
// queue. Constructing one installs it; destroying it puts the previous service back.
//
//   kp::ui::ScriptedMessages msgs;
//   msgs.answer(1);                       // the next question is answered with button 1
//   ... code under test ...
//   QCOMPARE(msgs.shown().size(), 1);
//   QCOMPARE(msgs.shown()[0].text, QString("Kayıt silinsin mi?"));
//   KP_VERIFY_NO_UNEXPECTED(msgs);
//
// A question arriving with no answer queued is recorded as unexpected (and logged with
// qCritical); it is answered with 0 (closed) or false. Warnings, information and error boxes
// need no answer.
#pragma once

#include "platform/ui/messages.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

namespace kp::ui {

struct ShownMessage {
    enum class Kind { Warning, Ask, Confirm3, TitledYesNo, Info, Error, Failure, SaveFile };
    Kind kind = Kind::Warning;
    QString text;            // the message or question (a failure: failureText of both)
    QString detail;          // a failure: the original text beneath the sentence
    QString caption;         // window caption: "Uyarı", the question (ask), the title given, ...
    QStringList buttons;     // button captions as shown
    bool thirdEnabled = false;
    int answer = 0;          // ask: 0..3; confirm3: 1 yes, 2 no, 3 cancel; titledYesNo: 1 yes, 2 no
    QString file;            // SaveFile: the answered path
};

class ScriptedMessages : public MessageService {
public:
    ScriptedMessages();
    ~ScriptedMessages() override;

    // Queues an answer for the next ask() (1, 2, 3 or 0), confirm3() (1 yes, 2 no, 3 cancel) or
    // titledYesNo() (1 yes, 2 no).
    void answer(int result);
    void answerYes() { answer(1); }
    void answerNo() { answer(2); }
    // Queues a path for the next chooseSaveFile() ("" = cancelled).
    void answerFile(const QString& path);

    const QList<ShownMessage>& shown() const { return shown_; }
    QStringList texts() const;                 // the texts of every shown message, in order
    QStringList unexpected() const { return unexpected_; }
    int pendingAnswers() const { return int(answers_.size() + files_.size()); }
    void clear();                              // forgets shown messages, answers and errors

    void warning(const QString& text) override;
    int ask(const QString& question, const QString& firstCaption, const QString& secondCaption,
            bool thirdEnabled) override;
    bool confirm3(const QString& message) override;
    bool titledYesNo(const QString& title, const QString& question) override;
    void info(const QString& message) override;
    void error(const QString& text) override;
    void failure(const QString& sentence, const QString& original) override;
    QString chooseSaveFile(const QString& caption, const QString& filter,
                           const QString& defaultSuffix) override;

private:
    int takeAnswer(const ShownMessage& m);

    MessageService* previous_ = nullptr;
    QList<ShownMessage> shown_;
    QQueue<int> answers_;
    QQueue<QString> files_;
    QStringList unexpected_;
};

} // namespace kp::ui

// In a Qt Test function: fails when a question came without a scripted answer.
#define KP_VERIFY_NO_UNEXPECTED(msgs) \
    QVERIFY2((msgs).unexpected().isEmpty(), qPrintable((msgs).unexpected().join(QStringLiteral("; "))))
