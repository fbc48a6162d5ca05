// The report engine on the pages' text: fields and their Turkish formats, values as text,
// loops with exact sums, master and details with subtotals, page header and footer with the
// page count and the list's heading row on every page.
#include "tests/fixtures/testdb.h"

#include "platform/db/dataset.h"
#include "platform/report/format.h"
#include "platform/report/report.h"
#include "platform/report/template.h"

#include <QApplication>
#include <QRegularExpression>
#include <QtTest/QtTest>

using kp::db::Dataset;
using kp::db::MemoryField;
using kp::db::ValueKind;
using kp::report::Document;
using kp::report::Sources;
using kp::report::Template;
using kp::report::TemplateError;

namespace {

// Puts the header line that Template::parse looks for in front of the body, so a body always
// begins on the template's second line. The line numbers checked in templateErrors count from
// there: a body's second line is reported as "satır 3".
QString tmpl(const QString& body) { return Template::headerLine() + QLatin1Char('\n') + body; }

// Parses the body under the name "test.fr3" and renders it at once against the given sources; any
// TemplateError thrown on the way reaches the calling test.
Document renderText(const QString& body, const Sources& s) {
    return kp::report::render(Template::parse(tmpl(body), QStringLiteral("test.fr3")), s);
}

// Joins every page's text with newlines, so a search for a line works on any page, and a "\n" in
// an expected string marks where a line ends.
QString allText(const Document& d) { return d.pageTexts().join(QLatin1Char('\n')); }

// The dataset gets its field list before it is opened; the tests fill it only after this, through
// row().
void memory(Dataset& ds, const QList<MemoryField>& fields) {
    ds.setMemoryFields(fields);
    ds.open();
}

// Appends and posts one record, assigning values by position in fieldNames() order. A shorter list
// leaves the remaining fields unset, as memoryTable does with a single value.
void row(Dataset& ds, const QList<QVariant>& values) {
    ds.append();
    const QStringList names = ds.fieldNames();
    for (int i = 0; i < values.size(); ++i)
        ds.setValue(names[i], values[i]);
    ds.post();
}

} // namespace

// Each slot ending in _data fills the rows that QtTest feeds one by one to the slot of the same
// name without the suffix.
class tst_render : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void formats_data();
    void formats();
    void valuesAreText();
    void memoryTable();
    void loopSumCount();
    void compareField_data();
    void compareField();
    void gridRowsInOrder();
    void masterDetail();
    void pagesAndHeading();
    void templateErrors_data();
    void templateErrors();
    void pdf();
};

// Expected texts follow Turkish conventions: a dot for thousands, a comma for decimals,
// day.month.year dates, Turkish month names and Turkish casing. Traces: "1234.56" with no format
// gives 1.234,56; with "#,##0" it rounds to 1.235; format "0" prints 12345 with no separator; a
// null value prints an empty string; "upper" maps i to İ and ı to I.
void tst_render::formats_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    // ValueKind goes into the data table as an int and is cast back in formats().
    const int num = int(ValueKind::Numeric), integer = int(ValueKind::Integer), date = int(ValueKind::Date),
              text = int(ValueKind::Text), flt = int(ValueKind::Float);
    QTest::newRow("money") << QVariant(QStringLiteral("1234.56")) << num << QString() << QStringLiteral("1.234,56");
    QTest::newRow("negative money") << QVariant(QStringLiteral("-1234567.5")) << num << QString() << QStringLiteral("-1.234.567,50");
    QTest::newRow("float total") << QVariant(1234.565) << flt << QString() << QStringLiteral("1.234,57");
    QTest::newRow("whole") << QVariant(1234) << integer << QString() << QStringLiteral("1.234");
    QTest::newRow("whole plain") << QVariant(12345) << integer << QStringLiteral("0") << QStringLiteral("12345");
    QTest::newRow("money no decimals") << QVariant(QStringLiteral("1234.56")) << num << QStringLiteral("#,##0") << QStringLiteral("1.235");
    QTest::newRow("date") << QVariant(QDate(2026, 3, 5)) << date << QString() << QStringLiteral("05.03.2026");
    QTest::newRow("date long") << QVariant(QDate(2026, 3, 5)) << date << QStringLiteral("d MMMM yyyy") << QStringLiteral("5 Mart 2026");
    QTest::newRow("null") << QVariant() << num << QString() << QString();
    QTest::newRow("upper") << QVariant(QStringLiteral("istanbul ılgaz")) << text << QStringLiteral("upper") << QStringLiteral("İSTANBUL ILGAZ");
}

