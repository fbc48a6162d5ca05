// The main window: command table, rights, keys, guest-list switch, reminders, closing and
// status bar. Runs on SQLite and on PostgreSQL (tests/fixtures/testdb.h).
#include "tests/app/kabuk_ortami.h"

#include "platform/sys/crash.h"
#include "platform/ui/scripted_messages.h"
#include "hotel/programtarihi.h"

#include <QLineEdit>
#include <QToolBar>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolButton>
#include <QtTest/QtTest>

namespace {

// The key-press reminder and the start-up reminder differ only in the space before "Rezervasyon"
// at the start of the third line; the tests compare each text exactly.
const QString WebUyarisi = QStringLiteral(
    "_________Web Hatırlatma İşlemi__________\r\nOnaylanmamış Rezervasyon var!\r\n Rezervasyon Listesini kontrol ediniz!");
const QString WebUyarisiBaslangic = QStringLiteral(
    "_________Web Hatırlatma İşlemi__________\r\nOnaylanmamış Rezervasyon var!\r\nRezervasyon Listesini kontrol ediniz!");
const QString FaturaUyarisi = QStringLiteral(
    "_________E Fatura Hatırlatma İşlemi__________\r\nGöderilmemiş Fatura var!\r\n Fatura Listesini kontrol ediniz!");

// The map covers only the three right names used by hakYoksaHicbirSeyOlmaz_data; any other name
// gets the default, a null member pointer.
bool tkullanici::* hakAdi(const QString& ad) {
    static const QMap<QString, bool tkullanici::*> haklar = {
        {QStringLiteral("YONET"), &tkullanici::YONET},
        {QStringLiteral("TARIHDUZELT"), &tkullanici::TARIHDUZELT},
        {QStringLiteral("FIYAT"), &tkullanici::FIYAT},
    };
    return haklar.value(ad);
}

// The databases are made once for the whole program (on PostgreSQL that is what takes the
// time); every test gets a fresh main window logged in on them, with the rows the tests write
// removed.

// A logged-in main window with its data module.
struct Ortam {
    // It refers to the program-wide environment made in initTestCase, so an Ortam may only exist
    // between initTestCase and cleanupTestCase.
    KabukOrtami& ortam = *ortakOrtam;
    kp::ui::ScriptedMessages msgs;
    std::unique_ptr<Tanaform> ana;
    std::unique_ptr<TDMSTOK> dm;
    QStringList acilan;   // the windows opened, in order

    bool kur(const tkullanici& haklar = KabukOrtami::tumHaklar()) {
        // The shared environment is not ready when the PostgreSQL server is not configured; the
        // caller then skips with atlamaNedeni.
        if (!ortam.hazir)
            return false;
        // Only the first Ortam of the program runs the full first start (directory, first user,
        // installation). Each later one just logs in on those databases with the rights it is
        // given.
        static bool ilk = true;
        ana = std::make_unique<Tanaform>();
        dm = std::make_unique<TDMSTOK>(&ana->bag, &ana->qsirket);
        if (ilk)
            ortam.girisYap(*ana, haklar);
        else
            ortam.baglan(*ana, haklar);
        ilk = false;
        // Bookings, invoices and settings written by an earlier test are removed, so they cannot
        // raise reminders or change settings in the next one.
        for (const char* tablo : {"REZERVAS", "EFATURA", "AYAR"})
            ana->bag.exec(QStringLiteral("DELETE FROM ") + QLatin1String(tablo));
        return true;
    }
    ~Ortam() {
        // dm was built on pointers to ana's two connections, so it is destroyed first.
        dm.reset();
        ana.reset();
    }
    // Every command gets a stand-in window that records its name.
    void kaydediciBagla(const QStringList& adlar) {
        // Each named command is rebound to a lambda that appends its name to `acilan`, which the
        // tests read back in order to see what opened.
        for (const QString& ad : adlar)
            ana->PencereBagla(ad, [this, ad] { acilan << ad; });
    }
};

// Used at the top of a test: builds the logged-in window, or skips with the environment's reason.
#define ORTAM(var)                                   \
    Ortam var;                                       \
    if (!var.kur())                                  \
        QSKIP(qPrintable(var.ortam.atlamaNedeni))

} // namespace

