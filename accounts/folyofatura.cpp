/*
 * Turns a folio invoice command and a snapshot of the folio window into what a new invoice window
 * needs. FolyoFaturaSerbest decides whether the command may run and FolyoFaturaSorusu gives its
 * question. FolyoFaturaHazirla builds a FolyoFaturaHazirligi from three things: the buyer, the
 * split handed-over amount, and the texts for the note, description, cash desk and title. The
 * buyer comes from the CARILER row for account commands and from the stay's own fields otherwise.
 * FolyoFaturaPenceresiHazirla writes that value into a created TFEFaturaIsl in a fixed order.
 * KaydedilenFaturaNo reads the number back only when the window holds a saved invoice.
 */
#include "accounts/folyofatura.h"

#include "accounts/efaturaisl.h"
#include "hotel/dms.h"
#include "hotel/programtarihi.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>

using kp::Para;
using K = FolyoFaturaKomutu;

namespace {

// Who receives the invoice: the stay's current account (read from CARILER), the guest named on the
// stay, or the stay's taxpayer number, which the invoice window then queries.
enum class Alici { Cari, Misafir, Vkn };

// Every command not named here falls to the guest, including DeptTutarFaturala and ParaFaturala.
// Only the two Cari commands read CARILER, and only the two Vkn commands hand a number over for
// querying.
Alici aliciTuru(K k) {
    switch (k) {
    case K::CariFaturaKes:
    case K::CariTutarFaturala:
        return Alici::Cari;
    case K::VknTutarFaturala:
    case K::VknIcerikIsimFat:
        return Alici::Vkn;
    default:
        return Alici::Misafir;
    }
}

// Reads one column of the current row by its name, as text.
QString metin(const QSqlQuery& q, const char* ad) { return q.value(QString::fromLatin1(ad)).toString(); }

} // namespace

// The checks run in the header's order and the first one that fails returns false. Every command
// needs the EKLE right. An empty satirId means no selected line and an empty ID means no stay, so
// TutarFaturala with a stay but no selected line is refused. A value outside the enum falls past
// the switch to false.
bool FolyoFaturaSerbest(K komut, const FolyoFaturaKaynagi& k, const tkullanici& u) {
    if (!u.EKLE)
        return false;
    const bool satir = !k.satirId.isEmpty();
    const bool konaklama = !k.ID.isEmpty();
    switch (komut) {
    case K::CariFaturaKes:
    case K::CariTutarFaturala:
        return k.konaklamaFolyosu && !k.CARIKODU.isEmpty();
    case K::KonaklayanaFaturaKes:
        // The guest command is refused only when ODEYEN is exactly ACENTA; any other payer text
        // passes.
        return konaklama && k.ODEYEN != QLatin1String("ACENTA");
    case K::TutarFaturala:
    case K::DeptTutarFaturala:
    case K::ParaFaturala:
        return satir && konaklama;
    case K::IcerikIsimFat:
        return k.konaklamaFolyosu && konaklama;
    case K::VknTutarFaturala:
        // MKODU carries the stay's taxpayer number here, so it must be non-empty, as for
        // VknIcerikIsimFat below.
        return !k.MKODU.isEmpty() && satir && konaklama;
    case K::VknIcerikIsimFat:
        return k.konaklamaFolyosu && konaklama && !k.MKODU.isEmpty();
    }
    return false;
}

QString FolyoFaturaSorusu(K komut) {
    switch (komut) {
    case K::CariFaturaKes: return QStringLiteral("Cari Karta Fatura\r\nFatura Kesilsinmi");
    case K::CariTutarFaturala: return QStringLiteral("Cari Karta Fatura\r\nFatura Kesilsin mi");
    case K::KonaklayanaFaturaKes: return QStringLiteral("e-Arsiv Fatura\r\nKonaklamaya e-Arsiv Fatura Kesilsinmi");
    case K::TutarFaturala: return QStringLiteral("e-Arsiv Fatura\r\nFatura Kesilsinmi");
    case K::IcerikIsimFat: return QStringLiteral("Konaklama Ücreti e-Arsiv Fatura\r\nKonaklamaya Ücretine Fatura Kesilsin mi");
    case K::VknTutarFaturala: return QStringLiteral("VKN Fatura\r\nFatura Kesilsinmi");
    case K::VknIcerikIsimFat: return QStringLiteral("Konaklama Ücreti VKN Fatura\r\nKonaklamaya Ücretine Fatura Kesilsin mi");
    case K::DeptTutarFaturala: return QStringLiteral("Departman e-Arsiv Fatura\r\nFatura Kesilsin mi?");
    case K::ParaFaturala: return QStringLiteral("e-Arsiv Fatura\r\nFatura Kesilsinmi");
    }
    return {};
}

