// The stay card's figures: the folio balance with its label and cached AN_BAK, one night's
// amount, the whole stay, and the total a declaration prints.
#include "tests/fixtures/testdb.h"
#include "tests/fixtures/misafir_ortami.h"

#include "stays/bakiye.h"

#include <QtTest/QTest>

using kp::Para;
using kp::test::MisafirOrtami;

namespace {

// Adds one folio line in department '01', dated today, with the given BORC. The balance is the sum
// of these lines, so -200 and 50 give -150.
void satir(MisafirOrtami& o, qint64 folyo, const QString& borc) {
    o.c().exec(QStringLiteral("INSERT INTO FOLYOISL (FOLYONO, TARIH, DEPT, BORC) VALUES (:F, :T, '01', :B)"),
               {{QStringLiteral("F"), folyo}, {QStringLiteral("T"), o.bugun}, {QStringLiteral("B"), borc}});
}

// The table name is pasted into the SQL. Only REZERVAS and BERABER are passed here.
void tutarlar(MisafirOrtami& o, const QString& tablo, qint64 id, const QString& ucret, const QString& toplam) {
    o.c().exec(QStringLiteral("UPDATE %1 SET ODAUCTL = :U, TOPODATL = :T WHERE ID = :ID").arg(tablo),
               {{QStringLiteral("U"), ucret}, {QStringLiteral("T"), toplam}, {QStringLiteral("ID"), id}});
}

} // namespace

class tst_KonakBakiye : public QObject {
    Q_OBJECT
private Q_SLOTS:

    void bakiye_data() {
        QTest::addColumn<QStringList>("satirlar");
        QTest::addColumn<QString>("etiket");
        QTest::addColumn<QString>("tutar");

        QTest::newRow("satır yok") << QStringList{} << "Folyo Bakiye Yok" << "0,00 TL";
        // A negative sum is labelled Borç and shown with its minus sign.
        QTest::newRow("borçlu") << QStringList{"-200", "50"} << "Folyo Borç : " << "-150,00 TL";
        QTest::newRow("alacaklı") << QStringList{"20"} << "Folyo Alacak : " << "20,00 TL";
        // 0.10 + 0.20 - 0.30 is zero at the kuruş, so the no-balance label applies.
        QTest::newRow("kuruşta sıfır") << QStringList{"0.10", "0.20", "-0.30"} << "Folyo Bakiye Yok" << "0,00 TL";
    }
    // The label follows the balance at the kuruş, and AN_BAK holds it afterwards.
    void bakiye() {
        QFETCH(QStringList, satirlar);
        QFETCH(QString, etiket);
        QFETCH(QString, tutar);
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        const qint64 id = o.rezervasyon(QStringLiteral("101"), QStringLiteral("C"), o.gun(-1), o.gun(2));
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET AN_BAK = 999 WHERE ID = :ID"), {{QStringLiteral("ID"), id}});
        for (const QString& s : satirlar)
            satir(o, id, s);
        const KonaklamaBakiyesi b = KonaklamaBakiyesiHesapla(o.c(), id);
        QCOMPARE(b.etiket(), etiket);
        QCOMPARE(b.kalanMetni(), tutar);
        // The calculation writes AN_BAK but must leave no transaction open.
        QVERIFY(!o.c().inTransaction());
        const Para anBak = Para::fromVariant(o.c().scalar(QStringLiteral("SELECT AN_BAK FROM REZERVAS WHERE ID = :ID"),
                                                          {{QStringLiteral("ID"), id}}));
        QCOMPARE(anBak.toString(), b.kalan.rounded(2).toString());
    }

