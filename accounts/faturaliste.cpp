/*
 * Builds the invoice list window over the shared EFATURA dataset and turns its buttons, context
 * menu and dialogs into calls of the invoice commands. Handlers run through calistir and check the
 * permission rule with the current row's state. They take a snapshot of the row with currentRow,
 * run the command under DMSTOK->IslemYap, and then reload the dataset and move back to the same
 * ID. Cash approval needs three steps in order: DetayliArama fills the desk list, KasaTipiSec
 * builds the batch into parti_ and lists it, and KasaOnayiTamam approves that batch and lists what
 * it approved. The openers load the dataset for a mode, run the window modally and close both
 * datasets afterwards.
 */
#include "accounts/faturaliste.h"
#include "platform/ui/wrapping_bar.h"

#include "accounts/efaturaisl.h"
#include "accounts/fatura.h"
#include "accounts/faturaislem.h"
#include "platform/db/dataset.h"
#include "platform/db/dataset_model.h"
#include "platform/db/dialect.h"
#include "platform/db/dberror.h"
#include "platform/db/row_update.h"
#include "platform/db/search_condition.h"
#include "platform/sys/crash.h"
#include "platform/ui/messages.h"
#include "hotel/dms.h"
#include "hotel/konakhizmet.h"
#include "hotel/oturum.h"
#include "hotel/programtarihi.h"
#include "hotel/yardimci.h"

#include <QComboBox>
#include "platform/ui/typed_boxes.h"
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using kp::db::Dataset;

namespace {

// Every list window works on this one dataset of DMSTOK, which the openers close after the window
// ends.
Dataset& faturalar() { return DMSTOK->QEFATURA; }

// Every slot in this file runs its work through this wrapper around kp::sys::runReported.
void calistir(const std::function<void()>& is) { kp::sys::runReported(is); }

QPushButton* dugme(QWidget* ebeveyn, const char* ad, const QString& yazi) {
    auto* b = new QPushButton(yazi, ebeveyn);
    b->setObjectName(QString::fromLatin1(ad));
    // With autoDefault off, no button becomes the dialog's default, so pressing Enter in the
    // search boxes does not click one.
    b->setAutoDefault(false);
    return b;
}

// The grid's columns, in display order.
const QStringList Kolonlar = {
    "ID", "AliciVKN", "TcKimlikNo", "AliciMail", "MKODU", "FaturaTarih", "FaturaNo", "CARIKODU", "Toplam", "KDVTutar",
    "GenelToplam", "WebSite", "Unvan", "Adi", "Soyadi", "Adres", "KULLANICI", "KASA", "VergiDairesi", "FOLYONO", "AYIR",
    "Note", "YaziylaTutar", "MersisNo", "HizmetNo", "TicaretSicilNo", "Gonderim", "Senaryo", "KDV1Tutar", "KDV0Tutar",
    "ACIKLAMA", "Ilce", "Il", "EFatura", "VergilerDahilToplam", "KDV10Tutar", "KDV20Tutar"};

} // namespace

// A function-local static holds one preview hook shared by all list windows; it stays empty unless
// assigned, and KasaOnayiTamam calls it only when it is set.
std::function<void(TFEFaturaListe&)>& TFEFaturaListe::OnayOnizleyici() {
    static std::function<void(TFEFaturaListe&)> f;
    return f;
}

