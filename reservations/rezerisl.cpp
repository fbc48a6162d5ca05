#include "reservations/rezerisl.h"

#include "accounts/cari.h"
#include "accounts/carigorunum.h"
#include "accounts/cariliste.h"
#include "hotel/folyo.h"
#include "accounts/folyoisl.h"
#include "accounts/konfolyoliste.h"
#include "accounts/mislistepencere.h"
#include "accounts/tummislis.h"
#include "platform/db/dberror.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/messages.h"
#include "reservations/karaliste.h"
#include "reservations/karalistepencere.h"
#include "hotel/kodlar.h"
#include "reservations/odataraliik.h"
#include "reservations/rezberisl.h"
#include "reservations/rezgiris.h"
#include "rooms/fiyat.h"
#include "rooms/tanim.h"
#include "rooms/tanimpencere.h"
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
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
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

const QString Hotel = QStringLiteral("HOTEL");
const QString TarihBicimi = QStringLiteral("dd.MM.yyyy");

QDate metinTarih(const QString& s) {
    return QDate::fromString(s.trimmed(), TarihBicimi);
}

QString tarihMetin(const QDate& d) {
    return d.isValid() ? d.toString(TarihBicimi) : QString();
}

// Choice boxes: the items in the order of their codes.
struct Secim {
    const char* ad;
    QStringList yazilar;
};

} // namespace

std::function<std::optional<QString>()> TFRezerIsl::KaraListeNedeniSor = []() -> std::optional<QString> {
    bool tamam = false;
    kp::ui::ModalScope kapsam;
    const QString s = QInputDialog::getText(QApplication::activeWindow(), QStringLiteral("Kara Liste açıklaması"),
                                            QStringLiteral("Açıklama : "), QLineEdit::Normal, QString(), &tamam);
    if (!tamam)
        return std::nullopt;
    return s;
};

std::function<QString(const OdaSecimIstegi&)> TFRezerIsl::OdaSecici;

