/*
 * Builds the in-house stays list window on the guest-list base. It holds a grid of 'C' rows, a
 * quick-filter combo with its date, a side panel of editable stay fields beside the companions
 * grid, function-key commands and a context menu. panelYaz fills the panel from the current
 * tcheckin row and remembers the stay's ID and the values it showed. A panel edit goes through
 * KonaklamaAlaniYaz with those values, then yenileGit reloads the row and the panel. Commands that
 * change data call the konakislem services, then reload the list or return to the stay. Printing
 * builds a report dataset from the visible rows and their companions.
 */
#include "stays/konakliste.h"

#include "hotel/folyo.h"
#include "hotel/acicilar.h"
#include "hotel/dms.h"
#include "hotel/oturum.h"
#include "hotel/programtarihi.h"
#include "stays/konakisl.h"
#include "stays/konakislem.h"
#include "stays/konbakiyeliste.h"
#include "stays/toplucheckout.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include "platform/ui/typed_boxes.h"
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTableView>

using kp::db::Dataset;

namespace {
// HizliFiltre picks its condition by the same index. An entry added here needs its Parca at the
// same position there.
const QStringList kHizliFiltreler = {
    QStringLiteral("Tüm Liste"),           QStringLiteral("Bugün Gitmeyenler"),      QStringLiteral("Bu Gün Gelenler"),
    QStringLiteral("Bu Gün Gidecekler"),   QStringLiteral("Yarın Gidecekler"),       QStringLiteral("Tarihinde Gelenler"),
    QStringLiteral("Tarihinde Gidecekler"), QStringLiteral("Tarihinden Sonra Gelenler"),
    QStringLiteral("Tarihinden Sonra Gidecekler")};
} // namespace

