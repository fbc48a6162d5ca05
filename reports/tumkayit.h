// "Tüm Konaklama": every guest the hotel has had or expects — main guests and companions,
// live and departed — searched by name and guest type, by a date range, or listed in full.
#pragma once

#include "platform/db/dataset.h"

#include <QDate>
#include <QDialog>

class QComboBox;
namespace kp::ui { class DateBox; }
class QLineEdit;
class QTimer;
namespace kp::ui { class DataGrid; }

enum class TumKayitArama { Tarih, Isim, Tum };

// The "Listeleme" choices: the only orders the full list takes.
const QStringList& TumKayitSiralamalari();
// The union over REZERVAS, BERABER, GIDEN and GIDENBERABER for a search: the date range binds
// :GIRISTARIHI and :CIKISTARIHI, the name search :ADI and :UYE (prefix patterns, every match),
// the full list is ordered by `siralama` (one of the fixed choices, else RGTAR).
QString TumKayitSql(TumKayitArama arama, const QString& siralama = {});

class TFTumKayitLis : public QDialog {
    Q_OBJECT
public:
    explicit TFTumKayitLis(QWidget* parent = nullptr);

    void IsimAra();        // on every change of the boxes
    void TarihArasi();     // "Tarih Arası"
    void TarihindeMaliye();// "Tarihinde Maliye"
    void TumListe();       // "Tüm Liste"
    void Yazdir();         // "Yazdır"

    kp::ui::DateBox* dtbas;
    kp::ui::DateBox* dtson;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QComboBox* cxComboBox1;
    kp::ui::DataGrid* grid;
    kp::db::Dataset EQ;

private:
    void ac(const QString& sql, const kp::db::Params& p);
    QDate tarih1_;
    QTimer* zamanlayici_;
};
