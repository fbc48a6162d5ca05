// The administrator's windows: users and rights, own password, settings grid, audit log list,
// indicator colours. On the engine under test (hotel and directory database each).
#include "tests/fixtures/testdb.h"

#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "platform/db/schema_runner.h"
#include "platform/sys/ini.h"
#include "platform/sys/paths.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/scripted_messages.h"
#include "schema/schemas.h"
#include "app/ayarlar.h"
#include "hotel/dms.h"
#include "app/kulsif.h"
#include "app/logliste.h"
#include "hotel/oturum.h"
#include "app/renk.h"
#include "app/sabitparamet.h"
#include "app/sifre.h"

#include <QCheckBox>
#include "platform/ui/typed_boxes.h"
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QThread>
#include <QtTest>
#include <memory>

using kp::db::Connection;
using kp::db::Dataset;

namespace {

// These texts are compared in full with what the windows show, including the \r\n breaks.
const QString NoKullanilmis = QStringLiteral("İşlem Onaylanmadı Nedeni :\r\nNo Kullanılmış!\r\nYeni Kodu girin!");
const QString SonYonetici = QStringLiteral("Yönetici hakkı olan son kullanıcı kalmalı.");
const QString SilSorusu = QStringLiteral("Kayıt Silmek\r\nKaydı Silmek İstiyormusunuz");

// A hotel database, a directory database with the administrator "ayse", the data module on
// both and the session of "ayse".
struct Ortam {
    // The hotel database. The LOG and AYAR tables are read from it.
    kp::test::TestDb& otel;
    // The directory database. The kullanicilar table is read from it.
    kp::test::TestDb& dizin;
    // The data module. It is made on both connections (hotel first, directory second) and is
    // reached by the windows through DMSTOK.
    std::unique_ptr<TDMSTOK> dm;

    // Order matters. The program folder and the schemas come first, so the data module opens on
    // ready tables. Then "ayse" is added. The session is reset before it is filled, so nothing
    // from an earlier test remains.
    Ortam(kp::test::TestDb& o, kp::test::TestDb& d) : otel(o), dizin(d) {
        kp::sys::Paths::setProgramFolder(otel.tempPath());
        otel.applySchemas({&kestane::schema::hotelSchema()});
        dizin.applySchemas({&kestane::schema::directorySchema()});
        dm = std::make_unique<TDMSTOK>(&otel.conn(), &dizin.conn());
        kullaniciEkle(QStringLiteral("ayse"), QStringLiteral("Ayşe Yılmaz"), QStringLiteral("sifre"), true);
        oturum() = Oturum{};
        oturum().AktifKullanici.KAdi = QStringLiteral("ayse");
        oturum().AktifKullanici.AdiSoyadi = QStringLiteral("Ayşe Yılmaz");
        oturum().girisYapildi = true;
    }
    // Clears the session so the next test starts without a logged-in user.
    ~Ortam() { oturum() = Oturum{}; }

    // Inserts a user with EKLE set and YONET from the flag. The password is hashed with a count of
    // 1000. Returns the new ID.
    qint64 kullaniciEkle(const QString& kadi, const QString& ad, const QString& sifre, bool yonetici) {
        return dizin.conn().insertReturningId(
            QStringLiteral("INSERT INTO kullanicilar (KAdi, AdiSoyadi, Sifre, YONET, EKLE) VALUES (:K, :A, :S, :Y, 1)"),
            {{QStringLiteral("K"), kadi}, {QStringLiteral("A"), ad}, {QStringLiteral("S"), SifreOzeti(sifre, 1000)},
             {QStringLiteral("Y"), yonetici ? 1 : 0}});
    }
    int say(Connection& c, const QString& sql, const kp::db::Params& p = {}) { return c.scalar(sql, p).toInt(); }
    int kullaniciSayisi() { return say(dizin.conn(), QStringLiteral("SELECT COUNT(*) FROM kullanicilar")); }
    int logSayisi() { return say(otel.conn(), QStringLiteral("SELECT COUNT(*) FROM LOG")); }
    QString sifreOf(const QString& kadi) {
        return dizin.conn().scalar(QStringLiteral("SELECT Sifre FROM kullanicilar WHERE KAdi = :K"),
                                   {{QStringLiteral("K"), kadi}}).toString();
    }
    // True when neither connection is inside a transaction. Used to show that the windows hold no
    // transaction while the user types or after saving.
    bool acikIslemYok() { return !otel.conn().inTransaction() && !dizin.conn().inTransaction(); }
};

// Declares an Ortam named by the argument over both test databases, after requiring that each is
// available.
#define ORTAM(o)              \
    KP_REQUIRE_DB(otelDb);    \
    KP_REQUIRE_DB(dizinDb);   \
    Ortam o(otelDb, dizinDb)

// Moves the shared user dataset to the row, then checks that the form's login box follows. This
// shows the form is bound to DMSTOK->qkullanici.
void satiraGit(Tsabitparamet& f, const QString& kadi) {
    QVERIFY(DMSTOK->qkullanici.locate(QStringLiteral("KAdi"), kadi));
    QCOMPARE(f.cxDBTextEdit1->text(), kadi);
}

// Typing into a box (Turkish letters included), as the box reports it.
void yaz(QLineEdit* e, const QString& metin) {
    e->setText(metin);
    Q_EMIT e->textEdited(metin);
}

// Builds the expected audit text: ID, login name, the masked password and the full name. Then, for
// each of the eleven rights, the name padded to 12 characters, a colon, and True or False. For
// example, "EKLE" gives "EKLE        :True\n".
QString beklenenDokum(qint64 id, const QString& kadi, const QString& ad, const QList<bool>& haklar) {
    static const char* const adlar[] = {"EKLE", "SIL", "YONET", "DUZELT", "TARIHDUZELT", "LISTE",
                                        "RAPOR", "KKALDIR", "GUNSONU", "ODA", "FIYAT"};
    QString s = QStringLiteral("ID          :%1\nKAdi        :%2\nSifre       :***\nAdiSoyadi   :%3\n")
                    .arg(id).arg(kadi, ad);
    // The order of adlar must match the order the window writes its dump in.
    for (int i = 0; i < 11; ++i)
        s += QString::fromLatin1(adlar[i]).leftJustified(12) + QLatin1Char(':')
             + (haklar[i] ? QStringLiteral("True") : QStringLiteral("False")) + QLatin1Char('\n');
    return s;
}

} // namespace

