/*
 * Builds the definition windows from a member's description. TanimFormu lays the member's boxes
 * out in grid layouts, keeps each widget and label under its upper-case column name, and moves
 * values between the boxes and column maps. TanimKayitPenceresi is the record window, in mode 0
 * (show), 1 (edit) or 2 (new). Its save runs the shared checks and then TanimKaydet, and it keeps
 * the row read at F8 so the save can tell what changed. TfDepartmanIsl and TfOdaTanimIsl add their
 * own checks and buttons. TanimListePenceresi shows the member's TDMSTOK dataset, builds its
 * commands, opens record windows modally and deletes through TanimSil inside IslemYap.
 */
#include "rooms/tanimpencere.h"

#include "platform/db/dberror.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/messages.h"
#include "hotel/cikti.h"
#include "hotel/dms.h"
#include "hotel/oturum.h"
#include "hotel/programtarihi.h"
#include "hotel/raporanahtarlari.h"
#include "hotel/sayi.h"
#include "hotel/yardimci.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include "platform/ui/typed_boxes.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Every window reaches the data module through this, so DMSTOK must be set before any of these
// windows is built.
TDMSTOK& dm() { return *DMSTOK; }

// Units that are a multiple of 100 show with two decimals. Any other amount shows with the
// member's decimals, and never fewer than two, so a four-decimal column shows four only when they
// matter.
QString tutarMetni(const kp::Para& p, int ondalik) {
    return p.toString(p.units() % 100 == 0 ? 2 : std::max(2, ondalik));
}

// The label of a box without its dots and colon, for the number warning.
QString sadeEtiket(const QString& etiket) {
    // Trailing dots, colons and spaces are chopped one at a time, then any leading space is
    // trimmed: "Oda No ....:" gives "Oda No".
    QString s = etiket;
    while (!s.isEmpty() && (s.back() == QLatin1Char('.') || s.back() == QLatin1Char(':') || s.back().isSpace()))
        s.chop(1);
    return s.trimmed();
}

// A header field the user reads but cannot type into, capped at 140 pixels wide.
QLineEdit* saltKutu(const QString& ad, QWidget* ebeveyn) {
    auto* k = new QLineEdit(ebeveyn);
    k->setObjectName(ad);
    k->setReadOnly(true);
    k->setMaximumWidth(140);
    return k;
}

} // namespace

// --- TanimFormu --------------------------------------------------------------------------------

