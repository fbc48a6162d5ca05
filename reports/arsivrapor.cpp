/*
 * Shows the end-of-day statistics from GUNSONU as a list and as bar charts, and lists every folio
 * line, both live and archived, by date. Both windows work on datasets owned by DMSTOK: QGUNSONU
 * and qft_tumu. Each window opens its dataset with SorguAc and closes it when destroyed. In
 * TFArsivRapor, every reload of QGUNSONU is followed by GrafikCiz, which rebuilds the chart from
 * the rows loaded; etiketleriYerlestir then fits the day labels to the plot width. BaslikYaz
 * builds the title through ArsivBasligi, which queries the connection for the range in the date
 * boxes. TFFolyoArsiv merges FOLYOISL and FOLYOARV with one UNION query.
 */
#include "reports/arsivrapor.h"

#include "accounts/pencerearaclari.h"
#include "platform/report/format.h"
#include "platform/ui/chart_look.h"
#include "reports/raporortak.h"
#include "hotel/cikti.h"
#include "hotel/dms.h"
#include "hotel/programtarihi.h"

#include <QtCharts/QCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QPercentBarSeries>
#include <QtCharts/QStackedBarSeries>
#include <QtCharts/QValueAxis>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include "platform/ui/typed_boxes.h"
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

using kp::Para;
using kp::db::Dataset;

// For example, ay 2 and yil 2024 give 1 February, and adding 29 - 1 = 28 days gives 29 February.
// The month box passes 1..12.
QPair<QDate, QDate> AyAraligi(int ay, int yil) {
    const QDate ilk(yil, ay, 1);
    return {ilk, ilk.addDays(ilk.daysInMonth() - 1)};
}

// Builds the header text from the clock time and then appends one part for each switched series,
// in the order of ArsivSecim. Totals and averages come from a single aggregate over GUNSONU for
// the closed range d1..d2.
QString ArsivBasligi(kp::db::Connection& bag, const QDate& d1, const QDate& d2, const ArsivSecim& s,
                     const QDateTime& simdi) {
    QString t = QStringLiteral("11   \n Tarih : ") + simdi.date().toString(QStringLiteral("dd.MM.yyyy")) +
                QStringLiteral("  Saat : ") + simdi.time().toString(QStringLiteral("HH:mm:ss")) +
                QStringLiteral("\nSatış ForeCastı ( ") + d1.toString(QStringLiteral("dd.MM.yyyy")) +
                QStringLiteral(" / ") + d2.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" )   ");
    // The aggregate always returns a single row. When no day falls in the range, COUNT is 0 and
    // every SUM is NULL.
    QSqlQuery q = bag.select(QStringLiteral("SELECT COUNT(*), SUM(O_DOLU), SUM(O_YUZDE), SUM(O_BOS), SUM(T_KISI),"
                                            " SUM(K_YUZDE) FROM GUNSONU WHERE TARIH >= :D1 AND TARIH <= :D2"),
                             {{QStringLiteral("D1"), d1}, {QStringLiteral("D2"), d2}});
    // If no row is read, the six values stay null, so the title shows empty totals and averages of
    // "0".
    QVariant v[6];
    if (q.next())
        for (int i = 0; i < 6; ++i)
            v[i] = q.value(i);
    const qint64 gun = v[0].toLongLong();
    // A NULL sum (no days in the range) gives empty text rather than a zero.
    auto toplam = [](const QVariant& x) {
        return x.isNull() ? QString() : kp::report::formatAmount(Para::fromVariant(x), QStringLiteral("#,##0"));
    };
    // The sum of the daily rates is divided by the number of days and rounded half to even. For
    // example, 165 over 2 days gives 82.5, which becomes 82; 245 over 3 days gives 81.67, which
    // becomes 82. With zero days it returns "0" and does not divide.
    auto ortalama = [gun](const QVariant& x) {
        if (gun == 0)
            return QStringLiteral("0");
        return Para::fromVariant(x).divided(gun, 0, Para::Rounding::HalfEven).toString(0);
    };
    if (s.doluOda)
        t += QStringLiteral(" T.Dolu Oda ; ") + toplam(v[1]);
    if (s.odaYuzde)
        t += QStringLiteral("  % ; ") + ortalama(v[2]);
    if (s.bosOda)
        t += QStringLiteral(" T.Boş ; ") + toplam(v[3]);
    if (s.kisi)
        t += QStringLiteral("  T.Kişi ; ") + toplam(v[4]);
    if (s.kisiYuzde)
        t += QStringLiteral("  % ; ") + ortalama(v[5]);
    return t;
}

