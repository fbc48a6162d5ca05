// The cash desk's day: the desk totals of one day (live and archived lines, by desk and by
// user) and the revenue check of one day, against the minimal SQL their data needs — the day's
// lines read through the (TARIH, DEPT) indexes. Run at one and at five years of history: the
// cost should follow the day's lines, not the history.
//
// The shared hotel's cash desk is department "90"; its archive holds no cash-desk lines: for the
// run, the lines of more than 180 days ago are copied into FOLYOARV, inside a transaction that
// is rolled back at the end, so the cached database stays as it was.
#include "accounts/kasa.h"
#include "bench/otel_verisi.h"
#include "platform/db/dataset.h"
#include "platform/money/para.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <cstdio>
#include <map>

namespace {

using kestane::bench::OtelVerisiAyari;

struct Otel {
    std::unique_ptr<kp::db::Connection> c;
    std::unique_ptr<kp::db::Transaction> islem;
};
std::map<int, Otel> oteller;

kp::db::Connection& otel(int yil) {
    Otel& o = oteller[yil];
    if (!o.c) {
        OtelVerisiAyari a;
        a.yil = yil;
        o.c = kestane::bench::OtelVeritabani(a);
        o.islem = std::make_unique<kp::db::Transaction>(*o.c);
        o.c->exec(QStringLiteral("INSERT INTO FOLYOARV SELECT * FROM FOLYOISL WHERE TARIH < :T"),
                  {{QStringLiteral("T"), a.bugun.addDays(-180)}});
        const auto s = kestane::bench::OtelVerisiSay(*o.c);
        std::fprintf(stderr, "%d yıl: %d rezervasyon, %d folyo satırı, %d arşiv satırı\n", yil, s.rezervas, s.folyo,
                     o.c->scalar(QStringLiteral("SELECT COUNT(*) FROM FOLYOARV")).toInt());
    }
    return *o.c;
}

// A day before the program date.
QDate gun(int geri) { return OtelVerisiAyari().bugun.addDays(-geri); }

// The cash totals list's refresh: both totals of the day, as its datasets open them.
void BM_KasaToplamlari(benchmark::State& st) {
    auto& c = otel(int(st.range(0)));
    kp::db::Dataset masa(&c), kisi(&c);
    masa.setSql(KasaToplamSql(c, KasaKapsami::KasaDepartmanlari, KasaKirilimi::Departman, KasaDonemi::Gun));
    kisi.setSql(KasaToplamSql(c, KasaKapsami::KasaDepartmanlari, KasaKirilimi::Kullanici, KasaDonemi::Gun));
    for (kp::db::Dataset* d : {&masa, &kisi})
        d->setParam(QStringLiteral("TARIH1"), gun(int(st.range(1))));
    for (auto _ : st) {
        for (kp::db::Dataset* d : {&masa, &kisi}) {
            d->close();
            d->open();
            benchmark::DoNotOptimize(d->recordCount());
        }
    }
}

// The minimal SQL: the day's cash lines of both tables, read twice (desk and user), summed here.
void BM_KasaEnAzSql(benchmark::State& st) {
    auto& c = otel(int(st.range(0)));
    const QString sql = QStringLiteral(
        "SELECT DEPT, KULLANICI, ENO, BORC FROM FOLYOISL WHERE TARIH = :T AND DEPT IN (SELECT KODU FROM DEPART "
        "WHERE ISLEMTURU = 3) UNION ALL SELECT DEPT, KULLANICI, ENO, BORC FROM FOLYOARV WHERE TARIH = :T AND DEPT IN "
        "(SELECT KODU FROM DEPART WHERE ISLEMTURU = 3)");
    for (auto _ : st) {
        for (int i = 0; i < 2; ++i) {
            QSqlQuery q = c.select(sql, {{QStringLiteral("T"), gun(int(st.range(1)))}});
            kp::Para t;
            while (q.next())
                t += kp::Para::fromVariant(q.value(3));
            benchmark::DoNotOptimize(t);
        }
    }
}

// The revenue check of the day as its window opens it.
void BM_DepartmanGelir(benchmark::State& st) {
    auto& c = otel(int(st.range(0)));
    kp::db::Dataset d(&c);
    d.setSql(DepartmanGelirSql(c));
    d.setParam(QStringLiteral("TARIH"), gun(int(st.range(1))));
    for (auto _ : st) {
        d.close();
        d.open();
        benchmark::DoNotOptimize(d.recordCount());
    }
}

// The minimal SQL: the day's live lines with their stay's room, summed here.
void BM_GelirEnAzSql(benchmark::State& st) {
    auto& c = otel(int(st.range(0)));
    const QString sql = QStringLiteral(
        "SELECT F.DEPT, F.ENO, F.BORC, R.ODANO FROM FOLYOISL F LEFT JOIN REZERVAS R ON R.ID = F.FOLYONO "
        "WHERE F.TARIH = :T");
    for (auto _ : st) {
        QSqlQuery q = c.select(sql, {{QStringLiteral("T"), gun(int(st.range(1)))}});
        kp::Para t;
        while (q.next())
            t += kp::Para::fromVariant(q.value(2));
        benchmark::DoNotOptimize(t);
    }
}

// Arguments: years of history, days back from today (1: yesterday; 200: a day whose lines are also archived).
void argumanlar(benchmark::internal::Benchmark* b) {
    for (int yil : {1, 5})
        for (int geri : {1, 200})
            b->Args({yil, geri});
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_KasaToplamlari)->Apply(argumanlar);
BENCHMARK(BM_KasaEnAzSql)->Apply(argumanlar);
BENCHMARK(BM_DepartmanGelir)->Apply(argumanlar);
BENCHMARK(BM_GelirEnAzSql)->Apply(argumanlar);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    oteller.clear();   // rolled back and closed while the application still exists
    return 0;
}
