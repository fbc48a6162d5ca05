/*
 * Runs the in-house stay card: one REZERVAS row in state "C", the guest who is staying now. The
 * constructor builds the form, and KonaklamaGoster loads a stored stay in show mode. YeniKonaklama
 * or Cogalt start a new card in mode 2, and Duzelt switches a loaded stay to mode 1. Kaydet checks
 * the boxes, asks its questions, and hands yaz one transaction through RezervasKaydet, whose lock
 * and write hooks mark the room occupied and log a room change. The yukleniyor_ flag keeps box
 * reactions quiet while the code fills boxes. The companion grid and the income grid borrow
 * DMSTOK's shared datasets, and the openers at the end run the card modally.
 */
#include "stays/konakisl.h"

#include "accounts/carigorunum.h"
#include "hotel/folyo.h"
#include "accounts/gelirsatis.h"
#include "accounts/konaklama.h"
#include "platform/ui/wrapping_bar.h"
#include "platform/db/dberror.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/messages.h"
#include "reservations/karaliste.h"
#include "hotel/kodlar.h"
#include "hotel/musaitlik.h"
#include "reservations/rezervaskaydet.h"
#include "reservations/rezislem.h"
#include "rooms/fiyat.h"
#include "rooms/tanim.h"
#include "hotel/acicilar.h"
#include "hotel/ayar.h"
#include "hotel/dms.h"
#include "hotel/kolonboylari.h"
#include "hotel/konakhizmet.h"
#include "hotel/oturum.h"
#include "hotel/programtarihi.h"
#include "hotel/sayi.h"
#include "hotel/yardimci.h"
#include "stays/bakiye.h"
#include "stays/beyanname.h"
#include "stays/kbs.h"
#include "stays/konakberisl.h"
#include "stays/konakkurallari.h"
#include "stays/konakresim.h"
#include "stays/odadegis.h"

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
#include <QSqlQuery>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

using kp::Para;

namespace {

// The settings section that every AyarOku call in this card reads from.
const QString Hotel = QStringLiteral("HOTEL");
// The caption of a walk-in from the rack or the monthly chart (the designed one has blanks).
const QString AcikBaslik = QStringLiteral("Konaklama (Misafir Bilgileri)");
// Shown by each command that needs a saved stay, whenever the card's id is still 0.
const QString KayitYokMesaji = QStringLiteral("Kayıt Konaklamaya Alınmamış");
// Given when companion commands are used while the card is being edited or is still new, because
// they must work on a stored stay.
const QString OnceKaydetMesaji = QStringLiteral("ÖNCE KAYDEDİN SONRA BERABERINDEKİLERE İŞLEM YAPIN !");
const QString TarihUyarisi = QStringLiteral(
    " T A R İ H   U Y A R I S I  \r\n Giriş tarihi günün tarihi değil\r\n Tarihleri kontrol edin");

// A setting counts as on only when its stored text is exactly "1", so "0", "2" or an empty value
// all give false. The meal-slip setting in showEvent is read more loosely: any value other than
// "0" turns it on.
bool ayarAcik(const QString& ad, const QString& varsayilan) {
    return DMSTOK->AyarOku(Hotel, ad, varsayilan) == QLatin1String("1");
}

} // namespace

// A replaceable function, so the question can be swapped out wherever the dialog must not appear.
// Both callers take value_or(QString()), so a question that returns no value leaves the reason
// empty and the room change still goes ahead.
std::function<std::optional<QString>()> TFKonakIsl::OdaDegisimNedeniSor = [] {
    return MetinSor(QStringLiteral("Oda Değişikliği Nedeni"), QStringLiteral("Açıklama"));
};

// Paints the named columns teal on each row whose DURUM reads as Gitti. The lambda captures the
// grid, not a dataset, and asks for the grid's dataset each time a row is styled. It therefore
// follows every setDataset call, and a grid with no dataset or a closed one styles no rows.
void ErkenCikanStili(kp::ui::DataGrid& grid, const QStringList& alanlar) {
    kp::ui::DataGrid* g = &grid;
    grid.setRowStyle(alanlar, QColor(0, 128, 128), [g](int satir) {
        const kp::db::Dataset* ds = g->dataset();
        return ds && ds->isOpen() &&
               KonaklamaDurumuOku(ds->value(satir, ds->fieldIndex(QStringLiteral("DURUM")))) == KonaklamaDurumu::Gitti;
    });
}

