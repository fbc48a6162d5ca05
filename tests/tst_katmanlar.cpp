// The program's folders stand in floors: a file includes only its own folder and the folders
// below it. The order is the one docs/ARCHITECTURE.md names; an include that runs upward is
// reported with its file and line.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

namespace {

// From the ground up. Folders not listed here (tests, bench, tools) are not floors.
const QStringList Katlar = {QStringLiteral("platform"), QStringLiteral("schema"), QStringLiteral("hotel"),
                            QStringLiteral("rooms"), QStringLiteral("accounts"), QStringLiteral("reservations"),
                            QStringLiteral("stays"), QStringLiteral("reports"), QStringLiteral("app")};

// Every `#include "folder/..."` of a source below a floor folder that names a higher floor.
QStringList YukariIncludelar(const QString& kok) {
    // Captures the first folder of a quoted include that has a slash; spaces before and after '#'
    // are allowed, and angle-bracket includes never match. For example, `  #  include
    // "app/anaform1.h"` captures "app".
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s+"([^/"]+)/[^"]+")"));
    // Collects both upward includes and files that could not be opened, so either kind fails the
    // test.
    QStringList hatalar;
    // kat is the floor's height in Katlar; only listed folders are walked, so sources under tests
    // or tools are never read.
    for (int kat = 0; kat < Katlar.size(); ++kat) {
        // Subdirectories makes nested sources such as platform/ui/grid.cpp count for their top
        // folder.
        QDirIterator it(kok + QLatin1Char('/') + Katlar[kat], {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString yol = it.next();
            QFile f(yol);
            if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
                hatalar << yol + QStringLiteral(": okunamadı");
                continue;
            }
            QTextStream in(&f);
            // Counted from 1, so a hit on the first line reports ":1:".
            int satir = 0;
            while (!in.atEnd()) {
                const QString l = in.readLine();
                ++satir;
                const auto m = include.match(l);
                if (!m.hasMatch())
                    continue;
                // A folder that is not a floor gives -1, and the same or a lower floor gives at
                // most kat, so only higher floors are reported. For example, rooms (3) including
                // stays (6) is reported, while rooms including hotel (2) is not.
                const int hedef = Katlar.indexOf(m.captured(1));
                if (hedef > kat)
                    hatalar << QStringLiteral("%1:%2: %3 includes %4, a floor above it")
                                   .arg(QDir(kok).relativeFilePath(yol))
                                   .arg(satir)
                                   .arg(Katlar[kat], Katlar[hedef]);
            }
        }
    }
    // Sorting removes the dependence on directory iteration order, so callers can compare an exact
    // list.
    hatalar.sort();
    return hatalar;
}

void Yaz(const QString& yol, const QByteArray& icerik) {
    // QFile does not create folders, so the parent chain is made first.
    QDir().mkpath(QFileInfo(yol).path());
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(icerik);
}

}  // namespace

class TstKatmanlar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void agacYukariIncludeIcermez() {
        // The test is skipped rather than failed when the source root is not given.
        const QString kok = qEnvironmentVariable("KESTANE_SOURCE_DIR");
        if (kok.isEmpty())
            QSKIP("KESTANE_SOURCE_DIR is not set");
        const QStringList hatalar = YukariIncludelar(kok);
        // On failure every offending file and line is printed, one per line.
        QVERIFY2(hatalar.isEmpty(), qPrintable(hatalar.join(QLatin1Char('\n'))));
    }

    // The order the test keeps is the one the newcomers' map names.
    void siraBelgedekiyle() {
        const QString kok = qEnvironmentVariable("KESTANE_SOURCE_DIR");
        if (kok.isEmpty())
            QSKIP("KESTANE_SOURCE_DIR is not set");
        QFile f(kok + QStringLiteral("/docs/ARCHITECTURE.md"));
        // A missing document fails the test outright.
        QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
        const QString belge = QString::fromUtf8(f.readAll());
        QStringList adlar;
        for (const QString& k : Katlar)
            adlar << k + QLatin1Char('/');
        // Builds "platform/ → schema/ → … → app/", which must appear verbatim, so any reordering
        // of Katlar must be made in the document too.
        const QString sira = adlar.join(QStringLiteral(" → "));
        QVERIFY2(belge.contains(sira), qPrintable(QStringLiteral("docs/ARCHITECTURE.md does not name the floors as ") + sira));
    }

    void yukariIncludeDosyaVeSatiriylaBulunur() {
        QTemporaryDir d;
        QVERIFY(d.isValid());
        // Downward includes, same-floor includes, angle includes and a file under tests are all
        // set beside the two upward ones, and none of them may be reported.
        Yaz(d.filePath(QStringLiteral("hotel/dms.h")), "#pragma once\n#include \"platform/db/connection.h\"\n");
        Yaz(d.filePath(QStringLiteral("rooms/rack.cpp")),
            "#include \"rooms/rack.h\"\n#include \"hotel/dms.h\"\n#include <QString>\n#include \"stays/konakisl.h\"\n");
        Yaz(d.filePath(QStringLiteral("stays/konakisl.cpp")), "  #  include \"app/anaform1.h\"\n#include \"rooms/tanim.h\"\n");
        Yaz(d.filePath(QStringLiteral("platform/ui/grid.cpp")), "#include \"platform/db/dataset.h\"\n");
        Yaz(d.filePath(QStringLiteral("tests/rooms/tst_rack.cpp")), "#include \"app/anaform1.h\"\n");
        // Paths are relative to the root, the line is the include's own line (4 in rack.cpp), and
        // the list is in sorted order.
        QCOMPARE(YukariIncludelar(d.path()),
                 QStringList({QStringLiteral("rooms/rack.cpp:4: rooms includes stays, a floor above it"),
                              QStringLiteral("stays/konakisl.cpp:1: stays includes app, a floor above it")}));
    }
};

QTEST_GUILESS_MAIN(TstKatmanlar)
#include "tst_katmanlar.moc"
