// Dataset: the rows of one SELECT held on the client with a current row, navigation,
// typed field access, locate, requery-and-relocate, editing of the current row by its key,
// events, master-detail, lookup fields and a client-side filter. The screens' lists and
// records work on datasets; DatasetModel shows one in a view.
#pragma once

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/money/para.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

namespace kp::db {

class Dataset;

// A view of one field of the current row.
class Field {
public:
    Field(const Dataset* ds, int index) : ds_(ds), index_(index) {}
    QString name() const;
    QVariant value() const;          // typed by the column: QDate for dates, Para-compatible text/number for money
    bool isNull() const;
    QString asString() const;        // null gives ""
    int asInt() const;               // null or non-numeric gives 0
    qint64 asInt64() const;
    double asDouble() const;
    kp::Para asPara() const;         // exact for NUMERIC columns
    QDate asDate() const;            // null gives an invalid date
    QDateTime asDateTime() const;
    bool asBool() const;             // 0/1, "1", "True"
private:
    const Dataset* ds_;
    int index_;
};

// A column of an in-memory table: its name, kind, text width (0: unlimited) and decimals.
struct MemoryField {
    QString name;
    ValueKind kind = ValueKind::Text;
    int size = 0;
    int scale = 0;
};

class Dataset : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };

    explicit Dataset(Connection* conn = nullptr, QObject* parent = nullptr);
    ~Dataset() override;

    void setConnection(Connection* conn);
    Connection* connection() const;

    // The query. A table name alone means "SELECT * FROM table".
    void setSql(const QString& sql);
    QString sql() const;
    void setTable(const QString& table);
    // Parameters of the text (":NAME"), bound at open; every occurrence of a name is set.
    void setParam(const QString& name, const QVariant& value);
    void clearParams();
    Params& params();

    // Where edits are written: the table (default: the table of setTable, or the first table
    // after FROM) and the key columns that identify a row (default "ID"). An empty key list
    // means the table holds one row: post updates every row, and an edit of an empty table inserts.
    void setUpdateTable(const QString& table);
    QString updateTable() const;
    void setKeyFields(const QStringList& keys);
    QStringList keyFields() const;
    // Columns filled by the database on insert (default: "ID" when it is the key); after an
    // insert their values are read back (INSERT ... RETURNING).
    void setGeneratedFields(const QStringList& fields);

    // In-memory table: the dataset holds its rows itself, with no connection and no SQL. open()
    // starts it empty, append/edit/post/remove work on the held rows (values are converted to
    // the column's kind, texts cut to the column's width), requery keeps them, close drops them.
    void setMemoryFields(const QList<MemoryField>& fields);
    bool isMemory() const;
    void emptyTable();          // removes every row (opens the table when it is closed)

    void open();      // throws DbError
    void close();
    bool isOpen() const;
    bool active() const { return isOpen(); }
    void requery();   // re-runs the query, keeps the params; position goes to the first row
    // Re-runs the query and stays on the row with the current row's key (the first row when no
    // row holds it any more): the rows as they now stand, after another workstation's change.
    void refresh();
    State state() const;

    // Navigation (over the rows that pass the filter).
    int recordCount() const;
    bool isEmpty() const;
    bool first();
    bool last();
    bool next();       // past the last row sets eof()
    bool prior();
    bool eof() const;
    bool bof() const;
    int recNo() const;          // 0-based index of the current row, -1 when empty
    bool setRecNo(int row);

    // Fields of the current row; names are matched without case.
    int fieldCount() const;
    QStringList fieldNames() const;
    int fieldIndex(const QString& name) const;       // -1 when missing
    bool hasField(const QString& name) const;
    // The kind of a column (from its declared type) and, for NUMERIC columns, its decimals.
    ValueKind fieldKind(int index) const;
    int fieldScale(int index) const;
    // The kind of a computed column, which SQLite does not report (a sum shows as a whole
    // number or a text otherwise): kept by field name over close and reopen.
    void setFieldKind(const QString& field, ValueKind kind, int scale = 2);
    bool isLookupField(int index) const;
    // The field of this dataset a lookup column is keyed by ("" for a stored column).
    QString lookupKeyField(int index) const;
    // How a column is shown in grids and printed lists, kept by field name over close and
    // reopen: a number format ("#,##0.0000", "#,##0") or a date/time pattern ("HH:mm:ss").
    // Empty: the default of the column's kind (money with two decimals, dates "dd.MM.yyyy").
    void setDisplayFormat(const QString& field, const QString& format);
    QString displayFormat(int index) const;
    Field field(const QString& name) const;           // throws DbError on an unknown name
    Field field(int index) const;
    QVariant value(const QString& name) const;
    QVariant value(int row, int column) const;       // for models: row over the filtered rows

    // Locate the first row whose field equals the value (exact; case-insensitive when asked).
    bool locate(const QString& field, const QVariant& value, bool caseInsensitive = false);

    // Editing the current row. post() writes only this row, by its key, inside a scoped
    // transaction, runs the events, and reads back generated fields.
    void edit();
    void append();              // a new row at the end; onNewRecord runs
    void setValue(const QString& field, const QVariant& value);
    void post();
    void cancel();
    // Deletes the current row from the database and the dataset, by its key and only while
    // every column of the table it holds still holds the value read: a row another connection
    // changed or deleted since is refused with a DbError whose isStaleRow() is true
    // (staleRowMessage's text), and the row stays.
    void remove();

    // Events. A handler throws kp::db::Abort to cancel the operation without a message, or
    // any other exception to cancel it with one.
    std::function<void(Dataset&)> onNewRecord;
    std::function<void(Dataset&)> beforePost;
    std::function<void(Dataset&)> afterPost;
    std::function<void(Dataset&)> beforeDelete;
    std::function<void(Dataset&)> afterDelete;
    std::function<void(Dataset&)> afterOpen;
    std::function<void(Dataset&)> afterScroll;

    // Master-detail: the detail reopens, with the named parameters taken from the master's
    // current row, whenever the master opens, scrolls or is requeried. Map: param -> master field.
    void setMaster(Dataset* master, const QList<QPair<QString, QString>>& paramToMasterField);
    Dataset* master() const;

    // Lookup field: a calculated column whose value is resultField of the first row of source
    // whose sourceKey equals this row's keyField. A row whose key no row of the source has (or
    // while the source is closed) holds NULL, or with LookupMiss::Key its key itself.
    enum class LookupMiss { Null, Key };
    void addLookupField(const QString& name, Dataset* source, const QString& keyField,
                        const QString& sourceKey, const QString& resultField,
                        LookupMiss miss = LookupMiss::Null);

    // Client-side filter: only rows for which the predicate holds are visible.
    void setFilter(std::function<bool(const Dataset&, int rawRow)> predicate);
    void setFiltered(bool on);
    bool filtered() const;
    // The owner's own condition on the rows, apart from the filter above (which a grid sets
    // from what the user types): a row is visible only when both hold. setFiltered does not
    // switch it; an empty predicate lifts it. Setting it again evaluates it again, for a
    // predicate whose outcome changed with what it reads.
    void setBaseFilter(std::function<bool(const Dataset&, int rawRow)> predicate);
    // The raw value of a row before filtering, for predicates.
    QVariant rawValue(int rawRow, int column) const;
    // Every row read, whether the filter passes it or not.
    int rawRecordCount() const;

    // Client-side order of the visible rows by one field (text in Turkish alphabetical order,
    // numbers and dates by value, empty values first); an empty name keeps the query's order.
    // The order holds through filter changes and requeries; the current row stays on its record.
    void setSortField(const QString& field, Qt::SortOrder order = Qt::AscendingOrder);
    QString sortField() const;
    Qt::SortOrder sortOrder() const;

Q_SIGNALS:
    void opened();
    void closedSignal();
    void currentRowChanged(int row);
    void rowsReset();                 // open, requery, filter change
    void rowChanged(int row);         // a post changed a row's values
    void rowInserted(int row);
    void rowRemoved(int row);
    void stateChanged(kp::db::Dataset::State state);

private:
    friend class Field;
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace kp::db
