/*
 * Builds the cash-desk record window and pairs a department code box with its name list, plus
 * small constructors for the boxes and datasets the account windows share. DepartmanEsi checks a
 * code when its box is left, or a name when it is picked, against DEPART through the global DMSTOK
 * connection, and fills in the other box or warns. KasaPenceresi lays out the movement form.
 * yeniSatir starts a line in record mode 2, hareket turns the form into a KasaHareketi for the
 * save, and kaydedildi shows what the save wrote and returns to mode 0.
 */
#include "accounts/kasagorunum.h"

#include "accounts/carigorunum.h"
#include "accounts/pencerearaclari.h"
#include "hotel/dms.h"
#include "hotel/kolonboylari.h"
#include "hotel/oturum.h"
#include "hotel/programtarihi.h"

#include <QComboBox>
#include "platform/ui/typed_boxes.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

using kp::Para;

// Both handlers do nothing while `etkin` is set and returns false; with `sadeceKasa` only
// departments of ISLEMTURU 3 are accepted.
DepartmanEsi::DepartmanEsi(QLineEdit* kod, QComboBox* ad, Ayar ayar, QObject* parent)
    : QObject(parent), kod_(kod), ad_(ad), ayar_(std::move(ayar)) {
    kp::ui::onBoxLeft(kod_, this, [this] { kodAyrildi(); });
    connect(ad_, &QComboBox::activated, this, [this] { adSecildi(); });
}

// Fills both boxes without a warning: an unknown or disallowed code clears the name, and so does a
// name the list lacks, since findText then gives -1.
void DepartmanEsi::koduGoster(const QString& kod) {
    kod_->setText(kod);
    const std::optional<KasaDepartmani> d = DepartmanKoduBul(*DMSTOK->bag, kod);
    const bool uygun = d && (!ayar_.sadeceKasa || KasaDepartmaniMi(*d));
    ad_->setCurrentIndex(uygun ? ad_->findText(d->ADI) : -1);
}

// A blank or all-space code is left alone, with no lookup and no warning.
void DepartmanEsi::kodAyrildi() {
    if (esliyor_ || (ayar_.etkin && !ayar_.etkin()) || kod_->text().trimmed().isEmpty())
        return;
    const std::optional<KasaDepartmani> d = DepartmanKoduBul(*DMSTOK->bag, kod_->text());
    if (d && (!ayar_.sadeceKasa || KasaDepartmaniMi(*d))) {
        DepartmanAdiGoster(ad_, d->ADI);
        return;
    }
    // A refused code keeps no name beside it: the name shown before was another code's.
    ad_->setCurrentIndex(-1);
    // Showing the warning and moving the focus can fire the other handler; `esliyor_` keeps that
    // from raising a second warning.
    esliyor_ = true;
    DMSTOK->Uyari(ayar_.kodYokMesaji);
    ad_->setFocus();
    esliyor_ = false;
}

// The name must match exactly as listed; an accepted name overwrites whatever code was typed.
void DepartmanEsi::adSecildi() {
    if (esliyor_ || (ayar_.etkin && !ayar_.etkin()))
        return;
    const std::optional<KasaDepartmani> d = DepartmanAdiBul(*DMSTOK->bag, ad_->currentText());
    if (d && (!ayar_.sadeceKasa || KasaDepartmaniMi(*d))) {
        kod_->setText(d->KODU);
        return;
    }
    esliyor_ = true;
    DMSTOK->Uyari(ayar_.adYokMesaji);
    ad_->setFocus();
    esliyor_ = false;
}

