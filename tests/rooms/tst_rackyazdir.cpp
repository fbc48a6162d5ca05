// The prints of the rack and the monthly chart: only the cards the view shows, with their
// occupant lines and state in words; the chart's rows with the dates of its 31 columns, the
// month and the beds, and the month header emptied afterwards.
#include "tests/fixtures/testdb.h"
#include "tests/rooms/otel_fixture.h"

#include "platform/report/report.h"
#include "platform/sys/paths.h"
#include "platform/ui/scripted_messages.h"
#include "rooms/aylikoda.h"
#include "rooms/rack.h"
#include "rooms/rackyazdir.h"
#include "hotel/cikti.h"
#include "tests/fixtures/secici_onizleme.h"

#include <QApplication>
#include <QTimer>
#include <QtTest/QtTest>



class tst_rackyazdir : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rackListShownCards();
    void monthlyChart();
};

// Rooms 101 and 102, plus 201 as ARIZALI, and a booking in 101 with its companion, viewed through
// a filter on room numbers with "1". The print must carry the filter caption, both occupants and
// room 102, and nothing of 201.
void tst_rackyazdir::rackListShownCards() {
    KP_REQUIRE_DB(db);
    kp::sys::Paths::setProgramFolder(db.tempPath());
    OtelOrtami o(db);
    o.oda(QStringLiteral("101"));
    o.oda(QStringLiteral("102"));
    o.oda(QStringLiteral("201"), QStringLiteral("ARIZALI"));
    OtelOrtami::Rez r;
    // The angle brackets must reach the printed text as typed, which the check on both names below
    // requires.
    r.ad = QStringLiteral("Ali <Kaya>");
    r.oda = QStringLiteral("101");
    r.giris = o.bugun.addDays(-2);
    r.cikis = o.bugun.addDays(1);
    const qint64 ali = o.rez(r);
    o.beraber(ali, QStringLiteral("Ayşe Kaya"), QStringLiteral("101"), QStringLiteral("C"), r.giris, r.cikis);
    kp::ui::ScriptedMessages msgs;

    RackTablosu tablo;
    tablo.kartlariAta(RackOlustur(db.conn(), o.bugun, false));
    RackFiltresi filtre;
    filtre.setSourceModel(&tablo);
    filtre.kosulAta(RackFiltresi::OdaNoIle(QStringLiteral("1")), QStringLiteral("Oda No: 1"));
    // simplified() folds every run of whitespace into one space, so the phrases below match
    // however the page breaks its lines.
    const QString t = SeciciOnizlemesi([&] { RackListesiYazdir(filtre); }).simplified();
    QVERIFY2(t.contains(QStringLiteral("Süzgeç: Oda No: 1")), qPrintable(t));
    QVERIFY2(t.contains(QStringLiteral("Dolu")) && t.contains(QStringLiteral("Ali <Kaya>")) && t.contains(QStringLiteral("Ayşe Kaya")),
             qPrintable(t));
    QVERIFY(t.contains(QStringLiteral("102")));
    QVERIFY(!t.contains(QStringLiteral("201")));
    // The totals cover only the two cards the filter shows, 101 and 102.
    QVERIFY2(t.contains(QStringLiteral("Oda sayısı: 2 Yatak toplamı: 4")), qPrintable(t));

    // Nothing shown: nothing to print.
    filtre.kosulAta(RackFiltresi::OdaNoIle(QStringLiteral("9")));
    bool acildi = false;
    // The handler only records that a preview opened; it is cleared right after so later prints
    // take the default path again.
    kp::report::setPreviewHandler([&](const kp::report::Document&, QWidget*) { acildi = true; });
    RackListesiYazdir(filtre);
    kp::report::setPreviewHandler({});
    QVERIFY(!acildi);
    QVERIFY(msgs.shown().isEmpty());
}

// Room 102 is booked from 3 to 6 March 2026 and the chart is filled from 1 March. The print's
// title names the month, its columns run 01.03.2026 to 31.03.2026, and the guest and the totals
// appear.
void tst_rackyazdir::monthlyChart() {
    KP_REQUIRE_DB(db);
    kp::sys::Paths::setProgramFolder(db.tempPath());
    OtelOrtami o(db);
    o.oda(QStringLiteral("101"));
    o.oda(QStringLiteral("102"));
    OtelOrtami::Rez r;
    r.ad = QStringLiteral("Veli Uzun");
    r.oda = QStringLiteral("102");
    r.giris = QDate(2026, 3, 3);
    r.cikis = QDate(2026, 3, 6);
    o.rez(r);
    kp::ui::ScriptedMessages msgs;
    AylikOdaModeli m;
    m.doldur(db.conn(), QDate(2026, 3, 1), AylikFiltre::Hepsi, AylikAciklama::AdSoyadi);
    const QString t = SeciciOnizlemesi([&] { AylikRackYazdir(m, QStringLiteral("Hepsi")); });
    const QString s = t.simplified();
    QVERIFY2(s.contains(QStringLiteral("Aylık Oda Çizelgesi - Mart 2026")), qPrintable(s));
    QVERIFY(s.contains(QStringLiteral("01.03.2026")) && s.contains(QStringLiteral("31.03.2026")));
    QVERIFY(s.contains(QStringLiteral("Veli Uzun")));
    QVERIFY2(s.contains(QStringLiteral("Oda sayısı: 2 Yatak sayısı: 4")), qPrintable(s));
    // After printing, the data module's VirtualTable1 is empty.
    QVERIFY(o.dm->VirtualTable1.isEmpty());
    QVERIFY(msgs.shown().isEmpty());
}

QTEST_MAIN(tst_rackyazdir)
#include "tst_rackyazdir.moc"
