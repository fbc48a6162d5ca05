/*
 * Shows, enters and edits one folio line (a FOLYOISL row) of a stay. The record mode drives the
 * dialog: 0 shows a stored line read-only, 1 edits it, and 2 enters a new one. A caller prepares a
 * new line through OnAyarUygula, or through KonaklamaBilgisiYaz and YeniIslem, which set the stay,
 * the department and a filled amount. Kaydet gathers the boxes with satir() and hands them to
 * FolyoIslemKaydet, then reloads the saved line from the database. The flags tutarElle_,
 * doldurulanKalan_ and okunan_ travel with the line so the save can tell a typed amount from a
 * filled one. okunan_ also lets the save see whether the row or the balance moved since it was
 * read.
 */
#include "accounts/folyoisl.h"

#include "platform/ui/typed_boxes.h"

#include "hotel/folyo.h"
#include "accounts/folyoislem.h"
#include "accounts/folyoyazdir.h"
#include "accounts/pencerearaclari.h"
#include "platform/db/row_update.h"
#include "hotel/dms.h"
#include "hotel/kolonboylari.h"
#include "hotel/konakhizmet.h"
#include "hotel/oturum.h"
#include "hotel/programtarihi.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

using kp::Para;

namespace {

// The text boxes take their column's width once the dialog is built (KolonBoylariniUygula).
QLineEdit* kutu(QWidget* parent, const char* ad, bool salt = false) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(ad));
    e->setReadOnly(salt);
    return e;
}


// Settings section that holds the cash department code read by acentaHesabi.
const QString kHotel = QStringLiteral("HOTEL");
// Warning shown when saving or filling an amount is tried while a stored line is only being shown.
const QString kKayitli = QStringLiteral("Kayitli");

} // namespace