// Passes the base its configuration, among them the state "C", the title prefix and the default
// order "ODANO ASC".
TFKonakListe::TFKonakListe(QWidget* parent)
    : TFMisafirListesi({QStringLiteral("C"), QStringLiteral("Konaklama İsim Listesi - "), QStringLiteral("ODANO ASC"),
                        QStringLiteral("KonListe"), 1, false},
                       parent) {
    setObjectName(QStringLiteral("FKonakListe"));
    auto* g = grid();
    const QList<QPair<QString, QString>> kolonlar = {
        {"ID", "Fişno"}, {"ADSOYADI", ""}, {"ODANO", "OdaNo"}, {"UYE", "M.Tipi"}, {"RGTAR", "Giriş"},
        {"RCITAR", "Çıkış"}, {"RODATIPNO", "OdaTipi"}, {"KKKALACAK", "Kişi"}, {"KACCOCUK", "Çck"},
        {"ODAUCTL", "Ucret"}, {"TOPODATL", "T.Ucret"}, {"CARIKODU", "CariKodu"}, {"PLAKA", ""},
        {"KONTIPI", "K.Tipi"}, {"RANO", "R.Yapan"}, {"TCKIMLIK", ""}, {"GRUP", ""}, {"TEL", ""},
        {"UYRUK", "Uyruk"}, {"ODEYEN", "Ödeyen"}, {"GRUPKODU", "GrupKodu"}, {"SATIS", ""}, {"MKODU", ""},
        {"BANDROLNO", "Bandrol No"}, {"KARTNO", "KartNo"}};
    QStringList alanlar;
    // Every listed field becomes a grid column, in this order. A field with an empty caption keeps
    // the grid's default caption.
    for (const auto& [alan, baslik] : kolonlar) {
        alanlar << alan;
        if (!baslik.isEmpty())
            g->setCaption(alan, baslik);
    }
    g->setColumns(alanlar);
    g->setFooterCount(QStringLiteral("ID"));
    g->setFooterSum(QStringLiteral("KKKALACAK"));
    g->setFooterSum(QStringLiteral("TOPODATL"));
    // Activating a row opens the folio list when KonListeKartAc is "1". Any other value of that
    // setting opens the stay card.
    connect(g, &kp::ui::DataGrid::rowActivated, this, [this] {
        if (DMSTOK->AyarOku(QStringLiteral("HOTEL"), QStringLiteral("KonListeKartAc"), QStringLiteral("0")) == QLatin1String("1"))
            runAndRefocus([this] { FolyoListesi(); });
        else
            runAndRefocus([this] { KartGoster(); });
    });

    // header: the current stay's name
    DBADSOYADI = new QLabel(this);
    DBADSOYADI->setObjectName(QStringLiteral("DBADSOYADI"));
    DBADSOYADI->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 15pt; color: #1f4e79;"));
    // Index 0 puts the current stay's name above everything else in the window.
    mainLayout()->insertWidget(0, DBADSOYADI);

    // quick filter and its date
    commandBar()->addWidget(new QLabel(QStringLiteral("Filtrele İşlemleri : "), this));
    cxComboBox1 = new QComboBox(this);
    cxComboBox1->setObjectName(QStringLiteral("cxComboBox1"));
    cxComboBox1->addItems(kHizliFiltreler);
    // Starts with no entry shown. activated, unlike currentIndexChanged, also fires when the same
    // filter is chosen again, so a filter can be rerun after the date changes.
    cxComboBox1->setCurrentIndex(-1);
    connect(cxComboBox1, &QComboBox::activated, this, [this](int i) { HizliFiltre(i); });
    commandBar()->addWidget(cxComboBox1);
    DateTimePicker1 = new kp::ui::DateBox(this);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    DateTimePicker1->setCalendarPopup(true);
    DateTimePicker1->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    commandBar()->addWidget(DateTimePicker1);

    // side panel and companions beside each other, the room message below
    auto* alt = new QWidget(this);
    auto* altLay = new QHBoxLayout(alt);
    altLay->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QGroupBox(QStringLiteral("Konaklama Bilgileri"), alt);
    auto* form = new QFormLayout(panel);
    // Each line edit writes its column only when the user changed it. isModified is cleared after
    // a write and by panelYaz. paneliYaziyor_ suppresses writes while panelYaz is filling the
    // boxes. Leaving an untouched box therefore writes nothing.
    auto kutu = [&](const char* ad, const QString& etiket, const QString& kolon) {
        auto* e = new QLineEdit(panel);
        e->setObjectName(QString::fromLatin1(ad));
        form->addRow(etiket, e);
        connect(e, &QLineEdit::editingFinished, this, [this, e, kolon] {
            if (paneliYaziyor_ || !e->isModified())
                return;
            e->setModified(false);
            alanYaz(kolon, e->text());
        });
        return e;
    };
    DBNOTE = kutu("DBNOTE", QStringLiteral("Özel not :"), QStringLiteral("NOTE"));
    DBODANOTU = kutu("DBODANOTU", QStringLiteral("Oda Notu :"), QStringLiteral("ODANOTU"));
    DBCOUTNOTU = kutu("DBCOUTNOTU", QStringLiteral("Çıkış Notu :"), QStringLiteral("COUTNOTU"));
    DBFATNO = kutu("DBFATNO", QStringLiteral("Fatura No :"), QStringLiteral("FATNO"));
    DBFATKESILDI = new QComboBox(panel);
    DBFATKESILDI->setObjectName(QStringLiteral("DBFATKESILDI"));
    DBFATKESILDI->addItems({QStringLiteral("EVET"), QStringLiteral("HAYIR")});
    // activated is emitted only for a user's choice, not for panelYaz's setCurrentIndex. The
    // paneliYaziyor_ test guards that path as well.
    connect(DBFATKESILDI, &QComboBox::activated, this, [this] {
        if (!paneliYaziyor_)
            alanYaz(QStringLiteral("FATKESILDI"), DBFATKESILDI->currentText());
    });
    form->addRow(QStringLiteral("Kesildi"), DBFATKESILDI);
    auto* fatBtn = new QPushButton(QStringLiteral("Fatura No Kaydet"), panel);
    fatBtn->setObjectName(QStringLiteral("BtnFaturaNoKaydet"));
    connect(fatBtn, &QPushButton::clicked, this, [this] { FaturaNoKaydet(); });
    form->addRow(fatBtn);
    altLay->addWidget(panel, 1);
    auto* ber = new QGroupBox(QStringLiteral("Beraberindekiler"), alt);
    auto* berLay = new QVBoxLayout(ber);
    BeraberGrid->setColumns({QStringLiteral("ADSOYADI"), QStringLiteral("ODANO"), QStringLiteral("ODAUCTL"),
                             QStringLiteral("TEL"), QStringLiteral("DURUM"), QStringLiteral("ID")});
    // DURUM and ID are loaded but hidden. DURUM is among the columns given to ErkenCikanStili.
    BeraberGrid->setHiddenColumns({QStringLiteral("DURUM"), QStringLiteral("ID")});
    ErkenCikanStili(*BeraberGrid, {QStringLiteral("ADSOYADI"), QStringLiteral("ODANO"), QStringLiteral("DURUM")});
    BeraberGrid->setCaption(QStringLiteral("ADSOYADI"), QStringLiteral("Adı Soyadı"));
    BeraberGrid->setCaption(QStringLiteral("ODAUCTL"), QStringLiteral("Oda Ucret"));
    BeraberGrid->setCaption(QStringLiteral("TEL"), QStringLiteral("Telefon"));
    BeraberGrid->setFooterCount(QStringLiteral("ADSOYADI"));
    berLay->addWidget(BeraberGrid);
    altLay->addWidget(ber, 2);
    alt->setMaximumHeight(200);
    AltPanelEkle(alt);
    DBODAMESAJI = new QLabel(this);
    DBODAMESAJI->setObjectName(QStringLiteral("DBODAMESAJI"));
    DBODAMESAJI->setAlignment(Qt::AlignCenter);
    DBODAMESAJI->setStyleSheet(QStringLiteral("font-weight: bold;"));
    AltPanelEkle(DBODAMESAJI);
    // The panel follows the dataset. A move of the current row or a reload rewrites every panel
    // field and the remembered ID, so an edit targets the stay whose values were last shown.
    connect(&DMSTOK->tcheckin, &Dataset::currentRowChanged, this, [this] { panelYaz(); });
    connect(&DMSTOK->tcheckin, &Dataset::rowsReset, this, [this] { panelYaz(); });

    // commands
    addCommand(QStringLiteral("BTNCHECKIN"), QStringLiteral("F1 Check In"), [this] { runAndRefocus([this] { YeniKonaklama(); }); },
               QKeySequence(Qt::Key_F1));
    addCommand(QStringLiteral("BTNFOLYO"), QStringLiteral("F2 Folyo Lis."), [this] { runAndRefocus([this] { FolyoListesi(); }); },
               QKeySequence(Qt::Key_F2));
    addCommand(QStringLiteral("BTNGOSTER"), QStringLiteral("F4 Göster"), [this] { runAndRefocus([this] { KartGoster(); }); },
               QKeySequence(Qt::Key_F4));
    addCommand(QStringLiteral("BTNCIKIS"), QStringLiteral("F7 Çıkış Yap"), [this] { runAndRefocus([this] { CikisYap(); }); },
               QKeySequence(Qt::Key_F7));
    addCommand(QStringLiteral("BTNHESAP"), QStringLiteral("F8 Hesap Al"), [this] { runAndRefocus([this] { HesapAl(); }); },
               QKeySequence(Qt::Key_F8));
    // Only this action is kept, so that showEvent can hide it. Unlike the commands above it, bulk
    // check-out is not wrapped in runAndRefocus.
    BTNTOPLU = addCommand(QStringLiteral("BTNTOPLU"), QStringLiteral("F9  Toplu Çıkış"), [this] { TopluCikisYap(); },
                          QKeySequence(Qt::Key_F9));
    addCommand(QStringLiteral("BTNTUMLISTE"), QStringLiteral("F11 Tüm Liste"), [this] { TumListe(); }, QKeySequence(Qt::Key_F11));
    setReportKey(QStringLiteral("KonaklamaListesi"));
    addCommand(QStringLiteral("BTNYAZDIR"), QStringLiteral("F12 Yazdır"), [this] { Yazdir(); }, QKeySequence(Qt::Key_F12));
    addCommand(QStringLiteral("BTNSIL"), QStringLiteral("Kayıtı Sil"), [this] { Sil(); });
    addCommand(QStringLiteral("BTNBAKIYE"), QStringLiteral("Bakiye Listesi"), [this] { BakiyeListesi(); });
    commandBar()->addStretch();
    addCommand(QStringLiteral("BTNKAPAT"), QStringLiteral("Kapat"), [this] { reject(); });

    // The menu actions go into the grid's context menu and call their handlers directly, without
    // runAndRefocus.
    auto eylem = [this, g](const QString& ad, const QString& baslik, std::function<void()> is) {
        auto* a = new QAction(baslik, this);
        a->setObjectName(ad);
        connect(a, &QAction::triggered, this, [is] { is(); });
        g->addMenuAction(a);
        return a;
    };
    eylem(QStringLiteral("mnFolyo"), QStringLiteral("Folyo Listesi F2"), [this] { FolyoListesi(); });
    eylem(QStringLiteral("mnOdaFiyati"), QStringLiteral("Oda Fiyatı İşle F3"), [this] { OdaFiyatiIsle(); });
    eylem(QStringLiteral("mnKart"), QStringLiteral("Kartını Göster F4"), [this] { KartGoster(); });
    eylem(QStringLiteral("mnCikis"), QStringLiteral("Çıkış İşlemleri  F7"), [this] { CikisYap(); });
    eylem(QStringLiteral("mnHesap"), QStringLiteral("Hesap Al F8"), [this] { HesapAl(); });
    eylem(QStringLiteral("mnIptal"), QStringLiteral("İptal Listesine Gönder"), [this] { IptaleGonder(); });
    eylem(QStringLiteral("mnRezervasyon"), QStringLiteral("Rezervasyon Listesine Geri al"), [this] { RezervasyonaGeriAl(); });
    eylem(QStringLiteral("mnExcel"), QStringLiteral("Liste >  Ecxel Aktar"), [this] { exportRows(); });
    auto* yardimci = new QMenu(QStringLiteral("Yardımcı İşlemler"), this);
    yardimci->addAction(QStringLiteral("Listeyi Kaydet"), this, [this] { saveLayout(); });
    g->addMenuAction(yardimci->menuAction());
}