// Builds the form in this order: header, menus, stay panel, tabs, income page, button bar, outer
// layout, combo reactions, then column widths and the application-wide key filter. The `ui` boxes
// are handed to TFMisafirKarti, which shares them with the other guest cards.
TFKonakIsl::TFKonakIsl(QWidget* parent) : TFMisafirKarti(ui, true, parent) {
    TDMSTOK& dm = *DMSTOK;
    setObjectName(QStringLiteral("FKonakIsl"));
    setWindowTitle(QStringLiteral("Konaklama ( Misafir Bilgileri )"));
    setWatchedConnection(dm.bag);
    setPrintable(true);
    resize(1340, 590);

    // --- header ---------------------------------------------------------------------------------
    baslikKur(QStringLiteral("Fiş. Id"), {{KUTU(TXTID)}, {KUTU(TXTDURUM)}, {KUTU(TXTTARIH)}, {KUTU(TXTRANO)}, {KUTU(TXTDEGISTAR)}, {KUTU(TXTDEGISIKLIK)}});
    // The balance caption and amount. BTN_BAKIYEClick fills them for a saved stay, and sifirBakiye
    // resets them.
    LBakiye = new QLabel(headerPanel());
    LBakiye->setObjectName(QStringLiteral("LBakiye"));
    headerPanel()->addWidget(LBakiye);
    PLNBAKIYE = new QLabel(QStringLiteral("0"), headerPanel());
    PLNBAKIYE->setObjectName(QStringLiteral("PLNBAKIYE"));
    PLNBAKIYE->setMinimumWidth(90);
    headerPanel()->addWidget(PLNBAKIYE);
    // Hidden and never typed into; KonaklamaGoster always sets it to 0.
    tamsayi(KUTU(TXTREZODASAY), 0, 99, headerPanel())->setVisible(false);

    // --- menus ----------------------------------------------------------------------------------
    menuKur();
    // F1 runs the same command through eventFilter, so the key works from any box on the card.
    Odadegis1 = MainMenu->addAction(QStringLiteral("F1 Oda Değiştir"), this, &TFKonakIsl::OdaDegis);
    Odadegis1->setObjectName(QStringLiteral("Odadegis1"));
    QMenu* yardimci = MainMenu->addMenu(QStringLiteral("Yardımcı İşlemler"));
    // The true argument opens the report chooser rather than printing the declaration directly.
    yardimci->addAction(QStringLiteral("Rapor Düzenle"), this, [this] { BeyanYazdir(true); });
    YemekFisi1 = yardimci->addAction(QStringLiteral("Yemek Fişi Yazdır"), this, [this] { FisYazdir(false); });
    KahvaltiFisi1 = yardimci->addAction(QStringLiteral("Kahvaltı Fişi Yazdır"), this, [this] { FisYazdir(true); });
    yardimci->addAction(QStringLiteral("Cari Listesi"), this, &TFKonakIsl::CariListesi);
    yardimci->addAction(QStringLiteral("Misafir Tipi Tanımları"), this, &TFKonakIsl::MisafirTipiTanimlari);
    yardimci->addAction(QStringLiteral("Misafir Kartını Sil"), this, &TFKonakIsl::MisafirKartiniSil);
    MainMenu->addAction(QStringLiteral("Oda Listesi"), this, &TFKonakIsl::OdaListesi);
    karaListeMenusu();
    // The menu bar is attached only when the base window's layout is a vertical box layout; with
    // any other layout it is not placed at all.
    if (auto* l = qobject_cast<QVBoxLayout*>(layout()))
        l->setMenuBar(MainMenu);

    // --- the stay panel: each caption and box at its row and column -----------------------------
    PNL_KAYIT = new QWidget(body());
    PNL_KAYIT->setObjectName(QStringLiteral("PNL_KAYIT"));
    auto* g = new QGridLayout(PNL_KAYIT);
    g->setContentsMargins(4, 4, 4, 4);
    // A label's "&" marks its access key, which focuses its box.
    auto satir = [](QGridLayout* izgara, int r, int c, const QString& etiket, QWidget* w, int yayilma = 1) {
        auto* l = new QLabel(etiket, w->parentWidget());
        l->setBuddy(w);
        izgara->addWidget(l, r, c);
        izgara->addWidget(w, r, c + 1, 1, yayilma);
    };
    auto ikili = &KutuVeYani;
    // A command button on `ebeveyn`, running `is`.
    auto buton = [this](QPushButton*& m, const QString& ad, const QString& yazi, QWidget* ebeveyn, auto is) {
        connect(dugme(m, ad, yazi, ebeveyn), &QPushButton::clicked, this, is);
        return m;
    };
    // Index 0 is "Hayır" and index 1 is "Evet", so in RGODAKAPAT and RGKILITLE index 1 means yes.
    // RGLIDER lists its two choices in the other order.
    const QStringList hayirEvet = {QStringLiteral("Hayır"), QStringLiteral("Evet")};

    QWidget* P = PNL_KAYIT;
    buton(KUTU(BTNBUL), QStringLiteral("&F Bul"), P, &TFKonakIsl::IsimBul);
    satir(g, 0, 0, QStringLiteral("&Adı Soyadı :"), ikili(yazi(KUTU(TXTADSOYADI), P), ui.BTNBUL, P), 3);
    satir(g, 0, 4, QStringLiteral("Mis.Tipi :"), secim(KUTU(cbUYE), {}, false, P));
    buton(KUTU(BTNTCBUL), QStringLiteral(" Bul"), P, &TFKonakIsl::TcBul);
    satir(g, 1, 0, QStringLiteral("T&c Kimlik :"), ikili(yazi(KUTU(TXTTCKIMLIK), P), ui.BTNTCBUL, P));
    // The column is laid out by its narrower boxes: the identity number needs its 11 digits.
    ui.TXTTCKIMLIK->setMinimumWidth(ui.TXTTCKIMLIK->fontMetrics().horizontalAdvance(QStringLiteral("00000000000")) + 10);
    satir(g, 1, 2, QStringLiteral("Cinsiyet"), yazi(KUTU(TXTCINSIYET), P));
    yazi(KUTU(TXTUYRUK), P)->setEnabled(false);
    ui.TXTUYRUK->setMaximumWidth(40);
    satir(g, 1, 4, QStringLiteral("Uyruk :"), ikili(secim(KUTU(CBUYRUKADI), {}, true, P), ui.TXTUYRUK, P));
    satir(g, 2, 0, QStringLiteral("Geliş Tarih"), tarihKutusu(KUTU(TXTRGTAR), P));
    satir(g, 2, 2, QStringLiteral("Gece"), tamsayi(KUTU(TXTGECE), 0, 9999, P));
    satir(g, 2, 4, QStringLiteral("Gidiş &Tarih"), tarihKutusu(KUTU(TXTRCITAR), P));
    satir(g, 3, 0, QStringLiteral("Pan. Tipi"), secim(KUTU(TXTKONTIPI), {}, true, P));
    // Index 0 is "Aynı" and 1 is "Farklı". yaz, OdaDegis and the companion commands all turn this
    // index into OdaSecimi or a plain bool.
    satir(g, 3, 2, QStringLiteral("Oda Seçim"), secim(KUTU(RGGRUP), {QStringLiteral("Aynı"), QStringLiteral("Farklı")}, false, P));
    satir(g, 3, 4, QStringLiteral("Kişi"), tamsayi(KUTU(TXTKKKALACAK), 1, 9999, P));
    satir(g, 4, 0, QStringLiteral("Çocuk"), tamsayi(KUTU(TXTKACCOCUK), 0, 9999, P));
    satir(g, 4, 2, QStringLiteral("T.Kişi"), tamsayi(KUTU(TXTGKISI), 0, 9999, P));
    satir(g, 4, 4, QStringLiteral("Satış"), secim(KUTU(CBSATIS), {QStringLiteral("SATIS"), QStringLiteral("FCOMP")}, false, P));
    satir(g, 5, 0, QStringLiteral("Oda Tipi"), secim(KUTU(cbRODATIPNO), {}, false, P));
    // The room number is a framed label, not a text box: only OdaSec, a room change or an opener
    // sets it. Because it is registered in kutular_ but is not a QLineEdit, YeniKonaklama and
    // Cogalt must clear it separately.
    TXTODANO = new QLabel(P);
    TXTODANO->setMinimumWidth(60);
    TXTODANO->setFrameShape(QFrame::StyledPanel);
    kutular_.ekle(TXTODANO, QStringLiteral("TXTODANO"));
    satir(g, 5, 2, QStringLiteral("Oda No"), ikili(TXTODANO, buton(KUTU(BTNODASEC), QStringLiteral("&Oda Seç"), P, &TFKonakIsl::OdaSec), P));
    satir(g, 5, 4, QStringLiteral("Ücreti :"), tutar(KUTU(TXTODAUCTL), P));
    satir(g, 6, 0, QStringLiteral("Toplam :"), tutar(KUTU(TXTTOPODATL), P));
    satir(g, 6, 2, QStringLiteral("Depozit :"), tutar(KUTU(TXTDEPOZIT), P));
    satir(g, 6, 4, QStringLiteral("Fatura No "), yazi(KUTU(TXTFATNO), P));
    // The first entry is blank, so a new stay starts with no invoice answer. Pressing Enter here
    // moves on to the notes tab.
    satir(g, 7, 0, QStringLiteral("Fatura"), secim(KUTU(TXTFATKESILDI), {QString(), QStringLiteral("EVET"), QStringLiteral("HAYIR")}, false, P));
    satir(g, 7, 2, QStringLiteral("Oda Kapat"), secim(KUTU(RGODAKAPAT), hayirEvet, false, P));
    satir(g, 7, 4, QStringLiteral("Ödeyen"), secim(KUTU(TXTODEYEN), {QStringLiteral("SAHIS"), QStringLiteral("ACENTA")}, false, P));
    satir(g, 8, 0, QStringLiteral("Adres :"), yazi(KUTU(TXTADRES), P), 3);
    satir(g, 8, 4, QStringLiteral("Telefon"), yazi(KUTU(TXTTEL), P));
    yazi(KUTU(TXTCARIKODU), P)->setEnabled(false);
    ui.TXTCARIKODU->setMaximumWidth(90);
    // The account is one of the listed titles: a typed text would pass the payer's check and
    // leave the stay with the code it had before.
    satir(g, 9, 0, QStringLiteral("Cari Kodu"), ikili(secim(KUTU(CBCARIKODUADI), {}, false, P), ui.TXTCARIKODU, P), 3);
    satir(g, 9, 4, QStringLiteral("KartNo"), yazi(KUTU(TXTKARTNO), P));
    satir(g, 10, 0, QStringLiteral("Bandrol No"), yazi(KUTU(TXTBANDROLNO), P));
    satir(g, 10, 2, QStringLiteral("Plaka No"), yazi(KUTU(TXTPLAKA), P));
    satir(g, 10, 4, QStringLiteral("Meslek"), yazi(KUTU(TXTMESLEK), P));
    satir(g, 11, 0, QStringLiteral("Özel Not"), yazi(KUTU(TXTNOTE), P));
    satir(g, 11, 2, QStringLiteral("Mail "), yazi(KUTU(TXTMAIL), P));
    // The guest-card search button is created and connected but hidden, so only code can reach
    // MisafirKartiBul through it.
    buton(KUTU(AdvGlowButton3), QStringLiteral(" Bul"), P, &TFKonakIsl::MisafirKartiBul)->setVisible(false);
    satir(g, 11, 4, QStringLiteral("Fatura Vergi Kodu"), ikili(yazi(KUTU(TXTMKODU), P), ui.AdvGlowButton3, P));
    satir(g, 12, 0, QStringLiteral("Oda Notu :"), yazi(KUTU(TXTODANOTU), P), 3);
    satir(g, 12, 4, QStringLiteral("Oda Mesajı :"), yazi(KUTU(TXTODAMESAJI), P));
    // The daily room charge and the grand total. They are filled with the balance and zeroed by
    // sifirBakiye.
    pln_genel = new QLabel(QStringLiteral("0"), P);
    pln_genel->setObjectName(QStringLiteral("pln_genel"));
    pln_gtoplam = new QLabel(SifirTutarMetni, P);
    pln_gtoplam->setObjectName(QStringLiteral("pln_gtoplam"));
    satir(g, 13, 0, QStringLiteral("Gün.Oda Ücret:"), pln_genel);
    satir(g, 13, 2, QStringLiteral("Genel Toplam:"), pln_gtoplam);
    g->addWidget(buton(KUTU(BTN_BAKIYE), QStringLiteral("Bakiye Göster"), P, &TFKonakIsl::BTN_BAKIYEClick), 13, 5);

    // --- tabs -----------------------------------------------------------------------------------
    PageControl1 = new QTabWidget(body());
    // Three tabs beside the guest's boxes must not widen the card past a 1366-wide screen: the
    // tab bar scrolls and the pages give way first.
    PageControl1->setUsesScrollButtons(true);
    // The tab widget keeps at least 360 pixels, so on a narrow screen the stay panel gives way
    // first.
    PageControl1->setMinimumWidth(360);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    GridBeraber = new kp::ui::DataGrid(PageControl1);
    GridBeraber->setObjectName(QStringLiteral("GridBeraber"));
    beraberSutunlari({{"ADSOYADI", "Adı Soyadı"}, {"ODANO", "OdaNo"}, {"RGTAR", "Giriş"}, {"RCITAR", "Çıkış"},
                      {"ODAUCTL", "Oda Ucret"}, {"TOPODATL", "T.Ucret"}, {"ODATIPI", "Oda Tipi"}, {"UYE", "M.Tipi"},
                      {"TEL", "Telefon"}, {"DURUM", "Durum"}, {"UYRUK", nullptr}, {"ID", nullptr}});
    GridBeraber->setLayoutName(QStringLiteral("berkobListe"));
    // Companions who have already left are painted in their name, room and date columns.
    ErkenCikanStili(*GridBeraber, {QStringLiteral("ADSOYADI"), QStringLiteral("ODANO"), QStringLiteral("RGTAR"),
                                   QStringLiteral("RCITAR")});
    auto* listeyiKaydet = new QAction(QStringLiteral("Listeyi Kaydet"), GridBeraber);
    connect(listeyiKaydet, &QAction::triggered, this, [this] { GridBeraber->saveLayout(); });
    GridBeraber->addMenuAction(listeyiKaydet);
    // Only an unsaved stay stops here; a saved one in edit mode reads why from the command.
    connect(GridBeraber, &kp::ui::DataGrid::rowActivated, this, [this] {
        if (id() == 0) {
            Uyari(KayitYokMesaji);
            return;
        }
        if (ui.TXTKKKALACAK->value() == 1 && ui.TXTKACCOCUK->value() == 0)
            Uyari(QStringLiteral("Tek Kişi eklenemez"));
        else
            BeraberindekiGoster();
    });
    PageControl1->addTab(GridBeraber, QStringLiteral("&Beraberindekilerin Listesi"));

    // The extra identity and note boxes. The constructor ends with this panel disabled.
    PNLNOTLAR = new QWidget(PageControl1);
    PNLNOTLAR->setObjectName(QStringLiteral("PNLNOTLAR"));
    // The notes two to a row: three left the dates and the names too narrow to read on a
    // 1366-pixel screen.
    auto* n = new QGridLayout(PNLNOTLAR);
    QWidget* N = PNLNOTLAR;
    satir(n, 0, 0, QStringLiteral("Kimlik Türü"), yazi(KUTU(TXTKIMTURU), N));
    satir(n, 0, 2, QStringLiteral("N. Seri No / P.No"), yazi(KUTU(TXTKIMSERINO), N));
    satir(n, 1, 0, QStringLiteral("Medeni Hali"), yazi(KUTU(TXTMEDHALI), N));
    satir(n, 1, 2, QStringLiteral("Baba adı"), yazi(KUTU(TXTBABAADI), N));
    satir(n, 2, 0, QStringLiteral("Ana adı"), yazi(KUTU(TXTANAADI), N));
    satir(n, 2, 2, QStringLiteral("Doğum Yeri"), yazi(KUTU(TXTDOGUMYERI), N));
    satir(n, 3, 0, QStringLiteral("Doğum Tarihi"), dogumTarihiKutusu(KUTU(TXTDOGTAR), N));
    satir(n, 3, 2, QStringLiteral("İl"), yazi(KUTU(TXTIL), N));
    satir(n, 4, 0, QStringLiteral("İlçe"), yazi(KUTU(TXTILCE), N));
    satir(n, 4, 2, QStringLiteral("Opsiyon "), bosTarihKutusu(KUTU(TXTOPSIYON), N));
    // Here "Evet" comes first, so a group leader is index 0. KonaklamaGoster and YeniKonaklama use
    // the same order.
    satir(n, 5, 0, QStringLiteral("Grup Lideri"), secim(KUTU(RGLIDER), {QStringLiteral("Evet"), QStringLiteral("Hayır")}, false, N));
    satir(n, 5, 2, QStringLiteral("Grup"), yazi(KUTU(TXTGRUPKODU), N));
    satir(n, 6, 0, QStringLiteral("C/In Notu :"), yazi(KUTU(TXTCINNOTU), N));
    satir(n, 6, 2, QStringLiteral("Çıkış Notu :"), yazi(KUTU(TXTCOUTNOTU), N));
    satir(n, 7, 0, QStringLiteral("C/In Saati :"), saat(KUTU(TXTCINSAAT), N));
    satir(n, 7, 2, QStringLiteral("C/Out Saati :"), saat(KUTU(TXTCOUTSAAT), N));
    satir(n, 8, 0, QStringLiteral("Kilitle "), secim(KUTU(RGKILITLE), hayirEvet, false, N));
    yazi(KUTU(TXTKILITLEYEN), N)->setEnabled(false);
    satir(n, 8, 2, QStringLiteral("Kilitleyen :"), ui.TXTKILITLEYEN);
    satir(n, 9, 0, QStringLiteral("MebsisNo"), yazi(KUTU(TXTMEBSISNO), N));
    satir(n, 9, 2, QStringLiteral("E.Sic.No"), yazi(KUTU(TXTEMSICNO), N));
    yazi(KUTU(TXTALAN2), N)->setEnabled(false);
    satir(n, 10, 0, QStringLiteral("Giriş"), ui.TXTALAN2);
    satir(n, 10, 2, QStringLiteral("Not"), yazi(KUTU(TXTALAN1), N));
    // Hidden. Degerler always saves AYIR as "0", whatever this box shows.
    secim(KUTU(RGAYIR), {QStringLiteral("Rezer"), QStringLiteral("Onaylı")}, false, N)->setVisible(false);
    PageControl1->addTab(PNLNOTLAR, QStringLiteral("&Notlar (Ek bilgiler)"));

    // --- the income page ------------------------------------------------------------------------
    auto* gelir = new QWidget(PageControl1);
    auto* gl = new QVBoxLayout(gelir);
    // The income items of the stay. The footer shows the sum of Fiyat and the number of
    // descriptions.
    GridGelir = new kp::ui::DataGrid(gelir);
    GridGelir->setObjectName(QStringLiteral("GridGelir"));
    GridGelir->setColumns({QStringLiteral("GelirAciklama"), QStringLiteral("Fiyat"), QStringLiteral("TARIH"),
                           QStringLiteral("KULLANICI"), QStringLiteral("SAAT"), QStringLiteral("ID"), QStringLiteral("RFNO")});
    GridGelir->setFooterSum(QStringLiteral("Fiyat"));
    GridGelir->setFooterCount(QStringLiteral("GelirAciklama"));
    GridGelir->setLayoutName(QStringLiteral("kongelirListe"));
    auto* gelirKaydet = new QAction(QStringLiteral("Listeyi Kaydet"), GridGelir);
    connect(gelirKaydet, &QAction::triggered, this, [this] { GridGelir->saveLayout(); });
    GridGelir->addMenuAction(gelirKaydet);
    gl->addWidget(GridGelir, 1);
    // The page is narrow: its commands wrap, the total keeps its label beside it.
    auto* gb = new kp::ui::WrappingBar;
    gb->addWidget(buton(KUTU(BTNGELIREKLE), QStringLiteral("Yeni Gelir Ekle"), gelir, &TFKonakIsl::YeniGelirEkle));
    gb->addWidget(buton(KUTU(BTNGELIRSIL), QStringLiteral("Kayıtı Sil (Gelir İşlemleri)"), gelir, &TFKonakIsl::GelirSil));
    gb->addWidget(buton(KUTU(BTN_GHESAPLA), QStringLiteral("Fiyat Hesapla"), gelir, &TFKonakIsl::BTN_GHESAPLAClick));
    gb->addStretch();
    auto* toplamKutusu = new QWidget(gelir);
    auto* tl = new QHBoxLayout(toplamKutusu);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->addWidget(new QLabel(QStringLiteral("Gelir Toplam : "), toplamKutusu));
    yazi(KUTU(TXTORTAKTOP), toplamKutusu)->setReadOnly(true);
    tl->addWidget(ui.TXTORTAKTOP);
    gb->addWidget(toplamKutusu);
    gl->addLayout(gb);
    PageControl1->addTab(gelir, QStringLiteral("&Gelir Grubu"));
    // The shared QGELIRSATIS dataset is open only while the income tab is in front. Leaving the
    // tab detaches the grid before the dataset is closed, so the grid never reads a closed
    // dataset. Returning to the tab reopens the dataset only if imleciKoy puts the cursor on this
    // stay.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this, gelir](int i) {
        TDMSTOK& d = *DMSTOK;
        if (PageControl1->widget(i) == gelir) {
            // The items of this card's stay (tcheckin on it); a stay not saved yet has none.
            if (!imleciKoy()) {
                GridGelir->setDataset(nullptr);
                return;
            }
            GridGelir->setDataset(&d.QGELIRSATIS);
            if (!d.QGELIRSATIS.isOpen())
                d.QGELIRSATIS.open();
        } else if (d.QGELIRSATIS.isOpen()) {
            GridGelir->setDataset(nullptr);
            d.QGELIRSATIS.close();
        }
    });

    // --- buttons --------------------------------------------------------------------------------
    auto* alt = new kp::ui::WrappingBar;
    // Adds each command button to the bottom bar, parented to the body, running `is` when clicked.
    auto altDugme = [&](QPushButton*& m, const QString& ad, const QString& yazi, auto is) {
        alt->addWidget(buton(m, ad, yazi, body(), is));
    };
    // Starts a new entry through the base window's new-record command, not by calling YeniGiris
    // directly.
    altDugme(KUTU(BTNYENI), QStringLiteral("F2 Yeni Giriş"), [this] { runNew(); });
    altDugme(KUTU(BTNKAYDET), QStringLiteral("F5 Kaydet"), [this] { Kaydet(); });
    altDugme(KUTU(BTNDUZELT), QStringLiteral("F8 Düzelt"), [this] { Duzelt(); });
    altDugme(KUTU(BTNODEME), QStringLiteral("F9 Ödeme Al/Çıkart"), [this] { Folyo(); });
    altDugme(KUTU(BTNDEPOZIT), QStringLiteral("Depozit Al"), [this] { DepozitAl(); });
    altDugme(KUTU(BTNBERYENI), QStringLiteral("F3 Yeni Beraberindeki"), [this] { YeniBeraberindeki(); });
    altDugme(KUTU(BTNBERGOSTER), QStringLiteral("F10 Göster  Beraberindeki"), [this] { BeraberindekiGoster(); });
    altDugme(KUTU(BTNCOGALT), QStringLiteral("Çoğa&lt"), [this] { Cogalt(); });
    altDugme(KUTU(BTNYAZDIR), QStringLiteral("F12 Byn. Yaz"), [this] { BeyanYazdir(false); });
    altDugme(KUTU(BTNBELGE), QStringLiteral("Belge Ekle"), [this] { BelgeEkle(); });
    altDugme(KUTU(AdvGlowButton1), QStringLiteral("KBS'ye gönder"), [this] { KbsGonder(); });
    // The identity-report button exists but stays hidden, so KbsGonder runs only when code calls
    // it.
    ui.AdvGlowButton1->setVisible(false);
    alt->addStretch();
    altDugme(KUTU(BTNKAPAT), QStringLiteral("İptal Kapat"), [this] { close(); });
    // This button is registered as the card's close button and simply closes the card, with no
    // save.
    setCloseButton(ui.BTNKAPAT);

    // The guest's boxes and the pages beside each other, the buttons below: the card fits a
    // 1366×768 screen with every button in view.
    auto* govde = new QVBoxLayout(body());
    govde->setContentsMargins(0, 0, 0, 0);
    auto* yanyana = new QHBoxLayout;
    // The guest panel and the tabs share the width 3:2, and the panel stays aligned to the top.
    yanyana->addWidget(PNL_KAYIT, 3, Qt::AlignTop);
    yanyana->addWidget(PageControl1, 2);
    govde->addLayout(yanyana, 1);
    govde->addLayout(alt);

    // Combo reactions.
    ortakBaglantilar();
    // Choosing a country writes its code into the read-only nationality box. This is skipped while
    // the card is loading or in show mode. If the country text matches no row, the scalar is null
    // and the old code stays.
    connect(ui.CBUYRUKADI, &QComboBox::currentTextChanged, this, [this](const QString& ulke) {
        if (yukleniyor_ || KayitModu() == 0)
            return;
        const QVariant kod = DMSTOK->bag->scalar(QStringLiteral("SELECT KOD FROM UYRUK WHERE ULKE = :U"), {{QStringLiteral("U"), ulke}});
        if (!kod.isNull())
            ui.TXTUYRUK->setText(kod.toString());
    });

    // Applies the column widths stored for REZERVAS to the boxes on this card.
    KolonBoylariniUygula(this, QStringLiteral("REZERVAS"));
    // The card filters events for the whole application so it can catch leaving a box and key
    // presses inside any child widget. eventFilter then keeps only events whose widget lies in
    // this card's window.
    qApp->installEventFilter(this);
    panellerAcik(true);
    PNLNOTLAR->setEnabled(false);
}

