/*
 * Builds print requests and takes them through the report chooser, preview and printer. A
 * RaporIstegi collects named datasets, each optionally cut to rows and columns, plus a filter
 * text. RaporHazirla finds the template in the user's rapor folder or the bundled resources. It
 * writes the session's option row and the title table, gathers every source and renders. RaporSec,
 * RaporYazdir and RaporOnIzle release the shared datasets (QCIKTI, QRaporSecenek, TFIRMA, the
 * static program date) through a local guard's destructor on every exit. TFCIKTI lists the RAPOR
 * rows of the request's key as radio buttons and previews the chosen one from the template file
 * named after its ID.
 */
#include "hotel/cikti.h"

#include "platform/db/dberror.h"
#include "platform/report/report.h"
#include "platform/report/template.h"
#include "platform/ui/data_grid.h"
#include "platform/sys/paths.h"
#include "platform/ui/messages.h"
#include "hotel/anapencere.h"
#include "hotel/dms.h"
#include "hotel/oturum.h"
#include "hotel/raporanahtarlari.h"
#include "hotel/raporduzenle.h"
#include "hotel/yardimci.h"

#include <QAbstractProxyModel>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QTableView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

using kp::db::Dataset;

// ---- the request ---------------------------------------------------------------------------------

RaporIstegi::RaporIstegi(const QString& anahtar_) : anahtar(anahtar_) {}

// Adds the whole dataset under the report name (no row list means every row); the request keeps
// only a pointer, so the dataset must outlive the printing.
RaporIstegi& RaporIstegi::kume(const QString& raporAdi, Dataset& ds) {
    kumeler.push_back({raporAdi, &ds, std::nullopt, {}});
    return *this;
}

// Like `kume`, but only the given source rows are printed; the filter text replaces any set
// earlier.
RaporIstegi& RaporIstegi::liste(const QString& raporAdi, Dataset& ds, const QVector<int>& satirlar,
                                const QString& filtre) {
    kumeler.push_back({raporAdi, &ds, satirlar, {}});
    filtreMetni = filtre;
    return *this;
}

// Applies to the set added last, so it is chained right after `kume` or `liste`; on a request with
// no sets it does nothing.
RaporIstegi& RaporIstegi::sutunlar(const QList<QPair<QString, QString>>& alanBaslik) {
    if (!kumeler.isEmpty())
        kumeler.last().sutunlar = alanBaslik;
    return *this;
}

RaporIstegi& RaporIstegi::filtre(const QString& filtre) {
    filtreMetni = filtre;
    return *this;
}

// Each row the view shows is unwrapped through every proxy layer back to its source row, in view
// order: a sort proxy showing source rows 3, 0, 1 gives {3, 0, 1}. Rows that map to an invalid
// index are left out.
QVector<int> GorunenSatirlar(const QAbstractItemModel& model) {
    QVector<int> out;
    const int n = model.rowCount();
    out.reserve(n);
    for (int r = 0; r < n; ++r) {
        QModelIndex idx = model.index(r, 0);
        // Proxies may be stacked (a filter over a sort), so unwrapping repeats until the index
        // belongs to a model that is no proxy.
        while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(idx.model()))
            idx = proxy->mapToSource(idx);
        if (idx.isValid())
            out << idx.row();
    }
    return out;
}

// Columns in on-screen order, paired as (field name, header caption); a logical column is taken as
// the field of the same position in the dataset, and hidden or out-of-range columns are skipped.
QList<QPair<QString, QString>> GorunenSutunlar(const QTableView& gorunum, const Dataset& ds) {
    QList<QPair<QString, QString>> out;
    const QAbstractItemModel* model = gorunum.model();
    const QHeaderView* baslik = gorunum.horizontalHeader();
    if (!model || !baslik)
        return out;
    const QStringList alanlar = ds.fieldNames();
    for (int gorsel = 0; gorsel < baslik->count(); ++gorsel) {
        const int mantiksal = baslik->logicalIndex(gorsel);
        if (baslik->isSectionHidden(mantiksal) || mantiksal < 0 || mantiksal >= alanlar.size())
            continue;
        out.append({alanlar.at(mantiksal), model->headerData(mantiksal, Qt::Horizontal).toString()});
    }
    return out;
}

