// The exchange with the e-invoice client, against the stand-in client.
#include "tests/fixtures/testdb.h"
#include "tests/accounts/fatura_ortami.h"

#include "accounts/efatura.h"
#include "platform/sys/ini.h"
#include "platform/sys/paths.h"
#include "platform/ui/scripted_messages.h"
#include "hotel/yardimci.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QTest>

using kp::ui::ScriptedMessages;

namespace {

// Path of the client program named efatura_istemci inside the folder given by KESTANE_STANDINS.
// Every Istemci writes this path as the EFATURA ClientPath, and belgeIndir also uses it as a real
// file that is not a document.
QString standin() {
    return QDir(qEnvironmentVariable("KESTANE_STANDINS")).filePath(QStringLiteral("efatura_istemci"));
}

// The program folder of the test with ClientPath on the stand-in, and the stand-in's settings.
struct Istemci {
    // The program folder is moved to the temporary directory before ProgramIniYaz runs, so the
    // ClientPath written next belongs to this test's folder. EFATURA_ISTEMCI_KAYIT names args.txt,
    // the file argumanlar reads back the client's arguments from. EFATURA_ISTEMCI_KLASOR is the
    // folder where belgeIndir later expects the downloaded HTML. The time limit is raised to 20000
    // ms while the client runs.
    Istemci() {
        kp::sys::Paths::setProgramFolder(dir.path());
        ProgramIniYaz(QStringLiteral("EFATURA"), QStringLiteral("ClientPath"), standin());
        kayit = dir.filePath(QStringLiteral("args.txt"));
        qputenv("EFATURA_ISTEMCI_KAYIT", kayit.toUtf8());
        qputenv("EFATURA_ISTEMCI_KLASOR", dir.path().toUtf8());
        EFaturaZamanSiniriMs = 20000;
    }
    // Clears all five variables any test here sets, so a CEVAP, BOL or BEKLE left by one row
    // cannot reach the next. It also puts back the 120 * 1000 = 120000 ms limit and the document
    // opener saved at construction.
    ~Istemci() {
        for (const char* ad : {"EFATURA_ISTEMCI_KAYIT", "EFATURA_ISTEMCI_KLASOR", "EFATURA_ISTEMCI_CEVAP",
                               "EFATURA_ISTEMCI_BOL", "EFATURA_ISTEMCI_BEKLE"})
            qunsetenv(ad);
        EFaturaZamanSiniriMs = 120 * 1000;
        BelgeAcici() = eskiAcici;
    }
    // Captured during member initialisation, before the constructor body and before any test
    // replaces BelgeAcici. The destructor restores it, so the recording lambda in belgeIndir does
    // not outlive that test.
    std::function<bool(const QUrl&)> eskiAcici = BelgeAcici();
    // Returns one entry per line the client wrote, with the trailing newline's empty part dropped.
    // When the file cannot be opened because the client never ran, it returns the single marker
    // "<çalışmadı>". Tests compare against that marker to prove nothing was started.
    QStringList argumanlar() const {
        QFile f(kayit);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return {QStringLiteral("<çalışmadı>")};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // Removed with its contents when the Istemci is destroyed, which takes args.txt and any
    // downloaded file with it.
    QTemporaryDir dir;
    QString kayit;
};

// Saves the fixture's standard header with a single invoice line and returns the new EFATURA ID.
// The send and query tests pass this ID to the client.
qint64 faturaKaydet(FaturaOrtami& o) {
    const FaturaKayitSonucu r = o.kaydet(FaturaOrtami::baslik(), {FaturaOrtami::satir("Oda", "10", "1", "112", "2")});
    return r.id;
}

// The send status is kept in the FOLYONO column. These tests read it there rather than from any
// window.
QString durum(kp::test::TestDb& db, qint64 id) {
    return db.conn().scalar(QStringLiteral("SELECT FOLYONO FROM EFATURA WHERE ID = :I"), {{QStringLiteral("I"), id}}).toString();
}

} // namespace

class tst_EFatura : public QObject {
    Q_OBJECT
private Q_SLOTS:

    // The client receives the invoice ID as its only argument, and exactly one message is shown.
    // The status returned through &yeni is the one stored.
    void gonder() {
        KP_REQUIRE_DB(db);
        FaturaOrtami o(db);
        Istemci ist;
        ScriptedMessages m;
        const qint64 id = faturaKaydet(o);
        QString yeni;
        QVERIFY(EFaturagonder(db.conn(), id, &yeni));
        QCOMPARE(ist.argumanlar(), QStringList{QString::number(id)});
        // The status is the message cut to 16 characters. For ID 1, "Fatura 1 kuyruğa" is 7 + 1 +
        // 8 = 16 characters and is kept whole. A two-digit ID would lose the final "a".
        QCOMPARE(yeni, QStringLiteral("Fatura %1 kuyruğa").arg(id).left(16));
        QCOMPARE(durum(db, id), yeni);
        QCOMPARE(m.texts().size(), 1);
        QVERIFY(m.texts()[0].startsWith(QStringLiteral("Fatura %1 kuyruğa alındı ETTN:").arg(id)));
    }