// Form 'A' gives the dates, the room and the user. Form 'B' adds the UYE value after a slash and
// the line's department name as payment type. Any other character, used as 'C', gives the room
// (spelled "Oda No") and the payment type without UYE. A login of "admin" ends the note with "
// Kul; adm".
QString FolyoFaturaNotu(char form, const FolyoFaturaKaynagi& k) {
    const QString tarihler = KisaTarih(k.RGTAR) + QStringLiteral(" / ") + KisaTarih(k.RCITAR);
    const QString kul = QStringLiteral(" Kul; ") + k.kullanici.left(3);
    if (form == 'A')
        return tarihler + QStringLiteral(" Oda no:") + k.ODANO + kul;
    if (form == 'B')
        return tarihler + QStringLiteral(" Oda no:") + k.ODANO + QLatin1Char('/') + k.UYE + QStringLiteral(" Ödeme Tipi:") +
               k.satirDeptAdi + kul;
    return tarihler + QStringLiteral(" Oda No:") + k.ODANO + QStringLiteral(" Ödeme Tipi:") + k.satirDeptAdi + kul;
}

// Starts from the code itself and AYIR "C", so an unknown code still returns a buyer that carries
// the code. A found row overwrites the code and fills the rest, and only the first row read is
// used. Senaryo is always TEMELFATURA here; FolyoFaturaHazirla picks its own scenario from the
// EFatura flag.
FaturaAlici CariFaturaAlicisi(kp::db::Connection& bag, const QString& mkodu, QString* efatura) {
    FaturaAlici a;
    a.MKODU = a.CARIKODU = mkodu;
    a.AYIR = QStringLiteral("C");
    QSqlQuery q = bag.select(QStringLiteral("SELECT * FROM CARILER WHERE MKODU = :K"), {{QStringLiteral("K"), mkodu}});
    if (q.next()) {
        a.AliciVKN = metin(q, "VergiNo");
        a.AliciMail = metin(q, "EFaturaMail");
        a.MKODU = a.CARIKODU = metin(q, "MKODU");
        a.Adres = metin(q, "Adres");
        a.VergiDairesi = metin(q, "VergiDaire");
        a.Unvan = metin(q, "Unvan");
        a.MersisNo = metin(q, "MersisNo");
        a.TicaretSicilNo = metin(q, "TicaretSicilNo");
        a.CountryCode = metin(q, "CountryCode");
        a.CountryName = metin(q, "CountryName");
        a.ParaBirimiCode = metin(q, "ParaBirimiCode");
        a.ParaBirimiName = metin(q, "ParaBirimiName");
        a.Adi = metin(q, "Adi");
        a.Soyadi = metin(q, "Soyadi");
        a.EFatura = metin(q, "EFatura");
        a.WebSite = metin(q, "WebSite");
        a.Il = metin(q, "Il");
        a.Ilce = metin(q, "ILCEIL");
        a.MukTipi = metin(q, "MukTipi");
    }
    a.Senaryo = QStringLiteral("TEMELFATURA");
    // The caller gets the account's EFatura flag without a second read; it stays empty for an
    // unknown code.
    if (efatura)
        *efatura = a.EFatura;
    return a;
}

