// The front desk's commands as a table over its windows: each command the main window, the rack,
// the monthly chart, the guest lists and the cards offer is enabled for a user with every right
// and opens its window; each print of these windows runs through the window's own command on a
// hotel the services built, and its pages hold the hotel's rows; each window with a date box
// closes by its close button, Esc and the close box whatever the box holds; each list's F11 and
// F12 keys do what its own command does, or nothing where the list has no such key; a filter
// typed in the report catalogue editor stays there. A window reached through others is named by
// its path: the main window's command, then the commands of the windows on the way.
// Runs on SQLite and on PostgreSQL (tests/fixtures/testdb.h).
#include "tests/app/kabuk_ortami.h"

#include "platform/sys/crash.h"
#include "platform/ui/list_window.h"
#include "platform/ui/typed_boxes.h"
#include "platform/ui/scripted_messages.h"
#include "accounts/carihareketlistesi.h"
#include "accounts/carihesap.h"
#include "accounts/faturaliste.h"
#include "accounts/kasaliste.h"
#include "platform/db/dialect.h"
#include "reservations/forecastpencere.h"
#include "reservations/karaliste.h"
#include "reservations/misafirliste.h"
#include "reservations/rezberaber.h"
#include "reservations/rezervaskaydet.h"
#include "reservations/rezislem.h"
#include "rooms/rackcx.h"
#include "rooms/tanim.h"
#include "rooms/yeniaylikoda.h"
#include "app/komutlar.h"
#include "hotel/programtarihi.h"
#include "tests/fixtures/secici_onizleme.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QListView>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest/QtTest>
#include <cxxabi.h>
#include <cstdlib>
#include <typeinfo>

using kp::Para;

namespace {

// --- the hotel, built by the services -----------------------------------------------------------

QVariantMap tanimDegerleri(const TanimUyesi& u, const QVariantMap& verilen) {
    QVariantMap d;
    for (const auto& k : u.kutular) {
        switch (k.tur) {
        case KutuTuru::Metin: d.insert(k.kolon, QString()); break;
        case KutuTuru::Tamsayi: case KutuTuru::Sayac: d.insert(k.kolon, qint64(1)); break;
        case KutuTuru::Tutar: d.insert(k.kolon, QVariant::fromValue(Para())); break;
        case KutuTuru::Liste: case KutuTuru::Secenek:
            d.insert(k.kolon, k.sayisal ? QVariant(qint64(k.liste.first().toInt()))
                                        : QVariant(k.degerler.isEmpty() ? k.liste.first() : k.degerler.first()));
            break;
        case KutuTuru::Tablo: d.insert(k.kolon, QString()); break;
        case KutuTuru::Tarih: d.insert(k.kolon, QDate::currentDate()); break;
        }
    }
    for (auto i = verilen.cbegin(); i != verilen.cend(); ++i)
        d.insert(i.key(), i.value());
    return d;
}

RezervasDegerleri rezervasDegerleri(const QString& ad, const QString& oda, const QDate& giris, const QDate& cikis) {
    RezervasDegerleri d;
    for (const QString& k : RezervasVeriKolonlari())
        d.insert(k, QString());
    const int gece = int(giris.daysTo(cikis));
    d[QStringLiteral("ADSOYADI")] = ad;
    d[QStringLiteral("UYE")] = QStringLiteral("ÜYE");
    d[QStringLiteral("TARIH")] = QDate::currentDate();
    d[QStringLiteral("KONTIPI")] = QStringLiteral("Oda Kahvaltı");
    d[QStringLiteral("RGTAR")] = giris;
    d[QStringLiteral("RCITAR")] = cikis;
    d[QStringLiteral("GECE")] = gece;
    d[QStringLiteral("RODATIPNO")] = QStringLiteral("STD");
    d[QStringLiteral("KKKALACAK")] = 2;
    d[QStringLiteral("KACODA")] = 0;
    d[QStringLiteral("ODANO")] = oda;
    d[QStringLiteral("ODAUCTL")] = QVariant::fromValue(Para::fromInt(100));
    d[QStringLiteral("TOPODATL")] = QVariant::fromValue(Para::fromInt(100 * gece));
    d[QStringLiteral("ORTAKTOP")] = QVariant::fromValue(Para());
    d[QStringLiteral("DEPOZIT")] = QVariant::fromValue(Para());
    d[QStringLiteral("AN_BAK")] = QVariant::fromValue(Para());
    d[QStringLiteral("KACCOCUK")] = 0;
    d[QStringLiteral("GKISI")] = 0;
    d[QStringLiteral("DOGTAR")] = QVariant();
    d[QStringLiteral("UYRUK")] = QStringLiteral("1");
    d[QStringLiteral("GRUP")] = QStringLiteral("T");
    d[QStringLiteral("ODAKAPAT")] = QStringLiteral("0");
    d[QStringLiteral("AYIR")] = QStringLiteral("1");
    d[QStringLiteral("SATIS")] = QStringLiteral("SATIS");
    d[QStringLiteral("VODATIPI")] = QStringLiteral("0");
    d[QStringLiteral("ODEYEN")] = QStringLiteral("SAHIS");
    d[QStringLiteral("CINSAAT")] = QStringLiteral("12:00");
    d[QStringLiteral("COUTSAAT")] = QStringLiteral("11:00");
    d[QStringLiteral("LIDER")] = QStringLiteral("1");
    d[QStringLiteral("KILITLE")] = QStringLiteral("0");
    d[QStringLiteral("REZODASAY")] = 0;
    return d;
}

// Two rooms, a stay in 101 with a companion, a reservation for 102 arriving today, a cancelled
// booking, a black-listed name, a department, an income item and an audit row.
struct Otel {
    qint64 konaklama = 0, beraber = 0, rezervasyon = 0;

    void kur(TDMSTOK& dm) {
        auto tanim = [&dm](const TanimUyesi& u, const QVariantMap& d) {
            QCOMPARE(TanimKaydet(dm, u, 2, tanimDegerleri(u, d), {}), KayitSonucu::Tamam);
        };
        tanim(OdaTipiTanimi(), {{QStringLiteral("OTIPNO"), QStringLiteral("STD")}});
        tanim(PansiyonTipiTanimi(), {{QStringLiteral("PANTIPI"), QStringLiteral("BB")},
                                     {QStringLiteral("ACIKLAMA"), QStringLiteral("Oda Kahvaltı")}});
        tanim(KonaklamaTipiTanimi(), {{QStringLiteral("KODU"), QStringLiteral("ÜYE")}});
        for (const char* oda : {"101", "102"})
            tanim(OdaTanimi(), {{QStringLiteral("ODANO"), QString::fromLatin1(oda)},
                                {QStringLiteral("OTIPNO"), QStringLiteral("STD")},
                                {QStringLiteral("YATAKSAY"), qint64(2)}});
        tanim(DepartmanTanimi(), {{QStringLiteral("KODU"), QStringLiteral("01")},
                                  {QStringLiteral("ADI"), QStringLiteral("Restoran Bölümü")}});
        tanim(GelirGrubuTanimi(), {{QStringLiteral("KODU"), QStringLiteral("MB")},
                                   {QStringLiteral("ADI"), QStringLiteral("Minibar Geliri")}});

        const QDate bugun = ProgramTarihi(*dm.bag);
        RezervasKaydetAyari kal;
        kal.durum = QStringLiteral("C");
        kal.ok = QStringLiteral(" --> ");
        kal.logTablo = QStringLiteral("KONAKLAMA");
        konaklama = RezervasKaydet(dm, 0, rezervasDegerleri(QStringLiteral("Ahmet Yıldız"), QStringLiteral("101"),
                                                      bugun.addDays(-1), bugun.addDays(2)), kal);
        QVERIFY(konaklama > 0);
        BeraberKaydi b;
        b.rfno = konaklama;
        b.konaklama = true;
        b.ADSOYADI = QStringLiteral("Zeynep Yıldız");
        b.ODANO = QStringLiteral("101");
        b.ODATIPI = QStringLiteral("STD");
        b.UYE = QStringLiteral("ÜYE");
        b.KONTIPI = QStringLiteral("BB");
        b.GECE = 3;
        b.RGTAR = bugun.addDays(-1);
        b.RCITAR = bugun.addDays(2);
        b.ODAUCTL = Para::fromInt(50);
        b.TOPODATL = Para::fromInt(150);
        beraber = BeraberKaydet(dm, b, QDateTime::currentDateTime());
        QVERIFY(beraber > 0);
        rezervasyon = RezervasKaydet(dm, 0, rezervasDegerleri(QStringLiteral("Ayşe Demir"), QStringLiteral("102"), bugun,
                                                        bugun.addDays(3)));
        QVERIFY(rezervasyon > 0);
        const qint64 iptal = RezervasKaydet(dm, 0, rezervasDegerleri(QStringLiteral("Cem İptalci"), QString(),
                                                               bugun.addDays(5), bugun.addDays(6)));
        IptalIstegi istek;
        istek.id = iptal;
        istek.alan1 = QStringLiteral("Vazgeçti");
        QVERIFY(KayitIptalEt(dm, istek));
        KaraKayit kara;
        kara.ADSOYADI = QStringLiteral("Kara Kemal");
        kara.ACIKLAMA = QStringLiteral("Ödemedi");
        kara.TCKIMLIK = QStringLiteral("10000000146");
        kara.TARIH = QDate::currentDate();
        QVERIFY(KaraKaydet(*dm.bag, kara).tamam);
        dm.LogYaz(QString::number(konaklama), QStringLiteral("DUZENLE"), QStringLiteral("KONAKLAMA"),
                  QStringLiteral("Ayşe Yılmaz"), QStringLiteral("NOTE: eski --> yeni kayıt notu/ "));
    }
};

// A logged-in main window with every window wired, on the hotel above; made once for the whole
// program, each test row gets its own scripted messages.
std::unique_ptr<Tanaform> ortakAna;
std::unique_ptr<TDMSTOK> ortakDm;

struct Ortam {
    KabukOrtami& ortam = *ortakOrtam;
    kp::ui::ScriptedMessages msgs;
    Tanaform* ana = nullptr;
    TDMSTOK* dm = nullptr;

