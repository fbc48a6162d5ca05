// A small hotel for the room tests: a hotel database with the program's schema, a data module
// on it, and builders for rooms, bookings and companions.
#pragma once

#include "tests/fixtures/testdb.h"

#include "platform/db/schema_runner.h"
#include "schema/schemas.h"
#include "hotel/dms.h"

#include <QDate>
#include <memory>

// Wraps a test database as a small hotel. The constructor applies the hotel and directory schemas,
// builds a TDMSTOK on the connection and writes the working date into PTARIH. The builders insert
// rows with defaults, so each test sets only the fields it checks.
struct OtelOrtami {
    // Schemas come first because the TDMSTOK and the PTARIH update both run against tables that
    // must already exist.
    explicit OtelOrtami(kp::test::TestDb& db) : db(db) {
        db.applySchemas({&kestane::schema::hotelSchema(), &kestane::schema::directorySchema()});
        dm = std::make_unique<TDMSTOK>(&db.conn(), &db.conn());
        // bugun already holds its default of 10 March 2026 here, since default member initializers
        // run before the constructor body.
        tarihYaz(bugun);
    }

    // Keeps the field and the PTARIH date in step, so test arithmetic on bugun matches the date
    // the code under test reads from the table.
    void tarihYaz(const QDate& t) {
        bugun = t;
        db.conn().exec(QStringLiteral("UPDATE PTARIH SET TARIH = :T"), {{QStringLiteral("T"), t}});
    }

    // Defaults give a free, clean STD room with two beds; bina, manzara and sahibi start null.
    struct Oda {
        QString no, tip = QStringLiteral("STD"), durum = QStringLiteral("BOŞ"),
                temiz = QStringLiteral("Temiz"), bina, manzara, sahibi;
        int yatak = 2;
    };
    void oda(const Oda& o) {
        db.conn().exec(QStringLiteral("INSERT INTO ODAOZELLIK (ODANO, OTIPNO, YATAKSAY, ODURUM, TEMIZ, BINA,"
                                      " MANZARA, SAHIBI, OOZELLIK) VALUES (:N, :T, :Y, :D, :K, :B, :M, :S, :O)"),
                       {{QStringLiteral("N"), o.no}, {QStringLiteral("T"), o.tip},
                        {QStringLiteral("Y"), o.yatak}, {QStringLiteral("D"), o.durum},
                        {QStringLiteral("K"), o.temiz.isNull() ? QVariant() : QVariant(o.temiz)},
                        {QStringLiteral("B"), o.bina.isNull() ? QVariant() : QVariant(o.bina)},
                        {QStringLiteral("M"), o.manzara}, {QStringLiteral("S"), o.sahibi},
                        {QStringLiteral("O"), o.tip + QStringLiteral(" oda")}});
    }
    // Shorthand for a default room with only its number and state chosen.
    void oda(const QString& no, const QString& durum = QStringLiteral("BOŞ")) {
        Oda o;
        o.no = no;
        o.durum = durum;
        oda(o);
    }

    // A booking defaults to in-house ("C") and BIREYSEL; ayir is a QVariant so it can also be left
    // null, and tablo picks the target table, e.g. GIDEN for departed guests.
    struct Rez {
        QString ad, oda, durum = QStringLiteral("C"), uye = QStringLiteral("BIREYSEL");
        QDate giris, cikis;
        QVariant ayir = QStringLiteral("0");
        QString odaNotu, mesaj, odaKapat, uyruk;
        QString tablo = QStringLiteral("REZERVAS");
    };
    // The table name is pasted into the SQL text by arg rather than bound, and KKKALACAK is always
    // 1; returns the new row's ID for use as a companion's RFNO.
    qint64 rez(const Rez& r) {
        return db.conn().insertReturningId(
            QStringLiteral("INSERT INTO %1 (ADSOYADI, ODANO, DURUM, UYE, RGTAR, RCITAR, AYIR, ODANOTU,"
                           " ODAMESAJI, ODAKAPAT, UYRUK, KKKALACAK) VALUES (:A, :O, :D, :U, :G, :C, :Y, :N, :M, :K,"
                           " :R, 1) RETURNING ID").arg(r.tablo),
            {{QStringLiteral("A"), r.ad}, {QStringLiteral("O"), r.oda}, {QStringLiteral("D"), r.durum},
             {QStringLiteral("U"), r.uye}, {QStringLiteral("G"), r.giris}, {QStringLiteral("C"), r.cikis},
             {QStringLiteral("Y"), r.ayir}, {QStringLiteral("N"), r.odaNotu},
             {QStringLiteral("M"), r.mesaj}, {QStringLiteral("K"), r.odaKapat},
             {QStringLiteral("R"), r.uyruk}});
    }
    // A companion of booking rfno.
    qint64 beraber(qint64 rfno, const QString& ad, const QString& oda, const QString& durum,
                   const QDate& giris, const QDate& cikis,
                   const QString& tablo = QStringLiteral("BERABER")) {
        // Same pattern for a companion: UYE is fixed to BIREYSEL and the new row's ID is returned.
        return db.conn().insertReturningId(
            QStringLiteral("INSERT INTO %1 (RFNO, ADSOYADI, ODANO, DURUM, RGTAR, RCITAR, UYE)"
                           " VALUES (:F, :A, :O, :D, :G, :C, 'BIREYSEL') RETURNING ID").arg(tablo),
            {{QStringLiteral("F"), rfno}, {QStringLiteral("A"), ad}, {QStringLiteral("O"), oda},
             {QStringLiteral("D"), durum}, {QStringLiteral("G"), giris}, {QStringLiteral("C"), cikis}});
    }
    // Reads back a room's ODURUM so tests can check what a rebuild or command wrote.
    QString durum(const QString& oda) {
        return db.conn().scalar(QStringLiteral("SELECT ODURUM FROM ODAOZELLIK WHERE ODANO = :N"),
                                {{QStringLiteral("N"), oda}}).toString();
    }
    QString temiz(const QString& oda) {
        return db.conn().scalar(QStringLiteral("SELECT TEMIZ FROM ODAOZELLIK WHERE ODANO = :N"),
                                {{QStringLiteral("N"), oda}}).toString();
    }
    // Runs any single-value query and converts it to int; the tests use it for COUNT(*) checks.
    int say(const QString& sql, const kp::db::Params& p = {}) { return db.conn().scalar(sql, p).toInt(); }

    kp::test::TestDb& db;
    std::unique_ptr<TDMSTOK> dm;
    QDate bugun{2026, 3, 10};
};
