// "Cari Girişi": the account card, in which one current account is created, shown and edited.
// Opened by the account list ("F2 Yeni Cari" with YeniCari, "F4 Göster" with CariGoster).
#pragma once

#include "platform/db/row_update.h"
#include "platform/ui/record_window.h"

#include <QDate>
#include <QHash>

class QCheckBox;
class QLineEdit;
class QPushButton;

class TFCariisl : public kp::ui::RecordWindow {
    Q_OBJECT
public:
    explicit TFCariisl(QWidget* parent = nullptr);

    void YeniCari();
    void CariGoster(const QString& id);

    // The boxes by control name (TXTMKODU, TXTUnvan, ... and the header boxes TXTID, TXTTARIH,
    // TXTKULLANICI, TXTMukTipi, TXTParaBirimiCode, TXTParaBirimiName).
    QLineEdit* kutu(const QString& ad) const { return kutular_.value(ad); }
    QCheckBox* cbEFatura;
    QPushButton* BTNYENI;
    QPushButton* btnKAYDET;
    QPushButton* btnDUZELT;
    QPushButton* bkapat;
    QPushButton* btnEFaturaSorgu;

protected:
    void newRecord() override;
    void saveRecord() override;
    void editRecord() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TXTVergiNoExit();
    void btnEFaturaSorguClick();   // "Mük. Sorgula"
    QHash<QString, QLineEdit*> kutular_;
    QDate tarih_;
    kp::db::ShownRow okunan_;   // the row as shown, and the card's values then
    QMap<QString, QVariant> degerler() const;
    bool vergiNoUyariyor_ = false;
};