    bool kur() {
        if (!ortam.hazir)
            return false;
        if (!ortakAna) {
            ortakAna = std::make_unique<Tanaform>();
            ortakDm = std::make_unique<TDMSTOK>(&ortakAna->bag, &ortakAna->qsirket);
            ortam.girisYap(*ortakAna, KabukOrtami::tumHaklar());
            Otel().kur(*ortakDm);
        }
        ana = ortakAna.get();
        dm = ortakDm.get();
        oturum().AktifKullanici = KabukOrtami::tumHaklar();
        ana->SonrakiListe.clear();
        return true;
    }
};

#define ORTAM(var)    \
    Ortam var;        \
    if (!var.kur())   \
        QSKIP(qPrintable(var.ortam.atlamaNedeni))

// --- driving the windows ------------------------------------------------------------------------

// A command of a window by its caption: a menu entry or a button.
QObject* komutBul(QWidget& w, const QString& baslik) {
    for (QAction* a : w.findChildren<QAction*>())
        if (a->text() == baslik && !a->menu())
            return a;
    for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
        if (b->text() == baslik)
            return b;
    return nullptr;
}

bool etkin(QObject* k) {
    if (auto* a = qobject_cast<QAction*>(k))
        return a->isEnabled();
    auto* b = qobject_cast<QAbstractButton*>(k);
    return b && b->isEnabled();
}

void calistir(QObject* k) {
    if (auto* a = qobject_cast<QAction*>(k))
        a->trigger();
    else if (auto* b = qobject_cast<QAbstractButton*>(k))
        b->click();
}

// The class of a window (windows made from one description share their meta-object).
QString sinifAdi(const QDialog& d) {
    int durum = 0;
    char* ad = abi::__cxa_demangle(typeid(d).name(), nullptr, nullptr, &durum);
    const QString s = durum == 0 && ad ? QString::fromLatin1(ad) : QString::fromLatin1(d.metaObject()->className());
    std::free(ad);
    return s;
}

// Runs `ac`; the modal window it opens gets `is` and is closed then. Gives the window's class
// ("" when none opened).
QString pencereyleCalis(const std::function<void()>& ac, const std::function<void(QDialog&)>& is = {}) {
    QString sinif;
    QWidget* onceki = QApplication::activeModalWidget();
    QTimer bekci;
    bekci.setInterval(20);
    QObject::connect(&bekci, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || d == onceki)
            return;
        bekci.stop();
        sinif = sinifAdi(*d);
        if (is)
            is(*d);
        d->hide();
    });
    bekci.start();
    ac();
    return sinif;
}

// The window at the end of a path ("TFKonakListe>F4 Göster"): the main window's command, then
// the commands of each window on the way. `is` runs in it; false when the path broke.
bool yolla(Tanaform& ana, const QStringList& yol, const std::function<void(QDialog&)>& is) {
    bool vardi = false;
    std::function<void(int, QDialog*)> adim = [&](int i, QDialog* d) {
        if (i == yol.size()) {
            is(*d);
            vardi = true;
            return;
        }
        QObject* k = d ? komutBul(*d, yol[i]) : nullptr;
        if (d && !k)
            return;
        pencereyleCalis([&] { d ? calistir(k) : ana.KomutCalistir(yol[0]); },
                        [&](QDialog& yeni) { adim(i + 1, &yeni); });
    };
    adim(0, nullptr);
    return vardi;
}

} // namespace

class tst_KomutTablosu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { OrtakOrtamKur(); }
    void cleanupTestCase() {
        ortakDm.reset();
        ortakAna.reset();
        OrtakOrtamBirak();
    }
    void komutlar_data();
    void komutlar();
    void yazdirmalar_data();
    void yazdirmalar();
    void rackVeAylikCizelge();
    void tarihliPencereKapanir_data();
    void tarihliPencereKapanir();
    void escFiltreliListeyiKapatir_data();
    void escFiltreliListeyiKapatir();
    void listeKomutuGosterileneUyar_data();
    void listeKomutuGosterileneUyar();
    void listeTuslari_data();
    void listeTuslari();
    void katalogSuzgeciEditordeKalir_data();
    void katalogSuzgeciEditordeKalir();
};

// pencere: the path to the window ("" the main window, whose commands go by name); komut: the
// caption; acilan: the window class it opens ("" none); gizli: an object of the opened window
// that must be hidden; baslik: its caption when given.
void tst_KomutTablosu::komutlar_data() {
    QTest::addColumn<QString>("pencere");
    QTest::addColumn<QString>("komut");
    QTest::addColumn<QString>("acilan");
    QTest::addColumn<QString>("gizli");
    QTest::addColumn<QString>("baslik");
    auto satir = [](const char* pencere, const char* komut, const char* acilan, const char* gizli = "",
                    const char* baslik = "") {
        QTest::addRow("%s: %s", pencere, komut) << QString::fromUtf8(pencere) << QString::fromUtf8(komut)
                                                << QString::fromUtf8(acilan) << QString::fromUtf8(gizli)
                                                << QString::fromUtf8(baslik);
    };
    // The main window's windows of the front desk.
    for (const char* ad : {"TFRezListesi", "TFKonakListe", "TFRackCX", "TFYeniAylikOda", "TFOdaTarAralik", "TFOdaIsleri",
                           "TFOdaHouseKeeping", "TFLogListe", "TfOdaTanimLis", "TFOdaTipIslLis", "TFKonkIslLis",
                           "TFPanIslLis", "TFTemizIslLis", "TFGGrupIslLis", "TFDeptIsllis", "TFOdaKonFiyatLis",
                           "TFOdaTipUcret", "TfKaraListe", "TfIPTAL", "TForecast", "TFKonBakiyeListe",
                           "TFTarihKonaklama", "TFProgTarih", "Tsabitparamet", "TFKUL_SIF", "TFAyarlar", "Tfrenk",
                           "TFCIKTI"})
        satir("", ad, ad);
    // The rack.
    satir("TFRackCX", "F2 Rezervasyon Listesi", "TFRezListesi", "ListeSekmeleri");
    satir("TFRackCX", "F3 Konaklama Listesi", "TFKonakListe", "ListeSekmeleri");
    satir("TFRackCX", "Bakiye Listesi", "TFKonBakiyeListe");
    satir("TFRackCX", "Fatura Listesi", "TFEFaturaListe");
    satir("TFRackCX", "Oda Bilgileri / İşlemleri", "TfOdaTanimLis");
    satir("TFRackCX", "Oda Durumu (Temiz/Kirli/Arıza)", "TFOdaIsleri");
    satir("TFRackCX", "Günlük Folyo Listesi", "TFFolyoHareket");
    satir("TFRackCX", "Günlük HouseKeeping Kontrolü", "TFOdaHouseKeeping");
    satir("TFRackCX", "F10 Aylık Rack", "TFYeniAylikOda");
    satir("TFRackCX", "ForeCast", "TForecast");
    satir("TFRackCX", "Peşin Satış", "TFPesinGir");
    satir("TFRackCX", "F12 Yazdır", "TFCIKTI");
    for (const char* k : {"Yenile", "Dolu Odalar", "Boş Odalar", "Kirli Odalar", "Temiz Odalar"})
        satir("TFRackCX", k, "");
    // The monthly chart, also from the bulk entry.
    satir("TFYeniAylikOda", "    Konaklama İsim Listesi    ", "TFKonakListe", "ListeSekmeleri");
    satir("TFYeniAylikOda", "    Rezervasyon İsim Listesi      ", "TFRezListesi", "BTNAYLIK");
    satir("TFYeniAylikOda", "&Yazdır Ön İzleme", "TFCIKTI");
    satir("TFYeniAylikOda", "&Göster", "");
    // The reservation list.
    satir("TFRezListesi", "Yeni Rez.", "TFRezerIsl", "", "Rezervasyon ( Misafir Bilgileri )");
    satir("TFRezListesi", "Toplu Rez. Girişi", "TFRezTopluGir");
    satir("TFRezListesi", "F4 Göster", "TFRezerIsl");
    satir("TFRezListesi", "Kartını Göster", "TFRezerIsl");
    satir("TFRezListesi", "F10 Aylık Rack", "TFYeniAylikOda");
    satir("TFRezListesi", "ForeCast", "TForecast");
    satir("TFRezListesi", "F12 Yazdır", "TFCIKTI");
    satir("TFRezListesi", "Rapor Önizleme", "TFCIKTI");
    for (const char* k : {"Bu Gün Gelecek", "F11 Tüm Liste", "Web Rez. Onaysız"})
        satir("TFRezListesi", k, "");
    satir("TFRezListesi>Toplu Rez. Girişi", "&5 Aylık Oda Çiz.", "TFYeniAylikOda");
    // The in-house list.
    satir("TFKonakListe", "F1 Check In", "TFKonakIsl", "", "Konaklama ( Misafir Bilgileri )");
    satir("TFKonakListe", "F2 Folyo Lis.", "TFKonFolyoListe");
    satir("TFKonakListe", "F4 Göster", "TFKonakIsl");
    satir("TFKonakListe", "F9  Toplu Çıkış", "TFTopluCheckOut");
    satir("TFKonakListe", "F12 Yazdır", "TFCIKTI");
    satir("TFKonakListe", "Bakiye Listesi", "TFKonBakiyeListe");
    satir("TFKonakListe", "F11 Tüm Liste", "");
    // The stay card and its companions.
    satir("TFKonakListe>F4 Göster", "F3 Yeni Beraberindeki", "TFKonakBerIsl");
    satir("TFKonakListe>F4 Göster", "F9 Ödeme Al/Çıkart", "TFKonFolyoListe");
    satir("TFKonakListe>F4 Göster", "F12 Byn. Yaz", "TFCIKTI");
    satir("TFKonakListe>F4 Göster", "Kara Liste", "TfKaraListe");
    satir("TFKonakListe>F4 Göster", "Bakiye Göster", "");
    satir("TFKonakListe>F4 Göster", "Fiyat Hesapla", "");
    // The reservation card.
    satir("TFRezListesi>F4 Göster", "F12 Byn. Yaz", "TFCIKTI");
    // The room status list, the housekeeping sheet and the log list.
    satir("TFOdaIsleri", "F12 Yazdır", "TFCIKTI");
    for (const char* k : {"Tüm Odalar", "Seçili Odayı Temizle"})
        satir("TFOdaIsleri", k, "");
    satir("TFOdaHouseKeeping", "F12 Yazdır", "TFCIKTI");
    satir("TFLogListe", "Yazdır", "TFCIKTI");
    for (const char* k : {"Tüm &Liste", "Tarih Aralığı", "Listeyi  Kaydet"})
        satir("TFLogListe", k, "");
}

