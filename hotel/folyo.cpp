/*
 * Folio-line services built on one connection: folio balances and their labels, inserting a line
 * cut to the table's column widths, a labelled dump of a line, finding a stay's room lines through
 * their note marks, department lookups with an optional shared lock, and refunding or deleting a
 * line. Refund and delete share one order: onKontrol reads the line unlocked and warns, the user
 * is asked, then inside IslemYap kilitleVeDenetle locks the program date, the owning stays and the
 * line and repeats the checks. Only after that is the line changed, the change logged and AnBakYaz
 * run so the stay's stored balance follows the lines.
 */
#include "hotel/folyo.h"

#include "platform/db/dberror.h"
#include "platform/db/dialect.h"
#include "hotel/ayar.h"
#include "hotel/dms.h"
#include "hotel/oturum.h"
#include "hotel/konakhizmet.h"
#include "hotel/programtarihi.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <stdexcept>

using kp::Para;
using kp::db::Connection;
using kp::db::Params;

namespace {

// Runs a single-value sum and brings it to two decimal places, so every total handed out here is
// already at kuruş precision.
Para toplam(Connection& bag, const QString& sql, const Params& p) {
    return Para::fromVariant(bag.scalar(sql, p)).rounded(2);
}

// Column widths of FOLYOISL's texts.
constexpr int kRecidEn = 20, kKisinoEn = 1, kDeptEn = 20, kEnoEn = 50, kNoteEn = 100,
              kIadeEn = 1, kKullaniciEn = 20, kEkbilgiEn = 50, kGelirEn = 20;

// A null stays null, so the column is written as NULL rather than as an empty text; any other
// value is cut to the column width, e.g. a 25-character RECID keeps its first 20.
QVariant kes(const QVariant& v, int en) {
    if (v.isNull())
        return v;
    return v.toString().left(en);
}

} // namespace

// The folio's balance: the sum of its lines.
const QString kKalanSql = QStringLiteral("SELECT SUM(BORC) FROM FOLYOISL WHERE FOLYONO = :F");

// Counts every payer's lines; AcentaKALAN below counts only the agency's 'A' lines.
Para KALAN(Connection& bag, qint64 folyoNo) {
    return toplam(bag, kKalanSql, {{QStringLiteral("F"), folyoNo}});
}

Para AcentaKALAN(Connection& bag, qint64 folyoNo) {
    return toplam(bag,
                  QStringLiteral("SELECT SUM(BORC) FROM FOLYOISL WHERE KISINO = 'A' AND FOLYONO = :F"),
                  {{QStringLiteral("F"), folyoNo}});
}

// Zero to the kuruş reads "Bakiye Yok", a negative balance reads as the guest's debt and a
// positive one as the guest's credit; the entry dialog only words them differently.
QString BakiyeEtiketi(const Para& kalan, BakiyeYeri yer) {
    const bool dialog = yer == BakiyeYeri::GirisDialogu;
    if (kalan.isZeroKurus())
        return QStringLiteral("Bakiye Yok");
    if (kalan < Para())
        return dialog ? QStringLiteral("Borç : ") : QStringLiteral("Müşteri Borçlu:");
    return dialog ? QStringLiteral("Alacak : ") : QStringLiteral("Müşteri Alacak:");
}

// An amount that is zero to the kuruş is printed from a plain zero Para, not from its own
// rounding; anything else is rounded to two places and suffixed " TL".
QString BakiyeTutari(const Para& kalan) {
    const Para k = kalan.isZeroKurus() ? Para() : kalan.rounded(2);
    return k.toString(2) + QStringLiteral(" TL");
}

// An invalid line date never counts as the day's line, even when the program date is invalid too.
bool GunlukSatir(const QDate& satirTarihi, const QDate& programTarihi) {
    return satirTarihi.isValid() && satirTarihi == programTarihi;
}

// Folio number 0 means there is no stay row to update, so nothing is written.
void AnBakYaz(Connection& bag, qint64 folyoNo) {
    if (folyoNo == 0)
        return;
    // The stay row first: a desk posting to the same folio at the same moment waits here, so the
    // sum below sees its committed line.
    bag.scalar(QStringLiteral("SELECT ID FROM REZERVAS WHERE ID = :F") + bag.dialect().forUpdate(),
               {{QStringLiteral("F"), folyoNo}});
    // Summed after the stay row is locked, so the total includes a concurrent posting that
    // committed first.
    const Para k = KALAN(bag, folyoNo);
    // AN_BAK holds the same two-place figure KALAN returns.
    bag.exec(QStringLiteral("UPDATE REZERVAS SET AN_BAK = :K WHERE ID = :F"),
             {{QStringLiteral("K"), k.toVariant(2)}, {QStringLiteral("F"), folyoNo}});
}

