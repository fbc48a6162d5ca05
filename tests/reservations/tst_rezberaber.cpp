// The companion window of a reservation: departure against the card's, the cuts, the columns
// it does not manage, the audit of an edit and of a delete, a booking no longer a reservation,
// a room of its own, the board hand-over and "F2 Ekle"'s count.
#include "tests/fixtures/testdb.h"
#include "tests/fixtures/rezervasyon_ortami.h"

#include "app/komutlar.h"
#include "platform/ui/scripted_messages.h"
#include "hotel/kodlar.h"
#include "hotel/musaitlik.h"
#include "reservations/rezberaber.h"
#include "reservations/rezberisl.h"

#include <QComboBox>
#include "platform/ui/typed_boxes.h"
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QApplication>
#include <QTimer>
#include <QtTest/QTest>

using kp::Para;
using kp::test::RezervasyonOrtami;

namespace {

// A box of the window, found by its control name as the grid layouts and the shots know it.
template <class T = QLineEdit> T* kutusu(QWidget& w, const char* ad) {
    return w.findChild<T*>(QString::fromLatin1(ad));
}

// A window for a new companion of booking `rfno`, as the card opens it.
void yeniPencere(TFRezBerIsl& b, RezervasyonOrtami& o, qint64 rfno, const QString& oda = QStringLiteral("101")) {
    b.KartCikisi = o.gun(2);
    b.BeraberBilgisiYaz(rfno, oda, {}, QStringLiteral("Ankara"), QStringLiteral("Çankaya"), Para::fromInt(50), 2,
                        o.gun(0), o.gun(2), QStringLiteral("Adres"), Para::fromInt(100), QStringLiteral("Oda Kahvaltı"));
    b.UyrukDoldur(QStringLiteral("1"));
    b.MisafirTipiDoldur(QStringLiteral("ÜYE"));
    b.OdaTipiDoldur(QStringLiteral("DBL"));
    b.YeniBeraber();
}

QVariant beraberDegeri(RezervasyonOrtami& o, const QString& kolon) {
    return o.c().scalar(QStringLiteral("SELECT ") + kolon + QStringLiteral(" FROM BERABER"));
}

} // namespace

