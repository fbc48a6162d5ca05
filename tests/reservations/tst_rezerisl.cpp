// The reservation card: a new card and its save, the save's refusals, editing with the lock and
// the stored room count, a failing write, duplicate, check-in (also the list's and a walk-in,
// and the stay's other writes bound to the day, against another desk's end of day), companions,
// print total, the black-list entry, the identity box, the card opener, and a room rate below 0
// typed on either card, a companion window or the bulk entry.
#include "tests/fixtures/testdb.h"
#include "tests/fixtures/kart_kutulari.h"
#include "tests/fixtures/rezervasyon_ortami.h"
#include "tests/fixtures/soru_arasinda.h"
#include "tests/fixtures/iki_istasyon.h"

#include "platform/db/dataset.h"
#include "platform/ui/scripted_messages.h"
#include "reservations/karaliste.h"
#include "hotel/acicilar.h"
#include "hotel/kayitkarti.h"
#include "hotel/kodlar.h"
#include "reservations/rezberaber.h"
#include "reservations/rezberisl.h"
#include "reservations/rezerisl.h"
#include "reservations/rezervaskaydet.h"
#include "reservations/rezgiris.h"
#include "reservations/rezislem.h"
#include "reservations/rezlistesi.h"
#include "reservations/rezpencereler.h"
#include "reservations/reztoplugir.h"
#include "stays/konakberisl.h"
#include "stays/konakisl.h"
#include "stays/konakislem.h"
#include "accounts/cari.h"
#include "accounts/efaturaisl.h"
#include "accounts/fatura.h"
#include "accounts/folyoisl.h"
#include "accounts/konaklama.h"
#include "accounts/tummislis.h"
#include "app/komutlar.h"
#include "hotel/programtarihi.h"
#include "platform/db/dberror.h"
#include "platform/report/report.h"
#include "reports/gunsonu.h"

#include <QComboBox>
#include "platform/ui/typed_boxes.h"
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <memory>
#include <utility>

using kp::Para;
using kp::test::RezervasyonOrtami;

using namespace kp::test::kutular;

namespace {

// A reservation saved through the card: `kisi` adults in `oda` from the program date for two
// nights, room choice "Aynı" or "Farklı".
qint64 kartlaKaydet(RezervasyonOrtami& o, const QString& oda, int kisi, bool ayni = true,
                    const QString& ad = QStringLiteral("Ali Veli")) {
    TFRezerIsl f;
    f.YeniRezervasyon();
    metin(f, QStringLiteral("TXTADSOYADI"))->setText(ad);
    metin(f, QStringLiteral("TXTODANO"))->setText(oda);
    sayi(f, QStringLiteral("TXTKKKALACAK"))->setValue(kisi);
    tarih(f, QStringLiteral("TXTRCITAR"))->setDate(o.gun(2));
    sayi(f, QStringLiteral("TXTGECE"))->setValue(2);
    liste(f, QStringLiteral("RGGRUP"))->setCurrentIndex(ayni ? 0 : 1);
    if (!f.Kaydet())
        return 0;
    return f.id();
}

// Room 101 with `yatak` beds, a reservation for `kisi` adults there saved by a card, shown on `f`.
qint64 kartAc(RezervasyonOrtami& o, TFRezerIsl& f, int yatak, int kisi, bool ayni = true,
              const QString& ad = QStringLiteral("Ali Veli")) {
    o.oda(QStringLiteral("101"), yatak, QStringLiteral("DBL"));
    const qint64 id = kartlaKaydet(o, QStringLiteral("101"), kisi, ayni, ad);
    f.RezervasyonGoster(QString::number(id));
    return id;
}

QString deger(RezervasyonOrtami& o, const QString& kolon, qint64 id) {
    return o.c().scalar(QStringLiteral("SELECT ") + kolon + QStringLiteral(" FROM REZERVAS WHERE ID = :I"),
                        {{QStringLiteral("I"), id}}).toString();
}

// The accounts of the account-box tests: two agencies share a title, and so do two branches of
// another, written out of their code order.
void ayniUnvanliCariler(RezervasyonOrtami& o) {
    for (const char* kod_unvan : {"BSK2|Başka Acenta", "ACN001|Kestane Turizm", "ACN009|Kestane Turizm",
                                  "BSK1|Başka Acenta"}) {
        const QStringList p = QString::fromUtf8(kod_unvan).split(QLatin1Char('|'));
        o.c().exec(QStringLiteral("INSERT INTO CARILER (MKODU, UNVAN) VALUES (:K, :U)"),
                   {{QStringLiteral("K"), p[0]}, {QStringLiteral("U"), p[1]}});
    }
}

// A reservation ('R') or a stay ('C') in room 101 from the program date for two nights, billed
// to the account `cari` ("": paid by the guest).
qint64 cariliKayit(RezervasyonOrtami& o, bool konaklama, const QString& cari) {
    const qint64 id = o.rezervasyon(QStringLiteral("101"), konaklama ? QStringLiteral("C") : QStringLiteral("R"),
                                    o.gun(0), o.gun(2), 1, QStringLiteral("Ali Veli"));
    o.c().exec(QStringLiteral("UPDATE REZERVAS SET UYE = 'ÜYE', RODATIPNO = 'DBL', KONTIPI = 'Oda Kahvaltı', "
                              "GECE = 2, UYRUK = '1', GRUP = 'T', CARIKODU = :K, ODEYEN = :O WHERE ID = :I"),
               {{QStringLiteral("K"), cari},
                {QStringLiteral("O"), cari.isEmpty() ? QStringLiteral("SAHIS") : QStringLiteral("ACENTA")},
                {QStringLiteral("I"), id}});
    return id;
}

// An earlier visit of "Eski Misafir" (identity number 10000000146) billed to the account code
// `kod`, its invoice code `mkodu`: what a past-guest search finds and copies.
void eskiZiyaret(RezervasyonOrtami& o, const QString& kod, const QString& mkodu) {
    o.c().exec(QStringLiteral("INSERT INTO GIDEN (ID, ADSOYADI, TCKIMLIK, UYE, UYRUK, CARIKODU, MKODU, RGTAR, RCITAR, "
                              "DURUM) VALUES (9, 'Eski Misafir', '10000000146', 'ÜYE', '49', :K, :M, :G, :C, 'G')"),
               {{QStringLiteral("K"), kod}, {QStringLiteral("M"), mkodu}, {QStringLiteral("G"), o.gun(-30)},
                {QStringLiteral("C"), o.gun(-28)}});
}

// The hotel of the past-guest tests: rooms 101 and 102, the accounts of ayniUnvanliCariler and
// the earlier visit of eskiZiyaret.
void gecmisMisafirOteli(RezervasyonOrtami& o, const QString& kod, const QString& mkodu) {
    o.oda(QStringLiteral("101"), 2, QStringLiteral("DBL"));
    o.oda(QStringLiteral("102"), 2, QStringLiteral("DBL"));
    ayniUnvanliCariler(o);
    eskiZiyaret(o, kod, mkodu);
}

// The card's past-guest search by name ("Bul", "&F Bul") or, `tc`, by identity number (the
// stay card's " Bul"), its window answered: the person found taken over ("F6 Aktar"), or,
// `aktar` false, the window closed.
void gecmisMisafirBul(QWidget& kart, bool tc, bool aktar) {
    const bool konaklama = qobject_cast<TFKonakIsl*>(&kart);
    if (tc)
        metin(kart, QStringLiteral("TXTTCKIMLIK"))->setText(QStringLiteral("1000000014"));
    else
        metin(kart, QStringLiteral("TXTADSOYADI"))->setText(QStringLiteral("Eski"));
    kp::test::PencereBekcisi<TFTumMisLis> bekci([aktar](TFTumMisLis& f) {
        if (aktar)
            f.findChild<QPushButton*>(QStringLiteral("oxaktar"))->click();
    });
    kart.findChild<QPushButton*>(tc ? QStringLiteral("BTNTCBUL")
                                    : konaklama ? QStringLiteral("BTNBUL") : QStringLiteral("BTNISIMBUL"))
        ->click();
    QVERIFY(bekci.acildi());
    // Back on the card, as staff are once the window has closed.
    kart.window()->activateWindow();
    if (!QTest::qWaitForWindowActive(kart.window()))
        qWarning("the card is not the active window");
}

// Either card opened on a stored booking as its openers open it: the account box filled with
// the booking's code, then the row shown; the card active on screen.
std::unique_ptr<kp::ui::RecordWindow> kartiAc(bool konaklama, qint64 id, const QString& cari) {
    std::unique_ptr<kp::ui::RecordWindow> w;
    if (konaklama) {
        auto k = std::make_unique<TFKonakIsl>();
        k->CariDoldur(cari);
        k->UyrukDoldur(QStringLiteral("1"));
        k->KonaklamaGoster(QString::number(id));
        w = std::move(k);
    } else {
        auto f = std::make_unique<TFRezerIsl>();
        f->CariDoldur(cari);
        f->UyrukDoldur(QStringLiteral("1"));
        f->RezervasyonGoster(QString::number(id));
        w = std::move(f);
    }
    w->show();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w.get()))
        qWarning("the card is not the active window");
    return w;
}

// A card's button by its control name, whichever letter case the card writes it in ("BTNkaydet",
// "BTNKAYDET").
QPushButton* kartDugmesi(const QWidget& kart, const QString& ad) {
    for (QPushButton* b : kart.findChildren<QPushButton*>())
        if (b->objectName().compare(ad, Qt::CaseInsensitive) == 0)
            return b;
    return nullptr;
}

// Staff pick the account of `sira` (0 the first) among those titled as `tuslar` begin: the
// letters, then the Down key as often; then Tab leaves the box.
void cariSec(QComboBox* cari, const QString& tuslar, int sira) {
    cari->setFocus();
    tusla(cari, tuslar);
    for (int i = 0; i < sira; ++i)
        QTest::keyClick(cari, Qt::Key_Down);
    QTest::keyClick(cari, Qt::Key_Tab);
}

// Leaving a box as Tab does.
void birak(QWidget* w) {
    QFocusEvent gir(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(w, &gir);
    QFocusEvent cik(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &cik);
}

} // namespace

