/*
 * Edits a new sales invoice on a 29-line grid and shows a saved invoice read-only, switching
 * between the two by the text of PANELISMI: "Yeni Kayıt" means new mode, and an empty label means
 * show mode. B_YENIClick enters new mode; entering a grid cell marks and fills its line
 * (HucreGiris), edits recalculate that line and the totals (hesapla, ToplamHesapla), and Kaydet
 * hands the header and every line to FaturaKaydet and then shows the stored invoice through
 * FaturaGoster. The flag hesaplaniyor_ is raised around every programmatic grid write so the
 * grid's signals do not recalculate in a loop. Button actions run through calistir, and printing,
 * account picking and showing go through static hooks that can be replaced.
 */
#include "accounts/efaturaisl.h"
#include "platform/money/typed_amount.h"

#include "accounts/carigorunum.h"
#include "accounts/cariliste.h"
#include "accounts/efatura.h"
#include "accounts/faturaliste.h"
#include "accounts/sayioku.h"
#include "platform/db/dataset.h"
#include "platform/db/dataset_model.h"
#include "platform/sys/crash.h"
#include "platform/ui/messages.h"
#include "platform/ui/typed_boxes.h"
#include "hotel/dms.h"
#include "hotel/konakhizmet.h"
#include "hotel/oturum.h"
#include "hotel/programtarihi.h"
#include "hotel/sonrakikod.h"
#include "hotel/yardimci.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using kp::Para;

namespace {

// Fixed line count of the entry grid; izgaraTemizle and SatirSil restore it.
constexpr int SatirSayisi = 29;
// Grid column order; hucreYaz right-aligns every column from KKdv on, so numeric columns must stay
// after KAciklama.
enum Kolon { KIsaret, KAciklama, KKdv, KAdet, KBrut, KFiyat, KKdvTutar, KTrz, KTrzTutar, KTutar, KolonSayisi };

// Mode marker: YeniMod compares PANELISMI's text with this.
const QString YeniKayit = QStringLiteral("Yeni Kayıt");

// A negative amount is written as "-₺" followed by its absolute value at 2 decimals; others as "₺"
// and the value.
QString paraMetni(const Para& p) {
    return p < Para() ? QStringLiteral("-₺") + (-p).toString(2) : QStringLiteral("₺") + p.toString(2);
}

// Reads back a text written by paraMetni; the sign is removed and a text that does not parse
// counts as zero.
Para metinPara(const QString& s) {
    QString t = s;
    t.remove(QStringLiteral("₺"));
    return kp::parseTypedAmount(t).value_or(Para());
}

// Numbers only in the numeric columns of the line grid.
class SayiDelegesi : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Only line edits get the extra rules; other editors are returned untouched.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        QWidget* w = QStyledItemDelegate::createEditor(parent, o, i);
        // Example: "1.250,75" and "0,1234" are accepted while typing; "1,23456" is not, having
        // five decimals.
        if (auto* e = qobject_cast<QLineEdit*>(w); e && i.column() != KAciklama) {
            // Typed the Turkish way: dots group thousands, the comma is the decimal separator.
            e->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("^[0-9.]{0,16}(,[0-9]{0,4})?$")), e));
        }
        // The description column is limited to 100 characters.
        if (auto* e = qobject_cast<QLineEdit*>(w); e && i.column() == KAciklama)
            e->setMaxLength(100);
        return w;
    }
    // A number cell takes the amount as the money boxes read it; a text they refuse is said
    // and the cell keeps its value.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& i) const override {
        auto* e = qobject_cast<QLineEdit*>(editor);
        // The mark and description columns store their text as typed.
        if (!e || i.column() == KAciklama || i.column() == KIsaret) {
            QStyledItemDelegate::setModelData(editor, model, i);
            return;
        }
        const auto p = kp::parseTypedAmount(e->text(), 4, false);
        // A refused text leaves the cell's previous value and shows the text in the warning.
        if (!p) {
            kp::ui::messages().warning(QStringLiteral("'") + e->text() + QStringLiteral("' geçerli bir tutar değil."));
            return;
        }
        // An empty entry clears the cell; any other is stored in FaturaHucreMetni form, the same
        // form computed cells use.
        model->setData(i, e->text().trimmed().isEmpty() ? QString() : FaturaHucreMetni(*p), Qt::EditRole);
    }
};

// An empty colour removes the style sheet instead of writing an empty background.
void renk(QLineEdit* e, const QString& css) { e->setStyleSheet(css.isEmpty() ? QString() : QStringLiteral("QLineEdit{background:%1}").arg(css)); }

} // namespace

std::function<void(TFEFaturaIsl&, const QString&)>& TFEFaturaIsl::Yazici() {
    // Empty unless set elsewhere, in which case Yazdir does nothing.
    static std::function<void(TFEFaturaIsl&, const QString&)> f;
    return f;
}

std::function<void(TFEFaturaIsl&)>& TFEFaturaIsl::CariListeAcici() {
    // The account list under its invoice caller key: the pick becomes the buyer.
    static std::function<void(TFEFaturaIsl&)> f = [](TFEFaturaIsl& p) {
        // The window's buyer boxes are handed to the account list as its target.
        FaturaAliciKutulari k;
        k.txtAliciVKN = p.txtAliciVKN;
        k.TXTAliciMail = p.TXTAliciMail;
        k.txtMKODU = p.txtMKODU;
        k.TXTCARIKODU = p.TXTCARIKODU;
        k.txtAdres = p.txtAdres;
        k.txtVergiDairesi = p.txtVergiDairesi;
        k.txtUnvan = p.txtUnvan;
        k.TXTMersisNo = p.TXTMersisNo;
        k.TXTTicaretSicilNo = p.TXTTicaretSicilNo;
        k.TXTCountryCode = p.TXTCountryCode;
        k.TXTCountryName = p.TXTCountryName;
        k.TXTParaBirimiCode = p.TXTParaBirimiCode;
        k.TXTParaBirimiName = p.TXTParaBirimiName;
        k.TXTAdi = p.TXTAdi;
        k.TXTSoyadi = p.TXTSoyadi;
        k.TXTEFatura = p.TXTEFatura;
        k.TXTWebSite = p.TXTWebSite;
        k.TXTILCE = p.TXTILCE;
        k.TXTIL = p.TXTIL;
        k.txtMukTipi = p.txtMukTipi;
        k.TXTSenaryo = p.TXTSenaryo;
        TFCariListe::Ac(&p, FaturaCariBasligi, FaturaCariHedefi(k));
    };
    return f;
}

std::function<void(TFEFaturaIsl&)>& TFEFaturaIsl::Gosterici() {
    // Replaceable: the default runs the dialog modally inside a ModalScope.
    static std::function<void(TFEFaturaIsl&)> f = [](TFEFaturaIsl& p) {
        kp::ui::ModalScope kapsam;
        p.exec();
    };
    return f;
}

void FaturaPenceresiGoster(TFEFaturaIsl& f) {
    // Every display of the window goes through the hook, so a replacement sees each one.
    TFEFaturaIsl::Gosterici()(f);
}

TFEFaturaIsl::TFEFaturaIsl(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FEFaturaIsl"));
    setWindowTitle(QStringLiteral("Fatura İşlemleri"));
    kur();
}

TFEFaturaIsl::~TFEFaturaIsl() = default;

namespace {

// A box the window keeps read-only in every mode.
const char* const KendiSaltOkunur = "kp_kendiSaltOkunur";

} // namespace