// Starts from the dataset's object name mapped through the data module's report aliases. Example:
// with a key naming {"Liste", "Misafir"}, alias "misafir" returns "Misafir" in the key's spelling,
// and alias "X" returns "Liste". An unknown key, or one with no names, prints under the alias
// itself.
QString ListeRaporAdi(const QString& anahtar, const Dataset& ds) {
    const QString ad = ds.objectName();
    const QString takma = (DMSTOK && !ad.isEmpty()) ? DMSTOK->RaporAdlari().value(ad, ad) : ad;
    const RaporAnahtari* a = RaporAnahtariBul(anahtar);
    if (!a || a->adlar.isEmpty())
        return takma;
    // A name the key's templates read wins; any other dataset prints under the key's first name.
    for (const QString& n : a->adlar)
        if (!takma.isEmpty() && n.compare(takma, Qt::CaseInsensitive) == 0)
            return n;
    return a->adlar.first();
}

// Prints what the grid shows: its visible rows, visible columns and filter text. A window
// implementing RaporEkHazirlayici may add sets before the chooser opens. Without a dataset or the
// data module nothing happens.
void ListeYazdir(const QString& anahtar, kp::ui::DataGrid& g) {
    Dataset* ds = g.dataset();
    if (!ds || !DMSTOK)
        return;
    RaporIstegi istek(anahtar);
    istek.liste(ListeRaporAdi(anahtar, *ds), *ds, GorunenSatirlar(*g.model()), g.filterText())
        .sutunlar(GorunenSutunlar(*g.view(), *ds));
    if (auto* ek = dynamic_cast<RaporEkHazirlayici*>(g.window()))
        ek->RaporEkle(istek);
    RaporSec(istek, g.window());
}

// ---- hand-over ---------------------------------------------------------------------------------

namespace {
// Holds the program-date dataset opened without a main window, so it outlives RaporKaynaklari
// until rendering is done; RaporKaynaklariKapat releases it.
std::unique_ptr<Dataset>& programTarihi() {
    static std::unique_ptr<Dataset> d;
    return d;
}

// A printed list shows a guest's nationality as its country where its dataset carries the
// country beside the code: the grid's UYRUK column prints UYRUKADI under the grid's caption.
QList<QPair<QString, QString>> basilanSutunlar(const Dataset& ds, QList<QPair<QString, QString>> sutunlar) {
    if (ds.hasField(UyrukAdiAlani))
        for (auto& [alan, baslik] : sutunlar)
            if (alan.compare(QLatin1String("UYRUK"), Qt::CaseInsensitive) == 0)
                alan = UyrukAdiAlani;
    return sutunlar;
}
} // namespace


// Must run before rendering, since templates read these rows. An unknown key puts the filter into
// the option row and not into the title. The filter text fills ACIKLAMA only when the caller gave
// no ACIKLAMA of its own, and texts are cut to 150 characters.
void RaporSecenekYaz(const RaporIstegi& istek) {
    TDMSTOK& dm = *DMSTOK;
    const RaporAnahtari* a = RaporAnahtariBul(istek.anahtar);
    const bool secenekte = a ? a->filtreSecenekte : true;
    const bool baslikta = a ? a->filtreBaslikta : false;

    RaporSecenekDegerleri d = istek.secenek;
    if (istek.filtreMetni && secenekte && !d.ACIKLAMA)
        d.ACIKLAMA = istek.filtreMetni->left(150);

    // Reopened with the session key so this session's own option row is the one edited.
    Dataset& q = dm.QRaporSecenek;
    q.close();
    q.setParam(QStringLiteral("OTURUM"), OturumAnahtari());
    q.open();
    // Only values the request sets are written; the row is edited and posted only when at least
    // one is set.
    if (d.ACIKLAMA || d.ACIKLAMA1 || d.TARIH1 || d.TARIH2 || d.TOPLAM || d.TOPLAM1) {
        q.edit();
        if (d.ACIKLAMA)
            q.setValue(QStringLiteral("ACIKLAMA"), d.ACIKLAMA->left(150));
        if (d.ACIKLAMA1)
            q.setValue(QStringLiteral("ACIKLAMA1"), d.ACIKLAMA1->left(150));
        if (d.TARIH1)
            q.setValue(QStringLiteral("TARIH1"), *d.TARIH1);
        if (d.TARIH2)
            q.setValue(QStringLiteral("TARIH2"), *d.TARIH2);
        if (d.TOPLAM)
            q.setValue(QStringLiteral("TOPLAM"), d.TOPLAM->toDouble());
        if (d.TOPLAM1)
            q.setValue(QStringLiteral("TOPLAM1"), d.TOPLAM1->toDouble());
        q.post();
    }

    // The title table is emptied to one row. Its `secenek` takes the filter text when the key
    // shows it in the title, else `secenek1`. Example: filter "Oda 101" with baslikta and secenek1
    // "X" gives "Oda 101"; `secenek2` is set on its own.
    if ((istek.filtreMetni && baslikta) || istek.secenek1 || istek.secenek2) {
        Dataset& t = dm.TBLBASLIK;
        t.emptyTable();
        t.append();
        if (istek.filtreMetni && baslikta)
            t.setValue(QStringLiteral("secenek"), *istek.filtreMetni);
        else if (istek.secenek1)
            t.setValue(QStringLiteral("secenek"), *istek.secenek1);
        if (istek.secenek2)
            t.setValue(QStringLiteral("secenek2"), *istek.secenek2);
        t.post();
    }
}

