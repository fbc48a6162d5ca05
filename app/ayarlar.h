// The settings grid: the shared settings of module HOTEL (`TAyar`) edited in place. A row is
// stored when the grid leaves it; a row without a key is dropped; a key another row of the
// section holds is refused.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;
namespace kp::db { class Dataset; }
namespace kp::ui { class DataGrid; }

class TFAyarlar : public QDialog {
    Q_OBJECT
public:
    explicit TFAyarlar(QWidget* parent = nullptr);
    ~TFAyarlar() override;

    QLabel* Baslik = nullptr;               // "Ayarlar"
    kp::ui::DataGrid* Grid = nullptr;       // Bolum, Ayar, Deger
    QPushButton* BtnKapat = nullptr;        // "Kapat"
    QPushButton* BtnYenile = nullptr;       // "Yenile": does nothing
    QPushButton* BtnExcel = nullptr;        // "Excel'e Aktar": disabled
    QPushButton* BtnYazdir = nullptr;       // "Yazdir": disabled

    void done(int sonuc) override;

protected:
    void showEvent(QShowEvent* olay) override;

private:
    kp::db::Dataset& ds() const;
    std::function<void(kp::db::Dataset&)> eskiBeforePost_;
    inline static const QString AnahtarAlanlari[3] = {QStringLiteral("Bolum"), QStringLiteral("Modul"),
                                                      QStringLiteral("Ayar")};
    QString eskiAnahtar_[3];
};
