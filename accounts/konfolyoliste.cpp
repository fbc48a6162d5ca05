/*
 * Shows and works one hotel stay's folio in a modal dialog: a header bar and tabs of the stay's
 * fields, a grid of the folio's posted lines over a grid of companions, and commands for postings,
 * room charges, refunds, deletions, invoices, printing and check-out. The stay is read from the
 * shared check-in cursor (DMSTOK->tcheckin), the lines from the shared QFolHesap dataset and the
 * companions from Qberaber. Labels and note boxes are registered with a column name in alanlar_
 * and notlar_, and are filled from the cursor's row only while that row is this stay. FolyoAc
 * builds the window, sets its mode with KipAyarla, then reads lines and stay with
 * AcilisVerisiniOku before exec; every read of the lines emits rowsReset, which recomputes the
 * summary. Edits of a stay column go through kutuyuYaz and are followed by a fresh read of the
 * stay, and the destructor closes the shared line dataset, and the companion dataset too if this
 * window opened it.
 */
#include "accounts/konfolyoliste.h"

#include "accounts/cikis.h"
#include "hotel/folyo.h"
#include "accounts/efaturaisl.h"
#include "accounts/faturaliste.h"
#include "accounts/folyoaktarpencere.h"
#include "accounts/folyofatura.h"
#include "accounts/folyoisl.h"
#include "accounts/folyoislem.h"
#include "accounts/folyoyazdir.h"
#include "accounts/odaucreti.h"
#include "accounts/pencerearaclari.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/messages.h"
#include "hotel/dms.h"
#include "hotel/oturum.h"
#include "hotel/programtarihi.h"

#include <QAction>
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
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QSqlQuery>
#include <QTabWidget>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <stdexcept>

using kp::Para;

namespace {

// A style sheet is parsed and the widget polished again on every set: only when it changes.
void stilVer(QWidget* w, const QString& stil) {
    if (w->styleSheet() != stil)
        w->setStyleSheet(stil);
}

// Lines of one folio, each with its department's name and type (DeptTur) and its income group's
// name looked up per row, ordered by date and then by ID. SatirlariAc compares the dataset's
// current SQL with this exact string to choose between a requery in place and a full reopen, so
// any change here must reach both places through this constant.
const QString kSatirSorgusu = QStringLiteral(
    "SELECT FOLYOISL.*, (SELECT ADI FROM DEPART WHERE KODU = FOLYOISL.DEPT) DEPTADI, "
    "(SELECT TUR FROM DEPART WHERE KODU = FOLYOISL.DEPT) DeptTur, "
    "(SELECT ADI FROM GELIRGRUP WHERE KODU = FOLYOISL.GELIR) GELIRGRUP "
    "FROM FOLYOISL WHERE FOLYONO = :FOLYONO ORDER BY TARIH, ID");

// Value labels are right-aligned for figures; the "Ek Bilgiler" tab overrides this to left
// alignment after calling it.
QLabel* degerEtiketi(QWidget* parent, const char* ad) {
    QLabel* l = DegerEtiketi(parent, ad);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// Companions who already left ("G") are drawn teal in their first three columns.
class AyrilanBoyasi : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Only the first three columns are coloured (in the companion grid: name, room, rate). The
    // Durum column is found by its header text on every paint, so the colouring follows the column
    // if the layout moves it. The loop returns at the first match whether or not the row is "G",
    // and a grid with no "Durum" header paints nothing special.
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override {
        QStyledItemDelegate::initStyleOption(o, i);
        if (i.column() > 2)
            return;
        const QAbstractItemModel* m = i.model();
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == QLatin1String("Durum")) {
                if (m->index(i.row(), c).data().toString() == QLatin1String("G")) {
                    o->backgroundBrush = QColor(0, 128, 128);
                    o->palette.setColor(QPalette::Text, Qt::white);
                }
                return;
            }
    }
};

// Short date text of a stored date value; an invalid value from deger() goes through TarihDegeri
// unchanged.
QString tarihMetni(const QVariant& v) {
    return KisaTarih(TarihDegeri(v));
}

} // namespace

// One shared text-asking routine for every window. NotDuzenle and AdvGlowButton1Click call it, and
// it returns an empty optional when the user cancels.
MetinSorusu& TFKonFolyoListe::MetinSor = MetinGirisi();

