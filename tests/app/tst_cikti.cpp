// Printing from the windows: the chooser's list, the hand-over of the grid's rows and filter
// text, the per-program hand-over row, direct printing with a printer stand-in and the
// messages for templates that cannot be used.
#include "tests/fixtures/testdb.h"
#include "tests/app/kabuk_ortami.h"

#include "platform/db/schema_runner.h"
#include "platform/report/report.h"
#include "platform/sys/paths.h"
#include "platform/ui/scripted_messages.h"
#include "schema/schemas.h"
#include "hotel/cikti.h"
#include "hotel/dms.h"
#include "hotel/oturum.h"
#include "hotel/yardimci.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest/QtTest>

using kp::db::Dataset;

namespace {

// Builds the shared setup for one test: the program folder is pointed at the database's temporary
// folder, the hotel and directory schemas are applied, a data module is made on that connection,
// the session is reset with report rights granted, and a "rapor" folder is created for template
// files. The destructor clears the global hooks the tests install.
struct Ortam {
    explicit Ortam(kp::test::TestDb& db) : db(db) {
        // Templates written by sablon land in db.tempPath()/rapor, and the template messages name
        // them relative to this folder as "rapor/992.fr3".
        kp::sys::Paths::setProgramFolder(db.tempPath());
        kp::sys::Paths::setExecutableName(QStringLiteral("kestane"));
        db.applySchemas({&kestane::schema::hotelSchema(), &kestane::schema::directorySchema()});
        dm = std::make_unique<TDMSTOK>(&db.conn(), &db.conn());
        // Resetting the session first means no user, rights or session key from an earlier test
        // carries over before RAPOR is granted.
        oturum() = Oturum{};
        oturum().AktifKullanici.RAPOR = true;
        QDir(db.tempPath()).mkpath(QStringLiteral("rapor"));
        db.conn().exec(QStringLiteral("DELETE FROM RAPOR"));   // each test lists its own rows
    }
    // The preview handlers the tests install capture local variables by reference, so they are
    // cleared here before those locals go out of scope. The printer backend and session key are
    // reset so the next test starts without them.
    ~Ortam() {
        kp::report::setPreviewHandler({});
        kp::report::setPrinterBackend(nullptr);
        OturumAnahtariAta(QString());
    }
    // Inserts one RAPOR row: the displayed name goes in RAPOR, the lookup key in ACIKLAMA, the
    // list order in SIRA, and GOSTER 0 hides the row from the chooser.
    void rapor(int id, const QString& ad, const QString& anahtar, int sira, int goster = 1) {
        db.conn().exec(QStringLiteral("INSERT INTO RAPOR (ID, RAPOR, ACIKLAMA, SIRA, GOSTER) VALUES (:I, :R, :A, :S, :G)"),
                       {{QStringLiteral("I"), id}, {QStringLiteral("R"), ad}, {QStringLiteral("A"), anahtar},
                        {QStringLiteral("S"), sira}, {QStringLiteral("G"), goster}});
    }
    // Writes the template as UTF-8 under db.tempPath()/rapor/ad, where the chooser and RaporOnIzle
    // look for "<id>.fr3" or the given file name.
    void sablon(const QString& ad, const QString& metin) {
        QFile f(QDir(db.tempPath()).filePath(QStringLiteral("rapor/") + ad));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(metin.toUtf8());
    }
    kp::test::TestDb& db;
    std::unique_ptr<TDMSTOK> dm;
};

QString sablonMetni(const QString& govde) { return kp::report::Template::headerLine() + QLatin1Char('\n') + govde; }

// Printers that exist only in the test; prints are noted, not made.
class YaziciVekili : public kp::report::PrinterBackend {
public:
    // Holds a fixed list of printer names. An empty list stands for a machine with no printer
    // installed.
    explicit YaziciVekili(QStringList adlar) : adlar_(std::move(adlar)) {}
    QStringList printers() const override { return adlar_; }
    // Returns the first name, or an empty QString when the list is empty.
    QString defaultPrinter() const override { return adlar_.value(0); }
    // Records the printer name with the document's page texts joined by newlines instead of
    // printing, and always reports success.
    bool print(const kp::report::Document& doc, const QString& yazici) override {
        basilanlar->push_back({yazici, doc.pageTexts().join(QLatin1Char('\n'))});
        return true;
    }
    // Held through a shared_ptr so the test keeps a handle to the record after the backend itself
    // is moved into setPrinterBackend.
    std::shared_ptr<QList<QPair<QString, QString>>> basilanlar = std::make_shared<QList<QPair<QString, QString>>>();

private:
    QStringList adlar_;
};

} // namespace

