// An account deleted, renamed, merged or given a new code on its card at one desk while another
// desk writes a posting on it (by hand, as the cash desk's collection, or as the check-out's
// credit): the two wait for each other, so no posting is left under a code that names no
// account. A rename or merge and the lists that write what it rewrites (the bulk check-out's
// list, the balance list) wait for each other, never in a circle.
#include "tests/accounts/kasa_ortami.h"
#include "tests/fixtures/iki_istasyon.h"
#include "tests/fixtures/kart_okuma.h"
#include "tests/fixtures/testdb.h"

#include "accounts/cari.h"
#include "accounts/cikis.h"
#include "accounts/stokkoddegis.h"
#include "platform/db/dialect.h"
#include "platform/ui/scripted_messages.h"
#include "stays/toplucheckout.h"

#include <QComboBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest/QTest>

namespace {

const QString Hesap = QStringLiteral("AC01");

// The codes of a query's rows, joined by commas in the query's order.
QString kodlar(kp::db::Connection& c, const QString& sql) {
    QStringList l;
    QSqlQuery q = c.select(sql);
    while (q.next())
        l << q.value(0).toString();
    return l.join(QLatin1Char(','));
}

// Another desk holds a row until its transaction ends.
void satiriTut(kp::db::Connection& c, const QString& tablo, qint64 id) {
    c.scalar(QStringLiteral("SELECT ID FROM %1 WHERE ID = :I").arg(tablo) + c.dialect().forUpdate(),
             {{QStringLiteral("I"), id}});
}

} // namespace

class tst_CariEszamanli : public QObject {
    Q_OBJECT
private Q_SLOTS:

    // yazan: "el" the posting window's save, "kasa" the cash desk's collection, "cikis" the
    // check-out of a stay billed to the account with 200 moved to credit. degistiren: "sil" the
    // account list's delete, "kod" the rename to AC02, "birlestir" the merge into HEDEF, "kart"
    // the card's code change to AC02. Expected: the change's refusal ("" done), the posting's
    // refusal ("" written), the accounts after, and the code the posting stands under.
    void hesapVeHareket_data() {
        QTest::addColumn<QString>("yazan");
        QTest::addColumn<QString>("degistiren");
        QTest::addColumn<bool>("hareketOnce");
        QTest::addColumn<QString>("degisimReddi");
        QTest::addColumn<QString>("hareketReddi");
        QTest::addColumn<QString>("hesaplar");
        QTest::addColumn<QString>("hareketKodu");
        const QString yok = CariYokMesaji(Hesap);
        QTest::newRow("posting first, delete") << "el" << "sil" << true << BakiyesiVarMesaji << "" << "AC01,HEDEF" << "AC01";
        QTest::newRow("posting first, rename") << "el" << "kod" << true << "" << "" << "AC02,HEDEF" << "AC02";
        QTest::newRow("posting first, merge") << "el" << "birlestir" << true << "" << "" << "AC01,HEDEF" << "HEDEF";
        QTest::newRow("posting first, card's code") << "el" << "kart" << true << KodKilitliMesaji << "" << "AC01,HEDEF"
                                                    << "AC01";
        QTest::newRow("delete first, posting") << "el" << "sil" << false << "" << yok << "HEDEF" << "";
        QTest::newRow("rename first, posting") << "el" << "kod" << false << "" << yok << "AC02,HEDEF" << "";
        QTest::newRow("card's code first, posting") << "el" << "kart" << false << "" << yok << "AC02,HEDEF" << "";
        // Guard: after a merge the source account is still there and takes the posting.
        QTest::newRow("merge first, posting") << "el" << "birlestir" << false << "" << "" << "AC01,HEDEF" << "AC01";
        QTest::newRow("collection first, delete") << "kasa" << "sil" << true << BakiyesiVarMesaji << "" << "AC01,HEDEF"
                                                  << "AC01";
        QTest::newRow("collection first, rename") << "kasa" << "kod" << true << "" << "" << "AC02,HEDEF" << "AC02";
        QTest::newRow("delete first, collection") << "kasa" << "sil" << false << "" << yok << "HEDEF" << "";
        QTest::newRow("rename first, collection") << "kasa" << "kod" << false << "" << yok << "AC02,HEDEF" << "";
        QTest::newRow("check-out first, delete") << "cikis" << "sil" << true << BakiyesiVarMesaji << "" << "AC01,HEDEF"
                                                 << "AC01";
        // Guard: the merge rewrites the stay after the check-out, and its posting with it.
        QTest::newRow("check-out first, merge") << "cikis" << "birlestir" << true << "" << "" << "AC01,HEDEF" << "HEDEF";
        QTest::newRow("rename first, check-out") << "cikis" << "kod" << false << "" << yok << "AC02,HEDEF" << "";
    }
    void hesapVeHareket() {
        QFETCH(QString, yazan);
        QFETCH(QString, degistiren);
        QFETCH(bool, hareketOnce);
        QFETCH(QString, degisimReddi);
        QFETCH(QString, hareketReddi);
        QFETCH(QString, hesaplar);
        QFETCH(QString, hareketKodu);
        KP_REQUIRE_DB(db);
        KasaOrtami o(db);
        o.cari(Hesap);
        o.cari(QStringLiteral("HEDEF"));
        const qint64 hesapId = o.c().scalar(QStringLiteral("SELECT ID FROM CARILER WHERE MKODU = :K"),
                                            {{QStringLiteral("K"), Hesap}})
                                   .toLongLong();
        qint64 konaklama = 0;
        if (yazan == QLatin1String("cikis")) {
            o.oda(QStringLiteral("101"));
            konaklama = o.konaklama(QStringLiteral("101"), QStringLiteral("Ali Veli"), o.gun.addDays(-2), 2,
                                    QStringLiteral("100"), QStringLiteral("C"), QStringLiteral("ACENTA"));
            o.c().exec(QStringLiteral("UPDATE REZERVAS SET CARIKODU = :K"), {{QStringLiteral("K"), Hesap}});
            o.satir(konaklama, QStringLiteral("01"), QStringLiteral("-200"));
            o.satir(konaklama, QStringLiteral("92"), QStringLiteral("200"));
        }
        // The card as F8 read it, before either desk began.
        kp::db::ShownRow kart = kp::test::cariOkunan(o.c(), hesapId);
        kp::ui::ScriptedMessages msgs;

        // The posting, at the desk whose connection is `c`: its refusal, "" when written.
        auto yaz = [&](kp::db::Connection& c) -> QString {
            TDMSTOK dm(&c, &c);
            if (yazan == QLatin1String("el")) {
                CariHareket h;
                h.KODU = Hesap;
                h.TARIH = o.gun;
                h.VADE = o.gun;
                h.BORC = P("100");
                h.KULLANICI = QStringLiteral("resepsiyon");
                return CariHareketKaydet(dm, h);
            }
            if (yazan == QLatin1String("kasa")) {
                KasaHareketi h = KasaOrtami::hareketi(KasaIslemCinsi::CariTahsilat, QStringLiteral("90"), "300");
                h.cariKodu = Hesap;
                return KasaHareketKaydet(dm, h) ? QString() : msgs.texts().join(QLatin1Char('|'));
            }
            const CikisSonucu s = CikisYap(dm, konaklama, false);
            return s.durum == CikisDurumu::Tamam ? QString() : s.mesaj;
        };
        // The change, at this desk: its refusal, "" when done.
        auto degistir = [&]() -> QString {
            if (degistiren == QLatin1String("sil"))
                return CariSil(o.c(), hesapId);
            if (degistiren == QLatin1String("kart")) {
                QMap<QString, QVariant> d = kart.shown;
                d.insert(QStringLiteral("MKODU"), QStringLiteral("AC02"));
                const CariKayitSonucu s = CariKaydet(o.c(), d, hesapId, &kart);
                return s.tamam ? QString() : s.mesaj;
            }
            QString hata;
            const KodDegisSonucu s = degistiren == QLatin1String("kod")
                                         ? CariKodDegistir(o.c(), Hesap, QStringLiteral("AC02"), &hata)
                                         : CariBirlestir(o.c(), Hesap, QStringLiteral("HEDEF"), &hata);
            return s == KodDegisSonucu::Tamam ? QString() : QStringLiteral("%1 %2").arg(int(s)).arg(hata);
        };

        QString degisim, hareket, hata;
        if (hareketOnce) {
            hata = kp::test::BaskaIstasyonTutarken(db, [&](kp::db::Connection& c) { hareket = yaz(c); },
                                                   [&] { degisim = degistir(); });
        } else {
            kp::db::Transaction ilk(o.c());
            degisim = degistir();
            hata = kp::test::IkiIstasyon(db, ilk, [&](kp::db::Connection& c) { hareket = yaz(c); });
        }
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QCOMPARE(degisim, degisimReddi);
        QCOMPARE(hareket, hareketReddi);
        QVERIFY(!o.c().inTransaction());
        QCOMPARE(kodlar(o.c(), QStringLiteral("SELECT MKODU FROM CARILER ORDER BY MKODU")), hesaplar);
        QCOMPARE(kodlar(o.c(), QStringLiteral("SELECT KODU FROM CARIISL")), hareketKodu);
        // A refused collection leaves no cash line; a refused check-out leaves the stay in house.
        if (yazan == QLatin1String("kasa"))
            QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL")), hareketReddi.isEmpty() ? 1 : 0);
        if (yazan == QLatin1String("cikis"))
            QCOMPARE(o.c().scalar(QStringLiteral("SELECT DURUM FROM REZERVAS")).toString(),
                     hareketReddi.isEmpty() ? QStringLiteral("G") : QStringLiteral("C"));
    }

