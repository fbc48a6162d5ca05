// The rename and merge window: its refusals, one operation per tab and opening, and the
// warnings after a failure that changed nothing.
#include "tests/accounts/cari_ortami.h"
#include "tests/fixtures/hata_enjekte.h"
#include "tests/fixtures/testdb.h"

#include "accounts/stokkoddegis.h"
#include "platform/db/dberror.h"
#include "platform/ui/scripted_messages.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

namespace {
void sec(QComboBox* k, const QString& kod) { k->setCurrentIndex(k->findData(kod)); }
} // namespace

class tst_KodDegis : public QObject {
    Q_OBJECT
private Q_SLOTS:

    void yenidenAdlandirVeBirlestir() {
        KP_REQUIRE_DB(db);
        CariOrtami o(db);
        o.cari(QStringLiteral("ESKI"));
        o.cari(QStringLiteral("HEDEF"));
        o.hareket(QStringLiteral("ESKI"), QStringLiteral("10"), {});
        kp::ui::ScriptedMessages m;
        TFstokKodDegis f;
        f.show();
        QCOMPARE(f.LEskiKod->count(), 2);
        QCOMPARE(f.LEskiKod->currentIndex(), -1);

        // nothing chosen
        m.answerYes();
        f.bkaydet->click();
        QCOMPARE(m.texts().last(), QStringLiteral("İki KOD seçili olmalıdır."));
        // to a code another account holds
        sec(f.LEskiKod, QStringLiteral("ESKI"));
        f.MYeniKod->setText(QStringLiteral("hedef"));
        m.answerYes();
        f.bkaydet->click();
        QCOMPARE(m.texts().last(), QStringLiteral("Kod yok."));
        // "Hayır" stops before anything
        f.MYeniKod->setText(QStringLiteral("YENİ"));
        m.answerNo();
        f.bkaydet->click();
        QCOMPARE(m.shown().last().text, QStringLiteral("ESKI Kod Deşikliği Yapılacak\r\nEmin misiniz ? "));
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM CARILER WHERE MKODU='ESKI'")), 1);
        m.answerYes();
        f.bkaydet->click();
        QCOMPARE(m.texts().last(), QStringLiteral("Kod değiştirme işlemi başarıyla tamamlandı."));
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM CARIISL WHERE KODU='YENİ'")), 1);
        QVERIFY(!f.bkaydet->isEnabled() && !f.LEskiKod->isEnabled() && !f.MYeniKod->isEnabled());

        // the merge tab still works once; its lists still hold the codes of the opening
        sec(f.AktarilacakTaxt, QStringLiteral("HEDEF"));
        sec(f.GelecekText, QStringLiteral("ESKI"));   // renamed meanwhile: no such account
        m.answerYes();
        f.btn_koddegis->click();
        QCOMPARE(m.texts().last(), QStringLiteral("Kod yok."));
        QVERIFY(f.btn_koddegis->isEnabled());
        KP_VERIFY_NO_UNEXPECTED(m);
    }

    // A rename the database refuses half-way: one warning, the program's sentence immediately
    // followed by the engine's own text, and the code and its postings as they were.
    void hataTekMesaj() {
        KP_REQUIRE_DB(db);
        CariOrtami o(db);
        o.cari(QStringLiteral("ESKI"));
        o.hareket(QStringLiteral("ESKI"), QStringLiteral("10"), {});
        kp::test::HataEkle(db, QStringLiteral("CARIISL"), QStringLiteral("UPDATE"));
        // The engine's own text of the refusal, as a statement meets it.
        QString motor;
        try {
            o.c().exec(QStringLiteral("UPDATE CARIISL SET KODU = KODU"));
        } catch (const kp::db::DbError& e) {
            motor = e.message();
        }
        QVERIFY2(motor.contains(QStringLiteral("enjekte hata")), qPrintable(motor));
        kp::ui::ScriptedMessages m;
        TFstokKodDegis f;
        f.show();
        sec(f.LEskiKod, QStringLiteral("ESKI"));
        f.MYeniKod->setText(QStringLiteral("YENİ"));
        m.answerYes();
        const int once = m.shown().size();
        f.bkaydet->click();
        QCOMPARE(m.shown().size(), once + 2);   // the question and one warning
        QCOMPARE(m.texts().last(), QStringLiteral("Hata oluştu Tekrar deneyin.") + motor);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM CARILER WHERE MKODU='ESKI'")), 1);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM CARIISL WHERE KODU='ESKI'")), 1);
        QVERIFY(f.bkaydet->isEnabled());
        kp::test::HataKaldir(db, QStringLiteral("CARIISL"));
        KP_VERIFY_NO_UNEXPECTED(m);
    }
};

QTEST_MAIN(tst_KodDegis)
#include "tst_koddegis.moc"