namespace {

// Combo index 0 is January; AySecildi receives the index plus one.
const QStringList AylarKucuk = {"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran",
                                "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"};



} // namespace

// The list tab is added first (index 0) and the chart tab second (index 1). keyPressEvent and the
// currentChanged handler rely on these indexes.
TFArsivRapor::TFArsivRapor(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FArsivRapor"));
    setWindowTitle(QStringLiteral("Arşiv İnceleme Durum Raporu"));
    auto* ana = new QVBoxLayout(this);
    sayfalar = new QTabWidget(this);
    ana->addWidget(sayfalar);

    auto* liste = new QWidget(sayfalar);
    auto* ll = new QVBoxLayout(liste);
    auto* lb = new QHBoxLayout;
    auto* tum = Dugme(liste, lb, QStringLiteral("AdvGlowButton3"), QStringLiteral("&Tüm Liste"));
    auto* yaz = Dugme(liste, lb, QStringLiteral("byazdir"), QStringLiteral("F12 Yazdır"));
    auto* excel = Dugme(liste, lb, QStringLiteral("BTNEXCEL"), QStringLiteral("Ecxel Aktar"));
    lb->addStretch();
    auto* kapat = Dugme(liste, lb, QStringLiteral("bkapat"), QStringLiteral("Kapat"));
    kp::ui::setUpCloseButton(kapat);
    ll->addLayout(lb);
    grid = new kp::ui::DataGrid(liste);
    grid->setObjectName(QStringLiteral("Grid"));
    // The grid shows DMSTOK's QGUNSONU, which the dialog does not own; the destructor closes it.
    grid->setDataset(&DMSTOK->QGUNSONU);
    grid->setColumns({"TARIH", "SAAT", "O_DOLU", "O_BOS", "O_ARIZA", "T_ODA", "O_YUZDE", "O_KIRLI", "O_TEMIZ",
                      "T_KISI", "T_CCK", "K_TOPLAM", "K_YUZDE", "G_ODA", "G_KREODA", "G_FATURA", "G_EKHESAP",
                      "KULLANICI", "OB_GELODA", "OB_GIDODA", "F_KISI", "F_CCK"});
    const QList<QPair<const char*, const char*>> b{
        {"O_DOLU", "DOLU"}, {"O_BOS", "BOS"}, {"O_ARIZA", "ARIZA"}, {"O_YUZDE", "YUZDE"}, {"O_KIRLI", "KIRLI"},
        {"O_TEMIZ", "TEMIZ"}, {"T_KISI", "KISI"}, {"T_CCK", "CCK"}, {"K_TOPLAM", "K TOPLAM"}, {"K_YUZDE", "K YUZDE"}};
    for (const auto& [a, c] : b)
        grid->setCaption(QString::fromLatin1(a), QString::fromLatin1(c));
    // rooms, persons, children and beds are counted: shown and printed whole
    for (const char* sayi : {"O_DOLU", "O_BOS", "O_ARIZA", "T_ODA", "O_KIRLI", "O_TEMIZ", "T_KISI", "T_CCK", "K_TOPLAM",
                             "OB_GELODA", "OB_GELKISI", "OB_GELCCK", "OB_GIDODA", "OB_GIDKISI", "OB_GIDCCK",
                             "OY_GELODA", "OY_GELKISI", "OY_GELCCK", "OY_GIODA", "OY_GIKISI", "OY_GICCK", "F_KISI",
                             "F_CCK"})
        DMSTOK->QGUNSONU.setDisplayFormat(QString::fromLatin1(sayi), QStringLiteral("#,##0"));
    grid->setFilterRowVisible(true);
    grid->setFooterCount(QStringLiteral("TARIH"));
    ll->addWidget(grid, 1);
    sayfalar->addTab(liste, QStringLiteral("Liste"));

    auto* grafik = new QWidget(sayfalar);
    auto* gl = new QVBoxLayout(grafik);
    auto* ust = new QHBoxLayout;
    auto* aralik = new QGroupBox(QStringLiteral("Tarih Aralığı"), grafik);
    auto* al = new QHBoxLayout(aralik);
    // Both ends of the chart range start at the program date.
    d1 = TarihKutusu(aralik, al, QStringLiteral("d1"), {}, ProgramTarihi(*DMSTOK->bag));
    d2 = TarihKutusu(aralik, al, QStringLiteral("d2"), {}, ProgramTarihi(*DMSTOK->bag));
    ust->addWidget(aralik);
    auto* ay = new QGroupBox(QStringLiteral("Ay Seçimi"), grafik);
    auto* ayl = new QHBoxLayout(ay);
    ComboBox1 = new QComboBox(ay);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems(AylarKucuk);
    // The box starts with no month shown. Until a month is picked, the range comes only from the
    // date boxes.
    ComboBox1->setCurrentIndex(-1);
    cb3Boyut = new QCheckBox(QStringLiteral("3 Boyut"), ay);
    cb3Boyut->setObjectName(QStringLiteral("cb3Boyut"));
    cb3Boyut->setChecked(true);
    ayl->addWidget(ComboBox1);
    ayl->addWidget(cb3Boyut);
    ust->addWidget(ay);
    auto kutu = [](QWidget* p, QLayout* l, const QString& ad, const QString& baslik) {
        auto* c = new QCheckBox(baslik, p);
        c->setObjectName(ad);
        l->addWidget(c);
        return c;
    };
    auto* odalar = new QGroupBox(QStringLiteral("Odalar"), grafik);
    auto* ol = new QVBoxLayout(odalar);
    cbOda = kutu(odalar, ol, QStringLiteral("cbOda"), QStringLiteral("Dolu Oda"));
    cbodayuzde = kutu(odalar, ol, QStringLiteral("cbodayuzde"), QStringLiteral("Yüzde Oda"));
    cbbosoda = kutu(odalar, ol, QStringLiteral("cbbosoda"), QStringLiteral("Boş Odalar"));
    ust->addWidget(odalar);
    auto* kisiler = new QGroupBox(QStringLiteral("Kişiler"), grafik);
    auto* kl = new QVBoxLayout(kisiler);
    cbKisi = kutu(kisiler, kl, QStringLiteral("cbKisi"), QStringLiteral("Kişi Say."));
    cbkisiyuz = kutu(kisiler, kl, QStringLiteral("cbkisiyuz"), QStringLiteral("Yüzde Kişi"));
    ust->addWidget(kisiler);
    auto* gorunum = new QGroupBox(QStringLiteral("Grafik Görüntüsü"), grafik);
    gorunum->setObjectName(QStringLiteral("RadioGroup1"));
    auto* rl = new QVBoxLayout(gorunum);
    // The button's position is the arrangement GrafikCiz reads: 0 draws separate overlapping
    // series, 1 side by side, 2 stacked, 3 stacked to 100%. "Yana" (1) is checked by default.
    for (const char* s : {"Sırala", "Yana", "Üstte", "Ü.100%"}) {
        auto* r = new QRadioButton(QString::fromUtf8(s), gorunum);
        rl->addWidget(r);
        RadioGroup1 << r;
    }
    RadioGroup1[1]->setChecked(true);
    ust->addWidget(gorunum);
    auto* gd = new QVBoxLayout;
    auto* goster = Dugme(grafik, gd, QStringLiteral("BtnGoster"), QStringLiteral("&Göster"));
    auto* gyaz = Dugme(grafik, gd, QStringLiteral("BTNYazdir"), QStringLiteral("Yazdır"));
    auto* gkapat = Dugme(grafik, gd, QStringLiteral("b_kapat"), QStringLiteral("Kapat"));
    kp::ui::setUpCloseButton(gkapat);
    ust->addLayout(gd);
    gl->addLayout(ust);
    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("Günlük Satış Forecast"));
    DBChart1 = new QChartView(chart, grafik);
    DBChart1->setObjectName(QStringLiteral("DBChart1"));
    DBChart1->setRenderHint(QPainter::Antialiasing);
    // Queued, so the labels are placed after the chart's own layout pass has finished rather than
    // inside it.
    connect(chart, &QChart::plotAreaChanged, this, [this] { etiketleriYerlestir(); }, Qt::QueuedConnection);
    gl->addWidget(DBChart1, 1);
    sayfalar->addTab(grafik, QStringLiteral("Grafik"));

    connect(tum, &QPushButton::clicked, this, [this] { TumListe(); });
    connect(yaz, &QPushButton::clicked, this, [this] { ListeYazdir(); });
    connect(excel, &QPushButton::clicked, this, [this] { DMSTOK->ExceleAktar(*grid->view()); });
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject);
    connect(gkapat, &QPushButton::clicked, this, &QDialog::reject);
    connect(goster, &QPushButton::clicked, this, [this] { Goster(); });
    connect(gyaz, &QPushButton::clicked, this, [this] { GrafikYazdir(); });
    // activated gives 0..11, passed on as month 1..12. The pick only sets the dates; "&Göster"
    // loads them.
    connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, [this](int i) { AySecildi(i + 1); });
    // A series switched redraws the chart under the title of its range; the arrangement and the
    // three-dimensional look keep the title.
    for (QCheckBox* c : {cbOda, cbodayuzde, cbbosoda, cbKisi, cbkisiyuz})
        connect(c, &QCheckBox::toggled, this, [this] {
            GrafikCiz();
            BaslikYaz();
        });
    connect(cb3Boyut, &QCheckBox::toggled, this, [this] { GrafikCiz(); });
    // Each switch toggles two buttons. Only the one turned on redraws, so there is one redraw per
    // switch.
    for (QRadioButton* r : RadioGroup1)
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                GrafikCiz();
        });
    // Each time the chart page is shown, both dates are reset to the program date.
    connect(sayfalar, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1) {
            d1->setDate(ProgramTarihi(*DMSTOK->bag));
            d2->setDate(ProgramTarihi(*DMSTOK->bag));
        }
    });
    // The list opens oldest first. No series box is checked yet, so the first chart has only its
    // axes.
    SorguAc(DMSTOK->QGUNSONU, QStringLiteral("SELECT * FROM GUNSONU ORDER BY TARIH"));
    GrafikCiz();
    resize(1200, 700);
}

