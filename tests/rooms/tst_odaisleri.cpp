// Room status commands and the housekeeping sheet.
#include "tests/fixtures/testdb.h"
#include "tests/rooms/otel_fixture.h"

#include "rooms/odadurum.h"
#include "rooms/odaisleri.h"

#include <QSqlQuery>
#include <QtTest/QTest>
#include <thread>

// Tests the out-of-order and cleaning commands and the per-date housekeeping sheet in HOUSEODALAR.
class tst_OdaIsleri : public QObject {
    Q_OBJECT
private Q_SLOTS:

    void ariza() {
        KP_REQUIRE_DB(db);
        OtelOrtami o(db);
        o.oda(QStringLiteral("101"));
        o.oda(QStringLiteral("102"));
        OtelOrtami::Rez r;
        r.ad = QStringLiteral("Ali");
        r.oda = QStringLiteral("102");
        r.giris = o.bugun.addDays(-1);
        r.cikis = o.bugun.addDays(1);
        const qint64 id = o.rez(r);
        // Rebuilding first makes 102 DOLU from Ali's stay, so the refusal below has something to
        // refuse.
        OdaDurumYenile(db.conn());
        // An occupied room cannot be put out of order; the result is OdaDolu and the state stays
        // DOLU.
        QCOMPARE(OdayiArizaliYap(db.conn(), QStringLiteral("102")), OdaIslemSonucu::OdaDolu);
        QCOMPARE(o.durum(QStringLiteral("102")), QStringLiteral("DOLU"));
        QCOMPARE(OdayiArizaliYap(db.conn(), QStringLiteral("101")), OdaIslemSonucu::Tamam);
        // An unknown room number gives OdaYok rather than writing anything.
        QCOMPARE(OdayiArizaliYap(db.conn(), QStringLiteral("999")), OdaIslemSonucu::OdaYok);
        // Both rebuild forms keep ARIZALI on 101.
        OdaDurumYenile(db.conn());
        OdaDurumYenileCikanlarBos(db.conn(), o.bugun);
        QCOMPARE(o.durum(QStringLiteral("101")), QStringLiteral("ARIZALI"));
        // Repaired only from 'ARIZALI': an occupied room stays occupied.
        QCOMPARE(ArizaGiderildi(db.conn(), QStringLiteral("102")), OdaIslemSonucu::ArizaliDegil);
        QCOMPARE(o.durum(QStringLiteral("102")), QStringLiteral("DOLU"));
        QCOMPARE(ArizaGiderildi(db.conn(), QStringLiteral("101")), OdaIslemSonucu::Tamam);
        QCOMPARE(o.durum(QStringLiteral("101")), QStringLiteral("BOŞ"));
        // A room put out of order while free and filled since comes back 'DOLU'.
        db.conn().exec(QStringLiteral("UPDATE ODAOZELLIK SET ODURUM = 'ARIZALI'"));
        // Repair recomputes occupancy instead of just writing BOŞ, so 102 with Ali in house comes
        // back DOLU.
        QCOMPARE(ArizaGiderildi(db.conn(), QStringLiteral("102")), OdaIslemSonucu::Tamam);
        QCOMPARE(o.durum(QStringLiteral("102")), QStringLiteral("DOLU"));
        // The booking ID is only needed for its row to exist.
        Q_UNUSED(id);
    }

    // Room 1 starts dirty, and room 2 has a NULL cleanliness and a guest leaving today.
    void temizlik() {
        KP_REQUIRE_DB(db);
        OtelOrtami o(db);
        OtelOrtami::Oda a;
        a.no = QStringLiteral("1");
        a.temiz = QStringLiteral("Kirli");
        o.oda(a);
        a.no = QStringLiteral("2");
        a.temiz = QString();
        o.oda(a);
        OtelOrtami::Rez r;
        r.ad = QStringLiteral("Cikan");
        r.oda = QStringLiteral("2");
        r.giris = o.bugun.addDays(-1);
        r.cikis = o.bugun;
        o.rez(r);
        // The variant frees room 2 because its guest leaves today.
        OdaDurumYenileCikanlarBos(db.conn(), o.bugun);
        QCOMPARE(o.durum(QStringLiteral("2")), QStringLiteral("BOŞ"));
        OdayiTemizle(db.conn(), QStringLiteral("1"));
        QCOMPARE(o.temiz(QStringLiteral("1")), QStringLiteral("Temiz"));
        // Room 2 ends up DOLU, matching the full rebuild's rule that a guest leaving today still
        // occupies the room.
        TumOdalariTemizle(db.conn());
        QCOMPARE(o.temiz(QStringLiteral("2")), QStringLiteral("Temiz"));
        QCOMPARE(o.durum(QStringLiteral("2")), QStringLiteral("DOLU"));
    }

