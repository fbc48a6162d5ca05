// Current-account services: balance, balance cache, card checks and save, in-use lock, account
// delete guards, search, postings with their audit rows, and the code rename and merge.
#include "tests/accounts/cari_ortami.h"
#include "tests/fixtures/testdb.h"
#include "tests/fixtures/iki_istasyon.h"
#include "tests/fixtures/kart_okuma.h"

#include "accounts/cari.h"
#include "platform/db/dberror.h"
#include "platform/db/dialect.h"

#include <QSqlQuery>
#include <QThread>
#include <QtTest/QTest>
#include <atomic>
#include <thread>

using kp::Para;

namespace {

// Builds the column map that CariKaydet takes for one card. The defaults fill every field
// CariKontrol requires, with a ten-digit tax number, so each test changes only the code, the title
// or one extra column.
QMap<QString, QVariant> kart(const QString& kod, const QString& unvan = QStringLiteral("Yıldız Turizm"),
                             const QString& vergiNo = QStringLiteral("1234567890")) {
    return {{QStringLiteral("MKODU"), kod},
            {QStringLiteral("Unvan"), unvan},
            {QStringLiteral("VergiNo"), vergiNo},
            {QStringLiteral("TARIH"), QDate(2026, 3, 14)},
            {QStringLiteral("ParaBirimiCode"), QStringLiteral("TRY")},
            {QStringLiteral("KULLANICI"), QStringLiteral("ayse")}};
}

// The literal must be one Para::parse accepts, because the result is dereferenced without a check.
// Both forms are used below, such as "249,50" and "100".
Para para(const char* t) { return *Para::parse(QString::fromUtf8(t)); }

// An edit of the account `id` as the card makes it: the card opened on the account now, saved
// with `degerler`.
CariKayitSonucu duzelt(kp::db::Connection& c, const QMap<QString, QVariant>& degerler, qint64 id) {
    // Reads the row as the card would show it now. CariKaydet then checks for changed rows against
    // the current stored values, so only the save itself can conflict.
    kp::db::ShownRow okunan = kp::test::cariOkunan(c, id);
    return CariKaydet(c, degerler, id, &okunan);
}

} // namespace

// Each slot builds its own fixture on the test database, so no slot depends on rows another slot
// left behind.
class tst_Cari : public QObject {
    Q_OBJECT
private Q_SLOTS:

    void cariKontrolMetni() {
        // With all three fields empty, CariKontrol joins one message per empty field into a single
        // string. Every part after the first starts with "- ".
        QCOMPARE(CariKontrol({}, {}, {}),
                 QStringLiteral("Kodu boş bırakılamaz Kodu giriniz.- Ünvan Boş bıralakılaz Ünvan giriniz"
                                "- Vergi No boş bırakılamaz"));
        // Only the title is missing here, so the result is just that part, still starting with its
        // "- " separator.
        QCOMPARE(CariKontrol(QStringLiteral("A"), {}, QStringLiteral("1")),
                 QStringLiteral("- Ünvan Boş bıralakılaz Ünvan giriniz"));
        // When all three fields are filled, CariKontrol returns an empty string, which the caller
        // reads as "no error".
        QCOMPARE(CariKontrol(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("1")), QString());
    }