// Sources are added in a fixed order: every data-module dataset under its report alias, then
// TTARIH, then the request's own sets.
kp::report::Sources RaporKaynaklari(const RaporIstegi& istek) {
    TDMSTOK& dm = *DMSTOK;
    kp::report::Sources s;
    const auto adlar = dm.RaporAdlari();
    for (auto it = adlar.begin(); it != adlar.end(); ++it)
        if (Dataset* ds = dm.VeriKumesi(it.key()))
            s.add(it.value(), *ds);
    if (anaform) {
        // The main window's program-date dataset, already open since the login.
        s.add(QStringLiteral("TTARIH"), anaform->TTARIH);
    } else if (dm.bag && dm.bag->isOpen()) {
        // Without the main window (a window opened on its own): the program date as stored.
        programTarihi() = std::make_unique<Dataset>(dm.bag);
        programTarihi()->setTable(QStringLiteral("PTARIH"));
        // A program date that cannot be read leaves TTARIH out instead of failing the report.
        try {
            programTarihi()->open();
            s.add(QStringLiteral("TTARIH"), *programTarihi());
        } catch (const kp::db::DbError&) {
        }
    }
    // The logged-in company's row.
    Dataset& firma = dm.TFIRMA;
    // The company row is queried afresh by the logged-in user's company name, opened only on an
    // open connection, and closed on a database error, so the report still renders without it.
    try {
        firma.close();
        firma.setSql(QStringLiteral("SELECT * FROM sirketler WHERE SirketAdi = :SIRKET"));
        firma.setParam(QStringLiteral("SIRKET"), oturum().AktifKullanici.SirketAdi);
        if (firma.connection() && firma.connection()->isOpen())
            firma.open();
    } catch (const kp::db::DbError&) {
        firma.close();
    }
    // Entries with no dataset are skipped; column lists are rewritten so a UYRUK column prints the
    // country name where the dataset has one.
    for (const RaporIstegi::Kume& k : istek.kumeler) {
        if (!k.ds)
            continue;
        if (k.satirlar)
            s.add(k.ad, *k.ds, *k.satirlar);
        else
            s.add(k.ad, *k.ds);
        if (!k.sutunlar.isEmpty())
            s.setColumns(k.ad, basilanSutunlar(*k.ds, k.sutunlar));
    }
    return s;
}

// Drops the program-date dataset and closes the option and company datasets; with no data module
// only the program date is dropped.
void RaporKaynaklariKapat() {
    programTarihi().reset();
    if (!DMSTOK)
        return;
    DMSTOK->QRaporSecenek.close();
    DMSTOK->TFIRMA.close();
}

// ---- templates ---------------------------------------------------------------------------------

QString SablonYolu(const QString& dosyaAdi) {
    // Looks first in the user's rapor folder under the name's stored casing, then among the
    // bundled ":/rapor" files compared case-insensitively; empty when neither has it.
    const QString klasor = kp::sys::Paths::filePath(QStringLiteral("rapor"));
    const QString dosya = kp::sys::Paths::matchCase(klasor, dosyaAdi);
    if (QFile::exists(dosya))
        return dosya;
    // The templates the program ships.
    const QDir gomulu(QStringLiteral(":/rapor"));
    for (const QString& ad : gomulu.entryList(QDir::Files))
        if (ad.compare(dosyaAdi, Qt::CaseInsensitive) == 0)
            return gomulu.filePath(ad);
    return {};
}