TFEFaturaListe::TFEFaturaListe(QWidget* parent, Mod mod) : kp::ui::ListWindow(&faturalar(), parent), mod_(mod) {
    setObjectName(QStringLiteral("FEFaturaListe"));
    setWindowTitle(mod == Mod::Cari ? QStringLiteral("Cari Listesi / Fatura Listesi") : QStringLiteral("Fatura Listesi"));
    auto* kok = new QVBoxLayout;
    // The window's own panels go into a new layout placed at the top of the layout ListWindow
    // already provides.
    mainLayout()->insertLayout(0, kok);

    PanelBaslik = new QWidget(this);
    PanelBaslik->setObjectName(QStringLiteral("PanelBaslik"));
    // the header's commands wrap onto a second row rather than cut their captions
    auto* bl = new kp::ui::WrappingBar;
    PanelBaslik->setLayout(bl);
    bl->setContentsMargins(0, 0, 0, 0);
    LblBaslik = new QLabel(PanelBaslik);
    LblBaslik->setObjectName(QStringLiteral("LblBaslik"));
    DBAS = new kp::ui::DateBox(PanelBaslik);
    DBAS->setObjectName(QStringLiteral("DBAS"));
    DSON = new kp::ui::DateBox(PanelBaslik);
    DSON->setObjectName(QStringLiteral("DSON"));
    for (kp::ui::DateBox* d : {DBAS, DSON}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    }
    auto* bGoster = dugme(PanelBaslik, "BtnGoster", QStringLiteral("Göster"));
    auto* bTarih = dugme(PanelBaslik, "BtnTarihAraligi", QStringLiteral("Tarih Aralığı"));
    auto* bTc = dugme(PanelBaslik, "BtnTcDegis", QStringLiteral("T.C. Kimlik No/ VKN  Değiştir"));
    auto* bGonderilmeyen = dugme(PanelBaslik, "BtnGonderilmeyen", QStringLiteral("Gönderilmeyen Faturalar"));
    auto* bDetay = dugme(PanelBaslik, "BtnDetayliArama", QStringLiteral("Detaylı Arama"));
    auto* bExcel = dugme(PanelBaslik, "BtnExcel", QStringLiteral("Ecxel Aktar"));
    auto* bKapat = dugme(PanelBaslik, "BtnKapat", QStringLiteral(" Kapat"));
    auto* bYazdir = dugme(PanelBaslik, "BtnYazdir", QStringLiteral("F12 Yazdır"));
    for (QWidget* w : std::initializer_list<QWidget*>{LblBaslik, bGoster, bTarih, DBAS, DSON, bTc, bGonderilmeyen, bDetay,
                                                      bExcel, bYazdir, bKapat})
        bl->addWidget(w);
    // The stretch sits after the title label, so the commands are pushed to the right of it.
    bl->insertStretch(1);
    kok->addWidget(PanelBaslik);

    PanelArama = new QWidget(this);
    PanelArama->setObjectName(QStringLiteral("PanelArama"));
    auto* al = new QHBoxLayout(PanelArama);
    al->setContentsMargins(0, 0, 0, 0);
    Edit2 = new QLineEdit(PanelArama);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit1 = new QLineEdit(PanelArama);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit3 = new QLineEdit(PanelArama);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    auto* bAktar = dugme(PanelArama, "BtnUnvanAktar", QStringLiteral("Ünvan Aktar"));
    auto* bKapat2 = dugme(PanelArama, "BtnKapat2", QStringLiteral(" Kapat"));
    al->addWidget(new QLabel(QStringLiteral("Adı (İçinde geçen)"), PanelArama));
    al->addWidget(Edit2);
    al->addWidget(new QLabel(QStringLiteral("Ünvan (İçinde geçen)"), PanelArama));
    al->addWidget(Edit1);
    al->addWidget(new QLabel(QStringLiteral("Vergi Dairesi (İçinde geçen)"), PanelArama));
    al->addWidget(Edit3);
    al->addWidget(bAktar);
    al->addWidget(bKapat2);
    kok->addWidget(PanelArama);

    PanelOnay = new QGroupBox(QStringLiteral("Seçenekler"), this);
    PanelOnay->setObjectName(QStringLiteral("PanelOnay"));
    auto* ol = new QHBoxLayout(PanelOnay);
    IdBitEdit = new QLineEdit(PanelOnay);
    IdBitEdit->setObjectName(QStringLiteral("IdBitEdit"));
    // Up to nine digits are allowed, so any non-empty text converts with toLongLong; empty text is
    // caught in KasaTipiSec.
    IdBitEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9]{0,9}$")), IdBitEdit));
    KasaTipleri = new QListWidget(PanelOnay);
    KasaTipleri->setObjectName(QStringLiteral("KasaTipleri"));
    KasaTipleri->setMaximumHeight(90);
    auto* bOnayTamam = dugme(PanelOnay, "BtnKasaOnayTamam", QStringLiteral("Fatura Kasa Onayı Tamam"));
    auto* bOnaysiz = dugme(PanelOnay, "BtnOnaysizFaturalar", QStringLiteral("Onaysız Faturalar"));
    // The first and last entries hold at most 28 characters each and the description 40. With the
    // " - " and " " separators, KasaOnayMetni gives at most 28+3+28+1+40 = 100 characters, exactly
    // the length KasaOnayla keeps.
    txtIlkGiris = new QLineEdit(QStringLiteral("Açıklama"), PanelOnay);
    txtIlkGiris->setObjectName(QStringLiteral("txtIlkGiris"));
    txtIlkGiris->setMaxLength(28);
    TxtSonGiris = new QLineEdit(QStringLiteral("Açıklama"), PanelOnay);
    TxtSonGiris->setObjectName(QStringLiteral("TxtSonGiris"));
    TxtSonGiris->setMaxLength(28);
    txtaciklama = new QLineEdit(PanelOnay);
    txtaciklama->setObjectName(QStringLiteral("txtaciklama"));
    txtaciklama->setMaxLength(40);
    txtaciklama->setPlaceholderText(QStringLiteral("Onay İşlemi için Açıklama Yazısı"));
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Son Id No"), IdBitEdit);
    f->addRow(QStringLiteral("Kasa Tipleri"), KasaTipleri);
    ol->addLayout(f);
    auto* f2 = new QVBoxLayout;
    f2->addWidget(txtIlkGiris);
    f2->addWidget(TxtSonGiris);
    f2->addWidget(txtaciklama);
    ol->addLayout(f2);
    auto* f3 = new QVBoxLayout;
    f3->addWidget(bOnayTamam);
    f3->addWidget(bOnaysiz);
    ol->addLayout(f3);
    // The approval panel starts hidden; DetayliArama shows and hides it.
    PanelOnay->hide();
    kok->addWidget(PanelOnay);

    lblsecenek = new QLabel(QStringLiteral("Fatura Listesi"), this);
    lblsecenek->setObjectName(QStringLiteral("lblsecenek"));
    lblsecenek->setStyleSheet(QStringLiteral("font-weight:bold"));
    kok->addWidget(lblsecenek);

    kp::ui::DataGrid* g = grid();
    // Grid and Model keep the view and model of the ListWindow grid for the other members.
    Grid = g->view();
    Model = g->model();
    g->setColumns(Kolonlar);
    // Only these three columns get captions; the rest keep their column names.
    const std::pair<const char*, const char*> basliklar[] = {
        {"ID", "IdNo"}, {"WebSite", "Fatura Kasa Onay"}, {"FOLYONO", "Gönderildi"}};
    for (const auto& [alan, baslik] : basliklar)
        g->setCaption(QString::fromLatin1(alan), QString::fromUtf8(baslik));
    g->setFilterRowVisible(true);
    g->setFilterPrompt(QStringLiteral("Arama için tıklayınız"));
    g->setFooterCount(QStringLiteral("FaturaNo"));
    g->setFooterSum(QStringLiteral("GenelToplam"));
    g->setLayoutName(QStringLiteral("FaturaListe"));
    setReportKey(QStringLiteral("FaturaListe"));
    // Activating a row opens the invoice, the same as the Göster button.
    connect(g, &kp::ui::DataGrid::rowActivated, this, [this] { calistir([this] { Goster(); }); });

    Menu = new QMenu(this);
    Menu->setObjectName(QStringLiteral("Menu"));
    // Adds a menu entry whose action calls the given member through calistir.
    auto menu = [this](QMenu* m, const QString& yazi, void (TFEFaturaListe::*is)()) {
        QAction* a = m->addAction(yazi);
        connect(a, &QAction::triggered, this, [this, is] { calistir([this, is] { (this->*is)(); }); });
        return a;
    };
    auto kaydet = new QAction(QStringLiteral("Listeyi Kaydet"), this);
    connect(kaydet, &QAction::triggered, this, [this] { calistir([this] { saveLayout(); }); });
    // The send mark entry is added first, so it opens the menu; every entry checks its own rights
    // when triggered.
    menu(Menu, QStringLiteral("Fatura Gönderildi"), &TFEFaturaListe::GonderildiYap);
    menu(Menu, QStringLiteral("Faturayı  Göster "), &TFEFaturaListe::Goster);
    menu(Menu, QStringLiteral("Tutar Sıfırla (Fatura İptali) (Geri Dönüşü yoktur)"), &TFEFaturaListe::TutarSifirla);
    menu(Menu, QStringLiteral("Faturayı Sil (Geri Dönüşü yoktur)"), &TFEFaturaListe::FaturaSil);
    menu(Menu, QStringLiteral("Kasa Kodu Değiştir"), &TFEFaturaListe::KasaDegistir);
    QMenu* onay = Menu->addMenu(QStringLiteral("Fatura Kasa Onay İşlemleri"));
    menu(onay, QStringLiteral("Onayla"), &TFEFaturaListe::Onayla);
    menu(onay, QStringLiteral("Onaysız Yap"), &TFEFaturaListe::OnaysizYap);
    menu(Menu, QStringLiteral("Rapor Önizleme"), &TFEFaturaListe::Yazdir);
    menu(Menu, QStringLiteral("Liste >  Ecxel Aktar"), &TFEFaturaListe::ExcelAktar);
    Menu->addMenu(QStringLiteral("Yardımcı İşlemler"))->addAction(kaydet);
    // The top-level actions, including those that open the two submenus, are handed to the grid's
    // context menu.
    for (QAction* a : Menu->actions())
        g->addMenuAction(a);

    auto bagla = [this](QPushButton* b, void (TFEFaturaListe::*is)()) {
        connect(b, &QPushButton::clicked, this, [this, is] { calistir([this, is] { (this->*is)(); }); });
    };
    bagla(bGoster, &TFEFaturaListe::Goster);
    bagla(bTarih, &TFEFaturaListe::TarihAraligi);
    bagla(bTc, &TFEFaturaListe::TcDegistir);
    bagla(bGonderilmeyen, &TFEFaturaListe::Gonderilmeyenler);
    bagla(bDetay, &TFEFaturaListe::DetayliArama);
    bagla(bExcel, &TFEFaturaListe::ExcelAktar);
    bagla(bYazdir, &TFEFaturaListe::Yazdir);
    bagla(bAktar, &TFEFaturaListe::UnvanAktar);
    bagla(bOnayTamam, &TFEFaturaListe::KasaOnayiTamam);
    bagla(bOnaysiz, &TFEFaturaListe::OnaysizFaturalar);
    for (QPushButton* b : {bKapat, bKapat2}) {
        kp::ui::setUpCloseButton(b);
        connect(b, &QPushButton::clicked, this, &QDialog::reject);
    }
    // Printing is enabled only when a print handler is present.
    bYazdir->setEnabled(kp::ui::ListWindow::hasPrintHandler());
    connect(KasaTipleri, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* it) { calistir([this, it] { KasaTipiSec(it->text()); }); });
    // Searches start a moment after typing stops.
    auto* zaman = new QTimer(this);
    // Typing in any of the three search boxes restarts this single 300 ms one-shot timer, so the
    // query runs once after the last keystroke instead of once per key.
    zaman->setSingleShot(true);
    zaman->setInterval(300);
    connect(zaman, &QTimer::timeout, this, [this] { calistir([this] { ListeFiltrele(); }); });
    for (QLineEdit* e : {Edit1, Edit2, Edit3}) {
        connect(e, &QLineEdit::textChanged, zaman, qOverload<>(&QTimer::start));
        // Enter stops the pending timer and searches at once, so the same search does not run a
        // second time when the timer would have fired.
        connect(e, &QLineEdit::returnPressed, this, [this, zaman] { zaman->stop(); calistir([this] { ListeFiltrele(); }); });
    }

    // Secici mode shows the search panel instead of the header commands.
    PanelArama->setVisible(mod == Mod::Secici);
    PanelBaslik->setVisible(mod != Mod::Secici);
    setWindowState(windowState() | Qt::WindowMaximized);
    resize(1200, 700);
}

