// Two workstations on one reservation or one room at the same moment (PostgreSQL): two
// check-ins, a check-in against an edit, two new bookings for a room's last bed, a companion
// saved into the room the card or the list's check-in takes the booking into, and into the
// room the card or the room change moves its party of two into.
#include "tests/fixtures/testdb.h"
#include "tests/fixtures/iki_istasyon.h"
#include "tests/fixtures/rezervasyon_ortami.h"

#include "platform/db/dialect.h"
#include "platform/ui/messages.h"
#include "hotel/kodlar.h"
#include "hotel/musaitlik.h"
#include "reservations/rezberaber.h"
#include "reservations/rezervaskaydet.h"
#include "reservations/rezgiris.h"
#include "reservations/rezislem.h"
#include "stays/odadegis.h"

#include <QMutex>
#include <QtTest/QTest>
#include <atomic>
#include <thread>

using kp::test::RezervasyonOrtami;

namespace {

// Answers every question with yes and notes the warnings, from any thread.
class OrtakMesajlar : public kp::ui::MessageService {
public:
    OrtakMesajlar() { kp::ui::setMessages(this); }
    ~OrtakMesajlar() override { kp::ui::setMessages(nullptr); }
    void warning(const QString& text) override {
        QMutexLocker l(&m);
        uyarilar << text;
    }
    int ask(const QString&, const QString&, const QString&, bool) override { return 1; }
    bool confirm3(const QString&) override { return true; }
    QMutex m;
    QStringList uyarilar;
};

// Two workstations, each with its own connection and data module in its own thread, start
// their work together; returns what each one's work returned.
std::pair<bool, bool> ikiMasa(const kp::db::ConnectionSettings& ayar, const std::function<bool(TDMSTOK&)>& a,
                              const std::function<bool(TDMSTOK&)>& b) {
    std::atomic<int> hazir{0};
    bool sa = false, sb = false;
    auto masa = [&](int no, const std::function<bool(TDMSTOK&)>& is, bool& sonuc) {
        kp::db::Connection c(QStringLiteral("rezmasa_%1").arg(no));
        c.setSettings(ayar);
        c.setTag(1);
        c.open();
        {
            TDMSTOK dm(&c, &c);
            ++hazir;
            while (hazir.load() < 2)
                std::this_thread::yield();
            sonuc = is(dm);
        }
        c.close();
    };
    std::thread ta([&] { masa(1, a, sa); });
    std::thread tb([&] { masa(2, b, sb); });
    ta.join();
    tb.join();
    return {sa, sb};
}

} // namespace

class tst_RezEszamanli : public QObject {
    Q_OBJECT
private Q_SLOTS:

    void init() {
        if (kp::test::TestDb::engineFromEnvironment() != kp::db::Engine::Postgres)
            QSKIP("several workstations run on PostgreSQL");
    }

    void ikiGiris() {
        KP_REQUIRE_DB(db);
        RezervasyonOrtami o(db);
        o.oda(QStringLiteral("101"), 2, QStringLiteral("DBL"));
        const qint64 id = o.rezervasyon(QStringLiteral("101"), QStringLiteral("R"), o.gun(0), o.gun(2), 1);
        o.beraber(id, QStringLiteral("101"), QStringLiteral("R"), o.gun(0), o.gun(2));
        const RezervasDegerleri okunan = RezervasSatiriOku(o.c(), id);
        RezervasDegerleri d = okunan;
        d.remove(QStringLiteral("ID"));
        OrtakMesajlar mesajlar;
        auto gir = [&](TDMSTOK& dm) { return KonaklamayaAl(dm, id, d, okunan, d); };
        const auto [a, b] = ikiMasa(db.settings(), gir, gir);
        QVERIFY(a != b);
        QCOMPARE(mesajlar.uyarilar, QStringList{DegismisKayitMesaji});
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT DURUM FROM REZERVAS")).toString(), QStringLiteral("C"));
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM BERABER WHERE DURUM = 'C'")), 1);
    }

