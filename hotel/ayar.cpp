// Settings store (AYAR) and audit log (LOG) of the data module, and the audit texts.
#include "hotel/ayar.h"

#include "platform/db/dataset.h"
#include "platform/db/dialect.h"
#include "platform/money/para.h"
#include "hotel/dms.h"

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>

#include <cmath>
#include <optional>

using kp::db::Params;

namespace {

const QString kModul = QStringLiteral("HOTEL");

// Keys compare the Turkish case-insensitive way, as the unique index of AYAR does.
const QString kAyarKosul = QStringLiteral(
    "TRFOLD(BOLUM)=TRFOLD(:BOLUM) AND TRFOLD(MODUL)=TRFOLD(:MODUL) AND TRFOLD(AYAR)=TRFOLD(:AYAR)");

// Column widths of LOG: a value never fails in the database, it is cut to its column.
constexpr int kKullaniciEn = 30;
constexpr int kIslemEn = 50;
constexpr int kTabloEn = 100;
constexpr int kKayitNoEn = 50;

std::optional<QString> ayarBul(kp::db::Connection& bag, const Params& p) {
    QSqlQuery s = bag.select(QStringLiteral("SELECT DEGER FROM AYAR WHERE ") + kAyarKosul, p);
    if (!s.next())
        return std::nullopt;
    return s.value(0).toString();
}

void ayarEkle(kp::db::Connection& bag, const Params& p, const QString& deger) {
    Params ekle = p;
    ekle.set(QStringLiteral("DEGER"), deger);
    bag.exec(bag.dialect().insertOrIgnore(QStringLiteral("AYAR"),
                                          {QStringLiteral("BOLUM"), QStringLiteral("MODUL"),
                                           QStringLiteral("AYAR"), QStringLiteral("DEGER")}),
             ekle);
}

} // namespace

// A read of a missing key stores the reader's default. Two workstations (or two spellings of
// one key) may get there at the same time: the insert ignores a row that the unique index
// already holds, and the value read back afterwards is the one that was stored first.
QString TDMSTOK::AyarOku(const QString& bolum, const QString& ayar, const QString& varsayilan) {
    const Params p{{QStringLiteral("BOLUM"), bolum},
                   {QStringLiteral("MODUL"), kModul},
                   {QStringLiteral("AYAR"), ayar}};
    if (auto deger = ayarBul(*bag, p))
        return *deger;
    ayarEkle(*bag, p, varsayilan);
    return ayarBul(*bag, p).value_or(varsayilan);
}

void TDMSTOK::AyarYaz(const QString& bolum, const QString& ayar, const QString& deger) {
    Params p{{QStringLiteral("BOLUM"), bolum},
             {QStringLiteral("MODUL"), kModul},
             {QStringLiteral("AYAR"), ayar}};
    Params g = p;
    g.set(QStringLiteral("DEGER"), deger);
    const QString guncelle = QStringLiteral("UPDATE AYAR SET DEGER=:DEGER WHERE ") + kAyarKosul;
    if (bag->exec(guncelle, g) > 0)
        return;
    ayarEkle(*bag, p, deger);
    // Another workstation may have stored the key in between: its row gets our value.
    bag->exec(guncelle, g);
}

void TDMSTOK::LogYaz(const QString& kayitNo, const QString& islem, const QString& tablo,
                     const QString& kullanici, const QString& degisiklik) {
    const QDateTime an = Saat();
    bag->exec(QStringLiteral("INSERT INTO LOG (TARIH, SAAT, KULLANICI, ISLEM, TABLO, KAYITNO, "
                             "DEGISIKLIK) VALUES (:TARIH, :SAAT, :KULLANICI, :ISLEM, :TABLO, "
                             ":KAYITNO, :DEGISIKLIK)"),
              {{QStringLiteral("TARIH"), an.date()},
               {QStringLiteral("SAAT"), an.time().toString(QStringLiteral("hh:mm:ss"))},
               {QStringLiteral("KULLANICI"), kullanici.left(kKullaniciEn)},
               {QStringLiteral("ISLEM"), islem.left(kIslemEn)},
               {QStringLiteral("TABLO"), tablo.left(kTabloEn)},
               {QStringLiteral("KAYITNO"), kayitNo.left(kKayitNoEn)},
               {QStringLiteral("DEGISIKLIK"), degisiklik}});
}

bool TDMSTOK::LogKaydetAcik() {
    return AyarOku(kModul, QStringLiteral("LogKaydet"), QStringLiteral("1")) == QLatin1String("1");
}

bool TDMSTOK::LogYazAciksa(const QString& kayitNo, const QString& islem, const QString& tablo,
                           const QString& kullanici, const QString& degisiklik) {
    if (!LogKaydetAcik())
        return false;
    LogYaz(kayitNo, islem, tablo, kullanici, degisiklik);
    return true;
}

