// Opening a wide table of 100 000 rows through Dataset (and showing the first page through its
// model) against the minimal read of the same rows: a forward-only QSqlQuery that reads every
// cell once. Also prints the memory the open dataset holds against the memory of the same rows
// kept as QVariants. The data (69 columns like a bookings table) is generated in a temporary
// SQLite file.
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/dataset_model.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Row count of the generated table; the benchmarks report iterations times this as items
// processed, and the summary prints it and reserves this many rows.
constexpr int Rows = 100000;

// The members are destroyed in reverse order, so the connection closes before the temporary
// directory, and the database file in it, is removed.
struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<kp::db::Connection> conn;

    Fixture() {
        conn = std::make_unique<kp::db::Connection>(QStringLiteral("bench"));
        kp::db::ConnectionSettings s;
        s.engine = kp::db::Engine::Sqlite;
        s.database = dir.filePath(QStringLiteral("bench.db"));
        conn->setSettings(s);
        conn->setTag(1);
        conn->open();
        // 69 columns: ID, 20 integers, 30 texts of several widths, 10 dates, 8 amounts.
        QStringList defs{QStringLiteral("ID INTEGER PRIMARY KEY AUTOINCREMENT")};
        // names and exprs grow in step: the i-th name takes the i-th expression in the INSERT ...
        // SELECT. ID is left out so AUTOINCREMENT assigns it.
        QStringList names, exprs;
        // The 30 text columns cycle through these widths: T0 is 5 wide, T5 is 100, T6 is 5 again.
        static const int widths[] = {5, 10, 20, 30, 50, 100};
        for (int i = 0; i < 20; ++i) {
            defs << QStringLiteral("I%1 INTEGER").arg(i);
            names << QStringLiteral("I%1").arg(i);
            // Each value comes from the row number n and lies in 0..999: for I0, n = 150 gives 150
            // * 7 = 1050, then 1050 % 1000 = 50.
            exprs << QStringLiteral("(n * %1) % 1000").arg(i + 7);
        }
        for (int i = 0; i < 30; ++i) {
            const int w = widths[i % 6];
            defs << QStringLiteral("T%1 VARCHAR(%2)").arg(i).arg(w);
            // The expression keeps max(1, w/2 - 6) characters of the fixed text and appends n.
            // Width 100 keeps 44, width 20 keeps 4, and widths 5 and 10 keep 1. SQLite does not
            // enforce the VARCHAR length, so the appended n may run past it.
            names << QStringLiteral("T%1").arg(i);
            // About half the width filled, different on every row.
            exprs << QStringLiteral("substr('Kestane Pusula misafir adi soyadi adres telefon not bilgisi ' || "
                                    "'uzun metin devam ediyor ve bitmiyor 0123456789', 1, %1) || n")
                         .arg(std::max(1, w / 2 - 6));
        }
        for (int i = 0; i < 10; ++i) {
            defs << QStringLiteral("D%1 DATE").arg(i);
            names << QStringLiteral("D%1").arg(i);
            // Dates cycle over 1800 days from the fixed start: for D1, n = 1799 gives (1799 + 3) %
            // 1800 = 2, so two days after the start.
            exprs << QStringLiteral("date(julianday('2020-01-01') + ((n + %1) % 1800))").arg(i * 3);
        }
        for (int i = 0; i < 8; ++i) {
            defs << QStringLiteral("M%1 NUMERIC(18,2)").arg(i);
            names << QStringLiteral("M%1").arg(i);
            // The .0 forces real division, which SQLite's integer division would otherwise
            // truncate. For M0, n = 12345 gives 37035 / 100.0 = 370.35, so values run from 0.00 to
            // 999.99.
            exprs << QStringLiteral("((n * %1) % 100000) / 100.0").arg(i + 3);
        }
        conn->exec(QStringLiteral("CREATE TABLE BOOKING (%1)").arg(defs.join(QStringLiteral(", "))));
        kp::db::Transaction tx(*conn);
        // The recursive CTE yields n = 1..Rows, one inserted row each. The two-string arg fills %2
        // and %3 in one pass, so the text put in for %2 is not scanned again.
        conn->exec(QStringLiteral("WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < %1) "
                                  "INSERT INTO BOOKING (%2) SELECT %3 FROM seq")
                       .arg(Rows).arg(names.join(QStringLiteral(", ")), exprs.join(QStringLiteral(", "))));
        // Commits the generated rows before any benchmark reads them.
        tx.commit();
    }
};

// A function-local static: built on the first call, then shared by both benchmarks and the summary
// until the program exits.
Fixture& fixture() {
    static Fixture f;
    return f;
}

const QString Sql = QStringLiteral("SELECT * FROM BOOKING");

