// The data module: its datasets and the query, transaction, message and list services.
#include "tests/fixtures/testdb.h"

#include "platform/db/dberror.h"
#include "platform/db/schema_runner.h"
#include "platform/sys/crash.h"
#include "platform/sys/paths.h"
#include "platform/ui/scripted_messages.h"
#include "schema/schemas.h"
#include "hotel/dms.h"

#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <memory>

using kp::db::Connection;
using kp::db::Dataset;
using kp::db::DbError;
using kp::db::Params;

namespace {

// A hotel database with the program's schema (and the directory tables beside it) and a data
// module on it.
struct Ortam {
    // Both constructor arguments are the same test connection. The directory schema is applied
    // next to the hotel schema. karaListe inserts a KARALISTE row through bound parameters and
    // returns its new ID. say appends the table name to the SQL text, so it takes only fixed
    // names.
    explicit Ortam(kp::test::TestDb& db) : db(db) {
        db.applySchemas({&kestane::schema::hotelSchema(), &kestane::schema::directorySchema()});
        dm = std::make_unique<TDMSTOK>(&db.conn(), &db.conn());
    }
    qint64 karaListe(const QString& ad, const QString& uye = {}, const QString& aciklama = {}) {
        return db.conn().insertReturningId(
            QStringLiteral("INSERT INTO KARALISTE (ADSOYADI, UYE, ACIKLAMA) VALUES (:A, :U, :C) RETURNING ID"),
            {{QStringLiteral("A"), ad}, {QStringLiteral("U"), uye}, {QStringLiteral("C"), aciklama}});
    }
    int say(const QString& tablo) {
        return db.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tablo).toInt();
    }
    kp::test::TestDb& db;
    std::unique_ptr<TDMSTOK> dm;
};

// A message service that notes, for every warning, whether a transaction was still open and
// how many rows a table held at that moment.
class GozcuMesaj : public kp::ui::MessageService {
public:
    // The constructor installs this object as the global message service, and the destructor
    // clears it again. The object must therefore live as long as the code under test shows
    // messages, and two of them must not overlap.
    GozcuMesaj(Connection& c, QString tablo) : c_(c), tablo_(std::move(tablo)) { kp::ui::setMessages(this); }
    ~GozcuMesaj() override { kp::ui::setMessages(nullptr); }
    // The transaction state and the row count are read on the same connection at the moment of the
    // warning. This shows whether a rollback happened before the message appeared.
    void warning(const QString& text) override {
        metinler << text;
        islemAcikti << c_.inTransaction();
        satirSayisi << c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tablo_).toInt();
    }
    // A failure is recorded like a warning, using its original text. The first argument is
    // dropped.
    void failure(const QString&, const QString& original) override { warning(original); }
    QStringList metinler;
    QList<bool> islemAcikti;
    QList<int> satirSayisi;
private:
    Connection& c_;
    QString tablo_;
};

} // namespace

class tst_Dms : public QObject {
    Q_OBJECT
private Q_SLOTS:

    void tasarimSorgulariAcilir() {
        KP_REQUIRE_DB(db);
        Ortam o(db);
        // DMSTOK must point at the module just created.
        QCOMPARE(DMSTOK, o.dm.get());
        int acilan = 0;
        // Every dataset with SQL text must open on the empty schema; those without text are
        // skipped. Only :ID and :FATURANO get a value, set to 0 when the text names them. A
        // DbError fails the test and names the dataset.
        for (const auto& [ad, ds] : o.dm->VeriKumeleri()) {
            if (ds->sql().isEmpty())
                continue;
            for (const QString& p : {QStringLiteral("ID"), QStringLiteral("FATURANO")})
                if (ds->sql().contains(QLatin1Char(':') + p))
                    ds->setParam(p, 0);
            try {
                ds->open();
            } catch (const DbError& e) {
                QFAIL(qPrintable(ad + QStringLiteral(": ") + e.message()));
            }
            QVERIFY2(ds->isOpen(), qPrintable(ad));
            ds->close();
            ++acilan;
        }
        // The test also fails if the loop opens 50 datasets or fewer, for instance when the list
        // is empty or most entries are skipped.
        QVERIFY(acilan > 50);
    }

