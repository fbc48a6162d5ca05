/*
 * Runs the reservation card: it builds the form, shows a stored REZERVAS row or starts a new one,
 * applies each box's rule as the box is left, and saves, duplicates or checks in the booking.
 * Record mode 0 shows a row, 1 edits the stored row and 2 makes a new one; YeniRezervasyon,
 * RezervasyonGoster, Duzelt and Cogalt each set the mode first. While yukleniyor_ is true,
 * kutuBirakildi does nothing, so filling the boxes never fires their rules. RezervasyonGoster
 * keeps the row as read (okunan_) and the values as shown (gosterilen_). In edit mode Kaydet and
 * konaklamayaAl pass both on, so a row that another workstation changed meanwhile is reloaded
 * instead of overwritten. The card shares the DMSTOK datasets (QKAYITGOSTER, Qberaber, tcheckin,
 * QREZ, QYBERE, QYFAT) with the dialogs it opens.
 */
#include "reservations/rezerisl.h"

#include "accounts/cari.h"
#include "accounts/carigorunum.h"
#include "accounts/folyoislem.h"
#include "hotel/folyo.h"
#include "platform/db/dberror.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/messages.h"
#include "reservations/karaliste.h"
#include "hotel/kodlar.h"
#include "reservations/rezberisl.h"
#include "reservations/rezgiris.h"
#include "reservations/rezislem.h"
#include "rooms/fiyat.h"
#include "rooms/tanim.h"
#include "hotel/acicilar.h"
#include "hotel/cikti.h"
#include "hotel/dms.h"
#include "hotel/kolonboylari.h"
#include "hotel/konakhizmet.h"
#include "hotel/oturum.h"
#include "hotel/programtarihi.h"
#include "hotel/sayi.h"
#include "hotel/yardimci.h"

#include <QApplication>
#include <QComboBox>
#include "platform/ui/typed_boxes.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <memory>
#include <QTableView>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

using kp::Para;

namespace {

// Settings section handed to AyarOku for every hotel-wide default this card reads; each read also
// gives its own fallback value.
const QString Hotel = QStringLiteral("HOTEL");

} // namespace