void TFEFaturaIsl::kur() {
    // Every box is registered in kutular_ under the given column name or its object name without
    // the first three characters, upper-cased: "txtFaturaNo" gives "FATURANO", and TXTILCE with
    // "Ilce" gives "ILCE". FaturaGoster matches database field names against these keys. The
    // read-only choice is kept as a property so kutulariAc can restore it, and the event filter
    // serves Enter navigation and the focus-out checks.
    auto kutu = [this](const char* ad, const QString& kolon = {}, int uzunluk = 0, bool salt = false) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(ad));
        if (uzunluk > 0)
            e->setMaxLength(uzunluk);
        e->setReadOnly(salt);
        e->setProperty(KendiSaltOkunur, salt);
        kutular_.insert((kolon.isEmpty() ? QString::fromLatin1(ad).mid(3) : kolon).toUpper(), e);
        e->installEventFilter(this);
        return e;
    };
    auto dugme = [this](const char* ad, const QString& yazi) {
        auto* b = new QPushButton(yazi, this);
        b->setObjectName(QString::fromLatin1(ad));
        // Not auto-default, so Enter in a box never presses a button.
        b->setAutoDefault(false);
        return b;
    };

    TXTID = kutu("TXTID", {}, 0, true);
    txtFaturaNo = kutu("txtFaturaNo", {}, 100);
    txtMKODU = kutu("txtMKODU", {}, 20, true);
    TXTCARIKODU = kutu("TXTCARIKODU", {}, 20);
    TXTFaturaTarih = kutu("TXTFaturaTarih", {}, 0, true);
    TXTSEVKTAR = kutu("TXTSEVKTAR", {}, 0, true);
    TXTSEVKSAAT = kutu("TXTSEVKSAAT", {}, 0, true);
    TXTEFatura = kutu("TXTEFatura");
    // At most two digits with an optional minus sign; the number selects the invoice series in
    // SonFaturaNo and SonrakiFaturaNo.
    TXTEFatura->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^-?[0-9]{0,2}$")), TXTEFatura));
    txtMukTipi = kutu("txtMukTipi", {}, 50);
    TXTFaturaTipi = kutu("TXTFaturaTipi", {}, 50);
    txtUnvan = kutu("txtUnvan", {}, 250);
    txtAliciVKN = kutu("txtAliciVKN", {}, 20);
    kp::ui::setDigitsOnly(txtAliciVKN);
    txtVergiDairesi = kutu("txtVergiDairesi", {}, 40);
    TXTAliciMail = kutu("TXTAliciMail", {}, 100);
    txtAdres = kutu("txtAdres", {}, 100);
    TXTILCE = kutu("TXTILCE", QStringLiteral("Ilce"), 100);
    TXTIL = kutu("TXTIL", QStringLiteral("Il"), 100);
    TXTCountryName = kutu("TXTCountryName", {}, 100);
    TXTCountryCode = kutu("TXTCountryCode", {}, 20, true);
    TXTAdi = kutu("TXTAdi", {}, 100);
    TXTSoyadi = kutu("TXTSoyadi", {}, 100);
    TXTTcKimlikNo = kutu("TXTTcKimlikNo", {}, 11);
    kp::ui::setDigitsOnly(TXTTcKimlikNo);
    TXTUUID = kutu("TXTUUID", {}, 0, true);
    TXTETTN = kutu("TXTETTN", {}, 0, true);
    TXTGonderim = kutu("TXTGonderim", {}, 0, true);
    TXTSenaryo = kutu("TXTSenaryo", {}, 0, true);
    TXTWebSite = kutu("TXTWebSite", {}, 0, true);
    TXTIrsaliyeTarih = kutu("TXTIrsaliyeTarih", {}, 0, true);
    TXTGRUPKODU = kutu("TXTGRUPKODU", {}, 20);
    TXTFOLYONO = kutu("TXTFOLYONO", {}, 20);
    TXTMersisNo = kutu("TXTMersisNo", {}, 100);
    TXTHizmetNo = kutu("TXTHizmetNo", {}, 100);
    TXTTicaretSicilNo = kutu("TXTTicaretSicilNo", {}, 100);
    TXTIrsaliyeNo = kutu("TXTIrsaliyeNo", {}, 100);
    TXTParaBirimiCode = kutu("TXTParaBirimiCode", {}, 10);
    TXTParaBirimiName = kutu("TXTParaBirimiName", {}, 50);
    TXTKDV1Tutar = kutu("TXTKDV1Tutar", {}, 0, true);
    TXTKDV8Tutar = kutu("TXTKDV8Tutar", {}, 0, true);
    TXTKDV18Tutar = kutu("TXTKDV18Tutar", {}, 0, true);
    TXTKDV0Tutar = kutu("TXTKDV0Tutar", {}, 0, true);
    TXTKDV10Tutar = kutu("TXTKDV10Tutar", {}, 0, true);
    TXTKDV20Tutar = kutu("TXTKDV20Tutar", {}, 0, true);
    TXTToplam = kutu("TXTToplam", {}, 0, true);
    TXTIskontaOran = kutu("TXTIskontaOran", {}, 0, true);
    TXTIskontaTutar = kutu("TXTIskontaTutar", {}, 0, true);
    TXTTRZMORAN = kutu("TXTTRZMORAN", {}, 0, true);
    TXTTRZMTUTAR = kutu("TXTTRZMTUTAR", {}, 0, true);
    TXTKDVTutar = kutu("TXTKDVTutar", {}, 0, true);
    TXTGenelToplam = kutu("TXTGenelToplam", {}, 0, true);
    TXTVergilerDahilToplam = kutu("TXTVergilerDahilToplam", {}, 0, true);
    TXTACIKLAMA = kutu("TXTACIKLAMA", {}, 50);
    // The key "YAZIYLATUTAR" is skipped by FaturaGoster's field loop and filled afterwards from
    // the record.
    TXTYAZIYLATUTAR = kutu("TXTYAZIYLATUTAR", QStringLiteral("YaziylaTutar"), 0, true);
    TXTNote = kutu("TXTNote", {}, 250);
    for (QLineEdit* e : {TXTToplam, TXTIskontaOran, TXTIskontaTutar, TXTTRZMORAN, TXTTRZMTUTAR, TXTKDVTutar,
                         TXTGenelToplam, TXTVergilerDahilToplam, TXTKDV1Tutar, TXTKDV8Tutar, TXTKDV18Tutar,
                         TXTKDV0Tutar, TXTKDV10Tutar, TXTKDV20Tutar})
        e->setAlignment(Qt::AlignRight);

    // An editable combo with a 20-character text; its Enter goes through the event filter.
    TXTKASA = new QComboBox(this);
    TXTKASA->setObjectName(QStringLiteral("TXTKASA"));
    TXTKASA->setEditable(true);
    TXTKASA->lineEdit()->setMaxLength(20);
    TXTKASA->installEventFilter(this);
    TXTAYIR = new QComboBox(this);
    TXTAYIR->setObjectName(QStringLiteral("TXTAYIR"));
    // AYIR offers only M and C; aliciYaz falls back to M for an empty value.
    TXTAYIR->addItems({QStringLiteral("M"), QStringLiteral("C")});
    cbEFatura = new QCheckBox(QStringLiteral("EFatura"), this);
    cbEFatura->setObjectName(QStringLiteral("cbEFatura"));
    // Never enabled for the user; only the taxpayer query sets it.
    cbEFatura->setEnabled(false);
    auto* rg = new QGroupBox(QStringLiteral("KDV"), this);
    rg->setObjectName(QStringLiteral("RGKDV"));
    RGKDVDahil = new QRadioButton(QStringLiteral("Dahil"), rg);
    RGKDVDahil->setObjectName(QStringLiteral("RGKDVDahil"));
    RGKDVHaric = new QRadioButton(QStringLiteral("Hariç"), rg);
    RGKDVHaric->setObjectName(QStringLiteral("RGKDVHaric"));
    auto* rgl = new QHBoxLayout(rg);
    rgl->addWidget(RGKDVDahil);
    rgl->addWidget(RGKDVHaric);
    // VAT-inclusive is the default; B_YENIClick selects it again for each new invoice.
    RGKDVDahil->setChecked(true);

    PANELISMI = new QLabel(this);
    PANELISMI->setObjectName(QStringLiteral("PANELISMI"));
    PANELISMI->setStyleSheet(QStringLiteral("font-weight:bold; color:#8b0000"));
    TXTKULLANICI = new QLabel(this);
    TXTKULLANICI->setObjectName(QStringLiteral("TXTKULLANICI"));

    B_YENI = dugme("B_YENI", QStringLiteral("Yeni Fatura"));
    // Hidden; a new invoice is started by calling B_YENIClick.
    B_YENI->hide();
    BtnSatirSil = dugme("BtnSatirSil", QStringLiteral("Satır Sil Stok"));
    BtnIptal = dugme("BtnIptal", QStringLiteral("İptal"));
    BtnKaydet = dugme("BtnKaydet", QStringLiteral("F5 Kaydet"));
    BtnGonder = dugme("BtnGonder", QStringLiteral("Gönder"));
    BtnRaporIndir = dugme("BtnRaporIndir", QStringLiteral("Rapor İndir"));
    BtnOnIzleme = dugme("BtnOnIzleme", QStringLiteral("F12 Ön İzleme"));
    BtnKapat = dugme("BtnKapat", QStringLiteral("Kapat"));
    btnEFaturaSorgu = dugme("btnEFaturaSorgu", QStringLiteral("Mük. Sorgula"));
    // Captions are the retail identity numbers; a click copies the caption into the identity box
    // in new mode.
    Btn11 = dugme("Btn11", PerakendeTc);
    Btn22 = dugme("Btn22", PerakendeTc2);
    BtnCariListe = dugme("BtnCariListe", QStringLiteral("Cari Liste"));
    AdvGlowButton1 = dugme("AdvGlowButton1", QStringLiteral("No Bul"));
    BtnSonFatNo = dugme("BtnSonFatNo", QStringLiteral("Son Fat. No"));
    BtnFiyatHesapla = dugme("BtnFiyatHesapla", QStringLiteral("&5 Fiyatı Hesapla"));
    BtnEskiFatura = dugme("BtnEskiFatura", QStringLiteral("Eski Faturadan Ünvan Bul"));

    // --- layout ---------------------------------------------------------------------------
    auto* kok = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    ust->addWidget(PANELISMI);
    ust->addWidget(new QLabel(QStringLiteral("Id:"), this));
    TXTID->setMaximumWidth(90);
    ust->addWidget(TXTID);
    ust->addStretch();
    ust->addWidget(new QLabel(QStringLiteral("Kullanıcı:"), this));
    ust->addWidget(TXTKULLANICI);
    kok->addLayout(ust);

    sayfalar_ = new QTabWidget(this);
    auto* bilgiler = new QWidget;
    bilgiler->setObjectName(QStringLiteral("Bilgiler"));
    auto* g = new QGridLayout(bilgiler);
    int r = 0;
    // Adds one form row of label, widget and an optional second pair and extra widget, then moves
    // r to the next row.
    auto satir = [&](const QString& e1, QWidget* w1, const QString& e2, QWidget* w2, QWidget* ek = nullptr) {
        g->addWidget(new QLabel(e1, bilgiler), r, 0);
        g->addWidget(w1, r, 1);
        if (w2) {
            g->addWidget(new QLabel(e2, bilgiler), r, 2);
            g->addWidget(w2, r, 3);
        }
        if (ek)
            g->addWidget(ek, r, 4);
        ++r;
    };
    // Puts several widgets side by side with no margins, so a grid cell can hold a group.
    auto yanyana = [this](std::initializer_list<QWidget*> ws) {
        auto* w = new QWidget(this);
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        for (QWidget* x : ws)
            l->addWidget(x);
        return w;
    };
    satir(QStringLiteral("Fatura No"), yanyana({txtFaturaNo, AdvGlowButton1, BtnSonFatNo}), QStringLiteral("Tarih / Saat"),
          yanyana({TXTFaturaTarih, TXTSEVKSAAT}));
    satir(QStringLiteral("MKodu"), txtMKODU, QStringLiteral("Cari Kodu"), yanyana({TXTCARIKODU, BtnCariListe}));
    satir(QStringLiteral("Ünvan"), txtUnvan, QStringLiteral("Fat. EMail"), TXTAliciMail);
    satir(QStringLiteral("Adı"), TXTAdi, QStringLiteral("Soyadı"), TXTSoyadi);
    satir(QStringLiteral("Tc Kimlik No"), yanyana({TXTTcKimlikNo, Btn11, Btn22}), QStringLiteral("Vergi No"),
          yanyana({txtAliciVKN, btnEFaturaSorgu}));
    satir(QStringLiteral("V.Dairesi"), txtVergiDairesi, QStringLiteral("Kasa Kodu"), TXTKASA);
    satir(QStringLiteral("Adres"), txtAdres, QStringLiteral("İlçe / İl"), yanyana({TXTILCE, TXTIL}));
    satir(QStringLiteral("Ülke"), yanyana({TXTCountryName, TXTCountryCode}), QStringLiteral("Mükellef"),
          yanyana({TXTEFatura, txtMukTipi, cbEFatura}));
    satir(QStringLiteral("Folyo No"), TXTFOLYONO, QStringLiteral("Ayır / KDV"), yanyana({TXTAYIR, rg}));
    sayfalar_->addTab(bilgiler, QStringLiteral("Bilgiler"));

    auto* diger = new QWidget;
    auto* f = new QFormLayout(diger);
    f->addRow(QStringLiteral("Fatura Tipi"), TXTFaturaTipi);
    f->addRow(QStringLiteral("Senaryo"), TXTSenaryo);
    f->addRow(QStringLiteral("Gönderim"), TXTGonderim);
    f->addRow(QStringLiteral("Sevk Tarihi"), TXTSEVKTAR);
    f->addRow(QStringLiteral("İrsaliye No / Tarih"), yanyana({TXTIrsaliyeNo, TXTIrsaliyeTarih}));
    f->addRow(QStringLiteral("Grup Kodu"), TXTGRUPKODU);
    f->addRow(QStringLiteral("Mersis / Hizmet / Ticaret Sicil No"), yanyana({TXTMersisNo, TXTHizmetNo, TXTTicaretSicilNo}));
    f->addRow(QStringLiteral("Para Birimi"), yanyana({TXTParaBirimiCode, TXTParaBirimiName}));
    f->addRow(QStringLiteral("UUID / ETTN"), yanyana({TXTUUID, TXTETTN}));
    f->addRow(QStringLiteral("Kasa Onay"), TXTWebSite);
    f->addRow(QStringLiteral("Kdvler (1/8/18/0/10/20)"),
              yanyana({TXTKDV1Tutar, TXTKDV8Tutar, TXTKDV18Tutar, TXTKDV0Tutar, TXTKDV10Tutar, TXTKDV20Tutar}));
    sayfalar_->addTab(diger, QStringLiteral("Diğer Bilgiler"));
    kok->addWidget(sayfalar_);

    // The grid always has 29 rows and all 10 columns from the start.
    GRID = new QTableWidget(SatirSayisi, KolonSayisi, this);
    GRID->setObjectName(QStringLiteral("GRID"));
    GRID->setHorizontalHeaderLabels({QStringLiteral("-"), QStringLiteral("Açıklama"), QStringLiteral("KDV%"),
                                     QStringLiteral("Adet"), QStringLiteral("KDVli Fiyat"), QStringLiteral("Fiyat"),
                                     QStringLiteral("KDV Tutarı"), QStringLiteral("Trz%"), QStringLiteral("TrzTutar"),
                                     QStringLiteral("Tutarı")});
    GRID->setItemDelegate(new SayiDelegesi(GRID));
    GRID->horizontalHeader()->setSectionResizeMode(KAciklama, QHeaderView::Stretch);
    GRID->setColumnWidth(KIsaret, 24);
    GRID->installEventFilter(this);
    GRID->setMinimumHeight(130);
    kok->addWidget(GRID, 1);
    // Shows a saved invoice's lines; hidden in new mode, when GRID is shown instead.
    RDBD = new QTableView(this);
    RDBD->setObjectName(QStringLiteral("RDBD"));
    RDBD->setEditTriggers(QAbstractItemView::NoEditTriggers);
    RDBD->installEventFilter(this);
    RDBD->hide();
    kok->addWidget(RDBD, 1);

    PanelToplam = new QWidget(this);
    PanelToplam->setObjectName(QStringLiteral("PanelToplam"));
    auto* t = new QGridLayout(PanelToplam);
    t->setContentsMargins(0, 0, 0, 0);
    // Three rows of three pairs: the totals stay in view on a 1366×768 screen.
    t->addWidget(new QLabel(QStringLiteral("Açıklama"), PanelToplam), 0, 0);
    t->addWidget(TXTACIKLAMA, 0, 1);
    t->addWidget(new QLabel(QStringLiteral("Tutarı :"), PanelToplam), 0, 2);
    t->addWidget(TXTToplam, 0, 3);
    t->addWidget(new QLabel(QStringLiteral("Not"), PanelToplam), 1, 0);
    t->addWidget(TXTNote, 1, 1);
    t->addWidget(new QLabel(QStringLiteral("İskonta % Tutari"), PanelToplam), 1, 2);
    t->addWidget(yanyana({TXTIskontaOran, TXTIskontaTutar}), 1, 3);
    t->addWidget(new QLabel(QStringLiteral("Yazıyla"), PanelToplam), 2, 0);
    t->addWidget(TXTYAZIYLATUTAR, 2, 1);
    t->addWidget(new QLabel(QStringLiteral("Trzm Oran - Tutarı :"), PanelToplam), 2, 2);
    t->addWidget(yanyana({TXTTRZMORAN, TXTTRZMTUTAR}), 2, 3);
    t->addWidget(new QLabel(QStringLiteral("Kdv Tutar :"), PanelToplam), 0, 4);
    t->addWidget(TXTKDVTutar, 0, 5);
    t->addWidget(new QLabel(QStringLiteral("Genel Toplam :"), PanelToplam), 1, 4);
    t->addWidget(TXTGenelToplam, 1, 5);
    t->addWidget(new QLabel(QStringLiteral("Vergiler Dahil Toplam :"), PanelToplam), 2, 4);
    t->addWidget(TXTVergilerDahilToplam, 2, 5);
    t->setColumnStretch(1, 3);
    t->setColumnStretch(3, 1);
    t->setColumnStretch(5, 1);
    TXTGenelToplam->setStyleSheet(QStringLiteral("font-weight:bold"));
    kok->addWidget(PanelToplam);

    auto* alt = new QHBoxLayout;
    for (QPushButton* b : {B_YENI, BtnSatirSil, BtnFiyatHesapla, BtnEskiFatura, BtnIptal})
        alt->addWidget(b);
    alt->addStretch();
    for (QPushButton* b : {BtnKaydet, BtnGonder, BtnRaporIndir, BtnOnIzleme, BtnKapat})
        alt->addWidget(b);
    kok->addLayout(alt);
    resize(1200, 600);

    // --- actions --------------------------------------------------------------------------
    auto bagla = [this](QPushButton* b, void (TFEFaturaIsl::*m)()) {
        // Each click runs its action through calistir.
        connect(b, &QPushButton::clicked, this, [this, m] { calistir([this, m] { (this->*m)(); }); });
    };
    bagla(B_YENI, &TFEFaturaIsl::B_YENIClick);
    bagla(BtnSatirSil, &TFEFaturaIsl::SatirSil);
    bagla(BtnIptal, &TFEFaturaIsl::Iptal);
    // Kaydet returns bool, so it is wired with its own lambda instead of bagla, which takes void
    // member functions.
    connect(BtnKaydet, &QPushButton::clicked, this, [this] { calistir([this] { Kaydet(); }); });
    bagla(BtnGonder, &TFEFaturaIsl::Gonder);
    bagla(BtnRaporIndir, &TFEFaturaIsl::RaporIndir);
    bagla(BtnOnIzleme, &TFEFaturaIsl::Yazdir);
    // Closing goes through closeEvent, which asks before leaving a new invoice.
    connect(BtnKapat, &QPushButton::clicked, this, &QWidget::close);
    bagla(btnEFaturaSorgu, &TFEFaturaIsl::btnEFaturaSorguClick);
    bagla(AdvGlowButton1, &TFEFaturaIsl::AdvGlowButton1Click);
    bagla(BtnSonFatNo, &TFEFaturaIsl::SonFaturaNoGoster);
    bagla(BtnCariListe, &TFEFaturaIsl::CariListe);
    bagla(BtnEskiFatura, &TFEFaturaIsl::EskiFaturadanUnvanBul);
    // The price calculation recomputes the current line only in new mode.
    connect(BtnFiyatHesapla, &QPushButton::clicked, this, [this] { calistir([this] { if (YeniMod()) hesapla(); }); });
    for (QPushButton* b : {Btn11, Btn22})
        connect(b, &QPushButton::clicked, this, [this, b] {
            if (YeniMod())
                TXTTcKimlikNo->setText(b->text());
        });
    // The account list button works only while a picker hook is set.
    BtnCariListe->setEnabled(bool(CariListeAcici()));
    connect(GRID, &QTableWidget::currentCellChanged, this, [this](int r2, int c2, int, int) {
        // Moving to a cell starts its line, unless the move came from a programmatic write under
        // hesaplaniyor_.
        if (!hesaplaniyor_ && YeniMod() && r2 >= 0 && c2 >= 0)
            calistir([this, r2, c2] { HucreGiris(r2, c2); });
    });
    connect(GRID, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        if (hesaplaniyor_ || !YeniMod())
            return;
        const int c2 = it->column();
        // Only the typed columns recalculate; writes to computed columns are made under
        // hesaplaniyor_ and return early above.
        if (c2 == KKdv || c2 == KAdet || c2 == KBrut || c2 == KTrz) {
            satir_ = it->row();
            calistir([this] { hesapla(); });
        }
    });
    connect(RGKDVDahil, &QRadioButton::toggled, this, [this] {
        if (YeniMod() && !hesaplaniyor_)
            calistir([this] { hesapla(); });
    });
    connect(TXTGenelToplam, &QLineEdit::textChanged, this, [this](const QString& s) {
        const Para p = metinPara(s);
        // A zero total leaves the amount in words as it was.
        if (!p.isZero() && YeniMod())
            TXTYAZIYLATUTAR->setText(YaziylaTutarBul(p));
    });
}