// Mode 2, the mode yeniSatir sets, is passed as the only close-question mode; the watched
// connection is null when DMSTOK does not exist yet.
KasaPenceresi::KasaPenceresi(QWidget* parent) : kp::ui::RecordWindow(parent) {
    setWatchedConnection(DMSTOK ? DMSTOK->bag : nullptr);
    setCloseQuestionModes({2});
    QWidget* g = body();

    TXTID = SaltKutu(this, "TXTID");
    TXTID->setText(QStringLiteral("0"));
    TXTID->setMaximumWidth(90);
    headerPanel()->addWidget(new QLabel(QStringLiteral("Id No"), this));
    headerPanel()->addWidget(TXTID);

    TXTDEPT = MetinKutusu(g, "TXTDEPT");
    TXTDEPT->setMaximumWidth(80);
    CBDEPTADI = new QComboBox(g);
    CBDEPTADI->setObjectName(QStringLiteral("CBDEPTADI"));
    TXTBORC = ParaKutusu(g, QStringLiteral("TXTBORC"));
    TXTNOTE = MetinKutusu(g, "TXTNOTE");
    TXTIADE = new QComboBox(g);
    TXTIADE->setObjectName(QStringLiteral("TXTIADE"));
    TXTIADE->addItems({QString(), QStringLiteral("E")});
    TXTIADE->setMaximumWidth(60);
    TXTTARIH = SaltKutu(g, "TXTTARIH");
    TXTKULLANICI = SaltKutu(g, "TXTKULLANICI");
    TXTSAAT = SaltKutu(g, "TXTSAAT");
    TXTKISINO = SaltKutu(g, "TXTKISINO");
    TXTRECID = SaltKutu(g, "TXTRECID");
    TXTADISYON = SaltKutu(g, "TXTADISYON");
    TXTENO = SaltKutu(g, "TXTENO");
    TXTFOLYONO = SaltKutu(g, "TXTFOLYONO");

    auto* ana = new QHBoxLayout(g);
    sol = new QFormLayout;
    auto* kasa = new QHBoxLayout;
    kasa->addWidget(TXTDEPT);
    kasa->addWidget(new QLabel(QStringLiteral("Kasa Adı  :"), g));
    kasa->addWidget(CBDEPTADI, 1);
    sol->addRow(QStringLiteral("Kasa Kodu :"), kasa);
    sol->addRow(QStringLiteral("Tutar :"), TXTBORC);
    sol->addRow(QStringLiteral("Açıklama :"), TXTNOTE);
    sol->addRow(QStringLiteral("İade :"), TXTIADE);
    ana->addLayout(sol, 3);
    sag = new QFormLayout;
    sag->addRow(QStringLiteral("Tarih ........"), TXTTARIH);
    sag->addRow(QStringLiteral("Kullanıcı ...."), TXTKULLANICI);
    sag->addRow(QStringLiteral("Saat ........."), TXTSAAT);
    sag->addRow(QStringLiteral("Kişi No ......"), TXTKISINO);
    sag->addRow(QStringLiteral("R. Id ........"), TXTRECID);
    sag->addRow(QStringLiteral("Adisyon N ...."), TXTADISYON);
    sag->addRow(QStringLiteral("Evrak No ....."), TXTENO);
    sag->addRow(QStringLiteral("Folyo No ....."), TXTFOLYONO);
    ana->addLayout(sag, 2);

    komutlar_ = new QHBoxLayout;
    komutlar_->addStretch(1);
    BTNKAPAT = FolyoDugmesi(this, "BTNKAPAT", QStringLiteral("İptal Kapat"));
    komutlar_->addWidget(BTNKAPAT);
    static_cast<QVBoxLayout*>(layout())->addLayout(komutlar_);
    connect(BTNKAPAT, &QPushButton::clicked, this, [this] { close(); });
    setCloseButton(BTNKAPAT);

    DepartmanEsi::Ayar ayar;
    // The pairing reacts only while the window is in a write mode (any nonzero KayitModu).
    ayar.etkin = [this] { return KayitModu() != 0; };
    esi_ = new DepartmanEsi(TXTDEPT, CBDEPTADI, ayar, this);
    KolonBoylariniUygula(this, QStringLiteral("FOLYOISL"));
}

