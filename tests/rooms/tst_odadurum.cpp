// The occupancy rebuild: which rooms become 'DOLU' or 'BOŞ', 'ARIZALI' kept, only changed rooms
// written, and the work joining the caller's transaction.
#include "tests/fixtures/testdb.h"
#include "tests/rooms/otel_fixture.h"

#include "rooms/odadurum.h"

#include <QtTest/QTest>

// Exercises OdaDurumYenile and OdaDurumYenileCikanlarBos on room 101, mostly through its return
// counts and the stored ODURUM.
class tst_OdaDurum : public QObject {
    Q_OBJECT
private Q_SLOTS:

    // Each row gives room 101's starting state, a key for who references it, and the expected
    // state after the full rebuild and after the leaving-today variant.
    void yenileme_data() {
        QTest::addColumn<QString>("once");
        QTest::addColumn<QString>("kim");       // who names the room
        QTest::addColumn<QString>("tam");       // state after the full form
        QTest::addColumn<QString>("degisken");  // state after the leaving-today variant
        const QString bos = QStringLiteral("BOŞ"), dolu = QStringLiteral("DOLU"), ariza = QStringLiteral("ARIZALI");
        // The main guest is in 102, so 101 is named only through a companion row, yet it still
        // fills.
        QTest::newRow("only an in-house companion") << bos << "beraber" << dolu << dolu;
        QTest::newRow("guest gone") << dolu << "giden" << bos << bos;
        QTest::newRow("out of order, empty") << ariza << "yok" << ariza << ariza;
        QTest::newRow("out of order, guest") << ariza << "kalan" << ariza << ariza;
        // A guest whose departure is today counts as in-house for the full rebuild, while the
        // variant given today's date frees the room.
        QTest::newRow("guest leaving today") << bos << "cikan" << dolu << bos;
        QTest::newRow("companion leaving today") << bos << "cikanberaber" << dolu << bos;
        // A reservation ("R") starting today does not occupy the room, so an old DOLU is cleared.
        QTest::newRow("reservation only") << dolu << "rez" << bos << bos;
        // A null starting state is still resolved, to DOLU or BOŞ like any other.
        QTest::newRow("no state yet, guest") << QString() << "kalan" << dolu << dolu;
        QTest::newRow("no state yet, empty") << QString() << "yok" << bos << bos;
        // A stay with no departure date still keeps the room occupied in both forms.
        QTest::newRow("departure unknown") << bos << "tarihsiz" << dolu << dolu;
    }
    void yenileme() {
        QFETCH(QString, once);
        QFETCH(QString, kim);
        QFETCH(QString, tam);
        QFETCH(QString, degisken);
        KP_REQUIRE_DB(db);
        OtelOrtami o(db);
        // t is the fixture's 10 March, and the default stay runs from t-2 to t+2 around it.
        const QDate t = o.bugun;
        o.oda(QStringLiteral("101"), once);
        // Forces the column to SQL NULL explicitly rather than depending on how the null string
        // was bound by oda().
        if (once.isNull())
            db.conn().exec(QStringLiteral("UPDATE ODAOZELLIK SET ODURUM = NULL"));
        OtelOrtami::Rez r;
        r.ad = QStringLiteral("Ali");
        r.oda = QStringLiteral("101");
        r.giris = t.addDays(-2);
        r.cikis = t.addDays(2);
        if (kim == QLatin1String("beraber")) {
            r.oda = QStringLiteral("102");   // the main guest sleeps elsewhere
            // Room 102 is never created; only the companion points at 101.
            o.beraber(o.rez(r), QStringLiteral("Veli"), QStringLiteral("101"), QStringLiteral("C"), r.giris, r.cikis);
        } else if (kim == QLatin1String("giden")) {
            r.durum = QStringLiteral("G");
            o.rez(r);
        } else if (kim == QLatin1String("kalan")) {
            o.rez(r);
        } else if (kim == QLatin1String("cikan")) {
            r.cikis = t;
            o.rez(r);
        } else if (kim == QLatin1String("cikanberaber")) {
            r.oda = QStringLiteral("102");
            const qint64 id = o.rez(r);
            // The companion leaves today while the main guest in 102 stays until t+2.
            o.beraber(id, QStringLiteral("Veli"), QStringLiteral("101"), QStringLiteral("C"), r.giris, t);
        } else if (kim == QLatin1String("rez")) {
            r.durum = QStringLiteral("R");
            r.giris = t;
            o.rez(r);
        } else if (kim == QLatin1String("tarihsiz")) {
            r.cikis = QDate();
            o.rez(r);
        }
        // Full rebuild, then the variant, then the full form again, showing the variant's freeing
        // is undone by the next full rebuild.
        OdaDurumYenile(db.conn());
        QCOMPARE(o.durum(QStringLiteral("101")), tam);
        OdaDurumYenileCikanlarBos(db.conn(), t);
        QCOMPARE(o.durum(QStringLiteral("101")), degisken);
        OdaDurumYenile(db.conn());
        QCOMPARE(o.durum(QStringLiteral("101")), tam);
    }

    // Only rooms whose state changes are written: a second rebuild writes nothing.
    void degismeyenYazilmaz() {
        KP_REQUIRE_DB(db);
        OtelOrtami o(db);
        for (const QString& n : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")})
            o.oda(n, QStringLiteral("BOŞ"));
        db.conn().exec(QStringLiteral("UPDATE ODAOZELLIK SET ODURUM = 'DOLU' WHERE ODANO = '4'"));
        db.conn().exec(QStringLiteral("UPDATE ODAOZELLIK SET ODURUM = 'ARIZALI' WHERE ODANO = '3'"));
        OtelOrtami::Rez r;
        r.ad = QStringLiteral("Ali");
        r.oda = QStringLiteral("1");
        r.giris = o.bugun;
        r.cikis = o.bugun.addDays(1);
        o.rez(r);
        // The count is rooms written: 1 fills from Ali's stay and 4 is freed, while 2 was already
        // BOŞ and 3 stays ARIZALI, so 2.
        QCOMPARE(OdaDurumYenile(db.conn()), 2);   // 1 filled, 4 freed
        // Nothing differs on a second pass, so no room is written.
        QCOMPARE(OdaDurumYenile(db.conn()), 0);
        // The variant also writes nothing: Ali leaves tomorrow, not today.
        QCOMPARE(OdaDurumYenileCikanlarBos(db.conn(), o.bugun), 0);
    }

    // Inside an open transaction the rebuild joins it: a rollback takes it back.
    void arayaninIslemi() {
        KP_REQUIRE_DB(db);
        OtelOrtami o(db);
        o.oda(QStringLiteral("101"), QStringLiteral("DOLU"));
        // The transaction is opened by the test before the rebuild runs.
        db.conn().begin();
        OdaDurumYenile(db.conn());
        // The rebuild neither committed nor closed the caller's transaction.
        QVERIFY(db.conn().inTransaction());
        QCOMPARE(o.durum(QStringLiteral("101")), QStringLiteral("BOŞ"));
        // Rolling back restores DOLU, proving the update ran inside the caller's transaction.
        db.conn().rollback();
        QCOMPARE(o.durum(QStringLiteral("101")), QStringLiteral("DOLU"));
    }
};

QTEST_GUILESS_MAIN(tst_OdaDurum)
#include "tst_odadurum.moc"
