// The stay's companion card: the departure limit from the stored stay, the room required, the
// room marked only when it is the companion's own, the stay's columns and audit, the price of a
// new companion, and the early check-out.
#include "tests/fixtures/testdb.h"
#include "tests/fixtures/misafir_ortami.h"
#include "tests/fixtures/secici_onizleme.h"

#include "app/komutlar.h"
#include "platform/ui/scripted_messages.h"
#include "reservations/rezberaber.h"
#include "hotel/programtarihi.h"
#include "platform/sys/paths.h"
#include "stays/konakberisl.h"

#include <QComboBox>
#include "platform/ui/typed_boxes.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QTimer>
#include <QtTest/QTest>

using kp::Para;
using kp::test::MisafirOrtami;

namespace {

// A box of the window, found by its control name as the grid layouts and the shots know it.
template <class T = QLineEdit> T* kutusu(QWidget& w, const char* ad) {
    return w.findChild<T*>(QString::fromLatin1(ad));
}

struct Otel {
    explicit Otel(kp::test::TestDb& db) : o(db, QDate::currentDate()) {
        auto ex = [this](const char* sql) { o.c().exec(QString::fromUtf8(sql)); };
        ex("INSERT INTO KONAKTIPI (KODU, ACIKLAMA) VALUES ('ÜYE', 'Üye')");
        ex("INSERT INTO KONAKTIPI (KODU, ACIKLAMA) VALUES ('ÇOCUK', 'Çocuk')");
        ex("INSERT INTO PANTIPI (PANTIPI, ACIKLAMA) VALUES ('BB', 'Oda Kahvaltı')");
        ex("INSERT INTO ODATIPI (OTIPNO, OTIP) VALUES ('DBL', 'Çift')");
        ex("INSERT INTO ODAFIYAT (ODATIP, MISAFIRTIPI, KISIFIYAT) VALUES ('DBL', 'ÇOCUK', 40)");
        o.oda(QStringLiteral("101"), 3, QStringLiteral("DBL"));
        o.oda(QStringLiteral("102"), 3, QStringLiteral("DBL"));
        ex("UPDATE ODAOZELLIK SET ODURUM = 'BOŞ'");
        konak = o.rezervasyon(QStringLiteral("101"), QStringLiteral("C"), o.gun(-1), o.gun(2), 2, QStringLiteral("Ali Veli"));
    }
    void grup(const char* g) {
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET GRUP = :G"), {{QStringLiteral("G"), QString::fromLatin1(g)}});
    }
    // A new companion as the stay card opens it.
    void yeni(TFKonakBerIsl& b, const QString& oda) {
        b.UyrukDoldur(QStringLiteral("1"));
        b.MisafirTipiDoldur(QStringLiteral("ÜYE"));
        b.OdaTipiDoldur(QStringLiteral("DBL"));
        b.YeniKonakBeraber(konak, oda, QStringLiteral("Oda Kahvaltı"), QStringLiteral("F-9"), QStringLiteral("Ankara"),
                           o.gun(-1), o.gun(2), 3, Para::fromInt(50), QStringLiteral("Çankaya"), QStringLiteral("Ankara"),
                           QStringLiteral("C01"));
        kutusu(b, "TXTAdSoyadi")->setText(QStringLiteral("Zeynep Veli"));
    }
    QString durum(const QString& oda) {
        return o.c().scalar(QStringLiteral("SELECT ODURUM FROM ODAOZELLIK WHERE ODANO = :O"), {{QStringLiteral("O"), oda}}).toString();
    }
    MisafirOrtami o;
    qint64 konak = 0;
};

} // namespace