// The filter is removed first so no event reaches a card that is half destroyed. Both grids are
// detached because their datasets belong to DMSTOK and outlive the card.
TFKonakIsl::~TFKonakIsl() {
    qApp->removeEventFilter(this);
    GridBeraber->setDataset(nullptr);
    GridGelir->setDataset(nullptr);
}

// The income total: a text box, read as an amount.
Para TFKonakIsl::ortakToplam() const {
    // A total that does not parse as an amount reads as zero.
    return kp::parseTypedAmount(ui.TXTORTAKTOP->text()).value_or(Para());
}

// The settings-driven visibility, the saved grid layouts and the first tab are applied once, on
// the first show only, not on later re-shows.
void TFKonakIsl::showEvent(QShowEvent* e) {
    RecordWindow::showEvent(e);
    if (!ilkGosterim_)
        return;
    ilkGosterim_ = false;
    ui.BTNBELGE->setVisible(ayarAcik(QStringLiteral("RESIMVAR"), QStringLiteral("0")));
    // Any KAHFISI value other than "0" shows both slip menu entries, unlike RESIMVAR above, which
    // must be exactly "1".
    const bool fis = DMSTOK->AyarOku(Hotel, QStringLiteral("KAHFISI"), QStringLiteral("0")) != QLatin1String("0");
    YemekFisi1->setVisible(fis);
    KahvaltiFisi1->setVisible(fis);
    GridBeraber->restoreLayout();
    GridGelir->restoreLayout();
    PageControl1->setCurrentIndex(0);
}