void tst_KomutTablosu::komutlar() {
    QFETCH(QString, pencere);
    QFETCH(QString, komut);
    QFETCH(QString, acilan);
    QFETCH(QString, gizli);
    QFETCH(QString, baslik);
    ORTAM(o);
    if (pencere.isEmpty()) {
        const Komut* k = o.ana->KomutBul(komut);
        QVERIFY(k);
        QVERIFY2(k->ac, "the command has no window");
        QCOMPARE(pencereyleCalis([&] { o.ana->KomutCalistir(komut); }), acilan);
        return;
    }
    bool bulundu = false, acik = false, gizliMi = true;
    QString acilanSinif, acilanBaslik;
    const bool vardi = yolla(*o.ana, pencere.split(QLatin1Char('>')), [&](QDialog& d) {
        QObject* k = komutBul(d, komut);
        bulundu = k;
        acik = k && etkin(k);
        if (!acik)
            return;
        acilanSinif = pencereyleCalis([&] { calistir(k); }, [&](QDialog& yeni) {
            acilanBaslik = yeni.windowTitle();
            if (!gizli.isEmpty()) {
                auto* w = yeni.findChild<QWidget*>(gizli);
                gizliMi = w && w->isHidden();
            }
        });
    });
    QVERIFY2(vardi, qPrintable(pencere));
    QVERIFY2(bulundu, "no such command");
    QVERIFY2(acik, "the command is disabled");
    QCOMPARE(acilanSinif, acilan);
    QVERIFY2(gizliMi, qPrintable(gizli));
    if (!baslik.isEmpty())
        QCOMPARE(acilanBaslik, baslik);
    // A list opened without its tab strip hands no list on to the main window.
    QVERIFY(o.ana->SonrakiListe.isEmpty());
}

// yol: the path to the window; adimlar: its commands run first (questions answered yes); yazdir:
// the print command; beklenen: texts the first template's pages hold.
void tst_KomutTablosu::yazdirmalar_data() {
    QTest::addColumn<QString>("yol");
    QTest::addColumn<QStringList>("adimlar");
    QTest::addColumn<QString>("yazdir");
    QTest::addColumn<QStringList>("beklenen");
    auto satir = [](const char* ad, const char* yol, QStringList adimlar, const char* yazdir, QStringList beklenen) {
        QTest::newRow(ad) << QString::fromUtf8(yol) << adimlar << QString::fromUtf8(yazdir) << beklenen;
    };
    const QString ahmet = QStringLiteral("Ahmet Yıldız"), zeynep = QStringLiteral("Zeynep Yıldız"),
                  ayse = QStringLiteral("Ayşe Demir");
    satir("rack", "TFRackCX", {}, "F12 Yazdır", {ahmet, zeynep, QStringLiteral("102")});
    satir("monthly chart", "TFYeniAylikOda", {}, "&Yazdır Ön İzleme", {ahmet, ayse});
    satir("room status", "TFOdaIsleri", {}, "F12 Yazdır", {QStringLiteral("101"), QStringLiteral("102")});
    satir("housekeeping", "TFOdaHouseKeeping", {QStringLiteral("F2 Hazırla")}, "F12 Yazdır",
          {QStringLiteral("101"), QStringLiteral("102")});
    satir("log", "TFLogListe", {QStringLiteral("Tüm &Liste")}, "Yazdır", {QStringLiteral("eski --> yeni kayıt notu")});
    satir("reservations", "TFRezListesi", {}, "F12 Yazdır", {ayse});
    satir("in house", "TFKonakListe", {}, "F12 Yazdır", {ahmet, zeynep});
    satir("rooms", "TfOdaTanimLis", {}, "F12 Yazdır", {QStringLiteral("101"), QStringLiteral("102")});
    satir("departments", "TFDeptIsllis", {}, "F12 Yazdır", {QStringLiteral("Restoran Bölümü")});
    satir("income items", "TFGGrupIslLis", {}, "F12 Yazdır", {QStringLiteral("Minibar Geliri")});
    satir("black list", "TfKaraListe", {}, "F12 Yazdır", {QStringLiteral("Kara Kemal")});
    satir("cancelled", "TfIPTAL", {}, "F12 Yazdır", {QStringLiteral("Cem İptalci")});
    satir("balances", "TFKonBakiyeListe", {}, "Yazdır", {ahmet});
    satir("arrivals and departures", "", {}, "TFCIKTI", {ayse});
    satir("stay declaration", "TFKonakListe>F4 Göster", {}, "F12 Byn. Yaz", {ahmet, zeynep, QStringLiteral("450,00")});
    satir("reservation declaration", "TFRezListesi>F4 Göster", {}, "F12 Byn. Yaz", {ayse});
}

void tst_KomutTablosu::yazdirmalar() {
    QFETCH(QString, yol);
    QFETCH(QStringList, adimlar);
    QFETCH(QString, yazdir);
    QFETCH(QStringList, beklenen);
    ORTAM(o);
    QString metin;
    if (yol.isEmpty()) {
        metin = SeciciOnizlemesi([&] { o.ana->KomutCalistir(yazdir); });
    } else {
        bool yazdirildi = false;
        QVERIFY2(yolla(*o.ana, yol.split(QLatin1Char('>')), [&](QDialog& d) {
                     for (const QString& a : adimlar) {
                         o.msgs.answerYes();
                         calistir(komutBul(d, a));
                     }
                     QObject* k = komutBul(d, yazdir);
                     if (!k || !etkin(k))
                         return;
                     metin = SeciciOnizlemesi([&] { calistir(k); });
                     yazdirildi = true;
                 }),
                 qPrintable(yol));
        QVERIFY2(yazdirildi, "no print command");
    }
    QVERIFY2(!metin.isEmpty(), qPrintable(o.msgs.texts().join(QLatin1Char(' '))));
    // A narrow column may wrap a name on the page: the words are compared, not the line breaks.
    metin = metin.simplified();
    for (const QString& b : beklenen)
        QVERIFY2(metin.contains(b), qPrintable(b + QStringLiteral(" in: ") + metin.left(2000)));
}

// The rack's new booking on a room that is not shared and in use opens without the room; its
// walk-in carries its own caption; its balance list leaves no dataset open; the monthly chart opened from the bulk entry opens cards.
void tst_KomutTablosu::rackVeAylikCizelge() {
    ORTAM(o);
    o.dm->bag->exec(QStringLiteral("UPDATE ODAOZELLIK SET SAHIBI = 'P'"));
    struct Geri {
        Ortam& o;
        ~Geri() { o.dm->bag->exec(QStringLiteral("UPDATE ODAOZELLIK SET SAHIBI = NULL")); }
    } geri{o};
    QStringList odalar, siniflar;
    QString baslik;
    QVERIFY(yolla(*o.ana, {QStringLiteral("TFRackCX")}, [&](QDialog& d) {
        auto& rack = static_cast<TFRackCX&>(d);
        for (const char* oda : {"101", "102"}) {
            rack.e_kodu->setText(QString::fromLatin1(oda));
            rack.Kartlar->setCurrentIndex(rack.Filtre->index(0, 0));
            siniflar << pencereyleCalis([&] { rack.YeniKayit(false); }, [&](QDialog& kart) {
                odalar << kart.findChild<QLineEdit*>(QStringLiteral("TXTODANO"))->text();
            });
        }
        // A walk-in from the rack carries the caption under which its save reopens the stays in house.
        siniflar << pencereyleCalis([&] { rack.YeniKayit(true); }, [&](QDialog& kart) { baslik = kart.windowTitle(); });
        pencereyleCalis([&] { calistir(komutBul(d, QStringLiteral("Bakiye Listesi"))); });
    }));
    QCOMPARE(siniflar, (QStringList{QStringLiteral("TFRezerIsl"), QStringLiteral("TFRezerIsl"), QStringLiteral("TFKonakIsl")}));
    QCOMPARE(baslik, QStringLiteral("Konaklama (Misafir Bilgileri)"));
    QCOMPARE(odalar, (QStringList{QString(), QStringLiteral("102")}));
    QCOMPARE(o.msgs.texts().count(QStringLiteral("Oda No Silindi Nedeni : Oda Ortak kullanımda değil, Yeni Oda Seçin")), 1);
    QVERIFY(!o.dm->QKONBAK.isOpen());

    QString kart;
    QVERIFY(yolla(*o.ana, {QStringLiteral("TFRezListesi"), QStringLiteral("Toplu Rez. Girişi"), QStringLiteral("&5 Aylık Oda Çiz.")},
                  [&](QDialog& d) {
                      auto& c = static_cast<TFYeniAylikOda&>(d);
                      for (int r = 0; r < c.TBL.rowCount(); ++r)
                          if (c.TBL.odaNo(r) == QLatin1String("101"))
                              c.GRID->setCurrentIndex(c.TBL.index(r, AylikOdaModeli::IlkGun));
                      QVERIFY(c.HucreMenusu());
                      kart = pencereyleCalis([&] { c.KartiGoster->trigger(); });
                  }));
    QCOMPARE(kart, QStringLiteral("TFKonakIsl"));
}