TanimFormu::TanimFormu(const QList<TanimKutusu>& kutular, QWidget* ebeveyn, QGridLayout* yerlesim, int sutun,
                       QGridLayout* saltPanel, const QString& grupNotu)
    : tanimlar_(kutular) {
    // Running box counts: `sira` for the main grid and `saltSira` for the read-only panel. Each
    // framed group keeps its own count in `gruplar`.
    int sira = 0, saltSira = 0;
    // Grouped boxes: one framed group per title, side by side under the other boxes.
    QHash<QString, QPair<QGridLayout*, int>> gruplar;
    // The row of groups is made on the first grouped box and put at grid row 100, spanning every
    // column. It therefore lies below the ungrouped boxes as long as they take fewer than 100
    // rows.
    QHBoxLayout* grupSirasi = nullptr;
    // The first pass creates one QGroupBox per distinct title, in the order the titles first
    // appear, before any box is placed.
    for (const auto& k : tanimlar_)
        if (!k.grup.isEmpty() && !gruplar.contains(k.grup)) {
            if (!grupSirasi) {
                grupSirasi = new QHBoxLayout;
                yerlesim->addLayout(grupSirasi, 100, 0, 1, -1);
            }
            auto* g = new QGroupBox(k.grup, ebeveyn);
            gruplar.insert(k.grup, {new QGridLayout(g), 0});
            grupSirasi->addWidget(g);
        }
    // The note only exists when there are groups to stand beside; it is added after the last group
    // in the same row.
    if (grupSirasi && !grupNotu.isEmpty()) {
        // Level with the groups' last line: as high as a box, above the frame and the margin
        // a group keeps below it.
        auto* g = static_cast<QGroupBox*>(gruplar.cbegin()->first->parentWidget());
        auto* n = new QLabel(grupNotu, ebeveyn);
        n->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // `alt` is the group's own bottom margin plus its grid's bottom margin. The label gets it
        // as a bottom margin and is one line edit high above it, so its text centres level with
        // the groups' last box.
        const int alt = g->contentsMargins().bottom() + g->layout()->contentsMargins().bottom();
        n->setContentsMargins(0, 0, 0, alt);
        n->setMinimumHeight(QLineEdit().sizeHint().height() + alt);
        grupSirasi->addWidget(n, 0, Qt::AlignBottom);
    }
    for (const auto& k : tanimlar_) {
        const bool grupta = !k.grup.isEmpty();
        // A grouped box goes into its group, a read-only box into the read-only panel when one was
        // given, and any other box into the main grid. `n` is a reference to the matching counter,
        // so the `++n` below advances the right one.
        QGridLayout* hedef = grupta ? gruplar[k.grup].first : k.saltOkunur && saltPanel ? saltPanel : yerlesim;
        int& n = grupta ? gruplar[k.grup].second : k.saltOkunur && saltPanel ? saltSira : sira;
        // Groups are always one label-and-box pair wide; the main grid and the panel use the
        // caller's column count.
        const int sutunlar = grupta ? 1 : sutun;
        QWidget* w = nullptr;
        switch (k.tur) {
        case KutuTuru::Metin: case KutuTuru::Tamsayi: case KutuTuru::Tutar: {
            QLineEdit* e = nullptr;
            // Amounts use the money box, so typing and `acceptable()` follow the member's
            // decimals.
            if (k.tur == KutuTuru::Tutar) {
                auto* m = new kp::ui::MoneyBox(ebeveyn);
                m->setDecimals(k.ondalik);
                e = m;
            } else {
                e = new QLineEdit(ebeveyn);
            }
            // Only text boxes get a length limit; number boxes are not capped here.
            if (k.en > 0 && k.tur == KutuTuru::Metin)
                e->setMaxLength(k.en);
            if (k.tur != KutuTuru::Metin) {
                e->setAlignment(Qt::AlignRight);
                e->setMinimumWidth(100);
            }
            e->setReadOnly(k.saltOkunur);
            w = e;
            break;
        }
        case KutuTuru::Sayac: {
            auto* s = new QSpinBox(ebeveyn);
            // A counter can never show a value outside 0–999, whatever the stored value.
            s->setRange(0, 999);
            w = s;
            break;
        }
        case KutuTuru::Liste: case KutuTuru::Tablo: {
            auto* c = new QComboBox(ebeveyn);
            // An editable list takes typed text. Its limit comes from `en`, and a non-editable one
            // ignores `en`.
            c->setEditable(k.duzenlenebilir);
            // For Tablo boxes these items are replaced by the table's column when
            // `listeleriDoldur` runs.
            c->addItems(k.liste);
            if (k.duzenlenebilir && k.en > 0)
                c->lineEdit()->setMaxLength(k.en);
            c->setMinimumWidth(120);
            w = c;
            break;
        }
        // A choice box is a framed group titled with the label, holding one radio button per item.
        // Buttons are named `ad` plus their index and carry the index as their id; the group gets
        // no separate label (see below).
        case KutuTuru::Secenek: {
            auto* g = new QGroupBox(k.etiket, ebeveyn);
            auto* gl = new QHBoxLayout(g);
            auto* grup = new QButtonGroup(g);
            for (int i = 0; i < k.liste.size(); ++i) {
                auto* r = new QRadioButton(k.liste[i], g);
                r->setObjectName(k.ad + QString::number(i));
                grup->addButton(r, i);
                gl->addWidget(r);
            }
            w = g;
            break;
        }
        case KutuTuru::Tarih: {
            auto* d = new kp::ui::DateBox(ebeveyn);
            d->setCalendarPopup(true);
            d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
            d->setReadOnly(k.saltOkunur);
            w = d;
            break;
        }
        }
        w->setObjectName(k.ad);
        if (!k.ipucu.isEmpty())
            w->setToolTip(k.ipucu);
        // Widgets and labels are kept under the upper-case column, the same keys `oku` writes and
        // `goster` looks up.
        kutular_.insert(k.kolon.toUpper(), w);
        // Each box takes a label column and a box column. With two columns, box n=4 goes to row 2,
        // columns 0–1, and n=5 to row 2, columns 2–3. With one column, n=4 goes to row 4, columns
        // 0–1.
        const int satir = n / sutunlar, kol = (n % sutunlar) * 2;
        if (k.tur == KutuTuru::Secenek) {
            hedef->addWidget(w, satir, kol, 1, 2);
        } else {
            // A box without a label shows its column name; the label's buddy is the box, so its
            // mnemonic focuses it.
            auto* l = new QLabel(k.etiket.isEmpty() ? k.kolon : k.etiket, ebeveyn);
            l->setBuddy(w);
            etiketler_.insert(k.kolon.toUpper(), l);
            hedef->addWidget(l, satir, kol);
            hedef->addWidget(w, satir, kol + 1);
        }
        ++n;
    }
}

// Reloads every Tablo box from its source column and selects the previous text again. If that text
// is no longer in the table, `findText` gives -1 and nothing stays selected.
void TanimFormu::listeleriDoldur() {
    for (const auto& k : tanimlar_) {
        if (k.tur != KutuTuru::Tablo)
            continue;
        auto* c = static_cast<QComboBox*>(kutu(k.kolon));
        const QString simdiki = c->currentText();
        QStringList ogeler;
        dm().KolonDoldur(ogeler, k.kaynakTablo, k.kaynakKolon, k.kaynakKolon);
        c->clear();
        c->addItems(ogeler);
        c->setCurrentIndex(c->findText(simdiki));
    }
}

