// Applies a schema description to a database: creates what is missing, never drops.
#pragma once

#include "platform/db/schema.h"

namespace kp::db {

class Connection;

struct SchemaApplyResult {
    bool created = false;       // the database was new: the seed statements ran
    int previousVersion = 0;    // 0 for a new database
    QStringList tablesCreated;
    QStringList columnsAdded;   // "TABLE.COLUMN"
    int referenceRowsAdded = 0;
};

// In one transaction: the version table SCHEMA_VERSION (NAME, VERSION), TRFOLD on PostgreSQL,
// every missing table, every missing column of an existing table, every index (IF NOT
// EXISTS), the seed statements when the schema's version row is new, the missing reference
// rows, then the version row. On an SQLite database with planner statistics, each index made
// gets its statistics (ANALYZE of that index).
// Applying the same schema again changes nothing. Two workstations applying at once are
// serialised (BEGIN IMMEDIATE on SQLite, an advisory lock on PostgreSQL).
class SchemaRunner {
public:
    static SchemaApplyResult apply(Connection& c, const Schema& schema);
    // The rows of a new database: the seed statements, the version row and the reference rows
    // (tables present and empty of them). Returns the reference rows added.
    static int seed(Connection& c, const Schema& schema);
};

} // namespace kp::db