class tst_Yonetim : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // users
    void yeniKullaniciHerHakla();
    void kayitDenetimleri_data();
    void kayitDenetimleri();
    void silmeSorar();
    void silmeBaskaIstasyonDegistirdi();
    void sonYoneticiKalir();
    void sonYoneticiIkiIstasyonda();
    void bosSifreKutusuSifreyiKorur();
    void iptalBekleyeniGeriAlir();
    // own password
    void kendiSifresi_data();
    void kendiSifresi();
    // settings
    void ayarlarDegerKaydeder();
    void ayarlarAnahtarDenetimi();
    void ayarlarKapanis_data();
    void ayarlarKapanis();
    // log list
    void logAramalari_data();
    void logAramalari();
    void logTarihVeTumListe();
    // colours
    void renkler();
};

// Starts with one user (footer "1"). Adds "ali" with every right except SIL, then checks the
// stored hash, the one audit row and its dump.
void tst_Yonetim::yeniKullaniciHerHakla() {
    ORTAM(o);
    kp::ui::ScriptedMessages msgs;
    Tsabitparamet f;
    f.show();
    QCOMPARE(f.Grid->footerText("ID"), QString("1"));
    QCOMPARE(f.B_IPTAL->text(), QString("Kapat"));
    QVERIFY(!f.b_KAYDET->isEnabled());
    f.B_YENI->click();
    // There are eleven right boxes, and a new row starts with all of them ticked.
    QCOMPARE(f.haklar.size(), 11);
    for (QCheckBox* c : f.haklar)
        QVERIFY2(c->isChecked(), qPrintable(c->objectName()));
    QCOMPARE(f.B_IPTAL->text(), QString("İptal"));
    // While a row is pending, only Save is enabled and the close button reads "İptal".
    QVERIFY(!f.B_YENI->isEnabled() && !f.b_SIL->isEnabled() && f.b_KAYDET->isEnabled());
    // Nothing is open while the administrator types.
    QVERIFY(o.acikIslemYok());
    yaz(f.cxDBTextEdit1, "ali");
    yaz(f.DBAD, "Ali Veli");
    yaz(f.DBSIF, "gizli");
    f.findChild<QCheckBox*>("cxDBCheckBox4")->click();   // SIL off
    QVERIFY(f.b_KAYDETClick());
    QVERIFY(o.acikIslemYok());
    QCOMPARE(f.B_IPTAL->text(), QString("Kapat"));
    // After saving, the password box is emptied again.
    QCOMPARE(f.DBSIF->text(), QString());
    const qint64 id = o.dizin.conn().scalar("SELECT ID FROM kullanicilar WHERE KAdi = 'ali'").toLongLong();
    QVERIFY(id > 0);
    QVERIFY(SifreDogrula("gizli", o.sifreOf("ali")));
    QVERIFY(o.sifreOf("ali") != "gizli");
    // Exactly one LOG row is written. Its KAYITNO is the new ID and its KULLANICI is the full name
    // of the session user, not the new user.
    QSqlQuery q = o.otel.conn().select("SELECT KAYITNO, ISLEM, TABLO, KULLANICI, DEGISIKLIK FROM LOG");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QString::number(id));
    QCOMPARE(q.value(1).toString(), QString("KUL_EKLE"));
    QCOMPARE(q.value(2).toString(), QString("KULLANICI"));
    QCOMPARE(q.value(3).toString(), QString("Ayşe Yılmaz"));
    QCOMPARE(q.value(4).toString(), beklenenDokum(id, "ali", "Ali Veli",
                                                  {true, false, true, true, true, true, true, true, true, true, true}));
    QVERIFY(!q.next());
    // Releases the query before the grid footer is read.
    q.finish();
    QCOMPARE(f.Grid->footerText("ID"), QString("2"));
    KP_VERIFY_NO_UNEXPECTED(msgs);
}