class tst_Anaform : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { OrtakOrtamKur(); }
    void cleanupTestCase() { OrtakOrtamBirak(); }
    void menuler();
    void komutBasliklari_data();
    void komutBasliklari();
    void pencereYoksaPasif();
    void hakYoksaHicbirSeyOlmaz_data();
    void hakYoksaHicbirSeyOlmaz();
    void tuslar_data();
    void tuslar();
    void hazirliklarCalisir();
    void hataOlsaDaSonrasiCalisir();
    void listeGecisi();
    void webHatirlatma_data();
    void webHatirlatma();
    void faturaHatirlatma();
    void kapanis_data();
    void kapanis();
    void durumCubugu();
    void programTarihiTazeOkunur();
};

void tst_Anaform::menuler() {
    ORTAM(o);
    QStringList basliklar;
    // The top menus are read in menu-bar order.
    for (QAction* a : o.ana->menuBar()->actions())
        basliklar << a->text();
    QCOMPARE(basliklar, (QStringList{QStringLiteral("Ön Büro - Resepsiyon"), QStringLiteral("Yardımcı İşlemler"),
                                     QStringLiteral("Muhasebe İşlemleri"), QStringLiteral("Raporlar"),
                                     QStringLiteral("Oda İşlemleri")}));
    // Tool bar, left to right, "Kapat  (Esc)" at the right end.
    QStringList dugmeler;
    // Only direct children with text are counted, so buttons without text drop out and the order
    // is the order of the tool bar's children.
    for (QToolButton* b : o.ana->ToolBar1->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        if (!b->text().isEmpty())
            dugmeler << b->text();
    QCOMPARE(dugmeler, (QStringList{QStringLiteral("Rezervasyon  Listesi  F2"), QStringLiteral("Boş Odalar    F3"),
                                    QStringLiteral("Konaklama Listesi  F7"), QStringLiteral("&Grafikler"),
                                    QStringLiteral("Oda Durumu  F8"), QStringLiteral("Kasa                F9"),
                                    QStringLiteral("Aylık Rack     F10"), QStringLiteral("Konak. Hesap. F11"),
                                    QStringLiteral("Cari &Listesi"), QStringLiteral("Fatura Listesi"),
                                    QStringLiteral("Kapat  (Esc)")}));
    auto* grafik = o.ana->findChild<QToolButton*>(QStringLiteral("btnGrafikler"));
    QVERIFY(grafik && grafik->menu());
    // Six windows plus the "Aylık Pansiyon Raporu" sub-menu entry make seven.
    QCOMPARE(grafik->menu()->actions().size(), 7);   // six windows and "Aylık Pansiyon Raporu"
}

void tst_Anaform::komutBasliklari_data() {
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("baslik");
    // `gr` is empty because the "&Grafikler" drop-down has no title; `pa` is the title of the
    // sub-menu inside it.
    const QString ob = QStringLiteral("Ön Büro - Resepsiyon"), yi = QStringLiteral("Yardımcı İşlemler"),
                  ta = QStringLiteral("Tanımlar"), mu = QStringLiteral("Muhasebe İşlemleri"),
                  ra = QStringLiteral("Raporlar"), oi = QStringLiteral("Oda İşlemleri"),
                  gr = QString(), pa = QStringLiteral("Aylık Pansiyon Raporu");
    const QList<std::tuple<const char*, QString, const char*>> satirlar = {
        {"Tfcout", ob, "C/Out Olanların Listesi"}, {"TfGIDEN", ob, "Gidenlerin Listesi"},
        {"TfIPTAL", ob, "İptal Listesi"}, {"TfGunSonuIsl", QStringLiteral("Gün Sonu İşlemleri"), " Gün Sonu Raporu Al"},
        {"TFProgTarih", yi, "Program Tarihi"}, {"WebSitesi", yi, "Kestane Web Sitesi (Canlı Destek)"},
        {"TFKUL_SIF", yi, "Kullanıcı Şifre Değiştir"}, {"TFOdaTipIslLis", ta, "Oda Tip Tanımları"},
        {"TFKonkIslLis", ta, "Misafir Tipi Tanımları"}, {"TFPanIslLis", ta, "Pansiyon Tipi Tanımları"},
        {"TFTemizIslLis", ta, "Temizlik Personel Tanımları"}, {"TFGGrupIslLis", ta, "Gelir Grubu Tanımları"},
        {"Tsabitparamet", ta, "Kullanıcı Tanımlama"},
        {"TFOdaTipUcret", ta, "Oda Tipi Fiyat Giriş İşlemleri (Web Modulu)"},
        {"TFOdaKonFiyatLis", ta, "Oda Tipi Fiyat Listesi"}, {"TFstokKodDegis", ta, "Cari kodu değiştir"},
        {"TFDeptIsllis", ta, "Departman Tanımları"}, {"Tfrenk", ta, "Gösterge Renkleri"},
        {"TFAyarlar", ta, "Ayarlar"}, {"TFLogListe", yi, "Log Listesi"},
        {"TFEFaturaListe", mu, "Fatura Listesi"}, {"TFCariListe", mu, "Cari Listesi"},
        {"TFCariHareketListesi", mu, "Cari Hareketleri"}, {"TFCariBakiyeRapor", mu, "Cari Bakiye Listesi"},
        {"TFMisListe", mu, "Misafir Kartı Fatura Bilgileri"}, {"TFFolyoHareket", mu, "Günlük Folyo Hareketleri"},
        {"TFDCash", mu, "Günlük Departman Gelirleri"}, {"TFFolyoArsiv", mu, "Tüm Folyo Hareketleri  Detaylı"},
        {"TfKaraListe", mu, "Kara Liste"}, {"TFCIKTI", ra, "Günlük Giriş Çıkış Listesi"},
        {"TFTumKayitLis", ra, "Geçmiş Konaklamayı Sorgulama"}, {"TfTarihRapor", ra, "Giden Misafir Listesi"},
        {"TFMaliye", ra, "Maliye Raporu (Günlük)"}, {"TFTumEk19", ra, "Ek Ondokuz"},
        {"TFkasaRapor", ra, "Folya Gün Toplamlı Tarih Aralığı"}, {"TFRaporlar", ra, "Kullanıcı Raporları"},
        {"TfOdaTanimLis", oi, "&Oda Bilgileri"}, {"TFOdaIsleri", oi, "Oda Bilgileri Durumu (Kirli Temiz)"},
        {"TFOdaDegisRapor", oi, "Oda Değişim Listesi"}, {"TFOdaHouseKeeping", oi, "Günlük HouseKeeping Kontrolü"},
        {"TFAylikDolRapor", gr, "Aylık Doluluk (aylara dağılım)"}, {"TFArsivRapor", gr, "Doluluk Grafikleri (Arşiv)"},
        {"TForecast", gr, "Forecast ( Rezervasyon Grafikleri )"}, {"TFOdaDurumRapor", gr, "Oda Durumu (Yönetim Raporu)"},
        {"TFAylikUyruk", gr, "Aylık Uyruk (Gece Sayısı)"}, {"TFTarihKonaklama", gr, "Konaklama İsim Listesi"},
        {"TFAylikPan", pa, "Aylık Pansiyon Tipi (Kişi Sayısı)"}, {"TFAylikYeniPan", pa, "Aylık Pansiyon Tipi (Kayıt Sayısı)"},
    };
    // The row is named after the command, so a failing row names the command at once.
    for (const auto& [ad, menu, baslik] : satirlar)
        QTest::newRow(ad) << QString::fromLatin1(ad) << menu << QString::fromUtf8(baslik);
}

void tst_Anaform::komutBasliklari() {
    QFETCH(QString, ad);
    QFETCH(QString, menu);
    QFETCH(QString, baslik);
    ORTAM(o);
    QAction* a = o.ana->KomutEylemi(ad);
    QVERIFY(a);
    QCOMPARE(a->text(), baslik);
    // The menu that owns the action is its parent, and that parent's title is the one compared.
    auto* m = qobject_cast<QMenu*>(a->parent());
    QVERIFY(m);
    if (!menu.isEmpty())
        QCOMPARE(m->title(), menu);
    else
        QVERIFY(m->title().isEmpty());   // the drop-down of "&Grafikler"
}

void tst_Anaform::pencereYoksaPasif() {
    ORTAM(o);
    // Every menu command without a window is disabled (once every window is wired, none is).
    for (const Komut& k : o.ana->Komutlar())
        if (!k.ac && o.ana->KomutEylemi(k.ad))
            QVERIFY2(!o.ana->KomutEylemi(k.ad)->isEnabled(), qPrintable(k.ad));
    // The key of the reservation list does nothing while its window is not wired.
    o.ana->PencereBagla(QStringLiteral("TFRezListesi"), {});
    QVERIFY(!o.ana->KomutDugmesi(QStringLiteral("TFRezListesi"))->isEnabled());
    QVERIFY(o.ana->KomutEylemi(QStringLiteral("TFProgTarih"))->isEnabled());
    QVERIFY(o.ana->KomutDugmesi(QStringLiteral("Kapat"))->isEnabled());
    // A disabled command's key does nothing either.
    QTest::keyClick(o.ana->Image1, Qt::Key_F2);
    QVERIFY(o.msgs.shown().isEmpty());
    // PencereBagla returns true for a known command name and false for an unknown one.
    QVERIFY(o.ana->PencereBagla(QStringLiteral("TFRezListesi"), [] {}));
    QVERIFY(o.ana->KomutDugmesi(QStringLiteral("TFRezListesi"))->isEnabled());
    QVERIFY(!o.ana->PencereBagla(QStringLiteral("YokBoyle"), [] {}));
    // Menu short cuts.
    QCOMPARE(o.ana->KomutEylemi(QStringLiteral("TfOdaTanimLis"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    QCOMPARE(o.ana->KomutEylemi(QStringLiteral("TFOdaIsleri"))->shortcut(),
             QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_O));
}

void tst_Anaform::hakYoksaHicbirSeyOlmaz_data() {
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("hak");
    QTest::newRow("log list") << "TFLogListe" << "YONET";
    QTest::newRow("settings") << "TFAyarlar" << "YONET";
    QTest::newRow("users") << "Tsabitparamet" << "YONET";
    QTest::newRow("program date") << "TFProgTarih" << "TARIHDUZELT";
    QTest::newRow("room type prices") << "TFOdaTipUcret" << "FIYAT";
    QTest::newRow("price list") << "TFOdaKonFiyatLis" << "FIYAT";
}

void tst_Anaform::hakYoksaHicbirSeyOlmaz() {
    QFETCH(QString, ad);
    QFETCH(QString, hak);
    tkullanici haklar = KabukOrtami::tumHaklar();
    // Only the one right under test is removed; all others stay granted.
    haklar.*hakAdi(hak) = false;
    Ortam o;
    // ORTAM cannot be used here because kur needs these reduced rights.
    if (!o.kur(haklar))
        QSKIP(qPrintable(o.ortam.atlamaNedeni));
    o.kaydediciBagla({ad});
    // The entry stays usable; the right is tested when it runs.
    QAction* a = o.ana->KomutEylemi(ad);
    QVERIFY(a->isEnabled());
    // Triggering the menu action and KomutCalistir both run the same check: nothing opens and no
    // message appears.
    a->trigger();
    o.ana->KomutCalistir(ad);
    QVERIFY(o.acilan.isEmpty());
    QVERIFY(o.msgs.shown().isEmpty());

    // The right is granted on the live session only, without a new login, and the same action now
    // opens the window, so the right is read each time the command runs.
    oturum().AktifKullanici.*hakAdi(hak) = true;
    a->trigger();
    QCOMPARE(o.acilan, QStringList{ad});
}

void tst_Anaform::tuslar_data() {
    QTest::addColumn<int>("tus");
    QTest::addColumn<int>("ek");
    QTest::addColumn<QString>("pencere");
    // F2 opens the reservation list with any modifiers held, not only when pressed alone.
    QTest::newRow("F2") << int(Qt::Key_F2) << 0 << "TFRezListesi";
    QTest::newRow("Shift+F2") << int(Qt::Key_F2) << int(Qt::ShiftModifier) << "TFRezListesi";
    QTest::newRow("Ctrl+Alt+F2") << int(Qt::Key_F2) << int(Qt::ControlModifier | Qt::AltModifier) << "TFRezListesi";
    QTest::newRow("F3") << int(Qt::Key_F3) << 0 << "TFOdaTarAralik";
    QTest::newRow("F7") << int(Qt::Key_F7) << 0 << "TFKonakListe";
    QTest::newRow("F8") << int(Qt::Key_F8) << 0 << "TFRackCX";
    QTest::newRow("F9") << int(Qt::Key_F9) << 0 << "TFKasaListe";
    QTest::newRow("F10") << int(Qt::Key_F10) << 0 << "TFYeniAylikOda";
    // F10 and F11 both open TFYeniAylikOda.
    QTest::newRow("F11 is the monthly chart") << int(Qt::Key_F11) << 0 << "TFYeniAylikOda";
    QTest::newRow("F12") << int(Qt::Key_F12) << 0 << "TFCariListe";
    // An empty window name means the key must open nothing at all.
    QTest::newRow("F5 nothing") << int(Qt::Key_F5) << 0 << "";
}

void tst_Anaform::tuslar() {
    QFETCH(int, tus);
    QFETCH(int, ek);
    QFETCH(QString, pencere);
    ORTAM(o);
    QStringList hepsi;
    // Every command but "Kapat" and "WebSitesi" gets a recorder, so any key that reaches one of
    // them shows in `acilan`.
    for (const Komut& k : o.ana->Komutlar())
        if (k.ad != QLatin1String("Kapat") && k.ad != QLatin1String("WebSitesi"))
            hepsi << k.ad;
    o.kaydediciBagla(hepsi);
    // The key reaches the window first, whichever control has it.
    QTest::keyClick(o.ana->Image1, Qt::Key(tus), Qt::KeyboardModifiers(ek));
    QCOMPARE(o.acilan, pencere.isEmpty() ? QStringList{} : QStringList{pencere});
}

void tst_Anaform::hazirliklarCalisir() {
    // Every command's preparation and after-step runs on the engine (the SQL of the shared
    // datasets included), and the datasets it names are closed afterwards.
    ORTAM(o);
    QStringList hepsi;
    for (const Komut& k : o.ana->Komutlar())
        if (k.ad != QLatin1String("Kapat") && k.ad != QLatin1String("WebSitesi"))
            hepsi << k.ad;
    o.kaydediciBagla(hepsi);
    bool konbakAcik = false;
    // This rebinding replaces the recorder for TFKonBakiyeListe and instead notes whether the
    // preparation had opened QKONBAK when the window ran.
    o.ana->PencereBagla(QStringLiteral("TFKonBakiyeListe"), [&] { konbakAcik = DMSTOK->QKONBAK.isOpen(); });
    for (const QString& ad : hepsi)
        o.ana->KomutCalistir(ad);
    // One fewer than the commands run, because TFKonBakiyeListe's recorder was replaced just
    // above.
    QCOMPARE(o.acilan.size(), hepsi.size() - 1);
    QVERIFY(konbakAcik);
    QVERIFY(!DMSTOK->QKONBAK.isOpen());
    // tcheckin is opened by hand so the check below shows that the reservation list's after-step
    // closes it.
    DMSTOK->TabloAc(DMSTOK->tcheckin, QStringLiteral("REZERVAS"));
    o.ana->KomutCalistir(QStringLiteral("TFRezListesi"));
    QVERIFY(!DMSTOK->tcheckin.isOpen());   // closed after the reservation list
    QVERIFY(!DMSTOK->Qberaber.isOpen());
    QVERIFY(!DMSTOK->QCHAR.isOpen());
    QVERIFY(!DMSTOK->QFOLYO.isOpen());
    QVERIFY(o.msgs.shown().isEmpty());
}

void tst_Anaform::hataOlsaDaSonrasiCalisir() {
    ORTAM(o);
    // The window throws; the exception must come out of KomutCalistir, and QKONBAK must still be
    // closed afterwards.
    o.ana->PencereBagla(QStringLiteral("TFKonBakiyeListe"), [] { throw std::runtime_error("pencere hatası"); });
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, o.ana->KomutCalistir(QStringLiteral("TFKonBakiyeListe")));
    QVERIFY(!DMSTOK->QKONBAK.isOpen());

    // The guest lists' switch runs after an error too.
    int rez = 0;
    // The window asks for the next list and then throws; the switch still opens TFKonakListe once
    // (counted by `rez`) and clears SonrakiListe.
    o.ana->PencereBagla(QStringLiteral("TFRezListesi"), [&] {
        anaform->SonrakiListe = QStringLiteral("check");
        throw std::runtime_error("liste hatası");
    });
    o.ana->PencereBagla(QStringLiteral("TFKonakListe"), [&] { ++rez; });
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, o.ana->KomutCalistir(QStringLiteral("TFRezListesi")));
    QCOMPARE(rez, 1);
    QVERIFY(o.ana->SonrakiListe.isEmpty());

    // A list opened by the switch that ends with an error still hands over, and leaves no key
    // behind for the next list that closes.
    QStringList sira;
    // A three-step chain: the reservation list hands to "check", and that list hands to "cout" and
    // then throws.
    o.ana->PencereBagla(QStringLiteral("TFRezListesi"), [&] {
        sira << QStringLiteral("rez");
        anaform->SonrakiListe = QStringLiteral("check");
    });
    o.ana->PencereBagla(QStringLiteral("TFKonakListe"), [&] {
        sira << QStringLiteral("check");
        anaform->SonrakiListe = QStringLiteral("cout");
        throw std::runtime_error("liste hatası");
    });
    o.ana->PencereBagla(QStringLiteral("Tfcout"), [&] { sira << QStringLiteral("cout"); });
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, o.ana->KomutCalistir(QStringLiteral("TFRezListesi")));
    // The hand-over requested before the exception is still carried out, the exception still
    // reaches the caller, and no key is left in SonrakiListe.
    QCOMPARE(sira, (QStringList{QStringLiteral("rez"), QStringLiteral("check"), QStringLiteral("cout")}));
    QVERIFY(o.ana->SonrakiListe.isEmpty());
}

