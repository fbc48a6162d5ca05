/*
 * Routes every message box and question through one replaceable MessageService: messages() returns
 * the installed service or a built-in default. Each dialog takes dialogParent() as its parent,
 * shows its text as plain text and runs under a ModalScope, so ModalState's depth stays above zero
 * while it is open. The plain boxes share showBox(); the yes/no boxes share questionBox(). ask()
 * builds its own three-button dialog and records the question in lastQuestion_.
 */
#include "platform/ui/messages.h"

#include "platform/db/dberror.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace kp::ui {

namespace {

// A QPointer, so a parent window that has been destroyed reads as null and dialogParent() falls
// back to the active window.
QPointer<QWidget>& parentSlot() {
    static QPointer<QWidget> p;
    return p;
}

// Not owned: setMessages() only stores the pointer, and the caller keeps the service alive while
// it is installed.
MessageService*& currentService() {
    static MessageService* s = nullptr;
    return s;
}

// Its single button is both the default and the escape button, so Enter, Esc and a click all close
// the box. The detail, when given, goes under the text as informative text.
int showBox(QMessageBox::Icon icon, const QString& caption, const QString& text,
            const QString& objectName, const QString& detail = QString()) {
    QMessageBox box(icon, caption, text, QMessageBox::NoButton, MessageService::dialogParent());
    box.setObjectName(objectName);
    box.setTextFormat(Qt::PlainText);
    if (!detail.isEmpty())
        box.setInformativeText(detail);
    QPushButton* ok = box.addButton(QStringLiteral("Tamam"), QMessageBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnTamam"));
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    ModalScope modal;
    return box.exec();
}

} // namespace

MessageService::~MessageService() = default;

void MessageService::setDialogParent(QWidget* parent) {
    parentSlot() = parent;
}

QWidget* MessageService::dialogParent() {
    if (QWidget* p = parentSlot().data())
        return p;
    return QApplication::activeWindow();
}

void MessageService::warning(const QString& text) {
    showBox(isDoneNote(text) ? QMessageBox::Information : QMessageBox::Warning, QStringLiteral("Uyarı"), text,
            QStringLiteral("MsgDlg"));
}

// Example: "Kayıt Silindi." is trimmed, loses its trailing dot, fits in 60 characters and ends in
// "Silindi", so it is a done note. A text without spaces is compared as a whole. Any line break
// makes the answer false.
bool MessageService::isDoneNote(const QString& text) {
    // One short line whose last word says the work is done.
    static const QStringList done = {
        QStringLiteral("Silindi"),      QStringLiteral("Kaydedildi"), QStringLiteral("Yapıldı"),
        QStringLiteral("Değiştirildi"), QStringLiteral("Gönderildi"), QStringLiteral("Tamamlandı"),
        QStringLiteral("Eklendi"),      QStringLiteral("Aktarıldı"),  QStringLiteral("Güncellendi")};
    QString t = text.trimmed();
    // Chops every trailing dot or exclamation mark, so "Kaydedildi!!" still matches.
    while (t.endsWith(QLatin1Char('.')) || t.endsWith(QLatin1Char('!')))
        t.chop(1);
    if (t.isEmpty() || t.contains(QLatin1Char('\n')) || t.size() > 60)
        return false;
    const QString last = t.section(QLatin1Char(' '), -1);
    return std::any_of(done.cbegin(), done.cend(),
                       [&](const QString& d) { return last.compare(d, Qt::CaseInsensitive) == 0; });
}

int MessageService::ask(const QString& question, const QString& firstCaption,
                        const QString& secondCaption, bool thirdEnabled) {
    // Stored before the dialog opens, so lastQuestion() returns it even if the dialog is closed
    // without an answer.
    lastQuestion_ = question;

    QDialog dlg(dialogParent());
    dlg.setObjectName(QStringLiteral("MsgDlgConfirm"));
    // A title bar holds one line: the question's line breaks read as blanks there, not as
    // stray glyphs; the caption below keeps them.
    dlg.setWindowTitle(QString(question).replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified());
    dlg.setModal(true);

    auto* layout = new QVBoxLayout(&dlg);
    auto* top = new QHBoxLayout;
    auto* icon = new QLabel(&dlg);
    icon->setPixmap(dlg.style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    top->addWidget(icon, 0, Qt::AlignTop);
    auto* caption = new QLabel(question, &dlg);
    caption->setObjectName(QStringLiteral("lblCaption"));
    caption->setTextFormat(Qt::PlainText);
    caption->setWordWrap(true);
    QFont f = caption->font();
    f.setBold(true);
    caption->setFont(f);
    caption->setMinimumWidth(280);
    top->addWidget(caption, 1);
    layout->addLayout(top);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const QString captions[3] = {firstCaption, secondCaption, QStringLiteral("Vazgec")};
    QPushButton* first = nullptr;
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(captions[i], &dlg);
        b->setObjectName(QStringLiteral("Button%1").arg(i + 1));
        // No button is auto-default, so Enter presses only the first button, which is made the
        // default below.
        b->setAutoDefault(false);
        const int result = i + 1;
        // Each button ends the dialog with its 1-based position as the result.
        QObject::connect(b, &QPushButton::clicked, &dlg, [&dlg, result] { dlg.done(result); });
        if (i == 2)
            b->setEnabled(thirdEnabled);
        if (i == 0)
            first = b;
        buttons->addWidget(b);
    }
    first->setDefault(true);
    first->setFocus();
    layout->addLayout(buttons);

    ModalScope modal;
    const int r = dlg.exec();
    // Esc or the window's close button rejects the dialog with 0; any result outside 1 to 3 is
    // also reported as 0.
    return (r >= 1 && r <= 3) ? r : 0;
}

bool MessageService::yesNo(const QString& question) {
    // The third button stays disabled, so the only results are 1, 2 or 0, and only 1 gives true.
    return ask(question, QStringLiteral("Evet"), QStringLiteral("Hayır"), false) == 1;
}

namespace {

// The standard question box: "Evet" (the default), "Hayır" and, when asked, "İptal"; Esc
// answers with the last button. True only on "Evet".
bool questionBox(const QString& caption, const QString& text, const QString& objectName, bool withCancel) {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, MessageService::dialogParent());
    box.setObjectName(objectName);
    box.setTextFormat(Qt::PlainText);
    QPushButton* yes = box.addButton(QStringLiteral("Evet"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Hayır"), QMessageBox::NoRole);
    yes->setObjectName(QStringLiteral("btnEvet"));
    no->setObjectName(QStringLiteral("btnHayir"));
    QPushButton* escape = no;
    if (withCancel) {
        escape = box.addButton(QStringLiteral("İptal"), QMessageBox::RejectRole);
        escape->setObjectName(QStringLiteral("btnIptal"));
    }
    box.setDefaultButton(yes);
    box.setEscapeButton(escape);
    ModalScope modal;
    box.exec();
    // Compares the clicked button rather than exec()'s return value, so Esc (the "Hayır" or
    // "İptal" button) and a closed box both give false.
    return box.clickedButton() == yes;
}

} // namespace

bool MessageService::confirm3(const QString& message) {
    return questionBox(QStringLiteral("Onay"), message, QStringLiteral("ConfirmBox"), true);
}

bool MessageService::titledYesNo(const QString& title, const QString& question) {
    return questionBox(title, question, QStringLiteral("QuestionBox"), false);
}

void MessageService::info(const QString& message) {
    showBox(QMessageBox::Information, QStringLiteral("Bilgi"), message, QStringLiteral("InfoBox"));
}

void MessageService::error(const QString& text) {
    showBox(QMessageBox::Critical, QStringLiteral("Hata"), text, QStringLiteral("ErrorBox"));
}

void MessageService::failure(const QString& sentence, const QString& original) {
    // The original text is trimmed; one that is empty after trimming adds no detail line.
    showBox(QMessageBox::Critical, QStringLiteral("Hata"), sentence, QStringLiteral("FailureBox"), original.trimmed());
}

// Errors that explain themselves go through warning(), so isDoneNote() still picks the icon. Other
// errors show a sentence derived from the failed SQL, with the engine's message beneath it.
void showDatabaseFailure(const kp::db::DbError& error) {
    // A lock wait that ran out, or a text too long for its column, already says in Turkish
    // what happened and what to do.
    if (error.speaksForItself())
        messages().warning(error.message());
    else
        messages().failure(databaseFailureSentence(error.sql()), error.message());
}

QString MessageService::chooseSaveFile(const QString& caption, const QString& filter,
                                       const QString& defaultSuffix) {
    QFileDialog dlg(dialogParent(), caption, QString(), filter);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setDefaultSuffix(defaultSuffix);
    ModalScope modal;
    // Cancelling, or accepting with no file selected, returns an empty string.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return QString();
    return dlg.selectedFiles().constFirst();
}

MessageService& messages() {
    // Used whenever no service is installed, or after setMessages(nullptr).
    static MessageService fallback;
    MessageService* s = currentService();
    return s ? *s : fallback;
}

void setMessages(MessageService* service) {
    currentService() = service;
}

MessageService* installedMessages() {
    return currentService();
}

ModalState& ModalState::instance() {
    static ModalState s;
    return s;
}

void ModalState::enter() {
    // Emits on every change, so watchers can pause their timers when the depth first rises above
    // zero.
    ++depth_;
    Q_EMIT depthChanged(depth_);
}

void ModalState::leave() {
    // Clamped at zero: a leave() without a matching enter() cannot push the depth negative. The
    // signal is still emitted.
    if (depth_ > 0)
        --depth_;
    Q_EMIT depthChanged(depth_);
}

} // namespace kp::ui