// Steps run in order: find the template, load it, write the option rows, gather sources, render. A
// template error is shown as a warning and a database failure through the failure dialog; both
// return false with `sonuc` not assigned.
bool RaporHazirla(const QString& dosyaAdi, const RaporIstegi& istek, kp::report::Document& sonuc) {
    const QString gosterilen = QStringLiteral("rapor/") + dosyaAdi;
    try {
        const QString yol = SablonYolu(dosyaAdi);
        if (yol.isEmpty())
            throw kp::report::TemplateError(kp::report::TemplateError::Kind::Missing, gosterilen, 0,
                                            QStringLiteral("Rapor şablonu bulunamadı: %1").arg(gosterilen));
        const kp::report::Template t = kp::report::Template::load(yol, gosterilen);
        RaporSecenekYaz(istek);
        sonuc = kp::report::render(t, RaporKaynaklari(istek));
        return true;
    } catch (const kp::report::TemplateError& e) {
        Uyari(e.text());
    } catch (const kp::db::DbError& e) {
        kp::ui::showDatabaseFailure(e);
    }
    return false;
}

// ---- entry points ------------------------------------------------------------------------------

void RaporSec(const RaporIstegi& istek, QWidget* parent) {
    // Its destructor runs on every way out of this function, closing the chooser's query and the
    // report sources.
    struct Kapat {
        ~Kapat() {
            if (DMSTOK)
                DMSTOK->QCIKTI.close();
            RaporKaynaklariKapat();
        }
    } kapat;
    TFCIKTI f(parent);
    f.Hazirla(istek);
    kp::ui::ModalScope kapsam;
    f.exec();
}

QStringList Yazicilar() { return kp::report::printerBackend().printers(); }

// Empty when the dialog is closed without choosing; otherwise the printer picked.
QString YaziciSor(QWidget* parent) {
    TFYaziciSec f(parent);
    kp::ui::ModalScope kapsam;
    if (f.exec() != QDialog::Accepted)
        return {};
    return f.cmbYazici->currentText();
}

// The printer is remembered per template file in the program settings' "Yazicilar" section.
// Example: the first print of "5.fr3" asks and stores the answer, and later prints go straight to
// it. Returns false on a template failure, a cancelled question or a failed print.
bool RaporYazdir(const QString& dosyaAdi, const RaporIstegi& istek) {
    struct Kapat {
        ~Kapat() { RaporKaynaklariKapat(); }
    } kapat;
    kp::report::Document doc;
    if (!RaporHazirla(dosyaAdi, istek, doc))
        return false;
    doc.setTitle(dosyaAdi);
    QString yazici = ProgramIniDeger(QStringLiteral("Yazicilar"), dosyaAdi, QString());
    // A remembered printer that is no longer installed is asked for again.
    if (!yazici.isEmpty() && !Yazicilar().contains(yazici))
        yazici.clear();
    if (yazici.isEmpty()) {
        yazici = YaziciSor(anaform);
        if (yazici.isEmpty())
            return false;
        ProgramIniYaz(QStringLiteral("Yazicilar"), dosyaAdi, yazici);
    }
    // The warning names the printer that refused.
    if (!kp::report::printerBackend().print(doc, yazici)) {
        Uyari(QStringLiteral("Yazdırılamadı: %1").arg(yazici));
        return false;
    }
    return true;
}

// The same preparation as printing, shown in the preview under the template's file name.
void RaporOnIzle(const QString& dosyaAdi, const RaporIstegi& istek, QWidget* parent) {
    struct Kapat {
        ~Kapat() { RaporKaynaklariKapat(); }
    } kapat;
    kp::report::Document doc;
    if (!RaporHazirla(dosyaAdi, istek, doc))
        return;
    doc.setTitle(dosyaAdi);
    kp::ui::ModalScope kapsam;
    kp::report::preview(doc, parent);
}

// The YAZICIBUL setting "1" prints straight to the remembered printer; any other value (default
// "0") opens the chooser.
void YazdirVeyaSec(const RaporIstegi& istek, const QString& dosyaAdi, QWidget* parent) {
    if (IniOku(QStringLiteral("YAZICIBUL"), QStringLiteral("0")) == QLatin1String("1"))
        RaporYazdir(dosyaAdi, istek);
    else
        RaporSec(istek, parent);
}

// ---- printer dialog -------------------------------------------------------------------------------

