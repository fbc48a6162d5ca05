// The report catalogue editor and its designer: copying a row with its template, hiding and
// listing again, the rights of the buttons, a taken number refused, and the designer's live
// preview, error line and save.
#include "tests/fixtures/testdb.h"

#include "platform/db/schema_runner.h"
#include "platform/report/report.h"
#include "platform/sys/paths.h"
#include "platform/ui/scripted_messages.h"
#include "schema/schemas.h"
#include "hotel/cikti.h"
#include "hotel/dms.h"
#include "hotel/oturum.h"
#include "hotel/raporduzenle.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest/QtTest>

using kp::db::Dataset;

namespace {

// Builds the shared state for each test: the hotel and directory schemas, a data module, a session
// whose user holds RAPOR, EKLE, DUZELT and SIL, a rapor folder under the temporary path and
// exactly three RAPOR rows. It also installs a text prompt that records every question and answers
// with cevap. Rows 901 (SIRA 1) and 905 (SIRA 7) share the group "Deneme" and 950 stands alone, so
// the next free ID is 951 and the group's next SIRA is 8.
struct Ortam {
    explicit Ortam(kp::test::TestDb& db) : db(db) {
        // The program folder is the temporary path, so the editor and designer read and write
        // templates under the same rapor folder that sablon and dosya use.
        kp::sys::Paths::setProgramFolder(db.tempPath());
        kp::sys::Paths::setExecutableName(QStringLiteral("kestane"));
        db.applySchemas({&kestane::schema::hotelSchema(), &kestane::schema::directorySchema()});
        dm = std::make_unique<TDMSTOK>(&db.conn(), &db.conn());
        // The session is reset first, so rights that an earlier Ortam turned off do not carry over
        // before all four are set again.
        oturum() = Oturum{};
        auto& k = oturum().AktifKullanici;
        k.RAPOR = k.EKLE = k.DUZELT = k.SIL = true;
        QDir(db.tempPath()).mkpath(QStringLiteral("rapor"));
        // Emptying the table makes the row count start at exactly 3, which the tests compare
        // against after cancelled or refused commands.
        db.conn().exec(QStringLiteral("DELETE FROM RAPOR"));
        rapor(901, QStringLiteral("Birinci"), QStringLiteral("Deneme"), 1);
        rapor(905, QStringLiteral("Beşinci"), QStringLiteral("Deneme"), 7);
        rapor(950, QStringLiteral("Başka"), QStringLiteral("Başka Grup"), 1);
        // Only 901 gets a template file. Its "Bir" text is what the designer's first preview must
        // show, and 951 is expected to copy it byte for byte.
        sablon(QStringLiteral("901.fr3"), kp::report::Template::headerLine() + QStringLiteral("\n<p>Bir {{TTARIH.TARIH}}</p>\n"));
        // The program date table opened here is handed to print requests by istek under the name
        // TTARIH, which the 901 template reads through {{TTARIH.TARIH}}.
        ttarih.setConnection(&db.conn());
        ttarih.setTable(QStringLiteral("PTARIH"));
        ttarih.open();
        // Each question is stored as "title|question|default" in sorular. An empty cevap returns
        // no value, which the editor treats as a cancel.
        TFRaporDuzenle::MetinSorucu() = [this](const QString& baslik, const QString& soru, const QString& deger)
            -> std::optional<QString> {
            sorular << baslik + QLatin1Char('|') + soru + QLatin1Char('|') + deger;
            return cevap;
        };
    }
    // The prompt captures this, so it is cleared before the fixture dies. Otherwise a later test
    // would call a lambda holding a dangling pointer. The preview handler is reset for the same
    // reason.
    ~Ortam() {
        TFRaporDuzenle::MetinSorucu() = nullptr;
        kp::report::setPreviewHandler({});
    }
    // A row is visible in the chooser by default (GOSTER 1).
    void rapor(int id, const QString& ad, const QString& anahtar, int sira, int goster = 1) {
        db.conn().exec(QStringLiteral("INSERT INTO RAPOR (ID, RAPOR, ACIKLAMA, SIRA, GOSTER) VALUES (:I, :R, :A, :S, :G)"),
                       {{QStringLiteral("I"), id}, {QStringLiteral("R"), ad}, {QStringLiteral("A"), anahtar},
                        {QStringLiteral("S"), sira}, {QStringLiteral("G"), goster}});
    }
    void sablon(const QString& ad, const QString& metin) {
        QFile f(QDir(db.tempPath()).filePath(QStringLiteral("rapor/") + ad));
        // On a failed open, QVERIFY records the failure and returns from this void helper, so no
        // file is written.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(metin.toUtf8());
    }
    QString dosya(const QString& ad) const {
        QFile f(QDir(db.tempPath()).filePath(QStringLiteral("rapor/") + ad));
        // A missing file reads as the marker "#yok#", so comparisons against it fail rather than
        // matching an empty text.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("#yok#");
    }
    QVariant deger(const QString& sql) { return db.conn().scalar(sql); }
    // The editor as the chooser opens it for the group "Deneme", on the row 901.
    std::unique_ptr<TFRaporDuzenle> editor(int id = 901) {
        // The chooser is kept in the fixture so it outlives this call. The editor is then created
        // after the row is located in dm->QCIKTI, so it opens with that row current.
        secici = std::make_unique<TFCIKTI>();
        secici->Hazirla(RaporIstegi(QStringLiteral("Deneme")));
        dm->QCIKTI.locate(QStringLiteral("ID"), id);
        auto f = std::make_unique<TFRaporDuzenle>();
        f->Hazirla(QStringLiteral("Deneme"), RaporIstegi(QStringLiteral("Deneme")));
        return f;
    }
    kp::test::TestDb& db;
    std::unique_ptr<TDMSTOK> dm;
    std::unique_ptr<TFCIKTI> secici;
    kp::db::Dataset ttarih;
    // A print request as a window makes it (the main window's program date included).
    RaporIstegi istek(const QString& anahtar) {
        RaporIstegi i(anahtar);
        // The program date is attached as the TTARIH data set, the way a window's print request
        // carries it.
        i.kume(QStringLiteral("TTARIH"), ttarih);
        return i;
    }
    // Left empty, the prompt cancels; set, it is the name the user would type.
    std::optional<QString> cevap;
    QStringList sorular;
};

} // namespace

