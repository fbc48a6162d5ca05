// Customer cards: checks, duplicate codes the way the unique index folds them, the code lock,
// delete guards and the list's search.
#include "tests/fixtures/testdb.h"
#include "tests/fixtures/misafir_ortami.h"
#include "tests/fixtures/iki_istasyon.h"
#include "tests/fixtures/kart_okuma.h"

#include "accounts/cari.h"
#include "accounts/misafir.h"
#include "platform/db/dberror.h"

#include <QtTest/QTest>

using kp::test::MisafirOrtami;

namespace {
// Every card built here carries a VERGIDAI of 120 characters, more than the 100 that kayit finds
// stored, so each save through this map runs into that limit.
QMap<QString, QVariant> kart(const QString& kod, const QString& unvan, const QDate& tarih) {
    return {{QStringLiteral("MKODU"), kod}, {QStringLiteral("UNVAN"), unvan}, {QStringLiteral("TARIH"), tarih},
            {QStringLiteral("KULLANICI"), QStringLiteral("ayse")}, {QStringLiteral("VERGIDAI"), QString(120, QLatin1Char('v'))}};
}

// An edit of the card `id` as the card window makes it: opened on the card now, saved with `d`.
MisafirKayitSonucu duzelt(kp::db::Connection& c, const QMap<QString, QVariant>& d, qint64 id) {
    // The row is read just before the save and passed as what the window showed. kayit shows that
    // a save of an existing id made without this row is refused with ChangedRowMessage and writes
    // nothing.
    kp::db::ShownRow okunan = kp::test::misafirOkunan(c, id);
    return MisafirKaydet(c, d, id, &okunan);
}
} // namespace

class tst_Misafir : public QObject {
    Q_OBJECT
private Q_SLOTS:

    // The code message comes first and the title message follows it with its "- " joiner, so an
    // empty code and an empty title give both sentences run together. Both filled gives an empty
    // string, which callers take as "no complaint".
    void kontrol() {
        QCOMPARE(MisafirKontrol(QString(), QString()),
                 QStringLiteral("Kodu boş bırakılamaz Kodu giriniz.- Ünvan Boş bıralakılaz Ünvan giriniz"));
        QCOMPARE(MisafirKontrol(QStringLiteral("M1"), QString()), QStringLiteral("- Ünvan Boş bıralakılaz Ünvan giriniz"));
        QVERIFY(MisafirKontrol(QStringLiteral("M1"), QStringLiteral("Firma")).isEmpty());
    }

