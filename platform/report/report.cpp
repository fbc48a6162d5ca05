/*
 * Turns a template and named data sources into a Document, and lays that document out on paged
 * devices. Renderer walks the template's node tree. It formats field values through formatValue,
 * repeats loop bodies over dataset rows, and writes HTML for the body, the page header and the
 * page footer. A list at the top level of the body is kept as a ListTable rather than as HTML.
 * paintPages measures the header and footer, flows the body onto pages with BodyFlow (text
 * documents cut at the page height, lists row by row through ListLayout) and fills in page numbers
 * on each page. The same painting serves printers, PDF files and the text capture behind the
 * preview's search.
 */
#include "platform/report/report.h"

#include "platform/report/format.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QBuffer>
#include <QDateTime>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QTextDocument>
#include <QToolBar>
#include <QUrl>

namespace kp::report {

// ---- Sources ------------------------------------------------------------------------------------

void Sources::add(const QString& name, kp::db::Dataset& dataset) {
    // Names match without regard to case through the upper-cased key. Adding a name a second time
    // replaces its entry in place: it keeps its position in list_ but loses any rows or columns
    // set before.
    const QString key = name.toUpper();
    Source s{name, &dataset, std::nullopt, {}};
    if (index_.contains(key)) {
        list_[index_.value(key)] = s;
        return;
    }
    index_.insert(key, list_.size());
    list_.push_back(s);
}

void Sources::add(const QString& name, kp::db::Dataset& dataset, const QVector<int>& rows) {
    add(name, dataset);
    // The row subset is set after add, because add resets the entry.
    list_[index_.value(name.toUpper())].rows = rows;
}

// A name that was never added is ignored.
void Sources::setColumns(const QString& name, const QList<QPair<QString, QString>>& columns) {
    const auto it = index_.constFind(name.toUpper());
    if (it != index_.constEnd())
        list_[*it].columns = columns;
}

const Sources::Source* Sources::find(const QString& name) const {
    const auto it = index_.constFind(name.toUpper());
    return it == index_.constEnd() ? nullptr : &list_[*it];
}

QStringList Sources::names() const {
    QStringList out;
    for (const Source& s : list_)
        out << s.name;
    return out;
}

// ---- rendering ----------------------------------------------------------------------------------

namespace {

// Stand-ins for the page number and count in page bands, replaced page by page. Values
// cannot carry them: they are removed from every printed value.
const QChar PageMark(0xE000);
const QChar PagesMark(0xE001);

QString unmarked(QString s) {
    s.remove(PageMark);
    s.remove(PagesMark);
    return s;
}

// The page marks are removed before escaping, so only marks the renderer writes itself reach
// pageBand. "\r\n" is replaced before "\n", so a Windows line break becomes one <br/> and not two.
QString escaped(const QString& text) {
    QString s = unmarked(text).toHtmlEscaped();
    s.replace(QLatin1String("\r\n"), QLatin1String("<br/>"));
    s.replace(QLatin1Char('\n'), QLatin1String("<br/>"));
    return s;
}

// Searches both branches of every If, at any depth. Nodes with an empty source do not count.
bool refersToOther(const std::vector<Node>& nodes, const QString& upperName) {
    for (const Node& n : nodes) {
        if (!n.source.isEmpty() && n.source.toUpper() != upperName)
            return true;
        if (refersToOther(n.children, upperName) || refersToOther(n.elseChildren, upperName))
            return true;
    }
    return false;
}

// A list printed by {{table}}: its captions, the printed text of every cell (row by row) and
// the "Toplam" row. A list at the top of the body is laid out row by row on the pages; inside
// other markup it goes into the text as an HTML table.
struct ListTable {
    struct Column {
        QString caption;
        bool right = false;   // numbers
    };
    std::vector<Column> columns;
    std::vector<QString> cells;   // rows × columns
    std::vector<QString> sums;    // empty: no "Toplam" row
    // cells is stored row by row, so the cell at row r and column c is at r × columns + c. A list
    // with no columns has no rows.
    int rows() const { return columns.empty() ? 0 : int(cells.size() / columns.size()); }
};

// The body: HTML and lists, in print order.
struct BodyPart {
    QString html;
    std::shared_ptr<const ListTable> list;
};

// In the sums row, a cell with a sum is right-aligned and bold. A first cell with no sum shows
// "Toplam", and every other cell without a sum is left empty.
QString listHtml(const ListTable& t) {
    QString out = QStringLiteral("<table class=\"liste\" width=\"100%\" cellspacing=\"0\" cellpadding=\"2\" border=\"1\" "
                                 "style=\"border-collapse: collapse; border-color: #999;\"><thead><tr bgcolor=\"#e6e6e6\">");
    for (const ListTable::Column& c : t.columns)
        out += (c.right ? QStringLiteral("<th align=\"right\">") : QStringLiteral("<th align=\"left\">")) + escaped(c.caption)
            + QStringLiteral("</th>");
    out += QStringLiteral("</tr></thead>");
    const size_t n = t.columns.size();
    for (size_t i = 0; i < t.cells.size(); ++i) {
        if (i % n == 0)
            out += QStringLiteral("<tr>");
        out += (t.columns[i % n].right ? QStringLiteral("<td align=\"right\">") : QStringLiteral("<td>")) + escaped(t.cells[i])
            + QStringLiteral("</td>");
        // A row's tag closes after its last column, so each row spans exactly columns.size()
        // cells.
        if (i % n == n - 1)
            out += QStringLiteral("</tr>");
    }
    if (!t.sums.empty()) {
        out += QStringLiteral("<tr bgcolor=\"#f2f2f2\">");
        for (size_t i = 0; i < n; ++i)
            out += !t.sums[i].isEmpty() ? QStringLiteral("<td align=\"right\"><b>") + escaped(t.sums[i]) + QStringLiteral("</b></td>")
                                        : (i == 0 ? QStringLiteral("<td><b>Toplam</b></td>") : QStringLiteral("<td></td>"));
        out += QStringLiteral("</tr>");
    }
    return out + QStringLiteral("</table>");
}

// True when the HTML leaves no table, list, block or text style open, so what follows starts
// on its own at the left margin of the body.
bool closedMarkup(const QString& html) {
    // Counts opening tags minus closing tags among block and style tags; self-closed tags such as
    // <b/> are skipped. <br> and <img> are not in the list, so they never count. "<b>x</b><table>"
    // ends at depth 1 and is not closed.
    static const QRegularExpression tag(QStringLiteral(
        "<\\s*(/?)\\s*(table|tr|td|th|thead|tbody|div|center|blockquote|ul|ol|li|dl|dd|dt|font|span|b|i|u|s|strong|em|a|pre|h[1-6])\\b[^>]*?(/?)>"),
        QRegularExpression::CaseInsensitiveOption);
    int depth = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(3).isEmpty())
            continue;   // <b/>
        depth += m.captured(1).isEmpty() ? 1 : -1;
    }
    return depth <= 0;
}

} // namespace

