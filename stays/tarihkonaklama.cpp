/*
 * Lists every guest whose stay overlaps a chosen date range. TarihKonaklamaSql repeats one column
 * list over four tables with the :ILK and :SON bounds and joins the parts with UNION. The window
 * owns QTUMLISTE on the data module's connection, and TarihGoster binds the two date boxes, opens
 * the dataset and then sorts it by arrival. Both date boxes are set to the program date at
 * construction and again each time the window is shown.
 */
#include "stays/tarihkonaklama.h"

#include "hotel/dms.h"
#include "hotel/programtarihi.h"

#include "platform/ui/typed_boxes.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>

QString TarihKonaklamaSql() {
    QStringList parcalar;
    // Overlap example with ILK 10.03 and SON 12.03: a stay arriving on 12.03 is in (RGTAR <= SON),
    // and one leaving on 10.03 is out (RCITAR > ILK). Because the parts are joined with UNION,
    // identical rows from different tables appear once.
    for (const char* tablo : {"GIDEN", "BERABER", "REZERVAS", "GIDENBERABER"})
        parcalar << QStringLiteral("SELECT ID, ADSOYADI, TEL, ODANO, UYE, TCKIMLIK, RGTAR, RCITAR, UYRUK, GECE, FATNO, "
                                   "ODAUCTL FROM %1 WHERE RCITAR > :ILK AND RGTAR <= :SON")
                        .arg(QString::fromLatin1(tablo));
    // No ORDER BY: an order on the union makes the engine walk the arrival index through the
    // whole history; the list orders its rows itself.
    return parcalar.join(QStringLiteral(" UNION "));
}

// ListWindow gets no dataset here; QTUMLISTE is a member created on the data module's connection
// and is handed to the grid once its text is set.
TFTarihKonaklama::TFTarihKonaklama(QWidget* parent) : ListWindow(nullptr, parent), QTUMLISTE(DMSTOK->bag) {
    setObjectName(QStringLiteral("FTarihKonaklama"));
    setWindowTitle(QStringLiteral("Tüm Konaklama Listesi"));
    QTUMLISTE.setObjectName(QStringLiteral("QTUMLISTE"));
    QTUMLISTE.setSql(TarihKonaklamaSql());
    QTUMLISTE.setKeyFields({QStringLiteral("ID")});
    DMSTOK->UyrukAdiEkle(QTUMLISTE);   // the print shows the nationality as its country
    grid()->setDataset(&QTUMLISTE);
    grid()->setColumns({"ID", "ADSOYADI", "TEL", "ODANO", "UYE", "TCKIMLIK", "RGTAR", "RCITAR", "UYRUK", "GECE", "FATNO",
                        "ODAUCTL"});
    grid()->setCaption(QStringLiteral("UYE"), QStringLiteral("M.TİPİ"));
    grid()->setFilterRowVisible(true);
    grid()->setFooterCount(QStringLiteral("ADSOYADI"));
    setReportKey(QStringLiteral("Tum Liste"));

    // Adds a label and a date box to the command bar in call order, so "Başlangıç" comes before
    // "Bitiş", and returns the box.
    auto tarih = [this](const char* ad, const QString& etiket) {
        commandBar()->addWidget(new QLabel(etiket, this));
        auto* d = new kp::ui::DateBox(this);
        d->setObjectName(QString::fromLatin1(ad));
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        commandBar()->addWidget(d);
        return d;
    };
    ETARIH = tarih("ETARIH", QStringLiteral("Başlangıç"));
    ERCITARIH = tarih("ERCITARIH", QStringLiteral("Bitiş"));
    addCommand(QStringLiteral("BtnTarihGoster"), QStringLiteral("Tarih Göster"), [this] { TarihGoster(); });
    addCommand(QStringLiteral("BtnYazdir"), QStringLiteral("F12 Yazdır"), [this] { print(); });
    addCommand(QStringLiteral("BtnExcel"), QStringLiteral("Ecxel Aktar"), [this] { exportRows(); });
    commandBar()->addStretch();
    addCommand(QStringLiteral("BtnKapat"), QStringLiteral("Kapat"), [this] { reject(); });
    // The program date is read from the database, not taken from the system clock.
    const QDate bugun = ProgramTarihi(*DMSTOK->bag);
    ETARIH->setDate(bugun);
    ERCITARIH->setDate(bugun);
    setWindowState(windowState() | Qt::WindowMaximized);
    resize(1200, 700);
}

TFTarihKonaklama::~TFTarihKonaklama() {
    grid()->clearFilter();
    QTUMLISTE.close();
}

// Resets the boxes on every show, so a window shown again starts from the current program date
// even if the day has closed since it was built.
void TFTarihKonaklama::showEvent(QShowEvent* e) {
    const QDate bugun = ProgramTarihi(*DMSTOK->bag);
    ETARIH->setDate(bugun);
    ERCITARIH->setDate(bugun);
    ListWindow::showEvent(e);
}

// Closing first lets the new dates be bound. The sort is set after open because the query text
// carries no ORDER BY.
void TFTarihKonaklama::TarihGoster() {
    QTUMLISTE.close();
    QTUMLISTE.setParam(QStringLiteral("ILK"), ETARIH->date());
    QTUMLISTE.setParam(QStringLiteral("SON"), ERCITARIH->date());
    QTUMLISTE.open();
    QTUMLISTE.setSortField(QStringLiteral("RGTAR"));
    grid()->view()->setFocus();
}
