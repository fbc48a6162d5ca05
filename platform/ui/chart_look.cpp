/*
 * Helpers shared by the chart windows: a drop-shadow toggle, a multi-line rich-text title, day
 * labels, an axis of whole counts, and printing by rendering the chart view onto pages. Printing
 * goes through paintChartPages, which asks an opener callback for each page, so printChart only
 * has to supply a painter on a QPrinter.
 */
#include "platform/ui/chart_look.h"

#include <QGraphicsDropShadowEffect>
#include <QGraphicsView>
#include <QPainter>
#include <QPrinter>
#include <QWidget>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cmath>

namespace kp::ui {

void GolgeAyarla(QWidget* chart, bool on) {
    if (!on) {
        chart->setGraphicsEffect(nullptr);
        return;
    }
    // The effect is parented to the chart, and setGraphicsEffect deletes any effect installed
    // before it.
    auto* g = new QGraphicsDropShadowEffect(chart);
    g->setBlurRadius(12);
    g->setOffset(5, 5);
    chart->setGraphicsEffect(g);
}

QString chartTitle(const QString& lines) {
    return QStringLiteral("<center>") + lines.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) +
           QStringLiteral("</center>");
}

QStringList dayLabels(const QList<QDate>& days) {
    const bool years = !days.isEmpty() && days.first().year() != days.last().year();
    const QString format = years ? QStringLiteral("dd.MM.yyyy") : QStringLiteral("dd.MM");
    QStringList labels;
    labels.reserve(days.size());
    for (const QDate& d : days)
        labels << d.toString(format);
    return labels;
}

void countAxis(QValueAxis* axis) {
    // Example: a maximum of 37 tries steps 1, 2 and 5; 5×10 = 50 ≥ 37 stops the search, top =
    // (37+4)/5×5 = 40, and there are 9 ticks. A maximum of 0 gives highest = 1, a range from 0 to
    // 1 and 2 ticks.
    const int highest = std::max(1, int(std::ceil(axis->max())));
    int step = 1;
    for (int power = 1; step * 10 < highest; power *= 10)
        for (int a : {1, 2, 5})
            if ((step = a * power) * 10 >= highest)
                break;
    const int top = (highest + step - 1) / step * step;
    axis->setRange(0, top);
    axis->setTickCount(top / step + 1);
}

void paintChartPages(QGraphicsView& chart, QPageLayout::Orientation ownOrientation,
                     const ChartPageOpener& openPage) {
    // There are always two pages, the second one even when the printer's own orientation is also
    // landscape.
    for (const QPageLayout::Orientation o : {QPageLayout::Landscape, ownOrientation}) {
        QPainter* painter = openPage(o);
        if (!painter)
            return;
        const QPaintDevice* page = painter->device();
        // The whole viewport is mapped onto the whole page, so the chart is stretched to fill it.
        chart.render(painter, QRectF(0, 0, page->width(), page->height()), chart.viewport()->rect(),
                     Qt::IgnoreAspectRatio);
    }
}

void printChart(QGraphicsView& chart, const QString& printerName) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(printerName);
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    const QPageLayout::Orientation own = printer.pageLayout().orientation();
    QPainter painter;
    paintChartPages(chart, own, [&](QPageLayout::Orientation o) -> QPainter* {
        printer.setPageOrientation(o);
        // The first call begins the painter, which opens the first page; later calls start a new
        // page. The painter ends when it is destroyed.
        const bool opened = painter.isActive() ? printer.newPage() : painter.begin(&printer);
        return opened ? &painter : nullptr;
    });
}

} // namespace kp::ui