    // One desk checks in while another saves a note from a card it read earlier: the check-in
    // always goes through; the note is kept when it came first, and refused (the booking is no
    // longer a reservation) when it came after.
    void girisVeDuzenleme() {
        KP_REQUIRE_DB(db);
        RezervasyonOrtami o(db);
        o.oda(QStringLiteral("101"), 2, QStringLiteral("DBL"));
        const qint64 id = o.rezervasyon(QStringLiteral("101"), QStringLiteral("R"), o.gun(0), o.gun(2), 1);
        const RezervasDegerleri okunan = RezervasSatiriOku(o.c(), id);
        RezervasDegerleri d = okunan;
        d.remove(QStringLiteral("ID"));
        RezervasDegerleri duzenlenen = d;
        duzenlenen[QStringLiteral("NOTE")] = QStringLiteral("düzenlendi");
        OrtakMesajlar mesajlar;
        RezervasKaydetAyari kart;
        kart.okunanSatir = okunan;
        kart.gosterilen = d;
        const auto [giris, duzenle] = ikiMasa(
            db.settings(), [&](TDMSTOK& dm) { return KonaklamayaAl(dm, id, d, okunan, d); },
            [&](TDMSTOK& dm) { return RezervasKaydet(dm, id, duzenlenen, kart) != 0; });
        QVERIFY(giris);
        QCOMPARE(mesajlar.uyarilar, duzenle ? QStringList() : QStringList{DegismisKayitMesaji});
        const QString durum = o.c().scalar(QStringLiteral("SELECT DURUM FROM REZERVAS")).toString();
        const QString not_ = o.c().scalar(QStringLiteral("SELECT NOTE FROM REZERVAS")).toString();
        QCOMPARE(durum, QStringLiteral("C"));
        QCOMPARE(not_, duzenle ? QStringLiteral("düzenlendi") : QString());
    }

    void sonYatak() {
        KP_REQUIRE_DB(db);
        RezervasyonOrtami o(db);
        o.oda(QStringLiteral("101"), 2, QStringLiteral("DBL"));
        o.rezervasyon(QStringLiteral("101"), QStringLiteral("R"), o.gun(0), o.gun(2), 1);
        RezervasDegerleri d;
        d[QStringLiteral("ADSOYADI")] = QStringLiteral("Yeni");
        d[QStringLiteral("ODANO")] = QStringLiteral("101");
        d[QStringLiteral("RGTAR")] = o.gun(1);
        d[QStringLiteral("RCITAR")] = o.gun(3);
        d[QStringLiteral("KKKALACAK")] = 1;
        OrtakMesajlar mesajlar;
        auto kaydet = [&](TDMSTOK& dm) { return RezervasKaydet(dm, 0, d) != 0; };
        const auto [a, b] = ikiMasa(db.settings(), kaydet, kaydet);
        QVERIFY(a != b);
        QCOMPARE(mesajlar.uyarilar, QStringList{YatakAzMesaji});
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM REZERVAS")), 2);
    }

