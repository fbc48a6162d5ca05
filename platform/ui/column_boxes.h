// Text boxes held to the width of the column they are written to.
#pragma once

#include "platform/db/schema.h"

#include <QHash>
#include <QString>

class QLineEdit;
class QWidget;

namespace kp::ui {

// The text column of `table` a box writes: the one `boxColumns` names for the box's name (an
// empty name: none), else the column named like the box, with or without its "TXT" prefix
// (compared without case). Null when that is no text column with a width.
const kp::db::Column* textColumnOf(const QString& boxName, const kp::db::Table& table,
                                   const QHash<QString, QString>& boxColumns = {});

// Limits every text box under `root` (line edits, the editors of editable drop-downs named
// after their drop-down) to the width of its text column of `table`, so nothing longer can be
// typed. Amount and date boxes keep their own limits. Returns the boxes limited.
QList<QLineEdit*> fitTextBoxes(QWidget* root, const kp::db::Table& table,
                               const QHash<QString, QString>& boxColumns = {});

} // namespace kp::ui
