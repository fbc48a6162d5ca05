// The invoice window and the invoice list as the front desk uses them.
#include "tests/fixtures/testdb.h"
#include "tests/accounts/fatura_ortami.h"
#include "tests/accounts/fatura_onayi.h"
#include "tests/accounts/fatura_penceresi.h"

#include "accounts/efatura.h"
#include "accounts/efaturaisl.h"
#include "accounts/faturaislem.h"
#include "accounts/cariliste.h"
#include "accounts/faturaliste.h"
#include "accounts/faturayazdir.h"
#include "accounts/sayioku.h"
#include "platform/report/report.h"
#include "platform/db/dataset.h"
#include "platform/db/dataset_model.h"
#include "platform/db/row_update.h"
#include "platform/sys/paths.h"
#include "platform/ui/scripted_messages.h"
#include "hotel/yardimci.h"
#include "tests/fixtures/secici_onizleme.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include "platform/ui/typed_boxes.h"
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

using kp::Para;
using kp::ui::ScriptedMessages;

namespace {

// Returns an empty string for a cell without an item, so untouched cells compare equal to
// QString().
QString metin(TFEFaturaIsl& f, int satir, int kolon) {
    const QTableWidgetItem* it = f.GRID->item(satir, kolon);
    return it ? it->text() : QString();
}

} // namespace

class tst_EFaturaIsl : public QObject {
    Q_OBJECT
private Q_SLOTS:

    // The header fields come from the fixture through hazirla.
    void yeniFaturaKaydetVeGoster() {
        KP_REQUIRE_DB(db);
        FaturaOrtami o(db);
        ScriptedMessages m;
        TFEFaturaIsl f;
        hazirla(f);
        QCOMPARE(f.PANELISMI->text(), QStringLiteral("Yeni Kayıt"));
        QCOMPARE(f.txtFaturaNo->text(), QStringLiteral("EAF2025000000001"));
        QCOMPARE(f.TXTFaturaTarih->text(), QStringLiteral("15.06.2025"));
        QCOMPARE(f.TXTFOLYONO->text(), FaturaYeniDurum);
        // entering an empty row starts an accommodation line with the department's rates
        f.HucreGiris(0, 1);
        QCOMPARE(metin(f, 0, 0), QStringLiteral("+"));
        QCOMPARE(metin(f, 0, 1), QStringLiteral("KONAKLAMA BEDELI"));
        QCOMPARE(metin(f, 0, 2), QStringLiteral("10"));
        QCOMPARE(metin(f, 0, 3), QStringLiteral("1"));
        QCOMPARE(metin(f, 0, 7), QStringLiteral("2"));
        hucre(f, 0, 3, QStringLiteral("3"));
        hucre(f, 0, 4, QStringLiteral("1000"));
        QCOMPARE(metin(f, 0, 5), QStringLiteral("892,8571"));
        QCOMPARE(metin(f, 0, 6), QStringLiteral("267,8571"));
        QCOMPARE(metin(f, 0, 8), QStringLiteral("53,5714"));
        QCOMPARE(metin(f, 0, 9), QStringLiteral("2678,5713"));
        // The second line is typed in by hand at VAT 20 and tax 0. Its 120 brings the grand total
        // to 3000 + 120 = 3120, also shown in words.
        f.HucreGiris(1, 1);
        hucre(f, 1, 1, QStringLiteral("Minibar"));
        hucre(f, 1, 2, QStringLiteral("20"));
        hucre(f, 1, 7, QStringLiteral("0"));
        hucre(f, 1, 4, QStringLiteral("120"));
        QCOMPARE(f.TXTGenelToplam->text(), QStringLiteral("₺3.120,00"));
        QCOMPARE(f.TXTYAZIYLATUTAR->text(), QStringLiteral("üçbinyüzyirmi TL"));
        // The window must be exposed before grab() renders it. The PNG files go to the system temp
        // folder.
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.grab().save(QDir::temp().filePath(QStringLiteral("efatura_yeni.png")));
        // After a save, the window leaves new mode and gets an ID. The editable GRID gives way to
        // RDBD, which shows the two stored lines with unchanged totals and the KasaKontrolEt mark.
        QVERIFY(f.Kaydet());
        KP_VERIFY_NO_UNEXPECTED(m);
        QVERIFY(m.shown().isEmpty());
        QVERIFY(!f.YeniMod());
        QVERIFY(f.KayitId() > 0);
        QVERIFY(f.RDBD->isVisible());
        QVERIFY(!f.GRID->isVisible());
        QCOMPARE(f.RDBD->model()->rowCount(), 2);
        QCOMPARE(f.TXTGenelToplam->text(), QStringLiteral("₺3.120,00"));
        QCOMPARE(f.TXTWebSite->text(), KasaKontrolEt);
        QCOMPARE(f.TXTIL->text(), QStringLiteral("Muğla"));
        f.grab().save(QDir::temp().filePath(QStringLiteral("efatura_kayitli.png")));
        // the saved invoice takes no typing
        const QString unvan = f.txtUnvan->text();
        // Typing into the title has no effect, and the cash-desk field is disabled.
        QTest::keyClicks(f.txtUnvan, QStringLiteral("zz"));
        QCOMPARE(f.txtUnvan->text(), unvan);
        QVERIFY(!f.TXTKASA->isEnabled());
        // a second save is refused; closing a shown invoice asks nothing
        QVERIFY(!f.Kaydet());
        QCOMPARE(m.texts(), QStringList{FaturaMesaj::Kayitli});
        f.close();
        KP_VERIFY_NO_UNEXPECTED(m);
    }