TFEFaturaListe::~TFEFaturaListe() = default;

qint64 TFEFaturaListe::SeciliId() const {
    const Dataset& d = faturalar();
    // Returns 0 when the dataset is closed or empty or has no current record; callers treat an ID
    // of 0 or less as no selection.
    if (!d.isOpen() || d.isEmpty() || d.recNo() < 0)
        return 0;
    return d.field(QStringLiteral("ID")).asInt64();
}

bool TFEFaturaListe::odakliSatir() {
    // Both a dataset record and a valid grid index are needed; otherwise the user is warned and
    // the command stops.
    if (SeciliId() > 0 && Grid->currentIndex().isValid())
        return true;
    Uyari(QStringLiteral("Kayıt Seçmeden İşlem Yapamazsınız !"));
    return false;
}

bool TFEFaturaListe::serbest(int komut) {
    const Dataset& d = faturalar();
    // With no current row, f keeps id 0 and the rule refuses every command. Cari mode counts as
    // account mode, and the program date is read again for each check.
    FaturaDurumu f;
    f.id = SeciliId();
    if (f.id > 0) {
        f.faturaTarih = d.field(QStringLiteral("FaturaTarih")).asDate();
        f.gonderim = d.field(QStringLiteral("FOLYONO")).asString();
    }
    return FaturaKomutuSerbest(FaturaKomutu(komut), f, oturum().AktifKullanici, mod_ == Mod::Cari, ProgramTarihi(*DMSTOK->bag));
}

