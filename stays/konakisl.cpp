#include "stays/konakisl.h"

#include "accounts/carigorunum.h"
#include "accounts/cariliste.h"
#include "hotel/folyo.h"
#include "accounts/folyoisl.h"
#include "accounts/gelirsatis.h"
#include "accounts/gelirsec.h"
#include "accounts/konaklama.h"
#include "accounts/konfolyoliste.h"
#include "accounts/mislistepencere.h"
#include "accounts/tummislis.h"
#include "platform/ui/wrapping_bar.h"
#include "platform/db/dberror.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/messages.h"
#include "reservations/karaliste.h"
#include "reservations/karalistepencere.h"
#include "hotel/kodlar.h"
#include "hotel/musaitlik.h"
#include "reservations/rezervaskaydet.h"
#include "rooms/fiyat.h"
#include "rooms/tanim.h"
#include "rooms/tanimpencere.h"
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
#include <QInputDialog>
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

const QString Hotel = QStringLiteral("HOTEL");
const QString TarihBicimi = QStringLiteral("dd.MM.yyyy");
const QString AcikBaslik = QStringLiteral("Konaklama (Misafir Bilgileri)");
const QString KayitYokMesaji = QStringLiteral("Kayıt Konaklamaya Alınmamış");
const QString OnceKaydetMesaji = QStringLiteral("ÖNCE KAYDEDİN SONRA BERABERINDEKİLERE İŞLEM YAPIN !");
const QString KayitSecMesaji = QStringLiteral("Kayıt Seçmeden İşlem Yapamazsınız !");
const QString TarihUyarisi = QStringLiteral(
    " T A R İ H   U Y A R I S I  \r\n Giriş tarihi günün tarihi değil\r\n Tarihleri kontrol edin");

QDate metinTarih(const QString& s) { return QDate::fromString(s.trimmed(), TarihBicimi); }
QString tarihMetin(const QDate& d) { return d.isValid() ? d.toString(TarihBicimi) : QString(); }

std::optional<QString> metinSor(const QString& baslik, const QString& soru) {
    bool tamam = false;
    kp::ui::ModalScope kapsam;
    const QString s = QInputDialog::getText(QApplication::activeWindow(), baslik, soru, QLineEdit::Normal, QString(), &tamam);
    if (!tamam)
        return std::nullopt;
    return s;
}

bool ayarAcik(const QString& ad, const QString& varsayilan) {
    return DMSTOK->AyarOku(Hotel, ad, varsayilan) == QLatin1String("1");
}

} // namespace

std::function<QString(const OdaSecimIstegi&)> TFKonakIsl::OdaSecici;
std::function<std::optional<QString>()> TFKonakIsl::OdaDegisimNedeniSor = [] {
    return metinSor(QStringLiteral("Oda Değişikliği Nedeni"), QStringLiteral("Açıklama"));
};
std::function<std::optional<QString>()> TFKonakIsl::KaraListeNedeniSor = [] {
    return metinSor(QStringLiteral("Kara Liste açıklaması"), QStringLiteral("Açıklama : "));
};

void ErkenCikanStili(kp::ui::DataGrid& grid, const QStringList& alanlar) {
    kp::ui::DataGrid* g = &grid;
    grid.setRowStyle(alanlar, QColor(0, 128, 128), [g](int satir) {
        const kp::db::Dataset* ds = g->dataset();
        return ds && ds->isOpen() &&
               KonaklamaDurumuOku(ds->value(satir, ds->fieldIndex(QStringLiteral("DURUM")))) == KonaklamaDurumu::Gitti;
    });
}