    // Each row holds the client's answer, whether it arrives in two pieces, and the 16 characters
    // expected in FOLYONO. "HATA:" plus 11 x's is the first 16 of 40 characters. The 5-character
    // answer is kept as it is, CR and LF included. The split answer is stored as "BASARILI
    // gonderi", the first 16 characters of the joined text, not of its first piece.
    void gonderimDurumu_data() {
        QTest::addColumn<QString>("cevap");
        QTest::addColumn<bool>("bol");
        QTest::addColumn<QString>("saklanan");
        QTest::newRow("40 karakter") << QString(40, QLatin1Char('x')).replace(0, 5, "HATA:") << false << "HATA:xxxxxxxxxxx";
        QTest::newRow("5 karakter") << "OK\r\n!" << false << "OK\r\n!";
        QTest::newRow("iki parca tek yanit") << "BASARILI gonderildi 2025" << true << "BASARILI gonderi";
    }
    // The message shows the whole answer once, even when the client delivers it in two pieces.
    void gonderimDurumu() {
        QFETCH(QString, cevap);
        QFETCH(bool, bol);
        QFETCH(QString, saklanan);
        KP_REQUIRE_DB(db);
        FaturaOrtami o(db);
        Istemci ist;
        ScriptedMessages m;
        // Both variables must be set before EFaturagonder starts the client. BOL is only set for
        // the split row, and the destructor unsets both.
        qputenv("EFATURA_ISTEMCI_CEVAP", cevap.toUtf8());
        if (bol)
            qputenv("EFATURA_ISTEMCI_BOL", "1");
        const qint64 id = faturaKaydet(o);
        QVERIFY(EFaturagonder(db.conn(), id));
        QCOMPARE(durum(db, id), saklanan);
        QCOMPARE(m.texts(), QStringList{cevap});   // the whole answer, once
    }

    // Four ways a send must fail: an ID of 0, a ClientPath that does not exist, a client slower
    // than the limit, and an empty answer.
    void gonderilmeyenler_data() {
        QTest::addColumn<QString>("hal");
        QTest::newRow("kaydedilmemis") << "kaydedilmemis";
        QTest::newRow("istemci yok") << "yok";
        QTest::newRow("zaman siniri") << "zaman";
        QTest::newRow("bos yanit") << "bos";
    }
    // In every case the send returns false, the saved invoice keeps FaturaYeniDurum, and exactly
    // one message is shown.
    void gonderilmeyenler() {
        QFETCH(QString, hal);
        KP_REQUIRE_DB(db);
        FaturaOrtami o(db);
        Istemci ist;
        ScriptedMessages m;
        const qint64 id = faturaKaydet(o);
        // An invoice is always saved, so its status can be checked. Only the "kaydedilmemis" row
        // then sends ID 0 instead of that ID.
        qint64 gonderilen = id;
        QString beklenen;
        if (hal == "kaydedilmemis") {
            gonderilen = 0;
            beklenen = EFaturaMesaj::KayitsizFatura;
        } else if (hal == "yok") {
            // Points ClientPath at a file under the temporary folder that is never created.
            ProgramIniYaz("EFATURA", "ClientPath", ist.dir.filePath("yok/EBelgeIstemcisi"));
        } else if (hal == "zaman") {
            // The client is told to wait 5000 while the limit drops to 300 ms, so the limit runs
            // out first.
            qputenv("EFATURA_ISTEMCI_BEKLE", "5000");
            EFaturaZamanSiniriMs = 300;
        } else {
            // An empty CEVAP makes the client answer nothing, which gives the Yanitsiz warning.
            qputenv("EFATURA_ISTEMCI_CEVAP", "");
            beklenen = EFaturaMesaj::Yanitsiz;
        }
        QVERIFY(!EFaturagonder(db.conn(), gonderilen));
        QCOMPARE(durum(db, id), FaturaYeniDurum);
        QCOMPARE(m.shown().size(), 1);
        // A client that cannot be run is a failure: what failed in Turkish, the system's text beneath.
        const bool calismadi = hal == "yok" || hal == "zaman";
        // Failure is expected only when the client could not run or did not finish ("yok",
        // "zaman"). An unsaved invoice or an empty answer is a Warning.
        QCOMPARE(m.shown()[0].kind, calismadi ? kp::ui::ShownMessage::Kind::Failure : kp::ui::ShownMessage::Kind::Warning);
        if (hal == "yok")
            QVERIFY2(m.texts()[0].startsWith(QStringLiteral("Program başlatılamadı: ")) && !m.shown()[0].detail.isEmpty(),
                     qPrintable(m.texts()[0]));
        // An exact text is expected only for "kaydedilmemis" and "bos". The process failures are
        // checked by kind, and "yok" also by its prefix and detail.
        if (!beklenen.isEmpty())
            QCOMPARE(m.texts()[0], beklenen);
        // An unsaved invoice is refused before the client starts, so nothing was written to
        // args.txt.
        if (hal == "kaydedilmemis")
            QCOMPARE(ist.argumanlar(), QStringList{"<çalışmadı>"});
    }

