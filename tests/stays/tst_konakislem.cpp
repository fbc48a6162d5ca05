// The in-house list's commands on a stay: cancel, delete and back to reservation, the manual
// room charge, the payment's presets, the invoice number and the bulk check-out.
#include "tests/fixtures/folyo_ortam.h"
#include "tests/fixtures/hata_enjekte.h"
#include "tests/fixtures/iki_istasyon.h"
#include "tests/fixtures/soru_arasinda.h"
#include "tests/fixtures/testdb.h"

#include "accounts/cikis.h"
#include "accounts/folyoislem.h"
#include "platform/ui/scripted_messages.h"
#include "hotel/kodlar.h"
#include "hotel/konakhizmet.h"
#include "reservations/rezislem.h"
#include "hotel/oturum.h"
#include "stays/konakislem.h"
#include "stays/toplucheckout.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest/QTest>

using kp::Para;

namespace {

// Runs a scalar query on the fixture's connection and returns the first value as text, so the
// checks compare every column as a string whatever its SQL type.
QString deger(FolyoOrtami& o, const QString& sql, const kp::db::Params& p = {}) {
    return o.c().scalar(sql, p).toString();
}

// Snapshot of everything a cancel or an undo can write: stays, companions, the cancel list, room
// states, and the row counts of CARIISL and LOG. Comparing two snapshots shows that a refused or
// failed call left nothing behind.
QString resim(FolyoOrtami& o) {
    return o.resim({QStringLiteral("SELECT ID, DURUM, ALAN1 FROM REZERVAS ORDER BY ID"),
                    QStringLiteral("SELECT ID, DURUM FROM BERABER ORDER BY ID"),
                    QStringLiteral("SELECT ID, DURUM FROM IPTAL ORDER BY ID"),
                    QStringLiteral("SELECT ODANO, ODURUM FROM ODAOZELLIK ORDER BY ODANO"),
                    QStringLiteral("SELECT COUNT(*) FROM CARIISL"), QStringLiteral("SELECT COUNT(*) FROM LOG")});
}

// A stay in room 101 that arrived on the program date, a companion in house in 102, room 104
// out of order.
struct Ev {
    // Room 104 starts as 'ARIZALI' so the cancel test can show that only the stay's own rooms
    // change. The guest name carries a quote, % and _ and a dotted capital I, and the checks
    // expect it back verbatim in IPTAL and in the delete's log dump.
    explicit Ev(FolyoOrtami& o) {
        o.oda(QStringLiteral("101"));
        o.oda(QStringLiteral("102"));
        o.oda(QStringLiteral("104"), QStringLiteral("ARIZALI"));
        k = o.konaklama(QStringLiteral("101"), QStringLiteral("O'Brien %_ Işık"), o.gun, 2);
        // A fixed ALAN2 text lets the cancel test see it copied into IPTAL and the undo test see
        // it kept on the stay.
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET ALAN2 = 'Giriş 10.05.2026 ayse'"));
        // The companion is tied to the stay by RFNO and is in house ('C') in room 102. Tests that
        // must not be blocked or affected by a companion delete BERABER first.
        b = o.c().insertReturningId(QStringLiteral("INSERT INTO BERABER (RFNO, ADSOYADI, ODANO, DURUM) "
                                                   "VALUES (:R, 'Yakın', '102', 'C') RETURNING ID"),
                                    {{QStringLiteral("R"), k}});
    }
    qint64 k = 0, b = 0;
};

} // namespace

// Each slot builds a fresh fixture on the test database and skips through KP_REQUIRE_DB when none
// is available. Message boxes are answered by ScriptedMessages, which also records the texts
// shown.
class tst_KonakIslem : public QObject {
    Q_OBJECT
private Q_SLOTS:

