/*
 * Shows a monthly room chart as a dialog: a table view over the model `TBL`, filled from a start
 * date with a record filter, a description choice and a day-column width, with a colour legend
 * above it. The constructor builds the menu, the control bar, the legend, the grid stacked over a
 * wait label and the cell menu. `showEvent` sets the start to the program date and the width from
 * the ini file, once only, then calls `Goster`. `Goster` refills the model behind the wait label
 * and keeps the selected row. Every action that opens a card, a new booking or a guest list calls
 * `Goster` again afterwards, so the chart shows the changes.
 */
#include "rooms/yeniaylikoda.h"

#include "rooms/rackcx.h"

#include "hotel/kayitkarti.h"
#include "rooms/rackyazdir.h"

#include "platform/ui/colors.h"
#include "platform/ui/messages.h"
#include "platform/ui/wrapping_bar.h"
#include "hotel/anapencere.h"
#include "hotel/dms.h"
#include "hotel/komut.h"
#include "hotel/oturum.h"
#include "hotel/programtarihi.h"
#include "hotel/yardimci.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include "platform/ui/typed_boxes.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStackedLayout>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The day titles ("03.03.2026") in narrow columns: the date breaks after its dots onto as few
// lines as the width needs, so it is read whole, never cut.
class GunBasligi : public QHeaderView {
public:
    // Sections can't be clicked. The minimum height holds three text lines plus 8 px, enough for a
    // date broken after each of its two dots.
    explicit GunBasligi(QWidget* ebeveyn) : QHeaderView(Qt::Horizontal, ebeveyn) {
        setSectionsClickable(false);
        setMinimumHeight(fontMetrics().height() * 3 + 8);
    }

    // The title in lines that fit the width (at most one part per line).
    static QString satirlara(const QString& metin, const QFontMetrics& fm, int en) {
        if (fm.horizontalAdvance(metin) <= en || !metin.contains(QLatin1Char('.')))
            return metin;
        QStringList parcalar;
        for (const QString& p : metin.split(QLatin1Char('.')))
            parcalar << p;
        // `split` drops the dots, so each part but the last gets its dot back.
        for (int i = 0; i + 1 < parcalar.size(); ++i)
            parcalar[i] += QLatin1Char('.');
        QStringList satirlar;
        for (const QString& p : parcalar) {
            // A part joins the previous line only if the two together fit the width; the first
            // part always opens a line.
            if (!satirlar.isEmpty() && fm.horizontalAdvance(satirlar.last() + p) <= en)
                satirlar.last() += p;
            else
                satirlar << p;
        }
        return satirlar.join(QLatin1Char('\n'));
    }

protected:
    // Draws the frame first, then the model's `BackgroundRole` brush inset by 1 px, then the label
    // on top, so a coloured day keeps both its border and its text. The text is wrapped to the
    // section width minus the margin on both sides.
    void paintSection(QPainter* ressam, const QRect& alan, int bolum) const override {
        if (!alan.isValid())
            return;
        QStyleOptionHeader o;
        initStyleOption(&o);
        initStyleOptionForIndex(&o, bolum);
        o.rect = alan;
        const int bosluk = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, &o, this);
        o.text = satirlara(o.text, fontMetrics(), alan.width() - bosluk);
        const QVariant zemin = model()->headerData(bolum, orientation(), Qt::BackgroundRole);
        ressam->save();
        style()->drawControl(QStyle::CE_HeaderSection, &o, ressam, this);
        if (zemin.canConvert<QBrush>())
            ressam->fillRect(alan.adjusted(1, 1, -1, -1), zemin.value<QBrush>());
        o.rect = alan;
        style()->drawControl(QStyle::CE_HeaderLabel, &o, ressam, this);
        ressam->restore();
    }
};

// `mid(9)` drops the "Gosterge-" prefix, so the indicator lookup gets names like "COUTRenk". The
// default text is parsed by `colorFromText` with an empty colour as its fallback.
QColor renkOku(const QString& anahtar, const QString& varsayilan) {
    return kp::ui::indicatorColor(anahtar.mid(9), kp::ui::colorFromText(varsayilan, {}));
}