TFKonakIsl::TFKonakIsl(QWidget* parent) : RecordWindow(parent) {
    TDMSTOK& dm = *DMSTOK;
    setObjectName(QStringLiteral("FKonakIsl"));
    setWindowTitle(QStringLiteral("Konaklama ( Misafir Bilgileri )"));
    setWatchedConnection(dm.bag);
    setPrintable(true);
    setReadOnlyInShowMode(true);
    resize(1340, 590);

    // --- header ---------------------------------------------------------------------------------
    auto baslik = [this](const QString& ad, const QString& etiket, int en) {
        auto* e = new QLineEdit(headerPanel());
        e->setReadOnly(true);
        e->setMaximumWidth(en);
        if (!etiket.isEmpty())
            headerPanel()->addWidget(new QLabel(etiket, headerPanel()));
        headerPanel()->addWidget(ekle(e, ad));
    };
    baslik(QStringLiteral("TXTID"), QStringLiteral("Fiş. Id"), 70);
    baslik(QStringLiteral("TXTDURUM"), QString(), 24);
    baslik(QStringLiteral("TXTTARIH"), QString(), 90);
    baslik(QStringLiteral("TXTRANO"), QString(), 90);
    baslik(QStringLiteral("TXTDEGISTAR"), QString(), 90);
    baslik(QStringLiteral("TXTDEGISIKLIK"), QString(), 90);
    LBakiye = new QLabel(headerPanel());
    LBakiye->setObjectName(QStringLiteral("LBakiye"));
    headerPanel()->addWidget(LBakiye);
    PLNBAKIYE = new QLabel(QStringLiteral("0"), headerPanel());
    PLNBAKIYE->setObjectName(QStringLiteral("PLNBAKIYE"));
    PLNBAKIYE->setMinimumWidth(90);
    headerPanel()->addWidget(PLNBAKIYE);
    auto* rezOdaSay = new QSpinBox(headerPanel());
    rezOdaSay->setVisible(false);
    ekle(rezOdaSay, QStringLiteral("TXTREZODASAY"));

    // --- menus ----------------------------------------------------------------------------------
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu1"));
    Odadegis1 = MainMenu->addAction(QStringLiteral("F1 Oda Değiştir"), this, &TFKonakIsl::OdaDegis);
    Odadegis1->setObjectName(QStringLiteral("Odadegis1"));
    QMenu* yardimci = MainMenu->addMenu(QStringLiteral("Yardımcı İşlemler"));
    yardimci->addAction(QStringLiteral("Rapor Düzenle"), this, [this] { BeyanYazdir(true); });
    YemekFisi1 = yardimci->addAction(QStringLiteral("Yemek Fişi Yazdır"), this, [this] { FisYazdir(false); });
    KahvaltiFisi1 = yardimci->addAction(QStringLiteral("Kahvaltı Fişi Yazdır"), this, [this] { FisYazdir(true); });
    yardimci->addAction(QStringLiteral("Cari Listesi"), this, &TFKonakIsl::CariListesi);
    yardimci->addAction(QStringLiteral("Misafir Tipi Tanımları"), this, &TFKonakIsl::MisafirTipiTanimlari);
    yardimci->addAction(QStringLiteral("Misafir Kartını Sil"), this, &TFKonakIsl::MisafirKartiniSil);
    MainMenu->addAction(QStringLiteral("Oda Listesi"), this, &TFKonakIsl::OdaListesi);
    QMenu* kara = MainMenu->addMenu(QStringLiteral("Kara Liste İşlemleri"));
    KaraListeyeEkle1 = kara->addAction(QStringLiteral("Kara Listeye Ekle"), this, &TFKonakIsl::KaraListeyeEkle);
    KaraListeyeEkle1->setObjectName(QStringLiteral("KaraListeyeEkle1"));
    kara->addAction(QStringLiteral("Kara Liste"), this, &TFKonakIsl::KaraListe);
    if (auto* l = qobject_cast<QVBoxLayout*>(layout()))
        l->setMenuBar(MainMenu);

    // --- the stay panel -------------------------------------------------------------------------
    PNL_KAYIT = new QWidget(body());
    PNL_KAYIT->setObjectName(QStringLiteral("PNL_KAYIT"));
    auto* g = new QGridLayout(PNL_KAYIT);
    g->setContentsMargins(4, 4, 4, 4);
    // Text boxes take their column's width once the card is built (KolonBoylariniUygula).
    auto yazi = [this](const QString& ad, QWidget* ebeveyn) {
        return static_cast<QLineEdit*>(ekle(new QLineEdit(ebeveyn), ad));
    };
    auto secim = [this](const QString& ad, const QStringList& ogeler, bool duzenlenir, QWidget* ebeveyn) {
        auto* c = new QComboBox(ebeveyn);
        c->setEditable(duzenlenir);
        c->addItems(ogeler);
        return static_cast<QComboBox*>(ekle(c, ad));
    };
    auto tamsayi = [this](const QString& ad, int en, QWidget* ebeveyn) {
        auto* s = new QSpinBox(ebeveyn);
        s->setRange(en, 9999);
        return static_cast<QSpinBox*>(ekle(s, ad));
    };
    auto tutar = [this](const QString& ad, QWidget* ebeveyn) { return ekle(new kp::ui::MoneyBox(ebeveyn), ad); };
    // A date the column may leave NULL: the box may stay empty.
    auto bosTarihKutusu = [this](const QString& ad, QWidget* ebeveyn) { return ekle(kp::ui::DateBox::nullable(ebeveyn), ad); };
    auto tarihKutusu = [this](const QString& ad, QWidget* ebeveyn) {
        auto* d = new kp::ui::DateBox(ebeveyn);
        d->setDisplayFormat(TarihBicimi);
        d->setCalendarPopup(true);
        return static_cast<kp::ui::DateBox*>(ekle(d, ad));
    };
    auto saat = [this](const QString& ad, QWidget* ebeveyn) {
        auto* t = new QTimeEdit(ebeveyn);
        t->setDisplayFormat(QStringLiteral("HH:mm"));
        return static_cast<QTimeEdit*>(ekle(t, ad));
    };
    // A label's "&" marks its access key, which focuses its box.
    auto satir = [g](int r, int c, const QString& etiket, QWidget* w, int yayilma = 1) {
        auto* l = new QLabel(etiket, w->parentWidget());
        l->setBuddy(w);
        g->addWidget(l, r, c);
        g->addWidget(w, r, c + 1, 1, yayilma);
    };
    auto ikili = &KutuVeYani;
    auto buton = [this](const QString& ad, const QString& yazi, QWidget* ebeveyn, auto is) {
        auto* b = new QPushButton(yazi, ebeveyn);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, is);
        return static_cast<QPushButton*>(ekle(b, ad));
    };

    QWidget* P = PNL_KAYIT;
    satir(0, 0, QStringLiteral("&Adı Soyadı :"),
          ikili(yazi(QStringLiteral("TXTADSOYADI"), P), buton(QStringLiteral("BTNBUL"), QStringLiteral("&F Bul"), P, &TFKonakIsl::IsimBul), P), 3);
    satir(0, 4, QStringLiteral("Mis.Tipi :"), secim(QStringLiteral("cbUYE"), {}, false, P));
    satir(1, 0, QStringLiteral("T&c Kimlik :"),
          ikili(yazi(QStringLiteral("TXTTCKIMLIK"), P), buton(QStringLiteral("BTNTCBUL"), QStringLiteral(" Bul"), P, &TFKonakIsl::TcBul), P));
    satir(1, 2, QStringLiteral("Cinsiyet"), yazi(QStringLiteral("TXTCINSIYET"), P));
    auto* uyruk = yazi(QStringLiteral("TXTUYRUK"), P);
    uyruk->setEnabled(false);
    uyruk->setMaximumWidth(40);
    satir(1, 4, QStringLiteral("Uyruk :"), ikili(secim(QStringLiteral("CBUYRUKADI"), {}, true, P), uyruk, P));
    satir(2, 0, QStringLiteral("Geliş Tarih"), tarihKutusu(QStringLiteral("TXTRGTAR"), P));
    satir(2, 2, QStringLiteral("Gece"), tamsayi(QStringLiteral("TXTGECE"), 0, P));
    satir(2, 4, QStringLiteral("Gidiş &Tarih"), tarihKutusu(QStringLiteral("TXTRCITAR"), P));
    satir(3, 0, QStringLiteral("Pan. Tipi"), secim(QStringLiteral("TXTKONTIPI"), {}, true, P));
    satir(3, 2, QStringLiteral("Oda Seçim"), secim(QStringLiteral("RGGRUP"), {QStringLiteral("Aynı"), QStringLiteral("Farklı")}, false, P));
    satir(3, 4, QStringLiteral("Kişi"), tamsayi(QStringLiteral("TXTKKKALACAK"), 1, P));
    satir(4, 0, QStringLiteral("Çocuk"), tamsayi(QStringLiteral("TXTKACCOCUK"), 0, P));
    satir(4, 2, QStringLiteral("T.Kişi"), tamsayi(QStringLiteral("TXTGKISI"), 0, P));
    satir(4, 4, QStringLiteral("Satış"), secim(QStringLiteral("CBSATIS"), {QStringLiteral("SATIS"), QStringLiteral("FCOMP")}, false, P));
    satir(5, 0, QStringLiteral("Oda Tipi"), secim(QStringLiteral("cbRODATIPNO"), {}, false, P));
    TXTODANO = new QLabel(P);
    TXTODANO->setMinimumWidth(60);
    TXTODANO->setFrameShape(QFrame::StyledPanel);
    ekle(TXTODANO, QStringLiteral("TXTODANO"));
    satir(5, 2, QStringLiteral("Oda No"),
          ikili(TXTODANO, buton(QStringLiteral("BTNODASEC"), QStringLiteral("&Oda Seç"), P, &TFKonakIsl::OdaSec), P));
    satir(5, 4, QStringLiteral("Ücreti :"), tutar(QStringLiteral("TXTODAUCTL"), P));
    satir(6, 0, QStringLiteral("Toplam :"), tutar(QStringLiteral("TXTTOPODATL"), P));
    satir(6, 2, QStringLiteral("Depozit :"), tutar(QStringLiteral("TXTDEPOZIT"), P));
    satir(6, 4, QStringLiteral("Fatura No "), yazi(QStringLiteral("TXTFATNO"), P));
    satir(7, 0, QStringLiteral("Fatura"), secim(QStringLiteral("TXTFATKESILDI"), {QString(), QStringLiteral("EVET"), QStringLiteral("HAYIR")}, false, P));
    satir(7, 2, QStringLiteral("Oda Kapat"), secim(QStringLiteral("RGODAKAPAT"), {QStringLiteral("Hayır"), QStringLiteral("Evet")}, false, P));
    satir(7, 4, QStringLiteral("Ödeyen"), secim(QStringLiteral("TXTODEYEN"), {QStringLiteral("SAHIS"), QStringLiteral("ACENTA")}, false, P));
    satir(8, 0, QStringLiteral("Adres :"), yazi(QStringLiteral("TXTADRES"), P), 3);
    satir(8, 4, QStringLiteral("Telefon"), yazi(QStringLiteral("TXTTEL"), P));
    auto* cari = yazi(QStringLiteral("TXTCARIKODU"), P);
    cari->setEnabled(false);
    cari->setMaximumWidth(90);
    satir(9, 0, QStringLiteral("Cari Kodu"), ikili(secim(QStringLiteral("CBCARIKODUADI"), {}, true, P), cari, P), 3);
    satir(9, 4, QStringLiteral("KartNo"), yazi(QStringLiteral("TXTKARTNO"), P));
    satir(10, 0, QStringLiteral("Bandrol No"), yazi(QStringLiteral("TXTBANDROLNO"), P));
    satir(10, 2, QStringLiteral("Plaka No"), yazi(QStringLiteral("TXTPLAKA"), P));
    satir(10, 4, QStringLiteral("Meslek"), yazi(QStringLiteral("TXTMESLEK"), P));
    satir(11, 0, QStringLiteral("Özel Not"), yazi(QStringLiteral("TXTNOTE"), P));
    satir(11, 2, QStringLiteral("Mail "), yazi(QStringLiteral("TXTMAIL"), P));
    auto* misafirBul = buton(QStringLiteral("AdvGlowButton3"), QStringLiteral(" Bul"), P, &TFKonakIsl::MisafirKartiBul);
    misafirBul->setVisible(false);
    satir(11, 4, QStringLiteral("Fatura Vergi Kodu"), ikili(yazi(QStringLiteral("TXTMKODU"), P), misafirBul, P));
    satir(12, 0, QStringLiteral("Oda Notu :"), yazi(QStringLiteral("TXTODANOTU"), P), 3);
    satir(12, 4, QStringLiteral("Oda Mesajı :"), yazi(QStringLiteral("TXTODAMESAJI"), P));
    pln_genel = new QLabel(QStringLiteral("0"), P);
    pln_genel->setObjectName(QStringLiteral("pln_genel"));
    pln_gtoplam = new QLabel(SifirTutarMetni, P);
    pln_gtoplam->setObjectName(QStringLiteral("pln_gtoplam"));
    satir(13, 0, QStringLiteral("Gün.Oda Ücret:"), pln_genel);
    satir(13, 2, QStringLiteral("Genel Toplam:"), pln_gtoplam);
    auto* bakiyeDugme = buton(QStringLiteral("BTN_BAKIYE"), QStringLiteral("Bakiye Göster"), P, &TFKonakIsl::BTN_BAKIYEClick);
    g->addWidget(bakiyeDugme, 13, 5);

    // --- tabs -----------------------------------------------------------------------------------
    PageControl1 = new QTabWidget(body());
    // Three tabs beside the guest's boxes must not widen the card past a 1366-wide screen: the
    // tab bar scrolls and the pages give way first.
    PageControl1->setUsesScrollButtons(true);
    PageControl1->setMinimumWidth(380);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    GridBeraber = new kp::ui::DataGrid(PageControl1);
    GridBeraber->setObjectName(QStringLiteral("GridBeraber"));
    GridBeraber->setColumns({QStringLiteral("ADSOYADI"), QStringLiteral("ODANO"), QStringLiteral("RGTAR"),
                             QStringLiteral("RCITAR"), QStringLiteral("ODAUCTL"), QStringLiteral("TOPODATL"),
                             QStringLiteral("ODATIPI"), QStringLiteral("UYE"), QStringLiteral("TEL"),
                             QStringLiteral("DURUM"), QStringLiteral("UYRUK"), QStringLiteral("ID")});
    GridBeraber->setCaption(QStringLiteral("ADSOYADI"), QStringLiteral("Adı Soyadı"));
    GridBeraber->setCaption(QStringLiteral("ODANO"), QStringLiteral("OdaNo"));
    GridBeraber->setCaption(QStringLiteral("RGTAR"), QStringLiteral("Giriş"));
    GridBeraber->setCaption(QStringLiteral("RCITAR"), QStringLiteral("Çıkış"));
    GridBeraber->setCaption(QStringLiteral("ODAUCTL"), QStringLiteral("Oda Ucret"));
    GridBeraber->setCaption(QStringLiteral("TOPODATL"), QStringLiteral("T.Ucret"));
    GridBeraber->setCaption(QStringLiteral("ODATIPI"), QStringLiteral("Oda Tipi"));
    GridBeraber->setCaption(QStringLiteral("UYE"), QStringLiteral("M.Tipi"));
    GridBeraber->setCaption(QStringLiteral("TEL"), QStringLiteral("Telefon"));
    GridBeraber->setCaption(QStringLiteral("DURUM"), QStringLiteral("Durum"));
    GridBeraber->setFooterCount(QStringLiteral("ADSOYADI"));
    GridBeraber->setLayoutName(QStringLiteral("berkobListe"));
    ErkenCikanStili(*GridBeraber, {QStringLiteral("ADSOYADI"), QStringLiteral("ODANO"), QStringLiteral("RGTAR"),
                                   QStringLiteral("RCITAR")});
    auto* listeyiKaydet = new QAction(QStringLiteral("Listeyi Kaydet"), GridBeraber);
    connect(listeyiKaydet, &QAction::triggered, this, [this] { GridBeraber->saveLayout(); });
    GridBeraber->addMenuAction(listeyiKaydet);
    connect(GridBeraber, &kp::ui::DataGrid::rowActivated, this, [this] {
        if (!kayitli(KayitYokMesaji))
            return;
        if (sayi(QStringLiteral("TXTKKKALACAK"))->value() == 1 && sayi(QStringLiteral("TXTKACCOCUK"))->value() == 0)
            Uyari(QStringLiteral("Tek Kişi eklenemez"));
        else
            BeraberindekiGoster();
    });
    PageControl1->addTab(GridBeraber, QStringLiteral("&Beraberindekilerin Listesi"));

    PNLNOTLAR = new QWidget(PageControl1);
    PNLNOTLAR->setObjectName(QStringLiteral("PNLNOTLAR"));
    auto* n = new QGridLayout(PNLNOTLAR);
    // The notes in two pairs a row, in the order given (row by row): three pairs left the
    // dates and the names too narrow to read on a 1366-pixel screen.
    auto notSatir = [n, sira = 0](const QString& etiket, QWidget* w) mutable {
        auto* l = new QLabel(etiket, w->parentWidget());
        l->setBuddy(w);
        const int r = sira / 2, c = (sira % 2) * 2;
        ++sira;
        n->addWidget(l, r, c);
        n->addWidget(w, r, c + 1);
    };
    QWidget* N = PNLNOTLAR;
    notSatir(QStringLiteral("Kimlik Türü"), yazi(QStringLiteral("TXTKIMTURU"), N));
    notSatir(QStringLiteral("N. Seri No / P.No"), yazi(QStringLiteral("TXTKIMSERINO"), N));
    notSatir(QStringLiteral("Medeni Hali"), yazi(QStringLiteral("TXTMEDHALI"), N));
    notSatir(QStringLiteral("Baba adı"), yazi(QStringLiteral("TXTBABAADI"), N));
    notSatir(QStringLiteral("Ana adı"), yazi(QStringLiteral("TXTANAADI"), N));
    notSatir(QStringLiteral("Doğum Yeri"), yazi(QStringLiteral("TXTDOGUMYERI"), N));
    notSatir(QStringLiteral("Doğum Tarihi"), bosTarihKutusu(QStringLiteral("TXTDOGTAR"), N));
    notSatir(QStringLiteral("İl"), yazi(QStringLiteral("TXTIL"), N));
    notSatir(QStringLiteral("İlçe"), yazi(QStringLiteral("TXTILCE"), N));
    notSatir(QStringLiteral("Opsiyon "), bosTarihKutusu(QStringLiteral("TXTOPSIYON"), N));
    notSatir(QStringLiteral("Grup Lideri"), secim(QStringLiteral("RGLIDER"), {QStringLiteral("Evet"), QStringLiteral("Hayır")}, false, N));
    notSatir(QStringLiteral("Grup"), yazi(QStringLiteral("TXTGRUPKODU"), N));
    notSatir(QStringLiteral("C/In Notu :"), yazi(QStringLiteral("TXTCINNOTU"), N));
    notSatir(QStringLiteral("Çıkış Notu :"), yazi(QStringLiteral("TXTCOUTNOTU"), N));
    notSatir(QStringLiteral("C/In Saati :"), saat(QStringLiteral("TXTCINSAAT"), N));
    notSatir(QStringLiteral("C/Out Saati :"), saat(QStringLiteral("TXTCOUTSAAT"), N));
    notSatir(QStringLiteral("Kilitle "), secim(QStringLiteral("RGKILITLE"), {QStringLiteral("Hayır"), QStringLiteral("Evet")}, false, N));
    auto* kilitleyen = yazi(QStringLiteral("TXTKILITLEYEN"), N);
    kilitleyen->setEnabled(false);
    notSatir(QStringLiteral("Kilitleyen :"), kilitleyen);
    notSatir(QStringLiteral("MebsisNo"), yazi(QStringLiteral("TXTMEBSISNO"), N));
    notSatir(QStringLiteral("E.Sic.No"), yazi(QStringLiteral("TXTEMSICNO"), N));
    auto* alan2 = yazi(QStringLiteral("TXTALAN2"), N);
    alan2->setEnabled(false);
    notSatir(QStringLiteral("Giriş"), alan2);
    notSatir(QStringLiteral("Not"), yazi(QStringLiteral("TXTALAN1"), N));
    auto* ayir = secim(QStringLiteral("RGAYIR"), {QStringLiteral("Rezer"), QStringLiteral("Onaylı")}, false, N);
    ayir->setVisible(false);
    PageControl1->addTab(PNLNOTLAR, QStringLiteral("&Notlar (Ek bilgiler)"));

    auto* gelir = new QWidget(PageControl1);
    auto* gl = new QVBoxLayout(gelir);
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
    gb->addWidget(buton(QStringLiteral("BTNGELIREKLE"), QStringLiteral("Yeni Gelir Ekle"), gelir, &TFKonakIsl::YeniGelirEkle));
    gb->addWidget(buton(QStringLiteral("BTNGELIRSIL"), QStringLiteral("Kayıtı Sil (Gelir İşlemleri)"), gelir, &TFKonakIsl::GelirSil));
    gb->addWidget(buton(QStringLiteral("BTN_GHESAPLA"), QStringLiteral("Fiyat Hesapla"), gelir, &TFKonakIsl::BTN_GHESAPLAClick));
    gb->addStretch();
    auto* toplamKutusu = new QWidget(gelir);
    auto* tl = new QHBoxLayout(toplamKutusu);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->addWidget(new QLabel(QStringLiteral("Gelir Toplam : "), toplamKutusu));
    auto* ortak = yazi(QStringLiteral("TXTORTAKTOP"), toplamKutusu);
    ortak->setReadOnly(true);
    tl->addWidget(ortak);
    gb->addWidget(toplamKutusu);
    gl->addLayout(gb);
    PageControl1->addTab(gelir, QStringLiteral("&Gelir Grubu"));
    connect(PageControl1, &QTabWidget::currentChanged, this, [this, gelir](int i) {
        TDMSTOK& d = *DMSTOK;
        if (PageControl1->widget(i) == gelir) {
            GridGelir->setDataset(&d.QGELIRSATIS);
            if (d.tcheckin.isOpen() && !d.QGELIRSATIS.isOpen())
                d.QGELIRSATIS.open();
        } else if (d.QGELIRSATIS.isOpen()) {
            GridGelir->setDataset(nullptr);
            d.QGELIRSATIS.close();
        }
    });

    // --- buttons --------------------------------------------------------------------------------
    auto* alt = new kp::ui::WrappingBar;
    auto altDugme = [&](const QString& ad, const QString& yazi, auto is) {
        alt->addWidget(buton(ad, yazi, body(), is));
    };
    altDugme(QStringLiteral("BTNYENI"), QStringLiteral("F2 Yeni Giriş"), [this] { runNew(); });
    altDugme(QStringLiteral("BTNKAYDET"), QStringLiteral("F5 Kaydet"), [this] { Kaydet(); });
    altDugme(QStringLiteral("BTNDUZELT"), QStringLiteral("F8 Düzelt"), [this] { Duzelt(); });
    altDugme(QStringLiteral("BTNODEME"), QStringLiteral("F9 Ödeme Al/Çıkart"), [this] { Folyo(); });
    altDugme(QStringLiteral("BTNDEPOZIT"), QStringLiteral("Depozit Al"), [this] { DepozitAl(); });
    altDugme(QStringLiteral("BTNBERYENI"), QStringLiteral("F3 Yeni Beraberindeki"), [this] { YeniBeraberindeki(); });
    altDugme(QStringLiteral("BTNBERGOSTER"), QStringLiteral("F10 Göster  Beraberindeki"), [this] { BeraberindekiGoster(); });
    altDugme(QStringLiteral("BTNCOGALT"), QStringLiteral("Çoğa&lt"), [this] { Cogalt(); });
    altDugme(QStringLiteral("BTNYAZDIR"), QStringLiteral("F12 Byn. Yaz"), [this] { BeyanYazdir(false); });
    altDugme(QStringLiteral("BTNBELGE"), QStringLiteral("Belge Ekle"), [this] { BelgeEkle(); });
    altDugme(QStringLiteral("AdvGlowButton1"), QStringLiteral("KBS'ye gönder"), [this] { KbsGonder(); });
    dugme(QStringLiteral("AdvGlowButton1"))->setVisible(false);
    alt->addStretch();
    altDugme(QStringLiteral("BTNKAPAT"), QStringLiteral("İptal Kapat"), [this] { close(); });

    // The guest's boxes and the pages beside each other, the buttons below: the card fits a
    // 1366×768 screen with every button in view.
    auto* govde = new QVBoxLayout(body());
    govde->setContentsMargins(0, 0, 0, 0);
    auto* yanyana = new QHBoxLayout;
    yanyana->addWidget(PNL_KAYIT, 3, Qt::AlignTop);
    yanyana->addWidget(PageControl1, 2);
    govde->addLayout(yanyana, 1);
    govde->addLayout(alt);

    // Combo reactions.
    connect(liste(QStringLiteral("cbUYE")), &QComboBox::currentTextChanged, this, [this] {
        if (!yukleniyor_ && KayitModu() == 2)
            fiyatla();
    });
    connect(liste(QStringLiteral("cbRODATIPNO")), &QComboBox::currentTextChanged, this, [this] {
        if (!yukleniyor_ && KayitModu() == 2)
            fiyatla();
    });
    connect(liste(QStringLiteral("CBUYRUKADI")), &QComboBox::currentTextChanged, this, [this](const QString& ulke) {
        if (yukleniyor_ || KayitModu() == 0)
            return;
        const QVariant kod = DMSTOK->bag->scalar(QStringLiteral("SELECT KOD FROM UYRUK WHERE ULKE = :U"), {{QStringLiteral("U"), ulke}});
        if (!kod.isNull())
            metin(QStringLiteral("TXTUYRUK"))->setText(kod.toString());
    });
    connect(liste(QStringLiteral("RGKILITLE")), &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!yukleniyor_ && KayitModu() != 0)
            metin(QStringLiteral("TXTKILITLEYEN"))->setText(i == 1 ? oturum().KullaniciAdi() : QString());
    });

    KolonBoylariniUygula(this, QStringLiteral("REZERVAS"));
    qApp->installEventFilter(this);
    panellerAcik(true);
    PNLNOTLAR->setEnabled(false);
}

