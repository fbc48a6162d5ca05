// The data module's room-charge posting, the folio-line rules, the cancelled-booking and
// account-posting stamps, the identity-number check and the receipt counter.
#include "tests/fixtures/testdb.h"
#include "tests/fixtures/misafir_ortami.h"

#include "platform/ui/scripted_messages.h"
#include "hotel/konakhizmet.h"

#include <QSqlQuery>
#include <QThread>
#include <QtTest/QTest>
#include <set>

using kp::Para;
using kp::db::Dataset;
using kp::test::MisafirOrtami;

namespace {

// The stay of the charge examples: 100.00 a night, 20.00 extras, two in-house companions at
// 50.00 each and one still reserved (not counted).
qint64 konaklama(MisafirOrtami& o, const QString& satis = QStringLiteral("SATIS"),
                 const QString& odeyen = QStringLiteral("SAHIS"), const QString& oda = QStringLiteral("101")) {
    // An in-house booking in room 101 with AYIR "0", so its room price is not yet posted. The
    // charge comes to 100 + 20 + 50 + 50 = 220, since the reserved companion is left out.
    const qint64 id = o.rezervasyon(oda, QStringLiteral("C"), o.gun(-1), o.gun(3), 2);
    o.c().exec(QStringLiteral("UPDATE REZERVAS SET ODAUCTL = 100, ORTAKTOP = 20, SATIS = :S, ODEYEN = :O, "
                              "RODATIPNO = 'STD', AYIR = '0' WHERE ID = :ID"),
               {{QStringLiteral("S"), satis}, {QStringLiteral("O"), odeyen}, {QStringLiteral("ID"), id}});
    o.beraber(id, oda, QStringLiteral("C"), o.gun(-1), o.gun(3), 50);
    o.beraber(id, oda, QStringLiteral("C"), o.gun(-1), o.gun(3), 50);
    o.beraber(id, oda, QStringLiteral("R"), o.gun(-1), o.gun(3), 50);
    return id;
}

// Opens the data module's tcheckin dataset on this one booking, which is the row the room-charge
// posting reads.
void tcheckinAc(MisafirOrtami& o, qint64 id) {
    o.dm->TabloAc(o.dm->tcheckin, QStringLiteral("REZERVAS"), QStringLiteral("ID = :ID"),
                  {{QStringLiteral("ID"), id}}, {});
}

} // namespace

// Covers the data module's room-charge posting, the folio-line event rules, the cancelled-booking
// and account stamps, the identity-number check, and the shared receipt counter.
class tst_KonakHizmet : public QObject {
    Q_OBJECT
private Q_SLOTS:

