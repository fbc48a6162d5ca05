/*
 * Lists checked-out stays (DURUM 'G') of REZERVAS in the shared DMSTOK->tcheckin dataset and acts
 * on the current one. Every load goes through oku, which reopens tcheckin with a condition and
 * refreshes the name and note labels. Showing the window loads the program date's departures. The
 * buttons load all departures, or those leaving or arriving on the picked date, and typing in a
 * search box loads matches after a pause. A second grid shows DMSTOK->Qberaber, and both shared
 * datasets are closed when the window goes.
 */
#include "reports/cout.h"

#include "accounts/cikis.h"
#include "accounts/konaklama.h"
#include "hotel/kolonboylari.h"
#include "platform/db/dialect.h"
#include "platform/db/search_condition.h"
#include "reports/gidenler.h"
#include "reservations/misafirliste.h"
#include "hotel/acicilar.h"
#include "hotel/cikti.h"
#include "hotel/dms.h"
#include "hotel/oturum.h"
#include "hotel/programtarihi.h"
#include "hotel/metingirisi.h"

#include <QAction>
#include <QApplication>
#include "platform/ui/typed_boxes.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

QString CoutAramaKosulu(const CoutAramasi& a, kp::db::Params& p) {
    // Starts from DURUM = 'G' and lets SearchCondition add each search field with its own
    // parameter name into p; the ID is compared as text through the CAST.
    return kp::db::SearchCondition(p, QStringLiteral("DURUM = 'G'"))
        .plain(a.id, QStringLiteral("CAST(ID AS VARCHAR(20))"), QStringLiteral("ARA_ID"))
        .folded(a.ad, QStringLiteral("ADSOYADI"), QStringLiteral("ARA_AD"))
        .plain(a.tcKimlik, QStringLiteral("TCKIMLIK"), QStringLiteral("ARA_TC"))
        .folded(a.cariKodu, QStringLiteral("CARIKODU"), QStringLiteral("ARA_CARI"))
        .sql();
}

bool CoutFaturaNoYaz(qint64 id, const std::optional<QString>& faturaNo, const QVariant& okunan) {
    // Returns false without the DUZELT right or without a positive id; otherwise returns what
    // DMSTOK->IslemYap reports for the work below.
    if (!oturum().AktifKullanici.DUZELT || id <= 0)
        return false;
    kp::db::Connection& bag = *DMSTOK->bag;
    const QString kullanici = oturum().KullaniciAdi();
    return DMSTOK->IslemYap([&] {
        // With a number, FATNO is written through KonaklamaKolonuYaz against the value read
        // earlier, with the user in DEGISIKLIK; with none, only DEGISIKLIK is set to the user,
        // fitted to the column by KolonaSigdir.
        if (faturaNo)
            KonaklamaKolonuYaz(bag, id, QStringLiteral("FATNO"), *faturaNo, okunan,
                               {{QStringLiteral("DEGISIKLIK"), kullanici}});
        else
            bag.exec(QStringLiteral("UPDATE REZERVAS SET DEGISIKLIK = :K WHERE ID = :I"),
                     {{QStringLiteral("K"), KolonaSigdir(QStringLiteral("REZERVAS"), QStringLiteral("DEGISIKLIK"), kullanici)},
                      {QStringLiteral("I"), id}});
    });
}

