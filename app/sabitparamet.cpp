/*
 * Edits the shared user dataset qkullanici through a grid, three text boxes and one check box per
 * rights column. A user edit calls duzenlemeyeAl, which moves the current row into Edit, and then
 * writes the field. yukle copies the row back into the widgets and durumlar switches the buttons
 * by dataset state; both are driven by the dataset's signals. beforePost refuses every post unless
 * kaydediyor_ is set, and b_KAYDETClick sets it only around its own post inside the transaction.
 * Save and delete check their rules (a unique short name, a remaining administrator) inside
 * IslemYap and write the audit log in a separate step afterwards.
 */
#include "app/sabitparamet.h"

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/ui/data_grid.h"
#include "hotel/ayar.h"
#include "hotel/dms.h"
#include "hotel/oturum.h"
#include "app/sifre.h"
#include "hotel/yardimci.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>
#include <stdexcept>

using kp::db::Dataset;

namespace {

// Shared by save and delete, both as a warning and as a refusal inside the transaction.
const QString SonYonetici = QStringLiteral("Yönetici hakkı olan son kullanıcı kalmalı.");

// A refusal found inside the transaction: it rolls back, then the text is shown.
[[noreturn]] void reddet(const QString& metin) { throw std::runtime_error(metin.toStdString()); }

struct HakKutusu { const char* ad; const char* alan; const char* baslik; };
// One row per check box: object name, column and caption. Index i here is also index i of haklar
// and HakAlanlari, which yukle relies on when it pairs them.
const HakKutusu HakKutulari[] = {
    {"cxDBCheckBox1", "YONET", "Yönetici"},
    {"cxDBCheckBox2", "EKLE", "Yeni Kayıt açma"},
    {"cxDBCheckBox3", "DUZELT", "Değişiklik Yapma"},
    {"cxDBCheckBox4", "SIL", "Kayıt Silme"},
    {"cxDBCheckBox5", "TARIHDUZELT", "Program Tarihi Değiştirme"},
    {"cxDBCheckBox6", "LISTE", "İptalde Değişiklik Yapma"},
    {"cxDBCheckBox7", "GUNSONU", "Gün sonu Rapor Alabilme"},
    {"cxDBCheckBox8", "KKALDIR", "Kredili Müşteri Otelden Çıkarma"},
    {"cxDBCheckBox9", "RAPOR", "Çıktılarda (Rapor Düzenleme)"},
    {"cxODA", "ODA", "Oda Özelikleri"},
    {"cxFIYAT", "FIYAT", "Fiyat "},
};

} // namespace

// Built once during static initialisation, from the same table, so its order always matches the
// check boxes.
const QStringList Tsabitparamet::HakAlanlari = [] {
    QStringList l;
    for (const auto& h : HakKutulari)
        l << QString::fromLatin1(h.alan);
    return l;
}();

// Reads every administrator ID and is true once any of them differs from id. With administrators 1
// and 4 and id 4 it gives true; with only 4, or with none, it gives false.
bool BaskaYoneticiVar(kp::db::Connection& baglanti, qint64 id) {
    // The dialect's FOR UPDATE suffix is added only inside a transaction; outside one the read
    // locks nothing.
    const QString kilit = baglanti.inTransaction() ? baglanti.dialect().forUpdate() : QString();
    QSqlQuery q = baglanti.select(QStringLiteral("SELECT ID FROM kullanicilar WHERE YONET = 1 ORDER BY ID") + kilit);
    bool var = false;
    while (q.next())
        var = var || q.value(0).toLongLong() != id;
    // Frees the query's result before the caller goes on using the same connection.
    q.finish();
    return var;
}