    // RaporAdlari maps dataset names to report names. RaporVeriKumesi finds tcheckin from
    // "dbtcheckin" in lower case. VeriKumesi returns nullptr for an unknown name, and the plain q
    // has no report name.
    void raporAdlari() {
        KP_REQUIRE_DB(db);
        Ortam o(db);
        QCOMPARE(o.dm->RaporAdlari().value(QStringLiteral("tcheckin")), QStringLiteral("DBtcheckin"));
        QCOMPARE(o.dm->RaporAdlari().value(QStringLiteral("Qberaber")), QStringLiteral("DMtberaber"));
        QVERIFY(!o.dm->RaporAdlari().contains(QStringLiteral("q")));
        QCOMPARE(o.dm->RaporVeriKumesi(QStringLiteral("dbtcheckin")), &o.dm->tcheckin);
        QCOMPARE(o.dm->VeriKumesi(QStringLiteral("QFolyoIsl2")), &o.dm->QFolyoIsl2);
        QCOMPARE(o.dm->VeriKumesi(QStringLiteral("yok")), nullptr);
        QCOMPARE(o.dm->TFIRMA.connection(), &db.conn());
    }

    void detayVeArama() {
        KP_REQUIRE_DB(db);
        Ortam o(db);
        Connection& c = db.conn();
        const qint64 r1 = c.insertReturningId(QStringLiteral("INSERT INTO REZERVAS (ADSOYADI, DURUM) VALUES ('A', 'C') RETURNING ID"));
        const qint64 r2 = c.insertReturningId(QStringLiteral("INSERT INTO REZERVAS (ADSOYADI, DURUM) VALUES ('B', 'C') RETURNING ID"));
        for (const QString& ad : {QStringLiteral("A1"), QStringLiteral("A2")})
            c.exec(QStringLiteral("INSERT INTO BERABER (RFNO, ADSOYADI) VALUES (:R, :A)"),
                   {{QStringLiteral("R"), r1}, {QStringLiteral("A"), ad}});
        c.exec(QStringLiteral("INSERT INTO BERABER (RFNO, ADSOYADI) VALUES (:R, 'B1')"), {{QStringLiteral("R"), r2}});
        c.exec(QStringLiteral("INSERT INTO DEPART (KODU, ADI, TUR) VALUES ('01', 'Oda', 'B')"));
        c.exec(QStringLiteral("INSERT INTO GELIRGRUP (KODU, ADI) VALUES ('G1', 'Konaklama')"));
        c.exec(QStringLiteral("INSERT INTO FOLYOISL (FOLYONO, DEPT, GELIR, BORC) VALUES (:R, '01', 'G1', -100)"),
               {{QStringLiteral("R"), r1}});

        // The arguments are the dataset, table, filter, its parameters and the ordering. tcheckin
        // is ordered by ID, so r1 comes first.
        o.dm->TabloAc(o.dm->tcheckin, QStringLiteral("REZERVAS"), QStringLiteral("DURUM=:D"),
                      {{QStringLiteral("D"), QStringLiteral("C")}}, QStringLiteral("ID"));
        o.dm->Qberaber.open();
        // Qberaber follows the current tcheckin row. It shows r1's two companions, then only B1
        // once tcheckin moves to r2.
        QCOMPARE(o.dm->Qberaber.recordCount(), 2);
        o.dm->tcheckin.next();
        QCOMPARE(o.dm->Qberaber.recordCount(), 1);
        QCOMPARE(o.dm->Qberaber.field(QStringLiteral("ADSOYADI")).asString(), QStringLiteral("B1"));

        // FolyoIsl2Ac shows r1's folio lines with the DEPART and GELIRGRUP names and type joined
        // onto each line.
        o.dm->FolyoIsl2Ac(r1);
        QCOMPARE(o.dm->QFolyoIsl2.field(QStringLiteral("DEPTADI")).asString(), QStringLiteral("Oda"));
        QCOMPARE(o.dm->QFolyoIsl2.field(QStringLiteral("DEPTTUR")).asString(), QStringLiteral("B"));
        QCOMPARE(o.dm->QFolyoIsl2.field(QStringLiteral("GELIRGRUP")).asString(), QStringLiteral("Konaklama"));
    }

