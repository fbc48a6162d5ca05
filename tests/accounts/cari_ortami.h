// A hotel database with its data module and a logged-in user, and builders for accounts,
// postings, bookings and invoices, for the current-account tests.
#pragma once

#include "tests/fixtures/testdb.h"

#include "platform/db/schema_runner.h"
#include "schema/schemas.h"
#include "hotel/dms.h"
#include "hotel/oturum.h"

#include <QDate>
#include <memory>

// Builds a ready test environment on a TestDb: it applies the hotel schema, creates a data module,
// logs in a user and sets the program date. The builders insert rows and return their ids.
struct CariOrtami {
    // Order matters: the schema comes first so the data module and PTARIH exist, then the session
    // is reset and filled. The user gets every right flag, so tests are not stopped by permission
    // checks.
    explicit CariOrtami(kp::test::TestDb& db) : db(db) {
        db.applySchemas({&kestane::schema::hotelSchema()});
        dm = std::make_unique<TDMSTOK>(&db.conn(), &db.conn());
        oturum() = Oturum{};
        tkullanici& k = oturum().AktifKullanici;
        k.KAdi = QStringLiteral("ayse");
        k.AdiSoyadi = QStringLiteral("Ayşe Yılmaz");
        k.EKLE = k.SIL = k.DUZELT = k.YONET = k.RAPOR = k.LISTE = true;
        oturum().girisYapildi = true;
        // Every row in PTARIH is set to the fixed programTarihi, which the builders also use as
        // their default date.
        db.conn().exec(QStringLiteral("UPDATE PTARIH SET TARIH=:T"), {{QStringLiteral("T"), programTarihi}});
    }
    // Resetting the session leaves the next test logged out, with no user left over.
    ~CariOrtami() { oturum() = Oturum{}; }

    kp::db::Connection& c() { return db.conn(); }

    // Creates an account with a zero balance dated on the program date, and returns its generated
    // id.
    qint64 cari(const QString& kod, const QString& unvan = QStringLiteral("Ajans"),
                const QString& vergiNo = QStringLiteral("1234567890")) {
        return c().insertReturningId(
            QStringLiteral("INSERT INTO CARILER (MKODU, Unvan, VergiNo, TARIH, BAKIYE) "
                           "VALUES (:K, :U, :V, :T, 0) RETURNING ID"),
            {{QStringLiteral("K"), kod}, {QStringLiteral("U"), unvan}, {QStringLiteral("V"), vergiNo},
             {QStringLiteral("T"), programTarihi}});
    }
    // A posting; an empty text leaves the amount NULL.
    qint64 hareket(const QString& kod, const QString& borc, const QString& alacak,
                   const QString& tur = {}, const QDate& tarih = {}) {
        // An empty text binds a null QVariant, so the column stays NULL; any other text is bound
        // as given. For example, hareket("K1", "100", "") gives BORC 100 and a NULL ALACAK.
        auto tutar = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); };
        // :T is used for both TARIH and VADE, so the due date equals the posting date. An invalid
        // (default) date falls back to the program date.
        return c().insertReturningId(
            QStringLiteral("INSERT INTO CARIISL (KODU, TARIH, BORC, ALACAK, TUR, VADE, KULLANICI, DBORC, DALACAK, KHESAP) "
                           "VALUES (:K, :T, :B, :A, :TUR, :T, 'ayse', 0, 0, 0) RETURNING ID"),
            {{QStringLiteral("K"), kod}, {QStringLiteral("T"), tarih.isValid() ? tarih : programTarihi},
             {QStringLiteral("B"), tutar(borc)}, {QStringLiteral("A"), tutar(alacak)},
             {QStringLiteral("TUR"), tur}});
    }
    // A minimal booking with only a name, a state and an account code, returning its id.
    qint64 rezervasyon(const QString& kod, const QString& durum) {
        return c().insertReturningId(
            QStringLiteral("INSERT INTO REZERVAS (ADSOYADI, DURUM, CARIKODU) VALUES ('Ali Veli', :D, :K) RETURNING ID"),
            {{QStringLiteral("D"), durum}, {QStringLiteral("K"), kod}});
    }
    // A companion in house (DURUM 'C') under booking rfno, billed to the account.
    void beraber(qint64 rfno, const QString& kod) {
        c().exec(QStringLiteral("INSERT INTO BERABER (RFNO, ADSOYADI, DURUM, CARIKODU) VALUES (:R, 'Can', 'C', :K)"),
                 {{QStringLiteral("R"), rfno}, {QStringLiteral("K"), kod}});
    }
    // Writes a departed stay and a departed companion with the same id, the companion's RFNO
    // pointing to that id.
    void giden(qint64 id, const QString& kod) {
        c().exec(QStringLiteral("INSERT INTO GIDEN (ID, ADSOYADI, DURUM, CARIKODU) VALUES (:I, 'Eski', 'G', :K)"),
                 {{QStringLiteral("I"), id}, {QStringLiteral("K"), kod}});
        c().exec(QStringLiteral("INSERT INTO GIDENBERABER (ID, RFNO, ADSOYADI, CARIKODU) VALUES (:I, :I, 'Eşi', :K)"),
                 {{QStringLiteral("I"), id}, {QStringLiteral("K"), kod}});
    }
    // A cancelled booking billed to the account.
    void iptal(qint64 id, const QString& kod) {
        // The row goes into IPTAL with state 'I'.
        c().exec(QStringLiteral("INSERT INTO IPTAL (ID, ADSOYADI, DURUM, CARIKODU) VALUES (:I, 'İptal', 'I', :K)"),
                 {{QStringLiteral("I"), id}, {QStringLiteral("K"), kod}});
    }
    // MKODU and CARIKODU both get the account code; AYIR is 'C'.
    void fatura(const QString& kod, const QString& no = QStringLiteral("A0001")) {
        c().exec(QStringLiteral("INSERT INTO EFATURA (MKODU, CARIKODU, AYIR, FaturaNo) VALUES (:K, :K, 'C', :N)"),
                 {{QStringLiteral("K"), kod}, {QStringLiteral("N"), no}});
    }
    // Runs a single-value query and reads the result as an int, for counting rows in assertions.
    int say(const QString& sql, const kp::db::Params& p = {}) { return c().scalar(sql, p).toInt(); }

    kp::test::TestDb& db;
    std::unique_ptr<TDMSTOK> dm;
    // A default member initialiser runs before the constructor body, so the body and the builders
    // can read this date.
    const QDate programTarihi{2026, 3, 14};
};
