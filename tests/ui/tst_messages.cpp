#include "platform/db/dberror.h"
#include "platform/ui/messages.h"
#include "platform/ui/qt_translations.h"
#include "platform/ui/scripted_messages.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

using namespace kp::ui;

namespace {

// Runs `act` on the next modal dialog once it is shown.
void whenModal(std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            act(w);
        }
    });
    timer->start();
}

QPushButton* button(QWidget* w, const QString& text) {
    for (QPushButton* b : w->findChildren<QPushButton*>()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

} // namespace

class TestMessages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The question dialog shows the question in its caption, the given captions on the first
    // two buttons and "Vazgec" disabled unless asked for; each call replaces the question.
    void askDialog_data() {
        QTest::addColumn<QString>("press");
        QTest::addColumn<bool>("thirdEnabled");
        QTest::addColumn<int>("result");
        QTest::newRow("first") << "Button1" << false << 1;
        QTest::newRow("second") << "Button2" << false << 2;
        QTest::newRow("third enabled") << "Button3" << true << 3;
        QTest::newRow("closed") << "" << true << 0;
    }
    void askDialog() {
        QFETCH(QString, press);
        QFETCH(bool, thirdEnabled);
        QFETCH(int, result);
        MessageService service;
        const QString question = QStringLiteral("Oda 101 silinsin mi? %1").arg(QTest::currentDataTag());
        QString title, caption, b1, b2, b3;
        QString name;
        bool b3Enabled = !thirdEnabled;
        int depth = 0;
        // Read in the dialog, checked after it closes, so a failure ends the test at once instead
        // of leaving the dialog open.
        whenModal([&](QWidget* w) {
            name = w->objectName();
            title = w->windowTitle();
            caption = w->findChild<QLabel*>(QStringLiteral("lblCaption"))->text();
            b1 = w->findChild<QPushButton*>(QStringLiteral("Button1"))->text();
            b2 = w->findChild<QPushButton*>(QStringLiteral("Button2"))->text();
            auto* third = w->findChild<QPushButton*>(QStringLiteral("Button3"));
            b3 = third->text();
            b3Enabled = third->isEnabled();
            depth = ModalState::instance().depth();
            if (press.isEmpty())
                static_cast<QDialog*>(w)->reject();
            else
                w->findChild<QPushButton*>(press)->click();
        });
        const int got = service.ask(question, QStringLiteral("Sil"), QStringLiteral("Bırak"), thirdEnabled);
        QCOMPARE(name, QStringLiteral("MsgDlgConfirm"));
        QCOMPARE(got, result);
        QCOMPARE(title, question);
        QCOMPARE(caption, question);
        QCOMPARE(b1, QStringLiteral("Sil"));
        QCOMPARE(b2, QStringLiteral("Bırak"));
        QCOMPARE(b3, QStringLiteral("Vazgec"));
        QCOMPARE(b3Enabled, thirdEnabled);
        QCOMPARE(depth, 1);
        QCOMPARE(ModalState::instance().depth(), 0);
        QCOMPARE(service.lastQuestion(), question);
    }

    // A question written over lines ("\r\n", as the program's texts are): one line in the title
    // bar, the lines kept in the caption.
    void askDialogLineBreaks() {
        MessageService service;
        const QString question = QStringLiteral("Toplu Rezervasyon İptali\r\n İptal Listesine Alınacaktır Emin Misiniz?");
        QString title, caption;
        whenModal([&](QWidget* w) {
            title = w->windowTitle();
            caption = w->findChild<QLabel*>(QStringLiteral("lblCaption"))->text();
            w->findChild<QPushButton*>(QStringLiteral("Button2"))->click();
        });
        QVERIFY(!service.yesNo(question));
        QCOMPARE(title, QStringLiteral("Toplu Rezervasyon İptali İptal Listesine Alınacaktır Emin Misiniz?"));
        QCOMPARE(caption, question);
    }

    void yesNoUsesEvetHayir() {
        MessageService service;
        QString b2;
        whenModal([&](QWidget* w) {
            b2 = w->findChild<QPushButton*>(QStringLiteral("Button2"))->text();
            button(w, QStringLiteral("Evet"))->click();
        });
        QVERIFY(service.yesNo(QStringLiteral("Emin misiniz?")));
        QCOMPARE(b2, QStringLiteral("Hayır"));
    }

    void warningBox() {
        MessageService service;
        QString title, text;
        QStringList buttons;
        bool isBox = false;
        whenModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            isBox = box;
            if (!box) {   // checked once it has closed, so a failure ends the test at once
                w->close();
                return;
            }
            title = box->windowTitle();
            text = box->text();
            for (QAbstractButton* b : box->buttons())
                buttons.append(b->text());
            box->buttons().first()->click();
        });
        service.warning(QStringLiteral("<b>Oda</b> seçiniz!"));
        QVERIFY(isBox);
        QCOMPARE(title, QStringLiteral("Uyarı"));
        QCOMPARE(text, QStringLiteral("<b>Oda</b> seçiniz!"));
        QCOMPARE(buttons, QStringList{QStringLiteral("Tamam")});
    }

    // A note that work was done carries the information icon, everything else the warning
    // icon; the caption stays "Uyarı".
    void warningIcon_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("information");
        QTest::newRow("deleted") << "Silindi" << true;
        QTest::newRow("record deleted") << "Kayıt Silindi" << true;
        QTest::newRow("saved, full stop") << "Kaydedildi." << true;
        QTest::newRow("password changed") << "Kullanıcı Şifresi Değiştirildi" << true;
        QTest::newRow("a warning") << "Oda seçiniz!" << false;
        QTest::newRow("done word inside") << "Silindi ama folyo yazılamadı" << false;
        QTest::newRow("several lines") << "Hata oluştu\r\nKayıt Silindi" << false;
    }
    void warningIcon() {
        QFETCH(QString, text);
        QFETCH(bool, information);
        MessageService service;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title;
        bool isBox = false;
        whenModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            isBox = box;
            if (!box) {   // checked once it has closed, so a failure ends the test at once
                w->close();
                return;
            }
            icon = box->icon();
            title = box->windowTitle();
            box->buttons().first()->click();
        });
        service.warning(text);
        QVERIFY(isBox);
        QCOMPARE(icon, information ? QMessageBox::Information : QMessageBox::Warning);
        QCOMPARE(title, QStringLiteral("Uyarı"));
    }

    // An error of the engine, a file or an outside program: the Turkish sentence, the original
    // text beneath it.
    void failureBox() {
        QString title, text, detail;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        bool isBox = false;
        whenModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            isBox = box;
            if (!box) {   // checked once it has closed, so a failure ends the test at once
                w->close();
                return;
            }
            title = box->windowTitle();
            text = box->text();
            detail = box->informativeText();
            icon = box->icon();
            box->buttons().first()->click();
        });
        const kp::db::DbError e(QStringLiteral("attempt to write a readonly database"),
                                QStringLiteral("UPDATE ODAOZELLIK SET ODURUM = :D"));
        showDatabaseFailure(e);
        QVERIFY(isBox);
        QCOMPARE(title, QStringLiteral("Hata"));
        QCOMPARE(text, QStringLiteral("Veritabanına yazılamadı."));
        QCOMPARE(detail, QStringLiteral("attempt to write a readonly database"));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(databaseFailureSentence(QStringLiteral(" select * from REZERVAS")),
                 QStringLiteral("Veritabanından okunamadı."));
        QCOMPARE(databaseFailureText(e),
                 QStringLiteral("Veritabanına yazılamadı.\r\n\r\nattempt to write a readonly database"));
    }

    // After the start-up step, Qt's own dialogs and standard buttons speak Turkish.
    void qtDialogsSpeakTurkish() {
        QVERIFY(installQtTranslations());
        QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save);
        QCOMPARE(box.button(QDialogButtonBox::Ok)->text(), QStringLiteral("Tamam"));
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("İptal"));
        QCOMPARE(box.button(QDialogButtonBox::Save)->text(), QStringLiteral("Kaydet"));
    }

    // The standard question boxes, true only on "Evet": confirm3 under "Onay" with "İptal" as
    // well, titledYesNo under the title given with "Evet" and "Hayır" only; Esc answers with
    // the last button.
    void questionBoxTrueOnlyOnYes_data() {
        QTest::addColumn<QString>("title");   // empty: confirm3
        QTest::addColumn<QString>("press");   // empty: Esc
        QTest::addColumn<bool>("result");
        QTest::newRow("yes") << "" << "Evet" << true;
        QTest::newRow("no") << "" << "Hayır" << false;
        QTest::newRow("cancel") << "" << "İptal" << false;
        QTest::newRow("titled yes") << "KAYIT İPTAL" << "Evet" << true;
        QTest::newRow("titled no") << "KAYIT İPTAL" << "Hayır" << false;
        QTest::newRow("titled escape") << "KAYIT İPTAL" << "" << false;
    }
    void questionBoxTrueOnlyOnYes() {
        QFETCH(QString, title);
        QFETCH(QString, press);
        QFETCH(bool, result);
        MessageService service;
        const QString question = QStringLiteral("KAYIT İPTAL Ediliyor...! Edilsin mi?");
        QString caption, text;
        QStringList buttons;
        bool isBox = false;
        whenModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            isBox = box;
            if (!box) {   // checked once it has closed, so a failure ends the test at once
                w->close();
                return;
            }
            caption = box->windowTitle();
            text = box->text();
            for (QAbstractButton* b : box->buttons())
                buttons << b->text();
            if (press.isEmpty())
                QTest::keyClick(box, Qt::Key_Escape);
            else
                button(box, press)->click();
        });
        const bool titled = !title.isEmpty();
        QCOMPARE(titled ? service.titledYesNo(title, question) : service.confirm3(question), result);
        QVERIFY(isBox);
        QCOMPARE(caption, titled ? title : QStringLiteral("Onay"));
        QCOMPARE(text, question);
        buttons.sort();
        QStringList expected{QStringLiteral("Evet"), QStringLiteral("Hayır")};
        if (!titled)
            expected << QStringLiteral("İptal");
        QCOMPARE(buttons, expected);
    }

    // The test double records what was shown and answers from its queue.
    void scriptedDouble() {
        MessageService* before = installedMessages();
        {
            ScriptedMessages msgs;
            QCOMPARE(&messages(), static_cast<MessageService*>(&msgs));
            msgs.answer(2);
            msgs.answerYes();
            messages().warning(QStringLiteral("Uyarı metni"));
            QCOMPARE(messages().ask(QStringLiteral("Soru?"), QStringLiteral("A"), QStringLiteral("B"), false), 2);
            QVERIFY(messages().yesNo(QStringLiteral("Emin misiniz?")));
            messages().info(QStringLiteral("Bitti"));
            QCOMPARE(msgs.texts(), (QStringList{"Uyarı metni", "Soru?", "Emin misiniz?", "Bitti"}));
            QCOMPARE(msgs.shown()[1].buttons, (QStringList{"A", "B", "Vazgec"}));
            QCOMPARE(msgs.shown()[2].buttons, (QStringList{"Evet", "Hayır", "Vazgec"}));
            QCOMPARE(msgs.shown()[1].caption, QStringLiteral("Soru?"));
            QCOMPARE(msgs.pendingAnswers(), 0);
            KP_VERIFY_NO_UNEXPECTED(msgs);

            // A titled question keeps its title apart from its text.
            msgs.answerNo();
            QVERIFY(!messages().titledYesNo(QStringLiteral("Kaydı Silmek"), QStringLiteral("Silinsin mi?")));
            QCOMPARE(msgs.shown().constLast().caption, QStringLiteral("Kaydı Silmek"));
            QCOMPARE(msgs.shown().constLast().text, QStringLiteral("Silinsin mi?"));
            QCOMPARE(msgs.shown().constLast().buttons, (QStringList{"Evet", "Hayır"}));
            QCOMPARE(msgs.shown().constLast().answer, 2);

            // No answer queued: recorded as unexpected, answered as closed.
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("unexpected question")));
            QVERIFY(!messages().confirm3(QStringLiteral("Silinsin mi?")));
            QCOMPARE(msgs.unexpected().size(), 1);
            // Answer 3 while the third button is disabled is a script error too.
            msgs.answer(3);
            QCOMPARE(messages().ask(QStringLiteral("?"), QStringLiteral("Evet"), QStringLiteral("Hayır"), false), 0);
            QCOMPARE(msgs.unexpected().size(), 2);
        }
        QCOMPARE(installedMessages(), before);
    }
};

QTEST_MAIN(TestMessages)
#include "tst_messages.moc"
