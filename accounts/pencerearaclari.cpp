/*
 * Shows stored values as a time of day and keeps a department name box matched to its code.
 * SaatSutunlari gives a grid's named columns one shared delegate that draws SaatMetni's text, and
 * sets the delegates again when the model resets.
 */
#include "accounts/pencerearaclari.h"

#include "platform/ui/data_grid.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDateTime>
#include <QStyledItemDelegate>
#include <QTableView>

void DepartmanAdiGoster(QComboBox* kutu, const QString& adi) {
    if (adi.isEmpty()) {
        kutu->setCurrentIndex(-1);
        return;
    }
    // findText needs an exact match. A missing name is added at the end and selected: with items
    // "A","B" and the name "C", i becomes 2.
    int i = kutu->findText(adi);
    if (i < 0) {
        kutu->addItem(adi);
        i = kutu->count() - 1;
    }
    kutu->setCurrentIndex(i);
}

QString SaatMetni(const QVariant& v, const QString& bicim) {
    // An invalid or null value gives an empty text, so a cell with no time shows blank.
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().time().toString(bicim);
    if (v.typeId() == QMetaType::QTime)
        return v.toTime().toString(bicim);
    // Text is tried as a date-time first, then as a plain time. "1899-12-30 14:05:00" matches the
    // second pattern and gives "14:05:00". Text that matches no pattern comes back trimmed but
    // otherwise unchanged.
    const QString t = v.toString().trimmed();
    for (const QString& kalip : {QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"), QStringLiteral("yyyy-MM-dd HH:mm:ss"),
                                 QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"), QStringLiteral("yyyy-MM-ddTHH:mm:ss")})
        if (const QDateTime z = QDateTime::fromString(t, kalip); z.isValid())
            return z.time().toString(bicim);
    for (const QString& kalip : {QStringLiteral("HH:mm:ss"), QStringLiteral("H:mm:ss"), QStringLiteral("HH:mm"),
                                 QStringLiteral("H:mm")})
        if (const QTime z = QTime::fromString(t, kalip); z.isValid())
            return z.toString(bicim);
    return t;
}

namespace {

// Draws a cell's value as its time of day.
class SaatBoyasi : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override {
        QStyledItemDelegate::initStyleOption(o, i);
        // Reads the edit role, the raw value, rather than the display text, so the delegate
        // replaces whatever text the base class put there.
        o->text = SaatMetni(i.data(Qt::EditRole));
    }
};

} // namespace

void SaatSutunlari(kp::ui::DataGrid* grid, const QStringList& alanlar) {
    QTableView* v = grid->view();
    // Parented to the view, so the delegate lives as long as the view. Every listed column shares
    // this one instance.
    auto* boya = new SaatBoyasi(v);
    // Again whenever the grid's dataset is reopened: its columns may have moved.
    auto uygula = [grid, v, boya, alanlar] {
        for (const QString& alan : alanlar)
            if (const int c = grid->columnOf(alan); c >= 0)
                v->setItemDelegateForColumn(c, boya);
    };
    uygula();
    // The reset hook goes on the model the view holds now. With no model yet, only the first pass
    // above runs.
    if (v->model())
        QObject::connect(v->model(), &QAbstractItemModel::modelReset, boya, uygula);
}
