// Two desks on one row through its record window; the other desk is a second connection to the
// same database. "F8 Düzelt" on a booking the other desk holds keeps the card painted under the
// wait cursor, says so and leaves the card in show mode; after a save every window with a guarded
// save shows the row as stored, with what the other desk saved meanwhile.
#include "tests/fixtures/testdb.h"
#include "tests/fixtures/kayit_pencereleri.h"

#include "app/komutlar.h"
#include "platform/db/dialect.h"
#include "platform/ui/scripted_messages.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QTimer>
#include <QtTest/QTest>

using kp::test::KayitPencereleri;
using kp::test::RezervasyonOrtami;

namespace {

// The other desk: its own connection to the hotel database.
struct DigerMasa {
    explicit DigerMasa(kp::test::TestDb& db) : c(QStringLiteral("diger_masa")) {
        c.setSettings(db.settings());
        c.setTag(1);
        c.open();
    }
    ~DigerMasa() {
        c.rollback();
        c.close();
    }
    // Holds the row in an open transaction (on SQLite the write lock of the file).
    void tut(const QString& tablo, qint64 id) {
        c.begin();
        c.scalar(QStringLiteral("SELECT ID FROM %1 WHERE ID = :I").arg(tablo) + c.dialect().forUpdate(),
                 {{QStringLiteral("I"), id}});
    }
    kp::db::Connection c;
};

// The row a window of KayitPencereleri() shows: the last of its table.
qint64 gosterilen(RezervasyonOrtami& o, const QString& tablo) {
    return o.c().scalar(QStringLiteral("SELECT MAX(ID) FROM %1").arg(tablo)).toLongLong();
}

struct Acik {
    Acik(kp::test::TestDb& db, const QString& pencere) : o(db) {
        o.oda(QStringLiteral("101"), 2, QStringLiteral("DBL"));
        f = KayitPencereleri()[pencere](o);
        f->show();
        gorundu = QTest::qWaitForWindowExposed(f.get());
    }
    ~Acik() { f->setKayitModu(0); }
    RezervasyonOrtami o;
    kp::ui::ScriptedMessages m;
    std::unique_ptr<kp::ui::RecordWindow> f;
    bool gorundu = false;
};

} // namespace

