/*
 * Builds the companion form, fills it either from the reservation card's figures
 * (BeraberBilgisiYaz) or from a stored BERABER row (BeraberGoster), gathers it back into a
 * BeraberKaydi (Kayit) and passes that to BeraberKaydet or BeraberSil. KayitModu carries the
 * window's state: 0 a stored row shown, 1 an edit (Duzelt), 2 a new companion (YeniBeraber). Most
 * commands check it first. okunan_ is the state shared between showing and saving. BeraberGoster
 * stores the row as read, and Duzelt adds the window's values taken right after that read, so an
 * edit writes only the columns changed since. Leaving a box runs birakildi through eventFilter,
 * and Kaydet runs it once more for the box that still has focus.
 */
#include "reservations/rezberisl.h"

#include "platform/db/dataset.h"
#include "platform/db/row_update.h"
#include "platform/ui/messages.h"
#include "reservations/karaliste.h"
#include "reservations/karalistepencere.h"
#include "reservations/odataraliik.h"
#include "reservations/rezkurallari.h"
#include "hotel/acicilar.h"
#include "hotel/dms.h"
#include "hotel/kolonboylari.h"
#include "hotel/konakhizmet.h"
#include "hotel/oturum.h"
#include "hotel/yardimci.h"
#include "hotel/programtarihi.h"
#include "hotel/sayi.h"

#include <QApplication>
#include <QComboBox>
#include "platform/ui/typed_boxes.h"
#include <QDateTime>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTimer>
#include <QVBoxLayout>

using kp::Para;

namespace {
// The board found by its code or its description (the card keeps the description).
const QString PansiyonBulSql = QStringLiteral("SELECT MIN(PANTIPI) FROM PANTIPI WHERE PANTIPI = :K OR ACIKLAMA = :K");

// The text boxes that show a BERABER column as it is and give it to the save as typed.
struct MetinAlani {
    // One row of MetinAlanlari: the BERABER column, the box's member pointer and the record's
    // member pointer. BeraberGoster and Kayit both walk the table, so a plain text column is added
    // with one row here.
    const char* kolon;
    QLineEdit* TFRezBerIslKutulari::*kutu;
    QString BeraberKaydi::*alan;
};
using K = TFRezBerIslKutulari;
using Y = BeraberKaydi;
// TXTODANO is listed even though it is read-only. Kayit still reads it, so the room chosen through
// "&Oda seç" reaches the save.
const MetinAlani MetinAlanlari[] = {
    {"ADSOYADI", &K::TXTAdSoyadi, &Y::ADSOYADI},     {"CINSIYET", &K::TXTCINSIYET, &Y::CINSIYET},
    {"ODANO", &K::TXTODANO, &Y::ODANO},              {"NOTE", &K::TXTNOTE, &Y::NOTE},
    {"BABAADI", &K::TXTBabaadi, &Y::BABAADI},        {"DOGUMYERI", &K::TXTDOGUMYERI, &Y::DOGUMYERI},
    {"IL", &K::TXTIl, &Y::IL},                       {"ILCE", &K::TXTIlce, &Y::ILCE},
    {"ANAADI", &K::TXTANAADI, &Y::ANAADI},           {"TCKIMLIK", &K::TXTTCKIMLIK, &Y::TCKIMLIK},
    {"UYRUK", &K::TXTUYRUK, &Y::UYRUK},              {"KIMTURU", &K::TXTKIMTURU, &Y::KIMTURU},
    {"KIMSERINO", &K::TXTKIMSERINO, &Y::KIMSERINO},  {"MEDHALI", &K::TXTMEDHALI, &Y::MEDHALI},
    {"ADRES", &K::TXTADRES, &Y::ADRES},              {"TEL", &K::TXTTEL, &Y::TEL},
    {"BANDROL", &K::TXTBANDROL, &Y::BANDROL},
};
} // namespace

// Each text box goes through ekle, so it is named and registered in kutular_ and its exit rule can
// find it.
QLineEdit* TFRezBerIsl::yaziKutusu(const QString& ad, QWidget* ebeveyn) {
    return ekle(new QLineEdit(ebeveyn), ad);
}

QPushButton* TFRezBerIsl::dugme(const QString& ad, const QString& yazi, QWidget* ebeveyn) {
    auto* b = new QPushButton(yazi, ebeveyn);
    // With autoDefault off, Enter in a box does not press the button. The name box handles Enter
    // itself in eventFilter.
    b->setAutoDefault(false);
    return ekle(b, ad);
}

