#include "platform/ui/record_window.h"

#include "platform/db/connection.h"
#include "platform/ui/messages.h"
#include "platform/ui/typed_boxes.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTextEdit>
#include <QVBoxLayout>

namespace kp::ui {

HeaderPanel::HeaderPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("PANELISMI"));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    layout_ = new QHBoxLayout(this);
    layout_->setContentsMargins(8, 4, 8, 4);
    label_ = new QLabel(this);
    QFont f = label_->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    label_->setFont(f);
    layout_->addWidget(label_, 1);
}

QString HeaderPanel::text() const { return label_->text(); }
void HeaderPanel::setText(const QString& text) { label_->setText(text); }
void HeaderPanel::addWidget(QWidget* w) { layout_->addWidget(w); }

namespace {

// The body scrolls when the screen is smaller than the form (a long card on a 1366×768
// desktop); otherwise it asks for the whole form, as if it were not in a scroll area.
class BodyScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override {
        if (!widget())
            return QScrollArea::sizeHint();
        const int f = 2 * frameWidth();
        return widget()->sizeHint() + QSize(f, f);
    }
};

} // namespace

RecordWindow::RecordWindow(QWidget* parent) : QDialog(parent) {
    auto* lay = new QVBoxLayout(this);
    header_ = new HeaderPanel(this);
    lay->addWidget(header_);
    body_ = new QWidget;
    body_->setObjectName(QStringLiteral("KayitGovdesi"));
    auto* scroll = new BodyScrollArea(this);
    scroll->setObjectName(QStringLiteral("KayitKaydirma"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);   // Tab and Enter go from box to box, never to the frame
    scroll->setWidget(body_);
    lay->addWidget(scroll, 1);
    // The header's boxes are for reading only, as in the header of a form.
    header_->setEnabled(false);
    setKayitModu(0);
    qApp->installEventFilter(this);
}

RecordWindow::~RecordWindow() {
    if (qApp)
        qApp->removeEventFilter(this);
}

void RecordWindow::setKayitModu(int mode) {
    mode_ = mode;
    applyShowLock();
    header_->setText(mode == 2 ? QStringLiteral("Yeni Kayıt") : mode == 1 ? editText_ : QStringLiteral("Göster"));
}

void RecordWindow::setReadOnlyInShowMode(bool on) {
    showLock_ = on;
    applyShowLock();
}

void RecordWindow::applyShowLock() {
    const bool lock = showLock_ && mode_ == 0;
    if (!lock) {
        for (const QPointer<QWidget>& w : std::as_const(locked_)) {
            if (!w)
                continue;
            if (auto* e = qobject_cast<QLineEdit*>(w.data()))
                e->setReadOnly(false);
            else if (auto* s = qobject_cast<QAbstractSpinBox*>(w.data()))
                s->setReadOnly(false);
            else if (auto* p = qobject_cast<QPlainTextEdit*>(w.data()))
                p->setReadOnly(false);
            else if (auto* t = qobject_cast<QTextEdit*>(w.data()))
                t->setReadOnly(false);
            else
                w->setEnabled(true);
        }
        locked_.clear();
        return;
    }
    const auto widgets = body_->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        bool inView = false;
        for (QWidget* p = w->parentWidget(); p && p != body_ && !inView; p = p->parentWidget())
            inView = qobject_cast<QAbstractItemView*>(p) || p->inherits("kp::ui::DataGrid") || qobject_cast<QComboBox*>(p) ||
                     qobject_cast<QAbstractSpinBox*>(p);
        if (inView || locked_.contains(w))
            continue;
        bool took = false;
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            took = !e->isReadOnly();
            e->setReadOnly(true);
        } else if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) {
            took = !s->isReadOnly();
            s->setReadOnly(true);
        } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
            took = !p->isReadOnly();
            p->setReadOnly(true);
        } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
            took = !t->isReadOnly();
            t->setReadOnly(true);
        } else if (qobject_cast<QComboBox*>(w) || (qobject_cast<QAbstractButton*>(w) && static_cast<QAbstractButton*>(w)->isCheckable())) {
            took = w->isEnabled();
            w->setEnabled(false);
        }
        if (took)
            locked_.append(w);
    }
}

void RecordWindow::setCloseButton(QAbstractButton* button) {
    closeButton_ = button;
    // A click must not take the focus from the box being edited: leaving it would run its exit
    // rule, whose warning puts the focus back and swallows the click, over and over.
    button->setFocusPolicy(Qt::NoFocus);
}

QAbstractButton* RecordWindow::closeButton() const {
    return closeButton_;
}

void RecordWindow::setEditText(const QString& text) {
    editText_ = text;
    if (mode_ == 1)
        header_->setText(text);
}

void RecordWindow::runNew() {
    if (mode_ == 0)
        newRecord();
}

void RecordWindow::runSave() {
    // A box holding a text it refuses stops the save and keeps the focus.
    if (!acceptTypedBoxes(this))
        return;
    saveRecord();
}

void RecordWindow::runEdit() {
    if (mode_ == 0)
        editRecord();
}

void RecordWindow::runPrint() {
    if (printable_)
        printRecord();
}

bool RecordWindow::mayClose() {
    bool ok = true;
    if (questionModes_.contains(mode_))
        ok = messages().yesNo(QStringLiteral("Değişiklikleri kaydetmeden çıkmak istediğinize emin misiniz?"));
    // Work some command left open is not this window's to keep: it never survives the close.
    if (conn_ && conn_->inTransaction())
        conn_->rollback();
    return ok;
}

void RecordWindow::done(int r) {
    if (closing_) {
        QDialog::done(r);
        return;
    }
    if (!mayClose())
        return;
    closing_ = true;
    QDialog::done(r);
    closing_ = false;
}

void RecordWindow::closeEvent(QCloseEvent* e) {
    if (closing_ || !isVisible()) {
        QDialog::closeEvent(e);
        return;
    }
    if (!mayClose()) {
        e->ignore();
        return;
    }
    closing_ = true;
    QDialog::closeEvent(e);
    closing_ = false;
}

bool RecordWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QDialog::eventFilter(watched, event);
    auto* w = static_cast<QWidget*>(watched);
    // Once per key: at the widget that has the focus in this window (or the window itself).
    if (w->window() != this || (w != QApplication::focusWidget() && w != this))
        return QDialog::eventFilter(watched, event);
    auto* ke = static_cast<QKeyEvent*>(event);
    if (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return QDialog::eventFilter(watched, event);
    switch (ke->key()) {
    case Qt::Key_F2: runNew(); return true;
    case Qt::Key_F5: runSave(); return true;
    case Qt::Key_F8: runEdit(); return true;
    case Qt::Key_F12:
        if (!printable_)
            break;
        runPrint();
        return true;
    case Qt::Key_Escape: close(); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w))
            break;
        if (auto* cb = qobject_cast<QComboBox*>(w); cb && cb->view() && cb->view()->isVisible())
            break;
        // A cell editor inside a grid takes its Enter itself.
        bool inCell = false;
        for (QWidget* p = w->parentWidget(); p && p != this && !inCell; p = p->parentWidget())
            inCell = qobject_cast<QAbstractItemView*>(p) != nullptr;
        if (inCell)
            break;
        focusNextChild();
        return true;
    }
    default: break;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kp::ui