void TFEFaturaIsl::calistir(const std::function<void()>& is) {
    // Every action runs here, so an exception is reported by runReported instead of escaping the
    // event loop.
    kp::sys::runReported(is);
}

bool TFEFaturaIsl::YeniMod() const { return PANELISMI->text() == YeniKayit; }
// A non-numeric or empty ID gives 0, which Gonder treats as unsaved.
qint64 TFEFaturaIsl::KayitId() const { return TXTID->text().toLongLong(); }
// Inclusive unless Hariç is checked.
bool TFEFaturaIsl::kdvDahil() const { return !RGKDVHaric->isChecked(); }

void TFEFaturaIsl::paraYaz(QLineEdit* kutu, const Para& p) { kutu->setText(paraMetni(p)); }

Para TFEFaturaIsl::hucrePara(int satir, int kolon) const {
    const QTableWidgetItem* it = GRID->item(satir, kolon);
    // A missing cell or an unreadable text counts as zero.
    return it ? kp::parseTypedAmount(it->text()).value_or(Para()) : Para();
}

void TFEFaturaIsl::hucreYaz(int satir, int kolon, const QString& metin) {
    // The previous flag is restored rather than cleared, so a write inside an outer guarded
    // section keeps the guard raised.
    const bool eski = hesaplaniyor_;
    hesaplaniyor_ = true;
    QTableWidgetItem* it = GRID->item(satir, kolon);
    if (!it) {
        it = new QTableWidgetItem;
        GRID->setItem(satir, kolon, it);
    }
    it->setText(metin);
    if (kolon >= KKdv)
        it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Computed columns and the mark column are read-only once written.
    if (kolon == KIsaret || kolon == KFiyat || kolon == KKdvTutar || kolon == KTrzTutar || kolon == KTutar)
        it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    hesaplaniyor_ = eski;
}