TFFolyoIsl::TFFolyoIsl(QWidget* parent) : kp::ui::RecordWindow(parent) {
    setObjectName(QStringLiteral("TFFolyoIsl"));
    setWindowTitle(QStringLiteral("Folyo İşlemleri"));
    setWatchedConnection(DMSTOK ? DMSTOK->bag : nullptr);
    setPrintable(true);
    QWidget* g = body();

    TXTREZID = kutu(g, "TXTREZID", true);
    TXTID = kutu(g, "TXTID", true);
    // "0" means no saved line; editRecord and printRecord test for it.
    TXTID->setText(QStringLiteral("0"));
    PNLODANO = new QLabel(g);
    PNLODANO->setObjectName(QStringLiteral("PNLODANO"));
    PNLODANO->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt;"));
    TXTADSOYADI = kutu(g, "TXTADSOYADI", true);
    LBakiye = new QLabel(QStringLiteral("Bakiye :"), g);
    LBakiye->setObjectName(QStringLiteral("LBakiye"));
    PLNBAKIYE = new QLabel(g);
    PLNBAKIYE->setObjectName(QStringLiteral("PLNBAKIYE"));
    PLNBAKIYE->setStyleSheet(QStringLiteral("font-weight: bold;"));
    TXTDEPT = kutu(g, "TXTDEPT");
    CBDEPTADI = new QComboBox(g);
    CBDEPTADI->setObjectName(QStringLiteral("CBDEPTADI"));
    TXTBORC = new kp::ui::MoneyBox(g);
    TXTBORC->setObjectName(QStringLiteral("TXTBORC"));
    TXTNOTE = kutu(g, "TXTNOTE");
    TXTENO = kutu(g, "TXTENO");
    TXTIADE = new QComboBox(g);
    TXTIADE->setObjectName(QStringLiteral("TXTIADE"));
    // The refund box holds only an empty choice and "E".
    TXTIADE->addItems({QString(), QStringLiteral("E")});
    CBKISINO = new QComboBox(g);
    CBKISINO->setObjectName(QStringLiteral("CBKISINO"));
    // Person number choices are "1" and "A"; acentaHesabi forces "1" for the agency part.
    CBKISINO->addItems({QStringLiteral("1"), QStringLiteral("A")});
    TXTTARIH = kutu(g, "TXTTARIH", true);
    TXTKULLANICI = kutu(g, "TXTKULLANICI", true);
    TXTSAAT = kutu(g, "TXTSAAT", true);
    TXTRECID = kutu(g, "TXTRECID", true);
    TXTADISYON = kutu(g, "TXTADISYON", true);
    TXTFOLYONO = kutu(g, "TXTFOLYONO", true);
    LBLEKBILGI = new QLabel(g);
    LBLEKBILGI->setObjectName(QStringLiteral("LBLEKBILGI"));

    auto* ana = new QHBoxLayout(g);
    auto* sol = new QFormLayout;
    auto* misafir = new QHBoxLayout;
    misafir->addWidget(PNLODANO);
    misafir->addWidget(TXTADSOYADI, 1);
    sol->addRow(misafir);
    auto* bakiye = new QHBoxLayout;
    bakiye->addWidget(LBakiye);
    bakiye->addWidget(PLNBAKIYE, 1);
    // LBakiye is the row's caption: "Bakiye :", or the balance's side once computed.
    sol->addRow(bakiye);
    auto* dept = new QHBoxLayout;
    dept->addWidget(TXTDEPT);
    dept->addWidget(CBDEPTADI, 1);
    TXTDEPT->setMaximumWidth(70);
    sol->addRow(QStringLiteral("Departman :"), dept);
    sol->addRow(QStringLiteral("Tutar :"), TXTBORC);
    sol->addRow(QStringLiteral("Açıklama :"), TXTNOTE);
    sol->addRow(QStringLiteral("Evrak No :"), TXTENO);
    sol->addRow(QStringLiteral("İade :"), TXTIADE);
    sol->addRow(LBLEKBILGI);
    ana->addLayout(sol, 3);
    auto* sag = new QFormLayout;
    sag->addRow(QStringLiteral("Rez Id ......"), TXTREZID);
    sag->addRow(QStringLiteral("Id No ......"), TXTID);
    sag->addRow(QStringLiteral("Kişi No ......."), CBKISINO);
    sag->addRow(QStringLiteral("Tarih .........."), TXTTARIH);
    sag->addRow(QStringLiteral("Kullanıcı ....."), TXTKULLANICI);
    sag->addRow(QStringLiteral("Saat........"), TXTSAAT);
    sag->addRow(QStringLiteral("R. Id ......."), TXTRECID);
    sag->addRow(QStringLiteral("Adisyon N......"), TXTADISYON);
    sag->addRow(QStringLiteral("Folyo No ......."), TXTFOLYONO);
    ana->addLayout(sag, 2);

    auto* komutlar = new QHBoxLayout;
    AdvGlowButton1 = FolyoDugmesi(this, "AdvGlowButton1", QStringLiteral("Kaydet"));
    BTNKAYDETKAPAT = FolyoDugmesi(this, "BTNKAYDETKAPAT", QStringLiteral("F5 Kaydet Kapat"));
    BTNDUZELT = FolyoDugmesi(this, "BTNDUZELT", QStringLiteral("F8 Düzelt"));
    BTNACENTA = FolyoDugmesi(this, "BTNACENTA", QStringLiteral("Acenta Hesabı"));
    BTNTUMHESAP = FolyoDugmesi(this, "BTNTUMHESAP", QStringLiteral("Tüm Hesap"));
    BTNYAZDIR = FolyoDugmesi(this, "BTNYAZDIR", QStringLiteral("F12 Yazdır"));
    BTNIPTAL = FolyoDugmesi(this, "BTNIPTAL", QStringLiteral("İptal Kapat"));
    for (QPushButton* b : {AdvGlowButton1, BTNKAYDETKAPAT, BTNDUZELT, BTNACENTA, BTNTUMHESAP, BTNYAZDIR, BTNIPTAL})
        komutlar->addWidget(b);
    // Assumes the window's own layout is a QVBoxLayout; static_cast does not check.
    static_cast<QVBoxLayout*>(layout())->addLayout(komutlar);

    // Saving from here keeps the dialog open; the F5 button goes through runSave to saveRecord,
    // which closes it on success.
    connect(AdvGlowButton1, &QPushButton::clicked, this, [this] { Kaydet(false); });
    connect(BTNKAYDETKAPAT, &QPushButton::clicked, this, [this] { runSave(); });
    connect(BTNDUZELT, &QPushButton::clicked, this, [this] { runEdit(); });
    // No stay handed over yet: no agency to settle.
    OdeyenYaz(QString());
    connect(BTNACENTA, &QPushButton::clicked, this, [this] { acentaHesabi(true); });
    connect(BTNTUMHESAP, &QPushButton::clicked, this, [this] { acentaHesabi(false); });
    connect(BTNYAZDIR, &QPushButton::clicked, this, [this] { runPrint(); });
    connect(BTNIPTAL, &QPushButton::clicked, this, [this] { close(); });
    // textEdited fires only on typing, not on setText, so amounts written by setTutar leave the
    // flag false.
    connect(TXTBORC, &QLineEdit::textEdited, this, [this] { tutarElle_ = true; });
    setCloseButton(BTNIPTAL);
    // Leaving the code box looks the code up and shows its name.
    kp::ui::onBoxLeft(TXTDEPT, this, [this] { departmanKoduAyrildi(); });
    connect(CBDEPTADI, &QComboBox::activated, this, [this] { departmanAdiSecildi(); });
    KolonBoylariniUygula(this, QStringLiteral("FOLYOISL"));
    resize(760, 360);
    modaGoreAc();
}

