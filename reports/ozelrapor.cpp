/*
 * Lists the ".SQL" files of the report folder as report names, reads a file's text, and cuts it
 * into statements with a small scanner that respects quotes and comments. It refuses any text that
 * is not one reading statement, then runs the statement on a separate read-only connection inside
 * a transaction that is always rolled back. It copies the rows into the shared in-memory dataset
 * DMSTOK->QSorgu and guesses each column's kind from the values. The dialog TFRaporlar ties this
 * together: Listele fills the tree, choosing a node calls RaporAc, and Uygula, TumListe and Yazdir
 * act on the rows that RaporAc loaded.
 */
#include "reports/ozelrapor.h"

#include "platform/db/dialect.h"
#include "platform/sys/paths.h"
#include "platform/ui/data_grid.h"
#include "hotel/cikti.h"
#include "hotel/dms.h"
#include "hotel/oturum.h"

#include <QApplication>
#include "platform/ui/typed_boxes.h"
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlField>
#include <QSqlRecord>
#include <QSplitter>
#include <QStringDecoder>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <atomic>

using kp::db::DbError;
using kp::db::ValueKind;

namespace {
// Caption of the tree's single root node; the reports hang beneath it, and choosing the root
// itself opens nothing.
const QString KokDugum = QStringLiteral("Ozel raporlar");
// A value counts as a day only when it is exactly "dddd-dd-dd", so a text with a time part after
// the day never matches.
const QRegularExpression IsoTarih(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
} // namespace

QString OzelRaporKlasoru() {
    // The subfolder's letter case follows whatever already exists on disk, and mkpath creates it
    // on first use, so the list is simply empty rather than failing.
    const QString yol = kp::sys::Paths::matchCase(kp::sys::Paths::programFolder(), QStringLiteral("OzelRapor"));
    QDir().mkpath(yol);
    return yol;
}

QStringList OzelRaporlar(const QString& klasor) {
    QStringList adlar;
    // Entries come sorted by name without letter case, which fixes the order of the tree's
    // children; for example "Doluluk.sql" becomes the report "Doluluk".
    const QFileInfoList dosyalar = QDir(klasor).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& f : dosyalar)
        if (f.fileName().endsWith(QStringLiteral(".sql"), Qt::CaseInsensitive))
            adlar << f.fileName().section(QLatin1Char('.'), 0, 0);
    return adlar;
}

QString OzelRaporDosyasi(const QString& klasor, const QString& ad) {
    const QString aranan = ad + QStringLiteral(".SQL");
    const QStringList girdiler = QDir(klasor).entryList(QDir::Files);
    // The first entry whose name equals "<ad>.SQL" ignoring case wins, so "doluluk.sql" is found
    // for the name "Doluluk".
    for (const QString& g : girdiler)
        if (g.compare(aranan, Qt::CaseInsensitive) == 0)
            return QDir(klasor).filePath(g);
    return {};
}

QString OzelRaporMetni(const QString& yol) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Rapor dosyası okunamadı: ") + QFileInfo(yol).fileName());
    const QByteArray veri = f.readAll();
    // Only a byte-order mark selects another encoding; a file without one is read as UTF-8.
    if (auto bom = QStringConverter::encodingForData(veri)) {
        QStringDecoder cozucu(*bom);
        QString s = cozucu.decode(veri);
        // A leading U+FEFF left by the decoder would otherwise become part of the first
        // statement's text.
        if (s.startsWith(QChar(0xFEFF)))
            s.remove(0, 1);
        return s;
    }
    return QString::fromUtf8(veri);
}

