/*
 * Builds the forecast dialog and keeps its views of one result in step. The filter controls give a
 * ForecastIstegi, and Goster computes the days from it. It stores them in Gunler and copies them
 * into the in-memory FCAST dataset behind the list, and GrafikKur redraws the bars from Gunler.
 * The date boxes follow the window rules through ilkGunDegisti, sonGunDegisti and AySec, which
 * share the tarihAyarlaniyor_ flag so that a date set by code is not handled as the user's edit.
 * etiketleriSigdir refits the day labels after each rebuild and plot-area change, and Yazdir
 * prints whichever tab is shown.
 */
#include "reservations/forecastpencere.h"

#include "platform/ui/chart_look.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/messages.h"
#include "hotel/cikti.h"
#include "hotel/dms.h"
#include "hotel/oturum.h"
#include "hotel/programtarihi.h"
#include "hotel/yardimci.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include "platform/ui/typed_boxes.h"
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QPainter>
#include <QPercentBarSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSqlQuery>
#include <QStackedBarSeries>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace {

// Adds a titled box of radio buttons across both columns of row satir; each button's id is its
// index in secenekler, so checkedId() returns that index, and secili picks the starting button (an
// index outside the list leaves none checked).
QButtonGroup* secimGrubu(QWidget* ust, QGridLayout* yer, int satir, const char* ad, const QString& baslik,
                         const QStringList& secenekler, int secili) {
    auto* kutu = new QGroupBox(baslik, ust);
    kutu->setObjectName(QString::fromLatin1(ad));
    auto* l = new QHBoxLayout(kutu);
    auto* g = new QButtonGroup(kutu);
    g->setObjectName(QString::fromLatin1(ad) + QStringLiteral("Grubu"));
    for (int i = 0; i < secenekler.size(); ++i) {
        auto* r = new QRadioButton(secenekler[i], kutu);
        g->addButton(r, i);
        l->addWidget(r);
        if (i == secili)
            r->setChecked(true);
    }
    yer->addWidget(kutu, satir, 0, 1, 2);
    return g;
}

// A named check box with its starting state; the caller places it in the grid.
QCheckBox* kutucuk(QWidget* ust, const char* ad, const QString& baslik, bool isaretli) {
    auto* c = new QCheckBox(baslik, ust);
    c->setObjectName(QString::fromLatin1(ad));
    c->setChecked(isaretli);
    return c;
}

} // namespace

