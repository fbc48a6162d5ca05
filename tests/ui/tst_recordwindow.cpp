// RecordWindow on a small test window: header per mode, keys, Enter, the close question and
// what a close or a failing save leaves on the connection.
#include "tests/fixtures/testdb.h"

#include "platform/ui/record_window.h"
#include "platform/ui/scripted_messages.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QtTest>

using namespace kp::db;

namespace {

class TestWindow : public kp::ui::RecordWindow {
public:
    explicit TestWindow(Connection* c = nullptr) : conn(c) {
        auto* lay = new QVBoxLayout(body());
        first = new QLineEdit(body());
        first->setObjectName("TXTKODU");
        second = new QLineEdit(body());
        second->setObjectName("TXTACIKLAMA");
        memo = new QPlainTextEdit(body());
        memo->setObjectName("MEMO");
        lay->addWidget(first);
        lay->addWidget(second);
        lay->addWidget(memo);
        setWatchedConnection(c);
    }
    Connection* conn;
    QLineEdit* first;
    QLineEdit* second;
    QPlainTextEdit* memo;
    int news = 0, saves = 0, edits = 0, prints = 0;
    bool failSave = false;

protected:
    void newRecord() override { ++news; setKayitModu(2); }
    void editRecord() override { ++edits; setKayitModu(1); }
    void printRecord() override { ++prints; }
    void saveRecord() override {
        ++saves;
        // The save pattern: one scoped transaction that rolls back on any error before the
        // message shows.
        QString error;
        try {
            Transaction tx(*conn);
            conn->exec("INSERT INTO KAYIT (KODU) VALUES (:K)", {{"K", first->text()}});
            if (failSave)
                throw DbError("Kaydedilemedi", {});
            tx.commit();
        } catch (const DbError& e) {
            error = e.message();
        }
        if (!error.isEmpty()) {
            kp::ui::messages().warning(error);
            return;
        }
        setKayitModu(0);
    }
};

QString header(const TestWindow& w) { return w.headerPanel()->text(); }

void makeTable(Connection& c) {
    kp::db::Table t;
    t.name = "KAYIT";
    t.columns = {kp::test::column("ID", ColumnType::Identity), kp::test::column("KODU", ColumnType::VarChar, 20)};
    kp::test::createTable(c, t);
}

} // namespace

class tst_RecordWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void headerFollowsMode();
    void keysBeforeControls();
    void enterMovesOn();
    void closeQuestion_data();
    void closeQuestion();
    void failingSaveLeavesNothing();
};

void tst_RecordWindow::headerFollowsMode() {
    TestWindow w;
    QCOMPARE(w.findChild<kp::ui::HeaderPanel*>("PANELISMI"), w.headerPanel());
    QCOMPARE(w.KayitModu(), 0);
    QCOMPARE(header(w), QString("Göster"));
    w.setKayitModu(2);
    QCOMPARE(header(w), QString("Yeni Kayıt"));
    w.setKayitModu(1);
    QCOMPARE(header(w), QString("Düzenle"));
    w.setEditText("Duzenle");
    QCOMPARE(header(w), QString("Duzenle"));
}