TFKonFolyoListe::TFKonFolyoListe(QWidget* parent, qint64 konaklamaId) : QDialog(parent) {
    // The stay the window works on, and the stay cursor as its opener left it (given back to the
    // opener's list when the window has to open the cursor on the stay alone).
    kp::db::Dataset& t = DMSTOK->tcheckin;
    // An explicit id above zero wins. With 0, the stay is the check-in cursor's current row if
    // that cursor is open and not empty, otherwise 0, which means no stay: every command that
    // needs a stay checks for an id above zero. FolyoAc(parent, kip) passes 0, so it opens
    // whatever row the cursor stands on.
    konaklamaId_ = konaklamaId > 0 ? konaklamaId
                   : t.isOpen() && !t.isEmpty() ? t.value(QStringLiteral("ID")).toLongLong()
                                                : 0;
    // The cursor is moved only when it is not already on this stay. Every later read through
    // deger() depends on the cursor standing on this ID.
    if (konaklamaId_ > 0 && !konaklamaOkundu())
        DMSTOK->ImleciKonaklamayaKoy(konaklamaId_);
    setObjectName(QStringLiteral("TFKonFolyoListe"));
    setWindowTitle(FolyoKipiBasligi(FolyoKipi::Konaklama));
    auto* ana = new QVBoxLayout(this);
    ana->setContentsMargins(4, 4, 4, 4);

    // menu
    auto* menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("MainMenu"));
    QMenu* yardimci = menu->addMenu(QStringLiteral("Yardımcı İşlemler"));
    yardimci->addAction(QStringLiteral("Fatura No Yaz"), this, [this] { AdvGlowButton1Click(); })
        ->setObjectName(QStringLiteral("FaturaNoYaz1"));
    yardimci->addAction(QStringLiteral("Fatura No İşle (kesilen faturadan)"), this,
                        [this] { FaturaNolekesilenfaturadan1Click(); })
        ->setObjectName(QStringLiteral("FaturaNolekesilenfaturadan1"));
    yardimci->addAction(QStringLiteral("Kesilen Faturalar (Günlük Liste)"), this, [this] { FaturaListesiGunluk(this); })
        ->setObjectName(QStringLiteral("KesilenFaturalar1"));
    // Kept as a member so that KipAyarla can hide it in check-out mode.
    FolyoHareketleriniAktarmalemi1 = yardimci->addAction(QStringLiteral("Folyo Hareketlerini Aktarma İşlemi"), this,
                                                         [this] { FolyoHareketleriniAktar(); });
    FolyoHareketleriniAktarmalemi1->setObjectName(QStringLiteral("FolyoHareketleriniAktarmalemi1"));
    QMenu* oda = yardimci->addMenu(QStringLiteral("Oda Ücreti İşleme"));
    // The submenu's own action is kept: hiding it hides every room-charge command under it at
    // once.
    Odacretileme1 = oda->menuAction();
    Odacretileme1->setObjectName(QStringLiteral("Odacretileme1"));
    oda->addAction(QStringLiteral("Giriş Tarihindeki Oda Ücretini İşle"), this,
                   [this] { OdaUcreti(int(OdaUcretiKomutu::GirisTarihi)); })
        ->setObjectName(QStringLiteral("GiriTarihindekiOdacretini1"));
    oda->addAction(QStringLiteral("Giriş Tarihindeki Oda Ücretini Sil Tekrar İşle"), this,
                   [this] { OdaUcreti(int(OdaUcretiKomutu::GirisTarihiTekrar)); })
        ->setObjectName(QStringLiteral("GiriTarihindekiOdacretiniSilTekrarle1"));
    oda->addAction(QStringLiteral("Seçili Tarihteki Oda Ücretini Sil Tekrar İşle"), this,
                   [this] { OdaUcreti(int(OdaUcretiKomutu::SeciliSatir)); })
        ->setObjectName(QStringLiteral("SeiliTarihtekiOdacretiniSilTekrarle1"));
    oda->addAction(QStringLiteral("Konaklama Tarih Aralığı Oda Ücretlerini Bas "), this,
                   [this] { OdaUcreti(int(OdaUcretiKomutu::TarihAraligi)); })
        ->setObjectName(QStringLiteral("KonaklamaTarihAralOdacretleriniBas1"));
    yardimci->addAction(QStringLiteral("Konaklama Kartı Önİzleme"), this, [this] { KonaklamaKartnzleme1Click(); })
        ->setObjectName(QStringLiteral("KonaklamaKartnzleme1"));
    ana->setMenuBar(menu);

    // header bar
    auto* bilgi = new QHBoxLayout;
    DBText23 = new QLabel(this);
    DBText23->setObjectName(QStringLiteral("DBText23"));
    DBText23->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 13pt; padding: 2px 8px;"));
    PanelBilgi = new QLabel(this);
    PanelBilgi->setObjectName(QStringLiteral("PanelBilgi"));
    PanelBilgi->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt; padding: 2px 8px;"));
    auto* odaNo = new QLabel(this);
    odaNo->setObjectName(QStringLiteral("DBTextODANO"));
    odaNo->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 13pt; padding: 2px 8px;"));
    // Each pair binds a label to a stay column; alanlariYaz fills all of them from the cursor row
    // and formats them by column name.
    alanlar_.append({odaNo, QStringLiteral("ODANO")});
    auto* bilgiKutu = new QFrame(this);
    bilgiKutu->setFrameShape(QFrame::StyledPanel);
    bilgiKutu->setStyleSheet(QStringLiteral("QFrame { background: #dfe8f3; }"));
    bilgiKutu->setLayout(bilgi);
    bilgi->addWidget(DBText23);
    bilgi->addWidget(PanelBilgi, 1);
    bilgi->addWidget(new QLabel(QStringLiteral("Oda No:"), this));
    bilgi->addWidget(odaNo);
    ana->addWidget(bilgiKutu);

    // tabs: figures, notes and summary; extra information
    auto* sekmeler = new QTabWidget(this);
    sekmeler->setObjectName(QStringLiteral("Sekmeler"));
    auto* ucret = new QWidget(sekmeler);
    auto* ucretLay = new QHBoxLayout(ucret);
    auto* rakamlar = new QFormLayout;
    // Captures by reference, so it must only be called while the constructor runs. Each label it
    // makes is registered in alanlar_ and is filled later, not here.
    auto bagliEtiket = [&](const char* ad, const QString& kolon) {
        QLabel* l = degerEtiketi(ucret, ad);
        alanlar_.append({l, kolon});
        return l;
    };
    rakamlar->addRow(QStringLiteral("Misafir Tipi"), bagliEtiket("DBUYE", QStringLiteral("UYE")));
    rakamlar->addRow(QStringLiteral("Günlük Oda Ücreti  "), bagliEtiket("DBODAUCTL", QStringLiteral("ODAUCTL")));
    rakamlar->addRow(QStringLiteral("Günlük Gelir Ücreti  "), bagliEtiket("DBORTAKTOP", QStringLiteral("ORTAKTOP")));
    // These two labels are not bound to a column: ozetYaz fills them from the computed summary.
    pln_genel = degerEtiketi(ucret, "pln_genel");
    rakamlar->addRow(QStringLiteral("Toplam"), pln_genel);
    pln_gtoplam = degerEtiketi(ucret, "pln_gtoplam");
    rakamlar->addRow(QStringLiteral("Konaklama Toplamı"), pln_gtoplam);
    rakamlar->setLabelAlignment(Qt::AlignLeft);
    ucretLay->addLayout(rakamlar, 1);

    // The boxes inside are read-only. Editing happens through double-click, which eventFilter
    // catches and routes.
    pln_notlar = new QGroupBox(QStringLiteral("Notlar (çift tıklayın)"), ucret);
    pln_notlar->setObjectName(QStringLiteral("pln_notlar"));
    auto* notLay = new QFormLayout(pln_notlar);
    notLay->addRow(QStringLiteral("Oda Notu :"), notKutusu("DBODANOTU", QStringLiteral("ODANOTU")));
    notLay->addRow(QStringLiteral("C/In Notu : "), notKutusu("DBCINNOTU", QStringLiteral("CINNOTU")));
    notLay->addRow(QStringLiteral("Oda Mesajı :"), notKutusu("DBODAMESAJI", QStringLiteral("ODAMESAJI")));
    notLay->addRow(QStringLiteral("Çıkış Notu"), notKutusu("DBCOUTNOTU", QStringLiteral("COUTNOTU")));
    notLay->addRow(QStringLiteral("Açıklama :"), notKutusu("DBNOTE", QStringLiteral("NOTE")));
    auto* fat = new QHBoxLayout;
    // The invoice number box is in notlar_ as well, so a double-click on it goes to the
    // invoice-number entry rather than to the note entry.
    QLineEdit* fatno = notKutusu("DBFATNO", QStringLiteral("FATNO"));
    fat->addWidget(fatno, 1);
    QLabel* kesildi = degerEtiketi(pln_notlar, "DBFATKESILDI");
    alanlar_.append({kesildi, QStringLiteral("FATKESILDI")});
    fat->addWidget(kesildi);
    notLay->addRow(QStringLiteral("Fat.No"), fat);
    ucretLay->addWidget(pln_notlar, 2);

    auto* kisi = new QFormLayout;
    kisi->addRow(QStringLiteral("Ödeyen"), bagliEtiket("DBODEYEN", QStringLiteral("ODEYEN")));
    kisi->addRow(QStringLiteral("Cari Kodu"), bagliEtiket("DBCARIKODU", QStringLiteral("CARIKODU")));
    kisi->addRow(QStringLiteral("TC."), bagliEtiket("DBTCKIMLIK", QStringLiteral("TCKIMLIK")));
    kisi->addRow(QStringLiteral("Telefon"), bagliEtiket("DBTEL", QStringLiteral("TEL")));
    kisi->addRow(QStringLiteral("Mail Adresi"), bagliEtiket("DBMAIL", QStringLiteral("MAIL")));
    ucretLay->addLayout(kisi, 1);

    pln_goster = new QGroupBox(QStringLiteral("Folyo Özeti"), ucret);
    pln_goster->setObjectName(QStringLiteral("pln_goster"));
    auto* ozet = new QGridLayout(pln_goster);
    curoda = degerEtiketi(pln_goster, "curoda");
    curfat = degerEtiketi(pln_goster, "curfat");
    gtoplam = degerEtiketi(pln_goster, "gtoplam");
    // Holds "Bakiye Yok" only until the first ozetYaz replaces it with the balance label.
    LBakiye = new QLabel(QStringLiteral("Bakiye Yok"), pln_goster);
    LBakiye->setObjectName(QStringLiteral("LBakiye"));
    PLNBAKIYE = degerEtiketi(pln_goster, "PLNBAKIYE");
    PLNBAKIYE->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt;"));
    const QList<std::pair<QString, QLabel*>> satirlar = {{QStringLiteral("Toplam Oda Ücreti"), curoda},
                                                         {QStringLiteral("Kesilen Fatura Tutar"), curfat},
                                                         {QStringLiteral("Toplam Alınan Para"), gtoplam}};
    // The three figures take rows 0 to 2; the invoicing button takes row 3, the balance row 4 and
    // the refresh button row 5, each button spanning both columns.
    for (int i = 0; i < satirlar.size(); ++i) {
        ozet->addWidget(new QLabel(satirlar[i].first, pln_goster), i, 0);
        ozet->addWidget(satirlar[i].second, i, 1);
    }
    // The money received is invoiced from here, whether the hotel uses e-invoices or not.
    ozet->addWidget(dugme(pln_goster, "BTN_ParaFatura", QStringLiteral("Parayı Faturala"),
                          [this] { FaturaKomutu(FolyoFaturaKomutu::ParaFaturala); }),
                    3, 0, 1, 2);
    ozet->addWidget(LBakiye, 4, 0);
    ozet->addWidget(PLNBAKIYE, 4, 1);
    ozet->addWidget(dugme(pln_goster, "oxButton3", QStringLiteral("Folyo Bakiye Göster"), [this] { oxButton3Click(); }),
                    5, 0, 1, 2);
    ucretLay->addWidget(pln_goster, 1);
    sekmeler->addTab(ucret, QStringLiteral("Konaklama ve Ücret Bil&gileri"));

    auto* ek = new QWidget(sekmeler);
    auto* ekLay = new QFormLayout(ek);
    // MAIL is shown a second time here (DBMAIL2) besides the contact block of the first tab; both
    // labels are filled from the same column.
    const QList<std::tuple<const char*, QString, QString>> ekler = {
        {"DBODAKAPAT", QStringLiteral("O.Kapat"), QStringLiteral("ODAKAPAT")},
        {"DBLIDER", QStringLiteral("G.Lider"), QStringLiteral("LIDER")},
        {"DBSATIS", QStringLiteral("SATIS"), QStringLiteral("SATIS")},
        {"DBCOUTSAAT", QStringLiteral("C/Out Saati"), QStringLiteral("COUTSAAT")},
        {"DBCINSAAT", QStringLiteral("C/In Saati"), QStringLiteral("CINSAAT")},
        {"DBGRUPKODU", QStringLiteral("Grup Kodu :"), QStringLiteral("GRUPKODU")},
        {"DBMKODU", QStringLiteral("M. Kodu :"), QStringLiteral("MKODU")},
        {"DBRODATIPNO", QStringLiteral("Oda Tipi"), QStringLiteral("RODATIPNO")},
        {"DBKKKALACAK", QStringLiteral("KişiSayısı"), QStringLiteral("KKKALACAK")},
        {"DBMAIL2", QStringLiteral("MAIL"), QStringLiteral("MAIL")},
    };
    // Each label is aligned left here, overriding the right alignment degerEtiketi gives.
    for (const auto& [ad, yazi, kolon] : ekler) {
        QLabel* l = degerEtiketi(ek, ad);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        alanlar_.append({l, kolon});
        ekLay->addRow(yazi, l);
    }
    sekmeler->addTab(ek, QStringLiteral("Ek Bilgiler"));
    ana->addWidget(sekmeler);

    // posting bar
    Panel3 = new QFrame(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto* bar = new QGridLayout(Panel3);
    bar->setContentsMargins(0, 0, 0, 0);
    int sira = 0;
    // Six buttons to a row, filled left to right: the 7th button (sira 6) goes to row 1, column 0,
    // so the 11 buttons take one full row and five cells of the next.
    auto ekle = [&](QPushButton* b) {
        bar->addWidget(b, sira / 6, sira % 6);
        ++sira;
    };
    ekle(dugme(Panel3, "BTNISLEM", QStringLiteral("F2 Yeni İşlem"), [this] { HizliTahsilat(int(HizliKomut::YeniIslem)); }));
    ekle(dugme(Panel3, "BTNTUMHESAP", QStringLiteral("F5 Bakiye Al"), [this] { HizliTahsilat(int(HizliKomut::BakiyeAl)); }));
    ekle(dugme(Panel3, "BTNTUMODA", QStringLiteral("F8 T.Oda Hesap Al"), [this] { HizliTahsilat(int(HizliKomut::TumOdaHesap)); }));
    ekle(dugme(Panel3, "BTNGUNLUKAL", QStringLiteral("F11 Günlük Ücret Al"), [this] { HizliTahsilat(int(HizliKomut::GunlukUcret)); }));
    ekle(dugme(Panel3, "BTNKREDI", QStringLiteral("Krediye Kaldır"), [this] { HizliTahsilat(int(HizliKomut::KrediyeKaldir)); }));
    ekle(dugme(Panel3, "BTNDepozit", QStringLiteral("Depozit İade"), [this] { HizliTahsilat(int(HizliKomut::DepozitIade)); }));
    ekle(dugme(Panel3, "BTNIADE", QStringLiteral("İade Bas"), [this] { BTNIADEClick(); }));
    ekle(dugme(Panel3, "BTNODAUCRET", QStringLiteral("Oda Ücretini Bas"), [this] { OdaUcreti(int(OdaUcretiKomutu::Bugun)); }));
    ekle(dugme(Panel3, "BTNDETAY", QStringLiteral("Detay Göster"), [this] { BTNDETAYClick(); }));
    ekle(dugme(Panel3, "BTNSIL", QStringLiteral("Kayıtı Sil"), [this] { BTNSILClick(); }));
    ekle(dugme(Panel3, "BTNFISYAZ", QStringLiteral("Fiş Yazdır"), [this] { BTNFISYAZClick(); }));
    ana->addWidget(Panel3);

    // grids: lines above, companions below
    auto* bolucu = new QSplitter(Qt::Vertical, this);
    // The line grid takes four parts of the height and the companion grid one when the splitter
    // shares out extra space.
    DBG = new kp::ui::DataGrid(bolucu);
    DBG->setObjectName(QStringLiteral("DBG"));
    DBGBeraber = new kp::ui::DataGrid(bolucu);
    DBGBeraber->setObjectName(QStringLiteral("DBGBeraber"));
    bolucu->addWidget(DBG);
    bolucu->addWidget(DBGBeraber);
    bolucu->setStretchFactor(0, 4);
    bolucu->setStretchFactor(1, 1);

    auto* orta = new QHBoxLayout;
    orta->addWidget(bolucu, 1);
    // the commands at the right: check-out, print, invoices, close
    // (three to a row, so the window fits a 1366×768 screen with every command in view)
    auto* sag = new QVBoxLayout;
    auto* sagUst = new QHBoxLayout;
    // Kept as a member: BilgiYaz retitles and restyles it by the departure date, and KipAyarla
    // hides it in check-out mode.
    dxButton2 = dugme(this, "dxButton2", QStringLiteral("F9 C/Out Çıkart"), [this] { dxButton2Click(); });
    sagUst->addWidget(dxButton2);
    sagUst->addWidget(dugme(this, "oxButton18", QStringLiteral("F12  Ön İzleme"), [this] { oxButton18Click(); }));
    sagUst->addWidget(dugme(this, "AdvGlowButton1", QStringLiteral("F.NoYaz"), [this] { AdvGlowButton1Click(); }));
    sag->addLayout(sagUst);
    // The invoice commands: a command of -1 has no action and stays disabled.
    using K = FolyoFaturaKomutu;
    struct FaturaDugmesi {
        const char* ad;
        QString yazi;
        int komut;
    };
    // Three buttons to a row in each group. A negative command gets an empty function, so dugme
    // connects nothing and the button is disabled; otherwise the command is copied into the lambda
    // by value so each button keeps its own.
    auto faturaGrubu = [&](const char* ad, const QString& baslik, const QList<FaturaDugmesi>& dugmeler) {
        auto* g = new QGroupBox(baslik, this);
        g->setObjectName(QString::fromLatin1(ad));
        auto* l = new QGridLayout(g);
        l->setContentsMargins(4, 4, 4, 4);
        int i = 0;
        for (const auto& d : dugmeler) {
            const int komut = d.komut;
            QPushButton* b = dugme(g, d.ad, d.yazi, komut < 0 ? std::function<void()>()
                                                              : [this, komut] { FaturaKomutu(FolyoFaturaKomutu(komut)); });
            b->setEnabled(komut >= 0);
            l->addWidget(b, i / 3, i % 3);
            ++i;
        }
        sag->addWidget(g);
        return g;
    };
    faturaGrubu("PanelCariFatura", QStringLiteral("E-Arşiv / E-Fatura Cari"),
                {{"AdvGlowButton5", QStringLiteral("Fatura Kes"), int(K::CariFaturaKes)},
                 {"AdvGlowButton6", QStringLiteral("Tutarı Faturala"), int(K::CariTutarFaturala)}});
    faturaGrubu("PanelKonaklamaFatura", QStringLiteral("e Arşiv Fatura Konaklama"),
                {{"AdvGlowButton3", QStringLiteral("Tutarı Faturala"), int(K::TutarFaturala)},
                 {"AdvGlowButton4", QStringLiteral("Fatura Kes"), int(K::KonaklayanaFaturaKes)},
                 {"BtnIcerikFat", QStringLiteral("İçerik İsim Fat"), int(K::IcerikIsimFat)}});
    faturaGrubu("PanelDeptFatura", QStringLiteral("Departman Satişi Fatura"),
                {{"BtnDeptFat", QStringLiteral("Tutarı Faturala"), int(K::DeptTutarFaturala)},
                 {"AdvGlowButton8", QStringLiteral("Dept. İçerik Fat"), -1}});
    // Under the invoice customer code: hidden where e-invoices are not used.
    faturaGrubu("PanelMkoduFatura", QStringLiteral("MKODU"),
                {{"BtnTutarFat", QStringLiteral("Tutarı Faturala"), int(K::VknTutarFaturala)},
                 {"AdvGlowButton7", QStringLiteral("İçerik İsim Fat"), int(K::VknIcerikIsimFat)}})
        ->setVisible(DMSTOK->AyarOku(QStringLiteral("HOTEL"), QStringLiteral("EfaturaVar"), QStringLiteral("1")) !=
                     QLatin1String("0"));
    sag->addStretch(1);
    sag->addWidget(dugme(this, "oxButton20", QStringLiteral("Kapat"), [this] { close(); }));
    orta->addLayout(sag);
    ana->addLayout(orta, 1);

    // line grid
    auto& ds = DMSTOK->QFolHesap;
    // The shared line dataset is only prepared here, not opened: SatirlariAc sets the stay's
    // FOLYONO parameter and opens or requeries it.
    ds.setSql(kSatirSorgusu);
    ds.setKeyFields({QStringLiteral("ID")});
    DBG->setDataset(&ds);
    // Every read of the lines, whoever runs it (this window, the entry dialog's "Kaydet"),
    // brings the summary with it, figured from the very rows the grid shows.
    connect(&ds, &kp::db::Dataset::rowsReset, this, [this] {
        if (DMSTOK->QFolHesap.isOpen())
            ozetYaz();
    });
    DBG->setColumns({QStringLiteral("TARIH"), QStringLiteral("DEPT"), QStringLiteral("DEPTADI"), QStringLiteral("BORC"),
                     QStringLiteral("KISINO"), QStringLiteral("NOTE"), QStringLiteral("IADE"), QStringLiteral("EKBILGI"),
                     QStringLiteral("SAAT"), QStringLiteral("KULLANICI"), QStringLiteral("DeptTur"),
                     QStringLiteral("GELIRGRUP"), QStringLiteral("ENO"), QStringLiteral("ID"), QStringLiteral("TTARIH")});
    DBG->setCaption(QStringLiteral("DEPTADI"), QStringLiteral("Departman"));
    DBG->setCaption(QStringLiteral("BORC"), QStringLiteral("Tutar"));
    DBG->setCaption(QStringLiteral("NOTE"), QStringLiteral("Açıklama"));
    DBG->setFilterRowVisible(true);
    DBG->setFilterPrompt(QStringLiteral("Arama için tıklayınız"));
    // The footer shows the number of lines under TARIH and the sum of BORC; this sum covers only
    // the rows the filter row leaves visible, unlike the balance, which ozetYaz takes from every
    // row.
    DBG->setFooterCount(QStringLiteral("TARIH"));
    DBG->setFooterSum(QStringLiteral("BORC"));
    DBG->setLayoutName(QStringLiteral("FolyoListe"));
    // The context-menu twin of dugme: an action with no function stays unconnected, and acik sets
    // whether it is enabled.
    auto popup = [this](const QString& yazi, const char* ad, std::function<void()> is, bool acik = true) {
        auto* a = new QAction(yazi, this);
        a->setObjectName(QString::fromLatin1(ad));
        a->setEnabled(acik);
        if (is)
            connect(a, &QAction::triggered, this, is);
        DBG->addMenuAction(a);
    };
    popup(QStringLiteral("Detay Göster"), "DetayGoster1", [this] { BTNDETAYClick(); });
    popup(QStringLiteral("Kayıtı Sil"), "KaytSil1", [this] { BTNSILClick(); });
    popup(QStringLiteral("Fiş Yazdır"), "FisYazdir1", [this] { BTNFISYAZClick(); });
    popup(QStringLiteral("Tutarı Faturala"), "HesapAl1", [this] { FaturaKomutu(FolyoFaturaKomutu::TutarFaturala); });
    // Listed but disabled, with nothing connected to it.
    popup(QStringLiteral("Oda Fiyatı İşle F3"), "OdaFiyatiIsleF31", {}, false);
    popup(QStringLiteral("Liste >  Ecxel Aktar"), "ListeExcelAktar1", [this] { DMSTOK->ExceleAktar(*DBG->view()); });
    popup(QStringLiteral("Listeyi Kaydet"), "ListeyiKaydet1", [this] { DBG->saveLayout(); });
    // Activating a row opens the same detail dialog as the "Detay Göster" button.
    connect(DBG, &kp::ui::DataGrid::rowActivated, this, [this] { BTNDETAYClick(); });

    // companion grid
    DBGBeraber->setDataset(&DMSTOK->Qberaber);
    DBGBeraber->setColumns({QStringLiteral("ADSOYADI"), QStringLiteral("ODANO"), QStringLiteral("ODAUCTL"),
                            QStringLiteral("DURUM"), QStringLiteral("RGTAR"), QStringLiteral("RCITAR"),
                            QStringLiteral("TEL"), QStringLiteral("TOPODATL")});
    DBGBeraber->setCaption(QStringLiteral("ADSOYADI"), QStringLiteral("Adı Soyadı"));
    DBGBeraber->setCaption(QStringLiteral("ODAUCTL"), QStringLiteral("OdaUcret"));
    DBGBeraber->setCaption(QStringLiteral("DURUM"), QStringLiteral("Durum"));
    DBGBeraber->setCaption(QStringLiteral("TEL"), QStringLiteral("Telefon"));
    DBGBeraber->setCaption(QStringLiteral("TOPODATL"), QStringLiteral("TopOdaUcret"));
    // The view is the delegate's parent, so the delegate lives and dies with the view.
    DBGBeraber->view()->setItemDelegate(new AyrilanBoyasi(DBGBeraber->view()));

    setWindowState(windowState() | Qt::WindowMaximized);
    resize(1280, 700);
}

