/*
 * Builds the room rack's card table from the database and serves it to views. RackOlustur first
 * runs the occupancy rebuild, then reads the live occupants once, groups them by room, and fills
 * one RackKarti per ODAOZELLIK row with up to five lines made by YatakSatiri and YatakDurumu.
 * RackTablosu exposes the cards as a flat table whose column order comes from Alanlar, and
 * RackFiltresi narrows them with one client-side condition at a time. The style functions and
 * SatirKayitNo read back what the build wrote, so each line's text must keep starting with its
 * booking number.
 */
#include "rooms/rack.h"

#include "platform/db/dialect.h"
#include "rooms/odadurum.h"
#include "hotel/dms.h"
#include "hotel/programtarihi.h"
#include "hotel/yardimci.h"

#include <QHash>
#include <algorithm>
#include <QSqlQuery>

using kp::db::Params;

namespace {

// Every in-house main row and companion, and every arrival of the program date. UNION ALL: two
// equal companions are two lines. Not ordered here: an ORDER BY on the room lets the database walk
// the whole history by room number instead of finding the few live rows by their state.
const QString KonukSorgusu = QStringLiteral(
    "SELECT 1 AS TUR, ID, ID AS SIRA, ODANO, ADSOYADI, UYE, DURUM, AYIR, RGTAR, RCITAR, ODANOTU, ODAMESAJI"
    " FROM REZERVAS WHERE DURUM = :C OR (DURUM = :R AND RGTAR = :P1)"
    " UNION ALL "
    "SELECT 2, RFNO, ID, ODANO, ADSOYADI, UYE, DURUM, '0', RGTAR, RCITAR, '', ''"
    " FROM BERABER WHERE DURUM = :C OR (DURUM = :R AND RGTAR = :P1)");

// Parses the trimmed text as a whole number and falls back on failure: " 150 " gives 150, while
// "abc" or an empty text gives varsayilan.
int tamSayi(const QString& metin, int varsayilan) {
    bool ok = false;
    const int n = metin.trimmed().toInt(&ok);
    return ok ? n : varsayilan;
}

} // namespace

// A main row in state 'R' with AYIR '1' is confirmed. A main row with AYIR '0' or empty, or any
// companion in state 'R', is unconfirmed. A main row 'R' with any other AYIR, say '2', gets
// neither flag. cikis holds for in-house rows and arrivals alike when the departure is the program
// date.
RackSatiri YatakDurumu(const RackKonuk& k, const QDate& programTarihi) {
    RackSatiri s;
    s.no = k.no;
    s.beraber = k.beraber;
    // AYIR without a value counts as not confirmed, like '0'.
    const bool rez = k.durum == QLatin1String("R");
    s.rezOnayli = rez && !k.beraber && k.ayir == QLatin1String("1");
    s.rezOnaysiz = rez && !s.rezOnayli && (k.beraber || k.ayir.isEmpty() || k.ayir == QLatin1String("0"));
    s.cikis = k.cikis.isValid() && k.cikis == programTarihi;
    return s;
}

// Worked example: booking 1234, leaving on the program date, with no dates shown. The text grows
// "1234", "1234 ", "1234 C/: ", then two more blanks and the name. The number and its first blank
// must stay first, because SatirKayitNo reads the booking back from that token.
QString YatakSatiri(const RackKonuk& k, const QDate& programTarihi, bool tarihGoster) {
    const RackSatiri s = YatakDurumu(k, programTarihi);
    QString m = QString::number(k.no);
    m += QLatin1Char(' ');
    if (s.cikis)
        m += QStringLiteral("C/: ");
    m += QLatin1Char(' ');
    if (s.rezOnaysiz)
        m += QStringLiteral("R: ");
    m += QLatin1Char(' ');
    if (s.rezOnayli)
        m += QStringLiteral("R/ ");
    m += k.adSoyadi;
    if (tarihGoster)
        m += QLatin1Char(' ') + KisaTarih(k.giris) + QLatin1Char('-') + KisaTarih(k.cikis);
    return m;
}

