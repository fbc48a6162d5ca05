#include "accounts/folyotahsilliste.h"

#include "hotel/folyo.h"
#include "accounts/kasa.h"
#include "accounts/kasagorunum.h"
#include "platform/ui/messages.h"
#include "hotel/dms.h"
#include "hotel/konakhizmet.h"
#include "hotel/oturum.h"
#include "hotel/programtarihi.h"

#include <QAction>
#include <QCheckBox>
#include "platform/ui/typed_boxes.h"
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

namespace {
kp::db::Dataset& qodatah() { return DMSTOK->QODATAH; }
const QString kBaslik = QStringLiteral("Tahsilat Listesi (Oda)");
} // namespace

TFFolyoTahsilListe::TFFolyoTahsilListe(QWidget* parent) : kp::ui::ListWindow(&DMSTOK->QODATAH, parent) {
    setObjectName(QStringLiteral("FFolyoTahsilListe"));
    setWindowTitle(kBaslik);
    DTARIH = TarihKutusu(this, "DTARIH");
    commandBar()->addWidget(DTARIH);
    addCommand(QStringLiteral("oxButton1"), QStringLiteral("Tarih Göster"), [this] { oxButton1Click(); });
    // "Tüm &Liste" has no key: F11 does nothing here.
    addCommand(QStringLiteral("oxButton11"), QStringLiteral("Tüm &Liste"), [this] { oxButton11Click(); });
    addCommand(QStringLiteral("oxButton2"), QStringLiteral("Seçili Kayıtı Sil"), [this] { oxButton2Click(); });
    addCommand(QStringLiteral("BTNEXCEL"), QStringLiteral("Ecxel Aktar"), [this] { exportRows(); });
    addCommand(QStringLiteral("BTNYAZDIR"), QStringLiteral("F12 Yazdır"), [this] { print(); }, QKeySequence(Qt::Key_F12));
    cxCheckBox2 = new QCheckBox(QStringLiteral("Filtreler : KAPALI"), this);
    cxCheckBox2->setObjectName(QStringLiteral("cxCheckBox2"));
    // Its first text is its widest: the commands beside it stay put when the text changes.
    cxCheckBox2->setMinimumWidth(cxCheckBox2->sizeHint().width());
    commandBar()->addWidget(cxCheckBox2);
    auto* yardimci = new QPushButton(QStringLiteral("Yardımcı İşlemler"), this);
    yardimci->setObjectName(QStringLiteral("BtnYardimci"));
    yardimci->setAutoDefault(false);
    auto* menu = new QMenu(yardimci);
    QAction* kaydet = menu->addAction(QStringLiteral("Listeyi  Kaydet"));
    kaydet->setObjectName(QStringLiteral("GridKaydet1"));
    connect(kaydet, &QAction::triggered, this, [this] { saveLayout(); });
    yardimci->setMenu(menu);
    commandBar()->addWidget(yardimci);
    commandBar()->addStretch(1);
    addCommand(QStringLiteral("IPTAL"), QStringLiteral("Kapat"), [this] { reject(); });
    connect(cxCheckBox2, &QCheckBox::toggled, this, [this] { cxCheckBox2Click(); });
    setReportKey(QStringLiteral("ODAKASA"));

    qodatah().setKeyFields({QStringLiteral("ID")});
    kp::ui::DataGrid* g = grid();
    g->setObjectName(QStringLiteral("K_"));
    g->setColumns({QStringLiteral("TARIH"), QStringLiteral("DEPT"), QStringLiteral("ADI"), QStringLiteral("BORC"),
                   QStringLiteral("ENO"), QStringLiteral("PESINSATIS"), QStringLiteral("NOTE"), QStringLiteral("IADE"),
                   QStringLiteral("ISLEMTURU"), QStringLiteral("SAAT"), QStringLiteral("FOLYONO"), QStringLiteral("ID"),
                   QStringLiteral("ADISYON"), QStringLiteral("RECID"), QStringLiteral("KULLANICI"), QStringLiteral("KISINO"),
                   QStringLiteral("TUR"), QStringLiteral("ACIKLAMA")});
    g->setCaption(QStringLiteral("BORC"), QStringLiteral("TUTAR"));
    g->setFilterPrompt(QStringLiteral("Arama için tıklayınız"));
    g->setFilterRowVisible(true);
    g->setFooterCount(QStringLiteral("TARIH"));
    g->setFooterSum(QStringLiteral("BORC"));
    g->setLayoutName(QStringLiteral("FolyoTahsilListe"));
    resize(1200, 650);
}

TFFolyoTahsilListe::~TFFolyoTahsilListe() {
    if (DMSTOK)
        qodatah().close();
}

void TFFolyoTahsilListe::oxButton1Click() {
    kp::db::Dataset& ds = qodatah();
    ds.close();
    ds.clearParams();
    ds.setSql(TahsilatListesiSql(*DMSTOK->bag, true));
    ds.setParam(QStringLiteral("TARIH"), DTARIH->date());
    ds.open();
}

void TFFolyoTahsilListe::oxButton11Click() {
    kp::db::Dataset& ds = qodatah();
    ds.close();
    ds.clearParams();
    ds.setSql(TahsilatListesiSql(*DMSTOK->bag, false));
    ds.open();
}

void TFFolyoTahsilListe::cxCheckBox2Click() {
    // The search row is always there and the grid has no column filter buttons to switch: the
    // box only says its state, and what is typed in the search row stays.
    cxCheckBox2->setText(cxCheckBox2->isChecked() ? QStringLiteral("Filtre: ACIK") : QStringLiteral("Filtre: KAPALI"));
}

void TFFolyoTahsilListe::oxButton2Click() {
    if (!oturum().AktifKullanici.SIL)
        return;
    kp::db::Dataset& ds = qodatah();
    if (!ds.isOpen() || ds.isEmpty() || ds.field(QStringLiteral("ID")).isNull())
        return;
    const QString tarihMesaji = QStringLiteral("Sadece Günlük Kayıtlar Üzerinde İşlem Yapılabilir !");
    // The row's own date first: an archived line of the day's detail is never of the program
    // date (the archive leaves a stay with a line of the program date in place) and is refused
    // here, as a live line of another day is.
    if (!TarihKontrol(TarihDegeri(ds.value(QStringLiteral("TARIH"))), ProgramTarihi(*DMSTOK->bag))) {
        DMSTOK->Uyari(tarihMesaji);
        return;
    }
    // The folio window's line delete: its date rule on the stored line, the question, the audit
    // row after the delete in the same transaction and the stay's balance.
    if (!FolyoSatiriSil(*DMSTOK, ds.field(QStringLiteral("ID")).asInt64(), tarihMesaji))
        return;
    ds.requery();
    ds.first();
}

void TahsilatListesiAc(QWidget* parent, const QDate& gun) {
    TFFolyoTahsilListe f(parent);
    f.setWindowTitle(QStringLiteral("Hareket Listesi"));
    f.DTARIH->setDate(gun);
    f.oxButton1Click();
    kp::ui::ModalScope kapsam;
    f.exec();
}
