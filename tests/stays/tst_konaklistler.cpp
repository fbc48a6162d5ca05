// The stay lists: the balance list through its six buttons, the stays by dates on both borders
// over the four guest tables, the checked-out list's search, undo and print, and the bulk
// check-out window.
#include "tests/fixtures/folyo_ortam.h"
#include "tests/fixtures/secici_onizleme.h"
#include "tests/fixtures/soru_arasinda.h"
#include "tests/fixtures/testdb.h"

#include "accounts/cikis.h"
#include "platform/report/report.h"
#include "platform/sys/paths.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/scripted_messages.h"
#include "reports/cout.h"
#include "reservations/rezislem.h"
#include "hotel/cikti.h"
#include "hotel/kodlar.h"
#include "hotel/metingirisi.h"
#include "hotel/musaitlik.h"
#include "stays/konbakiyeliste.h"
#include "stays/tarihkonaklama.h"
#include "stays/toplucheckout.h"

#include "platform/ui/typed_boxes.h"
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

using kp::Para;

namespace {

// Collects the given field of every row as integers and sorts them, so tests compare the set of
// ids without depending on the query's row order. A closed dataset yields an empty list instead of
// being read. The dataset's cursor is left at eof, so a caller that needs a current row must
// locate it again, as coutGeriAlVeYazdir does before the undo.
QList<qint64> kimlikler(kp::db::Dataset& ds, const QString& alan = QStringLiteral("ID")) {
    QList<qint64> l;
    // A dataset that never opened compares equal to an expected empty list.
    if (!ds.isOpen())
        return l;
    // Rewinds first, so a cursor moved by an earlier locate or scroll cannot make rows before it
    // go unread.
    ds.first();
    while (!ds.eof()) {
        l << ds.value(alan).toLongLong();
        ds.next();
    }
    // Sorting ascending is what lets the expected lists such as {12, 112, 1203} be written in
    // numeric order.
    std::sort(l.begin(), l.end());
    return l;
}

// Inserts one row straight into the named guest table with room '101' and status 'C' unless given.
// The table name is spliced into the SQL text while every value is bound. It returns the caller's
// own id, so each test controls the ids it later expects.
qint64 kayit(FolyoOrtami& o, const QString& tablo, qint64 id, const QString& ad, const QDate& giris, const QDate& cikis,
             const QString& durum = QStringLiteral("C")) {
    o.c().exec(QStringLiteral("INSERT INTO %1 (ID, ADSOYADI, RGTAR, RCITAR, DURUM, ODANO) VALUES (:I, :A, :G, :C, :D, '101')")
                   .arg(tablo),
               {{QStringLiteral("I"), id}, {QStringLiteral("A"), ad}, {QStringLiteral("G"), giris},
                {QStringLiteral("C"), cikis}, {QStringLiteral("D"), durum}});
    return id;
}

} // namespace

// Each test begins with KP_REQUIRE_DB(db) and builds its own FolyoOrtami on that database, then
// drives a stays window through its buttons, boxes or public methods and checks the stored rows or
// the datasets behind the grid.
class tst_KonakListeler : public QObject {
    Q_OBJECT
private Q_SLOTS:

    // No lines, exactly zero, a debtor and a creditor through each button; 0 for a stay without
    // lines whichever button loaded the list.
    void bakiyeListesi_data() {
        // Holds the objectName of the button to click, which findChild must match exactly.
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<QString>("beklenen");   // names of the listed rows
        // In-house stays only: borclu has -100, alacakli +0.01, satirsiz has no lines, and sifir
        // nets to 0.00. The rows with status R and G stay out.
        QTest::newRow("konak tum") << "BtnKonakTum" << "borclu,alacakli,satirsiz,sifir";
        // Only borclu. Sifir's -0.10, -0.20 and +0.30 sum to exactly zero, so it must not count as
        // a debtor.
        QTest::newRow("konak borclu") << "BtnKonakBorc" << "borclu";
        // A single kuruş of credit (0.01) is enough to list alacakli as a creditor.
        QTest::newRow("konak alacakli") << "BtnKonakAlacak" << "alacakli";
        // The reservation buttons list only status R rows. "gitti", with status G, appears under
        // no button even though it has a credit line.
        QTest::newRow("rezer tum") << "BtnRezTum" << "rez alacakli,rez satirsiz";
        // No reservation has a negative line, so this row expects an empty list. The split with
        // SkipEmptyParts turns "" into no names.
        QTest::newRow("rezer borclu") << "BtnRezBorc" << "";
        QTest::newRow("rezer alacakli") << "BtnRezAlacak" << "rez alacakli";
    }
    void bakiyeListesi() {
        QFETCH(QString, dugme);
        QFETCH(QString, beklenen);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        const qint64 borclu = o.konaklama(QStringLiteral("101"), QStringLiteral("borclu"));
        o.satir(borclu, QStringLiteral("01"), QStringLiteral("-100"));
        o.satir(o.konaklama(QStringLiteral("102"), QStringLiteral("alacakli")), QStringLiteral("90"), QStringLiteral("0.01"));
        o.konaklama(QStringLiteral("103"), QStringLiteral("satirsiz"));
        // These three lines are chosen so that a binary floating-point sum would leave a tiny
        // residue (0.1 + 0.2 is not exactly 0.3). The test needs the balance to come out exactly
        // zero in kuruş.
        const qint64 sifir = o.konaklama(QStringLiteral("104"), QStringLiteral("sifir"));
        o.satir(sifir, QStringLiteral("02"), QStringLiteral("-0.10"));
        o.satir(sifir, QStringLiteral("02"), QStringLiteral("-0.20"));
        o.satir(sifir, QStringLiteral("90"), QStringLiteral("0.30"));
        // Status R places this stay among the reservations. Its +50 line makes it a creditor
        // there.
        o.satir(o.konaklama(QStringLiteral("105"), QStringLiteral("rez alacakli"), {}, 3, QStringLiteral("100"),
                            QStringLiteral("R")),
                QStringLiteral("90"), QStringLiteral("50"));
        o.konaklama(QStringLiteral("106"), QStringLiteral("rez satirsiz"), {}, 3, QStringLiteral("100"), QStringLiteral("R"));
        // Status G: a departed stay with a credit line, which must stay out of every list.
        o.satir(o.konaklama(QStringLiteral("107"), QStringLiteral("gitti"), {}, 3, QStringLiteral("100"), QStringLiteral("G")),
                QStringLiteral("90"), QStringLiteral("10"));
        // The list is first opened for status C with every balance. The form's button is clicked
        // afterwards, so the expected rows depend only on the button that reloads QKONBAK.
        BakiyeListesiAc(QStringLiteral("C"), BakiyeSecimi::Tumu);
        TFKonBakiyeListe f;
        f.findChild<QPushButton*>(dugme)->click();
        // Reads the dataset behind the form rather than the grid, so the names and the raw Bakiye
        // values are checked unformatted.
        kp::db::Dataset& q = o.dm->QKONBAK;
        QStringList adlar;
        for (q.first(); !q.eof(); q.next()) {
            adlar << q.value(QStringLiteral("AdiSoyadi")).toString();
            // endsWith matches both "satirsiz" and "rez satirsiz". A stay without lines must carry
            // a non-null zero balance, not NULL.
            if (adlar.last().endsWith(QStringLiteral("satirsiz"))) {
                QVERIFY(!q.value(QStringLiteral("Bakiye")).isNull());
                QVERIFY(Para::fromVariant(q.value(QStringLiteral("Bakiye"))).isZeroKurus());
            }
        }
        // Both sides are sorted, so the query's order never decides the comparison.
        adlar.sort();
        QStringList b = beklenen.split(QLatin1Char(','), Qt::SkipEmptyParts);
        b.sort();
        QCOMPARE(adlar, b);
    }

    // The balance is an amount in every row as in the footer: on SQLite a whole sum was shown
    // as "-1278" above a footer of "-1.257,50".
    void bakiyeTutarGibiGorunur() {
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        // Two whole amounts summing to -1278. Without formatting as an amount, the row could show
        // "-1278" while the footer shows decimals.
        const qint64 tam = o.konaklama(QStringLiteral("101"), QStringLiteral("tam"));
        o.satir(tam, QStringLiteral("01"), QStringLiteral("-1000"));
        o.satir(tam, QStringLiteral("01"), QStringLiteral("-278"));
        // 20.50 must show as "20,50", with a comma decimal separator.
        o.satir(o.konaklama(QStringLiteral("102"), QStringLiteral("kurus")), QStringLiteral("90"), QStringLiteral("20.50"));
        TFKonBakiyeListe f;
        f.findChild<QPushButton*>(QStringLiteral("BtnKonakTum"))->click();
        auto* g = f.findChild<kp::ui::DataGrid*>(QStringLiteral("Grid"));
        QVERIFY(g);
        // Columns are looked up by field name, so the check survives a change in column order.
        const int ad = g->columnOf(QStringLiteral("AdiSoyadi")), bakiye = g->columnOf(QStringLiteral("Bakiye"));
        QMap<QString, QString> gorunen;
        // Maps each shown name to the balance text as the model displays it, which is the
        // formatted string the user sees.
        for (int r = 0; r < g->model()->rowCount(); ++r)
            gorunen.insert(g->model()->index(r, ad).data().toString(), g->model()->index(r, bakiye).data().toString());
        QCOMPARE(gorunen.value(QStringLiteral("tam")), QStringLiteral("-1.278,00"));
        QCOMPARE(gorunen.value(QStringLiteral("kurus")), QStringLiteral("20,50"));
        // Footer: -1278 + 20.50 = -1257.50, shown with dot grouping and a comma decimal as
        // "-1.257,50".
        QCOMPARE(g->footerText(QStringLiteral("Bakiye")), QStringLiteral("-1.257,50"));
    }