Tfcout::Tfcout(QWidget* parent) : ListWindow(&DMSTOK->tcheckin, parent) {
    setObjectName(QStringLiteral("fcout"));
    setWindowTitle(QStringLiteral("Check Out Misafir Bilgileri"));
    grid()->setCaption(QStringLiteral("ID"), QStringLiteral("FısNo"));
    grid()->setFilterRowVisible(true);
    grid()->setFooterCount(QStringLiteral("ID"));
    grid()->setLayoutName(QStringLiteral("coutListe"));
    setReportKey(QStringLiteral("CoutListesi"));

    // name line above the list, search bar
    DBTADSOYADI = new QLabel(this);
    DBTADSOYADI->setObjectName(QStringLiteral("DBTADSOYADI"));
    DBTADSOYADI->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt; color: #1f4e79;"));
    mainLayout()->insertWidget(0, DBTADSOYADI);
    auto* arama = new QHBoxLayout;
    // Each box restarts the single-shot timer on every keystroke, so the search runs once, 300 ms
    // after typing stops.
    auto kutu = [&](const char* ad, const QString& etiket, int en) {
        auto* l = new QLabel(etiket, this);
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(ad));
        e->setMaximumWidth(en);
        l->setBuddy(e);
        arama->addWidget(l);
        arama->addWidget(e);
        connect(e, &QLineEdit::textChanged, this, [this] { aramaZamani_->start(); });
        return e;
    };
    ARA_ID = kutu("ARA_ID", QStringLiteral("&Fiş No"), 90);
    ARA_AD = kutu("ARA_AD", QStringLiteral("&Adı Soyadı"), 200);
    // The box named ARA_ODANO takes the T.C. number and is passed as tcKimlik in CoutAra.
    ARA_ODANO = kutu("ARA_ODANO", QStringLiteral("T.C. KimlikNo"), 130);
    ARA_CARIKODU = kutu("ARA_CARIKODU", QStringLiteral("Cari &Kodu"), 110);
    arama->addSpacing(20);
    DateTimePicker1 = new kp::ui::DateBox(this);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    DateTimePicker1->setCalendarPopup(true);
    DateTimePicker1->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    arama->addWidget(DateTimePicker1);
    arama->addStretch();
    mainLayout()->insertLayout(1, arama);
    aramaZamani_ = new QTimer(this);
    aramaZamani_->setSingleShot(true);
    aramaZamani_->setInterval(300);
    connect(aramaZamani_, &QTimer::timeout, this, [this] { CoutAra(); });

    // The button and F11 are one command: every checked-out stay, the grid's filter kept.
    addCommand(QStringLiteral("BtnTumListe"), QStringLiteral("F11 Tüm Liste"), [this] { fullList(); });
    setFullList([this] { TumListe(); }, true);
    addCommand(QStringLiteral("BtnCikanlar"), QStringLiteral("Tarihinde Çıkanlar"), [this] { TarihindeCikanlar(); });
    addCommand(QStringLiteral("BtnGirenler"), QStringLiteral("Tarihinde Girenler"), [this] { TarihindeGirenler(); });
    addCommand(QStringLiteral("BtnFolyo"), QStringLiteral("&Folyo Bilgileri"), [this] { FolyoBilgileri(); });
    addCommand(QStringLiteral("BtnGeriAl"), QStringLiteral("C/In Geri Al"), [this] { CInGeriAl(); });
    addCommand(QStringLiteral("BtnYazdir"), QStringLiteral("F12 Yazdır"), [this] { Yazdir(); });
    addCommand(QStringLiteral("BtnExcel"), QStringLiteral("Ecxel Aktar"), [this] { exportRows(); });
    commandBar()->addStretch();
    addCommand(QStringLiteral("BtnKapat"), QStringLiteral("Kapat"), [this] { reject(); });

    // Context menu entries that run the same functions as the command buttons.
    auto eylem = [this](const QString& baslik, const char* ad, std::function<void()> is) {
        auto* a = new QAction(baslik, grid());
        a->setObjectName(QString::fromLatin1(ad));
        connect(a, &QAction::triggered, this, [is] { is(); });
        grid()->addMenuAction(a);
    };
    eylem(QStringLiteral("Folyo Bilgileri"), "FolyoBilgileri1", [this] { FolyoBilgileri(); });
    eylem(QStringLiteral("Konaklamaya Geri Al"), "KonaklamayaGeriAl1", [this] { CInGeriAl(); });
    eylem(QStringLiteral("Fatura No Yaz ?"), "FaturaNoYaz1", [this] { FaturaNoYaz(); });
    eylem(QStringLiteral("Rapor Önizleme"), "RaporOnizleme1", [this] { Yazdir(); });
    eylem(QStringLiteral("Liste > Ecxel Aktar"), "ListeExcelAktar1", [this] { exportRows(); });
    eylem(QStringLiteral("Listeyi Kaydet"), "ListeyiKaydet1", [this] { saveLayout(); });

    DBTNOTE = new QLabel(this);
    DBTNOTE->setObjectName(QStringLiteral("DBTNOTE"));
    mainLayout()->addWidget(DBTNOTE);
    BeraberGrid = new kp::ui::DataGrid(this);
    BeraberGrid->setObjectName(QStringLiteral("BeraberGrid"));
    BeraberGrid->setDataset(&DMSTOK->Qberaber);
    BeraberGrid->setColumns({"ADSOYADI", "ODANO", "ODAUCTL", "TOPODATL", "ODATIPI", "KONTIPI", "UYE", "RGTAR", "RCITAR"});
    const QList<QPair<const char*, const char*>> basliklar = {{"ADSOYADI", "Adı Soyadı"}, {"ODANO", "Odano"},
                                                              {"ODAUCTL", "Oda Ucret"},   {"TOPODATL", "T.Ucret"},
                                                              {"UYE", "M.Tipi"},          {"RGTAR", "Giriş"},
                                                              {"RCITAR", "Çıkış"}};
    // ODATIPI and KONTIPI keep their field names as captions.
    for (const auto& [alan, baslik] : basliklar)
        BeraberGrid->setCaption(QString::fromLatin1(alan), QString::fromUtf8(baslik));
    BeraberGrid->setMaximumHeight(160);
    mainLayout()->addWidget(BeraberGrid);
    // The guest lists' tab strip as the departed list has it: another list's tab closes this one.
    mainLayout()->addWidget(ListeSekmeleri(this, QStringLiteral("cout")));
    // The name and note labels follow both a reload and a move to another row.
    connect(grid()->model(), &QAbstractItemModel::modelReset, this, [this] { bilgiYaz(); });
    connect(grid()->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { bilgiYaz(); });
    // Qberaber is opened here only when it is not open already.
    if (!DMSTOK->Qberaber.isOpen())
        DMSTOK->Qberaber.open();
    resize(1200, 720);
}