// The description is matched without case (the last match wins). A column with no description or
// no widget is ignored.
void TanimFormu::deger(const QString& kolon, const QVariant& v) {
    const TanimKutusu* k = nullptr;
    for (const auto& t : tanimlar_)
        if (t.kolon.compare(kolon, Qt::CaseInsensitive) == 0)
            k = &t;
    QWidget* w = kutu(kolon);
    if (!k || !w)
        return;
    switch (k->tur) {
    case KutuTuru::Metin:
        static_cast<QLineEdit*>(w)->setText(v.toString());
        break;
    case KutuTuru::Tamsayi:
        // A null integer shows an empty box; any other value shows with Turkish thousand
        // separators.
        static_cast<QLineEdit*>(w)->setText(v.isNull() ? QString() : TurkceTamsayi(v.toLongLong()));
        break;
    case KutuTuru::Tutar:
        static_cast<QLineEdit*>(w)->setText(tutarMetni(kp::Para::fromVariant(v), k->ondalik));
        break;
    case KutuTuru::Sayac:
        static_cast<QSpinBox*>(w)->setValue(v.toInt());
        break;
    // A stored value found in `degerler` shows as the item at the same index: with `degerler`
    // {"A","B"} and `liste` {"X","Y"}, a stored "B" shows "Y". An empty value clears the
    // selection. A value missing from a fixed list is appended and selected, so an old value still
    // shows.
    case KutuTuru::Liste: case KutuTuru::Tablo: {
        auto* c = static_cast<QComboBox*>(w);
        QString t = v.toString();
        const qsizetype i = k->degerler.indexOf(t);
        if (i >= 0)
            t = k->liste.value(i);
        if (t.isEmpty()) {
            c->setCurrentIndex(-1);
            if (c->isEditable())
                c->setEditText({});
        } else if (c->findText(t) < 0 && !c->isEditable()) {
            c->addItem(t);
            c->setCurrentIndex(c->count() - 1);
        } else if (c->isEditable()) {
            c->setEditText(t);
        } else {
            c->setCurrentIndex(c->findText(t));
        }
        break;
    }
    case KutuTuru::Secenek: {
        const auto dugmeler = w->findChildren<QRadioButton*>();
        // The first value selects the first button; any other value the second.
        const int i = k->degerler.indexOf(v.toString()) == 0 ? 0 : 1;
        if (i < dugmeler.size())
            dugmeler[i]->setChecked(true);
        break;
    }
    case KutuTuru::Tarih:
        // A null or invalid date shows today's date.
        static_cast<kp::ui::DateBox*>(w)->setDate(v.toDate().isValid() ? v.toDate() : QDate::currentDate());
        break;
    }
}

// Dates start at today. Number boxes parse `varsayilan` as a typed amount and keep only its
// `whole()` part, with a default Para when it does not parse. Every other box starts at
// `varsayilan` as text.
void TanimFormu::varsayilanlar() {
    for (const auto& k : tanimlar_)
        deger(k.kolon, k.tur == KutuTuru::Tarih ? QVariant(QDate::currentDate())
                       : k.tur == KutuTuru::Tutar || k.tur == KutuTuru::Tamsayi
                           ? QVariant(qlonglong(kp::parseTypedAmount(k.varsayilan).value_or(kp::Para()).whole()))
                           : QVariant(k.varsayilan));
}

// A column missing from `satir` gives a null value, which `deger` shows as empty, 0 or today by
// box kind.
void TanimFormu::goster(const QVariantMap& satir) {
    for (const auto& k : tanimlar_)
        deger(k.kolon, satir.value(k.kolon.toUpper()));
}

// Only line edits and lists have text here; counters, choices and dates give an empty string.
QString TanimFormu::metin(const QString& kolon) const {
    QWidget* w = kutu(kolon);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    return {};
}

// Fills `d` with upper-case column → value in box order. The first number box that does not parse
// stops the read with a warning and focus on that box, and returns false. `d` then already holds
// the columns before it.
bool TanimFormu::oku(QVariantMap& d) const {
    for (const auto& k : tanimlar_) {
        QWidget* w = kutu(k.kolon);
        QVariant v;
        switch (k.tur) {
        case KutuTuru::Metin:
            v = static_cast<QLineEdit*>(w)->text();
            break;
        case KutuTuru::Tamsayi: case KutuTuru::Tutar: {
            const QString t = static_cast<QLineEdit*>(w)->text();
            if (k.tur == KutuTuru::Tamsayi) {
                // An integer must parse the Turkish way; an amount is taken only when the money
                // box calls its text acceptable. Otherwise `v` stays invalid and the warning below
                // fires.
                if (const auto n = TurkceTamsayiOku(t))
                    v = *n;
            } else if (auto* m = qobject_cast<kp::ui::MoneyBox*>(w); m && m->acceptable()) {
                v = QVariant::fromValue(m->value());
            }
            if (!v.isValid()) {
                // The warning names the box by its label without trailing dots and colon, and
                // shows an example in the expected format.
                Uyari(QStringLiteral("%1: geçerli bir sayı girin (örnek: %2).")
                          .arg(sadeEtiket(k.etiket.isEmpty() ? k.kolon : k.etiket),
                               k.tur == KutuTuru::Tamsayi ? QStringLiteral("1.234") : QStringLiteral("1.234,50")));
                w->setFocus();
                return false;
            }
            break;
        }
        case KutuTuru::Sayac:
            v = qint64(static_cast<QSpinBox*>(w)->value());
            break;
        case KutuTuru::Liste: case KutuTuru::Tablo: {
            // The text is trimmed. A numeric list stores `toInt()` of it, which is 0 for text that
            // is not a number. Another item with a stored value stores that value, and anything
            // else, such as text typed into an editable list, is stored as shown.
            const QString t = static_cast<QComboBox*>(w)->currentText().trimmed();
            const qsizetype i = k.liste.indexOf(t);
            v = k.sayisal ? QVariant(qint64(t.toInt())) : i >= 0 && i < k.degerler.size() ? QVariant(k.degerler[i]) : QVariant(t);
            break;
        }
        case KutuTuru::Secenek: {
            const auto dugmeler = w->findChildren<QRadioButton*>();
            // The index of the last checked button is used. With none checked it is 0, so the
            // first stored value is written; an index past `degerler` gives a null value.
            int i = 0;
            for (int j = 0; j < dugmeler.size(); ++j)
                if (dugmeler[j]->isChecked())
                    i = j;
            v = k.degerler.value(i);
            break;
        }
        case KutuTuru::Tarih:
            v = static_cast<kp::ui::DateBox*>(w)->date();
            break;
        }
        d.insert(k.kolon.toUpper(), v);
    }
    return true;
}