class tst_RezerIsl : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The card opens the folio line, the lists and the pickers through the openers.
    void initTestCase() { AcicilariBagla(); }

    // The card and its companion window hand the past-guest search the boxes the copy table names.
    void gecmisMisafirKutulari() {
        KP_REQUIRE_DB(db);
        RezervasyonOrtami o(db);
        kp::ui::ScriptedMessages m;
        PencereAcicilari& a = Acicilar();
        const auto eskiMisafir = a.gecmisMisafir;
        const auto eskiYakin = a.gecmisYakin;
        QString misafirFarki = QStringLiteral("sorulmadı"), yakinFarki = QStringLiteral("sorulmadı");
        a.gecmisMisafir = [&](QWidget*, const QHash<QString, QWidget*>& k, const QString&, const QString&, const QString&) {
            misafirFarki = KisiKutulariFarki(k, KartTuru::Misafir);
            return false;
        };
        a.gecmisYakin = [&](QWidget*, const QHash<QString, QWidget*>& k, const QString&, const QString&, const QString&) {
            yakinFarki = KisiKutulariFarki(k, KartTuru::Yakin);
            return false;
        };
        {
            TFRezerIsl f;
            f.YeniRezervasyon();
            metin(f, QStringLiteral("TXTADSOYADI"))->setText(QStringLiteral("Ayşe Işık"));
            f.IsimBul();
        }
        {
            TFRezBerIsl b;
            b.YeniBeraber();
            metin(b, QStringLiteral("TXTAdSoyadi"))->setText(QStringLiteral("Ayşe Işık"));
            b.EskiRezBul();
        }
        a.gecmisMisafir = eskiMisafir;
        a.gecmisYakin = eskiYakin;
        QCOMPARE(misafirFarki, QString());
        QCOMPARE(yakinFarki, QString());
    }

    void yeniKart() {
        KP_REQUIRE_DB(db);
        RezervasyonOrtami o(db);
        o.oda(QStringLiteral("101"), 2, QStringLiteral("DBL"));
        kp::ui::ScriptedMessages m;
        TFRezerIsl f;
        f.YeniRezervasyon();
        QCOMPARE(f.KayitModu(), 2);
        QCOMPARE(metin(f, QStringLiteral("TXTID"))->text(), QStringLiteral("0"));
        QCOMPARE(liste(f, QStringLiteral("cbUYE"))->currentText(), QStringLiteral("ÜYE"));
        // The board setting is a code; the card shows and stores its description.
        QCOMPARE(liste(f, QStringLiteral("TXTKONTIPI"))->currentText(), QStringLiteral("Oda Kahvaltı"));
        QCOMPARE(metin(f, QStringLiteral("TXTODAUCTL"))->text(), QStringLiteral("150,00"));
        // A new database lists Türkiye under "1", the default nationality.
        QCOMPARE(liste(f, QStringLiteral("CBUYRUKADI"))->currentText(), QStringLiteral("Türkiye"));
        QCOMPARE(metin(f, QStringLiteral("TXTUYRUK"))->text(), QStringLiteral("1"));
        QCOMPARE(tarih(f, QStringLiteral("TXTRGTAR"))->date(), o.gun(0));
        QCOMPARE(tarih(f, QStringLiteral("TXTRCITAR"))->date(), o.gun(1));
        QCOMPARE(metin(f, QStringLiteral("TXTRANO"))->text(), QStringLiteral("ayse"));
        // Another guest type prices again; the total follows at the save.
        liste(f, QStringLiteral("cbUYE"))->setCurrentText(QStringLiteral("MİSAFİR"));
        QCOMPARE(metin(f, QStringLiteral("TXTODAUCTL"))->text(), QStringLiteral("0,00"));
        liste(f, QStringLiteral("cbUYE"))->setCurrentText(QStringLiteral("ÜYE"));

        metin(f, QStringLiteral("TXTADSOYADI"))->setText(QStringLiteral("Ayşe Kaya"));
        metin(f, QStringLiteral("TXTODANO"))->setText(QStringLiteral("101"));
        metin(f, QStringLiteral("TXTOPSIYON"))->setText(o.gun(-2).toString(QStringLiteral("dd.MM.yyyy")));
        QVERIFY(f.Kaydet());
        QCOMPARE(f.KayitModu(), 0);
        QVERIFY(!f.PNL_KAYIT->isEnabled());
        const qint64 id = f.id();
        QVERIFY(id > 0);
        QCOMPARE(deger(o, QStringLiteral("KONTIPI"), id), QStringLiteral("Oda Kahvaltı"));
        QCOMPARE(deger(o, QStringLiteral("GRUP"), id), QStringLiteral("T"));
        QCOMPARE(deger(o, QStringLiteral("AYIR"), id), QStringLiteral("0"));
        QCOMPARE(deger(o, QStringLiteral("LIDER"), id), QStringLiteral("1"));
        QCOMPARE(deger(o, QStringLiteral("KILITLE"), id), QStringLiteral("0"));
        QCOMPARE(deger(o, QStringLiteral("DURUM"), id), QStringLiteral("R"));
        QCOMPARE(deger(o, QStringLiteral("UYRUK"), id), QStringLiteral("1"));
        QCOMPARE(Para::fromVariant(o.c().scalar(QStringLiteral("SELECT TOPODATL FROM REZERVAS"))), Para::fromInt(150));
        QVERIFY(o.c().scalar(QStringLiteral("SELECT DOGTAR FROM REZERVAS")).isNull());
        QCOMPARE(TarihDegeri(o.c().scalar(QStringLiteral("SELECT OPSIYON FROM REZERVAS"))), o.gun(-2));
        QCOMPARE(kutu<QLabel>(f, QStringLiteral("LBakiye"))->text(), QStringLiteral("Bakiye Yok"));

        f.Kaydet();
        QCOMPARE(m.texts(), QStringList{QStringLiteral("Kayitli")});
    }

    void kayitReddi_data() {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("mesaj");   // "" none
        QTest::newRow("çıkış geçmişte") << "cikis" << "Çıkış Tarihi Yanlış";
        QTest::newRow("acenta carisiz") << "acenta" << "";
        QTest::newRow("odasız yasak") << "odasiz" << "Odasız revervasyon kabul edilmiyor";
        QTest::newRow("ad yok") << "ad" << "- Adı Soyadı Girin";
        // The overlap question comes before the card's checks: answered no, nothing else shows.
        QTest::newRow("çakışma sorusu önce") << "cakisma" << CakismaSorusuYeni;
    }
    void kayitReddi() {
        QFETCH(QString, durum);
        QFETCH(QString, mesaj);
        KP_REQUIRE_DB(db);
        RezervasyonOrtami o(db);
        kp::ui::ScriptedMessages m;
        TFRezerIsl f;
        f.YeniRezervasyon();
        metin(f, QStringLiteral("TXTADSOYADI"))->setText(QStringLiteral("Ali"));
        if (durum == QLatin1String("cikis")) {
            tarih(f, QStringLiteral("TXTRGTAR"))->setDate(o.gun(-3));
            tarih(f, QStringLiteral("TXTRCITAR"))->setDate(o.gun(-1));
        } else if (durum == QLatin1String("acenta")) {
            liste(f, QStringLiteral("TXTODEYEN"))->setCurrentText(QStringLiteral("ACENTA"));
        } else if (durum == QLatin1String("odasiz")) {
            o.dm->AyarYaz(QStringLiteral("HOTEL"), QStringLiteral("ODASIZREZYOK"), QStringLiteral("1"));
        } else if (durum == QLatin1String("cakisma")) {
            o.dm->AyarYaz(QStringLiteral("HOTEL"), QStringLiteral("UYARIKULLAN"), QStringLiteral("1"));
            o.oda(QStringLiteral("101"), 2, QStringLiteral("DBL"));
            o.rezervasyon(QStringLiteral("101"), QStringLiteral("R"), o.gun(0), o.gun(3));
            metin(f, QStringLiteral("TXTODANO"))->setText(QStringLiteral("101"));
            metin(f, QStringLiteral("TXTADSOYADI"))->clear();
            m.answerNo();
        } else {
            metin(f, QStringLiteral("TXTADSOYADI"))->clear();
        }
        const int once = o.say(QStringLiteral("SELECT COUNT(*) FROM REZERVAS"));
        QVERIFY(!f.Kaydet());
        QCOMPARE(f.KayitModu(), 2);
        QCOMPARE(m.texts(), mesaj.isEmpty() ? QStringList() : QStringList{mesaj});
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM REZERVAS")), once);
    }

    // Editing keeps the stored room count, audits with the card's arrow and login name; a
    // booking locked by another user cannot be edited; a failing write leaves the card editing.
    void duzenle() {
        KP_REQUIRE_DB(db);
        RezervasyonOrtami o(db);
        o.oda(QStringLiteral("101"), 2, QStringLiteral("DBL"));
        kp::ui::ScriptedMessages m;
        const qint64 id = kartlaKaydet(o, QStringLiteral("101"), 1);
        // Written by other programs: a room count, a sale kind no window offers, a long address.
        const QString mail = QString(120, QLatin1Char('m'));
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET REZODASAY = 3, SATIS = 'COMP', MAIL = :M"), {{QStringLiteral("M"), mail}});
        TFRezerIsl f;
        f.RezervasyonGoster(QString::number(id));
        f.Duzelt();
        QCOMPARE(f.KayitModu(), 1);
        QCOMPARE(metin(f, QStringLiteral("TXTDEGISIKLIK"))->text(), QStringLiteral("ayse"));
        metin(f, QStringLiteral("TXTNOTE"))->setText(QStringLiteral("geç gelecek"));
        QVERIFY(f.Kaydet());
        QCOMPARE(deger(o, QStringLiteral("REZODASAY"), id), QStringLiteral("3"));
        QCOMPARE(deger(o, QStringLiteral("SATIS"), id), QStringLiteral("COMP"));
        QCOMPARE(deger(o, QStringLiteral("MAIL"), id), mail);
        QCOMPARE(deger(o, QStringLiteral("NOTE"), id), QStringLiteral("geç gelecek"));
        const QString log = o.c().scalar(QStringLiteral("SELECT DEGISIKLIK FROM LOG")).toString();
        QVERIFY2(log.contains(QStringLiteral("NOTE:  -> geç gelecek/ ")), qPrintable(log));
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT KULLANICI FROM LOG")).toString(), QStringLiteral("ayse"));

        // Locked by another user since the card was shown.
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET KILITLE = '1', KILITLEYEN = 'mehmet'"));
        m.clear();
        f.Duzelt();
        QCOMPARE(f.KayitModu(), 0);
        QCOMPARE(m.texts(), QStringList{KilitliKayitMesaji});
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET KILITLE = '0'"));

        // A write that fails: no audit row, nothing open, the card still editing.
        f.Duzelt();
        QCOMPARE(f.KayitModu(), 1);
        kp::test::GuncellemeyiReddet(db, QStringLiteral("REZERVAS"), QStringLiteral("rez_red"));
        const int loglar = o.say(QStringLiteral("SELECT COUNT(*) FROM LOG"));
        metin(f, QStringLiteral("TXTNOTE"))->setText(QStringLiteral("başka"));
        m.clear();
        QVERIFY(!f.Kaydet());
        QCOMPARE(m.texts().size(), 1);
        QCOMPARE(f.KayitModu(), 1);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM LOG")), loglar);
        QVERIFY(!o.c().inTransaction());
    }

    // The copy is a new booking: unlocked, no editor, no companions.
    void cogalt() {
        KP_REQUIRE_DB(db);
        RezervasyonOrtami o(db);
        o.oda(QStringLiteral("101"), 4, QStringLiteral("DBL"));
        kp::ui::ScriptedMessages m;
        const qint64 id = kartlaKaydet(o, QStringLiteral("101"), 2);
        o.beraber(id, QStringLiteral("101"), QStringLiteral("R"), o.gun(0), o.gun(2));
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET KILITLE = '1', KILITLEYEN = 'ayse', DEGISIKLIK = 'ayse', "
                                  "TCKIMLIK = '10000000146'"));
        TFRezerIsl f;
        f.RezervasyonGoster(QString::number(id));
        f.Cogalt();
        QCOMPARE(f.KayitModu(), 2);
        QCOMPARE(metin(f, QStringLiteral("TXTID"))->text(), QStringLiteral("0"));
        QVERIFY(metin(f, QStringLiteral("TXTADSOYADI"))->text().isEmpty());
        QVERIFY(metin(f, QStringLiteral("TXTTCKIMLIK"))->text().isEmpty());
        QCOMPARE(liste(f, QStringLiteral("RGKILITLE"))->currentIndex(), 0);
        metin(f, QStringLiteral("TXTADSOYADI"))->setText(QStringLiteral("Kopya"));
        QVERIFY(f.Kaydet());
        const qint64 yeni = f.id();
        QVERIFY(yeni != id);
        QCOMPARE(deger(o, QStringLiteral("KILITLE"), yeni), QStringLiteral("0"));
        QVERIFY(deger(o, QStringLiteral("DEGISIKLIK"), yeni).isEmpty());
        QCOMPARE(deger(o, QStringLiteral("KKKALACAK"), yeni), QStringLiteral("2"));
        QCOMPARE(BeraberSayisi(o.c(), yeni), 0);

        // A booking that arrived before the program date is not copied.
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET RGTAR = :G"), {{QStringLiteral("G"), o.gun(-1)}});
        TFRezerIsl g;
        g.RezervasyonGoster(QString::number(id));
        m.clear();
        g.Cogalt();
        QCOMPARE(g.KayitModu(), 0);
        QCOMPARE(m.texts(), QStringList{QStringLiteral("Giriş Tarihi Bugünden Küçük Olmaz")});
    }

    void giris_data() {
        QTest::addColumn<bool>("ayni");
        QTest::addColumn<int>("yatak");
        QTest::addColumn<int>("konaklayan");  // persons already in house in the room
        QTest::addColumn<int>("kisi");
        QTest::addColumn<int>("kendiYakin");  // own companions booked into the room
        QTest::addColumn<bool>("kabul");
        QTest::newRow("aynı, yer var") << true << 3 << 1 << 2 << 0 << true;
        QTest::newRow("aynı, yer yok") << true << 3 << 1 << 3 << 0 << false;
        QTest::newRow("farklı, kendi yakını") << false << 2 << 0 << 1 << 1 << true;
        QTest::newRow("farklı, dolu") << false << 2 << 1 << 1 << 1 << false;
    }
    void giris() {
        QFETCH(bool, ayni);
        QFETCH(int, yatak);
        QFETCH(int, konaklayan);
        QFETCH(int, kisi);
        QFETCH(int, kendiYakin);
        QFETCH(bool, kabul);
        KP_REQUIRE_DB(db);
        RezervasyonOrtami o(db);
        o.oda(QStringLiteral("101"), yatak, QStringLiteral("DBL"));
        o.oda(QStringLiteral("102"), 2, QStringLiteral("DBL"));
        kp::ui::ScriptedMessages m;
        if (konaklayan)
            o.rezervasyon(QStringLiteral("101"), QStringLiteral("C"), o.gun(-1), o.gun(1), konaklayan);
        // Saved room-less so that the bed rule, not the save's availability, decides.
        const qint64 id = kartlaKaydet(o, QString(), kisi, ayni);
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET ODANO = '101' WHERE ID = :I"), {{QStringLiteral("I"), id}});
        for (int i = 0; i < kendiYakin; ++i)
            o.beraber(id, QStringLiteral("101"), QStringLiteral("R"), o.gun(0), o.gun(2));
        const qint64 baska = o.beraber(id, QStringLiteral("102"), QStringLiteral("R"), o.gun(0), o.gun(2));
        TFRezerIsl f;
        f.RezervasyonGoster(QString::number(id));
        m.answerYes();
        f.GirisYap();
        QCOMPARE(deger(o, QStringLiteral("DURUM"), id), kabul ? QStringLiteral("C") : QStringLiteral("R"));
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT DURUM FROM BERABER WHERE ID = :I"), {{QStringLiteral("I"), baska}}).toString(),
                 kabul ? QStringLiteral("C") : QStringLiteral("R"));
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT ODURUM FROM ODAOZELLIK WHERE ODANO = '101'")).toString() == QLatin1String("DOLU"),
                 kabul);
        QCOMPARE(m.texts().last(), kabul ? QStringLiteral("Rezervasyon konaklamaya alındı") : YatakYetersizMesaji);
        QCOMPARE(f.result() == QDialog::Accepted, kabul);
        if (kabul) {
            QVERIFY(deger(o, QStringLiteral("ALAN2"), id).startsWith(QStringLiteral("Rez -> Kon / ")));
            QCOMPARE(deger(o, QStringLiteral("DEGISIKLIK"), id), QStringLiteral("ayse"));
        }
        KP_VERIFY_NO_UNEXPECTED(m);
    }

    // Arrival not today; no room with and without a pick; "Farklı" without a room; a failing
    // room update; a long user name fitted into ALAN2.
    void girisYollari() {
        KP_REQUIRE_DB(db);
        RezervasyonOrtami o(db);
        o.oda(QStringLiteral("101"), 2, QStringLiteral("DBL"));
        kp::ui::ScriptedMessages m;
        oturum().AktifKullanici.AdiSoyadi = QString(60, QLatin1Char('X'));
        const qint64 id = kartlaKaydet(o, QString(), 1);
        const qint64 ber = o.beraber(id, QVariant(), QStringLiteral("R"), o.gun(0), o.gun(2));
        TFRezerIsl f;
        f.RezervasyonGoster(QString::number(id));

        // Tomorrow's arrival.
        o.c().exec(QStringLiteral("UPDATE PTARIH SET TARIH = :T"), {{QStringLiteral("T"), o.gun(-1)}});
        f.GirisYap();
        QCOMPARE(m.texts(), QStringList{QStringLiteral("Giriş tarihi program tarihi farklı\r\n Tarihleri kontrol edin")});
        o.c().exec(QStringLiteral("UPDATE PTARIH SET TARIH = :T"), {{QStringLiteral("T"), o.gun(0)}});

        // No room, nothing picked.
        TFRezerIsl::OdaSecici = [](const OdaSecimIstegi&) { return QString(); };
        m.clear();
        m.answerYes();
        f.GirisYap();
        QCOMPARE(m.texts().mid(1), (QStringList{QStringLiteral("Kayıta Oda Belirtilmemiş Oda Seçmeden İşlem Yapamazsınız !"),
                                               QStringLiteral("Oda Seçmediğiniz İçin Kayıt Konaklamaya Alınamadı")}));
        QCOMPARE(deger(o, QStringLiteral("DURUM"), id), QStringLiteral("R"));

        // "Farklı" without a room: nothing at all.
        liste(f, QStringLiteral("RGGRUP"))->setCurrentIndex(1);
        m.clear();
        m.answerYes();
        f.GirisYap();
        QCOMPARE(m.texts().size(), 1);
        liste(f, QStringLiteral("RGGRUP"))->setCurrentIndex(0);

        // The room update fails: the booking and its companion stay reservations.
        kp::test::GuncellemeyiReddet(db, QStringLiteral("ODAOZELLIK"), QStringLiteral("oda_red"));
        TFRezerIsl::OdaSecici = [](const OdaSecimIstegi& i) {
            return i.IstenenOdaTipi == QLatin1String("DBL") ? QStringLiteral("101") : QString();
        };
        m.clear();
        m.answerYes();
        f.GirisYap();
        QCOMPARE(deger(o, QStringLiteral("DURUM"), id), QStringLiteral("R"));
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT DURUM FROM BERABER")).toString(), QStringLiteral("R"));
        QVERIFY(!o.c().inTransaction());
        kp::test::GuncellemeyiAc(db, QStringLiteral("ODAOZELLIK"), QStringLiteral("oda_red"));

        // Picked: the booking and its companion move into the room; the card stays open.
        m.clear();
        m.answerYes();
        f.GirisYap();
        TFRezerIsl::OdaSecici = nullptr;
        QCOMPARE(deger(o, QStringLiteral("DURUM"), id), QStringLiteral("C"));
        QCOMPARE(deger(o, QStringLiteral("ODANO"), id), QStringLiteral("101"));
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT ODANO FROM BERABER WHERE ID = :I"), {{QStringLiteral("I"), ber}}).toString(),
                 QStringLiteral("101"));
        QCOMPARE(m.texts().last(), QStringLiteral("Rezervasyon konaklamaya alındı"));
        QCOMPARE(deger(o, QStringLiteral("ALAN2"), id).size(), 50);
        QCOMPARE(f.result(), int(QDialog::Rejected));
        // The open card shows the stay as stored; "F8 Düzelt" and the save work on it: the
        // change is written and the stay stays in house in its room, which only the stay card
        // moves.
        QCOMPARE(metin(f, QStringLiteral("TXTDURUM"))->text(), QStringLiteral("C"));
        QCOMPARE(metin(f, QStringLiteral("TXTODANO"))->text(), QStringLiteral("101"));
        m.clear();
        f.ui.BTNDuzelt->click();
        QCOMPARE(f.KayitModu(), 1);
        QVERIFY(!f.ui.BTNODASEC->isEnabled());
        metin(f, QStringLiteral("TXTTEL"))->setText(QStringLiteral("0532 111 22 33"));
        QVERIFY(f.Kaydet());
        QCOMPARE(m.texts(), QStringList());
        QCOMPARE(f.KayitModu(), 0);
        QCOMPARE(deger(o, QStringLiteral("TEL"), id), QStringLiteral("0532 111 22 33"));
        QCOMPARE(deger(o, QStringLiteral("DURUM"), id), QStringLiteral("C"));
        QCOMPARE(deger(o, QStringLiteral("ODANO"), id), QStringLiteral("101"));
        // "Otele Giriş Yap" on the stay: it is in house already.
        f.GirisYap();
        QCOMPARE(m.texts(), QStringList());

        // Two check-ins of one booking: the second reads that the row has changed.
        m.clear();
        QVERIFY(!KonaklamayaAl(*o.dm, id, f.Degerler(), {}, {}));
        QCOMPARE(m.texts(), QStringList{DegismisKayitMesaji});
        // A new card from there picks its room again.
        f.ui.BTNYeni->click();
        QCOMPARE(f.KayitModu(), 2);
        QVERIFY(f.ui.BTNODASEC->isEnabled());
    }

    // The card's question is up while another desk closes the day (the program date moves from
    // the arrival to the next day, by hand or by the end of day itself): the confirmed check-in
    // is refused with the date message, and the booking, its companion and its room stay as
    // they were.
    void girisGunSonuArasinda_data() {
        QTest::addColumn<bool>("gunSonu");   // the other desk's end of day; else its date move alone
        QTest::newRow("program date moved") << false;
        QTest::newRow("end of day") << true;
    }
    void girisGunSonuArasinda() {
        QFETCH(bool, gunSonu);
        KP_REQUIRE_DB(db);
        RezervasyonOrtami o(db);
        o.departman(QStringLiteral("01"), QStringLiteral("B"));
        TFRezerIsl f;
        const qint64 id = kartAc(o, f, 2, 1);
        const qint64 ber = o.beraber(id, QStringLiteral("101"), QStringLiteral("R"), o.gun(0), o.gun(2));
        const std::unique_ptr<kp::db::Connection> masa2 = db.newConnection();
        // The other desk acts while the question is up; the answer is "Evet".
        kp::test::SoruArasinda m;
        QString gunSonuRet = QStringLiteral("-");
        m.is = [&] {
            if (gunSonu) {
                GunSonuIstegi istek;
                istek.D = o.gun(0);
                istek.kullanici = QStringLiteral("gece");
                const GunSonuSonucu g = GunSonuCalistir(*masa2, GunSonuAyarlari{}, istek);
                gunSonuRet = g.tamam ? QString() : g.ret;
            } else {
                gunSonuRet = masa2->exec(QStringLiteral("UPDATE PTARIH SET TARIH = :N WHERE TARIH = :D"),
                                         {{QStringLiteral("N"), o.gun(1)}, {QStringLiteral("D"), o.gun(0)}}) == 1
                                 ? QString()
                                 : QStringLiteral("PTARIH");
            }
        };
        m.answerYes();
        f.GirisYap();
        QCOMPARE(gunSonuRet, QString());
        QCOMPARE(ProgramTarihi(o.c()), o.gun(1));
        QCOMPARE(m.texts(), (QStringList{GirisSorusu, GirisTarihFarkliMesaji}));
        QCOMPARE(deger(o, QStringLiteral("DURUM"), id), QStringLiteral("R"));
        QCOMPARE(deger(o, QStringLiteral("ALAN2"), id), QString());
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT DURUM FROM BERABER WHERE ID = :I"), {{QStringLiteral("I"), ber}}).toString(),
                 QStringLiteral("R"));
        QVERIFY(o.c().scalar(QStringLiteral("SELECT ODURUM FROM ODAOZELLIK WHERE ODANO = '101'")).toString() !=
                QLatin1String("DOLU"));
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QVERIFY(!o.c().inTransaction());
        KP_VERIFY_NO_UNEXPECTED(m);
    }

    // A check-in confirmed while another desk's end of day runs, after its night charges and
    // before its commit: the card's, the list's into the booked room and through the free-room
    // picker, and a walk-in on the stay card. The end of day holds the program date until it
    // commits, so the check-in waits for it and, its short wait over, is refused with the lock
    // message and writes nothing; every stay in house at the close has its night. A walk-in card
    // and a stay's companion card started before the end of day and saved after it are refused
    // with the date message; a companion card opened after it, on the new day, saves.
    // The other writes bound to the day are confirmed right after the date moved, while the end
    // of day holds nothing but the date: the in-house stay's cancel and delete, a new companion
    // of it, its room change by the card's command and by the card's edit, an invoice of it, and
    // the bulk entry, even of a room the end of day does not touch (which keeps its room list).
    // They wait for the date as well and write nothing.
    void girisGunSonuSirasinda_data() {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("card") << "kart" << kp::db::LockTimeoutMessage;
        QTest::newRow("list, booked room") << "liste" << kp::db::LockTimeoutMessage;
        QTest::newRow("list, picked room") << "secici" << kp::db::LockTimeoutMessage;
        QTest::newRow("walk-in") << "konaklama" << kp::db::LockTimeoutMessage;
        QTest::newRow("walk-in card from before the end of day") << "konaklama" << GirisTarihFarkliMesaji;
        QTest::newRow("stay cancelled") << "iptal" << kp::db::LockTimeoutMessage;
        QTest::newRow("stay deleted") << "sil" << kp::db::LockTimeoutMessage;
        QTest::newRow("stay's companion saved") << "beraber" << kp::db::LockTimeoutMessage;
        QTest::newRow("stay's companion card from before the end of day") << "beraber" << GirisTarihFarkliMesaji;
        QTest::newRow("stay's companion card opened after the end of day") << "beraber" << QString();
        QTest::newRow("room changed") << "odadegis" << kp::db::LockTimeoutMessage;
        QTest::newRow("room changed by the card's edit") << "kartoda" << kp::db::LockTimeoutMessage;
        QTest::newRow("invoice saved") << "fatura" << kp::db::LockTimeoutMessage;
        QTest::newRow("bulk entry saved") << "toplu" << kp::db::LockTimeoutMessage;
    }
    void girisGunSonuSirasinda() {
        QFETCH(QString, yol);
        QFETCH(QString, mesaj);
        KP_REQUIRE_DB(db);
        RezervasyonOrtami o(db);
        o.departman(QStringLiteral("01"), QStringLiteral("B"));
        o.oda(QStringLiteral("101"), 2, QStringLiteral("DBL"));
        o.oda(QStringLiteral("102"), 2, QStringLiteral("DBL"));
        o.c().exec(QStringLiteral("UPDATE ODAOZELLIK SET ODURUM = CASE ODANO WHEN '102' THEN 'DOLU' ELSE 'BOŞ' END"));
        const qint64 evde = o.rezervasyon(QStringLiteral("102"), QStringLiteral("C"), o.gun(-1), o.gun(2));
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET ODAUCTL = 150, GRUP = 'T'"));
        kp::ui::ScriptedMessages m;
        TFRezerIsl kart;
        TFRezListesi liste;
        TFKonakIsl konaklama;
        TFKonakBerIsl beraber;
        TFEFaturaIsl fatura;
        std::unique_ptr<TFRezTopluGir> toplu;
        // The settings these writes read are stored before the other desk holds the database.
        for (const char* ayar :
             {"TCKimlikNoUyar", "ODAKAPAT", "UYARIKULLAN", "SilNote", "LogKaydet", "CINSaat", "CoutSaat"})
            o.dm->AyarOku(QStringLiteral("HOTEL"), QString::fromLatin1(ayar), QStringLiteral("0"));
        std::function<void()> giris;
        // A check-in is confirmed after the night charges; the other writes as soon as the date moved.
        GunSonuAdimi an = GunSonuAdimi::OdaHesabi;
        const auto nedenSor = TFKonakIsl::OdaDegisimNedeniSor;
        if (!QStringList{"kart", "liste", "secici", "konaklama"}.contains(yol)) {
            an = GunSonuAdimi::TarihIlerletme;
            o.c().exec(QStringLiteral("UPDATE REZERVAS SET GECE = 3, RODATIPNO = 'DBL', UYE = 'ÜYE'"));
            konaklama.KonaklamaGoster(QString::number(evde));
            TFKonakIsl::OdaSecici = [](const OdaSecimIstegi&) { return QStringLiteral("101"); };
            TFKonakIsl::OdaDegisimNedeniSor = [] { return std::optional<QString>(QStringLiteral("Klima")); };
        }
        if (yol == QLatin1String("iptal")) {
            oturum().AktifKullanici.LISTE = true;
            giris = [&] { KonaklamaIptal(*o.dm, evde); };
        } else if (yol == QLatin1String("sil")) {
            giris = [&] { KonaklamaSil(*o.dm, evde); };
        } else if (yol == QLatin1String("beraber")) {
            // The card opened before the end of day, or (no message expected) after it.
            const auto ac = [&] {
                beraber.MisafirTipiDoldur(QStringLiteral("ÜYE"));
                beraber.OdaTipiDoldur(QStringLiteral("DBL"));
                beraber.YeniKonakBeraber(evde, QStringLiteral("102"), QString(), QString(), QString(), o.gun(-1),
                                         o.gun(2), 3, Para::fromInt(50), QString(), QString(), QString());
                metin(beraber, QStringLiteral("TXTAdSoyadi"))->setText(QStringLiteral("Zeynep Veli"));
            };
            if (mesaj.isEmpty()) {
                giris = [&, ac] {
                    ac();
                    m.clear();
                    beraber.Kaydet();
                };
            } else {
                ac();
                giris = [&] { beraber.Kaydet(); };
            }
        } else if (yol == QLatin1String("odadegis")) {
            giris = [&] { konaklama.OdaDegis(); };
        } else if (yol == QLatin1String("kartoda")) {
            konaklama.Duzelt();
            konaklama.TXTODANO->setText(QStringLiteral("101"));
            giris = [&] { konaklama.Kaydet(); };
        } else if (yol == QLatin1String("fatura")) {
            FaturaAyarlariOku();
            fatura.TXTEFatura->setText(QStringLiteral("0"));
            fatura.TXTKASA->addItem(QStringLiteral("NAKİT"));
            fatura.B_YENIClick();
            FaturaAlici a;
            a.MKODU = QString::number(evde);
            a.Adi = QStringLiteral("Ahmet");
            a.Soyadi = QStringLiteral("Kaya");
            a.EFatura = QStringLiteral("0");
            a.TcKimlikNo = QStringLiteral("10000000146");
            fatura.FaturaBilgisiYaz(a);
            fatura.HucreGiris(0, 1);
            fatura.GRID->setCurrentCell(0, 4);
            fatura.GRID->item(0, 4)->setText(QStringLiteral("300"));
            giris = [&] { fatura.Kaydet(); };
        } else if (yol == QLatin1String("toplu")) {
            // Room 101, which the end of day does not touch: the entry waits for the date alone,
            // and keeps its room list for another try.
            toplu = std::make_unique<TFRezTopluGir>();
            TFRezTopluGir::OdaTopla = [](const OdaSecimIstegi&, QStringList* odalar, QWidget*) {
                *odalar << QStringLiteral("101");
            };
            toplu->OdaEkle();
            TFRezTopluGir::OdaTopla = nullptr;
            toplu->TXTAdSoyadi->setText(QStringLiteral("Grup"));
            giris = [&] { QVERIFY(!toplu->Kaydet()); };
        } else if (yol == QLatin1String("kart")) {
            kart.RezervasyonGoster(QString::number(kartlaKaydet(o, QStringLiteral("101"), 1)));
            giris = [&] { kart.GirisYap(); };
        } else if (yol == QLatin1String("konaklama")) {
            konaklama.YeniKonaklama();
            metin(konaklama, QStringLiteral("TXTADSOYADI"))->setText(QStringLiteral("Kapıdan Gelen"));
            konaklama.TXTODANO->setText(QStringLiteral("101"));
            // The settings the save reads are stored before the other desk holds the database.
            for (const char* ayar : {"TCKimlikNoUyar", "ODAKAPAT", "UYARIKULLAN"})
                o.dm->AyarOku(QStringLiteral("HOTEL"), QString::fromLatin1(ayar), QStringLiteral("0"));
            giris = [&] { konaklama.Kaydet(); };
        } else {
            const qint64 id = o.rezervasyon(yol == QLatin1String("liste") ? QVariant(QStringLiteral("101")) : QVariant(QString()),
                                            QStringLiteral("R"), o.gun(0), o.gun(2));
            o.c().exec(QStringLiteral("UPDATE REZERVAS SET GRUP = 'T' WHERE ID = :I"), {{QStringLiteral("I"), id}});
            TFRezListesi::OdaSec = [](const OdaSecimIstegi&, QWidget*) { return QStringLiteral("101"); };
            liste.DurumListesiniOku();
            QVERIFY(DMSTOK->tcheckin.locate(QStringLiteral("ID"), id));
            giris = [&] { liste.GirisYap(); };
        }
        const int satirlar = o.c().scalar(QStringLiteral("SELECT COUNT(*) FROM REZERVAS")).toInt();
        // The other desk's end of day; this desk waits a moment for a lock.
        const bool sirasinda = mesaj == kp::db::LockTimeoutMessage;
        o.c().setLockTimeout(300);
        const std::unique_ptr<kp::db::Connection> masa2 = db.newConnection();
        GunSonuIstegi istek;
        istek.D = o.gun(0);
        istek.kullanici = QStringLiteral("gece");
        GunSonuGeriBildirim geri;
        geri.adimBitti = [&](GunSonuAdimi a) {
            if (sirasinda && a == an) {
                m.answerYes();
                giris();
            }
        };
        const GunSonuSonucu g = GunSonuCalistir(*masa2, GunSonuAyarlari{}, istek, geri);
        QVERIFY2(g.tamam, qPrintable(g.ret));
        if (!sirasinda)
            giris();
        TFRezListesi::OdaSec = nullptr;
        TFKonakIsl::OdaSecici = nullptr;
        TFKonakIsl::OdaDegisimNedeniSor = nedenSor;
        QCOMPARE(ProgramTarihi(o.c()), o.gun(1));
        QCOMPARE(m.texts().value(m.texts().size() - 1), mesaj);
        QVERIFY(!o.c().inTransaction());
        // Nothing written: the stay in house before is still the only one, and its room the only
        // one full; it has its night.
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT COUNT(*) FROM REZERVAS")).toInt(), satirlar);
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT COUNT(*) FROM REZERVAS WHERE DURUM = 'C'")).toInt(), 1);
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT COUNT(*) FROM ODAOZELLIK WHERE ODURUM = 'DOLU' AND ODANO <> '102'")).toInt(), 0);
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT COUNT(*) FROM REZERVAS R WHERE R.DURUM = 'C' AND NOT EXISTS "
                                             "(SELECT 1 FROM FOLYOISL F WHERE F.FOLYONO = R.ID AND F.TARIH = :D)"),
                              {{QStringLiteral("D"), o.gun(0)}}).toInt(), 0);
        // ... in its room, without companions (but the one whose card was opened on the new day),
        // room changes, a cancelled copy or invoices.
        QCOMPARE(deger(o, QStringLiteral("ODANO"), evde), QStringLiteral("102"));
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT COUNT(*) FROM BERABER")).toInt(), mesaj.isEmpty() ? 1 : 0);
        for (const char* tablo : {"ODADEGIS", "IPTAL", "EFATURA", "EFATURAICI"})
            QVERIFY2(o.c().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tablo)).toInt() == 0, tablo);
        if (toplu)
            QCOMPARE(toplu->Odalar, QStringList{QStringLiteral("101")});
    }

    // A shown booking names its nationality beside the code.
    void uyrukGosterilir() {
        KP_REQUIRE_DB(db);
        RezervasyonOrtami o(db);
        kp::ui::ScriptedMessages m;
        TFRezerIsl f;
        const qint64 id = kartAc(o, f, 2, 1);
        const QString ulke = o.c().scalar(QStringLiteral("SELECT ULKE FROM UYRUK WHERE KOD = 'DE'")).toString();
        QVERIFY(!ulke.isEmpty());
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET UYRUK = 'DE'"));
        f.RezervasyonGoster(QString::number(id));
        QCOMPARE(f.findChild<QLineEdit*>(QStringLiteral("TXTUYRUK"))->text(), QStringLiteral("DE"));
        QCOMPARE(f.findChild<QComboBox*>(QStringLiteral("CBUYRUKADI"))->currentText(), ulke);
    }

    // A card shown before another desk edited the booking: a change the check-in does not rely
    // on is kept and the guest checks in; a changed party, stay or check-in text refuses the
    // stale card, which shows the booking again and then checks it in.
    void girisEskiKart_data() {
        QTest::addColumn<QString>("baskaMasa");
        QTest::addColumn<bool>("reddedilir");
        QTest::newRow("note and folio balance") << "UPDATE REZERVAS SET NOTE = 'başka masa', AN_BAK = 12" << false;
        QTest::newRow("persons") << "UPDATE REZERVAS SET KKKALACAK = 2, NOTE = 'başka masa'" << true;
        QTest::newRow("departure") << "UPDATE REZERVAS SET RCITAR = :C, NOTE = 'başka masa'" << true;
        QTest::newRow("check-in text") << "UPDATE REZERVAS SET ALAN2 = 'x', NOTE = 'başka masa'" << true;
    }
    void girisEskiKart() {
        QFETCH(QString, baskaMasa);
        QFETCH(bool, reddedilir);
        KP_REQUIRE_DB(db);
        RezervasyonOrtami o(db);
        kp::ui::ScriptedMessages m;
        TFRezerIsl f;
        const qint64 id = kartAc(o, f, 2, 1);
        kp::db::Params p;
        if (baskaMasa.contains(QLatin1String(":C")))
            p.set(QStringLiteral("C"), o.gun(3));
        o.c().exec(baskaMasa, p);
        m.answerYes();
        f.GirisYap();
        QCOMPARE(deger(o, QStringLiteral("DURUM"), id), reddedilir ? QStringLiteral("R") : QStringLiteral("C"));
        QCOMPARE(deger(o, QStringLiteral("NOTE"), id), QStringLiteral("başka masa"));
        if (!reddedilir)
            return;
        QCOMPARE(m.texts().last(), DegismisKayitMesaji);
        QCOMPARE(f.findChild<QLineEdit*>(QStringLiteral("TXTNOTE"))->text(), QStringLiteral("başka masa"));
        // Shown again, it checks in.
        m.answerYes();
        f.GirisYap();
        QCOMPARE(deger(o, QStringLiteral("DURUM"), id), QStringLiteral("C"));
        QCOMPARE(deger(o, QStringLiteral("NOTE"), id), QStringLiteral("başka masa"));
    }

    void beraberKapasitesi_data() {
        QTest::addColumn<int>("kisi");
        QTest::addColumn<int>("cocuk");
        QTest::addColumn<bool>("ayni");
        QTest::addColumn<int>("mevcut");
        QTest::addColumn<int>("odasay");
        QTest::addColumn<QString>("mesaj");   // "" the window opens
        QTest::newRow("tek kişi") << 1 << 0 << true << 0 << 0 << "Tek Kişi eklenemez";
        QTest::newRow("bir kişi bir çocuk") << 1 << 1 << true << 1 << 0 << "";
        QTest::newRow("iki kişi, biri var") << 2 << 0 << true << 1 << 0 << "";
        QTest::newRow("iki kişi, ikisi var") << 2 << 0 << true << 2 << 0 << KisiFazlaMesaji;
        QTest::newRow("iki kişi bir çocuk, üçü var") << 2 << 1 << true << 3 << 0 << KisiFazlaMesaji;
        QTest::newRow("farklı odalar sayılmaz") << 2 << 0 << false << 5 << 0 << "";
        QTest::newRow("odasız çoklu") << 2 << 0 << true << 0 << 2 << "Çoklu Oda Seçimi Beraberindeki Olmaz";
    }
    void beraberKapasitesi() {
        QFETCH(int, kisi);
        QFETCH(int, cocuk);
        QFETCH(bool, ayni);
        QFETCH(int, mevcut);
        QFETCH(int, odasay);
        QFETCH(QString, mesaj);
        KP_REQUIRE_DB(db);
        RezervasyonOrtami o(db);
        o.oda(QStringLiteral("101"), 9, QStringLiteral("DBL"));
        kp::ui::ScriptedMessages m;
        const qint64 id = kartlaKaydet(o, QStringLiteral("101"), kisi, ayni);
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET KACCOCUK = :C, REZODASAY = :S"),
                   {{QStringLiteral("C"), cocuk}, {QStringLiteral("S"), odasay}});
        for (int i = 0; i < mevcut; ++i)
            o.beraber(id, QStringLiteral("101"), QStringLiteral("R"), o.gun(0), o.gun(2));
        TFRezerIsl f;
        f.RezervasyonGoster(QString::number(id));
        bool odaSecilir = true;
        QDate cikis;
        kp::test::PencereBekcisi<TFRezBerIsl> bekci([&](TFRezBerIsl& b) {
            odaSecilir = b.Kestaneodasec->isEnabled();
            cikis = b.KartCikisi;
        });
        f.YeniBeraberindeki();
        QCOMPARE(bekci.acildi(), mesaj.isEmpty());
        QCOMPARE(m.texts(), mesaj.isEmpty() ? QStringList() : QStringList{mesaj});
        if (mesaj.isEmpty()) {
            QCOMPARE(odaSecilir, !ayni);
            QCOMPARE(cikis, o.gun(2));
        }
    }

    // The confirmation: the booking, its companions and the total of both.
    void yazi() {
        KP_REQUIRE_DB(db);
        RezervasyonOrtami o(db);
        o.oda(QStringLiteral("101"), 4, QStringLiteral("DBL"));
        kp::ui::ScriptedMessages m;
        const qint64 id = kartlaKaydet(o, QStringLiteral("101"), 2, true, QStringLiteral("Zeynep Ak"));
        o.c().exec(QStringLiteral("INSERT INTO BERABER (RFNO, ADSOYADI, DURUM, TOPODATL) VALUES (:R, 'Ali Ak', 'R', 40.50)"),
                   {{QStringLiteral("R"), id}});
        o.c().exec(QStringLiteral("INSERT INTO BERABER (RFNO, ADSOYADI, DURUM, TOPODATL) VALUES (:R, 'Can Ak', 'R', 9.50)"),
                   {{QStringLiteral("R"), id}});
        TFRezerIsl f;
        f.RezervasyonGoster(QString::number(id));
        const RaporIstegi istek = f.YaziIstegi();
        QCOMPARE(istek.secenek.TOPLAM, std::optional<Para>(Para::fromInt(350)));
        kp::report::Document belge;
        QVERIFY(RaporHazirla(QStringLiteral("216.fr3"), istek, belge));
        const QString metin = belge.pageTexts().join(QLatin1Char('\n'));
        QVERIFY2(metin.contains(QStringLiteral("Rezervasyon Onayı")), qPrintable(metin));
        QVERIFY(metin.contains(QStringLiteral("Zeynep Ak")));
        QVERIFY(metin.contains(QStringLiteral("Can Ak")));
        QVERIFY(metin.contains(QStringLiteral("350,00")));
        QVERIFY(m.texts().isEmpty());
    }

    // A deposit of 0 is refused; otherwise the folio-line dialog opens on a new "Depozit" line,
    // prefilled only while the folio has none.
    void depozit() {
        KP_REQUIRE_DB(db);
        RezervasyonOrtami o(db);
        kp::ui::ScriptedMessages m;
        TFRezerIsl f;
        const qint64 id = kartAc(o, f, 2, 1);
        f.DepozitAl();
        QCOMPARE(m.texts(), QStringList{QStringLiteral("Depozit 0 Olamaz")});
        metin(f, QStringLiteral("TXTDEPOZIT"))->setText(QStringLiteral("250,00"));
        QString not_, tutar, folyo, bakiye;
        {
            kp::test::PencereBekcisi<TFFolyoIsl> bekci([&](TFFolyoIsl& d) {
                not_ = d.TXTNOTE->text();
                tutar = d.tutar().toString(2);
                folyo = d.TXTFOLYONO->text();
                bakiye = SatirYazisi(*d.PLNBAKIYE);
            });
            f.DepozitAl();
            QVERIFY(bekci.acildi());
        }
        QCOMPARE(not_, QStringLiteral("Depozit"));
        QCOMPARE(tutar, QStringLiteral("250,00"));
        QCOMPARE(folyo, QString::number(id));
        // The balance row says its caption once.
        QCOMPARE(bakiye, QStringLiteral("Bakiye : 250,00"));
        o.c().exec(QStringLiteral("INSERT INTO FOLYOISL (FOLYONO, NOTE, BORC, TARIH) VALUES (:F, 'Depozit', -250, :T)"),
                   {{QStringLiteral("F"), id}, {QStringLiteral("T"), o.gun(0)}});
        {
            kp::test::PencereBekcisi<TFFolyoIsl> bekci([&](TFFolyoIsl& d) { not_ = d.TXTNOTE->text(); });
            f.DepozitAl();
            QVERIFY(bekci.acildi());
        }
        QVERIFY(not_ != QLatin1String("Depozit"));
        // The balance after the dialog: the deposit line, and AN_BAK written back.
        QCOMPARE(kutu<QLabel>(f, QStringLiteral("LBakiye"))->text(), QStringLiteral("Bakiyeli : "));
        QCOMPARE(Para::fromVariant(o.c().scalar(QStringLiteral("SELECT AN_BAK FROM REZERVAS"))), Para::fromInt(-250));
    }

    // Two desks press "Depozit Al" on one booking together: the card's deposit is taken once.
    // This desk's dialog opened prefilled, as the booking had no deposit; the other desk's
    // deposit saved meanwhile, or being saved while this desk saves (its stay row held), refuses
    // this desk's save with the changed-row text and writes nothing. diger: "" none (guard),
    // "once" saved before, "yaziyor" held while this desk saves.
    void depozitIkiMasa_data() {
        QTest::addColumn<QString>("diger");
        QTest::newRow("this desk alone (guard)") << "";
        QTest::newRow("the other desk saved first") << "once";
        QTest::newRow("the other desk saving meanwhile") << "yaziyor";
    }
    void depozitIkiMasa() {
        QFETCH(QString, diger);
        KP_REQUIRE_DB(db);
        RezervasyonOrtami o(db);
        kp::ui::ScriptedMessages m;
        TFRezerIsl f;
        const qint64 id = kartAc(o, f, 2, 1);
        o.c().exec(QStringLiteral("INSERT INTO DEPART (KODU, ADI, TUR, ISLEMTURU) VALUES ('90', 'KASA', 'A', 3)"));
        metin(f, QStringLiteral("TXTDEPOZIT"))->setText(QStringLiteral("250,00"));
        // The other desk's deposit line, as its own "Depozit Al" writes it, under the stay's lock.
        const auto baskaMasa = [&](kp::db::Connection& c) {
            ProgramTarihiKilitle(c);
            KonaklamaOku(c, id, true);
            c.exec(QStringLiteral("INSERT INTO FOLYOISL (FOLYONO, TARIH, DEPT, NOTE, BORC, IADE, KULLANICI) "
                                  "VALUES (:F, :T, '90', 'Depozit', 250, '', 'diger')"),
                   {{QStringLiteral("F"), id}, {QStringLiteral("T"), o.gun(0)}});
        };
        QString dolan, hata, kalan = QStringLiteral("(kapandı)");
        {
            kp::test::PencereBekcisi<TFFolyoIsl> bekci([&](TFFolyoIsl& d) {
                dolan = d.tutar().toString(2);
                const auto kaydet = [&] { QTest::keyClick(d.TXTNOTE, Qt::Key_F5); };
                if (diger == QLatin1String("once")) {
                    const std::unique_ptr<kp::db::Connection> c2 = db.newConnection();
                    kp::db::Transaction t(*c2);
                    baskaMasa(*c2);
                    t.commit();
                    kaydet();
                } else if (diger == QLatin1String("yaziyor")) {
                    hata = kp::test::BaskaIstasyonTutarken(db, baskaMasa, kaydet);
                } else {
                    kaydet();
                }
                if (d.isVisible())
                    kalan = d.TXTID->text();
            });
            f.DepozitAl();
            QVERIFY(bekci.acildi());
        }
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QCOMPARE(dolan, QStringLiteral("250,00"));
        QCOMPARE(m.texts(), diger.isEmpty() ? QStringList() : QStringList{kp::db::ChangedRowMessage});
        // A refused save leaves the dialog open on no line.
        QCOMPARE(kalan, diger.isEmpty() ? QStringLiteral("(kapandı)") : QStringLiteral("0"));
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL WHERE FOLYONO = :F AND NOTE = 'Depozit'"),
                              {{QStringLiteral("F"), id}}).toInt(),
                 1);
    }

    // Listed once; a second entry with the same number is refused; a cancelled reason writes nothing.
    void karaListeyeEkle() {
        KP_REQUIRE_DB(db);
        RezervasyonOrtami o(db);
        kp::ui::ScriptedMessages m;
        TFRezerIsl f;
        f.YeniRezervasyon();
        metin(f, QStringLiteral("TXTADSOYADI"))->setText(QStringLiteral("Kötü Misafir"));
        metin(f, QStringLiteral("TXTTCKIMLIK"))->setText(QStringLiteral("10000000146"));
        TFRezerIsl::KaraListeNedeniSor = [] { return std::optional<QString>(); };
        m.answerYes();
        f.KaraListeyeEkle();
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM KARALISTE")), 0);
        TFRezerIsl::KaraListeNedeniSor = [] { return std::optional<QString>(QStringLiteral("Ödemedi")); };
        m.answerYes();
        f.KaraListeyeEkle();
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM KARALISTE")), 1);
        m.clear();
        m.answerYes();
        f.KaraListeyeEkle();
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM KARALISTE")), 1);
        QCOMPARE(m.texts().last(), KaraTcYeniMesaji);
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT KULLANICI FROM KARALISTE")).toString(), QStringLiteral("ayse"));
    }

    // Any text only colours the identity box; a listed number asks, the answer changes nothing.
    void kimlikKutusu() {
        KP_REQUIRE_DB(db);
        RezervasyonOrtami o(db);
        kp::ui::ScriptedMessages m;
        TFRezerIsl f;
        f.YeniRezervasyon();
        QLineEdit* tc = metin(f, QStringLiteral("TXTTCKIMLIK"));
        tc->setText(QStringLiteral("U12345678AB"));
        birak(tc);
        QVERIFY(tc->styleSheet().contains(QStringLiteral("#ff8080")));
        QVERIFY(m.texts().isEmpty());
        tc->setText(QStringLiteral("10000000146"));
        birak(tc);
        QVERIFY(tc->styleSheet().contains(QStringLiteral("#c0dcc0")));
        o.c().exec(QStringLiteral("INSERT INTO KARALISTE (ADSOYADI, TCKIMLIK, ACIKLAMA) VALUES ('X', '10000000146', 'Kavga')"));
        m.answer(2);
        birak(tc);
        QCOMPARE(m.texts(), QStringList{KaraListeUyariMetni(QStringLiteral("10000000146"), QStringLiteral("Kavga"))});
        KP_VERIFY_NO_UNEXPECTED(m);
    }

    // Leaving the nights box moves the departure and prices the stay; a departure before the
    // program date warns and keeps the dates as typed.
    void kutuKurallari() {
        KP_REQUIRE_DB(db);
        RezervasyonOrtami o(db);
        kp::ui::ScriptedMessages m;
        TFRezerIsl f;
        f.YeniRezervasyon();
        sayi(f, QStringLiteral("TXTGECE"))->setValue(3);
        birak(sayi(f, QStringLiteral("TXTGECE")));
        QCOMPARE(tarih(f, QStringLiteral("TXTRCITAR"))->date(), o.gun(3));
        QCOMPARE(metin(f, QStringLiteral("TXTTOPODATL"))->text(), QStringLiteral("450,00"));
        tarih(f, QStringLiteral("TXTRCITAR"))->setDate(o.gun(-1));
        birak(tarih(f, QStringLiteral("TXTRCITAR")));
        QCOMPARE(m.texts(), QStringList{QStringLiteral("Çıkış Tarihi Bugünden Küçük Olmaz")});
        QCOMPARE(sayi(f, QStringLiteral("TXTGECE"))->value(), 3);
        // Nothing runs in show mode.
        f.setKayitModu(0);
        m.clear();
        birak(tarih(f, QStringLiteral("TXTRCITAR")));
        QVERIFY(m.texts().isEmpty());
    }

    // The rack's new reservation: the card starts on the room, its type and the dates given.
    void raftanYeni() {
        KP_REQUIRE_DB(db);
        RezervasyonOrtami o(db);
        kp::ui::ScriptedMessages m;
        QString oda, tip, baslik;
        QDate giris, cikis;
        int gece = 0;
        kp::test::PencereBekcisi<TFRezerIsl> bekci([&](TFRezerIsl& f) {
            oda = metin(f, QStringLiteral("TXTODANO"))->text();
            tip = liste(f, QStringLiteral("cbRODATIPNO"))->currentText();
            giris = tarih(f, QStringLiteral("TXTRGTAR"))->date();
            cikis = tarih(f, QStringLiteral("TXTRCITAR"))->date();
            gece = sayi(f, QStringLiteral("TXTGECE"))->value();
            baslik = f.windowTitle();
        });
        YeniRezervasyonKarti({QStringLiteral("205"), QStringLiteral("STD"), o.gun(2), o.gun(4)}, nullptr);
        QVERIFY(bekci.acildi());
        QCOMPARE(oda, QStringLiteral("205"));
        QCOMPARE(tip, QStringLiteral("STD"));
        QCOMPARE(giris, o.gun(2));
        QCOMPARE(cikis, o.gun(4));
        QCOMPARE(gece, 2);
        QCOMPARE(baslik, QStringLiteral("Rezervasyon (Misafir Bilgileri)"));
    }

    // A new card offers only the types the hotel defined: a default it never defined leaves the
    // box empty and the save asks for it; typing picks a defined type, never free text. A stored
    // booking keeps its types even when they are no longer defined, and a new card started from
    // it does not take them over.
    void tanimliTipler() {
        KP_REQUIRE_DB(db);
        RezervasyonOrtami o(db);
        kp::ui::ScriptedMessages m;
        o.c().exec(QStringLiteral("DELETE FROM KONAKTIPI WHERE KODU = 'ÜYE'"));
        o.dm->AyarYaz(QStringLiteral("HOTEL"), QStringLiteral("STDODA"), QStringLiteral("SUIT"));
        TFRezerIsl f;
        f.YeniRezervasyon();
        QComboBox* uye = liste(f, QStringLiteral("cbUYE"));
        QComboBox* oda = liste(f, QStringLiteral("cbRODATIPNO"));
        QCOMPARE(uye->currentText(), QString());
        QCOMPARE(oda->currentText(), QString());
        tusla(uye, QStringLiteral("ÜYESTANDART"));
        QCOMPARE(uye->currentText(), QString());
        metin(f, QStringLiteral("TXTADSOYADI"))->setText(QStringLiteral("Ali Veli"));
        QVERIFY(!f.Kaydet());
        QCOMPARE(m.texts(), QStringList{QStringLiteral("- Misafir tipini Girin- Oda Tipini girin")});
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM REZERVAS")), 0);
        tusla(uye, QStringLiteral("m"));
        tusla(oda, QStringLiteral("s"));
        QCOMPARE(uye->currentText(), QStringLiteral("MİSAFİR"));
        QCOMPARE(oda->currentText(), QStringLiteral("STD"));
        QVERIFY(f.Kaydet());
        const qint64 id = f.id();
        QCOMPARE(deger(o, QStringLiteral("UYE"), id), QStringLiteral("MİSAFİR"));
        QCOMPARE(deger(o, QStringLiteral("RODATIPNO"), id), QStringLiteral("STD"));

        // Types the hotel has since removed.
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET UYE = 'ESKİ', RODATIPNO = 'SUIT', ODAUCTL = 1500"));
        f.RezervasyonGoster(QString::number(id));
        f.Duzelt();
        QCOMPARE(f.KayitModu(), 1);
        QCOMPARE(uye->currentText(), QStringLiteral("ESKİ"));
        QCOMPARE(oda->currentText(), QStringLiteral("SUIT"));
        metin(f, QStringLiteral("TXTNOTE"))->setText(QStringLiteral("geç gelecek"));
        QVERIFY(f.Kaydet());
        QCOMPARE(deger(o, QStringLiteral("UYE"), id), QStringLiteral("ESKİ"));
        QCOMPARE(deger(o, QStringLiteral("RODATIPNO"), id), QStringLiteral("SUIT"));
        f.YeniKart();
        QCOMPARE(f.KayitModu(), 2);
        QCOMPARE(uye->currentText(), QString());
        QCOMPARE(oda->currentText(), QString());
        QCOMPARE(uye->findText(QStringLiteral("ESKİ")), -1);
    }

    void fiyatSirasi_data() {
        QTest::addColumn<QStringList>("adimlar");   // "<box>:<keys typed>", in order
        QTest::addColumn<bool>("duzenle");          // a stored booking (priced 150) edited
        QTest::addColumn<int>("ucret");
        const QString uye = QStringLiteral("cbUYE:m"), oda = QStringLiteral("cbRODATIPNO:s");
        QTest::newRow("misafir tipi, sonra oda tipi") << QStringList{uye, oda} << false << 1500;
        QTest::newRow("oda tipi, sonra misafir tipi") << QStringList{oda, uye} << false << 1500;
        QTest::newRow("elle yazılan ücret kalır") << QStringList{QStringLiteral("TXTODAUCTL:1200"), oda, uye} << false << 1200;
        QTest::newRow("düzenlenen kayıt fiyatını korur") << QStringList{oda, uye} << true << 150;
    }
    // The same guest type and room type give a new booking the same rate whatever order they
    // are chosen in; a rate typed by hand is kept, and so is an edited booking's.
    void fiyatSirasi() {
        QFETCH(QStringList, adimlar);
        QFETCH(bool, duzenle);
        QFETCH(int, ucret);
        KP_REQUIRE_DB(db);
        RezervasyonOrtami o(db);
        o.oda(QStringLiteral("101"), 2, QStringLiteral("DBL"));
        o.c().exec(QStringLiteral("INSERT INTO ODAFIYAT (ODATIP, MISAFIRTIPI, KISIFIYAT) VALUES ('STD', 'MİSAFİR', 1500)"));
        kp::ui::ScriptedMessages m;
        TFRezerIsl f;
        if (duzenle) {
            f.RezervasyonGoster(QString::number(kartlaKaydet(o, QStringLiteral("101"), 1)));
            f.Duzelt();
            QCOMPARE(f.KayitModu(), 1);
        } else {
            f.YeniRezervasyon();
            metin(f, QStringLiteral("TXTADSOYADI"))->setText(QStringLiteral("Ali Veli"));
            QCOMPARE(kutu<kp::ui::MoneyBox>(f, QStringLiteral("TXTODAUCTL"))->value(), Para::fromInt(150));
        }
        for (const QString& adim : adimlar) {
            const QString ad = adim.section(QLatin1Char(':'), 0, 0);
            tusla(kutu<QWidget>(f, ad), adim.section(QLatin1Char(':'), 1));
        }
        QCOMPARE(liste(f, QStringLiteral("cbUYE"))->currentText(), QStringLiteral("MİSAFİR"));
        QCOMPARE(liste(f, QStringLiteral("cbRODATIPNO"))->currentText(), QStringLiteral("STD"));
        QCOMPARE(kutu<kp::ui::MoneyBox>(f, QStringLiteral("TXTODAUCTL"))->value(), Para::fromInt(ucret));
        QVERIFY(f.Kaydet());
        QCOMPARE(Para::fromVariant(o.c().scalar(QStringLiteral("SELECT ODAUCTL FROM REZERVAS WHERE ID = :I"),
                                                {{QStringLiteral("I"), f.id()}})),
                 Para::fromInt(ucret));
    }

    // A room rate below 0 left a stay unbilled: the end of day charges it no night. Each window
    // that takes a typed rate refuses it among its save checks and writes nothing; 0, a
    // complimentary stay, is saved.
    void eksiOdaUcreti_data() {
        QTest::addColumn<QString>("pencere");
        QTest::addColumn<QString>("ucret");   // keys typed into the rate box
        for (const char* p : {"reservation card", "stay card", "reservation companion", "stay companion", "bulk entry"}) {
            QTest::addRow("%s, -50", p) << QString::fromLatin1(p) << QStringLiteral("-50");
            QTest::addRow("%s, 0", p) << QString::fromLatin1(p) << QStringLiteral("0");
        }
    }
    void eksiOdaUcreti() {
        QFETCH(QString, pencere);
        QFETCH(QString, ucret);
        KP_REQUIRE_DB(db);
        RezervasyonOrtami o(db);
        // A stay begins on the computer's day: the cards warn of any other.
        o.bugun = QDate::currentDate();
        o.c().exec(QStringLiteral("UPDATE PTARIH SET TARIH = :T"), {{QStringLiteral("T"), o.bugun}});
        o.oda(QStringLiteral("101"), 2, QStringLiteral("DBL"));
        o.oda(QStringLiteral("102"), 2, QStringLiteral("DBL"));
        o.oda(QStringLiteral("103"), 2, QStringLiteral("DBL"));
        const qint64 rez = o.rezervasyon(QStringLiteral("101"), QStringLiteral("R"), o.gun(0), o.gun(2), 2);
        const qint64 evde = o.rezervasyon(QStringLiteral("102"), QStringLiteral("C"), o.gun(0), o.gun(2), 2);
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET GRUP = 'T'"));
        kp::ui::ScriptedMessages m;
        std::unique_ptr<QWidget> w;
        QString tablo = QStringLiteral("REZERVAS"), kaydet = QStringLiteral("BTNKAYDET");
        if (pencere == QLatin1String("reservation card")) {
            auto* f = new TFRezerIsl;
            w.reset(f);
            f->YeniRezervasyon();
            metin(*f, QStringLiteral("TXTADSOYADI"))->setText(QStringLiteral("Ali Veli"));
            metin(*f, QStringLiteral("TXTODANO"))->setText(QStringLiteral("103"));
            kaydet = QStringLiteral("BTNkaydet");
        } else if (pencere == QLatin1String("stay card")) {
            auto* k = new TFKonakIsl;
            w.reset(k);
            k->YeniKonaklama();
            metin(*k, QStringLiteral("TXTADSOYADI"))->setText(QStringLiteral("Kapıdan Gelen"));
            k->TXTODANO->setText(QStringLiteral("103"));
        } else if (pencere == QLatin1String("reservation companion")) {
            auto* b = new TFRezBerIsl;
            w.reset(b);
            b->KartCikisi = o.gun(2);
            b->BeraberBilgisiYaz(rez, QStringLiteral("101"), {}, QString(), QString(), Para::fromInt(50), 2, o.gun(0),
                                 o.gun(2), QString(), Para::fromInt(100), QStringLiteral("Oda Kahvaltı"));
            b->UyrukDoldur(QStringLiteral("1"));
            b->MisafirTipiDoldur(QStringLiteral("ÜYE"));
            b->OdaTipiDoldur(QStringLiteral("DBL"));
            b->YeniBeraber();
            metin(*b, QStringLiteral("TXTAdSoyadi"))->setText(QStringLiteral("Zeynep Veli"));
            tablo = QStringLiteral("BERABER");
        } else if (pencere == QLatin1String("stay companion")) {
            auto* b = new TFKonakBerIsl;
            w.reset(b);
            b->MisafirTipiDoldur(QStringLiteral("ÜYE"));
            b->OdaTipiDoldur(QStringLiteral("DBL"));
            b->YeniKonakBeraber(evde, QStringLiteral("102"), QString(), QString(), QString(), o.gun(0), o.gun(2), 2,
                                Para::fromInt(50), QString(), QString(), QString());
            metin(*b, QStringLiteral("TXTAdSoyadi"))->setText(QStringLiteral("Zeynep Veli"));
            tablo = QStringLiteral("BERABER");
        } else {
            auto* t = new TFRezTopluGir;
            w.reset(t);
            t->TXTAdSoyadi->setText(QStringLiteral("Ege Turizm Grubu"));
            TFRezTopluGir::OdaTopla = [](const OdaSecimIstegi&, QStringList* odalar, QWidget*) {
                *odalar << QStringLiteral("103");
            };
            t->OdaEkle();
            TFRezTopluGir::OdaTopla = nullptr;
        }
        const int once = o.say(QStringLiteral("SELECT COUNT(*) FROM ") + tablo);
        tusla(metin(*w, QStringLiteral("TXTODAUCTL")), ucret);
        dugme(*w, kaydet)->click();
        if (ucret.startsWith(QLatin1Char('-'))) {
            QCOMPARE(m.texts(), QStringList{EksiOdaUcretiMesaji});
            QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM ") + tablo), once);
        } else {
            QCOMPARE(m.texts(), pencere == QLatin1String("bulk entry") ? QStringList{TopluIslendiMesaji} : QStringList());
            QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM ") + tablo), once + 1);
            QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ODAUCTL = 0").arg(tablo)), 1);
        }
        QVERIFY(!o.c().inTransaction());
    }

    // F8 belongs to the menu entry "Kara Listeye Ekle", not to editing.
    void f8KaraListe() {
        KP_REQUIRE_DB(db);
        RezervasyonOrtami o(db);
        o.oda(QStringLiteral("101"), 2, QStringLiteral("DBL"));
        kp::ui::ScriptedMessages m;
        const qint64 id = kartlaKaydet(o, QStringLiteral("101"), 1, true, QStringLiteral("Veli Can"));
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET TCKIMLIK = '10000000146'"));
        TFRezerIsl f;
        f.RezervasyonGoster(QString::number(id));
        m.answerNo();
        QTest::keyClick(&f, Qt::Key_F8);
        QCOMPARE(f.KayitModu(), 0);
        QCOMPARE(m.texts(), QStringList{QStringLiteral("Veli Can Adlı kişiKara listeye Yazılacaktır.\r\n Emin misiniz ? ")});
        KP_VERIFY_NO_UNEXPECTED(m);
    }

    // The opener: "R" opens the reservation card, anything else the stay card; tcheckin and
    // Qberaber are closed afterwards; a vanished booking warns.
    void kayitKartiAc() {
        KP_REQUIRE_DB(db);
        RezervasyonOrtami o(db);
        kp::ui::ScriptedMessages m;
        const qint64 r = o.rezervasyon(QStringLiteral("101"), QStringLiteral("R"), o.gun(0), o.gun(1));
        const qint64 k = o.rezervasyon(QStringLiteral("102"), QStringLiteral("C"), o.gun(0), o.gun(1));
        QList<QPair<QString, qint64>> acilan;
        RezervasyonKartiAcici() = [&](qint64 id, QWidget*) {
            QVERIFY(o.dm->Qberaber.isOpen());
            QCOMPARE(o.dm->tcheckin.field(QStringLiteral("ID")).asInt64(), id);
            acilan << qMakePair(QStringLiteral("R"), id);
        };
        KonaklamaKartiAcici() = [&](qint64 id, QWidget*) { acilan << qMakePair(QStringLiteral("C"), id); };
        QVERIFY(KayitKartiAc(r));
        QVERIFY(KayitKartiAc(k));
        QVERIFY(!KayitKartiAc(k + 100));
        RezervasyonKartiAcici() = nullptr;
        KonaklamaKartiAcici() = nullptr;
        QCOMPARE(acilan, (QList<QPair<QString, qint64>>{{QStringLiteral("R"), r}, {QStringLiteral("C"), k}}));
        QVERIFY(!o.dm->tcheckin.isOpen());
        QVERIFY(!o.dm->Qberaber.isOpen());
        QCOMPARE(m.texts(), QStringList{DegismisKayitMesaji});
    }

    // Two agencies share the title "Kestane Turizm" (ACN001, ACN009). On either card the booking
    // is billed to the entry picked, the stay card's invoice code following it; an edit of a
    // booking of ACN009 that passes the focus through "Cari Kodu", or saves with the focus in
    // it, keeps ACN009; an entry picked after its account was renamed at another desk gives the
    // new code. `islem`: "sec" the second "Kestane Turizm" picked, "gecir" the focus passes
    // through the box, "odakta" F5 pressed in the box, "yeniAd" ACN009 renamed to ACN010 once
    // the card is open, then picked.
    void ayniUnvanliCari_data() {
        QTest::addColumn<bool>("konaklama");
        QTest::addColumn<QString>("kayitli");   // the booking's code before the edit
        QTest::addColumn<QString>("islem");
        QTest::addColumn<QString>("beklenen");  // CARIKODU after the save
        for (const bool konaklama : {false, true}) {
            const char* kart = konaklama ? "stay" : "reservation";
            QTest::addRow("%s: second entry picked", kart) << konaklama << "" << "sec" << "ACN009";
            QTest::addRow("%s: focus passes the box", kart) << konaklama << "ACN009" << "gecir" << "ACN009";
            QTest::addRow("%s: saved in the box", kart) << konaklama << "ACN009" << "odakta" << "ACN009";
            QTest::addRow("%s: picked after a rename", kart) << konaklama << "" << "yeniAd" << "ACN010";
        }
    }
    void ayniUnvanliCari() {
        QFETCH(bool, konaklama);
        QFETCH(QString, kayitli);
        QFETCH(QString, islem);
        QFETCH(QString, beklenen);
        KP_REQUIRE_DB(db);
        RezervasyonOrtami o(db);
        o.oda(QStringLiteral("101"), 2, QStringLiteral("DBL"));
        ayniUnvanliCariler(o);
        const qint64 id = cariliKayit(o, konaklama, kayitli);
        kp::ui::ScriptedMessages m;
        const std::unique_ptr<kp::ui::RecordWindow> kart = kartiAc(konaklama, id, kayitli);
        QComboBox* cari = liste(*kart, QStringLiteral("CBCARIKODUADI"));
        if (islem == QLatin1String("yeniAd")) {
            QString hata;
            QVERIFY2(CariKodDegistir(o.c(), QStringLiteral("ACN009"), QStringLiteral("ACN010"), &hata) ==
                         KodDegisSonucu::Tamam,
                     qPrintable(hata));
        }
        kartDugmesi(*kart, QStringLiteral("BTNDUZELT"))->click();
        QCOMPARE(kart->KayitModu(), 1);
        if (islem == QLatin1String("sec") || islem == QLatin1String("yeniAd")) {
            cariSec(cari, QStringLiteral("Kes"), 1);
            // The entry reads as the list was filled; the code beside it is the account's now.
            QCOMPARE(cari->currentText(), QStringLiteral("Kestane Turizm (ACN009)"));
            QCOMPARE(metin(*kart, QStringLiteral("TXTCARIKODU"))->text(), beklenen);
            // The stay card bills the invoice details to the account picked.
            QCOMPARE(metin(*kart, QStringLiteral("TXTMKODU"))->text(), konaklama ? beklenen : QString());
        } else if (islem == QLatin1String("gecir")) {
            cari->setFocus();
            QTest::keyClick(cari, Qt::Key_Tab);
        }
        metin(*kart, QStringLiteral("TXTNOTE"))->setText(QStringLiteral("acenta"));
        if (islem == QLatin1String("odakta"))
            cari->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        QCOMPARE(m.texts(), QStringList());
        QCOMPARE(kart->KayitModu(), 0);
        QCOMPARE(deger(o, QStringLiteral("NOTE"), id), QStringLiteral("acenta"));
        QCOMPARE(deger(o, QStringLiteral("CARIKODU"), id), beklenen);
        QCOMPARE(deger(o, QStringLiteral("MKODU"), id), konaklama ? beklenen : QString());
        // Shown again as stored: on the entry of its own account.
        QCOMPARE(cari->currentText(), QStringLiteral("Kestane Turizm (%1)").arg(beklenen));
        QCOMPARE(metin(*kart, QStringLiteral("TXTCARIKODU"))->text(), beklenen);
    }

    // The stay card's searches for a past guest ("&F Bul" by name, " Bul" by identity number) on
    // an agency's stay billed to ACN009 ("Kestane Turizm"): the visit taken over is billed to
    // BSK1, whose title "Başka Acenta" BSK2 shares. The box shows BSK1's title and F5 stores BSK1,
    // whether the focus passes through the box or not, in a new stay (F2), a walk-in from its
    // opener and an edit (F8); the invoice code is the visit's, as copied, and the country box
    // shows the visit's nationality ("49", ALMANYA). A visit with no code
    // empties the box: the agency's stay is refused. A search taking nobody over leaves the card
    // as it was.
    void gecmisMisafirCarisi_data() {
        QTest::addColumn<QString>("islem");      // "yeni" F2 on the card, "girdi" a walk-in, "duzelt" F8
        QTest::addColumn<bool>("tc");            // " Bul" by identity number, else "&F Bul" by name
        QTest::addColumn<QString>("eskiKod");    // the visit's CARIKODU
        QTest::addColumn<QString>("eskiMkodu");  // the visit's MKODU
        QTest::addColumn<bool>("aktar");         // the person taken over; false: the window closed
        QTest::addColumn<bool>("kutudan");       // the focus passes through "Cari Kodu" before F5
        QTest::addColumn<QString>("gosterilen"); // the box after the search
        QTest::addColumn<QString>("mesaj");      // the save's refusal, "" saved
        QTest::addColumn<QString>("kod");        // CARIKODU saved
        QTest::addColumn<QString>("mkodu");      // MKODU saved
        const QString bsk1 = QStringLiteral("Başka Acenta (BSK1)");
        const QString acn9 = QStringLiteral("Kestane Turizm (ACN009)");
        const QString odeyen = QStringLiteral("- odeyen acenta firma belirtin");
        for (const char* islem : {"yeni", "girdi", "duzelt"}) {
            QTest::addRow("%s: by name", islem)
                << islem << false << "BSK1" << "BSK1" << true << false << bsk1 << "" << "BSK1" << "BSK1";
            QTest::addRow("%s: by number, through the box", islem)
                << islem << true << "BSK1" << "BSK1" << true << true << bsk1 << "" << "BSK1" << "BSK1";
            QTest::addRow("%s: a visit with no code", islem)
                << islem << false << "" << "" << true << false << "" << odeyen << "" << "";
            QTest::addRow("%s: nobody taken over", islem)
                << islem << false << "BSK1" << "BSK1" << false << true << acn9 << "" << "ACN009" << "ACN009";
        }
        QTest::newRow("duzelt: the visit's own invoice code")
            << "duzelt" << true << "BSK1" << "1234567890" << true << false << bsk1 << "" << "BSK1" << "1234567890";
    }
    void gecmisMisafirCarisi() {
        QFETCH(QString, islem);
        QFETCH(bool, tc);
        QFETCH(QString, eskiKod);
        QFETCH(QString, eskiMkodu);
        QFETCH(bool, aktar);
        QFETCH(bool, kutudan);
        QFETCH(QString, gosterilen);
        QFETCH(QString, mesaj);
        QFETCH(QString, kod);
        QFETCH(QString, mkodu);
        KP_REQUIRE_DB(db);
        RezervasyonOrtami o(db);
        gecmisMisafirOteli(o, eskiKod, eskiMkodu);
        const qint64 id = cariliKayit(o, true, QStringLiteral("ACN009"));
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET MKODU = 'ACN009' WHERE ID = :I"), {{QStringLiteral("I"), id}});
        const int once = o.say(QStringLiteral("SELECT COUNT(*) FROM REZERVAS"));
        kp::ui::ScriptedMessages m;
        const bool duzelt = islem == QLatin1String("duzelt");
        // What the card shows and says along the way.
        QString kutuSonra, mkoduSonra, kayitSonrasi, ulkeSonra, ulkeBeklenen;
        QStringList mesajlar;
        int mod = -1;
        auto senaryo = [&](TFKonakIsl& k) {
            QComboBox* cari = liste(k, QStringLiteral("CBCARIKODUADI"));
            m.clear();   // a new stay tells the program date is not today's
            if (!duzelt) {
                // The agency's account picked on the new stay first.
                cariSec(cari, QStringLiteral("Kes"), 1);
                k.TXTODANO->setText(QStringLiteral("102"));
                metin(k, QStringLiteral("TXTADSOYADI"))->setText(QStringLiteral("Yeni Misafir"));
            }
            liste(k, QStringLiteral("TXTODEYEN"))->setCurrentText(QStringLiteral("ACENTA"));
            const QString ulkeOnce = liste(k, QStringLiteral("CBUYRUKADI"))->currentText();
            gecmisMisafirBul(k, tc, aktar);
            kutuSonra = cari->currentText();
            // The visit's nationality came over with the person: the country box shows it.
            ulkeSonra = liste(k, QStringLiteral("CBUYRUKADI"))->currentText();
            ulkeBeklenen = aktar ? QStringLiteral("ALMANYA") : ulkeOnce;
            mkoduSonra = metin(k, QStringLiteral("TXTMKODU"))->text();
            if (kutudan) {
                cari->setFocus();
                QTest::keyClick(cari, Qt::Key_Tab);
            }
            metin(k, QStringLiteral("TXTNOTE"))->setText(QStringLiteral("bulundu"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
            mesajlar = m.texts();
            mod = k.KayitModu();
            kayitSonrasi = cari->currentText();
        };
        if (islem == QLatin1String("girdi")) {
            kp::test::PencereBekcisi<TFKonakIsl> bekci([&](TFKonakIsl& k) { senaryo(k); });
            YeniKonaklamaKarti({QStringLiteral("102"), QStringLiteral("DBL"), {}, {}, true}, nullptr);
            QVERIFY(bekci.acildi());
        } else {
            const std::unique_ptr<kp::ui::RecordWindow> kart = kartiAc(true, id, QStringLiteral("ACN009"));
            kartDugmesi(*kart, duzelt ? QStringLiteral("BTNDUZELT") : QStringLiteral("BTNYENI"))->click();
            QCOMPARE(kart->KayitModu(), duzelt ? 1 : 2);
            senaryo(*qobject_cast<TFKonakIsl*>(kart.get()));
        }
        QCOMPARE(kutuSonra, gosterilen);
        QCOMPARE(ulkeSonra, ulkeBeklenen);
        QCOMPARE(mkoduSonra, aktar ? eskiMkodu : QStringLiteral("ACN009"));
        QCOMPARE(mesajlar, mesaj.isEmpty() ? QStringList() : QStringList{mesaj});
        QCOMPARE(mod, mesaj.isEmpty() ? 0 : duzelt ? 1 : 2);
        QVERIFY(!o.c().inTransaction());
        if (!mesaj.isEmpty()) {
            QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM REZERVAS")), once);
            QCOMPARE(deger(o, QStringLiteral("CARIKODU"), id), QStringLiteral("ACN009"));
            return;
        }
        const qint64 yazilan = duzelt ? id : o.c().scalar(QStringLiteral("SELECT MAX(ID) FROM REZERVAS")).toLongLong();
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM REZERVAS")), duzelt ? once : once + 1);
        QCOMPARE(deger(o, QStringLiteral("NOTE"), yazilan), QStringLiteral("bulundu"));
        QCOMPARE(deger(o, QStringLiteral("CARIKODU"), yazilan), kod);
        QCOMPARE(deger(o, QStringLiteral("MKODU"), yazilan), mkodu);
        // Shown again as stored.
        QCOMPARE(kayitSonrasi, gosterilen);
    }

    // The account list keeps equal titles in code order: each entry, chosen by the keys, puts its
    // own code on the card.
    void cariSirasi() {
        KP_REQUIRE_DB(db);
        RezervasyonOrtami o(db);
        ayniUnvanliCariler(o);
        kp::ui::ScriptedMessages m;
        TFRezerIsl f;
        f.YeniRezervasyon();
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QComboBox* cari = liste(f, QStringLiteral("CBCARIKODUADI"));
        cari->setFocus();
        QStringList kodlar;
        for (int i = 0; i < cari->count(); ++i) {
            QTest::keyClick(cari, i == 0 ? Qt::Key_Home : Qt::Key_Down);
            kodlar << metin(f, QStringLiteral("TXTCARIKODU"))->text();
        }
        QCOMPARE(kodlar, (QStringList{QStringLiteral("BSK1"), QStringLiteral("BSK2"), QStringLiteral("ACN001"),
                                      QStringLiteral("ACN009")}));
        QCOMPARE(m.texts(), QStringList());
    }

    // A booking billed to a code that names no account (ESKI: the agency deleted since). Its copy
    // ("Çoğa&lt") that still carries that code is refused with "ESKI Kodlu cari bulunamadı." and
    // writes nothing, on the stay card too when the guest pays; one paid by an agency is asked
    // for a listed account first, as the stay card asks. An account picked on the copy lets it
    // save; so does a copy of a booking whose account is there, and an edit keeping ESKI.
    // A past guest whose visit was billed to ESKI is the same on a new card (F2) and in an edit
    // (F8): refused, the card keeping its mode and its typed note; Delete in "Cari Kodu" saves the
    // booking with no account, a pick saves the account picked. A copy's mark holds through a
    // past-guest search, whether it takes somebody over or not; an edit whose search brings back
    // the code it read saves.
    void kopyaninCarisi_data() {
        QTest::addColumn<bool>("konaklama");
        QTest::addColumn<QString>("kayitli");   // the shown booking's code
        QTest::addColumn<QString>("odeyen");
        QTest::addColumn<QString>("islem");     // "kopya" the copy, "yeni" a new card (F2), "duzelt" an edit (F8)
        QTest::addColumn<QString>("bul");       // a past-guest search: "aktar" the ESKI visit taken over,
                                                // "kapat" its window closed; "" none
        QTest::addColumn<QString>("sonra");     // then: "sec" an account picked, "sil" Delete in the box
        QTest::addColumn<QString>("mesaj");     // the save's refusal, "" saved
        QTest::addColumn<QString>("beklenen");  // CARIKODU of the row saved
        const QString yok = CariYokMesaji(QStringLiteral("ESKI"));
        QTest::newRow("reservation: copy of no account") << false << "ESKI" << "ACENTA" << "kopya" << "" << ""
                                                         << yok << "";
        QTest::newRow("reservation: account picked on the copy") << false << "ESKI" << "ACENTA" << "kopya" << ""
                                                                << "sec" << "" << "ACN001";
        QTest::newRow("reservation: copy of an account (guard)") << false << "ACN001" << "ACENTA" << "kopya" << ""
                                                                 << "" << "" << "ACN001";
        QTest::newRow("reservation: edit keeping no account") << false << "ESKI" << "ACENTA" << "duzelt" << ""
                                                              << "" << "" << "ESKI";
        QTest::newRow("stay: copy paid by the guest") << true << "ESKI" << "SAHIS" << "kopya" << "" << "" << yok
                                                      << "";
        QTest::newRow("stay: copy paid by the agency") << true << "ESKI" << "ACENTA" << "kopya" << "" << ""
                                                       << "- odeyen acenta firma belirtin" << "";
        QTest::newRow("stay: account picked on the copy") << true << "ESKI" << "ACENTA" << "kopya" << "" << "sec"
                                                          << "" << "ACN001";
        QTest::newRow("stay: edit keeping no account") << true << "ESKI" << "SAHIS" << "duzelt" << "" << "" << ""
                                                       << "ESKI";
        for (const bool konaklama : {false, true}) {
            const char* kart = konaklama ? "stay" : "reservation";
            QTest::addRow("%s: new, past guest of no account", kart)
                << konaklama << "BSK1" << "SAHIS" << "yeni" << "aktar" << "" << yok << "";
            QTest::addRow("%s: edit, past guest of no account", kart)
                << konaklama << "BSK1" << "SAHIS" << "duzelt" << "aktar" << "" << yok << "";
            QTest::addRow("%s: edit, past guest, box emptied", kart)
                << konaklama << "BSK1" << "SAHIS" << "duzelt" << "aktar" << "sil" << "" << "";
            QTest::addRow("%s: new, past guest, account picked", kart)
                << konaklama << "BSK1" << "SAHIS" << "yeni" << "aktar" << "sec" << "" << "ACN001";
            QTest::addRow("%s: copy, then a past guest of no account", kart)
                << konaklama << "BSK1" << "SAHIS" << "kopya" << "aktar" << "" << yok << "";
            QTest::addRow("%s: copy of no account, search taking nobody", kart)
                << konaklama << "ESKI" << "SAHIS" << "kopya" << "kapat" << "" << yok << "";
            QTest::addRow("%s: edit, past guest of the code read (guard)", kart)
                << konaklama << "ESKI" << "SAHIS" << "duzelt" << "aktar" << "" << "" << "ESKI";
        }
    }
    void kopyaninCarisi() {
        QFETCH(bool, konaklama);
        QFETCH(QString, kayitli);
        QFETCH(QString, odeyen);
        QFETCH(QString, islem);
        QFETCH(QString, bul);
        QFETCH(QString, sonra);
        QFETCH(QString, mesaj);
        QFETCH(QString, beklenen);
        KP_REQUIRE_DB(db);
        RezervasyonOrtami o(db);
        gecmisMisafirOteli(o, QStringLiteral("ESKI"), QString());
        const qint64 id = cariliKayit(o, konaklama, kayitli);
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET ODEYEN = :O"), {{QStringLiteral("O"), odeyen}});
        kp::ui::ScriptedMessages m;
        const std::unique_ptr<kp::ui::RecordWindow> kart = kartiAc(konaklama, id, kayitli);
        const bool duzelt = islem == QLatin1String("duzelt");
        const int mod = duzelt ? 1 : 2;
        kartDugmesi(*kart, duzelt                            ? QStringLiteral("BTNDUZELT")
                           : islem == QLatin1String("yeni") ? QStringLiteral("BTNYENI")
                                                             : QStringLiteral("BTNCOGALT"))
            ->click();
        QCOMPARE(kart->KayitModu(), mod);
        m.clear();   // the stay card's new card tells the program date is not today's
        if (!duzelt) {
            metin(*kart, QStringLiteral("TXTADSOYADI"))->setText(QStringLiteral("Kopya Misafir"));
            kutu<QWidget>(*kart, QStringLiteral("TXTODANO"))->setProperty("text", QStringLiteral("102"));
        }
        if (!bul.isEmpty()) {
            gecmisMisafirBul(*kart, false, bul == QLatin1String("aktar"));
            if (bul == QLatin1String("aktar")) {
                QCOMPARE(metin(*kart, QStringLiteral("TXTCARIKODU"))->text(), QStringLiteral("ESKI"));
                QCOMPARE(liste(*kart, QStringLiteral("CBCARIKODUADI"))->currentText(), QString());
            }
        }
        if (sonra == QLatin1String("sec"))
            cariSec(liste(*kart, QStringLiteral("CBCARIKODUADI")), QStringLiteral("Kes"), 0);
        if (sonra == QLatin1String("sil")) {
            QComboBox* cari = liste(*kart, QStringLiteral("CBCARIKODUADI"));
            cari->setFocus();
            QTest::keyClick(cari, Qt::Key_Delete);
            QCOMPARE(metin(*kart, QStringLiteral("TXTCARIKODU"))->text(), QString());
        }
        metin(*kart, QStringLiteral("TXTNOTE"))->setText(QStringLiteral("kopya"));
        const int once = o.say(QStringLiteral("SELECT COUNT(*) FROM REZERVAS"));
        const QString kayitliKod = deger(o, QStringLiteral("CARIKODU"), id);
        kartDugmesi(*kart, QStringLiteral("BTNKAYDET"))->click();
        QCOMPARE(m.texts(), mesaj.isEmpty() ? QStringList() : QStringList{mesaj});
        QCOMPARE(kart->KayitModu(), mesaj.isEmpty() ? 0 : mod);
        QVERIFY(!o.c().inTransaction());
        if (!mesaj.isEmpty()) {
            // Refused before anything is written: the card keeps what was typed, not reloaded.
            QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM REZERVAS")), once);
            QCOMPARE(deger(o, QStringLiteral("CARIKODU"), id), kayitliKod);
            QCOMPARE(deger(o, QStringLiteral("NOTE"), id), QString());
            QCOMPARE(metin(*kart, QStringLiteral("TXTNOTE"))->text(), QStringLiteral("kopya"));
            return;
        }
        const qint64 yazilan = duzelt ? id : o.c().scalar(QStringLiteral("SELECT MAX(ID) FROM REZERVAS")).toLongLong();
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM REZERVAS")), duzelt ? once : once + 1);
        QCOMPARE(deger(o, QStringLiteral("NOTE"), yazilan), QStringLiteral("kopya"));
        QCOMPARE(deger(o, QStringLiteral("CARIKODU"), yazilan), beklenen);
    }

    // The card opened from the reservation list by F4, on the booking the list searched by
    // name, while another desk renames that booking out of the search: after an edit saved (F8,
    // F5) the companions grid still shows this booking's companion and a double click opens it,
    // and the list holds its search's rows once the card is closed. The other desk changing
    // nothing is the guard.
    void kartKendiRezervasyonunda_data() {
        QTest::addColumn<bool>("adDegisir");
        QTest::newRow("renamed out of the search") << true;
        QTest::newRow("nothing at the other desk (guard)") << false;
    }
    void kartKendiRezervasyonunda() {
        QFETCH(bool, adDegisir);
        KP_REQUIRE_DB(db);
        RezervasyonOrtami o(db);
        kp::ui::ScriptedMessages m;
        o.oda(QStringLiteral("101"), 4, QStringLiteral("DBL"));
        const qint64 ilk = kartlaKaydet(o, QStringLiteral("101"), 2, true, QStringLiteral("Ali Kaya"));
        const qint64 r = kartlaKaydet(o, QStringLiteral("101"), 2, true, QStringLiteral("Can Kaya"));
        QVERIFY(ilk > 0 && r > 0);
        o.beraber(ilk, QStringLiteral("101"), QStringLiteral("R"), o.gun(0), o.gun(2));
        const qint64 yakin = o.beraber(r, QStringLiteral("101"), QStringLiteral("R"), o.gun(0), o.gun(2));
        o.c().exec(QStringLiteral("UPDATE BERABER SET ADSOYADI = 'Zeynep Kaya' WHERE ID = :I"), {{QStringLiteral("I"), yakin}});
        const std::unique_ptr<kp::db::Connection> c2 = db.newConnection();
        const auto eskiAcici = RezervasyonKartiAcici();
        RezervasyonKartiAcici() = &RezervasyonKartiGoster;
        TFRezListesi liste;
        liste.show();
        liste.ARA_AD->setText(QStringLiteral("kaya"));
        liste.RezervasyonFiltrele();
        QVERIFY(o.dm->tcheckin.locate(QStringLiteral("ID"), r));

        BeraberGorunumu beraberler;   // the companions grid after the save
        bool acildi = false;
        QTimer::singleShot(0, [&] {
            auto* kart = qobject_cast<TFRezerIsl*>(QApplication::activeModalWidget());
            if (!kart)
                return;
            acildi = true;
            if (adDegisir)
                c2->exec(QStringLiteral("UPDATE REZERVAS SET ADSOYADI = 'Can Demir' WHERE ID = :ID"), {{QStringLiteral("ID"), r}});
            kart->ui.BTNDuzelt->click();
            metin(*kart, QStringLiteral("TXTNOTE"))->setText(QStringLiteral("geç gelecek"));
            kart->ui.BTNkaydet->click();
            beraberler = BeraberleriDene(*kart->GridBeraber);
            kart->close();
        });
        QTest::keyClick(&liste, Qt::Key_F4);
        RezervasyonKartiAcici() = eskiAcici;
        QVERIFY(acildi);
        QCOMPARE(beraberler.adlar, QStringList{QStringLiteral("Zeynep Kaya")});
        QCOMPARE(beraberler.acilan, yakin);
        QCOMPARE(deger(o, QStringLiteral("NOTE"), r), QStringLiteral("geç gelecek"));
        QCOMPARE(m.texts(), QStringList{});
        QList<qint64> arama{ilk};
        if (!adDegisir)
            arama << r;
        QList<qint64> listede;
        kp::db::Dataset& t = o.dm->tcheckin;
        for (t.first(); !t.eof(); t.next())
            listede << t.value(QStringLiteral("ID")).toLongLong();
        std::sort(listede.begin(), listede.end());
        QCOMPARE(listede, arama);
    }
};

QTEST_MAIN(tst_RezerIsl)
#include "tst_rezerisl.moc"