// Reads the eight chart colours. Several of them share the same default text.
AylikRenkler renkleriOku() {
    AylikRenkler x;
    x.cout = renkOku(QStringLiteral("Gosterge-COUTRenk"), QStringLiteral("$009AD1C9"));
    x.cin = renkOku(QStringLiteral("Gosterge-CINRenk"), QStringLiteral("$00E19D80"));
    x.rez = renkOku(QStringLiteral("Gosterge-RezRenk"), QStringLiteral("$0091DBFF"));
    x.blokaj = renkOku(QStringLiteral("Gosterge-BlokajRenk"), QStringLiteral("$000080FF"));
    x.rezKapali = renkOku(QStringLiteral("Gosterge-RezKapaliRenk"), QStringLiteral("$000080FF"));
    x.cinKapali = renkOku(QStringLiteral("Gosterge-CINKapaliRenk"), QStringLiteral("$000080FF"));
    x.haftaIci = renkOku(QStringLiteral("Gosterge-HaftaIciRengi"), QStringLiteral("$00EAFCFD"));
    x.haftaSonu = renkOku(QStringLiteral("Gosterge-HaftaSonuRengi"), QStringLiteral("$00BBF5F7"));
    return x;
}

// A legend label of at least 90 px, coloured through a style sheet built from the colour's name.
QLabel* gosterge(QWidget* ebeveyn, const QString& ad, const QString& metin, const QColor& renk) {
    auto* l = new QLabel(metin, ebeveyn);
    l->setObjectName(ad);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumWidth(90);
    l->setAutoFillBackground(true);
    l->setStyleSheet(QStringLiteral("QLabel { background: %1; border: 1px solid #808080; padding: 2px; }").arg(renk.name()));
    return l;
}

} // namespace

