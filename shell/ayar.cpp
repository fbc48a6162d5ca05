// Settings store (AYAR) and audit log (LOG) of the data module, and the audit texts.
#include "shell/ayar.h"

#include "platform/db/dataset.h"
#include "platform/db/dialect.h"
#include "platform/money/para.h"
#include "shell/dms.h"

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>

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
    default:
        break;
    }
    if (deger.metaType() == QMetaType::fromType<kp::Para>())
        return deger.value<kp::Para>().toString(2);
    return deger.toString();
}

QString DegisiklikListesi(const QList<Degisiklik>& ciftler, const QString& ok) {
    QString metin;
    for (const auto& c : ciftler) {
        const QString eski = DegerMetni(c.eski);
        const QString yeni = DegerMetni(c.yeni);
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