TFKonakIsl::~TFKonakIsl() {
    qApp->removeEventFilter(this);
    GridBeraber->setDataset(nullptr);
    GridGelir->setDataset(nullptr);
}

QLineEdit* TFKonakIsl::metin(const QString& ad) const { return kutu<QLineEdit>(ad); }
QComboBox* TFKonakIsl::liste(const QString& ad) const { return kutu<QComboBox>(ad); }
QSpinBox* TFKonakIsl::sayi(const QString& ad) const { return kutu<QSpinBox>(ad); }
kp::ui::DateBox* TFKonakIsl::tarih(const QString& ad) const { return kutu<kp::ui::DateBox>(ad); }
QPushButton* TFKonakIsl::dugme(const QString& ad) const { return kutu<QPushButton>(ad); }

qint64 TFKonakIsl::id() const { return metin(QStringLiteral("TXTID"))->text().toLongLong(); }

Para TFKonakIsl::para(const QString& ad) const {
    if (auto* m = kutu<kp::ui::MoneyBox>(ad))
        return m->value();
    return kp::parseTypedAmount(metin(ad)->text()).value_or(Para());
}
void TFKonakIsl::paraYaz(const QString& ad, const Para& p) {
    if (auto* m = kutu<kp::ui::MoneyBox>(ad))
        m->setValue(p);
    else
        metin(ad)->setText(p.toString(2));
}

