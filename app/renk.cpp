/*
 * Shows one labelled, clickable frame for each entry of the Gostergeler table, painted with its
 * stored indicator colour. The constructor builds the frames, makes itself their event filter and
 * ends with FormShow. eventFilter sends left-button releases on a frame to RezRenkClick, which
 * asks RenkSec for a colour, paints it and writes it at once. A frame's colour is kept only in its
 * palette's Window role, which is where renk reads it back.
 */
#include "app/renk.h"

#include "platform/ui/colors.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

// Built once, on the first call. Each entry holds the key, the UTF-8 label and the default colour
// as text, and the entries' order is the order of the rows.
const QList<Tfrenk::Gosterge>& Tfrenk::Gostergeler() {
    static const QList<Gosterge> g = {
        {"RezRenk", "Rezervasyon Gösterge Rengi", "$007EE4ED"},
        {"CINRenk", "Konaklama (C/In) Gösterge Rengi", "$00E19D80"},
        {"COUTRenk", "Çıkış (C/Out) Gösterge Rengi", "$009AD1C9"},
        {"BlokajRenk", "Blokaj Gösterge Rengi", "$000080FF"},
        {"OdaRenk", "Temiz Oda Rengi", "$00EAFCFD"},
        {"KirliRenk", "Kirli Oda Rengi", "$0056A0EB"},
        {"ARIZA", "Arızalı Oda Rengi", "$0085A0AD"},
        {"DoluRenk", "Dolu Oda Rengi", "$00C56618"},
        {"BosRenk", "Boş Oda Rengi", "$00F2F9F9"},
        {"RezKapaliRenk", "Kapalı Rezervasyon Rengi", "$000080FF"},
        {"CINKapaliRenk", "Kapalı Konaklama (C/In) Rengi", "$000080FF"},
        {"HaftaSonuRengi", "Hafta Sonu Rengi", "$00BBF5F7"},
        {"HaftaIciRengi", "Hafta Ici Rengi", "$00EAFCFD"},
        {"PanelRenk", "Panel Rengi", "$00A4C8D2"},
        {"ManzaraRenk", "Manzara Rengi", "$000080FF"},
        {"ArkaRenk", "Arka Rengi", "$000080FF"},
    };
    return g;
}

Tfrenk::Tfrenk(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frenk"));
    setWindowTitle(QStringLiteral("Renk Ayarları"));
    // The default chooser is set before any panel exists; FormShow never uses it, only clicks do.
    RenkSec = [](const QColor& simdiki, QWidget* ust) {
        return QColorDialog::getColor(simdiki, ust, QStringLiteral("Renk Seçimi"));
    };
    auto* grup = new QGroupBox(QStringLiteral("Renk Seçenek Listesi"), this);
    grup->setObjectName(QStringLiteral("GroupBox1"));
    auto* izgara = new QGridLayout(grup);
    int satir = 0;
    for (const Gosterge& g : Gostergeler()) {
        auto* p = new QFrame(grup);
        // The key becomes the frame's name, and both panel() lookups and writeIndicatorColor
        // depend on it.
        p->setObjectName(QString::fromLatin1(g.ad));
        p->setFrameShape(QFrame::Panel);
        p->setFrameShadow(QFrame::Raised);
        p->setLineWidth(2);
        p->setMinimumSize(90, 22);
        // Without autofill the frame would not draw the Window colour that boya puts into its
        // palette.
        p->setAutoFillBackground(true);
        p->setCursor(Qt::PointingHandCursor);
        p->setToolTip(QStringLiteral("Değiştirmek \nİçin Tıklayınız."));
        // QFrame has no click signal, so its mouse events are routed through this dialog's
        // eventFilter.
        p->installEventFilter(this);
        izgara->addWidget(new QLabel(QString::fromUtf8(g.etiket), grup), satir, 0);
        izgara->addWidget(p, satir, 1);
        paneller << p;
        ++satir;
    }
    auto* kapat = new QPushButton(QStringLiteral("Kapat"), this);
    kapat->setObjectName(QStringLiteral("BtnKapat"));
    // With autoDefault off, the button does not become the default by taking focus, so Enter does
    // not press Kapat through that route.
    kapat->setAutoDefault(false);
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept);
    auto* ana = new QVBoxLayout(this);
    ana->addWidget(grup);
    ana->addWidget(kapat, 0, Qt::AlignRight);
    // Runs last, because it finds the panels by name.
    FormShow();
}

// Linear search that ignores case, so "rezrenk" also finds RezRenk; an unknown key gives null.
QFrame* Tfrenk::panel(const QString& ad) const {
    for (QFrame* p : paneller)
        if (p->objectName().compare(ad, Qt::CaseInsensitive) == 0)
            return p;
    return nullptr;
}

QColor Tfrenk::renk(const QString& ad) const {
    QFrame* p = panel(ad);
    // An unknown key gives an invalid QColor.
    return p ? p->palette().color(QPalette::Window) : QColor();
}

namespace {
void boya(QFrame* p, const QColor& c) {
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, c);
    p->setPalette(pal);
}
} // namespace

void Tfrenk::FormShow() {
    // The order of the reads is the order in which a new workstation's INI file gets its lines.
    static const char* const okumaSirasi[] = {"RezRenk", "CINRenk", "COUTRenk", "BlokajRenk", "OdaRenk",
                                              "KirliRenk", "ARIZA", "DoluRenk", "BosRenk", "HaftaSonuRengi",
                                              "HaftaIciRengi", "PanelRenk", "RezKapaliRenk", "CINKapaliRenk",
                                              "ManzaraRenk", "ArkaRenk"};
    // Walks the read order and, for each key, finds its table entry. Every key listed here has an
    // entry and therefore a panel.
    for (const char* ad : okumaSirasi) {
        for (const Gosterge& g : Gostergeler()) {
            if (qstrcmp(g.ad, ad) != 0)
                continue;
            // When the default text cannot be parsed, white is the fallback; indicatorColor then
            // returns the stored value or this default.
            const QColor varsayilan = kp::ui::colorFromText(QString::fromLatin1(g.varsayilan), Qt::white);
            boya(panel(QString::fromLatin1(ad)), kp::ui::indicatorColor(QString::fromLatin1(ad), varsayilan));
        }
    }
}

void Tfrenk::RezRenkClick(QFrame* p) {
    if (!p || !RenkSec)
        return;
    // The chooser opens on the panel's current colour.
    const QColor secilen = RenkSec(p->palette().color(QPalette::Window), this);
    // Cancelling leaves both the panel and the stored value unchanged.
    if (!secilen.isValid())
        return;
    boya(p, secilen);
    kp::ui::writeIndicatorColor(p->objectName(), secilen);
}

bool Tfrenk::eventFilter(QObject* nesne, QEvent* olay) {
    // Only the left-button release acts, and returning true consumes it. Presses and other buttons
    // go on as usual.
    if (olay->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(olay)->button() == Qt::LeftButton) {
        if (auto* p = qobject_cast<QFrame*>(nesne); p && paneller.contains(p)) {
            RezRenkClick(p);
            return true;
        }
    }
    return QDialog::eventFilter(nesne, olay);
}