    // New and edit mode; another account's code is refused in any letter case, the card's own
    // code is not.
    void kodTekrari() {
        KP_REQUIRE_DB(db);
        CariOrtami o(db);
        const qint64 isik = o.cari(QStringLiteral("IŞIK"));
        const qint64 diger = o.cari(QStringLiteral("DENİZ"));
        // KodTekrarKontrol returns false when the code belongs to another account and true when it
        // is free. With id 0 (a new card), every existing code counts as another account's.
        QVERIFY(!KodTekrarKontrol(o.c(), QStringLiteral("IŞIK"), 0));
        QVERIFY(!KodTekrarKontrol(o.c(), QStringLiteral("ışık"), 0));
        // Passing isik's id excludes only that account, so DENİZ's code, typed in lowercase, is
        // still taken.
        QVERIFY(!KodTekrarKontrol(o.c(), QStringLiteral("deniz"), isik));
        // The card's own code matches only itself, in any letter case, so it counts as free.
        QVERIFY(KodTekrarKontrol(o.c(), QStringLiteral("ışık"), isik));
        QVERIFY(KodTekrarKontrol(o.c(), QStringLiteral("isik"), 0));   // i is not ı

        // The same check guards a new-card save. "Işık" folds onto the stored IŞIK, and nothing is
        // inserted.
        CariKayitSonucu s = CariKaydet(o.c(), kart(QStringLiteral("Işık")), 0);
        QVERIFY(!s.tamam);
        QCOMPARE(s.mesaj, KodKullanilmisMesaji);
        s = duzelt(o.c(), kart(QStringLiteral("deniz")), isik);
        QVERIFY(!s.tamam);
        QCOMPARE(s.mesaj, KodKullanilmisMesaji);
        // The account keeps its own code and changes only its title, so the save goes through.
        s = duzelt(o.c(), kart(QStringLiteral("DENİZ"), QStringLiteral("Deniz Tur")), diger);
        QVERIFY(s.tamam);
        auto unvan = [&] {
            return o.c().scalar(QStringLiteral("SELECT Unvan FROM CARILER WHERE ID=:I"), {{QStringLiteral("I"), diger}})
                .toString();
        };
        QCOMPARE(unvan(), QStringLiteral("Deniz Tur"));
        // An edit that does not say what the card read writes nothing.
        s = CariKaydet(o.c(), kart(QStringLiteral("DENİZ"), QStringLiteral("Körlemesine")), diger);
        QVERIFY(!s.tamam);
        QCOMPARE(s.mesaj, kp::db::ChangedRowMessage);
        QCOMPARE(unvan(), QStringLiteral("Deniz Tur"));
    }

    void kayitBakiyeleriSifirlar() {
        KP_REQUIRE_DB(db);
        CariOrtami o(db);
        CariKayitSonucu s = CariKaydet(o.c(), kart(QStringLiteral("YLD")), 0);
        QVERIFY(s.tamam);
        // Arguments are the code, the debit and the credit; an empty credit means none.
        o.hareket(QStringLiteral("YLD"), QStringLiteral("50"), {});
        // CariBakiyeYenile recomputes the stored BAKIYE from the postings: here 50 of debit and
        // nothing of credit gives 50.
        CariBakiyeYenile(o.c());
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM CARILER WHERE BAKIYE=50")), 1);
        auto d = kart(QStringLiteral("YLD"));
        d[QStringLiteral("OZELKOD1")] = QString(120, QLatin1Char('x'));
        QVERIFY(duzelt(o.c(), d, s.id).tamam);
        // After a card save, BAKIYE and BBAKIYE both read 0 until the next CariBakiyeYenile, even
        // though the posting of 50 is still there.
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM CARILER WHERE BAKIYE=0 AND BBAKIYE=0")), 1);
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT OZELKOD1 FROM CARILER")).toString().size(), 100);
    }