// Builds every control, then wires them together. The first draw waits for `showEvent`, so the
// constructor reads no data except through `bitisiAta`.
TFYeniAylikOda::TFYeniAylikOda(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FYeniAylikOda"));
    setWindowTitle(QStringLiteral("Aylık Oda Raporu (Paylaşımlı oda)"));
    setWindowState(Qt::WindowMaximized);
    auto* kok = new QVBoxLayout(this);
    // The guest lists of the chart, opened on tcheckin without their tab strip.
    Menu = new QMenuBar(this);
    Menu->setObjectName(QStringLiteral("MainMenu1"));
    kok->setMenuBar(Menu);
    // Without a registered guest-list window the action stays disabled. Otherwise `tcheckin` is
    // opened on REZERVAS filtered by DURUM ("C" stays, "R" reservations). The local `Sonra`
    // object's destructor runs when the lambda ends, also if the list throws. It clears the filter
    // and `SonrakiListe`, then redraws the chart.
    auto isimListesi = [this](const QString& baslik, const QString& durum) {
        QAction* a = Menu->addAction(baslik);
        if (!RackPencereleri().misafirListesi) {
            a->setEnabled(false);
            return a;
        }
        connect(a, &QAction::triggered, this, [this, durum] {
            kp::db::Dataset& t = DMSTOK->tcheckin;
            t.setFiltered(false);
            DMSTOK->TabloAc(t, QStringLiteral("REZERVAS"), QStringLiteral("DURUM = :D"),
                            {{QStringLiteral("D"), durum}}, {});
            struct Sonra {
                TFYeniAylikOda* f;
                ~Sonra() {
                    DMSTOK->tcheckin.setFiltered(false);
                    if (anaform)
                        anaform->SonrakiListe.clear();
                    f->Goster();
                }
            } sonra{this};
            RackPencereleri().misafirListesi(durum, this, true);
        });
        return a;
    };
    KonaklamaIsimListesi = isimListesi(QStringLiteral("    Konaklama İsim Listesi    "), QStringLiteral("C"));
    RezervasyonIsimListesi = isimListesi(QStringLiteral("    Rezervasyon İsim Listesi      "), QStringLiteral("R"));
    // The cards of the chart's bookings, wherever the chart is opened from.
    KayitKartiAc = [this](qint64 id) { ::KayitKartiAc(id, this); };

    // The controls wrap onto a second row rather than widen the window past the screen.
    auto* ust = new kp::ui::WrappingBar;
    auto* tarihler = new QGroupBox(this);
    auto* tl = new QHBoxLayout(tarihler);
    tl->addWidget(new QLabel(QStringLiteral("Başlama"), tarihler));
    DTBAS = new kp::ui::DateBox(tarihler);
    DTBAS->setObjectName(QStringLiteral("DTBAS"));
    DTBAS->setCalendarPopup(true);
    DTBAS->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    tl->addWidget(DTBAS);
    tl->addWidget(new QLabel(QStringLiteral("Bitiş"), tarihler));
    DTBIT = new kp::ui::DateBox(tarihler);
    DTBIT->setObjectName(QStringLiteral("DTBIT"));
    DTBIT->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    DTBIT->setEnabled(false);
    tl->addWidget(DTBIT);
    ust->addWidget(tarihler);
    connect(DTBAS, &kp::ui::DateBox::dateChanged, this, &TFYeniAylikOda::bitisiAta);
    // Gives DTBIT a value before any start date has been set.
    bitisiAta();

    auto* filtre = new QGroupBox(QStringLiteral("Kayıt Filtreleme"), this);
    filtre->setObjectName(QStringLiteral("RGFILTRE"));
    auto* fl = new QHBoxLayout(filtre);
    // The button ids are the list positions, and `Goster` casts the checked id straight to
    // `AylikFiltre`, so this order must match that enumeration.
    RGFILTRE = new QButtonGroup(this);
    const QStringList filtreler{QStringLiteral("Hepsi"), QStringLiteral("Rezerv."), QStringLiteral("Kalanlar"),
                                QStringLiteral("Gidenler"), QStringLiteral("Rez+Kal.")};
    for (int i = 0; i < filtreler.size(); ++i) {
        auto* r = new QRadioButton(filtreler[i], filtre);
        RGFILTRE->addButton(r, i);
        fl->addWidget(r);
    }
    RGFILTRE->button(int(AylikFiltre::RezKal))->setChecked(true);
    ust->addWidget(filtre);

    auto* aciklama = new QGroupBox(QStringLiteral("Açıklama Seç."), this);
    auto* al = new QHBoxLayout(aciklama);
    CBACIKLAMA = new QComboBox(aciklama);
    CBACIKLAMA->setObjectName(QStringLiteral("CBACIKLAMA"));
    // `Goster` casts the current index to `AylikAciklama`, so these items must stay in that
    // enumeration's order.
    CBACIKLAMA->addItems({QStringLiteral("Adı Soyadı"), QStringLiteral("Konaklama Tipi / Acenta"), QStringLiteral("Uyruk")});
    al->addWidget(CBACIKLAMA);
    ust->addWidget(aciklama);

    auto* genislik = new QGroupBox(QStringLiteral("Gösterge"), this);
    genislik->setObjectName(QStringLiteral("RGGOSTERGE"));
    auto* gl = new QHBoxLayout(genislik);
    RGGOSTERGE = new QButtonGroup(this);
    const QStringList boylar{QStringLiteral("Küçük"), QStringLiteral("Büyük"), QStringLiteral("Daha B."), QStringLiteral("E.Büyük")};
    // The ids 0 to 3 are the choices that `GunGenisligi` turns into pixel widths.
    for (int i = 0; i < boylar.size(); ++i) {
        auto* r = new QRadioButton(boylar[i], genislik);
        RGGOSTERGE->addButton(r, i);
        gl->addWidget(r);
    }
    ust->addWidget(genislik);

    BTNGOSTER = new QPushButton(QStringLiteral("&Göster"), this);
    BTNGOSTER->setObjectName(QStringLiteral("BTNGOSTER"));
    BTNYAZDIR = new QPushButton(QStringLiteral("&Yazdır Ön İzleme"), this);
    BTNYAZDIR->setObjectName(QStringLiteral("BTNYAZDIR"));
    // The preview title reads "start - end, filter, description". It is left empty for the filter
    // when no filter button is checked.
    connect(BTNYAZDIR, &QPushButton::clicked, this, [this] {
        const QAbstractButton* f = RGFILTRE->checkedButton();
        AylikRackYazdir(TBL, QStringLiteral("%1 - %2, %3, %4")
                                 .arg(DTBAS->date().toString(QStringLiteral("dd.MM.yyyy")),
                                      DTBIT->date().toString(QStringLiteral("dd.MM.yyyy")),
                                      f ? f->text() : QString(), CBACIKLAMA->currentText()),
                        this);
    });
    BTNKAPAT = new QPushButton(QStringLiteral(" Kapat"), this);
    BTNKAPAT->setObjectName(QStringLiteral("BTNKAPAT"));
    kp::ui::setUpCloseButton(BTNKAPAT);
    ust->addWidget(BTNGOSTER);
    ust->addWidget(BTNYAZDIR);
    ust->addWidget(BTNKAPAT);
    ust->addStretch(1);
    kok->addLayout(ust);

    // Legend and the colours of the chart.
    const AylikRenkler r = renkleriOku();
    // Sets the first colours for the model. `Goster` sets them again at every redraw.
    TBL.renkleriAta(r);
    auto* lejant = new QHBoxLayout;
    lejant->addWidget(gosterge(this, QStringLiteral("PNLCOUT"), QStringLiteral("C/Out"), r.cout));
    lejant->addWidget(gosterge(this, QStringLiteral("PNLCIN"), QStringLiteral("Konaklama"), r.cin));
    lejant->addWidget(gosterge(this, QStringLiteral("PNLREZ"), QStringLiteral("Rezervasyon"), r.rez));
    lejant->addWidget(gosterge(this, QStringLiteral("PNLBLOKAJ"), QStringLiteral("Blokaj"), r.blokaj));
    lejant->addStretch(1);
    kok->addLayout(lejant);

    // The grid and the wait label share one place. `Goster` shows one of them and hides the other.
    auto* yigin = new QStackedLayout;
    GRID = new QTableView(this);
    GRID->setObjectName(QStringLiteral("GRID"));
    GRID->setModel(&TBL);
    GRID->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GRID->setSelectionMode(QAbstractItemView::SingleSelection);
    GRID->setWordWrap(false);
    // The view takes the header as a child, so the wrapped day titles replace the default header.
    GRID->setHorizontalHeader(new GunBasligi(GRID));
    GRID->verticalHeader()->setDefaultSectionSize(20);
    GRID->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    GRID->setContextMenuPolicy(Qt::CustomContextMenu);
    PNLBEKLE = new QLabel(QStringLiteral("HAZIRLANIYOR -  LÜTFEN BEKLEYİN"), this);
    PNLBEKLE->setObjectName(QStringLiteral("PNLBEKLE"));
    PNLBEKLE->setAlignment(Qt::AlignCenter);
    QFont f = PNLBEKLE->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    PNLBEKLE->setFont(f);
    yigin->addWidget(GRID);
    yigin->addWidget(PNLBEKLE);
    kok->addLayout(yigin, 1);

    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("PopupMenu1"));
    KartiGoster = menu_->addAction(QStringLiteral("Kartını Gö&ster"), this, [this] { kartiGoster(); });
    YeniKonaklama = menu_->addAction(QStringLiteral("&Yeni Konaklama Check-In"), this, [this] { yeniKayit(true); });
    YeniRezervasyon = menu_->addAction(QStringLiteral("Y&eni Rezervasyon"), this, [this] { yeniKayit(false); });

    connect(BTNGOSTER, &QPushButton::clicked, this, &TFYeniAylikOda::Goster);
    connect(BTNKAPAT, &QPushButton::clicked, this, &QDialog::reject);
    connect(RGGOSTERGE, &QButtonGroup::idClicked, this, &TFYeniAylikOda::genislikAta);
    connect(GRID, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // Makes the right-clicked cell current, because `HucreMenusu` reads the current index. A
        // null menu (no cell, a non-day column or no entry visible) shows nothing.
        const QModelIndex i = GRID->indexAt(p);
        if (i.isValid())
            GRID->setCurrentIndex(i);
        QMenu* m = HucreMenusu();
        if (!m)
            return;
        kp::ui::ModalScope kapsam;
        m->exec(GRID->viewport()->mapToGlobal(p));
    });
    auto* ctrlDel = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete), GRID);
    ctrlDel->setContext(Qt::WidgetShortcut);   // swallowed: the chart is read-only
}

