/*
 * Builds and runs the posting window: header boxes for ID, user and due date, a form for account,
 * date, document, type, amounts and description, and buttons wired to the record window's save and
 * edit runners and to delete. The record mode set by setKayitModu drives every method: 2 for a new
 * posting (YeniHesap), 0 for one read from the database (HesapGoster), 1 for an edit started from
 * mode 0. HesapGoster keeps the row as read and the values shown in okunan_. The edit save and the
 * delete hand these on so that CariHareketKaydet and CariHareketSil can refuse a posting another
 * workstation changed. After a save the posting is shown again and `kaydedildi` is told; after a
 * delete the window is accepted and `silindi` runs.
 */
#include "accounts/carihesap.h"
#include "platform/ui/messages.h"

#include "accounts/cari.h"
#include "accounts/carigorunum.h"
#include "platform/db/dberror.h"
#include "hotel/dms.h"
#include "hotel/kolonboylari.h"
#include "hotel/oturum.h"
#include "hotel/programtarihi.h"
#include "hotel/yardimci.h"

#include "platform/ui/typed_boxes.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A date box in day.month.year form with a calendar popup, named so it can be found by object
// name.
kp::ui::DateBox* tarihKutusu(QWidget* ebeveyn, const QString& ad) {
    auto* d = new kp::ui::DateBox(ebeveyn);
    d->setObjectName(ad);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setCalendarPopup(true);
    return d;
}

// A framed label that looks like an input box: its text is set by code, never typed.
QLabel* panelKutusu(QWidget* ebeveyn, const QString& ad) {
    auto* l = new QLabel(ebeveyn);
    l->setObjectName(ad);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(160);
    return l;
}

} // namespace

TFCariHesap::TFCariHesap(QWidget* parent) : RecordWindow(parent) {
    setObjectName(QStringLiteral("FCariHesap"));
    setWindowTitle(QStringLiteral("Hesap Girişi"));
    // Every read and write in this window goes through this same connection.
    setWatchedConnection(DMSTOK->bag);

    TXTID = new QLineEdit(headerPanel());
    TXTID->setObjectName(QStringLiteral("TXTID"));
    TXTID->setMaximumWidth(70);
    TXTKULLANICI = new QLineEdit(headerPanel());
    TXTKULLANICI->setObjectName(QStringLiteral("TXTKULLANICI"));
    TXTKULLANICI->setMaximumWidth(90);
    txtVADE = tarihKutusu(headerPanel(), QStringLiteral("txtVADE"));
    headerPanel()->addWidget(new QLabel(QStringLiteral("Id No ......"), headerPanel()));
    headerPanel()->addWidget(TXTID);
    headerPanel()->addWidget(TXTKULLANICI);
    headerPanel()->addWidget(txtVADE);

    TXTKODU = panelKutusu(body(), QStringLiteral("TXTKODU"));
    TXtKHESAP = panelKutusu(body(), QStringLiteral("TXtKHESAP"));
    TXTTARIH = tarihKutusu(body(), QStringLiteral("TXTTARIH"));
    TXTEVRAKNO = new QLineEdit(body());
    TXTEVRAKNO->setObjectName(QStringLiteral("TXTEVRAKNO"));
    TXTTUR = new QLineEdit(body());
    TXTTUR->setObjectName(QStringLiteral("TXTTUR"));
    TXTBORC = ParaKutusu(body(), QStringLiteral("TXTBORC"));
    TXTALACAK = ParaKutusu(body(), QStringLiteral("TXTALACAK"));
    TXTACIKLAMA = new QLineEdit(body());
    TXTACIKLAMA->setObjectName(QStringLiteral("TXTACIKLAMA"));
    TXTACIKLAMA->setMinimumWidth(380);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("M.Kodu"), TXTKODU);
    form->addRow(QStringLiteral("K.Hesap"), TXtKHESAP);
    form->addRow(QStringLiteral("Tarih"), TXTTARIH);
    form->addRow(QStringLiteral("Evrak No"), TXTEVRAKNO);
    form->addRow(QStringLiteral("Evrak Türü"), TXTTUR);
    form->addRow(QStringLiteral("Borç"), TXTBORC);
    form->addRow(QStringLiteral("Alacak"), TXTALACAK);
    form->addRow(QStringLiteral("Açıklama"), TXTACIKLAMA);

    BTNKAYDET = new QPushButton(QStringLiteral("F5 Kaydet"), body());
    BTNKAYDET->setObjectName(QStringLiteral("BTNKAYDET"));
    BTNDuzelt = new QPushButton(QStringLiteral("F8 Düzelt"), body());
    BTNDuzelt->setObjectName(QStringLiteral("BTNDüzelt"));
    oxSIL = new QPushButton(QStringLiteral("Sil "), body());
    oxSIL->setObjectName(QStringLiteral("oxSIL"));
    AdvGlowButton1 = new QPushButton(QStringLiteral("İptal Kapat"), body());
    AdvGlowButton1->setObjectName(QStringLiteral("AdvGlowButton1"));
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addWidget(oxSIL);
    dugmeler->addStretch();
    for (QPushButton* b : {BTNKAYDET, BTNDuzelt, AdvGlowButton1})
        dugmeler->addWidget(b);
    for (QPushButton* b : {BTNKAYDET, BTNDuzelt, oxSIL, AdvGlowButton1})
        b->setAutoDefault(false);
    auto* govde = new QVBoxLayout(body());
    govde->addLayout(form);
    govde->addStretch();
    govde->addLayout(dugmeler);

    connect(BTNKAYDET, &QPushButton::clicked, this, &TFCariHesap::runSave);
    connect(BTNDuzelt, &QPushButton::clicked, this, &TFCariHesap::runEdit);
    connect(oxSIL, &QPushButton::clicked, this, &TFCariHesap::oxSILClick);
    connect(AdvGlowButton1, &QPushButton::clicked, this, &TFCariHesap::close);
    setCloseButton(AdvGlowButton1);
    KolonBoylariniUygula(this, QStringLiteral("CARIISL"));
    resize(560, 360);
}

