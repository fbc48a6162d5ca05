// The rack and monthly chart windows offscreen: build on show, the refresh timer's interval and
// its pause under a message, the double-click on a line, tabs and filters, the chart's pop-up.
#include "tests/fixtures/testdb.h"
#include "tests/rooms/otel_fixture.h"
#include "tests/fixtures/secici_onizleme.h"

#include "platform/sys/paths.h"
#include "platform/ui/messages.h"
#include "platform/ui/scripted_messages.h"
#include "rooms/rackcx.h"
#include "rooms/yeniaylikoda.h"
#include "hotel/yardimci.h"

#include <QAction>
#include "platform/ui/typed_boxes.h"
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QtTest/QTest>

namespace {

// Rooms 101, 102 and 201, Ali and his companion in 101 since the day before the program date
// (the fixture's date, or `gun` when given).
struct Pencere {
    explicit Pencere(kp::test::TestDb& db, const QDate& gun = {}) : o(db) {
        kp::sys::Paths::setProgramFolder(db.tempPath());
        if (gun.isValid())
            o.tarihYaz(gun);
        db.conn().exec(QStringLiteral("INSERT INTO ODATIPI (OTIPNO) VALUES ('DBL')"));
        db.conn().exec(QStringLiteral("INSERT INTO ODATIPI (OTIPNO) VALUES ('STD')"));
        OtelOrtami::Oda a;
        for (const char* n : {"101", "102", "201"}) {
            a.no = QString::fromLatin1(n);
            a.tip = a.no.startsWith(QLatin1Char('2')) ? QStringLiteral("DBL") : QStringLiteral("STD");
            o.oda(a);
        }
        OtelOrtami::Rez r;
        r.ad = QStringLiteral("Ali Kalan");
        r.oda = QStringLiteral("101");
        r.giris = o.bugun.addDays(-1);
        r.cikis = o.bugun.addDays(2);
        ali = o.rez(r);
        o.beraber(ali, QStringLiteral("Ayşe Eş"), QStringLiteral("101"), QStringLiteral("C"), r.giris, r.cikis);
    }
    OtelOrtami o;
    qint64 ali = 0;
};

} // namespace

class tst_RackCX : public QObject {
    Q_OBJECT
private Q_SLOTS:

    void acilisVeSekmeler() {
        KP_REQUIRE_DB(db);
        Pencere p(db);
        IniYaz(QStringLiteral("YeniRack-YatakSayisi"), QStringLiteral("abc"));
        TFRackCX f;
        f.show();
        QCOMPARE(f.ayar.yatakSayisi, 5);
        QCOMPARE(f.Filtre->rowCount(), 3);
        QCOMPARE(f.Tab->count(), 3);
        QCOMPARE(f.Tab->tabText(0), QStringLiteral("Hepsi"));
        f.Tab->setCurrentIndex(1);   // DBL
        QCOMPARE(f.Filtre->rowCount(), 1);
        f.e_kodu->setText(QStringLiteral("10"));
        QCOMPARE(f.Filtre->rowCount(), 2);
        f.e_adi->setText(QStringLiteral("AYŞE"));
        QCOMPARE(f.Filtre->rowCount(), 1);
        f.e_adi->clear();
        QCOMPARE(f.Filtre->rowCount(), 3);
        QVERIFY(!f.TMROdaYenile->isActive());   // RACKYENILE "0"
    }

    void zamanlayici_data() {
        QTest::addColumn<QString>("sure");
        QTest::addColumn<int>("aralik");
        QTest::addColumn<QString>("yazilan");
        QTest::newRow("0 clamped") << "0" << 5000 << "0";
        QTest::newRow("abc keeps the interval") << "abc" << 70000 << "20";
        QTest::newRow("30") << "30" << 30000 << "30";
        QTest::newRow("too long") << "100000" << 3600000 << "100000";
    }
    void zamanlayici() {
        QFETCH(QString, sure);
        QFETCH(int, aralik);
        QFETCH(QString, yazilan);
        KP_REQUIRE_DB(db);
        Pencere p(db);
        IniYaz(QStringLiteral("RACKYENILE"), QStringLiteral("1"));
        DMSTOK->AyarYaz(QStringLiteral("HOTEL"), QStringLiteral("Rack yenileme suresi"), sure);
        TFRackCX f;
        f.show();
        QVERIFY(f.TMROdaYenile->isActive());
        QCOMPARE(f.TMROdaYenile->interval(), aralik);
        QCOMPARE(DMSTOK->AyarOku(QStringLiteral("HOTEL"), QStringLiteral("Rack yenileme suresi"), {}), yazilan);
    }

