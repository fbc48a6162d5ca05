// The invoice window prepared for the tests the way its callers prepare it, and a grid cell typed.
#pragma once

#include "accounts/efaturaisl.h"
#include "accounts/fatura.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

// Types the text into the line grid's cell, the cell made current first.
inline void hucre(TFEFaturaIsl& f, int satir, int kolon, const QString& metin) {
    f.GRID->setCurrentCell(satir, kolon);
    QTableWidgetItem* it = f.GRID->item(satir, kolon);
    if (!it) {
        it = new QTableWidgetItem;
        f.GRID->setItem(satir, kolon, it);
    }
    it->setText(metin);
}

// A new guest invoice prepared the way the folio's commands prepare it.
inline void hazirla(TFEFaturaIsl& f) {
    f.TXTEFatura->setText(QStringLiteral("0"));
    f.TXTKASA->addItem(QStringLiteral("NAKİT"));
    f.B_YENIClick();
    FaturaAlici a;
    a.MKODU = QStringLiteral("7");
    a.CARIKODU = QString();
    a.Adres = QStringLiteral("Atatürk Cad. 5");
    a.CountryCode = QStringLiteral("TR");
    a.CountryName = QStringLiteral("Türkiye");
    a.Senaryo = QStringLiteral("EARSIVFATURA");
    a.ParaBirimiCode = a.ParaBirimiName = QStringLiteral("TL");
    a.Adi = QStringLiteral("Ahmet ");
    a.Soyadi = QStringLiteral("Kaya");
    a.EFatura = QStringLiteral("0");
    a.AYIR = QStringLiteral("M");
    a.Il = QStringLiteral("Muğla");
    a.Ilce = QStringLiteral("Bodrum");
    a.MukTipi = QStringLiteral("e-Arsiv");
    a.TcKimlikNo = QStringLiteral("10000000146");
    f.FaturaBilgisiYaz(a);
    f.txtUnvan->setText(QStringLiteral("Ahmet Kaya"));
    f.TXTKASA->setCurrentText(QStringLiteral("NAKİT"));
    f.TXTNote->setText(QStringLiteral("13.06.2025 / 15.06.2025 Oda No:101 Ödeme Tipi:NAKİT Kul; ays"));
}