void tst_Yonetim::kayitDenetimleri_data() {
    QTest::addColumn<QString>("kadi");
    QTest::addColumn<QString>("sifre");
    QTest::addColumn<QString>("logKaydet");
    QTest::addColumn<QStringList>("mesajlar");
    QTest::addColumn<bool>("kaydedilir");
    // "AYSE" collides with "ayse", and "ALİ" with "ali": names are compared regardless of case,
    // with the Turkish dotted capital İ folding to i.
    QTest::newRow("another user's name") << "AYSE" << "s1" << "1" << QStringList{NoKullanilmis} << false;
    QTest::newRow("ali and ALİ are one name") << "ALİ" << "s1" << "1" << QStringList{NoKullanilmis} << false;
    // LogKaydet "0" saves the user but writes no LOG row.
    QTest::newRow("LogKaydet 0 writes no audit row") << "veli" << "s1" << "0" << QStringList{} << true;
    QTest::newRow("a name with a quote") << "o'neil" << "s1" << "1" << QStringList{} << true;
    QTest::newRow("a new user needs a password") << "veli" << "" << "1" << QStringList{"Şifre boş bırakılamaz."} << false;
}

void tst_Yonetim::kayitDenetimleri() {
    QFETCH(QString, kadi);
    QFETCH(QString, sifre);
    QFETCH(QString, logKaydet);
    QFETCH(QStringList, mesajlar);
    QFETCH(bool, kaydedilir);
    ORTAM(o);
    o.kullaniciEkle("ali", "Ali", "x", false);
    o.dm->AyarYaz("HOTEL", "LogKaydet", logKaydet);
    kp::ui::ScriptedMessages msgs;
    Tsabitparamet f;
    f.show();
    f.B_YENI->click();
    yaz(f.cxDBTextEdit1, kadi);
    yaz(f.DBAD, "Yeni Kişi");
    yaz(f.DBSIF, sifre);
    QCOMPARE(f.b_KAYDETClick(), kaydedilir);
    QCOMPARE(msgs.texts(), mesajlar);
    QVERIFY(o.acikIslemYok());
    // ayse and ali make 2 users, and 3 once the new one is saved.
    QCOMPARE(o.kullaniciSayisi(), kaydedilir ? 3 : 2);
    QCOMPARE(o.logSayisi(), kaydedilir && logKaydet == "1" ? 1 : 0);
    // A refused row stays pending for a correction.
    QCOMPARE(f.B_IPTAL->text(), kaydedilir ? QString("Kapat") : QString("İptal"));
}

// With No, nothing is deleted. With Yes, the user is removed and audited as SIL under the user's
// ID.
void tst_Yonetim::silmeSorar() {
    ORTAM(o);
    const qint64 id = o.kullaniciEkle("ali", "Ali", "x", false);
    kp::ui::ScriptedMessages msgs;
    Tsabitparamet f;
    f.show();
    satiraGit(f, "ali");
    msgs.answerNo();
    QVERIFY(!f.b_SILClick());
    QCOMPARE(msgs.shown().at(0).text, SilSorusu);
    QCOMPARE(o.kullaniciSayisi(), 2);
    msgs.answerYes();
    QVERIFY(f.b_SILClick());
    QCOMPARE(o.kullaniciSayisi(), 1);
    QVERIFY(o.acikIslemYok());
    QCOMPARE(o.otel.conn().scalar("SELECT ISLEM FROM LOG").toString(), QString("SIL"));
    QCOMPARE(o.otel.conn().scalar("SELECT KAYITNO FROM LOG").toString(), QString::number(id));
    KP_VERIFY_NO_UNEXPECTED(msgs);
}

// Another workstation changed the user after the list read it: the delete is refused with the
// message, nothing is deleted or audited, and the list shows the user as stored now.
void tst_Yonetim::silmeBaskaIstasyonDegistirdi() {
    ORTAM(o);
    o.kullaniciEkle("ali", "Ali", "x", false);
    kp::ui::ScriptedMessages msgs;
    Tsabitparamet f;
    f.show();
    satiraGit(f, "ali");
    // A separate connection changes the row after the form has read it.
    o.dizin.newConnection()->exec("UPDATE kullanicilar SET AdiSoyadi = 'Ali Can' WHERE KAdi = 'ali'");
    msgs.answerYes();
    QVERIFY(!f.b_SILClick());
    // The confirmation question comes first, then the changed-row refusal.
    QCOMPARE(msgs.texts(), (QStringList{SilSorusu, kp::db::ChangedRowMessage}));
    QCOMPARE(o.kullaniciSayisi(), 2);
    QCOMPARE(o.logSayisi(), 0);
    QVERIFY(o.acikIslemYok());
    QCOMPARE(f.cxDBTextEdit1->text(), QString("ali"));
    // The form shows the name as stored now.
    QCOMPARE(f.DBAD->text(), QString("Ali Can"));
    KP_VERIFY_NO_UNEXPECTED(msgs);
}

