#include "hotel/programtarihi.h"

#include "hotel/anapencere.h"

#include "platform/db/dialect.h"
#include "platform/ui/typed_boxes.h"

#include <QThread>
#include <QVariant>

QDate TarihDegeri(const QVariant& v) {
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

namespace {

// The main window shows the newest program date it has seen (another workstation's end of day).
QDate gorulen(kp::db::Connection& bag, const QDate& tarih) {
    if (anaform && &bag == &anaform->bag && QThread::currentThread() == anaform->thread())
        anaform->ProgramTarihiGoruldu(tarih);
    return tarih;
}

} // namespace

QDate ProgramTarihi(kp::db::Connection& bag) {
    return gorulen(bag, TarihDegeri(bag.scalar(QStringLiteral("SELECT TARIH FROM PTARIH"))));
}

QDate ProgramTarihiKilitle(kp::db::Connection& bag) {
    return gorulen(bag, TarihDegeri(bag.scalar(QStringLiteral("SELECT TARIH FROM PTARIH") + bag.dialect().forUpdate())));
}

QDate ProgramTarihi() {
    return ProgramTarihi(anaform->bag);
}

QString ProgramTarihiMetni() {
    return KisaTarih(ProgramTarihi());
}

QString KisaTarih(const QDate& tarih) {
    if (!tarih.isValid())
        return {};
    // Written by hand for the years of four digits: QDate::toString goes through the locale's
    // calendar formatter, and lists and the rack write two dates per row.
    const int y = tarih.year();
    if (y < 1000 || y > 9999)
        return tarih.toString(KisaTarihBicimi);
    const int d = tarih.day(), m = tarih.month();
    const char16_t metin[10] = {char16_t(u'0' + d / 10), char16_t(u'0' + d % 10), u'.',
                                char16_t(u'0' + m / 10), char16_t(u'0' + m % 10), u'.',
                                char16_t(u'0' + y / 1000), char16_t(u'0' + y / 100 % 10),
                                char16_t(u'0' + y / 10 % 10), char16_t(u'0' + y % 10)};
    return QString(reinterpret_cast<const QChar*>(metin), 10);
}

QDate KisaTarihOku(const QString& metin) {
    return kp::ui::DateBox::parse(metin);
}
