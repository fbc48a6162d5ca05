// The program-date dialog. Runs on SQLite and on PostgreSQL (tests/fixtures/testdb.h).
#include "tests/app/kabuk_ortami.h"

#include "platform/sys/crash.h"
#include "platform/ui/scripted_messages.h"
#include "hotel/programtarihi.h"
#include "app/progtarih.h"

#include <QLineEdit>
#include "platform/ui/typed_boxes.h"
#include <QPushButton>
#include <QtTest/QtTest>

namespace {

// Tests the program-date dialog, TFProgTarih, against a fresh main window for each test. init logs
// in once and only connects for later tests, leaves PTARIH with one row of a fixed date, reopens
// the main window's program-date table and sets a caption carrying that date. Each test queues
// message-box answers with ScriptedMessages, then checks the questions asked, the date
// ProgramTarihi() reads, the PTARIH row count and the main window's caption and date field.
const QDate Bugun(2025, 3, 15);

// The first confirmation question, with the date as dd.MM.yyyy; for the next day it reads "Program
// Tarihi 16.03.2025 olarak değiştirilecektir; Emin misiniz ?".
QString ilkSoru(const QDate& d) {
    return QStringLiteral("Program Tarihi ") + d.toString(QStringLiteral("dd.MM.yyyy")) +
           QStringLiteral(" olarak değiştirilecektir; Emin misiniz ?");
}
// The second question, asked only after a yes to the first; it asks whether to give up.
const QString IkinciSoru =
    QStringLiteral("Bu tüm sistemdeki işlemlerin tarihini etkileyecektir ; Vazgeçmek İster misiniz ?");

} // namespace

class tst_ProgTarih : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void pencere();
    void ayniTarihHicbirSeySormaz();
    void degisiklik_data();
    void degisiklik();
    void yazilanTarih_data();
    void yazilanTarih();
    void bosTabloIlkSatiriAlir();
    void hakYoksaAcilmaz();
    void baskaMasaninTarihiBasligaGelir();

private:
    KabukOrtami* ortam_ = nullptr;
    std::unique_ptr<Tanaform> ana_;
    std::unique_ptr<TDMSTOK> dm_;
    // The first init logs in with girisYap; later ones call baglan on the session already open.
    bool ilk_ = true;
};

void tst_ProgTarih::initTestCase() {
    kp::sys::CrashReporter::setDialogEnabled(false);
    ortam_ = new KabukOrtami;
}

void tst_ProgTarih::cleanupTestCase() {
    delete ortam_;
}

void tst_ProgTarih::init() {
    if (!ortam_->hazir)
        QSKIP(qPrintable(ortam_->atlamaNedeni));
    ana_ = std::make_unique<Tanaform>();
    dm_ = std::make_unique<TDMSTOK>(&ana_->bag, &ana_->qsirket);
    if (ilk_)
        ortam_->girisYap(*ana_, KabukOrtami::tumHaklar());
    else
        ortam_->baglan(*ana_, KabukOrtami::tumHaklar());
    ilk_ = false;
    // Whatever an earlier test saved, each test starts with exactly one PTARIH row holding
    // 15.03.2025.
    ana_->bag.exec(QStringLiteral("DELETE FROM PTARIH"));
    ana_->bag.exec(QStringLiteral("INSERT INTO PTARIH (TARIH) VALUES (:T)"), {{QStringLiteral("T"), Bugun}});
    ana_->TTARIHAc();
    // The caption is set by hand in the format baskaMasaninTarihiBasligaGelir expects the program
    // to write.
    ana_->setWindowTitle(QStringLiteral("Kestane Pusula SQL - E Fatura - Program Tarihi : 15.03.2025"));
}

void tst_ProgTarih::cleanup() {
    // dm_ was built from pointers into ana_, so it goes first.
    dm_.reset();
    ana_.reset();
}

void tst_ProgTarih::pencere() {
    kp::ui::ScriptedMessages msgs;
    TFProgTarih f(*ana_);
    QCOMPARE(f.windowTitle(), QStringLiteral("Program tarih ayarı"));
    QCOMPARE(f.DateTimePicker1->date(), Bugun);
    QCOMPARE(f.BTNKAYDET->text(), QStringLiteral("F5 Kaydet"));
    QCOMPARE(f.BTNIPTAL->text(), QStringLiteral("İptal Kapat"));
    // The key F5 runs the change.
    f.show();
    f.DateTimePicker1->setDate(Bugun.addDays(1));
    // A no to the first question leaves the date unchanged and the dialog open; that question is
    // the only message.
    msgs.answerNo();
    QTest::keyClick(f.DateTimePicker1, Qt::Key_F5);
    QCOMPARE(msgs.texts(), QStringList{ilkSoru(Bugun.addDays(1))});
    QCOMPARE(ProgramTarihi(), Bugun);
    QVERIFY(f.isVisible());
    KP_VERIFY_NO_UNEXPECTED(msgs);
}

