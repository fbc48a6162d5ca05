// Two workstations on one folio at the same moment (PostgreSQL): every posting kept with its own
// receipt number and the balance exact; both pressing "Oda Ücretini Bas" post one line; two
// transfers across the same two folios one after the other.
#include "tests/fixtures/folyo_ortam.h"
#include "tests/fixtures/testdb.h"

#include "accounts/folyoaktar.h"
#include "accounts/folyoislem.h"
#include "accounts/odaucreti.h"
#include "platform/ui/messages.h"

#include <QMutex>
#include <QThread>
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
    void failure(const QString& sentence, const QString& original) override { warning(sentence + original); }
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

    // Two desks transfer across at once, one folio A onto B, the other B onto A: the desk that
    // comes second waits for the first and then moves what it finds, so every line ends on one
    // folio, both balances exact, and neither desk meets a deadlock. The first desk stops inside
    // its transfer (at its audit row's clock) until the second waits on a lock.
    void ikiMasaKarsiAktarma() {
        KP_REQUIRE_DB(db);
        if (!db.isPostgres())
            QSKIP("several workstations run on PostgreSQL");
        FolyoOrtami o(db);
        const qint64 a = o.konaklama(QStringLiteral("101"));
        const qint64 b = o.konaklama(QStringLiteral("102"), QStringLiteral("Can Öz"));
        o.satir(a, QStringLiteral("01"), QStringLiteral("-100"));
        o.satir(a, QStringLiteral("90"), QStringLiteral("40"));
        o.satir(b, QStringLiteral("02"), QStringLiteral("-30"));
        o.dm->AyarYaz(QStringLiteral("HOTEL"), QStringLiteral("LogKaydet"), QStringLiteral("1"));
        o.ayar(QStringLiteral("ODADEPTKODU"), QStringLiteral("01"));
        OrtakMesajlar mesajlar;
        std::atomic<bool> icerde{false};
        std::atomic<int> bir{1}, iki{1};   // no barrier between the desks: the test orders them
        int ilk = -2, ikinci = -2;
        std::thread masa1([&] {
            masa(db.settings(), 5, bir, [&](TDMSTOK& dm) {
                dm.Saat = [&dm, &icerde] {
                    if (!icerde.exchange(true))
                        for (int i = 0; i < 500; ++i) {
                            dm.bag->exec(QStringLiteral("SELECT pg_stat_clear_snapshot()"));
                            if (dm.bag->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE "
                                                              "wait_event_type='Lock' AND datname=current_database()"))
                                    .toInt() > 0)
                                break;
                            QThread::msleep(10);
                        }
                    return QDateTime::currentDateTime();
                };
                ilk = FolyoAktar(dm, b, a, false);
            });
        });
        while (!icerde)
            QThread::msleep(5);
        std::thread masa2([&] { masa(db.settings(), 6, iki, [&](TDMSTOK& dm) { ikinci = FolyoAktar(dm, a, b, false); }); });
        masa1.join();
        masa2.join();
        QCOMPARE(mesajlar.uyarilar, (QStringList{QStringLiteral("Folyo aktarıldı"), QStringLiteral("Folyo aktarıldı")}));
        QCOMPARE(ilk, 1);
        QCOMPARE(ikinci, 3);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL WHERE FOLYONO = :B"), {{QStringLiteral("B"), b}}), 3);
        QCOMPARE(o.para(QStringLiteral("SELECT AN_BAK FROM REZERVAS WHERE ID = :A"), {{QStringLiteral("A"), a}}), kp::Para());
        QCOMPARE(o.para(QStringLiteral("SELECT AN_BAK FROM REZERVAS WHERE ID = :B"), {{QStringLiteral("B"), b}}), P("-90"));
    }
};

QTEST_MAIN(tst_FolyoEszamanli)
#include "tst_folyoeszamanli.moc"
