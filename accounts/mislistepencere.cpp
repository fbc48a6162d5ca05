/*
 * Two windows over MISAFIR. TFMisListe shows the data module's shared QMisafir query with two
 * search boxes, a title label and commands; TFMisIsl is the card window it opens to add a card or
 * to show and then edit one. The list filters through MisafirAramaKosulu once typing pauses,
 * deletes through MisafirSil, and on SecKapat hands the current MKODU to hedef_ and accepts. The
 * card keeps okunan_, the row as MisafirGoster read it together with the boxes as then filled, and
 * its save passes that to MisafirKaydet so only the changed boxes are written. After a save, and
 * after a conflict, the card is read again from the database; a save also moves the open list to
 * the saved ID.
 */
#include "accounts/mislistepencere.h"

#include "accounts/misafir.h"
#include "platform/db/dberror.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/messages.h"
#include "hotel/dms.h"
#include "hotel/oturum.h"
#include "hotel/programtarihi.h"
#include "hotel/yardimci.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using kp::db::Dataset;

// --- list ----------------------------------------------------------------------------------------

TFMisListe::TFMisListe(QWidget* parent) : kp::ui::ListWindow(&DMSTOK->QMisafir, parent) {
    setObjectName(QStringLiteral("FMisListe"));
    setWindowTitle(QStringLiteral("Misafir Kart Listesi"));
    auto* g = grid();
    g->setObjectName(QStringLiteral("K_"));
    g->setColumns({QStringLiteral("MKODU"), QStringLiteral("UNVAN"), QStringLiteral("ADISOYADI"), QStringLiteral("CEPTEL"),
                   QStringLiteral("VERGIDAI"), QStringLiteral("VERGINO"), QStringLiteral("FAX"), QStringLiteral("ADRES"),
                   QStringLiteral("ADRES1"), QStringLiteral("ISTEL"), QStringLiteral("ID"), QStringLiteral("KULLANICI"),
                   QStringLiteral("EMAIL"), QStringLiteral("TARIH")});
    g->setCaption(QStringLiteral("MKODU"), QStringLiteral("M.Kodu"));
    g->setCaption(QStringLiteral("UNVAN"), QStringLiteral("Ünvanı"));
    g->setCaption(QStringLiteral("ADISOYADI"), QStringLiteral("Adı / Soyadı"));
    g->setCaption(QStringLiteral("CEPTEL"), QStringLiteral("Cep Tel"));
    g->setCaption(QStringLiteral("VERGIDAI"), QStringLiteral("Vergi Dai."));
    g->setCaption(QStringLiteral("VERGINO"), QStringLiteral("Vergi No"));
    g->setCaption(QStringLiteral("ADRES"), QStringLiteral("Adres"));
    g->setCaption(QStringLiteral("ADRES1"), QStringLiteral("Adres 2"));
    g->setCaption(QStringLiteral("ISTEL"), QStringLiteral("İş Tel"));
    g->setCaption(QStringLiteral("KULLANICI"), QStringLiteral("Kullanıcı"));
    g->setCaption(QStringLiteral("EMAIL"), QStringLiteral("E Mail"));
    g->setCaption(QStringLiteral("TARIH"), QStringLiteral("Tarih"));
    g->setFilterRowVisible(true);
    g->setFilterPrompt(QStringLiteral("Arama için tıklayınız"));
    // The footer shows the row count over MKODU.
    g->setFooterCount(QStringLiteral("MKODU"));
    g->setLayoutName(QStringLiteral("MisListe"));
    // Activating a row goes through SecKapat, which does nothing unless hedef_ is set.
    connect(g, &kp::ui::DataGrid::rowActivated, this, [this] { SecKapat(); });

    // The search boxes above the grid, and the current card's title.
    auto* arama = new QHBoxLayout;
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    auto* l1 = new QLabel(QStringLiteral("&M. Kodu"), this);
    l1->setBuddy(Edit1);
    auto* l2 = new QLabel(QStringLiteral("&Unvanı"), this);
    l2->setBuddy(Edit2);
    LBLUNVAN = new QLabel(this);
    LBLUNVAN->setObjectName(QStringLiteral("LBLUNVAN"));
    QFont f = LBLUNVAN->font();
    f.setBold(true);
    LBLUNVAN->setFont(f);
    arama->addWidget(l1);
    arama->addWidget(Edit1);
    arama->addWidget(l2);
    arama->addWidget(Edit2, 1);
    arama->addWidget(LBLUNVAN, 1);
    mainLayout()->insertLayout(1, arama);
    // Debounce: each text change restarts this single-shot timer, so the list is filtered once,
    // 300 ms after the last keystroke.
    arama_ = new QTimer(this);
    arama_->setSingleShot(true);
    arama_->setInterval(300);
    connect(arama_, &QTimer::timeout, this, [this] { ListeFiltrele(); });
    connect(Edit1, &QLineEdit::textChanged, arama_, qOverload<>(&QTimer::start));
    connect(Edit2, &QLineEdit::textChanged, arama_, qOverload<>(&QTimer::start));
    connect(Edit1, &QLineEdit::returnPressed, Edit2, qOverload<>(&QWidget::setFocus));
    // Stops a pending timer first, so Return filters now and not a second time when the timer
    // fires.
    connect(Edit2, &QLineEdit::returnPressed, this, [this] { arama_->stop(); ListeFiltrele(); });
    // Shows the current row's title, or clears the label when the query is closed or empty; it
    // follows both row moves and full re-reads.
    auto unvanGoster = [this] {
        const Dataset& q = DMSTOK->QMisafir;
        LBLUNVAN->setText(q.isOpen() && !q.isEmpty() ? q.field(QStringLiteral("UNVAN")).asString() : QString());
    };
    connect(&DMSTOK->QMisafir, &Dataset::currentRowChanged, this, unvanGoster);
    connect(&DMSTOK->QMisafir, &Dataset::rowsReset, this, unvanGoster);

    addCommand(QStringLiteral("BTNYENI"), QStringLiteral("F2 Yeni"), [this] { runAndRefocus([this] { Yeni(); }); },
               QKeySequence(Qt::Key_F2));
    addCommand(QStringLiteral("dxButton8"), QStringLiteral("&Göster"), [this] { runAndRefocus([this] { Goster(); }); });
    // "&Tüm Liste" has no key: F11 does nothing here.
    setFullList([] { ListeAc(); }, true);
    removeKey(Qt::Key_F11);
    addCommand(QStringLiteral("AdvGlowButton3"), QStringLiteral("&Tüm Liste"), [this] { fullList(); });
    setReportKey(QStringLiteral("MisListe"));
    // Disabled when no print handler is registered for the report key.
    addCommand(QStringLiteral("bTNyazdir"), QStringLiteral("F12 Yazdır"), [this] { print(); })->setEnabled(hasPrintHandler());
    addCommand(QStringLiteral("dxButton11"), QStringLiteral("Seç Kapat"), [this] { SecKapat(); });
    addCommand(QStringLiteral("BTNEXCEL"), QStringLiteral("Ecxel Aktar"), [this] { DMSTOK->ExceleAktar(*grid()->view()); });
    auto* yardim = new QToolButton(this);
    yardim->setObjectName(QStringLiteral("YardimciIslemler"));
    yardim->setText(QStringLiteral("Yardımcı İşlemler"));
    yardim->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(yardim);
    menu->addAction(QStringLiteral("Listeyi Kaydet"), this, [this] { saveLayout(); })
        ->setObjectName(QStringLiteral("ListeyiKaydet1"));
    menu->addAction(QStringLiteral("Seçili Kayıtı Sil"), this, [this] { Sil(); })
        ->setObjectName(QStringLiteral("SeiliKaytsil1"));
    yardim->setMenu(menu);
    commandBar()->addWidget(yardim);
    commandBar()->addStretch();
    addCommand(QStringLiteral("bkapat"), QStringLiteral("Kapat"), [this] { reject(); });
    // An already open query is left alone, so a list the opener filtered keeps its rows.
    if (!dataset()->isOpen())
        ListeAc();
    // Fills the label for the row the query already stands on, since no signal fires for it.
    unvanGoster();
}

