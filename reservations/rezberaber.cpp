#include "reservations/rezberaber.h"

#include "accounts/cari.h"

#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "platform/db/dialect.h"
#include "platform/db/row_update.h"
#include "platform/ui/busy_cursor.h"
#include "hotel/kodlar.h"
#include "hotel/musaitlik.h"
#include "schema/schemas.h"
#include "hotel/ayar.h"
#include "hotel/dms.h"
#include "hotel/konakhizmet.h"
#include "hotel/oturum.h"
#include "hotel/programtarihi.h"
#include "reservations/rezislem.h"
#include "reservations/rezkurallari.h"

#include <QDateTime>
#include <QHash>
#include <QSqlQuery>

using kp::Para;
using kp::db::Connection;
using kp::db::Params;

int BeraberSayisi(Connection& c, qint64 rfno) {
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM BERABER WHERE RFNO = :R"), {{QStringLiteral("R"), rfno}}).toInt();
}

Para RezervasyonYaziToplami(Connection& c, qint64 id, const Para& kartToplami) {
    return kartToplami + Para::fromVariant(c.scalar(QStringLiteral("SELECT SUM(TOPODATL) FROM BERABER WHERE RFNO = :R"),
                                                    {{QStringLiteral("R"), id}}));
}

QString BeraberKontrol(const BeraberKaydi& k) {
    QString m;
    if (k.ADSOYADI.trimmed().isEmpty())
        m += QStringLiteral("- Adı Soyadı Girin");
    if (k.RGTAR == k.RCITAR)
        m += QStringLiteral("-Giriş Çıkış Aynı gün");
    if (k.konaklama && k.ODANO.trimmed().isEmpty())
        m += QStringLiteral("-Oda no girin");
    if (k.UYE.trimmed().isEmpty())
        m += QStringLiteral("- Misafir tipini Girin");
    if (k.GECE <= 0)
        m += KacGeceMesaji;
    if (k.ODATIPI.trimmed().isEmpty())
        m += QStringLiteral("- Oda Tipini girin");
    m += OdaUcretiKontrol(k.ODAUCTL);
    return m;
}