// The rendered result: body parts in print order, header and footer HTML that still hold the page
// marks, images that <img> tags name, the page setup and the title.
struct Document::Impl {
    std::vector<BodyPart> body;
    QString header, footer;
    QList<QPair<QString, QImage>> images;
    PageSetup setup;
    QString title;
};

namespace {

class Renderer {
public:
    Renderer(const Template& t, const Sources& s, Document::Impl& out) : t_(t), s_(s), out_(out) {}

    // The body is rendered first, then the header, then the footer. All three share states_, and
    // every loop puts its state row back when it ends. A TemplateError or any other exception
    // still puts every dataset back on its saved record before it is rethrown.
    void run() {
        // Remember where every source stands, to put it back afterwards.
        std::vector<std::pair<QPointer<kp::db::Dataset>, int>> saved;
        for (const auto& src : s_.all())
            if (src.dataset && src.dataset->isOpen())
                saved.emplace_back(src.dataset, src.dataset->recNo());
        try {
            nodes(t_.body(), body_);
            // What remains of body_ after the last separate list becomes the final part, even when
            // it is empty; BodyFlow skips blank parts.
            out_.body.push_back({std::move(body_), {}});
            nodes(t_.pageHeader(), out_.header);
            nodes(t_.pageFooter(), out_.footer);
        } catch (...) {
            restore(saved);
            throw;
        }
        restore(saved);
    }

private:
    // One per source, kept in states_ under the upper-cased name and created on the first node
    // that uses the source.
    struct State {
        const Sources::Source* src = nullptr;
        int row = -1;      // row of the enclosing loop; -1: the dataset's current row
    };

    // A dataset is moved back only when it still exists (the QPointer is cleared when it is
    // deleted), is open and stands somewhere else.
    static void restore(const std::vector<std::pair<QPointer<kp::db::Dataset>, int>>& saved) {
        for (const auto& [ds, row] : saved)
            if (ds && ds->isOpen() && row >= 0 && ds->recNo() != row)
                ds->setRecNo(row);
    }

    // The first use of a source looks it up in Sources. An unknown name throws a TemplateError
    // that carries the node's line.
    State& state(const Node& n) {
        const QString key = n.source.toUpper();
        auto it = states_.find(key);
        if (it != states_.end())
            return *it;
        const Sources::Source* src = s_.find(n.source);
        if (!src)
            throw TemplateError(TemplateError::Kind::UnknownName, t_.fileName(), n.line,
                                QStringLiteral("bilinmeyen ad \"%1\"").arg(n.source));
        State st;
        st.src = src;
        return *states_.insert(key, st);
    }

    // Null when the dataset is gone or closed; callers then print nothing, a zero sum or a zero
    // count.
    kp::db::Dataset* dataset(const State& st) const {
        kp::db::Dataset* ds = st.src->dataset;
        return ds && ds->isOpen() ? ds : nullptr;
    }

    // A row subset is filtered to indexes inside the record count, keeping its order and any
    // duplicates. With 4 records, {5, -1, 2} gives {2}. Without a subset, every row from 0 to n-1
    // is used.
    QVector<int> rowsOf(const State& st) const {
        kp::db::Dataset* ds = dataset(st);
        if (!ds)
            return {};
        const int n = ds->recordCount();
        if (st.src->rows) {
            QVector<int> r;
            r.reserve(st.src->rows->size());
            for (int x : *st.src->rows)
                if (x >= 0 && x < n)
                    r << x;
            return r;
        }
        QVector<int> r(n);
        for (int i = 0; i < n; ++i)
            r[i] = i;
        return r;
    }

    int column(const Node& n, kp::db::Dataset* ds) const {
        const int c = ds->fieldIndex(n.field);
        if (c < 0)
            throw TemplateError(TemplateError::Kind::UnknownName, t_.fileName(), n.line,
                                QStringLiteral("bilinmeyen alan \"%1.%2\"").arg(n.source, n.field));
        return c;
    }

    // The value of a field node and its column's kind; null when the source has no row.
    QVariant value(const Node& n, kp::db::ValueKind* kind = nullptr, int* scale = nullptr, QString* format = nullptr) {
        State& st = state(n);
        kp::db::Dataset* ds = dataset(st);
        if (!ds)
            return QVariant();
        const int c = column(n, ds);
        if (kind)
            *kind = ds->fieldKind(c);
        if (scale)
            *scale = ds->fieldScale(c);
        if (format)
            *format = ds->displayFormat(c);
        // Outside any loop over this source the row is -1, so the dataset's current record is
        // read.
        const int row = st.row >= 0 ? st.row : ds->recNo();
        return ds->value(row, c);
    }

    // A field's value against a template's text: numbers as numbers ("1" is 1,00), everything
    // else as text with the spaces at its ends ignored; NULL is the empty text.
    static bool sameValue(const QVariant& v, const QString& text) {
        QString own;
        if (v.isValid() && !v.isNull())
            own = v.userType() == qMetaTypeId<kp::Para>() ? v.value<kp::Para>().toSql(4) : v.toString().trimmed();
        if (own == text.trimmed())
            return true;
        const std::optional<kp::Para> a = kp::Para::parsePlain(own);
        const std::optional<kp::Para> b = kp::Para::parsePlain(text.trimmed());
        return a && b && *a == *b;
    }

    void nodes(const std::vector<Node>& list, QString& out) {
        for (const Node& n : list)
            node(n, out);
    }