// Builds the header, the menus, the three-column booking grid, the two tab pages, the balance row
// and the command buttons, then wires the signals and fills the look-up lists. The title and
// object names set first are the ones the menus and layouts below find.
TFRezerIsl::TFRezerIsl(QWidget* parent) : TFMisafirKarti(ui, false, parent) {
    setObjectName(QStringLiteral("FRezerIsl"));
    setWindowTitle(QStringLiteral("Rezervasyon ( Misafir Bilgileri )"));
    setWatchedConnection(DMSTOK->bag);
    setPrintable(true);

    // --- header ---------------------------------------------------------------------------------
    baslikKur(QStringLiteral("ID"), {{KUTU(TXTID)}, {KUTU(TXTDURUM)}, {KUTU(TXTRANO)}, {KUTU(TXTTARIH)}, {KUTU(TXTDEGISIKLIK)}, {KUTU(TXTDEGISTAR)}});
    // Holds the booking's stored room count (0..9999) without showing it; GirisYap, OdaSec and
    // YeniBeraberindeki refuse to go on when it says the booking covers several rooms.
    tamsayi(KUTU(TXTREZODASAY), 0, 9999, headerPanel())->setVisible(false);

    // --- menus ----------------------------------------------------------------------------------
    menuKur();
    // The menu text names F3, but eventFilter catches F3 itself and calls OdaListesi directly.
    OdaListesi1 = MainMenu->addAction(QStringLiteral("F3 Oda Listesi"), this, &TFRezerIsl::OdaListesi);
    OdaListesi1->setObjectName(QStringLiteral("OdaListesi1"));
    QMenu* yardimci = MainMenu->addMenu(QStringLiteral("   Yardımcı İşlemler"));
    yardimci->addAction(QStringLiteral("Misafir Tipi Tanımları"), this, &TFRezerIsl::MisafirTipiTanimlari);
    yardimci->addAction(QStringLiteral("Misafir Kart Kodunu Sil"), this, &TFRezerIsl::MisafirKartKodunuSil);
    QAction* cari = MainMenu->addAction(QStringLiteral("     Cari Listesi"), this, &TFRezerIsl::CariListesi);
    cari->setObjectName(QStringLiteral("CariListesi1"));
    karaListeMenusu();

    // --- the booking panel ----------------------------------------------------------------------
    PNL_KAYIT = new QWidget(body());
    PNL_KAYIT->setObjectName(QStringLiteral("PNL_KAYIT"));
    auto* g = new QGridLayout(PNL_KAYIT);
    g->setContentsMargins(4, 4, 4, 4);
    // A caption's "&" marks the Alt key of the box beside it. The boxes go three to a row in
    // the order they are listed (one that takes two or three places starts a new row when the
    // rest of its row is too short), so the card fits a 1366×768 screen with its buttons in view.
    constexpr int Sutun = 3;
    // The lambda below is not mutable, so its place counter is reached through a pointer that the
    // lambda can change; the counter lives as long as the copied lambda.
    auto sira = std::make_shared<int>(0);
    // Places a caption and its box at the next free place, where yer is how many of the row's
    // three places the box takes. Example: with p = 2 (last place of row 0) and yer = 3, 2 + 3 > 3
    // moves p to 3. The caption goes to row 1, grid column 0, the box spans columns 1 to 5 (3*2-1
    // = 5 columns), and p becomes 6.
    auto satir = [g, sira](const QString& etiket, QWidget* w, int yer = 1) {
        int& p = *sira;
        if (p % Sutun + yer > Sutun)
            p += Sutun - p % Sutun;
        // Each place uses two grid columns, caption then box, so place c sits at grid column 2c.
        const int r = p / Sutun, c = (p % Sutun) * 2;
        auto* l = new QLabel(etiket, w->parentWidget());
        l->setBuddy(w);
        g->addWidget(l, r, c);
        g->addWidget(w, r, c + 1, 1, yer * 2 - 1);
        p += yer;
    };
    auto ikili = &KutuVeYani;
    // Index 0 means no and 1 means yes for every list built from these two items (RGODAKAPAT,
    // RGKILITLE).
    const QStringList hayirEvet = {QStringLiteral("Hayır"), QStringLiteral("Evet")};

    QWidget* P = PNL_KAYIT;
    yazi(KUTU(TXTADSOYADI), P);
    // The name takes a full row: the box with its "Bul" button beside it.
    satir(QStringLiteral("&Adı Soyadı"), ikili(ui.TXTADSOYADI, dugme(KUTU(BTNISIMBUL), QStringLiteral("Bul"), P), P), 3);
    satir(QStringLiteral("Mis.Tipi"), secim(KUTU(cbUYE), {}, false, P));
    satir(QStringLiteral("Pan. Tipi"), secim(KUTU(TXTKONTIPI), {}, true, P));
    satir(QStringLiteral("Cinsiyet"), yazi(KUTU(TXTCINSIYET), P));
    // Holds the nationality code; the user can't type it, and UyrukDoldur or the country list
    // writes it.
    yazi(KUTU(TXTUYRUK), P)->setReadOnly(true);
    ui.TXTUYRUK->setMaximumWidth(50);
    satir(QStringLiteral("Uyruğu"), ikili(secim(KUTU(CBUYRUKADI), {}, false, P), ui.TXTUYRUK, P));
    satir(QStringLiteral("Geliş Tarih"), tarihKutusu(KUTU(TXTRGTAR), P));
    satir(QStringLiteral("Gece"), tamsayi(KUTU(TXTGECE), 0, 9999, P));
    satir(QStringLiteral("Gidiş &Tarih"), tarihKutusu(KUTU(TXTRCITAR), P));
    satir(QStringLiteral("Ücreti"), tutar(KUTU(TXTODAUCTL), P));
    satir(QStringLiteral("Toplam"), tutar(KUTU(TXTTOPODATL), P));
    satir(QStringLiteral("Depozit"), tutar(KUTU(TXTDEPOZIT), P));
    satir(QStringLiteral("Kişi"), tamsayi(KUTU(TXTKKKALACAK), 0, 99, P));
    satir(QStringLiteral("Çocuk"), tamsayi(KUTU(TXTKACCOCUK), 0, 99, P));
    satir(QStringLiteral("T.Kişi"), tamsayi(KUTU(TXTGKISI), 0, 9999, P));
    // Index 0 ("Aynı") is read elsewhere as every guest sharing the one room; GirisYap and
    // YeniBeraberindeki branch on it.
    satir(QStringLiteral("Oda Seçim"), secim(KUTU(RGGRUP), {QStringLiteral("Aynı"), QStringLiteral("Farklı")}, false, P));
    // Index 1 ("Onaylı") is written as AYIR "1" by Degerler.
    satir(QStringLiteral("Rez.Seçimi"), secim(KUTU(RGAYIR), {QStringLiteral("Rezer"), QStringLiteral("Onaylı")}, false, P));
    satir(QStringLiteral("Oda Tipi"), secim(KUTU(cbRODATIPNO), {}, false, P));
    // Read-only: the room comes from the stored row or from OdaSec's picker, never from typing.
    yazi(KUTU(TXTODANO), P)->setReadOnly(true);
    satir(QStringLiteral("Oda No"), ikili(ui.TXTODANO, dugme(KUTU(BTNODASEC), QStringLiteral("&Oda Seç"), P), P));
    // The payer, then the account it names: the account's title takes two places, so that the
    // branches of one agency tell apart once chosen.
    satir(QStringLiteral("Ödeyen"), secim(KUTU(TXTODEYEN), {QStringLiteral("SAHIS"), QStringLiteral("ACENTA")}, false, P));
    yazi(KUTU(TXTCARIKODU), P)->setReadOnly(true);
    ui.TXTCARIKODU->setMaximumWidth(90);
    satir(QStringLiteral("Cari Kodu"), ikili(secim(KUTU(CBCARIKODUADI), {}, false, P), ui.TXTCARIKODU, P), 2);
    satir(QStringLiteral("Konaklama"), secim(KUTU(CBSATIS), {QStringLiteral("SATIS"), QStringLiteral("FCOMP")}, false, P));
    satir(QStringLiteral("Özel not"), yazi(KUTU(TXTNOTE), P));
    satir(QStringLiteral("Plaka"), yazi(KUTU(TXTPLAKA), P));
    satir(QStringLiteral("Telefon"), yazi(KUTU(TXTTEL), P));
    satir(QStringLiteral("Mail :"), yazi(KUTU(TXTMAIL), P));
    satir(QStringLiteral("Oda Notu "), yazi(KUTU(TXTODANOTU), P));
    satir(QStringLiteral("Oda Mesajı "), yazi(KUTU(TXTODAMESAJI), P));
    satir(QStringLiteral("C/In Notu "), yazi(KUTU(TXTCINNOTU), P));
    satir(QStringLiteral("Çıkış Notu "), yazi(KUTU(TXTCOUTNOTU), P));
    satir(QStringLiteral("Oda Kapat"), secim(KUTU(RGODAKAPAT), hayirEvet, false, P));
    satir(QStringLiteral("C/In Saati"), saat(KUTU(TXTCINSAAT), P));
    satir(QStringLiteral("Out Saati"), saat(KUTU(TXTCOUTSAAT), P));
    satir(QStringLiteral("T&c Kimlik"), yazi(KUTU(TXTTCKIMLIK), P));
    satir(QStringLiteral("Bandrol No"), yazi(KUTU(TXTBANDROLNO), P));
    yazi(KUTU(TXTMKODU), P)->setReadOnly(true);
    satir(QStringLiteral("Fatura Bilgileri Kodu"), ikili(ui.TXTMKODU, dugme(KUTU(AdvGlowButton3), QStringLiteral(" Bul"), P), P));
    // The address takes a whole row of three places.
    satir(QStringLiteral("Adres"), yazi(KUTU(TXTADRES), P), 3);
    // Only the box columns (1, 3, 5) stretch, so captions keep their natural width.
    for (int c = 1; c < Sutun * 2; c += 2)
        g->setColumnStretch(c, 1);

    // --- the extra page: two boxes to a row in the order listed -------------------------------
    PNLNOTLAR = new QWidget;
    PNLNOTLAR->setObjectName(QStringLiteral("PNLNOTLAR"));
    auto* n = new QGridLayout(PNLNOTLAR);
    // The extra page has its own counter and two caption/box pairs per row (four grid columns).
    // The 20 entries below fill rows 0 to 9.
    auto nsatir = [n, sira = 0](const QString& etiket, QWidget* w) mutable {
        auto* l = new QLabel(etiket, w->parentWidget());
        l->setBuddy(w);
        n->addWidget(l, sira / 2, (sira % 2) * 2);
        n->addWidget(w, sira / 2, (sira % 2) * 2 + 1);
        ++sira;
    };
    QWidget* N = PNLNOTLAR;
    nsatir(QStringLiteral("Nufus. Seri No  /Pasaport.No"), yazi(KUTU(TXTKIMSERINO), N));
    nsatir(QStringLiteral("D. Tarihi"), dogumTarihiKutusu(KUTU(TXTDOGTAR), N));
    nsatir(QStringLiteral("Doğum Yeri"), yazi(KUTU(TXTDOGUMYERI), N));
    nsatir(QStringLiteral("Me.Ha."), yazi(KUTU(TXTMEDHALI), N));
    nsatir(QStringLiteral("Ana adı"), yazi(KUTU(TXTANAADI), N));
    nsatir(QStringLiteral("Kim.Türü"), yazi(KUTU(TXTKIMTURU), N));
    nsatir(QStringLiteral("Baba adı"), yazi(KUTU(TXTBABAADI), N));
    nsatir(QStringLiteral("Cep Tel "), yazi(KUTU(TXTALAN1), N));
    nsatir(QStringLiteral("İl "), yazi(KUTU(TXTIL), N));
    nsatir(QStringLiteral("İlçe "), yazi(KUTU(TXTILCE), N));
    // Unlike hayirEvet, "Evet" comes first here, so index 0 means group leader (RezervasyonGoster
    // sets it that way).
    nsatir(QStringLiteral("Grup Lideri"), secim(KUTU(RGLIDER), {QStringLiteral("Evet"), QStringLiteral("Hayır")}, false, N));
    yazi(KUTU(TXTKILITLEYEN), N)->setReadOnly(true);
    nsatir(QStringLiteral("Kilitle "), ikili(secim(KUTU(RGKILITLE), hayirEvet, false, N), ui.TXTKILITLEYEN, N));
    nsatir(QStringLiteral("Grup"), secim(KUTU(CBGRUPKODU), {}, true, N));
    nsatir(QStringLiteral("MebsisNo"), yazi(KUTU(TXTMEBSISNO), N));
    nsatir(QStringLiteral("E.Sic.No"), yazi(KUTU(TXTEMSICNO), N));
    nsatir(QStringLiteral("Meslek"), yazi(KUTU(TXTMESLEK), N));
    nsatir(QStringLiteral("Kart No"), yazi(KUTU(TXTKartno), N));
    // The first entry is blank, so a new card starts with nothing chosen for "Kesildi".
    nsatir(QStringLiteral("Kesildi"), secim(KUTU(TXTFATKESILDI), {QString(), QStringLiteral("EVET"), QStringLiteral("HAYIR")}, false, N));
    nsatir(QStringLiteral("Fatura No "), yazi(KUTU(TXTFATNO), N));
    nsatir(QStringLiteral("Opsiyon "), bosTarihKutusu(KUTU(TXTOPSIYON), N));
    yazi(KUTU(TXTALAN2), N)->setReadOnly(true);
    // Row 10 is the first row after the 20 pairs; the read-only box spans all four grid columns.
    n->addWidget(ui.TXTALAN2, 10, 0, 1, 4);
    // The empty row 11 takes the extra height, so the pairs stay packed at the top.
    n->setRowStretch(11, 1);

    // --- the companions page ----------------------------------------------------------------------
    auto* beraberSayfa = new QWidget;
    auto* bv = new QVBoxLayout(beraberSayfa);
    // Starts without data. beraberleriBagla binds it to Qberaber; YeniRezervasyon and Cogalt
    // unbind it, because an unsaved booking has no companions.
    GridBeraber = new kp::ui::DataGrid(beraberSayfa);
    GridBeraber->setObjectName(QStringLiteral("GridBeraber"));
    bv->addWidget(GridBeraber, 1);
    auto* bd = new QHBoxLayout;
    bd->addWidget(dugme(KUTU(BTNYENIBER), QStringLiteral("F3 Yeni Beraberindeki"), beraberSayfa));
    bd->addWidget(dugme(KUTU(BTNGOSTERBER), QStringLiteral("F10 Göster  Beraberindeki"), beraberSayfa));
    bd->addStretch();
    bv->addLayout(bd);

    // Tab 0 is the companions page and tab 1 the extra information; showEvent, YeniKart, Duzelt
    // and Cogalt all return to tab 0.
    PageControl1 = new QTabWidget(body());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(beraberSayfa, QStringLiteral("&Beraberindekiler"));
    PageControl1->addTab(PNLNOTLAR, QStringLiteral("&Ek Bilgiler"));

    // --- balance and buttons --------------------------------------------------------------------
    auto* bakiye = new QHBoxLayout;
    // Made by hand rather than through a builder, so it is registered with kutular_ under its name
    // here.
    ui.LBakiye = new QLabel(body());
    kutular_.ekle(ui.LBakiye, QStringLiteral("LBakiye"));
    ui.LBakiye->setMinimumWidth(80);
    yazi(KUTU(CURBAKIYE), body())->setReadOnly(true);
    ui.CURBAKIYE->setAlignment(Qt::AlignRight);
    bakiye->addWidget(new QLabel(QStringLiteral("Bakiyesi "), body()));
    bakiye->addWidget(ui.LBakiye);
    bakiye->addWidget(ui.CURBAKIYE);
    // A command button under the boxes, running `is`.
    auto buton = [this](QPushButton*& m, const QString& ad, const QString& yazi, auto is) {
        connect(dugme(m, ad, yazi, body()), &QPushButton::clicked, this, is);
        return m;
    };
    // Each buton call creates the button, stores it in the ui field and connects its click to the
    // given member or lambda.
    bakiye->addWidget(buton(KUTU(BTNREZBAK), QStringLiteral("Rez. Bak."), &TFRezerIsl::RezBakiye));
    bakiye->addWidget(buton(KUTU(BTNCARIBAK), QStringLiteral("Cari Bak."), &TFRezerIsl::CariBakiyeGoster));
    bakiye->addStretch();
    bakiye->addWidget(buton(KUTU(BTNDepozit), QStringLiteral("Depozit Al"), &TFRezerIsl::DepozitAl));
    bakiye->addWidget(buton(KUTU(BTNFolyo), QStringLiteral("Folyo Listesi"), &TFRezerIsl::FolyoListesi));
    bakiye->addWidget(buton(KUTU(BTNGrisYap), QStringLiteral("Otele Giriş Yap"), &TFRezerIsl::GirisYap));

    auto* dugmeler = new QHBoxLayout;
    dugmeler->addWidget(buton(KUTU(BTNYeni), QStringLiteral("F2 Yeni Rez."), &TFRezerIsl::YeniKart));
    dugmeler->addWidget(buton(KUTU(BTNkaydet), QStringLiteral("F5 Kaydet"), [this] { Kaydet(); }));
    dugmeler->addWidget(buton(KUTU(BTNDuzelt), QStringLiteral("F8 Düzelt"), &TFRezerIsl::Duzelt));
    dugmeler->addWidget(buton(KUTU(BTNKayKapat), QStringLiteral("F11 Kaydet Kap."), &TFRezerIsl::KaydetKapat));
    dugmeler->addWidget(buton(KUTU(BTNCogalt), QStringLiteral("Çoğa&lt"), &TFRezerIsl::Cogalt));
    dugmeler->addWidget(buton(KUTU(BTNYazdir), QStringLiteral("F12 Byn. Yaz"), &TFRezerIsl::Yazdir));
    dugmeler->addStretch();
    // Closes the dialog without saving, whatever mode the card is in.
    dugmeler->addWidget(buton(KUTU(b_kapat), QStringLiteral("İptal Kapat"), &QDialog::close));
    setCloseButton(ui.b_kapat);

    // The booking's boxes and the pages beside each other, balance and buttons below: the card
    // fits a 1366×768 screen with every button in view.
    auto* govde = new QVBoxLayout(body());
    govde->setMenuBar(MainMenu);
    auto* yanyana = new QHBoxLayout;
    // The booking panel takes 3 parts of the width and the pages 2; the panel stays at the top
    // instead of stretching in height.
    yanyana->addWidget(PNL_KAYIT, 3, Qt::AlignTop);
    yanyana->addWidget(PageControl1, 2);
    govde->addLayout(yanyana, 1);
    govde->addLayout(bakiye);
    govde->addLayout(dugmeler);

    // --- wiring ---------------------------------------------------------------------------------
    connect(ui.BTNISIMBUL, &QPushButton::clicked, this, &TFRezerIsl::IsimBul);
    connect(ui.BTNODASEC, &QPushButton::clicked, this, &TFRezerIsl::OdaSec);
    connect(ui.AdvGlowButton3, &QPushButton::clicked, this, &TFRezerIsl::FaturaMusterisiSec);
    connect(ui.BTNYENIBER, &QPushButton::clicked, this, &TFRezerIsl::YeniBeraberindeki);
    connect(ui.BTNGOSTERBER, &QPushButton::clicked, this, &TFRezerIsl::BeraberindekiGoster);
    // Activating a grid row opens the same companion card as the F10 button.
    connect(GridBeraber, &kp::ui::DataGrid::rowActivated, this, &TFRezerIsl::BeraberindekiGoster);

    ortakBaglantilar();
    // Choosing an entry from these lists runs its leave rule at once, without waiting for the
    // focus to move.
    connect(ui.CBUYRUKADI, &QComboBox::activated, this, [this] { kutuBirakildi(ui.CBUYRUKADI); });
    connect(ui.CBCARIKODUADI, &QComboBox::activated, this, [this] { kutuBirakildi(ui.CBCARIKODUADI); });
    // Passes table REZERVAS, with the box CBGRUPKODU matched to the column GRUPKODU.
    KolonBoylariniUygula(this, QStringLiteral("REZERVAS"), {{QStringLiteral("CBGRUPKODU"), QStringLiteral("GRUPKODU")}});
    listeleriDoldur();
    resize(1366, 590);   // the fitter keeps it inside the screen
}