TFYaziciSec::TFYaziciSec(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFYaziciSec"));
    setWindowTitle(QStringLiteral("Yazici Secimi"));
    auto* l = new QVBoxLayout(this);
    auto* baslik = new QLabel(QStringLiteral("Yazici Secimi"), this);
    baslik->setObjectName(QStringLiteral("Panel1"));
    QFont f = baslik->font();
    f.setBold(true);
    baslik->setFont(f);
    l->addWidget(baslik);
    cmbYazici = new QComboBox(this);
    cmbYazici->setObjectName(QStringLiteral("cmbYazici"));
    cmbYazici->addItems(Yazicilar());
    if (cmbYazici->count() > 0)
        cmbYazici->setCurrentIndex(0);
    cmbYazici->setMinimumWidth(300);
    l->addWidget(cmbYazici);
    auto* b = new QHBoxLayout;
    BtnYazdir = new QPushButton(QStringLiteral("Yazdir"), this);
    BtnYazdir->setObjectName(QStringLiteral("BtnYazdir"));
    // With no printers installed the dialog cannot be accepted, by the button or by its handler,
    // so YaziciSor returns empty.
    BtnYazdir->setEnabled(cmbYazici->count() > 0);
    BtnYazdir->setDefault(true);
    BtnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    BtnKapat->setObjectName(QStringLiteral("BtnKapat"));
    b->addStretch();
    b->addWidget(BtnYazdir);
    b->addWidget(BtnKapat);
    l->addLayout(b);
    connect(BtnYazdir, &QPushButton::clicked, this, [this] {
        if (cmbYazici->count() > 0)
            accept();
    });
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject);
}

// ---- the chooser -------------------------------------------------------------------------------

TFCIKTI::TFCIKTI(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFCIKTI"));
    setWindowTitle(QStringLiteral("Çıktı Seçimi"));
    auto* l = new QVBoxLayout(this);
    P_BASLIK = new QLabel(this);
    P_BASLIK->setObjectName(QStringLiteral("P_BASLIK"));
    P_BASLIK->setAlignment(Qt::AlignCenter);
    P_BASLIK->setFrameShape(QFrame::Panel);
    P_BASLIK->setFrameShadow(QFrame::Raised);
    P_BASLIK->setMinimumHeight(32);
    QFont f = P_BASLIK->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() + 2);
    P_BASLIK->setFont(f);
    l->addWidget(P_BASLIK);

    auto* butonlar = new QHBoxLayout;
    BtnOnIzleme = new QPushButton(QStringLiteral("F12 Ön İzleme"), this);
    BtnOnIzleme->setObjectName(QStringLiteral("BtnOnIzleme"));
    BtnTasarim = new QPushButton(QStringLiteral("Tasarım Yap"), this);
    BtnTasarim->setObjectName(QStringLiteral("BtnTasarim"));
    BtnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    BtnKapat->setObjectName(QStringLiteral("BtnKapat"));
    butonlar->addWidget(BtnOnIzleme);
    butonlar->addWidget(BtnTasarim);
    butonlar->addStretch();
    butonlar->addWidget(BtnKapat);
    l->addLayout(butonlar);

    rapor_GRUP = new QGroupBox(QStringLiteral("Rapor Seçenekleri"), this);
    rapor_GRUP->setObjectName(QStringLiteral("rapor_GRUP"));
    // The layout is created empty here; Hazirla adds the option buttons to it.
    new QVBoxLayout(rapor_GRUP);
    l->addWidget(rapor_GRUP, 1);

    connect(BtnOnIzleme, &QPushButton::clicked, this, &TFCIKTI::OnIzleme);
    connect(BtnTasarim, &QPushButton::clicked, this, &TFCIKTI::TasarimYap);
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject);
    // F12 does what the preview button does.
    auto* f12 = new QShortcut(QKeySequence(Qt::Key_F12), this);
    connect(f12, &QShortcut::activated, this, &TFCIKTI::OnIzleme);
    setMinimumWidth(420);
}

TFCIKTI::~TFCIKTI() = default;