TFRezBerIsl::TFRezBerIsl(QWidget* parent) : RecordWindow(parent) {
    setObjectName(QStringLiteral("FRezBerIsl"));
    setWindowTitle(QStringLiteral("Rezervasyon Beraberindekilere Oda Verilme İşlemleri"));
    setWatchedConnection(DMSTOK->bag);

    headerPanel()->addWidget(new QLabel(QStringLiteral("Rez. No:"), headerPanel()));
    LBLRFNO = new QLabel(headerPanel());
    LBLRFNO->setObjectName(QStringLiteral("LBLRFNO"));
    headerPanel()->addWidget(LBLRFNO);
    headerPanel()->addWidget(new QLabel(QStringLiteral("Ber. No:"), headerPanel()));
    ui.TXTID = yaziKutusu(QStringLiteral("TXTID"), headerPanel());
    ui.TXTID->setReadOnly(true);
    ui.TXTID->setMaximumWidth(70);
    headerPanel()->addWidget(ui.TXTID);

    auto* g = new QGridLayout;
    QWidget* B = body();
    // Text boxes take their column's width once the window is built (KolonBoylariniUygula).
    auto yazi = [&](const QString& ad) { return yaziKutusu(ad, B); };
    // Combos start empty. The *Doldur methods fill them later from their tables.
    auto secim = [&](const QString& ad) { return ekle(new QComboBox(B), ad); };
    auto tarihK = [&](const QString& ad) {
        auto* d = new kp::ui::DateBox(B);
        d->setDisplayFormat(KisaTarihBicimi);
        d->setCalendarPopup(true);
        return ekle(d, ad);
    };
    auto satir = [&](int r, int c, const QString& etiket, QWidget* w) {
        g->addWidget(new QLabel(etiket, B), r, c);
        g->addWidget(w, r, c + 1);
    };
    ui.TXTAdSoyadi = yazi(QStringLiteral("TXTAdSoyadi"));
    BTNESKI = dugme(QStringLiteral("BTNESKI"), QStringLiteral("&F Eski Rez Bul"), B);
    satir(0, 0, QStringLiteral("Adı Soyadı"), ui.TXTAdSoyadi);
    g->addWidget(BTNESKI, 0, 2);
    satir(1, 0, QStringLiteral("Cinsiyet"), ui.TXTCINSIYET = yazi(QStringLiteral("TXTCINSIYET")));
    satir(1, 2, QStringLiteral("Misafir Tipi"), ui.cbMisafirTipi = secim(QStringLiteral("cbMisafirTipi")));
    satir(2, 0, QStringLiteral("Oda Tipi"), ui.cbOdaTipi = secim(QStringLiteral("cbOdaTipi")));
    satir(2, 2, QStringLiteral("Pan.Tipi"), ui.TXTKONTIPI = secim(QStringLiteral("TXTKONTIPI")));
    ui.TXTODANO = yazi(QStringLiteral("TXTODANO"));
    ui.TXTODANO->setReadOnly(true);
    Kestaneodasec = dugme(QStringLiteral("Kestaneodasec"), QStringLiteral("&Oda seç"), B);
    g->addWidget(Kestaneodasec, 3, 0);
    g->addWidget(ui.TXTODANO, 3, 1);
    ui.TXTGECE = new QSpinBox(B);
    // Nights from 0 to 9999. The exit rule for this box derives the departure date from it.
    ui.TXTGECE->setRange(0, 9999);
    satir(3, 2, QStringLiteral("Gece :"), ekle(ui.TXTGECE, QStringLiteral("TXTGECE")));
    satir(4, 0, QStringLiteral("Giriş Tarihi"), ui.TXTRGTAR = tarihK(QStringLiteral("TXTRGTAR")));
    satir(4, 2, QStringLiteral("Çıkış Tarihi"), ui.TXTRCITAR = tarihK(QStringLiteral("TXTRCITAR")));
    auto tutar = [&](const QString& ad) { return ekle(new kp::ui::MoneyBox(B), ad); };
    satir(5, 0, QStringLiteral("Oda Ücreti"), ui.TXTODAUCTL = tutar(QStringLiteral("TXTODAUCTL")));
    satir(5, 2, QStringLiteral("Toplam"), ui.TXTTOPODATL = tutar(QStringLiteral("TXTTOPODATL")));
    satir(6, 0, QStringLiteral("Baba Adı"), ui.TXTBabaadi = yazi(QStringLiteral("TXTBabaadi")));
    satir(6, 2, QStringLiteral("Ana Adı"), ui.TXTANAADI = yazi(QStringLiteral("TXTANAADI")));
    satir(7, 0, QStringLiteral("Doğum Yeri "), ui.TXTDOGUMYERI = yazi(QStringLiteral("TXTDOGUMYERI")));
    // The birth date may stay empty (NULL); anything typed must be a date, a two-digit year
    // never in the future.
    ui.TXTDOGTAR = ekle(kp::ui::DateBox::nullable(B), QStringLiteral("TXTDOGTAR"));
    // A nullable date box, so DOGTAR can stay NULL (invalid QDate in BeraberKaydi).
    ui.TXTDOGTAR->setBirthDate(true);
    satir(7, 2, QStringLiteral("Doğum Yılı"), ui.TXTDOGTAR);
    satir(8, 0, QStringLiteral("TC. Kimlik No :"), ui.TXTTCKIMLIK = yazi(QStringLiteral("TXTTCKIMLIK")));
    {
        // The nationality code box is read-only. It changes only through the name combo's exit
        // rule or UyrukDoldur, and it is what the record saves as UYRUK.
        ui.TXTUYRUK = yazi(QStringLiteral("TXTUYRUK"));
        ui.TXTUYRUK->setReadOnly(true);
        ui.TXTUYRUK->setMaximumWidth(50);
        auto* w = new QWidget(B);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(ui.CBUYRUKADI = secim(QStringLiteral("CBUYRUKADI")), 1);
        h->addWidget(ui.TXTUYRUK);
        satir(8, 2, QStringLiteral("Uyruk : "), w);
    }
    satir(9, 0, QStringLiteral("K.Türü"), ui.TXTKIMTURU = yazi(QStringLiteral("TXTKIMTURU")));
    satir(9, 2, QStringLiteral("K.Serino / P.no"), ui.TXTKIMSERINO = yazi(QStringLiteral("TXTKIMSERINO")));
    satir(10, 0, QStringLiteral("Medeni"), ui.TXTMEDHALI = yazi(QStringLiteral("TXTMEDHALI")));
    satir(10, 2, QStringLiteral("Telefon"), ui.TXTTEL = yazi(QStringLiteral("TXTTEL")));
    satir(11, 0, QStringLiteral("N.İl"), ui.TXTIl = yazi(QStringLiteral("TXTIl")));
    satir(11, 2, QStringLiteral("N. İlçe"), ui.TXTIlce = yazi(QStringLiteral("TXTIlce")));
    satir(12, 0, QStringLiteral("Bandrol"), ui.TXTBANDROL = yazi(QStringLiteral("TXTBANDROL")));
    satir(12, 2, QStringLiteral("Not Açıklama :"), ui.TXTNOTE = yazi(QStringLiteral("TXTNOTE")));
    satir(13, 0, QStringLiteral("Adres"), ui.TXTADRES = yazi(QStringLiteral("TXTADRES")));
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    BTNEKLE = dugme(QStringLiteral("BTNEKLE"), QStringLiteral("F2 Ekle"), B);
    BTNKAYDET = dugme(QStringLiteral("BTNKAYDET"), QStringLiteral("F5 Kaydet"), B);
    BTNDUZELT = dugme(QStringLiteral("BTNDUZELT"), QStringLiteral("F8 Düzelt"), B);
    BTNSIL = dugme(QStringLiteral("BTNSIL"), QStringLiteral("Kayıtı Sil"), B);
    BTNKAPAT = dugme(QStringLiteral("BTNKAPAT"), QStringLiteral("İptal Kapat"), B);
    auto* d = new QHBoxLayout;
    for (QPushButton* b : {BTNEKLE, BTNKAYDET, BTNDUZELT, BTNSIL})
        d->addWidget(b);
    d->addStretch();
    d->addWidget(BTNKAPAT);
    auto* v = new QVBoxLayout(B);
    v->addLayout(g);
    v->addStretch();
    v->addLayout(d);

    connect(BTNEKLE, &QPushButton::clicked, this, &TFRezBerIsl::Ekle);
    // Kaydet returns bool, so the lambda drops the result, which a direct connection to the slot
    // could not do.
    connect(BTNKAYDET, &QPushButton::clicked, this, [this] { Kaydet(); });
    connect(BTNDUZELT, &QPushButton::clicked, this, &TFRezBerIsl::Duzelt);
    connect(BTNSIL, &QPushButton::clicked, this, &TFRezBerIsl::Sil);
    connect(BTNESKI, &QPushButton::clicked, this, &TFRezBerIsl::EskiRezBul);
    connect(Kestaneodasec, &QPushButton::clicked, this, &TFRezBerIsl::OdaSec);
    connect(BTNKAPAT, &QPushButton::clicked, this, &QDialog::close);
    setCloseButton(BTNKAPAT);
    // A combo pick does not move focus, so activation calls the exit rule directly to copy the
    // nationality code.
    connect(ui.CBUYRUKADI, &QComboBox::activated, this, [this] { birakildi(ui.CBUYRUKADI); });
    // Runs last so that every registered text box already exists when column widths are applied.
    KolonBoylariniUygula(this, QStringLiteral("BERABER"));
    resize(820, 580);
}

