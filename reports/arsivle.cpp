/*
 * Moves finished stays from REZERVAS and their rows in BERABER and FOLYOISL into the archive
 * tables GIDEN, GIDENBERABER and FOLYOARV. ArsivAyarlariOku reads the retention days and the
 * invoice flag from the HOTEL settings. KonaklamaArsivle handles one stay inside its own
 * transaction: it locks the stay, runs checks that may leave it in place with a reason, then moves
 * its rows. GidenleriArsivle lists the candidate stays, calls KonaklamaArsivle for each one, and
 * reports progress and results through an optional callback.
 */
#include "reports/arsivle.h"

#include "platform/db/dialect.h"
#include "platform/money/para.h"
#include "accounts/fatura.h"
#include "schema/schemas.h"
#include "hotel/dms.h"

#include <QSqlQuery>
#include <stdexcept>

using kp::db::Connection;
using kp::db::Params;

namespace {

const QString Hotel = QStringLiteral("HOTEL");

// Copies the rows of `kaynak` matching `kosul` into `hedef` and deletes them; the two counts
// must agree, so a row written meanwhile by another desk is never deleted unarchived.
int tasi(Connection& bag, const char* kaynak, const char* hedef, const QString& kosul, const Params& p) {
    // The column list is taken from the source table and used on both sides of the INSERT, so the
    // archive table must have the same columns.
    const QString k = kestane::schema::hotelColumnList(QString::fromLatin1(kaynak));
    const int yazilan = bag.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE %4")
                                     .arg(QString::fromLatin1(hedef), k, QString::fromLatin1(kaynak), kosul),
                                 p);
    const int silinen =
        bag.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(QString::fromLatin1(kaynak), kosul), p);
    // The INSERT and the DELETE use the same condition and parameters. When their counts differ,
    // the exception means tx is never committed.
    if (yazilan != silinen)
        throw kp::db::DbError(QStringLiteral("%1: %2 satır arşive yazıldı, %3 satır silindi")
                                  .arg(QString::fromLatin1(kaynak))
                                  .arg(yazilan)
                                  .arg(silinen));
    return yazilan;
}

} // namespace

ArsivAyarlari ArsivAyarlariOku(TDMSTOK& dm) {
    ArsivAyarlari a;
    // A missing setting reads as "30". Surrounding spaces are ignored, and a non-numeric or
    // negative value stops the run with an exception.
    const QString gun = dm.AyarOku(Hotel, QStringLiteral("ArsivGun"), QStringLiteral("30")).trimmed();
    bool tamam = false;
    a.gun = gun.toInt(&tamam);
    if (!tamam || a.gun < 0)
        throw std::runtime_error(QStringLiteral("ArsivGun ayarı geçersiz: \"%1\"").arg(gun).toStdString());
    // Only the exact text "1" turns the flag on.
    a.faturaGonderilir =
        dm.AyarOku(Hotel, QStringLiteral("EFATURAGONDER"), QStringLiteral("0")) == QLatin1String("1");
    return a;
}

