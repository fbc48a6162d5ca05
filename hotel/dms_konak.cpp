// The data module's room, folio and identity services, and the events of the folio-line,
// cancelled-booking and account-posting datasets.
#include "hotel/dms.h"

#include "hotel/folyo.h"
#include "platform/db/dberror.h"
#include "hotel/kodlar.h"
#include "hotel/musaitlik.h"
#include "hotel/konakhizmet.h"
#include "hotel/oturum.h"
#include "hotel/programtarihi.h"

#include <QSqlQuery>

using kp::db::Dataset;
using kp::Para;

void TDMSTOK::konakOlaylariniBagla() {
    // A folio line is started only for a stay that is sold ("SATIS"/"COMP") and not cancelled
    // or checked out — read fresh, as another workstation may have moved it — and gets the
    // program date, the time, payer "1", entry code "0" and the user.
    QFolyoIsl2.onNewRecord = [this](Dataset& ds) {
        if (tcheckin.isOpen() && !tcheckin.isEmpty() && tcheckin.state() != Dataset::State::Insert) {
            QSqlQuery s = bag->select(QStringLiteral("SELECT SATIS, DURUM FROM REZERVAS WHERE ID = :ID"),
                                      {{QStringLiteral("ID"), tcheckin.field(QStringLiteral("ID")).asInt64()}});
            const bool var = s.next();
            const SatisTuru satis = var ? SatisTuruOku(s.value(0)) : SatisTuru::Diger;
            const KonaklamaDurumu durum = var ? KonaklamaDurumuOku(s.value(1)) : KonaklamaDurumu::Iptal;
            s.finish();
            if (satis != SatisTuru::Satis && satis != SatisTuru::Comp)
                throw IslemReddi(QStringLiteral("Konaklama Şekli SATIS veya COMP değilse işlem girilemez."));
            if (durum == KonaklamaDurumu::Iptal || durum == KonaklamaDurumu::Gitti)
                throw IslemReddi(QStringLiteral("Odaya İşlem Yapılamaz"));
        }
        ds.setValue(QStringLiteral("TARIH"), ProgramTarihi(*bag));
        ds.setValue(QStringLiteral("SAAT"), Saat());
        ds.setValue(QStringLiteral("KISINO"), QStringLiteral("1"));
        ds.setValue(QStringLiteral("ENO"), QStringLiteral("0"));
        ds.setValue(QStringLiteral("KULLANICI"), oturum().KullaniciAdi());
    };
    // Only lines of the program date are written; the department must exist, and its kind
    // gives the amount's sign.
    // The stored date of the line, read fresh: what another workstation wrote counts.
    auto kayitliTarih = [this](const Dataset& ds) {
        return TarihDegeri(bag->scalar(QStringLiteral("SELECT TARIH FROM FOLYOISL WHERE ID = :ID"),
                                       {{QStringLiteral("ID"), ds.field(QStringLiteral("ID")).asInt64()}}));
    };
    QFolyoIsl2.beforePost = [this, kayitliTarih](Dataset& ds) {
        const QDate program = ProgramTarihi(*bag);
        if (ds.state() == Dataset::State::Edit && !TarihKontrol(kayitliTarih(ds), program))
            throw IslemReddi(GunlukKayitMesaji);
        if (!TarihKontrol(ds.field(QStringLiteral("TARIH")).asDate(), program))
            throw IslemReddi(GunlukKayitMesaji);
        const QString dept = ds.field(QStringLiteral("DEPT")).asString().trimmed();
        if (dept.isEmpty())
            throw IslemReddi(DepartmanYokMesaji(dept));
        // Held inside the transaction the night's charge posts the line in (ODAFIYATINIBAS):
        // a rename or delete of the department waits for the line.
        const QString tur = SatirDepartmaniTut(*bag, dept);
        ds.setValue(QStringLiteral("BORC"),
                    QVariant::fromValue(IsaretKurali(ds.field(QStringLiteral("BORC")).asPara(), tur,
                                                     ds.field(QStringLiteral("IADE")).asString())));
        ds.setValue(QStringLiteral("KULLANICI"), oturum().KullaniciAdi());
    };
    QFolyoIsl2.beforeDelete = [this, kayitliTarih](Dataset& ds) {
        if (!TarihKontrol(kayitliTarih(ds), ProgramTarihi(*bag)))
            throw IslemReddi(GunlukKayitMesaji);
    };

    // Cancelled bookings carry who cancelled (or last changed) them and when; account postings
    // who entered them and when. The computer's date, not the program date.
    auto iptalDamgasi = [this](Dataset& ds) {
        ds.setValue(QStringLiteral("DEGISTAR"), Saat().date());
        ds.setValue(QStringLiteral("DEGISIKLIK"), oturum().KullaniciAdi());
    };
    QIPTAL.onNewRecord = iptalDamgasi;
    QIPTAL.beforePost = iptalDamgasi;
    QCHAR.onNewRecord = [this](Dataset& ds) {
        ds.setValue(QStringLiteral("KULLANICI"), oturum().KullaniciAdi());
        ds.setValue(QStringLiteral("TARIH"), Saat().date());
    };
}

