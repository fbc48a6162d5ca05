// Directory database: the companies (one hotel database each per working year) and the users.
#include "schema/schemas.h"
#include "schema/schema_build.h"

namespace kestane::schema {

using namespace detail;

namespace {

Table sirketler() {
    Table t;
    t.name = QStringLiteral("sirketler");
    t.columns = {
        identity("ID"),
        varchar("SirketAdi", 15),
        varchar("CalismaYili", 4),
        varchar("DBAdi", 50),
        varchar("UNVAN", 50),
        varchar("IL", 50),
        // the hotel's own registry numbers, printed as the seller's on its invoices
        varchar("MersisNo", 100),
        varchar("TicaretSicilNo", 100),
    };
    return t;
}

Table kullanicilar() {
    Table t;
    t.name = QStringLiteral("kullanicilar");
    t.columns = {
        identity("ID"),
        varchar("KAdi", 15),
        // holds a salted PBKDF2-SHA256 hash (algorithm, iterations, salt and digest as text)
        varchar("Sifre", 200),
        varchar("AdiSoyadi", 30),
        bit("EKLE"),
        bit("DUZELT"),
        bit("SIL"),
        bit("YONET"),
        bit("TARIHDUZELT"),
        bit("LISTE"),
        bit("RAPOR"),
        bit("KKALDIR"),
        bit("GUNSONU"),
        bit("ODA"),
        bit("FIYAT"),
    };
    // one login name per user, whatever its letter case ("ahmet" and "AHMET" are one user)
    t.indexes = {uniqueIndex("UX_KULLANICILAR_KADI", {"TRFOLD(KAdi)"})};
    return t;
}

} // namespace

const kp::db::Schema& directorySchema() {
    static const kp::db::Schema schema = [] {
        kp::db::Schema s;
        s.name = QStringLiteral("directory");
        s.version = 2;
        s.tables = {sirketler(), kullanicilar()};
        return s;
    }();
    return schema;
}

} // namespace kestane::schema
