// "Raporlar": the hotel's own reports — every ".SQL" file in the folder "OzelRapor" of the
// program folder is one report, run on a connection of its own that can only read.
//
// Each file holds one statement that returns rows, in the SQL of the hotel's engine; it runs
// unprepared (":name" is no parameter) inside a transaction that is always rolled back, on a
// connection opened read-only (SQLite: read-only file and query_only; PostgreSQL: read-only
// session). A second statement, or a statement that does not read, is refused before it runs.
#pragma once

#include "platform/db/connection.h"
#include "platform/db/dataset.h"

#include <QDialog>
#include <QStringList>
#include <memory>

namespace kp::ui { class DateBox; }
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
namespace kp::ui { class DataGrid; }

// The folder of the reports (created when missing).
QString OzelRaporKlasoru();
// Report names: each ".sql" file's name up to its first point (letter case of the extension
// ignored), in name order.
QStringList OzelRaporlar(const QString& klasor);
// The file of a report ("<ad>.SQL" matched without letter case); "" when there is none.
QString OzelRaporDosyasi(const QString& klasor, const QString& ad);
// The file's text: UTF-8, or the encoding its byte-order mark names.
QString OzelRaporMetni(const QString& yol);
// The statements of a text (comments and empty statements left out); quotes and comments
// are respected, so a ';' inside them does not split.
QStringList SqlIfadeleri(const QString& metin);
// "" when the text may run; otherwise the refusal shown to the user. A statement that writes
// or locks rows (a WITH that changes rows, SELECT … INTO, FOR UPDATE / FOR SHARE) is refused
// with YalnizOkuyanSorguMesaji, on either engine, as is any write the read-only session refuses.
QString OzelRaporDenetle(const QString& metin);
inline const QString YalnizOkuyanSorguMesaji =
    QStringLiteral("Rapor dosyası yalnız kayıt okuyan bir sorgu (SELECT) içerebilir.");

// Opens a read-only connection to the same database as `bag`.
std::unique_ptr<kp::db::Connection> SaltOkunurBaglanti(const kp::db::Connection& bag);
// Runs the report text on the read-only connection into the in-memory dataset (laid out anew,
// without a filter or a condition of its own), inside a transaction rolled back at once. Throws
// kp::db::DbError (or the refusal as DbError).
void OzelRaporCalistir(kp::db::Connection& saltOkunur, const QString& metin, kp::db::Dataset& hedef);

class TFRaporlar : public QDialog {
    Q_OBJECT
public:
    explicit TFRaporlar(QWidget* parent = nullptr);
    ~TFRaporlar() override;

    void Listele();                       // the tree from the folder
    void RaporAc(const QString& ad);      // a report node chosen
    void Uygula();                        // "Uygula": the date filter
    void TumListe();                      // "Tüm liste"
    void Yazdir();                        // " Yazdır"

    QTreeWidget* lstRaporlar;
    QLabel* pnlCapt;
    kp::ui::DataGrid* grid;
    QWidget* PFiltre;
    QLabel* PFiltreBaslik;
    kp::ui::DateBox* dtIlk;
    kp::ui::DateBox* dtSon;
    QLabel* PBekleme;
    QPushButton* BTNYAZDIR;
    QPushButton* btnExceleAktar;
    QPushButton* btnKapat;

private:
    std::unique_ptr<kp::db::Connection> baglanti_;
};