    // Cancel and delete refuse silently what they must not remove.
    void silmeIptalRedleri_data() {
        // engel names the single obstacle a row sets up, and iptal says whether the cancel should
        // still succeed. Delete is expected to fail in every row.
        QTest::addColumn<QString>("engel");
        QTest::addColumn<bool>("iptal");
        QTest::addColumn<bool>("sil");
        QTest::newRow("folyo satiri") << "satir" << false << false;
        QTest::newRow("fatura") << "fatura" << false << false;
        // Only the companion row lets the cancel through: a companion blocks delete but not
        // cancel.
        QTest::newRow("beraber") << "beraber" << true << false;
        QTest::newRow("hak yok") << "hak" << false << false;
        QTest::newRow("konaklamada degil") << "rez" << false << false;
    }
    // Every row except 'beraber' removes the companion, so each row tests only its own obstacle.
    void silmeIptalRedleri() {
        QFETCH(QString, engel);
        QFETCH(bool, iptal);
        QFETCH(bool, sil);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        Ev ev(o);
        if (engel != QLatin1String("beraber"))
            o.c().exec(QStringLiteral("DELETE FROM BERABER"));
        // A folio line on the stay, posted under dept 90.
        if (engel == QLatin1String("satir"))
            o.satir(ev.k, QStringLiteral("90"), QStringLiteral("50"));
        // An e-invoice row keyed by the stay's ID written as text in MKODU.
        if (engel == QLatin1String("fatura"))
            o.c().exec(QStringLiteral("INSERT INTO EFATURA (MKODU, FATURANO) VALUES (:M, 'A1')"),
                       {{QStringLiteral("M"), QString::number(ev.k)}});
        // The 'hak' row replaces the active user with a default one. The LISTE assignment below
        // runs after this reset, so LISTE is false only in that row and true in every other.
        if (engel == QLatin1String("hak"))
            oturum().AktifKullanici = tkullanici{};
        // 'R' takes the stay out of the in-house state.
        if (engel == QLatin1String("rez"))
            o.c().exec(QStringLiteral("UPDATE REZERVAS SET DURUM = 'R'"));
        oturum().AktifKullanici.LISTE = engel != QLatin1String("hak");
        // Delete is tried before any answer is queued. The empty text list proves it refuses
        // without showing a question or a message, and the stay row is still there.
        kp::ui::ScriptedMessages m;
        QVERIFY(!KonaklamaSil(*o.dm, ev.k));
        QCOMPARE(m.texts(), QStringList{});
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM REZERVAS")), 1);
        // A yes is queued so that a cancel which reaches its question goes on. The reason callback
        // returns an empty QVariant, so the 'beraber' row shows a cancel succeeding with no reason
        // given.
        m.answerYes();
        IslemNedeniSor = [] { return QVariant(); };
        QCOMPARE(KonaklamaIptal(*o.dm, ev.k), iptal);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM IPTAL")), iptal ? 1 : 0);
        Q_UNUSED(sil);
    }

