// TFMisafirListesi: the base of the guest lists on the shared current-stay dataset tcheckin —
// the reservation list (state 'R') and the in-house list (state 'C').
//
// What the base gives a list:
// - the grid "Grid" on DMSTOK->tcheckin (read-only, filter row, layout file `duzen`.grid) and the
//   companions grid "BeraberGrid" on DMSTOK->Qberaber (it follows the current row);
// - the search boxes ARA_ID, ARA_AD, ARA_ODANO, ARA_CARIKODU: typing searches a moment after it
//   pauses, Enter in a box searches at once (number → name → room move on); the search is
//   DurumAramaKosulu (bound patterns, the number matched as text); the grid's own filter row stays
//   on the client and keeps filtering the new rows;
// - the tab strip "ListeSekmeleri" of the five guest lists: a tab chosen (a click, a key or the
//   wheel) names the next list for the main window (SonrakiListe: "rez", "check", "cout",
//   "giden", "iptal") and closes the window;
// - F11 full list (grid filter cleared, the number, name and room boxes emptied, the account box
//   kept), reloads that keep the search boxes, and the current row's ID;
// - the function keys of the list's commands work with Shift, Ctrl or Alt held too;
// - closing clears the grid filter and closes Qberaber; it never commits anything.
//
// The tab strip is the last widget of mainLayout(): a list puts its panels above it with
// AltPanelEkle (the companions grid is created here and placed by the list).
// A list sets its MisafirListeAyari (state, caption, order, layout file, its tab) and adds its
// commands with addCommand / grid menu actions. The window loads its rows when first shown.
#pragma once

#include "hotel/dms.h"
#include "platform/db/params.h"
#include "platform/ui/list_window.h"
#include "reservations/rezislem.h"

#include <QString>

class QHBoxLayout;
class QLineEdit;
class QTabBar;
class QTimer;

struct MisafirListeAyari {
    QString durum;            // "R", "C"
    QString baslik;           // caption before the program date: "Rezervasyon Listesi - "
    QString siralama;         // order of the opening read and F11: "RGTAR ASC, ID ASC"
    QString duzen;            // layout file without extension: "RezLis"
    int sekme = 0;            // this list's tab
    bool cariEnterArar = true;  // Enter in ARA_CARIKODU searches
};

class TFMisafirListesi : public kp::ui::ListWindow {
    Q_OBJECT
public:
    TFMisafirListesi(const MisafirListeAyari& ayar, QWidget* parent = nullptr);
    ~TFMisafirListesi() override;

    QLineEdit* ARA_ID;
    QLineEdit* ARA_AD;
    QLineEdit* ARA_ODANO;
    QLineEdit* ARA_CARIKODU;
    QTabBar* ListeSekmeleri;
    kp::ui::DataGrid* BeraberGrid;

    // The search boxes' texts.
    MisafirAramasi Arama() const;
    // The search now: the state and the boxes (each list runs it under its own name).
    void DurumAramasi();
    // Reads the list with a condition on REZERVAS (values bound) in an order ("" none).
    void ListeyiOku(const QString& kosul, const kp::db::Params& p, const QString& siralama);
    // The state alone, in the list's order.
    void DurumListesiniOku();
    // F11: the grid filter cleared, the number, name and room boxes emptied, the list reread.
    void TumListe();
    // The same rows read again, the current booking kept when it is still listed.
    void Yenile();
    // A widget between the grid and the tab strip.
    void AltPanelEkle(QWidget* w, int esneme = 0);
    // Empties the number, name and room boxes without searching.
    void AramaKutulariniBosalt();
    // After a command that read the rows anew by a query of its own (the folio's check-out reads
    // every stay in house): the rows are no longer what the search boxes select, so every box,
    // the account box too, is emptied without searching and names what is listed; that query is
    // the list's own from then on. Nothing while the rows are the list's own read, or the
    // cursor stands on one booking alone.
    void AramaKutulariniDenetle();

    bool SatirVar() const;
    qint64 SeciliId() const;      // 0 when none
    QVariant Alan(const QString& ad) const;

    // The tab strip: names the list for the main window and closes.
    void SekmeSec(int sekme);
    QString SecilenListe;   // the key handed over ("" when none)

    const MisafirListeAyari& Ayar() const { return ayar_; }

protected:
    // The list's search, run a moment after typing pauses and on Enter in the last boxes.
    virtual void AramaYap() { DurumAramasi(); }
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    MisafirListeAyari ayar_;
    QTimer* aramaZamani_;
    bool gosterildi_ = false;
    bool kutuBosaltiliyor_ = false;
    // The query of the list's own last read (search, quick filter, full list).
    TDMSTOK::SorguDurumu kendiSorgusu_;
};

// The keys of the guest lists' tabs, in tab order.
const QStringList& MisafirListeAnahtarlari();
// The tab strip of the five guest lists ("ListeSekmeleri") at the bottom of a list window, `aktif`
// selected: a tab chosen by a click, a key or the wheel names its list in `secilen` and for the
// main window (SonrakiListe), then closes the window — a click on the list's own tab too, which
// the main window then opens again.
QTabBar* MisafirListeSekmeleri(kp::ui::ListWindow* pencere, int aktif, QString* secilen);
// A search box with its label (the label's access key focuses it) at the end of a search bar.
QLineEdit* AramaKutusu(QHBoxLayout* cubuk, const char* ad, const QString& etiket, int en);