Tsabitparamet::Tsabitparamet(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("sabitparamet"));
    setWindowTitle(QStringLiteral("Sabit Parametreler"));
    resize(820, 520);

    Grid = new kp::ui::DataGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setFilterRowVisible(false);
    Grid->setColumns({QStringLiteral("ID"), QStringLiteral("KAdi"), QStringLiteral("AdiSoyadi")});
    Grid->setFooterCount(QStringLiteral("ID"));

    auto* kutular = new QFormLayout;
    auto kutu = [&](const char* ad, const QString& etiket, int boy) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(ad));
        e->setMaxLength(boy);
        kutular->addRow(etiket, e);
        return e;
    };
    cxDBTextEdit1 = kutu("cxDBTextEdit1", QStringLiteral("Kısa Adı :"), 15);
    DBAD = kutu("DBAD", QStringLiteral("Kullanıcı Adı :"), 30);
    DBSIF = kutu("DBSIF", QStringLiteral("Şifre : "), 10);
    DBSIF->setEchoMode(QLineEdit::Password);

    auto* grup = new QGroupBox(QStringLiteral("Yetkiler"), this);
    auto* hl = new QGridLayout(grup);
    int i = 0;
    for (const auto& h : HakKutulari) {
        auto* c = new QCheckBox(QString::fromUtf8(h.baslik), grup);
        c->setObjectName(QString::fromLatin1(h.ad));
        // Fills six rows per column, so the eleven boxes take two columns: i = 7 goes to row 1,
        // column 1.
        hl->addWidget(c, i % 6, i / 6);
        haklar << c;
        const QString alan = QString::fromLatin1(h.alan);
        // clicked fires only on user clicks and not on setChecked, so yukle filling the boxes
        // writes nothing back. A click writes 1 or 0 only after the row could be put into editing.
        connect(c, &QCheckBox::clicked, this, [this, alan](bool acik) {
            if (duzenlemeyeAl())
                ds().setValue(alan, acik ? 1 : 0);
        });
        ++i;
    }

    auto dugme = [&](QPushButton*& b, const char* ad, const QString& baslik) {
        b = new QPushButton(baslik, this);
        b->setObjectName(QString::fromLatin1(ad));
        b->setAutoDefault(false);
    };
    dugme(B_YENI, "B_YENI", QStringLiteral("Yeni"));
    dugme(b_KAYDET, "b_KAYDET", QStringLiteral("Kaydet"));
    dugme(b_SIL, "b_SIL", QStringLiteral("Sil"));
    dugme(B_IPTAL, "B_IPTAL", QStringLiteral("Kapat"));
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addWidget(B_YENI);
    dugmeler->addWidget(b_KAYDET);
    dugmeler->addWidget(b_SIL);
    dugmeler->addStretch(1);
    dugmeler->addWidget(B_IPTAL);

    auto* sag = new QVBoxLayout;
    sag->addLayout(kutular);
    sag->addWidget(grup);
    sag->addStretch(1);
    auto* ust = new QHBoxLayout;
    ust->addWidget(Grid, 1);
    ust->addLayout(sag, 1);
    auto* ana = new QVBoxLayout(this);
    ana->addLayout(ust, 1);
    ana->addLayout(dugmeler);

    connect(B_YENI, &QPushButton::clicked, this, [this] { B_YENIClick(); });
    connect(b_KAYDET, &QPushButton::clicked, this, [this] { b_KAYDETClick(); });
    connect(b_SIL, &QPushButton::clicked, this, [this] { b_SILClick(); });
    connect(B_IPTAL, &QPushButton::clicked, this, [this] { B_IPTALClick(); });
    // Returns one slot per column. textEdited fires only on typing and not on setText, so loading
    // a row does not dirty it.
    auto yazildi = [this](const QString& alan) {
        return [this, alan](const QString& metin) {
            if (duzenlemeyeAl())
                ds().setValue(alan, metin);
        };
    };
    connect(cxDBTextEdit1, &QLineEdit::textEdited, this, yazildi(QStringLiteral("KAdi")));
    connect(DBAD, &QLineEdit::textEdited, this, yazildi(QStringLiteral("AdiSoyadi")));
    // The password box holds a new password only; it reaches the row as its hash on save.
    connect(DBSIF, &QLineEdit::textEdited, this, [this] { duzenlemeyeAl(); });

    // The dataset belongs to the data module, so it is closed and given its SQL and parameters
    // again to hold every user, whatever it held before.
    Dataset& k = ds();
    k.close();
    k.setSql(QStringLiteral("SELECT * FROM kullanicilar ORDER BY ID"));
    k.clearParams();
    // A pending row is stored only by "Kaydet": leaving it in the grid does not post it.
    k.beforePost = [this](Dataset&) {
        // This flag is the only gate; b_KAYDETClick raises it just for its own post.
        if (!kaydediyor_)
            throw kp::db::Abort();
    };
    // Moving to another row or reloading refills the boxes; a change of state re-enables the
    // buttons.
    connect(&k, &Dataset::currentRowChanged, this, [this] { yukle(); });
    connect(&k, &Dataset::rowsReset, this, [this] { yukle(); });
    connect(&k, &Dataset::stateChanged, this, [this] { durumlar(); });
    k.open();
    Grid->setDataset(&k);
    // Fills the widgets and buttons once for the state just opened.
    yukle();
    durumlar();
}

Tsabitparamet::~Tsabitparamet() {
    Dataset& k = ds();
    // Disconnects first, so the cancel and close below do not call yukle or durumlar on a window
    // being destroyed. The dataset outlives the window, so a pending edit is cancelled, the hook
    // that captures this is cleared, and the grid is detached.
    disconnect(&k, nullptr, this, nullptr);
    if (k.state() == Dataset::State::Edit || k.state() == Dataset::State::Insert)
        k.cancel();
    k.beforePost = nullptr;
    Grid->setDataset(nullptr);
    k.close();
}

