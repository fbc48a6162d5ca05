// A table model over a Dataset for item views: one column per field (headers are the field
// names), one row per visible row. Dates show as "dd.MM.yyyy", money (NUMERIC columns) in the
// Turkish form with the column's decimals, right-aligned. The model follows the dataset's
// changes (open, requery, filter, edits, inserts, deletes). The rows are already in memory in
// compact form and a cell is decoded only when the view asks for it, so a list of 100 000 rows
// costs the view only the rows it paints.
#pragma once

#include "platform/db/dataset.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>
#include <functional>

class QItemSelectionModel;

namespace kp::db {

class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(Dataset* ds, QObject* parent = nullptr);
    Dataset* dataset() const { return ds_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Header text of a column (default: the field name).
    void setHeader(const QString& field, const QString& caption);
    // The text a cell shows (also used by filters and exports that want what the user sees).
    QString displayText(int row, int column) const;
    // The text a value of the dataset's column shows as (for rows before filtering).
    static QString textOf(const Dataset& ds, int column, const QVariant& value);

    // Editable in place: a cell of the current row takes a typed value into the dataset's edit
    // buffer (the row goes into edit mode); posting is left to whoever moves off the row.
    // Money columns are edited as their Turkish text; a lookup column is edited as its key
    // (its edit value is the row's key field, and a value set on it is written there).
    void setEditable(bool on) { editable_ = on; }
    bool isEditable() const { return editable_; }
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The background of a cell (dataset row, column); an invalid colour keeps the view's own.
    using CellBackground = std::function<QColor(int row, int column)>;
    void setCellBackground(CellBackground f);

private:
    QPointer<Dataset> ds_;
    QHash<QString, QString> captions_;
    CellBackground background_;
    bool editable_ = false;
};

// Keeps a view's current row and the dataset's current row together, both ways: clicking a
// row moves the dataset, and moving the dataset (next(), locate(), requery) moves the view.
// `proxyToSource` maps a view row to a dataset row when a sorting proxy sits between them
// (identity when empty), `sourceToProxy` the other way. Returns the connections' owner; it is
// destroyed with the selection model. `column` names the column the current cell takes when the
// dataset moves the view, given the current one (-1 when there is none); without it the current
// column stays, and the first column when there is none.
QObject* bindCurrentRow(Dataset* ds, QItemSelectionModel* selection,
                        std::function<int(int)> proxyToSource = {},
                        std::function<int(int)> sourceToProxy = {},
                        std::function<int(int)> column = {});

} // namespace kp::db
