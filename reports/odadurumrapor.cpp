/*
 * Computes a day's room-state figures with SQL over ODAOZELLIK, REZERVAS, BERABER and EFATURA
 * (OdaDurumHesapla), and builds the SQL of the report datasets. TFOdaDurumRapor shows those
 * figures in labelled boxes, department income in a grid and room states as a pie chart. Hazirla
 * fills r_ and opens every dataset, and the chart's labels and pie size follow from them. Yazdir
 * builds the print request from r_ and those datasets, so it shows the last Hazirla's data, or
 * default figures if Hazirla has not run.
 */
#include "reports/odadurumrapor.h"

#include "platform/report/format.h"
#include "platform/ui/data_grid.h"
#include "rooms/odadurum.h"
#include "platform/ui/chart_look.h"
#include "reports/raporortak.h"
#include "hotel/cikti.h"
#include "hotel/dms.h"
#include "hotel/oturum.h"
#include "hotel/programtarihi.h"

#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

using kp::Para;
using kp::db::Params;

namespace {

// The housekeeping values bound as :KIRLI, :TEMIZ and :ARIZA and compared with ODAOZELLIK.TEMIZ.
const QString Kirli = QStringLiteral("Kirli");
const QString Temiz = QStringLiteral("Temiz");
const QString Ariza = QStringLiteral("ARIZA");

// SUM over no rows gives NULL, so NULL is read as 0.
qint64 sayi(const QVariant& v) { return v.isNull() ? 0 : v.toLongLong(); }

// Arrivals (RGTAR, reservations) or departures (RCITAR, in house) of one day: distinct rooms
// (a missing room number counts once), persons (main guests and companions), children.
struct Hareket {
    // Rooms, persons and children.
    qint64 oda = 0, kisi = 0, cck = 0;
};

// tarihAlani is put into the SQL text, so it must be a column name chosen by the caller; durum and
// gun are bound as :D and :T.
Hareket hareketOku(kp::db::Connection& bag, const QString& tarihAlani, const QString& durum,
                   const QDate& gun) {
    const Params p{{QStringLiteral("T"), gun}, {QStringLiteral("D"), durum}};
    const QString kosul = QStringLiteral(" WHERE DURUM = :D AND %1 = :T").arg(tarihAlani);
    Hareket h;
    // A room stored as NULL, as '' or as blanks is one and the same missing room.
    const QString oda = QStringLiteral("NULLIF(TRIM(ODANO), '')");
    // UNION drops duplicates, so a room in both tables counts once and every missing room
    // collapses into one NULL row: rooms 101, '' and NULL in REZERVAS plus 101 and blanks in
    // BERABER give 2.
    h.oda = sayi(bag.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT %1 AS ODANO FROM REZERVAS").arg(oda) + kosul +
                                QStringLiteral(" UNION SELECT %1 FROM BERABER").arg(oda) + kosul +
                                QStringLiteral(") X"),
                            p));
    // Persons are BERABER rows plus REZERVAS rows; children come only from REZERVAS.KACCOCUK.
    QSqlQuery q = bag.select(QStringLiteral("SELECT (SELECT COUNT(*) FROM BERABER") + kosul +
                                 QStringLiteral("), COUNT(*), SUM(KACCOCUK) FROM REZERVAS") + kosul,
                             p);
    // An aggregate query gives one row, so the guard only matters if the query returns none.
    if (q.next()) {
        h.kisi = sayi(q.value(0)) + sayi(q.value(1));
        h.cck = sayi(q.value(2));
    }
    return h;
}

// Returns 100 times pay over payda with two decimals, e.g. 45 of 120 gives 37.50; a zero or
// negative payda gives a default Para instead of dividing.
Para yuzde(qint64 pay, qint64 payda) {
    return payda > 0 ? Para::fromInt(100).mulRatio(pay, payda, 2) : Para();
}

} // namespace

