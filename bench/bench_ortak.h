// What every benchmark program over the shared hotel needs: the hotel of a number of years,
// opened (or built) once per program and described on stderr, and the program's main().
#pragma once

#include "bench/otel_verisi.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdio>
#include <map>
#include <memory>

namespace kestane::bench {

inline std::map<int, std::unique_ptr<kp::db::Connection>>& otelBaglantilari() {
    static std::map<int, std::unique_ptr<kp::db::Connection>> bag;
    return bag;
}

// The 500-room hotel with `yil` years of history (the other settings at their defaults).
inline kp::db::Connection& Otel(int yil) {
    auto& c = otelBaglantilari()[yil];
    if (!c) {
        OtelVerisiAyari a;
        a.yil = yil;
        c = OtelVeritabani(a);
        const auto o = OtelVerisiSay(*c);
        std::fprintf(stderr, "%d yıl: %d oda, %d rezervasyon, %d beraber, %d folyo satırı, %d arşiv satırı\n", yil,
                     o.oda, o.rezervas, o.beraber, o.folyo, o.arsiv);
    }
    return *c;
}

// main() of a benchmark program.
inline int BenchmarkAna(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    otelBaglantilari().clear();   // the connections close while the application still exists
    return 0;
}

} // namespace kestane::bench
