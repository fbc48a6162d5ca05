/*
 * Shows the room rack as a wrapping grid of cards and opens the program's other windows from it. A
 * build (BtnYenileClick) fills the RackTablosu TBL from RackOlustur. The RackFiltresi sits between
 * TBL and the QListView, and RackKartCizici paints each card and maps a point back to an occupant
 * line. The room-number and name edits, the type tabs and the filter menu all set the single
 * condition through filtreAta. Windows opened from here go through pencereAc, which stops the
 * refresh timer and rebuilds afterwards. The timer skips its ticks while any modal level above the
 * rack's own is open.
 */
#include "rooms/rackcx.h"

#include "hotel/kayitkarti.h"
#include "rooms/rackyazdir.h"

#include "platform/db/dberror.h"
#include "platform/ui/colors.h"
#include "platform/ui/messages.h"
#include "platform/ui/tab_choice.h"
#include "rooms/odadurum.h"
#include "hotel/anapencere.h"
#include "hotel/dms.h"
#include "hotel/komut.h"
#include "hotel/oturum.h"
#include "hotel/programtarihi.h"
#include "hotel/yardimci.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// "Gosterge-<ad>" with the default given as a colour number.
QColor gostergeRengi(const QString& anahtar, quint32 varsayilan) {
    // mid(9) drops the nine characters of "Gosterge-", so the indicator is looked up by its bare
    // name. The default number is turned into a colour by colorFromBgr.
    return kp::ui::indicatorColor(anahtar.mid(9), kp::ui::colorFromBgr(varsayilan));
}

// The height of the card header strip. sizeHint, satirAt and paint all offset by it, so the hit
// test lines up with what is drawn.
const int BaslikYuk = 22;

} // namespace

RackAcicilari& RackPencereleri() {
    // One registry for the whole program. A menu entry whose hook here is empty is added disabled.
    static RackAcicilari a;
    return a;
}

RackRenkleri RackRenkleri::Oku() {
    RackRenkleri r;
    // Read in this order, so a workstation without the keys receives every default.
    gostergeRengi(QStringLiteral("Gosterge-OdaRenk"), 14873587);
    r.arka[int(RackStil::KIRLI)] = gostergeRengi(QStringLiteral("Gosterge-KirliRenk"), 5677291);
    gostergeRengi(QStringLiteral("Gosterge-TemizRenk"), 15400189);
    gostergeRengi(QStringLiteral("Gosterge-PanelRenk"), 14874355);
    r.arka[int(RackStil::ARIZA)] = gostergeRengi(QStringLiteral("Gosterge-ARIZA"), 15002349);
    r.arka[int(RackStil::REZ)] = gostergeRengi(QStringLiteral("Gosterge-RezRenk"), 10023411);
    r.arka[int(RackStil::DOLU)] = gostergeRengi(QStringLiteral("Gosterge-CINRenk"), 14785920);
    r.arka[int(RackStil::CIK)] = gostergeRengi(QStringLiteral("Gosterge-COUTRenk"), 10146249);
    r.arka[int(RackStil::MANZARA)] = gostergeRengi(QStringLiteral("Gosterge-MANZARARenk"), 15657446);
    // arkaPlan paints the list's base behind the cards. A style with no entry in arka falls back
    // to an area colour in paint.
    r.arkaPlan = gostergeRengi(QStringLiteral("Gosterge-ARKARenk"), 15657446);
    r.arka[int(RackStil::BLOKAJ)] = gostergeRengi(QStringLiteral("Gosterge-BlokajRenk"), 33023);
    r.arka[int(RackStil::DOLUNOT)] = QColor(0x9E, 0xB9, 0xDA);   // $00DAB99E
    return r;
}

// --- card delegate --------------------------------------------------------------------------------

RackKartCizici::RackKartCizici(const RackRenkleri& renkler, QObject* parent)
    : QStyledItemDelegate(parent), renkler_(renkler) {}

void RackKartCizici::ayarla(int genislik, int satirSayisi) {
    // Must be set before the grid size is derived from sizeHint, which is why showEvent calls it
    // first.
    genislik_ = genislik;
    satirSayisi_ = satirSayisi;
}

const RackKarti* RackKartCizici::kart(const QModelIndex& i) const {
    // Cards are reached through the view's model, which must be the filter over a RackTablosu. Any
    // other model gives null, and then nothing is painted.
    const auto* f = qobject_cast<const RackFiltresi*>(i.model());
    if (!f)
        return nullptr;
    const auto* t = qobject_cast<const RackTablosu*>(f->sourceModel());
    const QModelIndex k = f->mapToSource(i);
    return t && k.isValid() ? &t->kart(k.row()) : nullptr;
}

