/*
 * Reads the departed-stay archive into datasets and shows it three ways, without writing to it.
 * TfGIDEN lists the data module's shared QGIDEN, fed by the search boxes, a full listing or
 * GidenAcilisListesi, with the shared TGIDENBERABER companions below it. TFGidenFolyo shows the
 * QGIDEN row that is current when it is built, read-only, with the tFolyoArv folio lines. It
 * prints through four datasets of its own, opened by the stay number and closed again.
 * TfTarihRapor keeps its own list and companion datasets, linked master to detail. The text behind
 * listelenen outlives every window, so a list reopened through ListeSekmeleri labels whatever
 * QGIDEN last holds.
 */
#include "reports/gidenler.h"

#include "accounts/pencerearaclari.h"
#include "platform/db/dialect.h"
#include "platform/db/search_condition.h"
#include "platform/ui/tab_choice.h"
#include "reports/raporortak.h"
#include "hotel/anapencere.h"
#include "platform/ui/messages.h"
#include "hotel/cikti.h"
#include "hotel/dms.h"
#include "hotel/programtarihi.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using kp::db::Dataset;
using kp::db::Params;

QString GidenAramaKosulu(const QString& fisNo, const QString& adi, const QString& cariKodu, Params& p) {
    // The bound values go into p, so the caller must pass p with the returned text to the query.
    // The name and account code are matched case-folded, and the number plainly against ID cast to
    // text.
    return kp::db::SearchCondition(p)
        .folded(adi, QStringLiteral("ADSOYADI"), QStringLiteral("ADI"))
        .plain(fisNo, QStringLiteral("CAST(ID AS VARCHAR(20))"), QStringLiteral("FISNO"))
        .folded(cariKodu, QStringLiteral("CARIKODU"), QStringLiteral("CARI"))
        .sql();
}

namespace {

// What QGIDEN holds, as the list's strip says it. The list reached again through the tab strip
// finds the shared dataset as it was left, and says the same.
QString& listelenen() {
    // A function-local static, built empty on first use. It is shared by GidenAcilisListesi and
    // every TfGIDEN and is kept after a window closes.
    static QString metin;
    return metin;
}

} // namespace

QDate GidenAcilisGunu(kp::db::Connection& c, const QDate& programTarihi) {
    const QVariant gun = c.scalar(QStringLiteral("SELECT MAX(RCITAR) FROM GIDEN WHERE RCITAR <= :T"),
                                  {{QStringLiteral("T"), programTarihi}});
    // MAX over no qualifying rows gives NULL, which becomes the invalid date the caller takes as
    // "no day".
    return gun.isNull() ? QDate() : TarihDegeri(gun);
}

void GidenAcilisListesi(const QDate& programTarihi) {
    TDMSTOK& dm = *DMSTOK;
    const QDate gun = GidenAcilisGunu(*dm.bag, programTarihi);
    // With no day, the table is still opened, on a condition no row meets. QGIDEN is then open and
    // empty, not closed, so TfGIDEN's constructor does not run the opening again.
    if (gun.isValid())
        dm.TabloAc(dm.QGIDEN, QStringLiteral("GIDEN"), QStringLiteral("RCITAR = :GUN"), {{QStringLiteral("GUN"), gun}}, {});
    else
        dm.TabloAc(dm.QGIDEN, QStringLiteral("GIDEN"), QStringLiteral("1 = 0"));
    // The strip names the found day, or else it names the program date in the "no departures up
    // to" text.
    listelenen() = gun.isValid()
                       ? QStringLiteral("Çıkış Günü : ") + gun.toString(QStringLiteral("dd.MM.yyyy"))
                       : QStringLiteral("Arşivde ") + programTarihi.toString(QStringLiteral("dd.MM.yyyy")) +
                             QStringLiteral(" ve öncesinde çıkış yok");
}

