/*
 * Parses report templates into a tree of nodes and reads them from disk. parse() checks the
 * version line, then scans the text for {{ }} tags, keeping a stack of open frames. The root, page
 * header and page footer frames append to lists owned by the Template. An #each or #if frame
 * builds its node inside the frame and hands it to the enclosing list when its closing tag
 * arrives. Page set-up tags change the template's PageSetup as they are met. sourceNames() walks
 * the finished tree for every source a template refers to.
 */
#include "platform/report/template.h"

#include <QFile>
#include <QRegularExpression>

namespace kp::report {

TemplateError::TemplateError(Kind kind, const QString& file, int line, const QString& message)
    : std::runtime_error(message.toStdString()), kind_(kind), file_(file), line_(line), message_(message) {}

// Missing and Foreign errors show only their message, since the file name is already inside it.
// Other kinds get "file, line N: message", or "file: message" when the line is 0.
QString TemplateError::text() const {
    if (kind_ == Kind::Missing || kind_ == Kind::Foreign)
        return message_;
    if (line_ > 0)
        return QStringLiteral("%1, satır %2: %3").arg(file_).arg(line_).arg(message_);
    return QStringLiteral("%1: %2").arg(file_, message_);
}

QPageLayout PageSetup::pageLayout() const {
    // The margins are stored in millimetres, so the layout is built with the millimetre unit to
    // match.
    return QPageLayout(QPageSize(size), orientation, marginsMm, QPageLayout::Millimeter);
}

QString Template::headerLine() {
    return QStringLiteral("<!-- kestane-rapor %1 -->").arg(FormatVersion);
}

namespace {

// Matches SOURCE.FIELD. The source must start with a letter or underscore, but the field part may
// start with a digit, so "CUST.2ND" gives source CUST and field 2ND.
const QRegularExpression& fieldRe() {
    static const QRegularExpression re(QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)\\.([A-Za-z0-9_]+)$"));
    return re;
}
const QRegularExpression& nameRe() {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re;
}

// Root, Header and Footer append straight to the list that out points at. Each and If collect into
// node, and inElse sends later nodes to node.elseChildren. The pointers aim at members of the
// Template being parsed, which stays in place until parsing ends.
struct Frame {
    enum Kind { Root, Each, If, Header, Footer } kind;
    int line;
    std::vector<Node>* out;
    Node node;            // Each / If being built
    bool inElse = false;
};

// "width=120 height=80" -> pairs; values may be quoted.
QList<QPair<QString, QString>> options(const QString& s, int line, const QString& file) {
    // Example: `width=120 height="80"` gives [("width","120"), ("height","80")]. Keys are
    // lower-cased and the quotes are stripped.
    QList<QPair<QString, QString>> out;
    static const QRegularExpression re(QStringLiteral("([A-Za-z]+)\\s*=\\s*(\"[^\"]*\"|\\S+)"));
    int pos = 0;
    auto it = re.globalMatch(s);
    while (it.hasNext()) {
        const auto m = it.next();
        // Any non-blank text between two matches, or after the last match, is an error, so stray
        // words are never silently dropped.
        if (!s.mid(pos, m.capturedStart() - pos).trimmed().isEmpty())
            throw TemplateError(TemplateError::Kind::Syntax, file, line,
                                QStringLiteral("anlaşılmayan ayar \"%1\"").arg(s.mid(pos, m.capturedStart() - pos).trimmed()));
        QString v = m.captured(2);
        if (v.startsWith(QLatin1Char('"')))
            v = v.mid(1, v.size() - 2);
        out << qMakePair(m.captured(1).toLower(), v);
        pos = m.capturedEnd();
    }
    if (!s.mid(pos).trimmed().isEmpty())
        throw TemplateError(TemplateError::Kind::Syntax, file, line,
                            QStringLiteral("anlaşılmayan ayar \"%1\"").arg(s.mid(pos).trimmed()));
    return out;
}

// Applies the options of one setup tag. Several setup tags may appear, and a later option
// overwrites an earlier one. An unknown key throws with the key as the reason.
void applySetup(PageSetup& ps, const QString& args, int line, const QString& file) {
    auto bad = [&](const QString& what) {
        return TemplateError(TemplateError::Kind::Syntax, file, line, QStringLiteral("geçersiz sayfa ayarı: %1").arg(what));
    };
    for (const auto& [k, v] : options(args, line, file)) {
        if (k == QLatin1String("size")) {
            // Page size names are compared without regard to case, so "a4" and "Letter" both
            // match.
            static const QList<QPair<QString, QPageSize::PageSizeId>> sizes = {
                {QStringLiteral("A3"), QPageSize::A3}, {QStringLiteral("A4"), QPageSize::A4},
                {QStringLiteral("A5"), QPageSize::A5}, {QStringLiteral("A6"), QPageSize::A6},
                {QStringLiteral("Letter"), QPageSize::Letter}, {QStringLiteral("Legal"), QPageSize::Legal}};
            bool found = false;
            for (const auto& s : sizes)
                if (s.first.compare(v, Qt::CaseInsensitive) == 0) {
                    ps.size = s.second;
                    found = true;
                }
            if (!found)
                throw bad(QStringLiteral("size=") + v);
        } else if (k == QLatin1String("orientation")) {
            if (v.compare(QLatin1String("portrait"), Qt::CaseInsensitive) == 0)
                ps.orientation = QPageLayout::Portrait;
            else if (v.compare(QLatin1String("landscape"), Qt::CaseInsensitive) == 0)
                ps.orientation = QPageLayout::Landscape;
            else
                throw bad(QStringLiteral("orientation=") + v);
        } else if (k == QLatin1String("margins")) {
            // Each margin must be a number from 0 to 100. One value sets all four sides. Four
            // values go left, top, right, bottom, so "10,5,10,5" gives 10 mm at the sides and 5 mm
            // at the top and bottom. Two or three values are rejected.
            const QStringList parts = v.split(QLatin1Char(','));
            QList<double> mm;
            for (const QString& p : parts) {
                bool ok = false;
                const double d = p.trimmed().toDouble(&ok);
                if (!ok || d < 0 || d > 100)
                    throw bad(QStringLiteral("margins=") + v);
                mm << d;
            }
            if (mm.size() == 1)
                ps.marginsMm = QMarginsF(mm[0], mm[0], mm[0], mm[0]);
            else if (mm.size() == 4)
                ps.marginsMm = QMarginsF(mm[0], mm[1], mm[2], mm[3]);
            else
                throw bad(QStringLiteral("margins=") + v);
        } else if (k == QLatin1String("font")) {
            ps.fontFamily = v;
        } else if (k == QLatin1String("fontsize")) {
            bool ok = false;
            const double d = v.toDouble(&ok);
            // The font size must lie within 4–72 points. Anything outside that range, or anything
            // that is not a number, throws.
            if (!ok || d < 4 || d > 72)
                throw bad(QStringLiteral("fontsize=") + v);
            ps.fontSize = d;
        } else {
            throw bad(k);
        }
    }
}

// Recurses into both branches of every node. Names are upper-cased, so "cust" and "CUST" count as
// one source.
void collectNames(const std::vector<Node>& nodes, QSet<QString>& out) {
    for (const Node& n : nodes) {
        if (!n.source.isEmpty())
            out.insert(n.source.toUpper());
        collectNames(n.children, out);
        collectNames(n.elseChildren, out);
    }
}

} // namespace

Template Template::parse(const QString& textIn, const QString& fileName) {
    QString text = textIn;
    // A leading byte-order mark is dropped, so the version line can still match from its first
    // character.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const qsizetype firstEnd = text.indexOf(QLatin1Char('\n'));
    const QString first = (firstEnd < 0 ? text : text.left(firstEnd)).trimmed();
    // Only the first line is tested. Whitespace around the marker and the number is allowed.
    static const QRegularExpression headRe(QStringLiteral("^<!--\\s*kestane-rapor\\s+(\\d+)\\s*-->$"));
    const auto hm = headRe.match(first);
    if (!hm.hasMatch())
        throw TemplateError(TemplateError::Kind::Foreign, fileName, 0,
                            QStringLiteral("Rapor şablonu bu programın biçiminde değil"));
    // A newer version is refused as foreign. An equal or lower version is parsed with the current
    // rules.
    if (hm.captured(1).toInt() > FormatVersion)
        throw TemplateError(TemplateError::Kind::Foreign, fileName, 1,
                            QStringLiteral("Rapor şablonu bu programın biçiminde değil"));

    Template t;
    t.fileName_ = fileName;
    std::vector<Frame> stack;
    // The root frame stays at the bottom of the stack for the whole parse. Checks like
    // stack.size() != 1 use this to mean "at the outermost level".
    stack.push_back(Frame{Frame::Root, 1, &t.body_, {}, false});
    // Picks the list that new nodes go into, taken from the innermost open frame.
    auto out = [&]() -> std::vector<Node>& {
        Frame& f = stack.back();
        if (f.kind == Frame::Each || f.kind == Frame::If)
            return f.inElse ? f.node.elseChildren : f.node.children;
        return *f.out;
    };
    auto syntax = [&](int line, const QString& msg) { return TemplateError(TemplateError::Kind::Syntax, fileName, line, msg); };

    int line = 1;
    qsizetype pos = firstEnd < 0 ? text.size() : firstEnd + 1;
    line = firstEnd < 0 ? 1 : 2;
    while (pos < text.size()) {
        const qsizetype open = text.indexOf(QLatin1String("{{"), pos);
        const qsizetype textEnd = open < 0 ? text.size() : open;
        if (textEnd > pos) {
            Node n;
            n.type = Node::Type::Text;
            n.line = line;
            n.text = text.mid(pos, textEnd - pos);
            line += int(n.text.count(QLatin1Char('\n')));
            out().push_back(std::move(n));
        }
        if (open < 0)
            break;
        // The closing "}}" is searched for after the opening pair. Inside a tag, an inner "{{" is
        // kept as part of the tag text.
        const qsizetype close = text.indexOf(QLatin1String("}}"), open + 2);
        if (close < 0)
            throw syntax(line, QStringLiteral("\"{{\" kapanmamış"));
        const QString raw = text.mid(open + 2, close - open - 2);
        const int tagLine = line;
        line += int(raw.count(QLatin1Char('\n')));
        pos = close + 2;
        // simplified() folds runs of whitespace and newlines into single spaces, so a tag can span
        // lines. The line counter already took those newlines into account.
        QString tag = raw.simplified();
        // Tags starting with "!" are comments and produce no node.
        if (tag.startsWith(QLatin1Char('!')))
            continue;
        if (tag.isEmpty())
            throw syntax(tagLine, QStringLiteral("boş yer tutucu \"{{}}\""));

        // Format suffix.
        QString format;
        // Everything after the first "|" is the format. "{{sum ORDERS.TOTAL | money}}" gives word
        // "sum", rest "ORDERS.TOTAL" and format "money".
        const qsizetype bar = tag.indexOf(QLatin1Char('|'));
        if (bar >= 0) {
            format = tag.mid(bar + 1).trimmed();
            tag = tag.left(bar).trimmed();
        }
        const qsizetype sp = tag.indexOf(QLatin1Char(' '));
        const QString word = sp < 0 ? tag : tag.left(sp);
        const QString rest = sp < 0 ? QString() : tag.mid(sp + 1).trimmed();

        auto field = [&](Node& n, const QString& ref) {
            const auto m = fieldRe().match(ref);
            if (!m.hasMatch())
                throw syntax(tagLine, QStringLiteral("alan \"KAYNAK.ALAN\" biçiminde olmalı: \"%1\"").arg(ref));
            n.source = m.captured(1);
            n.field = m.captured(2);
        };
        Node n;
        n.line = tagLine;
        n.format = format;
        // The Each frame takes the source name, which must be a plain name with no dot. Its node
        // is pushed to the parent only on {{/each}}.
        if (word == QLatin1String("#each")) {
            if (!nameRe().match(rest).hasMatch())
                throw syntax(tagLine, QStringLiteral("#each bir kaynak adı ister: \"%1\"").arg(rest));
            Frame f{Frame::Each, tagLine, nullptr, {}, false};
            f.node.type = Node::Type::Each;
            f.node.line = tagLine;
            f.node.source = rest;
            stack.push_back(std::move(f));
            continue;
        }
        if (word == QLatin1String("#if")) {
            Frame f{Frame::If, tagLine, nullptr, {}, false};
            f.node.type = Node::Type::If;
            f.node.line = tagLine;
            // "{{#if SRC.FIELD = "R"}}": the field compared with a value (the whole tag, so a
            // "|" inside the value is the value's).
            static const QRegularExpression cmpRe(
                QStringLiteral("^#if\\s+(\\S+?)\\s*(!=|=)\\s*\"([^\"]*)\"$"));
            // The comparison form is tried first. After that, a bare source name without a format
            // gives a source-only condition. Anything else must be a SOURCE.FIELD reference, which
            // the If node tests.
            const auto cm = cmpRe.match(raw.trimmed());
            if (cm.hasMatch()) {
                field(f.node, cm.captured(1));
                f.node.compareOp = cm.captured(2);
                f.node.compareValue = cm.captured(3);
            } else if (nameRe().match(rest).hasMatch() && format.isEmpty()) {
                f.node.source = rest;
            } else {
                field(f.node, rest);
            }
            stack.push_back(std::move(f));
            continue;
        }
        if (word == QLatin1String("else")) {
            // {{else}} is allowed only directly inside an #if, and only once per #if.
            if (stack.back().kind != Frame::If || stack.back().inElse)
                throw syntax(tagLine, QStringLiteral("\"{{else}}\" bir \"{{#if}}\" içinde olmalı"));
            stack.back().inElse = true;
            continue;
        }
        if (word == QLatin1String("/each") || word == QLatin1String("/if")) {
            const Frame::Kind want = word == QLatin1String("/each") ? Frame::Each : Frame::If;
            if (stack.back().kind != want)
                throw syntax(tagLine, QStringLiteral("beklenmeyen \"{{%1}}\"").arg(word));
            // The node is moved out and the frame popped before out() is called. That way out()
            // already points to the parent list, so the finished node lands one level up and not
            // inside itself.
            Node done = std::move(stack.back().node);
            stack.pop_back();
            out().push_back(std::move(done));
            continue;
        }
        if (word == QLatin1String("#pageheader") || word == QLatin1String("#pagefooter")) {
            // Header and footer blocks cannot be nested in a loop, a condition or each other. A
            // second block is refused when the list already holds nodes.
            if (stack.size() != 1)
                throw syntax(tagLine, QStringLiteral("sayfa başlığı ve altlığı en dışta olmalı"));
            const bool head = word == QLatin1String("#pageheader");
            std::vector<Node>& target = head ? t.header_ : t.footer_;
            if (!target.empty())
                throw syntax(tagLine, QStringLiteral("ikinci \"{{%1}}\"").arg(word));
            stack.push_back(Frame{head ? Frame::Header : Frame::Footer, tagLine, &target, {}, false});
            continue;
        }
        if (word == QLatin1String("/pageheader") || word == QLatin1String("/pagefooter")) {
            const Frame::Kind want = word == QLatin1String("/pageheader") ? Frame::Header : Frame::Footer;
            if (stack.back().kind != want)
                throw syntax(tagLine, QStringLiteral("beklenmeyen \"{{%1}}\"").arg(word));
            // The nodes were appended straight into header_ or footer_ while the block was open,
            // so closing only pops the frame.
            stack.pop_back();
            continue;
        }
        if (word == QLatin1String("setup")) {
            if (stack.size() != 1)
                throw syntax(tagLine, QStringLiteral("\"{{setup}}\" en dışta olmalı"));
            applySetup(t.setup_, rest, tagLine, fileName);
            continue;
        }
        if (word == QLatin1String("sum")) {
            n.type = Node::Type::Sum;
            field(n, rest);
        } else if (word == QLatin1String("count")) {
            n.type = Node::Type::Count;
            if (!nameRe().match(rest).hasMatch())
                throw syntax(tagLine, QStringLiteral("count bir kaynak adı ister: \"%1\"").arg(rest));
            n.source = rest;
        } else if (word == QLatin1String("image")) {
            n.type = Node::Type::Image;
            const qsizetype s2 = rest.indexOf(QLatin1Char(' '));
            field(n, s2 < 0 ? rest : rest.left(s2));
            if (s2 >= 0) {
                // Only width and height are accepted, each in pixels from 1 to 5000. An unknown
                // key is refused even when its value is a valid number.
                for (const auto& [k, v] : options(rest.mid(s2 + 1), tagLine, fileName)) {
                    bool ok = false;
                    const int px = v.toInt(&ok);
                    if (!ok || px <= 0 || px > 5000 || (k != QLatin1String("width") && k != QLatin1String("height")))
                        throw syntax(tagLine, QStringLiteral("geçersiz resim ayarı: %1=%2").arg(k, v));
                    (k == QLatin1String("width") ? n.width : n.height) = px;
                }
            }
        } else if (word == QLatin1String("table")) {
            n.type = Node::Type::Table;
            const qsizetype s2 = rest.indexOf(QLatin1Char(' '));
            n.source = s2 < 0 ? rest : rest.left(s2);
            if (!nameRe().match(n.source).hasMatch())
                throw syntax(tagLine, QStringLiteral("table bir kaynak adı ister: \"%1\"").arg(n.source));
            if (s2 >= 0) {
                for (const auto& [k, v] : options(rest.mid(s2 + 1), tagLine, fileName)) {
                    if (k != QLatin1String("columns"))
                        throw syntax(tagLine, QStringLiteral("geçersiz tablo ayarı: %1").arg(k));
                    // The columns are separated by ";" and each is "FIELD:Caption". Without a
                    // colon, the field name doubles as the caption. So columns="CODE:Code no;QTY"
                    // gives (CODE, "Code no") and (QTY, QTY).
                    for (const QString& c : v.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                        const qsizetype colon = c.indexOf(QLatin1Char(':'));
                        const QString f = (colon < 0 ? c : c.left(colon)).trimmed();
                        n.columns.append({f, colon < 0 ? f : c.mid(colon + 1).trimmed()});
                    }
                }
            }
        } else if (word == QLatin1String("rownum") && rest.isEmpty()) {
            n.type = Node::Type::RowNum;
        } else if (word == QLatin1String("page") && rest.isEmpty()) {
            n.type = Node::Type::Page;
        } else if (word == QLatin1String("pages") && rest.isEmpty()) {
            n.type = Node::Type::Pages;
        } else if (word == QLatin1String("now") && rest.isEmpty()) {
            n.type = Node::Type::Now;
        } else if (rest.isEmpty()) {
            n.type = Node::Type::Field;
            field(n, word);
        } else {
            throw syntax(tagLine, QStringLiteral("anlaşılmayan yer tutucu \"{{%1}}\"").arg(raw.trimmed()));
        }
        if ((n.type == Node::Type::Page || n.type == Node::Type::Pages)
            && stack.front().kind == Frame::Root && stack.size() >= 1) {
            // The whole stack is searched, so {{page}} inside an #if within a header block is
            // still accepted.
            bool inPageBand = false;
            for (const Frame& f : stack)
                inPageBand = inPageBand || f.kind == Frame::Header || f.kind == Frame::Footer;
            if (!inPageBand)
                throw syntax(tagLine, QStringLiteral("\"{{%1}}\" yalnız sayfa başlığında ya da altlığında kullanılır").arg(word));
        }
        out().push_back(std::move(n));
    }
    // If frames are still open at the end of the text, the error names the innermost one and the
    // line where it was opened.
    if (stack.size() > 1) {
        const Frame& f = stack.back();
        const char* what = f.kind == Frame::Each ? "#each" : f.kind == Frame::If ? "#if"
                         : f.kind == Frame::Header ? "#pageheader" : "#pagefooter";
        throw syntax(f.line, QStringLiteral("\"{{%1}}\" kapanmamış").arg(QLatin1String(what)));
    }
    return t;
}

Template Template::load(const QString& path, const QString& shownName) {
    QFile f(path);
    if (!f.exists())
        throw TemplateError(TemplateError::Kind::Missing, shownName, 0,
                            QStringLiteral("Rapor şablonu bulunamadı: %1").arg(shownName));
    if (!f.open(QIODevice::ReadOnly))
        throw TemplateError(TemplateError::Kind::Missing, shownName, 0,
                            QStringLiteral("Rapor şablonu okunamadı: %1").arg(shownName));
    // The bytes are decoded as UTF-8. Every error from this load, including syntax errors, carries
    // shownName and not the real path.
    return parse(QString::fromUtf8(f.readAll()), shownName);
}

QSet<QString> Template::sourceNames() const {
    QSet<QString> out;
    // Collects names from the body and from both page bands into one set.
    collectNames(body_, out);
    collectNames(header_, out);
    collectNames(footer_, out);
    return out;
}

} // namespace kp::report
