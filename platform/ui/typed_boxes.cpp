#include "platform/ui/typed_boxes.h"

#include "platform/ui/messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTimer>
#include <QWidgetAction>

namespace kp::ui {

// --- TypedBox -------------------------------------------------------------------------------------

TypedBox::TypedBox(QWidget* parent) : QLineEdit(parent) {
    // Text set from code (not typed) is the value; typing is judged when the box is left.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!isModified())
            followText();
    });
}

bool TypedBox::check() {
    if (acceptable()) {
        saidFor_.clear();
        settle();
        return true;
    }
    refuse(true, false);
    return false;
}

void TypedBox::refuse(bool say, bool now) {
    const QString t = text();
    if (say || saidFor_ != t) {
        saidFor_ = t;
        // The message box takes the focus: that is no leave. Keys typed on while it is up are
        // not the box's.
        checking_ = true;
        messages().warning(refusal());
        checking_ = false;
    }
    if (now) {
        setFocus();
        selectAll();
    }
    // Queued as well: the focus may be on its way elsewhere right now.
    QPointer<TypedBox> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self && self->isVisible()) {
            self->setFocus();
            self->selectAll();
        }
    });
}

void TypedBox::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    // Typing over a box replaces what it holds, also after a click.
    if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason && !isReadOnly())
        QTimer::singleShot(0, this, [this] {
            if (hasFocus())
                selectAll();
        });
}

void TypedBox::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    if (checking_ || !takesInput() || !isVisible())
        return;
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason)
        return;
    check();
}