    void node(const Node& n, QString& out) {
        switch (n.type) {
        case Node::Type::Text:
            out += n.text;
            return;
        case Node::Type::Field: {
            kp::db::ValueKind kind = kp::db::ValueKind::Unknown;
            int scale = 0;
            QString own;   // the column's own format, when the template gives none
            const QVariant v = value(n, &kind, &scale, &own);
            // The template's format wins over the column's display format. The formatted text is
            // HTML-escaped and stripped of page marks.
            out += escaped(formatValue(v, kind, scale, n.format.isEmpty() ? own : n.format));
            return;
        }
        // Adds up every row of the source, or of its row subset, wherever the node stands inside a
        // loop. NULLs add nothing, and a closed dataset sums to 0. Integer columns print as
        // grouped whole numbers unless a format is given; other columns print with two decimals.
        case Node::Type::Sum: {
            State& st = state(n);
            kp::db::Dataset* ds = dataset(st);
            kp::Para total;
            kp::db::ValueKind kind = kp::db::ValueKind::Numeric;
            if (ds) {
                const int c = column(n, ds);
                kind = ds->fieldKind(c);
                for (int r : rowsOf(st))
                    total += kp::Para::fromVariant(ds->value(r, c));
            }
            out += escaped(kind == kp::db::ValueKind::Integer ? formatAmount(total, n.format.isEmpty() ? QStringLiteral("#,##0") : n.format, 0)
                                                              : formatAmount(total, n.format));
            return;
        }
        // The count uses the same rows a loop would visit, so a row subset limits it.
        case Node::Type::Count: {
            State& st = state(n);
            out += escaped(formatInteger(rowsOf(st).size(), n.format));
            return;
        }
        case Node::Type::RowNum:
            // The counter of the innermost enclosing loop, starting at 1; empty outside any loop.
            out += rownum_.empty() ? QString() : QString::number(rownum_.back());
            return;
        case Node::Type::Page:
            // The marks are replaced page by page in pageBand, once the page count is known.
            out += PageMark;
            return;
        case Node::Type::Pages:
            out += PagesMark;
            return;
        case Node::Type::Now:
            // The time of rendering, shown as "dd.MM.yyyy HH:mm" unless a format is given.
            out += escaped(formatValue(QDateTime::currentDateTime(), kp::db::ValueKind::DateTime, 0, n.format));
            return;
        // A null value or bytes that QImage cannot decode print nothing.
        case Node::Type::Image: {
            const QVariant v = value(n);
            if (!v.isValid() || v.isNull())
                return;
            QImage img;
            const QByteArray bytes = v.toByteArray();
            if (!img.loadFromData(bytes))
                return;
            // The image is registered under a numbered name in out_.images. textDocument adds
            // every registered image as a resource, so the <img src> resolves in every text
            // document.
            const QString name = QStringLiteral("kp-resim-%1").arg(out_.images.size() + 1);
            out_.images.append({name, img});
            QString tag = QStringLiteral("<img src=\"%1\"").arg(name);
            if (n.width > 0)
                tag += QStringLiteral(" width=\"%1\"").arg(n.width);
            if (n.height > 0)
                tag += QStringLiteral(" height=\"%1\"").arg(n.height);
            out += tag + QStringLiteral(" />");
            return;
        }
        case Node::Type::Table:
            table(n, out);
            return;
        // There are three forms. With no field, the test is whether the source has rows. With an
        // operator, "=" tests equality and any other operator tests inequality. Otherwise the
        // value is tested for truth: numeric text is true when it is not zero ("0.00" is false),
        // other text when it is not empty, and a QDate when it is valid.
        case Node::Type::If: {
            bool yes = false;
            if (n.field.isEmpty()) {
                State& st = state(n);
                yes = !rowsOf(st).isEmpty();
            } else if (!n.compareOp.isEmpty()) {
                const bool same = sameValue(value(n), n.compareValue);
                yes = n.compareOp == QLatin1String("=") ? same : !same;
            } else {
                const QVariant v = value(n);
                if (v.isValid() && !v.isNull()) {
                    bool ok = false;
                    const double d = v.toString().trimmed().toDouble(&ok);
                    yes = ok ? d != 0.0 : !v.toString().trimmed().isEmpty();
                    if (v.typeId() == QMetaType::QDate)
                        yes = v.toDate().isValid();
                }
            }
            nodes(yes ? n.children : n.elseChildren, out);
            return;
        }
        case Node::Type::Each: {
            State& st = state(n);
            kp::db::Dataset* ds = dataset(st);
            if (!ds)
                return;
            const QVector<int> rows = rowsOf(st);
            // Details and other sources read in the body follow this source's current row.
            const bool move = refersToOther(n.children, n.source.toUpper());
            // Restoring the saved row lets a loop nested inside another loop over the same source
            // hand the outer row back.
            const int saved = st.row;
            rownum_.push_back(0);
            for (int r : rows) {
                if (move && ds->recNo() != r)
                    ds->setRecNo(r);
                // The state is looked up again rather than through st, because the body may add
                // new sources to states_, and inserting into a QHash can invalidate references to
                // its values.
                state(n).row = r;
                ++rownum_.back();
                nodes(n.children, out);
            }
            rownum_.pop_back();
            state(n).row = saved;
            return;
        }
        }
    }

