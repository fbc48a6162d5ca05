/*
 * Lists every stay from the four guest tables in one dialog, searched by name and guest type, by a
 * date range, or in full. TumKayitSql builds one UNION for the chosen search, and each button or
 * the name boxes reopen the single dataset EQ through ac, which the grid shows. Typing in either
 * name box restarts a single-shot timer, so the name search runs once typing pauses. Printing
 * sends the grid's visible rows and columns and the start date of the last date-range search.
 */
#include "reports/tumkayit.h"

#include "platform/db/dialect.h"
#include "platform/ui/data_grid.h"
#include "reports/raporortak.h"
#include "hotel/cikti.h"
#include "hotel/dms.h"
#include "hotel/programtarihi.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include "platform/ui/typed_boxes.h"
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using kp::db::Params;

const QStringList& TumKayitSiralamalari() {
    // These names are the only ORDER BY columns the full list accepts, and the combo box offers
    // exactly this list.
    static const QStringList s{"ADSOYADI", "UYE", "KONTIPI", "RGTAR", "RCITAR"};
    return s;
}

namespace {

// The columns of one source table; the companions' own names where they differ.
QString sutunlar(bool beraber, const QString& rakam) {
    // The companion tables name three columns differently, so each alias (KISI, MEBSISNO, HESKODU)
    // is put over whichever name the table uses, keeping the UNION's columns aligned by position.
    // IDNO is the ID as text with the part's digit appended; for example, ID 42 from BERABER in a
    // date search gives "423".
    return QStringLiteral(
               "FATNO, ADSOYADI, TEL, ODANO, GECE, UYE, NOTE, DURUM, %1 AS KISI, KONTIPI, RGTAR, RCITAR,"
               " CINSIYET, TCKIMLIK, BABAADI, ANAADI, %2 AS MEBSISNO, DOGUMYERI, IL, ODAUCTL, ILCE, CARIKODU,"
               " ADRES, DOGTAR, UYRUK, KIMTURU, KIMSERINO, MEDHALI, %3 AS HESKODU,"
               " CAST(ID AS VARCHAR(20)) || '%4' AS IDNO")
        .arg(beraber ? QStringLiteral("KISINO") : QStringLiteral("KKKALACAK"),
             beraber ? QStringLiteral("MEBSISNO") : QStringLiteral("KARTNO"),
             beraber ? QStringLiteral("BANDROL") : QStringLiteral("BANDROLNO"), rakam);
}

} // namespace

QString TumKayitSql(TumKayitArama arama, const QString& siralama) {
    struct Parca {
        const char* tablo;
        bool beraber;
        // Indexed by int(arama), so these digits must stay in the enum's order (Tarih, Isim, Tum).
        // Within each search the four digits differ, so IDNO tells the tables apart.
        const char* rakam[3];   // date range, name, full list
    };
    static const Parca parcalar[] = {{"GIDEN", false, {"1", "5", "9"}},
                                     {"GIDENBERABER", true, {"2", "8", "10"}},
                                     {"BERABER", true, {"3", "6", "12"}},
                                     {"REZERVAS", false, {"4", "7", "11"}}};
    QString kosul;
    switch (arama) {
    case TumKayitArama::Tarih:
        // This is an overlap test: a stay is kept when it starts before the exit date and ends
        // after the entry date. With 10.05–11.05, a stay ending on 10.05 is left out and one from
        // 09.05 to 12.05 is kept. Rows with DURUM 'I' never appear.
        kosul = QStringLiteral(" WHERE :CIKISTARIHI > RGTAR AND RCITAR > :GIRISTARIHI AND DURUM <> 'I'");
        break;
    case TumKayitArama::Isim:
        kosul = QStringLiteral(" WHERE TRFOLD(ADSOYADI) LIKE TRFOLD(:ADI) ESCAPE '\\'"
                               " AND TRFOLD(UYE) LIKE TRFOLD(:UYE) ESCAPE '\\'");
        break;
    case TumKayitArama::Tum: break;
    }
    QStringList sql;
    for (const Parca& p : parcalar)
        sql << QStringLiteral("SELECT ") + sutunlar(p.beraber, QString::fromLatin1(p.rakam[int(arama)])) +
                   QStringLiteral(" FROM ") + QString::fromLatin1(p.tablo) + kosul;
    // UNION, unlike UNION ALL, also drops rows that are identical in every column.
    QString s = sql.join(QStringLiteral(" UNION "));
    if (arama == TumKayitArama::Tum) {
        // The choice is uppercased before the check, so "rgtar" orders by RGTAR. Anything outside
        // the fixed list, an empty string included, falls back to RGTAR, so only listed names ever
        // reach the SQL text.
        const QString sira = TumKayitSiralamalari().contains(siralama.toUpper()) ? siralama.toUpper()
                                                                                  : QStringLiteral("RGTAR");
        s += QStringLiteral(" ORDER BY ") + sira;
    } else {
        s += QStringLiteral(" ORDER BY ODANO, RGTAR");
    }
    return s;
}