void tst_Yonetim::sonYoneticiKalir() {
    ORTAM(o);
    kp::ui::ScriptedMessages msgs;
    Tsabitparamet f;
    f.show();
    satiraGit(f, "ayse");
    // The only administrator: no question, a refusal.
    QVERIFY(!f.b_SILClick());
    QCOMPARE(msgs.texts(), QStringList{SonYonetici});
    // Clicking cxDBCheckBox1 on the only administrator and saving is refused with the same
    // message.
    f.findChild<QCheckBox*>("cxDBCheckBox1")->click();
    QVERIFY(!f.b_KAYDETClick());
    QCOMPARE(msgs.texts(), (QStringList{SonYonetici, SonYonetici}));
    // Cancel restores the box. The database still holds one administrator.
    f.B_IPTALClick();
    QVERIFY(f.haklar.at(0)->isChecked());
    QCOMPARE(o.say(o.dizin.conn(), "SELECT COUNT(*) FROM kullanicilar WHERE YONET = 1"), 1);
    // With a second administrator either may go.
    o.kullaniciEkle("ali", "Ali", "x", true);
    // The second administrator was inserted behind the form's back, so the dataset is read again.
    DMSTOK->qkullanici.requery();
    satiraGit(f, "ayse");
    f.findChild<QCheckBox*>("cxDBCheckBox1")->click();
    // With two administrators, ayse may lose the right. After that ali is the only one left, so
    // deleting ali is refused.
    QVERIFY(f.b_KAYDETClick());
    satiraGit(f, "ali");
    QVERIFY(!f.b_SILClick());
    QCOMPARE(msgs.texts().last(), SonYonetici);
    QVERIFY(o.acikIslemYok());
    KP_VERIFY_NO_UNEXPECTED(msgs);
}

void tst_Yonetim::sonYoneticiIkiIstasyonda() {
    // Two workstations each take away one of the last two administrators at the same moment:
    // the second waits for the first and then finds no other administrator.
    ORTAM(o);
    const qint64 ali = o.kullaniciEkle("ali", "Ali", "x", true);
    const qint64 ayse = o.dizin.conn().scalar("SELECT ID FROM kullanicilar WHERE KAdi = 'ayse'").toLongLong();
    // The first workstation checks for another administrator and deletes ayse inside a transaction
    // it keeps open.
    Connection& a = o.dizin.conn();
    kp::db::Transaction ta(a);
    QVERIFY(BaskaYoneticiVar(a, ayse));
    a.exec("DELETE FROM kullanicilar WHERE ID = :ID", {{"ID", ayse}});
    bool ikinciBuldu = true;
    QString hata;
    // The second workstation runs on its own thread with its own connection, because a Qt SQL
    // connection may only be used on the thread that made it.
    QThread* t = QThread::create([&] {
        try {
            Connection b(QStringLiteral("ikinci_istasyon"));
            b.setSettings(o.dizin.settings());
            b.setTag(1);
            b.open();
            kp::db::Transaction tb(b);
            // Once the first transaction commits, ayse is gone, so ali must find no other
            // administrator and must not be deleted.
            ikinciBuldu = BaskaYoneticiVar(b, ali);
            if (ikinciBuldu)
                b.exec("DELETE FROM kullanicilar WHERE ID = :ID", {{"ID", ali}});
            tb.commit();
        } catch (const std::exception& e) {
            hata = QString::fromUtf8(e.what());
        }
    });
    t->start();
    QThread::msleep(300);     // let the second workstation reach the lock
    ta.commit();
    // Waits at most 20 seconds so a lock that is never released fails the test instead of hanging
    // it.
    QVERIFY(t->wait(20000));
    delete t;
    QVERIFY2(hata.isEmpty(), qPrintable(hata));
    QVERIFY(!ikinciBuldu);
    // Exactly one administrator remains: ali.
    QCOMPARE(o.say(a, "SELECT COUNT(*) FROM kullanicilar WHERE YONET = 1"), 1);
}

// Saving with an empty password box keeps the stored hash and changes only the full name.
void tst_Yonetim::bosSifreKutusuSifreyiKorur() {
    ORTAM(o);
    const QString once = o.sifreOf("ayse");
    kp::ui::ScriptedMessages msgs;
    Tsabitparamet f;
    f.show();
    satiraGit(f, "ayse");
    QCOMPARE(f.DBSIF->text(), QString());    // the stored hash is never shown
    // The box takes at most 10 characters, which matches the longest password TFKUL_SIF accepts.
    QCOMPARE(f.DBSIF->maxLength(), 10);
    yaz(f.DBAD, "Ayşe Demir");
    QVERIFY(f.b_KAYDETClick());
    QCOMPARE(o.sifreOf("ayse"), once);
    QCOMPARE(o.dizin.conn().scalar("SELECT AdiSoyadi FROM kullanicilar WHERE KAdi = 'ayse'").toString(),
             QString("Ayşe Demir"));
    // The dump masks the password.
    QVERIFY(o.otel.conn().scalar("SELECT DEGISIKLIK FROM LOG").toString().contains("Sifre       :***\n"));
    KP_VERIFY_NO_UNEXPECTED(msgs);
}

