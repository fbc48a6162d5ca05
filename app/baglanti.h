// Connection settings of the two databases, read from "Database.ini" in the program folder
// (section Database), and the creation of a database that does not exist yet.
//
// Keys: Server, Database, User, Password, Driver. A missing key is written with its default the
// first time it is read; nothing is written when every key is there.
//  - Driver "SQLITE" (default): Server is the data folder (default "data", relative to the
//    program folder); the databases are the files <Server>/<name>.db.
//  - Driver "POSTGRES": Server is host[:port]; every database is one database on that server.
//
// Password "#NBXBSGG#" stands for the default database password. That password is not kept in
// the program: it comes from the environment variable KESTANE_VARSAYILAN_SIFRE, else from the
// key VarsayilanSifre of section Database in the program's own INI file (never written there by
// the program), else it is the built-in default "qumvadel", so that an installation whose
// databases were set up with the default password connects without further setting.
// Passwords are registered with the crash reporter so that no report shows them.
#pragma once

#include "platform/db/connection.h"

#include <QString>

inline constexpr const char* SifreYerTutucu = "#NBXBSGG#";

struct VeritabaniAyari {
    kp::db::Engine surucu = kp::db::Engine::Sqlite;
    QString sunucu;       // SQLite: the data folder, absolute; PostgreSQL: host[:port]
    QString veritabani;   // the directory database
    QString kullanici;
    QString sifre;        // the password to use (the placeholder already replaced)
};

// The default database password that "#NBXBSGG#" stands for.
QString VarsayilanSifre();

// Reads "Database.ini" of the program folder (writing missing keys with their defaults).
VeritabaniAyari VeritabaniAyariOku();

// True for a database name that may be used as a file name and as a plain SQL identifier:
// a letter or '_' first, then letters, digits or '_', at most 63 characters (ASCII only).
bool VeritabaniAdiGecerli(const QString& ad);

// The settings of a connection to the named database (the directory or a hotel database).
// Throws kp::db::DbError for a name that is not a valid database name.
kp::db::ConnectionSettings BaglantiAyari(const VeritabaniAyari& ayar, const QString& veritabani);

// True when the named database exists (SQLite: its file, an empty one included; PostgreSQL:
// asked of the server).
bool VeritabaniVar(const VeritabaniAyari& ayar, const QString& veritabani);

// The login's refusal of a company whose hotel database does not exist.
inline QString VeritabaniYokMesaji(const QString& veritabani) {
    return QStringLiteral("Seçilen şirketin veritabanı bulunamadı: %1\nGiriş yapılamadı.").arg(veritabani);
}

// Makes the named database ready to be opened: SQLite creates the data folder (the file is
// made when the connection opens); PostgreSQL creates the database through a connection to the
// maintenance database "postgres" when it is missing. The schema is applied by the connection's
// after-connect step, not here. Only the first start calls it (the directory, and the hotel
// database of the first company); the login opens databases that exist. Throws kp::db::DbError.
void VeritabaniHazirla(const VeritabaniAyari& ayar, const QString& veritabani);

// The after-connect steps of the two connections: bring the database's tables up to the
// program's schema (a new database gets its tables and starting rows, an older one what it
// lacks). Throw kp::db::DbError.
void DizinSemasiUygula(kp::db::Connection& c);
void OtelSemasiUygula(kp::db::Connection& c);
