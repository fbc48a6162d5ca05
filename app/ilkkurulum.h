// The first start of a new installation: the directory database and, when it lists no
// company yet, the hotel database of the current year are created (files on SQLite, databases
// on PostgreSQL) with their schemas, and while no user exists the first user is asked for; that
// user gets every right. The normal login follows.
#pragma once

#include "platform/db/connection.h"

#include <QDialog>
#include <QString>
#include <memory>

class QLineEdit;
class QPushButton;
class Tanaform;
namespace Ui { class TFIlkKullanici; }

// Company row made on a first start: SirketAdi "KESTANE", the current year, DBAdi "KESTANE"+year.
// Tests give it another name so that databases on a shared server do not collide.
QString& IlkSirketAdi();

// Opens the directory on the main window's `qsirket` (creating what is missing) and asks for
// the first user when there is none. False when the user closed that dialog without saving.
// Throws kp::db::DbError when a database cannot be created or opened.
bool IlkKurulum(Tanaform& ana);

// Stores a user with every right (the password as a hash). Throws kp::db::DbError.
void IlkKullaniciKaydet(kp::db::Connection& dizin, const QString& kadi, const QString& adiSoyadi,
                        const QString& sifre);

// The first-user dialog: login name, full name, the password twice.
class TFIlkKullanici : public QDialog {
    Q_OBJECT
public:
    explicit TFIlkKullanici(kp::db::Connection& dizin, QWidget* parent = nullptr);
    ~TFIlkKullanici() override;

    QLineEdit* txtKAdi = nullptr;
    QLineEdit* txtAdiSoyadi = nullptr;
    QLineEdit* txtSifre = nullptr;
    QLineEdit* txtSifreTekrar = nullptr;
    QPushButton* BTNKAYDET = nullptr;
    QPushButton* BTNKAPAT = nullptr;

    // Checks the boxes (all problems in one warning), stores the user and closes; true when saved.
    bool Kaydet();

protected:
    // Enter moves to the next box; in the last box it saves.
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    kp::db::Connection& dizin_;
    std::unique_ptr<Ui::TFIlkKullanici> ui;
};