void TFEFaturaIsl::hucreParaYaz(int satir, int kolon, const Para& p) { hucreYaz(satir, kolon, FaturaHucreMetni(p)); }

FaturaSatiri TFEFaturaIsl::satirOku(int satir) const {
    FaturaSatiri s;
    const QTableWidgetItem* isaret = GRID->item(satir, KIsaret);
    // A line takes part in totals only when its mark cell holds "+".
    s.isaretli = isaret && isaret->text() == QLatin1String("+");
    const QTableWidgetItem* a = GRID->item(satir, KAciklama);
    s.aciklama = a ? a->text() : QString();
    s.kdvOran = hucrePara(satir, KKdv);
    s.adet = hucrePara(satir, KAdet);
    s.brut = hucrePara(satir, KBrut);
    s.fiyat = hucrePara(satir, KFiyat);
    s.kdvTutar = hucrePara(satir, KKdvTutar);
    s.trzOran = hucrePara(satir, KTrz);
    s.trzTutar = hucrePara(satir, KTrzTutar);
    s.tutar = hucrePara(satir, KTutar);
    return s;
}

void TFEFaturaIsl::satirYaz(int satir, const FaturaSatiri& s) {
    hucreYaz(satir, KIsaret, s.isaretli ? QStringLiteral("+") : QString());
    hucreYaz(satir, KAciklama, s.aciklama);
    hucreParaYaz(satir, KKdv, s.kdvOran);
    hucreParaYaz(satir, KAdet, s.adet);
    hucreParaYaz(satir, KBrut, s.brut);
    hucreParaYaz(satir, KFiyat, s.fiyat);
    hucreParaYaz(satir, KKdvTutar, s.kdvTutar);
    hucreParaYaz(satir, KTrz, s.trzOran);
    hucreParaYaz(satir, KTrzTutar, s.trzTutar);
    hucreParaYaz(satir, KTutar, s.tutar);
}

