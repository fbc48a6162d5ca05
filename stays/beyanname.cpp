/*
 * Prints guest declarations and meal tickets through the data module's shared datasets. The two
 * request builders open QREZ, QYBERE, QYFAT and QResimRez filtered to a stay or to one companion
 * and bind them by name into a RaporIstegi. Each print function hands that request to the chooser
 * or to direct printing and then closes the datasets through BeyanKumeleriniKapat. Tickets use Q1
 * instead, opened by FisKisileriniAc.
 */
#include "stays/beyanname.h"

#include "hotel/dms.h"
#include "hotel/programtarihi.h"
#include "hotel/yardimci.h"
#include "stays/bakiye.h"

namespace {

using kp::db::Params;

Params kimlik(qint64 id) { return {{QStringLiteral("ID"), id}}; }

// A stay's scans are filed under the stay id with AYIR 'K', a companion's under the companion id
// with 'B'; the newest comes first.
void resimler(qint64 konakId, const QString& ayir) {
    TDMSTOK& dm = *DMSTOK;
    dm.TabloAc(dm.QResimRez, QStringLiteral("RESIM"), QStringLiteral("KONAKID = :ID AND AYIR = :AYIR"),
               {{QStringLiteral("ID"), konakId}, {QStringLiteral("AYIR"), ayir}}, QStringLiteral("ID DESC"));
}

// With `secici` the chooser opens; otherwise YazdirVeyaSec either prints the file or falls back to
// the chooser. The datasets are closed once either call returns.
void yazdir(const RaporIstegi& istek, const QString& dosya, bool secici, QWidget* parent) {
    if (secici)
        RaporSec(istek, parent);
    else
        YazdirVeyaSec(istek, dosya, parent);
    BeyanKumeleriniKapat();
}

} // namespace

RaporIstegi KonaklamaBeyanIstegi(qint64 id, const QString& anahtar) {
    TDMSTOK& dm = *DMSTOK;
    dm.TabloAc(dm.QREZ, QStringLiteral("REZERVAS"), QStringLiteral("ID = :ID"), kimlik(id), {});
    dm.TabloAc(dm.QYBERE, QStringLiteral("BERABER"), QStringLiteral("RFNO = :ID"), kimlik(id), QStringLiteral("ID"));
    // Invoices carry the stay id as text in MKODU, so the id is bound as a string.
    dm.TabloAc(dm.QYFAT, QStringLiteral("EFATURA"), QStringLiteral("MKODU = :M"),
               {{QStringLiteral("M"), QString::number(id)}}, QStringLiteral("ID"));
    resimler(id, QStringLiteral("K"));
    RaporIstegi istek(anahtar);
    istek.kume(QStringLiteral("DBQREZ"), dm.QREZ)
        .kume(QStringLiteral("DBQYBERE"), dm.QYBERE)
        .kume(QStringLiteral("DBQYFAT"), dm.QYFAT)
        .kume(QStringLiteral("DBResimRez"), dm.QResimRez);
    istek.secenek.TOPLAM = BeyanToplami(*dm.bag, id);
    return istek;
}

RaporIstegi BeraberBeyanIstegi(qint64 beraberId, const QString& anahtar) {
    TDMSTOK& dm = *DMSTOK;
    // The stay row is found through the companion's RFNO.
    const qint64 rfno = dm.bag->scalar(QStringLiteral("SELECT RFNO FROM BERABER WHERE ID = :ID"), kimlik(beraberId))
                            .toLongLong();
    dm.TabloAc(dm.QREZ, QStringLiteral("REZERVAS"), QStringLiteral("ID = :ID"), kimlik(rfno), {});
    dm.TabloAc(dm.QYBERE, QStringLiteral("BERABER"), QStringLiteral("ID = :ID"), kimlik(beraberId), {});
    resimler(beraberId, QStringLiteral("B"));
    RaporIstegi istek(anahtar);
    istek.kume(QStringLiteral("DBQREZ"), dm.QREZ)
        .kume(QStringLiteral("DBQYBERE"), dm.QYBERE)
        .kume(QStringLiteral("DBResimRez"), dm.QResimRez);
    // A companion's request binds no invoices and sets no TOPLAM.
    return istek;
}

void BeyanKumeleriniKapat() {
    TDMSTOK& dm = *DMSTOK;
    for (kp::db::Dataset* d : {&dm.QREZ, &dm.QYBERE, &dm.QYFAT, &dm.QResimRez, &dm.QCIKTI})
        d->close();
    RaporKaynaklariKapat();
}

void KonaklamaBeyaniYazdir(qint64 id, bool secici, QWidget* parent) {
    yazdir(KonaklamaBeyanIstegi(id, QStringLiteral("BeyKonYaz")), QStringLiteral("BEYANNAME.FR3"), secici, parent);
}

void ResimliBeyanYazdir(qint64 id, bool secici, QWidget* parent) {
    // Direct printing uses the picture template's own key, while the chooser lists the plain
    // declaration key.
    const QString anahtar = secici ? QStringLiteral("BeyKonYaz") : QStringLiteral("BEYANNAMERESIM");
    yazdir(KonaklamaBeyanIstegi(id, anahtar), QStringLiteral("BEYANNAMERESIM.FR3"), secici, parent);
}

void BeraberBeyaniYazdir(qint64 beraberId, QWidget* parent) {
    // Never the chooser here: this button always goes through YazdirVeyaSec.
    yazdir(BeraberBeyanIstegi(beraberId, QStringLiteral("BeyKonYazBer")), QStringLiteral("BEYANNAMEBERABER.FR3"),
           false, parent);
}

void BeraberResimliBeyanYazdir(qint64 beraberId, bool secici, QWidget* parent) {
    yazdir(BeraberBeyanIstegi(beraberId, QStringLiteral("BERKONYAZ")), QStringLiteral("BERKONYAZ.FR3"), secici,
           parent);
}

void FisKisileriniAc(qint64 id) {
    TDMSTOK& dm = *DMSTOK;
    dm.Q1.close();
    // The main guest comes first, then every companion of the stay, one ticket row per person;
    // both parts bind the same :ID.
    dm.Q1.setSql(QStringLiteral("SELECT ADSOYADI, ODANO, TEL FROM REZERVAS WHERE ID = :ID "
                                "UNION ALL SELECT ADSOYADI, ODANO, TEL FROM BERABER WHERE RFNO = :ID"));
    dm.Q1.clearParams();
    dm.Q1.setParam(QStringLiteral("ID"), id);
    dm.Q1.open();
}

bool FisYazdir(qint64 id, bool kahvalti, const QDate& bugun) {
    TDMSTOK& dm = *DMSTOK;
    if (kahvalti) {
        const QDate giris = TarihDegeri(dm.bag->scalar(QStringLiteral("SELECT RGTAR FROM REZERVAS WHERE ID = :ID"), kimlik(id)));
        // The check compares the arrival date with the day passed in, which defaults to the
        // computer's date, not with the program date.
        if (giris == bugun) {
            Uyari(KahvaltiGirisGunuMesaji);
            return false;
        }
    }
    FisKisileriniAc(id);
    // The ticket kind chooses both the report key and its template file.
    RaporIstegi istek(kahvalti ? QStringLiteral("KAHVALTI") : QStringLiteral("YEMEK"));
    istek.kume(QStringLiteral("DBQ1"), dm.Q1);
    RaporYazdir(kahvalti ? QStringLiteral("KAHVALTI.FR3") : QStringLiteral("YEMEK.FR3"), istek);
    dm.Q1.close();
    RaporKaynaklariKapat();
    // True once printing has been started, whatever RaporYazdir did.
    return true;
}
