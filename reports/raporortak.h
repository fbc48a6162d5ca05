// Small pieces the report windows share.
#pragma once

#include "platform/db/dataset.h"
#include "platform/db/params.h"

#include <QDate>
#include <QString>

class QBoxLayout;
namespace kp::ui { class DateBox; }
class QKeyEvent;
class QPushButton;
class QWidget;

// Reopens the dataset on the text with the bound values.
void SorguAc(kp::db::Dataset& ds, const QString& sql, const kp::db::Params& p = {});
// A date box (day-first, calendar) with an optional label before it, added to the layout.
kp::ui::DateBox* TarihKutusu(QWidget* ebeveyn, QBoxLayout* yer, const QString& ad, const QString& etiket,
                       const QDate& tarih);
// A button with its control name, added to the layout.
QPushButton* Dugme(QWidget* ebeveyn, QBoxLayout* yer, const QString& ad, const QString& baslik);