TFRezerIsl::TFRezerIsl(QWidget* parent) : RecordWindow(parent) {
    setObjectName(QStringLiteral("FRezerIsl"));
    setWindowTitle(QStringLiteral("Rezervasyon ( Misafir Bilgileri )"));
    setWatchedConnection(DMSTOK->bag);
    setPrintable(true);

    // --- header ---------------------------------------------------------------------------------
    auto baslik = [this](const QString& ad, const QString& etiket, int en) {
        auto* e = new QLineEdit(headerPanel());
        e->setReadOnly(true);
        e->setMaximumWidth(en);
        if (!etiket.isEmpty())
            headerPanel()->addWidget(new QLabel(etiket, headerPanel()));
        headerPanel()->addWidget(ekle(e, ad));
    };
    baslik(QStringLiteral("TXTID"), QStringLiteral("ID"), 70);
    baslik(QStringLiteral("TXTDURUM"), QString(), 24);
    baslik(QStringLiteral("TXTRANO"), QString(), 90);
    baslik(QStringLiteral("TXTTARIH"), QString(), 90);
    baslik(QStringLiteral("TXTDEGISIKLIK"), QString(), 90);
    baslik(QStringLiteral("TXTDEGISTAR"), QString(), 90);
    auto* rezOdaSay = new QSpinBox(headerPanel());
    rezOdaSay->setRange(0, 9999);
    rezOdaSay->setVisible(false);
    ekle(rezOdaSay, QStringLiteral("TXTREZODASAY"));

    // --- menus ----------------------------------------------------------------------------------
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu1"));
    OdaListesi1 = MainMenu->addAction(QStringLiteral("F3 Oda Listesi"), this, &TFRezerIsl::OdaListesi);
    OdaListesi1->setObjectName(QStringLiteral("OdaListesi1"));
    QMenu* yardimci = MainMenu->addMenu(QStringLiteral("   Yardımcı İşlemler"));
    yardimci->addAction(QStringLiteral("Misafir Tipi Tanımları"), this, &TFRezerIsl::MisafirTipiTanimlari);
    yardimci->addAction(QStringLiteral("Misafir Kart Kodunu Sil"), this, &TFRezerIsl::MisafirKartKodunuSil);
    QAction* cari = MainMenu->addAction(QStringLiteral("     Cari Listesi"), this, &TFRezerIsl::CariListesi);
    cari->setObjectName(QStringLiteral("CariListesi1"));
    QMenu* kara = MainMenu->addMenu(QStringLiteral("Kara Liste İşlemleri"));
    KaraListeyeEkle1 = kara->addAction(QStringLiteral("Kara Listeye Ekle"), this, &TFRezerIsl::KaraListeyeEkle);
    KaraListeyeEkle1->setObjectName(QStringLiteral("KaraListeyeEkle1"));
    kara->addAction(QStringLiteral("Kara Liste"), this, &TFRezerIsl::KaraListe);

    // --- the booking panel ----------------------------------------------------------------------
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
        if (c->lineEdit())
            c->lineEdit()->setObjectName(ad + QStringLiteral("_metin"));
        return static_cast<QComboBox*>(ekle(c, ad));
    };
    auto tamsayi = [this](const QString& ad, int en, int cok, QWidget* ebeveyn) {
        auto* s = new QSpinBox(ebeveyn);
        s->setRange(en, cok);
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
    // A caption's "&" marks the Alt key of the box beside it. The boxes go three to a row in
    // the order they are listed (one that spans takes a row of its own), so the card fits a
    // 1366×768 screen with its buttons in view.
    constexpr int Sutun = 3;
    auto sira = std::make_shared<int>(0);
    auto satir = [g, sira](int, int, const QString& etiket, QWidget* w, int yayilma = 1) {
        int& p = *sira;
        if (yayilma > 1 && p % Sutun)
            p += Sutun - p % Sutun;
        const int r = p / Sutun, c = (p % Sutun) * 2;
        auto* l = new QLabel(etiket, w->parentWidget());
        l->setBuddy(w);
        g->addWidget(l, r, c);
        g->addWidget(w, r, c + 1, 1, yayilma > 1 ? Sutun * 2 - 1 : 1);
        p += yayilma > 1 ? Sutun : 1;
    };
    auto ikili = &KutuVeYani;

    QWidget* P = PNL_KAYIT;
    auto* ad = yazi(QStringLiteral("TXTADSOYADI"), P);
    auto* isimBul = new QPushButton(QStringLiteral("Bul"), P);
    ekle(isimBul, QStringLiteral("BTNISIMBUL"));
    satir(0, 0, QStringLiteral("&Adı Soyadı"), ikili(ad, isimBul, P), 3);
    satir(1, 0, QStringLiteral("Mis.Tipi"), secim(QStringLiteral("cbUYE"), {}, true, P));
    satir(1, 2, QStringLiteral("Pan. Tipi"), secim(QStringLiteral("TXTKONTIPI"), {}, true, P));
    satir(2, 0, QStringLiteral("Cinsiyet"), yazi(QStringLiteral("TXTCINSIYET"), P));
    {
        auto* kod = yazi(QStringLiteral("TXTUYRUK"), P);
        kod->setReadOnly(true);
        kod->setMaximumWidth(50);
        satir(2, 2, QStringLiteral("Uyruğu"), ikili(secim(QStringLiteral("CBUYRUKADI"), {}, false, P), kod, P));
    }
    satir(3, 0, QStringLiteral("Geliş Tarih"), tarihKutusu(QStringLiteral("TXTRGTAR"), P));
    satir(3, 2, QStringLiteral("Gece"), tamsayi(QStringLiteral("TXTGECE"), 0, 9999, P));
    satir(4, 0, QStringLiteral("Gidiş &Tarih"), tarihKutusu(QStringLiteral("TXTRCITAR"), P));
    satir(4, 2, QStringLiteral("Ücreti"), tutar(QStringLiteral("TXTODAUCTL"), P));
    satir(5, 0, QStringLiteral("Toplam"), tutar(QStringLiteral("TXTTOPODATL"), P));
    satir(5, 2, QStringLiteral("Depozit"), tutar(QStringLiteral("TXTDEPOZIT"), P));
    satir(6, 0, QStringLiteral("Kişi"), tamsayi(QStringLiteral("TXTKKKALACAK"), 0, 99, P));
    satir(6, 2, QStringLiteral("Çocuk"), tamsayi(QStringLiteral("TXTKACCOCUK"), 0, 99, P));
    satir(7, 0, QStringLiteral("T.Kişi"), tamsayi(QStringLiteral("TXTGKISI"), 0, 9999, P));
    satir(7, 2, QStringLiteral("Oda Seçim"), secim(QStringLiteral("RGGRUP"), {QStringLiteral("Aynı"), QStringLiteral("Farklı")}, false, P));
    satir(8, 0, QStringLiteral("Rez.Seçimi"), secim(QStringLiteral("RGAYIR"), {QStringLiteral("Rezer"), QStringLiteral("Onaylı")}, false, P));
    satir(8, 2, QStringLiteral("Oda Tipi"), secim(QStringLiteral("cbRODATIPNO"), {}, true, P));
    {
        auto* odaNo = yazi(QStringLiteral("TXTODANO"), P);
        odaNo->setReadOnly(true);
        auto* odaSec = new QPushButton(QStringLiteral("&Oda Seç"), P);
        ekle(odaSec, QStringLiteral("BTNODASEC"));
        satir(9, 0, QStringLiteral("Oda No"), ikili(odaNo, odaSec, P));
    }
    {
        auto* kod = yazi(QStringLiteral("TXTCARIKODU"), P);
        kod->setReadOnly(true);
        kod->setMaximumWidth(90);
        satir(9, 2, QStringLiteral("Cari Kodu"), ikili(secim(QStringLiteral("CBCARIKODUADI"), {}, false, P), kod, P));
    }
    satir(10, 0, QStringLiteral("Ödeyen"), secim(QStringLiteral("TXTODEYEN"), {QStringLiteral("SAHIS"), QStringLiteral("ACENTA")}, false, P));
    satir(10, 2, QStringLiteral("Konaklama"), secim(QStringLiteral("CBSATIS"), {QStringLiteral("SATIS"), QStringLiteral("FCOMP")}, false, P));
    satir(11, 0, QStringLiteral("Özel not"), yazi(QStringLiteral("TXTNOTE"), P));
    satir(11, 2, QStringLiteral("Plaka"), yazi(QStringLiteral("TXTPLAKA"), P));
    satir(12, 0, QStringLiteral("Telefon"), yazi(QStringLiteral("TXTTEL"), P));
    satir(12, 2, QStringLiteral("Mail :"), yazi(QStringLiteral("TXTMAIL"), P));
    satir(13, 0, QStringLiteral("Oda Notu "), yazi(QStringLiteral("TXTODANOTU"), P));
    satir(13, 2, QStringLiteral("Oda Mesajı "), yazi(QStringLiteral("TXTODAMESAJI"), P));
    satir(14, 0, QStringLiteral("C/In Notu "), yazi(QStringLiteral("TXTCINNOTU"), P));
    satir(14, 2, QStringLiteral("Çıkış Notu "), yazi(QStringLiteral("TXTCOUTNOTU"), P));
    satir(15, 0, QStringLiteral("Oda Kapat"), secim(QStringLiteral("RGODAKAPAT"), {QStringLiteral("Hayır"), QStringLiteral("Evet")}, false, P));
    satir(15, 2, QStringLiteral("C/In Saati"), saat(QStringLiteral("TXTCINSAAT"), P));
    satir(16, 0, QStringLiteral("Out Saati"), saat(QStringLiteral("TXTCOUTSAAT"), P));
    satir(16, 2, QStringLiteral("T&c Kimlik"), yazi(QStringLiteral("TXTTCKIMLIK"), P));
    satir(17, 0, QStringLiteral("Bandrol No"), yazi(QStringLiteral("TXTBANDROLNO"), P));
    {
        auto* mk = yazi(QStringLiteral("TXTMKODU"), P);
        mk->setReadOnly(true);
        auto* bul = new QPushButton(QStringLiteral(" Bul"), P);
        ekle(bul, QStringLiteral("AdvGlowButton3"));
        satir(17, 2, QStringLiteral("Fatura Bilgileri Kodu"), ikili(mk, bul, P));
    }
    satir(18, 0, QStringLiteral("Adres"), yazi(QStringLiteral("TXTADRES"), P), 3);
    for (int c = 1; c < Sutun * 2; c += 2)
        g->setColumnStretch(c, 1);

    // --- the extra page -------------------------------------------------------------------------
    PNLNOTLAR = new QWidget;
    PNLNOTLAR->setObjectName(QStringLiteral("PNLNOTLAR"));
    auto* n = new QGridLayout(PNLNOTLAR);
    auto nsatir = [n](int r, int c, const QString& etiket, QWidget* w) {
        auto* l = new QLabel(etiket, w->parentWidget());
        l->setBuddy(w);
        n->addWidget(l, r, c);
        n->addWidget(w, r, c + 1);
    };
    QWidget* N = PNLNOTLAR;
    nsatir(0, 0, QStringLiteral("Nufus. Seri No  /Pasaport.No"), yazi(QStringLiteral("TXTKIMSERINO"), N));
    nsatir(0, 2, QStringLiteral("D. Tarihi"), bosTarihKutusu(QStringLiteral("TXTDOGTAR"), N));
    nsatir(1, 0, QStringLiteral("Doğum Yeri"), yazi(QStringLiteral("TXTDOGUMYERI"), N));
    nsatir(1, 2, QStringLiteral("Me.Ha."), yazi(QStringLiteral("TXTMEDHALI"), N));
    nsatir(2, 0, QStringLiteral("Ana adı"), yazi(QStringLiteral("TXTANAADI"), N));
    nsatir(2, 2, QStringLiteral("Kim.Türü"), yazi(QStringLiteral("TXTKIMTURU"), N));
    nsatir(3, 0, QStringLiteral("Baba adı"), yazi(QStringLiteral("TXTBABAADI"), N));
    nsatir(3, 2, QStringLiteral("Cep Tel "), yazi(QStringLiteral("TXTALAN1"), N));
    nsatir(4, 0, QStringLiteral("İl "), yazi(QStringLiteral("TXTIL"), N));
    nsatir(4, 2, QStringLiteral("İlçe "), yazi(QStringLiteral("TXTILCE"), N));
    nsatir(5, 0, QStringLiteral("Grup Lideri"), secim(QStringLiteral("RGLIDER"), {QStringLiteral("Evet"), QStringLiteral("Hayır")}, false, N));
    {
        auto* kilitleyen = yazi(QStringLiteral("TXTKILITLEYEN"), N);
        kilitleyen->setReadOnly(true);
        nsatir(5, 2, QStringLiteral("Kilitle "), ikili(secim(QStringLiteral("RGKILITLE"), {QStringLiteral("Hayır"), QStringLiteral("Evet")}, false, N), kilitleyen, N));
    }
    nsatir(6, 0, QStringLiteral("Grup"), secim(QStringLiteral("CBGRUPKODU"), {}, true, N));
    nsatir(6, 2, QStringLiteral("MebsisNo"), yazi(QStringLiteral("TXTMEBSISNO"), N));
    nsatir(7, 0, QStringLiteral("E.Sic.No"), yazi(QStringLiteral("TXTEMSICNO"), N));
    nsatir(7, 2, QStringLiteral("Meslek"), yazi(QStringLiteral("TXTMESLEK"), N));
    nsatir(8, 0, QStringLiteral("Kart No"), yazi(QStringLiteral("TXTKartno"), N));
    nsatir(8, 2, QStringLiteral("Kesildi"), secim(QStringLiteral("TXTFATKESILDI"), {QString(), QStringLiteral("EVET"), QStringLiteral("HAYIR")}, false, N));
    nsatir(9, 0, QStringLiteral("Fatura No "), yazi(QStringLiteral("TXTFATNO"), N));
    nsatir(9, 2, QStringLiteral("Opsiyon "), bosTarihKutusu(QStringLiteral("TXTOPSIYON"), N));
    auto* alan2 = yazi(QStringLiteral("TXTALAN2"), N);
    alan2->setReadOnly(true);
    n->addWidget(alan2, 10, 0, 1, 4);
    n->setRowStretch(11, 1);

    // --- the companions page ----------------------------------------------------------------------
    auto* beraberSayfa = new QWidget;
    auto* bv = new QVBoxLayout(beraberSayfa);
    GridBeraber = new kp::ui::DataGrid(beraberSayfa);
    GridBeraber->setObjectName(QStringLiteral("GridBeraber"));
    bv->addWidget(GridBeraber, 1);
    auto* bd = new QHBoxLayout;
    auto* yeniBer = new QPushButton(QStringLiteral("F3 Yeni Beraberindeki"), beraberSayfa);
    auto* gosterBer = new QPushButton(QStringLiteral("F10 Göster  Beraberindeki"), beraberSayfa);
    ekle(yeniBer, QStringLiteral("BTNYENIBER"));
    ekle(gosterBer, QStringLiteral("BTNGOSTERBER"));
    bd->addWidget(yeniBer);
    bd->addWidget(gosterBer);
    bd->addStretch();
    bv->addLayout(bd);

    PageControl1 = new QTabWidget(body());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(beraberSayfa, QStringLiteral("&Beraberindekiler"));
    PageControl1->addTab(PNLNOTLAR, QStringLiteral("&Ek Bilgiler"));

    // --- balance and buttons --------------------------------------------------------------------
    auto* bakiye = new QHBoxLayout;
    auto* lb = new QLabel(body());
    ekle(lb, QStringLiteral("LBakiye"));
    lb->setMinimumWidth(80);
    auto* cb = new QLineEdit(body());
    cb->setReadOnly(true);
    cb->setAlignment(Qt::AlignRight);
    ekle(cb, QStringLiteral("CURBAKIYE"));
    bakiye->addWidget(new QLabel(QStringLiteral("Bakiyesi "), body()));
    bakiye->addWidget(lb);
    bakiye->addWidget(cb);
    auto buton = [this](const QString& ad, const QString& yazi) {
        auto* b = new QPushButton(yazi, body());
        return static_cast<QPushButton*>(ekle(b, ad));
    };
    bakiye->addWidget(buton(QStringLiteral("BTNREZBAK"), QStringLiteral("Rez. Bak.")));
    bakiye->addWidget(buton(QStringLiteral("BTNCARIBAK"), QStringLiteral("Cari Bak.")));
    bakiye->addStretch();
    bakiye->addWidget(buton(QStringLiteral("BTNDepozit"), QStringLiteral("Depozit Al")));
    bakiye->addWidget(buton(QStringLiteral("BTNFolyo"), QStringLiteral("Folyo Listesi")));
    bakiye->addWidget(buton(QStringLiteral("BTNGrisYap"), QStringLiteral("Otele Giriş Yap")));

    auto* dugmeler = new QHBoxLayout;
    dugmeler->addWidget(buton(QStringLiteral("BTNYeni"), QStringLiteral("F2 Yeni Rez.")));
    dugmeler->addWidget(buton(QStringLiteral("BTNkaydet"), QStringLiteral("F5 Kaydet")));
    dugmeler->addWidget(buton(QStringLiteral("BTNDuzelt"), QStringLiteral("F8 Düzelt")));
    dugmeler->addWidget(buton(QStringLiteral("BTNKayKapat"), QStringLiteral("F11 Kaydet Kap.")));
    dugmeler->addWidget(buton(QStringLiteral("BTNCogalt"), QStringLiteral("Çoğa&lt")));
    dugmeler->addWidget(buton(QStringLiteral("BTNYazdir"), QStringLiteral("F12 Byn. Yaz")));
    dugmeler->addStretch();
    dugmeler->addWidget(buton(QStringLiteral("b_kapat"), QStringLiteral("İptal Kapat")));

    // The booking's boxes and the pages beside each other, balance and buttons below: the card
    // fits a 1366×768 screen with every button in view.
    auto* govde = new QVBoxLayout(body());
    govde->setMenuBar(MainMenu);
    auto* yanyana = new QHBoxLayout;
    yanyana->addWidget(PNL_KAYIT, 3, Qt::AlignTop);
    yanyana->addWidget(PageControl1, 2);
    govde->addLayout(yanyana, 1);
    govde->addLayout(bakiye);
    govde->addLayout(dugmeler);

    for (QWidget* w : std::as_const(kutular_.hepsi()))
        if (auto* b = qobject_cast<QPushButton*>(w))
            b->setAutoDefault(false);

    // --- wiring ---------------------------------------------------------------------------------
    auto bagla = [this](const QString& ad, void (TFRezerIsl::*is)()) {
        connect(dugme(ad), &QPushButton::clicked, this, is);
    };
    bagla(QStringLiteral("BTNYeni"), &TFRezerIsl::YeniKart);
    connect(dugme(QStringLiteral("BTNkaydet")), &QPushButton::clicked, this, [this] { Kaydet(); });
    bagla(QStringLiteral("BTNDuzelt"), &TFRezerIsl::Duzelt);
    bagla(QStringLiteral("BTNKayKapat"), &TFRezerIsl::KaydetKapat);
    bagla(QStringLiteral("BTNCogalt"), &TFRezerIsl::Cogalt);
    bagla(QStringLiteral("BTNYazdir"), &TFRezerIsl::Yazdir);
    bagla(QStringLiteral("BTNDepozit"), &TFRezerIsl::DepozitAl);
    bagla(QStringLiteral("BTNFolyo"), &TFRezerIsl::FolyoListesi);
    bagla(QStringLiteral("BTNGrisYap"), &TFRezerIsl::GirisYap);
    bagla(QStringLiteral("BTNISIMBUL"), &TFRezerIsl::IsimBul);
    bagla(QStringLiteral("BTNODASEC"), &TFRezerIsl::OdaSec);
    bagla(QStringLiteral("AdvGlowButton3"), &TFRezerIsl::FaturaMusterisiSec);
    bagla(QStringLiteral("BTNREZBAK"), &TFRezerIsl::RezBakiye);
    bagla(QStringLiteral("BTNCARIBAK"), &TFRezerIsl::CariBakiyeGoster);
    bagla(QStringLiteral("BTNYENIBER"), &TFRezerIsl::YeniBeraberindeki);
    bagla(QStringLiteral("BTNGOSTERBER"), &TFRezerIsl::BeraberindekiGoster);
    connect(dugme(QStringLiteral("b_kapat")), &QPushButton::clicked, this, &QDialog::close);
    connect(GridBeraber, &kp::ui::DataGrid::rowActivated, this, &TFRezerIsl::BeraberindekiGoster);

    connect(liste(QStringLiteral("cbUYE")), &QComboBox::currentTextChanged, this, [this] {
        if (!yukleniyor_ && KayitModu() == 2)
            fiyatla();
    });
    connect(liste(QStringLiteral("RGKILITLE")), &QComboBox::currentIndexChanged, this, [this](int i) {
        if (yukleniyor_ || KayitModu() == 0)
            return;
        metin(QStringLiteral("TXTKILITLEYEN"))->setText(i == 1 ? oturum().KullaniciAdi() : QString());
    });
    connect(liste(QStringLiteral("CBUYRUKADI")), &QComboBox::activated, this,
            [this] { kutuBirakildi(liste(QStringLiteral("CBUYRUKADI"))); });
    connect(liste(QStringLiteral("CBCARIKODUADI")), &QComboBox::activated, this,
            [this] { kutuBirakildi(liste(QStringLiteral("CBCARIKODUADI"))); });
    KolonBoylariniUygula(this, QStringLiteral("REZERVAS"), {{QStringLiteral("CBGRUPKODU"), QStringLiteral("GRUPKODU")}});
    listeleriDoldur();
    resize(1366, 590);   // the fitter keeps it inside the screen
}