QVector<RackKarti> RackOlustur(kp::db::Connection& bag, const QDate& programTarihi, bool tarihGoster) {
    // The rebuild runs before ODAOZELLIK is read below, so each card's DURUM reflects the rebuilt
    // state.
    OdaDurumYenile(bag);

    // Occupants grouped by room in one pass, then each room's in order: main rows before
    // companions, each in booking order; the first five are shown.
    QHash<QString, QVector<RackKonuk>> konuklar;
    {
        // Per room, each occupant is paired with its SIRA, the row's own ID even for companions,
        // which is the sort key. k.no instead keeps the main booking number that the line opens.
        QHash<QString, QVector<std::pair<qint64, RackKonuk>>> okunan;
        QSqlQuery q = bag.select(KonukSorgusu, {{QStringLiteral("C"), QStringLiteral("C")},
                                                {QStringLiteral("R"), QStringLiteral("R")},
                                                {QStringLiteral("P1"), programTarihi}});
        while (q.next()) {
            const QString oda = q.value(3).toString();
            // Occupants with no room appear on no card.
            if (oda.isEmpty())
                continue;
            RackKonuk k;
            k.beraber = q.value(0).toInt() == 2;
            k.no = q.value(1).toLongLong();
            k.adSoyadi = q.value(4).toString();
            k.uye = q.value(5).toString();
            k.durum = q.value(6).toString();
            // Trimmed so that a padded AYIR such as ' 1' still counts as confirmed.
            k.ayir = q.value(7).toString().trimmed();
            k.giris = SonucTarihi(bag, q.value(8));
            k.cikis = SonucTarihi(bag, q.value(9));
            k.odaNotu = q.value(10).toString();
            k.mesaj = q.value(11).toString();
            okunan[oda].append({q.value(2).toLongLong(), std::move(k)});
        }
        for (auto it = okunan.begin(); it != okunan.end(); ++it) {
            auto& l = it.value();
            // Main rows sort before companions, and each group sorts by SIRA. Example: companion
            // 7, main 12, main 9 become main 9, main 12, companion 7.
            std::sort(l.begin(), l.end(), [](const auto& a, const auto& b) {
                return a.second.beraber != b.second.beraber ? !a.second.beraber : a.first < b.first;
            });
            QVector<RackKonuk>& liste = konuklar[it.key()];
            // Only the first five are kept, matching the five slots of YATAK, ISIM, ODANOTU, MESAJ
            // and satir.
            for (qsizetype i = 0; i < l.size() && i < 5; ++i)
                liste.append(std::move(l[i].second));
        }
    }

    QVector<RackKarti> kartlar;
    // A separate COUNT(*) only reserves space; the loop below appends whatever rows the SELECT
    // returns.
    kartlar.reserve(bag.scalar(QStringLiteral("SELECT COUNT(*) FROM ODAOZELLIK")).toInt());
    // Cards come out ordered by BINA, then ODANO, which is the order the view shows before any
    // filter.
    QSqlQuery a = bag.select(QStringLiteral("SELECT ODANO, YATAKSAY, ODURUM, OTIPNO, TEMIZ, BINA, MANZARA"
                                            " FROM ODAOZELLIK ORDER BY BINA, ODANO"));
    while (a.next()) {
        RackKarti k;
        k.ODANO = a.value(0).toString();
        k.YATAKSAY = a.value(1).toInt();
        k.DURUM = a.value(2).toString();
        k.OTIPNO = a.value(3).toString();
        k.KIRLI = a.value(4).toString();
        k.BINA = a.value(5).toString();
        k.MANZARA = a.value(6).toString();
        const auto it = konuklar.constFind(k.ODANO);
        if (it != konuklar.constEnd()) {
            for (const RackKonuk& g : *it) {
                // satirSayisi counts the lines written and gives the next slot; the grouping above
                // caps a room at five, so n stays within 0 to 4.
                const int n = k.satirSayisi++;
                k.YATAK[n] = YatakSatiri(g, programTarihi, tarihGoster);
                k.satir[n] = YatakDurumu(g, programTarihi);
                k.ISIM[n] = g.adSoyadi;
                // Companion lines get empty note and message slots, so index n lines up across
                // YATAK, ODANOTU and MESAJ.
                k.ODANOTU[n] = g.beraber ? QString() : g.odaNotu;
                k.MESAJ[n] = g.beraber ? QString() : g.mesaj;
                // Each occupant rewrites UYE, CIKIS and TARIH, so the card carries the values of
                // its last line. When the fourth line is written, TARIH also gets the member text
                // appended.
                k.UYE = g.uye;
                k.CIKIS = g.cikis;
                k.TARIH = KisaTarih(g.giris) + QLatin1Char(' ') + KisaTarih(g.cikis);
                if (n == 3)
                    k.TARIH += QLatin1Char(' ') + g.uye;
            }
        }
        kartlar.append(std::move(k));
    }
    return kartlar;
}

RackAyarlari RackAyarlariOku() {
    RackAyarlari a;
    // Only the exact text "1" turns a switch on. An absent key uses the given default, so
    // tarihGoster starts on and yenile starts off.
    a.tarihGoster = IniOku(QStringLiteral("RackTarihGoster"), QStringLiteral("1")) == QLatin1String("1");
    a.yenile = IniOku(QStringLiteral("RACKYENILE"), QStringLiteral("0")) == QLatin1String("1");
    a.hucreEn = tamSayi(IniOku(QStringLiteral("YeniRack-HucreEn"), QStringLiteral("200")), 200);
    // A width below 60, or a text that is not a number, ends up as 200: "40" gives 200.
    if (a.hucreEn < 60)
        a.hucreEn = 200;
    // The line count is pulled into 2 to 5: "9" gives 5, "1" gives 2, and "x" gives 5.
    a.yatakSayisi = std::clamp(tamSayi(IniOku(QStringLiteral("YeniRack-YatakSayisi"), QStringLiteral("5")), 5), 2, 5);
    return a;
}