TForecast::TForecast(QWidget* parent) : QDialog(parent), FCAST(nullptr) {
    setObjectName(QStringLiteral("Forecast"));
    setWindowTitle(QStringLiteral("Forecast"));
    FCAST.setObjectName(QStringLiteral("FCAST"));
    // One column per ForecastGunu field under the same name, so Goster can copy each day field by
    // field.
    FCAST.setMemoryFields({{QStringLiteral("TARIH"), kp::db::ValueKind::Date},
                           {QStringLiteral("TODA"), kp::db::ValueKind::Integer},
                           {QStringLiteral("DODA"), kp::db::ValueKind::Integer},
                           {QStringLiteral("KISI"), kp::db::ValueKind::Integer},
                           {QStringLiteral("ODAYUZDE"), kp::db::ValueKind::Integer},
                           {QStringLiteral("BOSODA"), kp::db::ValueKind::Integer}});
    // Opened empty; rows appear only after Goster.
    FCAST.open();

    auto* ana = new QHBoxLayout(this);
    auto* sol = new QWidget(this);
    sol->setMaximumWidth(300);
    auto* sl = new QGridLayout(sol);
    ana->addWidget(sol);

    auto* tarihKutusu = new QGroupBox(QStringLiteral("Tarih Aralığı"), sol);
    auto* tl = new QVBoxLayout(tarihKutusu);
    d1 = new kp::ui::DateBox(tarihKutusu);
    d1->setObjectName(QStringLiteral("d1"));
    d2 = new kp::ui::DateBox(tarihKutusu);
    d2->setObjectName(QStringLiteral("d2"));
    for (kp::ui::DateBox* d : {d1, d2}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        tl->addWidget(d);
    }
    d1->setDate(QDate::currentDate());
    // The starting range is today and the next fifteen days, sixteen days in all.
    d2->setDate(QDate::currentDate().addDays(15));
    sl->addWidget(tarihKutusu, 0, 0, 1, 2);
    auto* ayKutusu = new QGroupBox(QStringLiteral("Aylar"), sol);
    auto* al = new QVBoxLayout(ayKutusu);
    ComboBox1 = new QComboBox(ayKutusu);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("Ocak"), QStringLiteral("Şubat"), QStringLiteral("Mart"), QStringLiteral("Nisan"),
                         QStringLiteral("Mayıs"), QStringLiteral("Haziran"), QStringLiteral("Temmuz"),
                         QStringLiteral("Ağustos"), QStringLiteral("Eylül"), QStringLiteral("Ekim"),
                         QStringLiteral("Kasım"), QStringLiteral("Aralık")});
    // No month chosen at first, so the list print's caption stays empty until one is.
    ComboBox1->setCurrentIndex(-1);
    al->addWidget(ComboBox1);
    sl->addWidget(ayKutusu, 1, 0, 1, 2);

    const QStringList hepsiSecili = {QStringLiteral("Hepsi"), QStringLiteral("Seçili")};
    rdodatip = secimGrubu(sol, sl, 2, "rdodatip", QStringLiteral("Oda Tipleri"), hepsiSecili, 0);
    cmbOda = new QComboBox(sol);
    cmbOda->setObjectName(QStringLiteral("cmbOda"));
    // Enabled only while "Seçili" is chosen, and Istek reads it only then; the guest box below
    // works the same way.
    cmbOda->setEnabled(false);
    sl->addWidget(cmbOda, 3, 0, 1, 2);
    rdacenta = secimGrubu(sol, sl, 4, "rdacenta", QStringLiteral("Misafir Tipi"), hepsiSecili, 0);
    cmbMisafir = new QComboBox(sol);
    cmbMisafir->setObjectName(QStringLiteral("cmbMisafir"));
    cmbMisafir->setEnabled(false);
    sl->addWidget(cmbMisafir, 5, 0, 1, 2);
    RadioGroup1 = secimGrubu(sol, sl, 6, "RadioGroup1", QStringLiteral("Rezer. Seçimi"),
                             {QStringLiteral("Hepsi"), QStringLiteral("Onaylılar")}, 0);
    cbOda = kutucuk(sol, "cbOda", QStringLiteral("Dolu Oda"), true);
    CBBOS = kutucuk(sol, "CBBOS", QStringLiteral("Boş Oda"), false);
    cbKisi = kutucuk(sol, "cbKisi", QStringLiteral("Kişi Say."), false);
    cb3Boyut = kutucuk(sol, "cb3Boyut", QStringLiteral("3 Boyut"), true);
    CheckBox1 = kutucuk(sol, "CheckBox1", QStringLiteral("Liste"), false);
    sl->addWidget(cbOda, 7, 0);
    sl->addWidget(CBBOS, 7, 1);
    sl->addWidget(cbKisi, 8, 0);
    sl->addWidget(cb3Boyut, 8, 1);
    sl->addWidget(CheckBox1, 9, 0);
    // Starts on id 1, "Yan", grouped bars side by side.
    RadioGroup2 = secimGrubu(sol, sl, 10, "RadioGroup2", QStringLiteral("Grafik Görüntüsü"),
                             {QStringLiteral("Sıra"), QStringLiteral("Yan"), QStringLiteral("Üstte"), QStringLiteral("100%")},
                             1);
    BtnGoster = new QPushButton(QStringLiteral("&Göster"), sol);
    BtnGoster->setObjectName(QStringLiteral("BtnGoster"));
    oxButton12 = new QPushButton(QStringLiteral("Yazdır"), sol);
    oxButton12->setObjectName(QStringLiteral("oxButton12"));
    b_kapat = new QPushButton(QStringLiteral("Kapat"), sol);
    b_kapat->setObjectName(QStringLiteral("b_kapat"));
    kp::ui::setUpCloseButton(b_kapat);
    sl->addWidget(BtnGoster, 11, 0, 1, 2);
    sl->addWidget(oxButton12, 12, 0, 1, 2);
    sl->addWidget(b_kapat, 13, 0, 1, 2);
    sl->setRowStretch(14, 1);

    Sayfalar = new QTabWidget(this);
    Sayfalar->setObjectName(QStringLiteral("Sayfalar"));
    // The chart stands on its page with room below and beside it for its shadow; a page too
    // narrow for the days' labels scrolls it sideways.
    auto* grafikSayfasi = new QScrollArea(Sayfalar);
    grafikSayfasi->setObjectName(QStringLiteral("GrafikSayfasi"));
    grafikSayfasi->setFrameShape(QFrame::NoFrame);
    grafikSayfasi->setWidgetResizable(true);
    auto* grafikKutusu = new QWidget(grafikSayfasi);
    auto* gl = new QVBoxLayout(grafikKutusu);
    gl->setContentsMargins(0, 0, 8, 8);
    Grafik = new QChartView(new QChart(), grafikKutusu);
    Grafik->setObjectName(QStringLiteral("Grafik"));
    Grafik->setRenderHint(QPainter::Antialiasing);
    gl->addWidget(Grafik);
    grafikSayfasi->setWidget(grafikKutusu);
    Sayfalar->addTab(grafikSayfasi, QStringLiteral("Grafik"));
    Liste = new kp::ui::DataGrid(Sayfalar);
    Liste->setObjectName(QStringLiteral("Liste"));
    Liste->setDataset(&FCAST);
    Liste->setFooterCount(QStringLiteral("TARIH"));
    // No filter row: "Yazdır" prints every day of the run under the month's name.
    Liste->setFilterRowVisible(false);
    Sayfalar->addTab(Liste, QStringLiteral("Liste"));
    ana->addWidget(Sayfalar, 1);

    // The choices of the two type boxes.
    {
        // The type's name is shown and its OTIPNO kept as item data, which Istek passes as the
        // room-type filter.
        QSqlQuery s = DMSTOK->bag->select(QStringLiteral("SELECT OTIP, OTIPNO FROM ODATIPI ORDER BY OTIPNO"));
        while (s.next())
            cmbOda->addItem(s.value(0).toString(), s.value(1).toString());
    }
    QStringList misafirTipleri;
    DMSTOK->KolonDoldur(misafirTipleri, QStringLiteral("KONAKTIPI"), QStringLiteral("KODU"), QStringLiteral("KODU"));
    cmbMisafir->addItems(misafirTipleri);

    connect(rdodatip, &QButtonGroup::idClicked, this, [this](int id) { cmbOda->setEnabled(id == 1); });
    connect(rdacenta, &QButtonGroup::idClicked, this, [this](int id) { cmbMisafir->setEnabled(id == 1); });
    connect(d1, &kp::ui::DateBox::userDateChanged, this, [this] { ilkGunDegisti(); });
    connect(d2, &kp::ui::DateBox::userDateChanged, this, [this] { sonGunDegisti(); });
    // activated fires on a user pick, even of the month already shown; the index 0..11 becomes
    // month 1..12.
    connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, [this](int i) { AySec(i + 1); });
    // The series boxes, the legend box and the arrangement rebuild the chart; the 3D box only
    // switches the shadow.
    for (QCheckBox* c : {cbOda, CBBOS, cbKisi, CheckBox1})
        connect(c, &QCheckBox::toggled, this, [this] { GrafikKur(); });
    connect(RadioGroup2, &QButtonGroup::idClicked, this, [this] { GrafikKur(); });
    kp::ui::GolgeAyarla(Grafik, cb3Boyut->isChecked());
    connect(cb3Boyut, &QCheckBox::toggled, this, [this](bool on) { kp::ui::GolgeAyarla(Grafik, on); });
    connect(BtnGoster, &QPushButton::clicked, this, [this] { Goster(); });
    connect(oxButton12, &QPushButton::clicked, this, [this] { Yazdir(); });
    connect(b_kapat, &QPushButton::clicked, this, [this] { reject(); });
    // A new width (a resize, another range) fits the day labels again; queued, so the chart
    // finishes its layout first.
    connect(Grafik->chart(), &QChart::plotAreaChanged, this, [this] { etiketleriSigdir(); }, Qt::QueuedConnection);
    resize(1100, 650);
    // With Gunler still empty this draws only the title and bare axes.
    GrafikKur();
}

