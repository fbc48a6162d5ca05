// The folio's invoice commands: when they run and what the new invoice is prepared with, on one
// stay with an account, a charge, a payment and a department sale.
#include "tests/fixtures/testdb.h"
#include "tests/accounts/fatura_ortami.h"

#include "accounts/efaturaisl.h"
#include "accounts/folyofatura.h"
#include "platform/ui/scripted_messages.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QtTest/QTest>

using kp::Para;
using K = FolyoFaturaKomutu;
// Registers FolyoFaturaKomutu with Qt's meta-type system so it can be a QTest data column and be
// read back with QFETCH.
Q_DECLARE_METATYPE(FolyoFaturaKomutu)

namespace {

// Turns a plain decimal literal such as "-118" or "224" into a Para. It is only called with fixed
// literals here.
Para tl(const char* s) { return *Para::parsePlain(QString::fromLatin1(s)); }

FolyoFaturaKaynagi kaynak() {
    FolyoFaturaKaynagi k;
    k.konaklamaFolyosu = true;
    k.ID = QStringLiteral("7");
    k.ODEYEN = QStringLiteral("KENDİSİ");
    k.CARIKODU = QStringLiteral("ACME");
    k.MKODU = QStringLiteral("1234567890");
    k.ADSOYADI = QStringLiteral("Ali Rıza Şen");
    k.UYE = QStringLiteral("YETİŞKİN");
    k.ODANO = QStringLiteral("101");
    k.ADRES = QStringLiteral("Moda Cad. 1");
    k.IL = QStringLiteral("İstanbul");
    k.ILCE = QStringLiteral("Kadıköy");
    k.TCKIMLIK = QStringLiteral("10000000146");
    k.MAIL = QStringLiteral("ali@example.com");
    k.RGTAR = QDate(2025, 6, 13);
    k.RCITAR = QDate(2025, 6, 16);
    k.satirId = QStringLiteral("31");
    // The line amount is a charge, so it is negative. Commands that invoice the line expect brut
    // 118, which is 105.3571 net + 10.5357 VAT + 2.1071 tax, the split the expected values give at
    // 10 and 2 percent.
    k.satirBorc = tl("-118");
    k.satirDept = QStringLiteral("03");
    k.satirDeptAdi = QStringLiteral("MİNİBAR");
    k.alinanPara = tl("224");
    k.kullanici = QStringLiteral("ayse");
    return k;
}

// Extends the invoice environment with department 03 MİNİBAR, account ACME and three lines on
// folio 7. The department total that DeptTutarFaturala invoices comes from these lines, not from
// the source's selected line.
struct Ortam : FaturaOrtami {
    explicit Ortam(kp::test::TestDb& db) : FaturaOrtami(db) {
        departman(QStringLiteral("03"), QStringLiteral("MİNİBAR"), QStringLiteral("B"), 20, 0, 1);
        // The ACME row has EFatura 1. That is why CariFaturaKes expects efatura "1", scenario
        // TEMELFATURA, and the buyer's district and VKN (Konak, 9876543210) from this row rather
        // than from the stay.
        db.conn().exec(QStringLiteral("INSERT INTO CARILER (MKODU, Unvan, VergiNo, VergiDaire, Adres, Il, ILCEIL, EFatura, "
                                      "EFaturaMail, CountryCode, CountryName, ParaBirimiCode, ParaBirimiName, WebSite, MukTipi) "
                                      "VALUES ('ACME', 'Acme Turizm A.Ş.', '9876543210', 'Konak', 'Kordon 3', 'İzmir', 'Konak', 1, "
                                      "'e@acme.example', 'TR', 'Türkiye', 'TRY', 'TRY', 'KontrolEt', 'e-Fatura')"));
        // Two lines under 03 (-50, -70) give the department total 120. The -112 line under 01 must
        // stay out of that sum.
        for (const auto& [dept, borc] : {std::pair{"03", "-50"}, std::pair{"03", "-70"}, std::pair{"01", "-112"}})
            db.conn().exec(QStringLiteral("INSERT INTO FOLYOISL (FOLYONO, TARIH, DEPT, BORC) VALUES (7, :T, :D, :B)"),
                           {{QStringLiteral("T"), QDate(2025, 6, 15)}, {QStringLiteral("D"), QString::fromLatin1(dept)},
                            {QStringLiteral("B"), QString::fromLatin1(borc)}});
    }
};

} // namespace

