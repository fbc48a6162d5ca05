// The hotel's own SQL reports: listed from the folder, run on a connection that cannot write,
// one reading statement per file, errors shown and the window usable again.
#include "tests/fixtures/testdb.h"
#include "tests/reports/rapor_ortami.h"

#include "platform/ui/data_grid.h"
#include "platform/ui/scripted_messages.h"
#include "reports/ozelrapor.h"
#include "hotel/dms.h"
#include "platform/report/report.h"
#include "tests/fixtures/secici_onizleme.h"

#include "platform/ui/typed_boxes.h"
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSqlRecord>
#include <QTreeWidget>
#include <QtTest/QtTest>

namespace {
// "Misafir 0" to "Misafir 2", in house, arrived on the day and the two after it.
void ucKonuk(RaporOrtami& o, const QDate& gun) {
    for (int i = 0; i < 3; ++i)
        o.satir(QStringLiteral("REZERVAS"), {{QStringLiteral("ADSOYADI"), QStringLiteral("Misafir %1").arg(i)},
                                             {QStringLiteral("RGTAR"), gun.addDays(i)},
                                             {QStringLiteral("DURUM"), QStringLiteral("C")}});
}
} // namespace

class tst_OzelRapor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ifadeler_data();
    void ifadeler();
    void dosyalar();
    void tarihFiltresiYazdir_data();
    void tarihFiltresiYazdir();
};

void tst_OzelRapor::ifadeler_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<int>("sayi");
    QTest::addColumn<bool>("izinli");
    QTest::newRow("select") << "SELECT * FROM REZERVAS;" << 1 << true;
    QTest::newRow("noktali virgul tirnakta") << "SELECT 'a;b' AS X -- son; yorum\n" << 1 << true;
    QTest::newRow("yorumda") << "/* ; */ WITH X AS (SELECT 1 AS A) SELECT A FROM X" << 1 << true;
    QTest::newRow("iki") << "SELECT 1; SELECT 2" << 2 << false;
    QTest::newRow("update") << "UPDATE REZERVAS SET ADSOYADI = 'X'" << 1 << false;
    QTest::newRow("yazan cte") << "WITH X AS (DELETE FROM REZERVAS RETURNING ID) SELECT * FROM X" << 1 << false;
    QTest::newRow("select into") << "SELECT * INTO KOPYA FROM REZERVAS" << 1 << false;
    QTest::newRow("for update") << "SELECT * FROM REZERVAS FOR UPDATE" << 1 << false;
    QTest::newRow("for share") << "SELECT * FROM REZERVAS FOR KEY SHARE" << 1 << false;
    QTest::newRow("sozcuk tirnakta") << "SELECT 'insert into' AS \"update\" FROM REZERVAS -- for update" << 1 << true;
    QTest::newRow("bos") << "  ;  -- yalniz yorum" << 0 << false;
}

void tst_OzelRapor::ifadeler() {
    QFETCH(QString, metin);
    QFETCH(int, sayi);
    QFETCH(bool, izinli);
    QCOMPARE(SqlIfadeleri(metin).size(), sayi);
    QCOMPARE(OzelRaporDenetle(metin).isEmpty(), izinli);
}

