// Two workstations on one folio at the same moment (PostgreSQL): every posting kept with its own
// receipt number and the balance exact; both pressing "Oda Ücretini Bas" post one line; two
// transfers across the same two folios one after the other. Two desks settling one balance
// save one line, two desks paying back one deposit save one refund (on both engines).
#include "tests/fixtures/folyo_ortam.h"
#include "tests/fixtures/iki_istasyon.h"
#include "tests/fixtures/testdb.h"

#include "accounts/folyoaktar.h"
#include "accounts/folyoisl.h"
#include "accounts/folyoislem.h"
#include "accounts/odaucreti.h"
#include "hotel/folyo.h"
#include "platform/db/dberror.h"
#include "platform/ui/messages.h"
#include "platform/ui/scripted_messages.h"
#include "platform/ui/typed_boxes.h"
#include "stays/konakislem.h"

#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QPushButton>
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

// Another desk in this thread: its own connection and data module. The program's windows work
// on the data module DMSTOK names, so a desk's dialog is filled and saved while it is that desk's.
struct Masa {
    explicit Masa(kp::test::TestDb& db) : c(db.newConnection()), dm(c.get(), c.get()) {}
    std::unique_ptr<kp::db::Connection> c;
    TDMSTOK dm;
};
struct Masada {
    explicit Masada(TDMSTOK& dm) : onceki(DMSTOK) { DMSTOK = &dm; }
    ~Masada() { DMSTOK = onceki; }
    TDMSTOK* onceki;
};

// The commands that fill the entry dialog's amount from a balance, and "Depozit İade", which
// fills it from a deposit line.
enum class Dolum { BakiyeAl, KrediyeKaldir, TumHesap, AcentaHesabi, HesapAl, DepozitIade };

// The entry dialog as the desk's command fills it for the stay: the folio window's quick posting
// ("F5 Bakiye Al", "Krediye Kaldır", "Depozit İade"; "F2 Yeni İşlem" and then "Tüm Hesap" or
// "Acenta Hesabı") or the in-house list's F8.
std::unique_ptr<TFFolyoIsl> doldur(TDMSTOK& dm, Dolum d, qint64 k) {
    Masada masada(dm);
    const std::optional<HizliOnAyar> on =
        d == Dolum::HesapAl        ? HesapAlHazirla(dm, k)
        : d == Dolum::BakiyeAl     ? HizliTahsilatHazirla(dm, HizliKomut::BakiyeAl, FolyoKipi::Konaklama, k)
        : d == Dolum::KrediyeKaldir ? HizliTahsilatHazirla(dm, HizliKomut::KrediyeKaldir, FolyoKipi::Konaklama, k)
        : d == Dolum::DepozitIade  ? HizliTahsilatHazirla(dm, HizliKomut::DepozitIade, FolyoKipi::Konaklama, k)
                                   : HizliTahsilatHazirla(dm, HizliKomut::YeniIslem, FolyoKipi::Konaklama, k);
    if (!on)
        return nullptr;
    auto f = std::make_unique<TFFolyoIsl>();
    f->OnAyarUygula(*on);
    if (d == Dolum::TumHesap)
        f->BTNTUMHESAP->click();
    if (d == Dolum::AcentaHesabi)
        f->BTNACENTA->click();
    return f;
}

// "F5 Kaydet Kapat" on the desk's dialog.
void kaydet(TDMSTOK& dm, TFFolyoIsl& f) {
    Masada masada(dm);
    f.BTNKAYDETKAPAT->click();
}

// This desk types `elle` over the filled amount (when given) and saves: one line more, or
// refused with the changed-row text and nothing written, the dialog open on its line with the
// balance beside it as it now stands. The folio's balance is `kalan` afterwards.
void kaydetVeBak(FolyoOrtami& o, kp::ui::ScriptedMessages& m, TFFolyoIsl& f, qint64 k, const QString& elle,
                 bool kaydedilir, const QString& kalan) {
    const int once = o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL"));
    if (!elle.isEmpty()) {
        f.TXTBORC->setFocus();
        f.TXTBORC->selectAll();
        QTest::keyClicks(f.TXTBORC, elle);
    }
    kaydet(*o.dm, f);
    QCOMPARE(m.texts(), kaydedilir ? QStringList() : QStringList{kp::db::ChangedRowMessage});
    QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL")), once + (kaydedilir ? 1 : 0));
    QCOMPARE(KALAN(o.c(), k), P(qPrintable(kalan)));
    if (!kaydedilir) {
        QCOMPARE(f.PLNBAKIYE->text(), BakiyeTutari(P(qPrintable(kalan))));
        QCOMPARE(f.TXTID->text(), QStringLiteral("0"));
    }
}

