/*
 * A window for a department cash sale. PesinSatisAc checks the add right, reads the sale and cash
 * department codes from the HOTEL settings ("01" and "90" when unset), fills the name boxes,
 * starts a new sale and runs the window modally. KAYDETClick checks the typed boxes, gathers the
 * form into a PesinSatis and hands it to PesinSatisKaydet. On success the mode returns to 0 and
 * the inputs lock until "F2 Yeni" starts another sale. The record mode drives everything: 0 is a
 * saved, shown sale; any other value is editable. Two DepartmanEsi pairs tie each code box to its
 * name box.
 */
#include "accounts/pesingir.h"
#include "platform/ui/typed_boxes.h"

#include "accounts/carigorunum.h"
#include "accounts/kasa.h"
#include "accounts/kasagorunum.h"
#include "accounts/pencerearaclari.h"
#include "platform/ui/messages.h"
#include "hotel/dms.h"
#include "hotel/kolonboylari.h"
#include "hotel/oturum.h"
#include "hotel/programtarihi.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

using kp::Para;

TFPesinGir::TFPesinGir(QWidget* parent) : kp::ui::RecordWindow(parent) {
    setObjectName(QStringLiteral("FPesinGir"));
    setWindowTitle(QStringLiteral("Departman Peşin Satış İşlemi"));
    // Watches the data module's connection when there is one, and no connection otherwise.
    setWatchedConnection(DMSTOK ? DMSTOK->bag : nullptr);
    // The close question is set for mode 2, the mode YeniSatis enters, so it covers an unsaved new
    // sale.
    setCloseQuestionModes({2});
    QWidget* g = body();

    TXTNOTE = MetinKutusu(g, "TXTNOTE");
    TXTBORC = ParaKutusu(g, QStringLiteral("TXTBORC"));
    TXTDEPT = MetinKutusu(g, "TXTDEPT");
    TXTDEPT->setMaximumWidth(80);
    CBDEPTADI = new QComboBox(g);
    CBDEPTADI->setObjectName(QStringLiteral("CBDEPTADI"));
    TXTKASAKODU = MetinKutusu(g, "TXTKASAKODU");
    TXTKASAKODU->setMaximumWidth(80);
    CBKASAADI = new QComboBox(g);
    CBKASAADI->setObjectName(QStringLiteral("CBKASAADI"));
    TXTTARIH = SaltKutu(g, "TXTTARIH");
    TXTKULLANICI = SaltKutu(g, "TXTKULLANICI");
    TXTSAAT = SaltKutu(g, "TXTSAAT");
    TXTIT = SaltKutu(g, "TXTIT");
    txtFOLYONO = SaltKutu(g, "txtFOLYONO");
    // Tab and Enter go down the form as it reads: department, cash desk, amount, text
    QWidget::setTabOrder(TXTDEPT, CBDEPTADI);
    QWidget::setTabOrder(CBDEPTADI, TXTKASAKODU);
    QWidget::setTabOrder(TXTKASAKODU, CBKASAADI);
    QWidget::setTabOrder(CBKASAADI, TXTBORC);
    QWidget::setTabOrder(TXTBORC, TXTNOTE);

    auto* ana = new QHBoxLayout(g);
    auto* sol = new QFormLayout;
    // Builds one row: the code box, an "Adı :" label, and the name box with stretch 1, so the name
    // takes the spare width.
    auto cift = [g](QLineEdit* kod, QComboBox* ad) {
        auto* l = new QHBoxLayout;
        l->addWidget(kod);
        l->addWidget(new QLabel(QStringLiteral("Adı :"), g));
        l->addWidget(ad, 1);
        return l;
    };
    sol->addRow(QStringLiteral("Satış Departmanı Kodu :"), cift(TXTDEPT, CBDEPTADI));
    sol->addRow(QStringLiteral("Kasa Kodu :"), cift(TXTKASAKODU, CBKASAADI));
    sol->addRow(QStringLiteral("Tutar :"), TXTBORC);
    sol->addRow(QStringLiteral("Açıklama :"), TXTNOTE);
    ana->addLayout(sol, 3);
    auto* sag = new QFormLayout;
    sag->addRow(QStringLiteral("Tarih"), TXTTARIH);
    sag->addRow(QStringLiteral("Kullanıcı"), TXTKULLANICI);
    sag->addRow(QStringLiteral("Saat"), TXTSAAT);
    sag->addRow(QStringLiteral("I. Tipi"), TXTIT);
    sag->addRow(QStringLiteral("F.No"), txtFOLYONO);
    ana->addLayout(sag, 1);

    auto* komutlar = new QHBoxLayout;
    KAYDET = FolyoDugmesi(this, "KAYDET", QStringLiteral("&Kaydet"));
    BTNYENI = FolyoDugmesi(this, "BTNYENI", QStringLiteral("F2 Yeni "));
    b_kapat = FolyoDugmesi(this, "b_kapat", QStringLiteral("İptal Kapat"));
    komutlar->addWidget(KAYDET);
    komutlar->addWidget(BTNYENI);
    komutlar->addStretch(1);
    komutlar->addWidget(b_kapat);
    // The cast relies on the window's own layout being vertical; the buttons go below the body.
    static_cast<QVBoxLayout*>(layout())->addLayout(komutlar);

    DepartmanEsi::Ayar satis;
    // Only the sale pair sets sadeceKasa to false; the cash pair keeps its default.
    satis.sadeceKasa = false;
    satis.kodYokMesaji = GelirDeptYokMesaji;
    // Both pairs share this test, so their lookups act only while a sale is being edited.
    satis.etkin = [this] { return KayitModu() != 0; };
    satis_ = new DepartmanEsi(TXTDEPT, CBDEPTADI, satis, this);
    DepartmanEsi::Ayar kasa;
    kasa.kodYokMesaji = KasaDeptYokMesaji;
    kasa.adYokMesaji = QStringLiteral("Kasa Departman adı bulunamadı.");
    kasa.etkin = satis.etkin;
    kasa_ = new DepartmanEsi(TXTKASAKODU, CBKASAADI, kasa, this);

    connect(KAYDET, &QPushButton::clicked, this, [this] { KAYDETClick(); });
    connect(BTNYENI, &QPushButton::clicked, this, [this] { BTNYENIClick(); });
    connect(b_kapat, &QPushButton::clicked, this, [this] { close(); });
    setCloseButton(b_kapat);
    // The cash desk's code is a department code like the sale's.
    KolonBoylariniUygula(this, QStringLiteral("FOLYOISL"), {{QStringLiteral("TXTKASAKODU"), QStringLiteral("DEPT")}});
    resize(820, 280);
}

