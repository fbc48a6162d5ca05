// The booking write shared by the reservation and stay cards: round trip of every column, the
// audit row of an edit, availability under the room lock, the overlap question, stale and
// locked rows, a failing statement.
#include "tests/fixtures/testdb.h"
#include "tests/fixtures/rezervasyon_ortami.h"

#include "platform/db/dataset.h"
#include "platform/money/para.h"
#include "platform/ui/scripted_messages.h"
#include "hotel/kodlar.h"
#include "hotel/musaitlik.h"
#include "reservations/rezervaskaydet.h"
#include "hotel/programtarihi.h"

#include <QtTest/QTest>

using kp::Para;
using kp::test::MisafirOrtami;

namespace {

// A full booking as the reservation card writes it.
RezervasDegerleri ornek(const MisafirOrtami& o, const QString& oda = QStringLiteral("101"), int kisi = 1) {
    RezervasDegerleri d;
    for (const QString& k : RezervasVeriKolonlari())
        d.insert(k, QString());
    d[QStringLiteral("ADSOYADI")] = QStringLiteral("Ali Veli");
    d[QStringLiteral("UYE")] = QStringLiteral("ÜYE");
    d[QStringLiteral("RANO")] = QStringLiteral("ayse");
    d[QStringLiteral("TARIH")] = QDate(2026, 2, 20);
    d[QStringLiteral("KONTIPI")] = QStringLiteral("Oda Kahvaltı");
    d[QStringLiteral("DURUM")] = QStringLiteral("R");
    d[QStringLiteral("ORTAKTOP")] = QVariant::fromValue(Para());
    d[QStringLiteral("RGTAR")] = o.gun(0);
    d[QStringLiteral("RCITAR")] = o.gun(2);
    d[QStringLiteral("GECE")] = 2;
    d[QStringLiteral("RODATIPNO")] = QStringLiteral("STD");
    d[QStringLiteral("KKKALACAK")] = kisi;
    d[QStringLiteral("KACODA")] = 0;
    d[QStringLiteral("ODANO")] = oda;
    d[QStringLiteral("TOPODATL")] = QVariant::fromValue(Para::fromVariant(QStringLiteral("200.50")));
    d[QStringLiteral("ODAUCTL")] = QVariant::fromValue(Para::fromVariant(QStringLiteral("100.25")));
    d[QStringLiteral("DEPOZIT")] = QVariant::fromValue(Para());
    d[QStringLiteral("CINSIYET")] = QStringLiteral("E");
    d[QStringLiteral("KACCOCUK")] = 1;
    d[QStringLiteral("GKISI")] = 0;
    d[QStringLiteral("DOGTAR")] = QVariant();
    d[QStringLiteral("UYRUK")] = QStringLiteral("1");
    d[QStringLiteral("GRUP")] = QStringLiteral("T");
    d[QStringLiteral("ODAKAPAT")] = QStringLiteral("0");
    d[QStringLiteral("AYIR")] = QStringLiteral("1");
    d[QStringLiteral("SATIS")] = QStringLiteral("SATIS");
    d[QStringLiteral("VODATIPI")] = QStringLiteral("0");
    d[QStringLiteral("AN_BAK")] = QVariant::fromValue(Para());
    d[QStringLiteral("ODEYEN")] = QStringLiteral("SAHIS");
    d[QStringLiteral("CINSAAT")] = QStringLiteral("10:15");
    d[QStringLiteral("COUTSAAT")] = QStringLiteral("09:00");
    d[QStringLiteral("LIDER")] = QStringLiteral("1");
    d[QStringLiteral("KILITLE")] = QStringLiteral("0");
    d[QStringLiteral("REZODASAY")] = 2;
    d[QStringLiteral("DEGISTAR")] = QVariant();
    d[QStringLiteral("OPSIYON")] = o.gun(-1);
    d[QStringLiteral("MAIL")] = QStringLiteral("ali@example.com");
    d[QStringLiteral("ADRES")] = QString(300, QLatin1Char('a'));
    return d;
}

int logSayisi(MisafirOrtami& o) { return o.say(QStringLiteral("SELECT COUNT(*) FROM LOG")); }

// An edit as a card makes it: the row as the card reads it now and the values it then shows.
RezervasKaydetAyari kart(MisafirOrtami& o, qint64 id, const RezervasDegerleri& gosterilen,
                         RezervasKaydetAyari a = {}) {
    a.okunanSatir = RezervasSatiriOku(o.c(), id);
    a.gosterilen = gosterilen;
    return a;
}

} // namespace

