/*
 * Holds the parts that the reservation card and the stay card share; konaklama_ picks the stay
 * card's variant wherever the two differ. The box helpers create each widget into its member of
 * the box set and register it under its name. degerler then reads those boxes into the REZERVAS
 * column values, and metinleriGoster fills the text boxes back from a row. Three fields carry
 * state across the handlers: yukleniyor_ silences the change handlers while boxes are being
 * filled, elleUcret_ keeps a typed rate from being repriced, and kopyaCarisi_ remembers an account
 * code that was copied rather than picked. Pickers and lists open through the Acicilar() hooks,
 * and the black-list commands go through karaliste.
 */
#include "reservations/misafirkarti.h"

#include "accounts/carigorunum.h"
#include "platform/ui/messages.h"
#include "reservations/karaliste.h"
#include "reservations/karalistepencere.h"
#include "rooms/fiyat.h"
#include "hotel/acicilar.h"
#include "hotel/dms.h"
#include "hotel/oturum.h"
#include "hotel/programtarihi.h"
#include "hotel/sayi.h"
#include "hotel/yardimci.h"
#include "platform/ui/data_grid.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QTimeEdit>

// When this hook is set, odaSecici returns what it picks instead of opening the room dialog.
std::function<QString(const OdaSecimIstegi&)> TFMisafirKarti::OdaSecici;
// The reason prompt is a replaceable hook; by default it asks through MetinSor, and no value means
// the user cancelled.
std::function<std::optional<QString>()> TFMisafirKarti::KaraListeNedeniSor = [] {
    return MetinSor(QStringLiteral("Kara Liste açıklaması"), QStringLiteral("Açıklama : "));
};

std::optional<QString> TFMisafirKarti::MetinSor(const QString& baslik, const QString& soru) {
    bool tamam = false;
    kp::ui::ModalScope kapsam;
    // An accepted empty box gives an empty text, which still counts as a value; only cancelling
    // gives none.
    const QString s = QInputDialog::getText(QApplication::activeWindow(), baslik, soru, QLineEdit::Normal, QString(), &tamam);
    if (!tamam)
        return std::nullopt;
    return s;
}

TFMisafirKarti::TFMisafirKarti(MisafirKartiKutulari& kutular, bool konaklama, QWidget* parent)
    : RecordWindow(parent), k_(kutular), konaklama_(konaklama) {}

TFMisafirKarti::~TFMisafirKarti() = default;

// --- boxes ---------------------------------------------------------------------------------------

// Text boxes take their column's width once the card is built (KolonBoylariniUygula).
QLineEdit* TFMisafirKarti::yazi(QLineEdit*& m, const QString& ad, QWidget* ebeveyn) {
    m = new QLineEdit(ebeveyn);
    // Each helper stores the new widget in the caller's member first, then registers it under its
    // name.
    kutular_.ekle(m, ad);
    return m;
}

QComboBox* TFMisafirKarti::secim(QComboBox*& m, const QString& ad, const QStringList& ogeler, bool duzenlenir,
                                 QWidget* ebeveyn) {
    m = new QComboBox(ebeveyn);
    m->setEditable(duzenlenir);
    m->addItems(ogeler);
    // The reservation card names the text part of a list one may type into.
    if (m->lineEdit() && !konaklama_)
        m->lineEdit()->setObjectName(ad + QStringLiteral("_metin"));
    kutular_.ekle(m, ad);
    return m;
}

QSpinBox* TFMisafirKarti::tamsayi(QSpinBox*& m, const QString& ad, int en, int cok, QWidget* ebeveyn) {
    m = new QSpinBox(ebeveyn);
    // The box keeps its value within en..cok.
    m->setRange(en, cok);
    kutular_.ekle(m, ad);
    return m;
}

kp::ui::MoneyBox* TFMisafirKarti::tutar(kp::ui::MoneyBox*& m, const QString& ad, QWidget* ebeveyn) {
    m = new kp::ui::MoneyBox(ebeveyn);
    kutular_.ekle(m, ad);
    return m;
}

kp::ui::DateBox* TFMisafirKarti::tarihKutusu(kp::ui::DateBox*& m, const QString& ad, QWidget* ebeveyn) {
    m = new kp::ui::DateBox(ebeveyn);
    m->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m->setCalendarPopup(true);
    kutular_.ekle(m, ad);
    return m;
}