// The minimal read: every cell of every row once.
qint64 bareLoop() {
    QSqlQuery q(fixture().conn->database());
    // A forward-only query does not keep passed rows for going back, so this is the cheapest read
    // Qt offers.
    q.setForwardOnly(true);
    q.exec(Sql);
    const int cols = q.record().count();
    qint64 rows = 0;
    while (q.next()) {
        for (int i = 0; i < cols; ++i) {
            QVariant v = q.value(i);
            benchmark::DoNotOptimize(v);
        }
        ++rows;
    }
    // The count is returned so the caller can hand it to DoNotOptimize.
    return rows;
}

// A list window: open the dataset, then the model's row count and the first page of cells.
qint64 datasetOpen(std::unique_ptr<kp::db::Dataset>* keep = nullptr) {
    // A fresh Dataset on each call, so each iteration pays for the full open.
    auto ds = std::make_unique<kp::db::Dataset>(fixture().conn.get());
    ds->setSql(Sql);
    ds->open();
    kp::db::DatasetModel model(ds.get());
    const int rows = model.rowCount();
    // Reads the first 40 rows, or fewer if the dataset has fewer, across every column.
    for (int r = 0; r < 40 && r < rows; ++r)
        for (int c = 0; c < model.columnCount(); ++c) {
            QVariant v = model.data(model.index(r, c));
            benchmark::DoNotOptimize(v);
        }
    // keep lets the summary hold the dataset open while measuring memory. Without it, the dataset
    // is destroyed on return.
    if (keep)
        *keep = std::move(ds);
    return rows;
}

void BM_BareForwardOnlyQuery(benchmark::State& state) {
    // Builds the database before the timed loop, so the first iteration does not pay for it.
    fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(bareLoop());
    // Uses the constant Rows, not the returned count.
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_BareForwardOnlyQuery)->Unit(benchmark::kMillisecond);

void BM_DatasetOpenAndFirstPage(benchmark::State& state) {
    fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(datasetOpen());
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_DatasetOpenAndFirstPage)->Unit(benchmark::kMillisecond);

// Returns a /proc/self/status field in kB, or -1 if the file or key is missing. For "VmRSS:
// 51200 kB", the text after the key is trimmed to "51200 kB", and its first word gives 51200.
long statusKb(const char* key) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').first().toLong();
    return -1;
}

// Runs f the given number of times and returns the fastest time in milliseconds. The 1e300 start
// makes the first run always replace it; with zero runs, 1e300 is returned.
double bestOf(int runs, const std::function<void()>& f) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    return best;
}

void summary() {
    fixture();
    const double bare = bestOf(3, [] { bareLoop(); });
    // Both figures are the best of three. A dataset time of 30 ms against a bare time of 20 ms
    // prints a ratio of 1.50.
    const double ds = bestOf(3, [] { datasetOpen(); });
    std::printf("\nrows %d, columns 69\n", Rows);
    std::printf("bare forward-only loop: %.1f ms\ndataset open + first page: %.1f ms\nratio dataset/bare: %.2f\n",
                bare, ds, ds / bare);

    // Memory held by an open dataset, against the same rows kept as QVariants.
    const long before = statusKb("VmRSS:");
    // Keeps the dataset alive to the end of summary, so its memory still counts when the QVariant
    // copy is measured.
    std::unique_ptr<kp::db::Dataset> kept;
    datasetOpen(&kept);
    const long withDataset = statusKb("VmRSS:");
    // Declared outside the block so the rows outlive the query, which is destroyed before the
    // second reading.
    std::vector<std::vector<QVariant>> variants;
    {
        QSqlQuery q(fixture().conn->database());
        q.setForwardOnly(true);
        q.exec(Sql);
        const int cols = q.record().count();
        // Reserving the outer vector avoids reallocating it partway through the read.
        variants.reserve(Rows);
        while (q.next()) {
            std::vector<QVariant> row(static_cast<size_t>(cols));
            for (int i = 0; i < cols; ++i)
                row[size_t(i)] = q.value(i);
            variants.push_back(std::move(row));
        }
    }
    const long withVariants = statusKb("VmRSS:");
    const qint64 file = QFileInfo(fixture().dir.filePath(QStringLiteral("bench.db"))).size();
    std::printf("database file: %.1f MB\n", double(file) / 1048576.0);
    // kB growth divided by 1024: a 51200 kB growth prints 50.0 MB.
    std::printf("open dataset holds: %.1f MB (RSS growth)\n", double(withDataset - before) / 1024.0);
    std::printf("same rows as QVariants: %.1f MB (RSS growth)\n", double(withVariants - withDataset) / 1024.0);
    // VmHWM is the peak for the whole process, including the benchmark runs before the summary.
    std::printf("peak RSS (VmHWM): %.1f MB\n", double(statusKb("VmHWM:")) / 1024.0);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Read before Initialize; any value, even an empty one, skips the summary.
    const bool noSummary = qEnvironmentVariableIsSet("KESTANE_BENCH_NO_SUMMARY");
    benchmark::Initialize(&argc, argv);
    // Unknown command-line arguments end the program with status 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The summary reuses the fixture the benchmarks already built.
    if (!noSummary)
        summary();
    return 0;
}