Tfcout::~Tfcout() {
    // tcheckin and Qberaber belong to DMSTOK and are closed when the window goes; the grid's
    // filter is cleared first.
    grid()->clearFilter();
    DMSTOK->tcheckin.close();
    DMSTOK->Qberaber.close();
}

void Tfcout::showEvent(QShowEvent* e) {
    // Every show, not only the first, resets the picker to the program date and reloads that day's
    // departures.
    ListWindow::showEvent(e);
    DateTimePicker1->setDate(ProgramTarihi(*DMSTOK->bag));
    GunCikanlari();
}

void Tfcout::oku(const QString& kosul, const kp::db::Params& p, const QString& siralama) {
    // All loads go through here so the labels always match the new current row.
    DMSTOK->TabloAc(DMSTOK->tcheckin, QStringLiteral("REZERVAS"), kosul, p, siralama);
    bilgiYaz();
}

void Tfcout::bilgiYaz() {
    const kp::db::Dataset& t = DMSTOK->tcheckin;
    // A closed, empty or past-the-end dataset gives blank labels.
    const bool var = t.isOpen() && !t.isEmpty() && !t.eof();
    DBTADSOYADI->setText(var ? t.value(QStringLiteral("ADSOYADI")).toString() : QString());
    DBTNOTE->setText(var ? t.value(QStringLiteral("NOTE")).toString() : QString());
}