void TFMisListe::ListeAc() {
    Dataset& q = DMSTOK->QMisafir;
    q.close();
    // Drops the bound values of an earlier search before the unfiltered SQL is set.
    q.clearParams();
    q.setSql(QStringLiteral("SELECT * FROM MISAFIR ORDER BY MKODU ASC"));
    q.open();
}

void TFMisListe::ListeFiltrele() {
    kp::db::Params p;
    const QString kosul = MisafirAramaKosulu(Edit1->text(), Edit2->text(), p);
    // A filtered list is ordered newest ID first, while ListeAc orders by MKODU.
    DMSTOK->TabloAcIlk(DMSTOK->QMisafir, QStringLiteral("MISAFIR"), kosul, p, QStringLiteral("ID DESC"));
}

void TFMisListe::Yeni() {
    // Without the add right the command returns silently.
    if (!oturum().AktifKullanici.EKLE)
        return;
    TFMisIsl f(this);
    f.YeniMisafir();
    kp::ui::ModalScope kapsam;
    f.exec();
}

void TFMisListe::Goster() {
    const Dataset& q = *dataset();
    // No current row, or a row without ID: nothing opens.
    if (!q.isOpen() || q.isEmpty() || q.field(QStringLiteral("ID")).isNull())
        return;
    TFMisIsl f(this);
    f.MisafirGoster(q.field(QStringLiteral("ID")).asString());
    kp::ui::ModalScope kapsam;
    f.exec();
}