OdaDurumRakamlari OdaDurumHesapla(kp::db::Connection& bag, const QDate& T) {
    OdaDurumRakamlari r;
    {
        // The query's :DOLU, :BOS and :ARIZALI are not set in this function, so they must come
        // from OdaDurumParametreleri; the housekeeping values are added to them.
        Params p = OdaDurumParametreleri();
        p.set(QStringLiteral("KIRLI"), Kirli).set(QStringLiteral("TEMIZ"), Temiz).set(QStringLiteral("ARIZA"), Ariza);
        // One pass over ODAOZELLIK; the state expression is computed once per room in the inner
        // select. A room counts as faulty when its state is faulty or its cleanliness is ARIZA, so
        // faulty rooms can also appear among full, empty, dirty or clean ones.
        QSqlQuery q = bag.select(
            QStringLiteral("SELECT COUNT(*), SUM(CASE WHEN D = :DOLU THEN 1 ELSE 0 END),"
                           " SUM(CASE WHEN D = :BOS THEN 1 ELSE 0 END),"
                           " SUM(CASE WHEN ODURUM = :ARIZALI OR TEMIZ = :ARIZA THEN 1 ELSE 0 END),"
                           " SUM(CASE WHEN TEMIZ = :KIRLI THEN 1 ELSE 0 END),"
                           " SUM(CASE WHEN TEMIZ = :TEMIZ THEN 1 ELSE 0 END), SUM(YATAKSAY)"
                           " FROM (SELECT ODURUM, TEMIZ, YATAKSAY, %1 AS D FROM ODAOZELLIK) X")
                .arg(OdaDurumIfadesi()),
            p);
        if (q.next()) {
            r.T_ODA = sayi(q.value(0));
            r.O_DOLU = sayi(q.value(1));
            r.O_BOS = sayi(q.value(2));
            r.O_ARIZA = sayi(q.value(3));
            r.O_KIRLI = sayi(q.value(4));
            r.O_TEMIZ = sayi(q.value(5));
            r.K_TOPLAM = sayi(q.value(6));
        }
    }
    // Occupancy is full rooms over all rooms.
    r.O_YUZDE = yuzde(r.O_DOLU, r.T_ODA);
    // R and C are bound as parameters: R marks reservations and C guests in house.
    const Params t{{QStringLiteral("T"), T}, {QStringLiteral("R"), QStringLiteral("R")},
                   {QStringLiteral("C"), QStringLiteral("C")}};
    {
        // Room-less however the room is stored: the cards save an empty box as ''.
        QSqlQuery q = bag.select(QStringLiteral("SELECT SUM(REZODASAY), SUM(GKISI) FROM REZERVAS"
                                                " WHERE RGTAR = :T AND DURUM = :R"
                                                " AND (ODANO IS NULL OR TRIM(ODANO) = '')"),
                                 t);
        if (q.next()) {
            r.ODASIZ = sayi(q.value(0));
            r.ODASIZKISI = sayi(q.value(1));
        }
    }
    const QDate yarin = T.addDays(1);
    // Four movements: arrivals (R on RGTAR) and departures (C on RCITAR) for T, then the same for
    // the day after T.
    const Hareket bg = hareketOku(bag, QStringLiteral("RGTAR"), QStringLiteral("R"), T);
    const Hareket bc = hareketOku(bag, QStringLiteral("RCITAR"), QStringLiteral("C"), T);
    const Hareket yg = hareketOku(bag, QStringLiteral("RGTAR"), QStringLiteral("R"), yarin);
    const Hareket yc = hareketOku(bag, QStringLiteral("RCITAR"), QStringLiteral("C"), yarin);
    r.OB_GELODA = bg.oda, r.OB_GELKISI = bg.kisi, r.OB_GELCCK = bg.cck;
    r.OB_GIDODA = bc.oda, r.OB_GIDKISI = bc.kisi, r.OB_GIDCCK = bc.cck;
    r.OY_GELODA = yg.oda, r.OY_GELKISI = yg.kisi, r.OY_GELCCK = yg.cck;
    r.OY_GIODA = yc.oda, r.OY_GIKISI = yc.kisi, r.OY_GICCK = yc.cck;
    {
        // The guests who stay on after T: persons, children, nightly rates.
        const QString kalan = QStringLiteral(" WHERE RCITAR <> :T AND DURUM = :C");
        // T_KISI adds BERABER rows to REZERVAS rows, and G_ODA adds the nightly rates of both.
        // F_KISI counts REZERVAS guests in house at a zero rate without the RCITAR condition, and
        // K_FATURA sums invoices dated T.
        QSqlQuery q = bag.select(
            QStringLiteral("SELECT (SELECT COUNT(*) FROM BERABER") + kalan +
                QStringLiteral("), (SELECT SUM(ODAUCTL) FROM BERABER") + kalan +
                QStringLiteral("), COUNT(*), SUM(ODAUCTL), SUM(KACCOCUK),"
                               " (SELECT COUNT(*) FROM REZERVAS WHERE ODAUCTL = 0 AND DURUM = :C),"
                               " (SELECT SUM(GenelToplam) FROM EFATURA WHERE FaturaTarih = :T)"
                               " FROM REZERVAS") + kalan,
            t);
        if (q.next()) {
            r.T_KISI = sayi(q.value(0)) + sayi(q.value(2));
            r.G_ODA = Para::fromVariant(q.value(1)) + Para::fromVariant(q.value(3));
            r.T_CCK = sayi(q.value(4));
            r.F_KISI = sayi(q.value(5));
            r.K_FATURA = Para::fromVariant(q.value(6));
        }
    }
    // Guests staying on over the total bed count.
    r.K_YUZDE = yuzde(r.T_KISI, r.K_TOPLAM);
    return r;
}

