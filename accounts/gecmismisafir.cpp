/*
 * Copies a past guest's identity from a search row into a card through one table,
 * KisiAktarimTablosu. The table pairs each column with its box on the main guest's cards and on
 * the companion cards. GecmisKisiOku walks it to fill a GecmisKisi from the current row, using
 * alanOf to find the string member for each column. KisiyiKartaYaz walks it again to pick and
 * order the boxes of one card type, then writes each value with the call that fits the widget's
 * class. DOGTAR is the only date column and is handled apart in both directions.
 */
#include "accounts/gecmismisafir.h"

#include "platform/db/dataset.h"

#include <QComboBox>
#include "platform/ui/typed_boxes.h"
#include <QLineEdit>
#include <QWidget>
#include <algorithm>

namespace {

// Maps a column name to the GecmisKisi string member it fills, by a linear search over the 22
// pairs built on the first call. A name with no member, such as DOGTAR, gives nullptr.
QString GecmisKisi::*alanOf(const QString& kolon) {
    static const QList<QPair<QString, QString GecmisKisi::*>> alanlar{
        {QStringLiteral("ADSOYADI"), &GecmisKisi::ADSOYADI}, {QStringLiteral("UYE"), &GecmisKisi::UYE},
        {QStringLiteral("CINSIYET"), &GecmisKisi::CINSIYET}, {QStringLiteral("TCKIMLIK"), &GecmisKisi::TCKIMLIK},
        {QStringLiteral("BABAADI"), &GecmisKisi::BABAADI},   {QStringLiteral("ANAADI"), &GecmisKisi::ANAADI},
        {QStringLiteral("DOGUMYERI"), &GecmisKisi::DOGUMYERI}, {QStringLiteral("IL"), &GecmisKisi::IL},
        {QStringLiteral("ILCE"), &GecmisKisi::ILCE},         {QStringLiteral("CARIKODU"), &GecmisKisi::CARIKODU},
        {QStringLiteral("ADRES"), &GecmisKisi::ADRES},       {QStringLiteral("TEL"), &GecmisKisi::TEL},
        {QStringLiteral("UYRUK"), &GecmisKisi::UYRUK},       {QStringLiteral("KIMTURU"), &GecmisKisi::KIMTURU},
        {QStringLiteral("KIMSERINO"), &GecmisKisi::KIMSERINO}, {QStringLiteral("MEDHALI"), &GecmisKisi::MEDHALI},
        {QStringLiteral("PLAKA"), &GecmisKisi::PLAKA},       {QStringLiteral("BANDROLNO"), &GecmisKisi::BANDROLNO},
        {QStringLiteral("MKODU"), &GecmisKisi::MKODU},       {QStringLiteral("MESLEK"), &GecmisKisi::MESLEK},
        {QStringLiteral("MAIL"), &GecmisKisi::MAIL},         {QStringLiteral("NOTE"), &GecmisKisi::NOTE},
    };
    for (const auto& [ad, alan] : alanlar)
        if (ad == kolon)
            return alan;
    return nullptr;
}

} // namespace