// The dataset outlives the dialog, so its filter is cleared and it is closed here rather than
// freed.
TFArsivRapor::~TFArsivRapor() {
    grid->clearFilter();
    DMSTOK->QGUNSONU.close();
}

void TFArsivRapor::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F12) {
        if (sayfalar->currentIndex() == 0)
            ListeYazdir();
        else
            GrafikYazdir();
        return;
    }
    QDialog::keyPressEvent(e);
}

// The list is loaded newest first; GrafikCiz sorts the days back into date order for the bars.
void TFArsivRapor::TumListe() {
    SorguAc(DMSTOK->QGUNSONU, QStringLiteral("SELECT * FROM GUNSONU ORDER BY TARIH DESC"));
    GrafikCiz();
}

// Uses the year of the computer's clock, not that of the program date.
void TFArsivRapor::AySecildi(int ay) {
    const auto [ilk, son] = AyAraligi(ay, QDate::currentDate().year());
    d1->setDate(ilk);
    d2->setDate(son);
}

// Both ends of the range are included. The title is not rewritten here; BaslikYaz runs only when a
// series box is toggled.
void TFArsivRapor::Goster() {
    SorguAc(DMSTOK->QGUNSONU, QStringLiteral("SELECT * FROM GUNSONU WHERE TARIH >= :D1 AND TARIH <= :D2 ORDER BY TARIH"),
          {{QStringLiteral("D1"), d1->date()}, {QStringLiteral("D2"), d2->date()}});
    GrafikCiz();
}

