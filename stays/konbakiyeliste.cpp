/*
 * Builds and runs the guest balance report on the data module's shared QKONBAK dataset.
 * BakiyeListesiSql turns a selection into one query text, and BakiyeListesiAc closes QKONBAK, sets
 * that text, binds the state and reopens it. The window's six buttons call BakiyeListesiAc with
 * state "C" or "R" and a selection, so the grid shows whatever the last opener loaded into
 * QKONBAK. The destructor clears the grid filter and closes the dataset, which lives on past the
 * window.
 */
#include "stays/konbakiyeliste.h"

#include "hotel/dms.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

// The same correlated subquery is placed in the select list and, for the two narrowed selections,
// in the WHERE clause. For Borclular the condition is " AND ROUND(sum, 2) < 0", for Alacaklilar ">
// 0", and for Tumu it is empty, so every row in the state is listed.
QString BakiyeListesiSql(BakiyeSecimi secim) {
    // Each row's lines are summed through the folio index, so the list costs what the house
    // holds, not the closed years (and needs no work table).
    const QString toplam = QStringLiteral("(SELECT SUM(F4.BORC) FROM FOLYOISL F4 WHERE F4.FOLYONO = R2.ID)");
    // The sums compare rounded to the kuruş: a folio of 0.10 + 0.20 - 0.30 is neither. A row
    // without lines has no sum and is in neither list.
    const QString kosul = secim == BakiyeSecimi::Borclular     ? QStringLiteral(" AND ROUND(%1, 2) < 0").arg(toplam)
                          : secim == BakiyeSecimi::Alacaklilar ? QStringLiteral(" AND ROUND(%1, 2) > 0").arg(toplam)
                                                               : QString();
    // The condition is appended after the state test and before ORDER BY, so it narrows that state
    // only. Ordering by room and then by id keeps one room's rows together and in a stable order.
    return QStringLiteral("SELECT R2.ID AS FISNO, R2.ADSOYADI AS AdiSoyadi, R2.UYE AS UYE, R2.CARIKODU AS CariKodu, "
                          "R2.RGTAR AS GirisTarihi, R2.RCITAR AS CikisTarihi, COALESCE(%1, 0) AS Bakiye, "
                          "R2.TOPODATL, R2.ODANO AS OdaNo, R2.RODATIPNO, R2.ODEYEN, R2.FATNO FROM REZERVAS R2 "
                          "WHERE R2.DURUM = :DURUM").arg(toplam) +
           kosul + QStringLiteral(" ORDER BY R2.ODANO, R2.ID");
}

// The dataset is closed before its text changes, and old parameters are cleared. DURUM is bound
// after the new text is set and before open, so a reopen never runs with a value left from an
// earlier query.
void BakiyeListesiAc(const QString& durum, BakiyeSecimi secim) {
    kp::db::Dataset& q = DMSTOK->QKONBAK;
    q.close();
    q.clearParams();
    q.setSql(BakiyeListesiSql(secim));
    q.setParam(QStringLiteral("DURUM"), durum);
    q.open();
}