void tst_render::formats() {
    QFETCH(QVariant, value);
    QFETCH(int, kind);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    // The third argument, 2, is the same for every row. Integer rows still print no decimals, and
    // the Float row 1234.565 rounds to 1.234,57.
    QCOMPARE(kp::report::formatValue(value, ValueKind(kind), 2, format), expected);
}

// A field value must reach the page as text. Markup in it is escaped in the HTML (&lt;b&gt;,
// &amp;) and shows literally in the page text. Braces in it are not read again as a placeholder,
// so "{{DBX.Y}}" neither expands nor counts as an unknown name.
void tst_render::valuesAreText() {
    Dataset ds;
    memory(ds, {{QStringLiteral("ADSOYADI"), ValueKind::Text, 50}, {QStringLiteral("NOTE"), ValueKind::Text, 0}});
    row(ds, {QStringLiteral("<b>Ali & Ayşe"), QStringLiteral("O'Neil {{DBX.Y}}")});
    Sources s;
    s.add(QStringLiteral("DBQREZ"), ds);
    const Document d = renderText(QStringLiteral("<p>{{DBQREZ.ADSOYADI}}|{{DBQREZ.NOTE}}</p>"), s);
    QVERIFY(d.bodyHtml().contains(QStringLiteral("&lt;b&gt;Ali &amp; Ayşe")));
    const QString t = allText(d);
    QVERIFY2(t.contains(QStringLiteral("<b>Ali & Ayşe|O'Neil {{DBX.Y}}")), qPrintable(t));
}

// Checks the in-memory table the report tests build their rows in. Text longer than the field
// length is cut: "abcdefgh" in a 5-wide field keeps "abcde". Strings are converted to the field's
// kind, and field names match regardless of case.
void tst_render::memoryTable() {
    Dataset ds;
    memory(ds, {{QStringLiteral("secenek"), ValueKind::Text, 5}, {QStringLiteral("yataksay"), ValueKind::Float},
                {QStringLiteral("GUN"), ValueKind::Date}});
    row(ds, {QStringLiteral("abcdefgh"), QStringLiteral("2.5"), QStringLiteral("2026-01-31")});
    QCOMPARE(ds.recordCount(), 1);
    QCOMPARE(ds.field(QStringLiteral("SECENEK")).asString(), QStringLiteral("abcde"));
    QCOMPARE(ds.field(QStringLiteral("yataksay")).asDouble(), 2.5);
    QCOMPARE(ds.field(QStringLiteral("GUN")).asDate(), QDate(2026, 1, 31));
    ds.edit();
    ds.setValue(QStringLiteral("secenek"), QStringLiteral("x"));
    ds.post();
    // The edited value is still there after requery.
    ds.requery();
    QCOMPARE(ds.field(QStringLiteral("secenek")).asString(), QStringLiteral("x"));
    // Removing the only record leaves the table empty; emptyTable then clears a table refilled
    // with one row.
    ds.remove();
    QVERIFY(ds.isEmpty());
    row(ds, {QStringLiteral("y")});
    ds.emptyTable();
    QVERIFY(ds.isEmpty());
}

// Inside the loop, {{rownum}} numbers rows from 1. Outside it, sum adds the field over every row
// and count gives the number of rows. The amounts 0,10 + 0,20 - 0,30 print as 0,00, and 1000 + 200
// + 34 prints as 1.234 with its thousands dot.
void tst_render::loopSumCount() {
    Dataset ds;
    memory(ds, {{QStringLiteral("ADI"), ValueKind::Text}, {QStringLiteral("TUTAR"), ValueKind::Float},
                {QStringLiteral("ADET"), ValueKind::Integer}});
    row(ds, {QStringLiteral("a"), 0.10, 1000});
    row(ds, {QStringLiteral("b"), 0.20, 200});
    row(ds, {QStringLiteral("c"), -0.30, 34});
    Sources s;
    s.add(QStringLiteral("L"), ds);
    const Document d = renderText(QStringLiteral(
        "{{#each L}}<p>{{rownum}}. {{L.ADI}} {{L.TUTAR}}</p>{{/each}}"
        "<p>Toplam: {{sum L.TUTAR}} Adet: {{sum L.ADET}} Kayıt: {{count L}}</p>"), s);
    const QString t = allText(d);
    QVERIFY2(t.contains(QStringLiteral("1. a 0,10")), qPrintable(t));
    QVERIFY(t.contains(QStringLiteral("3. c -0,30")));
    QVERIFY2(t.contains(QStringLiteral("Toplam: 0,00 Adet: 1.234 Kayıt: 3")), qPrintable(t));
}

