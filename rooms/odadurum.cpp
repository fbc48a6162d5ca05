#include "rooms/odadurum.h"

#include "platform/db/dialect.h"

namespace {

using kp::db::Params;

// The condition "an in-house row names this room", optionally leaving out the rows that leave
// on :T. The in-house rows are found by their state, once per statement, so the cost follows
// the house, not the history; rows without a room are left out, so NOT IN stays right.
QString Dolu(bool cikanlarHaric) {
    const QString tarih = cikanlarHaric
        ? QStringLiteral(" AND (X.RCITAR IS NULL OR X.RCITAR <> :T)") : QString();
    return QStringLiteral("ODAOZELLIK.ODANO IN (SELECT X.ODANO FROM REZERVAS X WHERE X.DURUM = :C"
                          " AND X.ODANO IS NOT NULL%1"
                          " UNION SELECT X.ODANO FROM BERABER X WHERE X.DURUM = :C AND X.ODANO IS NOT NULL%1)")
        .arg(tarih);
}

// The state a rebuild gives the room: 'ARIZALI' kept, else 'DOLU' or 'BOŞ'.
QString Ifade(bool cikanlarHaric) {
    return QStringLiteral("(CASE WHEN ODAOZELLIK.ODURUM = :ARIZALI THEN :ARIZALI WHEN %1 THEN :DOLU"
                          " ELSE :BOS END)").arg(Dolu(cikanlarHaric));
}

// One statement: each live-row list is read once, and only the rooms whose state changes are
// written.
int Yenile(kp::db::Connection& bag, bool cikanlarHaric, const QDate& tarih) {
    Params p = OdaDurumParametreleri();
    if (cikanlarHaric)
        p.set(QStringLiteral("T"), tarih);
    const QString durum = Ifade(cikanlarHaric);
    kp::db::Transaction islem(bag);
    const int n = bag.exec(QStringLiteral("UPDATE ODAOZELLIK SET ODURUM = %1 WHERE ODURUM IS NULL OR ODURUM <> %1")
                               .arg(durum), p);
    islem.commit();
    return n;
}

} // namespace

kp::db::Params OdaDurumParametreleri() {
    return {{QStringLiteral("C"), QStringLiteral("C")},
            {QStringLiteral("DOLU"), OdaDolu},
            {QStringLiteral("BOS"), OdaBos},
            {QStringLiteral("ARIZALI"), OdaArizali}};
}

QString OdaDurumIfadesi() { return Ifade(false); }

int OdaDurumYenile(kp::db::Connection& bag) { return Yenile(bag, false, {}); }

int OdaDurumYenileCikanlarBos(kp::db::Connection& bag, const QDate& programTarihi) {
    return Yenile(bag, true, programTarihi);
}

QDate SonucTarihi(kp::db::Connection& bag, const QVariant& deger) {
    return bag.dialect().fromDb(deger, kp::db::ValueKind::Date).toDate();
}