// With an empty code the message starts directly at the text, with no leading space.
QString DepartmanYokMesaji(const QString& kodu) {
    return (kodu.isEmpty() ? QString() : kodu + QLatin1Char(' ')) + QStringLiteral("Kodlu departman bulunamadı.");
}

// The department is locked first, so a missing code throws before anything is inserted. SAAT falls
// back to `simdi`, while TTARIH and TSAAT always come from it; YIYECEK and ICECEK are written as
// 0; texts are cut to their column widths. Returns the new line's ID.
qint64 FolyoSatiriEkle(Connection& bag, const FolyoSatiri& s, const QDateTime& simdi) {
    // The department stays as it is until the line's transaction ends (SatirDepartmaniTut).
    SatirDepartmaniTut(bag, s.DEPT.left(kDeptEn));
    return bag.insertReturningId(
        QStringLiteral("INSERT INTO FOLYOISL (FOLYONO, TARIH, SAAT, RECID, KISINO, DEPT, ENO, NOTE, "
                       "YIYECEK, ICECEK, BORC, ADISYON, IADE, TTARIH, TSAAT, IT, KULLANICI, EKBILGI, "
                       "GELIR) VALUES (:FOLYONO, :TARIH, :SAAT, :RECID, :KISINO, :DEPT, :ENO, :NOTE, "
                       "0, 0, :BORC, :ADISYON, :IADE, :TTARIH, :TSAAT, :IT, :KULLANICI, :EKBILGI, "
                       ":GELIR) RETURNING ID"),
        {{QStringLiteral("FOLYONO"), s.FOLYONO},
         {QStringLiteral("TARIH"), s.TARIH},
         {QStringLiteral("SAAT"), s.SAAT.isValid() ? QVariant(s.SAAT) : QVariant(simdi)},
         {QStringLiteral("RECID"), kes(s.RECID, kRecidEn)},
         {QStringLiteral("KISINO"), s.KISINO.left(kKisinoEn)},
         {QStringLiteral("DEPT"), s.DEPT.left(kDeptEn)},
         {QStringLiteral("ENO"), s.ENO.left(kEnoEn)},
         {QStringLiteral("NOTE"), s.NOTE.left(kNoteEn)},
         {QStringLiteral("BORC"), s.BORC.rounded(2).toVariant(2)},
         {QStringLiteral("ADISYON"), s.ADISYON},
         {QStringLiteral("IADE"), s.IADE.left(kIadeEn)},
         {QStringLiteral("TTARIH"), simdi.date()},
         {QStringLiteral("TSAAT"), simdi},
         {QStringLiteral("IT"), s.IT},
         {QStringLiteral("KULLANICI"), s.KULLANICI.left(kKullaniciEn)},
         {QStringLiteral("EKBILGI"), kes(s.EKBILGI, kEkbilgiEn)},
         {QStringLiteral("GELIR"), kes(s.GELIR, kGelirEn)}});
}

