#include "reservations/rezberisl.h"

#include "accounts/tummislis.h"
#include "platform/db/dataset.h"
#include "platform/db/row_update.h"
#include "platform/ui/messages.h"
#include "reservations/karaliste.h"
#include "reservations/karalistepencere.h"
#include "reservations/odataraliik.h"
#include "reservations/rezkurallari.h"
#include "hotel/dms.h"
#include "hotel/kolonboylari.h"
#include "hotel/konakhizmet.h"
#include "hotel/oturum.h"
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
const QString TarihBicimi = QStringLiteral("dd.MM.yyyy");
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
    auto* id = new QLineEdit(headerPanel());
    id->setReadOnly(true);
    id->setMaximumWidth(70);
    headerPanel()->addWidget(ekle(id, QStringLiteral("TXTID")));

    auto* g = new QGridLayout;
    QWidget* B = body();
    // Text boxes take their column's width once the window is built (KolonBoylariniUygula).
    auto yazi = [&](const QString& ad) {
        return static_cast<QLineEdit*>(ekle(new QLineEdit(B), ad));
    };
    auto secim = [&](const QString& ad) {
        auto* c = new QComboBox(B);
        return static_cast<QComboBox*>(ekle(c, ad));
    };
    auto tarihK = [&](const QString& ad) {
        auto* d = new kp::ui::DateBox(B);
        d->setDisplayFormat(TarihBicimi);
        d->setCalendarPopup(true);
        return static_cast<kp::ui::DateBox*>(ekle(d, ad));
    };
    auto satir = [&](int r, int c, const QString& etiket, QWidget* w) {
        g->addWidget(new QLabel(etiket, B), r, c);
        g->addWidget(w, r, c + 1);
    };
    auto* ad = yazi(QStringLiteral("TXTAdSoyadi"));
    BTNESKI = new QPushButton(QStringLiteral("&F Eski Rez Bul"), B);
    ekle(BTNESKI, QStringLiteral("BTNESKI"));
    satir(0, 0, QStringLiteral("Adı Soyadı"), ad);
    g->addWidget(BTNESKI, 0, 2);
    satir(1, 0, QStringLiteral("Cinsiyet"), yazi(QStringLiteral("TXTCINSIYET")));
    satir(1, 2, QStringLiteral("Misafir Tipi"), secim(QStringLiteral("cbMisafirTipi")));
    satir(2, 0, QStringLiteral("Oda Tipi"), secim(QStringLiteral("cbOdaTipi")));
    satir(2, 2, QStringLiteral("Pan.Tipi"), secim(QStringLiteral("TXTKONTIPI")));
    {
        auto* oda = yazi(QStringLiteral("TXTODANO"));
        oda->setReadOnly(true);
        Kestaneodasec = new QPushButton(QStringLiteral("&Oda seç"), B);
        ekle(Kestaneodasec, QStringLiteral("Kestaneodasec"));
        g->addWidget(Kestaneodasec, 3, 0);
        g->addWidget(oda, 3, 1);
    }
    satir(3, 2, QStringLiteral("Gece :"), [&] {
        auto* s = new QSpinBox(B);
        s->setRange(0, 9999);
        return ekle(s, QStringLiteral("TXTGECE"));
    }());
    satir(4, 0, QStringLiteral("Giriş Tarihi"), tarihK(QStringLiteral("TXTRGTAR")));
    satir(4, 2, QStringLiteral("Çıkış Tarihi"), tarihK(QStringLiteral("TXTRCITAR")));
    auto tutar = [&](const QString& ad) { return ekle(new kp::ui::MoneyBox(B), ad); };
    satir(5, 0, QStringLiteral("Oda Ücreti"), tutar(QStringLiteral("TXTODAUCTL")));
    satir(5, 2, QStringLiteral("Toplam"), tutar(QStringLiteral("TXTTOPODATL")));
    satir(6, 0, QStringLiteral("Baba Adı"), yazi(QStringLiteral("TXTBabaadi")));
    satir(6, 2, QStringLiteral("Ana Adı"), yazi(QStringLiteral("TXTANAADI")));
    satir(7, 0, QStringLiteral("Doğum Yeri "), yazi(QStringLiteral("TXTDOGUMYERI")));
    {
        // The birth date may stay empty (NULL); anything typed must be a date.
        satir(7, 2, QStringLiteral("Doğum Yılı"), ekle(kp::ui::DateBox::nullable(B), QStringLiteral("TXTDOGTAR")));
    }
    satir(8, 0, QStringLiteral("TC. Kimlik No :"), yazi(QStringLiteral("TXTTCKIMLIK")));
    {
        auto* kod = yazi(QStringLiteral("TXTUYRUK"));
        kod->setReadOnly(true);
        kod->setMaximumWidth(50);
        auto* w = new QWidget(B);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(secim(QStringLiteral("CBUYRUKADI")), 1);
        h->addWidget(kod);
        satir(8, 2, QStringLiteral("Uyruk : "), w);
    }
    satir(9, 0, QStringLiteral("K.Türü"), yazi(QStringLiteral("TXTKIMTURU")));
    satir(9, 2, QStringLiteral("K.Serino / P.no"), yazi(QStringLiteral("TXTKIMSERINO")));
    satir(10, 0, QStringLiteral("Medeni"), yazi(QStringLiteral("TXTMEDHALI")));
    satir(10, 2, QStringLiteral("Telefon"), yazi(QStringLiteral("TXTTEL")));
    satir(11, 0, QStringLiteral("N.İl"), yazi(QStringLiteral("TXTIl")));
    satir(11, 2, QStringLiteral("N. İlçe"), yazi(QStringLiteral("TXTIlce")));
    satir(12, 0, QStringLiteral("Bandrol"), yazi(QStringLiteral("TXTBANDROL")));
    satir(12, 2, QStringLiteral("Not Açıklama :"), yazi(QStringLiteral("TXTNOTE")));
    satir(13, 0, QStringLiteral("Adres"), yazi(QStringLiteral("TXTADRES")));
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    auto dugme = [&](const QString& ad, const QString& yazi) {
        auto* b = new QPushButton(yazi, B);
        b->setAutoDefault(false);
        return static_cast<QPushButton*>(ekle(b, ad));
    };
    BTNEKLE = dugme(QStringLiteral("BTNEKLE"), QStringLiteral("F2 Ekle"));
    BTNKAYDET = dugme(QStringLiteral("BTNKAYDET"), QStringLiteral("F5 Kaydet"));
    BTNDUZELT = dugme(QStringLiteral("BTNDUZELT"), QStringLiteral("F8 Düzelt"));
    BTNSIL = dugme(QStringLiteral("BTNSIL"), QStringLiteral("Kayıtı Sil"));
    BTNKAPAT = dugme(QStringLiteral("BTNKAPAT"), QStringLiteral("İptal Kapat"));
    BTNESKI->setAutoDefault(false);
    Kestaneodasec->setAutoDefault(false);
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
    connect(BTNKAYDET, &QPushButton::clicked, this, [this] { Kaydet(); });
    connect(BTNDUZELT, &QPushButton::clicked, this, &TFRezBerIsl::Duzelt);
    connect(BTNSIL, &QPushButton::clicked, this, &TFRezBerIsl::Sil);
    connect(BTNESKI, &QPushButton::clicked, this, &TFRezBerIsl::EskiRezBul);
    connect(Kestaneodasec, &QPushButton::clicked, this, &TFRezBerIsl::OdaSec);
    connect(BTNKAPAT, &QPushButton::clicked, this, &QDialog::close);
    connect(liste(QStringLiteral("CBUYRUKADI")), &QComboBox::activated, this,
            [this] { birakildi(liste(QStringLiteral("CBUYRUKADI"))); });
    KolonBoylariniUygula(this, QStringLiteral("BERABER"));
    setReadOnlyInShowMode(true);
    resize(820, 580);
}


