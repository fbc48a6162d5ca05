#include "stays/bakiye.h"

#include "hotel/folyo.h"


using kp::Para;
using kp::db::Connection;

namespace {

Para toplam(Connection& c, const QString& sql, qint64 id) {
    return Para::fromVariant(c.scalar(sql, {{QStringLiteral("ID"), id}}));
}

} // namespace

QString KonaklamaBakiyesi::etiket() const {
    if (kalan.isZeroKurus())
        return BakiyeYokEtiketi;
    return kalan < Para() ? QStringLiteral("Folyo Borç : ") : QStringLiteral("Folyo Alacak : ");
}

QString KonaklamaBakiyesi::kalanMetni() const { return BakiyeTutari(kalan); }
QString KonaklamaBakiyesi::gunlukMetni() const { return BakiyeTutari(gunluk); }
QString KonaklamaBakiyesi::genelToplamMetni() const { return BakiyeTutari(genelToplam); }

KonaklamaBakiyesi KonaklamaBakiyesiHesapla(Connection& c, qint64 id) {
    KonaklamaBakiyesi b;
    kp::db::Transaction islem(c);
    AnBakYaz(c, id);
    // The folio window's summary holds the balance and the stay total; the card's night adds
    // the rates of companions who left early as well.
    const FolyoOzeti o = FolyoOzetiHesapla(c, id);
    b.kalan = o.kalan;
    b.genelToplam = o.genelToplam;
    b.gunluk = o.gunluk +
               toplam(c, QStringLiteral("SELECT SUM(ODAUCTL) FROM BERABER WHERE RFNO = :ID AND DURUM <> 'R'"), id);
    islem.commit();
    return b;
}

Para BeyanToplami(Connection& c, qint64 id) { return FolyoOzetiHesapla(c, id).genelToplam; }
