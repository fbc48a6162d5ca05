/*
 * Presents a Dataset as a sortable, filterable table: a QTableView with a FilterHeader carrying
 * one search box per column, a footer of count and sum labels, and a bar naming the conditions set
 * in code. setDataset wraps the dataset in a DatasetModel and binds the view's current row to the
 * dataset's. Leaving a row first settles (posts) any pending edit. Typed filter texts and code
 * conditions (Range) are gathered into one predicate handed to the dataset. Column layout is
 * redone only when the dataset's field list changes, and a stored layout file can override it.
 */
#include "platform/ui/data_grid.h"

#include "platform/db/dberror.h"
#include "platform/db/dialect.h"
#include "platform/money/para.h"
#include "platform/report/format.h"
#include "platform/sys/paths.h"
#include "platform/ui/messages.h"
#include "platform/ui/xlsx_export.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmapCache>
#include <QSaveFile>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kp::ui {

using kp::db::Dataset;
using kp::db::DatasetModel;
using kp::db::ValueKind;

namespace {

// The first line of a layout file; restoreLayout ignores any file whose first line differs.
const QString kLayoutHeader = QStringLiteral("KestaneGrid 1");
// Set on a filter-row box while it shows a condition set in code rather than typed text.
constexpr const char* kConditionProperty = "codeCondition";

// Numbers, including Bool, compare as Para amounts. A QDate is taken at the start of its day, so a
// date and a datetime compare with each other. Any other kind compares as strings,
// case-sensitively. The result is negative, zero or positive.
int compareValues(const QVariant& a, const QVariant& b, ValueKind kind) {
    switch (kind) {
    case ValueKind::Integer: case ValueKind::Float: case ValueKind::Numeric: case ValueKind::Bool: {
        const kp::Para x = kp::Para::fromVariant(a), y = kp::Para::fromVariant(b);
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    case ValueKind::Date: case ValueKind::DateTime: {
        const QDateTime x = a.typeId() == QMetaType::QDate ? a.toDate().startOfDay() : a.toDateTime();
        const QDateTime y = b.typeId() == QMetaType::QDate ? b.toDate().startOfDay() : b.toDateTime();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    default:
        return QString::compare(a.toString(), b.toString());
    }
}

// The width a column starts with at least, so values that arrive later are not cut: a date,
// a date with its time, an amount of a hotel's size.
int valueWidth(const QFontMetrics& fm, ValueKind kind) {
    // Sample widths use digits of the widest layouts plus 16 pixels of padding; every other kind
    // asks for no minimum.
    const int pad = 16;
    switch (kind) {
    case ValueKind::Date: return fm.horizontalAdvance(QStringLiteral("00.00.0000")) + pad;
    case ValueKind::DateTime: return fm.horizontalAdvance(QStringLiteral("00.00.0000 00:00")) + pad;
    case ValueKind::Numeric: case ValueKind::Float: return fm.horizontalAdvance(QStringLiteral("-000.000,00")) + pad;
    default: return 0;
    }
}

// Text for a condition bound in the boxes and the bar: dd.MM.yyyy for dates, with HH:mm added for
// datetimes, Para by its own text, anything else through QVariant.
QString boundText(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    if (v.userType() == qMetaTypeId<kp::Para>())
        return v.value<kp::Para>().toString();
    return v.toString();
}

// Draws the picture column of a grid: the cell's own background and selection first (its text
// is empty), then the picture scaled into it, aspect kept. A scaled picture is kept in the
// pixmap cache by its bytes and size, so repainting does not decode it again.
class PictureDelegate : public QStyledItemDelegate {
public:
    // field_ points at the grid's pictureField_, so a later change of picture field takes effect
    // without a new delegate.
    PictureDelegate(DataGrid* grid, const QString* field) : QStyledItemDelegate(grid), grid_(grid), field_(field) {}
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        QStyledItemDelegate::paint(p, o, i);
        // Cells outside the picture column keep the normal drawing only.
        if (grid_->fieldOf(i.column()).compare(*field_, Qt::CaseInsensitive) != 0)
            return;
        const QByteArray bytes = i.data(Qt::EditRole).toByteArray();
        // Two pixels of inset on each side; a cell too small after that draws no picture.
        const QRect r = o.rect.adjusted(2, 2, -2, -2);
        if (bytes.isEmpty() || r.width() <= 0 || r.height() <= 0)
            return;
        // The key holds the bytes' hash and size and the target size, so a resized column scales
        // afresh under a new key.
        const QString key = QStringLiteral("kp-grid-picture-%1-%2-%3x%4")
                                .arg(qHash(bytes)).arg(bytes.size()).arg(r.width()).arg(r.height());
        QPixmap pm;
        if (!QPixmapCache::find(key, &pm)) {
            const QImage image = QImage::fromData(bytes);
            // Bytes that are no image leave the cell blank, and nothing goes into the cache.
            if (image.isNull())
                return;
            pm = QPixmap::fromImage(image.scaled(r.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
            QPixmapCache::insert(key, pm);
        }
        // The picture sits at the left, centred vertically: with a 60-pixel rect and a 40-pixel
        // picture it starts 10 pixels down.
        p->drawPixmap(r.left(), r.top() + (r.height() - pm.height()) / 2, pm);
    }

private:
    DataGrid* grid_;
    const QString* field_;
};

} // namespace

// The header with the filter row: one line editor under each section, moved with the
// sections; the editors sit in a bottom margin of the header.
class FilterHeader : public QHeaderView {
public:
    explicit FilterHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
        setSectionsClickable(true);
        setSectionsMovable(true);
        setHighlightSections(false);
        // Resizes and moves shift the sections, so the boxes are placed again; a change of section
        // count rebuilds the set of boxes.
        connect(this, &QHeaderView::sectionResized, this, [this] { place(); });
        connect(this, &QHeaderView::sectionMoved, this, [this] { place(); });
        connect(this, &QHeaderView::sectionCountChanged, this, [this] { rebuild(); });
    }

    // Called on each textChanged of a box, with the box's logical index. It is not called while
    // setEditorText blocks the box's signals.
    std::function<void(int logical, const QString& text)> onText;

    void setFilterVisible(bool on) {
        visible_ = on;
        // updateGeometries resets the bottom margin. updateGeometry then tells the layout that
        // sizeHint changed height.
        updateGeometries();
        place();
        updateGeometry();
    }
    bool filterVisible() const { return visible_; }
    void setPrompt(const QString& p) {
        prompt_ = p;
        for (auto* e : editors_)
            e->setPlaceholderText(p);
    }
    QString prompt() const { return prompt_; }
    // A box shows what was typed in it, or the condition set in code on its column (`condition`):
    // that one in italics, its whole text in the tip, and all of it selected when the box takes
    // the focus, so a key typed replaces it and Delete removes it.
    void setEditorText(int logical, const QString& text, bool condition = false) {
        if (logical < 0 || logical >= editors_.size())
            return;
        QLineEdit* e = editors_[logical];
        // Text set from code sends no textChanged, so showing a filter never loops back into
        // setColumnFilter.
        QSignalBlocker b(e);
        if (e->text() != text) {    // the box being typed in keeps its cursor
            e->setText(text);
            if (condition)
                e->setCursorPosition(0);    // a narrow box shows how the condition begins
        }
        // Read by eventFilter to decide whether focusing the box selects all of it.
        e->setProperty(kConditionProperty, condition);
        QFont f = e->font();
        f.setItalic(condition);
        e->setFont(f);
        e->setToolTip(condition ? text : QString());
    }
    QString editorText(int logical) const {
        return logical >= 0 && logical < editors_.size() ? editors_[logical]->text() : QString();
    }
    QLineEdit* editor(int logical) const {
        return logical >= 0 && logical < editors_.size() ? editors_[logical] : nullptr;
    }

    QSize sizeHint() const override {
        QSize s = QHeaderView::sizeHint();
        // The header grows by one box height while the filter row shows.
        if (visible_)
            s.setHeight(s.height() + editorHeight());
        return s;
    }

    // Boxes sit in the bottom strip at their sections' viewport positions, which follow scrolling
    // and moves. The box of a hidden section, or every box while the row is off, is hidden.
    void place() {
        const int h = editorHeight();
        const int y = height() - h;
        for (int i = 0; i < editors_.size(); ++i) {
            QLineEdit* e = editors_[i];
            const bool show = visible_ && !isSectionHidden(i);
            if (show)
                e->setGeometry(sectionViewportPosition(i), y, sectionSize(i), h);
            e->setVisible(show);
        }
    }

protected:
    bool eventFilter(QObject* o, QEvent* ev) override {
        // Selected after the click that gave the focus has placed the cursor.
        if (ev->type() == QEvent::FocusIn && o->property(kConditionProperty).toBool())
            if (auto* e = qobject_cast<QLineEdit*>(o))
                QTimer::singleShot(0, e, [e] {
                    // Checked again, since the box may have stopped showing a condition before the
                    // deferred call runs.
                    if (e->property(kConditionProperty).toBool())
                        e->selectAll();
                });
        return QHeaderView::eventFilter(o, ev);
    }
    void updateGeometries() override {
        // The bottom margin keeps the section labels above the strip the boxes occupy.
        setViewportMargins(0, 0, 0, visible_ ? editorHeight() : 0);
        QHeaderView::updateGeometries();
        place();
    }
    void resizeEvent(QResizeEvent* e) override {
        QHeaderView::resizeEvent(e);
        place();
    }

private:
    // One line of the header's font plus 8 pixels.
    int editorHeight() const { return fontMetrics().height() + 8; }
    void rebuild() {
        const int n = count();
        // Only the last boxes are removed and new ones appended, so each remaining box keeps the
        // logical index its lambda captured.
        while (editors_.size() > n)
            delete editors_.takeLast();
        while (editors_.size() < n) {
            auto* e = new QLineEdit(this);
            // The box's position in editors_ is its logical column; the textChanged handler
            // reports that index.
            const int logical = int(editors_.size());
            e->setPlaceholderText(prompt_);
            e->setFrame(false);
            e->setObjectName(QStringLiteral("FiltreSatiri%1").arg(logical));
            connect(e, &QLineEdit::textChanged, this, [this, logical](const QString& t) {
                if (onText)
                    onText(logical, t);
            });
            // The header filters each box's events, for the focus handling in eventFilter.
            e->installEventFilter(this);
            editors_.push_back(e);
        }
        updateGeometries();
    }

    QList<QLineEdit*> editors_;
    QString prompt_ = QStringLiteral("Arama için tıklayınız.");
    bool visible_ = true;
};

class GridView : public QTableView {
public:
    GridView(DataGrid* grid) : QTableView(grid), grid_(grid) {}

    // Takes what an open cell editor holds into the dataset and closes the editor.
    void commitEditor() {
        // The focused widget counts as the open editor only while the view edits and the widget
        // lies inside the view.
        QWidget* ed = QApplication::focusWidget();
        if (state() == EditingState && ed && isAncestorOf(ed)) {
            // commitData hands the editor to the delegate's setModelData; closing then without a
            // hint keeps the focus where it is.
            commitData(ed);
            closeEditor(ed, QAbstractItemDelegate::NoHint);
        }
    }

    void keyboardSearch(const QString& search) override {
        // Characters arriving within the platform's keyboard interval add up: "a" then "l" quickly
        // searches "al", while a pause starts a new word.
        if (!typed_.isValid() || typed_.elapsed() > QApplication::keyboardInputInterval())
            buffer_.clear();
        typed_.start();
        buffer_ += search;
        // The grid's own search replaces QTableView's, so matching uses the Turkish folding and
        // the dataset's current row.
        grid_->incrementalSearch(buffer_);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        Dataset* ds = grid_->ds_;
        // The row keys below apply only while the grid is editable and open, and while no cell
        // editor is open.
        if (grid_->isEditable() && ds && ds->isOpen() && state() != EditingState) {
            // Down on the last row, or in an empty dataset, appends a row instead of moving,
            // unless rows are fixed.
            if (e->key() == Qt::Key_Down && e->modifiers() == Qt::NoModifier && !grid_->rowsFixed_
                && (ds->isEmpty() || currentIndex().row() == model()->rowCount() - 1)) {
                grid_->appendRow();
                return;
            }
            if (e->key() == Qt::Key_Delete && (e->modifiers() & Qt::ControlModifier) && !grid_->rowsFixed_) {
                grid_->deleteCurrentRow();
                return;
            }
            // Escape drops a pending insert or edit, unless the owner has routed Escape to the
            // window.
            if (e->key() == Qt::Key_Escape && ds->state() != Dataset::State::Browse && !grid_->escToWindow_) {
                ds->cancel();
                return;
            }
        }
        // Enter in a cell editor ends the cell, which the delegate takes; the focus stays in the grid.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && state() == EditingState)
            return;
        // Enter and Escape belong to the window (next control, closing, clearing the filter).
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape) {
            // Ignoring the event lets it propagate to the parent widgets.
            e->ignore();
            return;
        }
        QTableView::keyPressEvent(e);
    }
    // Esc in a cell editor drops the cell (the delegate closes the editor reverting it); where Esc
    // belongs to the window, the key then goes on to it.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override {
        QTableView::closeEditor(editor, hint);
        // RevertModelCache is the hint an editor closed by Esc gives. The resent Escape, now
        // outside EditingState, is ignored and reaches the window.
        if (hint == QAbstractItemDelegate::RevertModelCache && grid_->escToWindow_) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(this, &esc);
        }
    }
    void contextMenuEvent(QContextMenuEvent* e) override {
        // Off any column, columnAt gives -1; fieldOf then returns empty and the sort actions are
        // disabled.
        const int column = columnAt(e->pos().x());
        QMenu* menu = grid_->createContextMenu(column, this);
        // The menu deletes itself on close, so each right-click builds a fresh one.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(e->globalPos());
    }
    // An editable grid frames its current cell: typing goes there, and the row selection alone
    // does not show which column that is.
    void paintEvent(QPaintEvent* e) override {
        QTableView::paintEvent(e);
        const QModelIndex cur = currentIndex();
        if (!grid_->isEditable() || !cur.isValid() || state() == EditingState)
            return;
        QPainter p(viewport());
        // A 2-pixel dotted frame in the highlighted-text colour stays visible on the selected
        // row's highlight.
        p.setPen(QPen(palette().color(QPalette::HighlightedText), 2, Qt::DotLine));
        p.drawRect(visualRect(cur).adjusted(2, 2, -2, -2));
    }
    void scrollContentsBy(int dx, int dy) override {
        QTableView::scrollContentsBy(dx, dy);
        // The header scrolls its sections, not the search boxes standing on it: they and the
        // footer are placed under their columns again.
        if (dx != 0) {
            grid_->header_->place();
            grid_->placeFooter();
        }
    }

