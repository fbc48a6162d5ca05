// Invoices: the header and line records, the invoice number (series + year + running part),
// the line and total computations, the tax split of a gross amount, the per-person lines of a
// stay, the buyer's name split and the save that writes one complete invoice.
//
// An invoice is one EFATURA row and its EFATURAICI rows; the lines point at their header by
// FaturaId (the header's ID as text) and FATURANO (its number). The save is the only writer of
// new invoices and writes header, lines and the VAT per rate in one transaction behind the
// unique index on the number, so a half invoice is never left for the e-invoice client.
#pragma once

#include "platform/db/connection.h"
#include "platform/money/para.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVector>
#include <map>

// --- kinds and states -----------------------------------------------------------------------

inline const QString FaturaYeniDurum = QStringLiteral("GÖNDER");          // saved, not handed over
inline const QString FaturaGonderildi = QStringLiteral("Fatura gonderild"); // confirmed as sent
inline const QString KasaKontrolEt = QStringLiteral("KontrolEt");          // not approved by the cash desk
inline const QString PerakendeTc = QStringLiteral("11111111111");
inline const QString PerakendeTc2 = QStringLiteral("22222222222");
inline constexpr int FaturaYazilanSatirSiniri = 21;   // rows of the grid that an invoice holds

// --- amounts ----------------------------------------------------------------------------------

// a × b × c / bolen, rounded once to four decimals, half to even (the invoice's computations).
kp::Para FaturaCarp(const kp::Para& a, const kp::Para& b, const kp::Para& c, int64_t bolen);

// An amount as a cell of the line grid shows it: decimal comma, no grouping, at most four
// decimals ("107,2727", "2").
QString FaturaHucreMetni(const kp::Para& p);

// One line of the invoice window's grid.
struct FaturaSatiri {
    bool isaretli = false;     // "+" in the first column: the row counts
    QString aciklama;          // description
    kp::Para kdvOran;          // VAT %
    kp::Para adet;             // quantity
    kp::Para brut;             // price as typed (gross, or net when the taxes are not included)
    kp::Para fiyat;            // net unit price
    kp::Para kdvTutar;         // VAT amount
    kp::Para trzOran;          // accommodation tax %
    kp::Para trzTutar;         // accommodation tax amount
    kp::Para tutar;            // net amount
};

// The line computed from its rates, quantity and typed price: the divisor rate is VAT + tax
// when the tax is above 0, else VAT; the net price is the typed price (taxes excluded) or
// price × 100 / (100 + divisor); VAT, tax and amount follow from it. Four decimals each.
void SatirHesapla(FaturaSatiri& s, bool kdvDahil);

// Totals of the marked rows: the four-decimal sums, and the figures stored in the header and
// printed (kuruş), which add up both ways. Each line counts at its amounts rounded to kuruş, as
// the invoice prints it: the net is the sum of the lines' amounts, the accommodation tax and
// the VAT of each rate the sums of their lines' figures. The grand total is the amount the
// lines were priced from (quantity × price as typed, to kuruş) when the prices include the
// taxes, else net + VAT + tax. With the taxes included, each line's own kuruş of rounding (its
// gross at kuruş against its net + VAT + tax at kuruş) goes to that line's VAT, or to its
// accommodation tax when its VAT rate is 0, so a line's VAT stays by its own net × rate. A
// kuruş still left between the lines' grosses at kuruş and the invoice's (a quantity or price
// below a kuruş) goes to the VAT of the rate with the largest VAT (the higher rate on a tie), on
// the line of that rate with the largest VAT (the first on a tie); an invoice without VAT puts
// it on the accommodation tax of the line with the largest tax, and one without either totals
// its lines. Prices typed without the taxes leave every line as computed. The lines take their
// kuruş with YuvarlamaFarkiniIsle, so every header figure stays the sum of its lines.
struct FaturaToplamlari {
    kp::Para net, kdv, trzm, genel;            // four decimals
    kp::Para netK, kdvK, trzmK, genelK;        // stored and printed (kuruş)
    std::map<kp::Para, kp::Para> kdvOranK;     // VAT per rate (kuruş), the kuruş of rounding included
    kp::Para yuvarlamaFarki;                   // the kuruş of rounding the VAT and the tax took, in all
    QVector<kp::Para> satirKdvFarki;           // per line given: the kuruş its VAT takes
    QVector<kp::Para> satirTrzFarki;           // per line given: the kuruş its accommodation tax takes
};
FaturaToplamlari ToplamHesapla(const QVector<FaturaSatiri>& satirlar, bool kdvDahil);
// Adds the kuruş of rounding to the VAT (or the tax) of the lines that carry it: the lines as
// the invoice stores and prints them.
void YuvarlamaFarkiniIsle(QVector<FaturaSatiri>& satirlar, const FaturaToplamlari& t);

// --- tax split of a gross amount --------------------------------------------------------------

struct DepartmanOrani {
    bool bulundu = false;
    kp::Para kdv;   // DEPART.KDV
    kp::Para y1d;   // DEPART.Y1D, accommodation tax
};
DepartmanOrani DepartmanOranlari(kp::db::Connection& bag, const QString& kodu);

struct VergiAyrimi {
    kp::Para brut, net, kdv, trzm, trzmOran;
};
// The gross amount (made positive) split into net, VAT and accommodation tax at the rates.
VergiAyrimi FaturaAyrimi(const kp::Para& brut, const DepartmanOrani& oran);

// --- buyer --------------------------------------------------------------------------------------