QString FolyoKayitDokumu(Connection& bag, qint64 id) {
    // Fixes both the order of the dump and its labels; columns outside this list are not printed.
    static const QList<QPair<QString, QString>> etiketler = {
        {QStringLiteral("FOLYONO"), QStringLiteral("FOLYONO:")},
        {QStringLiteral("TARIH"), QStringLiteral("TARIH  :")},
        {QStringLiteral("SAAT"), QStringLiteral("SAAT   :")},
        {QStringLiteral("ID"), QStringLiteral(" ID    :")},
        {QStringLiteral("RECID"), QStringLiteral("RECID  :")},
        {QStringLiteral("KISINO"), QStringLiteral("KISINO :")},
        {QStringLiteral("DEPT"), QStringLiteral("DEPT   :")},
        {QStringLiteral("ENO"), QStringLiteral("ENO    :")},
        {QStringLiteral("NOTE"), QStringLiteral("NOTE   :")},
        {QStringLiteral("YIYECEK"), QStringLiteral("YIYECEK:")},
        {QStringLiteral("ICECEK"), QStringLiteral("ICECEK :")},
        {QStringLiteral("BORC"), QStringLiteral("BORC   :")},
        {QStringLiteral("ADISYON"), QStringLiteral("ADISYON:")},
        {QStringLiteral("IADE"), QStringLiteral("IADE   :")},
        {QStringLiteral("TTARIH"), QStringLiteral("TTARIH :")},
        {QStringLiteral("TSAAT"), QStringLiteral("TSAAT  :")},
        {QStringLiteral("IT"), QStringLiteral("IT     :")},
        {QStringLiteral("KULLANICI"), QStringLiteral("KULLANICI:")},
        {QStringLiteral("EKBILGI"), QStringLiteral("EKBILGI:")},
        {QStringLiteral("GELIR"), QStringLiteral("GELIR  :")},
    };
    QSqlQuery q = bag.select(QStringLiteral("SELECT * FROM FOLYOISL WHERE ID = :ID"),
                             {{QStringLiteral("ID"), id}});
    // An unknown ID gives an empty string, not a dump.
    if (!q.next())
        return {};
    const QSqlRecord r = q.record();
    const auto& d = bag.dialect();
    QList<QPair<QString, QVariant>> satirlar;
    for (const auto& [kolon, etiket] : etiketler) {
        QVariant v = r.value(kolon);
        // Date and time columns go through the dialect so they print the same whatever the
        // database stores; money columns become Para, with NULL left as it is.
        if (kolon == QLatin1String("TARIH") || kolon == QLatin1String("TTARIH"))
            v = d.fromDb(v, kp::db::ValueKind::Date);
        else if (kolon == QLatin1String("SAAT") || kolon == QLatin1String("TSAAT"))
            v = d.fromDb(v, kp::db::ValueKind::DateTime);
        else if (kolon == QLatin1String("BORC") || kolon == QLatin1String("YIYECEK") ||
                 kolon == QLatin1String("ICECEK"))
            v = v.isNull() ? v : QVariant::fromValue(Para::fromVariant(v));
        satirlar.append({etiket, v});
    }
    return KayitDokumu(satirlar) + QLatin1Char('\n');
}

namespace {
// Checked in this order; the first prefix a note starts with decides.
const QString OdaNotuOnekleri[] = {QStringLiteral("F.No;"), QStringLiteral("FişNo;")};
}

// Reads the stay number right after the mark and up to the first space. For example "F.No;123
// /OdaNo:101" gives "123" and so 123. A note without either mark, a number that does not parse, or
// one that is zero or negative gives 0.
qint64 OdaNotuKonaklamasi(const QString& note) {
    for (const QString& onek : OdaNotuOnekleri) {
        if (!note.startsWith(onek))
            continue;
        const QString kalan = note.mid(onek.size());
        const qsizetype bosluk = kalan.indexOf(QLatin1Char(' '));
        bool sayi = false;
        const qint64 no = kalan.left(bosluk < 0 ? kalan.size() : bosluk).toLongLong(&sayi);
        return sayi && no > 0 ? no : 0;
    }
    return 0;
}

// A stay named in the note wins over the folio holding the line: a line on folio 456 whose note
// starts "F.No;123" belongs to 123.
qint64 OdaSatiriSahibi(const QString& note, qint64 folyoNo) {
    const qint64 no = OdaNotuKonaklamasi(note);
    return no > 0 ? no : folyoNo;
}

// The LIKE filter is wider than the match it serves: for stay 123, "F.No;1234" also matches
// "F.No;123…", but OdaSatiriSahibi reads 1234 and drops it. A line on the stay's own folio whose
// note names another stay is dropped the same way. IDs come back in ascending order.
QList<qint64> KonaklamaninOdaSatirlari(Connection& bag, qint64 konaklama, const QString& dept, const QDate& tarih) {
    // The lines of the folio and those whose note starts with one of the stay's marks; the note
    // then decides.
    Params p{{QStringLiteral("F"), konaklama}, {QStringLiteral("D"), dept}, {QStringLiteral("T"), tarih}};
    QStringList notlar;
    int i = 0;
    for (const QString& onek : OdaNotuOnekleri) {
        const QString ad = QStringLiteral("N%1").arg(i++);
        // Each mark gets its own parameter (N0, N1, …) holding the mark and stay number as a LIKE
        // prefix pattern.
        p.set(ad, kp::db::likePrefix(onek + QString::number(konaklama)));
        notlar << QStringLiteral("NOTE LIKE :%1 ESCAPE '\\'").arg(ad);
    }
    QSqlQuery q = bag.select(QStringLiteral("SELECT ID, FOLYONO, NOTE FROM FOLYOISL WHERE TARIH = :T AND DEPT = :D"
                                            " AND (FOLYONO = :F OR ") +
                                 notlar.join(QStringLiteral(" OR ")) + QStringLiteral(") ORDER BY ID"),
                             p);
    QList<qint64> l;
    while (q.next())
        if (OdaSatiriSahibi(q.value(2).toString(), q.value(1).toLongLong()) == konaklama)
            l << q.value(0).toLongLong();
    return l;
}