TForecast::~TForecast() = default;

void TForecast::ilkGunDegisti() {
    if (tarihAyarlaniyor_)
        return;
    // While d2 is set by code, the flag makes sonGunDegisti ignore any change notice from d2, so
    // its own rule is not applied to the date just written.
    tarihAyarlaniyor_ = true;
    // Example: a first day of 1 March moves the last day to 1 April.
    d2->setDate(ForecastSonGun(d1->date()));
    tarihAyarlaniyor_ = false;
}

void TForecast::sonGunDegisti() {
    if (tarihAyarlaniyor_)
        return;
    // Only a date the rule moves is written back: the box is being typed in, and writing its own
    // date again would turn "01.11.20" into "01.11.2020" with the year's last two digits still
    // to come (they would no longer fit).
    const QDate duzeltilen = ForecastSonGunDuzelt(d1->date(), d2->date());
    if (duzeltilen == d2->date())
        return;
    tarihAyarlaniyor_ = true;
    d2->setDate(duzeltilen);
    tarihAyarlaniyor_ = false;
}

void TForecast::AySec(int ay) {
    if (ay < 1 || ay > 12)
        return;
    // Always in the current year: February in 2024 gives 01.02.2024 to 29.02.2024.
    const auto [ilk, son] = ForecastAyAraligi(QDate::currentDate().year(), ay);
    // Held across both boxes, so neither handler recomputes the other box from a half-set range;
    // otherwise d1's rule could push the month's last day to the first plus 31.
    tarihAyarlaniyor_ = true;
    // Keeps the combo in step when AySec is called from code.
    ComboBox1->setCurrentIndex(ay - 1);
    d1->setDate(ilk);
    d2->setDate(son);
    tarihAyarlaniyor_ = false;
}

