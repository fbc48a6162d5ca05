#include "platform/ui/tab_choice.h"

#include <QTabBar>

namespace kp::ui {

void onTabChosen(QTabBar* bar, QObject* context, std::function<void(int)> chosen, CurrentTabClick currentClick) {
    QObject::connect(bar, &QTabBar::currentChanged, context, [chosen](int i) {
        if (i >= 0)
            chosen(i);
    });
    // The click arrives before the tab bar makes the clicked tab current: making it current
    // here is the one change the click causes (the bar's own step then finds it done).
    QObject::connect(bar, &QTabBar::tabBarClicked, context, [bar, chosen, currentClick](int i) {
        if (i < 0)
            return;
        if (i != bar->currentIndex())
            bar->setCurrentIndex(i);
        else if (currentClick == CurrentTabClick::Chooses)
            chosen(i);
    });
}

void chooseTab(QTabBar* bar, int index) { emit bar->tabBarClicked(index); }

} // namespace kp::ui
