#include "accounts/folyoislem.h"

#include "accounts/doldurulanbakiye.h"
#include "hotel/folyo.h"
#include "hotel/konakhizmet.h"
#include "platform/db/dberror.h"
#include "platform/db/dialect.h"
#include "platform/db/row_update.h"
#include "hotel/ayar.h"
#include "hotel/dms.h"
#include "hotel/oturum.h"
#include "hotel/programtarihi.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <stdexcept>

using kp::Para;
using kp::db::Connection;

namespace {

[[noreturn]] void reddet(const QString& mesaj) {
    throw IslemReddi(mesaj);
}

const QString kHotel = QStringLiteral("HOTEL");

// The columns an edit writes, as bound: the amount under the sign rule of its department.
kp::db::Params duzeltmeDegerleri(Connection& bag, const DialogSatiri& s) {
    const Para borc = IsaretKurali(s.TUTAR, DepartmanTuru(bag, s.DEPT).toString(), s.IADE).rounded(2);
    return {{QStringLiteral("FOLYONO"), s.FOLYONO},           {QStringLiteral("RECID"), s.RECID.left(20)},
            {QStringLiteral("KISINO"), s.KISINO.left(1)},      {QStringLiteral("DEPT"), s.DEPT.left(20)},
            {QStringLiteral("ENO"), s.ENO.left(50)},           {QStringLiteral("NOTE"), s.NOTE.left(100)},
            {QStringLiteral("BORC"), borc.toVariant(2)},       {QStringLiteral("IADE"), s.IADE.left(1)},
            {QStringLiteral("EKBILGI"), s.EKBILGI.left(50)}};
}

// The stays whose folios the save touches, taken with their locks and judged: a new line's
// folio; for an edit the folio the line stands in and the one the dialog writes, so a line
// neither leaves nor enters a folio whose stay has left.
void folyolariDenetle(Connection& bag, const DialogSatiri& s) {
    if (s.ID != 0) {
        FolyoSatiriDegisikligi d;
        d.sahibi = KonaklamaFolyoDenetimi;
        d.yeni = s.FOLYONO;
        FolyoSatiriniKilitle(bag, s.ID, d);
        return;
    }
    if (s.FOLYONO != 0)
        if (const QString red = KonaklamaFolyoDenetimi(bag, s.FOLYONO, true); !red.isEmpty())
            reddet(red);
}

// A refund filled from a deposit line stands only while the folio still has a balance (one
// settled since has used the deposit up or paid it back) and that deposit is still one the folio
// has not paid back, with the amount it was filled from (run with the stay locked).
bool doldurulanDepozitDuruyor(Connection& bag, const DialogSatiri& s) {
    if (!s.doldurulanDepozit)
        return true;
    if (KALAN(bag, s.FOLYONO).isZeroKurus())
        return false;
    const DepozitSatiri& d = *s.doldurulanDepozit;
    for (const DepozitSatiri& a : IadeEdilmemisDepozitler(bag, s.FOLYONO, d.DEPT))
        if (a.ID == d.ID)
            return a.BORC.rounded(2) == d.BORC.rounded(2);
    return false;
}

Para mutlakKurus(const Para& p) {
    return (p < Para() ? -p : p).rounded(2);
}

} // namespace

