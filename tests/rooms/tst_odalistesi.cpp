// The room status list and the housekeeping sheet windows offscreen.
#include "tests/fixtures/testdb.h"
#include "tests/rooms/otel_fixture.h"

#include "platform/sys/paths.h"
#include "platform/ui/scripted_messages.h"
#include "rooms/odadurum.h"
#include "rooms/odaisleri.h"
#include "rooms/odaisleri_pencere.h"
#include "hotel/cikti.h"
#include "hotel/oturum.h"
#include "tests/fixtures/secici_onizleme.h"

#include "platform/ui/typed_boxes.h"
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QtTest/QTest>
#include <memory>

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

// The sheet of the program date prepared for rooms 101 and 102 with two cleaners on the staff
// list, and the sheet window shown and active (becoming active shows the picker's day), for a
// user with or without the right to change.
struct SayfaOrtami {
    SayfaOrtami(kp::test::TestDb& db, bool duzelt) : o(db) {
        kp::sys::Paths::setProgramFolder(db.tempPath());
        oturum().AktifKullanici.DUZELT = duzelt;
        o.oda(QStringLiteral("101"));
        o.oda(QStringLiteral("102"));
        db.conn().exec(QStringLiteral("INSERT INTO TEMPERSONEL (KODU, ADISOYADI) VALUES ('T1', 'Gül Temiz'),"
                                      " ('T2', 'Ali Yıldız')"));
        TemizlikListesiHazirla(db.conn(), o.bugun, QStringLiteral("ayse"));
        f = std::make_unique<TFOdaHouseKeeping>();
        f->show();
        f->activateWindow();
        etkin = QTest::qWaitForWindowActive(f.get()) && f->QTEMIZ->recordCount() == 2;
    }
    OtelOrtami o;
    kp::ui::ScriptedMessages mesajlar;
    std::unique_ptr<TFOdaHouseKeeping> f;
    bool etkin = false;
};

// Puts the grid's current cell on the field of the room's row, the focus in the grid.
void hucreyeGit(TFOdaHouseKeeping& f, const QString& oda, const QString& alan) {
    QVERIFY(f.QTEMIZ->locate(QStringLiteral("ODANO"), oda));
    QTableView* v = f.grid()->view();
    v->setCurrentIndex(f.grid()->model()->index(f.QTEMIZ->recNo(), f.grid()->columnOf(alan)));
    v->setFocus();
}