Para TFRezBerIsl::para(const QString& ad) const {
    return kutu<kp::ui::MoneyBox>(ad)->value();
}

void TFRezBerIsl::BeraberBilgisiYaz(qint64 rfno, const QString& odaNo, const QString&, const QString& il,
                                    const QString& ilce, const Para& ucret, int gece, const QDate& giris,
                                    const QDate& cikis, const QString& adres, const Para&, const QString& pansiyon) {
    LBLRFNO->setText(QString::number(rfno));
    metin(QStringLiteral("TXTODANO"))->setText(odaNo);
    metin(QStringLiteral("TXTIl"))->setText(il);
    metin(QStringLiteral("TXTIlce"))->setText(ilce);
    metin(QStringLiteral("TXTODAUCTL"))->setText(ucret.toString(2));
    kutu<QSpinBox>(QStringLiteral("TXTGECE"))->setValue(gece);
    kutu<kp::ui::DateBox>(QStringLiteral("TXTRGTAR"))->setDate(giris);
    kutu<kp::ui::DateBox>(QStringLiteral("TXTRCITAR"))->setDate(cikis);
    metin(QStringLiteral("TXTADRES"))->setText(adres);
    PansiyonTipiDoldur(pansiyon);
    metin(QStringLiteral("TXTTOPODATL"))->setText(OdaToplami(gece, ucret).toString(2));
}

