/*
 * Enters a batch of reservations: one set of dates, guest name, guest type, board type, rate,
 * account and contact details applies to every room collected through the room picker, and Kaydet
 * passes the whole batch to TopluRezervasyonKaydet. Checks that run when focus leaves a box keep
 * the arrival, departure and night count consistent. Adding rooms locks both date boxes, so the
 * rooms stay tied to the dates they were picked for. Removing the rooms, or a successful save,
 * empties the list and unlocks the dates.
 */
#include "reservations/reztoplugir.h"

#include "accounts/carigorunum.h"
#include "platform/ui/messages.h"
#include "reservations/rezislem.h"
#include "rooms/fiyat.h"
#include "hotel/acicilar.h"
#include "hotel/dms.h"
#include "hotel/programtarihi.h"
#include "hotel/yardimci.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include "platform/ui/typed_boxes.h"
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

// The default picker opens TFOdaTarAralik with the request and fills the given list as its bulk
// target. It is a static function object, so it can be reassigned; OdaEkle skips the call when it
// is empty.
std::function<void(const OdaSecimIstegi&, QStringList*, QWidget*)> TFRezTopluGir::OdaTopla =
    [](const OdaSecimIstegi& istek, QStringList* odalar, QWidget* ust) {
        TFOdaTarAralik f(istek, ust);
        f.TopluSecimHedefi(odalar);
        kp::ui::ModalScope kapsam;
        f.exec();
    };

