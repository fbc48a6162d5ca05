// RecordWindow on a small test window: header per mode, keys, Enter, the close question, what
// a close or a failing save leaves on the connection, and show mode taking no typing.
#include "tests/fixtures/testdb.h"

#include "platform/ui/data_grid.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/record_window.h"
#include "platform/ui/scripted_messages.h"
#include "platform/ui/typed_boxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <QtTest>

using namespace kp::db;

namespace {

// A minimal RecordWindow with two line edits and a memo. Each override counts its calls, so tests
// can see which key reached which hook and in which mode.
class TestWindow : public kp::ui::RecordWindow {
public:
    // The connection may be null; only saveRecord uses it, and the tests that build the window
    // without one never save.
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
        // The window watches this connection. closeQuestion relies on it: after a close, a
        // transaction begun on it is no longer open and its insert is gone.
        setWatchedConnection(c);
    }
    Connection* conn;
    QLineEdit* first;
    QLineEdit* second;
    QPlainTextEdit* memo;
    int news = 0, saves = 0, edits = 0, prints = 0;
    // When set, saveRecord throws after its insert but before the commit.
    bool failSave = false;

protected:
    // newRecord moves to mode 2 and editRecord to mode 1. Mode 0 is show mode, whose header reads
    // "Göster".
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
        // The warning shows only after the try block, when the transaction is already gone. On
        // failure the mode is left unchanged, for example 2 in failingSaveLeavesNothing.
        if (!error.isEmpty()) {
            kp::ui::messages().warning(error);
            return;
        }
        // Only a committed save returns the window to show mode.
        setKayitModu(0);
    }
};

QString header(const TestWindow& w) { return w.headerPanel()->text(); }

// A window with a box of every kind, some of which the window itself keeps closed: `kodu` is
// read-only, `tur` disabled, and `panel` (with its boxes) follows the mode as the window opens
// and closes it. `arama` is a search box that takes input in every mode.
class BoxWindow : public kp::ui::RecordWindow {
public:
    BoxWindow() {
        auto* lay = new QVBoxLayout(body());
        // Names each widget and appends it to the body layout. It returns the same typed pointer,
        // so every member keeps its own widget type.
        auto add = [&](auto* w, const char* name) {
            w->setObjectName(QString::fromLatin1(name));
            lay->addWidget(w);
            return w;
        };
        ad = add(new QLineEdit, "TXTAD");
        kodu = add(new QLineEdit, "TXTKODU");
        kodu->setReadOnly(true);
        tutar = add(new kp::ui::MoneyBox, "TXTTUTAR");
        tarih = add(new kp::ui::DateBox(QDate(2026, 3, 1)), "TXTTARIH");
        kisi = add(new QSpinBox, "TXTKISI");
        saat = add(new QTimeEdit, "TXTSAAT");
        not_ = add(new QPlainTextEdit, "TXTNOT");
        adres = add(new QTextEdit, "TXTADRES");
        tip = add(new QComboBox, "CBTIP");
        tip->addItems({QStringLiteral("A"), QStringLiteral("B")});
        uye = add(new QComboBox, "CBUYE");
        uye->setEditable(true);
        tur = add(new QComboBox, "CBTUR");
        tur->setEnabled(false);
        efatura = add(new QCheckBox(QStringLiteral("&EFatura")), "cbEFatura");
        secim = add(new QRadioButton(QStringLiteral("Aynı")), "RGAYNI");
        liste = add(new QListWidget, "LSTNOT");
        // A double-click trigger makes the list count as taking input in takesInput.
        // otherModesGiveBoxesBack checks that the trigger survives being locked.
        liste->setEditTriggers(QAbstractItemView::DoubleClicked);
        grid = add(new kp::ui::DataGrid, "GRID");
        grid->setEditable(true);
        resim = add(new kp::ui::PictureBox, "ERESIM");
        resim->setEditable(true);
        panel = add(new QWidget, "PNL");
        auto* pl = new QVBoxLayout(panel);
        panelKutu = new QLineEdit(panel);
        panelKutu->setObjectName(QStringLiteral("TXTPANEL"));
        panelListe = new QComboBox(panel);
        panelListe->setObjectName(QStringLiteral("CBPANEL"));
        pl->addWidget(panelKutu);
        pl->addWidget(panelListe);
        // Disabled in show mode; newRecord and editRecord enable it and saveRecord disables it
        // again. This makes it a box the window manages itself.
        panel->setEnabled(false);
        arama = add(new QLineEdit, "Edit1");
        // Marks the search box as the one that still takes typing, and keeps its normal
        // background, in show mode.
        setShowModeInput(arama);
        // Not in boxes(); the test checks separately that buttons stay enabled in show mode.
        dugme = add(new QPushButton(QStringLiteral("Bakiye")), "BTNBAKIYE");
    }
    // Every box the window has, by name.
    QList<QWidget*> boxes() const {
        // The panel itself, the search box and the button are left out. Their order fixes the
        // order of the name lists that open() returns.
        return {ad, kodu, tutar, tarih, kisi, saat, not_, adres, tip, uye, tur, efatura, secim, liste, grid, resim,
                panelKutu, panelListe};
    }
    QLineEdit* ad;
    QLineEdit* kodu;
    kp::ui::MoneyBox* tutar;
    kp::ui::DateBox* tarih;
    QSpinBox* kisi;
    QTimeEdit* saat;
    QPlainTextEdit* not_;
    QTextEdit* adres;
    QComboBox* tip;
    QComboBox* uye;
    QComboBox* tur;
    QCheckBox* efatura;
    QRadioButton* secim;
    QListWidget* liste;
    kp::ui::DataGrid* grid;
    kp::ui::PictureBox* resim;
    QWidget* panel;
    QLineEdit* panelKutu;
    QComboBox* panelListe;
    QLineEdit* arama;
    QPushButton* dugme;

protected:
    void newRecord() override {
        setKayitModu(2);
        panel->setEnabled(true);
    }
    void editRecord() override {
        setKayitModu(1);
        panel->setEnabled(true);
    }
    void saveRecord() override {
        setKayitModu(0);
        panel->setEnabled(false);
    }
};

