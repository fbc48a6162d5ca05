// The back office's prints as staff make them: a hotel filled through the program's own services
// (a stay with a companion, folio lines, a night closed by the end of day, cash-desk movements,
// an account with postings, an invoice, a room change), then every window's print command —
// the window opened through the main window, its list buttons pressed, its print key or button
// pressed — previewed, and the page text must hold the fixture's rows. A print fed by a dataset
// its own command has just emptied shows no rows and fails here. SQLite and PostgreSQL.
#include "tests/fixtures/secici_onizleme.h"
#include "tests/fixtures/testdb.h"
#include "tests/app/kabuk_ortami.h"

#include "accounts/cari.h"
#include "accounts/fatura.h"
#include "hotel/folyo.h"
#include "accounts/folyotahsilliste.h"
#include "accounts/kasa.h"
#include "accounts/konaklama.h"
#include "accounts/konfolyoliste.h"
#include "accounts/misafir.h"
#include "reports/arsivle.h"
#include "platform/sys/crash.h"
#include "platform/ui/scripted_messages.h"
#include "reports/gunsonu.h"
#include "hotel/programtarihi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QtTest/QtTest>
#include <functional>

namespace {

// Id of Ali Veli's stay. Only the first row builds the hotel and sets it, and later rows read it
// to open his folio. If setup stops before the stay is written, it stays 0 and those rows fail
// their check.
qint64 aliNo = 0;     // the in-house stay
// The program date before setup moved it back one day. After the end of day the program date must
// equal it again; the collections list is opened for it.
QDate bugun;          // the program date after the end of day

// Turns a fixture amount literal, such as "-120.25", into Para. Every amount written below goes
// through it.
kp::Para P(const char* s) { return *kp::Para::parsePlain(QString::fromLatin1(s)); }

// Writes a department row with VAT 10 and fixed Y1D/Y1S values; only code, name, type and
// operation type vary.
void departman(kp::db::Connection& c, const char* kodu, const char* adi, const char* tur, int islemTuru) {
    c.exec(QStringLiteral("INSERT INTO DEPART (KODU, ADI, TUR, KDV, Y1D, Y1S, ISLEMTURU) VALUES (:K, :A, :T, 10, 2, 4, :I)"),
           {{QStringLiteral("K"), QString::fromUtf8(kodu)},
            {QStringLiteral("A"), QString::fromUtf8(adi)},
            {QStringLiteral("T"), QString::fromUtf8(tur)},
            {QStringLiteral("I"), islemTuru}});
}

// Writes a stay and returns its new ID through RETURNING. Departure is arrival plus the nights,
// and TOPODATL is rate times nights: "150" for 4 nights stores 600. The person count is bound to
// KKKALACAK.
qint64 konaklama(kp::db::Connection& c, const QString& ad, const QString& oda, QDate giris, int gece,
                 const QString& durum, const char* ucret, int kisi) {
    const kp::Para u = P(ucret);
    return c.insertReturningId(
        QStringLiteral("INSERT INTO REZERVAS (ADSOYADI, DURUM, ODANO, RGTAR, RCITAR, GECE, SATIS, UYE, KKKALACAK, "
                       "ODAUCTL, TOPODATL, ORTAKTOP, ODEYEN, RODATIPNO, KONTIPI) VALUES (:A, :D, :O, :G, :C, :N, "
                       "'SATIS', 'BIREYSEL', :K, :U, :T, 0, 'SAHIS', 'STD', 'BB') RETURNING ID"),
        {{QStringLiteral("A"), ad}, {QStringLiteral("D"), durum}, {QStringLiteral("O"), oda},
         {QStringLiteral("G"), giris}, {QStringLiteral("C"), giris.addDays(gece)}, {QStringLiteral("N"), gece},
         {QStringLiteral("K"), kisi}, {QStringLiteral("U"), u.toVariant()}, {QStringLiteral("T"), (u * gece).toVariant()}});
}

// Adds a folio line through the program's own service on person 1, with the note "fikstür" that
// the folio archive print looks for. AnBakYaz runs on the folio after every line. A negative
// amount with ENO "TAHSILAT" is a payment.
void satir(kp::db::Connection& c, qint64 folyo, const char* dept, const char* borc, QDate tarih, const char* eno = "") {
    FolyoSatiri s;
    s.FOLYONO = folyo;
    s.TARIH = tarih;
    s.DEPT = QString::fromLatin1(dept);
    s.BORC = P(borc);
    s.ENO = QString::fromLatin1(eno);
    s.KISINO = QStringLiteral("1");
    s.NOTE = QStringLiteral("fikstür");
    s.KULLANICI = QStringLiteral("ayse");
    FolyoSatiriEkle(c, s);
    AnBakYaz(c, folyo);
}

// The hotel of the prints, through the services that write it in the program.
void otelHazirla(Tanaform& ana) {
    kp::db::Connection& c = ana.bag;
    // Two charge departments of type B and operation 1 (01, 02), then KASA and CARI of type A with
    // operations 3 and 4. The folio lines below post to 02, 01 and 90.
    departman(c, "01", "KONAKLAMA", "B", 1);
    departman(c, "02", "RESTORAN", "B", 1);
    departman(c, "90", "KASA", "A", 3);
    departman(c, "92", "CARI", "A", 4);
    // The program date is set back a day so the end of day run for yesterday brings it back to
    // today.
    bugun = ProgramTarihi(c);
    const QDate dun = bugun.addDays(-1);
    c.exec(QStringLiteral("UPDATE PTARIH SET TARIH = :T"), {{QStringLiteral("T"), dun}});
    // Three empty, clean rooms; 101 is then marked occupied for Ali's stay.
    for (const char* oda : {"101", "102", "103"})
        c.exec(QStringLiteral("INSERT INTO ODAOZELLIK (ODANO, OTIPNO, YATAKSAY, ODURUM, TEMIZ) VALUES (:N, 'STD', 2, 'BOS', 'Temiz')"),
               {{QStringLiteral("N"), QString::fromLatin1(oda)}});
    c.exec(QStringLiteral("UPDATE ODAOZELLIK SET ODURUM = 'DOLU' WHERE ODANO = '101'"));
    c.exec(QStringLiteral("INSERT INTO ODATIPI (OTIPNO, OTIP) VALUES ('STD', 'Standart')"));
    c.exec(QStringLiteral("INSERT INTO KONAKTIPI (KODU, ACIKLAMA) VALUES ('BIREYSEL', 'Bireysel')"));
    QMap<QString, QVariant> kart;
    kart.insert(QStringLiteral("MKODU"), QStringLiteral("M1"));
    kart.insert(QStringLiteral("UNVAN"), QStringLiteral("Veli Ticaret"));
    kart.insert(QStringLiteral("ADSOYADI"), QStringLiteral("Ali Veli"));
    // Guest card M1 with company "Veli Ticaret", the two texts the guest list print must show.
    const MisafirKayitSonucu mk = MisafirKaydet(c, kart, 0);
    QVERIFY2(mk.mesaj.isEmpty(), qPrintable(mk.mesaj));

    // yesterday: Ali Veli and his wife in 101 since the day before, a guest who left yesterday
    aliNo = konaklama(c, QStringLiteral("Ali Veli"), QStringLiteral("101"), dun.addDays(-1), 4, QStringLiteral("C"), "150", 2);
    // His companion, tied by RFNO to his stay, with the same dates and zero rate. The ek-19 and
    // tax office prints must name her.
    c.exec(QStringLiteral("INSERT INTO BERABER (RFNO, ADSOYADI, ODANO, RGTAR, RCITAR, DURUM, ODAUCTL) "
                          "VALUES (:R, 'Ayşe Veli', '101', :G, :C, 'C', 0)"),
           {{QStringLiteral("R"), aliNo}, {QStringLiteral("G"), dun.addDays(-1)}, {QStringLiteral("C"), dun.addDays(3)}});
    // A guest with status "G" whose 2 nights ended yesterday, for the checked-out list.
    const qint64 giden = konaklama(c, QStringLiteral("Giden Misafir"), QStringLiteral("102"), dun.addDays(-2), 2,
                                   QStringLiteral("G"), "200", 1);
    // 75.50 restaurant charge on Ali's folio yesterday, printed as "75,50".
    satir(c, aliNo, "02", "75.50", dun);
    // The departed guest is charged 400 and pays 400 back, so his folio closes at zero.
    satir(c, giden, "01", "400", dun.addDays(-1));
    satir(c, giden, "90", "-400", dun, "TAHSILAT");
    // and one who left long ago, paid up, moved to the departed stays' archive
    const qint64 eski = konaklama(c, QStringLiteral("Arşivli Misafir"), QStringLiteral("103"), dun.addDays(-9), 3,
                                  QStringLiteral("G"), "90", 1);
    const KonaklamaArsivSonucu ar = KonaklamaArsivle(c, eski, ArsivAyarlari{0, false}, dun);
    QVERIFY2(ar.durum == KonaklamaArsivSonucu::Tasindi, qPrintable(ar.neden));

    // the night closed: tonight's room charge, the day archived, the program date moves on
    GunSonuIstegi istek;
    // The clock is pinned to 00:30 today, so the yesterday close runs as if just after midnight on
    // every run.
    istek.D = dun;
    istek.kullanici = QStringLiteral("ayse");
    istek.saat = [d = bugun] { return QDateTime(d, QTime(0, 30)); };
    const GunSonuSonucu gs = GunSonuCalistir(c, GunSonuAyarlariOku(*DMSTOK), istek);
    QVERIFY2(gs.tamam, qPrintable(gs.ret));
    // The night close must move the program date forward exactly one day, back to today.
    QCOMPARE(ProgramTarihi(c), bugun);

    // today: a cash payment at the desk, an account collection, a room change
    KasaHareketi h;
    // The preset for an advance supplies the return, extra info, record, person, ENO and income
    // fields copied into the movement. Both cash prints expect its 250 as "250,00".
    const KasaOnAyari a = KasaIslemOnAyari(KasaIslemCinsi::Avans);
    h.DEPT = QStringLiteral("90");
    h.DEPTADI = QStringLiteral("KASA");
    h.TUTAR = P("250");
    h.NOTE = QStringLiteral("Kasa avansı");
    h.IADE = a.IADE;
    h.EKBILGI = a.EKBILGI;
    h.RECID = a.RECID;
    h.KISINO = a.KISINO;
    h.ENO = a.ENO;
    h.GELIR = a.GELIR;
    h.KULLANICI = QStringLiteral("ayse");
    h.SAAT = QTime(9, 15);
    QVERIFY(KasaHareketKaydet(*DMSTOK, h).has_value());
    // Ali pays 120.25 today. The folio, collections, journal and cash prints all expect "120,25".
    satir(c, aliNo, "90", "-120.25", bugun, "TAHSILAT");

    QMap<QString, QVariant> cari;
    cari.insert(QStringLiteral("MKODU"), QStringLiteral("ACN"));
    cari.insert(QStringLiteral("Unvan"), QStringLiteral("Mavi Tur Acentası"));
    cari.insert(QStringLiteral("VergiNo"), QStringLiteral("1234567890"));
    cari.insert(QStringLiteral("TARIH"), bugun);
    cari.insert(QStringLiteral("EFatura"), 0);
    // Account ACN is created through the account service; the account list print looks for "ACN"
    // and "Mavi Tur".
    const CariKayitSonucu cs = CariKaydet(c, cari, 0);
    QVERIFY2(cs.tamam, qPrintable(cs.mesaj));
    CariHareket ch;
    ch.KODU = QStringLiteral("ACN");
    ch.TARIH = bugun;
    ch.EVRAKNO = QStringLiteral("E-17");
    ch.ACIKLAMA = QStringLiteral("Grup faturası");
    ch.TUR = QStringLiteral("Fatura");
    ch.BORC = P("1000");
    ch.KULLANICI = QStringLiteral("ayse");
    // A 1000 debit posting on ACN, which the statement and balance prints show with Turkish
    // grouping as "1.000,00". Its result is not checked.
    CariHareketKaydet(*DMSTOK, ch);

    FaturaBasligi f;
    // An e-archive number beginning with "EAF" and carrying the year; the ek-19 print looks for
    // the prefix.
    f.FaturaNo = QStringLiteral("EAF%1000000001").arg(bugun.year());
    f.EFatura = QStringLiteral("0");
    f.MukTipi = QStringLiteral("e-Arsiv");
    f.Senaryo = QStringLiteral("EARSIVFATURA");
    f.TcKimlikNo = PerakendeTc;
    f.Adi = QStringLiteral("Ali");
    f.Soyadi = QStringLiteral("Veli");
    // MKODU and FOLYONO both carry Ali's stay id as text, tying the invoice to his folio.
    f.MKODU = QString::number(aliNo);
    f.AYIR = QStringLiteral("M");
    f.CountryName = QStringLiteral("Türkiye");
    f.SEVKSAAT = QTime(10, 30);
    f.GRUPKODU = QStringLiteral("10:30:00");
    f.FOLYONO = QString::number(aliNo);
    f.KASA = QStringLiteral("KASA");
    FaturaSatiri fs;
    fs.isaretli = true;
    fs.aciklama = QStringLiteral("Konaklama bedeli");
    fs.kdvOran = P("10");
    fs.adet = P("1");
    // One marked line of 1570.50 gross at 10% VAT. The invoice list must show the gross and its
    // net: 1570.50 / 1.10 = 1427.727…, printed as "1.427,73".
    fs.brut = P("1570.50");
    fs.trzOran = P("0");
    const FaturaKayitSonucu fk = FaturaKaydet(c, f, {fs}, true, FaturaAyarlariOku(), QStringLiteral("ayse"));
    QVERIFY2(fk.kaydedildi, qPrintable(fk.mesaj));

    // A room change from 103 to 101 today at 11:05; the room change print looks for the reason and
    // "103".
    c.exec(QStringLiteral("INSERT INTO ODADEGIS (TARIH, SAAT, ESKIODA, YENIODA, ACIKLAMA, MNO, MKODU, KULLANICI) "
                          "VALUES (:T, :S, '103', '101', 'Klima arızası', :M, 'Ali Veli', 'ayse')"),
           {{QStringLiteral("T"), bugun}, {QStringLiteral("S"), QDateTime(bugun, QTime(11, 5))}, {QStringLiteral("M"), aliNo}});
}

// Returns the first button with that object name that is visible in the window. Only if none is
// visible does it fall back to any child of that name, hidden or not, or to null.
QAbstractButton* dugme(QWidget* w, const QString& ad) {
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>(ad))
        if (b->isVisibleTo(w))
            return b;
    return w->findChild<QAbstractButton*>(ad);
}

} // namespace

