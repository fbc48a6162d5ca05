// A list window over 100 000 audit rows (LOG): opening it (dataset open, window shown, first
// page painted) and filtering it on typed text, against Dataset::open of the same rows with
// the first page read through its model (as bench_dataset measures it). Also prints the cost
// of sorting the list by a text column. The data is generated in a temporary SQLite file.
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/dataset_model.h"
#include "platform/db/schema_runner.h"
#include "platform/ui/list_window.h"
#include "schema/schemas.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Number of LOG rows the recursive CTE in Fixture inserts; the summary prints it too.
constexpr int Rows = 100000;
// Every measurement opens this same statement, so the dataset and the list window read identical
// rows in LOGID order.
const QString Sql = QStringLiteral("SELECT * FROM LOG ORDER BY LOGID");

// The temporary directory is declared before the connection, so it is built first and destroyed
// last; the SQLite file inside it outlives the connection that uses it.
struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<kp::db::Connection> conn;
    Fixture() {
        conn = std::make_unique<kp::db::Connection>(QStringLiteral("bench"));
        kp::db::ConnectionSettings s;
        s.engine = kp::db::Engine::Sqlite;
        // The database file sits inside the temporary directory, so it goes away when the fixture
        // is destroyed.
        s.database = dir.filePath(QStringLiteral("bench.db"));
        conn->setSettings(s);
        conn->setTag(1);
        conn->open();
        // The schema must exist before the insert below, which writes into LOG.
        kp::db::SchemaRunner::apply(*conn, kestane::schema::hotelSchema());
        // All Rows inserts run in one transaction, committed just below. For n = 512 the
        // DEGISIKLIK text begins 'ODANO: 12 --> 84', since 512 % 500 = 12 and 3584 % 500 = 84.
        kp::db::Transaction tx(*conn);
        conn->exec(QStringLiteral(
            "WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < %1) "
            "INSERT INTO LOG (TARIH, SAAT, KULLANICI, ISLEM, TABLO, KAYITNO, DEGISIKLIK) "
            "SELECT date(julianday('2021-01-01') + (n % 1800)), '10:' || (n % 60), "
            "'Kullanıcı ' || (n % 37), 'DEGISTIR', 'REZERVAS', n, "
            "'ODANO: ' || (n % 500) || ' --> ' || ((n * 7) % 500) || '/ ADI: Işık ' || n || ' --> IŞIK/ ' FROM seq")
                       .arg(Rows));
        tx.commit();
    }
};

// The function-local static builds the fixture on the first call only. The benchmarks call it
// before their loops, so building the data is never timed.
Fixture& fixture() {
    static Fixture f;
    return f;
}

// Reference measurement: open the dataset, then read every column of up to 40 rows through the
// model. DoNotOptimize keeps each read from being dropped.
void datasetOpen() {
    kp::db::Dataset ds(fixture().conn.get());
    ds.setSql(Sql);
    ds.open();
    kp::db::DatasetModel model(&ds);
    for (int r = 0; r < 40 && r < model.rowCount(); ++r)
        for (int c = 0; c < model.columnCount(); ++c)
            benchmark::DoNotOptimize(model.data(model.index(r, c)));
}

// Opens the list (dataset, window, first page painted); `then` runs on the shown window.
void listOpen(const std::function<void(kp::ui::ListWindow&)>& then = {}) {
    // Each call opens its own dataset. The window is declared after it, so the window is destroyed
    // before the dataset it shows.
    kp::db::Dataset ds(fixture().conn.get());
    ds.setSql(Sql);
    ds.open();
    kp::ui::ListWindow w(&ds);
    w.grid()->setFooterCount(QStringLiteral("LOGID"));
    // A fixed size keeps the painted first page the same on every run.
    w.resize(1100, 700);
    w.show();
    // grab() renders the window into a pixmap, which forces the first page to be painted inside
    // the timed call.
    benchmark::DoNotOptimize(w.grab());
    // The callback runs while the window and its dataset are still alive.
    if (then)
        then(w);
}