// The cleaner of the room's row picked by keys: the first letters of the name typed into the
// "TADI" cell, then Enter.
void temizlikciSec(TFOdaHouseKeeping& f, const QString& oda, const QString& harfler) {
    hucreyeGit(f, oda, QStringLiteral("TADI"));
    QTest::keyClicks(f.grid()->view(), harfler.left(1));
    QTest::keyClicks(QApplication::focusWidget(), harfler.mid(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
}

QVariant sayfaDegeri(OtelOrtami& o, const QString& oda, const QString& kolon) {
    return o.db.conn().scalar(QStringLiteral("SELECT %1 FROM HOUSEODALAR WHERE ODANO = :N").arg(kolon),
                              {{QStringLiteral("N"), oda}});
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
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        temizlikciSec(f, QStringLiteral("101"), QStringLiteral("G"));
        QVERIFY(f.grid()->postPending());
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
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        temizlikciSec(f, QStringLiteral("101"), QStringLiteral("G"));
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

    // "Arıza İşlemleri" > "Seçili Odayı Arızalı yap" on a room the list shows 'BOŞ' because its
    // guest leaves today: refused while anyone is in house in it.
    void arizaliYap_data() {
        QTest::addColumn<QString>("konuk");     // who is in room 101, leaving today
        QTest::addColumn<bool>("reddedilir");
        QTest::newRow("a guest leaving today") << QStringLiteral("ana") << true;
        QTest::newRow("a companion alone in the room leaving today") << QStringLiteral("beraber") << true;
        QTest::newRow("an empty room (guard)") << QString() << false;
    }

    void arizaliYap() {
        QFETCH(QString, konuk);
        QFETCH(bool, reddedilir);
        KP_REQUIRE_DB(db);
        OtelOrtami o(db);
        kp::sys::Paths::setProgramFolder(db.tempPath());
        o.oda(QStringLiteral("101"));
        o.oda(QStringLiteral("102"));
        OtelOrtami::Rez r;
        r.ad = QStringLiteral("Ali Kaya");
        r.oda = konuk == QLatin1String("ana") ? QStringLiteral("101") : QStringLiteral("102");
        r.giris = o.bugun.addDays(-2);
        r.cikis = konuk == QLatin1String("ana") ? o.bugun : o.bugun.addDays(3);
        if (!konuk.isEmpty()) {
            const qint64 id = o.rez(r);
            if (konuk == QLatin1String("beraber"))
                o.beraber(id, QStringLiteral("Ayşe Kaya"), QStringLiteral("101"), QStringLiteral("C"),
                          o.bugun.addDays(-2), o.bugun);
        }
        OdaDurumYenile(db.conn());
        kp::ui::ScriptedMessages mesajlar;
        TFOdaIsleri f;
        f.show();
        // Opening frees the rooms of guests leaving today.
        QVERIFY(DMSTOK->QODAIS.locate(QStringLiteral("ODANO"), QStringLiteral("101")));
        QCOMPARE(DMSTOK->QODAIS.field(QStringLiteral("ODURUM")).asString(), QStringLiteral("BOŞ"));
        auto* menu = f.findChild<QPushButton*>(QStringLiteral("ArizaIslemleri"));
        QVERIFY(menu && menu->menu());
        QCOMPARE(menu->text(), QStringLiteral("Arıza İşlemleri"));
        QAction* komut = menu->menu()->findChild<QAction*>(QStringLiteral("ArizaliYap"));
        QVERIFY(komut);
        QCOMPARE(komut->text(), QStringLiteral("Seçili Odayı Arızalı yap"));
        komut->trigger();
        QCOMPARE(mesajlar.texts(), reddedilir ? QStringList{QStringLiteral("Oda DOLU işlem yapılamaz")} : QStringList{});
        QCOMPARE(o.durum(QStringLiteral("101")), reddedilir ? QStringLiteral("BOŞ") : QStringLiteral("ARIZALI"));
        KP_VERIFY_NO_UNEXPECTED(mesajlar);
    }

    // The sheet by keys: the cleaner picked from the staff names, a state or a note typed and
    // taken with Enter, then the window closed or left for another row. What was entered is
    // stored; a cell still being typed is kept by "İptal Kapat" as leaving the cell keeps it,
    // and dropped by Esc; a user without the right to change types nothing in.
    void temizlikKlavye_data() {
        QTest::addColumn<bool>("duzelt");
        QTest::addColumn<QString>("alan");       // the grid column typed into
        QTest::addColumn<QString>("tuslar");
        QTest::addColumn<bool>("enter");         // the cell taken with Enter
        QTest::addColumn<QString>("son");        // "kapat": "İptal Kapat", "esc", "asagi": Down
        QTest::addColumn<bool>("filtre");        // a filter typed in the grid first
        QTest::addColumn<QString>("kolon");      // the column stored
        QTest::addColumn<QString>("beklenen");   // "": nothing stored
        QTest::newRow("note, Enter, İptal Kapat") << true << "HACIKLAMA" << "Havlu" << true << "kapat" << false
                                                  << "HACIKLAMA" << "Havlu";
        QTest::newRow("state, Enter, Esc") << true << "HDURUM" << "Bitti" << true << "esc" << false << "HDURUM"
                                           << "Bitti";
        QTest::newRow("note, Enter, Esc with a filter set") << true << "HACIKLAMA" << "Havlu" << true << "esc"
                                                            << true << "HACIKLAMA" << "Havlu";
        QTest::newRow("cleaner by keys, Enter, İptal Kapat") << true << "TADI" << "A" << true << "kapat" << false
                                                             << "TKODU" << "T2";
        QTest::newRow("cleaner by keys, Enter, Down") << true << "TADI" << "G" << true << "asagi" << false
                                                      << "TKODU" << "T1";
        QTest::newRow("a note still being typed, Esc: dropped") << true << "HACIKLAMA" << "Havlu" << false << "esc"
                                                                << false << "HACIKLAMA" << "";
        // These rows read "dropped" while the click on "İptal Kapat" threw the open cell away.
        QTest::newRow("a note still being typed, İptal Kapat: kept")
            << true << "HACIKLAMA" << "Havlu" << false << "kapat" << false << "HACIKLAMA" << "Havlu";
        QTest::newRow("a note still being typed, a filter set, İptal Kapat: kept")
            << true << "HACIKLAMA" << "Havlu" << false << "kapat" << true << "HACIKLAMA" << "Havlu";
        QTest::newRow("a cleaner still being picked, İptal Kapat: kept")
            << true << "TADI" << "A" << false << "kapat" << false << "TKODU" << "T2";
        QTest::newRow("no right to change: a note") << false << "HACIKLAMA" << "Havlu" << true << "asagi" << false
                                                    << "HACIKLAMA" << "";
        QTest::newRow("no right to change: a cleaner (guard)") << false << "TADI" << "G" << true << "kapat" << false
                                                       << "TKODU" << "";
    }

    void temizlikKlavye() {
        QFETCH(bool, duzelt);
        QFETCH(QString, alan);
        QFETCH(QString, tuslar);
        QFETCH(bool, enter);
        QFETCH(QString, son);
        QFETCH(bool, filtre);
        QFETCH(QString, kolon);
        QFETCH(QString, beklenen);
        KP_REQUIRE_DB(db);
        SayfaOrtami s(db, duzelt);
        QVERIFY(s.etkin);
        TFOdaHouseKeeping& f = *s.f;
        if (filtre)
            f.grid()->setColumnFilter(QStringLiteral("ODANO"), QStringLiteral("10"));
        hucreyeGit(f, QStringLiteral("101"), alan);
        QTest::keyClicks(f.grid()->view(), tuslar.left(1));
        QTest::keyClicks(QApplication::focusWidget(), tuslar.mid(1));
        if (enter) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents();
            // Enter ends the cell; the focus stays in the grid for the next one.
            if (duzelt)
                QCOMPARE(QApplication::focusWidget(), f.grid()->view());
        }
        if (son == QLatin1String("kapat")) {
            f.findChild<QPushButton*>(QStringLiteral("Kapat"))->click();
        } else if (son == QLatin1String("esc")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else {
            hucreyeGit(f, QStringLiteral("101"), alan);
            QTest::keyClick(f.grid()->view(), Qt::Key_Down);
        }
        QCOMPARE(f.isVisible(), son == QLatin1String("asagi"));
        const QVariant v = sayfaDegeri(s.o, QStringLiteral("101"), kolon);
        QCOMPARE(v.isNull() ? QString() : v.toString(), beklenen);
        if (son == QLatin1String("asagi"))
            QCOMPARE(f.QTEMIZ->field(QStringLiteral("ODANO")).asString(), QStringLiteral("102"));
        KP_VERIFY_NO_UNEXPECTED(s.mesajlar);
    }

    // F2 is the sheet's "F2 Hazırla" wherever the focus stands, also on a cell the grid would
    // open for typing: with the day's sheet on screen it is refused, and no cell opens.
    void temizlikF2_data() {
        QTest::addColumn<QString>("odak");   // "hucre": a note cell of the grid, "tarih": the date box
        QTest::newRow("in the grid, on a note cell") << "hucre";
        QTest::newRow("in the date box (guard)") << "tarih";
    }

    void temizlikF2() {
        QFETCH(QString, odak);
        KP_REQUIRE_DB(db);
        SayfaOrtami s(db, true);
        QVERIFY(s.etkin);
        TFOdaHouseKeeping& f = *s.f;
        QWidget* kutu = f.DTTARIH;
        if (odak == QLatin1String("hucre")) {
            hucreyeGit(f, QStringLiteral("101"), QStringLiteral("HACIKLAMA"));
            kutu = f.grid()->view();
        } else {
            kutu->setFocus();
        }
        QTRY_COMPARE(QApplication::focusWidget(), kutu);
        QTest::keyClick(kutu, Qt::Key_F2);
        QCOMPARE(s.mesajlar.texts(), QStringList{QStringLiteral("KAYIT İŞLENMİŞ TEKRAR OLUŞTURULAMAZ")});
        QCOMPARE(QApplication::focusWidget(), kutu);
        QCOMPARE(f.QTEMIZ->state(), kp::db::Dataset::State::Browse);
        KP_VERIFY_NO_UNEXPECTED(s.mesajlar);
    }

    // The write of a row tests the right again: a row changed without the right is dropped, not
    // written.
    void temizlikYetkisizKayit() {
        KP_REQUIRE_DB(db);
        SayfaOrtami s(db, true);
        QVERIFY(s.etkin);
        TFOdaHouseKeeping& f = *s.f;
        hucreyeGit(f, QStringLiteral("101"), QStringLiteral("HACIKLAMA"));
        f.QTEMIZ->edit();
        f.QTEMIZ->setValue(QStringLiteral("HACIKLAMA"), QStringLiteral("Havlu"));
        oturum().AktifKullanici.DUZELT = false;
        QVERIFY(f.grid()->postPending());
        QCOMPARE(f.QTEMIZ->state(), kp::db::Dataset::State::Browse);
        QVERIFY(sayfaDegeri(s.o, QStringLiteral("101"), QStringLiteral("HACIKLAMA")).isNull());
        KP_VERIFY_NO_UNEXPECTED(s.mesajlar);
    }

    // "F5 Düzelt" puts the current row into editing with the focus in the grid; without the
    // right it does nothing (guards).
    void temizlikDuzelt_data() {
        QTest::addColumn<bool>("duzelt");
        QTest::newRow("with the right (guard)") << true;
        QTest::newRow("without the right (guard)") << false;
    }

    void temizlikDuzelt() {
        QFETCH(bool, duzelt);
        KP_REQUIRE_DB(db);
        SayfaOrtami s(db, duzelt);
        QVERIFY(s.etkin);
        TFOdaHouseKeeping& f = *s.f;
        f.DTTARIH->setFocus();
        QTest::keyClick(f.DTTARIH, Qt::Key_F5);
        QCOMPARE(f.QTEMIZ->state(), duzelt ? kp::db::Dataset::State::Edit : kp::db::Dataset::State::Browse);
        if (duzelt)
            QCOMPARE(QApplication::focusWidget(), f.grid()->view());
        KP_VERIFY_NO_UNEXPECTED(s.mesajlar);
    }
};

QTEST_MAIN(tst_OdaListesi)
#include "tst_odalistesi.moc"
