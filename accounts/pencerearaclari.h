// Small builders the folio windows share for widgets made in code with their control names.
#pragma once

#include <QLabel>
#include <QPushButton>

// A button that Enter does not press by default.
inline QPushButton* FolyoDugmesi(QWidget* parent, const char* ad, const QString& yazi) {
    auto* b = new QPushButton(yazi, parent);
    b->setObjectName(QString::fromLatin1(ad));
    b->setAutoDefault(false);
    return b;
}

// A framed value label.
inline QLabel* DegerEtiketi(QWidget* parent, const char* ad, int enAz = 90) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(ad));
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(enAz);
    return l;
}
