// The management figures, the archives and the monthly statistics: every figure read, nothing
// written, and the counting rules of the months.
#include "tests/fixtures/testdb.h"
#include "tests/reports/rapor_ortami.h"

#include "platform/ui/data_grid.h"
#include "platform/ui/scripted_messages.h"
#include "reports/arsivrapor.h"
#include "reports/aylikrapor.h"
#include "reports/odadurumrapor.h"
#include "platform/report/report.h"
#include "hotel/cikti.h"
#include "tests/fixtures/grafik_baskisi.h"
#include "tests/fixtures/secici_onizleme.h"
#include "tests/fixtures/sekme_secimi.h"

#include <QCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QValueAxis>
#include <QAbstractBarSeries>
#include <QCheckBox>
#include <QGraphicsTextItem>
#include "platform/ui/typed_boxes.h"
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QSpinBox>
#include <QSqlRecord>
#include <QTableView>
#include <QtTest/QtTest>

using kp::Para;

namespace {
const QDate T(2026, 3, 10);
// The lines of a chart's title as the chart draws it on its shown window (the title holds
// `icerir`).
QStringList grafikBasligi(QChartView& v, const QString& icerir) {
    QStringList satirlar;
    v.window()->show();
    (void)QTest::qWaitFor([&] {
        for (QGraphicsItem* i : v.scene()->items())
            if (auto* t = qgraphicsitem_cast<QGraphicsTextItem*>(i); t && t->toPlainText().contains(icerir))
                satirlar = t->toPlainText().split(QLatin1Char('\n'));
        return !satirlar.isEmpty();
    });
    return satirlar;
}
// `gun` days of end-of-day rows from `ilk` on, the n-th day with n occupied rooms.
void gunSonlari(RaporOrtami& o, const QDate& ilk, int gun) {
    for (int i = 0; i < gun; ++i)
        o.satir(QStringLiteral("GUNSONU"), m({{"TARIH", ilk.addDays(i)}, {"O_DOLU", i + 1}}), false);
}
// The archive chart: the label of each day's bar (oldest first), the bars of its series in
// the order drawn, and the day axis (the labels it names, each at the bar it stands under).
struct ArsivCubuklari {
    QStringList gunler;
    QList<int> degerler;
    QStringList eksen;
    QList<qreal> yerler;
};
QCategoryAxis* gunEkseni(TFArsivRapor& a) {
    for (QAbstractAxis* x : a.DBChart1->chart()->axes(Qt::Horizontal))
        if (auto* k = qobject_cast<QCategoryAxis*>(x))
            return k;
    return nullptr;
}
ArsivCubuklari arsivCubuklari(TFArsivRapor& a) {
    ArsivCubuklari c;
    c.gunler = a.GunEtiketleri;
    if (QCategoryAxis* k = gunEkseni(a)) {
        c.eksen = k->categoriesLabels();
        for (const QString& e : c.eksen)
            c.yerler << k->endValue(e);
    }
    for (QAbstractSeries* s : a.DBChart1->chart()->series())
        if (auto* b = qobject_cast<QAbstractBarSeries*>(s))
            for (QBarSet* set : b->barSets())
                for (int i = 0; i < set->count(); ++i)
                    c.degerler << int(set->at(i));
    return c;
}
qint64 hucre(const AylikTablo& t, const QString& kat, int gun) {
    const int i = int(t.kategoriler.indexOf(kat));
    return i < 0 ? -1 : t.hucreler[i][gun - 1];
}
} // namespace

class tst_Istatistik : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void odaDurumuRakamlari();
    void odasizRezervasyon_data();
    void odasizRezervasyon();
    void odasizOtel();
    void arsiv();
    void arsivGrafigi_data();
    void arsivGrafigi();
    void arsivGunEtiketleri_data();
    void arsivGunEtiketleri();
    void arsivDegerEkseni_data();
    void arsivDegerEkseni();
    void arsivGrafikBasligi_data();
    void arsivGrafikBasligi();
    void arsivGrafikBaskisi_data();
    void arsivGrafikBaskisi();
    void aylikGrid();
    void aylikPencere();
    void aylikSekme_data();
    void aylikSekme();
    void aylikSureIpucu_data();
    void aylikSureIpucu();
    void uyruk();
};

