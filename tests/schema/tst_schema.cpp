// The two databases as the engine under test builds them: tables and column types as the
// database's own catalogue reports them, case-blind unique codes, lookup indexes and the rows
// a new hotel database starts with.
#include "tests/fixtures/testdb.h"

#include "platform/db/dberror.h"
#include "platform/db/dialect.h"
#include "platform/db/schema_runner.h"
#include "schema/schemas.h"
#include "schema/ulkeler.h"

#include <QtTest>

using namespace kp::db;

namespace {

// Applies the directory schema and then the hotel schema straight through SchemaRunner on a live
// connection, with no preparation of the database. applyTwiceChangesNothing uses it for the second
// apply, on a database that already holds both schemas.
void applyBoth(Connection& c) {
    SchemaRunner::apply(c, kestane::schema::directorySchema());
    SchemaRunner::apply(c, kestane::schema::hotelSchema());
}
// Both schemas on a database not yet used (on PostgreSQL a clone of a database they were applied to).
void applyBoth(kp::test::TestDb& db) {
    // Taking the addresses means directorySchema() and hotelSchema() must return lvalue
    // references. TestDb receives the objects themselves, not copies made for this call.
    db.applySchemas({&kestane::schema::directorySchema(), &kestane::schema::hotelSchema()});
}

// Declared type of a column as the catalogue reports it, in one spelling for both engines:
// "varchar(50)", "numeric(18,2)", "integer", "smallint", "date", "timestamp", "text",
// "blob", "double". Empty when the column does not exist.
QString catalogueType(Connection& c, bool postgres, const QString& table, const QString& column) {
    if (!postgres) {
        QSqlQuery q = c.select(QStringLiteral("SELECT type FROM pragma_table_info(:T) WHERE UPPER(name) = UPPER(:C)"),
                               {{QStringLiteral("T"), table}, {QStringLiteral("C"), column}});
        // A missing column returns an empty string, so columns() fails with a readable comparison
        // instead of an exception.
        if (!q.next())
            return {};
        // SQLite returns the declared type as it was written, so case and spaces are normalised:
        // "VARCHAR(50)" becomes "varchar(50)" and "NUMERIC(18, 2)" becomes "numeric(18,2)".
        QString t = q.value(0).toString().toLower().remove(QLatin1Char(' '));
        // After spaces are removed, "DOUBLE PRECISION" reads "doubleprecision"; it is mapped to
        // "double" to match the PostgreSQL branch.
        if (t == QLatin1String("doubleprecision"))
            t = QStringLiteral("double");
        return t;
    }
    // PostgreSQL: information_schema reports a generic type name, with length, precision and scale
    // in separate columns. Limiting the search to current_schema() keeps same-named tables in
    // other schemas from matching.
    QSqlQuery q = c.select(
        QStringLiteral("SELECT data_type, character_maximum_length, numeric_precision, numeric_scale "
                       "FROM information_schema.columns WHERE table_schema = current_schema() "
                       "AND UPPER(table_name) = UPPER(:T) AND UPPER(column_name) = UPPER(:C)"),
        {{QStringLiteral("T"), table}, {QStringLiteral("C"), column}});
    if (!q.next())
        return {};
    // Each engine name is folded into the shared spelling. For example, "character varying" with
    // length 50 becomes "varchar(50)", and numeric with precision 18 and scale 2 becomes
    // "numeric(18,2)". A null precision or scale reads as 0 through toInt.
    const QString t = q.value(0).toString();
    if (t == QLatin1String("character varying"))
        return QStringLiteral("varchar(%1)").arg(q.value(1).toInt());
    if (t == QLatin1String("numeric"))
        return QStringLiteral("numeric(%1,%2)").arg(q.value(2).toInt()).arg(q.value(3).toInt());
    // Both "timestamp without time zone" and "timestamp with time zone" collapse to "timestamp",
    // so the expected rows do not say which one was used.
    if (t.startsWith(QLatin1String("timestamp")))
        return QStringLiteral("timestamp");
    if (t == QLatin1String("bytea"))
        return QStringLiteral("blob");
    if (t == QLatin1String("double precision"))
        return QStringLiteral("double");
    // Types already in the shared spelling, such as "integer", "smallint", "date" and "text", pass
    // through unchanged.
    return t;
}

// Names of the tables and of every column in the database, one line per column, sorted.
QStringList catalogueSnapshot(Connection& c, bool postgres) {
    // Each line reads "TABLE.COLUMN type", for example "REZERVAS.ADSOYADI varchar(50)" on SQLite.
    // On PostgreSQL the raw data_type is used, so the line carries no length. That is enough here,
    // because snapshots are only compared within one engine.
    QStringList out;
    QSqlQuery q = postgres
        ? c.select(QStringLiteral("SELECT table_name, column_name, data_type FROM information_schema.columns "
                                  "WHERE table_schema = current_schema()"))
        : c.select(QStringLiteral("SELECT m.name, p.name, p.type FROM sqlite_master m, pragma_table_info(m.name) p "
                                  "WHERE m.type = 'table'"));
    // Table and column names are upper-cased, so a change that only alters case does not count as
    // a difference.
    while (q.next())
        out << q.value(0).toString().toUpper() + QLatin1Char('.') + q.value(1).toString().toUpper()
                + QLatin1Char(' ') + q.value(2).toString().toLower();
    // Index names enter the list too. A second apply that creates, drops or renames an index
    // therefore changes the snapshot.
    QSqlQuery ix = postgres
        ? c.select(QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema()"))
        : c.select(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'"));
    while (ix.next())
        out << QStringLiteral("index ") + ix.value(0).toString().toUpper();
    // Sorting makes the comparison independent of the order in which each catalogue returns its
    // rows.
    out.sort();
    return out;
}

// True when some index of the table starts with the column.
bool hasIndexLeadingWith(Connection& c, bool postgres, const QString& table, const QString& column) {
    // Collects the first column of every index on the table, upper-cased, then checks whether the
    // requested column is among them. A column that sits only second in an index does not count.
    QStringList leading;
    if (postgres) {
        // indkey[0] is the first indexed column. For an expression index it is 0, which matches no
        // attribute, so such indexes add nothing. Primary-key and unique-constraint indexes are in
        // pg_index and do count.
        QSqlQuery q = c.select(QStringLiteral(
            "SELECT a.attname FROM pg_index i JOIN pg_class t ON t.oid = i.indrelid "
            "JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = i.indkey[0] "
            "WHERE pg_table_is_visible(t.oid) AND UPPER(t.relname) = UPPER(:T)"),
            {{QStringLiteral("T"), table}});
        while (q.next())
            leading << q.value(0).toString().toUpper();
    } else {
        QSqlQuery q = c.select(QStringLiteral(
            "SELECT ii.name FROM pragma_index_list(:T) il, pragma_index_info(il.name) ii WHERE ii.seqno = 0"),
            {{QStringLiteral("T"), table}});
        while (q.next())
            leading << q.value(0).toString().toUpper();
        // an INTEGER primary key is the row id itself: looked up without an index of its own
        QSqlQuery pk = c.select(QStringLiteral(
            "SELECT UPPER(name), UPPER(type) FROM pragma_table_info(:T) WHERE pk > 0"),
            {{QStringLiteral("T"), table}});
        QStringList pkColumns;
        QString pkType;
        while (pk.next()) {
            pkColumns << pk.value(0).toString();
            pkType = pk.value(1).toString();
        }
        if (pkColumns.size() == 1 && pkType == QLatin1String("INTEGER"))
            leading << pkColumns.first();
    }
    // The requested column is upper-cased to match the collected names, so "FolyoNo" and "FOLYONO"
    // are the same.
    return leading.contains(column.toUpper());
}

// Runs one statement and turns any DbError into false, whatever its cause; other exception types
// still propagate. Each test pairs an expected rejection with a successful run of the same
// statement, which shows the statement itself is valid.
bool insertSucceeds(Connection& c, const QString& sql, const Params& p) {
    try {
        c.exec(sql, p);
        return true;
    } catch (const DbError&) {
        return false;
    }
}

} // namespace

// QtTest runs initTestCase first and then each private slot. A slot ending in _data supplies rows,
// and its partner slot runs once per row. Slots using KP_REQUIRE_DB apply the schemas to their own
// database. Slots using REQUIRE_SHARED_DB reuse shared_.
class tst_Schema : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void applyTwiceChangesNothing();
    void applyDoesNotWaitForAnotherDesk();
    void columns_data();
    void columns();
    void columnCounts_data();
    void columnCounts();
    void lookupIndexes_data();
    void lookupIndexes();
    void codesAreUniqueWithoutCase_data();
    void codesAreUniqueWithoutCase();
    void turkishDotlessIIsAnotherLetter();
    void emptyAndNullCodesOutsideUniqueCodes();
    void cancelledBookingKeptOnce();
    void bookingNumbersAreNeverReused();
    void newHotelDatabaseRows();
    void nationalitiesCompletedNeverChanged();
    void reportCatalogueCoversEveryPrintingScreen_data();
    void reportCatalogueCoversEveryPrintingScreen();

private:
    // One database with both schemas for the tests that only read the catalogue.
    std::unique_ptr<kp::test::TestDb> shared_;
};

// Skips when the shared database was never created or the engine is missing, then binds a local
// reference named db. Because the macro declares db, it can appear only once per function, and
// only after the QFETCH lines, as the callers place it.
#define REQUIRE_SHARED_DB()                                  \
    if (!shared_ || !shared_->available())                   \
        QSKIP("the engine under test is not available");     \
    kp::test::TestDb& db = *shared_

// The shared database is built once for the whole run. If the engine is unavailable, the schemas
// are not applied, and every REQUIRE_SHARED_DB test skips.
void tst_Schema::initTestCase() {
    shared_ = std::make_unique<kp::test::TestDb>();
    if (shared_->available())
        applyBoth(*shared_);
}

// The first apply goes through TestDb on an unused database. Its snapshot and the seeded row
// counts of PTARIH and RAPOR (1 and 51 in newHotelDatabaseRows) are recorded. A second apply must
// add no table, column, index or seeded row.
void tst_Schema::applyTwiceChangesNothing() {
    KP_REQUIRE_DB(db);
    applyBoth(db);
    const QStringList first = catalogueSnapshot(db.conn(), db.isPostgres());
    const int ptarih = db.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM PTARIH")).toInt();
    const int rapor = db.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM RAPOR")).toInt();

    // Uses the Connection overload because the TestDb overload is meant for a database not yet
    // used.
    applyBoth(db.conn());
    QCOMPARE(catalogueSnapshot(db.conn(), db.isPostgres()), first);
    QCOMPARE(db.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM PTARIH")).toInt(), ptarih);
    QCOMPARE(db.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM RAPOR")).toInt(), rapor);
}

// A workstation connecting brings the schema up to date; on a server where another desk is in
// the middle of a write, that must neither wait for the desk nor hold it up.
void tst_Schema::applyDoesNotWaitForAnotherDesk() {
    KP_REQUIRE_DB(db);
    if (!db.isPostgres())
        QSKIP("SQLite has one writer at a time: a connecting workstation waits there by design");
    applyBoth(db);
    // The open transaction writes to REZERVAS and kullanicilar and holds those writes until
    // commit. A schema apply that needed those rows or tables exclusively would block behind it.
    Transaction desk(db.conn());
    db.conn().exec(QStringLiteral("INSERT INTO REZERVAS (ADSOYADI, DURUM) VALUES ('A', 'R')"));
    db.conn().exec(QStringLiteral("INSERT INTO kullanicilar (KAdi) VALUES ('ayse')"));
    auto other = db.newConnection();
    // The lock timeout makes an apply that meets a lock held by the desk fail with DbError instead
    // of waiting. The catch turns that into a test failure carrying the engine's message.
    other->exec(other->dialect().lockTimeout(300));
    try {
        applyBoth(*other);
    } catch (const DbError& e) {
        QFAIL(qPrintable(e.message()));
    }
    // The commit comes only after the second connection has finished its apply, so the apply runs
    // entirely while the desk's write is open.
    desk.commit();
}

// Each row is named "TABLE.column", and its expected type uses catalogueType's shared spelling.
void tst_Schema::columns_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("type");
    struct Row { const char* table; const char* column; const char* type; };
    const Row rows[] = {
        {"sirketler", "DBAdi", "varchar(50)"},
        {"sirketler", "CalismaYili", "varchar(4)"},
        {"kullanicilar", "KAdi", "varchar(15)"},
        {"kullanicilar", "Sifre", "varchar(200)"},
        {"kullanicilar", "AdiSoyadi", "varchar(30)"},
        {"kullanicilar", "GUNSONU", "smallint"},
        {"PTARIH", "TARIH", "date"},
        {"RECID", "SONNO", "integer"},
        {"AYAR", "Ayar", "text"},
        {"AYAR", "Deger", "text"},
        {"LOG", "LOGID", "integer"},
        {"LOG", "SAAT", "varchar(15)"},
        {"LOG", "KULLANICI", "varchar(30)"},
        {"LOG", "DEGISIKLIK", "text"},
        {"RAPOR", "ID", "integer"},
        {"RAPOR", "RAPOR", "varchar(20)"},
        {"RAPOR", "ACIKLAMA", "varchar(50)"},
        {"RAPOR", "GOSTER", "smallint"},
        {"RAPORSECENEK", "ACIKLAMA1", "varchar(150)"},
        {"RAPORSECENEK", "TOPLAM", "double"},
        {"ODATIPI", "OTIPNO", "varchar(20)"},
        {"ODATIPI", "KATBLOK", "varchar(10)"},
        {"KONAKTIPI", "ACIKLAMA", "varchar(20)"},
        {"PANTIPI", "PANTIPIID", "integer"},
        {"TEMPERSONEL", "ADISOYADI", "varchar(30)"},
        {"ODAOZELLIK", "ODANO", "varchar(20)"},
        {"ODAOZELLIK", "OOZELLIK", "varchar(25)"},
        {"ODAOZELLIK", "KAT", "smallint"},
        {"ODAOZELLIK", "TEMIZ", "varchar(10)"},
        {"DEPART", "TUR", "varchar(1)"},
        {"DEPART", "AI", "smallint"},
        {"DEPART", "ISLEMTURU", "integer"},
        {"DEPART", "STDG", "varchar(5)"},
        {"GELIRGRUP", "FIYAT", "numeric(18,4)"},
        {"GELIRGRUP", "TRZMORAN", "numeric(18,2)"},
        {"ODAFIYAT", "KISIFIYAT", "numeric(18,2)"},
        {"ODAFIYAT", "PANKODU", "varchar(20)"},
        {"ODATIPIFIYAT", "OTIPNO", "varchar(50)"},
        {"ODATIPIFIYAT", "BOSYATAKOGRETMENFIYAT", "numeric(18,4)"},
        {"UYRUK", "ULKE", "varchar(100)"},
        {"HOUSEODALAR", "HACIKLAMA", "varchar(140)"},
        {"HOUSEODALAR", "HDURUM", "varchar(20)"},
        {"HOUSEODALAR", "TEMIZ", "varchar(5)"},
        {"REZERVAS", "ID", "integer"},
        {"REZERVAS", "ADSOYADI", "varchar(50)"},
        {"REZERVAS", "RGTAR", "date"},
        {"REZERVAS", "ODAUCTL", "numeric(18,2)"},
        {"REZERVAS", "KIMSERINO", "varchar(12)"},
        {"REZERVAS", "SATIS", "varchar(6)"},
        {"REZERVAS", "ODEYEN", "varchar(7)"},
        {"REZERVAS", "FATNO", "varchar(30)"},
        {"REZERVAS", "MAIL", "varchar(250)"},
        {"BERABER", "ADSOYADI", "varchar(30)"},
        {"BERABER", "TARIH", "timestamp"},
        {"BERABER", "BANDROL", "varchar(20)"},
        {"BERABER", "KIMSERINO", "varchar(30)"},
        {"BERABER", "FATNO", "varchar(20)"},
        {"IPTAL", "ID", "integer"},
        {"IPTAL", "ALAN2", "varchar(50)"},
        {"IPTAL", "OPSIYON", "date"},
        {"GIDEN", "ID", "integer"},
        {"GIDEN", "COUTSAAT", "varchar(50)"},
        {"GIDENBERABER", "RFNO", "integer"},
        {"GIDENBERABER", "NSIRA", "varchar(30)"},
        {"REZGRUP", "GRUP", "varchar(20)"},
        {"KARALISTE", "TCKIMLIK", "varchar(15)"},
        {"RESIM", "RESIM", "blob"},
        {"RESIM", "KONAKID", "integer"},
        {"ODADEGIS", "SAAT", "timestamp"},
        {"ODADEGIS", "MKODU", "varchar(20)"},
        {"FOLYOISL", "SAAT", "timestamp"},
        {"FOLYOISL", "ENO", "varchar(50)"},
        {"FOLYOISL", "BORC", "numeric(18,2)"},
        {"FOLYOISL", "IT", "smallint"},
        {"FOLYOISL", "GELIR", "varchar(20)"},
        {"FOLYOARV", "ID", "integer"},
        {"FOLYOARV", "EKBILGI", "varchar(50)"},
        {"GELIRSATIS", "Fiyat", "numeric(18,4)"},
        {"GELIRSATIS", "SAAT", "varchar(10)"},
        {"EFATURA", "FaturaNo", "varchar(100)"},
        {"EFATURA", "SEVKSAAT", "timestamp"},
        {"EFATURA", "GenelToplam", "numeric(18,2)"},
        {"EFATURA", "TcKimlikNo", "varchar(11)"},
        {"EFATURAICI", "Tutar", "numeric(18,4)"},
        {"EFATURAICI", "Miktar", "numeric(18,2)"},
        {"EFATURAICI", "FaturaId", "varchar(100)"},
        {"CARILER", "MKODU", "varchar(20)"},
        {"CARILER", "POSTA_KO", "varchar(5)"},
        {"CARILER", "BAKIYE", "numeric(18,2)"},
        {"CARIISL", "TUR", "varchar(15)"},
        {"CARIISL", "VADE", "date"},
        {"MISAFIR", "VERGIDAI", "varchar(100)"},
        {"MISAFIR", "ADRES1", "varchar(100)"},
        {"GUNSONU", "K_TOPLAM", "numeric(18,0)"},
        {"GUNSONU", "OY_GICCK", "numeric(18,2)"},
        {"GUNSONU", "SAAT", "timestamp"},
        {"DEPISL", "GUNA", "integer"},
        {"FCAST", "ODAYUZDE", "integer"},
        {"FCODA", "ODA", "varchar(20)"},
        {"ODAYLIK", "ORTAKTO", "double"},
        {"ODAYLIK", "RODATIPNO", "varchar(15)"},
        {"ODAKONTROL", "RNO", "integer"},
        {"AYLIKDOLULUK", "Fkod", "varchar(50)"},
        {"AYLIKDOLULUK", "A31", "integer"},
        {"AYLIKODA", "A1", "varchar(100)"},
        {"TARIHLER", "TARIH", "date"},
    };
    for (const Row& r : rows)
        QTest::addRow("%s.%s", r.table, r.column)
            << QString::fromLatin1(r.table) << QString::fromLatin1(r.column) << QString::fromLatin1(r.type);
}

// A missing column yields an empty string, so the failure shows both the row name and the empty
// actual value.
void tst_Schema::columns() {
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, type);
    REQUIRE_SHARED_DB();
    QCOMPARE(catalogueType(db.conn(), db.isPostgres(), table, column), type);
}

// Expected totals per table. REZERVAS, IPTAL and GIDEN all expect 69 columns; BERABER and
// GIDENBERABER 39; FOLYOISL and FOLYOARV 20.
void tst_Schema::columnCounts_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("count");
    QTest::newRow("REZERVAS") << "REZERVAS" << 69;
    QTest::newRow("IPTAL") << "IPTAL" << 69;
    QTest::newRow("GIDEN") << "GIDEN" << 69;
    QTest::newRow("BERABER") << "BERABER" << 39;
    QTest::newRow("GIDENBERABER") << "GIDENBERABER" << 39;
    QTest::newRow("DEPART") << "DEPART" << 29;
    QTest::newRow("CARILER") << "CARILER" << 34;
    QTest::newRow("FOLYOISL") << "FOLYOISL" << 20;
    QTest::newRow("FOLYOARV") << "FOLYOARV" << 20;
    QTest::newRow("EFATURA") << "EFATURA" << 57;
    QTest::newRow("EFATURAICI") << "EFATURAICI" << 24;
    QTest::newRow("ODAOZELLIK") << "ODAOZELLIK" << 18;
    QTest::newRow("HOUSEODALAR") << "HOUSEODALAR" << 22;
    QTest::newRow("GUNSONU") << "GUNSONU" << 42;
}