QSize RackKartCizici::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    // The height is the header, one satirYuk_ per configured line, and two pixels more. With five
    // lines that is 22 + 5 × satirYuk_ + 2.
    return {genislik_, BaslikYuk + satirSayisi_ * satirYuk_ + 2};
}

int RackKartCizici::satirAt(const QRect& r, const QPoint& p) const {
    // Callers pass the same rect that paint uses, the item rect inset by 2. A point in the header
    // gives -1, and so does one below the last configured line.
    const int y = p.y() - r.top() - BaslikYuk;
    if (y < 0)
        return -1;
    const int n = y / satirYuk_;
    return n < satirSayisi_ ? n : -1;
}

void RackKartCizici::paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const {
    const RackKarti* k = kart(i);
    if (!k)
        return;
    p->save();
    const QRect r = o.rect.adjusted(2, 2, -2, -2);
    p->fillRect(r, Qt::white);
    // Yok, or a style with no stored colour, falls back to the colour given for that area.
    auto renk = [&](RackStil s, const QColor& yoksa) { return s == RackStil::Yok ? yoksa : renkler_.arka.value(int(s), yoksa); };
    QFont kalin = o.font;
    kalin.setBold(true);

    // Header: number | type | view.
    const int w = r.width();
    // The header is split 30%, 35%, and the rest of the width. For an r 196 wide, the number gets
    // 58, the type 68, and the view the remaining 70, because the last rect runs to r.right().
    const QRect no(r.left(), r.top(), w * 30 / 100, BaslikYuk);
    const QRect tip(no.right() + 1, r.top(), w * 35 / 100, BaslikYuk);
    const QRect man(tip.right() + 1, r.top(), r.right() - tip.right(), BaslikYuk);
    const RackStil noStil = OdaNoStili(*k);
    p->fillRect(no, renk(noStil, renkler_.baslik));
    p->fillRect(tip, renk(OdaTipiStili(*k), Qt::white));
    p->fillRect(man, renk(ManzaraStili(*k), Qt::white));
    p->setFont(kalin);
    // DOLUNOT, a room note on the first booking, switches the room number to its own text colour.
    p->setPen(noStil == RackStil::DOLUNOT ? QColor(0xFC, 0xEB, 0x70) : QColor(Qt::black));
    p->drawText(no.adjusted(4, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, k->ODANO);
    p->setFont(o.font);
    p->setPen(Qt::black);
    p->drawText(tip.adjusted(4, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
                o.fontMetrics.elidedText(k->OTIPNO, Qt::ElideRight, tip.width() - 6));
    p->drawText(man.adjusted(4, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
                o.fontMetrics.elidedText(k->MANZARA, Qt::ElideRight, man.width() - 6));

    // The loop runs over the configured line count, not the card's. SatirStili and the empty YATAK
    // slots leave unused lines plain.
    for (int n = 0; n < satirSayisi_; ++n) {
        const QRect s(r.left(), r.top() + BaslikYuk + n * satirYuk_, w, satirYuk_);
        bool mesaj = false;
        const RackStil st = SatirStili(*k, n, &mesaj);
        if (st != RackStil::Yok)
            p->fillRect(s, renk(st, Qt::white));
        if (mesaj) {
            p->setFont(kalin);
            p->setPen(QColor(Qt::magenta));
        } else {
            p->setFont(o.font);
            p->setPen(Qt::black);
        }
        p->drawText(s.adjusted(4, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
                    QFontMetrics(p->font()).elidedText(k->YATAK[n], Qt::ElideRight, s.width() - 6));
        p->setPen(QColor(0xD0, 0xD0, 0xD0));
        p->drawLine(s.topLeft(), s.topRight());
    }
    // The current card stands out also while the focus is elsewhere (a search edit, the
    // navigator).
    p->setPen(o.state & (QStyle::State_HasFocus | QStyle::State_Selected) ? QPen(o.palette.highlight().color(), 2)
                                                                          : QPen(QColor(0x90, 0x90, 0x90)));
    p->setBrush(Qt::NoBrush);
    p->drawRect(r);
    p->restore();
}

bool RackKartCizici::helpEvent(QHelpEvent* e, QAbstractItemView* v, const QStyleOptionViewItem& o,
                               const QModelIndex& i) {
    const RackKarti* k = kart(i);
    if (!k || e->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(e, v, o, i);
    QString ipucu;
    // Uses the same inset as paint, so the tooltip belongs to the painted line. Over the header's
    // left 30%, the first booking's room note shows; over a line, that line's message shows.
    const int n = satirAt(o.rect.adjusted(2, 2, -2, -2), e->pos());
    if (n < 0 && e->pos().x() < o.rect.left() + o.rect.width() * 30 / 100)
        ipucu = k->ODANOTU[0];
    else if (n >= 0)
        ipucu = k->MESAJ[n];
    // An empty tip hides any tooltip already shown, and the event is still consumed, so the
    // default item tooltip never appears over a card.
    if (ipucu.isEmpty()) {
        QToolTip::hideText();
        return true;
    }
    QToolTip::showText(e->globalPos(), ipucu, v);
    return true;
}

// --- window -----------------------------------------------------------------------------------------

TFRackCX::TFRackCX(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FRackCX"));
    setWindowTitle(QStringLiteral("Oda Durumu"));
    setWindowState(Qt::WindowMaximized);
    // Colours are read once per window, so a changed setting shows only in a newly opened rack.
    const RackRenkleri renkler = RackRenkleri::Oku();

    auto* kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    kok->setSpacing(2);
    Menu = new QMenuBar(this);
    Menu->setObjectName(QStringLiteral("MainMenu1"));
    kok->setMenuBar(Menu);

    auto* ust = new QHBoxLayout;
    ust->setContentsMargins(6, 4, 6, 0);
    ust->addWidget(new QLabel(QStringLiteral("Oda No"), this));
    e_kodu = new QLineEdit(this);
    e_kodu->setObjectName(QStringLiteral("e_kodu"));
    e_kodu->setMaximumWidth(120);
    ust->addWidget(e_kodu);
    ust->addSpacing(12);
    ust->addWidget(new QLabel(QStringLiteral("Adı Soyadı"), this));
    e_adi = new QLineEdit(this);
    e_adi->setObjectName(QStringLiteral("e_adi"));
    e_adi->setMaximumWidth(260);
    ust->addWidget(e_adi);
    ust->addStretch(1);
    kok->addLayout(ust);

    // The filter box: what the view filter in force is, and the button that lets it go.
    FiltreKutusu = new QFrame(this);
    FiltreKutusu->setObjectName(QStringLiteral("FiltreKutusu"));
    FiltreKutusu->setFrameShape(QFrame::StyledPanel);
    auto* kutu = new QHBoxLayout(FiltreKutusu);
    kutu->setContentsMargins(6, 1, 6, 1);
    FiltreTemizle = new QToolButton(FiltreKutusu);
    FiltreTemizle->setObjectName(QStringLiteral("FiltreTemizle"));
    FiltreTemizle->setText(QStringLiteral("Filtreyi Temizle"));
    kutu->addWidget(FiltreTemizle);
    kutu->addWidget(new QLabel(QStringLiteral("Filtre:"), FiltreKutusu));
    FiltreMetni = new QLabel(FiltreKutusu);
    FiltreMetni->setObjectName(QStringLiteral("FiltreMetni"));
    FiltreMetni->setTextFormat(Qt::PlainText);
    kutu->addWidget(FiltreMetni, 1);
    FiltreKutusu->hide();
    kok->addWidget(FiltreKutusu);
    connect(FiltreTemizle, &QToolButton::clicked, this, &TFRackCX::FiltreyiKaldir);

    Filtre = new RackFiltresi(this);
    // TBL is a member model. The filter and the view are wired to it once, and each build replaces
    // only its contents.
    Filtre->setSourceModel(&TBL);
    Kartlar = new QListView(this);
    Kartlar->setObjectName(QStringLiteral("Kartlar"));
    Kartlar->setViewMode(QListView::IconMode);
    Kartlar->setFlow(QListView::LeftToRight);
    Kartlar->setWrapping(true);
    Kartlar->setResizeMode(QListView::Adjust);
    Kartlar->setMovement(QListView::Static);
    // All cards share one size, given by the delegate's sizeHint and the grid size set in
    // showEvent.
    Kartlar->setUniformItemSizes(true);
    Kartlar->setSpacing(2);
    Kartlar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Kartlar->setSelectionMode(QAbstractItemView::SingleSelection);
    Kartlar->setModel(Filtre);
    cizici_ = new RackKartCizici(renkler, this);
    Kartlar->setItemDelegate(cizici_);
    QPalette pal = Kartlar->palette();
    pal.setColor(QPalette::Base, renkler.arkaPlan);
    Kartlar->setPalette(pal);
    // The viewport filter catches double-clicks so that eventFilter can open the booking under the
    // line.
    Kartlar->viewport()->installEventFilter(this);
    Kartlar->setContextMenuPolicy(Qt::CustomContextMenu);
    kok->addWidget(Kartlar, 1);

    Tab = new QTabBar(this);
    Tab->setObjectName(QStringLiteral("Tab"));
    Tab->setShape(QTabBar::RoundedSouth);
    Tab->addTab(QStringLiteral("Hepsi"));
    {
        // Tab 0 is "Hepsi"; the other tabs carry ODATIPI's type codes, which the tab handler
        // compares with each card's OTIPNO.
        QSqlQuery q = DMSTOK->bag->select(QStringLiteral("SELECT OTIPNO FROM ODATIPI ORDER BY OTIPNO ASC"));
        while (q.next())
            Tab->addTab(q.value(0).toString());
    }
    auto* alt = new QHBoxLayout;
    alt->setContentsMargins(0, 0, 6, 2);
    alt->addWidget(Tab);
    alt->addStretch(1);
    // The navigator, reached with Tab like any button.
    auto gezgin = [&](const char* ad, const QString& metin, const QString& ipucu, std::function<int(int, int)> hedef) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(ad));
        b->setText(metin);
        b->setToolTip(ipucu);
        b->setAccessibleName(ipucu);
        b->setFocusPolicy(Qt::StrongFocus);
        connect(b, &QToolButton::clicked, this, [this, hedef] {
            const int n = Filtre->rowCount();
            const QModelIndex c = Kartlar->currentIndex();
            kartaGit(hedef(c.isValid() ? c.row() : -1, n));
        });
        alt->addWidget(b);
        return b;
    };
    NavIlk = gezgin("NavIlk", QStringLiteral("«"), QStringLiteral("İlk Kayıt"), [](int, int) { return 0; });
    NavOnceki = gezgin("NavOnceki", QStringLiteral("‹"), QStringLiteral("Önceki Kayıt"),
                       [](int r, int) { return std::max(r - 1, 0); });
    NavSonraki = gezgin("NavSonraki", QStringLiteral("›"), QStringLiteral("Sonraki Kayıt"),
                        [](int r, int n) { return std::min(r + 1, n - 1); });
    NavSon = gezgin("NavSon", QStringLiteral("»"), QStringLiteral("Son Kayıt"), [](int, int n) { return n - 1; });
    kok->addLayout(alt);

    TMROdaYenile = new QTimer(this);
    TMROdaYenile->setObjectName(QStringLiteral("TMROdaYenile"));
    // 70 s until a build with RACKYENILE on reads the configured interval. Only a build starts the
    // timer.
    TMROdaYenile->setInterval(70000);
    connect(TMROdaYenile, &QTimer::timeout, this, &TFRackCX::TMROdaYenileTimer);

    // Typing replaces whatever condition was in force, and filtreAta clears the name edit. An
    // emptied edit removes the filter.
    connect(e_kodu, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.isEmpty())
            filtreAta({}, {}, e_kodu);
        else
            filtreAta(RackFiltresi::OdaNoIle(t), QStringLiteral("ODANO LIKE '%1%'").arg(t), e_kodu);
    });
    connect(e_adi, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.isEmpty())
            filtreAta({}, {}, e_adi);
        else
            filtreAta(RackFiltresi::AdIle(t), QStringLiteral("YATAK LIKE '%%1%'").arg(t), e_adi);
    });
    // A tab chosen, the current one included, builds and then sets the tab's filter.
    kp::ui::onTabChosen(Tab, this, [this](int i) {
        // A choice before the first show builds nothing; showEvent does the first build.
        if (!gosterildi_)
            return;
        // The build comes first, so the tab's filter applies to fresh cards.
        BtnYenileClick();
        if (i <= 0)
            filtreAta({}, {});
        else
            filtreAta(RackFiltresi::AlanEsit(&RackKarti::OTIPNO, Tab->tabText(i)),
                      QStringLiteral("OTIPNO = '%1'").arg(Tab->tabText(i)));
    }, kp::ui::CurrentTabClick::Chooses);
    connect(Filtre, &RackFiltresi::kosulDegisti, this, &TFRackCX::filtreKutusuGuncelle);
    connect(Kartlar->selectionModel(), &QItemSelectionModel::currentChanged, this, &TFRackCX::gezginGuncelle);
    connect(Filtre, &QAbstractItemModel::modelReset, this, &TFRackCX::gezginGuncelle);
    connect(Filtre, &QAbstractItemModel::layoutChanged, this, &TFRackCX::gezginGuncelle);
    connect(Filtre, &QAbstractItemModel::rowsInserted, this, &TFRackCX::gezginGuncelle);
    connect(Filtre, &QAbstractItemModel::rowsRemoved, this, &TFRackCX::gezginGuncelle);
    // Sets the navigator buttons for the initial state, before any card exists.
    gezginGuncelle();
    connect(Kartlar, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        const QModelIndex i = Kartlar->indexAt(p);
        // A right-click makes the card under the pointer current. On empty space with no current
        // card, no menu opens.
        if (i.isValid())
            Kartlar->setCurrentIndex(i);
        if (!seciliKart())
            return;
        QMenu m(this);
        m.setObjectName(QStringLiteral("PopupMenu1"));
        QAction* k = m.addAction(QStringLiteral("Yeni Konaklama"), this, [this] { YeniKayit(true); });
        QAction* r = m.addAction(QStringLiteral("Yeni Rezervasyon"), this, [this] { YeniKayit(false); });
        const Komut* kk = anaform ? anaform->KomutBul(QStringLiteral("TFKonakIsl")) : nullptr;
        const Komut* rk = anaform ? anaform->KomutBul(QStringLiteral("TFRezerIsl")) : nullptr;
        // Each new-record entry is enabled only when the main window's command exists and is
        // wired.
        k->setEnabled(kk && kk->ac);
        r->setEnabled(rk && rk->ac);
        QMenu* oda = m.addMenu(QStringLiteral("Oda İşlemleri"));
        oda->addAction(QStringLiteral("Odayı Temizle"), this, [this] { temizlik(QStringLiteral("Temiz")); });
        oda->addAction(QStringLiteral("Kirli Göster"), this, [this] { temizlik(QStringLiteral("Kirli")); });
        // ModalScope raises the modal depth while the menu is open, so the refresh timer skips its
        // ticks meanwhile.
        kp::ui::ModalScope kapsam;
        m.exec(Kartlar->viewport()->mapToGlobal(p));
    });
    // Built last, after Menu, Filtre and the timer that the menu actions use.
    menuKur();
}