// The grid's filter row is cleared before the shared dataset is closed. The signal is disconnected
// first, so nothing this window connected runs while the dataset closes; the shared datasets
// outlive the window. Qberaber is closed only if SatirlariAc opened it, so a companion list an
// opener left open stays open. The DMSTOK check covers a teardown in which it is already gone.
TFKonFolyoListe::~TFKonFolyoListe() {
    DBG->clearFilter();
    if (DMSTOK) {
        disconnect(&DMSTOK->QFolHesap, nullptr, this, nullptr);
        DMSTOK->QFolHesap.close();
        if (beraberiAcan_)
            DMSTOK->Qberaber.close();
    }
}

// Every push button of the window is made here; an empty function leaves the button unconnected,
// which the disabled invoice buttons rely on.
QPushButton* TFKonFolyoListe::dugme(QWidget* parent, const char* ad, const QString& yazi, std::function<void()> is) {
    QPushButton* b = FolyoDugmesi(parent, ad, yazi);
    if (is)
        connect(b, &QPushButton::clicked, this, is);
    return b;
}

// The box is read-only, and this window filters its events so that a double-click can open the
// proper entry dialog; the box is registered in notlar_ with its column.
QLineEdit* TFKonFolyoListe::notKutusu(const char* ad, const QString& kolon) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(ad));
    e->setReadOnly(true);
    e->installEventFilter(this);
    notlar_.append({e, kolon});
    return e;
}

