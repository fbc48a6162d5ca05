/*
 * Builds the SQL of room occupancy and runs bed counts and the locked booking check on it.
 * satirlarSql is the one source of occupying rows. DoluSatirlarSql adds the overlap filter used by
 * DoluYatak, OdaBosMu and OdaListesiSql, while IcerdekiYatak swaps in an in-house filter.
 * YatakAyir ties the pieces together: it locks the rooms first, then recounts, then writes, all in
 * one transaction.
 */
#include "hotel/musaitlik.h"

#include "platform/db/dberror.h"
#include "platform/db/dialect.h"
#include "hotel/yardimci.h"

#include <QSqlQuery>
#include <algorithm>

using kp::db::Connection;
using kp::db::Params;

namespace {

// The rows of REZERVAS and BERABER that hold a room under `kosul` (the same WHERE on both
// tables) as (REZNO, ODANO, KISI): a main row takes KKKALACAK beds, at least one, a companion one.
QString satirlarSql(const QString& kosul, bool tekOda, HaricSatirlar haric) {
    const QString oda = tekOda ? QStringLiteral(" AND ODANO = :ODANO") : QString();
    QString yakinHaric;
    switch (haric) {
    case HaricSatirlar::Hicbiri:
        break;
    case HaricSatirlar::KendisiVeYakinlari:
        // RFNO IS NULL keeps companions tied to no booking, which a bare RFNO <> :HARIC would
        // drop, since a comparison with NULL is never true.
        yakinHaric = QStringLiteral(" AND (RFNO IS NULL OR RFNO <> :HARIC)");
        break;
    case HaricSatirlar::KendisiVeOdasindakiYakinlari:
        // A companion elsewhere than the booking's stored room has a bed of its own there.
        yakinHaric = QStringLiteral(" AND (RFNO IS NULL OR RFNO <> :HARIC OR NOT EXISTS (SELECT 1 FROM REZERVAS K "
                                    "WHERE K.ID = :HARIC AND K.ODANO = BERABER.ODANO))");
        break;
    }
    // Both halves take the same kosul and room filter. UNION ALL keeps every row so each bed is
    // summed, and the main rows leave out ID :HARIC whenever any exclusion is asked.
    return QStringLiteral("(SELECT ID AS REZNO, ODANO, "
                          "CASE WHEN KKKALACAK IS NULL OR KKKALACAK < 1 THEN 1 ELSE KKKALACAK END AS KISI "
                          "FROM REZERVAS") +
           kosul + oda + (haric != HaricSatirlar::Hicbiri ? QStringLiteral(" AND ID <> :HARIC") : QString()) +
           QStringLiteral(" UNION ALL SELECT RFNO AS REZNO, ODANO, 1 AS KISI FROM BERABER") + kosul + oda +
           yakinHaric + QStringLiteral(")");
}

} // namespace

QString DoluSatirlarSql(bool tekOda, HaricSatirlar haric) {
    // The strict comparisons make the nights half-open. A stay with RCITAR on the 5th and a new
    // arrival with GIRIS on the 5th fail RCITAR > :GIRIS, so they do not overlap.
    return satirlarSql(QStringLiteral(" WHERE DURUM IN ('R', 'C') AND RGTAR < :CIKIS AND RCITAR > :GIRIS"), tekOda,
                       haric);
}

namespace {

Params doluParametreleri(const QString& odaNo, const QDate& giris, const QDate& cikis, qint64 haric) {
    Params p{{QStringLiteral("ODANO"), odaNo}, {QStringLiteral("GIRIS"), giris},
             {QStringLiteral("CIKIS"), cikis}};
    // HARIC is bound only when nonzero. kendiHaric gives Hicbiri for id 0, so no SQL then refers
    // to :HARIC.
    if (haric != 0)
        p.set(QStringLiteral("HARIC"), haric);
    return p;
}

HaricSatirlar kendiHaric(const KendiKaydi& kendi) {
    if (kendi.id == 0)
        return HaricSatirlar::Hicbiri;
    return kendi.secim == OdaSecimi::Ayni ? HaricSatirlar::KendisiVeYakinlari
                                          : HaricSatirlar::KendisiVeOdasindakiYakinlari;
}

} // namespace