namespace {

// One statement of a report text: its text (comments left out) and its words outside quotes,
// upper-cased, in order.
struct Ifade {
    QString metin;
    QStringList sozcukler;
};

// Single pass over the text: comments turn into one space, quoted runs are copied whole, ';'
// closes a statement, and unquoted words are also collected upper-cased for the checks.
QList<Ifade> ifadeleriTara(const QString& metin) {
    QList<Ifade> ifadeler;
    Ifade simdiki;
    // Trims the statement and keeps it only when something is left, so "SELECT 1;;" or a text of
    // only comments gives no empty statements.
    auto bitir = [&] {
        simdiki.metin = simdiki.metin.trimmed();
        if (!simdiki.metin.isEmpty())
            ifadeler << simdiki;
        simdiki = {};
    };
    const int n = int(metin.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = metin[i];
        const QChar s = i + 1 < n ? metin[i + 1] : QChar();
        // The loop stops on the newline itself; the continue steps past it, and the added space
        // keeps words on either side from joining.
        if (c == QLatin1Char('-') && s == QLatin1Char('-')) {
            while (i < n && metin[i] != QLatin1Char('\n'))
                ++i;
            simdiki.metin += QLatin1Char(' ');
            continue;
        }
        // An unclosed block comment swallows the rest of the text; otherwise i lands on the
        // closing '/', which the loop's step passes.
        if (c == QLatin1Char('/') && s == QLatin1Char('*')) {
            const int son = metin.indexOf(QStringLiteral("*/"), i + 2);
            i = son < 0 ? n : son + 1;
            simdiki.metin += QLatin1Char(' ');
            continue;
        }
        // Quoted text adds no words, so a literal such as 'DELETE' or a quoted identifier never
        // trips the write check.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const QChar kapanis = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            simdiki.metin += c;
            for (++i; i < n; ++i) {
                simdiki.metin += metin[i];
                if (metin[i] == kapanis) {
                    // A doubled closing quote, as in 'it''s', stays inside the run; a ']' is never
                    // doubled and always ends a bracket run.
                    if (kapanis != QLatin1Char(']') && i + 1 < n && metin[i + 1] == kapanis) {
                        simdiki.metin += metin[++i];
                        continue;
                    }
                    break;
                }
            }
            continue;
        }
        // The run from $tag$ to the next identical tag is copied unchanged, so a ';' inside a
        // function body does not split; without a closing tag it runs to the end.
        if (c == QLatin1Char('$')) {
            // PostgreSQL dollar quoting: $tag$ ... $tag$
            static const QRegularExpression etiket(QStringLiteral("\\G\\$[A-Za-z_]*\\$"));
            const auto m = etiket.match(metin, i);
            if (m.hasMatch()) {
                const QString e = m.captured();
                const int son = metin.indexOf(e, i + int(e.size()));
                const int bitis = son < 0 ? n : son + int(e.size());
                simdiki.metin += metin.mid(i, bitis - i);
                i = bitis - 1;
                continue;
            }
        }
        if (c == QLatin1Char(';')) {
            bitir();
            continue;
        }
        // A word starts with a letter or '_' and may continue with letters, digits, '_' or '$'; a
        // bare number such as 1 is copied character by character and gives no word.
        if (c.isLetter() || c == QLatin1Char('_')) {
            int son = i;
            while (son < n && (metin[son].isLetterOrNumber() || metin[son] == QLatin1Char('_') || metin[son] == QLatin1Char('$')))
                ++son;
            const QString sozcuk = metin.mid(i, son - i);
            simdiki.metin += sozcuk;
            simdiki.sozcukler << sozcuk.toUpper();
            i = son - 1;
            continue;
        }
        simdiki.metin += c;
    }
    bitir();
    return ifadeler;
}

// A statement that starts as a query can still write or lock: a WITH whose part changes rows,
// SELECT … INTO (a new table), FOR UPDATE / FOR SHARE (row locks).
bool yazanSozcukVar(const QStringList& sozcukler) {
    static const QStringList yazanlar{QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE"),
                                      QStringLiteral("MERGE"),  QStringLiteral("INTO"),   QStringLiteral("TRUNCATE")};
    // A bare word anywhere in the statement counts, even one used as a column name; quoting the
    // name keeps it out of the word list.
    for (int i = 0; i < sozcukler.size(); ++i) {
        if (yazanlar.contains(sozcukler[i]))
            return true;
        // FOR UPDATE is caught by UPDATE in the list above; FOR SHARE and FOR KEY SHARE are caught
        // here.
        if (sozcukler[i] == QLatin1String("FOR") && i + 1 < sozcukler.size() &&
            (sozcukler[i + 1] == QLatin1String("SHARE") || sozcukler[i + 1] == QLatin1String("KEY")))
            return true;
    }
    return false;
}

// The engine refused a write because the session only reads (PostgreSQL: "cannot execute …
// in a read-only transaction"; SQLite: query_only or a read-only file).
bool saltOkunurReddi(const QSqlError& hata, kp::db::Engine motor) {
    // On PostgreSQL the native code is the SQLSTATE, and 25006 is the state for a write attempted
    // in a read-only transaction.
    if (motor == kp::db::Engine::Postgres)
        return hata.nativeErrorCode() == QLatin1String("25006");
    bool sayi = false;
    const int kod = hata.nativeErrorCode().toInt(&sayi);
    return sayi && (kod & 0xff) == 8;   // SQLITE_READONLY and its extended codes
}

} // namespace

