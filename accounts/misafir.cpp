/*
 * Carries the customer card's checks, save and delete and the list's search over MISAFIR,
 * comparing codes through TRFOLD on both sides. MisafirKaydet checks the two required fields and
 * the code, then, inside one transaction, checks the code again, refuses to rename a code that
 * REZERVAS or GIDEN carry, and either inserts or writes only the changed columns through
 * RowUpdate. A database error there counts as a lost race for the code when the code turns out to
 * be taken afterwards. MisafirSil runs in its own transaction and refuses a card whose code
 * CARIISL, REZERVAS or GIDEN carry before deleting the row, and only when it is unchanged.
 */
#include "accounts/misafir.h"

#include "accounts/cari.h"
#include "platform/db/dberror.h"
#include "platform/db/dialect.h"
#include "platform/db/search_condition.h"
#include "hotel/kodlar.h"

#include <QSqlQuery>

using kp::db::Connection;

// A function-local static, built on first call, so the returned reference stays valid for the
// whole run. kutuEn limits the box and kolonEn the saved text: VERGIDAI takes 25 characters in its
// box, while the save would cut at 100.
const QList<MisafirAlani>& MisafirAlanlari() {
    static const QList<MisafirAlani> alanlar{
        {QStringLiteral("MKODU"), 20, 20},     {QStringLiteral("UNVAN"), 100, 100},
        {QStringLiteral("ADISOYADI"), 100, 100}, {QStringLiteral("EMAIL"), 50, 50},
        {QStringLiteral("ADRES"), 100, 100},   {QStringLiteral("VERGIDAI"), 25, 100},
        {QStringLiteral("VERGINO"), 20, 20},   {QStringLiteral("FAX"), 20, 20},
        {QStringLiteral("ADRES1"), 100, 100},  {QStringLiteral("CEPTEL"), 20, 20},
        {QStringLiteral("ISTEL"), 20, 20},
    };
    return alanlar;
}

// A blank or whitespace-only value counts as empty. The two messages are appended with no
// separator, so both missing gives the first text directly followed by the second.
QString MisafirKontrol(const QString& mkodu, const QString& unvan) {
    QString m;
    if (mkodu.trimmed().isEmpty())
        m += QStringLiteral("Kodu boş bırakılamaz Kodu giriniz.");
    if (unvan.trimmed().isEmpty())
        m += QStringLiteral("- Ünvan Boş bıralakılaz Ünvan giriniz");
    return m;
}

// Only rows with another ID count, so an edit that keeps its own code is not refused. The code is
// trimmed before the folded comparison.
bool MisafirKoduBos(Connection& c, const QString& mkodu, qint64 kendiId) {
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM MISAFIR WHERE TRFOLD(MKODU) = TRFOLD(:K) AND ID <> :ID"),
                    {{QStringLiteral("K"), mkodu.trimmed()}, {QStringLiteral("ID"), kendiId}})
               .toInt() == 0;
}

// A blank code returns false without querying. GIDEN is queried only when REZERVAS has no row with
// the code.
bool MisafirRezervasyonda(Connection& c, const QString& mkodu) {
    if (mkodu.trimmed().isEmpty())
        return false;
    const kp::db::Params p{{QStringLiteral("K"), mkodu.trimmed()}};
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM REZERVAS WHERE TRFOLD(MKODU) = TRFOLD(:K)"), p).toInt() > 0 ||
           c.scalar(QStringLiteral("SELECT COUNT(*) FROM GIDEN WHERE TRFOLD(MKODU) = TRFOLD(:K)"), p).toInt() > 0;
}

// Postings match on CARIISL.KODU, not MKODU; a blank code returns false without querying.
bool MisafirHareketli(Connection& c, const QString& mkodu) {
    if (mkodu.trimmed().isEmpty())
        return false;
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM CARIISL WHERE TRFOLD(KODU) = TRFOLD(:K)"),
                    {{QStringLiteral("K"), mkodu.trimmed()}}).toInt() > 0;
}