void TFRezBerIsl::doldur(QComboBox* c, const QString& sql, const QString& kod, const QString& bulSql) {
    QStringList l;
    QSqlQuery q = DMSTOK->bag->select(sql);
    while (q.next())
        l << q.value(0).toString();
    c->clear();
    c->addItems(l);
    const QString bulunan = DMSTOK->bag->scalar(bulSql, {{QStringLiteral("K"), kod}}).toString();
    c->setCurrentIndex(c->findText(bulunan));
}

void TFRezBerIsl::MisafirTipiDoldur(const QString& kod) {
    doldur(liste(QStringLiteral("cbMisafirTipi")), QStringLiteral("SELECT KODU FROM KONAKTIPI ORDER BY KODU"), kod,
           QStringLiteral("SELECT KODU FROM KONAKTIPI WHERE KODU = :K"));
}

// The card keeps the board's description, the companion its code: either finds the board.
void TFRezBerIsl::PansiyonTipiDoldur(const QString& kodVeyaAciklama) {
    doldur(liste(QStringLiteral("TXTKONTIPI")), QStringLiteral("SELECT PANTIPI FROM PANTIPI ORDER BY PANTIPI"),
           kodVeyaAciklama,
           QStringLiteral("SELECT MIN(PANTIPI) FROM PANTIPI WHERE PANTIPI = :K OR ACIKLAMA = :K"));
}

void TFRezBerIsl::OdaTipiDoldur(const QString& kod) {
    doldur(liste(QStringLiteral("cbOdaTipi")), QStringLiteral("SELECT OTIPNO FROM ODATIPI ORDER BY OTIPNO"), kod,
           QStringLiteral("SELECT OTIPNO FROM ODATIPI WHERE OTIPNO = :K"));
}

void TFRezBerIsl::UyrukDoldur(const QString& kod) {
    doldur(liste(QStringLiteral("CBUYRUKADI")), QStringLiteral("SELECT ULKE FROM UYRUK ORDER BY KOD"), kod,
           QStringLiteral("SELECT ULKE FROM UYRUK WHERE KOD = :K"));
    metin(QStringLiteral("TXTUYRUK"))->setText(kod);
}

void TFRezBerIsl::ucretSifirla() {
    metin(QStringLiteral("TXTODAUCTL"))->setText(Para().toString(2));
    metin(QStringLiteral("TXTTOPODATL"))->setText(Para().toString(2));
}

