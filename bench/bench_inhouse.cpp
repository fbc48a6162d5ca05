// The in-house list, the balance list and a week of stays by dates, each against the minimal SQL
// its data needs, at one and at five years of history: the lists should cost what the house
// holds (in-house stays, the week's rows), not what the history holds.
#include "bench/bench_ortak.h"
#include "platform/db/dataset.h"
#include "stays/konbakiyeliste.h"
#include "stays/tarihkonaklama.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <cstdio>
#include <map>

namespace {

using kestane::bench::OtelVerisiAyari;

QDate bugun() { return OtelVerisiAyari().bugun; }

void listeAc(benchmark::State& st, const QString& sql, const kp::db::Params& p, const QString& sirala = {}) {
    auto& c = kestane::bench::Otel(int(st.range(0)));
    kp::db::Dataset ds(&c);
    ds.setSql(sql);
    for (const auto& [ad, deger] : p.items())
        ds.setParam(ad, deger);
    for (auto _ : st) {
        ds.close();
        ds.open();
        if (!sirala.isEmpty())
            ds.setSortField(sirala);
        benchmark::DoNotOptimize(ds.recordCount());
    }
    st.counters["satir"] = double(ds.recordCount());
}

void enAz(benchmark::State& st, const QString& sql, const kp::db::Params& p) {
    auto& c = kestane::bench::Otel(int(st.range(0)));
    for (auto _ : st) {
        QSqlQuery q = c.select(sql, p);
        int n = 0;
        while (q.next())
            ++n;
        benchmark::DoNotOptimize(n);
    }
}

// The in-house list as the window opens it: every column of the stays in house, by room.
void BM_KonakListe(benchmark::State& st) {
    listeAc(st, QStringLiteral("SELECT * FROM REZERVAS WHERE DURUM = 'C' ORDER BY ODANO ASC"), {});
}
void BM_KonakListeEnAz(benchmark::State& st) {
    enAz(st, QStringLiteral("SELECT * FROM REZERVAS WHERE DURUM = 'C'"), {});
}

// The balance list of the stays in house.
void BM_BakiyeListesi(benchmark::State& st) {
    listeAc(st, BakiyeListesiSql(BakiyeSecimi::Tumu), {{QStringLiteral("DURUM"), QStringLiteral("C")}});
}
void BM_BakiyeListesiEnAz(benchmark::State& st) {
    enAz(st, QStringLiteral("SELECT FOLYONO, SUM(BORC) FROM FOLYOISL WHERE FOLYONO IN "
                            "(SELECT ID FROM REZERVAS WHERE DURUM = 'C') GROUP BY FOLYONO"),
         {});
}

// A week of stays by dates over the four guest tables.
void BM_TarihKonaklama(benchmark::State& st) {
    listeAc(st, TarihKonaklamaSql(),
            {{QStringLiteral("ILK"), bugun()}, {QStringLiteral("SON"), bugun().addDays(7)}}, QStringLiteral("RGTAR"));
}
void BM_TarihKonaklamaEnAz(benchmark::State& st) {
    QStringList parcalar;
    for (const char* t : {"GIDEN", "BERABER", "REZERVAS", "GIDENBERABER"})
        parcalar << QStringLiteral("SELECT ID FROM %1 WHERE RCITAR > :ILK AND RGTAR <= :SON").arg(QString::fromLatin1(t));
    enAz(st, parcalar.join(QStringLiteral(" UNION ALL ")),
         {{QStringLiteral("ILK"), bugun()}, {QStringLiteral("SON"), bugun().addDays(7)}});
}

void argumanlar(benchmark::internal::Benchmark* b) {
    for (int yil : {1, 5})
        b->Args({yil});
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_KonakListe)->Apply(argumanlar);
BENCHMARK(BM_KonakListeEnAz)->Apply(argumanlar);
BENCHMARK(BM_BakiyeListesi)->Apply(argumanlar);
BENCHMARK(BM_BakiyeListesiEnAz)->Apply(argumanlar);
BENCHMARK(BM_TarihKonaklama)->Apply(argumanlar);
BENCHMARK(BM_TarihKonaklamaEnAz)->Apply(argumanlar);

} // namespace

int main(int argc, char** argv) {
    return kestane::bench::BenchmarkAna(argc, argv);
}
