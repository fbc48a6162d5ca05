#include "hotel/kolonboylari.h"

#include "platform/ui/column_boxes.h"
#include "schema/schemas.h"

#include <QLineEdit>

QList<QLineEdit*> KolonBoylariniUygula(QWidget* pencere, const QString& tablo, const QHash<QString, QString>& kutuKolonlari) {
    const kp::db::Table* t = kestane::schema::hotelSchema().table(tablo);
    Q_ASSERT(t);
    return t ? kp::ui::fitTextBoxes(pencere, *t, kutuKolonlari) : QList<QLineEdit*>();
}
