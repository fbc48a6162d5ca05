/*
 * Shows a Dataset in Qt item views and keeps the two in step. The model holds no rows of its own:
 * counts, cell text and captions are read from the dataset on each call. The dataset signals only
 * after its rows have changed, and the model replays those signals as resets, row inserts,
 * removals and data changes. setData undoes what textOf shows: it moves the dataset to the edited
 * row, turns a lookup into its key and typed money text into a Para, and writes into the edit
 * buffer. bindCurrentRow couples a selection model's current row with the dataset's through one
 * shared re-entry guard.
 */
#include "platform/db/dataset_model.h"
#include "platform/money/typed_amount.h"

#include "platform/report/format.h"

#include <QItemSelectionModel>
#include <QLocale>

namespace kp::db {

namespace {
// A value already held as a Para is returned directly; text or a number read from the column goes
// through Para::fromVariant.
kp::Para paraOf(const QVariant& v) {
    if (v.userType() == qMetaTypeId<kp::Para>())
        return v.value<kp::Para>();
    return kp::Para::fromVariant(v);
}
} // namespace

DatasetModel::DatasetModel(Dataset* ds, QObject* parent) : QAbstractTableModel(parent), ds_(ds) {
    // The dataset reports changes after making them; a reset or row signal pair after the
    // fact is what the views need to re-read.
    connect(ds, &Dataset::rowsReset, this, [this] { beginResetModel(); endResetModel(); });
    connect(ds, &Dataset::rowChanged, this, [this](int row) {
        // Rows outside the model are ignored; the max keeps the right edge from being -1 when the
        // dataset has no columns.
        if (row >= 0 && row < rowCount())
            Q_EMIT dataChanged(index(row, 0), index(row, std::max(0, columnCount() - 1)));
    });
    // Begin and end come back to back because the dataset has already inserted or removed the row
    // by the time it signals.
    connect(ds, &Dataset::rowInserted, this, [this](int row) { beginInsertRows({}, row, row); endInsertRows(); });
    connect(ds, &Dataset::rowRemoved, this, [this](int row) { beginRemoveRows({}, row, row); endRemoveRows(); });
}

int DatasetModel::rowCount(const QModelIndex& parent) const {
    // A closed dataset shows as an empty table; a valid parent gets 0 because the model is flat.
    if (parent.isValid() || !ds_ || !ds_->isOpen())
        return 0;
    return ds_->recordCount();
}

int DatasetModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid() || !ds_ || !ds_->isOpen())
        return 0;
    return ds_->fieldCount();
}

QString DatasetModel::displayText(int row, int column) const {
    if (!ds_)
        return QString();
    return textOf(*ds_, column, ds_->value(row, column));
}

// Checks run in a fixed order: nothing, the column's own format, the value's date type, the
// column's kind, then plain text. Because the date test comes before the kind, a QDate or
// QDateTime shows as a date whatever kind the column declares.
QString DatasetModel::textOf(const Dataset& ds, int column, const QVariant& v) {
    // Stored bytes (a picture) are no text: the cell shows none, as a printed list does.
    if (!v.isValid() || v.isNull() || ds.fieldKind(column) == ValueKind::Blob)
        return QString();
    // A column's own format (a price with four decimals, a time of day) wins; printed lists
    // use the same one, so the grid and the page agree.
    const QString format = ds.displayFormat(column);
    if (!format.isEmpty())
        return kp::report::formatValue(v, ds.fieldKind(column), ds.fieldScale(column), format);
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    default: break;
    }
    const ValueKind kind = ds.fieldKind(column);
    // NUMERIC values go through Para so their decimals print exactly, using the column's scale.
    if (kind == ValueKind::Numeric)
        return paraOf(v).toString(kp::report::defaultDecimals(kind, ds.fieldScale(column)));
    // A computed amount without a declared type (SQLite gives none for expressions) reads as
    // a floating-point number: shown like a declared float column.
    if (kind == ValueKind::Float || (kind == ValueKind::Unknown && v.typeId() == QMetaType::Double)) {
        // Built once and shared by every call: the Turkish locale's separators, always two
        // decimals.
        static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
        return tr.toString(v.toDouble(), 'f', 2);
    }
    return v.toString();
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !ds_)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return displayText(index.row(), index.column());
    case Qt::EditRole:
        // A lookup column is edited as its key (a drop-down of key and name pairs).
        if (ds_->isLookupField(index.column()))
            return ds_->value(index.row(), ds_->fieldIndex(ds_->lookupKeyField(index.column())));
        // Money is edited as the same text the cell shows, which setData parses back with
        // parseTypedAmount.
        if (ds_->fieldKind(index.column()) == ValueKind::Numeric)
            return displayText(index.row(), index.column());
        return ds_->value(index.row(), index.column());
    case Qt::TextAlignmentRole: {
        const ValueKind k = ds_->fieldKind(index.column());
        // The same test textOf uses for an untyped floating-point value, so a computed amount is
        // right-aligned like a number.
        const bool computedAmount =
            k == ValueKind::Unknown && ds_->value(index.row(), index.column()).typeId() == QMetaType::Double;
        if (k == ValueKind::Numeric || k == ValueKind::Float || k == ValueKind::Integer || computedAmount)
            return QVariant(int(Qt::AlignRight | Qt::AlignVCenter));
        return QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));
    }
    case Qt::BackgroundRole:
        if (background_)
            if (const QColor c = background_(index.row(), index.column()); c.isValid())
                return c;
        return {};
    default:
        return {};
    }
}