QString OdaDurumGrafikSql() {
    // One row per state and cleanliness pair; COALESCE keeps a NULL TEMIZ from turning the whole
    // label into NULL.
    return QStringLiteral("SELECT D || ' - ' || COALESCE(TEMIZ, '') AS TUR, COUNT(*) AS SAYI FROM"
                          " (SELECT %1 AS D, TEMIZ FROM ODAOZELLIK) X GROUP BY D, TEMIZ ORDER BY D, TEMIZ")
        .arg(OdaDurumIfadesi());
}

QString DepartmanGelirSql() {
    // Debits for date :T summed per department, only for departments whose ISLEMTURU is 3.
    return QStringLiteral("SELECT F4.DEPT, D3.ADI, SUM(F4.BORC) AS TOPLAM, D3.ISLEMTURU, D3.TUR"
                          " FROM DEPART D3, FOLYOISL F4 WHERE F4.DEPT = D3.KODU AND F4.TARIH = :T"
                          " AND D3.ISLEMTURU = 3 GROUP BY F4.DEPT, D3.ADI, D3.ISLEMTURU, D3.TUR ORDER BY F4.DEPT");
}

QString KasaGunToplamSql() {
    // The same department filter as DepartmanGelirSql, grouped also by date, with the result
    // column named TUTAR.
    return QStringLiteral("SELECT F.TARIH, F.DEPT, D.ADI, SUM(F.BORC) AS TUTAR FROM FOLYOISL F"
                          " JOIN DEPART D ON F.DEPT = D.KODU WHERE D.ISLEMTURU = 3 AND F.TARIH = :T"
                          " GROUP BY F.TARIH, F.DEPT, D.ADI ORDER BY F.DEPT");
}

QString UcretsizKonukSql() {
    // In-house guests at a zero rate from both tables; BERABER has no RANO, so '' fills that
    // column, and its ODATIPI lands under the name RODATIPNO taken from the first SELECT.
    return QStringLiteral(
        "SELECT ADSOYADI, RGTAR, RCITAR, ODANO, UYE, NOTE, RODATIPNO, DURUM, DOGTAR, RANO FROM REZERVAS"
        " WHERE DURUM = 'C' AND ODAUCTL = 0 UNION SELECT ADSOYADI, RGTAR, RCITAR, ODANO, UYE, NOTE, ODATIPI,"
        " DURUM, DOGTAR, '' FROM BERABER WHERE DURUM = 'C' AND ODAUCTL = 0");
}

QString TipKonukSql() {
    // Each table totalled on its own before the join, so a pair's guests are not multiplied
    // by its companions.
    return QStringLiteral(
        "SELECT O.OTIPNO, K.KODU, COALESCE(R.TUTAR, 0) + COALESCE(B.TUTAR, 0) AS ODAUCTL,"
        " COALESCE(R.SAYI, 0) + COALESCE(B.SAYI, 0) AS SAYI FROM ODATIPI O CROSS JOIN KONAKTIPI K"
        " LEFT JOIN (SELECT RODATIPNO, UYE, SUM(COALESCE(ODAUCTL, 0)) AS TUTAR, COUNT(*) AS SAYI"
        " FROM REZERVAS WHERE DURUM = 'C' GROUP BY RODATIPNO, UYE) R ON R.UYE = K.KODU AND R.RODATIPNO = O.OTIPNO"
        " LEFT JOIN (SELECT ODATIPI, UYE, SUM(COALESCE(ODAUCTL, 0)) AS TUTAR, COUNT(*) AS SAYI"
        " FROM BERABER WHERE DURUM = 'C' GROUP BY ODATIPI, UYE) B ON B.UYE = K.KODU AND B.ODATIPI = O.OTIPNO"
        " ORDER BY O.OTIPNO, K.KODU");
}

QString KalanKonukSql() {
    // In-house guests not leaving on :T from both tables; ORDER BY 4 sorts by ODANO, and UNION
    // drops identical rows.
    return QStringLiteral(
        "SELECT ADSOYADI, RGTAR, RCITAR, ODANO, UYE, KONTIPI, ODAUCTL, DURUM FROM REZERVAS"
        " WHERE DURUM = 'C' AND RCITAR <> :T UNION SELECT ADSOYADI, RGTAR, RCITAR, ODANO, UYE, KONTIPI,"
        " ODAUCTL, DURUM FROM BERABER WHERE DURUM = 'C' AND RCITAR <> :T ORDER BY 4");
}

// --- window ----------------------------------------------------------------------------------

