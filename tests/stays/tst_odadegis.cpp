// Moving an in-house stay to another room: what moves, what is logged, the rooms' states, the
// refusals, a failing statement at every step, and two desks moving one stay at once.
#include "tests/fixtures/testdb.h"
#include "tests/fixtures/misafir_ortami.h"

#include "platform/ui/scripted_messages.h"
#include "hotel/musaitlik.h"
#include "hotel/programtarihi.h"
#include "stays/odadegis.h"

#include <QThread>
#include <QtTest/QTest>
#include <atomic>

using kp::test::MisafirOrtami;

namespace {

// Builds the starting hotel for each test. Rooms 101 and 102 are made with 3 and room 103 with 1.
// Only 101 is marked DOLU. One stay, konak, is in 101 with DURUM "C" from yesterday to two days
// ahead. Each test builds its own Otel on a fresh MisafirOrtami, so no test inherits another's
// rows.
struct Otel {
    explicit Otel(MisafirOrtami& o) : o(o) {
        o.oda(QStringLiteral("101"), 3);
        o.oda(QStringLiteral("102"), 3);
        o.oda(QStringLiteral("103"), 1);
        // Both lines set ODURUM directly, so every move starts from known room states: 101 DOLU
        // and every other room BOŞ.
        o.c().exec(QStringLiteral("UPDATE ODAOZELLIK SET ODURUM = 'DOLU' WHERE ODANO = '101'"));
        o.c().exec(QStringLiteral("UPDATE ODAOZELLIK SET ODURUM = 'BOŞ' WHERE ODANO <> '101'"));
        // The end day gun(2) is the same day degisim passes as cikis, and the name is the one the
        // move record must carry in MKODU.
        konak = o.rezervasyon(QStringLiteral("101"), QStringLiteral("C"), o.gun(-1), o.gun(2), 1,
                              QStringLiteral("Ali Veli"));
    }
    // Sets GRUP on the stay only. tasima reads the same letter back through OdaSecimiOku. In its
    // rows, "T" moves the in-house companion along and "G" leaves the companion in 101.
    void grup(const QString& g) {
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET GRUP = :G WHERE ID = :ID"),
                   {{QStringLiteral("G"), g}, {QStringLiteral("ID"), konak}});
    }
    // Fills a move request for konak out of 101 into yeni. tasima then finds the reason, name and
    // user in the ODADEGIS row, and programTarihi is the date that row must hold in TARIH.
    OdaDegisimi degisim(const QString& yeni, OdaSecimi g) const {
        OdaDegisimi d;
        d.konaklamaId = konak;
        d.eskiOda = QStringLiteral("101");
        d.yeniOda = yeni;
        d.grup = g;
        d.neden = QStringLiteral("Klima arızalı");
        d.adSoyadi = QStringLiteral("Ali Veli");
        d.kullanici = QStringLiteral("ayse");
        d.programTarihi = o.bugun;
        d.cikis = o.gun(2);
        return d;
    }
    // The table name is pasted into the SQL text, so only the fixed names REZERVAS and BERABER are
    // passed; the ID is bound. An ID with no row gives an empty string.
    QString oda(const QString& tablo, qint64 id) {
        return o.c().scalar(QStringLiteral("SELECT ODANO FROM %1 WHERE ID = :ID").arg(tablo), {{QStringLiteral("ID"), id}})
            .toString();
    }
    // Returns "ODURUM/TEMIZ", for example "DOLU/Temiz", so one comparison checks both occupancy
    // and cleaning state.
    QString durum(const QString& odaNo) {
        return o.c().scalar(QStringLiteral("SELECT ODURUM FROM ODAOZELLIK WHERE ODANO = :N"), {{QStringLiteral("N"), odaNo}})
                   .toString() +
               QLatin1Char('/') +
               o.c().scalar(QStringLiteral("SELECT TEMIZ FROM ODAOZELLIK WHERE ODANO = :N"), {{QStringLiteral("N"), odaNo}})
                   .toString();
    }
    // Everything a move may touch, as one text.
    QString durumDokumu() {
        // Each row becomes its first three columns joined by commas, and rows are joined by
        // semicolons. ORDER BY fixes the order, so two dumps are equal only when no row in the
        // four tables changed.
        QStringList t;
        for (const char* sql : {"SELECT ID, ODANO, DURUM FROM REZERVAS ORDER BY ID",
                                "SELECT ID, ODANO, DURUM FROM BERABER ORDER BY ID",
                                "SELECT ID, ESKIODA, YENIODA FROM ODADEGIS ORDER BY ID",
                                "SELECT ODANO, ODURUM, TEMIZ FROM ODAOZELLIK ORDER BY ODANO"}) {
            QSqlQuery s = o.c().select(QString::fromLatin1(sql));
            while (s.next())
                t << s.value(0).toString() + QLatin1Char(',') + s.value(1).toString() + QLatin1Char(',') +
                         s.value(2).toString();
        }
        return t.join(QLatin1Char(';'));
    }
    MisafirOrtami& o;
    qint64 konak = 0;
};