// --- lists and lookups -----------------------------------------------------------------------------

void TFKonakIsl::listeleriDoldur() {
    // Refills the member-type, board and room-type combos from their tables and keeps the text
    // each one showed. If that text is no longer listed, findText gives -1, so a fixed combo shows
    // nothing while an editable one gets its text back. The loading flag is saved and restored so
    // a caller that is already loading keeps it set.
    TDMSTOK& dm = *DMSTOK;
    const bool y = yukleniyor_;
    yukleniyor_ = true;
    auto doldur = [&](QComboBox* kutu, const QString& tablo, const QString& kolon) {
        QComboBox* c = kutu;
        const QString metin = c->currentText();
        c->clear();
        QSqlQuery s = dm.bag->select(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(kolon, tablo));
        while (s.next())
            c->addItem(s.value(0).toString());
        c->setCurrentIndex(c->findText(metin));
        if (c->isEditable())
            c->setEditText(metin);
    };
    doldur(ui.cbUYE, QStringLiteral("KONAKTIPI"), QStringLiteral("KODU"));
    doldur(ui.TXTKONTIPI, QStringLiteral("PANTIPI"), QStringLiteral("ACIKLAMA"));
    doldur(ui.cbRODATIPNO, QStringLiteral("ODATIPI"), QStringLiteral("OTIPNO"));
    yukleniyor_ = y;
}

// Fills the country list once, on first use, in KOD order. It then shows the code and its country.
// An unknown code gives a null scalar, so the country box shows empty. The loading flag stops the
// country reaction from writing a code back over `kod`.
void TFKonakIsl::UyrukDoldur(const QString& kod) {
    TDMSTOK& dm = *DMSTOK;
    const bool y = yukleniyor_;
    yukleniyor_ = true;
    QComboBox* c = ui.CBUYRUKADI;
    if (c->count() == 0) {
        QSqlQuery s = dm.bag->select(QStringLiteral("SELECT ULKE FROM UYRUK ORDER BY KOD"));
        while (s.next())
            c->addItem(s.value(0).toString());
    }
    ui.TXTUYRUK->setText(kod);
    c->setEditText(dm.bag->scalar(QStringLiteral("SELECT ULKE FROM UYRUK WHERE KOD = :K"), {{QStringLiteral("K"), kod}}).toString());
    yukleniyor_ = y;
}

// Colours the identity box green when TCKimlikGecerli accepts the number and red when it does not.
// That exact eleven-digit value keeps whatever colour the box already has.
void TFKonakIsl::kimlikRengi() {
    QLineEdit* tc = ui.TXTTCKIMLIK;
    if (tc->text() == QLatin1String("11111111111"))
        return;
    const QString renk = TCKimlikGecerli(tc->text()) ? QStringLiteral("#C0DCC0") : QStringLiteral("#FF8080");
    tc->setStyleSheet(QStringLiteral("QLineEdit { background: %1; }").arg(renk));
}

// Resets the balance caption and all three figures to their zero texts.
void TFKonakIsl::sifirBakiye() {
    LBakiye->setText(BakiyeYokEtiketi);
    PLNBAKIYE->setText(SifirTutarMetni);
    pln_genel->setText(SifirTutarMetni);
    pln_gtoplam->setText(SifirTutarMetni);
}

// An unsaved stay shows no companions. A saved one moves the shared cursor with imleciKoy, then
// opens Qberaber or requeries it if it is already open, so a companion added meanwhile appears
// before the grid is rebound.
void TFKonakIsl::beraberleriBagla() {
    TDMSTOK& dm = *DMSTOK;
    if (id() == 0) {
        GridBeraber->setDataset(nullptr);
        return;
    }
    imleciKoy();
    if (!dm.Qberaber.isOpen())
        dm.Qberaber.open();
    else
        dm.Qberaber.requery();
    GridBeraber->setDataset(&dm.Qberaber);
}

// --- new stay and loading -------------------------------------------------------------------------

void TFKonakIsl::YeniKonaklama() {
    // Clears the card into mode 2 with the stored defaults. The warning appears when the
    // computer's date differs from the program date. yeniGunu_ keeps the program date the card was
    // started on, and yaz locks against that day.
    TDMSTOK& dm = *DMSTOK;
    const QDate bugun = ProgramTarihi(*dm.bag);
    if (QDate::currentDate() != bugun)
        Bilgi(TarihUyarisi);
    yukleniyor_ = true;
    yeniGunu_ = bugun;
    setKayitModu(2);
    sifirBakiye();
    LBakiye->clear();
    PLNBAKIYE->setText(QStringLiteral("0"));
    pln_genel->setText(QStringLiteral("0"));
    panellerAcik(true);
    // Only line edits are cleared here; combos, spin boxes and the room label each get their
    // values below.
    for (QWidget* w : kutular_.hepsi()) {
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->clear();
    }
    TXTODANO->clear();
    yukluOda_.clear();
    listeleriDoldur();
    ui.CBCARIKODUADI->clear();
    CariDoldur(QString());
    const KonaklamaVarsayilanlari v = KonaklamaVarsayilanlariOku(dm);
    ui.CBUYRUKADI->clear();
    UyrukDoldur(v.UYRUK);
    ui.TXTID->setText(QStringLiteral("0"));
    ui.TXTDURUM->setText(QStringLiteral("C"));
    // The row's date comes from the computer clock, while arrival and departure come from the
    // program date.
    ui.TXTTARIH->setText(KisaTarih(QDate::currentDate()));
    ui.TXTRANO->setText(oturum().KullaniciAdi());
    TanimliDegerSec(ui.cbUYE, v.MISTIPI, false);
    ui.TXTTCKIMLIK->setStyleSheet(QStringLiteral("QLineEdit { background: #FF8080; }"));
    ui.TXTCINSIYET->setText(QStringLiteral("E"));
    // Arrival is the program date and departure the next day, giving one night. For example, a
    // program date of the 10th gives arrival on the 10th and departure on the 11th.
    ui.TXTRGTAR->setDate(bugun);
    ui.TXTGECE->setValue(1);
    ui.TXTRCITAR->setDate(bugun.addDays(1));
    // The board setting may hold a code ("BB"): the card shows and stores its description.
    ui.TXTKONTIPI->setEditText(PansiyonAciklamasi(*dm.bag, v.PANTIPI));
    ui.RGGRUP->setCurrentIndex(0);
    ui.TXTKKKALACAK->setValue(1);
    ui.TXTKACCOCUK->setValue(0);
    ui.TXTGKISI->setValue(0);
    ui.CBSATIS->setCurrentText(v.SATIS);
    TanimliDegerSec(ui.cbRODATIPNO, v.STDODA, false);
    ui.TXTTOPODATL->setValue(Para());
    ui.TXTDEPOZIT->setValue(v.depozit);
    ui.TXTORTAKTOP->setText(Para().toString(2));
    ui.TXTFATKESILDI->setCurrentIndex(0);
    ui.RGODAKAPAT->setCurrentIndex(0);
    ui.TXTADRES->setText(QStringLiteral("."));
    ui.TXTODEYEN->setCurrentIndex(0);
    ui.TXTKIMTURU->setText(QStringLiteral("D"));
    ui.TXTMEDHALI->setText(QStringLiteral("E"));
    // Index 1 is "Hayır", so a new stay is not a group leader.
    ui.RGLIDER->setCurrentIndex(1);
    ui.TXTCINSAAT->setTime(QTime::currentTime());
    // A stored check-out time that does not match "HH:mm" yields an invalid time.
    ui.TXTCOUTSAAT->setTime(QTime::fromString(v.COUTSAAT, QStringLiteral("HH:mm")));
    ui.RGKILITLE->setCurrentIndex(0);
    // The flag is cleared before fiyatla so the price it sets counts as a real change.
    yukleniyor_ = false;
    fiyatla();
    GridBeraber->setDataset(nullptr);
    BTN_BAKIYEClick();
}

