// The wait cursor while a save runs (and may wait on another workstation's lock): set for the
// scope's life when a GUI application is running, restored on every way out. Only the GUI thread
// touches the cursor: a save run from a worker thread leaves it alone.
#pragma once

#include <QApplication>
#include <QGuiApplication>
#include <QThread>

namespace kp::ui {

class BusyCursor {
public:
    BusyCursor()
        : on_(qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr
              && QThread::currentThread() == QCoreApplication::instance()->thread()) {
        if (on_)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyCursor() {
        if (on_)
            QGuiApplication::restoreOverrideCursor();
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool on_;
};

} // namespace kp::ui
