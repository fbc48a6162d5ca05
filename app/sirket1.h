// The company and login dialog: lists the users of the directory database and its companies
// (newest working year first), checks the password, fills the session's user record and the
// status bar, and opens the chosen company's hotel database on the main window's `bag`; a
// company whose database does not exist is refused by name, and nothing is created.
// It closes only after a successful login, or through "Kapat", which ends the program.
#pragma once

#include <QDialog>
#include <memory>

class QComboBox;
class QListWidget;
class QLineEdit;
class QPushButton;
class Tanaform;
namespace Ui { class Tsirket; }

class Tsirket : public QDialog {
    Q_OBJECT
public:
    // Reads the connection settings, opens the directory database and fills both lists
    // (FormShow). An error opening the directory goes to the crash reporter and leaves the
    // lists empty.
    explicit Tsirket(Tanaform& ana, QWidget* parent = nullptr);
    ~Tsirket() override;

    QComboBox* CmbSirket = nullptr;
    QListWidget* List_GarsonSec = nullptr;   // items: AdiSoyadi, login name KAdi as tool tip and data
    QLineEdit* txtPass = nullptr;
    QPushButton* BitBtn1 = nullptr;          // "Giriş"
    QPushButton* btnCancel = nullptr;        // "Kapat"

    void FormShow();
    // The login: true when the user is in and the hotel database is open.
    bool BitBtn1Click();
    void btnCancelClick();
    bool GirisYapildi() const { return girisYapildi_; }

protected:
    void reject() override;                  // Esc and the system close are refused
    void closeEvent(QCloseEvent* olay) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    Tanaform& ana_;
    std::unique_ptr<Ui::Tsirket> ui;
    bool girisYapildi_ = false;
    bool kapatildi_ = false;
};
