// The reservation card's rules without widgets: leaving the date, nights and rate boxes, the
// save checks, the check-in bed rules and the balance caption.
#include "reservations/rezkurallari.h"

#include <QtTest/QTest>

using kp::Para;

namespace {
// Every date in the rule table is an offset in days from P, and P is also passed to TarihKurali as
// the day before which an arrival or departure gets a warning.
const QDate P(2026, 3, 10);   // program date
// Builds a Para from decimal text through a QString variant, so expected amounts compare as Para
// values and not as text.
Para TL(const char* s) { return Para::fromVariant(QString::fromLatin1(s)); }
} // namespace

class tst_RezKurallari : public QObject {
    Q_OBJECT
private Q_SLOTS:

    // Each row leaves one box (kutu) with an arrival, nights and departure set, then gives the
    // expected warning, the box to focus (Yok for none), and the nights, departure and total
    // afterwards at a rate of 100.
    void tarihler_data() {
        QTest::addColumn<int>("kutu");      // TarihAlani
        QTest::addColumn<int>("giris");     // days from the program date
        QTest::addColumn<int>("gece");
        QTest::addColumn<int>("cikis");
        QTest::addColumn<QString>("uyari");
        QTest::addColumn<int>("odak");
        QTest::addColumn<int>("sonGece");
        QTest::addColumn<int>("sonCikis");
        QTest::addColumn<QString>("toplam");

        const int G = int(TarihAlani::Giris), N = int(TarihAlani::Gece), C = int(TarihAlani::Cikis),
                  U = int(TarihAlani::Ucret), Y = int(TarihAlani::Yok);
        // Leaving the nights box sets the departure to arrival plus nights, 0 + 3 = day 3, and the
        // total to 3 × 100 = 300.00.
        QTest::newRow("gece 3") << N << 0 << 3 << 1 << "" << Y << 3 << 3 << "300.00";
        QTest::newRow("gece 0") << N << 0 << 0 << 1 << "" << Y << 0 << 0 << "0.00";
        // Negative nights still put the departure at arrival plus nights: 0 − 1 = day −1 here and
        // 3 − 1 = day 2 below. The one before P gets CikisTarihiYanlisMesaji and the other
        // CikisGiristenKucukMesaji; both focus the departure box and leave a zero total.
        QTest::newRow("gece eksi, geçmiş") << N << 0 << -1 << 1 << CikisTarihiYanlisMesaji << C << -1 << -1 << "0.00";
        QTest::newRow("gece eksi") << N << 3 << -1 << 5 << CikisGiristenKucukMesaji << C << -1 << 2 << "0.00";
        // A refused departure keeps the nights and departure as entered and zeroes the total.
        QTest::newRow("çıkış girişten önce") << C << 3 << 2 << 1 << GirisCikistanKucukMesaji << C << 2 << 1 << "0.00";
        QTest::newRow("çıkış geçmişte") << C << 0 << 2 << -1 << CikisBugundenKucukMesaji << C << 2 << -1 << "0.00";
        QTest::newRow("çıkış değişti") << C << 0 << 2 << 4 << "" << Y << 4 << 4 << "400.00";
        QTest::newRow("giriş geçmişte") << G << -1 << 2 << 2 << GirisBugundenKucukMesaji << G << 2 << 2 << "0.00";
        // An arrival after the departure leaves no night (never a negative count); the save asks for nights.
        QTest::newRow("giriş çıkıştan sonra") << G << 5 << 2 << 3 << "" << Y << 0 << 3 << "0.00";
        // Leaving the arrival box recounts nights from the dates: day 1 to day 3 gives 2, which
        // replaces the 9 given, so the total is 200.00.
        QTest::newRow("giriş") << G << 1 << 9 << 3 << "" << Y << 2 << 3 << "200.00";
        // Leaving the rate box only recomputes the total, 2 × 100 = 200.00.
        QTest::newRow("ücret") << U << 0 << 2 << 2 << "" << Y << 2 << 2 << "200.00";
    }
    void tarihler() {
        QFETCH(int, kutu);
        QFETCH(int, giris);
        QFETCH(int, gece);
        QFETCH(int, cikis);
        QFETCH(QString, uyari);
        QFETCH(int, odak);
        QFETCH(int, sonGece);
        QFETCH(int, sonCikis);
        QFETCH(QString, toplam);
        TarihAlanlari a;
        a.giris = P.addDays(giris);
        a.gece = gece;
        a.cikis = P.addDays(cikis);
        a.ucret = TL("100");
        // TarihKurali edits a in place and returns the warning and focus, so each row checks both.
        const auto s = TarihKurali(TarihAlani(kutu), a, P);
        QCOMPARE(s.uyari, uyari);
        QCOMPARE(int(s.odak), odak);
        QCOMPARE(a.gece, sonGece);
        QCOMPARE(a.cikis, P.addDays(sonCikis));
        QCOMPARE(a.toplam, TL(qPrintable(toplam)));
    }

