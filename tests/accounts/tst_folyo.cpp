// The folio line: balance and its labels, the program-date rule, refund and deletion with their
// audit rows, the cached balance and the window's summary.
#include "tests/fixtures/folyo_ortam.h"
#include "tests/fixtures/testdb.h"

#include "platform/ui/scripted_messages.h"

#include <QtTest/QTest>

using kp::Para;

// Each private slot is one test case, and a slot ending in _data supplies the rows its same-named
// test runs once per row. Every case builds its own FolyoOrtami on the test database and skips
// when no database is available.
class tst_Folyo : public QObject {
    Q_OBJECT
private Q_SLOTS:

    // Columns are the amounts posted on department 02, the folio window's label, the entry
    // dialog's label, and the formatted amount. The kuruş rows show that one kuruş is enough to
    // pick the side: 0,10 − 0,11 gives a debtor label and −0,01 TL. The thousands row shows a dot
    // grouping thousands and a comma before the kuruş.
    void bakiyeVeEtiketler_data() {
        QTest::addColumn<QStringList>("tutarlar");
        QTest::addColumn<QString>("pencere");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("tutar");
        QTest::newRow("satir yok") << QStringList{} << "Bakiye Yok" << "Bakiye Yok" << "0,00 TL";
        // The three amounts must net to exactly zero, so no stray residue may surface as a
        // balance.
        QTest::newRow("0,10+0,20-0,30") << QStringList{"0.10", "0.20", "-0.30"} << "Bakiye Yok"
                                        << "Bakiye Yok" << "0,00 TL";
        QTest::newRow("borclu kurus") << QStringList{"0.10", "-0.11"} << "Müşteri Borçlu:" << "Borç : "
                                      << "-0,01 TL";
        QTest::newRow("alacakli kurus") << QStringList{"0.11", "-0.10"} << "Müşteri Alacak:"
                                        << "Alacak : " << "0,01 TL";
        QTest::newRow("binlik") << QStringList{"-1234.56"} << "Müşteri Borçlu:" << "Borç : "
                                << "-1.234,56 TL";
    }
    void bakiyeVeEtiketler() {
        QFETCH(QStringList, tutarlar);
        QFETCH(QString, pencere);
        QFETCH(QString, dialog);
        QFETCH(QString, tutar);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        const qint64 k = o.konaklama();
        // This line belongs to a different stay (room 102) with 999 on department 90. KALAN must
        // count only stay k's lines, or every label would be wrong.
        o.satir(o.konaklama(QStringLiteral("102")), QStringLiteral("90"), QStringLiteral("999"));
        for (const QString& t : tutarlar)
            o.satir(k, QStringLiteral("02"), t);
        const Para kalan = KALAN(o.c(), k);
        QCOMPARE(BakiyeEtiketi(kalan, BakiyeYeri::FolyoPenceresi), pencere);
        QCOMPARE(BakiyeEtiketi(kalan, BakiyeYeri::GirisDialogu), dialog);
        QCOMPARE(BakiyeTutari(kalan), tutar);
        // The "Bakiye Yok" rows also require an exact zero. The label alone could hide a tiny
        // nonzero that merely formats as 0,00.
        if (pencere == QLatin1String("Bakiye Yok"))
            QVERIFY(kalan.isZero());
    }

    // Refund and deletion refuse a line of another date whatever the rights, before any question.
    void tarihKurali_data() {
        QTest::addColumn<bool>("iade");
        QTest::newRow("iade") << true;
        QTest::newRow("sil") << false;
    }
    void tarihKurali() {
        QFETCH(bool, iade);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        const qint64 k = o.konaklama();
        // This line is dated the day before the program date o.gun, so it breaks the date rule.
        const qint64 dunku = o.satir(k, QStringLiteral("90"), QStringLiteral("50"), o.gun.addDays(-1));
        // No answer is scripted here. The only text recorded must be TarihFarkliMesaji, which
        // shows the refusal comes before any question.
        kp::ui::ScriptedMessages m;
        QVERIFY(!(iade ? FolyoSatiriIadeEt(*o.dm, dunku) : FolyoSatiriSil(*o.dm, dunku)));
        QCOMPARE(m.texts(), QStringList{TarihFarkliMesaji});
        // Nothing changes after the refusal: one row, its 50 intact, and no audit row.
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL")), 1);
        QCOMPARE(o.para(QStringLiteral("SELECT BORC FROM FOLYOISL")), P("50"));
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM LOG")), 0);
        KP_VERIFY_NO_UNEXPECTED(m);
    }

