#include "reservations/rezervaskaydet.h"
#include "platform/ui/messages.h"

#include "accounts/cari.h"

#include "hotel/folyo.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "platform/db/dialect.h"
#include "platform/db/row_update.h"
#include "platform/money/para.h"
#include "platform/ui/busy_cursor.h"
#include "hotel/kodlar.h"
#include "hotel/musaitlik.h"
#include "schema/schemas.h"
#include "hotel/ayar.h"
#include "hotel/dms.h"
#include "hotel/konakhizmet.h"
#include "hotel/oturum.h"
#include "hotel/programtarihi.h"
#include "hotel/yardimci.h"

#include <QHash>
#include <algorithm>
#include <QSqlQuery>

using kp::db::Connection;
using kp::db::Params;

const QStringList& RezervasVeriKolonlari() {
    static const QStringList kolonlar = QStringLiteral(
        "ADSOYADI,UYE,RANO,TARIH,KONTIPI,DURUM,ORTAKTOP,RGTAR,RCITAR,GECE,RODATIPNO,KKKALACAK,KACODA,"
        "ODANO,TOPODATL,ODAUCTL,KARTNO,DEPOZIT,CINSIYET,KACCOCUK,TCKIMLIK,BABAADI,ANAADI,MEBSISNO,"
        "EMSICNO,DOGUMYERI,GRUP,IL,ILCE,CARIKODU,MESLEK,BANDROLNO,ADRES,TEL,GKISI,NOTE,DOGTAR,UYRUK,"
        "KIMTURU,KIMSERINO,MEDHALI,GRUPKODU,ODAKAPAT,AYIR,PLAKA,SATIS,MKODU,ALAN1,ALAN2,VODATIPI,"
        "AN_BAK,ODEYEN,ODANOTU,ODAMESAJI,CINNOTU,COUTNOTU,CINSAAT,COUTSAAT,LIDER,FATKESILDI,FATNO,"
        "KILITLE,KILITLEYEN,REZODASAY,DEGISIKLIK,DEGISTAR,OPSIYON,MAIL").split(QLatin1Char(','));
    return kolonlar;
}

QVariant RezervasKolonunaSigdir(const QString& kolon, const QVariant& deger) {
    static const QHash<QString, int> genislik = [] {
        QHash<QString, int> h;
        if (const kp::db::Table* t = kestane::schema::hotelSchema().table(QStringLiteral("REZERVAS")))
            for (const auto& k : t->columns)
                if (k.type == kp::db::ColumnType::VarChar)
                    h.insert(k.name.toUpper(), k.length);
        return h;
    }();
    if (deger.typeId() != QMetaType::QString)
        return deger;
    const int n = genislik.value(kolon.toUpper(), 0);
    const QString s = deger.toString();
    return n > 0 && s.size() > n ? QVariant(s.left(n)) : deger;
}

