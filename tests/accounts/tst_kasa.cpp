// The cash desk's services: the saves of movements, payments out and walk-in sales (signs,
// presets, refusals, one transaction), the desk totals over live and archived lines, and the
// revenue check of a day.
#include "tests/accounts/kasa_ortami.h"
#include "tests/fixtures/testdb.h"

#include "accounts/cari.h"
#include "accounts/kasa.h"
#include "platform/ui/scripted_messages.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest/QTest>

using kp::Para;

Q_DECLARE_METATYPE(KasaIslemCinsi)

namespace {

struct Satir {
    QSqlRecord r;
    QVariant operator[](const char* k) const { return r.value(QString::fromLatin1(k)); }
    Para borc() const { return Para::fromVariant((*this)["BORC"]); }
};

Satir sonSatir(FolyoOrtami& o) {
    QSqlQuery q = o.c().select(QStringLiteral("SELECT * FROM FOLYOISL ORDER BY ID DESC"));
    Satir s;
    if (q.next())
        s.r = q.record();
    return s;
}

void hataEkle(kp::test::TestDb& db, const QString& tablo) {
    if (db.isPostgres()) {
        db.conn().exec(QStringLiteral("CREATE OR REPLACE FUNCTION HATA_F() RETURNS trigger AS $$ BEGIN "
                                      "RAISE EXCEPTION 'disk dolu'; END $$ LANGUAGE plpgsql"));
        db.conn().exec(QStringLiteral("CREATE TRIGGER HATA_T BEFORE INSERT ON %1 FOR EACH ROW "
                                      "EXECUTE FUNCTION HATA_F()").arg(tablo));
    } else {
        db.conn().exec(QStringLiteral("CREATE TRIGGER HATA_T BEFORE INSERT ON %1 BEGIN "
                                      "SELECT RAISE(ABORT, 'disk dolu'); END").arg(tablo));
    }
}

// A posting of BORC and ALACAK on the account, dated on the program date: its ID.
qint64 cariHareketiYaz(FolyoOrtami& o, const QString& kod, const QString& borc, const QString& alacak) {
    return o.c().insertReturningId(QStringLiteral("INSERT INTO CARIISL (KODU, TARIH, BORC, ALACAK) VALUES (:K, :T, :B, :A) "
                                                  "RETURNING ID"),
                                   {{QStringLiteral("K"), kod}, {QStringLiteral("T"), o.gun},
                                    {QStringLiteral("B"), P(qPrintable(borc)).toVariant()},
                                    {QStringLiteral("A"), P(qPrintable(alacak)).toVariant()}});
}

const KasaToplami* satirBul(const std::vector<KasaToplami>& v, const QString& dept, const QString& kullanici = {}) {
    for (const KasaToplami& t : v)
        if (t.DEPT == dept && (kullanici.isNull() || t.KULLANICI == kullanici))
            return &t;
    return nullptr;
}

} // namespace

class tst_Kasa : public QObject {
    Q_OBJECT
private Q_SLOTS:

