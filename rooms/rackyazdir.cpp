/*
 * Builds in-memory datasets from the rack's visible cards or from the monthly chart model and
 * hands them to RaporSec as a print request. RackKumesiDoldur and AylikKumesiDoldur each redefine
 * a dataset's fields, append one record per card or model row, and leave it on the first record.
 * Both print functions return without a request when their dataset is empty. The monthly print
 * also fills the shared VirtualTable1 of DMSTOK as a one-record header and empties it again on
 * leaving.
 */
#include "rooms/rackyazdir.h"

#include "platform/db/dataset.h"
#include "rooms/aylikoda.h"
#include "rooms/rack.h"
#include "hotel/cikti.h"
#include "hotel/dms.h"

#include <QLocale>

using kp::db::Dataset;
using kp::db::MemoryField;
using kp::db::ValueKind;

namespace {

// Lists every record index in order, e.g. three records give {0,1,2}; this is the row list given
// to the report request.
QVector<int> tumSatirlar(const Dataset& ds) {
    QVector<int> r(ds.recordCount());
    for (int i = 0; i < r.size(); ++i)
        r[i] = i;
    return r;
}

} // namespace

void RackKumesiDoldur(Dataset& ds, const QVector<RackKarti>& kartlar) {
    const QStringList& alanlar = RackTablosu::Alanlar();
    QList<MemoryField> tanim;
    for (const QString& a : alanlar) {
        // YATAKSAY is typed integer and CIKIS date; every other rack field stays text.
        ValueKind tur = ValueKind::Text;
        if (a == QLatin1String("YATAKSAY"))
            tur = ValueKind::Integer;
        else if (a == QLatin1String("CIKIS"))
            tur = ValueKind::Date;
        tanim.push_back({a, tur});
    }
    // An extra KONUKLAR field holds the card's occupant lines joined by newlines.
    tanim.push_back({QStringLiteral("KONUKLAR"), ValueKind::Text});
    // The fields are redefined while the dataset is closed, and it is reopened before any record
    // is appended.
    ds.close();
    ds.setMemoryFields(tanim);
    ds.open();
    for (const RackKarti& k : kartlar) {
        ds.append();
        for (int i = 0; i < alanlar.size(); ++i)
            ds.setValue(alanlar[i], RackTablosu::alanDegeri(k, i));
        QStringList satirlar;
        // Only the first satirSayisi lines, bounded by YATAK's size, are taken, trimmed, with
        // blank ones dropped; e.g. "A", " ", "B" give "A\nB".
        for (int i = 0; i < k.satirSayisi && i < int(k.YATAK.size()); ++i)
            if (!k.YATAK[size_t(i)].trimmed().isEmpty())
                satirlar << k.YATAK[size_t(i)].trimmed();
        ds.setValue(QStringLiteral("KONUKLAR"), satirlar.join(QLatin1Char('\n')));
        ds.post();
    }
    ds.first();
}

void RackListesiYazdir(const RackFiltresi& filtre, QWidget* parent) {
    Dataset kartlar;
    kartlar.setObjectName(QStringLiteral("Qtbl"));
    RackKumesiDoldur(kartlar, filtre.gorunenKartlar());
    // An empty view prints nothing.
    if (kartlar.isEmpty())
        return;
    RaporIstegi istek(QStringLiteral("RackListe"));
    istek.liste(QStringLiteral("Qtbl"), kartlar, tumSatirlar(kartlar), filtre.aciklama());
    RaporSec(istek, parent);
}

void AylikKumesiDoldur(Dataset& ds, const AylikOdaModeli& model) {
    QList<MemoryField> tanim{{QStringLiteral("ODANO"), ValueKind::Text}, {QStringLiteral("Odatip"), ValueKind::Text}};
    // Day columns are named A1 up to A followed by AylikGunSayisi, filled from model columns
    // starting at IlkGun.
    for (int g = 1; g <= AylikGunSayisi; ++g)
        tanim.push_back({QStringLiteral("A%1").arg(g), ValueKind::Text});
    ds.close();
    ds.setMemoryFields(tanim);
    ds.open();
    for (int r = 0; r < model.rowCount(); ++r) {
        ds.append();
        ds.setValue(QStringLiteral("ODANO"), model.odaNo(r));
        ds.setValue(QStringLiteral("Odatip"), model.odaTipi(r));
        for (int g = 0; g < AylikGunSayisi; ++g)
            ds.setValue(QStringLiteral("A%1").arg(g + 1), model.hucre(r, AylikOdaModeli::IlkGun + g));
        ds.post();
    }
    ds.first();
}

void AylikRackYazdir(const AylikOdaModeli& model, const QString& filtreMetni, QWidget* parent) {
    TDMSTOK& dm = *DMSTOK;
    Dataset tbl;
    tbl.setObjectName(QStringLiteral("TBL"));
    AylikKumesiDoldur(tbl, model);
    // Without rows or a valid start date nothing is printed.
    if (tbl.isEmpty() || !model.baslangic().isValid())
        return;
    // The month header: the dates of the 31 day columns, the month and the beds of the hotel.
    Dataset& baslik = dm.VirtualTable1;
    baslik.emptyTable();
    baslik.append();
    for (int g = 0; g < AylikGunSayisi; ++g)
        baslik.setValue(QString::number(g + 1), model.gunTarihi(AylikOdaModeli::IlkGun + g).toString(QStringLiteral("dd.MM.yyyy")));
    const QDate bas = model.baslangic();
    const QDate son = model.gunTarihi(AylikOdaModeli::IlkGun + AylikGunSayisi - 1);
    QLocale tr(QLocale::Turkish, QLocale::Turkey);
    // When the first and last day columns share a month the title is "MMMM yyyy", otherwise the
    // range "d MMMM - d MMMM yyyy".
    baslik.setValue(QStringLiteral("AYveYIL"), bas.month() == son.month()
                        ? tr.toString(bas, QStringLiteral("MMMM yyyy"))
                        : tr.toString(bas, QStringLiteral("d MMMM")) + QStringLiteral(" - ") + tr.toString(son, QStringLiteral("d MMMM yyyy")));
    // The bed total over ODAOZELLIK comes back as 0 when the table has no rows.
    baslik.setValue(QStringLiteral("yataksay"),
                    dm.bag->scalar(QStringLiteral("SELECT COALESCE(SUM(YATAKSAY), 0) FROM ODAOZELLIK")).toDouble());
    baslik.post();
    // The guard empties the header table whenever the function leaves from here on, including when
    // RaporSec throws.
    struct Bosalt {
        Dataset& d;
        ~Bosalt() { d.emptyTable(); }
    } bosalt{baslik};
    RaporIstegi istek(QStringLiteral("AylıkRack"));
    istek.liste(QStringLiteral("TBL"), tbl, tumSatirlar(tbl), filtreMetni);
    istek.kume(QStringLiteral("DBTBLBASLIK"), baslik);
    RaporSec(istek, parent);
}