class tst_KonakBerIsl : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The past-guest search opens through the opener the application sets.
    void initTestCase() { AcicilariBagla(); }

    void kaydet_data() {
        QTest::addColumn<QString>("grup");
        QTest::addColumn<QString>("oda");       // the companion's room
        QTest::addColumn<int>("cikis");         // departure, days from the program date
        QTest::addColumn<QString>("mesaj");     // "" saved
        QTest::addColumn<QString>("odaDurumu"); // of the companion's room afterwards
        QTest::newRow("aynı oda") << "T" << "101" << 2 << "" << "BOŞ";
        QTest::newRow("kendi odası") << "G" << "102" << 2 << "" << "DOLU";
        QTest::newRow("oda yok") << "G" << "" << 2 << "-Oda no girin" << "";
        QTest::newRow("konaklamadan sonra çıkış") << "G" << "102" << 3 << BeraberFazlaKalamazMesaji << "BOŞ";
    }
    void kaydet() {
        QFETCH(QString, grup);
        QFETCH(QString, oda);
        QFETCH(int, cikis);
        QFETCH(QString, mesaj);
        QFETCH(QString, odaDurumu);
        KP_REQUIRE_DB(db);
        Otel t(db);
        kp::ui::ScriptedMessages msgs;
        t.grup(grup.toLatin1().constData());
        TFKonakBerIsl b;
        t.yeni(b, oda);
        kutusu<kp::ui::DateBox>(b, "TXTRCITAR")->setDate(t.o.gun(cikis));
        kutusu(b, "TXTMEBSISNO")->setText(QStringLiteral("M-7"));
        const bool kaydedildi = b.Kaydet();
        QCOMPARE(kaydedildi, mesaj.isEmpty());
        QCOMPARE(msgs.texts(), mesaj.isEmpty() ? QStringList{} : QStringList{mesaj});
        if (!odaDurumu.isEmpty())
            QCOMPARE(t.durum(oda), odaDurumu);
        if (!kaydedildi) {
            QCOMPARE(t.o.say(QStringLiteral("SELECT COUNT(*) FROM BERABER")), 0);
            return;
        }
        QSqlQuery s = t.o.c().select(QStringLiteral("SELECT DURUM, CARIKODU, FATNO, MEBSISNO, KONTIPI, RFNO FROM BERABER"));
        QVERIFY(s.next());
        QCOMPARE(s.value(0).toString(), QStringLiteral("C"));
        QCOMPARE(s.value(1).toString(), QStringLiteral("C01"));
        QCOMPARE(s.value(2).toString(), QStringLiteral("F-9"));
        QCOMPARE(s.value(3).toString(), QStringLiteral("M-7"));
        QCOMPARE(s.value(4).toString(), QStringLiteral("BB"));
        QCOMPARE(s.value(5).toLongLong(), t.konak);
    }

    // A new companion takes the price of its types; a stored one keeps its rate.
    void fiyat() {
        KP_REQUIRE_DB(db);
        Otel t(db);
        kp::ui::ScriptedMessages msgs;
        t.grup("T");
        TFKonakBerIsl b;
        t.yeni(b, QStringLiteral("101"));
        kutusu<QComboBox>(b, "cbMisafirTipi")->setCurrentText(QStringLiteral("ÇOCUK"));
        QCOMPARE(kutusu(b, "TXTODAUCTL")->text(), QStringLiteral("40,00"));
        kutusu<QComboBox>(b, "cbMisafirTipi")->setCurrentText(QStringLiteral("ÜYE"));
        QCOMPARE(kutusu(b, "TXTODAUCTL")->text(), QStringLiteral("0,00"));
        QVERIFY(b.Kaydet());
        b.Duzelt();
        QCOMPARE(b.KayitModu(), 1);
        kutusu(b, "TXTODAUCTL")->setText(QStringLiteral("25,00"));
        kutusu<QComboBox>(b, "cbMisafirTipi")->setCurrentText(QStringLiteral("ÇOCUK"));
        QCOMPARE(kutusu(b, "TXTODAUCTL")->text(), QStringLiteral("25,00"));
        QVERIFY(b.Kaydet());
        QCOMPARE(t.o.say(QStringLiteral("SELECT COUNT(*) FROM LOG WHERE TABLO = 'KONAK_BERABER'")), 1);
    }

    // The early check-out moves the companion to 'G' and leaves the room and the departure.
    void erkenCikis() {
        KP_REQUIRE_DB(db);
        Otel t(db);
        kp::ui::ScriptedMessages msgs;
        const qint64 id = t.o.beraber(t.konak, QStringLiteral("102"), QStringLiteral("C"), t.o.gun(-1), t.o.gun(2));
        t.o.c().exec(QStringLiteral("UPDATE ODAOZELLIK SET ODURUM = 'DOLU' WHERE ODANO = '102'"));
        TFKonakBerIsl b;
        b.Goster(id);
        msgs.answerYes();
        b.OtelCikar();
        KP_VERIFY_NO_UNEXPECTED(msgs);
        QCOMPARE(msgs.texts(), (QStringList{QStringLiteral("Otelden çıkışı yapılacak\r\nEmin Misiniz"), QStringLiteral("Çıkış Yapıldı")}));
        QCOMPARE(t.o.c().scalar(QStringLiteral("SELECT DURUM FROM BERABER")).toString(), QStringLiteral("G"));
        QCOMPARE(TarihDegeri(t.o.c().scalar(QStringLiteral("SELECT RCITAR FROM BERABER"))), t.o.gun(2));
        QCOMPARE(t.durum(QStringLiteral("102")), QStringLiteral("DOLU"));
    }

    // "Byn. Yaz" on a shown companion: the declaration names the companion's nationality by
    // its country (the code where no country has it) and the main guest's identity number in
    // brackets only when there is one.
    void beyanYaz_data() {
        QTest::addColumn<QString>("uyruk");
        QTest::addColumn<QString>("asilTc");
        QTest::addColumn<QStringList>("beklenen");
        QTest::newRow("ülke") << "DE" << "10000000146"
                              << QStringList{"Uyruk Almanya", "Asıl misafir: Ali Veli (10000000146), oda 101"};
        QTest::newRow("Türkiye, asılın numarası yok") << "1" << ""
                                                      << QStringList{"Uyruk Türkiye", "Asıl misafir: Ali Veli, oda 101"};
        QTest::newRow("listede olmayan kod") << "ZZ" << "" << QStringList{"Uyruk ZZ"};
    }
    void beyanYaz() {
        QFETCH(QString, uyruk);
        QFETCH(QString, asilTc);
        QFETCH(QStringList, beklenen);
        KP_REQUIRE_DB(db);
        Otel t(db);
        kp::sys::Paths::setProgramFolder(db.tempPath());
        kp::ui::ScriptedMessages msgs;
        t.grup("T");
        TFKonakBerIsl b;
        t.yeni(b, QStringLiteral("101"));
        QVERIFY(b.Kaydet());
        const qint64 id = kutusu(b, "TXTID")->text().toLongLong();
        t.o.c().exec(QStringLiteral("UPDATE BERABER SET UYRUK = :U"), {{QStringLiteral("U"), uyruk}});
        t.o.c().exec(QStringLiteral("UPDATE REZERVAS SET TCKIMLIK = :T"), {{QStringLiteral("T"), asilTc}});
        b.Goster(id);
        const QString metin =
            SeciciOnizlemesi([&] { kutusu<QPushButton>(b, "BTNBYNYAZ")->click(); }).simplified();
        QVERIFY2(metin.contains(QStringLiteral("Zeynep Veli")), qPrintable(metin));
        for (const QString& parca : beklenen)
            QVERIFY2(metin.contains(parca), qPrintable(parca + QStringLiteral("\n---\n") + metin));
        KP_VERIFY_NO_UNEXPECTED(msgs);
    }

    // The card's own "F2 Ekle", "F8 Düzelt" and "&F Bul" keep the stay's ways: the date warning
    // when the program date is not today, the identity kind kept, the board descriptions
    // offered once, the stay's stored account, and the past-guest list captioned for a stay's
    // companion without the black-list question.
    void karttakiKomutlar() {
        KP_REQUIRE_DB(db);
        Otel t(db);
        kp::ui::ScriptedMessages msgs;
        t.grup("G");
        TFKonakBerIsl b;
        t.yeni(b, QStringLiteral("102"));
        kutusu(b, "TXTKIMTURU")->setText(QStringLiteral("P"));
        QVERIFY(b.Kaydet());
        const qint64 id = kutusu(b, "TXTID")->text().toLongLong();
        t.o.c().exec(QStringLiteral("UPDATE PTARIH SET TARIH = :T"), {{QStringLiteral("T"), QDate::currentDate().addDays(1)}});
        msgs.clear();
        b.Ekle();
        QCOMPARE(b.KayitModu(), 2);
        QCOMPARE(msgs.texts(), QStringList{QStringLiteral(
                                   " T A R İ H   U Y A R I S I  \r\n Giriş tarihi günün tarihi değil\r\n Tarihleri kontrol edin")});
        QCOMPARE(kutusu(b, "TXTKIMTURU")->text(), QStringLiteral("P"));
        QComboBox* pansiyon = kutusu<QComboBox>(b, "TXTKONTIPI");
        int aciklamalar = 0;
        for (int i = 0; i < pansiyon->count(); ++i)
            aciklamalar += pansiyon->itemText(i) == QStringLiteral("Oda Kahvaltı");
        QCOMPARE(aciklamalar, 1);

        b.Goster(id);
        t.o.c().exec(QStringLiteral("UPDATE REZERVAS SET CARIKODU = 'C02'"));
        b.Duzelt();
        QCOMPARE(b.KayitModu(), 1);
        QCOMPARE(kutusu(b, "TXTCARIKODU")->text(), QStringLiteral("C02"));

        t.o.c().exec(QStringLiteral("INSERT INTO KARALISTE (ADSOYADI, ACIKLAMA) VALUES ('Ali', 'Borç')"));
        kutusu(b, "TXTAdSoyadi")->setText(QStringLiteral("Ali"));
        QString baslik;
        QTimer bekci;
        bekci.setInterval(20);
        connect(&bekci, &QTimer::timeout, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                bekci.stop();
                baslik = w->windowTitle();
                w->hide();
            }
        });
        bekci.start();
        msgs.clear();
        b.EskiRezBul();
        QCOMPARE(baslik, QStringLiteral("Misafir Yakını Seç Konaklama"));
        KP_VERIFY_NO_UNEXPECTED(msgs);
        QVERIFY(msgs.texts().isEmpty());
    }
};

QTEST_MAIN(tst_KonakBerIsl)
#include "tst_konakberisl.moc"