namespace {


QString tamSayi(qint64 n) { return kp::report::formatInteger(n, QStringLiteral(",0.")); }

// The numeric columns of the one-row RXYAZDIR table the print templates read.
const QStringList RxAlanlari = {
    "O_DOLU", "O_BOS", "O_ARIZA", "T_ODA", "O_KIRLI", "O_TEMIZ", "O_YUZDE", "OB_GELODA", "OB_GELKISI",
    "OB_GELCCK", "OB_GIDODA", "OB_GIDKISI", "OB_GIDCCK", "OY_GELODA", "OY_GELKISI", "OY_GELCCK",
    "OY_GIODA", "OY_GIKISI", "OY_GICCK", "G_ODA", "G_KREODA", "G_FATURA", "G_EKHESAP", "K_FATURA",
    "T_KISI", "ODASIZ", "ODASIZKISI", "T_CCK", "K_TOPLAM", "K_YUZDE", "F_KISI", "F_ODA", "U_ODA",
    "U_KISI", "U_CCK", "P_CCK", "P_KISI", "P_ODA"};

} // namespace

TFOdaDurumRapor::TFOdaDurumRapor(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FOdaDurumRapor"));
    setWindowTitle(QStringLiteral("Oda Durumu"));
    // Read here for the heading; Hazirla reads it again.
    tarih_ = ProgramTarihi(*DMSTOK->bag);
    for (kp::db::Dataset* ds : {&QDG, &QBAKIYE, &QFCOMP, &ADOQuery2, &QGRAFIK, &QDEPGELIR})
        ds->setConnection(DMSTOK->bag);
    // RXYAZDIR is an in-memory table: a date, a text time and one numeric column per RxAlanlari
    // name.
    QList<kp::db::MemoryField> alanlar{{QStringLiteral("TARIH"), kp::db::ValueKind::Date},
                                       {QStringLiteral("SAAT"), kp::db::ValueKind::Text, 20}};
    for (const QString& a : RxAlanlari)
        alanlar.push_back({a, kp::db::ValueKind::Numeric, 0, 2});
    RXYAZDIR.setMemoryFields(alanlar);
    // Only given its SQL here; YazdirmaIstegi opens it when printing.
    QBAKIYE.setSql(QStringLiteral("SELECT * FROM REZERVAS"));

    auto* ana = new QVBoxLayout(this);
    baslik = new QLabel(this);
    baslik->setObjectName(QStringLiteral("baslik"));
    baslik->setAlignment(Qt::AlignCenter);
    QFont f = baslik->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    baslik->setFont(f);
    // The heading keeps the date read at construction; Hazirla does not rewrite it.
    baslik->setText(tarih_.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" Tarihinin Durum Bilgileri"));
    ana->addWidget(baslik);

    using K = TFOdaDurumRaporKutulari;
    // Pairs a label's object name with the TFOdaDurumRaporKutulari member that will hold it, so
    // kutu can store each new label in ui.
    struct Kutu {
        const char* ad;
        QLabel* K::*uye;
    };
    auto kutu = [this](const Kutu& k) {
        auto* l = new QLabel(QStringLiteral("0"), this);
        l->setObjectName(QString::fromLatin1(k.ad));
        l->setFrameShape(QFrame::StyledPanel);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(60);
        l->setFixedHeight(24);
        // Stored so rakamlariGoster can write each figure into its box.
        ui.*k.uye = l;
        return l;
    };

    auto* ust = new QHBoxLayout;
    auto* odalar = new QGroupBox(QStringLiteral("Odaların Durumu"), this);
    auto* og = new QGridLayout(odalar);
    const QStringList odaBas{"Dolu", "Boş", "Arızalı", "Toplam", "Kirli", "Temiz", "Doluluk %"};
    // Must have as many entries as odaBas, since the loop indexes both by i.
    const Kutu odaAd[] = {{"O_DOLU", &K::O_DOLU},   {"o_bos", &K::o_bos},     {"o_ariza", &K::o_ariza},
                          {"T_ODA", &K::T_ODA},     {"o_kirli", &K::o_kirli}, {"o_temiz", &K::o_temiz},
                          {"o_yuzde", &K::o_yuzde}};
    for (int i = 0; i < odaBas.size(); ++i) {
        og->addWidget(new QLabel(odaBas[i], odalar), 0, i);
        og->addWidget(kutu(odaAd[i]), 1, i);
    }
    auto* dugmeler = new QHBoxLayout;
    oxhazirla = new QPushButton(QStringLiteral("&Hazırla"), odalar);
    oxhazirla->setObjectName(QStringLiteral("oxhazirla"));
    BTNYAZDIR = new QPushButton(QStringLiteral("F12 Yazdır"), odalar);
    BTNYAZDIR->setObjectName(QStringLiteral("BTNYAZDIR"));
    oxButton8 = new QPushButton(QStringLiteral(" Kapat"), odalar);
    oxButton8->setObjectName(QStringLiteral("oxButton8"));
    CBYUZDE = new QCheckBox(QStringLiteral("%/Sayı"), odalar);
    CBYUZDE->setObjectName(QStringLiteral("CBYUZDE"));
    cb3Boyut = new QCheckBox(QStringLiteral("3 Boyut"), odalar);
    cb3Boyut->setObjectName(QStringLiteral("cb3Boyut"));
    cb3Boyut->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{oxhazirla, BTNYAZDIR, oxButton8, CBYUZDE, cb3Boyut})
        dugmeler->addWidget(w);
    // The buttons and check boxes span every room column on the third row.
    og->addLayout(dugmeler, 2, 0, 1, odaBas.size());
    ust->addWidget(odalar);

    auto* hareket = new QGroupBox(QStringLiteral("Oda / Kişi Hareketi"), this);
    auto* hg = new QGridLayout(hareket);
    hg->addWidget(new QLabel(QStringLiteral("Oda"), hareket), 0, 1);
    hg->addWidget(new QLabel(QStringLiteral("Kişi"), hareket), 0, 2);
    hg->addWidget(new QLabel(QStringLiteral("Çck"), hareket), 0, 3);
    // A movement line: its caption and its room, person and child boxes.
    struct Satir {
        const char* baslik;
        Kutu oda, kisi, cck;
    };
    // Rows follow the Oda, Kişi and Çck header columns.
    const Satir satirlar[] = {
        {"Bu Gün Gelecek", {"OB_GELoda", &K::OB_GELoda}, {"OB_GELkisi", &K::OB_GELkisi}, {"OB_GELcck", &K::OB_GELcck}},
        {"Bu Gün Gidecek", {"OB_GIDoda", &K::OB_GIDoda}, {"OB_GIDkisi", &K::OB_GIDkisi}, {"OB_GIDcck", &K::OB_GIDcck}},
        {"Yarın Gelecek", {"OY_GELoda", &K::OY_GELoda}, {"OY_GELkisi", &K::OY_GELkisi}, {"OY_GELcck", &K::OY_GELcck}},
        {"Yarın Gidecek", {"OY_GIoda", &K::OY_GIoda}, {"OY_GIkisi", &K::OY_GIkisi}, {"OY_GIcck", &K::OY_GIcck}}};
    for (int i = 0; i < int(std::size(satirlar)); ++i) {
        hg->addWidget(new QLabel(QString::fromUtf8(satirlar[i].baslik), hareket), i + 1, 0);
        hg->addWidget(kutu(satirlar[i].oda), i + 1, 1);
        hg->addWidget(kutu(satirlar[i].kisi), i + 1, 2);
        hg->addWidget(kutu(satirlar[i].cck), i + 1, 3);
    }
    hg->addWidget(new QLabel(QStringLiteral("Odasız"), hareket), 5, 0);
    hg->addWidget(kutu({"odasiz", &K::odasiz}), 5, 1);
    hg->addWidget(kutu({"odasizkisi", &K::odasizkisi}), 5, 2);
    hg->addWidget(new QLabel(QStringLiteral("Ücretsiz"), hareket), 6, 0);
    // The free line has only a person box, in the Kişi column.
    hg->addWidget(kutu({"F_kisi", &K::F_kisi}), 6, 2);
    ust->addWidget(hareket);

    auto* kisiler = new QGroupBox(QStringLiteral("Kişi Durumu"), this);
    auto* kg = new QGridLayout(kisiler);
    const QStringList kisiBas{"Kişi", "Çck", "Yatak S.", "% Oran"};
    // Must match kisiBas one to one.
    const Kutu kisiAd[] = {{"t_kisi", &K::t_kisi}, {"t_cck", &K::t_cck}, {"k_toplam", &K::k_toplam},
                           {"k_yuzde", &K::k_yuzde}};
    for (int i = 0; i < kisiBas.size(); ++i) {
        kg->addWidget(new QLabel(kisiBas[i], kisiler), 0, i);
        kg->addWidget(kutu(kisiAd[i]), 1, i);
    }
    kg->addWidget(new QLabel(QStringLiteral("Kesilen Fat."), kisiler), 2, 0, 1, 2);
    kg->addWidget(kutu({"K_FaTura", &K::K_FaTura}), 2, 2, 1, 2);
    kg->addWidget(new QLabel(QStringLiteral("Oda Satış T."), kisiler), 3, 0, 1, 2);
    kg->addWidget(kutu({"G_ODA", &K::G_ODA}), 3, 2, 1, 2);
    ust->addWidget(kisiler);
    ana->addLayout(ust);

    auto* alt = new QHBoxLayout;
    // Shows QDEPGELIR with a count of names and a sum of amounts in the footer.
    grid = new kp::ui::DataGrid(this);
    grid->setObjectName(QStringLiteral("Grid"));
    grid->setDataset(&QDEPGELIR);
    grid->setColumns({"DEPT", "ADI", "TOPLAM"});
    grid->setFilterRowVisible(true);
    grid->setFooterCount(QStringLiteral("ADI"));
    grid->setFooterSum(QStringLiteral("TOPLAM"));
    alt->addWidget(grid, 1);

    Series1 = new QPieSeries;
    Series1->setObjectName(QStringLiteral("Series1"));
    auto* chart = new QChart;
    chart->addSeries(Series1);
    // The slices' own labels name each state with its count or share: no legend takes the
    // chart's width from them.
    chart->legend()->hide();
    // Each change of the plot area, e.g. on a resize, sizes the pie again.
    connect(chart, &QChart::plotAreaChanged, this, [this] { pastaBoyutla(); });
    DBChart1 = new QChartView(chart, this);
    DBChart1->setObjectName(QStringLiteral("DBChart1"));
    DBChart1->setRenderHint(QPainter::Antialiasing);
    DBChart1->setMinimumSize(420, 300);
    alt->addWidget(DBChart1, 1);
    ana->addLayout(alt, 1);

    // Started with shadow on, matching cb3Boyut's checked state; the box then passes its new
    // state.
    kp::ui::GolgeAyarla(DBChart1, true);
    connect(cb3Boyut, &QCheckBox::toggled, this, [this](bool on) { kp::ui::GolgeAyarla(DBChart1, on); });
    connect(CBYUZDE, &QCheckBox::toggled, this, [this] { etiketleriYaz(); });
    connect(oxhazirla, &QPushButton::clicked, this, [this] { Hazirla(); });
    connect(BTNYAZDIR, &QPushButton::clicked, this, [this] { Yazdir(); });
    connect(oxButton8, &QPushButton::clicked, this, &QDialog::reject);
    resize(1100, 700);
}