Para TFFolyoIsl::tutar() const {
    return TXTBORC->value();
}

// Writes the amount with two decimals and marks it as filled. It records the balance it was filled
// from (none by default) and drops any filled deposit. A caller that has a deposit must set it
// after this call.
void TFFolyoIsl::setTutar(const Para& p, const std::optional<Para>& kalan) {
    TXTBORC->setText(p.toString(2));
    tutarElle_ = false;
    doldurulanKalan_ = kalan;
    doldurulanDepozit_.reset();
}

// The order is needed. YeniIslem must run before setTutar, and the deposit must be set after
// setTutar, which clears it. An empty recid leaves the box as it was.
void TFFolyoIsl::OnAyarUygula(const HizliOnAyar& o) {
    DepartmanListele(o.deptKodu, o.islemTuru);
    // The stay the command read, not whichever row the data module's stay cursor stands on.
    KonaklamaBilgisiYaz(o.konaklama);
    YeniIslem();
    setTutar(o.tutar, o.doldurulanKalan);
    doldurulanDepozit_ = o.depozit;
    if (!o.recid.isEmpty())
        TXTRECID->setText(o.recid);
    TXTIADE->setCurrentText(o.iade);
    TXTNOTE->setText(o.note);
    CBKISINO->setCurrentText(o.kisino);
    PLNBAKIYE->setText(BakiyeTutari(o.bakiye));
}

void TFFolyoIsl::modaGoreAc() {
    // Every mode except 0 unlocks the editable boxes.
    const bool yaz = KayitModu() != 0;
    for (QWidget* w : std::initializer_list<QWidget*>{TXTDEPT, CBDEPTADI, TXTBORC, TXTNOTE, TXTENO, TXTIADE, CBKISINO})
        w->setEnabled(yaz);
    // Once DuzeltmeKapat has run, the edit button stays hidden.
    BTNDUZELT->setVisible(!duzeltmeYok_);
}

void TFFolyoIsl::DuzeltmeKapat() {
    duzeltmeYok_ = true;
    modaGoreAc();
}

// Mode 2 with a fresh check number from YeniAdisyon. The date is the program date and the time is
// the current time. The ID is back to 0, so satir() sends 0 and the save inserts.
void TFFolyoIsl::YeniIslem() {
    setKayitModu(2);
    TXTADISYON->setText(QString::number(YeniAdisyon(*DMSTOK)));
    TXTTARIH->setText(KisaTarih(ProgramTarihi(*DMSTOK->bag)));
    TXTID->setText(QStringLiteral("0"));
    TXTSAAT->setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
    TXTKULLANICI->setText(oturum().KullaniciAdi());
    modaGoreAc();
}

// Takes the stay from the row the data module's check-in cursor stands on at this moment.
void TFFolyoIsl::KonaklamaBilgisiYaz() {
    const kp::db::Dataset& t = DMSTOK->tcheckin;
    KonaklamaBilgisi k;
    k.ID = t.value(QStringLiteral("ID")).toLongLong();
    k.ADSOYADI = t.value(QStringLiteral("ADSOYADI")).toString();
    k.ODANO = t.value(QStringLiteral("ODANO")).toString();
    k.FATNO = t.value(QStringLiteral("FATNO")).toString();
    k.ODEYEN = t.value(QStringLiteral("ODEYEN")).toString();
    KonaklamaBilgisiYaz(k);
}

