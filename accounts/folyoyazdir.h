// The folio's printouts through the report chooser: the receipt of one line ("Folyo"), the
// guest's folio ("FolyoDetay"), the stay card ("BeyKonYaz" / "BEYANNAME.FR3") and the folio
// journal ("GFOLYO").
#pragma once

#include <QString>

namespace kp::ui {
class DataGrid;
}

// The receipt of one line (QREZ on the stay, QFOLYOYAZ on the line), with the stay's balance
// in RAPORSECENEK.TOPLAM and its label as the folio window shows it in ACIKLAMA1.
void FolyoFisiYazdir(qint64 konaklamaId, qint64 satirId);
// The folio of the stay: QREZ, QYBERE, QYFAT and the folio lines the grid shows, with the grid's
// filter text in RAPORSECENEK.ACIKLAMA.
void FolyoDetayYazdir(qint64 konaklamaId, kp::ui::DataGrid* satirlar);
// The stay card with the stay's total in RAPORSECENEK.TOPLAM.
void KonaklamaKartiYazdir(qint64 konaklamaId, const QString& toplam);
// The folio journal: the rows the grid shows and its filter text.
void FolyoHareketYazdir(kp::ui::DataGrid* satirlar);