    // A whole list: the grid's columns (else the template's, else every column), a heading row
    // repeated on each page, one row per printed row, and the sums of the amount columns.
    void table(const Node& n, QString& out) {
        State& st = state(n);
        kp::db::Dataset* ds = dataset(st);
        if (!ds)
            return;
        struct Col { int index; kp::db::ValueKind kind; int scale; bool amount; kp::Para sum; QString format; };
        std::vector<Col> cols;
        auto list = std::make_shared<ListTable>();
        // Blob columns never appear in a list.
        auto addCol = [&](int c, const QString& caption) {
            const kp::db::ValueKind k = ds->fieldKind(c);
            if (k == kp::db::ValueKind::Blob)
                return;
            // Numbers that name something (ID, FOLYONO, MNO) print plain; rates are not summed.
            const QString f = ds->fieldNames().at(c).toUpper();
            // An Integer column named ID or ending in NO is given the format "0", so it prints
            // without grouping.
            const bool number = k == kp::db::ValueKind::Integer && (f == QLatin1String("ID") || f.endsWith(QLatin1String("NO")));
            // Numeric and Float columns are summed, except when the caption contains '%'.
            const bool amount = (k == kp::db::ValueKind::Numeric || k == kp::db::ValueKind::Float) && !caption.contains(QLatin1Char('%'));
            cols.push_back({c, k, ds->fieldScale(c), amount, kp::Para(), number ? QStringLiteral("0") : ds->displayFormat(c)});
            // The caption loses any page marks. Amounts and integers are right-aligned.
            list->columns.push_back({unmarked(caption), amount || k == kp::db::ValueKind::Integer});
        };
        // Columns set on the source with setColumns win over the template's columns. Fields the
        // dataset does not have are skipped.
        const auto& wanted = !st.src->columns.isEmpty() ? st.src->columns : n.columns;
        for (const auto& [f, caption] : wanted) {
            const int c = ds->fieldIndex(f);
            if (c >= 0)
                addCol(c, caption);
        }
        // When no wanted column exists, every non-blob column is used, with its field name as the
        // caption.
        if (cols.empty())
            for (int c = 0; c < ds->fieldCount(); ++c)
                addCol(c, ds->fieldNames().at(c));
        const QVector<int> rows = rowsOf(st);
        list->cells.reserve(size_t(rows.size()) * cols.size());
        for (int r : rows) {
            for (Col& c : cols) {
                const QVariant v = ds->value(r, c.index);
                if (c.amount)
                    c.sum += kp::Para::fromVariant(v);
                // Cells go in row by row, matching the layout ListTable::rows relies on; page
                // marks are removed from every cell.
                list->cells.push_back(unmarked(formatValue(v, c.kind, c.scale, c.format)));
            }
        }
        // A sums row is added only when at least one column is summed. Columns that are not summed
        // get an empty text.
        if (std::any_of(cols.begin(), cols.end(), [](const Col& c) { return c.amount; }))
            for (const Col& c : cols)
                list->sums.push_back(c.amount ? formatAmount(c.sum, c.format, defaultDecimals(c.kind, c.scale)) : QString());
        // A list at the top of the body goes on the pages row by row; inside other markup it is
        // part of that markup.
        if (&out == &body_ && !cols.empty() && closedMarkup(out)) {
            out_.body.push_back({std::move(body_), {}});
            body_.clear();
            out_.body.push_back({{}, std::move(list)});
            return;
        }
        out += listHtml(*list);
    }

    const Template& t_;
    const Sources& s_;
    Document::Impl& out_;
    QHash<QString, State> states_;
    std::vector<int> rownum_;
    QString body_;   // the body's HTML since the last list laid out on its own
};

} // namespace

Document render(const Template& tmpl, const Sources& sources) {
    Document doc;
    // The page setup is copied before rendering. A TemplateError from the renderer reaches the
    // caller, and no document is returned.
    doc.d->setup = tmpl.setup();
    Renderer(tmpl, sources, *doc.d).run();
    return doc;
}

// ---- Document ----------------------------------------------------------------------------------

Document::Document() : d(std::make_unique<Impl>()) {}
Document::~Document() = default;
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;
// A copy gets its own Impl, while the lists themselves, held by shared pointers to const, are
// shared between the copies.
Document::Document(const Document& o) : d(std::make_unique<Impl>(*o.d)) {}
Document& Document::operator=(const Document& o) {
    if (this != &o)
        d = std::make_unique<Impl>(*o.d);
    return *this;
}

QPageLayout Document::pageLayout() const { return d->setup.pageLayout(); }
// Lists laid out on their own are turned back into HTML tables. Page marks stay in the text.
QString Document::bodyHtml() const {
    QString html;
    for (const BodyPart& part : d->body)
        html += part.list ? listHtml(*part.list) : part.html;
    return html;
}
QString Document::title() const { return d->title; }
void Document::setTitle(const QString& title) { d->title = title; }

namespace {

// The layout measures on the target device, so sizes are in that device's units. The document
// margin is zero so that the body starts at the page's paint rect. The images are registered
// before setHtml, so <img> tags find them.
std::unique_ptr<QTextDocument> textDocument(const QString& html, const Document::Impl& d, QPaintDevice* dev, double width) {
    auto doc = std::make_unique<QTextDocument>();
    doc->setUndoRedoEnabled(false);
    doc->documentLayout()->setPaintDevice(dev);
    QFont font(d.setup.fontFamily);
    font.setPointSizeF(d.setup.fontSize);
    doc->setDefaultFont(font);
    doc->setDocumentMargin(0);
    for (const auto& [name, img] : d.images)
        doc->addResource(QTextDocument::ImageResource, QUrl(name), img);
    doc->setHtml(html);
    doc->setTextWidth(width);
    return doc;
}

QString pageBand(QString html, int page, int pages) {
    html.replace(PageMark, QString::number(page));
    html.replace(PagesMark, QString::number(pages));
    return html;
}

// The text colour is forced to black, and only the clip rectangle is drawn.
void drawDoc(QPainter& p, QTextDocument& doc, const QRectF& clip) {
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.palette.setColor(QPalette::Text, Qt::black);
    ctx.clip = clip;
    doc.documentLayout()->draw(&p, ctx);
}

// The text of a list's cell as HTML shows it: runs of spaces as one, lines trimmed, a line
// break where the value has one.
QString cellText(const QString& value) {
    QString out;
    out.reserve(value.size());
    bool space = false;
    for (const QChar ch : value) {
        if (ch == QLatin1Char('\n')) {
            while (out.endsWith(QLatin1Char(' ')))
                out.chop(1);
            out += QChar::LineSeparator;
            space = false;
        } else if (ch == QLatin1Char(' ') || ch == QLatin1Char('\t') || ch == QLatin1Char('\r')) {
            space = !out.isEmpty() && out.back() != QChar::LineSeparator;
        } else {
            if (space)
                out += QLatin1Char(' ');
            space = false;
            out += ch;
        }
    }
    return out;
}

// A list laid out on one device. Its geometry is measured from a small text document that
// holds the list's heading, a few rows that show the row and line heights and, for every
// column, the cells that set its width: the list looks as the whole table laid out by a text
// document would, without laying out every row through one.
class ListLayout {
public:
    // The fonts are bound to the device so that metrics match the painted text. measureCells must
    // run before measureSample, because the sample rows use widest_ and widestWord_. Each row's
    // line count is the largest over its cells, and the sums row is included.
    ListLayout(const ListTable& t, const Document::Impl& d, QPaintDevice* dev, double width)
        : t_(t), dev_(dev), n_(int(t.columns.size())) {
        font_ = QFont(QFont(d.setup.fontFamily), dev);
        font_.setPointSizeF(d.setup.fontSize);
        bold_ = font_;
        bold_.setBold(true);
        measureCells();
        measureSample(d, width);
        lines_.resize(size_t(t.rows()) + (t.sums.empty() ? 0 : 1), 1);
        for (int r = 0; r < int(lines_.size()); ++r)
            for (int c = 0; c < n_; ++c)
                lines_[r] = std::max(lines_[r], lineCount(r, c));
    }