QStringList SqlIfadeleri(const QString& metin) {
    QStringList ifadeler;
    for (const Ifade& i : ifadeleriTara(metin))
        ifadeler << i.metin;
    return ifadeler;
}

QString OzelRaporDenetle(const QString& metin) {
    const QList<Ifade> ifadeler = ifadeleriTara(metin);
    if (ifadeler.isEmpty())
        return QStringLiteral("Rapor dosyasında sorgu yok.");
    if (ifadeler.size() > 1)
        return QStringLiteral("Rapor dosyasında yalnız bir sorgu bulunabilir.");
    const QStringList& sozcukler = ifadeler.first().sozcukler;
    const QString ilk = sozcukler.value(0);
    // The first word must start a reading statement: "EXPLAIN SELECT …" is refused, while "(SELECT
    // …)" passes because '(' is not a word.
    if ((ilk != QStringLiteral("SELECT") && ilk != QStringLiteral("WITH") && ilk != QStringLiteral("VALUES")) ||
        yazanSozcukVar(sozcukler))
        return YalnizOkuyanSorguMesaji;
    return {};
}

std::unique_ptr<kp::db::Connection> SaltOkunurBaglanti(const kp::db::Connection& bag) {
    // Qt connection names must be unique, so each call takes the next number: ozelrapor_1,
    // ozelrapor_2, and so on.
    static std::atomic<int> sayac{0};
    auto c = std::make_unique<kp::db::Connection>(QStringLiteral("ozelrapor_%1").arg(++sayac));
    kp::db::ConnectionSettings s = bag.settings();
    s.readOnly = true;
    c->setSettings(s);
    c->setTag(1);
    c->open();
    // query_only applies to this session only, so the program's main connection can still write.
    if (s.engine == kp::db::Engine::Sqlite)
        c->exec(QStringLiteral("PRAGMA query_only = 1"));
    return c;
}

namespace {

ValueKind turu(const QMetaType& t) {
    switch (t.id()) {
    // Bool joins the integer types, so a true/false column shows as 1/0.
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Bool:
        return ValueKind::Integer;
    case QMetaType::Double: case QMetaType::Float: return ValueKind::Float;
    case QMetaType::QDate: return ValueKind::Date;
    case QMetaType::QDateTime: return ValueKind::DateTime;
    default: return ValueKind::Text;
    }
}

// Runs a statement directly and turns a failure into DbError carrying the SQL text.
void ham(QSqlDatabase& db, const QString& sql) {
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw DbError(q.lastError().text(), sql);
}

} // namespace

