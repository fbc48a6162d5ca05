// The free-room picker "Boş Odaların Listesi": the rooms with the beds that reservations and
// stays take in a date range, and the pick handed to whoever opened it.
//
// The opener describes what it wants (OdaSecimIstegi: dates, whether they may be changed, the
// persons and the room type) and names a target: a callback for the single pick, or the room
// list of the bulk entry, whose rooms drop out of the grid as they are added. With no target
// the window only browses (the main window).
#pragma once

#include "platform/db/dataset.h"

#include <QDate>
#include <QDialog>
#include <QStringList>
#include <functional>

namespace kp::ui { class DateBox; }
class QLabel;
class QPushButton;
namespace kp::ui { class DataGrid; }

struct OdaSecimIstegi {
    QDate giris;                 // first night
    QDate cikis;                 // departure day
    bool tarihlerDegisir = false;
    int IstenenKisi = 0;         // beds the room must have free
    QString IstenenOdaTipi;      // empty: every type
    QString aciklama;            // the header panel's text: who asks
};

class TFOdaTarAralik : public QDialog {
    Q_OBJECT
public:
    explicit TFOdaTarAralik(const OdaSecimIstegi& istek, QWidget* parent = nullptr);
    ~TFOdaTarAralik() override;

    // Single pick (F6, Enter in the grid): the room goes to the callback, then the window closes.
    void TekSecimHedefi(std::function<void(const QString& odaNo)> hedef);
    // Bulk add: rooms are appended to the list (not owned; it must outlive the window) and
    // disappear from the grid; the window stays open. Its caption becomes "Toplu Oda Sec".
    void TopluSecimHedefi(QStringList* odalar);

    bool OdaSecildi = false;

    // The list: with beds (F12) the rooms whose free beds reach IstenenKisi, without (F11) the
    // rooms nobody holds in the range. Refused with the date warning when arrival > departure.
    void SORGULA(bool yatakli);
    void TekSecim();
    void TopluEkle();

    kp::db::Dataset QBOSODA;
    kp::ui::DateBox* dtbas = nullptr;
    kp::ui::DateBox* dtson = nullptr;
    QLabel* PANELISMI = nullptr;
    kp::ui::DataGrid* grid = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool tarihlerUygun();
    void AlinanOdalariGizle();
    QPushButton* dugme(const QString& ad, const QString& baslik, const std::function<void()>& is);

    OdaSecimIstegi istek_;
    std::function<void(const QString&)> tekHedef_;
    QStringList* topluHedef_ = nullptr;
    QPushButton* btnSec_ = nullptr;
    QPushButton* btnToplu_ = nullptr;
    bool ilkGosterim_ = true;
};

inline const QString TarihSirasiMesaji = QStringLiteral("Çıkış tarihi Giriş tarihinden küçük alamaz");