// The other desk's save of a line on `k` (dept, amount, refund flag), holding the locks it takes
// (the program date, the stay) while this desk saves `f`. The other desk's error text, or "".
QString baskaMasaYazarkenKaydet(kp::test::TestDb& db, FolyoOrtami& o, TFFolyoIsl& f, qint64 k, const QString& dept,
                                const QString& borc, const QString& iade = {}) {
    const QDate gun = o.gun;
    return kp::test::BaskaIstasyonTutarken(
        db,
        [&](kp::db::Connection& c) {
            ProgramTarihiKilitle(c);
            KonaklamaOku(c, k, true);
            FolyoOrtami::satirYaz(c, k, dept, borc, gun, iade);
        },
        [&] { kaydet(*o.dm, f); });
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

    // Two desks fill the entry dialog from the same balance of an agency stay (3.250 owed on the
    // agency part); between this desk's fill and its save the other desk settles the balance by
    // the same command, or posts a charge on the guest's part. This desk's save is refused and
    // writes nothing; its dialog shows the balance as it now stands. An amount typed over the
    // filled one is an ordinary payment and is saved.
    void bakiyeBirKezKapanir_data() {
        QTest::addColumn<int>("komut");
        QTest::addColumn<bool>("digerKapatir");   // the other desk settles (else it posts 50)
        QTest::addColumn<QString>("elle");        // typed over the filled amount
        QTest::addColumn<bool>("kaydedilir");
        QTest::addColumn<QString>("kalan");       // the folio's balance afterwards
        QTest::newRow("F5 Bakiye Al, both settle") << int(Dolum::BakiyeAl) << true << "" << false << "0";
        QTest::newRow("Krediye Kaldır, both settle") << int(Dolum::KrediyeKaldir) << true << "" << false << "0";
        QTest::newRow("Tüm Hesap, both settle") << int(Dolum::TumHesap) << true << "" << false << "0";
        QTest::newRow("Acenta Hesabı, both settle") << int(Dolum::AcentaHesabi) << true << "" << false << "0";
        QTest::newRow("in-house F8, both settle") << int(Dolum::HesapAl) << true << "" << false << "0";
        QTest::newRow("F5 Bakiye Al, a charge between") << int(Dolum::BakiyeAl) << false << "" << false << "-3300";
        QTest::newRow("Tüm Hesap, a charge on the guest's part between")
            << int(Dolum::TumHesap) << false << "" << false << "-3300";
        QTest::newRow("F5 Bakiye Al, a partial amount typed (guard)")
            << int(Dolum::BakiyeAl) << false << "1000" << true << "-2300";
    }
    void bakiyeBirKezKapanir() {
        QFETCH(int, komut);
        QFETCH(bool, digerKapatir);
        QFETCH(QString, elle);
        QFETCH(bool, kaydedilir);
        QFETCH(QString, kalan);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        Masa masa2(db);
        DMSTOK = o.dm.get();
        const qint64 k = o.konaklama(QStringLiteral("101"), QStringLiteral("Acenta Misafiri"), o.gun.addDays(-1), 3,
                                     QStringLiteral("1000"), QStringLiteral("C"), QStringLiteral("ACENTA"));
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET CARIKODU = 'AC1'"));
        o.satir(k, QStringLiteral("01"), QStringLiteral("-3250"), {}, {}, QStringLiteral("A"));
        const Dolum d = Dolum(komut);
        kp::ui::ScriptedMessages m;
        const auto bir = doldur(*o.dm, d, k);
        QVERIFY(bir);
        if (digerKapatir) {
            const auto iki = doldur(masa2.dm, d, k);
            QVERIFY(iki);
            kaydet(masa2.dm, *iki);
            QVERIFY2(m.texts().isEmpty(), qPrintable(m.texts().join(QLatin1Char('|'))));
            QVERIFY(KALAN(o.c(), k).isZeroKurus());
        } else {
            FolyoOrtami::satirYaz(*masa2.c, k, QStringLiteral("02"), QStringLiteral("-50"), o.gun);
        }
        kaydetVeBak(o, m, *bir, k, elle, kaydedilir, kalan);
    }

    // The other desk's settling line is being written while this desk saves its own, filled from
    // the same balance: the save waits for it and, reading the balance once it is written,
    // refuses; one line settles the folio.
    void bakiyeKapatilirkenKaydet() {
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        const qint64 k = o.konaklama();
        o.satir(k, QStringLiteral("01"), QStringLiteral("-3250"));
        kp::ui::ScriptedMessages m;
        const auto bir = doldur(*o.dm, Dolum::BakiyeAl, k);
        QVERIFY(bir);
        const QString hata = baskaMasaYazarkenKaydet(db, o, *bir, k, QStringLiteral("90"), QStringLiteral("3250"));
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QCOMPARE(m.texts(), QStringList{kp::db::ChangedRowMessage});
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL WHERE DEPT = '90'")), 1);
        QVERIFY(KALAN(o.c(), k).isZeroKurus());
    }

    // A stay owes 250 and left a deposit of 150 on the deposit department (90): folio −100. This
    // desk's "Depozit İade" stands filled with the deposit when another desk acts on the same
    // folio. A deposit the other desk paid back (by the same command or by "İade Bas" on the
    // deposit line) or changed, or a folio it settled with "F5 Bakiye Al" (the bill has used the
    // deposit up), is not paid back again: the save is refused, writes nothing, and
    // the dialog's balance shows the folio as it now stands; an amount typed over the filled one
    // is still that deposit's refund. An ordinary payment of the same amount on the deposit
    // department is no refund, and the deposit is paid back.
    void depozitBirKezIade_data() {
        QTest::addColumn<QString>("diger");       // the other desk: iade, iadeBas, duzelt (to 200), odeme, F5, "" nothing
        QTest::addColumn<QString>("elle");        // typed over the filled amount
        QTest::addColumn<bool>("kaydedilir");
        QTest::addColumn<QString>("kalan");       // the folio's balance afterwards
        QTest::newRow("two desks, both Depozit İade") << "iade" << "" << false << "-250";
        QTest::newRow("the other desk's İade Bas on the deposit line") << "iadeBas" << "" << false << "-400";
        QTest::newRow("the other desk changed the deposit's amount") << "duzelt" << "" << false << "-50";
        QTest::newRow("a typed amount, the other desk paid it back") << "iade" << "100" << false << "-250";
        QTest::newRow("the other desk settled the folio with F5 Bakiye Al") << "F5" << "" << false << "0";
        QTest::newRow("an ordinary payment of its amount between (guard)") << "odeme" << "" << true << "-100";
        QTest::newRow("a typed amount alone (guard)") << "" << "100" << true << "-200";
    }
    void depozitBirKezIade() {
        QFETCH(QString, diger);
        QFETCH(QString, elle);
        QFETCH(bool, kaydedilir);
        QFETCH(QString, kalan);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        Masa masa2(db);
        DMSTOK = o.dm.get();
        const qint64 k = o.depozitliKonaklama();
        const qint64 depozit = o.say(QStringLiteral("SELECT ID FROM FOLYOISL WHERE DEPT = '90'"));
        kp::ui::ScriptedMessages m;
        const auto bir = doldur(*o.dm, Dolum::DepozitIade, k);
        QVERIFY(bir);
        QCOMPARE(bir->TXTBORC->text(), QStringLiteral("150,00"));
        if (diger == QLatin1String("iade")) {
            const auto iki = doldur(masa2.dm, Dolum::DepozitIade, k);
            QVERIFY(iki);
            kaydet(masa2.dm, *iki);
        } else if (diger == QLatin1String("iadeBas")) {
            m.answerYes();
            QVERIFY(FolyoSatiriIadeEt(masa2.dm, depozit, KonaklamaFolyoDenetimi));
            m.clear();
        } else if (diger == QLatin1String("duzelt")) {
            masa2.c->exec(QStringLiteral("UPDATE FOLYOISL SET BORC = 200 WHERE ID = :I"), {{QStringLiteral("I"), depozit}});
        } else if (diger == QLatin1String("F5")) {
            const auto iki = doldur(masa2.dm, Dolum::BakiyeAl, k);
            QVERIFY(iki);
            kaydet(masa2.dm, *iki);
        } else if (diger == QLatin1String("odeme")) {
            FolyoOrtami::satirYaz(*masa2.c, k, QStringLiteral("90"), QStringLiteral("150"), o.gun);
        }
        QVERIFY2(m.texts().isEmpty(), qPrintable(m.texts().join(QLatin1Char('|'))));
        kaydetVeBak(o, m, *bir, k, elle, kaydedilir, kalan);
    }

    // The other desk's refund of the deposit is being written while this desk saves its own,
    // filled from the same deposit: the save waits for it and, reading the folio's refunds once
    // it is written, refuses; the deposit is paid back once.
    void depozitIadeEdilirkenKaydet() {
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        const qint64 k = o.depozitliKonaklama();
        kp::ui::ScriptedMessages m;
        const auto bir = doldur(*o.dm, Dolum::DepozitIade, k);
        QVERIFY(bir);
        const QString hata =
            baskaMasaYazarkenKaydet(db, o, *bir, k, QStringLiteral("90"), QStringLiteral("-150"), QStringLiteral("E"));
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QCOMPARE(m.texts(), QStringList{kp::db::ChangedRowMessage});
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL WHERE DEPT = '90' AND IADE = 'E'")), 1);
        QCOMPARE(KALAN(o.c(), k), P("-250"));
    }
};

QTEST_MAIN(tst_FolyoEszamanli)
#include "tst_folyoeszamanli.moc"