TFRezerIsl::~TFRezerIsl() = default;

// The look-up lists: each one column of one table in its order.
void TFRezerIsl::listeleriDoldur() {
    // Refills a list but keeps the text the box showed. Signals are blocked during the refill, and
    // the index is reset to -1 before the old text goes back, so a value that is not in the new
    // list still stays shown.
    auto doldur = [](QComboBox* c, const QString& tablo, const QString& kolon) {
        const QString metin = c->currentText();
        QStringList l;
        DMSTOK->KolonDoldur(l, tablo, kolon, kolon);
        QSignalBlocker b(c);
        c->clear();
        c->addItems(l);
        c->setCurrentIndex(-1);
        c->setCurrentText(metin);
    };
    // The flag is saved and put back rather than cleared, so a call from inside a load
    // (YeniRezervasyon, RezervasyonGoster) leaves it set until that load ends.
    const bool y = yukleniyor_;
    yukleniyor_ = true;
    doldur(ui.cbUYE, QStringLiteral("KONAKTIPI"), QStringLiteral("KODU"));
    doldur(ui.TXTKONTIPI, QStringLiteral("PANTIPI"), QStringLiteral("ACIKLAMA"));
    doldur(ui.cbRODATIPNO, QStringLiteral("ODATIPI"), QStringLiteral("OTIPNO"));
    doldur(ui.CBGRUPKODU, QStringLiteral("REZGRUP"), QStringLiteral("GRUP"));
    yukleniyor_ = y;
}

// Fills the country list, writes the code into its box, then looks up that code's country and
// selects it. The list is refilled with signals blocked, so this does not run the country box's
// leave rule.
void TFRezerIsl::UyrukDoldur(const QString& kod) {
    QComboBox* c = ui.CBUYRUKADI;
    QStringList l;
    DMSTOK->KolonDoldur(l, QStringLiteral("UYRUK"), QStringLiteral("ULKE"), QStringLiteral("KOD"));
    QSignalBlocker b(c);
    c->clear();
    c->addItems(l);
    ui.TXTUYRUK->setText(kod);
    const QString ulke = DMSTOK->bag->scalar(QStringLiteral("SELECT ULKE FROM UYRUK WHERE KOD = :K"),
                                             {{QStringLiteral("K"), kod}}).toString();
    c->setCurrentIndex(c->findText(ulke));
}