TFOdaDurumRapor::~TFOdaDurumRapor() {
    for (kp::db::Dataset* ds : {&DMSTOK->QREZ, &DMSTOK->QYBERE, &DMSTOK->Q2})
        ds->close();
}

// F12 prints like the button; other keys go to QDialog, so Escape still rejects.
void TFOdaDurumRapor::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F12) {
        Yazdir();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TFOdaDurumRapor::Hazirla() {
    // The Imlec guard restores the cursor when Hazirla leaves, even if a query throws.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Imlec {
        ~Imlec() { QApplication::restoreOverrideCursor(); }
    } imlec;
    // Read again so a program date changed since the window opened is used.
    tarih_ = ProgramTarihi(*DMSTOK->bag);
    kp::db::Connection& bag = *DMSTOK->bag;
    r_ = OdaDurumHesapla(bag, tarih_);
    rakamlariGoster();
    const Params t{{QStringLiteral("T"), tarih_}};
    // Sums of amounts, which SQLite reports without a type.
    QDEPGELIR.setFieldKind(QStringLiteral("TOPLAM"), kp::db::ValueKind::Numeric);
    ADOQuery2.setFieldKind(QStringLiteral("ODAUCTL"), kp::db::ValueKind::Numeric);
    QDG.setFieldKind(QStringLiteral("TUTAR"), kp::db::ValueKind::Numeric);
    SorguAc(QDEPGELIR, DepartmanGelirSql(), t);
    SorguAc(QFCOMP, UcretsizKonukSql());
    SorguAc(ADOQuery2, TipKonukSql());
    const QString kalan = QStringLiteral("RCITAR<>:T AND DURUM='C'");
    // The shared BERABER and REZERVAS datasets get the same staying-on filter as the figures in
    // OdaDurumHesapla.
    DMSTOK->TabloAc(DMSTOK->QYBERE, QStringLiteral("BERABER"), kalan, t, {});
    DMSTOK->TabloAc(DMSTOK->QREZ, QStringLiteral("REZERVAS"), kalan, t, {});
    // QGRAFIK must be open before grafikDoldur walks it.
    SorguAc(QGRAFIK, OdaDurumGrafikSql(), OdaDurumParametreleri());
    grafikDoldur();
    const QDateTime simdi = QDateTime::currentDateTime();
    // The chart title uses the computer's current date and time, not the program date, and the
    // total room count from r_.
    DBChart1->chart()->setTitle(kp::ui::chartTitle(
        oturum().AktifKullanici.SirketAdi + QStringLiteral("\n") + simdi.date().toString(QStringLiteral("dd.MM.yyyy")) +
        QStringLiteral(" Saat: ") + simdi.time().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" Toplam Oda ; ") +
        QString::number(r_.T_ODA)));
    SorguAc(QDG, KasaGunToplamSql(), t);
}