    // The bulk check-out's list opens over two stays billed to the account that leave today,
    // the older rewritten since (so a rewrite of the table meets it last), while another desk
    // renames or merges the account and a third holds the older stay: the list waits for the
    // third desk, the rename for the list, and both finish.
    void kodDegisimiTopluCikisListesiyle_data() {
        QTest::addColumn<bool>("birlestir");
        QTest::addColumn<QString>("yeniKod");
        QTest::newRow("rename") << false << "AC02";
        QTest::newRow("merge") << true << "HEDEF";
    }
    void kodDegisimiTopluCikisListesiyle() {
        QFETCH(bool, birlestir);
        QFETCH(QString, yeniKod);
        KP_REQUIRE_DB(db);
        KasaOrtami o(db);
        o.cari(Hesap);
        o.cari(QStringLiteral("HEDEF"));
        o.oda(QStringLiteral("101"));
        o.oda(QStringLiteral("102"));
        const qint64 eski = o.konaklama(QStringLiteral("101"), QStringLiteral("Ali Veli"), o.gun.addDays(-2), 2,
                                        QStringLiteral("100"), QStringLiteral("C"), QStringLiteral("ACENTA"));
        const qint64 yeni = o.konaklama(QStringLiteral("102"), QStringLiteral("Ayşe Kaya"), o.gun.addDays(-2), 2,
                                        QStringLiteral("100"), QStringLiteral("C"), QStringLiteral("ACENTA"));
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET CARIKODU = :K"), {{QStringLiteral("K"), Hesap}});
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET COUTNOTU = 'fatura cariye' WHERE ID = :I"),
                   {{QStringLiteral("I"), eski}});
        kp::ui::ScriptedMessages m;
        QList<qint64> adaylar;
        KodDegisSonucu sonuc = KodDegisSonucu::Hata;
        QString degisimHatasi;
        const QString hata = kp::test::UcIstasyon(
            db, [&](kp::db::Connection& c) { satiriTut(c, QStringLiteral("REZERVAS"), eski); },
            [&] {
                TFTopluCheckOut f;
                f.Hazirla();
                adaylar = f.Adaylar();
            },
            [&](kp::db::Connection& c) {
                sonuc = birlestir ? CariBirlestir(c, Hesap, yeniKod, &degisimHatasi)
                                  : CariKodDegistir(c, Hesap, yeniKod, &degisimHatasi);
            });
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QCOMPARE(m.texts(), QStringList());
        QVERIFY2(sonuc == KodDegisSonucu::Tamam, qPrintable(degisimHatasi));
        QCOMPARE(adaylar, (QList<qint64>{eski, yeni}));
        QCOMPARE(kodlar(o.c(), QStringLiteral("SELECT CARIKODU FROM REZERVAS ORDER BY ID")), yeniKod + QLatin1Char(',') + yeniKod);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM REZERVAS WHERE AN_BAK = 0")), 2);
        QVERIFY(!o.c().inTransaction());
    }

    // The merge of an account into another at this desk while another desk opens the balance
    // list (which recomputes every account's balance) and a third holds the source account,
    // rewritten since (so the recompute's rewrite of the table meets it last): both finish.
    void birlestirmeBakiyeListesiyle() {
        KP_REQUIRE_DB(db);
        KasaOrtami o(db);
        o.cari(Hesap);
        o.cari(QStringLiteral("HEDEF"));
        o.c().exec(QStringLiteral("INSERT INTO CARIISL (KODU, TARIH, BORC, ALACAK) VALUES (:K, :T, 100, 0)"),
                   {{QStringLiteral("K"), Hesap}, {QStringLiteral("T"), o.gun}});
        o.c().exec(QStringLiteral("UPDATE CARILER SET UNVAN = 'Mavi Tur Ltd' WHERE MKODU = :K"), {{QStringLiteral("K"), Hesap}});
        const qint64 kaynak = o.c().scalar(QStringLiteral("SELECT ID FROM CARILER WHERE MKODU = :K"),
                                           {{QStringLiteral("K"), Hesap}})
                                  .toLongLong();
        kp::ui::ScriptedMessages m;
        TFstokKodDegis f;
        f.show();
        auto sec = [](QComboBox* k, const QString& kod) { k->setCurrentIndex(k->findData(kod)); };
        sec(f.AktarilacakTaxt, Hesap);
        sec(f.GelecekText, QStringLiteral("HEDEF"));
        m.answerYes();
        const QString hata = kp::test::UcIstasyon(
            db, [&](kp::db::Connection& c) { satiriTut(c, QStringLiteral("CARILER"), kaynak); },
            [&] { f.btn_koddegis->click(); }, [&](kp::db::Connection& c) { CariBakiyeYenile(c); });
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QCOMPARE(m.texts().last(), QStringLiteral("Kod değiştirme işlemi başarıyla tamamlandı."));
        QCOMPARE(kodlar(o.c(), QStringLiteral("SELECT KODU FROM CARIISL")), QStringLiteral("HEDEF"));
        QVERIFY(!o.c().inTransaction());
        KP_VERIFY_NO_UNEXPECTED(m);
    }
};

QTEST_MAIN(tst_CariEszamanli)
#include "tst_carieszamanli.moc"
