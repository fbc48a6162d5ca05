// One table over the report keys: every template the program ships loads, reads only the names
// its key hands over or every print sees, renders on a new empty database, and the new
// database's catalogue lists it under its key.
#include "tests/fixtures/testdb.h"

#include "platform/db/schema_runner.h"
#include "platform/report/report.h"
#include "platform/report/template.h"
#include "platform/sys/paths.h"
#include "platform/ui/scripted_messages.h"
#include "schema/schemas.h"
#include "hotel/cikti.h"
#include "hotel/dms.h"
#include "hotel/oturum.h"
#include "hotel/raporanahtarlari.h"

#include <QtTest/QtTest>
#include <memory>

using kp::db::Dataset;

class tst_raporanahtarlari : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyShippedTemplate();
};

void tst_raporanahtarlari::everyShippedTemplate() {
    KP_REQUIRE_DB(db);
    kp::sys::Paths::setProgramFolder(db.tempPath());
    db.applySchemas({&kestane::schema::hotelSchema(), &kestane::schema::directorySchema()});
    TDMSTOK dm(&db.conn(), &db.conn());
    oturum() = Oturum{};
    // The data module's datasets as a screen would leave them: open where they have a text.
    for (const auto& [ad, ds] : dm.VeriKumeleri()) {
        if (ds->isMemory())
            ds->open();
        else if (!ds->sql().isEmpty())
            try { ds->open(); } catch (const kp::db::DbError&) {}
    }
    Dataset ttarih(&db.conn());
    ttarih.setTable(QStringLiteral("PTARIH"));
    ttarih.open();
    QSet<QString> herkesin;
    for (const QString& a : OrtakRaporAdlari())
        herkesin << a.toUpper();
    for (const QString& a : dm.RaporAdlari())
        herkesin << a.toUpper();

    kp::ui::ScriptedMessages msgs;
    std::vector<std::unique_ptr<Dataset>> pencereninkiler;
    int sayilan = 0;
    for (const kestane::schema::RaporKaydi& k : kestane::schema::raporKatalogu()) {
        const QString dosya = QString::number(k.id) + QStringLiteral(".fr3");
        const RaporAnahtari* a = RaporAnahtariBul(k.anahtar);
        QVERIFY2(a, qPrintable(k.anahtar));
        QVERIFY2(k.rapor.size() <= 20 && !k.rapor.isEmpty(), qPrintable(k.rapor));
        // Listed by the new database's catalogue under its key.
        QCOMPARE(db.conn().scalar(QStringLiteral("SELECT ACIKLAMA FROM RAPOR WHERE ID = :I AND GOSTER = 1"),
                                  {{QStringLiteral("I"), k.id}}).toString(), k.anahtar);
        const QString yol = SablonYolu(dosya);
        QVERIFY2(!yol.isEmpty(), qPrintable(dosya));
        const kp::report::Template t = kp::report::Template::load(yol, dosya);
        QSet<QString> izinli = herkesin;
        RaporIstegi istek(k.anahtar);
        istek.kume(QStringLiteral("TTARIH"), ttarih);
        for (const QString& ad : a->adlar) {
            izinli << ad.toUpper();
            // What only the printing window has: an empty stand-in.
            if (!herkesin.contains(ad.toUpper())) {
                pencereninkiler.push_back(std::make_unique<Dataset>());
                istek.kume(ad, *pencereninkiler.back());
            }
        }
        for (const QString& ad : t.sourceNames())
            QVERIFY2(izinli.contains(ad), qPrintable(dosya + QStringLiteral(": ") + ad));
        istek.filtre(QStringLiteral("(ADSOYADI LIKE '%ş%')"));
        kp::report::Document doc;
        QVERIFY2(RaporHazirla(dosya, istek, doc), qPrintable(dosya + QStringLiteral(": ") + msgs.texts().join(QLatin1Char(' '))));
        const QStringList sayfalar = doc.pageTexts();
        QVERIFY2(!sayfalar.isEmpty() && sayfalar.first().contains(QStringLiteral("Sayfa 1 / ")), qPrintable(dosya));
        RaporKaynaklariKapat();
        ++sayilan;
    }
    // Every printed key has its template; ARSIVDEPTOP is printed by no window.
    QCOMPARE(sayilan, int(RaporAnahtarlari().size()));
    QVERIFY(!RaporAnahtariBul(QStringLiteral("ARSIVDEPTOP")));
    QVERIFY(msgs.shown().isEmpty());
}

QTEST_MAIN(tst_raporanahtarlari)
#include "tst_raporanahtarlari.moc"