    // Booking B (room choice "Farklı") is taken into room 104 — by its reservation card moving it
    // there from 101, or by the list's check-in in 104 — while another desk saves a companion of
    // B with 104 as its own room. A third desk holds what the first one waits for: the room
    // (the card or the check-in waits for it first, the companion behind it) or the booking (the
    // companion waits for it first). When it lets go, the two must not hold one each of the
    // room and the booking, waiting for the other: both finish. A companion saved after the
    // check-in finds its booking in house and is refused as changed.
    void beraberVeOda_data() {
        QTest::addColumn<QString>("yazan");       // "kart" the card's move, "giris" the list's check-in
        QTest::addColumn<bool>("odaTutulur");     // the third desk holds the room (else the booking)
        QTest::newRow("card first, the room held") << "kart" << true;
        QTest::newRow("companion first, the booking held") << "kart" << false;
        QTest::newRow("check-in first, the room held") << "giris" << true;
        QTest::newRow("companion first, the booking held, check-in") << "giris" << false;
    }
    void beraberVeOda() {
        QFETCH(QString, yazan);
        QFETCH(bool, odaTutulur);
        KP_REQUIRE_DB(db);
        RezervasyonOrtami o(db);
        o.oda(QStringLiteral("101"), 2, QStringLiteral("DBL"));
        o.oda(QStringLiteral("104"), 3, QStringLiteral("DBL"));
        const bool kart = yazan == QLatin1String("kart");
        const qint64 id = o.rezervasyon(kart ? QStringLiteral("101") : QStringLiteral("104"), QStringLiteral("R"),
                                        o.gun(0), o.gun(2), 1);
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET GRUP = 'G'"));
        const RezervasDegerleri okunan = RezervasSatiriOku(o.c(), id);
        RezervasDegerleri gosterilen = okunan;
        gosterilen.remove(QStringLiteral("ID"));
        RezervasDegerleri tasinan = gosterilen;
        tasinan[QStringLiteral("ODANO")] = QStringLiteral("104");
        const GirisKaydi giris = GirisKaydiOku(o.c(), id);
        BeraberKaydi yakin;
        yakin.rfno = id;
        yakin.ADSOYADI = QStringLiteral("Zeynep Veli");
        yakin.ODANO = QStringLiteral("104");
        yakin.UYE = QStringLiteral("ÜYE");
        yakin.ODATIPI = QStringLiteral("DBL");
        yakin.GECE = 2;
        yakin.RGTAR = o.gun(0);
        yakin.RCITAR = o.gun(2);
        OrtakMesajlar mesajlar;
        bool yazildi = false;
        qint64 yakinNo = 0;
        const auto yaz = [&](TDMSTOK& dm) {
            if (kart) {
                RezervasKaydetAyari a;
                a.okunanSatir = okunan;
                a.gosterilen = gosterilen;
                yazildi = RezervasKaydet(dm, id, tasinan, a) != 0;
            } else {
                yazildi = ListedenGiris(dm, giris, {}, o.gun(0));
            }
        };
        const auto yakinKaydet = [&](TDMSTOK& dm) { yakinNo = BeraberKaydet(dm, yakin, QDateTime(o.gun(0), QTime(10, 0))); };
        const auto tut = [&](kp::db::Connection& c) {
            if (odaTutulur)
                c.scalar(QStringLiteral("SELECT ODANO FROM ODAOZELLIK WHERE ODANO = '104'") + c.dialect().forUpdate());
            else
                c.scalar(QStringLiteral("SELECT ID FROM REZERVAS WHERE ID = :I") + c.dialect().forUpdate(),
                         {{QStringLiteral("I"), id}});
        };
        // The desk that waits first works here; the other on a connection of its own.
        const auto baskaMasa = [](const std::function<void(TDMSTOK&)>& is) {
            return [is](kp::db::Connection& c) {
                TDMSTOK dm(&c, &c);
                is(dm);
            };
        };
        const QString hata = odaTutulur ? kp::test::UcIstasyon(db, tut, [&] { yaz(*o.dm); }, baskaMasa(yakinKaydet))
                                        : kp::test::UcIstasyon(db, tut, [&] { yakinKaydet(*o.dm); }, baskaMasa(yaz));
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QVERIFY(yazildi);
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT ODANO FROM REZERVAS")).toString(), QStringLiteral("104"));
        // Only a companion saved after the check-in is refused: its booking is in house.
        const bool yakinReddedilir = !kart && odaTutulur;
        QCOMPARE(mesajlar.uyarilar, yakinReddedilir ? QStringList{DegismisKayitMesaji} : QStringList());
        QCOMPARE(yakinNo != 0, !yakinReddedilir);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM BERABER WHERE ODANO = '104'")), yakinReddedilir ? 0 : 1);
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT DURUM FROM REZERVAS")).toString(),
                 kart ? QStringLiteral("R") : QStringLiteral("C"));
        QVERIFY(!o.c().inTransaction());
    }

    // A party of two in 101 (room choice "Farklı") and the two-bed room 104, not shared, that
    // the picker listed free at two desks: one saves a companion of the party into 104 (its own
    // room), the other moves the party there — a reservation by its card's save, a stay by "F1
    // Oda Değiştir". A third desk holds room 104 until both wait, the one forced first waiting on
    // it first. The party's own companion in 104 counts there: whichever comes second is refused
    // with " Oda Dolu !!!  Paylaşılamaz  Yeni oda Seç", nothing of it written, and neither waits
    // for the other in a circle.
    void farkliYakinVeTasima_data() {
        QTest::addColumn<QString>("yol");         // "kart" the reservation card, "F1" the stay's room change
        QTest::addColumn<bool>("yakinOnce");
        QTest::newRow("companion first, card") << "kart" << true;
        QTest::newRow("card first, companion") << "kart" << false;
        QTest::newRow("companion first, F1") << "F1" << true;
        QTest::newRow("F1 first, companion") << "F1" << false;
    }
    void farkliYakinVeTasima() {
        QFETCH(QString, yol);
        QFETCH(bool, yakinOnce);
        KP_REQUIRE_DB(db);
        RezervasyonOrtami o(db);
        o.oda(QStringLiteral("101"), 2, QStringLiteral("DBL"));
        o.oda(QStringLiteral("104"), 2, QStringLiteral("DBL"), QStringLiteral("P"));
        const bool kart = yol == QLatin1String("kart");
        const QString durum = kart ? QStringLiteral("R") : QStringLiteral("C");
        const qint64 id = o.rezervasyon(QStringLiteral("101"), durum, o.gun(0), o.gun(2), 2);
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET GRUP = 'G'"));
        const RezervasDegerleri okunan = RezervasSatiriOku(o.c(), id);
        RezervasDegerleri gosterilen = okunan;
        gosterilen.remove(QStringLiteral("ID"));
        RezervasDegerleri tasinan = gosterilen;
        tasinan[QStringLiteral("ODANO")] = QStringLiteral("104");
        OdaDegisimi degisim;
        degisim.konaklamaId = id;
        degisim.eskiOda = QStringLiteral("101");
        degisim.yeniOda = QStringLiteral("104");
        degisim.grup = OdaSecimi::Farkli;
        degisim.cikis = o.gun(2);
        BeraberKaydi yakin;
        yakin.rfno = id;
        yakin.konaklama = !kart;
        yakin.ADSOYADI = QStringLiteral("Zeynep Veli");
        yakin.ODANO = QStringLiteral("104");
        yakin.UYE = QStringLiteral("ÜYE");
        yakin.ODATIPI = QStringLiteral("DBL");
        yakin.GECE = 2;
        yakin.RGTAR = o.gun(0);
        yakin.RCITAR = o.gun(2);
        OrtakMesajlar mesajlar;
        bool tasindi = false;
        qint64 yakinNo = 0;
        const auto tasi = [&](TDMSTOK& dm) {
            if (kart) {
                RezervasKaydetAyari a;
                a.okunanSatir = okunan;
                a.gosterilen = gosterilen;
                tasindi = RezervasKaydet(dm, id, tasinan, a) != 0;
            } else {
                tasindi = OdaDegistir(*dm.bag, degisim);
            }
        };
        const auto yakinKaydet = [&](TDMSTOK& dm) { yakinNo = BeraberKaydet(dm, yakin, QDateTime(o.gun(0), QTime(10, 0))); };
        const auto tut = [](kp::db::Connection& c) {
            c.scalar(QStringLiteral("SELECT ODANO FROM ODAOZELLIK WHERE ODANO = '104'") + c.dialect().forUpdate());
        };
        const auto baskaMasa = [](const std::function<void(TDMSTOK&)>& is) {
            return [is](kp::db::Connection& c) {
                TDMSTOK dm(&c, &c);
                is(dm);
            };
        };
        const QString hata = yakinOnce ? kp::test::UcIstasyon(db, tut, [&] { yakinKaydet(*o.dm); }, baskaMasa(tasi))
                                       : kp::test::UcIstasyon(db, tut, [&] { tasi(*o.dm); }, baskaMasa(yakinKaydet));
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QCOMPARE(mesajlar.uyarilar, QStringList{OdaPaylasilamazMesaji});
        QCOMPARE(yakinNo != 0, yakinOnce);
        QCOMPARE(tasindi, !yakinOnce);
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT ODANO FROM REZERVAS")).toString(),
                 yakinOnce ? QStringLiteral("101") : QStringLiteral("104"));
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM BERABER")), yakinOnce ? 1 : 0);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM ODADEGIS")), !kart && !yakinOnce ? 1 : 0);
        QVERIFY(!o.c().inTransaction());
    }
};

QTEST_MAIN(tst_RezEszamanli)
#include "tst_rezeszamanli.moc"
