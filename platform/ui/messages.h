// The message service: every message box and question of the program goes through
// kp::ui::messages(), so tests can replace it with kp::ui::ScriptedMessages and answer the
// questions from a script.
//
// While a box is open the modal depth (ModalState) is above zero; timers that must not fire
// behind a message box or modal window watch it.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;

#include "platform/db/dberror.h"

namespace kp::ui {

class MessageService {
public:
    virtual ~MessageService();

    // Warning box: caption "Uyarı", the text as given, one button "Tamam". A note that work
    // was done ("Silindi", "Kayıt Silindi", "Kaydedildi": isDoneNote) carries the information
    // icon, every other text the warning icon.
    virtual void warning(const QString& text);
    static bool isDoneNote(const QString& text);

    // The question dialog, designed with the caption "Emin misiniz?" and the buttons
    // "Evet" (1), "Hayir" (2) and "Vazgec" (3, disabled). Each call puts the question in the
    // caption, sets the captions of the first two buttons and enables the third when asked.
    // Returns 1, 2 or 3 for the button pressed, 0 when the dialog was closed otherwise.
    virtual int ask(const QString& question, const QString& firstCaption,
                    const QString& secondCaption, bool thirdEnabled);

    // ask() with "Evet" and "Hayır" and the third button disabled; true on "Evet".
    bool yesNo(const QString& question);

    // The standard confirmation box with Yes, No and Cancel; true only on Yes.
    virtual bool confirm3(const QString& message);

    // The standard question box under a window title of its own, with "Evet" and "Hayır";
    // true only on "Evet".
    virtual bool titledYesNo(const QString& title, const QString& question);

    // The standard information box with one OK button.
    virtual void info(const QString& message);

    // The error dialog of the crash reporter (caption "Hata", one button "Tamam").
    virtual void error(const QString& text);

    // An error that came from the database engine, a file or an outside program: the Turkish
    // sentence that says what failed ("Veritabanına yazılamadı.") with the original text
    // beneath it (caption "Hata", one button "Tamam").
    virtual void failure(const QString& sentence, const QString& original);

    // A save-file dialog; the chosen path, or "" when cancelled. filter in Qt form
    // ("XLSX Dosyasi (*.xlsx)"); defaultSuffix without dot.
    virtual QString chooseSaveFile(const QString& caption, const QString& filter,
                                   const QString& defaultSuffix);

    // The last question ask() showed (the caption keeps it between calls).
    QString lastQuestion() const { return lastQuestion_; }

    // Parent of the dialogs (the main window); null: the active window.
    static void setDialogParent(QWidget* parent);
    static QWidget* dialogParent();

protected:
    QString lastQuestion_ = QStringLiteral("Emin misiniz?");
};

// The service in use; a default MessageService until setMessages() names another.
MessageService& messages();
// Installs a service (not owned); nullptr goes back to the default.
void setMessages(MessageService* service);
// The installed service, or nullptr while the default is in use.
MessageService* installedMessages();

// The failure texts (platform/db/dberror.h), for windows that show them.
using kp::db::databaseFailureSentence;
using kp::db::databaseFailureText;
using kp::db::failureText;

// An error of the database engine as a failure: its sentence over the engine's own text.
void showDatabaseFailure(const kp::db::DbError& error);

// The number of modal message boxes and windows open now, with a signal when it changes.
class ModalState : public QObject {
    Q_OBJECT
public:
    static ModalState& instance();
    int depth() const { return depth_; }
    bool active() const { return depth_ > 0; }
    void enter();
    void leave();
Q_SIGNALS:
    void depthChanged(int depth);
private:
    int depth_ = 0;
};

// Counts a modal dialog for its lifetime: { ModalScope m; dialog.exec(); }
class ModalScope {
public:
    ModalScope() { ModalState::instance().enter(); }
    ~ModalScope() { ModalState::instance().leave(); }
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;
};

} // namespace kp::ui