// The windows with a date box whose close button is their own (not a list's command) close by it,
// by Esc and by the close box whatever the box holds: a text that is no date, typed and not yet
// left, holds none of them open and is not refused on the way out. yol: the path to the window;
// dugme: its close button.
void tst_KomutTablosu::tarihliPencereKapanir_data() {
    QTest::addColumn<QString>("yol");
    QTest::addColumn<QString>("dugme");
    const QList<std::pair<const char*, const char*>> pencereler{
        {"TFYeniAylikOda", "BTNKAPAT"},
        {"TFOdaTarAralik", "BTNKAPAT"},
        {"TFEFaturaListe", "BtnKapat"},
        {"TFArsivRapor", "b_kapat"},
        {"TFTumKayitLis", "BtnKapat"},
        {"TFTumEk19", "BtnKapat"},
        {"TForecast", "b_kapat"},
        {"TFRezListesi>Toplu Rez. Girişi", "BTNKAPAT"},
    };
    for (const auto& [yol, dugme] : pencereler)
        QTest::newRow(yol) << QString::fromUtf8(yol) << QString::fromLatin1(dugme);
}

void tst_KomutTablosu::tarihliPencereKapanir() {
    QFETCH(QString, yol);
    QFETCH(QString, dugme);
    ORTAM(o);
    const char* yollar[] = {"the close button", "Esc", "the close box"};
    for (int y = 0; y < 3; ++y) {
        QString sorun = QStringLiteral("not opened");
        QVERIFY(yolla(*o.ana, yol.split(QLatin1Char('>')), [&](QDialog& d) {
            // The window's first date box that takes input, on its page.
            kp::ui::DateBox* kutu = nullptr;
            for (kp::ui::DateBox* t : d.findChildren<kp::ui::DateBox*>())
                if (!kutu && t->window() == &d && t->takesInput())
                    kutu = t;
            sorun = QStringLiteral("no date box");
            if (!kutu)
                return;
            for (QWidget* w = kutu; w != &d; w = w->parentWidget())
                if (auto* sayfalar = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()))
                    sayfalar->setCurrentWidget(w);
            auto* kapat = d.findChild<QAbstractButton*>(dugme);
            sorun = QStringLiteral("no close button in view");
            if (!kutu->isVisible() || !kapat || !kapat->isVisible())
                return;
            d.activateWindow();
            kutu->setFocus();
            sorun = QStringLiteral("the date box takes no focus");
            if (!QTest::qWaitFor([&] { return QApplication::focusWidget() == kutu; }))
                return;
            kutu->selectAll();
            QTest::keyClicks(kutu, QStringLiteral("31.02.27"));
            o.msgs.clear();
            if (y == 0)
                QTest::mouseClick(kapat, Qt::LeftButton);
            else if (y == 1)
                QTest::keyClick(kutu, Qt::Key_Escape);
            else
                d.close();
            QStringList s;
            if (d.isVisible())
                s << QStringLiteral("stayed open");
            if (!o.msgs.texts().isEmpty())
                s << QStringLiteral("said ") + o.msgs.texts().join(QLatin1Char('|'));
            sorun = s.join(QStringLiteral(", "));
        }));
        QVERIFY2(sorun.isEmpty(), qPrintable(QString::fromLatin1(yollar[y]) + QStringLiteral(": ") + sorun));
    }
}

// Esc closes a list at once, also while a filter is typed in the grid: every list binds Esc to
// its close command.
void tst_KomutTablosu::escFiltreliListeyiKapatir_data() {
    QTest::addColumn<QString>("yol");
    QTest::addColumn<QString>("adim");
    QTest::addColumn<QString>("kolon");
    QTest::newRow("balance list") << "TFKonBakiyeListe" << "" << "AdiSoyadi";
    QTest::newRow("room-change list") << "TFOdaDegisRapor" << "Tüm &Liste" << "MKODU";
    QTest::newRow("account list") << "TFCariListe" << "" << "MKODU";
    QTest::newRow("account balance list") << "TFCariBakiyeRapor" << "Tüm &Liste" << "MKODU";
    QTest::newRow("account statement") << "TFCariHareketListesi" << "" << "KODU";
    QTest::newRow("customer-card list") << "TFMisListe" << "" << "MKODU";
    QTest::newRow("departed stays") << "TfGIDEN" << "" << "ADSOYADI";
    QTest::newRow("black list") << "TfKaraListe" << "" << "ADSOYADI";
    QTest::newRow("invoice list") << "TFRackCX>Fatura Listesi" << "" << "Unvan";
    QTest::newRow("folio journal") << "TFRackCX>Günlük Folyo Listesi" << "" << "DEPT";
}

void tst_KomutTablosu::escFiltreliListeyiKapatir() {
    QFETCH(QString, yol);
    QFETCH(QString, adim);
    QFETCH(QString, kolon);
    ORTAM(o);
    bool suzuldu = false, kapandi = false;
    QVERIFY(yolla(*o.ana, yol.split(QLatin1Char('>')), [&](QDialog& d) {
        auto* l = qobject_cast<kp::ui::ListWindow*>(&d);
        if (!l)
            return;
        if (!adim.isEmpty())
            calistir(komutBul(d, adim));
        l->grid()->setColumnFilter(kolon, QStringLiteral("x"));
        suzuldu = l->grid()->hasFilter();
        QTest::keyClick(l->grid()->view(), Qt::Key_Escape);
        kapandi = !d.isVisible();
    }));
    QVERIFY(suzuldu);
    QVERIFY(kapandi);
    KP_VERIFY_NO_UNEXPECTED(o.msgs);
}

// Each list's command acts on the rows its grid shows, and its screen, footer and printout agree
// with the filter boxes: the bulk check-out and the forecast's list have no filter box, so every
// row shown is checked out or printed; the cash approval after a date range or a typed filter
// approves its whole batch and its slip shows exactly the approved invoices; the statement keeps
// a typed filter through "Tarih Filtrele" and takes a new range also while the filter hides every
// row, empties it after a saved posting (the business day's statement then shows the saved
// posting's account, its title still empty), prints with F12 only when it shows rows and closes
// its print with the account's balance, whatever the filter leaves printed; the checked-out list's F11 key and button both keep the filter; the
// cash totals print the whole day and leave the grids as they were. yol: the path to the window;
// is: what is done there; adim: a command run first; filtre: the text typed in a filter box.
void tst_KomutTablosu::listeKomutuGosterileneUyar_data() {
    QTest::addColumn<QString>("yol");
    QTest::addColumn<QString>("is");
    QTest::addColumn<QString>("adim");
    QTest::addColumn<QString>("filtre");
    auto satir = [](const char* ad, const char* yol, const char* is, const char* adim, const char* filtre) {
        QTest::newRow(ad) << QString::fromUtf8(yol) << QString::fromLatin1(is) << QString::fromUtf8(adim)
                          << QString::fromUtf8(filtre);
    };
    satir("bulk check-out, two departures", "TFKonakListe>F9  Toplu Çıkış", "toplu", "", "");
    satir("forecast from the reservation list", "TFRezListesi>ForeCast", "forecast", "", "");
    satir("forecast from the main window", "TForecast", "forecast", "", "");
    satir("approval after a date range", "TFEFaturaListe", "onay", "Tarih Aralığı", "");
    satir("approval with a title typed", "TFEFaturaListe", "onay", "", "Onay B");
    satir("approval without a filter (guard)", "TFEFaturaListe", "onay", "", "");
    satir("statement: Borç filter, Tarih Filtrele", "TFCariListe", "ekstre", "Tarih Filtrele", "1.300");
    satir("statement: Borç filter, a posting saved", "TFCariListe", "ekstre", "F2 Yeni Hesap", "1.300");
    satir("statement: F12 with no row shown", "TFCariListe", "ekstre", "", "9.999");
    satir("statement: Tarih Filtrele without a filter (guard)", "TFCariListe", "ekstre", "Tarih Filtrele", "");
    satir("statement: a filter hiding every row, then a wider range", "TFCariListe", "ekstre", "Tarih Filtrele x2", "1.300");
    satir("statement of the day: a posting saved", "TFCariHareketListesi", "ekstre", "F8 Düzelt", "");
    satir("checked-out list: F11 key", "Tfcout", "cout", "F11", "Gül");
    satir("checked-out list: F11 button", "Tfcout", "cout", "F11 Tüm Liste", "Gül");
    satir("checked-out list: F11 key without a filter (guard)", "Tfcout", "cout", "F11", "");
    satir("cash totals: both grids filtered", "TFKasaListe", "kasa", "", "Döviz");
    satir("cash totals without a filter (guard)", "TFKasaListe", "kasa", "", "");
}

