// The invoice's printouts: one saved invoice ("Fatura" through the chooser, or "FATURA.FR3"
// directly on the remembered printer when YAZICIBUL is "1"), and the preview "17.fr3" of the
// invoices a cash approval has just marked.
#pragma once

#include <QString>

class QWidget;
class TFEFaturaListe;

// QYFAT on the invoice's header and QYFATICI on its lines (in their order), both by the number
// as a bound value; closed again afterwards.
void FaturaYazdir(const QString& faturaNo, QWidget* parent = nullptr);
// The rows the list shows, in its order, with its filter text.
void FaturaOnayListesiOnizle(TFEFaturaListe& liste);