// Takes the card's figures for a new companion. The account code and the card's total are ignored.
// The total shown is recomputed by OdaToplami from the nights and price, the same way Kayit does
// it. The board arrives as the card's description, and PansiyonTipiDoldur resolves it.
void TFRezBerIsl::BeraberBilgisiYaz(qint64 rfno, const QString& odaNo, const QString&, const QString& il,
                                    const QString& ilce, const Para& ucret, int gece, const QDate& giris,
                                    const QDate& cikis, const QString& adres, const Para&, const QString& pansiyon) {
    LBLRFNO->setText(QString::number(rfno));
    ui.TXTODANO->setText(odaNo);
    ui.TXTIl->setText(il);
    ui.TXTIlce->setText(ilce);
    ui.TXTODAUCTL->setText(ucret.toString(2));
    ui.TXTGECE->setValue(gece);
    ui.TXTRGTAR->setDate(giris);
    ui.TXTRCITAR->setDate(cikis);
    ui.TXTADRES->setText(adres);
    PansiyonTipiDoldur(pansiyon);
    ui.TXTTOPODATL->setText(OdaToplami(gece, ucret).toString(2));
}

// Fills the combo with the first column of `sql`, then selects the text that `bulSql` returns for
// `kod`. When the lookup yields NULL, the text searched for is empty; findText then usually gives
// -1 and the combo has no current item.
void TFRezBerIsl::doldur(QComboBox* c, const QString& sql, const QString& kod, const QString& bulSql) {
    QStringList l;
    QSqlQuery q = DMSTOK->bag->select(sql);
    while (q.next())
        l << q.value(0).toString();
    c->clear();
    c->addItems(l);
    // PansiyonBulSql uses MIN, so it always returns exactly one row: NULL when neither the code
    // nor the description matches.
    const QString bulunan = DMSTOK->bag->scalar(bulSql, {{QStringLiteral("K"), kod}}).toString();
    c->setCurrentIndex(c->findText(bulunan));
}