namespace {

// A filter box of the grid's filter row that the user sees.
bool suzgecKutusuVar(kp::ui::DataGrid& g) {
    for (QLineEdit* e : g.view()->horizontalHeader()->findChildren<QLineEdit*>())
        if (e->isVisible())
            return true;
    return false;
}

// The text of a column in each row the grid shows, in its order.
QStringList gorunen(kp::ui::DataGrid& g, const QString& alan) {
    QStringList l;
    const int c = g.columnOf(alan);
    for (int r = 0; r < g.view()->model()->rowCount(); ++r)
        l << g.view()->model()->index(r, c).data().toString();
    return l;
}

// Where the grid has a filter box, the user types the first row's text of the column in it.
void ilkSatiraSuz(kp::ui::DataGrid& g, const QString& alan) {
    if (suzgecKutusuVar(g) && g.view()->model()->rowCount() > 0)
        g.setColumnFilter(alan, gorunen(g, alan).first());
}

QDialog* acikPencere() { return qobject_cast<QDialog*>(QApplication::activeModalWidget()); }

// Work for a window of class P (nothing is done in another window).
template <class P>
std::function<void(QDialog&)> olarak(std::function<void(P&)> is) {
    return [is](QDialog& d) {
        if (auto* p = qobject_cast<P*>(&d))
            is(*p);
    };
}

// A stay of the hotel's own building, in house ('C') or checked out ('G').
qint64 konaklama(TDMSTOK& dm, const QString& ad, const QString& oda, const QDate& giris, const QDate& cikis,
                 const QString& durum) {
    RezervasKaydetAyari kal;
    kal.durum = QStringLiteral("C");
    kal.ok = QStringLiteral(" --> ");
    kal.logTablo = QStringLiteral("KONAKLAMA");
    const qint64 id = RezervasKaydet(dm, 0, rezervasDegerleri(ad, oda, giris, cikis), kal);
    if (durum != QLatin1String("C"))
        dm.bag->exec(QStringLiteral("UPDATE REZERVAS SET DURUM = :D WHERE ID = :I"),
                     {{QStringLiteral("D"), durum}, {QStringLiteral("I"), id}});
    return id;
}

} // namespace