int DoluYatak(Connection& c, const QString& odaNo, const QDate& giris, const QDate& cikis, const KendiKaydi& kendi) {
    // Missing room or dates count as no beds taken rather than failing the query.
    if (odaNo.trimmed().isEmpty() || !giris.isValid() || !cikis.isValid())
        return 0;
    return c.scalar(QStringLiteral("SELECT COALESCE(SUM(KISI), 0) FROM ") + DoluSatirlarSql(true, kendiHaric(kendi)) +
                        QStringLiteral(" R"),
                    doluParametreleri(odaNo, giris, cikis, kendi.id))
        .toInt();
}

// Only DURUM 'C' rows are counted here, with no date condition, so GIRIS and CIKIS are not bound.
int IcerdekiYatak(Connection& c, const QString& odaNo, const KendiKaydi& kendi) {
    if (odaNo.trimmed().isEmpty())
        return 0;
    Params p{{QStringLiteral("ODANO"), odaNo}};
    if (kendi.id != 0)
        p.set(QStringLiteral("HARIC"), kendi.id);
    return c.scalar(QStringLiteral("SELECT COALESCE(SUM(KISI), 0) FROM ") +
                        satirlarSql(QStringLiteral(" WHERE DURUM = 'C'"), true, kendiHaric(kendi)) +
                        QStringLiteral(" R"),
                    p)
        .toInt();
}

bool OdaBosMu(Connection& c, const QString& odaNo, const QDate& giris, const QDate& cikis, qint64 haric) {
    // With no room or dates, the room is reported free.
    if (odaNo.trimmed().isEmpty() || !giris.isValid() || !cikis.isValid())
        return true;
    // The overlap question never counts the booking asking nor any companion of it.
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM ") +
                        DoluSatirlarSql(true, haric != 0 ? HaricSatirlar::KendisiVeYakinlari : HaricSatirlar::Hicbiri) +
                        QStringLiteral(" R"),
                    doluParametreleri(odaNo, giris, cikis, haric))
               .toInt() == 0;
}

// Refused outside a transaction, because a FOR UPDATE lock would end with the statement and
// serialise nothing.
bool OdaKilitle(Connection& c, const QString& odaNo) {
    if (!c.inTransaction())
        throw kp::db::DbError(QStringLiteral("Oda kilidi bir işlem içinde alınır."));
    QSqlQuery s = c.select(QStringLiteral("SELECT ODANO FROM ODAOZELLIK WHERE ODANO = :ODANO") +
                               c.dialect().forUpdate(),
                           {{QStringLiteral("ODANO"), odaNo}});
    return s.next();
}

QString YatakRedNedeni(const QString& sahibi, int yatakSay, int dolu, int kisi) {
    // The sharing rule is checked first. For example, a 'P' room with 1 bed taken is refused as
    // unshareable even with beds left; 'O' with 4 beds, 3 taken and 2 persons is refused for too
    // few beds.
    if (sahibi.trimmed().toUpper() == QLatin1String("P") && dolu != 0)
        return OdaPaylasilamazMesaji;
    if (yatakSay - dolu < kisi)
        return YatakAzMesaji;
    return {};
}

QString OdaYerRedNedeni(Connection& c, const QString& odaNo, int dolu, int kisi) {
    QSqlQuery s = c.select(QStringLiteral("SELECT SAHIBI, YATAKSAY FROM ODAOZELLIK WHERE ODANO = :ODANO"),
                           {{QStringLiteral("ODANO"), odaNo}});
    if (!s.next())
        return OdaBulunamadiMesaji;
    const QString sahibi = s.value(0).toString();
    const int yatak = s.value(1).toInt();
    // The query is closed before YatakRedNedeni returns, so the room row read is not held open on
    // the connection.
    s.finish();
    return YatakRedNedeni(sahibi, yatak, dolu, kisi);
}

QString OdaYerRedNedeni(Connection& c, const YatakIstegi& istek, const KendiKaydi& kendi) {
    return OdaYerRedNedeni(c, istek.odaNo, DoluYatak(c, istek.odaNo, istek.giris, istek.cikis, kendi), istek.kisi);
}

QString CikisGunuYerRedNedeni(Connection& c, const QString& odaNo, const QDate& gun, const QDate& cikis, int kisi,
                              const KendiKaydi& kendi) {
    // Before the departure day a night is still left, and the nights are counted elsewhere, so no
    // refusal comes from here.
    if (odaNo.trimmed().isEmpty() || !gun.isValid() || !cikis.isValid() || gun < cikis)
        return {};
    return OdaYerRedNedeni(c, odaNo, IcerdekiYatak(c, odaNo, kendi), kisi);
}

