/*
 * Builds the guest-list window that both the reservation and in-house lists use on
 * DMSTOK->tcheckin. A search bar of four boxes sits above the grid, the companions grid runs on
 * Qberaber, and a five-tab strip closes the window. Typing restarts a single-shot timer whose
 * timeout runs AramaYap, while Enter either moves focus or searches at once. Every read goes
 * through ListeyiOku, which reopens REZERVAS and records the resulting query in kendiSorgusu_, so
 * AramaKutulariniDenetle can tell when another command has read tcheckin anew.
 */
#include "reservations/misafirliste.h"

#include "hotel/anapencere.h"
#include "hotel/dms.h"
#include "hotel/programtarihi.h"
#include "platform/ui/tab_choice.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using kp::db::Dataset;

const QStringList& MisafirListeAnahtarlari() {
    // Kept in tab order, so a tab's index is also its position here.
    static const QStringList anahtarlar = {QStringLiteral("rez"), QStringLiteral("check"), QStringLiteral("cout"),
                                           QStringLiteral("giden"), QStringLiteral("iptal")};
    return anahtarlar;
}

// Both widgets are parented to the widget the bar's layout is installed on. The label is the box's
// buddy, so its access key focuses the box.
QLineEdit* AramaKutusu(QHBoxLayout* cubuk, const char* ad, const QString& etiket, int en) {
    QWidget* ust = cubuk->parentWidget();
    auto* e = new QLineEdit(ust);
    e->setObjectName(QString::fromLatin1(ad));
    e->setMaximumWidth(en);
    auto* l = new QLabel(etiket, ust);
    l->setBuddy(e);
    cubuk->addWidget(l);
    cubuk->addWidget(e);
    return e;
}

QTabBar* MisafirListeSekmeleri(kp::ui::ListWindow* pencere, int aktif, QString* secilen) {
    auto* t = new QTabBar(pencere);
    t->setObjectName(QStringLiteral("ListeSekmeleri"));
    for (const QString& s : {QStringLiteral("&Rezervasyon Listesi"), QStringLiteral("&C/In Listesi"),
                             QStringLiteral("Check Out &Listesi"), QStringLiteral("Giden Listesi"),
                             QStringLiteral("İptal Listesi")})
        t->addTab(s);
    t->setCurrentIndex(aktif);
    t->setFocusPolicy(Qt::NoFocus);
    // A tab chosen by a click, a key or the wheel names its list and closes this one; so does
    // a click on this list's own tab.
    kp::ui::onTabChosen(t, pencere, [pencere, secilen](int i) {
        *secilen = MisafirListeAnahtarlari().value(i);
        // value(i) gives "" for an index outside the five keys. The key reaches the main window
        // only when anaform exists, and reject then closes this list.
        if (anaform)
            anaform->SonrakiListe = *secilen;
        pencere->reject();
    }, kp::ui::CurrentTabClick::Chooses);
    pencere->mainLayout()->addWidget(t);
    return t;
}

TFMisafirListesi::TFMisafirListesi(const MisafirListeAyari& ayar, QWidget* parent)
    : kp::ui::ListWindow(&DMSTOK->tcheckin, parent), ayar_(ayar) {
    auto* g = grid();
    g->setFilterRowVisible(true);
    g->setFilterPrompt(QStringLiteral("Arama için tıklayınız."));
    g->setLayoutName(ayar_.duzen);

    // Search boxes above the grid.
    auto* arama = new QWidget(this);
    arama->setObjectName(QStringLiteral("AramaCubugu"));
    auto* al = new QHBoxLayout(arama);
    al->setContentsMargins(0, 0, 0, 0);
    // This window filters each box's events, so eventFilter sees the box's Enter key.
    auto kutu = [this, al](const char* ad, const QString& etiket, int en) {
        QLineEdit* e = AramaKutusu(al, ad, etiket, en);
        e->installEventFilter(this);
        return e;
    };
    ARA_ID = kutu("ARA_ID", QStringLiteral("&Fiş No"), 90);
    ARA_AD = kutu("ARA_AD", QStringLiteral("&Adı Soyadı"), 220);
    ARA_ODANO = kutu("ARA_ODANO", QStringLiteral("Oda &No"), 80);
    ARA_CARIKODU = kutu("ARA_CARIKODU", QStringLiteral("Cari &Kodu"), 120);
    al->addStretch();
    mainLayout()->insertWidget(1, arama);

    aramaZamani_ = new QTimer(this);
    aramaZamani_->setSingleShot(true);
    // Each keystroke restarts the 350 ms timer, so a search runs once typing pauses. Clears made
    // while kutuBosaltiliyor_ is set do not start it.
    aramaZamani_->setInterval(350);
    connect(aramaZamani_, &QTimer::timeout, this, [this] { AramaYap(); });
    for (QLineEdit* e : {ARA_ID, ARA_AD, ARA_ODANO, ARA_CARIKODU})
        connect(e, &QLineEdit::textChanged, this, [this] {
            if (!kutuBosaltiliyor_)
                aramaZamani_->start();
        });

    // Companions of the current row.
    BeraberGrid = new kp::ui::DataGrid(this);
    BeraberGrid->setObjectName(QStringLiteral("BeraberGrid"));
    BeraberGrid->setDataset(&DMSTOK->Qberaber);

    ListeSekmeleri = MisafirListeSekmeleri(this, ayar_.sekme, &SecilenListe);

    // F11 reads the list's state alone, in the list's order.
    setFullList([this] { DurumListesiniOku(); }, false);
    // The guest lists' function keys ignore Shift, Ctrl and Alt.
    setFunctionKeysIgnoreModifiers(true);
    // Qberaber is opened only when tcheckin already is, because its rows follow tcheckin's current
    // row.
    if (!DMSTOK->Qberaber.isOpen() && DMSTOK->tcheckin.isOpen())
        DMSTOK->Qberaber.open();
}

