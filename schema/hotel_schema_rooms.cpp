// Hotel database, the house: rooms and their definitions, departments, income items,
// room prices, nationalities and the housekeeping sheet.
#include "schema/schema_build.h"
#include "schema/ulkeler.h"

namespace kestane::schema::detail {

namespace {

// Room types, keyed by OTIPNO, the one column here declared not null. The primary key alone would
// let two codes such as 'dlx' and 'DLX' stand side by side; the unique index on the Turkish
// case-folded code refuses the second of them.
Table odatipi() {
    Table t;
    t.name = QStringLiteral("ODATIPI");
    t.columns = {
        notNull(varchar("OTIPNO", 20)),
        varchar("OTIP", 20),
        varchar("KATBLOK", 10),
        varchar("KULLANICI", 20),
    };
    t.primaryKey = {QStringLiteral("OTIPNO")};
    t.indexes = {uniqueIndex("UX_ODATIPI_OTIPNO", {"TRFOLD(OTIPNO)"})};
    return t;
}

// Accommodation types with no declared primary key, so the identity ID is the row key the schema
// reference reports, even though it is placed last among the columns. KODU is unique only in its
// case-folded form.
Table konaktipi() {
    Table t;
    t.name = QStringLiteral("KONAKTIPI");
    t.columns = {
        varchar("KODU", 20),
        varchar("ACIKLAMA", 20),
        varchar("KULLANICI", 20),
        identity("ID"),
    };
    t.indexes = {uniqueIndex("UX_KONAKTIPI_KODU", {"TRFOLD(KODU)"})};
    return t;
}

// Board types are built the same way as KONAKTIPI. The identity PANTIPIID is the row key, and the
// code in column PANTIPI stays unique whatever its letter case.
Table pantipi() {
    Table t;
    t.name = QStringLiteral("PANTIPI");
    t.columns = {
        varchar("PANTIPI", 20),
        varchar("ACIKLAMA", 20),
        identity("PANTIPIID"),
        varchar("KULLANICI", 20),
    };
    t.indexes = {uniqueIndex("UX_PANTIPI_PANTIPI", {"TRFOLD(PANTIPI)"})};
    return t;
}

// Staff records, again keyed by the identity ID, with KODU unique after case folding. BOLUMU is
// plain text; the schema declares no index on it and no reference from it to DEPART.
Table tempersonel() {
    Table t;
    t.name = QStringLiteral("TEMPERSONEL");
    t.columns = {
        varchar("KODU", 20),
        varchar("ADISOYADI", 30),
        varchar("ACIKLAMA", 30),
        varchar("BOLUMU", 20),
        varchar("KULLANICI", 20),
        identity("ID"),
    };
    t.indexes = {uniqueIndex("UX_TEMPERSONEL_KODU", {"TRFOLD(KODU)"})};
    return t;
}

// One row per room. ODANO is the not-null primary key, and the folded unique index also stops it
// from repeating in another letter case. OTIPNO has the same width as ODATIPI.OTIPNO, but the
// schema declares no reference between them. Its plain index serves searches by room type without
// a full scan.
Table odaozellik() {
    Table t;
    t.name = QStringLiteral("ODAOZELLIK");
    t.columns = {
        notNull(varchar("ODANO", 20)),
        varchar("OTIPNO", 20),
        varchar("OOZELLIK", 25),
        integer("YATAKSAY"),
        varchar("ODURUM", 15),
        varchar("RFNO", 10),
        varchar("SAHIBI", 1),
        integer("DYATAK"),
        integer("BYATAK"),
        varchar("TELNO", 10),
        varchar("TEMIZ", 10),
        smallint("KAT"),
        varchar("BINA", 15),
        varchar("MANZARA", 20),
        varchar("YATAKTIPI", 10),
        varchar("SIRA", 15),
        varchar("ONCEKI", 1),
        varchar("KULLANICI", 20),
    };
    t.primaryKey = {QStringLiteral("ODANO")};
    t.indexes = {
        uniqueIndex("UX_ODAOZELLIK_ODANO", {"TRFOLD(ODANO)"}),
        index("IX_ODAOZELLIK_OTIPNO", {"OTIPNO"}),
    };
    return t;
}

Table depart() {
    Table t;
    t.name = QStringLiteral("DEPART");
    t.columns = {
        identity("ID"),
        varchar("KODU", 20),
        varchar("ADI", 20),
        varchar("TUR", 1),
        varchar("DEPOY", 15),
        varchar("DEPOI", 15),
        smallint("KDV"),
        varchar("MUHKODU", 20),
        varchar("GRUBU", 20),
        bit("AI"),
        bit("IND"),
        smallint("Y1S"),
        smallint("Y1D"),
        smallint("Y2S"),
        smallint("Y2D"),
        smallint("I1S"),
        smallint("I1D"),
        smallint("I2S"),
        smallint("I2D"),
        smallint("D1S"),
        smallint("D1D"),
        smallint("D2S"),
        smallint("D2D"),
        bit("YI"),
        integer("GELIRGRUBU"),
        varchar("INGDEPADI", 30),
        integer("ISLEMTURU"),
        varchar("STDG", 5),
        varchar("KULLANICI", 20),
    };
    // KODU carries two indexes. The unique one is built on the case-folded text, so it cannot
    // serve a comparison against the raw column. The plain index on KODU is the one that serves
    // that exact comparison.
    t.indexes = {
        uniqueIndex("UX_DEPART_KODU", {"TRFOLD(KODU)"}),
        index("IX_DEPART_KODU", {"KODU"}),   // joins of folio lines compare the code exactly
        index("IX_DEPART_ISLEMTURU", {"ISLEMTURU"}),
    };
    return t;
}

// Income groups give their code the same pair of indexes as DEPART: KODU is unique after case
// folding, and a plain index serves exact matches. FIYAT keeps four decimals, while TRZMORAN is an
// ordinary two-decimal money column.
Table gelirgrup() {
    Table t;
    t.name = QStringLiteral("GELIRGRUP");
    t.columns = {
        varchar("KODU", 20),
        varchar("ADI", 50),
        integer("KDV"),
        varchar("KULLANICI", 20),
        amount4("FIYAT"),
        money("TRZMORAN"),
        identity("ID"),
    };
    t.indexes = {
        uniqueIndex("UX_GELIRGRUP_KODU", {"TRFOLD(KODU)"}),
        index("IX_GELIRGRUP_KODU", {"KODU"}),
    };
    return t;
}

// Prices for a guest type and a room type over the range GIRISTARIH to CIKISTARIH. None of its
// indexes is unique, so the schema itself accepts overlapping ranges for the same pair; ID is the
// only key.
Table odafiyat() {
    Table t;
    t.name = QStringLiteral("ODAFIYAT");
    t.columns = {
        identity("ID"),
        date("GIRISTARIH"),
        date("CIKISTARIH"),
        varchar("ODATIP", 20),
        varchar("MISAFIRTIPI", 20),
        integer("KISISAY"),
        money("FIYAT"),
        varchar("KULLANICI", 20),
        date("TARIH"),
        money("KISIFIYAT"),
        money("ODAFIYAT"),
        varchar("AYIR", 1),
        varchar("DEGISTIREN", 20),
        money("COCUK"),
        varchar("PANTIPI", 20),
        varchar("ALAN1", 20),
        varchar("ALAN2", 20),
        money("TUTAR1"),
        money("TUTAR2"),
        money("PANTUTAR"),
        varchar("PANKODU", 20),
    };
    // the nightly price of a guest type and a room type
    t.indexes = {index("IX_ODAFIYAT_TIP", {"MISAFIRTIPI", "ODATIP"})};
    return t;
}

// Prices per room type over the range BASLANGIC to BITIS. The index leads with OTIPNO and then
// BASLANGIC, so the ranges of one room type can be read through it in start-date order.
Table odatipifiyat() {
    Table t;
    t.name = QStringLiteral("ODATIPIFIYAT");
    t.columns = {
        identity("ID"),
        varchar("OTIPNO", 50),
        date("BASLANGIC"),
        date("BITIS"),
        money("UYEFIYATI"),
        money("MISAFIRFIYATI"),
        varchar("KULLANICI", 20),
        integer("KISISAY"),
        integer("COCUK"),
        integer("YATAKSAY"),
        money("KISIUYEFIYAT"),
        money("KISIMISAFIRFIYAT"),
        money("CCKUYEFIYAT"),
        money("CCKMISAFIRFIYAT"),
        varchar("DEGISTIREN", 20),
        integer("SYOK"),
        money("BOSYATAKUYEFIYAT"),
        money("BOSYATAKMISAFIRFIYAT"),
        amount4("OGRETMENFIYATI"),
        amount4("KISIOGRETMENFIYAT"),
        amount4("CCKOGRETMENFIYAT"),
        amount4("BOSYATAKOGRETMENFIYAT"),
    };
    t.indexes = {index("IX_ODATIPIFIYAT_OTIPNO", {"OTIPNO", "BASLANGIC"})};
    return t;
}

// Nationality codes and country names. The table has no primary key and no unique index, so the
// schema alone does not stop a code from repeating. The rows from uyrukSatirlari() are matched
// against existing rows before they are added.
Table uyruk() {
    Table t;
    t.name = QStringLiteral("UYRUK");
    t.columns = {
        varchar("KOD", 30),     // as wide as the guests' UYRUK column that holds it
        varchar("ULKE", 100),
    };
    t.indexes = {index("IX_UYRUK_KOD", {"KOD"})};
    return t;
}

Table houseodalar() {
    // text columns the sheet gives no width hold 20 characters
    Table t;
    t.name = QStringLiteral("HOUSEODALAR");
    t.columns = {
        varchar("ODANO", 20),
        varchar("ODATIPI", 20),
        varchar("OZELLIK", 30),
        integer("KISI"),
        varchar("DURUMU", 15),
        varchar("BINA", 15),
        integer("KAT"),
        integer("HKISI"),
        integer("HCOCUK"),
        varchar("HDURUM", 20),
        varchar("HACIKLAMA", 140),
        varchar("KULLANICI", 20),
        varchar("EK2", 15),
        varchar("ODURUM", 20),
        varchar("TELNO", 20),
        date("CIIN"),
        date("COUT"),
        date("TARIH"),
        varchar("TEMIZ", 5),
        varchar("TKODU", 20),
        varchar("MANZARA", 20),
        identity("ID"),
    };
    // TARIH leads the unique key, so one day's sheet can be read through that index. The separate
    // TKODU index finds the rows that carry one TKODU value.
    t.indexes = {
        // one sheet row per room and date
        uniqueIndex("UX_HOUSEODALAR_TARIH_ODANO", {"TARIH", "ODANO"}),
        index("IX_HOUSEODALAR_TKODU", {"TKODU"}),
    };
    return t;
}

} // namespace

// Appends the eleven house tables in the order written here, and the vector keeps that order.
void addRoomTables(std::vector<Table>& tables) {
    tables.push_back(odatipi());
    tables.push_back(konaktipi());
    tables.push_back(pantipi());
    tables.push_back(tempersonel());
    tables.push_back(odaozellik());
    tables.push_back(depart());
    tables.push_back(gelirgrup());
    tables.push_back(odafiyat());
    tables.push_back(odatipifiyat());
    tables.push_back(uyruk());
    tables.push_back(houseodalar());
}

// Builds one UYRUK row from each entry of ulkeListesi(), decoding both strings as UTF-8 so that
// Turkish letters survive. Because matchColumns copies both column names, an existing row that
// shares either the code or the country name counts as already present.
ReferenceRows uyrukSatirlari() {
    ReferenceRows r;
    r.table = QStringLiteral("UYRUK");
    r.columns = {QStringLiteral("KOD"), QStringLiteral("ULKE")};
    r.matchColumns = r.columns;
    for (const UlkeKaydi& u : ulkeListesi())
        r.rows.push_back({QString::fromUtf8(u.kod), QString::fromUtf8(u.ulke)});
    return r;
}

} // namespace kestane::schema::detail
