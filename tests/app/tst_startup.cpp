// Start-up: connection settings, first start, the login dialog. Runs on SQLite and on
// PostgreSQL (tests/fixtures/testdb.h).
#include "tests/app/kabuk_ortami.h"

#include "platform/sys/crash.h"
#include "platform/ui/scripted_messages.h"
#include "app/sifre.h"
#include "app/sirket1.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest/QtTest>

namespace {

// Runs a one-value query and reads it as an int. Used for row counts.
int sayi(kp::db::Connection& c, const QString& sql) {
    return c.scalar(sql).toInt();
}

// If the file cannot be opened, this returns an empty string, so the contains() checks below fail
// instead of throwing.
QString dosyaMetni(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

class tst_Startup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Keeps an error from blocking the run on a crash dialog.
    void initTestCase() { kp::sys::CrashReporter::setDialogEnabled(false); }
    void ilkBaslangic();
    void ilkKullaniciSifreleriUyusmaz();
    void kapatProgramiBitirir();
    void yanlisSifreHicbirSeyDegistirmez();
    void sifreler_data();
    void sifreler();
    void bosSifreGiremez_data();
    void bosSifreGiremez();
    void eskiDuzSifreOzeteCevrilir();
    void yeniYilOnceGelir();
    void kullaniciYoksaSirketYok();
    void kapatmadanKapanmaz();
    void klavyeIleGiris();
    void girisSonrasiHataProgramiBitirmez();
    void sirketVeritabani_data();
    void sirketVeritabani();
    void veritabaniAyari_data();
    void veritabaniAyari();
    void gecersizVeritabaniAdi();
};

// Runs the whole first start through Baslat on an empty environment: the first user is created,
// the login follows, and the files and rows it leaves behind are checked.
void tst_Startup::ilkBaslangic() {
    KABUK_ORTAMI(ortam);
    kp::ui::ScriptedMessages msgs;
    Tanaform ana;
    TDMSTOK dm(&ana.bag, &ana.qsirket);

    // First start: the first user is asked for, then the normal login follows.
    dialogGelince<TFIlkKullanici>([](TFIlkKullanici& d) {
        d.txtKAdi->setText(QStringLiteral("ayse"));
        d.txtAdiSoyadi->setText(QStringLiteral("Ayşe Yılmaz"));
        d.txtSifre->setText(QStringLiteral("gizli'1"));
        d.txtSifreTekrar->setText(QStringLiteral("gizli'1"));
        d.BTNKAYDET->click();
        // The login handler is registered inside the first-user handler because Tsirket only
        // appears after TFIlkKullanici saves. It types the same password, so the login succeeds.
        dialogGelince<Tsirket>([](Tsirket& s) {
            s.txtPass->setText(QStringLiteral("gizli'1"));
            s.BitBtn1->click();
        });
    });
    QVERIFY(ana.Baslat());
    KP_VERIFY_NO_UNEXPECTED(msgs);
    // A clean first start shows no message at all.
    QVERIFY(msgs.texts().isEmpty());

    // Settings and database files are checked on SQLite only. On PostgreSQL the databases live on
    // the server.
    if (!ortam.pg()) {
        // The settings file gets every key with its default.
        const QString ini = dosyaMetni(QDir(ortam.klasor()).filePath(QStringLiteral("Database.ini")));
        for (const char* satir : {"[Database]", "Server=data", "Database=vedoridode", "User=sa",
                                  "Password=#NBXBSGG#", "Driver=SQLITE"})
            QVERIFY2(ini.contains(QLatin1String(satir)), satir);
        // Two SQLite files must exist under data/: the directory database and the first hotel
        // database.
        QVERIFY(QFile::exists(QDir(ortam.klasor()).filePath(QStringLiteral("data/vedoridode.db"))));
        QVERIFY(QFile::exists(QDir(ortam.klasor()).filePath(
            QStringLiteral("data/") + KabukOrtami::ilkOtelAdi() + QStringLiteral(".db"))));
        // Read again with every key present: the file is not written.
        const QString once = ini;
        // Every key is now present, so a second read must leave the file text exactly as it was.
        VeritabaniAyariOku();
        QCOMPARE(dosyaMetni(QDir(ortam.klasor()).filePath(QStringLiteral("Database.ini"))), once);
    }

    // The company of the current year and its hotel database with its starting rows.
    QCOMPARE(ana.qsirket.scalar(QStringLiteral("SELECT DBAdi FROM sirketler")).toString(),
             KabukOrtami::ilkOtelAdi());
    // The working year stored for the company is the current year as a number, for example "2025"
    // in 2025.
    QCOMPARE(ana.qsirket.scalar(QStringLiteral("SELECT CalismaYili FROM sirketler")).toString(),
             QString::number(QDate::currentDate().year()));
    QVERIFY(ana.bag.isOpen());
    // The hotel database received its starting rows: exactly one program-date row in PTARIH.
    QCOMPARE(sayi(ana.bag, QStringLiteral("SELECT COUNT(*) FROM PTARIH")), 1);

    // The first user holds every right and a hash, not the password.
    const QString saklanan = ana.qsirket.scalar(QStringLiteral("SELECT Sifre FROM kullanicilar")).toString();
    // Only a pbkdf2 hash is stored. The typed password "gizli'1" must not appear in it.
    QVERIFY(saklanan.startsWith(QLatin1String("pbkdf2$")));
    QVERIFY(!saklanan.contains(QLatin1String("gizli")));
    const tkullanici& k = oturum().AktifKullanici;
    QCOMPARE(k.KAdi, QStringLiteral("ayse"));
    QCOMPARE(k.AdiSoyadi, QStringLiteral("Ayşe Yılmaz"));
    QCOMPARE(k.SirketAdi, IlkSirketAdi());
    // The first user holds all eleven right flags.
    QVERIFY(k.EKLE && k.SIL && k.DUZELT && k.YONET && k.TARIHDUZELT && k.LISTE && k.RAPOR &&
            k.KKALDIR && k.GUNSONU && k.ODA && k.FIYAT);

    // Status bar and caption.
    QCOMPARE(ana.PanelMetni(1), IlkSirketAdi());
    QCOMPARE(ana.PanelMetni(3), QStringLiteral("ayse"));
    const QString tarih = ana.bag.scalar(QStringLiteral("SELECT TARIH FROM PTARIH")).toDate()
                              .toString(QStringLiteral("dd.MM.yyyy"));
    QVERIFY(!tarih.isEmpty());
    // The caption ends with the program date in dd.MM.yyyy form, and DBEdit1 shows the same text.
    QCOMPARE(ana.windowTitle(),
             QStringLiteral("Kestane Pusula SQL - E Fatura - Program Tarihi : ") + tarih);
    QCOMPARE(ana.DBEdit1->text(), tarih);
}

// Calls Kaydet directly. A password mismatch is refused with one message, and no user row is
// written.
void tst_Startup::ilkKullaniciSifreleriUyusmaz() {
    KABUK_ORTAMI(ortam);
    kp::ui::ScriptedMessages msgs;
    Tanaform ana;
    ortam.dizinAc(ana);
    TFIlkKullanici d(ana.qsirket);
    d.txtKAdi->setText(QStringLiteral("ali"));
    d.txtAdiSoyadi->setText(QStringLiteral("Ali Veli"));
    d.txtSifre->setText(QStringLiteral("bir"));
    d.txtSifreTekrar->setText(QStringLiteral("iki"));
    QVERIFY(!d.Kaydet());
    QCOMPARE(msgs.texts(), QStringList{QStringLiteral("- Şifreler birbirini tutmuyor")});
    QCOMPARE(sayi(ana.qsirket, QStringLiteral("SELECT COUNT(*) FROM kullanicilar")), 0);

    // Second try: the passwords now match but the login name is empty. Messages pile up in msgs,
    // so only the last one is compared.
    d.txtKAdi->clear();
    d.txtSifreTekrar->setText(QStringLiteral("bir"));
    QVERIFY(!d.Kaydet());
    QCOMPARE(msgs.texts().last(), QStringLiteral("- Kısa adı boş olamaz"));
    QCOMPARE(sayi(ana.qsirket, QStringLiteral("SELECT COUNT(*) FROM kullanicilar")), 0);
}

// Cancel in the login dialog makes Baslat return false, and start-up stops there.
void tst_Startup::kapatProgramiBitirir() {
    KABUK_ORTAMI(ortam);
    kp::ui::ScriptedMessages msgs;
    Tanaform ana;
    TDMSTOK dm(&ana.bag, &ana.qsirket);
    ortam.girisOncesi(ana, KabukOrtami::tumHaklar());
    // The caption is taken before the dialog runs, to prove that nothing after the dialog changed
    // it.
    const QString baslik = ana.windowTitle();
    dialogGelince<Tsirket>([](Tsirket& s) { s.btnCancel->click(); });
    QVERIFY(!ana.Baslat());
    // Nothing after the dialog ran: no hotel database, no date in the caption.
    QVERIFY(!ana.bag.isOpen());
    QCOMPARE(ana.windowTitle(), baslik);
    QVERIFY(!oturum().girisYapildi);
}

void tst_Startup::yanlisSifreHicbirSeyDegistirmez() {
    KABUK_ORTAMI(ortam);
    kp::ui::ScriptedMessages msgs;
    Tanaform ana;
    TDMSTOK dm(&ana.bag, &ana.qsirket);
    ortam.girisOncesi(ana, KabukOrtami::tumHaklar(), QStringLiteral("dogru"));
    const QString saklanan = ana.qsirket.scalar(QStringLiteral("SELECT Sifre FROM kullanicilar")).toString();

    Tsirket d(ana);
    // girisOncesi created exactly one user, so the list has one row.
    QCOMPARE(d.List_GarsonSec->count(), 1);
    d.txtPass->setText(QStringLiteral("yanlis"));
    // BitBtn1Click returns whether the login succeeded.
    QVERIFY(!d.BitBtn1Click());
    QCOMPARE(msgs.texts(), QStringList{QStringLiteral("Yanlış Kullanıcı Şifresi")});
    QVERIFY(!d.GirisYapildi());
    QVERIFY(!oturum().girisYapildi);
    QVERIFY(oturum().AktifKullanici.KAdi.isEmpty());
    QVERIFY(!ana.bag.isOpen());
    QVERIFY(ana.PanelMetni(3).isEmpty());
    // A failed login does not rewrite the stored hash.
    QCOMPARE(ana.qsirket.scalar(QStringLiteral("SELECT Sifre FROM kullanicilar")).toString(), saklanan);
    // The entries stay for another try.
    QCOMPARE(d.txtPass->text(), QStringLiteral("yanlis"));
}

// Each row gives the stored password, the typed password and whether the login succeeds. The quote
// and SQL-text rows show the password is compared as plain data. A typed SQL fragment never
// matches, and letter case counts.
void tst_Startup::sifreler_data() {
    QTest::addColumn<QString>("kayitli");
    QTest::addColumn<QString>("yazilan");
    QTest::addColumn<bool>("girer");
    QTest::newRow("quote") << "a'b" << "a'b" << true;
    QTest::newRow("sql text") << "x' OR '1'='1" << "x' OR '1'='1" << true;
    QTest::newRow("injection refused") << "gizli" << "' OR '1'='1" << false;
    QTest::newRow("case counts") << "Gizli" << "gizli" << false;
    QTest::newRow("turkish") << "şİfre" << "şİfre" << true;
}

void tst_Startup::sifreler() {
    QFETCH(QString, kayitli);
    QFETCH(QString, yazilan);
    QFETCH(bool, girer);
    KABUK_ORTAMI(ortam);
    kp::ui::ScriptedMessages msgs;
    Tanaform ana;
    TDMSTOK dm(&ana.bag, &ana.qsirket);
    // Prepares a user named "Ahmet" whose stored password is the row's kayitli value.
    ortam.girisOncesi(ana, KabukOrtami::tumHaklar(QStringLiteral("Ahmet")), kayitli);

    Tsirket d(ana);
    d.txtPass->setText(yazilan);
    QCOMPARE(d.BitBtn1Click(), girer);
    QCOMPARE(oturum().girisYapildi, girer);
    // The hotel database opens only after a successful login.
    QCOMPARE(ana.bag.isOpen(), girer);
    if (girer) {
        QCOMPARE(ana.PanelMetni(3), QStringLiteral("Ahmet"));
        QVERIFY(msgs.texts().isEmpty());
    } else {
        QCOMPARE(msgs.texts(), QStringList{QStringLiteral("Yanlış Kullanıcı Şifresi")});
    }
}

// A user with no stored password (NULL, or an empty text carried over) never logs in, also
// not with an empty password.
void tst_Startup::bosSifreGiremez_data() {
    QTest::addColumn<QVariant>("saklanan");
    // The NULL row holds a string-typed QVariant with no value. The empty row holds an empty
    // QString.
    QTest::newRow("NULL") << QVariant(QMetaType::fromType<QString>());
    QTest::newRow("empty") << QVariant(QString());
}

void tst_Startup::bosSifreGiremez() {
    QFETCH(QVariant, saklanan);
    KABUK_ORTAMI(ortam);
    kp::ui::ScriptedMessages msgs;
    Tanaform ana;
    TDMSTOK dm(&ana.bag, &ana.qsirket);
    ortam.girisOncesi(ana, KabukOrtami::tumHaklar());
    // Overwrites the stored password of every user with the row's value.
    ana.qsirket.exec(QStringLiteral("UPDATE kullanicilar SET Sifre = :S"), {{QStringLiteral("S"), saklanan}});
    Tsirket d(ana);
    d.txtPass->setText(QString());
    QVERIFY(!d.BitBtn1Click());
    QVERIFY(!oturum().girisYapildi);
    QCOMPARE(msgs.texts(), QStringList{QStringLiteral("Yanlış Kullanıcı Şifresi")});
}

// Logging in with a plain-text stored password succeeds. It then replaces that text with a pbkdf2
// hash that still accepts the same password.
void tst_Startup::eskiDuzSifreOzeteCevrilir() {
    KABUK_ORTAMI(ortam);
    kp::ui::ScriptedMessages msgs;
    Tanaform ana;
    TDMSTOK dm(&ana.bag, &ana.qsirket);
    ortam.girisOncesi(ana, KabukOrtami::tumHaklar());
    ana.qsirket.exec(QStringLiteral("UPDATE kullanicilar SET Sifre = :S"), {{QStringLiteral("S"), QStringLiteral("eski")}});

    Tsirket d(ana);
    d.txtPass->setText(QStringLiteral("eski"));
    QVERIFY(d.BitBtn1Click());
    const QString saklanan = ana.qsirket.scalar(QStringLiteral("SELECT Sifre FROM kullanicilar")).toString();
    QVERIFY(saklanan.startsWith(QLatin1String("pbkdf2$")));
    QVERIFY(SifreDogrula(QStringLiteral("eski"), saklanan));
}

void tst_Startup::yeniYilOnceGelir() {
    KABUK_ORTAMI(ortam);
    kp::ui::ScriptedMessages msgs;
    Tanaform ana;
    ortam.dizinAc(ana);
    // Adds the user directly, without the first-user dialog.
    IlkKullaniciKaydet(ana.qsirket, QStringLiteral("ali"), QStringLiteral("Ali"), QStringLiteral("x"));
    const QString sql = QStringLiteral("INSERT INTO sirketler (SirketAdi, CalismaYili, DBAdi) VALUES (:A, :Y, :D)");
    ana.qsirket.exec(sql, {{QStringLiteral("A"), QStringLiteral("OTEL")}, {QStringLiteral("Y"), QStringLiteral("2024")},
                           {QStringLiteral("D"), QStringLiteral("OTEL2024")}});
    ana.qsirket.exec(sql, {{QStringLiteral("A"), QStringLiteral("OTEL")}, {QStringLiteral("Y"), QStringLiteral("2025")},
                           {QStringLiteral("D"), QStringLiteral("OTEL2025")}});
    Tsirket d(ana);
    QCOMPARE(d.CmbSirket->count(), 2);
    // OTEL2025 was inserted second but is listed first and selected: the later working year comes
    // first.
    QCOMPARE(d.CmbSirket->itemText(0), QStringLiteral("OTEL2025"));
    QCOMPARE(d.CmbSirket->currentText(), QStringLiteral("OTEL2025"));
    // Users show their full name, with the login name as the hint.
    QCOMPARE(d.List_GarsonSec->item(0)->text(), QStringLiteral("Ali"));
    QCOMPARE(d.List_GarsonSec->item(0)->toolTip(), QStringLiteral("ali"));
    QCOMPARE(d.List_GarsonSec->currentRow(), 0);
}

// With no user rows the dialog also lists no company. The login is refused with the same message
// as a wrong password.
void tst_Startup::kullaniciYoksaSirketYok() {
    KABUK_ORTAMI(ortam);
    kp::ui::ScriptedMessages msgs;
    Tanaform ana;
    ortam.dizinAc(ana);
    ana.qsirket.exec(QStringLiteral("INSERT INTO sirketler (SirketAdi, CalismaYili, DBAdi) VALUES ('A', '2025', 'A2025')"));
    Tsirket d(ana);
    QCOMPARE(d.List_GarsonSec->count(), 0);
    QCOMPARE(d.CmbSirket->count(), 0);
    QVERIFY(!d.BitBtn1Click());
    QCOMPARE(msgs.texts(), QStringList{QStringLiteral("Yanlış Kullanıcı Şifresi")});
}

// Only btnCancel closes the login dialog. Escape and close() leave it visible, and the result is
// Rejected.
void tst_Startup::kapatmadanKapanmaz() {
    KABUK_ORTAMI(ortam);
    kp::ui::ScriptedMessages msgs;
    Tanaform ana;
    ortam.dizinAc(ana);
    Tsirket d(ana);
    QCOMPARE(d.windowTitle(), QStringLiteral("Şirket Seçin"));
    // BitBtn1 is the default button, so Enter anywhere in the dialog triggers the login.
    QVERIFY(d.BitBtn1->isDefault());
    QCOMPARE(d.txtPass->echoMode(), QLineEdit::Password);
    d.show();
    QTest::keyClick(&d, Qt::Key_Escape);
    QVERIFY(d.isVisible());
    d.close();
    QVERIFY(d.isVisible());
    d.btnCancel->click();
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Rejected));
}