    // Each row puts the account's code, in lowercase, into one table. Only the last row leaves the
    // account unused.
    void kullanimKilidi_data() {
        QTest::addColumn<QString>("nerede");
        QTest::addColumn<bool>("kilitli");
        QTest::newRow("hareket") << "hareket" << true;
        QTest::newRow("rezervasyon") << "rezervasyon" << true;
        QTest::newRow("fatura") << "fatura" << true;
        QTest::newRow("beraberindeki") << "beraber" << true;
        QTest::newRow("arşivde konaklama") << "giden" << true;
        QTest::newRow("arşivde beraberindeki") << "gidenberaber" << true;
        QTest::newRow("iptal edilmiş rezervasyon") << "iptal" << true;
        QTest::newRow("hiçbiri") << "" << false;
    }
    // The in-use test, and a code changed on the card only while the account is unused: an
    // archived stay or companion, or a cancelled booking, still carrying the code keeps it too.
    void kullanimKilidi() {
        QFETCH(QString, nerede);
        QFETCH(bool, kilitli);
        KP_REQUIRE_DB(db);
        CariOrtami o(db);
        const qint64 id = o.cari(QStringLiteral("ACN"));
        // The lowercase spelling checks that every in-use lookup folds letter case rather than
        // comparing exactly.
        const QString baskaHarf = QStringLiteral("acn");
        if (nerede == QLatin1String("hareket"))
            o.hareket(baskaHarf, QStringLiteral("1"), {});
        else if (nerede == QLatin1String("rezervasyon"))
            o.rezervasyon(baskaHarf, QStringLiteral("R"));
        else if (nerede == QLatin1String("fatura"))
            o.fatura(baskaHarf);
        else if (nerede == QLatin1String("beraber"))
            o.beraber(o.rezervasyon(QStringLiteral("BAŞKA"), QStringLiteral("C")), baskaHarf);
        else if (nerede == QLatin1String("giden"))
            o.c().exec(QStringLiteral("INSERT INTO GIDEN (ID, ADSOYADI, DURUM, CARIKODU) "
                                      "VALUES (900, 'Eski', 'G', :K)"),
                       {{QStringLiteral("K"), baskaHarf}});
        else if (nerede == QLatin1String("gidenberaber"))
            o.c().exec(QStringLiteral("INSERT INTO GIDENBERABER (ID, RFNO, ADSOYADI, CARIKODU) "
                                      "VALUES (900, 900, 'Eşi', :K)"),
                       {{QStringLiteral("K"), baskaHarf}});
        else if (nerede == QLatin1String("iptal"))
            o.iptal(900, baskaHarf);
        // CariKullanimda gives the lock state. The edit below turns on it: a locked card may not
        // change its code.
        QCOMPARE(CariKullanimda(o.c(), QStringLiteral("ACN")), kilitli);
        // A refused save leaves the old code ACN in place, so the count of ACN2 rows tells whether
        // anything was written.
        const CariKayitSonucu s = duzelt(o.c(), kart(QStringLiteral("ACN2")), id);
        QCOMPARE(s.tamam, !kilitli);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM CARILER WHERE MKODU='ACN2'")), kilitli ? 0 : 1);
        if (kilitli)
            QCOMPARE(s.mesaj, KodKilitliMesaji);
    }

    // 0,10 + 0,20 - 0,30 is no balance, whatever the engine's sum does with it.
    void bakiyeKurusla() {
        KP_REQUIRE_DB(db);
        CariOrtami o(db);
        o.cari(QStringLiteral("K1"));
        o.hareket(QStringLiteral("K1"), QStringLiteral("0.10"), {});
        o.hareket(QStringLiteral("K1"), QStringLiteral("0.20"), {});
        // A credit under the lowercase code still counts toward K1. The three postings sum to 0.10
        // + 0.20 − 0.30 = 0 kuruş.
        o.hareket(QStringLiteral("k1"), {}, QStringLiteral("0.30"));
        const Para b = CariBakiye(o.c(), QStringLiteral("K1"));
        QVERIFY(b.isZeroKurus());
        // A zero balance gives "Bakiye Yok" whatever the flag. A non-zero one gives "Bakiye : "
        // when the flag is false and "Bakiyeli : " when it is true, even when the amount is
        // negative.
        QCOMPARE(BakiyeEtiketi(b, false), QStringLiteral("Bakiye Yok"));
        QCOMPARE(BakiyeEtiketi(b, true), QStringLiteral("Bakiye Yok"));
        QCOMPARE(BakiyeEtiketi(para("100"), false), QStringLiteral("Bakiye : "));
        QCOMPARE(BakiyeEtiketi(para("-0,01"), true), QStringLiteral("Bakiyeli : "));
        CariBakiyeYenile(o.c());
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM CARILER WHERE BAKIYE<>0")), 0);
        // An unknown code has no postings, so its balance is a default Para.
        QCOMPARE(CariBakiye(o.c(), QStringLiteral("yok")), Para());
    }