QVector<FaturaSatiri> TFEFaturaIsl::Satirlar() const {
    // All rows are returned, marked or not; FaturaKaydet and ToplamHesapla choose by the mark.
    QVector<FaturaSatiri> v;
    for (int i = 0; i < GRID->rowCount(); ++i)
        v << satirOku(i);
    return v;
}

void TFEFaturaIsl::izgaraTemizle() {
    const bool eski = hesaplaniyor_;
    hesaplaniyor_ = true;
    // clearContents keeps headers; the row count is set again in case rows were removed.
    GRID->clearContents();
    GRID->setRowCount(SatirSayisi);
    hesaplaniyor_ = eski;
}

void TFEFaturaIsl::B_YENIClick() {
    const QDate tarih = ProgramTarihi(*DMSTOK->bag);
    // The same time string serves as the dispatch time and as the group code.
    const QString saat = QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
    TXTFaturaTipi->setText(QStringLiteral("SATIS"));
    TXTFaturaTarih->setText(KisaTarih(tarih));
    TXTSEVKTAR->setText(KisaTarih(tarih));
    TXTSEVKSAAT->setText(saat);
    TXTGRUPKODU->setText(saat);
    for (QLineEdit* e : {TXTToplam, TXTIskontaOran, TXTIskontaTutar, TXTKDVTutar, TXTGenelToplam, TXTTRZMTUTAR,
                         TXTKDV1Tutar, TXTKDV8Tutar, TXTKDV18Tutar, TXTKDV0Tutar, TXTKDV10Tutar, TXTKDV20Tutar,
                         TXTVergilerDahilToplam})
        paraYaz(e, Para());
    TXTCountryCode->setText(QStringLiteral("TR"));
    TXTCountryName->setText(QStringLiteral("Türkiye"));
    TXTGonderim->setText(QStringLiteral("SATIS"));
    TXTParaBirimiCode->setText(QStringLiteral("TRY"));
    TXTParaBirimiName->setText(QStringLiteral("TRY"));
    TXTTRZMORAN->setText(FaturaHucreMetni(AktarimTRZMOran));
    TXTTcKimlikNo->clear();
    txtAdres->setText(QStringLiteral("."));
    TXTFOLYONO->setText(FaturaYeniDurum);
    TXTKULLANICI->setText(oturum().KullaniciAdi());
    // ID 0 marks the invoice as not yet saved.
    TXTID->setText(QStringLiteral("0"));
    TXTYAZIYLATUTAR->clear();
    // The shown invoice's dataset is released before returning to the entry grid.
    satirlar_.reset();
    RDBD->setModel(nullptr);
    RDBD->hide();
    GRID->show();
    izgaraTemizle();
    hesaplaniyor_ = true;
    GRID->setCurrentCell(0, 1);
    hesaplaniyor_ = false;
    satir_ = 0;
    kolon_ = 1;
    GRID->setEnabled(true);
    PanelToplam->setEnabled(true);
    BtnKapat->setAutoDefault(false);
    // Set after the boxes are filled, so when coming from a saved invoice the handlers' mode
    // checks still see it as not new while they fill.
    PANELISMI->setText(YeniKayit);
    RGKDVDahil->setChecked(true);
    kutulariAc(true);
}

// A saved invoice is only shown: its boxes take no typing, which its save would refuse anyway.
// A new one opens them again, except the boxes that are never typed in.
void TFEFaturaIsl::kutulariAc(bool acik) {
    // Boxes created read-only stay read-only even when the window is opened for typing.
    for (QLineEdit* e : std::as_const(kutular_))
        e->setReadOnly(!acik || e->property(KendiSaltOkunur).toBool());
    TXTKASA->setEnabled(acik);
    TXTAYIR->setEnabled(acik);
}

void TFEFaturaIsl::aliciYaz(const FaturaAlici& a) {
    txtAliciVKN->setText(a.AliciVKN);
    TXTAliciMail->setText(a.AliciMail);
    txtMKODU->setText(a.MKODU);
    TXTCARIKODU->setText(a.CARIKODU);
    txtAdres->setText(a.Adres);
    txtVergiDairesi->setText(a.VergiDairesi);
    txtUnvan->setText(a.Unvan);
    TXTMersisNo->setText(a.MersisNo);
    TXTTicaretSicilNo->setText(a.TicaretSicilNo);
    TXTCountryCode->setText(a.CountryCode);
    TXTCountryName->setText(a.CountryName);
    TXTSenaryo->setText(a.Senaryo);
    TXTParaBirimiCode->setText(a.ParaBirimiCode);
    TXTParaBirimiName->setText(a.ParaBirimiName);
    TXTAdi->setText(a.Adi);
    TXTSoyadi->setText(a.Soyadi);
    TXTEFatura->setText(a.EFatura);
    TXTWebSite->setText(a.WebSite);
    TXTAYIR->setCurrentText(a.AYIR.isEmpty() ? QStringLiteral("M") : a.AYIR);
    TXTNote->setText(a.Note);
    TXTIL->setText(a.Il);
    TXTILCE->setText(a.Ilce);
    txtMukTipi->setText(a.MukTipi);
    TXTTcKimlikNo->setText(a.TcKimlikNo);
}

FaturaAlici TFEFaturaIsl::aliciOku() const {
    FaturaAlici a;
    a.AliciVKN = txtAliciVKN->text();
    a.AliciMail = TXTAliciMail->text();
    a.MKODU = txtMKODU->text();
    a.CARIKODU = TXTCARIKODU->text();
    a.Adres = txtAdres->text();
    a.VergiDairesi = txtVergiDairesi->text();
    a.Unvan = txtUnvan->text();
    a.MersisNo = TXTMersisNo->text();
    a.TicaretSicilNo = TXTTicaretSicilNo->text();
    a.CountryCode = TXTCountryCode->text();
    a.CountryName = TXTCountryName->text();
    a.Senaryo = TXTSenaryo->text();
    a.ParaBirimiCode = TXTParaBirimiCode->text();
    a.ParaBirimiName = TXTParaBirimiName->text();
    a.Adi = TXTAdi->text();
    a.Soyadi = TXTSoyadi->text();
    a.EFatura = TXTEFatura->text();
    a.WebSite = TXTWebSite->text();
    a.AYIR = TXTAYIR->currentText();
    a.Note = TXTNote->text();
    a.Il = TXTIL->text();
    a.Ilce = TXTILCE->text();
    a.MukTipi = txtMukTipi->text();
    a.TcKimlikNo = TXTTcKimlikNo->text();
    return a;
}

void TFEFaturaIsl::FaturaBilgisiYaz(const FaturaAlici& alici) {
    // The number comes from the series in TXTEFatura as it stands before the buyer is written.
    txtFaturaNo->setText(SonrakiFaturaNo(TXTEFatura->text().toInt()));
    aliciYaz(alici);
}