void TFEFaturaListe::listele(const QString& kosul, const QList<std::pair<QString, QVariant>>& degerler,
                             const QString& siralama, bool ilk1500) {
    kp::db::Params p;
    for (const auto& [ad, deger] : degerler)
        p.set(ad, deger);
    // ilk1500 chooses TabloAcIlk instead of TabloAc for the same condition, parameters and order.
    if (ilk1500)
        DMSTOK->TabloAcIlk(faturalar(), QStringLiteral("EFATURA"), kosul, p, siralama);
    else
        DMSTOK->TabloAc(faturalar(), QStringLiteral("EFATURA"), kosul, p, siralama);
    Dataset& satirlar = DMSTOK->QEFATURAICI;
    // The line dataset is given its SQL and opened only once and then left open; goster closes it
    // when the window ends.
    if (!satirlar.isOpen()) {
        satirlar.setSql(QStringLiteral("SELECT * FROM EFATURAICI WHERE FATURANO = :FATURANO ORDER BY ID ASC"));
        satirlar.open();
    }
}

void TFEFaturaListe::Goster() {
    if (!odakliSatir())
        return;
    const qint64 id = SeciliId();
    FaturaGosterPencere(this, id);
    // After the invoice window closes, the list reloads and moves back to the same ID.
    DMSTOK->YenileGit(faturalar(), QStringLiteral("ID"), id);
}

void TFEFaturaListe::GonderildiYap() {
    if (!serbest(int(FaturaKomutu::Gonderildi)))
        return;
    const qint64 id = SeciliId();
    // The snapshot is taken just before the write, so the command can tell whether another desk
    // changed the row; the list is refreshed whether or not the write succeeded.
    const QMap<QString, QVariant> okunan = kp::db::currentRow(faturalar());
    DMSTOK->IslemYap([&] { FaturaGonderildiYap(*DMSTOK->bag, id, okunan); });
    DMSTOK->YenileGit(faturalar(), QStringLiteral("ID"), id);
}

void TFEFaturaListe::TutarSifirla() {
    if (!serbest(int(FaturaKomutu::Sifirla)))
        return;
    if (!Onay(QStringLiteral("KAYIT İPTAL\r\nKAYIT İPTAL Ediliyor...! Edilsin mi")))
        return;
    const qint64 id = SeciliId();
    const QMap<QString, QVariant> okunan = kp::db::currentRow(faturalar());
    // The success message is shown only when IslemYap reports success; the refresh below runs in
    // both cases.
    if (DMSTOK->IslemYap([&] { ::FaturaSifirla(*DMSTOK->bag, id, okunan); }))
        Uyari(QStringLiteral("Fatura Tutarı sıfırlandı"));
    DMSTOK->YenileGit(faturalar(), QStringLiteral("ID"), id);
}

void TFEFaturaListe::FaturaSil() {
    if (!serbest(int(FaturaKomutu::Sil)))
        return;
    if (!Onay(QStringLiteral("KAYIT SİL\r\nKayıt Silme İşlemi...! Silinsin mi")))
        return;
    const qint64 id = SeciliId();
    const QMap<QString, QVariant> okunan = kp::db::currentRow(faturalar());
    if (DMSTOK->IslemYap([&] { ::FaturaSil(*DMSTOK->bag, id, okunan, oturum().AktifKullanici.AdiSoyadi); })) {
        Uyari(QStringLiteral("Evrak Silindi"));
        // After a delete there is no row to go back to, so the dataset is requeried instead of
        // repositioned.
        faturalar().requery();
        return;
    }
    DMSTOK->YenileGit(faturalar(), QStringLiteral("ID"), id);
}

void TFEFaturaListe::KasaDegistir() {
    // There is no serbest check here; the dialog's Kaydet checks DUZELT itself, which is the only
    // condition the rule sets for KasaDegis.
    const qint64 id = SeciliId();
    if (id <= 0)
        return;
    TFKasaDegis d(this, id, faturalar().field(QStringLiteral("KASA")).asString());
    // okunan is set after construction and before exec, so Kaydet writes against the row as the
    // list showed it.
    d.okunan = kp::db::currentRow(faturalar());
    kp::ui::ModalScope kapsam;
    d.exec();
    DMSTOK->YenileGit(faturalar(), QStringLiteral("ID"), id);
}