class tst_cikti : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void chooserList();
    void chooserKeys_data();
    void chooserKeys();
    void chooserAfterEditor();
    void gridRowsAndRawFilter();
    void handOverPerProgram();
    void directPrint();
    void templateProblems_data();
    void templateProblems();
};

// Rows 901 to 903 are inserted out of order and listed in SIRA order as "ID: key / name". Row 904
// has GOSTER 0 and is left out. Row 905's key "Denemeler" does not match "Deneme", so the key is
// not treated as a prefix. The first listed id is selected.
void tst_cikti::chooserList() {
    KP_REQUIRE_DB(db);
    Ortam o(db);
    o.rapor(903, QStringLiteral("Üçüncü"), QStringLiteral("Deneme"), 3);
    o.rapor(901, QStringLiteral("Birinci"), QStringLiteral("Deneme"), 1);
    o.rapor(902, QStringLiteral("İkinci"), QStringLiteral("Deneme"), 2);
    o.rapor(904, QStringLiteral("Gizli"), QStringLiteral("Deneme"), 0, 0);
    o.rapor(905, QStringLiteral("Başka"), QStringLiteral("Denemeler"), 1);
    TFCIKTI f;
    RaporIstegi istek(QStringLiteral("Deneme"));
    f.Hazirla(istek);
    QCOMPARE(f.P_BASLIK->text(), QStringLiteral("Deneme"));
    QCOMPARE(f.windowTitle(), QStringLiteral("Çıktı Seçimi"));
    QCOMPARE(f.Ogeler(), (QStringList{QStringLiteral("901: Deneme / Birinci"), QStringLiteral("902: Deneme / İkinci"),
                                      QStringLiteral("903: Deneme / Üçüncü")}));
    QCOMPARE(f.SeciliId(), 901);
    // A caller's own separator, or none.
    istek.raporAdiGoster = false;
    // With raporAdiGoster off, each item drops the " / name" part and keeps only "ID: key".
    f.Hazirla(istek);
    QCOMPARE(f.Ogeler().first(), QStringLiteral("901: Deneme"));

    // An empty list: the preview does nothing.
    kp::ui::ScriptedMessages msgs;
    bool onizlendi = false;
    kp::report::setPreviewHandler([&](const kp::report::Document&, QWidget*) { onizlendi = true; });
    // An unknown key gives an empty list. OnIzleme then neither calls the preview handler nor
    // shows a message.
    f.Hazirla(RaporIstegi(QStringLiteral("Yok")));
    QVERIFY(f.Ogeler().isEmpty());
    f.OnIzleme();
    QVERIFY(!onizlendi);
    QVERIFY(msgs.shown().isEmpty());
}

// Each row pairs a stored key with the key a window asks for. Matching ignores case under Turkish
// rules: "İptalListe" is found as "iptalliste" and "AylıkRack" as "AYLIKRACK". The "quote" row
// checks that an apostrophe in the key still finds the row.
void tst_cikti::chooserKeys_data() {
    QTest::addColumn<QString>("kayitli");
    QTest::addColumn<QString>("istenen");
    QTest::newRow("quote") << QStringLiteral("Ali'nin listesi") << QStringLiteral("Ali'nin listesi");
    QTest::newRow("turkish") << QStringLiteral("İptalListe") << QStringLiteral("İptalListe");
    QTest::newRow("turkish fold") << QStringLiteral("İptalListe") << QStringLiteral("iptalliste");
    QTest::newRow("dotless") << QStringLiteral("AylıkRack") << QStringLiteral("AYLIKRACK");
}

void tst_cikti::chooserKeys() {
    QFETCH(QString, kayitli);
    QFETCH(QString, istenen);
    KP_REQUIRE_DB(db);
    Ortam o(db);
    o.rapor(990, QStringLiteral("Liste"), kayitli, 1);
    TFCIKTI f;
    f.Hazirla(RaporIstegi(istenen));
    // The listed item shows the stored spelling of the key, not the requested one.
    QCOMPARE(f.Ogeler(), QStringList{QStringLiteral("990: %1 / Liste").arg(kayitli)});
}