// The end is always the start plus 31 days. A start on the 1st of a 31-day month gives the 1st of
// the next month. DTBIT is disabled, so only this method changes it.
void TFYeniAylikOda::bitisiAta() {
    // Set with every start date, also one the box showed already (the program date on the
    // computer's own date), which announces no change.
    DTBIT->setDate(DTBAS->date().addDays(31));
}

// Pixel widths of a day column for choices 0 to 3. Any other value, including the -1 left by a bad
// ini value, gives 50.
int TFYeniAylikOda::GunGenisligi(int secim) {
    switch (secim) {
    case 0: return 34;
    case 1: return 60;
    case 2: return 150;
    case 3: return 200;
    default: return 50;
    }
}

// Stores the choice, so `Goster` applies it again after a refill, and resizes every column from
// `IlkGun` on. The columns before `IlkGun` are left alone.
void TFYeniAylikOda::genislikAta(int secim) {
    genislik_ = secim;
    for (int c = AylikOdaModeli::IlkGun; c < TBL.columnCount(); ++c)
        GRID->setColumnWidth(c, GunGenisligi(secim));
}

// Runs only at the first show. An ini value outside 0 to 3, or one that isn't a number, becomes
// -1: then "Büyük" is checked but the columns are 50 px wide. For example "7" gives 50 px, while
// "2" checks "Daha B." and gives 150 px.
void TFYeniAylikOda::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (gosterildi_)
        return;
    gosterildi_ = true;
    DTBAS->setDate(ProgramTarihi(*DMSTOK->bag));
    bitisiAta();
    bool ok = false;
    const int secim = ProgramIniDeger(QStringLiteral("HOTEL"), QStringLiteral("AylikListeEn"), QStringLiteral("0")).toInt(&ok);
    const int gecerli = ok && secim >= 0 && secim <= 3 ? secim : -1;
    RGGOSTERGE->button(gecerli < 0 ? 1 : gecerli)->setChecked(true);
    genislik_ = gecerli;
    Goster();
}

