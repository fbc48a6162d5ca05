// Boxes whose text must read as a value: amounts (MoneyBox) and dates (DateBox).
//
// Both are line edits, so a window reads and writes them as text where it wants, but the value
// they report comes from one rule each. Leaving a box runs its exit rule: an accepted text is
// shown in its standard form; a refused text is kept, the box says why ("'<text>' geçerli bir
// tutar değil.", "'<text>' geçerli bir tarih değil.") and keeps the focus, and the value it
// reports stays the last good one. A save first calls acceptTypedBoxes(window), so nothing is
// saved while any box of the window holds a refused text. Keys that reach the box while its
// refusal is up are dropped, and the refused text comes back selected: what is typed next
// replaces it, never runs on after it.
#pragma once

#include "platform/money/typed_amount.h"

#include <functional>

#include <QDate>
#include <QLineEdit>

class QAbstractButton;
class QMenu;

namespace kp::ui {

class TypedBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TypedBox(QWidget* parent = nullptr);

    // Whether the text as it stands reads as a value.
    virtual bool acceptable() const = 0;
    // The exit rule: true when the text is accepted (it is then shown in its standard form);
    // otherwise the refusal is shown, the text kept and the focus put back.
    bool check();
    // The refusal of the text as it stands.
    virtual QString refusal() const = 0;
    // Whether a save must look at this box: enabled and not read-only.
    bool takesInput() const { return isEnabled() && !isReadOnly(); }

protected:
    // The accepted text becomes the value and is shown in its standard form.
    virtual void settle() = 0;
    // Called when the text changes not by typing (setText from code): the value follows it
    // when it reads.
    virtual void followText() = 0;

    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    friend bool acceptTypedBoxes(QWidget* window);
    void refuse(bool say, bool now);

    QString saidFor_;       // the refused text whose message has been shown
    bool checking_ = false;
};

// A box for a number made of digits only (an identity or tax number): nothing else can be typed.
void setDigitsOnly(QLineEdit* box);

// Runs the exit rule of the focused box of `window`, then looks at every other box that takes
// input: false (the refusal shown once, the focus on the box) when any text is refused.
bool acceptTypedBoxes(QWidget* window);

class MoneyBox : public TypedBox {
    Q_OBJECT
public:
    explicit MoneyBox(QWidget* parent = nullptr);

    // The typed amount when it reads, else the last good one.
    kp::Para value() const;
    void setValue(const kp::Para& p);
    // Decimals a typed amount may have and the box shows (the column's; default 2).
    void setDecimals(int d);
    int decimals() const { return decimals_; }
    // Whether a minus sign may be typed (default yes).
    void setNegativeAllowed(bool on) { negative_ = on; }

    bool acceptable() const override;
    QString refusal() const override;

protected:
    void settle() override;
    void followText() override;

private:
    std::optional<kp::Para> read() const;

    kp::Para last_;
    int decimals_ = 2;
    bool negative_ = true;
};

class DateBox : public TypedBox {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);
    explicit DateBox(const QDate& d, QWidget* parent = nullptr);
    // An empty box for a date the column may leave NULL.
    static DateBox* nullable(QWidget* parent);

    // How a year typed with two digits reads: a business date (an arrival, a price's day) in
    // 2000-2099; a birth date in the latest such year that keeps the date not after `today`
    // ("1.2.80" is 01.02.1980).
    enum class Years { Business, Birth };

    // The one reading of a typed date: "1.2.1980", "01.02.1980", "01/02/1980", "01021980",
    // and with a two-digit year "1.2.27", "01.02.27" (read as `years` says); years 1900-2099.
    // An empty text gives a null date. Anything else, an impossible day included, gives an
    // invalid date and `ok` false.
    static QDate parse(const QString& text, bool* ok = nullptr, Years years = Years::Business,
                       const QDate& today = QDate::currentDate());

    // The typed date when it reads, else the last good one; null when the box is empty and
    // may be.
    QDate date() const;
    void setDate(const QDate& d);      // a null date empties a box that may be empty
    // Whether the box may be left empty (a column that takes NULL; default no).
    void setNullable(bool on) { nullable_ = on; }
    bool isNullable() const { return nullable_; }
    // Whether the box holds a birth date: a two-digit year is then never in the future
    // (default no: a business date, 20yy).
    void setBirthDate(bool on) { years_ = on ? Years::Birth : Years::Business; }
    bool isBirthDate() const { return years_ == Years::Birth; }
    // For the form of a date edit: the display is always dd.MM.yyyy.
    void setDisplayFormat(const QString&) {}
    // The calendar button beside the text (default on).
    void setCalendarPopup(bool on);

    bool acceptable() const override;
    QString refusal() const override;

Q_SIGNALS:
    void dateChanged(const QDate& d);       // the reported date changed, by code or typing
    void userDateChanged(const QDate& d);   // the same, by the user only

protected:
    void settle() override;
    void followText() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void showCalendar();
    void announce(bool byUser);

    QDate read(bool* ok) const;

    QDate last_;
    QDate announced_;
    bool nullable_ = false;
    Years years_ = Years::Business;
    QAction* calendar_ = nullptr;
};

// Whether a focus-out moves on to another box of the same window (Tab, a click, the program
// moving it), not to another window (a question or message, another program) or a pop-up.
bool focusMovesWithinWindow(const QEvent* focusOut);

// Makes `button` a window's close command ("Kapat", "İptal Kapat"): it takes no focus, so a
// click never leaves the box being edited and no exit rule of a box (a refused date, a refused
// amount) runs on the way out. With Esc and the close box, it closes whatever the boxes hold.
void setUpCloseButton(QAbstractButton* button);

// Runs `exit` when the user has finished with `box`: Enter, or the focus moving on to another
// box of its window. Focus taken by another window (a question or message, another program) or
// by a pop-up does not leave the box: a window closed with Esc asks its question without the
// box's exit rule speaking first, and the rule runs when the user really moves on.
void onBoxLeft(QLineEdit* box, QObject* context, std::function<void()> exit);

} // namespace kp::ui