class tst_ArkaofisYazdir : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { OrtakOrtamKur(); }
    void cleanupTestCase() { OrtakOrtamBirak(); }

    void yazdir_data();
    void yazdir();
};

void tst_ArkaofisYazdir::yazdir_data() {
    QTest::addColumn<QString>("komut");         // the main window's command, or FOLYO / TAHSILAT
    QTest::addColumn<QStringList>("once");      // the buttons pressed before printing, in order
    QTest::addColumn<QString>("yaz");           // the print: "F12" or the button's name
    QTest::addColumn<QStringList>("beklenen");  // texts the pages hold
    const QString F12 = QStringLiteral("F12");
    // Builds a QStringList from UTF-8 literals so the Turkish letters in names and notes survive.
    auto l = [](std::initializer_list<const char*> s) {
        QStringList r;
        for (const char* x : s)
            r << QString::fromUtf8(x);
        return r;
    };
    QTest::newRow("folio") << QStringLiteral("FOLYO") << QStringList() << QStringLiteral("oxButton18")
                           << l({"Ali Veli", "RESTORAN", "75,50", "120,25"});
    QTest::newRow("folio receipt") << QStringLiteral("FOLYO") << QStringList() << QStringLiteral("BTNFISYAZ")
                                   << l({"Ali Veli"});
    // TAHSILAT opens the collections list for today, so only the 120.25 payment of today is
    // expected.
    QTest::newRow("folio collections") << QStringLiteral("TAHSILAT") << QStringList() << F12
                                       << l({"Ali Veli", "120,25"});
    QTest::newRow("folio journal") << QStringLiteral("TFFolyoHareket") << QStringList() << F12
                                   << l({"KASA", "120,25", "250,00"});
    QTest::newRow("account list") << QStringLiteral("TFCariListe") << QStringList() << F12
                                  << l({"ACN", "Mavi Tur"});
    QTest::newRow("account statement") << QStringLiteral("TFCariHareketListesi") << QStringList() << F12
                                       << l({"Grup faturası", "1.000,00"});
    QTest::newRow("account balances") << QStringLiteral("TFCariBakiyeRapor") << l({"oxButton11"}) << F12
                                      << l({"ACN", "1.000,00"});
    QTest::newRow("invoice list") << QStringLiteral("TFEFaturaListe") << l({"BtnTarihAraligi"}) << F12
                                  << l({"Ali Veli", "1.570,50", "1.427,73"});
    QTest::newRow("guest list") << QStringLiteral("TFMisListe") << QStringList() << F12 << l({"M1", "Veli Ticaret"});
    QTest::newRow("cash desk day") << QStringLiteral("TFKasaListe") << QStringList() << F12
                                   << l({"KASA", "250,00", "120,25"});
    QTest::newRow("cash report") << QStringLiteral("TFkasaRapor") << l({"OXYENILE"}) << F12 << l({"KASA", "250,00", "120,25"});
    QTest::newRow("department cash") << QStringLiteral("TFDCash") << QStringList() << F12 << l({"KASA"});
    // "fikstü" is matched as a prefix of the folio line note.
    QTest::newRow("folio archive") << QStringLiteral("TFFolyoArsiv") << l({"dxButton8"}) << F12
                                   << l({"75,50", "fikstü"});
    QTest::newRow("day archive") << QStringLiteral("TFArsivRapor") << l({"AdvGlowButton3"}) << QStringLiteral("byazdir")
                                 << l({"1 2 0 3 33,33 1 2", "150,00"});   // the counts whole, the night's room revenue
    QTest::newRow("room status") << QStringLiteral("TFOdaDurumRapor") << l({"oxhazirla"}) << F12 << l({"BIREYSEL", "150,00", "129,75"});
    QTest::newRow("monthly occupancy") << QStringLiteral("TFAylikDolRapor") << l({"button2"}) << F12
                                       << l({"BIREYSEL"});
    QTest::newRow("monthly nationality") << QStringLiteral("TFAylikUyruk") << l({"button2"}) << F12
                                         << l({"Toplam"});
    QTest::newRow("monthly board") << QStringLiteral("TFAylikPan") << l({"button2"}) << F12 << l({"BB"});
    QTest::newRow("monthly board, new") << QStringLiteral("TFAylikYeniPan") << l({"button2"}) << F12 << l({"BB"});
    QTest::newRow("checked out") << QStringLiteral("Tfcout") << l({"BtnTumListe"}) << F12 << l({"Giden Misafir"});
    QTest::newRow("departed") << QStringLiteral("TfGIDEN") << l({"BtnTumListe"}) << F12 << l({"Arşivli Misafir", "BIREYSEL"});
    QTest::newRow("all stays") << QStringLiteral("TFTumKayitLis") << l({"BtnTumListe"}) << QStringLiteral("BtnYazdir")
                               << l({"Ali Veli", "Arşivl", "Giden"});
    QTest::newRow("ek-19") << QStringLiteral("TFTumEk19") << l({"BtnTarihArasi"}) << QStringLiteral("BtnYazdir")
                           << l({"Ali Veli", "Ayşe Veli", "129,75", "EAF", "1.570,50"});
    QTest::newRow("tax office") << QStringLiteral("TFMaliye") << QStringList() << QStringLiteral("BtnYazdir")
                                << l({"Ali Veli", "Ayşe Veli", "150,00"});
    QTest::newRow("room changes") << QStringLiteral("TFOdaDegisRapor") << l({"BtnTumListe"}) << F12
                                  << l({"Klima arızası", "103"});
}

