// The management figures and the monthly grids against the minimal read of their rows: the
// month's nights per guest type, the nights per country, and the room-status figures of the
// program date. Run at one and at five years of history: the cost should follow the rows of
// the month (or the house), not the history.
#include "bench/bench_ortak.h"
#include "reports/aylikrapor.h"
#include "reports/odadurumrapor.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>
#include <map>

namespace {

using kestane::bench::OtelVerisiAyari;

const QDate Bugun = OtelVerisiAyari().bugun;

// Reads every row of the text, touching each column.
qint64 oku(kp::db::Connection& c, const QString& sql, const kp::db::Params& p) {
    QSqlQuery q = c.select(sql, p);
    qint64 n = 0;
    while (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            n += q.value(i).isNull() ? 0 : 1;
    return n;
}

kp::db::Params ay() {
    const QDate ilk(Bugun.year(), Bugun.month(), 1);
    return {{QStringLiteral("ILK"), ilk}, {QStringLiteral("SON"), ilk.addDays(ilk.daysInMonth() - 1)}};
}

void BM_AylikDoluluk(benchmark::State& st) {
    auto& c = kestane::bench::Otel(int(st.range(0)));
    for (auto _ : st)
        benchmark::DoNotOptimize(AylikHesapla(c, AylikSayim::Doluluk, AylikKategori::KonaklamaTipi, Bugun.year(),
                                              Bugun.month(), AylikSecenek::Tumu).kategoriler.size());
}

// The rows that touch the month, read once.
void BM_AylikEnAz(benchmark::State& st) {
    auto& c = kestane::bench::Otel(int(st.range(0)));
    QStringList p;
    for (const char* t : {"REZERVAS", "BERABER", "GIDEN", "GIDENBERABER"})
        p << QStringLiteral("SELECT UYE, ADSOYADI, RGTAR, RCITAR FROM %1 WHERE RCITAR >= :ILK AND RGTAR <= :SON")
                 .arg(QString::fromLatin1(t));
    const QString sql = p.join(QStringLiteral(" UNION ALL "));
    for (auto _ : st)
        benchmark::DoNotOptimize(oku(c, sql, ay()));
}

void BM_Uyruk(benchmark::State& st) {
    auto& c = kestane::bench::Otel(int(st.range(0)));
    for (auto _ : st)
        benchmark::DoNotOptimize(UyrukHesapla(c, Bugun.year(), Bugun.month(), AylikSecenek::Tumu).ulkeler.size());
}

void BM_UyrukEnAz(benchmark::State& st) {
    auto& c = kestane::bench::Otel(int(st.range(0)));
    QStringList p;
    for (const char* t : {"REZERVAS", "BERABER", "GIDEN", "GIDENBERABER"})
        p << QStringLiteral("SELECT UYRUK, TCKIMLIK, KIMSERINO, DURUM, RGTAR, RCITAR FROM %1"
                            " WHERE RGTAR <= :SON AND RCITAR >= :ILK")
                 .arg(QString::fromLatin1(t));
    const QString sql = p.join(QStringLiteral(" UNION ALL "));
    for (auto _ : st)
        benchmark::DoNotOptimize(oku(c, sql, ay()));
}

void BM_OdaDurumu(benchmark::State& st) {
    auto& c = kestane::bench::Otel(int(st.range(0)));
    for (auto _ : st)
        benchmark::DoNotOptimize(OdaDurumHesapla(c, Bugun).T_ODA);
}

// The rooms and the live rows of the house, each read once.
void BM_OdaDurumuEnAz(benchmark::State& st) {
    auto& c = kestane::bench::Otel(int(st.range(0)));
    for (auto _ : st) {
        qint64 n = oku(c, QStringLiteral("SELECT ODANO, ODURUM, TEMIZ, YATAKSAY FROM ODAOZELLIK"), {});
        for (const char* t : {"REZERVAS", "BERABER"})
            n += oku(c, QStringLiteral("SELECT ODANO, DURUM, RGTAR, RCITAR, ODAUCTL FROM %1 WHERE DURUM IN ('R', 'C')")
                            .arg(QString::fromLatin1(t)), {});
        benchmark::DoNotOptimize(n);
    }
}

void yillar(benchmark::internal::Benchmark* b) {
    b->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_AylikDoluluk)->Apply(yillar);
BENCHMARK(BM_AylikEnAz)->Apply(yillar);
BENCHMARK(BM_Uyruk)->Apply(yillar);
BENCHMARK(BM_UyrukEnAz)->Apply(yillar);
BENCHMARK(BM_OdaDurumu)->Apply(yillar);
BENCHMARK(BM_OdaDurumuEnAz)->Apply(yillar);

} // namespace

int main(int argc, char** argv) {
    return kestane::bench::BenchmarkAna(argc, argv);
}