void TFKonakIsl::panellerAcik(bool acik) {
    PNL_KAYIT->setEnabled(acik);
    PNLNOTLAR->setEnabled(acik);
}

void TFKonakIsl::showEvent(QShowEvent* e) {
    RecordWindow::showEvent(e);
    if (!ilkGosterim_)
        return;
    ilkGosterim_ = false;
    dugme(QStringLiteral("BTNBELGE"))->setVisible(ayarAcik(QStringLiteral("RESIMVAR"), QStringLiteral("0")));
    const bool fis = DMSTOK->AyarOku(Hotel, QStringLiteral("KAHFISI"), QStringLiteral("0")) != QLatin1String("0");
    YemekFisi1->setVisible(fis);
    KahvaltiFisi1->setVisible(fis);
    GridBeraber->restoreLayout();
    GridGelir->restoreLayout();
    PageControl1->setCurrentIndex(0);
}

// --- lists and lookups -----------------------------------------------------------------------------

void TFKonakIsl::listeleriDoldur() {
    TDMSTOK& dm = *DMSTOK;
    const bool y = yukleniyor_;
    yukleniyor_ = true;
    auto doldur = [&](const QString& kutuAdi, const QString& tablo, const QString& kolon) {
        QComboBox* c = liste(kutuAdi);
        const QString metin = c->currentText();
        c->clear();
        QSqlQuery s = dm.bag->select(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(kolon, tablo));
        while (s.next())
            c->addItem(s.value(0).toString());
        c->setCurrentIndex(c->findText(metin));
        if (c->isEditable())
            c->setEditText(metin);
    };
    doldur(QStringLiteral("cbUYE"), QStringLiteral("KONAKTIPI"), QStringLiteral("KODU"));
    doldur(QStringLiteral("TXTKONTIPI"), QStringLiteral("PANTIPI"), QStringLiteral("ACIKLAMA"));
    doldur(QStringLiteral("cbRODATIPNO"), QStringLiteral("ODATIPI"), QStringLiteral("OTIPNO"));
    yukleniyor_ = y;
}

void TFKonakIsl::CariDoldur(const QString& kod) {
    const bool y = yukleniyor_;
    yukleniyor_ = true;
    ::CariDoldur(metin(QStringLiteral("TXTCARIKODU")), liste(QStringLiteral("CBCARIKODUADI")), kod);
    yukleniyor_ = y;
}

void TFKonakIsl::UyrukDoldur(const QString& kod) {
    TDMSTOK& dm = *DMSTOK;
    const bool y = yukleniyor_;
    yukleniyor_ = true;
    QComboBox* c = liste(QStringLiteral("CBUYRUKADI"));
    if (c->count() == 0) {
        QSqlQuery s = dm.bag->select(QStringLiteral("SELECT ULKE FROM UYRUK ORDER BY KOD"));
        while (s.next())
            c->addItem(s.value(0).toString());
    }
    metin(QStringLiteral("TXTUYRUK"))->setText(kod);
    c->setEditText(dm.bag->scalar(QStringLiteral("SELECT ULKE FROM UYRUK WHERE KOD = :K"), {{QStringLiteral("K"), kod}}).toString());
    yukleniyor_ = y;
}

void TFKonakIsl::fiyatla() {
    paraYaz(QStringLiteral("TXTODAUCTL"), GecelikFiyatBul(*DMSTOK->bag, liste(QStringLiteral("cbUYE"))->currentText(),
                                                          liste(QStringLiteral("cbRODATIPNO"))->currentText()));
}

void TFKonakIsl::kimlikRengi() {
    QLineEdit* tc = metin(QStringLiteral("TXTTCKIMLIK"));
    if (tc->text() == QLatin1String("11111111111"))
        return;
    const QString renk = TCKimlikGecerli(tc->text()) ? QStringLiteral("#C0DCC0") : QStringLiteral("#FF8080");
    tc->setStyleSheet(QStringLiteral("QLineEdit { background: %1; }").arg(renk));
}

void TFKonakIsl::sifirBakiye() {
    LBakiye->setText(BakiyeYokEtiketi);
    PLNBAKIYE->setText(SifirTutarMetni);
    pln_genel->setText(SifirTutarMetni);
    pln_gtoplam->setText(SifirTutarMetni);
}

void TFKonakIsl::beraberleriBagla() {
    TDMSTOK& dm = *DMSTOK;
    if (id() == 0) {
        GridBeraber->setDataset(nullptr);
        return;
    }
    if (!dm.tcheckin.isOpen() || dm.tcheckin.value(QStringLiteral("ID")).toLongLong() != id())
        dm.TabloAc(dm.tcheckin, QStringLiteral("REZERVAS"), QStringLiteral("ID = :ID"), {{QStringLiteral("ID"), id()}}, {});
    if (!dm.Qberaber.isOpen())
        dm.Qberaber.open();
    else
        dm.Qberaber.requery();
    GridBeraber->setDataset(&dm.Qberaber);
}

// --- new stay and loading -------------------------------------------------------------------------

void TFKonakIsl::YeniKonaklama() {
    TDMSTOK& dm = *DMSTOK;
    const QDate bugun = ProgramTarihi(*dm.bag);
    if (QDate::currentDate() != bugun)
        Bilgi(TarihUyarisi);
    yukleniyor_ = true;
    setKayitModu(2);
    sifirBakiye();
    LBakiye->clear();
    PLNBAKIYE->setText(QStringLiteral("0"));
    pln_genel->setText(QStringLiteral("0"));
    panellerAcik(true);
    for (QWidget* w : kutular_.hepsi()) {
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->clear();
    }
    TXTODANO->clear();
    yukluOda_.clear();
    listeleriDoldur();
    liste(QStringLiteral("CBCARIKODUADI"))->clear();
    CariDoldur(QString());
    const KonaklamaVarsayilanlari v = KonaklamaVarsayilanlariOku(dm);
    liste(QStringLiteral("CBUYRUKADI"))->clear();
    UyrukDoldur(v.UYRUK);
    metin(QStringLiteral("TXTID"))->setText(QStringLiteral("0"));
    metin(QStringLiteral("TXTDURUM"))->setText(QStringLiteral("C"));
    metin(QStringLiteral("TXTTARIH"))->setText(tarihMetin(QDate::currentDate()));
    metin(QStringLiteral("TXTRANO"))->setText(oturum().KullaniciAdi());
    liste(QStringLiteral("cbUYE"))->setCurrentText(v.MISTIPI);
    metin(QStringLiteral("TXTTCKIMLIK"))->setStyleSheet(QStringLiteral("QLineEdit { background: #FF8080; }"));
    metin(QStringLiteral("TXTCINSIYET"))->setText(QStringLiteral("E"));
    tarih(QStringLiteral("TXTRGTAR"))->setDate(bugun);
    sayi(QStringLiteral("TXTGECE"))->setValue(1);
    tarih(QStringLiteral("TXTRCITAR"))->setDate(bugun.addDays(1));
    // The board setting may hold a code ("BB"): the card shows and stores its description.
    liste(QStringLiteral("TXTKONTIPI"))->setEditText(PansiyonAciklamasi(*dm.bag, v.PANTIPI));
    liste(QStringLiteral("RGGRUP"))->setCurrentIndex(0);
    sayi(QStringLiteral("TXTKKKALACAK"))->setValue(1);
    sayi(QStringLiteral("TXTKACCOCUK"))->setValue(0);
    sayi(QStringLiteral("TXTGKISI"))->setValue(0);
    liste(QStringLiteral("CBSATIS"))->setCurrentText(v.SATIS);
    liste(QStringLiteral("cbRODATIPNO"))->setCurrentIndex(liste(QStringLiteral("cbRODATIPNO"))->findText(v.STDODA));
    paraYaz(QStringLiteral("TXTTOPODATL"), Para());
    paraYaz(QStringLiteral("TXTDEPOZIT"), v.depozit);
    paraYaz(QStringLiteral("TXTORTAKTOP"), Para());
    liste(QStringLiteral("TXTFATKESILDI"))->setCurrentIndex(0);
    liste(QStringLiteral("RGODAKAPAT"))->setCurrentIndex(0);
    metin(QStringLiteral("TXTADRES"))->setText(QStringLiteral("."));
    liste(QStringLiteral("TXTODEYEN"))->setCurrentIndex(0);
    metin(QStringLiteral("TXTKIMTURU"))->setText(QStringLiteral("D"));
    metin(QStringLiteral("TXTMEDHALI"))->setText(QStringLiteral("E"));
    liste(QStringLiteral("RGLIDER"))->setCurrentIndex(1);
    kutu<QTimeEdit>(QStringLiteral("TXTCINSAAT"))->setTime(QTime::currentTime());
    kutu<QTimeEdit>(QStringLiteral("TXTCOUTSAAT"))->setTime(QTime::fromString(v.COUTSAAT, QStringLiteral("HH:mm")));
    liste(QStringLiteral("RGKILITLE"))->setCurrentIndex(0);
    yukleniyor_ = false;
    fiyatla();
    GridBeraber->setDataset(nullptr);
    BTN_BAKIYEClick();
}

