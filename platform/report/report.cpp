#include "platform/report/report.h"

#include "platform/report/format.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QBuffer>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>
#include <QToolBar>
#include <QUrl>

namespace kp::report {

// ---- Sources ------------------------------------------------------------------------------------

void Sources::add(const QString& name, kp::db::Dataset& dataset) {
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
    list_[index_.value(name.toUpper())].rows = rows;
}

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

QString escaped(QString s) {
    s.remove(PageMark);
    s.remove(PagesMark);
    s = s.toHtmlEscaped();
    s.replace(QLatin1String("\r\n"), QLatin1String("<br/>"));
    s.replace(QLatin1Char('\n'), QLatin1String("<br/>"));
    return s;
}

bool refersToOther(const std::vector<Node>& nodes, const QString& upperName) {
    for (const Node& n : nodes) {
        if (!n.source.isEmpty() && n.source.toUpper() != upperName)
            return true;
        if (refersToOther(n.children, upperName) || refersToOther(n.elseChildren, upperName))
            return true;
    }
    return false;
}

} // namespace

struct Document::Impl {
    QString body, header, footer;
    QList<QPair<QString, QImage>> images;
    PageSetup setup;
    QString title;
};

namespace {

class Renderer {
public:
    Renderer(const Template& t, const Sources& s, Document::Impl& out) : t_(t), s_(s), out_(out) {}

    void run() {
        // Remember where every source stands, to put it back afterwards.
        std::vector<std::pair<QPointer<kp::db::Dataset>, int>> saved;
        for (const auto& src : s_.all())
            if (src.dataset && src.dataset->isOpen())
                saved.emplace_back(src.dataset, src.dataset->recNo());
        try {
            nodes(t_.body(), out_.body);
            nodes(t_.pageHeader(), out_.header);
            nodes(t_.pageFooter(), out_.footer);
        } catch (...) {
            restore(saved);
            throw;
        }
        restore(saved);
    }

private:
    struct State {
        const Sources::Source* src = nullptr;
        int row = -1;      // row of the enclosing loop; -1: the dataset's current row
    };

    static void restore(const std::vector<std::pair<QPointer<kp::db::Dataset>, int>>& saved) {
        for (const auto& [ds, row] : saved)
            if (ds && ds->isOpen() && row >= 0 && ds->recNo() != row)
                ds->setRecNo(row);
    }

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

    kp::db::Dataset* dataset(const State& st) const {
        kp::db::Dataset* ds = st.src->dataset;
        return ds && ds->isOpen() ? ds : nullptr;
    }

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
            out += escaped(formatValue(v, kind, scale, n.format.isEmpty() ? own : n.format));
            return;
        }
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
        case Node::Type::Count: {
            State& st = state(n);
            out += escaped(formatInteger(rowsOf(st).size(), n.format));
            return;
        }
        case Node::Type::RowNum:
            out += rownum_.empty() ? QString() : QString::number(rownum_.back());
            return;
        case Node::Type::Page:
            out += PageMark;
            return;
        case Node::Type::Pages:
            out += PagesMark;
            return;
        case Node::Type::Now:
            out += escaped(formatValue(QDateTime::currentDateTime(), kp::db::ValueKind::DateTime, 0, n.format));
            return;
        case Node::Type::Image: {
            const QVariant v = value(n);
            if (!v.isValid() || v.isNull())
                return;
            QImage img;
            const QByteArray bytes = v.toByteArray();
            if (!img.loadFromData(bytes))
                return;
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
            const int saved = st.row;
            rownum_.push_back(0);
            for (int r : rows) {
                if (move && ds->recNo() != r)
                    ds->setRecNo(r);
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
        struct Col { int index; QString caption; kp::db::ValueKind kind; int scale; bool amount; kp::Para sum; QString format; };
        std::vector<Col> cols;
        auto addCol = [&](int c, const QString& caption) {
            const kp::db::ValueKind k = ds->fieldKind(c);
            if (k == kp::db::ValueKind::Blob)
                return;
            // Numbers that name something (ID, FOLYONO, MNO) print plain; rates are not summed.
            const QString f = ds->fieldNames().at(c).toUpper();
            const bool number = k == kp::db::ValueKind::Integer && (f == QLatin1String("ID") || f.endsWith(QLatin1String("NO")));
            cols.push_back({c, caption, k, ds->fieldScale(c),
                            (k == kp::db::ValueKind::Numeric || k == kp::db::ValueKind::Float) && !caption.contains(QLatin1Char('%')),
                            kp::Para(), number ? QStringLiteral("0") : ds->displayFormat(c)});
        };
        const auto& wanted = !st.src->columns.isEmpty() ? st.src->columns : n.columns;
        for (const auto& [f, caption] : wanted) {
            const int c = ds->fieldIndex(f);
            if (c >= 0)
                addCol(c, caption);
        }
        if (cols.empty())
            for (int c = 0; c < ds->fieldCount(); ++c)
                addCol(c, ds->fieldNames().at(c));
        out += QStringLiteral("<table class=\"liste\" width=\"100%\" cellspacing=\"0\" cellpadding=\"2\" border=\"1\" "
                              "style=\"border-collapse: collapse; border-color: #999;\"><thead><tr bgcolor=\"#e6e6e6\">");
        for (const Col& c : cols)
            out += (c.amount || c.kind == kp::db::ValueKind::Integer ? QStringLiteral("<th align=\"right\">") : QStringLiteral("<th align=\"left\">"))
                + escaped(c.caption) + QStringLiteral("</th>");
        out += QStringLiteral("</tr></thead>");
        for (int r : rowsOf(st)) {
            out += QStringLiteral("<tr>");
            for (Col& c : cols) {
                const QVariant v = ds->value(r, c.index);
                if (c.amount)
                    c.sum += kp::Para::fromVariant(v);
                out += (c.amount || c.kind == kp::db::ValueKind::Integer ? QStringLiteral("<td align=\"right\">") : QStringLiteral("<td>"))
                    + escaped(formatValue(v, c.kind, c.scale, c.format)) + QStringLiteral("</td>");
            }
            out += QStringLiteral("</tr>");
        }
        const bool sums = std::any_of(cols.begin(), cols.end(), [](const Col& c) { return c.amount; });
        if (sums) {
            out += QStringLiteral("<tr bgcolor=\"#f2f2f2\">");
            for (size_t i = 0; i < cols.size(); ++i) {
                const Col& c = cols[i];
                out += c.amount ? QStringLiteral("<td align=\"right\"><b>") + escaped(formatAmount(c.sum, c.format, defaultDecimals(c.kind, c.scale))) + QStringLiteral("</b></td>")
                                : (i == 0 ? QStringLiteral("<td><b>Toplam</b></td>") : QStringLiteral("<td></td>"));
            }
            out += QStringLiteral("</tr>");
        }
        out += QStringLiteral("</table>");
    }

    const Template& t_;
    const Sources& s_;
    Document::Impl& out_;
    QHash<QString, State> states_;
    std::vector<int> rownum_;
};

} // namespace

