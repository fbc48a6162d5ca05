/*
 * Room-state writes and the daily housekeeping sheet on one connection. Fault marking and repair
 * change ODURUM of one room under the EXISTS test for in-house rows, cleaning changes TEMIZ, and
 * cleaning the whole house also runs the occupancy rebuild of odadurum. The sheet is built from
 * every room (SayfaOdalari) and from the day's occupants grouped by room. TemizlikSayfasiYaz then
 * updates the rows already on the sheet and inserts the rest through one prepared insert. The
 * functions that open a Transaction commit at their end; the others write in the caller's
 * transaction or on their own.
 */
#include "rooms/odaisleri.h"

#include "platform/db/dialect.h"
#include "platform/db/prepared_insert.h"
#include "hotel/programtarihi.h"
#include "rooms/odadurum.h"

#include <QHash>
#include <QSqlQuery>
#include <QVector>
#include <optional>

using kp::db::Params;

namespace {

// In-house rows (and companions) of a room, as EXISTS conditions on ODAOZELLIK.
const QString IcerideVar = QStringLiteral(
    "(EXISTS (SELECT 1 FROM REZERVAS X WHERE X.ODANO = ODAOZELLIK.ODANO AND X.DURUM = 'C')"
    " OR EXISTS (SELECT 1 FROM BERABER X WHERE X.ODANO = ODAOZELLIK.ODANO AND X.DURUM = 'C'))");

// A room exists when the lookup by number gives a non-null ODANO; this only tells a missing room
// from one that is not out of order.
bool odaVar(kp::db::Connection& bag, const QString& odaNo) {
    return !bag.scalar(QStringLiteral("SELECT ODANO FROM ODAOZELLIK WHERE ODANO = :N"),
                       {{QStringLiteral("N"), odaNo}}).isNull();
}

} // namespace

OdaIslemSonucu OdayiArizaliYap(kp::db::Connection& bag, const QString& odaNo) {
    // An empty number is answered as a missing room without a query.
    if (odaNo.isEmpty())
        return OdaIslemSonucu::OdaYok;
    kp::db::Transaction islem(bag);
    // Serialised on the room as check-in is, so a guest put into it meanwhile is seen; a guest in
    // house refuses the room even where the list's state says 'BOŞ' (one leaving today).
    const Params oda{{QStringLiteral("N"), odaNo}};
    // The dialect's forUpdate suffix locks the room row before the occupancy test, so a check-in
    // that also locks the room waits, or has already been seen.
    if (bag.scalar(QStringLiteral("SELECT ODANO FROM ODAOZELLIK WHERE ODANO = :N") + bag.dialect().forUpdate(), oda)
            .isNull())
        return OdaIslemSonucu::OdaYok;
    // The room is written only when its state is not DOLU and no in-house row names it, so 0 rows
    // here means occupied, because its existence was checked above. Example: ODURUM 'BOŞ' with one
    // REZERVAS row in state C updates 0 rows and returns OdaDolu; a room already 'ARIZALI' updates
    // 1 row and returns Tamam.
    const int n = bag.exec(QStringLiteral("UPDATE ODAOZELLIK SET ODURUM = :A WHERE ODANO = :N"
                                          " AND (ODURUM IS NULL OR ODURUM <> :D) AND NOT ") + IcerideVar,
                           {{QStringLiteral("A"), OdaArizali}, {QStringLiteral("N"), odaNo},
                            {QStringLiteral("D"), OdaDolu}});
    islem.commit();
    return n > 0 ? OdaIslemSonucu::Tamam : OdaIslemSonucu::OdaDolu;
}

OdaIslemSonucu ArizaGiderildi(kp::db::Connection& bag, const QString& odaNo) {
    if (odaNo.isEmpty())
        return OdaIslemSonucu::OdaYok;
    // One statement, with no transaction of its own, writes only an 'ARIZALI' room and gives it
    // 'DOLU' when an in-house row names it, else 'BOŞ'.
    const int n = bag.exec(QStringLiteral("UPDATE ODAOZELLIK SET ODURUM = CASE WHEN ") + IcerideVar +
                               QStringLiteral(" THEN :D ELSE :B END WHERE ODANO = :N AND ODURUM = :A"),
                           {{QStringLiteral("A"), OdaArizali}, {QStringLiteral("N"), odaNo},
                            {QStringLiteral("D"), OdaDolu}, {QStringLiteral("B"), OdaBos}});
    if (n > 0)
        return OdaIslemSonucu::Tamam;
    // When nothing was written, a second lookup tells a room that exists but is not out of order
    // from a number that is not there.
    return odaVar(bag, odaNo) ? OdaIslemSonucu::ArizaliDegil : OdaIslemSonucu::OdaYok;
}