void tst_Anaform::listeGecisi() {
    ORTAM(o);
    QStringList sira;
    // Each list hands over once: rez -> check -> rez -> cout -> giden -> iptal -> (nothing).
    QMap<QString, QStringList> devir = {
        {QStringLiteral("TFRezListesi"), {QStringLiteral("check"), QStringLiteral("cout")}},
        {QStringLiteral("TFKonakListe"), {QStringLiteral("rez")}},
        {QStringLiteral("Tfcout"), {QStringLiteral("giden")}},
        {QStringLiteral("TfGIDEN"), {QStringLiteral("iptal")}},
        {QStringLiteral("TfIPTAL"), {QStringLiteral("bilinmeyen")}},
    };
    // Each list takes the first key left in its queue, so the reservation list hands over twice:
    // first to "check", then to "cout".
    for (const QString& ad : devir.keys())
        o.ana->PencereBagla(ad, [&, ad] {
            sira << ad;
            // The trace is F2 to rez, "check" to TFKonakListe, "rez" back, "cout" to Tfcout,
            // "giden" to TfGIDEN, "iptal" to TfIPTAL. "bilinmeyen" names no list, so the chain
            // stops there.
            if (!devir[ad].isEmpty())
                anaform->SonrakiListe = devir[ad].takeFirst();
        });
    QTest::keyClick(o.ana->Image1, Qt::Key_F2);
    QCOMPARE(sira, (QStringList{QStringLiteral("TFRezListesi"), QStringLiteral("TFKonakListe"),
                                QStringLiteral("TFRezListesi"), QStringLiteral("Tfcout"),
                                QStringLiteral("TfGIDEN"), QStringLiteral("TfIPTAL")}));
    QVERIFY(o.ana->SonrakiListe.isEmpty());
}

