// Keeps every window of the program on the screen: a maximised window takes the screen's
// available area (also where no window manager maximises it), any other window that would be
// larger than its work area is made smaller and one that would stand outside it is moved in.
// The work area of a window that is not maximised is the program's (the main window's client
// area, below its menu and tool bar, above its status bar), else the screen's available area.
// A list box may be narrower than its longest entry where its window has no more room, so the
// entries stored as data never make a window too wide to be made smaller.
#pragma once

#include <QObject>
#include <QRect>

#include <functional>

class QWidget;

namespace kp::ui {

class WindowFitter : public QObject {
public:
    // Installs the fitter on the application once; `workArea` gives the work area of windows
    // that are not maximised (an empty rectangle: the screen's available area).
    static void install(std::function<QRect()> workArea = {});
    // Fits one window now (what the fitter does when the window is shown).
    static void fit(QWidget* window);
    // The area a window that is not maximised must fit into.
    static QRect workAreaFor(const QWidget* window);

    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace kp::ui