// True only when the cursor's current row is this stay. For example, if the opener's list has
// since moved the cursor to stay 57 while this window shows stay 42, it is false, and deger()
// returns nothing rather than stay 57's data.
bool TFKonFolyoListe::konaklamaOkundu() const {
    const kp::db::Dataset& t = DMSTOK->tcheckin;
    return konaklamaId_ > 0 && t.isOpen() && !t.isEmpty() &&
           t.value(QStringLiteral("ID")).toLongLong() == konaklamaId_;
}

// An invalid QVariant when the stay is not under the cursor, so callers' toString() gives an empty
// string rather than another stay's value.
QVariant TFKonFolyoListe::deger(const QString& kolon) const {
    return konaklamaOkundu() ? DMSTOK->tcheckin.value(kolon) : QVariant();
}

// Moves the cursor back onto the stay, and with it brings a fresh read of the row. If the row is
// found, BilgiYaz redraws the header bar and, through alanlariYaz, the boxes; otherwise only the
// boxes are emptied.
void TFKonFolyoListe::konaklamayiOku() {
    if (konaklamaId_ > 0)
        DMSTOK->ImleciKonaklamayaKoy(konaklamaId_);
    // The header bar as stored too (a name another desk corrected); a gone stay keeps the bar it
    // was opened with above its empty boxes.
    if (konaklamaOkundu())
        BilgiYaz();
    else
        alanlariYaz();
    // The summary's stay figures (rate, extras, nights) as read now, beside the lines as read.
    if (DMSTOK->QFolHesap.isOpen())
        ozetYaz();
}

