/*
 * The companion card for a stay rather than a reservation. TFKonakBerIsl builds on the reservation
 * companion card TFRezBerIsl and adds stay fields (entry date, a registration number, invoice
 * number, account code), stay buttons and nightly pricing. Kayit adds these fields to the base
 * record. KonakBeraberiAc opens the card modally from a stay card, either prefilled from that card
 * for a new companion or loaded from a stored BERABER row.
 */
#include "stays/konakberisl.h"

#include "platform/ui/messages.h"
#include "hotel/kodlar.h"
#include "reservations/rezkurallari.h"
#include "rooms/fiyat.h"
#include "hotel/dms.h"
#include "hotel/kolonboylari.h"
#include "hotel/oturum.h"
#include "hotel/programtarihi.h"
#include "hotel/sayi.h"
#include "hotel/yardimci.h"
#include "stays/beyanname.h"
#include "stays/konakisl.h"
#include "stays/konakresim.h"

#include <QComboBox>
#include "platform/ui/typed_boxes.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QVBoxLayout>

using kp::Para;

namespace {
const QString Hotel = QStringLiteral("HOTEL");
}

TFKonakBerIsl::TFKonakBerIsl(QWidget* parent) : TFRezBerIsl(parent) {
    setObjectName(QStringLiteral("FKonakBerIsl"));
    setWindowTitle(QStringLiteral("Konaklama / Berabarindekiler"));
    konaklama_ = true;
    BTNESKI->setText(QStringLiteral("&F Bul"));

    // The entry date is filled only by code: today for a new companion, the stored TARIH for one
    // that is shown.
    konakUi.TXTTARIH = yaziKutusu(QStringLiteral("TXTTARIH"), headerPanel());
    konakUi.TXTTARIH->setReadOnly(true);
    konakUi.TXTTARIH->setMaximumWidth(90);
    headerPanel()->addWidget(konakUi.TXTTARIH);

    QWidget* B = body();
    auto* satir = new QHBoxLayout;
    auto yazi = [&](const QString& ad, const QString& etiket) {
        QLineEdit* e = yaziKutusu(ad, B);
        satir->addWidget(new QLabel(etiket, B));
        satir->addWidget(e);
        return e;
    };
    konakUi.TXTMEBSISNO = yazi(QStringLiteral("TXTMEBSISNO"), QStringLiteral("Mebsis No"));
    konakUi.TXTFATNO = yazi(QStringLiteral("TXTFATNO"), QStringLiteral("Fat. No:"));
    konakUi.TXTCARIKODU = yazi(QStringLiteral("TXTCARIKODU"), QStringLiteral("Cari Kodu"));
    konakUi.TXTCARIKODU->setReadOnly(true);
    auto komut = [&](const QString& ad, const QString& yazi, void (TFKonakBerIsl::*is)()) {
        QPushButton* b = dugme(ad, yazi, B);
        connect(b, &QPushButton::clicked, this, is);
        satir->addWidget(b);
        return b;
    };
    BTNTCBUL = komut(QStringLiteral("BTNTCBUL"), QStringLiteral(" Bul"), &TFKonakBerIsl::TcBul);
    BTNCIKART = komut(QStringLiteral("BTNCIKART"), QStringLiteral("Otelden Çıkart"), &TFKonakBerIsl::OtelCikar);
    BTNBYNYAZ = komut(QStringLiteral("BTNBYNYAZ"), QStringLiteral("Byn. Yaz"), &TFKonakBerIsl::BeyanYaz);
    BTNBELGE = komut(QStringLiteral("BTNBELGE"), QStringLiteral("Belge Ekle"), &TFKonakBerIsl::BelgeEkle);
    BTNBELGE->setVisible(false);
    // The row becomes the body's second item, and it is placed only when the body uses a vertical
    // layout.
    if (auto* v = qobject_cast<QVBoxLayout*>(B->layout()))
        v->insertLayout(1, satir);

    for (QComboBox* c : {ui.cbMisafirTipi, ui.cbOdaTipi})
        connect(c, &QComboBox::currentTextChanged, this, [this] { fiyatla(); });
    KolonBoylariniUygula(this, QStringLiteral("BERABER"));
}

void TFKonakBerIsl::fiyatla() {
    // Prices only in record mode 2, and only while BeraberindeOdaUcretVar reads "1" (stored as "1"
    // when the key is missing).
    if (KayitModu() != 2 || DMSTOK->AyarOku(Hotel, QStringLiteral("BeraberindeOdaUcretVar"), QStringLiteral("1")) != QLatin1String("1"))
        return;
    const Para p = GecelikFiyatBul(*DMSTOK->bag, ui.cbMisafirTipi->currentText(), ui.cbOdaTipi->currentText());
    ui.TXTODAUCTL->setText(p.toString(2));
    // The total comes from the night count and the new rate through OdaToplami; both are shown
    // with two decimals.
    ui.TXTTOPODATL->setText(OdaToplami(ui.TXTGECE->value(), p).toString(2));
}