// A yakinSirasi of 0 occurs only beside an empty companion box, so those rows are dropped before
// the companion sort and their 0 never orders anything.
const QList<KisiAktarimi>& KisiAktarimTablosu() {
    // In the order the main guest's cards take them; the companion cards take TEL after MEDHALI.
    static const QList<KisiAktarimi> tablo{
        {QStringLiteral("ADSOYADI"), QStringLiteral("TXTADSOYADI"), QStringLiteral("TXTAdSoyadi"), 1},
        {QStringLiteral("UYE"), QStringLiteral("cbUYE"), QStringLiteral("cbMisafirTipi"), 2},
        {QStringLiteral("CINSIYET"), QStringLiteral("TXTCINSIYET"), QStringLiteral("TXTCINSIYET"), 3},
        {QStringLiteral("TCKIMLIK"), QStringLiteral("TXTTCKIMLIK"), QStringLiteral("TXTTCKIMLIK"), 4},
        {QStringLiteral("BABAADI"), QStringLiteral("TXTBABAADI"), QStringLiteral("TXTBabaadi"), 5},
        {QStringLiteral("ANAADI"), QStringLiteral("TXTANAADI"), QStringLiteral("TXTANAADI"), 6},
        {QStringLiteral("DOGUMYERI"), QStringLiteral("TXTDOGUMYERI"), QStringLiteral("TXTDOGUMYERI"), 7},
        {QStringLiteral("IL"), QStringLiteral("TXTIL"), QStringLiteral("TXTIl"), 8},
        {QStringLiteral("ILCE"), QStringLiteral("TXTILCE"), QStringLiteral("TXTIlce"), 9},
        {QStringLiteral("CARIKODU"), QStringLiteral("TXTCARIKODU"), {}, 0},
        {QStringLiteral("ADRES"), QStringLiteral("TXTADRES"), QStringLiteral("TXTADRES"), 10},
        {QStringLiteral("TEL"), QStringLiteral("TXTTEL"), QStringLiteral("TXTTEL"), 16},
        {QStringLiteral("DOGTAR"), QStringLiteral("TXTDOGTAR"), QStringLiteral("TXTDOGTAR"), 11},
        {QStringLiteral("UYRUK"), QStringLiteral("TXTUYRUK"), QStringLiteral("TXTUYRUK"), 12},
        {QStringLiteral("KIMTURU"), {}, QStringLiteral("TXTKIMTURU"), 13},
        {QStringLiteral("KIMSERINO"), QStringLiteral("TXTKIMSERINO"), QStringLiteral("TXTKIMSERINO"), 14},
        {QStringLiteral("MEDHALI"), QStringLiteral("TXTMEDHALI"), QStringLiteral("TXTMEDHALI"), 15},
        {QStringLiteral("PLAKA"), QStringLiteral("TXTPLAKA"), {}, 0},
        {QStringLiteral("BANDROLNO"), QStringLiteral("TXTBANDROLNO"), QStringLiteral("TXTBANDROL"), 17},
        {QStringLiteral("MKODU"), QStringLiteral("TXTMKODU"), {}, 0},
        {QStringLiteral("MESLEK"), QStringLiteral("TXTMESLEK"), {}, 0},
        {QStringLiteral("MAIL"), QStringLiteral("TXTMAIL"), {}, 0},
        {QStringLiteral("NOTE"), QStringLiteral("TXTNOTE"), QStringLiteral("TXTNOTE"), 18},
    };
    return tablo;
}

GecmisKisi GecmisKisiOku(const kp::db::Dataset& ds) {
    GecmisKisi k;
    // Each column other than DOGTAR is copied only when alanOf knows it and the dataset has it; a
    // column missing from the dataset leaves its member empty.
    for (const auto& a : KisiAktarimTablosu()) {
        if (a.kolon == QLatin1String("DOGTAR")) {
            k.DOGTAR = ds.field(a.kolon).asDate();
            continue;
        }
        if (auto alan = alanOf(a.kolon); alan && ds.hasField(a.kolon))
            k.*alan = ds.field(a.kolon).asString();
    }
    // A full word such as "Erkek" is kept as "E".
    k.CINSIYET = k.CINSIYET.left(1);
    return k;
}

void KisiyiKartaYaz(const GecmisKisi& kisi, const KisiKutulari& kutular, KartTuru tur) {
    // Keeps the rows whose box name for this card type is non-empty, in table order; the main
    // guest's cards use that order as it stands.
    QList<KisiAktarimi> sira;
    for (const auto& a : KisiAktarimTablosu())
        if (!(tur == KartTuru::Misafir ? a.misafirKutusu : a.yakinKutusu).isEmpty())
            sira << a;
    // The sort is stable and keys on yakinSirasi alone. For example, TEL (16) moves from just
    // after ADRES (10) to just after MEDHALI (15).
    if (tur == KartTuru::Yakin)
        std::stable_sort(sira.begin(), sira.end(),
                         [](const KisiAktarimi& x, const KisiAktarimi& y) { return x.yakinSirasi < y.yakinSirasi; });
    for (const auto& a : sira) {
        // A column the caller left out of kutular comes back null from value() and is skipped.
        QWidget* kutu = kutular.value(a.kolon);
        if (!kutu)
            continue;
        if (a.kolon == QLatin1String("DOGTAR")) {
            if (auto* d = qobject_cast<kp::ui::DateBox*>(kutu))
                d->setDate(kisi.DOGTAR);   // no date empties a box that may be empty
            else if (auto* e = qobject_cast<QLineEdit*>(kutu))
                e->setText(kisi.DOGTAR.isValid() ? kisi.DOGTAR.toString(QStringLiteral("dd.MM.yyyy")) : QString());
            continue;
        }
        // alanOf cannot be null here: DOGTAR was handled above, and every other column in the
        // table has a member.
        const QString deger = kisi.*alanOf(a.kolon);
        // A box that is neither a line edit nor a combo box is left as it was.
        if (auto* e = qobject_cast<QLineEdit*>(kutu))
            e->setText(deger);
        else if (auto* c = qobject_cast<QComboBox*>(kutu))
            c->setCurrentText(deger);
    }
}
