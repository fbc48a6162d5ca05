/*
 * Builds UPDATE and DELETE statements guarded by the values read earlier, so they touch the row
 * only if it still holds them, and reports success only when exactly one row was affected.
 * RowUpdate gathers items of three kinds: a changed column writes its new value and compares its
 * stored one, a stamp only writes, and a requirement only compares. sql and params derive their
 * placeholders from the same items, so the two always match. When a guard fails, staleRowMessage
 * tells a changed row from a deleted one.
 */
#include "platform/db/row_update.h"

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "platform/db/dialect.h"
#include "platform/money/para.h"

#include <QDate>
#include <QDateTime>

namespace kp::db {

namespace {

// An invalid QDate or QDateTime counts as null, so an empty date both compares equal to NULL and
// binds as NULL.
bool isNullish(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return true;
    if (v.typeId() == QMetaType::QDate)
        return !v.toDate().isValid();
    if (v.typeId() == QMetaType::QDateTime)
        return !v.toDateTime().isValid();
    return false;
}

bool isPara(const QVariant& v) { return v.userType() == qMetaTypeId<kp::Para>(); }

QVariant bindable(const QVariant& v) { return isNullish(v) ? QVariant() : v; }

} // namespace

// Nulls are decided first, then the checks run from the most exact kind to plain text; for
// example, an integer 5 and the text "5" reach the last line and compare equal.
bool sameValue(const QVariant& a, const QVariant& b) {
    const bool an = isNullish(a), bn = isNullish(b);
    if (an || bn)
        return an && bn;
    if (isPara(a) || isPara(b))
        return kp::Para::fromVariant(a) == kp::Para::fromVariant(b);
    if (a.typeId() == QMetaType::QDate || b.typeId() == QMetaType::QDate)
        return a.toDate() == b.toDate();
    if (a.typeId() == QMetaType::QDateTime || b.typeId() == QMetaType::QDateTime)
        return a.toDateTime() == b.toDateTime();
    // Bytes (a picture) byte by byte: as text, bytes that are no UTF-8 would all read alike.
    if (a.typeId() == QMetaType::QByteArray || b.typeId() == QMetaType::QByteArray)
        return a.toByteArray() == b.toByteArray();
    return a.toString() == b.toString();
}

RowUpdate::RowUpdate(QString table, QString keyColumn, QVariant key)
    : table_(std::move(table)), keyColumn_(std::move(keyColumn)), key_(std::move(key)) {}

// A column is written only when the edit changed what was shown; the guard compares against
// `stored`, the value read from the database, not against `shown`. With shown "A" and now "A",
// nothing is added.
RowUpdate& RowUpdate::column(const QString& name, const QVariant& stored, const QVariant& shown,
                             const QVariant& now) {
    if (!sameValue(shown, now))
        set(name, now, stored);
    return *this;
}

RowUpdate& RowUpdate::columns(const QStringList& names, const QMap<QString, QVariant>& stored, const Params& shown,
                              const Params& now) {
    // Stored values are looked up by the upper-case name, matching the keys currentRow gives;
    // shown and now are found without case by Params.
    for (const QString& n : names)
        column(n, stored.value(n.toUpper()), shown.value(n), now.value(n));
    return *this;
}

RowUpdate& RowUpdate::set(const QString& name, const QVariant& value, const QVariant& expected) {
    // The guard binds the expected value as :o_NAME through sameAs, so an expected null requires
    // the column to be NULL.
    items_.push_back({name, bindable(value), bindable(expected), true, true, false});
    return *this;
}

RowUpdate& RowUpdate::stamp(const QString& name, const QVariant& value) {
    // Stamps are written only when some real change is written, and they are never compared.
    items_.push_back({name, bindable(value), {}, true, false, true});
    return *this;
}

RowUpdate& RowUpdate::require(const QString& name, const QVariant& value) {
    // A guard only, for a row value the write depends on but does not change.
    items_.push_back({name, {}, bindable(value), false, true, false});
    return *this;
}

bool RowUpdate::hasChanges() const {
    for (const Item& i : items_)
        if (i.write && !i.stampOnly)
            return true;
    return false;
}

QStringList RowUpdate::changedColumns() const {
    QStringList r;
    for (const Item& i : items_)
        if (i.write && !i.stampOnly)
            r << i.name;
    return r;
}

// Empty when only stamps or requirements are present, matching exec, which then writes nothing.
QStringList RowUpdate::writtenColumns() const {
    QStringList r;
    if (!hasChanges())
        return r;
    for (const Item& i : items_)
        if (i.write)
            r << i.name;
    return r;
}

// For table ROOM, key NO and set("NAME", "B", "A"), this gives "UPDATE ROOM SET NAME = :v_NAME
// WHERE NO = :rowkey AND " followed by sameAs(NAME, :o_NAME).
QString RowUpdate::sql(const Dialect& dialect) const {
    QStringList set, where;
    where << keyColumn_ + QStringLiteral(" = :rowkey");
    for (const Item& i : items_) {
        if (i.write)
            set << i.name + QStringLiteral(" = :v_") + i.name;
        if (i.compare)
            where << dialect.sameAs(i.name, QStringLiteral(":o_") + i.name);
    }
    return QStringLiteral("UPDATE ") + table_ + QStringLiteral(" SET ") + set.join(QStringLiteral(", ")) +
           QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
}

Params RowUpdate::params() const {
    Params p;
    p.set(QStringLiteral("rowkey"), key_);
    for (const Item& i : items_) {
        if (i.write)
            p.set(QStringLiteral("v_") + i.name, i.value);
        if (i.compare)
            p.set(QStringLiteral("o_") + i.name, i.expected);
    }
    return p;
}

// This check also keeps a statement whose SET is empty (requirements only) from reaching the
// database, and reports it as a success.
bool RowUpdate::exec(Connection& c) const {
    // Stamps alone are no change: nothing is written.
    if (!hasChanges())
        return true;
    // A count other than 1 means a guard no longer matched or the row is gone.
    return c.exec(sql(c.dialect()), params()) == 1;
}

// Gives an empty map when no row has the key.
QMap<QString, QVariant> readRow(Connection& c, const QString& table, const QString& keyColumn, const QVariant& key) {
    Dataset ds(&c);
    ds.setSql(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") + keyColumn +
              QStringLiteral(" = :rowkey"));
    ds.setParam(QStringLiteral("rowkey"), key);
    ds.open();
    return currentRow(ds);
}

QMap<QString, QVariant> currentRow(const Dataset& ds) {
    QMap<QString, QVariant> r;
    if (!ds.isOpen() || ds.isEmpty())
        return r;
    for (const QString& k : ds.fieldNames())
        r.insert(k.toUpper(), ds.value(k));
    return r;
}

// The key is compared with "=", and each listed column with sameAs so that NULL matches NULL.
bool deleteRowIfUnchanged(Connection& c, const QString& table, const QString& keyColumn, const QVariant& key,
                          const std::vector<std::pair<QString, QVariant>>& expected) {
    QStringList where{keyColumn + QStringLiteral(" = :rowkey")};
    Params p;
    p.set(QStringLiteral("rowkey"), key);
    for (const auto& [name, value] : expected) {
        where << c.dialect().sameAs(name, QStringLiteral(":o_") + name);
        p.set(QStringLiteral("o_") + name, bindable(value));
    }
    return c.exec(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") +
                      where.join(QStringLiteral(" AND ")),
                  p) == 1;
}

// The map read earlier may hold names that are not table columns; only those the current row has
// are guarded, and the key column is left out because the first condition already matches it.
bool deleteRowIfUnchanged(Connection& c, const QString& table, const QString& keyColumn, const QVariant& key,
                          const QMap<QString, QVariant>& read) {
    // The row as it is now names the table's columns; a row already gone is deleted by nobody.
    const QMap<QString, QVariant> now = readRow(c, table, keyColumn, key);
    if (now.isEmpty())
        return false;
    std::vector<std::pair<QString, QVariant>> expected;
    for (auto i = read.cbegin(); i != read.cend(); ++i)
        if (now.contains(i.key()) && i.key().compare(keyColumn, Qt::CaseInsensitive) != 0)
            expected.emplace_back(i.key(), i.value());
    return deleteRowIfUnchanged(c, table, keyColumn, key, expected);
}

bool rowExists(Connection& c, const QString& table, const std::vector<std::pair<QString, QVariant>>& key) {
    QStringList where;
    Params p;
    for (size_t i = 0; i < key.size(); ++i) {
        // Placeholders k0, k1 and so on come from the position, so the column names themselves
        // never appear as parameter names.
        const QString n = QStringLiteral("k%1").arg(i);
        where << key[i].first + QStringLiteral(" = :") + n;
        p.set(n, key[i].second);
    }
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") +
                        where.join(QStringLiteral(" AND ")),
                    p)
               .toInt() > 0;
}

bool rowExists(Connection& c, const QString& table, const QString& keyColumn, const QVariant& key) {
    return rowExists(c, table, {{keyColumn, key}});
}

QString staleRowMessage(Connection& c, const QString& table, const std::vector<std::pair<QString, QVariant>>& key) {
    // Run after a guarded write affected no row: if the key still exists the row was changed,
    // otherwise it was deleted.
    return rowExists(c, table, key) ? ChangedRowMessage : DeletedRowMessage;
}

QString staleRowMessage(Connection& c, const QString& table, const QString& keyColumn, const QVariant& key) {
    return staleRowMessage(c, table, {{keyColumn, key}});
}

} // namespace kp::db