// Every way of closing the dialog (close, accept, reject) passes through done, so the opener's
// list gets its cursor back before the window ends.
void TFKonFolyoListe::done(int r) {
    acanListe_.GeriVer();
    QDialog::done(r);
}

// The lines are read first: their reset emits rowsReset, which writes the summary. The header and
// boxes follow from the stay row.
void TFKonFolyoListe::AcilisVerisiniOku() {
    SatirlariAc();
    BilgiYaz();
}

// Check-out mode disables the notes and summary panels and hides check-out, the posting bar, the
// room-charge submenu and the transfer action. Nothing here shows them again, so a later call with
// another mode does not restore them. The GELIRGRUP setting "1" hides the room-charge submenu in
// every mode.
void TFKonFolyoListe::KipAyarla(FolyoKipi kip) {
    kip_ = kip;
    setWindowTitle(FolyoKipiBasligi(kip));
    if (kip == FolyoKipi::Cikis) {
        pln_notlar->setEnabled(false);
        pln_goster->setEnabled(false);
        dxButton2->setVisible(false);
        Panel3->setVisible(false);
        Odacretileme1->setVisible(false);
        FolyoHareketleriniAktarmalemi1->setVisible(false);
    }
    if (DMSTOK->AyarOku(QStringLiteral("HOTEL"), QStringLiteral("GELIRGRUP"), QStringLiteral("0")) == QLatin1String("1"))
        Odacretileme1->setVisible(false);
}

// Qberaber is opened only if it is closed, and beraberiAcan_ records that this window opened it,
// so that the destructor closes only what this window opened.
void TFKonFolyoListe::SatirlariAc() {
    if (!DMSTOK->Qberaber.isOpen()) {
        DMSTOK->Qberaber.open();
        beraberiAcan_ = true;
    }
    auto& ds = DMSTOK->QFolHesap;
    const qint64 secili = seciliSatir();
    // The shared dataset may have been left on another query by other code; in that case it is
    // closed and reset to this query instead of being requeried.
    if (ds.isOpen() && ds.sql() == kSatirSorgusu) {
        // Read again in place: the grid keeps its columns and widths.
        ds.setParam(QStringLiteral("FOLYONO"), konaklamaId());
        ds.requery();
    } else {
        ds.close();
        ds.setSql(kSatirSorgusu);
        ds.setParam(QStringLiteral("FOLYONO"), konaklamaId());
        ds.open();
    }
    if (secili)
        ds.locate(QStringLiteral("ID"), secili);
    // The time format for SAAT is set up once per window, on the first read.
    if (!saatSutunu_) {
        SaatSutunlari(DBG, {QStringLiteral("SAAT")});
        saatSutunu_ = true;
    }
}

// Labels are formatted by column. ODAUCTL and ORTAKTOP are shown as money with two decimals.
// ODAKAPAT "1" shows Evet and anything else Hayır, so "0" shows Hayır. CINSAAT, COUTSAAT and any
// date-time value are shown as HH:mm. Everything else is shown as plain text. When the stay is not
// under the cursor every label is cleared. The note boxes follow deger(), so they come out empty
// in the same case.
void TFKonFolyoListe::alanlariYaz() {
    // The stay's number stands whatever becomes of its row; the other boxes are the row's, empty
    // when it is gone.
    DBText23->setText(konaklamaId_ > 0 ? QString::number(konaklamaId_) : QString());
    const bool okundu = konaklamaOkundu();
    for (const auto& [l, kolon] : alanlar_) {
        const QVariant v = deger(kolon);
        if (!okundu)
            l->clear();
        else if (kolon == QLatin1String("ODAUCTL") || kolon == QLatin1String("ORTAKTOP"))
            l->setText(Para::fromVariant(v).toString(2));
        else if (kolon == QLatin1String("ODAKAPAT"))
            l->setText(v.toString() == QLatin1String("1") ? QStringLiteral("Evet") : QStringLiteral("Hayır"));
        else if (kolon == QLatin1String("CINSAAT") || kolon == QLatin1String("COUTSAAT") ||
                 v.typeId() == QMetaType::QDateTime)
            l->setText(SaatMetni(v, QStringLiteral("HH:mm")));
        else
            l->setText(v.toString());
    }
    for (const auto& [e, kolon] : notlar_)
        e->setText(deger(kolon).toString());
}