    // A fresh program folder with no ClientPath. EFaturaIstemciYolu returns
    // EBelgeIstemcisi/EBelgeIstemcisi under the program folder, and the same value is then found
    // as ClientPath in the program ini. No database or Istemci is needed.
    void istemciYoluVarsayilani() {
        QTemporaryDir dir;
        kp::sys::Paths::setProgramFolder(dir.path());
        const QString beklenen = QDir(dir.path()).filePath("EBelgeIstemcisi/EBelgeIstemcisi");
        QCOMPARE(EFaturaIstemciYolu(), beklenen);
        QCOMPARE(kp::sys::Ini::readKey(kp::sys::Paths::programIniPath(), "EFATURA", "ClientPath", {}), beklenen);
    }

    // A taxpayer query sends "efaturacheck" and the number as two arguments. MukellefBilgisiYaz
    // then copies the parsed answer into the buyer, and nothing is shown.
    void sorgu() {
        Istemci ist;
        ScriptedMessages m;
        MukellefCevabi c;
        QVERIFY(EFaturaSorgula("1234567890", &c));
        QCOMPARE(ist.argumanlar(), (QStringList{"efaturacheck", "1234567890"}));
        FaturaAlici a;
        // Address fields start as ".". cevapCozumu shows that a field missing from the answer
        // keeps this value.
        a.Adres = a.Il = a.Ilce = ".";
        QVERIFY(MukellefBilgisiYaz(c, a));
        QCOMPARE(a.Unvan, QStringLiteral("Kestane Turizm ve Ticaret A.Ş."));
        QCOMPARE(a.Senaryo, QStringLiteral("TEMELFATURA"));
        QCOMPARE(a.Il, QStringLiteral("İstanbul"));
        QCOMPARE(a.AliciMail, QStringLiteral("fatura@kestane.example"));   // line end trimmed
        QVERIFY(m.shown().isEmpty());
    }

    // Ten- and eleven-digit numbers are accepted. A space, a leading minus, 9 or 12 digits and an
    // empty string are refused. Ten Arabic-Indic digits are refused too, so a Unicode digit test
    // alone would not pass them.
    void sorguNumarasi_data() {
        QTest::addColumn<QString>("numara");
        QTest::addColumn<bool>("gecerli");
        QTest::newRow("vkn") << "1234567890" << true;
        QTest::newRow("tckn") << "10000000146" << true;
        QTest::newRow("bosluklu") << "12345 7890" << false;
        QTest::newRow("secenek") << "-123456789" << false;
        QTest::newRow("9 hane") << "123456789" << false;
        QTest::newRow("12 hane") << "123456789012" << false;
        QTest::newRow("bos") << "" << false;
        QTest::newRow("arap rakami") << QString::fromUtf8("١٢٣٤٥٦٧٨٩٠") << false;
    }
    // A valid number stops after the check. An invalid one must fail with NumaraHatali before the
    // client runs, which is why a null output pointer is acceptable here.
    void sorguNumarasi() {
        QFETCH(QString, numara);
        QFETCH(bool, gecerli);
        QCOMPARE(MukellefNumarasiGecerli(numara), gecerli);
        if (gecerli)
            return;
        Istemci ist;
        ScriptedMessages m;
        QVERIFY(!EFaturaSorgula(numara, nullptr));
        QCOMPARE(m.texts(), QStringList{EFaturaMesaj::NumaraHatali});
        QCOMPARE(ist.argumanlar(), QStringList{"<çalışmadı>"});
    }