    // 3 × 33.335 = 100.005 is expected as 100.01, so the room total is rounded to two decimals
    // with the half going up; zero nights gives an empty Para.
    void toplamKurus() {
        QCOMPARE(OdaToplami(3, TL("33.335")), TL("100.01"));
        QCOMPARE(OdaToplami(0, TL("50")), Para());
    }

    // bozuk is a comma list of the fields left wrong; metin is the whole expected text, with the
    // messages joined in a fixed order and no separator.
    void kontrol_data() {
        QTest::addColumn<QString>("bozuk");
        QTest::addColumn<QString>("metin");
        QTest::newRow("tamam") << "" << "";
        QTest::newRow("ad") << "ad" << "- Adı Soyadı Girin";
        QTest::newRow("aynı gün") << "gun" << "-Giriş Çıkış Aynı gün-kaç gece";
        QTest::newRow("tip") << "tip" << "- Misafir tipini Girin";
        QTest::newRow("uyruk") << "uyruk" << "- UYRUK tipini Girin";
        QTest::newRow("gece") << "gece" << "-kaç gece";
        QTest::newRow("kişi") << "kisi" << "-kaç KİŞİ";
        QTest::newRow("oda tipi") << "oda" << "- Oda Tipini girin";
        QTest::newRow("hepsi") << "ad,gun,tip,uyruk,gece,kisi,oda"
                               << "- Adı Soyadı Girin-Giriş Çıkış Aynı gün- Misafir tipini Girin- UYRUK tipini Girin"
                                  "-kaç gece-kaç KİŞİ- Oda Tipini girin";
    }
    void kontrol() {
        QFETCH(QString, bozuk);
        QFETCH(QString, metin);
        // SkipEmptyParts turns the "tamam" row into an empty list, so every field gets a valid
        // value.
        const QStringList b = bozuk.split(QLatin1Char(','), Qt::SkipEmptyParts);
        RezervasyonKontrolu k;
        // A name made only of blanks counts as missing.
        k.adSoyadi = b.contains(QLatin1String("ad")) ? QStringLiteral("  ") : QStringLiteral("Ali");
        k.giris = P;
        k.cikis = b.contains(QLatin1String("gun")) ? P : P.addDays(1);
        k.misafirTipi = b.contains(QLatin1String("tip")) ? QString() : QStringLiteral("ÜYE");
        k.uyruk = b.contains(QLatin1String("uyruk")) ? QString() : QStringLiteral("1");
        // A same-day stay also has zero nights, so the "aynı gün" text ends with the nights
        // message.
        k.gece = b.contains(QLatin1String("gece")) || b.contains(QLatin1String("gun")) ? 0 : 1;
        k.kisi = b.contains(QLatin1String("kisi")) ? 0 : 1;
        k.odaTipi = b.contains(QLatin1String("oda")) ? QString() : QStringLiteral("DBL");
        QCOMPARE(RezervasyonKontrol(k), metin);
    }

    // The check-in bed rules with the worked examples.
    void yatakKurallari() {
        // With 3, 1, 0 first, a last value of 2 warns and 3 does not; moving the 1 to the third
        // place still warns at 2.
        QVERIFY(AyniOdaKuraliUyar(3, 1, 0, 2));
        QVERIFY(!AyniOdaKuraliUyar(3, 1, 0, 3));
        QVERIFY(AyniOdaKuraliUyar(3, 0, 1, 2));
        QVERIFY(!AyniOdaKuraliUyar(0, 0, 0, 1));   // a room not found has no beds
        // Here 2, 0, 0, 1 warns, putting the 1 in the second place clears the warning, and 1, 0,
        // 0, 0 warns.
        QVERIFY(FarkliOdaKuraliUyar(2, 0, 0, 1));
        QVERIFY(!FarkliOdaKuraliUyar(2, 1, 0, 1));
        QVERIFY(FarkliOdaKuraliUyar(1, 0, 0, 0));
    }

    void bakiyeEtiketi() {
        // Both an empty amount and 0.001 read as no balance; a negative balance gives the caption
        // text alone, without the amount.
        QCOMPARE(BakiyeEtiketMetni(Para()), QStringLiteral("Bakiye Yok"));
        QCOMPARE(BakiyeEtiketMetni(TL("0.001")), QStringLiteral("Bakiye Yok"));
        QCOMPARE(BakiyeEtiketMetni(TL("-12.50")), QStringLiteral("Bakiyeli : "));
    }
};

// QTEST_MAIN supplies main(), and the moc include is needed because the Q_OBJECT test class is
// declared in this .cpp.
QTEST_MAIN(tst_RezKurallari)
#include "tst_rezkurallari.moc"
