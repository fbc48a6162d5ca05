// The money and date boxes: what typed text they take and refuse, the refusal's text, the kept
// focus and value, and a record window's save that stops on a refused box.
#include "platform/ui/record_window.h"
#include "platform/ui/scripted_messages.h"
#include "platform/ui/typed_boxes.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

using kp::Para;
using kp::ui::DateBox;
using kp::ui::MoneyBox;

namespace {

// A record window with a text box, a money box and a date box that may stay empty.
class Kart : public kp::ui::RecordWindow {
public:
    Kart() {
        auto* lay = new QVBoxLayout(body());
        metin = new QLineEdit(body());
        tutar = new MoneyBox(body());
        tarih = new DateBox(body());
        tarih->setNullable(true);
        tarih->setDate(QDate());
        for (QWidget* w : std::initializer_list<QWidget*>{metin, tutar, tarih})
            lay->addWidget(w);
        setKayitModu(2);
    }
    QLineEdit* metin;
    MoneyBox* tutar;
    DateBox* tarih;
    int kayit = 0;
    Para kaydedilenTutar;
    QDate kaydedilenTarih;

protected:
    void saveRecord() override {
        ++kayit;
        kaydedilenTutar = tutar->value();
        kaydedilenTarih = tarih->date();
    }
};

// The message service of a desk where staff type on while a warning is up: the keys go to
// whatever has the focus behind the box.
class YazanMesajlar : public kp::ui::ScriptedMessages {
public:
    void warning(const QString& text) override {
        ScriptedMessages::warning(text);
        if (QWidget* w = QApplication::focusWidget())
            QTest::keyClicks(w, QStringLiteral("BB"));
    }
};

// Deletes what the box holds, types `text` and leaves the box with Tab.
void yazVeBirak(QLineEdit* kutu, const QString& text) {
    kutu->setFocus();
    kutu->selectAll();
    QTest::keyClick(kutu, Qt::Key_Delete);
    QTest::keyClicks(kutu, text);
    QTest::keyClick(kutu, Qt::Key_Tab);
}

} // namespace

class tst_TypedBoxes : public QObject {
    Q_OBJECT
private Q_SLOTS:

    // The typed-amount rule as the box applies it (two decimals, the money columns').
    void tutar_data() {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("gosterilen");   // empty: refused
        QTest::newRow("binlik nokta") << "1.500" << "1.500,00";
        QTest::newRow("binlik ve kesir") << "1.500,5" << "1.500,50";
        QTest::newRow("gruplanmamis") << "1500,5" << "1.500,50";
        QTest::newRow("tam") << "1500" << "1.500,00";
        QTest::newRow("milyon") << "1.234.567,89" << "1.234.567,89";
        QTest::newRow("eksi") << "-12,3" << "-12,30";
        QTest::newRow("bos sifir") << "" << "0,00";
        QTest::newRow("nokta ondalik") << "150.50" << "";
        QTest::newRow("bozuk grup") << "1.50" << "";
        QTest::newRow("harf") << "12a" << "";
        QTest::newRow("iki virgul") << "1,2,3" << "";
        QTest::newRow("uc ondalik") << "1,505" << "";
        QTest::newRow("bos kesir") << "12," << "";
    }
    void tutar() {
        QFETCH(QString, yazilan);
        QFETCH(QString, gosterilen);
        kp::ui::ScriptedMessages m;
        Kart k;
        k.show();
        QVERIFY(QTest::qWaitForWindowActive(&k));
        k.tutar->setValue(Para::fromInt(7));
        yazVeBirak(k.tutar, yazilan);
        if (gosterilen.isEmpty()) {
            // Refused: said once, the text and the focus kept, the value the last good one.
            QCOMPARE(m.texts(), QStringList{QStringLiteral("'") + yazilan + QStringLiteral("' geçerli bir tutar değil.")});
            QCOMPARE(k.tutar->text(), yazilan);
            QTRY_COMPARE(QApplication::focusWidget(), k.tutar);
            QCOMPARE(k.tutar->value(), Para::fromInt(7));
            QTest::keyClick(k.tutar, Qt::Key_F5);
            QCOMPARE(k.kayit, 0);
            QCOMPARE(QApplication::focusWidget(), k.tutar);
        } else {
            QVERIFY(m.texts().isEmpty());
            QCOMPARE(k.tutar->text(), gosterilen);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
            QCOMPARE(k.kayit, 1);
            QCOMPARE(k.kaydedilenTutar.toString(2), gosterilen);
        }
    }