void tst_Schema::columnCounts() {
    QFETCH(QString, table);
    QFETCH(int, count);
    REQUIRE_SHARED_DB();
    // Counts come from the dialect's own column listing, not from the queries above. This checks
    // that reader against the same numbers on both engines.
    QCOMPARE(db.conn().dialect().columns(db.conn(), table).size(), count);
}

void tst_Schema::lookupIndexes_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    struct Row { const char* table; const char* column; };
    const Row rows[] = {
        {"REZERVAS", "DURUM"}, {"REZERVAS", "ODANO"}, {"REZERVAS", "RGTAR"}, {"REZERVAS", "RCITAR"},
        {"REZERVAS", "CARIKODU"}, {"BERABER", "RFNO"}, {"BERABER", "ODANO"}, {"FOLYOISL", "FOLYONO"},
        {"FOLYOISL", "TARIH"}, {"FOLYOARV", "FOLYONO"}, {"GIDEN", "RCITAR"}, {"GIDENBERABER", "RFNO"},
        {"CARIISL", "KODU"}, {"EFATURA", "MKODU"}, {"EFATURAICI", "FATURANO"}, {"HOUSEODALAR", "TARIH"},
        {"LOG", "TARIH"}, {"GELIRSATIS", "RFNO"}, {"RESIM", "KONAKID"}, {"RAPOR", "ACIKLAMA"},
        {"ODAFIYAT", "MISAFIRTIPI"}, {"IPTAL", "ID"},
    };
    for (const Row& r : rows)
        QTest::addRow("%s.%s", r.table, r.column) << QString::fromLatin1(r.table) << QString::fromLatin1(r.column);
}