void OzelRaporCalistir(kp::db::Connection& baglanti, const QString& metin, kp::db::Dataset& hedef) {
    const QString red = OzelRaporDenetle(metin);
    if (!red.isEmpty())
        throw DbError(red);
    // After the check above exactly one statement exists, so first() is always valid.
    const QString sql = SqlIfadeleri(metin).first();
    QSqlDatabase& db = baglanti.database();
    const bool pg = baglanti.engine() == kp::db::Engine::Postgres;
    // If BEGIN itself fails, the throw happens before GeriAl exists, so no ROLLBACK is sent.
    ham(db, pg ? QStringLiteral("BEGIN TRANSACTION READ ONLY") : QStringLiteral("BEGIN"));
    // The destructor rolls back on every way out, including each throw below, so nothing the
    // statement did ever persists.
    struct GeriAl {
        QSqlDatabase& db;
        ~GeriAl() { QSqlQuery(db).exec(QStringLiteral("ROLLBACK")); }
    } geriAl{db};
    QSqlQuery q(db);
    // Forward-only is enough because every row is copied once into satirlar before the dataset is
    // touched; the kind of a column needs all of its values first.
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    baglanti.countStatement();
    // A write that passed the word check but was stopped by the engine gets the same refusal text
    // as one caught before running.
    if (!q.exec(sql)) {
        if (saltOkunurReddi(q.lastError(), baglanti.engine()))
            throw DbError(YalnizOkuyanSorguMesaji);
        throw DbError(q.lastError().text(), sql);
    }
    // A statement that ran but returned no result set is refused as well, and its effects are
    // rolled back by GeriAl.
    if (!q.isSelect())
        throw DbError(YalnizOkuyanSorguMesaji);
    const QSqlRecord kayit = q.record();
    const int sutun = kayit.count();
    // Every value is held here until each column's kind is settled, so the query is read only
    // once.
    QVector<QVector<QVariant>> satirlar;
    while (q.next()) {
        QVector<QVariant> s(sutun);
        for (int i = 0; i < sutun; ++i)
            s[i] = q.value(i);
        satirlar.push_back(std::move(s));
    }
    QList<kp::db::MemoryField> alanlar;
    for (int i = 0; i < sutun; ++i) {
        ValueKind k = turu(kayit.field(i).metaType());
        // A column counts as dates only if at least one value is present and every non-null value
        // is a string of exactly ISO day form; a column of nulls stays as it was.
        if (k == ValueKind::Text || k == ValueKind::Integer) {
            // SQLite hands dates back as ISO text: a column whose every value is a date is one.
            bool tarih = false;
            for (const auto& s : satirlar) {
                if (s[i].isNull())
                    continue;
                if (s[i].metaType().id() != QMetaType::QString || !IsoTarih.match(s[i].toString()).hasMatch()) {
                    tarih = false;
                    break;
                }
                tarih = true;
            }
            if (tarih)
                k = ValueKind::Date;
        }
        // On PostgreSQL a column becomes Numeric when there is at least one row and every non-null
        // value looks like "-12.50"; a single "12" without a point keeps the whole column as text.
        if (k == ValueKind::Text && pg && kayit.field(i).metaType().id() == QMetaType::QString) {
            // NUMERIC columns come as text under high precision: keep them exact.
            bool sayi = !satirlar.isEmpty();
            for (const auto& s : satirlar)
                if (!s[i].isNull() && !QRegularExpression(QStringLiteral("^-?\\d+\\.\\d+$")).match(s[i].toString()).hasMatch()) {
                    sayi = false;
                    break;
                }
            if (sayi)
                k = ValueKind::Numeric;
        }
        // Columns without a name are numbered from 1, so an unnamed third column becomes "ALAN3".
        QString ad = kayit.fieldName(i);
        if (ad.isEmpty())
            ad = QStringLiteral("ALAN%1").arg(i + 1);
        // Numeric columns get two decimals; all other kinds get none.
        alanlar.push_back({ad, k, 0, k == ValueKind::Numeric ? 2 : 0});
        // Date columns are converted in place, reading the leading ten characters of each text
        // value as an ISO day.
        if (k == ValueKind::Date)
            for (auto& s : satirlar)
                if (!s[i].isNull() && s[i].metaType().id() != QMetaType::QDate)
                    s[i] = QDate::fromString(s[i].toString().left(10), Qt::ISODate);
    }
    // The dataset is rebuilt from scratch: no earlier filter, date range or field layout survives
    // a new report.
    hedef.close();
    hedef.setFiltered(false);
    hedef.setBaseFilter({});
    hedef.setMemoryFields(alanlar);
    hedef.open();
    {
        // Row by row unseen; the views get the rows at once below.
        const QSignalBlocker sessiz(hedef);
        // Null values are never set, so those fields stay empty in the posted row.
        for (const auto& s : satirlar) {
            hedef.append();
            for (int i = 0; i < sutun; ++i)
                if (!s[i].isNull())
                    hedef.setValue(alanlar[i].name, s[i]);
            hedef.post();
        }
    }
    // requery and first make the views pick up all rows at once, since the blocker above kept them
    // from hearing each append.
    hedef.requery();
    hedef.first();
}

// --- window --------------------------------------------------------------------------------------

