#include "accounts/folyoaktar.h"

#include "hotel/folyo.h"
#include "accounts/konaklama.h"
#include "hotel/dms.h"
#include "hotel/konakhizmet.h"
#include "hotel/oturum.h"
#include "hotel/programtarihi.h"
#include "platform/db/dberror.h"

#include <stdexcept>

namespace {

// Both folios of a transfer belong to stays in house: a folio whose stay has left (or was
// cancelled, or is gone) takes no lines and gives none.
bool konaklamada(const KonaklamaBilgisi& k) {
    return k.DURUM == QLatin1String("C");
}

} // namespace

int FolyoAktar(TDMSTOK& dm, qint64 kaynak, qint64 hedef, bool sadeceOda) {
    if (hedef <= 0) {
        dm.Uyari(QStringLiteral("Folyo seçin"));
        return -1;
    }
    kp::db::Connection& bag = *dm.bag;
    // The window's stay may have left at another desk since the window read it.
    if (!konaklamada(KonaklamaOku(bag, kaynak))) {
        dm.Uyari(kp::db::ChangedRowMessage);
        return -1;
    }
    if (!konaklamada(KonaklamaOku(bag, hedef))) {
        dm.Uyari(HedefKonaklamadaDegil);
        return -1;
    }
    if (!dm.Onay(AktarmaSorusu))
        return -1;
    const QString dept = dm.AyarOku(QStringLiteral("HOTEL"), QStringLiteral("ODADEPTKODU"), QStringLiteral("01"));
    int tasinan = 0;
    const bool tamam = dm.IslemYap([&] {
        // The program date first, with its lock, as the other folio writes take it (a line
        // deleted or refunded meanwhile waits here rather than across the moved lines); then
        // both stays in ID order, so two desks moving A to B and B to A at once queue up.
        ProgramTarihiKilitle(bag);
        const qint64 ilk = qMin(kaynak, hedef), son = qMax(kaynak, hedef);
        const KonaklamaBilgisi ilkOkunan = KonaklamaOku(bag, ilk, true);
        const KonaklamaBilgisi sonOkunan = son == ilk ? ilkOkunan : KonaklamaOku(bag, son, true);
        const KonaklamaBilgisi& k = kaynak == ilk ? ilkOkunan : sonOkunan;
        const KonaklamaBilgisi& h = hedef == ilk ? ilkOkunan : sonOkunan;
        if (!konaklamada(k))
            throw IslemReddi(kp::db::ChangedRowMessage);
        if (!konaklamada(h))
            throw IslemReddi(HedefKonaklamadaDegil);
        if (hedef != kaynak) {
            tasinan = sadeceOda
                          ? bag.exec(QStringLiteral("UPDATE FOLYOISL SET FOLYONO = :V WHERE FOLYONO = :A AND DEPT = :D"),
                                     {{QStringLiteral("V"), hedef}, {QStringLiteral("A"), kaynak}, {QStringLiteral("D"), dept}})
                          : bag.exec(QStringLiteral("UPDATE FOLYOISL SET FOLYONO = :V WHERE FOLYONO = :A"),
                                     {{QStringLiteral("V"), hedef}, {QStringLiteral("A"), kaynak}});
        }
        dm.LogYazAciksa(QString::number(kaynak), QStringLiteral("AKTAR"), QStringLiteral("FOLYOISL"),
                        oturum().AktifKullanici.AdiSoyadi,
                        QStringLiteral("Kaynak Folyo: %1 / Hedef Folyo: %2 / %3 / Aktarılan Satır: %4")
                            .arg(kaynak)
                            .arg(hedef)
                            .arg(sadeceOda ? QStringLiteral("Sadece Oda Hesabı (%1)").arg(dept)
                                           : QStringLiteral("Tüm Hesap"))
                            .arg(tasinan));
        AnBakYaz(bag, kaynak);
        AnBakYaz(bag, hedef);
    });
    if (!tamam)
        return -1;
    dm.Uyari(QStringLiteral("Folyo aktarıldı"));
    return tasinan;
}