class tst_RezervasKaydet : public QObject {
    Q_OBJECT
private Q_SLOTS:

    void yeniVeDuzenle() {
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        o.oda(QStringLiteral("101"), 3);
        kp::ui::ScriptedMessages m;
        const RezervasDegerleri d = ornek(o);
        const qint64 id = RezervasKaydet(*o.dm, 0, d);
        QVERIFY(id > 0);
        QCOMPARE(o.say(QStringLiteral("SELECT MAX(ID) FROM REZERVAS")), int(id));

        kp::db::Dataset r(&o.c());
        r.setSql(QStringLiteral("SELECT * FROM REZERVAS WHERE ID = :ID"));
        r.setParam(QStringLiteral("ID"), id);
        r.open();
        QCOMPARE(r.field(QStringLiteral("ADSOYADI")).asString(), QStringLiteral("Ali Veli"));
        QCOMPARE(r.field(QStringLiteral("UYE")).asString(), QStringLiteral("ÜYE"));
        QCOMPARE(r.field(QStringLiteral("TARIH")).asDate(), QDate(2026, 2, 20));
        QCOMPARE(r.field(QStringLiteral("RGTAR")).asDate(), o.gun(0));
        QCOMPARE(r.field(QStringLiteral("RCITAR")).asDate(), o.gun(2));
        QCOMPARE(r.field(QStringLiteral("TOPODATL")).asPara(), Para::fromVariant(QStringLiteral("200.50")));
        QCOMPARE(r.field(QStringLiteral("ODAUCTL")).asPara(), Para::fromVariant(QStringLiteral("100.25")));
        QCOMPARE(r.field(QStringLiteral("KACCOCUK")).asInt(), 1);
        QCOMPARE(r.field(QStringLiteral("AYIR")).asString(), QStringLiteral("1"));
        QCOMPARE(r.field(QStringLiteral("GRUP")).asString(), QStringLiteral("T"));
        QCOMPARE(r.field(QStringLiteral("REZODASAY")).asInt(), 2);
        QVERIFY(r.field(QStringLiteral("DOGTAR")).isNull());
        QVERIFY(r.field(QStringLiteral("DEGISTAR")).isNull());
        QCOMPARE(r.field(QStringLiteral("OPSIYON")).asDate(), o.gun(-1));
        QCOMPARE(r.field(QStringLiteral("ADRES")).asString().size(), 250);   // cut to the column
        QCOMPARE(r.field(QStringLiteral("CINSAAT")).asString(), QStringLiteral("10:15"));
        QCOMPARE(r.field(QStringLiteral("DURUM")).asString(), QStringLiteral("R"));
        QCOMPARE(logSayisi(o), 0);

        // Nothing changed: no audit row.
        QCOMPARE(RezervasKaydet(*o.dm, id, d, kart(o, id, d)), id);
        QCOMPARE(logSayisi(o), 0);

        // Two changes: one row with both, in column order, with the card's arrow.
        RezervasDegerleri e = d;
        e[QStringLiteral("ADSOYADI")] = QStringLiteral("Ali Veli Can");
        e[QStringLiteral("DEGISIKLIK")] = QStringLiteral("ayse");
        RezervasKaydetAyari a = kart(o, id, d);
        a.logKullanici = QStringLiteral("ayse");
        QCOMPARE(RezervasKaydet(*o.dm, id, e, a), id);
        QCOMPARE(logSayisi(o), 1);
        const QString log = o.c().scalar(QStringLiteral("SELECT DEGISIKLIK FROM LOG")).toString();
        QCOMPARE(log, QStringLiteral("ADSOYADI: Ali Veli -> Ali Veli Can/ DEGISIKLIK:  -> ayse/ "));
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT TABLO FROM LOG")).toString(), QStringLiteral("REZERVAS"));
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT KAYITNO FROM LOG")).toString(), QString::number(id));
        QVERIFY(m.texts().isEmpty());
    }

