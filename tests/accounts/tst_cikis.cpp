// Check-out of a stay and its undo: the refusals in their order, the account posting, the
// companions and rooms, all-or-nothing under failing statements, and two desks at once.
#include "tests/fixtures/folyo_ortam.h"
#include "tests/fixtures/hata_enjekte.h"
#include "tests/fixtures/testdb.h"

#include "accounts/cari.h"
#include "accounts/cikis.h"
#include "platform/ui/scripted_messages.h"
#include "hotel/kodlar.h"
#include "hotel/programtarihi.h"

#include <QMutex>
#include <QSqlQuery>
#include <QtTest/QTest>
#include <atomic>
#include <thread>

using kp::Para;

namespace {

// Inserts a companion row for stay `rfno` with a fixed name, ODAUCTL 0 and the given room and
// DURUM, and returns its new ID; Ev uses it once with "C" for the companion in house and once with
// "G" for the one already gone.
qint64 beraberOdada(FolyoOrtami& o, qint64 rfno, const QString& odaNo, const QString& durum) {
    return o.c().insertReturningId(
        QStringLiteral("INSERT INTO BERABER (RFNO, ADSOYADI, ODANO, ODAUCTL, DURUM) VALUES (:R, 'Yakın', :O, 0, :D) "
                       "RETURNING ID"),
        {{QStringLiteral("R"), rfno}, {QStringLiteral("O"), odaNo}, {QStringLiteral("D"), durum}});
}

// Reads one value as text so every check compares strings. The empty default binds nothing, for
// queries without parameters.
QString deger(FolyoOrtami& o, const QString& sql, const kp::db::Params& p = {}) {
    return o.c().scalar(sql, p).toString();
}

// "dept:amount;dept:amount" as stored lines.
void satirlar(FolyoOrtami& o, qint64 k, const QString& metin) {
    // SkipEmptyParts makes an empty text add no lines at all (row "satirsiz"). "01:-100;90:100"
    // gives two lines: department 01 with -100 and department 90 with 100.
    for (const QString& s : metin.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList p = s.split(QLatin1Char(':'));
        // Department and amount go to the fixture as text, unparsed.
        o.satir(k, p[0], p[1]);
    }
}

// The state check-out changes, as one text to compare before and after.
QString durumResmi(FolyoOrtami& o) {
    // Each query is ordered by its key, so two snapshots match only when no row changed. The three
    // counts catch any posting, log or cancel row added even where no listed column moved.
    return o.resim({QStringLiteral("SELECT ID, DURUM, COUTSAAT FROM REZERVAS ORDER BY ID"),
                    QStringLiteral("SELECT ID, DURUM FROM BERABER ORDER BY ID"),
                    QStringLiteral("SELECT ODANO, ODURUM, TEMIZ FROM ODAOZELLIK ORDER BY ODANO"),
                    QStringLiteral("SELECT COUNT(*) FROM CARIISL"), QStringLiteral("SELECT COUNT(*) FROM LOG"),
                    QStringLiteral("SELECT COUNT(*) FROM IPTAL")});
}

// An in-house stay in room 101 leaving on the program date, with a companion in house in 102
// and one who left early from 103; rooms 104 out of order and empty.
struct Ev {
    // The stay in 101 starts two days before the program date and runs 2 nights, so it leaves on
    // `o.gun`. The payer defaults to ACENTA, which lets a balance moved to credit post to an
    // account.
    explicit Ev(FolyoOrtami& o, const QString& odeyen = QStringLiteral("ACENTA")) : o(o) {
        o.oda(QStringLiteral("101"));
        o.oda(QStringLiteral("102"));
        o.oda(QStringLiteral("103"), QStringLiteral("BOŞ"), QStringLiteral("Temiz"));
        o.oda(QStringLiteral("104"), QStringLiteral("ARIZALI"), QStringLiteral("Kirli"));
        k = o.konaklama(QStringLiteral("101"), QStringLiteral("Ali Veli"), o.gun.addDays(-2), 2, QStringLiteral("100"),
                        QStringLiteral("C"), odeyen);
        // No WHERE: every REZERVAS row gets ACN01, which is fine only because this fixture holds
        // the single stay.
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET CARIKODU = 'ACN01'"));
        // The account must exist. A stay naming a missing account is refused (row "kredi hesabi
        // yok").
        o.cari(QStringLiteral("ACN01"));
        icerde = beraberOdada(o, k, QStringLiteral("102"), QStringLiteral("C"));
        giden = beraberOdada(o, k, QStringLiteral("103"), QStringLiteral("G"));
    }
    // Held by reference, so an Ev must not outlive the fixture it was built on.
    FolyoOrtami& o;
    // `k` is the stay's ID, `icerde` the in-house companion's and `giden` the early leaver's.
    qint64 k = 0, icerde = 0, giden = 0;
};

// Answers every question yes from any thread; the first question waits until `kapi` opens.
class OrtakMesajlar : public kp::ui::MessageService {
public:
    // Installs itself as the global message service for its whole lifetime. It has to outlive
    // every desk thread, because the destructor clears the service.
    OrtakMesajlar() { kp::ui::setMessages(this); }
    ~OrtakMesajlar() override { kp::ui::setMessages(nullptr); }
    // Both desk threads can warn at once, so the list is guarded by the mutex.
    void warning(const QString& text) override {
        QMutexLocker l(&m);
        uyarilar << text;
    }
    // Every question counts itself and then spins until `bekle` callers have asked. With `bekle`
    // 2, both desks leave the question together and race into their transactions. If fewer than
    // `bekle` callers ever ask, the loop never ends.
    int ask(const QString&, const QString&, const QString&, bool) override {
        ++soranlar;
        while (soranlar.load() < bekle)
            std::this_thread::yield();
        return 1;
    }
    QMutex m;
    QStringList uyarilar;
    std::atomic<int> soranlar{0};
    // Zero means no caller waits.
    int bekle = 0;
};

} // namespace

