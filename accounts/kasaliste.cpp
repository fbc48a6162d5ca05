/*
 * Builds the cash totals list: a banner, a date picker and the commands above the department grid
 * bound to Qtoplam, then a second banner and a per-user grid bound to QDG. Filtrele reopens both
 * datasets with the day's totals query. Every entry-point command goes through girisNoktasi, which
 * checks the add right where one is needed and refreshes both totals once the window it opened
 * returns. Printing reruns the shown totals on fresh datasets of its own and adds the day's lines,
 * so the grids and their filters stay as they are.
 */
#include "accounts/kasaliste.h"

#include "accounts/folyotahsilliste.h"
#include "accounts/kasa.h"
#include "accounts/kasagorunum.h"
#include "accounts/kasaisl.h"
#include "accounts/kasaodeisl.h"
#include "accounts/pesingir.h"
#include "hotel/cikti.h"
#include "hotel/dms.h"
#include "hotel/oturum.h"
#include "hotel/programtarihi.h"

#include <QAction>
#include "platform/ui/typed_boxes.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace {

// A centred, bold, white-on-blue title strip placed above each grid.
QLabel* serit(const QString& metin, QWidget* parent) {
    auto* l = new QLabel(metin, parent);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("background: #1f4e8c; color: white; font-weight: bold; padding: 3px;"));
    return l;
}

} // namespace

// The base is given a dataset built for "Qtoplam"; it and QDG are then reparented to this window
// so they are destroyed with it.
TFKasaListe::TFKasaListe(QWidget* parent) : kp::ui::ListWindow(PencereKumesi("Qtoplam"), parent) {
    setObjectName(QStringLiteral("FKasaListe"));
    setWindowTitle(QStringLiteral("Kasa Toplamları Listesi "));
    Qtoplam = dataset();
    Qtoplam->setParent(this);
    QDG = PencereKumesi("QDG");
    QDG->setParent(this);

    // Index 0 puts the banner above everything the base placed in the layout.
    mainLayout()->insertWidget(0, serit(QStringLiteral("Kasa Listesi"), this));
    commandBar()->addWidget(new QLabel(QStringLiteral("Tarih"), this));
    DTARIH = TarihKutusu(this, "DTARIH");
    commandBar()->addWidget(DTARIH);
    addCommand(QStringLiteral("OXYENILE"), QStringLiteral("&Filtrele"), [this] { OXYENILEClick(); });
    addCommand(QStringLiteral("oxButton15"), QStringLiteral("Cari Tahsilat"), [this] { oxButton15Click(); });
    addCommand(QStringLiteral("oxButton14"), QStringLiteral("Harici Ödeme"), [this] { oxButton14Click(); });
    addCommand(QStringLiteral("BTN_PESIN"), QStringLiteral("Peşin Satış"), [this] { BTN_PESINClick(); });
    auto* avans = new QPushButton(QStringLiteral("Avans / Devir"), this);
    avans->setObjectName(QStringLiteral("BtnAvansDevir"));
    // With autoDefault off, the menu button does not become the dialog's default button, so Enter
    // in a box does not open the menu.
    avans->setAutoDefault(false);
    commandBar()->addWidget(avans);
    auto* menu = new QMenu(avans);
    YeniAvansgirii1 = menu->addAction(QStringLiteral("Yeni Avans girişi"));
    YeniAvansgirii1->setObjectName(QStringLiteral("YeniAvansgirii1"));
    YeniDevirGirii1 = menu->addAction(QStringLiteral("Yeni Devir Çıkışı"));
    YeniDevirGirii1->setObjectName(QStringLiteral("YeniDevirGirii1"));
    connect(YeniAvansgirii1, &QAction::triggered, this, [this] { YeniAvansgirii1Click(); });
    connect(YeniDevirGirii1, &QAction::triggered, this, [this] { YeniDevirGirii1Click(); });
    avans->setMenu(menu);
    addCommand(QStringLiteral("oxButton1"), QStringLiteral("Günlük Detay"), [this] { oxButton1Click(); });
    addCommand(QStringLiteral("oxButton7"), QStringLiteral("F12 Yazdır"), [this] { oxButton7Click(); },
               QKeySequence(Qt::Key_F12));
    commandBar()->addStretch(1);
    addCommand(QStringLiteral("AdvGlowButton5"), QStringLiteral("Kapat"), [this] { reject(); });

    // The six amount columns shared by both grids, appended after each grid's own key columns.
    const QStringList tutarlar = {QStringLiteral("AVANSTUTAR"), QStringLiteral("TAHSILAT"), QStringLiteral("CARITUTAR"),
                                  QStringLiteral("ODEME"), QStringLiteral("DEVIRTUTAR"), QStringLiteral("BAKIYE")};
    // kolonlar is taken by value, so appending the amounts leaves the caller's list alone; each
    // grid keeps its own layout name.
    auto hazirla = [&](kp::ui::DataGrid* g, QStringList kolonlar, const QString& duzen) {
        kolonlar += tutarlar;
        g->setColumns(kolonlar);
        g->setCaption(QStringLiteral("CARITUTAR"), QStringLiteral("CARI TAHSILAT"));
        g->setCaption(QStringLiteral("ADI"), QStringLiteral("Kasa Adı"));
        g->setFilterRowVisible(true);
        g->setFilterPrompt(QStringLiteral("Arama için tıklayınız"));
        g->setLayoutName(duzen);
    };
    grid()->setObjectName(QStringLiteral("K_"));
    hazirla(grid(), {QStringLiteral("DEPT"), QStringLiteral("ADI")}, QStringLiteral("KasaListe"));
    mainLayout()->addWidget(serit(QStringLiteral("KULLANICI BAZINDA GUNLUK TOPLAMLAR"), this));
    GridKullanici = new kp::ui::DataGrid(this);
    GridKullanici->setObjectName(QStringLiteral("K_Kullanici"));
    GridKullanici->setDataset(QDG);
    hazirla(GridKullanici, {QStringLiteral("KULLANICI"), QStringLiteral("DEPT"), QStringLiteral("ADI")},
            QStringLiteral("KasaListeKullanici"));
    mainLayout()->addWidget(GridKullanici, 1);
    resize(1100, 640);
}