void tst_KomutTablosu::listeKomutuGosterileneUyar() {
    QFETCH(QString, yol);
    QFETCH(QString, is);
    QFETCH(QString, adim);
    QFETCH(QString, filtre);
    ORTAM(o);
    TDMSTOK& dm = *o.dm;
    kp::db::Connection& c = *dm.bag;
    const QDate bugun = ProgramTarihi(c);
    static int sayac = 0;
    const QString no = QString::number(++sayac);
    QStringList sorunlar;   // collected inside the windows, reported after they closed
    auto bekle = [&](bool kosul, const QString& ne) {
        if (!kosul)
            sorunlar << ne;
    };
    // Opens the window by its path and runs `is` in it; false when the path broke.
    auto git = [&](const std::function<void(QDialog&)>& pencerede) {
        bool vardi = false;
        return yolla(*o.ana, yol.split(QLatin1Char('>')), [&](QDialog& d) {
                   vardi = true;
                   pencerede(d);
               }) && vardi;
    };

    if (is == QLatin1String("toplu")) {
        // Two stays leaving today with settled folios, in rooms of their own.
        for (const char* oda : {"103", "104"})
            if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM ODAOZELLIK WHERE ODANO = :O"),
                         {{QStringLiteral("O"), QString::fromLatin1(oda)}}).toInt() == 0)
                QCOMPARE(TanimKaydet(dm, OdaTanimi(), 2,
                                     tanimDegerleri(OdaTanimi(), {{QStringLiteral("ODANO"), QString::fromLatin1(oda)},
                                                                  {QStringLiteral("OTIPNO"), QStringLiteral("STD")},
                                                                  {QStringLiteral("YATAKSAY"), qint64(2)}}),
                                     {}),
                         KayitSonucu::Tamam);
        const QList<qint64> ayrilanlar = {
            konaklama(dm, QStringLiteral("Deniz Ayrılan"), QStringLiteral("103"), bugun.addDays(-2), bugun, QStringLiteral("C")),
            konaklama(dm, QStringLiteral("Efe Ayrılan"), QStringLiteral("104"), bugun.addDays(-1), bugun, QStringLiteral("C"))};
        QStringList listelenen;
        QVERIFY(git(olarak<kp::ui::ListWindow>([&](kp::ui::ListWindow& l) {
            bekle(!suzgecKutusuVar(*l.grid()), QStringLiteral("the list has a filter box"));
            ilkSatiraSuz(*l.grid(), QStringLiteral("ADSOYADI"));
            listelenen = gorunen(*l.grid(), QStringLiteral("ID"));
            o.msgs.answerYes();
            calistir(komutBul(l, QStringLiteral("Otelden Çıkart")));
        })));
        {
            QStringList cikan;
            for (qint64 id : ayrilanlar)
                if (c.scalar(QStringLiteral("SELECT DURUM FROM REZERVAS WHERE ID = :I"), {{QStringLiteral("I"), id}})
                        .toString() == QLatin1String("G"))
                    cikan << QString::number(id);
            listelenen.sort();
            bekle(listelenen.size() == 2, QStringLiteral("listed: ") + listelenen.join(QLatin1Char(',')));
            bekle(cikan == listelenen, QStringLiteral("checked out: ") + cikan.join(QLatin1Char(',')) +
                                            QStringLiteral(", listed: ") + listelenen.join(QLatin1Char(',')));
        }
    } else if (is == QLatin1String("forecast")) {
        QStringList gunler;
        QString baski;
        bool maksimum = false;
        QVERIFY(git(olarak<TForecast>([&](TForecast& f) {
            maksimum = f.windowState() & Qt::WindowMaximized;
            f.BtnGoster->click();
            f.Sayfalar->setCurrentWidget(f.Liste);
            bekle(!suzgecKutusuVar(*f.Liste), QStringLiteral("the list page has a filter box"));
            ilkSatiraSuz(*f.Liste, QStringLiteral("TARIH"));
            for (int r = 0; r < f.FCAST.rawRecordCount(); ++r)
                gunler << f.FCAST.rawValue(r, f.FCAST.fieldIndex(QStringLiteral("TARIH"))).toDate().toString(
                    QStringLiteral("dd.MM.yyyy"));
            baski = SeciciOnizlemesi([&] { f.oxButton12->click(); });
        })));
        {
            bekle(maksimum, QStringLiteral("not maximised"));
            bekle(gunler.size() == 16, QStringLiteral("days: %1").arg(gunler.size()));
            for (const QString& g : gunler)
                bekle(baski.contains(g), g + QStringLiteral(" not printed"));
        }
    } else if (is == QLatin1String("onay")) {
        // A cash desk of this row and four of its invoices waiting for approval, two of them
        // in the date range.
        const QString kasa = QStringLiteral("Onay Kasası ") + no;
        c.exec(QStringLiteral("INSERT INTO DEPART (KODU, ADI, TUR, ISLEMTURU, Y1S) VALUES (:K, :A, 'A', 3, 4)"),
               {{QStringLiteral("K"), QStringLiteral("OK") + no}, {QStringLiteral("A"), kasa}});
        QStringList faturalar;
        const QList<std::pair<const char*, int>> faturaGunleri = {{"A", -20}, {"B", -15}, {"C", -1}, {"D", 0}};
        for (const auto& [harf, gun] : faturaGunleri) {
            const QString faturaNo = QStringLiteral("L1K%1F%2").arg(no, QString::fromLatin1(harf));
            c.exec(QStringLiteral("INSERT INTO EFATURA (FaturaTarih, FaturaNo, Unvan, KASA, WebSite, FOLYONO, Toplam, "
                                  "KDVTutar, GenelToplam) VALUES (:T, :N, :U, :K, 'KontrolEt', '', 100, 10, 110)"),
                   {{QStringLiteral("T"), bugun.addDays(gun)},
                    {QStringLiteral("N"), faturaNo},
                    {QStringLiteral("U"), QStringLiteral("Onay ") + QString::fromLatin1(harf)},
                    {QStringLiteral("K"), kasa}});
            faturalar << faturaNo;
        }
        QString slip = QStringLiteral("(no preview)"), ilk, son;
        QStringList parti;
        QVERIFY(git(olarak<TFEFaturaListe>([&](TFEFaturaListe& l) {
            if (!adim.isEmpty()) {
                l.DBAS->setDate(bugun.addDays(-2));
                l.DSON->setDate(bugun);
                calistir(komutBul(l, adim));
            }
            calistir(komutBul(l, QStringLiteral("Detaylı Arama")));
            l.IdBitEdit->setText(c.scalar(QStringLiteral("SELECT MAX(ID) FROM EFATURA")).toString());
            const QList<QListWidgetItem*> kasalar = l.KasaTipleri->findItems(kasa, Qt::MatchExactly);
            bekle(kasalar.size() == 1, QStringLiteral("no such cash desk"));
            if (kasalar.size() != 1)
                return;
            l.KasaTipleri->scrollToItem(kasalar.first());
            QTest::mouseClick(l.KasaTipleri->viewport(), Qt::LeftButton, {},
                              l.KasaTipleri->visualItemRect(kasalar.first()).center());
            parti = gorunen(*l.grid(), QStringLiteral("FaturaNo"));
            ilk = l.txtIlkGiris->text();
            son = l.TxtSonGiris->text();
            if (!filtre.isEmpty())
                l.grid()->setColumnFilter(QStringLiteral("Unvan"), filtre);
            l.Grid->setCurrentIndex(l.Grid->model()->index(0, 1));
            o.msgs.answerYes();
            kp::report::setPreviewHandler([&](const kp::report::Document& doc, QWidget*) {
                slip = doc.pageTexts().join(QLatin1Char('\n'));
            });
            calistir(komutBul(l, QStringLiteral("Fatura Kasa Onayı Tamam")));
            kp::report::setPreviewHandler({});
        })));
        {
            QStringList onaylanan;
            QSqlQuery q = c.select(QStringLiteral("SELECT FaturaNo FROM EFATURA WHERE KASA = :K AND WebSite <> 'KontrolEt' "
                                                  "ORDER BY FaturaNo"),
                                   {{QStringLiteral("K"), kasa}});
            while (q.next())
                onaylanan << q.value(0).toString();
            // The desk's batch is listed whole, its first and last invoice name the approval.
            bekle(parti == faturalar, QStringLiteral("the batch listed: ") + parti.join(QLatin1Char(',')));
            bekle(ilk.endsWith(faturalar.first()) && son.endsWith(faturalar.last()),
                  QStringLiteral("the approval text: ") + ilk + QStringLiteral(" - ") + son);
            bekle(onaylanan == faturalar, QStringLiteral("approved: ") + onaylanan.join(QLatin1Char(',')));
            for (const QString& f : faturalar)
                bekle(slip.contains(f) == onaylanan.contains(f), f + QStringLiteral(" on the slip: ") + slip.left(1500));
            bekle(slip.contains(QStringLiteral("Toplam (%1 fatura)").arg(onaylanan.size())), slip.left(1500));
        }
    } else if (is == QLatin1String("ekstre")) {
        // An account of this row with four debits: 1.300, 1.000, 1.100 and 1.000, 4.400 in all.
        const QString kodu = QStringLiteral("L1C") + no;
        c.exec(QStringLiteral("INSERT INTO CARILER (MKODU, Unvan) VALUES (:K, :U)"),
               {{QStringLiteral("K"), kodu}, {QStringLiteral("U"), QStringLiteral("Ekstre Turizm ") + no}});
        const int borclar[] = {1300, 1000, 1100, 1000};
        for (int i = 0; i < 4; ++i)
            c.exec(QStringLiteral("INSERT INTO CARIISL (KODU, TARIH, EVRAKNO, TUR, BORC, ALACAK, DBORC, DALACAK, VADE, "
                                  "KHESAP, KULLANICI) VALUES (:K, :T, :E, 'Fatura', :B, 0, 0, 0, :T, 0, 'test')"),
                   {{QStringLiteral("K"), kodu},
                    {QStringLiteral("T"), bugun.addDays(i - 3)},
                    {QStringLiteral("E"), QStringLiteral("E%1").arg(i)},
                    {QStringLiteral("B"), borclar[i]}});
        // Another account with postings of its own, on the business day and the day before: no
        // statement of this row's account lists them.
        const QString baska = QStringLiteral("L1D") + no;
        c.exec(QStringLiteral("INSERT INTO CARILER (MKODU, Unvan) VALUES (:K, :U)"),
               {{QStringLiteral("K"), baska}, {QStringLiteral("U"), QStringLiteral("Başka Turizm ") + no}});
        for (const int gun : {-1, 0})
            c.exec(QStringLiteral("INSERT INTO CARIISL (KODU, TARIH, EVRAKNO, TUR, BORC, ALACAK, DBORC, DALACAK, VADE, "
                                  "KHESAP, KULLANICI) VALUES (:K, :T, 'B1', 'Fatura', 700, 0, 0, 0, :T, 0, 'test')"),
                   {{QStringLiteral("K"), baska}, {QStringLiteral("T"), bugun.addDays(gun)}});
        QString kutu, dip, baslik, baski = QStringLiteral("(not reached)");
        QStringList satirlar;
        qint64 kaydedilen = 0, guncel = 0;
        const auto aralik = [&](TFCariHareketListesi& f, int ilkGun) {
            f.DBAS->setDate(bugun.addDays(ilkGun));
            f.DSON->setDate(bugun);
            calistir(komutBul(f, QStringLiteral("Tarih Filtrele")));
        };
        const auto ekstrede = [&](TFCariHareketListesi& f) {
            kp::ui::DataGrid& g = *f.grid();
            if (!filtre.isEmpty())
                g.setColumnFilter(QStringLiteral("BORC"), filtre);
            if (adim == QLatin1String("Tarih Filtrele")) {
                aralik(f, -5);
            } else if (adim == QLatin1String("Tarih Filtrele x2")) {
                // The first range holds none of the filtered postings, the second all of them.
                aralik(f, -2);
                bekle(gorunen(g, QStringLiteral("BORC")).isEmpty(), QStringLiteral("the narrow range shows rows"));
                aralik(f, -5);
            } else if (adim == QStringLiteral("F8 Düzelt")) {
                // The business day's posting of this account, edited and saved.
                const qint64 id = c.scalar(QStringLiteral("SELECT ID FROM CARIISL WHERE KODU = :K AND TARIH = :T"),
                                           {{QStringLiteral("K"), kodu}, {QStringLiteral("T"), bugun}})
                                      .toLongLong();
                bekle(f.dataset()->locate(QStringLiteral("ID"), id), QStringLiteral("the day's posting not listed"));
                // Its posting panel is hidden: the grid's menu shows the posting.
                const auto goster = [&] {
                    std::unique_ptr<QMenu> menu(g.createContextMenu(0, &f));
                    for (QAction* a : menu->actions())
                        if (a->text() == QStringLiteral("Göster"))
                            a->trigger();
                };
                pencereyleCalis(goster, olarak<TFCariHesap>([&](TFCariHesap& hesap) {
                    hesap.BTNDuzelt->click();
                    hesap.TXTACIKLAMA->setText(QStringLiteral("Düzeltildi"));
                    hesap.BTNKAYDET->click();
                    kaydedilen = hesap.TXTID->text().toLongLong();
                    hesap.reject();
                }));
            } else if (!adim.isEmpty()) {
                pencereyleCalis([&] { calistir(komutBul(f, adim)); }, olarak<TFCariHesap>([&](TFCariHesap& hesap) {
                    hesap.TXTBORC->setText(QStringLiteral("250"));
                    hesap.BTNKAYDET->click();
                    kaydedilen = hesap.TXTID->text().toLongLong();
                }));
            }
            kutu = g.columnFilter(QStringLiteral("BORC"));
            satirlar = gorunen(g, QStringLiteral("BORC"));
            dip = g.footerText(QStringLiteral("BORC"));
            baslik = f.Panel1->text();
            guncel = f.dataset()->isEmpty() ? 0 : f.dataset()->field(QStringLiteral("ID")).asInt64();
            baski = SeciciOnizlemesi([&] { QTest::keyClick(g.view(), Qt::Key_F12); }).simplified();
        };
        if (yol == QLatin1String("TFCariListe"))
            QVERIFY(git(olarak<kp::ui::ListWindow>([&](kp::ui::ListWindow& liste) {
                liste.dataset()->locate(QStringLiteral("MKODU"), kodu);
                pencereyleCalis([&] { calistir(komutBul(liste, QStringLiteral("Hareketleri"))); },
                                olarak<TFCariHareketListesi>(ekstrede));
            })));
        else
            QVERIFY(git(olarak<TFCariHareketListesi>(ekstrede)));
        {
            // What the boxes say the statement shows: the account's postings whose Borç holds the text.
            const QString beklenenKutu = kaydedilen ? QString() : filtre;
            bekle(kutu == beklenenKutu, QStringLiteral("the box holds '%1'").arg(kutu));
            QStringList hepsi, beklenen;
            Para toplam, bakiye;
            QSqlQuery q = c.select(QStringLiteral("SELECT BORC FROM CARIISL WHERE KODU = :K ORDER BY TARIH, ID"),
                                   {{QStringLiteral("K"), kodu}});
            while (q.next()) {
                const Para b = Para::fromVariant(q.value(0));
                hepsi << b.toString();
                bakiye += b;
                if (kp::db::trFold(b.toString()).contains(kp::db::trFold(beklenenKutu))) {
                    beklenen << b.toString();
                    toplam += b;
                }
            }
            bekle(satirlar == beklenen, QStringLiteral("rows: ") + satirlar.join(QLatin1Char('|')));
            // The title names the account the opener named: none for the business day's statement.
            bekle(baslik == (yol == QLatin1String("TFCariListe") ? kodu : QString()), QStringLiteral("title: ") + baslik);
            // The closing line states the account's balance, whatever the filter leaves printed.
            if (!baski.isEmpty())
                bekle(baski.contains(QStringLiteral("hesabınız %1 TL borç bakiyesi").arg(bakiye.toString())),
                      QStringLiteral("closing balance, not %1: ").arg(bakiye.toString()) + baski.right(600));
            bekle(dip == toplam.toString(), QStringLiteral("footer: ") + dip);
            if (kaydedilen)
                bekle(guncel == kaydedilen, QStringLiteral("not on the saved posting"));
            if (beklenen.isEmpty())
                bekle(baski.isEmpty(), QStringLiteral("printed without rows: ") + baski.left(500));
            else
                for (const QString& b : hepsi)
                    bekle(baski.contains(b) == beklenen.contains(b), b + QStringLiteral(" in the print: ") + baski.left(2000));
            if (!beklenen.isEmpty() && !beklenenKutu.isEmpty())
                bekle(baski.contains(QStringLiteral("Borç içinde \"%1\"").arg(beklenenKutu)),
                      QStringLiteral("no filter line: ") + baski.left(2000));
        }
    } else if (is == QLatin1String("cout")) {
        // Three stays that left before today.
        if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM REZERVAS WHERE ADSOYADI = 'Gül Erken'")).toInt() == 0) {
            konaklama(dm, QStringLiteral("Gül Erken"), QString(), bugun.addDays(-6), bugun.addDays(-3), QStringLiteral("G"));
            konaklama(dm, QStringLiteral("Gül Geç"), QString(), bugun.addDays(-5), bugun.addDays(-2), QStringLiteral("G"));
            konaklama(dm, QStringLiteral("Hakan Erken"), QString(), bugun.addDays(-5), bugun.addDays(-2), QStringLiteral("G"));
        }
        QString kutu;
        QStringList adlar;
        QVERIFY(git(olarak<kp::ui::ListWindow>([&](kp::ui::ListWindow& l) {
            if (!filtre.isEmpty())
                l.grid()->setColumnFilter(QStringLiteral("ADSOYADI"), filtre);
            if (adim == QLatin1String("F11"))
                QTest::keyClick(l.grid()->view(), Qt::Key_F11);
            else
                calistir(komutBul(l, adim));
            kutu = l.grid()->columnFilter(QStringLiteral("ADSOYADI"));
            adlar = gorunen(*l.grid(), QStringLiteral("ADSOYADI"));
        })));
        {
            bekle(kutu == filtre, QStringLiteral("the box holds '%1'").arg(kutu));
            QStringList beklenen;
            QSqlQuery q = c.select(QStringLiteral("SELECT ADSOYADI FROM REZERVAS WHERE DURUM = 'G'"));
            while (q.next())
                if (kp::db::trFold(q.value(0).toString()).contains(kp::db::trFold(filtre)))
                    beklenen << q.value(0).toString();
            beklenen.sort();
            adlar.sort();
            bekle(beklenen.size() >= 2 && adlar == beklenen, QStringLiteral("rows: ") + adlar.join(QLatin1Char('|')));
        }
    } else if (is == QLatin1String("kasa")) {
        // Two cash desks with a line each on the program date.
        if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM DEPART WHERE KODU = 'L1TL'")).toInt() == 0) {
            const QList<std::tuple<const char*, const char*, int, const char*>> kasalar = {
                {"L1TL", "Kasa TL", 500, "ali"}, {"L1DV", "Kasa Döviz", 70, "veli"}};
            for (const auto& [kod, ad, tutar, kullanici] : kasalar) {
                c.exec(QStringLiteral("INSERT INTO DEPART (KODU, ADI, TUR, ISLEMTURU) VALUES (:K, :A, 'A', 3)"),
                       {{QStringLiteral("K"), QString::fromLatin1(kod)}, {QStringLiteral("A"), QString::fromUtf8(ad)}});
                c.exec(QStringLiteral("INSERT INTO FOLYOISL (FOLYONO, TARIH, DEPT, ENO, BORC, KULLANICI) "
                                      "VALUES (0, :T, :K, 'AVANS', :B, :U)"),
                       {{QStringLiteral("T"), bugun},
                        {QStringLiteral("K"), QString::fromLatin1(kod)},
                        {QStringLiteral("B"), tutar},
                        {QStringLiteral("U"), QString::fromLatin1(kullanici)}});
            }
        }
        QStringList once, sonraki;
        QString baski;
        QVERIFY(git(olarak<TFKasaListe>([&](TFKasaListe& l) {
            calistir(komutBul(l, QStringLiteral("&Filtrele")));
            const QList<kp::ui::DataGrid*> gridler = {l.grid(), l.GridKullanici};
            auto durum = [&] {
                QStringList s;
                for (kp::ui::DataGrid* g : gridler)
                    s << g->columnFilter(QStringLiteral("ADI")) + QStringLiteral(": ") +
                             gorunen(*g, QStringLiteral("ADI")).join(QLatin1Char(','));
                return s;
            };
            if (!filtre.isEmpty())
                for (kp::ui::DataGrid* g : gridler)
                    g->setColumnFilter(QStringLiteral("ADI"), filtre);
            once = durum();
            baski = SeciciOnizlemesi([&] { QTest::keyClick(l.grid()->view(), Qt::Key_F12); });
            sonraki = durum();
        })));
        {
            bekle(once == sonraki, QStringLiteral("before: ") + once.join(QLatin1Char('|')) + QStringLiteral(", after: ") +
                                       sonraki.join(QLatin1Char('|')));
            for (const QString& s : once)
                bekle(s.startsWith(filtre + QStringLiteral(": ")), QStringLiteral("filter not typed: ") + s);
            for (const char* parca : {"Kasa TL", "500,00", "Kasa Döviz", "70,00"})
                bekle(baski.contains(QString::fromUtf8(parca)), QString::fromUtf8(parca) + QStringLiteral(" not printed"));
        }
    }
    QVERIFY2(!acikPencere(), "a window stayed open");
    QVERIFY2(sorunlar.isEmpty(), qPrintable(sorunlar.join(QLatin1Char('\n'))));
    KP_VERIFY_NO_UNEXPECTED(o.msgs);
}