// Conditions compare against the three rows' values. Row 3's null DURUM equals "" and differs from
// "R", so "not equal" prints x for both rows 2 and 3. TUTAR 1.5 equals "1.5" even though the
// field's scale is 2, and a null ADET does not equal "0". The last case stands outside any loop
// and prints h because no row's DURUM is "a | b"; the quoted literal, bar and spaces included,
// stays one operand.
void tst_render::compareField_data() {
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("printed");
    // Codes turned into words; rows: "R" 1,50; "C" NULL; NULL 0.
    const QString durum = QStringLiteral(
        "{{#each L}}[{{#if L.DURUM = \"R\"}}Rezervasyon{{else}}{{#if L.DURUM = \"C\"}}Konaklıyor"
        "{{else}}?{{/if}}{{/if}}]{{/each}}");
    QTest::newRow("text") << durum << QStringLiteral("[Rezervasyon][Konaklıyor][?]");
    QTest::newRow("not equal") << QStringLiteral("{{#each L}}[{{#if L.DURUM != \"R\"}}x{{/if}}]{{/each}}")
                               << QStringLiteral("[][x][x]");
    QTest::newRow("null is empty") << QStringLiteral("{{#each L}}[{{#if L.DURUM = \"\"}}boş{{/if}}]{{/each}}")
                                   << QStringLiteral("[][][boş]");
    QTest::newRow("number") << QStringLiteral("{{#each L}}[{{#if L.TUTAR = \"1.5\"}}a{{/if}}{{#if L.ADET = \"0\"}}s{{/if}}]{{/each}}")
                            << QStringLiteral("[a][][s]");
    QTest::newRow("bar and spaces") << QStringLiteral("{{#if L.DURUM = \"a | b\"}}e{{else}}h{{/if}}")
                                    << QStringLiteral("h");
}

void tst_render::compareField() {
    QFETCH(QString, body);
    QFETCH(QString, printed);
    Dataset ds;
    memory(ds, {{QStringLiteral("DURUM"), ValueKind::Text}, {QStringLiteral("TUTAR"), ValueKind::Numeric, 18, 2},
                {QStringLiteral("ADET"), ValueKind::Integer}});
    row(ds, {QStringLiteral("R"), 1.5, 3});
    row(ds, {QStringLiteral("C"), QVariant(), QVariant()});
    row(ds, {QVariant(), QVariant(), 0});
    Sources s;
    s.add(QStringLiteral("L"), ds);
    // The body is wrapped in one paragraph, so the output compares as a single text after
    // trimming.
    const QString t = allText(renderText(QStringLiteral("<p>") + body + QStringLiteral("</p>"), s));
    QCOMPARE(t.trimmed(), printed);
}

// With the list {3, 0} given to Sources::add, the loop and the totals see only rows d and a, in
// that order. count gives 2 and sum gives 2 × 10 = 20,00, while a field outside any loop still
// prints b, the row that setRecNo(1) made current.
void tst_render::gridRowsInOrder() {
    Dataset ds;
    memory(ds, {{QStringLiteral("ADI"), ValueKind::Text}, {QStringLiteral("TUTAR"), ValueKind::Numeric, 0, 2}});
    for (const char* n : {"a", "b", "c", "d"})
        row(ds, {QString::fromLatin1(n), 10});
    ds.setRecNo(1);
    Sources s;
    s.add(QStringLiteral("L"), ds, {3, 0});
    const Document d = renderText(QStringLiteral("{{#each L}}[{{L.ADI}}]{{/each}} {{count L}} {{sum L.TUTAR}} cur={{L.ADI}}"), s);
    QVERIFY2(allText(d).contains(QStringLiteral("[d][a] 2 20,00 cur=b")), qPrintable(allText(d)));
    // Rendering leaves the dataset on the row it found.
    QCOMPARE(ds.recNo(), 1);
}