QList<DepozitSatiri> IadeEdilmemisDepozitler(Connection& bag, qint64 folyoNo, const QString& dept) {
    QList<DepozitSatiri> acik;
    QSqlQuery q = bag.select(QStringLiteral("SELECT ID, DEPT, BORC, IADE, NOTE, "
                                            "(SELECT TUR FROM DEPART WHERE KODU = FOLYOISL.DEPT) "
                                            "FROM FOLYOISL WHERE FOLYONO = :F ORDER BY ID"),
                             {{QStringLiteral("F"), folyoNo}});
    const auto harf = [](const QVariant& v) { return v.toString().trimmed().toUpper(); };
    while (q.next()) {
        const bool depozitDepartmani = q.value(1).toString() == dept;
        const Para borc = Para::fromVariant(q.value(2));
        if (harf(q.value(3)) != QLatin1String("E")) {
            if (depozitDepartmani && DepozitNotuMu(q.value(4).toString()))
                acik.append({q.value(0).toLongLong(), dept, borc});
            continue;
        }
        // Money paid back to the guest: a refund on the deposit department or on any department
        // that takes money in (a cash desk, a card, a credit department), whichever desk paid it.
        if (!depozitDepartmani && harf(q.value(5)) != QLatin1String("A"))
            continue;
        // A refund closes the oldest deposit still open before it, whatever its amount; what it
        // pays beyond that deposit closes the next ones as well.
        Para kalan = mutlakKurus(borc);
        do {
            if (acik.isEmpty())
                break;
            kalan -= mutlakKurus(acik.takeFirst().BORC);
        } while (kalan > Para());
    }
    return acik;
}

bool DepozitNotuMu(const QString& note) {
    // Blanks only, as SQL's TRIM in DepozitSatiriVar: the card and this rule agree on every note.
    qsizetype bas = 0, son = note.size();
    while (bas < son && note.at(bas) == QLatin1Char(' '))
        ++bas;
    while (son > bas && note.at(son - 1) == QLatin1Char(' '))
        --son;
    return kp::db::trFold(note.mid(bas, son - bas)) == kp::db::trFold(DepozitNotu);
}

bool DepozitSatiriVar(Connection& bag, qint64 folyoNo) {
    return bag.scalar(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL WHERE FOLYONO = :F AND TRFOLD(TRIM(NOTE)) = TRFOLD(:N)"),
                      {{QStringLiteral("F"), folyoNo}, {QStringLiteral("N"), DepozitNotu}})
               .toInt() > 0;
}

QString KonaklamaFolyoDenetimi(Connection& bag, qint64 folyoNo, bool kilitle) {
    return KonaklamaOku(bag, folyoNo, kilitle).folyoIslemAlir() ? QString() : OdayaIslemYapilamazMesaji;
}

QString GirisKontrol(const DialogSatiri& s) {
    QString m;
    if (s.DEPT.trimmed().isEmpty())
        m += QStringLiteral("Departman alanı boş bırakılamaz.");
    if (s.DEPTADI.trimmed().isEmpty())
        m += QStringLiteral("- Departman adını girin");
    if (s.TUTAR.isZeroKurus())
        m += QStringLiteral("-tutar yok");
    return m;
}

qint64 YeniAdisyon(TDMSTOK& dm) {
    // The dialog takes its number when it starts; a dialog closed without saving skips it.
    kp::db::Transaction islem(*dm.bag);
    const qint64 no = FisNoAl(*dm.bag);
    islem.commit();
    return no;
}