void TFFolyoIsl::KonaklamaBilgisiYaz(const KonaklamaBilgisi& k) {
    // Stay number 0 gives empty boxes, not "0". The folio number is the stay number.
    const QString id = k.ID ? QString::number(k.ID) : QString();
    TXTREZID->setText(id);
    TXTFOLYONO->setText(id);
    TXTADSOYADI->setText(k.ADSOYADI);
    PNLODANO->setText(k.ODANO);
    // Built after the room and name boxes are written, so it shows the new stay.
    LBLEKBILGI->setText(PNLODANO->text() + QLatin1Char(' ') + TXTADSOYADI->text());
    TXTENO->setText(k.FATNO);
    OdeyenYaz(k.ODEYEN);
}

void TFFolyoIsl::OdeyenYaz(const QString& odeyen) {
    odeyen_ = odeyen;
    // Only a payer of exactly ACENTA enables the agency button; acentaHesabi checks the same value
    // again.
    BTNACENTA->setEnabled(odeyen_ == QLatin1String("ACENTA"));
}

// An empty kind lists every department; otherwise only that ISLEMTURU. Names already in the combo
// are skipped and the list is never cleared, so later calls add to earlier ones without
// duplicates.
void TFFolyoIsl::DepartmanListele(const QString& kodu, const QString& islemTuru) {
    QSqlQuery q = islemTuru.isEmpty()
                      ? DMSTOK->bag->select(QStringLiteral("SELECT ADI FROM DEPART ORDER BY KODU"))
                      : DMSTOK->bag->select(QStringLiteral("SELECT ADI FROM DEPART WHERE ISLEMTURU = :T ORDER BY KODU"),
                                            {{QStringLiteral("T"), islemTuru.toInt()}});
    while (q.next())
        if (CBDEPTADI->findText(q.value(0).toString()) < 0)
            CBDEPTADI->addItem(q.value(0).toString());
    TXTDEPT->setText(kodu);
    // The code's own department, also when it is not of the kind listed.
    DepartmanAdiGoster(CBDEPTADI, departmanAdi(kodu).value_or(QString()));
}

// nullopt when no row matches, which keeps an unknown code apart from a department whose name is
// empty.
std::optional<QString> TFFolyoIsl::departmanAdi(const QString& kodu) const {
    QSqlQuery a = DMSTOK->bag->select(QStringLiteral("SELECT ADI FROM DEPART WHERE KODU = :K"), {{QStringLiteral("K"), kodu}});
    if (!a.next())
        return std::nullopt;
    return a.value(0).toString();
}

void TFFolyoIsl::departmanKoduAyrildi() {
    // Nothing happens in view mode. While the warning is up, a second leave of the box returns at
    // once instead of stacking another warning.
    if (KayitModu() == 0 || esliyor_)
        return;
    const std::optional<QString> adi = departmanAdi(TXTDEPT->text());
    DepartmanAdiGoster(CBDEPTADI, adi.value_or(QString()));
    if (adi)
        return;
    esliyor_ = true;
    DMSTOK->Uyari(QStringLiteral("Departman bulunamadı."));
    CBDEPTADI->setFocus();
    esliyor_ = false;
}

// Reverse lookup by name; if two departments share a name, the first row returned sets the code.
void TFFolyoIsl::departmanAdiSecildi() {
    if (KayitModu() == 0)
        return;
    QSqlQuery a = DMSTOK->bag->select(QStringLiteral("SELECT KODU FROM DEPART WHERE ADI = :A"),
                                      {{QStringLiteral("A"), CBDEPTADI->currentText()}});
    if (a.next())
        TXTDEPT->setText(a.value(0).toString());
    else
        DMSTOK->Uyari(QStringLiteral("Departman bulunamadı."));
}