void TFEFaturaIsl::CariYaz(const FaturaAlici& a) {
    if (!YeniMod())
        return;
    // The number typed so far is kept across writing the picked account into the boxes.
    const QString no = txtFaturaNo->text();
    aliciYaz(a);
    txtFaturaNo->setText(no);
    GRID->setFocus();
}

FaturaBasligi TFEFaturaIsl::Baslik() const {
    FaturaBasligi b;
    // Fills the buyer part of the header from the boxes; the remaining fields follow.
    static_cast<FaturaAlici&>(b) = aliciOku();
    b.FaturaNo = txtFaturaNo->text();
    b.FaturaTipi = TXTFaturaTipi->text();
    b.KASA = TXTKASA->currentText();
    b.GRUPKODU = TXTGRUPKODU->text();
    b.FOLYONO = TXTFOLYONO->text();
    b.ACIKLAMA = TXTACIKLAMA->text();
    b.HizmetNo = TXTHizmetNo->text();
    b.ETTN = TXTETTN->text();
    b.UUID = TXTUUID->text();
    // A time not in hh:mm:ss form gives an invalid QTime.
    b.SEVKSAAT = QTime::fromString(TXTSEVKSAAT->text(), QStringLiteral("hh:mm:ss"));
    // An unreadable ratio counts as zero.
    b.TRZMORAN = kp::parseTypedAmount(TXTTRZMORAN->text()).value_or(Para());
    return b;
}

void TFEFaturaIsl::HucreGiris(int satir, int kolon) {
    // Rates are read for the transfer department on every entry, even when the line already has a
    // price.
    const DepartmanOrani oran = DepartmanOranlari(*DMSTOK->bag, AktarimDeptKodu);
    satir_ = satir;
    kolon_ = kolon;
    hucreYaz(satir, KIsaret, QStringLiteral("+"));
    const QTableWidgetItem* fiyat = GRID->item(satir, KFiyat);
    // A line is filled with defaults only while its price cell is empty, so entering a filled line
    // keeps its values.
    if (!fiyat || fiyat->text().isEmpty()) {
        // The setting defaults to "1" when absent, so the default description is written unless it
        // is set otherwise.
        if (DMSTOK->AyarOku(QStringLiteral("HOTEL"), QStringLiteral("FaturaDoldur"), QStringLiteral("1")) == QLatin1String("1"))
            hucreYaz(satir, KAciklama, QStringLiteral("KONAKLAMA BEDELI"));
        hucreParaYaz(satir, KKdv, oran.kdv);
        hucreYaz(satir, KAdet, QStringLiteral("1"));
        hucreParaYaz(satir, KTrz, oran.y1d);
        // A pending transfer overrides the description and amounts with the transferred ones.
        if (AktarimVar) {
            hucreYaz(satir, KAciklama, AktarimAciklama);
            hucreParaYaz(satir, KBrut, AktarimBrut);
            hucreParaYaz(satir, KFiyat, AktarimNet);
            hucreParaYaz(satir, KTutar, AktarimNet);
            hucreParaYaz(satir, KKdvTutar, AktarimKDV);
            hucreParaYaz(satir, KTrzTutar, AktarimTRZMTutar);
        } else {
            // Without a transfer the amounts start at "0" so the cells hold text.
            for (int k : {KBrut, KFiyat, KKdvTutar, KTrzTutar})
                hucreYaz(satir, k, QStringLiteral("0"));
        }
    }
    hesapla();
}

void TFEFaturaIsl::hesapla() {
    // A line outside the grid, such as after a removal, is not recomputed.
    if (satir_ < 0 || satir_ >= GRID->rowCount())
        return;
    FaturaSatiri s = satirOku(satir_);
    // The line is computed from its typed values and the VAT mode, then its computed cells are
    // written and the totals follow.
    SatirHesapla(s, kdvDahil());
    hucreParaYaz(satir_, KFiyat, s.fiyat);
    hucreParaYaz(satir_, KKdvTutar, s.kdvTutar);
    hucreParaYaz(satir_, KTrzTutar, s.trzTutar);
    hucreParaYaz(satir_, KTutar, s.tutar);
    ToplamHesapla();
}

void TFEFaturaIsl::ToplamHesapla() {
    // Every marked line as the save stores it: computed from what was typed, with the kuruş of
    // rounding it carries, so the grid's lines add up to the totals below.
    QVector<FaturaSatiri> satirlar = Satirlar();
    // Unmarked lines are left as read, and ToplamHesapla in the rules code receives them with
    // their marks.
    for (FaturaSatiri& s : satirlar)
        if (s.isaretli)
            SatirHesapla(s, kdvDahil());
    const FaturaToplamlari t = ::ToplamHesapla(satirlar, kdvDahil());
    // The rounding difference of the totals is spread into the lines, so the line amounts add up
    // to the totals shown.
    YuvarlamaFarkiniIsle(satirlar, t);
    for (int i = 0; i < satirlar.size(); ++i) {
        if (!satirlar[i].isaretli)
            continue;
        const std::pair<int, Para> hesaplanan[] = {{KFiyat, satirlar[i].fiyat}, {KKdvTutar, satirlar[i].kdvTutar},
                                                   {KTrzTutar, satirlar[i].trzTutar}, {KTutar, satirlar[i].tutar}};
        for (const auto& [kolon, tutar] : hesaplanan) {
            const QTableWidgetItem* it = GRID->item(i, kolon);
            // Only cells whose text would change are rewritten.
            if (!it || it->text() != FaturaHucreMetni(tutar))
                hucreParaYaz(i, kolon, tutar);
        }
    }
    paraYaz(TXTToplam, t.netK);
    paraYaz(TXTKDVTutar, t.kdvK);
    paraYaz(TXTTRZMTUTAR, t.trzmK);
    paraYaz(TXTGenelToplam, t.genelK);
    // The total including taxes shows the same grand total.
    paraYaz(TXTVergilerDahilToplam, t.genelK);
}

void TFEFaturaIsl::BtnIsimDoldurClick() {
    // Rates of department "01" are used for the person lines.
    const DepartmanOrani oran = DepartmanOranlari(*DMSTOK->bag, QStringLiteral("01"));
    TXTTRZMORAN->setText(FaturaHucreMetni(oran.y1d));
    const QVector<FaturaSatiri> kisiler = KisiSatirlari(*DMSTOK->bag, AktarimFolyoNo.toLongLong(), oran);
    izgaraTemizle();
    // People beyond the grid's 29 rows are not shown.
    for (int i = 0; i < kisiler.size() && i < GRID->rowCount(); ++i)
        satirYaz(i, kisiler[i]);
    if (!kisiler.isEmpty()) {
        // Lines started later take the last person's amounts.
        const FaturaSatiri& son = kisiler.last();
        // Net price from the last gross at 4 decimals, half-even: gross 118 with VAT 18 gives 118
        // × 100 / 118 = 100.
        const Para net = son.brut.mulRatio(Para::fromInt(100).units(), (Para::fromInt(100) + oran.kdv).units(), 4,
                                           Para::Rounding::HalfEven);
        AktarimKDV = FaturaCarp(son.adet, oran.kdv, net, 100);
        AktarimTRZMTutar = FaturaCarp(son.adet, oran.y1d, net, 100);
    }
    ToplamHesapla();
}

void TFEFaturaIsl::SatirSil() {
    if (!YeniMod())
        return;
    // Without a current row the last computed line is removed.
    const int silinen = GRID->currentRow() >= 0 ? GRID->currentRow() : satir_;
    hesaplaniyor_ = true;
    GRID->removeRow(silinen);
    if (silinen < SatirSayisi - 1 || GRID->rowCount() < SatirSayisi - 1)
        GRID->insertRow(GRID->rowCount());
    hesaplaniyor_ = false;
    // The first line with no description becomes current; a deleted line's position, now holding
    // the next line, is recomputed if it comes before that.
    for (int i = 0; i < GRID->rowCount(); ++i) {
        const QTableWidgetItem* a = GRID->item(i, KAciklama);
        if (!a || a->text().isEmpty()) {
            hesaplaniyor_ = true;
            GRID->setCurrentCell(i, 1);
            hesaplaniyor_ = false;
            break;
        }
        if (i == silinen) {
            satir_ = i;
            hesapla();
        }
    }
    // Totals are recalculated since the removed line's amounts left them.
    ToplamHesapla();
}

