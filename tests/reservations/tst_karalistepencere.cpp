// The black-list windows: the card's modes, refusals and locked number box; the list's delete.
#include "tests/fixtures/testdb.h"
#include "tests/fixtures/misafir_ortami.h"

#include "platform/db/dberror.h"
#include "platform/ui/scripted_messages.h"
#include "reservations/karaliste.h"
#include "reservations/karalistepencere.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest/QTest>

using kp::test::MisafirOrtami;

class tst_KaraListePencere : public QObject {
    Q_OBJECT
private Q_SLOTS:

    void kart() {
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        kp::ui::ScriptedMessages msgs;
        // The card's save and the list check QKaraLis, so the list is opened first.
        TfKaraListe::ListeAc();
        TfKaraIsl f;
        f.YeniKayit();
        // Modes as the checks use them: 2 is new, 1 is edit, 0 is show.
        QCOMPARE(f.KayitModu(), 2);
        QCOMPARE(f.TXTID->text(), QStringLiteral("0"));
        // The user box is filled from the session user, "ayse" here and "mehmet" after the change
        // below.
        QCOMPARE(f.TXTKULLANICI->text(), QStringLiteral("ayse"));
        f.TXTADSOYADI->setText(QStringLiteral("Çağla O'Neil"));
        f.TXTACIKLAMA->setText(QStringLiteral("Ödemedi"));
        f.TXTTCKIMLIK->setText(QStringLiteral("10000000146"));
        f.runSave();
        QCOMPARE(f.KayitModu(), 0);
        QVERIFY(f.TXTID->text().toLongLong() > 0);
        // After the save the list stands on the new row, with the same id as the card.
        QCOMPARE(o.dm->QKaraLis.field(QStringLiteral("ID")).asString(), f.TXTID->text());
        // A save in show mode only says "Kayitli".
        f.runSave();
        QCOMPARE(msgs.texts(), QStringList{QStringLiteral("Kayitli")});

        // A second card with the same number is refused.
        TfKaraIsl g;
        g.YeniKayit();
        g.TXTADSOYADI->setText(QStringLiteral("Başka"));
        g.TXTTCKIMLIK->setText(QStringLiteral("10000000146"));
        g.runSave();
        QCOMPARE(msgs.texts().last(), KaraTcYeniMesaji);
        // The refused card stays in new mode, so its typing is not lost.
        QCOMPARE(g.KayitModu(), 2);

        // Edit: the number box locks while a booking carries the number; the saving user is noted.
        o.c().exec(QStringLiteral("INSERT INTO REZERVAS (ADSOYADI, TCKIMLIK, DURUM) VALUES ('x', '10000000146', 'R')"));
        // The session user is changed before the edit, to show the edit writes the user who saves.
        oturum().AktifKullanici.KAdi = QStringLiteral("mehmet");
        f.runEdit();
        QCOMPARE(f.KayitModu(), 1);
        QVERIFY(!f.TXTTCKIMLIK->isEnabled());
        QCOMPARE(f.TXTKULLANICI->text(), QStringLiteral("mehmet"));
        f.TXTACIKLAMA->setText(QStringLiteral("Kavga"));
        f.runSave();
        QCOMPARE(f.KayitModu(), 0);
        // Only one entry exists, since the second card was refused, so no WHERE clause is needed.
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT ACIKLAMA FROM KARALISTE")).toString(), QStringLiteral("Kavga"));
        // Closing in show mode asks nothing.
        f.close();
        KP_VERIFY_NO_UNEXPECTED(msgs);
    }

    void listedenSil() {
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        kp::ui::ScriptedMessages msgs;
        TfKaraListe::ListeAc();
        TfKaraListe l;
        // With the list empty, delete refuses with a message and asks nothing.
        l.Sil();
        QCOMPARE(msgs.texts(), QStringList{QStringLiteral("Kayıt Seçmeden İşlem Yapamazsınız !")});
        KaraKaydet(o.c(), {0, QStringLiteral("A"), {}, {}, QStringLiteral("1"), QStringLiteral("ayse"), o.bugun});
        KaraKaydet(o.c(), {0, QStringLiteral("B"), {}, {}, QStringLiteral("2"), QStringLiteral("ayse"), o.bugun});
        // The entries were saved outside the list, so it is reloaded before counting.
        l.fullList();
        QCOMPARE(o.dm->QKaraLis.recordCount(), 2);
        // "No" to the delete question leaves both rows in place.
        msgs.answerNo();
        l.Sil();
        QCOMPARE(o.dm->QKaraLis.recordCount(), 2);
        msgs.answerYes();
        l.Sil();
        QCOMPARE(msgs.texts().last(), QStringLiteral("Silindi"));
        QCOMPARE(o.dm->QKaraLis.recordCount(), 1);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM KARALISTE")), 1);
        // Changed at another desk since the list read it: not deleted, and the list shows it as
        // it is now; then it is deleted.
        o.c().exec(QStringLiteral("UPDATE KARALISTE SET ACIKLAMA = 'başka masa'"));
        msgs.answerYes();
        l.Sil();
        QCOMPARE(msgs.texts().last(), kp::db::ChangedRowMessage);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM KARALISTE")), 1);
        QCOMPARE(o.dm->QKaraLis.value(QStringLiteral("ACIKLAMA")).toString(), QStringLiteral("başka masa"));
        msgs.answerYes();
        // The refusal reloaded the row, so this delete matches it and goes through.
        l.Sil();
        QCOMPARE(msgs.texts().last(), QStringLiteral("Silindi"));
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM KARALISTE")), 0);
        KP_VERIFY_NO_UNEXPECTED(msgs);
    }

    void ekranGoruntusu() {
        // Runs only when KESTANE_EKRAN is set, since the images are saved under that folder.
        if (qEnvironmentVariableIsEmpty("KESTANE_EKRAN"))
            QSKIP("KESTANE_EKRAN names the folder for the screenshot");
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        const QStringList adlar{QStringLiteral("Çağla Işık"), QStringLiteral("Mehmet Öztürk"), QStringLiteral("Şükrü Güneş")};
        for (int i = 0; i < adlar.size(); ++i)
            KaraKaydet(o.c(), {0, adlar[i], QStringLiteral("STD"), QStringLiteral("Ödeme yapmadan ayrıldı"),
                               QString::number(10000000146LL + i * 11), QStringLiteral("ayse"), o.bugun});
        TfKaraListe::ListeAc();
        TfKaraListe l;
        l.resize(1000, 500);
        l.show();
        // Events are processed so the window is laid out and painted before grab.
        QApplication::processEvents();
        l.grab().save(qEnvironmentVariable("KESTANE_EKRAN") + QStringLiteral("/karaliste.png"));
        TfKaraIsl f;
        // The card opens on the row the list stands on after ListeAc.
        f.Goster(o.dm->QKaraLis.field(QStringLiteral("ID")).asInt64());
        f.show();
        QApplication::processEvents();
        f.grab().save(qEnvironmentVariable("KESTANE_EKRAN") + QStringLiteral("/karaisl.png"));
        f.close();
    }
};

QTEST_MAIN(tst_KaraListePencere)
#include "tst_karalistepencere.moc"