void TFOdaDurumRapor::rakamlariGoster() {
    // The counts, as whole numbers.
    const std::pair<QLabel*, qint64> sayilar[] = {
        {ui.O_DOLU, r_.O_DOLU}, {ui.o_bos, r_.O_BOS}, {ui.o_ariza, r_.O_ARIZA}, {ui.T_ODA, r_.T_ODA},
        {ui.o_kirli, r_.O_KIRLI}, {ui.o_temiz, r_.O_TEMIZ}, {ui.OB_GELoda, r_.OB_GELODA},
        {ui.OB_GELkisi, r_.OB_GELKISI}, {ui.OB_GELcck, r_.OB_GELCCK}, {ui.OB_GIDoda, r_.OB_GIDODA},
        {ui.OB_GIDkisi, r_.OB_GIDKISI}, {ui.OB_GIDcck, r_.OB_GIDCCK}, {ui.OY_GELoda, r_.OY_GELODA},
        {ui.OY_GELkisi, r_.OY_GELKISI}, {ui.OY_GELcck, r_.OY_GELCCK}, {ui.OY_GIoda, r_.OY_GIODA},
        {ui.OY_GIkisi, r_.OY_GIKISI}, {ui.OY_GIcck, r_.OY_GICCK}, {ui.odasiz, r_.ODASIZ},
        {ui.odasizkisi, r_.ODASIZKISI}, {ui.F_kisi, r_.F_KISI}, {ui.t_kisi, r_.T_KISI}, {ui.t_cck, r_.T_CCK},
        {ui.k_toplam, r_.K_TOPLAM}};
    for (const auto& [kutu, n] : sayilar)
        kutu->setText(tamSayi(n));
    // Percentages go to whole numbers with half-to-even rounding: 37.50 shows 38 and 36.50 shows
    // 36.
    ui.o_yuzde->setText(r_.O_YUZDE.rounded(0, Para::Rounding::HalfEven).toString(0));
    ui.k_yuzde->setText(r_.K_YUZDE.rounded(0, Para::Rounding::HalfEven).toString(0));
    // The invoice total is rounded with Para's default mode; the room sales total keeps two
    // decimals.
    ui.K_FaTura->setText(r_.K_FATURA.rounded(0).toString(0));
    ui.G_ODA->setText(r_.G_ODA.toString(2));
}