    int rows() const { return int(lines_.size()); }   // the "Toplam" row included
    // A row's height, from the top of its content to the next row's.
    double pitch(int row) const { return rowH_ + (lines_[row] - 1) * lineH_; }
    double headingPitch() const { return headH_; }
    double headingTop() const { return headTop_; }   // the heading's content below the list's top
    double afterLast() const { return after_; }      // the content that follows, below the last row's
    // The padding and half the grid line below the last row's content, which may hang below the
    // page's body.
    double boxBelow() const { return pad_ + border_ / 2; }

    // Paints the heading with its content top at y, then rows [from, to) below it.
    void paint(QPainter& p, double y, int from, int to) const {
        // The heading is painted on every piece, so continuation pages repeat it above their rows.
        const double top = y;
        paintRow(p, -1, y, headH_);
        y += headH_;
        for (int r = from; r < to; ++r) {
            paintRow(p, r, y, pitch(r));
            y += pitch(r);
        }
        // The grid: a line above and below every row, and between the columns.
        p.save();
        p.setPen(QPen(QColor(0x99, 0x99, 0x99), border_ / 2, Qt::SolidLine, Qt::FlatCap));
        // The outer grid lines lie one padding and half a line width outside the first and last
        // columns' content.
        const double x0 = left_.front() - pad_ - border_ / 2;
        const double x1 = left_.back() + width_.back() + pad_ + border_ / 2;
        double ly = top - pad_ - border_ / 2;
        p.drawLine(QPointF(x0, ly), QPointF(x1, ly));
        ly += headH_;
        p.drawLine(QPointF(x0, ly), QPointF(x1, ly));
        for (int r = from; r < to; ++r) {
            ly += pitch(r);
            p.drawLine(QPointF(x0, ly), QPointF(x1, ly));
        }
        const double y0 = top - pad_ - border_ / 2;
        for (int c = 0; c <= n_; ++c) {
            // Inner vertical lines lie halfway between one column's content end and the next
            // column's content start.
            const double x = c == 0 ? x0 : c == n_ ? x1 : (left_[c - 1] + width_[c - 1] + left_[c]) / 2;
            p.drawLine(QPointF(x, y0), QPointF(x, ly));
        }
        p.restore();
    }

private:
    // Row -1 is the heading, rows below t_.rows() are cells and the row after them is the sums
    // row.
    const QString& text(int row, int col) const {
        if (row < 0)
            return captions_[col];
        if (row < t_.rows())
            return cells_[size_t(row) * n_ + col];
        return sums_[col];
    }
    bool boldRow(int row) const { return row < 0 || row >= t_.rows(); }
    bool right(int row, int col) const {
        if (row >= t_.rows())
            return !t_.sums[col].isEmpty();
        return t_.columns[col].right;
    }

    // Widths are cached per text and per boldness, so repeated values are measured once.
    double advance(const QString& s, bool bold) {
        QHash<QString, double>& cache = bold ? boldAdvance_ : advance_;
        const auto it = cache.constFind(s);
        if (it != cache.constEnd())
            return *it;
        const double w = QFontMetricsF(bold ? bold_ : font_, dev_).horizontalAdvance(s);
        cache.insert(s, w);
        return w;
    }