    // The four listings on owes, is owed, zero and no postings.
    void bakiyeListeleri() {
        KP_REQUIRE_DB(db);
        CariOrtami o(db);
        o.cari(QStringLiteral("BORCLU"));
        o.cari(QStringLiteral("ALACAKLI"));
        o.cari(QStringLiteral("SIFIR"));
        o.cari(QStringLiteral("BOS"));
        o.hareket(QStringLiteral("borclu"), QStringLiteral("250"), {});
        o.hareket(QStringLiteral("BORCLU"), {}, QStringLiteral("0.50"));
        o.hareket(QStringLiteral("ALACAKLI"), {}, QStringLiteral("75.25"));
        o.hareket(QStringLiteral("SIFIR"), QStringLiteral("0.10"), QStringLiteral("0.10"));
        // Writing 999 into every row makes the refresh overwrite each account. That includes BOS,
        // which has no postings and must come back as 0, not stay at 999.
        o.c().exec(QStringLiteral("UPDATE CARILER SET BAKIYE=999"));
        CariBakiyeYenile(o.c());
        auto kodlar = [&](const QString& kosul) {
            QStringList k;
            QSqlQuery q = o.c().select(QStringLiteral("SELECT MKODU FROM CARILER WHERE ") + kosul
                                       + QStringLiteral(" ORDER BY MKODU ASC"));
            while (q.next())
                k << q.value(0).toString();
            return k.join(QLatin1Char(','));
        };
        QCOMPARE(kodlar(QStringLiteral("1=1")), QStringLiteral("ALACAKLI,BORCLU,BOS,SIFIR"));
        // SIFIR has 0.10 of debit and 0.10 of credit, so its balance is zero and it drops out of
        // the non-zero listing.
        QCOMPARE(kodlar(QStringLiteral("BAKIYE<>0")), QStringLiteral("ALACAKLI,BORCLU"));
        QCOMPARE(kodlar(QStringLiteral("BAKIYE>0")), QStringLiteral("BORCLU"));
        QCOMPARE(kodlar(QStringLiteral("BAKIYE<0")), QStringLiteral("ALACAKLI"));
        // BORCLU has 250 of debit, entered under a lowercase code, and 0.50 of credit: 250 − 0.50
        // = 249,50.
        QCOMPARE(Para::fromVariant(o.c().scalar(QStringLiteral("SELECT BAKIYE FROM CARILER WHERE MKODU='BORCLU'"))),
                 para("249,50"));
    }

    void silmeKorumasi_data() {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("mesaj");
        // A single kuruş of balance is enough to block the delete.
        QTest::newRow("bakiye 0,01") << "bakiye" << BakiyesiVarMesaji;
        QTest::newRow("açık rezervasyon") << "rezervasyon" << HareketGormusMesaji;
        // A booking under the "G" kind does not block the delete, while the "R" kind above does.
        QTest::newRow("yalnız gidenler") << "giden" << QString();
        // Postings that sum to zero still block the delete with the has-movements text, not the
        // balance text.
        QTest::newRow("toplamı sıfır hareketler") << "sifir" << HareketGormusMesaji;
        QTest::newRow("hiçbiri") << "" << QString();
    }
    void silmeKorumasi() {
        QFETCH(QString, durum);
        QFETCH(QString, mesaj);
        KP_REQUIRE_DB(db);
        CariOrtami o(db);
        const qint64 id = o.cari(QStringLiteral("SİL"));
        const QString kod = QStringLiteral("sil");   // other letter case
        if (durum == QLatin1String("bakiye"))
            o.hareket(kod, QStringLiteral("0.01"), {});
        else if (durum == QLatin1String("rezervasyon"))
            o.rezervasyon(kod, QStringLiteral("R"));
        else if (durum == QLatin1String("giden"))
            o.rezervasyon(kod, QStringLiteral("G"));
        else if (durum == QLatin1String("sifir")) {
            o.hareket(kod, QStringLiteral("40"), {});
            o.hareket(kod, {}, QStringLiteral("40"));
        }
        // CariSil returns an empty string when it deletes and the refusal text otherwise. The row
        // count then shows that a refusal leaves the row in place.
        QCOMPARE(CariSil(o.c(), id), mesaj);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM CARILER")), mesaj.isEmpty() ? 0 : 1);
        // Neither path may leave a transaction open on the connection.
        QVERIFY(!o.c().inTransaction());
    }