void TDMSTOK::FolyoIsl2Ac(qint64 folyoNo) {
    QFolyoIsl2.close();
    QFolyoIsl2.setParam(QStringLiteral("ID"), folyoNo);
    QFolyoIsl2.open();
}

bool TDMSTOK::OdaCakismaKontrol(const QString& odaNo, qint64 kendiNo, const QDate& ilk, const QDate& son) {
    return OdaBosMu(*bag, odaNo, ilk, son, kendiNo);
}

void TDMSTOK::TemizlikDurumuYaz(const QString& odaNo, const QString& durum) {
    bag->exec(QStringLiteral("UPDATE ODAOZELLIK SET TEMIZ = :T WHERE ODANO = :O"),
              {{QStringLiteral("T"), durum}, {QStringLiteral("O"), odaNo}});
}

bool TDMSTOK::ODAFIYATINIBAS() {
    if (!tcheckin.isOpen() || tcheckin.isEmpty())
        return false;
    const SatisTuru satis = SatisTuruOku(tcheckin.value(QStringLiteral("SATIS")));
    if (satis != SatisTuru::Satis && satis != SatisTuru::Comp)
        return false;
    const qint64 id = tcheckin.field(QStringLiteral("ID")).asInt64();
    const QString odaNo = tcheckin.field(QStringLiteral("ODANO")).asString();
    const Para beraberler = Para::fromVariant(bag->scalar(
        QStringLiteral("SELECT SUM(ODAUCTL) FROM BERABER WHERE RFNO = :ID AND DURUM = 'C'"),
        {{QStringLiteral("ID"), id}}));
    const Para tutar = tcheckin.field(QStringLiteral("ORTAKTOP")).asPara() +
                       tcheckin.field(QStringLiteral("ODAUCTL")).asPara() + beraberler;
    if (tutar <= Para() && odaNo.startsWith(QLatin1Char('T'))) {
        Uyari(odaNo + QStringLiteral(" Nolu Oda Fiyatı ") + tutar.toString(2) + QStringLiteral(" TL Kontrol Ediniz."));
        return false;
    }
    const bool basildi = IslemYap([&] {
        if (!QFolyoIsl2.isOpen())
            FolyoIsl2Ac(id);
        QFolyoIsl2.append();
        QFolyoIsl2.setValue(QStringLiteral("FOLYONO"), id);
        QFolyoIsl2.setValue(QStringLiteral("ADISYON"), FisNoAl(*bag));
        QFolyoIsl2.setValue(QStringLiteral("KISINO"),
                            AcentaOder(tcheckin.value(QStringLiteral("ODEYEN"))) ? QStringLiteral("A")
                                                                                 : QStringLiteral("1"));
        QFolyoIsl2.setValue(QStringLiteral("ENO"), QStringLiteral("555555"));
        QFolyoIsl2.setValue(QStringLiteral("DEPT"), AyarOku(QStringLiteral("HOTEL"), QStringLiteral("ODADEPTKODU"),
                                                           QStringLiteral("01")));
        QFolyoIsl2.setValue(QStringLiteral("NOTE"),
                            (QStringLiteral("F.No;") + QString::number(id) + QStringLiteral(" /OdaNo:") + odaNo +
                             QStringLiteral(" Tipi:") + tcheckin.field(QStringLiteral("RODATIPNO")).asString())
                                .left(100));
        QFolyoIsl2.setValue(QStringLiteral("BORC"), QVariant::fromValue(tutar.rounded(2)));
        QFolyoIsl2.post();
        if (tcheckin.state() == Dataset::State::Browse)
            tcheckin.edit();
        tcheckin.setValue(QStringLiteral("AYIR"), QStringLiteral("O"));
        tcheckin.post();
    });
    if (!basildi) {
        // The database has rolled back: the datasets must not show what was not kept.
        if (QFolyoIsl2.state() != Dataset::State::Browse)
            QFolyoIsl2.cancel();
        if (QFolyoIsl2.isOpen())
            QFolyoIsl2.requery();
        if (tcheckin.state() != Dataset::State::Browse)
            tcheckin.cancel();
    }
    return basildi;
}
