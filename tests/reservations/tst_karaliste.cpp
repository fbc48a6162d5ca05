// The black list: the cards' warning and the card's checks and save.
#include "tests/fixtures/testdb.h"
#include "tests/fixtures/iki_istasyon.h"
#include "tests/fixtures/kart_okuma.h"
#include "tests/fixtures/misafir_ortami.h"

#include "platform/db/dberror.h"
#include "platform/ui/scripted_messages.h"
#include "reservations/karaliste.h"

#include <QtTest/QTest>

using kp::test::MisafirOrtami;

namespace {
// Saves a new entry with id 0 and returns its id, or -1 when the save is refused, so callers check
// the result with "> 0". The "STD" field goes unused by the checks below.
qint64 listele(MisafirOrtami& o, const QString& ad, const QString& tc, const QString& neden) {
    const KaraKayitSonucu r = KaraKaydet(o.c(), {0, ad, QStringLiteral("STD"), neden, tc, QStringLiteral("ayse"), o.bugun});
    return r.tamam ? r.id : -1;
}

// An edit of the entry as the card makes it: opened on the entry now, saved with `k`.
KaraKayitSonucu duzelt(MisafirOrtami& o, const KaraKayit& k) {
    // Passing the row as the card read it is what lets the save go through. The plain save further
    // down, made without it, is refused with ChangedRowMessage.
    kp::db::ShownRow okunan = kp::test::karaOkunan(o.c(), k.id);
    return KaraKaydet(o.c(), k, &okunan);
}
} // namespace

class tst_KaraListe : public QObject {
    Q_OBJECT
private Q_SLOTS:

    // Each row gives the typed value, whether to match it by number (true) or by name (false), and
    // the reason the warning must quote. The rows show that spaces are trimmed, that case is
    // ignored including İ, that % and _ are taken literally, and that an empty value never warns.
    void uyari_data() {
        QTest::addColumn<QString>("deger");
        QTest::addColumn<bool>("tcIle");
        QTest::addColumn<QString>("neden");   // empty: not listed
        QTest::newRow("numara") << "10000000146" << true << "Ödemedi";
        QTest::newRow("numara boşluklu") << " 10000000146 " << true << "Ödemedi";
        QTest::newRow("başka numara") << "10000000147" << true << "";
        QTest::newRow("ad aynen") << "Işıl O'Neil %_" << false << "Kavga";
        QTest::newRow("ad büyük harf") << "IŞIL O'NEİL %_" << false << "Kavga";
        QTest::newRow("joker eşleşmez") << "I%" << false << "";
        QTest::newRow("boş ad") << "" << false << "";
        QTest::newRow("boş numara") << "" << true << "";
        QTest::newRow("iki satır, ilkinin nedeni") << "ALİ VELİ" << false << "Ödemedi";
    }
    void uyari() {
        QFETCH(QString, deger);
        QFETCH(bool, tcIle);
        QFETCH(QString, neden);
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        kp::ui::ScriptedMessages msgs;
        // The apostrophe, % and _ in this name check that it is matched as plain text, not as a
        // pattern.
        QVERIFY(listele(o, QStringLiteral("Işıl O'Neil %_"), QStringLiteral("111"), QStringLiteral("Kavga")) > 0);
        QVERIFY(listele(o, QStringLiteral("Ali Veli"), QStringLiteral("10000000146"), QStringLiteral("Ödemedi")) > 0);
        // The same name in lower case with no number and another reason: the "iki satır" row
        // expects the first entry's reason, "Ödemedi".
        QVERIFY(listele(o, QStringLiteral("ali veli"), QString(), QStringLiteral("İkinci")) > 0);
        // One "No" is queued. When no warning appears it stays unused, which is why the quiet case
        // expects one pending answer.
        msgs.answerNo();
        QCOMPARE(KaraListeUyarisi(o.c(), deger, tcIle), !neden.isEmpty());
        if (neden.isEmpty()) {
            QVERIFY(msgs.shown().isEmpty());
            QCOMPARE(msgs.pendingAnswers(), 1);
        } else {
            // Exactly one message is shown, worded as KaraListeUyariMetni builds it from the typed
            // value and the reason.
            QCOMPARE(msgs.texts(), QStringList{KaraListeUyariMetni(deger, neden)});
        }
    }

