// Availability: which rows hold a room on which nights, beds taken, and the locked
// check-then-write of two workstations at once.
#include "tests/fixtures/testdb.h"
#include "tests/fixtures/misafir_ortami.h"

#include "platform/ui/scripted_messages.h"
#include "hotel/musaitlik.h"

#include <QThread>
#include <QtTest/QTest>
#include <atomic>

using kp::test::MisafirOrtami;

class tst_Musaitlik : public QObject {
    Q_OBJECT
private Q_SLOTS:

    // One row in room 101 (or a companion row), asked about room 101 on [qg, qc).
    void cakisma_data() {
        QTest::addColumn<QString>("tablo");      // "R" booking, "B" companion of another booking
        QTest::addColumn<bool>("kendi");         // the row belongs to the booking asking
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("oda");        // "-" NULL
        QTest::addColumn<int>("rg");             // day numbers; -1 NULL
        QTest::addColumn<int>("rc");
        QTest::addColumn<int>("kisi");           // KKKALACAK; -1 NULL
        QTest::addColumn<int>("qg");
        QTest::addColumn<int>("qc");
        QTest::addColumn<int>("yatak");          // beds taken; 0 = free

        QTest::newRow("ayrılış günü boş") << "R" << false << "R" << "101" << 10 << 12 << 2 << 12 << 14 << 0;
        QTest::newRow("geliş günü boş") << "R" << false << "R" << "101" << 12 << 14 << 2 << 10 << 12 << 0;
        QTest::newRow("üst üste") << "R" << false << "R" << "101" << 10 << 12 << 2 << 11 << 13 << 2;
        QTest::newRow("kapsayan") << "R" << false << "R" << "101" << 10 << 12 << 2 << 9 << 14 << 2;
        QTest::newRow("içinde") << "R" << false << "R" << "101" << 10 << 14 << 2 << 11 << 12 << 2;
        QTest::newRow("aynı gün aralık") << "R" << false << "R" << "101" << 10 << 14 << 2 << 11 << 11 << 2;
        QTest::newRow("aynı gün, o gün gelen") << "R" << false << "R" << "101" << 11 << 14 << 2 << 11 << 11 << 0;
        QTest::newRow("konaklayan sayılır") << "R" << false << "C" << "101" << 10 << 12 << 1 << 11 << 13 << 1;
        QTest::newRow("giden sayılmaz") << "R" << false << "G" << "101" << 10 << 12 << 2 << 11 << 13 << 0;
        QTest::newRow("başka odada") << "R" << false << "R" << "102" << 10 << 12 << 2 << 11 << 13 << 0;
        QTest::newRow("kişi yok bir yatak") << "R" << false << "R" << "101" << 10 << 12 << -1 << 11 << 13 << 1;
        QTest::newRow("kişi 0 bir yatak") << "R" << false << "R" << "101" << 10 << 12 << 0 << 11 << 13 << 1;
        QTest::newRow("başka rezervasyonun yakını") << "B" << false << "R" << "101" << 10 << 12 << 0 << 11 << 13 << 1;
        QTest::newRow("konaklayan yakın") << "B" << false << "C" << "101" << 10 << 12 << 0 << 11 << 13 << 1;
        QTest::newRow("giden yakın") << "B" << false << "G" << "101" << 10 << 12 << 0 << 11 << 13 << 0;
        QTest::newRow("kendi satırı hariç") << "R" << true << "R" << "101" << 10 << 12 << 2 << 11 << 13 << 0;
        QTest::newRow("kendi yakını hariç") << "B" << true << "R" << "101" << 10 << 12 << 0 << 11 << 13 << 0;
        QTest::newRow("odasız") << "R" << false << "R" << "-" << 10 << 12 << 2 << 11 << 13 << 0;
        QTest::newRow("durumsuz") << "R" << false << "" << "101" << 10 << 12 << 2 << 11 << 13 << 0;
        QTest::newRow("gelişsiz") << "R" << false << "R" << "101" << -1 << 12 << 2 << 11 << 13 << 0;
        QTest::newRow("çıkışsız") << "R" << false << "R" << "101" << 10 << -1 << 2 << 11 << 13 << 0;
        QTest::newRow("yakın durumsuz") << "B" << false << "" << "101" << 10 << 12 << 0 << 11 << 13 << 0;
    }
    void cakisma() {
        QFETCH(QString, tablo);
        QFETCH(bool, kendi);
        QFETCH(QString, durum);
        QFETCH(QString, oda);
        QFETCH(int, rg);
        QFETCH(int, rc);
        QFETCH(int, kisi);
        QFETCH(int, qg);
        QFETCH(int, qc);
        QFETCH(int, yatak);
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        o.oda(QStringLiteral("101"), 4);
        o.oda(QStringLiteral("102"), 4);
        auto tarih = [&](int n) { return n < 0 ? QVariant(QMetaType(QMetaType::QDate)) : QVariant(o.gun(n)); };
        const QVariant odaV = oda == QLatin1String("-") ? QVariant(QMetaType(QMetaType::QString)) : QVariant(oda);
        const QVariant durumV = durum.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(durum);
        const QVariant kisiV = kisi < 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(kisi);

        // The booking that asks: a reservation in room 102 on other nights.
        qint64 soran = o.rezervasyon(QStringLiteral("102"), QStringLiteral("R"), o.gun(1), o.gun(2));
        if (tablo == QLatin1String("R")) {
            const qint64 id = o.rezervasyon(odaV, durumV, tarih(rg), tarih(rc), kisiV);
            if (kendi)
                soran = id;
        } else {
            const qint64 sahibi = kendi ? soran
                                        : o.rezervasyon(QStringLiteral("102"), QStringLiteral("R"), o.gun(1), o.gun(2));
            o.beraber(sahibi, odaV, durumV, tarih(rg), tarih(rc));
        }
        const QString r = QStringLiteral("101");
        // The booking asking shares its room with its companions ("Aynı"): wherever they sit,
        // its persons count them.
        QCOMPARE(DoluYatak(o.c(), r, o.gun(qg), o.gun(qc), {soran, OdaSecimi::Ayni}), yatak);
        QCOMPARE(o.dm->OdaCakismaKontrol(r, soran, o.gun(qg), o.gun(qc)), yatak == 0);
        // Without leaving anything out, only the asking booking's own row changes the answer.
        if (!kendi)
            QCOMPARE(DoluYatak(o.c(), r, o.gun(qg), o.gun(qc)), yatak);
    }