// Switches to view mode before filling. An unknown ID leaves the boxes as they were. The time
// comes through the dialect as a date-time and keeps only its time part. setTutar marks the amount
// as not typed.
void TFFolyoIsl::IslemGoster(qint64 id) {
    setKayitModu(0);
    QSqlQuery q = DMSTOK->bag->select(QStringLiteral("SELECT * FROM FOLYOISL WHERE ID = :I"), {{QStringLiteral("I"), id}});
    if (q.next()) {
        auto v = [&](const char* k) { return q.value(QString::fromLatin1(k)); };
        TXTFOLYONO->setText(v("FOLYONO").toString());
        TXTTARIH->setText(KisaTarih(TarihDegeri(v("TARIH"))));
        const QVariant saat = DMSTOK->bag->dialect().fromDb(v("SAAT"), kp::db::ValueKind::DateTime);
        TXTSAAT->setText(saat.toDateTime().time().toString(QStringLiteral("hh:mm:ss")));
        TXTRECID->setText(v("RECID").toString());
        CBKISINO->setCurrentText(v("KISINO").toString());
        TXTDEPT->setText(v("DEPT").toString());
        TXTENO->setText(v("ENO").toString());
        TXTNOTE->setText(v("NOTE").toString());
        setTutar(Para::fromVariant(v("BORC")));
        TXTADISYON->setText(v("ADISYON").toString());
        TXTKULLANICI->setText(v("KULLANICI").toString());
        LBLEKBILGI->setText(v("EKBILGI").toString());
        TXTIADE->setCurrentText(v("IADE").toString());
        TXTID->setText(v("ID").toString());
    }
    modaGoreAc();
}

// The balance of the stay in TXTREZID; empty text reads as stay 0. The label shows the balance's
// side and the panel shows its amount.
void TFFolyoIsl::BTNBAKIYE() {
    const Para k = KALAN(*DMSTOK->bag, TXTREZID->text().toLongLong());
    LBakiye->setText(BakiyeEtiketi(k, BakiyeYeri::GirisDialogu));
    PLNBAKIYE->setText(BakiyeTutari(k));
}

// Returns true only when a line was stored.
bool TFFolyoIsl::Kaydet(bool kapat) {
    if (KayitModu() == 0) {
        DMSTOK->Uyari(kKayitli);
        return false;
    }
    // A refused amount stops the save on its box.
    if (!kp::ui::acceptTypedBoxes(this))
        return false;
    const DialogSatiri s = satir();
    // Cleared first, so only this save can report the row as changed.
    okunan_.degismis = false;
    // An edit passes the row read at edit start for comparison; a new line passes none.
    const qint64 id = FolyoIslemKaydet(*DMSTOK, s, KayitModu() == 1 ? &okunan_ : nullptr, [this] {
        // The balance moved under a filled amount: the dialog's panel and the opener's summary
        // show it as it now stands.
        BTNBAKIYE();
        if (OzetiYenile)
            OzetiYenile();
    });
    // A returned ID of 0 means the save did not happen.
    if (id == 0) {
        // Another workstation changed the line under the edit: show it as stored now.
        if (okunan_.degismis) {
            setKayitModu(0);
            IslemGoster(s.ID);
        }
        return false;
    }
    // The dialog goes back to view mode and shows the line as the database now holds it.
    TXTID->setText(QString::number(id));
    setKayitModu(0);
    modaGoreAc();
    IslemGoster(id);
    if (kapat) {
        accept();
        return true;
    }
    // The folio window behind shows the saved line at once.
    if (DMSTOK->QFolHesap.isOpen())
        DMSTOK->YenileKonumla(DMSTOK->QFolHesap, QStringLiteral("ID"));
    BTNBAKIYE();
    return true;
}

DialogSatiri TFFolyoIsl::satir() const {
    DialogSatiri s;
    // Only an edit carries the line's ID. New lines and view mode send 0.
    s.ID = KayitModu() == 1 ? TXTID->text().toLongLong() : 0;
    s.FOLYONO = TXTFOLYONO->text().toLongLong();
    s.TARIH = KisaTarihOku(TXTTARIH->text());
    s.SAAT = TXTSAAT->text();
    s.RECID = TXTRECID->text();
    s.KISINO = CBKISINO->currentText();
    s.DEPT = TXTDEPT->text().trimmed();
    s.DEPTADI = CBDEPTADI->currentText();
    s.ENO = TXTENO->text();
    s.NOTE = TXTNOTE->text();
    s.TUTAR = tutar();
    s.tutarElle = tutarElle_;
    s.doldurulanKalan = doldurulanKalan_;
    s.doldurulanDepozit = doldurulanDepozit_;
    s.ilkDepozit = ilkDepozit_;
    s.ADISYON = TXTADISYON->text().toLongLong();
    s.IADE = TXTIADE->currentText();
    s.KULLANICI = TXTKULLANICI->text();
    // Extra info joins room and name with "; ": room 101 and name X give "101; X".
    s.EKBILGI = PNLODANO->text() + QStringLiteral("; ") + TXTADSOYADI->text();
    return s;
}