MisafirKayitSonucu MisafirKaydet(Connection& c, const QMap<QString, QVariant>& degerler, qint64 id,
                                 kp::db::ShownRow* okunan) {
    MisafirKayitSonucu r;
    // Trimmed here, so " AB" and "AB" are the same code for every check below.
    const QString kod = degerler.value(QStringLiteral("MKODU")).toString().trimmed();
    r.mesaj = MisafirKontrol(kod, degerler.value(QStringLiteral("UNVAN")).toString());
    if (!r.mesaj.isEmpty())
        return r;
    // First check, outside the transaction; it is repeated at the start of the transaction because
    // another desk may save the code in between.
    if (!MisafirKoduBos(c, kod, id)) {
        r.mesaj = KodKullanilmisMesaji;
        r.kodHatasi = true;
        return r;
    }
    // Used both for the new values and for okunan->shown: each column is cut to kolonEn (MKODU
    // also trimmed) and KULLANICI to 20, so a box left untouched compares equal to what was shown.
    auto parametreler = [](const QMap<QString, QVariant>& degerler) {
        kp::db::Params p;
        for (const auto& a : MisafirAlanlari()) {
            QString v = degerler.value(a.kolon).toString();
            if (a.kolon == QLatin1String("MKODU"))
                v = v.trimmed();
            p.set(a.kolon, v.left(a.kolonEn));
        }
        p.set(QStringLiteral("TARIH"), degerler.value(QStringLiteral("TARIH")));
        p.set(QStringLiteral("KULLANICI"), degerler.value(QStringLiteral("KULLANICI")).toString().left(20));
        return p;
    };
    kp::db::Params p = parametreler(degerler);
    // Column names and their ":NAME" placeholders in the same order, for the INSERT.
    QStringList kolonlar, yerler;
    for (const auto& a : MisafirAlanlari())
        kolonlar << a.kolon;
    kolonlar << QStringLiteral("TARIH") << QStringLiteral("KULLANICI");
    for (const QString& k : kolonlar)
        yerler << QLatin1Char(':') + k;
    // A ShownRow whose stored row is empty counts as not read.
    const bool okundu = okunan && !okunan->isEmpty();
    kp::db::RowUpdate u(QStringLiteral("MISAFIR"), QStringLiteral("ID"), id);
    if (id != 0 && okundu) {
        // Compares only the card columns, dropping the last two (TARIH, KULLANICI): 11 card
        // columns plus 2 gives mid(0, 11).
        u.columns(QStringList(kolonlar.mid(0, kolonlar.size() - 2)), okunan->stored, parametreler(okunan->shown), p);
        // Nothing changed: success with the same id, and no transaction is opened.
        if (!u.hasChanges()) {
            r.tamam = true;
            r.id = id;
            return r;
        }
        // The stamps ride along with the changes without being compared.
        u.stamp(QStringLiteral("TARIH"), p.value(QStringLiteral("TARIH")));
        u.stamp(QStringLiteral("KULLANICI"), p.value(QStringLiteral("KULLANICI")));
    }
    try {
        kp::db::Transaction islem(c);
        // Every return before islem.commit() leaves without committing.
        if (!MisafirKoduBos(c, kod, id)) {
            r.mesaj = KodKullanilmisMesaji;
            r.kodHatasi = true;
            return r;
        }
        if (id == 0) {
            r.id = c.insertReturningId(QStringLiteral("INSERT INTO MISAFIR (") + kolonlar.join(QStringLiteral(", ")) +
                                           QStringLiteral(") VALUES (") + yerler.join(QStringLiteral(", ")) +
                                           QStringLiteral(") RETURNING ID"), p);
        } else {
            // Marks the read row as stale so the window re-reads the card, and returns a copy of r
            // carrying the message.
            auto bayat = [&](const QString& mesaj) {
                if (okunan)
                    okunan->changedElsewhere = true;
                r.mesaj = mesaj;
                return r;
            };
            // A code that bookings carry is not renamed under them.
            QSqlQuery s = c.select(QStringLiteral("SELECT MKODU FROM MISAFIR WHERE ID = :ID"), {{QStringLiteral("ID"), id}});
            if (!s.next())
                return bayat(kp::db::DeletedRowMessage);
            const QString eski = s.value(0).toString();
            // Released before the following queries on the same connection.
            s.finish();
            // An edit writes only what the card changed since it read the card: without that
            // read there is nothing to guard the row with.
            if (!okundu)
                return bayat(kp::db::ChangedRowMessage);
            // The booking check uses the old code, and runs only when the folded codes differ, so
            // "abc" to "ABC" passes when TRFOLD makes them equal.
            if (kp::db::trFold(eski) != kp::db::trFold(kod) && MisafirRezervasyonda(c, eski)) {
                r.mesaj = MisafirKoduKullanimdaMesaji;
                r.kodHatasi = true;
                return r;
            }
            // When the guarded update matches no row, staleRowMessage picks the deleted or the
            // changed text.
            if (!u.exec(c))
                return bayat(kp::db::staleRowMessage(c, QStringLiteral("MISAFIR"), QStringLiteral("ID"), id));
            r.id = id;
        }
        islem.commit();
        r.tamam = true;
    } catch (const kp::db::DbError& e) {
        r.id = 0;
        // The unique index refused a code another workstation saved at the same moment.
        if (!MisafirKoduBos(c, kod, id)) {
            r.mesaj = KodKullanilmisMesaji;
            r.kodHatasi = true;
        } else {
            r.mesaj = kp::db::databaseFailureText(e);
        }
    }
    return r;
}

QString MisafirSil(Connection& c, qint64 id, const QMap<QString, QVariant>& okunan) {
    try {
        kp::db::Transaction islem(c);
        QSqlQuery s = c.select(QStringLiteral("SELECT MKODU FROM MISAFIR WHERE ID = :ID"), {{QStringLiteral("ID"), id}});
        if (!s.next())
            return kp::db::DeletedRowMessage;
        const QString kod = s.value(0).toString();
        s.finish();
        // Postings are checked first, so a code carried by both postings and bookings gets
        // HareketGormusMesaji.
        if (MisafirHareketli(c, kod))
            return HareketGormusMesaji;
        if (MisafirRezervasyonda(c, kod))
            return MisafirKoduKullanimdaMesaji;
        // okunan is the list's row; an empty map is passed when the caller gives none.
        if (!kp::db::deleteRowIfUnchanged(c, QStringLiteral("MISAFIR"), QStringLiteral("ID"), id, okunan))
            return kp::db::staleRowMessage(c, QStringLiteral("MISAFIR"), QStringLiteral("ID"), id);
        islem.commit();
    } catch (const kp::db::DbError& e) {
        return kp::db::databaseFailureText(e);
    }
    return {};
}

// Starts from "1=1" and adds folded matches on UNVAN and MKODU, binding their patterns into p,
// which the caller passes on with the SQL.
QString MisafirAramaKosulu(const QString& kod, const QString& unvan, kp::db::Params& p) {
    return kp::db::SearchCondition(p, QStringLiteral("1=1"))
        .folded(unvan, QStringLiteral("UNVAN"), QStringLiteral("UNVAN"))
        .folded(kod, QStringLiteral("MKODU"), QStringLiteral("MKODU"))
        .sql();
}