    // The booking asking, stored in `kayitli` with its room choice, and a companion of it in
    // `yakinOda`, both on days 10..12; asked about `sorulan` on the same nights. Its companions
    // go with it ("Aynı", wherever they sit) or share its stored room; a "Farklı" companion in
    // another room holds a bed of its own there. The overlap question counts none of them.
    void kendiYakinlari_data() {
        QTest::addColumn<QString>("grup");       // the asking booking's GRUP
        QTest::addColumn<QString>("kayitli");    // its stored room; "-" none
        QTest::addColumn<QString>("yakinOda");
        QTest::addColumn<QString>("sorulan");
        QTest::addColumn<int>("yatak");
        QTest::newRow("Aynı, yakın başka odada") << "T" << "102" << "101" << "101" << 0;
        QTest::newRow("Aynı, yakın kendi odasında") << "T" << "101" << "101" << "101" << 0;
        QTest::newRow("Farklı, yakın kendi odasında") << "G" << "101" << "101" << "101" << 0;
        QTest::newRow("Farklı, yakın başka odada sayılır") << "G" << "102" << "101" << "101" << 1;
        QTest::newRow("Farklı, odasız kaydın yakını sayılır") << "G" << "-" << "101" << "101" << 1;
        QTest::newRow("Farklı, yakın sorulmayan odada") << "G" << "102" << "103" << "101" << 0;
    }
    void kendiYakinlari() {
        QFETCH(QString, grup);
        QFETCH(QString, kayitli);
        QFETCH(QString, yakinOda);
        QFETCH(QString, sorulan);
        QFETCH(int, yatak);
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        for (const char* n : {"101", "102", "103"})
            o.oda(QString::fromLatin1(n), 4);
        const QVariant odaV = kayitli == QLatin1String("-") ? QVariant(QMetaType(QMetaType::QString)) : QVariant(kayitli);
        const qint64 soran = o.rezervasyon(odaV, QStringLiteral("R"), o.gun(10), o.gun(12), 2);
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET GRUP = :G"), {{QStringLiteral("G"), grup}});
        o.beraber(soran, yakinOda, QStringLiteral("R"), o.gun(10), o.gun(12));
        QCOMPARE(DoluYatak(o.c(), sorulan, o.gun(10), o.gun(12), {soran, OdaSecimiOku(grup)}), yatak);
        QCOMPARE(OdaYerRedNedeni(o.c(), {sorulan, o.gun(10), o.gun(12), 4 - yatak}, {soran, OdaSecimiOku(grup)}),
                 QString());
        QCOMPARE(OdaYerRedNedeni(o.c(), {sorulan, o.gun(10), o.gun(12), 5 - yatak}, {soran, OdaSecimiOku(grup)}),
                 YatakAzMesaji);
        QVERIFY(o.dm->OdaCakismaKontrol(sorulan, soran, o.gun(10), o.gun(12)));
    }