    void hareketIsaretVeOnAyarlari_data() {
        QTest::addColumn<KasaIslemCinsi>("cins");
        QTest::addColumn<QString>("tutar");
        QTest::addColumn<QString>("iade");     // "-": the kind's preset
        QTest::addColumn<QString>("borc");
        QTest::addColumn<QString>("eno");
        QTest::addColumn<QString>("recid");
        QTest::addColumn<QString>("gelir");
        QTest::addColumn<QString>("ekbilgi");
        QTest::addColumn<QString>("kisino");
        const auto a = KasaIslemCinsi::Avans;
        const auto d = KasaIslemCinsi::Devir;
        QTest::newRow("avans 250") << a << "250" << "-" << "250" << "AVANS" << "222222" << "001001" << "Kasa Avans Girişi" << "0";
        QTest::newRow("avans -250") << a << "-250" << "-" << "250" << "AVANS" << "222222" << "001001" << "Kasa Avans Girişi" << "0";
        QTest::newRow("devir 250") << d << "250" << "-" << "-250" << "DEVIR" << "333333" << "002002" << "Kasa Devir Girişi" << "0";
        QTest::newRow("devir iade temizlendi") << d << "250" << "" << "250" << "DEVIR" << "333333" << "002002" << "Kasa Devir Girişi" << "0";
        QTest::newRow("devir -250") << d << "-250" << "-" << "-250" << "DEVIR" << "333333" << "002002" << "Kasa Devir Girişi" << "0";
    }
    void hareketIsaretVeOnAyarlari() {
        QFETCH(KasaIslemCinsi, cins);
        QFETCH(QString, tutar);
        QFETCH(QString, iade);
        QFETCH(QString, borc);
        KP_REQUIRE_DB(db);
        KasaOrtami o(db);
        KasaHareketi h = KasaOrtami::hareketi(cins, QStringLiteral("90"), qPrintable(tutar));
        if (iade != QLatin1String("-"))
            h.IADE = iade;
        kp::ui::ScriptedMessages m;
        const auto k = KasaHareketKaydet(*o.dm, h);
        QVERIFY(k);
        QCOMPARE(m.shown().size(), 0);
        const Satir s = sonSatir(o);
        QCOMPARE(s["ID"].toLongLong(), k->ID);
        QCOMPARE(s.borc(), P(qPrintable(borc)));
        QCOMPARE(k->BORC, P(qPrintable(borc)));
        QTEST(s["ENO"].toString(), "eno");
        QTEST(s["RECID"].toString(), "recid");
        QTEST(s["GELIR"].toString(), "gelir");
        QTEST(s["EKBILGI"].toString(), "ekbilgi");
        QTEST(s["KISINO"].toString(), "kisino");
        QCOMPARE(s["FOLYONO"].toInt(), 0);
        QCOMPARE(s["ADISYON"].toInt(), 0);
        QCOMPARE(s["IT"].toInt(), 0);
        QCOMPARE(TarihDegeri(s["TARIH"]), o.gun);
        QCOMPARE(s["DEPT"].toString(), QStringLiteral("90"));
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM CARIISL")), 0);
    }

