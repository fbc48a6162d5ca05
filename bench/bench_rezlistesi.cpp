// The reservation list's opening data: tcheckin read on the 'R' rows in arrival order, the
// grid's model over it with the first screen of cells, and the first row's companions through
// Qberaber — against the minimal SQL (the 'R' rows by RGTAR, one row's companions, bare
// queries). Run at one and at five years of history: the list's cost should follow the
// reservations, not the checked-out history beside them.
#include "bench/bench_ortak.h"
#include "platform/db/dataset.h"
#include "platform/db/dataset_model.h"
#include "hotel/dms.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <cstdio>
#include <map>

namespace {

using kestane::bench::OtelVerisiAyari;

// As the list opens: TabloAc on tcheckin, the grid's model, its first 40 rows of cells shown,
// the first row's companions.
void BM_RezListesiAcilis(benchmark::State& st) {
    auto& c = kestane::bench::Otel(int(st.range(0)));
    TDMSTOK dm(&c, &c);
    for (auto _ : st) {
        dm.Qberaber.close();
        dm.TabloAc(dm.tcheckin, QStringLiteral("REZERVAS"), QStringLiteral("DURUM = :DURUM"),
                   {{QStringLiteral("DURUM"), QStringLiteral("R")}}, QStringLiteral("RGTAR ASC, ID ASC"));
        dm.Qberaber.open();
        kp::db::DatasetModel model(&dm.tcheckin);
        int n = 0;
        const int satir = std::min(40, model.rowCount());
        for (int r = 0; r < satir; ++r)
            for (int k = 0; k < model.columnCount(); ++k)
                n += model.displayText(r, k).size();
        benchmark::DoNotOptimize(n + dm.Qberaber.recordCount());
    }
    st.counters["satir"] = dm.tcheckin.recordCount();
}

// The minimal SQL: every 'R' row in arrival order read, one row's companions.
void BM_EnAzSql(benchmark::State& st) {
    auto& c = kestane::bench::Otel(int(st.range(0)));
    for (auto _ : st) {
        QSqlQuery q = c.select(QStringLiteral("SELECT * FROM REZERVAS WHERE DURUM = 'R' ORDER BY RGTAR, ID"));
        qint64 ilk = 0;
        int n = 0;
        while (q.next()) {
            if (n++ == 0)
                ilk = q.value(0).toLongLong();
        }
        q.finish();
        QSqlQuery b = c.select(QStringLiteral("SELECT * FROM BERABER WHERE RFNO = :ID"), {{QStringLiteral("ID"), ilk}});
        while (b.next())
            ++n;
        benchmark::DoNotOptimize(n);
    }
}

void argumanlar(benchmark::internal::Benchmark* b) {
    for (int yil : {1, 5})
        b->Arg(yil);
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_RezListesiAcilis)->Apply(argumanlar);
BENCHMARK(BM_EnAzSql)->Apply(argumanlar);

} // namespace

int main(int argc, char** argv) {
    return kestane::bench::BenchmarkAna(argc, argv);
}