// Whether the box takes input as things stand: typing, choosing, ticking or editing in place.
bool takesInput(QWidget* w) {
    // QWidget::isEnabled is false when an ancestor is disabled. So TXTPANEL and CBPANEL report
    // closed while the panel is disabled.
    if (!w->isEnabled())
        return false;
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return !e->isReadOnly();
    if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
        return !s->isReadOnly();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        return !p->isReadOnly();
    if (auto* t = qobject_cast<QTextEdit*>(w))
        return !t->isReadOnly();
    // The grid and the picture box answer by their own editable flag rather than by a read-only
    // property.
    if (auto* g = qobject_cast<kp::ui::DataGrid*>(w))
        return g->isEditable();
    if (auto* v = qobject_cast<QAbstractItemView*>(w))
        return v->editTriggers() != QAbstractItemView::NoEditTriggers;
    if (auto* r = qobject_cast<kp::ui::PictureBox*>(w))
        return r->isEditable();
    // Anything else, such as combo boxes and check or radio buttons, takes input whenever it is
    // enabled.
    return true;
}

// The names of the boxes that take input.
QStringList open(const BoxWindow& w) {
    QStringList l;
    for (QWidget* b : w.boxes())
        if (takesInput(b))
            l << b->objectName();
    return l;
}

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
    void showModeTakesNoTyping();
    void otherModesGiveBoxesBack();
    void boxOpenedInShowModeStaysLocked();
};