void tst_Istatistik::odaDurumuRakamlari() {
    KP_REQUIRE_DB(db);
    RaporOrtami o(db);
    o.tarihYaz(T);
    for (int n = 101; n <= 120; ++n) {
        OtelOrtami::Oda oda;
        oda.no = QString::number(n);
        oda.durum = n == 120 ? QStringLiteral("ARIZALI") : QStringLiteral("BOŞ");   // stale: nobody rebuilt
        oda.temiz = n == 103 ? QStringLiteral("Kirli") : QStringLiteral("Temiz");
        o.oda(oda);
    }
    for (const char* t : {"STD", "SUI"})
        o.satir(QStringLiteral("ODATIPI"), m({{"OTIPNO", t}}), false);
    for (const char* k : {"BIREYSEL", "ACENTA"})
        o.satir(QStringLiteral("KONAKTIPI"), m({{"KODU", k}}));
    qint64 ilk = 0;
    for (int n = 101; n <= 115; ++n) {
        const bool sui = n <= 102;
        const qint64 id = o.satir(QStringLiteral("REZERVAS"),
                                  m({{"ADSOYADI", QStringLiteral("Misafir %1").arg(n)}, {"ODANO", QString::number(n)},
                                     {"DURUM", "C"}, {"UYE", sui ? "ACENTA" : "BIREYSEL"},
                                     {"RODATIPNO", sui ? "SUI" : "STD"}, {"RGTAR", T.addDays(-2)},
                                     {"RCITAR", n == 115 ? T : T.addDays(3)}, {"KKKALACAK", 1},
                                     {"ODAUCTL", sui ? "100" : "80"}, {"KACCOCUK", n == 104 ? 1 : 0}}));
        if (n == 101)
            ilk = id;
    }
    // The pair (SUI, ACENTA): two guests and one companion.
    o.satir(QStringLiteral("BERABER"), m({{"RFNO", ilk}, {"ADSOYADI", "Eşi"}, {"ODANO", "101"}, {"DURUM", "C"},
                                          {"UYE", "ACENTA"}, {"ODATIPI", "SUI"}, {"RGTAR", T.addDays(-2)},
                                          {"RCITAR", T.addDays(3)}, {"ODAUCTL", "50"}}));
    // A booking without a room arriving today, and one arriving tomorrow with a companion elsewhere.
    o.satir(QStringLiteral("REZERVAS"), m({{"ADSOYADI", "Odasız"}, {"DURUM", "R"}, {"RGTAR", T}, {"RCITAR", T.addDays(2)},
                                           {"REZODASAY", 2}, {"GKISI", 5}, {"KKKALACAK", 5}}));
    const qint64 yarin = o.satir(QStringLiteral("REZERVAS"), m({{"ADSOYADI", "Yarın"}, {"ODANO", "116"}, {"DURUM", "R"},
                                                                {"RGTAR", T.addDays(1)}, {"RCITAR", T.addDays(4)},
                                                                {"KKKALACAK", 1}}));
    o.satir(QStringLiteral("BERABER"), m({{"RFNO", yarin}, {"ADSOYADI", "Yarın Eş"}, {"ODANO", "117"}, {"DURUM", "R"},
                                          {"RGTAR", T.addDays(1)}, {"RCITAR", T.addDays(4)}}));
    // A cash desk with two equal lines, and a department that is no cash desk.
    o.satir(QStringLiteral("DEPART"), m({{"KODU", "KASA"}, {"ADI", "Nakit"}, {"TUR", "A"}, {"ISLEMTURU", 3}}));
    o.satir(QStringLiteral("DEPART"), m({{"KODU", "ODA"}, {"ADI", "Oda"}, {"TUR", "B"}, {"ISLEMTURU", 1}}));
    for (const char* d : {"KASA", "KASA", "ODA"})
        o.satir(QStringLiteral("FOLYOISL"), m({{"FOLYONO", ilk}, {"TARIH", T}, {"DEPT", d}, {"BORC", "100"}}));
    o.satir(QStringLiteral("EFATURA"), m({{"FaturaTarih", T}, {"GenelToplam", "500"}, {"FaturaNo", "A1"}}));

    const QString odalarOnce = o.dokum(QStringLiteral("ODAOZELLIK"), QStringLiteral("ODANO"));
    const QString rezOnce = o.dokum(QStringLiteral("REZERVAS"), QStringLiteral("ID"));
    const OdaDurumRakamlari r = OdaDurumHesapla(db.conn(), T);
    struct Durum {
        const char* ad;
        qint64 bulunan, beklenen;
    };
    const Durum durumlar[] = {{"O_DOLU", r.O_DOLU, 15}, {"O_BOS", r.O_BOS, 4}, {"O_ARIZA", r.O_ARIZA, 1},
                              {"T_ODA", r.T_ODA, 20}, {"O_KIRLI", r.O_KIRLI, 1}, {"O_TEMIZ", r.O_TEMIZ, 19},
                              {"ODASIZ", r.ODASIZ, 2}, {"ODASIZKISI", r.ODASIZKISI, 5},
                              {"OB_GELODA", r.OB_GELODA, 1}, {"OB_GELKISI", r.OB_GELKISI, 1},
                              {"OB_GIDODA", r.OB_GIDODA, 1}, {"OB_GIDKISI", r.OB_GIDKISI, 1},
                              {"OY_GELODA", r.OY_GELODA, 2}, {"OY_GELKISI", r.OY_GELKISI, 2},
                              {"OY_GIODA", r.OY_GIODA, 0}, {"T_KISI", r.T_KISI, 15}, {"T_CCK", r.T_CCK, 1},
                              {"K_TOPLAM", r.K_TOPLAM, 40}, {"F_KISI", r.F_KISI, 0}};
    for (const Durum& d : durumlar)
        QVERIFY2(d.bulunan == d.beklenen, qPrintable(QStringLiteral("%1: %2 / %3").arg(QString::fromLatin1(d.ad))
                                                         .arg(d.bulunan).arg(d.beklenen)));
    QCOMPARE(r.O_YUZDE.toString(2), QStringLiteral("75,00"));
    QCOMPARE(r.K_YUZDE.toString(2), QStringLiteral("37,50"));
    QCOMPARE(r.G_ODA.toString(2), QStringLiteral("1.210,00"));      // the guest leaving today is not in it
    QCOMPARE(r.K_FATURA.toString(2), QStringLiteral("500,00"));

    // The window: figures on show, the desk once with its day total, the pair counted apart.
    kp::ui::ScriptedMessages mesajlar;
    TFOdaDurumRapor f;
    f.Hazirla();
    QCOMPARE(f.findChild<QLabel*>(QStringLiteral("o_yuzde"))->text(), QStringLiteral("75"));
    QCOMPARE(f.findChild<QLabel*>(QStringLiteral("o_ariza"))->text(), QStringLiteral("1"));
    QCOMPARE(f.QDG.recordCount(), 1);
    QCOMPARE(f.QDG.field(QStringLiteral("TUTAR")).asPara().toString(2), QStringLiteral("200,00"));
    QCOMPARE(f.QDEPGELIR.recordCount(), 1);
    // The desk's takings are a sum: shown as an amount on both engines, row and footer alike.
    auto* gelir = f.findChild<kp::ui::DataGrid*>(QStringLiteral("Grid"));
    QVERIFY(gelir);
    QCOMPARE(gelir->model()->index(0, gelir->columnOf(QStringLiteral("TOPLAM"))).data().toString(),
             gelir->footerText(QStringLiteral("TOPLAM")));
    QVERIFY2(gelir->footerText(QStringLiteral("TOPLAM")).endsWith(QStringLiteral(",00")),
             qPrintable(gelir->footerText(QStringLiteral("TOPLAM"))));
    QVERIFY(f.ADOQuery2.locate(QStringLiteral("OTIPNO"), QStringLiteral("SUI")));
    bool bulundu = false;
    for (f.ADOQuery2.first(); !f.ADOQuery2.eof(); f.ADOQuery2.next())
        if (f.ADOQuery2.field(QStringLiteral("OTIPNO")).asString() == QStringLiteral("SUI") &&
            f.ADOQuery2.field(QStringLiteral("KODU")).asString() == QStringLiteral("ACENTA")) {
            bulundu = true;
            QCOMPARE(f.ADOQuery2.field(QStringLiteral("SAYI")).asInt(), 3);
            QCOMPARE(f.ADOQuery2.field(QStringLiteral("ODAUCTL")).asPara().toString(2), QStringLiteral("250,00"));
        }
    QVERIFY(bulundu);
    // The pie: out of order, occupied and free rooms by cleanliness; counts or percentages.
    QVERIFY(f.QGRAFIK.locate(QStringLiteral("TUR"), QStringLiteral("ARIZALI - Temiz")));
    QVERIFY(f.QGRAFIK.locate(QStringLiteral("TUR"), QStringLiteral("DOLU - Kirli")));
    f.CBYUZDE->setChecked(false);
    QVERIFY(f.DilimEtiketi(0).endsWith(QStringLiteral(" 1")));
    // The chart's title as drawn: the company on a line of its own above the date and time.
    const QStringList baslik = grafikBasligi(*f.DBChart1, QStringLiteral("Toplam Oda"));
    QCOMPARE(baslik.size(), 2);
    QCOMPARE(baslik.first(), QStringLiteral("Kestane Otel"));
    // The printed page: the figures and the desk's total.
    f.RXYAZDIR.emptyTable();
    kp::report::Document doc;
    {
        RaporIstegi istek = f.YazdirmaIstegi();
        QVERIFY(RaporHazirla(QStringLiteral("230.fr3"), istek, doc));
    }
    const QString sayfa = doc.pageTexts().join(QLatin1Char('\n'));
    for (const char* p : {"ODA DURUM RAPORU", "10.03.2026", "75,00", "37,50", "1.210,00", "Nakit", "200,00", "Sayfa 1 / 1"})
        QVERIFY2(sayfa.contains(QString::fromUtf8(p)), p);
    KP_VERIFY_NO_UNEXPECTED(mesajlar);

    QCOMPARE(o.dokum(QStringLiteral("ODAOZELLIK"), QStringLiteral("ODANO")), odalarOnce);
    QCOMPARE(o.dokum(QStringLiteral("REZERVAS"), QStringLiteral("ID")), rezOnce);
}

