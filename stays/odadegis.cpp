#include "stays/odadegis.h"

#include "hotel/konakhizmet.h"
#include "hotel/musaitlik.h"
#include "hotel/programtarihi.h"
#include "hotel/yardimci.h"
#include "platform/db/dberror.h"

#include <algorithm>

using kp::db::Connection;

int OdaDegisimiYatak(Connection& c, qint64 konaklamaId) {
    return std::max(1, c.scalar(QStringLiteral("SELECT KKKALACAK FROM REZERVAS WHERE ID = :ID"),
                                {{QStringLiteral("ID"), konaklamaId}})
                           .toInt());
}

void OdaDegisimiYaz(Connection& c, const OdaDegisimi& d) {
    const kp::db::Params oda{{QStringLiteral("ID"), d.konaklamaId}, {QStringLiteral("ESKI"), d.eskiOda},
                             {QStringLiteral("YENI"), d.yeniOda}};
    if (d.konaklamaDa &&
        c.exec(QStringLiteral("UPDATE REZERVAS SET ODANO = :YENI WHERE ID = :ID AND DURUM = 'C' AND ODANO = :ESKI"),
               oda) != 1)
        throw DegismisKayit();
    if (d.grup == OdaSecimi::Ayni)
        c.exec(QStringLiteral("UPDATE BERABER SET ODANO = :YENI WHERE RFNO = :ID AND DURUM = 'C'"),
               {{QStringLiteral("ID"), d.konaklamaId}, {QStringLiteral("YENI"), d.yeniOda}});
    c.exec(QStringLiteral("INSERT INTO ODADEGIS (TARIH, SAAT, ESKIODA, YENIODA, ACIKLAMA, MNO, MKODU, KULLANICI) "
                          "VALUES (:TARIH, :SAAT, :ESKIODA, :YENIODA, :ACIKLAMA, :MNO, :MKODU, :KULLANICI)"),
           {{QStringLiteral("TARIH"), d.programTarihi},
            {QStringLiteral("SAAT"), d.saat},
            {QStringLiteral("ESKIODA"), d.eskiOda.left(20)},
            {QStringLiteral("YENIODA"), d.yeniOda.left(20)},
            {QStringLiteral("ACIKLAMA"), d.neden.left(30)},
            {QStringLiteral("MNO"), d.konaklamaId},
            {QStringLiteral("MKODU"), d.adSoyadi.left(20)},
            {QStringLiteral("KULLANICI"), d.kullanici.left(20)}});
    const bool eskiDolu =
        c.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT ODANO FROM REZERVAS WHERE DURUM = 'C' AND ODANO = :ESKI "
                                "UNION ALL SELECT ODANO FROM BERABER WHERE DURUM = 'C' AND ODANO = :ESKI) X"),
                 {{QStringLiteral("ESKI"), d.eskiOda}})
            .toInt() > 0;
    if (!eskiDolu)
        c.exec(QStringLiteral("UPDATE ODAOZELLIK SET ODURUM = CASE WHEN ODURUM = 'ARIZALI' THEN ODURUM ELSE 'BOŞ' END, "
                              "TEMIZ = 'Kirli' WHERE ODANO = :ESKI"),
               {{QStringLiteral("ESKI"), d.eskiOda}});
    c.exec(QStringLiteral("UPDATE ODAOZELLIK SET ODURUM = 'DOLU' WHERE ODANO = :YENI"),
           {{QStringLiteral("YENI"), d.yeniOda}});
}

bool OdaDegistir(Connection& c, const OdaDegisimi& istek) {
    if (istek.konaklamaId == 0 || istek.yeniOda.trimmed().isEmpty() || istek.yeniOda == istek.eskiOda)
        return false;
    QString hata;
    try {
        // The program date first, with its lock, before the rooms: an end of day at another
        // desk has either closed the day (the move is made in the new day, and its beds and its
        // row carry that date) or waits until the move is written.
        kp::db::Transaction islem(c);
        OdaDegisimi d = istek;
        d.programTarihi = ProgramTarihiKilitle(c);
        YatakIstegi yeni{d.yeniOda, d.programTarihi, d.cikis, OdaDegisimiYatak(c, d.konaklamaId)};
        // On its departure day the stay holds no night any more: its persons are counted beside
        // those in house in the new room instead (CikisGunuYerRedNedeni).
        yeni.sadeceKilit = d.programTarihi >= d.cikis;
        QList<YatakIstegi> istekler{yeni};
        if (!d.eskiOda.trimmed().isEmpty()) {
            YatakIstegi eski{d.eskiOda, d.programTarihi, d.cikis, 0};
            eski.sadeceKilit = true;
            istekler << eski;
        }
        // A refusal or an error inside has been shown and has rolled everything back.
        if (!YatakAyir(c, istekler, {d.konaklamaId, d.grup}, [&] {
                if (const QString red = CikisGunuYerRedNedeni(c, d.yeniOda, d.programTarihi, d.cikis, yeni.kisi,
                                                              {d.konaklamaId, d.grup});
                    !red.isEmpty())
                    throw IslemReddi(red);
                OdaDegisimiYaz(c, d);
            }))
            return false;
        islem.commit();
        return true;
    } catch (const kp::db::DbError& e) {
        hata = kp::db::databaseFailureText(e);
    }
    Uyari(hata);
    return false;
}
