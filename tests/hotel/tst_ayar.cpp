// Settings store (AYAR), audit log (LOG) and the audit texts.
#include "tests/fixtures/testdb.h"

#include "platform/db/dataset.h"
#include "platform/db/dialect.h"
#include "platform/db/schema_runner.h"
#include "platform/money/para.h"
#include "schema/schemas.h"
#include "hotel/ayar.h"
#include "hotel/dms.h"

#include <QtTest/QTest>
#include <memory>

namespace {

// Ortam puts the hotel schema on the test database and creates a TDMSTOK on its connection, with
// nullptr as the second connection. It keeps a reference to the TestDb, so it must not outlive the
// db object of the test that made it. Its counters read AYAR and LOG directly, bypassing the data
// module.
struct Ortam {
    explicit Ortam(kp::test::TestDb& db) : db(db) {
        db.applySchemas({&kestane::schema::hotelSchema()});
        dm = std::make_unique<TDMSTOK>(&db.conn(), nullptr);
    }
    int ayarSayisi() { return db.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM AYAR")).toInt(); }
    int logSayisi() { return db.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM LOG")).toInt(); }
    kp::test::TestDb& db;
    std::unique_ptr<TDMSTOK> dm;
};

// The tests pass H as the section. The first-reader test shows the stored row then carries H in
// both BOLUM and MODUL.
const QString H = QStringLiteral("HOTEL");

} // namespace

class tst_Ayar : public QObject {
    Q_OBJECT
private Q_SLOTS:

    // The first read of a missing key stores the caller's default. Every later reader, on this
    // connection or another, gets that stored value, and their own default is ignored.
    void ilkOkuyanDegeriBelirler() {
        KP_REQUIRE_DB(db);
        Ortam o(db);
        const int once = o.ayarSayisi();
        QCOMPARE(o.dm->AyarOku(H, QStringLiteral("SabitOdaUcret"), QStringLiteral("120")), QStringLiteral("120"));
        // Exactly one row is added for the new key.
        QCOMPARE(o.ayarSayisi(), once + 1);
        // AYAR is looked up here by its exact spelling, since the row keeps the spelling of its
        // first reader.
        QSqlQuery s = db.conn().select(QStringLiteral("SELECT BOLUM, MODUL, DEGER FROM AYAR WHERE AYAR='SabitOdaUcret'"));
        QVERIFY(s.next());
        QCOMPARE(s.value(0).toString(), H);
        QCOMPARE(s.value(1).toString(), H);
        QCOMPARE(s.value(2).toString(), QStringLiteral("120"));
        // Later readers get the stored value whatever their default.
        QCOMPARE(o.dm->AyarOku(H, QStringLiteral("SabitOdaUcret"), QStringLiteral("99")), QStringLiteral("120"));
        QCOMPARE(o.ayarSayisi(), once + 1);
        // Another workstation sees the same row.
        auto ikinci = db.newConnection();
        TDMSTOK dm2(ikinci.get(), nullptr);
        QCOMPARE(dm2.AyarOku(H, QStringLiteral("SABİTODAUCRET"), QStringLiteral("7")), QStringLiteral("120"));
    }

    void ikiYazimBirSatir_data() {
        QTest::addColumn<QString>("ilk");
        QTest::addColumn<QString>("ilkVarsayilan");
        QTest::addColumn<QString>("sonra");
        QTest::addColumn<QString>("sonraVarsayilan");
        QTest::newRow("COUTSAAT önce") << "COUTSAAT" << "09:00" << "CoutSaat" << "11:00";
        QTest::newRow("CoutSaat önce") << "CoutSaat" << "11:00" << "COUTSAAT" << "09:00";
        QTest::newRow("Türkçe i") << "KDVORANI" << "18" << "kdvoranı" << "20";
    }
    void ikiYazimBirSatir() {
        QFETCH(QString, ilk);
        QFETCH(QString, ilkVarsayilan);
        QFETCH(QString, sonra);
        QFETCH(QString, sonraVarsayilan);
        KP_REQUIRE_DB(db);
        Ortam o(db);
        QCOMPARE(o.dm->AyarOku(H, ilk, ilkVarsayilan), ilkVarsayilan);
        const int sayi = o.ayarSayisi();
        // The second spelling finds the existing row: it returns the first default and adds no
        // row.
        QCOMPARE(o.dm->AyarOku(H, sonra, sonraVarsayilan), ilkVarsayilan);
        QCOMPARE(o.ayarSayisi(), sayi);
        // Rereading with a throwaway default still returns the value stored first.
        QCOMPARE(o.dm->AyarOku(H, ilk, QStringLiteral("?")), ilkVarsayilan);
    }