// --- audit texts ---------------------------------------------------------------------------

namespace {

// An amount with two decimals, or four when it has them: "-1.234,50", "12,3456".
QString tutarMetni(const kp::Para& p) {
    return p.toString(p.units() % 100 == 0 ? 2 : 4);
}

// A number as one side of a compared pair: typed numbers (Para, floating point, integers and
// switches as 0/1), and texts in the plain stored form ("-1234.50") when `metinDe` is set.
struct Sayi {
    kp::Para deger;
    bool tam = false;     // an integer: shown without decimals
};

std::optional<Sayi> sayiOku(const QVariant& v, bool metinDe) {
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    if (v.userType() == qMetaTypeId<kp::Para>())
        return Sayi{v.value<kp::Para>(), false};
    // Amounts above this are not money and do not fit four decimals.
    constexpr double sinir = 1e14;
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return Sayi{kp::Para::fromInt(v.toBool() ? 1 : 0), true};
    case QMetaType::Int: case QMetaType::Short: case QMetaType::UShort: case QMetaType::UInt:
    case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Long: case QMetaType::ULong: {
        const double d = v.toDouble();
        if (d > sinir || d < -sinir)
            return std::nullopt;
        return Sayi{kp::Para::fromInt(v.toLongLong()), true};
    }
    case QMetaType::Double: case QMetaType::Float: {
        const double d = v.toDouble();
        if (!std::isfinite(d) || d > sinir || d < -sinir)
            return std::nullopt;
        const kp::Para p = kp::Para::fromDouble(d);
        if (p.toDouble() != d)      // more decimals than an amount has
            return std::nullopt;
        return Sayi{p, false};
    }
    case QMetaType::QString:
        if (metinDe) {
            const QString t = v.toString().trimmed();
            if (const auto p = kp::Para::parsePlain(t); p && !t.isEmpty())
                return Sayi{*p, !t.contains(QLatin1Char('.'))};
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

QString sayiMetni(const Sayi& s, bool tam) {
    return tam ? QString::number(s.deger.whole()) : tutarMetni(s.deger);
}

} // namespace

QString DegerMetni(const QVariant& deger) {
    if (!deger.isValid() || deger.isNull())
        return {};
    switch (deger.metaType().id()) {
    case QMetaType::QDate:
        return deger.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime:
        return deger.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    case QMetaType::Bool:
        return deger.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double: case QMetaType::Float:
        if (const auto s = sayiOku(deger, false))
            return tutarMetni(s->deger);
        return QString::number(deger.toDouble(), 'g', 17);
    default:
        break;
    }
    if (deger.metaType() == QMetaType::fromType<kp::Para>())
        return tutarMetni(deger.value<kp::Para>());
    return deger.toString();
}

QString DegisiklikListesi(const QList<Degisiklik>& ciftler, const QString& ok) {
    QString metin;
    for (const auto& c : ciftler) {
        QString eski = DegerMetni(c.eski);
        QString yeni = DegerMetni(c.yeni);
        // A stored number comes back in the engine's form (a double, an integer, a text such as
        // "-1234.50") and the new value in the screen's (a Para, a text): when either side is a
        // typed number, the two are compared as numbers and shown alike.
        const auto a = sayiOku(c.eski, true), b = sayiOku(c.yeni, true);
        const bool tipli = sayiOku(c.eski, false) || sayiOku(c.yeni, false);
        if (a && b && tipli) {
            if (a->deger == b->deger)
                continue;
            const bool tam = a->tam && b->tam;
            eski = sayiMetni(*a, tam);
            yeni = sayiMetni(*b, tam);
        }
        if (eski != yeni)
            metin += c.kolon + QStringLiteral(": ") + eski + ok + yeni + QStringLiteral("/ ");
    }
    return metin;
}

QString KayitDokumu(const QList<QPair<QString, QVariant>>& satirlar) {
    QStringList satir;
    satir.reserve(satirlar.size());
    for (const auto& s : satirlar)
        satir.append(s.first + DegerMetni(s.second));
    return satir.join(QLatin1Char('\n'));
}

QString KayitDokumu(const kp::db::Dataset& ds, const QStringList& alanlar) {
    qsizetype en = 0;
    for (const auto& a : alanlar)
        en = std::max(en, a.size());
    QList<QPair<QString, QVariant>> satirlar;
    for (const auto& a : alanlar)
        satirlar.append({a.leftJustified(en, QLatin1Char(' ')) + QLatin1Char(':'), ds.value(a)});
    return KayitDokumu(satirlar);
}
