// The guest declaration of a stay or of one companion, with or without the scanned document,
// and the meal and breakfast tickets. Every declaration of a stay carries the one stay total
// (BeyanToplami); a stay's declaration shows only the main guest's scans (RESIM.AYIR 'K'), a
// companion's only theirs ('B').
#pragma once

#include "hotel/cikti.h"

class QWidget;

// Opens the data module's print datasets for the stay — QREZ, QYBERE (its companions), QYFAT
// (its invoices), QResimRez (the main guest's scans, newest first) — and returns the request
// for the key with TOPLAM set.
RaporIstegi KonaklamaBeyanIstegi(qint64 konaklamaId, const QString& anahtar);
// The same for one companion: QREZ the stay, QYBERE the companion, QResimRez their scans.
RaporIstegi BeraberBeyanIstegi(qint64 beraberId, const QString& anahtar);
// Closes what the two above opened.
void BeyanKumeleriniKapat();

// The stay card's "F12 Byn. Yaz": "BEYANNAME.FR3" at once when YAZICIBUL is "1", else the
// chooser for "BeyKonYaz". With `secici` ("Rapor Düzenle") always the chooser.
void KonaklamaBeyaniYazdir(qint64 konaklamaId, bool secici, QWidget* parent = nullptr);
// The main guest's image window: "BEYANNAMERESIM.FR3" / "BEYANNAMERESIM"; with `secici` the
// chooser for "BeyKonYaz".
void ResimliBeyanYazdir(qint64 konaklamaId, bool secici, QWidget* parent = nullptr);
// The companion card's "Byn. Yaz": "BEYANNAMEBERABER.FR3" / "BeyKonYazBer".
void BeraberBeyaniYazdir(qint64 beraberId, QWidget* parent = nullptr);
// The companion's image window: "BERKONYAZ.FR3" / "BERKONYAZ"; with `secici` always the chooser.
void BeraberResimliBeyanYazdir(qint64 beraberId, bool secici, QWidget* parent = nullptr);

// The persons of the stay (main guest and companions), one row each, on the data module's Q1.
void FisKisileriniAc(qint64 konaklamaId);
inline const QString KahvaltiGirisGunuMesaji =
    QStringLiteral("İşlem Onaylanmadı Nedeni :\r\nGiriş tarihinde kahvaltı edilemez\r\nİşlem Durduruldu");
// "Yemek Fişi Yazdır" / "Kahvaltı Fişi Yazdır": one ticket per person, printed at once on the
// printer remembered for "YEMEK.FR3" / "KAHVALTI.FR3". Breakfast is refused on the arrival day
// (the computer's date). False when refused.
bool FisYazdir(qint64 konaklamaId, bool kahvalti, const QDate& bugun = QDate::currentDate());
