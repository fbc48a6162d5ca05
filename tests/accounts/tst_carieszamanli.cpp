// An account deleted, renamed, merged or given a new code on its card at one desk while another
// desk writes a posting on it (by hand, as the cash desk's collection, or as the check-out's
// credit): the two wait for each other, so no posting is left under a code that names no
// account. The same for a booking, a stay's companion or a restored booking written with the
// account's code while it is renamed or merged. A rename or merge and the lists that write what
// it rewrites (the bulk check-out's list, the balance list) wait for each other, never in a
// circle.
#include "tests/accounts/kasa_ortami.h"
#include "tests/fixtures/iki_istasyon.h"
#include "tests/fixtures/kart_okuma.h"
#include "tests/fixtures/testdb.h"

#include "accounts/cari.h"
#include "accounts/cikis.h"
#include "accounts/kasa.h"
#include "accounts/stokkoddegis.h"
#include "platform/db/dialect.h"
#include "platform/ui/scripted_messages.h"
#include "reservations/rezberaber.h"
#include "reservations/rezervaskaydet.h"
#include "reservations/rezislem.h"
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

// AC1 renamed to AC2 (`birlestir`: merged into the account AC2) at the desk of `c`.
KodDegisSonucu kodDegistir(kp::db::Connection& c, bool birlestir, QString* hata) {
    return birlestir ? CariBirlestir(c, QStringLiteral("AC1"), QStringLiteral("AC2"), hata)
                     : CariKodDegistir(c, QStringLiteral("AC1"), QStringLiteral("AC2"), hata);
}

// A hotel where the account AC1 bills a cancelled booking (room 101) and a stay in house (room
// 104), beside a reservation without an account (room 103) as its card read it, and the writes
// that put an account code on a booking, a stay's companion or a restored booking.
struct YazimOrtami : KasaOrtami {
    static constexpr qint64 IptalNo = 5000;
    qint64 rezNo = 0, konakNo = 0;
    RezervasDegerleri kartOkunan;

    // `hedef`: the account AC2 too, to merge AC1 into.
    explicit YazimOrtami(kp::test::TestDb& db, bool hedef = false) : KasaOrtami(db) {
        cari(QStringLiteral("AC1"));
        if (hedef)
            cari(QStringLiteral("AC2"));
        for (const char* no : {"101", "102", "103", "104", "105"})
            oda(QString::fromLatin1(no), QStringLiteral("BOŞ"));
        c().exec(QStringLiteral("INSERT INTO IPTAL (ID, ADSOYADI, ODANO, RGTAR, RCITAR, KKKALACAK, CARIKODU, DURUM) "
                                "VALUES (:I, 'Cem İptal', '101', :G, :C, 1, 'AC1', 'I')"),
                 {{QStringLiteral("I"), IptalNo}, {QStringLiteral("G"), gun.addDays(1)}, {QStringLiteral("C"), gun.addDays(3)}});
        rezNo = konaklama(QStringLiteral("103"), QStringLiteral("Kart Misafiri"), gun.addDays(1), 2, QStringLiteral("100"),
                          QStringLiteral("R"));
        konakNo = konaklama(QStringLiteral("104"), QStringLiteral("Ali Veli"), gun.addDays(-1), 3);
        c().exec(QStringLiteral("UPDATE REZERVAS SET CARIKODU = 'AC1', KKKALACAK = 1 WHERE ID = :I"),
                 {{QStringLiteral("I"), konakNo}});
        kartOkunan = RezervasSatiriOku(c(), rezNo);
    }

