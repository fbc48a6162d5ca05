/*
 * Builds the folio-transfer dialog and its picker of in-house stays. KaynakYaz fills the source
 * labels and clears the target. "Aktarmak için Konak. Seç" opens TFKonFolSec modally, and the
 * chosen stay comes back through the Secim callback into HedefYaz. The two transfer buttons read
 * the stay numbers back from the AID and VID label texts and pass them to FolyoAktar, which does
 * the checks, asks the question and moves the lines. The picker lists REZERVAS rows with DURUM 'C'
 * by room, with a count of ID in the footer.
 */
#include "accounts/folyoaktarpencere.h"

#include "accounts/folyoaktar.h"
#include "accounts/pencerearaclari.h"
#include "hotel/dms.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

// The dataset runs on the data module's connection and shows the in-house stays as they were when
// it opened; FolyoAktar checks the target again before moving.
TFKonFolSec::TFKonFolSec(Secim secim, QWidget* parent)
    : kp::ui::ListWindow(nullptr, parent), QKonaklama(DMSTOK->bag), secim_(std::move(secim)) {
    setObjectName(QStringLiteral("TFKonFolSec"));
    setWindowTitle(QStringLiteral("Konaklama Misafir Bilgileri"));
    QKonaklama.setSql(QStringLiteral("SELECT * FROM REZERVAS WHERE DURUM = 'C' ORDER BY ODANO"));
    QKonaklama.setKeyFields({QStringLiteral("ID")});
    QKonaklama.open();
    grid()->setDataset(&QKonaklama);
    // Each pair is a REZERVAS column and its grid caption; the order of this list sets the column
    // order passed to setColumns.
    const QList<std::pair<QString, QString>> kolonlar = {
        {QStringLiteral("ID"), QStringLiteral("Fişno")},      {QStringLiteral("ADSOYADI"), QStringLiteral("AdSoyadi")},
        {QStringLiteral("ODANO"), QStringLiteral("OdaNo")},    {QStringLiteral("UYE"), QStringLiteral("M.Tipi")},
        {QStringLiteral("RGTAR"), QStringLiteral("Giriş")},    {QStringLiteral("RCITAR"), QStringLiteral("Çıkış")},
        {QStringLiteral("RODATIPNO"), QStringLiteral("OdaTipi")}, {QStringLiteral("KKKALACAK"), QStringLiteral("Kişi")},
        {QStringLiteral("KACCOCUK"), QStringLiteral("Çck")},   {QStringLiteral("ODAUCTL"), QStringLiteral("Ucret")},
        {QStringLiteral("TOPODATL"), QStringLiteral("T.Ucret")}, {QStringLiteral("BANDROLNO"), QStringLiteral("Hes Kodu")},
        {QStringLiteral("KARTNO"), QStringLiteral("Ateş")},    {QStringLiteral("CARIKODU"), QStringLiteral("CariKodu")},
        {QStringLiteral("PLAKA"), QStringLiteral("PLAKA")},    {QStringLiteral("KONTIPI"), QStringLiteral("K.Tipi")},
        {QStringLiteral("RANO"), QStringLiteral("R.Yapan")},   {QStringLiteral("TCKIMLIK"), QStringLiteral("TCKIMLIK")},
        {QStringLiteral("GRUP"), QStringLiteral("Grup")},      {QStringLiteral("TEL"), QStringLiteral("Tel")},
        {QStringLiteral("UYRUK"), QStringLiteral("Uyruk")},    {QStringLiteral("ODEYEN"), QStringLiteral("Ödeyen")},
        {QStringLiteral("GRUPKODU"), QStringLiteral("GrupKodu")}, {QStringLiteral("SATIS"), QStringLiteral("SATIS")},
        {QStringLiteral("MKODU"), QStringLiteral("MKODU")},
    };
    QStringList alanlar;
    for (const auto& [alan, baslik] : kolonlar) {
        alanlar << alan;
        grid()->setCaption(alan, baslik);
    }
    grid()->setColumns(alanlar);
    grid()->setFooterCount(QStringLiteral("ID"));
    addCommand(QStringLiteral("oxaktar"), QStringLiteral("Aktar"), [this] { oxaktarClick(); });
    addCommand(QStringLiteral("BTNKAPAT"), QStringLiteral("Kapat"), [this] { reject(); });
    // Activating a row does the same as the "Aktar" command.
    connect(grid(), &kp::ui::DataGrid::rowActivated, this, [this] { oxaktarClick(); });
    resize(1000, 500);
}

void TFKonFolSec::oxaktarClick() {
    // With no rows, or with the dataset at eof, there is no stay to hand over, so the picker stays
    // open.
    if (QKonaklama.recordCount() == 0 || QKonaklama.eof())
        return;
    // An empty callback is allowed; the picker then just closes with accept.
    if (secim_)
        secim_(QKonaklama.value(QStringLiteral("ID")).toLongLong(), QKonaklama.value(QStringLiteral("ODANO")).toString(),
               QKonaklama.value(QStringLiteral("ADSOYADI")).toString());
    accept();
}

