/*
 * Limits the line edits of a form to the width of the text columns they write. fitTextBoxes walks
 * every line edit under a root widget. It skips the typed amount and date boxes and finds each
 * other box's name; the editor of an editable drop-down takes its drop-down's name. textColumnOf
 * maps that name to a column through the optional name map, or else by the name itself. Only a
 * VarChar column with a positive length gives a limit.
 */
#include "platform/ui/column_boxes.h"

#include "platform/ui/typed_boxes.h"

#include <QComboBox>
#include <QLineEdit>

namespace kp::ui {

namespace {

// Case-insensitive linear search; with duplicate names the first match wins.
const kp::db::Column* columnNamed(const QString& name, const kp::db::Table& table) {
    for (const auto& c : table.columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// The name a box goes by: its own, or its drop-down's for the editor of an editable one.
QString boxName(QLineEdit* e) {
    // Only the drop-down's own line editor takes the drop-down's name; other children keep their
    // own.
    if (auto* c = qobject_cast<QComboBox*>(e->parentWidget()); c && c->lineEdit() == e)
        return c->objectName();
    return e->objectName();
}

} // namespace

const kp::db::Column* textColumnOf(const QString& boxName, const kp::db::Table& table,
                                   const QHash<QString, QString>& boxColumns) {
    if (boxName.isEmpty())
        return nullptr;
    const kp::db::Column* c = nullptr;
    // An entry in the map takes priority even when it names no column, so a box can be kept out of
    // fitting by mapping it to an empty name.
    if (const auto i = boxColumns.constFind(boxName); i != boxColumns.cend()) {
        c = i->isEmpty() ? nullptr : columnNamed(*i, table);
    } else {
        c = columnNamed(boxName, table);
        // The prefix is dropped only after the full name fails: e.g. "TXTADI" tries "TXTADI"
        // first, then "ADI".
        if (!c && boxName.startsWith(QLatin1String("TXT"), Qt::CaseInsensitive))
            c = columnNamed(boxName.mid(3), table);
    }
    // A column that is not text, or that has no width, counts as no column, so the box is left
    // unlimited.
    return c && c->type == kp::db::ColumnType::VarChar && c->length > 0 ? c : nullptr;
}

QList<QLineEdit*> fitTextBoxes(QWidget* root, const kp::db::Table& table, const QHash<QString, QString>& boxColumns) {
    QList<QLineEdit*> fitted;
    // The search is recursive, so boxes inside nested containers are found too.
    const auto boxes = root->findChildren<QLineEdit*>();
    for (QLineEdit* e : boxes) {
        if (qobject_cast<TypedBox*>(e))
            continue;
        if (const kp::db::Column* c = textColumnOf(boxName(e), table, boxColumns)) {
            e->setMaxLength(c->length);
            fitted << e;
        }
    }
    return fitted;
}

} // namespace kp::ui