    void iadeIkiKez() {
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        const qint64 k = o.konaklama();
        const qint64 id = o.satir(k, QStringLiteral("90"), QStringLiteral("50"));
        kp::ui::ScriptedMessages m;
        m.answerYes();
        QVERIFY(FolyoSatiriIadeEt(*o.dm, id));
        // A refund negates the amount (50 becomes −50), sets IADE to 'E', and the stay's cached
        // AN_BAK follows at −50.
        QCOMPARE(o.para(QStringLiteral("SELECT BORC FROM FOLYOISL")), P("-50"));
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT IADE FROM FOLYOISL")).toString(), QStringLiteral("E"));
        QCOMPARE(o.para(QStringLiteral("SELECT AN_BAK FROM REZERVAS WHERE ID = :I"), {{QStringLiteral("I"), k}}),
                 P("-50"));
        // After the refund, no transaction may be left open on the shared connection.
        QVERIFY(!o.c().inTransaction());
        // the audit row of the edit
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT ISLEM FROM LOG")).toString(), QStringLiteral("DUZENLE"));
        const QString log = o.c().scalar(QStringLiteral("SELECT DEGISIKLIK FROM LOG")).toString();
        // Each changed column is written as "NAME: old --> new/ ". IADE was empty before the
        // refund, hence the blank between the colon and the arrow.
        QCOMPARE(log, QStringLiteral("BORC: 50,00 --> -50,00/ IADE:  --> E/ "));
        // a second press is refused, with no question
        m.clear();
        // The line is already flagged 'E', so the second refund is refused without a question. The
        // amount stays −50 and does not flip back to 50.
        QVERIFY(!FolyoSatiriIadeEt(*o.dm, id));
        QCOMPARE(m.texts(), QStringList{ZatenIadeMesaji});
        QCOMPARE(o.para(QStringLiteral("SELECT BORC FROM FOLYOISL")), P("-50"));
        KP_VERIFY_NO_UNEXPECTED(m);
    }

    // The LogKaydet setting decides whether a deletion writes an audit row.
    void silmeVeLog_data() {
        QTest::addColumn<QString>("logKaydet");
        QTest::newRow("log acik") << "1";
        QTest::newRow("log kapali") << "0";
    }
    void silmeVeLog() {
        QFETCH(QString, logKaydet);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        o.ayar(QStringLiteral("LogKaydet"), logKaydet);
        const qint64 k = o.konaklama();
        // This −100 room charge survives the deletion, so the cached balance must end at −100 once
        // the 40 line is gone.
        o.satir(k, QStringLiteral("01"), QStringLiteral("-100"));
        const qint64 id = o.satir(k, QStringLiteral("90"), QStringLiteral("40"));
        kp::ui::ScriptedMessages m;
        // The first attempt is answered No, so both rows must remain.
        m.answerNo();
        QVERIFY(!FolyoSatiriSil(*o.dm, id));
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL")), 2);
        m.clear();
        m.answerYes();
        QVERIFY(FolyoSatiriSil(*o.dm, id));
        // The confirmation question comes first, then the "Evrak Silindi" notice after the
        // deletion.
        QCOMPARE(m.texts(), (QStringList{SilmeSorusu, QStringLiteral("Evrak Silindi")}));
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL")), 1);
        QCOMPARE(o.para(QStringLiteral("SELECT AN_BAK FROM REZERVAS WHERE ID = :I"), {{QStringLiteral("I"), k}}),
                 P("-100"));
        const int loglar = o.say(QStringLiteral("SELECT COUNT(*) FROM LOG"));
        QCOMPARE(loglar, logKaydet == QLatin1String("1") ? 1 : 0);
        if (loglar) {
            QCOMPARE(o.c().scalar(QStringLiteral("SELECT KULLANICI FROM LOG")).toString(),
                     QStringLiteral("Ayşe Yılmaz"));
            const QString d = o.c().scalar(QStringLiteral("SELECT DEGISIKLIK FROM LOG")).toString();
            const QStringList satirlar = d.split(QLatin1Char('\n'));
            // The audit text dumps the deleted row as one "NAME:value" line per column. Splitting
            // on the breaks leaves an empty last piece.
            QCOMPARE(satirlar.size(), 21);  // 20 columns, each line ended by a break
            QCOMPARE(satirlar[0], QStringLiteral("FOLYONO:%1").arg(k));
            QCOMPARE(satirlar[1], QStringLiteral("TARIH  :10.05.2026"));
            QCOMPARE(satirlar[3], QStringLiteral(" ID    :%1").arg(id));
            // Empty columns such as RECID and GELIR keep their label with nothing after the colon.
            QCOMPARE(satirlar[4], QStringLiteral("RECID  :"));
            QCOMPARE(satirlar[11], QStringLiteral("BORC   :40,00"));
            QCOMPARE(satirlar[17], QStringLiteral("KULLANICI:resepsiyon"));
            QCOMPARE(satirlar[19], QStringLiteral("GELIR  :"));
        }
        KP_VERIFY_NO_UNEXPECTED(m);
    }