QTabBar* ListeSekmeleri(QDialog* liste, const QString& kendiAnahtari) {
    // Tab order is index order. The second member of each pair is the key that is compared with
    // kendiAnahtari and handed to the main window.
    static const QList<QPair<QString, QString>> sekmeler = {
        {QStringLiteral("&Rezervasyon Listesi"), QStringLiteral("rez")},
        {QStringLiteral("&C/In Listesi"), QStringLiteral("check")},
        {QStringLiteral("Check Out &Listesi"), QStringLiteral("cout")},
        {QStringLiteral("     Giden Listesi     "), QStringLiteral("giden")},
        {QStringLiteral("    İptal Listesi     "), QStringLiteral("iptal")}};
    auto* bar = new QTabBar(liste);
    bar->setObjectName(QStringLiteral("ListeSekmeleri"));
    // An unknown key leaves 0, so the first tab is then taken as the list's own.
    int kendi = 0;
    for (int i = 0; i < sekmeler.size(); ++i) {
        bar->addTab(sekmeler[i].first);
        if (sekmeler[i].second == kendiAnahtari)
            kendi = i;
    }
    bar->setCurrentIndex(kendi);
    // Another list's tab, chosen by a click, a key or the wheel, names that list and closes this one.
    kp::ui::onTabChosen(bar, liste, [liste, kendi](int i) {
        // The own index is captured by value, and choosing that tab again does nothing.
        if (i == kendi)
            return;
        // With no main window, the list still closes, but no next list is named.
        if (anaform)
            anaform->SonrakiListe = sekmeler[i].second;
        // SonrakiListe is set before reject, so the key is already in place when the list's exec
        // returns Rejected.
        liste->reject();
    }, kp::ui::CurrentTabClick::Ignored);
    return bar;
}

namespace {

void beraberSutunlari(kp::ui::DataGrid* g) {
    // Nine columns are shown, but only seven get a caption here; ODATIPI and KONTIPI get none.
    g->setColumns({"ADSOYADI", "ODANO", "ODAUCTL", "TOPODATL", "ODATIPI", "KONTIPI", "UYE", "RGTAR", "RCITAR"});
    const QList<QPair<const char*, const char*>> b{{"ADSOYADI", "Adı Soyadı"}, {"ODANO", "Odano"},
                                                   {"ODAUCTL", "Oda Ucret"}, {"TOPODATL", "T.Ucret"},
                                                   {"UYE", "M.Tipi"}, {"RGTAR", "Giriş"}, {"RCITAR", "Çıkış"}};
    for (const auto& [a, c] : b)
        g->setCaption(QString::fromLatin1(a), QString::fromUtf8(c));
}

} // namespace

