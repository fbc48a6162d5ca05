/*
 * Builds the cash movement window on the shared cash frame, adding the account-info box, the
 * account picker and the revenue box, and wires the save, print and picker commands. KasaIslemAc
 * creates it, lists the cash desks, starts a new line and only then applies the kind's presets
 * before showing it modally. The balance the picker filled the amount from (doldurulanBakiye_)
 * links three places: the picker sets it, typing into the amount drops it, and the save passes it
 * on only while the picker button is offered.
 */
#include "accounts/kasaisl.h"

#include "accounts/cari.h"
#include "accounts/caribakiyerapor.h"
#include "accounts/carigorunum.h"
#include "accounts/folyoyazdir.h"
#include "accounts/pencerearaclari.h"
#include "platform/ui/messages.h"
#include "hotel/dms.h"
#include "hotel/kolonboylari.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

TFKasaIsl::TFKasaIsl(QWidget* parent) : KasaPenceresi(parent) {
    setObjectName(QStringLiteral("FKasaIsl"));
    setWindowTitle(QStringLiteral("Folyo / Kasa İşlemleri"));
    setPrintable(true);
    QWidget* g = body();
    Label7 = new QLabel(QStringLiteral("Cari  Bilgi :"), g);
    Label7->setObjectName(QStringLiteral("Label7"));
    TXTEKBILGI = MetinKutusu(g, "TXTEKBILGI");
    LCarikodu = new QLabel(QStringLiteral("LCarikodu"), g);
    LCarikodu->setObjectName(QStringLiteral("LCarikodu"));
    LCarikodu->setStyleSheet(QStringLiteral("font-weight: bold; color: #1f4e8c;"));
    LCarikodu->setVisible(false);
    BTNCARISEC = FolyoDugmesi(g, "BTNCARISEC", QStringLiteral("Cari &Seç"));
    txtGELIR = SaltKutu(g, "txtGELIR");
    sol->addRow(Label7, TXTEKBILGI);
    auto* cari = new QHBoxLayout;
    cari->addWidget(BTNCARISEC);
    cari->addWidget(LCarikodu, 1);
    sol->addRow(QString(), cari);
    sag->addRow(QStringLiteral("Gelir ........"), txtGELIR);

    BTNKAYDET = komut("BTNKAYDET", QStringLiteral("F5 Kaydet"));
    BTNYAZDIR = komut("BTNYAZDIR", QStringLiteral("F12 Yazdır"));
    connect(BTNKAYDET, &QPushButton::clicked, this, [this] { runSave(); });
    connect(BTNYAZDIR, &QPushButton::clicked, this, [this] { BTNYAZDIRClick(); });
    connect(BTNCARISEC, &QPushButton::clicked, this, [this] { BTNCARISECClick(); });
    // textEdited fires only on user edits, not on setText, so only a hand-typed amount drops the
    // remembered balance; the picker's own filling keeps it.
    connect(TXTBORC, &QLineEdit::textEdited, this, [this] { doldurulanBakiye_.reset(); });
    // Runs after every box, TXTEKBILGI included, exists, since MetinKutusu boxes get their width
    // only from this call.
    KolonBoylariniUygula(this, QStringLiteral("FOLYOISL"));
    resize(820, 360);
    modaGoreAc();
}

void TFKasaIsl::modaGoreAc() {
    KasaPenceresi::modaGoreAc();
    // The base enables the inputs for modes 2 and 1; on top of that the account-info box becomes
    // read-only in show mode 0.
    TXTEKBILGI->setReadOnly(KayitModu() == 0);
}

void TFKasaIsl::YeniKasaIslem() {
    yeniSatir();
    // A fresh movement must not carry a balance remembered from an earlier picker run into its
    // save.
    doldurulanBakiye_.reset();
}