// --- TanimKayitPenceresi ------------------------------------------------------------------------

TanimKayitPenceresi::TanimKayitPenceresi(const TanimUyesi& u, QWidget* parent) : RecordWindow(parent), u_(u) {
    // The header holds the saver's name, plus TXTID (starting at "0") and TXTTARIH when the member
    // asks for them. The boxes go into `panel_`, which is named PLN_ISLEM only for panelled
    // members.
    setObjectName(u.kayitSinifi);
    setWindowTitle(u.kayitBasligi);
    setEditText(u.duzenleMetni);
    setWatchedConnection(dm().bag);

    headerPanel()->addWidget(new QLabel(QStringLiteral("Kullanıcı"), headerPanel()));
    txtKullanici_ = saltKutu(QStringLiteral("TXTKULLANICI"), headerPanel());
    headerPanel()->addWidget(txtKullanici_);
    if (u.kimlikKutusu) {
        headerPanel()->addWidget(new QLabel(QStringLiteral("Id No ......"), headerPanel()));
        txtId_ = saltKutu(QStringLiteral("TXTID"), headerPanel());
        txtId_->setText(QStringLiteral("0"));
        headerPanel()->addWidget(txtId_);
    }
    if (u.tarihKutusu) {
        headerPanel()->addWidget(new QLabel(QStringLiteral("Tarih"), headerPanel()));
        txtTarih_ = saltKutu(QStringLiteral("TXTTARIH"), headerPanel());
        headerPanel()->addWidget(txtTarih_);
    }

    auto* govde = new QVBoxLayout(body());
    panel_ = new QWidget(body());
    if (u.panelli)
        panel_->setObjectName(QStringLiteral("PLN_ISLEM"));
    auto* izgara = new QGridLayout(panel_);
    govde->addWidget(panel_);
    QGridLayout* saltIzgara = nullptr;
    bool saltVar = false;
    // The disabled read-only panel is built only when some read-only box other than DEGISTIREN
    // exists, because DEGISTIREN is moved to the header instead.
    for (const auto& k : u.kutular)
        saltVar = saltVar || (k.saltOkunur && k.kolon != QLatin1String("DEGISTIREN"));
    if (saltVar) {
        auto* salt = new QGroupBox(body());
        salt->setObjectName(QStringLiteral("PNLSALT"));
        salt->setEnabled(false);
        saltIzgara = new QGridLayout(salt);
        govde->addWidget(salt);
    }
    // More than eight boxes lay out in two label-and-box columns.
    const int sutun = u.kutular.size() > 8 ? 2 : 1;
    form_ = std::make_unique<TanimFormu>(u.kutular, panel_, izgara, sutun, saltIzgara, u.grupNotu);
    // DEGISTIREN belongs to the header, beside the saver.
    if (QWidget* d = form_->kutu(QStringLiteral("DEGISTIREN"))) {
        // The form built DEGISTIREN's label and box in the body; both are reparented into the
        // header, and the label text is replaced.
        QWidget* l = form_->etiket(QStringLiteral("DEGISTIREN"));
        l->setParent(headerPanel());
        static_cast<QLabel*>(l)->setText(QStringLiteral("Değiştiren"));
        headerPanel()->addWidget(l);
        d->setParent(headerPanel());
        d->setMaximumWidth(140);
        headerPanel()->addWidget(d);
    }
    govde->addStretch(1);

    auto* alt = new QHBoxLayout;
    dugmeler_ = new QHBoxLayout;
    alt->addLayout(dugmeler_);
    alt->addStretch(1);
    // The button row is appended to the window's own layout, which must be a QBoxLayout for this
    // cast.
    static_cast<QBoxLayout*>(layout())->addLayout(alt);
    // The buttons join `dugmeler_` in creation order. The close button is kept out of it and
    // placed after the stretch, at the far right.
    yeni_ = dugme(QStringLiteral("BTNYENI"), QStringLiteral("F2 Yeni Kayıt"), [this] { runNew(); });
    dugme(QStringLiteral("BTNKAYDET"), QStringLiteral("F5 Kaydet"), [this] { runSave(); });
    dugme(QStringLiteral("BTNDUZELT"), QStringLiteral("F8 Düzelt"), [this] { runEdit(); });
    kapat_ = dugme(QStringLiteral("BTNKAPAT"), QStringLiteral("İptal Kapat"), [this] { close(); });
    setCloseButton(kapat_);
    alt->addWidget(kapat_);

    // The leave-the-code-box warning is wired only for members with both a message and a code
    // column.
    if (!u.kodKontrolMesaji.isEmpty() && !u.kodKolonu.isEmpty())
        kp::ui::onBoxLeft(static_cast<QLineEdit*>(form_->kutu(u.kodKolonu)), this, [this] { kodKontrol(); });
    // The window opens in show state with its table lists filled; the caller then calls
    // `YeniKayit` or `KayitGoster`.
    form_->listeleriDoldur();
    panelAc(false);
}

// Buttons are not auto-default, so Enter in a box does not press them, and they take focus only by
// Tab. Only BTNKAPAT is left for the caller to place.
QPushButton* TanimKayitPenceresi::dugme(const QString& ad, const QString& baslik, const std::function<void()>& is) {
    auto* b = new QPushButton(baslik, this);
    b->setObjectName(ad);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::TabFocus);
    connect(b, &QPushButton::clicked, this, [is] { is(); });
    if (ad != QLatin1String("BTNKAPAT"))
        dugmeler_->addWidget(b);
    return b;
}