bool TFEFaturaIsl::Kaydet() {
    // A shown invoice cannot be saved again.
    if (!YeniMod()) {
        Uyari(FaturaMesaj::Kayitli);
        return false;
    }
    // An open cell editor writes its text back when it loses the focus.
    if (QWidget* odak = QApplication::focusWidget(); odak && GRID->isAncestorOf(odak) && odak != GRID)
        TXTACIKLAMA->setFocus();
    FaturaBasligi b = Baslik();
    const FaturaKayitSonucu r = FaturaKaydet(*DMSTOK->bag, b, Satirlar(), kdvDahil(), FaturaAyarlariOku(),
                                             oturum().KullaniciAdi());
    // The title is shown as it stands in the header after the save call.
    txtUnvan->setText(b.Unvan);
    if (!r.kaydedildi) {
        // The rules decide whether the refusal is shown as a plain message or as a warning.
        if (r.duzKutu)
            kp::ui::messages().info(r.mesaj);
        else
            Uyari(r.mesaj);
        // The rule names the buyer box it refused.
        for (QLineEdit* e : {txtAliciVKN, TXTAdi, TXTSoyadi}) {
            if (!r.odak.isEmpty() && e->objectName() == r.odak) {
                sayfalar_->setCurrentIndex(0);
                e->setFocus();
            }
        }
        return false;
    }
    TXTACIKLAMA->setFocus();
    // A successful save switches the window to showing the stored invoice.
    FaturaGoster(r.id);
    return true;
}

void TFEFaturaIsl::FaturaGoster(qint64 id) {
    kp::db::Connection& bag = *DMSTOK->bag;
    QSqlQuery q = bag.select(QStringLiteral("SELECT * FROM EFATURA WHERE ID = :ID"), {{QStringLiteral("ID"), id}});
    // An unknown ID leaves the window as it was.
    if (!q.next())
        return;
    const QSqlRecord kayit = q.record();
    for (int i = 0; i < kayit.count(); ++i) {
        const QString ad = kayit.fieldName(i).toUpper();
        const QVariant v = q.value(i);
        if (ad == QLatin1String("KASA")) {
            TXTKASA->setCurrentText(v.toString());
            continue;
        }
        if (ad == QLatin1String("AYIR")) {
            TXTAYIR->setCurrentText(v.toString());
            continue;
        }
        // Each field goes to the box whose kutular_ key matches its upper-cased name; fields
        // without a box are ignored.
        QLineEdit* e = ad == QLatin1String("ID") ? TXTID : kutular_.value(ad);
        if (!e || ad == QLatin1String("YAZIYLATUTAR"))
            continue;
        static const QStringList paralar = {"TOPLAM", "ISKONTAORAN", "ISKONTATUTAR", "KDVTUTAR", "GENELTOPLAM",
                                            "TRZMTUTAR", "KDV1TUTAR", "KDV8TUTAR", "KDV18TUTAR", "KDV0TUTAR",
                                            "KDV10TUTAR", "KDV20TUTAR", "VERGILERDAHILTOPLAM"};
        static const QStringList tarihler = {"FATURATARIH", "SEVKTAR", "IRSALIYETARIH"};
        // Money fields are shown with the currency sign; dates use the first 10 characters of an
        // ISO text when the driver gives text; SEVKSAAT from a text uses characters 11 to 18, the
        // hh:mm:ss of an ISO timestamp.
        if (paralar.contains(ad))
            paraYaz(e, Para::fromVariant(v));
        else if (ad == QLatin1String("TRZMORAN"))
            e->setText(FaturaHucreMetni(Para::fromVariant(v)));
        else if (tarihler.contains(ad))
            e->setText(KisaTarih(v.typeId() == QMetaType::QDate ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate)));
        else if (ad == QLatin1String("SEVKSAAT"))
            e->setText(v.typeId() == QMetaType::QDateTime ? v.toDateTime().time().toString(QStringLiteral("hh:mm:ss"))
                                                          : v.toString().mid(11, 8));
        else
            e->setText(v.toString());
    }
    // Filled after the loop, which skips this field.
    TXTYAZIYLATUTAR->setText(q.value(QStringLiteral("YaziylaTutar")).toString());
    TXTKULLANICI->setText(q.value(QStringLiteral("KULLANICI")).toString());
    // The header query is finished before the lines dataset runs its own on the same connection.
    q.finish();
    GRID->hide();
    // The window owns the lines dataset; the model is parented to RDBD.
    satirlar_ = std::make_unique<kp::db::Dataset>(&bag);
    satirlar_->setSql(QStringLiteral(
        "SELECT SiraNo, URUNADI, Miktar, Birim, Fiyat, IskontaOran, IskontaTutar, KDVOran, KDVTutar, TRZMORAN, "
        "TRZMTUTAR, Tutar, KDVDahilTutar, Aciklama FROM EFATURAICI WHERE FaturaId = :ID ORDER BY ID"));
    // The ID is bound as text.
    satirlar_->setParam(QStringLiteral("ID"), QString::number(id));
    GosterimBicimleri(*satirlar_, true);
    satirlar_->open();
    satirModel_ = new kp::db::DatasetModel(satirlar_.get(), RDBD);
    const std::pair<const char*, const char*> basliklar[] = {
        {"URUNADI", "Ürün Adı"}, {"IskontaOran", "Isk%"}, {"IskontaTutar", "Isk.Tutar"}, {"KDVOran", "KDV%"},
        {"TRZMORAN", "TRZM%"}, {"TRZMTUTAR", "TRZMTutar"}};
    for (const auto& [alan, baslik] : basliklar)
        satirModel_->setHeader(QString::fromLatin1(alan), QString::fromUtf8(baslik));
    RDBD->setModel(satirModel_);
    RDBD->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    RDBD->show();
    // The saved lines cannot be focused or edited; Ctrl+Delete on them is also swallowed in the
    // event filter.
    RDBD->setEnabled(false);
    PanelToplam->setEnabled(false);
    // Clearing the marker leaves new mode, and kutulariAc makes the boxes read-only.
    PANELISMI->clear();
    kutulariAc(false);
}

void TFEFaturaIsl::Yazdir() {
    if (YeniMod()) {
        Uyari(QStringLiteral("Fatura kayit edilmemiş"));
        return;
    }
    // Nothing happens when no printer hook is set.
    if (Yazici())
        Yazici()(*this, txtFaturaNo->text());
}

void TFEFaturaIsl::Gonder() {
    const qint64 id = KayitId();
    // A new or unsaved invoice is refused before the client runs.
    if (YeniMod() || id <= 0) {
        Uyari(EFaturaMesaj::KayitsizFatura);
        return;
    }
    EFaturagonder(*DMSTOK->bag, id);
    // Shown again so the send state the client answered appears.
    FaturaGoster(id);
}

void TFEFaturaIsl::RaporIndir() {
    // Nothing is downloaded without an invoice number.
    if (!txtFaturaNo->text().isEmpty())
        EFaturaIndir(txtFaturaNo->text());
}

void TFEFaturaIsl::btnEFaturaSorguClick() {
    if (!YeniMod())
        return;
    // The tax number is preferred; the identity number is used only when it is empty.
    const QString numara = txtAliciVKN->text().isEmpty() ? TXTTcKimlikNo->text() : txtAliciVKN->text();
    if (!MukellefNumarasiGecerli(numara)) {
        Uyari(EFaturaMesaj::NumaraHatali);
        return;
    }
    // Address fields reset to "." and name fields cleared, so values of an earlier buyer cannot
    // survive: answers of 2 characters or fewer keep these reset values.
    for (QLineEdit* e : {txtAdres, TXTILCE, TXTIL})
        e->setText(QStringLiteral("."));
    for (QLineEdit* e : {TXTAliciMail, TXTAdi, TXTSoyadi, txtUnvan, txtVergiDairesi})
        e->clear();
    MukellefCevabi cevap;
    if (!EFaturaSorgula(numara, &cevap))
        return;
    FaturaAlici a = aliciOku();
    // The check box follows the answer's e-invoice flag.
    cbEFatura->setChecked(MukellefBilgisiYaz(cevap, a));
    const QString no = txtFaturaNo->text();
    aliciYaz(a);
    // The invoice number is restored after the buyer is written.
    txtFaturaNo->setText(no);
}