class tst_FolyoFatura : public QObject {
    Q_OBJECT
private Q_SLOTS:

    // Every command gets eight rows. With nothing missing it is allowed, and without the EKLE
    // right it is always refused. Each other row removes one precondition and expects a refusal
    // only if the command is in that precondition's list. With payer ACENTA, only
    // KonaklayanaFaturaKes is refused.
    void serbest_data() {
        QTest::addColumn<FolyoFaturaKomutu>("komut");
        QTest::addColumn<QString>("eksik");
        QTest::addColumn<bool>("serbest");
        const K tum[] = {K::CariFaturaKes, K::CariTutarFaturala, K::KonaklayanaFaturaKes, K::TutarFaturala, K::IcerikIsimFat,
                         K::VknTutarFaturala, K::VknIcerikIsimFat, K::DeptTutarFaturala, K::ParaFaturala};
        // which commands need what: folio mode, account, line, tax number, a payer other than the agency
        const QList<K> folyoIster{K::CariFaturaKes, K::CariTutarFaturala, K::IcerikIsimFat, K::VknIcerikIsimFat};
        // These two commands need an account code; clearing CARIKODU refuses only them.
        const QList<K> cariIster{K::CariFaturaKes, K::CariTutarFaturala};
        // These four commands work on the selected folio line, so clearing satirId refuses only
        // them.
        const QList<K> satirIster{K::TutarFaturala, K::VknTutarFaturala, K::DeptTutarFaturala, K::ParaFaturala};
        const QList<K> vknIster{K::VknTutarFaturala, K::VknIcerikIsimFat};
        for (K k : tum) {
            // Row names use the enum's integer value, so a failing row is reported by that number.
            const QString ad = QString::number(int(k));
            QTest::newRow(qPrintable(ad + " tamam")) << k << "" << true;
            QTest::newRow(qPrintable(ad + " EKLE yok")) << k << "ekle" << false;
            QTest::newRow(qPrintable(ad + " rezervasyon folyosu")) << k << "folyo" << !folyoIster.contains(k);
            QTest::newRow(qPrintable(ad + " cari yok")) << k << "cari" << !cariIster.contains(k);
            QTest::newRow(qPrintable(ad + " satir yok")) << k << "satir" << !satirIster.contains(k);
            QTest::newRow(qPrintable(ad + " vkn yok")) << k << "vkn" << !vknIster.contains(k);
            QTest::newRow(qPrintable(ad + " acenta")) << k << "acenta" << (k != K::KonaklayanaFaturaKes);
            // With no stay ID, only the two account commands stay allowed, so the expectation is
            // the inverse of the other precondition rows.
            QTest::newRow(qPrintable(ad + " konaklama yok")) << k << "id" << cariIster.contains(k);
        }
    }
    // Applies the one change the row names to a fresh source and user, then checks
    // FolyoFaturaSerbest. It also checks that every command has a non-empty prompt text.
    void serbest() {
        QFETCH(FolyoFaturaKomutu, komut);
        QFETCH(QString, eksik);
        QFETCH(bool, serbest);
        FolyoFaturaKaynagi k = kaynak();
        tkullanici u;
        // Only the "ekle" row takes away the user's add right; every other row keeps it.
        u.EKLE = eksik != "ekle";
        if (eksik == "folyo") k.konaklamaFolyosu = false;
        if (eksik == "cari") k.CARIKODU.clear();
        if (eksik == "satir") k.satirId.clear();
        if (eksik == "vkn") k.MKODU.clear();
        if (eksik == "acenta") k.ODEYEN = QStringLiteral("ACENTA");
        if (eksik == "id") k.ID.clear();
        QCOMPARE(FolyoFaturaSerbest(komut, k, u), serbest);
        QVERIFY(!FolyoFaturaSorusu(komut).isEmpty());
    }

