/*
 * Writes the rows of a Qt item model to an .xlsx workbook through libxlsxwriter. Row 0 holds the
 * header texts, and each later row holds one model row across the chosen columns. Each cell is
 * given a spreadsheet type from the type its value carries, or from the shape of its text. Column
 * widths are tracked while the cells are written and set at the end. workbook_close writes the
 * file, and the returned text is empty on success or describes the failure. exportViewToXlsx picks
 * the columns from a table view and passes them to exportToXlsx.
 */
#include "platform/ui/xlsx_export.h"

#include "platform/money/para.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTableView>

#include <xlsxwriter.h>

#include <algorithm>

namespace kp::ui {

namespace {

// Money as the program shows it: "1.234,56", "-12,30", "0,5".
bool looksLikeMoney(const QString& s) {
    // Either thousands groups of three digits joined by dots, or bare digits, followed by a comma
    // and 1 to 4 decimals. "1.234,56" and "0,5" match; "0012" and "12.30" do not, so they stay
    // text.
    static const QRegularExpression re(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*,\\d{1,4}$|^-?\\d+,\\d{1,4}$"));
    return re.match(s).hasMatch();
}

lxw_datetime toLxw(const QDate& d, const QTime& t = QTime(0, 0)) {
    lxw_datetime x{};
    x.year = d.year();
    x.month = d.month();
    x.day = d.day();
    x.hour = t.hour();
    x.min = t.minute();
    // Milliseconds become a fraction of a second: 12 s 500 ms gives 12.5.
    x.sec = t.second() + t.msec() / 1000.0;
    return x;
}

QString lxwError(lxw_error e) {
    return QString::fromUtf8(lxw_strerror(e));
}

} // namespace

QString exportToXlsx(const QAbstractItemModel& model, const QString& filePath,
                     const XlsxExportOptions& options) {
    QList<int> columns = options.columns;
    // An empty column list exports every model column in model order.
    if (columns.isEmpty()) {
        for (int c = 0; c < model.columnCount(); ++c)
            columns.append(c);
    }
    const int role = options.role == 0 ? int(Qt::DisplayRole) : options.role;

    // Models that load lazily (SQL models) hand over every row first.
    auto& m = const_cast<QAbstractItemModel&>(model);
    // The const_cast is needed because fetching more rows changes the model. rowCount is read only
    // afterwards, so every row is counted.
    while (m.canFetchMore(QModelIndex()))
        m.fetchMore(QModelIndex());

    const QByteArray path = QDir::toNativeSeparators(filePath).toUtf8();
    lxw_workbook* wb = workbook_new(path.constData());
    if (!wb)
        return QStringLiteral("Dosya oluşturulamadı: %1").arg(filePath);
    // 31 characters is the longest sheet name the xlsx format allows. An empty name passes
    // nullptr, which lets the library choose its default name.
    const QByteArray sheetName = options.sheetName.left(31).toUtf8();
    lxw_worksheet* ws = workbook_add_worksheet(wb, sheetName.isEmpty() ? nullptr : sheetName.constData());

    lxw_format* header = workbook_add_format(wb);
    format_set_bold(header);
    lxw_format* money = workbook_add_format(wb);
    format_set_num_format(money, "#,##0.00");
    lxw_format* date = workbook_add_format(wb);
    format_set_num_format(date, "dd.mm.yyyy");
    lxw_format* dateTime = workbook_add_format(wb);
    format_set_num_format(dateTime, "dd.mm.yyyy hh:mm:ss");

    // Widths are indexed by position in columns, not by model column. Each starts at 8 characters.
    QList<int> widths(columns.size(), 8);
    auto widen = [&](int col, qsizetype len) {
        // A width is the text length plus 2, capped at 60, and never shrinks. A 5-character header
        // gives 7, so the width stays 8; a 70-character text gives 60.
        widths[col] = std::max<int>(widths[col], int(std::min<qsizetype>(len + 2, 60)));
    };

    for (int i = 0; i < columns.size(); ++i) {
        const QString h = model.headerData(columns[i], Qt::Horizontal, Qt::DisplayRole).toString();
        worksheet_write_string(ws, 0, lxw_col_t(i), h.toUtf8().constData(), header);
        widen(i, h.size());
    }

    const int rows = model.rowCount();
    for (int r = 0; r < rows; ++r) {
        // Data rows start at 1 because row 0 holds the headers.
        const lxw_row_t row = lxw_row_t(r + 1);
        for (int i = 0; i < columns.size(); ++i) {
            const lxw_col_t col = lxw_col_t(i);
            const QVariant v = model.data(model.index(r, columns[i]), role);
            // Invalid and null values leave the cell blank and do not widen the column.
            if (!v.isValid() || v.isNull())
                continue;
            const int type = v.metaType().id();
            // Para values are checked before the switch because they are a user type that no case
            // below matches.
            if (v.userType() == qMetaTypeId<kp::Para>()) {
                worksheet_write_number(ws, row, col, v.value<kp::Para>().toDouble(), money);
                widen(i, 12);
                continue;
            }
            switch (type) {
            case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
            case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort:
                worksheet_write_number(ws, row, col, v.toDouble(), nullptr);
                widen(i, v.toString().size());
                continue;
            case QMetaType::Double: case QMetaType::Float:
                worksheet_write_number(ws, row, col, v.toDouble(), nullptr);
                widen(i, 12);
                continue;
            case QMetaType::QDate: {
                const QDate d = v.toDate();
                if (d.isValid()) {
                    lxw_datetime x = toLxw(d);
                    worksheet_write_datetime(ws, row, col, &x, date);
                    widen(i, 10);
                }
                continue;
            }
            case QMetaType::QDateTime: {
                const QDateTime dt = v.toDateTime();
                if (dt.isValid()) {
                    lxw_datetime x = toLxw(dt.date(), dt.time());
                    worksheet_write_datetime(ws, row, col, &x, dateTime);
                    widen(i, 19);
                }
                continue;
            }
            case QMetaType::Bool:
                // Booleans do not widen their column.
                worksheet_write_boolean(ws, row, col, v.toBool() ? 1 : 0, nullptr);
                continue;
            default:
                break;
            }
            const QString s = v.toString();
            // Text shaped like money becomes a number only if Para::parse also accepts it;
            // otherwise it falls through and is written as a string.
            if (looksLikeMoney(s)) {
                if (const auto p = kp::Para::parse(s)) {
                    worksheet_write_number(ws, row, col, p->toDouble(), money);
                    widen(i, s.size());
                    continue;
                }
            }
            // An empty string writes no cell.
            if (!s.isEmpty())
                worksheet_write_string(ws, row, col, s.toUtf8().constData(), nullptr);
            widen(i, s.size());
        }
    }
    for (int i = 0; i < columns.size(); ++i)
        worksheet_set_column(ws, lxw_col_t(i), lxw_col_t(i), widths[i], nullptr);

    // workbook_close writes the file and frees the workbook, so most write errors only appear
    // here.
    const lxw_error err = workbook_close(wb);
    if (err != LXW_NO_ERROR)
        return QStringLiteral("Dosya kaydedilemedi: %1: %2").arg(filePath, lxwError(err));
    return QString();
}

QString exportViewToXlsx(const QTableView& view, const QString& filePath) {
    if (!view.model())
        return QStringLiteral("Aktarılacak veri yok.");
    XlsxExportOptions o;
    const QHeaderView* h = view.horizontalHeader();
    // Walks the header in visual order so the columns come out as the user has arranged them, and
    // skips hidden sections.
    for (int visual = 0; visual < h->count(); ++visual) {
        const int logical = h->logicalIndex(visual);
        if (!h->isSectionHidden(logical))
            o.columns.append(logical);
    }
    if (o.columns.isEmpty())
        return QStringLiteral("Aktarılacak sütun yok.");
    return exportToXlsx(*view.model(), filePath, o);
}

} // namespace kp::ui