// A booking arriving today holds no room whether its room is NULL, empty or blank (the cards
// save an empty box as ''): "Odasız" sums its rooms and persons all the same.
void tst_Istatistik::odasizRezervasyon_data() {
    // The missing room of two room-less bookings, each stored its own way.
    QTest::addColumn<QVariant>("oda");
    QTest::addColumn<QVariant>("oteki");
    QTest::newRow("NULL ile boş metin") << QVariant() << QVariant(QStringLiteral(""));
    QTest::newRow("boş metin ile NULL") << QVariant(QStringLiteral("")) << QVariant();
    QTest::newRow("boşluklar ile NULL") << QVariant(QStringLiteral("  ")) << QVariant();
}
void tst_Istatistik::odasizRezervasyon() {
    QFETCH(QVariant, oda);
    QFETCH(QVariant, oteki);
    KP_REQUIRE_DB(db);
    RaporOrtami o(db);
    o.tarihYaz(T);
    // As the card saves it (no rooms counted), one from a bulk entry with its missing room stored
    // the other way, and one with a room.
    const struct {
        QVariant odano;
        int odaSay, kisi;
    } rezervasyonlar[] = {{oda, 0, 1}, {oteki, 2, 3}, {QStringLiteral("101"), 1, 7}};
    for (const auto& r : rezervasyonlar)
        o.satir(QStringLiteral("REZERVAS"), m({{"ADSOYADI", "Gelen"}, {"ODANO", r.odano}, {"DURUM", "R"}, {"RGTAR", T},
                                               {"RCITAR", T.addDays(2)}, {"REZODASAY", r.odaSay}, {"GKISI", r.kisi},
                                               {"KKKALACAK", r.kisi}}));
    kp::ui::ScriptedMessages mesajlar;
    TFOdaDurumRapor f;
    f.Hazirla();
    QCOMPARE(f.findChild<QLabel*>(QStringLiteral("odasiz"))->text(), QStringLiteral("2"));
    QCOMPARE(f.findChild<QLabel*>(QStringLiteral("odasizkisi"))->text(), QStringLiteral("4"));
    // "Bu Gün Gelecek": room 101 and the missing room once.
    QCOMPARE(f.findChild<QLabel*>(QStringLiteral("OB_GELoda"))->text(), QStringLiteral("2"));
    KP_VERIFY_NO_UNEXPECTED(mesajlar);
}

void tst_Istatistik::odasizOtel() {
    KP_REQUIRE_DB(db);
    RaporOrtami o(db);
    const OdaDurumRakamlari r = OdaDurumHesapla(db.conn(), T);
    QCOMPARE(r.T_ODA, 0);
    QVERIFY(r.O_YUZDE.isZero());
    QVERIFY(r.K_YUZDE.isZero());
}