void TFEFaturaIsl::AdvGlowButton1Click() {
    const QString son = SonFaturaNo(*DMSTOK->bag, TXTEFatura->text().toInt());
    // The next number is derived from the series' last one; a series with none shows a message.
    if (son.isEmpty())
        Bilgi(QStringLiteral(" Fatura Seri No Bulunamadı"));
    else
        txtFaturaNo->setText(SonrakiKod(son));
}

void TFEFaturaIsl::SonFaturaNoGoster() {
    const QString son = SonFaturaNo(*DMSTOK->bag, TXTEFatura->text().toInt());
    const QString bas = txtMukTipi->text() + QLatin1Char(' ') + TXTSenaryo->text();
    Bilgi(son.isEmpty() ? bas + QStringLiteral(" Fatura Seri No Bulunamadı") : bas + QLatin1Char(' ') + son);
}

void TFEFaturaIsl::CariListe() {
    if (YeniMod() && CariListeAcici()) {
        CariListeAcici()(*this);
        GRID->setFocus();
    }
}

void TFEFaturaIsl::EskiFaturadanUnvanBul() {
    if (YeniMod())
        FaturaListesiSecici(this, *this);
}

void TFEFaturaIsl::Iptal() {
    if (!YeniMod())
        return;
    // Canceling discards the new invoice only after confirmation.
    if (!Onay(QStringLiteral("Kayıt İptali\r\nSon Değişikliği İptal Etmek İstiyormusunuz...!")))
        return;
    PANELISMI->clear();
    // Marks the close as confirmed, so closeEvent does not ask a second time.
    kapatOnayli_ = true;
    close();
}

void TFEFaturaIsl::kutuTerk(QLineEdit* kutu) {
    // kontrolde_ stops a check from running again while its warning takes the focus.
    if (kontrolde_ || kutu->text().isEmpty())
        return;
    auto geriDon = [this, kutu](const QString& mesaj) {
        kontrolde_ = true;
        Uyari(mesaj);
        kutu->setFocus();
        kontrolde_ = false;
    };
    if (kutu == txtFaturaNo) {
        // A used invoice number is refused only for a new invoice; the focus returns to the box.
        if (YeniMod() && FaturaNoKullanilmis(*DMSTOK->bag, kutu->text()))
            geriDon(QStringLiteral("İşlem Onaylanmadı Nedeni :\r\nEvrak No Kullanılmış!\r\nEsc basın, Yeni No girin!"));
        return;
    }
    if (!YeniMod())
        return;
    if (kutu == TXTTcKimlikNo) {
        const QString tc = kutu->text();
        // Example: a 10-digit identity number is sent back; an 11-digit one equal to a retail
        // number is accepted without colour; others are tested and coloured green or red.
        if (tc.size() != 11) {
            geriDon(QStringLiteral("11 haneli TC kimlik numarası yazılmalıdır."));
        } else if (tc == PerakendeTc || tc == PerakendeTc2) {
            renk(kutu, {});
        } else if (TCKimlikGecerli(tc)) {
            renk(kutu, QStringLiteral("#C0DCC0"));
        } else {
            renk(kutu, QStringLiteral("#FF8080"));
            geriDon(QStringLiteral("Yanlış TC Numarası"));
        }
    } else if (kutu == txtAliciVKN && kutu->text().size() != 10) {
        geriDon(QStringLiteral("10 haneli vergi kimlik numarası yazılmalıdır."));
    }
}

bool TFEFaturaIsl::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusOut && (o == TXTTcKimlikNo || o == txtAliciVKN || o == txtFaturaNo) &&
        kp::ui::focusMovesWithinWindow(e)) {
        auto* kutu = static_cast<QLineEdit*>(o);
        // Deferred to the event loop so the focus change finishes before a warning can take the
        // focus back.
        QTimer::singleShot(0, this, [this, kutu] { calistir([this, kutu] { kutuTerk(kutu); }); });
    }
    if (e->type() == QEvent::FocusIn && o == GRID && YeniMod() && !hesaplaniyor_) {
        // Entering the grid starts the line it enters on. A click enters on the clicked line:
        // that is known only once the press has moved the current cell, so the line that was
        // current before the click is not filled on the way.
        auto gir = [this] {
            if (!YeniMod() || hesaplaniyor_)
                return;
            // No current cell starts row 0, and the mark column is never entered: column 1 at
            // least.
            const int r = GRID->currentRow() < 0 ? 0 : GRID->currentRow();
            const int c = GRID->currentColumn() < 1 ? 1 : GRID->currentColumn();
            calistir([this, r, c] { HucreGiris(r, c); });
        };
        if (static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason)
            QTimer::singleShot(0, this, gir);
        else
            gir();
    }
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Ctrl+Delete on the saved lines is swallowed.
        if (o == RDBD && k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier))
            return true;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (o == GRID) {
                const int r = GRID->currentRow(), c = GRID->currentColumn();
                // From the amount column Enter goes to the next line's description, staying on the
                // last line: (3, 9) goes to (4, 1); any other column moves one to the right.
                if (c >= KTutar)
                    GRID->setCurrentCell(std::min(r + 1, GRID->rowCount() - 1), 1);
                else
                    GRID->setCurrentCell(r, c + 1);
                return true;
            }
            QWidget* sonraki = nullptr;
            if (o == txtFaturaNo) sonraki = txtUnvan;
            else if (o == txtUnvan) sonraki = TXTAliciMail;
            else if (o == TXTAliciMail) sonraki = txtAdres;
            else if (o == txtAdres) return true;
            else if (o == txtVergiDairesi) sonraki = txtAliciVKN;
            else if (o == txtAliciVKN) sonraki = TXTKASA;
            else if (o == TXTKASA && YeniMod()) sonraki = GRID;
            else if (o == TXTFOLYONO) sonraki = GRID;
            else if (qobject_cast<QLineEdit*>(o)) sonraki = txtVergiDairesi;
            if (sonraki) {
                sonraki->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFEFaturaIsl::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F5) {
        // F5 saves and F12 prints from anywhere in the window.
        calistir([this] { Kaydet(); });
        return;
    }
    if (e->key() == Qt::Key_F12) {
        calistir([this] { Yazdir(); });
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        // Escape closes only a shown invoice; in new mode it is swallowed so the invoice is not
        // lost.
        if (!YeniMod())
            close();
        return;
    }
    // Enter is swallowed so QDialog's default handling cannot end the dialog.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(e);
}

void TFEFaturaIsl::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Only "0" turns e-invoicing off; when off, preview shows in place of query and send.
    const bool efatura = DMSTOK->AyarOku(QStringLiteral("HOTEL"), QStringLiteral("EfaturaVar"), QStringLiteral("1")) !=
                         QLatin1String("0");
    btnEFaturaSorgu->setVisible(efatura);
    BtnGonder->setVisible(efatura);
    BtnOnIzleme->setVisible(!efatura);
}

void TFEFaturaIsl::closeEvent(QCloseEvent* e) {
    // The question comes only for a new invoice that was not already confirmed through Iptal.
    if (YeniMod() && !kapatOnayli_ &&
        !Onay(QStringLiteral("Değişiklikleri kaydetmeden çıkmak istediğinize emin misiniz?"))) {
        e->ignore();
        return;
    }
    // The confirmation is reset so the next close asks again.
    kapatOnayli_ = false;
    e->accept();
    // done ends exec as rejected after the close is accepted.
    QDialog::done(QDialog::Rejected);
}

void FaturaGosterPencere(QWidget* parent, qint64 id) {
    TFEFaturaIsl f(parent);
    // The invoice is loaded before the modal loop starts, so the window opens in show mode.
    f.FaturaGoster(id);
    kp::ui::ModalScope kapsam;
    f.exec();
}
