// Hotel database, money: folio lines (live and archived), extra income items of stays,
// invoices with their lines, current accounts with their postings, and customer cards.
#include "schema/schema_build.h"

namespace kestane::schema::detail {

namespace {

// The columns of a folio line; `FOLYOARV` keeps the number a line had in `FOLYOISL`.
std::vector<Column> folioLineColumns(Column id) {
    // The caller's id column is moved into the fourth place, after SAAT, so both folio tables get
    // the same 20 columns in the same order and differ only in how ID is made.
    return {
        integer("FOLYONO"),
        date("TARIH"),
        datetime("SAAT"),   // time of day; the date part carries no meaning
        std::move(id),
        varchar("RECID", 20),
        varchar("KISINO", 1),
        varchar("DEPT", 20),
        varchar("ENO", 50),
        varchar("NOTE", 100),
        money("YIYECEK"),
        money("ICECEK"),
        money("BORC"),
        integer("ADISYON"),
        varchar("IADE", 1),
        date("TTARIH"),
        datetime("TSAAT"),
        smallint("IT"),
        varchar("KULLANICI", 20),
        varchar("EKBILGI", 50),
        varchar("GELIR", 20),
    };
}

Table folyoisl() {
    Table t;
    t.name = QStringLiteral("FOLYOISL");
    // An identity ID makes the database number each live line itself.
    t.columns = folioLineColumns(identity("ID"));
    // The TARIH and DEPT index also serves searches on TARIH alone, as its leading column;
    // searches on DEPT alone need the separate DEPT index, which FOLYOARV does not get.
    t.indexes = {
        index("IX_FOLYOISL_FOLYONO", {"FOLYONO"}),
        index("IX_FOLYOISL_TARIH_DEPT", {"TARIH", "DEPT"}),
        index("IX_FOLYOISL_DEPT", {"DEPT"}),
    };
    return t;
}

Table folyoarv() {
    Table t;
    t.name = QStringLiteral("FOLYOARV");
    // ID here is a plain integer with no key or unique index, so the schema itself does not refuse
    // two archived lines with one number.
    t.columns = folioLineColumns(integer("ID"));
    t.indexes = {
        index("IX_FOLYOARV_FOLYONO", {"FOLYONO"}),
        index("IX_FOLYOARV_TARIH_DEPT", {"TARIH", "DEPT"}),
    };
    return t;
}

Table gelirsatis() {
    Table t;
    t.name = QStringLiteral("GELIRSATIS");
    // SAAT here is text of up to ten characters, not the datetime that the folio lines use.
    t.columns = {
        identity("ID"),
        integer("RFNO"),
        varchar("GelirAciklama", 100),
        amount4("Fiyat"),
        date("TARIH"),
        varchar("KULLANICI", 20),
        varchar("SAAT", 10),
    };
    // The uniqueness is tested on TRFOLD of the description, so two items that differ only in
    // letter case count as one for a stay; the plain index serves lookups by the description as
    // written.
    t.indexes = {
        // a stay holds an income item at most once
        uniqueIndex("UX_GELIRSATIS_RFNO_GELIR", {"RFNO", "TRFOLD(GelirAciklama)"}),
        index("IX_GELIRSATIS_GELIRACIKLAMA", {"GelirAciklama"}),
    };
    return t;
}

Table efatura() {
    Table t;
    t.name = QStringLiteral("EFATURA");
    // FOLYONO is text here but an integer in the folio tables.
    t.columns = {
        identity("ID"),
        varchar("AliciVKN", 100),
        varchar("AliciMail", 250),
        varchar("ETTN", 100),
        varchar("FaturaTipi", 50),
        varchar("MKODU", 20),
        date("FaturaTarih"),
        varchar("FaturaNo", 100),
        varchar("CARIKODU", 20),
        date("SEVKTAR"),
        datetime("SEVKSAAT"),
        money("Toplam"),
        money("IskontaOran"),
        money("IskontaTutar"),
        money("KDVTutar"),
        money("GenelToplam"),
        varchar("KULLANICI", 20),
        varchar("Adres", 250),
        integer("KDVORAN"),
        varchar("KASA", 20),
        varchar("GRUPKODU", 20),
        varchar("VergiDairesi", 100),
        varchar("FOLYONO", 20),
        varchar("Unvan", 250),
        varchar("AYIR", 1),
        varchar("Note", 250),
        varchar("YaziylaTutar", 100),
        money("TRZMORAN"),
        money("TRZMTUTAR"),
        varchar("MersisNo", 100),
        varchar("HizmetNo", 100),
        varchar("TicaretSicilNo", 100),
        varchar("CountryCode", 20),
        varchar("CountryName", 100),
        varchar("IrsaliyeNo", 100),
        date("IrsaliyeTarih"),
        varchar("Gonderim", 50),
        varchar("Senaryo", 100),
        varchar("ParaBirimiCode", 10),
        varchar("ParaBirimiName", 50),
        varchar("UUID", 100),
        money("KDV1Tutar"),
        money("KDV8Tutar"),
        money("KDV18Tutar"),
        money("KDV0Tutar"),
        money("KDV10Tutar"),
        money("KDV20Tutar"),
        varchar("ACIKLAMA", 100),
        varchar("Adi", 100),
        varchar("Soyadi", 100),
        varchar("Il", 100),
        varchar("Ilce", 100),
        integer("EFatura"),
        money("VergilerDahilToplam"),
        varchar("WebSite", 100),
        varchar("MukTipi", 50),
        varchar("TcKimlikNo", 11),
    };
    // The folded unique index refuses a second invoice whose number differs only in letter case,
    // for example "A1" after "a1"; the plain FaturaNo index beside it serves lookups by the number
    // as written.
    t.indexes = {
        // an invoice number is used once, whatever its letter case
        uniqueIndex("UX_EFATURA_FATURANO", {"TRFOLD(FaturaNo)"}),
        index("IX_EFATURA_FATURANO", {"FaturaNo"}),
        index("IX_EFATURA_MKODU", {"MKODU"}),
        index("IX_EFATURA_FATURATARIH", {"FaturaTarih"}),
        index("IX_EFATURA_CARIKODU", {"CARIKODU"}),
    };
    return t;
}

Table efaturaici() {
    Table t;
    t.name = QStringLiteral("EFATURAICI");
    // Lines carry no key to their header beyond FATURANO and FaturaId, both indexed below; no
    // unique index is set, so the schema does not stop two lines with one SiraNo on an invoice.
    t.columns = {
        identity("ID"),
        varchar("MKODU", 20),
        varchar("FATURANO", 100),
        integer("SiraNo"),
        date("FTARIH"),
        varchar("URUNADI", 100),
        varchar("ISLEM", 1),
        money("Miktar"),
        varchar("Birim", 50),
        amount4("Fiyat"),
        money("IskontaOran"),
        amount4("IskontaTutar"),
        money("KDVOran"),
        amount4("KDVTutar"),
        money("TRZMORAN"),
        amount4("TRZMTUTAR"),
        amount4("Tutar"),
        amount4("KDVDahilTutar"),
        varchar("ParaBirimiCode", 10),
        varchar("ETTN", 100),
        varchar("FaturaId", 100),
        varchar("UUID", 100),
        varchar("DepKodu", 20),
        varchar("Aciklama", 50),
    };
    // Both link columns are indexed, so the lines of one invoice are found by either its number or
    // its id without scanning all lines.
    t.indexes = {
        index("IX_EFATURAICI_FATURANO", {"FATURANO"}),
        index("IX_EFATURAICI_FATURAID", {"FaturaId"}),
    };
    return t;
}

Table cariler() {
    Table t;
    t.name = QStringLiteral("CARILER");
    t.columns = {
        identity("ID"),
        varchar("MKODU", 20),
        date("TARIH"),
        varchar("Unvan", 250),
        varchar("GRUP", 20),
        varchar("EMAIL", 250),
        varchar("Adres", 250),
        varchar("ILCEIL", 100),
        varchar("VergiNo", 100),
        varchar("VergiDaire", 250),
        varchar("TicaretSicilNo", 250),
        varchar("MersisNo", 100),
        varchar("ETTN", 100),
        varchar("POSTA_KO", 5),
        varchar("FAX", 20),
        money("BBAKIYE"),
        money("KBAKIYE"),
        varchar("KULLANICI", 20),
        money("BAKIYE"),
        varchar("MUHKODU", 20),
        varchar("OZELKOD1", 100),
        varchar("CEPTEL", 20),
        varchar("ISTEL", 20),
        varchar("EFaturaMail", 250),
        varchar("ParaBirimiCode", 10),
        varchar("ParaBirimiName", 50),
        varchar("CountryCode", 20),
        varchar("CountryName", 100),
        varchar("Adi", 100),
        varchar("Soyadi", 100),
        integer("EFatura"),
        varchar("Il", 100),
        varchar("WebSite", 100),
        varchar("MukTipi", 50),
    };
    // As in EFATURA, the folded unique index makes account codes that differ only in letter case
    // one code, and the plain MKODU index serves exact-text lookups.
    t.indexes = {
        uniqueIndex("UX_CARILER_MKODU", {"TRFOLD(MKODU)"}),
        index("IX_CARILER_MKODU", {"MKODU"}),
    };
    return t;
}

Table cariisl() {
    Table t;
    t.name = QStringLiteral("CARIISL");
    t.columns = {
        identity("ID"),
        varchar("KODU", 20),
        date("TARIH"),
        varchar("EVRAKNO", 50),
        varchar("ACIKLAMA", 100),
        varchar("TUR", 15),
        money("BORC"),
        money("ALACAK"),
        money("DBORC"),
        money("DALACAK"),
        date("VADE"),
        money("KHESAP"),
        varchar("KULLANICI", 20),
    };
    // Postings are many per account, so KODU has no unique index; the folded index lets a query
    // that compares TRFOLD(KODU) use an index rather than scan every posting.
    t.indexes = {
        index("IX_CARIISL_KODU", {"KODU"}),
        // account codes compare folded (statement, balances, in-use tests, rename)
        index("IX_CARIISL_KODU_TRFOLD", {"TRFOLD(KODU)"}),
        index("IX_CARIISL_TARIH", {"TARIH"}),
        index("IX_CARIISL_EVRAKNO", {"EVRAKNO"}),
    };
    return t;
}

Table misafir() {
    Table t;
    t.name = QStringLiteral("MISAFIR");
    // ID is the eleventh column, not the first, and column order follows this list, so any code
    // that reads these columns by position, such as the list from hotelColumnList, sees MKODU
    // first.
    t.columns = {
        varchar("MKODU", 20),
        date("TARIH"),
        varchar("UNVAN", 100),
        varchar("ADISOYADI", 100),
        varchar("EMAIL", 50),
        varchar("ADRES", 100),
        varchar("VERGIDAI", 100),
        varchar("VERGINO", 20),
        varchar("FAX", 20),
        varchar("KULLANICI", 20),
        identity("ID"),
        varchar("ADRES1", 100),
        varchar("CEPTEL", 20),
        varchar("ISTEL", 20),
    };
    // A customer code is unique whatever its letter case; the plain MKODU index serves lookups by
    // the code as written.
    t.indexes = {
        uniqueIndex("UX_MISAFIR_MKODU", {"TRFOLD(MKODU)"}),
        index("IX_MISAFIR_MKODU", {"MKODU"}),
    };
    return t;
}

} // namespace

// The push order here sets where these eight tables sit in the hotel schema's table list, after
// the shell, room and guest tables added before this call.
void addAccountTables(std::vector<Table>& tables) {
    tables.push_back(folyoisl());
    tables.push_back(folyoarv());
    tables.push_back(gelirsatis());
    tables.push_back(efatura());
    tables.push_back(efaturaici());
    tables.push_back(cariler());
    tables.push_back(cariisl());
    tables.push_back(misafir());
}

} // namespace kestane::schema::detail