void tst_Startup::klavyeIleGiris() {
    KABUK_ORTAMI(ortam);
    kp::ui::ScriptedMessages msgs;
    Tanaform ana;
    TDMSTOK dm(&ana.bag, &ana.qsirket);
    ortam.dizinAc(ana);

    // First user: Enter goes from box to box and saves in the last one.
    {
        TFIlkKullanici d(ana.qsirket);
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QCOMPARE(QApplication::focusWidget(), d.txtKAdi);
        // Before typing in each box, focus is checked to be there. This proves that Return moved
        // focus to the next box, and the Return in the last box saves.
        for (auto [kutu, metin] : {std::pair{d.txtKAdi, "ali"}, std::pair{d.txtAdiSoyadi, "Ali Veli"},
                                   std::pair{d.txtSifre, "gizli"}, std::pair{d.txtSifreTekrar, "gizli"}}) {
            QCOMPARE(QApplication::focusWidget(), kutu);
            QTest::keyClicks(kutu, QString::fromUtf8(metin));
            QTest::keyClick(kutu, Qt::Key_Return);
        }
        QVERIFY(msgs.texts().isEmpty());
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }
    // Finishes the first start, so the login dialog has a company and a user to offer.
    IlkKurulum(ana);

    // Login: the focus starts in the password box; Enter in the company box moves to it, a
    // click on a user moves to it, and Enter there logs in.
    Tsirket s(ana);
    s.show();
    QVERIFY(QTest::qWaitForWindowActive(&s));
    QCOMPARE(QApplication::focusWidget(), s.txtPass);
    s.CmbSirket->setFocus();
    QTest::keyClick(s.CmbSirket, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), s.txtPass);
    s.List_GarsonSec->setFocus();
    // Clicks the centre of the first user's row so the click lands on the item itself.
    const QRect satir = s.List_GarsonSec->visualItemRect(s.List_GarsonSec->item(0));
    QTest::mouseClick(s.List_GarsonSec->viewport(), Qt::LeftButton, {}, satir.center());
    QCOMPARE(QApplication::focusWidget(), s.txtPass);
    QTest::keyClicks(s.txtPass, QStringLiteral("gizli"));
    QTest::keyClick(s.txtPass, Qt::Key_Return);
    QVERIFY(s.GirisYapildi());
    QVERIFY(msgs.texts().isEmpty());
}