void tst_ProgTarih::ayniTarihHicbirSeySormaz() {
    kp::ui::ScriptedMessages msgs;
    TFProgTarih f(*ana_);
    f.show();
    // Saving the date already stored returns false and asks nothing.
    QVERIFY(!f.BTNKAYDETClick());
    QVERIFY(msgs.shown().isEmpty());
    QVERIFY(f.isVisible());
}

void tst_ProgTarih::degisiklik_data() {
    QTest::addColumn<QDate>("yeni");
    QTest::addColumn<QList<int>>("cevaplar");
    QTest::addColumn<bool>("degisir");
    // At the first question 1 goes on and 2 stops; at the second, which asks about giving up, 1
    // gives up and 2 goes on. So {1, 2} changes the date, while {2} and {1, 1} do not.
    QTest::newRow("next day") << Bugun.addDays(1) << QList<int>{1, 2} << true;
    QTest::newRow("earlier date") << QDate(2024, 12, 31) << QList<int>{1, 2} << true;
    QTest::newRow("no to the first") << Bugun.addDays(1) << QList<int>{2} << false;
    QTest::newRow("give up at the second") << Bugun.addDays(1) << QList<int>{1, 1} << false;
}

void tst_ProgTarih::degisiklik() {
    QFETCH(QDate, yeni);
    QFETCH(QList<int>, cevaplar);
    QFETCH(bool, degisir);
    kp::ui::ScriptedMessages msgs;
    const QString eskiBaslik = ana_->windowTitle();
    for (int c : cevaplar)
        msgs.answer(c);
    {
        TFProgTarih f(*ana_);
        f.show();
        f.DateTimePicker1->setDate(yeni);
        QCOMPARE(f.BTNKAYDETClick(), degisir);
        // The dialog closes only when the date was changed.
        QCOMPARE(f.isVisible(), !degisir);
    }
    KP_VERIFY_NO_UNEXPECTED(msgs);
    // Every queued answer was used, so the dialog asked exactly as many questions as there were
    // answers.
    QCOMPARE(msgs.pendingAnswers(), 0);
    QStringList beklenen{ilkSoru(yeni)};
    if (cevaplar.size() > 1)
        beklenen << IkinciSoru;
    if (degisir)
        beklenen << QStringLiteral("Program tarihi ") + yeni.toString(QStringLiteral("dd.MM.yyyy")) +
                        QStringLiteral(" olarak değiştirildi");
    QCOMPARE(msgs.texts(), beklenen);
    QCOMPARE(ProgramTarihi(), degisir ? yeni : Bugun);
    QCOMPARE(ana_->bag.scalar(QStringLiteral("SELECT COUNT(*) FROM PTARIH")).toInt(), 1);
    QVERIFY(!ana_->bag.inTransaction());
    // After a change the caption is only the product name with a trailing space.
    QCOMPARE(ana_->windowTitle(), degisir ? QStringLiteral("Kestane Pusula SQL ") : eskiBaslik);
    // The main window's program-date table was reopened when the dialog closed.
    QCOMPARE(ana_->DBEdit1->text(), (degisir ? yeni : Bugun).toString(QStringLiteral("dd.MM.yyyy")));
}

// The date as staff type it, with F5: a two-digit year is this century's; a text that is no
// date is refused there and asks nothing.
void tst_ProgTarih::yazilanTarih_data() {
    QTest::addColumn<QString>("yazilan");
    QTest::addColumn<QDate>("yeni");   // invalid: refused
    // A two-digit year is read as this century's: "1.2.27" gives 1 February 2027.
    QTest::newRow("d.M.yy") << "1.2.27" << QDate(2027, 2, 1);
    QTest::newRow("dd.MM.yy") << "12.12.26" << QDate(2026, 12, 12);
    QTest::newRow("d.MM.yy") << "1.12.26" << QDate(2026, 12, 1);
    // 31 February does not exist: the only message quotes the typed text, and no question is
    // asked.
    QTest::newRow("olmayan gun") << "31.02.27" << QDate();
}

