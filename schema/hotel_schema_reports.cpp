// Hotel database, end of day and reports: the day statistics, the department day totals and
// the work tables of the forecast, the monthly grids and the nationality report.
#include "schema/schema_build.h"

namespace kestane::schema::detail {

namespace {

Table gunsonu() {
    Table t;
    t.name = QStringLiteral("GUNSONU");
    t.columns = {date("TARIH")};
    const char* counts[] = {
        "O_DOLU", "O_BOS", "O_ARIZA", "T_ODA", "O_KIRLI", "O_TEMIZ", "O_YUZDE", "T_KISI", "T_CCK",
    };
    for (const char* c : counts)
        t.columns.push_back(money(c));
    t.columns.push_back(numeric("K_TOPLAM", 18, 0));
    const char* rest[] = {
        "K_YUZDE",    "U_ODA",      "U_KISI",     "U_CCK",      "F_ODA",     "F_KISI",     "F_CCK",
        "P_ODA",      "P_KISI",     "P_CCK",      "OB_GELODA",  "OB_GELKISI", "OB_GELCCK", "OB_GIDODA",
        "OB_GIDKISI", "OB_GIDCCK",  "OY_GELODA",  "OY_GELKISI", "OY_GELCCK", "OY_GIODA",   "OY_GIKISI",
        "OY_GICCK",   "G_ODA",      "G_KREODA",   "G_FATURA",   "G_EKHESAP", "ALAN3",      "ALAN4",
        "ALAN5",
    };
    for (const char* c : rest)
        t.columns.push_back(money(c));
    t.columns.push_back(varchar("KULLANICI", 20));
    t.columns.push_back(datetime("SAAT"));
    // one row per closed day: a repeated end of day replaces it
    t.indexes = {uniqueIndex("UX_GUNSONU_TARIH", {"TARIH"})};
    return t;
}

Table depisl() {
    Table t;
    t.name = QStringLiteral("DEPISL");
    t.columns = {
        identity("DEPISLID"),
        varchar("KODU", 20),
        date("TARIH"),
        integer("GUNA"),
        integer("GUNB"),
        integer("AYB"),
        integer("YIYECEK"),
        integer("ICECEK"),
        integer("YILB"),
        integer("GECENGUNB"),
        integer("GECENAYB"),
        integer("GECENYILB"),
        integer("KISIGELIR"),
        integer("GELGID"),
        varchar("KULLANICI", 20),
    };
    // one row per department and closed day
    t.indexes = {uniqueIndex("UX_DEPISL_KODU_TARIH", {"KODU", "TARIH"})};
    return t;
}

// Forecast: one row per day of the last run, shared by every workstation.
Table fcast() {
    Table t;
    t.name = QStringLiteral("FCAST");
    t.columns = {
        identity("ID"),
        date("TARIH"),
        integer("TODA"),
        integer("DODA"),
        integer("KISI"),
        integer("ODAYUZDE"),
        integer("BOSODA"),
    };
    return t;
}

// Forecast: the work rows of the day being computed.
Table fcoda() {
    Table t;
    t.name = QStringLiteral("FCODA");
    t.columns = {
        date("TARIH"),
        varchar("ODA", 20),     // a room number, or 'ODASIZ'
        integer("TODA"),
        integer("TKISI"),
    };
    return t;
}

// Monthly grids: one row per source booking of the last run.
Table odaylik() {
    Table t;
    t.name = QStringLiteral("ODAYLIK");
    t.columns = {
        integer("ID"),
        varchar("ADSOYADI", 50),
        varchar("KONTIPI", 20),
        varchar("DURUM", 1),
        floating("ORTAKTO"),
        date("RGTAR"),
        date("RCITAR"),
        varchar("ODANO", 20),
        varchar("RODATIPNO", 15),
        varchar("UYE", 15),
        varchar("UYRUK", 30),
        integer("KKKALACAK"),
    };
    return t;
}

// Monthly grids: a table nothing in the program fills; the windows read and empty it.
Table odakontrol() {
    Table t;
    t.name = QStringLiteral("ODAKONTROL");
    t.columns = {
        integer("RNO"),
        varchar("ADSOYADI", 50),
        varchar("UYE", 15),
        varchar("RANO", 20),
        varchar("KONTIPI", 20),
        varchar("DURUM", 1),
        date("RGTAR"),
        date("RCITAR"),
        integer("KKKALACAK"),
        integer("KACODA"),
        varchar("ODANO", 20),
        integer("KACCOCUK"),
        varchar("RODATIPNO", 15),
        varchar("UYRUK", 30),
    };
    return t;
}

// The tables below hold what a window builds for itself and throws away. Several workstations
// share the database, so every run marks its rows with its own session key OTURUM and works
// only on those rows.

// Monthly occupancy and board-type grids: guest type and room type (occupancy) or board type
// (board-type grids) per row, then the count of each day of the month.
Table aylikDoluluk() {
    Table t;
    t.name = QStringLiteral("AYLIKDOLULUK");
    t.columns = {
        identity("ID"),
        varchar("OTURUM", 40),
        varchar("Fkod", 50),
        varchar("OdaTip", 30),
        varchar("KONTIPI", 20),
    };
    for (int day = 1; day <= 31; ++day) {
        Column c = integer("A");
        c.name += QString::number(day);
        t.columns.push_back(c);
    }
    t.indexes = {index("IX_AYLIKDOLULUK_OTURUM", {"OTURUM"})};
    return t;
}

// Monthly room chart: one row per room, one cell text per day of the chart.
Table aylikOda() {
    Table t;
    t.name = QStringLiteral("AYLIKODA");
    t.columns = {
        identity("ID"),
        varchar("OTURUM", 40),
        varchar("OdaNo", 20),
        varchar("OdaTip", 20),
    };
    for (int day = 1; day <= 31; ++day) {
        Column c = varchar("A", 100);
        c.name += QString::number(day);
        t.columns.push_back(c);
    }
    t.indexes = {index("IX_AYLIKODA_OTURUM", {"OTURUM"})};
    return t;
}

// Nights by nationality: the days of the chosen month.
Table tarihler() {
    Table t;
    t.name = QStringLiteral("TARIHLER");
    t.columns = {
        varchar("OTURUM", 40),
        date("TARIH"),
    };
    t.indexes = {index("IX_TARIHLER_OTURUM", {"OTURUM", "TARIH"})};
    return t;
}

} // namespace

void addReportTables(std::vector<Table>& tables) {
    tables.push_back(gunsonu());
    tables.push_back(depisl());
    tables.push_back(fcast());
    tables.push_back(fcoda());
    tables.push_back(odaylik());
    tables.push_back(odakontrol());
    tables.push_back(aylikDoluluk());
    tables.push_back(aylikOda());
    tables.push_back(tarihler());
}

} // namespace kestane::schema::detail
