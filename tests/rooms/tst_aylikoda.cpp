// The monthly room chart's model: cells, markers, colours, the booking behind a cell and the
// pop-up entries by date.
#include "tests/fixtures/testdb.h"
#include "tests/rooms/otel_fixture.h"

#include "rooms/aylikoda.h"

#include <QBrush>
#include <QtTest/QTest>

namespace {
const QDate Bas(2026, 3, 1);   // a Sunday
int gun(int ayinGunu) { return AylikOdaModeli::IlkGun + ayinGunu - 1; }
} // namespace

class tst_AylikOda : public QObject {
    Q_OBJECT
private Q_SLOTS:

    void isaretler_data() {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("ayir");
        QTest::addColumn<QString>("kapat");
        QTest::addColumn<QString>("isaret");
        QTest::newRow("departed") << "G" << "1" << "1" << "-";
        QTest::newRow("in house") << "C" << "" << "0" << ".";
        QTest::newRow("in house, closed") << "C" << "" << "1" << "#";
        QTest::newRow("reservation") << "R" << "0" << "" << ":";
        QTest::newRow("reservation, AYIR none") << "R" << "" << "" << ":";
        QTest::newRow("confirmed") << "R" << "1" << "0" << "!";
        QTest::newRow("closed room") << "R" << "1" << "1" << "+";
        QTest::newRow("other") << "X" << "" << "" << "";
    }
    void isaretler() {
        QFETCH(QString, durum);
        QFETCH(QString, ayir);
        QFETCH(QString, kapat);
        QFETCH(QString, isaret);
        QCOMPARE(HucreIsareti(durum, ayir, kapat), isaret);
    }