// Starts from an empty chart each time: every series and axis is removed, then rebuilt from the
// rows currently loaded.
void TFArsivRapor::GrafikCiz() {
    QChart* c = DBChart1->chart();
    c->removeAllSeries();
    for (QAbstractAxis* a : c->axes())
        c->removeAxis(a);
    struct Seri {
        QCheckBox* kutu;
        const char* baslik;
        const char* alan;
    };
    const Seri seriler[] = {{cbOda, "Dolu Oda", "O_DOLU"}, {cbodayuzde, "Oda Yüzde", "O_YUZDE"},
                            {cbbosoda, "Boş Oda", "O_BOS"}, {cbKisi, "Kisi", "T_KISI"},
                            {cbkisiyuz, "Kişi Yüzde", "K_YUZDE"}};
    Dataset& g = DMSTOK->QGUNSONU;
    // Every day its own bar, in date order whatever the list's order ("&Tüm Liste" lists the
    // newest first); a day's label carries its year when the days cross into another year, so
    // no two days share a label (dayLabels).
    struct Gun {
        QDate tarih;
        int satir;
    };
    QVector<Gun> gunler;
    // A closed dataset gives no days, and therefore no bars.
    if (g.isOpen()) {
        const int tarih = g.fieldIndex(QStringLiteral("TARIH"));
        for (int r = 0; r < g.recordCount(); ++r)
            gunler.push_back({g.value(r, tarih).toDate(), r});
    }
    // A stable sort, so days with the same date keep their list order.
    std::stable_sort(gunler.begin(), gunler.end(), [](const Gun& a, const Gun& b) { return a.tarih < b.tarih; });
    QList<QDate> tarihler;
    for (const Gun& gun : gunler)
        tarihler << gun.tarih;
    GunEtiketleri = kp::ui::dayLabels(tarihler);
    // The last checked button wins. If none is checked, the side-by-side arrangement stays.
    int duzen = 1;
    for (int i = 0; i < RadioGroup1.size(); ++i)
        if (RadioGroup1[i]->isChecked())
            duzen = i;
    // Day n's bar stands at n on the axis; which days the axis names depends on the width
    // (etiketleriYerlestir).
    auto* x = new QCategoryAxis;
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // For 5 days the range is -0.5..4.5, which centres bar n on n. With no days, max(…, 1) keeps
    // the range at -0.5..0.5 rather than empty.
    x->setStartValue(-0.5);
    x->setRange(-0.5, std::max<qsizetype>(gunler.size(), 1) - 0.5);
    auto* y = new QValueAxis;
    y->setLabelFormat(QStringLiteral("%.0f"));
    c->addAxis(x, Qt::AlignBottom);
    c->addAxis(y, Qt::AlignLeft);
    // For "Sırala" (0) ortak stays null, and each series gets its own QBarSeries below.
    QAbstractBarSeries* ortak = nullptr;
    if (duzen == 1)
        ortak = new QBarSeries;
    else if (duzen == 2)
        ortak = new QStackedBarSeries;
    else if (duzen == 3)
        ortak = new QPercentBarSeries;
    // The value axis reaches the highest bar: one value, or in "Üstte" a day's values together.
    QVector<double> yukseklik(gunler.size());
    int sira = 0;
    for (const Seri& s : seriler) {
        if (!s.kutu->isChecked() || !g.isOpen())
            continue;
        auto* set = new QBarSet(QString::fromUtf8(s.baslik));
        const int alan = g.fieldIndex(QString::fromLatin1(s.alan));
        for (int i = 0; i < gunler.size(); ++i) {
            const double v = Para::fromVariant(g.value(gunler[i].satir, alan)).toDouble();
            *set << v;
            // When stacked, a day's non-negative values add up: 40 and 25 give 65. Otherwise the
            // tallest single value counts, which is 40.
            yukseklik[i] = duzen == 2 ? yukseklik[i] + std::max(v, 0.0) : std::max(yukseklik[i], v);
        }
        if (ortak) {
            ortak->append(set);
        } else {
            // "Sırala": each series on its own, one behind the other, narrower towards the front.
            auto* tek = new QBarSeries;
            // Five series get widths 0.9, 0.75, 0.6, 0.45 and 0.3. Later series are added later
            // and drawn narrower.
            tek->setBarWidth(0.9 - 0.15 * sira++);
            tek->append(set);
            c->addSeries(tek);
            tek->attachAxis(x);
            tek->attachAxis(y);
        }
    }
    if (ortak) {
        c->addSeries(ortak);
        ortak->attachAxis(x);
        ortak->attachAxis(y);
    }
    // The percent arrangement always spans 0..100, whatever the values.
    if (duzen == 3) {
        y->setRange(0, 100);
    } else {
        // With no days the axis runs from 0 to 0.
        y->setRange(0, yukseklik.isEmpty() ? 0 : *std::max_element(yukseklik.cbegin(), yukseklik.cend()));
        kp::ui::countAxis(y);
    }
    etiketleriYerlestir();
    kp::ui::GolgeAyarla(DBChart1, cb3Boyut->isChecked());
}

