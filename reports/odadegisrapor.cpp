/*
 * Lists stay room changes from ODADEGIS through ListWindow on the shared DMSTOK->QODADEGIS
 * dataset, either for the range set in two date boxes or in full. Both boxes start at the program
 * date, and each listing command clears the grid filter before reopening the dataset and moving
 * focus to the grid.
 */
#include "reports/odadegisrapor.h"

#include "reports/raporortak.h"
#include "hotel/dms.h"
#include "hotel/programtarihi.h"

#include "platform/ui/typed_boxes.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>

// The dataset belongs to DMSTOK and outlives the window.
TFOdaDegisRapor::TFOdaDegisRapor(QWidget* parent) : ListWindow(&DMSTOK->QODADEGIS, parent) {
    setObjectName(QStringLiteral("FOdaDegisRapor"));
    setWindowTitle(QStringLiteral("Oda Değisim Listesi"));
    DBAS = TarihKutusu(this, commandBar(), QStringLiteral("DBAS"), QStringLiteral("&Başlama Tarihi..."),
                       ProgramTarihi(*DMSTOK->bag));
    DSON = TarihKutusu(this, commandBar(), QStringLiteral("DSON"), QStringLiteral("Bitiş Tarihi .........."),
                       ProgramTarihi(*DMSTOK->bag));
    addCommand(QStringLiteral("BtnTarih"), QStringLiteral("&Tarih Aralığı"), [this] { TarihAraligi(); });
    addCommand(QStringLiteral("BtnTumListe"), QStringLiteral("Tüm &Liste"), [this] { TumListe(); });
    addCommand(QStringLiteral("BtnYazdir"), QStringLiteral("F12 Yazdır"), [this] { print(); });
    addCommand(QStringLiteral("BtnExcel"), QStringLiteral("Ecxel Aktar"), [this] { exportRows(); });
    commandBar()->addStretch();
    addCommand(QStringLiteral("BtnKapat"), QStringLiteral("Kapat"), [this] { reject(); });
    grid()->setColumns({"ID", "TARIH", "ESKIODA", "YENIODA", "ACIKLAMA", "MNO", "MKODU", "KULLANICI", "SAAT"});
    grid()->setFilterRowVisible(true);
    grid()->setFilterPrompt(QStringLiteral("Arama için tıklayınız"));
    grid()->setFooterCount(QStringLiteral("TARIH"));
    setReportKey(QStringLiteral("ODADEGISLIS"));
    // Closed so the window opens empty until a listing command is chosen.
    DMSTOK->QODADEGIS.close();
    resize(1000, 600);
}

// Clears the grid's filter as the window is destroyed.
TFOdaDegisRapor::~TFOdaDegisRapor() { grid()->clearFilter(); }

void TFOdaDegisRapor::TarihAraligi() {
    grid()->clearFilter();
    // BETWEEN includes both ends; a start date later than the end date gives no rows.
    SorguAc(DMSTOK->QODADEGIS,
            QStringLiteral("SELECT * FROM ODADEGIS WHERE TARIH BETWEEN :ILK AND :SON ORDER BY TARIH ASC"),
            {{QStringLiteral("ILK"), DBAS->date()}, {QStringLiteral("SON"), DSON->date()}});
    grid()->setRange(QStringLiteral("TARIH"), DBAS->date(), DSON->date());
    grid()->view()->setFocus();
}

void TFOdaDegisRapor::TumListe() {
    grid()->clearFilter();
    SorguAc(DMSTOK->QODADEGIS, QStringLiteral("SELECT * FROM ODADEGIS ORDER BY TARIH ASC"));
    grid()->view()->setFocus();
}