void TFOdaDurumRapor::grafikDoldur() {
    // One slice per QGRAFIK row, sized by SAYI; etiketleriYaz then rewrites every label.
    Series1->clear();
    for (QGRAFIK.first(); !QGRAFIK.eof(); QGRAFIK.next())
        Series1->append(QGRAFIK.field(QStringLiteral("TUR")).asString(),
                        QGRAFIK.field(QStringLiteral("SAYI")).asDouble());
    Series1->setLabelsVisible(true);
    etiketleriYaz();
}

QString TFOdaDurumRapor::DilimEtiketi(int dilim) const {
    const QList<QPieSlice*> d = Series1->slices();
    // An index outside the slices gives an empty string.
    if (dilim < 0 || dilim >= d.size())
        return {};
    return d[dilim]->label();
}

void TFOdaDurumRapor::etiketleriYaz() {
    int i = 0;
    // Walks QGRAFIK in the order the slices were added, pairing row and slice by index, and stops
    // at whichever runs out first.
    for (QGRAFIK.first(); !QGRAFIK.eof() && i < Series1->count(); QGRAFIK.next(), ++i) {
        QPieSlice* s = Series1->slices().at(i);
        const QString tur = QGRAFIK.field(QStringLiteral("TUR")).asString();
        if (CBYUZDE->isChecked())
            s->setLabel(tur + QStringLiteral(" %") + QLocale(QLocale::Turkish).toString(s->percentage() * 100, 'f', 0));
        else
            s->setLabel(tur + QStringLiteral(" ") + QString::number(qint64(s->value())));
    }
    // New labels have new widths, so the pie is sized again.
    pastaBoyutla();
}