// Passes when the column leads some index. On SQLite, IPTAL.ID can also pass as an INTEGER primary
// key with no index of its own.
void tst_Schema::lookupIndexes() {
    QFETCH(QString, table);
    QFETCH(QString, column);
    REQUIRE_SHARED_DB();
    QVERIFY2(hasIndexLeadingWith(db.conn(), db.isPostgres(), table, column),
             qPrintable(QStringLiteral("no index starts with %1.%2").arg(table, column)));
}

void tst_Schema::codesAreUniqueWithoutCase_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("other");
    auto row = [](const char* name, const char* sql, const QString& a, const QString& b, const QString& c) {
        QTest::newRow(name) << QString::fromLatin1(sql) << a << b << c;
    };
    row("login name", "INSERT INTO kullanicilar (KAdi, AdiSoyadi) VALUES (:V, 'Ad')",
        QStringLiteral("İLKER"), QStringLiteral("ilker"), QStringLiteral("ilknur"));
    row("room type", "INSERT INTO ODATIPI (OTIPNO, OTIP) VALUES (:V, 'Tip')",
        QStringLiteral("DBL"), QStringLiteral("dbl"), QStringLiteral("SGL"));
    row("room", "INSERT INTO ODAOZELLIK (ODANO, OTIPNO) VALUES (:V, 'DBL')",
        QStringLiteral("A101"), QStringLiteral("a101"), QStringLiteral("A102"));
    row("guest type", "INSERT INTO KONAKTIPI (KODU, ACIKLAMA) VALUES (:V, 'x')",
        QStringLiteral("ÜYE"), QStringLiteral("üye"), QStringLiteral("MİSAFİR"));
    row("board type", "INSERT INTO PANTIPI (PANTIPI, ACIKLAMA) VALUES (:V, 'x')",
        QStringLiteral("BB"), QStringLiteral("bb"), QStringLiteral("HB"));
    row("cleaner", "INSERT INTO TEMPERSONEL (KODU, ADISOYADI) VALUES (:V, 'x')",
        QStringLiteral("Ş1"), QStringLiteral("ş1"), QStringLiteral("Ş2"));
    row("department", "INSERT INTO DEPART (KODU, ADI, TUR) VALUES (:V, 'Kasa', 'A')",
        QStringLiteral("KSA"), QStringLiteral("ksa"), QStringLiteral("90"));
    row("income item", "INSERT INTO GELIRGRUP (KODU, ADI) VALUES (:V, 'Çay')",
        QStringLiteral("ÇAY"), QStringLiteral("çay"), QStringLiteral("KAHVE"));
    row("account", "INSERT INTO CARILER (MKODU, Unvan) VALUES (:V, 'Acenta')",
        QStringLiteral("İSTANBUL"), QStringLiteral("istanbul"), QStringLiteral("ANKARA"));
    row("customer card", "INSERT INTO MISAFIR (MKODU, UNVAN) VALUES (:V, 'Firma')",
        QStringLiteral("IŞIK"), QStringLiteral("ışık"), QStringLiteral("GÜNEŞ"));
    row("invoice number", "INSERT INTO EFATURA (FaturaNo, MKODU) VALUES (:V, '1')",
        QStringLiteral("EAF2024000000001"), QStringLiteral("eaf2024000000001"), QStringLiteral("EAF2024000000002"));
    row("setting key", "INSERT INTO AYAR (Bolum, Modul, Ayar, Deger) VALUES ('HOTEL', 'HOTEL', :V, '1')",
        QStringLiteral("COUTSAAT"), QStringLiteral("CoutSaat"), QStringLiteral("CINSaat"));
    row("income item of a stay", "INSERT INTO GELIRSATIS (RFNO, GelirAciklama, Fiyat) VALUES (7, :V, 10)",
        QStringLiteral("ÇAY"), QStringLiteral("çay"), QStringLiteral("Kahve"));
}