// A null right pointer means no right is needed; otherwise the active user's flag decides.
bool TanimKayitPenceresi::hakVar(bool tkullanici::*hak) const {
    return !hak || oturum().AktifKullanici.*hak;
}

// Only panelled members enable and disable the box panel; the boxes of others stay enabled in
// every mode.
void TanimKayitPenceresi::panelAc(bool acik) {
    if (u_.panelli)
        panel_->setEnabled(acik);
}

void TanimKayitPenceresi::kodKutusuAc(bool acik) {
    if (!u_.kodKolonu.isEmpty())
        form_->kutu(u_.kodKolonu)->setEnabled(acik);
}

// A numbered member with an id box has a record when a key is known and TXTID is not "0". Any
// other member needs a code column with non-blank text and a known key. So a member without a code
// column and without TXTID never has one, and edit does nothing.
bool TanimKayitPenceresi::kayitVar() const {
    if (u_.kimlikli && txtId_)
        return anahtar_.isValid() && txtId_->text() != QLatin1String("0");
    return !u_.kodKolonu.isEmpty() && !form_->metin(u_.kodKolonu).trimmed().isEmpty() && anahtar_.isValid();
}

// A new record clears the key and the last-warned code, opens the panel and code box, and focuses
// the code box, or else the first box. TXTID keeps the last shown number when `kimlikKorunur` is
// set.
void TanimKayitPenceresi::YeniKayit() {
    setKayitModu(2);
    form_->listeleriDoldur();
    form_->varsayilanlar();
    txtKullanici_->setText(oturum().KullaniciAdi());
    if (txtId_ && !u_.kimlikKorunur)
        txtId_->setText(QStringLiteral("0"));
    if (txtTarih_)
        txtTarih_->setText(KisaTarih(ProgramTarihi(*dm().bag)));
    anahtar_ = {};
    uyarilanKod_.clear();
    panelAc(true);
    kodKutusuAc(true);
    if (!u_.kodKolonu.isEmpty())
        form_->kutu(u_.kodKolonu)->setFocus();
    else if (!u_.kutular.isEmpty())
        form_->kutu(u_.kutular.first().kolon)->setFocus();
}

// A key with no stored row leaves the key invalid, the boxes empty and TXTID "0", still in show
// mode.
void TanimKayitPenceresi::KayitGoster(const QVariant& anahtar) {
    const QVariantMap satir = KayitOku(*dm().bag, u_, anahtar);
    setKayitModu(0);
    form_->listeleriDoldur();
    form_->goster(satir);
    anahtar_ = satir.isEmpty() ? QVariant() : satir.value(u_.anahtar.toUpper());
    txtKullanici_->setText(satir.value(QStringLiteral("KULLANICI")).toString());
    if (txtId_)
        txtId_->setText(anahtar_.isValid() ? anahtar_.toString() : QStringLiteral("0"));
    panelAc(false);
}

void TanimKayitPenceresi::newRecord() {
    if (!hakVar(u_.yeniHakki))
        return;
    YeniKayit();
}

// The record is read again first, so the edit starts from what is stored now; a row deleted
// meanwhile ends it in show mode. A guarded member refuses with its message while the guard table
// names the record.
void TanimKayitPenceresi::editRecord() {
    if (!hakVar(u_.duzeltHakki) || !kayitVar())
        return;
    const QVariant anahtar = anahtar_;
    KayitGoster(anahtar);
    if (!anahtar_.isValid())
        return;
    QVariantMap satir = KayitOku(*dm().bag, u_, anahtar_);
    if (!u_.duzeltRetTablosu.isEmpty() && ReferansVar(*dm().bag, u_, satir, u_.duzeltRetTablosu)) {
        Uyari(u_.duzeltRetMesaji);
        return;
    }
    // The row as read and the boxes as they show it: the save writes only what the user changes.
    okunan_ = {};
    // `okunan_` holds the stored row and the boxes' values at this moment. TanimYaz compares
    // against these to write only changed columns and to detect a change made at another
    // workstation.
    okunan_.stored = satir;
    form_->oku(okunan_.shown);
    setKayitModu(1);
    txtKullanici_->setText(oturum().KullaniciAdi());
    panelAc(true);
    if (u_.kodKolonu.isEmpty())
        return;
    // The code box is locked while any reference names the record, so a code in use is not
    // retyped.
    kodKilidi(ReferansVar(*dm().bag, u_, satir));
}

// `sonraki` ends at the code box's index. A locked code sends focus to the box after it, an open
// one to the code box itself.
void TanimKayitPenceresi::kodKilidi(bool kilitli) {
    kodKutusuAc(!kilitli);
    // Locked: the focus goes to the box after the code.
    int sonraki = 0;
    while (sonraki < u_.kutular.size() && u_.kutular[sonraki].kolon != u_.kodKolonu)
        ++sonraki;
    form_->kutu(u_.kutular.value(kilitli ? sonraki + 1 : sonraki).kolon)->setFocus();
}

// Only a new record is checked; the null key makes every stored row count as a duplicate.
void TanimKayitPenceresi::kodKontrol() {
    if (KayitModu() != 2)
        return;
    const QString kod = form_->metin(u_.kodKolonu).trimmed();
    // One warning per typed code: the box losing its focus to the warning does not warn again.
    if (kod.isEmpty() || kod == uyarilanKod_)
        return;
    if (!KodTekrarKontrol(*dm().bag, u_, kod, {}))
        return;
    uyarilanKod_ = kod;
    Uyari(u_.kodKontrolMesaji);
    form_->kutu(u_.kodKolonu)->setFocus();
}

