// Two workstations on one reservation or one room at the same moment (PostgreSQL): two
// check-ins, a check-in against an edit, two new bookings for a room's last bed.
#include "tests/fixtures/testdb.h"
#include "tests/fixtures/rezervasyon_ortami.h"

#include "platform/ui/messages.h"
#include "hotel/kodlar.h"
#include "hotel/musaitlik.h"
#include "reservations/rezervaskaydet.h"
#include "reservations/rezgiris.h"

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
};

QTEST_MAIN(tst_RezEszamanli)
#include "tst_rezeszamanli.moc"