// Loads the stay `kimlik` in show mode and returns false when no REZERVAS row has that ID. It does
// not fill the account or the nationality combos; yenidenOku and the openers do that. The return
// value is BTN_BAKIYEClick's result, which Duzelt uses to stay in show mode while the row is held
// elsewhere.
bool TFKonakIsl::KonaklamaGoster(const QString& kimlik) {
    TDMSTOK& dm = *DMSTOK;
    yukleniyor_ = true;
    setKayitModu(0);
    panellerAcik(true);   // shown: its boxes take no typing, its commands (balance, folio) still run
    dm.TabloAc(dm.QKAYITGOSTER, QStringLiteral("REZERVAS"), QStringLiteral("ID = :ID"),
               {{QStringLiteral("ID"), kimlik.toLongLong()}}, {});
    const kp::db::Dataset& q = dm.QKAYITGOSTER;
    if (q.isEmpty()) {
        yukleniyor_ = false;
        return false;
    }
    listeleriDoldur();
    auto v = [&q](const char* k) { return q.value(QString::fromLatin1(k)); };
    auto s = [&v](const char* k) { return v(k).toString(); };
    ui.TXTID->setText(s("ID"));
    ui.TXTDURUM->setText(s("DURUM"));
    ui.TXTTARIH->setText(KisaTarih(TarihDegeri(v("TARIH"))));
    ui.TXTDEGISTAR->setText(KisaTarih(TarihDegeri(v("DEGISTAR"))));
    // Fills the text boxes common to the guest cards from the row, by column name.
    metinleriGoster([&q](const QString& k) { return q.value(k).toString(); });
    ui.TXTKARTNO->setText(s("KARTNO"));
    ui.TXTGRUPKODU->setText(s("GRUPKODU"));
    ui.TXTRANO->setText(s("RANO"));
    ui.TXTDEGISIKLIK->setText(s("DEGISIKLIK"));
    TanimliDegerSec(ui.cbUYE, s("UYE"), true);
    ui.TXTKONTIPI->setEditText(s("KONTIPI"));
    TanimliDegerSec(ui.cbRODATIPNO, s("RODATIPNO"), true);
    ui.CBSATIS->setCurrentText(s("SATIS"));
    ui.TXTFATKESILDI->setCurrentText(s("FATKESILDI"));
    ui.TXTODEYEN->setCurrentText(s("ODEYEN"));
    ui.TXTRGTAR->setDate(TarihDegeri(v("RGTAR")));
    ui.TXTRCITAR->setDate(TarihDegeri(v("RCITAR")));
    ui.TXTGECE->setValue(v("GECE").toInt());
    ui.TXTKKKALACAK->setValue(v("KKKALACAK").toInt());
    ui.TXTKACCOCUK->setValue(v("KACCOCUK").toInt());
    ui.TXTGKISI->setValue(v("GKISI").toInt());
    ui.TXTREZODASAY->setValue(0);
    TXTODANO->setText(s("ODANO"));
    ui.TXTODAUCTL->setValue(Para::fromVariant(v("ODAUCTL")));
    ui.TXTTOPODATL->setValue(Para::fromVariant(v("TOPODATL")));
    ui.TXTDEPOZIT->setValue(Para::fromVariant(v("DEPOZIT")));
    ui.TXTORTAKTOP->setText(Para::fromVariant(v("ORTAKTOP")).toString(2));
    ui.TXTDOGTAR->setDate(TarihDegeri(v("DOGTAR")));
    ui.TXTOPSIYON->setDate(TarihDegeri(v("OPSIYON")));
    // Any GRUP value that OdaSecimiOku does not read as Ayni shows as "Farklı".
    ui.RGGRUP->setCurrentIndex(OdaSecimiOku(v("GRUP")) == OdaSecimi::Ayni ? 0 : 1);
    ui.RGODAKAPAT->setCurrentIndex(OdaKapali(v("ODAKAPAT")) ? 1 : 0);
    ui.RGAYIR->setCurrentIndex(s("AYIR") == QLatin1String("1") ? 1 : 0);
    ui.RGKILITLE->setCurrentIndex(KayitKilitli(v("KILITLE")) ? 1 : 0);
    ui.RGLIDER->setCurrentIndex(GrupLideri(v("LIDER")) ? 0 : 1);
    // Only the first five characters are parsed, so "14:30:00" is read as "14:30".
    ui.TXTCINSAAT->setTime(QTime::fromString(s("CINSAAT").left(5), QStringLiteral("HH:mm")));
    // A stay stored without a check-out time shows the COUTSAAT setting, or "09:00" if that
    // setting is missing.
    QString cout = s("COUTSAAT").trimmed();
    if (cout.isEmpty())
        cout = dm.AyarOku(Hotel, QStringLiteral("COUTSAAT"), QStringLiteral("09:00"));
    ui.TXTCOUTSAAT->setTime(QTime::fromString(cout.left(5), QStringLiteral("HH:mm")));
    // yukluOda_ is the room as stored; Kaydet compares it with the room label to find a room
    // change.
    yukluOda_ = s("ODANO");
    // okunan_ and gosterilen_ are the stored row and the card's values as first shown. On an edit,
    // RezervasKaydet compares them to find changes another workstation saved meanwhile.
    okunan_ = RezervasSatiriOku(*dm.bag, kimlik.toLongLong());
    yukleniyor_ = false;
    gosterilen_ = Degerler();
    PageControl1->setCurrentIndex(0);
    beraberleriBagla();
    return BTN_BAKIYEClick();
}

// Reloads the stay after a save or a conflict and refills the two combos KonaklamaGoster leaves
// alone. The tab in front is kept, and the card ends with its panels closed.
void TFKonakIsl::yenidenOku(qint64 kimlik) {
    const int sayfa = PageControl1->currentIndex();
    KonaklamaGoster(QString::number(kimlik));
    CariDoldur(ui.TXTCARIKODU->text());
    UyrukDoldur(ui.TXTUYRUK->text());
    panellerAcik(false);
    PageControl1->setCurrentIndex(sayfa);
}

// --- field exits and keys --------------------------------------------------------------------------

bool TFKonakIsl::eventFilter(QObject* izlenen, QEvent* olay) {
    // Leaving a box is detected first, for every event, before key handling can swallow the event.
    if (QWidget* w = kutular_.birakilan(izlenen, olay, this))
        KutuBirakildi(w);
    // Keys count only while this card is the active window and the target widget belongs to it,
    // because the filter is installed on the whole application.
    if (olay->type() == QEvent::KeyPress && isActiveWindow() && izlenen->isWidgetType() &&
        static_cast<QWidget*>(izlenen)->window() == this) {
        auto* k = static_cast<QKeyEvent*>(olay);
        switch (k->key()) {
        // These function keys run their commands directly and return true, so the focused box
        // never receives the key.
        case Qt::Key_F1: OdaDegis(); return true;
        case Qt::Key_F3: YeniBeraberindeki(); return true;
        case Qt::Key_F8: KaraListeyeEkle(); return true;
        case Qt::Key_F9: Folyo(); return true;
        case Qt::Key_F10: BeraberindekiGoster(); return true;
        case Qt::Key_Delete:
            // Delete is swallowed only when cariSilindi reports that it handled the key for the
            // target.
            if (cariSilindi(izlenen))
                return true;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            QWidget* kutu = kutular_.kutusu(static_cast<QWidget*>(izlenen));
            // Enter outside the card's registered boxes, or with Ctrl or Alt held, goes on to the
            // base window.
            if (!kutu || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
                break;
            if (kutu == ui.TXTADSOYADI) {
                // Enter in the name box searches past guests only on an unsaved card that is being
                // filled in and only with a name typed; otherwise it moves focus to the member
                // type.
                if (KayitModu() != 0 && id() == 0 && !ui.TXTADSOYADI->text().isEmpty())
                    IsimBul();
                else
                    ui.cbUYE->setFocus();
                return true;
            }
            if (kutu == ui.TXTFATKESILDI) {
                PageControl1->setCurrentWidget(PNLNOTLAR);
                ui.TXTKIMTURU->setFocus();
                return true;
            }
            // The boxes whose Enter goes elsewhere than the next one.
            const std::pair<QWidget*, QWidget*> atlamalar[] = {{ui.CBUYRUKADI, ui.TXTGECE},
                                                               {ui.TXTKONTIPI, ui.TXTKKKALACAK},
                                                               {ui.TXTKACCOCUK, ui.cbRODATIPNO},
                                                               {ui.TXTODAUCTL, ui.TXTTEL}};
            for (const auto& [kaynak, hedef] : atlamalar)
                if (kutu == kaynak) {
                    hedef->setFocus();
                    return true;
                }
            break;
        }
        default: break;
        }
    }
    return RecordWindow::eventFilter(izlenen, olay);
}