namespace {
// No row gives an invalid QVariant, while a NULL TUR gives an empty string, so callers can tell a
// missing department from one without a type. `kilit` is appended as the row-lock clause.
QVariant departmanTuruOku(Connection& bag, const QString& kodu, const QString& kilit) {
    QSqlQuery q = bag.select(QStringLiteral("SELECT TUR FROM DEPART WHERE KODU = :K") + kilit,
                             {{QStringLiteral("K"), kodu}});
    if (!q.next())
        return {};
    return q.value(0).isNull() ? QVariant(QString()) : q.value(0);
}
} // namespace

QVariant DepartmanTuru(Connection& bag, const QString& kodu) {
    return departmanTuruOku(bag, kodu, QString());
}

// The shared lock lasts until the transaction ends, so a rename or delete of the department waits
// for it.
QVariant DepartmanTut(Connection& bag, const QString& kodu) {
    return departmanTuruOku(bag, kodu, bag.dialect().forShare());
}

// Throws for a missing department and returns its type, empty when TUR is NULL.
QString SatirDepartmaniTut(Connection& bag, const QString& kodu) {
    const QVariant tur = DepartmanTut(bag, kodu);
    if (!tur.isValid())
        throw IslemReddi(DepartmanYokMesaji(kodu));
    return tur.toString();
}

namespace {

// The line, locked for the rest of the transaction; `var` false when it is gone.
bool satirKilitle(Connection& bag, qint64 id, KilitliFolyoSatiri& s) {
    QSqlQuery q = bag.select(QStringLiteral("SELECT FOLYONO, TARIH, BORC, IADE FROM FOLYOISL WHERE ID = :ID") +
                                 bag.dialect().forUpdate(),
                             {{QStringLiteral("ID"), id}});
    if (!q.next())
        return false;
    s.folyoNo = q.value(0).toLongLong();
    s.tarih = TarihDegeri(q.value(1));
    s.borc = Para::fromVariant(q.value(2));
    s.iade = q.value(3).toString();
    return true;
}

} // namespace

// When an owner check or an expected folio (`bulundugu` ≥ 0) is given, the line's folio is read
// first without a lock; a vanished line gives the deleted-row message. Then the stays are locked,
// then the line, and the folio is compared again.
KilitliFolyoSatiri FolyoSatiriniKilitle(Connection& bag, qint64 id, const FolyoSatiriDegisikligi& d) {
    // A line that no longer stands where the command found it: a folio whose stay has left says
    // so, any other says the line changed.
    const auto baskaFolyoda = [&](qint64 folyo) {
        // The owner check's own refusal text is preferred; when it has none, the generic
        // changed-row message is used.
        if (d.sahibi && folyo != 0)
            if (const QString red = d.sahibi(bag, folyo, false); !red.isEmpty())
                return IslemReddi(red);
        return IslemReddi(kp::db::ChangedRowMessage);
    };
    const bool yerBakilir = d.sahibi || d.bulundugu >= 0;
    qint64 folyo = 0;
    if (yerBakilir) {
        const QVariant v = bag.scalar(QStringLiteral("SELECT FOLYONO FROM FOLYOISL WHERE ID = :ID"),
                                      {{QStringLiteral("ID"), id}});
        if (v.isNull())
            throw IslemReddi(kp::db::DeletedRowMessage);
        folyo = v.toLongLong();
        if (d.bulundugu >= 0 && folyo != d.bulundugu)
            throw baskaFolyoda(folyo);
    }
    if (d.sahibi) {
        // The stays before the line, in ID order: a transfer between the same two folios takes
        // them in that order too, so neither waits for the other.
        QList<qint64> konaklamalar;
        if (folyo != 0)
            konaklamalar << folyo;
        // The target stay is added only when it differs from the current one, so no stay is
        // checked twice.
        if (d.yeni > 0 && d.yeni != folyo)
            konaklamalar << d.yeni;
        // For example, with folio 900 and target 500 the stays are taken as 500, then 900.
        std::sort(konaklamalar.begin(), konaklamalar.end());
        for (const qint64 k : konaklamalar)
            if (const QString red = d.sahibi(bag, k, true); !red.isEmpty())
                throw IslemReddi(red);
    }
    KilitliFolyoSatiri s;
    if (!satirKilitle(bag, id, s))
        throw IslemReddi(kp::db::DeletedRowMessage);
    // Moved between the look and the lock.
    if (yerBakilir && s.folyoNo != folyo)
        throw d.bulundugu >= 0 ? baskaFolyoda(s.folyoNo) : IslemReddi(kp::db::ChangedRowMessage);
    return s;
}

