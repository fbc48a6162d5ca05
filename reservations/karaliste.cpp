/*
 * Looks guests up on the black list KARALISTE, and saves or deletes its entries. KaraListeBul
 * counts the matching rows, and KaraListeUyarisi turns a hit into a question. KaraKaydet checks
 * the name and the identity number first. It then repeats the number check inside a serialized
 * transaction before it inserts a new row or writes only the columns an edit changed. tcMetni
 * gives the number in one form, used by both the duplicate check and the written row, so the two
 * always compare alike.
 */
#include "reservations/karaliste.h"

#include "platform/db/dberror.h"
#include "hotel/kodlar.h"
#include "hotel/yardimci.h"

#include <QSqlQuery>

using kp::db::Connection;

KaraListeSonucu KaraListeBul(Connection& c, const QString& deger, bool tcIle) {
    KaraListeSonucu s;
    const QString d = tcIle ? deger.trimmed() : deger;
    if (d.trimmed().isEmpty())
        return s;
    // Only the condition changes between the two lookups: the number is matched exactly, the name
    // after TRFOLD on both sides.
    const QString kosul = tcIle ? QStringLiteral("TCKIMLIK = :D") : QStringLiteral("TRFOLD(ADSOYADI) = TRFOLD(:D)");
    QSqlQuery q = c.select(QStringLiteral("SELECT ACIKLAMA FROM KARALISTE WHERE ") + kosul + QStringLiteral(" ORDER BY ID"),
                           {{QStringLiteral("D"), d.trimmed()}});
    // Every matching row is counted, but only the first by ID gives the reason: two rows for one
    // name give sayi 2 and the older row's ACIKLAMA.
    while (q.next()) {
        if (s.sayi++ == 0)
            s.aciklama = q.value(0).toString();
    }
    return s;
}

QString KaraListeUyariMetni(const QString& deger, const QString& aciklama) {
    return QStringLiteral(" DİKKAT MÜŞTERİ KARA LİSTEDE \r\n") + deger + QStringLiteral(" \r\nKARA LİSTE NEDENİ : ") +
           aciklama + QStringLiteral("\r\n  Emin misiniz ? ");
}

bool KaraListeUyarisi(Connection& c, const QString& deger, bool tcIle) {
    const KaraListeSonucu s = KaraListeBul(c, deger, tcIle);
    if (s.sayi == 0)
        return false;
    Onay(KaraListeUyariMetni(deger, s.aciklama));
    return true;
}

namespace {
// The number as stored: blanks trimmed, an empty number an empty text (not NULL).
QString tcMetni(const QString& tc) {
    // Trimmed, then cut to 15 characters, so "  123  " is stored and compared as "123".
    return tc.trimmed().isEmpty() ? QStringLiteral("") : tc.trimmed().left(15);
}
} // namespace

bool KaraTcKullanilmis(Connection& c, const QString& tc, qint64 kendiId) {
    // COALESCE makes a stored NULL number equal the empty text tcMetni gives an empty box, so one
    // empty-number row already blocks a second one; with kendiId 0 every row is compared.
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM KARALISTE WHERE COALESCE(TCKIMLIK, '') = :T AND ID <> :ID"),
                    {{QStringLiteral("T"), tcMetni(tc)}, {QStringLiteral("ID"), kendiId}})
               .toInt() > 0;
}

bool KaraTcRezervasyonda(Connection& c, const QString& tc) {
    if (tc.trimmed().isEmpty())
        return false;
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM REZERVAS WHERE TCKIMLIK = :T"),
                    {{QStringLiteral("T"), tc.trimmed()}})
               .toInt() > 0;
}

QMap<QString, QVariant> KaraKayitDegerleri(const KaraKayit& k) {
    return {{QStringLiteral("ADSOYADI"), k.ADSOYADI.left(30)},
            {QStringLiteral("UYE"), k.UYE.left(20)},
            {QStringLiteral("TARIH"), k.TARIH},
            {QStringLiteral("ACIKLAMA"), k.ACIKLAMA.left(30)},
            {QStringLiteral("TCKIMLIK"), tcMetni(k.TCKIMLIK)},
            {QStringLiteral("KULLANICI"), k.KULLANICI.left(20)}};
}

