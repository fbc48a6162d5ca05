// The prints of the rack and the monthly chart: their card and cell tables as in-memory
// datasets the templates read ("Qtbl" of "RackListe"; "TBL" with the day header "DBTBLBASLIK"
// of "AylıkRack"), filled with what the window shows.
#pragma once

#include <QVector>

class QWidget;
class RackFiltresi;
class AylikOdaModeli;
struct RackKarti;
namespace kp::db { class Dataset; }

// One row per card, the fields of the rack's card table (RackTablosu::Alanlar) and KONUKLAR,
// the occupant lines joined by line breaks.
void RackKumesiDoldur(kp::db::Dataset& ds, const QVector<RackKarti>& kartlar);
// "RackListe": the cards the view shows, in its order, with the view filter's description.
void RackListesiYazdir(const RackFiltresi& filtre, QWidget* parent = nullptr);

// One row per room of the chart: ODANO, Odatip and the day cells A1 … A31.
void AylikKumesiDoldur(kp::db::Dataset& ds, const AylikOdaModeli& model);
// "AylıkRack": the chart's rows as "TBL" and its 31 dates (dd.MM.yyyy), the month and the bed
// count in the month header; the header is emptied afterwards.
void AylikRackYazdir(const AylikOdaModeli& model, const QString& filtreMetni, QWidget* parent = nullptr);
