/*
 * Dialog with two tabs for account codes: the first renames an account to a newly typed code, the
 * second moves one existing account into another, both picked from lists. The three combo boxes
 * are filled on first show from CARILER through the shared DMSTOK->QYCARI dataset. Each button
 * asks for confirmation, calls CariKodDegistir or CariBirlestir on DMSTOK's connection, and shows
 * the KodDegisSonucu through sonucGoster. A success disables that tab's boxes and button, so each
 * tab changes codes at most once per opening.
 */
#include "accounts/stokkoddegis.h"

#include "accounts/cari.h"
#include "hotel/dms.h"
#include "hotel/yardimci.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Common setup for the three account boxes: the drop-down list is much wider than the box, so each
// code and its title fit on one line.
QComboBox* hesapKutusu(const char* ad, QWidget* ebeveyn) {
    auto* k = new QComboBox(ebeveyn);
    k->setObjectName(QString::fromLatin1(ad));
    k->setMaxVisibleItems(10);
    k->view()->setMinimumWidth(615);
    k->setMinimumWidth(260);
    return k;
}

// One tab: the labelled boxes, the start button at the right, the explanation under them.
void sekmeKur(QWidget* sekme, const QList<QPair<QString, QWidget*>>& kutular, QPushButton* dugme,
              const QString& metin) {
    auto* f = new QFormLayout;
    for (const auto& [etiket, kutu] : kutular)
        f->addRow(etiket, kutu);
    // The explanation texts are written with CR LF breaks; they are turned into plain line feeds
    // for the label.
    auto* l = new QLabel(QString(metin).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), sekme);
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: #1f3f6f;"));
    auto* v = new QVBoxLayout(sekme);
    v->addLayout(f);
    v->addWidget(dugme, 0, Qt::AlignRight);
    v->addWidget(l);
    v->addStretch();
}

QString secilenKod(const QComboBox* k) {
    // The code is kept as item data, separate from the displayed "code   title" text; a box with
    // nothing selected (index -1) gives an empty code.
    return k->currentIndex() < 0 ? QString() : k->currentData().toString();
}

} // namespace

TFstokKodDegis::TFstokKodDegis(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FstokKodDegis"));
    setWindowTitle(QStringLiteral("Cari Kodu Değiştir"));
    auto* ana = new QVBoxLayout(this);
    sayfalar = new QTabWidget(this);
    sayfalar->setObjectName(QStringLiteral("PageControl1"));
    ana->addWidget(sayfalar);

    auto* s1 = new QWidget;
    LEskiKod = hesapKutusu("LEskiKod", s1);
    MYeniKod = new QLineEdit(s1);
    MYeniKod->setObjectName(QStringLiteral("MYeniKod"));
    MYeniKod->setMaxLength(20);
    bkaydet = new QPushButton(QStringLiteral("Kod Değişikliğini Başla"), s1);
    bkaydet->setObjectName(QStringLiteral("bkaydet"));
    sekmeKur(s1, {{QStringLiteral("Eski Kod : "), LEskiKod}, {QStringLiteral("Yeni Kod : "), MYeniKod}}, bkaydet,
             QStringLiteral("Eski kod : Cari listesindeki kayıtlı cari kodu\r\nYeni kod : Cari listesinde "
                            "olmayan cari kodu yazılır\r\nKod değişirken eski kod yerine yeni kod "
                            "yazılır ve cari hareketleri yeni koda geçer."));
    sayfalar->addTab(s1, QStringLiteral("Cari kodu Yeni Cari Kodu değiştirme İşlemleri"));

    auto* s2 = new QWidget;
    AktarilacakTaxt = hesapKutusu("AktarilacakTaxt", s2);
    GelecekText = hesapKutusu("GelecekText", s2);
    btn_koddegis = new QPushButton(QStringLiteral("Kod Aktarma İşlemleri Başla"), s2);
    btn_koddegis->setObjectName(QStringLiteral("btn_koddegis"));
    sekmeKur(s2, {{QStringLiteral("Aktarıcak Kod : "), AktarilacakTaxt},
                  {QStringLiteral("Bilgiler Alıcak Kod : "), GelecekText}}, btn_koddegis,
             QStringLiteral("Aktarılacak Kod : Cari listesindeki kayıtlı cari kodu seçilir\r\nBilgileri "
                            "alıcak Kod : Cari listesinde kayıtlı cari kodu seçilir\r\nCari hareketleri "
                            "yeni koda geçer."));
    sayfalar->addTab(s2, QStringLiteral("Cari Birleştime İşlemleri "));

    bkapat = new QPushButton(QStringLiteral("Kapat  (Esc)"), this);
    bkapat->setObjectName(QStringLiteral("bkapat"));
    auto* alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(bkapat);
    ana->addLayout(alt);
    resize(640, 300);

    connect(bkaydet, &QPushButton::clicked, this, &TFstokKodDegis::bkaydetClick);
    connect(btn_koddegis, &QPushButton::clicked, this, &TFstokKodDegis::btn_koddegisClick);
    connect(bkapat, &QPushButton::clicked, this, &TFstokKodDegis::reject);
    // With autoDefault off, pressing Enter in a box does not press a button and start a code
    // change without a click.
    for (QPushButton* b : {bkaydet, btn_koddegis, bkapat})
        b->setAutoDefault(false);
}