class tst_raporduzenle : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void copyTakesFreeIdNextSiraAndFile();
    void hideAndListAgain();
    void questionsCarryTitles_data();
    void questionsCarryTitles();
    void rights_data();
    void rights();
    void takenIdRefused();
    void designer();
    void designerStartsFromKeyDefault();
};

void tst_raporduzenle::copyTakesFreeIdNextSiraAndFile() {
    KP_REQUIRE_DB(db);
    Ortam o(db);
    kp::ui::ScriptedMessages msgs;
    auto f = o.editor();
    // The editor shows the group key it was opened for.
    QCOMPARE(f->P_ISIM->text(), QStringLiteral("Deneme"));
    // The double space in the title is part of the expected text.
    QCOMPARE(f->windowTitle(), QStringLiteral("Rapor  Listesi"));

    // Cancelled at the name question: nothing is added.
    o.cevap.reset();
    f->Cogalt();
    // A single question was asked, offering "Deneme1" as the default name, and the cancel left the
    // table at three rows.
    QCOMPARE(o.sorular, QStringList{QStringLiteral("Rapor Adını Girin|Adı : |Deneme1")});
    QCOMPARE(o.deger(QStringLiteral("SELECT COUNT(*) FROM RAPOR")).toInt(), 3);

    // The copy stays in its group: the next free ID (951), the group's highest SIRA + 1 (8),
    // and the template file of its original.
    o.cevap = QStringLiteral("Deneme");
    // Row 901 is located again before the copy, so the row being copied is known to be 901.
    o.dm->QCIKTI.locate(QStringLiteral("ID"), 901);
    f->Cogalt();
    // ID 951 is the highest ID 950 plus 1, and SIRA 8 is the group's highest SIRA 7 plus 1. The
    // name "Birinci" comes from the original row.
    QCOMPARE(o.deger(QStringLiteral("SELECT SIRA FROM RAPOR WHERE ID = 951")).toInt(), 8);
    QCOMPARE(o.deger(QStringLiteral("SELECT RAPOR FROM RAPOR WHERE ID = 951")).toString(), QStringLiteral("Birinci"));
    QCOMPARE(o.dosya(QStringLiteral("951.fr3")), o.dosya(QStringLiteral("901.fr3")));

    // A copy into a new group, of a row whose template is the shipped one: SIRA 1 there.
    o.rapor(218, QStringLiteral("Fatura"), QStringLiteral("Fatura"), 1);
    // The editor lists only "Deneme", so TumListe is needed before 218 can be located.
    f->TumListe();
    QVERIFY(o.dm->QCIKTI.locate(QStringLiteral("ID"), 218));
    o.cevap = QStringLiteral("Faturalar İkinci");
    f->Cogalt();
    // The answer becomes the copy's ACIKLAMA. Nothing else is in that group, so SIRA is 1, and the
    // ID is 952 because 951 is now taken.
    QCOMPARE(o.deger(QStringLiteral("SELECT SIRA FROM RAPOR WHERE ID = 952")).toInt(), 1);
    QCOMPARE(o.deger(QStringLiteral("SELECT ACIKLAMA FROM RAPOR WHERE ID = 952")).toString(), QStringLiteral("Faturalar İkinci"));
    QVERIFY(o.dosya(QStringLiteral("952.fr3")).startsWith(kp::report::Template::headerLine()));
    QVERIFY(msgs.shown().isEmpty());
}