qint64 FolyoIslemKaydet(TDMSTOK& dm, const DialogSatiri& s, FolyoSatiriOkunan* okunan,
                        const std::function<void()>& bakiyeDegisti) {
    Connection& bag = *dm.bag;
    const QVariant tur = DepartmanTuru(bag, s.DEPT);
    if (s.DEPT.trimmed().isEmpty() || tur.isNull()) {
        dm.Uyari(s.DEPT + QStringLiteral(" Kodlu departman bulunamadı."));
        return 0;
    }
    if (const QString m = GirisKontrol(s); !m.isEmpty()) {
        dm.Uyari(m);
        return 0;
    }
    // The sign rule drops a typed minus on these departments; a refund is asked for by İade.
    const QString turu = tur.toString().trimmed().toUpper();
    if (s.tutarElle && s.TUTAR < Para() && (turu == QLatin1String("A") || turu == QLatin1String("B"))) {
        dm.Uyari(EksiTutarMesaji);
        return 0;
    }
    const Para borc = IsaretKurali(s.TUTAR, tur.toString(), s.IADE).rounded(2);
    qint64 id = s.ID;
    const bool tamam = DoldurulanBakiyeyleKaydet(dm, [&] {
        // The stored program date and the stay as they are now, not as the dialog found them.
        const QDate program = ProgramTarihiKilitle(bag);
        folyolariDenetle(bag, s);
        if (s.ID == 0 && !TarihKontrol(s.TARIH, program))
            reddet(TarihFarkliMesaji);
        // A balance is settled once: two desks that filled the same balance save one line. The
        // folio's whole balance, read with the stay locked; a typed amount keeps no such condition.
        DoldurulanBakiyeDenetle(s.tutarElle ? std::nullopt : s.doldurulanKalan,
                                [&] { return KALAN(bag, s.FOLYONO); });
        // A deposit is paid back once, typed over or not: two desks that filled the same
        // deposit save one refund.
        if (!doldurulanDepozitDuruyor(bag, s))
            throw DoldurulanDegisti();
        // The booking's one deposit: another desk that took it first leaves nothing to save.
        if (s.ilkDepozit && s.ID == 0 && DepozitNotuMu(s.NOTE) && DepozitSatiriVar(bag, s.FOLYONO))
            throw DoldurulanDegisti();
        const QDateTime simdi = QDateTime::currentDateTime();
        const QTime saat = QTime::fromString(s.SAAT, QStringLiteral("hh:mm:ss"));
        FolyoSatiri y;
        y.FOLYONO = s.FOLYONO;
        y.TARIH = s.TARIH;
        y.SAAT = QDateTime(s.TARIH, saat.isValid() ? saat : simdi.time());
        y.RECID = s.RECID;
        y.KISINO = s.KISINO;
        y.DEPT = s.DEPT;
        y.ENO = s.ENO;
        y.NOTE = s.NOTE;
        y.BORC = borc;
        y.ADISYON = s.ADISYON;
        y.IADE = s.IADE;
        y.KULLANICI = s.KULLANICI;
        y.EKBILGI = s.EKBILGI;
        y.GELIR = QStringLiteral("0");
        if (s.ID == 0) {
            id = FolyoSatiriEkle(bag, y, simdi);
            AnBakYaz(bag, s.FOLYONO);
            return;
        }
        // An edit: only a line of the program date, read under lock; only what the dialog changed.
        QSqlQuery q = bag.select(QStringLiteral("SELECT * FROM FOLYOISL WHERE ID = :I") + bag.dialect().forUpdate(),
                                 {{QStringLiteral("I"), s.ID}});
        if (!q.next())
            reddet(kp::db::DeletedRowMessage);
        const QSqlRecord r = q.record();
        if (!TarihKontrol(TarihDegeri(r.value(QStringLiteral("TARIH"))), program))
            reddet(TarihFarkliMesaji);
        const qint64 eskiFolyo = r.value(QStringLiteral("FOLYONO")).toLongLong();
        q.finish();
        // The department the line stands under after the edit, held until the edit commits (the
        // sign below is read under it): one deleted or renamed first refuses the edit, one
        // deleted or renamed after waits for the line and then finds it.
        SatirDepartmaniTut(bag, s.DEPT.left(20));
        if (okunan) {
            // Only what the dialog changed, while the line holds what the dialog read.
            kp::db::RowUpdate u(QStringLiteral("FOLYOISL"), QStringLiteral("ID"), s.ID);
            const kp::db::Params yeni = duzeltmeDegerleri(bag, s);
            u.columns({QStringLiteral("FOLYONO"), QStringLiteral("RECID"), QStringLiteral("KISINO"), QStringLiteral("DEPT"),
                       QStringLiteral("ENO"), QStringLiteral("NOTE"), QStringLiteral("BORC"), QStringLiteral("IADE"),
                       QStringLiteral("EKBILGI")},
                      okunan->satir, duzeltmeDegerleri(bag, okunan->gosterilen), yeni);
            if (!u.hasChanges())
                return;
            u.stamp(QStringLiteral("TTARIH"), simdi.date());
            u.stamp(QStringLiteral("TSAAT"), simdi);
            u.stamp(QStringLiteral("GELIR"), QStringLiteral("0"));
            QString metin;
            if (dm.LogKaydetAcik()) {
                QList<Degisiklik> ciftler;
                for (const QString& k : u.changedColumns()) {
                    QVariant e = okunan->satir.value(k);
                    QVariant y = yeni.value(k);
                    if (k == QLatin1String("BORC")) {
                        e = e.isNull() ? e : QVariant::fromValue(Para::fromVariant(e));
                        y = QVariant::fromValue(Para::fromVariant(y));
                    }
                    ciftler.append({k, e, y});
                }
                metin = DegisiklikListesi(ciftler);
            }
            if (!u.exec(bag)) {
                okunan->degismis = true;
                reddet(kp::db::ChangedRowMessage);
            }
            if (!metin.isEmpty())
                dm.LogYaz(QString::number(s.ID), QStringLiteral("DUZENLE"), QStringLiteral("FOLYOISL"), s.KULLANICI, metin);
            AnBakYaz(bag, s.FOLYONO);
            if (eskiFolyo != s.FOLYONO)
                AnBakYaz(bag, eskiFolyo);
            return;
        }
        // An edit writes only what the dialog changed since it read the line: without that read
        // there is nothing to guard the line with.
        reddet(kp::db::ChangedRowMessage);
    }, bakiyeDegisti);
    return tamam ? id : 0;
}

