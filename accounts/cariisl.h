// "Cari Girişi": the account card, in which one current account is created, shown and edited.
// Opened by the account list ("F2 Yeni Cari" with YeniCari, "F4 Göster" with CariGoster).
#pragma once

#include "platform/db/row_update.h"
#include "platform/ui/record_window.h"

#include <QDate>
#include <QList>
#include <utility>

class QCheckBox;
class QLineEdit;
class QPushButton;

struct CariAlani;

// The card's boxes that code reaches by name of control (objectName = member name).
struct TFCariislKutulari {
    // header boxes: shown, never typed into
    QLineEdit *TXTID = nullptr, *TXTTARIH = nullptr, *TXTKULLANICI = nullptr, *TXTMukTipi = nullptr,
              *TXTParaBirimiCode = nullptr, *TXTParaBirimiName = nullptr;
    QLineEdit *TXTMKODU = nullptr, *TXTUnvan = nullptr, *TXTGRUP = nullptr, *TXTAdres = nullptr,
              *TXTILCEIL = nullptr, *TXTVergiNo = nullptr, *TXTVergiDaire = nullptr, *TXTEFaturaMail = nullptr,
              *TXTCountryCode = nullptr, *TXTCountryName = nullptr, *TXTADI = nullptr, *TXTSOYADI = nullptr,
              *TXTIL = nullptr;
};

class TFCariisl : public kp::ui::RecordWindow {
    Q_OBJECT
public:
    explicit TFCariisl(QWidget* parent = nullptr);

    void YeniCari();
    void CariGoster(const QString& id);

    TFCariislKutulari ui;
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
    // Every box of the card with the column it shows (the header boxes too), in build order.
    QList<std::pair<const CariAlani*, QLineEdit*>> alanKutulari_;
    QDate tarih_;
    kp::db::ShownRow okunan_;   // the row as shown, and the card's values then
    QMap<QString, QVariant> degerler() const;
    bool vergiNoUyariyor_ = false;
};