void tst_raporduzenle::hideAndListAgain() {
    KP_REQUIRE_DB(db);
    Ortam o(db);
    kp::ui::ScriptedMessages msgs;
    auto f = o.editor();
    // The first "Hayır" must leave GOSTER at 1; only the following "Evet" hides the row.
    msgs.answerNo();
    f->Goster();
    QCOMPARE(o.deger(QStringLiteral("SELECT GOSTER FROM RAPOR WHERE ID = 901")).toInt(), 1);
    msgs.answerYes();
    f->Goster();
    QCOMPARE(msgs.shown().last().text, QStringLiteral("Çıktı Listesinde Görmemek İstiyormusunuz...! \r\nDevam Etmek İstermisiniz"));
    QCOMPARE(o.deger(QStringLiteral("SELECT GOSTER FROM RAPOR WHERE ID = 901")).toInt(), 0);
    // A fresh chooser for "Deneme" now lists only 905, in the form "ID: group / name", since 901
    // has GOSTER 0.
    TFCIKTI c;
    c.Hazirla(RaporIstegi(QStringLiteral("Deneme")));
    QCOMPARE(c.Ogeler(), QStringList{QStringLiteral("905: Deneme / Beşinci")});

    // "Düzelt" lists it again once the row is stored (the grid stores it on leaving the row).
    auto g = o.editor();
    // TumListe makes the hidden row 901 reachable again in the new editor.
    g->TumListe();
    QVERIFY(o.dm->QCIKTI.locate(QStringLiteral("ID"), 901));
    g->Duzelt();
    // Duzelt alone leaves GOSTER unchanged in the table; the stored value becomes 1 only once the
    // pending edit is posted.
    QVERIFY(g->grid()->postPending());
    QCOMPARE(o.deger(QStringLiteral("SELECT GOSTER FROM RAPOR WHERE ID = 901")).toInt(), 1);
    KP_VERIFY_NO_UNEXPECTED(msgs);
}

