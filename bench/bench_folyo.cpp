// A stay's folio: the balance, and the folio window opening on it (the stay row, its lines,
// the summary, the companions), each against the minimal SQL it needs, with a tenth of the folio
// lines and with all of them: the cost should follow the stay's own lines, not the whole folio.
#include "hotel/folyo.h"
#include "accounts/konfolyoliste.h"
#include "bench/otel_verisi.h"
#include "hotel/dms.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSqlQuery>
#include <map>

namespace {

using kestane::bench::OtelVerisiAyari;

struct Otel {
    std::unique_ptr<kp::db::Connection> c;
    std::unique_ptr<TDMSTOK> dm;
    qint64 konaklama = 0;
};
std::map<int, Otel> oteller;

// Argument: folio lines per night × 10 (42 is the full hotel, 4 a tenth of it).
Otel& otel(int satir10) {
    Otel& o = oteller[satir10];
    if (!o.c) {
        OtelVerisiAyari a;
        a.folyoSatiriGecede10 = satir10;
        o.c = kestane::bench::OtelVeritabani(a);
        o.dm = std::make_unique<TDMSTOK>(o.c.get(), o.c.get());
        // The in-house stay with the most lines.
        QSqlQuery q = o.c->select(QStringLiteral(
            "SELECT F.FOLYONO FROM FOLYOISL F JOIN REZERVAS R ON R.ID = F.FOLYONO WHERE R.DURUM = 'C' "
            "GROUP BY F.FOLYONO ORDER BY COUNT(*) DESC, F.FOLYONO"));
        o.konaklama = q.next() ? q.value(0).toLongLong() : 0;
    }
    return o;
}

void BM_Bakiye(benchmark::State& st) {
    Otel& o = otel(int(st.range(0)));
    for (auto _ : st)
        benchmark::DoNotOptimize(KALAN(*o.c, o.konaklama));
}

void BM_BakiyeEnAzSql(benchmark::State& st) {
    Otel& o = otel(int(st.range(0)));
    for (auto _ : st)
        benchmark::DoNotOptimize(o.c->scalar(QStringLiteral("SELECT SUM(BORC) FROM FOLYOISL WHERE FOLYONO = :F"),
                                             {{QStringLiteral("F"), o.konaklama}}));
}

// The window's data as it opens on a stay: the stay row, then what the window itself reads as
// it opens (the lines with the summary, the header, the companions), as FolyoAc runs it. The
// widgets are built once: their cost does not depend on the data.
void BM_FolyoPenceresi(benchmark::State& st) {
    Otel& o = otel(int(st.range(0)));
    DMSTOK = o.dm.get();   // the window works on the data module of its hotel
    TFKonFolyoListe f(nullptr, o.konaklama);
    f.KipAyarla(FolyoKipi::Konaklama);
    for (auto _ : st) {
        o.dm->TabloAc(o.dm->tcheckin, QStringLiteral("REZERVAS"), QStringLiteral("ID = :ID"),
                      {{QStringLiteral("ID"), o.konaklama}}, {});
        f.AcilisVerisiniOku();
        benchmark::DoNotOptimize(o.dm->QFolHesap.recordCount());
    }
}

// The window as a whole, widgets included, for reference: FolyoAc's steps short of showing.
void BM_FolyoPenceresiAcilis(benchmark::State& st) {
    Otel& o = otel(int(st.range(0)));
    DMSTOK = o.dm.get();
    for (auto _ : st) {
        o.dm->TabloAc(o.dm->tcheckin, QStringLiteral("REZERVAS"), QStringLiteral("ID = :ID"),
                      {{QStringLiteral("ID"), o.konaklama}}, {});
        TFKonFolyoListe f(nullptr, o.konaklama);
        f.KipAyarla(FolyoKipi::Konaklama);
        f.AcilisVerisiniOku();
        benchmark::DoNotOptimize(o.dm->QFolHesap.recordCount());
    }
}

// The window's minimal SQL: the stay row, its lines with their department names, the sums by
// department kind, the companions.
void BM_FolyoEnAzSql(benchmark::State& st) {
    Otel& o = otel(int(st.range(0)));
    const kp::db::Params p{{QStringLiteral("F"), o.konaklama}};
    for (auto _ : st) {
        int n = 0;
        for (const char* sql :
             {"SELECT * FROM REZERVAS WHERE ID = :F",
              "SELECT F.*, D.ADI FROM FOLYOISL F LEFT JOIN DEPART D ON D.KODU = F.DEPT WHERE F.FOLYONO = :F "
              "ORDER BY F.TARIH, F.ID",
              "SELECT D.ISLEMTURU, SUM(F.BORC) FROM FOLYOISL F JOIN DEPART D ON D.KODU = F.DEPT "
              "WHERE F.FOLYONO = :F GROUP BY D.ISLEMTURU",
              "SELECT * FROM BERABER WHERE RFNO = :F"}) {
            QSqlQuery q = o.c->select(QString::fromLatin1(sql), p);
            while (q.next())
                ++n;
        }
        benchmark::DoNotOptimize(n);
    }
}

void argumanlar(benchmark::internal::Benchmark* b) {
    b->Arg(4)->Arg(42)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Bakiye)->Apply(argumanlar);
BENCHMARK(BM_BakiyeEnAzSql)->Apply(argumanlar);
BENCHMARK(BM_FolyoPenceresi)->Apply(argumanlar);
BENCHMARK(BM_FolyoEnAzSql)->Apply(argumanlar);
BENCHMARK(BM_FolyoPenceresiAcilis)->Apply(argumanlar);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    oteller.clear();
    return 0;
}