// Closing save: the dialog is accepted only when the save succeeds.
void TFFolyoIsl::saveRecord() {
    Kaydet(true);
}

// Editing needs these conditions: editing was not switched off, the user has the DUZELT right, and
// the line's date is the program date. A saved line must also exist. A line from another day gets
// TarihFarkliMesaji; the other failures return silently.
void TFFolyoIsl::editRecord() {
    if (duzeltmeYok_ || !oturum().AktifKullanici.DUZELT)
        return;
    if (TXTTARIH->text() != KisaTarih(ProgramTarihi(*DMSTOK->bag))) {
        DMSTOK->Uyari(TarihFarkliMesaji);
        return;
    }
    if (TXTID->text() == QLatin1String("0"))
        return;
    // The line is reloaded first, so the edit starts from the stored values.
    IslemGoster(TXTID->text().toLongLong());
    // Mode 1 is set before satir() below, so the snapshot of the shown values carries the line's
    // ID.
    setKayitModu(1);
    okunan_ = {};
    // The stored row is kept for FolyoIslemKaydet to compare against when saving.
    okunan_.satir = kp::db::readRow(*DMSTOK->bag, QStringLiteral("FOLYOISL"), QStringLiteral("ID"), TXTID->text().toLongLong());
    okunan_.gosterilen = satir();
    modaGoreAc();
    CBDEPTADI->setFocus();
    BTNBAKIYE();
}

// Prints only a saved line in view mode. During an edit or a new entry it returns without a
// message.
void TFFolyoIsl::printRecord() {
    if (TXTID->text() == QLatin1String("0") || TXTID->text().isEmpty()) {
        DMSTOK->Uyari(QStringLiteral("Kayıt Seçmeden İşlem Yapamazsınız !"));
        return;
    }
    if (KayitModu() != 0)
        return;
    FolyoFisiYazdir(TXTREZID->text().toLongLong(), TXTID->text().toLongLong());
}

// Fills the amount from the agency part of the stay's balance. acentaBolumu selects the agency
// button, which needs the payer ACENTA and sets person number 1. Both buttons need the EKLE right
// and a line open for entry.
void TFFolyoIsl::acentaHesabi(bool acentaBolumu) {
    if (!oturum().AktifKullanici.EKLE)
        return;
    if (acentaBolumu && odeyen_ != QLatin1String("ACENTA"))
        return;
    if (KayitModu() == 0) {
        DMSTOK->Uyari(kKayitli);
        return;
    }
    // The whole balance is read first: a posting that lands between the two reads makes the
    // save refuse, never pass on an agency part read after it.
    const qint64 folyo = TXTREZID->text().toLongLong();
    const Para butun = KALAN(*DMSTOK->bag, folyo);
    const Para k = AcentaKALAN(*DMSTOK->bag, folyo);
    // The amount is the agency part and the remembered balance is the whole one, so the save can
    // see if the stay moved since.
    setTutar(k, butun);
    // The cash department is of kind "A": the line settles the agency part (or moves it to the
    // guest's part) only when the refund flag follows the part's side, as "F5 Bakiye Al" fills it.
    TXTIADE->setCurrentText(KapatanIade(k));
    if (acentaBolumu)
        CBKISINO->setCurrentText(QStringLiteral("1"));
    TXTFOLYONO->setText(TXTREZID->text());
    // The cash department code comes from settings, "90" when unset, and every department kind is
    // listed so it can be shown.
    DepartmanListele(DMSTOK->AyarOku(kHotel, QStringLiteral("CACHDEPTKODU"), QStringLiteral("90")), QString());
    (acentaBolumu ? static_cast<QWidget*>(CBKISINO) : CBDEPTADI)->setFocus();
}
