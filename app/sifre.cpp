/*
 * Hashes passwords with PBKDF2-SHA256 using a random 16-byte salt and a 32-byte output, stored as
 * four fields separated by "$". ayir parses and checks a stored value; SifreDogrula recomputes the
 * hash with the stored salt and iterations and compares in constant time. A value that is not in
 * this form is compared as plain text.
 */
#include "app/sifre.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace {

constexpr int TuzUzunlugu = 16;
constexpr int OzetUzunlugu = 32;
const QLatin1String Onek("pbkdf2");

QByteArray ozetle(const QString& sifre, const QByteArray& tuz, int tekrar) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, sifre.toUtf8(), tuz,
                                              tekrar, OzetUzunlugu);
}

// Compares without an early exit, so the time taken tells nothing about the stored value.
bool esit(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size())
        return false;
    unsigned char fark = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        fark |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return fark == 0;
}

struct Parcalar {
    bool gecerli = false;
    int tekrar = 0;
    QByteArray tuz;
    QByteArray ozet;
};

Parcalar ayir(const QString& saklanan) {
    Parcalar p;
    const QStringList parca = saklanan.split(QLatin1Char('$'));
    // Needs exactly four fields with the prefix first, as in "pbkdf2$100000$salt$hash".
    if (parca.size() != 4 || parca.at(0) != Onek)
        return p;
    bool ok = false;
    p.tekrar = parca.at(1).toInt(&ok);
    // Iteration counts that are zero, negative, above ten million or not numbers make the value
    // invalid.
    if (!ok || p.tekrar <= 0 || p.tekrar > 10000000)
        return p;
    p.tuz = QByteArray::fromBase64(parca.at(2).toLatin1());
    p.ozet = QByteArray::fromBase64(parca.at(3).toLatin1());
    // Empty salt or hash fields make the value invalid.
    p.gecerli = !p.tuz.isEmpty() && !p.ozet.isEmpty();
    return p;
}

} // namespace

QString SifreOzeti(const QString& sifre, int tekrar) {
    QByteArray tuz(TuzUzunlugu, Qt::Uninitialized);
    QRandomGenerator* rng = QRandomGenerator::system();
    for (auto& c : tuz)
        c = static_cast<char>(rng->bounded(256));
    const QByteArray ozet = ozetle(sifre, tuz, tekrar);
    return QStringLiteral("%1$%2$%3$%4")
        .arg(Onek)
        .arg(tekrar)
        .arg(QString::fromLatin1(tuz.toBase64()), QString::fromLatin1(ozet.toBase64()));
}

bool SifreDogrula(const QString& sifre, const QString& saklanan) {
    // A user without a stored password (NULL or empty) has no way in.
    if (saklanan.isEmpty())
        return false;
    const Parcalar p = ayir(saklanan);
    if (!p.gecerli) {
        if (saklanan.startsWith(Onek + QLatin1Char('$')))
            return false;   // a damaged hash never matches
        return esit(sifre.toUtf8(), saklanan.toUtf8());
    }
    return esit(ozetle(sifre, p.tuz, p.tekrar), p.ozet);
}

bool SifreYenilenmeli(const QString& saklanan) {
    const Parcalar p = ayir(saklanan);
    // A valid hash made with 50000 iterations gives true, because 50000 is below
    // SifreTekrarSayisi.
    return !p.gecerli || p.tekrar < SifreTekrarSayisi;
}