// Turns the card into a new booking (mode 2): every line edit and spin box registered in kutular_
// is cleared, then the hotel defaults are filled in. Arrival is the program date, departure the
// next day, 1 night and 1 person. fiyatla runs last, after all the boxes it reads are set.
void TFRezerIsl::YeniRezervasyon() {
    TDMSTOK& dm = *DMSTOK;
    yukleniyor_ = true;
    setKayitModu(2);
    panellerAcik(true);
    // std::as_const keeps the Qt container from detaching while the loop runs.
    for (QWidget* w : std::as_const(kutular_.hepsi())) {
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->clear();
        else if (auto* s = qobject_cast<QSpinBox*>(w))
            s->setValue(0);
    }
    ui.LBakiye->clear();
    ui.CURBAKIYE->setText(Para().toString(2));
    // The card's number stays 0 until a save writes the stored number here.
    ui.TXTID->setText(QStringLiteral("0"));
    ui.TXTDURUM->setText(QStringLiteral("R"));
    odaSecimiAyarla();
    listeleriDoldur();
    TanimliDegerSec(ui.cbUYE, dm.AyarOku(Hotel, QStringLiteral("MISTIPI"), QStringLiteral("ÜYE")), false);
    // The board setting may hold a code ("BB"): the list shows its description.
    ui.TXTKONTIPI
        ->setCurrentText(PansiyonAciklamasi(*dm.bag, dm.AyarOku(Hotel, QStringLiteral("PANTIPI"), QStringLiteral("BB"))));
    TanimliDegerSec(ui.cbRODATIPNO, dm.AyarOku(Hotel, QStringLiteral("STDODA"), QStringLiteral("DBL")), false);
    ui.CBGRUPKODU->setCurrentText(QString());
    UyrukDoldur(dm.AyarOku(Hotel, QStringLiteral("UYRUK"), QStringLiteral("1")));
    CariDoldur(QString());
    ui.CBSATIS->setCurrentText(dm.AyarOku(Hotel, QStringLiteral("SATIS"), QStringLiteral("SATIS")));
    ui.TXTODEYEN->setCurrentIndex(0);
    ui.TXTFATKESILDI->setCurrentIndex(0);
    // First option for each: same room, "Rezer", room not closed, not locked.
    for (QComboBox* c : {ui.RGGRUP, ui.RGAYIR, ui.RGODAKAPAT, ui.RGKILITLE})
        c->setCurrentIndex(0);
    // Index 1 is "Hayır" in RGLIDER, so a new guest is not the group leader.
    ui.RGLIDER->setCurrentIndex(1);
    // An hour setting that doesn't parse as HH:mm gives an invalid time.
    ui.TXTCOUTSAAT
        ->setTime(QTime::fromString(dm.AyarOku(Hotel, QStringLiteral("COUTSAAT"), QStringLiteral("09:00")), QStringLiteral("HH:mm")));
    ui.TXTCINSAAT->setTime(QTime::currentTime());
    ui.TXTRANO->setText(oturum().KullaniciAdi());
    girisTarihi_ = QDate::currentDate();
    ui.TXTTARIH->setText(KisaTarih(girisTarihi_));
    // Arrival follows the program date, while the entry date above is the computer's current date.
    const QDate p = ProgramTarihi(*dm.bag);
    ui.TXTRGTAR->setDate(p);
    ui.TXTRCITAR->setDate(p.addDays(1));
    ui.TXTGECE->setValue(1);
    ui.TXTKKKALACAK->setValue(1);
    ui.TXTCINSIYET->setText(QStringLiteral("E"));
    ui.TXTMEDHALI->setText(QStringLiteral("E"));
    ui.TXTKIMTURU->setText(QStringLiteral("D"));
    ui.TXTADRES->setText(QStringLiteral("."));
    ui.TXTTOPODATL->setValue(Para());
    ui.TXTDEPOZIT->setValue(Para());
    fiyatla();
    kimlikRengi();
    GridBeraber->setDataset(nullptr);
    yukleniyor_ = false;
}

// Loads booking idMetni into the boxes in show mode. Text that is not a number becomes ID 0. The
// look-up lists are refilled before the combo texts are set. gosterilen_ is taken last, after
// yukleniyor_ is cleared, so it holds exactly what the card shows for a later save to compare.
void TFRezerIsl::RezervasyonGoster(const QString& idMetni) {
    TDMSTOK& dm = *DMSTOK;
    yukleniyor_ = true;
    setKayitModu(0);
    panellerAcik(false);
    kp::db::Dataset& q = dm.QKAYITGOSTER;
    q.close();
    q.setSql(QStringLiteral("SELECT * FROM REZERVAS WHERE ID = :ID"));
    q.clearParams();
    q.setParam(QStringLiteral("ID"), idMetni.toLongLong());
    q.open();
    listeleriDoldur();
    auto s = [&q](const char* k) { return q.field(QString::fromLatin1(k)).asString(); };
    // Reads an integer column, giving the default when it is NULL: 1 person for KKKALACAK, 0 for
    // the rest.
    auto n = [&q](const char* k, int varsayilan) {
        const auto f = q.field(QString::fromLatin1(k));
        return f.isNull() ? varsayilan : f.asInt();
    };
    ui.TXTID->setText(s("ID"));
    ui.TXTDURUM->setText(s("DURUM"));
    ui.TXTRANO->setText(s("RANO"));
    girisTarihi_ = q.field(QStringLiteral("TARIH")).asDate();
    ui.TXTTARIH->setText(KisaTarih(girisTarihi_));
    ui.TXTDEGISIKLIK->setText(s("DEGISIKLIK"));
    ui.TXTDEGISTAR->setText(KisaTarih(q.field(QStringLiteral("DEGISTAR")).asDate()));
    // Rooms of a room-less booking are kept as stored (the edit writes them back).
    ui.TXTREZODASAY->setValue(n("REZODASAY", 0));
    metinleriGoster([&q](const QString& k) { return q.field(k).asString(); });
    // setText cuts text at maxLength, so the box is widened first for a stored room number longer
    // than it.
    if (const QString oda = s("ODANO"); oda.size() > ui.TXTODANO->maxLength())
        ui.TXTODANO->setMaxLength(oda.size());
    ui.TXTODANO->setText(s("ODANO"));
    // The nationality's name beside its code.
    UyrukDoldur(s("UYRUK"));
    ui.TXTKartno->setText(s("KARTNO"));
    TanimliDegerSec(ui.cbUYE, s("UYE"), true);
    ui.TXTKONTIPI->setCurrentText(s("KONTIPI"));
    TanimliDegerSec(ui.cbRODATIPNO, s("RODATIPNO"), true);
    ui.CBGRUPKODU->setCurrentText(s("GRUPKODU"));
    // Codes other programs wrote ("COMP") are shown and written back as they are.
    for (const auto& [c, kolon] : {std::pair{ui.TXTODEYEN, "ODEYEN"}, std::pair{ui.CBSATIS, "SATIS"},
                                   std::pair{ui.TXTFATKESILDI, "FATKESILDI"}}) {
        // A value missing from the fixed list is appended; the findText below then finds the new
        // entry and selects it.
        const QString v = s(kolon);
        if (c->findText(v) < 0)
            c->addItem(v);
        c->setCurrentIndex(c->findText(v));
    }
    ui.TXTRGTAR->setDate(q.field(QStringLiteral("RGTAR")).asDate());
    ui.TXTRCITAR->setDate(q.field(QStringLiteral("RCITAR")).asDate());
    ui.TXTGECE->setValue(n("GECE", 0));
    ui.TXTKKKALACAK->setValue(n("KKKALACAK", 1));
    ui.TXTKACCOCUK->setValue(n("KACCOCUK", 0));
    ui.TXTGKISI->setValue(n("GKISI", 0));
    ui.TXTODAUCTL->setValue(q.field(QStringLiteral("ODAUCTL")).asPara());
    ui.TXTTOPODATL->setValue(q.field(QStringLiteral("TOPODATL")).asPara());
    ui.TXTDEPOZIT->setValue(q.field(QStringLiteral("DEPOZIT")).asPara());
    ui.TXTDOGTAR->setDate(q.field(QStringLiteral("DOGTAR")).asDate());
    ui.TXTOPSIYON->setDate(q.field(QStringLiteral("OPSIYON")).asDate());
    // Index 0 of RGGRUP is "Aynı"; any other stored value shows as "Farklı".
    ui.RGGRUP->setCurrentIndex(OdaSecimiOku(q.value(QStringLiteral("GRUP"))) == OdaSecimi::Ayni ? 0 : 1);
    ui.RGODAKAPAT->setCurrentIndex(OdaKapali(q.value(QStringLiteral("ODAKAPAT"))) ? 1 : 0);
    ui.RGAYIR->setCurrentIndex(RezervasyonOnayli(q.value(QStringLiteral("AYIR"))) ? 1 : 0);
    ui.RGKILITLE->setCurrentIndex(KayitKilitli(q.value(QStringLiteral("KILITLE"))) ? 1 : 0);
    ui.RGLIDER->setCurrentIndex(GrupLideri(q.value(QStringLiteral("LIDER"))) ? 0 : 1);
    // left(5) keeps HH:mm of a stored value such as "14:30:00"; an empty column gives an invalid
    // time.
    ui.TXTCINSAAT->setTime(QTime::fromString(s("CINSAAT").left(5), QStringLiteral("HH:mm")));
    ui.TXTCOUTSAAT->setTime(QTime::fromString(s("COUTSAAT").left(5), QStringLiteral("HH:mm")));
    q.close();
    // The row is read again on its own after the dataset closes; Kaydet and konaklamayaAl compare
    // against it.
    okunan_ = RezervasSatiriOku(*dm.bag, idMetni.toLongLong());
    beraberleriBagla();
    kimlikRengi();
    yukleniyor_ = false;
    gosterilen_ = Degerler();
}

