#include "accounts/odaucreti.h"

#include "accounts/folyoislem.h"
#include "hotel/folyo.h"
#include "hotel/konakhizmet.h"
#include "hotel/ayar.h"
#include "hotel/dms.h"
#include "hotel/oturum.h"
#include "hotel/programtarihi.h"
#include "platform/db/dberror.h"

#include <QSqlQuery>
#include <stdexcept>

using kp::Para;
using kp::db::Connection;

namespace {

// A refusal: the transaction rolls back and the text is shown.
[[noreturn]] void reddet(const QString& mesaj) {
    throw IslemReddi(mesaj);
}

// The room amount signed by the room department's posting type, without a refund flag.
Para odaIsareti(Connection& bag, const QString& dept, const Para& tutar) {
    return IsaretKurali(tutar, DepartmanTuru(bag, dept).toString(), QString());
}

QString oncedenIslenmis(const KonaklamaBilgisi& k, bool bugun) {
    return k.ODANO + (bugun ? QStringLiteral(" Nolu Odanın Fiyatı İşlenmedi\r\n Nedeni: Bu Güne fiyat işlenmiş \r\n Lütfen Kontrol Ediniz.")
                            : QStringLiteral(" Nolu Odanın Fiyatı İşlenmedi\r\n Nedeni: Güne fiyat işlenmiş \r\n Lütfen Kontrol Ediniz."));
}

QString islendi(const KonaklamaBilgisi& k) {
    return k.ODANO + QStringLiteral(" Nolu Odaya , Oda Fiyatı İşlenmiştir.");
}

// The stay's own room-department line on that date with the lowest ID, in its folio or moved
// into another; 0 when there is none. A charge moved in from another stay does not count.
qint64 odaSatiri(Connection& bag, qint64 konaklama, const QString& dept, const QDate& tarih) {
    const QList<qint64> l = KonaklamaninOdaSatirlari(bag, konaklama, dept, tarih);
    return l.isEmpty() ? 0 : l.first();
}

// The state and room checks every command starts with; the in-house list words the first as
// its own.
void ortakKontroller(const KonaklamaBilgisi& k, bool listeden = false) {
    if (!k.var || k.DURUM != QLatin1String("C"))
        reddet(listeden ? QStringLiteral("Odaya Fiyat İşlenemez,Kayıt konaklamada değil. ")
                        : QStringLiteral("Odaya Fiyat İşlenemez,Kayıt konaklamada değil"));
    if (k.ODANO.trimmed().isEmpty())
        reddet(QStringLiteral("oda numarası yok ? "));
}

void cikisKontrolu(const KonaklamaBilgisi& k, const QDate& program) {
    if (k.RCITAR == program)
        reddet(QStringLiteral("C/Out Tarihi Bugün = Fiyat İşlemez."));
}

void satisVeTutarKontrolu(const KonaklamaBilgisi& k, const Para& tutar) {
    if (k.SATIS != QLatin1String("SATIS") && k.SATIS != QLatin1String("COMP"))
        reddet(QStringLiteral("Konaklama Şekli SATIŞ değil"));
    if (tutar.isZeroKurus())
        reddet(QStringLiteral("Odanın Günlük Fiyatı 0 dır ; Lütfen Kontrol Ediniz."));
}

// The checks of tonight's charge, in their order: in house with a room, not the departure day,
// sold with an amount (the full night from the folio, the room amount from the in-house list),
// not yet charged for the program date.
void geceKontrolleri(Connection& bag, const KonaklamaBilgisi& k, const QString& dept, const QDate& program,
                     bool listeden) {
    ortakKontroller(k, listeden);
    cikisKontrolu(k, program);
    satisVeTutarKontrolu(k, listeden ? OdaTutari(bag, k) : OdaTutari(bag, k) + k.ORTAKTOP);
    if (odaSatiri(bag, k.ID, dept, program))
        reddet(oncedenIslenmis(k, true));
}

FolyoSatiri odaSatiriHazirla(const KonaklamaBilgisi& k, const QString& dept, const Para& isaretli,
                             const QDate& tarih, const QString& ekBilgi, const QDateTime& simdi) {
    FolyoSatiri s;
    s.FOLYONO = k.ID;
    s.TARIH = tarih;
    s.SAAT = simdi;
    s.RECID = QString();
    s.KISINO = k.kisiNo();
    s.DEPT = dept;
    s.ENO = QStringLiteral("555555");
    s.NOTE = QStringLiteral("FişNo;%1 / %2 OdaHesabı").arg(k.ID).arg(k.ODANO);
    s.BORC = isaretli;
    s.ADISYON = k.ID;
    s.IADE = QString();
    s.KULLANICI = oturum().KullaniciAdi();
    s.EKBILGI = ekBilgi;
    s.GELIR = QString();
    return s;
}

// The re-post of the arrival-date charge: the stay's own line of that date, wherever it stands,
// is deleted with its audit row and the new line `yeni` goes into the folio the old one stood
// in. A transfer moved the charge to the folio that pays for it (a group's, another stay's), and
// that folio goes on paying for the night. A folio whose stay has left or was cancelled takes no
// line, and then nothing is written. Without an own line the new one goes into the stay's
// folio. Returns the other folio the line went to, 0 for the stay's own.
qint64 girisSatiriniYenile(TDMSTOK& dm, const KonaklamaBilgisi& k, FolyoSatiri yeni, const QDateTime& simdi) {
    Connection& bag = *dm.bag;
    if (const qint64 eski = odaSatiri(bag, k.ID, yeni.DEPT, yeni.TARIH)) {
        // The stay of the folio the line stands in, judged under its lock, then the line.
        FolyoSatiriDegisikligi d;
        d.sahibi = KonaklamaFolyoDenetimi;
        yeni.FOLYONO = FolyoSatiriniKilitle(bag, eski, d).folyoNo;
        const QString dokum = FolyoKayitDokumu(bag, eski);
        bag.exec(QStringLiteral("DELETE FROM FOLYOISL WHERE ID = :I"), {{QStringLiteral("I"), eski}});
        dm.LogYazAciksa(QString::number(eski), QStringLiteral("OtoSIL"), QStringLiteral("FOLYOISL"),
                        oturum().AktifKullanici.AdiSoyadi, dokum);
    }
    FolyoSatiriEkle(bag, yeni, simdi);
    if (yeni.FOLYONO == k.ID)
        return 0;
    AnBakYaz(bag, yeni.FOLYONO);
    return yeni.FOLYONO;
}

} // namespace