// "Sil", "Göster" and "İptal" ask in the standard box under a title of their own (they showed
// the question as the title): "Hayır" changes nothing, "Evet" does the command.
void tst_raporduzenle::questionsCarryTitles_data() {
    QTest::addColumn<QString>("dugme");
    QTest::addColumn<QString>("baslik");
    QTest::addColumn<QString>("soru");
    QTest::newRow("Sil") << QStringLiteral("BtnSil") << QStringLiteral("Kaydı Silmek")
                         << QStringLiteral("Kaydı Silmek İstiyormusunuz...! \r\nDevam Etmek İstermisiniz");
    QTest::newRow("Göster") << QStringLiteral("BtnGoster") << QStringLiteral("Kaydı Pasif Yapmak")
                            << QStringLiteral("Çıktı Listesinde Görmemek İstiyormusunuz...! \r\nDevam Etmek İstermisiniz");
    QTest::newRow("İptal") << QStringLiteral("BtnIptal") << QStringLiteral("KAYIT İPTAL")
                           << QStringLiteral("KAYIT İPTAL Ediliyor...! Edilsin mi?");
}

void tst_raporduzenle::questionsCarryTitles() {
    QFETCH(QString, dugme);
    QFETCH(QString, baslik);
    QFETCH(QString, soru);
    KP_REQUIRE_DB(db);
    Ortam o(db);
    kp::ui::ScriptedMessages msgs;
    auto f = o.editor();
    auto* b = f->findChild<QPushButton*>(dugme);
    QVERIFY(b);
    Dataset& q = o.dm->QCIKTI;
    // İptal has effect only on a row being edited, so the row is first put in edit state and its
    // name changed.
    const bool iptal = dugme == QLatin1String("BtnIptal");
    if (iptal) {
        f->findChild<QPushButton*>(QStringLiteral("BtnDuzelt"))->click();
        q.setValue(QStringLiteral("RAPOR"), QStringLiteral("Değişti"));
    }
    for (const bool evet : {false, true}) {
        // Answer 1 picks the first button "Evet" and 2 picks "Hayır". The loop tries "Hayır" first
        // (one box shown) and then "Evet" (two boxes shown).
        msgs.answer(evet ? 1 : 2);
        b->click();
        QCOMPARE(msgs.shown().size(), evet ? 2 : 1);
        const kp::ui::ShownMessage& m = msgs.shown().constLast();
        QCOMPARE(m.caption, baslik);
        QCOMPARE(m.text, soru);
        QCOMPARE(m.buttons, (QStringList{QStringLiteral("Evet"), QStringLiteral("Hayır")}));
        if (evet)
            break;
        QCOMPARE(o.deger(QStringLiteral("SELECT COUNT(*) FROM RAPOR")).toInt(), 3);
        QCOMPARE(o.deger(QStringLiteral("SELECT GOSTER FROM RAPOR WHERE ID = 901")).toInt(), 1);
        // After "Hayır", the data set keeps its state: still Edit for İptal, Browse for the
        // others.
        QCOMPARE(q.state(), iptal ? Dataset::State::Edit : Dataset::State::Browse);
    }
    if (dugme == QLatin1String("BtnSil")) {
        QCOMPARE(o.deger(QStringLiteral("SELECT COUNT(*) FROM RAPOR WHERE ID = 901")).toInt(), 0);
    } else if (iptal) {
        QCOMPARE(q.state(), Dataset::State::Browse);
        // "Evet" on İptal drops the change, so the name is back to "Birinci".
        QCOMPARE(q.field(QStringLiteral("RAPOR")).asString(), QStringLiteral("Birinci"));
    } else {
        QCOMPARE(o.deger(QStringLiteral("SELECT GOSTER FROM RAPOR WHERE ID = 901")).toInt(), 0);
    }
    // The other row of the group is untouched by any of the three commands.
    QCOMPARE(o.deger(QStringLiteral("SELECT RAPOR FROM RAPOR WHERE ID = 905")).toString(), QStringLiteral("Beşinci"));
    KP_VERIFY_NO_UNEXPECTED(msgs);
}

