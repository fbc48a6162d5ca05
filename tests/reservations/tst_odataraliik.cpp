// The free-room picker window: the single pick and its checks, the bulk add, the date check.
#include "tests/fixtures/testdb.h"
#include "tests/fixtures/misafir_ortami.h"

#include "platform/ui/data_grid.h"
#include "platform/ui/scripted_messages.h"
#include "hotel/musaitlik.h"
#include "reservations/odataraliik.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include "platform/ui/typed_boxes.h"
#include <QPushButton>
#include <QtTest/QTest>

using kp::test::MisafirOrtami;

namespace {
// 101 shared with one of two beds taken, 102 not shared with one of three taken, 103 empty.
void otel(MisafirOrtami& o) {
    o.oda(QStringLiteral("101"), 2);
    o.oda(QStringLiteral("102"), 3, QStringLiteral("STD"), QStringLiteral("P"));
    o.oda(QStringLiteral("103"), 1, QStringLiteral("DBL"));
    o.rezervasyon(QStringLiteral("101"), QStringLiteral("R"), o.gun(1), o.gun(3));
    o.rezervasyon(QStringLiteral("102"), QStringLiteral("C"), o.gun(0), o.gun(2));
}
OdaSecimIstegi istek(MisafirOrtami& o, int kisi) {
    OdaSecimIstegi i;
    i.giris = o.gun(1);
    i.cikis = o.gun(2);
    i.IstenenKisi = kisi;
    i.aciklama = QStringLiteral("Rezervasyon");
    return i;
}
} // namespace

class tst_OdaTarAralik : public QObject {
    Q_OBJECT
private Q_SLOTS:

    void tekSecim_data() {
        QTest::addColumn<QString>("oda");
        QTest::addColumn<int>("kisi");
        QTest::addColumn<QString>("mesaj");    // empty: picked; "yok": not offered
        QTest::newRow("ortak, yer var") << "101" << 1 << QString();
        QTest::newRow("ortak, yer az") << "101" << 2 << QStringLiteral("yok");
        QTest::newRow("paylaşımsız dolu") << "102" << 1 << OdaPaylasilamazMesaji;
        QTest::newRow("boş oda") << "103" << 1 << QString();
    }
    void tekSecim() {
        QFETCH(QString, oda);
        QFETCH(int, kisi);
        QFETCH(QString, mesaj);
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        kp::ui::ScriptedMessages msgs;
        otel(o);
        TFOdaTarAralik f(istek(o, kisi));
        QString secilen;
        f.TekSecimHedefi([&](const QString& n) { secilen = n; });
        QVERIFY(!f.dtbas->isEnabled());
        QVERIFY(!f.findChild<QPushButton*>(QStringLiteral("BTNSEC"))->isHidden());
        QVERIFY(f.findChild<QPushButton*>(QStringLiteral("BTNTOPLU"))->isHidden());
        f.SORGULA(true);
        if (mesaj == QStringLiteral("yok")) {
            // Too few free beds: the bed list leaves the room out.
            QVERIFY(!f.QBOSODA.locate(QStringLiteral("ODANO"), oda));
            return;
        }
        QVERIFY(f.QBOSODA.locate(QStringLiteral("ODANO"), oda));
        f.TekSecim();
        QCOMPARE(secilen, mesaj.isEmpty() ? oda : QString());
        QCOMPARE(f.OdaSecildi, mesaj.isEmpty());
        QCOMPARE(msgs.texts(), mesaj.isEmpty() ? QStringList() : QStringList{mesaj});
    }

    // The main window only browses: no pick button, a pick changes nothing; dates editable;
    // arrival after departure warns and does not query.
    void gezinme() {
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        kp::ui::ScriptedMessages msgs;
        otel(o);
        OdaSecimIstegi i = istek(o, 0);
        i.tarihlerDegisir = true;
        i.aciklama.clear();
        TFOdaTarAralik f(i);
        QVERIFY(f.dtbas->isEnabled());
        QVERIFY(f.findChild<QPushButton*>(QStringLiteral("BTNSEC"))->isHidden());
        f.SORGULA(false);
        QCOMPARE(f.QBOSODA.recordCount(), 1);      // 103 only
        f.TekSecim();
        QVERIFY(!f.OdaSecildi);
        f.dtbas->setDate(o.gun(5));
        f.SORGULA(true);
        QCOMPARE(msgs.texts(), QStringList{TarihSirasiMesaji});
        QCOMPARE(f.QBOSODA.recordCount(), 1);      // unchanged
    }