    // A row is listed when it leaves after the start and arrives on or before the end, from
    // every guest table; cancelled bookings never.
    void tarihKonaklama() {
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        // Window from 10 to 12 May, with each border probed one day inside and one day outside.
        const QDate ilk(2026, 5, 10), son(2026, 5, 12);
        // Departs on 10 May, the start itself. Leaving "after the start" is strict, so it is left
        // out.
        kayit(o, QStringLiteral("GIDEN"), 1, QStringLiteral("giden cikis ilk gun"), ilk.addDays(-3), ilk);        // out
        // Departs on 11 May, after the start, so it is listed.
        kayit(o, QStringLiteral("GIDEN"), 2, QStringLiteral("giden ertesi cikan"), ilk.addDays(-3), ilk.addDays(1));
        // Arrives on 12 May, the end. "On or before" the end includes it.
        kayit(o, QStringLiteral("BERABER"), 3, QStringLiteral("beraber son gun gelen"), son, son.addDays(2));
        kayit(o, QStringLiteral("BERABER"), 4, QStringLiteral("beraber sonra gelen"), son.addDays(1), son.addDays(2)); // out
        // A departed stay (G) still in REZERVAS is listed, since it overlaps the window.
        kayit(o, QStringLiteral("REZERVAS"), 5, QStringLiteral("cikmis"), ilk.addDays(-1), ilk.addDays(1), QStringLiteral("G"));
        kayit(o, QStringLiteral("REZERVAS"), 6, QStringLiteral("rezervasyon"), son, son.addDays(1), QStringLiteral("R"));
        // Spans the whole window from well before to well after, so it is listed from
        // GIDENBERABER.
        kayit(o, QStringLiteral("GIDENBERABER"), 7, QStringLiteral("giden beraber"), ilk.addDays(-5), son.addDays(5));
        // Overlaps the window fully but sits in IPTAL, and is expected to be left out.
        kayit(o, QStringLiteral("IPTAL"), 8, QStringLiteral("iptal"), ilk, son, QStringLiteral("I"));                     // out
        TFTarihKonaklama f;
        f.ETARIH->setDate(ilk);
        f.ERCITARIH->setDate(son);
        // Both date boxes are set before TarihGoster is called directly, so the query sees the
        // pair together.
        f.TarihGoster();
        // Ids 2, 3, 5 and 6, 7 from four tables; ids 1, 4 and 8 are excluded by the rules above.
        QCOMPARE(kimlikler(f.QTUMLISTE), (QList<qint64>{2, 3, 5, 6, 7}));
    }

    // The printed list shows each guest's nationality as its country, in the grid's column; a
    // code the nationality table lacks prints as it is.
    void tarihKonaklamaBaskisi() {
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        kp::sys::Paths::setProgramFolder(db.tempPath());
        const QDate ilk(2026, 5, 10), son(2026, 5, 12);
        kayit(o, QStringLiteral("REZERVAS"), 1, QStringLiteral("Hans Müller"), ilk, son);
        kayit(o, QStringLiteral("BERABER"), 2, QStringLiteral("Kodu Bilinmeyen"), ilk, son);
        // 'DE' must print as "Almanya", and the bare code must not appear.
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET UYRUK = 'DE'"));
        // 'ZZ' is not in the nationality table, so it must print unchanged.
        o.c().exec(QStringLiteral("UPDATE BERABER SET UYRUK = 'ZZ'"));
        kp::ui::ScriptedMessages msgs;
        // Installs ListYazdir as the window's print handler. It is reset to empty after printing
        // so later tests do not inherit it.
        kp::ui::ListWindow::setPrintHandler(ListeYazdir);
        TFTarihKonaklama f;
        f.ETARIH->setDate(ilk);
        f.ERCITARIH->setDate(son);
        f.TarihGoster();
        // simplified() collapses all whitespace to single spaces, so " ZZ " and " DE " match a
        // value standing alone between cells rather than inside a longer word.
        const QString metin = SeciciOnizlemesi([&] { f.print(); }).simplified();
        kp::ui::ListWindow::setPrintHandler({});
        for (const char* parca : {"Hans Müller", "Almanya", "Kodu Bilinmeyen", " ZZ "})
            QVERIFY2(metin.contains(QString::fromUtf8(parca)), qPrintable(QString::fromUtf8(parca) + QStringLiteral("\n---\n") + metin));
        QVERIFY2(!metin.contains(QStringLiteral(" DE ")), qPrintable(metin));
        // ScriptedMessages has recorded every message box raised while printing; none may be
        // unexpected.
        KP_VERIFY_NO_UNEXPECTED(msgs);
    }

