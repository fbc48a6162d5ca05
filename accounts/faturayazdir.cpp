/*
 * Prints one saved invoice by opening QYFAT and QYFATICI on EFATURA and EFATURAICI for its number
 * and passing both to the chooser. It also previews the invoice list's visible rows, with its
 * filter text, through "17.fr3".
 */
#include "accounts/faturayazdir.h"

#include "accounts/faturaliste.h"
#include "hotel/cikti.h"
#include "hotel/dms.h"

#include <QTableView>

void FaturaYazdir(const QString& faturaNo, QWidget* parent) {
    TDMSTOK& dm = *DMSTOK;
    // Closes both datasets and the report sources when the function leaves, even when opening or
    // printing throws, so the next print starts from closed datasets.
    struct Kapat {
        TDMSTOK& dm;
        ~Kapat() {
            dm.QYFAT.close();
            dm.QYFATICI.close();
            RaporKaynaklariKapat();
        }
    } kapat{dm};
    const kp::db::Params p{{QStringLiteral("NO"), faturaNo}};
    dm.TabloAc(dm.QYFAT, QStringLiteral("EFATURA"), QStringLiteral("FATURANO = :NO"), p, {});
    dm.TabloAc(dm.QYFATICI, QStringLiteral("EFATURAICI"), QStringLiteral("FATURANO = :NO"), p, QStringLiteral("ID"));
    RaporIstegi istek(QStringLiteral("Fatura"));
    istek.kume(QStringLiteral("DBQYFAT"), dm.QYFAT).kume(QStringLiteral("DBQYFATICI"), dm.QYFATICI);
    YazdirVeyaSec(istek, QStringLiteral("FATURA.FR3"), parent);
}

void FaturaOnayListesiOnizle(TFEFaturaListe& liste) {
    kp::db::Dataset* ds = liste.dataset();
    // With no dataset behind the list there is nothing to preview.
    if (!ds)
        return;
    RaporIstegi istek(QStringLiteral("FaturaListe"));
    istek.liste(QStringLiteral("DBQEFATURA"), *ds, GorunenSatirlar(*liste.grid()->view()->model()),
                liste.grid()->filterText());
    RaporOnIzle(QStringLiteral("17.fr3"), istek, &liste);
}