bool YatakAyir(Connection& c, const QList<YatakIstegi>& istekler, const KendiKaydi& kendi,
               const std::function<void()>& yaz, bool odaAdiyla) {
    // Room-less requests are dropped before sorting, so they neither lock nor count.
    QList<YatakIstegi> sirali;
    for (const auto& i : istekler)
        if (!i.odaNo.trimmed().isEmpty())
            sirali << i;
    // One order for every workstation: two rooms locked in opposite orders could deadlock.
    std::stable_sort(sirali.begin(), sirali.end(),
                     [](const YatakIstegi& a, const YatakIstegi& b) { return a.odaNo < b.odaNo; });
    QString red;
    try {
        kp::db::Transaction islem(c);
        QString onceki;
        for (const auto& i : sirali) {
            // Sorting makes repeats of one room adjacent, so each room is locked once.
            if (i.odaNo == onceki)
                continue;
            onceki = i.odaNo;
            if (!OdaKilitle(c, i.odaNo)) {
                red = (odaAdiyla ? QStringLiteral("Oda ") + i.odaNo + QStringLiteral(":") : QString()) +
                      OdaBulunamadiMesaji;
                // Abort is caught below with red already set, and leaving the block uncommitted
                // rolls the transaction back.
                throw kp::db::Abort();
            }
        }
        // Counting starts only after every room is locked, so no other workstation can change
        // these rooms between the count and the write.
        for (const auto& i : sirali) {
            if (i.sadeceKilit)
                continue;
            red = OdaYerRedNedeni(c, i, kendi);
            if (!red.isEmpty()) {
                if (odaAdiyla)
                    red = QStringLiteral("Oda ") + i.odaNo + QStringLiteral(":") + red;
                throw kp::db::Abort();
            }
        }
        if (yaz)
            yaz();
        islem.commit();
        return true;
    } catch (const kp::db::Abort&) {
    } catch (const kp::db::DbError& e) {
        red = kp::db::databaseFailureText(e);
    } catch (const std::exception& e) {
        red = QString::fromUtf8(e.what());
    }
    // An Abort thrown by yaz leaves red empty (the last count returned empty), so that rollback
    // shows no warning.
    if (!red.isEmpty())
        Uyari(red);
    return false;
}

bool YatakAyir(Connection& c, const YatakIstegi& istek, const KendiKaydi& kendi, const std::function<void()>& yaz) {
    return YatakAyir(c, QList<YatakIstegi>{istek}, kendi, yaz);
}

QString OdaListesiSql(bool yatakli, bool tipli) {
    // The overlapping rows are summed per room first (their cost follows the week's bookings),
    // then every room is joined to its sum.
    QString sql = QStringLiteral(
        "SELECT O.ODANO, O.OTIPNO, O.OOZELLIK, O.YATAKSAY, COALESCE(R.DOLU, 0) AS DYATAK, "
        "COALESCE(O.YATAKSAY, 0) - COALESCE(R.DOLU, 0) AS BYATAK, "
        "CASE O.SAHIBI WHEN 'O' THEN 'Ortak' WHEN 'P' THEN 'Paylaşımsız' ELSE '' END AS PAYLASIM "
        "FROM ODAOZELLIK O LEFT JOIN (SELECT ODANO, SUM(KISI) AS DOLU FROM ") +
        DoluSatirlarSql(false, HaricSatirlar::Hicbiri) +
        QStringLiteral(" D GROUP BY ODANO) R ON R.ODANO = O.ODANO WHERE ");
    // With yatakli, a room over-booked to a negative BYATAK never reaches a positive :KISI.
    // Without it, the LEFT JOIN finds no sum for a room no row holds, so R.ODANO is null.
    sql += yatakli ? QStringLiteral("COALESCE(O.YATAKSAY, 0) - COALESCE(R.DOLU, 0) >= :KISI")
                   : QStringLiteral("R.ODANO IS NULL");
    if (tipli)
        sql += QStringLiteral(" AND O.OTIPNO = :OTIPNO");
    return sql + QStringLiteral(" ORDER BY O.ODANO");
}
