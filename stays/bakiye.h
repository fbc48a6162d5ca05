// The three figures the stay card shows for the stay it holds (folio balance, one night's
// amount, the whole stay) and the stay's nightly extras ORTAKTOP. Every amount is summed in
// Para and the balance is compared at the kuruş.
#pragma once

#include "platform/db/connection.h"
#include "platform/money/para.h"

#include <QString>

struct KonaklamaBakiyesi {
    kp::Para kalan;        // SUM(FOLYOISL.BORC): below 0 the guest owes
    kp::Para gunluk;       // ORTAKTOP + ODAUCTL + the rates of companions not still reserved
    kp::Para genelToplam;  // ORTAKTOP x GECE + TOPODATL + the totals of companions in house

    // "Folyo Borç : ", "Folyo Bakiye Yok" or "Folyo Alacak : ".
    QString etiket() const;
    // The balance as the header shows it ("-150,00 TL").
    QString kalanMetni() const;
    QString gunlukMetni() const;       // "160,00 TL"
    QString genelToplamMetni() const;  // "480,00 TL"
};

inline const QString BakiyeYokEtiketi = QStringLiteral("Folyo Bakiye Yok");
// The texts of a stay not yet saved: zero shown the Turkish way, like every other figure.
inline const QString SifirTutarMetni = QStringLiteral("0,00");

// Reads the stay's figures and rewrites its cached balance AN_BAK in one transaction
// (joined when the caller holds one). A stay without lines or companions counts 0.
KonaklamaBakiyesi KonaklamaBakiyesiHesapla(kp::db::Connection& c, qint64 konaklamaId);

// The stay's total as every declaration prints it: the card's stay total (genelToplam,
// ORTAKTOP x GECE + TOPODATL + the totals of companions in house).
kp::Para BeyanToplami(kp::db::Connection& c, qint64 konaklamaId);
