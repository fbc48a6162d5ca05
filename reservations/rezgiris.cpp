#include "reservations/rezgiris.h"

#include "hotel/kodlar.h"
#include "reservations/rezkurallari.h"
#include "hotel/dms.h"
#include "hotel/konakhizmet.h"
#include "hotel/oturum.h"
#include "hotel/programtarihi.h"
#include "reservations/rezislem.h"

using kp::db::Connection;

namespace {

int toplam(Connection& c, const QString& sql, const kp::db::Params& p) {
    return c.scalar(sql, p).toInt();
}

} // namespace

bool KonaklamayaAl(TDMSTOK& dm, qint64 id, RezervasDegerleri d, const RezervasDegerleri& okunan,
                   const RezervasDegerleri& gosterilen, const QString& yeniOda, const QDateTime& simdi,
                   bool* degismis) {
    if (!yeniOda.isEmpty())
        d[QStringLiteral("ODANO")] = yeniOda;
    const QString oda = d.value(QStringLiteral("ODANO")).toString().trimmed();
    const bool ayni = OdaSecimiOku(d.value(QStringLiteral("GRUP"))) == OdaSecimi::Ayni;
    const int kisi = d.value(QStringLiteral("KKKALACAK")).toInt();
    d[QStringLiteral("ALAN2")] = Alan2GirisMetni(simdi.date(), oturum().AktifKullanici.AdiSoyadi);
    d[QStringLiteral("CINSAAT")] = simdi.time().toString(QStringLiteral("HH:mm"));
    d[QStringLiteral("DEGISIKLIK")] = oturum().KullaniciAdi();
    d[QStringLiteral("DEGISTAR")] = simdi.date();

    RezervasKaydetAyari a;
    a.durum = QStringLiteral("C");
    a.beklenenDurum = QStringLiteral("R");
    a.cakismaSor = false;
    a.logYaz = false;
    a.degismisBulundu = degismis;
    if (!okunan.isEmpty()) {
        a.okunanSatir = okunan;
        a.gosterilen = gosterilen;
        // The bed rule below counts on the room, the room choice, the persons and the dates the
        // card read; the room is marked full by the card's room.
        a.dayanilan = {QStringLiteral("ODANO"), QStringLiteral("GRUP"), QStringLiteral("KKKALACAK"),
                       QStringLiteral("RGTAR"), QStringLiteral("RCITAR")};
    }
    const QDate giris = d.value(QStringLiteral("RGTAR")).toDate();
    a.kilitOncesi = [&](Connection& c, qint64) {
        // The arrival against the program date as stored now, read with its lock before the room
        // and the booking are: an end of day at another desk has either moved it already (it may
        // have run while the question was up) or waits until this stay is written, and then
        // charges its night.
        if (ProgramTarihiKilitle(c) != giris)
            throw IslemReddi(GirisTarihFarkliMesaji);
    };
    a.kilitSonrasi = [&](Connection& c, qint64) {
        if (!yeniOda.isEmpty())
            return;
        const kp::db::Params p{{QStringLiteral("O"), oda}, {QStringLiteral("R"), id}};
        const int ana = toplam(c, QStringLiteral("SELECT COALESCE(SUM(KKKALACAK), 0) FROM REZERVAS "
                                                 "WHERE DURUM = 'C' AND ODANO = :O"), p);
        const int yakin = toplam(c, QStringLiteral("SELECT COALESCE(SUM(KISINO), 0) FROM BERABER "
                                                   "WHERE DURUM = 'C' AND ODANO = :O"), p);
        const int yatak = toplam(c, QStringLiteral("SELECT COALESCE(MAX(YATAKSAY), 0) FROM ODAOZELLIK "
                                                   "WHERE ODANO = :O"), p);
        bool uyar;
        if (ayni) {
            uyar = AyniOdaKuraliUyar(yatak, ana, yakin, kisi);
        } else {
            const int kendi = toplam(c, QStringLiteral("SELECT COALESCE(SUM(KISINO), 0) FROM BERABER "
                                                       "WHERE DURUM = 'R' AND RFNO = :R AND ODANO = :O"), p);
            uyar = FarkliOdaKuraliUyar(yatak, ana, yakin, kendi);
        }
        if (!uyar)
            throw IslemReddi(YatakYetersizMesaji);
    };
    a.yazimSonrasi = [&](Connection& c, qint64) {
        if (yeniOda.isEmpty())
            c.exec(QStringLiteral("UPDATE BERABER SET DURUM = 'C' WHERE RFNO = :R AND DURUM = 'R'"),
                   {{QStringLiteral("R"), id}});
        else
            c.exec(QStringLiteral("UPDATE BERABER SET DURUM = 'C', ODANO = :O WHERE RFNO = :R AND DURUM = 'R'"),
                   {{QStringLiteral("R"), id}, {QStringLiteral("O"), oda}});
        if (!oda.isEmpty())
            c.exec(QStringLiteral("UPDATE ODAOZELLIK SET ODURUM = 'DOLU' WHERE ODANO = :O"),
                   {{QStringLiteral("O"), oda}});
    };
    return RezervasKaydet(dm, id, d, a) != 0;
}