namespace {

// Rows for the lists the keys are tried on: an account, a customer card, a room price and a
// tariff, a cleaner, a cash desk with a line of the program date and one of the day before,
// and three stays that left the day before with one that left earlier.
void tusVerisi(kp::db::Connection& c, const QDate& bugun) {
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM CARILER WHERE MKODU = 'L2C'")).toInt() > 0)
        return;
    c.exec(QStringLiteral("INSERT INTO CARILER (MKODU, Unvan) VALUES ('L2C', 'Tuş Turizm')"));
    c.exec(QStringLiteral("INSERT INTO MISAFIR (MKODU, UNVAN) VALUES ('L2M', 'Tuş Firma')"));
    c.exec(QStringLiteral("INSERT INTO ODAFIYAT (ODATIP, MISAFIRTIPI, KISIFIYAT) VALUES ('STD', 'TUS', 100)"));
    c.exec(QStringLiteral("INSERT INTO ODATIPIFIYAT (OTIPNO) VALUES ('STD')"));
    c.exec(QStringLiteral("INSERT INTO TEMPERSONEL (KODU, ADISOYADI) VALUES ('T1', 'Tuba Temiz')"));
    c.exec(QStringLiteral("INSERT INTO DEPART (KODU, ADI, TUR, ISLEMTURU) VALUES ('L2K', 'Tuş Kasası', 'A', 3)"));
    for (int gun : {0, -1})
        c.exec(QStringLiteral("INSERT INTO FOLYOISL (FOLYONO, TARIH, DEPT, ENO, BORC, KULLANICI) "
                              "VALUES (0, :T, 'L2K', 'AVANS', 40, 'tus')"),
               {{QStringLiteral("T"), bugun.addDays(gun)}});
    const QList<std::tuple<int, const char*, int>> gidenler = {
        {9001, "Giden Bir", -1}, {9002, "Giden İki", -1}, {9003, "Giden Üç", -1}, {9004, "Giden Eski", -4}};
    for (const auto& [id, ad, gun] : gidenler)
        c.exec(QStringLiteral("INSERT INTO GIDEN (ID, ADSOYADI, RGTAR, RCITAR) VALUES (:I, :A, :G, :C)"),
               {{QStringLiteral("I"), id},
                {QStringLiteral("A"), QString::fromUtf8(ad)},
                {QStringLiteral("G"), bugun.addDays(gun - 2)},
                {QStringLiteral("C"), bugun.addDays(gun)}});
}

// What a list shows after a command and what the command did: the filter box, the rows shown
// and the current one, how often the rows were read or filtered again, and the window the
// command opened with the text its first template previewed.
struct ListeDurumu {
    QString kutu;
    QStringList satirlar;
    int guncel = -1;
    int okuma = 0;
    QString acilan;
    QStringList mesajlar;   // the messages and questions the command showed
    bool operator==(const ListeDurumu&) const = default;
    QString metin() const {
        return QStringLiteral("box '%1', rows [%2], current %3, read %4 times, opened '%5', said [%6]")
            .arg(kutu, satirlar.join(QLatin1Char('|')))
            .arg(guncel)
            .arg(okuma)
            .arg(acilan.left(300), mesajlar.join(QLatin1Char('|')));
    }
};

} // namespace

// A list's F11 and F12 keys do what the list's own command does, its checks included, and
// nothing where the list has no such key; the buttons stay. With a filter typed and with no
// row shown: the black list's and the account list's print (its key and the grid's "Rapor
// Önizleme") print nothing without a row; the departed stays' F12 goes to the first row as its
// button does; the full list of the report catalogue and of the departed stays keeps the typed
// filter, that of the audit log and of the reservation and in-house lists clears it; F11 does
// nothing on the black list, the folio journal, the collections, the customer cards, the
// cancelled list, the price lists and the definition lists without an F11 command, and F12
// nothing on the stay balances and the price lists; the reservation and in-house lists' keys
// work with Shift, Ctrl or Alt held as without, the in-house list's F3 (its room charge) too;
// a key shows what its command shows. tus: a key ("F11", "Shift+F12") or a grid menu entry; dugme:
// the button whose result the key gives ("" nothing); kolon and filtre: the filter typed;
// suzgecKalir: the filter box keeps its text after the key.
void tst_KomutTablosu::listeTuslari_data() {
    QTest::addColumn<QString>("yol");
    QTest::addColumn<QString>("tus");
    QTest::addColumn<QString>("dugme");
    QTest::addColumn<QString>("kolon");
    QTest::addColumn<QString>("filtre");
    QTest::addColumn<bool>("suzgecKalir");
    // Each list twice: a filter typed that leaves rows, and one that leaves none. A guard is a
    // state in which the list did right before as well.
    enum Bekci { Yok, Satirli, Satirsiz, Ikisi };
    auto satir = [](const char* ad, const char* yol, const char* tus, const char* dugme, const char* kolon,
                    const char* filtre, Bekci bekci = Yok, bool suzgecKalir = true) {
        for (const bool satirli : {true, false})
            QTest::addRow("%s: %s, %s%s", ad, tus, satirli ? "filter typed" : "no rows",
                          bekci == Ikisi || bekci == (satirli ? Satirli : Satirsiz) ? " (guard)" : "")
                << QString::fromUtf8(yol) << QString::fromUtf8(tus) << QString::fromUtf8(dugme)
                << QString::fromLatin1(kolon) << (satirli ? QString::fromUtf8(filtre) : QStringLiteral("qqqq"))
                << suzgecKalir;
    };
    satir("black list", "TfKaraListe", "F12", "F12 Yazdır", "ADSOYADI", "Kara", Satirli);
    satir("account list", "TFCariListe", "F12", "F12 Yazdır", "MKODU", "L2C", Satirli);
    satir("account list", "TFCariListe", "Rapor Önizleme", "F12 Yazdır", "MKODU", "L2C", Satirli);
    satir("departed stays", "TfGIDEN", "F12", "F12 Yazdır", "ADSOYADI", "Giden", Satirsiz);
    satir("stay balances", "TFKonBakiyeListe", "F12", "", "AdiSoyadi", "Ahmet");
    satir("room prices", "TFOdaKonFiyatLis", "F12", "", "ODATIP", "STD");
    satir("room-type tariffs", "TFOdaTipUcret", "F12", "", "OTIPNO", "STD");
    satir("rooms (guard)", "TfOdaTanimLis", "F12", "F12 Yazdır", "ODANO", "10");
    satir("report catalogue", "TFCIKTI>Tasarım Yap", "F11", "Tüm Liste", "ACIKLAMA", "Günlük");
    satir("departed stays", "TfGIDEN", "F11", "F11 Tüm Liste", "ADSOYADI", "Giden");
    satir("folio journal", "TFRackCX>Günlük Folyo Listesi", "F11", "", "DEPT", "L2K");
    satir("collections", "TFKasaListe>Günlük Detay", "F11", "", "DEPT", "L2K");
    satir("customer cards", "TFMisListe", "F11", "", "MKODU", "L2M");
    satir("cancelled list", "TfIPTAL", "F11", "", "ADSOYADI", "Cem");
    satir("room prices", "TFOdaKonFiyatLis", "F11", "", "ODATIP", "STD");
    satir("room-type tariffs", "TFOdaTipUcret", "F11", "", "OTIPNO", "STD");
    satir("room types", "TFOdaTipIslLis", "F11", "", "OTIPNO", "STD");
    satir("guest types", "TFKonkIslLis", "F11", "", "KODU", "ÜYE");
    satir("board types", "TFPanIslLis", "F11", "", "PANTIPI", "BB");
    satir("cleaning staff", "TFTemizIslLis", "F11", "", "KODU", "T1");
    satir("rooms", "TfOdaTanimLis", "F11", "", "ODANO", "10");
    satir("departments", "TFDeptIsllis", "F11", "", "KODU", "01");
    satir("income items (guard)", "TFGGrupIslLis", "F11", "F11 Tüm Liste", "KODU", "MB");
    satir("account list (guard)", "TFCariListe", "F11", "F11 Tüm Liste", "MKODU", "L2C");
    satir("black list", "TfKaraListe", "F11", "", "ADSOYADI", "Kara");
    satir("audit log", "TFLogListe", "F11", "Tüm &Liste", "TABLO", "KONAK", Yok, false);
    // The guest lists' keys ignore Shift, Ctrl and Alt; without one held they did right before.
    for (const auto& [ad, yol, kolon, filtre] : {std::tuple{"reservation list", "TFRezListesi", "ADSOYADI", "Ayşe"},
                                                 std::tuple{"in-house list", "TFKonakListe", "ADSOYADI", "Ahmet"}}) {
        satir(ad, yol, "F11", "F11 Tüm Liste", kolon, filtre, Ikisi, false);
        satir(ad, yol, "Shift+F11", "F11 Tüm Liste", kolon, filtre, Yok, false);
        satir(ad, yol, "F12", "F12 Yazdır", kolon, filtre, Ikisi);
        satir(ad, yol, "Shift+F12", "F12 Yazdır", kolon, filtre, Satirsiz);
        satir(ad, yol, "Ctrl+F11", "F11 Tüm Liste", kolon, filtre, Yok, false);
        satir(ad, yol, "Alt+F12", "F12 Yazdır", kolon, filtre, Satirsiz);
    }
    satir("in-house list", "TFKonakListe", "Ctrl+F3", "Oda Fiyatı İşle F3", "ADSOYADI", "Ahmet");
}