void tst_Istatistik::arsiv() {
    KP_REQUIRE_DB(db);
    RaporOrtami o(db);
    QCOMPARE(AyAraligi(10, 2025), qMakePair(QDate(2025, 10, 1), QDate(2025, 10, 31)));
    QCOMPARE(AyAraligi(2, 2024), qMakePair(QDate(2024, 2, 1), QDate(2024, 2, 29)));
    const int yuzde[] = {50, 60, 75};
    for (int i = 0; i < 3; ++i)
        o.satir(QStringLiteral("GUNSONU"), m({{"TARIH", T.addDays(i)}, {"O_YUZDE", yuzde[i]}, {"O_DOLU", 10 + i}}), false);
    ArsivSecim s;
    s.odaYuzde = true;
    const QDateTime an(T, QTime(9, 0));
    QVERIFY(ArsivBasligi(db.conn(), T, T.addDays(2), s, an).endsWith(QStringLiteral("  % ; 62")));
    s.doluOda = true;
    QVERIFY(ArsivBasligi(db.conn(), T, T.addDays(2), s, an).contains(QStringLiteral(" T.Dolu Oda ; 33")));
    // An empty range: empty sums, 0 averages.
    QVERIFY(ArsivBasligi(db.conn(), T.addDays(5), T.addDays(1), s, an).endsWith(QStringLiteral(" T.Dolu Oda ;   % ; 0")));

    // One day of folio lines, live and archived; clearing the grid's filter keeps the day.
    for (int i = 0; i < 2; ++i) {
        o.satir(QStringLiteral("FOLYOISL"), m({{"FOLYONO", 1}, {"TARIH", T.addDays(i)}, {"DEPT", "ODA"}, {"BORC", "10"}}));
        o.satir(QStringLiteral("FOLYOARV"), m({{"ID", 900 + i}, {"FOLYONO", 2}, {"TARIH", T.addDays(i)}, {"DEPT", "ODA"},
                                               {"BORC", "20"}}), false);
    }
    TFFolyoArsiv f;
    QVERIFY(!DMSTOK->qft_tumu.isOpen());
    f.DTARIH->setDate(T);
    f.ETARIH->setDate(T);
    f.FiltreleTarih();
    QCOMPARE(DMSTOK->qft_tumu.recordCount(), 2);
    f.grid()->clearFilter();
    QCOMPARE(DMSTOK->qft_tumu.recordCount(), 2);
    f.TumListe();
    QCOMPARE(DMSTOK->qft_tumu.recordCount(), 4);
}

void tst_Istatistik::arsivGrafigi_data() {
    QTest::addColumn<QDate>("ilk");
    QTest::addColumn<int>("gun");
    QTest::addColumn<QString>("nasil");
    QTest::addColumn<QString>("etiket");   // the day's label format
    const QDate yilOnce(2025, 2, 1);
    QTest::newRow("400 gün, Göster") << yilOnce << 400 << "göster" << "dd.MM.yyyy";
    QTest::newRow("400 gün, Tüm Liste") << yilOnce << 400 << "tüm" << "dd.MM.yyyy";
    QTest::newRow("400 gün, Göster'den önce seri") << yilOnce << 400 << "açılış" << "dd.MM.yyyy";
    QTest::newRow("yılbaşını geçen hafta") << QDate(2025, 12, 28) << 7 << "göster" << "dd.MM.yyyy";
    QTest::newRow("yılbaşını geçen hafta, Tüm Liste") << QDate(2025, 12, 28) << 7 << "tüm" << "dd.MM.yyyy";
    QTest::newRow("bir ay (guard)") << QDate(2026, 3, 1) << 31 << "göster" << "dd.MM";
}

// Every day asked for has its own bar, in date order, the last one the newest day, whichever
// command filled the list and whatever order the list shows.
void tst_Istatistik::arsivGrafigi() {
    QFETCH(QDate, ilk);
    QFETCH(int, gun);
    QFETCH(QString, nasil);
    QFETCH(QString, etiket);
    KP_REQUIRE_DB(db);
    RaporOrtami o(db);
    gunSonlari(o, ilk, gun);
    kp::ui::ScriptedMessages mesajlar;
    TFArsivRapor a;
    a.d1->setDate(ilk);
    a.d2->setDate(ilk.addDays(gun - 1));
    a.cbOda->setChecked(true);
    if (nasil == QLatin1String("göster"))
        a.findChild<QPushButton*>(QStringLiteral("BtnGoster"))->click();
    else if (nasil == QLatin1String("tüm"))
        a.findChild<QPushButton*>(QStringLiteral("AdvGlowButton3"))->click();
    QStringList gunler;
    QList<int> degerler;
    for (int i = 0; i < gun; ++i) {
        gunler << ilk.addDays(i).toString(etiket);
        degerler << i + 1;
    }
    const ArsivCubuklari c = arsivCubuklari(a);
    QCOMPARE(c.gunler, gunler);
    QCOMPARE(c.degerler, degerler);
    // The day axis names the newest day under the last bar.
    QVERIFY(!c.eksen.isEmpty());
    QCOMPARE(c.eksen.last(), gunler.last());
    QCOMPARE(c.yerler.last(), qreal(gun - 1));
    KP_VERIFY_NO_UNEXPECTED(mesajlar);
}

void tst_Istatistik::arsivGunEtiketleri_data() {
    QTest::addColumn<QDate>("ilk");
    QTest::addColumn<int>("gun");
    QTest::newRow("400 gün") << QDate(2025, 2, 1) << 400;
    QTest::newRow("bir ay") << QDate(2026, 3, 1) << 31;
    QTest::newRow("yılbaşını geçen hafta") << QDate(2025, 12, 28) << 7;
}

// On the shown window every label the day axis names is drawn whole (none cut to "..."), the
// newest day's among them, and the days named stand evenly apart.
void tst_Istatistik::arsivGunEtiketleri() {
    QFETCH(QDate, ilk);
    QFETCH(int, gun);
    KP_REQUIRE_DB(db);
    RaporOrtami o(db);
    gunSonlari(o, ilk, gun);
    kp::ui::ScriptedMessages mesajlar;
    TFArsivRapor a;
    a.resize(1200, 700);
    a.show();
    QVERIFY(QTest::qWaitForWindowExposed(&a));
    a.sayfalar->setCurrentIndex(1);
    a.d1->setDate(ilk);
    a.d2->setDate(ilk.addDays(gun - 1));
    a.cbOda->setChecked(true);
    a.Goster();
    auto okunmayanlar = [&] {
        QStringList gorunen;
        for (QGraphicsItem* i : a.DBChart1->scene()->items())
            if (auto* t = dynamic_cast<QGraphicsTextItem*>(i); t && t->isVisible())
                gorunen << t->toPlainText();
        QStringList eksik;
        QCategoryAxis* x = gunEkseni(a);
        const QStringList adlar = x ? x->categoriesLabels() : QStringList();
        for (const QString& g : adlar)
            if (!gorunen.contains(g))
                eksik << g;
        if (adlar.isEmpty() || adlar.last() != a.GunEtiketleri.last())
            eksik << QStringLiteral("(the newest day)");
        return eksik;
    };
    QTRY_COMPARE(okunmayanlar(), QStringList());
    const ArsivCubuklari c = arsivCubuklari(a);
    for (int i = 1; i < c.yerler.size(); ++i)
        QCOMPARE(c.yerler[i] - c.yerler[i - 1], c.yerler[1] - c.yerler[0]);
    KP_VERIFY_NO_UNEXPECTED(mesajlar);
}