void tst_OzelRapor::dosyalar() {
    KP_REQUIRE_DB(db);
    RaporOrtami o(db);
    const QDate gun(2026, 3, 10);
    ucKonuk(o, gun);
    const QString once = o.dokum(QStringLiteral("REZERVAS"), QStringLiteral("ID"));
    const QString klasor = QDir(db.tempPath()).filePath(QStringLiteral("OzelRapor"));
    QVERIFY(!QDir(klasor).exists());

    kp::ui::ScriptedMessages mesajlar;
    {
        // A missing folder: created, and a tree with the root alone.
        TFRaporlar f;
        QVERIFY(QDir(klasor).exists());
        QCOMPARE(f.lstRaporlar->topLevelItemCount(), 1);
        QCOMPARE(f.lstRaporlar->topLevelItem(0)->childCount(), 0);
    }
    auto yaz = [&](const QString& ad, const QByteArray& metin) {
        QFile d(QDir(klasor).filePath(ad));
        QVERIFY(d.open(QIODevice::WriteOnly));
        d.write(metin);
    };
    yaz(QStringLiteral("Liste.SQL"), QByteArray("\xEF\xBB\xBF") +
                                         "SELECT ADSOYADI AS \"Adı\", RGTAR AS TARIH FROM REZERVAS ORDER BY ID -- : yok");
    yaz(QStringLiteral("iki.sql"), "SELECT 1 AS A; SELECT 2 AS B");
    yaz(QStringLiteral("Guncelle.sql"), "UPDATE REZERVAS SET ADSOYADI = 'Silindi'");
    yaz(QStringLiteral("Sinsi.sql"), "WITH X AS (SELECT 1 AS A) UPDATE REZERVAS SET ADSOYADI = 'Silindi'");
    yaz(QStringLiteral("Bozuk.sql"), "SELEC ADSOYADI FORM REZERVAS");
    // What only reads to the eye, and writes or locks: refused on either engine in Turkish.
    yaz(QStringLiteral("YazanCte.sql"), "WITH X AS (UPDATE REZERVAS SET ADSOYADI = 'Silindi' RETURNING ID) SELECT * FROM X");
    yaz(QStringLiteral("Kopya.sql"), "SELECT * INTO KOPYA FROM REZERVAS");
    yaz(QStringLiteral("Kilit.sql"), "SELECT * FROM REZERVAS FOR UPDATE");
    // A write the read-only session itself refuses (PostgreSQL: a sequence; SQLite has no such
    // function and says so).
    yaz(QStringLiteral("Sayac.sql"), "SELECT nextval(pg_get_serial_sequence('rezervas', 'id')) AS N");
    yaz(QStringLiteral("Ay.Mart.sql"), "SELECT 1 AS A");
    yaz(QStringLiteral("Sayi.sql"), "SELECT COUNT(*) AS SAYI FROM REZERVAS");

    TFRaporlar f;
    QTreeWidgetItem* kok = f.lstRaporlar->topLevelItem(0);
    QCOMPARE(kok->text(0), QStringLiteral("Ozel raporlar"));
    QStringList adlar;
    for (int i = 0; i < kok->childCount(); ++i)
        adlar << kok->child(i)->text(0);
    QCOMPARE(adlar, (QStringList{"Ay", "Bozuk", "Guncelle", "iki", "Kilit", "Kopya", "Liste", "Sayac", "Sayi", "Sinsi",
                                 "YazanCte"}));

    const QString okuyan = QStringLiteral("Rapor çalıştırılamadı:\r\n") + YalnizOkuyanSorguMesaji;
    struct Durum {
        const char* ad;
        QString mesaj;         // the whole message shown, or its start ("..." at the end); null: none
        int satir;             // rows shown afterwards, -1: nothing open
    };
    const Durum durumlar[] = {
        {"Liste", {}, 3},
        {"Sayi", {}, 1},
        {"iki", QStringLiteral("Rapor çalıştırılamadı:\r\nRapor dosyasında yalnız bir sorgu bulunabilir."), -1},
        {"Guncelle", okuyan, -1},
        {"Sinsi", okuyan, -1},
        {"YazanCte", okuyan, -1},
        {"Kopya", okuyan, -1},
        {"Kilit", okuyan, -1},
        {"Sayac", db.isPostgres() ? okuyan : QStringLiteral("Rapor çalıştırılamadı:\r\n..."), -1},
        {"Bozuk", QStringLiteral("Rapor çalıştırılamadı:\r\n..."), -1},
        {"Ay", QStringLiteral("Ay isimli rapor bulunamadi"), -2},
        {"LISTE", {}, 3},   // file names match without letter case
    };
    for (const Durum& d : durumlar) {
        mesajlar.clear();
        f.RaporAc(QString::fromLatin1(d.ad));
        QVERIFY2(f.isEnabled() && !f.PBekleme->isVisible(), d.ad);
        if (!d.mesaj.isNull()) {
            QCOMPARE(mesajlar.texts().size(), 1);
            if (d.mesaj.endsWith(QStringLiteral("..."))) {
                // an engine error: the Turkish sentence with the engine's reason beneath it
                QVERIFY2(mesajlar.texts().first().startsWith(d.mesaj.chopped(3)), qPrintable(mesajlar.texts().first()));
                QVERIFY2(!mesajlar.texts().first().section(QStringLiteral("\r\n"), 1).trimmed().isEmpty(), d.ad);
            } else {
                QCOMPARE(mesajlar.texts().first(), d.mesaj);
            }
        } else {
            QVERIFY2(mesajlar.texts().isEmpty(), qPrintable(mesajlar.texts().join(QLatin1Char('|'))));
        }
        if (d.satir >= 0)
            QCOMPARE(DMSTOK->QSorgu.recordCount(), d.satir);
        else if (d.satir == -1)
            QVERIFY(!DMSTOK->QSorgu.isOpen());
    }
    QCOMPARE(o.dokum(QStringLiteral("REZERVAS"), QStringLiteral("ID")), once);

    // A result with TARIH: the date filter, the same day in both boxes keeps that day.
    f.RaporAc(QStringLiteral("Liste"));
    QVERIFY(!f.PFiltre->isHidden());
    QVERIFY(DMSTOK->QSorgu.hasField(QStringLiteral("Adı")));
    f.dtIlk->setDate(gun.addDays(1));
    f.dtSon->setDate(gun.addDays(1));
    f.Uygula();
    QCOMPARE(DMSTOK->QSorgu.recordCount(), 1);
    QCOMPARE(DMSTOK->QSorgu.field(QStringLiteral("Adı")).asString(), QStringLiteral("Misafir 1"));
    QCOMPARE(f.PFiltreBaslik->text(), QStringLiteral("11.03.2026 - 11.03.2026"));
    f.TumListe();
    QCOMPARE(DMSTOK->QSorgu.recordCount(), 3);
    // "Kapat" closes while the date box holds a text that is no date, and nothing is said.
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    f.dtIlk->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), f.dtIlk);
    f.dtIlk->selectAll();
    QTest::keyClicks(f.dtIlk, QStringLiteral("31.02.27"));
    QTest::mouseClick(f.btnKapat, Qt::LeftButton);
    QVERIFY(!f.isVisible());
    QVERIFY2(mesajlar.texts().isEmpty(), qPrintable(mesajlar.texts().join(QLatin1Char('|'))));
    f.RaporAc(QStringLiteral("Sayi"));
    QVERIFY(f.PFiltre->isHidden());

    // Without the right nothing runs.
    oturum().AktifKullanici.RAPOR = false;
    f.RaporAc(QStringLiteral("Liste"));
    QCOMPARE(f.pnlCapt->text(), QStringLiteral("Sayi"));
    KP_VERIFY_NO_UNEXPECTED(mesajlar);
}