// The window is bound to the data module's QGIDEN, so its rows and current row are the ones every
// other user of QGIDEN sees.
TfGIDEN::TfGIDEN(QWidget* parent) : ListWindow(&DMSTOK->QGIDEN, parent) {
    setObjectName(QStringLiteral("fGIDEN"));
    setWindowTitle(QStringLiteral("Otelden Çıkış Yapan Misafir Bilgileri"));
    grid()->setFilterRowVisible(true);
    grid()->setFooterCount(QStringLiteral("ID"));
    grid()->setLayoutName(QStringLiteral("GidenListe"));
    setReportKey(QStringLiteral("GidenListesi"));
    // Reached through the tab strip before the list was ever opened: it opens as from the menu.
    if (!DMSTOK->QGIDEN.isOpen())
        GidenAcilisListesi(ProgramTarihi(*DMSTOK->bag));
    // The label is built after the possible opening above, so it matches what QGIDEN holds now.
    LBLGUN = new QLabel(listelenen(), this);
    LBLGUN->setObjectName(QStringLiteral("LBLGUN"));
    LBLGUN->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt; color: #1f4e79;"));
    mainLayout()->insertWidget(0, LBLGUN);

    // Each call adds a caption and its box to the command bar, in that order, and returns the box.
    auto kutu = [this](const QString& ad, const QString& etiket) {
        auto* l = new QLabel(etiket, this);
        commandBar()->addWidget(l);
        auto* e = new QLineEdit(this);
        e->setObjectName(ad);
        l->setBuddy(e);   // a "&" in the caption is the Alt key of the box, not a character
        commandBar()->addWidget(e);
        return e;
    };
    Edit1 = kutu(QStringLiteral("Edit1"), QStringLiteral("Fiş No (ID)"));
    Edit2 = kutu(QStringLiteral("Edit2"), QStringLiteral("Adı Soyadı (İçinde geçen)"));
    ARA_CARIKODU = kutu(QStringLiteral("ARA_CARIKODU"), QStringLiteral("Cari &Kodu"));
    // The button and F11 are one command: every departed stay, the grid's filter kept.
    setFullList([this] { TumListe(); }, true);
    addCommand(QStringLiteral("BtnTumListe"), QStringLiteral("F11 Tüm Liste"), [this] { fullList(); });
    addCommand(QStringLiteral("BtnFolyo"), QStringLiteral("&Folyo Bilgileri"), [this] { FolyoBilgileri(); });
    addCommand(QStringLiteral("BtnYazdir"), QStringLiteral("F12 Yazdır"), [this] { Yazdir(); },
               QKeySequence(Qt::Key_F12));
    addCommand(QStringLiteral("BtnExcel"), QStringLiteral("Ecxel Aktar"), [this] { exportRows(); });
    commandBar()->addStretch();
    addCommand(QStringLiteral("BtnKapat"), QStringLiteral("Kapat"), [this] { reject(); });
    addMenuCommand(QStringLiteral("Folyo Bilgileri"), [this] { FolyoBilgileri(); });
    addMenuCommand(QStringLiteral("Rapor Önizleme"), [this] { Yazdir(); });
    addMenuCommand(QStringLiteral("Liste >  Ecxel Aktar"), [this] { exportRows(); });
    addMenuCommand(QStringLiteral("Listeyi Kaydet"), [this] { saveLayout(); });

    // The companions follow the list's row; open from the start so the grid shows its columns.
    Dataset& beraber = DMSTOK->TGIDENBERABER;
    // The dataset is seeded only if closed: from the current QGIDEN row, or with -1 when the list
    // is closed or has no row.
    if (!beraber.isOpen()) {
        Dataset& g = DMSTOK->QGIDEN;
        beraber.setParam(QStringLiteral("ID"), g.isOpen() && !g.isEmpty() ? g.field(QStringLiteral("ID")).value()
                                                                          : QVariant(-1));
        beraber.open();
    }
    beraberGrid = new kp::ui::DataGrid(this);
    beraberGrid->setObjectName(QStringLiteral("beraberGrid"));
    beraberGrid->setDataset(&beraber);
    beraberSutunlari(beraberGrid);
    beraberGrid->setMaximumHeight(180);
    mainLayout()->addWidget(beraberGrid);
    // The key "giden" marks this list's own tab in the strip.
    sekmeler = ListeSekmeleri(this, QStringLiteral("giden"));
    mainLayout()->addWidget(sekmeler);

    // A debounce: every edit restarts the 300 ms single-shot timer. Typing "Ali" quickly therefore
    // runs one search, 300 ms after the last key.
    zamanlayici_ = new QTimer(this);
    zamanlayici_->setSingleShot(true);
    zamanlayici_->setInterval(300);
    connect(zamanlayici_, &QTimer::timeout, this, [this] { GidenAra(); });
    for (QLineEdit* e : {Edit1, Edit2, ARA_CARIKODU})
        connect(e, &QLineEdit::textEdited, zamanlayici_, qOverload<>(&QTimer::start));
    // Enter in the number box moves to the name box, and Enter there searches at once. The
    // account-code box searches only through the timer.
    connect(Edit1, &QLineEdit::returnPressed, Edit2, qOverload<>(&QWidget::setFocus));
    connect(Edit2, &QLineEdit::returnPressed, this, [this] { GidenAra(); });
    resize(1100, 650);
}

TfGIDEN::~TfGIDEN() {
    // The destructor closes the companions, so the next window re-seeds them from QGIDEN's current
    // row. QGIDEN itself stays open, matching the kept label text.
    grid()->clearFilter();
    DMSTOK->TGIDENBERABER.close();
}

void TfGIDEN::GidenAra() {
    // A pending timeout is stopped, so a search started by Enter is not run a second time 300 ms
    // later.
    zamanlayici_->stop();
    Params p;
    const QString kosul = GidenAramaKosulu(Edit1->text().trimmed(), Edit2->text().trimmed(),
                                           ARA_CARIKODU->text().trimmed(), p);
    // Search results come newest departure first.
    DMSTOK->TabloAcIlk(DMSTOK->QGIDEN, QStringLiteral("GIDEN"), kosul, p, QStringLiteral("RCITAR DESC"));
    listelenen() = QStringLiteral("Arama Sonucu");
    LBLGUN->setText(listelenen());
}

void TfGIDEN::TumListe() {
    // No condition is applied here, and the full list is ordered by arrival date, newest first,
    // unlike the search, which is ordered by departure.
    DMSTOK->TabloAc(DMSTOK->QGIDEN, QStringLiteral("GIDEN"), {}, {}, QStringLiteral("RGTAR DESC"));
    listelenen() = QStringLiteral("Tüm Liste");
    LBLGUN->setText(listelenen());
}