// Binds the companions grid to Qberaber and sets its captions; when Qberaber is closed, the grid
// is left as it was.
void TFRezerIsl::beraberleriBagla() {
    kp::db::Dataset& b = DMSTOK->Qberaber;
    if (!b.isOpen())
        return;
    // The companions are those of the row tcheckin stands on: this booking's.
    if (id() > 0 && DMSTOK->tcheckin.isOpen())
        imleciKoy();
    GridBeraber->setDataset(&b);
    // ODATIPI gets no caption, unlike the other columns listed.
    beraberSutunlari({{"ADSOYADI", "Adı Soyadı"}, {"ODANO", "Oda No"}, {"ODAUCTL", "Oda Ucret"}, {"TOPODATL", "T.Ucret"},
                      {"ODATIPI", nullptr}, {"UYE", "M.Tipi"}, {"RGTAR", "Giriş"}, {"RCITAR", "Çıkış"},
                      {"CINSIYET", "Cinsiyet"}, {"TEL", "Telefon"}});
}

// Only on the first show: open the companions tab, show the booking's balance and put the cursor
// in the name.
void TFRezerIsl::showEvent(QShowEvent* e) {
    RecordWindow::showEvent(e);
    if (!ilkGosterim_)
        return;
    ilkGosterim_ = false;
    PageControl1->setCurrentIndex(0);
    RezBakiye();
    ui.TXTADSOYADI->setFocus();
}

// --- values --------------------------------------------------------------------------------------

RezervasDegerleri TFRezerIsl::Degerler() const {
    // Puts the values only this card holds into k: an invalid entry date becomes NULL, the shared
    // total is zero and AYIR is "1" when "Onaylı" is chosen. degerler then gives the full value
    // set.
    KartDegerleri k;
    k.tarih = girisTarihi_.isValid() ? QVariant(girisTarihi_) : QVariant();
    k.ortakTop = QVariant::fromValue(Para());
    k.odaNo = ui.TXTODANO->text();
    k.kartNo = ui.TXTKartno->text();
    k.cinsiyet = ui.TXTCINSIYET->text();
    k.alan1 = ui.TXTALAN1->text();
    k.grupKodu = ui.CBGRUPKODU->currentText();
    k.ayir = ui.RGAYIR->currentIndex() == 1 ? QStringLiteral("1") : QStringLiteral("0");
    k.rezOdaSay = ui.TXTREZODASAY->value();
    return degerler(k);
}

// --- exit rules ----------------------------------------------------------------------------------

TarihAlanlari TFRezerIsl::tarihAlanlari() const {
    // A snapshot of the arrival, nights, departure, price and total boxes for TarihKurali to work
    // on.
    TarihAlanlari a;
    a.giris = ui.TXTRGTAR->date();
    a.gece = ui.TXTGECE->value();
    a.cikis = ui.TXTRCITAR->date();
    a.ucret = ui.TXTODAUCTL->value();
    a.toplam = ui.TXTTOPODATL->value();
    return a;
}

// Writes back what TarihKurali left, with yukleniyor_ set so the writes run no rules. The price is
// only read by the rule, so it is not written back.
void TFRezerIsl::tarihAlanlariniYaz(const TarihAlanlari& a) {
    const bool y = yukleniyor_;
    yukleniyor_ = true;
    // A date the rule left as it was is not written back: a box holding a text it refuses
    // keeps that text, not the last good date.
    if (a.giris != ui.TXTRGTAR->date())
        ui.TXTRGTAR->setDate(a.giris);
    ui.TXTGECE->setValue(a.gece);
    if (a.cikis != ui.TXTRCITAR->date())
        ui.TXTRCITAR->setDate(a.cikis);
    ui.TXTTOPODATL->setValue(a.toplam);
    yukleniyor_ = y;
}

void TFRezerIsl::odakla(QWidget* w) {
    // Queued: the focus is moving elsewhere right now.
    QTimer::singleShot(0, w, [w] { w->setFocus(); });
}

// Applies the date rule for the box just left; it does nothing in show mode. Warnings come after
// the write-back, and focus goes to the box the rule names through odakla's queued call.
void TFRezerIsl::TarihKutusuBirakildi(TarihAlani k) {
    if (KayitModu() == 0)
        return;
    TarihAlanlari a = tarihAlanlari();
    const TarihKuraliSonucu s = TarihKurali(k, a, ProgramTarihi(*DMSTOK->bag));
    tarihAlanlariniYaz(a);
    if (!s.uyari.isEmpty())
        DMSTOK->Uyari(s.uyari);
    if (s.odak == TarihAlani::Giris)
        odakla(ui.TXTRGTAR);
    else if (s.odak == TarihAlani::Cikis)
        odakla(ui.TXTRCITAR);
}

// Green for a text that TCKimlikGecerli accepts, red for any other, including an empty box.
void TFRezerIsl::kimlikRengi() {
    QLineEdit* e = ui.TXTTCKIMLIK;
    // Any text, also an 11-character passport number, only colours the box.
    const QColor renk = TCKimlikGecerli(e->text()) ? QColor(0xC0, 0xDC, 0xC0) : QColor(0xFF, 0x80, 0x80);
    e->setStyleSheet(QStringLiteral("QLineEdit { background-color: %1; }").arg(renk.name()));
}

// Runs the rule of the box being left. The national ID box is re-coloured in every mode but
// checked against the black list only while editing and only when not empty. Every other box is
// skipped in show mode, and ortakKutuBirakildi handles a box first; when it returns true, nothing
// more runs here.
void TFRezerIsl::kutuBirakildi(QWidget* w) {
    if (yukleniyor_)
        return;
    TDMSTOK& dm = *DMSTOK;
    if (w == ui.TXTTCKIMLIK) {
        kimlikRengi();
        const QString tc = ui.TXTTCKIMLIK->text().trimmed();
        if (KayitModu() != 0 && !tc.isEmpty())
            KaraListeUyarisi(*dm.bag, tc, true);
        return;
    }
    if (KayitModu() == 0 || ortakKutuBirakildi(w))
        return;
    if (w == ui.TXTRGTAR)
        TarihKutusuBirakildi(TarihAlani::Giris);
    else if (w == ui.TXTGECE)
        TarihKutusuBirakildi(TarihAlani::Gece);
    else if (w == ui.TXTRCITAR)
        TarihKutusuBirakildi(TarihAlani::Cikis);
    else if (w == ui.TXTODAUCTL) {
        // A refused amount is the box's own to say; the rules go on with accepted ones.
        if (ui.TXTODAUCTL->acceptable())
            TarihKutusuBirakildi(TarihAlani::Ucret);
    } else if (w == ui.TXTCINSIYET) {
        const QString c = ui.TXTCINSIYET->text();
        if (c != QLatin1String("E") && c != QLatin1String("K"))
            dm.Uyari(QStringLiteral("Cinsiyet Erkek için E veya  Kadın için K olabilir."));
    } else if (w == ui.CBUYRUKADI) {
        const QVariant kod = dm.bag->scalar(QStringLiteral("SELECT KOD FROM UYRUK WHERE ULKE = :U"),
                                            {{QStringLiteral("U"), ui.CBUYRUKADI->currentText()}});
        // A country with no code in UYRUK leaves the code box as it was.
        if (!kod.isNull())
            ui.TXTUYRUK->setText(kod.toString());
    } else if (w == ui.cbRODATIPNO) {
        // Choosing a room type with no room yet opens the room picker. The call is queued so the
        // combo finishes its own event first.
        if (ui.TXTODANO->text().trimmed().isEmpty())
            QTimer::singleShot(0, this, &TFRezerIsl::OdaSec);
    }
}