// Cancel on a new pending row removes it (2 rows become 1). Cancel on an edited row restores the
// stored name. A third Cancel, with nothing pending, closes the window. No LOG row is written.
void tst_Yonetim::iptalBekleyeniGeriAlir() {
    ORTAM(o);
    Tsabitparamet f;
    f.show();
    f.B_YENI->click();
    QCOMPARE(DMSTOK->qkullanici.recordCount(), 2);
    f.B_IPTAL->click();
    QCOMPARE(DMSTOK->qkullanici.recordCount(), 1);
    QCOMPARE(f.B_IPTAL->text(), QString("Kapat"));
    QVERIFY(f.isVisible());
    satiraGit(f, "ayse");
    yaz(f.DBAD, "Başka");
    f.B_IPTAL->click();
    QCOMPARE(f.DBAD->text(), QString("Ayşe Yılmaz"));
    f.B_IPTAL->click();
    QVERIFY(!f.isVisible());
    QCOMPARE(o.logSayisi(), 0);
}

void tst_Yonetim::kendiSifresi_data() {
    QTest::addColumn<QString>("kadi");
    QTest::addColumn<QString>("eski");
    QTest::addColumn<QString>("yeni");
    QTest::addColumn<QString>("tekrar");
    QTest::addColumn<QStringList>("mesajlar");
    QTest::addColumn<QString>("gecerli");     // the password that opens the row afterwards
    // A wrong old password and two different new passwords both fail without any message, and the
    // stored password stays.
    QTest::newRow("wrong old password: silence") << "ayse" << "yanlis" << "yeni1" << "yeni1" << QStringList{}
                                                 << "sifre";
    QTest::newRow("new passwords differ") << "ayse" << "sifre" << "yeni1" << "yeni2" << QStringList{} << "sifre";
    // Eleven characters fail with "Hata Oluştu", while ten are accepted.
    QTest::newRow("eleven characters") << "ayse" << "sifre" << "12345678901" << "12345678901"
                                       << QStringList{"Hata Oluştu"} << "sifre";
    QTest::newRow("ten characters") << "ayse" << "sifre" << "1234567890" << "1234567890"
                                    << QStringList{"Kullanıcı Şifresi Değiştirildi"} << "1234567890";
    // Two empty new passwords are accepted, and afterwards the empty password opens the row.
    QTest::newRow("both empty") << "ayse" << "sifre" << "" << "" << QStringList{"Kullanıcı Şifresi Değiştirildi"}
                                << "";
    QTest::newRow("a quote in the login name") << "o'neil" << "eski" << "yeni'" << "yeni'"
                                               << QStringList{"Kullanıcı Şifresi Değiştirildi"} << "yeni'";
}

void tst_Yonetim::kendiSifresi() {
    QFETCH(QString, kadi);
    QFETCH(QString, eski);
    QFETCH(QString, yeni);
    QFETCH(QString, tekrar);
    QFETCH(QStringList, mesajlar);
    QFETCH(QString, gecerli);
    ORTAM(o);
    o.kullaniciEkle("o'neil", "O'Neil", "eski", false);
    const QString baskasi = o.sifreOf("o'neil");
    // The session user decides whose password TFKUL_SIF changes. kad shows that login name.
    oturum().AktifKullanici.KAdi = kadi;
    kp::ui::ScriptedMessages msgs;
    TFKUL_SIF f;
    QCOMPARE(f.kad->text(), kadi);
    f.show();
    f.KLNCSIF->setText(eski);
    f.cxyeni->setText(yeni);
    f.cxyenitekrar->setText(tekrar);
    const bool degisti = f.b_KAYDETClick();
    QCOMPARE(msgs.texts(), mesajlar);
    // The change counts as done only when the success message appears. The window closes only
    // then.
    QCOMPARE(degisti, mesajlar.value(0) == "Kullanıcı Şifresi Değiştirildi");
    QCOMPARE(f.isVisible(), !degisti);
    QVERIFY(SifreDogrula(gecerli, o.sifreOf(kadi)));
    // Changing ayse's password leaves the other user's hash unchanged.
    if (kadi != "o'neil")
        QCOMPARE(o.sifreOf("o'neil"), baskasi);
}

