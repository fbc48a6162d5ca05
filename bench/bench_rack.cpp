// The room rack's build (the occupancy rebuild included) and the monthly chart's fill, each
// against the minimal SQL its data needs, at one and at five years of history: both should
// follow the rooms and the live bookings, not the history.
#include "bench/otel_verisi.h"
#include "rooms/aylikoda.h"
#include "rooms/rack.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSqlQuery>
#include <cstdio>
#include <map>

namespace {

using kestane::bench::OtelVerisiAyari;

std::map<int, std::unique_ptr<kp::db::Connection>> bag;

kp::db::Connection& otel(int yil) {
    auto& c = bag[yil];
    if (!c) {
        OtelVerisiAyari a;
        a.yil = yil;
        c = kestane::bench::OtelVeritabani(a);
    }
    return *c;
}

const QDate bugun = OtelVerisiAyari().bugun;

void BM_RackOlustur(benchmark::State& st) {
    auto& c = otel(int(st.range(0)));
    for (auto _ : st)
        benchmark::DoNotOptimize(RackOlustur(c, bugun, true).size());
}

// The rack's minimal SQL: the room states set from the live rows in one statement, the rooms,
// and the in-house rows and today's arrivals, every row read.
void BM_RackEnAzSql(benchmark::State& st) {
    auto& c = otel(int(st.range(0)));
    for (auto _ : st) {
        c.exec(QStringLiteral("UPDATE ODAOZELLIK SET ODURUM = CASE WHEN EXISTS (SELECT 1 FROM REZERVAS R "
                              "WHERE R.ODANO = ODAOZELLIK.ODANO AND R.DURUM = 'C') THEN 'DOLU' ELSE 'BOŞ' END "
                              "WHERE ODURUM IS NULL OR ODURUM <> 'ARIZALI'"));
        int n = 0;
        QSqlQuery a = c.select(QStringLiteral("SELECT ODANO, YATAKSAY, ODURUM, OTIPNO, TEMIZ FROM ODAOZELLIK"));
        while (a.next())
            ++n;
        QSqlQuery q = c.select(QStringLiteral("SELECT ID, ODANO, ADSOYADI, DURUM, RGTAR, RCITAR FROM REZERVAS "
                                              "WHERE DURUM = 'C' OR (DURUM = 'R' AND RGTAR = :P) UNION ALL "
                                              "SELECT RFNO, ODANO, ADSOYADI, DURUM, RGTAR, RCITAR FROM BERABER "
                                              "WHERE DURUM = 'C' OR (DURUM = 'R' AND RGTAR = :P)"),
                               {{QStringLiteral("P"), bugun}});
        while (q.next())
            ++n;
        benchmark::DoNotOptimize(n);
    }
}

void BM_AylikDoldur(benchmark::State& st) {
    auto& c = otel(int(st.range(0)));
    AylikOdaModeli m;
    for (auto _ : st) {
        m.doldur(c, bugun, AylikFiltre::Hepsi, AylikAciklama::AdSoyadi);
        benchmark::DoNotOptimize(m.rowCount());
    }
}

// The chart's minimal SQL: the rooms and the rows of the four tables that touch the 31 nights.
void BM_AylikEnAzSql(benchmark::State& st) {
    auto& c = otel(int(st.range(0)));
    const kp::db::Params p{{QStringLiteral("A"), bugun}, {QStringLiteral("B"), bugun.addDays(30)}};
    for (auto _ : st) {
        int n = 0;
        QSqlQuery a = c.select(QStringLiteral("SELECT ODANO, OTIPNO FROM ODAOZELLIK"));
        while (a.next())
            ++n;
        for (const char* t : {"REZERVAS", "BERABER", "GIDEN", "GIDENBERABER"}) {
            QSqlQuery q = c.select(QStringLiteral("SELECT ODANO, ADSOYADI, DURUM, RGTAR, RCITAR FROM %1 "
                                                  "WHERE RGTAR <= :B AND RCITAR > :A").arg(QLatin1String(t)), p);
            while (q.next())
                ++n;
        }
        benchmark::DoNotOptimize(n);
    }
}

void argumanlar(benchmark::internal::Benchmark* b) {
    b->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_RackOlustur)->Apply(argumanlar);
BENCHMARK(BM_RackEnAzSql)->Apply(argumanlar);
BENCHMARK(BM_AylikDoldur)->Apply(argumanlar);
BENCHMARK(BM_AylikEnAzSql)->Apply(argumanlar);

} // namespace

int main(int argc, char** argv) {
    // The chart model paints with the GUI's colours.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bag.clear();
    return 0;
}
