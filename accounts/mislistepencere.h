// The customer-card windows: the list "Misafir Kart Listesi" (TFMisListe) on the data module's
// QMisafir, also the picker of the stay and reservation cards, and the card "Misafir  Girişi"
// (TFMisIsl).
#pragma once

#include "platform/db/row_update.h"
#include "platform/ui/list_window.h"
#include "platform/ui/record_window.h"

#include <QMap>
#include <functional>

class QLabel;
class QLineEdit;
class QTimer;

class TFMisListe : public kp::ui::ListWindow {
    Q_OBJECT
public:
    explicit TFMisListe(QWidget* parent = nullptr);
    // Reopens QMisafir on every card, ordered by code.
    static void ListeAc();
    // The opener that picks: "Seç Kapat" hands the current card's code to the callback and
    // closes. Without one (the main window) "Seç Kapat" does nothing.
    void SecimHedefi(std::function<void(const QString& mkodu)> hedef) { hedef_ = std::move(hedef); }

    void Yeni();
    void Goster();
    void SecKapat();
    void Sil();
    // The search of the two boxes, bound patterns, newest 1500 matching cards.
    void ListeFiltrele();

    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLabel* LBLUNVAN;

protected:
    void done(int r) override;

private:
    std::function<void(const QString&)> hedef_;
    QTimer* arama_;
};

class TFMisIsl : public kp::ui::RecordWindow {
    Q_OBJECT
public:
    explicit TFMisIsl(QWidget* parent = nullptr);
    void YeniMisafir();
    void MisafirGoster(const QString& id);

    QMap<QString, QLineEdit*> kutular;   // by column: TXTMKODU, TXTUNVAN, ...
    QLineEdit* TXTMKODU = nullptr;
    QLineEdit* TXTUNVAN = nullptr;
    QLineEdit* TXTVERGIDAI = nullptr;
    QLineEdit* TXTVERGINO = nullptr;
    QLineEdit* TXTID;
    QLineEdit* TXTTARIH;
    QLineEdit* TXTKULLANICI;

protected:
    void saveRecord() override;
    void editRecord() override;

private:
    QMap<QString, QVariant> degerler() const;
    QWidget* panel_;
    kp::db::ShownRow okunan_;   // the row as shown, and the card's values then
};