void tst_Startup::girisSonrasiHataProgramiBitirmez() {
    // An error after a successful login (here: the program-date table cannot be read) goes to
    // the crash reporter; the program does not end.
    KABUK_ORTAMI(ortam);
    kp::ui::ScriptedMessages msgs;
    Tanaform ana;
    TDMSTOK dm(&ana.bag, &ana.qsirket);
    ortam.girisOncesi(ana, KabukOrtami::tumHaklar());
    // Dropping PTARIH right after the login click makes the program-date read that follows the
    // login fail.
    dialogGelince<Tsirket>([&ana](Tsirket& s) {
        s.txtPass->setText(QStringLiteral("sifre"));
        s.BitBtn1->click();
        ana.bag.exec(QStringLiteral("DROP TABLE PTARIH"));
    });
    ana.show();
    // Polls until the login has happened. The 50 ms wait then lets queued events run before the
    // window is checked.
    QTRY_VERIFY(oturum().girisYapildi);
    QTest::qWait(50);
    QVERIFY(ana.isVisible());
    QVERIFY(ana.bag.isOpen());
}

// The login opens the chosen company's hotel database and never creates one: a company row
// naming a database that does not exist (lost, renamed, or a row added by hand) is refused by
// name with nothing created, and the dialog stays open for another company. A database that
// exists but is still empty (made by hand for a company added later) gets its tables.
void tst_Startup::sirketVeritabani_data() {
    // durum chooses how the company's database is prepared. girer says whether the login should
    // succeed.
    QTest::addColumn<QString>("durum");   // "yok": no database; "bos": an empty one; "ilk": the first start's
    QTest::addColumn<bool>("girer");
    QTest::newRow("missing database refused") << "yok" << false;
    QTest::newRow("empty database gets its tables (guard)") << "bos" << true;
    QTest::newRow("first start's database (guard)") << "ilk" << true;
}

