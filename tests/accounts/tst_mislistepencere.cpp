// The customer-card windows: the pick reaching its opener, the search boxes, the card's code
// lock and refusals, the delete guard.
#include "tests/fixtures/testdb.h"
#include "tests/fixtures/misafir_ortami.h"

#include "accounts/cari.h"
#include "accounts/misafir.h"
#include "accounts/mislistepencere.h"
#include "platform/ui/scripted_messages.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QtTest/QTest>

using kp::test::MisafirOrtami;

namespace {
qint64 kart(MisafirOrtami& o, const QString& kod, const QString& unvan) {
    return MisafirKaydet(o.c(), {{QStringLiteral("MKODU"), kod}, {QStringLiteral("UNVAN"), unvan},
                                 {QStringLiteral("TARIH"), o.bugun}, {QStringLiteral("KULLANICI"), QStringLiteral("ayse")}},
                         0).id;
}
} // namespace

class tst_MisListePencere : public QObject {
    Q_OBJECT
private Q_SLOTS:

    void secimVeArama() {
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        kp::ui::ScriptedMessages msgs;
        // These two codes contain search-special characters, so the list's boxes are tried on the
        // same cases as the search-condition tests.
        kart(o, QStringLiteral("A'1"), QStringLiteral("Işık Otelcilik"));
        kart(o, QStringLiteral("B%2"), QStringLiteral("Çiçek Turizm"));
        TFMisListe::ListeAc();
        {
            // From the main window "Seç Kapat" does nothing.
            TFMisListe l;
            // With no selection target set, as when opened from the main window, SecKapat leaves
            // the dialog result at 0.
            l.SecKapat();
            QCOMPARE(l.result(), 0);
        }
        TFMisListe l;
        QString secilen;
        // SecimHedefi hands the chosen code to the opener through this callback.
        l.SecimHedefi([&](const QString& k) { secilen = k; });
        l.Edit1->setText(QStringLiteral("%"));
        // The "%" in the code box is taken literally: one card is left, and the title label
        // follows the current row to "Çiçek Turizm".
        l.ListeFiltrele();
        QCOMPARE(o.dm->QMisafir.recordCount(), 1);
        QCOMPARE(l.LBLUNVAN->text(), QStringLiteral("Çiçek Turizm"));
        l.Edit1->clear();
        // The code box is emptied first, so only the title box filters, and the capitals find the
        // card with the dotless ı.
        l.Edit2->setText(QStringLiteral("IŞIK"));
        l.ListeFiltrele();
        QCOMPARE(o.dm->QMisafir.recordCount(), 1);
        // SecKapat passes the current row's code to the target and accepts the dialog.
        l.SecKapat();
        QCOMPARE(secilen, QStringLiteral("A'1"));
        QCOMPARE(l.result(), int(QDialog::Accepted));
        KP_VERIFY_NO_UNEXPECTED(msgs);
    }

