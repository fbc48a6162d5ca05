/*
 * Turns the bookings and companions that overlap a date range into one row of room and person
 * counts per day, and holds the date rules of the forecast window. ForecastHesapla reads both
 * tables once with the same date and filter parameters. It spreads each row over the days it
 * covers in memory, then derives empty rooms and the percentage from the totals. ForecastGunSayisi
 * fixes how many days there are, and OdaYuzdesi gives the percentage.
 */
#include "reservations/forecast.h"

#include "hotel/programtarihi.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <cstdlib>

using kp::db::Connection;
using kp::db::Params;

int OdaYuzdesi(int doda, int toda) {
    if (toda <= 0)
        return 0;
    // Half up on whole numbers: (200·d + t) / (2·t).
    const long long pay = 200LL * doda + toda;
    const long long payda = 2LL * toda;
    // Floor division on both signs, so the result is floor(100·d/t + 0.5): d=1, t=8 gives 208/16 =
    // 13 (12.5 rounds up); d=1, t=3 gives 203/6 = 33.
    return int(pay >= 0 ? pay / payda : -((-pay + payda - 1) / payda));
}

int ForecastGunSayisi(const QDate& ilk, const QDate& son) {
    if (!ilk.isValid() || !son.isValid())
        return 0;
    // The distance has no sign and the days still run forward from ilk, so ilk the 10th with son
    // the 7th gives 4 days, the 10th to the 13th; an invalid date gives 0, which ForecastHesapla
    // returns as an empty list.
    return int(std::llabs(ilk.daysTo(son))) + 1;
}

QDate ForecastSonGun(const QDate& ilk) { return ilk.addDays(31); }

QDate ForecastSonGunDuzelt(const QDate& ilk, const QDate& son) {
    // Example: ilk 1 January with son 5 February (35 days on) gives 1 February; son 31 January (30
    // days on) stays, as does a son before ilk.
    return ilk.daysTo(son) > 30 ? ilk.addDays(31) : son;
}

QPair<QDate, QDate> ForecastAyAraligi(int yil, int ay) {
    const QDate ilk(yil, ay, 1);
    // February 2024 gives 1 and 29 February; a month outside 1..12 makes ilk invalid.
    return {ilk, ilk.addMonths(1).addDays(-1)};
}

namespace {

struct Satir {
    QDate giris;
    QDate cikis;
    QString oda;       // empty: room-less
    int odaSay = 0;    // room-less only
    int kisi = 1;
};

} // namespace

QList<ForecastGunu> ForecastHesapla(Connection& c, const ForecastIstegi& istek) {
    QList<ForecastGunu> gunler;
    const int gunSayisi = ForecastGunSayisi(istek.ilk, istek.son);
    if (gunSayisi == 0)
        return gunler;
    const QDate ilk = istek.ilk;
    const QDate sonrasi = ilk.addDays(gunSayisi);   // the day after the last

    Params p{{QStringLiteral("ILK"), ilk}, {QStringLiteral("SONRASI"), sonrasi}};
    QString anaSuz, berSuz;
    if (!istek.odaTipNo.isEmpty()) {
        p.set(QStringLiteral("TIP"), istek.odaTipNo);
        anaSuz += QStringLiteral(" AND RODATIPNO = :TIP");
        berSuz += QStringLiteral(" AND ODATIPI = :TIP");
    }
    if (!istek.misafirTipi.isEmpty()) {
        p.set(QStringLiteral("UYE"), istek.misafirTipi);
        anaSuz += QStringLiteral(" AND UYE = :UYE");
        berSuz += QStringLiteral(" AND UYE = :UYE");
    }
    if (istek.onaylilar)
        anaSuz += QStringLiteral(" AND AYIR = '1'");
    // Half-open overlap: a stay leaving on the first day, or arriving on the day after the last,
    // is not read.
    const QString aralik = QStringLiteral(" AND RGTAR < :SONRASI AND RCITAR > :ILK");

    QList<Satir> satirlar;
    {
        QSqlQuery s = c.select(QStringLiteral("SELECT RGTAR, RCITAR, ODANO, REZODASAY, GKISI, DURUM FROM REZERVAS "
                                              "WHERE DURUM IS NOT NULL AND DURUM <> 'G'") +
                                   aralik + anaSuz,
                               p);
        while (s.next()) {
            // A row with a room keeps odaSay 0 and counts as one person a day, whatever GKISI
            // holds.
            Satir r{TarihDegeri(s.value(0)), TarihDegeri(s.value(1)), s.value(2).toString(), 0, 1};
            if (r.oda.isEmpty()) {
                if (s.value(5).toString().trimmed() != QLatin1String("R"))
                    continue;
                r.odaSay = s.value(3).toInt();
                r.kisi = s.value(4).toInt();
            }
            satirlar << r;
        }
    }
    {
        QSqlQuery s = c.select(QStringLiteral("SELECT RGTAR, RCITAR, ODANO FROM BERABER "
                                              "WHERE DURUM IS NOT NULL AND DURUM <> 'G' AND ODANO <> ''") +
                                   aralik + berSuz,
                               p);
        while (s.next())
            satirlar << Satir{TarihDegeri(s.value(0)), TarihDegeri(s.value(1)), s.value(2).toString(), 0, 1};
    }
    // Counts every row of ODAOZELLIK; the room-type filter does not narrow it.
    const int toda = c.scalar(QStringLiteral("SELECT COUNT(ODANO) FROM ODAOZELLIK")).toInt();

    QList<QSet<QString>> odalar(gunSayisi);
    QList<int> odasiz(gunSayisi, 0), kisi(gunSayisi, 0);
    for (const Satir& r : satirlar) {
        if (!r.giris.isValid() || !r.cikis.isValid())
            continue;
        const int bas = int(std::max<qint64>(0, ilk.daysTo(r.giris)));
        // The departure day is not occupied. Example: with the 10th as the first day, a stay from
        // the 8th to the 12th gives bas 0 and son 2, the 10th and 11th.
        const int son = int(std::min<qint64>(gunSayisi, ilk.daysTo(r.cikis)));
        for (int g = bas; g < son; ++g) {
            // Two rows on the same room and day count one room in the set, but each adds its
            // person.
            if (r.oda.isEmpty())
                odasiz[g] += r.odaSay;
            else
                odalar[g].insert(r.oda);
            kisi[g] += r.kisi;
        }
    }
    for (int g = 0; g < gunSayisi; ++g) {
        ForecastGunu gun;
        gun.TARIH = ilk.addDays(g);
        gun.TODA = toda;
        gun.DODA = int(odalar[g].size()) + odasiz[g];
        gun.KISI = kisi[g];
        gun.BOSODA = gun.TODA - gun.DODA;
        gun.ODAYUZDE = OdaYuzdesi(gun.DODA, gun.TODA);
        gunler << gun;
    }
    return gunler;
}