// Reacts when staff leave a box. Nothing happens while loading, in show mode, or when the shared
// guest-card handler has already dealt with the box.
void TFKonakIsl::KutuBirakildi(QWidget* w) {
    if (yukleniyor_ || KayitModu() == 0 || ortakKutuBirakildi(w))
        return;
    TDMSTOK& dm = *DMSTOK;
    const QDate bugun = ProgramTarihi(*dm.bag);
    if (w == ui.TXTGECE || w == ui.TXTRCITAR) {
        // Nights, departure and total are recomputed together by GeceBirakildi or CikisBirakildi
        // from the box just left. The results are written back with the loading flag set, so these
        // writes do not trigger this reaction again.
        KonaklamaTarihleri t{ui.TXTRGTAR->date(), ui.TXTGECE->value(), ui.TXTRCITAR->date(), ui.TXTODAUCTL->value(),
                             ui.TXTTOPODATL->value()};
        const QString uyari = w == ui.TXTGECE ? GeceBirakildi(t, bugun) : CikisBirakildi(t, bugun);
        yukleniyor_ = true;
        ui.TXTGECE->setValue(t.gece);
        ui.TXTRCITAR->setDate(t.cikis);
        ui.TXTTOPODATL->setValue(t.toplam);
        yukleniyor_ = false;
        // When the helper reports a problem, the warning is shown and focus goes to the departure
        // date, whichever box was left.
        if (!uyari.isEmpty()) {
            Uyari(uyari);
            ui.TXTRCITAR->setFocus();
        }
    } else if (w == ui.TXTODAUCTL) {
        // The total is the nightly price times the nights, rounded to two decimals; for example
        // 150.00 for 3 nights gives 450.00. A price the box refuses leaves the total unchanged.
        if (ui.TXTODAUCTL->acceptable())
            ui.TXTTOPODATL->setValue(ui.TXTODAUCTL->value().mul(Para::fromInt(ui.TXTGECE->value()), 2));
    } else if (w == ui.cbRODATIPNO) {
        // Leaving the room type with no room chosen opens the room picker at once.
        if (TXTODANO->text().isEmpty())
            OdaSec();
    } else if (w == ui.TXTMKODU) {
        if (VergiNoHatali(ui.TXTMKODU->text())) {
            Uyari(VergiNoMesaji);
            ui.TXTMKODU->setFocus();
        }
    } else if (w == ui.TXTTCKIMLIK) {
        const QString tc = ui.TXTTCKIMLIK->text().trimmed();
        // On a new card the black-list check and colouring run even when the box is empty; on an
        // edit they run only for a typed number.
        if (KayitModu() == 2 || !tc.isEmpty()) {
            // No identity number, no lookup: an empty number is never a listed one.
            KaraListeUyarisi(*dm.bag, tc, true);
            kimlikRengi();
        }
    }
}

// --- modes ----------------------------------------------------------------------------------------

void TFKonakIsl::YeniGiris() {
    // Requires the add right and a card in show mode; a card already being edited or filled
    // ignores the command.
    if (!oturum().AktifKullanici.EKLE || KayitModu() != 0)
        return;
    YeniKonaklama();
    ui.TXTADSOYADI->setFocus();
    PageControl1->setCurrentIndex(0);
}

// Refuses anyone without the edit right, and any row whose state is not "C". It then does nothing
// in edit or new mode or for an unsaved card. A row locked by another user gives a warning.
void TFKonakIsl::Duzelt() {
    if (!oturum().AktifKullanici.DUZELT)
        return;
    if (ui.TXTDURUM->text() != QLatin1String("C")) {
        Uyari(QStringLiteral("Onaylanmayan kayıt İşlem Durduruldu"));
        return;
    }
    if (KayitModu() != 0 || id() == 0)
        return;
    if (KilitliMi(*DMSTOK->bag, id(), oturum().KullaniciAdi())) {
        Uyari(KilitliKayitMesaji);
        return;
    }
    // The balance the edit begins with is stored on the row: while another workstation holds
    // the row, the card says so and stays in show mode.
    if (!KonaklamaGoster(QString::number(id())))
        return;
    // Mode 1 is set only after the reload, and the change date and user are stamped into the
    // header.
    setKayitModu(1);
    panellerAcik(true);
    ui.TXTDEGISTAR->setText(KisaTarih(QDate::currentDate()));
    ui.TXTDEGISIKLIK->setText(oturum().KullaniciAdi());
    ui.TXTADSOYADI->setFocus();
    PageControl1->setCurrentIndex(0);
}

// --- save -----------------------------------------------------------------------------------------

bool TFKonakIsl::Kaydet() {
    TDMSTOK& dm = *DMSTOK;
    if (KayitModu() == 0) {
        BTN_BAKIYEClick();
        return false;
    }
    // A refused amount or date stops the save on its box.
    if (!kp::ui::acceptTypedBoxes(this))
        return false;
    const QString hatalar = KonaklamaKontrol({ui.TXTKKKALACAK->text(),
                                               ui.TXTADSOYADI->text(),
                                               ui.TXTRGTAR->date(),
                                               ui.TXTRCITAR->date(),
                                               ui.TXTGECE->value(),
                                               ui.TXTKKKALACAK->value(),
                                               ui.TXTODAUCTL->value(),
                                               ui.cbRODATIPNO->currentText(),
                                               ui.TXTODEYEN->currentText(),
                                               ui.CBCARIKODUADI->currentText()});
    if (!hatalar.isEmpty()) {
        Uyari(hatalar);
        return false;
    }
    // The departure must not be before the program date. For example, with a program date of the
    // 10th, a departure on the 9th is refused and one on the 10th passes.
    if (ProgramTarihi(*dm.bag) > ui.TXTRCITAR->date()) {
        Uyari(CikisYanlisMesaji);
        ui.TXTRCITAR->setFocus();
        return false;
    }
    if (TcUzunlukHatali(ayarAcik(QStringLiteral("TCKimlikNoUyar"), QStringLiteral("0")), ui.TXTUYRUK->text(),
                        ui.TXTTCKIMLIK->text())) {
        Uyari(TcUzunlukMesaji);
        ui.TXTTCKIMLIK->setFocus();
        return false;
    }
    // A stay cannot be saved without a room; the picker opens in its place.
    if (TXTODANO->text().isEmpty()) {
        Uyari(QStringLiteral("Oda seç"));
        OdaSec();
        return false;
    }
    const bool yeni = KayitModu() == 2;
    const QString oda = TXTODANO->text();
    // Questions first, then one transaction.
    const bool odaDegisti = !yeni && !yukluOda_.isEmpty() && oda != yukluOda_;
    QString neden;
    if (odaDegisti) {
        const std::optional<QString> n = OdaDegisimNedeniSor();
        neden = n.value_or(QString());
    }
    // Taking the room out of shared use needs three things: the ODAKAPAT setting on, "Evet" in the
    // box, and the staff's confirmation.
    const bool paylasimKapat = ayarAcik(QStringLiteral("ODAKAPAT"), QStringLiteral("0")) &&
                               ui.RGODAKAPAT->currentIndex() == 1 &&
                               Onay(QStringLiteral("Oda Kapatma İşlemi\r\nOda Ortak Kullanımda Çıkartılacaktır \r\nDevam Etmek İstermisiniz"));
    // Moving the focus takes it from whichever box was being typed in, before the values are read.
    ui.TXTNOTE->setFocus();
    // The total is written again from price × nights, so a total typed by hand is never stored.
    ui.TXTTOPODATL->setValue(ui.TXTODAUCTL->value().mul(Para::fromInt(ui.TXTGECE->value()), 2));
    return yaz(yeni, odaDegisti, neden, paylasimKapat);
}

// Gathers the stay card's own values and hands them to the shared degerler. A header date that
// does not parse is stored as null. Gender is cut to one character and ALAN1 to 50 characters.
RezervasDegerleri TFKonakIsl::Degerler() {
    KartDegerleri k;
    const QDate giris = KisaTarihOku(ui.TXTTARIH->text());
    k.tarih = giris.isValid() ? QVariant(giris) : QVariant();
    k.ortakTop = QVariant::fromValue(ortakToplam());
    k.odaNo = TXTODANO->text();
    k.kartNo = ui.TXTKARTNO->text();
    k.cinsiyet = ui.TXTCINSIYET->text().left(1);
    k.alan1 = ui.TXTALAN1->text().left(50);
    k.grupKodu = ui.TXTGRUPKODU->text();
    k.ayir = QStringLiteral("0");
    return degerler(k);
}