// The four inserts check in order that the first code is stored, a case variant is rejected, the
// exact repeat is rejected, and an unrelated code is accepted. That last insert shows the table
// still takes new codes after the rejections.
void tst_Schema::codesAreUniqueWithoutCase() {
    QFETCH(QString, sql);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, other);
    REQUIRE_SHARED_DB();   // each case writes a table of its own
    const QString v = QStringLiteral("V");
    QVERIFY(insertSucceeds(db.conn(), sql, {{v, first}}));
    QVERIFY2(!insertSucceeds(db.conn(), sql, {{v, second}}), "a code differing only in case was stored");
    QVERIFY(!insertSucceeds(db.conn(), sql, {{v, first}}));
    QVERIFY(insertSucceeds(db.conn(), sql, {{v, other}}));
}

void tst_Schema::turkishDotlessIIsAnotherLetter() {
    // "KIR" folds to "kır", "kir" stays "kir": two codes, as in a Turkish collation
    KP_REQUIRE_DB(db);
    applyBoth(db);
    const QString sql = QStringLiteral("INSERT INTO ODATIPI (OTIPNO, OTIP) VALUES (:V, 'Tip')");
    // "KIR" and "kir" must both be stored, so the fold cannot be plain ASCII lower-casing, under
    // which they would clash. "kır" is then rejected as equal to "KIR".
    QVERIFY(insertSucceeds(db.conn(), sql, {{QStringLiteral("V"), QStringLiteral("KIR")}}));
    QVERIFY(insertSucceeds(db.conn(), sql, {{QStringLiteral("V"), QStringLiteral("kir")}}));
    QVERIFY(!insertSucceeds(db.conn(), sql, {{QStringLiteral("V"), QStringLiteral("kır")}}));
}