// The detail query's :ID is bound from the master's ID through setMaster, so inside the master
// loop each row of M brings its own details. Ali's 10,10 + 0,20 give the subtotal 10,30. Can has
// no details, so {{#if D}} is false for him and the {{else}} branch prints "yok".
void tst_render::masterDetail() {
    KP_REQUIRE_DB(db);
    db.conn().exec(QStringLiteral("CREATE TABLE M (ID INTEGER, ADI VARCHAR(20))"));
    db.conn().exec(QStringLiteral("CREATE TABLE D (RFNO INTEGER, ADI VARCHAR(20), TUTAR NUMERIC(18,2))"));
    db.conn().exec(QStringLiteral("INSERT INTO M VALUES (1, 'Ali'), (2, 'Veli'), (3, 'Can')"));
    db.conn().exec(QStringLiteral("INSERT INTO D VALUES (1, 'a1', 10.10), (1, 'a2', 0.20), (2, 'v1', 5.00)"));
    Dataset m(&db.conn()), dt(&db.conn());
    m.setSql(QStringLiteral("SELECT * FROM M ORDER BY ID"));
    dt.setSql(QStringLiteral("SELECT * FROM D WHERE RFNO=:ID ORDER BY ADI"));
    dt.setMaster(&m, {{QStringLiteral("ID"), QStringLiteral("ID")}});
    m.open();
    dt.open();
    // Under the zero-based numbering that gridRowsInOrder shows, row 2 is Can. The final checks
    // expect the render to return here, with Can's empty detail set.
    m.setRecNo(2);
    Sources s;
    s.add(QStringLiteral("M"), m);
    s.add(QStringLiteral("D"), dt);
    const Document d = renderText(QStringLiteral(
        "{{#each M}}<p>#{{M.ADI}}</p>{{#each D}}<p>-{{D.ADI}} {{D.TUTAR}}</p>{{/each}}"
        "{{#if D}}<p>ara {{sum D.TUTAR}} ({{count D}})</p>{{else}}<p>yok</p>{{/if}}{{/each}}"), s);
    const QString t = allText(d);
    QVERIFY2(t.contains(QStringLiteral("#Ali\n-a1 10,10\n-a2 0,20\nara 10,30 (2)\n#Veli\n-v1 5,00\nara 5,00 (1)\n#Can\nyok")),
             qPrintable(t));
    // Back on the row it was on, details with it.
    QCOMPARE(m.recNo(), 2);
    QCOMPARE(dt.recordCount(), 0);
}

// Each page must repeat the page header and carry its own number over the total in the footer. The
// table's thead row must appear exactly once per page, so the heading comes back on every page the
// list runs onto.
void tst_render::pagesAndHeading() {
    Dataset ds;
    memory(ds, {{QStringLiteral("ADI"), ValueKind::Text}});
    Sources s;
    s.add(QStringLiteral("L"), ds);
    // Refills the same dataset with the given number of rows and renders the same template, so
    // only the row count changes between tries.
    auto build = [&](int rows) {
        ds.emptyTable();
        for (int i = 1; i <= rows; ++i)
            row(ds, {QStringLiteral("Satır %1").arg(i)});
        return renderText(QStringLiteral(
            "{{#pageheader}}<p>Başlık</p>{{/pageheader}}{{#pagefooter}}<p align=\"right\">Sayfa {{page}} / {{pages}}</p>{{/pagefooter}}"
            "<table width=\"100%\"><thead><tr><th>Adı Soyadı</th></tr></thead>"
            "{{#each L}}<tr><td>{{L.ADI}}</td></tr>{{/each}}</table>"), s);
    };
    // Find a row count that fills exactly three pages.
    int rows = 60;
    QStringList pages = build(rows).pageTexts();
    // Scales the first try to two and a half pages' worth: if 60 rows took 2 pages, 60 * 5 / 2 / 2
    // = 75 rows. std::max keeps the division away from zero when no page comes back.
    rows = rows * 5 / 2 / std::max(1, int(pages.size()));
    pages = build(rows).pageTexts();
    // Ten rows are added at a time until there are three pages; a step that lands on four fails
    // the count check below.
    while (pages.size() < 3) {
        rows += 10;
        pages = build(rows).pageTexts();
    }
    QCOMPARE(pages.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QVERIFY2(pages[i].contains(QStringLiteral("Sayfa %1 / 3").arg(i + 1)), qPrintable(pages[i]));
        QVERIFY(pages[i].contains(QStringLiteral("Başlık")));
        QCOMPARE(pages[i].count(QStringLiteral("Adı Soyadı")), 1);
    }
    // The newline after "Satır 1" keeps "Satır 10" to "Satır 19" from matching. The first row is
    // on page one only, and the last row is on page three.
    QVERIFY(pages[0].contains(QStringLiteral("Satır 1\n")));
    QVERIFY(pages[2].contains(QStringLiteral("Satır %1").arg(rows)));
    QVERIFY(!pages[1].contains(QStringLiteral("Satır 1\n")));
}