    // "Cari Liste" opens the account list under the invoice key; its pick becomes the buyer. A
    // saved invoice shows the user who saved it, whoever looks at it later.
    void toplamlarKaydedilenle() {
        // The window's totals are the figures the save stores and the invoice prints: a
        // 1.570,50 stay, VAT 10 and tax 2, shows its one line's 1.402,23 as the net and the
        // rounding kuruş in the VAT.
        KP_REQUIRE_DB(db);
        // Uses a single accommodation line so the kuruş moved by rounding is easy to see.
        FaturaOrtami o(db);
        ScriptedMessages m;
        TFEFaturaIsl f;
        hazirla(f);
        f.HucreGiris(0, 1);
        hucre(f, 0, 4, QStringLiteral("1570,50"));
        // 1570,50 / 1,12 = 1402,2321. Its VAT is 140,2232 and its tax 28,0446. Rounded, 1402,23 +
        // 140,22 + 28,04 = 1570,49, so the missing 0,01 goes onto the VAT.
        QCOMPARE(metin(f, 0, 9), QStringLiteral("1402,2321"));
        QCOMPARE(metin(f, 0, 6), QStringLiteral("140,2332"));   // the line carries the kuruş: 140,22 + 0,01
        // The four totals are taken before the save and compared again after it, so a save that
        // recalculated differently would show here.
        const QStringList yeni{f.TXTToplam->text(), f.TXTKDVTutar->text(), f.TXTTRZMTUTAR->text(), f.TXTGenelToplam->text()};
        QCOMPARE(yeni, (QStringList{QStringLiteral("₺1.402,23"), QStringLiteral("₺140,23"), QStringLiteral("₺28,04"),
                                    QStringLiteral("₺1.570,50")}));
        QVERIFY(f.Kaydet());
        QCOMPARE((QStringList{f.TXTToplam->text(), f.TXTKDVTutar->text(), f.TXTTRZMTUTAR->text(), f.TXTGenelToplam->text()}), yeni);
        QCOMPARE(f.TXTKDV10Tutar->text(), QStringLiteral("₺140,23"));
        // the saved line shows and holds the VAT its rate's figure sums
        QCOMPARE(f.RDBD->model()->index(0, 8).data().toString(), QStringLiteral("140,23"));
        QCOMPARE(Para::fromVariant(db.conn().scalar(QStringLiteral("SELECT KDVTutar FROM EFATURAICI"))),
                 *Para::parsePlain(QStringLiteral("140.2332")));
        QCOMPARE(f.TXTYAZIYLATUTAR->text(), YaziylaTutarBul(*Para::parsePlain(QStringLiteral("1570.50"))));
        KP_VERIFY_NO_UNEXPECTED(m);
    }