namespace {

// The columns the window writes, in the order of its statements.
const QStringList& yazilanKolonlar() {
    static const QStringList k = QStringLiteral(
        "RFNO,ADSOYADI,TARIH,CINSIYET,ODANO,NOTE,KISINO,BABAADI,DOGUMYERI,IL,ILCE,BANDROL,ODAUCTL,TOPODATL,"
        "ODATIPI,KONTIPI,UYE,DURUM,GECE,RGTAR,RCITAR,ANAADI,TCKIMLIK,DOGTAR,UYRUK,KIMTURU,KIMSERINO,MEDHALI,"
        "ADRES,TEL").split(QLatin1Char(','));
    return k;
}

// A stay's companion writes three columns more.
QStringList yazilanKolonlar(bool konaklama) {
    return konaklama ? yazilanKolonlar() + QStringList{QStringLiteral("CARIKODU"), QStringLiteral("MEBSISNO"), QStringLiteral("FATNO")}
                     : yazilanKolonlar();
}

QString durumKodu(bool konaklama) { return konaklama ? QStringLiteral("C") : QStringLiteral("R"); }
QString logTablosu(bool konaklama) { return konaklama ? QStringLiteral("KONAK_BERABER") : QStringLiteral("REZER_BERABER"); }

QString sigdir(const QString& kolon, const QString& s) {
    static const QHash<QString, int> genislik = [] {
        QHash<QString, int> h;
        if (const kp::db::Table* t = kestane::schema::hotelSchema().table(QStringLiteral("BERABER")))
            for (const auto& k : t->columns)
                if (k.type == kp::db::ColumnType::VarChar)
                    h.insert(k.name.toUpper(), k.length);
        return h;
    }();
    static const QHash<QString, int> kisa{{QStringLiteral("ADSOYADI"), 29}, {QStringLiteral("NOTE"), 29},
                                          {QStringLiteral("IL"), 29},       {QStringLiteral("ILCE"), 29},
                                          {QStringLiteral("ADRES"), 49}};
    const int n = kisa.value(kolon, genislik.value(kolon, 0));
    return n > 0 ? s.left(n) : s;
}

QVariant tarihVeya(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

Params parametreler(const BeraberKaydi& k, const QDateTime& simdi) {
    Params p;
    auto m = [&](const char* kolon, const QString& s) { p.set(QString::fromLatin1(kolon), sigdir(QString::fromLatin1(kolon), s)); };
    p.set(QStringLiteral("RFNO"), k.rfno);
    m("ADSOYADI", k.ADSOYADI);
    p.set(QStringLiteral("TARIH"), simdi);
    m("CINSIYET", k.CINSIYET);
    m("ODANO", k.ODANO);
    m("NOTE", k.NOTE);
    p.set(QStringLiteral("KISINO"), 1);
    m("BABAADI", k.BABAADI);
    m("DOGUMYERI", k.DOGUMYERI);
    m("IL", k.IL);
    m("ILCE", k.ILCE);
    m("BANDROL", k.BANDROL);
    p.set(QStringLiteral("ODAUCTL"), k.ODAUCTL.toVariant(2));
    p.set(QStringLiteral("TOPODATL"), k.TOPODATL.toVariant(2));
    m("ODATIPI", k.ODATIPI);
    m("KONTIPI", k.KONTIPI);
    m("UYE", k.UYE);
    p.set(QStringLiteral("DURUM"), durumKodu(k.konaklama));
    p.set(QStringLiteral("GECE"), k.GECE);
    p.set(QStringLiteral("RGTAR"), tarihVeya(k.RGTAR));
    p.set(QStringLiteral("RCITAR"), tarihVeya(k.RCITAR));
    m("ANAADI", k.ANAADI);
    m("TCKIMLIK", k.TCKIMLIK);
    p.set(QStringLiteral("DOGTAR"), tarihVeya(k.DOGTAR));
    m("UYRUK", k.UYRUK);
    m("KIMTURU", k.KIMTURU);
    m("KIMSERINO", k.KIMSERINO);
    m("MEDHALI", k.MEDHALI);
    m("ADRES", k.ADRES);
    m("TEL", k.TEL);
    if (k.konaklama) {
        m("CARIKODU", k.CARIKODU);
        m("MEBSISNO", k.MEBSISNO);
        m("FATNO", k.FATNO);
    }
    return p;
}

// The booking a companion belongs to, as locked.
struct KilitliRezervasyon {
    QVariant grup;
    QString cariKodu;
};

// Locks the booking and tests that companions may still change: it exists and is "R" (a
// stay's: "C").
KilitliRezervasyon rezervasyonuKilitle(Connection& c, qint64 rfno, bool konaklama = false) {
    QSqlQuery s = c.select(QStringLiteral("SELECT DURUM, GRUP, CARIKODU FROM REZERVAS WHERE ID = :R") +
                               c.dialect().forUpdate(),
                           {{QStringLiteral("R"), rfno}});
    if (!s.next() || KonaklamaDurumuOku(s.value(0)) !=
                         (konaklama ? KonaklamaDurumu::Konaklama : KonaklamaDurumu::Rezervasyon))
        throw DegismisKayit();
    return {s.value(1), s.value(2).toString()};
}

bool calistir(TDMSTOK& dm, bool* degismis, const std::function<void()>& is) {
    QString hata;
    try {
        kp::ui::BusyCursor imlec;
        kp::db::Transaction islem(*dm.bag);
        is();
        islem.commit();
        return true;
    } catch (const DegismisKayit& e) {
        hata = QString::fromUtf8(e.what());
        if (degismis)
            *degismis = true;
    } catch (const kp::db::DbError& e) {
        hata = kp::db::databaseFailureText(e);
    } catch (const std::exception& e) {
        hata = QString::fromUtf8(e.what());
    }
    dm.Uyari(hata);
    return false;
}

} // namespace

qint64 BeraberKaydet(TDMSTOK& dm, const BeraberKaydi& k, const QDateTime& simdi, BeraberOkunan* okunan) {
    Connection& c = *dm.bag;
    qint64 sonuc = 0;
    calistir(dm, okunan ? &okunan->degismis : nullptr, [&] {
        // An edit writes only what the window changed since it read the companion: without
        // that read there is nothing to guard the row with.
        if (k.id != 0 && !okunan)
            throw DegismisKayit();
        // A stay's companion is charged its nights by the end of day: the program date first,
        // with its lock, before the stay and the room, so the companion is saved either before
        // another desk closes the day (and gets that night) or after it, in the new day. A new
        // companion whose card was opened on a day closed since would begin in that day, whose
        // night was charged without them: refused, as a walk-in is.
        if (k.konaklama && k.id == 0)
            KartGunuKilitle(c, k.kartGunu, k.RGTAR);
        else if (k.konaklama)
            ProgramTarihiKilitle(c);
        // A stay's companion written with an account code it did not have (a new one, an edit
        // that takes the stay's code anew) holds that account next, before the stay and the
        // room: a rename or merge waits and then rewrites the companion. The code is the stay's
        // as the window read it; one no account has any more is refused once the stay carries
        // another code (a rename rewrote it under the window). A stay without a code, or with
        // that same one (an old stay whose account is gone), lets it stand.
        const bool cariYaziliyor =
            k.konaklama && (k.id == 0 || (okunan && okunan->gosterilen.CARIKODU != k.CARIKODU));
        const bool cariTutuldu = !cariYaziliyor || KayitCarisiniTut(c, k.CARIKODU);
        // The companion's room next, before the booking or stay, as every write that holds a
        // booking and a room takes them (the cards, the check-ins, the room change): a card
        // moving the booking into this room and this save never wait for each other in a
        // circle. Whether the companion has a room of its own ("Farklı") is read under the
        // booking's lock below; one sharing the booking's room holds that room as well.
        const QString oda = k.ODANO.trimmed();
        const bool odaVar = !oda.isEmpty() && OdaKilitle(c, oda);
        const KilitliRezervasyon rez = rezervasyonuKilitle(c, k.rfno, k.konaklama);
        if (!cariTutuldu && !rez.cariKodu.isEmpty() && rez.cariKodu != k.CARIKODU)
            throw DegismisKayit();
        const QVariant& grup = rez.grup;
        const QStringList kolonlar = yazilanKolonlar(k.konaklama);
        if (!oda.isEmpty() && OdaSecimiOku(grup) == OdaSecimi::Farkli) {
            if (!odaVar)
                throw IslemReddi(OdaBulunamadiMesaji);
            int dolu = DoluYatak(c, oda, k.RGTAR, k.RCITAR);
            if (k.id != 0)
                dolu -= c.scalar(QStringLiteral("SELECT COUNT(*) FROM BERABER WHERE ID = :I AND ODANO = :O AND "
                                                "DURUM IN ('R', 'C') AND RGTAR < :C AND RCITAR > :G"),
                                 {{QStringLiteral("I"), k.id}, {QStringLiteral("O"), oda},
                                  {QStringLiteral("C"), k.RCITAR}, {QStringLiteral("G"), k.RGTAR}})
                            .toInt();
            const QString red = OdaYerRedNedeni(c, oda, dolu, 1);
            if (!red.isEmpty())
                throw IslemReddi(red);
        }
        // A stay's companion in a room of its own occupies it; one sharing the stay's room
        // leaves the room as it is.
        if (k.konaklama && !oda.isEmpty() && OdaSecimiOku(grup) == OdaSecimi::Farkli)
            c.exec(QStringLiteral("UPDATE ODAOZELLIK SET ODURUM = 'DOLU' WHERE ODANO = :O"), {{QStringLiteral("O"), oda}});
        const Params p = parametreler(k, simdi);
        if (k.id == 0) {
            QStringList ps;
            for (const QString& s : kolonlar)
                ps << QLatin1Char(':') + s;
            sonuc = c.insertReturningId(QStringLiteral("INSERT INTO BERABER (") + kolonlar.join(QLatin1Char(',')) +
                                            QStringLiteral(") VALUES (") + ps.join(QLatin1Char(',')) +
                                            QStringLiteral(") RETURNING ID"),
                                        p);
            return;
        }
        // An edit: only what the window changed, while the row holds what it read.
        kp::db::RowUpdate u(QStringLiteral("BERABER"), QStringLiteral("ID"), k.id);
        const Params once = parametreler(okunan->gosterilen, simdi);
        for (const QString& kolon : kolonlar) {
            if (kolon == QLatin1String("TARIH") || kolon == QLatin1String("DURUM") || kolon == QLatin1String("RFNO"))
                continue;
            u.column(kolon, okunan->satir.value(kolon), once.value(kolon), p.value(kolon));
        }
        if (!u.hasChanges())
            return void(sonuc = k.id);
        u.stamp(QStringLiteral("TARIH"), simdi);
        u.require(QStringLiteral("DURUM"), durumKodu(k.konaklama));
        const QStringList yazilan = u.writtenColumns();
        QString degisiklik;
        const bool logla = dm.LogKaydetAcik();
        if (logla) {
            kp::db::Dataset eski(&c);
            eski.setSql(QStringLiteral("SELECT * FROM BERABER WHERE ID = :ID"));
            eski.setParam(QStringLiteral("ID"), k.id);
            eski.open();
            QList<Degisiklik> ciftler;
            if (!eski.isEmpty())
                for (const QString& kolon : yazilan) {
                    QVariant y = p.value(kolon);
                    if (kolon == QLatin1String("ODAUCTL") || kolon == QLatin1String("TOPODATL"))
                        y = QVariant::fromValue(Para::fromVariant(y));
                    QVariant e = eski.value(kolon);
                    if (kolon == QLatin1String("TARIH"))
                        e = eski.field(kolon).asDateTime();
                    ciftler.append({kolon, e, y});
                }
            degisiklik = DegisiklikListesi(ciftler, VarsayilanOk);
        }
        if (!u.exec(c))
            throw DegismisKayit(kp::db::staleRowMessage(c, QStringLiteral("BERABER"), QStringLiteral("ID"), k.id));
        if (logla && !degisiklik.isEmpty())
            dm.LogYaz(QString::number(k.id), QStringLiteral("DUZENLE"), logTablosu(k.konaklama),
                      oturum().AktifKullanici.AdiSoyadi, degisiklik);
        sonuc = k.id;
    });
    return sonuc;
}

bool BeraberSil(TDMSTOK& dm, qint64 id, bool konaklama, const QMap<QString, QVariant>* okunan) {
    Connection& c = *dm.bag;
    return calistir(dm, nullptr, [&] {
        const QVariant rfno = c.scalar(QStringLiteral("SELECT RFNO FROM BERABER WHERE ID = :I"), {{QStringLiteral("I"), id}});
        if (rfno.isNull())
            throw DegismisKayit(kp::db::DeletedRowMessage);
        rezervasyonuKilitle(c, rfno.toLongLong(), konaklama);
        QString dokum;
        const bool logla = dm.LogKaydetAcik();
        if (logla) {
            kp::db::Dataset eski(&c);
            eski.setSql(QStringLiteral("SELECT * FROM BERABER WHERE ID = :ID"));
            eski.setParam(QStringLiteral("ID"), id);
            eski.open();
            // The columns of the companion in their fixed order, each label 9 wide.
            static const QStringList alanlar = QStringLiteral(
                "ID RFNO TARIH ADSOYADI CINSIYET ODANO NOTE KISINO CARIKODU BABAADI DOGUMYERI IL ILCE MEBSISNO "
                "BANDROL GRUP ODAUCTL TOPODATL ODATIPI KONTIPI UYE DURUM GECE RGTAR RCITAR ANAADI TCKIMLIK DOGTAR "
                "UYRUK KIMTURU KIMSERINO CLT ALESIRA NSIRA MEDHALI ADRES MKODU TEL FATNO").split(QLatin1Char(' '));
            dokum = KayitDokumu(eski, alanlar);
        }
        std::vector<std::pair<QString, QVariant>> beklenen{{QStringLiteral("DURUM"), durumKodu(konaklama)}};
        if (okunan)
            for (const QString& kolon : yazilanKolonlar(konaklama))
                if (kolon != QLatin1String("TARIH") && kolon != QLatin1String("DURUM"))
                    beklenen.emplace_back(kolon, okunan->value(kolon));
        if (!kp::db::deleteRowIfUnchanged(c, QStringLiteral("BERABER"), QStringLiteral("ID"), id, beklenen))
            throw DegismisKayit(kp::db::staleRowMessage(c, QStringLiteral("BERABER"), QStringLiteral("ID"), id));
        if (logla)
            dm.LogYaz(QString::number(id), QStringLiteral("SIL"), logTablosu(konaklama),
                      oturum().AktifKullanici.AdiSoyadi, dokum);
    });
}