Para OdaTutari(Connection& bag, const KonaklamaBilgisi& k) {
    const Para beraber = Para::fromVariant(
        bag.scalar(QStringLiteral("SELECT SUM(ODAUCTL) FROM BERABER WHERE RFNO = :R AND DURUM = 'C'"),
                   {{QStringLiteral("R"), k.ID}}));
    return (k.ODAUCTL + beraber).rounded(2);
}

bool OdaUcretiIsle(TDMSTOK& dm, OdaUcretiKomutu komut, FolyoKipi kip, qint64 konaklamaId,
                   qint64 seciliSatirId) {
    const tkullanici& h = oturum().AktifKullanici;
    const bool duzeltme = komut == OdaUcretiKomutu::GirisTarihiTekrar || komut == OdaUcretiKomutu::SeciliSatir;
    if (!(duzeltme ? h.DUZELT : h.EKLE))
        return false;
    if (komut == OdaUcretiKomutu::SeciliSatir && seciliSatirId <= 0)
        return false;
    if (!FolyoKomutuAcik(kip, FolyoKomutu::OdaUcreti))
        return false;

    Connection& bag = *dm.bag;
    const QString dept = dm.AyarOku(QStringLiteral("HOTEL"), QStringLiteral("ODADEPTKODU"), QStringLiteral("01"));

    if (komut == OdaUcretiKomutu::Bugun || komut == OdaUcretiKomutu::ListedenBugun) {
        const bool listeden = komut == OdaUcretiKomutu::ListedenBugun;
        // The question comes first, outside any transaction; the checks run again inside, on
        // the stay as locked.
        const KonaklamaBilgisi k = KonaklamaOku(bag, konaklamaId);
        try {
            geceKontrolleri(bag, k, dept, ProgramTarihi(bag), listeden);
        } catch (const IslemReddi& e) {
            dm.Uyari(QString::fromUtf8(e.what()));
            return false;
        }
        if (!dm.Onay(k.ODANO + QStringLiteral(" Nolu odanın günlük ücreti Yazılacaktır.\r\nGün sonunda ücret işlenmeyecektir; Emin misiniz ? ")))
            return false;
        bool cagrildi = false, basildi = false;
        dm.IslemYap([&] {
            const QDate p = ProgramTarihiKilitle(bag);
            const KonaklamaBilgisi kk = KonaklamaOku(bag, konaklamaId, true);
            // Once the stay is known in house, the window shows it as stored, whether the
            // checks below refuse (a rate another desk set to 0) or the night is posted.
            ortakKontroller(kk, listeden);
            // Tonight's charge is posted from the stay cursor: it is put on the stay as stored
            // now, after the lock (the rate, extras, sale kind and marks are the locked row's),
            // and never left on another stay: a folio window goes on showing its own stay.
            if (!dm.ImleciKonaklamayaKoy(kk.ID))
                reddet(kp::db::ChangedRowMessage);
            geceKontrolleri(bag, kk, dept, p, listeden);
            cagrildi = true;
            basildi = dm.ODAFIYATINIBAS();
            if (!basildi)
                throw kp::db::Abort();
            AnBakYaz(bag, kk.ID);
        });
        if (basildi)
            dm.Uyari(islendi(k));
        else if (cagrildi)
            dm.Uyari(k.ODANO + QStringLiteral(" Nolu Odaya Oda Fiyatı İşlenememiştir"));
        return basildi;
    }

    qint64 baskaFolyo = 0;   // the re-post: the other folio the charge was posted in
    KonaklamaBilgisi k;
    const bool tamam = dm.IslemYap([&] {
        const QDate program = ProgramTarihiKilitle(bag);
        k = KonaklamaOku(bag, konaklamaId, true);
        const QDateTime simdi = QDateTime::currentDateTime();
        ortakKontroller(k);
        if (komut == OdaUcretiKomutu::SeciliSatir) {
            // The line the window listed, while it still stands in the window's folio: one a
            // transfer took to another folio meanwhile is that folio's now (refused, in words
            // that say when that folio's stay has left).
            FolyoSatiriDegisikligi d;
            d.sahibi = KonaklamaFolyoDenetimi;
            d.bulundugu = k.ID;
            FolyoSatiriniKilitle(bag, seciliSatirId, d);
            QSqlQuery q = bag.select(QStringLiteral("SELECT DEPT, KULLANICI FROM FOLYOISL WHERE ID = :I"),
                                     {{QStringLiteral("I"), seciliSatirId}});
            if (!q.next())
                throw kp::db::Abort();
            if (q.value(0).toString() != dept)
                reddet(QStringLiteral("Oda Dept Değil"));
            const QString eskiKullanici = q.value(1).toString();
            const Para tutar = OdaTutari(bag, k);
            satisVeTutarKontrolu(k, tutar);
            const Para isaretli = odaIsareti(bag, dept, tutar);
            dm.LogYazAciksa(QString::number(seciliSatirId), QStringLiteral("OtoDüzelt"),
                            QStringLiteral("FOLYOISL"), oturum().AktifKullanici.AdiSoyadi,
                            FolyoKayitDokumu(bag, seciliSatirId));
            bag.exec(QStringLiteral("UPDATE FOLYOISL SET BORC = :B, KULLANICI = :K, TTARIH = :T WHERE ID = :I"),
                     {{QStringLiteral("B"), isaretli.rounded(2).toVariant(2)},
                      {QStringLiteral("K"), (eskiKullanici + oturum().KullaniciAdi()).left(20)},
                      {QStringLiteral("T"), simdi.date()},
                      {QStringLiteral("I"), seciliSatirId}});
            AnBakYaz(bag, k.ID);
            return;
        }
        if (komut != OdaUcretiKomutu::TarihAraligi)
            cikisKontrolu(k, program);
        const Para tutar = OdaTutari(bag, k);
        satisVeTutarKontrolu(k, tutar);
        const Para isaretli = odaIsareti(bag, dept, tutar);
        switch (komut) {
        case OdaUcretiKomutu::GirisTarihi:
            if (odaSatiri(bag, k.ID, dept, k.RGTAR))
                reddet(oncedenIslenmis(k, false));
            FolyoSatiriEkle(bag, odaSatiriHazirla(k, dept, isaretli, k.RGTAR,
                                                  simdi.date().toString(QStringLiteral("dd.MM.yyyy")), simdi),
                            simdi);
            break;
        case OdaUcretiKomutu::GirisTarihiTekrar:
            baskaFolyo = girisSatiriniYenile(dm, k, odaSatiriHazirla(k, dept, isaretli, k.RGTAR,
                                                                     QStringLiteral("Oda İşleme"), simdi),
                                             simdi);
            break;
        case OdaUcretiKomutu::TarihAraligi:
            // One line per night, each on its own night, so the end of day finds them and does not
            // charge those nights again.
            for (int i = 0; i < k.GECE; ++i)
                if (odaSatiri(bag, k.ID, dept, k.RGTAR.addDays(i)))
                    reddet(oncedenIslenmis(k, false));
            for (int i = 0; i < k.GECE; ++i)
                FolyoSatiriEkle(bag, odaSatiriHazirla(k, dept, isaretli, k.RGTAR.addDays(i),
                                                      QStringLiteral("Çoklu Folyo İşl."), simdi),
                                simdi);
            break;
        default:
            break;
        }
        AnBakYaz(bag, k.ID);
    });
    if (!tamam)
        return false;
    if (komut == OdaUcretiKomutu::SeciliSatir)
        dm.Uyari(QStringLiteral("Odano : ") + k.ODANO + QStringLiteral("\r\n Yeni Oda Fiyatı İşlenmiştir."));
    else if (baskaFolyo)
        dm.Uyari(islendi(k) + QStringLiteral("\r\n%1 Nolu Folyoya İşlendi").arg(baskaFolyo));
    else
        dm.Uyari(islendi(k));
    return true;
}