void tst_Anaform::webHatirlatma_data() {
    QTest::addColumn<QString>("ayar");
    QTest::addColumn<QString>("durum");
    QTest::addColumn<QString>("rano");
    QTest::addColumn<QVariant>("ayir");
    QTest::addColumn<bool>("uyarir");
    // The reminder fires only with the setting at "1", status R, RANO "API" and AYIR null or "0";
    // each row breaks one of these conditions.
    QTest::newRow("unconfirmed, AYIR null") << "1" << "R" << "API" << QVariant() << true;
    QTest::newRow("unconfirmed, AYIR 0") << "1" << "R" << "API" << QVariant(QStringLiteral("0")) << true;
    QTest::newRow("confirmed") << "1" << "R" << "API" << QVariant(QStringLiteral("1")) << false;
    QTest::newRow("in house") << "1" << "C" << "API" << QVariant() << false;
    QTest::newRow("not from the web") << "1" << "R" << "TEL" << QVariant() << false;
    QTest::newRow("switched off") << "0" << "R" << "API" << QVariant() << false;
}

void tst_Anaform::webHatirlatma() {
    QFETCH(QString, ayar);
    QFETCH(QString, durum);
    QFETCH(QString, rano);
    QFETCH(QVariant, ayir);
    QFETCH(bool, uyarir);
    ORTAM(o);
    DMSTOK->AyarYaz(QStringLiteral("HOTEL"), QStringLiteral("WEBREZUYARIKULLAN"), ayar);
    o.ana->bag.exec(QStringLiteral("INSERT INTO REZERVAS (ADSOYADI, DURUM, RANO, AYIR) VALUES ('Misafir', :D, :R, :A)"),
                    {{QStringLiteral("D"), durum}, {QStringLiteral("R"), rano}, {QStringLiteral("A"), ayir}});
    o.kaydediciBagla({QStringLiteral("TFRezListesi"), QStringLiteral("TFKonakListe"), QStringLiteral("TFRackCX"),
                      QStringLiteral("TFKasaListe")});
    // Each of the four keys shows the reminder, if due, before its window opens.
    for (int tus : {Qt::Key_F2, Qt::Key_F7, Qt::Key_F8, Qt::Key_F9})
        QTest::keyClick(o.ana->Image1, Qt::Key(tus));
    // The command goes on after the reminder.
    QCOMPARE(o.acilan.size(), 4);
    // Four keys give four identical reminders, since each command shows it again.
    QCOMPARE(o.msgs.texts(), uyarir ? QStringList(4, WebUyarisi) : QStringList{});
    o.msgs.clear();
    // The start-up call shows the reminder once, in its own spelling.
    o.ana->WebHatirlatma(true);
    QCOMPARE(o.msgs.texts(), uyarir ? QStringList{WebUyarisiBaslangic} : QStringList{});
}