Dataset& Tsabitparamet::ds() const { return DMSTOK->qkullanici; }

void Tsabitparamet::yukle() {
    const Dataset& k = ds();
    // A closed or empty dataset clears every box and check box.
    const bool var = k.isOpen() && !k.isEmpty();
    // While this is set, duzenlemeyeAl returns false, so nothing done during loading starts an
    // edit.
    yukleniyor_ = true;
    cxDBTextEdit1->setText(var ? k.field(QStringLiteral("KAdi")).asString() : QString());
    DBAD->setText(var ? k.field(QStringLiteral("AdiSoyadi")).asString() : QString());
    // A password typed for a pending row survives a reload; outside editing the box is always
    // empty.
    if (k.state() != Dataset::State::Edit && k.state() != Dataset::State::Insert)
        DBSIF->clear();
    for (int i = 0; i < haklar.size(); ++i)
        haklar[i]->setChecked(var && k.field(HakAlanlari[i]).asString() == QLatin1String("1"));
    yukleniyor_ = false;
}

void Tsabitparamet::durumlar() {
    const auto s = ds().state();
    const bool bekliyor = s == Dataset::State::Edit || s == Dataset::State::Insert;
    B_YENI->setEnabled(!bekliyor);
    b_SIL->setEnabled(!bekliyor);
    b_KAYDET->setEnabled(bekliyor);
    B_IPTAL->setText(bekliyor ? QStringLiteral("İptal") : QStringLiteral("Kapat"));
    // Leaving the pending state by save or cancel drops any typed password.
    if (!bekliyor)
        DBSIF->clear();
}

// True when the row is pending, either already or because it has just been put into Edit. False
// while loading, when closed, or when there is no row to edit.
bool Tsabitparamet::duzenlemeyeAl() {
    Dataset& k = ds();
    if (yukleniyor_ || !k.isOpen())
        return false;
    if (k.state() == Dataset::State::Edit || k.state() == Dataset::State::Insert)
        return true;
    if (k.isEmpty())
        return false;
    k.edit();
    return true;
}

// New users start with every right set to 1, and yukle shows the ticks.
void Tsabitparamet::B_YENIClick() {
    Dataset& k = ds();
    if (!k.isOpen() || k.state() != Dataset::State::Browse)
        return;
    k.append();
    for (const QString& alan : HakAlanlari)
        k.setValue(alan, 1);
    yukle();
    DBAD->setFocus();
}

QString Tsabitparamet::Dokum() const {
    const Dataset& k = ds();
    // Pads each name to twelve characters and adds a colon, so "ID" becomes "ID" with ten spaces
    // and then ":".
    auto etiket = [](const QString& ad) { return ad.leftJustified(12, QLatin1Char(' ')) + QLatin1Char(':'); };
    QList<QPair<QString, QVariant>> satirlar;
    satirlar << qMakePair(etiket(QStringLiteral("ID")), k.value(QStringLiteral("ID")))
             << qMakePair(etiket(QStringLiteral("KAdi")), k.value(QStringLiteral("KAdi")))
             << qMakePair(etiket(QStringLiteral("Sifre")), QVariant(QStringLiteral("***")))
             << qMakePair(etiket(QStringLiteral("AdiSoyadi")), k.value(QStringLiteral("AdiSoyadi")));
    // The rights are listed in their own order, which differs from the check boxes, and each is
    // shown as a boolean of "field is 1".
    for (const char* alan : {"EKLE", "SIL", "YONET", "DUZELT", "TARIHDUZELT", "LISTE", "RAPOR", "KKALDIR",
                             "GUNSONU", "ODA", "FIYAT"}) {
        const QString a = QString::fromLatin1(alan);
        satirlar << qMakePair(etiket(a), QVariant(k.field(a).asString() == QLatin1String("1")));
    }
    return KayitDokumu(satirlar) + QLatin1Char('\n');
}