void tst_RecordWindow::keysBeforeControls() {
    kp::ui::ScriptedMessages msgs;
    TestWindow w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.first->setFocus();
    QTest::keyClick(w.first, Qt::Key_F8);
    QCOMPARE(w.edits, 1);
    QCOMPARE(w.KayitModu(), 1);
    // F2 and F8 do nothing outside mode 0; F5 runs in every mode.
    QTest::keyClick(w.first, Qt::Key_F2);
    QTest::keyClick(w.first, Qt::Key_F8);
    QCOMPARE(w.news, 0);
    QCOMPARE(w.edits, 1);
    w.setKayitModu(0);
    QTest::keyClick(w.second, Qt::Key_F2);
    QCOMPARE(w.news, 1);
    QCOMPARE(w.KayitModu(), 2);
    // F12 only where the window prints.
    QTest::keyClick(w.first, Qt::Key_F12);
    QCOMPARE(w.prints, 0);
    w.setPrintable(true);
    QTest::keyClick(w.first, Qt::Key_F12);
    QCOMPARE(w.prints, 1);
    w.setKayitModu(0);
    QTest::keyClick(w.first, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    KP_VERIFY_NO_UNEXPECTED(msgs);
}

void tst_RecordWindow::enterMovesOn() {
    TestWindow w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.first->setFocus();
    QTest::keyClick(w.first, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.second);
    QTest::keyClick(w.second, Qt::Key_Enter);
    QCOMPARE(QApplication::focusWidget(), w.memo);
    // A multi-line box keeps its Enter.
    QTest::keyClick(w.memo, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.memo);
    QCOMPARE(w.memo->toPlainText(), QString("\n"));
}

void tst_RecordWindow::closeQuestion_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("askInEdit");
    QTest::addColumn<int>("answer");      // 0: no question expected
    QTest::addColumn<bool>("closes");
    QTest::newRow("show closes at once") << 0 << true << 0 << true;
    QTest::newRow("new, no stays open") << 2 << true << 2 << false;
    QTest::newRow("new, yes closes") << 2 << true << 1 << true;
    QTest::newRow("edit, no stays open") << 1 << true << 2 << false;
    QTest::newRow("edit, yes closes") << 1 << true << 1 << true;
    QTest::newRow("edit, window asking in new mode only") << 1 << false << 0 << true;
}

void tst_RecordWindow::closeQuestion() {
    QFETCH(int, mode);
    QFETCH(bool, askInEdit);
    QFETCH(int, answer);
    QFETCH(bool, closes);
    KP_REQUIRE_DB(db);
    makeTable(db.conn());
    kp::ui::ScriptedMessages msgs;
    TestWindow w(&db.conn());
    if (!askInEdit)
        w.setCloseQuestionModes({2});
    w.show();
    w.setKayitModu(mode);
    // Work some command left open on the connection.
    db.conn().begin();
    db.conn().exec("INSERT INTO KAYIT (KODU) VALUES ('ACIK')");
    if (answer)
        msgs.answer(answer);
    w.close();
    QCOMPARE(w.isVisible(), !closes);
    QCOMPARE(msgs.shown().size(), answer ? 1 : 0);
    if (answer)
        QCOMPARE(msgs.shown().at(0).text, QString("Değişiklikleri kaydetmeden çıkmak istediğinize emin misiniz?"));
    // Whatever the answer, nothing stays open and nothing was committed.
    QVERIFY(!db.conn().inTransaction());
    QCOMPARE(db.conn().scalar("SELECT COUNT(*) FROM KAYIT").toInt(), 0);
    KP_VERIFY_NO_UNEXPECTED(msgs);
}

void tst_RecordWindow::failingSaveLeavesNothing() {
    KP_REQUIRE_DB(db);
    makeTable(db.conn());
    kp::ui::ScriptedMessages msgs;
    TestWindow w(&db.conn());
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.runNew();
    w.first->setFocus();
    w.first->setText("K1");
    w.failSave = true;
    QTest::keyClick(w.first, Qt::Key_F5);
    QCOMPARE(msgs.texts(), QStringList{"Kaydedilemedi"});
    QCOMPARE(w.KayitModu(), 2);
    QVERIFY(!db.conn().inTransaction());
    QCOMPARE(db.conn().scalar("SELECT COUNT(*) FROM KAYIT").toInt(), 0);
    w.failSave = false;
    w.runSave();
    QCOMPARE(w.KayitModu(), 0);
    QCOMPARE(db.conn().scalar("SELECT COUNT(*) FROM KAYIT").toInt(), 1);
    KP_VERIFY_NO_UNEXPECTED(msgs);
}

QTEST_MAIN(tst_RecordWindow)
#include "tst_recordwindow.moc"