std::optional<int> RackYenilemeSuresi() {
    const QString ad = QStringLiteral("Rack yenileme suresi");
    bool ok = false;
    const int n = DMSTOK->AyarOku(QStringLiteral("HOTEL"), ad, QStringLiteral("20")).trimmed().toInt(&ok);
    if (!ok) {
        DMSTOK->AyarYaz(QStringLiteral("HOTEL"), ad, QStringLiteral("20"));
        return std::nullopt;
    }
    // Worked values: "2" gives 5, "90" gives 90, and "7200" gives 3600.
    return std::clamp(n, 5, 3600);
}

// --- styles -------------------------------------------------------------------------------------

RackStil OdaNoStili(const RackKarti& k) {
    RackStil s = RackStil::Yok;
    if (k.DURUM == OdaDolu)
        s = RackStil::DOLU;
    if (!k.ODANOTU[0].isEmpty())
        s = RackStil::DOLUNOT;
    if (k.DURUM == OdaArizali || k.KIRLI == QLatin1String("ARIZA"))
        s = RackStil::ARIZA;
    return s;
}

RackStil OdaTipiStili(const RackKarti& k) {
    return k.KIRLI == QLatin1String("Kirli") ? RackStil::KIRLI : RackStil::Yok;
}

RackStil ManzaraStili(const RackKarti& k) {
    return k.MANZARA.isEmpty() ? RackStil::Yok : RackStil::MANZARA;
}

RackStil SatirStili(const RackKarti& k, int n, bool* mesajVar) {
    RackStil s = RackStil::Yok;
    if (mesajVar)
        *mesajVar = false;
    // An index past the filled lines gives Yok and no message, so the painter can ask for every
    // configured line of a card that has fewer occupants.
    if (n < 0 || n >= k.satirSayisi)
        return s;
    const RackSatiri& d = k.satir[n];
    if (d.rezOnaysiz)
        s = RackStil::REZ;
    if (d.rezOnayli)
        s = RackStil::BLOKAJ;
    if (d.cikis)
        s = RackStil::CIK;
    if (mesajVar)
        *mesajVar = !k.MESAJ[n].isEmpty();
    return s;
}

// --- bookings -----------------------------------------------------------------------------------

std::optional<qint64> SatirKayitNo(const QString& satir) {
    // section(' ', 0, 0) is the text before the first blank. "1234 C/: ..." gives 1234, while an
    // empty line, "0 ...", or a line with a leading blank gives nothing.
    const QString bas = satir.section(QLatin1Char(' '), 0, 0);
    bool ok = false;
    const qint64 n = bas.toLongLong(&ok);
    if (!ok || n <= 0)
        return std::nullopt;
    return n;
}

// Only REZERVAS is searched. A companion line carries its main booking's number, so it opens the
// main row.
std::optional<RackKayit> RackKayitBul(kp::db::Connection& bag, qint64 id) {
    QSqlQuery q = bag.select(QStringLiteral("SELECT ID, DURUM FROM REZERVAS WHERE ID = :ID"),
                             {{QStringLiteral("ID"), id}});
    if (!q.next())
        return std::nullopt;
    return RackKayit{q.value(0).toLongLong(), q.value(1).toString()};
}

bool OdaOrtakDegilDolu(kp::db::Connection& bag, const QString& odaNo) {
    const Params p{{QStringLiteral("N"), odaNo}, {QStringLiteral("C"), QStringLiteral("C")}};
    // A room whose SAHIBI is not 'P', or which has no row, returns false without running the
    // second query.
    if (bag.scalar(QStringLiteral("SELECT SAHIBI FROM ODAOZELLIK WHERE ODANO = :N"), p).toString()
        != QLatin1String("P"))
        return false;
    // A null scalar from the union means no in-house main row or companion is in the room.
    return !bag.scalar(QStringLiteral("SELECT ODANO FROM REZERVAS WHERE DURUM = :C AND ODANO = :N"
                                      " UNION SELECT ODANO FROM BERABER WHERE DURUM = :C AND ODANO = :N"), p)
                .isNull();
}

// --- model --------------------------------------------------------------------------------------

