// ChoiceDelegate: a drop-down cell editor offering (code, name) pairs. The drop-down shows the
// names and starts on the pair whose code the cell's edit value holds; choosing a name writes its
// code as the cell's value. Over a DatasetModel's lookup column the code lands in the row's key
// field and the cell shows the name looked up. Keys work as in any drop-down: typing a name's
// first letters picks it, Alt+Down or F4 opens the list, Enter takes the choice.
//
//   auto* d = new ChoiceDelegate(view);
//   d->setChoices({{"T1", "Gül Temiz"}, {"T2", "Ali Yılmaz"}});
//   view->setItemDelegateForColumn(column, d);
#pragma once

#include <QList>
#include <QString>
#include <QStyledItemDelegate>
#include <QVariant>

namespace kp::ui {

class ChoiceDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    struct Choice {
        QVariant code;
        QString name;
    };
    using QStyledItemDelegate::QStyledItemDelegate;
    void setChoices(QList<Choice> choices) { choices_ = std::move(choices); }
    const QList<Choice>& choices() const { return choices_; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    // The drop-down is at least as wide as its longest name, also in a narrow column.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QList<Choice> choices_;
};

} // namespace kp::ui
