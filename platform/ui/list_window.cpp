/*
 * Builds a list dialog: a command bar that wraps onto more rows above a DataGrid over the given
 * dataset. Command buttons can carry keys, which reach the list both from the grid view (through
 * the event filter) and from any control that leaves them unhandled (through keyPressEvent).
 * Printing and export go through handlers set once for the whole program and shared by every list
 * window. Reopening, printing and exporting first post the grid's pending edit and stop when that
 * post fails, so the row stays in edit.
 */
#include "platform/ui/list_window.h"

#include "platform/db/dberror.h"
#include "platform/ui/messages.h"
#include "platform/ui/wrapping_bar.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kp::ui {

namespace {
// A function-local static, so one handler serves every ListWindow; it stays empty until
// setPrintHandler, and print does nothing while it is empty.
ListWindow::PrintHandler& printHandler() {
    static ListWindow::PrintHandler h;
    return h;
}
ListWindow::ExportHandler& exportHandler() {
    static ListWindow::ExportHandler h;
    return h;
}
} // namespace

void ListWindow::setPrintHandler(PrintHandler handler) { printHandler() = std::move(handler); }
void ListWindow::setExportHandler(ExportHandler handler) { exportHandler() = std::move(handler); }
bool ListWindow::hasPrintHandler() { return bool(printHandler()); }

ListWindow::ListWindow(kp::db::Dataset* ds, QWidget* parent) : QDialog(parent) {
    main_ = new QVBoxLayout(this);
    // The commands wrap onto a second row rather than widen the window past the screen.
    bar_ = new WrappingBar;
    main_->addLayout(bar_);
    grid_ = new DataGrid(this);
    grid_->setObjectName(QStringLiteral("Grid"));
    grid_->setDataset(ds);
    main_->addWidget(grid_, 1);
    grid_->view()->installEventFilter(this);
    resize(1200, 620);
}

// Only the first key combination of the sequence is registered, and the button is stored under it
// so runKey can click it.
QPushButton* ListWindow::addCommand(const QString& objectName, const QString& caption,
                                    std::function<void()> action, const QKeySequence& key) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(objectName);
    b->setAutoDefault(false);
    // Reached by Tab, never focused by a click: a click does not leave the box being edited, so
    // no box's exit rule (a refused date) runs before the command, and "Kapat" closes whatever
    // the boxes above the grid hold.
    b->setFocusPolicy(Qt::TabFocus);
    connect(b, &QPushButton::clicked, this, [action] { action(); });
    if (!key.isEmpty())
        keys_.insert(key[0].toCombined(), b);
    bar_->addWidget(b);
    return b;
}

QMenu* ListWindow::addMenuButton(const QString& objectName, const QString& caption) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(objectName);
    b->setAutoDefault(false);
    auto* menu = new QMenu(b);
    b->setMenu(menu);
    bar_->addWidget(b);
    return menu;
}

QAction* ListWindow::addMenuCommand(const QString& caption, std::function<void()> action) {
    // The action is parented to the grid and lives as long as the grid; it appears among the
    // list's items at the end of the grid's context menu.
    auto* a = new QAction(caption, grid_);
    connect(a, &QAction::triggered, this, [action] { action(); });
    grid_->addMenuAction(a);
    return a;
}

QPushButton* ListWindow::addDisabledCommand(const QString& objectName, const QString& caption) {
    QPushButton* b = addCommand(objectName, caption, [] {});
    b->setEnabled(false);
    return b;
}

void ListWindow::setFullList(std::function<void()> reopen, bool keepFilter) {
    reopen_ = std::move(reopen);
    keepFilter_ = keepFilter;
}

void ListWindow::fullList() {
    if (!reopen_)
        return;
    // A refused post has already shown its error, and the row stays in edit instead of being lost
    // to the reopen.
    if (!grid_->postPending())
        return;
    if (!keepFilter_)
        grid_->clearFilter();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The wait cursor is restored before an exception from the reopen goes on, so a failed reopen
    // does not leave the application showing a busy cursor.
    try {
        reopen_();
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    grid_->view()->setFocus();
}

void ListWindow::removeKey(Qt::Key key) { removedKeys_.insert(key); }

void ListWindow::setReportKey(const QString& key) { reportKey_ = key; }

void ListWindow::print() {
    if (reportKey_.isEmpty() || !printHandler() || !grid_->postPending())
        return;
    printHandler()(reportKey_, *grid_);
    grid_->view()->setFocus();
}

void ListWindow::exportRows() {
    if (!exportHandler() || !grid_->postPending())
        return;
    exportHandler()(*grid_);
}

bool ListWindow::saveLayout() { return grid_->saveLayout(); }

void ListWindow::runAndRefocus(const std::function<void()>& action) {
    action();
    grid_->view()->setFocus();
}

// Looks the key up with its modifiers first; with functionKeysIgnoreModifiers_ set, F1 to F35 fall
// back to the bare key, so Shift+F5 runs the F5 command. A disabled button still takes the key and
// returns true, so its key never reaches the F11, F12 or Esc defaults.
bool ListWindow::runKey(const QKeyEvent* e) {
    QPushButton* b = keys_.value(e->keyCombination().toCombined());
    if (!b && functionKeysIgnoreModifiers_ && e->key() >= Qt::Key_F1 && e->key() <= Qt::Key_F35)
        b = keys_.value(e->key());
    if (!b)
        return false;
    if (b->isEnabled())
        b->click();
    return true;
}

bool ListWindow::eventFilter(QObject* watched, QEvent* event) {
    // The grid itself (not a cell editor in it) hands the list's command keys to the list.
    if (watched == grid_->view() && event->type() == QEvent::KeyPress && runKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void ListWindow::keyPressEvent(QKeyEvent* e) {
    // Keys the controls leave alone arrive here: the list's command keys first.
    if (runKey(e))
        return;
    // Runs only without modifiers and unless removeKey dropped F11; a command registered on F11
    // wins because runKey runs first.
    if (e->modifiers() == Qt::NoModifier && e->key() == Qt::Key_F11 && !removedKeys_.contains(Qt::Key_F11)) {
        fullList();
        return;
    }
    if (e->modifiers() == Qt::NoModifier && e->key() == Qt::Key_F12 && !removedKeys_.contains(Qt::Key_F12)) {
        print();
        return;
    }
    // With escClearsFilter_ set, a first Esc lifts the filter and a second one closes the list.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        if (escClearsFilter_ && grid_->hasFilter()) {
            grid_->clearFilter();
            grid_->view()->setFocus();
        } else {
            reject();
        }
        return;
    }
    // Return and Enter move focus to the next control instead of pressing a default button.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace kp::ui
