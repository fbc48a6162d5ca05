// The stay card's rules without widgets: the new-stay defaults read from the settings, the
// save's checks in their order, the identity-number length rule, the tax-number rule, and the
// exit rules of the nights and departure boxes.
#pragma once

#include "platform/money/para.h"
#include "reservations/rezkurallari.h"

#include <QDate>
#include <QString>

class TDMSTOK;

// The settings a new stay starts with (AYAR, module HOTEL; a missing key is stored with its
// default by the first reader).
struct KonaklamaVarsayilanlari {
    QString MISTIPI;     // "ÜYE"
    QString PANTIPI;     // "BB"
    QString STDODA;      // "DBL"
    QString UYRUK;       // "1"
    QString SATIS;       // "SATIS"
    QString COUTSAAT;    // "09:00"
    kp::Para depozit;    // DepozitTl "00,00", read as the money box reads a typed amount
};
KonaklamaVarsayilanlari KonaklamaVarsayilanlariOku(TDMSTOK& dm);
// A deposit setting's text as an amount, read as a money box reads what staff type (the comma
// decimal, dots grouping thousands: "00,00", "150,5", "1.500" is 1.500,00); a text the box
// refuses but that is a plain decimal ("150.50") is read as one; anything else 0.
kp::Para DepozitMetni(const QString& metin);

// The save's checks (KonaklamaKontrol): the texts of the failing ones, joined with nothing
// between them; empty when every check passes.
struct KonaklamaKontrolu {
    QString kisiMetni;       // the persons box as typed
    QString adSoyadi;
    QDate giris, cikis;
    int gece = 0;
    int kisi = 0;
    kp::Para ucret;          // the nightly rate
    QString odaTipi;
    QString odeyen;
    QString cariUnvan;
};
QString KonaklamaKontrol(const KonaklamaKontrolu& k);

// TCKimlikNoUyar "1": a Turkish guest (nationality "1") needs exactly 11 characters.
inline const QString TcUzunlukMesaji =
    QStringLiteral("Uyruk 1, Türkiye Olan kayıtın \r\n 11 haneli TC kimlik numarası yazılmalıdır.");
bool TcUzunlukHatali(bool kuralAcik, const QString& uyruk, const QString& tcKimlik);

// A tax number typed into "Fatura Vergi Kodu" must have 10 characters.
inline const QString VergiNoMesaji = QStringLiteral("10 haneli vergi kimlik numarası yazılmalıdır.");
bool VergiNoHatali(const QString& vergiNo);

// Leaving the nights or the departure box (modes 1 and 2). The fields change as the rule says;
// a non-empty `uyari` is shown and the focus goes back to the departure box.
struct KonaklamaTarihleri {
    QDate giris;
    int gece = 0;
    QDate cikis;
    kp::Para ucret;
    kp::Para toplam;
};
QString GeceBirakildi(KonaklamaTarihleri& t, const QDate& programTarihi);
QString CikisBirakildi(KonaklamaTarihleri& t, const QDate& programTarihi);
inline const QString& CikisYanlisMesaji = CikisTarihiYanlisMesaji;