// YeniHesap clears the other boxes but not this one, so the account code written here is kept for
// a new posting.
void TFCariHesap::HesapKoduYaz(const QString& kodu) { TXTKODU->setText(kodu); }

// ID "0" marks a posting not yet stored: editRecord and oxSILClick do nothing on it. Both dates
// start on the program date, not the clock's.
void TFCariHesap::YeniHesap() {
    setKayitModu(2);
    const QDate t = ProgramTarihi(*DMSTOK->bag);
    TXTTARIH->setDate(t);
    txtVADE->setDate(t);
    TXTID->setText(QStringLiteral("0"));
    TXTKULLANICI->setText(oturum().KullaniciAdi());
    for (QLineEdit* e : {TXTEVRAKNO, TXTTUR, TXTBORC, TXTALACAK, TXTACIKLAMA})
        e->clear();
    TXTTARIH->setFocus();
}

// The mode is set before the read, so an ID that finds no posting leaves the window in show mode
// with the boxes as they were.
void TFCariHesap::HesapGoster(const QString& id) {
    setKayitModu(0);
    const std::optional<CariHareket> h = CariHareketOku(*DMSTOK->bag, id.toLongLong());
    if (!h)
        return;
    TXTKODU->setText(h->KODU);
    TXTTARIH->setDate(h->TARIH);
    TXTEVRAKNO->setText(h->EVRAKNO);
    TXTACIKLAMA->setText(h->ACIKLAMA);
    TXTTUR->setText(h->TUR);
    // An amount stored as empty is shown as the text of a default kp::Para.
    TXTBORC->setText(h->BORC.value_or(kp::Para()).toString());
    TXTALACAK->setText(h->ALACAK.value_or(kp::Para()).toString());
    txtVADE->setDate(h->VADE);
    TXTKULLANICI->setText(h->KULLANICI);
    TXTID->setText(QString::number(h->ID));
    okunan_.stored = kp::db::readRow(*DMSTOK->bag, QStringLiteral("CARIISL"), QStringLiteral("ID"), h->ID);
    // Taken from hareket() after the boxes are filled, so the shown values have the same form a
    // later save collects.
    okunan_.shown = CariHareketDegerleri(hareket());
    okunan_.changedElsewhere = false;
}