TFKonakListe::~TFKonakListe() = default;

void TFKonakListe::showEvent(QShowEvent* e) {
    // Bulk check-out is hidden while FaturaVarMi is "1". The check runs on each show, so a changed
    // setting applies at the next opening.
    BTNTOPLU->setVisible(DMSTOK->AyarOku(QStringLiteral("HOTEL"), QStringLiteral("FaturaVarMi"), QStringLiteral("0")) !=
                         QLatin1String("1"));
    // The date box goes back to the program date on each show, so the date-based quick filters
    // start from today.
    DateTimePicker1->setDate(ProgramTarihi(*DMSTOK->bag));
    TFMisafirListesi::showEvent(e);
    setWindowTitle(Ayar().baslik + KisaTarih(ProgramTarihi(*DMSTOK->bag)));
}

void TFKonakListe::keyPressEvent(QKeyEvent* e) {
    // As the list's other function keys, with Shift, Ctrl or Alt held too.
    if (e->key() == Qt::Key_F3) {
        OdaFiyatiIsle();
        return;
    }
    TFMisafirListesi::keyPressEvent(e);
}

// Runs with paneliYaziyor_ set, so the setText and setCurrentIndex calls below write nothing back.
// It stores the selected ID and the five editable columns as read, and alanYaz later passes these
// as the expected values. Any FATKESILDI other than "EVET", null included, selects index 1
// (HAYIR).
void TFKonakListe::panelYaz() {
    paneliYaziyor_ = true;
    panelId_ = SeciliId();
    panelde_.clear();
    for (const char* kolon : {"NOTE", "ODANOTU", "COUTNOTU", "FATNO", "FATKESILDI"})
        panelde_.insert(QString::fromLatin1(kolon), Alan(QString::fromLatin1(kolon)));
    DBADSOYADI->setText(Alan(QStringLiteral("ADSOYADI")).toString());
    DBNOTE->setText(Alan(QStringLiteral("NOTE")).toString());
    DBODANOTU->setText(Alan(QStringLiteral("ODANOTU")).toString());
    DBCOUTNOTU->setText(Alan(QStringLiteral("COUTNOTU")).toString());
    DBFATNO->setText(Alan(QStringLiteral("FATNO")).toString());
    DBFATKESILDI->setCurrentIndex(Alan(QStringLiteral("FATKESILDI")).toString() == QLatin1String("EVET") ? 0 : 1);
    DBODAMESAJI->setText(Alan(QStringLiteral("ODAMESAJI")).toString());
    // Marks the boxes unchanged, so focus leaving them after a refill does not count as an edit.
    for (QLineEdit* e : {DBNOTE, DBODANOTU, DBCOUTNOTU, DBFATNO})
        e->setModified(false);
    paneliYaziyor_ = false;
}