void TFRezBerIsl::MisafirTipiDoldur(const QString& kod) {
    doldur(ui.cbMisafirTipi, QStringLiteral("SELECT KODU FROM KONAKTIPI ORDER BY KODU"), kod,
           QStringLiteral("SELECT KODU FROM KONAKTIPI WHERE KODU = :K"));
}

// The card keeps the board's description, the companion its code: either finds the board.
void TFRezBerIsl::PansiyonTipiDoldur(const QString& kodVeyaAciklama) {
    doldur(ui.TXTKONTIPI, QStringLiteral("SELECT PANTIPI FROM PANTIPI ORDER BY PANTIPI"), kodVeyaAciklama,
           PansiyonBulSql);
}

QVariant TFRezBerIsl::pansiyonKodu(const QString& kodVeyaAciklama) {
    return DMSTOK->bag->scalar(PansiyonBulSql, {{QStringLiteral("K"), kodVeyaAciklama}});
}

void TFRezBerIsl::OdaTipiDoldur(const QString& kod) {
    doldur(ui.cbOdaTipi, QStringLiteral("SELECT OTIPNO FROM ODATIPI ORDER BY OTIPNO"), kod,
           QStringLiteral("SELECT OTIPNO FROM ODATIPI WHERE OTIPNO = :K"));
}

void TFRezBerIsl::UyrukDoldur(const QString& kod) {
    // The combo lists country names ordered by code and is matched by the code. The code box is
    // set to `kod` even when no country matches.
    doldur(ui.CBUYRUKADI, QStringLiteral("SELECT ULKE FROM UYRUK ORDER BY KOD"), kod,
           QStringLiteral("SELECT ULKE FROM UYRUK WHERE KOD = :K"));
    ui.TXTUYRUK->setText(kod);
}

void TFRezBerIsl::ucretSifirla() {
    // Both the price and the total are set to a zero Para.
    ui.TXTODAUCTL->setText(Para().toString(2));
    ui.TXTTOPODATL->setText(Para().toString(2));
}