// Works in two passes: the buyer by recipient kind, then the amounts and texts by command. The two
// conditions at the end fill the shared defaults, so each case sets only what differs.
FolyoFaturaHazirligi FolyoFaturaHazirla(kp::db::Connection& bag, K komut, const FolyoFaturaKaynagi& k) {
    FolyoFaturaHazirligi h;
    const QString mTipi = QStringLiteral("M.Tipi: ") + k.UYE;
    switch (aliciTuru(komut)) {
    case Alici::Cari: {
        QString ef;
        h.alici = CariFaturaAlicisi(bag, k.CARIKODU, &ef);
        h.efatura = ef;
        // Only the flag "1" selects TEMELFATURA; "0", empty or any other value gives EARSIVFATURA.
        h.senaryo = ef == QLatin1String("1") ? QStringLiteral("TEMELFATURA") : QStringLiteral("EARSIVFATURA");
        break;
    }
    case Alici::Misafir:
    case Alici::Vkn: {
        // Guest and taxpayer buyers share one shape. Only the guest gets the mail, the split name
        // and the identity number. Only the taxpayer buyer sets the number and asks the window to
        // query it.
        const bool misafir = aliciTuru(komut) == Alici::Misafir;
        FaturaAlici& a = h.alici;
        a.AliciMail = misafir ? k.MAIL : QString();
        a.MKODU = k.ID;
        a.CARIKODU = k.CARIKODU;
        a.Adres = k.ADRES;
        a.CountryCode = QStringLiteral("TR");
        a.CountryName = QStringLiteral("Türkiye");
        a.Senaryo = QStringLiteral("EARSIVFATURA");
        a.ParaBirimiCode = a.ParaBirimiName = QStringLiteral("TL");
        if (misafir) {
            // FaturaIsimBol splits the stay's single name field into first name and surname for
            // the buyer.
            const AdSoyad ad = FaturaIsimBol(k.ADSOYADI);
            a.Adi = ad.adi;
            a.Soyadi = ad.soyadi;
            a.TcKimlikNo = k.TCKIMLIK;
        }
        a.EFatura = QStringLiteral("0");
        a.AYIR = QStringLiteral("M");
        a.Il = k.IL;
        a.Ilce = k.ILCE;
        a.MukTipi = QStringLiteral("e-Arsiv");
        if (!misafir) {
            h.vkn = k.MKODU;
            h.sorgu = true;
        }
        break;
    }
    }

    // The amount handed over, split at the rates of its department.
    auto aktar = [&](const Para& brut, const QString& dept, const QString& aciklama) {
        h.deptKodu = dept;
        h.aktarimVar = true;
        h.aktarimAciklama = aciklama;
        // Each call overwrites all four fields, and every command calls this at most once, so a
        // command's amounts are never mixed with another's.
        h.ayrim = FaturaAyrimi(brut, DepartmanOranlari(bag, dept));
    };
    // Two spellings of the handed-over description. The upper-case one is used by
    // CariTutarFaturala, TutarFaturala and ParaFaturala; the mixed-case one by VknTutarFaturala
    // and DeptTutarFaturala.
    const QString ust = QStringLiteral("KONAKLAMA BEDELİ"), alt = QStringLiteral("Konaklama Bedeli");
    switch (komut) {
    case K::CariFaturaKes:
        h.not_ = FolyoFaturaNotu('A', k);
        break;
    case K::CariTutarFaturala:
        aktar(k.satirBorc, QStringLiteral("01"), ust);
        h.not_ = FolyoFaturaNotu('B', k);
        h.aciklama = k.satirDeptAdi + QStringLiteral(" - ") + mTipi;
        h.kasa = k.satirDeptAdi;
        break;
    case K::KonaklayanaFaturaKes:
        h.not_ = FolyoFaturaNotu('A', k);
        h.aciklama = QStringLiteral(" ") + mTipi;
        h.unvan = k.ADSOYADI;
        h.trzmOranKutu = QStringLiteral("2");
        break;
    case K::TutarFaturala:
        aktar(k.satirBorc, QStringLiteral("01"), ust);
        h.aciklama = k.satirDeptAdi + QStringLiteral(" - ") + mTipi;
        h.unvan = k.ADSOYADI;
        break;
    case K::IcerikIsimFat:
    case K::VknIcerikIsimFat:
        // The per-person commands hand over no amount: aktarimVar stays false and only the stay
        // number is passed on for the window's per-person fill.
        h.aktarimFolyoNo = k.ID;
        h.isimDoldur = true;
        h.aciklama = k.satirDeptAdi + QStringLiteral("  - ") + mTipi;
        // Only the guest variant sets the title; the taxpayer variant leaves it to the taxpayer
        // query.
        if (komut == K::IcerikIsimFat)
            h.unvan = k.ADSOYADI;
        break;
    case K::VknTutarFaturala:
        aktar(k.satirBorc, QStringLiteral("01"), alt);
        h.aciklama = k.satirDeptAdi + QStringLiteral(" - ") + mTipi;
        break;
    case K::DeptTutarFaturala: {
        // A non-numeric stay number gives 0. The total covers every BORC of the selected line's
        // department on this stay, not only the selected line. Its rates come from that department
        // instead of "01".
        qint64 folyo = k.ID.toLongLong();
        const Para toplam = Para::fromVariant(bag.scalar(
            QStringLiteral("SELECT SUM(BORC) FROM FOLYOISL WHERE FOLYONO = :F AND DEPT = :D"),
            {{QStringLiteral("F"), folyo}, {QStringLiteral("D"), k.satirDept}}));
        aktar(toplam, k.satirDept, alt);
        h.aciklama = k.satirDeptAdi + QStringLiteral(" - ") + mTipi;
        h.unvan = k.ADSOYADI;
        h.trzmOranKutu = QStringLiteral("2");
        break;
    }
    case K::ParaFaturala:
        aktar(k.alinanPara, QStringLiteral("01"), ust);
        h.aciklama = k.satirDeptAdi + QStringLiteral(" -  ") + mTipi;
        h.unvan = k.ADSOYADI;
        break;
    }
    // Commands without a note of their own get form 'C'. CariTutarFaturala keeps its 'B', and the
    // two plain "Fatura Kes" commands keep 'A'.
    if (komut != K::CariFaturaKes && komut != K::CariTutarFaturala && komut != K::KonaklayanaFaturaKes)
        h.not_ = FolyoFaturaNotu('C', k);
    // Every command except the two plain "Fatura Kes" ones sets the cash desk to the line's
    // department name and asks for the saved number to be written back. CariTutarFaturala sets the
    // same desk twice.
    if (komut != K::CariFaturaKes && komut != K::KonaklayanaFaturaKes) {
        h.kasa = k.satirDeptAdi;
        h.faturaNoBulYaz = true;
    }
    return h;
}