KaraKayitSonucu KaraKaydet(Connection& c, const KaraKayit& k, kp::db::ShownRow* okunan) {
    KaraKayitSonucu r;
    if (k.ADSOYADI.trimmed().isEmpty()) {
        r.mesaj = KaraAdBosMesaji;
        return r;
    }
    // The message depends only on whether the card adds a row or edits one.
    const QString tcMesaj = k.id == 0 ? KaraTcYeniMesaji : KaraTcDuzeltMesaji;
    if (KaraTcKullanilmis(c, k.TCKIMLIK, k.id)) {
        r.mesaj = tcMesaj;
        r.tcHatasi = true;
        return r;
    }
    // Turns a column map into bound parameters; it is used both for the card's values and for the
    // values the card showed when it read the row.
    auto parametreler = [](const QMap<QString, QVariant>& d) {
        kp::db::Params p;
        for (auto i = d.cbegin(); i != d.cend(); ++i)
            p.set(i.key(), i.value());
        return p;
    };
    kp::db::Params p = parametreler(KaraKayitDegerleri(k));
    // A pointer to an empty read row counts the same as no read at all.
    const bool okundu = okunan && !okunan->isEmpty();
    kp::db::RowUpdate u(QStringLiteral("KARALISTE"), QStringLiteral("ID"), k.id);
    if (k.id != 0 && okundu) {
        u.columns({QStringLiteral("ADSOYADI"), QStringLiteral("UYE"), QStringLiteral("TARIH"), QStringLiteral("ACIKLAMA"),
                   QStringLiteral("TCKIMLIK")},
                  okunan->stored, parametreler(okunan->shown), p);
        // Nothing differs from what was read, so the save is reported as done without opening a
        // transaction.
        if (!u.hasChanges()) {
            r.tamam = true;
            r.id = k.id;
            return r;
        }
        // The user column goes along only with a real change.
        u.stamp(QStringLiteral("KULLANICI"), p.value(QStringLiteral("KULLANICI")));
    }
    try {
        kp::db::Transaction islem(c);
        // Again inside the write: another workstation may have listed the number meanwhile.
        // Black-list saves run one at a time, so two desks listing one number at the same
        // moment cannot both pass the check; a unique index cannot say it, because a stored
        // duplicate would then keep the database from opening.
        c.serialize(QStringLiteral("KARALISTE"));
        if (KaraTcKullanilmis(c, k.TCKIMLIK, k.id)) {
            r.mesaj = tcMesaj;
            r.tcHatasi = true;
            return r;
        }
        if (k.id == 0) {
            // A new row takes its ID from the insert itself.
            r.id = c.insertReturningId(
                QStringLiteral("INSERT INTO KARALISTE (ADSOYADI, UYE, TARIH, ACIKLAMA, TCKIMLIK, KULLANICI) "
                               "VALUES (:ADSOYADI, :UYE, :TARIH, :ACIKLAMA, :TCKIMLIK, :KULLANICI) RETURNING ID"), p);
        } else {
            // An edit writes only what the card changed since it read the entry: without that
            // read there is nothing to guard the row with.
            if (!okundu || !u.exec(c)) {
                // Marked even when the edit came without a read row, so the card reloads the
                // entry.
                if (okunan)
                    okunan->changedElsewhere = true;
                r.mesaj = okundu ? kp::db::staleRowMessage(c, QStringLiteral("KARALISTE"), QStringLiteral("ID"), k.id)
                                 : kp::db::ChangedRowMessage;
                return r;
            }
            r.id = k.id;
        }
        islem.commit();
        r.tamam = true;
    } catch (const kp::db::DbError& e) {
        r.mesaj = kp::db::databaseFailureText(e);
        r.id = 0;
    }
    return r;
}

bool KaraSil(Connection& c, qint64 id, const QMap<QString, QVariant>& okunan) {
    kp::db::Transaction islem(c);
    // The comparison with the listed row and the delete happen in one transaction, which is
    // committed only when the row still matched.
    if (!kp::db::deleteRowIfUnchanged(c, QStringLiteral("KARALISTE"), QStringLiteral("ID"), id, okunan))
        return false;
    islem.commit();
    return true;
}
