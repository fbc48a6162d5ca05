#include "accounts/misafir.h"
#include "platform/ui/messages.h"

#include "accounts/cari.h"
#include "platform/db/dberror.h"
#include "platform/db/dialect.h"
#include "reservations/kodlar.h"

#include <QSqlQuery>

using kp::db::Connection;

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

QString MisafirKontrol(const QString& mkodu, const QString& unvan) {
    QString m;
    if (mkodu.trimmed().isEmpty())
        m += QStringLiteral("Kodu boş bırakılamaz Kodu giriniz.");
    if (unvan.trimmed().isEmpty())
        m += QStringLiteral("- Ünvan Boş bıralakılaz Ünvan giriniz");
    return m;
}

bool MisafirKoduBos(Connection& c, const QString& mkodu, qint64 kendiId) {
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM MISAFIR WHERE TRFOLD(MKODU) = TRFOLD(:K) AND ID <> :ID"),
                    {{QStringLiteral("K"), mkodu.trimmed()}, {QStringLiteral("ID"), kendiId}})
               .toInt() == 0;
}

bool MisafirRezervasyonda(Connection& c, const QString& mkodu) {
    if (mkodu.trimmed().isEmpty())
        return false;
    const kp::db::Params p{{QStringLiteral("K"), mkodu.trimmed()}};
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM REZERVAS WHERE TRFOLD(MKODU) = TRFOLD(:K)"), p).toInt() > 0 ||
           c.scalar(QStringLiteral("SELECT COUNT(*) FROM GIDEN WHERE TRFOLD(MKODU) = TRFOLD(:K)"), p).toInt() > 0;
}

bool MisafirHareketli(Connection& c, const QString& mkodu) {
    if (mkodu.trimmed().isEmpty())
        return false;
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM CARIISL WHERE TRFOLD(KODU) = TRFOLD(:K)"),
                    {{QStringLiteral("K"), mkodu.trimmed()}}).toInt() > 0 ||
           MisafirRezervasyonda(c, mkodu);
}

MisafirKayitSonucu MisafirKaydet(Connection& c, const QMap<QString, QVariant>& degerler, qint64 id) {
    MisafirKayitSonucu r;
    const QString kod = degerler.value(QStringLiteral("MKODU")).toString().trimmed();
    r.mesaj = MisafirKontrol(kod, degerler.value(QStringLiteral("UNVAN")).toString());
    if (!r.mesaj.isEmpty())
        return r;
    if (!MisafirKoduBos(c, kod, id)) {
        r.mesaj = KodKullanilmisMesaji;
        r.kodHatasi = true;
        return r;
    }
    kp::db::Params p;
    QStringList kolonlar, yerler, atamalar;
    for (const auto& a : MisafirAlanlari()) {
        const QString v = a.kolon == QLatin1String("MKODU") ? kod : degerler.value(a.kolon).toString();
        p.set(a.kolon, v.left(a.kolonEn));
        kolonlar << a.kolon;
        yerler << QLatin1Char(':') + a.kolon;
        atamalar << a.kolon + QStringLiteral(" = :") + a.kolon;
    }
    for (const QString& k : {QStringLiteral("TARIH"), QStringLiteral("KULLANICI")}) {
        QVariant v = degerler.value(k);
        if (k == QLatin1String("KULLANICI"))
            v = v.toString().left(20);
        p.set(k, v);
        kolonlar << k;
        yerler << QLatin1Char(':') + k;
        atamalar << k + QStringLiteral(" = :") + k;
    }
    try {
        kp::db::Transaction islem(c);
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
            // A code that bookings carry is not renamed under them.
            QSqlQuery s = c.select(QStringLiteral("SELECT MKODU FROM MISAFIR WHERE ID = :ID"), {{QStringLiteral("ID"), id}});
            if (!s.next())
                throw kp::db::DbError(DegismisKayitMesaji);
            const QString eski = s.value(0).toString();
            s.finish();
            if (kp::db::trFold(eski) != kp::db::trFold(kod) && MisafirRezervasyonda(c, eski)) {
                r.mesaj = KodKullanilmisMesaji;
                r.kodHatasi = true;
                return r;
            }
            p.set(QStringLiteral("ID"), id);
            c.exec(QStringLiteral("UPDATE MISAFIR SET ") + atamalar.join(QStringLiteral(", ")) +
                       QStringLiteral(" WHERE ID = :ID"), p);
            r.id = id;
        }
        islem.commit();
        r.tamam = true;
    } catch (const kp::db::DbError& e) {
        r.mesaj = kp::ui::databaseFailureText(e);
        r.id = 0;
    }
    return r;
}

QString MisafirSil(Connection& c, qint64 id) {
    try {
        kp::db::Transaction islem(c);
        QSqlQuery s = c.select(QStringLiteral("SELECT MKODU FROM MISAFIR WHERE ID = :ID"), {{QStringLiteral("ID"), id}});
        if (!s.next())
            return DegismisKayitMesaji;
        const QString kod = s.value(0).toString();
        s.finish();
        if (MisafirHareketli(c, kod))
            return HareketGormusMesaji;
        c.exec(QStringLiteral("DELETE FROM MISAFIR WHERE ID = :ID"), {{QStringLiteral("ID"), id}});
        islem.commit();
    } catch (const kp::db::DbError& e) {
        return kp::ui::databaseFailureText(e);
    }
    return {};
}

QString MisafirAramaKosulu(const QString& kod, const QString& unvan, kp::db::Params& p) {
    QString k = QStringLiteral("1=1");
    if (!unvan.isEmpty()) {
        k += QStringLiteral(" AND TRFOLD(UNVAN) LIKE TRFOLD(:UNVAN) ESCAPE '\\'");
        p.set(QStringLiteral("UNVAN"), kp::db::likeContains(unvan));
    }
    if (!kod.isEmpty()) {
        k += QStringLiteral(" AND TRFOLD(MKODU) LIKE TRFOLD(:MKODU) ESCAPE '\\'");
        p.set(QStringLiteral("MKODU"), kp::db::likeContains(kod));
    }
    return k;
}