TFKasaListe::~TFKasaListe() {
    // Closes DMSTOK's QDEPART when the list goes away, only when DMSTOK exists.
    if (DMSTOK)
        DMSTOK->QDEPART.close();
}

void TFKasaListe::OXYENILEClick() {
    // Each dataset is closed and its parameters cleared before the new query, so nothing from an
    // earlier run remains; both read the cash departments for one day, TARIH1 being the picked
    // date, and differ only in the breakdown.
    auto ac = [this](kp::db::Dataset* ds, KasaKirilimi k) {
        ds->close();
        ds->clearParams();
        ds->setSql(KasaToplamSql(*DMSTOK->bag, KasaKapsami::KasaDepartmanlari, k, KasaDonemi::Gun));
        ds->setParam(QStringLiteral("TARIH1"), DTARIH->date());
        ds->open();
    };
    ac(QDG, KasaKirilimi::Kullanici);
    ac(Qtoplam, KasaKirilimi::Departman);
}

void TFKasaListe::girisNoktasi(bool hakGerekir, const std::function<void()>& ac) {
    // Without the EKLE right the command returns at once, opening nothing and skipping the
    // refresh.
    if (hakGerekir && !oturum().AktifKullanici.EKLE)
        return;
    // The guard's destructor refreshes both totals when girisNoktasi leaves, whether ac returns
    // normally or by an exception caught further up.
    struct Yenile {
        TFKasaListe* l;
        ~Yenile() { l->OXYENILEClick(); }
    } y{this};
    ac();
}

void TFKasaListe::oxButton15Click() {
    girisNoktasi(true, [this] { KasaIslemAc(this, KasaIslemCinsi::CariTahsilat); });
}

void TFKasaListe::oxButton14Click() {
    girisNoktasi(true, [this] { KasaOdemeAc(this); });
}

void TFKasaListe::BTN_PESINClick() {
    girisNoktasi(true, [this] { PesinSatisAc(this, PesinSatisDeptAnahtari, PesinSatisKasaAnahtari); });
}

void TFKasaListe::YeniAvansgirii1Click() {
    girisNoktasi(true, [this] { KasaIslemAc(this, KasaIslemCinsi::Avans); });
}

void TFKasaListe::YeniDevirGirii1Click() {
    girisNoktasi(true, [this] { KasaIslemAc(this, KasaIslemCinsi::Devir); });
}

void TFKasaListe::oxButton1Click() {
    // The day's detail list needs no add right and opens on the date picked in the list.
    girisNoktasi(false, [this] { TahsilatListesiAc(this, DTARIH->date()); });
}

void TFKasaListe::oxButton7Click() {
    // The whole day is printed: the templates read the two totals again as the window read
    // them, every row, while the grids keep what the user typed in their filter boxes.
    const std::unique_ptr<kp::db::Dataset> toplam(PencereKumesi("Qtoplam")), kullanici(PencereKumesi("QDG"));
    // Only an open source is copied, with its query and every parameter; a closed one leaves its
    // copy unopened, and that copy is still handed to the report.
    for (auto [kopya, kaynak] : {std::pair{toplam.get(), Qtoplam}, std::pair{kullanici.get(), QDG}}) {
        if (!kaynak->isOpen())
            continue;
        kopya->setSql(kaynak->sql());
        for (const auto& [ad, deger] : kaynak->params().items())
            kopya->setParam(ad, deger);
        kopya->open();
    }
    // Two local datasets on the hotel connection with the day's lines for the values 3 and 4 of
    // KasaGunSatirlariSql; they are destroyed when the method ends.
    kp::db::Dataset kasa(DMSTOK->bag), cari(DMSTOK->bag);
    for (auto [ds, tur] : {std::pair{&kasa, 3}, std::pair{&cari, 4}}) {
        ds->setSql(KasaGunSatirlariSql(tur));
        ds->setParam(QStringLiteral("TARIH"), DTARIH->date());
        ds->open();
    }
    RaporIstegi istek(QStringLiteral("KasaListesi"));
    // The names given here are the names the report's templates read the four datasets by.
    istek.kume(QStringLiteral("Qtoplam"), *toplam)
        .kume(QStringLiteral("QDG"), *kullanici)
        .kume(QStringLiteral("AdoQuery1"), kasa)
        .kume(QStringLiteral("AdoQuery2"), cari);
    istek.secenek.TARIH1 = DTARIH->date();
    RaporSec(istek, this);
    RaporKaynaklariKapat();
}
