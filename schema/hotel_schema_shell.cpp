// Hotel database, shared services: program date, receipt counter, settings, audit log and
// the report catalogue with its hand-over row; also the rows a new database starts with.
#include "schema/schemas.h"
#include "schema/schema_build.h"

namespace kestane::schema {

using namespace detail;

// Returns the built-in report list. The vector is a function-local static: it is built once on the
// first call, its initialisation is thread-safe under C++11 rules, and it is returned by
// reference. Callers may therefore keep that reference for the life of the program. The numbers
// need not be contiguous.
const std::vector<RaporKaydi>& raporKatalogu() {
    // One template per printing screen. The numbers start at 201 so that they never meet the
    // fixed template files the program loads by name (17.fr3, 120.fr3, FATURA.FR3 ...).
    static const std::vector<RaporKaydi> rows = {
        {201, QStringLiteral("Fatura Listesi"), QStringLiteral("FaturaListe"), 1},
        {202, QStringLiteral("Oda Listesi"), QStringLiteral("OdaTanimLis"), 1},
        {203, QStringLiteral("Folyo"), QStringLiteral("Folyo"), 1},
        {204, QStringLiteral("Konaklama Beyanname"), QStringLiteral("BeyKonYaz"), 1},
        {205, QStringLiteral("Resimli Beyanname"), QStringLiteral("BEYANNAMERESIM"), 1},
        {206, QStringLiteral("Misafir Bakiyeleri"), QStringLiteral("MisafirBorcAlacak"), 1},
        {207, QStringLiteral("Konaklama Listesi"), QStringLiteral("KonaklamaListesi"), 1},
        {208, QStringLiteral("Aylık Oda Çizelgesi"), QStringLiteral("AylıkRack"), 1},
        {209, QStringLiteral("Cari Hareketleri"), QStringLiteral("CariHareket"), 1},
        {210, QStringLiteral("Cari Listesi"), QStringLiteral("CariListe"), 1},
        {211, QStringLiteral("Forecast"), QStringLiteral("REZFORE"), 1},
        {212, QStringLiteral("Rezervasyon Listesi"), QStringLiteral("RezListe"), 1},
        {213, QStringLiteral("Beraber Beyanname"), QStringLiteral("BERKONYAZ"), 1},
        {214, QStringLiteral("Beraberli Beyanname"), QStringLiteral("BeyKonYazBer"), 1},
        {215, QStringLiteral("Kara Liste"), QStringLiteral("KARALISTE"), 1},
        {216, QStringLiteral("Rezervasyon Formu"), QStringLiteral("BeyRezYaz"), 1},
        {217, QStringLiteral("Misafir Kartları"), QStringLiteral("MisListe"), 1},
        {218, QStringLiteral("Fatura"), QStringLiteral("Fatura"), 1},
        {219, QStringLiteral("Folyo Detayı"), QStringLiteral("FolyoDetay"), 1},
        {220, QStringLiteral("Folyo Hareketleri"), QStringLiteral("GFOLYO"), 1},
        {221, QStringLiteral("Cari Bakiye Listesi"), QStringLiteral("CariBakiyeListesi"), 1},
        {222, QStringLiteral("Tahsilat Listesi"), QStringLiteral("ODAKASA"), 1},
        {223, QStringLiteral("Kasa Raporu"), QStringLiteral("KasaRaporu"), 1},
        {224, QStringLiteral("Gelir Grupları"), QStringLiteral("gelirIslLis"), 1},
        {225, QStringLiteral("Log Listesi"), QStringLiteral("LogListe"), 1},
        {226, QStringLiteral("Aylık Pansiyon Kayıt"), QStringLiteral("AylikYeniPanTIPI"), 1},
        {227, QStringLiteral("Oda Fiyat Listesi"), QStringLiteral("OdaKonUcret"), 1},
        {228, QStringLiteral("Tarihe Göre Liste"), QStringLiteral("Tum Liste"), 1},
        {229, QStringLiteral("Ek-19 Listesi"), QStringLiteral("TümEk19"), 1},
        {230, QStringLiteral("Oda Durum Raporu"), QStringLiteral("DurumListesi"), 1},
        {231, QStringLiteral("Oda Tipi Fiyatları"), QStringLiteral("OdaTipUcret"), 1},
        {232, QStringLiteral("Aylık Pansiyon Kişi"), QStringLiteral("AYLIKPANTIPI"), 1},
        {233, QStringLiteral("Aylık Uyruk"), QStringLiteral("AYLIKUYRUK"), 1},
        {234, QStringLiteral("Oda Durum Listesi"), QStringLiteral("OdaIslemListesi"), 1},
        {235, QStringLiteral("Temizlik Listesi"), QStringLiteral("TEMIZLIK"), 1},
        {236, QStringLiteral("Rack Listesi"), QStringLiteral("RackListe"), 1},
        {237, QStringLiteral("Giden Misafirler"), QStringLiteral("OtelGidenListesi"), 1},
        {238, QStringLiteral("Folyo Arşivi"), QStringLiteral("FolyoArsivLis"), 1},
        {239, QStringLiteral("Arşiv Durum"), QStringLiteral("ARSIVDURUM"), 1},
        {240, QStringLiteral("Departman Gelirleri"), QStringLiteral("DeptCashListe"), 1},
        {241, QStringLiteral("Maliye Raporu"), QStringLiteral("MaliyeListe"), 1},
        {242, QStringLiteral("Kasa Listesi"), QStringLiteral("KasaListesi"), 1},
        // 243 (ARSIVDEPTOP) is printed by no window: left out.
        {244, QStringLiteral("Aylık Doluluk"), QStringLiteral("AYLIKLISTE"), 1},
        {245, QStringLiteral("Departman Listesi"), QStringLiteral("DeptIsl"), 1},
        {246, QStringLiteral("Oda Değişiklikleri"), QStringLiteral("ODADEGISLIS"), 1},
        {247, QStringLiteral("İptal Listesi"), QStringLiteral("İptalListe"), 1},
        {248, QStringLiteral("Giden Folyo"), QStringLiteral("GidenFolyo"), 1},
        {249, QStringLiteral("Giden Listesi"), QStringLiteral("GidenListesi"), 1},
        {250, QStringLiteral("C/Out Listesi"), QStringLiteral("CoutListesi"), 1},
        {251, QStringLiteral("Tüm Kayıtlar"), QStringLiteral("TumKayitLis"), 1},
        {252, QStringLiteral("Günlük Giriş Çıkış"), QStringLiteral("Günlük"), 1},
    };
    return rows;
}

namespace detail {

namespace {

// Turns text into a SQL string literal by doubling every single quote and wrapping the result in
// quotes. For example, O'Brien becomes 'O''Brien'. The seed statements use it for both text fields
// of each catalogue entry.
QString sqlText(const QString& s) {
    QString q = s;
    q.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

// Holds the program date in a single row, which the seed inserts through the :TODAY named bind
// value. That value must be bound before the statement runs. Nothing in the schema limits the
// table to one row.
Table ptarih() {
    Table t;
    t.name = QStringLiteral("PTARIH");
    t.columns = {date("TARIH")};
    return t;
}

// Receipt counter. The seed gives it one row with SONNO set to 1. Like PTARIH, it has no key or
// index, and nothing in the schema stops a second row.
Table recid() {
    Table t;
    t.name = QStringLiteral("RECID");
    t.columns = {integer("SONNO")};
    return t;
}

// Settings stored as four unbounded text columns. Deger is outside the unique key, so each folded
// section, module and key combination holds exactly one value.
Table ayar() {
    Table t;
    t.name = QStringLiteral("AYAR");
    t.columns = {text("Bolum"), text("Modul"), text("Ayar"), text("Deger")};
    // A key is section + module + key, compared without case: "CoutSaat" and "COUTSAAT" are
    // one row, so the first reader's default fixes the value for both spellings.
    t.indexes = {uniqueIndex("UX_AYAR_ANAHTAR", {"TRFOLD(Bolum)", "TRFOLD(Modul)", "TRFOLD(Ayar)"})};
    return t;
}

// Audit log numbered by the identity LOGID. TARIH is a real date column indexed for listings by
// day, while SAAT holds the time as short text. DEGISIKLIK is unbounded text.
Table logTable() {
    Table t;
    t.name = QStringLiteral("LOG");
    t.columns = {
        identity("LOGID"),
        date("TARIH"),
        varchar("SAAT", 15),
        varchar("KULLANICI", 30),   // receives full names of up to 30 characters
        varchar("ISLEM", 50),
        varchar("TABLO", 100),
        varchar("KAYITNO", 50),
        text("DEGISIKLIK"),
    };
    t.indexes = {index("IX_LOG_TARIH", {"TARIH"})};
    return t;
}

// Report templates. ID has no key and no unique index, so the seeded catalogue numbers and numbers
// the user gives are kept apart only by their values. The index finds rows by ACIKLAMA, ordered by
// SIRA within each ACIKLAMA.
Table rapor() {
    Table t;
    t.name = QStringLiteral("RAPOR");
    t.columns = {
        integer("ID"),      // template number given by the user, not an identity
        varchar("RAPOR", 20),
        varchar("ACIKLAMA", 50),
        integer("SIRA"),
        bit("GOSTER"),
        varchar("BUTONNO", 20),
    };
    t.indexes = {index("IX_RAPOR_ACIKLAMA", {"ACIKLAMA", "SIRA"})};
    return t;
}

// Report options. The seed inserts one row with ID 1 and every other column null, OTURUM included.
// Rows that a running program adds carry its OTURUM and are found through the index.
Table raporSecenek() {
    Table t;
    t.name = QStringLiteral("RAPORSECENEK");
    t.columns = {
        integer("ID"),
        varchar("ACIKLAMA", 150),
        varchar("ACIKLAMA1", 150),
        date("TARIH1"),
        date("TARIH2"),
        floating("TOPLAM"),
        floating("TOPLAM1"),
        varchar("OTURUM", 40),   // the running program the row belongs to
    };
    t.indexes = {index("IX_RAPORSECENEK_OTURUM", {"OTURUM"})};
    return t;
}

} // namespace

// Appends the six shared tables in the order that the header comment in schema_build.h lists them.
void addShellTables(std::vector<Table>& tables) {
    tables.push_back(ptarih());
    tables.push_back(recid());
    tables.push_back(ayar());
    tables.push_back(logTable());
    tables.push_back(rapor());
    tables.push_back(raporSecenek());
}

// Returns the statements a new hotel database runs, in order: the program date, the receipt
// counter, the options row, and then one RAPOR row per catalogue entry in catalogue order. No
// statement ends in a semicolon; the schema reference adds one to each when it prints them.
QStringList hotelSeedStatements() {
    QStringList s;
    // the program date starts as the day the database is made (SQLite stores 'YYYY-MM-DD')
    s << QStringLiteral("INSERT INTO PTARIH (TARIH) VALUES (:TODAY)");
    s << QStringLiteral("INSERT INTO RECID (SONNO) VALUES (1)");
    s << QStringLiteral("INSERT INTO RAPORSECENEK (ID) VALUES (1)");
    for (const RaporKaydi& r : raporKatalogu()) {
        // r.id fills %1 first. The two-argument arg() then fills %2 and %3 in one pass, so a
        // percent sign inside a quoted name cannot be taken for a later placeholder, and r.sira
        // fills %4. r.rapor goes to RAPOR and r.anahtar to ACIKLAMA. GOSTER is 1 for every entry,
        // and BUTONNO stays null.
        s << QStringLiteral("INSERT INTO RAPOR (ID, RAPOR, ACIKLAMA, SIRA, GOSTER) VALUES (%1, %2, %3, %4, 1)")
                 .arg(r.id)
                 .arg(sqlText(r.rapor), sqlText(r.anahtar))
                 .arg(r.sira);
    }
    return s;
}

} // namespace detail
} // namespace kestane::schema