TFTumKayitLis::TFTumKayitLis(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FTumKayitLis"));
    setWindowTitle(QStringLiteral("Tüm Konaklama"));
    EQ.setConnection(DMSTOK->bag);
    DMSTOK->UyrukAdiEkle(EQ);   // the print shows the nationality as its country
    auto* ana = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    // Both boxes start from the program's date rather than the system clock: entry on that day,
    // exit on the next.
    const QDate bugun = ProgramTarihi(*DMSTOK->bag);
    dtbas = TarihKutusu(this, bar, QStringLiteral("dtbas"), QStringLiteral("Giriş"), bugun);
    dtson = TarihKutusu(this, bar, QStringLiteral("dtson"), QStringLiteral("Çıkış"), bugun.addDays(1));
    auto kutu = [this, bar](const QString& ad, const QString& etiket) {
        bar->addWidget(new QLabel(etiket, this));
        auto* e = new QLineEdit(this);
        e->setObjectName(ad);
        bar->addWidget(e);
        return e;
    };
    Edit1 = kutu(QStringLiteral("Edit1"), QStringLiteral("Adı Soyadı "));
    Edit2 = kutu(QStringLiteral("Edit2"), QStringLiteral("Misafir Tipi"));
    bar->addWidget(new QLabel(QStringLiteral("Listeleme"), this));
    cxComboBox1 = new QComboBox(this);
    cxComboBox1->setObjectName(QStringLiteral("cxComboBox1"));
    cxComboBox1->addItems(TumKayitSiralamalari());
    cxComboBox1->setCurrentText(QStringLiteral("RGTAR"));
    bar->addWidget(cxComboBox1);
    ana->addLayout(bar);
    auto* dugmeler = new QHBoxLayout;
    auto dugme = [this, dugmeler](const QString& ad, const QString& baslik, std::function<void()> is) {
        QPushButton* b = Dugme(this, dugmeler, ad, baslik);
        connect(b, &QPushButton::clicked, this, [is] { is(); });
        return b;
    };
    dugme(QStringLiteral("BtnTarihArasi"), QStringLiteral("Tarih Arası"), [this] { TarihArasi(); });
    dugme(QStringLiteral("BtnMaliye"), QStringLiteral("Tarihinde Maliye"), [this] { TarihindeMaliye(); });
    dugme(QStringLiteral("BtnTumListe"), QStringLiteral("Tüm Liste"), [this] { TumListe(); });
    dugme(QStringLiteral("BtnYazdir"), QStringLiteral("Yazdır"), [this] { Yazdir(); });
    dugme(QStringLiteral("BtnExcel"), QStringLiteral("Excel Gönder"), [this] { DMSTOK->ExceleAktar(*grid->view()); });
    dugmeler->addStretch();
    kp::ui::setUpCloseButton(dugme(QStringLiteral("BtnKapat"), QStringLiteral("Kapat"), [this] { reject(); }));
    ana->addLayout(dugmeler);

    grid = new kp::ui::DataGrid(this);
    grid->setObjectName(QStringLiteral("Grid"));
    grid->setDataset(&EQ);
    grid->setColumns({"ADSOYADI", "ODANO", "UYE", "HESKODU", "MEBSISNO", "NOTE", "DURUM", "KONTIPI", "RGTAR",
                      "RCITAR", "CINSIYET", "TCKIMLIK", "BABAADI", "ANAADI", "DOGUMYERI", "IL", "ILCE",
                      "CARIKODU", "ADRES", "DOGTAR", "UYRUK", "KIMTURU", "KIMSERINO", "MEDHALI", "TEL", "FATNO",
                      "ODAUCTL", "GECE", "KISI", "IDNO"});
    grid->setCaption(QStringLiteral("MEBSISNO"), QStringLiteral("ATES"));
    grid->setFilterRowVisible(true);
    grid->setFilterPrompt(QStringLiteral("Arama için tıklayınız"));
    grid->setFooterCount(QStringLiteral("ADSOYADI"));
    grid->setLayoutName(QStringLiteral("TumKayListe"));
    auto* kaydet = new QAction(QStringLiteral("Listeyi  Kaydet"), grid);
    connect(kaydet, &QAction::triggered, grid, [this] { grid->saveLayout(); });
    grid->addMenuAction(kaydet);
    ana->addWidget(grid, 1);

    zamanlayici_ = new QTimer(this);
    zamanlayici_->setSingleShot(true);
    // The search runs 300 ms after the last edit. start() on a running single-shot timer restarts
    // it, so each keystroke pushes the search back. textEdited fires only for user edits, not for
    // setText.
    zamanlayici_->setInterval(300);
    connect(zamanlayici_, &QTimer::timeout, this, [this] { IsimAra(); });
    for (QLineEdit* e : {Edit1, Edit2})
        connect(e, &QLineEdit::textEdited, zamanlayici_, qOverload<>(&QTimer::start));
    resize(1200, 650);
}

