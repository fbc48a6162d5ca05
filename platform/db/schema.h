// Database definition shared by both engines: tables, columns and indexes described once as
// data, rendered to DDL by the dialect of the connection and applied by SchemaRunner.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace kp::db {

enum class ColumnType {
    Identity,   // integer key filled by the database (SQLite INTEGER PRIMARY KEY, PostgreSQL identity)
    Integer,    // 32-bit integer
    BigInt,     // 64-bit integer
    SmallInt,   // also bit columns, stored 0/1
    Float,      // double precision
    Numeric,    // fixed point: precision and scale
    VarChar,    // text with a width (length)
    Text,       // long text without a width
    Date,       // DATE (PostgreSQL) / ISO 'YYYY-MM-DD' text (SQLite)
    DateTime,   // TIMESTAMP / ISO text
    Blob        // binary (pictures)
};

struct Column {
    QString name;          // upper-case as the tables name it; compared without case
    ColumnType type = ColumnType::VarChar;
    int length = 0;        // VarChar width
    int precision = 18;    // Numeric
    int scale = 2;         // Numeric
    bool notNull = false;
    QString defaultSql;    // portable default expression ("0", "'R'"), empty for none
};

struct Index {
    QString name;          // unique across the database
    QStringList columns;   // a column written as "TRFOLD(COL)" is indexed on its folded text
    bool unique = false;
};

struct Table {
    QString name;
    std::vector<Column> columns;           // in the documented column order
    QStringList primaryKey;                 // empty: the Identity column, if any
    std::vector<Index> indexes;
};

// Rows a table must hold: each row is added, whenever the schema is applied, when no row of the
// table has any of its values in the matching columns; a row already there is never changed.
struct ReferenceRows {
    QString table;
    QStringList columns;               // the columns written, in the order of each row's values
    QStringList matchColumns;          // a row counts as present when one of these values is there
    std::vector<QStringList> rows;     // text values, in the order of columns
};

// A whole database: its tables, a version for migrations, and statements that fill a new
// database with the rows the program needs to start (run once, when the tables are created).
struct Schema {
    QString name;                 // "directory" or "hotel"; names the version row
    int version = 1;
    std::vector<Table> tables;
    QStringList seedStatements;   // portable SQL, run once on a new database; :TODAY binds today's local date
    std::vector<ReferenceRows> referenceRows;   // completed on a new and on every existing database
    const Table* table(const QString& name) const;
};

} // namespace kp::db