// The window is bound to QKONBAK, which belongs to the data module, so it starts out showing
// whatever an earlier opener left there. Its footer counts rows by FISNO and sums Bakiye.
TFKonBakiyeListe::TFKonBakiyeListe(QWidget* parent) : ListWindow(&DMSTOK->QKONBAK, parent) {
    setObjectName(QStringLiteral("FKonBakiyeListe"));
    setWindowTitle(QStringLiteral("Misafir Borç alacak Raporu ( Folyo raporu )"));
    grid()->setColumns({"FISNO", "AdiSoyadi", "UYE", "CariKodu", "GirisTarihi", "CikisTarihi", "Bakiye", "TOPODATL",
                        "OdaNo", "RODATIPNO", "ODEYEN", "FATNO"});
    grid()->setFilterRowVisible(true);
    grid()->setFooterCount(QStringLiteral("FISNO"));
    grid()->setFooterSum(QStringLiteral("Bakiye"));
    grid()->setLayoutName(QStringLiteral("BakiyeLis"));
    setReportKey(QStringLiteral("MisafirBorcAlacak"));

    // Two groups of three under their vertical labels.
    auto* gruplar = new QHBoxLayout;
    // Builds one group of buttons. Splitting on an empty separator with SkipEmptyParts yields
    // single characters, so "KONAKLAMA" becomes a label reading K, O, N, … one letter per line.
    auto grup = [&](const QString& harfler, const QString& durum,
                    const QList<std::tuple<const char*, QString, BakiyeSecimi>>& dugmeler) {
        auto* etiket = new QLabel(harfler.split(QString(), Qt::SkipEmptyParts).join(QLatin1Char('\n')), this);
        etiket->setStyleSheet(QStringLiteral("font-weight: bold; color: #1f4e79;"));
        etiket->setAlignment(Qt::AlignCenter);
        gruplar->addWidget(etiket);
        auto* kutu = new QVBoxLayout;
        for (const auto& [ad, yazi, secim] : dugmeler) {
            auto* b = new QPushButton(yazi, this);
            b->setObjectName(QString::fromLatin1(ad));
            // A structured binding cannot be captured by a lambda before C++20, so the selection
            // is copied into a plain local first.
            const BakiyeSecimi s = secim;
            // durum and the selection are captured by value, because the click runs long after
            // grup has returned.
            connect(b, &QPushButton::clicked, this, [this, durum, s] {
                BakiyeListesiAc(durum, s);
                // Focus returns to the grid after the reload, so the keyboard works on the new
                // rows straight away.
                grid()->view()->setFocus();
            });
            kutu->addWidget(b);
        }
        gruplar->addLayout(kutu);
    };
    grup(QStringLiteral("KONAKLAMA"), QStringLiteral("C"),
         {{"BtnKonakTum", QStringLiteral("Konak Tüm &Liste"), BakiyeSecimi::Tumu},
          {"BtnKonakBorc", QStringLiteral("Konak &Borçlular"), BakiyeSecimi::Borclular},
          {"BtnKonakAlacak", QStringLiteral("Konak &Alacaklılar"), BakiyeSecimi::Alacaklilar}});
    grup(QStringLiteral("REZERVASYON"), QStringLiteral("R"),
         {{"BtnRezTum", QStringLiteral("Rezer Tüm Liste"), BakiyeSecimi::Tumu},
          {"BtnRezBorc", QStringLiteral("Rezer Borçlular"), BakiyeSecimi::Borclular},
          {"BtnRezAlacak", QStringLiteral("Rezer Alacaklılar"), BakiyeSecimi::Alacaklilar}});
    commandBar()->addLayout(gruplar);
    // F12 is not this window's key: "Yazdır" and the grid's "Rapor Önizleme" print.
    addCommand(QStringLiteral("BtnYazdir"), QStringLiteral("Yazdır"), [this] { print(); });
    removeKey(Qt::Key_F12);
    addCommand(QStringLiteral("BtnExcel"), QStringLiteral("Ecxel Aktar"), [this] { exportRows(); });
    commandBar()->addStretch();
    addCommand(QStringLiteral("BtnKapat"), QStringLiteral("Kapat"), [this] { reject(); });

    // Each action is parented to the grid, so it is deleted along with it. The stored function is
    // copied into the slot.
    auto eylem = [this](const QString& baslik, std::function<void()> is) {
        auto* a = new QAction(baslik, grid());
        connect(a, &QAction::triggered, this, [is] { is(); });
        grid()->addMenuAction(a);
    };
    eylem(QStringLiteral("Rapor Önizleme"), [this] { print(); });
    eylem(QStringLiteral("Liste >  Excel"), [this] { exportRows(); });
    eylem(QStringLiteral("Listeyi Kaydet"), [this] { saveLayout(); });
    resize(1000, 620);
}

// The filter is cleared before the shared dataset is closed, so the next window that uses QKONBAK
// does not open with this one's filter.
TFKonBakiyeListe::~TFKonBakiyeListe() {
    grid()->clearFilter();
    DMSTOK->QKONBAK.close();
}
