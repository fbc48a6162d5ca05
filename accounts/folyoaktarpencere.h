// TFFolyoAktar ("Folyo Hareketlerini Aktarma"): moves the folio lines of the current stay to
// another in-house stay picked in TFKonFolSec ("Konaklama Misafir Bilgileri").
#pragma once

#include "platform/db/dataset.h"
#include "platform/ui/list_window.h"

#include <QDialog>

class QLabel;

// The in-house picker: the stays with DURUM 'C' by room. "Aktar" hands the focused stay to the
// callback and closes; "Kapat" and Esc close without a choice.
class TFKonFolSec : public kp::ui::ListWindow {
    Q_OBJECT
public:
    using Secim = std::function<void(qint64 id, const QString& oda, const QString& ad)>;
    TFKonFolSec(Secim secim, QWidget* parent = nullptr);
    kp::db::Dataset QKonaklama;
    void oxaktarClick();

private:
    Secim secim_;
};

class TFFolyoAktar : public QDialog {
    Q_OBJECT
public:
    explicit TFFolyoAktar(QWidget* parent = nullptr);
    void KaynakYaz(qint64 id, const QString& oda, const QString& ad);
    void HedefYaz(qint64 id, const QString& oda, const QString& ad);
    void BTNTumClick();                 // "Aktarmak için Konak. Seç"
    void Aktar(bool sadeceOda);         // "Tüm Hesabı Aktar" / "Sadece Oda Hesabını Aktar"

    QLabel* AID;
    QLabel* AODA;
    QLabel* AADI;
    QLabel* VID;
    QLabel* VODA;
    QLabel* Vadi;
};