TFRackCX::~TFRackCX() = default;

QAction* TFRackCX::komut(QMenu* m, const QString& baslik, const QKeySequence& tus, std::function<void()> is) {
    // A null menu puts the action straight onto the menu bar.
    QAction* a = m ? m->addAction(baslik) : Menu->addAction(baslik);
    if (!tus.isEmpty()) {
        a->setShortcut(tus);
        // WindowShortcut keeps the key within this window.
        a->setShortcutContext(Qt::WindowShortcut);
        if (!m)
            addAction(a);   // a top-level entry of a menu bar keeps its key only as a window action
    }
    // An entry without work is shown disabled; this is how unwired commands and empty hooks
    // appear.
    if (is)
        connect(a, &QAction::triggered, this, std::move(is));
    else
        a->setEnabled(false);
    return a;
}

// A window another part of the program wires in the main window's command table: disabled
// until it is wired; opened with the timer stopped and followed by a build.
void TFRackCX::baskaPencere(const QString& ad, std::function<void()> hazirla, std::function<void()> sonra) {
    const Komut* k = anaform ? anaform->KomutBul(ad) : nullptr;
    if (!k || !k->ac)
        return;
    // Captures the command pointer and both hooks by value. hazirla runs before the window opens.
    pencereAc([k, hazirla, sonra] {
        if (hazirla)
            hazirla();
        struct Sonra {
            std::function<void()> f;
            // Runs sonra on the way out of the lambda, after k->ac() returns.
            ~Sonra() { if (f) f(); }
        } s{sonra};
        k->ac();
    });
}