void TFKonakBerIsl::cikisSiniriOku() {
    // KartCikisi takes the departure date of the stay whose number LBLRFNO shows.
    KartCikisi = TarihDegeri(DMSTOK->bag->scalar(QStringLiteral("SELECT RCITAR FROM REZERVAS WHERE ID = :ID"),
                                                 {{QStringLiteral("ID"), LBLRFNO->text().toLongLong()}}));
}

void TFKonakBerIsl::YeniKonakBeraber(qint64 rfno, const QString& odaNo, const QString& pansiyon, const QString& fatNo,
                                     const QString& adres, const QDate& giris, const QDate& cikis, int gece,
                                     const Para& ucret, const QString& ilce, const QString& il, const QString& cariKodu) {
    // The stay's values go through BeraberBilgisiYaz in its own argument order, with an empty Para
    // in the slot after the address; invoice number and account code are fields of the stay card
    // only.
    BeraberBilgisiYaz(rfno, odaNo, cariKodu, il, ilce, ucret, gece, giris, cikis, adres, Para(), pansiyon);
    konakUi.TXTFATNO->setText(fatNo);
    konakUi.TXTCARIKODU->setText(cariKodu);
    cikisSiniriOku();
    YeniBeraber();
}

// A stay's new companion ("F2 Ekle" too): the date warning first, the identity kind kept, and
// the board box offering the descriptions after the codes.
void TFKonakBerIsl::YeniBeraber() {
    TDMSTOK& dm = *DMSTOK;
    // kartGunu_ is the program date at the moment the card starts, and Kayit passes it into the
    // record.
    kartGunu_ = ProgramTarihi(*dm.bag);
    // The warning only informs; it stops nothing.
    if (QDate::currentDate() != kartGunu_)
        Bilgi(QStringLiteral(" T A R İ H   U Y A R I S I  \r\n Giriş tarihi günün tarihi değil\r\n Tarihleri kontrol edin"));
    // Saved before the base reset and restored after it, so one companion after another keeps the
    // same kind.
    const QString kimlikTuru = ui.TXTKIMTURU->text();
    TFRezBerIsl::YeniBeraber();
    ui.TXTKIMTURU->setText(kimlikTuru);
    konakUi.TXTTARIH->setText(KisaTarih(QDate::currentDate()));
    // A description picked is stored as its code by the shared save's board lookup.
    QComboBox* pansiyon = ui.TXTKONTIPI;
    QSqlQuery s = dm.bag->select(QStringLiteral("SELECT ACIKLAMA FROM PANTIPI ORDER BY ACIKLAMA"));
    // Descriptions are appended after the box's current entries, and a text already listed is
    // skipped, so a repeated call adds no duplicates.
    while (s.next())
        if (const QString a = s.value(0).toString(); pansiyon->findText(a) < 0)
            pansiyon->addItem(a);
}

// "F8 Düzelt": then the stay's account code as stored.
void TFKonakBerIsl::Duzelt() {
    TFRezBerIsl::Duzelt();
    // The account code is reloaded only when the base leaves the card in record mode 1.
    if (KayitModu() != 1)
        return;
    konakUi.TXTCARIKODU->setText(DMSTOK->bag->scalar(QStringLiteral("SELECT CARIKODU FROM REZERVAS WHERE ID = :ID"),
                                                     {{QStringLiteral("ID"), LBLRFNO->text().toLongLong()}})
                                     .toString());
}

void TFKonakBerIsl::Goster(qint64 id) {
    // The base loads the shared fields; the stay fields come from the same BERABER row, and if no
    // row is found they keep their text.
    BeraberGoster(id);
    QSqlQuery s = DMSTOK->bag->select(QStringLiteral("SELECT MEBSISNO, CARIKODU, TARIH, FATNO FROM BERABER WHERE ID = :ID"),
                                      {{QStringLiteral("ID"), id}});
    if (s.next()) {
        konakUi.TXTMEBSISNO->setText(s.value(0).toString());
        konakUi.TXTCARIKODU->setText(s.value(1).toString());
        konakUi.TXTTARIH->setText(KisaTarih(TarihDegeri(s.value(2))));
        konakUi.TXTFATNO->setText(s.value(3).toString());
    }
    cikisSiniriOku();
}

BeraberKaydi TFKonakBerIsl::Kayit() const {
    BeraberKaydi k = TFRezBerIsl::Kayit();
    k.konaklama = true;
    // Gender keeps only its first letter; province and district are cut to 30 characters.
    k.CINSIYET = k.CINSIYET.left(1);
    k.IL = k.IL.left(30);
    k.ILCE = k.ILCE.left(30);
    // A board description picked from the box is stored as its code.
    if (const QVariant kod = pansiyonKodu(k.KONTIPI); !kod.isNull())
        k.KONTIPI = kod.toString();
    k.CARIKODU = konakUi.TXTCARIKODU->text();
    k.MEBSISNO = konakUi.TXTMEBSISNO->text();
    k.FATNO = konakUi.TXTFATNO->text();
    k.kartGunu = kartGunu_;
    return k;
}