ForecastIstegi TForecast::Istek() const {
    ForecastIstegi i;
    i.ilk = d1->date();
    i.son = d2->date();
    if (rdodatip->checkedId() == 1)
        i.odaTipNo = cmbOda->currentData().toString();
    if (rdacenta->checkedId() == 1)
        i.misafirTipi = cmbMisafir->currentText();
    // Any other id ("Hepsi") keeps every main row.
    i.onaylilar = RadioGroup1->checkedId() == 1;
    return i;
}

void TForecast::Goster() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The wait cursor is restored before an error from the calculation propagates; Gunler and
    // FCAST then keep their earlier figures.
    try {
        Gunler = ForecastHesapla(*DMSTOK->bag, Istek());
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    // Refilled from scratch, so FCAST holds exactly the rows of Gunler in the same order.
    FCAST.emptyTable();
    for (const ForecastGunu& g : Gunler) {
        FCAST.append();
        FCAST.setValue(QStringLiteral("TARIH"), g.TARIH);
        FCAST.setValue(QStringLiteral("TODA"), g.TODA);
        FCAST.setValue(QStringLiteral("DODA"), g.DODA);
        FCAST.setValue(QStringLiteral("KISI"), g.KISI);
        FCAST.setValue(QStringLiteral("ODAYUZDE"), g.ODAYUZDE);
        FCAST.setValue(QStringLiteral("BOSODA"), g.BOSODA);
        FCAST.post();
    }
    // Back to the first day after the appends.
    FCAST.first();
    GrafikKur();
    QApplication::restoreOverrideCursor();
}

