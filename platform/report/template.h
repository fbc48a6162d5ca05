// Report templates: HTML with a small placeholder language (see docs/reports.md).
//
// The first line names the format and its version ("<!-- kestane-rapor 1 -->"). Placeholders
// in {{ }} print fields of named sources, loop over their rows (nested loops follow
// master-detail links), sum and count, insert pictures, and define the page header and footer
// with the page number and count. Values are always inserted as text, never as markup.
#pragma once

#include <QList>
#include <QMarginsF>
#include <QPair>
#include <QPageLayout>
#include <QPageSize>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>
#include <vector>

namespace kp::report {

// A template that cannot be used: the file, the line (0 when the whole file is meant) and
// the message, shown to the user as it is.
class TemplateError : public std::runtime_error {
public:
    enum class Kind { Missing, Foreign, Syntax, UnknownName };
    TemplateError(Kind kind, const QString& file, int line, const QString& message);
    Kind kind() const { return kind_; }
    QString file() const { return file_; }
    int line() const { return line_; }
    QString message() const { return message_; }
    // "rapor/201.fr3, satır 12: ..." — or the message alone for a missing or foreign file.
    QString text() const;

private:
    Kind kind_;
    QString file_;
    int line_;
    QString message_;
};

// Page set-up from the template's {{setup ...}} line.
struct PageSetup {
    QPageSize::PageSizeId size = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm{12, 12, 12, 12};   // left, top, right, bottom
    QString fontFamily = QStringLiteral("DejaVu Sans");
    double fontSize = 9;
    QPageLayout pageLayout() const;
};

// One node of a parsed template.
struct Node {
    enum class Type { Text, Field, Each, If, Sum, Count, Image, RowNum, Page, Pages, Now, Table };
    Type type = Type::Text;
    int line = 0;
    QString text;          // Text: the HTML as written
    QString source;        // source name as written
    QString field;         // field name
    QString format;        // format suffix after '|'
    QString compareOp;     // If: "=" or "!=" against compareValue; empty: the field is set
    QString compareValue;
    int width = 0, height = 0;          // Image
    QList<QPair<QString, QString>> columns;   // Table: field and caption
    std::vector<Node> children;         // Each / If (then-part)
    std::vector<Node> elseChildren;     // If
};

class Template {
public:
    static constexpr int FormatVersion = 1;
    // The first line of every template.
    static QString headerLine();

    // Parses the text; throws TemplateError (Foreign for another format, Syntax with the line).
    static Template parse(const QString& text, const QString& fileName);
    // Reads and parses a file; a missing file throws TemplateError::Missing.
    static Template load(const QString& path, const QString& shownName);

    const std::vector<Node>& body() const { return body_; }
    const std::vector<Node>& pageHeader() const { return header_; }
    const std::vector<Node>& pageFooter() const { return footer_; }
    const PageSetup& setup() const { return setup_; }
    QString fileName() const { return fileName_; }
    // Every source name the template uses, upper-case.
    QSet<QString> sourceNames() const;

private:
    std::vector<Node> body_, header_, footer_;
    PageSetup setup_;
    QString fileName_;
};

} // namespace kp::report
