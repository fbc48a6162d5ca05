#include "platform/ui/chart_look.h"

#include <QGraphicsDropShadowEffect>
#include <QWidget>

namespace kp::ui {

void GolgeAyarla(QWidget* chart, bool on) {
    if (!on) {
        chart->setGraphicsEffect(nullptr);
        return;
    }
    auto* g = new QGraphicsDropShadowEffect(chart);
    g->setBlurRadius(12);
    g->setOffset(5, 5);
    chart->setGraphicsEffect(g);
}

QString chartTitle(const QString& lines) {
    return QStringLiteral("<center>") + lines.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) +
           QStringLiteral("</center>");
}

} // namespace kp::ui