    // Every cell's width on one line, and per column the cells with the widest text and with
    // the widest word: those two set the column's width in a text document's table.
    void measureCells() {
        captions_.reserve(n_);
        for (const auto& c : t_.columns)
            captions_.push_back(cellText(c.caption));
        cells_.reserve(t_.cells.size());
        for (const QString& v : t_.cells)
            cells_.push_back(cellText(v));
        if (!t_.sums.empty())
            for (int c = 0; c < n_; ++c)
                sums_.push_back(!t_.sums[c].isEmpty() ? cellText(t_.sums[c]) : c == 0 ? QStringLiteral("Toplam") : QString());
        widest_.assign(n_, -1);
        widestWord_.assign(n_, -1);
        std::vector<double> wide(n_, -1), word(n_, -1);
        widths_.resize(cells_.size());
        for (size_t i = 0; i < cells_.size(); ++i) {
            const int c = int(i % n_);
            const QString& s = cells_[i];
            double w = 0, longest = 0;
            if (s.contains(QLatin1Char(' ')) || s.contains(QChar::LineSeparator)) {
                for (const QString& line : s.split(QChar::LineSeparator)) {
                    w = std::max(w, advance(line, false));
                    for (const QString& part : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                        longest = std::max(longest, advance(part, false));
                }
            } else {
                w = longest = advance(s, false);
            }
            // A multi-line cell gets -1, which sends lineCount and paintRow to a full text layout.
            widths_[i] = s.contains(QChar::LineSeparator) ? -1 : w;
            if (w > wide[c]) {
                wide[c] = w;
                // wide starts at -1, so the first cell of each column always sets widest_ and
                // widestWord_. Both stay -1 only for a list with no rows.
                widest_[c] = int(i / n_);
            }
            if (longest > word[c]) {
                word[c] = longest;
                widestWord_[c] = int(i / n_);
            }
        }
    }

    // Lays out the sample table and reads the list's geometry from it.
    void measureSample(const Document::Impl& d, double width) {
        ListTable sample;
        sample.columns = t_.columns;
        auto addRow = [&](const std::function<QString(int)>& cell) {
            for (int c = 0; c < n_; ++c)
                sample.cells.push_back(cell(c));
        };
        const QString x = QStringLiteral("x");
        addRow([&](int) { return x; });
        addRow([&](int) { return x; });
        addRow([&](int c) { return c == 0 ? QStringLiteral("x\nx") : x; });
        addRow([&](int) { return x; });
        addRow([&](int c) { return widest_[c] < 0 ? x : t_.cells[size_t(widest_[c]) * n_ + c]; });
        addRow([&](int c) { return widestWord_[c] < 0 ? x : t_.cells[size_t(widestWord_[c]) * n_ + c]; });
        sample.sums = t_.sums;
        if (sample.sums.empty())
            addRow([&](int) { return x; });   // a last row of one line, to measure what follows
        // Between two lines of text, to measure the space above and below the list.
        auto doc = textDocument(QStringLiteral("x") + listHtml(sample) + QStringLiteral("x"), d, dev_, width);
        QTextTable* table = nullptr;
        for (QTextFrame* f : doc->rootFrame()->childFrames())
            if ((table = qobject_cast<QTextTable*>(f)))
                break;
        QAbstractTextDocumentLayout* layout = doc->documentLayout();
        auto cellRect = [&](int r, int c) { return layout->blockBoundingRect(table->cellAt(r, c).firstCursorPosition().block()); };
        // above is where the leading "x" line ends, so headTop_ is the space between the text
        // before a list and the list's heading content.
        const double above = layout->blockBoundingRect(doc->firstBlock()).bottom();
        headTop_ = cellRect(0, 0).top() - above;
        headH_ = cellRect(1, 0).top() - cellRect(0, 0).top();
        rowH_ = cellRect(2, 0).top() - cellRect(1, 0).top();
        // Row 3 holds two lines, so its pitch minus a one-line pitch is one line's height.
        lineH_ = cellRect(4, 0).top() - cellRect(3, 0).top() - rowH_;
        for (int c = 0; c < n_; ++c) {
            // Column edges are read from row 1, after the widest cells have set the widths.
            const QRectF r = cellRect(1, c);
            left_.push_back(r.left());
            width_.push_back(r.width());
        }
        const QTextLine line = table->cellAt(1, 0).firstCursorPosition().block().layout()->lineAt(0);
        ascent_ = line.ascent();
        // pad_ is the table's cellpadding of 2 at 96 dpi, scaled to the device; the border is what
        // remains of a row pitch after one line and twice the padding.
        pad_ = 2.0 * dev_->logicalDpiY() / 96.0;
        border_ = std::max(0.0, rowH_ - line.height() - 2 * pad_);
        // after_ runs from the bottom of the last row's pitch to the top of the trailing "x" line.
        after_ = layout->blockBoundingRect(doc->lastBlock()).top() - cellRect(table->rows() - 1, 0).top() - rowH_;
    }

    // Fast paths: a one-line cell whose measured width fits its column, with a tolerance of 0.01,
    // and a one-line sum measured in bold. Anything else is wrapped for real.
    int lineCount(int row, int col) {
        const QString& s = text(row, col);
        const double w = row < t_.rows() ? widths_[size_t(row) * n_ + col] : -1;
        if (w >= 0 && w <= width_[col] + 0.01)
            return 1;
        if (row >= t_.rows() && !s.contains(QChar::LineSeparator) && advance(s, true) <= width_[col] + 0.01)
            return 1;
        QTextLayout l(s, boldRow(row) ? bold_ : font_, dev_);
        wrapped(l, col, right(row, col));
        return std::max(1, l.lineCount());
    }

    // Wraps at word boundaries, and inside a word when it is wider than the column, with lines
    // spaced lineH_ apart.
    void wrapped(QTextLayout& l, int col, bool right) const {
        QTextOption o;
        o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        o.setAlignment(right ? Qt::AlignRight : Qt::AlignLeft);
        l.setTextOption(o);
        l.beginLayout();
        for (double y = 0;; y += lineH_) {
            QTextLine line = l.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(width_[col]);
            line.setPosition(QPointF(0, y));
        }
        l.endLayout();
    }

    // The fill's height stops border_ short of the pitch, so it never covers the grid line below.
    void paintRow(QPainter& p, int row, double y, double h) const {
        const bool bold = boldRow(row);
        const QColor fill = row < 0 ? QColor(0xe6, 0xe6, 0xe6) : row >= t_.rows() ? QColor(0xf2, 0xf2, 0xf2) : QColor();
        if (fill.isValid())
            p.fillRect(QRectF(left_.front() - pad_, y - pad_, left_.back() + width_.back() - left_.front() + 2 * pad_, h - border_),
                       fill);
        p.setFont(bold ? bold_ : font_);
        p.setPen(Qt::black);
        for (int c = 0; c < n_; ++c) {
            const QString& s = text(row, c);
            if (s.isEmpty())
                continue;
            const bool r = right(row, c);
            // One-line rows are drawn directly at the baseline; right-aligned text starts at the
            // column's right edge minus its width. The heading, row -1, always goes through a text
            // layout.
            if (row >= 0 && lines_[row] == 1) {   // every cell of the row on one line
                const double w = row < t_.rows() ? widths_[size_t(row) * n_ + c] : QFontMetricsF(bold_, dev_).horizontalAdvance(s);
                p.drawText(QPointF(r ? left_[c] + width_[c] - w : left_[c], y + ascent_), s);
                continue;
            }
            QTextLayout l(s, bold ? bold_ : font_, dev_);
            wrapped(l, c, r);
            l.draw(&p, QPointF(left_[c], y));
        }
    }

    const ListTable& t_;
    QPaintDevice* dev_;
    int n_;
    QFont font_, bold_;
    std::vector<QString> captions_, cells_, sums_;
    std::vector<double> widths_;   // one line's width of each cell; -1: several lines
    std::vector<int> widest_, widestWord_;
    std::vector<int> lines_;
    QHash<QString, double> advance_, boldAdvance_;
    std::vector<double> left_, width_;
    double headTop_ = 0, headH_ = 0, rowH_ = 0, lineH_ = 0, ascent_ = 0, pad_ = 0, border_ = 0, after_ = 0;
};

// The body's parts placed on the pages, one after another: text documents cut at page ends
// (a document's lines never split) and lists row by row with their heading on every page.
class BodyFlow {
public:
    // y runs on across pages: the page is floor(y / H_) and the offset within it is the remainder.
    // Parts with blank HTML are skipped, and there is always at least one page.
    BodyFlow(const Document::Impl& d, QPaintDevice* dev, double width, double pageHeight) : H_(pageHeight) {
        double y = 0;   // from the top of the first page's body
        for (const BodyPart& part : d.body) {
            if (part.list) {
                auto list = std::make_unique<ListLayout>(*part.list, d, dev, width);
                y = placeList(*list, y);
                lists_.push_back(std::move(list));
            } else if (!part.html.trimmed().isEmpty()) {
                y = placeText(textDocument(part.html, d, dev, width), y, width);
            }
        }
        for (const Piece& piece : pieces_)
            pages_ = std::max(pages_, piece.page + 1);
    }