// First routes a box's leave event to kutuBirakildi, then handles the card's function keys. A key
// counts only when the focused widget of this window, or the window itself, gets it with no Ctrl
// or Alt held, so the same press seen by other filtered widgets is not handled twice. Handled keys
// return true and never reach the base filter.
bool TFRezerIsl::eventFilter(QObject* watched, QEvent* event) {
    if (QWidget* w = kutular_.birakilan(watched, event, this))
        kutuBirakildi(w);
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        auto* ke = static_cast<QKeyEvent*>(event);
        const bool burada = w->window() == this && (w == QApplication::focusWidget() || w == this);
        if (burada && !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            switch (ke->key()) {
            // The menu entries own F3 and F8.
            case Qt::Key_F3: OdaListesi(); return true;
            case Qt::Key_F8: KaraListeyeEkle(); return true;
            case Qt::Key_F10: BeraberindekiGoster(); return true;
            case Qt::Key_F11: KaydetKapat(); return true;
            case Qt::Key_F2:
                YeniKart();
                return true;
            case Qt::Key_Delete:
                // Delete is consumed only when cariSilindi reports that it acted on this widget;
                // otherwise the box handles it normally.
                if (cariSilindi(w))
                    return true;
                break;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // Enter in the name box on an unsaved card with a name first runs the name's leave
                // rule, then searches past guests. Otherwise it just moves on to the guest type.
                if (w == ui.TXTADSOYADI) {
                    if (id() == 0 && !ui.TXTADSOYADI->text().trimmed().isEmpty()) {
                        kutuBirakildi(w);
                        IsimBul();
                    } else {
                        ui.cbUYE->setFocus();
                    }
                    return true;
                }
                break;
            default: break;
            }
        }
    }
    return RecordWindow::eventFilter(watched, event);
}

// --- balances ------------------------------------------------------------------------------------

void TFRezerIsl::bakiyeGoster(const Para& tutar) {
    // The label text for the amount and the amount with two decimals.
    ui.LBakiye->setText(BakiyeEtiketMetni(tutar));
    ui.CURBAKIYE->setText(tutar.toString(2));
}

bool TFRezerIsl::RezBakiye() {
    // An unsaved card (ID 0) shows nothing and counts as success. Otherwise it shows KALAN, then
    // stores the balance through IslemYapBekleyerek and returns that result. Duzelt stays in show
    // mode on false.
    const qint64 no = id();
    if (no == 0)
        return true;
    TDMSTOK& dm = *DMSTOK;
    bakiyeGoster(KALAN(*dm.bag, no));
    // The stored balance is written on the booking's row, which another workstation may hold.
    return dm.IslemYapBekleyerek([&] { AnBakYaz(*dm.bag, no); });
}

void TFRezerIsl::CariBakiyeGoster() {
    // Shows the balance of the account whose code the card holds.
    bakiyeGoster(CariBakiye(*DMSTOK->bag, ui.TXTCARIKODU->text()));
}

// --- save ----------------------------------------------------------------------------------------

bool TFRezerIsl::Kaydet() {
    // The checks run in this order, each stopping the save: show mode, refused typed boxes, the
    // focused box's rule (its focus hasn't left yet), departure before the program date, an agency
    // payer without an account (focus only, no message), a room-less booking when setting
    // ODASIZREZYOK is "1", the overlap answer, then RezervasyonKontrol.
    TDMSTOK& dm = *DMSTOK;
    if (KayitModu() == 0) {
        dm.Uyari(QStringLiteral("Kayitli"));
        return false;
    }
    // The box being left runs its rule first; a refused amount or date stops the save there.
    if (!kp::ui::acceptTypedBoxes(this))
        return false;
    if (QWidget* f = QApplication::focusWidget(); f && f->window() == this)
        if (QWidget* w = kutular_.kutusu(f))
            kutuBirakildi(w);
    const QDate p = ProgramTarihi(*dm.bag);
    if (p > ui.TXTRCITAR->date()) {
        dm.Uyari(CikisTarihiYanlisMesaji);
        ui.TXTRCITAR->setFocus();
        return false;
    }
    if (ui.TXTODEYEN->currentText() == QLatin1String("ACENTA") &&
        ui.TXTCARIKODU->text().isEmpty()) {
        ui.CBCARIKODUADI->setFocus();
        return false;
    }
    if (ui.TXTODANO->text().trimmed().isEmpty() &&
        dm.AyarOku(Hotel, QStringLiteral("ODASIZREZYOK"), QStringLiteral("0")) == QLatin1String("1")) {
        dm.Uyari(QStringLiteral("Odasız revervasyon kabul edilmiyor"));
        return false;
    }
    RezervasKaydetAyari a;
    // The overlap question comes before the card's checks.
    const CakismaCevabi cakisma =
        CakismaSorusu(dm, id(), ui.TXTODANO->text(), ui.TXTRGTAR->date(),
                      ui.TXTRCITAR->date(), a);
    if (cakisma == CakismaCevabi::Dur)
        return false;
    // Only the Devam answer marks the overlap as accepted; any answer other than Dur goes on with
    // it unmarked.
    a.cakismaOnaylandi = cakisma == CakismaCevabi::Devam;
    RezervasyonKontrolu k;
    k.adSoyadi = ui.TXTADSOYADI->text();
    k.giris = ui.TXTRGTAR->date();
    k.cikis = ui.TXTRCITAR->date();
    k.misafirTipi = ui.cbUYE->currentText();
    k.uyruk = ui.TXTUYRUK->text();
    k.gece = ui.TXTGECE->value();
    k.kisi = ui.TXTKKKALACAK->value();
    k.odaTipi = ui.cbRODATIPNO->currentText();
    k.ucret = ui.TXTODAUCTL->value();
    if (const QString m = RezervasyonKontrol(k); !m.isEmpty()) {
        dm.Uyari(m);
        return false;
    }
    // The total is recomputed from nights and price before Degerler reads the boxes for the save.
    ui.TXTTOPODATL->setValue(OdaToplami(k.gece, ui.TXTODAUCTL->value()));

    a.durum = duzenlenenDurum();
    a.logKullanici = ui.TXTDEGISIKLIK->text();
    a.tcheckinYenidenAc = DisaridanAcildi;
    a.kopyaCarisi = kopyaCarisiTasiniyor();
    bool degismis = false;
    // Only an edit passes the row as read and as shown, so RezervasKaydet can report through
    // degismis that the stored row changed; a new booking has nothing to compare.
    if (KayitModu() == 1) {
        a.okunanSatir = okunan_;
        a.gosterilen = gosterilen_;
        a.degismisBulundu = &degismis;
    }
    const qint64 no = RezervasKaydet(dm, id(), Degerler(), a);
    // 0 means nothing was stored; when the row had changed underneath, the card reloads to show it
    // as stored.
    if (no == 0) {
        if (degismis)
            yenidenOku();
        return false;
    }
    ui.TXTID->setText(QString::number(no));
    // The row as stored now: another workstation's columns saved meanwhile are shown beside
    // this card's, and a later edit starts from them.
    yenidenOku();
    return true;
}

// The card shows the row as stored now (after a save, or after another workstation changed
// the row under the edit), the account's title with it.
void TFRezerIsl::yenidenOku() {
    // Show mode is set before the reload, so the card is read-only however it got here; the
    // account title and balance follow the reloaded account code.
    setKayitModu(0);
    panellerAcik(false);
    RezervasyonGoster(QString::number(id()));
    CariDoldur(ui.TXTCARIKODU->text());
    RezBakiye();
}

void TFRezerIsl::KaydetKapat() {
    // The dialog closes whether or not the save succeeded.
    Kaydet();
    close();
}

// --- edit, new, duplicate --------------------------------------------------------------------------

void TFRezerIsl::YeniKart() {
    // Only for a user with the EKLE right, and only from show mode, so a card being edited is
    // never thrown away.
    if (!oturum().AktifKullanici.EKLE || KayitModu() != 0)
        return;
    YeniRezervasyon();
    PageControl1->setCurrentIndex(0);
    ui.TXTADSOYADI->setFocus();
}