private:
    DataGrid* grid_;
    QElapsedTimer typed_;
    QString buffer_;
};

// The grid starts read-only (no edit triggers) until setEditable; the view, footer and condition
// bar stack vertically with no gaps.
DataGrid::DataGrid(QWidget* parent) : QWidget(parent) {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    view_ = new GridView(this);
    view_->setObjectName(QStringLiteral("GridView"));
    header_ = new FilterHeader(view_);
    view_->setHorizontalHeader(header_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setAlternatingRowColors(true);
    // Rows have a fixed height of one text line plus 6 pixels; a picture column sets its own
    // height.
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 6);
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->verticalHeader()->hide();
    // Pixel scrolling keeps the boxes and footer labels aligned with partly scrolled sections.
    view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    header_->setStretchLastSection(true);
    lay->addWidget(view_);
    footer_ = new QWidget(this);
    footer_->setObjectName(QStringLiteral("GridFooter"));
    // One line of the grid's font plus 8 pixels, shown only when a count or sum is set.
    footer_->setFixedHeight(fontMetrics().height() + 8);
    footer_->setAutoFillBackground(true);
    footer_->setBackgroundRole(QPalette::Button);
    footer_->hide();
    lay->addWidget(footer_);
    // The bar that names the conditions set in code while they are in force: a column's box may
    // stand far to the right, out of view, and the rows the list leaves out must not go unnoticed.
    conditionBar_ = new QWidget(this);
    conditionBar_->setObjectName(QStringLiteral("GridConditionBar"));
    auto* bar = new QHBoxLayout(conditionBar_);
    bar->setContentsMargins(4, 1, 1, 1);
    conditionText_ = new QLabel(conditionBar_);
    conditionText_->setObjectName(QStringLiteral("GridConditionText"));
    auto* remove = new QToolButton(conditionBar_);
    remove->setObjectName(QStringLiteral("GridConditionRemove"));
    remove->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    remove->setToolTip(QStringLiteral("Filtreyi Kaldır"));
    remove->setAutoRaise(true);
    // Removes only the code conditions; filter texts typed in the boxes stay.
    connect(remove, &QToolButton::clicked, this, [this] { clearConditions(); });
    bar->addWidget(conditionText_);
    bar->addWidget(remove);
    bar->addStretch(1);
    conditionBar_->hide();
    lay->addWidget(conditionBar_);

    // A box typed in while no dataset is open has no field and is ignored.
    header_->onText = [this](int logical, const QString& text) {
        const QString f = fieldOf(logical);
        if (!f.isEmpty())
            setColumnFilter(f, text);
    };
    connect(header_, &QHeaderView::sectionClicked, this, [this](int logical) { headerClicked(logical); });
    connect(header_, &QHeaderView::sectionResized, this, [this] { placeFooter(); });
    connect(header_, &QHeaderView::sectionMoved, this, [this] { placeFooter(); });
    connect(view_, &QAbstractItemView::doubleClicked, this, [this] { Q_EMIT rowActivated(); });
}