void TFRackCX::pencereAc(const std::function<void()>& ac) {
    // The timer stops, so no build runs while the other window is open. A build restarts it when
    // RACKYENILE is on.
    TMROdaYenile->stop();
    struct Yenile {
        TFRackCX* r;
        // The destructor rebuilds once ac() has returned, so the rack shows what the other window
        // changed.
        ~Yenile() { r->BtnYenileClick(); }
    } y{this};
    ac();
}

void TFRackCX::menuKur() {
    auto bagli = [](const QString& ad) {
        const Komut* k = anaform ? anaform->KomutBul(ad) : nullptr;
        return k && k->ac;
    };
    // The guest lists open without their tab strip, so they hand no list on to the main window.
    auto liste = [this](const QString& durum) -> std::function<void()> {
        // Without a registered guest list, F2 and F3 stay disabled.
        if (!RackPencereleri().misafirListesi)
            return {};
        return [this, durum] {
            pencereAc([this, durum] {
                // tcheckin is opened on the REZERVAS rows in the given state ('R' for F2, 'C' for
                // F3), with its filter turned off.
                DMSTOK->TabloAc(DMSTOK->tcheckin, QStringLiteral("REZERVAS"), QStringLiteral("DURUM = :D"),
                                {{QStringLiteral("D"), durum}}, {});
                DMSTOK->tcheckin.setFiltered(false);
                struct Sonra {
                    // Declared before the list opens, so its cleanup runs after the list returns:
                    // tcheckin and Qberaber close and SonrakiListe is emptied.
                    ~Sonra() {
                        DMSTOK->tcheckin.setFiltered(false);
                        DMSTOK->tcheckin.close();
                        DMSTOK->Qberaber.close();
                        if (anaform)
                            anaform->SonrakiListe.clear();
                    }
                } sonra;
                RackPencereleri().misafirListesi(durum, this, false);
            });
        };
    };
    auto pencere = [this, bagli](const QString& ad, std::function<void()> hazirla = {},
                                 std::function<void()> sonra = {}) -> std::function<void()> {
        // An unwired command gives an empty callback, so its entry is disabled.
        if (!bagli(ad))
            return {};
        return [this, ad, hazirla, sonra] { baskaPencere(ad, hazirla, sonra); };
    };
    komut(nullptr, QStringLiteral("F2 Rezervasyon Listesi"), Qt::Key_F2, liste(QStringLiteral("R")));
    komut(nullptr, QStringLiteral("F3 Konaklama Listesi"), Qt::Key_F3, liste(QStringLiteral("C")));
    QMenu* listeler = Menu->addMenu(QStringLiteral("Listeler"));
    // The balance list with the main window's own preparation and after-step.
    std::function<void()> bakiye;
    // The balance list passes the command's own hazirla and sonra through baskaPencere.
    if (const Komut* k = bagli(QStringLiteral("TFKonBakiyeListe")) ? anaform->KomutBul(QStringLiteral("TFKonBakiyeListe")) : nullptr)
        bakiye = [this, k] { baskaPencere(k->ad, k->hazirla, k->sonra); };
    komut(listeler, QStringLiteral("Bakiye Listesi"), {}, bakiye);
    std::function<void()> faturalar;
    if (RackPencereleri().faturaListesi)
        faturalar = [this] { pencereAc([this] { RackPencereleri().faturaListesi(this); }); };
    komut(listeler, QStringLiteral("Fatura Listesi"), Qt::Key_F5, faturalar);
    komut(listeler, QStringLiteral("Oda Bilgileri / İşlemleri"), Qt::Key_F6, pencere(QStringLiteral("TfOdaTanimLis"), [] {
        // QODAOZELLIK is reopened, ordered by room, before the room window opens, and closed after
        // it.
        DMSTOK->QODAOZELLIK.close();
        DMSTOK->QODAOZELLIK.setSql(QStringLiteral("SELECT * FROM ODAOZELLIK ORDER BY ODANO ASC"));
        DMSTOK->QODAOZELLIK.open();
    }, [] { DMSTOK->QODAOZELLIK.close(); }));
    komut(listeler, QStringLiteral("Oda Durumu (Temiz/Kirli/Arıza)"), Qt::Key_F7, pencere(QStringLiteral("TFOdaIsleri")));
    komut(listeler, QStringLiteral("Günlük Folyo Listesi"), Qt::Key_F8, pencere(QStringLiteral("TFFolyoHareket")));
    komut(listeler, QStringLiteral("Günlük HouseKeeping Kontrolü"), Qt::Key_F9, pencere(QStringLiteral("TFOdaHouseKeeping")));
    komut(nullptr, QStringLiteral("F10 Aylık Rack"), Qt::Key_F10, pencere(QStringLiteral("TFYeniAylikOda")));
    komut(nullptr, QStringLiteral("ForeCast"), QKeySequence(Qt::CTRL | Qt::Key_F), pencere(QStringLiteral("TForecast")));
    komut(nullptr, QStringLiteral("Yenile"), {}, [this] { BtnYenileClick(); });
    // Export and printing take Filtre, so they follow the cards the view shows.
    komut(nullptr, QStringLiteral("Excel Aktar"), {}, [this] { DMSTOK->ExceleAktar(*Filtre); });
    komut(nullptr, QStringLiteral("F12 Yazdır"), Qt::Key_F12, [this] { RackListesiYazdir(*Filtre, this); });
    QMenu* filtreler = Menu->addMenu(QStringLiteral("Filtreler"));
    auto filtre = [this](QString RackKarti::*alan, const QString& deger, const QString& aciklama) {
        return [this, alan, deger, aciklama] { filtreAta(RackFiltresi::AlanEsit(alan, deger), aciklama); };
    };
    // Each menu filter compares one card field exactly. The text beside it is what the filter box
    // shows.
    komut(filtreler, QStringLiteral("Dolu Odalar"), {}, filtre(&RackKarti::DURUM, OdaDolu, QStringLiteral("DURUM = 'DOLU'")));
    komut(filtreler, QStringLiteral("Boş Odalar"), {}, filtre(&RackKarti::DURUM, OdaBos, QStringLiteral("DURUM = 'BOŞ'")));
    komut(filtreler, QStringLiteral("Kirli Odalar"), {}, filtre(&RackKarti::KIRLI, QStringLiteral("Kirli"), QStringLiteral("KIRLI = 'Kirli'")));
    komut(filtreler, QStringLiteral("Temiz Odalar"), {}, filtre(&RackKarti::KIRLI, QStringLiteral("Temiz"), QStringLiteral("KIRLI = 'Temiz'")));
    std::function<void()> pesin;
    if (RackPencereleri().pesinSatis)
        pesin = [this] {
            // Peşin satış needs the user's EKLE right. Without it the click does nothing and the
            // timer keeps running.
            if (!oturum().AktifKullanici.EKLE)
                return;
            pencereAc([this] { RackPencereleri().pesinSatis(this); });
        };
    komut(nullptr, QStringLiteral("Peşin Satış"), {}, pesin);
    // Esc closes the rack through reject.
    komut(nullptr, QStringLiteral("Kapat"), Qt::Key_Escape, [this] { reject(); });
}

