// Small builders the folio windows share for widgets made in code with their control names.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVariant>

class QComboBox;
namespace kp::ui { class DataGrid; }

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

// A department name box shows the department the code names: its name is selected, added to
// the box's list when the list offered lacks it; an empty name (no department) empties the box.
// Never another name, so a code is never saved beside a name that is not its own.
void DepartmanAdiGoster(QComboBox* kutu, const QString& adi);

// The time of day of a value that carries one: a date-time (its date part means nothing for
// these columns) or a text such as "1899-12-30 14:05:00" or "14:05"; other values as they are.
QString SaatMetni(const QVariant& v, const QString& bicim = QStringLiteral("HH:mm:ss"));

// Shows the given columns of a grid's view as times of day (SAAT, TSAAT and the like).
void SaatSutunlari(kp::ui::DataGrid* grid, const QStringList& alanlar);