// The name split of a guest buyer: first names up to and including the last blank, the
// surname after it. No blank: no first names; an empty name: two empty parts.
struct AdSoyad {
    QString adi, soyadi;
};
AdSoyad FaturaIsimBol(const QString& adSoyadi);

// The 24 buyer and header values a caller writes into a new invoice, in the callers' order.
struct FaturaAlici {
    QString AliciVKN, AliciMail, MKODU, CARIKODU, Adres, VergiDairesi, Unvan, MersisNo,
        TicaretSicilNo, CountryCode, CountryName, Senaryo, ParaBirimiCode, ParaBirimiName, Adi,
        Soyadi, EFatura, WebSite, AYIR, Note, Il, Ilce, MukTipi, TcKimlikNo;
};

// The whole header as the window holds it before the save. Its dates are not among them: the
// save dates the invoice, its dispatch and its waybill on the program date it reads with its
// lock; the dispatch time keeps the time of day the window was prepared at.
struct FaturaBasligi : FaturaAlici {
    QString FaturaNo, FaturaTipi = QStringLiteral("SATIS"), KASA, GRUPKODU, FOLYONO, ACIKLAMA,
        HizmetNo, ETTN, UUID;
    QTime SEVKSAAT;
    kp::Para TRZMORAN;
};

// One line per person of a stay (the main guest, then the companions in entry order), priced
// with the nightly price and the rates of the accommodation department.
QVector<FaturaSatiri> KisiSatirlari(kp::db::Connection& bag, qint64 folyoNo, const DepartmanOrani& oran);

// --- number ------------------------------------------------------------------------------------

// The series setting of the kind: e-ArsivSeriNo ("EAF") for 0, e-FaturaSeriNo ("EFS") for 1.
QString FaturaSeriNo(int efatura);
// The number after the newest invoice of the kind; the first of a kind is its series, the
// year of the program date and "000000001".
QString SonrakiFaturaNo(kp::db::Connection& bag, int efatura, const QString& seri);
QString SonrakiFaturaNo(int efatura);   // on the data module's connection and settings
// The newest invoice number of the kind; empty when there is none.
QString SonFaturaNo(kp::db::Connection& bag, int efatura);
bool FaturaNoKullanilmis(kp::db::Connection& bag, const QString& faturaNo);

// --- save ------------------------------------------------------------------------------------

// The settings the save reads (section HOTEL).
struct FaturaAyarlari {
    QString arsivSeri = QStringLiteral("EAF");
    QString faturaSeri = QStringLiteral("EFS");
    bool ucretKontrol = false;    // FaturaUcretKotrolEt
};
FaturaAyarlari FaturaAyarlariOku();

struct FaturaKayitSonucu {
    bool kaydedildi = false;
    qint64 id = 0;
    QString mesaj;        // the refusal, shown as a warning
    bool duzKutu = false; // shown as a plain message box instead
    QString odak;         // objectName of the box that gets the focus
};

// Checks the invoice in the fixed order and writes it: header, lines and VAT per rate in one
// transaction that takes the program date with its lock first (the year check, the header's
// invoice, dispatch and waybill dates and the lines' date: an invoice prepared before another
// desk's end of day and saved after it stands wholly on the new day; a lock wait that runs out
// is refused with its text, nothing written). The totals are
// recomputed from the lines first; a marked priced row that would not be written (no
// description, beyond the last written row) is refused. The header's
// number is checked again inside the transaction and guarded by the unique index: of two
// saves of one number, one is written and the other is refused with nothing written. The
// header's empty title becomes first names + " " + surname. A database error other than a
// taken number reaches the caller with nothing written.
FaturaKayitSonucu FaturaKaydet(kp::db::Connection& bag, FaturaBasligi& baslik,
                               QVector<FaturaSatiri> satirlar, bool kdvDahil,
                               const FaturaAyarlari& ayar, const QString& kullanici);

// The refusal texts of the save.
namespace FaturaMesaj {
inline const QString Kayitli = QStringLiteral("Fatura kayitli");
inline const QString Vkn11 = QStringLiteral("Alıcı KVN 11 karakter olamaz");
inline const QString IkisiBirden = QStringLiteral("Vergi Ve TcKimlik No Yazılamaz");
inline const QString IkisiBos = QStringLiteral("Vergi Ve TcKimlik No Boş Olamaz");
inline const QString MukellefTipi = QStringLiteral("Mükellef Tipi e-Fatura için 1 veya  e-Arsiv için 0 olabilir.");
inline const QString AdSoyadBos = QStringLiteral("e-Arsiv Faturada Adı ve Soyadı dolu olmalıdır.");
inline const QString AdKisa = QStringLiteral("Adı Karakter sayısı az");
inline const QString SoyadKisa = QStringLiteral("SoyaAdı Karakter sayısı az");
inline const QString TutarHatali = QStringLiteral("Çıkış Onaylanmadı Nedeni\r\nFatura Tutarı Hatalı \r\n Fatura Kontrol Edin");
inline const QString NoGirin = QStringLiteral("-Fatura No Girin");
inline const QString TutarSifir = QStringLiteral("-Tutar Sıfır Olamaz");
inline const QString SeriFarkli = QStringLiteral("İşlem Onaylanmadı Nedeni :  \r\nSeri No Farklı!");
inline const QString NoKullanilmis = QStringLiteral("İşlem Onaylanmadı Nedeni :  \r\nEvrak No Kullanılmış!");
inline const QString YilFarkli = QStringLiteral("İşlem Onaylanmadı Nedeni :  \r\nYıl Farkli!");
// a marked priced row that the invoice would not hold
QString SatirYazilmaz(int satir);
} // namespace FaturaMesaj
