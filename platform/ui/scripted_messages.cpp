/*
 * Test double of the message service: constructing it installs it, and each message it is given is
 * recorded as a ShownMessage in `shown_` instead of being displayed. Questions draw their answer
 * from the `answers_` queue through takeAnswer, and save dialogs draw a path from `files_`. When a
 * queue is empty, the call is noted in `unexpected_`, logged with qCritical and answered with 0 or
 * an empty path, so the code under test carries on.
 */
#include "platform/ui/scripted_messages.h"

#include <QFileInfo>
#include <QtGlobal>

namespace kp::ui {

ScriptedMessages::ScriptedMessages() : previous_(installedMessages()) {
    setMessages(this);
}

ScriptedMessages::~ScriptedMessages() {
    // The previous service is put back only while this one is still installed, so a service
    // installed after it is not overwritten.
    if (installedMessages() == this)
        setMessages(previous_);
}

void ScriptedMessages::answer(int result) {
    answers_.enqueue(result);
}

void ScriptedMessages::answerFile(const QString& path) {
    files_.enqueue(path);
}

QStringList ScriptedMessages::texts() const {
    QStringList out;
    for (const ShownMessage& m : shown_)
        out.append(m.text);
    return out;
}

void ScriptedMessages::clear() {
    shown_.clear();
    answers_.clear();
    files_.clear();
    unexpected_.clear();
}

int ScriptedMessages::takeAnswer(const ShownMessage& m) {
    if (!answers_.isEmpty())
        return answers_.dequeue();
    const QString why = QStringLiteral("unexpected question without a scripted answer: \"%1\"").arg(m.text);
    unexpected_.append(why);
    qCritical("ScriptedMessages: %s", qPrintable(why));
    // 0 stands for a closed box: ask() returns 0, and confirm3() and titledYesNo() return false
    // because only 1 counts as yes.
    return 0;
}

void ScriptedMessages::warning(const QString& text) {
    ShownMessage m;
    m.kind = ShownMessage::Kind::Warning;
    m.text = text;
    m.caption = QStringLiteral("Uyarı");
    m.buttons = {QStringLiteral("Tamam")};
    shown_.append(m);
}

int ScriptedMessages::ask(const QString& question, const QString& firstCaption,
                          const QString& secondCaption, bool thirdEnabled) {
    lastQuestion_ = question;
    ShownMessage m;
    m.kind = ShownMessage::Kind::Ask;
    m.text = question;
    m.caption = question;
    m.buttons = {firstCaption, secondCaption, QStringLiteral("Vazgec")};
    m.thirdEnabled = thirdEnabled;
    int a = takeAnswer(m);
    // A scripted 3 for a question whose third button is disabled cannot happen on screen, so it is
    // reported and treated as a closed box.
    if (a == 3 && !thirdEnabled) {
        unexpected_.append(QStringLiteral("scripted answer 3 to \"%1\" but its third button is disabled")
                               .arg(question));
        a = 0;
    }
    // Any other out-of-range answer, such as 7 or -1, also becomes 0.
    if (a < 0 || a > 3)
        a = 0;
    m.answer = a;
    shown_.append(m);
    return a;
}

bool ScriptedMessages::confirm3(const QString& message) {
    ShownMessage m;
    m.kind = ShownMessage::Kind::Confirm3;
    m.text = message;
    m.caption = QStringLiteral("Onay");
    m.buttons = {QStringLiteral("Evet"), QStringLiteral("Hayır"), QStringLiteral("İptal")};
    m.thirdEnabled = true;
    // The answer is not range-checked here: 2, 3 or any other value except 1 returns false and is
    // stored as given.
    m.answer = takeAnswer(m);
    shown_.append(m);
    return m.answer == 1;
}

bool ScriptedMessages::titledYesNo(const QString& title, const QString& question) {
    ShownMessage m;
    m.kind = ShownMessage::Kind::TitledYesNo;
    m.text = question;
    m.caption = title;
    m.buttons = {QStringLiteral("Evet"), QStringLiteral("Hayır")};
    m.answer = takeAnswer(m);
    shown_.append(m);
    return m.answer == 1;
}

void ScriptedMessages::info(const QString& message) {
    ShownMessage m;
    m.kind = ShownMessage::Kind::Info;
    m.text = message;
    m.caption = QStringLiteral("Bilgi");
    m.buttons = {QStringLiteral("Tamam")};
    shown_.append(m);
}

void ScriptedMessages::error(const QString& text) {
    ShownMessage m;
    m.kind = ShownMessage::Kind::Error;
    m.text = text;
    m.caption = QStringLiteral("Hata");
    m.buttons = {QStringLiteral("Tamam")};
    shown_.append(m);
}

void ScriptedMessages::failure(const QString& sentence, const QString& original) {
    ShownMessage m;
    m.kind = ShownMessage::Kind::Failure;
    m.text = failureText(sentence, original);
    m.detail = original.trimmed();
    m.caption = QStringLiteral("Hata");
    m.buttons = {QStringLiteral("Tamam")};
    shown_.append(m);
}

QString ScriptedMessages::chooseSaveFile(const QString& caption, const QString& filter,
                                         const QString& defaultSuffix) {
    ShownMessage m;
    m.kind = ShownMessage::Kind::SaveFile;
    m.text = filter;
    m.caption = caption;
    // A queued "" stands for a cancelled dialog and is expected; an empty queue also yields "",
    // but it is reported as unexpected.
    if (!files_.isEmpty()) {
        m.file = files_.dequeue();
    } else {
        const QString why = QStringLiteral("unexpected save dialog without a scripted file: \"%1\"").arg(caption);
        unexpected_.append(why);
        qCritical("ScriptedMessages: %s", qPrintable(why));
    }
    // The default suffix is added only to a path without one. With suffix "pdf", "rapor" becomes
    // "rapor.pdf", "rapor.xlsx" is kept as it is, and "" stays "".
    if (!m.file.isEmpty() && !defaultSuffix.isEmpty() && QFileInfo(m.file).suffix().isEmpty())
        m.file += QLatin1Char('.') + defaultSuffix;
    shown_.append(m);
    return m.file;
}

} // namespace kp::ui
