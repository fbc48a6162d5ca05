/*
 * Fits a window's text boxes, and single texts, to the text-column widths of the hotel schema.
 * Each function finds the table by name and asserts it exists; in a release build a missing table
 * means no boxes and no limit.
 */
#include "hotel/kolonboylari.h"

#include "platform/ui/column_boxes.h"
#include "schema/schemas.h"

#include <QLineEdit>

QList<QLineEdit*> KolonBoylariniUygula(QWidget* pencere, const QString& tablo, const QHash<QString, QString>& kutuKolonlari) {
    const kp::db::Table* t = kestane::schema::hotelSchema().table(tablo);
    Q_ASSERT(t);
    return t ? kp::ui::fitTextBoxes(pencere, *t, kutuKolonlari) : QList<QLineEdit*>();
}

int KolonGenisligi(const QString& tablo, const QString& kolon) {
    const kp::db::Table* t = kestane::schema::hotelSchema().table(tablo);
    Q_ASSERT(t);
    if (!t)
        return 0;
    for (const kp::db::Column& c : t->columns)
        if (c.name.compare(kolon, Qt::CaseInsensitive) == 0)
            return c.type == kp::db::ColumnType::VarChar ? c.length : 0;
    Q_ASSERT_X(false, "KolonGenisligi", qPrintable(tablo + QLatin1Char('.') + kolon));
    return 0;
}

QString KolonaSigdir(const QString& tablo, const QString& kolon, const QString& metin) {
    const int en = KolonGenisligi(tablo, kolon);
    // Column width 10 and a 14-character text keeps the first 10 characters. Width 0 returns the
    // text whole.
    return en > 0 ? metin.left(en) : metin;
}