// Builds a header such as "<name> Giriş Tarihi:<date> ( 3 Gece ) Çıkış Tarihi:<date>" from the
// stay row; with no row, each part comes out empty.
void TFKonFolyoListe::BilgiYaz() {
    PanelBilgi->setText(deger(QStringLiteral("ADSOYADI")).toString() + QStringLiteral(" Giriş Tarihi:") +
                        tarihMetni(deger(QStringLiteral("RGTAR"))) + QStringLiteral(" ( ") +
                        deger(QStringLiteral("GECE")).toString() + QStringLiteral(" Gece ) ") +
                        QStringLiteral("Çıkış Tarihi:") + tarihMetni(deger(QStringLiteral("RCITAR"))));
    // Check-out is possible on the departure day only.
    const bool cikisGunu = TarihDegeri(deger(QStringLiteral("RCITAR"))) == ProgramTarihi(*DMSTOK->bag);
    dxButton2->setText(cikisGunu ? QStringLiteral("F9 Otelden Çıkart") : QStringLiteral("F9 Çıkış Yapılamaz"));
    stilVer(dxButton2, cikisGunu ? QString() : QStringLiteral("color: #c00000; font-weight: bold;"));
    alanlariYaz();
}

// The summary is refreshed only through this read: the read emits rowsReset and ozetYaz runs from
// that signal.
void TFKonFolyoListe::oxButton3Click() {
    // The lines are read again with the figures: another desk's posting shows in both or in
    // neither.
    SatirlariAc();
}

// Room, invoice, daily and grand totals come from FolyoOzetiHesapla. The balance and the money
// received computed there are overwritten from the dataset's rows.
void TFKonFolyoListe::ozetYaz() {
    FolyoOzeti o = FolyoOzetiHesapla(*DMSTOK->bag, konaklamaId());
    // The balance and the money received from the lines as read (all of them, whatever the
    // grid's filter row hides), not from a second read that another desk's posting can reach
    // in between.
    const kp::db::Dataset& ds = DMSTOK->QFolHesap;
    const int borc = ds.fieldIndex(QStringLiteral("BORC"));
    const int tur = ds.fieldIndex(QStringLiteral("DeptTur"));
    // Sums BORC over every raw row for the balance, and over rows whose DeptTur is "A" for the
    // money received. For example, rows 500, 200 and -700 (type A) give a balance of 0 and money
    // received of -700. Both are rounded to two decimals.
    o.kalan = o.alinanPara = Para();
    for (int r = 0; r < ds.rawRecordCount(); ++r) {
        const Para p = Para::fromVariant(ds.rawValue(r, borc));
        o.kalan += p;
        if (ds.rawValue(r, tur).toString() == QLatin1String("A"))
            o.alinanPara += p;
    }
    o.kalan = o.kalan.rounded(2);
    o.alinanPara = o.alinanPara.rounded(2);
    LBakiye->setText(BakiyeEtiketi(o.kalan, BakiyeYeri::FolyoPenceresi));
    PLNBAKIYE->setText(BakiyeTutari(o.kalan));
    // Zero to the kuruş is shown in the neutral style, a negative balance in red and a positive
    // one in green. stilVer applies the style only when it changes.
    stilVer(PLNBAKIYE, o.kalan.isZeroKurus() ? QStringLiteral("font-weight: bold; font-size: 12pt;")
                       : o.kalan < Para() ? QStringLiteral("font-weight: bold; font-size: 12pt; color: #b00000;")
                                          : QStringLiteral("font-weight: bold; font-size: 12pt; color: #006000;"));
    // Wide enough for the sign and every digit in the bold face the style sheet gives.
    PLNBAKIYE->ensurePolished();
    PLNBAKIYE->setMinimumWidth(PLNBAKIYE->fontMetrics().horizontalAdvance(PLNBAKIYE->text()) +
                               2 * PLNBAKIYE->fontMetrics().averageCharWidth());
    curfat->setText(o.faturaToplam.toString(2));
    curoda->setText(o.odaToplam.toString(2));
    pln_genel->setText(o.gunluk.toString(2));
    pln_gtoplam->setText(o.genelToplam.toString(2));
    gtoplam->setText(o.alinanPara.toString(2));
}

// Re-reads the lines, then gives the grid focus with the current cell moved to the DEPT column of
// the same row. The cell is moved only if the grid has a DEPT column and a current row.
void TFKonFolyoListe::yenile() {
    SatirlariAc();
    DBG->view()->setFocus();
    const int dept = DBG->columnOf(QStringLiteral("DEPT"));
    if (dept >= 0 && DBG->view()->currentIndex().isValid())
        DBG->view()->setCurrentIndex(DBG->view()->currentIndex().siblingAtColumn(dept));
}

// Returns 0 to mean that no line is selected: the dataset is closed or empty, or the cursor is
// past the last row. Every caller treats 0 as no line.
qint64 TFKonFolyoListe::seciliSatir() const {
    const auto& ds = DMSTOK->QFolHesap;
    if (!ds.isOpen() || ds.recordCount() == 0 || ds.eof())
        return 0;
    return ds.value(QStringLiteral("ID")).toLongLong();
}

// The command arrives as an int because the buttons and function keys pass it that way. An empty
// result from HizliTahsilatHazirla means the posting was refused or cancelled, and no dialog
// opens. The mode is passed on, so that routine decides what each mode allows.
void TFKonFolyoListe::HizliTahsilat(int komut) {
    const auto hk = HizliKomut(komut);
    // A refusal rests on figures read just now ("Bakiye Yok" after another desk settled the
    // folio): the summary is read again before the answer shows, so it stands beside it.
    const auto o = HizliTahsilatHazirla(*DMSTOK, hk, kip_, konaklamaId(), [this] { oxButton3Click(); });
    if (!o)
        return;
    TFFolyoIsl d(this);
    // The entry dialog starts from the prepared values, shows this window's balance label and can
    // refresh this window's summary through OzetiHesapla's callback. Once it closes, the lines are
    // read again and the grid focused.
    d.OnAyarUygula(*o);
    d.LBakiye->setText(LBakiye->text());
    d.OzetiYenile = [this] { oxButton3Click(); };
    d.exec();
    yenile();
}

void TFKonFolyoListe::BTNIADEClick() {
    // Needs the user's edit right and the command being open in the current mode, then a selected
    // line.
    if (!oturum().AktifKullanici.DUZELT || !FolyoKomutuAcik(kip_, FolyoKomutu::IadeBas))
        return;
    const qint64 id = seciliSatir();
    if (!id)
        return;
    // A refund rewrites the line as the dialog's edit does, and like that edit it is refused on a
    // stay that has left or was cancelled meanwhile (a window opened before another desk's
    // check-out): before the question, and again with the stay read under its lock.
    if (FolyoSatiriIadeEt(*DMSTOK, id, KonaklamaFolyoDenetimi))
        yenile();
}