// A statement that fails: after the change to the table named, on the rows the condition picks.
void hataEkle(kp::test::TestDb& db, const QString& olay, const QString& tablo, const QString& kosul) {
    // The trigger fires AFTER the change, so the statement runs and then fails; this checks that
    // work already done inside the move is undone. PostgreSQL needs a trigger function and a
    // parenthesised WHEN. The other branch uses SQLite's RAISE(ABORT) in the trigger body.
    if (db.isPostgres()) {
        db.conn().exec(QStringLiteral("CREATE OR REPLACE FUNCTION HATA_F() RETURNS trigger AS $$ BEGIN "
                                      "RAISE EXCEPTION 'enjekte hata'; END $$ LANGUAGE plpgsql"));
        // olay, tablo and kosul are pasted into the SQL unchanged, so they must be whole SQL
        // pieces such as "UPDATE", "REZERVAS" and "NEW.ODANO = '102'".
        db.conn().exec(QStringLiteral("CREATE TRIGGER HATA_T AFTER %1 ON %2 FOR EACH ROW WHEN (%3) "
                                      "EXECUTE FUNCTION HATA_F()").arg(olay, tablo, kosul));
    } else {
        db.conn().exec(QStringLiteral("CREATE TRIGGER HATA_T AFTER %1 ON %2 WHEN %3 BEGIN "
                                      "SELECT RAISE(ABORT, 'enjekte hata'); END").arg(olay, tablo, kosul));
    }
}

} // namespace

class tst_OdaDegis : public QObject {
    Q_OBJECT
private Q_SLOTS:

    void tasima_data() {
        QTest::addColumn<QString>("grup");        // GRUP of the stay
        QTest::addColumn<bool>("paylasilan");     // another stay stays in 101
        QTest::addColumn<QString>("yakin");       // room of the in-house companion after the move
        QTest::addColumn<QString>("eskiDurum");   // 101 afterwards

        // Worked cases for 101 afterwards. When konak is alone with "T", the stay and its
        // companion both leave, so 101 becomes BOŞ/Kirli. With "G" the companion keeps 101, so it
        // stays DOLU/Temiz. In both shared rows the other stay keeps it DOLU/Temiz.
        QTest::newRow("yalnız, aynı oda") << "T" << false << "102" << "BOŞ/Kirli";
        QTest::newRow("yalnız, farklı oda") << "G" << false << "101" << "DOLU/Temiz";
        QTest::newRow("paylaşılan, aynı oda") << "T" << true << "102" << "DOLU/Temiz";
        QTest::newRow("paylaşılan, farklı oda") << "G" << true << "101" << "DOLU/Temiz";
    }
    // The stay moves; an in-house companion moves with "Aynı"; one who left early keeps the room.
    void tasima() {
        QFETCH(QString, grup);
        QFETCH(bool, paylasilan);
        QFETCH(QString, yakin);
        QFETCH(QString, eskiDurum);
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        kp::ui::ScriptedMessages msgs;
        Otel t(o);
        t.grup(grup);
        // evde is in house until gun(2). giden ended today with DURUM "G", and every row expects
        // it to remain in 101.
        const qint64 evde = o.beraber(t.konak, QStringLiteral("101"), QStringLiteral("C"), o.gun(-1), o.gun(2));
        const qint64 giden = o.beraber(t.konak, QStringLiteral("101"), QStringLiteral("G"), o.gun(-1), o.gun(0));
        // The extra stay is never moved; it only keeps 101 occupied.
        if (paylasilan)
            o.rezervasyon(QStringLiteral("101"), QStringLiteral("C"), o.gun(-1), o.gun(3), 1, QStringLiteral("Başka"));

        QVERIFY(OdaDegistir(o.c(), t.degisim(QStringLiteral("102"), OdaSecimiOku(grup))));

        // A successful move may show no message at all.
        QCOMPARE(msgs.texts(), QStringList{});
        QCOMPARE(t.oda(QStringLiteral("REZERVAS"), t.konak), QStringLiteral("102"));
        QCOMPARE(t.oda(QStringLiteral("BERABER"), evde), yakin);
        QCOMPARE(t.oda(QStringLiteral("BERABER"), giden), QStringLiteral("101"));
        QCOMPARE(t.durum(QStringLiteral("101")), eskiDurum);
        QCOMPARE(t.durum(QStringLiteral("102")), QStringLiteral("DOLU/Temiz"));
        // The table must hold exactly one row after the move. MNO holds the stay's ID and MKODU
        // the guest name.
        QSqlQuery s = o.c().select(QStringLiteral("SELECT TARIH, ESKIODA, YENIODA, ACIKLAMA, MNO, MKODU, KULLANICI FROM ODADEGIS"));
        QVERIFY(s.next());
        QCOMPARE(TarihDegeri(s.value(0)), o.bugun);
        QCOMPARE(s.value(1).toString(), QStringLiteral("101"));
        QCOMPARE(s.value(2).toString(), QStringLiteral("102"));
        QCOMPARE(s.value(3).toString(), QStringLiteral("Klima arızalı"));
        QCOMPARE(s.value(4).toLongLong(), t.konak);
        QCOMPARE(s.value(5).toString(), QStringLiteral("Ali Veli"));
        QCOMPARE(s.value(6).toString(), QStringLiteral("ayse"));
        QVERIFY(!s.next());
    }

    // The reason is kept to 30 characters and the name to 20; an out-of-order room stays so.
    void kesmeVeArizali() {
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        kp::ui::ScriptedMessages msgs;
        Otel t(o);
        // 101 is marked ARIZALI before the move; afterwards ARIZALI must be kept and only TEMIZ
        // becomes Kirli.
        o.c().exec(QStringLiteral("UPDATE ODAOZELLIK SET ODURUM = 'ARIZALI' WHERE ODANO = '101'"));
        OdaDegisimi d = t.degisim(QStringLiteral("102"), OdaSecimi::Farkli);
        // 40 characters go in and 30 come out. The 24-character name is cut to its first 20
        // QString characters, "Şükrü Çağatay Öztürk", with each Turkish letter counting as one.
        d.neden = QString(40, QLatin1Char('n'));
        d.adSoyadi = QStringLiteral("Şükrü Çağatay Öztürkoğlu");
        QVERIFY(OdaDegistir(o.c(), d));
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT ACIKLAMA FROM ODADEGIS")).toString(), QString(30, QLatin1Char('n')));
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT MKODU FROM ODADEGIS")).toString(), d.adSoyadi.left(20));
        QCOMPARE(t.durum(QStringLiteral("101")), QStringLiteral("ARIZALI/Kirli"));
    }