void tst_raporduzenle::rights_data() {
    QTest::addColumn<QString>("komut");
    QTest::addColumn<QString>("hak");
    QTest::addColumn<int>("sonraSayi");   // rows after the command, with the right
    QTest::newRow("new needs EKLE") << QStringLiteral("yeni") << QStringLiteral("EKLE") << 4;
    QTest::newRow("copy needs EKLE") << QStringLiteral("cogalt") << QStringLiteral("EKLE") << 4;
    QTest::newRow("delete needs SIL") << QStringLiteral("sil") << QStringLiteral("SIL") << 2;
}

void tst_raporduzenle::rights() {
    QFETCH(QString, komut);
    QFETCH(QString, hak);
    QFETCH(int, sonraSayi);
    KP_REQUIRE_DB(db);
    // Each pass builds a new Ortam, so the rows and the session are reset. Only the single right
    // under test is set, first off and then on.
    for (const bool var : {false, true}) {
        Ortam o(db);
        o.cevap = QStringLiteral("Deneme");
        auto& k = oturum().AktifKullanici;
        (hak == QLatin1String("EKLE") ? k.EKLE : k.SIL) = var;
        kp::ui::ScriptedMessages msgs;
        auto f = o.editor();
        if (komut == QLatin1String("yeni")) {
            f->YeniKayit();
            QVERIFY(f->grid()->postPending());
        } else if (komut == QLatin1String("cogalt")) {
            f->Cogalt();
        } else {
            // An answer is scripted only when the right is held.
            if (var)
                msgs.answerYes();
            f->Sil();
        }
        // With the right held, adding or copying gives 3 + 1 = 4 rows and deleting gives 3 - 1 =
        // 2. Without it, the table stays at 3.
        QCOMPARE(o.deger(QStringLiteral("SELECT COUNT(*) FROM RAPOR")).toInt(), var ? sonraSayi : 3);
        if (var && komut == QLatin1String("yeni")) {
            // The new row belongs to the list's group, at its end, under the next free number.
            QCOMPARE(o.deger(QStringLiteral("SELECT ACIKLAMA FROM RAPOR WHERE ID = 951")).toString(), QStringLiteral("Deneme"));
            // The group's highest SIRA is 7, so the new row takes 8.
            QCOMPARE(o.deger(QStringLiteral("SELECT SIRA FROM RAPOR WHERE ID = 951")).toInt(), 8);
        }
        KP_VERIFY_NO_UNEXPECTED(msgs);
    }
}

void tst_raporduzenle::takenIdRefused() {
    KP_REQUIRE_DB(db);
    Ortam o(db);
    kp::ui::ScriptedMessages msgs;
    auto f = o.editor();
    Dataset& q = o.dm->QCIKTI;
    QVERIFY(q.locate(QStringLiteral("ID"), 905));
    q.edit();
    // Giving 905 the number of the existing row 950 must be refused at post, with a message naming
    // 950.
    q.setValue(QStringLiteral("ID"), 950);
    QVERIFY(!f->grid()->postPending());
    QCOMPARE(msgs.texts(), QStringList{QStringLiteral("Bu rapor numarası kullanılıyor: 950")});
    QCOMPARE(o.deger(QStringLiteral("SELECT COUNT(*) FROM RAPOR WHERE ID = 950")).toInt(), 1);
    // Its own number, kept, is no conflict.
    q.setValue(QStringLiteral("ID"), 905);
    q.setValue(QStringLiteral("RAPOR"), QStringLiteral("Yeni Ad"));
    QVERIFY(f->grid()->postPending());
    QCOMPARE(o.deger(QStringLiteral("SELECT RAPOR FROM RAPOR WHERE ID = 905")).toString(), QStringLiteral("Yeni Ad"));
}