void tst_Anaform::faturaHatirlatma() {
    ORTAM(o);
    DMSTOK->AyarYaz(QStringLiteral("HOTEL"), QStringLiteral("WEBREZUYARIKULLAN"), QStringLiteral("1"));
    DMSTOK->AyarYaz(QStringLiteral("HOTEL"), QStringLiteral("EFATURAGONDER"), QStringLiteral("1"));
    o.ana->bag.exec(QStringLiteral("INSERT INTO REZERVAS (ADSOYADI, DURUM, RANO) VALUES ('Misafir', 'R', 'API')"));
    // A FOLYONO holding this text counts as sent, so the first F8 shows only the web reminder.
    o.ana->bag.exec(QStringLiteral("INSERT INTO EFATURA (FOLYONO) VALUES ('Fatura gonderild')"));
    o.kaydediciBagla({QStringLiteral("TFRackCX"), QStringLiteral("TFTumEk19")});
    // Every invoice sent: no invoice reminder.
    QTest::keyClick(o.ana->Image1, Qt::Key_F8);
    QCOMPARE(o.msgs.texts(), QStringList{WebUyarisi});
    o.msgs.clear();
    // An empty FOLYONO counts as unsent; F8 then shows the invoice reminder after the web
    // reminder.
    o.ana->bag.exec(QStringLiteral("INSERT INTO EFATURA (FOLYONO) VALUES ('')"));
    QTest::keyClick(o.ana->Image1, Qt::Key_F8);
    QCOMPARE(o.msgs.texts(), (QStringList{WebUyarisi, FaturaUyarisi}));
    o.msgs.clear();
    // TFTumEk19 shows the invoice reminder but not the web one.
    o.ana->KomutCalistir(QStringLiteral("TFTumEk19"));
    QCOMPARE(o.msgs.texts(), QStringList{FaturaUyarisi});
    QCOMPARE(o.acilan, (QStringList{QStringLiteral("TFRackCX"), QStringLiteral("TFRackCX"), QStringLiteral("TFTumEk19")}));
}