DataGrid::~DataGrid() = default;

QTableView* DataGrid::view() const { return view_; }

void DataGrid::setDataset(Dataset* ds) {
    // Binding and model belong to the previous dataset and are dropped before anything of the new
    // one is built.
    if (binding_) {
        delete binding_;
        binding_ = nullptr;
    }
    delete model_;
    model_ = nullptr;
    ds_ = ds;
    // Clearing this forces applyColumns to lay the columns out anew, even if the new dataset has
    // the same fields.
    appliedFields_.clear();
    if (!ds)
        return;
    model_ = new DatasetModel(ds, this);
    // Captions given before a dataset was set are carried over to each new model.
    for (auto it = captions_.cbegin(); it != captions_.cend(); ++it)
        model_->setHeader(it.key(), it.value());
    view_->setModel(model_);
    // Leaving a row settles its pending edit first: a post the database refuses keeps the
    // dataset (and, through the binding, the view) on the row.
    binding_ = kp::db::bindCurrentRow(
        ds, view_->selectionModel(),
        [this](int row) {
            // Throwing Abort vetoes the row change, so the dataset stays on the row whose post
            // failed.
            if (!settle())
                throw kp::db::Abort();
            return row;
        },
        {}, [this](int column) { return shownColumn(column < 0 ? firstColumnInView() : column); });
    // A requery resets the model; applyColumns lays columns out again only when the field list
    // changed.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { applyColumns(); updateFooter(); });
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this] { updateFooter(); });
    connect(model_, &QAbstractItemModel::rowsRemoved, this, [this] { updateFooter(); });
    // Edited values change only sums, so the footer is rebuilt on data changes only when a sum is
    // shown.
    connect(model_, &QAbstractItemModel::dataChanged, this, [this] {
        if (!sumFields_.isEmpty())
            updateFooter();
    });
    // The model's editability follows whatever edit triggers the view already has.
    model_->setEditable(view_->editTriggers() != QAbstractItemView::NoEditTriggers);
    if (rowStyle_.when)
        applyRowStyle();
    // Filters and conditions set before the dataset apply to it at once.
    applyFilter();
    applyColumns();
    updateFooter();
}