    void hazirlik_data() {
        QTest::addColumn<FolyoFaturaKomutu>("komut");
        // EFatura, AYIR, MKODU, Adi, Unvan box, ACIKLAMA, note start, dept, brut, net, kdv, trzm, TRZMORAN box, flags
        QTest::addColumn<QStringList>("b");
        // The account invoice goes to ACME (AYIR C) with no amount: brut through tax are all 0,
        // the department stays 01 and no flag is set ("-" contains none of a, i, s, N).
        QTest::newRow("cari fatura kes") << K::CariFaturaKes
            << QStringList{"1", "C", "ACME", "", "", "", "13.06.2025 / 16.06.2025 Oda no:101 Kul; ays", "01", "0", "0", "0", "0", "", "-"};
        QTest::newRow("cari tutar") << K::CariTutarFaturala
            << QStringList{"1", "C", "ACME", "", "", "MİNİBAR - M.Tipi: YETİŞKİN",
                           "13.06.2025 / 16.06.2025 Oda no:101/YETİŞKİN Ödeme Tipi:MİNİBAR Kul; ays", "01", "118", "105.3571", "10.5357", "2.1071", "", "aN"};
        // Invoicing the guest uses the stay ID 7 as MKODU. Adi holds the name without the surname
        // ("Ali Rıza " with a trailing space), and the full name goes to the title. The tax-rate
        // box gets 2.
        QTest::newRow("konaklayana") << K::KonaklayanaFaturaKes
            << QStringList{"0", "M", "7", "Ali Rıza ", "Ali Rıza Şen", " M.Tipi: YETİŞKİN", "13.06.2025 / 16.06.2025 Oda no:101 Kul; ays", "01", "0", "0", "0", "0", "2", "-"};
        QTest::newRow("tutar") << K::TutarFaturala
            << QStringList{"0", "M", "7", "Ali Rıza ", "Ali Rıza Şen", "MİNİBAR - M.Tipi: YETİŞKİN",
                           "13.06.2025 / 16.06.2025 Oda No:101 Ödeme Tipi:MİNİBAR Kul; ays", "01", "118", "105.3571", "10.5357", "2.1071", "", "aN"};
        // The description's spacing differs between commands (two spaces before '-' here, two
        // after it in the para row). QCOMPARE is exact, so these spaces are part of the
        // expectation.
        QTest::newRow("icerik isim") << K::IcerikIsimFat
            << QStringList{"0", "M", "7", "Ali Rıza ", "Ali Rıza Şen", "MİNİBAR  - M.Tipi: YETİŞKİN", "13.06.2025 / 16.06.2025 Oda No:101", "01", "0", "0", "0", "0", "", "iN"};
        // Tax-number commands leave the name and title empty and set sorgu ('s').
        QTest::newRow("vkn tutar") << K::VknTutarFaturala
            << QStringList{"0", "M", "7", "", "", "MİNİBAR - M.Tipi: YETİŞKİN", "13.06.2025 / 16.06.2025 Oda No:101", "01", "118", "105.3571", "10.5357", "2.1071", "", "asN"};
        QTest::newRow("vkn icerik") << K::VknIcerikIsimFat
            << QStringList{"0", "M", "7", "", "", "MİNİBAR  - M.Tipi: YETİŞKİN", "13.06.2025 / 16.06.2025 Oda No:101", "01", "0", "0", "0", "0", "", "isN"};
        // the department's total at the department's own rates (VAT 20, no tax)
        QTest::newRow("departman") << K::DeptTutarFaturala
            << QStringList{"0", "M", "7", "Ali Rıza ", "Ali Rıza Şen", "MİNİBAR - M.Tipi: YETİŞKİN", "13.06.2025 / 16.06.2025 Oda No:101", "03", "120", "100", "20", "0", "2", "aN"};
        // ParaFaturala invoices the payment 224 instead of the line: 224 = 200 net + 20 VAT + 4
        // tax at 10 and 2 percent, under department 01.
        QTest::newRow("para") << K::ParaFaturala
            << QStringList{"0", "M", "7", "Ali Rıza ", "Ali Rıza Şen", "MİNİBAR -  M.Tipi: YETİŞKİN", "13.06.2025 / 16.06.2025 Oda No:101", "01", "224", "200", "20", "4", "", "aN"};
    }
    // Prepares each command on a fresh database with Ortam and compares the fields one by one. The
    // note is compared only by its start, so the rest of it is not fixed here.
    void hazirlik() {
        QFETCH(FolyoFaturaKomutu, komut);
        QFETCH(QStringList, b);
        KP_REQUIRE_DB(db);
        Ortam o(db);
        const FolyoFaturaHazirligi h = FolyoFaturaHazirla(db.conn(), komut, kaynak());
        QCOMPARE(h.efatura, b[0]);
        QCOMPARE(h.alici.AYIR, b[1]);
        QCOMPARE(h.alici.MKODU, b[2]);
        QCOMPARE(h.alici.Adi, b[3]);
        QCOMPARE(h.unvan, b[4]);
        QCOMPARE(h.aciklama, b[5]);
        QVERIFY2(h.not_.startsWith(b[6]), qPrintable(h.not_));
        QCOMPARE(h.deptKodu, b[7]);
        QCOMPARE(h.ayrim.brut, *Para::parsePlain(b[8]));
        QCOMPARE(h.ayrim.net, *Para::parsePlain(b[9]));
        QCOMPARE(h.ayrim.kdv, *Para::parsePlain(b[10]));
        QCOMPARE(h.ayrim.trzm, *Para::parsePlain(b[11]));
        QCOMPARE(h.trzmOranKutu, b[12]);
        QCOMPARE(h.aktarimVar, b[13].contains('a'));
        QCOMPARE(h.isimDoldur, b[13].contains('i'));
        QCOMPARE(h.sorgu, b[13].contains('s'));
        QCOMPARE(h.faturaNoBulYaz, b[13].contains('N'));
        // Only the account invoice carries the buyer's details from the CARILER row; the other
        // commands are not checked for them.
        if (komut == K::CariFaturaKes) {
            QCOMPARE(h.senaryo, QStringLiteral("TEMELFATURA"));
            QCOMPARE(h.alici.Ilce, QStringLiteral("Konak"));
            QCOMPARE(h.alici.AliciVKN, QStringLiteral("9876543210"));
        }
        if (komut == K::VknTutarFaturala)
            QCOMPARE(h.vkn, QStringLiteral("1234567890"));
        if (komut == K::TutarFaturala) {
            QCOMPARE(h.alici.TcKimlikNo, QStringLiteral("10000000146"));
            QCOMPARE(h.alici.Il, QStringLiteral("İstanbul"));
        }
    }