    void hucreler() {
        KP_REQUIRE_DB(db);
        OtelOrtami o(db);
        for (const char* n : {"101", "102", "103", "104", "105"})
            o.oda(QString::fromLatin1(n));
        auto rez = [&](const QString& ad, const QString& oda, const QString& durum, QDate g, QDate c,
                       const QString& tablo = QStringLiteral("REZERVAS"), const QString& kapat = {}) {
            OtelOrtami::Rez r;
            r.ad = ad;
            r.oda = oda;
            r.durum = durum;
            r.giris = g;
            r.cikis = c;
            r.tablo = tablo;
            r.odaKapat = kapat;
            r.uyruk = QStringLiteral("TC");
            return o.rez(r);
        };
        const qint64 ali = rez(QStringLiteral("Ali"), QStringLiteral("101"), QStringLiteral("C"), QDate(2026, 3, 3), QDate(2026, 3, 6));
        rez(QStringLiteral("Ayni Gun"), QStringLiteral("101"), QStringLiteral("R"), QDate(2026, 3, 10), QDate(2026, 3, 10));
        const qint64 veli = rez(QStringLiteral("Veli"), QStringLiteral("102"), QStringLiteral("C"), QDate(2026, 2, 25), QDate(2026, 3, 2));
        o.beraber(veli, QStringLiteral("Eşi"), QStringLiteral("102"), QStringLiteral("C"), QDate(2026, 2, 25), QDate(2026, 3, 2));
        rez(QStringLiteral("Kapali"), QStringLiteral("103"), QStringLiteral("R"), QDate(2026, 3, 20), QDate(2026, 4, 20), QStringLiteral("REZERVAS"), QStringLiteral("1"));
        // A companion alone in a room, a departed guest, a day's names longer than 100 characters.
        o.beraber(ali, QStringLiteral("Yalnız Yakın"), QStringLiteral("104"), QStringLiteral("C"), QDate(2026, 3, 3), QDate(2026, 3, 6));
        rez(QStringLiteral("Giden Misafir"), QStringLiteral("104"), QStringLiteral("G"), QDate(2026, 3, 7), QDate(2026, 3, 9), QStringLiteral("GIDEN"));
        for (int i = 0; i < 12; ++i)
            rez(QStringLiteral("Kalabalık Grup Üyesi %1").arg(i), QStringLiteral("105"), QStringLiteral("C"), QDate(2026, 3, 1), QDate(2026, 3, 2));

        AylikOdaModeli m;
        AylikRenkler renk;
        m.renkleriAta(renk);
        m.doldur(db.conn(), Bas, AylikFiltre::Hepsi, AylikAciklama::AdSoyadi);
        QCOMPARE(m.rowCount(), 5);
        QCOMPARE(m.columnCount(), 33);
        QCOMPARE(m.headerData(gun(3), Qt::Horizontal).toString(), QStringLiteral("03.03.2026"));

        // Stay of the 3rd to the 6th: three nights; the same-day booking marks nothing.
        QCOMPARE(m.hucre(0, gun(2)), QString());
        QCOMPARE(m.hucre(0, gun(3)), QStringLiteral(".Ali"));
        QCOMPARE(m.hucre(0, gun(5)), QStringLiteral(".Ali"));
        QCOMPARE(m.hucre(0, gun(6)), QString());
        QCOMPARE(m.hucre(0, gun(10)), QString());
        QCOMPARE(m.hucreKaydi(0, gun(4)), ali);
        QCOMPARE(m.hucreKaydiBul(0, gun(4), QLatin1Char('C')), ali);
        QCOMPARE(m.hucreKaydiBul(0, gun(4), QLatin1Char('R')), qint64(0));
        QCOMPARE(m.data(m.index(0, gun(3)), Qt::BackgroundRole).value<QBrush>().color(), renk.cin);

        // Begun before the start: only the 1st; the shared cell takes the first booking.
        QCOMPARE(m.hucre(1, gun(1)), QStringLiteral(".Veli .Eşi"));
        QCOMPARE(m.hucre(1, gun(2)), QString());
        QCOMPARE(m.hucreKaydi(1, gun(1)), veli);

        // Closed room: '+' and its colour; nights after day 31 are not shown.
        QCOMPARE(m.hucre(2, gun(31)), QStringLiteral("+Kapali"));
        QCOMPARE(m.data(m.index(2, gun(25)), Qt::BackgroundRole).value<QBrush>().color(), renk.rezKapali);

        // Companion and departed cells name no card.
        QCOMPARE(m.hucreKaydiBul(3, gun(4), QLatin1Char('C')), qint64(-1));
        QCOMPARE(m.hucre(3, gun(7)), QStringLiteral("-Giden Misafir"));
        QCOMPARE(m.hucreKaydiBul(3, gun(7), QLatin1Char('R')), qint64(-1));
        QVERIFY(!m.hucreMenusu(3, gun(7), Bas).kartGoster);
        QVERIFY(m.hucreMenusu(3, gun(4), Bas).kartGoster);

        // No cell limit.
        QVERIFY(m.hucre(4, gun(1)).size() > 250);
        QVERIFY(m.hucre(4, gun(1)).endsWith(QStringLiteral(".Kalabalık Grup Üyesi 11")));

        // Weekend columns: 1 March 2026 is a Sunday, the 2nd a Monday, the 7th a Saturday.
        QCOMPARE(m.data(m.index(0, gun(1)), Qt::BackgroundRole).value<QBrush>().color(), renk.haftaSonu);
        QCOMPARE(m.data(m.index(0, gun(2)), Qt::BackgroundRole).value<QBrush>().color(), renk.haftaIci);
        QCOMPARE(m.data(m.index(0, gun(7)), Qt::BackgroundRole).value<QBrush>().color(), renk.haftaSonu);
        QCOMPARE(m.headerData(gun(8), Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color(), renk.haftaSonu);

        // Description by guest type and by nationality.
        m.doldur(db.conn(), Bas, AylikFiltre::Hepsi, AylikAciklama::Uyruk);
        QCOMPARE(m.hucre(0, gun(3)), QStringLiteral(".TC"));
        // "Gidenler" shows only departed rows; "Rez+Kal." leaves them out.
        m.doldur(db.conn(), Bas, AylikFiltre::Gidenler, AylikAciklama::AdSoyadi);
        QCOMPARE(m.hucre(3, gun(7)), QStringLiteral("-Giden Misafir"));
        QCOMPARE(m.hucre(0, gun(3)), QString());
        m.doldur(db.conn(), Bas, AylikFiltre::RezKal, AylikAciklama::AdSoyadi);
        QCOMPARE(m.hucre(3, gun(7)), QString());
        QCOMPARE(m.hucre(0, gun(3)), QStringLiteral(".Ali"));
    }

    // Pop-up entries by the column's date; a new booking on the last column leaves the next day.
    void menuTarihleri() {
        KP_REQUIRE_DB(db);
        OtelOrtami o(db);
        o.oda(QStringLiteral("101"));
        AylikOdaModeli m;
        m.doldur(db.conn(), Bas, AylikFiltre::RezKal, AylikAciklama::AdSoyadi);
        const QDate bugun(2026, 3, 5);
        auto menu = [&](int g) { return m.hucreMenusu(0, gun(g), bugun); };
        QVERIFY(!menu(4).yeniKonaklama && !menu(4).yeniRezervasyon && !menu(4).kartGoster);
        QVERIFY(menu(5).yeniKonaklama && menu(5).yeniRezervasyon);
        QVERIFY(!menu(6).yeniKonaklama && menu(6).yeniRezervasyon);
        QCOMPARE(m.gunTarihi(gun(31)).addDays(1), QDate(2026, 4, 1));
    }
};

QTEST_GUILESS_MAIN(tst_AylikOda)
#include "tst_aylikoda.moc"
