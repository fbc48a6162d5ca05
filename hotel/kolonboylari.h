// The text boxes of a window held to the widths the hotel database gives their columns.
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
