// Changes to saved invoices: who may run which command on which invoice, zeroing, deleting,
// the identity number, the cash approval of a batch.
#include "tests/fixtures/testdb.h"
#include "tests/accounts/fatura_ortami.h"

#include "accounts/faturaislem.h"
#include "platform/db/dberror.h"
#include "platform/db/row_update.h"

#include <QSqlQuery>
#include <QtTest/QTest>

using kp::Para;

namespace {
// Saves one invoice under the given number and cash desk with a single line (rate 10, quantity 1,
// price 112, tax 2) and returns its ID; the desk defaults to NAKİT.
qint64 fatura(FaturaOrtami& o, const QString& no, const QString& kasa = QStringLiteral("NAKİT")) {
    FaturaBasligi b = FaturaOrtami::baslik(no);
    b.KASA = kasa;
    const FaturaKayitSonucu r = o.kaydet(b, {FaturaOrtami::satir("Oda", "10", "1", "112", "2")});
    return r.id;
}
}

// Calls the invoice functions directly on the test database connection, with no list window, and
// checks the stored rows afterwards.
class tst_FaturaIslem : public QObject {
    Q_OBJECT
private Q_SLOTS:

    // Each row gives the user exactly one right and says whether the cash-account mode is on,
    // whether the invoice is dated the day before and whether it is marked sent. Per the rows,
    // sending needs EKLE and no cash-account mode. Zeroing needs the same, plus today's date and
    // not yet sent. Deleting needs SIL, today and not sent, and the identity change needs DUZELT,
    // today and not sent. A DUZELT desk change and an EKLE approval are still allowed on a sent
    // invoice of the day before.
    void komutSerbest_data() {
        QTest::addColumn<int>("komut");
        QTest::addColumn<QString>("hak");        // the only right the user has
        QTest::addColumn<bool>("hesapModu");
        QTest::addColumn<bool>("dunku");
        QTest::addColumn<bool>("gonderildi");
        QTest::addColumn<bool>("serbest");
        // QTest columns hold plain ints here, so each command is kept as its int and cast back to
        // FaturaKomutu in the test.
        const int G = int(FaturaKomutu::Gonderildi), Z = int(FaturaKomutu::Sifirla), S = int(FaturaKomutu::Sil),
                  K = int(FaturaKomutu::KasaDegis), T = int(FaturaKomutu::TcDegis), O = int(FaturaKomutu::KasaOnayi);
        QTest::newRow("gonderildi EKLE") << G << "EKLE" << false << false << false << true;
        QTest::newRow("gonderildi hak yok") << G << "SIL" << false << false << false << false;
        QTest::newRow("gonderildi cari modu") << G << "EKLE" << true << false << false << false;
        QTest::newRow("sifirla bugun") << Z << "EKLE" << false << false << false << true;
        QTest::newRow("sifirla dunku") << Z << "EKLE" << false << true << false << false;
        QTest::newRow("sifirla gonderilmis") << Z << "EKLE" << false << false << true << false;
        QTest::newRow("sifirla cari modu") << Z << "EKLE" << true << false << false << false;
        QTest::newRow("sil SIL") << S << "SIL" << false << false << false << true;
        QTest::newRow("sil EKLE yetmez") << S << "EKLE" << false << false << false << false;
        QTest::newRow("sil dunku") << S << "SIL" << false << true << false << false;
        QTest::newRow("sil gonderilmis") << S << "SIL" << false << false << true << false;
        QTest::newRow("kasa DUZELT dunku") << K << "DUZELT" << false << true << true << true;
        QTest::newRow("kasa hak yok") << K << "EKLE" << false << false << false << false;
        QTest::newRow("tc bugun") << T << "DUZELT" << false << false << false << true;
        QTest::newRow("tc dunku") << T << "DUZELT" << false << true << false << false;
        QTest::newRow("tc gonderilmis") << T << "DUZELT" << false << false << true << false;
        QTest::newRow("onay EKLE") << O << "EKLE" << false << true << true << true;
        QTest::newRow("onay hak yok") << O << "DUZELT" << false << false << false << false;
    }
    void komutSerbest() {
        QFETCH(int, komut);
        QFETCH(QString, hak);
        QFETCH(bool, hesapModu);
        QFETCH(bool, dunku);
        QFETCH(bool, gonderildi);
        QFETCH(bool, serbest);
        tkullanici k;
        k.EKLE = hak == "EKLE";
        k.SIL = hak == "SIL";
        k.DUZELT = hak == "DUZELT";
        const QDate bugun(2025, 6, 15);
        // The state carries ID 5 so that only the rights, mode, date and sent flag decide the
        // result.
        FaturaDurumu f{5, dunku ? bugun.addDays(-1) : bugun, gonderildi ? FaturaGonderildi : FaturaYeniDurum};
        QCOMPARE(FaturaKomutuSerbest(FaturaKomutu(komut), f, k, hesapModu, bugun), serbest);
        // ID 0 stands for no invoice selected, so every command must then be refused, even with
        // the right and a date of today.
        f.id = 0;
        QVERIFY(!FaturaKomutuSerbest(FaturaKomutu(komut), f, k, hesapModu, bugun));
    }