void TFEFaturaListe::TcDegistir() {
    if (!serbest(int(FaturaKomutu::TcDegis)))
        return;
    const Dataset& d = faturalar();
    const qint64 id = SeciliId();
    QString unvan = d.field(QStringLiteral("Unvan")).asString();
    if (unvan.isEmpty())
        unvan = d.field(QStringLiteral("Adi")).asString() + QLatin1Char(' ') + d.field(QStringLiteral("Soyadi")).asString();
    TFTcDegis t(this, id, d.field(QStringLiteral("TcKimlikNo")).asString(), d.field(QStringLiteral("AliciVKN")).asString(), unvan);
    // The snapshot comes from the same dataset as the values shown in the dialog, so the dialog's
    // old values and okunan agree.
    t.okunan = kp::db::currentRow(d);
    {
        kp::ui::ModalScope kapsam;
        t.exec();
    }
    DMSTOK->YenileGit(faturalar(), QStringLiteral("ID"), id);
}

void TFEFaturaListe::Gonderilmeyenler() {
    // Lists every invoice whose FOLYONO is not the sent mark, oldest date first.
    listele(QStringLiteral("FOLYONO <> :S"), {{QStringLiteral("S"), FaturaGonderildi}}, QStringLiteral("FaturaTarih ASC"));
    lblsecenek->setText(QStringLiteral("Gönderilmeyen Faturalar"));
}

void TFEFaturaListe::TarihAraligi() {
    // The grid filter is cleared before listing, and then the grid's range is set to the same
    // dates, so its filter text names the range in the label.
    grid()->clearFilter();
    listele(QStringLiteral("FaturaTarih BETWEEN :A AND :B"),
            {{QStringLiteral("A"), DBAS->date()}, {QStringLiteral("B"), DSON->date()}}, QStringLiteral("FaturaTarih ASC"));
    grid()->setRange(QStringLiteral("FaturaTarih"), DBAS->date(), DSON->date());
    lblsecenek->setText(grid()->filterText() + QStringLiteral(" Tarih Aralığı Fatura Listesi"));
}

void TFEFaturaListe::OnaysizFaturalar() {
    listele(QStringLiteral("WebSite = :W"), {{QStringLiteral("W"), KasaKontrolEt}}, QStringLiteral("ID ASC"));
    // Clearing parti_ means a batch built earlier can no longer be approved from this list.
    parti_.clear();
    lblsecenek->setText(QStringLiteral("Kasa Onaysız Fatura Listesi"));
}

void TFEFaturaListe::DetayliArama() {
    // Each click shows or hides the panel and refills the desk list from DEPART, selecting the
    // first desk if there is one.
    PanelOnay->setVisible(!PanelOnay->isVisible());
    KasaTipleri->clear();
    QSqlQuery q = DMSTOK->bag->select(QStringLiteral("SELECT ADI FROM DEPART WHERE Y1S = 4 AND ISLEMTURU = 3 ORDER BY ADI ASC"));
    while (q.next())
        KasaTipleri->addItem(q.value(0).toString());
    if (KasaTipleri->count() > 0)
        KasaTipleri->setCurrentRow(0);
}

void TFEFaturaListe::KasaTipiSec(const QString& kasa) {
    if (IdBitEdit->text().isEmpty()) {
        Uyari(QStringLiteral("Son id no giriniz !"));
        return;
    }
    // The batch is every unapproved invoice of the desk up to the id: no filter of the grid
    // (a date range left by "Tarih Aralığı", a typed text) hides any of what is approved.
    grid()->clearFilter();
    // The batch IDs are read with the same condition as the listing below, so at the moment of
    // reading both cover the same invoices.
    parti_ = KasaOnayListesi(*DMSTOK->bag, kasa, IdBitEdit->text().toLongLong());
    listele(QStringLiteral("WebSite = :W AND ID <= :S AND KASA = :K"),
            {{QStringLiteral("W"), KasaKontrolEt}, {QStringLiteral("S"), IdBitEdit->text().toLongLong()},
             {QStringLiteral("K"), kasa}},
            QStringLiteral("ID ASC"));
    lblsecenek->setText(QStringLiteral("Id Listesi"));
    Dataset& d = faturalar();
    // With no rows or no batch, the entry boxes keep whatever text they had before.
    if (d.isEmpty() || parti_.isEmpty())
        return;
    // The batch's first and last invoice in the batch's own order (by ID), whatever order a
    // header click left the list in.
    auto giris = [&d](QLineEdit* kutu, qint64 id) {
        // locate moves the dataset's current row; if a batch ID is not in the list, that box keeps
        // its previous text.
        if (d.locate(QStringLiteral("ID"), id))
            kutu->setText(KasaOnayGirisi(d.field(QStringLiteral("FaturaTarih")).asDate(),
                                         d.field(QStringLiteral("FaturaNo")).asString()));
    };
    giris(txtIlkGiris, parti_.first());
    giris(TxtSonGiris, parti_.last());
    // Goes back to the first row after the two locates moved the cursor.
    d.first();
    // The default description is the program date in short form, a fixed phrase and the user's
    // name.
    txtaciklama->setText(KisaTarih(ProgramTarihi(*DMSTOK->bag)) + QStringLiteral(" bankaya yatan. ") + oturum().KullaniciAdi());
}