void TypedBox::keyPressEvent(QKeyEvent* e) {
    if (checking_) {
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void setDigitsOnly(QLineEdit* box) {
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
}

bool acceptTypedBoxes(QWidget* window) {
    if (!window)
        return true;
    auto* f = qobject_cast<TypedBox*>(window->focusWidget());
    if (f && f->window() == window && f->takesInput()) {
        if (!f->acceptable()) {
            f->refuse(true, true);
            return false;
        }
        f->check();
    }
    const auto boxes = window->findChildren<TypedBox*>();
    for (TypedBox* b : boxes) {
        if (b->window() != window || !b->takesInput() || b->acceptable())
            continue;
        // A box left with a refused text has said so already.
        b->refuse(false, true);
        return false;
    }
    return true;
}

// --- MoneyBox -------------------------------------------------------------------------------------

MoneyBox::MoneyBox(QWidget* parent) : TypedBox(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setMaxLength(24);
    setText(last_.toString(decimals_));
}

std::optional<kp::Para> MoneyBox::read() const {
    return kp::parseTypedAmount(text(), decimals_, negative_);
}

kp::Para MoneyBox::value() const {
    const auto p = read();
    return p ? *p : last_;
}

void MoneyBox::setValue(const kp::Para& p) {
    last_ = p.rounded(decimals_);
    setText(last_.toString(decimals_));
}

void MoneyBox::setDecimals(int d) {
    decimals_ = d < 0 ? 0 : (d > 4 ? 4 : d);
    if (const auto p = read())
        setValue(*p);
}

bool MoneyBox::acceptable() const { return read().has_value(); }

QString MoneyBox::refusal() const {
    return QStringLiteral("'") + text() + QStringLiteral("' geçerli bir tutar değil.");
}

void MoneyBox::settle() {
    const auto p = read();
    last_ = *p;
    const QString shown = last_.toString(decimals_);
    if (shown != text())
        setText(shown);
}

void MoneyBox::followText() {
    if (const auto p = read())
        last_ = *p;
}

// --- DateBox --------------------------------------------------------------------------------------

namespace {

const QDate EnErken(1900, 1, 1);
const QDate EnGec(2099, 12, 31);

bool digitsOnly(QStringView s) {
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

DateBox::DateBox(QWidget* parent) : DateBox(QDate(), parent) {}

DateBox::DateBox(const QDate& d, QWidget* parent) : TypedBox(parent) {
    setMaxLength(10);
    setInputMask(QString());
    setCalendarPopup(true);
    // Never so narrow that a whole date does not show beside the calendar button.
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")) +
                    style()->pixelMetric(QStyle::PM_SmallIconSize) + 16);
    connect(this, &QLineEdit::textChanged, this, [this] { announce(isModified()); });
    setDate(d.isValid() ? d : QDate::currentDate());
    // A box that may be empty starts as its caller sets it; one that may not starts on today.
}

DateBox* DateBox::nullable(QWidget* parent) {
    auto* d = new DateBox(parent);
    d->setNullable(true);
    d->setDate(QDate());
    return d;
}

QDate DateBox::parse(const QString& text, bool* ok, Years years, const QDate& today) {
    bool dummy = false;
    bool& okRef = ok ? *ok : dummy;
    const QString t = text.trimmed();
    okRef = true;
    if (t.isEmpty())
        return {};
    okRef = false;
    int g = 0, a = 0, y = 0;
    bool ikiHane = false;
    const QStringList parcalar = t.split(QRegularExpression(QStringLiteral("[./]")));
    if (parcalar.size() == 3) {
        if (!digitsOnly(parcalar[0]) || !digitsOnly(parcalar[1]) || !digitsOnly(parcalar[2]) ||
            parcalar[0].size() > 2 || parcalar[1].size() > 2 ||
            (parcalar[2].size() != 4 && parcalar[2].size() != 2))
            return {};
        g = parcalar[0].toInt();
        a = parcalar[1].toInt();
        y = parcalar[2].toInt();
        ikiHane = parcalar[2].size() == 2;
    } else if (parcalar.size() == 1 && t.size() == 8 && digitsOnly(t)) {
        g = t.left(2).toInt();
        a = t.mid(2, 2).toInt();
        y = t.mid(4).toInt();
    } else {
        return {};
    }
    if (ikiHane) {
        if (years == Years::Business) {
            y += 2000;
        } else {
            // The latest year ending in those digits whose date is not after today.
            y += today.year() - today.year() % 100;
            const QDate d(y, a, g);
            if (!d.isValid() || d > today)
                y -= 100;
        }
    }
    const QDate d(y, a, g);
    if (!d.isValid() || d < EnErken || d > EnGec)
        return {};
    okRef = true;
    return d;
}

QDate DateBox::read(bool* ok) const {
    return parse(text(), ok, years_);
}

QDate DateBox::date() const {
    bool ok = false;
    const QDate d = read(&ok);
    if (!ok || (d.isNull() && !nullable_))
        return last_;
    return d;
}

void DateBox::setDate(const QDate& d) {
    if (!d.isValid() && !nullable_)
        return;
    last_ = d.isValid() ? d : QDate();
    setText(d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString());
    announce(false);
}

void DateBox::setCalendarPopup(bool on) {
    if (on && !calendar_) {
        calendar_ = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
        calendar_->setToolTip(QStringLiteral("Takvim"));
        connect(calendar_, &QAction::triggered, this, &DateBox::showCalendar);
    } else if (!on && calendar_) {
        removeAction(calendar_);
        delete calendar_;
        calendar_ = nullptr;
    }
}

bool DateBox::acceptable() const {
    bool ok = false;
    const QDate d = read(&ok);
    return ok && (d.isValid() || nullable_);
}

QString DateBox::refusal() const {
    return QStringLiteral("'") + text() + QStringLiteral("' geçerli bir tarih değil.");
}

void DateBox::settle() {
    last_ = date();
    const QString shown = last_.isValid() ? last_.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    if (shown != text())
        setText(shown);
}

void DateBox::followText() {
    bool ok = false;
    const QDate d = read(&ok);
    if (ok && (d.isValid() || nullable_))
        last_ = d;
}

void DateBox::announce(bool byUser) {
    const QDate d = date();
    if (d == announced_)
        return;
    announced_ = d;
    Q_EMIT dateChanged(d);
    if (byUser)
        Q_EMIT userDateChanged(d);
}

void DateBox::keyPressEvent(QKeyEvent* e) {
    if (calendar_ && !isReadOnly() &&
        (e->key() == Qt::Key_F4 || (e->key() == Qt::Key_Down && (e->modifiers() & Qt::AltModifier)))) {
        showCalendar();
        return;
    }
    TypedBox::keyPressEvent(e);
}

void DateBox::showCalendar() {
    if (isReadOnly() || !isEnabled())
        return;
    QMenu menu(this);
    auto* cal = new QCalendarWidget(&menu);
    cal->setObjectName(QStringLiteral("Takvim"));
    cal->setGridVisible(true);
    cal->setFirstDayOfWeek(Qt::Monday);
    cal->setDateRange(EnErken, EnGec);
    if (const QDate d = date(); d.isValid())
        cal->setSelectedDate(d);
    auto* act = new QWidgetAction(&menu);
    act->setDefaultWidget(cal);
    menu.addAction(act);
    auto pick = [&](const QDate& d) {
        const bool changed = d != date();
        setDate(d);
        if (changed)
            Q_EMIT userDateChanged(d);
        menu.close();
    };
    connect(cal, &QCalendarWidget::activated, &menu, pick);
    connect(cal, &QCalendarWidget::clicked, &menu, pick);
    menu.exec(mapToGlobal(QPoint(0, height())));
    setFocus();
}

// --- leaving a box ------------------------------------------------------------------------------

void setUpCloseButton(QAbstractButton* button) {
    // Taking the focus would leave the box being edited: its exit rule's warning would put the
    // focus back and swallow the click, over and over.
    button->setFocusPolicy(Qt::NoFocus);
}

namespace {

// The line edit reports editingFinished from inside its focus-out, after this filter has seen
// the focus-out's reason, and only for a text typed since its last report. An exit that a
// question or another window took the focus from is owed: it runs when the focus really moves
// on, even when nothing was typed since.
class BoxLeftWatch : public QObject {
public:
    BoxLeftWatch(QLineEdit* box, QObject* context, std::function<void()> exit)
        : QObject(box), exit_(std::move(exit)) {
        box->installEventFilter(this);
        QObject::connect(box, &QLineEdit::editingFinished, context, [this] { finished(); });
        QObject::connect(box, &QLineEdit::textEdited, this, [this] { owed_ = false; });
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::KeyPress) {
            elsewhere_ = false;
        } else if (e->type() == QEvent::FocusOut) {
            elsewhere_ = !focusMovesWithinWindow(e);
            if (!elsewhere_ && owed_) {
                owed_ = false;
                exit_();
            }
        }
        return false;
    }

private:
    void finished() {
        if (elsewhere_) {
            owed_ = true;
            return;
        }
        owed_ = false;
        exit_();
    }

    std::function<void()> exit_;
    bool elsewhere_ = false;   // the last focus-out went to another window or a pop-up
    bool owed_ = false;        // an exit skipped for that, which the box will not report again
};

} // namespace

bool focusMovesWithinWindow(const QEvent* focusOut) {
    const Qt::FocusReason r = static_cast<const QFocusEvent*>(focusOut)->reason();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}

void onBoxLeft(QLineEdit* box, QObject* context, std::function<void()> exit) {
    new BoxLeftWatch(box, context, std::move(exit));
}

} // namespace kp::ui