void TFRezBerIsl::YeniBeraber() {
    setKayitModu(2);
    okunan_ = {};
    for (const char* a : {"TXTAdSoyadi", "TXTTCKIMLIK", "TXTKIMSERINO", "TXTDOGTAR", "TXTMEDHALI"})
        metin(QString::fromLatin1(a))->clear();
    metin(QStringLiteral("TXTCINSIYET"))->setText(QStringLiteral("E"));
    metin(QStringLiteral("TXTKIMTURU"))->setText(QStringLiteral("D"));
    metin(QStringLiteral("TXTID"))->setText(QStringLiteral("0"));
}

void TFRezBerIsl::BeraberGoster(qint64 id) {
    setKayitModu(0);
    kp::db::Dataset& q = DMSTOK->QKAYITGOSTER;
    q.close();
    q.setSql(QStringLiteral("SELECT * FROM BERABER WHERE ID = :ID"));
    q.clearParams();
    q.setParam(QStringLiteral("ID"), id);
    q.open();
    auto s = [&q](const char* k) { return q.field(QString::fromLatin1(k)).asString(); };
    LBLRFNO->setText(s("RFNO"));
    metin(QStringLiteral("TXTID"))->setText(s("ID"));
    metin(QStringLiteral("TXTAdSoyadi"))->setText(s("ADSOYADI"));
    metin(QStringLiteral("TXTCINSIYET"))->setText(s("CINSIYET"));
    metin(QStringLiteral("TXTODANO"))->setText(s("ODANO"));
    metin(QStringLiteral("TXTNOTE"))->setText(s("NOTE"));
    metin(QStringLiteral("TXTBabaadi"))->setText(s("BABAADI"));
    metin(QStringLiteral("TXTDOGUMYERI"))->setText(s("DOGUMYERI"));
    metin(QStringLiteral("TXTIl"))->setText(s("IL"));
    metin(QStringLiteral("TXTIlce"))->setText(s("ILCE"));
    metin(QStringLiteral("TXTODAUCTL"))->setText(q.field(QStringLiteral("ODAUCTL")).asPara().toString(2));
    metin(QStringLiteral("TXTTOPODATL"))->setText(q.field(QStringLiteral("TOPODATL")).asPara().toString(2));
    if (!q.field(QStringLiteral("KONTIPI")).isNull())
        liste(QStringLiteral("TXTKONTIPI"))->setCurrentIndex(liste(QStringLiteral("TXTKONTIPI"))->findText(s("KONTIPI")));
    kutu<QSpinBox>(QStringLiteral("TXTGECE"))->setValue(q.field(QStringLiteral("GECE")).asInt());
    kutu<kp::ui::DateBox>(QStringLiteral("TXTRGTAR"))->setDate(q.field(QStringLiteral("RGTAR")).asDate());
    kutu<kp::ui::DateBox>(QStringLiteral("TXTRCITAR"))->setDate(q.field(QStringLiteral("RCITAR")).asDate());
    metin(QStringLiteral("TXTANAADI"))->setText(s("ANAADI"));
    metin(QStringLiteral("TXTTCKIMLIK"))->setText(s("TCKIMLIK"));
    kutu<kp::ui::DateBox>(QStringLiteral("TXTDOGTAR"))->setDate(q.field(QStringLiteral("DOGTAR")).asDate());
    metin(QStringLiteral("TXTUYRUK"))->setText(s("UYRUK"));
    metin(QStringLiteral("TXTKIMTURU"))->setText(s("KIMTURU"));
    metin(QStringLiteral("TXTKIMSERINO"))->setText(s("KIMSERINO"));
    metin(QStringLiteral("TXTMEDHALI"))->setText(s("MEDHALI"));
    metin(QStringLiteral("TXTADRES"))->setText(s("ADRES"));
    metin(QStringLiteral("TXTTEL"))->setText(s("TEL"));
    metin(QStringLiteral("TXTBANDROL"))->setText(s("BANDROL"));
    q.close();
    okunan_.satir = kp::db::readRow(*DMSTOK->bag, QStringLiteral("BERABER"), QStringLiteral("ID"), id);
    okunan_.degismis = false;
}

