// The printed invoice: a saved invoice goes through the chooser's "Fatura" template and the
// direct "FATURA.FR3"; the PDF holds the seller, number, buyer, lines, VAT per rate, tax,
// totals and the amount in words. The cash approval's preview lists the shown invoices.
#include "tests/fixtures/testdb.h"
#include "tests/accounts/fatura_ortami.h"

#include "accounts/faturaliste.h"
#include "accounts/faturayazdir.h"
#include "platform/report/report.h"
#include "platform/sys/paths.h"
#include "platform/ui/scripted_messages.h"
#include "hotel/cikti.h"
#include "tests/fixtures/secici_onizleme.h"
#include "hotel/yardimci.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest/QtTest>

namespace {

class YaziciVekili : public kp::report::PrinterBackend {
public:
    QStringList printers() const override { return {QStringLiteral("Kasa")}; }
    QString defaultPrinter() const override { return QStringLiteral("Kasa"); }
    bool print(const kp::report::Document& doc, const QString&) override {
        *basilan = doc.pageTexts().join(QLatin1Char('\n'));
        return true;
    }
    std::shared_ptr<QString> basilan = std::make_shared<QString>();
};

// The text of a PDF as a reader of the paper sees it (poppler's pdftotext).
QString pdfMetni(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class tst_faturayazdir : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void invoicePdf();
    void directPrintAndApprovalPreview();
};

void tst_faturayazdir::invoicePdf() {
    KP_REQUIRE_DB(db);
    kp::sys::Paths::setProgramFolder(db.tempPath());
    FaturaOrtami o(db);
    db.conn().exec(QStringLiteral("UPDATE sirketler SET UNVAN = 'Kestane Otel Turizm A.Ş.', IL = 'Bursa'"));
    db.conn().exec(QStringLiteral("INSERT INTO sirketler (SirketAdi, UNVAN, IL) SELECT 'KESTANE', 'Kestane Otel Turizm A.Ş.', 'Bursa' "
                                  "WHERE NOT EXISTS (SELECT 1 FROM sirketler)"));
    db.conn().exec(QStringLiteral("UPDATE sirketler SET MersisNo = '0111222233334444', TicaretSicilNo = 'BURSA-12345'"));
    oturum().AktifKullanici.SirketAdi = QStringLiteral("KESTANE");
    FaturaBasligi b = FaturaOrtami::baslik();
    b.Note = QStringLiteral("Oda 101 <konaklama> & kahvaltı");
    b.MersisNo = QStringLiteral("0999888877776666");
    b.TicaretSicilNo = QStringLiteral("MUGLA-777");
    const FaturaKayitSonucu r = o.kaydet(b, {FaturaOrtami::satir("Konaklama 3 gece", "10", "3", "1224", "2"),
                                             FaturaOrtami::satir("Minibar", "20", "1", "120")});
    QVERIFY2(r.kaydedildi, qPrintable(r.mesaj));

    kp::ui::ScriptedMessages msgs;
    kp::report::Document belge;
    bool goruldu = false;
    // The chooser opens on the key's first template: "Fatura".
    SeciciOnizlemesi([&] {
        kp::report::setPreviewHandler([&](const kp::report::Document& d, QWidget*) {
            belge = d;
            goruldu = true;
        });
        FaturaYazdir(b.FaturaNo);
    });
    QVERIFY2(goruldu, qPrintable(msgs.texts().join('\n')));
    QVERIFY(!o.dm->QYFAT.isOpen() && !o.dm->QYFATICI.isOpen());
    // the hotel's registry numbers with the hotel, the buyer's with the buyer
    const QString sayfa = belge.pageTexts().join('\n');
    const qsizetype sayin = sayfa.indexOf(QStringLiteral("SAYIN"));
    QVERIFY(sayin > 0);
    for (const char* otelin : {"0111222233334444", "BURSA-12345"})
        QVERIFY2(sayfa.indexOf(QLatin1String(otelin)) >= 0 && sayfa.indexOf(QLatin1String(otelin)) < sayin, otelin);
    for (const char* alicinin : {"0999888877776666", "MUGLA-777"})
        QVERIFY2(sayfa.indexOf(QLatin1String(alicinin)) > sayin, alicinin);

    const QString pdf = QDir(db.tempPath()).filePath(QStringLiteral("fatura.pdf"));
    QVERIFY(belge.writePdf(pdf));
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed");
    const QString metin = pdfMetni(pdf).simplified();
    const QString yaziyla = db.conn().scalar(QStringLiteral("SELECT YaziylaTutar FROM EFATURA")).toString();
    const QString genel = kp::Para::fromVariant(db.conn().scalar(QStringLiteral("SELECT GenelToplam FROM EFATURA"))).toString();
    QVERIFY(!yaziyla.isEmpty());
    for (const QString& beklenen : {QStringLiteral("Kestane Otel Turizm A.Ş."), QStringLiteral("FATURA"),
                                    QStringLiteral("EAF2025000000001"), QStringLiteral("15.06.2025"), QStringLiteral("10:30"),
                                    QStringLiteral("Ahmet Kaya"), QStringLiteral("TCKN: 11111111111"),
                                    QStringLiteral("Konaklama 3 gece"), QStringLiteral("Minibar"),
                                    QStringLiteral("Hesaplanan KDV (%10)"), QStringLiteral("Hesaplanan KDV (%20)"),
                                    QStringLiteral("Konaklama Vergisi 65,57 TL"), QStringLiteral("Ödenecek Tutar ") + genel + QStringLiteral(" TL"),
                                    QStringLiteral("Yalnız: ") + yaziyla.simplified(),
                                    QStringLiteral("Oda 101 <konaklama> & kahvaltı"), QStringLiteral("Sayfa 1 / 1")})
        QVERIFY2(metin.contains(beklenen), qPrintable(beklenen + QStringLiteral("\n---\n") + metin));
    QVERIFY(!metin.contains(QStringLiteral("%18")));
}

void tst_faturayazdir::directPrintAndApprovalPreview() {
    KP_REQUIRE_DB(db);
    kp::sys::Paths::setProgramFolder(db.tempPath());
    kp::sys::Paths::setExecutableName(QStringLiteral("kestane"));
    FaturaOrtami o(db);
    for (const char* no : {"EAF2025000000001", "EAF2025000000002"})
        QVERIFY(o.kaydet(FaturaOrtami::baslik(QString::fromLatin1(no)), {FaturaOrtami::satir("Oda", "10", "1", "112")}).kaydedildi);
    kp::ui::ScriptedMessages msgs;

    // YAZICIBUL "1": the fixed template on the remembered printer, no dialog.
    IniYaz(QStringLiteral("YAZICIBUL"), QStringLiteral("1"));
    ProgramIniYaz(QStringLiteral("Yazicilar"), QStringLiteral("FATURA.FR3"), QStringLiteral("Kasa"));
    auto vekil = std::make_unique<YaziciVekili>();
    auto basilan = vekil->basilan;
    kp::report::setPrinterBackend(std::move(vekil));
    FaturaYazdir(QStringLiteral("EAF2025000000002"));
    kp::report::setPrinterBackend(nullptr);
    IniYaz(QStringLiteral("YAZICIBUL"), QStringLiteral("0"));
    QVERIFY2(basilan->contains(QStringLiteral("EAF2025000000002")), qPrintable(*basilan + msgs.texts().join('\n')));
    QVERIFY(!basilan->contains(QStringLiteral("EAF2025000000001")));

    // The approval's preview: the rows the list shows, in its order.
    QStringList sayfalar;
    kp::report::setPreviewHandler([&](const kp::report::Document& d, QWidget*) { sayfalar = d.pageTexts(); });
    TFEFaturaListe liste;
    kp::db::Dataset* ds = liste.dataset();
    ds->close();
    ds->setSql(QStringLiteral("SELECT * FROM EFATURA ORDER BY FaturaNo DESC"));
    ds->open();
    FaturaOnayListesiOnizle(liste);
    kp::report::setPreviewHandler({});
    const QString t = sayfalar.join('\n');
    QVERIFY2(t.indexOf(QStringLiteral("EAF2025000000002")) < t.indexOf(QStringLiteral("EAF2025000000001")), qPrintable(t));
    QVERIFY(t.contains(QStringLiteral("Toplam (2 fatura)")));
    QVERIFY2(msgs.shown().isEmpty(), qPrintable(msgs.texts().join('\n')));
}

QTEST_MAIN(tst_faturayazdir)
#include "tst_faturayazdir.moc"