void tst_render::templateErrors_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("another format") << QStringLiteral("Oda;Misafir\n101;Ali Veli\n")
                                    << int(TemplateError::Kind::Foreign) << QStringLiteral("Rapor şablonu bu programın biçiminde değil");
    QTest::newRow("unclosed each") << tmpl(QStringLiteral("<p>\n{{#each L}}\n<p>")) << int(TemplateError::Kind::Syntax)
                                   << QStringLiteral("x.fr3, satır 3: \"{{#each}}\" kapanmamış");
    QTest::newRow("stray close") << tmpl(QStringLiteral("a\nb {{/each}}")) << int(TemplateError::Kind::Syntax)
                                 << QStringLiteral("x.fr3, satır 3: beklenmeyen \"{{/each}}\"");
    QTest::newRow("unknown name") << tmpl(QStringLiteral("\n\n{{DBYOK.ADI}}")) << int(TemplateError::Kind::UnknownName)
                                  << QStringLiteral("x.fr3, satır 4: bilinmeyen ad \"DBYOK\"");
    QTest::newRow("unknown field") << tmpl(QStringLiteral("{{#each L}}\n{{L.YOK}}{{/each}}")) << int(TemplateError::Kind::UnknownName)
                                   << QStringLiteral("x.fr3, satır 3: bilinmeyen alan \"L.YOK\"");
    QTest::newRow("page in body") << tmpl(QStringLiteral("{{page}}")) << int(TemplateError::Kind::Syntax)
                                  << QStringLiteral("x.fr3, satır 2:");
}

void tst_render::templateErrors() {
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(QString, message);
    Dataset ds;
    memory(ds, {{QStringLiteral("ADI"), ValueKind::Text}});
    row(ds, {QStringLiteral("a")});
    Sources s;
    s.add(QStringLiteral("L"), ds);
    // Errors can come from parsing or rendering, so both run inside the try; reaching QFAIL means
    // neither threw.
    try {
        kp::report::render(Template::parse(text, QStringLiteral("x.fr3")), s);
        QFAIL("no error");
    } catch (const TemplateError& e) {
        QCOMPARE(int(e.kind()), kind);
        // Only the start of the message is fixed, so more detail may follow; the page case fixes
        // just its file and line.
        QVERIFY2(e.text().startsWith(message), qPrintable(e.text()));
    }
}

// Writes the rendered page as a PDF into a temporary folder that is removed together with dir. It
// then checks the file's signature and that the font name DejaVu appears in its bytes, using a
// line of Turkish capital and small letters as the text.
void tst_render::pdf() {
    Dataset ds;
    memory(ds, {{QStringLiteral("ADI"), ValueKind::Text}});
    row(ds, {QStringLiteral("Çağrı Şükrü Öztürk ığüşöçİĞÜŞÖÇ")});
    Sources s;
    s.add(QStringLiteral("L"), ds);
    const Document d = renderText(QStringLiteral("<p>{{L.ADI}}</p>"), s);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.pdf"));
    QVERIFY(d.writePdf(path));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    QVERIFY(pdf.startsWith("%PDF"));
    QVERIFY(pdf.contains("DejaVu"));
}

// QTEST_MAIN creates the application object and runs every private slot in the order declared.
QTEST_MAIN(tst_render)
#include "tst_render.moc"
