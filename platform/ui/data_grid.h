// DataGrid: the list grid of every window — a table view over a Dataset (through a
// DatasetModel) with the current row bound both ways, a filter row, header-click sorting,
// incremental search, a footer with the count and sums, a layout file, spreadsheet export and
// a context menu. Read-only by default; editable in place on request.
//
// The filter row and the sort order belong to the dataset itself (Dataset::setFilter,
// Dataset::setSortField): the rows the dataset shows, in their order, are exactly the rows the
// grid shows, so the footer, the export, printing and any code walking the dataset agree.
//
//   DataGrid grid(this);
//   grid.setDataset(&DMSTOK->QLOGLISTE);
//   grid.setColumns({"LOGID", "TARIH", "KULLANICI"});
//   grid.setFooterCount("LOGID");
//   grid.setLayoutName("logListe");          // "logListe.grid" in the program folder
#pragma once

#include "platform/db/dataset.h"
#include "platform/db/dataset_model.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QTableView;

namespace kp::ui {

class GridView;
class FilterHeader;

class DataGrid : public QWidget {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    // The dataset shown (not owned); its filter and sort order are set by the grid.
    void setDataset(kp::db::Dataset* ds);
    kp::db::Dataset* dataset() const { return ds_; }
    kp::db::DatasetModel* model() const { return model_; }
    QTableView* view() const;

    // Shown columns in their default order (others hidden); empty: every field.
    void setColumns(const QStringList& fields);
    // Columns of that order hidden in the default layout; the column menu can show them.
    void setHiddenColumns(const QStringList& fields);
    // A row style: the colour the cells of `fields` take on the rows where `when` holds for the
    // dataset's row (its number in the dataset).
    void setRowStyle(const QStringList& fields, const QColor& colour, std::function<bool(int row)> when);
    void setCaption(const QString& field, const QString& caption);
    // A column of stored pictures (the bytes of an image file, read by content): each cell
    // draws its picture scaled into it, aspect kept; every row is `rowHeight` pixels high, so
    // a picture never makes the grid grow. An empty or unreadable value leaves the cell blank.
    void setPictureColumn(const QString& field, int rowHeight);
    // Field name of a model column, and the column of a field (-1 when missing).
    QString fieldOf(int column) const;
    int columnOf(const QString& field) const;

    // In-place editing: leaving a row posts it, Down on the last row appends one, Ctrl+Del
    // deletes the current row after the question, Esc drops the pending change.
    void setEditable(bool on);
    bool isEditable() const;
    // Cells are edited but rows are neither appended (Down on the last row) nor deleted (Ctrl+Del).
    void setRowsFixed(bool on) { rowsFixed_ = on; }
    // A row whose post the dataset refuses silently (kp::db::Abort) is dropped instead of kept.
    void setDropRefusedRows(bool on) { dropRefused_ = on; }
    // Posts a pending edit of the current row. A database error is shown and keeps the row in
    // edit; false then. True when nothing was pending.
    bool postPending();
    // Takes what an open cell editor holds into the dataset's edit buffer (no post).
    void commitEditor();
    // Esc belongs to the window also while editing (off by default, when Esc drops the pending
    // change): a cell being typed is dropped, the values already entered stay pending, and the
    // key goes on to the window, which posts them or drops them as it closes.
    void setEscapeToWindow(bool on) { escToWindow_ = on; }
    // Asks "Kayıt Silmek\r\nKaydı Silmek İstiyormusunuz" and deletes the current row on yes; a
    // row another workstation changed or deleted since it was read is refused with the message
    // and the rows are read again (Dataset::refresh).
    bool deleteCurrentRow();
    void appendRow();