void TFKonakListe::alanYaz(const QString& kolon, const QString& deger) {
    // Uses the ID stored by panelYaz. A panel showing no stay (an ID of 0 or below) writes
    // nothing.
    const qint64 id = panelId_;
    if (id <= 0)
        return;
    // Written only over the value the panel showed: another desk's save of the column is not
    // undone. Written or refused, the row is read again, so the panel shows the stay as stored
    // and the next edit is guarded by that.
    KonaklamaAlaniYaz(*DMSTOK, id, kolon, deger, panelde_.value(kolon));
    yenileGit(id);
}

void TFKonakListe::yenileGit(qint64 id) {
    // Reloads tcheckin and moves back to the stay by ID. The panel is then refilled, so its
    // remembered values match the stored row.
    DMSTOK->YenileGit(DMSTOK->tcheckin, QStringLiteral("ID"), id);
    // A check-out in the folio window opened from here reads every stay in house: the search
    // boxes are emptied to say so.
    AramaKutulariniDenetle();
    panelYaz();
}

// The WHERE clause is "DURUM = 'C'" plus the chosen part. The today filters use the program date
// and the date filters use the picker. For example, index 4 on program date 10.05 lists RCITAR =
// 11.05. Only "Tüm Liste" passes an order; the others pass an empty one to ListeyiOku. An index
// outside the list, such as -1, does nothing.
void TFKonakListe::HizliFiltre(int giris) {
    const QDate d = ProgramTarihi(*DMSTOK->bag);
    const QDate p = DateTimePicker1->date();
    struct Parca {
        QString kosul;
        QDate tarih;
        QString siralama;
    };
    const QList<Parca> parcalar = {
        {QString(), {}, QStringLiteral("ODANO ASC")},
        {QStringLiteral(" AND RCITAR <> :T"), d, {}},
        {QStringLiteral(" AND RGTAR = :T"), d, {}},
        {QStringLiteral(" AND RCITAR = :T"), d, {}},
        {QStringLiteral(" AND RCITAR = :T"), d.addDays(1), {}},
        {QStringLiteral(" AND RGTAR = :T"), p, {}},
        {QStringLiteral(" AND RCITAR = :T"), p, {}},
        {QStringLiteral(" AND RGTAR >= :T"), p, {}},
        {QStringLiteral(" AND RCITAR >= :T"), p, {}},
    };
    if (giris < 0 || giris >= parcalar.size())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The grid's own text filter is cleared, so an earlier search does not hide the newly read
    // rows.
    grid()->clearFilter();
    kp::db::Params prm;
    // T is bound only for parts that carry a date; the first part has no :T.
    if (parcalar[giris].tarih.isValid())
        prm.set(QStringLiteral("T"), parcalar[giris].tarih);
    ListeyiOku(QStringLiteral("DURUM = 'C'") + parcalar[giris].kosul, prm, parcalar[giris].siralama);
    QApplication::restoreOverrideCursor();
}