// --- quick postings --------------------------------------------------------------------------------

namespace {

QString tarihMetni(const QDate& d) {
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

Para beraberToplami(Connection& bag, qint64 id, const char* kolon) {
    return Para::fromVariant(bag.scalar(
        QStringLiteral("SELECT SUM(%1) FROM BERABER WHERE RFNO = :R AND DURUM = 'C'").arg(QLatin1String(kolon)),
        {{QStringLiteral("R"), id}}));
}

} // namespace

std::optional<HizliOnAyar> HizliTahsilatHazirla(TDMSTOK& dm, HizliKomut komut, FolyoKipi kip,
                                                 qint64 konaklamaId, const std::function<void()>& reddetmeden) {
    static const QMap<HizliKomut, FolyoKomutu> komutlar = {
        {HizliKomut::YeniIslem, FolyoKomutu::YeniIslem},     {HizliKomut::BakiyeAl, FolyoKomutu::BakiyeAl},
        {HizliKomut::TumOdaHesap, FolyoKomutu::TumOdaHesap}, {HizliKomut::GunlukUcret, FolyoKomutu::GunlukUcret},
        {HizliKomut::KrediyeKaldir, FolyoKomutu::KrediyeKaldir},
        {HizliKomut::DepozitIade, FolyoKomutu::DepozitIade},
    };
    const tkullanici& h = oturum().AktifKullanici;
    if (!(komut == HizliKomut::KrediyeKaldir ? h.KKALDIR : h.EKLE))
        return std::nullopt;
    if (!FolyoKomutuAcik(kip, komutlar.value(komut)))
        return std::nullopt;
    const auto uyar = [&](const QString& mesaj) {
        if (reddetmeden)
            reddetmeden();
        dm.Uyari(mesaj);
    };
    Connection& bag = *dm.bag;
    const KonaklamaBilgisi k = KonaklamaOku(bag, konaklamaId);
    if (!k.var)
        return std::nullopt;
    const Para kalan = KALAN(bag, konaklamaId);
    // The folio is settled to the kuruş: nothing to take, move or pay back.
    const auto kapali = [&] {
        if (!kalan.isZeroKurus())
            return false;
        uyar(QStringLiteral("Bakiye Yok, Hesap Zaten Kapalı."));
        return true;
    };
    const QString kasa = dm.AyarOku(kHotel, QStringLiteral("CACHDEPTKODU"), QStringLiteral("90"));
    HizliOnAyar o;
    o.konaklama = k;
    o.kisino = k.kisiNo();
    o.bakiye = kalan;
    switch (komut) {
    case HizliKomut::YeniIslem:
        o.deptKodu = kasa;
        o.recid = QStringLiteral("1");
        break;
    case HizliKomut::BakiyeAl:
        if (kapali())
            return std::nullopt;
        o.deptKodu = kasa;
        o.islemTuru = QStringLiteral("3");
        o.tutar = kalan >= Para() ? kalan : -kalan;
        o.recid = QStringLiteral("2");
        o.iade = KapatanIade(kalan);
        o.note = QStringLiteral("ODEME HESAP KAPATMA");
        o.doldurulanKalan = kalan;
        break;
    case HizliKomut::TumOdaHesap:
        o.deptKodu = kasa;
        o.islemTuru = QStringLiteral("3");
        o.tutar = (k.TOPODATL + beraberToplami(bag, k.ID, "TOPODATL")).rounded(2);
        o.recid = QStringLiteral("3");
        o.note = tarihMetni(k.RGTAR) + QLatin1Char(' ') + tarihMetni(k.RCITAR) + QStringLiteral("Tüm Oda Ücreti");
        o.bakiye = o.tutar;
        break;
    case HizliKomut::GunlukUcret:
        o.deptKodu = kasa;
        o.islemTuru = QStringLiteral("3");
        o.tutar = (k.ORTAKTOP + k.ODAUCTL + beraberToplami(bag, k.ID, "ODAUCTL")).rounded(2);
        o.recid = QStringLiteral("4");
        o.note = tarihMetni(k.RGTAR) + QLatin1Char(' ') + tarihMetni(k.RCITAR) +
                 QStringLiteral(" Günlük tüm Ücret ") + k.FATNO;
        o.bakiye = o.tutar;
        break;
    case HizliKomut::KrediyeKaldir:
        if (k.ODEYEN != QLatin1String("ACENTA")) {
            uyar(QStringLiteral("Krediye Kaldırılamaz Ödeyen ACENTA değil"));
            return std::nullopt;
        }
        if (k.CARIKODU.trimmed().isEmpty()) {
            uyar(QStringLiteral("Krediye Kaldırılamaz CARİ Kodu yok"));
            return std::nullopt;
        }
        if (kapali())
            return std::nullopt;
        o.deptKodu = dm.AyarOku(kHotel, QStringLiteral("KREDIDEPTKODU"), QStringLiteral("92"));
        // Only a credit department's line reaches the account at check-out: on any other the
        // amount would stand as takings that never came in.
        if (bag.scalar(QStringLiteral("SELECT ISLEMTURU FROM DEPART WHERE KODU = :K"),
                       {{QStringLiteral("K"), o.deptKodu.trimmed()}})
                .toInt() != 4) {
            uyar(KrediDepartmaniYokMesaji(o.deptKodu));
            return std::nullopt;
        }
        o.islemTuru = QStringLiteral("4");
        o.tutar = kalan >= Para() ? kalan : -kalan;
        // A creditor folio is brought to zero by a refund line, as the balance settlement does.
        o.iade = KapatanIade(kalan);
        o.note = QStringLiteral("Kredi OdaNo; ") + k.ODANO;
        o.doldurulanKalan = kalan;
        break;
    case HizliKomut::DepozitIade: {
        if (k.DURUM != QLatin1String("C")) {
            uyar(QStringLiteral("Fiyat İşlenemez,Kayıt konaklamada değil"));
            return std::nullopt;
        }
        const QString depozit = dm.AyarOku(kHotel, QStringLiteral("DepozitKodu"), QStringLiteral("90"));
        // The oldest deposit not yet paid back; a deposit with its refund standing is passed over.
        const QList<DepozitSatiri> acik = IadeEdilmemisDepozitler(bag, k.ID, depozit);
        if (acik.isEmpty()) {
            uyar(k.ODANO + QStringLiteral(" Depozit Bulunamadı\r\n Lütfen Kontrol Ediniz."));
            return std::nullopt;
        }
        // A settled folio owes the guest nothing: its bill has used the deposit up.
        if (kapali())
            return std::nullopt;
        o.deptKodu = depozit;
        o.tutar = acik.first().BORC;
        o.depozit = acik.first();
        o.recid = QStringLiteral("1");
        o.iade = QStringLiteral("E");
        break;
    }
    }
    return o;
}
