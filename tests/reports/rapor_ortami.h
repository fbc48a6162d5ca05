// A hotel for the report tests: the room test hotel plus a free-form row writer, a session
// with the report right and the program folder in the test's folder.
#pragma once

#include "tests/rooms/otel_fixture.h"

#include "platform/sys/paths.h"
#include "hotel/oturum.h"

#include <QVariantMap>

// Column -> value pairs written briefly.
inline QVariantMap m(std::initializer_list<std::pair<const char*, QVariant>> l) {
    QVariantMap r;
    for (const auto& [k, v] : l)
        r.insert(QString::fromLatin1(k), v);
    return r;
}

struct RaporOrtami : OtelOrtami {
    explicit RaporOrtami(kp::test::TestDb& db) : OtelOrtami(db) {
        kp::sys::Paths::setProgramFolder(db.tempPath());
        oturum() = Oturum{};
        oturum().AktifKullanici.RAPOR = true;
        oturum().AktifKullanici.KAdi = QStringLiteral("mudur");
        oturum().AktifKullanici.SirketAdi = QStringLiteral("Kestane Otel");
    }
    // One row of any table from column -> value (every value bound).
    qint64 satir(const QString& tablo, const QVariantMap& degerler, bool kimlikli = true) {
        QStringList sutunlar, yerler;
        kp::db::Params p;
        int i = 0;
        for (auto it = degerler.cbegin(); it != degerler.cend(); ++it, ++i) {
            sutunlar << it.key();
            yerler << QStringLiteral(":P%1").arg(i);
            p.set(QStringLiteral("P%1").arg(i), it.value());
        }
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(tablo, sutunlar.join(QStringLiteral(", ")), yerler.join(QStringLiteral(", ")));
        if (kimlikli)
            return db.conn().insertReturningId(sql + QStringLiteral(" RETURNING ID"), p);
        db.conn().exec(sql, p);
        return 0;
    }
    // The whole content of a table as text, to show that reading changed nothing.
    QString dokum(const QString& tablo, const QString& sira) {
        QSqlQuery q = db.conn().select(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(tablo, sira));
        QStringList satirlar;
        while (q.next()) {
            QStringList s;
            for (int i = 0; i < q.record().count(); ++i)
                s << q.value(i).toString();
            satirlar << s.join(QLatin1Char('|'));
        }
        return satirlar.join(QLatin1Char('\n'));
    }
};