void TFRezBerIsl::YeniBeraber() {
    // Mode 2 means a new companion, and clearing okunan_ drops the previous row's snapshot. Only
    // the personal boxes are emptied. Room, dates, price, board, address and province stay as they
    // were, from the card or from the companion shown before.
    setKayitModu(2);
    okunan_ = {};
    for (QLineEdit* e : {static_cast<QLineEdit*>(ui.TXTAdSoyadi), ui.TXTTCKIMLIK, ui.TXTKIMSERINO,
                         static_cast<QLineEdit*>(ui.TXTDOGTAR), ui.TXTMEDHALI})
        e->clear();
    ui.TXTCINSIYET->setText(QStringLiteral("E"));
    ui.TXTKIMTURU->setText(QStringLiteral("D"));
    // ID "0" marks a new row. Kayit passes it on as id 0, and Enter in the name box then starts
    // the past-guest search.
    ui.TXTID->setText(QStringLiteral("0"));
}

void TFRezBerIsl::BeraberGoster(qint64 id) {
    setKayitModu(0);
    // QKAYITGOSTER is a shared dataset, so it is closed, re-pointed and re-parameterised before it
    // is opened.
    kp::db::Dataset& q = DMSTOK->QKAYITGOSTER;
    q.close();
    q.setSql(QStringLiteral("SELECT * FROM BERABER WHERE ID = :ID"));
    q.clearParams();
    q.setParam(QStringLiteral("ID"), id);
    q.open();
    auto s = [&q](const char* k) { return q.field(QString::fromLatin1(k)).asString(); };
    LBLRFNO->setText(s("RFNO"));
    ui.TXTID->setText(s("ID"));
    for (const MetinAlani& a : MetinAlanlari)
        (ui.*a.kutu)->setText(s(a.kolon));
    ui.TXTODAUCTL->setText(q.field(QStringLiteral("ODAUCTL")).asPara().toString(2));
    ui.TXTTOPODATL->setText(q.field(QStringLiteral("TOPODATL")).asPara().toString(2));
    // A NULL board leaves the board combo on whatever it showed before.
    if (!q.field(QStringLiteral("KONTIPI")).isNull())
        ui.TXTKONTIPI->setCurrentIndex(ui.TXTKONTIPI->findText(s("KONTIPI")));
    ui.TXTGECE->setValue(q.field(QStringLiteral("GECE")).asInt());
    ui.TXTRGTAR->setDate(q.field(QStringLiteral("RGTAR")).asDate());
    ui.TXTRCITAR->setDate(q.field(QStringLiteral("RCITAR")).asDate());
    ui.TXTDOGTAR->setDate(q.field(QStringLiteral("DOGTAR")).asDate());
    // These values are copied out before q.close(). The Doldur calls after it run their own
    // queries.
    const QString uye = s("UYE"), odaTipi = s("ODATIPI"), uyruk = s("UYRUK");
    q.close();
    MisafirTipiDoldur(uye);
    OdaTipiDoldur(odaTipi);
    UyrukDoldur(uyruk);
    // This snapshot is taken after the boxes are filled. It is what BeraberKaydet and BeraberSil
    // compare against to spot changes made at another workstation.
    okunan_.satir = kp::db::readRow(*DMSTOK->bag, QStringLiteral("BERABER"), QStringLiteral("ID"), id);
    okunan_.degismis = false;
}

BeraberKaydi TFRezBerIsl::Kayit() const {
    BeraberKaydi k;
    k.id = ui.TXTID->text().toLongLong();
    k.rfno = LBLRFNO->text().toLongLong();
    for (const MetinAlani& a : MetinAlanlari)
        k.*a.alan = (ui.*a.kutu)->text();
    k.ODATIPI = ui.cbOdaTipi->currentText();
    k.KONTIPI = ui.TXTKONTIPI->currentText();
    k.UYE = ui.cbMisafirTipi->currentText();
    k.ODAUCTL = ui.TXTODAUCTL->value();
    k.GECE = ui.TXTGECE->value();
    // The total is computed from nights and price, not read from its box, so a stale total box
    // cannot be saved.
    k.TOPODATL = OdaToplami(k.GECE, k.ODAUCTL);
    k.RGTAR = ui.TXTRGTAR->date();
    k.RCITAR = ui.TXTRCITAR->date();
    k.DOGTAR = ui.TXTDOGTAR->date();
    return k;
}

