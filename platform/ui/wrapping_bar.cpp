/*
 * Lays out a QHBoxLayout's items in rows that wrap to the width they are given. arrange does all
 * the work in two passes: it first sorts the items into rows, then sizes each row and, when asked,
 * places the items in it. setGeometry calls it to place the items, and heightForWidth calls it
 * only to measure. sizeHint reports everything on a single row, and minimumSize reports the widest
 * single item, so any width at least that wide can still hold every item by wrapping.
 */
#include "platform/ui/wrapping_bar.h"

#include <QWidget>

#include <algorithm>
#include <vector>

namespace kp::ui {

int WrappingBar::gap() const {
    const int s = spacing();
    // A negative spacing means none has been set on the layout; the gap then falls back to 6
    // pixels.
    return s >= 0 ? s : 6;
}

int WrappingBar::arrange(const QRect& rect, bool place) const {
    const QMargins m = contentsMargins();
    const QRect area = rect.marginsRemoved(m);
    const int g = gap();

    // Rows of items: each item with its size; a stretch marks where a row's free room goes.
    struct Placed { QLayoutItem* item; QSize size; bool stretch; };
    // Starts with one empty row so rows.back() is valid even when the layout holds no items.
    std::vector<std::vector<Placed>> rows(1);
    int x = 0;
    for (int i = 0; i < count(); ++i) {
        QLayoutItem* it = itemAt(i);
        // A spacer is recorded only as a stretch marker in the current row: it takes no width and
        // never causes a wrap.
        if (it->spacerItem()) {
            rows.back().push_back({it, QSize(), true});
            continue;
        }
        // Empty items (hidden widgets) take no room at all.
        if (it->isEmpty())
            continue;
        const QSize s = it->sizeHint().expandedTo(it->minimumSize()).boundedTo(it->maximumSize());
        // An item wider than the whole area is narrowed to the area's width, so it fits on a row
        // of its own.
        const int w = std::min(s.width(), area.width());
        // The first item of a row never wraps, whatever its width. For example, with width 200 and
        // gap 6, items of 120 and 90 give x = 126; since 126 + 90 > 200, the second item starts a
        // new row.
        if (x > 0 && x + w > area.width()) {
            rows.emplace_back();
            x = 0;
        }
        rows.back().push_back({it, QSize(w, s.height()), false});
        x += w + g;
    }

    int y = area.y();
    for (const auto& row : rows) {
        int used = 0, height = 0, items = 0;
        for (const Placed& p : row) {
            if (p.stretch)
                continue;
            used += p.size.width();
            height = std::max(height, p.size.height());
            ++items;
        }
        // A row holding only stretches adds no height and no gap.
        if (items == 0)
            continue;
        used += g * (items - 1);
        // free is the room left after the items and their gaps. The first stretch in the row takes
        // all of it and any later stretch gets nothing; with no stretch, the row stays
        // left-aligned.
        int free = std::max(0, area.width() - used);
        int px = area.x();
        for (const Placed& p : row) {
            if (p.stretch) {
                px += free;
                free = 0;
                continue;
            }
            if (place) {
                // An item that cannot grow to the row's height is centred vertically within the
                // row.
                const int h = std::min(height, p.item->maximumSize().height());
                p.item->setGeometry(QRect(px, y + (height - h) / 2, p.size.width(), h));
            }
            px += p.size.width() + g;
        }
        y += height + g;
    }
    // Takes away the gap added after the last row. Rows of height 30 and 24 with gap 6 give 36 +
    // 30 - 6 = 60, plus the top and bottom margins; with no items, only the margins remain.
    return std::max(0, y - g - area.y()) + m.top() + m.bottom();
}

void WrappingBar::setGeometry(const QRect& rect) {
    // Lets the base class record the rect before the items are placed in it.
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int WrappingBar::heightForWidth(int width) const {
    // The zero height is never read: arrange lays out by width alone.
    return arrange(QRect(0, 0, width, 0), false);
}

QSize WrappingBar::sizeHint() const {
    // All on one row.
    int w = 0, h = 0, n = 0;
    for (int i = 0; i < count(); ++i) {
        QLayoutItem* it = itemAt(i);
        if (it->spacerItem() || it->isEmpty())
            continue;
        // Uses plain size hints, not clamped to minimum or maximum sizes as in arrange.
        const QSize s = it->sizeHint();
        w += s.width();
        h = std::max(h, s.height());
        ++n;
    }
    const QMargins m = contentsMargins();
    return QSize(w + gap() * std::max(0, n - 1) + m.left() + m.right(), h + m.top() + m.bottom());
}

QSize WrappingBar::minimumSize() const {
    // The widest single item; the height of one row (the height for a width comes from
    // heightForWidth).
    int w = 0, h = 0;
    for (int i = 0; i < count(); ++i) {
        QLayoutItem* it = itemAt(i);
        if (it->spacerItem() || it->isEmpty())
            continue;
        const QSize s = it->sizeHint().expandedTo(it->minimumSize());
        w = std::max(w, s.width());
        h = std::max(h, s.height());
    }
    const QMargins m = contentsMargins();
    return QSize(w + m.left() + m.right(), h + m.top() + m.bottom());
}

} // namespace kp::ui