void tst_Istatistik::arsivDegerEkseni_data() {
    QTest::addColumn<QString>("duzen");
    QTest::addColumn<int>("ust");   // the axis's top
    QTest::addColumn<int>("cizgi"); // its ticks
    QTest::newRow("Yana") << "Yana" << 35 << 8;
    QTest::newRow("Üstte") << "Üstte" << 45 << 10;
    QTest::newRow("Ü.100% (guard)") << "Ü.100%" << 100 << 5;
}

// The value axis reaches the highest bar, the days' values together when stacked, and ends
// on a whole number with whole steps.
void tst_Istatistik::arsivDegerEkseni() {
    QFETCH(QString, duzen);
    QFETCH(int, ust);
    QFETCH(int, cizgi);
    KP_REQUIRE_DB(db);
    RaporOrtami o(db);
    const int dolu[] = {10, 12, 8}, kisi[] = {20, 33, 16};
    for (int i = 0; i < 3; ++i)
        o.satir(QStringLiteral("GUNSONU"), m({{"TARIH", T.addDays(i)}, {"O_DOLU", dolu[i]}, {"T_KISI", kisi[i]}}), false);
    kp::ui::ScriptedMessages mesajlar;
    TFArsivRapor a;
    a.d1->setDate(T);
    a.d2->setDate(T.addDays(2));
    a.Goster();
    a.cbOda->setChecked(true);
    a.cbKisi->setChecked(true);
    for (QRadioButton* r : a.RadioGroup1)
        if (r->text() == duzen)
            r->click();
    QValueAxis* y = nullptr;
    for (QAbstractAxis* e : a.DBChart1->chart()->axes(Qt::Vertical))
        if (auto* v = qobject_cast<QValueAxis*>(e))
            y = v;
    QVERIFY(y);
    QCOMPARE(y->min(), 0.0);
    QCOMPARE(y->max(), qreal(ust));
    QCOMPARE(y->tickCount(), cizgi);
    KP_VERIFY_NO_UNEXPECTED(mesajlar);
}

void tst_Istatistik::arsivGrafikBasligi_data() {
    QTest::addColumn<QString>("islem");
    QTest::addColumn<bool>("aralikBasligi");
    QTest::newRow("açılış") << "" << false;
    QTest::newRow("Göster") << "BtnGoster" << false;
    QTest::newRow("Tüm Liste") << "AdvGlowButton3" << false;
    QTest::newRow("Üstte") << "Üstte" << false;
    QTest::newRow("3 Boyut") << "cb3Boyut" << false;
    QTest::newRow("Dolu Oda (guard)") << "cbOda" << true;
    QTest::newRow("Yüzde Kişi (guard)") << "cbkisiyuz" << true;
}

// The chart opens under its initial title; only a series switched on or off puts the title of
// the range and its sums in its place.
void tst_Istatistik::arsivGrafikBasligi() {
    QFETCH(QString, islem);
    QFETCH(bool, aralikBasligi);
    KP_REQUIRE_DB(db);
    RaporOrtami o(db);
    gunSonlari(o, T, 3);
    kp::ui::ScriptedMessages mesajlar;
    TFArsivRapor a;
    a.d1->setDate(T);
    a.d2->setDate(T.addDays(2));
    if (auto* b = a.findChild<QAbstractButton*>(islem); b && !islem.isEmpty())
        b->click();
    for (QRadioButton* r : a.RadioGroup1)
        if (r->text() == islem)
            r->click();
    const QString baslik = a.DBChart1->chart()->title();
    if (aralikBasligi)
        QVERIFY2(baslik.contains(QStringLiteral("Satış ForeCastı ( 10.03.2026 / 12.03.2026 )")), qPrintable(baslik));
    else
        QCOMPARE(baslik, QStringLiteral("Günlük Satış Forecast"));
    KP_VERIFY_NO_UNEXPECTED(mesajlar);
}

void tst_Istatistik::arsivGrafikBaskisi_data() {
    QTest::addColumn<QPageLayout::Orientation>("kendiYonu");
    QTest::newRow("dikey yazici") << QPageLayout::Portrait;
    QTest::newRow("yatay yazici") << QPageLayout::Landscape;
}

// The chart's print, after its question: the chart stretched over the whole page, on a
// landscape page first, then on a page of the printer's own orientation.
void tst_Istatistik::arsivGrafikBaskisi() {
    QFETCH(QPageLayout::Orientation, kendiYonu);
    KP_REQUIRE_DB(db);
    RaporOrtami o(db);
    gunSonlari(o, T, 20);
    kp::ui::ScriptedMessages mesajlar;
    TFArsivRapor a;
    a.resize(1200, 700);
    a.show();
    QVERIFY(QTest::qWaitForWindowExposed(&a));
    a.sayfalar->setCurrentIndex(1);
    a.d1->setDate(T);
    a.d2->setDate(T.addDays(19));
    a.Goster();
    a.cbOda->setChecked(true);
    // F12 on the chart's page asks the chart's question; "Hayır" prints nothing.
    mesajlar.answerNo();
    QTest::keyClick(&a, Qt::Key_F12);
    QCOMPARE(mesajlar.texts(), QStringList{QStringLiteral("Grafik Yazdırma\r\nGrafik Yazdırılsın Mı")});
    const QString hata = GrafikBaskisiHatasi(*a.DBChart1, kendiYonu);
    QVERIFY2(hata.isEmpty(), qPrintable(hata));
    KP_VERIFY_NO_UNEXPECTED(mesajlar);
}