    // A sign only where the column takes one; the decimals the column has.
    void tutarSinirlari() {
        MoneyBox b;
        b.setNegativeAllowed(false);
        b.setText(QStringLiteral("-5"));
        QVERIFY(!b.acceptable());
        b.setDecimals(4);
        b.setText(QStringLiteral("1,2345"));
        QVERIFY(b.acceptable());
        QCOMPARE(b.value(), Para::fromUnits(12345));
        QVERIFY(!kp::parseTypedAmount(QStringLiteral("1,23456"), 4));
        QVERIFY(!kp::parseTypedAmount(QStringLiteral("1,234"), 2));
    }

    void tarih_data() {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<bool>("bosOlabilir");
        QTest::addColumn<bool>("dogum");           // a birth-date box
        QTest::addColumn<QDate>("beklenen");       // invalid: refused; null with bosOlabilir: NULL
        QTest::addColumn<bool>("kabul");
        const QDate bugun = QDate::currentDate();
        auto ikiHane = [](int yil) { return QStringLiteral("%1").arg(yil % 100, 2, 10, QLatin1Char('0')); };
        QTest::newRow("kisa") << "1.2.1980" << true << false << QDate(1980, 2, 1) << true;
        QTest::newRow("tam") << "01.02.1980" << true << false << QDate(1980, 2, 1) << true;
        QTest::newRow("bitisik") << "01021980" << true << false << QDate(1980, 2, 1) << true;
        QTest::newRow("kisa yil") << "1.2.27" << false << false << QDate(2027, 2, 1) << true;
        QTest::newRow("iki haneli gun ve ay") << "12.12.26" << false << false << QDate(2026, 12, 12) << true;
        QTest::newRow("tek haneli gun") << "1.12.26" << false << false << QDate(2026, 12, 1) << true;
        QTest::newRow("sifirli kisa yil") << "01.02.27" << false << false << QDate(2027, 2, 1) << true;
        QTest::newRow("is tarihi 20yy") << "1.2.80" << false << false << QDate(2080, 2, 1) << true;
        QTest::newRow("olmayan gun") << "31.02.2026" << true << false << QDate() << false;
        QTest::newRow("olmayan gun kisa yil") << "31.02.27" << false << false << QDate() << false;
        QTest::newRow("dogum olmayan gun") << "31.02.27" << true << true << QDate() << false;
        QTest::newRow("uc haneli yil") << "1.2.198" << true << false << QDate() << false;
        QTest::newRow("dogum kisa yil") << "1.2.80" << true << true << QDate(1980, 2, 1) << true;
        QTest::newRow("dogum tam yil") << "1.2.2001" << true << true << QDate(2001, 2, 1) << true;
        QTest::newRow("dogum gelecek yil") << "1.1." + ikiHane(bugun.year() + 1) << true << true
                                           << QDate(bugun.year() + 1 - 100, 1, 1) << true;
        QTest::newRow("dogum bugun") << bugun.toString(QStringLiteral("d.M.")) + ikiHane(bugun.year()) << true << true
                                     << bugun << true;
        QTest::newRow("dogum yarin") << bugun.addDays(1).toString(QStringLiteral("d.M.")) + ikiHane(bugun.addDays(1).year())
                                     << true << true << bugun.addDays(1).addYears(-100) << true;
        QTest::newRow("harf") << "bir subat" << true << false << QDate() << false;
        QTest::newRow("bos, NULL olabilir") << "" << true << false << QDate() << true;
        QTest::newRow("bos, olamaz") << "" << false << false << QDate() << false;
    }
    void tarih() {
        QFETCH(QString, yazilan);
        QFETCH(bool, bosOlabilir);
        QFETCH(bool, dogum);
        QFETCH(QDate, beklenen);
        QFETCH(bool, kabul);
        kp::ui::ScriptedMessages m;
        Kart k;
        k.tarih->setNullable(bosOlabilir);
        k.tarih->setBirthDate(dogum);
        k.tarih->setDate(QDate(2026, 3, 4));
        k.show();
        QVERIFY(QTest::qWaitForWindowActive(&k));
        yazVeBirak(k.tarih, yazilan);
        if (!kabul) {
            QCOMPARE(m.texts(), QStringList{QStringLiteral("'") + yazilan + QStringLiteral("' geçerli bir tarih değil.")});
            QCOMPARE(k.tarih->text(), yazilan);
            QTRY_COMPARE(QApplication::focusWidget(), k.tarih);
            QCOMPARE(k.tarih->date(), QDate(2026, 3, 4));
            QTest::keyClick(k.tarih, Qt::Key_F5);
            QCOMPARE(k.kayit, 0);
        } else {
            QVERIFY(m.texts().isEmpty());
            QCOMPARE(k.tarih->text(), beklenen.isValid() ? beklenen.toString(QStringLiteral("dd.MM.yyyy")) : QString());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
            QCOMPARE(k.kayit, 1);
            QCOMPARE(k.kaydedilenTarih, beklenen);
        }
    }