    void redNedenleri_data() {
        QTest::addColumn<QString>("sahibi");
        QTest::addColumn<int>("yatak");
        QTest::addColumn<int>("dolu");
        QTest::addColumn<int>("kisi");
        QTest::addColumn<QString>("red");
        QTest::newRow("ortak, yer var") << "O" << 3 << 1 << 2 << QString();
        QTest::newRow("ortak, az") << "O" << 3 << 2 << 2 << YatakAzMesaji;
        QTest::newRow("paylaşımsız boş") << "P" << 2 << 0 << 2 << QString();
        QTest::newRow("paylaşımsız dolu") << "P" << 3 << 1 << 1 << OdaPaylasilamazMesaji;
        QTest::newRow("kişi 0, aşırı dolu") << "O" << 2 << 3 << 0 << YatakAzMesaji;
        QTest::newRow("kişi 0, tam dolu") << "" << 2 << 2 << 0 << QString();
    }
    void redNedenleri() {
        QFETCH(QString, sahibi);
        QFETCH(int, yatak);
        QFETCH(int, dolu);
        QFETCH(int, kisi);
        QFETCH(QString, red);
        QCOMPARE(YatakRedNedeni(sahibi, yatak, dolu, kisi), red);
    }

    // The picker's list: rooms 101 (2 beds, shared), 102 (3 beds, not shared), 103 (1 bed, DBL)
    // and 104 (2 beds). Booked on days 10..12: 101 by one guest with a companion, 102 by one
    // guest, 104 by three persons (over-booked); a checked-out row in 103.
    void odaListesi_data() {
        QTest::addColumn<bool>("yatakli");
        QTest::addColumn<int>("kisi");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<int>("g");
        QTest::addColumn<int>("c");
        QTest::addColumn<QString>("beklenen");   // "room:taken:free" joined by blanks
        QTest::newRow("F11 boş odalar") << false << 0 << "" << 10 << 12 << "103:0:1";
        QTest::newRow("F12 kişi 0") << true << 0 << "" << 10 << 12 << "101:2:0 102:1:2 103:0:1";
        QTest::newRow("F12 kişi 2") << true << 2 << "" << 10 << 12 << "102:1:2";
        QTest::newRow("tip süzgeci") << true << 0 << "DBL" << 10 << 12 << "103:0:1";
        QTest::newRow("ayrılış günü") << false << 0 << "" << 12 << 14 << "101:0:2 102:0:3 103:0:1 104:0:2";
        QTest::newRow("aynı gün içinde") << true << 0 << "" << 11 << 11 << "101:2:0 102:1:2 103:0:1";
        QTest::newRow("aynı gün gelişte") << false << 0 << "" << 10 << 10 << "101:0:2 102:0:3 103:0:1 104:0:2";
    }
    void odaListesi() {
        QFETCH(bool, yatakli);
        QFETCH(int, kisi);
        QFETCH(QString, tip);
        QFETCH(int, g);
        QFETCH(int, c);
        QFETCH(QString, beklenen);
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        o.oda(QStringLiteral("101"), 2);
        o.oda(QStringLiteral("102"), 3, QStringLiteral("STD"), QStringLiteral("P"));
        o.oda(QStringLiteral("103"), 1, QStringLiteral("DBL"));
        o.oda(QStringLiteral("104"), 2);
        const qint64 a = o.rezervasyon(QStringLiteral("101"), QStringLiteral("R"), o.gun(10), o.gun(12), 1);
        o.beraber(a, QStringLiteral("101"), QStringLiteral("R"), o.gun(10), o.gun(12));
        o.rezervasyon(QStringLiteral("102"), QStringLiteral("C"), o.gun(10), o.gun(12), 1);
        o.rezervasyon(QStringLiteral("104"), QStringLiteral("R"), o.gun(10), o.gun(12), 3);
        o.rezervasyon(QStringLiteral("103"), QStringLiteral("G"), o.gun(10), o.gun(12), 1);
        kp::db::Dataset ds(&o.c());
        ds.setSql(OdaListesiSql(yatakli, !tip.isEmpty()));
        ds.setParam(QStringLiteral("GIRIS"), o.gun(g));
        ds.setParam(QStringLiteral("CIKIS"), o.gun(c));
        if (yatakli)
            ds.setParam(QStringLiteral("KISI"), kisi);
        if (!tip.isEmpty())
            ds.setParam(QStringLiteral("OTIPNO"), tip);
        ds.open();
        QStringList satirlar;
        for (bool v = ds.first(); v; v = ds.next())
            satirlar << QStringLiteral("%1:%2:%3").arg(ds.field(QStringLiteral("ODANO")).asString())
                            .arg(ds.field(QStringLiteral("DYATAK")).asInt()).arg(ds.field(QStringLiteral("BYATAK")).asInt());
        QCOMPARE(satirlar.join(QLatin1Char(' ')), beklenen);
        if (ds.first()) {
            const QString p = ds.field(QStringLiteral("PAYLASIM")).asString();
            QVERIFY2(p == QLatin1String("Ortak") || p == QStringLiteral("Paylaşımsız"), qPrintable(p));
        }
    }

