/*
 * Builds a repeatable hotel database for the benchmarks and reopens it on later runs.
 * OtelVerisiUret draws every random choice from one mt19937 seeded with the settings, so the same
 * settings give the same rooms, bookings, companions, folio lines, cash-desk lines and archive
 * lines. OtelVeritabani names a SQLite file after every setting and the data version. It reuses
 * that file if it exists; otherwise it generates the data under a temporary name and renames the
 * file when done. OtelVerisiSay counts the rows of the five filled tables for the programs' stderr
 * summary. Generation runs inside one transaction, and ANALYZE runs after the commit.
 */
#include "bench/otel_verisi.h"

#include "platform/db/dberror.h"
#include "platform/db/dialect.h"
#include "platform/money/para.h"
#include "platform/db/schema_runner.h"
#include "schema/schemas.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <random>

namespace kestane::bench {

namespace {

// First names, drawn uniformly by zar for bookings and companions.
const QStringList kAdlar{QStringLiteral("Ayşe"), QStringLiteral("Mehmet"), QStringLiteral("Fatma"),
                         QStringLiteral("Ali"), QStringLiteral("Zeynep"), QStringLiteral("Mustafa"),
                         QStringLiteral("Elif"), QStringLiteral("Hüseyin"), QStringLiteral("Çağla"),
                         QStringLiteral("İbrahim"), QStringLiteral("Özge"), QStringLiteral("Şükrü")};
// Surnames, drawn the same way and joined to a first name with a space.
const QStringList kSoyadlar{QStringLiteral("Yılmaz"), QStringLiteral("Kaya"), QStringLiteral("Demir"),
                            QStringLiteral("Şahin"), QStringLiteral("Çelik"), QStringLiteral("Öztürk"),
                            QStringLiteral("Aydın"), QStringLiteral("Arslan"), QStringLiteral("Doğan"),
                            QStringLiteral("Kılıç"), QStringLiteral("Güneş"), QStringLiteral("Işık")};
// Raised whenever the generator writes different data for the same settings.
constexpr int kVeriSurumu = 2;

// Room types indexed by tip 0..3. A room's bed count is tip + 1, so kTipler[beds - 1] gives the
// room's type back; DBL has 2 beds.
const QStringList kTipler{QStringLiteral("STD"), QStringLiteral("DBL"), QStringLiteral("TRP"), QStringLiteral("SUIT")};

// One row of DEPART, written once per generated database.
struct Departman {
    const char* kodu;
    const char* adi;
    const char* tur;     // "B" charge, "A" money received
    int islemTuru;       // 3 cash desk, 0 none
};
const Departman kDepartmanlar[] = {
    {"01", "Oda Ücreti", "B", 0}, {"02", "Restoran", "B", 0}, {"03", "Bar", "B", 0}, {"90", "Kasa", "A", 3}};

// Throws DbError carrying the SQL text if prepare fails.
void hazirla(QSqlQuery& q, const QString& sql) {
    if (!q.prepare(sql))
        throw kp::db::DbError(q.lastError().text(), sql);
}
// Throws DbError carrying the last query text if execution fails.
void calistir(QSqlQuery& q) {
    if (!q.exec())
        throw kp::db::DbError(q.lastError().text(), q.lastQuery());
}

} // namespace

OtelVerisiOzeti OtelVerisiUret(kp::db::Connection& c, const OtelVerisiAyari& a) {
    // Every random value comes from this one seeded engine, in a fixed call order. Adding or
    // moving a zar call changes the data for the same settings.
    std::mt19937 rnd(a.tohum);
    // Both bounds are inclusive; zar(1, 7) can return 1 or 7.
    auto zar = [&](int alt, int ust) { return std::uniform_int_distribution<int>(alt, ust)(rnd); };
    const kp::db::Dialect& d = c.dialect();
    auto tarih = [&](const QDate& t) { return d.toDb(t); };
    OtelVerisiOzeti ozet;

    // A throw from hazirla or calistir leaves the function before the commit further down.
    kp::db::Transaction islem(c);
    c.exec(QStringLiteral("UPDATE PTARIH SET TARIH = :T"), {{QStringLiteral("T"), a.bugun}});
    for (const QString& t : kTipler)
        c.exec(QStringLiteral("INSERT INTO ODATIPI (OTIPNO) VALUES (:T)"), {{QStringLiteral("T"), t}});
    // The posting sign rule: a department of kind "B" is charged (negative amounts), one of
    // kind "A" takes money (positive); "90" is the cash desk, where payments and deposits go.
    for (const auto& d : kDepartmanlar)
        c.exec(QStringLiteral("INSERT INTO DEPART (KODU, ADI, TUR, ISLEMTURU) VALUES (:K, :A, :T, :I)"),
               {{QStringLiteral("K"), QString::fromLatin1(d.kodu)}, {QStringLiteral("A"), QString::fromUtf8(d.adi)},
                {QStringLiteral("T"), QString::fromLatin1(d.tur)},
                {QStringLiteral("I"), d.islemTuru ? QVariant(d.islemTuru) : QVariant(QMetaType(QMetaType::Int))}});

    // Values are bound positionally, so each row's addBindValue calls must follow the order of the
    // ? placeholders.
    QSqlQuery oda(c.database());
    hazirla(oda, QStringLiteral("INSERT INTO ODAOZELLIK (ODANO, OTIPNO, OOZELLIK, YATAKSAY, SAHIBI, ODURUM, TEMIZ, KAT, BINA) "
                                "VALUES (?, ?, ?, ?, ?, 'BOŞ', 'Temiz', ?, 'A')"));
    QStringList odalar;
    QList<int> yataklar;
    for (int i = 0; i < a.odaSayisi; ++i) {
        // Fifty rooms per floor: i = 0 gives room 101, i = 49 gives 150, i = 50 gives 201.
        const int kat = 1 + i / 50;
        const QString no = QString::number(kat * 100 + i % 50 + 1);
        const int tip = zar(0, 3);
        odalar << no;
        yataklar << tip + 1;
        oda.addBindValue(no);
        oda.addBindValue(kTipler[tip]);
        oda.addBindValue(QStringLiteral("Oda ") + no);
        oda.addBindValue(tip + 1);
        // Every tenth room gets SAHIBI 'P'; the rest get 'O'.
        oda.addBindValue(i % 10 == 0 ? QStringLiteral("P") : QStringLiteral("O"));
        oda.addBindValue(kat);
        calistir(oda);
        ++ozet.oda;
    }

    // RETURNING ID lets each booking insert read back the new ID, which its companions and folio
    // lines use as RFNO and FOLYONO.
    const QString donus = QStringLiteral(" RETURNING ID");
    QSqlQuery rez(c.database()), ber(c.database()), fol(c.database());
    hazirla(rez, QStringLiteral("INSERT INTO REZERVAS (ADSOYADI, UYE, RANO, TARIH, KONTIPI, DURUM, ORTAKTOP, RGTAR, RCITAR, "
                                "GECE, RODATIPNO, KKKALACAK, KACODA, ODANO, TOPODATL, ODAUCTL, TCKIMLIK, GRUP, AYIR, "
                                "SATIS, ODEYEN, LIDER, KILITLE, UYRUK, AN_BAK, REZODASAY, GKISI, CINSIYET) "
                                "VALUES (?, 'STD', 'bench', ?, 'ODA KAHVALTI', ?, 0, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, 'T', '0', "
                                "'SATIS', 'SAHIS', '1', '0', '1', 0, 0, ?, 'E')") + donus);
    hazirla(ber, QStringLiteral("INSERT INTO BERABER (RFNO, ADSOYADI, TARIH, ODANO, KISINO, ODAUCTL, TOPODATL, ODATIPI, "
                                "DURUM, GECE, RGTAR, RCITAR, TCKIMLIK, GRUP) VALUES (?, ?, ?, ?, 1, 0, 0, ?, ?, ?, ?, ?, ?, 'T')"));
    hazirla(fol, QStringLiteral("INSERT INTO FOLYOISL (FOLYONO, TARIH, SAAT, KISINO, DEPT, ENO, NOTE, BORC, ADISYON, "
                                "IADE, KULLANICI) VALUES (?, ?, ?, '1', ?, ?, ?, ?, ?, 'H', 'bench')"));
    // Stays start from yil years before bugun and stop starting at gelecekGun days after it.
    const QDate bas = a.bugun.addYears(-a.yil);
    const QDate son = a.bugun.addDays(a.gelecekGun);
    int fisNo = 1;
    // Incremented before each use, so every booking and every companion gets a distinct TCKIMLIK.
    qint64 tc = 10000000000LL;
    for (int o = 0; o < odalar.size(); ++o) {
        // Each room walks forward in time: the first stay starts 0..20 days after bas, each stay
        // lasts 1..7 nights, and the next stay starts 0..22 days after the departure.
        QDate gun = bas.addDays(zar(0, 20));
        while (gun < son) {
            const int gece = zar(1, 7);
            const QDate cikis = gun.addDays(gece);
            // For example, with arrival at bugun − 2 and 3 nights, cikis is bugun + 1, so the
            // status is 'C'.
            const QString durum = cikis <= a.bugun ? QStringLiteral("G")
                                  : gun <= a.bugun ? QStringLiteral("C")
                                                   : QStringLiteral("R");
            // The guest count runs from 1 up to the room's bed count.
            const int kisi = zar(1, yataklar[o]);
            // The nightly rate is a multiple of 50 from 100 to 400.
            const int ucret = 50 * zar(2, 8);
            const QString ad = kAdlar[zar(0, kAdlar.size() - 1)] + QLatin1Char(' ') + kSoyadlar[zar(0, kSoyadlar.size() - 1)];
            rez.addBindValue(ad);
            // The booking date falls 0..60 days before arrival.
            rez.addBindValue(tarih(gun.addDays(-zar(0, 60))));
            rez.addBindValue(durum);
            rez.addBindValue(tarih(gun));
            rez.addBindValue(tarih(cikis));
            rez.addBindValue(gece);
            rez.addBindValue(kTipler[yataklar[o] - 1]);
            // kisi is bound twice: here for KKKALACAK and again last for GKISI.
            rez.addBindValue(kisi);
            rez.addBindValue(odalar[o]);
            // TOPODATL is nights × rate; ODAUCTL is the nightly rate.
            rez.addBindValue(gece * ucret);
            rez.addBindValue(ucret);
            rez.addBindValue(QString::number(++tc));
            rez.addBindValue(kisi);
            calistir(rez);
            // next() moves onto the RETURNING row. finish() then releases the result before the
            // statement runs again.
            rez.next();
            const qint64 id = rez.value(0).toLongLong();
            rez.finish();
            ++ozet.rezervas;

            // Companions: 0..2×average/10, averaging ortalamaBeraber10/10.
            const int beraberSay = (zar(0, 2 * a.ortalamaBeraber10) + 5) / 10;
            // With ortalamaBeraber10 = 10, zar gives 0..20, and adding 5 then dividing by 10
            // yields 0 to 2 companions.
            for (int b = 0; b < beraberSay; ++b) {
                ber.addBindValue(id);
                ber.addBindValue(kAdlar[zar(0, kAdlar.size() - 1)] + QLatin1Char(' ') + kSoyadlar[zar(0, kSoyadlar.size() - 1)]);
                // The companion's TARIH is a date-time at noon on the arrival day.
                ber.addBindValue(d.toDb(QDateTime(gun, QTime(12, 0))));
                ber.addBindValue(odalar[o]);
                ber.addBindValue(kTipler[yataklar[o] - 1]);
                // Companions copy the booking's status, nights and dates, so queries on BERABER
                // see the same stay.
                ber.addBindValue(durum);
                ber.addBindValue(gece);
                ber.addBindValue(tarih(gun));
                ber.addBindValue(tarih(cikis));
                ber.addBindValue(QString::number(++tc));
                calistir(ber);
                ++ozet.beraber;
            }

            // Folio lines of the nights already spent: the room charges and extras (negative),
            // then the payment at the cash desk (positive): a stay that left paid what it was
            // charged, a stay in house has paid one night so far.
            if (durum != QLatin1String("R")) {
                // Lines per night are given in tenths; the random 0..9 rounds the fraction. With 3
                // nights and 20 tenths, 60..69 / 10 gives 6 lines.
                const int satir = (gece * a.folyoSatiriGecede10 + zar(0, 9)) / 10;
                int borc = 0;
                for (int s = 0; s < satir; ++s) {
                    // Spreads the lines over the stay, capped at the last night. With 6 lines and
                    // 3 nights, the day offsets are 0, 0, 1, 1, 2, 2.
                    const QDate t = gun.addDays(std::min(s * gece / std::max(1, satir), gece - 1));
                    // An in-house stay gets lines only up to today, so its final payment line may
                    // never be reached.
                    if (t > a.bugun)
                        break;
                    // The last line is a payment only when there is more than one line.
                    const bool odeme = satir > 1 && s == satir - 1;
                    // Every fourth non-payment line, counting from s = 0, is a room charge. The
                    // rest go to 02 when s is odd and 03 when it is even.
                    const bool oda1 = !odeme && s % 4 == 0;
                    const QString dept = odeme ? QStringLiteral("90") : oda1 ? QStringLiteral("01")
                                                                              : (s % 2 ? QStringLiteral("02") : QStringLiteral("03"));
                    fol.addBindValue(id);
                    fol.addBindValue(tarih(t));
                    fol.addBindValue(d.toDb(QDateTime(t, QTime(8 + s % 12, 0))));
                    fol.addBindValue(dept);
                    fol.addBindValue(oda1 ? QStringLiteral("555555") : QStringLiteral("0"));
                    fol.addBindValue(odeme ? QStringLiteral("Ödeme") : oda1 ? QStringLiteral("Oda ücreti")
                                                                            : QStringLiteral("Ek harcama"));
                    // A departed stay's payment equals the sum of its charges so far; an in-house
                    // stay's payment is one night's rate.
                    const int tutar = odeme ? (durum == QLatin1String("G") ? borc : ucret) : oda1 ? ucret : zar(5, 60);
                    borc += odeme ? 0 : tutar;
                    // Charges are stored negative and payments positive. For a 'G' stay with more
                    // than one line, its lines therefore add up to zero.
                    fol.addBindValue(d.toDb(QVariant::fromValue(kp::Para::fromInt(odeme ? tutar : -tutar))));
                    // ADISYON numbers count up across folio and archive lines alike.
                    fol.addBindValue(fisNo++);
                    calistir(fol);
                    ++ozet.folyo;
                }
            }
            // The next stay of the same room starts 0..22 days after this departure.
            gun = cikis.addDays(zar(0, 22));
        }
    }
    // Cash desk and archive, day by day: the carry-over first, then collections and payments out.
    QSqlQuery arv(c.database());
    hazirla(arv, QStringLiteral("INSERT INTO FOLYOARV (ID, FOLYONO, TARIH, SAAT, KISINO, DEPT, ENO, NOTE, BORC, ADISYON, "
                                "IADE, KULLANICI) VALUES (?, ?, ?, ?, '1', ?, ?, 'Arşiv', ?, ?, 'H', 'bench')"));
    qint64 arsivNo = 0;
    // Runs one day at a time from bas through bugun, inclusive.
    for (QDate t = bas; t <= a.bugun; t = t.addDays(1)) {
        for (int s = 0; s < a.kasaSatiriGunde; ++s) {
            // With four lines a day, the ENO values are AVANS, 0, 0, ODEME. Only the ODEME amounts
            // are negative.
            const QString eno = s == 0 ? QStringLiteral("AVANS") : s % 3 == 0 ? QStringLiteral("ODEME") : QStringLiteral("0");
            // Cash-desk lines reuse the folio statement with FOLYONO 0, and they bind ADISYON 0
            // instead of taking a fisNo.
            fol.addBindValue(0);
            fol.addBindValue(tarih(t));
            fol.addBindValue(d.toDb(QDateTime(t, QTime(8 + s, 0))));
            fol.addBindValue(QStringLiteral("90"));
            fol.addBindValue(eno);
            fol.addBindValue(QStringLiteral("Kasa"));
            fol.addBindValue(d.toDb(QVariant::fromValue(kp::Para::fromInt(eno == QLatin1String("ODEME") ? -zar(10, 200)
                                                                                                       : zar(50, 900)))));
            fol.addBindValue(0);
            calistir(fol);
            ++ozet.folyo;
        }
        for (int s = 0; s < a.arsivSatiriGunde; ++s) {
            arv.addBindValue(++arsivNo);
            // Each group of eight consecutive archive rows shares a FOLYONO: arsivNo 1..7 gives
            // the base value, 8..15 gives base + 1.
            arv.addBindValue(900000000 + int(arsivNo / 8));
            arv.addBindValue(tarih(t));
            arv.addBindValue(d.toDb(QDateTime(t, QTime(8 + s % 12, 0))));
            // Departments cycle through 01, 02, 03; the 01 rows carry the same ENO as the room
            // charges above.
            arv.addBindValue(s % 3 == 0 ? QStringLiteral("01") : s % 3 == 1 ? QStringLiteral("02") : QStringLiteral("03"));
            arv.addBindValue(s % 3 == 0 ? QStringLiteral("555555") : QStringLiteral("0"));
            arv.addBindValue(d.toDb(QVariant::fromValue(kp::Para::fromInt(-zar(5, 400)))));
            arv.addBindValue(fisNo++);
            calistir(arv);
            ++ozet.arsiv;
        }
    }
    // fisNo was post-incremented, so it already holds one more than the last number used.
    c.exec(QStringLiteral("UPDATE RECID SET SONNO = :N"), {{QStringLiteral("N"), fisNo}});
    // The cached balance the in-house list shows, as the program keeps it.
    c.exec(QStringLiteral("UPDATE REZERVAS SET AN_BAK = COALESCE((SELECT SUM(F.BORC) FROM FOLYOISL F "
                          "WHERE F.FOLYONO = REZERVAS.ID), 0) WHERE DURUM = 'C'"));
    islem.commit();
    // Runs after the commit, so the statistics cover all the rows just written.
    c.exec(QStringLiteral("ANALYZE"));
    return ozet;
}

// Counts the rows of the five tables the generator fills; the result is the same whether the file
// was reused or just built.
OtelVerisiOzeti OtelVerisiSay(kp::db::Connection& c) {
    OtelVerisiOzeti o;
    o.oda = c.scalar(QStringLiteral("SELECT COUNT(*) FROM ODAOZELLIK")).toInt();
    o.rezervas = c.scalar(QStringLiteral("SELECT COUNT(*) FROM REZERVAS")).toInt();
    o.beraber = c.scalar(QStringLiteral("SELECT COUNT(*) FROM BERABER")).toInt();
    o.folyo = c.scalar(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL")).toInt();
    o.arsiv = c.scalar(QStringLiteral("SELECT COUNT(*) FROM FOLYOARV")).toInt();
    return o;
}

// The folder comes from klasor, else from KESTANE_BENCH_DATA, else the system temp directory.
std::unique_ptr<kp::db::Connection> OtelVeritabani(const OtelVerisiAyari& a, const QString& klasor) {
    QString yer = klasor;
    if (yer.isEmpty())
        yer = qEnvironmentVariable("KESTANE_BENCH_DATA", QDir::tempPath());
    QDir().mkpath(yer);
    // The data's own version comes first: a file built by an older generator is not reused.
    const QString ad = QStringLiteral("kestane_otel_v%10_%1oda_%2yil_%3gun_%4_%5_%6_%7_k%8_a%9.db")
                           .arg(a.odaSayisi).arg(a.yil).arg(a.gelecekGun)
                           .arg(a.bugun.toString(QStringLiteral("yyyyMMdd"))).arg(a.tohum)
                           .arg(a.ortalamaBeraber10).arg(a.folyoSatiriGecede10)
                           .arg(a.kasaSatiriGunde).arg(a.arsivSatiriGunde).arg(kVeriSurumu);
    const QString dosya = QDir(yer).filePath(ad);
    const bool var = QFile::exists(dosya);
    // The counter gives each call's connection a different name: otelverisi1, otelverisi2, and so
    // on.
    static int sayac = 0;
    auto c = std::make_unique<kp::db::Connection>(QStringLiteral("otelverisi%1").arg(++sayac));
    kp::db::ConnectionSettings s;
    s.engine = kp::db::Engine::Sqlite;
    // A new database is built under the ".yapiliyor" name. Any leftover file with that name is
    // removed first, so generation starts from an empty file.
    s.database = var ? dosya : dosya + QStringLiteral(".yapiliyor");
    if (!var)
        QFile::remove(s.database);
    c->setSettings(s);
    c->setTag(1);
    c->open();
    // The schema is applied to reused files too, before they are returned.
    kp::db::SchemaRunner::apply(*c, kestane::schema::hotelSchema());
    if (var)
        return c;
    OtelVerisiUret(*c, a);
    // The connection is closed before the rename, then reopened under the final name.
    c->close();
    // Built completely, then named: an interrupted build is never reused.
    QFile::rename(s.database, dosya);
    s.database = dosya;
    c->setSettings(s);
    c->open();
    return c;
}

} // namespace kestane::bench
