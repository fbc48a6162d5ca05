/*
 * Fills and serves the monthly room chart. doldur reads every room from ODAOZELLIK as a row, then
 * runs one UNION ALL query over REZERVAS, BERABER, GIDEN and GIDENBERABER, and writes each
 * booking's marker and chosen description into the day cells its nights cover. The cell strings
 * and the first booking number kept per cell are the state that hucre, hucreKaydi, hucreKaydiBul,
 * hucreMenusu and the Qt model overrides read. None of them change that state, and before doldur
 * runs there are no rows.
 */
#include "rooms/aylikoda.h"

#include "rooms/odadurum.h"

#include <QBrush>
#include <QHash>
#include <QSqlQuery>

namespace {

// The four tables read in one statement, in the order live bookings, live companions, departed
// bookings, departed companions; a night belongs to the chart when it falls in the 31 days.
QString BolumSql(const QString& tur, const QString& tablo, bool ana, const QString& durumKosulu) {
    const QString no = ana ? QStringLiteral("ID") : QStringLiteral("0");
    // AYIR and ODAKAPAT are read only from REZERVAS. The other three tables yield the literal '0',
    // which keeps the four SELECTs column-compatible for UNION ALL, and their rows never get the
    // closed or confirmed markers.
    const QString ayir = tablo == QLatin1String("REZERVAS") ? QStringLiteral("AYIR") : QStringLiteral("'0'");
    const QString kapat = tablo == QLatin1String("REZERVAS") ? QStringLiteral("ODAKAPAT") : QStringLiteral("'0'");
    const QString sira = ana ? QStringLiteral("ID") : QStringLiteral("RFNO");
    // doldur reads these columns by position: 0 X, 1 NO, 3 ODANO, 4 ADSOYADI, 5 UYE, 6 DURUM, 7
    // RGTAR, 8 RCITAR, 9 UYRUK, 10 AYIR, 11 ODAKAPAT. Reordering this list breaks those reads. The
    // range test keeps stays that arrive by the last day and leave after the first.
    return QStringLiteral("SELECT '%1' AS X, %2 AS NO, %7 AS SIRA, ODANO, ADSOYADI, UYE, DURUM, RGTAR, RCITAR,"
                          " UYRUK, %3 AS AYIR, %4 AS ODAKAPAT FROM %5 WHERE RGTAR <= :P2 AND RCITAR > :P1%6")
        .arg(tur, no, ayir, kapat, tablo, durumKosulu, sira);
}

} // namespace

QString HucreIsareti(const QString& durum, const QString& ayir, const QString& odaKapat) {
    // A room counts as closed only when the flag is exactly "1"; doldur trims it first. For a
    // reservation the closed test comes before AYIR, so a closed confirmed reservation shows '+',
    // not '!'.
    const bool kapali = odaKapat == QLatin1String("1");
    if (durum == QLatin1String("G"))
        return QStringLiteral("-");
    if (durum == QLatin1String("C"))
        return kapali ? QStringLiteral("#") : QStringLiteral(".");
    if (durum == QLatin1String("R")) {
        if (kapali)
            return QStringLiteral("+");
        return ayir == QLatin1String("1") ? QStringLiteral("!") : QStringLiteral(":");
    }
    // Any other DURUM gives no marker, so the cell text begins with the description itself.
    return {};
}

QColor AylikRenkler::hucre(const QString& metin) const {
    if (metin.isEmpty())
        return {};
    // Only the first character counts, so a cell shared by several bookings takes the colour of
    // the one written first.
    switch (metin.at(0).unicode()) {
    case '-': return cout;
    case '.': return cin;
    case ':': return rez;
    case '!': return blokaj;
    case '+': return rezKapali;
    case '#': return cinKapali;
    default: return {};
    }
}