void TFKonakBerIsl::birakildi(QWidget* w) {
    if (w && w == ui.TXTCINSIYET && KayitModu() != 0) {
        const QString c = ui.TXTCINSIYET->text();
        if (c != QLatin1String("E") && c != QLatin1String("K"))
            Uyari(CinsiyetMesaji);
    }
    TFRezBerIsl::birakildi(w);
}

void TFKonakBerIsl::OtelCikar() {
    TDMSTOK& dm = *DMSTOK;
    // The lookup is done with the DUZELT right, and a result of 0 ends the method here.
    const qint64 id = gosterilenBeraber(&tkullanici::DUZELT);
    if (id == 0)
        return;
    if (KayitModu() != 0 || !Onay(QStringLiteral("Otelden çıkışı yapılacak\r\nEmin Misiniz")))
        return;
    // The status moves from Konaklama to Gitti inside IslemYap; if that fails, the card stays open
    // and no message is shown here.
    if (!dm.IslemYap([&] { BeraberDurumTasi(*dm.bag, id, KonaklamaDurumu::Konaklama, KonaklamaDurumu::Gitti); }))
        return;
    Uyari(QStringLiteral("Çıkış Yapıldı"));
    accept();
}

void TFKonakBerIsl::BeyanYaz() {
    const qint64 id = ui.TXTID->text().toLongLong();
    // Needs a saved companion shown in mode 0; an empty id box reads as 0 and prints nothing.
    if (KayitModu() == 0 && id != 0)
        BeraberBeyaniYazdir(id, this);
}

void TFKonakBerIsl::TcBul() {
    const QString tc = ui.TXTTCKIMLIK->text().trimmed();
    // The identity number searches earlier guests only while the card is being edited; focus moves
    // on to nationality either way.
    if (!tc.isEmpty() && KayitModu() != 0)
        gecmisYakinSec({}, tc);
    ui.CBUYRUKADI->setFocus();
}

void TFKonakBerIsl::BelgeEkle() {
    // Documents are attached only to a saved companion, so editing must be finished first.
    if (KayitModu() != 0) {
        Uyari(QStringLiteral("ÖNCE KAYDEDİN SONRA İŞLEM YAPIN !"));
        return;
    }
    const QString tc = ui.TXTTCKIMLIK->text();
    if (tc.isEmpty())
        return;
    BeraberResimAc(ui.TXTID->text().toLongLong(), tc, this);
}

void KonakBeraberiAc(TFKonakIsl& kart, qint64 beraberId, bool ayni) {
    TFKonakBerIsl b(&kart);
    // A new companion inherits the stay's nationality; a stored one takes its own from BERABER
    // below.
    const QString uyruk = beraberId == 0 ? kart.ui.TXTUYRUK->text() : QString();
    if (beraberId == 0) {
        if (ayni)
            b.Kestaneodasec->setEnabled(false);
        b.UyrukDoldur(uyruk);
        b.MisafirTipiDoldur(kart.ui.cbUYE->currentText());
        b.OdaTipiDoldur(kart.ui.cbRODATIPNO->currentText());
        b.YeniKonakBeraber(kart.id(), kart.TXTODANO->text(),
                           kart.ui.TXTKONTIPI->currentText(), kart.ui.TXTFATNO->text(),
                           kart.ui.TXTADRES->text(), kart.ui.TXTRGTAR->date(),
                           kart.ui.TXTRCITAR->date(), kart.ui.TXTGECE->value(),
                           kart.ui.TXTODAUCTL->value(),
                           kart.ui.TXTILCE->text(), kart.ui.TXTIL->text(),
                           kart.ui.TXTCARIKODU->text());
        // When the setting is "0", the room rate copied from the stay is cleared; with "1" the
        // companion starts at the stay's rate.
        if (DMSTOK->AyarOku(Hotel, QStringLiteral("BeraberindeOdaUcretVar"), QStringLiteral("1")) == QLatin1String("0"))
            b.ucretSifirla();
    } else {
        QSqlQuery s = DMSTOK->bag->select(QStringLiteral("SELECT UYRUK, UYE, ODATIPI FROM BERABER WHERE ID = :ID"),
                                          {{QStringLiteral("ID"), beraberId}});
        if (s.next()) {
            b.UyrukDoldur(s.value(0).toString());
            b.MisafirTipiDoldur(s.value(1).toString());
            b.OdaTipiDoldur(s.value(2).toString());
        }
        s.finish();
        // The board box follows the stay card's current board, not the stored row.
        b.PansiyonTipiDoldur(kart.ui.TXTKONTIPI->currentText());
        if (ayni)
            b.Kestaneodasec->setEnabled(false);
        b.Goster(beraberId);
    }
    // ModalScope stays held for the whole modal run of the card.
    kp::ui::ModalScope kapsam;
    b.exec();
}
