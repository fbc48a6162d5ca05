#include "stays/konakberisl.h"

#include "stays/konakisl.h"

void KonakBeraberiAc(TFKonakIsl& kart, qint64 beraberId, bool ayni) {
    Q_UNUSED(kart);
    Q_UNUSED(beraberId);
    Q_UNUSED(ayni);
}