void TFEFaturaListe::KasaOnayiTamam() {
    if (!odakliSatir() || !serbest(int(FaturaKomutu::KasaOnayi)))
        return;
    // This runs only right after KasaTipiSec: the batch must not be empty and the label must still
    // read "Id Listesi", which any other listing replaces.
    if (parti_.isEmpty() || lblsecenek->text() != QLatin1String("Id Listesi"))
        return;
    if (!Onay(QStringLiteral("Faturalara İşlem Onayı Verilecek emin misiniz; Emin misiniz ")))
        return;
    const QString metin = KasaOnayMetni(txtIlkGiris->text(), TxtSonGiris->text(), txtaciklama->text());
    // A copy of the batch is taken, so clearing parti_ below cannot change the IDs the approval
    // and the new listing use.
    const QList<qint64> parti = parti_;
    QList<qint64> onaylanan;
    // If the approval throws, parti_ and the list stay as they were, so the user can try again.
    if (!DMSTOK->IslemYap([&] { onaylanan = KasaOnayla(*DMSTOK->bag, parti, metin); }))
        return;
    // The batch is used only once; a second click needs a new KasaTipiSec.
    parti_.clear();
    // The list now shows the invoices this approval approved (another desk may have approved
    // some of the batch meanwhile), each of them whatever was typed in the grid meanwhile, so
    // the preview prints exactly those with their total.
    grid()->clearFilter();
    // If nothing was approved, the whole batch is listed instead, so the user sees that it is
    // already approved.
    const QList<qint64>& listelenen = onaylanan.isEmpty() ? parti : onaylanan;
    QStringList yerler;
    QList<std::pair<QString, QVariant>> degerler;
    // One named placeholder per ID: three IDs give "ID IN (:I0,:I1,:I2)" with I0, I1 and I2 bound
    // to them in order.
    for (qsizetype i = 0; i < listelenen.size(); ++i) {
        yerler << QStringLiteral(":I%1").arg(i);
        degerler.append({QStringLiteral("I%1").arg(i), listelenen[i]});
    }
    listele(QStringLiteral("ID IN (%1)").arg(yerler.join(QLatin1Char(','))), degerler, QStringLiteral("ID ASC"));
    lblsecenek->setText(QStringLiteral("Fatura Listesi"));
    if (onaylanan.isEmpty()) {
        // the whole batch was approved elsewhere: nothing to print
        Uyari(kp::db::ChangedRowMessage);
        return;
    }
    kp::ui::messages().info(QStringLiteral("İşlem Bitti Önİzleme"));
    // The preview runs only if a hook has been assigned.
    if (OnayOnizleyici())
        OnayOnizleyici()(*this);
}

void TFEFaturaListe::Onayla() {
    if (!odakliSatir() || !serbest(int(FaturaKomutu::Onayla)))
        return;
    const qint64 id = SeciliId();
    const QString metin = KasaOnayMetni(txtIlkGiris->text(), TxtSonGiris->text(), txtaciklama->text());
    // Approves the current invoice alone, with the text built from the panel's boxes; if another
    // desk approved it first, KasaOnayla changes nothing and no message is shown.
    DMSTOK->IslemYap([&] { KasaOnayla(*DMSTOK->bag, {id}, metin); });
    DMSTOK->YenileGit(faturalar(), QStringLiteral("ID"), id);
}

void TFEFaturaListe::OnaysizYap() {
    if (!odakliSatir() || !serbest(int(FaturaKomutu::OnaysizYap)))
        return;
    const qint64 id = SeciliId();
    const QMap<QString, QVariant> okunan = kp::db::currentRow(faturalar());
    // The snapshot lets KasaOnaysizYap refuse the write if the approval changed after the list
    // showed it.
    DMSTOK->IslemYap([&] { KasaOnaysizYap(*DMSTOK->bag, id, okunan); });
    DMSTOK->YenileGit(faturalar(), QStringLiteral("ID"), id);
}

void TFEFaturaListe::ListeFiltrele() {
    kp::db::Params p;
    // The condition starts from 1=1, and each search box adds a folded match on its column through
    // SearchCondition, filling p with the A, U and V parameters.
    const QString kosul = kp::db::SearchCondition(p, QStringLiteral("1=1"))
                              .folded(Edit2->text(), QStringLiteral("Adi"), QStringLiteral("A"))
                              .folded(Edit1->text(), QStringLiteral("Unvan"), QStringLiteral("U"))
                              .folded(Edit3->text(), QStringLiteral("AliciVKN"), QStringLiteral("V"))
                              .sql();
    // The parameters are copied into the pair list that listele takes; rows come newest ID first
    // through TabloAcIlk.
    const QList<std::pair<QString, QVariant>> d(p.items().cbegin(), p.items().cend());
    listele(kosul, d, QStringLiteral("ID DESC"), true);
}

void TFEFaturaListe::UnvanAktar() {
    // This does anything only in Secici mode with a target form and a current row; it copies the
    // buyer fields into that form and closes the list with accept.
    if (!hedef || SeciliId() <= 0)
        return;
    const Dataset& d = faturalar();
    hedef->txtUnvan->setText(d.field(QStringLiteral("Unvan")).asString());
    hedef->TXTAdi->setText(d.field(QStringLiteral("Adi")).asString());
    hedef->txtVergiDairesi->setText(d.field(QStringLiteral("VergiDairesi")).asString());
    hedef->txtAliciVKN->setText(d.field(QStringLiteral("AliciVKN")).asString());
    hedef->txtAdres->setText(d.field(QStringLiteral("Adres")).asString());
    hedef->TXTCountryName->setText(d.field(QStringLiteral("CountryName")).asString());
    accept();
}