void tst_raporduzenle::designer() {
    KP_REQUIRE_DB(db);
    Ortam o(db);
    kp::ui::ScriptedMessages msgs;
    Dataset liste;
    // An in-memory list of two names feeds the DBLISTE loop of the template.
    liste.setMemoryFields({{QStringLiteral("ADI"), kp::db::ValueKind::Text}});
    liste.open();
    for (const char* ad : {"Ali", "Ayşe"}) {
        liste.append();
        liste.setValue(QStringLiteral("ADI"), QString::fromUtf8(ad));
        liste.post();
    }
    RaporIstegi istek = o.istek(QStringLiteral("Deneme"));
    // The text "süzgeç" given with the list comes out through {{DBQRaporSecenek.ACIKLAMA}} in the
    // preview.
    istek.liste(QStringLiteral("DBLISTE"), liste, {1}, QStringLiteral("süzgeç"));
    TFRaporTasarim t(901, QStringLiteral("Deneme"), istek);
    // Opening 901 with a valid file gives no error, and the first page shows its "Bir".
    QVERIFY2(t.Hata().isEmpty(), qPrintable(t.Hata()));
    QVERIFY(t.OnizlemeSayfalari().value(0).contains(QStringLiteral("Bir")));

    // A typed change shows in the preview, with the print's data.
    const QString iyi = kp::report::Template::headerLine()
        + QStringLiteral("\n<p>{{#each DBLISTE}}[{{DBLISTE.ADI}}]{{/each}} {{DBQRaporSecenek.ACIKLAMA}}</p>\n");
    t.Kaynak->setPlainText(iyi);
    // The preview is rebuilt by calling Yenile after the source text is set. Both list rows print
    // in brackets, followed by the option text.
    t.Yenile();
    QVERIFY2(t.OnizlemeSayfalari().value(0).contains(QStringLiteral("[Ayşe] süzgeç")), qPrintable(t.OnizlemeSayfalari().join('|')));

    // A broken line is named and the last good preview stays.
    t.Kaynak->setPlainText(iyi + QStringLiteral("<p>\n{{#each DBLISTE}}\n"));
    t.Yenile();
    QCOMPARE(t.Hata(), QStringLiteral("rapor/901.fr3, satır 4: \"{{#each}}\" kapanmamış"));
    QCOMPARE(t.LblHata->text(), t.Hata());
    QVERIFY(t.OnizlemeSayfalari().value(0).contains(QStringLiteral("[Ayşe]")));
    // ... and is not saved.
    QVERIFY(!t.Kaydet());
    QVERIFY(o.dosya(QStringLiteral("901.fr3")).contains(QStringLiteral("Bir")));

    t.Kaynak->setPlainText(iyi);
    QVERIFY(t.Kaydet());
    // After the source is fixed, the file holds exactly the typed text.
    QCOMPARE(o.dosya(QStringLiteral("901.fr3")), iyi);
    QCOMPARE(msgs.texts().size(), 1);
    QVERIFY(msgs.texts().first().contains(QStringLiteral("satır 4")));
}

void tst_raporduzenle::designerStartsFromKeyDefault() {
    KP_REQUIRE_DB(db);
    Ortam o(db);
    kp::ui::ScriptedMessages msgs;
    // 960 has no file: the shipped template of its key; a key the program does not know: a plain page.
    TFRaporTasarim a(960, QStringLiteral("KARALISTE"), o.istek(QStringLiteral("KARALISTE")));
    QFile kara(QStringLiteral(":/rapor/215.fr3"));
    QVERIFY(kara.open(QIODevice::ReadOnly));
    QCOMPARE(a.Kaynak->toPlainText(), QString::fromUtf8(kara.readAll()));
    // A key the program does not know yields a page that shows the key text as given, quote and
    // angle brackets included. Saving it creates the file for 961.
    TFRaporTasarim b(961, QStringLiteral("Ali'nin <listesi>"), o.istek(QStringLiteral("Ali'nin <listesi>")));
    QVERIFY2(b.Hata().isEmpty(), qPrintable(b.Hata()));
    QVERIFY2(b.OnizlemeSayfalari().value(0).contains(QStringLiteral("Ali'nin <listesi>")), qPrintable(b.OnizlemeSayfalari().join('|')));
    QVERIFY(b.Kaydet());
    QVERIFY(QFile::exists(QDir(db.tempPath()).filePath(QStringLiteral("rapor/961.fr3"))));
    QVERIFY(msgs.shown().isEmpty());
}

QTEST_MAIN(tst_raporduzenle)
#include "tst_raporduzenle.moc"