bool TFRezBerIsl::Kaydet() {
    TDMSTOK& dm = *DMSTOK;
    // A shown, unedited row (mode 0) has nothing to save.
    if (KayitModu() == 0) {
        dm.Uyari(QStringLiteral("Kayitli"));
        return false;
    }
    // A refused amount or date stops the save on its box.
    if (!kp::ui::acceptTypedBoxes(this))
        return false;
    // Runs the exit rule of the box still focused, for example nights to departure. Values derived
    // on exit are then current before Kayit reads them. The window check keeps a widget from
    // another window out of it.
    if (QWidget* f = QApplication::focusWidget(); f && f->window() == this)
        birakildi(f);
    const BeraberKaydi k = Kayit();
    // The companion may not leave after the card's departure. For example, a card leaving on the
    // 10th refuses a companion leaving on the 12th. An invalid KartCikisi skips the check.
    if (KartCikisi.isValid() && k.RCITAR > KartCikisi) {
        dm.Uyari(BeraberFazlaKalamazMesaji);
        return false;
    }
    if (const QString m = BeraberKontrol(k); !m.isEmpty()) {
        dm.Uyari(m);
        return false;
    }
    ui.TXTTOPODATL->setText(k.TOPODATL.toString(2));
    // Reset here so that only this save's refusal can set it.
    okunan_.degismis = false;
    // Only an edit (mode 1) passes the snapshot. A new companion (mode 2) is inserted without one.
    const qint64 id = BeraberKaydet(dm, k, QDateTime::currentDateTime(), KayitModu() == 1 ? &okunan_ : nullptr);
    // Any other refusal keeps the window in its mode with the typed values, so the user can
    // correct them and save again.
    if (id == 0) {
        // Another workstation changed the companion under the edit: show it as stored now.
        if (okunan_.degismis)
            yenidenGoster(k.id);
        return false;
    }
    // The row as stored now, with what another workstation saved meanwhile: what a later edit or
    // delete from this window must find unchanged.
    yenidenGoster(id);
    return true;
}

void TFRezBerIsl::Ekle() {
    TDMSTOK& dm = *DMSTOK;
    // A user without the add right gets no message.
    if (!oturum().AktifKullanici.EKLE)
        return;
    if (KayitModu() == 1) {
        dm.Uyari(QStringLiteral("Açık kayıt var, kaydedin ya da iptal edin"));
        return;
    }
    // The person limit is checked only while the room button is enabled.
    if (Kestaneodasec->isEnabled()) {
        const qint64 rfno = LBLRFNO->text().toLongLong();
        const int sayi = BeraberSayisi(*dm.bag, rfno);
        QSqlQuery q = dm.bag->select(QStringLiteral("SELECT KKKALACAK, KACCOCUK FROM REZERVAS WHERE ID = :R"),
                                     {{QStringLiteral("R"), rfno}});
        // The limit is KKKALACAK + KACCOCUK. With 2 and 1 the limit is 3, so a fourth companion is
        // refused when 3 exist. A booking not found gives limit 0, and every add is refused.
        const int sinir = q.next() ? q.value(0).toInt() + q.value(1).toInt() : 0;
        if (sayi >= sinir) {
            dm.Uyari(KisiFazlaMesaji);
            return;
        }
    }
    YeniBeraber();
    ui.TXTAdSoyadi->setFocus();
}

// Only a shown row (mode 0) can be edited.
void TFRezBerIsl::Duzelt() {
    if (!oturum().AktifKullanici.DUZELT || KayitModu() != 0)
        return;
    const qint64 id = ui.TXTID->text().toLongLong();
    if (id == 0)
        return;
    // Re-reads the row before the edit starts, so the edit begins from the stored state and not
    // from the window's possibly older values.
    BeraberGoster(id);
    // Must follow BeraberGoster, so that `gosterilen` is the window's values for exactly the row
    // in okunan_.satir.
    okunan_.gosterilen = Kayit();
    setKayitModu(1);
    ui.TXTAdSoyadi->setFocus();
}

// `hak` is a member pointer into tkullanici, so one helper serves each right (e.g.
// &tkullanici::SIL).
qint64 TFRezBerIsl::gosterilenBeraber(bool tkullanici::*hak) {
    if (!(oturum().AktifKullanici.*hak))
        return 0;
    const qint64 id = ui.TXTID->text().toLongLong();
    if (id == 0)
        Uyari(KayitSecilmediMesaji);
    return id;
}

