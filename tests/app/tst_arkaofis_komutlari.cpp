// The back-office windows as the main window opens them (folios, invoices, cash desk, accounts,
// end of day, management reports): for a user with every right each window comes up through its
// command, and every button it shows is enabled and wired to something. A button added without
// an action, or one whose opener nobody sets, fails here. Runs on SQLite and on PostgreSQL.
#include "tests/fixtures/testdb.h"
#include "tests/app/kabuk_ortami.h"

#include "platform/sys/crash.h"
#include "platform/ui/scripted_messages.h"

#include <QAction>
#include <QApplication>
#include <QMetaMethod>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QtTest>

namespace {

// QObject keeps "is anything connected" to subclasses; the test asks it from outside.
struct BagSorgusu : QObject {
    static bool bagli(const QAbstractButton* b) {
        return static_cast<const BagSorgusu*>(static_cast<const QObject*>(b))
            ->isSignalConnected(QMetaMethod::fromSignal(&QAbstractButton::clicked));
    }
};

// The buttons of a window that show and do nothing: disabled, or clicked into nothing.
QStringList eksikDugmeler(QWidget* w) {
    QStringList eksik;
    for (QPushButton* b : w->findChildren<QPushButton*>()) {
        if (!b->isVisibleTo(w) || b->window() != w)
            continue;
        const QString ad = b->objectName() + QStringLiteral(" \"") + b->text() + QLatin1Char('"');
        if (!b->isEnabled())
            eksik << ad + QStringLiteral(" pasif");
        else if (!b->menu() && !BagSorgusu::bagli(b))
            eksik << ad + QStringLiteral(" bağsız");
    }
    return eksik;
}

} // namespace

class tst_ArkaofisKomutlari : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { OrtakOrtamKur(); }
    void cleanupTestCase() { OrtakOrtamBirak(); }

    void pencereler_data() {
        QTest::addColumn<QString>("komut");
        for (const char* k : {"TFEFaturaListe", "TFCariListe", "TFCariHareketListesi", "TFCariBakiyeRapor",
                              "TFMisListe", "TFFolyoHareket", "TFDCash", "TFFolyoArsiv", "TFKasaListe",
                              "TFkasaRapor", "TFstokKodDegis", "TfGunSonuIsl", "TFOdaDurumRapor", "TFArsivRapor",
                              "TFAylikDolRapor", "TFAylikUyruk", "TFAylikPan", "TFAylikYeniPan", "TFRaporlar",
                              "Tfcout", "TfGIDEN", "TfTarihRapor", "TFTumKayitLis", "TFTumEk19", "TFMaliye",
                              "TFOdaDegisRapor"})
            QTest::newRow(k) << QString::fromLatin1(k);
    }
    void pencereler() {
        QFETCH(QString, komut);
        KabukOrtami& ortam = *ortakOrtam;
        if (!ortam.hazir)
            QSKIP(qPrintable(ortam.atlamaNedeni));
        static bool ilk = true;
        Tanaform ana;
        TDMSTOK dm(&ana.bag, &ana.qsirket);
        if (ilk)
            ortam.girisYap(ana, KabukOrtami::tumHaklar());
        else
            ortam.baglan(ana, KabukOrtami::tumHaklar());
        ilk = false;
        kp::ui::ScriptedMessages msgs;

        // the menu entry, or the tool-bar button of a command without one
        QAction* eylem = ana.KomutEylemi(komut);
        const QToolButton* dugme = ana.KomutDugmesi(komut);
        QVERIFY2(eylem || dugme, qPrintable(komut));
        QVERIFY2(eylem ? eylem->isEnabled() : dugme->isEnabled(), qPrintable(komut));
        QString pencere;
        QStringList eksik;
        QTimer bekci;
        bekci.setInterval(10);
        connect(&bekci, &QTimer::timeout, this, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || !w->isVisible())
                return;
            bekci.stop();
            pencere = w->windowTitle();
            eksik = eksikDugmeler(w);
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
            else
                w->close();
        });
        bekci.start();
        ana.KomutCalistir(komut);
        bekci.stop();
        QVERIFY2(!pencere.isNull(), qPrintable(komut + QStringLiteral(": no window ") + msgs.texts().join('|')));
        QVERIFY2(eksik.isEmpty(), qPrintable(pencere + QStringLiteral(": ") + eksik.join(QStringLiteral(", "))));
    }

    // The checked-out list carries the guest lists' tab strip as the departed list does: its own
    // tab chosen, another list's tab closes it and names that list to the main window.
    void cikanlarSekmeleri() {
        KabukOrtami& ortam = *ortakOrtam;
        if (!ortam.hazir)
            QSKIP(qPrintable(ortam.atlamaNedeni));
        Tanaform ana;
        TDMSTOK dm(&ana.bag, &ana.qsirket);
        ortam.baglan(ana, KabukOrtami::tumHaklar());
        kp::ui::ScriptedMessages msgs;
        QStringList sekmeler;
        int secili = -1;
        bool kendiAcik = false, kapandi = false, sekmeliydi = true;
        QTimer bekci;
        bekci.setInterval(10);
        connect(&bekci, &QTimer::timeout, this, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || !w->isVisible())
                return;
            if (secili >= 0) {   // the list the tab named, opened by the main window
                w->close();
                return;
            }
            auto* bar = w->findChild<QTabBar*>(QStringLiteral("ListeSekmeleri"));
            if (!bar) {   // checked once the list has closed, so a failure ends the test at once
                sekmeliydi = false;
                bekci.stop();
                w->close();
                return;
            }
            for (int i = 0; i < bar->count(); ++i)
                sekmeler << bar->tabText(i);
            secili = bar->currentIndex();
            emit bar->tabBarClicked(secili);
            kendiAcik = w->isVisible();
            emit bar->tabBarClicked(3);
            kapandi = !w->isVisible();
            if (!kapandi)
                w->close();
        });
        bekci.start();
        ana.KomutCalistir(QStringLiteral("Tfcout"));
        bekci.stop();
        QVERIFY(sekmeliydi);
        QCOMPARE(sekmeler, (QStringList{"&Rezervasyon Listesi", "&C/In Listesi", "Check Out &Listesi",
                                        "     Giden Listesi     ", "    İptal Listesi     "}));
        QCOMPARE(secili, 2);
        QVERIFY(kendiAcik);
        QVERIFY(kapandi);
    }
};

QTEST_MAIN(tst_ArkaofisKomutlari)
#include "tst_arkaofis_komutlari.moc"