    // Answers are KEY=VALUE pairs joined by "|". Key names and the value "TRUE" are matched
    // regardless of case. "eposta" fills AliciMail, and the trailing CR LF of the last value is
    // trimmed. A value is split at its first "=" only, so "Ali = Veli Ortaklığı" and "A Sk. No=3"
    // survive whole. A false or "no" EFATURA gives "0" and EARSIVFATURA, while true gives "1" and
    // TEMELFATURA.
    void cevapCozumu_data() {
        QTest::addColumn<QString>("cevap");
        QTest::addColumn<QStringList>("beklenen");   // EFatura, Senaryo, Unvan, Adi, Soyadi, AliciMail, VergiDairesi, Il, Ilce, Adres
        QTest::newRow("sirket") << "EFATURA=true|UNVAN=Örnek Ltd|VERGIDAIRESIADI=Konak|IL=İzmir|ILCE=Bornova|ADRES=Cumhuriyet Blv 5"
                                << QStringList{"1", "TEMELFATURA", "Örnek Ltd", "", "", "", "Konak", "İzmir", "Bornova", "Cumhuriyet Blv 5"};
        QTest::newRow("kisi") << "UNVAN=|EFATURA=false|ADI=Al|SOYADI=Yılmaz"
                              << QStringList{"0", "EARSIVFATURA", " Yılmaz", "", "Yılmaz", "", "", ".", ".", "."};
        QTest::newRow("kucuk harf adlar") << "efatura=TRUE|unvan=ABC A.Ş.|eposta=a@b.co|ilce=Merkez\r\n"
                                          << QStringList{"1", "TEMELFATURA", "ABC A.Ş.", "", "", "a@b.co", "", ".", "Merkez", "."};
        QTest::newRow("degerde bosluk ve esit") << "EFATURA=no|UNVAN=Ali = Veli Ortaklığı|ADRES=A Sk. No=3"
                                                << QStringList{"0", "EARSIVFATURA", "Ali = Veli Ortaklığı", "", "", "", "", ".", ".", "A Sk. No=3"};
    }
    // The Boolean MukellefBilgisiYaz returns is ignored here; only the ten resulting fields are
    // compared, in the column order of the data.
    void cevapCozumu() {
        QFETCH(QString, cevap);
        QFETCH(QStringList, beklenen);
        FaturaAlici a;
        a.Adres = a.Il = a.Ilce = ".";
        MukellefBilgisiYaz(MukellefCevabiCoz(cevap), a);
        QCOMPARE((QStringList{a.EFatura, a.Senaryo, a.Unvan, a.Adi, a.Soyadi, a.AliciMail, a.VergiDairesi, a.Il, a.Ilce, a.Adres}),
                 beklenen);
    }

    // An answer without UNVAN counts as a failed query with the Sorgulanamadi text. The second
    // half reuses the same Istemci after m.clear(), with BOL set so the answer arrives in two
    // pieces.
    void unvansizCevap() {
        Istemci ist;
        ScriptedMessages m;
        qputenv("EFATURA_ISTEMCI_CEVAP", "HATA=Mükellef bulunamadı");
        MukellefCevabi c;
        QVERIFY(!EFaturaSorgula("1234567890", &c));
        QCOMPARE(m.texts(), QStringList{EFaturaMesaj::Sorgulanamadi});
        // split in two pieces, UNVAN cut between them: parsed once, whole
        m.clear();
        qputenv("EFATURA_ISTEMCI_CEVAP", "EFATURA=true|UNVAN=Bölünmüş Cevap A.Ş.|IL=Bursa");
        qputenv("EFATURA_ISTEMCI_BOL", "1");
        QVERIFY(EFaturaSorgula("1234567890", &c));
        QCOMPARE(c.value("UNVAN"), QStringLiteral("Bölünmüş Cevap A.Ş."));
        QVERIFY(m.shown().isEmpty());
    }

    // BelgeAcici is replaced by a lambda that only records URLs. The download sends "efaturahtml"
    // and the number, then opens <number>.html from the client folder as a local file.
    void belgeIndir() {
        Istemci ist;
        ScriptedMessages m;
        QList<QUrl> acilan;
        BelgeAcici() = [&acilan](const QUrl& u) { acilan << u; return true; };
        QVERIFY(EFaturaIndir("EAF2025000000001"));
        QCOMPARE(ist.argumanlar(), (QStringList{"efaturahtml", "EAF2025000000001"}));
        QCOMPARE(acilan, QList<QUrl>{QUrl::fromLocalFile(QDir(ist.dir.path()).filePath("EAF2025000000001.html"))});
        // a path that is not an allowed document, or does not exist, is not opened
        for (const QString& yol : {standin(), ist.dir.filePath("yok.pdf"), QStringLiteral("https://example.com/x.html")}) {
            m.clear();
            qputenv("EFATURA_ISTEMCI_CEVAP", yol.toUtf8());
            QVERIFY(!EFaturaIndir("EAF2025000000001"));
            QCOMPARE(m.texts(), QStringList{EFaturaMesaj::BelgeYok + yol});
        }
        // Only the first, valid download reached the opener.
        QCOMPARE(acilan.size(), 1);
    }
};

QTEST_MAIN(tst_EFatura)
#include "tst_efatura.moc"