Document render(const Template& tmpl, const Sources& sources) {
    Document doc;
    doc.d->setup = tmpl.setup();
    Renderer(tmpl, sources, *doc.d).run();
    return doc;
}

// ---- Document ----------------------------------------------------------------------------------

Document::Document() : d(std::make_unique<Impl>()) {}
Document::~Document() = default;
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;
Document::Document(const Document& o) : d(std::make_unique<Impl>(*o.d)) {}
Document& Document::operator=(const Document& o) {
    if (this != &o)
        d = std::make_unique<Impl>(*o.d);
    return *this;
}

QPageLayout Document::pageLayout() const { return d->setup.pageLayout(); }
QString Document::bodyHtml() const { return d->body; }
QString Document::title() const { return d->title; }
void Document::setTitle(const QString& title) { d->title = title; }

namespace {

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

void drawDoc(QPainter& p, QTextDocument& doc, const QRectF& clip) {
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.palette.setColor(QPalette::Text, Qt::black);
    ctx.clip = clip;
    doc.documentLayout()->draw(&p, ctx);
}

// Lays out and paints every page on the painter's device; newPage starts the next page.
int paintPages(const Document::Impl& d, QPainter& p, QPaintDevice* dev, const std::function<void()>& newPage) {
    const double W = dev->width();
    const double H = dev->height();
    const double gap = 3.0 / 25.4 * dev->logicalDpiY();
    double headH = 0, footH = 0;
    if (!d.header.trimmed().isEmpty())
        headH = textDocument(pageBand(d.header, 888, 888), d, dev, W)->size().height() + gap;
    if (!d.footer.trimmed().isEmpty())
        footH = textDocument(pageBand(d.footer, 888, 888), d, dev, W)->size().height() + gap;
    const double bodyH = std::max(H - headH - footH, H / 4);
    auto body = textDocument(d.body, d, dev, W);
    body->setPageSize(QSizeF(W, bodyH));
    const int pages = std::max(1, body->pageCount());
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            newPage();
        if (headH > 0) {
            auto h = textDocument(pageBand(d.header, i + 1, pages), d, dev, W);
            drawDoc(p, *h, QRectF(0, 0, W, headH));
        }
        p.save();
        p.translate(0, headH - i * bodyH);
        const QRectF clip(0, i * bodyH, W, bodyH);
        p.setClipRect(clip);
        drawDoc(p, *body, clip);
        p.restore();
        if (footH > 0) {
            auto f = textDocument(pageBand(d.footer, i + 1, pages), d, dev, W);
            p.save();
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
    dev.newPage();
    QPainter p(&dev);
    paintPages(*d, p, &dev, [&] { dev.newPage(); });
    p.end();
    return dev.pages();
}

bool Document::writePdf(const QString& path, const QString& creator) const {
    QPdfWriter w(path);
    w.setPageLayout(pageLayout());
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
    if (!b)
        b = std::make_unique<SystemPrinters>();
    return *b;
}

std::unique_ptr<PrinterBackend> setPrinterBackend(std::unique_ptr<PrinterBackend> backend) {
    auto old = std::move(backendSlot());
    backendSlot() = std::move(backend);
    return old;
}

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
