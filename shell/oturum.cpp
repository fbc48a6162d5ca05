/*
 * Returns the one process-wide Oturum, created on the first call.
 */
#include "shell/oturum.h"

Oturum& oturum() {
    static Oturum instance;
    return instance;
}
