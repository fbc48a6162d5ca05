// The users window: the rows of the directory table `kullanicilar` with their eleven rights.
// Edits the data module's `qkullanici` in place; each save or delete is one scoped
// transaction on the directory connection, audited in the hotel `LOG` after it succeeded.
// Passwords are stored as hashes and never shown: the password box starts empty, a typed
// password replaces the stored one, an empty box keeps it. One administrator (`YONET`) always
// remains.
#pragma once

#include <QDialog>
#include <QList>

class QCheckBox;
class QLineEdit;
class QPushButton;
namespace kp::db { class Connection; class Dataset; }
namespace kp::ui { class DataGrid; }

// True when an administrator other than the user `id` remains. Inside a transaction the
// administrators' rows are locked first, so two workstations cannot each take away the other
// one of the last two.
bool BaskaYoneticiVar(kp::db::Connection& baglanti, qint64 id);

class Tsabitparamet : public QDialog {
    Q_OBJECT
public:
    // Opens qkullanici with every user (FormShow).
    explicit Tsabitparamet(QWidget* parent = nullptr);
    ~Tsabitparamet() override;

    kp::ui::DataGrid* Grid = nullptr;         // ID, KAdi, AdiSoyadi
    QLineEdit* cxDBTextEdit1 = nullptr;       // "Kısa Adı :"   KAdi
    QLineEdit* DBAD = nullptr;                // "Kullanıcı Adı :"   AdiSoyadi
    QLineEdit* DBSIF = nullptr;               // "Şifre : "   a new password (never the stored one)
    QList<QCheckBox*> haklar;                 // the eleven rights, in the window's order
    QPushButton* B_YENI = nullptr;            // "Yeni"
    QPushButton* b_KAYDET = nullptr;          // "Kaydet"
    QPushButton* b_SIL = nullptr;             // "Sil"
    QPushButton* B_IPTAL = nullptr;           // "Kapat" / "İptal"

    // The rights' columns, in the window's order of the check boxes.
    static const QStringList HakAlanlari;

    void B_YENIClick();
    bool b_KAYDETClick();
    bool b_SILClick();
    void B_IPTALClick();

    // The audit text of the current row: fifteen labelled lines, the password masked.
    QString Dokum() const;

protected:
    void reject() override;

private:
    void yukle();
    void durumlar();
    bool duzenlemeyeAl();
    kp::db::Dataset& ds() const;

    bool kaydediyor_ = false;
    bool yukleniyor_ = false;
};