namespace {

// The value as the statement binds it: dates NULL when not valid, amounts at two decimals.
QVariant baglanacak(const QString& kolon, const QVariant& deger) {
    if (!deger.isValid() || deger.isNull())
        return {};
    if (deger.typeId() == QMetaType::QDate && !deger.toDate().isValid())
        return {};
    if (deger.userType() == qMetaTypeId<kp::Para>())
        return deger.value<kp::Para>().toVariant(2);
    return RezervasKolonunaSigdir(kolon, deger);
}

Params parametreler(const RezervasDegerleri& d) {
    Params p;
    for (const QString& k : RezervasVeriKolonlari())
        p.set(k, baglanacak(k, d.value(k)));
    return p;
}

QString insertSql() {
    const QStringList& k = RezervasVeriKolonlari();
    QStringList ps;
    for (const QString& s : k)
        ps << QLatin1Char(':') + s;
    return QStringLiteral("INSERT INTO REZERVAS (") + k.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
           ps.join(QLatin1Char(',')) + QStringLiteral(") RETURNING ID");
}

// The stored row under lock: what the save compares against before it writes.
struct KayitliSatir {
    bool var = false;
    QString durum;
    QVariant kilitle, kilitleyen;
};

KayitliSatir kayitliSatirKilitle(Connection& c, qint64 id) {
    KayitliSatir k;
    QSqlQuery s = c.select(QStringLiteral("SELECT DURUM, KILITLE, KILITLEYEN FROM REZERVAS WHERE ID = :ID") +
                               c.dialect().forUpdate(),
                           {{QStringLiteral("ID"), id}});
    if (!s.next())
        return k;
    k.var = true;
    k.durum = s.value(0).toString().trimmed();
    k.kilitle = s.value(1);
    k.kilitleyen = s.value(2);
    return k;
}

int kisiSayisi(const RezervasDegerleri& d) {
    return qMax(1, d.value(QStringLiteral("KKKALACAK")).toInt());
}

// Rolls the save back so that the overlap question is asked again.
struct TekrarSor {};

// The columns whose change counts the room's beds again.
const QStringList YerKolonlari{QStringLiteral("ODANO"), QStringLiteral("RGTAR"), QStringLiteral("RCITAR"),
                               QStringLiteral("KKKALACAK")};

// The editor stamps of a card: written along with a change, never compared.
bool damgaKolonu(const QString& k) {
    return k == QLatin1String("DEGISIKLIK") || k == QLatin1String("DEGISTAR");
}

// The edit of a card: the columns it changed since it read the row, each guarded by the value
// read; the state the row must still have.
kp::db::RowUpdate kartGuncellemesi(qint64 id, const RezervasDegerleri& yazilacak, const RezervasKaydetAyari& a,
                                   const QString& beklenen) {
    kp::db::RowUpdate u(QStringLiteral("REZERVAS"), QStringLiteral("ID"), id);
    for (const QString& k : RezervasVeriKolonlari()) {
        if (k == QLatin1String("DURUM") || damgaKolonu(k))
            continue;
        u.column(k, a.okunanSatir.value(k), baglanacak(k, a.gosterilen.value(k)), baglanacak(k, yazilacak.value(k)));
    }
    // A card that moves the room, the stay or the party counted its beds on the others as it
    // read them, and left its companions out by its room choice: they must still hold those
    // values.
    const QStringList degisen = u.changedColumns();
    QStringList dayanilan = a.dayanilan;
    if (std::any_of(YerKolonlari.cbegin(), YerKolonlari.cend(), [&](const QString& k) { return degisen.contains(k); }))
        dayanilan << YerKolonlari << QStringLiteral("GRUP");
    dayanilan.removeDuplicates();
    for (const QString& k : dayanilan)
        if (!degisen.contains(k))
            u.require(k, a.okunanSatir.value(k));
    if (a.durum != beklenen)
        u.set(QStringLiteral("DURUM"), a.durum, beklenen);
    else
        u.require(QStringLiteral("DURUM"), beklenen);
    for (const QString& k : {QStringLiteral("DEGISIKLIK"), QStringLiteral("DEGISTAR")})
        if (!kp::db::sameValue(baglanacak(k, a.gosterilen.value(k)), baglanacak(k, yazilacak.value(k))))
            u.stamp(k, baglanacak(k, yazilacak.value(k)));
    return u;
}

} // namespace

RezervasDegerleri RezervasSatiriOku(Connection& c, qint64 id) {
    kp::db::Dataset ds(&c);
    ds.setSql(QStringLiteral("SELECT * FROM REZERVAS WHERE ID = :ID"));
    ds.setParam(QStringLiteral("ID"), id);
    ds.open();
    RezervasDegerleri d;
    if (ds.isEmpty())
        return d;
    for (const QString& k : ds.fieldNames())
        d.insert(k.toUpper(), ds.value(k));
    return d;
}

QString DegisiklikListesiOlustur(Connection& c, qint64 id, const RezervasDegerleri& yeni, const QString& ok,
                                 const QStringList& kolonlar) {
    kp::db::Dataset eski(&c);
    eski.setSql(QStringLiteral("SELECT * FROM REZERVAS WHERE ID = :ID"));
    eski.setParam(QStringLiteral("ID"), id);
    eski.open();
    if (eski.isEmpty())
        return {};
    QList<Degisiklik> ciftler;
    for (const QString& k : RezervasVeriKolonlari()) {
        if (!kolonlar.isEmpty() && !kolonlar.contains(k))
            continue;
        QVariant y = yeni.value(k);
        QVariant e = eski.value(k);
        if (y.userType() == qMetaTypeId<kp::Para>()) {
            if (!e.isNull())
                e = QVariant::fromValue(eski.field(k).asPara());
        } else {
            y = baglanacak(k, y);
        }
        ciftler.append({k, e, y});
    }
    return DegisiklikListesi(ciftler, ok);
}