TFMisafirListesi::~TFMisafirListesi() = default;

MisafirAramasi TFMisafirListesi::Arama() const {
    return {ARA_ID->text(), ARA_AD->text(), ARA_ODANO->text(), ARA_CARIKODU->text()};
}

void TFMisafirListesi::ListeyiOku(const QString& kosul, const kp::db::Params& p, const QString& siralama) {
    // A search already waiting on the timer is dropped, since this read replaces it.
    aramaZamani_->stop();
    // No read happens when the grid's pending edit cannot be posted, so the rows stay as they are.
    if (!grid()->postPending())
        return;
    DMSTOK->TabloAc(DMSTOK->tcheckin, QStringLiteral("REZERVAS"), kosul, p, siralama);
    // This query is remembered as the list's own, and AramaKutulariniDenetle compares tcheckin
    // against it later.
    kendiSorgusu_ = TDMSTOK::SorguDurumuAl(DMSTOK->tcheckin);
    if (!DMSTOK->Qberaber.isOpen())
        DMSTOK->Qberaber.open();
}

void TFMisafirListesi::DurumAramasi() {
    kp::db::Params p;
    const QString kosul = DurumAramaKosulu(ayar_.durum, Arama(), p);
    ListeyiOku(kosul, p, ayar_.siralama);
}

void TFMisafirListesi::DurumListesiniOku() {
    ListeyiOku(QStringLiteral("DURUM = :DURUM"), {{QStringLiteral("DURUM"), ayar_.durum}}, ayar_.siralama);
}

void TFMisafirListesi::AltPanelEkle(QWidget* w, int esneme) {
    mainLayout()->insertWidget(mainLayout()->indexOf(ListeSekmeleri), w, esneme);
}

void TFMisafirListesi::AramaKutulariniBosalt() {
    // ARA_CARIKODU is left untouched. The flag keeps the clears from starting the timer, and the
    // stop drops a search still pending from earlier typing.
    kutuBosaltiliyor_ = true;
    ARA_ID->clear();
    ARA_AD->clear();
    ARA_ODANO->clear();
    kutuBosaltiliyor_ = false;
    aramaZamani_->stop();
}

void TFMisafirListesi::AramaKutulariniDenetle() {
    Dataset& t = DMSTOK->tcheckin;
    // Nothing happens before the list's first read, with tcheckin closed, while tcheckin still
    // holds the list's own query, or while the cursor stands on one booking alone. Otherwise the
    // foreign query becomes the list's own, so the next check passes until another command reads
    // again.
    if (!kendiSorgusu_.acik || !t.isOpen() || kendiSorgusu_.ayni(t) || DMSTOK->ImlecinYalnizKonaklamasi() > 0)
        return;
    kutuBosaltiliyor_ = true;
    for (QLineEdit* e : {ARA_ID, ARA_AD, ARA_ODANO, ARA_CARIKODU})
        e->clear();
    kutuBosaltiliyor_ = false;
    aramaZamani_->stop();
    kendiSorgusu_ = TDMSTOK::SorguDurumuAl(t);
}

void TFMisafirListesi::TumListe() {
    AramaKutulariniBosalt();
    fullList();
}

void TFMisafirListesi::Yenile() {
    Dataset& t = DMSTOK->tcheckin;
    if (!t.isOpen())
        return;
    // The same query is read again, and the cursor goes back to the row with the same ID.
    DMSTOK->YenileKonumla(t, QStringLiteral("ID"));
}

bool TFMisafirListesi::SatirVar() const {
    const Dataset& t = DMSTOK->tcheckin;
    // An open but empty dataset, or one with no current record, counts as having no row, so
    // SeciliId gives 0 and Alan gives an invalid value.
    return t.isOpen() && !t.isEmpty() && t.recNo() >= 0;
}

qint64 TFMisafirListesi::SeciliId() const {
    return SatirVar() ? DMSTOK->tcheckin.field(QStringLiteral("ID")).asInt64() : 0;
}

QVariant TFMisafirListesi::Alan(const QString& ad) const {
    return SatirVar() ? DMSTOK->tcheckin.value(ad) : QVariant();
}

void TFMisafirListesi::SekmeSec(int sekme) { kp::ui::chooseTab(ListeSekmeleri, sekme); }

void TFMisafirListesi::showEvent(QShowEvent* e) {
    kp::ui::ListWindow::showEvent(e);
    // The rows load only on the first show, so a window shown again keeps its current read.
    if (gosterildi_)
        return;
    gosterildi_ = true;
    ListeSekmeleri->setCurrentIndex(ayar_.sekme);
    setWindowTitle(ayar_.baslik + KisaTarih(ProgramTarihi(*DMSTOK->bag)));
    DurumListesiniOku();
    grid()->view()->setFocus();
}

void TFMisafirListesi::done(int r) {
    aramaZamani_->stop();
    grid()->clearFilter();
    // Qberaber closes with the window. The constructor and ListeyiOku open it again when needed.
    DMSTOK->Qberaber.close();
    kp::ui::ListWindow::done(r);
}

bool TFMisafirListesi::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (o == ARA_ID) {
                ARA_AD->setFocus();
                return true;
            }
            if (o == ARA_AD) {
                ARA_ODANO->setFocus();
                return true;
            }
            // Enter moves from the number to the name, then to the room, where it searches. In the
            // account box it searches only when cariEnterArar is set; otherwise the key goes on to
            // the base filter.
            if (o == ARA_ODANO || (o == ARA_CARIKODU && ayar_.cariEnterArar)) {
                AramaYap();
                return true;
            }
        }
    }
    return kp::ui::ListWindow::eventFilter(o, e);
}
