/*
 * Writes a stay's extra income items to GELIRSATIS and totals them back into the stay's
 * REZERVAS.ORTAKTOP. GelirEkle checks for a duplicate name twice: once before the transaction to
 * warn, and once inside it before the insert. GelirSecAc calls OrtakTopHesapla after its picker
 * closes.
 */
#include "accounts/gelirsatis.h"

#include "hotel/dms.h"
#include "hotel/konakhizmet.h"
#include "hotel/oturum.h"

#include <QDateTime>
#include <stdexcept>

using kp::Para;

// An rfno of zero or below means no stay, so nothing is checked or written.
bool GelirEkle(TDMSTOK& dm, qint64 rfno, const QString& adi, const Para& fiyat) {
    if (adi.trimmed().isEmpty() || rfno <= 0)
        return false;
    kp::db::Connection& bag = *dm.bag;
    const QString sayim = QStringLiteral(
        "SELECT COUNT(*) FROM GELIRSATIS WHERE TRFOLD(GelirAciklama) = TRFOLD(:A) AND RFNO = :R");
    const kp::db::Params p{{QStringLiteral("A"), adi}, {QStringLiteral("R"), rfno}};
    // The duplicate is refused with a warning before any transaction opens.
    if (bag.scalar(sayim, p).toInt() > 0) {
        dm.Uyari(GelirTekrarMesaji);
        return false;
    }
    return dm.IslemYap([&] {
        // The count is repeated inside the transaction, so a row added between the two reads is
        // still refused, here through IslemReddi.
        if (bag.scalar(sayim, p).toInt() > 0)
            throw IslemReddi(GelirTekrarMesaji);
        const QDateTime simdi = QDateTime::currentDateTime();
        // The name is cut to 100 characters and the user to 20, and the price is rounded to 4
        // decimals. Date and time come from one clock reading.
        bag.exec(QStringLiteral("INSERT INTO GELIRSATIS (RFNO, GelirAciklama, Fiyat, TARIH, KULLANICI, SAAT) "
                                "VALUES (:R, :A, :F, :T, :K, :S)"),
                 {{QStringLiteral("R"), rfno},
                  {QStringLiteral("A"), adi.left(100)},
                  {QStringLiteral("F"), fiyat.rounded(4).toVariant(4)},
                  {QStringLiteral("T"), simdi.date()},
                  {QStringLiteral("K"), oturum().KullaniciAdi().left(20)},
                  {QStringLiteral("S"), simdi.time().toString(QStringLiteral("hh:mm:ss"))}});
    });
}

Para OrtakTopHesapla(TDMSTOK& dm, qint64 rfno) {
    kp::db::Connection& bag = *dm.bag;
    const Para toplam = Para::fromVariant(
        bag.scalar(QStringLiteral("SELECT SUM(Fiyat) FROM GELIRSATIS WHERE RFNO = :R"), {{QStringLiteral("R"), rfno}}))
                            .rounded(2);
    bag.exec(QStringLiteral("UPDATE REZERVAS SET ORTAKTOP = :T WHERE ID = :R"),
             {{QStringLiteral("T"), toplam.toVariant(2)}, {QStringLiteral("R"), rfno}});
    return toplam;
}