void TFKonakIsl::KonaklamaGoster(const QString& kimlik) {
    TDMSTOK& dm = *DMSTOK;
    yukleniyor_ = true;
    setKayitModu(0);
    panellerAcik(true);   // shown: its boxes take no typing, its commands (balance, folio) still run
    dm.TabloAc(dm.QKAYITGOSTER, QStringLiteral("REZERVAS"), QStringLiteral("ID = :ID"),
               {{QStringLiteral("ID"), kimlik.toLongLong()}}, {});
    const kp::db::Dataset& q = dm.QKAYITGOSTER;
    if (q.isEmpty()) {
        yukleniyor_ = false;
        return;
    }
    listeleriDoldur();
    auto v = [&q](const char* k) { return q.value(QString::fromLatin1(k)); };
    auto s = [&v](const char* k) { return v(k).toString(); };
    metin(QStringLiteral("TXTID"))->setText(s("ID"));
    metin(QStringLiteral("TXTDURUM"))->setText(s("DURUM"));
    metin(QStringLiteral("TXTTARIH"))->setText(tarihMetin(TarihDegeri(v("TARIH"))));
    metin(QStringLiteral("TXTDEGISTAR"))->setText(tarihMetin(TarihDegeri(v("DEGISTAR"))));
    for (const char* k : {"ADSOYADI", "TCKIMLIK", "CINSIYET", "UYRUK", "FATNO", "ADRES", "TEL", "KARTNO", "BANDROLNO",
                          "CARIKODU", "PLAKA", "MESLEK", "NOTE", "MAIL", "ODANOTU", "ODAMESAJI", "MKODU", "KIMTURU",
                          "KIMSERINO", "BABAADI", "ANAADI", "DOGUMYERI", "IL", "ILCE", "MEDHALI", "GRUPKODU", "CINNOTU",
                          "COUTNOTU", "KILITLEYEN", "MEBSISNO", "EMSICNO", "ALAN1", "ALAN2", "RANO", "DEGISIKLIK"})
        metin(QStringLiteral("TXT") + QString::fromLatin1(k))->setText(s(k));
    liste(QStringLiteral("cbUYE"))->setCurrentText(s("UYE"));
    liste(QStringLiteral("TXTKONTIPI"))->setEditText(s("KONTIPI"));
    liste(QStringLiteral("cbRODATIPNO"))->setCurrentIndex(liste(QStringLiteral("cbRODATIPNO"))->findText(s("RODATIPNO")));
    liste(QStringLiteral("CBSATIS"))->setCurrentText(s("SATIS"));
    liste(QStringLiteral("TXTFATKESILDI"))->setCurrentText(s("FATKESILDI"));
    liste(QStringLiteral("TXTODEYEN"))->setCurrentText(s("ODEYEN"));
    tarih(QStringLiteral("TXTRGTAR"))->setDate(TarihDegeri(v("RGTAR")));
    tarih(QStringLiteral("TXTRCITAR"))->setDate(TarihDegeri(v("RCITAR")));
    sayi(QStringLiteral("TXTGECE"))->setValue(v("GECE").toInt());
    sayi(QStringLiteral("TXTKKKALACAK"))->setValue(v("KKKALACAK").toInt());
    sayi(QStringLiteral("TXTKACCOCUK"))->setValue(v("KACCOCUK").toInt());
    sayi(QStringLiteral("TXTGKISI"))->setValue(v("GKISI").toInt());
    sayi(QStringLiteral("TXTREZODASAY"))->setValue(0);
    TXTODANO->setText(s("ODANO"));
    paraYaz(QStringLiteral("TXTODAUCTL"), Para::fromVariant(v("ODAUCTL")));
    paraYaz(QStringLiteral("TXTTOPODATL"), Para::fromVariant(v("TOPODATL")));
    paraYaz(QStringLiteral("TXTDEPOZIT"), Para::fromVariant(v("DEPOZIT")));
    paraYaz(QStringLiteral("TXTORTAKTOP"), Para::fromVariant(v("ORTAKTOP")));
    tarih(QStringLiteral("TXTDOGTAR"))->setDate(TarihDegeri(v("DOGTAR")));
    tarih(QStringLiteral("TXTOPSIYON"))->setDate(TarihDegeri(v("OPSIYON")));
    liste(QStringLiteral("RGGRUP"))->setCurrentIndex(OdaSecimiOku(v("GRUP")) == OdaSecimi::Ayni ? 0 : 1);
    liste(QStringLiteral("RGODAKAPAT"))->setCurrentIndex(OdaKapali(v("ODAKAPAT")) ? 1 : 0);
    liste(QStringLiteral("RGAYIR"))->setCurrentIndex(s("AYIR") == QLatin1String("1") ? 1 : 0);
    liste(QStringLiteral("RGKILITLE"))->setCurrentIndex(KayitKilitli(v("KILITLE")) ? 1 : 0);
    liste(QStringLiteral("RGLIDER"))->setCurrentIndex(GrupLideri(v("LIDER")) ? 0 : 1);
    kutu<QTimeEdit>(QStringLiteral("TXTCINSAAT"))->setTime(QTime::fromString(s("CINSAAT").left(5), QStringLiteral("HH:mm")));
    QString cout = s("COUTSAAT").trimmed();
    if (cout.isEmpty())
        cout = dm.AyarOku(Hotel, QStringLiteral("COUTSAAT"), QStringLiteral("09:00"));
    kutu<QTimeEdit>(QStringLiteral("TXTCOUTSAAT"))->setTime(QTime::fromString(cout.left(5), QStringLiteral("HH:mm")));
    yukluOda_ = s("ODANO");
    okunan_ = RezervasSatiriOku(*dm.bag, kimlik.toLongLong());
    yukleniyor_ = false;
    gosterilen_ = Degerler();
    PageControl1->setCurrentIndex(0);
    beraberleriBagla();
    BTN_BAKIYEClick();
}

// --- field exits and keys --------------------------------------------------------------------------