void tst_Schema::emptyAndNullCodesOutsideUniqueCodes() {
    // Values that many rows legitimately share are not under a unique index.
    KP_REQUIRE_DB(db);
    applyBoth(db);
    Connection& c = db.conn();
    // Two passes insert the same rows: an empty TCKIMLIK, an empty ODANO, and a KONAKTIPI row with
    // no KODU. The second pass must succeed. The HOUSEODALAR rows use 2024-05-01 and then
    // 2024-05-02.
    for (int i = 0; i < 2; ++i) {
        QVERIFY(insertSucceeds(c, QStringLiteral("INSERT INTO KARALISTE (ADSOYADI, TCKIMLIK) VALUES ('A', '')"), {}));
        QVERIFY(insertSucceeds(c, QStringLiteral("INSERT INTO REZERVAS (ADSOYADI, ODANO, DURUM) VALUES ('A', '', 'R')"), {}));
        QVERIFY(insertSucceeds(c, QStringLiteral("INSERT INTO KONAKTIPI (ACIKLAMA) VALUES ('kodsuz')"), {}));
        // a room is on the sheet of every date, once per date
        QVERIFY(insertSucceeds(c, QStringLiteral("INSERT INTO HOUSEODALAR (ODANO, TARIH) VALUES ('101', :T)"),
                               {{QStringLiteral("T"), QDate(2024, 5, 1 + i)}}));
    }
    // Room 101 on 2024-05-01 is already stored from the first pass, so repeating that pair is
    // rejected. The date literal is text and the engine converts it to the column's date.
    QVERIFY(!insertSucceeds(c, QStringLiteral("INSERT INTO HOUSEODALAR (ODANO, TARIH) VALUES ('101', '2024-05-01')"), {}));
}