    // Account code YOK has no CARILER row. The same command as the ACME case then picks
    // EARSIVFATURA instead of TEMELFATURA.
    void hesapsizCariEArsiv() {
        KP_REQUIRE_DB(db);
        Ortam o(db);
        FolyoFaturaKaynagi k = kaynak();
        k.CARIKODU = QStringLiteral("YOK");
        const FolyoFaturaHazirligi h = FolyoFaturaHazirla(db.conn(), K::CariFaturaKes, k);
        QCOMPARE(h.senaryo, QStringLiteral("EARSIVFATURA"));
    }

    // Fills a real invoice window from the department-sale preparation, then saves it. Any message
    // box that is not scripted fails the test at the end.
    void pencereHazirligi() {
        KP_REQUIRE_DB(db);
        Ortam o(db);
        kp::ui::ScriptedMessages m;
        TFEFaturaIsl f;
        FolyoFaturaPenceresiHazirla(f, FolyoFaturaHazirla(db.conn(), K::DeptTutarFaturala, kaynak()));
        QCOMPARE(f.PANELISMI->text(), QStringLiteral("Yeni Kayıt"));
        QCOMPARE(f.TXTKASA->currentText(), QStringLiteral("MİNİBAR"));
        // Only kind-3 departments are offered as cash desks, and the environment defines just one
        // of them.
        QCOMPARE(f.TXTKASA->count(), 1);   // the cash desks: departments of kind 3
        QCOMPARE(f.TXTTRZMORAN->text(), QStringLiteral("2"));
        QCOMPARE(f.txtUnvan->text(), QStringLiteral("Ali Rıza Şen"));
        QCOMPARE(f.TXTSoyadi->text(), QStringLiteral("Şen"));
        // Entering cell (0,1) fills the first grid row: description, VAT 20 from department 03,
        // net 100 in column 9, and a grand total of ₺120,00.
        f.HucreGiris(0, 1);
        QCOMPARE(f.GRID->item(0, 1)->text(), QStringLiteral("Konaklama Bedeli"));
        QCOMPARE(f.GRID->item(0, 2)->text(), QStringLiteral("20"));   // the department's VAT, not '01''s
        QCOMPARE(f.GRID->item(0, 9)->text(), QStringLiteral("100"));
        QCOMPARE(f.TXTGenelToplam->text(), QStringLiteral("₺120,00"));
        // The saved invoice number is empty before Kaydet and only appears once Kaydet succeeds.
        QCOMPARE(KaydedilenFaturaNo(f), QString());
        QVERIFY(f.Kaydet());
        QCOMPARE(KaydedilenFaturaNo(f), QStringLiteral("EAF2025000000001"));
        KP_VERIFY_NO_UNEXPECTED(m);
    }
};

QTEST_MAIN(tst_FolyoFatura)
#include "tst_folyofatura.moc"