void TFPesinGir::modaGoreAc() {
    // Mode 0 disables the six input widgets. The read-only boxes are not in this list and keep
    // their state.
    const bool yaz = KayitModu() != 0;
    for (QWidget* w : std::initializer_list<QWidget*>{TXTNOTE, TXTBORC, TXTDEPT, CBDEPTADI, TXTKASAKODU, CBKASAADI})
        w->setEnabled(yaz);
}

void TFPesinGir::DepartmanlariHazirla(const QString& satisKodu, const QString& kasaKodu) {
    kp::db::Connection& bag = *DMSTOK->bag;
    // Each box is refilled before koduGoster so the code's name can be found in it: sale names
    // come with false, cash desk names with true.
    CBDEPTADI->clear();
    CBDEPTADI->addItems(KasaDepartmanAdlari(bag, false));
    satis_->koduGoster(satisKodu);
    CBKASAADI->clear();
    CBKASAADI->addItems(KasaDepartmanAdlari(bag, true));
    kasa_->koduGoster(kasaKodu);
}

void TFPesinGir::YeniSatis() {
    setKayitModu(2);
    // The date is the program date, not the clock's date; the time comes from the clock.
    TXTTARIH->setText(KisaTarih(ProgramTarihi(*DMSTOK->bag)));
    TXTSAAT->setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
    // A new sale starts at a zero amount with two decimals, a type of "1" and folio number "0".
    TXTBORC->setText(Para().toString(2));
    TXTNOTE->clear();
    TXTKULLANICI->setText(oturum().KullaniciAdi());
    TXTIT->setText(QStringLiteral("1"));
    txtFOLYONO->setText(QStringLiteral("0"));
    modaGoreAc();
}

bool TFPesinGir::KAYDETClick() {
    // Mode 0 means the shown sale is already saved, so saving again only warns.
    if (KayitModu() == 0) {
        DMSTOK->Uyari(KayitliMesaji);
        return false;
    }
    // A refused amount stops the save on its box.
    if (!kp::ui::acceptTypedBoxes(this))
        return false;
    // The code box being left runs its lookup before the line is written.
    TXTNOTE->setFocus();
    PesinSatis s;
    s.satisDept = TXTDEPT->text().trimmed();
    s.kasaDept = TXTKASAKODU->text().trimmed();
    s.NOTE = TXTNOTE->text();
    s.KULLANICI = TXTKULLANICI->text();
    // An amount that cannot be read becomes zero, and PesinSatisKaydet decides whether to refuse
    // it.
    s.TUTAR = ParaKutusuOku(TXTBORC).value_or(Para());
    // Reads the time back in the same "hh:mm:ss" format YeniSatis wrote it in.
    s.SAAT = QTime::fromString(TXTSAAT->text(), QStringLiteral("hh:mm:ss"));
    const std::optional<KasaKaydi> k = PesinSatisKaydet(*DMSTOK, s);
    // On a refusal nothing changes: the window stays editable and the user can retry.
    if (!k)
        return false;
    // Shows the date the saved record carries rather than the date shown when the sale began.
    TXTTARIH->setText(KisaTarih(k->TARIH));
    setKayitModu(0);
    modaGoreAc();
    BTNYENI->setFocus();
    return true;
}

void TFPesinGir::BTNYENIClick() {
    // F2 acts only after a save, so an unsaved sale is never wiped.
    if (KayitModu() != 0)
        return;
    YeniSatis();
    TXTBORC->setFocus();
}

bool PesinSatisAc(QWidget* parent, const QString& satisAnahtari, const QString& kasaAnahtari) {
    // Without the add right no window opens and false is returned.
    if (!oturum().AktifKullanici.EKLE)
        return false;
    TFPesinGir f(parent);
    const QString hotel = QStringLiteral("HOTEL");
    const QString satis = DMSTOK->AyarOku(hotel, satisAnahtari, QStringLiteral("01"));
    const QString kasa = DMSTOK->AyarOku(hotel, kasaAnahtari, QStringLiteral("90"));
    f.DepartmanlariHazirla(satis, kasa);
    f.YeniSatis();
    kp::ui::ModalScope kapsam;
    f.exec();
    // Returns true once the window has been shown, whether or not a sale was saved.
    return true;
}
