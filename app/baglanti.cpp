/*
 * Turns Database.ini into connection settings and prepares databases. VeritabaniAyariOku reads the
 * driver first, because it decides the Server default, then reads the other keys and replaces a
 * placeholder password with VarsayilanSifre. BaglantiAyari validates a database name and maps it
 * to a file in the data folder for SQLite, or to a lower-cased name plus host and port for
 * PostgreSQL. VeritabaniVar and VeritabaniHazirla build on it, using a short-lived connection to
 * the server's postgres database for the PostgreSQL checks and creation.
 */
#include "app/baglanti.h"

#include "platform/db/dberror.h"
#include "platform/sys/crash.h"
#include "platform/sys/ini.h"
#include "platform/sys/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

using kp::sys::Paths;
namespace Ini = kp::sys::Ini;

namespace {

const QString Bolum = QStringLiteral("Database");

QString veritabaniIniYolu() {
    return Paths::filePath(QStringLiteral("Database.ini"));
}

// PostgreSQL folds unquoted names to lower case; the name is created and opened that way.
QString pgAdi(const QString& ad) {
    return ad.toLower();
}

// Splits at the last colon only when what follows is a port from 1 to 65535. "db1:6543" gives host
// db1 and port 6543. "db1:abc" keeps the whole text as the host, with port 5432. A colon at
// position 0 is never split. An empty host becomes localhost.
void sunucuAyir(const QString& sunucu, QString& host, int& port) {
    host = sunucu.trimmed();
    port = 5432;
    const int iki = int(host.lastIndexOf(QLatin1Char(':')));
    if (iki > 0) {
        bool ok = false;
        const int p = host.mid(iki + 1).toInt(&ok);
        if (ok && p > 0 && p < 65536) {
            port = p;
            host = host.left(iki);
        }
    }
    if (host.isEmpty())
        host = QStringLiteral("localhost");
}

} // namespace

// The environment variable wins, then the program INI. Reading with NullDefault tells a missing
// key apart from a set one; an empty value also falls through to the built-in password.
QString VarsayilanSifre() {
    const QString ortam = qEnvironmentVariable("KESTANE_VARSAYILAN_SIFRE");
    if (!ortam.isEmpty())
        return ortam;
    const QString ini = Ini::readKey(Paths::programIniPath(), Bolum, QStringLiteral("VarsayilanSifre"),
                                     QString::fromLatin1(Ini::NullDefault));
    if (ini != QLatin1String(Ini::NullDefault) && !ini.isEmpty())
        return ini;
    return QStringLiteral("qumvadel");
}

VeritabaniAyari VeritabaniAyariOku() {
    const QString dosya = veritabaniIniYolu();
    // The driver decides the default of Server; it is read first without writing, and written
    // last so that the file lists the keys in their usual order.
    const QString surucuMetni =
        Ini::readKey(dosya, Bolum, QStringLiteral("Driver"), QString::fromLatin1(Ini::NullDefault));
    const bool pg = surucuMetni.trimmed().compare(QLatin1String("POSTGRES"), Qt::CaseInsensitive) == 0;

    VeritabaniAyari a;
    a.surucu = pg ? kp::db::Engine::Postgres : kp::db::Engine::Sqlite;
    const QString sunucu = Ini::readKey(dosya, Bolum, QStringLiteral("Server"),
                                        pg ? QStringLiteral("localhost") : QStringLiteral("data"));
    a.veritabani = Ini::readKey(dosya, Bolum, QStringLiteral("Database"), QStringLiteral("vedoridode"));
    a.kullanici = Ini::readKey(dosya, Bolum, QStringLiteral("User"), QStringLiteral("sa"));
    const QString sifre = Ini::readKey(dosya, Bolum, QStringLiteral("Password"),
                                       QString::fromLatin1(SifreYerTutucu));
    // The result is unused, since pg was already decided by the first read; this call only places
    // Driver last, with SQLITE when it was absent.
    Ini::readKey(dosya, Bolum, QStringLiteral("Driver"), QStringLiteral("SQLITE"));

    // A password left at the placeholder is swapped for the default one; whichever is used is
    // registered with the crash reporter as a secret.
    a.sifre = sifre == QLatin1String(SifreYerTutucu) ? VarsayilanSifre() : sifre;
    kp::sys::CrashReporter::addSecret(a.sifre);

    // PostgreSQL keeps the server text as written, to be split later. For SQLite it names a folder
    // relative to the program folder unless it is absolute: "data" under program folder /opt/k
    // gives /opt/k/data.
    if (pg) {
        a.sunucu = sunucu.trimmed();
    } else {
        const QString klasor = sunucu.trimmed().isEmpty() ? QStringLiteral("data") : sunucu.trimmed();
        a.sunucu = QDir::cleanPath(QDir(Paths::programFolder()).absoluteFilePath(klasor));
    }
    return a;
}

