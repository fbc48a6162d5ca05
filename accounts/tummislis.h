// The past-guest search window: persons of earlier visits found by name or identity number,
// one of whom is handed to the card that asked.
#pragma once

#include "accounts/gecmismisafir.h"

#include <QDialog>
#include <functional>

class QLineEdit;
class QTimer;
namespace kp::ui { class DataGrid; }

class TFTumMisLis : public QDialog {
    Q_OBJECT
public:
    // `alici`: where "F6 Aktar" hands the current person (then the window closes); without
    // one "F6 Aktar" does nothing.
    TFTumMisLis(const QString& baslik, std::function<void(const GecmisKisi&)> alici, QWidget* parent = nullptr);
    void Aktar();
    // Searches again by the name in Edit1.
    void AdlaAra();

    QLineEdit* Edit1;
    kp::ui::DataGrid* K_;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void done(int r) override;

private:
    std::function<void(const GecmisKisi&)> alici_;
    QTimer* arama_;
};

// The one opener of the four cards: searches by name (or, when `tc` is not empty, by identity
// number) and shows the window only when somebody is found. Returns true when a person was
// handed to the receiver, written into the card's boxes (`kutular`, by column).
bool GecmisMisafirSec(QWidget* kart, const KisiKutulari& kutular, const QString& adi, const QString& tc,
                      const QString& baslik, KartTuru tur);