    // SorguCalistir opens q only when the text begins with "select" in any case at its very first
    // character. A leading space or comment makes the text count as a statement to execute, and q
    // stays closed.
    void sorguCalistir_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("acilir");
        QTest::newRow("küçük harf select") << "select count(*) AS N from KARALISTE" << true;
        QTest::newRow("SELECT") << "SELECT COUNT(*) AS N FROM KARALISTE" << true;
        QTest::newRow("update") << "UPDATE KARALISTE SET ACIKLAMA='x'" << false;
        QTest::newRow("başta boşluk") << " SELECT COUNT(*) AS N FROM KARALISTE" << false;
        QTest::newRow("yorum") << "/* x */ SELECT COUNT(*) AS N FROM KARALISTE" << false;
    }
    void sorguCalistir() {
        QFETCH(QString, sql);
        QFETCH(bool, acilir);
        KP_REQUIRE_DB(db);
        Ortam o(db);
        o.karaListe(QStringLiteral("A"));
        o.karaListe(QStringLiteral("B"));
        o.dm->SorguCalistir(sql);
        QCOMPARE(o.dm->q.isOpen(), acilir);
        if (acilir)
            QCOMPARE(o.dm->q.field(0).asInt(), 2);
        // The UPDATE row checks that non-select text is executed: both rows now carry 'x'.
        if (sql.startsWith(QLatin1String("UPDATE")))
            QCOMPARE(db.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM KARALISTE WHERE ACIKLAMA='x'")).toInt(), 2);
    }

    void sorguCalistirParametreBaglar() {
        KP_REQUIRE_DB(db);
        Ortam o(db);
        o.karaListe(QStringLiteral("O'Brien"));
        // Values are bound as parameters. The quote in O'Brien and the "x'; --" text are stored
        // exactly as given instead of ending the SQL.
        o.dm->SorguCalistir2(QStringLiteral("UPDATE KARALISTE SET UYE=:U WHERE ADSOYADI=:A"),
                             {{QStringLiteral("U"), QStringLiteral("x'; --")}, {QStringLiteral("A"), QStringLiteral("O'Brien")}});
        o.dm->SorguCalistir2(QStringLiteral("SELECT UYE FROM KARALISTE WHERE ADSOYADI=:A"),
                             {{QStringLiteral("A"), QStringLiteral("O'Brien")}});
        QCOMPARE(o.dm->Q2.recordCount(), 1);
        QCOMPARE(o.dm->Q2.field(QStringLiteral("UYE")).asString(), QStringLiteral("x'; --"));
        // A failing text reaches the caller.
        QVERIFY_THROWS_EXCEPTION(DbError, o.dm->SorguCalistir(QStringLiteral("SELECT * FROM YOKTABLO")));
    }

    void tabloAc() {
        KP_REQUIRE_DB(db);
        Ortam o(db);
        o.karaListe(QStringLiteral("Can"), QStringLiteral("U1"));
        o.karaListe(QStringLiteral("Ali"), QStringLiteral("U1"));
        o.karaListe(QStringLiteral("Eda"), QStringLiteral("U2"));
        // Called with only the table, TabloAc returns every row. Later calls narrow the result by
        // filter and sort it.
        o.dm->TabloAc(o.dm->QKaraLis, QStringLiteral("KARALISTE"));
        QCOMPARE(o.dm->QKaraLis.recordCount(), 3);
        o.dm->TabloAc(o.dm->QKaraLis, QStringLiteral("KARALISTE"), QStringLiteral("UYE=:UYE"),
                      {{QStringLiteral("UYE"), QStringLiteral("U1")}}, QStringLiteral("ADSOYADI ASC"));
        QCOMPARE(o.dm->QKaraLis.recordCount(), 2);
        QCOMPARE(o.dm->QKaraLis.field(QStringLiteral("ADSOYADI")).asString(), QStringLiteral("Ali"));
        // Table and ordering are identifiers from code; anything else is refused.
        QVERIFY_THROWS_EXCEPTION(DbError, o.dm->TabloAc(o.dm->QKaraLis, QStringLiteral("KARALISTE; DELETE FROM KARALISTE")));
        QVERIFY_THROWS_EXCEPTION(DbError, o.dm->TabloAc(o.dm->QKaraLis, QStringLiteral("KARALISTE"), {},
                                                        QStringLiteral("ID; DELETE FROM KARALISTE")));
        QCOMPARE(o.say(QStringLiteral("KARALISTE")), 3);
    }

    void tabloAcIlk1500() {
        KP_REQUIRE_DB(db);
        Ortam o(db);
        {
            // All 1600 inserts run in one transaction with a single commit at the end.
            kp::db::Transaction t(db.conn());
            for (int i = 0; i < 1600; ++i)
                db.conn().exec(QStringLiteral("INSERT INTO KARALISTE (ADSOYADI, UYE) VALUES (:A, 'U')"),
                               {{QStringLiteral("A"), QStringLiteral("K%1").arg(i)}});
            t.commit();
        }
        o.dm->TabloAcIlk(o.dm->QKaraLis, QStringLiteral("KARALISTE"), QStringLiteral("UYE=:U"),
                         {{QStringLiteral("U"), QStringLiteral("U")}}, QStringLiteral("ID DESC"));
        // TabloAcIlk caps the result at 1500 rows. With ID DESC, the first row is K1599, the last
        // one inserted.
        QCOMPARE(o.dm->QKaraLis.recordCount(), 1500);
        QCOMPARE(o.dm->QKaraLis.field(QStringLiteral("ADSOYADI")).asString(), QStringLiteral("K1599"));
        // TabloAc with no ordering has no such cap and returns all 1600 rows.
        o.dm->TabloAc(o.dm->QKaraLis, QStringLiteral("KARALISTE"), QStringLiteral("UYE=:U"),
                      {{QStringLiteral("U"), QStringLiteral("U")}}, QString());
        QCOMPARE(o.dm->QKaraLis.recordCount(), 1600);
    }

    void islemYonet() {
        KP_REQUIRE_DB(db);
        Ortam o(db);
        // Code 0 opens a transaction or joins one already open, 1 commits and 2 rolls back. Codes
        // 1 and 2 do nothing when no transaction is open, and other codes such as 7 are ignored.
        o.dm->IslemYonet(1);          // nothing open: nothing happens
        o.dm->IslemYonet(2);
        o.dm->IslemYonet(0);
        o.dm->IslemYonet(0);          // already open: joins
        QVERIFY(db.conn().inTransaction());
        o.karaListe(QStringLiteral("A"));
        o.dm->IslemYonet(1);
        QVERIFY(!db.conn().inTransaction());
        o.dm->IslemYonet(1);          // the second commit does nothing
        o.dm->IslemYonet(7);
        QCOMPARE(o.say(QStringLiteral("KARALISTE")), 1);

        o.dm->IslemYonet(0);
        o.karaListe(QStringLiteral("B"));
        // Rolling back drops B, so only A, committed earlier, remains.
        o.dm->IslemYonet(2);
        QVERIFY(!db.conn().inTransaction());
        QCOMPARE(o.say(QStringLiteral("KARALISTE")), 1);
    }

    void islemYapHatadaGeriAlirSonraUyarir() {
        KP_REQUIRE_DB(db);
        Ortam o(db);
        GozcuMesaj m(db.conn(), QStringLiteral("KARALISTE"));
        // IslemYap runs the block in a transaction. On the failing insert, it rolls back first,
        // then warns once and returns false. The observer therefore sees no transaction and zero
        // rows at the time of the warning.
        const bool sonuc = o.dm->IslemYap([&] {
            o.karaListe(QStringLiteral("yarım"));
            db.conn().exec(QStringLiteral("INSERT INTO YOKTABLO VALUES (1)"));
        });
        QVERIFY(!sonuc);
        QCOMPARE(m.metinler.size(), 1);
        QCOMPARE(m.islemAcikti, QList<bool>{false});   // rolled back before the message
        QCOMPARE(m.satirSayisi, QList<int>{0});
        QVERIFY(!db.conn().inTransaction());
        // A later, unrelated commit saves nothing of it.
        o.dm->IslemYonet(1);
        QCOMPARE(o.say(QStringLiteral("KARALISTE")), 0);

        // A block that completes is committed and shows no message.
        QVERIFY(o.dm->IslemYap([&] { o.karaListe(QStringLiteral("tam")); o.karaListe(QStringLiteral("tam2")); }));
        QCOMPARE(o.say(QStringLiteral("KARALISTE")), 2);
        QCOMPARE(m.metinler.size(), 1);
    }

    void islemYapAcikIslemeKatilir() {
        KP_REQUIRE_DB(db);
        Ortam o(db);
        GozcuMesaj m(db.conn(), QStringLiteral("KARALISTE"));
        o.dm->IslemYonet(0);
        o.karaListe(QStringLiteral("önce"));
        // Inside a transaction that is already open, a failing block rolls back the whole
        // transaction. The row "önce", inserted before IslemYap, is lost as well. The warning text
        // is the DbError message.
        QVERIFY(!o.dm->IslemYap([&] { throw DbError(QStringLiteral("kayıt yazılamadı")); }));
        QCOMPARE(m.metinler, QStringList{QStringLiteral("kayıt yazılamadı")});
        QCOMPARE(m.islemAcikti, QList<bool>{false});
        o.dm->IslemYonet(1);
        QCOMPARE(o.say(QStringLiteral("KARALISTE")), 0);
        // An abort rolls back without a message.
        QVERIFY(!o.dm->IslemYap([&] { o.karaListe(QStringLiteral("x")); throw kp::db::Abort(); }));
        QCOMPARE(m.metinler.size(), 1);
        QCOMPARE(o.say(QStringLiteral("KARALISTE")), 0);
    }

    // An error that reaches the crash reporter in the middle of a step-by-step transaction
    // rolls it back before it is shown: a later commit of another screen saves nothing of it.
    void hataRaporuAcikIslemiGeriAlir() {
        KP_REQUIRE_DB(db);
        Ortam o(db);
        // The program folder points at the test's temporary path for the report and is cleared at
        // the end.
        kp::sys::Paths::setProgramFolder(db.tempPath());
        kp::ui::ScriptedMessages msgs;
        o.dm->IslemYonet(0);
        o.karaListe(QStringLiteral("yarım"));
        // reportException rolls back the open transaction and shows exactly one message. The later
        // commit therefore saves only "sonraki".
        kp::sys::reportException(DbError(QStringLiteral("bağlantı koptu")));
        QVERIFY(!db.conn().inTransaction());
        o.dm->IslemYonet(0);
        o.karaListe(QStringLiteral("sonraki"));
        o.dm->IslemYonet(1);
        QCOMPARE(o.say(QStringLiteral("KARALISTE")), 1);
        QCOMPARE(msgs.shown().size(), 1);
        kp::sys::Paths::setProgramFolder(QString());
    }

    void yenileGit() {
        KP_REQUIRE_DB(db);
        Ortam o(db);
        o.karaListe(QStringLiteral("A"));
        const qint64 b = o.karaListe(QStringLiteral("B"));
        o.karaListe(QStringLiteral("C"));
        o.dm->TabloAc(o.dm->QKaraLis, QStringLiteral("KARALISTE"), {}, QStringLiteral("ID"));
        // YenileGit queries the dataset again and moves to the row whose ID equals the given
        // value.
        o.dm->YenileGit(o.dm->QKaraLis, QStringLiteral("ID"), b);
        QCOMPARE(o.dm->QKaraLis.field(QStringLiteral("ADSOYADI")).asString(), QStringLiteral("B"));
        o.dm->QKaraLis.last();
        // No row has this ID, so the dataset ends up on its first row. The move to the last row
        // beforehand shows that the position is not kept.
        o.dm->YenileGit(o.dm->QKaraLis, QStringLiteral("ID"), 999999);
        QCOMPARE(o.dm->QKaraLis.recNo(), 0);
        // On an empty result nothing more happens.
        db.conn().exec(QStringLiteral("DELETE FROM KARALISTE"));
        o.dm->YenileGit(o.dm->QKaraLis, QStringLiteral("ID"), b);
        QVERIFY(o.dm->QKaraLis.isEmpty());
    }

    // YenileKonumla remembers the current row's ID, queries again and moves back to that ID.
    // Because the data is sorted by name and A is inserted, C moves from position 1 to position 2.
    void yenileKonumla() {
        KP_REQUIRE_DB(db);
        Ortam o(db);
        o.karaListe(QStringLiteral("B"));
        const qint64 c = o.karaListe(QStringLiteral("C"));
        o.dm->TabloAc(o.dm->QKaraLis, QStringLiteral("KARALISTE"), {}, QStringLiteral("ADSOYADI"));
        QVERIFY(o.dm->QKaraLis.locate(QStringLiteral("ID"), c));
        QCOMPARE(o.dm->QKaraLis.recNo(), 1);
        o.karaListe(QStringLiteral("A"));     // comes first after the requery
        o.dm->YenileKonumla(o.dm->QKaraLis, QStringLiteral("ID"));
        QCOMPARE(o.dm->QKaraLis.recordCount(), 3);
        QCOMPARE(o.dm->QKaraLis.recNo(), 2);
        QCOMPARE(o.dm->QKaraLis.field(QStringLiteral("ID")).asInt64(), c);
    }

    void parametreAtaUcKullanim() {
        KP_REQUIRE_DB(db);
        Ortam o(db);
        o.karaListe(QStringLiteral("X"), QStringLiteral("-"), QStringLiteral("-"));
        o.karaListe(QStringLiteral("-"), QStringLiteral("X"), QStringLiteral("-"));
        o.karaListe(QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("X"));
        o.karaListe(QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"));
        Dataset& q = o.dm->q;
        q.close();
        q.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM KARALISTE WHERE ADSOYADI=:P1 OR UYE=:P1 OR ACIKLAMA=:P1"));
        // ParametreAta sets every occurrence of :P1. Each of the first three rows matches on one
        // column and the fourth on none, so the count is 3.
        o.dm->ParametreAta(q, QStringLiteral("P1"), QStringLiteral("X"));
        q.open();
        QCOMPARE(q.field(QStringLiteral("N")).asInt(), 3);
    }

    void parametreTarih() {
        KP_REQUIRE_DB(db);
        Ortam o(db);
        db.conn().exec(QStringLiteral("INSERT INTO KARALISTE (ADSOYADI, TARIH) VALUES ('A', :T)"),
                       {{QStringLiteral("T"), QDate(2025, 3, 15)}});
        Dataset& q = o.dm->Q2;
        q.close();
        q.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM KARALISTE WHERE TARIH=:T AND TARIH>=:T"));
        // ParametreTarih binds only the date part. At 23:59:59 on 15 March, the value still equals
        // the stored date under both = and >=.
        o.dm->ParametreTarih(q, QStringLiteral("T"), QDateTime(QDate(2025, 3, 15), QTime(23, 59, 59)));
        q.open();
        QCOMPARE(q.field(QStringLiteral("N")).asInt(), 1);
    }

    void kolonDoldur() {
        KP_REQUIRE_DB(db);
        Ortam o(db);
        o.karaListe(QStringLiteral("Zeki"));
        o.karaListe(QStringLiteral("Ayla"));
        QStringList liste{QStringLiteral("önceki")};
        // Values are appended after what the list already holds, sorted by the fourth argument.
        o.dm->KolonDoldur(liste, QStringLiteral("KARALISTE"), QStringLiteral("ADSOYADI"), QStringLiteral("ADSOYADI"));
        QCOMPARE(liste, (QStringList{QStringLiteral("önceki"), QStringLiteral("Ayla"), QStringLiteral("Zeki")}));
        // A column or ordering that is not a plain identifier throws DbError and leaves the list
        // as it was, with 3 entries.
        QVERIFY_THROWS_EXCEPTION(DbError, o.dm->KolonDoldur(liste, QStringLiteral("KARALISTE"),
                                                            QStringLiteral("ADSOYADI FROM KARALISTE; --"), {}));
        QVERIFY_THROWS_EXCEPTION(DbError, o.dm->KolonDoldur(liste, QStringLiteral("KARALISTE"),
                                                            QStringLiteral("ADSOYADI"), QStringLiteral("1; DROP TABLE LOG")));
        QCOMPARE(liste.size(), 3);
    }

    void mesajlar() {
        KP_REQUIRE_DB(db);
        Ortam o(db);
        kp::ui::ScriptedMessages msgs;
        o.dm->Uyari(QStringLiteral("Oda dolu"));
        // Each answer is scripted before its dialog. For Onay, 1 means yes and 2 means no, and Sor
        // returns the scripted answer 3 as it is.
        msgs.answer(1);
        QVERIFY(o.dm->Onay(QStringLiteral("Silinsin mi?")));
        msgs.answer(2);
        QVERIFY(!o.dm->Onay(QStringLiteral("Çıkılsın mı?")));
        msgs.answer(3);
        QCOMPARE(o.dm->Sor(QStringLiteral("Ne yapılsın?"), QStringLiteral("Kaydet"), QStringLiteral("Sil"), true), 3);
        // The Uyari dialog is captioned "Uyarı". Onay dialogs use their question as the caption
        // and offer Evet and Hayır with the third button disabled.
        QCOMPARE(msgs.shown()[0].caption, QStringLiteral("Uyarı"));
        QCOMPARE(msgs.shown()[1].buttons.mid(0, 2), (QStringList{QStringLiteral("Evet"), QStringLiteral("Hayır")}));
        QVERIFY(!msgs.shown()[1].thirdEnabled);
        QCOMPARE(msgs.lastQuestion(), QStringLiteral("Ne yapılsın?"));
        QCOMPARE(msgs.shown()[2].caption, QStringLiteral("Çıkılsın mı?"));
        KP_VERIFY_NO_UNEXPECTED(msgs);
    }

    void exceleAktar() {
        KP_REQUIRE_DB(db);
        Ortam o(db);
        kp::ui::ScriptedMessages msgs;
        QStandardItemModel model(2, 2);
        model.setHorizontalHeaderLabels({QStringLiteral("ODANO"), QStringLiteral("ADSOYADI")});
        model.setItem(0, 0, new QStandardItem(QStringLiteral("0101")));
        model.setItem(0, 1, new QStandardItem(QStringLiteral("Işık")));
        const QString dosya = db.tempPath() + QStringLiteral("/liste");
        // The save dialog returns a path without an extension, and ExceleAktar writes the file
        // with ".xlsx" added. An xlsx file is a zip archive, so it starts with "PK".
        msgs.answerFile(dosya);
        QVERIFY(o.dm->ExceleAktar(model));
        QFile f(dosya + QStringLiteral(".xlsx"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.read(2) == "PK");
        const auto& s = msgs.shown().last();
        QCOMPARE(s.kind, kp::ui::ShownMessage::Kind::SaveFile);
        QCOMPARE(s.text, QStringLiteral("XLSX Dosyasi (*.xlsx)"));
        // A cancelled dialog does nothing.
        msgs.answerFile(QString());
        QVERIFY(!o.dm->ExceleAktar(model));
        QCOMPARE(msgs.shown().size(), 2);
        KP_VERIFY_NO_UNEXPECTED(msgs);
    }

    void gecmisMisafirArama() {
        KP_REQUIRE_DB(db);
        Ortam o(db);
        Connection& c = db.conn();
        const QString ad = QStringLiteral("İSMAİL IŞIK");
        c.exec(QStringLiteral("INSERT INTO GIDEN (ID, ADSOYADI, TCKIMLIK, RCITAR) VALUES (17, :A, '11111111110', :T)"),
               {{QStringLiteral("A"), ad}, {QStringLiteral("T"), QDate(2024, 1, 2)}});
        const qint64 b = c.insertReturningId(QStringLiteral("INSERT INTO BERABER (RFNO, ADSOYADI, TCKIMLIK, BANDROL) "
                                                            "VALUES (1, :A, '22222222220', 'B9') RETURNING ID"),
                                             {{QStringLiteral("A"), QStringLiteral("ismail ışık")}});
        const qint64 r = c.insertReturningId(QStringLiteral("INSERT INTO REZERVAS (ADSOYADI, TCKIMLIK) VALUES (:A, '33333333330') RETURNING ID"),
                                             {{QStringLiteral("A"), QStringLiteral("İsmail Işıkçı")}});
        c.exec(QStringLiteral("INSERT INTO GIDENBERABER (ID, RFNO, ADSOYADI) VALUES (23, 17, :A)"),
               {{QStringLiteral("A"), QStringLiteral("ISMAIL")}});   // dotless: another name
        c.exec(QStringLiteral("INSERT INTO GIDENBERABER (ID, RFNO, ADSOYADI) VALUES (24, 17, :A)"),
               {{QStringLiteral("A"), QStringLiteral("iSMAİL ıŞIK")}});
        c.exec(QStringLiteral("INSERT INTO REZERVAS (ADSOYADI) VALUES ('100% ISMAIL')"));

        // The IDs are gathered from QTumKayit and sorted, so the check does not depend on the
        // order of the sources.
        auto idler = [&] {
            QStringList l;
            Dataset& k = o.dm->QTumKayit;
            for (bool ok = k.first(); ok && !k.eof(); ok = k.next())
                l << k.field(QStringLiteral("ID")).asString();
            l.sort();
            return l;
        };
        // Search results from GIDEN, BERABER, REZERVAS and GIDENBERABER get a digit appended to
        // their ID: 1, 2, 3 or 4 in that order, so GIDEN 17 becomes "171". Names are compared
        // after Turkish folding, so "ISMAIL" folds to dotless ı and is not found. The longer
        // İsmail Işıkçı is found, so the name need not match in full.
        o.dm->GecmisMisafirAc(QStringLiteral("ismail ışık"), QString());
        QStringList beklenen{QStringLiteral("171"), QString::number(b) + QLatin1Char('2'),
                             QString::number(r) + QLatin1Char('3'), QStringLiteral("244")};
        beklenen.sort();
        QCOMPARE(idler(), beklenen);

        // The identity number search finds only the BERABER row. The result also carries its
        // BANDROL as BANDROLNO.
        o.dm->GecmisMisafirAc(QString(), QStringLiteral("2222"));
        QCOMPARE(idler(), QStringList{QString::number(b) + QLatin1Char('2')});
        QCOMPARE(o.dm->QTumKayit.field(QStringLiteral("BANDROLNO")).asString(), QStringLiteral("B9"));

        // '%' is a literal character of the name, and no value matches nothing.
        o.dm->GecmisMisafirAc(QStringLiteral("%"), QString());
        QCOMPARE(idler(), QStringList());
        o.dm->GecmisMisafirAc(QStringLiteral("100%"), QString());
        QCOMPARE(idler().size(), 1);
        // With neither a name nor a number given, the search returns no rows instead of every
        // guest.
        o.dm->GecmisMisafirAc(QString(), QString());
        QCOMPARE(o.dm->QTumKayit.recordCount(), 0);
    }
};

QTEST_MAIN(tst_Dms)
#include "tst_dms.moc"