bool Tsabitparamet::b_KAYDETClick() {
    Dataset& k = ds();
    if (k.state() != Dataset::State::Edit && k.state() != Dataset::State::Insert)
        return false;
    const bool yeni = k.state() == Dataset::State::Insert;
    // A new row gets -1, so the "ID <> :ID" test below excludes no existing row.
    const qint64 id = yeni ? -1 : k.field(QStringLiteral("ID")).asInt64();
    // A new user needs a password: a user saved without one could never log in.
    if (yeni && DBSIF->text().isEmpty()) {
        Uyari(QStringLiteral("Şifre boş bırakılamaz."));
        DBSIF->setFocus();
        return false;
    }
    // An empty box on an existing user keeps the stored hash. A value longer than the box's limit
    // of 10 is refused before hashing.
    if (!DBSIF->text().isEmpty()) {
        if (DBSIF->text().size() > DBSIF->maxLength()) {
            Uyari(QStringLiteral("Hata Oluştu"));
            return false;
        }
        k.setValue(QStringLiteral("Sifre"), SifreOzeti(DBSIF->text()));
    }
    kp::db::Connection& dizin = *DMSTOK->qsirket;
    // The checks and the post run inside one transaction on the directory connection; kaldi is
    // false when any of them threw.
    const bool kaldi = DMSTOK->IslemYap(dizin, [&] {
        // Short names are compared after TRFOLD on both sides, skipping the row itself.
        const int ayni = dizin.scalar(QStringLiteral("SELECT COUNT(*) FROM kullanicilar "
                                                     "WHERE TRFOLD(KAdi) = TRFOLD(:K) AND ID <> :ID"),
                                      {{QStringLiteral("K"), k.field(QStringLiteral("KAdi")).asString()},
                                       {QStringLiteral("ID"), id}}).toInt();
        if (ayni > 0)
            reddet(KodKullanilmisMesaji);
        // Applies only when an existing row is losing YONET and no other administrator remains.
        // For example, if the only administrator, ID 1, unticks Yönetici, the table still shows
        // YONET = 1 and the save is refused. A row that was not an administrator has hala = 0 and
        // may be saved.
        if (!yeni && k.field(QStringLiteral("YONET")).asString() != QLatin1String("1")
            && !BaskaYoneticiVar(dizin, id)) {
            // The row may still be an administrator in the table: only then is this the last one.
            const int hala = dizin.scalar(QStringLiteral("SELECT COUNT(*) FROM kullanicilar WHERE ID = :ID AND YONET = 1"),
                                          {{QStringLiteral("ID"), id}}).toInt();
            if (hala > 0)
                reddet(SonYonetici);
        }
        // The flag is cleared on failure before rethrowing, so a later post triggered by the grid
        // is still refused.
        kaydediyor_ = true;
        try {
            k.post();
        } catch (...) {
            kaydediyor_ = false;
            throw;
        }
        kaydediyor_ = false;
    });
    if (!kaldi)
        return false;
    // Read after the post, so a new row already has its ID.
    const QString kayitNo = k.field(QStringLiteral("ID")).asString();
    const QString dokum = Dokum();
    // The log goes in its own step after the commit; its result does not change the outcome of the
    // save.
    DMSTOK->IslemYap([&] {
        DMSTOK->LogYazAciksa(kayitNo, QStringLiteral("KUL_EKLE"), QStringLiteral("KULLANICI"),
                             oturum().AktifKullanici.AdiSoyadi, dokum);
    });
    return true;
}

bool Tsabitparamet::b_SILClick() {
    Dataset& k = ds();
    // Only a browsed, existing row can be deleted.
    if (!k.isOpen() || k.isEmpty() || k.state() != Dataset::State::Browse)
        return false;
    const qint64 id = k.field(QStringLiteral("ID")).asInt64();
    const bool yonetici = k.field(QStringLiteral("YONET")).asString() == QLatin1String("1");
    kp::db::Connection& dizin = *DMSTOK->qsirket;
    // Checked before asking, so the common refusal needs no confirmation. It is checked again
    // under lock inside the transaction.
    if (yonetici && !BaskaYoneticiVar(dizin, id)) {
        Uyari(SonYonetici);
        return false;
    }
    if (!Onay(QStringLiteral("Kayıt Silmek\r\nKaydı Silmek İstiyormusunuz")))
        return false;
    // Taken before the remove, because afterwards the current row is another one.
    const QString dokum = Dokum();
    const bool silindi = DMSTOK->IslemYap(dizin, [&] {
        if (yonetici && !BaskaYoneticiVar(dizin, id))
            reddet(SonYonetici);
        k.remove();
    });
    if (!silindi) {
        // Refused (another workstation may have changed or deleted the user): the list as it is.
        k.refresh();
        return false;
    }
    DMSTOK->IslemYap([&] {
        DMSTOK->LogYazAciksa(QString::number(id), QStringLiteral("SIL"), QStringLiteral("KULLANICI"),
                             oturum().AktifKullanici.AdiSoyadi, dokum);
    });
    return true;
}

void Tsabitparamet::B_IPTALClick() {
    Dataset& k = ds();
    // A pending row is cancelled and reloaded, and the window stays open; only a second press
    // closes it.
    if (k.state() == Dataset::State::Edit || k.state() == Dataset::State::Insert) {
        k.cancel();
        yukle();
        return;
    }
    QDialog::reject();
}

// Routes Esc and the window's close through the same cancel-first logic.
void Tsabitparamet::reject() { B_IPTALClick(); }