class tst_RezBerIsl : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The past-guest search opens through the opener the application sets.
    void initTestCase() { AcicilariBagla(); }

    void kaydet() {
        KP_REQUIRE_DB(db);
        RezervasyonOrtami o(db);
        o.oda(QStringLiteral("101"), 4, QStringLiteral("DBL"));
        kp::ui::ScriptedMessages m;
        const qint64 r = o.rezervasyon(QStringLiteral("101"), QStringLiteral("R"), o.gun(0), o.gun(2), 2);
        TFRezBerIsl b;
        yeniPencere(b, o, r);
        // The board came as the card's description and shows as its code.
        QCOMPARE(kutusu<QComboBox>(b, "TXTKONTIPI")->currentText(), QStringLiteral("BB"));
        QCOMPARE(kutusu(b, "TXTCINSIYET")->text(), QStringLiteral("E"));
        QCOMPARE(kutusu(b, "TXTKIMTURU")->text(), QStringLiteral("D"));
        kutusu(b, "TXTAdSoyadi")->setText(QString(30, QLatin1Char('a')));
        kutusu(b, "TXTADRES")->setText(QString(50, QLatin1Char('b')));
        kutusu(b, "TXTIl")->setText(QString(30, QLatin1Char('c')));

        // Leaving a day after the guest is refused; the same day is accepted.
        kutusu<kp::ui::DateBox>(b, "TXTRCITAR")->setDate(o.gun(3));
        QVERIFY(!b.Kaydet());
        QCOMPARE(m.texts(), QStringList{BeraberFazlaKalamazMesaji});
        kutusu<kp::ui::DateBox>(b, "TXTRCITAR")->setDate(o.gun(2));
        QVERIFY(b.Kaydet());
        QCOMPARE(b.KayitModu(), 0);
        QCOMPARE(beraberDegeri(o, QStringLiteral("ADSOYADI")).toString().size(), 29);
        QCOMPARE(beraberDegeri(o, QStringLiteral("ADRES")).toString().size(), 49);
        QCOMPARE(beraberDegeri(o, QStringLiteral("IL")).toString().size(), 29);
        QCOMPARE(beraberDegeri(o, QStringLiteral("KONTIPI")).toString(), QStringLiteral("BB"));
        QCOMPARE(beraberDegeri(o, QStringLiteral("KISINO")).toInt(), 1);
        QCOMPARE(beraberDegeri(o, QStringLiteral("DURUM")).toString(), QStringLiteral("R"));
        QCOMPARE(Para::fromVariant(beraberDegeri(o, QStringLiteral("TOPODATL"))), Para::fromInt(100));
        for (const char* k : {"CARIKODU", "MEBSISNO", "GRUP", "CLT", "ALESIRA", "NSIRA", "MKODU", "FATNO"})
            QVERIFY2(beraberDegeri(o, QString::fromLatin1(k)).isNull(), k);

        // An edit keeps what outside programs wrote and audits with the long arrow.
        o.c().exec(QStringLiteral("UPDATE BERABER SET CLT = 'cilt', MKODU = 'M1', FATNO = 'F9', TARIH = NULL"));
        b.Duzelt();
        QCOMPARE(b.KayitModu(), 1);
        kutusu(b, "TXTTEL")->setText(QStringLiteral("555"));
        m.clear();
        QVERIFY(b.Kaydet());
        QCOMPARE(beraberDegeri(o, QStringLiteral("CLT")).toString(), QStringLiteral("cilt"));
        QCOMPARE(beraberDegeri(o, QStringLiteral("MKODU")).toString(), QStringLiteral("M1"));
        QCOMPARE(beraberDegeri(o, QStringLiteral("FATNO")).toString(), QStringLiteral("F9"));
        QVERIFY(!beraberDegeri(o, QStringLiteral("TARIH")).isNull());
        const QString log = o.c().scalar(QStringLiteral("SELECT DEGISIKLIK FROM LOG")).toString();
        QVERIFY2(log.contains(QStringLiteral("TEL:  --> 555/ ")), qPrintable(log));
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT TABLO FROM LOG")).toString(), QStringLiteral("REZER_BERABER"));
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT KULLANICI FROM LOG")).toString(), QStringLiteral("Ayşe Yılmaz"));
        QVERIFY(m.texts().isEmpty());

        // Checked in meanwhile: companions no longer change.
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET DURUM = 'C'"));
        b.Duzelt();
        kutusu(b, "TXTTEL")->setText(QStringLiteral("556"));
        QVERIFY(!b.Kaydet());
        QCOMPARE(m.texts(), QStringList{DegismisKayitMesaji});
        QCOMPARE(beraberDegeri(o, QStringLiteral("TEL")).toString(), QStringLiteral("555"));

        // An edit that does not say what the window read writes nothing.
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET DURUM = 'R'"));
        m.clear();
        QCOMPARE(BeraberKaydet(*o.dm, b.Kayit(), QDateTime::currentDateTime()), 0);
        QCOMPARE(m.texts(), QStringList{DegismisKayitMesaji});
        QCOMPARE(beraberDegeri(o, QStringLiteral("TEL")).toString(), QStringLiteral("555"));
    }

    void sil() {
        KP_REQUIRE_DB(db);
        RezervasyonOrtami o(db);
        kp::ui::ScriptedMessages m;
        const qint64 r = o.rezervasyon(QStringLiteral("101"), QStringLiteral("R"), o.gun(0), o.gun(2), 2);
        const qint64 b1 = o.beraber(r, QStringLiteral("101"), QStringLiteral("R"), o.gun(0), o.gun(2));
        const qint64 b2 = o.beraber(r, QStringLiteral("101"), QStringLiteral("R"), o.gun(0), o.gun(2));
        {
            TFRezBerIsl b;
            b.BeraberGoster(b1);
            m.answerYes();
            b.Sil();
            QCOMPARE(m.texts().last(), QStringLiteral("Silindi"));
        }
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM BERABER")), 1);
        const QString dokum = o.c().scalar(QStringLiteral("SELECT DEGISIKLIK FROM LOG WHERE ISLEM = 'SIL'")).toString();
        QVERIFY2(dokum.startsWith(QStringLiteral("ID       :") + QString::number(b1)), qPrintable(dokum));
        QVERIFY(dokum.contains(QStringLiteral("DOGUMYERI:")));
        // One line per column in the fixed order, each label 9 wide.
        QStringList etiketler;
        for (const QString& satir : dokum.split(QLatin1Char('\n')))
            etiketler << satir.left(10);
        QCOMPARE(etiketler.join(QLatin1Char('|')),
                 QStringLiteral("ID       :|RFNO     :|TARIH    :|ADSOYADI :|CINSIYET :|ODANO    :|NOTE     :|"
                                "KISINO   :|CARIKODU :|BABAADI  :|DOGUMYERI:|IL       :|ILCE     :|MEBSISNO :|"
                                "BANDROL  :|GRUP     :|ODAUCTL  :|TOPODATL :|ODATIPI  :|KONTIPI  :|UYE      :|"
                                "DURUM    :|GECE     :|RGTAR    :|RCITAR   :|ANAADI   :|TCKIMLIK :|DOGTAR   :|"
                                "UYRUK    :|KIMTURU  :|KIMSERINO:|CLT      :|ALESIRA  :|NSIRA    :|MEDHALI  :|"
                                "ADRES    :|MKODU    :|TEL      :|FATNO    :"));
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT TABLO FROM LOG")).toString(), QStringLiteral("REZER_BERABER"));

        o.dm->AyarYaz(QStringLiteral("HOTEL"), QStringLiteral("LogKaydet"), QStringLiteral("0"));
        TFRezBerIsl b;
        b.BeraberGoster(b2);
        m.answerYes();
        b.Sil();
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM BERABER")), 0);

        // Edited and saved in this window, then deleted from it: the window's own save is not
        // another desk's change.
        o.oda(QStringLiteral("101"), 4, QStringLiteral("DBL"));
        TFRezBerIsl c;
        yeniPencere(c, o, r);
        kutusu(c, "TXTAdSoyadi")->setText(QStringLiteral("Ali Veli"));
        QVERIFY(c.Kaydet());
        c.Duzelt();
        kutusu(c, "TXTTEL")->setText(QStringLiteral("555"));
        QVERIFY(c.Kaydet());
        m.answerYes();
        c.Sil();
        QCOMPARE(m.texts().last(), QStringLiteral("Silindi"));
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM BERABER")), 0);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM LOG")), 1);
        KP_VERIFY_NO_UNEXPECTED(m);
    }

    // A companion with a room of its own needs one free bed there.
    void kendiOdasi() {
        KP_REQUIRE_DB(db);
        RezervasyonOrtami o(db);
        o.oda(QStringLiteral("101"), 4, QStringLiteral("DBL"));
        o.oda(QStringLiteral("102"), 1, QStringLiteral("DBL"));
        kp::ui::ScriptedMessages m;
        const qint64 r = o.rezervasyon(QStringLiteral("101"), QStringLiteral("R"), o.gun(0), o.gun(2), 2);
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET GRUP = 'G'"));
        o.rezervasyon(QStringLiteral("102"), QStringLiteral("R"), o.gun(1), o.gun(3), 1);
        TFRezBerIsl b;
        yeniPencere(b, o, r, QStringLiteral("102"));
        kutusu(b, "TXTAdSoyadi")->setText(QStringLiteral("Yakın"));
        QVERIFY(!b.Kaydet());
        QCOMPARE(m.texts(), QStringList{YatakAzMesaji});
        kutusu<kp::ui::DateBox>(b, "TXTRCITAR")->setDate(o.gun(1));
        kutusu<QSpinBox>(b, "TXTGECE")->setValue(1);
        QVERIFY(b.Kaydet());
        // Saving it again (edit, same room and nights) does not count itself.
        b.Duzelt();
        QVERIFY(b.Kaydet());
    }

    // "F2 Ekle" with rooms of their own counts against the stored persons and children.
    void ekleSayisi() {
        KP_REQUIRE_DB(db);
        RezervasyonOrtami o(db);
        kp::ui::ScriptedMessages m;
        const qint64 r = o.rezervasyon(QStringLiteral("101"), QStringLiteral("R"), o.gun(0), o.gun(2), 1);
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET KACCOCUK = 1"));
        o.beraber(r, QStringLiteral("101"), QStringLiteral("R"), o.gun(0), o.gun(2));
        TFRezBerIsl b;
        yeniPencere(b, o, r);
        b.setKayitModu(0);
        b.Ekle();
        QCOMPARE(b.KayitModu(), 2);
        o.beraber(r, QStringLiteral("101"), QStringLiteral("R"), o.gun(0), o.gun(2));
        b.setKayitModu(0);
        b.Ekle();
        QCOMPARE(m.texts(), QStringList{KisiFazlaMesaji});
        // Sharing the guest's room: the card counted already.
        b.Kestaneodasec->setEnabled(false);
        b.Ekle();
        QCOMPARE(b.KayitModu(), 2);
    }

    // "&F Eski Rez Bul" on a black-listed name: answered yes, the black-list card shows that
    // name's entry before the past-guest search goes on.
    void eskiRezKaraListe() {
        KP_REQUIRE_DB(db);
        RezervasyonOrtami o(db);
        kp::ui::ScriptedMessages m;
        o.c().exec(QStringLiteral("INSERT INTO KARALISTE (ADSOYADI, ACIKLAMA) VALUES ('Başka Biri', 'Yok')"));
        o.c().exec(QStringLiteral("INSERT INTO KARALISTE (ADSOYADI, ACIKLAMA) VALUES ('Kara Kemal', 'Ödemedi')"));
        const qint64 r = o.rezervasyon(QStringLiteral("101"), QStringLiteral("R"), o.gun(0), o.gun(2), 2);
        TFRezBerIsl b;
        yeniPencere(b, o, r);
        kutusu(b, "TXTAdSoyadi")->setText(QStringLiteral("kara kemal"));
        QString gosterilen, sinif;
        QTimer bekci;
        bekci.setInterval(20);
        connect(&bekci, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w)
                return;
            bekci.stop();
            sinif = QString::fromLatin1(w->metaObject()->className());
            if (auto* ad = w->findChild<QLineEdit*>(QStringLiteral("TXTADSOYADI")))
                gosterilen = ad->text();
            w->hide();
        });
        bekci.start();
        m.answerYes();
        b.EskiRezBul();
        QCOMPARE(sinif, QStringLiteral("TfKaraIsl"));
        QCOMPARE(gosterilen, QStringLiteral("Kara Kemal"));
        QCOMPARE(m.texts(), QStringList{QStringLiteral("Misafir Kara Liste\r\nListeye bakmak ister misiniz")});
        KP_VERIFY_NO_UNEXPECTED(m);
    }
};

QTEST_MAIN(tst_RezBerIsl)
#include "tst_rezberaber.moc"
