// docs/schema.md must say what the schema definitions say. With KESTANE_UPDATE_SCHEMA_DOC=1
// the test writes the file anew instead of comparing.
#include "schema/schemas.h"

#include <QFile>
#include <QSaveFile>
#include <QtTest>

class tst_SchemaDoc : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void referenceMatchesDefinitions();
    void referenceNamesEveryTable();
};

void tst_SchemaDoc::referenceMatchesDefinitions() {
    const QString source = qEnvironmentVariable("KESTANE_SOURCE_DIR");
    if (source.isEmpty())
        QSKIP("KESTANE_SOURCE_DIR is not set");
    const QString path = source + QStringLiteral("/docs/schema.md");
    const QByteArray generated = kestane::schema::schemaReference().toUtf8();

    if (qEnvironmentVariable("KESTANE_UPDATE_SCHEMA_DOC") == QLatin1String("1")) {
        // QSaveFile writes to a temporary file and replaces docs/schema.md only on commit, so a
        // failed write leaves the old file untouched.
        QSaveFile out(path);
        QVERIFY2(out.open(QIODevice::WriteOnly), qPrintable(out.errorString()));
        out.write(generated);
        QVERIFY2(out.commit(), qPrintable(out.errorString()));
        // In update mode the test returns without comparing, so it passes whenever the write
        // succeeds.
        return;
    }
    QFile in(path);
    QVERIFY2(in.open(QIODevice::ReadOnly),
             qPrintable(path + QStringLiteral(" is missing; run with KESTANE_UPDATE_SCHEMA_DOC=1")));
    const QByteArray committed = in.readAll();
    // The check is byte for byte on the UTF-8 text, so a change in whitespace or line endings
    // alone also fails it.
    QVERIFY2(committed == generated,
             "docs/schema.md differs from the schema definitions; run this test with "
             "KESTANE_UPDATE_SCHEMA_DOC=1 to write it anew");
}

void tst_SchemaDoc::referenceNamesEveryTable() {
    const QString text = kestane::schema::schemaReference();
    // Every table of both schemas must appear as a heading line; a table named ODA needs "### ODA"
    // followed by a newline, and the failure message gives that name.
    for (const auto* schema : {&kestane::schema::directorySchema(), &kestane::schema::hotelSchema()})
        for (const auto& t : schema->tables)
            QVERIFY2(text.contains(QStringLiteral("### %1\n").arg(t.name)), qPrintable(t.name));
}

QTEST_APPLESS_MAIN(tst_SchemaDoc)
#include "tst_schemadoc.moc"