// Starts an edit only when the user has the DUZELT right and the shown state matches
// duzenlenenDurum. The lock as stored and the lock by another user shown on the card must both be
// clear. The row is then reloaded and its state checked again, and the balance must be stored.
// Only then does the card open in mode 1, stamped with today's date and the user's name.
void TFRezerIsl::Duzelt() {
    if (!oturum().AktifKullanici.DUZELT)
        return;
    TDMSTOK& dm = *DMSTOK;
    const QString durum = duzenlenenDurum();
    if (ui.TXTDURUM->text() != durum) {
        dm.Uyari(QStringLiteral("Onaylanmayan kayıt İşlem Durduruldu"));
        return;
    }
    // The lock as stored now, not as the card showed it.
    if (KilitliMi(*dm.bag, id(), oturum().KullaniciAdi()) ||
        (ui.RGKILITLE->currentIndex() == 1 &&
         BaskaKullaniciKilitli(QStringLiteral("1"), ui.TXTKILITLEYEN->text(), oturum().KullaniciAdi()))) {
        dm.Uyari(KilitliKayitMesaji);
        return;
    }
    if (KayitModu() != 0 || id() == 0)
        return;
    RezervasyonGoster(QString::number(id()));
    if (ui.TXTDURUM->text() != durum) {
        dm.Uyari(DegismisKayitMesaji);
        return;
    }
    // The balance the edit begins with is stored on the row: while another workstation holds
    // the row, the card says so and stays in show mode.
    if (!RezBakiye())
        return;
    panellerAcik(true);
    odaSecimiAyarla();
    setKayitModu(1);
    ui.TXTDEGISTAR->setText(KisaTarih(QDate::currentDate()));
    ui.TXTDEGISIKLIK->setText(oturum().KullaniciAdi());
    PageControl1->setCurrentIndex(0);
    ui.TXTADSOYADI->setFocus();
}

void TFRezerIsl::Cogalt() {
    // Duplicates the shown stored booking into a new one (mode 2, ID 0, state "R"), keeping the
    // other values. Identity, room, lock, editor and TXTALAN2 are cleared. An arrival before the
    // program date is refused, and the new card's balance shows zero.
    if (!oturum().AktifKullanici.EKLE || id() == 0)
        return;
    TDMSTOK& dm = *DMSTOK;
    if (ProgramTarihi(*dm.bag) > ui.TXTRGTAR->date()) {
        dm.Uyari(GirisBugundenKucukMesaji);
        return;
    }
    if (KayitModu() != 0)
        return;
    yukleniyor_ = true;
    panellerAcik(true);
    setKayitModu(2);
    ui.TXTDURUM->setText(QStringLiteral("R"));
    ui.TXTID->setText(QStringLiteral("0"));
    odaSecimiAyarla();
    ui.TXTRANO->setText(oturum().KullaniciAdi());
    girisTarihi_ = QDate::currentDate();
    ui.TXTTARIH->setText(KisaTarih(girisTarihi_));
    kimlikBosalt();
    ui.TXTODANO->clear();
    ui.TXTCINSIYET->setText(QStringLiteral("E"));
    // The copy is a booking of its own: not locked, no editor yet.
    ui.RGKILITLE->setCurrentIndex(0);
    ui.TXTKILITLEYEN->clear();
    ui.TXTDEGISIKLIK->clear();
    ui.TXTDEGISTAR->clear();
    ui.TXTALAN2->clear();
    kopyaYeniKart();
    GridBeraber->setDataset(nullptr);
    kimlikRengi();
    yukleniyor_ = false;
    PageControl1->setCurrentIndex(0);
    ui.TXTADSOYADI->setFocus();
    bakiyeGoster(Para());
}

// --- check-in ------------------------------------------------------------------------------------

QString TFRezerIsl::duzenlenenDurum() const {
    // "C" only for the stay this card checked in itself (girdigiKonaklama_), e.g. after GirisYap
    // on booking 120, booking 120 gives "C". Any other booking, and an unsaved card, gives "R".
    return id() != 0 && id() == girdigiKonaklama_ ? QStringLiteral("C") : QStringLiteral("R");
}

// A stay's room is changed on the stay card, which records the move and takes the companions
// along; the card's own stay keeps its room.
void TFRezerIsl::odaSecimiAyarla() {
    // Room picking stays enabled only for an "R" booking.
    ui.BTNODASEC->setEnabled(duzenlenenDurum() == QLatin1String("R"));
}

bool TFRezerIsl::konaklamayaAl(const QString& yeniOda) {
    // Hands the values, the row as read and as shown, the new room (empty keeps the card's room)
    // and the current time to KonaklamayaAl. When it fails because the row changed, the card
    // reloads.
    bool degismis = false;
    if (KonaklamayaAl(*DMSTOK, id(), Degerler(), okunan_, gosterilen_, yeniOda, QDateTime::currentDateTime(),
                      &degismis))
        return true;
    if (degismis)
        yenidenOku();
    return false;
}

// Checks in a stored "R" booking shown in show mode, and only when arrival equals the program
// date, the room count is at most 1 and the user confirms. With a room, success closes the dialog
// as Accepted. Without one, only an "Aynı" booking goes on: the user picks a room for the arrival
// date, and a "Farklı" booking returns with no message.
void TFRezerIsl::GirisYap() {
    TDMSTOK& dm = *DMSTOK;
    // The stay this card checked in is in house already.
    if (!oturum().AktifKullanici.DUZELT || id() == 0 || duzenlenenDurum() != QLatin1String("R"))
        return;
    if (ui.TXTRGTAR->date() != ProgramTarihi(*dm.bag)) {
        dm.Uyari(GirisTarihFarkliMesaji);
        return;
    }
    if (ui.TXTREZODASAY->value() > 1) {
        dm.Uyari(QStringLiteral("Oda Sayısı birden fazla\r\n rezervasyon bölün"));
        return;
    }
    if (KayitModu() != 0)
        return;
    if (!dm.Onay(QStringLiteral("Misafir Girişi\r\nMisafir Girişi Yapılsın mı?")))
        return;
    const bool odali = !ui.TXTODANO->text().trimmed().isEmpty();
    const bool ayni = ui.RGGRUP->currentIndex() == 0;
    if (odali) {
        if (konaklamayaAl({})) {
            dm.Uyari(QStringLiteral("Rezervasyon konaklamaya alındı"));
            done(QDialog::Accepted);
        }
        return;
    }
    if (!ayni)
        return;
    dm.Uyari(QStringLiteral("Kayıta Oda Belirtilmemiş Oda Seçmeden İşlem Yapamazsınız !"));
    const QString secilen = odaSecici(ui.TXTRGTAR->date(), false);
    if (secilen.isEmpty()) {
        dm.Uyari(QStringLiteral("Oda Seçmediğiniz İçin Kayıt Konaklamaya Alınamadı"));
        return;
    }
    if (konaklamayaAl(secilen)) {
        // The card stays open on the stay it made, as stored: its state, room, check-in text and
        // time are those of the stay, and an edit starts from them.
        girdigiKonaklama_ = id();
        yenidenOku();
        dm.Uyari(QStringLiteral("Rezervasyon konaklamaya alındı"));
    }
}

// --- pickers -------------------------------------------------------------------------------------

void TFRezerIsl::OdaSec() {
    // Opens the room picker for the arrival date only while editing, with a room type chosen, at
    // least one person, a valid departure and no stored room count. An empty pick keeps the room;
    // either way the cursor moves to the note.
    TDMSTOK& dm = *DMSTOK;
    if (KayitModu() == 0) {
        dm.Uyari(QStringLiteral("Kayıt açık değil !"));
        return;
    }
    if (ui.cbRODATIPNO->currentText().trimmed().isEmpty()) {
        dm.Uyari(QStringLiteral("Oda Tipi Seç"));
        ui.cbRODATIPNO->setFocus();
        return;
    }
    if (ui.TXTKKKALACAK->value() <= 0) {
        dm.Uyari(QStringLiteral("Kişi yaz"));
        ui.TXTKKKALACAK->setFocus();
        return;
    }
    if (!ui.TXTRCITAR->date().isValid()) {
        dm.Uyari(QStringLiteral("Çıkış Tarihini yaz"));
        ui.TXTRCITAR->setFocus();
        return;
    }
    if (ui.TXTREZODASAY->value() != 0) {
        dm.Uyari(QStringLiteral("Oda Sayısı 1 den fazla önce rezervasyonu bölün sonra oda seçin"));
        return;
    }
    if (const QString oda = odaSecici(ui.TXTRGTAR->date(), false); !oda.isEmpty())
        ui.TXTODANO->setText(oda);
    ui.TXTNOTE->setFocus();
}