void TForecast::GrafikKur() {
    QChart* grafik = Grafik->chart();
    // Series and axes are removed on every call, so each build starts from a bare chart; the title
    // shows the range in the boxes, which may differ from the range last computed.
    grafik->removeAllSeries();
    for (QAbstractAxis* e : grafik->axes())
        grafik->removeAxis(e);
    grafik->setTitle(kp::ui::chartTitle(oturum().AktifKullanici.SirketAdi + QStringLiteral("\n") + KisaTarih(d1->date()) +
                                        QStringLiteral(" / ") + KisaTarih(d2->date())));
    grafik->legend()->setVisible(CheckBox1->isChecked());

    // Each series names a ForecastGunu field through a member pointer; "Oda Yüzde" is always off,
    // so no arrangement draws it.
    struct Dizi { QString ad; int ForecastGunu::*alan; bool acik; };
    const QList<Dizi> diziler = {{QStringLiteral("Dolu Oda"), &ForecastGunu::DODA, cbOda->isChecked()},
                                 {QStringLiteral("Boş Oda"), &ForecastGunu::BOSODA, CBBOS->isChecked()},
                                 {QStringLiteral("Kisi"), &ForecastGunu::KISI, cbKisi->isChecked()},
                                 {QStringLiteral("Oda Yüzde"), &ForecastGunu::ODAYUZDE, false}};
    // A category a day: the labels are the days' own, with the year when the run crosses one,
    // so a run longer than a year gives every day its bar.
    QList<QDate> tarihler;
    for (const ForecastGunu& g : Gunler)
        tarihler << g.TARIH;
    auto* xEkseni = new QBarCategoryAxis(grafik);
    xEkseni->append(kp::ui::dayLabels(tarihler));
    etiketYazisi_ = xEkseni->labelsFont();
    grafik->addAxis(xEkseni, Qt::AlignBottom);
    auto* yEkseni = new QValueAxis(grafik);
    yEkseni->setLabelFormat(QStringLiteral("%d"));
    grafik->addAxis(yEkseni, Qt::AlignLeft);

    // The ids of RadioGroup2: 0 each series on its own, 1 side by side, 2 stacked, 3 as shares of
    // 100.
    const int duzen = RadioGroup2->checkedId();
    auto diziEkle = [&](QAbstractBarSeries* s) {
        // Value labels only when the run has at most 16 days.
        s->setLabelsVisible(Gunler.size() <= 16);
        s->setLabelsFormat(QStringLiteral("@value"));
        grafik->addSeries(s);
        s->attachAxis(xEkseni);
        s->attachAxis(yEkseni);
    };
    auto set = [this](const Dizi& d) {
        auto* b = new QBarSet(d.ad);
        for (const ForecastGunu& g : Gunler)
            b->append(g.*(d.alan));
        return b;
    };
    // Stays null for "Sıra" (id 0), which gets one series per shown field instead of one shared
    // series.
    QAbstractBarSeries* ortak = nullptr;
    if (duzen == 2)
        ortak = new QStackedBarSeries;
    else if (duzen == 3)
        ortak = new QPercentBarSeries;
    else if (duzen == 1)
        ortak = new QBarSeries;
    // The tallest single value over the shown series, the axis top for "Yan" and "Sıra".
    int enBuyuk = 0;
    for (const Dizi& d : diziler) {
        if (!d.acik)
            continue;
        for (const ForecastGunu& g : Gunler)
            enBuyuk = std::max(enBuyuk, g.*(d.alan));
        if (ortak) {
            ortak->append(set(d));
        } else {
            // "Sıra": each series on its own, drawn over one another.
            auto* s = new QBarSeries;
            s->setName(d.ad);
            s->append(set(d));
            diziEkle(s);
        }
    }
    if (ortak)
        diziEkle(ortak);
    // Percent bars fill 0..100. Stacked bars need the largest day total: 40 occupied plus 10 empty
    // rooms gives 50. The others need the tallest bar. The floor of 1 keeps a range when nothing
    // is shown or all values are 0.
    if (duzen == 3)
        yEkseni->setRange(0, 100);
    else if (duzen == 2) {
        int toplam = 0;
        for (const ForecastGunu& g : Gunler) {
            int t = 0;
            for (const Dizi& d : diziler)
                if (d.acik)
                    t += g.*(d.alan);
            toplam = std::max(toplam, t);
        }
        yEkseni->setRange(0, std::max(1, toplam));
    } else {
        yEkseni->setRange(0, std::max(1, enBuyuk));
    }
    if (duzen != 3)
        kp::ui::countAxis(yEkseni);
    // Fits the labels at once; the queued plotAreaChanged call refits once the chart has laid out
    // again.
    etiketleriSigdir();
}

