// "Cari Kodu Değiştir": an account code rewritten everywhere at once — renamed to a code no
// account has, or merged into another existing account. Each operation is one transaction
// (accounts/cari.h); each tab works once per opening of the window.
#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

class TFstokKodDegis : public QDialog {
    Q_OBJECT
public:
    explicit TFstokKodDegis(QWidget* parent = nullptr);
    ~TFstokKodDegis() override;

    QTabWidget* sayfalar;
    QComboBox* LEskiKod;
    QLineEdit* MYeniKod;
    QComboBox* AktarilacakTaxt;
    QComboBox* GelecekText;
    QPushButton* bkaydet;
    QPushButton* btn_koddegis;
    QPushButton* bkapat;

    void bkaydetClick();
    void btn_koddegisClick();

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;

private:
    void hesaplariDoldur();
    void sonucGoster(int sonuc, const QString& hata);
};