void TFKonakListe::KonaklamaFiltrele() { DurumAramasi(); }

void TFKonakListe::YeniKonaklama() {
    if (!oturum().AktifKullanici.EKLE)
        return;
    // The list is reloaded after the card whatever the card's result.
    YeniKonaklamaKarti({}, this);
    Yenile();
}

void TFKonakListe::FolyoListesi() {
    const qint64 id = SeciliId();
    if (id <= 0)
        return;
    // The folio opener is called only when one is registered. The stay is reselected afterwards
    // either way.
    if (Acicilar().konaklamaFolyosu)
        Acicilar().konaklamaFolyosu(this);
    yenileGit(id);
}

void TFKonakListe::OdaFiyatiIsle() {
    const qint64 id = SeciliId();
    // An ID of 0 or below is refused inside KonaklamaOdaFiyatiIsle. The stay is reloaded only when
    // the charge was posted.
    if (KonaklamaOdaFiyatiIsle(*DMSTOK, id))
        yenileGit(id);
}

void TFKonakListe::KartGoster() {
    const qint64 id = SeciliId();
    // The card opens only for a row whose DURUM is "C".
    if (id <= 0 || Alan(QStringLiteral("DURUM")).toString() != QLatin1String("C"))
        return;
    KonaklamaKartiGoster(id, this);
    yenileGit(id);
}