// Writes the stay in one RezervasKaydet call, and the three hooks run inside its transaction.
// kilitOncesi runs before the row locks, kilitSonrasi after them, and yazimSonrasi after the
// write. Every value the hooks need is copied here first, because the boxes may change before they
// run.
bool TFKonakIsl::yaz(bool yeni, bool odaDegisti, const QString& neden, bool paylasimKapat) {
    TDMSTOK& dm = *DMSTOK;
    const QString oda = TXTODANO->text();
    const RezervasDegerleri d = Degerler();
    RezervasKaydetAyari a;
    a.durum = QStringLiteral("C");
    a.ok = QStringLiteral(" --> ");
    a.logTablo = QStringLiteral("KONAKLAMA");
    a.logKullanici = ui.TXTDEGISIKLIK->text();
    // The conflict question shown when a new stay overlaps another, passed with one word altered.
    a.yeniCakismaSorusu = CakismaSorusuDuzenle;
    a.yeniCakismaSorusu.replace(QStringLiteral("Seçili"), QStringLiteral("Secili"));
    a.tcheckinYenidenAc = DisaridanAcildi;
    a.kopyaCarisi = kopyaCarisiTasiniyor();
    const QString eskiOda = yukluOda_;
    const qint64 konak = id();
    const QString ad = ui.TXTADSOYADI->text();
    const QDate cikis = ui.TXTRCITAR->date();
    const OdaSecimi grup = ui.RGGRUP->currentIndex() == 0 ? OdaSecimi::Ayni : OdaSecimi::Farkli;
    // The program date the move is logged with, read with its lock.
    QDate degisimGunu;
    if (yeni) {
        // A walk-in is a check-in: the program date comes first, with its lock, before the room.
        // An end of day at another desk has either closed the day the card was started on (the
        // stay would begin in a closed day, whose night nobody charges: refused) or waits until
        // the stay is written, and then charges its night.
        const QDate giris = ui.TXTRGTAR->date();
        // The day the card was started and the arrival date are copied into the hook, so
        // KartGunuKilitle checks the day the card began, not the day it is saved.
        a.kilitOncesi = [giris, basladigi = yeniGunu_](kp::db::Connection& c, qint64) {
            KartGunuKilitle(c, basladigi, giris);
        };
    } else {
        // An edit of a stay in house is bound to the day as well: the date first, with its lock,
        // before the rooms and the stay, as the end of day takes them (it extends an overdue
        // stay, then marks its room dirty): the two never hold one each. After another desk's
        // end of day a room change carries the new date.
        a.kilitOncesi = [&degisimGunu](kp::db::Connection& c, qint64) { degisimGunu = ProgramTarihiKilitle(c); };
    }
    // On a room change the old room is locked as well, after the stay's own locks.
    a.kilitSonrasi = [odaDegisti, eskiOda](kp::db::Connection& c, qint64) {
        if (odaDegisti)
            OdaKilitle(c, eskiOda);
    };
    // Each save marks the stay's room occupied, and a room change is logged with the program date
    // locked earlier. konaklamaDa is false because the stay row itself is written by
    // RezervasKaydet.
    a.yazimSonrasi = [=, &degisimGunu](kp::db::Connection& c, qint64 yazilan) {
        if (odaDegisti) {
            OdaDegisimi m;
            m.konaklamaId = konak;
            m.eskiOda = eskiOda;
            m.yeniOda = oda;
            m.grup = grup;
            m.neden = neden;
            m.adSoyadi = ad;
            m.kullanici = oturum().KullaniciAdi();
            m.programTarihi = degisimGunu;
            m.cikis = cikis;
            m.konaklamaDa = false;
            OdaDegisimiYaz(c, m);
        }
        c.exec(QStringLiteral("UPDATE ODAOZELLIK SET ODURUM = 'DOLU' WHERE ODANO = :O"), {{QStringLiteral("O"), oda}});
        if (paylasimKapat)
            c.exec(QStringLiteral("UPDATE ODAOZELLIK SET SAHIBI = 'P' WHERE ODANO = :O"), {{QStringLiteral("O"), oda}});
        Q_UNUSED(yazilan);
    };
    bool degismis = false;
    // Only an edit gets conflict detection; a new stay has nothing stored to compare with.
    if (!yeni) {
        a.okunanSatir = okunan_;
        a.gosterilen = gosterilen_;
        a.degismisBulundu = &degismis;
    }
    // A new stay is passed id 0. A result of 0 means nothing was saved.
    const qint64 yeniId = RezervasKaydet(dm, yeni ? 0 : konak, d, a);
    if (yeniId == 0) {
        // Another workstation changed the stay under the edit: show it as stored now.
        if (degismis)
            yenidenOku(konak);
        return false;
    }
    // The row as stored now: another workstation's columns saved meanwhile are shown beside
    // this card's, and a later edit starts from them.
    yenidenOku(yeniId);
    return true;
}

// --- rooms ----------------------------------------------------------------------------------------

void TFKonakIsl::OdaSec() {
    if (KayitModu() == 0)
        return;
    if (ui.cbRODATIPNO->currentText().isEmpty()) {
        Uyari(QStringLiteral("Oda Tipi Seç"));
        ui.cbRODATIPNO->setFocus();
        return;
    }
    if (ui.TXTKKKALACAK->text().isEmpty()) {
        Uyari(QStringLiteral("Kişi yaz"));
        ui.TXTKKKALACAK->setFocus();
        return;
    }
    const QString oda = odaSecici(ui.TXTRGTAR->date(), false);
    if (!oda.isEmpty())
        TXTODANO->setText(oda);
    ui.TXTODAUCTL->setFocus();
}

// Moves a saved stay, shown and not being edited, to a room free from the program date. The change
// goes ahead even when the reason question gives no value. If OdaDegistir fails, the card keeps
// the old room. On success yukluOda_ follows, so a later edit does not count the move again.
void TFKonakIsl::OdaDegis() {
    TDMSTOK& dm = *DMSTOK;
    if (!oturum().AktifKullanici.DUZELT)
        return;
    if (id() == 0) {
        Uyari(KayitSecilmediMesaji);
        return;
    }
    if (KayitModu() != 0)
        return;
    const QString yeni = odaSecici(ProgramTarihi(*dm.bag), false);
    if (yeni.isEmpty())
        return;
    const std::optional<QString> neden = OdaDegisimNedeniSor();
    OdaDegisimi m;
    m.konaklamaId = id();
    m.eskiOda = TXTODANO->text();
    m.yeniOda = yeni;
    m.grup = ui.RGGRUP->currentIndex() == 0 ? OdaSecimi::Ayni : OdaSecimi::Farkli;
    m.neden = neden.value_or(QString());
    m.adSoyadi = ui.TXTADSOYADI->text();
    m.kullanici = oturum().KullaniciAdi();
    m.cikis = ui.TXTRCITAR->date();
    if (!OdaDegistir(*dm.bag, m))
        return;
    TXTODANO->setText(yeni);
    yukluOda_ = yeni;
    // A card opened from outside the stay list reopens tcheckin on the stays in house before the
    // cursor is placed on this one.
    if (DisaridanAcildi)
        dm.TabloAc(dm.tcheckin, QStringLiteral("REZERVAS"), QStringLiteral("DURUM = 'C'"));
    // The stay as moved, and the cursor its companions follow back on it.
    if (dm.tcheckin.isOpen())
        dm.ImleciKonaklamayaKoy(id());
    beraberleriBagla();
}

void TFKonakIsl::KbsGonder() { ::KbsGonder(id()); }

// --- figures --------------------------------------------------------------------------------------

bool TFKonakIsl::BTN_BAKIYEClick() {
    if (KayitModu() != 0)
        return true;
    if (id() == 0) {
        sifirBakiye();
        return true;
    }
    KonaklamaBakiyesi b;
    // The stored balance is written on the stay's row, which another workstation may hold.
    TDMSTOK& dm = *DMSTOK;
    if (!dm.IslemYapBekleyerek([&] { b = KonaklamaBakiyesiHesapla(*dm.bag, id()); }))
        return false;
    LBakiye->setText(b.etiket());
    PLNBAKIYE->setText(b.kalanMetni());
    pln_genel->setText(b.gunlukMetni());
    pln_gtoplam->setText(b.genelToplamMetni());
    return true;
}

// Recomputes and shows the income total of a saved stay in show mode only.
void TFKonakIsl::BTN_GHESAPLAClick() {
    if (KayitModu() != 0 || id() == 0)
        return;
    TDMSTOK& dm = *DMSTOK;
    ui.TXTORTAKTOP->setText(OrtakTopHesapla(dm, id()).toString(2));
    // The stay's new total read into the cursor, which stays on this stay: its companions and
    // income items follow it.
    if (dm.tcheckin.isOpen())
        dm.ImleciKonaklamayaKoy(id());
}

// --- folio, deposit, income items --------------------------------------------------------------------

bool TFKonakIsl::kayitli(const QString& uyari) {
    if (id() == 0) {
        Uyari(KayitYokMesaji);
        return false;
    }
    if (KayitModu() != 0) {
        if (!uyari.isEmpty())
            Uyari(uyari);
        return false;
    }
    return true;
}

void TFKonakIsl::Folyo() {
    if (!kayitli(QStringLiteral("ÖNCE KAYDEDİN SONRA , ÖDEME ALIN !")))
        return;
    // The folio runs only when an opener is registered. The balance is refreshed afterwards, and
    // then the card closes as rejected.
    if (Acicilar().folyo)
        Acicilar().folyo(this, id(), false);
    BTN_BAKIYEClick();
    reject();
}

// Requires the add right and show mode; a zero deposit is refused before the stay is checked. The
// cursor is put back on this stay when tcheckin is closed or sits on another, because the deposit
// window works from it.
void TFKonakIsl::DepozitAl() {
    if (!oturum().AktifKullanici.EKLE)
        return;
    if (KayitModu() != 0) {
        Uyari(QStringLiteral("Depozit Kayıtı var"));
        return;
    }
    const Para depozit = ui.TXTDEPOZIT->value();
    if (depozit.isZeroKurus()) {
        Uyari(QStringLiteral("Depozit 0 Olamaz"));
        return;
    }
    if (id() == 0)
        return;
    TDMSTOK& dm = *DMSTOK;
    if (!dm.tcheckin.isOpen() || dm.tcheckin.value(QStringLiteral("ID")).toLongLong() != id())
        beraberleriBagla();
    depozitPenceresi(TXTODANO->text(), depozit, true);
    BTN_BAKIYEClick();
}

// After the income picker, the total, the item list and the balance are all refreshed, whether or
// not an item was added.
void TFKonakIsl::YeniGelirEkle() {
    if (!oturum().AktifKullanici.EKLE)
        return;
    if (id() == 0) {
        Uyari(KayitYokMesaji);
        return;
    }
    if (KayitModu() != 0)
        return;
    if (Acicilar().gelirSec)
        Acicilar().gelirSec(this, id());
    BTN_GHESAPLAClick();
    if (DMSTOK->QGELIRSATIS.isOpen())
        DMSTOK->QGELIRSATIS.requery();
    BTN_BAKIYEClick();
}