// ID is supplied by the caller in IPTAL and must be unique: 41 twice is rejected, while 42 is
// accepted.
void tst_Schema::cancelledBookingKeptOnce() {
    KP_REQUIRE_DB(db);
    applyBoth(db);
    const QString sql = QStringLiteral("INSERT INTO IPTAL (ID, ADSOYADI, DURUM) VALUES (:ID, 'A', 'I')");
    QVERIFY(insertSucceeds(db.conn(), sql, {{QStringLiteral("ID"), 41}}));
    QVERIFY(!insertSucceeds(db.conn(), sql, {{QStringLiteral("ID"), 41}}));
    QVERIFY(insertSucceeds(db.conn(), sql, {{QStringLiteral("ID"), 42}}));
}

// If the first booking gets 1 and is then deleted, the next must get more than 1. On SQLite, a
// rowid taken from the current maximum would hand out 1 again, so the generator must remember
// numbers already issued.
void tst_Schema::bookingNumbersAreNeverReused() {
    // A cancelled booking keeps its number in IPTAL, so a later booking must not get it again.
    KP_REQUIRE_DB(db);
    applyBoth(db);
    Connection& c = db.conn();
    const QString insert = QStringLiteral("INSERT INTO REZERVAS (ADSOYADI, DURUM) VALUES ('A', 'R') RETURNING ID");
    const qint64 first = c.insertReturningId(insert);
    c.exec(QStringLiteral("DELETE FROM REZERVAS WHERE ID = :ID"), {{QStringLiteral("ID"), first}});
    QVERIFY(c.insertReturningId(insert) > first);
}