void TFKonakListe::CikisYap() {
    const qint64 id = SeciliId();
    if (id <= 0)
        return;
    // Opens the same folio window as F2; the check-out itself is done in that window.
    if (Acicilar().konaklamaFolyosu)
        Acicilar().konaklamaFolyosu(this);
    // the check-out in the folio reopens tcheckin on the stays in house
    yenileGit(id);
}

void TFKonakListe::HesapAl() {
    const qint64 id = SeciliId();
    // The extra text is the room number and the name, joined by a space. The ID is not checked
    // here, and the stay is reloaded only when the opener reports success.
    const QString ekBilgi =
        Alan(QStringLiteral("ODANO")).toString() + QLatin1Char(' ') + Alan(QStringLiteral("ADSOYADI")).toString();
    if (Acicilar().hesapAl && Acicilar().hesapAl(this, id, ekBilgi))
        yenileGit(id);
}

void TFKonakListe::TopluCikisYap() {
    // Hands the selected ID to the bulk check-out window and reloads the list afterwards, whatever
    // happened there.
    TopluCikis(this, SeciliId());
    Yenile();
}

void TFKonakListe::Sil() {
    // After a delete, the grid filter is cleared before the reload.
    if (KonaklamaSil(*DMSTOK, SeciliId())) {
        grid()->clearFilter();
        Yenile();
    }
}

void TFKonakListe::IptaleGonder() {
    if (KonaklamaIptal(*DMSTOK, SeciliId()))
        Yenile();
}

void TFKonakListe::RezervasyonaGeriAl() {
    // Written with :: because this member has the same name as the service.
    if (::RezervasyonaGeriAl(*DMSTOK, SeciliId()))
        Yenile();
}

void TFKonakListe::BakiyeListesi() {
    // Prepares the balance list for 'C' stays with the creditors selection. The list is then shown
    // modally at the right edge of the available screen area, with its own width less one pixel
    // and this window's height less one.
    BakiyeListesiAc(QStringLiteral("C"), BakiyeSecimi::Alacaklilar);
    TFKonBakiyeListe f(this);
    f.setWindowState(Qt::WindowNoState);
    if (const QScreen* s = screen()) {
        const QRect r = s->availableGeometry();
        f.resize(f.width() - 1, height() - 1);
        f.move(r.right() - f.width(), r.top());
    }
    f.exec();
}

void TFKonakListe::FaturaNoKaydet() {
    const qint64 id = SeciliId();
    // Written with :: for the same reason as RezervasyonaGeriAl. The stay is reloaded only when
    // the number was stored.
    if (::FaturaNoKaydet(*DMSTOK, id))
        yenileGit(id);
}