BeraberKaydi TFRezBerIsl::Kayit() const {
    BeraberKaydi k;
    k.id = metin(QStringLiteral("TXTID"))->text().toLongLong();
    k.rfno = LBLRFNO->text().toLongLong();
    k.ADSOYADI = metin(QStringLiteral("TXTAdSoyadi"))->text();
    k.CINSIYET = metin(QStringLiteral("TXTCINSIYET"))->text();
    k.ODANO = metin(QStringLiteral("TXTODANO"))->text();
    k.NOTE = metin(QStringLiteral("TXTNOTE"))->text();
    k.BABAADI = metin(QStringLiteral("TXTBabaadi"))->text();
    k.DOGUMYERI = metin(QStringLiteral("TXTDOGUMYERI"))->text();
    k.IL = metin(QStringLiteral("TXTIl"))->text();
    k.ILCE = metin(QStringLiteral("TXTIlce"))->text();
    k.ODATIPI = liste(QStringLiteral("cbOdaTipi"))->currentText();
    k.KONTIPI = liste(QStringLiteral("TXTKONTIPI"))->currentText();
    k.UYE = liste(QStringLiteral("cbMisafirTipi"))->currentText();
    k.ANAADI = metin(QStringLiteral("TXTANAADI"))->text();
    k.TCKIMLIK = metin(QStringLiteral("TXTTCKIMLIK"))->text();
    k.UYRUK = metin(QStringLiteral("TXTUYRUK"))->text();
    k.KIMTURU = metin(QStringLiteral("TXTKIMTURU"))->text();
    k.KIMSERINO = metin(QStringLiteral("TXTKIMSERINO"))->text();
    k.MEDHALI = metin(QStringLiteral("TXTMEDHALI"))->text();
    k.ADRES = metin(QStringLiteral("TXTADRES"))->text();
    k.TEL = metin(QStringLiteral("TXTTEL"))->text();
    k.BANDROL = metin(QStringLiteral("TXTBANDROL"))->text();
    k.ODAUCTL = para(QStringLiteral("TXTODAUCTL"));
    k.GECE = kutu<QSpinBox>(QStringLiteral("TXTGECE"))->value();
    k.TOPODATL = OdaToplami(k.GECE, k.ODAUCTL);
    k.RGTAR = kutu<kp::ui::DateBox>(QStringLiteral("TXTRGTAR"))->date();
    k.RCITAR = kutu<kp::ui::DateBox>(QStringLiteral("TXTRCITAR"))->date();
    k.DOGTAR = kutu<kp::ui::DateBox>(QStringLiteral("TXTDOGTAR"))->date();
    return k;
}

bool TFRezBerIsl::Kaydet() {
    TDMSTOK& dm = *DMSTOK;
    if (KayitModu() == 0) {
        dm.Uyari(QStringLiteral("Kayitli"));
        return false;
    }
    // A refused amount or date stops the save on its box.
    if (!kp::ui::acceptTypedBoxes(this))
        return false;
    if (QWidget* f = QApplication::focusWidget(); f && f->window() == this)
        birakildi(f);
    const BeraberKaydi k = Kayit();
    if (KartCikisi.isValid() && k.RCITAR > KartCikisi) {
        dm.Uyari(BeraberFazlaKalamazMesaji);
        return false;
    }
    if (const QString m = BeraberKontrol(k); !m.isEmpty()) {
        dm.Uyari(m);
        return false;
    }
    metin(QStringLiteral("TXTTOPODATL"))->setText(k.TOPODATL.toString(2));
    okunan_.degismis = false;
    const qint64 id = BeraberKaydet(dm, k, QDateTime::currentDateTime(), KayitModu() == 1 ? &okunan_ : nullptr);
    if (id == 0) {
        // Another workstation changed the companion under the edit: show it as stored now.
        if (okunan_.degismis)
            yenidenGoster(k.id);
        return false;
    }
    metin(QStringLiteral("TXTID"))->setText(QString::number(id));
    // The saved row is what a later edit or delete from this window must find unchanged.
    okunan_.satir = kp::db::readRow(*dm.bag, QStringLiteral("BERABER"), QStringLiteral("ID"), id);
    setKayitModu(0);
    return true;
}

