// User passwords: stored as a salted PBKDF2-SHA256 hash, never as the password itself, and
// compared here in code (never inside SQL).
//
// Stored form: "pbkdf2$<iterations>$<salt base64>$<hash base64>".
#pragma once

#include <QString>

// Iterations for new hashes.
inline constexpr int SifreTekrarSayisi = 100000;

// A new stored form for the password, with a fresh random salt.
QString SifreOzeti(const QString& sifre, int tekrar = SifreTekrarSayisi);

// True when the password matches the stored form; never when nothing is stored. A stored value that is not a hash (a row
// carried over from a database that kept plain text) is compared as plain text; callers then
// replace it by SifreOzeti (see SifreYenilenmeli).
bool SifreDogrula(const QString& sifre, const QString& saklanan);

// True when the stored value is not a hash of the current form (plain text, or fewer
// iterations than new hashes get): after a successful login it should be stored again.
bool SifreYenilenmeli(const QString& saklanan);