// "Uygula" filters the report's rows, not the grid: the grid's filter text does not name the
// range, so the printout's filter line (the grid's filter text, a blank, the range of PFiltre)
// names it once, and "Filtreyi Temizle" lifts only what was typed in the grid.
void tst_OzelRapor::tarihFiltresiYazdir_data() {
    QTest::addColumn<bool>("uygula");      // the range of the 11th applied
    QTest::addColumn<QString>("suzgec");   // typed under "AD" ("" nothing)
    QTest::addColumn<QString>("satir");    // the printed filter line
    QTest::addColumn<QStringList>("adlar"); // the rows printed
    QTest::newRow("the range") << true << "" << "[ 11.03.2026 - 11.03.2026]" << QStringList{"Misafir 1"};
    QTest::newRow("the range and a typed filter")
        << true << "Misafir" << "[AD içinde \"Misafir\" 11.03.2026 - 11.03.2026]" << QStringList{"Misafir 1"};
    QTest::newRow("a typed filter alone (guard)")
        << false << "2" << "[AD içinde \"2\" ]" << QStringList{"Misafir 2"};
}

void tst_OzelRapor::tarihFiltresiYazdir() {
    QFETCH(bool, uygula);
    QFETCH(QString, suzgec);
    QFETCH(QString, satir);
    QFETCH(QStringList, adlar);
    KP_REQUIRE_DB(db);
    RaporOrtami o(db);
    const QDate gun(2026, 3, 10);
    ucKonuk(o, gun);
    const QDir klasor(db.tempPath());
    QVERIFY(klasor.mkpath(QStringLiteral("OzelRapor")) && klasor.mkpath(QStringLiteral("rapor")));
    auto yaz = [&](const QString& yol, const QString& metin) {
        QFile d(klasor.filePath(yol));
        QVERIFY(d.open(QIODevice::WriteOnly));
        d.write(metin.toUtf8());
    };
    yaz(QStringLiteral("OzelRapor/Liste.SQL"), QStringLiteral("SELECT ADSOYADI AS AD, RGTAR AS TARIH FROM REZERVAS ORDER BY ID"));
    o.satir(QStringLiteral("RAPOR"), {{QStringLiteral("ID"), 995}, {QStringLiteral("RAPOR"), QStringLiteral("Liste")},
                                      {QStringLiteral("ACIKLAMA"), QStringLiteral("Liste")}, {QStringLiteral("SIRA"), 1},
                                      {QStringLiteral("GOSTER"), 1}}, false);
    yaz(QStringLiteral("rapor/995.fr3"),
        kp::report::Template::headerLine() +
            QStringLiteral("\n<p>Süzgeç: [{{DBQRaporSecenek.ACIKLAMA}}]</p>"
                           "{{#each DBQSorgu}}<p>{{DBQSorgu.AD}}</p>{{/each}}"));
    kp::ui::ScriptedMessages mesajlar;
    TFRaporlar f;
    f.RaporAc(QStringLiteral("Liste"));
    f.dtIlk->setDate(gun.addDays(1));
    f.dtSon->setDate(gun.addDays(1));
    if (uygula)
        f.Uygula();
    if (!suzgec.isEmpty())
        f.grid->setColumnFilter(QStringLiteral("AD"), suzgec);
    QCOMPARE(f.grid->hasFilter(), !suzgec.isEmpty());
    const QString metin = SeciciOnizlemesi([&] { f.Yazdir(); });
    QVERIFY2(metin.contains(QStringLiteral("Süzgeç: ") + satir), qPrintable(metin));
    QStringList basilan;
    for (const QString& s : metin.split(QLatin1Char('\n')))
        if (s.startsWith(QStringLiteral("Misafir")))
            basilan << s.trimmed();
    QCOMPARE(basilan, adlar);
    // "Filtreyi Temizle" leaves the range in force.
    f.grid->clearFilter();
    QCOMPARE(DMSTOK->QSorgu.recordCount(), uygula ? 1 : 3);
    KP_VERIFY_NO_UNEXPECTED(mesajlar);
}

QTEST_MAIN(tst_OzelRapor)
#include "tst_ozelrapor.moc"
