// The document-image windows "Belge Ekleme": TFKonakResim for the main guest of a stay (RESIM
// rows with AYIR 'K' and KONAKID the stay) and TFKonBerResim for a companion (AYIR 'B', KONAKID
// the companion). Both list the guest's rows of the data module's QResimRez, show the current
// row's picture, replace ("&Düzelt", DUZELT), delete ("Kayıtı Sil", SIL) and print the
// declaration with the picture; the main guest's window adds one ("Yeni Belge" and F2, right
// EKLE). A replace or delete of a row another workstation changed since the window read it is
// refused (kp::db::ChangedRowMessage). The main guest's pictures are stored as bitmaps, the
// companion's as JPEG; both are shown by their content.
#pragma once

#include "platform/db/params.h"
#include "platform/ui/record_window.h"

#include <QMap>
#include <QString>
#include <QVariant>

class QLineEdit;
class QPushButton;
namespace kp::ui {
class DataGrid;
class PictureBox;
}

class TFResimPencere : public kp::ui::RecordWindow {
    Q_OBJECT
public:
    ~TFResimPencere() override;
    // Show mode on the row.
    void BelgeGoster(qint64 id);
    // The guest the next new picture belongs to.
    void BelgeBilgisiYaz(qint64 konakId, const QString& tcKimlikNo, const QString& ayir);
    // New mode: an empty picture with the header's guest, the login name and the day.
    void YeniBelge();
    // The guest's pictures, newest first, on QResimRez; the picture follows its current row.
    void ResimleriAc();

    void Kaydet();
    void Duzelt();
    void Sil();
    void Yazdir(bool secici);
    bool beraberPenceresi() const { return beraber_; }

    QLineEdit* TXTID;
    QLineEdit* TXTKONAKID;
    QLineEdit* TXTTCKIMLIKNO;
    QLineEdit* TXTAYIR;
    QLineEdit* TXTKULLANICI;
    QLineEdit* TXTTARIH;
    kp::ui::PictureBox* ERESIM;
    kp::ui::DataGrid* Grid;
    QPushButton* BtnYeniBelge = nullptr;   // main guest only
    QPushButton* BtnGoster = nullptr;      // companion only
    QPushButton* BtnKaydet;
    QPushButton* BtnDuzelt;
    QPushButton* BtnSil;
    QPushButton* BtnYazdir;
    QPushButton* BtnRaporDuzenle;
    QPushButton* BtnKapat;

protected:
    TFResimPencere(bool beraber, QWidget* parent);
    void saveRecord() override { Kaydet(); }
    void editRecord() override { Duzelt(); }
    void newRecord() override;

private:
    void satiriGoster();
    qint64 konakId() const;
    // The row's columns as the window would write them: the header and the picture.
    kp::db::Params degerler() const;
    bool beraber_;
    qint64 duzenlenen_ = 0;   // the row being replaced in edit mode
    // What "&Düzelt" read: the row as the list holds it and the window's values then. The save
    // writes only what changed since, and only while the row still holds what was read.
    QMap<QString, QVariant> okunan_;
    kp::db::Params gosterilen_;
};

class TFKonakResim : public TFResimPencere {
    Q_OBJECT
public:
    explicit TFKonakResim(QWidget* parent = nullptr);
};

class TFKonBerResim : public TFResimPencere {
    Q_OBJECT
public:
    explicit TFKonBerResim(QWidget* parent = nullptr);
};

// Prepares the window for the guest (the stay for TFKonakResim, the companion for
// TFKonBerResim): the main guest's window opens on its only picture, a companion's on the
// newest; otherwise a new picture of the guest with its identity number.
void ResimPenceresiHazirla(TFResimPencere& p, qint64 konakId, const QString& tcKimlikNo);
// "Belge Ekle" of the stay card: exactly one stored picture of the main guest opens on it,
// none or several open a new picture for the stay. Modal.
void KonakResimAc(qint64 konaklamaId, const QString& tcKimlikNo, QWidget* parent = nullptr);
// "Belge Ekle" of the companion card: the newest picture, or a new one. Modal.
void BeraberResimAc(qint64 beraberId, const QString& tcKimlikNo, QWidget* parent = nullptr);
