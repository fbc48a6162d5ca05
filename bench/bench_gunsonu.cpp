// The end of day on the 500-room hotel, against the minimal SQL its steps need: the same reads
// and writes, written by hand as set statements, in one transaction. Each iteration runs inside
// a transaction that is rolled back, so every run closes the same day. Run at one and at five
// years of history: the cost should follow the rooms and the guests in house, not the history.
#include "bench/bench_ortak.h"
#include "reports/gunsonu.h"
#include "rooms/odadurum.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>

namespace {

using kestane::bench::OtelVerisiAyari;
using kp::db::Params;

using kestane::bench::Otel;

// The day every run closes, taken from the default hotel data settings.
const QDate D = OtelVerisiAyari().bugun;

// Three cash-desk entries with desk codes 90, 88 and 85; the same three codes drive the carry-over
// loop in enAz.
GunSonuAyarlari ayarlar() {
    GunSonuAyarlari a;
    a.kasalar[0] = {QStringLiteral("90"), true, QStringLiteral("222222"), QStringLiteral("Kasa Avansı"),
                    QStringLiteral("Kasa Avans Girişi"), QStringLiteral("001001")};
    a.kasalar[1] = {QStringLiteral("88"), true, QStringLiteral("222222"), QStringLiteral("Kasa Avansı 2."),
                    QStringLiteral("Kasa Avans Girişi"), QStringLiteral("001001")};
    a.kasalar[2] = {QStringLiteral("85"), true, QStringLiteral("333333"), QStringLiteral("Kasa Depozit "),
                    QStringLiteral("Kasa Depozit Girişi"), QStringLiteral("001003")};
    return a;
}

void BM_GunSonu(benchmark::State& st) {
    // The shared hotel connection for the given years of history.
    auto& c = Otel(int(st.range(0)));
    const GunSonuAyarlari a = ayarlar();
    GunSonuIstegi istek;
    istek.D = D;
    istek.uzatmaOnaylandi = true;
    istek.kullanici = QStringLiteral("bench");
    // Each step's share, as counters (milliseconds per run).
    const char* adlar[] = {"tarih", "temizlik", "odadurum", "gunugecen", "kirli", "odahesabi",
                           "departman", "istatistik", "kasa", "house"};
    // Indexed by the step's number, so adlar must list the steps in the order of their
    // GunSonuAdimi values.
    double sure[10] = {};
    QElapsedTimer saat;
    GunSonuGeriBildirim geri;
    // Each finished step adds the time since the last restart, then restarts the clock. Steps
    // ending at 2 ms and 5 ms record 2 and 3; the first step counts from saat.start().
    geri.adimBitti = [&](GunSonuAdimi adim) {
        sure[int(adim)] += double(saat.nsecsElapsed()) / 1e6;
        saat.restart();
    };
    for (auto _ : st) {
        // Opening the transaction before starting the clock keeps begin out of the first step's
        // time.
        c.begin();
        saat.start();
        const GunSonuSonucu r = GunSonuCalistir(c, a, istek, geri);
        // The rollback comes before the result check, so even a failed run leaves the day open for
        // the next iteration.
        c.rollback();
        if (!r.tamam)
            st.SkipWithError("gün sonu yapılamadı");
    }
    // Per-iteration average: 120 ms recorded for a step over 40 iterations gives a counter of 3.
    for (int i = 0; i < 10; ++i)
        st.counters[adlar[i]] = benchmark::Counter(sure[i] / double(st.iterations()));
}

// The same work by hand: set statements where the run walks rows.
void enAz(kp::db::Connection& c) {
    // N is the day the run moves the program date to.
    const QDate N = D.addDays(1);
    const Params dn{{QStringLiteral("D"), D}, {QStringLiteral("N"), N}};
    // Moves the program date only if it still reads D.
    c.exec(QStringLiteral("UPDATE PTARIH SET TARIH = :N WHERE TARIH = :D"), dn);
    c.exec(QStringLiteral("DELETE FROM ODAOZELLIK WHERE ODANO IS NULL OR TRIM(ODANO) = ''"));
    c.exec(QStringLiteral("DELETE FROM REZERVAS WHERE DURUM IS NULL"));
    c.exec(QStringLiteral("UPDATE REZERVAS SET ADSOYADI = 'Silinecek Kayıt' WHERE ADSOYADI IS NULL"));
    c.exec(QStringLiteral("UPDATE BERABER SET ADSOYADI = 'Silinecek Kayıt' WHERE ADSOYADI IS NULL"));
    OdaDurumYenile(c);
    // Must run before the REZERVAS update below: its subquery picks stays with RCITAR <= :D, which
    // that update moves to :N. The right-hand side sees old values, so GECE 3 and ODAUCTL 100
    // become GECE 4 and TOPODATL 400.
    c.exec(QStringLiteral("UPDATE BERABER SET RCITAR = :N, GECE = GECE + 1, TOPODATL = (GECE + 1) * ODAUCTL"
                          " WHERE DURUM = 'C' AND RCITAR <= :D AND RFNO IN (SELECT ID FROM REZERVAS WHERE DURUM = 'C'"
                          " AND RCITAR <= :D AND GRUP = 'T')"), dn);
    c.exec(QStringLiteral("UPDATE REZERVAS SET RCITAR = :N, GECE = GECE + 1, TOPODATL = (GECE + 1) * ODAUCTL"
                          " WHERE DURUM = 'C' AND RCITAR <= :D"), dn);
    // Marks the rooms of in-house stays and companions dirty, skipping rooms already marked.
    c.exec(QStringLiteral("UPDATE ODAOZELLIK SET TEMIZ = 'Kirli' WHERE TEMIZ <> 'Kirli' AND ODANO IN"
                          " (SELECT ODANO FROM REZERVAS WHERE DURUM = 'C' UNION SELECT ODANO FROM BERABER WHERE DURUM = 'C')"));
    // night charges: one line per sold stay without a charge line, receipt numbers in a row
    const int son = c.scalar(QStringLiteral("SELECT SONNO FROM RECID")).toInt();
    // The charge is the room price plus ORTAKTOP plus the in-house companions' room prices, with
    // COALESCE giving 0 when there are none: 100 + 20 + 80 = 200. NOT EXISTS skips stays that
    // already have a charge line for D.
    const int yeni = c.exec(QStringLiteral(
        "INSERT INTO FOLYOISL (FOLYONO, TARIH, ADISYON, KISINO, ENO, DEPT, BORC, NOTE, EKBILGI, KULLANICI)"
        " SELECT R.ID, :D, :S + R.ID, '1', '555555', '01', R.ODAUCTL + R.ORTAKTOP + COALESCE((SELECT SUM(B.ODAUCTL)"
        " FROM BERABER B WHERE B.RFNO = R.ID AND B.DURUM = 'C'), 0), 'F.No', 'Oda Hesabı', 'bench' FROM REZERVAS R"
        " WHERE R.DURUM = 'C' AND R.SATIS = 'SATIS' AND NOT EXISTS (SELECT 1 FROM FOLYOISL F WHERE F.FOLYONO = R.ID"
        " AND F.TARIH = :D AND F.DEPT = '01' AND F.ENO = '555555')"),
        {{QStringLiteral("D"), D}, {QStringLiteral("S"), son}});
    // Advances SONNO by the count exec returned for the insert.
    c.exec(QStringLiteral("UPDATE RECID SET SONNO = SONNO + :K"), {{QStringLiteral("K"), yeni}});
    // Runs after the charge insert, so AN_BAK includes tonight's line.
    c.exec(QStringLiteral("UPDATE REZERVAS SET AYIR = 'O', AN_BAK = (SELECT SUM(BORC) FROM FOLYOISL F WHERE"
                          " F.FOLYONO = REZERVAS.ID) WHERE DURUM = 'C' AND SATIS = 'SATIS'"));
    // department totals
    c.exec(QStringLiteral("DELETE FROM DEPISL WHERE TARIH = :D"), dn);
    // Per department, lines with IADE NULL or not 'E' go to GUNA and those with 'E' go to GUNB.
    // The explicit IS NULL is needed because NULL <> 'E' alone would drop unmarked lines. AYB is
    // the day's total minus the lines whose ENO equals the code.
    c.exec(QStringLiteral(
        "INSERT INTO DEPISL (KODU, TARIH, GUNA, GUNB, AYB) SELECT P.KODU, :D,"
        " (SELECT SUM(BORC) FROM FOLYOISL WHERE DEPT = P.KODU AND TARIH = :D AND (IADE IS NULL OR IADE <> 'E'))"
        " + COALESCE((SELECT SUM(BORC) FROM FOLYOARV WHERE DEPT = P.KODU AND TARIH = :D AND (IADE IS NULL OR IADE <> 'E')), 0),"
        " (SELECT SUM(BORC) FROM FOLYOISL WHERE DEPT = P.KODU AND TARIH = :D AND IADE = 'E')"
        " + COALESCE((SELECT SUM(BORC) FROM FOLYOARV WHERE DEPT = P.KODU AND TARIH = :D AND IADE = 'E'), 0),"
        " (SELECT SUM(BORC) FROM FOLYOISL WHERE DEPT = P.KODU AND TARIH = :D)"
        " - COALESCE((SELECT SUM(BORC) FROM FOLYOISL WHERE ENO = P.KODU AND TARIH = :D), 0) FROM DEPART P"), dn);
    // statistics: the same counts, read one by one
    const QStringList sayimlar{
        "SELECT COUNT(*) FROM ODAOZELLIK WHERE ODURUM = 'DOLU'", "SELECT COUNT(*) FROM ODAOZELLIK WHERE ODURUM = 'BOŞ'",
        "SELECT COUNT(*) FROM ODAOZELLIK WHERE ODURUM = 'ARIZALI' OR TEMIZ = 'ARIZA'", "SELECT COUNT(*) FROM ODAOZELLIK",
        "SELECT COUNT(*) FROM ODAOZELLIK WHERE TEMIZ = 'Kirli'", "SELECT COUNT(*) FROM ODAOZELLIK WHERE TEMIZ = 'Temiz'",
        "SELECT COUNT(*) FROM BERABER WHERE DURUM = 'C'", "SELECT COUNT(*) FROM REZERVAS WHERE DURUM = 'C'",
        "SELECT SUM(KACCOCUK) FROM REZERVAS WHERE DURUM = 'C'", "SELECT SUM(YATAKSAY) FROM ODAOZELLIK",
        "SELECT COUNT(*) FROM REZERVAS WHERE ODAUCTL = 0 AND DURUM = 'C'",
        "SELECT SUM(GenelToplam) FROM EFATURA WHERE FaturaTarih = :D",
        "SELECT SUM(ODAUCTL) FROM BERABER WHERE DURUM = 'C'", "SELECT SUM(ODAUCTL) FROM REZERVAS WHERE DURUM = 'C'",
        "SELECT SUM(BORC) FROM FOLYOISL WHERE DEPT = '92' AND TARIH = :D",
        "SELECT SUM(F.BORC) FROM FOLYOISL F JOIN DEPART P ON F.DEPT = P.KODU WHERE P.GELIRGRUBU = 2 AND F.TARIH = :D"};
    // Each count is read and discarded; only the cost of reading it matters.
    for (const QString& s : sayimlar)
        c.scalar(s, dn);
    // For N and the day after, three conditions each make 24 reads. arg fills both %1 in the union
    // query.
    for (const QDate& g : {N, N.addDays(1)}) {
        const Params gp{{QStringLiteral("G"), g}};
        for (const char* k : {"DURUM = 'R' AND RGTAR = :G", "DURUM = 'C' AND RCITAR = :G", "RCITAR = :G"}) {
            const QString kosul = QString::fromLatin1(k);
            c.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT ODANO FROM REZERVAS WHERE %1 UNION"
                                    " SELECT DISTINCT ODANO FROM BERABER WHERE %1) X").arg(kosul), gp);
            c.scalar(QStringLiteral("SELECT COUNT(*) FROM BERABER WHERE ") + kosul, gp);
            c.scalar(QStringLiteral("SELECT COUNT(*) FROM REZERVAS WHERE ") + kosul, gp);
            c.scalar(QStringLiteral("SELECT SUM(KACCOCUK) FROM REZERVAS WHERE ") + kosul, gp);
        }
    }
    // Replaces any GUNSONU row already written for D.
    c.exec(QStringLiteral("DELETE FROM GUNSONU WHERE TARIH = :D"), dn);
    c.exec(QStringLiteral("INSERT INTO GUNSONU (TARIH, KULLANICI) VALUES (:D, 'bench')"), dn);
    // carry-overs
    for (const char* k : {"90", "88", "85"}) {
        // Inside this loop body, kp names this Params, not the kp namespace.
        const Params kp{{QStringLiteral("D"), D}, {QStringLiteral("N"), N}, {QStringLiteral("K"), QString::fromLatin1(k)}};
        // Removes the desk's carry-over line for N before writing it again. The insert below
        // groups one desk's D lines, so it adds at most one line, and none if the desk had no
        // lines on D.
        c.exec(QStringLiteral("DELETE FROM FOLYOISL WHERE FOLYONO = 0 AND ENO = 'AVANS' AND KISINO = '1' AND DEPT = :K"
                              " AND TARIH = :N AND EKBILGI = 'Kasa Avans Girişi'"), kp);
        c.exec(QStringLiteral("INSERT INTO FOLYOISL (FOLYONO, TARIH, RECID, KISINO, DEPT, ENO, NOTE, BORC, EKBILGI, GELIR)"
                              " SELECT 0, :N, '222222', '1', DEPT, 'AVANS', 'Kasa Avansı', SUM(BORC), 'Kasa Avans Girişi',"
                              " '001001' FROM FOLYOISL WHERE DEPT = :K AND TARIH = :D GROUP BY DEPT"), kp);
    }
    // housekeeping sheet: the rooms, then their occupants
    c.exec(QStringLiteral(
        "INSERT INTO HOUSEODALAR (TARIH, ODANO, ODATIPI, KISI, DURUMU, TEMIZ, OZELLIK, HKISI, KULLANICI)"
        " SELECT :N, ODANO, OTIPNO, YATAKSAY, ODURUM, TEMIZ, OOZELLIK, 0, 'bench' FROM ODAOZELLIK"), dn);
    // Rooms are copied with HKISI 0, then only N's rows get the count of in-house stays plus
    // companions per room.
    c.exec(QStringLiteral(
        "UPDATE HOUSEODALAR SET HKISI = (SELECT COUNT(*) FROM REZERVAS R WHERE R.DURUM = 'C' AND R.ODANO = HOUSEODALAR.ODANO)"
        " + (SELECT COUNT(*) FROM BERABER B WHERE B.DURUM = 'C' AND B.ODANO = HOUSEODALAR.ODANO) WHERE TARIH = :N"), dn);
}

void BM_EnAzSql(benchmark::State& st) {
    auto& c = Otel(int(st.range(0)));
    for (auto _ : st) {
        // The same begin and rollback pattern as BM_GunSonu, without the step timers.
        c.begin();
        enAz(c);
        c.rollback();
    }
}

void argumanlar(benchmark::internal::Benchmark* b) {
    // One and five years of history.
    for (int yil : {1, 5})
        b->Arg(yil);
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_GunSonu)->Apply(argumanlar);
BENCHMARK(BM_EnAzSql)->Apply(argumanlar);

} // namespace

// Uses the shared benchmark entry point.
int main(int argc, char** argv) { return kestane::bench::BenchmarkAna(argc, argv); }