void tst_RecordWindow::headerFollowsMode() {
    TestWindow w;
    // The header panel is a child named PANELISMI, and headerPanel() returns that same widget.
    QCOMPARE(w.findChild<kp::ui::HeaderPanel*>("PANELISMI"), w.headerPanel());
    QCOMPARE(w.KayitModu(), 0);
    QCOMPARE(header(w), QString("Göster"));
    w.setKayitModu(2);
    QCOMPARE(header(w), QString("Yeni Kayıt"));
    w.setKayitModu(1);
    QCOMPARE(header(w), QString("Düzenle"));
    // A custom edit caption replaces the mode-1 text.
    w.setEditText("Duzenle");
    QCOMPARE(header(w), QString("Duzenle"));
}

void tst_RecordWindow::keysBeforeControls() {
    // Installs the test double, so any message is recorded instead of opening a dialog.
    // KP_VERIFY_NO_UNEXPECTED at the end catches questions that had no answer queued.
    kp::ui::ScriptedMessages msgs;
    TestWindow w;
    w.show();
    w.activateWindow();
    // The keys go to the focused line edit, which needs an active window. The window still acts on
    // them, as the counters show.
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
    // F2 acts only in mode 0, so the window is put back there first.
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
    // Back in show mode, Esc closes at once; in mode 2 it would ask the close question first.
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
    // runNew moves out of show mode; otherwise the line edits are locked and typing in the memo
    // would be refused.
    w.runNew();
    w.first->setFocus();
    // Return and Enter both move focus to the next box in layout order.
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
    // The answer follows ask's numbering: 1 is the first button, meaning leave, and 2 is the
    // second, meaning stay.
    QTest::addColumn<int>("answer");      // 0: no question expected
    QTest::addColumn<bool>("closes");
    QTest::newRow("show closes at once") << 0 << true << 0 << true;
    QTest::newRow("new, no stays open") << 2 << true << 2 << false;
    QTest::newRow("new, yes closes") << 2 << true << 1 << true;
    QTest::newRow("edit, no stays open") << 1 << true << 2 << false;
    QTest::newRow("edit, yes closes") << 1 << true << 1 << true;
    // setCloseQuestionModes({2}) limits the question to mode 2, so mode 1 closes without asking.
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
    // The scripted double answers from the queued value; with no answer queued, no question should
    // appear at all.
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
    // F5 reaches saveRecord while the window is in mode 2.
    QTest::keyClick(w.first, Qt::Key_F5);
    // The only message shown is the DbError's text.
    QCOMPARE(msgs.texts(), QStringList{"Kaydedilemedi"});
    // The window stays in new mode, so the user can correct the entry and save again.
    QCOMPARE(w.KayitModu(), 2);
    QVERIFY(!db.conn().inTransaction());
    QCOMPARE(db.conn().scalar("SELECT COUNT(*) FROM KAYIT").toInt(), 0);
    w.failSave = false;
    w.runSave();
    QCOMPARE(w.KayitModu(), 0);
    // The second save commits exactly one row, so the failed attempt left nothing behind.
    QCOMPARE(db.conn().scalar("SELECT COUNT(*) FROM KAYIT").toInt(), 1);
    KP_VERIFY_NO_UNEXPECTED(msgs);
}