void OdayiTemizle(kp::db::Connection& bag, const QString& odaNo) {
    // Whatever the room's state; a missing number writes nothing and reports nothing.
    bag.exec(QStringLiteral("UPDATE ODAOZELLIK SET TEMIZ = :T WHERE ODANO = :N"),
             {{QStringLiteral("T"), QStringLiteral("Temiz")}, {QStringLiteral("N"), odaNo}});
}

void TumOdalariTemizle(kp::db::Connection& bag) {
    kp::db::Transaction islem(bag);
    // The program date first, with its lock, as the other writes of several rooms take it (the
    // end of day, the bulk entry, a room change, a check-out): each locks its rooms in an order of
    // its own, these are written in stored order, and without the date two desks could each hold
    // a room the other waits for.
    ProgramTarihiKilitle(bag);
    // Only the rooms not already clean are written; the rebuild that follows runs under the same
    // date lock and in the same transaction.
    bag.exec(QStringLiteral("UPDATE ODAOZELLIK SET TEMIZ = :T WHERE TEMIZ IS NULL OR TEMIZ <> :T"),
             {{QStringLiteral("T"), QStringLiteral("Temiz")}});
    OdaDurumYenile(bag);
    islem.commit();
}

QVariant SayfaOdasi::kat() const {
    bool sayi = false;
    // Example: a building of " 3 " gives 3; "A" or an empty text gives a null QVariant, which the
    // sheet writes as a NULL floor.
    const int k = bina.trimmed().toInt(&sayi);
    return sayi ? QVariant(k) : QVariant();
}

QVector<SayfaOdasi> SayfaOdalari(kp::db::Connection& bag) {
    QVector<SayfaOdasi> odalar;
    QSqlQuery q = bag.select(QStringLiteral("SELECT ODANO, OTIPNO, OOZELLIK, YATAKSAY, ODURUM, TEMIZ, BINA"
                                            " FROM ODAOZELLIK ORDER BY ODANO"));
    // Columns are read by position: YATAKSAY (3) goes last, into kisi, as it stands, so a NULL bed
    // count stays NULL.
    while (q.next())
        odalar.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                       q.value(4).toString(), q.value(5).toString(), q.value(6).toString(), q.value(3)});
    return odalar;
}

void TemizlikSayfasiYaz(kp::db::Connection& bag, const QDate& tarih, const QVector<SayfaSatiri>& satirlar,
                        const QString& kullanici) {
    // The day's existing rows, by room number, with their ID; when a room appears twice the ID
    // read last wins.
    QHash<QString, qint64> mevcut;
    {
        QSqlQuery q = bag.select(QStringLiteral("SELECT ODANO, ID FROM HOUSEODALAR WHERE TARIH = :N"),
                                 {{QStringLiteral("N"), tarih}});
        while (q.next())
            mevcut.insert(q.value(0).toString(), q.value(1).toLongLong());
    }
    // An invalid date is written as NULL rather than as a date value.
    auto tarihVeyaBos = [](const QDate& t) { return t.isValid() ? QVariant(t) : QVariant(); };
    QStringList kolonlar;
    std::optional<kp::db::PreparedInsert> ekle;
    for (const SayfaSatiri& s : satirlar) {
        const SayfaOdasi& o = s.oda;
        // Column by column; a row already on the sheet keeps its cleaner and state.
        const Params p{{QStringLiteral("ODATIPI"), o.tip.left(20)},
                       {QStringLiteral("KISI"), o.kisi},
                       {QStringLiteral("DURUMU"), o.durum.left(15)},
                       {QStringLiteral("KAT"), o.kat()},
                       {QStringLiteral("TEMIZ"), o.temiz.left(5)},
                       {QStringLiteral("OZELLIK"), o.ozellik.left(30)},
                       {QStringLiteral("KULLANICI"), kullanici.left(20)},
                       {QStringLiteral("HKISI"), s.hkisi},
                       {QStringLiteral("HCOCUK"), s.hcocuk},
                       {QStringLiteral("CIIN"), tarihVeyaBos(s.ciin)},
                       {QStringLiteral("COUT"), tarihVeyaBos(s.cout)},
                       {QStringLiteral("HACIKLAMA"),
                        s.aciklama.isNull() ? QVariant() : QVariant(s.aciklama.toString().left(140))}};
        // The column names come once from the first row's parameters; each UPDATE uses them, and
        // the INSERT's values follow p.items() in the same order as these names.
        if (kolonlar.isEmpty())
            for (const auto& [ad, deger] : p.items())
                kolonlar << ad;
        const auto bulunan = mevcut.constFind(o.no);
        // A room already on the day's sheet is updated by its ID in these columns only, so TKODU,
        // HDURUM and any other column outside the list keep what users entered.
        if (bulunan != mevcut.constEnd()) {
            QStringList atama;
            for (const QString& k : kolonlar)
                atama << k + QStringLiteral(" = :") + k;
            Params g = p;
            g.set(QStringLiteral("ID"), *bulunan);
            bag.exec(QStringLiteral("UPDATE HOUSEODALAR SET %1 WHERE ID = :ID").arg(atama.join(QStringLiteral(", "))), g);
        } else {
            // The prepared insert is built for the first new room and reused for the rest; TARIH
            // and ODANO come before the shared columns.
            if (!ekle)
                ekle.emplace(bag, QStringLiteral("HOUSEODALAR"),
                             QStringList{QStringLiteral("TARIH"), QStringLiteral("ODANO")} + kolonlar);
            QVariantList y{tarih, o.no};
            for (const auto& [ad, deger] : p.items())
                y << deger;
            ekle->insert(y);
        }
    }
}