    // Keys typed on while a refusal is up never join the refused text, and what is typed once it
    // is gone replaces that text.
    void retSirasindaYazilan() {
        YazanMesajlar m;
        Kart k;
        k.tarih->setDate(QDate(2026, 3, 4));
        k.show();
        QVERIFY(QTest::qWaitForWindowActive(&k));
        k.tarih->setFocus();
        k.tarih->selectAll();
        QTest::keyClicks(k.tarih, QStringLiteral("31.02.27"));
        QTest::keyClick(k.tarih, Qt::Key_F5);
        QCOMPARE(m.texts(), QStringList{QStringLiteral("'31.02.27' geçerli bir tarih değil.")});
        QCOMPARE(k.kayit, 0);
        QCOMPARE(k.tarih->text(), QStringLiteral("31.02.27"));
        QTRY_COMPARE(QApplication::focusWidget(), k.tarih);
        QTest::keyClicks(k.tarih, QStringLiteral("1.12.26"));
        QTest::keyClick(k.tarih, Qt::Key_F5);
        QCOMPARE(k.kayit, 1);
        QCOMPARE(k.kaydedilenTarih, QDate(2026, 12, 1));
        QCOMPARE(k.tarih->text(), QStringLiteral("01.12.2026"));
    }

    // A click into a date box and digits typed replace the date; they never shift its parts.
    void tiklayipYazmak() {
        kp::ui::ScriptedMessages m;
        Kart k;
        k.tarih->setDate(QDate(2026, 11, 13));
        k.show();
        QVERIFY(QTest::qWaitForWindowActive(&k));
        QTest::mouseClick(k.tarih, Qt::LeftButton, {}, QPoint(k.tarih->width() / 3, k.tarih->height() / 2));
        QTRY_COMPARE(k.tarih->selectedText(), k.tarih->text());
        QTest::keyClicks(k.tarih, QStringLiteral("01021980"));
        QTest::keyClick(k.tarih, Qt::Key_Tab);
        QCOMPARE(k.tarih->text(), QStringLiteral("01.02.1980"));
        QVERIFY(m.texts().isEmpty());
    }

    // A refused box the focus was taken from (a click on a button) still stops the save, and
    // says so only once.
    void tiklananKaydet() {
        kp::ui::ScriptedMessages m;
        Kart k;
        k.show();
        QVERIFY(QTest::qWaitForWindowActive(&k));
        k.tutar->setFocus();
        QTest::keyClicks(k.tutar, QStringLiteral("150.50"));
        k.metin->setFocus();            // the focus goes elsewhere, as to a clicked button
        QCOMPARE(m.shown().size(), 1);
        k.runSave();
        QCOMPARE(k.kayit, 0);
        QCOMPARE(m.shown().size(), 1);
        QCOMPARE(QApplication::focusWidget(), k.tutar);
    }

    // Read-only boxes (a card in show mode) take no typing and stop nothing.
    void saltOkunur() {
        kp::ui::ScriptedMessages m;
        Kart k;
        k.tutar->setValue(Para::fromInt(5));
        k.tutar->setReadOnly(true);
        k.show();
        QVERIFY(QTest::qWaitForWindowActive(&k));
        k.tutar->setFocus();
        QTest::keyClicks(k.tutar, QStringLiteral("99"));
        QCOMPARE(k.tutar->text(), QStringLiteral("5,00"));
        QVERIFY(kp::ui::acceptTypedBoxes(&k));
        QVERIFY(m.texts().isEmpty());
    }
};

QTEST_MAIN(tst_TypedBoxes)
#include "tst_typedboxes.moc"