void tst_KomutTablosu::listeTuslari() {
    QFETCH(QString, yol);
    QFETCH(QString, tus);
    QFETCH(QString, dugme);
    QFETCH(QString, kolon);
    QFETCH(QString, filtre);
    QFETCH(bool, suzgecKalir);
    ORTAM(o);
    tusVerisi(*o.dm->bag, ProgramTarihi(*o.dm->bag));
    // A function key, with the modifiers held; otherwise tus names a grid menu entry.
    const QKeyCombination tusKodu = QKeySequence::fromString(tus)[0];
    const bool tusMu = tusKodu.key() >= Qt::Key_F1 && tusKodu.key() <= Qt::Key_F35;
    QStringList sorunlar;   // collected inside the windows, reported after they closed
    // Opens the list, types the filter, stands on the last row shown and runs `komut` there.
    auto calis = [&](const std::function<void(kp::ui::ListWindow&)>& komut) {
        ListeDurumu s;
        // The in-house list's room charge asks first: answered "Hayır", it writes nothing, so
        // the key and the menu entry meet the same list.
        if (tusKodu.key() == Qt::Key_F3)
            o.msgs.answerNo();
        const qsizetype soylenmis = o.msgs.shown().size();
        const bool vardi = yolla(*o.ana, yol.split(QLatin1Char('>')), [&](QDialog& d) {
            auto* l = qobject_cast<kp::ui::ListWindow*>(&d);
            if (!l) {
                sorunlar << QStringLiteral("not a list");
                return;
            }
            kp::db::Dataset& ds = *l->dataset();
            l->grid()->setColumnFilter(kolon, filtre);
            ds.last();
            const QMetaObject::Connection okundu =
                QObject::connect(&ds, &kp::db::Dataset::rowsReset, [&] { ++s.okuma; });
            QString onizleme;
            kp::report::setPreviewHandler(
                [&](const kp::report::Document& doc, QWidget*) { onizleme = doc.pageTexts().join(QLatin1Char('\n')); });
            const QString acilan = pencereyleCalis([&] { komut(*l); }, [](QDialog& yeni) {
                if (auto* secici = qobject_cast<TFCIKTI*>(&yeni))
                    secici->OnIzleme();
            });
            kp::report::setPreviewHandler({});
            QObject::disconnect(okundu);
            // The time a page was printed at is no result of the command: the key's and the
            // button's prints may fall in different minutes.
            static const QRegularExpression basim(QStringLiteral("(Basım|Yazdırma): \\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d(:\\d\\d)?"));
            onizleme.replace(basim, QStringLiteral("\\1:"));
            s.acilan = acilan.isEmpty() ? QString() : acilan + QStringLiteral(": ") + onizleme.simplified();
            s.kutu = l->grid()->columnFilter(kolon);
            s.satirlar = gorunen(*l->grid(), kolon);
            s.guncel = ds.isOpen() ? ds.recNo() : -1;
        });
        s.mesajlar = o.msgs.texts().mid(soylenmis);
        if (!vardi)
            sorunlar << QStringLiteral("the list did not open");
        return s;
    };
    const ListeDurumu tusla = calis([&](kp::ui::ListWindow& l) {
        if (tusMu) {
            QTest::keyClick(l.grid()->view(), tusKodu.key(), tusKodu.keyboardModifiers());
            return;
        }
        QObject* k = komutBul(l, tus);
        if (!k)
            sorunlar << QStringLiteral("no entry ") + tus;
        calistir(k);
    });
    const ListeDurumu beklenen = calis([&](kp::ui::ListWindow& l) {
        if (dugme.isEmpty())
            return;
        QObject* k = komutBul(l, dugme);
        if (!k)
            sorunlar << QStringLiteral("no button ") + dugme;
        calistir(k);
    });
    QVERIFY2(!acikPencere(), "a window stayed open");
    QVERIFY2(sorunlar.isEmpty(), qPrintable(sorunlar.join(QLatin1Char('\n'))));
    QVERIFY2(tusla == beklenen, qPrintable(QStringLiteral("%1: %2\nexpected (%3): %4")
                                               .arg(tus, tusla.metin(), dugme.isEmpty() ? QStringLiteral("nothing") : dugme,
                                                    beklenen.metin())));
    // The full list of most of these lists only reopens: the typed filter stays.
    if (tusKodu.key() == Qt::Key_F11)
        QCOMPARE(tusla.kutu, suzgecKalir ? filtre : QString());
    KP_VERIFY_NO_UNEXPECTED(o.msgs);
}

// A filter typed in the report catalogue editor stays in the editor: closed by Esc or by its
// "Kapat", it leaves the catalogue unfiltered, and the next print of another screen (the black
// list's) lists every template of its group. kapanis: how the editor is closed.
void tst_KomutTablosu::katalogSuzgeciEditordeKalir_data() {
    QTest::addColumn<QString>("kapanis");
    QTest::newRow("Esc") << QStringLiteral("Esc");
    QTest::newRow("Kapat") << QStringLiteral("Kapat");
}

void tst_KomutTablosu::katalogSuzgeciEditordeKalir() {
    QFETCH(QString, kapanis);
    ORTAM(o);
    bool suzuldu = false, kapandi = false;
    QVERIFY(yolla(*o.ana, {QStringLiteral("TFCIKTI"), QStringLiteral("Tasarım Yap")}, [&](QDialog& d) {
        auto* l = qobject_cast<kp::ui::ListWindow*>(&d);
        if (!l)
            return;
        l->grid()->setColumnFilter(QStringLiteral("ACIKLAMA"), QStringLiteral("Günlük"));
        suzuldu = l->grid()->hasFilter() && !l->dataset()->isEmpty();
        if (kapanis == QLatin1String("Esc"))
            QTest::keyClick(l->grid()->view(), Qt::Key_Escape);
        else
            calistir(komutBul(d, kapanis));
        kapandi = !d.isVisible();
    }));
    QVERIFY(suzuldu);
    QVERIFY(kapandi);

    QStringList listelenen;
    QVERIFY(yolla(*o.ana, {QStringLiteral("TfKaraListe")}, [&](QDialog& d) {
        pencereyleCalis([&] { calistir(komutBul(d, QStringLiteral("F12 Yazdır"))); }, [&](QDialog& yeni) {
            if (auto* secici = qobject_cast<TFCIKTI*>(&yeni))
                for (const QString& oge : secici->Ogeler())
                    listelenen << oge.section(QLatin1Char(':'), 0, 0);
        });
    }));
    QStringList grup;
    QSqlQuery q = o.dm->bag->select(
        QStringLiteral("SELECT ID FROM RAPOR WHERE ACIKLAMA = 'KARALISTE' AND GOSTER = 1 ORDER BY SIRA, ID"));
    while (q.next())
        grup << q.value(0).toString();
    QVERIFY(!grup.isEmpty());
    QCOMPARE(listelenen, grup);
    KP_VERIFY_NO_UNEXPECTED(o.msgs);
}

QTEST_MAIN(tst_KomutTablosu)
#include "tst_komuttablosu.moc"
