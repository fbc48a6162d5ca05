#include "stays/konakberisl.h"

#include "accounts/tummislis.h"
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

    auto* tarih = new QLineEdit(headerPanel());
    tarih->setReadOnly(true);
    tarih->setMaximumWidth(90);
    headerPanel()->addWidget(ekle(tarih, QStringLiteral("TXTTARIH")));

    QWidget* B = body();
    auto* satir = new QHBoxLayout;
    auto yazi = [&](const QString& ad, const QString& etiket) {
        auto* e = new QLineEdit(B);
        satir->addWidget(new QLabel(etiket, B));
        satir->addWidget(ekle(e, ad));
        return e;
    };
    yazi(QStringLiteral("TXTMEBSISNO"), QStringLiteral("Mebsis No"));
    yazi(QStringLiteral("TXTFATNO"), QStringLiteral("Fat. No:"));   // the stay's number cut to BERABER.FATNO
    yazi(QStringLiteral("TXTCARIKODU"), QStringLiteral("Cari Kodu"))->setReadOnly(true);
    auto dugme = [&](const QString& ad, const QString& yazi, auto is) {
        auto* b = new QPushButton(yazi, B);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, is);
        satir->addWidget(ekle(b, ad));
        return b;
    };
    BTNTCBUL = dugme(QStringLiteral("BTNTCBUL"), QStringLiteral(" Bul"), [this] { TcBul(); });
    BTNCIKART = dugme(QStringLiteral("BTNCIKART"), QStringLiteral("Otelden Çıkart"), [this] { OtelCikar(); });
    BTNBYNYAZ = dugme(QStringLiteral("BTNBYNYAZ"), QStringLiteral("Byn. Yaz"), [this] { BeyanYaz(); });
    BTNBELGE = dugme(QStringLiteral("BTNBELGE"), QStringLiteral("Belge Ekle"), [this] { BelgeEkle(); });
    BTNBELGE->setVisible(false);
    if (auto* v = qobject_cast<QVBoxLayout*>(B->layout()))
        v->insertLayout(1, satir);

    for (const char* ad : {"cbMisafirTipi", "cbOdaTipi"})
        connect(liste(QString::fromLatin1(ad)), &QComboBox::currentTextChanged, this, [this] { fiyatla(); });
    KolonBoylariniUygula(this, QStringLiteral("BERABER"));
}

void TFKonakBerIsl::fiyatla() {
    if (KayitModu() != 2 || DMSTOK->AyarOku(Hotel, QStringLiteral("BeraberindeOdaUcretVar"), QStringLiteral("1")) != QLatin1String("1"))
        return;
    const Para p = GecelikFiyatBul(*DMSTOK->bag, liste(QStringLiteral("cbMisafirTipi"))->currentText(),
                                   liste(QStringLiteral("cbOdaTipi"))->currentText());
    metin(QStringLiteral("TXTODAUCTL"))->setText(p.toString(2));
    metin(QStringLiteral("TXTTOPODATL"))->setText(OdaToplami(kutu<QSpinBox>(QStringLiteral("TXTGECE"))->value(), p).toString(2));
}

void TFKonakBerIsl::cikisSiniriOku() {
    KartCikisi = TarihDegeri(DMSTOK->bag->scalar(QStringLiteral("SELECT RCITAR FROM REZERVAS WHERE ID = :ID"),
                                                 {{QStringLiteral("ID"), LBLRFNO->text().toLongLong()}}));
}

void TFKonakBerIsl::YeniKonakBeraber(qint64 rfno, const QString& odaNo, const QString& pansiyon, const QString& fatNo,
                                     const QString& adres, const QDate& giris, const QDate& cikis, int gece,
                                     const Para& ucret, const QString& ilce, const QString& il, const QString& cariKodu) {
    BeraberBilgisiYaz(rfno, odaNo, cariKodu, il, ilce, ucret, gece, giris, cikis, adres, Para(), pansiyon);
    metin(QStringLiteral("TXTFATNO"))->setText(fatNo);
    metin(QStringLiteral("TXTCARIKODU"))->setText(cariKodu);
    cikisSiniriOku();
    YeniBeraber();
}

