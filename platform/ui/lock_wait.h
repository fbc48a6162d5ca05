// Work that may have to wait for a row another workstation holds, without freezing the window:
// the work runs in a transaction of its own with a short lock wait; while another connection
// holds what it needs, each try gives up at once, is rolled back, and the window is painted
// (under the wait cursor) before the next, until the connection's lock timeout has passed.
// Then the last try's DbError (isLockTimeout) is thrown, as a single long wait would have.
//
// The work must be fit to run again: a try that meets the lock is rolled back and repeated.
// Inside an open transaction there is nothing to repeat: the work joins it and waits as any
// statement does.
#pragma once

#include <functional>

namespace kp::db { class Connection; }

namespace kp::ui {

void runWaitingForLocks(kp::db::Connection& conn, const std::function<void()>& work);

} // namespace kp::ui