void AylikOdaModeli::doldur(kp::db::Connection& bag, const QDate& baslangic, AylikFiltre filtre,
                            AylikAciklama aciklama) {
    kp::db::Params p{{QStringLiteral("P1"), baslangic},
                     {QStringLiteral("P2"), baslangic.addDays(AylikGunSayisi - 1)}};
    QString kosul;
    // One :D parameter serves all four UNION ALL parts. RezKal keeps every status except departed.
    switch (filtre) {
    case AylikFiltre::Hepsi: break;
    case AylikFiltre::Rezerv: kosul = QStringLiteral(" AND DURUM = :D"); p.set(QStringLiteral("D"), QStringLiteral("R")); break;
    case AylikFiltre::Kalanlar: kosul = QStringLiteral(" AND DURUM = :D"); p.set(QStringLiteral("D"), QStringLiteral("C")); break;
    case AylikFiltre::Gidenler: kosul = QStringLiteral(" AND DURUM = :D"); p.set(QStringLiteral("D"), QStringLiteral("G")); break;
    case AylikFiltre::RezKal: kosul = QStringLiteral(" AND DURUM <> :D"); p.set(QStringLiteral("D"), QStringLiteral("G")); break;
    }
    const QString sql = BolumSql(QStringLiteral("A"), QStringLiteral("REZERVAS"), true, kosul)
        + QStringLiteral(" UNION ALL ") + BolumSql(QStringLiteral("B"), QStringLiteral("BERABER"), false, kosul)
        + QStringLiteral(" UNION ALL ") + BolumSql(QStringLiteral("C"), QStringLiteral("GIDEN"), true, kosul)
        + QStringLiteral(" UNION ALL ") + BolumSql(QStringLiteral("D"), QStringLiteral("GIDENBERABER"), false, kosul)
        + QStringLiteral(" ORDER BY ODANO, X, SIRA");

    // The reset brackets the whole rebuild, so attached views never see a half-filled room list.
    beginResetModel();
    baslangic_ = baslangic;
    odalar_.clear();
    QHash<QString, int> sira;
    {
        QSqlQuery q = bag.select(QStringLiteral("SELECT ODANO, OTIPNO FROM ODAOZELLIK ORDER BY BINA, ODANO"));
        while (q.next()) {
            Oda o;
            o.no = q.value(0).toString();
            o.tip = q.value(1).toString();
            sira.insert(o.no, int(odalar_.size()));
            odalar_.append(std::move(o));
        }
    }
    // These indices follow BolumSql's columns: 4 ADSOYADI, 5 UYE, 9 UYRUK.
    const int aciklamaSutunu = aciklama == AylikAciklama::AdSoyadi ? 4 : aciklama == AylikAciklama::Uye ? 5 : 9;
    QSqlQuery q = bag.select(sql, p);
    while (q.next()) {
        const auto it = sira.constFind(q.value(3).toString());
        // Bookings for a room number that ODAOZELLIK does not list are dropped.
        if (it == sira.constEnd())
            continue;
        Oda& o = odalar_[*it];
        const QDate giris = SonucTarihi(bag, q.value(7));
        const QDate cikis = SonucTarihi(bag, q.value(8));
        // A row with an unreadable date, or with no night between arrival and departure, marks no
        // cell.
        if (!giris.isValid() || !cikis.isValid() || cikis <= giris)
            continue;
        const QString tur = q.value(0).toString();
        // Only a live main booking keeps its ID; companion and departed rows store -1.
        const qint64 no = tur == QLatin1String("A") ? q.value(1).toLongLong() : -1;
        const QString yazi = (HucreIsareti(q.value(6).toString(), q.value(10).toString().trimmed(),
                                           q.value(11).toString().trimmed())
                              + q.value(aciklamaSutunu).toString());
        // The stay covers the nights from giris to cikis−1, clipped to days 0 … 30. With baslangic
        // 1 March, a stay from 3 to 6 March gives ilk 2 and son 5, the days 3, 4 and 5 March. A
        // stay from 27 February to 5 April gives 0 and 31.
        const int ilk = std::max<qint64>(0, baslangic.daysTo(giris));
        const int son = std::min<qint64>(AylikGunSayisi, baslangic.daysTo(cikis));
        for (int g = ilk; g < son; ++g) {
            QString& h = o.hucre[g];
            // The number is set only on the first write, so later overlapping rows add text but
            // keep the first booking's number.
            if (h.isEmpty())
                o.kayit[g] = no;
            h = (h + QLatin1Char(' ') + yazi).trimmed();
        }
    }
    endResetModel();
}

