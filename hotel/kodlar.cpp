/*
 * Reads the codes of booking and companion rows leniently and moves bookings between states and
 * tables. Each move names the expected DURUM in its WHERE clause and throws DegismisKayit when no
 * row matched, so a row changed elsewhere is left as it is. Cancelling and restoring copy a whole
 * row between REZERVAS and IPTAL with INSERT … SELECT. The column list comes from the hotel
 * schema's REZERVAS definition, with chosen columns replaced by parameters. Caller-given column
 * names are checked against that list before they are put into SQL text.
 */
#include "hotel/kodlar.h"

#include "platform/db/dberror.h"
#include "platform/db/dialect.h"
#include "schema/schemas.h"

#include <QSqlQuery>
#include <QStringList>

using kp::db::Connection;
using kp::db::Params;

namespace {

// NULL and an all-blank value both read as empty, and surrounding blanks never change a
// comparison.
QString kod(const QVariant& v) {
    return v.isNull() ? QString() : v.toString().trimmed();
}

// The same REZERVAS column list is used for both tables in the copies, so IPTAL has to carry
// columns of these names.
const std::vector<kp::db::Column>& rezervasSemasi() {
    return kestane::schema::hotelSchema().table(QStringLiteral("REZERVAS"))->columns;
}

// Every column of a booking in table order (REZERVAS and IPTAL share them).
const QStringList& rezervasKolonlari() {
    // Built once on the first call; the names are upper-cased so that callers test membership with
    // an upper-cased key.
    static const QStringList kolonlar = [] {
        QStringList l;
        for (const auto& c : rezervasSemasi())
            l << c.name.toUpper();
        return l;
    }();
    return kolonlar;
}

// The SELECT list that copies a booking row, with some columns replaced by parameters (typed
// on PostgreSQL, which cannot infer a parameter's type in a select list).
QString kopyaListesi(Connection& c, const QMap<QString, QVariant>& degisen, Params& p) {
    // Example: degisen {ALAN2, DURUM} over columns ID, DURUM, …, ALAN2 gives "ID, :D0, …, :D1".
    // Parameters are numbered in column order, not map order. Keys naming no column are ignored
    // here, so the callers validate them first.
    QStringList secim;
    int n = 0;
    for (const auto& kolon : rezervasSemasi()) {
        const QString k = kolon.name.toUpper();
        bool bulundu = false;
        for (auto it = degisen.cbegin(); it != degisen.cend(); ++it) {
            if (it.key().compare(k, Qt::CaseInsensitive) != 0)
                continue;
            // The D prefix keeps these names apart from the ID and ESKI parameters already in p.
            const QString ad = QStringLiteral("D%1").arg(n++);
            if (c.engine() == kp::db::Engine::Postgres) {
                kp::db::Column tip = kolon;
                if (tip.type == kp::db::ColumnType::Identity)
                    tip.type = kp::db::ColumnType::Integer;
                secim << QStringLiteral("CAST(:%1 AS %2)").arg(ad, c.dialect().columnType(tip));
            } else {
                secim << QStringLiteral(":") + ad;
            }
            p.set(ad, it.value());
            bulundu = true;
            break;
        }
        // An unreplaced column is copied unchanged from the source row.
        if (!bulundu)
            secim << k;
    }
    return secim.join(QStringLiteral(", "));
}

} // namespace

// Case-insensitive after trimming, so " r" reads as Rezervasyon. NULL, "" or any other letter
// gives Bilinmiyor.
KonaklamaDurumu KonaklamaDurumuOku(const QVariant& deger) {
    const QString k = kod(deger).toUpper();
    if (k == QLatin1String("R"))
        return KonaklamaDurumu::Rezervasyon;
    if (k == QLatin1String("C"))
        return KonaklamaDurumu::Konaklama;
    if (k == QLatin1String("G"))
        return KonaklamaDurumu::Gitti;
    if (k == QLatin1String("I"))
        return KonaklamaDurumu::Iptal;
    return KonaklamaDurumu::Bilinmiyor;
}

