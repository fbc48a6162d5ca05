/*
 * Implements the stay card's rules as plain functions over small structs. Settings are read
 * through dm.AyarOku with their defaults. The deposit text is parsed first as a typed amount, then
 * as a plain decimal. The save check appends the text of every failing test. The two box-leaving
 * rules recompute either the departure or the nights from the other field and refresh the total as
 * rate times nights.
 */
#include "stays/konakkurallari.h"

#include "hotel/dms.h"
#include "platform/money/typed_amount.h"

using kp::Para;

// Both parsers see the trimmed text. A text neither of them accepts gives a default Para().
Para DepozitMetni(const QString& metin) {
    // The rule of the money box the setting is written into: "1.500" is 1.500,00.
    const QString t = metin.trimmed();
    if (const std::optional<Para> p = kp::parseTypedAmount(t))
        return *p;
    // A text that box refuses but that reads as a plain decimal ("150.5") keeps its amount.
    return Para::parsePlain(t).value_or(Para());
}

KonaklamaVarsayilanlari KonaklamaVarsayilanlariOku(TDMSTOK& dm) {
    const QString h = QStringLiteral("HOTEL");
    KonaklamaVarsayilanlari v;
    v.MISTIPI = dm.AyarOku(h, QStringLiteral("MISTIPI"), QStringLiteral("ÜYE"));
    v.PANTIPI = dm.AyarOku(h, QStringLiteral("PANTIPI"), QStringLiteral("BB"));
    v.STDODA = dm.AyarOku(h, QStringLiteral("STDODA"), QStringLiteral("DBL"));
    v.UYRUK = dm.AyarOku(h, QStringLiteral("UYRUK"), QStringLiteral("1"));
    v.SATIS = dm.AyarOku(h, QStringLiteral("SATIS"), QStringLiteral("SATIS"));
    v.COUTSAAT = dm.AyarOku(h, QStringLiteral("COUTSAAT"), QStringLiteral("09:00"));
    v.depozit = DepozitMetni(dm.AyarOku(h, QStringLiteral("DepozitTl"), QStringLiteral("00,00")));
    return v;
}

// Every test runs, and each failing text is appended with no separator. An empty persons box with
// zero persons therefore adds "- kişi sayısı girin" twice. The same-day test is skipped while the
// arrival date is invalid.
QString KonaklamaKontrol(const KonaklamaKontrolu& k) {
    QString s;
    if (k.kisiMetni.trimmed().isEmpty())
        s += QStringLiteral("- kişi sayısı girin");
    if (k.adSoyadi.trimmed().isEmpty())
        s += QStringLiteral("- Adı soyadı girin");
    if (k.giris.isValid() && k.giris == k.cikis)
        s += QStringLiteral("-Giriş Çıkış Aynı gün");
    if (k.gece <= 0)
        s += QStringLiteral("- gece sayısı girin");
    if (k.kisi <= 0)
        s += QStringLiteral("- kişi sayısı girin");
    s += OdaUcretiKontrol(k.ucret);
    if (k.odaTipi.trimmed().isEmpty())
        s += QStringLiteral("- Oda Tipini girin");
    if (k.odeyen == QLatin1String("ACENTA") && k.cariUnvan.trimmed().isEmpty())
        s += QStringLiteral("- odeyen acenta firma belirtin");
    return s;
}

bool TcUzunlukHatali(bool kuralAcik, const QString& uyruk, const QString& tc) {
    return kuralAcik && uyruk.trimmed() == QLatin1String("1") && tc.length() != 11;
}

bool VergiNoHatali(const QString& vergiNo) {
    return !vergiNo.isEmpty() && vergiNo.length() != 10;
}

namespace {
// The nightly rate times the number of nights, through Para::mul with 2 as its second argument.
// For example, 150,00 for 3 nights gives 450,00.
Para toplam(const KonaklamaTarihleri& t) { return t.ucret.mul(Para::fromInt(t.gece), 2); }
} // namespace

// The nights box decides here. With arrival 10.05 and 3 nights, the departure becomes 13.05 and
// the total becomes rate×3. The program-date test runs against the departure as it was before the
// recompute. A departure before the arrival leaves every field unchanged.
QString GeceBirakildi(KonaklamaTarihleri& t, const QDate& programTarihi) {
    if (programTarihi > t.cikis)
        return CikisYanlisMesaji;
    if (t.cikis >= t.giris) {
        t.cikis = t.giris.addDays(t.gece);
        t.toplam = toplam(t);
        return {};
    }
    return QStringLiteral("Çıkış Tarihi Giriş Tarihinden Küçük Olmaz");
}

// The departure box decides here. Arrival 10.05 and departure 14.05 give 4 nights. An equal
// arrival and departure give 0 nights and a zero total, not an error.
QString CikisBirakildi(KonaklamaTarihleri& t, const QDate& programTarihi) {
    if (programTarihi > t.cikis)
        return QStringLiteral("Çıkış Tarihi Bugünden Küçük Olmaz");
    if (t.cikis >= t.giris) {
        t.gece = int(t.giris.daysTo(t.cikis));
        t.toplam = toplam(t);
        return {};
    }
    return QStringLiteral("Giriş Tarihi Çıkış Tarihinden Küçük Olmaz");
}
