// Definitions: the shared save, duplicate, reference and delete work of the seven members,
// room occupancy at save, the audit texts, prices and tariffs, and Turkish number reading.
#include "tests/fixtures/testdb.h"
#include "platform/money/typed_amount.h"

#include "platform/db/row_update.h"
#include "platform/db/schema_runner.h"
#include "platform/ui/scripted_messages.h"
#include "accounts/folyoislem.h"
#include "reports/gunsonu.h"
#include "rooms/fiyat.h"
#include "rooms/tanim.h"
#include "hotel/folyo.h"
#include "hotel/konakhizmet.h"
#include "tests/fixtures/iki_istasyon.h"
#include "schema/schemas.h"
#include "hotel/dms.h"
#include "hotel/oturum.h"
#include "hotel/programtarihi.h"
#include "hotel/sayi.h"

#include <QThread>
#include <QtTest/QTest>
#include <atomic>
#include <memory>
#include <thread>

using kp::Para;
using kp::db::Connection;
using kp::db::Params;

namespace {

// Puts the hotel schema in place and builds a data module that uses the test connection for both
// of its connections. It makes "ayse" the active user: the login lands in KULLANICI columns and
// the full name in LOG.KULLANICI. It adds room type DBL, because ornek fills every Tablo box with
// "DBL".
struct Ortam {
    explicit Ortam(kp::test::TestDb& db) : db(db) {
        db.applySchemas({&kestane::schema::hotelSchema()});
        dm = std::make_unique<TDMSTOK>(&db.conn(), &db.conn());
        tkullanici t;
        t.KAdi = QStringLiteral("ayse");
        t.AdiSoyadi = QStringLiteral("Ayşe Yılmaz");
        oturum().AktifKullanici = t;
        c().exec(QStringLiteral("INSERT INTO ODATIPI (OTIPNO, OTIP, KATBLOK) VALUES ('DBL', 'Double', '1')"));
    }
    // Resets the session so the active user set in the constructor does not carry over into the
    // next test function.
    ~Ortam() { oturum() = Oturum{}; }
    Connection& c() { return db.conn(); }
    // A NULL or missing scalar counts as 0, since QVariant::toInt gives 0 for it.
    int say(const QString& sql, const Params& p = {}) { return c().scalar(sql, p).toInt(); }
    int logSayisi() { return say(QStringLiteral("SELECT COUNT(*) FROM LOG")); }
    // Takes the newest audit row by LOGID, using the dialect's limit clause so the same statement
    // runs on SQLite and PostgreSQL.
    QString sonLog() {
        return c().scalar(QStringLiteral("SELECT DEGISIKLIK FROM LOG ORDER BY LOGID DESC") + c().dialect().limit(1))
            .toString();
    }
    // Held by reference: the environment must not outlive the TestDb it was built on.
    kp::test::TestDb& db;
    std::unique_ptr<TDMSTOK> dm;
};

// A record of the member whose code is `kod`: every box filled.
QVariantMap ornek(const TanimUyesi& u, const QString& kod) {
    // Builds one value per box by its type. Texts get "A" plus the code, cut to the box width or
    // to 20 when the width is 0; for example, code "İkinci" with width 5 gives "Aİkin". Integers
    // and counters get 1, amounts 10, dates 1 May 2026. These are the values the audit texts and
    // dumps further down show.
    QVariantMap d;
    for (const auto& k : u.kutular) {
        switch (k.tur) {
        case KutuTuru::Metin:
            d.insert(k.kolon, k.kolon == u.kodKolonu ? kod : (QStringLiteral("A") + kod).left(k.en ? k.en : 20));
            break;
        case KutuTuru::Tamsayi: case KutuTuru::Sayac:
            d.insert(k.kolon, qint64(1));
            break;
        case KutuTuru::Tutar:
            d.insert(k.kolon, QVariant::fromValue(Para::fromInt(10)));
            break;
        case KutuTuru::Liste: case KutuTuru::Secenek:
            // Assumes every list or option box has a non-empty list. Numeric ones take the first
            // list entry as a number, other ones the first of degerler when there are any.
            d.insert(k.kolon, k.sayisal ? QVariant(qint64(k.liste.first().toInt()))
                                        : QVariant(k.degerler.isEmpty() ? k.liste.first() : k.degerler.first()));
            break;
        case KutuTuru::Tablo:
            d.insert(k.kolon, QStringLiteral("DBL"));
            break;
        case KutuTuru::Tarih:
            d.insert(k.kolon, QDate(2026, 5, 1));
            break;
        }
    }
    return d;
}

// A row in the reference's table naming the value.
void referansEkle(Connection& c, const TanimReferans& r, const QString& deger) {
    // ODAOZELLIK and IPTAL rows also get a fixed ODANO 'R1' or ID 77 next to the referring column.
    // The value is always bound as :V, while table and column names are formatted into the
    // statement.
    if (r.tablo == QLatin1String("ODAOZELLIK"))
        c.exec(QStringLiteral("INSERT INTO ODAOZELLIK (ODANO, %1) VALUES ('R1', :V)").arg(r.kolon), {{QStringLiteral("V"), deger}});
    else if (r.tablo == QLatin1String("IPTAL"))
        c.exec(QStringLiteral("INSERT INTO IPTAL (ID, %1) VALUES (77, :V)").arg(r.kolon), {{QStringLiteral("V"), deger}});
    else
        c.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (:V)").arg(r.tablo, r.kolon), {{QStringLiteral("V"), deger}});
}

// A failing statement after the member's own insert or update.
void hataEkle(kp::test::TestDb& db, const QString& tablo) {
    // Both backends raise after the row has been written, so a save sees its own insert or update
    // go through before the error and must roll it back. PostgreSQL needs a trigger function and
    // one trigger for both events, SQLite one trigger per event.
    if (db.isPostgres()) {
        db.conn().exec(QStringLiteral("CREATE OR REPLACE FUNCTION HATA_F() RETURNS trigger AS $$ BEGIN "
                                      "RAISE EXCEPTION 'enjekte hata'; END $$ LANGUAGE plpgsql"));
        db.conn().exec(QStringLiteral("CREATE TRIGGER HATA_T AFTER INSERT OR UPDATE ON %1 FOR EACH ROW "
                                      "EXECUTE FUNCTION HATA_F()").arg(tablo));
    } else {
        for (const char* olay : {"INSERT", "UPDATE"})
            db.conn().exec(QStringLiteral("CREATE TRIGGER HATA_%1 AFTER %1 ON %2 BEGIN SELECT RAISE(ABORT, "
                                          "'enjekte hata'); END").arg(QString::fromLatin1(olay), tablo));
    }
}

QString kodSutunu(const TanimUyesi& u) { return u.kodKolonu; }

} // namespace