    // A collection: the line and the account's credit, both signed the same way. The payback
    // gives back a credit of 300 the account had.
    void cariTahsilat_data() {
        QTest::addColumn<QString>("iade");
        QTest::addColumn<QString>("borc");
        QTest::addColumn<QString>("alacak");    // the account's credit before; "" no posting
        QTest::newRow("tahsilat") << "" << "300" << "";
        QTest::newRow("iade") << "E" << "-300" << "300";
    }
    void cariTahsilat() {
        QFETCH(QString, iade);
        QFETCH(QString, borc);
        QFETCH(QString, alacak);
        KP_REQUIRE_DB(db);
        KasaOrtami o(db);
        o.cari(QStringLiteral("AC01"), QStringLiteral("Mavi Tur"));
        const qint64 onceki = alacak.isEmpty() ? 0 : cariHareketiYaz(o, QStringLiteral("AC01"), QStringLiteral("0"), alacak);
        KasaHareketi h = KasaOrtami::hareketi(KasaIslemCinsi::CariTahsilat, QStringLiteral("90"), "300");
        h.IADE = iade;
        h.cariKodu = QStringLiteral("ac01");
        h.RECID = CariTahsilatRecid;
        h.NOTE = QStringLiteral("Mavi Tur Gelen. ") + QString(60, QLatin1Char('x'));
        h.EKBILGI = QStringLiteral("AC01");
        kp::ui::ScriptedMessages m;
        QVERIFY(KasaHareketKaydet(*o.dm, h));
        const Satir s = sonSatir(o);
        QCOMPARE(s.borc(), P(qPrintable(borc)));
        QCOMPARE(s["RECID"].toString(), QStringLiteral("999999"));
        QCOMPARE(s["ENO"].toString(), QStringLiteral("CARITAH"));
        QVERIFY(s["GELIR"].toString().isEmpty());
        QSqlQuery q = o.c().select(QStringLiteral("SELECT KODU, TARIH, EVRAKNO, ACIKLAMA, TUR, BORC, ALACAK, VADE, "
                                                  "KULLANICI FROM CARIISL WHERE ID <> :I"),
                                   {{QStringLiteral("I"), onceki}});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("AC01"));
        QCOMPARE(TarihDegeri(q.value(1)), o.gun);
        QVERIFY(q.value(2).isNull());
        QCOMPARE(q.value(3).toString(), h.NOTE.left(49));
        QVERIFY(q.value(4).isNull());
        QCOMPARE(Para::fromVariant(q.value(5)), Para());
        QCOMPARE(Para::fromVariant(q.value(6)), P(qPrintable(borc)));
        QCOMPARE(TarihDegeri(q.value(7)), o.gun);
        QCOMPARE(q.value(8).toString(), QStringLiteral("resepsiyon"));
        QVERIFY(!q.next());
    }

    // A payback (İade "E") gives the account back at most its credit, the sum of its postings
    // read as the save holds the account, to the kuruş: beyond it, or on an account at 0 or
    // owing, nothing is written and the refusal names the credit. A zero amount is refused by
    // the input check first; a collection (İade empty) is not bounded by the balance.
    void cariIade_data() {
        QTest::addColumn<QString>("borc");      // the account's postings before: BORC, ALACAK
        QTest::addColumn<QString>("alacak");
        QTest::addColumn<QString>("iade");
        QTest::addColumn<QString>("tutar");
        QTest::addColumn<QString>("red");       // the refusal; "" written
        QTest::addColumn<QString>("bakiye");    // the account's balance afterwards
        const QString tutarYok = TutarYokMesaji;
        const QString asar200 = QStringLiteral("-iade carinin alacağını aşamaz (Alacak : 200,00 TL)");
        const QString asar0 = QStringLiteral("-iade carinin alacağını aşamaz (Alacak : 0,00 TL)");
        QTest::newRow("credit 200, 200 paid back") << "0" << "200" << "E" << "200" << "" << "0";
        QTest::newRow("credit 200, 150 paid back") << "0" << "200" << "E" << "150" << "" << "-50";
        QTest::newRow("credit 200, -200 typed") << "100" << "300" << "E" << "-200" << "" << "0";
        QTest::newRow("credit 200, 250 refused") << "0" << "200" << "E" << "250" << asar200 << "-200";
        QTest::newRow("credit 200, one kuruş beyond") << "0" << "200" << "E" << "200,01" << asar200 << "-200";
        QTest::newRow("account at 0") << "" << "" << "E" << "50" << asar0 << "0";
        QTest::newRow("account owing") << "300" << "0" << "E" << "100" << asar0 << "300";
        QTest::newRow("0 with İade") << "0" << "200" << "E" << "0" << tutarYok << "-200";
        QTest::newRow("collection on an account in credit (guard)") << "0" << "200" << "" << "250" << "" << "-450";
    }
    void cariIade() {
        QFETCH(QString, borc);
        QFETCH(QString, alacak);
        QFETCH(QString, iade);
        QFETCH(QString, tutar);
        QFETCH(QString, red);
        QFETCH(QString, bakiye);
        KP_REQUIRE_DB(db);
        KasaOrtami o(db);
        const QString hesap = QStringLiteral("AC01");
        o.cari(hesap, QStringLiteral("Mavi Tur"));
        if (!borc.isEmpty())
            cariHareketiYaz(o, hesap, borc, alacak);
        KasaHareketi h = KasaOrtami::hareketi(KasaIslemCinsi::CariTahsilat, QStringLiteral("90"), "0");
        h.TUTAR = *Para::parse(tutar);
        h.IADE = iade;
        h.cariKodu = hesap;
        h.RECID = CariTahsilatRecid;
        h.NOTE = QStringLiteral("Mavi Tur Gelen.");
        kp::ui::ScriptedMessages m;
        const std::optional<KasaKaydi> k = KasaHareketKaydet(*o.dm, h);
        QCOMPARE(k.has_value(), red.isEmpty());
        QCOMPARE(m.texts(), red.isEmpty() ? QStringList() : QStringList{red});
        QVERIFY(!o.c().inTransaction());
        QCOMPARE(CariBakiye(o.c(), hesap), P(qPrintable(bakiye)));
        const int yazilan = red.isEmpty() ? 1 : 0;
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL")), yazilan);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM CARIISL")), (borc.isEmpty() ? 0 : 1) + yazilan);
        if (k)
            QCOMPARE(o.para(QStringLiteral("SELECT ALACAK FROM CARIISL WHERE ACIKLAMA = 'Mavi Tur Gelen.'")), k->BORC);
    }

    // The posting fails: the line goes with it, and no transaction stays open.
    void cariTahsilatTekIslem() {
        KP_REQUIRE_DB(db);
        KasaOrtami o(db);
        o.cari(QStringLiteral("AC01"), QStringLiteral("Mavi Tur"));
        hataEkle(db, QStringLiteral("CARIISL"));
        KasaHareketi h = KasaOrtami::hareketi(KasaIslemCinsi::CariTahsilat, QStringLiteral("90"), "300");
        h.cariKodu = QStringLiteral("AC01");
        kp::ui::ScriptedMessages m;
        QVERIFY(!KasaHareketKaydet(*o.dm, h));
        QCOMPARE(m.shown().size(), 1);
        QVERIFY(m.shown()[0].text.contains(QLatin1String("disk dolu")));
        QVERIFY(!o.c().inTransaction());
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL")), 0);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM CARIISL")), 0);
    }

    void odemeIsareti_data() {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("tutar");
        QTest::addColumn<QString>("iade");
        QTest::addColumn<QString>("borc");
        // Without İade the money leaves the desk whatever sign was typed.
        QTest::newRow("A, -80") << "90" << "-80" << "" << "-80";
        QTest::newRow("A, 80") << "90" << "80" << "" << "-80";
        QTest::newRow("A, 80 iade") << "90" << "80" << "E" << "80";
        QTest::newRow("A, -80 iade") << "90" << "-80" << "E" << "80";
        QTest::newRow("B, 80 iade") << "89" << "80" << "E" << "-80";
        QTest::newRow("B, -80 iade") << "89" << "-80" << "E" << "-80";
        QTest::newRow("B, 80") << "89" << "80" << "" << "-80";
    }
    void odemeIsareti() {
        QFETCH(QString, dept);
        QFETCH(QString, tutar);
        QFETCH(QString, iade);
        QFETCH(QString, borc);
        KP_REQUIRE_DB(db);
        KasaOrtami o(db);
        KasaHareketi h;
        h.DEPT = dept;
        h.DEPTADI = QStringLiteral("KASA");
        h.TUTAR = P(qPrintable(tutar));
        h.IADE = iade;
        h.NOTE = QStringLiteral("Su faturası");
        h.KULLANICI = QStringLiteral("resepsiyon");
        h.SAAT = QTime(14, 5, 9);
        kp::ui::ScriptedMessages m;
        QVERIFY(KasaOdemeKaydet(*o.dm, h));
        const Satir s = sonSatir(o);
        QCOMPARE(s.borc(), P(qPrintable(borc)));
        QCOMPARE(s["ENO"].toString(), QStringLiteral("ODEME"));
        QCOMPARE(s["RECID"].toString(), QStringLiteral("333333"));
        QCOMPARE(s["KISINO"].toString(), QStringLiteral("0"));
        QCOMPARE(s["GELIR"].toString(), QStringLiteral("0"));
        QCOMPARE(s["ADISYON"].toInt(), 0);
        QCOMPARE(s["IADE"].toString(), iade);
        QVERIFY(s["EKBILGI"].isNull());
        QCOMPARE(db.conn().dialect().fromDb(s["SAAT"], kp::db::ValueKind::DateTime).toDateTime().time(), QTime(14, 5, 9));
    }

    // The refusals of the movement and payment saves, with their texts exactly; nothing written.
    void kayitKontrolleri_data() {
        QTest::addColumn<bool>("odeme");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("adi");
        QTest::addColumn<QString>("tutar");
        QTest::addColumn<QString>("cari");      // "-": no collection
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("empty code") << false << "" << "" << "0" << "-" << " Kodlu departman bulunamadı.";
        QTest::newRow("unknown code") << false << "77" << "KASA" << "10" << "-" << "77 Kodlu departman bulunamadı.";
        QTest::newRow("not a cash desk") << false << "01" << "KONAKLAMA" << "10" << "-" << "01 Kodlu departman bulunamadı.";
        QTest::newRow("no name, no amount") << false << "90" << "" << "0" << "-" << "- Departman adını girin-tutar yok";
        QTest::newRow("no amount") << false << "90" << "KASA" << "0,004" << "-" << "-tutar yok";
        QTest::newRow("no account picked") << false << "90" << "KASA" << "10" << "LCarikodu"
                                           << "LCarikodu Kodlu cari bulunamadı.";
        QTest::newRow("account before input") << false << "90" << "" << "0" << "XX" << "XX Kodlu cari bulunamadı.";
        QTest::newRow("payment: empty code") << true << "" << "" << "0" << "-" << " Kodlu departman bulunamadı.";
        QTest::newRow("payment: credit department") << true << "92" << "CARI" << "10" << "-" << "92 Kodlu departman bulunamadı.";
        QTest::newRow("payment: no name, no amount") << true << "90" << "" << "0" << "-" << "- Departman adını girin-tutar yok";
    }
    void kayitKontrolleri() {
        QFETCH(bool, odeme);
        QFETCH(QString, dept);
        QFETCH(QString, adi);
        QFETCH(QString, tutar);
        QFETCH(QString, cari);
        KP_REQUIRE_DB(db);
        KasaOrtami o(db);
        KasaHareketi h = KasaOrtami::hareketi(KasaIslemCinsi::Avans, dept, "0");
        h.DEPTADI = adi;
        h.TUTAR = *Para::parse(tutar);
        if (cari != QLatin1String("-"))
            h.cariKodu = cari;
        kp::ui::ScriptedMessages m;
        QVERIFY(!(odeme ? KasaOdemeKaydet(*o.dm, h) : KasaHareketKaydet(*o.dm, h)));
        QTEST(m.texts().value(0), "mesaj");
        QCOMPARE(m.shown().size(), 1);
        QVERIFY(!o.c().inTransaction());
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL")), 0);
    }

    void pesinSatis_data() {
        QTest::addColumn<QString>("tutar");
        QTest::newRow("45") << "45";
        QTest::newRow("-45 stays") << "-45";
    }
    void pesinSatis() {
        QFETCH(QString, tutar);
        KP_REQUIRE_DB(db);
        KasaOrtami o(db);
        PesinSatis p;
        p.satisDept = QStringLiteral("01");
        p.kasaDept = QStringLiteral("90");
        p.NOTE = QStringLiteral("Çay, simit");
        p.KULLANICI = QStringLiteral("resepsiyon");
        p.TUTAR = P(qPrintable(tutar));
        p.SAAT = QTime(10, 30, 0);
        kp::ui::ScriptedMessages m;
        QVERIFY(PesinSatisKaydet(*o.dm, p));
        QCOMPARE(m.shown().size(), 0);
        const Satir s = sonSatir(o);
        QCOMPARE(s.borc(), P(qPrintable(tutar)));
        QCOMPARE(s["DEPT"].toString(), QStringLiteral("90"));
        QCOMPARE(s["ENO"].toString(), QStringLiteral("01"));
        QCOMPARE(s["FOLYONO"].toInt(), 0);
        QCOMPARE(s["IT"].toInt(), 1);
        QCOMPARE(s["NOTE"].toString(), QStringLiteral("Çay, simit"));
        QCOMPARE(TarihDegeri(s["TARIH"]), o.gun);
        for (const char* k : {"RECID", "KISINO", "ADISYON", "IADE", "EKBILGI", "GELIR"})
            QVERIFY2(s[k].isNull(), k);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL WHERE DEPT = '01'")), 0);
    }

    void pesinSatisRetleri_data() {
        QTest::addColumn<QString>("satis");
        QTest::addColumn<QString>("kasa");
        QTest::addColumn<QString>("tutar");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("empty sales department") << "" << "90" << "45" << "Gelir Departman Kodu bulunamadı.";
        QTest::newRow("unknown sales department") << "77" << "90" << "45" << "Gelir Departman Kodu bulunamadı.";
        QTest::newRow("empty cash department") << "01" << "" << "45" << "Kasa Departman Kodu bulunamadı.";
        QTest::newRow("any department as cash") << "01" << "02" << "45" << "Kasa Departman Kodu bulunamadı.";
        QTest::newRow("zero amount") << "01" << "90" << "0" << "-tutar yok";
    }
    void pesinSatisRetleri() {
        QFETCH(QString, satis);
        QFETCH(QString, kasa);
        QFETCH(QString, tutar);
        KP_REQUIRE_DB(db);
        KasaOrtami o(db);
        PesinSatis p;
        p.satisDept = satis;
        p.kasaDept = kasa;
        p.TUTAR = P(qPrintable(tutar));
        kp::ui::ScriptedMessages m;
        QVERIFY(!PesinSatisKaydet(*o.dm, p));
        QCOMPARE(m.shown().size(), 1);
        QTEST(m.texts().value(0), "mesaj");
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL")), 0);
    }

    // The day of the example: each kind in its bucket, BAKIYE their sum; the live and the
    // archived lines together; a line without a kind in no bucket.
    void gunToplamlari() {
        KP_REQUIRE_DB(db);
        KasaOrtami o(db);
        const qint64 k = o.konaklama();
        o.hareket(QStringLiteral("90"), QStringLiteral("AVANS"), QStringLiteral("500"));
        o.hareket(QStringLiteral("90"), QStringLiteral("F-1"), QStringLiteral("200"), QStringLiteral("ayse"), {}, false, k);
        o.hareket(QStringLiteral("90"), QStringLiteral("CARITAH"), QStringLiteral("300"));
        o.hareket(QStringLiteral("90"), QStringLiteral("ODEME"), QStringLiteral("-100"));
        o.hareket(QStringLiteral("90"), QStringLiteral("DEVIR"), QStringLiteral("-600"));
        o.hareket(QStringLiteral("90"), QVariant(), QStringLiteral("77"));   // no kind: no bucket
        o.hareket(QStringLiteral("90"), QStringLiteral("AVANS"), QStringLiteral("999"), QStringLiteral("ayse"), o.gun.addDays(-1));
        o.hareket(QStringLiteral("01"), QStringLiteral("555555"), QStringLiteral("-1000"));   // no cash desk
        o.hareket(QStringLiteral("91"), QStringLiteral("F-7"), QStringLiteral("0.10"), QStringLiteral("ayse"), {}, true);
        o.hareket(QStringLiteral("91"), QStringLiteral("F-7"), QStringLiteral("0.10"), QStringLiteral("ayse"), {}, true);
        o.hareket(QStringLiteral("91"), QStringLiteral("F-8"), QStringLiteral("0.20"), QStringLiteral("ayse"), {}, true);
        o.hareket(QStringLiteral("91"), QStringLiteral("ODEME"), QStringLiteral("-0.40"), QStringLiteral("ayse"), {}, true);

        const auto v = KasaToplamlari(o.c(), KasaKapsami::KasaDepartmanlari, KasaKirilimi::Departman, KasaDonemi::Gun, o.gun);
        QCOMPARE(v.size(), size_t(2));
        const KasaToplami* t = satirBul(v, QStringLiteral("90"));
        QVERIFY(t);
        QCOMPARE(t->ADI, QStringLiteral("KASA"));
        QCOMPARE(t->TARIH, o.gun);
        QCOMPARE(t->AVANSTUTAR, P("500"));
        QCOMPARE(t->TAHSILAT, P("200"));
        QCOMPARE(t->CARITUTAR, P("300"));
        QCOMPARE(t->ODEME, P("-100"));
        QCOMPARE(t->DEVIRTUTAR, P("-600"));
        QCOMPARE(t->BAKIYE, P("300"));
        // only archived lines, two of them equal: both count, and the sum is exact
        const KasaToplami* a = satirBul(v, QStringLiteral("91"));
        QVERIFY(a);
        QCOMPARE(a->TAHSILAT, P("0.40"));
        QCOMPARE(a->ODEME, P("-0.40"));
        QVERIFY(a->BAKIYE.isZero());
    }

    // Lines of two users: one desk row, and the users' rows add up to it.
    void kullaniciToplamlari() {
        KP_REQUIRE_DB(db);
        KasaOrtami o(db);
        o.hareket(QStringLiteral("90"), QStringLiteral("AVANS"), QStringLiteral("500"), QStringLiteral("ayse"));
        o.hareket(QStringLiteral("90"), QStringLiteral("F-1"), QStringLiteral("120.35"), QStringLiteral("ayse"));
        o.hareket(QStringLiteral("90"), QStringLiteral("F-2"), QStringLiteral("80.15"), QStringLiteral("mehmet"));
        o.hareket(QStringLiteral("90"), QStringLiteral("ODEME"), QStringLiteral("-50"), QStringLiteral("mehmet"));
        o.hareket(QStringLiteral("90"), QStringLiteral("DEVIR"), QStringLiteral("-20"), QString());
        const auto masa = KasaToplamlari(o.c(), KasaKapsami::KasaDepartmanlari, KasaKirilimi::Departman, KasaDonemi::Gun, o.gun);
        const auto kisi = KasaToplamlari(o.c(), KasaKapsami::KasaDepartmanlari, KasaKirilimi::Kullanici, KasaDonemi::Gun, o.gun);
        QCOMPARE(masa.size(), size_t(1));
        QCOMPARE(kisi.size(), size_t(3));
        KasaToplami top;
        for (const KasaToplami& t : kisi) {
            QCOMPARE(t.DEPT, QStringLiteral("90"));
            top.AVANSTUTAR += t.AVANSTUTAR;
            top.TAHSILAT += t.TAHSILAT;
            top.ODEME += t.ODEME;
            top.DEVIRTUTAR += t.DEVIRTUTAR;
            top.BAKIYE += t.BAKIYE;
        }
        QCOMPARE(top.AVANSTUTAR, masa[0].AVANSTUTAR);
        QCOMPARE(top.TAHSILAT, P("200.50"));
        QCOMPARE(top.TAHSILAT, masa[0].TAHSILAT);
        QCOMPARE(top.ODEME, masa[0].ODEME);
        QCOMPARE(top.DEVIRTUTAR, P("-20"));
        QCOMPARE(top.BAKIYE, masa[0].BAKIYE);
        QCOMPARE(satirBul(kisi, QStringLiteral("90"), QStringLiteral("mehmet"))->BAKIYE, P("30.15"));
    }

    // The range window covers every department: a room-charge department's charges are
    // TAHSILAT there; the range's ends are included.
    void aralikToplamlari() {
        KP_REQUIRE_DB(db);
        KasaOrtami o(db);
        o.hareket(QStringLiteral("01"), QStringLiteral("555555"), QStringLiteral("-100"), QStringLiteral("ayse"), o.gun.addDays(-2));
        o.hareket(QStringLiteral("01"), QStringLiteral("555555"), QStringLiteral("-100"), QStringLiteral("ayse"), o.gun);
        o.hareket(QStringLiteral("01"), QStringLiteral("555555"), QStringLiteral("-100"), QStringLiteral("ayse"), o.gun.addDays(1));
        o.hareket(QStringLiteral("90"), QStringLiteral("AVANS"), QStringLiteral("40"), QStringLiteral("ayse"), o.gun.addDays(-2));
        o.hareket(QStringLiteral("XX"), QStringLiteral("AVANS"), QStringLiteral("40"), QStringLiteral("ayse"), o.gun);   // no department
        const auto v = KasaToplamlari(o.c(), KasaKapsami::TumDepartmanlar, KasaKirilimi::Departman, KasaDonemi::Aralik,
                                      o.gun.addDays(-2), o.gun);
        QCOMPARE(v.size(), size_t(3));
        QCOMPARE(v[0].TARIH, o.gun.addDays(-2));
        QCOMPARE(v[0].DEPT, QStringLiteral("01"));
        QCOMPARE(v[0].TAHSILAT, P("-100"));
        QCOMPARE(v[0].BAKIYE, P("-100"));
        QCOMPARE(v[1].DEPT, QStringLiteral("90"));
        QCOMPARE(v[1].AVANSTUTAR, P("40"));
        QCOMPARE(v[2].TARIH, o.gun);
        QCOMPARE(v[2].DEPT, QStringLiteral("01"));
        const auto itibaren = KasaToplamlari(o.c(), KasaKapsami::TumDepartmanlar, KasaKirilimi::Departman,
                                             KasaDonemi::Itibaren, o.gun);
        QCOMPARE(itibaren.size(), size_t(2));
    }

    // The revenue check: room folios, all lines, walk-in sales per department; only live lines.
    void departmanGelirleri() {
        KP_REQUIRE_DB(db);
        KasaOrtami o(db);
        const qint64 odali = o.konaklama(QStringLiteral("101"));
        const qint64 odasiz = o.konaklama(QString());
        o.satir(odali, QStringLiteral("01"), QStringLiteral("-100"));
        o.satir(odasiz, QStringLiteral("01"), QStringLiteral("-30"));
        o.satir(odali, QStringLiteral("01"), QStringLiteral("-500"), o.gun.addDays(-1));
        o.hareket(QStringLiteral("90"), QStringLiteral("05"), QStringLiteral("45"));                      // walk-in for the bar
        o.hareket(QStringLiteral("90"), QStringLiteral("AVANS"), QStringLiteral("200"));
        o.hareket(QStringLiteral("05"), QStringLiteral("X"), QStringLiteral("-999"), QStringLiteral("a"), {}, true);   // archived
        QSqlQuery q = o.c().select(DepartmanGelirSql(o.c()), {{QStringLiteral("TARIH"), o.gun}});
        QHash<QString, QList<QVariant>> r;
        while (q.next())
            r.insert(q.value(0).toString(), {q.value(2), q.value(3), q.value(4), q.value(5), q.value(6)});
        auto para = [](const QVariant& v) { return Para::fromVariant(v).rounded(2); };
        QCOMPARE(r.size(), 8);
        // "01": a room's charge in GELIR and PESIN; the roomless booking's line only in PESIN
        QCOMPARE(para(r["01"][0]), P("-100"));
        QCOMPARE(para(r["01"][1]), P("-130"));
        QCOMPARE(para(r["01"][3]), P("30"));
        // "90": the sale and the advance taken in
        QVERIFY(r["90"][0].isNull());
        QCOMPARE(para(r["90"][1]), P("245"));
        QCOMPARE(para(r["90"][4]), P("245"));
        // "05": nothing posted, the walk-in sale paid for it
        QVERIFY(r["05"][0].isNull());
        QVERIFY(r["05"][1].isNull());
        QCOMPARE(para(r["05"][2]), P("-45"));
        QCOMPARE(para(r["05"][3]), Para());
        QCOMPARE(para(r["05"][4]), P("45"));
        // a department without lines
        for (int i = 0; i < 3; ++i)
            QVERIFY(r["99"][i].isNull());
        QCOMPARE(para(r["99"][3]), Para());
        QCOMPARE(para(r["99"][4]), Para());
    }
};

QTEST_GUILESS_MAIN(tst_Kasa)
#include "tst_kasa.moc"