namespace {

// Inside the transaction: the program date read with its lock before the line is locked (an
// end of day at another desk has closed the line's day already or waits until the line is
// written), the line taken through FolyoSatiriniKilitle (with `sahibi`, the stay whose folio
// holds it locked and judged) and the checks made again (another desk may have changed it, or
// the end of day moved the program date, since the question).
KilitliFolyoSatiri kilitleVeDenetle(Connection& bag, qint64 id, bool iadeMi,
                                    const QString& tarihMesaji = TarihFarkliMesaji,
                                    const FolyoSahibiDenetimi& sahibi = {}) {
    // Takes the program-date lock before the line lock, the same order an end of day uses.
    const QDate program = ProgramTarihiKilitle(bag);
    FolyoSatiriDegisikligi d;
    d.sahibi = sahibi;
    const KilitliFolyoSatiri s = FolyoSatiriniKilitle(bag, id, d);
    if (!TarihKontrol(s.tarih, program))
        throw IslemReddi(tarihMesaji);
    // IADE 'E' marks a line refunded already; a second refund is refused.
    if (iadeMi && s.iade == QLatin1String("E"))
        throw IslemReddi(ZatenIadeMesaji);
    return s;
}

// Reads the line before any question: the refusal a user should see without being asked.
bool onKontrol(TDMSTOK& dm, qint64 id, bool iadeMi, const QString& tarihMesaji = TarihFarkliMesaji,
               const FolyoSahibiDenetimi& sahibi = {}) {
    // Read without a lock and without BORC; only the checks that warn the user need these fields.
    KilitliFolyoSatiri s;
    {
        QSqlQuery q = dm.bag->select(
            QStringLiteral("SELECT FOLYONO, TARIH, BORC, IADE FROM FOLYOISL WHERE ID = :ID"),
            {{QStringLiteral("ID"), id}});
        // A line that is already gone returns false with no warning.
        if (!q.next())
            return false;
        s.folyoNo = q.value(0).toLongLong();
        s.tarih = TarihDegeri(q.value(1));
        s.iade = q.value(3).toString();
    }
    if (sahibi && s.folyoNo != 0)
        if (const QString red = sahibi(*dm.bag, s.folyoNo, false); !red.isEmpty()) {
            dm.Uyari(red);
            return false;
        }
    if (!TarihKontrol(s.tarih, ProgramTarihi(*dm.bag))) {
        dm.Uyari(tarihMesaji);
        return false;
    }
    if (iadeMi && s.iade == QLatin1String("E")) {
        dm.Uyari(ZatenIadeMesaji);
        return false;
    }
    return true;
}

} // namespace

// Refunding negates the amount and sets IADE to 'E', e.g. BORC 150 becomes -150. The amount used
// is the one read under lock, not the one shown when the question was asked.
bool FolyoSatiriIadeEt(TDMSTOK& dm, qint64 id, const FolyoSahibiDenetimi& sahibi) {
    if (!onKontrol(dm, id, true, TarihFarkliMesaji, sahibi))
        return false;
    if (!dm.Onay(IadeSorusu))
        return false;
    return dm.IslemYap([&] {
        Connection& bag = *dm.bag;
        const KilitliFolyoSatiri s = kilitleVeDenetle(bag, id, true, TarihFarkliMesaji, sahibi);
        const QDateTime simdi = QDateTime::currentDateTime();
        const Para yeni = -s.borc;
        bag.exec(QStringLiteral("UPDATE FOLYOISL SET BORC = :B, IADE = 'E', TTARIH = :TT, TSAAT = :TS "
                                "WHERE ID = :ID"),
                 {{QStringLiteral("B"), yeni.rounded(2).toVariant(2)},
                  {QStringLiteral("TT"), simdi.date()},
                  {QStringLiteral("TS"), simdi},
                  {QStringLiteral("ID"), id}});
        // The log holds both the old and new BORC and IADE values.
        if (dm.LogKaydetAcik()) {
            const QString metin = DegisiklikListesi(
                {{QStringLiteral("BORC"), QVariant::fromValue(s.borc), QVariant::fromValue(yeni)},
                 {QStringLiteral("IADE"), s.iade, QStringLiteral("E")}});
            dm.LogYaz(QString::number(id), QStringLiteral("DUZENLE"), QStringLiteral("FOLYOISL"),
                      oturum().KullaniciAdi(), metin);
        }
        AnBakYaz(bag, s.folyoNo);
    });
}