void TFEFaturaListe::Yazdir() { print(); }

void TFEFaturaListe::ExcelAktar() { exportRows(); }

// --- openers ------------------------------------------------------------------------------------

namespace {
void goster(TFEFaturaListe& f) {
    {
        kp::ui::ModalScope kapsam;
        // The ModalScope is held only while the window runs; after that the grid filter is cleared
        // and both datasets are closed, so the next window opens them afresh.
        f.exec();
    }
    f.grid()->clearFilter();
    DMSTOK->QEFATURAICI.close();
    DMSTOK->QEFATURA.close();
}
} // namespace

void FaturaListesiAc(QWidget* parent) {
    TFEFaturaListe f(parent);
    // Both date boxes start at the program date; this opener does not load any rows itself.
    f.DBAS->setDate(ProgramTarihi(*DMSTOK->bag));
    f.DSON->setDate(ProgramTarihi(*DMSTOK->bag));
    goster(f);
}

void FaturaListesiGunluk(QWidget* parent) {
    TFEFaturaListe f(parent);
    f.DBAS->setDate(ProgramTarihi(*DMSTOK->bag));
    f.DSON->setDate(ProgramTarihi(*DMSTOK->bag));
    // Lists the invoices of the program date, ordered by number.
    DMSTOK->TabloAc(DMSTOK->QEFATURA, QStringLiteral("EFATURA"), QStringLiteral("FaturaTarih = :T"),
                    {{QStringLiteral("T"), ProgramTarihi(*DMSTOK->bag)}}, QStringLiteral("FATURANO ASC"));
    goster(f);
}

void FaturaListesiCari(QWidget* parent, const QString& cariKodu, const QString& unvan) {
    TFEFaturaListe f(parent, TFEFaturaListe::Mod::Cari);
    f.LblBaslik->setText(unvan);
    // Cari mode shows only this account's invoices (AYIR 'C' with the given account code) and puts
    // the title in the header label; the rule then blocks the send mark, zeroing and delete.
    DMSTOK->TabloAc(DMSTOK->QEFATURA, QStringLiteral("EFATURA"), QStringLiteral("AYIR = 'C' AND CARIKODU = :K"),
                    {{QStringLiteral("K"), cariKodu}}, QStringLiteral("ID ASC"));
    goster(f);
}

void FaturaListesiSecici(QWidget* parent, TFEFaturaIsl& hedef) {
    TFEFaturaListe f(parent, TFEFaturaListe::Mod::Secici);
    f.hedef = &hedef;
    // The title search starts from the target form's title, and the search runs at once, so the
    // list opens already filtered.
    f.Edit1->setText(hedef.txtUnvan->text());
    f.ListeFiltrele();
    goster(f);
}

// --- dialogs ------------------------------------------------------------------------------------