// A date the column may leave NULL: the box may stay empty.
kp::ui::DateBox* TFMisafirKarti::bosTarihKutusu(kp::ui::DateBox*& m, const QString& ad, QWidget* ebeveyn) {
    m = kp::ui::DateBox::nullable(ebeveyn);
    kutular_.ekle(m, ad);
    return m;
}

kp::ui::DateBox* TFMisafirKarti::dogumTarihiKutusu(kp::ui::DateBox*& m, const QString& ad, QWidget* ebeveyn) {
    bosTarihKutusu(m, ad, ebeveyn)->setBirthDate(true);
    return m;
}

QTimeEdit* TFMisafirKarti::saat(QTimeEdit*& m, const QString& ad, QWidget* ebeveyn) {
    m = new QTimeEdit(ebeveyn);
    m->setDisplayFormat(QStringLiteral("HH:mm"));
    kutular_.ekle(m, ad);
    return m;
}

QPushButton* TFMisafirKarti::dugme(QPushButton*& m, const QString& ad, const QString& yazi, QWidget* ebeveyn) {
    m = new QPushButton(yazi, ebeveyn);
    m->setAutoDefault(false);
    kutular_.ekle(m, ad);
    return m;
}

void TFMisafirKarti::baslikKur(const QString& idEtiketi, std::initializer_list<BaslikKutusu> sira) {
    int i = 0;
    for (const BaslikKutusu& b : sira) {
        auto* e = new QLineEdit(headerPanel());
        e->setReadOnly(true);
        // Widths go by position: the first box 70, the second 24, every later one 90, so three
        // boxes give 70, 24 and 90.
        e->setMaximumWidth(i == 0 ? 70 : i == 1 ? 24 : 90);
        // The label goes before the first box only.
        if (i == 0)
            headerPanel()->addWidget(new QLabel(idEtiketi, headerPanel()));
        // b.m refers to the member, so the caller's pointer is set here.
        b.m = e;
        kutular_.ekle(e, b.ad);
        headerPanel()->addWidget(e);
        ++i;
    }
}

// --- values ---------------------------------------------------------------------------------------