    // Filter row. A column's text matches rows whose shown text contains it, both folded the
    // Turkish way; columns are AND-ed, and conditions set in code too.
    // A column has one filter: the text typed in its box, or a condition set in code (a range or
    // a not-equal), each replacing the other. The box shows a condition while it is in force, in
    // the words the printed filter line uses ("<> 0,00"); typing in the box changes it into the
    // typed text, and emptying the box removes it alone. While a condition set in code is in
    // force a bar under the grid names it ("Filtre: Tutar <> 0,00"), whatever column is in
    // view, and its button removes the conditions set in code, the typed texts staying. A
    // condition that is the window's own and no filter of the user's belongs to the dataset
    // instead (Dataset::setBaseFilter).
    void setFilterRowVisible(bool on);
    void setFilterPrompt(const QString& prompt);     // default "Arama için tıklayınız."
    void setColumnFilter(const QString& field, const QString& text);
    QString columnFilter(const QString& field) const;
    // Rows whose value of the field lies within [from, to]; an invalid bound is open; with both
    // invalid the field's condition goes (a typed text stays).
    void setRange(const QString& field, const QVariant& from, const QVariant& to);
    // Rows whose value of the field is not `value`. A row without a value passes no condition
    // set in code. "Filtreyi Temizle" clears the conditions with the typed filters.
    void setNotEqual(const QString& field, const QVariant& value);
    void clearFilter();
    bool hasFilter() const;
    // A readable line for the printed page, e.g. `Kullanıcı içinde "ali" ve Tarih >= 01.03.2026`
    // or `ODAUCTL <> 0,00`.
    QString filterText() const;

    // Sorting (also by clicking a header): the current row stays on its record.
    void sortBy(const QString& field, Qt::SortOrder order = Qt::AscendingOrder);
    void clearSort();

    // Moves to the first row, from the current one on, whose text in the current column starts
    // with the prefix (folded). Typing in the grid does this with the keys typed in a row.
    bool incrementalSearch(const QString& prefix);

    // Footer: the number of shown rows under one field, sums under others (money as Para).
    void setFooterCount(const QString& field);
    void setFooterSum(const QString& field);
    QString footerText(const QString& field) const;

    // Layout file "<name>.grid" in the program folder: column order, widths, hidden columns
    // and the sort. Restored when the grid is first shown; a missing, unreadable or outdated
    // file leaves the default layout, silently. "" (default): no layout file.
    void setLayoutName(const QString& name);
    QString layoutPath() const;
    bool saveLayout();
    void restoreLayout();

    // Writes every shown row, visible columns in shown order, to an .xlsx file; "" on success,
    // otherwise the error text.
    QString exportTo(const QString& path) const;

    // The list's own items at the end of the context menu.
    void addMenuAction(QAction* action);
    // Builds the context menu (sort, columns, fit widths, the list's items) for the column.
    QMenu* createContextMenu(int column, QWidget* parent);

Q_SIGNALS:
    void rowActivated();           // double click on a row
    void filterChanged();

protected:
    void showEvent(QShowEvent* e) override;

private:
    friend class GridView;
    void applyFilter();
    void applyColumns();
    void applyLayout();
    int shownColumn(int column) const;
    int firstColumnInView() const;
    void currentToFirstColumn();
    void applyRowStyle();
    void updateFooter();
    void placeFooter();
    void headerClicked(int logical);
    bool settle();

    QPointer<kp::db::Dataset> ds_;
    kp::db::DatasetModel* model_ = nullptr;
    GridView* view_ = nullptr;
    FilterHeader* header_ = nullptr;
    QWidget* footer_ = nullptr;
    QObject* binding_ = nullptr;
    QStringList columns_;
    QStringList hiddenColumns_;
    struct RowStyle { QStringList fields; QColor colour; std::function<bool(int)> when; };
    RowStyle rowStyle_;
    QHash<QString, QString> captions_;
    QString pictureField_;
    QHash<QString, QString> filters_;                      // upper-case field -> text
    struct Range { QString field; QVariant from, to, notEqual; };
    QList<Range> ranges_;
    // The field's one condition set in code, replacing its typed text or the condition it had;
    // an empty one clears the condition.
    void setCondition(const Range& condition);
    static QStringList conditionParts(const Range& r, const QString& name);
    // Writes the field's filter (upper-case name) into its box of the filter row.
    void showFilter(const QString& key);
    // The bar under the grid naming the conditions set in code; its button lifts them alone.
    void showConditions();
    void clearConditions();
    QString captionOf(const QString& field) const;
    QWidget* conditionBar_ = nullptr;
    QLabel* conditionText_ = nullptr;
    QString countField_;
    QStringList sumFields_;
    QHash<QString, QString> footerTexts_;                  // upper-case field -> text
    QHash<QString, QLabel*> footerLabels_;
    QString layoutName_;
    bool layoutRestored_ = false;
    bool dropRefused_ = false;
    bool escToWindow_ = false;
    bool rowsFixed_ = false;
    QString appliedFields_;                                // the field set the columns were set for
    struct LayoutColumn { QString field; int width = -1; bool hidden = false; };
    QList<LayoutColumn> layout_;
    QList<QPointer<QAction>> menuActions_;
};

} // namespace kp::ui