class tst_Cikis : public QObject {
    Q_OBJECT
private Q_SLOTS:

    // Refusals in their order over payer, balance, credit lines and settings, and what a
    // check-out that passes posts to the account.
    void redler_data() {
        QTest::addColumn<QString>("odeyen");
        QTest::addColumn<QString>("cari");
        QTest::addColumn<QString>("satir");
        QTest::addColumn<QString>("ayarlar");
        // Extra nights beyond 2. With 1, the stay ends the day after the program date, which makes
        // it an early check-out.
        QTest::addColumn<int>("cikisFarki");
        // GenelToplam of an EFATURA row for the stay. When it is empty, no invoice row is
        // inserted.
        QTest::addColumn<QString>("fatura");
        // Expected refusal text. Empty means the check-out passes.
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("hareket");   // TUR|BORC|ALACAK of the posting, "" none
        // An empty message stands for success in the rows below.
        const QString tamam;
        // -100 and +100 net to zero, so the folio closes with no posting.
        QTest::newRow("kapali") << "SAHIS" << "" << "01:-100;90:100" << "" << 0 << "" << tamam << "";
        QTest::newRow("satirsiz") << "SAHIS" << "" << "" << "" << 0 << "" << tamam << "";
        // -0.10 - 0.20 + 0.30 must net to exactly zero, so sums are taken in exact money, not
        // floating point.
        QTest::newRow("kurus") << "SAHIS" << "" << "02:-0.10;02:-0.20;90:0.30" << "" << 0 << "" << tamam << "";
        QTest::newRow("borclu carisiz") << "SAHIS" << "" << "01:-100" << "" << 0 << "" << CariBaglayinMesaji << "";
        QTest::newRow("borclu sahis") << "SAHIS" << "C1" << "01:-100" << "" << 0 << "" << SahisBakiyeliMesaji << "";
        QTest::newRow("borclu acenta") << "ACENTA" << "C1" << "01:-100" << "" << 0 << "" << KredilBakiyeliMesaji << "";
        QTest::newRow("borclu baska odeyen") << "FIRMA" << "C1" << "01:-100" << "" << 0 << "" << KredilBakiyeliMesaji << "";
        QTest::newRow("alacakli baska odeyen") << "" << "C1" << "90:50" << "" << 0 << "" << KredilBakiyeliMesaji << "";
        // The 92 line carries the balance. +100 there posts FOLYO BORCLU with BORC 100, while -80
        // (next row) posts FOLYO ALACAKLI with ALACAK 80.
        QTest::newRow("krediye kaldirilmis") << "ACENTA" << "C1" << "01:-100;92:100" << "" << 0 << ""
                                             << tamam << "FOLYO BORCLU|100|0";
        QTest::newRow("kredi alacakli") << "ACENTA" << "C1" << "92:-80;90:80" << "" << 0 << ""
                                        << tamam << "FOLYO ALACAKLI|0|80";
        QTest::newRow("kredi baska odeyen") << "FIRMA" << "C1" << "01:-100;92:100" << "" << 0 << ""
                                            << tamam << "FOLYO BORCLU|100|0";
        QTest::newRow("kredi sahis") << "SAHIS" << "C1" << "01:-100;92:100" << "" << 0 << "" << KrediCariMesaji << "";
        QTest::newRow("kredi carisiz") << "ACENTA" << "" << "01:-100;92:100" << "" << 0 << "" << KrediCariMesaji << "";
        // The stay names an account that is not there: its credit would stand in no balance list.
        QTest::newRow("kredi hesabi yok") << "ACENTA" << "C9" << "01:-100;92:100" << "" << 0 << ""
                                          << CariYokMesaji(QStringLiteral("C9")) << "";
        // The invoice check is on but no EFATURA row exists, so the check-out is refused.
        QTest::newRow("fatura tutmuyor") << "SAHIS" << "" << "01:-100;90:100" << "FaturaVarMi" << 0 << ""
                                         << FaturaTutariHataliMesaji << "";
        // An invoice total of 99.999 against the folio's 100 is accepted.
        QTest::newRow("fatura kurusta tutuyor") << "SAHIS" << "" << "01:-100;90:100" << "FaturaVarMi" << 0 << "99.999"
                                                << tamam << "";
        // The lines leave -40 unpaid, yet the invoice message comes back rather than
        // CariBaglayinMesaji. So the invoice check runs before the balance check.
        QTest::newRow("fatura once gelir") << "SAHIS" << "" << "01:-100;90:60" << "FaturaVarMi" << 0 << ""
                                           << FaturaTutariHataliMesaji << "";
        QTest::newRow("erken cikis") << "SAHIS" << "" << "" << "CIKISTARIHKONTROLET" << 1 << "" << CikisTarihiFarkliMesaji << "";
        // Both early and unpaid: the balance message wins, so the balance check runs before the
        // date check.
        QTest::newRow("bakiye tarihten once") << "SAHIS" << "" << "01:-100" << "CIKISTARIHKONTROLET" << 1 << ""
                                              << CariBaglayinMesaji << "";
        // Without CIKISTARIHKONTROLET, leaving a day early passes.
        QTest::newRow("erken cikis kontrolsuz") << "SAHIS" << "" << "" << "" << 1 << "" << tamam << "";
    }
    void redler() {
        QFETCH(QString, odeyen);
        QFETCH(QString, cari);
        QFETCH(QString, satir);
        QFETCH(QString, ayarlar);
        QFETCH(int, cikisFarki);
        QFETCH(QString, fatura);
        QFETCH(QString, mesaj);
        QFETCH(QString, hareket);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        const qint64 k = o.konaklama(QStringLiteral("101"), QStringLiteral("Ali Veli"), o.gun.addDays(-2), 2 + cikisFarki,
                                     QStringLiteral("100"), QStringLiteral("C"), odeyen);
        // RGTAR 8.5.2026 plus 2 nights gives the "(08.05.2026/10.05.2026)" expected in the
        // posting's description. An empty `cari` leaves CARIKODU empty.
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET CARIKODU = :C, RGTAR = :G"),
                   {{QStringLiteral("C"), cari}, {QStringLiteral("G"), QDate(2026, 5, 8)}});
        // C1 always exists, so "C9" is the one missing account.
        o.cari(QStringLiteral("C1"));
        satirlar(o, k, satir);
        // Comma-separated setting names, each switched on with "1".
        for (const QString& a : ayarlar.split(QLatin1Char(','), Qt::SkipEmptyParts))
            o.ayar(a, QStringLiteral("1"));
        // The invoice is tied to the stay by MKODU, the stay's ID as text.
        if (!fatura.isEmpty())
            o.c().exec(QStringLiteral("INSERT INTO EFATURA (MKODU, GenelToplam, FATURANO) VALUES (:M, :T, 'A1')"),
                       {{QStringLiteral("M"), QString::number(k)}, {QStringLiteral("T"), fatura}});
        kp::ui::ScriptedMessages m;
        // Refusals that come after the question.
        const bool soruldu = mesaj.isEmpty() || mesaj == KrediCariMesaji || mesaj == CariYokMesaji(cari);
        if (soruldu)
            m.answerYes();
        const bool cikti = CikisIslemi(*o.dm, k, FolyoKipi::Konaklama);
        // Success exactly when no refusal is expected.
        QCOMPARE(cikti, mesaj.isEmpty());
        QStringList beklenen;
        if (soruldu)
            beklenen << CikisSorusu;
        if (!mesaj.isEmpty())
            beklenen << mesaj;
        // Exact order: the question, if any, then the refusal.
        QCOMPARE(m.texts(), beklenen);
        KP_VERIFY_NO_UNEXPECTED(m);
        // Only a passing check-out moves the stay from C to G.
        QCOMPARE(deger(o, QStringLiteral("SELECT DURUM FROM REZERVAS")), cikti ? QStringLiteral("G") : QStringLiteral("C"));
        // No posting expected: the table must stay empty, even for passing rows such as "kapali".
        if (hareket.isEmpty()) {
            QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM CARIISL")), 0);
            return;
        }
        // Exactly one posting must exist (checked at the end), carrying the stay's account as
        // KODU, its ID as EVRAKNO and the program date as TARIH.
        QSqlQuery q = o.c().select(QStringLiteral("SELECT TUR, BORC, ALACAK, KODU, EVRAKNO, ACIKLAMA, TARIH, KULLANICI FROM CARIISL"));
        QVERIFY(q.next());
        const QStringList h = hareket.split(QLatin1Char('|'));
        QCOMPARE(q.value(0).toString(), h[0]);
        QCOMPARE(Para::fromVariant(q.value(1)), *Para::parsePlain(h[1]));
        QCOMPARE(Para::fromVariant(q.value(2)), *Para::parsePlain(h[2]));
        QCOMPARE(q.value(3).toString(), cari);
        QCOMPARE(q.value(4).toString(), QString::number(k));
        // The description is built from the guest, the stay's dates and the room.
        QVERIFY2(q.value(5).toString().startsWith(QStringLiteral("Ali Veli- (08.05.2026/10.05.2026) OdaNo:101 Pc.")),
                 qPrintable(q.value(5).toString()));
        QCOMPARE(TarihDegeri(q.value(6)), o.gun);
        QCOMPARE(q.value(7).toString(), QStringLiteral("resepsiyon"));
        QVERIFY(!q.next());
    }

    // Nothing at all, not even a message: no right, a folio of another mode, a stay already
    // out, and the answer no.
    void sessizHicbirSey_data() {
        QTest::addColumn<QString>("durum");
        QTest::newRow("hak yok") << "hak";
        QTest::newRow("rezervasyon folyosu") << "rezervasyon";
        QTest::newRow("cikis folyosu") << "cikis";
        QTest::newRow("zaten cikmis") << "G";
        QTest::newRow("hayir") << "hayir";
    }
    void sessizHicbirSey() {
        QFETCH(QString, durum);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        Ev ev(o);
        // A stay already out must be refused without any message.
        if (durum == QLatin1String("G"))
            o.c().exec(QStringLiteral("UPDATE REZERVAS SET DURUM = 'G'"));
        // Taking away the EKLE right alone is enough to refuse the check-out silently.
        if (durum == QLatin1String("hak"))
            oturum().AktifKullanici.EKLE = false;
        const QString once = durumResmi(o);
        kp::ui::ScriptedMessages m;
        if (durum == QLatin1String("hayir"))
            m.answerNo();
        // "rezervasyon" and "cikis" pick a different folio mode; every other case uses the
        // in-house mode.
        const FolyoKipi kip = durum == QLatin1String("rezervasyon") ? FolyoKipi::Rezervasyon
                              : durum == QLatin1String("cikis")     ? FolyoKipi::Cikis
                                                                    : FolyoKipi::Konaklama;
        QVERIFY(!CikisIslemi(*o.dm, ev.k, kip));
        // Only "hayir" ever reaches the question; every other case returns before it.
        QCOMPARE(m.texts(), durum == QLatin1String("hayir") ? QStringList{CikisSorusu} : QStringList{});
        // The snapshot must not move: no row written, not even a log row.
        QCOMPARE(durumResmi(o), once);
    }

    // Only the companions in house leave; the rooms of all companions and the stay's are marked
    // (the room of the one who left early as well: nobody cleaned it since); the rebuild keeps
    // the out-of-order room; one LOG row names what moved.
    void cikisYanEtkileri_data() {
        QTest::addColumn<QString>("temizAyari");
        QTest::addColumn<QString>("temiz");
        QTest::newRow("kirli") << "0" << "Kirli";
        QTest::newRow("temiz") << "1" << "Temiz";
    }
    void cikisYanEtkileri() {
        QFETCH(QString, temizAyari);
        QFETCH(QString, temiz);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        Ev ev(o);
        o.ayar(QStringLiteral("LogKaydet"), QStringLiteral("0"));
        // "0" leaves the freed rooms Kirli, "1" marks them Temiz.
        o.ayar(QStringLiteral("CikistaOdaTemiz"), temizAyari);
        // Room 103 carries its own mark. After check-out it must show the setting's value, so that
        // mark is overwritten.
        o.c().exec(QStringLiteral("UPDATE ODAOZELLIK SET TEMIZ = 'Bakımda' WHERE ODANO = '103'"));
        // -200 moved to credit by the 92 line, so the check-out passes and posts one row.
        satirlar(o, ev.k, QStringLiteral("01:-200;92:200"));
        kp::ui::ScriptedMessages m;
        m.answerYes();
        QVERIFY(CikisIslemi(*o.dm, ev.k, FolyoKipi::Konaklama));
        // The in-house companion leaves with the stay.
        QCOMPARE(deger(o, QStringLiteral("SELECT DURUM FROM BERABER WHERE ID = :I"), {{QStringLiteral("I"), ev.icerde}}),
                 QStringLiteral("G"));
        QVERIFY(!deger(o, QStringLiteral("SELECT COUTSAAT FROM REZERVAS")).isEmpty());
        // 101, 102 and 103 are freed; the out-of-order 104 keeps ARIZALI|Kirli.
        const QMap<QString, QString> beklenen = {{QStringLiteral("101"), QStringLiteral("BOŞ|") + temiz},
                                                 {QStringLiteral("102"), QStringLiteral("BOŞ|") + temiz},
                                                 {QStringLiteral("103"), QStringLiteral("BOŞ|") + temiz},
                                                 {QStringLiteral("104"), QStringLiteral("ARIZALI|Kirli")}};
        for (auto it = beklenen.cbegin(); it != beklenen.cend(); ++it)
            QCOMPARE(deger(o, QStringLiteral("SELECT ODURUM || '|' || TEMIZ FROM ODAOZELLIK WHERE ODANO = :N"),
                           {{QStringLiteral("N"), it.key()}}),
                     it.value());
        const qint64 cari = o.c().scalar(QStringLiteral("SELECT ID FROM CARIISL")).toLongLong();
        // The log names only the companion that moved (icerde, not giden) and the posting it
        // created, e.g. "BERABER: 2 / CARIISL: 1".
        QCOMPARE(deger(o, QStringLiteral("SELECT DEGISIKLIK FROM LOG WHERE ISLEM = 'CIKIS' AND TABLO = 'KONAKLAMA' "
                                         "AND KAYITNO = :K"),
                       {{QStringLiteral("K"), QString::number(ev.k)}}),
                 QStringLiteral("BERABER: %1 / CARIISL: %2").arg(ev.icerde).arg(cari));
    }

    // A statement failing at any step leaves everything as it was; the retry posts once.
    void hepsiYadaHicbiri_data() {
        QTest::addColumn<QString>("tablo");
        QTest::addColumn<QString>("olay");
        QTest::newRow("cari") << "CARIISL" << "INSERT";
        QTest::newRow("beraber") << "BERABER" << "UPDATE";
        QTest::newRow("oda") << "ODAOZELLIK" << "UPDATE";
        QTest::newRow("log") << "LOG" << "INSERT";
        QTest::newRow("konaklama") << "REZERVAS" << "UPDATE";
    }
    void hepsiYadaHicbiri() {
        QFETCH(QString, tablo);
        QFETCH(QString, olay);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        Ev ev(o);
        satirlar(o, ev.k, QStringLiteral("01:-200;92:200"));
        const QString once = durumResmi(o);
        // From here the next `olay` on `tablo` fails inside the check-out.
        kp::test::HataEkle(db, tablo, olay);
        {
            kp::ui::ScriptedMessages m;
            m.answerYes();
            QVERIFY(!CikisIslemi(*o.dm, ev.k, FolyoKipi::Konaklama));
            // The question plus one error message.
            QCOMPARE(m.texts().size(), 2);
        }
        QCOMPARE(durumResmi(o), once);
        // The failure must also leave no transaction open on the shared connection.
        QVERIFY(!o.c().inTransaction());
        kp::test::HataKaldir(db, tablo);
        kp::ui::ScriptedMessages m;
        m.answerYes();
        // After the failure is removed, a retry posts exactly once, so the failed run left no
        // posting behind.
        QVERIFY(CikisIslemi(*o.dm, ev.k, FolyoKipi::Konaklama));
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM CARIISL")), 1);
    }

    // The undo restores the house as the check-out found it, and a new check-out posts once.
    void geriAl() {
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        Ev ev(o);
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET RCITAR = :T"), {{QStringLiteral("T"), o.gun}});
        satirlar(o, ev.k, QStringLiteral("01:-200;92:200"));
        {
            kp::ui::ScriptedMessages m;
            m.answerYes();
            QVERIFY(CikisIslemi(*o.dm, ev.k, FolyoKipi::Konaklama));
        }
        const qint64 cari = o.c().scalar(QStringLiteral("SELECT ID FROM CARIISL")).toLongLong();
        kp::ui::ScriptedMessages m;
        // without DUZELT nothing, silently
        oturum().AktifKullanici.DUZELT = false;
        // Without DUZELT the undo is refused and shows nothing.
        QVERIFY(!CikisGeriAl(*o.dm, ev.k));
        oturum().AktifKullanici.DUZELT = true;
        QVERIFY(m.texts().isEmpty());
        m.answerYes();
        QVERIFY(CikisGeriAl(*o.dm, ev.k));
        // The undo asks, then confirms.
        QCOMPARE(m.texts(), (QStringList{CikisGeriAlSorusu, CikisGeriAlindiMesaji}));
        QCOMPARE(deger(o, QStringLiteral("SELECT DURUM FROM REZERVAS")), QStringLiteral("C"));
        QCOMPARE(deger(o, QStringLiteral("SELECT DURUM FROM BERABER WHERE ID = :I"), {{QStringLiteral("I"), ev.icerde}}),
                 QStringLiteral("C"));
        // The companion who had already left before the check-out stays G; only the one it moved
        // comes back.
        QCOMPARE(deger(o, QStringLiteral("SELECT DURUM FROM BERABER WHERE ID = :I"), {{QStringLiteral("I"), ev.giden}}),
                 QStringLiteral("G"));
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM CARIISL")), 0);
        // The deleted posting leaves a SIL log row keyed by its ID, and that row still holds its
        // TUR text.
        QVERIFY(deger(o, QStringLiteral("SELECT DEGISIKLIK FROM LOG WHERE ISLEM = 'SIL' AND TABLO = 'CARIISL' AND KAYITNO = :K"),
                      {{QStringLiteral("K"), QString::number(cari)}})
                    .contains(QStringLiteral("FOLYO BORCLU")));
        // The stay's and the companion's rooms become DOLU again, while 104 keeps ARIZALI.
        QCOMPARE(deger(o, QStringLiteral("SELECT ODURUM FROM ODAOZELLIK WHERE ODANO = '101'")), QStringLiteral("DOLU"));
        QCOMPARE(deger(o, QStringLiteral("SELECT ODURUM FROM ODAOZELLIK WHERE ODANO = '102'")), QStringLiteral("DOLU"));
        QCOMPARE(deger(o, QStringLiteral("SELECT ODURUM FROM ODAOZELLIK WHERE ODANO = '104'")), QStringLiteral("ARIZALI"));
        // A fresh script; the new check-out must post once more, not twice.
        m.clear();
        m.answerYes();
        QVERIFY(CikisIslemi(*o.dm, ev.k, FolyoKipi::Konaklama));
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM CARIISL")), 1);
        // a stay that left yesterday stays out
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET RCITAR = :T"), {{QStringLiteral("T"), o.gun.addDays(-1)}});
        m.clear();
        QVERIFY(!CikisGeriAl(*o.dm, ev.k));
        QVERIFY(m.texts().isEmpty());
        KP_VERIFY_NO_UNEXPECTED(m);
    }

    void geriAlHepsiYadaHicbiri_data() {
        QTest::addColumn<QString>("tablo");
        QTest::addColumn<QString>("olay");
        QTest::newRow("cari") << "CARIISL" << "DELETE";
        QTest::newRow("beraber") << "BERABER" << "UPDATE";
        QTest::newRow("oda") << "ODAOZELLIK" << "UPDATE";
        QTest::newRow("log") << "LOG" << "INSERT";
    }
    void geriAlHepsiYadaHicbiri() {
        QFETCH(QString, tablo);
        QFETCH(QString, olay);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        Ev ev(o);
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET RCITAR = :T"), {{QStringLiteral("T"), o.gun}});
        satirlar(o, ev.k, QStringLiteral("01:-200;92:200"));
        kp::ui::ScriptedMessages m;
        m.answerYes();
        QVERIFY(CikisIslemi(*o.dm, ev.k, FolyoKipi::Konaklama));
        // Snapshot taken after the check-out, so the failing undo must restore exactly this state.
        const QString once = durumResmi(o);
        kp::test::HataEkle(db, tablo, olay);
        m.answerYes();
        QVERIFY(!CikisGeriAl(*o.dm, ev.k));
        QCOMPARE(durumResmi(o), once);
        kp::test::HataKaldir(db, tablo);
    }

    // Two desks press F9 on one stay at the same moment: one checks out, one posting.
    void ikiMasaAyniCikis() {
        KP_REQUIRE_DB(db);
        // The two-desk tests need separate server connections.
        if (!db.isPostgres())
            QSKIP("several workstations run on PostgreSQL");
        FolyoOrtami o(db);
        Ev ev(o);
        satirlar(o, ev.k, QStringLiteral("01:-200;92:200"));
        OrtakMesajlar mesajlar;
        // Both desks wait at the question until the other also asks.
        mesajlar.bekle = 2;
        std::atomic<int> cikan{0};
        auto masa = [&](int no) {
            // Each thread opens its own named connection, so the two check-outs really run in
            // separate sessions.
            kp::db::Connection c(QStringLiteral("cikis_masa_%1").arg(no));
            c.setSettings(db.settings());
            c.setTag(1);
            c.open();
            {
                // The data module is destroyed inside this scope, before its connection closes.
                TDMSTOK dm(&c, &c);
                if (CikisIslemi(dm, ev.k, FolyoKipi::Konaklama))
                    ++cikan;
            }
            c.close();
        };
        std::thread a([&] { masa(1); });
        std::thread b([&] { masa(2); });
        a.join();
        b.join();
        QCOMPARE(cikan.load(), 1);
        // The losing desk gets exactly one warning, that the record changed.
        QCOMPARE(mesajlar.uyarilar, QStringList{DegismisKayitMesaji});
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM CARIISL")), 1);
        // Only the winner writes a posting and a CIKIS log row.
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM LOG WHERE ISLEM = 'CIKIS'")), 1);
    }

    // One desk checks the stay out while another moves it to another room: exactly one wins.
    void cikisVeOdaDegisimi() {
        KP_REQUIRE_DB(db);
        if (!db.isPostgres())
            QSKIP("several workstations run on PostgreSQL");
        FolyoOrtami o(db);
        Ev ev(o);
        o.oda(QStringLiteral("105"), QStringLiteral("BOŞ"));
        satirlar(o, ev.k, QStringLiteral("01:-200;92:200"));
        OrtakMesajlar mesajlar;
        mesajlar.bekle = 2;
        std::atomic<int> cikti{0}, tasindi{0};
        auto baglan = [&](const QString& ad, const std::function<void(kp::db::Connection&)>& is) {
            kp::db::Connection c(ad);
            c.setSettings(db.settings());
            c.setTag(1);
            c.open();
            is(c);
            c.close();
        };
        std::thread a([&] {
            baglan(QStringLiteral("cikis_a"), [&](kp::db::Connection& c) {
                TDMSTOK dm(&c, &c);
                if (CikisIslemi(dm, ev.k, FolyoKipi::Konaklama))
                    ++cikti;
            });
        });
        std::thread b([&] {
            baglan(QStringLiteral("oda_b"), [&](kp::db::Connection& c) {
                const QString eski = c.scalar(QStringLiteral("SELECT ODANO FROM REZERVAS WHERE ID = :I"),
                                              {{QStringLiteral("I"), ev.k}})
                                         .toString();
                ++mesajlar.soranlar;
                while (mesajlar.soranlar.load() < 2)
                    std::this_thread::yield();
                kp::db::Transaction t(c);
                // Both room rows are locked before the stay moves.
                for (const char* n : {"101", "105"})
                    c.select(QStringLiteral("SELECT ODANO FROM ODAOZELLIK WHERE ODANO = :N FOR UPDATE"),
                             {{QStringLiteral("N"), QString::fromLatin1(n)}});
                // The move only happens if the stay is still in house and still in its old room.
                // It affects 0 or 1 rows, which goes straight into `tasindi`.
                const int n = c.exec(QStringLiteral("UPDATE REZERVAS SET ODANO = '105' WHERE ID = :I AND DURUM = 'C' "
                                                    "AND ODANO = :O"),
                                     {{QStringLiteral("I"), ev.k}, {QStringLiteral("O"), eski}});
                t.commit();
                tasindi += n;
            });
        });
        a.join();
        b.join();
        // Exactly one of check-out and move succeeds, never both or neither.
        QCOMPARE(cikti.load() + tasindi.load(), 1);
        QVERIFY(o.say(QStringLiteral("SELECT COUNT(*) FROM CARIISL")) <= 1);
        // A posting exists only if the check-out won.
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM CARIISL")), cikti.load());
    }
};

QTEST_MAIN(tst_Cikis)
#include "tst_cikis.moc"