namespace {

// The text columns both cards show and write in the box named after them.
struct MetinKolonu {
    const char* kolon;
    QLineEdit* MisafirKartiKutulari::*kutu;
};
using K = MisafirKartiKutulari;
// Each entry pairs a column name with a pointer to the box member, so one loop can read or fill
// all of them on the card's box set.
constexpr MetinKolonu OrtakMetinler[] = {
    {"ADSOYADI", &K::TXTADSOYADI}, {"NOTE", &K::TXTNOTE}, {"MAIL", &K::TXTMAIL}, {"TEL", &K::TXTTEL},
    {"PLAKA", &K::TXTPLAKA}, {"ODANOTU", &K::TXTODANOTU}, {"ODAMESAJI", &K::TXTODAMESAJI},
    {"CINNOTU", &K::TXTCINNOTU}, {"COUTNOTU", &K::TXTCOUTNOTU}, {"TCKIMLIK", &K::TXTTCKIMLIK},
    {"BANDROLNO", &K::TXTBANDROLNO}, {"MKODU", &K::TXTMKODU}, {"ADRES", &K::TXTADRES},
    {"KIMSERINO", &K::TXTKIMSERINO}, {"DOGUMYERI", &K::TXTDOGUMYERI}, {"MEDHALI", &K::TXTMEDHALI},
    {"ANAADI", &K::TXTANAADI}, {"KIMTURU", &K::TXTKIMTURU}, {"BABAADI", &K::TXTBABAADI}, {"ALAN2", &K::TXTALAN2},
    {"IL", &K::TXTIL}, {"ILCE", &K::TXTILCE}, {"KILITLEYEN", &K::TXTKILITLEYEN}, {"MEBSISNO", &K::TXTMEBSISNO},
    {"EMSICNO", &K::TXTEMSICNO}, {"MESLEK", &K::TXTMESLEK}, {"FATNO", &K::TXTFATNO}, {"UYRUK", &K::TXTUYRUK},
    {"CARIKODU", &K::TXTCARIKODU}};
// Shown like those; each card writes them its own way.
constexpr MetinKolonu GosterilenMetinler[] = {{"CINSIYET", &K::TXTCINSIYET}, {"ALAN1", &K::TXTALAN1}};

QVariant bosOlabilirTarih(const QDate& d) {
    // An empty box's invalid date becomes NULL rather than an invalid date value.
    return d.isValid() ? QVariant(d) : QVariant();
}

QVariant birSifir(const QComboBox* c) {
    // Index 1 writes "1"; every other index, including -1 for no choice, writes "0".
    return QVariant(c->currentIndex() == 1 ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace

RezervasDegerleri TFMisafirKarti::degerler(const KartDegerleri& kart) const {
    RezervasDegerleri d;
    for (const MetinKolonu& m : OrtakMetinler)
        d[QString::fromLatin1(m.kolon)] = (k_.*m.kutu)->text();
    d[QStringLiteral("RANO")] = k_.TXTRANO->text();
    d[QStringLiteral("DEGISIKLIK")] = k_.TXTDEGISIKLIK->text();
    d[QStringLiteral("UYE")] = k_.cbUYE->currentText();
    d[QStringLiteral("KONTIPI")] = k_.TXTKONTIPI->currentText();
    d[QStringLiteral("RODATIPNO")] = k_.cbRODATIPNO->currentText();
    d[QStringLiteral("SATIS")] = k_.CBSATIS->currentText();
    d[QStringLiteral("ODEYEN")] = k_.TXTODEYEN->currentText();
    d[QStringLiteral("FATKESILDI")] = k_.TXTFATKESILDI->currentText();
    d[QStringLiteral("RGTAR")] = k_.TXTRGTAR->date();
    d[QStringLiteral("RCITAR")] = k_.TXTRCITAR->date();
    d[QStringLiteral("DOGTAR")] = bosOlabilirTarih(k_.TXTDOGTAR->date());
    d[QStringLiteral("OPSIYON")] = bosOlabilirTarih(k_.TXTOPSIYON->date());
    // The change date is shown as short-date text and read back from it; an invalid result is
    // written as NULL.
    d[QStringLiteral("DEGISTAR")] = bosOlabilirTarih(KisaTarihOku(k_.TXTDEGISTAR->text()));
    d[QStringLiteral("GECE")] = k_.TXTGECE->value();
    d[QStringLiteral("KKKALACAK")] = k_.TXTKKKALACAK->value();
    d[QStringLiteral("KACCOCUK")] = k_.TXTKACCOCUK->value();
    d[QStringLiteral("GKISI")] = k_.TXTGKISI->value();
    // These columns are written with fixed values: no room count, a zero balance and room type
    // "0".
    d[QStringLiteral("KACODA")] = 0;
    d[QStringLiteral("TOPODATL")] = QVariant::fromValue(k_.TXTTOPODATL->value());
    d[QStringLiteral("ODAUCTL")] = QVariant::fromValue(k_.TXTODAUCTL->value());
    d[QStringLiteral("DEPOZIT")] = QVariant::fromValue(k_.TXTDEPOZIT->value());
    d[QStringLiteral("AN_BAK")] = QVariant::fromValue(kp::Para());
    // Index 1 of the group choice writes "G"; any other index writes "T".
    d[QStringLiteral("GRUP")] = k_.RGGRUP->currentIndex() == 1 ? QStringLiteral("G") : QStringLiteral("T");
    d[QStringLiteral("ODAKAPAT")] = birSifir(k_.RGODAKAPAT);
    d[QStringLiteral("LIDER")] = birSifir(k_.RGLIDER);
    d[QStringLiteral("KILITLE")] = birSifir(k_.RGKILITLE);
    d[QStringLiteral("VODATIPI")] = QStringLiteral("0");
    d[QStringLiteral("CINSAAT")] = k_.TXTCINSAAT->time().toString(QStringLiteral("HH:mm"));
    d[QStringLiteral("COUTSAAT")] = k_.TXTCOUTSAAT->time().toString(QStringLiteral("HH:mm"));
    // The stay card writes status "C", the reservation card "R".
    d[QStringLiteral("DURUM")] = konaklama_ ? QStringLiteral("C") : QStringLiteral("R");
    // The values in kart come from the card's own computation, not from these boxes.
    d[QStringLiteral("TARIH")] = kart.tarih;
    d[QStringLiteral("ORTAKTOP")] = kart.ortakTop;
    d[QStringLiteral("ODANO")] = kart.odaNo;
    d[QStringLiteral("KARTNO")] = kart.kartNo;
    d[QStringLiteral("CINSIYET")] = kart.cinsiyet;
    d[QStringLiteral("ALAN1")] = kart.alan1;
    d[QStringLiteral("GRUPKODU")] = kart.grupKodu;
    d[QStringLiteral("AYIR")] = kart.ayir;
    d[QStringLiteral("REZODASAY")] = kart.rezOdaSay;
    return d;
}

void TFMisafirKarti::metinleriGoster(const std::function<QString(const QString&)>& deger) {
    auto goster = [&](const MetinKolonu& m) {
        QLineEdit* e = k_.*m.kutu;
        const QString v = deger(QString::fromLatin1(m.kolon));
        // The reservation card keeps a longer value written by another program whole, not cut
        // by the box.
        if (!konaklama_ && v.size() > e->maxLength())
            e->setMaxLength(v.size());
        e->setText(v);
    };
    for (const MetinKolonu& m : OrtakMetinler)
        goster(m);
    for (const MetinKolonu& m : GosterilenMetinler)
        goster(m);
    // The code shown now is the row's own.
    kopyaCarisi_.reset();
}

void TFMisafirKarti::menuKur() {
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu1"));
}

void TFMisafirKarti::karaListeMenusu() {
    QMenu* kara = MainMenu->addMenu(QStringLiteral("Kara Liste İşlemleri"));
    KaraListeyeEkle1 = kara->addAction(QStringLiteral("Kara Listeye Ekle"), this, &TFMisafirKarti::KaraListeyeEkle);
    KaraListeyeEkle1->setObjectName(QStringLiteral("KaraListeyeEkle1"));
    kara->addAction(QStringLiteral("Kara Liste"), this, &TFMisafirKarti::KaraListe);
}

// --- shared reading and rules --------------------------------------------------------------------

qint64 TFMisafirKarti::id() const {
    return k_.TXTID->text().toLongLong();
}

bool TFMisafirKarti::imleciKoy() {
    TDMSTOK& dm = *DMSTOK;
    kp::db::Dataset& t = dm.tcheckin;
    const qint64 no = id();
    // Without a saved ID there is no stay to point at.
    if (no <= 0)
        return false;
    // The current row is checked first and then a locate in the open dataset, before the data
    // module searches by itself.
    if (t.isOpen() && !t.isEmpty() &&
        (t.value(QStringLiteral("ID")).toLongLong() == no || t.locate(QStringLiteral("ID"), no)))
        return true;
    return dm.ImleciKonaklamayaKoy(no);
}

void TFMisafirKarti::panellerAcik(bool acik) {
    PNL_KAYIT->setEnabled(acik);
    PNLNOTLAR->setEnabled(acik);
}

void TFMisafirKarti::kimlikBosalt() {
    for (QLineEdit* e : {k_.TXTTCKIMLIK, k_.TXTBABAADI, k_.TXTANAADI, k_.TXTDOGUMYERI, k_.TXTIL, k_.TXTILCE,
                         k_.TXTKIMSERINO, static_cast<QLineEdit*>(k_.TXTDOGTAR), k_.TXTADSOYADI})
        e->clear();
}

void TFMisafirKarti::beraberSutunlari(std::initializer_list<std::pair<const char*, const char*>> sutunlar) {
    QStringList adlar;
    for (const auto& [ad, baslik] : sutunlar)
        adlar << QString::fromLatin1(ad);
    GridBeraber->setColumns(adlar);
    // A null caption keeps the column's own heading.
    for (const auto& [ad, baslik] : sutunlar)
        if (baslik)
            GridBeraber->setCaption(QString::fromLatin1(ad), QString::fromUtf8(baslik));
    GridBeraber->setFooterCount(QStringLiteral("ADSOYADI"));
}

// A new booking is priced for its guest type and room type whichever is chosen last, so the
// order the two are chosen in does not change the rate; a rate typed by hand stays, and an
// edited booking keeps its own.
void TFMisafirKarti::ortakBaglantilar() {
    for (QComboBox* tip : {k_.cbUYE, k_.cbRODATIPNO})
        connect(tip, &QComboBox::currentTextChanged, this, [this] {
            // yukleniyor_ stops a row being loaded into the boxes from repricing them.
            if (!yukleniyor_ && KayitModu() == 2 && !elleUcret_)
                fiyatla();
        });
    // textEdited fires only on typing, so fiyatla's own setValue does not mark the rate as typed.
    connect(k_.TXTODAUCTL, &QLineEdit::textEdited, this, [this] { elleUcret_ = true; });
    connect(k_.RGKILITLE, &QComboBox::currentIndexChanged, this, [this](int i) {
        // The lock choice writes the locker only in new or edit mode: index 1 puts in the current
        // user's name, any other index clears it.
        if (!yukleniyor_ && KayitModu() != 0)
            k_.TXTKILITLEYEN->setText(i == 1 ? oturum().KullaniciAdi() : QString());
    });
}

void TFMisafirKarti::fiyatla() {
    k_.TXTODAUCTL->setValue(GecelikFiyatBul(*DMSTOK->bag, k_.cbUYE->currentText(), k_.cbRODATIPNO->currentText()));
    // A rate that was looked up may be replaced again by the next type change.
    elleUcret_ = false;
}

void TFMisafirKarti::kopyaYeniKart() {
    listeleriDoldur();
    elleUcret_ = false;
    // The copied code is remembered so the save can tell a carried code from one picked here.
    kopyaCarisi_ = k_.TXTCARIKODU->text();
}

bool TFMisafirKarti::kopyaCarisiTasiniyor() const {
    // True only outside mode 0, and only while the code still equals the copied one; changing or
    // clearing the code ends that.
    return KayitModu() != 0 && kopyaCarisi_ && *kopyaCarisi_ == k_.TXTCARIKODU->text();
}

void TanimliDegerSec(QComboBox* kutu, const QString& deger, bool kayitli) {
    int i = kutu->findText(deger);
    // For example, "X" missing from the list with kayitli true is appended and chosen; with
    // kayitli false the index stays -1 and the box shows no choice.
    if (i < 0 && kayitli && !deger.isEmpty()) {
        kutu->addItem(deger);
        i = kutu->count() - 1;
    }
    kutu->setCurrentIndex(i);
}

void TFMisafirKarti::CariDoldur(const QString& kod) {
    kopyaCarisi_.reset();
    // The previous flag is restored rather than cleared, so a call made during a load leaves the
    // load's silencing in place.
    const bool y = yukleniyor_;
    yukleniyor_ = true;
    ::CariDoldur(k_.TXTCARIKODU, k_.CBCARIKODUADI, kod);
    yukleniyor_ = y;
}

bool TFMisafirKarti::ortakKutuBirakildi(QWidget* w) {
    TDMSTOK& dm = *DMSTOK;
    if (w == k_.TXTADSOYADI) {
        const QString s = k_.TXTADSOYADI->text().trimmed();
        // Only a new entry is checked against the black list here, and by name, not by number.
        if (KayitModu() == 2 && !s.isEmpty())
            KaraListeUyarisi(*dm.bag, s, false);
        // True tells the caller that the box was handled here.
        return true;
    }
    if (w == k_.CBCARIKODUADI) {
        // The entry's own account, not the first one with its title.
        if (const std::optional<QString> kod = SecilenCariKodu(k_.CBCARIKODUADI)) {
            k_.TXTCARIKODU->setText(*kod);
            // The stay card takes the account as the invoice details' code too.
            if (konaklama_)
                k_.TXTMKODU->setText(*kod);
            // A picked account ends the copied code's standing.
            kopyaCarisi_.reset();
        }
        return true;
    }
    return false;
}

bool TFMisafirKarti::cariSilindi(QObject* izlenen) {
    QComboBox* c = k_.CBCARIKODUADI;
    // Both the list box and its text part count as the account box.
    if (izlenen != c && (!c->lineEdit() || izlenen != c->lineEdit()))
        return false;
    // A stay card that is only being shown keeps its account.
    if (konaklama_ && KayitModu() == 0)
        return false;
    c->setCurrentIndex(-1);
    if (c->isEditable())
        c->setEditText(QString());
    k_.TXTCARIKODU->clear();
    kopyaCarisi_.reset();
    return true;
}

// --- pickers -------------------------------------------------------------------------------------

QString TFMisafirKarti::odaSecici(const QDate& giris, bool girisDegisir) {
    OdaSecimIstegi istek;
    istek.giris = giris;
    istek.cikis = k_.TXTRCITAR->date();
    istek.tarihlerDegisir = girisDegisir;
    istek.IstenenKisi = k_.TXTKKKALACAK->value();
    istek.IstenenOdaTipi = k_.cbRODATIPNO->currentText();
    istek.aciklama = konaklama_ ? QStringLiteral("Konaklama") : QStringLiteral("Rezervasyon");
    if (OdaSecici)
        return OdaSecici(istek);
    QString secilen;
    TFOdaTarAralik f(istek, this);
    f.TekSecimHedefi([&secilen](const QString& oda) { secilen = oda; });
    kp::ui::ModalScope kapsam;
    f.exec();
    // Closing the dialog without a pick returns an empty text.
    return secilen;
}

void TFMisafirKarti::misafirKartiSec(const QString& baslik) {
    // A card that is only being shown cannot take a new guest-card code.
    if (KayitModu() == 0)
        return;
    if (Acicilar().misafirKarti)
        if (const std::optional<QString> mkodu = Acicilar().misafirKarti(this, baslik))
            k_.TXTMKODU->setText(*mkodu);
    if (konaklama_)
        DMSTOK->QMisafir.close();
    k_.TXTODAMESAJI->setFocus();
}

void TFMisafirKarti::cariListesi(const QString& baslik) {
    // The account list opens only while the card is shown, not during an edit; afterwards the
    // account box is refilled from the code.
    if (KayitModu() != 0)
        return;
    if (Acicilar().cariListesi)
        Acicilar().cariListesi(this, baslik);
    // The stay card empties the account box before the refill.
    if (konaklama_)
        k_.CBCARIKODUADI->clear();
    CariDoldur(k_.TXTCARIKODU->text());
}

void TFMisafirKarti::depozitPenceresi(const QString& oda, const kp::Para& depozit, bool dolu, bool ilk) {
    // Without the hook, no deposit window opens.
    if (!Acicilar().depozit)
        return;
    PencereAcicilari::Depozit d;
    d.folyoNo = id();
    d.ekBilgi = oda + QLatin1Char(' ') + k_.TXTADSOYADI->text();
    d.tutar = depozit;
    // The payer "ACENTA" marks the deposit as the agency's.
    d.acenta = k_.TXTODEYEN->currentText() == QLatin1String("ACENTA");
    d.dolu = dolu;
    d.ilk = ilk;
    Acicilar().depozit(this, d);
}

bool TFMisafirKarti::gecmisMisafir(const QString& adi, const QString& tc, const QString& baslik) {
    // The boxes a past guest is copied into, by column.
    const QHash<QString, QWidget*> kutular{
        {QStringLiteral("ADSOYADI"), k_.TXTADSOYADI}, {QStringLiteral("UYE"), k_.cbUYE},
        {QStringLiteral("CINSIYET"), k_.TXTCINSIYET}, {QStringLiteral("TCKIMLIK"), k_.TXTTCKIMLIK},
        {QStringLiteral("BABAADI"), k_.TXTBABAADI}, {QStringLiteral("ANAADI"), k_.TXTANAADI},
        {QStringLiteral("DOGUMYERI"), k_.TXTDOGUMYERI}, {QStringLiteral("IL"), k_.TXTIL},
        {QStringLiteral("ILCE"), k_.TXTILCE}, {QStringLiteral("CARIKODU"), k_.TXTCARIKODU},
        {QStringLiteral("ADRES"), k_.TXTADRES}, {QStringLiteral("TEL"), k_.TXTTEL},
        {QStringLiteral("DOGTAR"), k_.TXTDOGTAR}, {QStringLiteral("UYRUK"), k_.TXTUYRUK},
        {QStringLiteral("KIMSERINO"), k_.TXTKIMSERINO}, {QStringLiteral("MEDHALI"), k_.TXTMEDHALI},
        {QStringLiteral("PLAKA"), k_.TXTPLAKA}, {QStringLiteral("BANDROLNO"), k_.TXTBANDROLNO},
        {QStringLiteral("MKODU"), k_.TXTMKODU}, {QStringLiteral("MESLEK"), k_.TXTMESLEK},
        {QStringLiteral("MAIL"), k_.TXTMAIL}, {QStringLiteral("NOTE"), k_.TXTNOTE}};
    // Without the hook, or when the hook copies no guest, the card is left as it was.
    if (!Acicilar().gecmisMisafir || !Acicilar().gecmisMisafir(this, kutular, adi, tc, baslik))
        return false;
    // The account box shows the account the person's code names (none when the code is empty or
    // names no account), so the card bills what it shows; the invoice code stays as copied. The
    // code was taken over, not picked: the save names it when no account has it.
    CariDoldur(k_.TXTCARIKODU->text());
    kopyaCarisi_ = k_.TXTCARIKODU->text();
    return true;
}

// --- commands ------------------------------------------------------------------------------------

void TFMisafirKarti::MisafirKartKodunuSil() {
    if (KayitModu() != 0)
        k_.TXTMKODU->clear();
}

void TFMisafirKarti::MisafirTipiTanimlari() {
    if (Acicilar().tanimListesi)
        Acicilar().tanimListesi(this, true);
    // The chosen types are kept before the lists are refilled, and chosen again after.
    const QString uye = k_.cbUYE->currentText();
    const QString odaTipi = k_.cbRODATIPNO->currentText();
    listeleriDoldur();
    // In new mode a type that is no longer defined is dropped; a saved booking keeps its own by
    // appending it.
    TanimliDegerSec(k_.cbUYE, uye, KayitModu() != 2);
    TanimliDegerSec(k_.cbRODATIPNO, odaTipi, KayitModu() != 2);
    if (konaklama_ || KayitModu() != 0)
        k_.cbUYE->setFocus();
}

void TFMisafirKarti::OdaListesi() {
    if (Acicilar().tanimListesi)
        Acicilar().tanimListesi(this, false);
}

void TFMisafirKarti::KaraListe() {
    // The list is reopened first, so the window finds it open on the full list, not on an earlier
    // name filter.
    TfKaraListe::ListeAc();
    TfKaraListe f(this);
    kp::ui::ModalScope kapsam;
    f.exec();
}

// The guest goes on the black list under a reason asked before anything is written; the save
// checks the identity number again.
void TFMisafirKarti::KaraListeyeEkle() {
    TDMSTOK& dm = *DMSTOK;
    if (!oturum().AktifKullanici.EKLE)
        return;
    // The stay card takes the values as typed; the reservation card trims them.
    auto kirp = [this](const QString& s) { return konaklama_ ? s : s.trimmed(); };
    const QString ad = kirp(k_.TXTADSOYADI->text());
    const QString uye = kirp(k_.cbUYE->currentText());
    const QString tc = kirp(k_.TXTTCKIMLIK->text());
    // Name, guest type and number are all required; if one is missing, the command ends without a
    // message.
    if (ad.isEmpty() || uye.isEmpty() || tc.isEmpty())
        return;
    // The stay card refuses a listed number before it asks.
    if (konaklama_ && KaraTcKullanilmis(*dm.bag, tc, 0)) {
        Uyari(KaraTcYeniMesaji);
        return;
    }
    const QString soru = ad + QStringLiteral(" Adlı kişiKara listeye Yazılacaktır.\r\n Emin misiniz ? ");
    // The two cards ask through different question functions.
    if (!(konaklama_ ? Onay(soru) : dm.Onay(soru)))
        return;
    const auto neden = KaraListeNedeniSor();
    // Cancelling the reason writes nothing.
    if (!neden)
        return;
    KaraKayit k;
    k.ADSOYADI = ad;
    k.UYE = uye;
    k.TCKIMLIK = tc;
    k.ACIKLAMA = *neden;
    k.KULLANICI = oturum().KullaniciAdi();
    k.TARIH = QDate::currentDate();
    // k.id is 0 and no read row is passed, so a save that passes KaraKaydet's checks inserts a new
    // entry.
    const KaraKayitSonucu s = KaraKaydet(*dm.bag, k);
    // A refusal that carries no text shows nothing.
    if (!s.tamam && !s.mesaj.isEmpty())
        Uyari(s.mesaj);
}
