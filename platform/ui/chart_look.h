// The look every chart of the program shares, whichever window draws it.
#pragma once

#include <QDate>
#include <QList>
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <functional>

class QGraphicsView;
class QPainter;
class QWidget;
QT_BEGIN_NAMESPACE
class QValueAxis;
QT_END_NAMESPACE

namespace kp::ui {

// Charts are drawn flat: while `on`, a drop shadow under the chart stands for its
// three-dimensional view (the "3 Boyut" boxes); off, the chart is drawn plain.
void GolgeAyarla(QWidget* chart, bool on);

// A chart title of several lines. A chart lays its title out as rich text, where a line break
// of plain text is only a blank: the text is escaped, each "\n" becomes a line break and the
// lines are centred under one another.
QString chartTitle(const QString& lines);

// The labels of a chart's days, one a day in the order given (date order): "dd.MM", or
// "dd.MM.yyyy" when the first and the last day fall in different years, so that no two days of
// a run longer than a year share a label and every day keeps a place of its own on the axis.
QStringList dayLabels(const QList<QDate>& days);

// A value axis of counts (rooms, persons): from 0 to a whole number at least its present
// maximum, its ticks on whole steps of 1, 2 or 5 times a power of ten, at most ten of them, so
// no tick shows a fraction rounded to a count ("0 0 1 1 2").
void countAxis(QValueAxis* axis);

// Starts the next page of a chart print in the orientation asked and gives the painter on it
// (the page is the whole of the painter's device); nullptr stops the print.
using ChartPageOpener = std::function<QPainter*(QPageLayout::Orientation)>;

// The chart print: the chart stretched over the whole page (no margin, its proportions not
// kept), first on a landscape page, then once more on a page in `ownOrientation`, the
// printer's own. Each page is opened by `openPage`, so a test paints the pages into images.
void paintChartPages(QGraphicsView& chart, QPageLayout::Orientation ownOrientation,
                     const ChartPageOpener& openPage);

// The chart print on the named printer: full pages without margins, its own orientation the one
// the printer is set to.
void printChart(QGraphicsView& chart, const QString& printerName);

} // namespace kp::ui
