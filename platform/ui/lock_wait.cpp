#include "platform/ui/lock_wait.h"

#include "platform/db/connection.h"
#include "platform/ui/busy_cursor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QScopeGuard>
#include <QThread>

#include <algorithm>

namespace kp::ui {

namespace {

// How long one try waits for a lock: short enough for the window to be painted a few times a
// second while another workstation holds the row.
constexpr int TryMilliseconds = 200;

} // namespace

void runWaitingForLocks(kp::db::Connection& conn, const std::function<void()>& work) {
    BusyCursor cursor;
    const int limit = conn.lockTimeout();
    const bool gui = QThread::currentThread() == QCoreApplication::instance()->thread();
    if (conn.inTransaction() || !gui || limit <= TryMilliseconds) {
        kp::db::Transaction tx(conn);
        work();
        tx.commit();
        return;
    }
    conn.setLockTimeout(TryMilliseconds);
    const auto restore = qScopeGuard([&conn, limit] {
        try {
            conn.setLockTimeout(limit);
        } catch (const kp::db::DbError&) {
            // A connection that cannot take the statement any more is reopened with the limit.
        }
    });
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        try {
            kp::db::Transaction tx(conn);
            work();
            tx.commit();
            return;
        } catch (const kp::db::DbError& e) {
            if (!e.isLockTimeout() || waited.elapsed() + TryMilliseconds > limit)
                throw;
        }
        // The window paints and its timers run; what the user types waits for the work's end.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, TryMilliseconds / 4);
    }
}

} // namespace kp::ui