const RackKarti* TFRackCX::seciliKart() const {
    // Null when no card is current. The pointer points into TBL and is stale after the next
    // kartlariAta, so callers copy what they need first.
    const QModelIndex i = Filtre->mapToSource(Kartlar->currentIndex());
    return i.isValid() ? &TBL.kart(i.row()) : nullptr;
}

void TFRackCX::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Only the first show sets up; later shows leave the cards as they are.
    if (gosterildi_)
        return;
    gosterildi_ = true;
    // The window's own modal level: a tick waits while anything opens above it.
    modalSeviye_ = kp::ui::ModalState::instance().depth();
    ayar = RackAyarlariOku();
    cizici_->ayarla(ayar.hucreEn, ayar.yatakSayisi);
    // The grid cell is four pixels larger than the card in each direction, which leaves a gap
    // between cards.
    Kartlar->setGridSize(QSize(ayar.hucreEn + 4, cizici_->sizeHint({}, {}).height() + 4));
    BtnYenileClick();
}

void TFRackCX::BtnYenileClick() {
    const RackKarti* secili = seciliKart();
    // The room number is copied now, because the rebuild below replaces the card the pointer
    // points into.
    const QString seciliOda = secili ? secili->ODANO : QString();
    const int kaydirma = Kartlar->verticalScrollBar()->value();
    // Settings are reread on each build, so a changed INI switch applies at the next refresh.
    ayar = RackAyarlariOku();
    TBL.kartlariAta(RackOlustur(*DMSTOK->bag, ProgramTarihi(*DMSTOK->bag), ayar.tarihGoster));
    // The previous room is looked for among the shown cards; if the filter now hides it, no card
    // becomes current. Without a previous card, the first shown card becomes current.
    if (!seciliOda.isEmpty()) {
        for (int i = 0; i < Filtre->rowCount(); ++i) {
            const QModelIndex x = Filtre->index(i, 0);
            if (TBL.kart(Filtre->mapToSource(x).row()).ODANO == seciliOda) {
                Kartlar->setCurrentIndex(x);
                break;
            }
        }
    } else if (Filtre->rowCount() > 0) {
        Kartlar->setCurrentIndex(Filtre->index(0, 0));
    }
    // The scroll position is set back after the current card changes, so the view stays where it
    // was.
    Kartlar->verticalScrollBar()->setValue(kaydirma);
    if (ayar.yenile) {
        // An unusable interval setting leaves the interval as it was, which is 70 s on the first
        // build.
        if (const auto sure = RackYenilemeSuresi())
            TMROdaYenile->setInterval(*sure * 1000);
        TMROdaYenile->start();
    }
}