    void topluEkle() {
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        kp::ui::ScriptedMessages msgs;
        otel(o);
        QStringList odalar{QStringLiteral("103")};
        TFOdaTarAralik f(istek(o, 0));
        f.TopluSecimHedefi(&odalar);
        QCOMPARE(f.windowTitle(), QStringLiteral("Toplu Oda Sec"));
        QVERIFY(f.findChild<QPushButton*>(QStringLiteral("BTNSEC"))->isHidden());
        f.SORGULA(true);
        // 103 is already in the list: it is not offered.
        QCOMPARE(f.QBOSODA.recordCount(), 2);
        QVERIFY(f.QBOSODA.locate(QStringLiteral("ODANO"), QStringLiteral("101")));
        f.TopluEkle();
        QCOMPARE(odalar, (QStringList{QStringLiteral("103"), QStringLiteral("101")}));
        QCOMPARE(f.QBOSODA.recordCount(), 1);
        QVERIFY(!f.QBOSODA.locate(QStringLiteral("ODANO"), QStringLiteral("101")));
        f.TopluEkle();
        QCOMPARE(f.QBOSODA.recordCount(), 0);
        f.TopluEkle();
        QCOMPARE(odalar.size(), 3);
        QCOMPARE(msgs.texts(), QStringList{OdaBulunamadiMesaji});
        // A room that is in the list but shown again (the list changed) is refused.
        odalar.removeLast();
        f.SORGULA(true);
        QVERIFY(f.QBOSODA.locate(QStringLiteral("ODANO"), QStringLiteral("102")));
        odalar << QStringLiteral("102");
        f.TopluEkle();
        QCOMPARE(msgs.texts().last(), QStringLiteral("Oda daha once eklenmis"));
        QCOMPARE(odalar.size(), 3);
    }

    // The rooms already taken stay out while the user filters the list: typing under "Oda No"
    // narrows the rooms still offered, emptying the box or "Filtreyi Temizle" brings back those
    // only, and the taken rooms are no filter of the grid.
    void topluSecimFiltreSatiri() {
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        kp::ui::ScriptedMessages msgs;
        otel(o);
        o.oda(QStringLiteral("201"), 2);
        QStringList odalar{QStringLiteral("103")};
        TFOdaTarAralik f(istek(o, 0));
        f.TopluSecimHedefi(&odalar);
        f.SORGULA(true);
        QVERIFY(f.QBOSODA.locate(QStringLiteral("ODANO"), QStringLiteral("101")));
        f.TopluEkle();
        auto odaNolar = [&f] {
            QStringList l;
            for (int r = 0; r < f.QBOSODA.recordCount(); ++r)
                l << f.QBOSODA.value(r, f.QBOSODA.fieldIndex(QStringLiteral("ODANO"))).toString();
            return l;
        };
        const QStringList kalan{QStringLiteral("102"), QStringLiteral("201")};
        QCOMPARE(odaNolar(), kalan);
        QVERIFY(!f.grid->hasFilter());
        auto* kutu = f.grid->view()->horizontalHeader()->findChild<QLineEdit*>(
            QStringLiteral("FiltreSatiri%1").arg(f.grid->columnOf(QStringLiteral("ODANO"))));
        QVERIFY(kutu);
        QTest::keyClicks(kutu, QStringLiteral("10"));
        QCOMPARE(odaNolar(), QStringList{QStringLiteral("102")});
        QCOMPARE(f.grid->footerText(QStringLiteral("ODANO")), QStringLiteral("1"));
        QCOMPARE(f.grid->filterText(), QStringLiteral("Oda No içinde \"10\""));
        kutu->selectAll();
        QTest::keyClick(kutu, Qt::Key_Backspace);
        QCOMPARE(odaNolar(), kalan);
        QCOMPARE(f.grid->filterText(), QString());
        // The next room added drops out under a typed filter too.
        QTest::keyClicks(kutu, QStringLiteral("0"));
        QVERIFY(f.QBOSODA.locate(QStringLiteral("ODANO"), QStringLiteral("201")));
        f.TopluEkle();
        QCOMPARE(odaNolar(), QStringList{QStringLiteral("102")});
        f.grid->clearFilter();
        QCOMPARE(odaNolar(), QStringList{QStringLiteral("102")});
        QCOMPARE(odalar, (QStringList{QStringLiteral("103"), QStringLiteral("101"), QStringLiteral("201")}));
        // A new query keeps them out as well.
        f.SORGULA(false);
        QVERIFY(!f.QBOSODA.locate(QStringLiteral("ODANO"), QStringLiteral("201")));
        KP_VERIFY_NO_UNEXPECTED(msgs);
    }

    void ekranGoruntusu() {
        if (qEnvironmentVariableIsEmpty("KESTANE_EKRAN"))
            QSKIP("KESTANE_EKRAN names the folder for the screenshot");
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        otel(o);
        for (int i = 0; i < 20; ++i)
            o.oda(QString::number(201 + i), 1 + i % 3, i % 2 ? QStringLiteral("DBL") : QStringLiteral("STD"),
                  i % 5 ? QStringLiteral("O") : QStringLiteral("P"));
        OdaSecimIstegi i = istek(o, 2);
        TFOdaTarAralik f(i);
        f.TekSecimHedefi([](const QString&) {});
        f.resize(900, 600);
        f.show();
        QApplication::processEvents();
        f.SORGULA(true);
        QApplication::processEvents();
        f.grab().save(qEnvironmentVariable("KESTANE_EKRAN") + QStringLiteral("/odasecici.png"));
    }
};

QTEST_MAIN(tst_OdaTarAralik)
#include "tst_odataraliik.moc"
