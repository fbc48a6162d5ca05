// Spreadsheet export of a table model to an .xlsx file (libxlsxwriter).
//
// Every row of the model is written (not only what a view shows), with the header texts as
// the first row. Numbers are written as numbers, QDate/QDateTime as dates, money displayed
// the Turkish way ("1.234,56", "-12,30") as numbers with two decimals; other values as text
// (codes such as "0012" keep their leading zeros).
#pragma once

#include <QList>
#include <QString>

class QAbstractItemModel;
class QTableView;

namespace kp::ui {

struct XlsxExportOptions {
    QList<int> columns;                            // model columns in order; empty: all
    QString sheetName = QStringLiteral("Sayfa1");
    int role = 0;                                   // Qt::DisplayRole
};

// Writes the file; returns "" on success, otherwise the error text.
QString exportToXlsx(const QAbstractItemModel& model, const QString& filePath,
                     const XlsxExportOptions& options = {});

// The view's model with the view's visible columns in their shown order.
QString exportViewToXlsx(const QTableView& view, const QString& filePath);

} // namespace kp::ui