// The save runs in this order: read the boxes (number check), the window's own check, the
// required-box texts, the duplicate code (an edit excludes its own key), the `kaydetmedenOnce`
// hook, then the write. A record in show mode only answers "Kayitli", or nothing for quiet
// members.
void TanimKayitPenceresi::saveRecord() {
    if (KayitModu() == 0) {
        if (!u_.kayitliSessiz)
            Uyari(QStringLiteral("Kayitli"));
        return;
    }
    QVariantMap d;
    if (!form_->oku(d) || !onKontrol(d))
        return;
    const QString eksik = GirisKontrol(u_, d);
    if (!eksik.isEmpty()) {
        Uyari(eksik);
        return;
    }
    QWidget* kodKutusu = u_.kodKolonu.isEmpty() ? nullptr : form_->kutu(u_.kodKolonu);
    if (kodKutusu && KodTekrarKontrol(*dm().bag, u_, d.value(u_.kodKolonu.toUpper()).toString().trimmed(),
                                      KayitModu() == 1 ? anahtar_ : QVariant())) {
        Uyari(u_.tekrarMesaji);
        // The code box is re-enabled even if F8 locked it, so the user can correct a duplicate.
        kodKutusu->setEnabled(true);
        kodKutusu->setFocus();
        return;
    }
    kaydetmedenOnce(d);
    QVariant yeni;
    // Cleared so that a flag left by an earlier failed save is not read after this one.
    okunan_.changedElsewhere = false;
    // Only an edit passes the row read at F8; a new record is written without comparison.
    switch (TanimKaydet(dm(), u_, KayitModu(), d, anahtar_, &yeni, KayitModu() == 1 ? &okunan_ : nullptr)) {
    case KayitSonucu::Tekrar:
        Uyari(u_.tekrarMesaji);
        if (kodKutusu)
            kodKutusu->setFocus();
        return;
    case KayitSonucu::KodKullanimda:
        // Another workstation used the code since F8: the code the edit began with goes back
        // into its box, locked as F8 would have locked it, and the rest of the edit stays to be
        // saved. The user reads that the record changed elsewhere; the delete's own text would
        // tell them to delete postings.
        Uyari(kp::db::ChangedRowMessage);
        form_->deger(u_.kodKolonu, okunan_.shown.value(u_.kodKolonu.toUpper()));
        kodKilidi(true);
        return;
    case KayitSonucu::Hata:
        // Another workstation changed the record under the edit: show it as stored now.
        if (okunan_.changedElsewhere) {
            KayitGoster(anahtar_);
            setKayitModu(0);
            panelAc(false);
        }
        return;
    case KayitSonucu::Tamam:
        break;
    }
    // The key TanimKaydet returns: for a database-numbered member, the number just assigned.
    anahtar_ = yeni;
    // The stored values as the boxes show them ("100" becomes "100,00").
    form_->goster(KayitOku(*dm().bag, u_, yeni));
    txtKullanici_->setText(oturum().KullaniciAdi());
    if (txtId_ && u_.kimlikli)
        txtId_->setText(yeni.toString());
    // An open list is refreshed and moved onto the saved row; a closed one is left alone.
    if (u_.liste) {
        kp::db::Dataset& liste = dm().*(u_.liste);
        if (liste.isOpen())
            dm().YenileGit(liste, u_.anahtar, yeni);
    }
    setKayitModu(0);
    panelAc(false);
}

// --- departments and rooms ------------------------------------------------------------------------

TfDepartmanIsl::TfDepartmanIsl(QWidget* parent) : TanimKayitPenceresi(DepartmanTanimi(), parent) {
    // The TUR list must be editable, since its line edit is used. Leaving it with anything but "A"
    // or "B" warns once per typed value; the widget's "uyarilan" property remembers the value
    // warned about.
    auto* tur = static_cast<QComboBox*>(form_->kutu(QStringLiteral("TUR")));
    kp::ui::onBoxLeft(tur->lineEdit(), this, [this, tur] {
        const QString t = tur->currentText();
        if (t != QLatin1String("A") && t != QLatin1String("B") && tur->property("uyarilan").toString() != t) {
            tur->setProperty("uyarilan", t);
            Uyari(DepartmanTurMesaji);
        }
    });
}

// The save is refused unless TUR is exactly "A" or "B", whether or not the leave warning was seen.
bool TfDepartmanIsl::onKontrol(const QVariantMap& d) {
    const QString t = d.value(QStringLiteral("TUR")).toString();
    if (t == QLatin1String("A") || t == QLatin1String("B"))
        return true;
    Uyari(DepartmanTurMesaji);
    return false;
}

// These two buttons go into the button row after the base window's F2, F5 and F8.
TfOdaTanimIsl::TfOdaTanimIsl(QWidget* parent) : TanimKayitPenceresi(OdaTanimi(), parent) {
    dugme(QStringLiteral("BTNCOGALT"), QStringLiteral("F10 Çoğalt"), [this] { Cogalt(); });
    dugme(QStringLiteral("BTNODATIPLISTESI"), QStringLiteral("Oda Tip Listesi"), [this] { OdaTipListesi(); });
}

// A new room starts on the first room type in the list, or on none when the list is empty.
void TfOdaTanimIsl::YeniKayit() {
    TanimKayitPenceresi::YeniKayit();
    auto* tip = static_cast<QComboBox*>(form_->kutu(QStringLiteral("OTIPNO")));
    tip->setCurrentIndex(tip->count() > 0 ? 0 : -1);
}

