// A hotel database for the invoice tests: the program's schema, a data module, the program date
// 15.06.2025, the accommodation department '01' (VAT 10, tax 2) and a cash desk.
#pragma once

#include "tests/fixtures/testdb.h"

#include "accounts/fatura.h"
#include "platform/db/schema_runner.h"
#include "schema/schemas.h"
#include "hotel/dms.h"
#include "hotel/oturum.h"

#include <memory>

// Builds the test environment for invoices: the hotel and directory schemas, a data module, the
// program date, two departments and a user name. The static helpers build a header and lines, and
// kaydet saves them through FaturaKaydet.
struct FaturaOrtami {
    explicit FaturaOrtami(kp::test::TestDb& db) : db(db) {
        db.applySchemas({&kestane::schema::hotelSchema(), &kestane::schema::directorySchema()});
        dm = std::make_unique<TDMSTOK>(&db.conn(), &db.conn());
        // The fixed program date is written before anything reads it.
        db.conn().exec(QStringLiteral("UPDATE PTARIH SET TARIH = :T"), {{QStringLiteral("T"), QDate(2025, 6, 15)}});
        // Department '01' gets KDV 10 and Y1D 2; '50' gets zero rates. Every department gets Y1S 4
        // from the insert text.
        departman(QStringLiteral("01"), QStringLiteral("KONAKLAMA"), QStringLiteral("B"), 10, 2, 1);
        departman(QStringLiteral("50"), QStringLiteral("NAKİT"), QStringLiteral("A"), 0, 0, 3);
        // Only the user name is set; no right flags are changed and no login flag is set here.
        oturum().AktifKullanici.KAdi = QStringLiteral("ayse");
    }
    // Resets the session so later tests do not inherit the user name.
    ~FaturaOrtami() { oturum() = Oturum{}; }

    void departman(const QString& kodu, const QString& adi, const QString& tur, int kdv, int y1d, int islemTuru) {
        db.conn().exec(QStringLiteral("INSERT INTO DEPART (KODU, ADI, TUR, KDV, Y1D, Y1S, ISLEMTURU) "
                                      "VALUES (:K, :A, :T, :V, :Y, 4, :I)"),
                       {{QStringLiteral("K"), kodu}, {QStringLiteral("A"), adi}, {QStringLiteral("T"), tur},
                        {QStringLiteral("V"), kdv}, {QStringLiteral("Y"), y1d}, {QStringLiteral("I"), islemTuru}});
    }
    // The table name is appended to the query text, not bound, so it must be a plain table name.
    int say(const QString& tablo) {
        return db.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tablo).toInt();
    }

    // A retail e-archive invoice of the program date, ready to save but for its lines.
    static FaturaBasligi baslik(const QString& no = QStringLiteral("EAF2025000000001")) {
        FaturaBasligi b;
        b.FaturaNo = no;
        b.EFatura = QStringLiteral("0");
        b.MukTipi = QStringLiteral("e-Arsiv");
        b.Senaryo = QStringLiteral("EARSIVFATURA");
        // PerakendeTc makes this a retail buyer, matching the EARSIVFATURA scenario.
        b.TcKimlikNo = PerakendeTc;
        b.Adi = QStringLiteral("Ahmet ");
        b.Soyadi = QStringLiteral("Kaya");
        b.MKODU = QStringLiteral("7");
        b.AYIR = QStringLiteral("M");
        b.CountryName = QStringLiteral("Türkiye");
        b.SEVKSAAT = QTime(10, 30);
        b.GRUPKODU = QStringLiteral("10:30:00");
        // FOLYONO is set to FaturaYeniDurum for a new invoice.
        b.FOLYONO = FaturaYeniDurum;
        b.KASA = QStringLiteral("NAKİT");
        return b;
    }
    static FaturaSatiri satir(const QString& aciklama, const char* kdv, const char* adet, const char* brut,
                              const char* trz = "0") {
        // Amounts are given as plain text and parsed. For example, satir("Oda", "10", "2", "1100")
        // gives KDV rate 10, quantity 2, gross 1100 and a trz rate of 0.
        FaturaSatiri s;
        s.isaretli = true;
        s.aciklama = aciklama;
        s.kdvOran = *kp::Para::parsePlain(QString::fromLatin1(kdv));
        s.adet = *kp::Para::parsePlain(QString::fromLatin1(adet));
        s.brut = *kp::Para::parsePlain(QString::fromLatin1(brut));
        s.trzOran = *kp::Para::parsePlain(QString::fromLatin1(trz));
        return s;
    }
    // dahil defaults to true. Settings are read again on every save, and the user is always
    // "ayse".
    FaturaKayitSonucu kaydet(FaturaBasligi b, const QVector<FaturaSatiri>& satirlar, bool dahil = true) {
        return FaturaKaydet(db.conn(), b, satirlar, dahil, FaturaAyarlariOku(), QStringLiteral("ayse"));
    }

    kp::test::TestDb& db;
    std::unique_ptr<TDMSTOK> dm;
};