// Bilinmiyor has no code and falls through to an empty string.
QString KonaklamaDurumuKodu(KonaklamaDurumu durum) {
    switch (durum) {
    case KonaklamaDurumu::Rezervasyon: return QStringLiteral("R");
    case KonaklamaDurumu::Konaklama: return QStringLiteral("C");
    case KonaklamaDurumu::Gitti: return QStringLiteral("G");
    case KonaklamaDurumu::Iptal: return QStringLiteral("I");
    case KonaklamaDurumu::Bilinmiyor: break;
    }
    return {};
}

// These compare without upper-casing: "o" is not read as OdaFiyatiBasildi, unlike DURUM or GRUP.
bool RezervasyonOnayli(const QVariant& ayir) { return kod(ayir) == QLatin1String("1"); }
bool OdaFiyatiBasildi(const QVariant& ayir) { return kod(ayir) == QLatin1String("O"); }

OdaSecimi OdaSecimiOku(const QVariant& grup) {
    return kod(grup).toUpper() == QLatin1String("T") ? OdaSecimi::Ayni : OdaSecimi::Farkli;
}

// Inverted: only "1" means not the leader, so NULL, "" and "0" all read as the leader.
bool GrupLideri(const QVariant& lider) { return kod(lider) != QLatin1String("1"); }
bool OdaKapali(const QVariant& odaKapat) { return kod(odaKapat) == QLatin1String("1"); }
bool KayitKilitli(const QVariant& kilitle) { return kod(kilitle) == QLatin1String("1"); }

// Upper-cased first, so "fcomp" reads as FComp. NULL and unknown words give Diger.
SatisTuru SatisTuruOku(const QVariant& satis) {
    const QString k = kod(satis).toUpper();
    if (k == QLatin1String("SATIS"))
        return SatisTuru::Satis;
    if (k == QLatin1String("FCOMP"))
        return SatisTuru::FComp;
    if (k == QLatin1String("COMP"))
        return SatisTuru::Comp;
    return SatisTuru::Diger;
}

bool AcentaOder(const QVariant& odeyen) { return kod(odeyen).toUpper() == QLatin1String("ACENTA"); }

// Because kod trims, a room number of only blanks also counts as no room.
bool OdasizKayit(const QVariant& odaNo) { return kod(odaNo).isEmpty(); }

// An unlocked row is never another user's, whatever KILITLEYEN holds. On a locked row, both names
// are trimmed and Turkish case-folded. A locked row with an empty KILITLEYEN therefore counts as
// locked by someone else for any non-empty user.
bool BaskaKullaniciKilitli(const QVariant& kilitle, const QVariant& kilitleyen, const QString& kullanici) {
    if (!KayitKilitli(kilitle))
        return false;
    return kp::db::trFold(kod(kilitleyen)) != kp::db::trFold(kullanici.trimmed());
}

// A missing row gives false. The row is read without a lock, so the answer holds only for the
// moment of the read.
bool KilitliMi(Connection& c, qint64 id, const QString& kullanici) {
    QSqlQuery s = c.select(QStringLiteral("SELECT KILITLE, KILITLEYEN FROM REZERVAS WHERE ID = :ID"),
                           {{QStringLiteral("ID"), id}});
    if (!s.next())
        return false;
    return BaskaKullaniciKilitli(s.value(0), s.value(1), kullanici);
}

// Example: id 12, room "101", empty name, reason "A\r\nB" gives "12 - 101: A B". Blank parts are
// dropped so no double blank appears; with both blank the line reads "12 - : A B".
QString AtlananKayitlarMetni(const QString& baslik, const QList<AtlananKayit>& kayitlar) {
    if (kayitlar.isEmpty())
        return {};
    QStringList satirlar{baslik};
    for (const AtlananKayit& k : kayitlar) {
        QStringList kim;
        for (const QString& parca : {k.odaNo.trimmed(), k.adSoyadi.trimmed()})
            if (!parca.isEmpty())
                kim << parca;
        // CRLF becomes a blank first; simplified then collapses any remaining newlines and runs of
        // whitespace.
        const QString neden = QString(k.neden).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).simplified();
        satirlar << QStringLiteral("%1 - %2: %3").arg(QString::number(k.id), kim.join(QLatin1Char(' ')), neden);
    }
    return satirlar.join(QStringLiteral("\r\n"));
}