// Deletes the income item under the grid's cursor, but only one whose RFNO is this stay. In one
// transaction it reads the item for the log text, deletes it, logs it and recomputes the total. A
// failed transaction shows nothing and leaves the list as it was.
void TFKonakIsl::GelirSil() {
    TDMSTOK& dm = *DMSTOK;
    if (!oturum().AktifKullanici.SIL || KayitModu() != 0)
        return;
    // Only an item of this stay.
    if (!dm.QGELIRSATIS.isOpen() || dm.QGELIRSATIS.isEmpty() ||
        dm.QGELIRSATIS.value(QStringLiteral("RFNO")).toLongLong() != id())
        return;
    const qint64 gelirId = dm.QGELIRSATIS.value(QStringLiteral("ID")).toLongLong();
    const bool silindi = dm.IslemYap([&] {
        QSqlQuery s = dm.bag->select(QStringLiteral("SELECT ID, RFNO, GelirAciklama, Fiyat FROM GELIRSATIS WHERE ID = :ID"),
                                     {{QStringLiteral("ID"), gelirId}});
        QString dokum;
        if (s.next())
            dokum = QStringLiteral("ID       :") + s.value(0).toString() + QStringLiteral("\r\n") + QStringLiteral("RFNO:") +
                    s.value(1).toString() + QStringLiteral("\r\n") + QStringLiteral("GelirAciklama     :") +
                    s.value(2).toString() + QStringLiteral("\r\n") + QStringLiteral("Fiyat    : ") +
                    Para::fromVariant(s.value(3)).toString(2) + QStringLiteral("\r\n");
        s.finish();
        dm.bag->exec(QStringLiteral("DELETE FROM GELIRSATIS WHERE ID = :ID"), {{QStringLiteral("ID"), gelirId}});
        dm.LogYazAciksa(QString::number(gelirId), QStringLiteral("SIL"), QStringLiteral("GELIRSATIS"),
                        oturum().AktifKullanici.AdiSoyadi, dokum);
        OrtakTopHesapla(dm, id());
    });
    if (!silindi)
        return;
    Uyari(QStringLiteral("Evrak Silindi"));
    dm.QGELIRSATIS.requery();
    BTN_GHESAPLAClick();
    BTN_BAKIYEClick();
}

// --- companions and copy ------------------------------------------------------------------------------

void TFKonakIsl::YeniBeraberindeki() {
    TDMSTOK& dm = *DMSTOK;
    if (!oturum().AktifKullanici.EKLE || !kayitli(OnceKaydetMesaji))
        return;
    const int kisi = ui.TXTKKKALACAK->value();
    const int cocuk = ui.TXTKACCOCUK->value();
    if (kisi == 1 && cocuk == 0) {
        Uyari(QStringLiteral("Tek Kişi eklenemez"));
        return;
    }
    const bool ayni = ui.RGGRUP->currentIndex() == 0;
    if (ayni && dm.bag->scalar(QStringLiteral("SELECT COUNT(*) FROM BERABER WHERE RFNO = :R"), {{QStringLiteral("R"), id()}}).toInt() >=
                    kisi + cocuk) {
        Uyari(QStringLiteral("Kişi sayısı fazla eklenemez"));
        return;
    }
    KonakBeraberiAc(*this, 0, ayni);
    beraberleriBagla();
    BTN_BAKIYEClick();
}

// Opens the companion under the grid's cursor, but only in show mode and only one whose RFNO is
// this stay. Afterwards it rebinds the list and refreshes the balance.
void TFKonakIsl::BeraberindekiGoster() {
    TDMSTOK& dm = *DMSTOK;
    if (KayitModu() != 0) {
        Uyari(OnceKaydetMesaji);
        return;
    }
    // Only a companion of this stay.
    if (!dm.Qberaber.isOpen() || dm.Qberaber.isEmpty() || dm.Qberaber.value(QStringLiteral("RFNO")).toLongLong() != id())
        return;
    KonakBeraberiAc(*this, dm.Qberaber.value(QStringLiteral("ID")).toLongLong(),
                    ui.RGGRUP->currentIndex() == 0);
    beraberleriBagla();
    BTN_BAKIYEClick();
}

// Turns a saved stay, shown and not being edited, into a new card that keeps most of its values.
// It is refused when the arrival is before the program date. The identity, notes, room and income
// total are cleared, so the copy needs its own guest and room.
void TFKonakIsl::Cogalt() {
    if (!oturum().AktifKullanici.EKLE || id() == 0 || KayitModu() != 0)
        return;
    const QDate bugun = ProgramTarihi(*DMSTOK->bag);
    if (bugun > ui.TXTRGTAR->date()) {
        Uyari(QStringLiteral("Giriş Tarihi Bugünden Küçük Olmaz"));
        return;
    }
    yukleniyor_ = true;
    yeniGunu_ = bugun;
    setKayitModu(2);
    panellerAcik(true);
    ui.TXTDURUM->setText(QStringLiteral("C"));
    ui.TXTID->setText(QStringLiteral("0"));
    ui.TXTRANO->setText(oturum().KullaniciAdi());
    ui.TXTTARIH->setText(KisaTarih(QDate::currentDate()));
    kimlikBosalt();
    ui.TXTALAN1->clear();
    ui.TXTALAN2->clear();
    TXTODANO->clear();
    yukluOda_.clear();
    ui.TXTORTAKTOP->setText(Para().toString(2));
    ui.TXTCINSIYET->setText(QStringLiteral("E"));
    kopyaYeniKart();
    yukleniyor_ = false;
    GridBeraber->setDataset(nullptr);
    ui.TXTADSOYADI->setFocus();
    PageControl1->setCurrentIndex(0);
}

// --- prints, searches, black list, images, lists -----------------------------------------------------

void TFKonakIsl::BeyanYazdir(bool secici) {
    // Prints only for a saved stay in show mode; `secici` chooses between the report chooser and a
    // direct print.
    if (KayitModu() != 0 || id() == 0)
        return;
    KonaklamaBeyaniYazdir(id(), secici, this);
}

void TFKonakIsl::FisYazdir(bool kahvalti) {
    if (KayitModu() != 0 || id() == 0)
        return;
    ::FisYazdir(id(), kahvalti);
}

// Searches past guests by name only on a card that is being filled in or edited. After a match the
// nationality and identity colour are refreshed. Focus moves to the member type either way.
void TFKonakIsl::IsimBul() {
    const QString adi = ui.TXTADSOYADI->text().trimmed();
    if (KayitModu() != 0 && !adi.isEmpty() && gecmisMisafir(adi, {}, QStringLiteral("Konaklamaya Misafir Seç")))
        gecmisKisiGoster();
    ui.cbUYE->setFocus();
}

void TFKonakIsl::TcBul() {
    const QString tc = ui.TXTTCKIMLIK->text().trimmed();
    if (KayitModu() != 0 && !tc.isEmpty() && gecmisMisafir({}, tc, QStringLiteral("Konaklamaya Misafir Seç")))
        gecmisKisiGoster();
    ui.cbUYE->setFocus();
}

void TFKonakIsl::gecmisKisiGoster() {
    // The person's nationality code came over with the person: the country box shows its
    // country, so the card shows the nationality it saves; the identity number is coloured as typed.
    UyrukDoldur(ui.TXTUYRUK->text());
    kimlikRengi();
}

// Opens the document images only for a saved stay in show mode with an identity number.
void TFKonakIsl::BelgeEkle() {
    const QString tc = ui.TXTTCKIMLIK->text();
    if (KayitModu() != 0 || id() == 0 || tc.isEmpty())
        return;
    KonakResimAc(id(), tc, this);
}

void TFKonakIsl::CariListesi() {
    cariListesi(QString());
}

void TFKonakIsl::MisafirKartiBul() {
    misafirKartiSec(QStringLiteral("Konaklama Misafir Listesi"));
}

// --- openers ----------------------------------------------------------------------------------------

void KonaklamaKartiGoster(qint64 id, QWidget* ebeveyn) {
    TFKonakIsl k(ebeveyn);
    TDMSTOK& dm = *DMSTOK;
    k.CariDoldur(dm.bag->scalar(QStringLiteral("SELECT CARIKODU FROM REZERVAS WHERE ID = :ID"), {{QStringLiteral("ID"), id}}).toString());
    k.UyrukDoldur(dm.bag->scalar(QStringLiteral("SELECT UYRUK FROM REZERVAS WHERE ID = :ID"), {{QStringLiteral("ID"), id}}).toString());
    k.KonaklamaGoster(QString::number(id));
    kp::ui::ModalScope kapsam;
    k.exec();
}

void KonaklamaKartiDuzenle(qint64 id, QWidget* ebeveyn) {
    TFKonakIsl k(ebeveyn);
    TDMSTOK& dm = *DMSTOK;
    k.CariDoldur(dm.bag->scalar(QStringLiteral("SELECT CARIKODU FROM REZERVAS WHERE ID = :ID"), {{QStringLiteral("ID"), id}}).toString());
    k.UyrukDoldur(dm.bag->scalar(QStringLiteral("SELECT UYRUK FROM REZERVAS WHERE ID = :ID"), {{QStringLiteral("ID"), id}}).toString());
    k.KonaklamaGoster(QString::number(id));
    // Switches to edit mode after loading; when Duzelt refuses, the card opens in show mode.
    k.Duzelt();
    kp::ui::ModalScope kapsam;
    k.exec();
}

// The defaults are applied first, then the presets override them. A preset departure is passed to
// KutuBirakildi as if staff had left that box, so nights and the total follow it. For example,
// arrival on the 10th and departure on the 13th give 3 nights.
void YeniKonaklamaKarti(const YeniKonaklamaOnAyari& on, QWidget* ebeveyn) {
    TFKonakIsl k(ebeveyn);
    k.DisaridanAcildi = on.disaridan;
    if (on.disaridan)
        k.setWindowTitle(AcikBaslik);
    k.YeniKonaklama();
    if (!on.odaNo.isEmpty())
        k.TXTODANO->setText(on.odaNo);
    if (!on.odaTipi.isEmpty())
        TanimliDegerSec(k.ui.cbRODATIPNO, on.odaTipi, false);
    if (on.giris.isValid())
        k.ui.TXTRGTAR->setDate(on.giris);
    if (on.cikis.isValid()) {
        k.ui.TXTRCITAR->setDate(on.cikis);
        k.KutuBirakildi(k.ui.TXTRCITAR);
    }
    kp::ui::ModalScope kapsam;
    k.exec();
}