TFRezerIsl::~TFRezerIsl() = default;


qint64 TFRezerIsl::id() const {
    return metin(QStringLiteral("TXTID"))->text().toLongLong();
}

Para TFRezerIsl::para(const QString& ad) const {
    return kutu<kp::ui::MoneyBox>(ad)->value();
}

void TFRezerIsl::paraYaz(const QString& ad, const Para& p) {
    if (auto* m = kutu<kp::ui::MoneyBox>(ad))
        m->setValue(p);
    else
        metin(ad)->setText(p.toString(2));
}

void TFRezerIsl::panellerAcik(bool acik) {
    PNL_KAYIT->setEnabled(acik);
    PNLNOTLAR->setEnabled(acik);
}

// The look-up lists: each one column of one table in its order.
void TFRezerIsl::listeleriDoldur() {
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
    const bool y = yukleniyor_;
    yukleniyor_ = true;
    doldur(liste(QStringLiteral("cbUYE")), QStringLiteral("KONAKTIPI"), QStringLiteral("KODU"));
    doldur(liste(QStringLiteral("TXTKONTIPI")), QStringLiteral("PANTIPI"), QStringLiteral("ACIKLAMA"));
    doldur(liste(QStringLiteral("cbRODATIPNO")), QStringLiteral("ODATIPI"), QStringLiteral("OTIPNO"));
    doldur(liste(QStringLiteral("CBGRUPKODU")), QStringLiteral("REZGRUP"), QStringLiteral("GRUP"));
    yukleniyor_ = y;
}

void TFRezerIsl::CariDoldur(const QString& kod) {
    ::CariDoldur(metin(QStringLiteral("TXTCARIKODU")), liste(QStringLiteral("CBCARIKODUADI")), kod);
}

void TFRezerIsl::UyrukDoldur(const QString& kod) {
    QComboBox* c = liste(QStringLiteral("CBUYRUKADI"));
    QStringList l;
    DMSTOK->KolonDoldur(l, QStringLiteral("UYRUK"), QStringLiteral("ULKE"), QStringLiteral("KOD"));
    QSignalBlocker b(c);
    c->clear();
    c->addItems(l);
    metin(QStringLiteral("TXTUYRUK"))->setText(kod);
    const QString ulke = DMSTOK->bag->scalar(QStringLiteral("SELECT ULKE FROM UYRUK WHERE KOD = :K"),
                                             {{QStringLiteral("K"), kod}}).toString();
    c->setCurrentIndex(c->findText(ulke));
}

void TFRezerIsl::fiyatla() {
    paraYaz(QStringLiteral("TXTODAUCTL"),
            GecelikFiyatBul(*DMSTOK->bag, liste(QStringLiteral("cbUYE"))->currentText(),
                            liste(QStringLiteral("cbRODATIPNO"))->currentText()));
}

