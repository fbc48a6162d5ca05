/*
 * Holds the process's single set of window openers, created on first use.
 */
#include "hotel/acicilar.h"

PencereAcicilari& Acicilar() {
    static PencereAcicilari a;
    return a;
}