void DatasetModel::setCellBackground(CellBackground f) {
    background_ = std::move(f);
    // Only the background role of every cell is repainted; skipped for an empty table, where
    // index(0, 0) would be invalid.
    if (rowCount() > 0 && columnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (editable_ && index.isValid() && ds_)
        f |= Qt::ItemIsEditable;
    return f;
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!editable_ || role != Qt::EditRole || !index.isValid() || !ds_ || !ds_->isOpen())
        return false;
    // The dataset edits only its current row, so it is moved there first; when setRecNo leaves it
    // elsewhere (a pending edit that could not be posted), the second check refuses the value.
    if (index.row() != ds_->recNo())
        ds_->setRecNo(index.row());
    if (index.row() != ds_->recNo())
        return false;
    // A value set on a lookup column is its key: it goes into the row's key field.
    const int column = ds_->isLookupField(index.column()) ? ds_->fieldIndex(ds_->lookupKeyField(index.column()))
                                                          : index.column();
    if (column < 0)
        return false;
    QVariant v = value;
    const ValueKind kind = ds_->fieldKind(column);
    if (kind == ValueKind::Numeric && v.typeId() == QMetaType::QString) {
        if (v.toString().trimmed().isEmpty()) {
            v = QVariant();
        } else {
            // Typed into a cell: the money boxes' rule ("1.500" is fifteen hundred).
            const auto p = kp::parseTypedAmount(v.toString());
            // Text that is no amount is refused, and the dataset keeps its value.
            if (!p)
                return false;
            v = QVariant::fromValue(*p);
        }
    } else if (v.typeId() == QMetaType::QString && v.toString().isEmpty() && kind != ValueKind::Text) {
        v = QVariant();
    }
    // Only a row in Browse is put into Edit; an Insert or Edit in progress keeps its buffer.
    if (ds_->state() == Dataset::State::Browse)
        ds_->edit();
    ds_->setValue(ds_->fieldNames().at(column), v);
    return true;
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || !ds_)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal) {
        const QStringList names = ds_->fieldNames();
        if (section < 0 || section >= names.size())
            return {};
        // Captions are keyed upper-case, so setHeader matches field names without case, as the
        // dataset does.
        return captions_.value(names[section].toUpper(), names[section]);
    }
    return section + 1;
}

void DatasetModel::setHeader(const QString& field, const QString& caption) {
    // Stored even for a field the dataset lacks now, so it applies once such a column is open;
    // only a present column is signalled.
    captions_.insert(field.toUpper(), caption);
    if (ds_ && ds_->hasField(field)) {
        const int c = ds_->fieldIndex(field);
        Q_EMIT headerDataChanged(Qt::Horizontal, c, c);
    }
}

QObject* bindCurrentRow(Dataset* ds, QItemSelectionModel* selection,
                        std::function<int(int)> proxyToSource, std::function<int(int)> sourceToProxy,
                        std::function<int(int)> column) {
    // Parented to the selection model, so it is destroyed with it and Qt drops every connection it
    // is the context of.
    auto* owner = new QObject(selection);
    if (!proxyToSource)
        proxyToSource = [](int r) { return r; };
    if (!sourceToProxy)
        sourceToProxy = [](int r) { return r; };
    if (!column)
        column = [](int c) { return c < 0 ? 0 : c; };
    auto guard = std::make_shared<bool>(false); // breaks the loop between the two directions

    // Does nothing while the other direction runs. It leaves the view alone when the view already
    // stands on the row, so no currentRowChanged is raised for nothing.
    auto toView = [ds, selection, sourceToProxy, column, guard] {
        if (*guard || !selection->model())
            return;
        *guard = true;
        const int row = ds->recNo() >= 0 ? sourceToProxy(ds->recNo()) : -1;
        const QModelIndex cur = selection->currentIndex();
        if (row < 0) {
            selection->clearCurrentIndex();
        } else if (!cur.isValid() || cur.row() != row) {
            const QModelIndex idx = selection->model()->index(row, column(cur.isValid() ? cur.column() : -1));
            selection->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
        *guard = false;
    };
    QObject::connect(ds, &Dataset::currentRowChanged, owner, toView);
    // Queued so that it runs after the model, and any proxy above it, has finished resetting and
    // the rows exist again.
    QObject::connect(ds, &Dataset::rowsReset, owner, toView, Qt::QueuedConnection);
    QObject::connect(selection, &QItemSelectionModel::currentRowChanged, owner,
                     [ds, proxyToSource, guard, toView](const QModelIndex& current) {
                         // The guard ignores the change toView itself makes; an invalid index, as
                         // after clearCurrentIndex, moves nothing.
                         if (*guard || !current.isValid())
                             return;
                         *guard = true;
                         bool failed = false;
                         try {
                             const int row = proxyToSource(current.row());
                             if (row != ds->recNo())
                                 ds->setRecNo(row);
                         } catch (...) {
                             // A pending edit that could not be posted keeps the dataset on its
                             // row; exceptions must not cross the signal. The view goes back.
                             failed = true;
                         }
                         *guard = false;
                         // The guard is lowered first because toView returns at once while it is
                         // set; toView then puts the view back on the row the dataset kept.
                         if (failed)
                             toView();
                     });
    toView();
    return owner;
}

} // namespace kp::db
