// The room status list and the housekeeping sheet windows offscreen.
#include "tests/fixtures/testdb.h"
#include "tests/rooms/otel_fixture.h"

#include "platform/sys/paths.h"
#include "platform/ui/scripted_messages.h"
#include "rooms/odaisleri_pencere.h"
#include "hotel/cikti.h"
#include "hotel/oturum.h"
#include "tests/fixtures/secici_onizleme.h"

#include "platform/ui/typed_boxes.h"
#include <QPushButton>
#include <QTableView>
#include <QtTest/QTest>

namespace {

// Rooms 101 and 102, and a guest in 101 from yesterday to tomorrow.
qint64 konukluIkiOda(OtelOrtami& o, const QString& ad) {
    o.oda(QStringLiteral("101"));
    o.oda(QStringLiteral("102"));
    OtelOrtami::Rez r;
    r.ad = ad;
    r.oda = QStringLiteral("101");
    r.giris = o.bugun.addDays(-1);
    r.cikis = o.bugun.addDays(1);
    return o.rez(r);
}

} // namespace

class tst_OdaListesi : public QObject {
    Q_OBJECT
private Q_SLOTS:

    void init() {
        oturum() = Oturum{};
        oturum().AktifKullanici.KAdi = QStringLiteral("ayse");
        oturum().AktifKullanici.EKLE = oturum().AktifKullanici.SIL = oturum().AktifKullanici.DUZELT = true;
    }

    void odaIsleri() {
        KP_REQUIRE_DB(db);
        OtelOrtami o(db);
        kp::sys::Paths::setProgramFolder(db.tempPath());
        konukluIkiOda(o, QStringLiteral("Ali"));
        kp::ui::ScriptedMessages mesajlar;
        TFOdaIsleri f;
        f.show();
        QCOMPARE(f.grid()->footerText(QStringLiteral("ODANO")), QStringLiteral("2"));
        // The occupancy and bed columns stay in the list, hidden until the user shows them.
        for (const char* alan : {"ODURUM", "DYATAK", "BYATAK", "TEMIZ"})
            QCOMPARE(f.grid()->view()->isColumnHidden(f.grid()->columnOf(QString::fromLatin1(alan))),
                     qstrcmp(alan, "TEMIZ") != 0);
        // Esc closes the list, a filter typed in the grid or not.
        f.grid()->setColumnFilter(QStringLiteral("ODANO"), QStringLiteral("10"));
        QTest::keyClick(f.grid()->view(), Qt::Key_Escape);
        QVERIFY(!f.isVisible());
        f.show();
        QVERIFY(DMSTOK->QODAIS.locate(QStringLiteral("ODANO"), QStringLiteral("101")));
        f.ArizaliYap();
        QCOMPARE(mesajlar.texts(), QStringList{QStringLiteral("Oda DOLU işlem yapılamaz")});
        QVERIFY(DMSTOK->QODAIS.locate(QStringLiteral("ODANO"), QStringLiteral("102")));
        f.ArizaliYap();
        QCOMPARE(o.durum(QStringLiteral("102")), QStringLiteral("ARIZALI"));
        QCOMPARE(DMSTOK->QODAIS.field(QStringLiteral("ODANO")).asString(), QStringLiteral("102"));
        f.FormShow();
        QCOMPARE(o.durum(QStringLiteral("102")), QStringLiteral("ARIZALI"));
        mesajlar.answerNo();
        f.TumOdalariTemizle();
        mesajlar.answerYes();
        db.conn().exec(QStringLiteral("UPDATE ODAOZELLIK SET TEMIZ = 'Kirli'"));
        f.TumOdalariTemizle();
        QCOMPARE(o.temiz(QStringLiteral("101")), QStringLiteral("Temiz"));
        QVERIFY(DMSTOK->QODAIS.locate(QStringLiteral("ODANO"), QStringLiteral("102")));
        f.ArizaGiderildi();
        QCOMPARE(o.durum(QStringLiteral("102")), QStringLiteral("BOŞ"));
        KP_VERIFY_NO_UNEXPECTED(mesajlar);
    }

