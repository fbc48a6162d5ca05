// RecordWindow: the base of the windows that show, create and edit one record.
//
// - Mode (`KayitModu`): 2 new, 1 edit, 0 show; the header panel `PANELISMI` shows "Yeni Kayıt",
//   the window's edit text ("Düzenle" by default, some windows "Duzenle") or "Göster".
//   Subwindows put their read-only header boxes (TXTKULLANICI, TXTID, ...) into headerPanel().
// - Keys are read before the controls: F2 new and F8 edit (mode 0 only), F5 save, F12 print
//   (only where the window prints), Esc closes; Enter moves on as Tab does, except in a
//   multi-line text box or an open drop-down.
// - Esc, the close button ("İptal Kapat", setCloseButton) and the window's close box always
//   close, whatever the boxes hold: none of them leaves the box the focus is in, so no exit
//   rule of a box (a date warning, a refused text) runs on the way out.
// - Closing in new or edit mode (the modes of setCloseQuestionModes) asks "Değişiklikleri
//   kaydetmeden çıkmak istediğinize emin misiniz?" and closes only on yes. A transaction still
//   open on the watched connection is rolled back whatever the answer; closing commits nothing.
//   Saves are scoped transactions of their own, so nothing is open while the question shows.
//
// A subwindow overrides newRecord(), saveRecord(), editRecord() and printRecord() and sets the
// mode with setKayitModu(); its buttons call runNew(), runSave(), runEdit(), runPrint().
#pragma once

#include <QDialog>
#include <QFrame>
#include <QList>
#include <QPalette>
#include <QPointer>

class QAbstractButton;
class QLabel;
class QHBoxLayout;

namespace kp::db { class Connection; }

namespace kp::ui {

// The disabled header panel with the mode text and the header boxes.
class HeaderPanel : public QFrame {
    Q_OBJECT
public:
    explicit HeaderPanel(QWidget* parent = nullptr);
    QString text() const;
    void setText(const QString& text);
    // Adds a labelled box (or any widget) to the right of the mode text.
    void addWidget(QWidget* w);
private:
    QLabel* label_;
    QHBoxLayout* layout_;
};

class RecordWindow : public QDialog {
    Q_OBJECT
public:
    explicit RecordWindow(QWidget* parent = nullptr);
    ~RecordWindow() override;

    int KayitModu() const { return mode_; }
    void setKayitModu(int mode);
    // The header text of mode 1 ("Düzenle" by default).
    void setEditText(const QString& text);
    HeaderPanel* headerPanel() const { return header_; }
    // The area under the header for the window's controls (no layout set).
    QWidget* body() const { return body_; }

    // The connection whose open transaction a close rolls back (the hotel connection).
    void setWatchedConnection(kp::db::Connection* conn) { conn_ = conn; }
    // The modes in which closing asks first (default 2 and 1).
    void setCloseQuestionModes(const QList<int>& modes) { questionModes_ = modes; }
    // The window's close button ("İptal Kapat"; the window's own click handler closes). It takes
    // no focus, so a click on it never leaves a box and never runs the box's exit rule.
    void setCloseButton(QAbstractButton* button);
    QAbstractButton* closeButton() const;
    // F12 prints only where the window says so.
    void setPrintable(bool on) { printable_ = on; }
    // Show mode (0) takes no typing, in every window: while the window shows a record, each box
    // outside the header is locked — text, number, date, money and time boxes read-only, lists,
    // check and radio boxes disabled, grids and pictures that edit in place no longer editable —
    // from the moment the window is shown or enters show mode. The other modes give back exactly
    // what show mode took, so a box the window keeps read-only or disabled itself stays so; a
    // box the window opens while it shows a record is locked again at once and opens with the
    // next mode. Its text boxes, those the window keeps read-only too, are painted in the
    // window's colour while it shows a record, so they do not look open for typing. Buttons and
    // the window's keys stay as they are. A box that must take input in show mode too (a search
    // box) is marked with setShowModeInput.
    void setShowModeInput(QWidget* box);

    // The commands as the keys and buttons run them: F2 and F8 only in mode 0. A save first runs
    // the exit rule of the focused money or date box and stops on any refused box.
    void runNew();
    void runSave();
    void runEdit();
    void runPrint();

    void done(int r) override;

protected:
    virtual void newRecord() {}
    virtual void saveRecord() {}
    virtual void editRecord() {}
    virtual void printRecord() {}

    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool mayClose();
    void applyShowLock();
    void lockBox(QWidget* w);
    bool lockable(QWidget* w) const;
    struct Locked;
    void giveBack(const Locked& l);

    HeaderPanel* header_;
    QWidget* body_;
    QString editText_ = QStringLiteral("Düzenle");
    int mode_ = 0;
    QList<int> questionModes_{2, 1};
    bool printable_ = false;
    bool closing_ = false;
    // What show mode took from a box, to give back in the other modes.
    enum class Took { ReadOnly, Enabled, GridEditing, ViewEditing, PictureEditing };
    struct Locked {
        QPointer<QWidget> box;
        Took took;
        int editTriggers = 0;   // ViewEditing: the view's own triggers
    };
    QList<Locked> locked_;
    // The text boxes show mode paints as taking no typing, with the palette each had of its own.
    struct Painted {
        QPointer<QWidget> box;
        bool ownPalette;
        QPalette palette;
    };
    QList<Painted> painted_;
    void paintReadOnly(QWidget* w);
    void unpaint(QWidget* w);
    void givePaletteBack(const Painted& p);
    bool locking_ = false;      // the lock itself is changing a box
    QPointer<QAbstractButton> closeButton_;
    kp::db::Connection* conn_ = nullptr;
};

} // namespace kp::ui