// The cut applies to the whole text: the prefix, date and blank take 24 characters, leaving 26 for
// the name.
QString Alan2GirisMetni(const QDate& tarih, const QString& adSoyad) {
    return (QStringLiteral("Rez -> Kon / ") + tarih.toString(QStringLiteral("dd.MM.yyyy")) +
            QLatin1Char(' ') + adSoyad).left(50);
}

QString Alan2IptalMetni(qint64 id, const QDate& tarih, const QString& adSoyad) {
    return (QString::number(id) + QStringLiteral(" Rez -> Iptal / ") +
            tarih.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ') + adSoyad).left(50);
}

// The name fixes run whether or not any stateless row was deleted. They cover rows of every state
// and companions alike.
void BozukKayitlariTemizle(Connection& c, bool adlariDa) {
    c.exec(QStringLiteral("DELETE FROM REZERVAS WHERE DURUM IS NULL"));
    if (!adlariDa)
        return;
    const Params ad{{QStringLiteral("AD"), QStringLiteral("Silinecek Kayıt")}};
    c.exec(QStringLiteral("UPDATE REZERVAS SET ADSOYADI = :AD WHERE ADSOYADI IS NULL"), ad);
    c.exec(QStringLiteral("UPDATE BERABER SET ADSOYADI = :AD WHERE ADSOYADI IS NULL"), ad);
}

// Keys are spliced into the SQL text, so each is checked against the schema columns first. An
// unknown name throws DbError before any statement runs. Exactly one row must change; zero rows
// (gone, or in another state) throws DegismisKayit.
void RezervasDurumTasi(Connection& c, qint64 id, KonaklamaDurumu beklenen, KonaklamaDurumu yeni,
                       const QMap<QString, QVariant>& ekAlanlar) {
    Params p{{QStringLiteral("ID"), id},
             {QStringLiteral("ESKI"), KonaklamaDurumuKodu(beklenen)},
             {QStringLiteral("YENI"), KonaklamaDurumuKodu(yeni)}};
    QString set = QStringLiteral("DURUM = :YENI");
    int n = 0;
    for (auto it = ekAlanlar.cbegin(); it != ekAlanlar.cend(); ++it) {
        if (!rezervasKolonlari().contains(it.key().toUpper()))
            throw kp::db::DbError(QStringLiteral("Geçersiz kolon adı: %1").arg(it.key()));
        const QString ad = QStringLiteral("E%1").arg(n++);
        set += QStringLiteral(", ") + it.key().toUpper() + QStringLiteral(" = :") + ad;
        p.set(ad, it.value());
    }
    // Extra columns share the statement with the DURUM change, so they are written only if the
    // guard matches.
    if (c.exec(QStringLiteral("UPDATE REZERVAS SET ") + set +
                   QStringLiteral(" WHERE ID = :ID AND DURUM = :ESKI"), p) != 1)
        throw DegismisKayit();
}

void BeraberDurumTasi(Connection& c, qint64 beraberId, KonaklamaDurumu beklenen, KonaklamaDurumu yeni) {
    if (c.exec(QStringLiteral("UPDATE BERABER SET DURUM = :YENI WHERE ID = :ID AND DURUM = :ESKI"),
               {{QStringLiteral("ID"), beraberId},
                {QStringLiteral("ESKI"), KonaklamaDurumuKodu(beklenen)},
                {QStringLiteral("YENI"), KonaklamaDurumuKodu(yeni)}}) != 1)
        throw DegismisKayit();
}

// Unguarded count: zero companions in the expected state returns 0 without throwing.
int BeraberleriTasi(Connection& c, qint64 rfno, KonaklamaDurumu beklenen, KonaklamaDurumu yeni) {
    return c.exec(QStringLiteral("UPDATE BERABER SET DURUM = :YENI WHERE RFNO = :RFNO AND DURUM = :ESKI"),
                  {{QStringLiteral("RFNO"), rfno},
                   {QStringLiteral("ESKI"), KonaklamaDurumuKodu(beklenen)},
                   {QStringLiteral("YENI"), KonaklamaDurumuKodu(yeni)}});
}

// DURUM is forced to "I" in the copy. ALAN2 is cut to 50 and the user to 20 characters, matching
// their columns.
void IptaleTasi(Connection& c, qint64 id, KonaklamaDurumu beklenen, const QString& alan2,
                const QDate& tarih, const QString& kullanici, const QVariant& alan1) {
    QMap<QString, QVariant> degisen{
        {QStringLiteral("DURUM"), QStringLiteral("I")},
        {QStringLiteral("ALAN2"), alan2.left(50)},
        {QStringLiteral("DEGISTAR"), tarih},
        {QStringLiteral("DEGISIKLIK"), kullanici.left(20)},
    };
    // Both an invalid QVariant (the default) and a null one leave ALAN1 as copied.
    if (alan1.isValid() && !alan1.isNull())
        degisen.insert(QStringLiteral("ALAN1"), alan1.toString().left(50));
    Params p{{QStringLiteral("ID"), id}, {QStringLiteral("ESKI"), KonaklamaDurumuKodu(beklenen)}};
    const QString liste = kopyaListesi(c, degisen, p);
    const QString kolonlar = rezervasKolonlari().join(QStringLiteral(", "));
    // The copy and the delete both name the expected state: a row another workstation has
    // moved meanwhile is neither copied nor deleted.
    if (c.exec(QStringLiteral("INSERT INTO IPTAL (") + kolonlar + QStringLiteral(") SELECT ") + liste +
                   QStringLiteral(" FROM REZERVAS WHERE ID = :ID AND DURUM = :ESKI"), p) != 1)
        throw DegismisKayit();
    // If the copy succeeded but this delete matches nothing, the throw leaves the IPTAL row in
    // place unless the surrounding transaction rolls back.
    if (c.exec(QStringLiteral("DELETE FROM REZERVAS WHERE ID = :ID AND DURUM = :ESKI"),
               {{QStringLiteral("ID"), id}, {QStringLiteral("ESKI"), KonaklamaDurumuKodu(beklenen)}}) != 1)
        throw DegismisKayit();
    // Companions are deleted by booking number without a guard; none at all is fine.
    c.exec(QStringLiteral("DELETE FROM BERABER WHERE RFNO = :ID"), {{QStringLiteral("ID"), id}});
}

// DURUM is forced to "R" over any caller value. ID is refused, so the row keeps its kept ID, and
// unknown keys throw before any SQL.
void IptaldenGeriAl(Connection& c, qint64 id, const QMap<QString, QVariant>& degisen) {
    QMap<QString, QVariant> d = degisen;
    d.insert(QStringLiteral("DURUM"), QStringLiteral("R"));
    for (auto it = d.cbegin(); it != d.cend(); ++it)
        if (!rezervasKolonlari().contains(it.key().toUpper()) ||
            it.key().compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
            throw kp::db::DbError(QStringLiteral("Geçersiz kolon adı: %1").arg(it.key()));
    Params p{{QStringLiteral("ID"), id}};
    const QString liste = kopyaListesi(c, d, p);
    const QString kolonlar = rezervasKolonlari().join(QStringLiteral(", "));
    if (c.exec(QStringLiteral("INSERT INTO REZERVAS (") + kolonlar + QStringLiteral(") SELECT ") + liste +
                   QStringLiteral(" FROM IPTAL WHERE ID = :ID"), p) != 1)
        throw DegismisKayit();
    // Removes the cancelled copy by ID alone; its count must be one, or the restore throws.
    if (c.exec(QStringLiteral("DELETE FROM IPTAL WHERE ID = :ID"), {{QStringLiteral("ID"), id}}) != 1)
        throw DegismisKayit();
}