void TFRezBerIsl::Ekle() {
    TDMSTOK& dm = *DMSTOK;
    if (!oturum().AktifKullanici.EKLE)
        return;
    if (KayitModu() == 1) {
        dm.Uyari(QStringLiteral("Açık kayıt var, kaydedin ya da iptal edin"));
        return;
    }
    if (Kestaneodasec->isEnabled()) {
        const qint64 rfno = LBLRFNO->text().toLongLong();
        const int sayi = BeraberSayisi(*dm.bag, rfno);
        QSqlQuery q = dm.bag->select(QStringLiteral("SELECT KKKALACAK, KACCOCUK FROM REZERVAS WHERE ID = :R"),
                                     {{QStringLiteral("R"), rfno}});
        const int sinir = q.next() ? q.value(0).toInt() + q.value(1).toInt() : 0;
        if (sayi >= sinir) {
            dm.Uyari(KisiFazlaMesaji);
            return;
        }
    }
    YeniBeraber();
    metin(QStringLiteral("TXTAdSoyadi"))->setFocus();
}

void TFRezBerIsl::Duzelt() {
    if (!oturum().AktifKullanici.DUZELT || KayitModu() != 0)
        return;
    const qint64 id = metin(QStringLiteral("TXTID"))->text().toLongLong();
    if (id == 0)
        return;
    BeraberGoster(id);
    okunan_.gosterilen = Kayit();
    setKayitModu(1);
    metin(QStringLiteral("TXTAdSoyadi"))->setFocus();
}

void TFRezBerIsl::Sil() {
    TDMSTOK& dm = *DMSTOK;
    if (!oturum().AktifKullanici.SIL)
        return;
    const qint64 id = metin(QStringLiteral("TXTID"))->text().toLongLong();
    if (id == 0) {
        dm.Uyari(QStringLiteral("Kayıt Seçmeden İşlem Yapamazsınız !"));
        return;
    }
    if (KayitModu() != 0)
        return;
    if (!dm.Onay(QStringLiteral("Giriş Tarihi : ") + kutu<kp::ui::DateBox>(QStringLiteral("TXTRGTAR"))->text() +
                 QStringLiteral("\r\nGeri Dönüşü Yoktur\r\nSilmek İstediğinizden Emin Misiniz")))
        return;
    if (BeraberSil(dm, id, konaklama_, okunan_.satir.isEmpty() ? nullptr : &okunan_.satir)) {
        dm.Uyari(QStringLiteral("Silindi"));
        done(QDialog::Accepted);
    }
}

void TFRezBerIsl::EskiRezBul() {
    TDMSTOK& dm = *DMSTOK;
    const QString ad = metin(QStringLiteral("TXTAdSoyadi"))->text().trimmed();
    if (ad.isEmpty())
        return;
    if (KaraListeBul(*dm.bag, ad, false).sayi > 0) {
        if (!dm.Onay(QStringLiteral("Misafir Kara Liste\r\nListeye bakmak ister misiniz")))
            return;
        KaraListeKartiAc(ad, this);
    }
    if (GecmisMisafirSec(this, ad, {}, QStringLiteral("Misafir Yakını Seç Rezervasyon"), KartTuru::Yakin))
        UyrukDoldur(metin(QStringLiteral("TXTUYRUK"))->text());
    liste(QStringLiteral("cbMisafirTipi"))->setFocus();
}

