// The own-password window: the logged-in user changes their password after giving the old
// one. The new password is stored as its hash (SifreOzeti) on the directory database.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

class TFKUL_SIF : public QDialog {
    Q_OBJECT
public:
    // Reads the logged-in user's row (FormShow).
    explicit TFKUL_SIF(QWidget* parent = nullptr);
    ~TFKUL_SIF() override;

    QLineEdit* kad = nullptr;            // "Kısa Adı : ", read only
    QLineEdit* KLNCAD = nullptr;         // "Kullanıcı Adı : ", read only
    QLineEdit* KLNCSIF = nullptr;        // "Eski Şifresi : "
    QLineEdit* cxyeni = nullptr;         // "Yeni Şifresi : "
    QLineEdit* cxyenitekrar = nullptr;   // "Tekrar Yeni Şifresi : "
    QPushButton* b_KAYDET = nullptr;     // "Kullanıcı Şifre Değiştir"

    // Passwords are at most this long.
    static constexpr int EnUzunSifre = 10;

    // "Kullanıcı Şifre Değiştir": true when the password was changed (the window closes).
    bool b_KAYDETClick();

private:
    void odakDegisti(QWidget* eski, QWidget* yeni);
    bool eskiDogru() const;

    qint64 id_ = 0;
    QString saklanan_;     // the stored hash of the user's password
};
