#include "platform/ui/choice_delegate.h"

#include <QComboBox>

namespace kp::ui {

QWidget* ChoiceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("SecimListesi"));
    for (const Choice& c : choices_)
        combo->addItem(c.name, c.code);
    return combo;
}

void ChoiceDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* combo = static_cast<QComboBox*>(editor);
    // Codes compared as text: a code read from one table as a number and from another as text
    // still names the same pair.
    const QVariant code = index.data(Qt::EditRole);
    int found = -1;
    if (!code.isNull())
        for (int i = 0; i < choices_.size() && found < 0; ++i)
            if (choices_[i].code.toString() == code.toString())
                found = i;
    combo->setCurrentIndex(found);
}

void ChoiceDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    const auto* combo = static_cast<QComboBox*>(editor);
    // Nothing chosen (the cell had no pair and none was picked), or the pair it had: the cell
    // and its row stay as they are.
    const QVariant was = index.data(Qt::EditRole);
    if (combo->currentIndex() < 0 || (!was.isNull() && was.toString() == combo->currentData().toString()))
        return;
    model->setData(index, combo->currentData(), Qt::EditRole);
}

void ChoiceDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    editor->resize(std::max(editor->width(), editor->sizeHint().width()), editor->height());
}

} // namespace kp::ui