TFstokKodDegis::~TFstokKodDegis() {
    // DMSTOK is checked before the shared dataset is closed on destruction.
    if (DMSTOK)
        DMSTOK->QYCARI.close();
}

void TFstokKodDegis::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The boxes are filled only while empty, so showing the dialog again neither reloads the
    // accounts nor loses the selections.
    if (LEskiKod->count() == 0)
        hesaplariDoldur();
}

void TFstokKodDegis::reject() {
    DMSTOK->QYCARI.close();
    QDialog::reject();
}

void TFstokKodDegis::hesaplariDoldur() {
    kp::db::Dataset& q = DMSTOK->QYCARI;
    // The dataset is shared through DMSTOK, so it is closed and its parameters cleared before the
    // new SQL is set.
    q.close();
    q.clearParams();
    q.setSql(QStringLiteral("SELECT * FROM CARILER ORDER BY MKODU ASC"));
    q.open();
    for (QComboBox* k : {LEskiKod, AktarilacakTaxt, GelecekText}) {
        k->clear();
        // The same result is walked again from the first row for each box, so all three boxes get
        // the same list ordered by MKODU.
        for (q.first(); !q.eof(); q.next()) {
            const QString kod = q.field(QStringLiteral("MKODU")).asString();
            k->addItem(kod + QStringLiteral("   ") + q.field(QStringLiteral("UNVAN")).asString(), kod);
        }
        // No account is preselected; a box left untouched passes an empty code to the operation.
        k->setCurrentIndex(-1);
    }
}

void TFstokKodDegis::sonucGoster(int sonuc, const QString& hata) {
    // The int is cast back to KodDegisSonucu, and only the four named results show a message.
    switch (static_cast<KodDegisSonucu>(sonuc)) {
    case KodDegisSonucu::IkiKodGerekli: Uyari(QStringLiteral("İki KOD seçili olmalıdır.")); break;
    case KodDegisSonucu::KodYok: Uyari(QStringLiteral("Kod yok.")); break;
    case KodDegisSonucu::Hata:
        // everything is rolled back by now; the engine's own text follows the sentence directly
        Uyari(QStringLiteral("Hata oluştu Tekrar deneyin.") + hata);
        break;
    case KodDegisSonucu::Tamam: Uyari(QStringLiteral("Kod değiştirme işlemi başarıyla tamamlandı.")); break;
    }
}

void TFstokKodDegis::bkaydetClick() {
    const QString eski = secilenKod(LEskiKod);
    // The question names only the old code; answering no returns before anything is changed.
    if (!Onay(eski + QStringLiteral(" Kod Deşikliği Yapılacak\r\nEmin misiniz ? ")))
        return;
    QString hata;
    // Empty selections are not checked here but passed on to CariKodDegistir, and the result it
    // returns decides the message.
    const KodDegisSonucu s = CariKodDegistir(*DMSTOK->bag, eski, MYeniKod->text(), &hata);
    sonucGoster(int(s), hata);
    // Only success locks the tab; after any other result the user can correct the codes and try
    // again.
    if (s == KodDegisSonucu::Tamam) {
        LEskiKod->setEnabled(false);
        MYeniKod->setEnabled(false);
        bkaydet->setEnabled(false);
    }
}

void TFstokKodDegis::btn_koddegisClick() {
    const QString kaynak = secilenKod(AktarilacakTaxt);
    if (!Onay(kaynak + QStringLiteral(" Kod Deşikliği Yapılacak\r\nEmin misiniz ? ")))
        return;
    QString hata;
    // The first code is the account being moved away, the second the account that receives its
    // records.
    const KodDegisSonucu s = CariBirlestir(*DMSTOK->bag, kaynak, secilenKod(GelecekText), &hata);
    sonucGoster(int(s), hata);
    if (s == KodDegisSonucu::Tamam) {
        AktarilacakTaxt->setEnabled(false);
        GelecekText->setEnabled(false);
        btn_koddegis->setEnabled(false);
    }
}
