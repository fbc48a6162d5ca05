// The end of day without a window: it closes the business day D and opens N = D + 1.
//
// Everything a run writes is one transaction whose first statement moves the program date from
// D to N (exactly one row, so two workstations starting at once serialise on it and the second
// finds the date moved). In it, in this order: the clean-up of broken rows, the occupancy
// rebuild, the extension of overdue stays, the dirty marking of occupied rooms, the night room
// charges dated D, the department day totals of D, the day statistics row of D, the cash
// carry-overs dated N and the housekeeping sheet of N. Any error rolls all of it back.
//
// A run for a D that was already closed once (the date moved back by hand) replaces what the
// first run wrote: the statistics and department rows of D, the carry-overs and the sheet rows
// of N; a night already charged stays charged once.
//
// The questions (right, clock, room department, the two confirmations, overdue stays) are asked
// by the window before the run starts; the run only gets their answers.
#pragma once

#include "platform/db/connection.h"
#include "platform/money/para.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class TDMSTOK;

// One cash department whose day total is carried into the new day.
struct KasaDevriAyari {
    QString dept;          // the department code
    bool acik = false;     // its switch is exactly "1"
    QString recid;         // "222222" / "333333"
    QString note;          // "Kasa Avansı", "Kasa Avansı 2.", "Kasa Depozit "
    QString ekbilgi;       // "Kasa Avans Girişi" / "Kasa Depozit Girişi"
    QString gelir;         // "001001" / "001003"
};

// The settings a run uses, read once before it starts.
struct GunSonuAyarlari {
    QString odaDept = QStringLiteral("01");      // ODADEPTKODU
    QString krediDept = QStringLiteral("92");    // KREDIDEPTKODU
    std::array<KasaDevriAyari, 3> kasalar;       // first, second and deposit cash desk
};
// Reads them through the settings store (a missing key is stored with its default).
GunSonuAyarlari GunSonuAyarlariOku(TDMSTOK& dm);

// The steps of a run, in their order.
enum class GunSonuAdimi {
    TarihIlerletme,
    Temizlik,
    OdaDurumu,
    GunuGecenler,
    KirliOdalar,
    OdaHesabi,
    DepartmanToplami,
    Istatistik,
    KasaDevri,
    HouseOdalar,
};

// What the window sees of a running end of day. Every member may be empty.
struct GunSonuGeriBildirim {
    std::function<void(const QString&)> durum;       // the progress texts ("[1] Sorgu Oluşturuluyor", ...)
    std::function<void(int)> cubukAzami;             // a new maximum for the progress bar (value back to 0)
    std::function<void()> cubukAdim;                 // one step of the bar
    std::function<void(GunSonuAdimi)> adimBitti;     // after each step, still inside the transaction
};

struct GunSonuIstegi {
    QDate D;                          // the program date the user closes, read when the run was asked for
    bool uzatmaOnaylandi = false;     // "Evet" to extending overdue stays (they were counted and asked)
    QString kullanici;                // the login name of KULLANICI columns
    std::function<QDateTime()> saat = [] { return QDateTime::currentDateTime(); };
};

struct GunSonuSonucu {
    bool tamam = false;               // committed: the program date is N
    QString ret;                      // when not: the text the user reads
    QStringList uyarilar;             // warnings collected during the run, in order
};

// Texts of the run.
inline const QString GunSonuYapildiMesaji = QStringLiteral("Gün sonu yapıldı ");
inline const QString ErkenSaatMesaji = QStringLiteral("Saat 24.00 dan önce Gün Kapatılamaz !");
inline const QString OdaDeptHataMesaji = QStringLiteral(
    "Oda Departmanı (ODADEPTKODU) tanımlı değil ya da türü A/B değil; Gün Sonu Yapılamaz.");
inline const QString TarihDegismisMesaji = QStringLiteral(
    "Program tarihi başka bir kullanıcı tarafından değiştirilmiş; Gün sonu yapılamadı.");
inline const QString GunuGecenSorusu = QStringLiteral(
    "Günü geçen konaklamalar Çıkış Tarihi Uzatılsın mı\r\nGünü geçmiş konaklamalar Uzatma İşlemi");
inline const QString GunSonuSorusu1 = QStringLiteral(
    "Gün Sonu İşlemleri\r\nGün Sonu Raporu Alınacaktır \r\n Emin Misiniz");
inline const QString GunSonuSorusu2 = QStringLiteral(
    "Gün Sonu İşlemleri\r\nTüm Kullanıcılar Programı Kapatmış Olmalıdır \r\n Emin Misiniz");

// True when the room department exists and posts with kind "A" or "B". With `tut`, inside the
// run's transaction, the department is held until it ends (DepartmanTut, hotel/folyo.h).
bool OdaDepartmaniGecerli(kp::db::Connection& bag, const QString& odaDept, bool tut = false);
// The in-house stays whose departure date is D or earlier.
int GunuGecenSayisi(kp::db::Connection& bag, const QDate& D);

// The run. A refusal (the date moved meanwhile, overdue stays that were not asked about) and any
// database error leave the database as it was; a database error goes on to the caller after the
// rollback.
GunSonuSonucu GunSonuCalistir(kp::db::Connection& bag, const GunSonuAyarlari& ayar, const GunSonuIstegi& istek,
                              const GunSonuGeriBildirim& geri = {});

// The daily folio totals of the preview: one row per date (from `TARIH1` on) and department with
// the advances, collections, account collections, payments out, carry-overs and their balance,
// live and archived lines together. One parameter, :TARIH1.
QString GunlukFolyoToplamSql();