QString DataGrid::fieldOf(int column) const {
    if (!ds_ || !ds_->isOpen() || column < 0 || column >= ds_->fieldCount())
        return QString();
    // The logical column is the dataset's field index, so the field list maps columns to names
    // directly.
    return ds_->fieldNames().at(column);
}

int DataGrid::columnOf(const QString& field) const {
    return ds_ && ds_->isOpen() ? ds_->fieldIndex(field) : -1;
}

void DataGrid::setColumns(const QStringList& fields) {
    // Clearing the applied key forces a new layout even though the dataset's fields are unchanged.
    columns_ = fields;
    appliedFields_.clear();
    applyColumns();
}

void DataGrid::setHiddenColumns(const QStringList& fields) {
    hiddenColumns_ = fields;
    appliedFields_.clear();
    applyColumns();
}

void DataGrid::setRowStyle(const QStringList& fields, const QColor& colour, std::function<bool(int row)> when) {
    rowStyle_ = {fields, colour, std::move(when)};
    if (model_)
        applyRowStyle();
}

void DataGrid::applyRowStyle() {
    // With no predicate the model's background callback is removed, so no cell is coloured.
    if (!rowStyle_.when) {
        model_->setCellBackground({});
        return;
    }
    // Only cells of the listed fields are coloured, each when when(row) holds: with fields
    // {"BAKIYE"} and when true for row 3, only that one cell of row 3 is coloured. A field missing
    // from the dataset gives -1 and matches no column.
    model_->setCellBackground([this](int row, int column) -> QColor {
        if (!ds_)
            return {};
        for (const QString& f : rowStyle_.fields)
            if (ds_->fieldIndex(f) == column)
                return rowStyle_.when(row) ? rowStyle_.colour : QColor();
        return {};
    });
}

void DataGrid::setPictureColumn(const QString& field, int rowHeight) {
    // The delegate is installed when no picture field is set yet; later calls only change the
    // field it reads through its pointer.
    if (pictureField_.isEmpty())
        view_->setItemDelegate(new PictureDelegate(this, &pictureField_));
    pictureField_ = field;
    // Every row takes the picture height, not only rows that hold pictures.
    view_->verticalHeader()->setDefaultSectionSize(rowHeight);
}

void DataGrid::setCaption(const QString& field, const QString& caption) {
    // Captions are stored upper-case, so later lookups ignore case.
    captions_.insert(field.toUpper(), caption);
    if (model_)
        model_->setHeader(field, caption);
}

void DataGrid::applyColumns() {
    if (!ds_ || !ds_->isOpen() || !model_) {
        // A closed dataset leaves the view without columns: the next open lays them out again.
        if (model_ && model_->columnCount() == 0)
            appliedFields_.clear();
        return;
    }
    const QStringList names = ds_->fieldNames();
    // The field names, joined, identify the layout. A requery with the same fields returns early
    // and keeps the user's widths, order and hidden columns.
    const QString key = names.join(QLatin1Char(','));
    if (key == appliedFields_)
        return;
    appliedFields_ = key;
    QHeaderView* h = view_->horizontalHeader();
    // Default layout: the chosen columns in their order, the rest hidden.
    int visual = 0;
    // With a chosen list, every column is hidden first. The listed ones are then shown in list
    // order, and names the query lacks are skipped.
    if (!columns_.isEmpty()) {
        for (int c = 0; c < names.size(); ++c)
            h->setSectionHidden(c, true);
        for (const QString& f : columns_) {
            const int c = ds_->fieldIndex(f);
            if (c < 0)
                continue;
            h->setSectionHidden(c, false);
            h->moveSection(h->visualIndex(c), visual++);
        }
    }
    // Hidden columns apply after the chosen list, so a field in both lists stays hidden.
    for (const QString& f : hiddenColumns_)
        if (const int c = ds_->fieldIndex(f); c >= 0)
            h->setSectionHidden(c, true);
    view_->resizeColumnsToContents();
    for (int c = 0; c < names.size(); ++c)
        h->resizeSection(c, std::clamp(h->sectionSize(c), std::max(70, valueWidth(view_->fontMetrics(), ds_->fieldKind(c))), 300));
    // A stored layout from the file overrides the defaults just set.
    applyLayout();
    // Each box is filled again with its field's filter or condition, now that columns may have
    // moved.
    for (const QString& n : names)
        showFilter(n.toUpper());
    // The sort indicator follows the dataset's own sort, which may come from the query or a stored
    // layout.
    const QString sf = ds_->sortField();
    const int sc = sf.isEmpty() ? -1 : ds_->fieldIndex(sf);
    h->setSortIndicatorShown(sc >= 0);
    if (sc >= 0)
        h->setSortIndicator(sc, ds_->sortOrder());
    currentToFirstColumn();
    header_->place();
    placeFooter();
}

