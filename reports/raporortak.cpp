/*
 * Shared helpers for the report dialogs: one reopens a dataset with fresh bindings, and two create
 * a labelled date box or a named button and place it straight into a given layout.
 */
#include "reports/raporortak.h"

#include <QBoxLayout>
#include "platform/ui/typed_boxes.h"
#include <QLabel>
#include <QPushButton>

void SorguAc(kp::db::Dataset& ds, const QString& sql, const kp::db::Params& p) {
    ds.close();
    // Clearing first stops a value bound for an earlier query from carrying over to a query that
    // does not set it.
    ds.clearParams();
    ds.setSql(sql);
    for (const auto& [ad, deger] : p.items())
        ds.setParam(ad, deger);
    ds.open();
}

kp::ui::DateBox* TarihKutusu(QWidget* ebeveyn, QBoxLayout* yer, const QString& ad, const QString& etiket,
                       const QDate& tarih) {
    auto* e = new kp::ui::DateBox(tarih, ebeveyn);
    // An empty caption adds only the box, with no label.
    if (!etiket.isEmpty()) {
        auto* l = new QLabel(etiket, ebeveyn);
        l->setBuddy(e);   // a "&" in the caption is the Alt key of the box, not a character
        yer->addWidget(l);
    }
    e->setObjectName(ad);
    e->setCalendarPopup(true);
    e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    yer->addWidget(e);
    return e;
}

QPushButton* Dugme(QWidget* ebeveyn, QBoxLayout* yer, const QString& ad, const QString& baslik) {
    auto* b = new QPushButton(baslik, ebeveyn);
    b->setObjectName(ad);
    yer->addWidget(b);
    return b;
}
