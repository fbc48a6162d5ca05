/*
 * Points the stay-card hooks at this file's card functions and registers the walk-in command
 * "TFKonakIsl" on the main window; the hooks use these functions only after
 * KonaklamaPencereleriniBagla has run.
 */
#include "stays/konakpencereler.h"

#include "hotel/kayitkarti.h"
#include "hotel/anapencere.h"
#include "hotel/oturum.h"
#include "stays/konakisl.h"

void KonaklamaPencereleriniBagla(AnaPencere& a) {
    KonaklamaKartiAcici() = &KonaklamaKartiGoster;
    KonaklamaDuzenleAcici() = &KonaklamaKartiDuzenle;
    YeniKonaklamaAcici() = [](const YeniRezervasyonOnAyari& on, QWidget* ebeveyn) {
        // Without the add right the hook returns silently and no card opens.
        if (!oturum().AktifKullanici.EKLE)
            return;
        YeniKonaklamaKarti({on.odaNo, on.odaTipi, on.giris, on.cikis, true}, ebeveyn);
    };
    // The rack and the monthly chart: a walk-in from outside the in-house list.
    a.PencereBagla(QStringLiteral("TFKonakIsl"), [] {
        YeniKonaklamaOnAyari on;
        on.disaridan = true;
        YeniKonaklamaKarti(on, nullptr);
    });
}