void tst_Yonetim::ayarlarDegerKaydeder() {
    ORTAM(o);
    o.dm->AyarYaz("HOTEL", "LogKaydet", "1");
    o.dm->AyarYaz("HOTEL", "CoutSaat", "11:00");
    kp::ui::ScriptedMessages msgs;
    TFAyarlar f;
    f.show();
    // The export and print buttons are disabled in this window.
    QVERIFY(!f.BtnExcel->isEnabled() && !f.BtnYazdir->isEnabled());
    kp::ui::DataGrid* g = f.Grid;
    Dataset& a = DMSTOK->TAyar;
    QVERIFY(a.isOpen());
    QVERIFY(a.locate("Ayar", "LogKaydet"));
    QAbstractItemModel* m = g->model();
    // Edits through the grid's model at the dataset's current row, as a grid edit would.
    QVERIFY(m->setData(m->index(a.recNo(), g->columnOf("Deger")), "0"));
    QVERIFY(g->postPending());
    // Posting "0" turns the LogKaydet setting off at once.
    QVERIFY(!o.dm->LogKaydetAcik());
    // A new row without a key is dropped when left.
    const int once = o.say(o.otel.conn(), "SELECT COUNT(*) FROM AYAR");
    g->appendRow();
    QVERIFY(m->setData(m->index(a.recNo(), g->columnOf("Deger")), "deger"));
    QVERIFY(g->postPending());
    // The appended row had a value but no key, so posting drops it. The row count stays the same
    // and the dataset is back in Browse.
    QCOMPARE(o.say(o.otel.conn(), "SELECT COUNT(*) FROM AYAR"), once);
    QCOMPARE(a.state(), Dataset::State::Browse);
    KP_VERIFY_NO_UNEXPECTED(msgs);
}

void tst_Yonetim::ayarlarAnahtarDenetimi() {
    ORTAM(o);
    o.dm->AyarYaz("HOTEL", "CoutSaat", "11:00");
    o.dm->AyarYaz("HOTEL", "Eski", "e");
    kp::ui::ScriptedMessages msgs;
    TFAyarlar f;
    f.show();
    kp::ui::DataGrid* g = f.Grid;
    Dataset& a = DMSTOK->TAyar;
    QAbstractItemModel* m = g->model();
    // A new row with a key that exists in another letter case is refused before the database.
    g->appendRow();
    QVERIFY(m->setData(m->index(a.recNo(), g->columnOf("Bolum")), "HOTEL"));
    // "COUTSAAT" matches the existing "CoutSaat" regardless of case. It is refused with
    // NoKullanilmis before anything reaches the database.
    QVERIFY(m->setData(m->index(a.recNo(), g->columnOf("Ayar")), "COUTSAAT"));
    QVERIFY(!g->postPending());
    QCOMPARE(msgs.texts(), QStringList{NoKullanilmis});
    // Discards the refused pending row.
    a.cancel();
    // A changed key updates its own row; an unchanged key is no duplicate of itself.
    QVERIFY(a.locate("Ayar", "Eski"));
    QVERIFY(m->setData(m->index(a.recNo(), g->columnOf("Ayar")), "Yeni"));
    QVERIFY(g->postPending());
    QVERIFY(a.locate("Ayar", "Yeni"));
    QVERIFY(m->setData(m->index(a.recNo(), g->columnOf("Deger")), "y"));
    QVERIFY(g->postPending());
    // Renaming Eski to Yeni updates the same row, so no row named Eski remains.
    QCOMPARE(o.say(o.otel.conn(), "SELECT COUNT(*) FROM AYAR WHERE Ayar = 'Eski'"), 0);
    QCOMPARE(o.otel.conn().scalar("SELECT Deger FROM AYAR WHERE Ayar = 'Yeni'").toString(), QString("y"));
    // Editing Deger under the unchanged key Yeni raised no second message.
    QCOMPARE(msgs.texts().size(), 1);
}

void tst_Yonetim::ayarlarKapanis_data() {
    QTest::addColumn<int>("cevap");
    QTest::addColumn<QString>("saklanan");
    QTest::newRow("yes stores and closes") << 1 << "09:00";
    QTest::newRow("no drops the change and stays") << 2 << "11:00";
}

void tst_Yonetim::ayarlarKapanis() {
    QFETCH(int, cevap);
    QFETCH(QString, saklanan);
    ORTAM(o);
    o.dm->AyarYaz("HOTEL", "CoutSaat", "11:00");
    kp::ui::ScriptedMessages msgs;
    TFAyarlar f;
    f.show();
    kp::ui::DataGrid* g = f.Grid;
    Dataset& a = DMSTOK->TAyar;
    QVERIFY(a.locate("Ayar", "CoutSaat"));
    QVERIFY(g->model()->setData(g->model()->index(a.recNo(), g->columnOf("Deger")), "09:00"));
    // 1 and 2 are the answers for the Yes and No rows.
    msgs.answer(cevap);
    f.BtnKapat->click();
    QCOMPARE(msgs.texts(), QStringList{"Degisiklikler kaydedilsin mi?"});
    QCOMPARE(f.isVisible(), cevap != 1);
    QCOMPARE(o.otel.conn().scalar("SELECT Deger FROM AYAR WHERE Ayar = 'CoutSaat'").toString(), saklanan);
    if (f.isVisible()) {
        // After No, the dataset shows the stored value again.
        QCOMPARE(a.field("Deger").asString(), QString("11:00"));
        f.BtnKapat->click();       // nothing pending: closes without a question
        QVERIFY(!f.isVisible());
    }
    KP_VERIFY_NO_UNEXPECTED(msgs);
}