// The detail dialog shows the line by its ID, with the stay's name, ID, room and payer and the
// current balance copied from this window. The department list starts from the line's own
// department. Editing is switched off when the mode does not allow it, and the lines are read
// again once it closes.
void TFKonFolyoListe::BTNDETAYClick() {
    const qint64 id = seciliSatir();
    if (!id)
        return;
    TFFolyoIsl d(this);
    d.IslemGoster(id);
    d.TXTADSOYADI->setText(deger(QStringLiteral("ADSOYADI")).toString());
    d.TXTREZID->setText(QString::number(konaklamaId_));
    d.PNLODANO->setText(deger(QStringLiteral("ODANO")).toString());
    d.OdeyenYaz(deger(QStringLiteral("ODEYEN")).toString());
    d.PLNBAKIYE->setText(PLNBAKIYE->text());
    d.LBakiye->setText(LBakiye->text());
    const QString dept = d.TXTDEPT->text();
    d.DepartmanListele(dept, QString());
    if (!FolyoKomutuAcik(kip_, FolyoKomutu::Duzelt))
        d.DuzeltmeKapat();
    d.OzetiYenile = [this] { oxButton3Click(); };
    d.exec();
    SatirlariAc();
}

void TFKonFolyoListe::BTNSILClick() {
    // Needs the user's delete right and the command being open in the current mode, then a
    // selected line; the lines are read again only when a line was actually deleted.
    if (!oturum().AktifKullanici.SIL || !FolyoKomutuAcik(kip_, FolyoKomutu::Sil))
        return;
    const qint64 id = seciliSatir();
    if (!id)
        return;
    // Refused as the refund is on a stay that has left or was cancelled since the window opened.
    if (FolyoSatiriSil(*DMSTOK, id, TarihFarkliMesaji, KonaklamaFolyoDenetimi))
        SatirlariAc();
}

void TFKonFolyoListe::OdaUcreti(int komut) {
    // The selected line's ID is passed on for the "selected date" command; it is 0 when no line is
    // selected, and OdaUcretiIsle decides what to do with that.
    OdaUcretiIsle(*DMSTOK, OdaUcretiKomutu(komut), kip_, konaklamaId(), seciliSatir());
    // Tonight's charge reads the stay again: its rate and extras show as the charge took them.
    alanlariYaz();
    yenile();
}

void TFKonFolyoListe::FolyoHareketleriniAktar() {
    // Transfer needs the edit right, the mode's permission and a stay. The dialog is given the
    // stay as its source, with its room and name, and the lines are read again after it closes.
    if (!oturum().AktifKullanici.DUZELT || !FolyoKomutuAcik(kip_, FolyoKomutu::Aktar) || konaklamaId() <= 0)
        return;
    TFFolyoAktar d(this);
    d.KaynakYaz(konaklamaId(), deger(QStringLiteral("ODANO")).toString(), deger(QStringLiteral("ADSOYADI")).toString());
    d.exec();
    yenile();
}

// Only double-clicks on the registered boxes are taken and swallowed. The invoice-number box goes
// to the invoice-number entry, any other box to NotDuzenle. The event then goes no further, and
// every other event is passed on.
bool TFKonFolyoListe::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonDblClick)
        for (const auto& [kutu, kolon] : notlar_)
            if (kutu == o) {
                if (kolon == QLatin1String("FATNO"))
                    AdvGlowButton1Click();
                else
                    NotDuzenle(kolon);
                return true;
            }
    return QDialog::eventFilter(o, e);
}

// okunan is the value the box showed when the question opened; KonaklamaKolonuYaz receives it
// together with the new text, and also writes DEGISIKLIK with the current user's name. The write
// runs inside IslemYap, and the stay is read again afterwards.
void TFKonFolyoListe::kutuyuYaz(const QString& kolon, const std::optional<QString>& yeni, const QVariant& okunan) {
    // A cancelled box writes nothing.
    if (!yeni)
        return;
    const qint64 id = konaklamaId();
    if (id <= 0)
        return;
    // Only this column, while it still holds what the box was opened on: another desk's note or
    // number saved meanwhile is not undone; the row is shown as it now stands either way.
    DMSTOK->IslemYap([&] {
        KonaklamaKolonuYaz(*DMSTOK->bag, id, kolon, *yeni, okunan,
                           {{QStringLiteral("DEGISIKLIK"), oturum().KullaniciAdi()}});
    });
    konaklamayiOku();
}

void TFKonFolyoListe::NotDuzenle(const QString& kolon) {
    // Notes are edited only in stay mode and only by users with the edit right. FATNO is not in
    // the table below and is handled by AdvGlowButton1Click.
    if (kip_ != FolyoKipi::Konaklama || !oturum().AktifKullanici.DUZELT)
        return;
    static const QMap<QString, QString> basliklar = {
        {QStringLiteral("CINNOTU"), QStringLiteral("CIn Notu")},
        {QStringLiteral("COUTNOTU"), QStringLiteral("Check Out Notu Girişi ")},
        {QStringLiteral("NOTE"), QStringLiteral("Not Girişi ")},
        {QStringLiteral("ODAMESAJI"), QStringLiteral("Oda Mesajı Girişi ")},
        {QStringLiteral("ODANOTU"), QStringLiteral("Oda Notu Girişi ")},
    };
    if (!basliklar.contains(kolon))
        return;
    // The stored value is kept before asking, for kutuyuYaz's comparison. The question starts
    // empty, so the answer replaces the note rather than editing it.
    const QVariant okunan = deger(kolon);
    std::optional<QString> yeni = MetinSor(basliklar.value(kolon), QStringLiteral("Açıklama : "), QString());
    // The room note of this box keeps its first 20 characters; the others their column's width.
    if (yeni && kolon == QLatin1String("ODANOTU"))
        *yeni = yeni->left(OdaNotuKutusuEn);
    kutuyuYaz(kolon, yeni, okunan);
}

// Same rights as the other invoice-number commands. The question is pre-filled with the stored
// number, which is also the value kutuyuYaz compares against.
void TFKonFolyoListe::AdvGlowButton1Click() {
    if (!oturum().AktifKullanici.DUZELT || !FolyoKomutuAcik(kip_, FolyoKomutu::FaturaNo))
        return;
    const QVariant okunan = deger(QStringLiteral("FATNO"));
    kutuyuYaz(QStringLiteral("FATNO"),
              MetinSor(QStringLiteral("Fatura No Girişi "), QStringLiteral("Açıklama : "), okunan.toString()), okunan);
}

// Looks up the newest e-invoice (highest ID) whose MKODU equals the stay's ID as text. If none is
// found, the empty string makes faturaNoYaz write nothing.
void TFKonFolyoListe::FaturaNolekesilenfaturadan1Click() {
    if (!oturum().AktifKullanici.DUZELT || !FolyoKomutuAcik(kip_, FolyoKomutu::FaturaNo))
        return;
    const qint64 id = konaklamaId();
    if (id <= 0)
        return;
    kp::db::Connection& bag = *DMSTOK->bag;
    QSqlQuery q = bag.select(QStringLiteral("SELECT FATURANO FROM EFATURA WHERE MKODU = :M ORDER BY ID DESC") +
                                 bag.dialect().limit(1),
                             {{QStringLiteral("M"), QString::number(id)}});
    faturaNoYaz(q.next() ? q.value(0).toString() : QString());
}

void TFKonFolyoListe::faturaNoYaz(const QString& no) {
    // The rights are checked again because FaturaKomutu also calls this directly. An empty number
    // or a missing stay writes nothing.
    if (!oturum().AktifKullanici.DUZELT || !FolyoKomutuAcik(kip_, FolyoKomutu::FaturaNo))
        return;
    const qint64 id = konaklamaId();
    if (id <= 0 || no.isEmpty())
        return;
    // The number is written with the current user and the computer's date, not the program date;
    // the stay is read again afterwards.
    DMSTOK->IslemYap(
        [&] { KonaklamaFaturaNoYaz(*DMSTOK->bag, id, no, oturum().KullaniciAdi(), QDate::currentDate()); });
    konaklamayiOku();
}