void tst_Istatistik::aylikGrid() {
    KP_REQUIRE_DB(db);
    RaporOrtami o(db);
    auto rez = [&](const char* tablo, const QVariantMap& ek) {
        QVariantMap d = m({{"ADSOYADI", "O'Brien"}, {"DURUM", "C"}, {"UYE", "BIREYSEL"}, {"KONTIPI", "YP"},
                           {"RGTAR", QDate(2026, 1, 28)}, {"RCITAR", QDate(2026, 2, 3)}});
        for (auto it = ek.cbegin(); it != ek.cend(); ++it)
            d.insert(it.key(), it.value());
        return o.satir(QString::fromLatin1(tablo), d);
    };
    rez("REZERVAS", m({{"KKKALACAK", 2}, {"RODATIPNO", "STD"}}));
    rez("REZERVAS", m({{"KKKALACAK", 0}, {"KONTIPI", "HB"}, {"UYE", "ACENTA"}}));   // no room type, 0 persons
    o.satir(QStringLiteral("GIDEN"), m({{"ID", 5000}, {"ADSOYADI", "Eski"}, {"DURUM", "G"}, {"UYE", "BIREYSEL"},
                                        {"KONTIPI", "YP"}, {"RGTAR", QDate(2026, 1, 30)},
                                        {"RCITAR", QDate(2026, 2, 1)}, {"KKKALACAK", 1}, {"RODATIPNO", "STD"}}),
            false);
    rez("REZERVAS", m({{"RGTAR", QDate(2026, 1, 20)}, {"RCITAR", QDate(2026, 1, 20)}, {"UYE", "TEK"}}));   // same day
    o.satir(QStringLiteral("ODAKONTROL"), m({{"RNO", 1}, {"DURUM", "X"}}), false);

    using S = AylikSayim;
    using K = AylikKategori;
    const AylikTablo ocak = AylikHesapla(db.conn(), S::Doluluk, K::KonaklamaTipi, 2026, 1, AylikSecenek::Tumu);
    const AylikTablo subat = AylikHesapla(db.conn(), S::Doluluk, K::KonaklamaTipi, 2026, 2, AylikSecenek::Tumu);
    QCOMPARE(ocak.gunSayisi, 31);
    QCOMPARE(subat.gunSayisi, 28);
    QCOMPARE(hucre(ocak, QStringLiteral("BIREYSEL"), 27), 0);
    QCOMPARE(hucre(ocak, QStringLiteral("BIREYSEL"), 28), 1);
    QCOMPARE(hucre(ocak, QStringLiteral("BIREYSEL"), 30), 2);   // with the departed stay
    QCOMPARE(hucre(ocak, QStringLiteral("BIREYSEL"), 31), 2);
    QCOMPARE(hucre(subat, QStringLiteral("BIREYSEL"), 2), 1);
    QCOMPARE(hucre(subat, QStringLiteral("BIREYSEL"), 3), 0);
    QCOMPARE(hucre(ocak, QStringLiteral("TEK"), 20), 0);       // a same-day stay counts on no day
    QCOMPARE(ocak.kayitSayisi.value(QStringLiteral("TEK")), 1);   // but is counted for its guest type
    QCOMPARE(ocak.farkliKisi.value(QStringLiteral("TEK")), 1);
    QCOMPARE(ocak.kayitSayisi.value(QStringLiteral("BIREYSEL")), 2);
    QCOMPARE(subat.kayitSayisi.value(QStringLiteral("BIREYSEL")), 1);   // the stay leaving on the 1st is left out
    QCOMPARE(ocak.farkliKisi.value(QStringLiteral("BIREYSEL")), 2);

    const AylikTablo pan = AylikHesapla(db.conn(), S::PansiyonKisi, K::PansiyonTipi, 2026, 1, AylikSecenek::Tumu);
    QCOMPARE(hucre(pan, QStringLiteral("YP"), 28), 0);
    QCOMPARE(hucre(pan, QStringLiteral("YP"), 29), 2);
    QCOMPARE(hucre(pan, QStringLiteral("HB"), 29), 1);          // KKKALACAK 0 counts 1
    const AylikTablo panSubat = AylikHesapla(db.conn(), S::PansiyonKisi, K::PansiyonTipi, 2026, 2, AylikSecenek::Tumu);
    QCOMPARE(hucre(panSubat, QStringLiteral("YP"), 1), 3);      // the departed stay's last morning
    QCOMPARE(hucre(panSubat, QStringLiteral("YP"), 3), 2);
    const AylikTablo kayit = AylikHesapla(db.conn(), S::PansiyonKayit, K::PansiyonTipi, 2026, 2, AylikSecenek::Tumu);
    QCOMPARE(hucre(kayit, QStringLiteral("YP"), 3), 1);

    const AylikTablo gidenler = AylikHesapla(db.conn(), S::Doluluk, K::KonaklamaTipi, 2026, 1, AylikSecenek::Gidenler);
    QCOMPARE(gidenler.kategoriler, QStringList{QStringLiteral("BIREYSEL")});
    QCOMPARE(hucre(gidenler, QStringLiteral("BIREYSEL"), 28), 0);
    QCOMPARE(hucre(gidenler, QStringLiteral("BIREYSEL"), 30), 1);

    const AylikTablo tip = AylikHesapla(db.conn(), S::Doluluk, K::OdaTipi, 2026, 1, AylikSecenek::Konaklama);
    QCOMPARE(tip.kategoriler, (QStringList{QString(), QStringLiteral("STD")}));
    QCOMPARE(hucre(tip, QString(), 29), 1);
    QCOMPARE(hucre(tip, QStringLiteral("STD"), 29), 1);

    // Two workstations at once: each its own grid, no shared table touched.
    auto ikinci = db.newConnection();
    const AylikTablo a = AylikHesapla(db.conn(), S::Doluluk, K::KonaklamaTipi, 2026, 1, AylikSecenek::Gidenler);
    const AylikTablo b = AylikHesapla(*ikinci, S::Doluluk, K::KonaklamaTipi, 2026, 1, AylikSecenek::Tumu);
    QCOMPARE(hucre(a, QStringLiteral("BIREYSEL"), 30), 1);
    QCOMPARE(hucre(b, QStringLiteral("BIREYSEL"), 30), 2);
    QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM ODAKONTROL")), 1);
    QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM ODAYLIK")), 0);
}