// A fresh apply on an unused database fixes the seeded state. PTARIH and RECID have one row each,
// with SONNO 1, and RAPORSECENEK has one row.
void tst_Schema::newHotelDatabaseRows() {
    KP_REQUIRE_DB(db);
    applyBoth(db);
    Connection& c = db.conn();
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM PTARIH")).toInt(), 1);
    // the program date starts as the computer's local date, not the server's UTC date
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM PTARIH WHERE TARIH = :D"),
                      {{QStringLiteral("D"), QDate::currentDate()}}).toInt(), 1);
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM RECID")).toInt(), 1);
    QCOMPARE(c.scalar(QStringLiteral("SELECT SONNO FROM RECID")).toInt(), 1);
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM RAPORSECENEK")).toInt(), 1);
    // one template per group key, every one listed; numbers never meet fixed template files
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM RAPOR")).toInt(), 51);
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(DISTINCT ACIKLAMA) FROM RAPOR")).toInt(), 51);
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(DISTINCT ID) FROM RAPOR WHERE GOSTER = 1")).toInt(), 51);
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM RAPOR WHERE ID IN (17, 120)")).toInt(), 0);
    // nothing else starts filled
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM REZERVAS")).toInt(), 0);
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM kullanicilar")).toInt(), 0);
}

void tst_Schema::nationalitiesCompletedNeverChanged() {
    KP_REQUIRE_DB(db);
    applyBoth(db);
    Connection& c = db.conn();
    // Reads a country's name by code. QSqlQuery-style null comes back when no row matches, which
    // the isNull checks rely on.
    auto ulke = [&c](const char* kod) {
        return c.scalar(QStringLiteral("SELECT ULKE FROM UYRUK WHERE KOD = :K"), {{QStringLiteral("K"), QString::fromLatin1(kod)}});
    };
    auto say = [&c](const char* sql) { return c.scalar(QString::fromLatin1(sql)).toInt(); };
    // A new hotel: every country once, with its Turkish name; Türkiye under the default code.
    const int ulkeler = int(kestane::schema::ulkeListesi().size());
    // The first half checks that row count, distinct codes and distinct names all equal the list
    // size, so there is exactly one row per list entry and no name repeats. Türkiye is stored
    // under "1", and no row has "TR".
    QVERIFY(ulkeler > 200);
    QCOMPARE(say("SELECT COUNT(*) FROM UYRUK"), ulkeler);
    QCOMPARE(say("SELECT COUNT(DISTINCT KOD) FROM UYRUK"), ulkeler);
    QCOMPARE(say("SELECT COUNT(DISTINCT ULKE) FROM UYRUK"), ulkeler);
    QCOMPARE(ulke("1").toString(), QStringLiteral("Türkiye"));
    QVERIFY(ulke("TR").isNull());
    QCOMPARE(ulke("DE").toString(), QStringLiteral("Almanya"));
    QCOMPARE(ulke("KR").toString(), QStringLiteral("Güney Kore"));

    // An older database: a country the hotel removed comes back, one it renamed keeps its name,
    // one it keeps under its own code is not added again under the standard one.
    c.exec(QStringLiteral("DELETE FROM UYRUK WHERE KOD IN ('DE', 'FR')"));
    c.exec(QStringLiteral("UPDATE UYRUK SET ULKE = 'İTALYA (OTEL)' WHERE KOD = 'IT'"));
    c.exec(QStringLiteral("INSERT INTO UYRUK (KOD, ULKE) VALUES ('33', 'Fransa')"));
    QCOMPARE(SchemaRunner::apply(c, kestane::schema::hotelSchema()).referenceRowsAdded, 1);
    QCOMPARE(ulke("DE").toString(), QStringLiteral("Almanya"));
    QCOMPARE(ulke("IT").toString(), QStringLiteral("İTALYA (OTEL)"));
    QVERIFY(ulke("FR").isNull());
    QCOMPARE(say("SELECT COUNT(*) FROM UYRUK"), ulkeler);
    // A further apply adds nothing, so restoring reference rows is idempotent once the table is
    // complete.
    QCOMPARE(SchemaRunner::apply(c, kestane::schema::hotelSchema()).referenceRowsAdded, 0);
}