void TFRezerIsl::YeniRezervasyon() {
    TDMSTOK& dm = *DMSTOK;
    yukleniyor_ = true;
    setKayitModu(2);
    panellerAcik(true);
    for (QWidget* w : std::as_const(kutular_.hepsi())) {
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->clear();
        else if (auto* s = qobject_cast<QSpinBox*>(w))
            s->setValue(0);
    }
    kutu<QLabel>(QStringLiteral("LBakiye"))->clear();
    paraYaz(QStringLiteral("CURBAKIYE"), Para());
    metin(QStringLiteral("TXTID"))->setText(QStringLiteral("0"));
    metin(QStringLiteral("TXTDURUM"))->setText(QStringLiteral("R"));
    listeleriDoldur();
    liste(QStringLiteral("cbUYE"))->setCurrentText(dm.AyarOku(Hotel, QStringLiteral("MISTIPI"), QStringLiteral("ÜYE")));
    // The board setting may hold a code ("BB"): the list shows its description.
    liste(QStringLiteral("TXTKONTIPI"))
        ->setCurrentText(PansiyonAciklamasi(*dm.bag, dm.AyarOku(Hotel, QStringLiteral("PANTIPI"), QStringLiteral("BB"))));
    liste(QStringLiteral("cbRODATIPNO"))->setCurrentText(dm.AyarOku(Hotel, QStringLiteral("STDODA"), QStringLiteral("DBL")));
    liste(QStringLiteral("CBGRUPKODU"))->setCurrentText(QString());
    UyrukDoldur(dm.AyarOku(Hotel, QStringLiteral("UYRUK"), QStringLiteral("1")));
    CariDoldur(QString());
    liste(QStringLiteral("CBSATIS"))->setCurrentText(dm.AyarOku(Hotel, QStringLiteral("SATIS"), QStringLiteral("SATIS")));
    liste(QStringLiteral("TXTODEYEN"))->setCurrentIndex(0);
    liste(QStringLiteral("TXTFATKESILDI"))->setCurrentIndex(0);
    for (const char* s : {"RGGRUP", "RGAYIR", "RGODAKAPAT", "RGKILITLE"})
        liste(QString::fromLatin1(s))->setCurrentIndex(0);
    liste(QStringLiteral("RGLIDER"))->setCurrentIndex(1);
    kutu<QTimeEdit>(QStringLiteral("TXTCOUTSAAT"))
        ->setTime(QTime::fromString(dm.AyarOku(Hotel, QStringLiteral("COUTSAAT"), QStringLiteral("09:00")), QStringLiteral("HH:mm")));
    kutu<QTimeEdit>(QStringLiteral("TXTCINSAAT"))->setTime(QTime::currentTime());
    metin(QStringLiteral("TXTRANO"))->setText(oturum().KullaniciAdi());
    girisTarihi_ = QDate::currentDate();
    metin(QStringLiteral("TXTTARIH"))->setText(tarihMetin(girisTarihi_));
    const QDate p = ProgramTarihi(*dm.bag);
    tarih(QStringLiteral("TXTRGTAR"))->setDate(p);
    tarih(QStringLiteral("TXTRCITAR"))->setDate(p.addDays(1));
    sayi(QStringLiteral("TXTGECE"))->setValue(1);
    sayi(QStringLiteral("TXTKKKALACAK"))->setValue(1);
    metin(QStringLiteral("TXTCINSIYET"))->setText(QStringLiteral("E"));
    metin(QStringLiteral("TXTMEDHALI"))->setText(QStringLiteral("E"));
    metin(QStringLiteral("TXTKIMTURU"))->setText(QStringLiteral("D"));
    metin(QStringLiteral("TXTADRES"))->setText(QStringLiteral("."));
    paraYaz(QStringLiteral("TXTTOPODATL"), Para());
    paraYaz(QStringLiteral("TXTDEPOZIT"), Para());
    fiyatla();
    kimlikRengi();
    GridBeraber->setDataset(nullptr);
    yukleniyor_ = false;
}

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
    auto n = [&q](const char* k, int varsayilan) {
        const auto f = q.field(QString::fromLatin1(k));
        return f.isNull() ? varsayilan : f.asInt();
    };
    metin(QStringLiteral("TXTID"))->setText(s("ID"));
    metin(QStringLiteral("TXTDURUM"))->setText(s("DURUM"));
    metin(QStringLiteral("TXTRANO"))->setText(s("RANO"));
    girisTarihi_ = q.field(QStringLiteral("TARIH")).asDate();
    metin(QStringLiteral("TXTTARIH"))->setText(tarihMetin(girisTarihi_));
    metin(QStringLiteral("TXTDEGISIKLIK"))->setText(s("DEGISIKLIK"));
    metin(QStringLiteral("TXTDEGISTAR"))->setText(tarihMetin(q.field(QStringLiteral("DEGISTAR")).asDate()));
    // Rooms of a room-less booking are kept as stored (the edit writes them back).
    sayi(QStringLiteral("TXTREZODASAY"))->setValue(n("REZODASAY", 0));
    static const QStringList metinler = {
        "ADSOYADI", "CINSIYET", "NOTE", "MAIL", "TEL", "ODANO", "PLAKA", "ODANOTU", "ODAMESAJI", "CINNOTU",
        "COUTNOTU", "TCKIMLIK", "BANDROLNO", "MKODU", "ADRES", "KIMSERINO", "DOGUMYERI", "MEDHALI", "ANAADI",
        "KIMTURU", "BABAADI", "ALAN1", "ALAN2", "IL", "ILCE", "KILITLEYEN", "MEBSISNO", "EMSICNO", "MESLEK",
        "FATNO", "UYRUK", "CARIKODU"};
    for (const QString& k : metinler) {
        QLineEdit* e = metin(QStringLiteral("TXT") + k);
        if (!e)
            continue;
        // A longer value written by another program is kept whole, not cut by the box.
        const QString v = q.field(k).asString();
        if (v.size() > e->maxLength())
            e->setMaxLength(v.size());
        e->setText(v);
    }
    // The nationality's name beside its code.
    UyrukDoldur(s("UYRUK"));
    metin(QStringLiteral("TXTKartno"))->setText(s("KARTNO"));
    liste(QStringLiteral("cbUYE"))->setCurrentText(s("UYE"));
    liste(QStringLiteral("TXTKONTIPI"))->setCurrentText(s("KONTIPI"));
    liste(QStringLiteral("cbRODATIPNO"))->setCurrentText(s("RODATIPNO"));
    liste(QStringLiteral("CBGRUPKODU"))->setCurrentText(s("GRUPKODU"));
    // Codes other programs wrote ("COMP") are shown and written back as they are.
    for (const auto& [kutuAdi, kolon] : {std::pair{"TXTODEYEN", "ODEYEN"}, std::pair{"CBSATIS", "SATIS"},
                                         std::pair{"TXTFATKESILDI", "FATKESILDI"}}) {
        QComboBox* c = liste(QString::fromLatin1(kutuAdi));
        const QString v = s(kolon);
        if (c->findText(v) < 0)
            c->addItem(v);
        c->setCurrentIndex(c->findText(v));
    }
    tarih(QStringLiteral("TXTRGTAR"))->setDate(q.field(QStringLiteral("RGTAR")).asDate());
    tarih(QStringLiteral("TXTRCITAR"))->setDate(q.field(QStringLiteral("RCITAR")).asDate());
    sayi(QStringLiteral("TXTGECE"))->setValue(n("GECE", 0));
    sayi(QStringLiteral("TXTKKKALACAK"))->setValue(n("KKKALACAK", 1));
    sayi(QStringLiteral("TXTKACCOCUK"))->setValue(n("KACCOCUK", 0));
    sayi(QStringLiteral("TXTGKISI"))->setValue(n("GKISI", 0));
    paraYaz(QStringLiteral("TXTODAUCTL"), q.field(QStringLiteral("ODAUCTL")).asPara());
    paraYaz(QStringLiteral("TXTTOPODATL"), q.field(QStringLiteral("TOPODATL")).asPara());
    paraYaz(QStringLiteral("TXTDEPOZIT"), q.field(QStringLiteral("DEPOZIT")).asPara());
    tarih(QStringLiteral("TXTDOGTAR"))->setDate(q.field(QStringLiteral("DOGTAR")).asDate());
    tarih(QStringLiteral("TXTOPSIYON"))->setDate(q.field(QStringLiteral("OPSIYON")).asDate());
    liste(QStringLiteral("RGGRUP"))->setCurrentIndex(OdaSecimiOku(q.value(QStringLiteral("GRUP"))) == OdaSecimi::Ayni ? 0 : 1);
    liste(QStringLiteral("RGODAKAPAT"))->setCurrentIndex(OdaKapali(q.value(QStringLiteral("ODAKAPAT"))) ? 1 : 0);
    liste(QStringLiteral("RGAYIR"))->setCurrentIndex(RezervasyonOnayli(q.value(QStringLiteral("AYIR"))) ? 1 : 0);
    liste(QStringLiteral("RGKILITLE"))->setCurrentIndex(KayitKilitli(q.value(QStringLiteral("KILITLE"))) ? 1 : 0);
    liste(QStringLiteral("RGLIDER"))->setCurrentIndex(GrupLideri(q.value(QStringLiteral("LIDER"))) ? 0 : 1);
    kutu<QTimeEdit>(QStringLiteral("TXTCINSAAT"))->setTime(QTime::fromString(s("CINSAAT").left(5), QStringLiteral("HH:mm")));
    kutu<QTimeEdit>(QStringLiteral("TXTCOUTSAAT"))->setTime(QTime::fromString(s("COUTSAAT").left(5), QStringLiteral("HH:mm")));
    q.close();
    okunan_ = RezervasSatiriOku(*dm.bag, idMetni.toLongLong());
    beraberleriBagla();
    kimlikRengi();
    yukleniyor_ = false;
    gosterilen_ = Degerler();
}