void tst_Istatistik::aylikPencere() {
    KP_REQUIRE_DB(db);
    RaporOrtami o(db);
    o.satir(QStringLiteral("REZERVAS"), m({{"ADSOYADI", "A"}, {"DURUM", "C"}, {"UYE", "BIREYSEL"},
                                           {"RGTAR", QDate(2026, 1, 28)}, {"RCITAR", QDate(2026, 2, 3)}}));
    o.satir(QStringLiteral("ODAOZELLIK"), m({{"ODANO", "101"}, {"YATAKSAY", 3}}), false);
    kp::ui::ScriptedMessages mesajlar;
    TFAylikDolRapor f;
    f.SpinEdit1->setValue(2026);
    // The steps show while counting under the waiting caption; "İşlem Bitti" after.
    QStringList adimlar;
    f.AdimIzleyici = [&](const QString& a) { adimlar << a + QStringLiteral(" / ") + f.windowTitle(); };
    f.AySec(1);
    const QString bekle = QStringLiteral(" / Lütfen Bekleyin. Hesaplanıyor");
    QCOMPARE(adimlar, (QStringList{"[0] Kayıtlar Aktarılıyor" + bekle, "[1] Sorgu Oluşturuluyor" + bekle,
                                   "[2] Hesaplanıyor" + bekle, "3- Kişi sayısı Toplanıyor" + bekle,
                                   "İşlem Bitti / Aylık Forecast Listesi"}));
    QCOMPARE(f.durum->text(), QStringLiteral("İşlem Bitti"));
    QCOMPARE(f.TBL.recordCount(), 1);
    // The printout names its month and year and prints the totals handed to it.
    const QString baski = SeciciOnizlemesi([&] { f.Yazdir(); }).simplified();
    for (const char* parca : {"Ocak 2026", "Toplam yatak: 3", "Gün sayısı: 31", "BIREYSEL"})
        QVERIFY2(baski.contains(QString::fromUtf8(parca)), qPrintable(QString::fromUtf8(parca) + "\n---\n" + baski));
    QTableView* v = f.Grid->view();
    QVERIFY(!v->isColumnHidden(f.Grid->columnOf(QStringLiteral("A31"))));
    f.AySec(2);
    for (const char* a : {"A29", "A30", "A31"}) {
        const int c = f.Grid->columnOf(QString::fromLatin1(a));
        QVERIFY(c < 0 || v->isColumnHidden(c));
        QVERIFY(f.TBL.field(QString::fromLatin1(a)).isNull());
    }
    QCOMPARE(f.TBL.field(QStringLiteral("A2")).asInt(), 1);
    QCOMPARE(f.Grid->model()->headerData(f.Grid->columnOf(QStringLiteral("A1")), Qt::Horizontal).toString(),
             QStringLiteral("01.02.2026"));
    // A year typed without a tab: "&Göster" recomputes the month shown.
    f.SpinEdit1->setValue(2025);
    f.Goster();
    QCOMPARE(f.IlkGun(), QDate(2026, 2, 1));
    KP_VERIFY_NO_UNEXPECTED(mesajlar);
}

void tst_Istatistik::aylikSekme_data() {
    QTest::addColumn<QString>("nasil");
    QTest::addColumn<int>("ay");
    QTest::addColumn<int>("ilkGece");   // the first day's cell of the month the tab names
    QTest::newRow("sag tus") << "sag" << 3 << 1;
    QTest::newRow("sol tus") << "sol" << 1 << 0;
    QTest::newRow("teker asagi") << "teker+" << 3 << 1;
    QTest::newRow("teker yukari") << "teker-" << 1 << 0;
    QTest::newRow("tik (guard)") << "tik 2" << 3 << 1;
}

// However the month strip moves, the grid under it is its month, counted once per move, and
// "&Göster" counts that month again.
void tst_Istatistik::aylikSekme() {
    QFETCH(QString, nasil);
    QFETCH(int, ay);
    QFETCH(int, ilkGece);
    KP_REQUIRE_DB(db);
    RaporOrtami o(db);
    o.satir(QStringLiteral("REZERVAS"), m({{"ADSOYADI", "A"}, {"DURUM", "C"}, {"UYE", "BIREYSEL"},
                                           {"RGTAR", QDate(2026, 1, 30)}, {"RCITAR", QDate(2026, 3, 2)}}));
    kp::ui::ScriptedMessages mesajlar;
    TFAylikDolRapor f;
    f.SpinEdit1->setValue(2026);
    f.show();
    f.AySec(2);
    QStringList adimlar;
    f.AdimIzleyici = [&](const QString& a) { adimlar << a; };
    const QStringList birKez{"[0] Kayıtlar Aktarılıyor", "[1] Sorgu Oluşturuluyor", "[2] Hesaplanıyor",
                             "3- Kişi sayısı Toplanıyor", "İşlem Bitti"};
    SekmeSec(f.sayfa, nasil);
    QCOMPARE(f.sayfa->currentIndex(), ay - 1);
    auto ayiGosterir = [&] {
        QCOMPARE(f.IlkGun(), QDate(2026, ay, 1));
        QCOMPARE(f.Grid->model()->headerData(f.Grid->columnOf(QStringLiteral("A1")), Qt::Horizontal).toString(),
                 QDate(2026, ay, 1).toString(QStringLiteral("dd.MM.yyyy")));
        QVERIFY(f.TBL.locate(QStringLiteral("Fkod"), QStringLiteral("BIREYSEL")));
        QCOMPARE(f.TBL.field(QStringLiteral("A1")).asInt(), ilkGece);
    };
    ayiGosterir();
    QCOMPARE(adimlar, birKez);
    adimlar.clear();
    f.button2->click();
    ayiGosterir();
    QCOMPARE(adimlar, birKez);
    KP_VERIFY_NO_UNEXPECTED(mesajlar);
}

void tst_Istatistik::aylikSureIpucu_data() {
    QTest::addColumn<QString>("pencere");
    QTest::addColumn<bool>("sure");
    QTest::newRow("Aylık Oda Durumu (guard)") << "dol" << true;
    QTest::newRow("Aylık Pansiyon, kişi") << "pan" << false;
    QTest::newRow("Aylık Pansiyon, kayıt") << "yenipan" << false;
}