// Called after every redraw and again, queued, whenever the plot area changes size.
void TFArsivRapor::etiketleriYerlestir() {
    QCategoryAxis* x = nullptr;
    for (QAbstractAxis* e : DBChart1->chart()->axes(Qt::Horizontal))
        if ((x = qobject_cast<QCategoryAxis*>(e)))
            break;
    if (!x)
        return;
    // Each day's label across while every day holds it, else upright; where even upright
    // labels do not fit every day, every n-th day is named, counted back from the newest, so
    // the last day always carries its date. The axis gives each label an equal share of its
    // width (one more share than labels) and keeps a padding and a margin around it; a label
    // wider than its share is cut to "...".
    const int gun = int(GunEtiketleri.size());
    // For example, take a plot 600 wide, labels 36 wide and a margin of 12. 600 / 48 is 12.5,
    // which truncates to 12, less one share leaves 11 labels that fit across. With 30 days the
    // labels turn upright. At a font height of 12, 600 / 24 - 1 = 23 fit, so adim = ceil(30 / 23)
    // = 2, and days 29, 27, …, 1 are named.
    const qreal genislik = DBChart1->chart()->plotArea().width();
    const QFontMetricsF yazi(x->labelsFont());
    constexpr qreal kenar = 12;
    qreal enGenis = 0;
    for (const QString& e : GunEtiketleri)
        enGenis = std::max(enGenis, yazi.horizontalAdvance(e));
    // At least 1, so adim never divides by zero, even on a plot narrower than one label.
    auto sigan = [genislik](qreal etiket) { return std::max(1, int(genislik / (etiket + kenar)) - 1); };
    const int aci = sigan(enGenis) >= gun ? 0 : -90;
    const int adim = std::max(1, int(std::ceil(qreal(gun) / sigan(aci == 0 ? enGenis : yazi.height()))));
    QList<int> adlilar;
    // Counting down from the newest day and prepending keeps the labels in ascending order, with
    // the last day always named.
    for (int i = gun - 1; i >= 0; i -= adim)
        adlilar.prepend(i);
    QStringList etiketler;
    for (int i : adlilar)
        etiketler << GunEtiketleri[i];
    // Unchanged labels and angle return early. Without this, every plot-area signal would rebuild
    // the axis and trigger another layout.
    if (x->categoriesLabels() == etiketler && x->labelsAngle() == aci)
        return;
    // Every category is removed by its label before the new set is appended, so no label is left
    // over from the last layout.
    for (const QString& e : x->categoriesLabels())
        x->remove(e);
    for (int i : adlilar)
        x->append(GunEtiketleri[i], i);
    x->setLabelsAngle(aci);
}

