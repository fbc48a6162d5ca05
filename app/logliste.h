// The audit log list: the rows of `LOG` by date range, by text searches or all of them, with
// the whole change text of the current row below the grid. Searches go to SQL as bound
// patterns a moment after typing stops; the grid's own filter stays on the client.
#pragma once

#include "platform/ui/list_window.h"

#include <QTimer>

class QCheckBox;
namespace kp::ui { class DateBox; }
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TFLogListe : public kp::ui::ListWindow {
    Q_OBJECT
public:
    explicit TFLogListe(QWidget* parent = nullptr);
    ~TFLogListe() override;

    QLineEdit* ARA_ID = nullptr;        // "K.No"          KAYITNO
    QLineEdit* ARA_AD = nullptr;        // "&Kullanıcı"    KULLANICI
    QLineEdit* ARA_ODANO = nullptr;     // "İçinde Ara"    DEGISIKLIK
    QLineEdit* Edit1 = nullptr;         // "Tablo"         TABLO
    kp::ui::DateBox* DBAS = nullptr;
    kp::ui::DateBox* DSON = nullptr;
    QCheckBox* CheckBox1 = nullptr;     // has no function
    QPushButton* BtnTarih = nullptr;    // "Tarih Aralığı"
    QPushButton* BtnTumListe = nullptr; // "Tüm &Liste"
    QPushButton* BtnYazdir = nullptr;   // "Yazdır"
    QPushButton* BtnExcel = nullptr;    // "Ecxel Aktar"
    QPushButton* BtnKapat = nullptr;    // "Kapat"
    QPlainTextEdit* MemoDegisiklik = nullptr;   // the whole DEGISIKLIK of the current row

    // How long the search waits after the last key.
    static constexpr int AramaGecikmesi = 400;

    void TarihAraligi();
    void LogFiltrele();
    void TumListe();

private:
    void memoYaz();
    QTimer arama_;
};