// Every monthly grid ends its run on "İşlem Bitti"; only the nights grid gives the run's
// elapsed time as the status text's hint.
void tst_Istatistik::aylikSureIpucu() {
    QFETCH(QString, pencere);
    QFETCH(bool, sure);
    KP_REQUIRE_DB(db);
    RaporOrtami o(db);
    o.satir(QStringLiteral("REZERVAS"), m({{"ADSOYADI", "A"}, {"DURUM", "C"}, {"UYE", "BIREYSEL"}, {"KONTIPI", "YP"},
                                           {"RGTAR", QDate(2026, 1, 28)}, {"RCITAR", QDate(2026, 2, 3)}}));
    kp::ui::ScriptedMessages mesajlar;
    std::unique_ptr<AylikPencere> f;
    if (pencere == QLatin1String("dol"))
        f = std::make_unique<TFAylikDolRapor>();
    else if (pencere == QLatin1String("pan"))
        f = std::make_unique<TFAylikPan>();
    else
        f = std::make_unique<TFAylikYeniPan>();
    f->SpinEdit1->setValue(2026);
    f->AySec(1);
    QCOMPARE(f->durum->text(), QStringLiteral("İşlem Bitti"));
    if (sure)
        QVERIFY2(f->durum->toolTip().startsWith(QStringLiteral("Toplam Süre: ")), qPrintable(f->durum->toolTip()));
    else
        QCOMPARE(f->durum->toolTip(), QString());
    KP_VERIFY_NO_UNEXPECTED(mesajlar);
}

void tst_Istatistik::uyruk() {
    KP_REQUIRE_DB(db);
    RaporOrtami o(db);
    db.conn().exec(QStringLiteral("DELETE FROM UYRUK"));   // the hotel's own table instead of the list it starts with
    o.satir(QStringLiteral("UYRUK"), m({{"KOD", "DE"}, {"ULKE", "ALMANYA"}}), false);
    o.satir(QStringLiteral("UYRUK"), m({{"KOD", "TC"}, {"ULKE", "TÜRKİYE"}}), false);
    auto rez = [&](const char* uyruk, const char* durum, QDate g, QDate c, const char* tc, const char* pasaport) {
        o.satir(QStringLiteral("REZERVAS"), m({{"ADSOYADI", "X"}, {"DURUM", durum}, {"UYRUK", uyruk}, {"RGTAR", g},
                                               {"RCITAR", c}, {"TCKIMLIK", tc}, {"KIMSERINO", pasaport}}));
    };
    rez("DE", "C", QDate(2026, 4, 30), QDate(2026, 5, 2), nullptr, "P1");
    rez("DE", "C", QDate(2026, 5, 1), QDate(2026, 5, 2), nullptr, "P1");      // the same person again
    rez("XX", "C", QDate(2026, 5, 10), QDate(2026, 5, 11), nullptr, nullptr);
    rez("TC", "R", QDate(2026, 5, 20), QDate(2026, 5, 22), "12345678901", "Z");
    rez("TC", "C", QDate(2026, 4, 28), QDate(2026, 5, 1), "12345678902", nullptr);   // leaves on the 1st

    const UyrukTablo mayis = UyrukHesapla(db.conn(), 2026, 5, AylikSecenek::Tumu);
    const UyrukTablo nisan = UyrukHesapla(db.conn(), 2026, 4, AylikSecenek::Tumu);
    auto gece = [](const UyrukTablo& t, const QString& ulke, int gun) {
        const int i = int(t.ulkeler.indexOf(ulke));
        return i < 0 ? qint64(-1) : t.geceler[i][gun - 1];
    };
    QCOMPARE(UyrukGunSutunu(QDate(2026, 5, 1)), QStringLiteral("01-05"));
    QCOMPARE(gece(mayis, QStringLiteral("ALMANYA"), 1), 2);
    QCOMPARE(gece(mayis, QStringLiteral("ALMANYA"), 2), 0);
    QCOMPARE(gece(nisan, QStringLiteral("ALMANYA"), 30), 1);
    QCOMPARE(gece(mayis, BilinmeyenUlke, 10), 1);
    QCOMPARE(mayis.toplam[mayis.ulkeler.indexOf(QStringLiteral("TÜRKİYE"))], 2);
    QCOMPARE(UyrukHesapla(db.conn(), 2026, 2, AylikSecenek::Tumu).gunSayisi, 28);

    // Only in-house rows in the grid; the person totals still cover every status.
    const UyrukTablo konak = UyrukHesapla(db.conn(), 2026, 5, AylikSecenek::Konaklama);
    QVERIFY(!konak.ulkeler.contains(QStringLiteral("TÜRKİYE")));
    struct Kisi {
        const char* uyruk;
        qint64 toplam, farkli;
    };
    for (const Kisi& k : {Kisi{"DE", 2, 1}, Kisi{"TC", 2, 2}, Kisi{"XX", 1, 0}}) {
        bool var = false;
        for (const UyrukTablo::Kisi& s : konak.kisiler)
            if (s.uyruk == QString::fromLatin1(k.uyruk)) {
                var = true;
                QCOMPARE(s.toplamKisi, k.toplam);
                QCOMPARE(s.farkliKisi, k.farkli);
            }
        QVERIFY2(var, k.uyruk);
    }

    // The window's printout: the month and year, the totals handed over, the nights per country.
    o.satir(QStringLiteral("ODAOZELLIK"), m({{"ODANO", "101"}, {"YATAKSAY", 2}}), false);
    o.satir(QStringLiteral("ODAOZELLIK"), m({{"ODANO", "102"}, {"YATAKSAY", 3}}), false);
    kp::ui::ScriptedMessages mesajlar;
    TFAylikUyruk f;
    f.SpinEdit1->setValue(2026);
    f.AySec(5);
    QCOMPARE(f.durum->text(), QStringLiteral(" "));
    const QString baski = SeciciOnizlemesi([&] { f.Yazdir(); }).simplified();
    for (const char* parca : {"Mayıs 2026", "Toplam yatak: 5", "Oda sayısı: 2", "ALMANYA", "Farklı Kişi"})
        QVERIFY2(baski.contains(QString::fromUtf8(parca)), qPrintable(QString::fromUtf8(parca) + "\n---\n" + baski));
    KP_VERIFY_NO_UNEXPECTED(mesajlar);
}

QTEST_MAIN(tst_Istatistik)
#include "tst_istatistik.moc"
