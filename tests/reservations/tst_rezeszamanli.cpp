// Two workstations on one reservation or one room at the same moment (PostgreSQL): two
// check-ins, a check-in against an edit, two new bookings for a room's last bed, a companion
// saved into the room the card or the list's check-in takes the booking into, and into the
// room the card or the room change moves its party of two into, the bulk entry, the end of day
// and the stay card each locking several rooms.
#include "tests/fixtures/testdb.h"
#include "tests/fixtures/iki_istasyon.h"
#include "tests/fixtures/rezervasyon_ortami.h"

#include "platform/db/dialect.h"
#include "platform/ui/messages.h"
#include "hotel/kodlar.h"
#include "hotel/musaitlik.h"
#include "hotel/programtarihi.h"
#include "reservations/rezberaber.h"
#include "reservations/rezervaskaydet.h"
#include "reservations/rezgiris.h"
#include "reservations/rezislem.h"
#include "reports/gunsonu.h"
#include "rooms/odaisleri.h"
#include "stays/konakisl.h"
#include "stays/odadegis.h"

#include <QLabel>
#include <QLineEdit>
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

// Zeynep Veli, a companion of booking `id` in room 104 for the party's two nights.
BeraberKaydi yakin104(const kp::test::RezervasyonOrtami& o, qint64 id) {
    BeraberKaydi yakin;
    yakin.rfno = id;
    yakin.ADSOYADI = QStringLiteral("Zeynep Veli");
    yakin.ODANO = QStringLiteral("104");
    yakin.UYE = QStringLiteral("ÜYE");
    yakin.ODATIPI = QStringLiteral("DBL");
    yakin.GECE = 2;
    yakin.RGTAR = o.gun(0);
    yakin.RCITAR = o.gun(2);
    return yakin;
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
        const BeraberKaydi yakin = yakin104(o, id);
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

    // Two writes that lock several rooms meet: the bulk entry booking 101, 102 and 103 (in
    // number order; the rooms are stored 103, 102, 101), the end of day (it extends an overdue
    // stay, then marks the rooms in house dirty in stored order), the stay card moving a stay
    // from 101 to 103 (the new room, the stay, then the old room) and the stay card's edit of an
    // overdue stay in 101 (its room, then the stay), and "Tüm Odaları Temizle" (every room in
    // stored order). A third desk holds what the one that comes
    // first waits for, so that each has taken a room or the stay when the other comes. Each takes
    // the program date before any room, so neither holds one while the other, holding the date,
    // waits for it: both write (the edit that waited for the end of day finds the stay it
    // extended changed, and says so), and the end of day is never rolled back.
    void gunKilidiOnce_data() {
        QTest::addColumn<QString>("ilk");       // the one that comes first and waits for the third desk
        QTest::addColumn<QString>("ikinci");    // "toplu", "gunsonu", "kart" the move, "duzelt" the edit,
                                                // "temizle" all rooms cleaned
        QTest::addColumn<QString>("tutulan");   // what the third desk holds: a room, or "konaklama" the stay
        QTest::addColumn<QStringList>("uyarilar");
        QTest::newRow("end of day first") << "gunsonu" << "toplu" << "102" << QStringList();
        QTest::newRow("bulk entry first, then the end of day") << "toplu" << "gunsonu" << "102" << QStringList();
        QTest::newRow("room change first") << "kart" << "toplu" << "konaklama" << QStringList();
        QTest::newRow("bulk entry first, then the room change") << "toplu" << "kart" << "102" << QStringList();
        QTest::newRow("end of day first, then the stay card's edit")
            << "gunsonu" << "duzelt" << "102" << QStringList{DegismisKayitMesaji};
        QTest::newRow("stay card's edit first, then the end of day") << "duzelt" << "gunsonu" << "101" << QStringList();
        QTest::newRow("all rooms cleaned first") << "temizle" << "toplu" << "102" << QStringList();
        QTest::newRow("bulk entry first, then all rooms cleaned") << "toplu" << "temizle" << "102" << QStringList();
    }
    void gunKilidiOnce() {
        QFETCH(QString, ilk);
        QFETCH(QString, ikinci);
        QFETCH(QString, tutulan);
        QFETCH(QStringList, uyarilar);
        KP_REQUIRE_DB(db);
        RezervasyonOrtami o(db);
        o.departman(QStringLiteral("01"), QStringLiteral("B"));
        for (const char* no : {"103", "102", "101"})
            o.oda(QString::fromLatin1(no), 2, QStringLiteral("DBL"));
        const auto var = [&](const char* kim) { return ilk == QLatin1String(kim) || ikinci == QLatin1String(kim); };
        const QString kartla = var("kart") ? QStringLiteral("kart") : var("duzelt") ? QStringLiteral("duzelt") : QString();
        // In house until the day the entry's nights begin: one in every room, or only the stay
        // the card moves. The one the card edits leaves today, and the end of day extends it.
        QList<qint64> evdekiler;
        for (const char* no : {"101", "102", "103"})
            if (kartla != QLatin1String("kart") || QLatin1String(no) == QLatin1String("101"))
                evdekiler << o.rezervasyon(QString::fromLatin1(no), QStringLiteral("C"), o.gun(-1),
                                           kartla == QLatin1String("duzelt") && evdekiler.isEmpty() ? o.gun(0) : o.gun(2));
        const qint64 konaklama = evdekiler.first();
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET GECE = 3, ODAUCTL = 150, GRUP = 'T', RODATIPNO = 'DBL', UYE = 'ÜYE'"));
        o.c().exec(QStringLiteral("UPDATE ODAOZELLIK SET ODURUM = CASE WHEN ODANO IN (SELECT ODANO FROM REZERVAS) "
                                  "THEN 'DOLU' ELSE 'BOŞ' END"));
        if (var("temizle"))
            o.c().exec(QStringLiteral("UPDATE ODAOZELLIK SET TEMIZ = 'Kirli'"));
        // The settings these writes read are stored before the desks meet.
        for (const char* ayar : {"TCKimlikNoUyar", "ODAKAPAT", "UYARIKULLAN", "LogKaydet", "CINSaat", "CoutSaat"})
            o.dm->AyarOku(QStringLiteral("HOTEL"), QString::fromLatin1(ayar), QStringLiteral("0"));
        OrtakMesajlar mesajlar;
        TopluRezervasyon t;
        t.giris = o.gun(2);
        t.cikis = o.gun(4);
        t.adSoyadi = QStringLiteral("Grup");
        t.panTipi = QStringLiteral("Oda Kahvaltı");
        t.ucret = kp::Para::fromInt(100);
        t.odalar = QStringList{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103")};
        TFKonakIsl kart;
        const auto eskiSecici = TFKonakIsl::OdaSecici;
        const auto eskiNeden = TFKonakIsl::OdaDegisimNedeniSor;
        if (!kartla.isEmpty()) {
            QVERIFY(kart.KonaklamaGoster(QString::number(konaklama)));
            TFKonakIsl::OdaSecici = [](const OdaSecimIstegi&) { return QStringLiteral("103"); };
            TFKonakIsl::OdaDegisimNedeniSor = [] { return std::optional<QString>(QStringLiteral("Klima")); };
            kart.Duzelt();
            if (kartla == QLatin1String("kart"))
                kart.TXTODANO->setText(QStringLiteral("103"));
            else
                kart.findChild<QLineEdit*>(QStringLiteral("TXTTEL"))->setText(QStringLiteral("555 11 22"));
        }
        bool toplu = false, kaydedildi = false;
        GunSonuSonucu gunSonu;
        gunSonu.ret = QStringLiteral("-");
        const auto calis = [&](const QString& kim) {
            return [&, kim](kp::db::Connection& c) {
                if (kim == QLatin1String("toplu")) {
                    TDMSTOK dm(&c, &c);
                    DMSTOK = o.dm.get();   // the card's data module stays the program's own
                    toplu = TopluRezervasyonKaydet(dm, t);
                } else if (kim == QLatin1String("gunsonu")) {
                    GunSonuIstegi istek;
                    istek.D = o.gun(0);
                    istek.uzatmaOnaylandi = true;
                    istek.kullanici = QStringLiteral("gece");
                    gunSonu = GunSonuCalistir(c, GunSonuAyarlari{}, istek);
                } else if (kim == QLatin1String("temizle")) {
                    kp::db::Transaction islem(c);
                    TumOdalariTemizle(c);
                    islem.commit();
                } else {
                    kaydedildi = kart.Kaydet();   // on the window's own connection, here
                }
            };
        };
        const auto tut = [&](kp::db::Connection& c) {
            if (tutulan == QLatin1String("konaklama"))
                c.scalar(QStringLiteral("SELECT ID FROM REZERVAS WHERE ID = :I") + c.dialect().forUpdate(),
                         {{QStringLiteral("I"), konaklama}});
            else
                c.scalar(QStringLiteral("SELECT ODANO FROM ODAOZELLIK WHERE ODANO = :O") + c.dialect().forUpdate(),
                         {{QStringLiteral("O"), tutulan}});
        };
        // The card works here, where its window lives.
        const QString hata = kp::test::UcIstasyonda(db, tut, calis(ilk), calis(ikinci), ikinci == kartla);
        TFKonakIsl::OdaSecici = eskiSecici;
        TFKonakIsl::OdaDegisimNedeniSor = eskiNeden;
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QCOMPARE(mesajlar.uyarilar, uyarilar);
        QVERIFY(!o.c().inTransaction());
        if (var("toplu")) {
            QVERIFY(toplu);
            QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM REZERVAS WHERE DURUM = 'R' AND ADSOYADI = 'Grup'")), 3);
        }
        const auto kolon = [&](const char* ad) {
            return o.c().scalar(QStringLiteral("SELECT %1 FROM REZERVAS WHERE ID = :I").arg(QLatin1String(ad)),
                                {{QStringLiteral("I"), konaklama}});
        };
        if (!kartla.isEmpty())
            QCOMPARE(kaydedildi, uyarilar.isEmpty());
        if (kartla == QLatin1String("kart")) {
            QCOMPARE(kolon("ODANO").toString(), QStringLiteral("103"));
            QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM ODADEGIS")), 1);
        }
        if (kartla == QLatin1String("duzelt"))
            QCOMPARE(kolon("TEL").toString(), uyarilar.isEmpty() ? QStringLiteral("555 11 22") : QString());
        if (var("temizle"))
            QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM ODAOZELLIK WHERE TEMIZ = 'Temiz'")), 3);
        if (var("gunsonu")) {
            // The end of day committed whole: the new date, every stay's night, every room dirty,
            // the overdue stay extended.
            QCOMPARE(gunSonu.ret, QString());
            QVERIFY(gunSonu.tamam);
            QCOMPARE(ProgramTarihi(o.c()), o.gun(1));
            QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL WHERE ENO = '555555' AND TARIH = :D"),
                           {{QStringLiteral("D"), o.gun(0)}}), 3);
            QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM ODAOZELLIK WHERE TEMIZ = 'Kirli'")), 3);
            if (kartla == QLatin1String("duzelt"))
                QCOMPARE(TarihDegeri(kolon("RCITAR")), o.gun(1));
        }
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
        BeraberKaydi yakin = yakin104(o, id);
        yakin.konaklama = !kart;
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