    void kartVeSilme() {
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        kp::ui::ScriptedMessages msgs;
        TFMisListe::ListeAc();
        TFMisIsl f;
        f.YeniMisafir();
        // A new card starts with today's date in dd.MM.yyyy form.
        QCOMPARE(f.TXTTARIH->text(), o.bugun.toString(QStringLiteral("dd.MM.yyyy")));
        // Saving the empty new card shows exactly MisafirKontrol's message for an empty code and
        // title.
        f.runSave();
        QCOMPARE(msgs.texts().last(), MisafirKontrol(QString(), QString()));
        f.kutular.value(QStringLiteral("MKODU"))->setText(QStringLiteral("K1"));
        f.kutular.value(QStringLiteral("UNVAN"))->setText(QStringLiteral("Kestane A.Ş."));
        f.runSave();
        // A successful save returns the window to mode 0, shows the new id and leaves the shared
        // QMisafir dataset on that card.
        QCOMPARE(f.KayitModu(), 0);
        const qint64 id = f.TXTID->text().toLongLong();
        QVERIFY(id > 0);
        QCOMPARE(o.dm->QMisafir.field(QStringLiteral("ID")).asInt64(), id);
        // The window lets at most 25 characters into VERGIDAI.
        QCOMPARE(f.kutular.value(QStringLiteral("VERGIDAI"))->maxLength(), 25);

        // A booking another desk made under the code after "F8 Düzelt": the code change is
        // refused for the code being in use, not as a duplicate code.
        f.runEdit();
        QVERIFY(f.kutular.value(QStringLiteral("MKODU"))->isEnabled());
        o.c().exec(QStringLiteral("INSERT INTO REZERVAS (ADSOYADI, MKODU, DURUM) VALUES ('x', 'K1', 'R')"));
        f.kutular.value(QStringLiteral("MKODU"))->setText(QStringLiteral("K2"));
        f.runSave();
        // The save re-checks the booking at save time and refuses with the in-use message, not the
        // duplicate-code one.
        QCOMPARE(msgs.texts().last(), MisafirKoduKullanimdaMesaji);
        // A refused save stays in edit mode (1), and K1 is still stored unchanged.
        QCOMPARE(f.KayitModu(), 1);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM MISAFIR WHERE MKODU = 'K1'")), 1);
        f.setKayitModu(0);

        // While a booking holds the code, the code box is locked in edit mode.
        f.runEdit();
        QCOMPARE(f.KayitModu(), 1);
        // With the booking present when editing starts, the code box is disabled from the outset;
        // the save then goes through and returns to mode 0.
        QVERIFY(!f.kutular.value(QStringLiteral("MKODU"))->isEnabled());
        f.runSave();
        QCOMPARE(f.KayitModu(), 0);

        // A second card with the code (other spelling) is refused.
        TFMisIsl g;
        g.YeniMisafir();
        // "k1" folds onto the stored "K1", so the second card is refused as a duplicate code.
        g.kutular.value(QStringLiteral("MKODU"))->setText(QStringLiteral("k1"));
        g.kutular.value(QStringLiteral("UNVAN"))->setText(QStringLiteral("x"));
        g.runSave();
        QCOMPARE(msgs.texts().last(), KodKullanilmisMesaji);

        TFMisListe l;
        msgs.answerYes();
        // The list's delete asks first (answered Yes) and is then refused while the booking holds
        // the code; once the bookings are gone the same delete succeeds and the card count drops
        // to 0.
        l.Sil();
        QCOMPARE(msgs.texts().last(), MisafirKoduKullanimdaMesaji);
        o.c().exec(QStringLiteral("DELETE FROM REZERVAS"));
        msgs.answerYes();
        l.Sil();
        QCOMPARE(msgs.texts().last(), QStringLiteral("Silindi"));
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM MISAFIR")), 0);
        g.setKayitModu(0);
        KP_VERIFY_NO_UNEXPECTED(msgs);
    }

    void ekranGoruntusu() {
        // Without KESTANE_EKRAN set there is nowhere to write the images, so the test is skipped.
        if (qEnvironmentVariableIsEmpty("KESTANE_EKRAN"))
            QSKIP("KESTANE_EKRAN names the folder for the screenshot");
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        kart(o, QStringLiteral("M001"), QStringLiteral("Işık Otelcilik Ltd. Şti."));
        kart(o, QStringLiteral("M002"), QStringLiteral("Çiçek Turizm A.Ş."));
        TFMisListe::ListeAc();
        TFMisListe l;
        l.resize(1100, 500);
        l.show();
        QApplication::processEvents();
        l.grab().save(qEnvironmentVariable("KESTANE_EKRAN") + QStringLiteral("/mislistesi.png"));
        TFMisIsl f;
        // The card window opens on whatever row the list's dataset is on after the list was built,
        // passing its ID as text.
        f.MisafirGoster(o.dm->QMisafir.field(QStringLiteral("ID")).asString());
        f.show();
        QApplication::processEvents();
        f.grab().save(qEnvironmentVariable("KESTANE_EKRAN") + QStringLiteral("/misisl.png"));
    }
};

QTEST_MAIN(tst_MisListePencere)
#include "tst_mislistepencere.moc"