    // Duplicate numbers in new and edit mode (its own passes; an empty number counts too).
    void kayit() {
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        const qint64 a = listele(o, QStringLiteral("A"), QStringLiteral("10000000146"), QStringLiteral("x"));
        // This entry's number is empty, so a later empty number clashes with it just as a repeated
        // number would.
        const qint64 b = listele(o, QStringLiteral("B"), QString(), QStringLiteral("y"));
        QVERIFY(a > 0 && b > 0);

        KaraKayit k{0, QStringLiteral("C"), {}, {}, QStringLiteral("10000000146"), QStringLiteral("ayse"), o.bugun};
        KaraKayitSonucu r = KaraKaydet(o.c(), k);
        QVERIFY(!r.tamam && r.tcHatasi);
        QCOMPARE(r.mesaj, KaraTcYeniMesaji);
        // The empty number now clashes with entry b, giving the same refusal as a repeated number.
        k.TCKIMLIK.clear();
        r = KaraKaydet(o.c(), k);
        QCOMPARE(r.mesaj, KaraTcYeniMesaji);
        // The name is blank and the number is a duplicate, yet the name message is the one shown,
        // so the name is checked first.
        k.ADSOYADI = QStringLiteral("  ");
        QCOMPARE(KaraKaydet(o.c(), k).mesaj, KaraAdBosMesaji);

        // Edit: its own number passes, another's is refused.
        KaraKayit e{a, QStringLiteral("A yeni"), {}, QStringLiteral("neden"), QStringLiteral("10000000146"),
                    QStringLiteral("mehmet"), o.gun(-5)};
        // The edit keeps the entry's own number, which must not count as a duplicate.
        r = duzelt(o, e);
        QVERIFY(r.tamam);
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT KULLANICI FROM KARALISTE WHERE ID = :ID"), {{QStringLiteral("ID"), a}})
                     .toString(), QStringLiteral("mehmet"));
        // The empty number belongs to b, so the edit is refused with the edit-mode message instead
        // of the new-mode one.
        e.TCKIMLIK.clear();
        r = duzelt(o, e);
        QVERIFY(!r.tamam && r.tcHatasi);
        QCOMPARE(r.mesaj, KaraTcDuzeltMesaji);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM KARALISTE")), 2);
        // An edit that does not say what the card read writes nothing.
        e.TCKIMLIK = QStringLiteral("10000000146");
        e.ACIKLAMA = QStringLiteral("körlemesine");
        // This save is made without the row the card read. It is refused, and the description
        // keeps "neden" from the accepted edit.
        r = KaraKaydet(o.c(), e);
        QVERIFY(!r.tamam);
        QCOMPARE(r.mesaj, kp::db::ChangedRowMessage);
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT ACIKLAMA FROM KARALISTE WHERE ID = :ID"), {{QStringLiteral("ID"), a}})
                     .toString(), QStringLiteral("neden"));

        // The number box locks while a booking carries the number; an empty number never locks.
        QVERIFY(!KaraTcRezervasyonda(o.c(), QStringLiteral("10000000146")));
        o.c().exec(QStringLiteral("INSERT INTO REZERVAS (ADSOYADI, TCKIMLIK, DURUM) VALUES ('A', '10000000146', 'R')"));
        // This booking carries an empty number, so the check on an empty number below is made with
        // such a booking present.
        o.c().exec(QStringLiteral("INSERT INTO REZERVAS (ADSOYADI, TCKIMLIK, DURUM) VALUES ('B', '', 'R')"));
        QVERIFY(KaraTcRezervasyonda(o.c(), QStringLiteral("10000000146")));
        QVERIFY(!KaraTcRezervasyonda(o.c(), QString()));
        // Over-long texts are cut to the columns.
        KaraKayit u{0, QString(40, QLatin1Char('x')), QString(30, QLatin1Char('u')), QString(40, QLatin1Char('a')),
                    QStringLiteral("22"), QStringLiteral("ayse"), o.bugun};
        QVERIFY(KaraKaydet(o.c(), u).tamam);
        QCOMPARE(o.say(QStringLiteral("SELECT LENGTH(ADSOYADI) FROM KARALISTE WHERE TCKIMLIK = '22'")), 30);
    }

    // Two desks list one number at the same moment: the second save waits for the first and
    // is refused by its check, so one entry holds the number.
    void ikiMasaAyniNumara() {
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        const QString tc = QStringLiteral("10000000146");
        // The first desk's transaction stays open around its save while the second desk saves
        // through IkiIstasyon.
        kp::db::Transaction ilk(o.c());
        QVERIFY(KaraKaydet(o.c(), {0, QStringLiteral("A"), {}, QStringLiteral("x"), tc, QStringLiteral("ayse"), o.bugun})
                    .tamam);
        KaraKayitSonucu ikinci;
        const QString hata = kp::test::IkiIstasyon(db, ilk, [&](kp::db::Connection& c) {
            ikinci = KaraKaydet(c, {0, QStringLiteral("B"), {}, QStringLiteral("y"), tc, QStringLiteral("mehmet"), o.bugun});
        });
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QVERIFY(!ikinci.tamam && ikinci.tcHatasi);
        QCOMPARE(ikinci.mesaj, KaraTcYeniMesaji);
        // One row is left, and the next line shows it is the first desk's "A".
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM KARALISTE")), 1);
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT ADSOYADI FROM KARALISTE")).toString(), QStringLiteral("A"));
    }
};

QTEST_MAIN(tst_KaraListe)
#include "tst_karaliste.moc"