    // Two workstations reading a missing key at once both insert: the later insert (here
    // with another spelling) is ignored, not an error, and the first value stays.
    void eszamanliEklemeYokSayilir() {
        // The row is first stored as CoutSaat with 11:00. The raw insert afterwards plays the
        // other workstation arriving late with COUTSAAT and 09:00.
        KP_REQUIRE_DB(db);
        Ortam o(db);
        QCOMPARE(o.dm->AyarOku(H, QStringLiteral("CoutSaat"), QStringLiteral("11:00")), QStringLiteral("11:00"));
        // IslemYonet(0) opens a transaction. The ignored insert must not spoil it for the read
        // that follows inside it.
        o.dm->IslemYonet(0);
        db.conn().exec(db.conn().dialect().insertOrIgnore(QStringLiteral("AYAR"),
                           {QStringLiteral("BOLUM"), QStringLiteral("MODUL"), QStringLiteral("AYAR"), QStringLiteral("DEGER")}),
                       {{QStringLiteral("BOLUM"), H}, {QStringLiteral("MODUL"), H},
                        {QStringLiteral("AYAR"), QStringLiteral("COUTSAAT")}, {QStringLiteral("DEGER"), QStringLiteral("09:00")}});
        // The transaction is still usable afterwards (PostgreSQL aborts it on a plain error).
        QCOMPARE(o.dm->AyarOku(H, QStringLiteral("COUTSAAT"), QStringLiteral("09:00")), QStringLiteral("11:00"));
        // After the commit, exactly one row matches the folded key, and it holds the first value.
        o.dm->IslemYonet(1);
        QCOMPARE(db.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM AYAR WHERE TRFOLD(AYAR)='coutsaat'")).toInt(), 1);
    }

    // An empty value that was stored counts as present, so the read returns it instead of storing
    // "00,00". Only a missing row takes the default.
    void bosDegerOlduguGibiDoner() {
        KP_REQUIRE_DB(db);
        Ortam o(db);
        o.dm->AyarYaz(H, QStringLiteral("DepozitTl"), QString());
        QCOMPARE(o.dm->AyarOku(H, QStringLiteral("DepozitTl"), QStringLiteral("00,00")), QString());
    }

    // A write with another spelling of the key updates the existing row, so the row count stays
    // the same.
    void ayarYaz() {
        KP_REQUIRE_DB(db);
        Ortam o(db);
        o.dm->AyarYaz(H, QStringLiteral("Rack yenileme suresi"), QStringLiteral("30"));
        const int sayi = o.ayarSayisi();
        o.dm->AyarYaz(H, QStringLiteral("RACK YENİLEME SURESİ"), QStringLiteral("45"));
        QCOMPARE(o.ayarSayisi(), sayi);
        QCOMPARE(o.dm->AyarOku(H, QStringLiteral("Rack yenileme suresi"), QStringLiteral("20")), QStringLiteral("45"));
        // Inside an open transaction the statements join it.
        o.dm->IslemYonet(0);
        // Both the update to 60 and the row AyarOku creates for YeniAnahtar are made inside the
        // open transaction.
        o.dm->AyarYaz(H, QStringLiteral("Rack yenileme suresi"), QStringLiteral("60"));
        QCOMPARE(o.dm->AyarOku(H, QStringLiteral("YeniAnahtar"), QStringLiteral("a")), QStringLiteral("a"));
        // Code 2 rolls back, so the value returns to 45 and YeniAnahtar disappears. The next read
        // then stores its new default "b".
        o.dm->IslemYonet(2);
        QCOMPARE(o.dm->AyarOku(H, QStringLiteral("Rack yenileme suresi"), QStringLiteral("20")), QStringLiteral("45"));
        QCOMPARE(o.dm->AyarOku(H, QStringLiteral("YeniAnahtar"), QStringLiteral("b")), QStringLiteral("b"));
    }

    // With LogKaydet at "0", LogYazAciksa returns false and writes no LOG row. Setting the key
    // again, spelled LOGKAYDET, reaches the same row and turns logging back on.
    void logKaydetKapaliYazmaz() {
        KP_REQUIRE_DB(db);
        Ortam o(db);
        o.dm->AyarYaz(H, QStringLiteral("LogKaydet"), QStringLiteral("0"));
        QVERIFY(!o.dm->LogKaydetAcik());
        QVERIFY(!o.dm->LogYazAciksa(QStringLiteral("5"), QStringLiteral("SIL"), QStringLiteral("KONAKLAMA"),
                                    QStringLiteral("Ayşe Kaya"), QStringLiteral("x")));
        QCOMPARE(o.logSayisi(), 0);
        o.dm->AyarYaz(H, QStringLiteral("LOGKAYDET"), QStringLiteral("1"));
        QVERIFY(o.dm->LogYazAciksa(QStringLiteral("5"), QStringLiteral("SIL"), QStringLiteral("KONAKLAMA"),
                                   QStringLiteral("Ayşe Kaya"), QStringLiteral("x")));
        QCOMPARE(o.logSayisi(), 1);
    }

    // On a fresh database, LogKaydetAcik reports logging as on and stores "1". A later read with
    // default "0" therefore gets "1".
    void logKaydetVarsayilanAcik() {
        KP_REQUIRE_DB(db);
        Ortam o(db);
        QVERIFY(o.dm->LogKaydetAcik());
        QCOMPARE(o.dm->AyarOku(H, QStringLiteral("LogKaydet"), QStringLiteral("0")), QStringLiteral("1"));
    }

    void logYazBilgisayarSaati() {
        KP_REQUIRE_DB(db);
        Ortam o(db);
        // Saat is replaced so that TARIH and SAAT can be compared with a fixed moment instead of
        // the clock.
        o.dm->Saat = [] { return QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59)); };
        const QString uzunAd = QStringLiteral("Abdurrahman Şerafettin Çağlayangil");   // 34 characters
        const QString metin = QStringLiteral("ADSOYADI: Ali --> Veli/ ODANO: 101 --> 102/ ");
        o.dm->LogYaz(QStringLiteral("123"), QStringLiteral("DUZENLE"), QStringLiteral("REZERVAS"), uzunAd, metin);
        kp::db::Dataset ds(&db.conn());
        ds.setSql(QStringLiteral("SELECT * FROM LOG"));
        ds.open();
        QCOMPARE(ds.recordCount(), 1);
        QCOMPARE(ds.field(QStringLiteral("TARIH")).asDate(), QDate(2025, 12, 31));
        QCOMPARE(ds.field(QStringLiteral("SAAT")).asString(), QStringLiteral("23:59:59"));
        // The 34-character user name is stored cut to its first 30 characters. The other fields
        // are stored as given.
        QCOMPARE(ds.field(QStringLiteral("KULLANICI")).asString(), uzunAd.left(30));
        QCOMPARE(ds.field(QStringLiteral("ISLEM")).asString(), QStringLiteral("DUZENLE"));
        QCOMPARE(ds.field(QStringLiteral("TABLO")).asString(), QStringLiteral("REZERVAS"));
        QCOMPARE(ds.field(QStringLiteral("KAYITNO")).asString(), QStringLiteral("123"));
        QCOMPARE(ds.field(QStringLiteral("DEGISIKLIK")).asString(), metin);
    }