void tst_Startup::sirketVeritabani() {
    QFETCH(QString, durum);
    QFETCH(bool, girer);
    KABUK_ORTAMI(ortam);
    kp::ui::ScriptedMessages msgs;
    Tanaform ana;
    TDMSTOK dm(&ana.bag, &ana.qsirket);
    ortam.girisOncesi(ana, KabukOrtami::tumHaklar());

    const VeritabaniAyari ayar = VeritabaniAyariOku();
    QString dbAdi = KabukOrtami::ilkOtelAdi();
    if (durum != QLatin1String("ilk")) {
        // For "yok" and "bos" the name is the first company's name plus "YOK" or "BOS". For
        // example, a company named OTEL gives OTELYOK.
        dbAdi = IlkSirketAdi() + (durum == QLatin1String("yok") ? QStringLiteral("YOK") : QStringLiteral("BOS"));
        ana.qsirket.exec(QStringLiteral("INSERT INTO sirketler (SirketAdi, CalismaYili, DBAdi) VALUES ('YENI', '2999', :D)"),
                         {{QStringLiteral("D"), dbAdi}});
        if (durum == QLatin1String("bos")) {
            if (ortam.pg()) {
                // On PostgreSQL an empty database is created on the server. On SQLite an empty
                // file stands for it.
                VeritabaniHazirla(ayar, dbAdi);   // CREATE DATABASE, as the administrator does
            } else {
                // Opening for writing creates the file with 0 bytes. f closes it when it goes out
                // of scope.
                QFile f(QDir(ayar.sunucu).filePath(dbAdi + QStringLiteral(".db")));   // 0 bytes
                QVERIFY(f.open(QIODevice::WriteOnly));
            }
        }
    }

    Tsirket d(ana);
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    // The company is picked by name because the list order follows the working year.
    d.CmbSirket->setCurrentIndex(d.CmbSirket->findText(dbAdi));
    QCOMPARE(d.CmbSirket->currentText(), dbAdi);
    d.txtPass->setText(QStringLiteral("sifre"));
    d.BitBtn1->click();
    QCOMPARE(d.GirisYapildi(), girer);
    QCOMPARE(oturum().girisYapildi, girer);
    QCOMPARE(ana.bag.isOpen(), girer);
    // The dialog closes only on a successful login. After a refusal it stays open.
    QCOMPARE(d.isVisible(), !girer);
    KP_VERIFY_NO_UNEXPECTED(msgs);
    if (girer) {
        QVERIFY(msgs.texts().isEmpty());
        QCOMPARE(ana.PanelMetni(3), QStringLiteral("ayse"));
        // Every database opened is brought up to the schema: its tables and starting rows.
        QCOMPARE(sayi(ana.bag, QStringLiteral("SELECT COUNT(*) FROM PTARIH")), 1);
        return;
    }
    // Exactly one message is shown, and it names the missing database.
    QCOMPARE(msgs.texts(), QStringList{VeritabaniYokMesaji(dbAdi)});
    QVERIFY(msgs.texts().constFirst().contains(dbAdi));
    // Nothing was made: no file, no database on the server, no session.
    QVERIFY(!VeritabaniVar(ayar, dbAdi));
    if (!ortam.pg())
        QVERIFY(!QFile::exists(QDir(ayar.sunucu).filePath(dbAdi + QStringLiteral(".db"))));
    QVERIFY(oturum().AktifKullanici.KAdi.isEmpty());
    QVERIFY(ana.PanelMetni(3).isEmpty());

    // The dialog stays usable, the focus on the company list: the company whose database
    // exists logs in with the password still typed.
    msgs.clear();
    // After a refusal the focus is back on the company list.
    QCOMPARE(QApplication::focusWidget(), d.CmbSirket);
    d.CmbSirket->setCurrentIndex(d.CmbSirket->findText(KabukOrtami::ilkOtelAdi()));
    // Enter in the company box moves focus to the password box. Enter there logs in with the
    // password that was typed before the refusal.
    QTest::keyClick(d.CmbSirket, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), d.txtPass);
    QTest::keyClick(d.txtPass, Qt::Key_Return);
    QVERIFY(d.GirisYapildi());
    QVERIFY(ana.bag.isOpen());
    QVERIFY(msgs.texts().isEmpty());
    // Logging in to another company afterwards still does not create the missing database.
    QVERIFY(!VeritabaniVar(ayar, dbAdi));
}