// `repaint` and `processEvents` (user input excluded) let the wait label appear before the long
// refill. The local `Goster` guard shows the grid again and hides the label when the method ends,
// however it ends.
void TFYeniAylikOda::Goster() {
    PNLBEKLE->show();
    GRID->hide();
    PNLBEKLE->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    struct Goster {
        TFYeniAylikOda* f;
        ~Goster() {
            f->GRID->show();
            f->PNLBEKLE->hide();
        }
    } g{this};
    // The weekday and weekend colours are read again at every redraw.
    TBL.renkleriAta(renkleriOku());
    // Keeps the selected row across the refill and clamps it to the new row count. If row 12 was
    // selected and 10 rows come back, row 9 is selected, on the first day column.
    const int secili = GRID->currentIndex().isValid() ? GRID->currentIndex().row() : 0;
    // A `checkedId` or `currentIndex` of -1 (nothing chosen) is taken as 0.
    TBL.doldur(*DMSTOK->bag, DTBAS->date(), AylikFiltre(std::max(0, RGFILTRE->checkedId())),
               AylikAciklama(std::max(0, CBACIKLAMA->currentIndex())));
    GRID->setColumnHidden(0, true);   // room and type stay in the row header when scrolling sideways
    GRID->setColumnHidden(1, true);
    genislikAta(genislik_);
    if (TBL.rowCount() > 0)
        GRID->setCurrentIndex(TBL.index(std::min(secili, TBL.rowCount() - 1), AylikOdaModeli::IlkGun));
}