void tst_ProgTarih::yazilanTarih() {
    QFETCH(QString, yazilan);
    QFETCH(QDate, yeni);
    kp::ui::ScriptedMessages msgs;
    // Answers are queued only for valid dates; for the invalid one, KP_VERIFY_NO_UNEXPECTED
    // catches any question asked.
    if (yeni.isValid()) {
        msgs.answer(1);
        msgs.answer(2);
    }
    TFProgTarih f(*ana_);
    f.show();
    // The window must be active so that the typed keys reach the date box.
    QVERIFY(QTest::qWaitForWindowActive(&f));
    f.DateTimePicker1->setFocus();
    // Selecting everything first makes the typed text replace the date shown.
    f.DateTimePicker1->selectAll();
    QTest::keyClicks(f.DateTimePicker1, yazilan);
    QTest::keyClick(f.DateTimePicker1, Qt::Key_F5);
    KP_VERIFY_NO_UNEXPECTED(msgs);
    if (!yeni.isValid()) {
        QCOMPARE(msgs.texts(), QStringList{QStringLiteral("'") + yazilan + QStringLiteral("' geçerli bir tarih değil.")});
        QCOMPARE(ProgramTarihi(), Bugun);
        QVERIFY(f.isVisible());
        return;
    }
    QCOMPARE(msgs.texts().value(0), ilkSoru(yeni));
    QCOMPARE(ProgramTarihi(), yeni);
}

void tst_ProgTarih::bosTabloIlkSatiriAlir() {
    // With PTARIH empty, saving counts as a change even for 15.03.2025, and it inserts the single
    // row.
    ana_->bag.exec(QStringLiteral("DELETE FROM PTARIH"));
    kp::ui::ScriptedMessages msgs;
    msgs.answer(1);
    msgs.answer(2);
    TFProgTarih f(*ana_);
    f.DateTimePicker1->setDate(Bugun);
    QVERIFY(f.BTNKAYDETClick());
    QCOMPARE(ana_->bag.scalar(QStringLiteral("SELECT COUNT(*) FROM PTARIH")).toInt(), 1);
    QCOMPARE(ProgramTarihi(), Bugun);
}

void tst_ProgTarih::hakYoksaAcilmaz() {
    kp::ui::ScriptedMessages msgs;
    // Without the TARIHDUZELT right the command must not open the dialog; the dialogGelince
    // handler would set acildi.
    oturum().AktifKullanici.TARIHDUZELT = false;
    bool acildi = false;
    dialogGelince<TFProgTarih>([&](TFProgTarih& f) {
        acildi = true;
        f.reject();
    });
    ana_->KomutCalistir(QStringLiteral("TFProgTarih"));
    // The wait gives a dialog time to show before the check that none did.
    QTest::qWait(100);
    QVERIFY(!acildi);

    oturum().AktifKullanici.TARIHDUZELT = true;
    // With the right back, the dialog has already opened and been rejected by the handler by the
    // time the command returns.
    ana_->KomutCalistir(QStringLiteral("TFProgTarih"));
    QVERIFY(acildi);
}

// Another workstation's end of day moved the date: the next read shows it in the caption; an
// older date read later does not take it back.
void tst_ProgTarih::baskaMasaninTarihiBasligaGelir() {
    ana_->bag.exec(QStringLiteral("UPDATE PTARIH SET TARIH = :T"), {{QStringLiteral("T"), Bugun.addDays(1)}});
    // Reading the date picks up the change made by the other workstation and puts it in the
    // caption and in DBEdit1.
    QCOMPARE(ProgramTarihi(), Bugun.addDays(1));
    const QString baslik = QStringLiteral("Kestane Pusula SQL - E Fatura - Program Tarihi : ") +
                           Bugun.addDays(1).toString(QStringLiteral("dd.MM.yyyy"));
    QCOMPARE(ana_->windowTitle(), baslik);
    QCOMPARE(ana_->DBEdit1->text(), Bugun.addDays(1).toString(QStringLiteral("dd.MM.yyyy")));
    ana_->bag.exec(QStringLiteral("UPDATE PTARIH SET TARIH = :T"), {{QStringLiteral("T"), Bugun}});
    // This reads the older date, yet the caption keeps the later one.
    ProgramTarihi();
    QCOMPARE(ana_->windowTitle(), baslik);
}

QTEST_MAIN(tst_ProgTarih)
#include "tst_progtarih.moc"