namespace {

// One stay's number, room and name under a heading.
QGroupBox* konaklamaKutusu(QWidget* parent, const QString& baslik, const std::array<const char*, 3>& adlar,
                           std::array<QLabel*, 3>& etiketler) {
    auto* g = new QGroupBox(baslik, parent);
    auto* l = new QGridLayout(g);
    const std::array<QString, 3> yazilar = {QStringLiteral("Folyo No"), QStringLiteral("Oda No"),
                                            QStringLiteral("Adı Soyadı")};
    for (int i = 0; i < 3; ++i) {
        etiketler[i] = DegerEtiketi(g, adlar[i], 160);
        // Room for the dots and marks above capitals (Ö, İ, Ü, Ç): guests' names carry them.
        etiketler[i]->setMargin(1);
        l->addWidget(new QLabel(yazilar[i], g), i, 0);
        l->addWidget(etiketler[i], i, 1);
    }
    return g;
}

} // namespace

TFFolyoAktar::TFFolyoAktar(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFFolyoAktar"));
    setWindowTitle(QStringLiteral("Folyo Hareketlerini Aktarma"));
    auto* ana = new QVBoxLayout(this);

    // The helper fills each array in the order Folyo No, Oda No, Adı Soyadı, which is how they map
    // onto the six label members below.
    std::array<QLabel*, 3> a{}, v{};
    ana->addWidget(konaklamaKutusu(this, QStringLiteral("Aktarılacak Oda ve Folyo"), {"AID", "AODA", "AADI"}, a));
    QGroupBox* hedef = konaklamaKutusu(this, QStringLiteral("Veri Alacak Oda ve Folyo Bilgisi"), {"VID", "VODA", "Vadi"}, v);
    AID = a[0], AODA = a[1], AADI = a[2], VID = v[0], VODA = v[1], Vadi = v[2];
    QPushButton* sec = FolyoDugmesi(hedef, "BTNTum", QStringLiteral("Aktarmak için Konak. Seç"));
    // The helper builds the box on a QGridLayout with rows 0 to 2, so the pick button goes on row
    // 3 across both columns.
    static_cast<QGridLayout*>(hedef->layout())->addWidget(sec, 3, 0, 1, 2);
    ana->addWidget(hedef);

    auto* komutlar = new QHBoxLayout;
    QPushButton* tum = FolyoDugmesi(this, "oxButton2", QStringLiteral("Tüm Hesabı Aktar"));
    QPushButton* oda = FolyoDugmesi(this, "AdvGlowButton1", QStringLiteral("Sadece Oda Hesabını Aktar"));
    QPushButton* kapat = FolyoDugmesi(this, "b_kapat", QStringLiteral("Kapat"));
    komutlar->addWidget(tum);
    komutlar->addWidget(oda);
    komutlar->addStretch(1);
    komutlar->addWidget(kapat);
    ana->addLayout(komutlar);

    connect(sec, &QPushButton::clicked, this, [this] { BTNTumClick(); });
    connect(tum, &QPushButton::clicked, this, [this] { Aktar(false); });
    connect(oda, &QPushButton::clicked, this, [this] { Aktar(true); });
    connect(kapat, &QPushButton::clicked, this, [this] { reject(); });
}

// Clears the target as well, so a stay picked for an earlier source is not carried over to a new
// one.
void TFFolyoAktar::KaynakYaz(qint64 id, const QString& oda, const QString& ad) {
    AID->setText(QString::number(id));
    AODA->setText(oda);
    AADI->setText(ad);
    VID->clear();
    VODA->clear();
    Vadi->clear();
}

void TFFolyoAktar::HedefYaz(qint64 id, const QString& oda, const QString& ad) {
    VID->setText(QString::number(id));
    VODA->setText(oda);
    Vadi->setText(ad);
}

void TFFolyoAktar::BTNTumClick() {
    // When AID holds no source number (empty text reads as 0), the picker does not open.
    if (AID->text().toLongLong() <= 0)
        return;
    // Modal: HedefYaz runs from inside exec when a stay is chosen, and closing without a choice
    // leaves the target as it was.
    TFKonFolSec s([this](qint64 id, const QString& oda, const QString& ad) { HedefYaz(id, oda, ad); }, this);
    s.exec();
}

void TFFolyoAktar::Aktar(bool sadeceOda) {
    // An empty VID reads as 0, which FolyoAktar answers with "Folyo seçin"; the labels are not
    // changed afterwards, whatever the result.
    FolyoAktar(*DMSTOK, AID->text().toLongLong(), VID->text().toLongLong(), sadeceOda);
}
