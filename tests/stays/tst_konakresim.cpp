// Document images: the bytes a window stores come back unchanged, the picture in the grid, how
// the windows open on 0, 1 or 2 stored pictures, F2 in each window, deleting in each window, the
// rights, and the declarations that read them (only the guest's own pictures, one stay total,
// identity and companions printed); every print of a guest's nationality, each through its
// window's print, names the country.
#include "tests/fixtures/testdb.h"
#include "tests/fixtures/misafir_ortami.h"
#include "tests/fixtures/secici_onizleme.h"

#include "platform/report/report.h"
#include "platform/sys/paths.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/list_window.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/scripted_messages.h"
#include "hotel/oturum.h"
#include "reports/tumkayit.h"
#include "stays/beyanname.h"
#include "stays/konakberisl.h"
#include "stays/konakisl.h"
#include "stays/konakliste.h"
#include "stays/konakresim.h"
#include "stays/tarihkonaklama.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QtTest/QTest>

using kp::test::MisafirOrtami;

namespace {

QImage ornekResim(QColor renk) {
    QImage i(40, 30, QImage::Format_RGB32);
    i.fill(renk);
    return i;
}

QByteArray kodla(const QImage& i, const char* bicim) {
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    i.save(&buf, bicim);
    return b;
}

// The program date the main window hands every print.
struct ProgramTarihiKumesi {
    explicit ProgramTarihiKumesi(MisafirOrtami& o) : ds(&o.c()) {
        ds.setTable(QStringLiteral("PTARIH"));
        ds.open();
    }
    kp::db::Dataset ds;
};

qint64 resimEkle(MisafirOrtami& o, qint64 konak, const QString& ayir, const QByteArray& veri) {
    return o.c().insertReturningId(
        QStringLiteral("INSERT INTO RESIM (KONAKID, TCKIMLIKNO, AYIR, KULLANICI, TARIH, RESIM) "
                       "VALUES (:K, '12345678901', :A, 'eski', :T, :R) RETURNING ID"),
        {{QStringLiteral("K"), konak}, {QStringLiteral("A"), ayir}, {QStringLiteral("T"), QDate(2025, 1, 2)},
         {QStringLiteral("R"), veri}});
}

// The bounding box of the red pixels of an image; empty when there are none.
QRect kirmiziAlan(const QImage& i) {
    QRect r;
    for (int y = 0; y < i.height(); ++y)
        for (int x = 0; x < i.width(); ++x) {
            const QColor c = i.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                r |= QRect(x, y, 1, 1);
        }
    return r;
}

// The companion's window or the main guest's.
std::unique_ptr<TFResimPencere> resimPenceresi(bool beraber) {
    if (beraber)
        return std::make_unique<TFKonBerResim>();
    return std::make_unique<TFKonakResim>();
}

QByteArray saklanan(MisafirOrtami& o, qint64 id) {
    return o.c().scalar(QStringLiteral("SELECT RESIM FROM RESIM WHERE ID = :ID"), {{QStringLiteral("ID"), id}}).toByteArray();
}

} // namespace

class tst_KonakResim : public QObject {
    Q_OBJECT
private Q_SLOTS:

    void gidisDonus_data() {
        QTest::addColumn<bool>("beraber");
        QTest::addColumn<QByteArray>("imza");    // first bytes of the stored picture
        QTest::newRow("asıl misafir: bitmap") << false << QByteArray("BM");
        QTest::newRow("beraberindeki: JPEG") << true << QByteArray("\xFF\xD8", 2);
    }
    // A new picture is stored in the window's format; shown and saved again, its bytes, user
    // and date stay as they were.
    void gidisDonus() {
        QFETCH(bool, beraber);
        QFETCH(QByteArray, imza);
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        kp::ui::ScriptedMessages msgs;
        const auto p = resimPenceresi(beraber);
        ResimPenceresiHazirla(*p, 77, QStringLiteral("12345678901"));
        QCOMPARE(p->KayitModu(), 2);
        QVERIFY(p->ERESIM->setImage(ornekResim(Qt::red)));
        p->Kaydet();
        QCOMPARE(p->KayitModu(), 0);
        const qint64 id = p->TXTID->text().toLongLong();
        const QByteArray ilk = saklanan(o, id);
        QVERIFY(ilk.startsWith(imza));
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT AYIR FROM RESIM WHERE ID = :ID"), {{QStringLiteral("ID"), id}}).toString(),
                 beraber ? QStringLiteral("B") : QStringLiteral("K"));
        o.c().exec(QStringLiteral("UPDATE RESIM SET KULLANICI = 'eski', TARIH = :T"), {{QStringLiteral("T"), QDate(2025, 1, 2)}});