    // A tick builds while nothing is open above the rack, and not while a message is.
    void mesajAcikkenYenilenmez() {
        KP_REQUIRE_DB(db);
        Pencere p(db);
        IniYaz(QStringLiteral("RACKYENILE"), QStringLiteral("1"));
        TFRackCX f;
        f.show();
        p.o.oda(QStringLiteral("301"));
        {
            kp::ui::ModalScope mesaj;
            f.TMROdaYenileTimer();
            QCOMPARE(f.TBL.rowCount(), 3);
        }
        f.TMROdaYenileTimer();
        QCOMPARE(f.TBL.rowCount(), 4);
        IniYaz(QStringLiteral("RACKYENILE"), QStringLiteral("0"));
        p.o.oda(QStringLiteral("302"));
        f.TMROdaYenileTimer();
        QCOMPARE(f.TBL.rowCount(), 4);
    }

    // A companion's line opens the main booking; a booking gone opens nothing and rebuilds.
    void satirAcma() {
        KP_REQUIRE_DB(db);
        Pencere p(db);
        kp::ui::ScriptedMessages mesajlar;
        TFRackCX f;
        QList<qint64> acilan;
        f.KayitKartiAc = [&](qint64 id, const QString&) { acilan << id; };
        f.show();
        f.e_kodu->setText(QStringLiteral("101"));
        QCOMPARE(f.Filtre->rowCount(), 1);
        f.SatirAc(0, 1);
        QCOMPARE(acilan, QList<qint64>{p.ali});
        f.SatirAc(0, 3);   // an empty line
        QCOMPARE(acilan.size(), 1);
        db.conn().exec(QStringLiteral("DELETE FROM REZERVAS"));
        db.conn().exec(QStringLiteral("DELETE FROM BERABER"));
        f.SatirAc(0, 0);
        QCOMPARE(acilan.size(), 1);
        QCOMPARE(mesajlar.texts(), QStringList{QStringLiteral("Kayıt başka bir kullanıcı tarafından değiştirilmiş.")});
        QCOMPARE(f.TBL.kartlar().at(0).YATAK[0], QString());   // rebuilt
        KP_VERIFY_NO_UNEXPECTED(mesajlar);
    }

    // The chart opens on the program date, also when that is the computer's own date: "Bitiş"
    // and the printed chart's subtitle end 31 days later.
    void aylikCizelge_data() {
        QTest::addColumn<QDate>("programTarihi");
        QTest::newRow("another day") << QDate();
        QTest::newRow("today") << QDate::currentDate();
    }
    void aylikCizelge() {
        QFETCH(QDate, programTarihi);
        KP_REQUIRE_DB(db);
        Pencere p(db, programTarihi);
        ProgramIniYaz(QStringLiteral("HOTEL"), QStringLiteral("AylikListeEn"), QStringLiteral("2"));
        TFYeniAylikOda f;
        f.show();
        QCOMPARE(f.DTBAS->date(), p.o.bugun);
        QCOMPARE(f.DTBIT->date(), p.o.bugun.addDays(31));
        kp::ui::ScriptedMessages mesajlar;
        const QString basim = SeciciOnizlemesi([&] { f.BTNYAZDIR->click(); });
        const QString aralik = p.o.bugun.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" - ") +
                               p.o.bugun.addDays(31).toString(QStringLiteral("dd.MM.yyyy"));
        QVERIFY2(basim.contains(aralik), qPrintable(basim.left(400)));
        QVERIFY(mesajlar.shown().isEmpty());
        QCOMPARE(f.TBL.rowCount(), 3);
        QCOMPARE(f.GRID->columnWidth(AylikOdaModeli::IlkGun + 3), 150);
        QVERIFY(f.GRID->isVisible());
        QVERIFY(!f.PNLBEKLE->isVisible());
        // Yesterday's cell is not on the chart; today's cell of 101 shows both guests.
        QCOMPARE(f.TBL.hucre(0, AylikOdaModeli::IlkGun), QStringLiteral(".Ali Kalan .Ayşe Eş"));
        f.GRID->setCurrentIndex(f.TBL.index(0, AylikOdaModeli::IlkGun));
        QVERIFY(f.HucreMenusu());
        QVERIFY(f.KartiGoster->isVisible());
        QVERIFY(!f.YeniKonaklama->isVisible());
        f.GRID->setCurrentIndex(f.TBL.index(1, AylikOdaModeli::IlkGun));
        QVERIFY(f.HucreMenusu());
        QVERIFY(f.YeniKonaklama->isVisible());
        QVERIFY(f.YeniRezervasyon->isVisible());
        f.GRID->setCurrentIndex(f.TBL.index(1, AylikOdaModeli::IlkGun + 1));
        QVERIFY(f.HucreMenusu());
        QVERIFY(!f.YeniKonaklama->isVisible());
        QVERIFY(f.YeniRezervasyon->isVisible());
    }
};

QTEST_MAIN(tst_RackCX)
#include "tst_rackcx.moc"