void filterTyped(kp::ui::ListWindow& w) {
    // The filter text is lower case while the stored text starts with 'ODANO:'. Grabbing the view
    // afterwards puts painting the filtered page inside the timing.
    w.grid()->setColumnFilter(QStringLiteral("DEGISIKLIK"), QStringLiteral("odano: 12 "));
    benchmark::DoNotOptimize(w.grid()->view()->grab());
}

void sortText(kp::ui::ListWindow& w) {
    w.grid()->sortBy(QStringLiteral("KULLANICI"));
    benchmark::DoNotOptimize(w.grid()->view()->grab());
}

// Calling fixture() before the loop keeps the one-off data build out of the first timed iteration.
void BM_DatasetOpenAndFirstPage(benchmark::State& state) {
    fixture();
    for (auto _ : state)
        datasetOpen();
}
BENCHMARK(BM_DatasetOpenAndFirstPage)->Unit(benchmark::kMillisecond);

void BM_ListWindowOpenPainted(benchmark::State& state) {
    fixture();
    for (auto _ : state)
        listOpen();
}
BENCHMARK(BM_ListWindowOpenPainted)->Unit(benchmark::kMillisecond);

// Opening, showing and painting run with the timer paused, so only filterTyped is measured. This
// window, unlike listOpen's, gets no resize and no footer count.
void BM_ListWindowFilterTyped(benchmark::State& state) {
    fixture();
    for (auto _ : state) {
        state.PauseTiming();
        kp::db::Dataset ds(fixture().conn.get());
        ds.setSql(Sql);
        ds.open();
        kp::ui::ListWindow w(&ds);
        w.show();
        benchmark::DoNotOptimize(w.grab());
        state.ResumeTiming();
        filterTyped(w);
    }
}
BENCHMARK(BM_ListWindowFilterTyped)->Unit(benchmark::kMillisecond);

// Returns the smallest wall time of `runs` calls, in milliseconds (nanoseconds / 1e6). The 1e300
// start is replaced by the first run; with runs = 0 it is returned unchanged.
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

// The time of `step` alone on a freshly opened list.
double stepOf(int runs, void (*step)(kp::ui::ListWindow&)) {
    // The timer runs inside the callback, so opening and painting the list are left out and only
    // `step` counts.
    double best = 1e300;
    for (int i = 0; i < runs; ++i)
        listOpen([&](kp::ui::ListWindow& w) {
            QElapsedTimer t;
            t.start();
            step(w);
            best = std::min(best, double(t.nsecsElapsed()) / 1e6);
        });
    return best;
}

// Each ratio divides by the dataset-open time. For example, open at 20 ms and list at 50 ms prints
// ratio 2.50.
void summary() {
    fixture();
    const double open = bestOf(3, [] { datasetOpen(); });
    const double list = bestOf(3, [] { listOpen(); });
    const double filter = stepOf(3, filterTyped);
    const double sort = stepOf(3, sortText);
    std::printf("\nLOG rows %d\n", Rows);
    std::printf("dataset open + first page: %.1f ms\n", open);
    std::printf("list window open, first page painted: %.1f ms (ratio %.2f)\n", list, list / open);
    std::printf("filter on typed text: %.1f ms (ratio %.2f)\n", filter, filter / open);
    std::printf("sort by a text column: %.1f ms (ratio %.2f)\n", sort, sort / open);
}

} // namespace

// Chooses the offscreen platform unless one is set. This must happen before QApplication is
// constructed, because that is when the platform is loaded.
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool noSummary = qEnvironmentVariableIsSet("KESTANE_BENCH_NO_SUMMARY");
    benchmark::Initialize(&argc, argv);
    // Any argument the benchmark library does not recognise ends the program with exit code 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The summary runs after the benchmarks, in the same process, against the same shared fixture.
    if (!noSummary)
        summary();
    return 0;
}