class tst_KartEszamanli : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AcicilariBagla(); }

    void tutulanKayitDuzeltilmez_data() {
        QTest::addColumn<QString>("pencere");
        QTest::newRow("rezervasyon kartı") << QStringLiteral("TFRezerIsl");
        QTest::newRow("konaklama kartı") << QStringLiteral("TFKonakIsl");
    }
    void tutulanKayitDuzeltilmez() {
        QFETCH(QString, pencere);
        KP_REQUIRE_DB(db);
        kp::test::failOnUnreleasedStatements();   // every try that met the lock ends clean
        Acik a(db, pencere);
        QVERIFY(a.gorundu);
        a.o.c().setLockTimeout(1000);
        DigerMasa diger(db);
        diger.tut(QStringLiteral("REZERVAS"), gosterilen(a.o, QStringLiteral("REZERVAS")));
        // While the card waits for the row, its window is served: a timer runs, under the wait cursor.
        bool bekledi = false;
        Qt::CursorShape imlec = Qt::ArrowCursor;
        QTimer::singleShot(100, a.f.get(), [&] {
            bekledi = true;
            if (const QCursor* c = QGuiApplication::overrideCursor())
                imlec = c->shape();
        });
        a.f->runEdit();
        QCOMPARE(a.m.texts(), QStringList{kp::db::LockTimeoutMessage});
        QCOMPARE(a.f->KayitModu(), 0);
        QCOMPARE(a.f->headerPanel()->text(), QStringLiteral("Göster"));
        QVERIFY(bekledi);
        QCOMPARE(imlec, Qt::WaitCursor);
        QVERIFY(!QGuiApplication::overrideCursor());
        // The other desk done, the edit begins.
        diger.c.rollback();
        a.m.clear();
        a.f->runEdit();
        QCOMPARE(a.f->KayitModu(), 1);
        QCOMPARE(a.m.texts(), QStringList());
    }

    void kayittanSonraSaklananGorunur_data() {
        QTest::addColumn<QString>("pencere");
        QTest::addColumn<QString>("tablo");
        QTest::addColumn<QString>("digerKolon");   // desk 1 saves this column...
        QTest::addColumn<QString>("digerKutu");    // ...shown in this box
        QTest::addColumn<QString>("kolon");        // desk 2 (the window) this one
        QTest::addColumn<QString>("kutu");
        QTest::newRow("rezervasyon kartı") << "TFRezerIsl" << "REZERVAS" << "TEL" << "TXTTEL" << "NOTE" << "TXTNOTE";
        QTest::newRow("konaklama kartı") << "TFKonakIsl" << "REZERVAS" << "TEL" << "TXTTEL" << "NOTE" << "TXTNOTE";
        QTest::newRow("rezervasyon beraberi") << "TFRezBerIsl" << "BERABER" << "TEL" << "TXTTEL" << "NOTE" << "TXTNOTE";
        QTest::newRow("konaklama beraberi") << "TFKonakBerIsl" << "BERABER" << "TEL" << "TXTTEL" << "NOTE" << "TXTNOTE";
        QTest::newRow("misafir kartı") << "TFMisIsl" << "MISAFIR" << "CEPTEL" << "TXTCEPTEL" << "EMAIL" << "TXTEMAIL";
        QTest::newRow("cari kart") << "TFCariisl" << "CARILER" << "FAX" << "TXTFAX" << "EMAIL" << "TXTEMAIL";
        QTest::newRow("kara liste") << "TfKaraIsl" << "KARALISTE" << "UYE" << "TXTUYE" << "ACIKLAMA" << "TXTACIKLAMA";
        QTest::newRow("cari hareket") << "TFCariHesap" << "CARIISL" << "EVRAKNO" << "TXTEVRAKNO" << "ACIKLAMA"
                                      << "TXTACIKLAMA";
    }
    void kayittanSonraSaklananGorunur() {
        QFETCH(QString, pencere);
        QFETCH(QString, tablo);
        QFETCH(QString, digerKolon);
        QFETCH(QString, digerKutu);
        QFETCH(QString, kolon);
        QFETCH(QString, kutu);
        KP_REQUIRE_DB(db);
        Acik a(db, pencere);
        QVERIFY(a.gorundu);
        const qint64 id = gosterilen(a.o, tablo);
        a.f->runEdit();
        QCOMPARE(a.f->KayitModu(), 1);
        // Desk 1 saves its column; desk 2 (this window) another.
        DigerMasa diger(db);
        diger.c.exec(QStringLiteral("UPDATE %1 SET %2 = '0532 111 22 33' WHERE ID = :I").arg(tablo, digerKolon),
                     {{QStringLiteral("I"), id}});
        auto* digeri = a.f->findChild<QLineEdit*>(digerKutu);
        auto* kendi = a.f->findChild<QLineEdit*>(kutu);
        QVERIFY(digeri && kendi);
        QVERIFY(digeri->text().isEmpty());
        kendi->setText(QStringLiteral("Geç gelecek"));
        a.f->runSave();
        QVERIFY2(a.f->KayitModu() == 0, qPrintable(a.m.texts().join(QLatin1Char('|'))));
        QCOMPARE(a.o.c().scalar(QStringLiteral("SELECT %1 || '/' || %2 FROM %3 WHERE ID = :I").arg(digerKolon, kolon, tablo),
                                {{QStringLiteral("I"), id}}).toString(),
                 QStringLiteral("0532 111 22 33/Geç gelecek"));
        QCOMPARE(digeri->text(), QStringLiteral("0532 111 22 33"));
        QCOMPARE(kendi->text(), QStringLiteral("Geç gelecek"));
        QCOMPARE(a.m.texts(), QStringList());
    }
};

QTEST_MAIN(tst_KartEszamanli)
#include "tst_karteszamanli.moc"