void TFRezBerIsl::Sil() {
    TDMSTOK& dm = *DMSTOK;
    const qint64 id = gosterilenBeraber(&tkullanici::SIL);
    if (id == 0)
        return;
    // No delete while an edit or a new companion is open.
    if (KayitModu() != 0)
        return;
    if (!dm.Onay(QStringLiteral("Giriş Tarihi : ") + ui.TXTRGTAR->text() +
                 QStringLiteral("\r\nGeri Dönüşü Yoktur\r\nSilmek İstediğinizden Emin Misiniz")))
        return;
    // The snapshot is passed only when a row has been read. An empty map means a delete without
    // the changed-by-another-user check.
    if (BeraberSil(dm, id, konaklama_, okunan_.satir.isEmpty() ? nullptr : &okunan_.satir)) {
        dm.Uyari(QStringLiteral("Silindi"));
        // A successful delete closes the window as Accepted.
        done(QDialog::Accepted);
    }
}

bool TFRezBerIsl::gecmisYakinSec(const QString& ad, const QString& tc) {
    // The past-guest opener is a registered callable. When none is set, the `ac &&` test makes the
    // search return false without opening anything.
    const auto& ac = Acicilar().gecmisYakin;
    // The boxes a past guest is copied into, by column.
    const QHash<QString, QWidget*> kutular{
        {QStringLiteral("ADSOYADI"), ui.TXTAdSoyadi}, {QStringLiteral("UYE"), ui.cbMisafirTipi},
        {QStringLiteral("CINSIYET"), ui.TXTCINSIYET}, {QStringLiteral("TCKIMLIK"), ui.TXTTCKIMLIK},
        {QStringLiteral("BABAADI"), ui.TXTBabaadi}, {QStringLiteral("ANAADI"), ui.TXTANAADI},
        {QStringLiteral("DOGUMYERI"), ui.TXTDOGUMYERI}, {QStringLiteral("IL"), ui.TXTIl},
        {QStringLiteral("ILCE"), ui.TXTIlce}, {QStringLiteral("ADRES"), ui.TXTADRES},
        {QStringLiteral("TEL"), ui.TXTTEL}, {QStringLiteral("DOGTAR"), ui.TXTDOGTAR},
        {QStringLiteral("UYRUK"), ui.TXTUYRUK}, {QStringLiteral("KIMTURU"), ui.TXTKIMTURU},
        {QStringLiteral("KIMSERINO"), ui.TXTKIMSERINO}, {QStringLiteral("MEDHALI"), ui.TXTMEDHALI},
        {QStringLiteral("BANDROLNO"), ui.TXTBANDROL}, {QStringLiteral("NOTE"), ui.TXTNOTE}};
    // The map sends each past-guest column to its box. The column BANDROLNO fills TXTBANDROL.
    return ac && ac(this, kutular, ad, tc,
                    konaklama_ ? QStringLiteral("Misafir Yakını Seç Konaklama")
                               : QStringLiteral("Misafir Yakını Seç Rezervasyon"));
}

// A booking's companion: a black-listed name first offers the list. A stay's companion: no
// black-list step, and the search only while a companion is being entered.
void TFRezBerIsl::EskiRezBul() {
    TDMSTOK& dm = *DMSTOK;
    const QString ad = ui.TXTAdSoyadi->text().trimmed();
    if (ad.isEmpty())
        return;
    // A declined black-list offer ends the whole command. An accepted one opens the list and then
    // goes on to the search.
    if (!konaklama_ && KaraListeBul(*dm.bag, ad, false).sayi > 0) {
        if (!dm.Onay(QStringLiteral("Misafir Kara Liste\r\nListeye bakmak ister misiniz")))
            return;
        KaraListeKartiAc(ad, this);
    }
    if ((!konaklama_ || KayitModu() != 0) && gecmisYakinSec(ad, {}))
        UyrukDoldur(ui.TXTUYRUK->text());
    // Focus moves on to the guest type whether or not anyone was taken.
    ui.cbMisafirTipi->setFocus();
}

void TFRezBerIsl::OdaSec() {
    TDMSTOK& dm = *DMSTOK;
    // A room is picked only for an edit or a new companion.
    if (KayitModu() == 0)
        return;
    if (ui.TXTAdSoyadi->text().trimmed().isEmpty()) {
        dm.Uyari(QStringLiteral("Beraberindekinin adını gir"));
        ui.TXTAdSoyadi->setFocus();
        return;
    }
    // With no room type there is nothing to search, so it returns silently.
    if (ui.cbOdaTipi->currentText().isEmpty())
        return;
    // A stay's companion moves in from today; a booking's companion has its own arrival.
    OdaSecimIstegi istek;
    istek.giris = konaklama_ ? ProgramTarihi(*dm.bag) : ui.TXTRGTAR->date();
    istek.cikis = ui.TXTRCITAR->date();
    // One bed for this one companion, of the chosen room type.
    istek.IstenenKisi = 1;
    istek.IstenenOdaTipi = ui.cbOdaTipi->currentText();
    istek.aciklama = konaklama_ ? QStringLiteral("Konaklama Beraber") : QStringLiteral("Rezervas Beraber");
    TFOdaTarAralik f(istek, this);
    // The picker's single-selection target writes only the room number. Saving the window is what
    // stores it.
    f.TekSecimHedefi([this](const QString& oda) { ui.TXTODANO->setText(oda); });
    kp::ui::ModalScope kapsam;
    f.exec();
}