// Can run again on an open chooser (TasarimYap does), so the previous buttons are deleted first.
// `ogeler_` and `idler_` stay parallel by index. Each shown RAPOR row becomes one button labelled
// "ID: ACIKLAMA", with the separator and RAPOR name appended when asked: ID 7, ACIKLAMA "rez"
// gives "7: rez".
void TFCIKTI::Hazirla(const RaporIstegi& istek) {
    istek_ = istek;
    P_BASLIK->setText(istek.anahtar);
    for (QRadioButton* r : ogeler_)
        delete r;
    ogeler_.clear();
    idler_.clear();

    // The key is bound and compared the Turkish way, so "İptalListe" and "Ali'nin listesi" are
    // keys like any other.
    Dataset& q = DMSTOK->QCIKTI;
    q.close();
    q.clearParams();
    q.setSql(QStringLiteral("SELECT * FROM RAPOR WHERE TRFOLD(ACIKLAMA) = TRFOLD(:ANAHTAR) AND GOSTER = 1 "
                            "ORDER BY SIRA, ID"));
    q.setParam(QStringLiteral("ANAHTAR"), istek.anahtar);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        QString metin = q.field(QStringLiteral("ID")).asString() + QStringLiteral(": ")
            + q.field(QStringLiteral("ACIKLAMA")).asString();
        if (istek.raporAdiGoster)
            metin += istek.ayirici + q.field(QStringLiteral("RAPOR")).asString();
        auto* r = new QRadioButton(metin, rapor_GRUP);
        r->setObjectName(QStringLiteral("rapor_GRUP_%1").arg(ogeler_.size()));
        rapor_GRUP->layout()->addWidget(r);
        // Shown now, not when the event loop comes round: a chooser already on screen (back from
        // "Tasarım Yap") sizes itself below with its options counted.
        r->show();
        ogeler_ << r;
        idler_ << q.field(QStringLiteral("ID")).asInt();
    }
    // Leaves the query's cursor on the first row, which TasarimYap reads when no option is
    // checked.
    q.first();
    if (!ogeler_.isEmpty())
        ogeler_.first()->setChecked(true);
    // Height follows the option count: 3 options at ogeYuksekligi 25 and ekYukseklik 100 give a
    // group of at least 75 and a window of 175 before adjustSize.
    const int n = int(ogeler_.size());
    rapor_GRUP->setMinimumHeight(istek.ogeYuksekligi * n);
    resize(width(), istek.ogeYuksekligi * n + istek.ekYukseklik);
    adjustSize();
    // Designing is offered only to users with the RAPOR right.
    BtnTasarim->setEnabled(oturum().AktifKullanici.RAPOR);
}

QStringList TFCIKTI::Ogeler() const {
    QStringList out;
    for (const QRadioButton* r : ogeler_)
        out << r->text();
    return out;
}

// 0 when no option is checked, for example when the key has no shown RAPOR rows.
int TFCIKTI::SeciliId() const {
    for (int i = 0; i < ogeler_.size(); ++i)
        if (ogeler_[i]->isChecked())
            return idler_[i];
    return 0;
}

// The template is the file named after the selected row's ID (ID 12 gives "12.fr3"); the preview
// is titled with that row's RAPOR name, else the request's key.
void TFCIKTI::OnIzleme() {
    const int id = SeciliId();
    if (id == 0)
        return;
    Dataset& q = DMSTOK->QCIKTI;
    QString ad;
    if (q.isOpen() && q.locate(QStringLiteral("ID"), id))
        ad = q.field(QStringLiteral("RAPOR")).asString();
    kp::report::Document doc;
    if (!RaporHazirla(QString::number(id) + QStringLiteral(".fr3"), istek_, doc))
        return;
    doc.setTitle(ad.isEmpty() ? istek_.anahtar : ad);
    kp::ui::ModalScope kapsam;
    kp::report::preview(doc, this);
}

// Checks the RAPOR right again, as F12 and the button bypass nothing here. The editor gets the
// selected row's ACIKLAMA as key, or the request's key when there are no rows.
void TFCIKTI::TasarimYap() {
    if (!oturum().AktifKullanici.RAPOR)
        return;
    Dataset& q = DMSTOK->QCIKTI;
    if (!q.isOpen())
        return;
    if (const int id = SeciliId(); id != 0)
        q.locate(QStringLiteral("ID"), id);
    const QString anahtar = q.isEmpty() ? istek_.anahtar : q.field(QStringLiteral("ACIKLAMA")).asString();
    {
        TFRaporDuzenle f(this);
        f.Hazirla(anahtar, istek_);
        kp::ui::ModalScope kapsam;
        f.exec();
    }
    // The group as the editor left it.
    const int secili = SeciliId();
    Hazirla(istek_);
    for (int i = 0; i < idler_.size(); ++i)
        if (idler_[i] == secili)
            ogeler_[i]->setChecked(true);
}