TFRezTopluGir::TFRezTopluGir(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FRezTopluGir"));
    setWindowTitle(QStringLiteral("Toplu Rezervasyon İşlemleri"));
    auto* ana = new QVBoxLayout(this);
    auto* menu = new QMenuBar(this);
    ana->setMenuBar(menu);
    // Each menu action calls its opener only when one is registered, so an unset opener does
    // nothing.
    menu->addAction(QStringLiteral("&4 Oda Bilgileri     "), this, [this] {
        if (Acicilar().odaBilgileri)
            Acicilar().odaBilgileri(this);
    });
    menu->addAction(QStringLiteral("&5 Aylık Oda Çiz."), this, [this] {
        if (Acicilar().aylikOdaCizelgesi)
            Acicilar().aylikOdaCizelgesi(this, {});
    });

    auto* ust = new QHBoxLayout;
    ana->addLayout(ust, 1);
    auto* form = new QFormLayout;
    ust->addLayout(form, 2);
    // The date boxes install the dialog as their event filter, so leaving them runs
    // GirisTarihiKontrol or CikisTarihiKontrol.
    auto tarih = [this](const char* ad) {
        auto* d = new kp::ui::DateBox(this);
        d->setObjectName(QString::fromLatin1(ad));
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        d->installEventFilter(this);
        return d;
    };
    // Spin boxes share the upper bound 9999 and take their own lower bound and start value.
    auto sayi = [this](const char* ad, int enAz, int deger) {
        auto* s = new QSpinBox(this);
        s->setObjectName(QString::fromLatin1(ad));
        s->setRange(enAz, 9999);
        s->setValue(deger);
        return s;
    };
    auto metin = [this](const char* ad, int en) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(ad));
        e->setMaxLength(en);
        return e;
    };
    auto secim = [this](const char* ad) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(ad));
        return c;
    };
    // The defaults agree with each other: arrival on the program date, departure six days later,
    // and 6 nights.
    const QDate bugun = ProgramTarihi(*DMSTOK->bag);
    TXTRGTAR = tarih("TXTRGTAR");
    TXTRCITAR = tarih("TXTRCITAR");
    TXTRGTAR->setDate(bugun);
    TXTRCITAR->setDate(bugun.addDays(6));
    TXTGECE = sayi("TXTGECE", 1, 6);
    // The nights box is filtered too, so leaving it runs GeceDegisti.
    TXTGECE->installEventFilter(this);
    TXTKISI = sayi("TXTKISI", 1, 1);
    TXTKACCOCUK = sayi("TXTKACCOCUK", 0, 0);
    TXTAdSoyadi = metin("TXTAdSoyadi", 30);
    cbMisafirTipi = secim("cbMisafirTipi");
    cbOdaTipi = secim("cbOdaTipi");
    CBPANTIPI = secim("CBPANTIPI");
    TXTODAUCTL = ParaKutusu(this, QStringLiteral("TXTODAUCTL"));
    TXTCARIKODU = metin("TXTCARIKODU", 20);
    TXTNOTU = metin("TXTNOTU", 50);
    TXTMAIL = metin("TXTMAIL", 50);
    TXTTEL = metin("TXTTEL", 20);
    form->addRow(QStringLiteral("Geliş Tarih"), TXTRGTAR);
    form->addRow(QStringLiteral("Gidiş Tarih"), TXTRCITAR);
    form->addRow(QStringLiteral("Gece"), TXTGECE);
    form->addRow(QStringLiteral("Kişi"), TXTKISI);
    form->addRow(QStringLiteral("Çocuk"), TXTKACCOCUK);
    form->addRow(QStringLiteral("Adı Soyadı"), TXTAdSoyadi);
    form->addRow(QStringLiteral("Mis.Tipi"), cbMisafirTipi);
    form->addRow(QStringLiteral("Oda Tipi :"), cbOdaTipi);
    form->addRow(QStringLiteral("Pan. Tipi"), CBPANTIPI);
    form->addRow(QStringLiteral("Oda ücreti"), TXTODAUCTL);
    auto* cari = new QHBoxLayout;
    cari->addWidget(TXTCARIKODU);
    BTNCARI = new QPushButton(QStringLiteral("Cari Liste"), this);
    BTNCARI->setObjectName(QStringLiteral("BTNCARI"));
    BTNCARI->setAutoDefault(false);
    cari->addWidget(BTNCARI);
    form->addRow(QStringLiteral("Cari Kodu :"), cari);
    form->addRow(QStringLiteral("Açıklama :"), TXTNOTU);
    form->addRow(QStringLiteral("Mail :"), TXTMAIL);
    form->addRow(QStringLiteral("Telefon :"), TXTTEL);
    auto* ayir = new QGroupBox(QStringLiteral("Rez.Seçimi"), this);
    ayir->setObjectName(QStringLiteral("RGAYIR"));
    auto* al = new QHBoxLayout(ayir);
    // Button id 0 is "Rezer" and id 1 is "Onaylı"; Degerler marks the batch approved only for id
    // 1.
    RGAYIR = new QButtonGroup(ayir);
    for (int i = 0; i < 2; ++i) {
        auto* r = new QRadioButton(i == 0 ? QStringLiteral("Rezer") : QStringLiteral("Onaylı"), ayir);
        RGAYIR->addButton(r, i);
        al->addWidget(r);
    }
    RGAYIR->button(0)->setChecked(true);
    form->addRow(ayir);

    auto* sag = new QVBoxLayout;
    ust->addLayout(sag, 1);
    TipSec = new QCheckBox(QStringLiteral("Tip Seç"), this);
    TipSec->setObjectName(QStringLiteral("TipSec"));
    sag->addWidget(TipSec);
    odalist = new QListWidget(this);
    odalist->setObjectName(QStringLiteral("odalist"));
    sag->addWidget(odalist, 1);
    auto dugme = [this](const char* ad, const QString& yazi) {
        auto* b = new QPushButton(yazi, this);
        b->setObjectName(QString::fromLatin1(ad));
        b->setAutoDefault(false);
        return b;
    };
    BTNODAEKLE = dugme("BTNODAEKLE", QStringLiteral("Oda Ekle"));
    BTNODASIL = dugme("BTNODASIL", QStringLiteral("Odaları Sil"));
    sag->addWidget(BTNODAEKLE);
    sag->addWidget(BTNODASIL);
    auto* alt = new QHBoxLayout;
    BTNKAYDET = dugme("BTNKAYDET", QStringLiteral("Rezervasyonları Kaydet"));
    BTNKAPAT = dugme("BTNKAPAT", QStringLiteral("İptal Kapat"));
    kp::ui::setUpCloseButton(BTNKAPAT);
    alt->addStretch();
    alt->addWidget(BTNKAYDET);
    alt->addWidget(BTNKAPAT);
    ana->addLayout(alt);

    // The choices, then the rate of the setting.
    QStringList l;
    DMSTOK->KolonDoldur(l, QStringLiteral("KONAKTIPI"), QStringLiteral("KODU"), QStringLiteral("KODU"));
    cbMisafirTipi->addItems(l);
    l.clear();
    DMSTOK->KolonDoldur(l, QStringLiteral("ODATIPI"), QStringLiteral("OTIPNO"), QStringLiteral("OTIPNO"));
    cbOdaTipi->addItems(l);
    l.clear();
    DMSTOK->KolonDoldur(l, QStringLiteral("PANTIPI"), QStringLiteral("ACIKLAMA"), QStringLiteral("ACIKLAMA"));
    CBPANTIPI->addItems(l);
    // The fixed room rate comes from the HOTEL setting SabitOdaUcret, with "120" when the setting
    // is absent.
    const QString sabit = DMSTOK->AyarOku(QStringLiteral("HOTEL"), QStringLiteral("SabitOdaUcret"), QStringLiteral("120"));
    // The room-type choice is unchecked when TopluRezOdaTipSec is "1".
    if (DMSTOK->AyarOku(QStringLiteral("HOTEL"), QStringLiteral("TopluRezOdaTipSec"), QStringLiteral("0")) == QLatin1String("1"))
        TipSec->setChecked(false);
    const kp::Para ucret = kp::Para::fromVariant(sabit);
    TXTODAUCTL->setText(ucret.toString(2));

    // Only picking a guest type reprices the rate; changing the room type leaves the rate as it
    // is.
    connect(cbMisafirTipi, qOverload<int>(&QComboBox::activated), this, [this] { MisafirTipiDegisti(); });
    connect(BTNODAEKLE, &QPushButton::clicked, this, [this] { OdaEkle(); });
    connect(BTNODASIL, &QPushButton::clicked, this, [this] { OdalariSil(); });
    connect(BTNCARI, &QPushButton::clicked, this, [this] { CariSec(); });
    connect(BTNKAYDET, &QPushButton::clicked, this, [this] { Kaydet(); });
    connect(BTNKAPAT, &QPushButton::clicked, this, [this] { reject(); });
    resize(720, 520);
}