void TFRezerIsl::beraberleriBagla() {
    kp::db::Dataset& b = DMSTOK->Qberaber;
    if (!b.isOpen())
        return;
    GridBeraber->setDataset(&b);
    GridBeraber->setColumns({QStringLiteral("ADSOYADI"), QStringLiteral("ODANO"), QStringLiteral("ODAUCTL"),
                             QStringLiteral("TOPODATL"), QStringLiteral("ODATIPI"), QStringLiteral("UYE"),
                             QStringLiteral("RGTAR"), QStringLiteral("RCITAR"), QStringLiteral("CINSIYET"),
                             QStringLiteral("TEL")});
    GridBeraber->setCaption(QStringLiteral("ADSOYADI"), QStringLiteral("Adı Soyadı"));
    GridBeraber->setCaption(QStringLiteral("ODANO"), QStringLiteral("Oda No"));
    GridBeraber->setCaption(QStringLiteral("ODAUCTL"), QStringLiteral("Oda Ucret"));
    GridBeraber->setCaption(QStringLiteral("TOPODATL"), QStringLiteral("T.Ucret"));
    GridBeraber->setCaption(QStringLiteral("UYE"), QStringLiteral("M.Tipi"));
    GridBeraber->setCaption(QStringLiteral("RGTAR"), QStringLiteral("Giriş"));
    GridBeraber->setCaption(QStringLiteral("RCITAR"), QStringLiteral("Çıkış"));
    GridBeraber->setCaption(QStringLiteral("CINSIYET"), QStringLiteral("Cinsiyet"));
    GridBeraber->setCaption(QStringLiteral("TEL"), QStringLiteral("Telefon"));
    GridBeraber->setFooterCount(QStringLiteral("ADSOYADI"));
}

void TFRezerIsl::showEvent(QShowEvent* e) {
    RecordWindow::showEvent(e);
    if (!ilkGosterim_)
        return;
    ilkGosterim_ = false;
    PageControl1->setCurrentIndex(0);
    RezBakiye();
    metin(QStringLiteral("TXTADSOYADI"))->setFocus();
}

// --- values --------------------------------------------------------------------------------------

RezervasDegerleri TFRezerIsl::Degerler() const {
    RezervasDegerleri d;
    auto t = [this](const QString& ad) { return QVariant(metin(ad)->text()); };
    auto l = [this](const QString& ad) { return QVariant(liste(ad)->currentText()); };
    auto i = [this](const QString& ad) { return QVariant(sayi(ad)->value()); };
    auto p = [this](const QString& ad) { return QVariant::fromValue(para(ad)); };
    auto k = [this](const QString& ad, int birIse) {
        return QVariant(liste(ad)->currentIndex() == birIse ? QStringLiteral("1") : QStringLiteral("0"));
    };
    auto bosTarih = [this](const QString& ad) {
        const QDate d = kutu<kp::ui::DateBox>(ad) ? tarih(ad)->date() : metinTarih(metin(ad)->text());
        return d.isValid() ? QVariant(d) : QVariant();
    };
    d[QStringLiteral("ADSOYADI")] = t(QStringLiteral("TXTADSOYADI"));
    d[QStringLiteral("UYE")] = l(QStringLiteral("cbUYE"));
    d[QStringLiteral("RANO")] = t(QStringLiteral("TXTRANO"));
    d[QStringLiteral("TARIH")] = girisTarihi_.isValid() ? QVariant(girisTarihi_) : QVariant();
    d[QStringLiteral("KONTIPI")] = l(QStringLiteral("TXTKONTIPI"));
    d[QStringLiteral("DURUM")] = QStringLiteral("R");
    d[QStringLiteral("ORTAKTOP")] = QVariant::fromValue(Para());
    d[QStringLiteral("RGTAR")] = tarih(QStringLiteral("TXTRGTAR"))->date();
    d[QStringLiteral("RCITAR")] = tarih(QStringLiteral("TXTRCITAR"))->date();
    d[QStringLiteral("GECE")] = i(QStringLiteral("TXTGECE"));
    d[QStringLiteral("RODATIPNO")] = l(QStringLiteral("cbRODATIPNO"));
    d[QStringLiteral("KKKALACAK")] = i(QStringLiteral("TXTKKKALACAK"));
    d[QStringLiteral("KACODA")] = 0;
    d[QStringLiteral("ODANO")] = t(QStringLiteral("TXTODANO"));
    d[QStringLiteral("TOPODATL")] = p(QStringLiteral("TXTTOPODATL"));
    d[QStringLiteral("ODAUCTL")] = p(QStringLiteral("TXTODAUCTL"));
    d[QStringLiteral("KARTNO")] = t(QStringLiteral("TXTKartno"));
    d[QStringLiteral("DEPOZIT")] = p(QStringLiteral("TXTDEPOZIT"));
    d[QStringLiteral("CINSIYET")] = t(QStringLiteral("TXTCINSIYET"));
    d[QStringLiteral("KACCOCUK")] = i(QStringLiteral("TXTKACCOCUK"));
    for (const char* c : {"TCKIMLIK", "BABAADI", "ANAADI", "MEBSISNO", "EMSICNO", "DOGUMYERI", "IL", "ILCE",
                          "CARIKODU", "MESLEK", "BANDROLNO", "ADRES", "TEL", "NOTE", "UYRUK", "KIMTURU",
                          "KIMSERINO", "MEDHALI", "PLAKA", "MKODU", "ALAN1", "ALAN2", "ODANOTU", "ODAMESAJI",
                          "CINNOTU", "COUTNOTU", "FATNO", "KILITLEYEN", "DEGISIKLIK", "MAIL"}) {
        const QString k = QString::fromLatin1(c);
        d[k] = t(QStringLiteral("TXT") + k);
    }
    d[QStringLiteral("GRUP")] = liste(QStringLiteral("RGGRUP"))->currentIndex() == 1 ? QStringLiteral("G") : QStringLiteral("T");
    d[QStringLiteral("GKISI")] = i(QStringLiteral("TXTGKISI"));
    d[QStringLiteral("DOGTAR")] = bosTarih(QStringLiteral("TXTDOGTAR"));
    d[QStringLiteral("GRUPKODU")] = l(QStringLiteral("CBGRUPKODU"));
    d[QStringLiteral("ODAKAPAT")] = k(QStringLiteral("RGODAKAPAT"), 1);
    d[QStringLiteral("AYIR")] = k(QStringLiteral("RGAYIR"), 1);
    d[QStringLiteral("SATIS")] = l(QStringLiteral("CBSATIS"));
    d[QStringLiteral("VODATIPI")] = QStringLiteral("0");
    d[QStringLiteral("AN_BAK")] = QVariant::fromValue(Para());
    d[QStringLiteral("ODEYEN")] = l(QStringLiteral("TXTODEYEN"));
    d[QStringLiteral("CINSAAT")] = kutu<QTimeEdit>(QStringLiteral("TXTCINSAAT"))->time().toString(QStringLiteral("HH:mm"));
    d[QStringLiteral("COUTSAAT")] = kutu<QTimeEdit>(QStringLiteral("TXTCOUTSAAT"))->time().toString(QStringLiteral("HH:mm"));
    d[QStringLiteral("LIDER")] = k(QStringLiteral("RGLIDER"), 1);
    d[QStringLiteral("FATKESILDI")] = l(QStringLiteral("TXTFATKESILDI"));
    d[QStringLiteral("KILITLE")] = k(QStringLiteral("RGKILITLE"), 1);
    d[QStringLiteral("REZODASAY")] = i(QStringLiteral("TXTREZODASAY"));
    d[QStringLiteral("DEGISTAR")] = bosTarih(QStringLiteral("TXTDEGISTAR"));
    d[QStringLiteral("OPSIYON")] = bosTarih(QStringLiteral("TXTOPSIYON"));
    return d;
}

// --- exit rules ----------------------------------------------------------------------------------

TarihAlanlari TFRezerIsl::tarihAlanlari() const {
    TarihAlanlari a;
    a.giris = tarih(QStringLiteral("TXTRGTAR"))->date();
    a.gece = sayi(QStringLiteral("TXTGECE"))->value();
    a.cikis = tarih(QStringLiteral("TXTRCITAR"))->date();
    a.ucret = para(QStringLiteral("TXTODAUCTL"));
    a.toplam = para(QStringLiteral("TXTTOPODATL"));
    return a;
}

void TFRezerIsl::tarihAlanlariniYaz(const TarihAlanlari& a) {
    const bool y = yukleniyor_;
    yukleniyor_ = true;
    tarih(QStringLiteral("TXTRGTAR"))->setDate(a.giris);
    sayi(QStringLiteral("TXTGECE"))->setValue(a.gece);
    tarih(QStringLiteral("TXTRCITAR"))->setDate(a.cikis);
    paraYaz(QStringLiteral("TXTTOPODATL"), a.toplam);
    yukleniyor_ = y;
}

void TFRezerIsl::odakla(QWidget* w) {
    // Queued: the focus is moving elsewhere right now.
    QTimer::singleShot(0, w, [w] { w->setFocus(); });
}

void TFRezerIsl::TarihKutusuBirakildi(TarihAlani k) {
    if (KayitModu() == 0)
        return;
    TarihAlanlari a = tarihAlanlari();
    const TarihKuraliSonucu s = TarihKurali(k, a, ProgramTarihi(*DMSTOK->bag));
    tarihAlanlariniYaz(a);
    if (!s.uyari.isEmpty())
        DMSTOK->Uyari(s.uyari);
    if (s.odak == TarihAlani::Giris)
        odakla(tarih(QStringLiteral("TXTRGTAR")));
    else if (s.odak == TarihAlani::Cikis)
        odakla(tarih(QStringLiteral("TXTRCITAR")));
}

void TFRezerIsl::kimlikRengi() {
    QLineEdit* e = metin(QStringLiteral("TXTTCKIMLIK"));
    // Any text, also an 11-character passport number, only colours the box.
    const QColor renk = TCKimlikGecerli(e->text()) ? QColor(0xC0, 0xDC, 0xC0) : QColor(0xFF, 0x80, 0x80);
    e->setStyleSheet(QStringLiteral("QLineEdit { background-color: %1; }").arg(renk.name()));
}

