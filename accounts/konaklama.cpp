/*
 * Reads a stay's row, maps the folio window's modes to captions and to the commands they allow,
 * and writes single columns and the invoice number of a stay. The writes run inside the caller's
 * transaction and report a vanished or changed row by throwing DegismisKayit.
 */
#include "accounts/konaklama.h"

#include "hotel/folyo.h"
#include "hotel/kodlar.h"
#include "hotel/kolonboylari.h"
#include "platform/db/dialect.h"
#include "platform/db/row_update.h"

#include <QSqlQuery>

using kp::Para;

// An ID with no row returns a default KonaklamaBilgisi with var false; kilitle appends the
// dialect's row-lock clause to the query.
KonaklamaBilgisi KonaklamaOku(kp::db::Connection& bag, qint64 id, bool kilitle) {
    KonaklamaBilgisi k;
    QSqlQuery q = bag.select(
        QStringLiteral("SELECT ID, DURUM, ODANO, SATIS, ODEYEN, ADSOYADI, FATNO, CARIKODU, RODATIPNO, "
                       "RGTAR, RCITAR, GECE, ODAUCTL, ORTAKTOP, TOPODATL FROM REZERVAS WHERE ID = :ID") +
            (kilitle ? bag.dialect().forUpdate() : QString()),
        {{QStringLiteral("ID"), id}});
    if (!q.next())
        return k;
    k.var = true;
    k.ID = q.value(0).toLongLong();
    k.DURUM = q.value(1).toString();
    k.ODANO = q.value(2).toString();
    k.SATIS = q.value(3).toString();
    k.ODEYEN = q.value(4).toString();
    k.ADSOYADI = q.value(5).toString();
    k.FATNO = q.value(6).toString();
    k.CARIKODU = q.value(7).toString();
    k.RODATIPNO = q.value(8).toString();
    k.RGTAR = TarihDegeri(q.value(9));
    k.RCITAR = TarihDegeri(q.value(10));
    k.GECE = q.value(11).toInt();
    k.ODAUCTL = Para::fromVariant(q.value(12));
    k.ORTAKTOP = Para::fromVariant(q.value(13));
    k.TOPODATL = Para::fromVariant(q.value(14));
    return k;
}

// Konaklama falls through to the closing return, so it shares that caption with any value outside
// the enum.
QString FolyoKipiBasligi(FolyoKipi k) {
    switch (k) {
    case FolyoKipi::Rezervasyon:
        return QStringLiteral("Rezervasyon Folyo Hareketleri");
    case FolyoKipi::Cikis:
        return QStringLiteral("C/Out Folyo Bilgileri");
    case FolyoKipi::Konaklama:
        break;
    }
    return QStringLiteral("Konaklama Folyo Hareketleri");
}

// For example, Rezervasyon with Aktar gives false and with Sil true; Cikis allows only Detay;
// Konaklama allows every command.
bool FolyoKomutuAcik(FolyoKipi kip, FolyoKomutu komut) {
    switch (kip) {
    case FolyoKipi::Konaklama:
        return true;
    case FolyoKipi::Cikis:
        return komut == FolyoKomutu::Detay;
    case FolyoKipi::Rezervasyon:
        switch (komut) {
        case FolyoKomutu::YeniIslem:
        case FolyoKomutu::Detay:
        case FolyoKomutu::Duzelt:
        case FolyoKomutu::Sil:
        case FolyoKomutu::FaturaNo:
            return true;
        default:
            return false;
        }
    }
    return false;
}

namespace {

const QString kRezervas = QStringLiteral("REZERVAS");

} // namespace

void KonaklamaKolonuYaz(kp::db::Connection& bag, qint64 id, const QString& kolon, const QString& yeni,
                        const QVariant& okunan, const QMap<QString, QVariant>& damgalar) {
    kp::db::RowUpdate u(kRezervas, QStringLiteral("ID"), id);
    // okunan is the value compared against the stored column, so the write happens only while the
    // column still holds what the box showed.
    u.set(kolon, KolonaSigdir(kRezervas, kolon, yeni), okunan);
    for (auto d = damgalar.cbegin(); d != damgalar.cend(); ++d)
        u.stamp(d.key(), d.value().typeId() == QMetaType::QString
                             ? QVariant(KolonaSigdir(kRezervas, d.key(), d.value().toString()))
                             : d.value());
    // A false exec means no row matched the ID and the compared value; the message is built from
    // the row as it stands now.
    if (!u.exec(bag))
        throw DegismisKayit(kp::db::staleRowMessage(bag, kRezervas, QStringLiteral("ID"), id));
}

QString KonaklamaFaturaNo(const QString& no) {
    // Cut to the companions' FATNO width, so the same text fits on the stay and on every
    // companion.
    return KolonaSigdir(QStringLiteral("BERABER"), QStringLiteral("FATNO"), no);
}

void KonaklamaFaturaNoYaz(kp::db::Connection& bag, qint64 id, const QString& no, const QString& kullanici,
                          const QDate& bugun) {
    const QString fatNo = KonaklamaFaturaNo(no);
    // Exactly one updated row is expected; any other count means the stay is gone. The companions'
    // update that follows is not counted, so a stay without companions passes.
    if (bag.exec(QStringLiteral("UPDATE REZERVAS SET FATNO = :F, DEGISIKLIK = :K, DEGISTAR = :T, FATKESILDI = 'EVET' "
                                "WHERE ID = :I"),
                 {{QStringLiteral("F"), fatNo},
                  {QStringLiteral("K"), KolonaSigdir(kRezervas, QStringLiteral("DEGISIKLIK"), kullanici)},
                  {QStringLiteral("T"), bugun},
                  {QStringLiteral("I"), id}}) != 1)
        throw DegismisKayit(kp::db::DeletedRowMessage);   // the stay is gone
    bag.exec(QStringLiteral("UPDATE BERABER SET FATNO = :F WHERE RFNO = :I"),
             {{QStringLiteral("F"), fatNo}, {QStringLiteral("I"), id}});
}