void tst_ArkaofisYazdir::yazdir() {
    QFETCH(QString, komut);
    QFETCH(QStringList, once);
    QFETCH(QString, yaz);
    QFETCH(QStringList, beklenen);
    KabukOrtami& ortam = *ortakOrtam;
    if (!ortam.hazir)
        QSKIP(qPrintable(ortam.atlamaNedeni));
    // Only the first row logs in and builds the hotel; later rows connect to the shared
    // environment and reuse its data. The flag is cleared before setup, so a failed setup is never
    // retried.
    static bool ilk = true;
    Tanaform ana;
    TDMSTOK dm(&ana.bag, &ana.qsirket);
    if (ilk) {
        ilk = false;
        ortam.girisYap(ana, KabukOrtami::tumHaklar());
        otelHazirla(ana);
        // A QVERIFY in otelHazirla returns only from that helper, so the failure flag is checked
        // here to end the row.
        if (QTest::currentTestFailed())
            return;
    } else {
        ortam.baglan(ana, KabukOrtami::tumHaklar());
    }
    QVERIFY(aliNo > 0);
    // Message boxes raised during the row are scripted; their texts are appended to the failure
    // messages below.
    kp::ui::ScriptedMessages msgs;

    QString pencere, metin, eksik;
    QTimer bekci;
    bekci.setInterval(10);
    // The command blocks while its window is open, so this 10 ms poll does the work from inside
    // that window's event loop. It acts on the active modal widget, passing over TFCIKTI windows.
    connect(&bekci, &QTimer::timeout, this, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || qobject_cast<TFCIKTI*>(w))
            return;
        // Stopped first, so the waits and the preview below, which spin the event loop, do not
        // fire it again.
        bekci.stop();
        pencere = w->windowTitle();
        // a key reaches the window as staff press it: on the focused control of the active window
        w->activateWindow();
        // If the window never becomes active, the failure is recorded and neither buttons nor
        // print are pressed.
        if (!QTest::qWaitForWindowActive(w))
            eksik = QStringLiteral("(window not active)");
        // The list buttons are clicked in order; the first name not found stops the sequence and
        // is reported.
        for (const QString& ad : once) {
            if (!eksik.isEmpty())
                break;
            QAbstractButton* b = dugme(w, ad);
            if (!b) {
                eksik = ad;
                break;
            }
            b->click();
        }
        // KESTANE_SHOTS=dir keeps a picture of each window as it prints, to look at
        if (const QString resimler = qEnvironmentVariable("KESTANE_SHOTS"); !resimler.isEmpty())
            w->grab().save(resimler + QLatin1Char('/') + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_') +
                           QStringLiteral(".png"));
        // F12 means no print button: the key is sent instead. A named print button that is missing
        // is reported like a missing list button.
        QAbstractButton* y = yaz == QLatin1String("F12") ? nullptr : dugme(w, yaz);
        if (yaz != QLatin1String("F12") && !y)
            eksik = yaz;
        if (eksik.isEmpty())
            metin = SeciciOnizlemesi([&] {
                if (y)
                    y->click();
                else
                    QTest::keyClick(QApplication::focusWidget() && QApplication::focusWidget()->window() == w
                                        ? QApplication::focusWidget()
                                        : w,
                                    Qt::Key_F12);
            });
        // Closing the window lets the blocked command return so the row can finish.
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        else
            w->close();
    });
    bekci.start();
    // FOLYO and TAHSILAT are not main window commands; those windows are opened directly with the
    // main window as parent.
    if (komut == QLatin1String("FOLYO"))
        FolyoAc(&ana, aliNo, FolyoKipi::Konaklama);
    else if (komut == QLatin1String("TAHSILAT"))
        TahsilatListesiAc(&ana, bugun);
    else
        ana.KomutCalistir(komut);
    bekci.stop();
    // Checked in order: a window appeared, every named button was found, then the preview held
    // text.
    QVERIFY2(!pencere.isNull(), qPrintable(komut + QStringLiteral(": no window ") + msgs.texts().join('|')));
    QVERIFY2(eksik.isEmpty(), qPrintable(pencere + QStringLiteral(": no button ") + eksik));
    QVERIFY2(!metin.isEmpty(), qPrintable(pencere + QStringLiteral(": nothing previewed ") + msgs.texts().join('|')));
    // Whitespace runs collapse to single spaces, so an expected text such as "1 2 0 3 33,33 1 2"
    // matches however the page spaces its columns.
    const QString sade = metin.simplified();
    for (const QString& b : beklenen)
        QVERIFY2(sade.contains(b), qPrintable(pencere + QStringLiteral(": ") + b + QStringLiteral("\n---\n") + metin));
}

// Each data row runs in this one process, which is what lets the file-scope stay id and the
// first-row setup carry over.
QTEST_MAIN(tst_ArkaofisYazdir)
#include "tst_arkaofis_yazdir.moc"
