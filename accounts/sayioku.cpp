/*
 * Turns an amount into Turkish words by cutting it into three-digit groups. YaziylaTutarBul rounds
 * to kuruş and splits lira from kuruş; SayiYaziyla cuts a whole number into five groups;
 * UcHaneYaziyla writes each group from the Birler and Onlar tables. A group name such as bin or
 * milyon is added only when that group's words are not empty. HarfDonustur applies the requested
 * case last, and the functions share only constant tables.
 */
#include "accounts/sayioku.h"

#include <QStringList>

namespace {

const char16_t* const Birler[] = {u"", u"bir", u"iki", u"üç", u"dört", u"beş", u"altı", u"yedi", u"sekiz", u"dokuz"};
// Tens words are indexed by the tens digit, so a 4 in the tens place picks kırk.
const char16_t* const Onlar[] = {u"", u"on", u"yirmi", u"otuz", u"kırk", u"elli", u"altmış", u"yetmiş", u"seksen", u"doksan"};

const QString TL = QStringLiteral(" TL");
const QString KR = QStringLiteral(" KR");

// Gives the digit's value, or -1 for any other character; UcHaneYaziyla uses the -1 to stop a
// group early.
int rakam(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ? c.unicode() - '0' : -1;
}

} // namespace

QString UcHaneYaziyla(const QString& uchane) {
    // Pads on the left to three characters, so "5" becomes "005"; with truncation on, a longer
    // text keeps only its leftmost three characters.
    const QString s = uchane.rightJustified(3, QLatin1Char('0'), true);
    // Ones, then tens, then hundreds: a character that is not a digit stops the group.
    QString birler, onlar, yuzler;
    const int o = rakam(s.at(2));
    if (o < 0)
        return {};
    birler = QString::fromUtf16(Birler[o]);
    const int t = rakam(s.at(1));
    if (t < 0)
        return birler;
    onlar = QString::fromUtf16(Onlar[t]);
    const int h = rakam(s.at(0));
    if (h < 0)
        return onlar + birler;
    // A hundreds digit of 1 is written as yüz alone, not biryüz; a 0 leaves the hundreds part
    // empty.
    if (h == 1)
        yuzler = QStringLiteral("yüz");
    else if (h > 1)
        yuzler = QString::fromUtf16(Birler[h]) + QStringLiteral("yüz");
    return yuzler + onlar + birler;
}

QString SayiYaziyla(int64_t sayi) {
    if (sayi <= 0)
        return {};
    // Keeps the last fifteen digits. For example, 1250 becomes twelve zeros followed by 1250,
    // which gives the groups 000, 000, 000, 001 and 250.
    const QString rakamlar = QString::number(sayi).rightJustified(15, QLatin1Char('0')).right(15);
    const QString trilyon = rakamlar.mid(0, 3), milyar = rakamlar.mid(3, 3), milyon = rakamlar.mid(6, 3),
                  bin = rakamlar.mid(9, 3), birim = rakamlar.mid(12, 3);
    QString sonuc = UcHaneYaziyla(birim);
    const QString binYazi = UcHaneYaziyla(bin);
    // For 1250 the bin group "001" gives bir, but since bin.toInt() is 1 only bin is written: the
    // result is bin followed by ikiyüzelli.
    if (!binYazi.isEmpty())
        sonuc = (bin.toInt() == 1 ? QString() : binYazi) + QStringLiteral("bin") + sonuc;
    const std::pair<QString, const char16_t*> gruplar[] = {
        {milyon, u"milyon"}, {milyar, u"milyar"}, {trilyon, u"trilyon"}};
    // The groups are prefixed from smallest to largest, so each higher group lands to the left of
    // what is already written.
    for (const auto& [grup, ad] : gruplar) {
        const QString yazi = UcHaneYaziyla(grup);
        if (!yazi.isEmpty())
            sonuc = yazi + QString::fromUtf16(ad) + sonuc;
    }
    return sonuc;
}

QString YaziylaTutarBul(const kp::Para& tutar, int harfModu) {
    const kp::Para kurusluk = tutar.rounded(2);
    const int64_t lira = kurusluk.whole();
    // The units left after removing the whole lira are divided by 100 to get kuruş; 1250.75 gives
    // 1250 lira and 75 kuruş.
    const int64_t kurus = (kurusluk.units() - lira * kp::Para::Scale) / 100;
    QString sonuc;
    // A negative amount returns empty here; zero passes every branch below and also stays empty.
    if (lira < 0 || kurus < 0)
        return {};
    if (lira == 0 && kurus > 0)
        sonuc = SayiYaziyla(kurus) + KR;
    else if (lira > 0 && kurus == 0)
        sonuc = SayiYaziyla(lira) + TL;
    else if (lira > 0 && kurus > 0)
        sonuc = SayiYaziyla(lira) + TL + QLatin1Char(' ') + SayiYaziyla(kurus) + KR;
    if (harfModu != HarfDegismez && !sonuc.isEmpty())
        sonuc = HarfDonustur(sonuc, harfModu != HarfKucuk);
    return sonuc;
}

QString HarfDonustur(const QString& metin, bool buyuk) {
    // lower, upper of each Turkish pair; both letters of a pair map to the chosen one.
    static const QString kucukler = QStringLiteral("ğüşiıöç");
    static const QString buyukler = QStringLiteral("ĞÜŞİIÖÇ");
    QString sonuc;
    sonuc.reserve(metin.size());
    for (const QChar c : metin) {
        qsizetype i = kucukler.indexOf(c);
        if (i < 0)
            i = buyukler.indexOf(c);
        if (i >= 0) {
            sonuc += buyuk ? buyukler.at(i) : kucukler.at(i);
        } else if (c.unicode() < 128 && c.isLetter()) {
            sonuc += buyuk ? c.toUpper() : c.toLower();
        } else {
            sonuc += c;
        }
    }
    return sonuc;
}