void TForecast::etiketleriSigdir() {
    QBarCategoryAxis* x = nullptr;
    for (QAbstractAxis* e : Grafik->chart()->axes(Qt::Horizontal))
        if ((x = qobject_cast<QBarCategoryAxis*>(e)))
            break;
    // No days: the minimum width is released so the chart can shrink.
    if (!x || x->count() == 0) {
        Grafik->setMinimumWidth(0);
        return;
    }
    const QRectF alan = Grafik->chart()->plotArea();
    // Before the first layout the plot has no width; a later plotAreaChanged brings the call back.
    if (alan.width() <= 0)
        return;
    // The axis gives each day an equal share of the plot's width (its ticks stand at both ends
    // of every day) and keeps a padding and a margin around a label; a label wider than what is
    // left is cut to "15...".
    constexpr qreal kenar = 12;
    constexpr qreal enKucukPunto = 7;
    const int paySayisi = x->count() + 1;
    // pointSizeF is -1 for a font sized in pixels, so the size then comes from QFontInfo.
    const qreal taban = etiketYazisi_.pointSizeF() > 0 ? etiketYazisi_.pointSizeF() : QFontInfo(etiketYazisi_).pointSizeF();
    auto puntoda = [this](qreal punto) {
        QFont f = etiketYazisi_;
        f.setPointSizeF(punto);
        return f;
    };
    // Never narrower than the days need upright in the smallest type: a narrower page scrolls
    // the chart sideways, and the chart print draws it whole.
    const int enAz = int(std::ceil(Grafik->width() - alan.width() +
                                   paySayisi * (QFontMetricsF(puntoda(std::min(taban, enKucukPunto))).height() + kenar)));
    // enAz is the chart's width outside the plot plus, per share, one label line's height at no
    // more than 7 points and the padding. Example: 31 days give 32 shares; a 10-pixel line gives
    // 32·22 = 704 pixels of plot.
    if (Grafik->minimumWidth() != enAz)
        Grafik->setMinimumWidth(enAz);
    // The width a label may take lying across.
    const qreal pay = alan.width() / paySayisi - kenar;
    qreal enGenis = 0;
    for (const QString& gun : x->categories())
        enGenis = std::max(enGenis, QFontMetricsF(etiketYazisi_).horizontalAdvance(gun));
    // Across while a day holds its label; otherwise upright, where a label needs only the
    // height of its line, in a smaller type while even that is too high.
    QFont yazi = etiketYazisi_;
    int aci = 0;
    // Example: 32 shares over 640 pixels leave 20 − 12 = 8 pixels. A label 30 wide does not fit,
    // so it turns upright. The type then shrinks by half points, never below 7, until a line is at
    // most 8 high.
    if (enGenis > pay) {
        aci = -90;
        for (qreal punto = taban; QFontMetricsF(yazi).height() > pay && punto > enKucukPunto;) {
            punto = std::max(enKucukPunto, punto - 0.5);
            yazi = puntoda(punto);
        }
    }
    // Written only on a change: each write can move the plot area and queue another call, so
    // unchanged values end the round.
    if (x->labelsAngle() != aci)
        x->setLabelsAngle(aci);
    if (x->labelsFont() != yazi)
        x->setLabelsFont(yazi);
}

void TForecast::Yazdir() {
    // Index 1 is the "Liste" tab: every row of FCAST goes to REZFORE as dataset "a" in FCAST's
    // order. It is titled with the chosen month's name, empty when no month was chosen.
    if (Sayfalar->currentIndex() == 1) {
        RaporIstegi istek(QStringLiteral("REZFORE"));
        QVector<int> satirlar;
        for (int i = 0; i < FCAST.recordCount(); ++i)
            satirlar << i;
        istek.liste(QStringLiteral("a"), FCAST, satirlar, ComboBox1->currentText());
        istek.secenek.ACIKLAMA = ComboBox1->currentText();
        RaporSec(istek, this);
        return;
    }
    if (!Onay(QStringLiteral("Grafik Yazdırma\r\nGrafik Yazdırılsın Mı")))
        return;
    // An empty name means no printer was chosen, and nothing is printed.
    const QString yazici = YaziciSor(this);
    if (yazici.isEmpty())
        return;
    kp::ui::printChart(*Grafik, yazici);
}
