#include "accounts/konaklama.h"

#include "hotel/folyo.h"
#include "platform/db/dialect.h"

#include <QSqlQuery>

using kp::Para;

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