// Returns null for no cell or a column before the days. The model decides which entries are
// visible for the cell on the program date. An entry is enabled only while its target exists: the
// card opener, or a main-window command with an `ac`. Null also comes back when no entry is
// visible.
QMenu* TFYeniAylikOda::HucreMenusu() {
    const QModelIndex i = GRID->currentIndex();
    if (!i.isValid() || i.column() < AylikOdaModeli::IlkGun)
        return nullptr;
    const auto m = TBL.hucreMenusu(i.row(), i.column(), ProgramTarihi(*DMSTOK->bag));
    auto bagli = [](const QString& ad) {
        const Komut* k = anaform ? anaform->KomutBul(ad) : nullptr;
        return k && k->ac;
    };
    KartiGoster->setVisible(m.kartGoster);
    KartiGoster->setEnabled(bool(KayitKartiAc));
    YeniKonaklama->setVisible(m.yeniKonaklama);
    YeniKonaklama->setEnabled(bagli(QStringLiteral("TFKonakIsl")));
    YeniRezervasyon->setVisible(m.yeniRezervasyon);
    YeniRezervasyon->setEnabled(bagli(QStringLiteral("TFRezerIsl")));
    if (!m.kartGoster && !m.yeniKonaklama && !m.yeniRezervasyon)
        return nullptr;
    return menu_;
}

// Looks for a reservation ('R') in the cell first, then a stay ('C'). A result of 0 means the cell
// has no record. A negative number means the room is kept by a guest's relative, and only a
// warning is shown. After the card, the chart is redrawn.
void TFYeniAylikOda::kartiGoster() {
    const QModelIndex i = GRID->currentIndex();
    if (!i.isValid())
        return;
    qint64 no = TBL.hucreKaydiBul(i.row(), i.column(), QLatin1Char('R'));
    if (no == 0)
        no = TBL.hucreKaydiBul(i.row(), i.column(), QLatin1Char('C'));
    if (no == 0)
        return;
    if (no < 0) {
        DMSTOK->Uyari(QStringLiteral("Odada Misafir Yakını Kaldığı İçin, Kayıt Gösterilemez."));
        return;
    }
    if (KayitKartiAc) {
        KayitKartiAc(no);
        Goster();
    }
}

// Returns silently without the user's add right or without the main window's command for the
// chosen kind.
void TFYeniAylikOda::yeniKayit(bool konaklama) {
    // Both new bookings need the right to add.
    if (!oturum().AktifKullanici.EKLE)
        return;
    const Komut* k = anaform ? anaform->KomutBul(konaklama ? QStringLiteral("TFKonakIsl") : QStringLiteral("TFRezerIsl")) : nullptr;
    if (!k || !k->ac)
        return;
    // A new reservation starts on the row's room and type, arriving on the chosen day.
    const QModelIndex i = GRID->currentIndex();
    // If no opener is registered for this kind, or no day cell is selected, the plain command
    // opens instead. A day cell gives the row's room and type, arriving on that day and leaving
    // the next. The chart is redrawn in both cases.
    const YeniKartAcici& acici = konaklama ? YeniKonaklamaAcici() : YeniRezervasyonAcici();
    if (i.isValid() && i.column() >= AylikOdaModeli::IlkGun && acici) {
        const QDate gun = TBL.gunTarihi(i.column());
        acici({TBL.odaNo(i.row()), TBL.odaTipi(i.row()), gun, gun.addDays(1)}, this);
    } else {
        k->ac();
    }
    Goster();
}
