/*
 * Applies the directory and hotel schema definitions to a given connection through SchemaRunner.
 */
#include "app/baglanti.h"

#include "platform/db/schema_runner.h"
#include "schema/schemas.h"

void DizinSemasiUygula(kp::db::Connection& c) {
    kp::db::SchemaRunner::apply(c, kestane::schema::directorySchema());
}

void OtelSemasiUygula(kp::db::Connection& c) {
    kp::db::SchemaRunner::apply(c, kestane::schema::hotelSchema());
}