void TFMisListe::SecKapat() {
    const Dataset& q = *dataset();
    // Without a target callback, or without a row, the window stays open.
    if (!hedef_ || !q.isOpen() || q.isEmpty())
        return;
    hedef_(q.field(QStringLiteral("MKODU")).asString());
    accept();
}

void TFMisListe::Sil() {
    // Without the delete right the command returns silently, before any warning.
    if (!oturum().AktifKullanici.SIL)
        return;
    Dataset& q = *dataset();
    if (!q.isOpen() || q.isEmpty() || q.field(QStringLiteral("ID")).isNull()) {
        Uyari(QStringLiteral("Kayıt Seçmeden İşlem Yapamazsınız !"));
        return;
    }
    if (!Onay(QStringLiteral("Kayıt Silmek\r\nKaydı Silmek İstiyormusunuz")))
        return;
    // The row as the list read it lets MisafirSil refuse a card changed at another desk since.
    const QString red = MisafirSil(*DMSTOK->bag, q.field(QStringLiteral("ID")).asInt64(), kp::db::currentRow(q));
    if (!red.isEmpty()) {
        Uyari(red);
        // A card another workstation changed or deleted since the list read it: shown as it is now.
        if (red == kp::db::ChangedRowMessage || red == kp::db::DeletedRowMessage) {
            DMSTOK->YenileKonumla(q, QStringLiteral("ID"));
            grid()->view()->setFocus();
        }
        return;
    }
    Uyari(QStringLiteral("Silindi"));
    // The list is read again so the deleted card leaves it.
    DMSTOK->YenileKonumla(q, QStringLiteral("ID"));
    grid()->view()->setFocus();
}

void TFMisListe::done(int r) {
    // The grid's filter row is cleared before the window closes.
    grid()->clearFilter();
    kp::ui::ListWindow::done(r);
}

// --- card -----------------------------------------------------------------------------------------

