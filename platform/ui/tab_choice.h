// A tab strip whose tabs choose something (a month, the next list to open): the choice is heard
// however the user makes it (a click, the arrow keys, the mouse wheel, a tab's mnemonic) or code
// makes it (setCurrentIndex), once per change, so a tab always names what the window shows.
#pragma once

#include <functional>

class QObject;
class QTabBar;

namespace kp::ui {

// Whether a click on the tab that is already current chooses it again.
enum class CurrentTabClick { Ignored, Chooses };

// `chosen` hears the index of each tab chosen on `bar` while `context` lives. A click on
// another tab is heard once, through the change it makes; so is a `tabBarClicked` emitted by
// code, which the strip takes as the click it stands for.
void onTabChosen(QTabBar* bar, QObject* context, std::function<void(int)> chosen, CurrentTabClick currentClick);

// Chooses tab `index` of a strip set up with onTabChosen as a click on that tab does.
void chooseTab(QTabBar* bar, int index);

} // namespace kp::ui
