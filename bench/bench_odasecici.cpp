// The free-room picker's F12 list ("rooms with enough free beds") for a week from today and a
// week a year ahead, against the minimal SQL its data needs: one grouped query over the rows
// that overlap the week. Run at one and at five years of history: the list's cost should follow
// the rooms and the bookings of the week, not the history.
#include "bench/bench_ortak.h"
#include "platform/db/dataset.h"
#include "hotel/musaitlik.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>

namespace {

using kestane::bench::Otel;
using kestane::bench::OtelVerisiAyari;

QDate gun(int ileri) { return OtelVerisiAyari().bugun.addDays(ileri); }

// The picker's list as the window opens it: a dataset over the list SQL.
void BM_SeciciF12(benchmark::State& st) {
    auto& c = Otel(int(st.range(0)));
    const QDate g = gun(int(st.range(1)));
    kp::db::Dataset ds(&c);
    ds.setSql(OdaListesiSql(true, false));
    ds.setParam(QStringLiteral("GIRIS"), g);
    ds.setParam(QStringLiteral("CIKIS"), g.addDays(7));
    ds.setParam(QStringLiteral("KISI"), 2);
    for (auto _ : st) {
        ds.close();
        ds.open();
        benchmark::DoNotOptimize(ds.recordCount());
    }
}

// The minimal SQL: beds taken per room in the week, one grouped query, every row read.
void BM_EnAzSql(benchmark::State& st) {
    auto& c = Otel(int(st.range(0)));
    const QDate g = gun(int(st.range(1)));
    const QString sql = QStringLiteral(
        "SELECT ODANO, SUM(K) FROM (SELECT ODANO, KKKALACAK AS K FROM REZERVAS WHERE DURUM IN ('R', 'C') "
        "AND RGTAR < :CIKIS AND RCITAR > :GIRIS UNION ALL SELECT ODANO, 1 FROM BERABER WHERE DURUM IN ('R', 'C') "
        "AND RGTAR < :CIKIS AND RCITAR > :GIRIS) R GROUP BY ODANO");
    for (auto _ : st) {
        QSqlQuery q = c.select(sql, {{QStringLiteral("GIRIS"), g}, {QStringLiteral("CIKIS"), g.addDays(7)}});
        int n = 0;
        while (q.next())
            n += q.value(1).toInt();
        benchmark::DoNotOptimize(n);
    }
}

// Arguments: years of history, days ahead of today.
void argumanlar(benchmark::internal::Benchmark* b) {
    for (int yil : {1, 5})
        for (int ileri : {0, 365})
            b->Args({yil, ileri});
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_SeciciF12)->Apply(argumanlar);
BENCHMARK(BM_EnAzSql)->Apply(argumanlar);

} // namespace

int main(int argc, char** argv) { return kestane::bench::BenchmarkAna(argc, argv); }