// A stay's new companion ("F2 Ekle" too): the date warning first, the identity kind kept, and
// the board box offering the descriptions after the codes.
void TFKonakBerIsl::YeniBeraber() {
    TDMSTOK& dm = *DMSTOK;
    if (QDate::currentDate() != ProgramTarihi(*dm.bag))
        Bilgi(QStringLiteral(" T A R İ H   U Y A R I S I  \r\n Giriş tarihi günün tarihi değil\r\n Tarihleri kontrol edin"));
    const QString kimlikTuru = metin(QStringLiteral("TXTKIMTURU"))->text();
    TFRezBerIsl::YeniBeraber();
    metin(QStringLiteral("TXTKIMTURU"))->setText(kimlikTuru);
    metin(QStringLiteral("TXTTARIH"))->setText(KisaTarih(QDate::currentDate()));
    // A description picked is stored as its code by the shared save's board lookup.
    QComboBox* pansiyon = liste(QStringLiteral("TXTKONTIPI"));
    QSqlQuery s = dm.bag->select(QStringLiteral("SELECT ACIKLAMA FROM PANTIPI ORDER BY ACIKLAMA"));
    while (s.next())
        if (const QString a = s.value(0).toString(); pansiyon->findText(a) < 0)
            pansiyon->addItem(a);
}

// "F8 Düzelt": then the stay's account code as stored.
void TFKonakBerIsl::Duzelt() {
    TFRezBerIsl::Duzelt();
    if (KayitModu() != 1)
        return;
    metin(QStringLiteral("TXTCARIKODU"))
        ->setText(DMSTOK->bag->scalar(QStringLiteral("SELECT CARIKODU FROM REZERVAS WHERE ID = :ID"),
                                      {{QStringLiteral("ID"), LBLRFNO->text().toLongLong()}})
                      .toString());
}

// "&F Bul": the past-guest search by name without the black-list step, picked into this card.
void TFKonakBerIsl::EskiRezBul() {
    const QString ad = metin(QStringLiteral("TXTAdSoyadi"))->text().trimmed();
    if (ad.isEmpty())
        return;
    if (KayitModu() != 0 &&
        GecmisMisafirSec(this, ad, {}, QStringLiteral("Misafir Yakını Seç Konaklama"), KartTuru::Yakin))
        UyrukDoldur(metin(QStringLiteral("TXTUYRUK"))->text());
    liste(QStringLiteral("cbMisafirTipi"))->setFocus();
}

void TFKonakBerIsl::Goster(qint64 id) {
    BeraberGoster(id);
    QSqlQuery s = DMSTOK->bag->select(QStringLiteral("SELECT MEBSISNO, CARIKODU, TARIH, FATNO FROM BERABER WHERE ID = :ID"),
                                      {{QStringLiteral("ID"), id}});
    if (s.next()) {
        metin(QStringLiteral("TXTMEBSISNO"))->setText(s.value(0).toString());
        metin(QStringLiteral("TXTCARIKODU"))->setText(s.value(1).toString());
        metin(QStringLiteral("TXTTARIH"))->setText(KisaTarih(TarihDegeri(s.value(2))));
        metin(QStringLiteral("TXTFATNO"))->setText(s.value(3).toString());
    }
    cikisSiniriOku();
}

BeraberKaydi TFKonakBerIsl::Kayit() const {
    BeraberKaydi k = TFRezBerIsl::Kayit();
    k.konaklama = true;
    k.CINSIYET = k.CINSIYET.left(1);
    k.IL = k.IL.left(30);
    k.ILCE = k.ILCE.left(30);
    // A board description picked from the box is stored as its code.
    const QVariant kod = DMSTOK->bag->scalar(QStringLiteral("SELECT MIN(PANTIPI) FROM PANTIPI WHERE PANTIPI = :K OR ACIKLAMA = :K"),
                                             {{QStringLiteral("K"), k.KONTIPI}});
    if (!kod.isNull())
        k.KONTIPI = kod.toString();
    k.CARIKODU = metin(QStringLiteral("TXTCARIKODU"))->text();
    k.MEBSISNO = metin(QStringLiteral("TXTMEBSISNO"))->text();
    k.FATNO = metin(QStringLiteral("TXTFATNO"))->text();
    return k;
}