void TFTumKayitLis::ac(const QString& sql, const Params& p) {
    SorguAc(EQ, sql, p);
    // Each new result starts scrolled back to the grid's first column.
    grid->view()->horizontalScrollBar()->setValue(0);
}

void TFTumKayitLis::IsimAra() {
    // Stopping a pending timeout keeps a direct call from running the search a second time.
    zamanlayici_->stop();
    ac(TumKayitSql(TumKayitArama::Isim),
       {{QStringLiteral("ADI"), kp::db::likePrefix(Edit1->text())},
        {QStringLiteral("UYE"), kp::db::likePrefix(Edit2->text())}});
}

void TFTumKayitLis::TarihArasi() {
    // The grid's own filter is cleared so it cannot hide rows of the new range.
    grid->clearFilter();
    ac(TumKayitSql(TumKayitArama::Tarih),
       {{QStringLiteral("GIRISTARIHI"), dtbas->date()}, {QStringLiteral("CIKISTARIHI"), dtson->date()}});
    // Set only here, so the print's TARIH1 stays the start of the last date-range search even
    // after a name search or the full list replaces the rows.
    tarih1_ = dtbas->date();
}

void TFTumKayitLis::TarihindeMaliye() {
    // Runs the date search first, which clears the filter, then keeps only rows whose ODAUCTL
    // differs from a default Para.
    TarihArasi();
    // Every stay with a rate, a negative one too (the night posts it like a positive one).
    grid->setNotEqual(QStringLiteral("ODAUCTL"), QVariant::fromValue(kp::Para()));
}

void TFTumKayitLis::TumListe() {
    // The wait cursor is popped on both the normal and the throwing path, so an error cannot leave
    // it set; the exception still reaches the caller.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    grid->clearFilter();
    try {
        ac(TumKayitSql(TumKayitArama::Tum, cxComboBox1->currentText()), {});
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    grid->view()->setFocus();
}

void TFTumKayitLis::Yazdir() {
    // There is nothing to print before a search has opened EQ.
    if (!EQ.isOpen())
        return;
    RaporIstegi istek(QStringLiteral("TumKayitLis"));
    // Only the rows and columns the grid currently shows are printed, together with its filter
    // text.
    istek.liste(QStringLiteral("EQ"), EQ, GorunenSatirlar(*grid->model()), grid->filterText())
        .sutunlar(GorunenSutunlar(*grid->view(), EQ));
    if (tarih1_.isValid())
        istek.secenek.TARIH1 = tarih1_;
    RaporSec(istek, this);
}