TFMisIsl::TFMisIsl(QWidget* parent) : kp::ui::RecordWindow(parent) {
    setObjectName(QStringLiteral("FMisIsl"));
    setWindowTitle(QStringLiteral("Misafir  Girişi"));
    setWatchedConnection(DMSTOK->bag);
    // The ID, date and user boxes are read-only; only the code fills them.
    auto baslikKutusu = [this](const QString& ad, const QString& etiket) {
        auto* l = new QLabel(etiket, this);
        auto* e = new QLineEdit(this);
        e->setObjectName(ad);
        e->setReadOnly(true);
        e->setMaximumWidth(110);
        headerPanel()->addWidget(l);
        headerPanel()->addWidget(e);
        return e;
    };
    TXTID = baslikKutusu(QStringLiteral("TXTID"), QStringLiteral("Id No ......"));
    TXTTARIH = baslikKutusu(QStringLiteral("TXTTARIH"), QStringLiteral("Tarih"));
    TXTKULLANICI = baslikKutusu(QStringLiteral("TXTKULLANICI"), QStringLiteral("Kullanıcı"));

    auto* govde = new QVBoxLayout(body());
    panel_ = new QWidget(body());
    panel_->setObjectName(QStringLiteral("KAYITPANELI"));
    auto* form = new QFormLayout(panel_);
    const QList<QPair<QString, QString>> etiketler{
        {QStringLiteral("MKODU"), QStringLiteral("M.Kodu..............")},
        {QStringLiteral("UNVAN"), QStringLiteral("Ünvanı.......................")},
        {QStringLiteral("ADISOYADI"), QStringLiteral("Adı / Soyadı..........")},
        {QStringLiteral("EMAIL"), QStringLiteral("E Mail..................")},
        {QStringLiteral("ADRES"), QStringLiteral("Adres.....................")},
        {QStringLiteral("ADRES1"), QString()},
        {QStringLiteral("VERGIDAI"), QStringLiteral("Vergi Dai/No...............")},
        {QStringLiteral("VERGINO"), QString()},
        {QStringLiteral("FAX"), QStringLiteral("Fax.......................")},
        {QStringLiteral("CEPTEL"), QStringLiteral("Cep Tel.....................")},
        {QStringLiteral("ISTEL"), QStringLiteral("İş Tel .................")},
    };
    // One box per column of MisafirAlanlari, named "TXT" plus the column and keyed by column in
    // kutular, which degerler and MisafirGoster walk.
    for (const auto& a : MisafirAlanlari()) {
        auto* e = new QLineEdit(panel_);
        e->setObjectName(QStringLiteral("TXT") + a.kolon);
        e->setMaxLength(a.kutuEn);
        kutular.insert(a.kolon, e);
        // The boxes code reaches beyond the column table.
        const std::pair<const char*, QLineEdit**> uyeler[] = {
            {"MKODU", &TXTMKODU}, {"UNVAN", &TXTUNVAN}, {"VERGIDAI", &TXTVERGIDAI}, {"VERGINO", &TXTVERGINO}};
        for (const auto& [kolon, uye] : uyeler)
            if (a.kolon == QLatin1String(kolon))
                *uye = e;
    }
    // VERGIDAI and VERGINO share one row at 3:2 width, so VERGINO gets no row of its own; ADRES1
    // sits on a row with an empty label under ADRES.
    for (const auto& [kolon, etiket] : etiketler) {
        if (kolon == QLatin1String("VERGIDAI")) {
            auto* satir = new QHBoxLayout;
            satir->addWidget(TXTVERGIDAI, 3);
            satir->addWidget(TXTVERGINO, 2);
            form->addRow(etiket, satir);
        } else if (kolon != QLatin1String("VERGINO")) {
            form->addRow(etiket, kutular.value(kolon));
        }
    }
    govde->addWidget(panel_);
    auto* dugmeler = new QHBoxLayout;
    auto dugme = [&](const QString& ad, const QString& baslik, std::function<void()> is) {
        auto* b = new QPushButton(baslik, this);
        b->setObjectName(ad);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, is);
        dugmeler->addWidget(b);
        return b;
    };
    dugme(QStringLiteral("btnKAYDET"), QStringLiteral("F5 Kaydet"), [this] { runSave(); });
    dugme(QStringLiteral("btnDUZELT"), QStringLiteral("F8 Düzelt"), [this] { runEdit(); });
    dugmeler->addStretch();
    setCloseButton(dugme(QStringLiteral("bkapat"), QStringLiteral("İptal Kapat"), [this] { close(); }));
    govde->addLayout(dugmeler);
    // The fields stay disabled until YeniMisafir or an edit enables them.
    panel_->setEnabled(false);
    resize(640, 420);
}

// Mode 2 makes saveRecord insert with id 0; ID "0" also keeps editRecord from running on the
// unsaved card.
void TFMisIsl::YeniMisafir() {
    for (QLineEdit* e : kutular)
        e->clear();
    TXTMKODU->setEnabled(true);
    TXTTARIH->setText(KisaTarih(ProgramTarihi(*DMSTOK->bag)));
    TXTID->setText(QStringLiteral("0"));
    TXTKULLANICI->setText(oturum().KullaniciAdi());
    setKayitModu(2);
    panel_->setEnabled(true);
    TXTMKODU->setFocus();
}