void TfGIDEN::FolyoBilgileri() {
    Dataset& q = DMSTOK->QGIDEN;
    // A closed or empty list gets the warning, while a row whose ID is null returns silently.
    if (!q.isOpen() || q.isEmpty()) {
        DMSTOK->Uyari(QStringLiteral("RecordCount Kayıt Seçmeden İşlem Yapamazsınız !"));
        return;
    }
    if (q.field(QStringLiteral("ID")).isNull())
        return;
    // The dialog is destroyed in the inner scope before tFolyoArv is closed, so its folio grid is
    // gone first. Because the dataset is closed, the next dialog opens it again.
    runAndRefocus([this] {
        {
            TFGidenFolyo f(this);
            kp::ui::ModalScope kapsam;
            f.exec();
        }
        DMSTOK->tFolyoArv.close();
    });
}

void TfGIDEN::Yazdir() {
    DMSTOK->QGIDEN.first();
    print();
}

// --- one departed stay ------------------------------------------------------------------------

TFGidenFolyo::TFGidenFolyo(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FGidenFolyo"));
    setWindowTitle(QStringLiteral("Giden/ Misafir Folyo Bilgileri"));
    // The boxes are filled once, from QGIDEN's current row at construction; later moves of the
    // list do not update them.
    Dataset& g = DMSTOK->QGIDEN;
    auto* ana = new QVBoxLayout(this);
    auto* sayfalar = new QTabWidget(this);
    auto* bilgi = new QWidget(sayfalar);
    auto* form = new QGridLayout(bilgi);
    // Column (and box name), caption, and the member that keeps the box where code reads it.
    struct Alan {
        const char* ad;
        const char* etiket;
        QLineEdit** uye = nullptr;
    };
    // Only the "Fiş No" box is kept in a member, because Yazdir reads the stay number from its
    // text.
    const QList<Alan> alanlar{
        {"AdSoyadi", "Adı Soyadı"}, {"ID", "Fiş No", &ID}, {"UYE", "Misafir Tipi"}, {"CARIKODU", "Cari Kodu"},
        {"GRUPKODU", "Grup Kodu"}, {"ODANO", "Oda No"}, {"CINSAAT", "C/In Saati"}, {"COUTSAAT", "C/Out Saati"},
        {"ODEYEN", "Ödeyen"}, {"SATIS", "Konaklama"}, {"ODAUCTL", "Oda Ücreti"}, {"RGTAR", "Giriş Tar."},
        {"RCITAR", "Çıkış Tar."}, {"GECE", "Gece"}};
    int i = 0;
    for (const auto& [ad, etiket, uye] : alanlar) {
        const QString alan = QString::fromLatin1(ad);
        auto* e = new QLineEdit(bilgi);
        e->setObjectName(alan);
        if (uye)
            *uye = e;
        e->setReadOnly(true);
        if (g.isOpen() && !g.isEmpty()) {
            const kp::db::Field f = g.field(alan);
            // The suffix test catches CINSAAT and COUTSAAT, which show as hours and minutes.
            if (alan.endsWith(QLatin1String("SAAT")))
                e->setText(SaatMetni(f.value(), QStringLiteral("HH:mm")));
            else if (alan == QLatin1String("ODAUCTL"))
                e->setText(f.asPara().toString(2));   // an amount, as every amount shows: 1.500,00
            else
                e->setText(f.value().typeId() == QMetaType::QDate ? f.asDate().toString(QStringLiteral("dd.MM.yyyy"))
                                                                  : f.asString());
        }
        // Fields go two to a row. For example, i = 5 (ODANO) lands in row 2, with its caption in
        // column 2 and its box in column 3; the 14 fields fill 7 rows.
        form->addWidget(new QLabel(QString::fromUtf8(etiket), bilgi), i / 2, (i % 2) * 2);
        form->addWidget(e, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    sayfalar->addTab(bilgi, QStringLiteral("Konaklama ve Ücret Bil&gileri"));
    beraberGrid = new kp::ui::DataGrid(sayfalar);
    beraberGrid->setObjectName(QStringLiteral("beraberGrid"));
    beraberGrid->setDataset(&DMSTOK->TGIDENBERABER);
    beraberGrid->setColumns({"ADSOYADI", "CINSIYET", "ODANO", "ODAUCTL", "ODATIPI", "TCKIMLIK", "UYE", "DURUM",
                             "RGTAR", "RCITAR", "GECE"});
    sayfalar->addTab(beraberGrid, QStringLiteral("&Beraberindekilerin Listesi"));
    ana->addWidget(sayfalar);

    Dataset& arv = DMSTOK->tFolyoArv;
    // The folio archive is opened only if closed; FolyoBilgileri closes it after the dialog.
    if (!arv.isOpen())
        arv.open();
    folyoGrid = new kp::ui::DataGrid(this);
    folyoGrid->setObjectName(QStringLiteral("folyoGrid"));
    folyoGrid->setDataset(&arv);
    folyoGrid->setColumns({"FOLYONO", "TARIH", "SAAT", "KISINO", "DEPT", "ENO", "NOTE", "BORC", "ADISYON", "IADE",
                           "TTARIH", "TSAAT", "IT", "KULLANICI", "EKBILGI", "RECID", "GELIR", "ID", "YIYECEK",
                           "ICECEK"});
    // The footer shows the sum of BORC over the folio lines.
    folyoGrid->setFooterSum(QStringLiteral("BORC"));
    SaatSutunlari(folyoGrid, {QStringLiteral("SAAT"), QStringLiteral("TSAAT")});
    ana->addWidget(folyoGrid, 1);

    auto* bar = new QHBoxLayout;
    auto* yaz = new QPushButton(QStringLiteral("F12 Yazdır"), this);
    yaz->setObjectName(QStringLiteral("BTNYAZDIR"));
    auto* excel = new QPushButton(QStringLiteral("Ecxel Aktar"), this);
    excel->setObjectName(QStringLiteral("BTNEXCEL"));
    auto* kapat = new QPushButton(QStringLiteral("Kapat"), this);
    kapat->setObjectName(QStringLiteral("bkapat"));
    bar->addWidget(yaz);
    bar->addWidget(excel);
    bar->addStretch();
    bar->addWidget(kapat);
    ana->addLayout(bar);
    connect(yaz, &QPushButton::clicked, this, [this] { Yazdir(); });
    connect(excel, &QPushButton::clicked, this, [this] { DMSTOK->ExceleAktar(*folyoGrid->view()); });
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject);
    // The four print datasets get their connection here but are opened only by Yazdir.
    for (Dataset* ds : {&QREZ, &QYBERE, &QYFAT, &QFOLYO})
        ds->setConnection(DMSTOK->bag);
    resize(1000, 650);
}

void TFGidenFolyo::keyPressEvent(QKeyEvent* e) {
    // F12 prints, and every other key keeps QDialog's handling, so Escape still closes the dialog.
    if (e->key() == Qt::Key_F12) {
        Yazdir();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TFGidenFolyo::Yazdir() {
    bool tamam = false;
    // An empty or non-numeric "Fiş No" leaves tamam false, and nothing is opened or printed.
    const qint64 id = ID ? ID->text().toLongLong(&tamam) : 0;
    if (!tamam)
        return;
    auto ac = [](Dataset& ds, const QString& sql, const QVariant& deger) {
        SorguAc(ds, sql, {{QStringLiteral("ID"), deger}});
    };
    ac(QREZ, QStringLiteral("SELECT * FROM GIDEN WHERE ID = :ID"), id);
    ac(QYBERE, QStringLiteral("SELECT * FROM GIDENBERABER WHERE RFNO = :ID"), id);
    // EFATURA's MKODU is bound as the number's text, while the other three queries bind the number
    // itself.
    ac(QYFAT, QStringLiteral("SELECT * FROM EFATURA WHERE MKODU = :ID ORDER BY FaturaTarih, FaturaNo ASC"),
       QString::number(id));
    // Folio lines are ordered by date and then by time, so the print reads in posting order.
    ac(QFOLYO, QStringLiteral("SELECT * FROM FOLYOARV WHERE FOLYONO = :ID ORDER BY TARIH, SAAT ASC"), id);
    RaporIstegi istek(QStringLiteral("GidenFolyo"));
    istek.kume(QStringLiteral("QREZ"), QREZ)
        .kume(QStringLiteral("QYBERE"), QYBERE)
        .kume(QStringLiteral("QYFAT"), QYFAT)
        .kume(QStringLiteral("QFOLYO"), QFOLYO);
    RaporSec(istek, this);
    // The datasets are closed after the print, so each print reads the stay afresh.
    for (Dataset* ds : {&QREZ, &QYBERE, &QYFAT, &QFOLYO})
        ds->close();
}

// --- the whole table -----------------------------------------------------------------------------

TfTarihRapor::TfTarihRapor(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fTarihRapor"));
    setWindowTitle(QStringLiteral("Otelden Çıkış Yapan Misafir Bilgileri"));
    // Unlike TfGIDEN, this report uses datasets it owns, not the data module's.
    liste.setConnection(DMSTOK->bag);
    liste.setSql(QStringLiteral("SELECT * FROM GIDEN ORDER BY RCITAR DESC"));
    beraber.setConnection(DMSTOK->bag);
    beraber.setSql(QStringLiteral("SELECT * FROM GIDENBERABER WHERE RFNO = :ID"));
    // The master link fills beraber's ID parameter from the list's current ID, so the companions
    // follow the list's row.
    beraber.setMaster(&liste, {{QStringLiteral("ID"), QStringLiteral("ID")}});
    // Open from the start, empty until the list is read: the grid shows its columns, and then
    // follows the list's row, so the screen and the print show each stay's companions.
    beraber.open();
    auto* ana = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* tum = new QPushButton(QStringLiteral("Tüm liste"), this);
    tum->setObjectName(QStringLiteral("BtnTumListe"));
    auto* yaz = new QPushButton(QStringLiteral("&Yazdır"), this);
    yaz->setObjectName(QStringLiteral("BtnYazdir"));
    auto* kapat = new QPushButton(QStringLiteral("Kapat"), this);
    kapat->setObjectName(QStringLiteral("BtnKapat"));
    bar->addWidget(tum);
    bar->addWidget(yaz);
    bar->addStretch();
    bar->addWidget(kapat);
    ana->addLayout(bar);
    grid = new kp::ui::DataGrid(this);
    grid->setObjectName(QStringLiteral("Grid"));
    grid->setDataset(&liste);
    grid->setFilterRowVisible(true);
    grid->setFilterPrompt(QStringLiteral("Arama için tıklayınız"));
    grid->setFooterCount(QStringLiteral("ID"));
    ana->addWidget(grid, 1);
    beraberGrid = new kp::ui::DataGrid(this);
    beraberGrid->setObjectName(QStringLiteral("beraberGrid"));
    beraberGrid->setDataset(&beraber);
    beraberGrid->setColumns({"ADSOYADI", "ODANO", "RGTAR", "RCITAR", "ODAUCTL", "TOPODATL", "UYE", "CINSIYET",
                             "KIMSERINO", "BABAADI", "DOGUMYERI", "IL", "ILCE", "MEBSISNO", "BANDROL", "GRUP",
                             "ODATIPI", "KONTIPI", "DURUM", "GECE"});
    const QList<QPair<const char*, const char*>> b{{"ADSOYADI", "Adı Soyadı"}, {"ODANO", "Oda No"},
                                                   {"RGTAR", "Giriş"}, {"RCITAR", "Çıkış"}, {"ODAUCTL", "Ücreti"},
                                                   {"TOPODATL", "Toplam"}, {"UYE", "Mis Tipi"},
                                                   {"CINSIYET", "Cinsiyet"}};
    for (const auto& [a, c] : b)
        beraberGrid->setCaption(QString::fromLatin1(a), QString::fromUtf8(c));
    beraberGrid->setMaximumHeight(200);
    ana->addWidget(beraberGrid);
    connect(tum, &QPushButton::clicked, this, [this] { TumListe(); });
    connect(yaz, &QPushButton::clicked, this, [this] { Yazdir(); });
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject);
    resize(1100, 650);
}

void TfTarihRapor::TumListe() {
    // Closing and reopening reads the whole table again, newest departure first.
    liste.close();
    liste.open();
    // The companions are reopened only if something closed them.
    if (!beraber.isOpen())
        beraber.open();
}

void TfTarihRapor::Yazdir() {
    // Before the list is read, there is nothing to print and nothing happens.
    if (!liste.isOpen())
        return;
    RaporIstegi istek(QStringLiteral("OtelGidenListesi"));
    // The list goes to the templates as the grid's visible rows and columns, in grid order, with
    // the filter text. The companions go as their dataset.
    istek.liste(QStringLiteral("DBQGIDEN"), liste, GorunenSatirlar(*grid->model()), grid->filterText())
        .sutunlar(GorunenSutunlar(*grid->view(), liste));
    istek.kume(QStringLiteral("DBTGIDENBERABER"), beraber);
    RaporSec(istek, this);
}
