/*
 * Keeps each card opener as a function-local static, made on first use and shared by every caller,
 * and opens one booking's card: KayitKartiAc loads the REZERVAS row into tcheckin, picks the
 * reservation or stay opener by its DURUM, opens Qberaber and hands the ID to the opener.
 */
#include "hotel/kayitkarti.h"

#include "platform/db/dberror.h"
#include "hotel/kodlar.h"
#include "hotel/dms.h"

KartAcici& RezervasyonKartiAcici() {
    static KartAcici a;
    return a;
}

KartAcici& KonaklamaKartiAcici() {
    static KartAcici a;
    return a;
}

KartAcici& KonaklamaDuzenleAcici() {
    static KartAcici a;
    return a;
}

YeniKartAcici& YeniKonaklamaAcici() {
    static YeniKartAcici a;
    return a;
}

YeniKartAcici& YeniRezervasyonAcici() {
    static YeniKartAcici a;
    return a;
}

bool KayitKartiAc(qint64 id, QWidget* ebeveyn) {
    TDMSTOK& dm = *DMSTOK;
    dm.TabloAc(dm.tcheckin, QStringLiteral("REZERVAS"), QStringLiteral("ID = :ID"), {{QStringLiteral("ID"), id}}, {});
    // Closes tcheckin and Qberaber on every way out: the early returns, the normal end and an
    // exception thrown by the opener.
    struct Kapat {
        TDMSTOK& dm;
        ~Kapat() {
            dm.tcheckin.close();
            dm.Qberaber.close();
        }
    } kapat{dm};
    if (dm.tcheckin.isEmpty()) {
        dm.Uyari(DegismisKayitMesaji);
        return false;
    }
    const bool rezervasyon =
        KonaklamaDurumuOku(dm.tcheckin.value(QStringLiteral("DURUM"))) == KonaklamaDurumu::Rezervasyon;
    const KartAcici& ac = rezervasyon ? RezervasyonKartiAcici() : KonaklamaKartiAcici();
    if (!ac)
        return false;
    if (!dm.Qberaber.isOpen())
        dm.Qberaber.open();
    ac(id, ebeveyn);
    return true;
}