    void temizlikListesi() {
        KP_REQUIRE_DB(db);
        OtelOrtami o(db);
        kp::sys::Paths::setProgramFolder(db.tempPath());
        o.oda(QStringLiteral("101"));
        o.oda(QStringLiteral("102"));
        db.conn().exec(QStringLiteral("INSERT INTO TEMPERSONEL (KODU, ADISOYADI) VALUES ('T1', 'Gül Temiz')"));
        kp::ui::ScriptedMessages mesajlar;
        TFOdaHouseKeeping f;
        f.show();
        f.Filtrele();
        QCOMPARE(f.QTEMIZ->recordCount(), 0);
        mesajlar.answerYes();
        f.TemizlikListesiHazirla();
        QCOMPARE(f.QTEMIZ->recordCount(), 2);
        f.TemizlikListesiHazirla();   // the sheet on screen
        QCOMPARE(mesajlar.texts().last(), QStringLiteral("KAYIT İŞLENMİŞ TEKRAR OLUŞTURULAMAZ"));
        QVERIFY(f.TemizlikciAta(QStringLiteral("Gül Temiz")));
        f.QTEMIZ->post();
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM HOUSEODALAR WHERE TKODU = 'T1'")), 1);
        QCOMPARE(f.QTEMIZ->field(QStringLiteral("TADI")).asString(), QStringLiteral("Gül Temiz"));
        // Another day on the picker: neither preparing nor deleting acts.
        f.DTTARIH->setDate(o.bugun.addDays(1));
        f.GunlukListeSil();
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM HOUSEODALAR")), 2);
        f.DTTARIH->setDate(o.bugun);
        mesajlar.answerNo();
        f.GunlukListeSil();
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM HOUSEODALAR")), 2);
        mesajlar.answerYes();
        f.GunlukListeSil();
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM HOUSEODALAR")), 0);
        KP_VERIFY_NO_UNEXPECTED(mesajlar);
    }

    // "F12 Yazdır" of the sheet: under "Kişi" the occupants (a main guest and a companion, not
    // the beds) and their total, the housekeeping state under "H Durum" after "Temizlik", and
    // the cleaner by name.
    void temizlikYazdir() {
        KP_REQUIRE_DB(db);
        OtelOrtami o(db);
        kp::sys::Paths::setProgramFolder(db.tempPath());
        o.beraber(konukluIkiOda(o, QStringLiteral("Ali Kaya")), QStringLiteral("Ayşe Kaya"), QStringLiteral("101"),
                  QStringLiteral("C"), o.bugun.addDays(-1), o.bugun.addDays(1));
        db.conn().exec(QStringLiteral("INSERT INTO TEMPERSONEL (KODU, ADISOYADI) VALUES ('T1', 'Gül Temiz')"));
        kp::ui::ScriptedMessages mesajlar;
        kp::ui::ListWindow::setPrintHandler(ListeYazdir);
        TFOdaHouseKeeping f;
        f.show();
        mesajlar.answerYes();
        f.TemizlikListesiHazirla();
        QVERIFY(f.QTEMIZ->locate(QStringLiteral("ODANO"), QStringLiteral("101")));
        QVERIFY(f.TemizlikciAta(QStringLiteral("Gül Temiz")));
        f.QTEMIZ->setValue(QStringLiteral("HDURUM"), QStringLiteral("Yapılacak"));
        f.QTEMIZ->post();
        const QString t = SeciciOnizlemesi([&] { f.findChild<QPushButton*>(QStringLiteral("Yazdir"))->click(); })
                              .simplified();
        kp::ui::ListWindow::setPrintHandler({});
        QVERIFY2(t.contains(QStringLiteral("Kişi Giriş Çıkış Temizlik H Durum Personel Açıklama")), qPrintable(t));
        QVERIFY2(t.contains(QStringLiteral("Yapılacak Gül Temiz Ayşe Kaya")), qPrintable(t));
        QVERIFY2(t.contains(QStringLiteral("Kişi toplamı: 2")), qPrintable(t));
        KP_VERIFY_NO_UNEXPECTED(mesajlar);
    }
};

QTEST_MAIN(tst_OdaListesi)
#include "tst_odalistesi.moc"
