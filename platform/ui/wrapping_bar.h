// A row of buttons and boxes that wraps onto further rows when its width runs short, so a
// window with many commands still fits a small screen with every command in view. It is a
// QHBoxLayout to its users (addWidget, insertWidget, addStretch work as usual); a stretch
// pushes what follows it in its row to the right end.
#pragma once

#include <QHBoxLayout>

namespace kp::ui {

class WrappingBar : public QHBoxLayout {
public:
    WrappingBar() = default;

    void setGeometry(const QRect& rect) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    int minimumHeightForWidth(int width) const override { return heightForWidth(width); }
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }

private:
    // Lays the items out in the width; places them only when `place` is true. The height used.
    int arrange(const QRect& rect, bool place) const;
    int gap() const;
};

} // namespace kp::ui
