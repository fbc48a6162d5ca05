// The text boxes of a window, and the texts a command writes, held to the widths the hotel
// database gives their columns.
#pragma once

#include <QHash>
#include <QList>
#include <QString>

class QLineEdit;
class QWidget;

// Limits every text box of `pencere` named after a text column of the hotel table `tablo`
// ("TXT<KOLON>" or "<KOLON>"; `kutuKolonlari` names the column of a box named otherwise, an
// empty column leaves a box alone) to that column's width. A window calls it once, after its
// boxes are built and before it shows a record.
QList<QLineEdit*> KolonBoylariniUygula(QWidget* pencere, const QString& tablo,
                                       const QHash<QString, QString>& kutuKolonlari = {});

// The width of a text column of the hotel table (names compared without case); 0 when it is no
// text column with a width.
int KolonGenisligi(const QString& tablo, const QString& kolon);
// A text cut to that width (unchanged when the column has none).
QString KolonaSigdir(const QString& tablo, const QString& kolon, const QString& metin);
