// Texts of the audit log: the change list of an edit and the dump of a deleted record.
// (The settings and log services themselves are members of the data module, dms.h.)
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kp::db {
class Dataset;
}

// One compared column of an edit: its name and the stored and the new value.
struct Degisiklik {
    QString kolon;
    QVariant eski;
    QVariant yeni;
};

// A value as the audit text shows it: null as "", dates "dd.MM.yyyy", date-times
// "dd.MM.yyyy hh:mm:ss", booleans "True"/"False", amounts (Para, floating point) the Turkish
// way with two decimals or four when they have them ("-1.234,50", "12,3456"), other values as
// their text.
QString DegerMetni(const QVariant& deger);

// The text of an edit: for every pair, in the given (screen's) order, whose values differ as
// texts, COLUMN + ": " + old + arrow + new + "/ ". Nothing changed gives "". When either side
// is a typed number (the stored row's double or integer, the screen's Para), the pair is
// compared as numbers, so an amount read back as -1234.5 and written as "-1234.50" is no change.
// The reservation card passes " -> " as the arrow.
inline const QString VarsayilanOk = QStringLiteral(" --> ");
QString DegisiklikListesi(const QList<Degisiklik>& ciftler, const QString& ok = VarsayilanOk);

// The text of a delete: one line per column, the screen's label (for example "ID       :")
// followed by the value, lines joined by line breaks.
QString KayitDokumu(const QList<QPair<QString, QVariant>>& satirlar);
// The same from the current row of a dataset, for the named fields; each label is the field
// name padded with blanks to the longest name, then ":".
QString KayitDokumu(const kp::db::Dataset& ds, const QStringList& alanlar);
