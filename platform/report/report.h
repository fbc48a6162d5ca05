// Filling a template with data and putting the result on pages: preview, printer, PDF.
//
//   kp::report::Sources src;
//   src.add("DBQREZ", qrez);                       // every row, from the first
//   src.add("DBtcheckin", tcheckin, gridRows);     // these rows in this order (a grid's view)
//   kp::report::Document doc = kp::report::render(tmpl, src);   // throws TemplateError
//   doc.writePdf("/tmp/x.pdf");  doc.print("Kat1-Lazer");  kp::report::preview(doc, parent);
//
// Rendering moves a source's current row only where a loop's body reads other sources (the
// details follow their master through Dataset::setMaster); afterwards every source is put
// back on the row it was on.
#pragma once

#include "platform/db/dataset.h"
#include "platform/report/template.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

class QPagedPaintDevice;
class QPrinter;
class QWidget;
class QTextDocument;

namespace kp::report {

// The named data a template sees. Names match without case; a later add of a name replaces
// the earlier one.
class Sources {
public:
    struct Source {
        QString name;
        QPointer<kp::db::Dataset> dataset;
        std::optional<QVector<int>> rows;   // dataset row numbers in print order; none: all rows
        QList<QPair<QString, QString>> columns;   // a grid's visible columns: field, caption
    };
    void add(const QString& name, kp::db::Dataset& dataset);
    void add(const QString& name, kp::db::Dataset& dataset, const QVector<int>& rows);
    // The columns {{table}} prints for the source (a grid's visible columns, in its order).
    void setColumns(const QString& name, const QList<QPair<QString, QString>>& columns);
    const Source* find(const QString& name) const;
    bool contains(const QString& name) const { return find(name) != nullptr; }
    QStringList names() const;
    const QList<Source>& all() const { return list_; }

private:
    QList<Source> list_;
    QHash<QString, qsizetype> index_;
};

// A filled template, ready to be put on pages of any device.
class Document {
public:
    Document();
    ~Document();
    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;
    Document(const Document&);
    Document& operator=(const Document&);

    QPageLayout pageLayout() const;          // from the template's set-up
    QString bodyHtml() const;
    QString title() const;
    void setTitle(const QString& title);     // PDF title, print job name

    // Lays the document out for the device (its resolution and page rectangle) and paints every
    // page; returns the number of pages. The device's page layout is used as it is.
    int paint(QPagedPaintDevice& device) const;
    // The text of every page as painted (page header and footer included), for checks and the
    // preview's search.
    QStringList pageTexts(const QPageLayout& layout, int resolution = 1200) const;
    QStringList pageTexts() const { return pageTexts(pageLayout()); }
    // Writes a PDF; false when the file cannot be written.
    bool writePdf(const QString& path, const QString& creator = QString()) const;

    struct Impl;   // the filled HTML of body and page bands, pictures, set-up

private:
    friend Document render(const Template&, const Sources&);
    std::unique_ptr<Impl> d;
};

// Fills the template; throws TemplateError (UnknownName) for a source or field the sources do
// not have, naming the template's line. A source whose dataset is closed prints no rows.
Document render(const Template& tmpl, const Sources& sources);

// --- output ------------------------------------------------------------------------------------

// Where prints go. The program uses the system's printers; tests put a stand-in in place.
class PrinterBackend {
public:
    virtual ~PrinterBackend() = default;
    virtual QStringList printers() const = 0;
    virtual QString defaultPrinter() const = 0;
    // Prints on the named printer without a dialog; false when it could not.
    virtual bool print(const Document& doc, const QString& printer) = 0;
};
PrinterBackend& printerBackend();
// Replaces the backend (nullptr: back to the system's); returns the previous one.
std::unique_ptr<PrinterBackend> setPrinterBackend(std::unique_ptr<PrinterBackend> backend);

// The preview window: pages, zoom, print with the print dialog, page set-up, PDF, search.
// Tests replace it with a handler that receives the document.
using PreviewHandler = std::function<void(const Document&, QWidget* parent)>;
void preview(const Document& doc, QWidget* parent);
PreviewHandler setPreviewHandler(PreviewHandler handler);   // empty: the real preview window

} // namespace kp::report