    // The write `yazan` at the desk of `dm`, with the account code `kod` as its window holds it:
    // "iptal" the restore from the cancelled list, "yeni" the reservation card's new booking,
    // "kopya" the card's copy of the reservation (its code taken over, not picked), "kart" the
    // card's edit of the reservation as it read it (a note, and `kod` picked), "yakin" the stay's
    // new companion, "toplu" the bulk entry. True when written.
    bool yaz(const QString& yazan, TDMSTOK& dm, const QString& kod) {
        if (yazan == QLatin1String("iptal"))
            return IptalGeriAl(dm, IptalNo, gun);
        if (yazan == QLatin1String("yeni") || yazan == QLatin1String("kopya") || yazan == QLatin1String("kart")) {
            const bool yeni = yazan != QLatin1String("kart");
            RezervasDegerleri gosterilen = kartOkunan;
            gosterilen.remove(QStringLiteral("ID"));
            RezervasDegerleri d = gosterilen;
            d[QStringLiteral("CARIKODU")] = kod;
            d[QStringLiteral("NOTE")] = QStringLiteral("acenta");
            RezervasKaydetAyari a;
            if (yeni) {
                d[QStringLiteral("ODANO")] = QStringLiteral("102");
                a.kopyaCarisi = yazan == QLatin1String("kopya");
            } else {
                a.okunanSatir = kartOkunan;
                a.gosterilen = gosterilen;
            }
            return RezervasKaydet(dm, yeni ? 0 : rezNo, d, a) != 0;
        }
        if (yazan == QLatin1String("yakin")) {
            BeraberKaydi k = yakin(konakNo, QStringLiteral("104"), gun);
            k.konaklama = true;
            k.CARIKODU = kod;
            k.kartGunu = gun;
            return BeraberKaydet(dm, k, QDateTime(gun, QTime(10, 0))) != 0;
        }
        TopluRezervasyon t;
        t.giris = gun.addDays(1);
        t.cikis = gun.addDays(3);
        t.adSoyadi = QStringLiteral("Ege Turizm Grubu");
        t.cariKodu = kod;
        t.odalar = {QStringLiteral("105")};
        return TopluRezervasyonKaydet(dm, t);
    }
    // A companion of the booking `rfno` in the room `oda` for two nights from `giris`.
    static BeraberKaydi yakin(qint64 rfno, const QString& oda, QDate giris) {
        BeraberKaydi k;
        k.rfno = rfno;
        k.ADSOYADI = QStringLiteral("Zeynep Veli");
        k.ODANO = oda;
        k.UYE = QStringLiteral("MİSAFİR");
        k.ODATIPI = QStringLiteral("STD");
        k.GECE = 2;
        k.RGTAR = giris;
        k.RCITAR = giris.addDays(2);
        return k;
    }
    // The account code of the row `yazan` wrote ("" when it wrote none).
    QString yazilanKod(const QString& yazan) {
        const kp::db::Params p{{QStringLiteral("I"), yazan == QLatin1String("iptal")  ? IptalNo
                                                     : yazan == QLatin1String("kart") ? rezNo
                                                                                       : konakNo}};
        if (yazan == QLatin1String("yakin"))
            return c().scalar(QStringLiteral("SELECT CARIKODU FROM BERABER WHERE RFNO = :I"), p).toString();
        if (yazan == QLatin1String("yeni") || yazan == QLatin1String("kopya") || yazan == QLatin1String("toplu"))
            return c().scalar(QStringLiteral("SELECT CARIKODU FROM REZERVAS WHERE ODANO = :O"),
                              {{QStringLiteral("O"), yazan == QLatin1String("toplu") ? QStringLiteral("105") : QStringLiteral("102")}})
                .toString();
        return c().scalar(QStringLiteral("SELECT CARIKODU FROM REZERVAS WHERE ID = :I"), p).toString();
    }
};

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

    // A payback of the account's whole credit of 200 (İade "E") at one desk, and at another desk
    // a second payback of it ("iade"), the check-out of a stay billed to the account with 200
    // moved to credit ("cikis", a posting of BORC 200) or the rename to AC02 ("kod"). A third
    // desk holds the account's row until both wait, so whoever took the program date first
    // waits at the account holding it, and the other at the date: the payback first, or the
    // other first. Both finish; the payback reads the credit as the other left it: a second
    // payback or a check-out before it leave none, and a rename before it leaves no AC01.
    void iadeVeHesap_data() {
        QTest::addColumn<QString>("diger");
        QTest::addColumn<bool>("iadeOnce");
        QTest::addColumn<bool>("iadeYazilir");   // the payback written
        QTest::addColumn<bool>("digeriYapar");   // the other desk's work done
        QTest::addColumn<QString>("red");        // the one refusal; "" none
        QTest::addColumn<QString>("kod");        // the account's code afterwards
        QTest::addColumn<QString>("bakiye");     // its balance afterwards
        const QString asar0 = IadeAlacagiAsarMesaji(kp::Para());
        QTest::newRow("two desks, one credit") << "iade" << true << true << false << asar0 << "AC01" << "0";
        QTest::newRow("payback first, check-out") << "cikis" << true << true << true << "" << "AC01" << "200";
        QTest::newRow("check-out first, payback") << "cikis" << false << false << true << asar0 << "AC01" << "0";
        QTest::newRow("payback first, rename") << "kod" << true << true << true << "" << "AC02" << "0";
        QTest::newRow("rename first, payback") << "kod" << false << false << true << CariYokMesaji(Hesap) << "AC02" << "-200";
    }
    void iadeVeHesap() {
        QFETCH(QString, diger);
        QFETCH(bool, iadeOnce);
        QFETCH(bool, iadeYazilir);
        QFETCH(bool, digeriYapar);
        QFETCH(QString, red);
        QFETCH(QString, kod);
        QFETCH(QString, bakiye);
        KP_REQUIRE_DB(db);
        if (!db.isPostgres())
            QSKIP("three desks at once run on PostgreSQL");
        KasaOrtami o(db);
        o.cari(Hesap);
        o.c().exec(QStringLiteral("INSERT INTO CARIISL (KODU, TARIH, BORC, ALACAK) VALUES (:K, :T, 0, 200)"),
                   {{QStringLiteral("K"), Hesap}, {QStringLiteral("T"), o.gun}});
        const qint64 hesapId = o.c().scalar(QStringLiteral("SELECT ID FROM CARILER WHERE MKODU = :K"),
                                            {{QStringLiteral("K"), Hesap}})
                                   .toLongLong();
        o.oda(QStringLiteral("101"));
        const qint64 konaklama = o.konaklama(QStringLiteral("101"), QStringLiteral("Ali Veli"), o.gun.addDays(-2), 2,
                                             QStringLiteral("100"), QStringLiteral("C"), QStringLiteral("ACENTA"));
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET CARIKODU = :K"), {{QStringLiteral("K"), Hesap}});
        o.satir(konaklama, QStringLiteral("01"), QStringLiteral("-200"));
        o.satir(konaklama, QStringLiteral("92"), QStringLiteral("200"));
        kp::ui::ScriptedMessages msgs;

        // The payback of 200 at the desk of `dm`: true when written.
        auto iadeEt = [&](TDMSTOK& dm) {
            KasaHareketi h = KasaOrtami::hareketi(KasaIslemCinsi::CariTahsilat, QStringLiteral("90"), "200");
            h.IADE = QStringLiteral("E");
            h.cariKodu = Hesap;
            h.RECID = CariTahsilatRecid;
            return KasaHareketKaydet(dm, h).has_value();
        };
        bool iadeYazildi = false, digerYapti = false;
        using Is = std::function<void(TDMSTOK&)>;
        const Is iade = [&](TDMSTOK& dm) { iadeYazildi = iadeEt(dm); };
        const Is digeri = [&](TDMSTOK& dm) {
            if (diger == QLatin1String("iade")) {
                digerYapti = iadeEt(dm);
            } else if (diger == QLatin1String("cikis")) {
                digerYapti = CikisYap(dm, konaklama, false).durum == CikisDurumu::Tamam;
            } else {
                QString hata;
                digerYapti = CariKodDegistir(*dm.bag, Hesap, QStringLiteral("AC02"), &hata) == KodDegisSonucu::Tamam;
            }
        };
        const Is& burada = iadeOnce ? iade : digeri;
        const Is& orada = iadeOnce ? digeri : iade;
        const QString hata = kp::test::UcIstasyon(
            db, [&](kp::db::Connection& c) { satiriTut(c, QStringLiteral("CARILER"), hesapId); },
            [&] { burada(*o.dm); },
            [&](kp::db::Connection& c) {
                TDMSTOK dm(&c, &c);
                orada(dm);
            });
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QCOMPARE(msgs.texts(), red.isEmpty() ? QStringList() : QStringList{red});
        QCOMPARE(iadeYazildi, iadeYazilir);
        QCOMPARE(digerYapti, digeriYapar);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL WHERE ENO = 'CARITAH'")),
                 int(iadeYazildi) + int(diger == QLatin1String("iade") && digerYapti));
        QCOMPARE(kodlar(o.c(), QStringLiteral("SELECT MKODU FROM CARILER")), kod);
        QCOMPARE(CariBakiye(o.c(), kod), P(qPrintable(bakiye)));
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM CARIISL WHERE KODU <> :K"), {{QStringLiteral("K"), kod}}), 0);
        QVERIFY(!o.c().inTransaction());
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

    // A write that puts AC1 on a row (see YazimOrtami::yaz) while another desk renames AC1 to
    // AC2 or merges it into AC2: held open first, the rename or merge waits and then rewrites the
    // row; coming second, it waits for the rename or merge and then finds the code gone (refused
    // with the changed-row text) or, after a merge, AC1 still an account. The restore takes the
    // code of the cancelled row as rewritten meanwhile. `kod` "" means refused.
    void kayitVeKodDegisimi_data() {
        QTest::addColumn<QString>("yazan");
        QTest::addColumn<bool>("birlestir");
        QTest::addColumn<bool>("yaziOnce");
        QTest::addColumn<QString>("kod");
        QTest::newRow("restore first, rename") << "iptal" << false << true << "AC2";
        QTest::newRow("rename first, restore") << "iptal" << false << false << "AC2";
        QTest::newRow("restore first, merge") << "iptal" << true << true << "AC2";
        QTest::newRow("merge first, restore") << "iptal" << true << false << "AC2";
        QTest::newRow("new booking first, rename") << "yeni" << false << true << "AC2";
        QTest::newRow("rename first, new booking") << "yeni" << false << false << "";
        QTest::newRow("new booking first, merge") << "yeni" << true << true << "AC2";
        QTest::newRow("merge first, new booking") << "yeni" << true << false << "AC1";
        // A copy's code named an account as its save began: gone under the hold, the row changed.
        QTest::newRow("copy first, rename") << "kopya" << false << true << "AC2";
        QTest::newRow("rename first, copy") << "kopya" << false << false << "";
        QTest::newRow("card edit first, rename") << "kart" << false << true << "AC2";
        QTest::newRow("rename first, card edit") << "kart" << false << false << "";
        QTest::newRow("card edit first, merge") << "kart" << true << true << "AC2";
        QTest::newRow("merge first, card edit") << "kart" << true << false << "AC1";
        QTest::newRow("stay companion first, rename") << "yakin" << false << true << "AC2";
        QTest::newRow("rename first, stay companion") << "yakin" << false << false << "";
        QTest::newRow("stay companion first, merge") << "yakin" << true << true << "AC2";
        QTest::newRow("merge first, stay companion") << "yakin" << true << false << "AC1";
        QTest::newRow("bulk entry first, rename") << "toplu" << false << true << "AC2";
        QTest::newRow("rename first, bulk entry") << "toplu" << false << false << "";
        QTest::newRow("bulk entry first, merge") << "toplu" << true << true << "AC2";
        QTest::newRow("merge first, bulk entry") << "toplu" << true << false << "AC1";
    }
    void kayitVeKodDegisimi() {
        QFETCH(QString, yazan);
        QFETCH(bool, birlestir);
        QFETCH(bool, yaziOnce);
        QFETCH(QString, kod);
        KP_REQUIRE_DB(db);
        if (!db.isPostgres())
            QSKIP("two desks at once run on PostgreSQL");
        YazimOrtami o(db, birlestir);
        kp::ui::ScriptedMessages msgs;
        bool yazildi = false;
        auto yaz = [&](kp::db::Connection& c) {
            TDMSTOK dm(&c, &c);
            yazildi = o.yaz(yazan, dm, QStringLiteral("AC1"));
        };
        KodDegisSonucu sonuc = KodDegisSonucu::Hata;
        QString degisimHatasi;
        auto degistir = [&] { sonuc = kodDegistir(o.c(), birlestir, &degisimHatasi); };
        QString hata;
        if (yaziOnce) {
            hata = kp::test::BaskaIstasyonTutarken(db, yaz, degistir);
        } else {
            kp::db::Transaction ilk(o.c());
            degistir();
            hata = kp::test::IkiIstasyon(db, ilk, yaz);
        }
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QVERIFY2(sonuc == KodDegisSonucu::Tamam, qPrintable(degisimHatasi));
        QCOMPARE(yazildi, !kod.isEmpty());
        QCOMPARE(msgs.texts(), kod.isEmpty() ? QStringList{DegismisKayitMesaji} : QStringList());
        QCOMPARE(o.yazilanKod(yazan), kod);
        QVERIFY(!o.c().inTransaction());
    }

    // The restore from the cancelled list reads the row's code AC1; AC1 is renamed to AC2 after
    // that read and before the restore holds the account (the rename holds the accounts' table
    // until it commits, so the hold looks at the accounts only then), and AC2 is renamed to AC3
    // while the restore holds the cancelled row (a fourth desk's uncommitted row under the
    // cancelled number stops the restore at its insert until the second rename waits as well).
    // The booking comes back under AC3, the account's code: never under AC2, which no account
    // has any more.
    void geriAlmaIkiKodDegisimiArasinda() {
        KP_REQUIRE_DB(db);
        if (!db.isPostgres())
            QSKIP("several desks at once run on PostgreSQL");
        YazimOrtami o(db);
        kp::ui::ScriptedMessages msgs;
        const kp::db::ConnectionSettings ayar = db.settings();
        std::atomic<bool> tutuyor{false}, geriAlindi{false}, bitti{false};
        std::atomic<qint64> tutanOturum{0};
        QStringList hatalar;
        std::mutex kilit;
        // Holds the number until the restore and the second rename both wait.
        std::thread tutan([&] {
            kp::test::KendiBaglantisiyla(ayar, QStringLiteral("tutan_istasyon"), 2, [&](kp::db::Connection& c) {
                kp::db::Transaction islem(c);
                c.exec(QStringLiteral("INSERT INTO REZERVAS (ID, ADSOYADI, DURUM) VALUES (:I, 'Başka Masa', 'R')"),
                       {{QStringLiteral("I"), YazimOrtami::IptalNo}});
                tutanOturum = c.scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
                tutuyor = true;
                kp::test::KilitBekleyenler(c, true, 2);
            }, hatalar, kilit);
        });
        while (!tutuyor)
            QThread::msleep(5);
        kp::db::Transaction ilk(o.c());
        o.c().exec(QStringLiteral("LOCK TABLE CARILER IN EXCLUSIVE MODE"));
        const KodDegisSonucu ilkSonuc = kodDegistir(o.c(), false, nullptr);
        std::thread geriAlan([&] {
            kp::test::KendiBaglantisiyla(ayar, QStringLiteral("geri_alan_istasyon"), 1, [&](kp::db::Connection& c) {
                TDMSTOK dm(&c, &c);
                geriAlindi = IptalGeriAl(dm, YazimOrtami::IptalNo, o.gun);
            }, hatalar, kilit);
            bitti = true;
        });
        // The restore waits for the first rename, having read AC1.
        kp::test::KilitBekleyenler(o.c(), true, 1, &bitti);
        ilk.commit();
        // Then for the fourth desk's row, at its insert, holding the cancelled row.
        for (int i = 0; i < 500 && !bitti; ++i) {
            o.c().exec(QStringLiteral("SELECT pg_stat_clear_snapshot()"));
            if (o.say(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                                     "AND :P = ANY(pg_blocking_pids(pid))"),
                      {{QStringLiteral("P"), qint64(tutanOturum)}}) > 0)
                break;
            QThread::msleep(10);
        }
        QString degisimHatasi;
        const KodDegisSonucu sonuc = CariKodDegistir(o.c(), QStringLiteral("AC2"), QStringLiteral("AC3"), &degisimHatasi);
        geriAlan.join();
        tutan.join();
        QVERIFY2(hatalar.isEmpty(), qPrintable(hatalar.join(QLatin1Char('\n'))));
        QVERIFY(ilkSonuc == KodDegisSonucu::Tamam);
        QVERIFY2(sonuc == KodDegisSonucu::Tamam, qPrintable(degisimHatasi));
        QVERIFY(geriAlindi);
        QCOMPARE(msgs.texts(), QStringList());
        QCOMPARE(o.yazilanKod(QStringLiteral("iptal")), QStringLiteral("AC3"));
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM IPTAL")), 0);
        QVERIFY(!o.c().inTransaction());
    }

    // One engine at a time: a write whose window read AC1 before AC1 was renamed to AC2 finds
    // the code gone and writes nothing; the restore reads the cancelled row as rewritten. A row
    // whose code names no account (`hesapsiz`: old data) keeps being written with it. A code
    // that was not picked from the accounts' list (a copy's, the bulk entry's typed one) and
    // names no account as the save begins is refused for what it is.
    void kodGittiktenSonra_data() {
        QTest::addColumn<QString>("yazan");
        QTest::addColumn<bool>("hesapsiz");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("red");   // the refusal, "" written
        const QString degismis = DegismisKayitMesaji;
        QTest::newRow("restore after the rename") << "iptal" << false << "AC2" << "";
        QTest::newRow("new booking after the rename") << "yeni" << false << "" << degismis;
        QTest::newRow("card edit picking the renamed code") << "kart" << false << "" << degismis;
        QTest::newRow("stay companion after the rename") << "yakin" << false << "" << degismis;
        QTest::newRow("copy after the rename") << "kopya" << false << "" << CariYokMesaji(QStringLiteral("AC1"));
        QTest::newRow("bulk entry after the rename") << "toplu" << false << "" << CariYokMesaji(QStringLiteral("AC1"));
        QTest::newRow("restore, code of no account") << "iptal" << true << "ESKI" << "";
        QTest::newRow("card edit keeping a code of no account") << "kart" << true << "ESKI" << "";
        QTest::newRow("stay companion, code of no account") << "yakin" << true << "ESKI" << "";
        QTest::newRow("copy, code of no account") << "kopya" << true << "" << CariYokMesaji(QStringLiteral("ESKI"));
        QTest::newRow("bulk entry, code of no account") << "toplu" << true << "" << CariYokMesaji(QStringLiteral("ESKI"));
    }
    void kodGittiktenSonra() {
        QFETCH(QString, yazan);
        QFETCH(bool, hesapsiz);
        QFETCH(QString, kod);
        QFETCH(QString, red);
        KP_REQUIRE_DB(db);
        YazimOrtami o(db);
        QString okunan = QStringLiteral("AC1");
        if (hesapsiz) {
            okunan = QStringLiteral("ESKI");
            for (const char* tablo : {"REZERVAS", "IPTAL"})
                o.c().exec(QStringLiteral("UPDATE %1 SET CARIKODU = 'ESKI'").arg(QString::fromLatin1(tablo)));
            o.kartOkunan = RezervasSatiriOku(o.c(), o.rezNo);
        } else {
            QVERIFY(kodDegistir(o.c(), false, nullptr) == KodDegisSonucu::Tamam);
        }
        kp::ui::ScriptedMessages msgs;
        QCOMPARE(o.yaz(yazan, *o.dm, okunan), !kod.isEmpty());
        QCOMPARE(msgs.texts(), red.isEmpty() ? QStringList() : QStringList{red});
        QCOMPARE(o.yazilanKod(yazan), kod);
        QVERIFY(!o.c().inTransaction());
    }

    // A reservation companion saved into room 101 for a booking billed to AC1 holds the booking
    // and the room; meanwhile the card saves a new booking for AC1 into that room here, and a
    // third desk renames or merges AC1 into AC2: all three finish, and both bookings carry AC2.
    void kodDegisimiKartVeYakinla_data() {
        QTest::addColumn<bool>("birlestir");
        QTest::newRow("rename") << false;
        QTest::newRow("merge") << true;
    }
    void kodDegisimiKartVeYakinla() {
        QFETCH(bool, birlestir);
        KP_REQUIRE_DB(db);
        if (!db.isPostgres())
            QSKIP("three desks at once run on PostgreSQL");
        YazimOrtami o(db, birlestir);
        o.c().exec(QStringLiteral("UPDATE ODAOZELLIK SET YATAKSAY = 3 WHERE ODANO = '101'"));
        const qint64 rez = o.konaklama(QStringLiteral("101"), QStringLiteral("Ayşe Kaya"), o.gun.addDays(1), 2,
                                       QStringLiteral("100"), QStringLiteral("R"), QStringLiteral("ACENTA"));
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET CARIKODU = 'AC1', KKKALACAK = 1 WHERE ID = :I"),
                   {{QStringLiteral("I"), rez}});
        kp::ui::ScriptedMessages msgs;
        qint64 yakin = 0, yeni = 0;
        KodDegisSonucu sonuc = KodDegisSonucu::Hata;
        QString degisimHatasi;
        const QString hata = kp::test::UcIstasyon(
            db,
            [&](kp::db::Connection& c) {
                TDMSTOK dm(&c, &c);
                yakin = BeraberKaydet(dm, YazimOrtami::yakin(rez, QStringLiteral("101"), o.gun.addDays(1)),
                                      QDateTime(o.gun, QTime(10, 0)));
            },
            [&] {
                RezervasDegerleri d;
                d[QStringLiteral("ADSOYADI")] = QStringLiteral("Yeni Misafir");
                d[QStringLiteral("ODANO")] = QStringLiteral("101");
                d[QStringLiteral("RGTAR")] = o.gun.addDays(1);
                d[QStringLiteral("RCITAR")] = o.gun.addDays(3);
                d[QStringLiteral("KKKALACAK")] = 1;
                d[QStringLiteral("CARIKODU")] = QStringLiteral("AC1");
                yeni = RezervasKaydet(*o.dm, 0, d);
            },
            [&](kp::db::Connection& c) { sonuc = kodDegistir(c, birlestir, &degisimHatasi); });
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QCOMPARE(msgs.texts(), QStringList());
        QVERIFY2(sonuc == KodDegisSonucu::Tamam, qPrintable(degisimHatasi));
        QVERIFY(yakin > 0);
        QVERIFY(yeni > 0);
        QCOMPARE(kodlar(o.c(), QStringLiteral("SELECT CARIKODU FROM REZERVAS WHERE ODANO = '101' ORDER BY ID")),
                 QStringLiteral("AC2,AC2"));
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