    // --- texts ---

    void degisiklikListesi() {
        // Each entry holds a field name, the old value and the new value. UYE (X to X) and GECE (2
        // to "2") count as unchanged and are left out. Dates print as dd.MM.yyyy, and a null old
        // value prints as empty. Each kept entry ends in "/ ".
        const QList<Degisiklik> ciftler{
            {QStringLiteral("ADSOYADI"), QStringLiteral("Ali"), QStringLiteral("Veli")},
            {QStringLiteral("UYE"), QStringLiteral("X"), QStringLiteral("X")},
            {QStringLiteral("RGTAR"), QDate(2025, 3, 5), QDate(2025, 3, 6)},
            {QStringLiteral("NOTE"), QVariant(), QStringLiteral("yeni")},
            {QStringLiteral("GECE"), 2, QStringLiteral("2")},
        };
        QCOMPARE(DegisiklikListesi(ciftler),
                 QStringLiteral("ADSOYADI: Ali --> Veli/ RGTAR: 05.03.2025 --> 06.03.2025/ NOTE:  --> yeni/ "));
        // The second argument replaces the default " --> " between the old and new value.
        QCOMPARE(DegisiklikListesi(ciftler.mid(0, 1), QStringLiteral(" -> ")), QStringLiteral("ADSOYADI: Ali -> Veli/ "));
        // A list where nothing changed gives an empty string, not a separator.
        QCOMPARE(DegisiklikListesi({{QStringLiteral("UYE"), QStringLiteral("X"), QStringLiteral("X")}}), QString());
    }