    int pages() const { return pages_; }

    // Paints the body of one page with its top at the painter's origin.
    void paint(QPainter& p, int page) const {
        for (const Piece& piece : pieces_) {
            if (piece.page != page)
                continue;
            if (piece.doc) {
                p.save();
                // A document spanning several pages is shifted up by docPage page heights and
                // clipped to that page's slice.
                p.translate(0, -piece.docPage * H_);
                const QRectF clip(0, piece.docPage * H_, docs_[piece.doc - 1]->textWidth(), H_);
                p.setClipRect(clip);
                drawDoc(p, *docs_[piece.doc - 1], clip);
                p.restore();
            } else {
                piece.list->paint(p, piece.top, piece.from, piece.to);
            }
        }
    }

private:
    struct Piece {
        int page = 0;
        size_t doc = 0;   // 1-based index in docs_; 0: a list's rows
        int docPage = 0;
        const ListLayout* list = nullptr;
        double top = 0;   // the heading's content top on the page
        int from = 0, to = 0;
    };

    // A text document starting at y: an empty first line as tall as the part of the page above
    // it, and the document's own page breaks.
    double placeText(std::unique_ptr<QTextDocument> doc, double y, double width) {
        const int page = int(y / H_);
        const double within = y - page * H_;
        if (within > 0.5) {
            // A document that opens with a table already has an empty line before it.
            const QList<QTextFrame*> frames = doc->rootFrame()->childFrames();
            // A document that opens with a table already has an empty first block before the
            // table's frame, and that block is reused as the spacer.
            const bool emptyFirst = doc->firstBlock().length() == 1 && !frames.isEmpty() && frames.front()->firstPosition() <= 1;
            QTextCursor c(doc.get());
            if (!emptyFirst)
                c.insertBlock();
            c.movePosition(QTextCursor::Start);
            // A fixed line height is taken in 96-dpi pixels and scaled to the device.
            QTextBlockFormat spacer;
            spacer.setLineHeight(within * 96.0 / doc->documentLayout()->paintDevice()->logicalDpiY(), QTextBlockFormat::FixedHeight);
            c.setBlockFormat(spacer);
        }
        doc->setPageSize(QSizeF(width, H_));
        const double end = doc->documentLayout()->blockBoundingRect(doc->lastBlock()).bottom();
        // The number of pages the document reaches, less one. The small epsilon keeps an end
        // exactly on a page boundary from adding an empty page: end = 2H gives last = 1, so two
        // pieces.
        const int last = std::max(0, int(std::ceil(end / H_ - 1e-9)) - 1);
        docs_.push_back(std::move(doc));
        for (int k = 0; k <= last; ++k)
            pieces_.push_back({page + k, docs_.size(), k, nullptr, 0, 0, 0});
        return page * H_ + end;
    }

    double placeList(const ListLayout& list, double y) {
        int page = int(y / H_);
        double top = y - page * H_ + list.headingTop();   // the heading's content top
        // A heading with no row below it moves to the next page with its first row.
        const double first = list.rows() > 0 ? list.pitch(0) : 0;
        // The list moves only when it does not already start at a page top and its heading plus
        // first row would overflow by more than 0.5.
        if (top > list.headingTop() && top + list.headingPitch() + first - list.boxBelow() > H_ + 0.5) {
            ++page;
            top = list.headingTop();
        }
        Piece piece{page, 0, 0, &list, top, 0, 0};
        double rowTop = top + list.headingPitch();
        for (int r = 0; r < list.rows(); ++r) {
            // A row that would overflow starts a new piece, but only after at least one row is on
            // the current piece, so a row taller than a page is still printed.
            if (r > piece.from && rowTop + list.pitch(r) - list.boxBelow() > H_ + 0.5) {
                piece.to = r;
                pieces_.push_back(piece);
                piece = Piece{++page, 0, 0, &list, list.headingTop(), r, r};
                rowTop = piece.top + list.headingPitch();
            }
            rowTop += list.pitch(r);
        }
        piece.to = list.rows();
        pieces_.push_back(piece);
        return page * H_ + rowTop + list.afterLast();
    }