void TFKonFolyoListe::BTNFISYAZClick() {
    const qint64 id = seciliSatir();
    if (!id) {
        DMSTOK->Uyari(QStringLiteral("Kayıt Seçmeden İşlem Yapamazsınız !"));
        return;
    }
    // Prints the receipt of the selected line of this stay.
    FolyoFisiYazdir(konaklamaId(), id);
}

// The lines and summary are read first, so CikisIslemi works on current figures. On success, the
// check-in cursor is reopened on REZERVAS rows with DURUM 'C' and the window closes.
void TFKonFolyoListe::dxButton2Click() {
    oxButton3Click();
    if (CikisIslemi(*DMSTOK, konaklamaId(), kip_)) {
        DMSTOK->TabloAc(DMSTOK->tcheckin, QStringLiteral("REZERVAS"), QStringLiteral("DURUM='C'"));
        close();
    }
}

void TFKonFolyoListe::oxButton18Click() {
    FolyoDetayYazdir(konaklamaId(), DBG);
}

void TFKonFolyoListe::KonaklamaKartnzleme1Click() {
    KonaklamaKartiYazdir(konaklamaId(), pln_gtoplam->text());
}

void TFKonFolyoListe::keyPressEvent(QKeyEvent* e) {
    // Any combination with Ctrl or Alt is left to the dialog. The function keys below run the same
    // commands as their buttons even when KipAyarla hides those buttons; the mode passed on to
    // each command decides what it allows.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        QDialog::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    case Qt::Key_F2: HizliTahsilat(int(HizliKomut::YeniIslem)); return;
    case Qt::Key_F5: HizliTahsilat(int(HizliKomut::BakiyeAl)); return;
    case Qt::Key_F8: HizliTahsilat(int(HizliKomut::TumOdaHesap)); return;
    case Qt::Key_F11: HizliTahsilat(int(HizliKomut::GunlukUcret)); return;
    case Qt::Key_F12: oxButton18Click(); return;
    case Qt::Key_F9: dxButton2Click(); return;
    default: break;
    }
    QDialog::keyPressEvent(e);
}

void FolyoAc(QWidget* parent, FolyoKipi kip) {
    // Opens the stay the check-in cursor currently stands on.
    FolyoAc(parent, 0, kip);
}

void FolyoAc(QWidget* parent, qint64 konaklamaId, FolyoKipi kip) {
    // The window lives on the stack, so its destructor closes the shared line dataset as soon as
    // exec returns.
    TFKonFolyoListe f(parent, konaklamaId);
    // A stay that has left opens as checked out, whatever the opener read of it: a card or list
    // read before another desk's check-out still asks for the in-house folio.
    if (f.konaklamaId() > 0 && KonaklamaOku(*DMSTOK->bag, f.konaklamaId()).DURUM == QLatin1String("G"))
        kip = FolyoKipi::Cikis;
    // The mode must be set before the data is read, since the read reflects which panels are
    // enabled; check-out mode then hides the posting commands.
    f.KipAyarla(kip);
    f.AcilisVerisiniOku();
    f.exec();
}

// A snapshot of the stay and of the selected line for the invoice routines. The line fields are
// filled only when a line is selected.
FolyoFaturaKaynagi TFKonFolyoListe::faturaKaynagi() const {
    FolyoFaturaKaynagi k;
    k.konaklamaFolyosu = kip_ == FolyoKipi::Konaklama;
    // A stay whose row is gone has no one to invoice: the commands that need a stay refuse.
    k.ID = konaklamaOkundu() ? QString::number(konaklamaId_) : QString();
    auto metin = [&](const char* kolon) { return deger(QString::fromLatin1(kolon)).toString(); };
    k.ODEYEN = metin("ODEYEN");
    k.CARIKODU = metin("CARIKODU");
    k.MKODU = metin("MKODU");
    k.ADSOYADI = metin("ADSOYADI");
    k.UYE = metin("UYE");
    k.ODANO = metin("ODANO");
    k.ADRES = metin("ADRES");
    k.IL = metin("IL");
    k.ILCE = metin("ILCE");
    k.TCKIMLIK = metin("TCKIMLIK");
    k.MAIL = metin("MAIL");
    k.RGTAR = TarihDegeri(deger(QStringLiteral("RGTAR")));
    k.RCITAR = TarihDegeri(deger(QStringLiteral("RCITAR")));
    if (const qint64 satir = seciliSatir(); satir > 0) {
        const auto& ds = DMSTOK->QFolHesap;
        k.satirId = QString::number(satir);
        k.satirBorc = Para::fromVariant(ds.value(QStringLiteral("BORC")));
        k.satirDept = ds.value(QStringLiteral("DEPT")).toString();
        k.satirDeptAdi = ds.value(QStringLiteral("DEPTADI")).toString();
    }
    // The money received comes from FolyoOzetiHesapla's own read, not from the grid's lines as in
    // ozetYaz.
    k.alinanPara = FolyoOzetiHesapla(*DMSTOK->bag, konaklamaId()).alinanPara;
    k.kullanici = oturum().KullaniciAdi();
    return k;
}

void TFKonFolyoListe::FaturaKomutu(FolyoFaturaKomutu komut) {
    kp::db::Connection& bag = *DMSTOK->bag;
    // A computer date that differs from the program date only brings an information message; the
    // command still goes on.
    if (QDate::currentDate() != ProgramTarihi(bag))
        kp::ui::messages().info(TarihUyarisiMesaji);
    // The stay as stored now: a name or payer another desk changed is the invoice's.
    konaklamayiOku();
    const FolyoFaturaKaynagi k = faturaKaynagi();
    // The command stops here if it is not allowed for this source and user, or if the user
    // declines the confirmation.
    if (!FolyoFaturaSerbest(komut, k, oturum().AktifKullanici) || !DMSTOK->Onay(FolyoFaturaSorusu(komut)))
        return;
    const FolyoFaturaHazirligi h = FolyoFaturaHazirla(bag, komut, k);
    QString kaydedilen;
    {
        TFEFaturaIsl f(this);
        DMSTOK->QYENICARI.close();
        DMSTOK->QYENICARI.setSql(QStringLiteral("SELECT * FROM CARILER ORDER BY MKODU ASC"));
        DMSTOK->QYENICARI.open();
        DMSTOK->QRGRUP.open();
        FolyoFaturaPenceresiHazirla(f, h);
        FaturaPenceresiGoster(f);
        kaydedilen = KaydedilenFaturaNo(f);
        DMSTOK->QEFATURAICI.close();
        DMSTOK->QEFATURA.close();
        DMSTOK->QRGRUP.close();
    }
    oxButton3Click();
    // The saved invoice number is written to the stay only when the prepared invoice asks for it
    // and the FATURANOBULYAZ setting is "1". An empty number, when nothing was saved, is dropped
    // by faturaNoYaz.
    if (h.faturaNoBulYaz && DMSTOK->AyarOku(QStringLiteral("HOTEL"), QStringLiteral("FATURANOBULYAZ"),
                                            QStringLiteral("0")) == QLatin1String("1"))
        faturaNoYaz(kaydedilen);
    DBG->view()->setFocus();
}
