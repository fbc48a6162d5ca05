// The folio test hotel with what the cash desk adds: a second cash desk whose kind is "B", and
// lines with a movement kind, a user and a table (live or archived).
#pragma once

#include "tests/fixtures/folyo_ortam.h"

#include "accounts/kasa.h"

struct KasaOrtami : FolyoOrtami {
    explicit KasaOrtami(kp::test::TestDb& db, QDate gun = QDate(2026, 5, 10)) : FolyoOrtami(db, gun) {
        departman(QStringLiteral("89"), QStringLiteral("KASA B"), QStringLiteral("B"), 3);
        departman(QStringLiteral("05"), QStringLiteral("BAR"), QStringLiteral("B"), 1);
    }

    // A line with its kind and user, in FOLYOISL or FOLYOARV (archived lines keep their number).
    void hareket(const QString& dept, const QVariant& eno, const QString& borc, const QString& kullanici = QStringLiteral("ayse"),
                 QDate tarih = {}, bool arsiv = false, qint64 folyo = 0) {
        static qint64 arsivNo = 900000;
        const QString tablo = arsiv ? QStringLiteral("FOLYOARV") : QStringLiteral("FOLYOISL");
        c().exec(QStringLiteral("INSERT INTO %1 (%2FOLYONO, TARIH, DEPT, ENO, BORC, KULLANICI) "
                                "VALUES (%3:F, :T, :D, :E, :B, :K)")
                     .arg(tablo, arsiv ? QStringLiteral("ID, ") : QString(),
                          arsiv ? QString::number(++arsivNo) + QStringLiteral(", ") : QString()),
                 {{QStringLiteral("F"), folyo},
                  {QStringLiteral("T"), tarih.isValid() ? tarih : gun},
                  {QStringLiteral("D"), dept},
                  {QStringLiteral("E"), eno},
                  {QStringLiteral("B"), borc},
                  {QStringLiteral("K"), kullanici}});
    }

    // A movement as its window would hand it to the save, with the kind's presets.
    static KasaHareketi hareketi(KasaIslemCinsi cins, const QString& dept, const char* tutar) {
        const KasaOnAyari a = KasaIslemOnAyari(cins);
        KasaHareketi h;
        h.DEPT = dept;
        h.DEPTADI = QStringLiteral("KASA");
        h.TUTAR = P(tutar);
        h.NOTE = a.NOTE;
        h.IADE = a.IADE;
        h.EKBILGI = a.EKBILGI;
        h.RECID = a.RECID;
        h.KISINO = a.KISINO;
        h.ENO = a.ENO;
        h.GELIR = a.GELIR;
        h.KULLANICI = QStringLiteral("resepsiyon");
        h.SAAT = QTime(9, 15, 0);
        return h;
    }
};
