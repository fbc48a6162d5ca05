// The boxes of a card built in code, to treat them alike (clear all, read-only mode, exit
// rules), and which box the focus has just left. A card reaches a box through its typed member.
#pragma once

#include "platform/ui/typed_boxes.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QList>
#include <QPushButton>
#include <QString>
#include <QWidget>

class KutuDefteri {
public:
    QWidget* ekle(QWidget* w, const QString& ad) {
        w->setObjectName(ad);
        kutular_.append(w);
        return w;
    }
    const QList<QWidget*>& hepsi() const { return kutular_; }

    // The registered box a widget belongs to (inner editors of spin and combo boxes report for
    // their box), or nullptr.
    QWidget* kutusu(QWidget* w) const {
        while (w && !kutular_.contains(w))
            w = w->parentWidget();
        return w;
    }

    // For an application event filter: the box of `pencere` that this event leaves, once per
    // focus move (the same focus-out reaches the filter for the box and its inner editor), or
    // nullptr. Focus lost to a pop-up or another window does not count, nor leaving an amount or
    // date box with a text it refuses: the box keeps the focus and says why, and the card's exit
    // rule, reading the box's last good value, must not write over what was typed.
    QWidget* birakilan(QObject* izlenen, QEvent* olay, const QWidget* pencere) {
        if (olay->type() == QEvent::FocusIn)
            son_ = nullptr;
        if (olay->type() != QEvent::FocusOut || !izlenen->isWidgetType())
            return nullptr;
        if (!kp::ui::focusMovesWithinWindow(olay))
            return nullptr;
        QWidget* w = kutusu(static_cast<QWidget*>(izlenen));
        if (!w || w->window() != pencere || w == son_)
            return nullptr;
        if (auto* t = qobject_cast<kp::ui::TypedBox*>(w); t && t->takesInput() && !t->acceptable())
            return nullptr;
        son_ = w;
        return w;
    }

private:
    QList<QWidget*> kutular_;
    QWidget* son_ = nullptr;
};

// A box with a widget beside it on one row of a card: a button only as wide as its caption, the
// rest of the row for the box (an identity or room number must show whole).
inline QWidget* KutuVeYani(QWidget* kutu, QWidget* yan, QWidget* ebeveyn) {
    auto* w = new QWidget(ebeveyn);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(kutu, 1);
    if (auto* d = qobject_cast<QPushButton*>(yan))
        d->setMaximumWidth(d->fontMetrics().horizontalAdvance(d->text()) + 24);
    h->addWidget(yan);
    w->setFocusProxy(kutu);
    return w;
}
