// A 10 000-row booking list to PDF through a list template, against QTextDocument printing the
// same plain table built with QTextCursor. The report's ratio to the plain table is the number
// to watch (aim: 3x or less).
#include "platform/db/dataset.h"
#include "platform/report/report.h"
#include "platform/report/template.h"

#include <QApplication>
#include <QDate>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <benchmark/benchmark.h>

namespace {

// Number of generated bookings; the plain table is sized Rows + 1 to leave room for its header
// row.
constexpr int Rows = 10000;
// Header labels for the plain table. Their order matches the memory fields declared below, so
// ds.value(r, col) fills the matching column.
const char* Columns[] = {"ODANO", "ADSOYADI", "RGTAR", "RCITAR", "GECE", "TOPODATL"};

// A static in-memory dataset, filled only on the first call (while it is not yet open) and shared
// by both benchmarks.
kp::db::Dataset& bookings() {
    static kp::db::Dataset ds;
    if (!ds.isOpen()) {
        using K = kp::db::ValueKind;
        ds.setMemoryFields({{QStringLiteral("ODANO"), K::Text, 20}, {QStringLiteral("ADSOYADI"), K::Text, 50},
                            {QStringLiteral("RGTAR"), K::Date}, {QStringLiteral("RCITAR"), K::Date},
                            {QStringLiteral("GECE"), K::Integer}, {QStringLiteral("TOPODATL"), K::Numeric, 0, 2}});
        ds.open();
        // Arrivals cycle over 300 days, and every stay is 3 nights. For i = 301: arrival
        // 2026-01-02, departure 2026-01-05, ODANO 401, TOPODATL "1301.50".
        const QDate d(2026, 1, 1);
        for (int i = 0; i < Rows; ++i) {
            ds.append();
            ds.setValue(QStringLiteral("ODANO"), QString::number(100 + i % 400));
            ds.setValue(QStringLiteral("ADSOYADI"), QStringLiteral("Misafir Şükrü Öztürk %1").arg(i));
            ds.setValue(QStringLiteral("RGTAR"), d.addDays(i % 300));
            ds.setValue(QStringLiteral("RCITAR"), d.addDays(i % 300 + 3));
            ds.setValue(QStringLiteral("GECE"), 3);
            ds.setValue(QStringLiteral("TOPODATL"), QStringLiteral("%1.50").arg(1000 + i % 977));
            ds.post();
        }
    }
    return ds;
}

// The static directory lives for the whole program, so every iteration overwrites the same file.
QString pdfPath() {
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("liste.pdf"));
}

void BM_ReportListToPdf(benchmark::State& state) {
    kp::db::Dataset& ds = bookings();
    // The template is parsed once, outside the loop, so only rendering and writing the PDF are
    // timed. The name "L" given to the source below is the one the template's table and count
    // refer to.
    const kp::report::Template t = kp::report::Template::parse(
        kp::report::Template::headerLine() + QStringLiteral(
            "\n{{setup size=A4 orientation=portrait margins=12 fontsize=8}}"
            "{{#pagefooter}}<p align=\"right\">Sayfa {{page}} / {{pages}}</p>{{/pagefooter}}"
            "<h2>Rezervasyon Listesi</h2>"
            "{{table L columns=\"ODANO:Oda;ADSOYADI:Adı Soyadı;RGTAR:Giriş;RCITAR:Çıkış;GECE:Gece;TOPODATL:Tutar\"}}"
            "<p>Kayıt sayısı: {{count L}}</p>"),
        QStringLiteral("bench.fr3"));
    kp::report::Sources s;
    s.add(QStringLiteral("L"), ds);
    for (auto _ : state) {
        const kp::report::Document doc = kp::report::render(t, s);
        benchmark::DoNotOptimize(doc.writePdf(pdfPath()));
    }
}
// A fixed three iterations, because each run writes a PDF of 10 000 rows.
BENCHMARK(BM_ReportListToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// The whole document, including the header row and every cell, is rebuilt in each iteration, so
// building counts just as it does for the report.
void BM_PlainTableToPdf(benchmark::State& state) {
    kp::db::Dataset& ds = bookings();
    for (auto _ : state) {
        QTextDocument doc;
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(8);
        doc.setDefaultFont(f);
        QTextCursor c(&doc);
        QTextTableFormat tf;
        tf.setHeaderRowCount(1);
        tf.setCellPadding(2);
        QTextTable* table = c.insertTable(Rows + 1, 6, tf);
        for (int col = 0; col < 6; ++col)
            table->cellAt(0, col).firstCursorPosition().insertText(QString::fromLatin1(Columns[col]));
        for (int r = 0; r < Rows; ++r)
            for (int col = 0; col < 6; ++col)
                table->cellAt(r + 1, col).firstCursorPosition().insertText(ds.value(r, col).toString());
        QPdfWriter w(pdfPath());
        w.setPageSize(QPageSize(QPageSize::A4));
        // The writer's resolution is set at 600.
        w.setResolution(600);
        doc.print(&w);
    }
}
BENCHMARK(BM_PlainTableToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    // Keeps an existing QT_QPA_PLATFORM; otherwise sets offscreen before QApplication is built.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
