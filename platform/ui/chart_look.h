// The look every chart of the program shares, whichever window draws it.
#pragma once

#include <QString>

class QWidget;

namespace kp::ui {

// Charts are drawn flat: while `on`, a drop shadow under the chart stands for its
// three-dimensional view (the "3 Boyut" boxes); off, the chart is drawn plain.
void GolgeAyarla(QWidget* chart, bool on);

// A chart title of several lines. A chart lays its title out as rich text, where a line break
// of plain text is only a blank: the text is escaped, each "\n" becomes a line break and the
// lines are centred under one another.
QString chartTitle(const QString& lines);

} // namespace kp::ui