    // Quotes, %, _ and Turkish letters match as typed; at most 1500, newest first.
    void arama() {
        KP_REQUIRE_DB(db);
        CariOrtami o(db);
        o.cari(QStringLiteral("A1"), QStringLiteral("O'Neil Tur"));
        o.cari(QStringLiteral("A2"), QStringLiteral("Yüzde%50 Seyahat"));
        o.cari(QStringLiteral("A_3"), QStringLiteral("Yüzde 50 Seyahat"));
        o.cari(QStringLiteral("A4"), QStringLiteral("IŞIK TURİZM"));
        auto bul = [&](const QString& kod, const QString& unvan) {
            kp::db::Params p;
            // CariAramaKosulu returns the WHERE text and puts the typed values into `p` as
            // parameters. Quotes and wildcard characters therefore reach the engine as data.
            const QString w = CariAramaKosulu(kod, unvan, p);
            o.dm->TabloAcIlk(o.dm->QYENICARI, QStringLiteral("CARILER"), w, p, QStringLiteral("ID DESC"));
            QStringList k;
            for (o.dm->QYENICARI.first(); !o.dm->QYENICARI.eof(); o.dm->QYENICARI.next())
                k << o.dm->QYENICARI.field(QStringLiteral("MKODU")).asString();
            return k.join(QLatin1Char(','));
        };
        QCOMPARE(bul({}, QStringLiteral("o'n")), QStringLiteral("A1"));
        // "%5" matches only the literal "%50" in A2, not "Yüzde 50", so % is not a wildcard here.
        QCOMPARE(bul({}, QStringLiteral("%5")), QStringLiteral("A2"));
        // "_" matches only the code with an underscore, so it does not stand for any one
        // character.
        QCOMPARE(bul(QStringLiteral("_"), {}), QStringLiteral("A_3"));
        QCOMPARE(bul({}, QStringLiteral("ışık turizm")), QStringLiteral("A4"));
        // Dotless and dotted i are different letters: "isik" does not fold onto IŞIK.
        QCOMPARE(bul({}, QStringLiteral("isik")), QString());
        // The code and title conditions are both applied. Ordering by ID DESC puts A_3, the newer
        // account, before A2.
        QCOMPARE(bul(QStringLiteral("a"), QStringLiteral("seyahat")), QStringLiteral("A_3,A2"));
        QCOMPARE(bul({}, {}), QStringLiteral("A4,A_3,A2,A1"));

        // The 1600 inserts run in one transaction, committed once.
        kp::db::Transaction t(o.c());
        for (int i = 0; i < 1600; ++i)
            o.cari(QStringLiteral("T%1").arg(i, 4, 10, QLatin1Char('0')));
        t.commit();
        kp::db::Params p;
        o.dm->TabloAcIlk(o.dm->QYENICARI, QStringLiteral("CARILER"), CariAramaKosulu(QStringLiteral("t"), {}, p),
                         p, QStringLiteral("ID DESC"));
        // 1600 codes match "t", but the opened table holds only 1500 rows.
        QCOMPARE(o.dm->QYENICARI.recordCount(), 1500);
        // The current row after opening is the first in ID DESC order, the last account inserted.
        QCOMPARE(o.dm->QYENICARI.field(QStringLiteral("MKODU")).asString(), QStringLiteral("T1599"));
    }

    void unvanBul() {
        KP_REQUIRE_DB(db);
        CariOrtami o(db);
        o.cari(QStringLiteral("IŞIK"), QStringLiteral("Işık Turizm"));
        QCOMPARE(CariUnvanBul(o.c(), QStringLiteral("IŞIK")), QStringLiteral("Işık Turizm"));
        // The title lookup folds Turkish letter case, so "ışık" finds IŞIK.
        QCOMPARE(CariUnvanBul(o.c(), QStringLiteral("ışık")), QStringLiteral("Işık Turizm"));
        // A code containing quotes is matched as a value and finds no account.
        QCOMPARE(CariUnvanBul(o.c(), QStringLiteral("YOK' OR '1'='1")), QString());
        QCOMPARE(CariUnvanBul(o.c(), QString()), QString());
    }

    // 100 in "Borç", "Alacak" left empty: BORC 100, ALACAK NULL, balance 100.
    void hareketBosTutarNull() {
        KP_REQUIRE_DB(db);
        CariOrtami o(db);
        o.cari(QStringLiteral("ACN"));
        CariHareket h;
        h.KODU = QStringLiteral("ACN");
        h.TARIH = o.programTarihi;
        h.VADE = o.programTarihi;
        h.BORC = para("100");
        // A default Para is a value of 0, not an absent one. It is stored as 0, as the next count
        // shows.
        h.ALACAK = Para();   // a typed 0 stays 0
        h.KULLANICI = QStringLiteral("ayse");
        CariHareketKaydet(*o.dm, h);
        // The save writes the new row's ID back into `h`.
        QVERIFY(h.ID > 0);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM CARIISL WHERE ALACAK=0")), 1);
        // Resetting ID to 0 makes the next save insert a second posting instead of updating the
        // first.
        h.ID = 0;
        // An empty ALACAK is stored as NULL. When read back, it stays empty rather than becoming
        // 0.
        h.ALACAK.reset();
        CariHareketKaydet(*o.dm, h);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM CARIISL WHERE ALACAK IS NULL AND BORC=100")), 1);
        const auto okunan = CariHareketOku(o.c(), h.ID);
        QVERIFY(okunan && !okunan->ALACAK && okunan->BORC == para("100"));
        // The two postings of 100 give a balance of 200, looked up here through the lowercase
        // code.
        QCOMPARE(CariBakiye(o.c(), QStringLiteral("acn")), para("200"));
        QCOMPARE(BakiyeEtiketi(CariBakiye(o.c(), QStringLiteral("ACN")), false), QStringLiteral("Bakiye : "));
    }

