// The printed account statement: the account, the period, the balance carried into it, the
// postings the grid shows, their sums and the closing balance with its side; the request for
// agreement on one account's statement only, not on the business day's of every account, whose
// postings of different accounts add up to no one's balance.
#include "tests/fixtures/testdb.h"
#include "tests/accounts/cari_ortami.h"

#include "accounts/cari.h"
#include "accounts/carihareketlistesi.h"
#include "platform/report/report.h"
#include "platform/sys/paths.h"
#include "platform/ui/scripted_messages.h"
#include "hotel/cikti.h"
#include "tests/fixtures/secici_onizleme.h"

#include <QApplication>
#include <QMenu>
#include <memory>
#include "platform/ui/typed_boxes.h"
#include <QTimer>
#include <QtTest/QtTest>



class tst_cariyazdir : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void statement_data();
    void statement();
    void menuPrintFromBalanceList();
};

void tst_cariyazdir::statement_data() {
    QTest::addColumn<QString>("hesap");
    QTest::addColumn<QDate>("bas");   // "Tarih Filtrele" from this day to `son`; none when invalid
    QTest::addColumn<QDate>("son");
    QTest::addColumn<QStringList>("beklenen");
    QTest::addColumn<QStringList>("olmayan");
    // Postings of ACN: 1.3 debit 1.000,00; 5.3 credit 300,10; 10.3 debit 50,00; 20.3 credit 900,00.
    // BSK: 5.3 debit 77,00.
    QTest::newRow("whole account, owed to the hotel... then paid over")
        << QStringLiteral("ACN") << QDate() << QDate()
        << QStringList{QStringLiteral("ACN - Mavi Tur Acentası"), QStringLiteral("Tüm hareketler"),
                       QStringLiteral("Hareket toplamı (4 hareket) 1.050,00 1.200,10"),
                       QStringLiteral("Alacak bakiyesi 150,10"), QStringLiteral("150,10 TL alacak"),
                       QStringLiteral("Mutabık olduğunuzu"), QStringLiteral("Mutabıkız")}
        << QStringList{QStringLiteral("Devreden"), QStringLiteral("77,00")};
    QTest::newRow("period 4.3 to 10.3")
        << QStringLiteral("ACN") << QDate(2026, 3, 4) << QDate(2026, 3, 10)
        << QStringList{QStringLiteral("Dönem 04.03.2026 - 10.03.2026"),
                       QStringLiteral("Devreden bakiye 1.000,00"),
                       QStringLiteral("Hareket toplamı (2 hareket) 50,00 300,10"),
                       QStringLiteral("Borç bakiyesi 749,90"), QStringLiteral("749,90 TL borç"),
                       QStringLiteral("Mutabıkız")}
        << QStringList{QStringLiteral("900,00"), QStringLiteral("77,00")};
    // One account's statement of one day closes with its balance.
    QTest::newRow("one day, one account")
        << QStringLiteral("ACN") << QDate(2026, 3, 5) << QDate(2026, 3, 5)
        << QStringList{QStringLiteral("Devreden bakiye 1.000,00"), QStringLiteral("Hareket toplamı (1 hareket)"),
                       QStringLiteral("Borç bakiyesi 699,90"), QStringLiteral("699,90 TL borç")}
        << QStringList{QStringLiteral("77,00"), QStringLiteral("BSK")};
    // The business day's statement (5.3) lists two accounts: their sums, the day as its period,
    // and no balance carried in, closed (77,00 - 300,10 of two accounts is no one's) or told to
    // one reader, nor a request for agreement.
    QTest::newRow("business day, two accounts")
        << QString() << QDate() << QDate()
        << QStringList{QStringLiteral("Tüm cari hesaplar"), QStringLiteral("Dönem 05.03.2026 - 05.03.2026"),
                       QStringLiteral("acn"), QStringLiteral("BSK"),
                       QStringLiteral("Hareket toplamı (2 hareket) 77,00 300,10")}
        << QStringList{QStringLiteral("hesabınız"), QStringLiteral("Mutabık"), QStringLiteral("Kaşe / İmza"),
                       QStringLiteral("1.000,00"), QStringLiteral("Tüm hareketler"), QStringLiteral("Devreden"),
                       QStringLiteral("bakiyesi"), QStringLiteral("Bakiye"), QStringLiteral("223,10")};
}