    // A room at VAT 10 with tax 2 (2.232,14 + 223,21 + 44,64 = 2.499,99) beside a restaurant line
    // at VAT 20 (1.625,00 + 325,00): the room's kuruş stays on the room's VAT in the grid, the
    // stored rows and the print, and the restaurant's VAT stays 325,00.
    void odaKurusuOdadaKalir() {
        // Moves the program folder to the database's temporary path before the print at the end of
        // this test.
        KP_REQUIRE_DB(db);
        kp::sys::Paths::setProgramFolder(db.tempPath());
        FaturaOrtami o(db);
        ScriptedMessages m;
        TFEFaturaIsl f;
        hazirla(f);
        f.HucreGiris(0, 1);
        hucre(f, 0, 4, QStringLiteral("2500"));
        f.HucreGiris(1, 1);
        hucre(f, 1, 1, QStringLiteral("Restoran"));
        hucre(f, 1, 2, QStringLiteral("20"));
        hucre(f, 1, 7, QStringLiteral("0"));
        hucre(f, 1, 4, QStringLiteral("1950"));
        // Room: 2500 / 1,12 = 2232,1429, with VAT 223,2143 + 0,01 = 223,2243 and tax 44,64.
        // Restaurant: 1950 / 1,2 = 1625, with VAT 325. Total VAT is 223,22 + 325,00 = 548,22, and
        // the grand total 2500 + 1950 = 4450.
        QCOMPARE((QStringList{metin(f, 0, 6), metin(f, 1, 6)}), (QStringList{QStringLiteral("223,2243"), QStringLiteral("325")}));
        QCOMPARE(f.TXTKDVTutar->text(), QStringLiteral("₺548,22"));
        QCOMPARE(f.TXTGenelToplam->text(), QStringLiteral("₺4.450,00"));
        QVERIFY(f.Kaydet());
        QCOMPARE(f.TXTKDV10Tutar->text(), QStringLiteral("₺223,22"));
        QCOMPARE(f.TXTKDV20Tutar->text(), QStringLiteral("₺325,00"));
        QSqlQuery q = db.conn().select(QStringLiteral("SELECT KDVTutar FROM EFATURAICI ORDER BY ID"));
        QStringList satirKdv;
        while (q.next())
            satirKdv << Para::fromVariant(q.value(0)).toSql(4);
        QCOMPARE(satirKdv, (QStringList{QStringLiteral("223.2243"), QStringLiteral("325.0000")}));
        // printed as the program prints it from the shown invoice
        TFEFaturaIsl::Yazici() = [](TFEFaturaIsl& w, const QString& no) { FaturaYazdir(no, &w); };
        const QStringList parcalar = SeciciOnizlemesi([&] { f.Yazdir(); }).split(QLatin1Char('\n'));
        TFEFaturaIsl::Yazici() = {};
        // Returns an empty string when the label is absent or is the last line, so a missing label
        // fails the comparison instead of indexing past the end.
        auto basili = [&parcalar](const QString& etiket) {   // the text printed after its label
            const qsizetype i = parcalar.indexOf(etiket);
            return i < 0 || i + 1 >= parcalar.size() ? QString() : parcalar[i + 1];
        };
        QCOMPARE(basili(QStringLiteral("Hesaplanan KDV (%10)")), QStringLiteral("223,22 TL"));
        QCOMPARE(basili(QStringLiteral("Hesaplanan KDV (%20)")), QStringLiteral("325,00 TL"));
        KP_VERIFY_NO_UNEXPECTED(m);
    }