// The pie as large as the chart allows with every label in full beside it: a label stands
// outside its slice at the end of an arm, so the longest one sets the room left for the pie.
void TFOdaDurumRapor::pastaBoyutla() {
    const QRectF alan = DBChart1->chart()->plotArea();
    // Before layout the plot area is empty and nothing is changed.
    if (alan.isEmpty())
        return;
    qreal genislik = 0, yukseklik = 0, kol = 0;
    // Collects the widest label, the tallest line and the longest arm factor over all slices.
    for (const QPieSlice* s : Series1->slices()) {
        const QFontMetricsF fm(s->labelFont());
        genislik = std::max(genislik, fm.horizontalAdvance(s->label()));
        yukseklik = std::max(yukseklik, fm.height());
        kol = std::max(kol, s->labelArmLengthFactor());
    }
    // The arm length is a factor of the radius, hence the division: a 600 by 400 area with a
    // 150-wide, 20-high label and arm 0.15 gives min(150, 180) / 1.15, about 130.4.
    const qreal yaricap = std::min(alan.width() / 2 - genislik, alan.height() / 2 - yukseklik) / (1 + kol);
    // The pie size is a share of the smaller side: 2 times 130.4 over 400 is about 0.65; a
    // negative radius ends at 0.1.
    Series1->setPieSize(std::clamp(2 * yaricap / std::min(alan.width(), alan.height()), 0.1, 0.7));
}

void TFOdaDurumRapor::Yazdir() { RaporSec(YazdirmaIstegi(), this); }

RaporIstegi TFOdaDurumRapor::YazdirmaIstegi() {
    // Each call leaves exactly one row, filled from r_ and tarih_ as the last Hazirla, or
    // construction, left them.
    RXYAZDIR.emptyTable();
    RXYAZDIR.append();
    RXYAZDIR.setValue(QStringLiteral("TARIH"), tarih_);
    const QList<QPair<const char*, qint64>> sayilar{
        {"O_DOLU", r_.O_DOLU}, {"O_BOS", r_.O_BOS}, {"O_ARIZA", r_.O_ARIZA}, {"T_ODA", r_.T_ODA},
        {"O_KIRLI", r_.O_KIRLI}, {"O_TEMIZ", r_.O_TEMIZ}, {"OB_GELODA", r_.OB_GELODA},
        {"OB_GELKISI", r_.OB_GELKISI}, {"OB_GELCCK", r_.OB_GELCCK}, {"OB_GIDODA", r_.OB_GIDODA},
        {"OB_GIDKISI", r_.OB_GIDKISI}, {"OB_GIDCCK", r_.OB_GIDCCK}, {"OY_GELODA", r_.OY_GELODA},
        {"OY_GELKISI", r_.OY_GELKISI}, {"OY_GELCCK", r_.OY_GELCCK}, {"OY_GIODA", r_.OY_GIODA},
        {"OY_GIKISI", r_.OY_GIKISI}, {"OY_GICCK", r_.OY_GICCK}, {"T_KISI", r_.T_KISI},
        {"ODASIZ", r_.ODASIZ}, {"ODASIZKISI", r_.ODASIZKISI}, {"T_CCK", r_.T_CCK},
        {"K_TOPLAM", r_.K_TOPLAM}, {"F_KISI", r_.F_KISI}};
    for (const auto& [ad, n] : sayilar)
        RXYAZDIR.setValue(QString::fromLatin1(ad), Para::fromInt(n).toVariant());
    RXYAZDIR.setValue(QStringLiteral("O_YUZDE"), r_.O_YUZDE.toVariant());
    RXYAZDIR.setValue(QStringLiteral("K_YUZDE"), r_.K_YUZDE.toVariant());
    RXYAZDIR.setValue(QStringLiteral("G_ODA"), r_.G_ODA.toVariant());
    RXYAZDIR.setValue(QStringLiteral("K_FATURA"), r_.K_FATURA.toVariant());
    RXYAZDIR.post();
    const Params t{{QStringLiteral("T"), tarih_}};
    // Opened on the shared DMSTOK datasets for tarih_.
    SorguAc(DMSTOK->Q2, KalanKonukSql(), t);
    SorguAc(DMSTOK->q, QStringLiteral("SELECT SUM(GenelToplam) AS TOPLAM FROM EFATURA WHERE FaturaTarih = :T"), t);

    // Handed over open, as the templates may read it.
    if (!QBAKIYE.isOpen())
        QBAKIYE.open();
    RaporIstegi istek(QStringLiteral("DurumListesi"));
    istek.ogeYuksekligi = 45;
    istek.ekYukseklik = 81;
    // These strings are the names the templates use; AdOQuery2 differs in case from the member
    // ADOQuery2 and must stay as written.
    istek.kume(QStringLiteral("RXYAZDIR"), RXYAZDIR)
        .kume(QStringLiteral("QDG"), QDG)
        .kume(QStringLiteral("QBAKIYE"), QBAKIYE)
        .kume(QStringLiteral("QFCOMP"), QFCOMP)
        .kume(QStringLiteral("AdOQuery2"), ADOQuery2)
        .kume(QStringLiteral("QGRAFIK"), QGRAFIK)
        .kume(QStringLiteral("QDEPGELIR"), QDEPGELIR);
    return istek;
}