// The bar starts as [stretch, close], so inserting at count minus 2 puts each new command after
// the earlier ones and before the stretch; the first goes in at 0, the next at 1, and the close
// button stays at the right.
QPushButton* KasaPenceresi::komut(const char* ad, const QString& yazi) {
    QPushButton* b = FolyoDugmesi(this, ad, yazi);
    komutlar_->insertWidget(komutlar_->count() - 2, b);
    return b;
}

void KasaPenceresi::modaGoreAc() {
    // Only the five typed boxes follow the mode; the read-only boxes stay as they are.
    const bool yaz = KayitModu() != 0;
    for (QWidget* w : std::initializer_list<QWidget*>{TXTDEPT, CBDEPTADI, TXTBORC, TXTNOTE, TXTIADE})
        w->setEnabled(yaz);
}

void KasaPenceresi::KasalariListele() {
    CBDEPTADI->clear();
    CBDEPTADI->addItems(KasaDepartmanAdlari(*DMSTOK->bag));
    // Index -1 leaves no cash desk preselected after a refill.
    CBDEPTADI->setCurrentIndex(-1);
}

void KasaPenceresi::yeniSatir() {
    setKayitModu(2);
    TXTDEPT->clear();
    // Shown only as a hint: the save reads the program date again, and kaydedildi shows the date
    // actually written.
    TXTTARIH->setText(KisaTarih(ProgramTarihi(*DMSTOK->bag)));
    TXTKULLANICI->setText(oturum().KullaniciAdi());
    TXTSAAT->setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
    // ID 0 marks a line not yet saved.
    TXTID->setText(QStringLiteral("0"));
    TXTADISYON->setText(QStringLiteral("0"));
    TXTFOLYONO->setText(QStringLiteral("0"));
    modaGoreAc();
}

KasaHareketi KasaPenceresi::hareket() const {
    KasaHareketi h;
    h.DEPT = TXTDEPT->text().trimmed();
    h.DEPTADI = CBDEPTADI->currentText();
    // An amount that cannot be read goes to the save as a zero Para.
    h.TUTAR = ParaKutusuOku(TXTBORC).value_or(Para());
    h.NOTE = TXTNOTE->text();
    h.IADE = TXTIADE->currentText();
    h.RECID = TXTRECID->text();
    h.KISINO = TXTKISINO->text();
    h.ENO = TXTENO->text();
    h.KULLANICI = TXTKULLANICI->text();
    // Read back with the same hh:mm:ss format yeniSatir wrote; cariKodu, doldurulanBakiye, GELIR
    // and EKBILGI stay at their defaults here.
    h.SAAT = QTime::fromString(TXTSAAT->text(), QStringLiteral("hh:mm:ss"));
    return h;
}

void KasaPenceresi::kaydedildi(const KasaKaydi& k) {
    TXTID->setText(QString::number(k.ID));
    TXTTARIH->setText(KisaTarih(k.TARIH));
    // Shows the signed BORC, not the typed amount: 150 typed with IADE "E" comes back as -150 with
    // two decimals.
    TXTBORC->setText(k.BORC.toString(2));
    // Mode 0 then disables the typed boxes through modaGoreAc.
    setKayitModu(0);
    modaGoreAc();
}

QLineEdit* SaltKutu(QWidget* parent, const char* ad) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(ad));
    e->setReadOnly(true);
    // NoFocus keeps tabbing from stopping on display-only boxes.
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

QLineEdit* MetinKutusu(QWidget* parent, const char* ad) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(ad));
    return e;
}

kp::ui::DateBox* TarihKutusu(QWidget* parent, const char* ad) {
    auto* d = new kp::ui::DateBox(parent);
    d->setObjectName(QString::fromLatin1(ad));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // Each date box starts on the program date as read when the box is made.
    d->setDate(ProgramTarihi(*DMSTOK->bag));
    return d;
}

kp::db::Dataset* PencereKumesi(const char* ad) {
    auto* ds = new kp::db::Dataset(DMSTOK->bag);
    ds->setObjectName(QString::fromLatin1(ad));
    // The dataset runs on the shared DMSTOK connection with the display formats already applied.
    GosterimBicimleri(*ds);
    return ds;
}
