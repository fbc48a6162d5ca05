/*
 * Builds the report requests behind the folio printouts. Each entry point opens the stay's tables
 * on the shared data module and registers them as named sets on a RaporIstegi. It then sets the
 * total option and hands the request to the report chooser. konaklamaKumeleri opens the three sets
 * the folio and the stay card share, and kapat closes whatever a printout opened once the chooser
 * call returns. The grid printouts pass the rows the grid shows and its filter text instead of
 * reopening the lines.
 */
#include "accounts/folyoyazdir.h"
#include "platform/money/typed_amount.h"

#include "platform/ui/data_grid.h"
#include "hotel/cikti.h"
#include "hotel/dms.h"
#include "hotel/folyo.h"

#include <QTableView>

namespace {

// Opens the stay (QREZ), its companions (QYBERE, matched on RFNO and ordered by ID) and its
// invoices (QYFAT) for one stay id, and registers them under the names the reports use. Invoices
// match MKODU against the id as text, so id 42 binds "42". faturaSirali orders them by invoice
// date and number; otherwise no order is asked for.
void konaklamaKumeleri(RaporIstegi& istek, qint64 id, bool faturaSirali) {
    TDMSTOK& dm = *DMSTOK;
    const kp::db::Params p{{QStringLiteral("ID"), id}};
    dm.TabloAc(dm.QREZ, QStringLiteral("REZERVAS"), QStringLiteral("ID = :ID"), p, {});
    dm.TabloAc(dm.QYBERE, QStringLiteral("BERABER"), QStringLiteral("RFNO = :ID"), p, QStringLiteral("ID"));
    dm.TabloAc(dm.QYFAT, QStringLiteral("EFATURA"), QStringLiteral("MKODU = :M"),
               {{QStringLiteral("M"), QString::number(id)}},
               faturaSirali ? QStringLiteral("FaturaTarih, FATURANO") : QString());
    istek.kume(QStringLiteral("DBQREZ"), dm.QREZ)
        .kume(QStringLiteral("DBQYBERE"), dm.QYBERE)
        .kume(QStringLiteral("DBQYFAT"), dm.QYFAT);
}

// Each printout calls this last, after its chooser call has returned, so the sets stay open while
// the report reads them.
void kapat(std::initializer_list<kp::db::Dataset*> kumeler) {
    for (kp::db::Dataset* d : kumeler)
        d->close();
    RaporKaynaklariKapat();
}

} // namespace

void FolyoFisiYazdir(qint64 konaklamaId, qint64 satirId) {
    TDMSTOK& dm = *DMSTOK;
    RaporIstegi istek(QStringLiteral("Folyo"));
    dm.TabloAc(dm.QREZ, QStringLiteral("REZERVAS"), QStringLiteral("ID = :ID"), {{QStringLiteral("ID"), konaklamaId}}, {});
    dm.TabloAc(dm.QFOLYOYAZ, QStringLiteral("FOLYOISL"), QStringLiteral("ID = :ID"), {{QStringLiteral("ID"), satirId}}, {});
    istek.kume(QStringLiteral("DBQREZ"), dm.QREZ).kume(QStringLiteral("DBQFOLYOYAZ"), dm.QFOLYOYAZ);
    // The balance as the folio window labels it: the side, then the amount.
    const kp::Para kalan = KALAN(*dm.bag, konaklamaId);
    istek.secenek.TOPLAM = kalan;
    istek.secenek.ACIKLAMA1 = BakiyeEtiketi(kalan, BakiyeYeri::FolyoPenceresi);
    RaporSec(istek);
    kapat({&dm.QREZ, &dm.QFOLYOYAZ});
}

void FolyoDetayYazdir(qint64 konaklamaId, kp::ui::DataGrid* satirlar) {
    TDMSTOK& dm = *DMSTOK;
    RaporIstegi istek(QStringLiteral("FolyoDetay"));
    konaklamaKumeleri(istek, konaklamaId, true);
    // Only the rows the grid's model shows go to the report, so a grid filter narrows the printout
    // too.
    istek.liste(QStringLiteral("DBQFolHesap"), dm.QFolHesap, GorunenSatirlar(*satirlar->view()->model()),
                satirlar->filterText());
    // The stay's balance from KALAN, without the side label the receipt adds.
    istek.secenek.TOPLAM = KALAN(*dm.bag, konaklamaId);
    RaporSec(istek);
    kapat({&dm.QREZ, &dm.QYBERE, &dm.QYFAT});
}

void KonaklamaKartiYazdir(qint64 konaklamaId, const QString& toplam) {
    TDMSTOK& dm = *DMSTOK;
    RaporIstegi istek(QStringLiteral("BeyKonYaz"));
    konaklamaKumeleri(istek, konaklamaId, false);
    // The main guest's pictures only: a companion's row may carry the same number.
    dm.TabloAc(dm.QResimRez, QStringLiteral("RESIM"), QStringLiteral("KONAKID = :ID AND AYIR = 'K'"),
               {{QStringLiteral("ID"), konaklamaId}}, QStringLiteral("ID DESC"));
    istek.kume(QStringLiteral("DBResimRez"), dm.QResimRez);
    // A total that does not parse as an amount prints as zero instead of stopping the printout.
    istek.secenek.TOPLAM = kp::parseTypedAmount(toplam).value_or(kp::Para());
    YazdirVeyaSec(istek, QStringLiteral("BEYANNAME.FR3"));
    kapat({&dm.QREZ, &dm.QYBERE, &dm.QYFAT, &dm.QResimRez});
}

void FolyoHareketYazdir(kp::ui::DataGrid* satirlar) {
    RaporIstegi istek(QStringLiteral("GFOLYO"));
    istek.liste(QStringLiteral("DBQFOLYO"), DMSTOK->QFOLYO, GorunenSatirlar(*satirlar->view()->model()),
                satirlar->filterText());
    RaporSec(istek);
    // QFOLYO is not closed here, unlike the sets the other printouts open themselves.
    RaporKaynaklariKapat();
}
