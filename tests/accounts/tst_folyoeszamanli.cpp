// Two workstations on one folio at the same moment (PostgreSQL): every posting kept with its own
// receipt number and the balance exact; both pressing "Oda Ücretini Bas" post one line.
#include "tests/fixtures/folyo_ortam.h"
#include "tests/fixtures/testdb.h"

#include "accounts/folyoislem.h"
#include "accounts/odaucreti.h"
#include "platform/ui/messages.h"

#include <QMutex>
#include <QtTest/QTest>
#include <atomic>
#include <thread>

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
    QMutex m;
    QStringList uyarilar;
};

// A workstation: its own connection and data module, in its own thread.
template <class Is>
void masa(const kp::db::ConnectionSettings& ayar, int no, std::atomic<int>& hazir, Is is) {
    kp::db::Connection c(QStringLiteral("masa_%1").arg(no));
    c.setSettings(ayar);
    c.setTag(1);
    c.open();
    {
        TDMSTOK dm(&c, &c);
        ++hazir;
        while (hazir.load() < 2)
            std::this_thread::yield();
        is(dm);
    }
    c.close();
}

} // namespace

class tst_FolyoEszamanli : public QObject {
    Q_OBJECT
private Q_SLOTS:

    void ikiMasaAyniFolyo() {
        KP_REQUIRE_DB(db);
        if (!db.isPostgres())
            QSKIP("several workstations run on PostgreSQL");
        FolyoOrtami o(db);
        const qint64 k = o.konaklama();
        OrtakMesajlar mesajlar;
        constexpr int adet = 25;
        std::atomic<int> hazir{0};
        auto yaz = [&](TDMSTOK& dm) {
            for (int i = 0; i < adet; ++i) {
                DialogSatiri s;
                s.FOLYONO = k;
                s.TARIH = o.gun;
                s.SAAT = QStringLiteral("10:00:00");
                s.KISINO = QStringLiteral("1");
                s.DEPT = QStringLiteral("02");
                s.DEPTADI = QStringLiteral("RESTORAN");
                s.TUTAR = P("10.01");
                s.ADISYON = YeniAdisyon(dm);
                s.KULLANICI = QStringLiteral("masa");
                FolyoIslemKaydet(dm, s);
            }
        };
        std::thread a([&] { masa(db.settings(), 1, hazir, yaz); });
        std::thread b([&] { masa(db.settings(), 2, hazir, yaz); });
        a.join();
        b.join();
        QVERIFY(mesajlar.uyarilar.isEmpty());
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL")), 2 * adet);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(DISTINCT ADISYON) FROM FOLYOISL")), 2 * adet);
        QCOMPARE(KALAN(o.c(), k), P("-500.50"));
        QCOMPARE(o.para(QStringLiteral("SELECT AN_BAK FROM REZERVAS")), P("-500.50"));
    }

    void ikiMasaOdaUcreti() {
        KP_REQUIRE_DB(db);
        if (!db.isPostgres())
            QSKIP("several workstations run on PostgreSQL");
        FolyoOrtami o(db);
        const qint64 k = o.konaklama();
        OrtakMesajlar mesajlar;
        std::atomic<int> hazir{0};
        std::atomic<int> basan{0};
        auto bas = [&](TDMSTOK& dm) {
            if (OdaUcretiIsle(dm, OdaUcretiKomutu::Bugun, FolyoKipi::Konaklama, k))
                ++basan;
        };
        std::thread a([&] { masa(db.settings(), 3, hazir, bas); });
        std::thread b([&] { masa(db.settings(), 4, hazir, bas); });
        a.join();
        b.join();
        QCOMPARE(basan.load(), 1);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL WHERE DEPT = '01'")), 1);
        QCOMPARE(o.para(QStringLiteral("SELECT BORC FROM FOLYOISL")), P("-100"));
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT AYIR FROM REZERVAS")).toString(), QStringLiteral("O"));
    }
};

QTEST_MAIN(tst_FolyoEszamanli)
#include "tst_folyoeszamanli.moc"