class tst_Tanim : public QObject {
    Q_OBJECT
private Q_SLOTS:

    // One data row per member, named by its table, carrying the member's index into TanimUyeleri.
    void uyeler_data() {
        QTest::addColumn<int>("sira");
        const auto uyeler = TanimUyeleri();
        for (int i = 0; i < uyeler.size(); ++i)
            QTest::newRow(qPrintable(uyeler[i]->tablo)) << i;
    }

    // New, duplicate (other case, new and edit), rename by the original key, references and
    // delete, for every member.
    void uyeler() {
        QFETCH(int, sira);
        const TanimUyesi& u = *TanimUyeleri()[sira];
        KP_REQUIRE_DB(db);
        Ortam o(db);
        kp::ui::ScriptedMessages msgs;
        // Codes are lower case, so the upper-cased copies below differ from the stored row only by
        // case.
        const QString kod = u.tablo == QLatin1String("ODATIPI") ? QStringLiteral("kng") : QStringLiteral("k1");

        QVariant a1, a2;
        // Mode 2 with an empty key inserts and hands back the new row's key in a1, which the
        // duplicate checks and the rename use.
        QCOMPARE(TanimKaydet(*o.dm, u, 2, ornek(u, kod), {}, &a1), KayitSonucu::Tamam);
        // The dotted capital İ makes the checks below depend on Turkish case folding: "ikinci" and
        // "İKİNCİ" must both find this row.
        QCOMPARE(TanimKaydet(*o.dm, u, 2, ornek(u, QStringLiteral("İkinci")), {}, &a2), KayitSonucu::Tamam);
        QVERIFY(!o.c().inTransaction());
        const QString say = QStringLiteral("SELECT COUNT(*) FROM %1").arg(u.tablo);
        // Counted after both inserts, so any rows the schema seeds are included and cancel out in
        // later comparisons.
        const int baslangic = o.say(say);

        // Duplicates without case, the own row excluded.
        QVERIFY(KodTekrarKontrol(o.c(), u, kod.toUpper(), {}));
        QVERIFY(!KodTekrarKontrol(o.c(), u, kod.toUpper(), a1));
        QVERIFY(KodTekrarKontrol(o.c(), u, QStringLiteral("ikinci"), a1));
        QVERIFY(KodTekrarKontrol(o.c(), u, QStringLiteral("İKİNCİ"), a1));
        // The unique index refuses what slips past the check (another workstation).
        QCOMPARE(TanimKaydet(*o.dm, u, 2, ornek(u, kod.toUpper()), {}), KayitSonucu::Tekrar);
        // Editing a1 to "ikinci" collides with the second row, which differs only in case.
        QCOMPARE(TanimKaydet(*o.dm, u, 1, ornek(u, QStringLiteral("ikinci")), a1), KayitSonucu::Tekrar);
        QVERIFY(msgs.shown().isEmpty());
        QCOMPARE(o.say(say), baslangic);

        // A rename updates the original row and no other.
        QVariant yeni;
        // Mode 1 with a1 as the original key renames that row; yeni receives the key the reference
        // and delete steps use.
        QCOMPARE(TanimKaydet(*o.dm, u, 1, ornek(u, QStringLiteral("k9")), a1, &yeni), KayitSonucu::Tamam);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = 'k9'").arg(u.tablo, kodSutunu(u))), 1);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :K").arg(u.tablo, kodSutunu(u)),
                       {{QStringLiteral("K"), QStringLiteral("İkinci")}}),
                 1);
        QCOMPARE(o.say(say), baslangic);
        // The edit stamps the active user's login into the row.
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT KULLANICI FROM %1 WHERE %2 = 'k9'").arg(u.tablo, kodSutunu(u)))
                     .toString(),
                 QStringLiteral("ayse"));

        // Every reference of the list locks the code and refuses the delete, compared without case.
        for (const auto& r : u.referanslar) {
            // Read again on each pass so the value comes from the row as stored after the rename.
            const QVariantMap satir = KayitOku(o.c(), u, yeni);
            QVERIFY(!ReferansVar(o.c(), u, satir));
            // The value sits under the reference's last source column, looked up by its upper-case
            // name, and is upper-cased so the reference check must match without regard to case.
            const QString deger = satir.value(r.kaynaklar.last().toUpper()).toString().toUpper();
            referansEkle(o.c(), r, deger);
            QVERIFY2(ReferansVar(o.c(), u, satir), qPrintable(r.tablo + QLatin1Char('.') + r.kolon));
            QVariant sonuc;
            // IslemYap returning true means the work itself ran; the refused delete comes back as
            // the Referansli result, not as a failure.
            bool ok = o.dm->IslemYap([&] { sonuc = QVariant(int(TanimSil(*o.dm, u, yeni))); });
            QVERIFY(ok);
            QCOMPARE(sonuc.toInt(), int(SilmeSonucu::Referansli));
            // Clears the reference table so each reference is tested on its own and the final
            // delete meets none.
            o.c().exec(QStringLiteral("DELETE FROM %1").arg(r.tablo));
        }
        SilmeSonucu s{};
        QVERIFY(o.dm->IslemYap([&] { s = TanimSil(*o.dm, u, yeni); }));
        QCOMPARE(s, SilmeSonucu::Silindi);
        QCOMPARE(o.say(say), baslangic - 1);
    }

    // Uses the same one-row-per-member data as uyeler.
    void hataGeriAlinir_data() { uyeler_data(); }
    // A statement failing after the member's insert or update leaves no row, no audit row and
    // no open transaction.
    void hataGeriAlinir() {
        QFETCH(int, sira);
        const TanimUyesi& u = *TanimUyeleri()[sira];
        KP_REQUIRE_DB(db);
        Ortam o(db);
        kp::ui::ScriptedMessages msgs;
        QVariant a;
        QCOMPARE(TanimKaydet(*o.dm, u, 2, ornek(u, QStringLiteral("ilk")), {}, &a), KayitSonucu::Tamam);
        const QVariantMap once = KayitOku(o.c(), u, a);
        const int satir = o.say(QStringLiteral("SELECT COUNT(*) FROM %1").arg(u.tablo));
        hataEkle(db, u.tablo);
        // After the triggers exist, both a new save and an edit of a come back as Hata.
        QCOMPARE(TanimKaydet(*o.dm, u, 2, ornek(u, QStringLiteral("yeni")), {}), KayitSonucu::Hata);
        QCOMPARE(TanimKaydet(*o.dm, u, 1, ornek(u, QStringLiteral("deg")), a), KayitSonucu::Hata);
        // One message per failed save.
        QCOMPARE(msgs.shown().size(), 2);
        QVERIFY(!o.c().inTransaction());
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM %1").arg(u.tablo)), satir);
        QCOMPARE(KayitOku(o.c(), u, a), once);
        // The count is still 0 even though the first save succeeded, so a new record writes no
        // audit row, and the failed edit left none behind.
        QCOMPARE(o.logSayisi(), 0);
    }

    // The expected texts follow the order of TanimUyeleri, so there are seven of them. Indices 100
    // and 101 are picked out in the test body to reach the two price definitions, which are not in
    // that list.
    void girisKontrolMetinleri_data() {
        QTest::addColumn<int>("sira");
        QTest::addColumn<QString>("metin");
        const auto uyeler = TanimUyeleri();
        const QStringList beklenen{
            QStringLiteral("OTIPNO boş bırakılamaz OTIPNO giriniz.OTIP boş bırakılamaz OTIP giriniz.- Adı Boş bıralakılaz , giriniz"),
            QStringLiteral("Kodu boş bırakılamaz Kodu giriniz.- ACIKLAMA Boş bıralakılaz ACIKLAMA giriniz"),
            QStringLiteral("Kodu boş bırakılamaz Kodu giriniz.- ACIKLAMA Boş bıralakılaz ACIKLAMA giriniz"),
            QStringLiteral("Kodu boş bırakılamaz Kodu giriniz.- ADISOYADI Boş bıralakılaz ADISOYADI giriniz"),
            QStringLiteral("- Odano No Girin-Oda Tipi Girin-Durum Girin"),
            QStringLiteral("Kodu boş bırakılamaz Kodu giriniz.- Adı Boş bıralakılaz , giriniz"),
            QStringLiteral("-KODU No Girin-AÇIKLAMA Girin"),
        };
        // Indexes beklenen by member, so it holds only while there are at most seven members.
        for (int i = 0; i < uyeler.size(); ++i)
            QTest::newRow(qPrintable(uyeler[i]->tablo)) << i << beklenen[i];
        QTest::newRow("ODAFIYAT") << 100
                                  << QStringLiteral("-misafir TİPİ girin- baslangıç tarihi Girin-bitiş tarihi girin-oda tipi girin");
        QTest::newRow("ODATIPIFIYAT") << 101
                                      << QStringLiteral("- öğretmen fiyatı Girin- KAMU fiyatı Girin- SİVİL fiyatı Girin"
                                                        "-misafir fiyatı girin-üye fiyatı girin-ÖĞRETMEN fiyatı girin"
                                                        "- baslangıç tarihi Girin-bitiş tarihi girin-oda tipi girin");
    }
    void girisKontrolMetinleri() {
        QFETCH(int, sira);
        QFETCH(QString, metin);
        const TanimUyesi& u = sira == 100 ? OdaFiyatTanimi() : sira == 101 ? OdaTipFiyatTanimi() : *TanimUyeleri()[sira];
        QVariantMap bos;
        // An empty record: a null date for date boxes, a default Para for amount boxes, an empty
        // string for every other box.
        for (const auto& k : u.kutular)
            bos.insert(k.kolon, k.tur == KutuTuru::Tarih ? QVariant(QDate()) : k.tur == KutuTuru::Tutar
                                     ? QVariant::fromValue(Para()) : QVariant(QString()));
        QCOMPARE(GirisKontrol(u, bos), metin);
        // The same member filled by ornek must pass with no message text at all.
        QVERIFY(GirisKontrol(u, ornek(u, QStringLiteral("X"))).isEmpty());
    }

    // Descriptions are cut to their columns: 35 -> 20, 40 -> 30.
    void kesilir() {
        // Cutting counts characters: 40 copies of ş come back as exactly 30, not as a byte-length
        // cut.
        KP_REQUIRE_DB(db);
        Ortam o(db);
        kp::ui::ScriptedMessages msgs;
        QVariantMap k = ornek(KonaklamaTipiTanimi(), QStringLiteral("K"));
        k.insert(QStringLiteral("ACIKLAMA"), QString(35, QLatin1Char('a')));
        QVariant id;
        QCOMPARE(TanimKaydet(*o.dm, KonaklamaTipiTanimi(), 2, k, {}, &id), KayitSonucu::Tamam);
        QCOMPARE(KayitOku(o.c(), KonaklamaTipiTanimi(), id).value(QStringLiteral("ACIKLAMA")).toString().size(), 20);
        QVariantMap t = ornek(TemizlikPersoneliTanimi(), QStringLiteral("T"));
        t.insert(QStringLiteral("ADISOYADI"), QString(40, QChar(0x015F)));
        QCOMPARE(TanimKaydet(*o.dm, TemizlikPersoneliTanimi(), 2, t, {}, &id), KayitSonucu::Tamam);
        QCOMPARE(KayitOku(o.c(), TemizlikPersoneliTanimi(), id).value(QStringLiteral("ADISOYADI")).toString(),
                 QString(30, QChar(0x015F)));
    }

    // Saving a room recomputes its state. With no one in the room, DOLU becomes BOŞ. A staying
    // guest (REZERVAS 'C') or a companion alone in BERABER makes it DOLU, while a booking still in
    // state 'R' does not. ARIZALI is kept even with a guest.
    void odaDurumu_data() {
        QTest::addColumn<QString>("kurulum");
        QTest::addColumn<QString>("eski");
        QTest::addColumn<QString>("durum");
        QTest::newRow("bos") << QString() << QStringLiteral("DOLU") << QStringLiteral("BOŞ");
        QTest::newRow("konaklayan") << QStringLiteral("INSERT INTO REZERVAS (ODANO, DURUM) VALUES ('101', 'C')")
                                    << QStringLiteral("BOŞ") << QStringLiteral("DOLU");
        QTest::newRow("yalniz beraber") << QStringLiteral("INSERT INTO BERABER (ODANO, DURUM) VALUES ('101', 'C')")
                                        << QStringLiteral("BOŞ") << QStringLiteral("DOLU");
        QTest::newRow("yalniz rezervasyon") << QStringLiteral("INSERT INTO REZERVAS (ODANO, DURUM) VALUES ('101', 'R')")
                                            << QStringLiteral("DOLU") << QStringLiteral("BOŞ");
        QTest::newRow("arizali") << QStringLiteral("INSERT INTO REZERVAS (ODANO, DURUM) VALUES ('101', 'C')")
                                 << QStringLiteral("ARIZALI") << QStringLiteral("ARIZALI");
    }
    void odaDurumu() {
        QFETCH(QString, kurulum);
        QFETCH(QString, eski);
        QFETCH(QString, durum);
        KP_REQUIRE_DB(db);
        Ortam o(db);
        kp::ui::ScriptedMessages msgs;
        const TanimUyesi& u = OdaTanimi();
        QCOMPARE(TanimKaydet(*o.dm, u, 2, ornek(u, QStringLiteral("101")), {}), KayitSonucu::Tamam);
        // Sets the previous state on every ODAOZELLIK row; the only one is room 101.
        o.c().exec(QStringLiteral("UPDATE ODAOZELLIK SET ODURUM = :D"), {{QStringLiteral("D"), eski}});
        if (!kurulum.isEmpty())
            o.c().exec(kurulum);
        // An edit with unchanged values still recomputes ODURUM.
        QCOMPARE(TanimKaydet(*o.dm, u, 1, ornek(u, QStringLiteral("101")), QStringLiteral("101")), KayitSonucu::Tamam);
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT ODURUM FROM ODAOZELLIK")).toString(), durum);
    }

    // The room edit's change list; unseen columns keep their values.
    void odaDenetimi() {
        KP_REQUIRE_DB(db);
        Ortam o(db);
        kp::ui::ScriptedMessages msgs;
        const TanimUyesi& u = OdaTanimi();
        QVariantMap d = ornek(u, QStringLiteral("101"));
        QCOMPARE(TanimKaydet(*o.dm, u, 2, d, {}), KayitSonucu::Tamam);
        // Another user's stamp plus columns the window does not hold; the edit below must keep the
        // latter as they are.
        o.c().exec(QStringLiteral("UPDATE ODAOZELLIK SET KULLANICI = 'mehmet', RFNO = 'R1', YATAKTIPI = 'King', "
                                  "DYATAK = 3, SIRA = '7'"));
        // Saving the same data differs from the stored row only in KULLANICI, which returns to
        // "ayse", so the log names that one change.
        QCOMPARE(TanimKaydet(*o.dm, u, 1, d, QStringLiteral("101")), KayitSonucu::Tamam);
        QCOMPARE(o.logSayisi(), 1);
        QCOMPARE(o.sonLog(), QStringLiteral("KULLANICI: mehmet --> ayse/ "));
        // The audit row records the room number as its key, the table, and the user's full name.
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT KAYITNO FROM LOG")).toString(), QStringLiteral("101"));
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT TABLO FROM LOG")).toString(), QStringLiteral("ODAOZELLIK"));
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT KULLANICI FROM LOG")).toString(), QStringLiteral("Ayşe Yılmaz"));
        d.insert(QStringLiteral("YATAKSAY"), qint64(3));
        // ornek gave YATAKSAY 1 and TEMIZ "Kirli". Each change is written as "COL: old --> new/ ",
        // joined in column order.
        d.insert(QStringLiteral("TEMIZ"), QStringLiteral("Temiz"));
        QCOMPARE(TanimKaydet(*o.dm, u, 1, d, QStringLiteral("101")), KayitSonucu::Tamam);
        QCOMPARE(o.sonLog(), QStringLiteral("YATAKSAY: 1 --> 3/ TEMIZ: Kirli --> Temiz/ "));
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT RFNO || YATAKTIPI || SIRA FROM ODAOZELLIK")).toString(),
                 QStringLiteral("R1King7"));
        QCOMPARE(o.say(QStringLiteral("SELECT DYATAK FROM ODAOZELLIK")), 3);
        // A save that changes nothing writes no audit row.
        QCOMPARE(TanimKaydet(*o.dm, u, 1, d, QStringLiteral("101")), KayitSonucu::Tamam);
        QCOMPARE(o.logSayisi(), 2);
        // With the setting LogKaydet at "0", the following change to YATAKSAY writes no audit row.
        o.dm->AyarYaz(QStringLiteral("HOTEL"), QStringLiteral("LogKaydet"), QStringLiteral("0"));
        d.insert(QStringLiteral("YATAKSAY"), qint64(4));
        QCOMPARE(TanimKaydet(*o.dm, u, 1, d, QStringLiteral("101")), KayitSonucu::Tamam);
        QCOMPARE(o.logSayisi(), 2);
    }

    // Departments keep the columns the window does not show; a new one gets the fixed values.
    void departmanGizliKolonlar() {
        // A new department gets an empty MUHKODU and 0 in YI, AI and D2D. Values set outside the
        // window survive an edit from it.
        KP_REQUIRE_DB(db);
        Ortam o(db);
        kp::ui::ScriptedMessages msgs;
        const TanimUyesi& u = DepartmanTanimi();
        QVariant id;
        QCOMPARE(TanimKaydet(*o.dm, u, 2, ornek(u, QStringLiteral("01")), {}, &id), KayitSonucu::Tamam);
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT MUHKODU FROM DEPART")).toString(), QString());
        QCOMPARE(o.say(QStringLiteral("SELECT YI + AI + D2D FROM DEPART")), 0);
        o.c().exec(QStringLiteral("UPDATE DEPART SET MUHKODU = '600', GRUBU = 'G'"));
        QCOMPARE(TanimKaydet(*o.dm, u, 1, ornek(u, QStringLiteral("01")), id), KayitSonucu::Tamam);
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT MUHKODU || GRUBU FROM DEPART")).toString(), QStringLiteral("600G"));
    }

    // Income items: an edit that changes the price alone logs the price.
    void gelirFiyatDenetimi() {
        KP_REQUIRE_DB(db);
        Ortam o(db);
        kp::ui::ScriptedMessages msgs;
        const TanimUyesi& u = GelirGrubuTanimi();
        QVariantMap d = ornek(u, QStringLiteral("KAH"));
        QVariant id;
        QCOMPARE(TanimKaydet(*o.dm, u, 2, d, {}, &id), KayitSonucu::Tamam);
        // The amount is read in Turkish form, a comma for decimals. The log shows old and new with
        // two decimals and a comma, 10,00 to 12,50.
        d.insert(QStringLiteral("FIYAT"), QVariant::fromValue(*kp::parseTypedAmount(QStringLiteral("12,50"))));
        QCOMPARE(TanimKaydet(*o.dm, u, 1, d, id), KayitSonucu::Tamam);
        QCOMPARE(o.sonLog(), QStringLiteral("FIYAT: 10,00 --> 12,50/ "));
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT TABLO FROM LOG")).toString(), QStringLiteral("GELIRGRUP"));
    }

    // With no matching ODAFIYAT row, the price is a zero Para. Guest type and room type match
    // regardless of case, Turkish Ü included.
    void gecelikFiyat() {
        KP_REQUIRE_DB(db);
        Ortam o(db);
        QCOMPARE(GecelikFiyatBul(o.c(), QStringLiteral("UYE"), QStringLiteral("DBL")), Para());
        const QString ekle = QStringLiteral("INSERT INTO ODAFIYAT (MISAFIRTIPI, ODATIP, KISIFIYAT) VALUES (:M, 'DBL', :F)");
        o.c().exec(ekle, {{QStringLiteral("M"), QStringLiteral("ÜYE")}, {QStringLiteral("F"), QStringLiteral("150.50")}});
        QCOMPARE(GecelikFiyatBul(o.c(), QStringLiteral("üye"), QStringLiteral("dbl")), *kp::parseTypedAmount(QStringLiteral("150,5")));
        // Even with a second matching row at 90 and a 2030 GIRISTARIH on the first row, the lookup
        // still yields 150,5.
        o.c().exec(ekle, {{QStringLiteral("M"), QStringLiteral("ÜYE")}, {QStringLiteral("F"), QStringLiteral("90")}});
        o.c().exec(QStringLiteral("UPDATE ODAFIYAT SET GIRISTARIH = '2030-01-01' WHERE KISIFIYAT = 150.5"));
        QCOMPARE(GecelikFiyatBul(o.c(), QStringLiteral("ÜYE"), QStringLiteral("DBL")), *kp::parseTypedAmount(QStringLiteral("150,5")));
        QCOMPARE(GecelikFiyatBul(o.c(), QStringLiteral("SIVIL"), QStringLiteral("DBL")), Para());
    }

    // Prices: the edit audit names KULLANICI and DEGISTIREN; deletes write the dump.
    void fiyatDenetimVeDokum() {
        // ornek with an empty code fills text boxes with "A". DEGISTIREN starts empty and AYIR
        // "0", so the edit below changes both KULLANICI and DEGISTIREN.
        KP_REQUIRE_DB(db);
        Ortam o(db);
        kp::ui::ScriptedMessages msgs;
        const TanimUyesi& u = OdaFiyatTanimi();
        QVariantMap d = ornek(u, {});
        d.insert(QStringLiteral("DEGISTIREN"), QString());
        d.insert(QStringLiteral("AYIR"), QStringLiteral("0"));
        QVariant id;
        QCOMPARE(TanimKaydet(*o.dm, u, 2, d, {}, &id), KayitSonucu::Tamam);
        o.c().exec(QStringLiteral("UPDATE ODAFIYAT SET KULLANICI = 'mehmet'"));
        d.insert(QStringLiteral("DEGISTIREN"), QStringLiteral("ayse"));
        QCOMPARE(TanimKaydet(*o.dm, u, 1, d, id), KayitSonucu::Tamam);
        // Both changed columns are logged, KULLANICI first.
        QCOMPARE(o.sonLog(), QStringLiteral("KULLANICI: mehmet --> ayse/ DEGISTIREN:  --> ayse/ "));
        SilmeSonucu s{};
        QVERIFY(o.dm->IslemYap([&] { s = TanimSil(*o.dm, u, id); }));
        QCOMPARE(s, SilmeSonucu::Silindi);
        const QString n = id.toString();
        // The delete's audit text dumps every column as "NAME:value" with CRLF endings. Names are
        // padded with spaces, dates read dd.MM.yyyy and amounts use a comma.
        QCOMPARE(o.sonLog(),
                 QStringLiteral("ID      :%1\r\nGIRISTARIH:01.05.2026\r\nCIKISTARIH:01.05.2026\r\nODATIP    :DBL\r\n"
                                "MISAFIRTIPI:DBL\r\nKISISAY   :1\r\nFIYAT     :10,00\r\nKULLANICI :ayse\r\n"
                                "TARIH     :01.05.2026\r\nKISIFIYAT :10,00\r\nODAFIYAT  :10,00\r\nAYIR      :0\r\n"
                                "DEGISTIREN:ayse\r\nCOCUK     :10,00\r\nPANTIPI   :DBL\r\nALAN1     :A\r\n"
                                "ALAN2     :A\r\nTUTAR1    :10,00\r\nTUTAR2    :10,00\r\nPANTUTAR  :10,00\r\n"
                                "PANKODU   :A\r\n").arg(n));
        // The delete's audit row joins ISLEM "SIL" with the table name.
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT ISLEM || TABLO FROM LOG ORDER BY LOGID DESC") + o.c().dialect().limit(1))
                     .toString(),
                 QStringLiteral("SILODAFIYAT"));

        const TanimUyesi& t = OdaTipFiyatTanimi();
        QVariantMap f = ornek(t, {});
        f.insert(QStringLiteral("DEGISTIREN"), QStringLiteral("ayse"));
        QCOMPARE(TanimKaydet(*o.dm, t, 2, f, {}, &id), KayitSonucu::Tamam);
        // COCUK changed outside the window keeps its value through the edit below and shows as 2
        // in the delete dump.
        o.c().exec(QStringLiteral("UPDATE ODATIPIFIYAT SET COCUK = 2"));
        QCOMPARE(TanimKaydet(*o.dm, t, 1, f, id), KayitSonucu::Tamam);
        QCOMPARE(o.say(QStringLiteral("SELECT COCUK FROM ODATIPIFIYAT")), 2);
        QVERIFY(o.dm->IslemYap([&] { s = TanimSil(*o.dm, t, id); }));
        QCOMPARE(o.sonLog(),
                 QStringLiteral("ID      :%1\r\nOTIPNO :DBL\r\nBASLANGIC :01.05.2026\r\nBITIS :01.05.2026\r\n"
                                "UYEFIYATI :10,00\r\nMISAFIRFIYATI :10,00\r\nKULLANICI   :ayse\r\nKISISAY     :1\r\n"
                                "COCUK       :2\r\nYATAKSAY    :1\r\nKISIUYEFIYAT:10,00\r\nKISIMISAFIRFIYAT:10,00\r\n"
                                "CCKUYEFIYAT :10,00\r\nCCKMISAFIRFIYAT:10,00\r\nDEGISTIREN :ayse\r\nSYOK       :1\r\n"
                                "BOSYATAKUYEFIYAT:10,00\r\nBOSYATAKMISAFIRFIYAT:10,00\r\n").arg(id.toString()));
    }

    void turkceSayi_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("tutar");    // plain form, "" refused
        QTest::addColumn<QString>("tamsayi");  // "" refused
        QTest::newRow("bos") << "" << "0.00" << "0";
        QTest::newRow("gruplu") << "1.234,50" << "1234.50" << "";
        QTest::newRow("binler") << "1.234" << "1234.00" << "1234";
        QTest::newRow("virgul") << "12,5" << "12.50" << "";
        QTest::newRow("sifir kesir") << "12,00" << "12.00" << "12";
        QTest::newRow("eksi") << "-3" << "-3.00" << "-3";
        QTest::newRow("nokta ondalik") << "12.50" << "" << "";
        QTest::newRow("harf") << "12a" << "" << "";
        QTest::newRow("iki virgul") << "1,2,3" << "" << "";
        QTest::newRow("bos kesir") << "12," << "" << "";
        QTest::newRow("cok buyuk tamsayi") << "3.000.000.000" << "3000000000.00" << "";
    }
    void turkceSayi() {
        QFETCH(QString, metin);
        QFETCH(QString, tutar);
        QFETCH(QString, tamsayi);
        const auto t = kp::parseTypedAmount(metin);
        // toSql(2) gives the plain form with a dot and two decimals, for example "1.234,50" read
        // as 1234.50.
        QCOMPARE(t ? t->toSql(2) : QString(), tutar);
        const auto n = TurkceTamsayiOku(metin);
        QCOMPARE(n ? QString::number(*n) : QString(), tamsayi);
    }

    // Two workstations saving the same new code at once: one row, the other gets the refusal.
    void ikiIstasyon() {
        KP_REQUIRE_DB(db);
        if (!db.isPostgres())
            QSKIP("several workstations: PostgreSQL");
        Ortam o(db);
        kp::ui::ScriptedMessages msgs;
        const TanimUyesi& u = KonaklamaTipiTanimi();
        // Before the race starts, no row with the code exists.
        QVERIFY(!KodTekrarKontrol(o.c(), u, QStringLiteral("vip"), {}));
        // The other workstation writes the code and holds its transaction open a moment.
        std::atomic<bool> yazdi{false};
        std::thread diger([&] {
            // The thread opens its own connection, acting as the other workstation; the test
            // connection stays with this thread.
            auto c = db.newConnection();
            c->begin();
            // 'VİP' and the 'vip' saved below differ only in Turkish case, so the unique index
            // must treat them as one code.
            c->exec(QStringLiteral("INSERT INTO KONAKTIPI (KODU, ACIKLAMA) VALUES ('VİP', 'x')"));
            yazdi = true;
            QThread::msleep(300);
            c->commit();
            c->close();
        });
        // Polls every 5 ms until the insert has run, so the save below meets the open transaction.
        while (!yazdi)
            QThread::msleep(5);
        // This save passed its check before; the unique index waits for the other and refuses.
        const KayitSonucu sonuc = TanimKaydet(*o.dm, u, 2, ornek(u, QStringLiteral("vip")), {});
        // Joined before the checks so the other connection has committed and closed.
        diger.join();
        QCOMPARE(sonuc, KayitSonucu::Tekrar);
        QVERIFY(msgs.shown().isEmpty());
        QVERIFY(!o.c().inTransaction());
        // Only the other workstation's row exists.
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM KONAKTIPI")), 1);
    }

    // A department renamed or deleted at one desk while another puts the first line under it:
    // the two wait for each other, so a line never names a department that is gone. A write that
    // got in first stops the rename (refused as changed elsewhere) and the delete; a rename or
    // delete that got in first leaves the write without its department, and it is refused. The
    // write is a new line, the entry dialog's edit that moves a line of the day to the
    // department, or the end of day's night charge with the department as the room department.
    void departmanVeIlkSatir_data() {
        // Three kinds of write, each crossed with which desk goes first and with rename or delete.
        QTest::addColumn<QString>("yol");
        QTest::addColumn<bool>("satirOnce");
        QTest::addColumn<bool>("sil");
        const QList<QPair<QString, QString>> yollar = {{QStringLiteral("satir"), QStringLiteral("line")},
                                                       {QStringLiteral("duzeltme"), QStringLiteral("edit")},
                                                       {QStringLiteral("gece"), QStringLiteral("night line")}};
        for (const auto& [yol, ad] : yollar) {
            QTest::newRow(qPrintable(ad + QStringLiteral(" first, rename"))) << yol << true << false;
            QTest::newRow(qPrintable(ad + QStringLiteral(" first, delete"))) << yol << true << true;
            QTest::newRow(qPrintable(QStringLiteral("rename first, ") + ad)) << yol << false << false;
            QTest::newRow(qPrintable(QStringLiteral("delete first, ") + ad)) << yol << false << true;
        }
    }
    void departmanVeIlkSatir() {
        QFETCH(QString, yol);
        QFETCH(bool, satirOnce);
        QFETCH(bool, sil);
        KP_REQUIRE_DB(db);
        Ortam o(db);
        kp::ui::ScriptedMessages msgs;
        const TanimUyesi& u = DepartmanTanimi();
        const QDate gun(2026, 5, 1);
        // Sets the program date to the day of the lines, so the edit's line counts as a line of
        // the day and the end of day runs for that date.
        o.c().exec(QStringLiteral("UPDATE PTARIH SET TARIH = :T"), {{QStringLiteral("T"), gun}});
        QVariant a;
        QVariantMap k1 = ornek(u, QStringLiteral("K1"));
        // TUR "B", the same as K0 in the edit path.
        k1.insert(QStringLiteral("TUR"), QStringLiteral("B"));
        QCOMPARE(TanimKaydet(*o.dm, u, 2, k1, {}, &a), KayitSonucu::Tamam);
        // Read once here, so neither desk stores the setting while the other waits.
        o.dm->LogKaydetAcik();
        const bool duzeltme = yol == QLatin1String("duzeltme"), gece = yol == QLatin1String("gece");
        FolyoSatiri satir;
        satir.TARIH = gun;
        satir.KISINO = QStringLiteral("1");
        satir.DEPT = QStringLiteral("K1");
        satir.BORC = Para::fromInt(-100);
        // The stay in house for the edit's line and the night's charge.
        const qint64 konaklama = o.c().insertReturningId(
            QStringLiteral("INSERT INTO REZERVAS (ADSOYADI, DURUM, ODANO, RGTAR, RCITAR, GECE, SATIS, ODAUCTL, ORTAKTOP,"
                           " ODEYEN, RODATIPNO) VALUES ('Ali Veli', 'C', '101', :G, :C, 3, 'SATIS', 100, 0, 'SAHIS',"
                           " 'DBL') RETURNING ID"),
            {{QStringLiteral("G"), gun.addDays(-1)}, {QStringLiteral("C"), gun.addDays(2)}});
        // The edit: a line of the day under K0, as the dialog read it, moved to K1.
        DialogSatiri d;
        FolyoSatiriOkunan okunan;
        if (duzeltme) {
            o.c().exec(QStringLiteral("INSERT INTO DEPART (KODU, ADI, TUR) VALUES ('K0', 'BAR', 'B')"));
            d.FOLYONO = konaklama;
            d.TARIH = gun;
            d.SAAT = QStringLiteral("10:00:00");
            d.KISINO = QStringLiteral("1");
            d.DEPT = QStringLiteral("K0");
            d.DEPTADI = QStringLiteral("BAR");
            d.TUTAR = Para::fromInt(100);
            d.KULLANICI = QStringLiteral("ayse");
            // Saved under K0 first; a positive ID means the line was written.
            d.ID = FolyoIslemKaydet(*o.dm, d);
            QVERIFY(d.ID > 0);
            // The row as stored plus the dialog data as read. It goes with the later save so a
            // change made elsewhere in the meantime is noticed.
            okunan = {kp::db::readRow(o.c(), QStringLiteral("FOLYOISL"), QStringLiteral("ID"), d.ID), d};
            d.DEPT = QStringLiteral("K1");
            d.DEPTADI = k1.value(QStringLiteral("ADI")).toString();
        }
        // The write at the other desk; what refused it ("" when it was written).
        TDMSTOK* const buMasa = DMSTOK;
        const auto yaz = [&](Connection& c) -> QString {
            if (duzeltme) {
                // The other desk's data module; DMSTOK stays this desk's.
                TDMSTOK dm(&c, &c);
                DMSTOK = buMasa;
                // Empty on success; "reddedildi" when the dialog's save refuses.
                return FolyoIslemKaydet(dm, d, &okunan) ? QString() : QStringLiteral("reddedildi");
            }
            if (gece) {
                GunSonuAyarlari ayar;
                ayar.odaDept = QStringLiteral("K1");
                GunSonuIstegi istek;
                istek.D = gun;
                istek.kullanici = QStringLiteral("gece");
                // Returns the end of day's own result text: empty when it ran, otherwise the
                // refusal.
                return GunSonuCalistir(c, ayar, istek, {}).ret;
            }
            // A new line written in its own transaction. A refusal is caught and its text becomes
            // the result.
            kp::db::Transaction t(c);
            try {
                FolyoSatiriEkle(c, satir);
                t.commit();
            } catch (const IslemReddi& e) {
                return QString::fromUtf8(e.what());
            }
            return {};
        };
        // Lines expected in FOLYOISL once the write is refused: the edit path already holds its K0
        // line.
        const int satirlar = duzeltme ? 1 : 0;
        // K1's code as stored now (none once deleted).
        const auto kod = [&] {
            // Reads the code by the key a; the result is empty once the row is deleted.
            return o.c().scalar(QStringLiteral("SELECT %1 FROM DEPART WHERE %2 = :A").arg(u.kodKolonu, u.anahtar),
                                {{QStringLiteral("A"), a}}).toString();
        };
        if (satirOnce) {
            KayitSonucu yazildi = KayitSonucu::Tamam;
            SilmeSonucu silindi = SilmeSonucu::Silindi;
            // Starts as "-" so a write that never ran fails the check against the empty result.
            QString ret = QStringLiteral("-");
            // The other desk's write runs and holds its transaction while this desk renames or
            // deletes K1.
            const QString hata = kp::test::BaskaIstasyonTutarken(
                db, [&](Connection& c) { ret = yaz(c); },
                [&] {
                    if (sil)
                        QVERIFY(o.dm->IslemYap([&] { silindi = TanimSil(*o.dm, u, a); }));
                    else
                        yazildi = TanimKaydet(*o.dm, u, 1, ornek(u, QStringLiteral("K2")), a);
                });
            QVERIFY2(hata.isEmpty(), qPrintable(hata));
            // The write that went first must have gone through: the rename comes back
            // KodKullanimda, the delete Referansli, and K1 keeps both its code and its one line.
            QCOMPARE(ret, QString());
            if (sil)
                QCOMPARE(silindi, SilmeSonucu::Referansli);
            else
                QCOMPARE(yazildi, KayitSonucu::KodKullanimda);
            QCOMPARE(kod(), QStringLiteral("K1"));
            QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL WHERE DEPT = 'K1'")), 1);
        } else {
            // This desk opens a transaction and does its delete or rename first.
            kp::db::Transaction ilk(o.c());
            if (sil)
                QCOMPARE(TanimSil(*o.dm, u, a), SilmeSonucu::Silindi);
            else
                TanimYaz(*o.dm, u, 1, ornek(u, QStringLiteral("K2")), a);
            QString ret;
            // The other desk's write then runs against this open transaction.
            const QString hata = kp::test::IkiIstasyon(db, ilk, [&](Connection& c) { ret = yaz(c); });
            QVERIFY2(hata.isEmpty(), qPrintable(hata));
            // The edit's refusal is the dialog's warning; the end of day's the run's own text.
            if (duzeltme)
                ret = msgs.texts().join(QLatin1Char('\n'));
            // Refused for the missing department. The end of day gives OdaDeptHataMesaji, the
            // others "K1 Kodlu departman bulunamadı.".
            QCOMPARE(ret, gece ? OdaDeptHataMesaji : QStringLiteral("K1 Kodlu departman bulunamadı."));
            QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL WHERE DEPT = 'K1'")), 0);
            // No line was added; only the edit's K0 line remains in that path.
            QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL")), satirlar);
            // The refused end of day leaves the program date where it was.
            QCOMPARE(ProgramTarihi(o.c()), gun);
            QCOMPARE(kod(), sil ? QString() : QStringLiteral("K2"));
        }
        // Neither order leaves this desk's connection inside a transaction.
        QVERIFY(!o.c().inTransaction());
    }
};

QTEST_MAIN(tst_Tanim)
#include "tst_tanim.moc"