void tst_Yonetim::logAramalari_data() {
    QTest::addColumn<QString>("kutu");
    QTest::addColumn<QString>("metin");
    // sira holds 1-based positions in satirlar. They are turned into the LOGIDs that were
    // returned.
    QTest::addColumn<QList<int>>("sira");    // the n-th inserted rows, in the list's order
    // "ODANO" also matches "xodanoy", so the match is a case-insensitive substring. Results come
    // in LOGID order.
    QTest::newRow("ODANO in the change text, LOGID order") << "ARA_ODANO" << "ODANO" << QList<int>{1, 3, 6};
    QTest::newRow("a quote") << "ARA_ODANO" << "O'B" << QList<int>{2};
    // "100%" matches only "100% indirim", and "a_b" does not match "axb": % and _ are taken as
    // plain characters.
    QTest::newRow("percent is plain") << "ARA_ODANO" << "100%" << QList<int>{4};
    QTest::newRow("underscore is plain") << "ARA_ODANO" << "a_b" << QList<int>{5};
    // "IŞIK" matches both "Işık Ak" and "ışık kara", and "izzet" matches "İZZET": Turkish letters
    // fold.
    QTest::newRow("Turkish letters fold") << "ARA_AD" << "IŞIK" << QList<int>{1, 2};
    QTest::newRow("dotted i") << "ARA_AD" << "izzet" << QList<int>{6};
    // "12" finds record number "120" but none of the one-digit numbers.
    QTest::newRow("record number") << "ARA_ID" << "12" << QList<int>{3};
    // The table box: "kullanıcı" matches the table name KULLANICI.
    QTest::newRow("table") << "Edit1" << "kullanıcı" << QList<int>{4, 5};
}

void tst_Yonetim::logAramalari() {
    QFETCH(QString, kutu);
    QFETCH(QString, metin);
    QFETCH(QList<int>, sira);
    ORTAM(o);
    struct L { const char* tarih; const char* kullanici; const char* tablo; const char* kayitno; const char* metin; };
    const L satirlar[] = {
        {"2026-03-05", "Işık Ak", "REZERVAS", "1", "ODANO: 101 --> 102/ "},
        {"2026-03-01", "ışık kara", "REZERVAS", "2", "ADI: O'Brien"},
        {"2026-03-03", "Veli", "KONAKLAMA", "120", "ODANO: 5"},
        {"2026-03-02", "Veli", "KULLANICI", "3", "100% indirim"},
        {"2026-03-04", "Veli", "KULLANICI", "4", "a_b"},
        {"2026-03-06", "İZZET", "REZERVAS", "5", "xodanoy"},
        {"2026-03-07", "Veli", "REZERVAS", "6", "axb 100 indirim"},
    };
    QList<qint64> ids;
    for (const L& l : satirlar)
        ids << o.otel.conn().scalar(
            "INSERT INTO LOG (TARIH, SAAT, KULLANICI, ISLEM, TABLO, KAYITNO, DEGISIKLIK) "
            "VALUES (:T, '10:00', :K, 'DEGISTIR', :B, :N, :D) RETURNING LOGID",
            {{"T", QDate::fromString(l.tarih, Qt::ISODate)}, {"K", QString::fromUtf8(l.kullanici)},
             {"B", QString::fromLatin1(l.tablo)}, {"N", QString::fromLatin1(l.kayitno)}, {"D", QString::fromUtf8(l.metin)}})
                   .toLongLong();
    kp::ui::ScriptedMessages msgs;
    TFLogListe f;
    f.show();
    // The list is not opened until a search or range asks for it.
    QVERIFY(!DMSTOK->QLOGLISTE.isOpen());      // empty until asked
    f.findChild<QLineEdit*>(kutu)->setText(metin);
    f.LogFiltrele();
    QList<qint64> beklenen;
    for (int n : sira)
        beklenen << ids[n - 1];
    QList<qint64> gelen;
    Dataset& ds = DMSTOK->QLOGLISTE;
    for (int r = 0; r < ds.recordCount(); ++r)
        gelen << ds.value(r, ds.fieldIndex("LOGID")).toLongLong();
    QCOMPARE(gelen, beklenen);
    // The grid footer shows how many rows are listed.
    QCOMPARE(f.grid()->footerText("LOGID"), QString::number(beklenen.size()));
    KP_VERIFY_NO_UNEXPECTED(msgs);
}