    // The edit's audit row (login name) after the update; the delete's dump (full name).
    void hareketLoglari() {
        KP_REQUIRE_DB(db);
        CariOrtami o(db);
        // The fixed clock makes the dates written by the log and the dump predictable.
        o.dm->Saat = [] { return QDateTime(QDate(2026, 3, 14), QTime(10, 0)); };
        o.cari(QStringLiteral("ACN"));
        const qint64 id = o.hareket(QStringLiteral("ACN"), QStringLiteral("100"), {}, QStringLiteral("AVANS"));
        auto h = CariHareketOku(o.c(), id);
        QVERIFY(h);
        // The posting as the posting window read it.
        kp::db::ShownRow okunan{kp::db::readRow(o.c(), QStringLiteral("CARIISL"), QStringLiteral("ID"), id),
                                CariHareketDegerleri(*h), false};
        h->BORC = para("120,5");
        h->EVRAKNO = QStringLiteral("E-7");
        h->KULLANICI = QStringLiteral("ayse");
        // CariHareketKaydet returns an empty string on success and the refusal text otherwise.
        QCOMPARE(CariHareketKaydet(*o.dm, *h, &okunan), QString());
        QSqlQuery q = o.c().select(QStringLiteral("SELECT KULLANICI, ISLEM, TABLO, KAYITNO, DEGISIKLIK FROM LOG"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("ayse"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("DUZENLE"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("CARIISL"));
        QCOMPARE(q.value(3).toString(), QString::number(id));
        // Only changed columns appear, each as "column: old --> new/ ". EVRAKNO goes from empty to
        // E-7, and BORC is formatted with two decimals and a comma.
        QCOMPARE(q.value(4).toString(), QStringLiteral("EVRAKNO:  --> E-7/ BORC: 100,00 --> 120,50/ "));
        q.finish();

        QVERIFY(CariHareketSil(*o.dm, id));
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM CARIISL")), 0);
        q = o.c().select(QStringLiteral("SELECT KULLANICI, DEGISIKLIK FROM LOG WHERE ISLEM='SIL'"));
        QVERIFY(q.next());
        // The delete's log row carries the user's full name, not the login name that the edit's
        // row held.
        QCOMPARE(q.value(0).toString(), QStringLiteral("Ayşe Yılmaz"));
        // The dump lists every column of the deleted posting. An empty ALACAK prints as blank,
        // while DBORC and DALACAK print 0.
        QCOMPARE(q.value(1).toString(),
                 QStringLiteral("KODU    :ACN\nTARIH   :14.03.2026\nEVRAKNO :E-7\nACIKLAMA:\n"
                                "TUR     :AVANS\nBORC    :120,50\nALACAK  :\nDBORC   :0\n"
                                "DALACAK :0\nVADE    :14.03.2026\nKHESAP  :0\nKULLANICI:ayse\n"
                                "ID      :%1").arg(id));
    }

    void korunanTurlerVeSifirNo() {
        KP_REQUIRE_DB(db);
        CariOrtami o(db);
        // Postings of the kinds "CARİ FATURA" and "KON.ÇIK.BAKİYE" may not be deleted. No account
        // is created here, and none is needed for the check.
        const qint64 a = o.hareket(QStringLiteral("ACN"), QStringLiteral("5"), {}, QStringLiteral("CARİ FATURA"));
        const qint64 b = o.hareket(QStringLiteral("ACN"), QStringLiteral("5"), {}, QStringLiteral("KON.ÇIK.BAKİYE"));
        o.hareket(QStringLiteral("ACN"), QStringLiteral("5"), {});
        QVERIFY(!CariHareketSil(*o.dm, a));
        QVERIFY(!CariHareketSil(*o.dm, b));
        // An ID of 0 is refused as well. Together with the two protected postings, all three rows
        // remain and no log row is written.
        QVERIFY(!CariHareketSil(*o.dm, 0));
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM CARIISL")), 3);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM LOG")), 0);
    }