    // A folio amount handed over fills the line the user clicks, and only that one: the line
    // that was current when the grid took the focus is not filled on the way (a click on the
    // third line once gave two lines and twice the amount).
    void tiklananSatirDolar_data() {
        QTest::addColumn<int>("satir");
        QTest::newRow("ilk satır") << 0;
        QTest::newRow("üçüncü satır") << 2;
    }
    // The handed-over amounts are 1500 gross, 1363,6364 net and 136,3636 VAT, which sum to 1500.
    // Focus is put on the title first, so the click is what brings the grid into focus. The 50 ms
    // wait lets the click's events finish before the three lines are checked.
    void tiklananSatirDolar() {
        QFETCH(int, satir);
        KP_REQUIRE_DB(db);
        FaturaOrtami o(db);
        ScriptedMessages m;
        TFEFaturaIsl f;
        hazirla(f);
        f.AktarimVar = true;
        f.AktarimAciklama = QStringLiteral("KONAKLAMA BEDELİ");
        f.AktarimBrut = *Para::parsePlain(QStringLiteral("1500"));
        f.AktarimNet = *Para::parsePlain(QStringLiteral("1363.6364"));
        f.AktarimKDV = *Para::parsePlain(QStringLiteral("136.3636"));
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.txtUnvan->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return f.txtUnvan->hasFocus(); }));
        const QRect hucreAlani = f.GRID->visualRect(f.GRID->model()->index(satir, 1));
        QTest::mouseClick(f.GRID->viewport(), Qt::LeftButton, {}, hucreAlani.center());
        QTest::qWait(50);
        for (int r = 0; r < 3; ++r)
            QCOMPARE(metin(f, r, 1), r == satir ? QStringLiteral("KONAKLAMA BEDELİ") : QString());
        QCOMPARE(f.TXTGenelToplam->text(), QStringLiteral("₺1.500,00"));
        KP_VERIFY_NO_UNEXPECTED(m);
    }

    // Adds account AJ7 so the list has a row to locate.
    void cariListedenAliciVeKaydeden() {
        KP_REQUIRE_DB(db);
        FaturaOrtami o(db);
        db.conn().exec(QStringLiteral("INSERT INTO CARILER (MKODU, Unvan, VergiNo, VergiDaire, EFatura, TARIH, BAKIYE) "
                                      "VALUES ('AJ7', 'Yeşil Tur A.Ş.', '9876543210', 'Bodrum', 0, :T, 0)"),
                       {{QStringLiteral("T"), QDate(2025, 6, 15)}});
        ScriptedMessages m;
        TFEFaturaIsl f;
        hazirla(f);
        QVERIFY(f.BtnCariListe->isEnabled());
        // Read in the list, checked after it closes, so a failure ends the test at once instead
        // of leaving the list open.
        bool acildi = false, bulundu = false, secildi = false;
        QString baslik;
        // Runs once the modal account list opens, since BtnCariListe's click blocks until the list
        // closes. When AJ7 is not found, the list is closed without a pick.
        QTimer::singleShot(0, [&] {
            auto* l = qobject_cast<TFCariListe*>(QApplication::activeModalWidget());
            acildi = l;
            if (!l)
                return;
            baslik = l->windowTitle();
            bulundu = l->dataset()->locate(QStringLiteral("MKODU"), QStringLiteral("AJ7"));
            if (!bulundu) {
                l->close();
                return;
            }
            secildi = true;
            l->btn_seckapatClick();
        });
        f.BtnCariListe->click();
        QVERIFY(acildi);
        QCOMPARE(baslik, FaturaCariBasligi);
        QVERIFY(bulundu);
        QVERIFY(secildi);
        QCOMPARE(f.txtUnvan->text(), QStringLiteral("Yeşil Tur A.Ş."));
        QCOMPARE(f.txtAliciVKN->text(), QStringLiteral("9876543210"));
        QCOMPARE(f.TXTCARIKODU->text(), QStringLiteral("AJ7"));
        // With the identity number cleared, the tax number is the only buyer identifier left.
        f.TXTTcKimlikNo->clear();   // a company buyer: its tax number only
        hucre(f, 0, 1, QStringLiteral("Toplantı salonu"));
        hucre(f, 0, 4, QStringLiteral("500"));
        QVERIFY2(f.Kaydet(), qPrintable(m.texts().join('\n')));
        const qint64 id = f.KayitId();
        QCOMPARE(db.conn().scalar(QStringLiteral("SELECT CARIKODU FROM EFATURA WHERE ID = :I"), {{QStringLiteral("I"), id}}).toString(),
                 QStringLiteral("AJ7"));
        // The saver's name is read before the active user is changed to "gece". The second window
        // shows the stored user, not the one currently logged in.
        const QString kaydeden = oturum().KullaniciAdi();
        oturum().AktifKullanici.KAdi = QStringLiteral("gece");
        TFEFaturaIsl g;
        g.FaturaGoster(id);
        QCOMPARE(g.TXTKULLANICI->text(), kaydeden);
    }

    // Sending and printing an unsaved invoice each refuse with a message. Closing the unsaved
    // window asks first: "No" keeps it open and "Yes" closes it. No EFATURA row is ever written.
    void kayitsizGonderimVeKapatmaSorusu() {
        KP_REQUIRE_DB(db);
        FaturaOrtami o(db);
        ScriptedMessages m;
        TFEFaturaIsl f;
        hazirla(f);
        f.Gonder();
        QCOMPARE(m.texts(), QStringList{EFaturaMesaj::KayitsizFatura});
        f.Yazdir();
        QCOMPARE(m.texts().last(), QStringLiteral("Fatura kayit edilmemiş"));
        f.show();
        m.answerNo();
        f.close();
        QVERIFY(f.isVisible());
        m.answerYes();
        f.close();
        QVERIFY(!f.isVisible());
        KP_VERIFY_NO_UNEXPECTED(m);
        QCOMPARE(o.say("EFATURA"), 0);
    }

    void kisiSatirlariVeSatirSil() {
        KP_REQUIRE_DB(db);
        FaturaOrtami o(db);
        // A guest and a companion on the same reservation, both 2 nights at 112 and 56.
        const qint64 id = db.conn().insertReturningId(QStringLiteral(
            "INSERT INTO REZERVAS (ADSOYADI, UYE, ODANO, RGTAR, RCITAR, GECE, ODAUCTL, DURUM) "
            "VALUES ('Ahmet Kaya', 'YETİŞKİN', '101', :G, :C, 2, 112, 'C') RETURNING ID"),
            {{QStringLiteral("G"), QDate(2025, 6, 13)}, {QStringLiteral("C"), QDate(2025, 6, 15)}});
        db.conn().exec(QStringLiteral("INSERT INTO BERABER (RFNO, ADSOYADI, UYE, ODANO, RGTAR, RCITAR, GECE, ODAUCTL, DURUM) "
                                      "VALUES (:R, 'Elif Kaya', 'YETİŞKİN', '101', :G, :C, 2, 56, 'C')"),
                       {{QStringLiteral("R"), id}, {QStringLiteral("G"), QDate(2025, 6, 13)}, {QStringLiteral("C"), QDate(2025, 6, 15)}});
        ScriptedMessages m;
        TFEFaturaIsl f;
        hazirla(f);
        f.AktarimFolyoNo = QString::number(id);
        // One line per person, built from the name, dates, room and member type. The second line's
        // net is 56 × 2 = 112 / 1,12 = 100, and the total is 224 + 112 = 336.
        f.BtnIsimDoldurClick();
        QCOMPARE(metin(f, 0, 1), QStringLiteral("Ahmet Kaya 13.06.2025/15.06.2025 OdaNo:101 /YETİŞKİN"));
        QCOMPARE(metin(f, 1, 9), QStringLiteral("100"));
        QCOMPARE(f.TXTGenelToplam->text(), QStringLiteral("₺336,00"));
        f.GRID->setCurrentCell(0, 1);
        // Deleting the first line moves the companion's line up, takes the total to 112 and leaves
        // 29 rows in the grid. Only that one line is stored.
        f.SatirSil();
        QCOMPARE(metin(f, 0, 1).left(9), QStringLiteral("Elif Kaya"));
        QCOMPARE(f.TXTGenelToplam->text(), QStringLiteral("₺112,00"));
        QCOMPARE(f.GRID->rowCount(), 29);
        QVERIFY(f.Kaydet());
        QCOMPARE(db.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM EFATURAICI")).toInt(), 1);
    }

    void mukellefSorgusuVeGonder() {
        KP_REQUIRE_DB(db);
        FaturaOrtami o(db);
        QTemporaryDir dir;
        // A temporary program folder with ClientPath written directly, without an Istemci, so none
        // of its environment variables are set here.
        kp::sys::Paths::setProgramFolder(dir.path());
        ProgramIniYaz(QStringLiteral("EFATURA"), QStringLiteral("ClientPath"),
                      QDir(qEnvironmentVariable("KESTANE_STANDINS")).filePath(QStringLiteral("efatura_istemci")));
        ScriptedMessages m;
        TFEFaturaIsl f;
        hazirla(f);
        f.TXTTcKimlikNo->clear();
        f.txtAliciVKN->setText(QStringLiteral("1234567890"));
        f.btnEFaturaSorguClick();
        // The message that follows has a leading space. The invoice number is then typed in by
        // hand before the save.
        f.AdvGlowButton1Click();   // the number of the kind the answer set
        QVERIFY(f.cbEFatura->isChecked());
        QCOMPARE(f.TXTEFatura->text(), QStringLiteral("1"));
        QCOMPARE(f.txtUnvan->text(), QStringLiteral("Kestane Turizm ve Ticaret A.Ş."));
        QCOMPARE(f.TXTAdi->text(), QString());
        QCOMPARE(m.texts(), QStringList{QStringLiteral(" Fatura Seri No Bulunamadı")});
        f.txtFaturaNo->setText(QStringLiteral("EFS2025000000001"));
        f.HucreGiris(0, 1);
        hucre(f, 0, 4, QStringLiteral("112"));
        QVERIFY(f.Kaydet());
        m.clear();
        f.Gonder();
        // The send shows one message, and the status field gets the 16-character "Fatura ..." text
        // the client's answer gives.
        QCOMPARE(m.texts().size(), 1);
        QVERIFY(f.TXTFOLYONO->text().startsWith(QStringLiteral("Fatura ")));
        QCOMPARE(f.TXTFOLYONO->text().size(), 16);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.grab().save(QDir::temp().filePath(QStringLiteral("efatura_gonderildi.png")));
    }

    void listeKomutlari() {
        KP_REQUIRE_DB(db);
        FaturaOrtami o(db);
        // A fresh user with EKLE and DUZELT but not SIL, which the delete check below relies on.
        oturum().AktifKullanici = tkullanici{};
        oturum().AktifKullanici.KAdi = QStringLiteral("ayse");
        oturum().AktifKullanici.EKLE = oturum().AktifKullanici.DUZELT = true;
        const qint64 bugun = o.kaydet(FaturaOrtami::baslik(), {FaturaOrtami::satir("Oda", "10", "1", "112", "2")}).id;
        FaturaBasligi dun = FaturaOrtami::baslik(QStringLiteral("EAF2025000000002"));
        const qint64 dunku = o.kaydet(dun, {FaturaOrtami::satir("Oda", "10", "1", "224", "2")}).id;
        db.conn().exec(QStringLiteral("UPDATE EFATURA SET FaturaTarih = :T WHERE ID = :I"),
                       {{QStringLiteral("T"), QDate(2025, 6, 14)}, {QStringLiteral("I"), dunku}});
        // A third invoice with no date and a NULL FOLYONO. The date range leaves it out, and so
        // does the not-sent view.
        db.conn().exec(QStringLiteral("INSERT INTO EFATURA (FaturaNo, EFatura, FOLYONO) VALUES ('EAF2025000000003', 0, NULL)"));
        ScriptedMessages m;
        TFEFaturaListe l;
        l.DBAS->setDate(QDate(2025, 6, 14));
        l.DSON->setDate(QDate(2025, 6, 15));
        l.TarihAraligi();
        // Both list windows fill the shared DMSTOK->QEFATURA dataset, so each count reads that
        // dataset.
        QCOMPARE(DMSTOK->QEFATURA.recordCount(), 2);
        QVERIFY(l.lblsecenek->text().endsWith(QStringLiteral("Tarih Aralığı Fatura Listesi")));
        // the not-sent view leaves out NULL and sent ones
        FaturaGonderildiYap(db.conn(), dunku, kp::db::readRow(db.conn(), QStringLiteral("EFATURA"), QStringLiteral("ID"), dunku));
        l.Gonderilmeyenler();
        QCOMPARE(DMSTOK->QEFATURA.recordCount(), 1);
        QCOMPARE(l.SeciliId(), bugun);
        // zeroing asks, then works on today's invoice
        l.Grid->setCurrentIndex(l.Model->index(0, 1));
        m.answerYes();
        // The zeroing is answered "Yes" beforehand and sets the current invoice's GenelToplam to
        // an empty Para.
        l.TutarSifirla();
        QCOMPARE(m.texts().last(), QStringLiteral("Fatura Tutarı sıfırlandı"));
        QCOMPARE(Para::fromVariant(db.conn().scalar(QStringLiteral("SELECT GenelToplam FROM EFATURA WHERE ID = :I"),
                                                    {{QStringLiteral("I"), bugun}})), Para());
        // deleting needs SIL: nothing happens, nothing asked
        m.clear();
        l.FaturaSil();
        QVERIFY(m.shown().isEmpty());
        QCOMPARE(o.say("EFATURA"), 3);
        // search by a title with a quote and a percent sign: bound, no SQL error
        TFEFaturaListe s(nullptr, TFEFaturaListe::Mod::Secici);
        s.Edit1->setText(QStringLiteral("O'Brien %"));
        s.ListeFiltrele();
        QCOMPARE(DMSTOK->QEFATURA.recordCount(), 0);
        s.Edit1->setText(QStringLiteral("kaya"));
        s.ListeFiltrele();
        QCOMPARE(DMSTOK->QEFATURA.recordCount(), 2);
        KP_VERIFY_NO_UNEXPECTED(m);
        // The window must be exposed and refilled before grab() renders it.
        l.show();
        QVERIFY(QTest::qWaitForWindowExposed(&l));
        l.TarihAraligi();
        l.grab().save(QDir::temp().filePath(QStringLiteral("efatura_liste.png")));
    }

    // The approval texts name the batch's first and last invoice in the batch's own order, also
    // when a click on a header had sorted the list the other way before the desk was chosen.
    void kasaOnayiParti_data() {
        QTest::addColumn<bool>("azalan");
        QTest::newRow("as listed") << false;
        QTest::newRow("after a descending header sort") << true;
    }
    // Four invoices, with the batch ending at the third ID.
    void kasaOnayiParti() {
        QFETCH(bool, azalan);
        KP_REQUIRE_DB(db);
        FaturaOrtami o(db);
        oturum().AktifKullanici.EKLE = true;
        QList<qint64> idler;
        for (int i = 1; i <= 4; ++i)
            idler << o.kaydet(FaturaOrtami::baslik(QStringLiteral("EAF202500000000%1").arg(i)),
                              {FaturaOrtami::satir("Oda", "10", "1", "112", "2")}).id;
        ScriptedMessages m;
        TFEFaturaListe l;
        // Choosing a desk with no end ID only asks for it.
        l.KasaTipiSec(QStringLiteral("NAKİT"));
        QCOMPARE(m.texts(), QStringList{QStringLiteral("Son id no giriniz !")});
        l.IdBitEdit->setText(QString::number(idler[2]));
        // Two clicks on the ID header sort it descending, so the first row becomes the third
        // invoice. The batch must still come out ascending.
        if (azalan) {
            l.KasaTipiSec(QStringLiteral("NAKİT"));
            l.show();
            QVERIFY(QTest::qWaitForWindowExposed(&l));
            QHeaderView* baslik = l.Grid->horizontalHeader();
            const int sutun = l.grid()->columnOf(QStringLiteral("ID"));
            const QPoint orta(baslik->sectionViewportPosition(sutun) + baslik->sectionSize(sutun) / 2,
                              baslik->viewport()->height() / 2);
            QTest::mouseClick(baslik->viewport(), Qt::LeftButton, {}, orta);   // ascending
            QTest::mouseClick(baslik->viewport(), Qt::LeftButton, {}, orta);   // descending
            DMSTOK->QEFATURA.first();
            QCOMPARE(DMSTOK->QEFATURA.value(QStringLiteral("ID")).toLongLong(), idler[2]);
        }
        l.KasaTipiSec(QStringLiteral("NAKİT"));
        QCOMPARE(l.lblsecenek->text(), QStringLiteral("Id Listesi"));
        // The batch and its texts are built in ID order, from "date-number" of the first and of
        // the third invoice.
        QCOMPARE(l.OnayPartisi(), (QList<qint64>{idler[0], idler[1], idler[2]}));
        QCOMPARE(l.txtIlkGiris->text(), QStringLiteral("15.06.2025-EAF2025000000001"));
        QCOMPARE(l.TxtSonGiris->text(), QStringLiteral("15.06.2025-EAF2025000000003"));
        // the cursor on the batch's third row still approves the whole batch
        DMSTOK->QEFATURA.setRecNo(2);
        l.Grid->setCurrentIndex(l.Model->index(2, 1));
        m.clear();
        m.answerYes();
        // the preview prints the batch just approved, with its total
        const QString onizleme = KasaOnayiOnizlemesi(l);
        QCOMPARE(m.texts().last(), QStringLiteral("İşlem Bitti Önİzleme"));
        QCOMPARE(db.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM EFATURA WHERE WebSite = 'KontrolEt'")).toInt(), 1);
        // The expected total is the SQL sum of the three batch invoices, so the fourth must not
        // appear in the preview.
        const Para toplam = Para::fromVariant(db.conn().scalar(QStringLiteral("SELECT SUM(GenelToplam) FROM EFATURA WHERE ID <= :S"),
                                                               {{QStringLiteral("S"), idler[2]}}));
        for (const QString& beklenen : {QStringLiteral("EAF2025000000001"), QStringLiteral("EAF2025000000003"),
                                        QStringLiteral("Toplam (3 fatura)"), toplam.toString()})
            QVERIFY2(onizleme.contains(beklenen), qPrintable(beklenen + QStringLiteral("\n---\n") + onizleme));
        QVERIFY(!onizleme.contains(QStringLiteral("EAF2025000000004")));
        KP_VERIFY_NO_UNEXPECTED(m);
        // without EKLE nothing is approved
        oturum().AktifKullanici.EKLE = false;
        l.IdBitEdit->setText(QString::number(idler[3]));
        l.KasaTipiSec(QStringLiteral("NAKİT"));
        l.Grid->setCurrentIndex(l.Model->index(0, 1));
        m.clear();
        l.KasaOnayiTamam();
        QVERIFY(m.shown().isEmpty());
        QCOMPARE(db.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM EFATURA WHERE WebSite = 'KontrolEt'")).toInt(), 1);
    }

    void tcDialogu() {
        KP_REQUIRE_DB(db);
        FaturaOrtami o(db);
        oturum().AktifKullanici.DUZELT = true;
        const qint64 id = o.kaydet(FaturaOrtami::baslik(), {FaturaOrtami::satir("Oda", "10", "1", "112", "2")}).id;
        ScriptedMessages m;
        // The dialog opens with PerakendeTc. okunan must hold the stored row before Kaydet or
        // PerakendeKaydet is called.
        TFTcDegis d(nullptr, id, PerakendeTc, QString(), QStringLiteral("Ahmet Kaya"));
        d.okunan = kp::db::readRow(db.conn(), QStringLiteral("EFATURA"), QStringLiteral("ID"), id);
        QCOMPARE(d.TXTTcKimlikNo->text(), PerakendeTc);
        QVERIFY(!d.Kaydet());   // the placeholder fails the checksum here
        QCOMPARE(m.texts(), QStringList{QStringLiteral("Yanlış TC Numarası")});
        // Four digits fail TcKontrol, and an empty number fails Kaydet with "TC Belirtin".
        d.TXTTcKimlikNo->setText(QStringLiteral("1234"));
        QVERIFY(!d.TcKontrol());
        d.TXTTcKimlikNo->clear();
        QVERIFY(!d.Kaydet());
        QCOMPARE(m.texts().last(), QStringLiteral("TC Belirtin"));
        // An identity number and a tax number together are refused. With the tax number cleared
        // and a new title, the valid number is stored.
        d.TXTTcKimlikNo->setText(QStringLiteral("10000000146"));
        d.TXTVKN->setText(QStringLiteral("1234567890"));
        QVERIFY(!d.Kaydet());
        QCOMPARE(m.texts().last(), QStringLiteral("Vergi Ve TcKimlik No Yazılamaz"));
        d.TXTVKN->clear();
        d.TXTYENIUNVAN->setText(QStringLiteral("Kaya Ahmet"));
        QVERIFY(d.Kaydet());
        QCOMPARE(db.conn().scalar(QStringLiteral("SELECT TcKimlikNo FROM EFATURA WHERE ID = :I"), {{QStringLiteral("I"), id}}).toString(),
                 QStringLiteral("10000000146"));
        // PerakendeKaydet writes PerakendeTc back over the stored identity number.
        TFTcDegis p(nullptr, id, QStringLiteral("10000000146"), QString(), QStringLiteral("Kaya Ahmet"));
        p.okunan = kp::db::readRow(db.conn(), QStringLiteral("EFATURA"), QStringLiteral("ID"), id);
        QVERIFY(p.PerakendeKaydet());
        QCOMPARE(db.conn().scalar(QStringLiteral("SELECT TcKimlikNo FROM EFATURA WHERE ID = :I"), {{QStringLiteral("I"), id}}).toString(),
                 PerakendeTc);
        // Without DUZELT, PerakendeKaydet fails.
        oturum().AktifKullanici.DUZELT = false;
        TFTcDegis y(nullptr, id, PerakendeTc, QString(), QString());
        QVERIFY(!y.PerakendeKaydet());
    }
};

QTEST_MAIN(tst_EFaturaIsl)
#include "tst_efaturaisl.moc"