// The amounts go in first. The cash desks (departments with ISLEMTURU 3) are listed before any
// desk name is chosen. Then come the new-invoice reset and the buyer, and the boxes from h are
// written last, so their values are the ones left. Each empty value is skipped, so the prepared
// content stands.
void FolyoFaturaPenceresiHazirla(TFEFaturaIsl& f, const FolyoFaturaHazirligi& h) {
    f.AktarimVar = h.aktarimVar;
    f.AktarimAciklama = h.aktarimAciklama;
    f.AktarimBrut = h.ayrim.brut;
    f.AktarimNet = h.ayrim.net;
    f.AktarimKDV = h.ayrim.kdv;
    f.AktarimTRZMTutar = h.ayrim.trzm;
    f.AktarimTRZMOran = h.ayrim.trzmOran;
    f.AktarimFolyoNo = h.aktarimFolyoNo;
    f.AktarimDeptKodu = h.deptKodu;
    // Reads through DMSTOK's connection, not one handed in. setCurrentText on the desk box later
    // only picks a name present in this list.
    QSqlQuery q = DMSTOK->bag->select(QStringLiteral("SELECT ADI FROM DEPART WHERE ISLEMTURU = 3 ORDER BY ID"));
    while (q.next())
        f.TXTKASA->addItem(q.value(0).toString());
    f.TXTEFatura->setText(h.efatura);
    f.B_YENIClick();
    f.FaturaBilgisiYaz(h.alici);
    if (!h.senaryo.isEmpty())
        f.TXTSenaryo->setText(h.senaryo);
    if (!h.not_.isEmpty())
        f.TXTNote->setText(h.not_);
    if (!h.aciklama.isEmpty())
        f.TXTACIKLAMA->setText(h.aciklama.left(50));
    if (!h.kasa.isEmpty())
        f.TXTKASA->setCurrentText(h.kasa);
    if (!h.unvan.isEmpty())
        f.txtUnvan->setText(h.unvan);
    if (!h.vkn.isEmpty())
        f.txtAliciVKN->setText(h.vkn);
    if (!h.trzmOranKutu.isEmpty())
        f.TXTTRZMORAN->setText(h.trzmOranKutu);
    // The taxpayer query runs before the next-number button, as the header's order gives.
    if (h.sorgu) {
        f.btnEFaturaSorguClick();
        f.AdvGlowButton1Click();
    }
    if (h.isimDoldur)
        f.BtnIsimDoldurClick();
}

// Returns the number box only when the window is out of new mode and holds a record id above 0.
QString KaydedilenFaturaNo(const TFEFaturaIsl& f) {
    return !f.YeniMod() && f.KayitId() > 0 ? f.txtFaturaNo->text() : QString();
}