// The column a current cell stands in: the given one while it is shown, else the first shown
// column, so that moving to a row never scrolls the grid sideways to a hidden or far column.
int DataGrid::shownColumn(int column) const {
    const QHeaderView* h = view_->horizontalHeader();
    // The column itself is returned while it is shown. Otherwise the leftmost shown column in
    // visual order is used. If all are hidden, the column itself is returned (never below 0).
    if (column >= 0 && column < h->count() && !h->isSectionHidden(column))
        return column;
    for (int v = 0; v < h->count(); ++v)
        if (const int c = h->logicalIndex(v); !h->isSectionHidden(c))
            return c;
    return std::max(column, 0);
}

// The first column standing wholly in view, -1 when none does. The rows read again (a filter
// typed, a requery) put the current cell there, so the grid stays where the user scrolled it
// sideways and the box being typed in stays in view.
int DataGrid::firstColumnInView() const {
    const QHeaderView* h = view_->horizontalHeader();
    // visualIndexAt(0) is the section under the left edge, possibly cut off; a section counts only
    // when it starts at or right of the edge. If nothing lies there, the search starts at 0.
    for (int v = std::max(0, h->visualIndexAt(0)); v < h->count(); ++v) {
        const int c = h->logicalIndex(v);
        if (!h->isSectionHidden(c) && h->sectionViewportPosition(c) >= 0)
            return c;
    }
    return -1;
}

// Columns laid out anew (another query, a stored layout): the current cell moves to the first
// shown column, so the grid opens at its left edge with its first columns in view, wherever the
// key column the cell stood in was put.
void DataGrid::currentToFirstColumn() {
    const QModelIndex cur = view_->currentIndex();
    if (!cur.isValid())
        return;
    const int first = shownColumn(-1);
    // The whole row is selected along with the new current cell, matching the row-selection
    // behaviour.
    if (first != cur.column())
        view_->selectionModel()->setCurrentIndex(cur.sibling(cur.row(), first),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The view scrolls back to its left edge in any case.
    view_->horizontalScrollBar()->setValue(0);
}

void DataGrid::applyLayout() {
    if (layout_.isEmpty() || !ds_ || !ds_->isOpen())
        return;
    QHeaderView* h = view_->horizontalHeader();
    int visual = 0;
    // Each stored column takes the next visual place in file order; columns absent from the file
    // keep their places after them.
    for (const LayoutColumn& lc : layout_) {
        const int c = ds_->fieldIndex(lc.field);
        if (c < 0)
            continue;     // a column the query no longer has
        h->setSectionHidden(c, lc.hidden);
        // A width of 0 or less (unreadable in the file) keeps the current width.
        if (lc.width > 0)
            h->resizeSection(c, lc.width);
        h->moveSection(h->visualIndex(c), visual++);
    }
}

// --- editing -----------------------------------------------------------------------------------

void DataGrid::setEditable(bool on) {
    // All usual triggers, so typing in a cell starts its editor.
    view_->setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                    | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                              : QAbstractItemView::NoEditTriggers);
    if (model_)
        model_->setEditable(on);
}

bool DataGrid::isEditable() const { return view_->editTriggers() != QAbstractItemView::NoEditTriggers; }

bool DataGrid::settle() {
    // Browse and Inactive have no pending row, so there is nothing to post.
    if (!ds_ || ds_->state() == Dataset::State::Browse || ds_->state() == Dataset::State::Inactive)
        return true;
    try {
        ds_->post();
        return true;
    } catch (const kp::db::Abort&) {
        // With dropRefused_ a refused post discards the edit and still lets the caller go on;
        // otherwise the caller is stopped.
        if (dropRefused_) {
            ds_->cancel();
            return true;
        }
        return false;
    } catch (const kp::db::DbError& e) {
        // Other errors are reported and also stop the caller.
        messages().warning(e.message());
    } catch (const std::exception& e) {
        messages().warning(QString::fromUtf8(e.what()));
    }
    return false;
}

void DataGrid::commitEditor() { view_->commitEditor(); }

bool DataGrid::postPending() {
    // The open cell's text must reach the dataset before the post, or the last typed cell would be
    // lost.
    view_->commitEditor();
    return settle();
}

void DataGrid::appendRow() {
    // A pending row is posted first; if that fails, no new row is added.
    if (!ds_ || !ds_->isOpen() || !settle())
        return;
    try {
        ds_->append();
    } catch (const kp::db::Abort&) {
    } catch (const kp::db::DbError& e) {
        messages().warning(e.message());
    }
    // The focus returns to the view so typing goes into the new row.
    view_->setFocus();
}

bool DataGrid::deleteCurrentRow() {
    if (!ds_ || !ds_->isOpen() || ds_->isEmpty())
        return false;
    // An unposted new row is dropped without asking, and counts as deleted.
    if (ds_->state() == Dataset::State::Insert) {
        ds_->cancel();
        return true;
    }
    if (!messages().yesNo(QStringLiteral("Kayıt Silmek\r\nKaydı Silmek İstiyormusunuz")))
        return false;
    try {
        // A pending edit is discarded before removing, so remove acts on the stored row.
        if (ds_->state() == Dataset::State::Edit)
            ds_->cancel();
        ds_->remove();
        return true;
    } catch (const kp::db::Abort&) {
    } catch (const kp::db::DbError& e) {
        messages().warning(e.message());
        // Another workstation changed or deleted the row: the list shows the rows as they are.
        if (e.isStaleRow())
            ds_->refresh();
    } catch (const std::exception& e) {
        messages().warning(QString::fromUtf8(e.what()));
    }
    return false;
}

// --- filter ------------------------------------------------------------------------------------

void DataGrid::setFilterRowVisible(bool on) { header_->setFilterVisible(on); }

void DataGrid::setFilterPrompt(const QString& prompt) { header_->setPrompt(prompt); }

void DataGrid::setColumnFilter(const QString& field, const QString& text) {
    const QString key = field.toUpper();
    // Typed text replaces any code condition on the same field; the field is compared without
    // case.
    const qsizetype lifted =
        ranges_.removeIf([&](const Range& r) { return r.field.compare(field, Qt::CaseInsensitive) == 0; });
    // The same text with no condition lifted changes nothing, so refiltering is skipped.
    if (filters_.value(key) == text && lifted == 0)
        return;
    if (text.isEmpty())
        filters_.remove(key);
    else
        filters_.insert(key, text);
    showFilter(key);
    applyFilter();
}