// Back from "Tasarım Yap" the chooser, already on screen, lists its templates as readable
// options: each shown at its full height, the window no smaller than before.
void tst_cikti::chooserAfterEditor() {
    KP_REQUIRE_DB(db);
    Ortam o(db);
    o.rapor(991, QStringLiteral("Cari Listesi"), QStringLiteral("CariListe"), 1);
    TFCIKTI f;
    f.Hazirla(RaporIstegi(QStringLiteral("CariListe")));
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    const int yukseklik = f.height();
    // The zero-delay timer fires once an event loop runs inside TasarimYap and closes whatever
    // modal widget is active then. With no modal widget open, it does nothing.
    QTimer::singleShot(0, [] {
        if (QWidget* d = QApplication::activeModalWidget())
            d->close();
    });
    f.TasarimYap();
    // Gives pending events a short time to run before the list and sizes are checked.
    QTest::qWait(50);
    QCOMPARE(f.Ogeler(), QStringList{QStringLiteral("991: CariListe / Cari Listesi")});
    QVERIFY2(f.height() >= yukseklik, qPrintable(QStringLiteral("%1 < %2").arg(f.height()).arg(yukseklik)));
    for (QRadioButton* r : f.findChildren<QRadioButton*>()) {
        QVERIFY(r->isVisible());
        QVERIFY2(r->height() >= r->sizeHint().height(),
                 qPrintable(QStringLiteral("%1: %2 < %3").arg(r->text()).arg(r->height()).arg(r->sizeHint().height())));
    }
}

void tst_cikti::gridRowsAndRawFilter() {
    KP_REQUIRE_DB(db);
    Ortam o(db);
    // The names contain "like", " is " and "%" so that the filter text built from them carries
    // SQL-like words and a wildcard.
    for (const char* ad : {"Ali like %50", "Ayşe", "Mehmet is here", "Zeynep"})
        db.conn().exec(QStringLiteral("INSERT INTO KARALISTE (ADSOYADI) VALUES (:A)"), {{QStringLiteral("A"), QString::fromUtf8(ad)}});
    o.rapor(990, QStringLiteral("Kara Liste"), QStringLiteral("KARALISTE"), 1);
    o.sablon(QStringLiteral("990.fr3"), sablonMetni(QStringLiteral(
        "<p>Süzgeç: {{DBQRaporSecenek.ACIKLAMA}}</p>{{#each DBQKaraLis}}<p>[{{DBQKaraLis.ADSOYADI}}]</p>{{/each}}"
        "<p>{{count DBQKaraLis}} kayıt</p>")));
    Dataset& q = o.dm->QKaraLis;
    q.setSql(QStringLiteral("SELECT * FROM KARALISTE ORDER BY ADSOYADI"));
    q.open();
    q.setRecNo(1);
    // The grid shows rows 2 and 0 (its own filter and order); its filter text holds "like",
    // " is " and "%".
    const QString filtre = QStringLiteral("(ADSOYADI LIKE '%like %5%') OR (ADSOYADI LIKE '% is %')");
    RaporIstegi istek(QStringLiteral("KARALISTE"));
    // Hands over the dataset under the name the template uses, the grid's row indexes in display
    // order, and its filter text. With the ORDER BY above, rows are Ali(0), Ayşe(1), Mehmet(2),
    // Zeynep(3), so {2, 0} prints Mehmet then Ali, and the count reads 2, not 4.
    istek.liste(QStringLiteral("DBQKaraLis"), q, {2, 0}, filtre);
    QStringList sayfalar;
    kp::report::setPreviewHandler([&](const kp::report::Document& d, QWidget*) { sayfalar = d.pageTexts(); });
    kp::ui::ScriptedMessages msgs;
    {
        // The chooser is scoped so it is destroyed before the results are checked.
        TFCIKTI f;
        f.Hazirla(istek);
        f.OnIzleme();
    }
    QVERIFY2(msgs.shown().isEmpty(), qPrintable(msgs.texts().join(QLatin1Char('\n'))));
    QCOMPARE(sayfalar.size(), 1);
    QVERIFY2(sayfalar[0].contains(QStringLiteral("[Mehmet is here]\n[Ali like %50]\n2 kayıt")), qPrintable(sayfalar[0]));
    // The filter text reaches the template unchanged as DBQRaporSecenek.ACIKLAMA.
    QVERIFY(sayfalar[0].contains(QStringLiteral("Süzgeç: ") + filtre));
    QCOMPARE(q.recNo(), 1);
    // The same text is stored in RAPORSECENEK under the current session key.
    QCOMPARE(db.conn().scalar(QStringLiteral("SELECT ACIKLAMA FROM RAPORSECENEK WHERE OTURUM = :O"),
                              {{QStringLiteral("O"), OturumAnahtari()}}).toString(), filtre);
}

