// ListWindow: the base of the list windows — a DataGrid on the opener's dataset with the
// list's commands in a bar above it.
//
// - new / show / delete / full list / export / print / save layout: each list adds the
//   commands it has, with its own captions and keys (addCommand); the standard work behind
//   them is here: fullList() (F11) reopens the dataset and keeps or clears the grid filter,
//   print() (F12) hands the list's report key and the grid — its shown rows in order, its
//   columns and filterText() — to the print handler, exportRows() to the export handler.
//   A list whose window has no F11 or F12 key removes it (removeKey); its buttons stay. A list
//   may let its commands' function keys ignore Shift, Ctrl and Alt.
// - Esc closes the window, a grid filter typed or not (a list may ask that Esc clear the grid
//   filter first).
// - The grid's layout file is restored when the window shows; saveLayout() writes it.
//
// The handlers are installed once by the program (the report chooser, the spreadsheet
// export); a list whose handler is missing shows its command disabled.
#pragma once

#include "platform/ui/data_grid.h"

#include <QDialog>
#include <QHash>
#include <QKeySequence>
#include <QSet>
#include <functional>

class QAction;
class QHBoxLayout;
class QMenu;
class QPushButton;
class QVBoxLayout;

namespace kp::ui {

class ListWindow : public QDialog {
    Q_OBJECT
public:
    // Prints the list under a report key: the rows the grid shows, in its order, and its filter.
    using PrintHandler = std::function<void(const QString& reportKey, DataGrid& grid)>;
    using ExportHandler = std::function<void(DataGrid& grid)>;
    static void setPrintHandler(PrintHandler handler);
    static void setExportHandler(ExportHandler handler);
    static bool hasPrintHandler();

    explicit ListWindow(kp::db::Dataset* ds, QWidget* parent = nullptr);

    DataGrid* grid() const { return grid_; }
    kp::db::Dataset* dataset() const { return grid_->dataset(); }
    // The bar the commands go into, and the layout under it (for a panel below the grid).
    QHBoxLayout* commandBar() const { return bar_; }
    QVBoxLayout* mainLayout() const { return main_; }

    // A command button with an object name, a caption and an optional key; the key runs the
    // button when the focused control does not take it (F11 and F12 are the list's own). In the
    // grid the key is the command's even where the grid would take it (F2 opens a cell of an
    // editable grid elsewhere).
    QPushButton* addCommand(const QString& objectName, const QString& caption,
                            std::function<void()> action, const QKeySequence& key = {});
    // A button in the bar that drops down a menu of the list's further commands.
    QMenu* addMenuButton(const QString& objectName, const QString& caption);
    // A command that comes with a later window: present and disabled.
    QPushButton* addDisabledCommand(const QString& objectName, const QString& caption);
    // An entry of the grid's context menu, after the grid's own.
    QAction* addMenuCommand(const QString& caption, std::function<void()> action);

    // Full list (F11 by default): `reopen` reloads the dataset; keepFilter false clears the
    // grid filter first. The grid is refocused afterwards.
    void setFullList(std::function<void()> reopen, bool keepFilter);
    void fullList();

    // Esc closes the window at once (default); on: Esc clears the grid filter first and closes
    // only a list without one.
    void setEscapeClearsFilter(bool on) { escClearsFilter_ = on; }

    // F11 and F12 run fullList() and print() unless a command has the key. A list without such a
    // key removes it: the key then does nothing, while its buttons still reopen and print.
    void removeKey(Qt::Key key);
    // On: the function keys of the list's commands run them with Shift, Ctrl or Alt held too.
    void setFunctionKeysIgnoreModifiers(bool on) { functionKeysIgnoreModifiers_ = on; }

    // The report key of F12 ("" = the list does not print).
    void setReportKey(const QString& key);
    QString reportKey() const { return reportKey_; }
    void print();
    void exportRows();
    bool saveLayout();

    // Runs a command that opens a record window, then puts the focus back on the grid.
    void runAndRefocus(const std::function<void()>& action);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DataGrid* grid_;
    QHBoxLayout* bar_;
    QVBoxLayout* main_;
    std::function<void()> reopen_;
    bool keepFilter_ = false;
    bool escClearsFilter_ = false;
    bool functionKeysIgnoreModifiers_ = false;
    QString reportKey_;
    QHash<int, QPushButton*> keys_;
    QSet<int> removedKeys_;
    // Runs the command bound to the key; false when none is.
    bool runKey(const QKeyEvent* e);
};

} // namespace kp::ui
