// Booking codes read leniently, the edit lock, the audit texts, the broken-row clean-up and the
// guarded state moves with cancel and restore.
#include "tests/fixtures/testdb.h"
#include "tests/fixtures/misafir_ortami.h"

#include "platform/ui/scripted_messages.h"
#include "hotel/kodlar.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest/QTest>

using kp::test::MisafirOrtami;

namespace {
// A null QVariant typed as QString, the shape a NULL text column has when read back, so each
// reader is also tried on NULL and not only on strings.
QVariant bos() { return QVariant(QMetaType(QMetaType::QString)); }

// Returns the stored row of the given table and ID as text keyed by column name, so whole rows can
// be compared column by column before and after a move.
QMap<QString, QString> satir(kp::db::Connection& c, const QString& tablo, qint64 id) {
    return kp::test::SatirMetinleri(c, tablo, id);
}
} // namespace

// Covers the free functions of the booking codes: lenient readers, the lock check, the audit
// texts, the broken-row clean-up, and the guarded state moves with cancel and restore.
class tst_Kodlar : public QObject {
    Q_OBJECT
private Q_SLOTS:

    // The state reader ignores case and trailing blanks ("c" and "G " are read), and maps both
    // NULL and any unknown letter to Bilinmiyor instead of failing.
    void okuyucular() {
        QCOMPARE(KonaklamaDurumuOku(QStringLiteral("R")), KonaklamaDurumu::Rezervasyon);
        QCOMPARE(KonaklamaDurumuOku(QStringLiteral("c")), KonaklamaDurumu::Konaklama);
        QCOMPARE(KonaklamaDurumuOku(QStringLiteral("G ")), KonaklamaDurumu::Gitti);
        QCOMPARE(KonaklamaDurumuOku(QStringLiteral("I")), KonaklamaDurumu::Iptal);
        QCOMPARE(KonaklamaDurumuOku(bos()), KonaklamaDurumu::Bilinmiyor);
        QCOMPARE(KonaklamaDurumuOku(QStringLiteral("X")), KonaklamaDurumu::Bilinmiyor);

        // Only the exact digit "1" confirms a reservation; "0", NULL, the letter "O" and any other
        // text all read as unconfirmed.
        QVERIFY(RezervasyonOnayli(QStringLiteral("1")));
        for (const QVariant& v : {QVariant(QStringLiteral("0")), bos(), QVariant(QStringLiteral("O")), QVariant(QStringLiteral("x"))})
            QVERIFY(!RezervasyonOnayli(v));
        // The price-posted flag is the letter "O", the same value the room-charge posting writes
        // into AYIR; NULL means not posted.
        QVERIFY(OdaFiyatiBasildi(QStringLiteral("O")));
        QVERIFY(!OdaFiyatiBasildi(bos()));

        // Only "T" means the same room; every other value, NULL included, falls to Farkli.
        QCOMPARE(OdaSecimiOku(QStringLiteral("T")), OdaSecimi::Ayni);
        for (const QVariant& v : {QVariant(QStringLiteral("G")), bos(), QVariant(QStringLiteral("Z"))})
            QCOMPARE(OdaSecimiOku(v), OdaSecimi::Farkli);

        // The group-leader reader is the reverse of the others: every value except "1" counts as
        // leader, NULL and free text included.
        QVERIFY(!GrupLideri(QStringLiteral("1")));
        for (const QVariant& v : {QVariant(QStringLiteral("0")), bos(), QVariant(QStringLiteral("evet"))})
            QVERIFY(GrupLideri(v));
        // Room-closed and record-locked both need exactly "1"; "0", NULL and other letters are
        // off.
        for (const QVariant& v : {QVariant(QStringLiteral("0")), bos(), QVariant(QStringLiteral("E"))}) {
            QVERIFY(!OdaKapali(v));
            QVERIFY(!KayitKilitli(v));
        }
        QVERIFY(OdaKapali(QStringLiteral("1")) && KayitKilitli(QStringLiteral("1")));

        // Sale types are matched on the whole word; NULL gives Diger. Only "ACENTA" makes the
        // agency the payer.
        QCOMPARE(SatisTuruOku(QStringLiteral("SATIS")), SatisTuru::Satis);
        QCOMPARE(SatisTuruOku(QStringLiteral("FCOMP")), SatisTuru::FComp);
        QCOMPARE(SatisTuruOku(QStringLiteral("COMP")), SatisTuru::Comp);
        QCOMPARE(SatisTuruOku(bos()), SatisTuru::Diger);
        QVERIFY(AcentaOder(QStringLiteral("ACENTA")));
        QVERIFY(!AcentaOder(bos()) && !AcentaOder(QStringLiteral("SAHIS")));
        // A room number that is NULL or only blanks counts as a booking without a room.
        QVERIFY(OdasizKayit(bos()) && OdasizKayit(QStringLiteral(" ")) && !OdasizKayit(QStringLiteral("101")));

        QVERIFY(BaskaKullaniciKilitli(QStringLiteral("1"), QStringLiteral("mehmet"), QStringLiteral("ayse")));
        QVERIFY(!BaskaKullaniciKilitli(QStringLiteral("1"), QStringLiteral("AYSE"), QStringLiteral("ayse")));
        QVERIFY(!BaskaKullaniciKilitli(QStringLiteral("1"), QStringLiteral("IŞIK"), QStringLiteral("ışık")));
        // With a NULL lock flag the record is never locked by another user, whoever holds the
        // name.
        QVERIFY(!BaskaKullaniciKilitli(bos(), QStringLiteral("mehmet"), QStringLiteral("ayse")));
    }

