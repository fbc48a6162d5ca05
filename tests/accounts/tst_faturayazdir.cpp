// The printed invoice: a saved invoice goes through the chooser's "Fatura" template and the
// direct "FATURA.FR3"; the PDF holds the seller, number, buyer, lines, VAT per rate, tax,
// totals and the amount in words. The cash approval's preview lists the shown invoices.
#include "tests/fixtures/testdb.h"
#include "tests/accounts/fatura_ortami.h"

#include "accounts/faturaliste.h"
#include "accounts/faturayazdir.h"
#include "accounts/sayioku.h"
#include "platform/report/report.h"
#include "platform/sys/paths.h"
#include "platform/ui/list_window.h"
#include "platform/ui/typed_boxes.h"
#include "platform/ui/scripted_messages.h"
#include "hotel/cikti.h"
#include "tests/fixtures/secici_onizleme.h"
#include "hotel/yardimci.h"

#include <QApplication>
#include <array>
#include <optional>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QtTest/QtTest>

namespace {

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
    void linesAddUpToTheInvoice_data();
    void linesAddUpToTheInvoice();
    void directPrintAndApprovalPreview();
    void listPrintAddsUp();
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

void tst_faturayazdir::linesAddUpToTheInvoice_data() {
    QTest::addColumn<QString>("fiyat");   // the price as typed, taxes included
    QTest::addColumn<int>("kdv");
    QTest::addColumn<int>("trz");
    QTest::addColumn<int>("satir");       // lines: line i holds i of the price
    QTest::addColumn<int>("ikinciKdv");   // the VAT rate of the even lines (-1: every line at kdv)
    for (const char* fiyat : {"1570.50", "0.01", "100.00", "99999.99"})
        for (int kdv : {0, 1, 8, 10, 18, 20})
            for (int trz : {0, 2})
                for (int satir : {1, 2, 3})
                    QTest::addRow("%s kdv%d trz%d %d satir", fiyat, kdv, trz, satir)
                        << QString::fromLatin1(fiyat) << kdv << trz << satir << -1;
    // two rates on one invoice, each with a kuruş of rounding to carry
    const struct {
        const char* fiyat;
        int kdv, ikinci, trz, satir;
    } ikiOran[] = {{"1570.50", 10, 20, 2, 2}, {"1570.50", 10, 20, 2, 3}, {"1570.50", 8, 1, 2, 3},
                   {"1570.50", 20, 0, 2, 2},  {"100.00", 10, 20, 2, 2},  {"100.00", 8, 1, 2, 3},
                   {"99999.99", 20, 0, 0, 3}, {"0.01", 20, 0, 2, 3}};
    for (const auto& r : ikiOran)
        QTest::addRow("%s kdv%d+%d trz%d %d satir", r.fiyat, r.kdv, r.ikinci, r.trz, r.satir)
            << QString::fromLatin1(r.fiyat) << r.kdv << r.trz << r.satir << r.ikinci;
}

void tst_faturayazdir::linesAddUpToTheInvoice() {
    QFETCH(QString, fiyat);
    QFETCH(int, kdv);
    QFETCH(int, trz);
    QFETCH(int, satir);
    QFETCH(int, ikinciKdv);
    KP_REQUIRE_DB(db);
    kp::sys::Paths::setProgramFolder(db.tempPath());
    FaturaOrtami o(db);
    QVector<FaturaSatiri> satirlar;
    auto oranOf = [&](int i) { return ikinciKdv >= 0 && i % 2 == 0 ? ikinciKdv : kdv; };   // the rate of line i
    for (int i = 1; i <= satir; ++i)
        satirlar << FaturaOrtami::satir(QStringLiteral("Oda %1").arg(i), qPrintable(QString::number(oranOf(i))),
                                        qPrintable(QString::number(i)), qPrintable(fiyat),
                                        qPrintable(QString::number(trz)));
    const FaturaKayitSonucu r = o.kaydet(FaturaOrtami::baslik(), satirlar);
    QVERIFY2(r.kaydedildi, qPrintable(r.mesaj));
    const kp::Para toplamFiyat = *kp::Para::parsePlain(fiyat) * (satir * (satir + 1) / 2);   // what the folio charged

    // Stored: the lines as computed (four decimals), the header at kuruş.
    auto& c = db.conn();
    QSqlQuery l = c.select(QStringLiteral("SELECT Miktar, Fiyat, KDVTutar, TRZMTUTAR, Tutar, KDVOran FROM EFATURAICI "
                                          "WHERE FaturaId = :I ORDER BY ID"), {{QStringLiteral("I"), QString::number(r.id)}});
    kp::Para satirNet, satirKdv, satirTrz;   // the lines' figures as the invoice prints them
    std::map<int, kp::Para> satirOranKdv;    // the same VAT by rate
    std::map<int, int> oranSatirlari;        // lines by rate
    QStringList satirTutarlari;
    while (l.next()) {
        const kp::Para tutar = kp::Para::fromVariant(l.value(4));
        QCOMPARE(tutar, kp::Para::fromVariant(l.value(0)).mul(kp::Para::fromVariant(l.value(1)), 4, kp::Para::Rounding::HalfEven));
        satirNet += tutar.rounded(2);
        satirKdv += kp::Para::fromVariant(l.value(2)).rounded(2);
        const int oran = int(kp::Para::fromVariant(l.value(5)).units() / 10000);
        satirOranKdv[oran] += kp::Para::fromVariant(l.value(2)).rounded(2);
        ++oranSatirlari[oran];
        satirTrz += kp::Para::fromVariant(l.value(3)).rounded(2);
        satirTutarlari << tutar.rounded(2).toString();
    }
    QCOMPARE(satirTutarlari.size(), satir);
    QSqlQuery h = c.select(QStringLiteral("SELECT Toplam, KDVTutar, TRZMTUTAR, GenelToplam, VergilerDahilToplam, YaziylaTutar, "
                                          "KDV1Tutar, KDV8Tutar, KDV10Tutar, KDV18Tutar, KDV20Tutar, KDV0Tutar "
                                          "FROM EFATURA WHERE ID = :I"), {{QStringLiteral("I"), r.id}});
    QVERIFY(h.next());
    auto baslik = [&h](int i) { return kp::Para::fromVariant(h.value(i)); };
    const kp::Para net = baslik(0), kdvTutar = baslik(1), trzTutar = baslik(2), genel = baslik(3);
    QCOMPARE(net, satirNet);                       // the lines add up to the net
    QCOMPARE(net + kdvTutar + trzTutar, genel);    // the net and the taxes to the grand total
    QCOMPARE(genel, toplamFiyat);                  // which is what the folio charged
    QCOMPARE(baslik(4), genel);
    QCOMPARE(h.value(5).toString(), YaziylaTutarBul(genel));
    // The kuruş of rounding goes to the VAT of a line; without VAT to a line's accommodation
    // tax; an invoice without either has none. So the lines add up to every figure of the header.
    const kp::Para fark = genel - satirNet - satirKdv - satirTrz;
    QVERIFY2(fark.units() >= -satir * 100 && fark.units() <= satir * 100, qPrintable(fark.toString()));
    QCOMPARE(fark, kp::Para());
    if (ikinciKdv < 0) {
        const int kdvKolonu = QList<int>{1, 8, 10, 18, 20}.indexOf(kdv);
        for (int k = 0; k < 5; ++k)
            QCOMPARE(baslik(6 + k), k == kdvKolonu ? kdvTutar : kp::Para());
    }
    QCOMPARE(baslik(11), kp::Para());
    // Each rate's column is the sum of its lines' VAT as printed (at kuruş), and, for a rate of
    // one line, the stored VAT summed by rate. (Several lines' four-decimal VAT may sum to a kuruş
    // beside their printed figures; the invoice adds up in its printed figures.)
    const QList<int> kolonOranlari{1, 8, 10, 18, 20, 0};   // KDV1Tutar ... KDV0Tutar
    QString oranSql;
    for (int oran : kolonOranlari)
        oranSql += QStringLiteral("SUM(CASE WHEN KDVOran = %1 THEN KDVTutar ELSE 0 END), ").arg(oran);
    QSqlQuery t = c.select(QStringLiteral("SELECT ") + oranSql + QStringLiteral("SUM(KDVTutar), SUM(TRZMTUTAR) "
                                                                             "FROM EFATURAICI WHERE FaturaId = :I"),
                           {{QStringLiteral("I"), QString::number(r.id)}});
    QVERIFY(t.next());
    kp::Para oranlarToplami;
    for (int k = 0; k < kolonOranlari.size(); ++k) {
        QCOMPARE(baslik(6 + k), satirOranKdv[kolonOranlari[k]]);
        if (oranSatirlari[kolonOranlari[k]] <= 1)
            QCOMPARE(baslik(6 + k), kp::Para::fromVariant(t.value(k)).rounded(2));
        oranlarToplami += baslik(6 + k);
    }
    QCOMPARE(oranlarToplami, kdvTutar);
    if (satir == 1) {
        QCOMPARE(kdvTutar, kp::Para::fromVariant(t.value(6)).rounded(2));
        QCOMPARE(trzTutar, kp::Para::fromVariant(t.value(7)).rounded(2));
    }
    if (kdv > 0) {
        QCOMPARE(kdvTutar, satirKdv + fark);
        QCOMPARE(trzTutar, satirTrz);
    } else {
        QCOMPARE(kdvTutar, kp::Para());
        QCOMPARE(trzTutar, satirTrz + fark);
        if (trz == 0)
            QCOMPARE(fark, kp::Para());
    }

    // Printed: the same figures, the lines' amounts adding up to "Mal / Hizmet Toplam Tutarı".
    kp::ui::ScriptedMessages msgs;
    const QStringList parcalar =
        SeciciOnizlemesi([] { FaturaYazdir(QStringLiteral("EAF2025000000001")); }).split(QLatin1Char('\n'));
    auto basili = [&parcalar](const QString& etiket) {   // the amount printed after its label, 0 when not printed
        const qsizetype i = parcalar.indexOf(etiket);
        if (i < 0 || i + 1 >= parcalar.size())
            return kp::Para();
        QString t = parcalar[i + 1];
        t.remove(QStringLiteral(" TL"));
        return kp::Para::parse(t).value_or(kp::Para::fromInt(-1));
    };
    QStringList basiliTutarlar;
    kp::Para basiliKdv, basiliTrz;
    std::map<int, kp::Para> basiliOranKdv;
    for (qsizetype i = 0; i + 5 < parcalar.size(); ++i) {
        if (parcalar[i] != QLatin1String("Adet"))
            continue;   // a line: Adet, then price, VAT %, VAT, tax and amount
        basiliKdv += *kp::Para::parse(parcalar[i + 3]);
        basiliOranKdv[parcalar[i + 2].toInt()] += *kp::Para::parse(parcalar[i + 3]);
        basiliTrz += *kp::Para::parse(parcalar[i + 4]);
        basiliTutarlar << parcalar[i + 5];
    }
    QCOMPARE(basiliTutarlar, satirTutarlari);
    QCOMPARE(basiliKdv, satirKdv);
    QCOMPARE(basiliTrz, satirTrz);
    QCOMPARE(basili(QStringLiteral("Mal / Hizmet Toplam Tutarı")), net);
    QCOMPARE(basili(QStringLiteral("Toplam KDV")), kdvTutar);
    if (kdv > 0 && ikinciKdv < 0)
        QCOMPARE(basili(QStringLiteral("Hesaplanan KDV (%%1)").arg(kdv)), kdvTutar);
    for (int k = 0; k + 1 < kolonOranlari.size(); ++k) {   // the printed lines of each rate add up to its figure
        const int oran = kolonOranlari[k];
        QCOMPARE(basili(QStringLiteral("Hesaplanan KDV (%%1)").arg(oran)), baslik(6 + k));
        QCOMPARE(basiliOranKdv[oran], baslik(6 + k));
    }
    QCOMPARE(basili(QStringLiteral("Konaklama Vergisi")), trzTutar);
    QCOMPARE(basili(QStringLiteral("Vergiler Dahil Toplam")), genel);
    QCOMPARE(basili(QStringLiteral("Ödenecek Tutar")), genel);
    QVERIFY(parcalar.join(QLatin1Char(' ')).simplified().contains(h.value(5).toString().simplified()));
    QVERIFY2(msgs.shown().isEmpty(), qPrintable(msgs.texts().join('\n')));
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
    const QString basilan =
        YaziciBaskisi(QStringLiteral("FATURA.FR3"), [] { FaturaYazdir(QStringLiteral("EAF2025000000002")); });
    QVERIFY2(basilan.contains(QStringLiteral("EAF2025000000002")), qPrintable(basilan + msgs.texts().join('\n')));
    QVERIFY(!basilan.contains(QStringLiteral("EAF2025000000001")));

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

// The invoice list's F12: every invoice with its lines, their VAT and accommodation tax, and its
// totals, which are the sums of the printed lines and add up to its grand total (lines whose
// four-decimal figures would sum a kuruş beside their printed ones); the list's totals name the
// tax too.
void tst_faturayazdir::listPrintAddsUp() {
    KP_REQUIRE_DB(db);
    kp::sys::Paths::setProgramFolder(db.tempPath());
    FaturaOrtami o(db);
    QVERIFY(o.kaydet(FaturaOrtami::baslik(), {FaturaOrtami::satir("Konaklama 3 gece", "10", "1", "4500", "2"),
                                              FaturaOrtami::satir("Minibar", "20", "3", "45.50", "2")}).kaydedildi);
    const kp::Para genel = kp::Para::fromVariant(db.conn().scalar(QStringLiteral("SELECT GenelToplam FROM EFATURA")));
    const kp::Para trz = kp::Para::fromVariant(db.conn().scalar(QStringLiteral("SELECT TRZMTUTAR FROM EFATURA")));
    QVERIFY(trz > kp::Para());
    kp::ui::ScriptedMessages msgs;
    kp::ui::ListWindow::setPrintHandler(ListeYazdir);
    TFEFaturaListe liste;
    liste.DBAS->setDate(QDate(2025, 6, 15));
    liste.DSON->setDate(QDate(2025, 6, 15));
    liste.findChild<QPushButton*>(QStringLiteral("BtnTarihAraligi"))->click();
    const QStringList parcalar =
        SeciciOnizlemesi([&] { liste.findChild<QPushButton*>(QStringLiteral("BtnYazdir"))->click(); }).split(QLatin1Char('\n'));
    kp::ui::ListWindow::setPrintHandler({});
    const QString metin = parcalar.join(QLatin1Char(' ')).simplified();
    // The VAT, accommodation tax and amount printed after a label (a line's name, or the totals').
    auto basili = [&parcalar](const QString& etiket, int atla) {
        std::array<std::optional<kp::Para>, 3> r;
        const qsizetype i = parcalar.indexOf(etiket);
        for (int k = 0; k < 3 && i >= 0 && i + atla + k < parcalar.size(); ++k)
            r[size_t(k)] = kp::Para::parse(parcalar[i + atla + k]);
        return r;
    };
    const auto oda = basili(QStringLiteral("Konaklama 3 gece"), 4), minibar = basili(QStringLiteral("Minibar"), 4),
               toplamlar = basili(QStringLiteral("Fatura toplamı"), 1);
    kp::Para toplam;
    for (size_t k = 0; k < 3; ++k) {
        QVERIFY2(oda[k] && minibar[k] && toplamlar[k], qPrintable(metin));
        QCOMPARE(*toplamlar[k], *oda[k] + *minibar[k]);
        toplam += *toplamlar[k];
    }
    QCOMPARE(toplam, genel);
    QVERIFY2(metin.contains(QStringLiteral("Konaklama vergisi: %1").arg(trz.toString(2))), qPrintable(metin));
    QVERIFY2(metin.contains(QStringLiteral("Genel toplam: %1").arg(genel.toString(2))), qPrintable(metin));
    QVERIFY2(msgs.shown().isEmpty(), qPrintable(msgs.texts().join('\n')));
}

QTEST_MAIN(tst_faturayazdir)
#include "tst_faturayazdir.moc"