TFRezTopluGir::~TFRezTopluGir() = default;

void TFRezTopluGir::MisafirTipiDegisti() {
    // The nightly rate is looked up for the current guest type and room type pair.
    TXTODAUCTL->setText(GecelikFiyatBul(cbMisafirTipi->currentText(), cbOdaTipi->currentText()).toString(2));
}

// An arrival before the program date is refused and focus goes back to the box. Otherwise the
// nights are taken from the dates, at least 1: an arrival and departure on the same day give 0,
// which is stored as 1.
bool TFRezTopluGir::GirisTarihiKontrol() {
    if (ProgramTarihi(*DMSTOK->bag) > TXTRGTAR->date()) {
        Uyari(QStringLiteral("Giriş Tarihi Bugünden Küçük Olmaz"));
        return false;
    }
    TXTGECE->setValue(std::max<qint64>(1, TXTRGTAR->date().daysTo(TXTRCITAR->date())));
    return true;
}

// The departure must be neither before the program date nor before the arrival. Only then are the
// nights taken from the dates, with a minimum of 1.
bool TFRezTopluGir::CikisTarihiKontrol() {
    if (ProgramTarihi(*DMSTOK->bag) > TXTRCITAR->date()) {
        Uyari(QStringLiteral("Çıkış Tarihi Bugünden Küçük Olmaz"));
        return false;
    }
    if (TXTRCITAR->date() < TXTRGTAR->date()) {
        Uyari(QStringLiteral("Çıkış Tarihi Giriş Tarihinden Küçük Olmaz"));
        return false;
    }
    TXTGECE->setValue(std::max<qint64>(1, TXTRGTAR->date().daysTo(TXTRCITAR->date())));
    return true;
}

// Example: arrival on the 1st with 3 nights moves the departure to the 4th. When rooms are already
// picked, the date boxes are locked, so the typed nights are replaced by the count taken from the
// dates.
void TFRezTopluGir::GeceDegisti() {
    // The nights move the departure, so the stored nights always match the dates.
    if (TXTRCITAR->isEnabled())
        TXTRCITAR->setDate(TXTRGTAR->date().addDays(TXTGECE->value()));
    else
        TXTGECE->setValue(std::max<qint64>(1, TXTRGTAR->date().daysTo(TXTRCITAR->date())));
}

