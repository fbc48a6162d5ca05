/*
 * Counts monthly occupancy grids in memory and shows them in a family of dialogs. AylikHesapla and
 * UyrukHesapla each read every stay row whose arrival-to-departure span meets the month in one
 * UNION ALL query. They spread each stay over day cells through ekle and sort the rows by Turkish
 * collation. AylikPencere holds the shared controls: a tab choice or "&Göster" sets ilk_, then
 * Goster calls the subclass's hesapla, which turns the result into the in-memory dataset TBL shown
 * by the grid. yazdir later sends TBL, with each window's own totals, to RaporSec, so printing
 * needs a finished run.
 */
#include "reports/aylikrapor.h"

#include "platform/ui/data_grid.h"
#include "platform/ui/tab_choice.h"
#include "rooms/odadurum.h"
#include "hotel/cikti.h"
#include "hotel/dms.h"

#include <QApplication>
#include <QCollator>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSpinBox>
#include <QTabBar>
#include <QTableView>
#include <QTime>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

using kp::db::Params;
using kp::db::ValueKind;

namespace {

// Tab captions in calendar order; tab index i stands for month i + 1 in ayiGoster and AySec.
const QStringList AyAdlari = {"OCAK", "ŞUBAT", "MART", "NİSAN", "MAYIS", "HAZİRAN",
                              "TEMMUZ", "AĞUSTOS", "EYLÜL", "EKİM", "KASIM", "ARALIK"};

// Tumu maps to an empty code, which callers read as "no DURUM filter"; each other option gives the
// single status letter rows must carry.
QString durumKodu(AylikSecenek s) {
    switch (s) {
    case AylikSecenek::Rezerv: return QStringLiteral("R");
    case AylikSecenek::Konaklama: return QStringLiteral("C");
    case AylikSecenek::Gidenler: return QStringLiteral("G");
    case AylikSecenek::Tumu: break;
    }
    return {};
}

// One source table of the union; beraber marks the companion tables, whose room type is read from
// ODATIPI rather than RODATIPNO.
struct Kaynak {
    const char* tablo;
    bool beraber;
};

// Null database values become an empty string, so a missing category or name groups under ""
// instead of a null key.
QString metin(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// Adds `miktar` to the cells of the days [bas, son] that lie in the month.
void ekle(QVector<qint64>& satir, const QDate& ilk, const QDate& bas, const QDate& son, qint64 miktar) {
    // Clamps the range to the row's days. With a 30-cell row, a stay from two days before the
    // month to day 2 gives a = day 1 and b = day 2, so cells 0 and 1 grow. A range wholly outside
    // leaves a after b and the loop adds nothing.
    const QDate a = std::max(bas, ilk);
    const QDate b = std::min(son, ilk.addDays(satir.size() - 1));
    for (QDate d = a; d <= b; d = d.addDays(1))
        satir[int(ilk.daysTo(d))] += miktar;
}

// Returns the row index of category k, appending k, a zero row of gunler cells and the index on
// first sight; liste, hucreler and sira must stay in step, because the one index addresses all
// three.
int kategoriSirasi(QStringList& liste, QVector<QVector<qint64>>& hucreler, QHash<QString, int>& sira,
                   const QString& k, int gunler) {
    auto it = sira.find(k);
    if (it != sira.end())
        return *it;
    liste.push_back(k);
    hucreler.push_back(QVector<qint64>(gunler, 0));
    sira.insert(k, int(liste.size()) - 1);
    return int(liste.size()) - 1;
}

// Sorts the categories and their rows together by the category text.
void sirala(QStringList& k, QVector<QVector<qint64>>& h, QVector<qint64>* toplam = nullptr) {
    // Sorts an index permutation instead of the lists, so the categories, their rows and the
    // optional totals can all be rebuilt in one order; stable_sort keeps first-seen order for
    // texts the collator calls equal.
    QVector<int> idx(k.size());
    std::iota(idx.begin(), idx.end(), 0);
    QCollator tr(QLocale(QLocale::Turkish, QLocale::Turkey));
    std::stable_sort(idx.begin(), idx.end(), [&](int a, int b) { return tr.compare(k[a], k[b]) < 0; });
    QStringList k2;
    QVector<QVector<qint64>> h2;
    QVector<qint64> t2;
    for (int i : idx) {
        k2.push_back(k[i]);
        h2.push_back(h[i]);
        if (toplam)
            t2.push_back((*toplam)[i]);
    }
    k = k2;
    h = h2;
    if (toplam)
        *toplam = t2;
}

} // namespace

// Builds one query for the month, then walks its rows once: each row finds its category row, adds
// its span to the cells and, for nights, feeds the per-guest-type counts; the categories are
// sorted at the end.
AylikTablo AylikHesapla(kp::db::Connection& bag, AylikSayim sayim, AylikKategori kategori, int yil,
                        int ay, AylikSecenek secenek, const std::function<void(const QString&)>& adim) {
    auto bildir = [&](const char* metin) {
        if (adim)
            adim(QString::fromUtf8(metin));
    };
    AylikTablo t;
    t.ilk = QDate(yil, ay, 1);
    t.gunSayisi = t.ilk.daysInMonth();
    const QDate son = t.ilk.addDays(t.gunSayisi - 1);
    QList<Kaynak> kaynaklar;
    // Board person counts read only the main stay tables; the other counts also read the companion
    // tables, so each companion is a row of its own.
    if (sayim == AylikSayim::PansiyonKisi)
        kaynaklar = {{"REZERVAS", false}, {"GIDEN", false}};
    else
        kaynaklar = {{"REZERVAS", false}, {"BERABER", true}, {"GIDEN", false}, {"GIDENBERABER", true}};

    const QString d = durumKodu(secenek);
    Params p{{QStringLiteral("ILK"), t.ilk}, {QStringLiteral("SON"), son}};
    if (!d.isEmpty())
        p.set(QStringLiteral("D"), d);
    QStringList parcalar;
    for (const Kaynak& k : kaynaklar) {
        QString kat;
        switch (kategori) {
        case AylikKategori::KonaklamaTipi: kat = QStringLiteral("UYE"); break;
        // Companion tables give the room type from ODATIPI, main tables from RODATIPNO; both are
        // selected AS K so the union has one category column.
        case AylikKategori::OdaTipi: kat = k.beraber ? QStringLiteral("ODATIPI") : QStringLiteral("RODATIPNO"); break;
        case AylikKategori::PansiyonTipi: kat = QStringLiteral("KONTIPI"); break;
        }
        // KISI is the row's KKKALACAK for board persons and the constant 1 otherwise, so a record
        // count adds one per stay.
        const QString kisi = (sayim == AylikSayim::PansiyonKisi) ? QStringLiteral("KKKALACAK") : QStringLiteral("1");
        // The WHERE keeps spans that overlap the month: departure not before the first day and
        // arrival not after the last; the DURUM clause is added only when an option other than
        // Tumu is chosen.
        parcalar << QStringLiteral("SELECT %1 AS K, UYE, ADSOYADI, RGTAR, RCITAR, %2 AS KISI FROM %3"
                                   " WHERE RCITAR >= :ILK AND RGTAR <= :SON%4")
                        .arg(kat, kisi, QString::fromLatin1(k.tablo),
                             d.isEmpty() ? QString() : QStringLiteral(" AND DURUM = :D"));
    }
    bildir("[0] Kayıtlar Aktarılıyor");
    QSqlQuery q = bag.select(parcalar.join(QStringLiteral(" UNION ALL ")), p);
    bildir("[1] Sorgu Oluşturuluyor");
    QHash<QString, int> sira;
    QHash<QString, QSet<QString>> adlar;
    const bool geceler = sayim == AylikSayim::Doluluk;
    bildir("[2] Hesaplanıyor");
    while (q.next()) {
        const QDate giris = SonucTarihi(bag, q.value(3));
        const QDate cikis = SonucTarihi(bag, q.value(4));
        const QString k = metin(q.value(0));
        // The category gets its row before the date check, so a row with an unreadable date still
        // shows its category, with zeros if nothing else counts there.
        const int i = kategoriSirasi(t.kategoriler, t.hucreler, sira, k, t.gunSayisi);
        if (!giris.isValid() || !cikis.isValid())
            continue;
        // Per guest type every row present after the first day counts, a same-day stay too.
        if (geceler && cikis > t.ilk) {
            const QString uye = metin(q.value(1));
            t.kayitSayisi[uye] += 1;
            adlar[uye].insert(metin(q.value(2)));
        }
        // From here on a stay must last at least one night; a same-day stay is counted in
        // kayitSayisi above but in no cell.
        if (cikis <= giris)
            continue;
        if (geceler) {
            // Nights run from the arrival day to the day before departure: arriving on day 3 and
            // leaving on day 5 fills days 3 and 4.
            ekle(t.hucreler[i], t.ilk, giris, cikis.addDays(-1), 1);
        } else {
            // Board cells count mornings, from the day after arrival to the departure day: the
            // same stay fills days 4 and 5, each with KISI, or with 1 when KISI is zero, null or
            // negative.
            const qint64 kisi = q.value(5).toLongLong();
            ekle(t.hucreler[i], t.ilk, giris.addDays(1), cikis, kisi > 0 ? kisi : 1);
        }
    }
    if (geceler)
        bildir("3- Kişi sayısı Toplanıyor");
    // farkliKisi is the number of distinct names per guest type, so two rows with one name count
    // once.
    for (auto it = adlar.cbegin(); it != adlar.cend(); ++it)
        t.farkliKisi[it.key()] = it.value().size();
    sirala(t.kategoriler, t.hucreler);
    return t;
}

QString UyrukGunSutunu(const QDate& gun) { return gun.toString(QStringLiteral("dd-MM")); }

// Counts two things in one pass: persons per nationality code over every status, and nights per
// country under the chosen option.
UyrukTablo UyrukHesapla(kp::db::Connection& bag, int yil, int ay, AylikSecenek secenek) {
    UyrukTablo t;
    t.ilk = QDate(yil, ay, 1);
    t.gunSayisi = t.ilk.daysInMonth();
    const QDate son = t.ilk.addDays(t.gunSayisi - 1);
    QHash<QString, QString> ulkeler;
    {
        // Maps code to country name; ORDER BY KOD with the contains check keeps the first name of
        // a repeated code, and null codes are skipped.
        QSqlQuery u = bag.select(QStringLiteral("SELECT KOD, ULKE FROM UYRUK ORDER BY KOD"));
        while (u.next())
            if (!u.value(0).isNull() && !ulkeler.contains(u.value(0).toString()))
                ulkeler.insert(u.value(0).toString(), metin(u.value(1)));
    }
    const QString d = durumKodu(secenek);
    QStringList parcalar;
    // No DURUM filter in SQL: the person counts need every status, so the option is applied in the
    // loop after them.
    for (const char* tablo : {"REZERVAS", "BERABER", "GIDEN", "GIDENBERABER"})
        parcalar << QStringLiteral("SELECT UYRUK, TCKIMLIK, KIMSERINO, DURUM, RGTAR, RCITAR FROM %1"
                                   " WHERE RGTAR <= :SON AND RCITAR >= :ILK")
                        .arg(QString::fromLatin1(tablo));
    QSqlQuery q = bag.select(parcalar.join(QStringLiteral(" UNION ALL ")),
                             {{QStringLiteral("ILK"), t.ilk}, {QStringLiteral("SON"), son}});
    QHash<QString, int> sira;
    struct Grup {
        qint64 toplam = 0;
        QSet<QString> anahtarlar;
    };
    QMap<QPair<QString, QString>, Grup> gruplar;
    while (q.next()) {
        const QVariant uyrukV = q.value(0);
        const QString uyruk = metin(uyrukV);
        // A code counts as known only when it is non-null and present in UYRUK.
        const bool varMi = !uyrukV.isNull() && ulkeler.contains(uyruk);
        // Persons: every status, also a stay that leaves on the first day.
        Grup& g = gruplar[{uyruk, varMi ? ulkeler.value(uyruk) : QString()}];
        // Groups are keyed by code and country name, the name empty for an unknown code, and
        // toplam counts every row of the group.
        g.toplam += 1;
        // Codes "TC" and "1" are told apart by TCKIMLIK, all others by KIMSERINO; a null key adds
        // to toplamKisi but not to the distinct count.
        const QVariant anahtar = (uyruk == QStringLiteral("TC") || uyruk == QStringLiteral("1")) ? q.value(1) : q.value(2);
        if (!anahtar.isNull())
            g.anahtarlar.insert(anahtar.toString());

        if (!d.isEmpty() && metin(q.value(3)) != d)
            continue;
        const QDate giris = SonucTarihi(bag, q.value(4));
        const QDate cikis = SonucTarihi(bag, q.value(5));
        // A stay leaving on the first day or earlier has no night in the month; skipping it before
        // kategoriSirasi keeps countries without nights out of the grid.
        if (!giris.isValid() || !cikis.isValid() || cikis <= giris || cikis <= t.ilk)
            continue;
        // Unknown or null codes pool under BilinmeyenUlke in the night grid, though the person
        // list keeps each code apart.
        const QString ulke = varMi ? ulkeler.value(uyruk) : BilinmeyenUlke;
        const int i = kategoriSirasi(t.ulkeler, t.geceler, sira, ulke, t.gunSayisi);
        ekle(t.geceler[i], t.ilk, giris, cikis.addDays(-1), 1);
    }
    // Totals are summed before sorting so that sirala can reorder them with their rows.
    for (const auto& satir : t.geceler) {
        qint64 n = 0;
        for (qint64 v : satir)
            n += v;
        t.toplam.push_back(n);
    }
    sirala(t.ulkeler, t.geceler, &t.toplam);
    // kisiler comes out in QMap key order: by code, then by country name.
    for (auto it = gruplar.cbegin(); it != gruplar.cend(); ++it)
        t.kisiler.push_back({it.key().first, it.key().second, it.value().toplam, qint64(it.value().anahtarlar.size())});
    return t;
}

// --- windows -----------------------------------------------------------------------------------

namespace {

// Fills the grid table: ID, the category field, A1..A31 (empty cells null).
void tabloyaYaz(kp::db::Dataset& tbl, const QString& kategoriAlani, const QStringList& kategoriler,
                const QVector<QVector<qint64>>& hucreler) {
    // Always 31 day fields whatever the month, so a shorter month leaves its last fields null;
    // gunSutunlari shows only the month's days.
    QList<kp::db::MemoryField> alanlar{{QStringLiteral("ID"), ValueKind::Integer},
                                       {kategoriAlani, ValueKind::Text, 50}};
    for (int n = 1; n <= 31; ++n)
        alanlar.push_back({QStringLiteral("A%1").arg(n), ValueKind::Integer});
    // The dataset is closed and rebuilt with these fields on every run.
    tbl.close();
    tbl.setMemoryFields(alanlar);
    tbl.open();
    for (int i = 0; i < kategoriler.size(); ++i) {
        tbl.append();
        tbl.setValue(QStringLiteral("ID"), i + 1);
        tbl.setValue(kategoriAlani, kategoriler[i]);
        // Zero cells are left unset, so the grid shows them blank rather than 0.
        for (int g = 0; g < hucreler[i].size(); ++g)
            if (hucreler[i][g] != 0)
                tbl.setValue(QStringLiteral("A%1").arg(g + 1), hucreler[i][g]);
        tbl.post();
    }
    // Leaves the cursor on the first row for the grid.
    tbl.first();
}

// Shows the category column and A1 to An for the month's n days, each captioned with its date; the
// footer counts categories and sums every day.
void gunSutunlari(kp::ui::DataGrid* grid, const QString& kategoriAlani, const QString& baslik,
                  const QDate& ilk) {
    QStringList sutunlar{kategoriAlani};
    grid->setCaption(kategoriAlani, baslik);
    for (int n = 1; n <= ilk.daysInMonth(); ++n) {
        const QString a = QStringLiteral("A%1").arg(n);
        sutunlar << a;
        grid->setCaption(a, ilk.addDays(n - 1).toString(QStringLiteral("dd.MM.yyyy")));
    }
    grid->setColumns(sutunlar);
    grid->setFooterCount(kategoriAlani);
    for (int n = 1; n <= ilk.daysInMonth(); ++n)
        grid->setFooterSum(QStringLiteral("A%1").arg(n));
}

// Total beds over all rooms, sent as the print's TOPLAM.
kp::Para yatakToplami() {
    return kp::Para::fromVariant(DMSTOK->bag->scalar(QStringLiteral("SELECT SUM(YATAKSAY) FROM ODAOZELLIK")));
}

} // namespace

AylikPencere::AylikPencere(QWidget* parent) : QDialog(parent) {
    auto* ana = new QVBoxLayout(this);
    sayfa = new QTabBar(this);
    sayfa->setObjectName(QStringLiteral("sayfa"));
    sayfa->setToolTip(QStringLiteral("Seçili Ay Hareketlerini Listeler."));
    for (const QString& a : AyAdlari)
        sayfa->addTab(a);
    ana->addWidget(sayfa);

    auto* bar = new QHBoxLayout;
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setRange(1990, 2100);
    SpinEdit1->setValue(QDate::currentDate().year());
    bar->addWidget(SpinEdit1);
    RadioGroup1 = new QWidget(this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    auto* rg = new QHBoxLayout(RadioGroup1);
    rg->setContentsMargins(0, 0, 0, 0);
    rg->addWidget(new QLabel(QStringLiteral("Seçenek:"), RadioGroup1));
    // The button order must match AylikSecenek's order, because Secenek turns the checked index
    // straight into the enum.
    for (const char* s : {"Tümü", "Rezerv.", "Konaklama", "Gidenler"}) {
        auto* r = new QRadioButton(QString::fromUtf8(s), RadioGroup1);
        rg->addWidget(r);
        secenekler << r;
    }
    // Tumu is checked at start, so no status filter applies until another option is picked.
    secenekler.first()->setChecked(true);
    bar->addWidget(RadioGroup1);
    TUR = new QComboBox(this);
    TUR->setObjectName(QStringLiteral("TUR"));
    bar->addWidget(TUR);
    button2 = new QPushButton(QStringLiteral("&Göster"), this);
    button2->setObjectName(QStringLiteral("button2"));
    BTNYAZDIR = new QPushButton(QStringLiteral("F12 Yazdır"), this);
    BTNYAZDIR->setObjectName(QStringLiteral("BTNYAZDIR"));
    BTNEXCEL = new QPushButton(QStringLiteral("Ecxel Aktar"), this);
    BTNEXCEL->setObjectName(QStringLiteral("BTNEXCEL"));
    bkapat = new QPushButton(QStringLiteral("Kapat"), this);
    bkapat->setObjectName(QStringLiteral("bkapat"));
    for (QPushButton* b : {button2, BTNYAZDIR, BTNEXCEL})
        bar->addWidget(b);
    bar->addStretch();
    bar->addWidget(bkapat);
    ana->addLayout(bar);

    Grid = new kp::ui::DataGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->view()->setObjectName(QStringLiteral("K_"));
    Grid->setFilterRowVisible(true);
    ana->addWidget(Grid, 1);
    durum = new QLabel(this);
    durum->setObjectName(QStringLiteral("durum"));
    ana->addWidget(durum);

    // Whichever way the tab moves (a click, the arrow keys, the wheel, AySec), its month is
    // counted once, so the grid always shows the month its tab names.
    kp::ui::onTabChosen(sayfa, this, [this](int i) { ayiGoster(i + 1); }, kp::ui::CurrentTabClick::Chooses);
    connect(button2, &QPushButton::clicked, this, [this] { Goster(); });
    connect(BTNYAZDIR, &QPushButton::clicked, this, [this] { Yazdir(); });
    connect(BTNEXCEL, &QPushButton::clicked, this, [this] { DMSTOK->ExceleAktar(*Grid->view()); });
    connect(bkapat, &QPushButton::clicked, this, &QDialog::reject);
    resize(1200, 650);
}

// Falls back to Tumu when no button is checked.
AylikSecenek AylikPencere::Secenek() const {
    for (int i = 0; i < secenekler.size(); ++i)
        if (secenekler[i]->isChecked())
            return AylikSecenek(i);
    return AylikSecenek::Tumu;
}

void AylikPencere::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Only the first show chooses the current month's tab, which runs the count through
    // onTabChosen; later shows keep what was on screen.
    if (!gosterildi_) {
        gosterildi_ = true;
        AySec(QDate::currentDate().month());
    }
}

void AylikPencere::keyPressEvent(QKeyEvent* e) {
    // F12 prints and is not passed on to QDialog.
    if (e->key() == Qt::Key_F12) {
        Yazdir();
        return;
    }
    QDialog::keyPressEvent(e);
}

void AylikPencere::AySec(int ay) { kp::ui::chooseTab(sayfa, ay - 1); }

void AylikPencere::ayiGoster(int ay) {
    // A tab choice always takes the year shown in SpinEdit1 at that moment.
    ilk_ = QDate(SpinEdit1->value(), ay, 1);
    Goster();
}

void AylikPencere::Goster() {
    // Before any tab choice ilk_ is invalid, so the month comes from the current tab.
    if (!ilk_.isValid())
        ilk_ = QDate(SpinEdit1->value(), sayfa->currentIndex() + 1, 1);
    // Only windows with gosterdeYil_ pick up a changed year here; the others keep ilk_'s year
    // until a tab is chosen.
    if (gosterdeYil_ && ilk_.year() != SpinEdit1->value())
        ilk_ = QDate(SpinEdit1->value(), ilk_.month(), 1);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The caption is saved to be put back on failure; on success it stays as the run left it.
    const QString baslik = windowTitle();
    if (ilerlemeli_)
        setWindowTitle(QStringLiteral("Lütfen Bekleyin. Hesaplanıyor"));
    QElapsedTimer sure;
    sure.start();
    try {
        hesapla();
        if (ilerlemeli_)
            Adim(QStringLiteral("İşlem Bitti"));
        // The elapsed time shows as minutes, seconds and milliseconds; hours are not shown.
        if (sureIpucu_)
            durum->setToolTip(QStringLiteral("Toplam Süre: ") +
                              QTime(0, 0).addMSecs(int(sure.elapsed())).toString(QStringLiteral("mm:ss:zzz")));
    } catch (const std::exception& h) {
        // Closing TBL makes Yazdir do nothing until a later run succeeds; cursor, status and
        // caption are put back before the warning.
        TBL.close();
        QApplication::restoreOverrideCursor();
        durum->setText(QString());
        setWindowTitle(baslik);
        DMSTOK->Uyari(QStringLiteral("Hata:") + QString::fromUtf8(h.what()));
        return;
    }
    QApplication::restoreOverrideCursor();
}

void AylikPencere::Adim(const QString& metin) {
    durum->setText(metin);
    if (AdimIzleyici)
        AdimIzleyici(metin);
    // repaint draws the text at once, because the count runs without returning to the event loop.
    durum->repaint();
}

void AylikPencere::Yazdir() {
    // TBL is opened only by a run, so printing before the first run does nothing.
    if (!TBL.isOpen())
        return;
    yazdir();
}

// The print's common part: the grid's rows and filter under "AYLIKTBL".
static RaporIstegi aylikIstek(const QString& anahtar, AylikPencere& p) {
    // Only the rows left by the grid's filter and the visible columns go to the print, with the
    // filter text; TARIH1 is the counted month's first day.
    RaporIstegi istek(anahtar);
    istek.liste(QStringLiteral("AYLIKTBL"), p.TBL, GorunenSatirlar(*p.Grid->model()), p.Grid->filterText())
        .sutunlar(GorunenSutunlar(*p.Grid->view(), p.TBL));
    istek.secenek.TARIH1 = p.IlkGun();
    return istek;
}

// --- nights per guest type or room type -----------------------------------------------------------

TFAylikDolRapor::TFAylikDolRapor(QWidget* parent) : AylikPencere(parent) {
    setObjectName(QStringLiteral("FAylikDolRapor"));
    setWindowTitle(QStringLiteral("Aylık Oda Durumu"));
    // Index 0 counts guest types and index 1 room types, as hesapla reads it.
    TUR->addItems({QStringLiteral("Konaklama Tipi"), QStringLiteral("Oda Tipi")});
    sureIpucu_ = true;
    // Both per-guest-type sets share SAYI and UYE fields and are refilled by each run.
    for (kp::db::Dataset* ds : {&KayitSayisi, &FKisiTopla})
        ds->setMemoryFields({{QStringLiteral("SAYI"), ValueKind::Integer}, {QStringLiteral("UYE"), ValueKind::Text, 20}});
}

void TFAylikDolRapor::hesapla() {
    const bool odaTipi = TUR->currentIndex() == 1;
    const AylikTablo t = AylikHesapla(*DMSTOK->bag, AylikSayim::Doluluk,
                                      odaTipi ? AylikKategori::OdaTipi : AylikKategori::KonaklamaTipi,
                                      ilk_.year(), ilk_.month(), Secenek(), [this](const QString& m) { Adim(m); });
    const QString alan = odaTipi ? QStringLiteral("OdaTip") : QStringLiteral("Fkod");
    tabloyaYaz(TBL, alan, t.kategoriler, t.hucreler);
    Grid->setDataset(&TBL);
    gunSutunlari(Grid, alan, odaTipi ? QStringLiteral("Odatip") : QStringLiteral("Konaklama Tipi"), ilk_);
    // Rewrites a two-field set from a map, one row per guest type in key order.
    auto doldur = [](kp::db::Dataset& ds, const QMap<QString, qint64>& m) {
        ds.emptyTable();
        for (auto it = m.cbegin(); it != m.cend(); ++it) {
            ds.append();
            ds.setValue(QStringLiteral("SAYI"), it.value());
            ds.setValue(QStringLiteral("UYE"), it.key());
            ds.post();
        }
        ds.first();
    };
    doldur(KayitSayisi, t.kayitSayisi);
    doldur(FKisiTopla, t.farkliKisi);
    setWindowTitle(QStringLiteral("Aylık Forecast Listesi"));
}

void TFAylikDolRapor::yazdir() {
    RaporIstegi istek = aylikIstek(QStringLiteral("AYLIKLISTE"), *this);
    // Besides the grid, the print gets the total beds, the month's day count and the first day as
    // dd.MM.yyyy without its two day digits.
    istek.secenek.TOPLAM = yatakToplami();
    istek.secenek.TOPLAM1 = kp::Para::fromInt(ilk_.daysInMonth());
    istek.secenek.ACIKLAMA1 = ilk_.toString(QStringLiteral("dd.MM.yyyy")).mid(2);
    istek.kume(QStringLiteral("KayitSayisi"), KayitSayisi).kume(QStringLiteral("FKisiTopla"), FKisiTopla);
    RaporSec(istek, this);
}

// --- board types ------------------------------------------------------------------------------------

TFAylikPan::TFAylikPan(QWidget* parent) : TFAylikPan(AylikSayim::PansiyonKisi, parent) {}

// The counting mode picks the object name, the report key in yazdir and, through AylikHesapla,
// what each cell holds.
TFAylikPan::TFAylikPan(AylikSayim sayim, QWidget* parent) : AylikPencere(parent), sayim_(sayim) {
    setObjectName(sayim == AylikSayim::PansiyonKisi ? QStringLiteral("FAylikPan") : QStringLiteral("FAylikYeniPan"));
    setWindowTitle(QStringLiteral("Aylık Pansiyon Raporu"));
    BTNYAZDIR->setObjectName(QStringLiteral("BTNYAZIDR"));
    TUR->addItem(QStringLiteral("PANTIPI"));
}

void TFAylikPan::hesapla() {
    // Board rows come from KONTIPI; sayim_ decides between persons and records.
    const AylikTablo t = AylikHesapla(*DMSTOK->bag, sayim_, AylikKategori::PansiyonTipi, ilk_.year(),
                                      ilk_.month(), Secenek(), [this](const QString& m) { Adim(m); });
    tabloyaYaz(TBL, QStringLiteral("KONTIPI"), t.kategoriler, t.hucreler);
    Grid->setDataset(&TBL);
    gunSutunlari(Grid, QStringLiteral("KONTIPI"), QStringLiteral("KONTIPI"), ilk_);
    setWindowTitle(QStringLiteral(" "));
}

void TFAylikPan::yazdir() {
    RaporIstegi istek = aylikIstek(sayim_ == AylikSayim::PansiyonKisi ? QStringLiteral("AYLIKPANTIPI")
                                                                       : QStringLiteral("AylikYeniPanTIPI"),
                                   *this);
    istek.secenek.ACIKLAMA1 = ilk_.toString(QStringLiteral("MM.yyyy"));
    RaporSec(istek, this);
}

// Counts stay records per morning instead of persons.
TFAylikYeniPan::TFAylikYeniPan(QWidget* parent) : TFAylikPan(AylikSayim::PansiyonKayit, parent) {}

// --- nights per country ---------------------------------------------------------------------------------

TFAylikUyruk::TFAylikUyruk(QWidget* parent) : AylikPencere(parent) {
    setObjectName(QStringLiteral("FAylikUyruk"));
    setWindowTitle(QStringLiteral("Aylık Uyruk Raporu"));
    TUR->addItem(QStringLiteral("Uyruk"));
    // This window re-reads the year on "&Göster" and shows no step texts or waiting caption.
    gosterdeYil_ = true;
    ilerlemeli_ = false;
    KisiTopla.setMemoryFields({{QStringLiteral("UYRUK"), ValueKind::Text, 30},
                               {QStringLiteral("ULKE"), ValueKind::Text, 100},
                               {QStringLiteral("TOPLAMKISI"), ValueKind::Integer},
                               {QStringLiteral("FARKLIKISI"), ValueKind::Integer}});
}

// Builds its own table instead of tabloyaYaz: day fields named dd-MM for only the month's days,
// every cell written including zeros, and a TOPLAM column.
void TFAylikUyruk::hesapla() {
    const UyrukTablo t = UyrukHesapla(*DMSTOK->bag, ilk_.year(), ilk_.month(), Secenek());
    QList<kp::db::MemoryField> alanlar{{QStringLiteral("ULKE"), ValueKind::Text, 100}};
    QStringList sutunlar{QStringLiteral("ULKE")};
    for (int g = 0; g < t.gunSayisi; ++g) {
        alanlar.push_back({UyrukGunSutunu(t.ilk.addDays(g)), ValueKind::Integer});
        sutunlar << UyrukGunSutunu(t.ilk.addDays(g));
    }
    alanlar.push_back({QStringLiteral("TOPLAM"), ValueKind::Integer});
    sutunlar << QStringLiteral("TOPLAM");
    TBL.close();
    TBL.setMemoryFields(alanlar);
    TBL.open();
    for (int i = 0; i < t.ulkeler.size(); ++i) {
        TBL.append();
        TBL.setValue(QStringLiteral("ULKE"), t.ulkeler[i]);
        for (int g = 0; g < t.gunSayisi; ++g)
            TBL.setValue(UyrukGunSutunu(t.ilk.addDays(g)), t.geceler[i][g]);
        TBL.setValue(QStringLiteral("TOPLAM"), t.toplam[i]);
        TBL.post();
    }
    TBL.first();
    Grid->setDataset(&TBL);
    Grid->setColumns(sutunlar);
    Grid->setFooterCount(QStringLiteral("ULKE"));
    // Each day column and TOPLAM get a footer sum; ULKE gets a row count.
    for (int i = 1; i < sutunlar.size(); ++i)
        Grid->setFooterSum(sutunlar[i]);
    // KisiTopla is refilled from kisiler, one row per code and country name.
    KisiTopla.emptyTable();
    for (const UyrukTablo::Kisi& k : t.kisiler) {
        KisiTopla.append();
        KisiTopla.setValue(QStringLiteral("UYRUK"), k.uyruk);
        KisiTopla.setValue(QStringLiteral("ULKE"), k.ulke);
        KisiTopla.setValue(QStringLiteral("TOPLAMKISI"), k.toplamKisi);
        KisiTopla.setValue(QStringLiteral("FARKLIKISI"), k.farkliKisi);
        KisiTopla.post();
    }
    KisiTopla.first();
    durum->setText(QStringLiteral(" "));
}

void TFAylikUyruk::yazdir() {
    RaporIstegi istek = aylikIstek(QStringLiteral("AYLIKUYRUK"), *this);
    istek.secenek.TOPLAM = yatakToplami();
    // TOPLAM1 here is the number of rooms, while the nights window sends the month's day count.
    istek.secenek.TOPLAM1 = kp::Para::fromVariant(DMSTOK->bag->scalar(QStringLiteral("SELECT COUNT(*) FROM ODAOZELLIK")));
    istek.secenek.ACIKLAMA1 = ilk_.toString(QStringLiteral("MM.yyyy"));
    istek.kume(QStringLiteral("FKisiTopla"), KisiTopla);
    RaporSec(istek, this);
}