void TFRezerIsl::kutuBirakildi(QWidget* w) {
    if (yukleniyor_)
        return;
    const QString ad = w->objectName();
    TDMSTOK& dm = *DMSTOK;
    if (ad == QLatin1String("TXTTCKIMLIK")) {
        kimlikRengi();
        const QString tc = metin(ad)->text().trimmed();
        if (KayitModu() != 0 && !tc.isEmpty())
            KaraListeUyarisi(*dm.bag, tc, true);
        return;
    }
    if (KayitModu() == 0)
        return;
    if (ad == QLatin1String("TXTRGTAR"))
        TarihKutusuBirakildi(TarihAlani::Giris);
    else if (ad == QLatin1String("TXTGECE"))
        TarihKutusuBirakildi(TarihAlani::Gece);
    else if (ad == QLatin1String("TXTRCITAR"))
        TarihKutusuBirakildi(TarihAlani::Cikis);
    else if (ad == QLatin1String("TXTODAUCTL") || ad == QLatin1String("TXTDEPOZIT") || ad == QLatin1String("TXTTOPODATL")) {
        // A refused amount is the box's own to say; the rules go on with accepted ones.
        if (!kutu<kp::ui::MoneyBox>(ad)->acceptable())
            return;
        if (ad == QLatin1String("TXTODAUCTL"))
            TarihKutusuBirakildi(TarihAlani::Ucret);
    } else if (ad == QLatin1String("TXTCINSIYET")) {
        const QString c = metin(ad)->text();
        if (c != QLatin1String("E") && c != QLatin1String("K"))
            dm.Uyari(QStringLiteral("Cinsiyet Erkek için E veya  Kadın için K olabilir."));
    } else if (ad == QLatin1String("TXTADSOYADI")) {
        const QString s = metin(ad)->text().trimmed();
        if (KayitModu() == 2 && !s.isEmpty())
            KaraListeUyarisi(*dm.bag, s, false);
    } else if (ad == QLatin1String("CBUYRUKADI")) {
        const QVariant kod = dm.bag->scalar(QStringLiteral("SELECT KOD FROM UYRUK WHERE ULKE = :U"),
                                            {{QStringLiteral("U"), liste(ad)->currentText()}});
        if (!kod.isNull())
            metin(QStringLiteral("TXTUYRUK"))->setText(kod.toString());
    } else if (ad == QLatin1String("CBCARIKODUADI")) {
        const QVariant kod = dm.bag->scalar(QStringLiteral("SELECT MKODU FROM CARILER WHERE UNVAN = :U"),
                                            {{QStringLiteral("U"), liste(ad)->currentText()}});
        if (!kod.isNull())
            metin(QStringLiteral("TXTCARIKODU"))->setText(kod.toString());
    } else if (ad == QLatin1String("cbRODATIPNO")) {
        if (metin(QStringLiteral("TXTODANO"))->text().trimmed().isEmpty())
            QTimer::singleShot(0, this, &TFRezerIsl::OdaSec);
    }
}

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
                // Delete in the account list takes the account off the card.
                if (w == liste(QStringLiteral("CBCARIKODUADI"))) {
                    liste(QStringLiteral("CBCARIKODUADI"))->setCurrentIndex(-1);
                    metin(QStringLiteral("TXTCARIKODU"))->clear();
                    return true;
                }
                break;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                if (w == metin(QStringLiteral("TXTADSOYADI"))) {
                    if (id() == 0 && !metin(QStringLiteral("TXTADSOYADI"))->text().trimmed().isEmpty()) {
                        kutuBirakildi(w);
                        IsimBul();
                    } else {
                        liste(QStringLiteral("cbUYE"))->setFocus();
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
    kutu<QLabel>(QStringLiteral("LBakiye"))->setText(BakiyeEtiketMetni(tutar));
    paraYaz(QStringLiteral("CURBAKIYE"), tutar);
}

void TFRezerIsl::RezBakiye() {
    const qint64 no = id();
    if (no == 0)
        return;
    TDMSTOK& dm = *DMSTOK;
    bakiyeGoster(KALAN(*dm.bag, no));
    dm.IslemYap([&] { AnBakYaz(*dm.bag, no); });
}

void TFRezerIsl::CariBakiyeGoster() {
    bakiyeGoster(CariBakiye(*DMSTOK->bag, metin(QStringLiteral("TXTCARIKODU"))->text()));
}

// --- save ----------------------------------------------------------------------------------------

bool TFRezerIsl::Kaydet() {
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
    if (p > tarih(QStringLiteral("TXTRCITAR"))->date()) {
        dm.Uyari(CikisTarihiYanlisMesaji);
        tarih(QStringLiteral("TXTRCITAR"))->setFocus();
        return false;
    }
    if (liste(QStringLiteral("TXTODEYEN"))->currentText() == QLatin1String("ACENTA") &&
        metin(QStringLiteral("TXTCARIKODU"))->text().isEmpty()) {
        liste(QStringLiteral("CBCARIKODUADI"))->setFocus();
        return false;
    }
    if (metin(QStringLiteral("TXTODANO"))->text().trimmed().isEmpty() &&
        dm.AyarOku(Hotel, QStringLiteral("ODASIZREZYOK"), QStringLiteral("0")) == QLatin1String("1")) {
        dm.Uyari(QStringLiteral("Odasız revervasyon kabul edilmiyor"));
        return false;
    }
    RezervasKaydetAyari a;
    // The overlap question comes before the card's checks.
    const CakismaCevabi cakisma =
        CakismaSorusu(dm, id(), metin(QStringLiteral("TXTODANO"))->text(), tarih(QStringLiteral("TXTRGTAR"))->date(),
                      tarih(QStringLiteral("TXTRCITAR"))->date(), a);
    if (cakisma == CakismaCevabi::Dur)
        return false;
    a.cakismaOnaylandi = cakisma == CakismaCevabi::Devam;
    RezervasyonKontrolu k;
    k.adSoyadi = metin(QStringLiteral("TXTADSOYADI"))->text();
    k.giris = tarih(QStringLiteral("TXTRGTAR"))->date();
    k.cikis = tarih(QStringLiteral("TXTRCITAR"))->date();
    k.misafirTipi = liste(QStringLiteral("cbUYE"))->currentText();
    k.uyruk = metin(QStringLiteral("TXTUYRUK"))->text();
    k.gece = sayi(QStringLiteral("TXTGECE"))->value();
    k.kisi = sayi(QStringLiteral("TXTKKKALACAK"))->value();
    k.odaTipi = liste(QStringLiteral("cbRODATIPNO"))->currentText();
    if (const QString m = RezervasyonKontrol(k); !m.isEmpty()) {
        dm.Uyari(m);
        return false;
    }
    paraYaz(QStringLiteral("TXTTOPODATL"), OdaToplami(k.gece, para(QStringLiteral("TXTODAUCTL"))));

    a.logKullanici = metin(QStringLiteral("TXTDEGISIKLIK"))->text();
    a.tcheckinYenidenAc = DisaridanAcildi;
    bool degismis = false;
    if (KayitModu() == 1) {
        a.okunanSatir = okunan_;
        a.gosterilen = gosterilen_;
        a.degismisBulundu = &degismis;
    }
    const qint64 no = RezervasKaydet(dm, id(), Degerler(), a);
    if (no == 0) {
        if (degismis)
            yenidenOku();
        return false;
    }
    metin(QStringLiteral("TXTID"))->setText(QString::number(no));
    okunan_ = RezervasSatiriOku(*dm.bag, no);
    gosterilen_ = Degerler();
    setKayitModu(0);
    panellerAcik(false);
    beraberleriBagla();
    RezBakiye();
    return true;
}

// Another workstation changed the row under the edit: the card shows it as stored now.
void TFRezerIsl::yenidenOku() {
    setKayitModu(0);
    panellerAcik(false);
    RezervasyonGoster(QString::number(id()));
    RezBakiye();
}

void TFRezerIsl::KaydetKapat() {
    Kaydet();
    close();
}

// --- edit, new, duplicate --------------------------------------------------------------------------

void TFRezerIsl::YeniKart() {
    if (!oturum().AktifKullanici.EKLE || KayitModu() != 0)
        return;
    YeniRezervasyon();
    PageControl1->setCurrentIndex(0);
    metin(QStringLiteral("TXTADSOYADI"))->setFocus();
}

void TFRezerIsl::Duzelt() {
    if (!oturum().AktifKullanici.DUZELT)
        return;
    TDMSTOK& dm = *DMSTOK;
    if (metin(QStringLiteral("TXTDURUM"))->text() != QLatin1String("R")) {
        dm.Uyari(QStringLiteral("Onaylanmayan kayıt İşlem Durduruldu"));
        return;
    }
    // The lock as stored now, not as the card showed it.
    if (KilitliMi(*dm.bag, id(), oturum().KullaniciAdi()) ||
        (liste(QStringLiteral("RGKILITLE"))->currentIndex() == 1 &&
         BaskaKullaniciKilitli(QStringLiteral("1"), metin(QStringLiteral("TXTKILITLEYEN"))->text(), oturum().KullaniciAdi()))) {
        dm.Uyari(KilitliKayitMesaji);
        return;
    }
    if (KayitModu() != 0 || id() == 0)
        return;
    RezervasyonGoster(QString::number(id()));
    if (metin(QStringLiteral("TXTDURUM"))->text() != QLatin1String("R")) {
        dm.Uyari(DegismisKayitMesaji);
        return;
    }
    panellerAcik(true);
    setKayitModu(1);
    metin(QStringLiteral("TXTDEGISTAR"))->setText(tarihMetin(QDate::currentDate()));
    metin(QStringLiteral("TXTDEGISIKLIK"))->setText(oturum().KullaniciAdi());
    PageControl1->setCurrentIndex(0);
    metin(QStringLiteral("TXTADSOYADI"))->setFocus();
    RezBakiye();
}

void TFRezerIsl::Cogalt() {
    if (!oturum().AktifKullanici.EKLE || id() == 0)
        return;
    TDMSTOK& dm = *DMSTOK;
    if (ProgramTarihi(*dm.bag) > tarih(QStringLiteral("TXTRGTAR"))->date()) {
        dm.Uyari(GirisBugundenKucukMesaji);
        return;
    }
    if (KayitModu() != 0)
        return;
    yukleniyor_ = true;
    panellerAcik(true);
    setKayitModu(2);
    metin(QStringLiteral("TXTDURUM"))->setText(QStringLiteral("R"));
    metin(QStringLiteral("TXTID"))->setText(QStringLiteral("0"));
    metin(QStringLiteral("TXTRANO"))->setText(oturum().KullaniciAdi());
    girisTarihi_ = QDate::currentDate();
    metin(QStringLiteral("TXTTARIH"))->setText(tarihMetin(girisTarihi_));
    for (const char* k : {"TXTTCKIMLIK", "TXTBABAADI", "TXTANAADI", "TXTDOGUMYERI", "TXTIL", "TXTILCE",
                          "TXTKIMSERINO", "TXTDOGTAR", "TXTODANO", "TXTADSOYADI"})
        metin(QString::fromLatin1(k))->clear();
    metin(QStringLiteral("TXTCINSIYET"))->setText(QStringLiteral("E"));
    // The copy is a booking of its own: not locked, no editor yet.
    liste(QStringLiteral("RGKILITLE"))->setCurrentIndex(0);
    metin(QStringLiteral("TXTKILITLEYEN"))->clear();
    metin(QStringLiteral("TXTDEGISIKLIK"))->clear();
    metin(QStringLiteral("TXTDEGISTAR"))->clear();
    metin(QStringLiteral("TXTALAN2"))->clear();
    GridBeraber->setDataset(nullptr);
    kimlikRengi();
    yukleniyor_ = false;
    PageControl1->setCurrentIndex(0);
    metin(QStringLiteral("TXTADSOYADI"))->setFocus();
    bakiyeGoster(Para());
}

// --- check-in ------------------------------------------------------------------------------------

bool TFRezerIsl::konaklamayaAl(const QString& yeniOda) {
    bool degismis = false;
    if (KonaklamayaAl(*DMSTOK, id(), Degerler(), okunan_, gosterilen_, yeniOda, QDateTime::currentDateTime(),
                      &degismis))
        return true;
    if (degismis)
        yenidenOku();
    return false;
}

void TFRezerIsl::GirisYap() {
    TDMSTOK& dm = *DMSTOK;
    if (!oturum().AktifKullanici.DUZELT || id() == 0)
        return;
    if (tarih(QStringLiteral("TXTRGTAR"))->date() != ProgramTarihi(*dm.bag)) {
        dm.Uyari(QStringLiteral("Giriş tarihi program tarihi farklı\r\n Tarihleri kontrol edin"));
        return;
    }
    if (sayi(QStringLiteral("TXTREZODASAY"))->value() > 1) {
        dm.Uyari(QStringLiteral("Oda Sayısı birden fazla\r\n rezervasyon bölün"));
        return;
    }
    if (KayitModu() != 0)
        return;
    if (!dm.Onay(QStringLiteral("Misafir Girişi\r\nMisafir Girişi Yapılsın mı?")))
        return;
    const bool odali = !metin(QStringLiteral("TXTODANO"))->text().trimmed().isEmpty();
    const bool ayni = liste(QStringLiteral("RGGRUP"))->currentIndex() == 0;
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
    const QString secilen = odaSecici();
    if (secilen.isEmpty()) {
        dm.Uyari(QStringLiteral("Oda Seçmediğiniz İçin Kayıt Konaklamaya Alınamadı"));
        return;
    }
    if (konaklamayaAl(secilen)) {
        metin(QStringLiteral("TXTODANO"))->setText(secilen);
        dm.Uyari(QStringLiteral("Rezervasyon konaklamaya alındı"));
    }
}

// --- pickers -------------------------------------------------------------------------------------

// The free-room picker on the card's dates, adults and room type; the room picked or "".
QString TFRezerIsl::odaSecici() {
    OdaSecimIstegi istek;
    istek.giris = tarih(QStringLiteral("TXTRGTAR"))->date();
    istek.cikis = tarih(QStringLiteral("TXTRCITAR"))->date();
    istek.IstenenKisi = sayi(QStringLiteral("TXTKKKALACAK"))->value();
    istek.IstenenOdaTipi = liste(QStringLiteral("cbRODATIPNO"))->currentText();
    istek.aciklama = QStringLiteral("Rezervasyon");
    if (OdaSecici)
        return OdaSecici(istek);
    QString secilen;
    TFOdaTarAralik f(istek, this);
    f.TekSecimHedefi([&](const QString& oda) { secilen = oda; });
    kp::ui::ModalScope kapsam;
    f.exec();
    return secilen;
}

void TFRezerIsl::OdaSec() {
    TDMSTOK& dm = *DMSTOK;
    if (KayitModu() == 0) {
        dm.Uyari(QStringLiteral("Kayıt açık değil !"));
        return;
    }
    if (liste(QStringLiteral("cbRODATIPNO"))->currentText().trimmed().isEmpty()) {
        dm.Uyari(QStringLiteral("Oda Tipi Seç"));
        liste(QStringLiteral("cbRODATIPNO"))->setFocus();
        return;
    }
    if (sayi(QStringLiteral("TXTKKKALACAK"))->value() <= 0) {
        dm.Uyari(QStringLiteral("Kişi yaz"));
        sayi(QStringLiteral("TXTKKKALACAK"))->setFocus();
        return;
    }
    if (!tarih(QStringLiteral("TXTRCITAR"))->date().isValid()) {
        dm.Uyari(QStringLiteral("Çıkış Tarihini yaz"));
        tarih(QStringLiteral("TXTRCITAR"))->setFocus();
        return;
    }
    if (sayi(QStringLiteral("TXTREZODASAY"))->value() != 0) {
        dm.Uyari(QStringLiteral("Oda Sayısı 1 den fazla önce rezervasyonu bölün sonra oda seçin"));
        return;
    }
    if (const QString oda = odaSecici(); !oda.isEmpty())
        metin(QStringLiteral("TXTODANO"))->setText(oda);
    metin(QStringLiteral("TXTNOTE"))->setFocus();
}

void TFRezerIsl::IsimBul() {
    const QString ad = metin(QStringLiteral("TXTADSOYADI"))->text().trimmed();
    if (ad.isEmpty())
        return;
    if (KayitModu() != 0) {
        if (GecmisMisafirSec(this, ad, {}, QStringLiteral("Rezervasyona Misafir Seç"), KartTuru::Misafir)) {
            // The picked person's nationality code: show its country too.
            const QString kod = metin(QStringLiteral("TXTUYRUK"))->text();
            UyrukDoldur(kod);
            CariDoldur(metin(QStringLiteral("TXTCARIKODU"))->text());
            kimlikRengi();
        }
    }
    liste(QStringLiteral("cbUYE"))->setFocus();
}

void TFRezerIsl::FaturaMusterisiSec() {
    if (KayitModu() == 0)
        return;
    TFMisListe::ListeAc();
    {
        TFMisListe f(this);
        f.setWindowTitle(QStringLiteral("Rezervasyon Misafir Listesi"));
        f.SecimHedefi([this](const QString& mkodu) { metin(QStringLiteral("TXTMKODU"))->setText(mkodu); });
        kp::ui::ModalScope kapsam;
        f.exec();
    }
    metin(QStringLiteral("TXTODAMESAJI"))->setFocus();
}

void TFRezerIsl::MisafirKartKodunuSil() {
    if (KayitModu() != 0)
        metin(QStringLiteral("TXTMKODU"))->clear();
}

void TFRezerIsl::MisafirTipiTanimlari() {
    TanimListesiAc(KonaklamaTipiTanimi(), this);
    listeleriDoldur();
    if (KayitModu() != 0)
        liste(QStringLiteral("cbUYE"))->setFocus();
}

void TFRezerIsl::OdaListesi() {
    TanimListesiAc(OdaTanimi(), this);
}

void TFRezerIsl::CariListesi() {
    if (KayitModu() != 0)
        return;
    TFCariListe::Ac(this, QStringLiteral("Rezervasyon Cari Listesi"));
    CariDoldur(metin(QStringLiteral("TXTCARIKODU"))->text());
}

// --- folio and deposit -----------------------------------------------------------------------------

void TFRezerIsl::FolyoListesi() {
    if (KayitModu() != 0 || id() == 0)
        return;
    FolyoAc(this, id(), FolyoKipi::Rezervasyon);
    RezBakiye();
}

void TFRezerIsl::DepozitAl() {
    TDMSTOK& dm = *DMSTOK;
    if (KayitModu() != 0) {
        RezBakiye();
        return;
    }
    if (!oturum().AktifKullanici.EKLE || id() == 0)
        return;
    const Para depozit = para(QStringLiteral("TXTDEPOZIT"));
    if (depozit.isZeroKurus()) {
        dm.Uyari(QStringLiteral("Depozit 0 Olamaz"));
        return;
    }
    // The dialog reads the booking from tcheckin.
    if (!dm.tcheckin.isOpen() || !dm.tcheckin.locate(QStringLiteral("ID"), id()))
        dm.TabloAc(dm.tcheckin, QStringLiteral("REZERVAS"), QStringLiteral("ID = :ID"), {{QStringLiteral("ID"), id()}}, {});
    TFFolyoIsl f(this);
    f.AdvGlowButton1->setVisible(false);
    f.KonaklamaBilgisiYaz();
    f.YeniIslem();
    const bool varMi = dm.bag->scalar(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL WHERE NOTE = 'Depozit' AND FOLYONO = :F"),
                                      {{QStringLiteral("F"), id()}}).toInt() > 0;
    if (!varMi) {
        f.TXTFOLYONO->setText(QString::number(id()));
        f.LBLEKBILGI->setText(metin(QStringLiteral("TXTODANO"))->text() + QLatin1Char(' ') +
                              metin(QStringLiteral("TXTADSOYADI"))->text());
        f.setTutar(depozit);
        f.TXTNOTE->setText(QStringLiteral("Depozit"));
        f.DepartmanListele(dm.AyarOku(Hotel, QStringLiteral("DepozitKodu"), QStringLiteral("90")), QStringLiteral("3"));
        f.CBKISINO->setCurrentText(liste(QStringLiteral("TXTODEYEN"))->currentText() == QLatin1String("ACENTA")
                                       ? QStringLiteral("A") : QStringLiteral("1"));
        f.PLNBAKIYE->setText(depozit.toString(2));
    } else {
        f.PLNBAKIYE->setText(Para().toString(2));
    }
    {
        kp::ui::ModalScope kapsam;
        f.exec();
    }
    RezBakiye();
}

// --- companions ------------------------------------------------------------------------------------

void TFRezerIsl::YeniBeraberindeki() {
    TDMSTOK& dm = *DMSTOK;
    if (!oturum().AktifKullanici.EKLE)
        return;
    if (KayitModu() == 1) {
        dm.Uyari(QStringLiteral("Açık kayıt var, kaydedin ya da iptal edin"));
        return;
    }
    if (KayitModu() == 2 || id() == 0)
        return;
    const int kisi = sayi(QStringLiteral("TXTKKKALACAK"))->value();
    const int cocuk = sayi(QStringLiteral("TXTKACCOCUK"))->value();
    if (kisi == 1 && cocuk == 0) {
        dm.Uyari(QStringLiteral("Tek Kişi eklenemez"));
        return;
    }
    if (sayi(QStringLiteral("TXTREZODASAY"))->value() > 0) {
        dm.Uyari(QStringLiteral("Çoklu Oda Seçimi Beraberindeki Olmaz"));
        return;
    }
    const bool ayni = liste(QStringLiteral("RGGRUP"))->currentIndex() == 0;
    if (ayni && BeraberSayisi(*dm.bag, id()) >= kisi + cocuk) {
        dm.Uyari(KisiFazlaMesaji);
        return;
    }
    TFRezBerIsl f(this);
    f.KartCikisi = tarih(QStringLiteral("TXTRCITAR"))->date();
    f.Kestaneodasec->setEnabled(!ayni);
    f.BeraberBilgisiYaz(id(), metin(QStringLiteral("TXTODANO"))->text(), metin(QStringLiteral("TXTCARIKODU"))->text(),
                        metin(QStringLiteral("TXTIL"))->text(), metin(QStringLiteral("TXTILCE"))->text(),
                        para(QStringLiteral("TXTODAUCTL")), sayi(QStringLiteral("TXTGECE"))->value(),
                        tarih(QStringLiteral("TXTRGTAR"))->date(), tarih(QStringLiteral("TXTRCITAR"))->date(),
                        metin(QStringLiteral("TXTADRES"))->text(), para(QStringLiteral("TXTTOPODATL")),
                        liste(QStringLiteral("TXTKONTIPI"))->currentText());
    f.UyrukDoldur(metin(QStringLiteral("TXTUYRUK"))->text());
    f.MisafirTipiDoldur(liste(QStringLiteral("cbUYE"))->currentText());
    f.OdaTipiDoldur(liste(QStringLiteral("cbRODATIPNO"))->currentText());
    f.PansiyonTipiDoldur(liste(QStringLiteral("TXTKONTIPI"))->currentText());
    if (dm.AyarOku(Hotel, QStringLiteral("BeraberindeOdaUcretVar"), QStringLiteral("1")) == QLatin1String("0")) {
        f.ucretSifirla();
    }
    f.YeniBeraber();
    f.BTNEKLE->setVisible(false);
    {
        kp::ui::ModalScope kapsam;
        f.exec();
    }
    if (dm.Qberaber.isOpen())
        dm.Qberaber.requery();
}

void TFRezerIsl::BeraberindekiGoster() {
    TDMSTOK& dm = *DMSTOK;
    if (KayitModu() != 0 || !GridBeraber->dataset())
        return;
    kp::db::Dataset& b = dm.Qberaber;
    if (!b.isOpen() || b.isEmpty() || b.field(QStringLiteral("ID")).isNull())
        return;
    const qint64 berId = b.field(QStringLiteral("ID")).asInt64();
    TFRezBerIsl f(this);
    f.KartCikisi = tarih(QStringLiteral("TXTRCITAR"))->date();
    f.UyrukDoldur(b.field(QStringLiteral("UYRUK")).asString());
    f.MisafirTipiDoldur(b.field(QStringLiteral("UYE")).asString());
    f.OdaTipiDoldur(b.field(QStringLiteral("ODATIPI")).asString());
    f.PansiyonTipiDoldur(liste(QStringLiteral("TXTKONTIPI"))->currentText());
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
    auto ac = [](kp::db::Dataset& ds, const QString& sql, const QString& ad, const QVariant& deger) {
        ds.close();
        ds.setSql(sql);
        ds.clearParams();
        ds.setParam(ad, deger);
        ds.open();
    };
    ac(dm.QREZ, QStringLiteral("SELECT * FROM REZERVAS WHERE ID = :ID"), QStringLiteral("ID"), id());
    ac(dm.QYBERE, QStringLiteral("SELECT * FROM BERABER WHERE RFNO = :ID ORDER BY ID"), QStringLiteral("ID"), id());
    ac(dm.QYFAT, QStringLiteral("SELECT * FROM EFATURA WHERE MKODU = :M"), QStringLiteral("M"), QString::number(id()));
    RaporIstegi istek(QStringLiteral("BeyRezYaz"));
    istek.kume(QStringLiteral("DBQREZ"), dm.QREZ).kume(QStringLiteral("DBQYBERE"), dm.QYBERE).kume(QStringLiteral("DBQYFAT"), dm.QYFAT);
    istek.secenek.TOPLAM = RezervasyonYaziToplami(*dm.bag, id(), para(QStringLiteral("TXTTOPODATL")));
    return istek;
}

void TFRezerIsl::Yazdir() {
    if (KayitModu() != 0 || id() == 0)
        return;
    TDMSTOK& dm = *DMSTOK;
    RaporSec(YaziIstegi(), this);
    dm.QREZ.close();
    dm.QYBERE.close();
    dm.QYFAT.close();
}

void TFRezerIsl::KaraListe() {
    TfKaraListe::ListeAc();
    TfKaraListe f(this);
    kp::ui::ModalScope kapsam;
    f.exec();
}

void TFRezerIsl::KaraListeyeEkle() {
    TDMSTOK& dm = *DMSTOK;
    if (!oturum().AktifKullanici.EKLE)
        return;
    const QString ad = metin(QStringLiteral("TXTADSOYADI"))->text().trimmed();
    const QString uye = liste(QStringLiteral("cbUYE"))->currentText().trimmed();
    const QString tc = metin(QStringLiteral("TXTTCKIMLIK"))->text().trimmed();
    if (ad.isEmpty() || uye.isEmpty() || tc.isEmpty())
        return;
    if (!dm.Onay(ad + QStringLiteral(" Adlı kişiKara listeye Yazılacaktır.\r\n Emin misiniz ? ")))
        return;
    // The reason is asked before anything is written; the save checks the number again.
    const auto neden = KaraListeNedeniSor();
    if (!neden)
        return;
    KaraKayit k;
    k.ADSOYADI = ad;
    k.UYE = uye;
    k.TCKIMLIK = tc;
    k.ACIKLAMA = *neden;
    k.KULLANICI = oturum().KullaniciAdi();
    k.TARIH = QDate::currentDate();
    const KaraKayitSonucu s = KaraKaydet(*dm.bag, k);
    if (!s.tamam && !s.mesaj.isEmpty())
        dm.Uyari(s.mesaj);
}