// Only in show mode, with the add right and a shown room. The window switches to new mode but
// keeps every box value, and clears only the room number and the key. The copy therefore saves as
// a new row that differs in its number.
void TfOdaTanimIsl::Cogalt() {
    if (KayitModu() != 0 || !hakVar(&tkullanici::EKLE) || !kayitVar())
        return;
    setKayitModu(2);
    txtKullanici_->setText(oturum().KullaniciAdi());
    anahtar_ = {};
    uyarilanKod_.clear();
    panelAc(true);
    kodKutusuAc(true);
    auto* no = static_cast<QLineEdit*>(form_->kutu(QStringLiteral("ODANO")));
    no->clear();
    no->setFocus();
}

// The room-type list is reloaded before selecting. A type missing from a fixed list is appended by
// `deger`, so it still shows.
void TfOdaTanimIsl::OdaTipiDoldur(const QString& tip) {
    form_->listeleriDoldur();
    form_->deger(QStringLiteral("OTIPNO"), tip);
}

// The chosen type is kept across the modal room-type list, where types may be added, then the list
// is refilled and the type selected again.
void TfOdaTanimIsl::OdaTipListesi() {
    const QString tip = form_->metin(QStringLiteral("OTIPNO"));
    TanimListesiAc(OdaTipiTanimi(), this);
    OdaTipiDoldur(tip);
}

// --- TanimListePenceresi ----------------------------------------------------------------------------

TanimListePenceresi::TanimListePenceresi(const TanimUyesi& u, QWidget* parent)
    : ListWindow(&(dm().*(u.liste)), parent), u_(u) {
    // The list window works on the TDMSTOK dataset the member points to, so `liste` must be set
    // for any member opened this way.
    setObjectName(u.listeSinifi);
    setWindowTitle(u.listeBasligi);
    kp::ui::DataGrid* g = grid();
    g->setColumns(u.listeKolonlari);
    for (const auto& [kolon, baslik] : u.kolonBasliklari)
        g->setCaption(kolon, baslik);
    g->setFilterRowVisible(true);
    g->setFilterPrompt(u.filtreIstemi);
    // The footer count sits under the first listed column; with every column shown there is no
    // count.
    if (!u.listeKolonlari.isEmpty())
        g->setFooterCount(u.listeKolonlari.first());
    for (const QString& k : u.toplamKolonlari)
        g->setFooterSum(k);
    if (!u.yerlesim.isEmpty())
        g->setLayoutName(u.yerlesim);
    setReportKey(u.raporAnahtari);
    setFullList([this] { TumListe(); }, u.tamListeFiltreKorur);
    // F11 and F12 are the list's keys only where one of its commands carries them; the buttons
    // of the others reopen and print without a key.
    for (const Qt::Key tus : {Qt::Key_F11, Qt::Key_F12})
        if (std::none_of(u.komutlar.cbegin(), u.komutlar.cend(),
                         [tus](const ListeKomutu& k) { return k.tus == QKeySequence(tus); }))
            removeKey(tus);

    // Commands with no menu become buttons with their keys. "@" puts them on the grid's popup
    // menu. Any other title gets one instant-popup tool button per title, created on that title's
    // first command. Menu actions are given no key here.
    QHash<QString, QMenu*> menuler;
    for (const ListeKomutu& k : u.komutlar) {
        const ListeIsi is = k.is;
        // The job is captured by value, so each action runs its own command after the loop has
        // moved on.
        auto calis = [this, is] { calistir(is); };
        if (k.menu.isEmpty()) {
            addCommand(k.ad, k.baslik, calis, k.tus);
            continue;
        }
        auto* a = new QAction(k.baslik, this);
        connect(a, &QAction::triggered, this, calis);
        if (k.menu == QLatin1String("@")) {
            g->addMenuAction(a);
            continue;
        }
        QMenu*& m = menuler[k.menu];
        if (!m) {
            auto* b = new QToolButton(this);
            b->setText(k.menu);
            b->setPopupMode(QToolButton::InstantPopup);
            m = new QMenu(b);
            b->setMenu(m);
            commandBar()->addWidget(b);
        }
        m->addAction(a);
    }
    if (u.buyuk)
        setWindowState(Qt::WindowMaximized);
}

bool TanimListePenceresi::hakVar(bool tkullanici::*hak) const {
    return !hak || oturum().AktifKullanici.*hak;
}

// New and show go through `runAndRefocus`; every other job runs directly.
void TanimListePenceresi::calistir(ListeIsi is) {
    switch (is) {
    case ListeIsi::Yeni: runAndRefocus([this] { Yeni(); }); break;
    case ListeIsi::Goster: runAndRefocus([this] { Goster(); }); break;
    case ListeIsi::Sil: Sil(); break;
    case ListeIsi::TumListe: fullList(); break;
    case ListeIsi::Excel: dm().ExceleAktar(*grid()->view()); break;
    case ListeIsi::Yazdir: Yazdir(); break;
    case ListeIsi::YerlesimKaydet: saveLayout(); break;
    case ListeIsi::Kapat: reject(); break;
    case ListeIsi::Bos: break;
    }
}