    // Full cancel: the stay and its companion leave REZERVAS and BERABER. One IPTAL row keeps the
    // stay's ID, DURUM 'I', the entered reason in ALAN1, the old ALAN2, the name and the user in
    // DEGISIKLIK. Rooms 101 and 102 turn 'BOŞ', and out-of-order 104 keeps its state.
    void iptal() {
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        Ev ev(o);
        oturum().AktifKullanici.LISTE = true;
        kp::ui::ScriptedMessages m;
        m.answerYes();
        IslemNedeniSor = [] { return QVariant(QStringLiteral("Misafir gelmedi")); };
        QVERIFY(KonaklamaIptal(*o.dm, ev.k));
        // The only message is the question built from the name and the arrival date with \r\n
        // breaks. Any change in its wording breaks this exact compare.
        QCOMPARE(m.texts(), QStringList{QStringLiteral("O'Brien %_ Işık Adlı Kişi\r\nGiriş Tarihi : 10.05.2026\r\n"
                                                       "İptal Listesine Alınacaktır Emin Misiniz?")});
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM REZERVAS")), 0);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM BERABER")), 0);
        QSqlQuery q = o.c().select(QStringLiteral("SELECT ID, DURUM, ALAN1, ALAN2, ADSOYADI, DEGISIKLIK FROM IPTAL"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toLongLong(), ev.k);
        QCOMPARE(q.value(1).toString(), QStringLiteral("I"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("Misafir gelmedi"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("Giriş 10.05.2026 ayse"));
        QCOMPARE(q.value(4).toString(), QStringLiteral("O'Brien %_ Işık"));
        QCOMPARE(q.value(5).toString(), QStringLiteral("resepsiyon"));
        QCOMPARE(deger(o, QStringLiteral("SELECT ODURUM FROM ODAOZELLIK WHERE ODANO = '101'")), QStringLiteral("BOŞ"));
        QCOMPARE(deger(o, QStringLiteral("SELECT ODURUM FROM ODAOZELLIK WHERE ODANO = '102'")), QStringLiteral("BOŞ"));
        QCOMPARE(deger(o, QStringLiteral("SELECT ODURUM FROM ODAOZELLIK WHERE ODANO = '104'")), QStringLiteral("ARIZALI"));
    }

    void iptalHepsiYadaHicbiri_data() {
        // Each row makes one statement of the cancel fail: the insert into IPTAL, either delete,
        // or the room update.
        QTest::addColumn<QString>("tablo");
        QTest::addColumn<QString>("olay");
        QTest::newRow("iptal") << "IPTAL" << "INSERT";
        QTest::newRow("konaklama") << "REZERVAS" << "DELETE";
        QTest::newRow("beraber") << "BERABER" << "DELETE";
        QTest::newRow("oda") << "ODAOZELLIK" << "UPDATE";
    }
    // After the injected failure the snapshot must equal the one taken before, so the cancel
    // writes all or nothing. Once the fault is removed, a new yes is queued for the retry's
    // question, and the retry succeeding shows the failed attempt left nothing that blocks it.
    void iptalHepsiYadaHicbiri() {
        QFETCH(QString, tablo);
        QFETCH(QString, olay);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        Ev ev(o);
        oturum().AktifKullanici.LISTE = true;
        const QString once = resim(o);
        kp::test::HataEkle(db, tablo, olay);
        kp::ui::ScriptedMessages m;
        m.answerYes();
        IslemNedeniSor = [] { return QVariant(QStringLiteral("neden")); };
        QVERIFY(!KonaklamaIptal(*o.dm, ev.k));
        QCOMPARE(resim(o), once);
        kp::test::HataKaldir(db, tablo);
        m.answerYes();
        QVERIFY(KonaklamaIptal(*o.dm, ev.k));
    }

    void sil_data() {
        // The LogKaydet setting, on ("1") or off ("0").
        QTest::addColumn<QString>("logKaydet");
        QTest::newRow("log") << "1";
        QTest::newRow("logsuz") << "0";
    }
    // With no companion and SilNote off, delete asks once and then confirms. The stay goes and
    // room 101 turns 'BOŞ'.
    void sil() {
        QFETCH(QString, logKaydet);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        Ev ev(o);
        o.c().exec(QStringLiteral("DELETE FROM BERABER"));
        o.ayar(QStringLiteral("LogKaydet"), logKaydet);
        o.ayar(QStringLiteral("SilNote"), QStringLiteral("0"));
        kp::ui::ScriptedMessages m;
        m.answerYes();
        QVERIFY(KonaklamaSil(*o.dm, ev.k));
        QCOMPARE(m.texts(), (QStringList{QStringLiteral("Kayıt Silmek\r\nKaydı Silmek İstiyormusunuz"),
                                         QStringLiteral("Kayıt Silindi")}));
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM REZERVAS")), 0);
        QCOMPARE(deger(o, QStringLiteral("SELECT ODURUM FROM ODAOZELLIK WHERE ODANO = '101'")), QStringLiteral("BOŞ"));
        // KAYITNO is compared as text, so the stay's ID is passed as a string. With logging on,
        // the dump must contain the guest name; with it off, LOG must stay empty.
        const QString dokum = deger(o, QStringLiteral("SELECT DEGISIKLIK FROM LOG WHERE ISLEM = 'SIL' AND TABLO = 'KONAKLAMA' "
                                                      "AND KAYITNO = :K"),
                                    {{QStringLiteral("K"), QString::number(ev.k)}});
        if (logKaydet == QLatin1String("1"))
            QVERIFY2(dokum.contains(QStringLiteral("O'Brien %_ Işık")), qPrintable(dokum));
        else
            QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM LOG")), 0);
    }

    void rezervasyonaGeriAl() {
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        Ev ev(o);
        // A second companion, already gone ('G'), shows that the undo returns departed companions
        // as well as in-house ones.
        o.c().exec(QStringLiteral("INSERT INTO BERABER (RFNO, ADSOYADI, ODANO, DURUM) VALUES (:R, 'Erken', '102', 'G')"),
                   {{QStringLiteral("R"), ev.k}});
        // SoruArasinda records messages like ScriptedMessages and also runs the callback in m.is
        // while a question is up.
        kp::test::SoruArasinda m;
        // arrived yesterday: refused with its reason
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET RGTAR = :T"), {{QStringLiteral("T"), o.gun.addDays(-1)}});
        QVERIFY(!RezervasyonaGeriAl(*o.dm, ev.k));
        QCOMPARE(m.texts(), QStringList{SadeceBugunCheckinMesaji});
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET RGTAR = :T"), {{QStringLiteral("T"), o.gun}});
        // the arrival day closed on another desk while the question was up: refused the same
        // way, nothing written
        const QString once = resim(o);
        // Rewrites the program date in PTARIH, the value another desk changes when it closes the
        // day.
        auto tarihYaz = [&](const QDate& t) {
            o.c().exec(QStringLiteral("UPDATE PTARIH SET TARIH = :T"), {{QStringLiteral("T"), t}});
        };
        m.clear();
        // The date moves one day forward while the question is up. The undo must check the date
        // again after the answer and write nothing, which the unchanged snapshot shows.
        m.is = [&] { tarihYaz(o.gun.addDays(1)); };
        m.answerYes();
        QVERIFY(!RezervasyonaGeriAl(*o.dm, ev.k));
        QCOMPARE(m.texts().last(), SadeceBugunCheckinMesaji);
        QCOMPARE(resim(o), once);
        // With the date restored, the undo succeeds. The stay and both companions become 'R', room
        // 101 turns 'BOŞ', and ALAN2 is kept.
        tarihYaz(o.gun);
        m.clear();
        m.answerYes();
        QVERIFY(RezervasyonaGeriAl(*o.dm, ev.k));
        QCOMPARE(deger(o, QStringLiteral("SELECT DURUM FROM REZERVAS")), QStringLiteral("R"));
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM BERABER WHERE DURUM = 'R'")), 2);
        QCOMPARE(deger(o, QStringLiteral("SELECT ODURUM FROM ODAOZELLIK WHERE ODANO = '101'")), QStringLiteral("BOŞ"));
        QCOMPARE(deger(o, QStringLiteral("SELECT ALAN2 FROM REZERVAS")), QStringLiteral("Giriş 10.05.2026 ayse"));
    }

    // F3 on the folio window's room charge: refusals in order, the line and the mark. F3 tests
    // the room amount (the stay's rate and its companions' in house), not the nightly extras,
    // and words a stay no longer in house as the list does; the line posts the full night.
    void odaFiyati_data() {
        QTest::addColumn<QString>("satis");
        QTest::addColumn<int>("cikisFarki");
        QTest::addColumn<bool>("satirVar");
        QTest::addColumn<QString>("ucret");       // the stay's rate
        QTest::addColumn<int>("ortak");           // its nightly extras
        QTest::addColumn<QString>("beraber");     // a companion at 50: "" none, its DURUM
        QTest::addColumn<QString>("durum");       // the stay's DURUM
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("borc");        // the line posted
        // Shared texts: the posting confirmation, and the refusal for a zero room amount.
        const QString islendi = QStringLiteral("101 Nolu Odaya , Oda Fiyatı İşlenmiştir.");
        const QString sifir = QStringLiteral("Odanın Günlük Fiyatı 0 dır ; Lütfen Kontrol Ediniz.");
        // cikisFarki is added to one night on a stay that arrived yesterday, so 2 leaves a future
        // departure and 0 makes the departure the program date ('bugun cikan'). SATIS and COMP
        // post the rate 120 as -120, while FCOMP is refused.
        QTest::newRow("satis") << "SATIS" << 2 << false << "120" << 0 << "" << "C" << islendi << "-120";
        QTest::newRow("comp") << "COMP" << 2 << false << "120" << 0 << "" << "C" << islendi << "-120";
        QTest::newRow("fcomp") << "FCOMP" << 2 << false << "120" << 0 << "" << "C" << "Konaklama Şekli SATIŞ değil" << "";
        QTest::newRow("bugun cikan") << "SATIS" << 0 << false << "120" << 0 << "" << "C"
                                     << "C/Out Tarihi Bugün = Fiyat İşlemez." << "";
        // An existing dept 01 line means today is already posted, so the call is refused and the
        // line count stays at 1.
        QTest::newRow("islenmis") << "COMP" << 2 << true << "120" << 0 << "" << "C"
                                  << "101 Nolu Odanın Fiyatı İşlenmedi\r\n Nedeni: Bu Güne fiyat işlenmiş \r\n Lütfen Kontrol Ediniz."
                                  << "";
        // Rate 0 with extras 30 is still refused as zero: extras do not count toward the room
        // amount.
        QTest::newRow("rate 0, extras 30") << "SATIS" << 2 << false << "0" << 30 << "" << "C" << sifir << "";
        QTest::newRow("not in house") << "SATIS" << 2 << false << "120" << 0 << "" << "G"
                                      << "Odaya Fiyat İşlenemez,Kayıt konaklamada değil. " << "";
        // Rate 0 plus an in-house companion at 50 gives a room amount of 50, so the posting goes
        // through. The line carries the full night, 0 + 50 + 30 extras, stored as -80.
        QTest::newRow("rate 0, companion in house at 50 (guard)") << "SATIS" << 2 << false << "0" << 30 << "C" << "C"
                                                                   << islendi << "-80";
        // A companion that has left ('G') adds nothing, so the room amount is 0 and the call is
        // refused.
        QTest::newRow("rate 0, companion gone early (guard)") << "SATIS" << 2 << false << "0" << 0 << "G" << "C"
                                                               << sifir << "";
    }
    void odaFiyati() {
        QFETCH(QString, satis);
        QFETCH(int, cikisFarki);
        QFETCH(bool, satirVar);
        QFETCH(QString, ucret);
        QFETCH(int, ortak);
        QFETCH(QString, beraber);
        QFETCH(QString, durum);
        QFETCH(QString, mesaj);
        QFETCH(QString, borc);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        const qint64 k = o.konaklama(QStringLiteral("101"), QStringLiteral("Ali"), o.gun.addDays(-1), 1 + cikisFarki,
                                     ucret, durum);
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET SATIS = :S, ORTAKTOP = :O"),
                   {{QStringLiteral("S"), satis}, {QStringLiteral("O"), ortak}});
        if (!beraber.isEmpty())
            o.beraber(k, QStringLiteral("50"), beraber);
        if (satirVar)
            o.satir(k, QStringLiteral("01"), QStringLiteral("-120"));
        const bool basar = !borc.isEmpty();
        kp::ui::ScriptedMessages m;
        // Only rows that post expect a confirmation question, so only they queue a yes.
        if (basar)
            m.answerYes();
        QCOMPARE(KonaklamaOdaFiyatiIsle(*o.dm, k), basar);
        // The last message is either the posting confirmation or the reason for the refusal.
        QCOMPARE(m.texts().last(), mesaj);
        // One folio line exists after a posting or when the row pre-seeded one. A refused row adds
        // none of its own.
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL")), basar || satirVar ? 1 : 0);
        if (basar) {
            QCOMPARE(o.para(QStringLiteral("SELECT BORC FROM FOLYOISL")), P(qPrintable(borc)));
            // A posting also sets AYIR on the stay to 'O'.
            QCOMPARE(deger(o, QStringLiteral("SELECT AYIR FROM REZERVAS")), QStringLiteral("O"));
        }
    }

    // F8: the line proposed brings the balance to 0 for a debtor, a creditor and an agency.
    void hesapAl_data() {
        QTest::addColumn<QString>("odeyen");
        QTest::addColumn<QString>("satir");
        QTest::addColumn<QString>("tutar");
        QTest::addColumn<QString>("iade");
        QTest::addColumn<QString>("kisino");
        // Debtor: a -150.25 charge proposes 150.25 with no refund mark. Creditor: a +80 payment
        // proposes 80 marked 'E'. Agency payer: kisino is 'A' instead of '1'.
        QTest::newRow("borclu") << "SAHIS" << "-150.25" << "150.25" << "" << "1";
        QTest::newRow("alacakli") << "SAHIS" << "80" << "80" << "E" << "1";
        QTest::newRow("acenta") << "ACENTA" << "-40" << "40" << "" << "A";
    }
    void hesapAl() {
        QFETCH(QString, odeyen);
        QFETCH(QString, satir);
        QFETCH(QString, tutar);
        QFETCH(QString, iade);
        QFETCH(QString, kisino);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        const qint64 k = o.konaklama(QStringLiteral("101"), QStringLiteral("Ali"), o.gun.addDays(-1), 3,
                                     QStringLiteral("100"), QStringLiteral("C"), odeyen);
        // A negative amount is seeded as a dept 01 charge and a positive one as a dept 90 payment.
        o.satir(k, satir.startsWith(QLatin1Char('-')) ? QStringLiteral("01") : QStringLiteral("90"), satir);
        // The proposal always uses dept 90. Its note holds the stay's two dates separated by a
        // space.
        const auto a = HesapAlHazirla(*o.dm, k);
        QVERIFY(a);
        QCOMPARE(a->tutar, *Para::parsePlain(tutar));
        QCOMPARE(a->iade, iade);
        QCOMPARE(a->kisino, kisino);
        QCOMPARE(a->deptKodu, QStringLiteral("90"));
        QCOMPARE(a->note, QStringLiteral("09.05.2026 12.05.2026"));
        // the line as the dialog's sign rule stores it brings the balance to 0
        const Para isaretli = IsaretKurali(a->tutar, QStringLiteral("A"), a->iade);
        QVERIFY((*Para::parsePlain(satir) + isaretli).isZeroKurus());
        kp::ui::ScriptedMessages m;
        // ID 0 means no record is selected: no proposal, and a single message.
        QVERIFY(!HesapAlHazirla(*o.dm, 0));
        QCOMPARE(m.texts(), QStringList{QStringLiteral("Kayıt Seçmeden İşlem Yapamazsınız !")});
    }

    void faturaNo() {
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        Ev ev(o);
        // A second companion, gone and with no room, receives the invoice number too.
        o.c().exec(QStringLiteral("INSERT INTO BERABER (RFNO, ADSOYADI, DURUM) VALUES (:R, 'Diğer', 'G')"),
                   {{QStringLiteral("R"), ev.k}});
        // Cancelling the prompt returns false and leaves the fixture's FATNO of 'F-1' in place.
        FaturaNoSor = [] { return std::optional<QString>(); };
        QVERIFY(!FaturaNoKaydet(*o.dm, ev.k));
        QCOMPARE(deger(o, QStringLiteral("SELECT FATNO FROM REZERVAS")), QStringLiteral("F-1"));
        // 25 characters are entered and 20 are kept. FATKESILDI becomes 'EVET', and both
        // companions get the same number whatever their DURUM.
        FaturaNoSor = [] { return std::optional<QString>(QStringLiteral("ABCDEFGHIJKLMNOPQRST12345")); };
        QVERIFY(FaturaNoKaydet(*o.dm, ev.k));
        QCOMPARE(deger(o, QStringLiteral("SELECT FATNO FROM REZERVAS")), QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
        QCOMPARE(deger(o, QStringLiteral("SELECT FATKESILDI FROM REZERVAS")), QStringLiteral("EVET"));
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM BERABER WHERE FATNO = 'ABCDEFGHIJKLMNOPQRST'")), 2);
        // The side panel's box keeps the stay's column of 30 and leaves the companions alone.
        QVERIFY(KonaklamaAlaniYaz(*o.dm, ev.k, QStringLiteral("FATNO"), QStringLiteral("ABCDEFGHIJKLMNOPQRST1234567890XYZ"),
                                  QStringLiteral("ABCDEFGHIJKLMNOPQRST")));
        // The side-panel write keeps 30 of the 33 characters on the stay, while the companions
        // still hold the earlier 20-character number.
        QCOMPARE(deger(o, QStringLiteral("SELECT FATNO FROM REZERVAS")), QStringLiteral("ABCDEFGHIJKLMNOPQRST1234567890"));
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM BERABER WHERE FATNO = 'ABCDEFGHIJKLMNOPQRST'")), 2);
    }

    // The bulk check-out window opens while another desk's posting on a stay due today is under
    // way: the window waits for it, and the stay's stored balance is the sum of all its lines,
    // the posting's too (AN_BAK = KALAN); a folio the posting settled is offered with it.
    void topluCikisBaskaMasaIslerken_data() {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("tutar");
        QTest::addColumn<QString>("kalan");
        // The balance starts at -200: a 50 charge leaves -250, and a 200 payment leaves 0.
        QTest::newRow("a charge") << "02" << "50" << "-250";
        QTest::newRow("the payment that settles it") << "90" << "200" << "0";
    }
    void topluCikisBaskaMasaIslerken() {
        QFETCH(QString, dept);
        QFETCH(QString, tutar);
        QFETCH(QString, kalan);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        o.oda(QStringLiteral("101"));
        // The stay arrived two days ago for two nights, so it is due out on the program date.
        const qint64 k = o.konaklama(QStringLiteral("101"), QStringLiteral("Ali Veli"), o.gun.addDays(-2), 2);
        o.satir(k, QStringLiteral("01"), QStringLiteral("-200"));
        // AN_BAK is stored as -200 before the other desk posts, so a window reading it too early
        // would show the old figure.
        AnBakYaz(o.c(), k);
        // Read once here, so neither desk stores the setting while the other waits.
        o.dm->LogKaydetAcik();
        kp::ui::ScriptedMessages m;
        QList<qint64> adaylar;
        QString bakiye;
        qint64 yazilan = 0;
        // This desk's data module is saved because DMSTOK is global. It is pointed back at this
        // desk's module right after the other desk's module is built, so the window here keeps
        // using its own.
        TDMSTOK* const buMasa = DMSTOK;
        // The first callback posts on a second connection while the second callback opens the
        // window here. The returned text must be empty for the run to count.
        const QString hata = kp::test::BaskaIstasyonTutarken(
            db,
            [&](kp::db::Connection& c) {
                // The other desk's data module; the windows here go on using this desk's.
                TDMSTOK dm(&c, &c);
                DMSTOK = buMasa;
                DialogSatiri s;
                s.FOLYONO = k;
                s.TARIH = o.gun;
                s.SAAT = QStringLiteral("10:00:00");
                s.KISINO = QStringLiteral("1");
                s.DEPT = dept;
                s.DEPTADI = QStringLiteral("masa");
                s.TUTAR = P(qPrintable(tutar));
                s.KULLANICI = QStringLiteral("masa2");
                yazilan = FolyoIslemKaydet(dm, s);
            },
            [&] {
                // Hazirla loads the candidates. The stay's AN_BAK is read, as a two-decimal
                // string, only if the stay is among the rows.
                TFTopluCheckOut f;
                f.Hazirla();
                adaylar = f.Adaylar();
                if (f.QTOPLU.locate(QStringLiteral("ID"), k))
                    bakiye = Para::fromVariant(f.QTOPLU.value(QStringLiteral("AN_BAK"))).toString(2);
            });
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QVERIFY(yazilan > 0);
        QCOMPARE(m.texts(), QStringList());
        // Both the computed remainder and the stored AN_BAK must include the other desk's line.
        QCOMPARE(KALAN(o.c(), k), P(qPrintable(kalan)));
        QCOMPARE(o.para(QStringLiteral("SELECT AN_BAK FROM REZERVAS WHERE ID = :I"), {{QStringLiteral("I"), k}}),
                 P(qPrintable(kalan)));
        // Only a settled folio is offered, and its row reads 0.00. After a charge the stay is
        // absent and bakiye stays empty.
        const bool kapali = P(qPrintable(kalan)).isZeroKurus();
        QCOMPARE(adaylar, kapali ? QList<qint64>{k} : QList<qint64>{});
        QCOMPARE(bakiye, kapali ? P("0").toString(2) : QString());
        // No transaction may be left open on this desk's connection.
        QVERIFY(!o.c().inTransaction());
    }

    // Bulk check-out: who is offered, and what the single check-out decides for each.
    void topluCikis() {
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        for (const char* n : {"101", "102", "103", "104", "105", "106"})
            o.oda(QString::fromLatin1(n));
        // Arrival is that many nights back, except that more than five nights shifts it 7 days
        // forward. Nine nights therefore arrive 2 days back and leave 7 days after the program
        // date, so the stay is not due.
        auto kon = [&](const char* odaNo, int gece, const QString& odeyen = QStringLiteral("SAHIS")) {
            return o.konaklama(QString::fromLatin1(odaNo), QStringLiteral("Misafir ") + QString::fromLatin1(odaNo),
                               o.gun.addDays(-gece + (gece > 5 ? 7 : 0)), gece, QStringLiteral("100"), QStringLiteral("C"),
                               odeyen);
        };
        // -0.10 - 0.20 + 0.30 sums to exactly zero kuruş, so this stay is offered.
        const qint64 kurus = kon("101", 2);
        o.satir(kurus, QStringLiteral("02"), QStringLiteral("-0.10"));
        o.satir(kurus, QStringLiteral("02"), QStringLiteral("-0.20"));
        o.satir(kurus, QStringLiteral("90"), QStringLiteral("0.30"));
        // A stay with no lines has a zero balance and is offered.
        const qint64 satirsiz = kon("102", 2);
        // A -100 balance keeps this stay off the list, while its AN_BAK is still stored as -100.
        const qint64 borclu = kon("103", 2);
        o.satir(borclu, QStringLiteral("01"), QStringLiteral("-100"));
        // The agency stay's charge and dept 92 credit net to 0. Its CARIKODU 'ACN' has a matching
        // account, and checking out posts one 'FOLYO BORCLU' line there.
        const qint64 acenta = kon("104", 2, QStringLiteral("ACENTA"));
        o.satir(acenta, QStringLiteral("01"), QStringLiteral("-100"));
        o.satir(acenta, QStringLiteral("92"), QStringLiteral("100"));
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET CARIKODU = 'ACN' WHERE ID = :I"), {{QStringLiteral("I"), acenta}});
        o.cari(QStringLiteral("ACN"));
        // The same zero balance, but the payer is SAHIS and CARIKODU is 'X', which has no account
        // record. It is offered yet refused at check-out.
        const qint64 sahisKredi = kon("105", 2);
        o.satir(sahisKredi, QStringLiteral("01"), QStringLiteral("-100"));
        o.satir(sahisKredi, QStringLiteral("92"), QStringLiteral("100"));
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET CARIKODU = 'X' WHERE ID = :I"), {{QStringLiteral("I"), sahisKredi}});
        kon("106", 9);  // leaves later
        const QList<qint64> adaylar = TopluCikisAdaylari(*o.dm);
        // Candidates come in this order. The debtor and the stay leaving later are left out.
        QCOMPARE(adaylar, (QList<qint64>{kurus, satirsiz, acenta, sahisKredi}));
        QCOMPARE(o.para(QStringLiteral("SELECT AN_BAK FROM REZERVAS WHERE ID = :I"), {{QStringLiteral("I"), borclu}}), P("-100"));
        kp::ui::ScriptedMessages m;
        // Without the right to add nothing happens: no question, no stay refused.
        oturum().AktifKullanici.EKLE = false;
        QVERIFY(!TopluCikisYap(*o.dm, adaylar));
        QVERIFY(m.shown().isEmpty());
        oturum().AktifKullanici.EKLE = true;
        // Answering no returns nothing and checks no one out.
        m.answerNo();
        QVERIFY(!TopluCikisYap(*o.dm, adaylar));
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM REZERVAS WHERE DURUM = 'G'")), 0);
        m.answerYes();
        // Answering yes checks out the three stays that pass and returns the refusals. The single
        // refusal is 105, with KrediCariMesaji, and the refusal text names its room.
        const auto redler = TopluCikisYap(*o.dm, adaylar);
        QVERIFY(redler);
        QCOMPARE(redler->size(), 1);
        QCOMPARE(redler->first().id, sahisKredi);
        QCOMPARE(redler->first().neden, KrediCariMesaji);
        QVERIFY(TopluCikisRedMetni(*redler).contains(QStringLiteral("105")));
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM REZERVAS WHERE DURUM = 'G'")), 3);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM CARIISL WHERE KODU = 'ACN' AND TUR = 'FOLYO BORCLU'")), 1);
        // Rooms whose stays stayed in house remain 'DOLU'. The three checked-out rooms turn 'BOŞ'.
        for (const char* n : {"103", "105", "106"})
            QCOMPARE(deger(o, QStringLiteral("SELECT ODURUM FROM ODAOZELLIK WHERE ODANO = :N"),
                           {{QStringLiteral("N"), QString::fromLatin1(n)}}),
                     QStringLiteral("DOLU"));
        for (const char* n : {"101", "102", "104"})
            QCOMPARE(deger(o, QStringLiteral("SELECT ODURUM FROM ODAOZELLIK WHERE ODANO = :N"),
                           {{QStringLiteral("N"), QString::fromLatin1(n)}}),
                     QStringLiteral("BOŞ"));
    }
};

// QTEST_MAIN provides main, which runs every private slot. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(tst_KonakIslem)
#include "tst_konakislem.moc"
