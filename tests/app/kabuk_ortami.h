// A program folder for the start-up and main-window tests, on the engine under test: SQLite
// files in a temporary folder, or databases with a name prefix of their own on the PostgreSQL
// test server (dropped at the end).
#pragma once

#include "tests/fixtures/testdb.h"

#include "platform/db/dataset.h"
#include "platform/db/dialect.h"
#include "platform/sys/ini.h"
#include "platform/sys/crash.h"
#include "platform/sys/paths.h"
#include "app/anaform1.h"
#include "app/baglanti.h"
#include "hotel/dms.h"
#include "app/ilkkurulum.h"
#include "hotel/oturum.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

class KabukOrtami {
public:
    KabukOrtami() {
        static int sayac = 0;
        ++sayac;
        oturum() = Oturum{};
        kp::sys::Paths::setProgramFolder(dir_.path());
        pg_ = kp::test::TestDb::engineFromEnvironment() == kp::db::Engine::Postgres;
        if (!pg_) {
            IlkSirketAdi() = QStringLiteral("KESTANE");
            hazir = true;
            return;
        }
        if (!kp::test::TestDb::postgresServer(&sunucu_)) {
            atlamaNedeni = QStringLiteral("KESTANE_TEST_PG is not set: PostgreSQL tests skipped");
            return;
        }
        onek_ = QStringLiteral("kps%1n%2z").arg(QCoreApplication::applicationPid()).arg(sayac);
        IlkSirketAdi() = onek_.toUpper();
        dropAll();
        const QString ini = dir_.filePath(QStringLiteral("Database.ini"));
        kp::sys::Ini::writeKey(ini, QStringLiteral("Database"), QStringLiteral("Server"),
                               QStringLiteral("%1:%2").arg(sunucu_.host).arg(sunucu_.port));
        kp::sys::Ini::writeKey(ini, QStringLiteral("Database"), QStringLiteral("Database"), onek_ + QStringLiteral("_dir"));
        kp::sys::Ini::writeKey(ini, QStringLiteral("Database"), QStringLiteral("User"), sunucu_.user);
        kp::sys::Ini::writeKey(ini, QStringLiteral("Database"), QStringLiteral("Password"), sunucu_.password);
        kp::sys::Ini::writeKey(ini, QStringLiteral("Database"), QStringLiteral("Driver"), QStringLiteral("POSTGRES"));
        hazir = true;
    }

    ~KabukOrtami() {
        oturum() = Oturum{};
        if (pg_ && hazir) {
            try {
                dropAll();
            } catch (const std::exception& e) {
                qWarning("test databases not dropped: %s", e.what());
            }
        }
    }

    bool pg() const { return pg_; }
    QString klasor() const { return dir_.path(); }
    // The DBAdi of the company a first start makes this year.
    static QString ilkOtelAdi() { return IlkSirketAdi() + QString::number(QDate::currentDate().year()); }

    // The directory opened on the main window with one user, the company of a first start and
    // its hotel database; then the login without the dialog (bag open, session filled).
    void girisYap(Tanaform& ana, const tkullanici& haklar, const QString& sifre = QStringLiteral("sifre")) {
        dizinAc(ana);
        IlkKullaniciKaydet(ana.qsirket, haklar.KAdi, haklar.AdiSoyadi, sifre);
        IlkKurulum(ana);
        baglan(ana, haklar);
    }

    // The same databases with nobody logged in: the hotel connection closed, no session, an
    // empty status bar; the login dialog comes next.
    void girisOncesi(Tanaform& ana, const tkullanici& haklar, const QString& sifre = QStringLiteral("sifre")) {
        girisYap(ana, haklar, sifre);
        ana.bag.close();
        oturum() = Oturum{};
        ana.PanelYaz(3, QString());
    }

    // The login on databases an earlier girisYap made (a second main window of the same test).
    // Once a login has brought both databases up to the schema, later ones skip that step.
    void baglan(Tanaform& ana, const tkullanici& haklar) {
        if (semalarHazir_) {
            ana.qsirket.setAfterConnect({});
            ana.bag.setAfterConnect({});
        }
        if (!ana.qsirket.isOpen())
            dizinAc(ana, !semalarHazir_);
        const VeritabaniAyari ayar = VeritabaniAyariOku();
        ana.bag.setTag(1);
        ana.bag.setSettings(BaglantiAyari(ayar, ilkOtelAdi()));
        ana.bag.open();
        oturum().AktifKullanici = haklar;
        oturum().girisYapildi = true;
        ana.PanelYaz(3, haklar.KAdi);
        ana.TTARIHAc();
        semalarHazir_ = true;
    }

    // The directory database opened on the main window's qsirket, created and brought up to
    // the schema first unless told an earlier login did that.
    void dizinAc(Tanaform& ana, bool hazirla = true) {
        const VeritabaniAyari ayar = VeritabaniAyariOku();
        if (hazirla)
            VeritabaniHazirla(ayar, ayar.veritabani);
        ana.qsirket.close();
        ana.qsirket.setTag(1);
        ana.qsirket.setSettings(BaglantiAyari(ayar, ayar.veritabani));
        ana.qsirket.open();
    }

    static tkullanici tumHaklar(const QString& kadi = QStringLiteral("ayse")) {
        tkullanici t;
        t.KAdi = kadi;
        t.AdiSoyadi = QStringLiteral("Ayşe Yılmaz");
        t.EKLE = t.SIL = t.DUZELT = t.YONET = t.TARIHDUZELT = t.LISTE = t.RAPOR = t.KKALDIR =
            t.GUNSONU = t.ODA = t.FIYAT = true;
        return t;
    }

    bool hazir = false;
    QString atlamaNedeni;

private:
    void dropAll() {
        kp::db::ConnectionSettings m = sunucu_;
        m.database = QStringLiteral("postgres");
        kp::db::Connection c(QStringLiteral("kabuk_test_bakim"));
        c.setSettings(m);
        c.setTag(1);
        c.open();
        QStringList adlar;
        QSqlQuery q = c.select(QStringLiteral("SELECT datname FROM pg_database WHERE datname LIKE :P ESCAPE '\\'"),
                               {{QStringLiteral("P"), kp::db::likePrefix(onek_)}});
        while (q.next())
            adlar << q.value(0).toString();
        q.finish();
        for (const QString& ad : adlar)
            if (VeritabaniAdiGecerli(ad))
                c.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(ad));
        c.close();
    }

    QTemporaryDir dir_;
    bool semalarHazir_ = false;
    bool pg_ = false;
    kp::db::ConnectionSettings sunucu_;
    QString onek_;
};

#define KABUK_ORTAMI(var)            \
    KabukOrtami var;                 \
    if (!var.hazir)                  \
        QSKIP(qPrintable(var.atlamaNedeni))

// Runs `is` on the next modal dialog of type T once it is open (dialogs shown with exec()).
template <class T>
void dialogGelince(std::function<void(T&)> is) {
    auto* t = new QTimer;
    t->setInterval(20);
    QObject::connect(t, &QTimer::timeout, [t, is] {
        if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget())) {
            t->stop();
            t->deleteLater();
            is(*d);
        }
    });
    t->start();
}

// The program folder a whole test program shares: made in initTestCase (crash dialogs off, so a
// failure never waits for a click), gone in cleanupTestCase.
inline KabukOrtami* ortakOrtam = nullptr;
inline void OrtakOrtamKur() {
    kp::sys::CrashReporter::setDialogEnabled(false);
    ortakOrtam = new KabukOrtami;
}
inline void OrtakOrtamBirak() {
    delete ortakOrtam;
    ortakOrtam = nullptr;
}