    // The write runs only after the locked second count; a refusal writes nothing.
    void yatakAyirTekBaglanti() {
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        kp::ui::ScriptedMessages msgs;
        o.oda(QStringLiteral("101"), 2);
        o.oda(QStringLiteral("103"), 2, QStringLiteral("STD"), QStringLiteral("P"));
        const qint64 mevcut = o.rezervasyon(QStringLiteral("101"), QStringLiteral("R"), o.gun(1), o.gun(3), 1);
        o.rezervasyon(QStringLiteral("103"), QStringLiteral("C"), o.gun(0), o.gun(2), 1);
        int yazilan = 0;
        auto yaz = [&] { ++yazilan; };
        QVERIFY(YatakAyir(o.c(), {QStringLiteral("101"), o.gun(1), o.gun(3), 1}, {}, yaz));
        QVERIFY(!YatakAyir(o.c(), {QStringLiteral("101"), o.gun(1), o.gun(3), 2}, {}, yaz));
        // The booking's own bed is left out when it changes itself.
        QVERIFY(YatakAyir(o.c(), {QStringLiteral("101"), o.gun(1), o.gun(3), 2}, {mevcut, OdaSecimi::Farkli}, yaz));
        QVERIFY(!YatakAyir(o.c(), {QStringLiteral("103"), o.gun(1), o.gun(2), 1}, {}, yaz));
        QVERIFY(!YatakAyir(o.c(), {QStringLiteral("999"), o.gun(1), o.gun(2), 1}, {}, yaz));
        // Two rooms at once: both must fit.
        QVERIFY(!YatakAyir(o.c(), QList<YatakIstegi>{{QStringLiteral("103"), o.gun(1), o.gun(2), 1},
                                                     {QStringLiteral("101"), o.gun(5), o.gun(6), 1}}, {}, yaz));
        // A room-less booking needs no room.
        QVERIFY(YatakAyir(o.c(), {QString(), o.gun(1), o.gun(2), 9}, {}, yaz));
        QCOMPARE(yazilan, 3);
        QCOMPARE(msgs.texts(), (QStringList{YatakAzMesaji, OdaPaylasilamazMesaji, OdaBulunamadiMesaji,
                                            OdaPaylasilamazMesaji}));
        QVERIFY(!o.c().inTransaction());
        // An error inside the write rolls it back and is shown.
        QVERIFY(!YatakAyir(o.c(), {QStringLiteral("101"), o.gun(8), o.gun(9), 1}, {}, [&] {
            o.rezervasyon(QStringLiteral("101"), QStringLiteral("R"), o.gun(8), o.gun(9));
            o.c().exec(QStringLiteral("INSERT INTO YOKTABLO VALUES (1)"));
        }));
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM REZERVAS")), 2);
        QVERIFY(!o.c().inTransaction());
    }