    // Zeroing keeps the number, the tax-included total and the 10% VAT column. It sets the grand
    // total to zero, the amount in words to "0" and writes the cancellation note. It deletes only
    // this invoice's lines; the second invoice keeps its one line.
    void sifirla() {
        KP_REQUIRE_DB(db);
        FaturaOrtami o(db);
        const qint64 id = fatura(o, "EAF2025000000001");
        const qint64 baska = fatura(o, "EAF2025000000002");
        // The row as just read is the basis the function checks the stored row against before it
        // writes.
        FaturaSifirla(db.conn(), id, kp::db::readRow(db.conn(), "EFATURA", "ID", id));
        QSqlQuery q = db.conn().select("SELECT FaturaNo, GenelToplam, VergilerDahilToplam, KDV10Tutar, YaziylaTutar, Note, Unvan "
                                       "FROM EFATURA WHERE ID = :I", {{"I", id}});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("EAF2025000000001"));
        QCOMPARE(Para::fromVariant(q.value(1)), Para());
        QCOMPARE(Para::fromVariant(q.value(2)), Para::fromInt(112));
        QCOMPARE(Para::fromVariant(q.value(3)), Para::fromInt(10));
        QCOMPARE(q.value(4).toString(), QStringLiteral("0"));
        QCOMPARE(q.value(5).toString(), QStringLiteral("Bu fatura İptal edildi"));
        QCOMPARE(q.value(6).toString(), QStringLiteral("Ahmet  Kaya"));
        QCOMPARE(db.conn().scalar("SELECT COUNT(*) FROM EFATURAICI WHERE FaturaId = :I", {{"I", QString::number(id)}}).toInt(), 0);
        QCOMPARE(db.conn().scalar("SELECT COUNT(*) FROM EFATURAICI WHERE FaturaId = :I", {{"I", QString::number(baska)}}).toInt(), 1);
    }

    // Deleting one of two invoices must leave the other invoice and its line, and write a LOG row
    // naming the SIL action, the table and the invoice number.
    void sil() {
        KP_REQUIRE_DB(db);
        FaturaOrtami o(db);
        const qint64 id = fatura(o, "EAF2025000000001");
        fatura(o, "EAF2025000000002");
        // The last argument is the user name recorded in the LOG row.
        FaturaSil(db.conn(), id, kp::db::readRow(db.conn(), "EFATURA", "ID", id), "Ayşe Yılmaz");
        QCOMPARE(o.say("EFATURA"), 1);
        QCOMPARE(o.say("EFATURAICI"), 1);
        QSqlQuery q = db.conn().select("SELECT KAYITNO, ISLEM, TABLO, KULLANICI, DEGISIKLIK FROM LOG");
        QVERIFY(q.next());
        QCOMPARE(q.value(1).toString(), QStringLiteral("SIL"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("EFATURA"));
        QVERIFY(q.value(4).toString().contains(QStringLiteral("FaturaNo :EAF2025000000001")));
    }

    void tcDegis() {
        KP_REQUIRE_DB(db);
        FaturaOrtami o(db);
        const qint64 id = fatura(o, "EAF2025000000001");
        // An empty tax number clears AliciVKN while the identity number and the title are written.
        FaturaTcDegis(db.conn(), id, PerakendeTc, {}, "Kaya Ahmet", kp::db::readRow(db.conn(), "EFATURA", "ID", id));
        QSqlQuery q = db.conn().select("SELECT TcKimlikNo, AliciVKN, Unvan FROM EFATURA WHERE ID = :I", {{"I", id}});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), PerakendeTc);
        QCOMPARE(q.value(1).toString(), QString());
        QCOMPARE(q.value(2).toString(), QStringLiteral("Kaya Ahmet"));
    }

    // Two desks with the invoice's dialogs open: a changed column of the other desk refuses, a
    // column the dialog leaves as read is not written. The identity change is refused once
    // anything of the invoice changed since it was read.
    void ikiMasaDegisikligi() {
        KP_REQUIRE_DB(db);
        FaturaOrtami o(db);
        const qint64 id = fatura(o, "EAF2025000000001");
        const QMap<QString, QVariant> okunan = kp::db::readRow(db.conn(), "EFATURA", "ID", id);
        // The first desk change succeeds because the row still matches what was read.
        FaturaKasaDegis(db.conn(), id, "KREDİ KARTI", okunan);
        bool reddedildi = false;
        try {
            // The same stale read now differs in KASA, so the change is refused with an exception
            // whose text is ChangedRowMessage.
            FaturaKasaDegis(db.conn(), id, "NAKİT 2", okunan);
        } catch (const std::exception& e) {
            reddedildi = QString::fromUtf8(e.what()) == kp::db::ChangedRowMessage;
        }
        QVERIFY(reddedildi);
        reddedildi = false;
        try {
            // Refused too: the identity change compares the whole row, and KASA changed since the
            // read, even though the identity columns did not.
            FaturaTcDegis(db.conn(), id, PerakendeTc, okunan.value("ALICIVKN").toString(), "Kaya Ahmet", okunan);
        } catch (const std::exception& e) {
            reddedildi = QString::fromUtf8(e.what()) == kp::db::ChangedRowMessage;
        }
        QVERIFY(reddedildi);
        // A fresh read makes the identity change go through while keeping the desk written
        // earlier.
        const QMap<QString, QVariant> yeniden = kp::db::readRow(db.conn(), "EFATURA", "ID", id);
        FaturaTcDegis(db.conn(), id, PerakendeTc, yeniden.value("ALICIVKN").toString(), "Kaya Ahmet", yeniden);
        QSqlQuery q = db.conn().select("SELECT KASA, TcKimlikNo, Unvan FROM EFATURA WHERE ID = :I", {{"I", id}});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("KREDİ KARTI"));
        QCOMPARE(q.value(1).toString(), PerakendeTc);
        QCOMPARE(q.value(2).toString(), QStringLiteral("Kaya Ahmet"));
        // The cash-desk dialog still holding the row as read before the identity change writes
        // its own column only: the title written since stays.
        FaturaKasaDegis(db.conn(), id, "BANKA", yeniden);
        q = db.conn().select("SELECT KASA, Unvan FROM EFATURA WHERE ID = :I", {{"I", id}});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("BANKA"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("Kaya Ahmet"));
    }

    void kasaOnayi() {
        KP_REQUIRE_DB(db);
        FaturaOrtami o(db);
        QList<qint64> nakit;
        for (int i = 1; i <= 5; ++i)
            nakit << fatura(o, QStringLiteral("EAF202500000000%1").arg(i), i == 3 ? "KREDİ KARTI" : "NAKİT");
        // batch: unapproved NAKİT invoices up to the fourth ID
        const QList<qint64> parti = KasaOnayListesi(db.conn(), "NAKİT", nakit[3]);
        // The third invoice is left out for its desk (KREDİ KARTI) and the fifth because it lies
        // past the ID limit.
        QCOMPARE(parti, (QList<qint64>{nakit[0], nakit[1], nakit[3]}));
        // The text joins the first and last entries as "date-number" with " - ", then adds the
        // note after a space.
        const QString metin = KasaOnayMetni(KasaOnayGirisi(QDate(2025, 6, 15), "EAF2025000000001"),
                                            KasaOnayGirisi(QDate(2025, 6, 15), "EAF2025000000004"),
                                            "15.06.2025 bankaya yatan. ayse");
        QCOMPARE(metin, QStringLiteral("15.06.2025-EAF2025000000001 - 15.06.2025-EAF2025000000004 15.06.2025 bankaya yatan. ayse"));
        // KasaOnayla returns the IDs it approved itself; with no other desk involved, that is the
        // whole batch.
        QCOMPARE(KasaOnayla(db.conn(), parti, metin), parti);
        QCOMPARE(db.conn().scalar("SELECT COUNT(*) FROM EFATURA WHERE WebSite = :M", {{"M", metin}}).toInt(), 3);
        // The two invoices left out of the batch still hold 'KontrolEt' in WebSite.
        QCOMPARE(db.conn().scalar("SELECT COUNT(*) FROM EFATURA WHERE WebSite = 'KontrolEt'").toInt(), 2);
        // Approved invoices are no longer offered, so the same batch query comes back empty.
        QVERIFY(KasaOnayListesi(db.conn(), "NAKİT", nakit[3]).isEmpty());
        KasaOnaysizYap(db.conn(), nakit[0], kp::db::readRow(db.conn(), "EFATURA", "ID", nakit[0]));
        // With the limit moved to the fifth ID, the batch is the invoice made unapproved again
        // plus the fifth; the second and fourth stay approved.
        QCOMPARE(KasaOnayListesi(db.conn(), "NAKİT", nakit[4]), (QList<qint64>{nakit[0], nakit[4]}));
    }
};

// The tests open no window, so they run under a core application.
QTEST_GUILESS_MAIN(tst_FaturaIslem)
#include "tst_faturaislem.moc"