    // An edit compares the stored row, as the database hands it back, with the values about to
    // be written: an amount, number or switch that did not change records nothing.
    void degisiklikListesiSaklananSatir() {
        // Old values come from the row as the database returns it, new values as code would write
        // them: Para, int, qint64 and text. Equal amounts, numbers and text must compare as
        // unchanged.
        KP_REQUIRE_DB(db);
        Ortam o(db);
        const qint64 id = db.conn().insertReturningId(
            QStringLiteral("INSERT INTO FOLYOISL (FOLYONO, BORC, ADISYON, NOTE) VALUES (5, -1234.5, 12, '12.50') RETURNING ID"));
        db.conn().exec(QStringLiteral("INSERT INTO DEPART (KODU, AI) VALUES ('01', 1)"));
        o.dm->SorguCalistir(QStringLiteral("SELECT * FROM FOLYOISL WHERE ID=:ID"), {{QStringLiteral("ID"), id}});
        const kp::db::Dataset& q = o.dm->q;
        const QVariant borc = QVariant::fromValue(kp::Para::fromDouble(-1234.5));
        QCOMPARE(DegisiklikListesi({{QStringLiteral("BORC"), q.value(QStringLiteral("BORC")), borc},
                                    {QStringLiteral("ADISYON"), q.value(QStringLiteral("ADISYON")), 12},
                                    {QStringLiteral("FOLYONO"), q.value(QStringLiteral("FOLYONO")), qint64(5)},
                                    {QStringLiteral("NOTE"), q.value(QStringLiteral("NOTE")), QStringLiteral("12.50")}}),
                 QString());
        o.dm->SorguCalistir2(QStringLiteral("SELECT AI FROM DEPART"));
        // The AI switch is stored as 1 and read back through Q2. Compared with the int 1, it still
        // counts as unchanged.
        QCOMPARE(DegisiklikListesi({{QStringLiteral("AI"), o.dm->Q2.value(QStringLiteral("AI")), 1}}), QString());
        // A changed amount is recorded; a text that reads as the same number is still another text.
        QCOMPARE(DegisiklikListesi({{QStringLiteral("BORC"), q.value(QStringLiteral("BORC")),
                                     QVariant::fromValue(kp::Para::fromDouble(-1234.25))}}),
                 QStringLiteral("BORC: -1.234,50 --> -1.234,25/ "));
        // NOTE is compared as text, so "12.50" and "12.5" differ even though they are the same
        // number.
        QCOMPARE(DegisiklikListesi({{QStringLiteral("NOTE"), q.value(QStringLiteral("NOTE")), QStringLiteral("12.5")}}),
                 QStringLiteral("NOTE: 12.50 --> 12.5/ "));
    }

    void kayitDokumu() {
        // Each label is joined to its value with no separator, and lines are joined by a single
        // newline with none at the end. An empty list gives an empty string.
        QCOMPARE(KayitDokumu({{QStringLiteral("ID       :"), 7}, {QStringLiteral("ADSOYADI:"), QStringLiteral("Işık")}}),
                 QStringLiteral("ID       :7\nADSOYADI:Işık"));
        QCOMPARE(KayitDokumu(QList<QPair<QString, QVariant>>{}), QString());
    }

    void kayitDokumuVeriKumesinden() {
        KP_REQUIRE_DB(db);
        Ortam o(db);
        db.conn().exec(QStringLiteral("INSERT INTO KARALISTE (ADSOYADI, UYE) VALUES ('Işık', 'U1')"));
        kp::db::Dataset ds(&db.conn());
        ds.setSql(QStringLiteral("SELECT * FROM KARALISTE"));
        ds.open();
        // The dataset form builds labels from the field names, padded to the longest name plus a
        // colon. ADSOYADI has 8 characters, so UYE gets five spaces.
        QCOMPARE(KayitDokumu(ds, {QStringLiteral("ADSOYADI"), QStringLiteral("UYE")}),
                 QStringLiteral("ADSOYADI:Işık\nUYE     :U1"));
    }
};

QTEST_MAIN(tst_Ayar)
#include "tst_ayar.moc"