bool VeritabaniAdiGecerli(const QString& ad) {
    // A letter or underscore, then up to 62 letters, digits or underscores: at most 63 ASCII
    // characters, usable unquoted in SQL and as a file name.
    static const QRegularExpression desen(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    return desen.match(ad).hasMatch();
}

kp::db::ConnectionSettings BaglantiAyari(const VeritabaniAyari& ayar, const QString& veritabani) {
    // Every path that builds settings passes this check, so VeritabaniVar and VeritabaniHazirla
    // also throw DbError on a bad name.
    if (!VeritabaniAdiGecerli(veritabani))
        throw kp::db::DbError(QStringLiteral("Geçersiz veritabanı adı: \"%1\"").arg(veritabani));
    kp::db::ConnectionSettings s;
    s.engine = ayar.surucu;
    s.user = ayar.kullanici;
    s.password = ayar.sifre;
    // Example: "Otel_1" gives <data folder>/Otel_1.db for SQLite, and otel_1 on the server for
    // PostgreSQL.
    if (ayar.surucu == kp::db::Engine::Sqlite) {
        s.database = QDir(ayar.sunucu).filePath(veritabani + QStringLiteral(".db"));
    } else {
        s.database = pgAdi(veritabani);
        sunucuAyir(ayar.sunucu, s.host, s.port);
    }
    return s;
}

namespace {

// A short-lived connection to the server's maintenance database.
struct BakimBaglantisi {
    kp::db::Connection c;
    // Connects at construction with the configured user, password and server, and closes in the
    // destructor, so the connection lasts only for the enclosing block.
    explicit BakimBaglantisi(const VeritabaniAyari& ayar)
        : c(QStringLiteral("kestane_bakim")) {
        kp::db::ConnectionSettings s;
        s.engine = kp::db::Engine::Postgres;
        s.database = QStringLiteral("postgres");
        s.user = ayar.kullanici;
        s.password = ayar.sifre;
        sunucuAyir(ayar.sunucu, s.host, s.port);
        c.setSettings(s);
        c.setTag(1);
        c.open();
    }
    ~BakimBaglantisi() { c.close(); }
};

bool pgVar(kp::db::Connection& c, const QString& ad) {
    // A matching row yields 1, no row a null value; the name is lower-cased as it was at creation.
    return !c.scalar(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = :AD"),
                     {{QStringLiteral("AD"), pgAdi(ad)}}).isNull();
}

} // namespace

bool VeritabaniVar(const VeritabaniAyari& ayar, const QString& veritabani) {
    const kp::db::ConnectionSettings s = BaglantiAyari(ayar, veritabani);
    // For SQLite, existence is just the file; no connection is opened.
    if (ayar.surucu == kp::db::Engine::Sqlite)
        return QFileInfo::exists(s.database);
    BakimBaglantisi b(ayar);
    return pgVar(b.c, veritabani);
}

void VeritabaniHazirla(const VeritabaniAyari& ayar, const QString& veritabani) {
    const kp::db::ConnectionSettings s = BaglantiAyari(ayar, veritabani);   // validates the name
    if (ayar.surucu == kp::db::Engine::Sqlite) {
        // SQLite only needs the folder here; mkpath also succeeds when the folder already exists.
        if (!QDir().mkpath(ayar.sunucu))
            throw kp::db::DbError(QStringLiteral("Veri klasörü oluşturulamadı: %1").arg(ayar.sunucu));
        return;
    }
    BakimBaglantisi b(ayar);
    // An existing database is left untouched, so repeated calls do no harm.
    if (pgVar(b.c, veritabani))
        return;
    // A database name cannot be a bound parameter; it was checked above to be a plain
    // identifier (letters, digits, '_'), so it is safe as written.
    b.c.exec(QStringLiteral("CREATE DATABASE ") + s.database +
             QStringLiteral(" ENCODING 'UTF8' TEMPLATE template0"));
}
