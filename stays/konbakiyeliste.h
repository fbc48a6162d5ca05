// TFKonBakiyeListe, "Misafir Borç alacak Raporu ( Folyo raporu )": stays or reservations with
// the total of their folio lines on the data module's QKONBAK, six buttons for all, debtors and
// creditors. Also the one text of that query every opener uses (main window, rack, in-house
// list), so a stay without lines reads 0 whoever opened the list.
#pragma once

#include "platform/ui/list_window.h"

// Which rows: all, those that owe (sum below 0 at kuruş) or those in credit (above 0).
enum class BakiyeSecimi { Tumu, Borclular, Alacaklilar };
// The query: FISNO, AdiSoyadi, UYE, CariKodu, GirisTarihi, CikisTarihi, Bakiye (0 without
// lines), TOPODATL, OdaNo, RODATIPNO, ODEYEN, FATNO of the rows in state :DURUM.
QString BakiyeListesiSql(BakiyeSecimi secim);
// Reopens QKONBAK on the stays ("C") or reservations ("R").
void BakiyeListesiAc(const QString& durum, BakiyeSecimi secim);

class TFKonBakiyeListe : public kp::ui::ListWindow {
    Q_OBJECT
public:
    explicit TFKonBakiyeListe(QWidget* parent = nullptr);
    ~TFKonBakiyeListe() override;
};