QString DataGrid::columnFilter(const QString& field) const { return filters_.value(field.toUpper()); }

void DataGrid::setCondition(const Range& condition) {
    // A field keeps at most one condition: the new one replaces any earlier one.
    ranges_.removeIf([&](const Range& r) { return r.field.compare(condition.field, Qt::CaseInsensitive) == 0; });
    // A condition with no bound only lifts; a real one removes the typed text on its field, so a
    // field has text or a condition, never both.
    if (condition.from.isValid() || condition.to.isValid() || condition.notEqual.isValid()) {
        filters_.remove(condition.field.toUpper());
        ranges_.push_back(condition);
    }
    showFilter(condition.field.toUpper());
    applyFilter();
}

// The words of a condition set in code, each with the name before it when one is given.
QStringList DataGrid::conditionParts(const Range& r, const QString& name) {
    // Each bound becomes one part. With from 100, to 500 and the name "Tutar", the parts are
    // "Tutar >= 100" and "Tutar <= 500".
    const QString lead = name.isEmpty() ? QString() : name + QLatin1Char(' ');
    QStringList parts;
    if (r.from.isValid())
        parts << lead + QStringLiteral(">= ") + boundText(r.from);
    if (r.to.isValid())
        parts << lead + QStringLiteral("<= ") + boundText(r.to);
    if (r.notEqual.isValid())
        parts << lead + QStringLiteral("<> ") + boundText(r.notEqual);
    return parts;
}

void DataGrid::showFilter(const QString& key) {
    // A field that is not a column of the open dataset has no box to show it in.
    const int c = columnOf(key);
    if (c < 0)
        return;
    for (const Range& r : ranges_)
        if (r.field.toUpper() == key) {
            header_->setEditorText(c, conditionParts(r, {}).join(QStringLiteral(" ve ")), true);
            return;
        }
    header_->setEditorText(c, filters_.value(key));
}

void DataGrid::setRange(const QString& field, const QVariant& from, const QVariant& to) {
    setCondition({field, from, to, {}});
}

void DataGrid::setNotEqual(const QString& field, const QVariant& value) { setCondition({field, {}, {}, value}); }

void DataGrid::clearConditions() {
    if (ranges_.isEmpty())
        return;
    // The copy lists the fields whose boxes need resetting; showFilter reads ranges_, which is
    // already empty by then.
    const QList<Range> lifted = ranges_;
    ranges_.clear();
    for (const Range& r : lifted)
        showFilter(r.field.toUpper());
    applyFilter();
}

void DataGrid::clearFilter() {
    if (filters_.isEmpty() && ranges_.isEmpty())
        return;
    filters_.clear();
    ranges_.clear();
    // Boxes are emptied only for the fields of an open dataset; with none open, only the stored
    // filters go.
    if (ds_ && ds_->isOpen())
        for (int c = 0; c < ds_->fieldCount(); ++c)
            header_->setEditorText(c, QString());
    applyFilter();
}

bool DataGrid::hasFilter() const { return !filters_.isEmpty() || !ranges_.isEmpty(); }

QString DataGrid::captionOf(const QString& field) const {
    const QString c = captions_.value(field.toUpper());
    // A field without a caption is named by itself.
    return c.isEmpty() ? field : c;
}

QString DataGrid::filterText() const {
    QStringList parts;
    // In the grid's column order, so the line reads like the grid.
    QStringList order;
    if (ds_ && ds_->isOpen()) {
        const QHeaderView* h = view_->horizontalHeader();
        for (int v = 0; v < h->count(); ++v)
            order << ds_->fieldNames().at(h->logicalIndex(v)).toUpper();
    }
    for (auto it = filters_.cbegin(); it != filters_.cend(); ++it)
        if (!order.contains(it.key()))
            order << it.key();
    auto condition = [&](const Range& r) { parts << conditionParts(r, captionOf(r.field)); };
    for (const QString& f : order) {
        if (filters_.contains(f))
            parts << QStringLiteral("%1 içinde \"%2\"").arg(captionOf(f), filters_.value(f));
        for (const Range& r : ranges_)
            if (r.field.toUpper() == f)
                condition(r);
    }
    for (const Range& r : ranges_)
        if (!order.contains(r.field.toUpper()))
            condition(r);
    return parts.join(QStringLiteral(" ve "));
}

void DataGrid::showConditions() {
    QStringList parts;
    for (const Range& r : ranges_)
        parts << conditionParts(r, captionOf(r.field));
    conditionText_->setText(QStringLiteral("Filtre: ") + parts.join(QStringLiteral(" ve ")));
    // The bar shows only while a condition is in force; typed filters already show in their boxes.
    conditionBar_->setVisible(!parts.isEmpty());
}

void DataGrid::applyFilter() {
    // The bar is updated first, so it is right even with no dataset.
    showConditions();
    if (!ds_)
        return;
    // A pending row that cannot be posted leaves the dataset's filter as it was.
    if (!settle())
        return;
    if (filters_.isEmpty() && ranges_.isEmpty()) {
        ds_->setFiltered(false);
        ds_->setFilter({});
        Q_EMIT filterChanged();
        return;
    }
    struct Text { QString field; QString needle; };
    QList<Text> texts;
    for (auto it = filters_.cbegin(); it != filters_.cend(); ++it)
        texts.push_back({it.key(), kp::db::trFold(it.value())});
    // The predicate holds copies, so later changes to the grid's filters leave it as it is until
    // applyFilter runs again.
    const QList<Range> ranges = ranges_;
    auto pred = [texts, ranges](const Dataset& ds, int raw) {
        for (const Text& t : texts) {
            const int c = ds.fieldIndex(t.field);
            if (c < 0)
                continue;
            // Matching uses the text the cell displays (formatted numbers, looked-up names) and
            // looks for the needle anywhere in it.
            const QString shown = DatasetModel::textOf(ds, c, ds.rawValue(raw, c));
            if (!kp::db::trFold(shown).contains(t.needle))
                return false;
        }
        for (const Range& r : ranges) {
            // A field the dataset lacks is ignored rather than filtering out every row.
            const int c = ds.fieldIndex(r.field);
            if (c < 0)
                continue;
            const QVariant v = ds.rawValue(raw, c);
            // An empty value fails every condition, even one that only excludes a value.
            if (v.isNull() || !v.isValid())
                return false;
            const ValueKind k = ds.fieldKind(c);
            if (r.from.isValid() && compareValues(v, r.from, k) < 0)
                return false;
            if (r.to.isValid() && compareValues(v, r.to, k) > 0)
                return false;
            if (r.notEqual.isValid() && compareValues(v, r.notEqual, k) == 0)
                return false;
        }
        return true;
    };
    if (ds_->filtered()) {
        ds_->setFilter(pred);
    } else {
        ds_->setFilter(pred);
        ds_->setFiltered(true);
    }
    Q_EMIT filterChanged();
}