KonaklamaArsivSonucu KonaklamaArsivle(Connection& bag, qint64 id, const ArsivAyarlari& ayar,
                                      const QDate& programTarihi) {
    KonaklamaArsivSonucu s;
    const Params p{{QStringLiteral("ID"), id}};
    kp::db::Transaction tx(bag);
    {
        // FOR UPDATE (in the dialect's form) locks the stay for this transaction, and the
        // conditions are checked again here rather than trusted from the list. With a program date
        // of 15.03 and 30 days, SINIR is 14.02, so only stays with RCITAR on or before 14.02
        // qualify.
        QSqlQuery q = bag.select(QStringLiteral("SELECT ADSOYADI FROM REZERVAS WHERE ID = :ID AND DURUM = 'G' "
                                                "AND RCITAR <= :SINIR") +
                                     bag.dialect().forUpdate(),
                                 {{QStringLiteral("ID"), id}, {QStringLiteral("SINIR"), programTarihi.addDays(-ayar.gun)}});
        if (!q.next())
            return s;   // checked in again, moved or deleted since the list was read
        s.ad = q.value(0).toString();
    }
    // The checks below run in order, and the first one that fails gives the reason. Returning
    // through birak skips tx.commit, so nothing has been written.
    auto birak = [&s](const QString& neden) {
        s.durum = KonaklamaArsivSonucu::Birakildi;
        s.neden = neden;
        return s;
    };
    const kp::Para bakiye = kp::Para::fromVariant(
        bag.scalar(QStringLiteral("SELECT SUM(BORC) FROM FOLYOISL WHERE FOLYONO = :ID"), p));
    // A stay is left unless its BORC sum is zero.
    if (!bakiye.isZeroKurus())
        return birak(QStringLiteral("folyo bakiyesi %1").arg(bakiye.toString()));
    // Any folio row dated on the program date keeps the stay in place.
    if (bag.scalar(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL WHERE FOLYONO = :ID AND TARIH = :T"),
                   {{QStringLiteral("ID"), id}, {QStringLiteral("T"), programTarihi}})
            .toInt() > 0)
        return birak(QStringLiteral("program tarihli folyo satırı var"));
    // MKODU is compared with the id as text. Rows with AYIR 'C' are ignored, and a NULL AYIR or
    // FOLYONO counts as an empty string.
    if (ayar.faturaGonderilir &&
        bag.scalar(QStringLiteral("SELECT COUNT(*) FROM EFATURA WHERE MKODU = :NO AND COALESCE(AYIR, '') <> 'C' "
                                  "AND COALESCE(FOLYONO, '') <> :GONDERILDI"),
                   {{QStringLiteral("NO"), QString::number(id)}, {QStringLiteral("GONDERILDI"), FaturaGonderildi}})
                .toInt() > 0)
        return birak(QStringLiteral("gönderilmemiş faturası var"));
    if (bag.scalar(QStringLiteral("SELECT COUNT(*) FROM BERABER WHERE RFNO = :ID AND DURUM IN ('R', 'C')"), p).toInt() > 0)
        return birak(QStringLiteral("beraberindeki misafir ayrılmamış"));
    // An ID already in GIDEN would be written twice, so the stay is left instead.
    if (bag.scalar(QStringLiteral("SELECT COUNT(*) FROM GIDEN WHERE ID = :ID"), p).toInt() > 0)
        return birak(QStringLiteral("bu numara arşivde zaten var"));

    // The stay itself must move as exactly one row, while its BERABER and FOLYOISL rows may number
    // zero or more. The commit comes only after all three moves.
    if (tasi(bag, "REZERVAS", "GIDEN", QStringLiteral("ID = :ID AND DURUM = 'G'"), p) != 1)
        throw kp::db::DbError(QStringLiteral("REZERVAS satırı taşınamadı"));
    tasi(bag, "BERABER", "GIDENBERABER", QStringLiteral("RFNO = :ID"), p);
    tasi(bag, "FOLYOISL", "FOLYOARV", QStringLiteral("FOLYONO = :ID"), p);
    tx.commit();
    s.durum = KonaklamaArsivSonucu::Tasindi;
    return s;
}

ArsivSonucu GidenleriArsivle(Connection& bag, const ArsivAyarlari& ayar, const QDate& programTarihi,
                             const std::function<void(const QString&)>& satir) {
    auto yaz = [&satir](const QString& metin) {
        if (satir)
            satir(metin);
    };
    QList<qint64> idler;
    {
        // Uses the same cutoff as KonaklamaArsivle. The list is read before any stay is processed,
        // so each id is checked again when its turn comes.
        QSqlQuery q = bag.select(QStringLiteral("SELECT ID FROM REZERVAS WHERE DURUM = 'G' AND RCITAR <= :SINIR "
                                                "ORDER BY RCITAR, ID"),
                                 {{QStringLiteral("SINIR"), programTarihi.addDays(-ayar.gun)}});
        while (q.next())
            idler << q.value(0).toLongLong();
    }
    ArsivSonucu r;
    for (int i = 0; i < idler.size(); ++i) {
        const qint64 id = idler[i];
        try {
            const KonaklamaArsivSonucu s = KonaklamaArsivle(bag, id, ayar, programTarihi);
            // Moved stays are only counted. A stay found gone when re-read falls into neither
            // branch and is counted nowhere.
            if (s.durum == KonaklamaArsivSonucu::Tasindi) {
                ++r.tasinan;
            } else if (s.durum == KonaklamaArsivSonucu::Birakildi) {
                ++r.birakilan;
                yaz(QStringLiteral("%1 %2: bırakıldı, %3").arg(id).arg(s.ad, s.neden));
            }
        } catch (const std::exception& e) {
            ++r.hatali;
            const auto* db = dynamic_cast<const kp::db::DbError*>(&e);
            yaz(QStringLiteral("%1: taşınamadı, %2").arg(id).arg(db ? db->message() : QString::fromUtf8(e.what())));
            // Once the connection has closed, the remaining ids are skipped and are not counted as
            // errors.
            if (!bag.isOpen())
                break;
        }
        // Reports progress after every 100th stay, and the summary below is always written.
        if ((i + 1) % 100 == 0)
            yaz(QStringLiteral("%1 / %2 konaklama işlendi").arg(i + 1).arg(idler.size()));
    }
    yaz(QStringLiteral("%1 konaklama arşive taşındı, %2 bırakıldı, %3 hata.")
            .arg(r.tasinan)
            .arg(r.birakilan)
            .arg(r.hatali));
    return r;
}