    // The audit texts use dd.MM.yyyy dates and are cut to 50 characters. For example, "Rez -> Kon
    // / 05.03.2026 " is 24 characters, and with 60 letters added it would be 84, which is cut to
    // 50.
    void alan2() {
        const QDate d(2026, 3, 5);
        QCOMPARE(Alan2GirisMetni(d, QStringLiteral("Ayşe Yılmaz")), QStringLiteral("Rez -> Kon / 05.03.2026 Ayşe Yılmaz"));
        // The cancel text puts the booking ID in front of the same pattern.
        QCOMPARE(Alan2IptalMetni(42, d, QStringLiteral("Ayşe")), QStringLiteral("42 Rez -> Iptal / 05.03.2026 Ayşe"));
        const QString uzun(60, QLatin1Char('x'));
        QCOMPARE(Alan2GirisMetni(d, uzun).size(), 50);
        QCOMPARE(Alan2IptalMetni(123456, d, uzun).size(), 50);
    }

    // Codes read from stored rows, a room-less one among them, then the clean-up of broken rows.
    void kayitlardanOkuma() {
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        // Two stored rows: one without a room number, and one with a room but a NULL state, which
        // is the row the clean-up deletes.
        const qint64 odasiz = o.rezervasyon(bos(), QStringLiteral("R"), o.gun(1), o.gun(2));
        const qint64 bozuk = o.rezervasyon(QStringLiteral("101"), bos(), o.gun(1), o.gun(2));
        // Every flag column is set to NULL, and KILITLE gets a value other than "1", so the
        // readers face real stored NULLs and a stray lock value.
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET AYIR = NULL, GRUP = NULL, LIDER = NULL, ODAKAPAT = NULL, "
                                  "KILITLE = 'x', SATIS = NULL, ADSOYADI = NULL WHERE ID = :ID"),
                   {{QStringLiteral("ID"), odasiz}});
        // A companion with a NULL name, for the second clean-up pass to fill in.
        o.beraber(odasiz, bos(), QStringLiteral("R"), o.gun(1), o.gun(2));
        o.c().exec(QStringLiteral("UPDATE BERABER SET ADSOYADI = NULL"));
        QSqlQuery s = o.c().select(QStringLiteral("SELECT ODANO, DURUM, AYIR, GRUP, LIDER, ODAKAPAT, KILITLE, SATIS "
                                                  "FROM REZERVAS WHERE ID = :ID"), {{QStringLiteral("ID"), odasiz}});
        QVERIFY(s.next());
        QVERIFY(OdasizKayit(s.value(0)));
        QCOMPARE(KonaklamaDurumuOku(s.value(1)), KonaklamaDurumu::Rezervasyon);
        QVERIFY(!RezervasyonOnayli(s.value(2)));
        QCOMPARE(OdaSecimiOku(s.value(3)), OdaSecimi::Farkli);
        QVERIFY(GrupLideri(s.value(4)));
        QVERIFY(!OdaKapali(s.value(5)));
        QVERIFY(!KayitKilitli(s.value(6)));
        QCOMPARE(SatisTuruOku(s.value(7)), SatisTuru::Diger);
        // The query is released before KilitliMi and the clean-up run their own statements on the
        // same connection.
        s.finish();
        // KilitliMi reads the stored row, and a KILITLE value other than "1" leaves it unlocked.
        QVERIFY(!KilitliMi(o.c(), odasiz, QStringLiteral("ayse")));

        // Without the flag, the clean-up deletes the state-less row and leaves the NULL name
        // alone. With the flag, it writes the fixed text into the missing names of both the
        // booking and its companion.
        BozukKayitlariTemizle(o.c(), false);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM REZERVAS WHERE ID = :ID"), {{QStringLiteral("ID"), bozuk}}), 0);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM REZERVAS WHERE ADSOYADI IS NULL")), 1);
        BozukKayitlariTemizle(o.c(), true);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM REZERVAS WHERE ADSOYADI = 'Silinecek Kayıt'")), 1);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM BERABER WHERE ADSOYADI = 'Silinecek Kayıt'")), 1);
    }

    // KilitliMi reads KILITLE and KILITLEYEN from the stored row. The user name is compared
    // without case, and an ID with no row reads as unlocked.
    void kilit() {
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        const qint64 id = o.rezervasyon(QStringLiteral("101"), QStringLiteral("R"), o.gun(1), o.gun(2));
        QVERIFY(!KilitliMi(o.c(), id, QStringLiteral("ayse")));
        // No WHERE clause is needed, because the booking is the only row in the table.
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET KILITLE = '1', KILITLEYEN = 'mehmet'"));
        QVERIFY(KilitliMi(o.c(), id, QStringLiteral("ayse")));
        QVERIFY(!KilitliMi(o.c(), id, QStringLiteral("MEHMET")));
        QVERIFY(!KilitliMi(o.c(), id + 100, QStringLiteral("ayse")));
    }

    // A move names the state it expects: from a stale state it changes nothing, and the whole
    // operation rolls back with the message.
    void korumaliGecis() {
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        kp::ui::ScriptedMessages msgs;
        const qint64 id = o.rezervasyon(QStringLiteral("101"), QStringLiteral("R"), o.gun(0), o.gun(2));
        // There are two companions, one still reserved and one already gone; only the reserved one
        // matches the expected state of the move.
        o.beraber(id, QStringLiteral("101"), QStringLiteral("R"), o.gun(0), o.gun(2));
        o.beraber(id, QStringLiteral("101"), QStringLiteral("G"), o.gun(0), o.gun(1));
        const QString alan2 = Alan2GirisMetni(o.bugun, QStringLiteral("Ayşe"));
        // IslemYap runs the block as one transaction and returns true when it completes. A
        // DegismisKayit thrown inside is turned into DegismisKayitMesaji, the transaction is
        // rolled back, and it returns false.
        QVERIFY(o.dm->IslemYap([&] {
            RezervasDurumTasi(o.c(), id, KonaklamaDurumu::Rezervasyon, KonaklamaDurumu::Konaklama,
                              {{QStringLiteral("ALAN2"), alan2}});
            // The return value counts the companions that actually moved: 1 out of the 2, because
            // the gone one is skipped.
            QCOMPARE(BeraberleriTasi(o.c(), id, KonaklamaDurumu::Rezervasyon, KonaklamaDurumu::Konaklama), 1);
        }));
        QCOMPARE(satir(o.c(), QStringLiteral("REZERVAS"), id).value(QStringLiteral("ALAN2")), alan2);
        // A second workstation still showing the reservation tries the same check-in.
        QVERIFY(!o.dm->IslemYap([&] {
            // This write comes before the stale move, so the later NOTE count proves the rollback
            // covers the whole block and not just the failing statement.
            o.c().exec(QStringLiteral("UPDATE REZERVAS SET NOTE = 'yarım'"));
            RezervasDurumTasi(o.c(), id, KonaklamaDurumu::Rezervasyon, KonaklamaDurumu::Konaklama);
        }));
        QCOMPARE(msgs.texts(), QStringList{DegismisKayitMesaji});
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM REZERVAS WHERE NOTE = 'yarım'")), 0);
        // Only the companion moved by the first check-in is in house.
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM BERABER WHERE DURUM = 'C'")), 1);
        const qint64 ber = o.c().scalar(QStringLiteral("SELECT ID FROM BERABER WHERE DURUM = 'C'")).toLongLong();
        // Called outside IslemYap, a stale expected state reaches the caller as the DegismisKayit
        // exception itself. The companion is in house, not reserved.
        QVERIFY_THROWS_EXCEPTION(DegismisKayit, BeraberDurumTasi(o.c(), ber, KonaklamaDurumu::Rezervasyon,
                                                                 KonaklamaDurumu::Gitti));
        BeraberDurumTasi(o.c(), ber, KonaklamaDurumu::Konaklama, KonaklamaDurumu::Gitti);
        // Neither the direct moves nor the rolled-back block leave a transaction open on the
        // connection.
        QVERIFY(!o.c().inTransaction());
    }

    // Cancel keeps every column and the ID; restore brings the same row back under that ID.
    void iptalVeGeriAl() {
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        kp::ui::ScriptedMessages msgs;
        // The name has an apostrophe, and the update below fills dates, a leap-day birth date,
        // decimals, zero counts and text with "%" and "_". The column-by-column comparisons later
        // check that each value survives the copy to IPTAL and back.
        const qint64 id = o.rezervasyon(QStringLiteral("101"), QStringLiteral("R"), o.gun(3), o.gun(5), 2,
                                        QStringLiteral("Çağla O'Neil"));
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET UYE = 'STD', TARIH = :T, ORTAKTOP = 12.5, GECE = 2, "
                                  "ODAUCTL = 99.99, TOPODATL = 199.98, DEPOZIT = 50, TCKIMLIK = '10000000146', "
                                  "DOGTAR = :D, ADRES = 'Kestane Sk. %_', MAIL = 'a@b.c', OPSIYON = :T, "
                                  "GKISI = 2, ALAN1 = '0555', KILITLE = '0', REZODASAY = 0"),
                   {{QStringLiteral("T"), o.gun(-3)}, {QStringLiteral("D"), QDate(1980, 2, 29)}});
        o.beraber(id, QStringLiteral("101"), QStringLiteral("R"), o.gun(3), o.gun(5));
        // A folio line tied to the booking through FOLYONO, used to check that the restored row
        // takes back the same ID.
        o.c().exec(QStringLiteral("INSERT INTO FOLYOISL (FOLYONO, TARIH, DEPT, BORC) VALUES (:F, :T, '90', -50)"),
                   {{QStringLiteral("F"), id}, {QStringLiteral("T"), o.bugun}});
        // Snapshot of every column before the cancel.
        const auto once = satir(o.c(), QStringLiteral("REZERVAS"), id);
        const QString alan2 = Alan2IptalMetni(id, o.bugun, QStringLiteral("Ayşe Yılmaz"));

        // From a stale state nothing moves.
        QVERIFY(!o.dm->IslemYap([&] {
            // The expected state is in house while the row is reserved, so nothing may reach
            // IPTAL.
            IptaleTasi(o.c(), id, KonaklamaDurumu::Konaklama, alan2, o.bugun, QStringLiteral("ayse"));
        }));
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM IPTAL")), 0);

        QVERIFY(o.dm->IslemYap([&] {
            IptaleTasi(o.c(), id, KonaklamaDurumu::Rezervasyon, alan2, o.bugun, QStringLiteral("ayse"));
        }));
        // The cancel removes the booking from REZERVAS together with its companion, and keeps a
        // copy in IPTAL under the same ID.
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM REZERVAS")), 0);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM BERABER")), 0);
        auto iptal = satir(o.c(), QStringLiteral("IPTAL"), id);
        QCOMPARE(iptal.value(QStringLiteral("DURUM")), QStringLiteral("I"));
        QCOMPARE(iptal.value(QStringLiteral("ALAN2")), alan2);
        QCOMPARE(iptal.value(QStringLiteral("DEGISIKLIK")), QStringLiteral("ayse"));
        // Only the date part is compared, since the stored stamp text may carry a time.
        QCOMPARE(iptal.value(QStringLiteral("DEGISTAR")).left(10), o.bugun.toString(Qt::ISODate));
        // Apart from the state and the three audit columns that the cancel writes, every column of
        // IPTAL must equal the booking as it was.
        for (auto it = once.cbegin(); it != once.cend(); ++it) {
            if (QStringList{QStringLiteral("DURUM"), QStringLiteral("ALAN2"), QStringLiteral("DEGISIKLIK"),
                            QStringLiteral("DEGISTAR")}.contains(it.key()))
                continue;
            QVERIFY2(iptal.value(it.key()) == it.value(), qPrintable(it.key()));
        }

        // The restore deletes the IPTAL row and writes the booking back with state R; only the
        // audit columns may differ from the snapshot.
        QVERIFY(o.dm->IslemYap([&] { IptaldenGeriAl(o.c(), id); }));
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM IPTAL")), 0);
        auto sonra = satir(o.c(), QStringLiteral("REZERVAS"), id);
        QCOMPARE(sonra.value(QStringLiteral("DURUM")), QStringLiteral("R"));
        for (auto it = once.cbegin(); it != once.cend(); ++it)
            if (!QStringList{QStringLiteral("ALAN2"), QStringLiteral("DEGISIKLIK"), QStringLiteral("DEGISTAR")}.contains(it.key()))
                QVERIFY2(sonra.value(it.key()) == it.value(), qPrintable(it.key()));
        // The deposit line still belongs to the booking.
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL F JOIN REZERVAS R ON R.ID = F.FOLYONO")), 1);
        // A second restore finds nothing; a new booking gets a number of its own.
        QVERIFY(!o.dm->IslemYap([&] { IptaldenGeriAl(o.c(), id); }));
        // The two messages come from the stale cancel and the second restore, which finds no IPTAL
        // row and fails as a changed record.
        QCOMPARE(msgs.texts(), (QStringList{DegismisKayitMesaji, DegismisKayitMesaji}));
        // The restored ID does not give its number back to the sequence: the next booking gets a
        // higher ID.
        QVERIFY(o.rezervasyon(QStringLiteral("102"), QStringLiteral("R"), o.gun(1), o.gun(2)) > id);
    }
};

QTEST_MAIN(tst_Kodlar)
#include "tst_kodlar.moc"