    double H_;
    int pages_ = 1;
    std::vector<std::unique_ptr<QTextDocument>> docs_;
    std::vector<std::unique_ptr<ListLayout>> lists_;
    std::vector<Piece> pieces_;
};

// Lays out and paints every page on the painter's device; newPage starts the next page.
int paintPages(const Document::Impl& d, QPainter& p, QPaintDevice* dev, const std::function<void()>& newPage) {
    const double W = dev->width();
    const double H = dev->height();
    // 3 mm in device pixels, kept between the header and the body and between the body and the
    // footer.
    const double gap = 3.0 / 25.4 * dev->logicalDpiY();
    double headH = 0, footH = 0;
    if (!d.header.trimmed().isEmpty())
        headH = textDocument(pageBand(d.header, 888, 888), d, dev, W)->size().height() + gap;
    if (!d.footer.trimmed().isEmpty())
        footH = textDocument(pageBand(d.footer, 888, 888), d, dev, W)->size().height() + gap;
    // The body keeps at least a quarter of the page, even when the bands are taller.
    const double bodyH = std::max(H - headH - footH, H / 4);
    const BodyFlow body(d, dev, W, bodyH);
    const int pages = body.pages();
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            newPage();
        if (headH > 0) {
            auto h = textDocument(pageBand(d.header, i + 1, pages), d, dev, W);
            drawDoc(p, *h, QRectF(0, 0, W, headH));
        }
        p.save();
        p.translate(0, headH);
        p.setClipRect(QRectF(0, 0, W, bodyH));
        body.paint(p, i);
        p.restore();
        if (footH > 0) {
            auto f = textDocument(pageBand(d.footer, i + 1, pages), d, dev, W);
            p.save();
            // The footer sits at the page bottom, with the gap above it.
            p.translate(0, H - footH + gap);
            drawDoc(p, *f, QRectF(0, 0, W, footH));
            p.restore();
        }
    }
    return pages;
}

// A paint device that keeps the text painted on each page.
class TextCaptureEngine : public QPaintEngine {
public:
    TextCaptureEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawRects(const QRectF*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override {
        // Text that arrives before any newPage starts the first page.
        if (pages.isEmpty())
            pages << QString();
        if (!pages.last().isEmpty())
            pages.last() += QLatin1Char('\n');
        pages.last() += item.text();
    }
    Type type() const override { return QPaintEngine::User; }
    QStringList pages;
};

class TextCaptureDevice : public QPaintDevice {
public:
    // The device size is the layout's paint rect at the given dpi, so page breaks match a printer
    // with the same layout and resolution.
    TextCaptureDevice(const QPageLayout& layout, int dpi) : dpi_(dpi), rect_(layout.paintRectPixels(dpi)) {}
    QPaintEngine* paintEngine() const override { return &engine_; }
    void newPage() { engine_.pages << QString(); }
    QStringList pages() const { return engine_.pages; }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth: return rect_.width();
        case PdmHeight: return rect_.height();
        case PdmWidthMM: return int(rect_.width() * 25.4 / dpi_);
        case PdmHeightMM: return int(rect_.height() * 25.4 / dpi_);
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return dpi_;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    int dpi_;
    QRect rect_;
    mutable TextCaptureEngine engine_;
};

} // namespace

// Returns the number of pages painted, or 0 when the painter cannot start on the device.
int Document::paint(QPagedPaintDevice& device) const {
    QPainter p;
    if (!p.begin(&device))
        return 0;
    const int n = paintPages(*d, p, &device, [&] { device.newPage(); });
    p.end();
    return n;
}

QStringList Document::pageTexts(const QPageLayout& layout, int resolution) const {
    TextCaptureDevice dev(layout, resolution);
    // The first page is opened explicitly, because paintPages calls newPage only between pages.
    dev.newPage();
    QPainter p(&dev);
    paintPages(*d, p, &dev, [&] { dev.newPage(); });
    p.end();
    return dev.pages();
}

bool Document::writePdf(const QString& path, const QString& creator) const {
    QPdfWriter w(path);
    w.setPageLayout(pageLayout());
    // Laid out at 600 dpi; the result is whether the painter finishes without error.
    w.setResolution(600);
    w.setTitle(d->title);
    if (!creator.isEmpty())
        w.setCreator(creator);
    QPainter p;
    if (!p.begin(&w))
        return false;
    paintPages(*d, p, &w, [&] { w.newPage(); });
    return p.end();
}

// ---- printers and preview -----------------------------------------------------------------------

namespace {

class SystemPrinters : public PrinterBackend {
public:
    QStringList printers() const override { return QPrinterInfo::availablePrinterNames(); }
    QString defaultPrinter() const override { return QPrinterInfo::defaultPrinterName(); }
    // Fails for an unknown printer name or an invalid printer. Succeeds when at least one page is
    // painted.
    bool print(const Document& doc, const QString& name) override {
        const QPrinterInfo info = QPrinterInfo::printerInfo(name);
        if (info.isNull())
            return false;
        QPrinter printer(info, QPrinter::HighResolution);
        printer.setPageLayout(doc.pageLayout());
        printer.setDocName(doc.title());
        if (!printer.isValid())
            return false;
        return doc.paint(printer) > 0;
    }
};

// A process-wide slot, created empty on first use.
std::unique_ptr<PrinterBackend>& backendSlot() {
    static std::unique_ptr<PrinterBackend> b;
    return b;
}

PreviewHandler& previewSlot() {
    static PreviewHandler h;
    return h;
}

void previewWindow(const Document& doc, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(doc.pageLayout());
    printer.setDocName(doc.title());
    QPrintPreviewDialog dlg(&printer, parent);
    dlg.setWindowTitle(doc.title().isEmpty() ? QStringLiteral("Ön İzleme") : QStringLiteral("Ön İzleme - ") + doc.title());
    // The dialog repaints through Document::paint on the preview printer. The lambda holds doc by
    // reference, which holds while the modal exec runs.
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [&doc](QPrinter* pr) { doc.paint(*pr); });

    // Search: the next page (after the current one) whose text holds what was typed.
    if (auto* bar = dlg.findChild<QToolBar*>()) {
        auto* previewWidget = dlg.findChild<QPrintPreviewWidget*>();
        bar->addSeparator();
        bar->addWidget(new QLabel(QStringLiteral(" Ara: "), bar));
        auto* box = new QLineEdit(bar);
        box->setObjectName(QStringLiteral("ARA"));
        box->setMaximumWidth(180);
        bar->addWidget(box);
        // Page texts are captured on the first search and kept for later ones, using the preview
        // printer's layout and resolution so that they match the preview's pages.
        auto texts = std::make_shared<QStringList>();
        QObject::connect(box, &QLineEdit::returnPressed, &dlg, [&doc, &printer, box, previewWidget, texts] {
            const QString what = box->text().trimmed();
            if (what.isEmpty() || !previewWidget)
                return;
            if (texts->isEmpty())
                *texts = doc.pageTexts(printer.pageLayout(), printer.resolution());
            const int n = int(texts->size());
            const int from = previewWidget->currentPage();   // 1-based
            for (int k = 0; k < n; ++k) {
                // With 5 pages and the current page 2, pages 3, 4, 5, 1 and 2 are tried in that
                // order, so the current page comes last.
                const int page = (from + k) % n;          // 0-based, starting after the current
                if (texts->at(page).contains(what, Qt::CaseInsensitive)) {
                    previewWidget->setCurrentPage(page + 1);
                    return;
                }
            }
        });
    }
    dlg.resize(1000, 800);
    dlg.exec();
}

} // namespace

PrinterBackend& printerBackend() {
    auto& b = backendSlot();
    // With no backend set, or after a null one is set, the system printers are used.
    if (!b)
        b = std::make_unique<SystemPrinters>();
    return *b;
}

std::unique_ptr<PrinterBackend> setPrinterBackend(std::unique_ptr<PrinterBackend> backend) {
    // Returns the backend that was set before, which may be null.
    auto old = std::move(backendSlot());
    backendSlot() = std::move(backend);
    return old;
}

// A handler that is set replaces the built-in preview window.
void preview(const Document& doc, QWidget* parent) {
    if (previewSlot())
        previewSlot()(doc, parent);
    else
        previewWindow(doc, parent);
}

PreviewHandler setPreviewHandler(PreviewHandler handler) {
    PreviewHandler old = std::move(previewSlot());
    previewSlot() = std::move(handler);
    return old;
}

} // namespace kp::report