    // Two workstations book the last bed of a room at once: the second waits on the room's lock
    // while the first holds its transaction, counts again after the first commits, and refuses.
    void sonYatakIkiIstasyon() {
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        kp::ui::ScriptedMessages msgs;
        o.oda(QStringLiteral("101"), 1);
        const kp::db::ConnectionSettings ayar = db.settings();
        const QDate g = o.gun(5), c = o.gun(7);

        std::atomic<int> asama{0};   // 1: the first is inside its write; 2: the second is asking; 3: release
        std::atomic<bool> sonuc1{false}, sonuc2{true};
        QString hata1, hata2;
        auto istasyon = [&](int no, std::atomic<bool>& sonuc, QString& hata) {
            try {
                kp::db::Connection k(QStringLiteral("istasyon%1").arg(no));
                k.setTag(1);
                k.setSettings(ayar);
                k.open();
                if (no == 2) {
                    while (asama.load() < 1)
                        QThread::msleep(5);
                    asama = 2;
                }
                sonuc = YatakAyir(k, {QStringLiteral("101"), g, c, 1}, {}, [&] {
                    k.exec(QStringLiteral("INSERT INTO REZERVAS (ODANO, DURUM, RGTAR, RCITAR, KKKALACAK) "
                                          "VALUES ('101', 'R', :G, :C, 1)"),
                           {{QStringLiteral("G"), g}, {QStringLiteral("C"), c}});
                    if (no == 1) {
                        asama = 1;
                        while (asama.load() < 3)
                            QThread::msleep(5);
                    }
                });
                k.close();
            } catch (const std::exception& e) {
                hata = QString::fromUtf8(e.what());
            }
        };
        QThread* t1 = QThread::create([&] { istasyon(1, sonuc1, hata1); });
        QThread* t2 = QThread::create([&] { istasyon(2, sonuc2, hata2); });
        t1->start();
        t2->start();
        while (asama.load() < 2)
            QThread::msleep(5);
        if (db.isPostgres()) {
            // Wait until the second really waits on the first's lock.
            for (int i = 0; i < 2000; ++i) {
                if (o.say(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                                         "AND wait_event_type = 'Lock'")) > 0)
                    break;
                QThread::msleep(5);
            }
            QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                                          "AND wait_event_type = 'Lock'")), 1);
        } else {
            // SQLite: the second blocks in BEGIN IMMEDIATE; give it time to get there.
            QThread::msleep(300);
        }
        asama = 3;
        QVERIFY(t1->wait(30000));
        QVERIFY(t2->wait(30000));
        delete t1;
        delete t2;
        QVERIFY2(hata1.isEmpty(), qPrintable(hata1));
        QVERIFY2(hata2.isEmpty(), qPrintable(hata2));
        QVERIFY(sonuc1.load());
        QVERIFY(!sonuc2.load());
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM REZERVAS WHERE ODANO = '101'")), 1);
        QCOMPARE(msgs.texts(), QStringList{YatakAzMesaji});
    }
};

QTEST_MAIN(tst_Musaitlik)
#include "tst_musaitlik.moc"