// denetleniyor_ blocks re-entry while a check runs. Showing a warning or calling setFocus can fire
// another focus-out, which would otherwise run the check again. The checks run only when focus
// moves within this window. The event is always passed on to the base filter.
bool TFRezTopluGir::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusOut && !denetleniyor_ && kp::ui::focusMovesWithinWindow(e)) {
        denetleniyor_ = true;
        bool tamam = true;
        QWidget* geri = nullptr;
        if (o == TXTRGTAR) {
            tamam = GirisTarihiKontrol();
            geri = TXTRGTAR;
        } else if (o == TXTRCITAR) {
            tamam = CikisTarihiKontrol();
            geri = TXTRCITAR;
        } else if (o == TXTGECE) {
            GeceDegisti();
        }
        if (!tamam && geri)
            geri->setFocus();
        denetleniyor_ = false;
    }
    return QDialog::eventFilter(o, e);
}

void TFRezTopluGir::tarihlerAcik(bool acik) {
    TXTRGTAR->setEnabled(acik);
    TXTRCITAR->setEnabled(acik);
}

void TFRezTopluGir::odalariGoster() {
    odalist->clear();
    odalist->addItems(Odalar);
}

// Without a room type nothing is asked. With "Tip Seç" checked, the person count and room type
// also narrow the picker. The dates are locked even if the picker adds no room.
void TFRezTopluGir::OdaEkle() {
    if (cbOdaTipi->currentText().isEmpty())
        return;
    OdaSecimIstegi istek;
    istek.giris = TXTRGTAR->date();
    istek.cikis = TXTRCITAR->date();
    if (TipSec->isChecked()) {
        istek.IstenenKisi = TXTKISI->value();
        istek.IstenenOdaTipi = cbOdaTipi->currentText();
    }
    istek.aciklama = QStringLiteral("Toplu Oda Sec");
    if (OdaTopla)
        OdaTopla(istek, &Odalar, this);
    odalariGoster();
    tarihlerAcik(false);
}

void TFRezTopluGir::OdalariSil() {
    Odalar.clear();
    odalariGoster();
    tarihlerAcik(true);
}

// The account picker writes the chosen code into TXTCARIKODU through its target.
void TFRezTopluGir::CariSec() {
    if (Acicilar().cariSec)
        Acicilar().cariSec(this, TopluRezCariBasligi, TopluRezCariHedefi(TXTCARIKODU));
}

// Builds a snapshot of the form. An unreadable rate becomes a default Para, and the account code
// is trimmed.
TopluRezervasyon TFRezTopluGir::Degerler() const {
    TopluRezervasyon t;
    t.giris = TXTRGTAR->date();
    t.cikis = TXTRCITAR->date();
    t.kisi = TXTKISI->value();
    t.cocuk = TXTKACCOCUK->value();
    t.adSoyadi = TXTAdSoyadi->text();
    t.misafirTipi = cbMisafirTipi->currentText();
    t.panTipi = CBPANTIPI->currentText();
    t.ucret = ParaKutusuOku(TXTODAUCTL).value_or(kp::Para());
    t.cariKodu = TXTCARIKODU->text().trimmed();
    t.notu = TXTNOTU->text();
    t.mail = TXTMAIL->text();
    t.tel = TXTTEL->text();
    t.onayli = RGAYIR->checkedId() == 1;
    t.odalar = Odalar;
    return t;
}

bool TFRezTopluGir::Kaydet() {
    // A refused amount or date stops the save on its box.
    if (!kp::ui::acceptTypedBoxes(this))
        return false;
    // The name and board-type checks come before the save. Any failed step returns false and
    // leaves the room list untouched.
    if (TXTAdSoyadi->text().trimmed().isEmpty()) {
        Bilgi(QStringLiteral("Adı Soyadı Girin"));
        return false;
    }
    if (CBPANTIPI->currentText().isEmpty()) {
        Bilgi(QStringLiteral("Pansiyon tipi seçin"));
        return false;
    }
    if (!TopluRezervasyonKaydet(*DMSTOK, Degerler()))
        return false;
    Uyari(TopluIslendiMesaji);
    // Booked: the list starts again, so a second save books nothing twice.
    OdalariSil();
    return true;
}