// Rooms and departments get their own record windows and every other member the generic one, each
// a child of this list.
std::unique_ptr<TanimKayitPenceresi> TanimListePenceresi::kayitPenceresi() {
    if (u_.tur == TanimUyesi::Tur::Oda)
        return std::make_unique<TfOdaTanimIsl>(this);
    if (u_.tur == TanimUyesi::Tur::Departman)
        return std::make_unique<TfDepartmanIsl>(this);
    return std::make_unique<TanimKayitPenceresi>(u_, this);
}

// Without the right, nothing opens. The window is modal and destroyed on return by its unique_ptr.
void TanimListePenceresi::Yeni() {
    if (!hakVar(u_.listeYeniHakki))
        return;
    auto f = kayitPenceresi();
    f->YeniKayit();
    kp::ui::ModalScope kapsam;
    f->exec();
}

// A current row is needed. For rooms, the type list is refilled with the row's type before the
// record is shown.
void TanimListePenceresi::Goster() {
    kp::db::Dataset* ds = dataset();
    if (!hakVar(u_.gosterHakki) || !ds || ds->isEmpty() || ds->recNo() < 0)
        return;
    auto f = kayitPenceresi();
    if (auto* oda = dynamic_cast<TfOdaTanimIsl*>(f.get()))
        oda->OdaTipiDoldur(ds->field(QStringLiteral("OTIPNO")).asString());
    f->KayitGoster(ds->value(u_.anahtar));
    kp::ui::ModalScope kapsam;
    f->exec();
}

// The report gets the rows the grid shows, after filtering, and the filter text. A list without a
// report key or with a closed dataset does not print.
void TanimListePenceresi::Yazdir() {
    kp::db::Dataset* ds = dataset();
    if (u_.raporAnahtari.isEmpty() || !ds || !ds->isOpen())
        return;
    RaporIstegi istek(u_.raporAnahtari);
    istek.liste(ListeRaporAdi(u_.raporAnahtari, *ds), *ds, GorunenSatirlar(*grid()->view()->model()),
                grid()->filterText());
    // The income list's chooser shows the ID and the key only.
    if (u_.tur == TanimUyesi::Tur::GelirGrubu)
        istek.ayirici.clear();
    RaporSec(istek, this);
    grid()->view()->setFocus();
}

// Parameters are cleared before the text is replaced, so a filtered query's values do not carry
// over.
void TanimListePenceresi::TumListe() {
    kp::db::Dataset* ds = dataset();
    ds->close();
    ds->clearParams();
    ds->setSql(u_.tamListeSql.isEmpty() ? QStringLiteral("SELECT * FROM ") + u_.tablo : u_.tamListeSql);
    ds->open();
}

// Without the delete right, nothing happens. With no current row, the warning appears only when
// the member neither deletes silently nor has `silBosListede` turned off.
void TanimListePenceresi::Sil() {
    if (!hakVar(&tkullanici::SIL))
        return;
    kp::db::Dataset* ds = dataset();
    const bool satirYok = !ds || ds->isEmpty() || ds->recNo() < 0;
    if (satirYok) {
        if (!u_.silMesajsiz && u_.silBosListede)
            Uyari(KayitSecilmediMesaji);
        return;
    }
    if (!Onay(QStringLiteral("Kayıt Silmek\r\nKaydı Silmek İstiyormusunuz")))
        return;
    silGercekle();
}

void TanimListePenceresi::silGercekle() {
    kp::db::Dataset* ds = dataset();
    // The key and the row as listed are taken before the transaction; TanimSil compares that row
    // with the stored one.
    const QVariant anahtar = ds->value(u_.anahtar);
    SilmeSonucu sonuc = SilmeSonucu::Yok;
    // A failed transaction returns here with nothing more shown.
    if (!dm().IslemYap([&] { sonuc = TanimSil(dm(), u_, anahtar, kp::db::currentRow(*ds)); }))
        return;
    if (sonuc == SilmeSonucu::Referansli) {
        Uyari(u_.silRetMesaji);
        return;
    }
    if (sonuc == SilmeSonucu::Degismis || sonuc == SilmeSonucu::Yok) {
        // Another workstation changed or deleted the row since the list read it: shown as it is now.
        Uyari(sonuc == SilmeSonucu::Yok ? kp::db::DeletedRowMessage : kp::db::ChangedRowMessage);
        // A row changed or already gone is warned about and the list reloaded at the key, instead
        // of the grid being trusted.
        dm().YenileKonumla(*ds, u_.anahtar);
        return;
    }
    if (sonuc == SilmeSonucu::Silindi && !u_.silMesajsiz)
        Uyari(QStringLiteral("Silindi"));
    // After the requery, a silent member's cursor goes back to the same position, clamped to the
    // last row: position 9 with 9 rows left lands on 8.
    const int yer = ds->recNo();
    ds->requery();
    if (u_.silMesajsiz && !ds->isEmpty())
        ds->setRecNo(std::min(yer, ds->recordCount() - 1));
}

// The member's dataset is reopened on its full list before the window is built.
void TanimListesiAc(const TanimUyesi& u, QWidget* parent) {
    kp::db::Dataset& ds = dm().*(u.liste);
    ds.close();
    ds.clearParams();
    ds.setSql(u.tamListeSql.isEmpty() ? QStringLiteral("SELECT * FROM ") + u.tablo : u.tamListeSql);
    ds.open();
    // The guard closes the dataset when this function leaves, by return or exception. Declared
    // before the window, it runs after the window is destroyed.
    struct Kapat {
        kp::db::Dataset& ds;
        ~Kapat() { ds.close(); }
    } kapat{ds};
    TanimListePenceresi f(u, parent);
    kp::ui::ModalScope kapsam;
    f.exec();
}