// --- sorting and searching ---------------------------------------------------------------------

void DataGrid::sortBy(const QString& field, Qt::SortOrder order) {
    // The pending row is posted before resorting; an empty field clears the sort.
    if (!ds_ || !settle())
        return;
    ds_->setSortField(field, order);
    const int c = columnOf(field);
    QHeaderView* h = view_->horizontalHeader();
    // The indicator shows only for a field the grid has as a column.
    h->setSortIndicatorShown(c >= 0);
    if (c >= 0)
        h->setSortIndicator(c, order);
}

void DataGrid::clearSort() { sortBy(QString()); }

void DataGrid::headerClicked(int logical) {
    const QString f = fieldOf(logical);
    if (f.isEmpty())
        return;
    const bool same = ds_->sortField().compare(f, Qt::CaseInsensitive) == 0;
    // A header on the field already sorted ascending turns it descending. Any other click,
    // including a third one, sorts ascending.
    sortBy(f, same && ds_->sortOrder() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
}

bool DataGrid::incrementalSearch(const QString& prefix) {
    if (!ds_ || !ds_->isOpen() || ds_->isEmpty() || prefix.isEmpty())
        return false;
    int column = view_->currentIndex().isValid() ? view_->currentIndex().column() : -1;
    // The current column is used while shown; otherwise the first visual column is used.
    if (column < 0 || view_->isColumnHidden(column))
        column = view_->horizontalHeader()->logicalIndex(0);
    // If that one is hidden too, visual order is walked to the first shown column.
    for (int v = 0; column >= 0 && view_->isColumnHidden(column) && v < view_->horizontalHeader()->count(); ++v)
        column = view_->horizontalHeader()->logicalIndex(v);
    const QString needle = kp::db::trFold(prefix);
    const int n = ds_->recordCount();
    const int start = std::max(0, ds_->recNo());
    for (int i = 0; i < n; ++i) {
        // The search starts at the current row and wraps: with 10 rows and row 7 current it tries
        // 7, 8, 9, 0, … 6. Starting at the current row keeps it while more letters still match it.
        const int row = (start + i) % n;
        if (kp::db::trFold(model_->displayText(row, column)).startsWith(needle)) {
            // Moving to the found row first posts any pending edit; a refused post ends the search
            // unmoved.
            if (!settle())
                return false;
            ds_->setRecNo(row);
            view_->setCurrentIndex(model_->index(row, column));
            return true;
        }
    }
    return false;
}

// --- footer --------------------------------------------------------------------------------------

void DataGrid::setFooterCount(const QString& field) {
    countField_ = field;
    updateFooter();
}

void DataGrid::setFooterSum(const QString& field) {
    // A field is summed once, however often it is set, compared without case.
    if (!sumFields_.contains(field, Qt::CaseInsensitive))
        sumFields_ << field;
    updateFooter();
}

QString DataGrid::footerText(const QString& field) const { return footerTexts_.value(field.toUpper()); }

void DataGrid::updateFooter() {
    footerTexts_.clear();
    // The footer shows only when a count or a sum is set.
    const bool any = !countField_.isEmpty() || !sumFields_.isEmpty();
    footer_->setVisible(any);
    if (!any)
        return;
    const bool open = ds_ && ds_->isOpen();
    const int n = open ? ds_->recordCount() : 0;
    if (!countField_.isEmpty())
        footerTexts_.insert(countField_.toUpper(), QString::number(n));
    for (const QString& f : sumFields_) {
        const int c = open ? ds_->fieldIndex(f) : -1;
        // A sum field the dataset lacks gets an empty text, so its old label is not left standing.
        if (c < 0) {
            footerTexts_.insert(f.toUpper(), QString());
            continue;
        }
        kp::Para sum;
        // Values are added as Para amounts.
        for (int r = 0; r < n; ++r)
            sum += kp::Para::fromVariant(ds_->value(r, c));
        const ValueKind k = ds_->fieldKind(c);
        // Integer columns show the whole number; other kinds use the column's display format and
        // decimal places.
        footerTexts_.insert(f.toUpper(), k == ValueKind::Integer ? QString::number(sum.whole())
                                                                 : kp::report::formatAmount(sum, ds_->displayFormat(c),
                                                                       kp::report::defaultDecimals(k, ds_->fieldScale(c))));
    }
    placeFooter();
}

void DataGrid::placeFooter() {
    // With no footer shown and no texts, no label needs hiding.
    if (!footer_->isVisible() && footerTexts_.isEmpty())
        return;
    for (auto it = footerLabels_.begin(); it != footerLabels_.end(); ++it)
        it.value()->hide();
    if (!ds_ || !ds_->isOpen())
        return;
    const QHeaderView* h = view_->horizontalHeader();
    // The footer and the viewport share no origin, so the viewport's offset and the frame width
    // line the labels up under the sections.
    const int x0 = view_->viewport()->x() + view_->frameWidth() - 1;
    for (auto it = footerTexts_.cbegin(); it != footerTexts_.cend(); ++it) {
        const int c = ds_->fieldIndex(it.key());
        if (c < 0 || h->isSectionHidden(c))
            continue;
        QLabel*& l = footerLabels_[it.key()];
        if (!l) {
            l = new QLabel(footer_);
            l->setObjectName(QStringLiteral("Altbilgi_") + it.key());
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            l->setFrameShape(QFrame::StyledPanel);
            l->setFrameShadow(QFrame::Sunken);
        }
        l->setText(it.value());
        // A label spans its section less one pixel at each edge, and moves with sideways
        // scrolling.
        l->setGeometry(x0 + h->sectionViewportPosition(c) + 1, 1, h->sectionSize(c) - 2, footer_->height() - 2);
        l->show();
    }
}

// --- layout file ---------------------------------------------------------------------------------

void DataGrid::setLayoutName(const QString& name) {
    layoutName_ = name;
    // A hidden grid restores the named layout in showEvent; a visible one does so now.
    layoutRestored_ = false;
    if (isVisible())
        restoreLayout();
}

QString DataGrid::layoutPath() const {
    // An empty name has no file, and saving and restoring do nothing.
    return layoutName_.isEmpty() ? QString() : kp::sys::Paths::filePath(layoutName_ + QStringLiteral(".grid"));
}

bool DataGrid::saveLayout() {
    if (layoutName_.isEmpty() || !ds_ || !ds_->isOpen())
        return false;
    // QSaveFile writes to a temporary file, and commit replaces the old layout only when the whole
    // file was written.
    QSaveFile f(layoutPath());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&f);
    out.setEncoding(QStringConverter::Utf8);
    out << kLayoutHeader << '\n';
    if (!ds_->sortField().isEmpty())
        out << "sort=" << ds_->sortField().toUpper() << ';'
            << (ds_->sortOrder() == Qt::DescendingOrder ? "desc" : "asc") << '\n';
    const QHeaderView* h = view_->horizontalHeader();
    const QStringList names = ds_->fieldNames();
    for (int v = 0; v < h->count(); ++v) {
        const int c = h->logicalIndex(v);
        out << "column=" << names.at(c).toUpper() << ';' << h->sectionSize(c) << ';'
            << (h->isSectionHidden(c) ? 1 : 0) << '\n';
    }
    out.flush();
    return f.commit();
}

