/*
 * Exports a sample model to an .xlsx file and checks the result: a successful export returns an
 * empty string, the file is a zip archive, and its first sheet, read through the unzip tool, holds
 * numbers for amounts, a date serial for dates and text cells for codes. The view export is
 * checked to follow the columns a table view shows, in their shown order. A path that cannot be
 * written must return a non-empty error text.
 */
#include "platform/money/para.h"
#include "platform/ui/xlsx_export.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Three rows covering Turkish-formatted amount text, a Para value, a fractional count, XML-special
// characters, an empty name and a null date; the items belong to the model, and the model belongs
// to `parent`.
QStandardItemModel* sampleModel(QObject* parent) {
    auto* m = new QStandardItemModel(0, 5, parent);
    m->setHorizontalHeaderLabels({"ODANO", "ADSOYADI", "RGTAR", "TUTAR", "KISI"});
    const QList<QList<QVariant>> rows = {
        {QStringLiteral("0101"), QStringLiteral("Ayşe Çınar"), QDate(2025, 3, 15), QStringLiteral("1.234,56"), 2},
        {QStringLiteral("0102"), QStringLiteral("O'Brien & <Co>"), QDate(2025, 3, 16), QStringLiteral("-12,30"), 1},
        {QStringLiteral("0103"), QString(), QVariant(), QVariant::fromValue(kp::Para::fromInt(5)), 3.5},
    };
    for (const auto& r : rows) {
        QList<QStandardItem*> items;
        for (const QVariant& v : r) {
            auto* it = new QStandardItem;
            it->setData(v, Qt::DisplayRole);
            items.append(it);
        }
        m->appendRow(items);
    }
    return m;
}

// unzip looks inside the workbook (tools/setup installs it); empty when it is missing.
QString unzipTool() { return QStandardPaths::findExecutable(QStringLiteral("unzip")); }

// The first sheet's XML; empty when unzip finds no such sheet in the file.
QString sheetXml(const QString& file) {
    QProcess p;
    // With -p, unzip writes the named archive member to standard output instead of extracting it.
    p.start(unzipTool(), {QStringLiteral("-p"), file, QStringLiteral("xl/worksheets/sheet1.xml")});
    // A timeout, crash or non-zero exit all give an empty string, which the callers' QVERIFY2
    // reports as a failure.
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestXlsxExport : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
private Q_SLOTS:
    void exportsEveryRowWithTypes() {
        auto* model = sampleModel(this);
        const QString file = dir.filePath(QStringLiteral("liste.xlsx"));
        QCOMPARE(kp::ui::exportToXlsx(*model, file), QString());
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // An .xlsx file is a zip archive, and a zip archive begins with the bytes "PK".
        QCOMPARE(f.read(2), QByteArray("PK"));

        if (unzipTool().isEmpty())
            QSKIP("unzip not available to look inside the file");
        const QString xml = sheetXml(file);
        QVERIFY2(!xml.isEmpty(), "the workbook has no readable first sheet");
        // Money shown the Turkish way becomes a number; codes stay text (shared strings).
        QVERIFY(xml.contains(QStringLiteral("<v>1234.56</v>")));
        QVERIFY(xml.contains(QStringLiteral("<v>-12.3</v>")));
        QVERIFY(xml.contains(QStringLiteral("<v>5</v>")));
        QVERIFY(xml.contains(QStringLiteral("<v>3.5</v>")));
        // 15.03.2025 as a spreadsheet date serial.
        QVERIFY(xml.contains(QStringLiteral("<v>45731</v>")));
        QVERIFY(xml.contains(QStringLiteral("r=\"A4\"")));   // header + 3 rows
    }

    void viewExportKeepsShownColumnsInOrder() {
        auto* model = sampleModel(this);
        QTableView view;
        view.setModel(model);
        view.setColumnHidden(1, true);
        // Moving logical column 3 to visual position 0 while column 1 is hidden gives the shown
        // order TUTAR, ODANO, RGTAR, KISI, so these become columns A to D.
        view.horizontalHeader()->moveSection(3, 0);   // TUTAR shown first
        const QString file = dir.filePath(QStringLiteral("gorunen.xlsx"));
        QCOMPARE(kp::ui::exportViewToXlsx(view, file), QString());
        if (unzipTool().isEmpty())
            QSKIP("unzip not available to look inside the file");
        const QString xml = sheetXml(file);
        QVERIFY2(!xml.isEmpty(), "the workbook has no readable first sheet");
        // TUTAR, ODANO, RGTAR, KISI: the money first, the code as text second.
        QVERIFY(QRegularExpression(QStringLiteral("<c r=\"A2\"[^>]*><v>1234.56</v>")).match(xml).hasMatch());
        // t="s" marks a shared-string cell, so "0101" keeps its leading zero as text.
        QVERIFY(QRegularExpression(QStringLiteral("<c r=\"B2\"[^>]*t=\"s\"")).match(xml).hasMatch());
        // D2 is KISI of the first data row, whose value is 2.
        QVERIFY(QRegularExpression(QStringLiteral("<c r=\"D2\"[^>]*><v>2</v>")).match(xml).hasMatch());
        QVERIFY(!xml.contains(QStringLiteral("r=\"E1\"")));   // four columns only
    }

    void unwritablePathGivesAnError() {
        auto* model = sampleModel(this);
        // These folders do not exist inside the temporary directory, so the write fails and the
        // export returns its error as text.
        const QString err = kp::ui::exportToXlsx(*model, dir.filePath(QStringLiteral("yok/klasor/x.xlsx")));
        QVERIFY(!err.isEmpty());
    }
};

QTEST_MAIN(TestXlsxExport)
#include "tst_xlsx_export.moc"