void TFRezBerIsl::birakildi(QWidget* w) {
    // Maps the event's widget to its registered box. A widget that is not registered is ignored.
    w = kutular_.kutusu(w);
    if (!w)
        return;
    TDMSTOK& dm = *DMSTOK;
    // The identity-number colour runs in every mode, green for valid and red for invalid. The
    // black-list warning for it runs only while editing or adding.
    if (w == ui.TXTTCKIMLIK) {
        QLineEdit* e = ui.TXTTCKIMLIK;
        const QColor renk = TCKimlikGecerli(e->text()) ? QColor(0xC0, 0xDC, 0xC0) : QColor(0xFF, 0x80, 0x80);
        e->setStyleSheet(QStringLiteral("QLineEdit { background-color: %1; }").arg(renk.name()));
        if (KayitModu() != 0 && !e->text().trimmed().isEmpty())
            KaraListeUyarisi(*dm.bag, e->text().trimmed(), true);
        return;
    }
    // The remaining rules change values, so a shown row (mode 0) skips them.
    if (KayitModu() == 0)
        return;
    QSpinBox* gece = ui.TXTGECE;
    kp::ui::DateBox* giris = ui.TXTRGTAR;
    kp::ui::DateBox* cikis = ui.TXTRCITAR;
    auto toplam = [&] { ui.TXTTOPODATL->setText(OdaToplami(gece->value(), ui.TXTODAUCTL->value()).toString(2)); };
    if (w == gece) {
        // Departure = arrival + nights. Arrival on the 1st with 3 nights gives departure on the
        // 4th.
        cikis->setDate(giris->date().addDays(gece->value()));
        toplam();
    } else if (w == ui.TXTODAUCTL) {
        if (ui.TXTODAUCTL->acceptable())
            toplam();
    } else if (w == cikis) {
        // A departure before the program date is refused, and focus goes back to it. singleShot(0)
        // defers setFocus until the focus change in progress is handled.
        if (ProgramTarihi(*dm.bag) > cikis->date()) {
            dm.Uyari(CikisBugundenKucukMesaji);
            QTimer::singleShot(0, cikis, [cikis] { cikis->setFocus(); });
        } else if (cikis->date() >= giris->date()) {
            gece->setValue(GeceSayisi(giris->date(), cikis->date()));
            toplam();
        } else {
            dm.Uyari(QStringLiteral("Giriş Tarihi Çıkış Tarihinden Büyük Olamaz"));
            QTimer::singleShot(0, giris, [giris] { giris->setFocus(); });
        }
    } else if (w == ui.CBUYRUKADI) {
        const QVariant kod = dm.bag->scalar(QStringLiteral("SELECT KOD FROM UYRUK WHERE ULKE = :U"),
                                            {{QStringLiteral("U"), ui.CBUYRUKADI->currentText()}});
        // A name no country has leaves the code box unchanged.
        if (!kod.isNull())
            ui.TXTUYRUK->setText(kod.toString());
    } else if (w == ui.TXTAdSoyadi) {
        const QString s = ui.TXTAdSoyadi->text().trimmed();
        if (!s.isEmpty())
            KaraListeUyarisi(*dm.bag, s, false);
    }
}

bool TFRezBerIsl::eventFilter(QObject* watched, QEvent* event) {
    // kutular_ decides whether this event means leaving a registered box. This runs before any
    // other handling of the event.
    if (QWidget* w = kutular_.birakilan(watched, event, this))
        birakildi(w);
    if (event->type() == QEvent::KeyPress && watched == ui.TXTAdSoyadi) {
        auto* ke = static_cast<QKeyEvent*>(event);
        // Enter in the name box starts the past-guest search for a new companion (ID "0").
        // Otherwise it moves to the guest type. In both cases the key is consumed.
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            if (ui.TXTID->text() == QLatin1String("0"))
                EskiRezBul();
            else
                ui.cbMisafirTipi->setFocus();
            return true;
        }
    }
    return RecordWindow::eventFilter(watched, event);
}