// Some keys contain non-ASCII letters ("AylıkRack", "İptalListe", "Günlük"), so they are read as
// UTF-8. The same bytes also name the data rows.
void tst_Schema::reportCatalogueCoversEveryPrintingScreen_data() {
    QTest::addColumn<QString>("key");
    const char* keys[] = {
        "FaturaListe", "OdaTanimLis", "Folyo", "BeyKonYaz", "BEYANNAMERESIM", "MisafirBorcAlacak",
        "KonaklamaListesi", "AylıkRack", "CariHareket", "CariListe", "REZFORE", "RezListe", "BERKONYAZ",
        "BeyKonYazBer", "KARALISTE", "BeyRezYaz", "MisListe", "Fatura", "FolyoDetay", "GFOLYO",
        "CariBakiyeListesi", "ODAKASA", "KasaRaporu", "gelirIslLis", "LogListe", "AylikYeniPanTIPI",
        "OdaKonUcret", "Tum Liste", "TümEk19", "DurumListesi", "OdaTipUcret", "AYLIKPANTIPI", "AYLIKUYRUK",
        "OdaIslemListesi", "TEMIZLIK", "RackListe", "OtelGidenListesi", "FolyoArsivLis", "ARSIVDURUM",
        "DeptCashListe", "MaliyeListe", "KasaListesi", "AYLIKLISTE", "DeptIsl", "ODADEGISLIS",
        "İptalListe", "GidenFolyo", "GidenListesi", "CoutListesi", "TumKayitLis", "Günlük",
    };
    for (const char* k : keys)
        QTest::newRow(k) << QString::fromUtf8(k);
}

// Mirrors the report chooser's query. At least one visible row must exist, and the first in SIRA
// order must have a positive ID and a non-blank RAPOR.
void tst_Schema::reportCatalogueCoversEveryPrintingScreen() {
    QFETCH(QString, key);
    REQUIRE_SHARED_DB();
    // the chooser's own query: the group's visible rows in order
    QSqlQuery q = db.conn().select(
        QStringLiteral("SELECT ID, RAPOR FROM RAPOR WHERE ACIKLAMA = :K AND GOSTER = 1 ORDER BY SIRA"),
        {{QStringLiteral("K"), key}});
    QVERIFY2(q.next(), "no visible template for the key");
    QVERIFY(q.value(0).toInt() > 0);
    QVERIFY(!q.value(1).toString().trimmed().isEmpty());
}

// QTEST_MAIN generates main() to run the slots. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_MAIN(tst_Schema)
#include "tst_schema.moc"