void tst_Anaform::kapanis_data() {
    QTest::addColumn<QString>("yol");
    QTest::addColumn<int>("cevap");
    QTest::addColumn<bool>("kapanir");
    // Of these answers only 1 closes the window. From the close box, both 2 and 0 leave it open.
    QTest::newRow("Esc, Hayır") << "esc" << 2 << false;
    QTest::newRow("Esc, Evet") << "esc" << 1 << true;
    QTest::newRow("button, Hayır") << "dugme" << 2 << false;
    QTest::newRow("button, Evet") << "dugme" << 1 << true;
    QTest::newRow("close box, Hayır") << "kutu" << 2 << false;
    QTest::newRow("close box, closed otherwise") << "kutu" << 0 << false;
}

void tst_Anaform::kapanis() {
    QFETCH(QString, yol);
    QFETCH(int, cevap);
    QFETCH(bool, kapanir);
    ORTAM(o);
    o.ana->show();
    o.msgs.answer(cevap);
    if (yol == QLatin1String("esc"))
        QTest::keyClick(o.ana->Image1, Qt::Key_Escape);
    else if (yol == QLatin1String("dugme"))
        o.ana->KomutDugmesi(QStringLiteral("Kapat"))->click();
    else
        o.ana->close();
    // The same question appears whichever way the close was asked for.
    QCOMPARE(o.msgs.texts(), QStringList{QStringLiteral("Cikmak istediginizden emin misiniz?")});
    QCOMPARE(o.ana->isVisible(), !kapanir);
    // The TTARIH dataset is closed only when the window really closes.
    QCOMPARE(o.ana->TTARIH.isOpen(), !kapanir);
}