void DataGrid::restoreLayout() {
    // Marked first, so showEvent does not try again even when there is no file or it cannot be
    // read.
    layoutRestored_ = true;
    if (layoutName_.isEmpty())
        return;
    QFile f(layoutPath());
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    if (in.readLine().trimmed() != kLayoutHeader)
        return;     // another format or an older version: the default layout stays
    QList<LayoutColumn> cols;
    QString sortField;
    Qt::SortOrder sortOrder = Qt::AscendingOrder;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        const int eq = line.indexOf(QLatin1Char('='));
        // Lines without '=' and unknown keys are skipped.
        if (eq < 0)
            continue;
        const QString key = line.left(eq);
        const QStringList v = line.mid(eq + 1).split(QLatin1Char(';'));
        if (key == QLatin1String("column") && v.size() == 3 && !v[0].isEmpty()) {
            LayoutColumn lc;
            lc.field = v[0];
            lc.width = v[1].toInt();
            lc.hidden = v[2] == QLatin1String("1");
            cols << lc;
        } else if (key == QLatin1String("sort") && v.size() == 2) {
            sortField = v[0];
            sortOrder = v[1] == QLatin1String("desc") ? Qt::DescendingOrder : Qt::AscendingOrder;
        }
    }
    // A read error leaves the current layout unchanged.
    if (in.status() != QTextStream::Ok)
        return;
    layout_ = cols;
    // Clearing the applied key makes applyColumns lay the columns out again with the restored
    // layout.
    appliedFields_.clear();
    if (ds_) {
        // The stored sort is taken only when the dataset is closed or still has that field.
        if (!sortField.isEmpty() && (!ds_->isOpen() || ds_->hasField(sortField)))
            ds_->setSortField(sortField, sortOrder);
        applyColumns();
    }
}

void DataGrid::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!layoutRestored_)
        restoreLayout();
    // Labels are placed now that the view has its real geometry.
    placeFooter();
}

// --- export and menu -----------------------------------------------------------------------------

QString DataGrid::exportTo(const QString& path) const {
    // Without a model there is nothing to export; a message text is returned instead.
    if (!model_)
        return QStringLiteral("Liste boş.");
    return exportViewToXlsx(*view_, path);
}

void DataGrid::addMenuAction(QAction* action) { menuActions_ << action; }

QMenu* DataGrid::createContextMenu(int column, QWidget* parent) {
    auto* menu = new QMenu(parent);
    const QString f = fieldOf(column);
    // Both sort actions act on the column under the pointer and are disabled when no column was
    // hit.
    QAction* asc = menu->addAction(QStringLiteral("Artan Sırala"), this, [this, f] { sortBy(f, Qt::AscendingOrder); });
    QAction* desc = menu->addAction(QStringLiteral("Azalan Sırala"), this, [this, f] { sortBy(f, Qt::DescendingOrder); });
    asc->setEnabled(!f.isEmpty());
    desc->setEnabled(!f.isEmpty());
    QAction* none = menu->addAction(QStringLiteral("Sıralamayı Kaldır"), this, [this] { clearSort(); });
    none->setEnabled(ds_ && !ds_->sortField().isEmpty());
    menu->addSeparator();
    QMenu* cols = menu->addMenu(QStringLiteral("Sütunlar"));
    if (ds_ && ds_->isOpen() && model_) {
        QHeaderView* h = view_->horizontalHeader();
        for (int v = 0; v < h->count(); ++v) {
            const int c = h->logicalIndex(v);
            QAction* a = cols->addAction(model_->headerData(c, Qt::Horizontal).toString());
            a->setCheckable(true);
            a->setChecked(!h->isSectionHidden(c));
            // Toggling hides or shows the section directly, without touching the chosen or hidden
            // column lists; boxes and footer follow.
            connect(a, &QAction::toggled, this, [this, c](bool on) {
                view_->horizontalHeader()->setSectionHidden(c, !on);
                header_->place();
                placeFooter();
            });
        }
    }
    menu->addAction(QStringLiteral("Sütun Genişliklerini Sığdır"), this, [this] {
        // Widths fit the content with no floor or cap, unlike the initial layout.
        view_->resizeColumnsToContents();
        header_->place();
        placeFooter();
    });
    menu->addAction(QStringLiteral("Filtreyi Temizle"), this, [this] { clearFilter(); })->setEnabled(hasFilter());
    bool sep = false;
    for (const auto& a : menuActions_) {
        // Null entries in the added actions are skipped.
        if (!a)
            continue;
        // A separator goes in once, before the first added action, and only when there is one.
        if (!sep) {
            menu->addSeparator();
            sep = true;
        }
        menu->addAction(a);
    }
    return menu;
}

} // namespace kp::ui