const QStringList& RackTablosu::Alanlar() {
    // Built once, on first use. The 31 names follow alanDegeri's switch index for index (YATAK
    // 4–8, ISIM 13–17, ODANOTU 18–22, MESAJ 23–27), so the two must change together.
    static const QStringList a = [] {
        QStringList l{QStringLiteral("ODANO"), QStringLiteral("YATAKSAY"), QStringLiteral("DURUM"),
                      QStringLiteral("OTIPNO")};
        for (int i = 1; i <= 5; ++i)
            l << QStringLiteral("YATAK%1").arg(i);
        l << QStringLiteral("UYE") << QStringLiteral("GRUP") << QStringLiteral("CIKIS") << QStringLiteral("BINA");
        for (const char* ad : {"ISIM", "ODANOTU", "MESAJ"})
            for (int i = 1; i <= 5; ++i)
                l << QStringLiteral("%1%2").arg(QLatin1String(ad)).arg(i);
        l << QStringLiteral("KIRLI") << QStringLiteral("TARIH") << QStringLiteral("MANZARA");
        return l;
    }();
    return a;
}

QVariant RackTablosu::alanDegeri(const RackKarti& k, int alan) {
    switch (alan) {
    case 0: return k.ODANO;
    case 1: return k.YATAKSAY;
    case 2: return k.DURUM;
    case 3: return k.OTIPNO;
    case 4: case 5: case 6: case 7: case 8: return k.YATAK[alan - 4];
    case 9: return k.UYE;
    case 10: return k.GRUP;
    // An unset departure gives a null value, so the cell stays empty.
    case 11: return k.CIKIS.isValid() ? QVariant(k.CIKIS) : QVariant();
    case 12: return k.BINA;
    case 13: case 14: case 15: case 16: case 17: return k.ISIM[alan - 13];
    case 18: case 19: case 20: case 21: case 22: return k.ODANOTU[alan - 18];
    case 23: case 24: case 25: case 26: case 27: return k.MESAJ[alan - 23];
    case 28: return k.KIRLI;
    case 29: return k.TARIH;
    case 30: return k.MANZARA;
    default: return {};
    }
}

void RackTablosu::kartlariAta(QVector<RackKarti> kartlar) {
    // A full reset: the proxy and the views drop every index into the old cards. Any RackKarti
    // pointer taken earlier refers to the replaced vector.
    beginResetModel();
    kartlar_ = std::move(kartlar);
    endResetModel();
}

int RackTablosu::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(kartlar_.size()); }
int RackTablosu::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(Alanlar().size()); }

QVariant RackTablosu::data(const QModelIndex& index, int role) const {
    // Only the display and edit roles carry values; every other role returns nothing.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return alanDegeri(kartlar_.at(index.row()), index.column());
}

QVariant RackTablosu::headerData(int section, Qt::Orientation o, int role) const {
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < Alanlar().size())
        return Alanlar().at(section);
    return QAbstractTableModel::headerData(section, o, role);
}

// --- filter -------------------------------------------------------------------------------------

void RackFiltresi::kosulAta(Kosul kosul, QString aciklama) {
    kosul_ = std::move(kosul);
    aciklama_ = std::move(aciklama);
    // The filter is invalidated before the signal, so listeners of kosulDegisti already see the
    // new rows and description.
    invalidateFilter();
    Q_EMIT kosulDegisti();
}

bool RackFiltresi::filterAcceptsRow(int row, const QModelIndex&) const {
    if (!kosul_)
        return true;
    auto* m = qobject_cast<const RackTablosu*>(sourceModel());
    // With no condition, or with a source that is not a RackTablosu, every row passes.
    return !m || kosul_(m->kart(row));
}

QVector<RackKarti> RackFiltresi::gorunenKartlar() const {
    QVector<RackKarti> l;
    auto* m = qobject_cast<const RackTablosu*>(sourceModel());
    if (!m)
        return l;
    for (int i = 0; i < rowCount(); ++i)
        l.append(m->kart(mapToSource(index(i, 0)).row()));
    return l;
}

RackFiltresi::Kosul RackFiltresi::OdaNoIle(const QString& metin) {
    // The search text is folded once here, while each room number is folded per call. The test is
    // a prefix match: "10" matches rooms 10, 101 and 1005.
    const QString m = kp::db::trFold(metin);
    return [m](const RackKarti& k) { return kp::db::trFold(k.ODANO).startsWith(m); };
}

RackFiltresi::Kosul RackFiltresi::AdIle(const QString& metin) {
    const QString m = kp::db::trFold(metin);
    return [m](const RackKarti& k) {
        // Every occupant line is searched, and those lines also hold the booking number, markers
        // and dates. Typed digits can therefore match a booking number or a date.
        for (const QString& s : k.YATAK)
            if (kp::db::trFold(s).contains(m))
                return true;
        return false;
    };
}

RackFiltresi::Kosul RackFiltresi::AlanEsit(QString RackKarti::*alan, const QString& deger) {
    // Exact comparison on the chosen member, without folding.
    return [alan, deger](const RackKarti& k) { return k.*alan == deger; };
}