void TFRezBerIsl::OdaSec() {
    TDMSTOK& dm = *DMSTOK;
    if (KayitModu() == 0)
        return;
    if (metin(QStringLiteral("TXTAdSoyadi"))->text().trimmed().isEmpty()) {
        dm.Uyari(QStringLiteral("Beraberindekinin adını gir"));
        metin(QStringLiteral("TXTAdSoyadi"))->setFocus();
        return;
    }
    if (liste(QStringLiteral("cbOdaTipi"))->currentText().isEmpty())
        return;
    // A stay's companion moves in from today; a booking's companion has its own arrival.
    OdaSecimIstegi istek;
    istek.giris = konaklama_ ? ProgramTarihi(*dm.bag) : kutu<kp::ui::DateBox>(QStringLiteral("TXTRGTAR"))->date();
    istek.cikis = kutu<kp::ui::DateBox>(QStringLiteral("TXTRCITAR"))->date();
    istek.IstenenKisi = 1;
    istek.IstenenOdaTipi = liste(QStringLiteral("cbOdaTipi"))->currentText();
    istek.aciklama = konaklama_ ? QStringLiteral("Konaklama Beraber") : QStringLiteral("Rezervas Beraber");
    TFOdaTarAralik f(istek, this);
    f.TekSecimHedefi([this](const QString& oda) { metin(QStringLiteral("TXTODANO"))->setText(oda); });
    kp::ui::ModalScope kapsam;
    f.exec();
}

void TFRezBerIsl::birakildi(QWidget* w) {
    w = kutular_.kutusu(w);
    if (!w)
        return;
    TDMSTOK& dm = *DMSTOK;
    const QString ad = w->objectName();
    if (ad == QLatin1String("TXTTCKIMLIK")) {
        QLineEdit* e = metin(ad);
        const QColor renk = TCKimlikGecerli(e->text()) ? QColor(0xC0, 0xDC, 0xC0) : QColor(0xFF, 0x80, 0x80);
        e->setStyleSheet(QStringLiteral("QLineEdit { background-color: %1; }").arg(renk.name()));
        if (KayitModu() != 0 && !e->text().trimmed().isEmpty())
            KaraListeUyarisi(*dm.bag, e->text().trimmed(), true);
        return;
    }
    if (KayitModu() == 0)
        return;
    auto* gece = kutu<QSpinBox>(QStringLiteral("TXTGECE"));
    auto* giris = kutu<kp::ui::DateBox>(QStringLiteral("TXTRGTAR"));
    auto* cikis = kutu<kp::ui::DateBox>(QStringLiteral("TXTRCITAR"));
    auto toplam = [&] {
        metin(QStringLiteral("TXTTOPODATL"))->setText(OdaToplami(gece->value(), para(QStringLiteral("TXTODAUCTL"))).toString(2));
    };
    if (ad == QLatin1String("TXTGECE")) {
        cikis->setDate(giris->date().addDays(gece->value()));
        toplam();
    } else if (ad == QLatin1String("TXTODAUCTL")) {
        if (kutu<kp::ui::MoneyBox>(ad)->acceptable())
            toplam();
    } else if (ad == QLatin1String("TXTRCITAR")) {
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
    } else if (ad == QLatin1String("CBUYRUKADI")) {
        const QVariant kod = dm.bag->scalar(QStringLiteral("SELECT KOD FROM UYRUK WHERE ULKE = :U"),
                                            {{QStringLiteral("U"), liste(ad)->currentText()}});
        if (!kod.isNull())
            metin(QStringLiteral("TXTUYRUK"))->setText(kod.toString());
    } else if (ad == QLatin1String("TXTAdSoyadi")) {
        const QString s = metin(ad)->text().trimmed();
        if (!s.isEmpty())
            KaraListeUyarisi(*dm.bag, s, false);
    }
}

bool TFRezBerIsl::eventFilter(QObject* watched, QEvent* event) {
    if (QWidget* w = kutular_.birakilan(watched, event, this))
        birakildi(w);
    if (event->type() == QEvent::KeyPress && watched == metin(QStringLiteral("TXTAdSoyadi"))) {
        auto* ke = static_cast<QKeyEvent*>(event);
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            if (metin(QStringLiteral("TXTID"))->text() == QLatin1String("0"))
                EskiRezBul();
            else
                liste(QStringLiteral("cbMisafirTipi"))->setFocus();
            return true;
        }
    }
    return RecordWindow::eventFilter(watched, event);
}