// A non-numeric ID box gives ID 0 through toLongLong.
CariHareket TFCariHesap::hareket(bool* gecerli) const {
    bool borcGecerli = true, alacakGecerli = true;
    CariHareket h;
    h.ID = TXTID->text().toLongLong();
    h.KODU = TXTKODU->text();
    h.TARIH = TXTTARIH->date();
    h.VADE = txtVADE->date();
    h.EVRAKNO = TXTEVRAKNO->text();
    h.ACIKLAMA = TXTACIKLAMA->text();
    h.TUR = TXTTUR->text();
    h.BORC = ParaKutusuOku(TXTBORC, &borcGecerli);
    h.ALACAK = ParaKutusuOku(TXTALACAK, &alacakGecerli);
    h.KULLANICI = TXTKULLANICI->text();
    if (gecerli)
        *gecerli = borcGecerli && alacakGecerli;
    return h;
}

// Needs the edit right, show mode and a stored posting. The posting is read again first, so the
// edit starts from stored values with a fresh okunan_; user and due date are replaced after that
// read, so okunan_ still holds the stored ones.
void TFCariHesap::editRecord() {
    if (!oturum().AktifKullanici.DUZELT || KayitModu() != 0 || TXTID->text() == QLatin1String("0"))
        return;
    HesapGoster(TXTID->text());
    TXTKULLANICI->setText(oturum().KullaniciAdi());
    txtVADE->setDate(ProgramTarihi(*DMSTOK->bag));
    setKayitModu(1);
    TXTTARIH->setFocus();
}

void TFCariHesap::saveRecord() {
    // Mode 0 has nothing typed to save.
    if (KayitModu() == 0)
        return;
    if (TXTKODU->text().trimmed().isEmpty()) {
        Uyari(QStringLiteral("Kodu boş bırakılamaz Kodu giriniz."));
        return;
    }
    bool gecerli = true;
    CariHareket h = hareket(&gecerli);
    // A new posting goes in with ID 0, even if the ID box holds another number.
    if (KayitModu() == 2)
        h.ID = 0;
    if (!gecerli) {
        Uyari(QStringLiteral("Tutar hatalı."));
        // Focus goes to the box that failed: when Borç reads as an amount, the fault is in Alacak,
        // otherwise Borç gets the focus.
        bool borcGecerli = true;
        ParaKutusuOku(TXTBORC, &borcGecerli);
        (borcGecerli ? TXTALACAK : TXTBORC)->setFocus();
        return;
    }
    QString red;
    try {
        // Only an edit passes okunan_; a new posting has nothing stored to compare.
        red = CariHareketKaydet(*DMSTOK, h, KayitModu() == 1 ? &okunan_ : nullptr);
    } catch (const std::exception& e) {
        // A database error gets the database failure dialog, any other exception its text as a
        // warning; in both cases the boxes keep what was typed.
        if (const auto* db = dynamic_cast<const kp::db::DbError*>(&e))
            kp::ui::showDatabaseFailure(*db);
        else
            Uyari(QString::fromUtf8(e.what()));
        return;
    }
    if (!red.isEmpty()) {
        Uyari(red);
        // A new posting whose account was deleted or renamed meanwhile: nothing was written,
        // and the window keeps what was typed. An edit refused because another workstation
        // changed or deleted the posting, or its account, shows the posting as stored now.
        if (KayitModu() == 1)
            HesapGoster(TXTID->text());
        return;
    }
    // The posting as stored now, with what another workstation saved meanwhile.
    HesapGoster(QString::number(h.ID));
    if (kaydedildi)
        kaydedildi(h.KODU, h.ID);
}

// Deleting stops at once without the delete right, while entering a new posting, or when
// KorunanHareketTuru marks the posting's type.
void TFCariHesap::oxSILClick() {
    // Only the posting this window shows; a posting not yet saved has nothing to delete.
    const qint64 id = TXTID->text().toLongLong();
    if (!oturum().AktifKullanici.SIL || id == 0 || KayitModu() == 2 || KorunanHareketTuru(TXTTUR->text()))
        return;
    if (!Onay(QStringLiteral("KAYIT Sil\r\nKayıt Silinsin mi")))
        return;
    QString red;
    try {
        // The row as read when shown is passed along; a refusal with no text just returns without
        // a message.
        if (!CariHareketSil(*DMSTOK, id, okunan_.stored, &red)) {
            if (!red.isEmpty()) {
                // Another workstation changed or deleted the posting since it was shown.
                Uyari(red);
                HesapGoster(TXTID->text());
            }
            return;
        }
    } catch (const kp::db::DbError& e) {
        kp::ui::showDatabaseFailure(e);
        return;
    }
    // Mode 0 is set before accept closes the window, and `silindi` runs only after the close.
    setKayitModu(0);
    accept();
    if (silindi)
        silindi();
}