    void kayit() {
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        // An id of 0 makes a new card; the returned id is what the later edits of this card use.
        MisafirKayitSonucu a = MisafirKaydet(o.c(), kart(QStringLiteral("ışık"), QStringLiteral("Işık Ltd."), o.bugun), 0);
        QVERIFY2(a.tamam, qPrintable(a.mesaj));
        QCOMPARE(o.say(QStringLiteral("SELECT LENGTH(VERGIDAI) FROM MISAFIR")), 100);
        // A second card under the same code folded the Turkish way is refused.
        MisafirKayitSonucu b = MisafirKaydet(o.c(), kart(QStringLiteral("IŞIK"), QStringLiteral("Başka"), o.bugun), 0);
        // kodHatasi marks a refusal that concerns the code, as apart from other failures. "IŞIK"
        // is refused against "ışık" because the code comparison folds dotless ı to I.
        QVERIFY(!b.tamam && b.kodHatasi);
        QCOMPARE(b.mesaj, KodKullanilmisMesaji);
        b = MisafirKaydet(o.c(), kart(QStringLiteral("M2"), QStringLiteral("Başka"), o.bugun), 0);
        QVERIFY(b.tamam);
        // Edit: its own code passes (also spelled otherwise), another card's is refused.
        auto d = kart(QStringLiteral("IŞIK"), QStringLiteral("Işık A.Ş."), o.gun(-9));
        // The edit writes the KULLANICI it is given, as the read-back two lines down confirms.
        d[QStringLiteral("KULLANICI")] = QStringLiteral("yaratan");
        QVERIFY(duzelt(o.c(), d, a.id).tamam);
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT KULLANICI FROM MISAFIR WHERE ID = :ID"), {{QStringLiteral("ID"), a.id}})
                     .toString(), QStringLiteral("yaratan"));
        // "m2" folds onto card b's "M2", so card a may not take it even though the spelling
        // differs.
        MisafirKayitSonucu c = duzelt(o.c(), kart(QStringLiteral("m2"), QStringLiteral("x"), o.bugun), a.id);
        QVERIFY(!c.tamam && c.kodHatasi);
        // A code a booking carries is not renamed.
        o.c().exec(QStringLiteral("INSERT INTO REZERVAS (ADSOYADI, MKODU, DURUM) VALUES ('A', 'M2', 'R')"));
        // The lookup folds case as well: the booking row says 'M2' and the query asks for "m2".
        QVERIFY(MisafirRezervasyonda(o.c(), QStringLiteral("m2")));
        // Card b's code is held by a booking, so the rename to M3 is refused with the in-use
        // message, and still flagged as a code refusal.
        c = duzelt(o.c(), kart(QStringLiteral("M3"), QStringLiteral("x"), o.bugun), b.id);
        QVERIFY(!c.tamam && c.kodHatasi);
        QCOMPARE(c.mesaj, MisafirKoduKullanimdaMesaji);
        // The same card saved under its unchanged code passes, so the booking lock only stops a
        // change of code, not the rest of the edit.
        QVERIFY(duzelt(o.c(), kart(QStringLiteral("M2"), QStringLiteral("yeni unvan"), o.bugun), b.id).tamam);
        // An edit that does not say what the card read writes nothing.
        c = MisafirKaydet(o.c(), kart(QStringLiteral("M2"), QStringLiteral("körlemesine"), o.bugun), b.id);
        // No read row is passed here, so the save cannot tell what the user saw and refuses; the
        // title read back is still the one from the edit above.
        QVERIFY(!c.tamam);
        QCOMPARE(c.mesaj, kp::db::ChangedRowMessage);
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT UNVAN FROM MISAFIR WHERE ID = :ID"), {{QStringLiteral("ID"), b.id}})
                     .toString(), QStringLiteral("yeni unvan"));
    }

    // Two workstations save a new card under one code at the same moment: one is stored, the
    // other reads the card's duplicate message, never a database error.
    void ikiIstasyonAyniKod() {
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        MisafirKayitSonucu ikinci;
        // The first station's transaction stays open while the second saves, so the second meets a
        // row it cannot yet see as committed.
        kp::db::Transaction ilk(o.c());
        QVERIFY(MisafirKaydet(o.c(), kart(QStringLiteral("AYNI"), QStringLiteral("Bir"), o.bugun), 0).tamam);
        // IkiIstasyon runs the lambda on a connection of its own while `ilk` is open and returns
        // the text of any error it caught; empty means the clash reached the caller only as a
        // refusal.
        const QString hata = kp::test::IkiIstasyon(db, ilk, [&](kp::db::Connection& c) {
            ikinci = MisafirKaydet(c, kart(QStringLiteral("aynı"), QStringLiteral("İki"), o.bugun), 0);
        });
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QVERIFY(!ikinci.tamam && ikinci.kodHatasi);
        QCOMPARE(ikinci.mesaj, KodKullanilmisMesaji);
        // The count is read on the first connection, which sees its own uncommitted row: one card,
        // not two.
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM MISAFIR")), 1);
    }

    // The refusal names what holds the code: postings, or a booking or stay.
    void silme_data() {
        // Each row puts the card's code into one table and names the refusal MisafirSil should
        // give; an empty refusal means the card is deleted.
        QTest::addColumn<QString>("tablo");   // what carries the code
        QTest::addColumn<QString>("red");     // empty: deleted
        QTest::newRow("hiçbir yer") << "" << QString();
        // The posting is written under 'k1' while the card is 'K1', so the posting check folds
        // case too.
        QTest::newRow("cari hareket") << "CARIISL" << HareketGormusMesaji;
        QTest::newRow("rezervasyon") << "REZERVAS" << MisafirKoduKullanimdaMesaji;
        QTest::newRow("giden") << "GIDEN" << MisafirKoduKullanimdaMesaji;
    }
    void silme() {
        QFETCH(QString, tablo);
        QFETCH(QString, red);
        const bool silinir = red.isEmpty();
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        const qint64 id = MisafirKaydet(o.c(), kart(QStringLiteral("K1"), QStringLiteral("Firma"), o.bugun), 0).id;
        if (tablo == QLatin1String("CARIISL"))
            o.c().exec(QStringLiteral("INSERT INTO CARIISL (KODU, BORC) VALUES ('k1', 10)"));
        else if (tablo == QLatin1String("REZERVAS"))
            o.c().exec(QStringLiteral("INSERT INTO REZERVAS (ADSOYADI, MKODU, DURUM) VALUES ('A', 'K1', 'C')"));
        else if (tablo == QLatin1String("GIDEN"))
            o.c().exec(QStringLiteral("INSERT INTO GIDEN (ID, ADSOYADI, MKODU, DURUM) VALUES (5, 'A', 'K1', 'G')"));
        // MisafirSil returns an empty string when it deletes and the refusal text otherwise.
        QCOMPARE(MisafirSil(o.c(), id), red);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM MISAFIR")), silinir ? 0 : 1);
        // Neither outcome leaves a transaction open on the connection.
        QVERIFY(!o.c().inTransaction());
    }

    // The three codes hold a quote, a percent sign and an underscore; each search for one of them
    // finds only its own card, so these characters are matched literally rather than as wildcards
    // or string ends.
    void arama_data() {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("unvan");
        QTest::addColumn<QStringList>("bulunan");
        QTest::newRow("hepsi") << "" << "" << QStringList{"A'1", "B%2", "C_3"};
        QTest::newRow("tırnak") << "'" << "" << QStringList{"A'1"};
        QTest::newRow("yüzde") << "%" << "" << QStringList{"B%2"};
        QTest::newRow("alt çizgi") << "_" << "" << QStringList{"C_3"};
        // A title search in capitals finds "Işık Otelcilik", so the title match folds Turkish case
        // as well.
        QTest::newRow("Türkçe harf") << "" << "IŞIK" << QStringList{"A'1"};
        // Both boxes are filled; only the card matching both the code and the title search is
        // listed.
        QTest::newRow("ikisi birden") << "b" << "çiçek" << QStringList{"B%2"};
        QTest::newRow("yok") << "z" << "" << QStringList{};
    }
    void arama() {
        QFETCH(QString, kod);
        QFETCH(QString, unvan);
        QFETCH(QStringList, bulunan);
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        for (const auto& [k, u] : {std::pair{"A'1", "Işık Otelcilik"}, {"B%2", "Çiçek Turizm"}, {"C_3", "Deniz"}})
            QVERIFY(MisafirKaydet(o.c(), kart(QString::fromUtf8(k), QString::fromUtf8(u), o.bugun), 0).tamam);
        kp::db::Params p;
        // The condition text comes back and its values go into `p`, so the caller binds them
        // rather than pasting them into the SQL.
        const QString kosul = MisafirAramaKosulu(kod, unvan, p);
        // The list is ordered by MKODU, which is why every expected list is in code order.
        o.dm->TabloAcIlk(o.dm->QMisafir, QStringLiteral("MISAFIR"), kosul, p, QStringLiteral("MKODU"));
        QStringList kodlar;
        for (bool v = o.dm->QMisafir.first(); v; v = o.dm->QMisafir.next())
            kodlar << o.dm->QMisafir.field(QStringLiteral("MKODU")).asString();
        QCOMPARE(kodlar, bulunan);
    }
};

QTEST_MAIN(tst_Misafir)
#include "tst_misafir.moc"