    void red_data() {
        QTest::addColumn<QString>("yeni");
        QTest::addColumn<QString>("durum");       // the stay's DURUM when the move runs
        QTest::addColumn<QString>("oda");         // the stay's room when the move runs
        QTest::addColumn<QString>("mesaj");

        // red gives every REZERVAS row KKKALACAK = 2, and room 103 was made with 1; this row
        // expects YatakAzMesaji. The other two rows show a stay that no longer matches the
        // request: one checked out ("G"), one already in 103 while the request still names 101.
        QTest::newRow("yatak yok") << "103" << "C" << "101" << YatakAzMesaji;
        QTest::newRow("çıkış yapılmış") << "102" << "G" << "101" << DegismisKayitMesaji;
        QTest::newRow("başka masa taşımış") << "102" << "C" << "103" << DegismisKayitMesaji;
    }
    // A refused move shows why and writes nothing.
    void red() {
        QFETCH(QString, yeni);
        QFETCH(QString, durum);
        QFETCH(QString, oda);
        QFETCH(QString, mesaj);
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        kp::ui::ScriptedMessages msgs;
        Otel t(o);
        // The UPDATE has no WHERE; at this point the only REZERVAS row is konak.
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET KKKALACAK = 2, DURUM = :D, ODANO = :O"),
                   {{QStringLiteral("D"), durum}, {QStringLiteral("O"), oda}});
        // The snapshot is taken after setup, so only changes made by OdaDegistir can make the
        // later comparison fail.
        const QString once = t.durumDokumu();
        QVERIFY(!OdaDegistir(o.c(), t.degisim(yeni, OdaSecimi::Farkli)));
        QCOMPARE(msgs.texts(), QStringList{mesaj});
        QCOMPARE(t.durumDokumu(), once);
    }

    void hataEnjeksiyonu_data() {
        QTest::addColumn<QString>("olay");
        QTest::addColumn<QString>("tablo");
        QTest::addColumn<QString>("kosul");

        // Each row makes a different step of the same move fail: the stay's update, the
        // companion's update, the ODADEGIS insert, and each room's state change. The NEW.ODANO
        // conditions pick only rows the move writes, and "NEW.ID > 0" fails any insert.
        QTest::newRow("konaklama") << "UPDATE" << "REZERVAS" << "NEW.ODANO = '102'";
        QTest::newRow("beraber") << "UPDATE" << "BERABER" << "NEW.ODANO = '102'";
        QTest::newRow("kayıt") << "INSERT" << "ODADEGIS" << "NEW.ID > 0";
        QTest::newRow("eski oda") << "UPDATE" << "ODAOZELLIK" << "NEW.ODANO = '101'";
        QTest::newRow("yeni oda") << "UPDATE" << "ODAOZELLIK" << "NEW.ODANO = '102'";
    }
    // A statement failing at any step leaves every table as it was.
    void hataEnjeksiyonu() {
        QFETCH(QString, olay);
        QFETCH(QString, tablo);
        QFETCH(QString, kosul);
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        kp::ui::ScriptedMessages msgs;
        Otel t(o);
        // "T" with an in-house companion makes the move write to all five places the data rows
        // target, so each trigger is reached.
        t.grup(QStringLiteral("T"));
        o.beraber(t.konak, QStringLiteral("101"), QStringLiteral("C"), o.gun(-1), o.gun(2));
        const QString once = t.durumDokumu();
        // The trigger is created after setup and the snapshot, so neither of them can set it off.
        hataEkle(db, olay, tablo, kosul);
        QVERIFY(!OdaDegistir(o.c(), t.degisim(QStringLiteral("102"), OdaSecimi::Ayni)));
        // The failure must produce one message, leave no transaction open on the shared
        // connection, and leave every table as before.
        QCOMPARE(msgs.shown().size(), 1);
        QVERIFY(!o.c().inTransaction());
        QCOMPARE(t.durumDokumu(), once);
    }

    // Two desks move the same stay at once: the second waits for the first, finds the stay no
    // longer in the old room, and says so; one ODADEGIS row.
    void ikiMasa() {
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        kp::ui::ScriptedMessages msgs;
        Otel t(o);
        // Each desk opens its own connection on its own thread with the test database's settings,
        // because the two moves must run in separate sessions to lock against each other.
        const kp::db::ConnectionSettings ayar = db.settings();
        std::atomic<int> asama{0};   // 1: the first has written; 2: the second is moving; 3: release
        // sonuc1 starts false and sonuc2 true, so a desk that never reaches its assignment fails
        // the checks below.
        std::atomic<bool> sonuc1{false}, sonuc2{true};
        QString hata1, hata2;
        // Exceptions are caught inside the thread and kept as text, since a throw on a worker
        // thread would not reach QTest. The checks on hata1 and hata2 report them.
        auto masa = [&](int no, const QString& yeni, std::atomic<bool>& sonuc, QString& hata) {
            try {
                kp::db::Connection k(QStringLiteral("masa%1").arg(no));
                k.setTag(1);
                k.setSettings(ayar);
                k.open();
                if (no == 1) {
                    // Desk 1 moves inside an outer Transaction and keeps it open until asama
                    // reaches 3. Its changes therefore stay uncommitted and hold their locks while
                    // desk 2 tries the same stay.
                    kp::db::Transaction dis(k);
                    sonuc = OdaDegistir(k, t.degisim(yeni, OdaSecimi::Farkli));
                    asama = 1;
                    while (asama.load() < 3)
                        QThread::msleep(5);
                    dis.commit();
                } else {
                    while (asama.load() < 1)
                        QThread::msleep(5);
                    // asama becomes 2 just before the call, so the main thread knows desk 2 is
                    // entering the move rather than done.
                    asama = 2;
                    sonuc = OdaDegistir(k, t.degisim(yeni, OdaSecimi::Farkli));
                }
                k.close();
            } catch (const std::exception& e) {
                hata = QString::fromUtf8(e.what());
            }
        };
        QThread* t1 = QThread::create([&] { masa(1, QStringLiteral("102"), sonuc1, hata1); });
        QThread* t2 = QThread::create([&] { masa(2, QStringLiteral("103"), sonuc2, hata2); });
        t1->start();
        t2->start();
        while (asama.load() < 2)
            QThread::msleep(5);
        // On PostgreSQL the main thread polls pg_stat_activity for a session of this database
        // waiting on a lock, at most 2000 times 5 ms, about 10 seconds. Elsewhere it can only
        // sleep 300 ms before releasing desk 1.
        if (db.isPostgres()) {
            for (int i = 0; i < 2000; ++i) {
                if (o.say(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                                         "AND wait_event_type = 'Lock'")) > 0)
                    break;
                QThread::msleep(5);
            }
        } else {
            QThread::msleep(300);
        }
        // Releasing desk 1 lets it commit. Desk 2 then finds the stay in 102, not 101, and
        // refuses.
        asama = 3;
        QVERIFY(t1->wait(30000));
        QVERIFY(t2->wait(30000));
        delete t1;
        delete t2;
        QVERIFY2(hata1.isEmpty(), qPrintable(hata1));
        QVERIFY2(hata2.isEmpty(), qPrintable(hata2));
        QVERIFY(sonuc1.load());
        QVERIFY(!sonuc2.load());
        // Only desk 2 shows a message. 103 staying BOŞ/Temiz shows desk 2 wrote nothing to its
        // target room; 102 and the single ODADEGIS row come from desk 1.
        QCOMPARE(msgs.texts(), QStringList{DegismisKayitMesaji});
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM ODADEGIS")), 1);
        QCOMPARE(t.oda(QStringLiteral("REZERVAS"), t.konak), QStringLiteral("102"));
        QCOMPARE(t.durum(QStringLiteral("103")), QStringLiteral("BOŞ/Temiz"));
    }
};

QTEST_MAIN(tst_OdaDegis)
#include "tst_odadegis.moc"