namespace {
bool cakismaUyarisiAcik(TDMSTOK& dm, const QString& oda, const RezervasKaydetAyari& a) {
    return a.cakismaSor && !oda.isEmpty() &&
           dm.AyarOku(QStringLiteral("HOTEL"), QStringLiteral("UYARIKULLAN"), QStringLiteral("0")) == QLatin1String("1");
}
} // namespace

CakismaCevabi CakismaSorusu(TDMSTOK& dm, qint64 id, const QString& odaNo, const QDate& giris, const QDate& cikis,
                            const RezervasKaydetAyari& a) {
    const QString oda = odaNo.trimmed();
    if (!cakismaUyarisiAcik(dm, oda, a) || dm.OdaCakismaKontrol(oda, id, giris, cikis))
        return CakismaCevabi::Yok;
    return Onayla(id == 0 ? a.yeniCakismaSorusu : a.duzenleCakismaSorusu) ? CakismaCevabi::Devam : CakismaCevabi::Dur;
}

qint64 RezervasKaydet(TDMSTOK& dm, qint64 id, const RezervasDegerleri& d, const RezervasKaydetAyari& a) {
    Connection& c = *dm.bag;
    const QString oda = d.value(QStringLiteral("ODANO")).toString().trimmed();
    const QDate giris = d.value(QStringLiteral("RGTAR")).toDate();
    const QDate cikis = d.value(QStringLiteral("RCITAR")).toDate();
    const QString kullanici = a.kullanici.isEmpty() ? oturum().KullaniciAdi() : a.kullanici;
    const QString beklenen = a.beklenenDurum.isEmpty() ? a.durum : a.beklenenDurum;
    const bool uyariKullan = cakismaUyarisiAcik(dm, oda, a);
    // The account code this save puts on the booking: a new row's, or an edit's that picks
    // another account than the card read.
    const QString cariKolonu = QStringLiteral("CARIKODU");
    const QVariant cari = baglanacak(cariKolonu, d.value(cariKolonu));
    const bool cariYaziliyor = id == 0 || !kp::db::sameValue(baglanacak(cariKolonu, a.gosterilen.value(cariKolonu)), cari);

    qint64 kayitNo = 0;
    // The question may have to be asked again when another workstation books the room between
    // the answer and the lock; a few rounds are plenty.
    for (int tur = 0; tur < 5 && kayitNo == 0; ++tur) {
        bool soruldu = tur == 0 && a.cakismaOnaylandi;
        if (!soruldu) {
            const CakismaCevabi cevap = CakismaSorusu(dm, id, oda, giris, cikis, a);
            if (cevap == CakismaCevabi::Dur)
                return 0;
            soruldu = cevap == CakismaCevabi::Devam;
        }
        QString hata;
        bool tekrar = false;
        try {
            kp::ui::BusyCursor imlec;
            kp::db::Transaction islem(c);
            if (a.kilitOncesi)
                a.kilitOncesi(c, id);
            // That account is held from here, before the room and the row (KayitCarisiniTut): a
            // rename or merge waits and then rewrites the booking. The cards pick the code from
            // the accounts' list, so one no account has now was renamed since: refused. An edit
            // that keeps its code holds nothing, and a booking whose account is gone stays
            // editable. A code taken over without a pick (a copy's, a past guest's) was not
            // picked: naming no account as the save begins, it is refused for what it is, on a
            // new row and on an edit (read without waiting for a rename under way, which the
            // hold then waits for).
            if (cariYaziliyor && a.kopyaCarisi && !cari.toString().trimmed().isEmpty() &&
                !CariKoduVar(c, cari.toString()))
                throw IslemReddi(CariYokMesaji(cari.toString()));
            if (cariYaziliyor && !KayitCarisiniTut(c, cari.toString()))
                throw DegismisKayit();
            // A room that does not exist is refused by the room-fit check below.
            if (!oda.isEmpty())
                OdaKilitle(c, oda);
            KayitliSatir eski;
            if (id != 0) {
                eski = kayitliSatirKilitle(c, id);
                if (!eski.var || eski.durum != beklenen)
                    throw DegismisKayit(eski.var ? DegismisKayitMesaji : kp::db::DeletedRowMessage);
                if (BaskaKullaniciKilitli(eski.kilitle, eski.kilitleyen, kullanici))
                    throw IslemReddi(KilitliKayitMesaji);
            }
            if (a.kilitSonrasi)
                a.kilitSonrasi(c, id);
            if (uyariKullan && !soruldu && !OdaBosMu(c, oda, giris, cikis, id))
                throw TekrarSor{};
            // An edit writes only what the card changed since it read the row: without that read
            // there is nothing to guard the row with.
            const bool kartla = id != 0;
            if (kartla && a.gosterilen.isEmpty())
                throw DegismisKayit();
            RezervasDegerleri yazilacak = d;
            yazilacak.insert(QStringLiteral("DURUM"), a.durum);
            const kp::db::RowUpdate kart =
                kartla ? kartGuncellemesi(id, yazilacak, a, beklenen) : kp::db::RowUpdate({}, {}, {});
            // Only what this card changed needs the beds counted again.
            const QStringList degisen = kartla ? kart.changedColumns() : QStringList{};
            const bool degisti = !kartla || std::any_of(YerKolonlari.cbegin(), YerKolonlari.cend(),
                                                        [&](const QString& k) { return degisen.contains(k); });
            // The row and its companions who go with it, by the room choice it writes.
            const KendiKaydi kendi{id, OdaSecimiOku(d.value(QStringLiteral("GRUP")))};
            if (!oda.isEmpty() && degisti) {
                const QString red = OdaYerRedNedeni(c, {oda, giris, cikis, kisiSayisi(d)}, kendi);
                if (!red.isEmpty())
                    throw IslemReddi(red);
            }
            // A stay in house moved to another room on its departure day holds no night there to
            // count, yet its party sleeps in the new room until it leaves.
            if (kartla && !oda.isEmpty() && a.durum == QLatin1String("C") && beklenen == QLatin1String("C") &&
                degisen.contains(QStringLiteral("ODANO"))) {
                const QString red = CikisGunuYerRedNedeni(c, oda, ProgramTarihi(c), cikis, kisiSayisi(d), kendi);
                if (!red.isEmpty())
                    throw IslemReddi(red);
            }
            Params p = parametreler(yazilacak);
            QString degisiklik;
            const bool logla = kartla && a.logYaz && dm.LogKaydetAcik() && kart.hasChanges();
            if (logla)
                degisiklik = DegisiklikListesiOlustur(c, id, yazilacak, a.ok, kart.writtenColumns());
            qint64 yeniNo = id;
            if (id == 0) {
                yeniNo = c.insertReturningId(insertSql(), p);
            } else if (!kart.exec(c)) {
                throw DegismisKayit();
            }
            if (logla && !degisiklik.isEmpty())
                dm.LogYaz(QString::number(id), QStringLiteral("DUZENLE"), a.logTablo,
                          a.logKullanici.isEmpty() ? kullanici : a.logKullanici, degisiklik);
            if (a.yazimSonrasi)
                a.yazimSonrasi(c, yeniNo);
            islem.commit();
            kayitNo = yeniNo;
        } catch (const TekrarSor&) {
            tekrar = true;
        } catch (const DegismisKayit& e) {
            hata = QString::fromUtf8(e.what());
            if (a.degismisBulundu)
                *a.degismisBulundu = true;
        } catch (const kp::db::DbError& e) {
            hata = kp::db::databaseFailureText(e);
        } catch (const std::exception& e) {
            hata = QString::fromUtf8(e.what());
        }
        if (!hata.isEmpty()) {
            dm.Uyari(hata);
            return 0;
        }
        if (!tekrar)
            break;
    }
    if (kayitNo == 0)
        return 0;

    // After the commit: the lists and the cached balance. A failure here leaves the save done.
    try {
        if (a.tcheckinYenidenAc)
            dm.TabloAc(dm.tcheckin, QStringLiteral("REZERVAS"), QStringLiteral("DURUM = :D"),
                       {{QStringLiteral("D"), a.durum}}, {});
        // On the saved row, never on another: when the list's query no longer holds it (the
        // save or another desk renamed it out of the search, a check-in left the reservations)
        // the cursor is opened on it alone, and the card gives the list its query back.
        if (a.tcheckinKonumla && dm.tcheckin.isOpen())
            dm.ImleciKonaklamayaKoy(kayitNo);
    } catch (const kp::db::DbError& e) {
        kp::ui::showDatabaseFailure(e);
    }
    if (a.bakiyeYenile)
        dm.IslemYap([&] { AnBakYaz(c, kayitNo); });
    return kayitNo;
}