// Deletes with no question or pre-check; callers that want them go through FolyoSatiriSil. The
// dump is taken before the DELETE, so the log keeps the removed values.
bool FolyoSatiriKaldir(TDMSTOK& dm, qint64 id, const QString& tarihMesaji, const FolyoSahibiDenetimi& sahibi) {
    return dm.IslemYap([&] {
        Connection& bag = *dm.bag;
        const KilitliFolyoSatiri s = kilitleVeDenetle(bag, id, false, tarihMesaji, sahibi);
        const QString dokum = FolyoKayitDokumu(bag, id);
        bag.exec(QStringLiteral("DELETE FROM FOLYOISL WHERE ID = :ID"), {{QStringLiteral("ID"), id}});
        dm.LogYazAciksa(QString::number(id), QStringLiteral("SIL"), QStringLiteral("FOLYOISL"),
                        oturum().AktifKullanici.AdiSoyadi, dokum);
        // Runs after the delete, so the stay's balance no longer includes the line.
        AnBakYaz(bag, s.folyoNo);
    });
}

// A refusal in the pre-check or a declined question returns false before any transaction starts.
bool FolyoSatiriSil(TDMSTOK& dm, qint64 id, const QString& tarihMesaji, const FolyoSahibiDenetimi& sahibi) {
    if (!onKontrol(dm, id, false, tarihMesaji, sahibi))
        return false;
    if (!dm.Onay(SilmeSorusu))
        return false;
    const bool silindi = FolyoSatiriKaldir(dm, id, tarihMesaji, sahibi);
    if (silindi)
        dm.Uyari(QStringLiteral("Evrak Silindi"));
    return silindi;
}

// The one-row derived table LEFT JOINed to REZERVAS always yields a row, so the folio sums come
// back even when the stay row is gone; then the stay columns are NULL. Invoices are matched by
// MKODU against the folio number as text.
FolyoOzeti FolyoOzetiHesapla(Connection& bag, qint64 folyoNo) {
    // One statement: the balance, the payments, the invoices, the companions' room totals and
    // the stay's own figures (none when the stay row is gone).
    QSqlQuery q = bag.select(
        QStringLiteral("SELECT (") + kKalanSql + QStringLiteral("), "
                       "(SELECT SUM(F.BORC) FROM FOLYOISL F INNER JOIN DEPART D ON D.KODU = F.DEPT "
                       "WHERE D.TUR = 'A' AND F.FOLYONO = :F), "
                       "(SELECT SUM(GenelToplam) FROM EFATURA WHERE MKODU = :M AND (AYIR IS NULL OR AYIR <> 'C')), "
                       "(SELECT SUM(TOPODATL) FROM BERABER WHERE RFNO = :F AND DURUM = 'C'), "
                       "R.TOPODATL, R.ODAUCTL, R.ORTAKTOP, R.GECE "
                       "FROM (SELECT 1 AS BIR) K LEFT JOIN REZERVAS R ON R.ID = :F"),
        {{QStringLiteral("F"), folyoNo}, {QStringLiteral("M"), QString::number(folyoNo)}});
    FolyoOzeti o;
    if (!q.next())
        return o;
    const auto para = [&q](int i) { return Para::fromVariant(q.value(i)); };
    o.kalan = para(0).rounded(2);
    o.alinanPara = para(1).rounded(2);
    o.faturaToplam = para(2).rounded(2);
    // Only the sums are rounded; the stay's figures stay at full precision until they are combined
    // below.
    const Para beraber = para(3).rounded(2);
    const Para topOda = para(4), odaUcret = para(5), ortak = para(6);
    const qint64 gece = q.value(7).toLongLong();
    o.odaToplam = (topOda + beraber).rounded(2);
    o.gunluk = (odaUcret + ortak).rounded(2);
    // The shared amount counts once per night. For example ortak 100, gece 3, topOda 600 and
    // beraber 200 give 300 + 600 + 200 = 1100.
    o.genelToplam = (ortak * gece + topOda + beraber).rounded(2);
    return o;
}