TemizlikSonucu TemizlikListesiHazirla(kp::db::Connection& bag, const QDate& tarih, const QString& kullanici) {
    kp::db::Transaction islem(bag);
    // Serialise the preparations of all workstations on the program date row (SQLite: the
    // transaction already holds the write lock).
    bag.scalar(QStringLiteral("SELECT TARIH FROM PTARIH") + bag.dialect().forUpdate());
    const Params t{{QStringLiteral("T"), tarih}};
    // A single row for the date is enough to refuse the whole preparation.
    if (bag.scalar(QStringLiteral("SELECT COUNT(*) FROM HOUSEODALAR WHERE TARIH = :T"), t).toInt() > 0)
        return TemizlikSonucu::ZatenVar;
    // The rebuild runs first, so SayfaOdalari reads the current states.
    OdaDurumYenile(bag);

    // One occupant as the sheet needs it: name, arrival and departure.
    struct Konuk {
        QString ad;
        QDate giris, cikis;
    };
    QHash<QString, QVector<Konuk>> konuklar;
    {
        // Main rows before companions, each in booking order: the last one names the room.
        QSqlQuery q = bag.select(QStringLiteral(
            "SELECT 1 AS TUR, ID, ODANO, ADSOYADI, RGTAR, RCITAR FROM REZERVAS"
            " WHERE DURUM = 'C' OR (DURUM = 'G' AND RCITAR = :T)"
            " UNION ALL SELECT 2, ID, ODANO, ADSOYADI, RGTAR, RCITAR FROM BERABER"
            " WHERE DURUM = 'C' OR (DURUM = 'G' AND RCITAR = :T)"
            " ORDER BY ODANO, TUR, ID"), t);
        // Rows are grouped by room number; rows without a room collect under the empty text. Both
        // the in-house rows and those in state G that leave on the date are counted.
        while (q.next())
            konuklar[q.value(2).toString()].append({q.value(3).toString(), SonucTarihi(bag, q.value(4)),
                                                    SonucTarihi(bag, q.value(5))});
    }
    QVector<SayfaSatiri> satirlar;
    for (const SayfaOdasi& o : SayfaOdalari(bag)) {
        SayfaSatiri s;
        s.oda = o;
        // Example: a room with a main row and one companion gives hkisi 2, with the companion's
        // name and dates, because companions sort after main rows.
        const QVector<Konuk> k = konuklar.value(o.no);
        s.hkisi = int(k.size());
        if (!k.isEmpty()) {
            const Konuk& son = k.last();
            s.ciin = son.giris;
            s.cout = son.cikis;
            s.aciklama = son.ad;
        }
        satirlar.append(s);
    }
    // hcocuk is never set here, so children are written as NULL.
    TemizlikSayfasiYaz(bag, tarih, satirlar, kullanici);
    islem.commit();
    return TemizlikSonucu::Hazirlandi;
}

int TemizlikListesiSil(kp::db::Connection& bag, const QDate& tarih) {
    // Has no transaction of its own and does not check the date; the caller chooses both.
    return bag.exec(QStringLiteral("DELETE FROM HOUSEODALAR WHERE TARIH = :T"), {{QStringLiteral("T"), tarih}});
}