// The sums in the title cover the date boxes' range, which need not match the rows listed, for
// example after "&Tüm Liste".
void TFArsivRapor::BaslikYaz() {
    const ArsivSecim sec{cbOda->isChecked(), cbodayuzde->isChecked(), cbbosoda->isChecked(), cbKisi->isChecked(),
                         cbkisiyuz->isChecked()};
    DBChart1->chart()->setTitle(
        kp::ui::chartTitle(ArsivBasligi(*DMSTOK->bag, d1->date(), d2->date(), sec, QDateTime::currentDateTime())));
}

// Prints only the rows and columns the grid currently shows, with its filter text. Does nothing
// while the dataset is closed.
void TFArsivRapor::ListeYazdir() {
    Dataset& g = DMSTOK->QGUNSONU;
    if (!g.isOpen())
        return;
    RaporIstegi istek(QStringLiteral("ARSIVDURUM"));
    istek.ayirici = QStringLiteral(" ");
    istek.ogeYuksekligi = 45;
    istek.ekYukseklik = 81;
    istek.liste(QStringLiteral("dbQGUNSONU"), g, GorunenSatirlar(*grid->model()), grid->filterText())
        .sutunlar(GorunenSutunlar(*grid->view(), g));
    RaporSec(istek, this);
}

// Asks for confirmation first. An empty printer name means the choice was cancelled, and nothing
// is printed.
void TFArsivRapor::GrafikYazdir() {
    if (!DMSTOK->Onay(QStringLiteral("Grafik Yazdırma\r\nGrafik Yazdırılsın Mı")))
        return;
    const QString yazici = YaziciSor(this);
    if (yazici.isEmpty())
        return;
    kp::ui::printChart(*DBChart1, yazici);
}