void tst_Startup::veritabaniAyari_data() {
    QTest::addColumn<QString>("surucu");
    QTest::addColumn<QString>("sunucu");
    QTest::addColumn<QString>("sifre");
    QTest::addColumn<QString>("beklenenSifre");
    QTest::addColumn<QString>("beklenenHost");
    QTest::addColumn<int>("beklenenPort");
    // An empty driver or server means that key is not written, so the defaults apply: SQLite in
    // the "data" folder. The placeholder password read from the file comes back as the built-in
    // one, not as written.
    QTest::newRow("placeholder") << "" << "" << "#NBXBSGG#" << "qumvadel" << "" << 0;
    QTest::newRow("as written") << "SQLITE" << "veri" << "baska" << "baska" << "" << 0;
    QTest::newRow("empty password") << "SQLITE" << "veri" << "" << "" << "" << 0;
    // For PostgreSQL, "host:port" is split into host and port. Without a port the default is 5432.
    // The driver name is matched regardless of letter case, so "postgres" also selects PostgreSQL.
    QTest::newRow("postgres port") << "POSTGRES" << "db.otel:5433" << "p" << "p" << "db.otel" << 5433;
    QTest::newRow("postgres default port") << "postgres" << "10.0.0.5" << "p" << "p" << "10.0.0.5" << 5432;
}