    // Only exactly 11 ASCII digits can pass, and a leading zero is allowed. Changing the tenth or
    // the last digit of a valid number makes it fail, and so do Arabic-Indic or full-width digits,
    // even though they are digits to Unicode.
    void tcKimlik_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("gecerli");
        QTest::newRow("geçerli") << "10000000146" << true;
        QTest::newRow("başı sıfır") << "01234567840" << true;
        QTest::newRow("eksi fark") << "19090909018" << true;
        QTest::newRow("son hane değişik") << "10000000147" << false;
        QTest::newRow("onuncu hane değişik") << "10000000156" << false;
        QTest::newRow("10 hane") << "1000000014" << false;
        QTest::newRow("12 hane") << "100000001460" << false;
        QTest::newRow("harf") << "1000000014A" << false;
        QTest::newRow("11 harf") << "ABCDEFGHIJK" << false;
        QTest::newRow("boşluklu") << "1000000014 " << false;
        QTest::newRow("boş") << "" << false;
        QTest::newRow("Arap rakamı") << QString::fromUtf8("١٠٠٠٠٠٠٠١٤٦") << false;
        QTest::newRow("tam genişlik rakam") << QString::fromUtf8("１００００００００１４６") << false;
    }
    void tcKimlik() {
        QFETCH(QString, metin);
        QFETCH(bool, gecerli);
        QCOMPARE(TCKimlikGecerli(metin), gecerli);
    }

    // The sign rule: department type A posts the absolute amount and B its negative, and a refund
    // ("E") flips that result. Any other type, or no type, keeps the amount as given. For example,
    // 12.50 with A and "E" gives -12.50.
    void isaretKurali_data() {
        QTest::addColumn<QString>("borc");
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("iade");
        QTest::addColumn<QString>("sonuc");
        QTest::newRow("A artı") << "-12.50" << "A" << "" << "12.50";
        QTest::newRow("B eksi") << "12.50" << "B" << "H" << "-12.50";
        QTest::newRow("A iade") << "12.50" << "A" << "E" << "-12.50";
        QTest::newRow("B iade") << "12.50" << "B" << "E" << "12.50";
        QTest::newRow("başka tür") << "-3.00" << "X" << "E" << "-3.00";
        QTest::newRow("tür yok") << "3.00" << "" << "" << "3.00";
    }
    void isaretKurali() {
        QFETCH(QString, borc);
        QFETCH(QString, tur);
        QFETCH(QString, iade);
        QFETCH(QString, sonuc);
        QCOMPARE(IsaretKurali(*Para::parsePlain(borc), tur, iade), *Para::parsePlain(sonuc));
    }

    // The same day passes and an earlier day fails; an invalid date on either side also fails.
    void tarihKontrol() {
        const QDate d(2026, 3, 1);
        QVERIFY(TarihKontrol(d, d));
        QVERIFY(!TarihKontrol(d.addDays(-1), d));
        QVERIFY(!TarihKontrol(QDate(), d));
        QVERIFY(!TarihKontrol(d, QDate()));
    }

    // A type-A room department posts +220.00 and type B -220.00, from the 220 of the helper stay.
    // An agency payer writes "A" into KISINO where a person gets "1".
    void odaFiyati_data() {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("odeyen");
        QTest::addColumn<QString>("borc");
        QTest::addColumn<QString>("kisino");
        QTest::newRow("A") << "A" << "SAHIS" << "220.00" << "1";
        QTest::newRow("B") << "B" << "SAHIS" << "-220.00" << "1";
        QTest::newRow("acenta") << "A" << "ACENTA" << "220.00" << "A";
    }
    void odaFiyati() {
        QFETCH(QString, tur);
        QFETCH(QString, odeyen);
        QFETCH(QString, borc);
        QFETCH(QString, kisino);
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        kp::ui::ScriptedMessages msgs;
        o.departman(QStringLiteral("01"), tur);
        // The receipt counter hands out its current value and stores the next: the line gets
        // ADISYON 41 and SONNO becomes 42.
        o.c().exec(QStringLiteral("UPDATE RECID SET SONNO = 41"));
        const qint64 id = konaklama(o, QStringLiteral("SATIS"), odeyen);
        tcheckinAc(o, id);
        QVERIFY(o.dm->ODAFIYATINIBAS());
        QVERIFY(msgs.texts().isEmpty());
        QSqlQuery s = o.c().select(QStringLiteral("SELECT BORC, ADISYON, KISINO, ENO, DEPT, TARIH, NOTE, KULLANICI "
                                                  "FROM FOLYOISL WHERE FOLYONO = :ID"),
                                   {{QStringLiteral("ID"), id}});
        QVERIFY(s.next());
        QCOMPARE(Para::fromVariant(s.value(0)), *Para::parsePlain(borc));
        QCOMPARE(s.value(1).toInt(), 41);
        QCOMPARE(s.value(2).toString(), kisino);
        QCOMPARE(s.value(3).toString(), QStringLiteral("555555"));
        QCOMPARE(s.value(4).toString(), QStringLiteral("01"));
        QCOMPARE(s.value(5).toString().left(10), o.bugun.toString(Qt::ISODate));
        // The note combines the booking ID, the room and the room type read from the stay.
        QCOMPARE(s.value(6).toString(), QStringLiteral("F.No;%1 /OdaNo:101 Tipi:STD").arg(id));
        QCOMPARE(s.value(7).toString(), QStringLiteral("ayse"));
        QVERIFY(!s.next());
        QCOMPARE(o.say(QStringLiteral("SELECT SONNO FROM RECID")), 42);
        // AYIR is set to "O" in both the table and the open tcheckin row, so the dataset does not
        // show a stale flag after posting.
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT AYIR FROM REZERVAS WHERE ID = :ID"), {{QStringLiteral("ID"), id}})
                     .toString(), QStringLiteral("O"));
        QCOMPARE(o.dm->tcheckin.field(QStringLiteral("AYIR")).asString(), QStringLiteral("O"));
        QVERIFY(!o.c().inTransaction());
    }

    // Nothing is posted for a complimentary stay, for a non-positive amount in a "T" room, or
    // when the room department is missing; a failing AYIR update takes the line and the
    // counter back with it.
    void odaFiyatiBasilmaz() {
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        kp::ui::ScriptedMessages msgs;
        o.c().exec(QStringLiteral("UPDATE RECID SET SONNO = 41"));
        // The check for a refused posting: no folio line, counter still 41, AYIR still "0", and no
        // transaction left open.
        auto durumAyni = [&](qint64 id) {
            QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL")), 0);
            QCOMPARE(o.say(QStringLiteral("SELECT SONNO FROM RECID")), 41);
            QCOMPARE(o.c().scalar(QStringLiteral("SELECT AYIR FROM REZERVAS WHERE ID = :ID"),
                                  {{QStringLiteral("ID"), id}}).toString(), QStringLiteral("0"));
            QVERIFY(!o.c().inTransaction());
        };

        // A fully complimentary stay is refused silently, with no message; department 02 exists
        // only so the missing room department is not the cause here.
        const qint64 fcomp = konaklama(o, QStringLiteral("FCOMP"));
        o.departman(QStringLiteral("02"), QStringLiteral("A"));
        tcheckinAc(o, fcomp);
        QVERIFY(!o.dm->ODAFIYATINIBAS());
        QVERIFY(msgs.texts().isEmpty());
        durumAyni(fcomp);

        // The room department "01" does not exist.
        const qint64 id = konaklama(o);
        tcheckinAc(o, id);
        QVERIFY(!o.dm->ODAFIYATINIBAS());
        QCOMPARE(msgs.texts(), QStringList{QStringLiteral("01 Kodlu departman bulunamadı.")});
        durumAyni(id);
        msgs.clear();

        // A "T" room with nothing to charge.
        o.departman(QStringLiteral("01"), QStringLiteral("A"));
        // For a "T" room the amount is -200 + 0 + 50 + 50 = -100, which is not positive, so the
        // posting stops with a message showing the amount with a decimal comma.
        const qint64 t = konaklama(o, QStringLiteral("SATIS"), QStringLiteral("SAHIS"), QStringLiteral("T1"));
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET ODAUCTL = -200, ORTAKTOP = 0 WHERE ID = :ID"),
                   {{QStringLiteral("ID"), t}});
        tcheckinAc(o, t);
        QVERIFY(!o.dm->ODAFIYATINIBAS());
        QCOMPARE(msgs.texts(), QStringList{QStringLiteral("T1 Nolu Oda Fiyatı -100,00 TL Kontrol Ediniz.")});
        durumAyni(t);
        msgs.clear();

        // The AYIR update fails after the line was written: all of it is rolled back.
        if (db.isPostgres()) {
            o.c().exec(QStringLiteral("CREATE FUNCTION AYIRENGEL() RETURNS trigger AS $$ BEGIN "
                                      "RAISE EXCEPTION 'AYIR yazılamadı'; END $$ LANGUAGE plpgsql"));
            o.c().exec(QStringLiteral("CREATE TRIGGER TR_AYIR BEFORE UPDATE OF AYIR ON REZERVAS "
                                      "FOR EACH ROW EXECUTE FUNCTION AYIRENGEL()"));
        } else {
            o.c().exec(QStringLiteral("CREATE TRIGGER TR_AYIR BEFORE UPDATE OF AYIR ON REZERVAS "
                                      "BEGIN SELECT RAISE(ABORT, 'AYIR yazılamadı'); END"));
        }
        // The earlier booking now has department 01, so the line and the counter are written
        // before AYIR fails. The posting must then roll all of it back, reset the dataset to
        // Browse with AYIR "0", and leave the folio dataset empty.
        tcheckinAc(o, id);
        QVERIFY(!o.dm->ODAFIYATINIBAS());
        QCOMPARE(msgs.texts().size(), 1);
        QVERIFY(msgs.texts().first().contains(QStringLiteral("AYIR yazılamadı")));
        durumAyni(id);
        QCOMPARE(o.dm->tcheckin.state(), Dataset::State::Browse);
        QCOMPARE(o.dm->tcheckin.field(QStringLiteral("AYIR")).asString(), QStringLiteral("0"));
        QCOMPARE(o.dm->QFolyoIsl2.recordCount(), 0);
    }

    // The folio-line events refuse; the refusal is shown after the rollback.
    void folyoOlaylari_data() {
        QTest::addColumn<QString>("satis");
        QTest::addColumn<QString>("durum");
        QTest::addColumn<int>("gun");        // line date, relative to the program date
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("yazılır") << "SATIS" << "C" << 0 << "01" << QString();
        QTest::newRow("COMP yazılır") << "COMP" << "R" << 0 << "01" << QString();
        QTest::newRow("FCOMP") << "FCOMP" << "C" << 0 << "01" << "Konaklama Şekli SATIS veya COMP değilse işlem girilemez.";
        QTest::newRow("satış yok") << "" << "C" << 0 << "01" << "Konaklama Şekli SATIS veya COMP değilse işlem girilemez.";
        QTest::newRow("gitmiş") << "SATIS" << "G" << 0 << "01" << "Odaya İşlem Yapılamaz";
        QTest::newRow("iptal") << "SATIS" << "I" << 0 << "01" << "Odaya İşlem Yapılamaz";
        QTest::newRow("dünkü tarih") << "SATIS" << "C" << -1 << "01" << GunlukKayitMesaji;
        QTest::newRow("departman boş") << "SATIS" << "C" << 0 << "" << "Kodlu departman bulunamadı.";
        QTest::newRow("departman yok") << "SATIS" << "C" << 0 << "77" << "77 Kodlu departman bulunamadı.";
    }
    void folyoOlaylari() {
        QFETCH(QString, satis);
        QFETCH(QString, durum);
        QFETCH(int, gun);
        QFETCH(QString, dept);
        QFETCH(QString, mesaj);
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        kp::ui::ScriptedMessages msgs;
        // A type-B department, so a posted 40 is stored as -40.
        o.departman(QStringLiteral("01"), QStringLiteral("B"));
        const qint64 id = o.rezervasyon(QStringLiteral("101"), durum, o.gun(-1), o.gun(2));
        // An empty sale type is stored as NULL rather than as an empty string.
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET SATIS = :S WHERE ID = :ID"),
                   {{QStringLiteral("S"), satis.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(satis)},
                    {QStringLiteral("ID"), id}});
        tcheckinAc(o, id);
        o.dm->FolyoIsl2Ac(id);
        auto& f = o.dm->QFolyoIsl2;
        const bool yazildi = o.dm->IslemYap([&] {
            // A new folio line starts with KISINO "1" and ENO "0" before any value is set.
            f.append();
            QCOMPARE(f.field(QStringLiteral("KISINO")).asString(), QStringLiteral("1"));
            QCOMPARE(f.field(QStringLiteral("ENO")).asString(), QStringLiteral("0"));
            f.setValue(QStringLiteral("FOLYONO"), id);
            f.setValue(QStringLiteral("TARIH"), o.gun(gun));
            f.setValue(QStringLiteral("DEPT"), dept);
            f.setValue(QStringLiteral("BORC"), 40);
            f.post();
        });
        // A refused post can leave the dataset in insert state; it is cancelled so every row ends
        // in Browse.
        if (f.state() != Dataset::State::Browse)
            f.cancel();
        QCOMPARE(yazildi, mesaj.isEmpty());
        QCOMPARE(msgs.texts(), mesaj.isEmpty() ? QStringList() : QStringList{mesaj});
        // A refused line must not reach the table: 1 row on success, 0 on refusal.
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL")), mesaj.isEmpty() ? 1 : 0);
        if (mesaj.isEmpty())
            QCOMPARE(Para::fromVariant(o.c().scalar(QStringLiteral("SELECT BORC FROM FOLYOISL"))), Para::fromInt(-40));
        QVERIFY(!o.c().inTransaction());
    }

    // Lines of earlier days are neither edited nor deleted; today's are, a refund reversing.
    void folyoDuzeltSil() {
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        kp::ui::ScriptedMessages msgs;
        o.departman(QStringLiteral("01"), QStringLiteral("A"));
        const qint64 id = o.rezervasyon(QStringLiteral("101"), QStringLiteral("C"), o.gun(-1), o.gun(2));
        // One line of 10 dated yesterday and one dated today.
        for (int g : {-1, 0})
            o.c().exec(QStringLiteral("INSERT INTO FOLYOISL (FOLYONO, TARIH, DEPT, BORC) VALUES (:F, :T, '01', 10)"),
                       {{QStringLiteral("F"), id}, {QStringLiteral("T"), o.gun(g)}});
        tcheckinAc(o, id);
        o.dm->FolyoIsl2Ac(id);
        auto& f = o.dm->QFolyoIsl2;
        // Editing and deleting yesterday's line are both refused with GunlukKayitMesaji.
        QVERIFY(f.locate(QStringLiteral("TARIH"), o.gun(-1)));
        QVERIFY(!o.dm->IslemYap([&] { f.edit(); f.setValue(QStringLiteral("TARIH"), o.gun(0)); f.post(); }));
        // The refused edit leaves its change pending, and it is dropped before the delete.
        f.cancel();
        QVERIFY(!o.dm->IslemYap([&] { f.remove(); }));
        QCOMPARE(msgs.texts(), (QStringList{GunlukKayitMesaji, GunlukKayitMesaji}));
        QVERIFY(f.locate(QStringLiteral("TARIH"), o.gun(0)));
        // Setting the refund flag on today's type-A line reverses it: 10 becomes -10 by the sign
        // rule.
        QVERIFY(o.dm->IslemYap([&] { f.edit(); f.setValue(QStringLiteral("IADE"), QStringLiteral("E")); f.post(); }));
        QCOMPARE(Para::fromVariant(o.c().scalar(QStringLiteral("SELECT BORC FROM FOLYOISL WHERE TARIH = :T"),
                                                {{QStringLiteral("T"), o.gun(0)}})), Para::fromInt(-10));
        QVERIFY(o.dm->IslemYap([&] { f.remove(); }));
        // Only yesterday's line is left.
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL")), 1);
    }

    // Saat is the data module's clock. A new IPTAL row takes DEGISTAR from it and DEGISIKLIK from
    // the session user at append, and an edit stamps both again with the current clock and user
    // when posted.
    void damgalar() {
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        const QDateTime an(QDate(2026, 4, 2), QTime(10, 0));
        o.dm->Saat = [an] { return an; };
        auto& ip = o.dm->QIPTAL;
        ip.open();
        ip.append();
        ip.setValue(QStringLiteral("ID"), 7);
        QCOMPARE(ip.field(QStringLiteral("DEGISTAR")).asDate(), an.date());
        QCOMPARE(ip.field(QStringLiteral("DEGISIKLIK")).asString(), QStringLiteral("ayse"));
        ip.post();
        // The session user is changed here, and the QCHAR defaults below also read it.
        oturum().AktifKullanici.KAdi = QStringLiteral("mehmet");
        o.dm->Saat = [an] { return an.addDays(1); };
        ip.edit();
        ip.setValue(QStringLiteral("ALAN2"), QStringLiteral("x"));
        ip.post();
        QSqlQuery s = o.c().select(QStringLiteral("SELECT DEGISTAR, DEGISIKLIK FROM IPTAL WHERE ID = 7"));
        QVERIFY(s.next());
        QCOMPARE(s.value(0).toString().left(10), an.date().addDays(1).toString(Qt::ISODate));
        QCOMPARE(s.value(1).toString(), QStringLiteral("mehmet"));
        s.finish();

        auto& ch = o.dm->QCHAR;
        ch.open();
        ch.append();
        QCOMPARE(ch.field(QStringLiteral("KULLANICI")).asString(), QStringLiteral("mehmet"));
        QCOMPARE(ch.field(QStringLiteral("TARIH")).asDate(), an.date().addDays(1));
        ch.cancel();
    }

    // Only the named room's cleaning state is written; the other room keeps its value.
    void temizlik() {
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        o.oda(QStringLiteral("101"), 2);
        o.oda(QStringLiteral("102"), 2);
        o.dm->TemizlikDurumuYaz(QStringLiteral("101"), QStringLiteral("Kirli"));
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT TEMIZ FROM ODAOZELLIK WHERE ODANO = '101'")).toString(),
                 QStringLiteral("Kirli"));
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT TEMIZ FROM ODAOZELLIK WHERE ODANO = '102'")).toString(),
                 QStringLiteral("Temiz"));
    }

    // Two workstations taking receipt numbers at once never get the same one; an empty
    // counter table starts again at 0.
    void fisNoEsZamanli() {
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        // With the counter table empty, the first call starts at 0 and the next gives 1, inside
        // one transaction.
        o.c().exec(QStringLiteral("DELETE FROM RECID"));
        o.c().begin();
        QCOMPARE(FisNoAl(o.c()), 0);
        QCOMPARE(FisNoAl(o.c()), 1);
        o.c().commit();
        // Each thread opens its own connection under its own name, because a Qt database
        // connection may only be used from the thread that created it.
        const kp::db::ConnectionSettings ayar = db.settings();
        constexpr int adet = 40;
        QList<qint64> alinan[2];
        QString hata[2];
        auto istasyon = [&](int no) {
            try {
                kp::db::Connection k(QStringLiteral("fis%1").arg(no));
                k.setTag(1);
                k.setSettings(ayar);
                k.open();
                for (int i = 0; i < adet; ++i) {
                    // Each number is taken in its own committed transaction, so the two stations
                    // interleave on the counter row.
                    kp::db::Transaction t(k);
                    alinan[no] << FisNoAl(k);
                    t.commit();
                }
            } catch (const std::exception& e) {
                hata[no] = QString::fromUtf8(e.what());
            }
        };
        QThread* a = QThread::create([&] { istasyon(0); });
        QThread* b = QThread::create([&] { istasyon(1); });
        a->start();
        b->start();
        QVERIFY(a->wait(60000));
        QVERIFY(b->wait(60000));
        delete a;
        delete b;
        QVERIFY2(hata[0].isEmpty() && hata[1].isEmpty(), qPrintable(hata[0] + hata[1]));
        // 80 distinct numbers out of 80 calls means no number was handed out twice.
        std::set<qint64> hepsi(alinan[0].begin(), alinan[0].end());
        hepsi.insert(alinan[1].begin(), alinan[1].end());
        QCOMPARE(int(hepsi.size()), 2 * adet);
        // The 2 numbers taken first plus 2 × 40 leave the counter at 82.
        QCOMPARE(o.say(QStringLiteral("SELECT SONNO FROM RECID")), 2 * adet + 2);
    }
};

QTEST_MAIN(tst_KonakHizmet)
#include "tst_konakhizmet.moc"
