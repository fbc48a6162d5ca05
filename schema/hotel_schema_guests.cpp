// Hotel database, guests: bookings and stays, companions, cancelled bookings, departed stays
// (filled by an outside program), reservation groups, the black list, document images and
// room changes.
#include "schema/schema_build.h"

namespace kestane::schema::detail {

namespace {

// The 69 columns of a booking, in their documented order. `REZERVAS` numbers its rows itself;
// `IPTAL` and `GIDEN` keep the number the booking had in `REZERVAS`.
std::vector<Column> bookingColumns(Column id) {
    return {
        std::move(id),
        varchar("ADSOYADI", 50),
        varchar("UYE", 20),
        varchar("RANO", 20),
        date("TARIH"),
        varchar("KONTIPI", 20),
        varchar("DURUM", 1),
        money("ORTAKTOP"),
        date("RGTAR"),
        date("RCITAR"),
        integer("GECE"),
        varchar("RODATIPNO", 20),
        integer("KKKALACAK"),
        integer("KACODA"),
        varchar("ODANO", 20),
        money("TOPODATL"),
        money("ODAUCTL"),
        varchar("KARTNO", 20),
        money("DEPOZIT"),
        varchar("CINSIYET", 10),
        integer("KACCOCUK"),
        varchar("TCKIMLIK", 15),
        varchar("BABAADI", 20),
        varchar("ANAADI", 20),
        varchar("MEBSISNO", 15),
        varchar("EMSICNO", 15),
        varchar("DOGUMYERI", 20),
        varchar("GRUP", 1),
        varchar("IL", 50),
        varchar("ILCE", 50),
        varchar("CARIKODU", 20),
        varchar("MESLEK", 10),
        varchar("BANDROLNO", 15),
        varchar("ADRES", 250),
        varchar("TEL", 20),
        integer("GKISI"),
        varchar("NOTE", 30),
        date("DOGTAR"),
        varchar("UYRUK", 30),
        varchar("KIMTURU", 1),
        varchar("KIMSERINO", 12),
        varchar("MEDHALI", 10),
        varchar("GRUPKODU", 20),
        varchar("ODAKAPAT", 1),
        varchar("AYIR", 1),
        varchar("PLAKA", 20),
        varchar("SATIS", 6),
        varchar("MKODU", 20),
        varchar("ALAN1", 50),
        varchar("ALAN2", 50),
        varchar("VODATIPI", 20),
        money("AN_BAK"),
        varchar("ODEYEN", 7),
        varchar("ODANOTU", 50),
        varchar("ODAMESAJI", 50),
        varchar("CINNOTU", 50),
        varchar("COUTNOTU", 50),
        varchar("CINSAAT", 50),
        varchar("COUTSAAT", 50),
        varchar("LIDER", 10),
        varchar("FATKESILDI", 5),
        varchar("FATNO", 30),
        varchar("KILITLE", 1),
        varchar("KILITLEYEN", 20),
        integer("REZODASAY"),
        varchar("DEGISIKLIK", 20),
        date("DEGISTAR"),
        date("OPSIYON"),
        varchar("MAIL", 250),
    };
}

// The columns of a companion; `GIDENBERABER` keeps the number it had in `BERABER`.
std::vector<Column> companionColumns(Column id) {
    return {
        std::move(id),
        integer("RFNO"),
        varchar("ADSOYADI", 30),
        datetime("TARIH"),
        varchar("CINSIYET", 10),
        varchar("ODANO", 20),
        varchar("NOTE", 30),
        integer("KISINO"),
        varchar("CARIKODU", 20),
        varchar("BABAADI", 20),
        varchar("DOGUMYERI", 30),
        varchar("IL", 30),
        varchar("ILCE", 30),
        varchar("MEBSISNO", 20),
        varchar("BANDROL", 20),
        varchar("GRUP", 1),
        money("ODAUCTL"),
        money("TOPODATL"),
        varchar("ODATIPI", 20),
        varchar("KONTIPI", 20),
        varchar("UYE", 20),
        varchar("DURUM", 1),
        integer("GECE"),
        date("RGTAR"),
        date("RCITAR"),
        varchar("ANAADI", 20),
        varchar("TCKIMLIK", 15),
        date("DOGTAR"),
        varchar("UYRUK", 30),
        varchar("KIMTURU", 1),
        varchar("KIMSERINO", 30),
        varchar("CLT", 30),
        varchar("ALESIRA", 30),
        varchar("NSIRA", 30),
        varchar("MEDHALI", 10),
        varchar("ADRES", 50),
        varchar("MKODU", 20),
        varchar("TEL", 20),
        varchar("FATNO", 20),
    };
}

Table rezervas() {
    Table t;
    t.name = QStringLiteral("REZERVAS");
    t.columns = bookingColumns(identity("ID"));
    t.indexes = {
        index("IX_REZERVAS_DURUM", {"DURUM"}),
        // the in-house list by room reads only the stays in house, however long the history
        index("IX_REZERVAS_DURUM_ODANO", {"DURUM", "ODANO"}),
        index("IX_REZERVAS_ODANO", {"ODANO"}),
        index("IX_REZERVAS_RGTAR", {"RGTAR"}),
        index("IX_REZERVAS_RCITAR", {"RCITAR"}),
        index("IX_REZERVAS_CARIKODU", {"CARIKODU"}),
        // in-house rows of a room, overdue in-house rows and rows without a name, found without
        // walking the history (occupancy rebuild, end of day)
        index("IX_REZERVAS_ODANO_DURUM", {"ODANO", "DURUM"}),
        index("IX_REZERVAS_DURUM_RCITAR", {"DURUM", "RCITAR"}),
        index("IX_REZERVAS_ADSOYADI", {"ADSOYADI"}),
        index("IX_REZERVAS_GRUPKODU", {"GRUPKODU"}),
    };
    return t;
}

Table beraber() {
    Table t;
    t.name = QStringLiteral("BERABER");
    t.columns = companionColumns(identity("ID"));
    t.indexes = {
        index("IX_BERABER_RFNO", {"RFNO"}),
        index("IX_BERABER_ODANO", {"ODANO"}),
        index("IX_BERABER_DURUM", {"DURUM"}),
        // the rooms named by in-house companions, read from the live rows alone (occupancy
        // rebuild): without it the database walks the room index's whole history
        index("IX_BERABER_DURUM_ODANO", {"DURUM", "ODANO"}),
        index("IX_BERABER_RGTAR", {"RGTAR"}),
        index("IX_BERABER_RCITAR", {"RCITAR"}),
        index("IX_BERABER_CARIKODU", {"CARIKODU"}),
        // in-house rows of a room, overdue in-house rows and rows without a name, found without
        // walking the history (occupancy rebuild, end of day)
        index("IX_BERABER_ODANO_DURUM", {"ODANO", "DURUM"}),
        index("IX_BERABER_DURUM_RCITAR", {"DURUM", "RCITAR"}),
        index("IX_BERABER_ADSOYADI", {"ADSOYADI"}),
    };
    return t;
}

Table iptal() {
    Table t;
    t.name = QStringLiteral("IPTAL");
    // ID is the cancelled booking's former number; the key lets a booking be cancelled,
    // and so restored, only once
    t.columns = bookingColumns(notNull(integer("ID")));
    t.primaryKey = {QStringLiteral("ID")};
    t.indexes = {
        index("IX_IPTAL_DEGISTAR", {"DEGISTAR"}),
        index("IX_IPTAL_CARIKODU", {"CARIKODU"}),
    };
    return t;
}

Table giden() {
    Table t;
    t.name = QStringLiteral("GIDEN");
    t.columns = bookingColumns(integer("ID"));
    t.indexes = {
        index("IX_GIDEN_ID", {"ID"}),
        index("IX_GIDEN_RGTAR", {"RGTAR"}),
        index("IX_GIDEN_RCITAR", {"RCITAR"}),
        index("IX_GIDEN_ODANO", {"ODANO"}),
        index("IX_GIDEN_CARIKODU", {"CARIKODU"}),
    };
    return t;
}

Table gidenBeraber() {
    Table t;
    t.name = QStringLiteral("GIDENBERABER");
    t.columns = companionColumns(integer("ID"));
    t.indexes = {
        index("IX_GIDENBERABER_RFNO", {"RFNO"}),
        index("IX_GIDENBERABER_RGTAR", {"RGTAR"}),
        index("IX_GIDENBERABER_RCITAR", {"RCITAR"}),
        index("IX_GIDENBERABER_CARIKODU", {"CARIKODU"}),
    };
    return t;
}

Table rezgrup() {
    Table t;
    t.name = QStringLiteral("REZGRUP");
    t.columns = {
        identity("ID"),
        varchar("GRUP", 20),        // the group code bookings carry in GRUPKODU
        varchar("ODATIPI", 20),
        varchar("ACIKLAMA", 50),
        date("CI"),
        date("COUT"),
        integer("KISI"),
        varchar("FIYATKODU", 20),
        date("OPSIYON"),
        varchar("ACENTA", 20),
        money("ODAFIYAT"),
        varchar("KULLANICI", 20),
        date("TARIH"),
    };
    t.indexes = {index("IX_REZGRUP_GRUP", {"GRUP"})};
    return t;
}

Table karaliste() {
    Table t;
    t.name = QStringLiteral("KARALISTE");
    t.columns = {
        identity("ID"),
        varchar("ADSOYADI", 30),
        varchar("UYE", 20),
        varchar("ACIKLAMA", 30),
        varchar("TCKIMLIK", 15),
        varchar("KULLANICI", 20),
        date("TARIH"),
    };
    t.indexes = {
        index("IX_KARALISTE_TCKIMLIK", {"TCKIMLIK"}),
        index("IX_KARALISTE_ADSOYADI", {"ADSOYADI"}),
    };
    return t;
}

Table resim() {
    Table t;
    t.name = QStringLiteral("RESIM");
    t.columns = {
        identity("ID"),
        integer("KONAKID"),
        varchar("TCKIMLIKNO", 20),
        varchar("AYIR", 1),
        varchar("KULLANICI", 20),
        date("TARIH"),
        blob("RESIM"),
    };
    t.indexes = {index("IX_RESIM_KONAKID", {"KONAKID", "AYIR"})};
    return t;
}

Table odadegis() {
    Table t;
    t.name = QStringLiteral("ODADEGIS");
    t.columns = {
        identity("ID"),
        date("TARIH"),
        datetime("SAAT"),
        varchar("ESKIODA", 20),
        varchar("YENIODA", 20),
        varchar("ACIKLAMA", 30),
        integer("MNO"),
        varchar("MKODU", 20),
        varchar("KULLANICI", 20),
    };
    t.indexes = {
        index("IX_ODADEGIS_TARIH", {"TARIH"}),
        index("IX_ODADEGIS_MNO", {"MNO"}),
    };
    return t;
}

} // namespace

void addGuestTables(std::vector<Table>& tables) {
    tables.push_back(rezervas());
    tables.push_back(beraber());
    tables.push_back(iptal());
    tables.push_back(giden());
    tables.push_back(gidenBeraber());
    tables.push_back(rezgrup());
    tables.push_back(karaliste());
    tables.push_back(resim());
    tables.push_back(odadegis());
}

} // namespace kestane::schema::detail
