// Build-time generator of the nationality list a new hotel database starts with.
//
//     ulkeuret <iso_3166-1.json> <iso_3166-1.mo of the Turkish catalogue> <output.cpp>
//
// Reads Debian's iso-codes: the ISO 3166-1 country list (JSON) and its Turkish gettext catalogue
// (a compiled .mo file, read here directly), and writes a C++ source with one row per country:
// the code and the Turkish name. The code is the ISO alpha-2 code, except Türkiye, which takes
// "1", the code every card offers by default. A country's common name ("Güney Kore") is used
// when the catalogue translates it, else its short name. A missing translation, two countries
// with one name or a list without Türkiye stop the build.
#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

[[noreturn]] void hata(const QString& metin) {
    std::fprintf(stderr, "ulkeuret: %s\n", qPrintable(metin));
    std::exit(1);
}

QByteArray oku(const QString& yol) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        hata(QStringLiteral("%1 okunamadı: %2").arg(yol, f.errorString()));
    return f.readAll();
}

// A gettext .mo file: a header with the number of strings and the offsets of two tables of
// (length, offset) pairs, originals and translations, in the file's byte order.
QHash<QString, QString> moOku(const QString& yol) {
    const QByteArray veri = oku(yol);
    const auto* p = reinterpret_cast<const uchar*>(veri.constData());
    const qsizetype boy = veri.size();
    if (boy < 28)
        hata(yol + QStringLiteral(": .mo dosyası değil"));
    const quint32 sihir = qFromLittleEndian<quint32>(p);
    bool kucukSonlu = true;
    if (sihir == 0xde120495u)
        kucukSonlu = false;
    else if (sihir != 0x950412deu)
        hata(yol + QStringLiteral(": .mo dosyası değil"));
    auto sayi = [&](qsizetype konum) -> quint32 {
        if (konum < 0 || konum + 4 > boy)
            hata(yol + QStringLiteral(": bozuk .mo dosyası"));
        return kucukSonlu ? qFromLittleEndian<quint32>(p + konum) : qFromBigEndian<quint32>(p + konum);
    };
    auto metin = [&](quint32 tablo, quint32 i) {
        const quint32 uzunluk = sayi(qsizetype(tablo) + 8 * qsizetype(i));
        const quint32 konum = sayi(qsizetype(tablo) + 8 * qsizetype(i) + 4);
        if (qsizetype(konum) + qsizetype(uzunluk) > boy)
            hata(yol + QStringLiteral(": bozuk .mo dosyası"));
        return QByteArray(veri.constData() + konum, uzunluk);
    };
    const quint32 adet = sayi(8), asil = sayi(12), ceviri = sayi(16);
    QHash<QString, QString> sozluk;
    for (quint32 i = 0; i < adet; ++i) {
        const QByteArray kaynak = metin(asil, i);
        if (kaynak.isEmpty() || kaynak.contains('\x04') || kaynak.contains('\0'))
            continue;   // the header, strings with a context and plural forms name no country
        const QString hedef = QString::fromUtf8(metin(ceviri, i).split('\0').value(0));
        if (!hedef.isEmpty())
            sozluk.insert(QString::fromUtf8(kaynak), hedef);
    }
    return sozluk;
}

// A C++ string literal of UTF-8 bytes; bytes outside printable ASCII as three-digit octal escapes.
QByteArray literal(const QString& s) {
    QByteArray out("\"");
    for (const char ch : s.toUtf8()) {
        const auto b = uchar(ch);
        if (b == '"' || b == '\\')
            out += '\\', out += char(b);
        else if (b >= 0x20 && b < 0x7f && b != '?')
            out += char(b);
        else
            out += QByteArray("\\") + QByteArray::number(b, 8).rightJustified(3, '0');
    }
    return out + '"';
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 4)
        hata(QStringLiteral("kullanım: ulkeuret <iso_3166-1.json> <iso_3166-1.mo> <çıktı.cpp>"));
    const QString jsonYolu = QString::fromLocal8Bit(argv[1]);
    const QHash<QString, QString> turkce = moOku(QString::fromLocal8Bit(argv[2]));

    QJsonParseError jhata;
    const QJsonDocument belge = QJsonDocument::fromJson(oku(jsonYolu), &jhata);
    if (belge.isNull())
        hata(jsonYolu + QStringLiteral(": ") + jhata.errorString());
    const QJsonArray ulkeler = belge.object().value(QStringLiteral("3166-1")).toArray();
    if (ulkeler.isEmpty())
        hata(jsonYolu + QStringLiteral(": ülke listesi yok"));

    std::map<QString, QString> satirlar;   // code -> name, ordered by code
    QHash<QString, QString> adlar;         // name -> code, to refuse a name given twice
    for (const QJsonValue& v : ulkeler) {
        const QJsonObject u = v.toObject();
        const QString alpha2 = u.value(QStringLiteral("alpha_2")).toString();
        const QString ad = u.value(QStringLiteral("name")).toString();
        const QString yaygin = u.value(QStringLiteral("common_name")).toString();
        QString tr = yaygin.isEmpty() ? QString() : turkce.value(yaygin);
        if (tr.isEmpty())
            tr = turkce.value(ad);
        if (alpha2.size() != 2 || tr.isEmpty())
            hata(QStringLiteral("%1 (%2): Türkçe adı katalogda yok").arg(ad, alpha2));
        const QString kod = alpha2 == QLatin1String("TR") ? QStringLiteral("1") : alpha2;
        if (adlar.contains(tr))
            hata(QStringLiteral("\"%1\" iki ülkenin adı: %2 ve %3").arg(tr, adlar.value(tr), kod));
        adlar.insert(tr, kod);
        satirlar[kod] = tr;
    }
    if (!satirlar.count(QStringLiteral("1")))
        hata(QStringLiteral("listede Türkiye yok"));

    QByteArray out;
    out += "// Generated by tools/ulkeuret from Debian's iso-codes (ISO 3166-1 and its Turkish\n"
           "// catalogue) when the program is built. Do not edit.\n"
           "#include \"schema/ulkeler.h\"\n\n"
           "namespace kestane::schema {\n\n"
           "const std::vector<UlkeKaydi>& ulkeListesi() {\n"
           "    static const std::vector<UlkeKaydi> liste = {\n";
    for (const auto& [kod, ad] : satirlar)
        out += "        {" + literal(kod) + ", " + literal(ad) + "},\n";
    out += "    };\n"
           "    return liste;\n"
           "}\n\n"
           "} // namespace kestane::schema\n";

    QSaveFile f(QString::fromLocal8Bit(argv[3]));
    if (!f.open(QIODevice::WriteOnly) || f.write(out) != out.size() || !f.commit())
        hata(QStringLiteral("%1 yazılamadı: %2").arg(f.fileName(), f.errorString()));
    return 0;
}
