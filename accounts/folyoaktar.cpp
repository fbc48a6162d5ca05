#include "accounts/folyoaktar.h"

#include "hotel/folyo.h"
#include "accounts/konaklama.h"
#include "hotel/dms.h"
#include "hotel/konakhizmet.h"
#include "hotel/oturum.h"

#include <stdexcept>

int FolyoAktar(TDMSTOK& dm, qint64 kaynak, qint64 hedef, bool sadeceOda) {
    if (hedef <= 0) {
        dm.Uyari(QStringLiteral("Folyo seçin"));
        return -1;
    }
    kp::db::Connection& bag = *dm.bag;
    if (KonaklamaOku(bag, hedef).DURUM != QLatin1String("C")) {
        dm.Uyari(HedefKonaklamadaDegil);
        return -1;
    }
    if (!dm.Onay(AktarmaSorusu))
        return -1;
    const QString dept = dm.AyarOku(QStringLiteral("HOTEL"), QStringLiteral("ODADEPTKODU"), QStringLiteral("01"));
    int tasinan = 0;
    const bool tamam = dm.IslemYap([&] {
        if (KonaklamaOku(bag, hedef, true).DURUM != QLatin1String("C"))
            throw IslemReddi(HedefKonaklamadaDegil);
        if (hedef != kaynak) {
            tasinan = sadeceOda
                          ? bag.exec(QStringLiteral("UPDATE FOLYOISL SET FOLYONO = :V WHERE FOLYONO = :A AND DEPT = :D"),
                                     {{QStringLiteral("V"), hedef}, {QStringLiteral("A"), kaynak}, {QStringLiteral("D"), dept}})
                          : bag.exec(QStringLiteral("UPDATE FOLYOISL SET FOLYONO = :V WHERE FOLYONO = :A"),
                                     {{QStringLiteral("V"), hedef}, {QStringLiteral("A"), kaynak}});
        }
        dm.LogYaz(QString::number(kaynak), QStringLiteral("AKTAR"), QStringLiteral("FOLYOISL"),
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