void TFRezerIsl::IsimBul() {
    // An empty name does nothing. In show mode it only moves the cursor on; otherwise a picked
    // past guest also gets the nationality code they brought filled out with its country, and the
    // ID box re-coloured.
    const QString ad = ui.TXTADSOYADI->text().trimmed();
    if (ad.isEmpty())
        return;
    if (KayitModu() != 0) {
        if (gecmisMisafir(ad, {}, QStringLiteral("Rezervasyona Misafir Seç"))) {
            // The picked person's nationality code: show its country too.
            const QString kod = ui.TXTUYRUK->text();
            UyrukDoldur(kod);
            kimlikRengi();
        }
    }
    ui.cbUYE->setFocus();
}

void TFRezerIsl::FaturaMusterisiSec() {
    misafirKartiSec(QStringLiteral("Rezervasyon Misafir Listesi"));
}

void TFRezerIsl::CariListesi() {
    cariListesi(QStringLiteral("Rezervasyon Cari Listesi"));
}

// --- folio and deposit -----------------------------------------------------------------------------

void TFRezerIsl::FolyoListesi() {
    // Only in show mode for a stored booking. The folio opener may be unset, so it is checked
    // first; the balance is refreshed after the folio closes.
    if (KayitModu() != 0 || id() == 0)
        return;
    if (Acicilar().folyo)
        Acicilar().folyo(this, id(), true);
    RezBakiye();
}

void TFRezerIsl::DepozitAl() {
    // While editing it only refreshes the balance. Otherwise it needs the EKLE right, a stored
    // booking and a deposit that isn't zero.
    TDMSTOK& dm = *DMSTOK;
    if (KayitModu() != 0) {
        RezBakiye();
        return;
    }
    if (!oturum().AktifKullanici.EKLE || id() == 0)
        return;
    const Para depozit = ui.TXTDEPOZIT->value();
    if (depozit.isZeroKurus()) {
        dm.Uyari(QStringLiteral("Depozit 0 Olamaz"));
        return;
    }
    // The dialog reads the booking from tcheckin.
    imleciKoy();
    // The card's deposit is prefilled for a booking that has none and saved only while it still
    // has none, so two desks pressing "Depozit Al" together take it once.
    const bool dolu = !DepozitSatiriVar(*dm.bag, id());
    depozitPenceresi(ui.TXTODANO->text(), depozit, dolu, dolu);
    RezBakiye();
}

// --- companions ------------------------------------------------------------------------------------

void TFRezerIsl::YeniBeraberindeki() {
    // Adds a companion only from show mode on a stored booking; an open edit gets a message, while
    // a new card returns silently. A lone adult, a multi-room booking, and a same-room booking
    // that already has as many companions as persons plus children (e.g. 2 + 1 with 3 stored) are
    // all refused.
    TDMSTOK& dm = *DMSTOK;
    if (!oturum().AktifKullanici.EKLE)
        return;
    if (KayitModu() == 1) {
        dm.Uyari(QStringLiteral("Açık kayıt var, kaydedin ya da iptal edin"));
        return;
    }
    if (KayitModu() == 2 || id() == 0)
        return;
    const int kisi = ui.TXTKKKALACAK->value();
    const int cocuk = ui.TXTKACCOCUK->value();
    if (kisi == 1 && cocuk == 0) {
        dm.Uyari(QStringLiteral("Tek Kişi eklenemez"));
        return;
    }
    if (ui.TXTREZODASAY->value() > 0) {
        dm.Uyari(QStringLiteral("Çoklu Oda Seçimi Beraberindeki Olmaz"));
        return;
    }
    const bool ayni = ui.RGGRUP->currentIndex() == 0;
    if (ayni && BeraberSayisi(*dm.bag, id()) >= kisi + cocuk) {
        dm.Uyari(KisiFazlaMesaji);
        return;
    }
    TFRezBerIsl f(this);
    f.KartCikisi = ui.TXTRCITAR->date();
    // Choosing a separate room is allowed only for a "Farklı" booking.
    f.Kestaneodasec->setEnabled(!ayni);
    f.BeraberBilgisiYaz(id(), ui.TXTODANO->text(), ui.TXTCARIKODU->text(),
                        ui.TXTIL->text(), ui.TXTILCE->text(),
                        ui.TXTODAUCTL->value(), ui.TXTGECE->value(),
                        ui.TXTRGTAR->date(), ui.TXTRCITAR->date(),
                        ui.TXTADRES->text(), ui.TXTTOPODATL->value(),
                        ui.TXTKONTIPI->currentText());
    f.UyrukDoldur(ui.TXTUYRUK->text());
    f.MisafirTipiDoldur(ui.cbUYE->currentText());
    f.OdaTipiDoldur(ui.cbRODATIPNO->currentText());
    f.PansiyonTipiDoldur(ui.TXTKONTIPI->currentText());
    // Setting BeraberindeOdaUcretVar, "1" unless set, zeroes the companion's price when it is "0".
    if (dm.AyarOku(Hotel, QStringLiteral("BeraberindeOdaUcretVar"), QStringLiteral("1")) == QLatin1String("0")) {
        f.ucretSifirla();
    }
    f.YeniBeraber();
    f.BTNEKLE->setVisible(false);
    {
        kp::ui::ModalScope kapsam;
        f.exec();
    }
    // Requeried after the dialog so the grid shows the row it added.
    if (dm.Qberaber.isOpen())
        dm.Qberaber.requery();
}

void TFRezerIsl::BeraberindekiGoster() {
    // Opens the companion on the grid's current row, in show mode only and only when that row
    // belongs to this booking (RFNO equal to the card's ID). The companions are requeried after
    // the card closes.
    TDMSTOK& dm = *DMSTOK;
    if (KayitModu() != 0 || !GridBeraber->dataset())
        return;
    kp::db::Dataset& b = dm.Qberaber;
    // Only a companion of this booking.
    if (!b.isOpen() || b.isEmpty() || b.field(QStringLiteral("ID")).isNull() ||
        b.value(QStringLiteral("RFNO")).toLongLong() != id())
        return;
    const qint64 berId = b.field(QStringLiteral("ID")).asInt64();
    TFRezBerIsl f(this);
    f.KartCikisi = ui.TXTRCITAR->date();
    f.UyrukDoldur(b.field(QStringLiteral("UYRUK")).asString());
    f.MisafirTipiDoldur(b.field(QStringLiteral("UYE")).asString());
    f.OdaTipiDoldur(b.field(QStringLiteral("ODATIPI")).asString());
    f.PansiyonTipiDoldur(ui.TXTKONTIPI->currentText());
    f.BeraberGoster(berId);
    {
        kp::ui::ModalScope kapsam;
        f.exec();
    }
    b.requery();
}

// --- print and black list --------------------------------------------------------------------------

// Opens QREZ, QYBERE and QYFAT on the booking and gives the print's request: those three and
// the total of the booking and its companions in RAPORSECENEK.TOPLAM.
RaporIstegi TFRezerIsl::YaziIstegi() {
    TDMSTOK& dm = *DMSTOK;
    // Each dataset is closed, given its SQL and one parameter, then opened again, so any earlier
    // query on it is dropped.
    auto ac = [](kp::db::Dataset& ds, const QString& sql, const QString& ad, const QVariant& deger) {
        ds.close();
        ds.setSql(sql);
        ds.clearParams();
        ds.setParam(ad, deger);
        ds.open();
    };
    ac(dm.QREZ, QStringLiteral("SELECT * FROM REZERVAS WHERE ID = :ID"), QStringLiteral("ID"), id());
    ac(dm.QYBERE, QStringLiteral("SELECT * FROM BERABER WHERE RFNO = :ID ORDER BY ID"), QStringLiteral("ID"), id());
    // MKODU is matched against the booking number as text.
    ac(dm.QYFAT, QStringLiteral("SELECT * FROM EFATURA WHERE MKODU = :M"), QStringLiteral("M"), QString::number(id()));
    RaporIstegi istek(QStringLiteral("BeyRezYaz"));
    istek.kume(QStringLiteral("DBQREZ"), dm.QREZ).kume(QStringLiteral("DBQYBERE"), dm.QYBERE).kume(QStringLiteral("DBQYFAT"), dm.QYFAT);
    istek.secenek.TOPLAM = RezervasyonYaziToplami(*dm.bag, id(), ui.TXTTOPODATL->value());
    return istek;
}

void TFRezerIsl::Yazdir() {
    // Prints only a stored booking in show mode, then closes the three datasets YaziIstegi opened.
    if (KayitModu() != 0 || id() == 0)
        return;
    TDMSTOK& dm = *DMSTOK;
    RaporSec(YaziIstegi(), this);
    dm.QREZ.close();
    dm.QYBERE.close();
    dm.QYFAT.close();
}
