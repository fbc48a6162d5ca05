/*
 * Reads the program date from PTARIH and turns query values and dates into the program's date
 * forms.
 */
#include "shell/programtarihi.h"

#include "shell/anaform1.h"

#include <QVariant>

QDate TarihDegeri(const QVariant& v) {
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    // Any other value is read as text: only its first ten characters are parsed as an ISO date,
    // and text that is not one gives an invalid QDate.
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

QDate ProgramTarihi(kp::db::Connection& bag) {
    return TarihDegeri(bag.scalar(QStringLiteral("SELECT TARIH FROM PTARIH")));
}

QDate ProgramTarihi() {
    return ProgramTarihi(anaform->bag);
}

QString ProgramTarihiMetni() {
    return KisaTarih(ProgramTarihi());
}

QString KisaTarih(const QDate& tarih) {
    return tarih.isValid() ? tarih.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}