// The IDs of the rows visible in the grid become numbered parameters :I0, :I1, and so on. One
// query lists each stay as a 'K' row with ANA 'E', plus its in-house companions as 'B' rows. Both
// halves have 42 columns, the companions' missing ones filled with empty text or 0. "ORDER BY 6,
// 40, 2 DESC, 3" sorts by room, then by stay number, then 'K' before 'B', then by name. With no
// visible rows the list is NULL, and IN (NULL) matches no row.
RaporIstegi TFKonakListe::YazdirmaIstegi() {
    Dataset& t = DMSTOK->tcheckin;
    const QVector<int> satirlar = GorunenSatirlar(*grid()->model());
    QStringList yerler;
    kp::db::Params p;
    for (int i = 0; i < satirlar.size(); ++i) {
        yerler << QStringLiteral(":I%1").arg(i);
        p.set(QStringLiteral("I%1").arg(i), t.value(satirlar[i], t.fieldIndex(QStringLiteral("ID"))));
    }
    const QString liste = yerler.isEmpty() ? QStringLiteral("NULL") : yerler.join(QStringLiteral(", "));
    Dataset& q = DMSTOK->QYRapor;
    // QYRapor belongs to DMSTOK. It is closed and its earlier parameters cleared before the new
    // SQL is set. Yazdir closes it again after the report.
    q.close();
    q.clearParams();
    q.setSql(QStringLiteral(
                 "SELECT CAST(ID AS VARCHAR(50)) AS RF, 'K' AS X, ADSOYADI, TEL, UYE, ODANO, TCKIMLIK, BABAADI, ANAADI, "
                 "DOGUMYERI, RGTAR, RCITAR, TARIH, KONTIPI, FATNO, GECE, CINSAAT, COUTSAAT, KACCOCUK, KKKALACAK, DOGTAR, "
                 "ODANOTU, ODAMESAJI, CINNOTU, COUTNOTU, CARIKODU, GRUPKODU, PLAKA, NOTE, KIMSERINO, UYRUK, KIMTURU, "
                 "CINSIYET, MEDHALI, DURUM, ADRES, ODAUCTL, IL, ILCE, ID AS FISNO, RODATIPNO AS ODATIPI, 'E' AS ANA FROM REZERVAS "
                 "WHERE ID IN (%1) UNION ALL "
                 "SELECT CAST(RFNO AS VARCHAR(50)), 'B', ADSOYADI, TEL, UYE, ODANO, TCKIMLIK, BABAADI, ANAADI, DOGUMYERI, "
                 "RGTAR, RCITAR, TARIH, KONTIPI, FATNO, GECE, '', '', 0, 0, DOGTAR, '', '', '', '', CARIKODU, '', '', "
                 "NOTE, KIMSERINO, UYRUK, KIMTURU, CINSIYET, MEDHALI, DURUM, ADRES, ODAUCTL, IL, ILCE, RFNO, ODATIPI, '' "
                 "FROM BERABER WHERE DURUM = 'C' AND RFNO IN (%1) ORDER BY 6, 40, 2 DESC, 3")
                 .arg(liste));
    for (const auto& [ad, deger] : p.items())
        q.setParam(ad, deger);
    q.open();
    // The request has two sources: the QYRapor set, and the grid's visible rows with their filter
    // text and visible columns.
    RaporIstegi istek(reportKey());
    istek.ayirici = QStringLiteral(" ");
    istek.kume(QStringLiteral("QYRapor"), q);
    istek.liste(QStringLiteral("DBtcheckin"), t, satirlar, grid()->filterText()).sutunlar(GorunenSutunlar(*grid()->view(), t));
    return istek;
}

void TFKonakListe::Yazdir() {
    // Printing needs a selected stay, even though the report covers every visible row.
    if (SeciliId() <= 0)
        return;
    RaporSec(YazdirmaIstegi(), this);
    DMSTOK->QYRapor.close();
}