void tst_Startup::veritabaniAyari() {
    QFETCH(QString, surucu);
    QFETCH(QString, sunucu);
    QFETCH(QString, sifre);
    QFETCH(QString, beklenenSifre);
    QFETCH(QString, beklenenHost);
    QFETCH(int, beklenenPort);
    QTemporaryDir dir;
    kp::sys::Paths::setProgramFolder(dir.path());
    // Clears the variable so the built-in password applies. The same test sets it again further
    // down.
    qunsetenv("KESTANE_VARSAYILAN_SIFRE");
    const QString ini = dir.filePath(QStringLiteral("Database.ini"));
    if (!surucu.isEmpty())
        kp::sys::Ini::writeKey(ini, QStringLiteral("Database"), QStringLiteral("Driver"), surucu);
    if (!sunucu.isEmpty())
        kp::sys::Ini::writeKey(ini, QStringLiteral("Database"), QStringLiteral("Server"), sunucu);
    kp::sys::Ini::writeKey(ini, QStringLiteral("Database"), QStringLiteral("Password"), sifre);

    const VeritabaniAyari a = VeritabaniAyariOku();
    QCOMPARE(a.sifre, beklenenSifre);
    // Builds the connection settings for database "OTEL2025" from what was read.
    const kp::db::ConnectionSettings s = BaglantiAyari(a, QStringLiteral("OTEL2025"));
    QCOMPARE(s.password, beklenenSifre);
    if (beklenenHost.isEmpty()) {
        QCOMPARE(s.engine, kp::db::Engine::Sqlite);
        // The SQLite file is the program folder, then the server folder, then the name with ".db".
        // An empty server gives dir/data/OTEL2025.db.
        const QString klasor = sunucu.isEmpty() ? QStringLiteral("data") : sunucu;
        QCOMPARE(s.database, QDir(dir.path()).filePath(klasor + QStringLiteral("/OTEL2025.db")));
    } else {
        QCOMPARE(s.engine, kp::db::Engine::Postgres);
        QCOMPARE(s.host, beklenenHost);
        QCOMPARE(s.port, beklenenPort);
        // On PostgreSQL the database name is lower-cased: OTEL2025 becomes otel2025.
        QCOMPARE(s.database, QStringLiteral("otel2025"));
    }
    // The built-in password can be replaced without a new build.
    if (sifre == QLatin1String("#NBXBSGG#")) {
        // Each replacement source is checked alone: first the environment variable, then, after it
        // is cleared, the VarsayilanSifre key in the program ini.
        qputenv("KESTANE_VARSAYILAN_SIFRE", "baska-sifre");
        QCOMPARE(VeritabaniAyariOku().sifre, QStringLiteral("baska-sifre"));
        qunsetenv("KESTANE_VARSAYILAN_SIFRE");
        kp::sys::Ini::writeKey(kp::sys::Paths::programIniPath(), QStringLiteral("Database"),
                               QStringLiteral("VarsayilanSifre"), QStringLiteral("ini-sifre"));
        QCOMPARE(VeritabaniAyariOku().sifre, QStringLiteral("ini-sifre"));
        // The password never appears in a crash report.
        QVERIFY(!kp::sys::CrashReporter::redact(QStringLiteral("x ini-sifre y")).contains(QLatin1String("ini-sifre")));
    }
}

// Names with a separator or space, a leading digit, a quote, or no characters at all are refused.
// BaglantiAyari throws DbError for each of them.
void tst_Startup::gecersizVeritabaniAdi() {
    // A default-constructed VeritabaniAyari shows the name check does not depend on the other
    // settings.
    VeritabaniAyari a;
    for (const char* ad : {"x; DROP DATABASE y", "a b", "1abc", "otel\"", ""}) {
        QVERIFY2(!VeritabaniAdiGecerli(QString::fromLatin1(ad)), ad);
        QVERIFY_THROWS_EXCEPTION(kp::db::DbError, BaglantiAyari(a, QString::fromLatin1(ad)));
    }
    // Both accepted names begin with a letter or an underscore and hold only letters, digits and
    // underscores.
    QVERIFY(VeritabaniAdiGecerli(QStringLiteral("KESTANE2025")));
    QVERIFY(VeritabaniAdiGecerli(QStringLiteral("_x9")));
}

QTEST_MAIN(tst_Startup)
#include "tst_startup.moc"
