/*
 * Builds the date-range report: two date pickers and a grid of per-day, per-department totals
 * bound to Qtoplam. Filtrele reruns the totals over every department for the range; printing
 * passes only the rows the grid shows, with its filter text, and the two dates.
 */
#include "accounts/kasarapor.h"

#include "accounts/kasa.h"
#include "accounts/kasagorunum.h"
#include "hotel/cikti.h"
#include "hotel/dms.h"
#include "hotel/programtarihi.h"

#include <QApplication>
#include "platform/ui/typed_boxes.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>

TFkasaRapor::TFkasaRapor(QWidget* parent) : kp::ui::ListWindow(PencereKumesi("Qtoplam"), parent) {
    setObjectName(QStringLiteral("FkasaRapor"));
    setWindowTitle(QStringLiteral("Folya Gün Toplamlı Tarih Aralığı"));
    // Reparented to the window so the dataset is destroyed with it.
    Qtoplam = dataset();
    Qtoplam->setParent(this);
    BasTar = TarihKutusu(this, "BasTar");
    BitTar = TarihKutusu(this, "BitTar");
    commandBar()->addWidget(new QLabel(QStringLiteral("Başlangıç"), this));
    commandBar()->addWidget(BasTar);
    commandBar()->addWidget(new QLabel(QStringLiteral("Bitiş"), this));
    commandBar()->addWidget(BitTar);
    addCommand(QStringLiteral("OXYENILE"), QStringLiteral("&Filtrele"), [this] { OXYENILEClick(); });
    addCommand(QStringLiteral("oxButton7"), QStringLiteral("F12 Yazdır"), [this] { oxButton7Click(); },
               QKeySequence(Qt::Key_F12));
    commandBar()->addStretch(1);
    addCommand(QStringLiteral("AdvGlowButton5"), QStringLiteral("Kapat"), [this] { reject(); });

    kp::ui::DataGrid* g = grid();
    g->setObjectName(QStringLiteral("K_"));
    g->setColumns({QStringLiteral("TARIH"), QStringLiteral("DEPT"), QStringLiteral("ADI"), QStringLiteral("AVANSTUTAR"),
                   QStringLiteral("TAHSILAT"), QStringLiteral("CARITUTAR"), QStringLiteral("ODEME"),
                   QStringLiteral("DEVIRTUTAR"), QStringLiteral("BAKIYE")});
    g->setCaption(QStringLiteral("CARITUTAR"), QStringLiteral("CARI TAHSILAT"));
    g->setCaption(QStringLiteral("ADI"), QStringLiteral("Departman Adı"));
    g->setFilterRowVisible(true);
    g->setFilterPrompt(QStringLiteral("Arama için tıklayınız"));
    // The footer under ADI shows a count of the rows.
    g->setFooterCount(QStringLiteral("ADI"));
    g->setLayoutName(QStringLiteral("KasaRapor"));
    resize(1100, 620);
}

void TFkasaRapor::OXYENILEClick() {
    // The grid's filter is cleared before the reopen, so the new rows are not hidden by an old
    // search.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    grid()->clearFilter();
    // The guard restores the cursor and puts the focus on the grid on every way out of this
    // method, an exception included.
    struct Geri {
        TFkasaRapor* r;
        ~Geri() {
            QApplication::restoreOverrideCursor();
            r->grid()->view()->setFocus();
        }
    } geri{this};
    Qtoplam->close();
    Qtoplam->clearParams();
    // Unlike the cash totals list, every department is read, over a range; TARIH1 and TARIH2 are
    // the two picked dates.
    Qtoplam->setSql(KasaToplamSql(*DMSTOK->bag, KasaKapsami::TumDepartmanlar, KasaKirilimi::Departman, KasaDonemi::Aralik));
    Qtoplam->setParam(QStringLiteral("TARIH1"), BasTar->date());
    Qtoplam->setParam(QStringLiteral("TARIH2"), BitTar->date());
    Qtoplam->open();
}

void TFkasaRapor::oxButton7Click() {
    RaporIstegi istek(QStringLiteral("KasaRaporu"));
    // GorunenSatirlar takes the rows as the grid's model shows them, so the print matches what the
    // filter left on screen.
    istek.liste(QStringLiteral("Qtoplam"), *Qtoplam, GorunenSatirlar(*grid()->model()), grid()->filterText());
    istek.secenek.TARIH1 = BasTar->date();
    istek.secenek.TARIH2 = BitTar->date();
    RaporSec(istek, this);
    RaporKaynaklariKapat();
}
