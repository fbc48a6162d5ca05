#include "platform/ui/window_fitter.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace kp::ui {

namespace {

std::function<QRect()>& workAreaSource() {
    static std::function<QRect()> f;
    return f;
}

QRect availableFor(const QWidget* w) {
    const QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}

// A list box asks for the width of its longest entry, but takes less where its window has no
// more room: entries stored as data (a name of a few hundred characters) never make a window
// wider than the screen. The box shows as much of the entry as its room allows.
constexpr int ListBoxLeastCharacters = 6;

void capListBoxWidth(QComboBox* box) {
    if (box->minimumContentsLength() == 0 && box->sizeAdjustPolicy() != QComboBox::AdjustToMinimumContentsLengthWithIcon)
        box->setMinimumContentsLength(ListBoxLeastCharacters);
}

} // namespace

void WindowFitter::install(std::function<QRect()> workArea) {
    static WindowFitter* installed = nullptr;
    workAreaSource() = std::move(workArea);
    if (installed)
        return;
    installed = new WindowFitter;
    installed->setParent(qApp);
    qApp->installEventFilter(installed);
}

QRect WindowFitter::workAreaFor(const QWidget* window) {
    const QRect screen = availableFor(window);
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return screen;
    const QRect own = workAreaSource() ? workAreaSource()() : QRect();
    return own.isValid() && !own.isEmpty() ? own.intersected(screen) : screen;
}

void WindowFitter::fit(QWidget* w) {
    const QRect screen = availableFor(w);
    if (screen.isEmpty())
        return;
    if (w->windowState() & Qt::WindowMaximized) {
        if (w->geometry() != screen && w->frameGeometry().size() != screen.size())
            w->setGeometry(screen);
        return;
    }
    const QRect area = workAreaFor(w);
    // The frame the window manager adds (known once the window has been on the screen).
    const QSize frame = w->frameGeometry().size() - w->geometry().size();
    const QSize room = (area.size() - frame).expandedTo(w->minimumSize());
    QSize size = w->size().boundedTo(room);
    if (size != w->size())
        w->resize(size);
    QRect f = w->frameGeometry();
    if (!area.contains(f)) {
        f.moveCenter(area.center());
        if (f.top() < area.top())
            f.moveTop(area.top());
        if (f.left() < area.left())
            f.moveLeft(area.left());
        w->move(f.topLeft());
    }
}

bool WindowFitter::eventFilter(QObject* watched, QEvent* event) {
    // Before its window is laid out for the first time.
    if (event->type() == QEvent::Polish)
        if (auto* box = qobject_cast<QComboBox*>(watched))
            capListBoxWidth(box);
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (w->isWindow() && qobject_cast<QDialog*>(w))
            fit(w);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kp::ui