    // Rename: seven tables carry the new code, invoices the old; merge: six, balances summed.
    void kodDegistir() {
        KP_REQUIRE_DB(db);
        CariOrtami o(db);
        o.cari(QStringLiteral("ESKİ"));
        o.cari(QStringLiteral("BAŞKA"));
        // The references are written in lowercase, yet the rename still reaches them, so every
        // update matches on folded case.
        const QString eski = QStringLiteral("eski");   // references in other letter case follow too
        o.hareket(eski, QStringLiteral("10"), {});
        o.beraber(o.rezervasyon(eski, QStringLiteral("C")), eski);
        o.giden(900, eski);
        o.iptal(901, eski);
        o.fatura(eski);
        const QString yeni = QStringLiteral("O'TUR");
        // CariKodDegistir takes the old code and the new one. The new code contains a quote, which
        // goes through as a value.
        QCOMPARE(CariKodDegistir(o.c(), QStringLiteral("ESKİ"), yeni), KodDegisSonucu::Tamam);
        const kp::db::Params p{{QStringLiteral("K"), yeni}};
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM CARILER WHERE MKODU=:K"), p), 1);
        for (const char* s : {"SELECT COUNT(*) FROM REZERVAS WHERE CARIKODU=:K",
                              "SELECT COUNT(*) FROM BERABER WHERE CARIKODU=:K",
                              "SELECT COUNT(*) FROM CARIISL WHERE KODU=:K",
                              "SELECT COUNT(*) FROM GIDEN WHERE CARIKODU=:K",
                              "SELECT COUNT(*) FROM GIDENBERABER WHERE CARIKODU=:K",
                              "SELECT COUNT(*) FROM IPTAL WHERE CARIKODU=:K"})
            QVERIFY2(o.say(QString::fromLatin1(s), p) == 1, s);
        // The invoice row keeps the old lowercase code in both of its columns.
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM EFATURA WHERE MKODU='eski' AND CARIKODU='eski'")), 1);

        // refusals
        QCOMPARE(CariKodDegistir(o.c(), yeni, QStringLiteral("başka")), KodDegisSonucu::KodYok);
        // The account's own code in another letter case is refused in the same way.
        QCOMPARE(CariKodDegistir(o.c(), yeni, QStringLiteral("o'tur")), KodDegisSonucu::KodYok);
        // An empty code on either side gives IkiKodGerekli before any lookup.
        QCOMPARE(CariKodDegistir(o.c(), yeni, QString()), KodDegisSonucu::IkiKodGerekli);
        QCOMPARE(CariKodDegistir(o.c(), QString(), QStringLiteral("X")), KodDegisSonucu::IkiKodGerekli);
        // Merging into a code that no account has gives KodYok.
        QCOMPARE(CariBirlestir(o.c(), yeni, QStringLiteral("YOK")), KodDegisSonucu::KodYok);

        // merge into BAŞKA: the postings move, the source row stays, balances add up
        o.hareket(QStringLiteral("BAŞKA"), QStringLiteral("5"), {});
        // The merge moves the source's postings onto BAŞKA. After the refresh, BAŞKA has 10 + 5 =
        // 15, and the source row stays with a balance of 0.
        QCOMPARE(CariBirlestir(o.c(), yeni, QStringLiteral("başka")), KodDegisSonucu::Tamam);
        CariBakiyeYenile(o.c());
        QCOMPARE(Para::fromVariant(o.c().scalar(QStringLiteral("SELECT BAKIYE FROM CARILER WHERE MKODU='BAŞKA'"))),
                 para("15"));
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM CARILER WHERE MKODU=:K AND BAKIYE=0"), p), 1);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM REZERVAS WHERE CARIKODU='BAŞKA'")), 1);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM IPTAL WHERE CARIKODU='BAŞKA'")), 1);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM EFATURA WHERE MKODU='eski'")), 1);
        // into itself: nothing changes, success
        QCOMPARE(CariBirlestir(o.c(), QStringLiteral("BAŞKA"), QStringLiteral("BAŞKA")), KodDegisSonucu::Tamam);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM CARIISL WHERE KODU='BAŞKA'")), 2);
    }

    // A failure in the fourth statement (the postings) leaves every table as it was.
    void kodDegistirHatasiGeriAlir() {
        KP_REQUIRE_DB(db);
        CariOrtami o(db);
        o.cari(QStringLiteral("ESKI"));
        o.hareket(QStringLiteral("ESKI"), QStringLiteral("10"), {});
        o.beraber(o.rezervasyon(QStringLiteral("ESKI"), QStringLiteral("R")), QStringLiteral("ESKI"));
        // PostgreSQL needs a trigger function to raise an error, while SQLite raises inside the
        // trigger body. Both make every UPDATE on CARIISL fail.
        if (db.isPostgres()) {
            o.c().exec(QStringLiteral("CREATE FUNCTION deneme_hatasi() RETURNS trigger AS $f$ BEGIN "
                                      "RAISE EXCEPTION 'deneme hatasi'; END $f$ LANGUAGE plpgsql"));
            o.c().exec(QStringLiteral("CREATE TRIGGER TR_DENEME BEFORE UPDATE ON CARIISL FOR EACH ROW "
                                      "EXECUTE FUNCTION deneme_hatasi()"));
        } else {
            o.c().exec(QStringLiteral("CREATE TRIGGER TR_DENEME BEFORE UPDATE ON CARIISL BEGIN "
                                      "SELECT RAISE(ABORT, 'deneme hatasi'); END"));
        }
        // The same trigger is tested under the rename and under the merge. HEDEF is created only
        // for the merge, which needs an existing target.
        for (bool birlestir : {false, true}) {
            if (birlestir)
                o.cari(QStringLiteral("HEDEF"));
            QString hata;
            const KodDegisSonucu s = birlestir ? CariBirlestir(o.c(), QStringLiteral("ESKI"), QStringLiteral("HEDEF"), &hata)
                                               : CariKodDegistir(o.c(), QStringLiteral("ESKI"), QStringLiteral("YENI"), &hata);
            QCOMPARE(s, KodDegisSonucu::Hata);
            // The error text is returned through the out parameter and carries the trigger's
            // message.
            QVERIFY2(hata.contains(QStringLiteral("deneme hatasi")), qPrintable(hata));
            QVERIFY(!o.c().inTransaction());
            // The CARILER, REZERVAS and BERABER rows still hold ESKI. Statements run before the
            // failing one on CARIISL were undone with it.
            QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM CARILER WHERE MKODU='ESKI'")), 1);
            QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM REZERVAS WHERE CARIKODU='ESKI'")), 1);
            QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM BERABER WHERE CARIKODU='ESKI'")), 1);
        }
    }

    // Two workstations save a new card with one code at the same moment: one is stored, the
    // other is refused with the duplicate message (never an SQL error).
    void ikiIstasyonAyniKod() {
        KP_REQUIRE_DB(db);
        CariOrtami o(db);
        CariKayitSonucu ikinci;
        // The first station's save runs inside this open transaction, so its row is not yet
        // committed when the second station saves.
        kp::db::Transaction ilk(o.c());
        QVERIFY(CariKaydet(o.c(), kart(QStringLiteral("AYNI")), 0).tamam);   // joins `ilk`: not committed yet
        // IkiIstasyon runs the lambda on a second connection and returns a failure text, where
        // empty means none.
        const QString hata = kp::test::IkiIstasyon(db, ilk, [&](kp::db::Connection& c) {
            ikinci = CariKaydet(c, kart(QStringLiteral("aynı")), 0);
        });
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QVERIFY(!ikinci.tamam);
        // The second save, under the same code in another letter case, ends with the
        // duplicate-code message rather than a database error.
        QCOMPARE(ikinci.mesaj, KodKullanilmisMesaji);
        // Exactly one card is stored.
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM CARILER")), 1);
    }
};

// The tests need no GUI, so a core application is enough.
QTEST_GUILESS_MAIN(tst_Cari)
#include "tst_cari.moc"