void tst_Yonetim::logTarihVeTumListe() {
    ORTAM(o);
    QList<qint64> ids;
    // The dates give ids[0]=2 March, ids[1]=1 March, ids[2]=3 March and ids[3]=1 March. Only the 2
    // March row belongs to Veli.
    for (const QDate& d : {QDate(2026, 3, 2), QDate(2026, 3, 1), QDate(2026, 3, 3), QDate(2026, 3, 1)})
        ids << o.otel.conn().scalar(
            "INSERT INTO LOG (TARIH, SAAT, KULLANICI, TABLO, DEGISIKLIK) VALUES (:T, '1', :K, 'T', 'x') RETURNING LOGID",
            {{"T", d}, {"K", d.day() == 2 ? QString("Veli") : QString("Ali")}}).toLongLong();
    TFLogListe f;
    f.show();
    Dataset& ds = DMSTOK->QLOGLISTE;
    auto liste = [&] {
        QList<qint64> l;
        for (int r = 0; r < ds.recordCount(); ++r)
            l << ds.value(r, ds.fieldIndex("LOGID")).toLongLong();
        return l;
    };
    // A range from a later day to an earlier one lists nothing.
    f.DBAS->setDate(QDate(2026, 3, 3));
    f.DSON->setDate(QDate(2026, 3, 1));
    // A range from 3 March back to 1 March still opens the list, but it is empty.
    f.TarihAraligi();
    QVERIFY(ds.isOpen());
    QCOMPARE(liste(), QList<qint64>{});
    // The range lists oldest first.
    f.DBAS->setDate(QDate(2026, 3, 1));
    f.DSON->setDate(QDate(2026, 3, 2));
    f.TarihAraligi();
    // Oldest first. Rows on the same day keep their LOGID order: ids[1] and ids[3] on 1 March,
    // then ids[0] on 2 March.
    QCOMPARE(liste(), (QList<qint64>{ids[1], ids[3], ids[0]}));
    QVERIFY(!f.grid()->filterText().isEmpty());
    // A search keeps the range of the grid (on the client).
    f.ARA_AD->setText("ali");
    f.LogFiltrele();
    // "ali" leaves only Ali's rows inside the range, because the range stays as the grid's filter
    // on the client.
    QCOMPARE(liste(), (QList<qint64>{ids[1], ids[3]}));
    // The full list: newest first, the grid filter and the search boxes but "Tablo" cleared.
    f.Edit1->setText("zzz");
    f.TumListe();
    // The full list is newest first: 3 March, then 2 March, then the two 1 March rows with the
    // higher LOGID first. The "zzz" table text is kept but not applied.
    QCOMPARE(liste(), (QList<qint64>{ids[2], ids[0], ids[3], ids[1]}));
    QCOMPARE(f.ARA_AD->text(), QString());
    QCOMPARE(f.Edit1->text(), QString("zzz"));
    QVERIFY(!f.grid()->hasFilter());
    // The memo shows the current row's whole change text.
    QCOMPARE(f.MemoDegisiklik->toPlainText(), QString("x"));
}

void tst_Yonetim::renkler() {
    ORTAM(o);
    const QString ini = kp::sys::Paths::programIniPath();
    QColor istenen;
    {
        Tfrenk f;
        // The window has 16 colour panels.
        QCOMPARE(f.paneller.size(), 16);
        // The first opening stores the window's defaults.
        QCOMPARE(kp::sys::Ini::readFlat(ini, "Gosterge-RezRenk", "x"), QString("$007EE4ED"));
        QCOMPARE(kp::sys::Ini::readFlat(ini, "Gosterge-ArkaRenk", "x"), QString("$000080FF"));
        QCOMPARE(f.renk("RezRenk"), QColor(0xED, 0xE4, 0x7E));
        // Cancel changes nothing; a confirmed colour is written at once.
        f.RenkSec = [](const QColor&, QWidget*) { return QColor(); };
        f.RezRenkClick(f.panel("ManzaraRenk"));
        QCOMPARE(kp::sys::Ini::readFlat(ini, "Gosterge-ManzaraRenk", "x"), QString("$000080FF"));
        f.RenkSec = [&](const QColor& simdiki, QWidget*) {
            istenen = simdiki;
            return QColor(0x12, 0x34, 0x56);
        };
        f.RezRenkClick(f.panel("ManzaraRenk"));
        // The chooser is given the panel's current colour, here the default (255, 128, 0).
        QCOMPARE(istenen, QColor(255, 128, 0));
        QCOMPARE(kp::sys::Ini::readFlat(ini, "Gosterge-MANZARARenk", "x"), QString("$00563412"));
        // The confirmed colour (0x12, 0x34, 0x56) is stored at once as "$00563412".
        QCOMPARE(f.renk("ManzaraRenk"), QColor(0x12, 0x34, 0x56));
    }
    // A new window made after the first one is destroyed reads the stored colour back.
    Tfrenk g;
    QCOMPARE(g.renk("ManzaraRenk"), QColor(0x12, 0x34, 0x56));
}

QTEST_MAIN(tst_Yonetim)
#include "tst_yonetim.moc"