// --- folio archive ------------------------------------------------------------------------------

namespace {
// The same column list is used for both tables, so the UNION pairs them column by column. ORDER BY
// 2, 6, 3 sorts by TARIH, then DEPT, then SAAT. UNION also drops any row identical in every column
// across the two tables.
const QString FolyoSutunlari = QStringLiteral(
    "FOLYONO, TARIH, SAAT, RECID, KISINO, DEPT, ENO, NOTE, YIYECEK, ICECEK, BORC, ADISYON, IADE, EKBILGI, ID,"
    " KULLANICI, IT, TSAAT, TTARIH");
} // namespace

// The dataset is closed at the end, so the window opens empty until "Tüm Liste" or "&Filtrele
// Tarih" is used.
TFFolyoArsiv::TFFolyoArsiv(QWidget* parent) : ListWindow(&DMSTOK->qft_tumu, parent) {
    setObjectName(QStringLiteral("FFolyoArsiv"));
    setWindowTitle(QStringLiteral("Folyo Arsiv Hareketleri"));
    DTARIH = TarihKutusu(this, commandBar(), QStringLiteral("DTARIH"), QStringLiteral("Başlama"), ProgramTarihi(*DMSTOK->bag));
    ETARIH = TarihKutusu(this, commandBar(), QStringLiteral("ETARIH"), QStringLiteral("Bitiş"), ProgramTarihi(*DMSTOK->bag));
    addCommand(QStringLiteral("dxButton8"), QStringLiteral("Tüm Liste"), [this] { TumListe(); });
    addCommand(QStringLiteral("oxButton113"), QStringLiteral("&Filtrele Tarih"), [this] { FiltreleTarih(); });
    addCommand(QStringLiteral("BTNYAZDIR"), QStringLiteral("F12 Yazdır"), [this] { Yazdir(); });
    addCommand(QStringLiteral("BTNEXCEL"), QStringLiteral("Ecxel Aktar"), [this] { exportRows(); });
    commandBar()->addStretch();
    addCommand(QStringLiteral("AdvGlowButton3"), QStringLiteral("Kapat"), [this] { reject(); });
    grid()->setColumns({"FOLYONO", "TARIH", "SAAT", "DEPT", "BORC", "ENO", "NOTE", "EKBILGI", "ADISYON", "IADE",
                        "KULLANICI", "RECID", "KISINO", "IT", "TSAAT", "TTARIH", "YIYECEK", "ICECEK", "ID"});
    grid()->setFilterRowVisible(true);
    grid()->setFooterCount(QStringLiteral("FOLYONO"));
    SaatSutunlari(grid(), {QStringLiteral("SAAT"), QStringLiteral("TSAAT")});
    DMSTOK->qft_tumu.close();
    setWindowState(Qt::WindowMaximized);
}