void Tfcout::GunCikanlari() {
    oku(QStringLiteral("DURUM = 'G' AND RCITAR = :T"), {{QStringLiteral("T"), ProgramTarihi(*DMSTOK->bag)}},
        QStringLiteral("RCITAR ASC"));
}

void Tfcout::TumListe() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    oku(QStringLiteral("DURUM = 'G'"), {}, QStringLiteral("RCITAR ASC"));
    QApplication::restoreOverrideCursor();
}

void Tfcout::TarihindeCikanlar() {
    oku(QStringLiteral("DURUM = 'G' AND RCITAR = :T"), {{QStringLiteral("T"), DateTimePicker1->date()}},
        QStringLiteral("RCITAR ASC"));
}

void Tfcout::TarihindeGirenler() {
    oku(QStringLiteral("DURUM = 'G' AND RGTAR = :T"), {{QStringLiteral("T"), DateTimePicker1->date()}},
        QStringLiteral("RGTAR ASC"));
}

void Tfcout::CoutAra() {
    aramaZamani_->stop();
    kp::db::Params p;
    const QString kosul = CoutAramaKosulu({ARA_ID->text(), ARA_AD->text(), ARA_ODANO->text(), ARA_CARIKODU->text()}, p);
    // Search results are ordered by arrival; the date lists are ordered by their own date.
    oku(kosul, p, QStringLiteral("RGTAR ASC"));
}

void Tfcout::FolyoBilgileri() {
    const kp::db::Dataset& t = DMSTOK->tcheckin;
    // Warns when there is no row; a row with a non-positive ID is skipped silently, and nothing
    // opens when no cikisFolyosu handler is set.
    if (!t.isOpen() || t.isEmpty()) {
        DMSTOK->Uyari(QStringLiteral("RecordCount Kayıt Seçmeden İşlem Yapamazsınız !"));
        return;
    }
    if (t.value(QStringLiteral("ID")).toLongLong() <= 0)
        return;
    if (Acicilar().cikisFolyosu)
        Acicilar().cikisFolyosu(this);
}

void Tfcout::FaturaNoYaz() {
    const kp::db::Dataset& t = DMSTOK->tcheckin;
    if (!oturum().AktifKullanici.DUZELT || !t.isOpen() || t.isEmpty())
        return;
    const qint64 id = t.value(QStringLiteral("ID")).toLongLong();
    const QVariant okunan = t.value(QStringLiteral("FATNO"));
    // The input starts with the stored FATNO; a result with no value makes CoutFaturaNoYaz stamp
    // only DEGISIKLIK.
    const auto no = MetinGirisi()(QStringLiteral("Fatura No Girişi "), QStringLiteral("Açıklama : "), okunan.toString());
    CoutFaturaNoYaz(id, no, okunan);
    // Written or refused, the row shows what is stored now.
    DMSTOK->YenileGit(DMSTOK->tcheckin, QStringLiteral("ID"), id);
}

void Tfcout::CInGeriAl() {
    const kp::db::Dataset& t = DMSTOK->tcheckin;
    if (!t.isOpen() || t.isEmpty())
        return;
    // After an undone check-out the list is reloaded with the program date's departures, whatever
    // list was shown before.
    if (CikisGeriAl(*DMSTOK, t.value(QStringLiteral("ID")).toLongLong()))
        GunCikanlari();
}

RaporIstegi Tfcout::YazdirmaIstegi() {
    RaporIstegi istek(reportKey());
    // The print gets the filtered, visible rows of tcheckin with the filter text under DBtcheckin
    // and Qberaber under DMtberaber.
    istek.liste(QStringLiteral("DBtcheckin"), DMSTOK->tcheckin, GorunenSatirlar(*grid()->model()), grid()->filterText())
        .kume(QStringLiteral("DMtberaber"), DMSTOK->Qberaber);
    return istek;
}

void Tfcout::Yazdir() {
    if (!DMSTOK->tcheckin.isOpen())
        return;
    RaporSec(YazdirmaIstegi(), this);
}