    // A room with a guest and two companions, a guest who left today, a free room, a building
    // that is not a number; a second preparation is refused.
    void temizlikListesi() {
        // Room 101 has 3 beds and building "1", 102 is in "B blok" and dirty, and 103 has no
        // building.
        KP_REQUIRE_DB(db);
        OtelOrtami o(db);
        const QDate t = o.bugun;
        OtelOrtami::Oda a;
        a.no = QStringLiteral("101");
        a.bina = QStringLiteral("1");
        a.yatak = 3;
        o.oda(a);
        a.no = QStringLiteral("102");
        a.bina = QStringLiteral("B blok");
        a.temiz = QStringLiteral("Kirli");
        o.oda(a);
        a.no = QStringLiteral("103");
        a.bina = QString();
        o.oda(a);
        OtelOrtami::Rez r;
        r.ad = QStringLiteral("Ana Misafir");
        r.oda = QStringLiteral("101");
        r.giris = t.addDays(-2);
        r.cikis = t.addDays(2);
        const qint64 id = o.rez(r);
        o.beraber(id, QStringLiteral("Birinci"), QStringLiteral("101"), QStringLiteral("C"), t.addDays(-2), t.addDays(2));
        // The second companion has a shorter stay, t-1 to t+1, and it is this companion whose name
        // and dates the sheet is expected to show for 101.
        o.beraber(id, QStringLiteral("İkinci Yakın"), QStringLiteral("101"), QStringLiteral("C"), t.addDays(-1), t.addDays(1));
        r.ad = QStringLiteral("Bugün Çıkan");
        r.oda = QStringLiteral("102");
        r.durum = QStringLiteral("G");
        r.giris = t.addDays(-3);
        r.cikis = t;
        o.rez(r);
        // A guest who left yesterday does not appear; 102's row shows only today's departure.
        r.ad = QStringLiteral("Dün Çıkan");
        r.cikis = t.addDays(-1);
        o.rez(r);

        // The user name passed in is stored in KULLANICI.
        QCOMPARE(TemizlikListesiHazirla(db.conn(), t, QStringLiteral("ayse")), TemizlikSonucu::Hazirlandi);
        QSqlQuery q = db.conn().select(QStringLiteral(
            "SELECT ODANO, HKISI, HACIKLAMA, CIIN, COUT, KAT, DURUMU, TEMIZ, KULLANICI, KISI FROM HOUSEODALAR"
            " WHERE TARIH = :T ORDER BY ODANO"), {{QStringLiteral("T"), t}});
        // Takes the first ten characters as an ISO date, so the check works whether the driver
        // returns a date or a timestamp string.
        auto tarih = [](const QVariant& v) { return v.isNull() ? QDate() : QDate::fromString(v.toString().left(10), Qt::ISODate); };
        QVERIFY(q.next());
        // Three people in 101: the main guest and two companions.
        QCOMPARE(q.value(1).toInt(), 3);
        QCOMPARE(q.value(2).toString(), QStringLiteral("İkinci Yakın"));
        QCOMPARE(tarih(q.value(3)), t.addDays(-1));
        QCOMPARE(tarih(q.value(4)), t.addDays(1));
        // Building "1" yields floor 1.
        QCOMPARE(q.value(5).toInt(), 1);
        QCOMPARE(q.value(6).toString(), QStringLiteral("DOLU"));
        QCOMPARE(q.value(8).toString(), QStringLiteral("ayse"));
        QCOMPARE(q.value(9).toInt(), 3);
        QVERIFY(q.next());
        // One person for 102, the guest who left today, with today as COUT.
        QCOMPARE(q.value(1).toInt(), 1);
        QCOMPARE(q.value(2).toString(), QStringLiteral("Bugün Çıkan"));
        QCOMPARE(tarih(q.value(4)), t);
        QVERIFY(q.value(5).isNull());   // building "B blok": no floor
        QCOMPARE(q.value(7).toString(), QStringLiteral("Kirli"));
        QVERIFY(q.next());
        // The free room 103 has no people, no description, no dates and, with no building, no
        // floor.
        QCOMPARE(q.value(1).toInt(), 0);
        QVERIFY(q.value(2).isNull());
        QVERIFY(q.value(3).isNull());
        QVERIFY(q.value(5).isNull());
        QVERIFY(!q.next());
        // Releases the open result set before the next statements run on the same connection.
        q.finish();

        // A second preparation for the same date is refused with ZatenVar and adds no rows.
        QCOMPARE(TemizlikListesiHazirla(db.conn(), t, QStringLiteral("ayse")), TemizlikSonucu::ZatenVar);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM HOUSEODALAR")), 3);
        // Deleting returns the rows removed, 3, after which the date can be prepared again.
        QCOMPARE(TemizlikListesiSil(db.conn(), t), 3);
        QCOMPARE(TemizlikListesiHazirla(db.conn(), t, QStringLiteral("ayse")), TemizlikSonucu::Hazirlandi);
    }

    // Two workstations preparing at once make one sheet.
    void ikiIstasyon() {
        KP_REQUIRE_DB(db);
        // Two simultaneous server connections are only tested on PostgreSQL.
        if (!db.isPostgres())
            QSKIP("two server connections at once: PostgreSQL");
        OtelOrtami o(db);
        for (int i = 1; i <= 30; ++i)
            o.oda(QString::number(100 + i));
        // Each workstation on a connection of its own thread.
        auto istasyon = [&](const QString& ad, TemizlikSonucu* sonuc) {
            // Each thread gets its own named connection opened with the shared test settings.
            kp::db::Connection c(QStringLiteral("istasyon_") + ad);
            c.setSettings(db.settings());
            c.setTag(1);
            c.open();
            *sonuc = TemizlikListesiHazirla(c, o.bugun, ad);
            c.close();
        };
        TemizlikSonucu s1{}, s2{};
        std::thread a(istasyon, QStringLiteral("a"), &s1);
        std::thread b(istasyon, QStringLiteral("b"), &s2);
        a.join();
        b.join();
        // Exactly one workstation reports Hazirlandi; the other must get a different result.
        QVERIFY((s1 == TemizlikSonucu::Hazirlandi) != (s2 == TemizlikSonucu::Hazirlandi));
        // One row per room, 30 in all, so the two attempts did not both write a sheet.
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM HOUSEODALAR")), 30);
    }
};

QTEST_GUILESS_MAIN(tst_OdaIsleri)
#include "tst_odaisleri.moc"