bool TFKonakIsl::eventFilter(QObject* izlenen, QEvent* olay) {
    if (QWidget* w = kutular_.birakilan(izlenen, olay, this))
        KutuBirakildi(w);
    if (olay->type() == QEvent::KeyPress && isActiveWindow() && izlenen->isWidgetType() &&
        static_cast<QWidget*>(izlenen)->window() == this) {
        auto* k = static_cast<QKeyEvent*>(olay);
        switch (k->key()) {
        case Qt::Key_F1: OdaDegis(); return true;
        case Qt::Key_F3: YeniBeraberindeki(); return true;
        case Qt::Key_F8: KaraListeyeEkle(); return true;
        case Qt::Key_F9: Folyo(); return true;
        case Qt::Key_F10: BeraberindekiGoster(); return true;
        case Qt::Key_Delete:
            // Delete in the account list takes the account off the card.
            if (QComboBox* c = liste(QStringLiteral("CBCARIKODUADI"));
                (izlenen == c || izlenen == c->lineEdit()) && KayitModu() != 0) {
                c->setCurrentIndex(-1);
                if (c->isEditable())
                    c->setEditText(QString());
                metin(QStringLiteral("TXTCARIKODU"))->clear();
                return true;
            }
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            QWidget* kutu = kutular_.kutusu(static_cast<QWidget*>(izlenen));
            if (!kutu || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
                break;
            const QString ad = kutu->objectName();
            if (ad == QLatin1String("TXTADSOYADI")) {
                if (KayitModu() != 0 && id() == 0 && !metin(ad)->text().isEmpty())
                    IsimBul();
                else
                    liste(QStringLiteral("cbUYE"))->setFocus();
                return true;
            }
            if (ad == QLatin1String("TXTFATKESILDI")) {
                PageControl1->setCurrentWidget(PNLNOTLAR);
                metin(QStringLiteral("TXTKIMTURU"))->setFocus();
                return true;
            }
            // The boxes whose Enter goes elsewhere than the next one.
            static const QHash<QString, QString> atlamalar = {
                {QStringLiteral("CBUYRUKADI"), QStringLiteral("TXTGECE")},
                {QStringLiteral("TXTKONTIPI"), QStringLiteral("TXTKKKALACAK")},
                {QStringLiteral("TXTKACCOCUK"), QStringLiteral("cbRODATIPNO")},
                {QStringLiteral("TXTODAUCTL"), QStringLiteral("TXTTEL")},
            };
            if (QWidget* hedef = kutular_.hepsi().value(atlamalar.value(ad))) {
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

void TFKonakIsl::KutuBirakildi(QWidget* w) {
    if (yukleniyor_ || KayitModu() == 0)
        return;
    TDMSTOK& dm = *DMSTOK;
    const QString ad = w->objectName();
    const QDate bugun = ProgramTarihi(*dm.bag);
    if (ad == QLatin1String("TXTGECE") || ad == QLatin1String("TXTRCITAR")) {
        KonaklamaTarihleri t{tarih(QStringLiteral("TXTRGTAR"))->date(), sayi(QStringLiteral("TXTGECE"))->value(),
                             tarih(QStringLiteral("TXTRCITAR"))->date(), para(QStringLiteral("TXTODAUCTL")),
                             para(QStringLiteral("TXTTOPODATL"))};
        const QString uyari = ad == QLatin1String("TXTGECE") ? GeceBirakildi(t, bugun) : CikisBirakildi(t, bugun);
        yukleniyor_ = true;
        sayi(QStringLiteral("TXTGECE"))->setValue(t.gece);
        tarih(QStringLiteral("TXTRCITAR"))->setDate(t.cikis);
        paraYaz(QStringLiteral("TXTTOPODATL"), t.toplam);
        yukleniyor_ = false;
        if (!uyari.isEmpty()) {
            Uyari(uyari);
            tarih(QStringLiteral("TXTRCITAR"))->setFocus();
        }
    } else if (ad == QLatin1String("TXTODAUCTL")) {
        if (!kutu<kp::ui::MoneyBox>(ad)->acceptable())
            return;
        paraYaz(QStringLiteral("TXTTOPODATL"), para(QStringLiteral("TXTODAUCTL")).mul(Para::fromInt(sayi(QStringLiteral("TXTGECE"))->value()), 2));
    } else if (ad == QLatin1String("CBCARIKODUADI")) {
        const QVariant kod = dm.bag->scalar(QStringLiteral("SELECT MKODU FROM CARILER WHERE UNVAN = :U"),
                                            {{QStringLiteral("U"), liste(ad)->currentText()}});
        if (!kod.isNull()) {
            metin(QStringLiteral("TXTCARIKODU"))->setText(kod.toString());
            metin(QStringLiteral("TXTMKODU"))->setText(kod.toString());
        }
    } else if (ad == QLatin1String("cbRODATIPNO")) {
        if (TXTODANO->text().isEmpty())
            OdaSec();
    } else if (ad == QLatin1String("TXTMKODU")) {
        if (VergiNoHatali(metin(ad)->text())) {
            Uyari(VergiNoMesaji);
            metin(ad)->setFocus();
        }
    } else if (ad == QLatin1String("TXTTCKIMLIK")) {
        const QString tc = metin(ad)->text().trimmed();
        if (KayitModu() == 2 || !tc.isEmpty()) {
            // No identity number, no lookup: an empty number is never a listed one.
            KaraListeUyarisi(*dm.bag, tc, true);
            kimlikRengi();
        }
    } else if (ad == QLatin1String("TXTADSOYADI")) {
        const QString adi = metin(ad)->text().trimmed();
        if (KayitModu() == 2 && !adi.isEmpty())
            KaraListeUyarisi(*dm.bag, adi, false);
    }
}

// --- modes ----------------------------------------------------------------------------------------

void TFKonakIsl::YeniGiris() {
    if (!oturum().AktifKullanici.EKLE || KayitModu() != 0)
        return;
    YeniKonaklama();
    metin(QStringLiteral("TXTADSOYADI"))->setFocus();
    PageControl1->setCurrentIndex(0);
}

void TFKonakIsl::Duzelt() {
    if (!oturum().AktifKullanici.DUZELT)
        return;
    if (metin(QStringLiteral("TXTDURUM"))->text() != QLatin1String("C")) {
        Uyari(QStringLiteral("Onaylanmayan kayıt İşlem Durduruldu"));
        return;
    }
    if (KayitModu() != 0 || id() == 0)
        return;
    if (KilitliMi(*DMSTOK->bag, id(), oturum().KullaniciAdi())) {
        Uyari(KilitliKayitMesaji);
        return;
    }
    KonaklamaGoster(QString::number(id()));
    setKayitModu(1);
    panellerAcik(true);
    metin(QStringLiteral("TXTDEGISTAR"))->setText(tarihMetin(QDate::currentDate()));
    metin(QStringLiteral("TXTDEGISIKLIK"))->setText(oturum().KullaniciAdi());
    metin(QStringLiteral("TXTADSOYADI"))->setFocus();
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
    const QString hatalar = KonaklamaKontrol({sayi(QStringLiteral("TXTKKKALACAK"))->text(),
                                               metin(QStringLiteral("TXTADSOYADI"))->text(),
                                               tarih(QStringLiteral("TXTRGTAR"))->date(),
                                               tarih(QStringLiteral("TXTRCITAR"))->date(),
                                               sayi(QStringLiteral("TXTGECE"))->value(),
                                               sayi(QStringLiteral("TXTKKKALACAK"))->value(),
                                               liste(QStringLiteral("cbRODATIPNO"))->currentText(),
                                               liste(QStringLiteral("TXTODEYEN"))->currentText(),
                                               liste(QStringLiteral("CBCARIKODUADI"))->currentText()});
    if (!hatalar.isEmpty()) {
        Uyari(hatalar);
        return false;
    }
    if (ProgramTarihi(*dm.bag) > tarih(QStringLiteral("TXTRCITAR"))->date()) {
        Uyari(CikisYanlisMesaji);
        tarih(QStringLiteral("TXTRCITAR"))->setFocus();
        return false;
    }
    if (TcUzunlukHatali(ayarAcik(QStringLiteral("TCKimlikNoUyar"), QStringLiteral("0")), metin(QStringLiteral("TXTUYRUK"))->text(),
                        metin(QStringLiteral("TXTTCKIMLIK"))->text())) {
        Uyari(TcUzunlukMesaji);
        metin(QStringLiteral("TXTTCKIMLIK"))->setFocus();
        return false;
    }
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
    const bool paylasimKapat = ayarAcik(QStringLiteral("ODAKAPAT"), QStringLiteral("0")) &&
                               liste(QStringLiteral("RGODAKAPAT"))->currentIndex() == 1 &&
                               Onay(QStringLiteral("Oda Kapatma İşlemi\r\nOda Ortak Kullanımda Çıkartılacaktır \r\nDevam Etmek İstermisiniz"));
    metin(QStringLiteral("TXTNOTE"))->setFocus();
    paraYaz(QStringLiteral("TXTTOPODATL"),
            para(QStringLiteral("TXTODAUCTL")).mul(Para::fromInt(sayi(QStringLiteral("TXTGECE"))->value()), 2));
    return yaz(yeni, odaDegisti, neden, paylasimKapat);
}

RezervasDegerleri TFKonakIsl::Degerler() {
    const QString oda = TXTODANO->text();
    RezervasDegerleri d;
    auto t = [this](const QString& ad) { return QVariant(metin(ad)->text()); };
    auto l = [this](const QString& ad) { return QVariant(liste(ad)->currentText()); };
    auto i = [this](const QString& ad) { return QVariant(sayi(ad)->value()); };
    auto p = [this](const QString& ad) { return QVariant::fromValue(para(ad)); };
    auto k = [this](const QString& ad) { return QVariant(liste(ad)->currentIndex() == 1 ? QStringLiteral("1") : QStringLiteral("0")); };
    auto bosTarih = [this](const QString& ad) {
        const QDate dt = kutu<kp::ui::DateBox>(ad) ? tarih(ad)->date() : metinTarih(metin(ad)->text());
        return dt.isValid() ? QVariant(dt) : QVariant();
    };
    d[QStringLiteral("ADSOYADI")] = t(QStringLiteral("TXTADSOYADI"));
    d[QStringLiteral("UYE")] = l(QStringLiteral("cbUYE"));
    d[QStringLiteral("RANO")] = t(QStringLiteral("TXTRANO"));
    d[QStringLiteral("TARIH")] = bosTarih(QStringLiteral("TXTTARIH"));
    d[QStringLiteral("KONTIPI")] = l(QStringLiteral("TXTKONTIPI"));
    d[QStringLiteral("DURUM")] = QStringLiteral("C");
    d[QStringLiteral("ORTAKTOP")] = p(QStringLiteral("TXTORTAKTOP"));
    d[QStringLiteral("RGTAR")] = tarih(QStringLiteral("TXTRGTAR"))->date();
    d[QStringLiteral("RCITAR")] = tarih(QStringLiteral("TXTRCITAR"))->date();
    d[QStringLiteral("GECE")] = i(QStringLiteral("TXTGECE"));
    d[QStringLiteral("RODATIPNO")] = l(QStringLiteral("cbRODATIPNO"));
    d[QStringLiteral("KKKALACAK")] = i(QStringLiteral("TXTKKKALACAK"));
    d[QStringLiteral("KACODA")] = 0;
    d[QStringLiteral("ODANO")] = oda;
    d[QStringLiteral("TOPODATL")] = p(QStringLiteral("TXTTOPODATL"));
    d[QStringLiteral("ODAUCTL")] = p(QStringLiteral("TXTODAUCTL"));
    d[QStringLiteral("DEPOZIT")] = p(QStringLiteral("TXTDEPOZIT"));
    d[QStringLiteral("CINSIYET")] = metin(QStringLiteral("TXTCINSIYET"))->text().left(1);
    d[QStringLiteral("KACCOCUK")] = i(QStringLiteral("TXTKACCOCUK"));
    for (const char* c : {"KARTNO", "TCKIMLIK", "BABAADI", "ANAADI", "MEBSISNO", "EMSICNO", "DOGUMYERI", "IL", "ILCE",
                          "CARIKODU", "MESLEK", "BANDROLNO", "ADRES", "TEL", "NOTE", "UYRUK", "KIMTURU", "KIMSERINO",
                          "MEDHALI", "GRUPKODU", "PLAKA", "MKODU", "ALAN2", "ODANOTU", "ODAMESAJI", "CINNOTU",
                          "COUTNOTU", "FATNO", "KILITLEYEN", "DEGISIKLIK", "MAIL"}) {
        const QString kol = QString::fromLatin1(c);
        d[kol] = t(QStringLiteral("TXT") + kol);
    }
    d[QStringLiteral("ALAN1")] = metin(QStringLiteral("TXTALAN1"))->text().left(50);
    d[QStringLiteral("GRUP")] = liste(QStringLiteral("RGGRUP"))->currentIndex() == 0 ? QStringLiteral("T") : QStringLiteral("G");
    d[QStringLiteral("GKISI")] = i(QStringLiteral("TXTGKISI"));
    d[QStringLiteral("DOGTAR")] = bosTarih(QStringLiteral("TXTDOGTAR"));
    d[QStringLiteral("ODAKAPAT")] = k(QStringLiteral("RGODAKAPAT"));
    d[QStringLiteral("AYIR")] = QStringLiteral("0");
    d[QStringLiteral("SATIS")] = l(QStringLiteral("CBSATIS"));
    d[QStringLiteral("VODATIPI")] = QStringLiteral("0");
    d[QStringLiteral("AN_BAK")] = QVariant::fromValue(Para());
    d[QStringLiteral("ODEYEN")] = l(QStringLiteral("TXTODEYEN"));
    d[QStringLiteral("CINSAAT")] = kutu<QTimeEdit>(QStringLiteral("TXTCINSAAT"))->time().toString(QStringLiteral("HH:mm"));
    d[QStringLiteral("COUTSAAT")] = kutu<QTimeEdit>(QStringLiteral("TXTCOUTSAAT"))->time().toString(QStringLiteral("HH:mm"));
    d[QStringLiteral("LIDER")] = k(QStringLiteral("RGLIDER"));
    d[QStringLiteral("FATKESILDI")] = l(QStringLiteral("TXTFATKESILDI"));
    d[QStringLiteral("KILITLE")] = k(QStringLiteral("RGKILITLE"));
    d[QStringLiteral("REZODASAY")] = 0;
    d[QStringLiteral("DEGISTAR")] = bosTarih(QStringLiteral("TXTDEGISTAR"));
    d[QStringLiteral("OPSIYON")] = bosTarih(QStringLiteral("TXTOPSIYON"));
    return d;
}

bool TFKonakIsl::yaz(bool yeni, bool odaDegisti, const QString& neden, bool paylasimKapat) {
    TDMSTOK& dm = *DMSTOK;
    const QString oda = TXTODANO->text();
    const RezervasDegerleri d = Degerler();
    RezervasKaydetAyari a;
    a.durum = QStringLiteral("C");
    a.ok = QStringLiteral(" --> ");
    a.logTablo = QStringLiteral("KONAKLAMA");
    a.logKullanici = metin(QStringLiteral("TXTDEGISIKLIK"))->text();
    a.yeniCakismaSorusu = CakismaSorusuDuzenle;
    a.yeniCakismaSorusu.replace(QStringLiteral("Seçili"), QStringLiteral("Secili"));
    a.tcheckinYenidenAc = DisaridanAcildi;
    const QString eskiOda = yukluOda_;
    const qint64 konak = id();
    const QString ad = metin(QStringLiteral("TXTADSOYADI"))->text();
    const QDate cikis = tarih(QStringLiteral("TXTRCITAR"))->date();
    const OdaSecimi grup = liste(QStringLiteral("RGGRUP"))->currentIndex() == 0 ? OdaSecimi::Ayni : OdaSecimi::Farkli;
    a.kilitSonrasi = [odaDegisti, eskiOda](kp::db::Connection& c, qint64) {
        if (odaDegisti)
            OdaKilitle(c, eskiOda);
    };
    a.yazimSonrasi = [=](kp::db::Connection& c, qint64 yazilan) {
        if (odaDegisti) {
            OdaDegisimi m;
            m.konaklamaId = konak;
            m.eskiOda = eskiOda;
            m.yeniOda = oda;
            m.grup = grup;
            m.neden = neden;
            m.adSoyadi = ad;
            m.kullanici = oturum().KullaniciAdi();
            m.programTarihi = ProgramTarihi(c);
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
    if (!yeni) {
        a.okunanSatir = okunan_;
        a.gosterilen = gosterilen_;
        a.degismisBulundu = &degismis;
    }
    const qint64 yeniId = RezervasKaydet(dm, yeni ? 0 : konak, d, a);
    if (yeniId == 0) {
        if (degismis) {
            // Another workstation changed the stay under the edit: show it as stored now.
            KonaklamaGoster(QString::number(konak));
            panellerAcik(false);
            BTN_BAKIYEClick();
        }
        return false;
    }
    metin(QStringLiteral("TXTID"))->setText(QString::number(yeniId));
    setKayitModu(0);
    panellerAcik(false);
    yukluOda_ = oda;
    beraberleriBagla();
    BTN_BAKIYEClick();
    return true;
}

// --- rooms ----------------------------------------------------------------------------------------

QString TFKonakIsl::odaSec(const QDate& giris, bool girisDegisir) {
    OdaSecimIstegi istek;
    istek.giris = giris;
    istek.cikis = tarih(QStringLiteral("TXTRCITAR"))->date();
    istek.tarihlerDegisir = girisDegisir;
    istek.IstenenKisi = sayi(QStringLiteral("TXTKKKALACAK"))->value();
    istek.IstenenOdaTipi = liste(QStringLiteral("cbRODATIPNO"))->currentText();
    istek.aciklama = QStringLiteral("Konaklama");
    if (OdaSecici)
        return OdaSecici(istek);
    QString secilen;
    TFOdaTarAralik p(istek, this);
    p.TekSecimHedefi([&secilen](const QString& o) { secilen = o; });
    p.exec();
    return p.OdaSecildi ? secilen : QString();
}

void TFKonakIsl::OdaSec() {
    if (KayitModu() == 0)
        return;
    if (liste(QStringLiteral("cbRODATIPNO"))->currentText().isEmpty()) {
        Uyari(QStringLiteral("Oda Tipi Seç"));
        liste(QStringLiteral("cbRODATIPNO"))->setFocus();
        return;
    }
    if (sayi(QStringLiteral("TXTKKKALACAK"))->text().isEmpty()) {
        Uyari(QStringLiteral("Kişi yaz"));
        sayi(QStringLiteral("TXTKKKALACAK"))->setFocus();
        return;
    }
    const QString oda = odaSec(tarih(QStringLiteral("TXTRGTAR"))->date(), false);
    if (!oda.isEmpty())
        TXTODANO->setText(oda);
    metin(QStringLiteral("TXTODAUCTL"))->setFocus();
}

void TFKonakIsl::OdaDegis() {
    TDMSTOK& dm = *DMSTOK;
    if (!oturum().AktifKullanici.DUZELT)
        return;
    if (id() == 0) {
        Uyari(KayitSecMesaji);
        return;
    }
    if (KayitModu() != 0)
        return;
    const QString yeni = odaSec(ProgramTarihi(*dm.bag), false);
    if (yeni.isEmpty())
        return;
    const std::optional<QString> neden = OdaDegisimNedeniSor();
    OdaDegisimi m;
    m.konaklamaId = id();
    m.eskiOda = TXTODANO->text();
    m.yeniOda = yeni;
    m.grup = liste(QStringLiteral("RGGRUP"))->currentIndex() == 0 ? OdaSecimi::Ayni : OdaSecimi::Farkli;
    m.neden = neden.value_or(QString());
    m.adSoyadi = metin(QStringLiteral("TXTADSOYADI"))->text();
    m.kullanici = oturum().KullaniciAdi();
    m.programTarihi = ProgramTarihi(*dm.bag);
    m.cikis = tarih(QStringLiteral("TXTRCITAR"))->date();
    if (!OdaDegistir(*dm.bag, m))
        return;
    TXTODANO->setText(yeni);
    yukluOda_ = yeni;
    if (DisaridanAcildi)
        dm.TabloAc(dm.tcheckin, QStringLiteral("REZERVAS"), QStringLiteral("DURUM = 'C'"));
    if (dm.tcheckin.isOpen())
        dm.YenileGit(dm.tcheckin, QStringLiteral("ID"), id());
    beraberleriBagla();
}

void TFKonakIsl::KbsGonder() { ::KbsGonder(id()); }

// --- figures --------------------------------------------------------------------------------------

void TFKonakIsl::BTN_BAKIYEClick() {
    if (KayitModu() != 0)
        return;
    if (id() == 0) {
        sifirBakiye();
        return;
    }
    KonaklamaBakiyesi b;
    try {
        b = KonaklamaBakiyesiHesapla(*DMSTOK->bag, id());
    } catch (const kp::db::DbError& e) {
        kp::ui::showDatabaseFailure(e);
        return;
    }
    LBakiye->setText(b.etiket());
    PLNBAKIYE->setText(b.kalanMetni());
    pln_genel->setText(b.gunlukMetni());
    pln_gtoplam->setText(b.genelToplamMetni());
}

void TFKonakIsl::BTN_GHESAPLAClick() {
    if (KayitModu() != 0 || id() == 0)
        return;
    TDMSTOK& dm = *DMSTOK;
    paraYaz(QStringLiteral("TXTORTAKTOP"), OrtakTopHesapla(dm, id()));
    if (dm.tcheckin.isOpen())
        dm.YenileGit(dm.tcheckin, QStringLiteral("ID"), id());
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
    FolyoAc(this, id(), FolyoKipi::Konaklama);
    BTN_BAKIYEClick();
    reject();
}

void TFKonakIsl::DepozitAl() {
    if (!oturum().AktifKullanici.EKLE)
        return;
    if (KayitModu() != 0) {
        Uyari(QStringLiteral("Depozit Kayıtı var"));
        return;
    }
    const Para depozit = para(QStringLiteral("TXTDEPOZIT"));
    if (depozit.isZeroKurus()) {
        Uyari(QStringLiteral("Depozit 0 Olamaz"));
        return;
    }
    if (id() == 0)
        return;
    TDMSTOK& dm = *DMSTOK;
    if (!dm.tcheckin.isOpen() || dm.tcheckin.value(QStringLiteral("ID")).toLongLong() != id())
        beraberleriBagla();
    TFFolyoIsl f(this);
    f.KonaklamaBilgisiYaz();
    f.YeniIslem();
    f.AdvGlowButton1->setVisible(false);
    f.TXTFOLYONO->setText(QString::number(id()));
    f.LBLEKBILGI->setText(TXTODANO->text() + QLatin1Char(' ') + metin(QStringLiteral("TXTADSOYADI"))->text());
    f.TXTNOTE->setText(QStringLiteral("Depozit"));
    f.DepartmanListele(dm.AyarOku(Hotel, QStringLiteral("DepozitKodu"), QStringLiteral("90")), QStringLiteral("3"));
    f.setTutar(depozit);
    f.CBKISINO->setCurrentText(liste(QStringLiteral("TXTODEYEN"))->currentText() == QLatin1String("ACENTA")
                                   ? QStringLiteral("A") : QStringLiteral("1"));
    f.PLNBAKIYE->setText(depozit.toString(2));
    f.exec();
    BTN_BAKIYEClick();
}

void TFKonakIsl::YeniGelirEkle() {
    if (!oturum().AktifKullanici.EKLE)
        return;
    if (id() == 0) {
        Uyari(KayitYokMesaji);
        return;
    }
    if (KayitModu() != 0)
        return;
    GelirSecAc(this, id());
    BTN_GHESAPLAClick();
    if (DMSTOK->QGELIRSATIS.isOpen())
        DMSTOK->QGELIRSATIS.requery();
    BTN_BAKIYEClick();
}

void TFKonakIsl::GelirSil() {
    TDMSTOK& dm = *DMSTOK;
    if (!oturum().AktifKullanici.SIL || KayitModu() != 0)
        return;
    if (!dm.QGELIRSATIS.isOpen() || dm.QGELIRSATIS.isEmpty())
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
    const int kisi = sayi(QStringLiteral("TXTKKKALACAK"))->value();
    const int cocuk = sayi(QStringLiteral("TXTKACCOCUK"))->value();
    if (kisi == 1 && cocuk == 0) {
        Uyari(QStringLiteral("Tek Kişi eklenemez"));
        return;
    }
    const bool ayni = liste(QStringLiteral("RGGRUP"))->currentIndex() == 0;
    if (ayni && dm.bag->scalar(QStringLiteral("SELECT COUNT(*) FROM BERABER WHERE RFNO = :R"), {{QStringLiteral("R"), id()}}).toInt() >=
                    kisi + cocuk) {
        Uyari(QStringLiteral("Kişi sayısı fazla eklenemez"));
        return;
    }
    KonakBeraberiAc(*this, 0, ayni);
    beraberleriBagla();
    BTN_BAKIYEClick();
}

void TFKonakIsl::BeraberindekiGoster() {
    TDMSTOK& dm = *DMSTOK;
    if (KayitModu() != 0) {
        Uyari(OnceKaydetMesaji);
        return;
    }
    if (!dm.Qberaber.isOpen() || dm.Qberaber.isEmpty())
        return;
    KonakBeraberiAc(*this, dm.Qberaber.value(QStringLiteral("ID")).toLongLong(),
                    liste(QStringLiteral("RGGRUP"))->currentIndex() == 0);
    beraberleriBagla();
    BTN_BAKIYEClick();
}

void TFKonakIsl::Cogalt() {
    if (!oturum().AktifKullanici.EKLE || id() == 0 || KayitModu() != 0)
        return;
    if (ProgramTarihi(*DMSTOK->bag) > tarih(QStringLiteral("TXTRGTAR"))->date()) {
        Uyari(QStringLiteral("Giriş Tarihi Bugünden Küçük Olmaz"));
        return;
    }
    yukleniyor_ = true;
    setKayitModu(2);
    panellerAcik(true);
    metin(QStringLiteral("TXTDURUM"))->setText(QStringLiteral("C"));
    metin(QStringLiteral("TXTID"))->setText(QStringLiteral("0"));
    metin(QStringLiteral("TXTRANO"))->setText(oturum().KullaniciAdi());
    metin(QStringLiteral("TXTTARIH"))->setText(tarihMetin(QDate::currentDate()));
    for (const char* k : {"TXTTCKIMLIK", "TXTBABAADI", "TXTANAADI", "TXTDOGUMYERI", "TXTIL", "TXTILCE", "TXTKIMSERINO",
                          "TXTDOGTAR", "TXTADSOYADI", "TXTALAN1", "TXTALAN2"})
        metin(QString::fromLatin1(k))->clear();
    TXTODANO->clear();
    yukluOda_.clear();
    paraYaz(QStringLiteral("TXTORTAKTOP"), Para());
    metin(QStringLiteral("TXTCINSIYET"))->setText(QStringLiteral("E"));
    yukleniyor_ = false;
    GridBeraber->setDataset(nullptr);
    metin(QStringLiteral("TXTADSOYADI"))->setFocus();
    PageControl1->setCurrentIndex(0);
}

// --- prints, searches, black list, images, lists -----------------------------------------------------

void TFKonakIsl::BeyanYazdir(bool secici) {
    if (KayitModu() != 0 || id() == 0)
        return;
    KonaklamaBeyaniYazdir(id(), secici, this);
}

void TFKonakIsl::FisYazdir(bool kahvalti) {
    if (KayitModu() != 0 || id() == 0)
        return;
    ::FisYazdir(id(), kahvalti);
}

void TFKonakIsl::IsimBul() {
    const QString adi = metin(QStringLiteral("TXTADSOYADI"))->text().trimmed();
    if (KayitModu() != 0 && !adi.isEmpty())
        GecmisMisafirSec(this, adi, {}, QStringLiteral("Konaklamaya Misafir Seç"), KartTuru::Misafir);
    liste(QStringLiteral("cbUYE"))->setFocus();
}

void TFKonakIsl::TcBul() {
    const QString tc = metin(QStringLiteral("TXTTCKIMLIK"))->text().trimmed();
    if (KayitModu() != 0 && !tc.isEmpty())
        GecmisMisafirSec(this, {}, tc, QStringLiteral("Konaklamaya Misafir Seç"), KartTuru::Misafir);
    liste(QStringLiteral("cbUYE"))->setFocus();
}

void TFKonakIsl::KaraListeyeEkle() {
    TDMSTOK& dm = *DMSTOK;
    const QString adi = metin(QStringLiteral("TXTADSOYADI"))->text();
    const QString uye = liste(QStringLiteral("cbUYE"))->currentText();
    const QString tc = metin(QStringLiteral("TXTTCKIMLIK"))->text();
    if (!oturum().AktifKullanici.EKLE || adi.isEmpty() || uye.isEmpty() || tc.isEmpty())
        return;
    if (KaraTcKullanilmis(*dm.bag, tc, 0)) {
        Uyari(KaraTcYeniMesaji);
        return;
    }
    if (!Onay(adi + QStringLiteral(" Adlı kişiKara listeye Yazılacaktır.\r\n Emin misiniz ? ")))
        return;
    const std::optional<QString> neden = KaraListeNedeniSor();
    if (!neden)
        return;
    KaraKayit k;
    k.ADSOYADI = adi;
    k.UYE = uye;
    k.TARIH = QDate::currentDate();
    k.ACIKLAMA = *neden;
    k.TCKIMLIK = tc;
    k.KULLANICI = oturum().KullaniciAdi();
    const KaraKayitSonucu s = KaraKaydet(*dm.bag, k);
    if (!s.tamam && !s.mesaj.isEmpty())
        Uyari(s.mesaj);
}

void TFKonakIsl::KaraListe() {
    TfKaraListe::ListeAc();
    TfKaraListe l(this);
    l.exec();
}

void TFKonakIsl::BelgeEkle() {
    const QString tc = metin(QStringLiteral("TXTTCKIMLIK"))->text();
    if (KayitModu() != 0 || id() == 0 || tc.isEmpty())
        return;
    KonakResimAc(id(), tc, this);
}

void TFKonakIsl::CariListesi() {
    if (KayitModu() != 0)
        return;
    TFCariListe::Ac(this, CariListeHareketBasligi);
    liste(QStringLiteral("CBCARIKODUADI"))->clear();
    CariDoldur(metin(QStringLiteral("TXTCARIKODU"))->text());
}

void TFKonakIsl::MisafirTipiTanimlari() {
    TanimListesiAc(KonaklamaTipiTanimi(), this);
    listeleriDoldur();
    liste(QStringLiteral("cbUYE"))->setFocus();
}

void TFKonakIsl::OdaListesi() { TanimListesiAc(OdaTanimi(), this); }

void TFKonakIsl::MisafirKartiBul() {
    if (KayitModu() == 0)
        return;
    TFMisListe::ListeAc();
    TFMisListe l(this);
    l.setWindowTitle(QStringLiteral("Konaklama Misafir Listesi"));
    l.SecimHedefi([this](const QString& mkodu) { metin(QStringLiteral("TXTMKODU"))->setText(mkodu); });
    l.exec();
    DMSTOK->QMisafir.close();
    metin(QStringLiteral("TXTODAMESAJI"))->setFocus();
}

void TFKonakIsl::MisafirKartiniSil() {
    if (KayitModu() != 0)
        metin(QStringLiteral("TXTMKODU"))->clear();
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
    k.Duzelt();
    kp::ui::ModalScope kapsam;
    k.exec();
}

void YeniKonaklamaKarti(const YeniKonaklamaOnAyari& on, QWidget* ebeveyn) {
    TFKonakIsl k(ebeveyn);
    k.DisaridanAcildi = on.disaridan;
    k.YeniKonaklama();
    if (!on.odaNo.isEmpty())
        k.TXTODANO->setText(on.odaNo);
    if (!on.odaTipi.isEmpty())
        k.liste(QStringLiteral("cbRODATIPNO"))->setCurrentText(on.odaTipi);
    if (on.giris.isValid())
        k.tarih(QStringLiteral("TXTRGTAR"))->setDate(on.giris);
    if (on.cikis.isValid()) {
        k.tarih(QStringLiteral("TXTRCITAR"))->setDate(on.cikis);
        k.KutuBirakildi(k.tarih(QStringLiteral("TXTRCITAR")));
    }
    kp::ui::ModalScope kapsam;
    k.exec();
}