// When no row matches, the boxes keep their earlier text; okunan_ is still read again below.
void TFMisIsl::MisafirGoster(const QString& id) {
    QSqlQuery s = DMSTOK->bag->select(QStringLiteral("SELECT * FROM MISAFIR WHERE ID = :ID"),
                                      {{QStringLiteral("ID"), id.toLongLong()}});
    if (s.next()) {
        for (auto it = kutular.cbegin(); it != kutular.cend(); ++it)
            it.value()->setText(s.value(it.key()).toString());
        TXTID->setText(s.value(QStringLiteral("ID")).toString());
        TXTTARIH->setText(KisaTarih(TarihDegeri(s.value(QStringLiteral("TARIH")))));
        TXTKULLANICI->setText(s.value(QStringLiteral("KULLANICI")).toString());
    }
    okunan_.stored = kp::db::readRow(*DMSTOK->bag, QStringLiteral("MISAFIR"), QStringLiteral("ID"), id.toLongLong());
    // Taken from the boxes just filled, so the save compares the card's boxes against what they
    // showed right after this read.
    okunan_.shown = degerler();
    setKayitModu(0);
    panel_->setEnabled(false);
}

// TARIH goes in as the date parsed from the short date text in its box.
QMap<QString, QVariant> TFMisIsl::degerler() const {
    QMap<QString, QVariant> d;
    for (auto it = kutular.cbegin(); it != kutular.cend(); ++it)
        d.insert(it.key(), it.value()->text());
    d.insert(QStringLiteral("TARIH"), KisaTarihOku(TXTTARIH->text()));
    d.insert(QStringLiteral("KULLANICI"), TXTKULLANICI->text());
    return d;
}

void TFMisIsl::editRecord() {
    // Needs the edit right and a saved card (ID not "0").
    if (!oturum().AktifKullanici.DUZELT || TXTID->text() == QLatin1String("0"))
        return;
    // Reads the card again so the edit starts from the stored row and a fresh okunan_.
    MisafirGoster(TXTID->text());
    setKayitModu(1);
    panel_->setEnabled(true);
    // A code that bookings carry stays as it is.
    QLineEdit* kod = TXTMKODU;
    // The code box is disabled while a reservation or stay carries the code, and focus then goes
    // to the title.
    kod->setEnabled(!MisafirRezervasyonda(*DMSTOK->bag, kod->text()));
    (kod->isEnabled() ? kod : TXTUNVAN)->setFocus();
}

void TFMisIsl::saveRecord() {
    // Mode 0 is a card only shown, so there is nothing to save.
    if (KayitModu() == 0) {
        Uyari(QStringLiteral("Kayitli"));
        return;
    }
    // Cleared so that only a conflict met by this save triggers the re-read below.
    okunan_.changedElsewhere = false;
    MisafirKayitSonucu r;
    {
        kp::ui::BusyCursor imlec;
        // Mode 2 inserts with id 0; only mode 1 passes okunan_, so the save writes just what the
        // card changed.
        r = MisafirKaydet(*DMSTOK->bag, degerler(), KayitModu() == 2 ? 0 : TXTID->text().toLongLong(),
                          KayitModu() == 1 ? &okunan_ : nullptr);
    }
    if (!r.tamam) {
        Uyari(r.mesaj);
        // The re-read replaces the edit and ends edit mode, since MisafirGoster sets mode 0.
        if (okunan_.changedElsewhere) {
            // Another workstation changed the card under the edit: show it as stored now.
            MisafirGoster(TXTID->text());
            return;
        }
        // A code that is taken or held by bookings puts focus back on the code box.
        if (r.kodHatasi)
            TXTMKODU->setFocus();
        return;
    }
    TXTID->setText(QString::number(r.id));
    // The list is moved to the saved ID only when its query is open.
    if (DMSTOK->QMisafir.isOpen())
        DMSTOK->YenileGit(DMSTOK->QMisafir, QStringLiteral("ID"), r.id);
    // The card as stored now, with what another workstation saved meanwhile.
    MisafirGoster(QString::number(r.id));
}