TFKasaDegis::TFKasaDegis(QWidget* parent, qint64 id, const QString& kasa) : QDialog(parent), id_(id) {
    setObjectName(QStringLiteral("FKasaDegis"));
    setWindowTitle(QStringLiteral("Kasa Değiştir"));
    KasaTipi = new QLineEdit(kasa, this);
    KasaTipi->setObjectName(QStringLiteral("KasaTipi"));
    // The current desk is shown read-only; the combo lists every DEPART row with ISLEMTURU 3,
    // while the approval panel also requires Y1S 4.
    KasaTipi->setReadOnly(true);
    TXTKASA = new QComboBox(this);
    TXTKASA->setObjectName(QStringLiteral("TXTKASA"));
    QSqlQuery q = DMSTOK->bag->select(QStringLiteral("SELECT ADI FROM DEPART WHERE ISLEMTURU = 3 ORDER BY ADI"));
    while (q.next())
        TXTKASA->addItem(q.value(0).toString());
    auto* f = new QFormLayout(this);
    f->addRow(QStringLiteral("Kasa Tipi"), KasaTipi);
    f->addRow(QStringLiteral("Yeni Kasa Tipi"), TXTKASA);
    auto* kaydet = dugme(this, "BtnKaydet", QStringLiteral("Kaydet"));
    auto* kapat = dugme(this, "BtnKapat", QStringLiteral("Kapat"));
    auto* h = new QHBoxLayout;
    h->addWidget(kaydet);
    h->addWidget(kapat);
    f->addRow(h);
    connect(kaydet, &QPushButton::clicked, this, [this] { calistir([this] { Kaydet(); }); });
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFKasaDegis::Kaydet() {
    // The DUZELT right is checked here because the list opens this dialog without serbest. accept
    // runs only after a successful write, so a refused write leaves the dialog open.
    if (!oturum().AktifKullanici.DUZELT)
        return false;
    const QString kasa = TXTKASA->currentText();
    if (!DMSTOK->IslemYap([&] { FaturaKasaDegis(*DMSTOK->bag, id_, kasa, okunan); }))
        return false;
    accept();
    return true;
}

TFTcDegis::TFTcDegis(QWidget* parent, qint64 id, const QString& tc, const QString& vkn, const QString& unvan)
    : QDialog(parent), id_(id) {
    setObjectName(QStringLiteral("FTcDegis"));
    setWindowTitle(QStringLiteral("Tc Değiştir"));
    auto kutu = [this](const char* ad, const QString& metin, bool salt, int uzunluk = 0) {
        auto* e = new QLineEdit(metin, this);
        e->setObjectName(QString::fromLatin1(ad));
        e->setReadOnly(salt);
        if (uzunluk)
            e->setMaxLength(uzunluk);
        return e;
    };
    TXTESKITC = kutu("TXTESKITC", tc, true);
    TXTESKIVKN = kutu("TXTESKIVKN", vkn, true);
    TXTESKIUNVAN = kutu("TXTESKIUNVAN", unvan, true);
    TXTTcKimlikNo = kutu("TXTTcKimlikNo", tc, false, 11);
    // Only digits can be typed into the new TC box.
    kp::ui::setDigitsOnly(TXTTcKimlikNo);
    TXTVKN = kutu("TXTVKN", vkn, false, 11);
    TXTYENIUNVAN = kutu("TXTYENIUNVAN", unvan, false, 250);
    // When focus leaves either number box, the TC check runs through eventFilter.
    TXTTcKimlikNo->installEventFilter(this);
    TXTVKN->installEventFilter(this);
    auto* f = new QFormLayout(this);
    f->addRow(QStringLiteral("Eski TC Kimlik No"), TXTESKITC);
    f->addRow(QStringLiteral("VKN"), TXTESKIVKN);
    f->addRow(QStringLiteral("Ünvan"), TXTESKIUNVAN);
    f->addRow(QStringLiteral("Yeni TC Kimlik No"), TXTTcKimlikNo);
    f->addRow(QStringLiteral("Yeni VKN"), TXTVKN);
    f->addRow(QStringLiteral("Yeni Ünvan"), TXTYENIUNVAN);
    auto* perakende = dugme(this, "BtnPerakende", QStringLiteral("Parekende Müşteri Kaydet"));
    auto* kaydet = dugme(this, "BtnKaydet", QStringLiteral("Kaydet"));
    auto* kapat = dugme(this, "BtnKapat", QStringLiteral(" Kapat"));
    auto* h = new QHBoxLayout;
    h->addWidget(perakende);
    h->addWidget(kaydet);
    h->addWidget(kapat);
    f->addRow(h);
    connect(perakende, &QPushButton::clicked, this, [this] { calistir([this] { PerakendeKaydet(); }); });
    connect(kaydet, &QPushButton::clicked, this, [this] { calistir([this] { Kaydet(); }); });
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFTcDegis::TcKontrol() {
    const QString tc = TXTTcKimlikNo->text();
    // An empty TC passes this check; Kaydet rejects it separately.
    if (tc.isEmpty())
        return true;
    // Otherwise the number must have exactly 11 characters and pass TCKimlikGecerli; the box turns
    // green or red to show the result.
    if (tc.size() != 11) {
        Uyari(QStringLiteral("11 haneli TC kimlik numarası yazılmalıdır."));
        return false;
    }
    if (TCKimlikGecerli(tc)) {
        TXTTcKimlikNo->setStyleSheet(QStringLiteral("QLineEdit{background:#C0DCC0}"));
        return true;
    }
    TXTTcKimlikNo->setStyleSheet(QStringLiteral("QLineEdit{background:#FF8080}"));
    Uyari(QStringLiteral("Yanlış TC Numarası"));
    return false;
}

bool TFTcDegis::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusOut && !kontrolde_ && kp::ui::focusMovesWithinWindow(e)) {
        // The check is posted with a zero-delay timer, so it runs after the focus has moved.
        // kontrolde_ stops focus changes caused by the warning box from starting another check.
        // Only focus moves inside the window start a check.
        QTimer::singleShot(0, this, [this] {
            if (kontrolde_)
                return;
            kontrolde_ = true;
            if (!TcKontrol())
                TXTTcKimlikNo->setFocus();
            kontrolde_ = false;
        });
    }
    // The event is passed on and never consumed.
    return QDialog::eventFilter(o, e);
}

bool TFTcDegis::Kaydet() {
    if (!oturum().AktifKullanici.DUZELT)
        return false;
    // Saving needs a TC and an empty new VKN, because this change writes the TC with an empty tax
    // number.
    if (TXTTcKimlikNo->text().isEmpty()) {
        Uyari(QStringLiteral("TC Belirtin"));
        TXTTcKimlikNo->setFocus();
        return false;
    }
    if (!TXTVKN->text().isEmpty()) {
        kp::ui::messages().info(QStringLiteral("Vergi Ve TcKimlik No Yazılamaz"));
        return false;
    }
    // kontrolde_ is set around the direct check, so the focus lost to its warning does not queue a
    // second check.
    kontrolde_ = true;
    const bool gecerli = TcKontrol();
    kontrolde_ = false;
    if (!gecerli)
        return false;
    const QString tc = TXTTcKimlikNo->text(), unvan = TXTYENIUNVAN->text();
    // The tax number is passed as an empty string, so the write clears AliciVKN.
    if (!DMSTOK->IslemYap([&] { FaturaTcDegis(*DMSTOK->bag, id_, tc, QString(), unvan, okunan); }))
        return false;
    accept();
    return true;
}

bool TFTcDegis::PerakendeKaydet() {
    if (!oturum().AktifKullanici.DUZELT)
        return false;
    const QString unvan = TXTYENIUNVAN->text();
    // Writes PerakendeTc with an empty tax number and the typed title, without the TC checks of
    // Kaydet.
    if (!DMSTOK->IslemYap([&] { FaturaTcDegis(*DMSTOK->bag, id_, PerakendeTc, QString(), unvan, okunan); }))
        return false;
    accept();
    return true;
}
