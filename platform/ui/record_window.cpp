#include "platform/ui/record_window.h"

#include "platform/db/connection.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/messages.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/typed_boxes.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QTextEdit>
#include <QVBoxLayout>

#include <utility>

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

namespace {

const char* const ShowModeInput = "kp_showModeInput";

} // namespace

void RecordWindow::setShowModeInput(QWidget* box) {
    box->setProperty(ShowModeInput, true);
    unpaint(box);
    for (qsizetype i = 0; i < locked_.size(); ++i) {
        if (locked_[i].box == box) {
            giveBack(locked_.takeAt(i));
            return;
        }
    }
}

// Show mode locks the boxes as the window shows them: what a window sets up before it is shown
// is its own setting, whatever the mode meanwhile.
void RecordWindow::applyShowLock() {
    if (mode_ == 0) {
        if (isVisible()) {
            const auto widgets = findChildren<QWidget*>();
            for (QWidget* w : widgets)
                lockBox(w);
        }
        return;
    }
    const QList<Locked> locked = std::exchange(locked_, {});
    for (const Locked& l : locked)
        giveBack(l);
    const QList<Painted> painted = std::exchange(painted_, {});
    for (const Painted& p : painted)
        givePaletteBack(p);
}

void RecordWindow::paintReadOnly(QWidget* w) {
    for (const Painted& p : std::as_const(painted_))
        if (p.box == w)
            return;
    painted_.append({w, w->testAttribute(Qt::WA_SetPalette), w->palette()});
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Window));
    w->setPalette(pal);
}

void RecordWindow::unpaint(QWidget* w) {
    for (qsizetype i = 0; i < painted_.size(); ++i) {
        if (painted_[i].box == w) {
            givePaletteBack(painted_.takeAt(i));
            return;
        }
    }
}

// Gives the box back the palette it had of its own (none: it follows its parent again).
void RecordWindow::givePaletteBack(const Painted& p) {
    if (p.box)
        p.box->setPalette(p.ownPalette ? p.palette : QPalette());
}

void RecordWindow::giveBack(const Locked& l) {
    QWidget* w = l.box.data();
    if (!w)
        return;
    locking_ = true;
    switch (l.took) {
    case Took::ReadOnly:
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setReadOnly(false);
        else if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
            s->setReadOnly(false);
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
            p->setReadOnly(false);
        else if (auto* t = qobject_cast<QTextEdit*>(w))
            t->setReadOnly(false);
        break;
    case Took::Enabled: w->setEnabled(true); break;
    case Took::GridEditing: static_cast<DataGrid*>(w)->setEditable(true); break;
    case Took::ViewEditing:
        static_cast<QAbstractItemView*>(w)->setEditTriggers(QAbstractItemView::EditTriggers(l.editTriggers));
        break;
    case Took::PictureEditing: static_cast<PictureBox*>(w)->setEditable(true); break;
    }
    locking_ = false;
}

// A box of this window's own: not in the header, not a part of another box (a grid's filter
// row and cell editors, a list's or a spin box's text), not marked to take input in show mode.
bool RecordWindow::lockable(QWidget* w) const {
    if (w->window() != this || w->property(ShowModeInput).toBool())
        return false;
    for (QWidget* p = w->parentWidget(); p && p != this; p = p->parentWidget()) {
        if (p == header_ || p->property(ShowModeInput).toBool() || qobject_cast<QAbstractItemView*>(p) ||
            qobject_cast<DataGrid*>(p) || qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p))
            return false;
    }
    return true;
}

void RecordWindow::lockBox(QWidget* w) {
    if (!lockable(w))
        return;
    Locked l{w, Took::ReadOnly};
    bool open = false;   // the box took input until now
    bool text = false;   // a text box: read-only from here on in show mode
    locking_ = true;
    if (auto* g = qobject_cast<DataGrid*>(w)) {
        l.took = Took::GridEditing;
        open = g->isEditable();
        if (open)
            g->setEditable(false);
    } else if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
        l.took = Took::ViewEditing;
        l.editTriggers = int(v->editTriggers());
        open = v->editTriggers() != QAbstractItemView::NoEditTriggers;
        if (open)
            v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    } else if (auto* pic = qobject_cast<PictureBox*>(w)) {
        l.took = Took::PictureEditing;
        open = pic->isEditable();
        if (open)
            pic->setEditable(false);
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        text = true;
        open = !e->isReadOnly();
        if (open)
            e->setReadOnly(true);
    } else if (auto* sp = qobject_cast<QAbstractSpinBox*>(w)) {
        text = true;
        open = !sp->isReadOnly();
        if (open)
            sp->setReadOnly(true);
    } else if (auto* pt = qobject_cast<QPlainTextEdit*>(w)) {
        text = true;
        open = !pt->isReadOnly();
        if (open)
            pt->setReadOnly(true);
    } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
        text = true;
        open = !t->isReadOnly();
        if (open)
            t->setReadOnly(true);
    } else if (qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
        // The box's own setting, not its panel's: a box in a disabled panel opens with it.
        l.took = Took::Enabled;
        open = !w->testAttribute(Qt::WA_ForceDisabled);
        if (open)
            w->setEnabled(false);
    }
    if (text)
        paintReadOnly(w);
    locking_ = false;
    if (!open)
        return;
    // A box show mode holds already, which the window opened meanwhile: its own setting is now
    // open, and so it opens with the next mode.
    for (Locked& h : locked_) {
        if (h.box == w) {
            h.editTriggers = l.editTriggers;
            return;
        }
    }
    locked_.append(l);
}

void RecordWindow::setCloseButton(QAbstractButton* button) {
    closeButton_ = button;
    setUpCloseButton(button);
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
    if (!watched->isWidgetType())
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Show:
        if (watched == this)
            applyShowLock();
        return QDialog::eventFilter(watched, event);
    case QEvent::Polish:
    case QEvent::EnabledChange:
    case QEvent::ReadOnlyChange:
        // A box that appears, or that the window opens, while it shows a record.
        if (mode_ == 0 && !locking_ && isVisible())
            lockBox(static_cast<QWidget*>(watched));
        return QDialog::eventFilter(watched, event);
    case QEvent::KeyPress: break;
    default: return QDialog::eventFilter(watched, event);
    }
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