// Overwrites what yeniSatir put in the boxes, so it must come after YeniKasaIslem. The kind
// decides whether the account-info box can be changed and whether the picker is shown, and the
// picker's visibility later decides whether the save carries an account code.
void TFKasaIsl::TurAyarla(KasaIslemCinsi cins) {
    const KasaOnAyari a = KasaIslemOnAyari(cins);
    TXTENO->setText(a.ENO);
    TXTRECID->setText(a.RECID);
    TXTNOTE->setText(a.NOTE);
    TXTEKBILGI->setText(a.EKBILGI);
    TXTEKBILGI->setEnabled(a.ekBilgiDegisir);
    Label7->setText(a.ekBilgiBasligi);
    TXTIADE->setCurrentText(a.IADE);
    TXTKISINO->setText(a.KISINO);
    txtGELIR->setText(a.GELIR);
    BTNCARISEC->setVisible(a.cariSecimi);
}

bool TFKasaIsl::BTNKAYDETClick() {
    // Mode 0 means the line is already stored; a second save is refused with a warning.
    if (KayitModu() == 0) {
        DMSTOK->Uyari(KayitliMesaji);
        return false;
    }
    KasaHareketi h = hareket();
    h.EKBILGI = TXTEKBILGI->text();
    h.GELIR = txtGELIR->text();
    // The account picker offered: the save is a collection of the account the picker left.
    if (!BTNCARISEC->isHidden()) {
        h.cariKodu = LCarikodu->text();
        h.doldurulanBakiye = doldurulanBakiye_;
    }
    const std::optional<KasaKaydi> k = KasaHareketKaydet(*DMSTOK, h, [this] {
        // Another desk moved the account's balance under the filled amount: the amount shows
        // the balance as it now stands, filled from it again.
        KasaTutariDoldur(TXTBORC, &doldurulanBakiye_, CariBakiye(*DMSTOK->bag, LCarikodu->text()));
    });
    // An empty result leaves the boxes and the mode untouched, so the user can correct and save
    // again.
    if (!k)
        return false;
    kaydedildi(*k);
    return true;
}

void TFKasaIsl::BTNCARISECClick() {
    if (KayitModu() == 0) {
        DMSTOK->Uyari(KayitliMesaji);
        return;
    }
    TFCariBakiyeRapor f(this);
    // Hands the picker the boxes it fills and the address of doldurulanBakiye_, so a picked
    // account can fill the amount and the window remembers the balance it came from.
    f.SecimIcin(KasaCariHedefi({TXTEKBILGI, TXTNOTE, TXTBORC, TXTRECID, LCarikodu, &doldurulanBakiye_}));
    // Docked at the right of the screen: 150 pixels narrower, one pixel lower than this window.
    const QRect alan = screen() ? screen()->availableGeometry() : QRect(0, 0, 1280, 800);
    // For example, with a 1280-wide area (right edge 1279) and a picker 700 wide, en is 550 and
    // the picker goes to x 729; it is never narrower than 400 or shorter than 200.
    const int en = qMax(400, f.width() - 150);
    f.resize(en, qMax(200, height() - 1));
    f.move(alan.right() - en, qMax(alan.top(), y()));
    {
        kp::ui::ModalScope kapsam;
        f.exec();
    }
    DMSTOK->QCARI.close();
    CBDEPTADI->setFocus();
}

void TFKasaIsl::BTNYAZDIRClick() {
    // An ID of "0" or an empty ID means nothing is stored yet, so there is no line to print.
    if (TXTID->text() == QLatin1String("0") || TXTID->text().isEmpty()) {
        DMSTOK->Uyari(QStringLiteral("Kayıt Seçmeden İşlem Yapamazsınız !"));
        return;
    }
    // Outside show mode the print command does nothing, without a warning.
    if (KayitModu() != 0)
        return;
    FolyoFisiYazdir(0, TXTID->text().toLongLong());
}

// The window lives on the stack for the modal run; the desks must be listed before the presets set
// the boxes.
void KasaIslemAc(QWidget* parent, KasaIslemCinsi cins) {
    TFKasaIsl f(parent);
    f.KasalariListele();
    f.YeniKasaIslem();
    f.TurAyarla(cins);
    kp::ui::ModalScope kapsam;
    f.exec();
}