// qft_tumu belongs to DMSTOK, so it is cleared and closed rather than freed.
TFFolyoArsiv::~TFFolyoArsiv() {
    grid()->clearFilter();
    DMSTOK->qft_tumu.close();
}

void TFFolyoArsiv::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F12) {
        Yazdir();
        return;
    }
    ListWindow::keyPressEvent(e);
}

// Lists every line from both tables. The grid filter is cleared first so that no earlier filter
// hides rows of the new result.
void TFFolyoArsiv::TumListe() {
    grid()->clearFilter();
    SorguAc(DMSTOK->qft_tumu, QStringLiteral("SELECT ") + FolyoSutunlari + QStringLiteral(" FROM FOLYOISL UNION SELECT ") +
                                FolyoSutunlari + QStringLiteral(" FROM FOLYOARV ORDER BY 2, 6, 3"));
    grid()->view()->setFocus();
}

// The same inclusive date condition, with the same D1 and D2 values, is applied to both the live
// and the archive tables. The grid is then given the same range.
void TFFolyoArsiv::FiltreleTarih() {
    grid()->clearFilter();
    const QString kosul = QStringLiteral(" WHERE TARIH >= :D1 AND TARIH <= :D2");
    SorguAc(DMSTOK->qft_tumu,
          QStringLiteral("SELECT ") + FolyoSutunlari + QStringLiteral(" FROM FOLYOISL") + kosul +
              QStringLiteral(" UNION SELECT ") + FolyoSutunlari + QStringLiteral(" FROM FOLYOARV") + kosul +
              QStringLiteral(" ORDER BY 2, 6, 3"),
          {{QStringLiteral("D1"), DTARIH->date()}, {QStringLiteral("D2"), ETARIH->date()}});
    grid()->setRange(QStringLiteral("TARIH"), DTARIH->date(), ETARIH->date());
    grid()->view()->setFocus();
}

// Prints only the grid's visible rows and columns, with its filter text. Does nothing until a list
// has been loaded.
void TFFolyoArsiv::Yazdir() {
    Dataset& q = DMSTOK->qft_tumu;
    if (!q.isOpen())
        return;
    RaporIstegi istek(QStringLiteral("FolyoArsivLis"));
    istek.ayirici = QStringLiteral(" / ");
    istek.ogeYuksekligi = 55;
    istek.ekYukseklik = 100;
    istek.liste(QStringLiteral("qft_tumu"), q, GorunenSatirlar(*grid()->model()), grid()->filterText())
        .sutunlar(GorunenSutunlar(*grid()->view(), q));
    RaporSec(istek, this);
}