TFRaporlar::TFRaporlar(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FRaporlar"));
    setWindowTitle(QStringLiteral("Raporlar"));
    auto* ana = new QVBoxLayout(this);
    pnlCapt = new QLabel(QStringLiteral("Raporlar"), this);
    pnlCapt->setObjectName(QStringLiteral("pnlCapt"));
    QFont f = pnlCapt->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    pnlCapt->setFont(f);
    ana->addWidget(pnlCapt);

    auto* bol = new QSplitter(this);
    lstRaporlar = new QTreeWidget(bol);
    lstRaporlar->setObjectName(QStringLiteral("lstRaporlar"));
    lstRaporlar->setHeaderHidden(true);
    lstRaporlar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstRaporlar->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* sag = new QWidget(bol);
    auto* sl = new QVBoxLayout(sag);
    sl->setContentsMargins(0, 0, 0, 0);
    PFiltre = new QWidget(sag);
    PFiltre->setObjectName(QStringLiteral("PFiltre"));
    auto* fl = new QHBoxLayout(PFiltre);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->addWidget(new QLabel(QStringLiteral("Tarih filtresi: "), PFiltre));
    // Both ends of the range start at today; the panel holding them stays hidden until a report
    // with a TARIH field is open.
    dtIlk = new kp::ui::DateBox(QDate::currentDate(), PFiltre);
    dtIlk->setObjectName(QStringLiteral("dtIlk"));
    dtSon = new kp::ui::DateBox(QDate::currentDate(), PFiltre);
    dtSon->setObjectName(QStringLiteral("dtSon"));
    for (kp::ui::DateBox* d : {dtIlk, dtSon}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        fl->addWidget(d);
    }
    auto* uygula = new QPushButton(QStringLiteral("Uygula"), PFiltre);
    uygula->setObjectName(QStringLiteral("btnUygula"));
    auto* tum = new QPushButton(QStringLiteral("Tüm liste"), PFiltre);
    tum->setObjectName(QStringLiteral("btnTumListe"));
    fl->addWidget(uygula);
    fl->addWidget(tum);
    PFiltreBaslik = new QLabel(PFiltre);
    PFiltreBaslik->setObjectName(QStringLiteral("PFiltreBaslik"));
    fl->addWidget(PFiltreBaslik, 1);
    PFiltre->setVisible(false);
    sl->addWidget(PFiltre);
    grid = new kp::ui::DataGrid(sag);
    grid->setObjectName(QStringLiteral("Grid"));
    grid->view()->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    grid->setFilterRowVisible(true);
    grid->setFilterPrompt(QStringLiteral("Arama İşlemi için tıklayınız."));
    sl->addWidget(grid, 1);
    bol->setStretchFactor(1, 1);
    ana->addWidget(bol, 1);

    PBekleme = new QLabel(QStringLiteral("Sorgulaniyor. Lutfen bekleyin"), this);
    PBekleme->setObjectName(QStringLiteral("PBekleme"));
    PBekleme->setAlignment(Qt::AlignCenter);
    PBekleme->setVisible(false);
    ana->addWidget(PBekleme);

    auto* alt = new QHBoxLayout;
    BTNYAZDIR = new QPushButton(QStringLiteral(" Yazdır"), this);
    BTNYAZDIR->setObjectName(QStringLiteral("BTNYAZDIR"));
    btnExceleAktar = new QPushButton(QStringLiteral("Excel'e Aktar"), this);
    btnExceleAktar->setObjectName(QStringLiteral("btnExceleAktar"));
    btnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    kp::ui::setUpCloseButton(btnKapat);
    alt->addWidget(BTNYAZDIR);
    alt->addWidget(btnExceleAktar);
    alt->addStretch();
    alt->addWidget(btnKapat);
    ana->addLayout(alt);

    // Only child items are reports; moving onto the root node does nothing.
    connect(lstRaporlar, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* oge) {
        if (oge && oge->parent())
            RaporAc(oge->text(0));
    });
    connect(uygula, &QPushButton::clicked, this, [this] { Uygula(); });
    connect(tum, &QPushButton::clicked, this, [this] { TumListe(); });
    connect(BTNYAZDIR, &QPushButton::clicked, this, [this] { Yazdir(); });
    connect(btnExceleAktar, &QPushButton::clicked, this, [this] { DMSTOK->ExceleAktar(*grid->view()); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    resize(1100, 650);
    // The tree is filled as soon as the window is built, so reports added to the folder later
    // appear only after another Listele.
    Listele();
}

TFRaporlar::~TFRaporlar() {
    // The grid is detached first so it holds no pointer into the shared dataset after this window
    // is gone.
    grid->setDataset(nullptr);
    // The shared query keeps no date range of this window's.
    if (DMSTOK)
        DMSTOK->QSorgu.setBaseFilter({});
}

void TFRaporlar::Listele() {
    lstRaporlar->clear();
    auto* kok = new QTreeWidgetItem(lstRaporlar, {KokDugum});
    for (const QString& ad : OzelRaporlar(OzelRaporKlasoru()))
        new QTreeWidgetItem(kok, {ad});
    lstRaporlar->expandAll();
}

void TFRaporlar::RaporAc(const QString& ad) {
    // Without the RAPOR right the choice is ignored silently, with no message.
    if (!oturum().AktifKullanici.RAPOR)
        return;
    const QString yol = OzelRaporDosyasi(OzelRaporKlasoru(), ad);
    if (yol.isEmpty()) {
        DMSTOK->Uyari(ad + QStringLiteral(" isimli rapor bulunamadi"));
        return;
    }
    pnlCapt->setText(ad);
    setEnabled(false);
    PBekleme->setVisible(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor, hides the waiting label and re-enables the window on every return,
    // including the error path.
    struct Geri {
        TFRaporlar* p;
        ~Geri() {
            QApplication::restoreOverrideCursor();
            p->PBekleme->setVisible(false);
            p->setEnabled(true);
        }
    } geri{this};
    kp::db::Dataset& ds = DMSTOK->QSorgu;
    // Detached before the run because OzelRaporCalistir rebuilds the fields of the dataset the
    // grid shows.
    grid->setDataset(nullptr);
    grid->clearFilter();
    PFiltreBaslik->clear();
    try {
        // The read-only connection is opened on the first report and reused for every later one
        // while the window lives.
        if (!baglanti_)
            baglanti_ = SaltOkunurBaglanti(*DMSTOK->bag);
        OzelRaporCalistir(*baglanti_, OzelRaporMetni(yol), ds);
    } catch (const std::exception& h) {
        // A Turkish sentence first, the engine's own text beneath it.
        ds.setBaseFilter({});
        // The failed report leaves the dataset closed, so Uygula and Yazdir return at once until
        // another report succeeds.
        ds.close();
        PFiltre->setVisible(false);
        const auto* vt = dynamic_cast<const DbError*>(&h);
        DMSTOK->Uyari(QStringLiteral("Rapor çalıştırılamadı:\r\n") + (vt ? vt->message() : QString::fromUtf8(h.what())));
        return;
    }
    grid->setDataset(&ds);
    grid->setColumns({});
    QTableView* v = grid->view();
    const QFontMetrics fm(v->font());
    // Each column is twice as wide as its header text, at least 80 and at most 400 pixels: a 60 px
    // header gives 120, a 250 px header gives 400.
    for (int i = 0; i < ds.fieldCount(); ++i) {
        const int c = grid->columnOf(ds.fieldNames().at(i));
        if (c >= 0)
            v->setColumnWidth(c, std::min(400, 2 * std::max(fm.horizontalAdvance(ds.fieldNames().at(i)), 40)));
    }
    // The date range is offered only when the result has a column named TARIH.
    PFiltre->setVisible(ds.hasField(QStringLiteral("TARIH")));
}

// The date range is the window's own condition on the report's rows, not a filter of the grid:
// the grid's filter stays as the user typed it, "Filtreyi Temizle" leaves the range in force, and
// the grid's filter text does not name the range (the caption of PFiltre does).
void TFRaporlar::Uygula() {
    kp::db::Dataset& ds = DMSTOK->QSorgu;
    if (!ds.isOpen() || !ds.hasField(QStringLiteral("TARIH")))
        return;
    const int c = ds.fieldIndex(QStringLiteral("TARIH"));
    const QDate ilk = dtIlk->date(), son = dtSon->date();
    // The column index is captured now; the condition stays valid because any new report replaces
    // this base filter.
    ds.setBaseFilter([c, ilk, son](const kp::db::Dataset& d, int satir) {
        // A row's day: a date, or the day of a time stamp.
        const QVariant v = d.rawValue(satir, c);
        // A time stamp counts by its day, so any time on the last chosen day is inside the range.
        const QDate gun = v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
        // Empty or unreadable days never match, and a first day after the last day leaves no rows.
        return gun.isValid() && gun >= ilk && gun <= son;
    });
    PFiltreBaslik->setText(ilk.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" - ") +
                           son.toString(QStringLiteral("dd.MM.yyyy")));
}

void TFRaporlar::TumListe() {
    DMSTOK->QSorgu.setBaseFilter({});
    PFiltreBaslik->clear();
}

void TFRaporlar::Yazdir() {
    kp::db::Dataset& ds = DMSTOK->QSorgu;
    if (!ds.isOpen())
        return;
    RaporIstegi istek(pnlCapt->text());
    // Only the rows and columns the grid currently shows go to print, so the typed filter and the
    // date range both apply.
    istek.liste(QStringLiteral("DBQSorgu"), ds, GorunenSatirlar(*grid->model()), grid->filterText())
        .sutunlar(GorunenSutunlar(*grid->view(), ds));
    // The printed description joins the grid's filter text with the range caption, which is empty
    // after "Tüm liste".
    istek.secenek.ACIKLAMA = grid->filterText() + QStringLiteral(" ") + PFiltreBaslik->text();
    RaporSec(istek, this);
}