void tst_Anaform::durumCubugu() {
    ORTAM(o);
    // Exactly ten panels named mxStatusBar1Panel0 to 9; panel 3 shows the user name given to kur.
    const QList<QLabel*> paneller = o.ana->mxStatusBar1->findChildren<QLabel*>(
        QRegularExpression(QStringLiteral("^mxStatusBar1Panel\\d$")));
    QCOMPARE(paneller.size(), 10);
    QCOMPARE(o.ana->PanelMetni(0), QStringLiteral("Sirket Kodu"));
    QCOMPARE(o.ana->PanelMetni(2), QStringLiteral("Kullanici"));
    QCOMPARE(o.ana->PanelMetni(3), QStringLiteral("ayse"));
    QCOMPARE(o.ana->PanelMetni(5), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(o.ana->PanelMetni(7)).hasMatch());
    {
        // The clock keeps ticking while a modal window or box is open.
        kp::ui::ModalScope modal;
        o.ana->PanelYaz(7, QStringLiteral("--"));
        QTRY_VERIFY(o.ana->PanelMetni(7) != QLatin1String("--"));
    }
    QCOMPARE(o.ana->PanelMetni(9), QStringLiteral("Ver. Tar. 2025"));
    QVERIFY(o.ana->DestekAdresi().startsWith(QLatin1String("https://")));
    // The room-status title is made from DBEdit1's text and the user name.
    QCOMPARE(o.ana->OdaDurumuBasligi(),
             o.ana->DBEdit1->text() + QStringLiteral(" Tarihli Oda Durumu  /  Kullanıcı: ayse"));
}

void tst_Anaform::programTarihiTazeOkunur() {
    // A change made elsewhere (another workstation, the end of day) is seen at once.
    ORTAM(o);
    // ProgramTarihi and ProgramTarihiMetni return what PTARIH holds now; the text is in dd.MM.yyyy
    // form.
    o.ana->bag.exec(QStringLiteral("UPDATE PTARIH SET TARIH = :T"), {{QStringLiteral("T"), QDate(2025, 3, 15)}});
    QCOMPARE(ProgramTarihi(), QDate(2025, 3, 15));
    QCOMPARE(ProgramTarihiMetni(), QStringLiteral("15.03.2025"));
    // A second connection with the same settings changes the date, and the next call already
    // returns it, so the program date is not kept between calls.
    auto other = std::make_unique<kp::db::Connection>(QStringLiteral("ikinci"));
    other->setSettings(o.ana->bag.settings());
    other->setTag(1);
    other->open();
    other->exec(QStringLiteral("UPDATE PTARIH SET TARIH = :T"), {{QStringLiteral("T"), QDate(2025, 3, 16)}});
    QCOMPARE(ProgramTarihi(), QDate(2025, 3, 16));
}

QTEST_MAIN(tst_Anaform)
#include "tst_anaform.moc"