// Each session key has its own RAPORSECENEK row holding the total and filter text handed to the
// template, so two desks do not see each other's values.
void tst_cikti::handOverPerProgram() {
    KP_REQUIRE_DB(db);
    Ortam o(db);
    o.sablon(QStringLiteral("991.fr3"), sablonMetni(QStringLiteral("<p>Toplam: {{DBQRaporSecenek.TOPLAM}} {{DBQRaporSecenek.ACIKLAMA}}</p>")));
    QStringList sayfalar;
    kp::report::setPreviewHandler([&](const kp::report::Document& d, QWidget*) { sayfalar = d.pageTexts(); });
    kp::ui::ScriptedMessages msgs;

    OturumAnahtariAta(QStringLiteral("masa-1"));
    RaporIstegi birinci(QStringLiteral("BeyKonYaz"));
    birinci.secenek.TOPLAM = kp::Para::fromInt(1250);
    birinci.filtre(QStringLiteral("Ali"));
    RaporOnIzle(QStringLiteral("991.fr3"), birinci);
    // fromInt(1250) is shown with Turkish grouping as "1.250,00", followed by the filter text.
    QVERIFY(sayfalar.value(0).contains(QStringLiteral("Toplam: 1.250,00 Ali")));

    OturumAnahtariAta(QStringLiteral("masa-2"));
    RaporIstegi ikinci(QStringLiteral("BeyKonYaz"));
    ikinci.secenek.TOPLAM = kp::Para::fromInt(80);
    RaporOnIzle(QStringLiteral("991.fr3"), ikinci);
    QVERIFY2(sayfalar.value(0).contains(QStringLiteral("Toplam: 80,00")), qPrintable(sayfalar.value(0)));
    QVERIFY(!sayfalar.value(0).contains(QStringLiteral("Ali")));

    // The first desk prints again without a total: its own left-over value.
    OturumAnahtariAta(QStringLiteral("masa-1"));
    // A request with no total or filter is given masa-1's stored row, so the earlier values appear
    // again. The count check shows one row per key, overwritten rather than added.
    RaporOnIzle(QStringLiteral("991.fr3"), RaporIstegi(QStringLiteral("BeyKonYaz")));
    QVERIFY(sayfalar.value(0).contains(QStringLiteral("Toplam: 1.250,00 Ali")));
    QCOMPARE(db.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM RAPORSECENEK WHERE OTURUM IN ('masa-1', 'masa-2')")).toInt(), 2);
    QVERIFY(msgs.shown().isEmpty());
}

void tst_cikti::directPrint() {
    KP_REQUIRE_DB(db);
    Ortam o(db);
    o.sablon(QStringLiteral("BEYANNAME.FR3"), sablonMetni(QStringLiteral("<p>Beyanname</p>")));
    auto vekil = std::make_unique<YaziciVekili>(QStringList{QStringLiteral("Kat1"), QStringLiteral("Kat2")});
    // The record is taken before the backend is moved away.
    auto basilanlar = vekil->basilanlar;
    kp::report::setPrinterBackend(std::move(vekil));
    kp::ui::ScriptedMessages msgs;
    const QString dosya = QStringLiteral("BEYANNAME.FR3");
    RaporIstegi istek(QStringLiteral("BeyKonYaz"));

    // Cancelled at the question: nothing printed, an empty remembered value, asked again next time.
    // The printer offered is read in the dialog and checked after it, so a failure ends the test
    // at once instead of leaving the dialog open (kept by the waiting timer, which outlives the
    // test when no dialog opens).
    const auto sunulan = std::make_shared<QString>();
    // The dialog is driven by dialogGelince, and the printer it offers first is the backend's
    // first name, "Kat1".
    dialogGelince<TFYaziciSec>([sunulan](TFYaziciSec& d) {
        *sunulan = d.cmbYazici->currentText();
        d.BtnKapat->click();
    });
    QVERIFY(!RaporYazdir(dosya, istek));
    QCOMPARE(*sunulan, QStringLiteral("Kat1"));
    QVERIFY(basilanlar->isEmpty());
    // The "#yok#" default coming back as an empty string shows that cancelling stored an empty
    // value for this file.
    QCOMPARE(ProgramIniOku(QStringLiteral("Yazicilar"), dosya, QStringLiteral("#yok#")), QString());

    dialogGelince<TFYaziciSec>([](TFYaziciSec& d) {
        // Index 1 selects "Kat2".
        d.cmbYazici->setCurrentIndex(1);
        d.BtnYazdir->click();
    });
    QVERIFY(RaporYazdir(dosya, istek));
    QCOMPARE(basilanlar->size(), 1);
    QCOMPARE(basilanlar->at(0).first, QStringLiteral("Kat2"));
    QVERIFY(basilanlar->at(0).second.contains(QStringLiteral("Beyanname")));

    // Remembered: printed with no dialog (a dialog would wait for an answer that never comes).
    QVERIFY(RaporYazdir(dosya, istek));
    QCOMPARE(basilanlar->size(), 2);
    QCOMPARE(basilanlar->at(1).first, QStringLiteral("Kat2"));

    // The remembered printer is gone: asked again, and the new choice remembered.
    ProgramIniYaz(QStringLiteral("Yazicilar"), dosya, QStringLiteral("Eski Yazıcı"));
    dialogGelince<TFYaziciSec>([](TFYaziciSec& d) { d.BtnYazdir->click(); });
    QVERIFY(RaporYazdir(dosya, istek));
    QCOMPARE(basilanlar->at(2).first, QStringLiteral("Kat1"));
    QCOMPARE(ProgramIniOku(QStringLiteral("Yazicilar"), dosya, QString()), QStringLiteral("Kat1"));
    QVERIFY(msgs.shown().isEmpty());

    // No printer installed: "Yazdir" is disabled.
    kp::report::setPrinterBackend(std::make_unique<YaziciVekili>(QStringList{}));
    TFYaziciSec bos;
    QVERIFY(!bos.BtnYazdir->isEnabled());
}

void tst_cikti::templateProblems_data() {
    QTest::addColumn<QString>("metin");     // "-" : no file
    QTest::addColumn<QString>("mesaj");
    // "-" leaves the file unwritten, and the message gives its path relative to the program
    // folder.
    QTest::newRow("missing") << QStringLiteral("-") << QStringLiteral("Rapor şablonu bulunamadı: rapor/992.fr3");
    QTest::newRow("another format") << QStringLiteral("Oda;Misafir\n101;Ali Veli\n")
                                    << QStringLiteral("Rapor şablonu bu programın biçiminde değil");
    QTest::newRow("broken") << sablonMetni(QStringLiteral("<p>\n{{#each DBQKaraLis}}<p>\n"))
                            << QStringLiteral("rapor/992.fr3, satır 3: \"{{#each}}\" kapanmamış");
    QTest::newRow("unknown name") << sablonMetni(QStringLiteral("<p>{{DBQKARA.ADSOYADI}}</p>"))
                                  << QStringLiteral("rapor/992.fr3, satır 2: bilinmeyen ad \"DBQKARA\"");
}

// In every case OnIzleme shows exactly the expected message and the preview is never called.
void tst_cikti::templateProblems() {
    QFETCH(QString, metin);
    QFETCH(QString, mesaj);
    KP_REQUIRE_DB(db);
    Ortam o(db);
    o.rapor(992, QStringLiteral("Deneme"), QStringLiteral("Deneme"), 1);
    if (metin != QLatin1String("-"))
        o.sablon(QStringLiteral("992.fr3"), metin);
    bool onizlendi = false;
    kp::report::setPreviewHandler([&](const kp::report::Document&, QWidget*) { onizlendi = true; });
    kp::ui::ScriptedMessages msgs;
    TFCIKTI f;
    f.Hazirla(RaporIstegi(QStringLiteral("Deneme")));
    f.OnIzleme();
    QVERIFY(!onizlendi);
    QCOMPARE(msgs.texts(), QStringList{mesaj});
}

QTEST_MAIN(tst_cikti)
#include "tst_cikti.moc"