    void toplamlar_data() {
        QTest::addColumn<QString>("yakinDurum");   // "" no second companion
        QTest::addColumn<QString>("gunluk");
        QTest::addColumn<QString>("genel");

        // A night is 100 + 50 + 10 = 160. The stay is 300 + 150 + 10 × 3 = 480.
        QTest::newRow("evdeki yakın") << "" << "160,00 TL" << "480,00 TL";
        // The companion who left early adds its rate of 40 to the night (200), but its 80 is not
        // added to the stay.
        QTest::newRow("erken çıkan yakın") << "G" << "200,00 TL" << "480,00 TL";
        // A companion still on reservation is counted in neither figure.
        QTest::newRow("rezervasyondaki yakın") << "R" << "160,00 TL" << "480,00 TL";
    }
    // ORTAKTOP 10, rate 100, 3 nights, TOPODATL 300, one companion in house at 50/150: a night is
    // 160 and the stay 480; a companion who left early adds their rate to the night only.
    void toplamlar() {
        QFETCH(QString, yakinDurum);
        QFETCH(QString, gunluk);
        QFETCH(QString, genel);
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        const qint64 id = o.rezervasyon(QStringLiteral("101"), QStringLiteral("C"), o.gun(-1), o.gun(2));
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET ORTAKTOP = 10, GECE = 3 WHERE ID = :ID"), {{QStringLiteral("ID"), id}});
        tutarlar(o, QStringLiteral("REZERVAS"), id, QStringLiteral("100"), QStringLiteral("300"));
        tutarlar(o, QStringLiteral("BERABER"),
                 o.beraber(id, QStringLiteral("101"), QStringLiteral("C"), o.gun(-1), o.gun(2)), QStringLiteral("50"),
                 QStringLiteral("150"));
        // The second companion's departure is today, unlike the first's two days ahead.
        if (!yakinDurum.isEmpty())
            tutarlar(o, QStringLiteral("BERABER"),
                     o.beraber(id, QStringLiteral("101"), yakinDurum, o.gun(-1), o.gun(0)), QStringLiteral("40"),
                     QStringLiteral("80"));
        const KonaklamaBakiyesi b = KonaklamaBakiyesiHesapla(o.c(), id);
        QCOMPARE(b.gunlukMetni(), gunluk);
        QCOMPARE(b.genelToplamMetni(), genel);
    }

    // The declaration's total is the card's stay total: the nightly extras for every night, the
    // stay and the companions in house (one who left early is not counted).
    void beyanToplami() {
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        const qint64 id = o.rezervasyon(QStringLiteral("101"), QStringLiteral("C"), o.gun(-1), o.gun(2));
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET ORTAKTOP = 20, GECE = 3 WHERE ID = :ID"),
                   {{QStringLiteral("ID"), id}});
        tutarlar(o, QStringLiteral("REZERVAS"), id, QStringLiteral("100"), QStringLiteral("300"));
        for (const char* durum : {"C", "C", "G"})
            tutarlar(o, QStringLiteral("BERABER"),
                     o.beraber(id, QStringLiteral("101"), QString::fromLatin1(durum), o.gun(-1), o.gun(2)),
                     QStringLiteral("25"), QStringLiteral("75"));
        for (const char* g : {"Minibar", "Otopark"})
            o.c().exec(QStringLiteral("INSERT INTO GELIRSATIS (RFNO, GelirAciklama, Fiyat) VALUES (:R, :G, 10)"),
                       {{QStringLiteral("R"), id}, {QStringLiteral("G"), QString::fromLatin1(g)}});
        // 510 is 300 + 20 × 3 + 75 + 75. The early leaver's 75 is left out, and the two income
        // rows at 10, which together equal ORTAKTOP, add nothing beyond it.
        QCOMPARE(BeyanToplami(o.c(), id).toString(), QStringLiteral("510,00"));
        // The declaration total and the card's stay total must come out equal.
        QCOMPARE(BeyanToplami(o.c(), id), KonaklamaBakiyesiHesapla(o.c(), id).genelToplam);
    }
};

QTEST_MAIN(tst_KonakBakiye)
#include "tst_konakbakiye.moc"