QString AylikOdaModeli::hucre(int satir, int sutun) const {
    if (satir < 0 || satir >= odalar_.size() || sutun < IlkGun || sutun >= IlkGun + AylikGunSayisi)
        return {};
    return odalar_.at(satir).hucre[sutun - IlkGun];
}

qint64 AylikOdaModeli::hucreKaydi(int satir, int sutun) const {
    if (hucre(satir, sutun).isEmpty())
        return 0;
    const qint64 n = odalar_.at(satir).kayit[sutun - IlkGun];
    // A companion or departed first booking, stored as -1, is reported as 0.
    return n < 0 ? 0 : n;
}

qint64 AylikOdaModeli::hucreKaydiBul(int satir, int sutun, QChar tur) const {
    const QString h = hucre(satir, sutun);
    // A cell shorter than two characters, either empty or a bare marker, matches no kind.
    if (h.size() < 2)
        return 0;
    const bool icerde = h.at(0) == QLatin1Char('.') || h.at(0) == QLatin1Char('#');
    // Kind 'C' needs an in-house marker; any other kind needs a cell without one.
    if ((tur == QLatin1Char('C')) != icerde)
        return 0;
    const qint64 n = odalar_.at(satir).kayit[sutun - IlkGun];
    // A stored -1, or an ID of 0, both come back as -1.
    return n > 0 ? n : -1;
}

AylikOdaModeli::Menu AylikOdaModeli::hucreMenusu(int satir, int sutun, const QDate& programTarihi) const {
    Menu m;
    if (satir < 0 || satir >= odalar_.size() || sutun < IlkGun || sutun >= IlkGun + AylikGunSayisi)
        return m;
    const QString h = hucre(satir, sutun);
    // A filled cell offers only the booking card, and not when its first booking is departed. The
    // two new-booking entries stay false.
    if (!h.isEmpty()) {
        m.kartGoster = !h.startsWith(QLatin1Char('-'));
        return m;
    }
    const QDate t = gunTarihi(sutun);
    // On an empty cell, a new stay is offered only on the program date itself, and a new
    // reservation on that date or later.
    m.yeniKonaklama = t == programTarihi;
    m.yeniRezervasyon = t >= programTarihi;
    return m;
}

int AylikOdaModeli::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(odalar_.size()); }
int AylikOdaModeli::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : IlkGun + AylikGunSayisi; }

QVariant AylikOdaModeli::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const Oda& o = odalar_.at(index.row());
    const int c = index.column();
    if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::ToolTipRole) {
        if (c == 0)
            return o.no;
        if (c == 1)
            return o.tip;
        return o.hucre[c - IlkGun];
    }
    if (role == Qt::BackgroundRole && c >= IlkGun) {
        const QColor h = renkler_.hucre(o.hucre[c - IlkGun]);
        if (h.isValid())
            return QBrush(h);
        // A cell with no marker takes its column's colour: Saturday and Sunday (dayOfWeek 6 and 7)
        // get the weekend colour.
        return QBrush(gunTarihi(c).dayOfWeek() >= 6 ? renkler_.haftaSonu : renkler_.haftaIci);
    }
    return {};
}

QVariant AylikOdaModeli::headerData(int section, Qt::Orientation o, int role) const {
    if (o == Qt::Vertical) {
        if (role == Qt::DisplayRole && section >= 0 && section < odalar_.size())
            return QStringLiteral("%1  %2").arg(odalar_.at(section).no, odalar_.at(section).tip);
        return {};
    }
    if (section == 0)
        return role == Qt::DisplayRole ? QVariant(QStringLiteral("Oda")) : QVariant();
    if (section == 1)
        return role == Qt::DisplayRole ? QVariant(QStringLiteral("Odatip")) : QVariant();
    if (role == Qt::DisplayRole)
        return gunTarihi(section).toString(QStringLiteral("dd.MM.yyyy"));
    if (role == Qt::BackgroundRole)
        return QBrush(gunTarihi(section).dayOfWeek() >= 6 ? renkler_.haftaSonu : renkler_.haftaIci);
    return {};
}