    // The search boxes go to SQL bound: quotes, % and _ are plain characters, Turkish letters
    // fold, the number is matched as text.
    void coutArama_data() {
        QTest::addColumn<QString>("kutu");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QList<qint64>>("beklenen");
        // "12" is matched as text inside the id: 12, 112 and 1203. Id 120 also contains "12" but
        // is still in house (C), so the checked-out list never shows it.
        QTest::newRow("numara parcasi") << "ARA_ID" << "12" << QList<qint64>{12, 112, 1203};
        // The quote is bound, not spliced, and matching is case-insensitive, so "o'br" finds
        // O'Brien.
        QTest::newRow("tirnak") << "ARA_AD" << "o'br" << QList<qint64>{12};
        // As a LIKE wildcard "%" would match every name. Bound as a plain character, it finds only
        // the name that contains a literal %.
        QTest::newRow("yuzde") << "ARA_AD" << "%" << QList<qint64>{112};
        QTest::newRow("alt cizgi") << "ARA_AD" << "a_b" << QList<qint64>{1203};
        QTest::newRow("turkce") << "ARA_AD" << "IŞIK" << QList<qint64>{45};
        // Every row's room is '101', so this hit can only come from the TCKIMLIK '11234567890' set
        // on id 45.
        QTest::newRow("kimlik") << "ARA_ODANO" << "1234" << QList<qint64>{45};
        // Lower-case "acn" finds CARIKODU 'ACN-1' on id 112.
        QTest::newRow("cari") << "ARA_CARIKODU" << "acn" << QList<qint64>{112};
        // An empty box applies no filter: all four departed rows, never the in-house 120.
        QTest::newRow("bos") << "ARA_AD" << "" << QList<qint64>{12, 45, 112, 1203};
    }
    void coutArama() {
        QFETCH(QString, kutu);
        QFETCH(QString, metin);
        QFETCH(QList<qint64>, beklenen);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        // All rows arrive two days before the program date and leave on it.
        const QDate g = o.gun.addDays(-2);
        kayit(o, QStringLiteral("REZERVAS"), 12, QStringLiteral("O'Brien"), g, o.gun, QStringLiteral("G"));
        kayit(o, QStringLiteral("REZERVAS"), 112, QStringLiteral("Yüzde 100% Ltd"), g, o.gun, QStringLiteral("G"));
        kayit(o, QStringLiteral("REZERVAS"), 1203, QStringLiteral("Ba_b Can"), g, o.gun, QStringLiteral("G"));
        kayit(o, QStringLiteral("REZERVAS"), 45, QStringLiteral("ılgaz ışık"), g, o.gun, QStringLiteral("G"));
        kayit(o, QStringLiteral("REZERVAS"), 120, QStringLiteral("Ab Konakta"), g, o.gun, QStringLiteral("C"));
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET TCKIMLIK = '11234567890' WHERE ID = 45"));
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET CARIKODU = 'ACN-1' WHERE ID = 112"));
        Tfcout f;
        f.show();
        f.findChild<QLineEdit*>(kutu)->setText(metin);
        // The text is set through the named box, then the search is run by calling CoutAra
        // directly. The result lands in dm->tcheckin.
        f.CoutAra();
        QCOMPARE(kimlikler(o.dm->tcheckin), beklenen);
    }