        p->BelgeGoster(id);
        QCOMPARE(p->ERESIM->data(), ilk);
        p->Duzelt();
        QCOMPARE(p->KayitModu(), 1);
        p->Kaydet();
        QCOMPARE(saklanan(o, id), ilk);
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT KULLANICI FROM RESIM WHERE ID = :ID"), {{QStringLiteral("ID"), id}}).toString(),
                 QStringLiteral("eski"));
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM RESIM")), 1);
        QCOMPARE(msgs.texts(), QStringList{});
    }

    // Pictures are read by their content: a JPEG in the main guest's window and a bitmap in a
    // companion's both show.
    void icerikleOkunur() {
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        const qint64 k = resimEkle(o, 5, QStringLiteral("K"), kodla(ornekResim(Qt::blue), "JPG"));
        const qint64 b = resimEkle(o, 6, QStringLiteral("B"), kodla(ornekResim(Qt::green), "BMP"));
        TFKonakResim ana;
        ana.BelgeGoster(k);
        QVERIFY(!ana.ERESIM->image().isNull());
        TFKonBerResim yakin;
        yakin.BelgeGoster(b);
        QVERIFY(!yakin.ERESIM->image().isNull());
    }

    // The grid's last column is the picture: the main guest's grid draws it in the cell,
    // scaled with its shape kept, in a row no higher than it was made (a large scan does not
    // grow the grid); the companion's grid leaves the cell blank. A row without a picture
    // shows an empty cell, and nothing asks or warns.
    void izgaraResmi_data() {
        QTest::addColumn<bool>("beraber");
        QTest::addColumn<bool>("resimli");
        QTest::newRow("asıl misafir, resimli") << false << true;
        QTest::newRow("asıl misafir, resimsiz") << false << false;
        QTest::newRow("beraberindeki, resimli") << true << true;
        QTest::newRow("beraberindeki, resimsiz") << true << false;
    }
    void izgaraResmi() {
        QFETCH(bool, beraber);
        QFETCH(bool, resimli);
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        kp::ui::ScriptedMessages msgs;
        QImage buyuk(800, 600, QImage::Format_RGB32);   // 4:3
        buyuk.fill(Qt::red);
        resimEkle(o, 9, beraber ? QStringLiteral("B") : QStringLiteral("K"),
                  resimli ? kodla(buyuk, beraber ? "JPG" : "BMP") : QByteArray());
        const auto p = resimPenceresi(beraber);
        ResimPenceresiHazirla(*p, 9, QString());
        QCOMPARE(p->KayitModu(), 0);
        p->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.get()));
        QTableView* v = p->Grid->view();
        const int sutun = p->Grid->columnOf(QStringLiteral("RESIM"));
        QVERIFY(sutun >= 0);
        QVERIFY(!v->isColumnHidden(sutun));
        QCOMPARE(p->Grid->model()->displayText(0, sutun), QString());
        QVERIFY(v->rowHeight(0) <= 48);
        v->scrollTo(p->Grid->model()->index(0, sutun));
        const QRect hucre = v->visualRect(p->Grid->model()->index(0, sutun));
        QVERIFY(hucre.isValid());
        const QRect kirmizi = kirmiziAlan(v->viewport()->grab(hucre).toImage());
        if (resimli && !beraber) {
            QVERIFY2(kirmizi.height() >= hucre.height() - 8, qPrintable(QStringLiteral("%1x%2 in %3x%4")
                .arg(kirmizi.width()).arg(kirmizi.height()).arg(hucre.width()).arg(hucre.height())));
            QVERIFY(qAbs(kirmizi.width() * 3 - kirmizi.height() * 4) <= 6);
        } else {
            QVERIFY(kirmizi.isEmpty());
        }
        KP_VERIFY_NO_UNEXPECTED(msgs);
    }

    void acilis_data() {
        QTest::addColumn<bool>("beraber");
        QTest::addColumn<int>("satir");
        QTest::addColumn<int>("kip");
        QTest::addColumn<int>("gosterilen");    // index of the shown row among those added; -1 none

        QTest::newRow("asıl, yok") << false << 0 << 2 << -1;
        QTest::newRow("asıl, bir") << false << 1 << 0 << 0;
        QTest::newRow("asıl, iki") << false << 2 << 2 << -1;
        QTest::newRow("beraber, yok") << true << 0 << 2 << -1;
        QTest::newRow("beraber, iki: en yenisi") << true << 2 << 0 << 1;
    }
    // The guest's rows only (a row of the other kind with the same number does not count).
    void acilis() {
        QFETCH(bool, beraber);
        QFETCH(int, satir);
        QFETCH(int, kip);
        QFETCH(int, gosterilen);
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        const QString ayir = beraber ? QStringLiteral("B") : QStringLiteral("K");
        resimEkle(o, 9, beraber ? QStringLiteral("K") : QStringLiteral("B"), kodla(ornekResim(Qt::black), "BMP"));
        QList<qint64> idler;
        for (int i = 0; i < satir; ++i)
            idler << resimEkle(o, 9, ayir, kodla(ornekResim(Qt::yellow), "BMP"));
        const auto p = resimPenceresi(beraber);
        ResimPenceresiHazirla(*p, 9, QStringLiteral("111"));
        QCOMPARE(p->KayitModu(), kip);
        QCOMPARE(o.dm->QResimRez.recordCount(), satir);
        QCOMPARE(p->TXTKONAKID->text(), QStringLiteral("9"));
        QCOMPARE(p->TXTAYIR->text(), ayir);
        QCOMPARE(p->TXTID->text(), gosterilen < 0 ? QStringLiteral("0") : QString::number(idler.at(gosterilen)));
    }

    // F2 starts a new picture in the main guest's window; the companion's window has no "Yeni
    // Belge", and F2 does nothing there.
    void f2_data() {
        QTest::addColumn<bool>("beraber");
        QTest::addColumn<int>("kip");
        QTest::newRow("asıl misafir") << false << 2;
        QTest::newRow("beraberindeki") << true << 0;
    }
    void f2() {
        QFETCH(bool, beraber);
        QFETCH(int, kip);
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        kp::ui::ScriptedMessages msgs;
        const qint64 id = resimEkle(o, 6, beraber ? QStringLiteral("B") : QStringLiteral("K"), kodla(ornekResim(Qt::red), "BMP"));
        const auto p = resimPenceresi(beraber);
        ResimPenceresiHazirla(*p, 6, QString());
        p->show();
        QCOMPARE(p->KayitModu(), 0);
        QCOMPARE(p->findChild<QPushButton*>(QStringLiteral("BtnYeniBelge")) != nullptr, !beraber);
        QTest::keyClick(p.get(), Qt::Key_F2);
        QCOMPARE(p->KayitModu(), kip);
        QCOMPARE(p->TXTID->text(), kip == 0 ? QString::number(id) : QStringLiteral("0"));
        // A new picture asks before it is left.
        if (kip == 2)
            msgs.answerYes();
        p->close();
        QVERIFY(!p->isVisible());
        KP_VERIFY_NO_UNEXPECTED(msgs);
    }

    // Deleting asks first; the main guest's window closes afterwards, a companion's stays open.
    void silme_data() {
        QTest::addColumn<bool>("beraber");
        QTest::newRow("asıl misafir") << false;
        QTest::newRow("beraberindeki") << true;
    }
    void silme() {
        QFETCH(bool, beraber);
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        kp::ui::ScriptedMessages msgs;
        const QString ayir = beraber ? QStringLiteral("B") : QStringLiteral("K");
        const qint64 id = resimEkle(o, 3, ayir, kodla(ornekResim(Qt::red), "BMP"));
        const auto p = resimPenceresi(beraber);
        ResimPenceresiHazirla(*p, 3, QString());
        p->show();
        QCOMPARE(p->TXTID->text(), QString::number(id));
        msgs.answerNo();
        p->Sil();
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM RESIM")), 1);
        msgs.answerYes();
        p->Sil();
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM RESIM")), 0);
        QCOMPARE(msgs.texts().last(), QStringLiteral("Evrak Silindi"));
        QCOMPARE(p->isVisible(), beraber);
        KP_VERIFY_NO_UNEXPECTED(msgs);
    }

    // Two desks replace one scan: the second save finds the row changed and is refused, and
    // the window then shows the picture as stored; a delete of a picture changed since the
    // window read it is refused too. Desk 2's bitmap differs from the first only in a shade
    // (bytes that are no text): still a change.
    void ikiMasa_data() {
        QTest::addColumn<bool>("beraber");
        QTest::newRow("asıl misafir") << false;
        QTest::newRow("beraberindeki") << true;
    }
    void ikiMasa() {
        QFETCH(bool, beraber);
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        kp::ui::ScriptedMessages msgs;
        const QString degisti = QStringLiteral("Kayıt başka bir kullanıcı tarafından değiştirilmiş.");
        const qint64 id = resimEkle(o, 3, beraber ? QStringLiteral("B") : QStringLiteral("K"),
                                    kodla(ornekResim(QColor(255, 0, 0)), beraber ? "JPG" : "BMP"));
        TDMSTOK* const masa1 = DMSTOK;
        const std::unique_ptr<kp::db::Connection> c2 = db.newConnection();
        TDMSTOK masa2(c2.get(), c2.get());
        // Each desk's window works on its own desk's data module.
        auto ikinciMasada = [&](const std::function<void()>& is) {
            DMSTOK = &masa2;
            is();
            DMSTOK = masa1;
        };
        std::unique_ptr<TFResimPencere> p2;
        ikinciMasada([&] {
            p2 = resimPenceresi(beraber);
            ResimPenceresiHazirla(*p2, 3, QString());
            p2->BtnDuzelt->click();
            // JPEG would store the shade as the red it was
            QVERIFY(p2->ERESIM->setImage(ornekResim(beraber ? QColor(Qt::yellow) : QColor(254, 0, 0))));
        });
        DMSTOK = masa1;
        const auto p1 = resimPenceresi(beraber);
        ResimPenceresiHazirla(*p1, 3, QString());
        p1->show();
        p1->BtnDuzelt->click();
        QVERIFY(p1->ERESIM->setImage(ornekResim(Qt::blue)));
        const QByteArray ikinci = p2->ERESIM->data();
        ikinciMasada([&] { p2->BtnKaydet->click(); });
        QCOMPARE(saklanan(o, id), ikinci);

        p1->BtnKaydet->click();
        QCOMPARE(msgs.texts(), QStringList{degisti});
        QCOMPARE(saklanan(o, id), ikinci);
        QCOMPARE(p1->KayitModu(), 0);
        QCOMPARE(p1->ERESIM->data(), ikinci);

        // Desk 2 replaces it again while desk 1 shows it: desk 1's delete is refused.
        ikinciMasada([&] {
            p2->BtnDuzelt->click();
            QVERIFY(p2->ERESIM->setImage(ornekResim(Qt::green)));
            p2->BtnKaydet->click();
        });
        msgs.clear();
        msgs.answerYes();
        p1->BtnSil->click();
        QCOMPARE(msgs.texts(), (QStringList{QStringLiteral("Kayıt Silmek\r\nKaydı Silmek İstiyormusunuz"), degisti}));
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM RESIM")), 1);
        QVERIFY(p1->isVisible());
        QCOMPARE(p1->ERESIM->data(), saklanan(o, id));
        // Seen as it is now, it is deleted.
        msgs.answerYes();
        p1->BtnSil->click();
        QCOMPARE(msgs.texts().last(), QStringLiteral("Evrak Silindi"));
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM RESIM")), 0);
        KP_VERIFY_NO_UNEXPECTED(msgs);
        QVERIFY(!o.c().inTransaction() && !c2->inTransaction());
        ikinciMasada([&] { p2.reset(); });
    }

    void haklar_data() {
        QTest::addColumn<QString>("hak");    // the right taken away
        QTest::newRow("EKLE") << "EKLE";
        QTest::newRow("DUZELT") << "DUZELT";
        QTest::newRow("SIL") << "SIL";
    }
    // Without the right the command does nothing.
    void haklar() {
        QFETCH(QString, hak);
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        kp::ui::ScriptedMessages msgs;
        const QByteArray veri = kodla(ornekResim(Qt::red), "BMP");
        const qint64 id = resimEkle(o, 4, QStringLiteral("K"), veri);
        tkullanici& k = oturum().AktifKullanici;
        (hak == QLatin1String("EKLE") ? k.EKLE : hak == QLatin1String("SIL") ? k.SIL : k.DUZELT) = false;
        TFKonakResim p;
        ResimPenceresiHazirla(p, 4, QString());
        QCOMPARE(p.KayitModu(), 0);
        if (hak == QLatin1String("EKLE"))
            p.YeniBelge();
        else if (hak == QLatin1String("DUZELT"))
            p.Duzelt();
        else
            p.Sil();
        QCOMPARE(p.KayitModu(), 0);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM RESIM")), 1);
        QCOMPARE(saklanan(o, id), veri);
        KP_VERIFY_NO_UNEXPECTED(msgs);
    }

    // The stay's declaration: only the main guest's pictures (not a companion's whose number
    // happens to be the stay's), the one stay total, the guest's identity and the companions.
    void beyanname() {
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        kp::sys::Paths::setProgramFolder(db.tempPath());
        kp::ui::ScriptedMessages msgs;
        const qint64 id = o.rezervasyon(QStringLiteral("101"), QStringLiteral("C"), o.gun(-1), o.gun(2), 2,
                                        QStringLiteral("Ahmet Yıldız"));
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET TCKIMLIK = '10000000146', BABAADI = 'Mehmet', ANAADI = 'Fatma', "
                                  "TOPODATL = 300, ORTAKTOP = 20, GECE = 3 WHERE ID = :ID"),
                   {{QStringLiteral("ID"), id}});
        const qint64 yakin = o.beraber(id, QStringLiteral("101"), QStringLiteral("C"), o.gun(-1), o.gun(2));
        o.c().exec(QStringLiteral("UPDATE BERABER SET ADSOYADI = 'Zeynep Yıldız', TCKIMLIK = '20000000046', TOPODATL = 150"));
        o.c().exec(QStringLiteral("INSERT INTO GELIRSATIS (RFNO, GelirAciklama, Fiyat) VALUES (:R, 'Minibar', 20)"),
                   {{QStringLiteral("R"), id}});
        resimEkle(o, id, QStringLiteral("B"), kodla(ornekResim(Qt::red), "JPG"));
        const qint64 kendi = resimEkle(o, id, QStringLiteral("K"), kodla(ornekResim(Qt::blue), "BMP"));
        Q_UNUSED(yakin);
        ProgramTarihiKumesi ttarih(o);

        for (const QString& anahtar : {QStringLiteral("BeyKonYaz"), QStringLiteral("BEYANNAMERESIM")}) {
            RaporIstegi istek = KonaklamaBeyanIstegi(id, anahtar);
            istek.kume(QStringLiteral("TTARIH"), ttarih.ds);
            QCOMPARE(o.dm->QResimRez.recordCount(), 1);
            QCOMPARE(o.dm->QResimRez.value(QStringLiteral("ID")).toLongLong(), kendi);
            QCOMPARE(istek.secenek.TOPLAM->toString(), QStringLiteral("510,00"));
            for (const QString& sablon : {QStringLiteral("BEYANNAME.FR3"), QStringLiteral("BEYANNAMERESIM.FR3"),
                                          QStringLiteral("204.fr3"), QStringLiteral("205.fr3")}) {
                kp::report::Document doc;
                QVERIFY2(RaporHazirla(sablon, istek, doc), qPrintable(msgs.texts().join(QLatin1Char(' '))));
                const QString metin = doc.pageTexts().join(QLatin1Char('\n'));
                for (const char* beklenen : {"Ahmet Yıldız", "10000000146", "Mehmet", "Fatma", "Zeynep Yıldız",
                                             "20000000046", "510,00", "Sayfa 1 / 1"})
                    QVERIFY2(metin.contains(QString::fromUtf8(beklenen)), qPrintable(sablon + QLatin1Char(' ') + beklenen));
            }
            BeyanKumeleriniKapat();
        }
    }

    // A companion's declaration reads their own picture, not the stay's.
    void beraberBeyanname() {
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        kp::sys::Paths::setProgramFolder(db.tempPath());
        kp::ui::ScriptedMessages msgs;
        const qint64 id = o.rezervasyon(QStringLiteral("101"), QStringLiteral("C"), o.gun(-1), o.gun(2), 2,
                                        QStringLiteral("Ahmet Yıldız"));
        const qint64 yakin = o.beraber(id, QStringLiteral("101"), QStringLiteral("C"), o.gun(-1), o.gun(2));
        o.c().exec(QStringLiteral("UPDATE BERABER SET ADSOYADI = 'Zeynep Yıldız', TCKIMLIK = '20000000046'"));
        resimEkle(o, yakin, QStringLiteral("K"), kodla(ornekResim(Qt::red), "BMP"));
        const qint64 kendi = resimEkle(o, yakin, QStringLiteral("B"), kodla(ornekResim(Qt::blue), "JPG"));
        RaporIstegi istek = BeraberBeyanIstegi(yakin, QStringLiteral("BERKONYAZ"));
        ProgramTarihiKumesi ttarih(o);
        istek.kume(QStringLiteral("TTARIH"), ttarih.ds);
        QCOMPARE(o.dm->QResimRez.recordCount(), 1);
        QCOMPARE(o.dm->QResimRez.value(QStringLiteral("ID")).toLongLong(), kendi);
        for (const QString& sablon : {QStringLiteral("BERKONYAZ.FR3"), QStringLiteral("BEYANNAMEBERABER.FR3"),
                                      QStringLiteral("213.fr3"), QStringLiteral("214.fr3")}) {
            kp::report::Document doc;
            QVERIFY2(RaporHazirla(sablon, istek, doc), qPrintable(msgs.texts().join(QLatin1Char(' '))));
            const QString metin = doc.pageTexts().join(QLatin1Char('\n'));
            QVERIFY2(metin.contains(QStringLiteral("Zeynep Yıldız")) && metin.contains(QStringLiteral("20000000046")),
                     qPrintable(sablon));
        }
        BeyanKumeleriniKapat();
    }

    // One ticket per person; breakfast is refused on the arrival day.
    void fisler() {
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        kp::sys::Paths::setProgramFolder(db.tempPath());
        kp::ui::ScriptedMessages msgs;
        const qint64 id = o.rezervasyon(QStringLiteral("101"), QStringLiteral("C"), o.gun(0), o.gun(2), 1,
                                        QStringLiteral("Ahmet Yıldız"));
        o.beraber(id, QStringLiteral("101"), QStringLiteral("C"), o.gun(0), o.gun(2));
        o.beraber(id, QStringLiteral("101"), QStringLiteral("C"), o.gun(0), o.gun(2));
        QVERIFY(!FisYazdir(id, true, o.gun(0)));
        QCOMPARE(msgs.texts(), QStringList{KahvaltiGirisGunuMesaji});
        FisKisileriniAc(id);
        QCOMPARE(o.dm->Q1.recordCount(), 3);
        RaporIstegi istek(QStringLiteral("YEMEK"));
        istek.kume(QStringLiteral("DBQ1"), o.dm->Q1);
        ProgramTarihiKumesi ttarih(o);
        istek.kume(QStringLiteral("TTARIH"), ttarih.ds);
        kp::report::Document doc;
        QVERIFY(RaporHazirla(QStringLiteral("YEMEK.FR3"), istek, doc));
        const QString metin = doc.pageTexts().join(QLatin1Char('\n'));
        QCOMPARE(metin.count(QStringLiteral("YEMEK FİŞİ")), 3);
        QVERIFY(metin.contains(QStringLiteral("Ahmet Yıldız")));
    }

    // A guest of "DE" prints as "Almanya" wherever a print names a nationality: the
    // declarations through their windows' print, on the chooser and straight to the printer
    // (YAZICIBUL "1", the window's fixed template), and the guest lists. The stay's prints and
    // the lists name the guest and the companion, the companion's prints the companion.
    void uyrukUlkeAdiyla_data() {
        QTest::addColumn<QString>("pencere");
        QTest::addColumn<QString>("once");   // a button pressed before printing
        QTest::addColumn<QString>("yaz");    // the print's button
        QTest::addColumn<QString>("dosya");  // the fixed template printed with YAZICIBUL "1"; empty: the chooser
        QTest::addColumn<int>("kac");
        QTest::newRow("204") << "TFKonakIsl" << "" << "BTNYAZDIR" << "" << 2;
        QTest::newRow("BEYANNAME") << "TFKonakIsl" << "" << "BTNYAZDIR" << "BEYANNAME.FR3" << 2;
        QTest::newRow("205") << "TFKonakResim" << "" << "BtnYazdir" << "" << 2;
        QTest::newRow("BEYANNAMERESIM") << "TFKonakResim" << "" << "BtnYazdir" << "BEYANNAMERESIM.FR3" << 2;
        QTest::newRow("214") << "TFKonakBerIsl" << "" << "BTNBYNYAZ" << "" << 1;
        QTest::newRow("BEYANNAMEBERABER") << "TFKonakBerIsl" << "" << "BTNBYNYAZ" << "BEYANNAMEBERABER.FR3" << 1;
        QTest::newRow("213") << "TFKonBerResim" << "" << "BtnYazdir" << "" << 1;
        QTest::newRow("BERKONYAZ") << "TFKonBerResim" << "" << "BtnYazdir" << "BERKONYAZ.FR3" << 1;
        QTest::newRow("207") << "TFKonakListe" << "" << "BTNYAZDIR" << "" << 2;
        QTest::newRow("228") << "TFTarihKonaklama" << "BtnTarihGoster" << "BtnYazdir" << "" << 2;
        QTest::newRow("251") << "TFTumKayitLis" << "BtnTumListe" << "BtnYazdir" << "" << 2;
    }
    void uyrukUlkeAdiyla() {
        QFETCH(QString, pencere);
        QFETCH(QString, once);
        QFETCH(QString, yaz);
        QFETCH(QString, dosya);
        QFETCH(int, kac);
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        kp::sys::Paths::setProgramFolder(db.tempPath());
        kp::ui::ScriptedMessages msgs;
        const qint64 id = o.rezervasyon(QStringLiteral("101"), QStringLiteral("C"), o.gun(-1), o.gun(2), 2,
                                        QStringLiteral("Hans Müller"));
        const qint64 yakin = o.beraber(id, QStringLiteral("101"), QStringLiteral("C"), o.gun(-1), o.gun(2));
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET UYRUK = 'DE'"));
        o.c().exec(QStringLiteral("UPDATE BERABER SET UYRUK = 'DE'"));
        resimEkle(o, id, QStringLiteral("K"), kodla(ornekResim(Qt::red), "BMP"));
        resimEkle(o, yakin, QStringLiteral("B"), kodla(ornekResim(Qt::red), "JPG"));
        kp::ui::ListWindow::setPrintHandler(ListeYazdir);

        std::unique_ptr<QWidget> w;
        if (pencere == QLatin1String("TFKonakIsl")) {
            auto k = std::make_unique<TFKonakIsl>();
            QVERIFY(k->KonaklamaGoster(QString::number(id)));
            w = std::move(k);
        } else if (pencere == QLatin1String("TFKonakBerIsl")) {
            auto b = std::make_unique<TFKonakBerIsl>();
            b->Goster(yakin);
            w = std::move(b);
        } else if (pencere == QLatin1String("TFKonakResim") || pencere == QLatin1String("TFKonBerResim")) {
            const bool beraber = pencere == QLatin1String("TFKonBerResim");
            auto p = resimPenceresi(beraber);
            ResimPenceresiHazirla(*p, beraber ? yakin : id, QString());
            w = std::move(p);
        } else if (pencere == QLatin1String("TFKonakListe")) {
            w = std::make_unique<TFKonakListe>();
            w->show();
        } else if (pencere == QLatin1String("TFTarihKonaklama")) {
            w = std::make_unique<TFTarihKonaklama>();
        } else {
            w = std::make_unique<TFTumKayitLis>();
        }
        if (!once.isEmpty())
            w->findChild<QAbstractButton*>(once)->click();
        QAbstractButton* dugme = w->findChild<QAbstractButton*>(yaz);
        QVERIFY(dugme);
        // Without spaces: a narrow column may break the name over two lines.
        const QString metin = (dosya.isEmpty() ? SeciciOnizlemesi([&] { dugme->click(); })
                                               : YaziciBaskisi(dosya, [&] { dugme->click(); }))
                                  .remove(QRegularExpression(QStringLiteral("\\s")));
        kp::ui::ListWindow::setPrintHandler({});
        QVERIFY2(metin.count(QStringLiteral("Almanya")) == kac, qPrintable(metin));
        KP_VERIFY_NO_UNEXPECTED(msgs);
    }
};

QTEST_MAIN(tst_KonakResim)
#include "tst_konakresim.moc"