void tst_cariyazdir::statement() {
    QFETCH(QString, hesap);
    QFETCH(QDate, bas);
    QFETCH(QDate, son);
    QFETCH(QStringList, beklenen);
    QFETCH(QStringList, olmayan);
    KP_REQUIRE_DB(db);
    kp::sys::Paths::setProgramFolder(db.tempPath());
    CariOrtami o(db);
    kp::db::SchemaRunner::apply(db.conn(), kestane::schema::directorySchema());
    o.cari(QStringLiteral("ACN"), QStringLiteral("Mavi Tur Acentası"));
    o.cari(QStringLiteral("BSK"), QStringLiteral("Başka"));
    o.hareket(QStringLiteral("ACN"), QStringLiteral("1000"), {}, QStringLiteral("Fatura"), QDate(2026, 3, 1));
    o.hareket(QStringLiteral("acn"), {}, QStringLiteral("300.10"), QStringLiteral("Tahsilat"), QDate(2026, 3, 5));
    o.hareket(QStringLiteral("ACN"), QStringLiteral("50"), QStringLiteral("0"), QStringLiteral("Fatura"), QDate(2026, 3, 10));
    o.hareket(QStringLiteral("ACN"), {}, QStringLiteral("900"), QStringLiteral("Tahsilat"), QDate(2026, 3, 20));
    o.hareket(QStringLiteral("BSK"), QStringLiteral("77"), {}, QStringLiteral("Fatura"), QDate(2026, 3, 5));
    kp::ui::ScriptedMessages msgs;

    TFCariHareketListesi f;
    // As the account list opens it: the account's postings; as the main window does: every
    // posting of the business day.
    DMSTOK->QCHAR.close();
    DMSTOK->QCHAR.clearParams();
    if (hesap.isEmpty()) {
        DMSTOK->QCHAR.setSql(CariHareketSorgusu(QStringLiteral("I.TARIH=:TARIH")));
        DMSTOK->QCHAR.setParam(QStringLiteral("TARIH"), QDate(2026, 3, 5));
    } else {
        DMSTOK->QCHAR.setSql(CariHareketSorgusu(QStringLiteral("TRFOLD(I.KODU)=TRFOLD(:KODU)")));
        DMSTOK->QCHAR.setParam(QStringLiteral("KODU"), hesap);
    }
    DMSTOK->QCHAR.open();
    f.Hazirla(hesap, hesap.isEmpty() ? TFCariHareketListesi::Acan::AnaPencere : TFCariHareketListesi::Acan::CariListesi);
    if (bas.isValid()) {
        f.DBAS->setDate(bas);
        f.DSON->setDate(son);
        f.Btb_gunlukClick();
    }
    const QString metin = SeciciOnizlemesi([&] { ListeYazdir(QStringLiteral("CariHareket"), *f.grid()); }).simplified();
    QVERIFY(!metin.isEmpty());
    for (const QString& b : beklenen)
        QVERIFY2(metin.contains(b), qPrintable(b + QStringLiteral("\n---\n") + metin));
    for (const QString& b : olmayan)
        QVERIFY2(!metin.contains(b), qPrintable(b + QStringLiteral("\n---\n") + metin));
    QVERIFY2(msgs.shown().isEmpty(), qPrintable(msgs.texts().join('\n')));
}

// The statement the balance list's "Detay" opens (its posting panel hidden) prints from its
// grid's menu "Rapor Önizleme".
void tst_cariyazdir::menuPrintFromBalanceList() {
    KP_REQUIRE_DB(db);
    kp::sys::Paths::setProgramFolder(db.tempPath());
    CariOrtami o(db);
    kp::db::SchemaRunner::apply(db.conn(), kestane::schema::directorySchema());
    o.cari(QStringLiteral("ACN"), QStringLiteral("Mavi Tur Acentası"));
    o.hareket(QStringLiteral("ACN"), QStringLiteral("1000"), {}, QStringLiteral("Fatura"), QDate(2026, 3, 1));
    kp::ui::ScriptedMessages msgs;
    kp::ui::ListWindow::setPrintHandler(ListeYazdir);
    QString metin = QStringLiteral("(no menu entry)");
    QTimer bekci;
    bekci.setInterval(20);
    QObject::connect(&bekci, &QTimer::timeout, [&] {
        auto* f = qobject_cast<TFCariHareketListesi*>(QApplication::activeModalWidget());
        if (!f)
            return;
        bekci.stop();
        std::unique_ptr<QMenu> menu(f->grid()->createContextMenu(0, f));
        for (QAction* a : menu->actions())
            if (a->text() == QStringLiteral("Rapor Önizleme"))
                metin = SeciciOnizlemesi([&] { a->trigger(); }).simplified();
        f->reject();
    });
    bekci.start();
    TFCariHareketListesi::Ac(nullptr, QStringLiteral("ACN"), TFCariHareketListesi::Acan::BakiyeListesi);
    kp::ui::ListWindow::setPrintHandler({});
    QVERIFY2(metin.contains(QStringLiteral("ACN - Mavi Tur Acentası")), qPrintable(metin));
    QVERIFY2(metin.contains(QStringLiteral("1.000,00")), qPrintable(metin));
    QVERIFY2(msgs.shown().isEmpty(), qPrintable(msgs.texts().join('\n')));
}

QTEST_MAIN(tst_cariyazdir)
#include "tst_cariyazdir.moc"