    // The undo from the list and the print: the grid's rows with their companions.
    void coutGeriAlVeYazdir() {
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        // Room 101 starts DOLU. The undo must leave it DOLU with the guest back in.
        o.oda(QStringLiteral("101"), QStringLiteral("DOLU"));
        const qint64 k = o.konaklama(QStringLiteral("101"), QStringLiteral("Ali Veli"), o.gun.addDays(-2), 2);
        o.beraber(k, QStringLiteral("0"), QStringLiteral("C"), QStringLiteral("Zeynep Veli"));
        // A second stay already departed from 102, used to check that filtering and undo affect
        // only k.
        const qint64 diger = o.konaklama(QStringLiteral("102"), QStringLiteral("Can Öz"), o.gun.addDays(-2), 2,
                                         QStringLiteral("80"), QStringLiteral("G"));
        {
            // A scoped script answers yes to the check-out question, then ends, so its texts do
            // not mix with the later checks.
            kp::ui::ScriptedMessages m;
            m.answerYes();
            QVERIFY(CikisIslemi(*o.dm, k, FolyoKipi::Konaklama));
        }
        Tfcout f;
        f.show();
        // Both departed stays are listed before any filter.
        QCOMPARE(kimlikler(o.dm->tcheckin), (QList<qint64>{k, diger}));
        // Filtering on "ali" keeps only Ali Veli's row. The print must still bring his companion
        // Zeynep Veli, whose name does not match, and drop Can Öz.
        f.grid()->setColumnFilter(QStringLiteral("ADSOYADI"), QStringLiteral("ali"));
        kp::ui::ScriptedMessages m;
        kp::report::Document d;
        // The report is also fed the program date as dataset TTARIH, opened from PTARIH.
        kp::db::Dataset ttarih(&o.c());
        ttarih.setSql(QStringLiteral("SELECT TARIH FROM PTARIH"));
        ttarih.open();
        RaporIstegi istek = f.YazdirmaIstegi();
        istek.kume(QStringLiteral("TTARIH"), ttarih);
        // On failure, the texts of any messages raised while preparing 250.fr3 are shown.
        QVERIFY2(RaporHazirla(QStringLiteral("250.fr3"), istek, d), qPrintable(m.texts().join(QLatin1Char(' '))));
        const QString metin = d.pageTexts().join(QLatin1Char('\n'));
        QVERIFY2(metin.contains(QStringLiteral("Ali Veli")) && metin.contains(QStringLiteral("Zeynep Veli")) &&
                     !metin.contains(QStringLiteral("Can Öz")),
                 qPrintable(metin));
        // The filter is cleared and k is located again, because kimlikler left tcheckin at eof and
        // the undo acts on the current row.
        f.grid()->clearFilter();
        o.dm->tcheckin.locate(QStringLiteral("ID"), k);
        m.clear();
        m.answerYes();
        f.CInGeriAl();
        // Exactly one question and one confirmation are shown, in that order.
        QCOMPARE(m.texts(), (QStringList{CikisGeriAlSorusu, CikisGeriAlindiMesaji}));
        QCOMPARE(kimlikler(o.dm->tcheckin), (QList<qint64>{diger}));
        // Room 101 reads DOLU again, with the stay taken back into it.
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT ODURUM FROM ODAOZELLIK WHERE ODANO = '101'")).toString(),
                 QStringLiteral("DOLU"));
    }

    // "C/In Geri Al" from the list takes a check-out back only while every room it brings
    // persons back into takes them beside the guests in house there now, and while the account
    // posting it would delete is of the program date; every refusal leaves the rows as stored.
    void coutGeriAlKurallari_data() {
        QTest::addColumn<QString>("odeyen");      // ACENTA: the check-out posts to the account
        QTest::addColumn<int>("erken");           // days before the booked departure the guest left
        QTest::addColumn<QString>("sahibi");      // SAHIBI of the rooms ('P' not shared), 2 beds each
        QTest::addColumn<QString>("beraberOda");  // room of a companion who left with the stay
        QTest::addColumn<QString>("icerdeOda");   // room of a guest checked in today, after the check-out
        QTest::addColumn<QString>("arada");       // what another desk does while the question is up
        QTest::addColumn<bool>("geriAlindi");
        QTest::addColumn<QStringList>("mesajlar");
        const QStringList alindi{CikisGeriAlSorusu, CikisGeriAlindiMesaji};
        const QStringList yok;
        // ACENTA with check-out on the booked day and both rooms empty: the undo goes through.
        QTest::newRow("cikis gunu, oda bos (koruma)") << "ACENTA" << 0 << "P" << "" << "" << "" << true << alindi;
        // An unshared room ('P') now holds a new guest, so the undo is refused with a single
        // message.
        QTest::newRow("paylasimsiz oda dolu")
            << "ACENTA" << 0 << "P" << "" << "101" << "" << false << QStringList{OdaPaylasilamazMesaji};
        // A shared room ('O') with a new guest still has a free bed, so the undo goes through.
        QTest::newRow("ortak oda, bos yatak (koruma)") << "ACENTA" << 0 << "O" << "" << "101" << "" << true << alindi;
        QTest::newRow("yataklar dolu")
            << "ACENTA" << 0 << "O" << "101" << "101" << "" << false << QStringList{YatakAzMesaji};
        // The companion's room 102 is the one taken, so the refusal message is prefixed with that
        // room.
        QTest::newRow("beraberin odasi dolu") << "ACENTA" << 0 << "P" << "102" << "102" << "" << false
                                             << QStringList{QStringLiteral("Oda 102:") + OdaPaylasilamazMesaji};
        // ACENTA leaving two days early puts the posting on an earlier date than the program date.
        // The undo is refused without any message.
        QTest::newRow("acenta erken cikis") << "ACENTA" << 2 << "P" << "" << "" << "" << false << yok;
        // The same early check-out paid by SAHIS is taken back.
        QTest::newRow("sahis erken cikis (koruma)") << "SAHIS" << 2 << "P" << "" << "" << "" << true << alindi;
        QTest::newRow("soru arasinda oda doldu") << "ACENTA" << 0 << "P" << "" << "" << "oda" << false
                                                << QStringList{CikisGeriAlSorusu, OdaPaylasilamazMesaji};
        QTest::newRow("soru arasinda cari eski gunde") << "ACENTA" << 0 << "P" << "" << "" << "cari" << false
                                                      << QStringList{CikisGeriAlSorusu, DegismisKayitMesaji};
    }
    void coutGeriAlKurallari() {
        QFETCH(QString, odeyen);
        QFETCH(int, erken);
        QFETCH(QString, sahibi);
        QFETCH(QString, beraberOda);
        QFETCH(QString, icerdeOda);
        QFETCH(QString, arada);
        QFETCH(bool, geriAlindi);
        QFETCH(QStringList, mesajlar);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        o.oda(QStringLiteral("101"));
        o.oda(QStringLiteral("102"));
        // SAHIBI is set on both rooms at once from the data row.
        o.c().exec(QStringLiteral("UPDATE ODAOZELLIK SET SAHIBI = :S"), {{QStringLiteral("S"), sahibi}});
        const qint64 k = o.konaklama(QStringLiteral("101"), QStringLiteral("Ali Veli"), o.gun.addDays(-3), 3,
                                     QStringLiteral("100"), QStringLiteral("C"), odeyen);
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET CARIKODU = 'ACN01'"));
        o.cari(QStringLiteral("ACN01"));
        if (!beraberOda.isEmpty())
            o.c().exec(QStringLiteral("INSERT INTO BERABER (RFNO, ADSOYADI, ODANO, ODAUCTL, DURUM) "
                                      "VALUES (:R, 'Zeynep Veli', :O, 0, 'C')"),
                       {{QStringLiteral("R"), k}, {QStringLiteral("O"), beraberOda}});
        o.satir(k, QStringLiteral("01"), QStringLiteral("-300"));
        // One charge of -300 and one line of +300, coded 92 when ACENTA pays and 90 otherwise, so
        // the folio nets to zero.
        o.satir(k, odeyen == QLatin1String("ACENTA") ? QStringLiteral("92") : QStringLiteral("90"), QStringLiteral("300"));
        // the guest leaves `erken` days before the booked departure; the program date then
        // comes to that departure
        const auto gun = [&](const QDate& d) {
            o.c().exec(QStringLiteral("UPDATE PTARIH SET TARIH = :T"), {{QStringLiteral("T"), d}});
        };
        // Moves the program date back by `erken` days before the check-out. With erken 2, the
        // check-out is dated two days before the booked departure.
        gun(o.gun.addDays(-erken));
        {
            kp::ui::ScriptedMessages m;
            m.answerYes();
            // The check-out runs under a scoped yes answer, before any guest takes the rooms.
            QVERIFY(CikisIslemi(*o.dm, k, FolyoKipi::Konaklama));
        }
        // The program date returns to the booked departure, the date on which the undo is judged.
        gun(o.gun);
        const auto iceriGir = [&](const QString& oda) {
            o.konaklama(oda, QStringLiteral("Yeni Misafir"), o.gun, 2);
        };
        if (!icerdeOda.isEmpty())
            iceriGir(icerdeOda);
        // Snapshot of the stay, companion, room and account rows plus the LOG count. A refused
        // undo must leave all of them unchanged, with no log row added.
        const auto resim = [&] {
            return o.resim({QStringLiteral("SELECT ID, DURUM FROM REZERVAS ORDER BY ID"),
                            QStringLiteral("SELECT ID, DURUM FROM BERABER ORDER BY ID"),
                            QStringLiteral("SELECT ODANO, ODURUM, TEMIZ FROM ODAOZELLIK ORDER BY ODANO"),
                            QStringLiteral("SELECT ID, TARIH, BORC FROM CARIISL ORDER BY ID"),
                            QStringLiteral("SELECT COUNT(*) FROM LOG")});
        };
        QString once = resim();

        Tfcout f;
        f.show();
        QVERIFY(o.dm->tcheckin.locate(QStringLiteral("ID"), k));
        kp::test::SoruArasinda m;
        m.answerYes();
        // The "oda" hook checks a guest into 101 while the question is up and retakes the
        // snapshot, so the refusal is compared with the state that includes the other desk's
        // write.
        if (arada == QLatin1String("oda"))
            m.is = [&] {
                iceriGir(QStringLiteral("101"));
                once = resim();
            };
        else if (arada == QLatin1String("cari"))
            m.is = [&] {
                // Back-dates the account posting to the day before the program date while the
                // question is up. It is then no longer of the program date, and
                // DegismisKayitMesaji is expected.
                o.c().exec(QStringLiteral("UPDATE CARIISL SET TARIH = :T"), {{QStringLiteral("T"), o.gun.addDays(-1)}});
                once = resim();
            };
        // The undo is driven through the BtnGeriAl button on the located row k.
        f.findChild<QPushButton*>(QStringLiteral("BtnGeriAl"))->click();
        QCOMPARE(m.texts(), mesajlar);
        const auto durum = [&](const QString& sql) {
            return o.c().scalar(sql, {{QStringLiteral("I"), k}}).toString();
        };
        // Accepted undo: the stay is C again, no companion is left out of C, the posting is
        // deleted and k leaves the list.
        if (geriAlindi) {
            QCOMPARE(durum(QStringLiteral("SELECT DURUM FROM REZERVAS WHERE ID = :I")), QStringLiteral("C"));
            QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM BERABER WHERE DURUM <> 'C'")), 0);
            QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM CARIISL")), 0);
            QVERIFY(!kimlikler(o.dm->tcheckin).contains(k));
        } else {
            QCOMPARE(resim(), once);
        }
        // Whether accepted or refused, no transaction may be left open.
        QVERIFY(!o.c().inTransaction());
    }

    // A party sharing one room ("Aynı": the stay's persons and a companion beside them),
    // checked in through the reservation list into a two-bed room and checked out on its
    // departure day by mistake, is taken back into the room while nobody is in house there;
    // once the room was let again since, the undo is refused and writes nothing.
    void coutGeriAlAyniOda_data() {
        QTest::addColumn<int>("kisi");            // KKKALACAK of the stay, one companion beside it
        QTest::addColumn<bool>("yenidenVerildi"); // a guest checked into the room after the check-out
        QTest::addColumn<QStringList>("mesajlar");
        const QStringList alindi{CikisGeriAlSorusu, CikisGeriAlindiMesaji};
        // With two persons in a two-bed room and nobody in house, the undo goes through.
        QTest::newRow("cift, bos oda") << 2 << false << alindi;
        QTest::newRow("uc kisi bir yakin, bos oda") << 3 << false << alindi;
        // With the room let again after the check-out, there are too few beds, and the undo is
        // refused with YatakAzMesaji.
        QTest::newRow("cift, oda yeniden verilmis (koruma)") << 2 << true << QStringList{YatakAzMesaji};
    }
    void coutGeriAlAyniOda() {
        QFETCH(int, kisi);
        QFETCH(bool, yenidenVerildi);
        QFETCH(QStringList, mesajlar);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        // Room 101 starts BOŞ, so the check-in below fills it.
        o.oda(QStringLiteral("101"), QStringLiteral("BOŞ"));
        const QDate giris = o.gun.addDays(-2);
        const auto gun = [&](const QDate& d) {
            o.c().exec(QStringLiteral("UPDATE PTARIH SET TARIH = :T"), {{QStringLiteral("T"), d}});
        };
        const qint64 k = o.konaklama(QStringLiteral("101"), QStringLiteral("Ali Veli"), giris, 2, QStringLiteral("100"),
                                     QStringLiteral("R"));
        // Marks the booking GRUP 'T' with KKKALACAK persons; the companion below is the one beside
        // them.
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET GRUP = 'T', KKKALACAK = :K WHERE ID = :I"),
                   {{QStringLiteral("K"), kisi}, {QStringLiteral("I"), k}});
        // The companion is a reservation row (R) in the same room with the stay's dates. Its id is
        // kept to check its status after the undo.
        const qint64 es = o.c().insertReturningId(
            QStringLiteral("INSERT INTO BERABER (RFNO, ADSOYADI, ODANO, ODAUCTL, DURUM, KISINO, RGTAR, RCITAR) "
                           "VALUES (:R, 'Zeynep Veli', '101', 0, 'R', 1, :G, :C) RETURNING ID"),
            {{QStringLiteral("R"), k}, {QStringLiteral("G"), giris}, {QStringLiteral("C"), o.gun}});
        {
            kp::ui::ScriptedMessages m;
            // The program date is set to the arrival for the check-in from the list, then restored
            // to the departure for the check-out. This gives a check-out on the departure day.
            gun(giris);
            QVERIFY(ListedenGiris(*o.dm, GirisKaydiOku(o.c(), k), QString(), giris));
            gun(o.gun);
            m.answerYes();
            QVERIFY(CikisIslemi(*o.dm, k, FolyoKipi::Konaklama));
            // Exactly one message comes from the check-in and check-out together.
            QCOMPARE(m.texts().size(), 1);
        }
        if (yenidenVerildi)
            o.konaklama(QStringLiteral("101"), QStringLiteral("Yeni Misafir"), o.gun, 2);
        const auto resim = [&] {
            return o.resim({QStringLiteral("SELECT ID, DURUM, ODANO FROM REZERVAS ORDER BY ID"),
                            QStringLiteral("SELECT ID, DURUM, ODANO FROM BERABER ORDER BY ID"),
                            QStringLiteral("SELECT ODANO, ODURUM, TEMIZ FROM ODAOZELLIK ORDER BY ODANO")});
        };
        // The snapshot a refused undo must leave untouched.
        const QString once = resim();

        Tfcout f;
        f.show();
        QVERIFY(o.dm->tcheckin.locate(QStringLiteral("ID"), k));
        kp::ui::ScriptedMessages m;
        m.answerYes();
        f.findChild<QPushButton*>(QStringLiteral("BtnGeriAl"))->click();
        QCOMPARE(m.texts(), mesajlar);
        const auto durum = [&](const QString& tablo, qint64 id) {
            return o.c().scalar(QStringLiteral("SELECT DURUM FROM %1 WHERE ID = :I").arg(tablo), {{QStringLiteral("I"), id}})
                .toString();
        };
        if (yenidenVerildi) {
            QCOMPARE(resim(), once);
        } else {
            // After an accepted undo, both the stay and its companion read C and the room reads
            // DOLU.
            QCOMPARE(durum(QStringLiteral("REZERVAS"), k), QStringLiteral("C"));
            QCOMPARE(durum(QStringLiteral("BERABER"), es), QStringLiteral("C"));
            QCOMPARE(o.c().scalar(QStringLiteral("SELECT ODURUM FROM ODAOZELLIK WHERE ODANO = '101'")).toString(),
                     QStringLiteral("DOLU"));
            QVERIFY(!kimlikler(o.dm->tcheckin).contains(k));
        }
        QVERIFY(!o.c().inTransaction());
    }

    // "Fatura No Yaz ?" writes the number only while the stay still holds the one its box
    // opened on: another desk's number stays. A cancelled box stamps DEGISIKLIK alone.
    void coutFaturaNo_data() {
        QTest::addColumn<QString>("girilen");     // the box's answer; empty: cancelled
        QTest::addColumn<QString>("baskaMasa");   // the number another desk saves while the box is up
        QTest::addColumn<QString>("fatno");
        QTest::addColumn<QString>("degisiklik");
        QTest::addColumn<QStringList>("mesajlar");
        QTest::newRow("baska masa yazdi") << "A-11" << "B-77" << "B-77" << "masa2" << QStringList{DegismisKayitMesaji};
        QTest::newRow("iptal (koruma)") << "" << "" << "F-1" << "resepsiyon" << QStringList{};
    }
    void coutFaturaNo() {
        QFETCH(QString, girilen);
        QFETCH(QString, baskaMasa);
        QFETCH(QString, fatno);
        QFETCH(QString, degisiklik);
        QFETCH(QStringList, mesajlar);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        o.oda(QStringLiteral("101"));
        const qint64 k = o.konaklama(QStringLiteral("101"), QStringLiteral("Ali Veli"), o.gun.addDays(-2), 2,
                                     QStringLiteral("100"), QStringLiteral("G"));
        Tfcout f;
        f.show();
        QVERIFY(o.dm->tcheckin.locate(QStringLiteral("ID"), k));
        // Keeps the original text prompt hook. It is restored right after the action, before any
        // QCOMPARE can return early and leave the test hook in place.
        const MetinSorusu eski = MetinGirisi();
        QString acilan;
        // The replacement prompt records the value the box opened with. It may let a second
        // connection write meanwhile, then answers girilen, or cancels when girilen is empty.
        MetinGirisi() = [&](const QString&, const QString&, const QString& deger) -> std::optional<QString> {
            acilan = deger;
            if (!baskaMasa.isEmpty()) {
                // A separately named connection with the same settings stands in for another desk.
                // It writes FATNO and DEGISIKLIK while the box is up, and is closed before the
                // answer returns.
                kp::db::Connection ikinci(QStringLiteral("fatura_no_masa2"));
                ikinci.setSettings(db.settings());
                ikinci.setTag(1);
                ikinci.open();
                ikinci.exec(QStringLiteral("UPDATE REZERVAS SET FATNO = :F, DEGISIKLIK = 'masa2' WHERE ID = :I"),
                            {{QStringLiteral("F"), baskaMasa}, {QStringLiteral("I"), k}});
                ikinci.close();
            }
            if (girilen.isEmpty())
                return std::nullopt;
            return girilen;
        };
        kp::ui::ScriptedMessages m;
        // Runs the grid's "FaturaNoYaz1" action, which opens the prompt.
        f.grid()->findChild<QAction*>(QStringLiteral("FaturaNoYaz1"))->trigger();
        MetinGirisi() = eski;
        // The box must open on the stay's stored number F-1.
        QCOMPARE(acilan, QStringLiteral("F-1"));
        QCOMPARE(m.texts(), mesajlar);
        const auto kolon = [&](const QString& ad) {
            return o.c().scalar(QStringLiteral("SELECT %1 FROM REZERVAS WHERE ID = :I").arg(ad), {{QStringLiteral("I"), k}})
                .toString();
        };
        // When another desk wrote, B-77 and masa2 remain and DegismisKayitMesaji is shown. When
        // the box is cancelled, F-1 stays and DEGISIKLIK becomes 'resepsiyon' with no message.
        QCOMPARE(kolon(QStringLiteral("FATNO")), fatno);
        QCOMPARE(kolon(QStringLiteral("DEGISIKLIK")), degisiklik);
        // the list shows the stay as stored
        QCOMPARE(o.dm->tcheckin.value(QStringLiteral("ID")).toLongLong(), k);
        // The list's current row is still k and shows the number as stored.
        QCOMPARE(o.dm->tcheckin.value(QStringLiteral("FATNO")).toString(), fatno);
    }

    void topluCikisPenceresi() {
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        o.oda(QStringLiteral("101"));
        o.oda(QStringLiteral("102"));
        // A stay with no lines and a debtor of -10, both in house.
        const qint64 kapali = o.konaklama(QStringLiteral("101"), QStringLiteral("Kapalı"), o.gun.addDays(-2), 2);
        const qint64 borclu = o.konaklama(QStringLiteral("102"), QStringLiteral("Borçlu"), o.gun.addDays(-2), 2);
        o.satir(borclu, QStringLiteral("01"), QStringLiteral("-10"));
        TFTopluCheckOut f;
        f.Hazirla();
        // Only the stay without a balance is offered for bulk check-out.
        QCOMPARE(kimlikler(f.QTOPLU), QList<qint64>{kapali});
        kp::ui::ScriptedMessages m;
        m.answerYes();
        // The check-out button is confirmed with yes.
        f.findChild<QPushButton*>(QStringLiteral("BtnCikart"))->click();
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT DURUM FROM REZERVAS WHERE ID = :I"), {{QStringLiteral("I"), kapali}})
                     .toString(),
                 QStringLiteral("G"));
        // Room 102 stays DOLU, since its debtor was not checked out.
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT ODURUM FROM ODAOZELLIK WHERE ODANO = '102'")).toString(),
                 QStringLiteral("DOLU"));
        // Only when KESTANE_EKRAN is set: a second window is prepared, shown, given 50 ms to
        // paint, and its image saved to that path.
        if (!qEnvironmentVariableIsEmpty("KESTANE_EKRAN")) {
            TFTopluCheckOut g;
            g.Hazirla();
            g.show();
            QTest::qWait(50);
            g.grab().save(qEnvironmentVariable("KESTANE_EKRAN"));
        }
    }
};

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(tst_KonakListeler)
#include "tst_konaklistler.moc"