void TFRackCX::TMROdaYenileTimer() {
    // Nothing builds while a window or message is open above the rack.
    if (kp::ui::ModalState::instance().depth() > modalSeviye_)
        return;
    // The INI switch is checked again at each tick, so turning it off stops the builds even though
    // the timer keeps firing.
    if (IniOku(QStringLiteral("RACKYENILE"), QStringLiteral("0")) == QLatin1String("1"))
        BtnYenileClick();
}

bool TFRackCX::eventFilter(QObject* o, QEvent* e) {
    if (o == Kartlar->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
        const QModelIndex i = Kartlar->indexAt(p);
        if (i.isValid())
            SatirAc(i.row(), cizici_->satirAt(Kartlar->visualRect(i).adjusted(2, 2, -2, -2), p));
        // Every double-click on the viewport is consumed, on a card or not, so the view's own
        // double-click handling never runs.
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void TFRackCX::SatirAc(int kartSatiri, int satir) {
    TMROdaYenile->stop();
    const QModelIndex i = Filtre->mapToSource(Filtre->index(kartSatiri, 0));
    // A line index outside 0 to 4, such as the header's -1, opens nothing.
    if (!i.isValid() || satir < 0 || satir > 4)
        return;
    // The booking number is read back from the line text; an empty slot gives none.
    const auto no = SatirKayitNo(TBL.kart(i.row()).YATAK[satir]);
    if (!no)
        return;
    const auto kayit = RackKayitBul(*DMSTOK->bag, *no);
    // The booking is gone since the build: the changed-row warning shows and the rack is rebuilt.
    if (!kayit) {
        DMSTOK->Uyari(kp::db::ChangedRowMessage);
        BtnYenileClick();
        return;
    }
    if (!KayitKartiAc)
        return;
    // kayit is captured by reference; pencereAc calls the lambda before it returns, so kayit is
    // still alive.
    pencereAc([this, &kayit] { KayitKartiAc(kayit->id, kayit->durum); });
}

void TFRackCX::YeniKayit(bool konaklama) {
    TMROdaYenile->stop();
    if (!oturum().AktifKullanici.EKLE)
        return;
    const Komut* k = anaform ? anaform->KomutBul(konaklama ? QStringLiteral("TFKonakIsl") : QStringLiteral("TFRezerIsl")) : nullptr;
    if (!k || !k->ac)
        return;
    // A new reservation or stay starts on the card's room and its type.
    const YeniKartAcici& acici = konaklama ? YeniKonaklamaAcici() : YeniRezervasyonAcici();
    // With a current card and an opener registered for this kind, the card prefills the room
    // number and type. Otherwise the plain command opens.
    if (const RackKarti* kart = seciliKart(); kart && acici) {
        YeniRezervasyonOnAyari on{kart->ODANO, kart->OTIPNO, {}, {}};
        // A room that is not shared and already in use: the card opens without a room.
        if (OdaOrtakDegilDolu(*DMSTOK->bag, on.odaNo)) {
            DMSTOK->Uyari(QStringLiteral("Oda No Silindi Nedeni : Oda Ortak kullanımda değil, Yeni Oda Seçin"));
            on.odaNo.clear();
        }
        pencereAc([this, on, &acici] { acici(on, this); });
        return;
    }
    pencereAc([k] { k->ac(); });
}

void TFRackCX::filtreAta(RackFiltresi::Kosul kosul, const QString& aciklama, QLineEdit* kaynak) {
    // The edits other than the source are cleared with their signals blocked. Otherwise clearing
    // would fire textChanged and set an empty filter over the new one. Example: typing in the name
    // edit clears the room edit silently.
    for (QLineEdit* e : {e_kodu, e_adi}) {
        if (e == kaynak)
            continue;
        const QSignalBlocker sessiz(e);
        e->clear();
    }
    Filtre->kosulAta(std::move(kosul), aciklama);
    // A current card the filter hid gives its place to the first card shown.
    if (!Kartlar->currentIndex().isValid() && Filtre->rowCount() > 0)
        Kartlar->setCurrentIndex(Filtre->index(0, 0));
}

void TFRackCX::FiltreyiKaldir() {
    filtreAta({}, {});
    // Blocked, so moving the tab bar back to Hepsi emits no signal and the tab handler does not
    // rebuild.
    const QSignalBlocker sessiz(Tab);
    Tab->setCurrentIndex(0);
}

void TFRackCX::filtreKutusuGuncelle() {
    FiltreMetni->setText(Filtre->aciklama());
    // The box shows only while a condition is in force; clearing the condition hides it.
    FiltreKutusu->setVisible(Filtre->etkin());
}

void TFRackCX::kartaGit(int satir) {
    // Out-of-range rows, such as -1 from "last" on an empty view, are ignored.
    if (satir < 0 || satir >= Filtre->rowCount())
        return;
    const QModelIndex i = Filtre->index(satir, 0);
    Kartlar->setCurrentIndex(i);
    Kartlar->scrollTo(i);
}

// First and previous stand still on the first card, next and last on the last one.
void TFRackCX::gezginGuncelle() {
    const int n = Filtre->rowCount();
    const QModelIndex c = Kartlar->currentIndex();
    // With no current card, r is -1, so all four buttons are enabled whenever any card is shown.
    // With no cards, all four are off.
    const int r = c.isValid() ? c.row() : -1;
    NavIlk->setEnabled(n > 0 && r != 0);
    NavOnceki->setEnabled(n > 0 && r != 0);
    NavSonraki->setEnabled(n > 0 && r != n - 1);
    NavSon->setEnabled(n > 0 && r != n - 1);
}

void TFRackCX::temizlik(const QString& deger) {
    const RackKarti* k = seciliKart();
    if (!k)
        return;
    // Copied before the write, because the rebuild replaces the card that k points into.
    const QString oda = k->ODANO;
    DMSTOK->IslemYap([&] { DMSTOK->TemizlikDurumuYaz(oda, deger); });
    // The rebuild shows the new cleanliness state on the card.
    BtnYenileClick();
}