void TFKonakBerIsl::birakildi(QWidget* w) {
    if (w && w->objectName() == QLatin1String("TXTCINSIYET") && KayitModu() != 0) {
        const QString c = metin(QStringLiteral("TXTCINSIYET"))->text();
        if (c != QLatin1String("E") && c != QLatin1String("K"))
            Uyari(CinsiyetMesaji);
    }
    TFRezBerIsl::birakildi(w);
}

void TFKonakBerIsl::OtelCikar() {
    TDMSTOK& dm = *DMSTOK;
    if (!oturum().AktifKullanici.DUZELT)
        return;
    const qint64 id = metin(QStringLiteral("TXTID"))->text().toLongLong();
    if (id == 0) {
        Uyari(QStringLiteral("Kayıt Seçmeden İşlem Yapamazsınız !"));
        return;
    }
    if (KayitModu() != 0 || !Onay(QStringLiteral("Otelden çıkışı yapılacak\r\nEmin Misiniz")))
        return;
    if (!dm.IslemYap([&] { BeraberDurumTasi(*dm.bag, id, KonaklamaDurumu::Konaklama, KonaklamaDurumu::Gitti); }))
        return;
    Uyari(QStringLiteral("Çıkış Yapıldı"));
    accept();
}

void TFKonakBerIsl::BeyanYaz() {
    const qint64 id = metin(QStringLiteral("TXTID"))->text().toLongLong();
    if (KayitModu() == 0 && id != 0)
        BeraberBeyaniYazdir(id, this);
}

void TFKonakBerIsl::TcBul() {
    const QString tc = metin(QStringLiteral("TXTTCKIMLIK"))->text().trimmed();
    if (!tc.isEmpty() && KayitModu() != 0)
        GecmisMisafirSec(this, {}, tc, QStringLiteral("Misafir Yakını Seç Konaklama"), KartTuru::Yakin);
    liste(QStringLiteral("CBUYRUKADI"))->setFocus();
}

void TFKonakBerIsl::BelgeEkle() {
    if (KayitModu() != 0) {
        Uyari(QStringLiteral("ÖNCE KAYDEDİN SONRA İŞLEM YAPIN !"));
        return;
    }
    const QString tc = metin(QStringLiteral("TXTTCKIMLIK"))->text();
    if (tc.isEmpty())
        return;
    BeraberResimAc(metin(QStringLiteral("TXTID"))->text().toLongLong(), tc, this);
}

void KonakBeraberiAc(TFKonakIsl& kart, qint64 beraberId, bool ayni) {
    TFKonakBerIsl b(&kart);
    const QString uyruk = beraberId == 0 ? kart.ui.TXTUYRUK->text() : QString();
    if (beraberId == 0) {
        if (ayni)
            b.Kestaneodasec->setEnabled(false);
        b.UyrukDoldur(uyruk);
        b.MisafirTipiDoldur(kart.ui.cbUYE->currentText());
        b.OdaTipiDoldur(kart.ui.cbRODATIPNO->currentText());
        b.YeniKonakBeraber(kart.id(), ayni ? kart.TXTODANO->text() : QString(),
                           kart.ui.TXTKONTIPI->currentText(), kart.ui.TXTFATNO->text(),
                           kart.ui.TXTADRES->text(), kart.ui.TXTRGTAR->date(),
                           kart.ui.TXTRCITAR->date(), kart.ui.TXTGECE->value(),
                           kart.ui.TXTODAUCTL->value(),
                           kart.ui.TXTILCE->text(), kart.ui.TXTIL->text(),
                           kart.ui.TXTCARIKODU->text());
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
        b.PansiyonTipiDoldur(kart.ui.TXTKONTIPI->currentText());
        if (ayni)
            b.Kestaneodasec->setEnabled(false);
        b.Goster(beraberId);
    }
    kp::ui::ModalScope kapsam;
    b.exec();
}
