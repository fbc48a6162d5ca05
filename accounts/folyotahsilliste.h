// TFFolyoTahsilListe ("Tahsilat Listesi (Oda)"): the folio lines of the cash departments of
// one day, with the stay each belongs to and, for a walk-in sale, the sales department; or every
// line ("Tüm &Liste"). A line of the program date can be deleted, with its audit row.
#pragma once

#include "platform/ui/list_window.h"

#include <QDate>

class QCheckBox;
namespace kp::ui { class DateBox; }

class TFFolyoTahsilListe : public kp::ui::ListWindow {
    Q_OBJECT
public:
    explicit TFFolyoTahsilListe(QWidget* parent = nullptr);
    ~TFFolyoTahsilListe() override;

    void oxButton1Click();      // "Tarih Göster": the picked day's cash lines
    void oxButton11Click();     // "Tüm &Liste": every line
    void oxButton2Click();      // "Seçili Kayıtı Sil"
    void cxCheckBox2Click();    // "Filtreler : KAPALI": its text follows the tick

    kp::ui::DateBox* DTARIH;
    QCheckBox* cxCheckBox2;
};

// The day's detail of the cash totals: the list under the caption "Hareket Listesi" on the day.
void TahsilatListesiAc(QWidget* parent, const QDate& gun);