    // kalan is −120 + 200 − 30 + 5 = 55. The invoice total counts only the AYIR 'F' invoice (80),
    // not the 'C' one (999).
    void ozet() {
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        const qint64 k = o.konaklama(QStringLiteral("101"), QStringLiteral("Ali Veli"), {}, 3,
                                     QStringLiteral("100"));
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET ORTAKTOP = 20 WHERE ID = :I"), {{QStringLiteral("I"), k}});
        // The companion at 50 counts for three days (150). The one flagged "G" adds nothing to the
        // room total.
        o.beraber(k, QStringLiteral("50"));
        o.beraber(k, QStringLiteral("70"), QStringLiteral("G"));
        o.satir(k, QStringLiteral("01"), QStringLiteral("-120"));
        o.satir(k, QStringLiteral("90"), QStringLiteral("200"));
        // A department 90 line flagged 'E' is a refund, so the money received is 200 − 30 = 170.
        // The department 99 line's 5 is not counted.
        o.satir(k, QStringLiteral("90"), QStringLiteral("-30"), {}, QStringLiteral("E"));
        o.satir(k, QStringLiteral("99"), QStringLiteral("5"));
        o.c().exec(QStringLiteral("INSERT INTO EFATURA (MKODU, GenelToplam, AYIR) VALUES (:M, 80, 'F')"),
                   {{QStringLiteral("M"), QString::number(k)}});
        o.c().exec(QStringLiteral("INSERT INTO EFATURA (MKODU, GenelToplam, AYIR) VALUES (:M, 999, 'C')"),
                   {{QStringLiteral("M"), QString::number(k)}});
        const FolyoOzeti z = FolyoOzetiHesapla(o.c(), k);
        QCOMPARE(z.kalan, P("55"));
        QCOMPARE(z.faturaToplam, P("80"));
        QCOMPARE(z.odaToplam, P("450"));     // 300 + the in-house companion's 150
        // gunluk is the department 01 charge of −120 shown as 120.
        QCOMPARE(z.gunluk, P("120"));
        QCOMPARE(z.genelToplam, P("510"));   // 20 x 3 + 300 + 150
        QCOMPARE(z.alinanPara, P("170"));    // the refund lowers the money received

        // A stay with no lines has every money total equal to an empty Para. Its room total still
        // comes from the stay itself (300).
        const qint64 bos = o.konaklama(QStringLiteral("102"));
        const FolyoOzeti b = FolyoOzetiHesapla(o.c(), bos);
        QCOMPARE(b.kalan, Para());
        QCOMPARE(b.faturaToplam, Para());
        QCOMPARE(b.alinanPara, Para());
        QCOMPARE(b.odaToplam, P("300"));
        QCOMPARE(b.genelToplam, P("300"));
    }
};

// QTEST_MAIN provides main() and runs every slot. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(tst_Folyo)
#include "tst_folyo.moc"