void tst_RecordWindow::showModeTakesNoTyping() {
    kp::ui::ScriptedMessages msgs;
    BoxWindow w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(w.KayitModu(), 0);
    // In show mode none of boxes() takes input: the line and text boxes, lists, grid, picture box,
    // combos and ticks are all locked.
    QCOMPARE(open(w), QStringList());
    // Typing into a box, a list or a tick changes nothing.
    w.ad->setText(QStringLiteral("Ali"));
    QTest::keyClicks(w.ad, QStringLiteral("Veli"));
    QCOMPARE(w.ad->text(), QStringLiteral("Ali"));
    const QString tutar = w.tutar->text();
    QTest::keyClicks(w.tutar, QStringLiteral("12"));
    QCOMPARE(w.tutar->text(), tutar);
    QTest::keyClicks(w.not_, QStringLiteral("not"));
    QCOMPARE(w.not_->toPlainText(), QString());
    QTest::keyClick(w.kisi, Qt::Key_Up);
    QCOMPARE(w.kisi->value(), 0);
    QTest::mouseClick(w.efatura, Qt::LeftButton);
    QVERIFY(!w.efatura->isChecked());
    // Its text boxes, the code the window keeps read-only too, look closed; the search box does not.
    auto zemin = [](QWidget* b) { return b->palette().color(QPalette::Base); };
    // A locked box looks closed: its Base colour equals the window's Window colour.
    const QColor pencere = w.palette().color(QPalette::Window);
    QCOMPARE(zemin(w.ad), pencere);
    QCOMPARE(zemin(w.kodu), pencere);
    QCOMPARE(zemin(w.tutar), pencere);
    QCOMPARE(zemin(w.not_), pencere);
    QVERIFY(zemin(w.arama) != pencere);
    // The search box, the buttons and the window's own keys stay.
    QTest::keyClicks(w.arama, QStringLiteral("ara"));
    QCOMPARE(w.arama->text(), QStringLiteral("ara"));
    QVERIFY(w.dugme->isEnabled());
    w.ad->setFocus();
    QTest::keyClick(w.ad, Qt::Key_F8);
    QCOMPARE(w.KayitModu(), 1);
    QCOMPARE(zemin(w.ad), zemin(w.arama));
    QCOMPARE(zemin(w.kodu), zemin(w.arama));
    // After F8 the boxes get back the search box's colour without a palette of their own. The
    // lock's palette was removed rather than overwritten.
    QVERIFY(!w.ad->testAttribute(Qt::WA_SetPalette));
    KP_VERIFY_NO_UNEXPECTED(msgs);
}

void tst_RecordWindow::otherModesGiveBoxesBack() {
    BoxWindow w;
    w.show();
    const QStringList own = {"TXTAD", "TXTTUTAR", "TXTTARIH", "TXTKISI", "TXTSAAT", "TXTNOT", "TXTADRES", "CBTIP",
                             "CBUYE", "cbEFatura", "RGAYNI", "LSTNOT", "GRID", "ERESIM", "TXTPANEL", "CBPANEL"};
    // Two rounds show that locking and releasing can repeat. The second lock does not treat the
    // first lock's state as the window's own.
    for (int round = 0; round < 2; ++round) {
        w.runEdit();
        // What the window keeps closed itself (a read-only code, a disabled list) stays so.
        QCOMPARE(open(w), own);
        QTest::keyClicks(w.ad, QStringLiteral("x"));
        QCOMPARE(w.ad->text(), QStringLiteral("x"));
        w.ad->clear();
        QCOMPARE(w.liste->editTriggers(), QAbstractItemView::EditTriggers(QAbstractItemView::DoubleClicked));
        w.runSave();
        QCOMPARE(open(w), QStringList());
    }
    w.runNew();
    QCOMPARE(open(w), own);
    // A box the window closes in edit mode stays closed through show mode and back.
    w.ad->setReadOnly(true);
    w.tip->setEnabled(false);
    w.runSave();
    w.runEdit();
    QVERIFY(!takesInput(w.ad) && !takesInput(w.tip));
    QVERIFY(takesInput(w.uye));
}

void tst_RecordWindow::boxOpenedInShowModeStaysLocked() {
    BoxWindow w;
    w.show();
    // In show mode the window opens boxes it means for the next mode: they stay locked now.
    w.kodu->setReadOnly(false);
    w.tur->setEnabled(true);
    w.panel->setEnabled(true);
    w.ad->setReadOnly(false);
    QCOMPARE(open(w), QStringList());
    // A box added while the window shows is locked as it appears.
    auto* yeni = new QLineEdit(w.body());
    w.body()->layout()->addWidget(yeni);
    yeni->show();
    QVERIFY(yeni->isReadOnly());
    w.runEdit();
    // runEdit releases everything opened during show mode, including the box added late.
    QVERIFY(takesInput(w.kodu) && takesInput(w.tur) && takesInput(w.ad) && !yeni->isReadOnly());
}

QTEST_MAIN(tst_RecordWindow)
#include "tst_recordwindow.moc"