    // The stay card's form of the same write: its state, arrow and table.
    void konaklamaBicimi() {
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        o.oda(QStringLiteral("101"), 3);
        kp::ui::ScriptedMessages m;
        RezervasKaydetAyari a;
        a.durum = QStringLiteral("C");
        a.ok = QStringLiteral(" --> ");
        a.logTablo = QStringLiteral("KONAKLAMA");
        RezervasDegerleri d = ornek(o);
        const qint64 id = RezervasKaydet(*o.dm, 0, d, a);
        QVERIFY(id > 0);
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT DURUM FROM REZERVAS")).toString(), QStringLiteral("C"));
        const RezervasDegerleri okunan = d;
        d[QStringLiteral("NOTE")] = QStringLiteral("sessiz");
        QCOMPARE(RezervasKaydet(*o.dm, id, d, kart(o, id, okunan, a)), id);
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT TABLO FROM LOG")).toString(), QStringLiteral("KONAKLAMA"));
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT DEGISIKLIK FROM LOG")).toString(),
                 QStringLiteral("NOTE:  --> sessiz/ "));
        // A reservation save does not find a stay to edit.
        QCOMPARE(RezervasKaydet(*o.dm, id, d, kart(o, id, d)), 0);
        QCOMPARE(m.texts(), QStringList{DegismisKayitMesaji});
    }

    void musaitlik_data() {
        QTest::addColumn<int>("yatak");       // beds of room 101
        QTest::addColumn<QString>("sahibi");  // "O" shared, "P" not shared
        QTest::addColumn<int>("baskaKisi");   // persons of another booking on the same nights; 0 none
        QTest::addColumn<int>("kisi");        // persons of the new booking
        QTest::addColumn<QString>("oda");
        QTest::addColumn<QString>("mesaj");   // "" saved

        QTest::newRow("boş") << 2 << "O" << 0 << 2 << "101" << "";
        QTest::newRow("paylaşılan, yer var") << 3 << "O" << 1 << 2 << "101" << "";
        QTest::newRow("paylaşılmaz dolu") << 3 << "P" << 1 << 1 << "101" << OdaPaylasilamazMesaji;
        QTest::newRow("yatak az") << 2 << "O" << 1 << 2 << "101" << YatakAzMesaji;
        QTest::newRow("odasız") << 1 << "O" << 1 << 5 << "" << "";
        QTest::newRow("oda yok") << 1 << "O" << 0 << 1 << "999" << OdaBulunamadiMesaji;
    }
    void musaitlik() {
        QFETCH(int, yatak);
        QFETCH(QString, sahibi);
        QFETCH(int, baskaKisi);
        QFETCH(int, kisi);
        QFETCH(QString, oda);
        QFETCH(QString, mesaj);
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        o.oda(QStringLiteral("101"), yatak, QStringLiteral("STD"), sahibi);
        if (baskaKisi)
            o.rezervasyon(QStringLiteral("101"), QStringLiteral("R"), o.gun(1), o.gun(3), baskaKisi);
        kp::ui::ScriptedMessages m;
        const int once = o.say(QStringLiteral("SELECT COUNT(*) FROM REZERVAS"));
        const qint64 id = RezervasKaydet(*o.dm, 0, ornek(o, oda, kisi));
        QCOMPARE(id > 0, mesaj.isEmpty());
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM REZERVAS")), once + (mesaj.isEmpty() ? 1 : 0));
        QCOMPARE(m.texts(), mesaj.isEmpty() ? QStringList() : QStringList{mesaj});
        QVERIFY(!o.c().inTransaction());
    }

    // An edit counts beds without its own rows; an edit that keeps room, dates and persons of an
    // over-booked row saves; one that adds a person to it is refused.
    void duzenlemeMusaitlik() {
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        o.oda(QStringLiteral("101"), 2);
        kp::ui::ScriptedMessages m;
        RezervasDegerleri d = ornek(o, QStringLiteral("101"), 2);
        const qint64 id = RezervasKaydet(*o.dm, 0, d);
        QVERIFY(id > 0);
        o.beraber(id, QStringLiteral("101"), QStringLiteral("R"), o.gun(0), o.gun(2));
        // Own rows left out: moving the dates by a day still fits.
        RezervasDegerleri gosterilen = d;
        d[QStringLiteral("RCITAR")] = o.gun(3);
        QCOMPARE(RezervasKaydet(*o.dm, id, d, kart(o, id, gosterilen)), id);
        // Another booking squeezed in by an outside writer: the room is over-booked.
        o.rezervasyon(QStringLiteral("101"), QStringLiteral("R"), o.gun(0), o.gun(1), 1);
        gosterilen = d;
        d[QStringLiteral("NOTE")] = QStringLiteral("aynı oda");
        QCOMPARE(RezervasKaydet(*o.dm, id, d, kart(o, id, gosterilen)), id);
        QVERIFY(m.texts().isEmpty());
        gosterilen = d;
        d[QStringLiteral("KKKALACAK")] = 3;
        QCOMPARE(RezervasKaydet(*o.dm, id, d, kart(o, id, gosterilen)), 0);
        QCOMPARE(m.texts(), QStringList{YatakAzMesaji});
        QCOMPARE(o.say(QStringLiteral("SELECT KKKALACAK FROM REZERVAS WHERE ID = :I"), {{QStringLiteral("I"), id}}), 2);
    }

    // A party of two with room choice "Aynı" and its companion in 102 (two beds): the card moves
    // the party there, its companion left out of the count as one of its persons. When another
    // desk turned the choice to "Farklı" since the card read the row, the companion has a bed of
    // its own in 102 and the count the card made no longer holds: refused as changed, nothing
    // written.
    void yerOdaSecimineDayanir_data() {
        QTest::addColumn<bool>("baskaMasa");
        QTest::newRow("another desk turned it to Farklı") << true;
        QTest::newRow("unchanged (guard)") << false;
    }
    void yerOdaSecimineDayanir() {
        QFETCH(bool, baskaMasa);
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        o.oda(QStringLiteral("101"), 2);
        o.oda(QStringLiteral("102"), 2);
        kp::ui::ScriptedMessages m;
        RezervasDegerleri d = ornek(o, QStringLiteral("101"), 2);
        const qint64 id = RezervasKaydet(*o.dm, 0, d);
        QVERIFY(id > 0);
        o.beraber(id, QStringLiteral("102"), QStringLiteral("R"), o.gun(0), o.gun(2));
        const RezervasDegerleri gosterilen = d;
        const RezervasKaydetAyari a = kart(o, id, gosterilen);
        if (baskaMasa)
            o.c().exec(QStringLiteral("UPDATE REZERVAS SET GRUP = 'G' WHERE ID = :I"), {{QStringLiteral("I"), id}});
        d[QStringLiteral("ODANO")] = QStringLiteral("102");
        QCOMPARE(RezervasKaydet(*o.dm, id, d, a), baskaMasa ? 0 : id);
        QCOMPARE(m.texts(), baskaMasa ? QStringList{DegismisKayitMesaji} : QStringList{});
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT ODANO FROM REZERVAS WHERE ID = :I"), {{QStringLiteral("I"), id}}).toString(),
                 baskaMasa ? QStringLiteral("101") : QStringLiteral("102"));
    }

    // UYARIKULLAN "1": an overlapping booking asks first; no stops, yes saves.
    void cakismaSorusu() {
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        o.oda(QStringLiteral("101"), 4);
        o.dm->AyarYaz(QStringLiteral("HOTEL"), QStringLiteral("UYARIKULLAN"), QStringLiteral("1"));
        o.rezervasyon(QStringLiteral("101"), QStringLiteral("R"), o.gun(1), o.gun(3), 1);
        kp::ui::ScriptedMessages m;
        m.answer(2);
        QCOMPARE(RezervasKaydet(*o.dm, 0, ornek(o)), 0);
        QCOMPARE(m.texts(), QStringList{CakismaSorusuYeni});
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM REZERVAS")), 1);
        m.clear();
        m.answer(1);
        const qint64 id = RezervasKaydet(*o.dm, 0, ornek(o));
        QVERIFY(id > 0);
        m.clear();
        m.answer(1);
        QCOMPARE(RezervasKaydet(*o.dm, id, ornek(o), kart(o, id, ornek(o))), id);
        QCOMPARE(m.texts(), QStringList{CakismaSorusuDuzenle});
        KP_VERIFY_NO_UNEXPECTED(m);
    }

    // A check-in made elsewhere, or a lock taken by another user, stops the edit.
    void eskiKayit() {
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        o.oda(QStringLiteral("101"), 4);
        kp::ui::ScriptedMessages m;
        RezervasDegerleri d = ornek(o);
        const qint64 id = RezervasKaydet(*o.dm, 0, d);
        const RezervasKaydetAyari a = kart(o, id, d);   // the card read the booking
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET DURUM = 'C' WHERE ID = :I"), {{QStringLiteral("I"), id}});
        d[QStringLiteral("NOTE")] = QStringLiteral("eski");
        QCOMPARE(RezervasKaydet(*o.dm, id, d, a), 0);
        QCOMPARE(m.texts(), QStringList{DegismisKayitMesaji});
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT DURUM FROM REZERVAS")).toString(), QStringLiteral("C"));

        o.c().exec(QStringLiteral("UPDATE REZERVAS SET DURUM = 'R', KILITLE = '1', KILITLEYEN = 'mehmet'"));
        m.clear();
        QCOMPARE(RezervasKaydet(*o.dm, id, d, a), 0);
        QCOMPARE(m.texts(), QStringList{KilitliKayitMesaji});
        QVERIFY(o.c().scalar(QStringLiteral("SELECT NOTE FROM REZERVAS")).toString().isEmpty());
        // The owner of the lock saves; the lock another desk set stays.
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET KILITLEYEN = 'ayse'"));
        m.clear();
        QCOMPARE(RezervasKaydet(*o.dm, id, d, a), id);
        QVERIFY(m.texts().isEmpty());
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT NOTE || KILITLE FROM REZERVAS")).toString(), QStringLiteral("eski1"));
        // An edit that does not say what the card read writes nothing.
        d[QStringLiteral("NOTE")] = QStringLiteral("körlemesine");
        QCOMPARE(RezervasKaydet(*o.dm, id, d), 0);
        QCOMPARE(m.texts(), QStringList{DegismisKayitMesaji});
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT NOTE FROM REZERVAS")).toString(), QStringLiteral("eski"));
        QVERIFY(!o.c().inTransaction());
    }

    // A statement that fails leaves no audit row and no open transaction.
    void yazmaHatasi() {
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        o.oda(QStringLiteral("101"), 4);
        kp::ui::ScriptedMessages m;
        RezervasDegerleri d = ornek(o);
        const qint64 id = RezervasKaydet(*o.dm, 0, d);
        kp::test::GuncellemeyiReddet(db, QStringLiteral("REZERVAS"), QStringLiteral("rez_red"));
        const RezervasKaydetAyari a = kart(o, id, d);
        d[QStringLiteral("NOTE")] = QStringLiteral("yeni not");
        QCOMPARE(RezervasKaydet(*o.dm, id, d, a), 0);
        QCOMPARE(m.texts().size(), 1);
        QCOMPARE(logSayisi(o), 0);
        QVERIFY(!o.c().inTransaction());
    }
};

QTEST_MAIN(tst_RezervasKaydet)
#include "tst_rezervaskaydet.moc"
