// The room rack window: one card per room of the card table TBL, coloured by state, with room
// type tabs, the search edits, the filters, the refresh timer and the commands that open the
// other front-desk windows.
#pragma once

#include "rooms/rack.h"

#include <QColor>
#include <QDialog>
#include <QMap>
#include <QStyledItemDelegate>
#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QToolButton;
class QMenuBar;
class QTabBar;
class QTimer;
class QAction;

// The colours of the card styles, read once when the window is created.
struct RackRenkleri {
    QMap<int, QColor> arka;         // background per RackStil
    QColor baslik{0xE6, 0xE9, 0xEE};  // default of the room number cell ($00EEE9E6)
    QColor arkaPlan;                // ARKA: background of the whole view
    static RackRenkleri Oku();
};

// Draws one card: room number, type and view on top, then the occupant lines.
class RackKartCizici : public QStyledItemDelegate {
    Q_OBJECT
public:
    RackKartCizici(const RackRenkleri& renkler, QObject* parent = nullptr);
    void ayarla(int genislik, int satirSayisi);
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override;
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override;
    bool helpEvent(QHelpEvent* e, QAbstractItemView* v, const QStyleOptionViewItem& o,
                   const QModelIndex& i) override;
    // The occupant line (0-based) under a point of the card's rectangle; -1 on the header.
    int satirAt(const QRect& kart, const QPoint& nokta) const;
private:
    const RackKarti* kart(const QModelIndex& i) const;
    RackRenkleri renkler_;
    int genislik_ = 200;
    int satirSayisi_ = 5;
    int satirYuk_ = 18;
};

// Windows of later subsystems the rack and the monthly chart open, set once when the windows
// are wired (app/pencereler.cpp); a command whose opener is not set stays disabled.
struct RackAcicilari {
    // The guest list of a state ("R" reservations, "C" in-house) on tcheckin as the caller
    // prepared it, without the tab strip of the guest lists; `aylikGizli` also hides the
    // reservation list's button that opens the monthly chart.
    std::function<void(const QString& durum, QWidget* ebeveyn, bool aylikGizli)> misafirListesi;
    // The invoice list on the program date's invoices.
    std::function<void(QWidget* ebeveyn)> faturaListesi;
    // The walk-in sale ("Peşin Satış") with the rack's department and cash keys.
    std::function<void(QWidget* ebeveyn)> pesinSatis;
};
RackAcicilari& RackPencereleri();

class TFRackCX : public QDialog {
    Q_OBJECT
public:
    explicit TFRackCX(QWidget* parent = nullptr);
    ~TFRackCX() override;

    // The build: occupancy rebuild, card table, timer armed. Keeps the focused room and the
    // scroll position.
    void BtnYenileClick();
    void TMROdaYenileTimer();

    // A double-click on occupant line `satir` (0-based) of the card at `kartSatiri` of the view.
    void SatirAc(int kartSatiri, int satir);
    // "Yeni Konaklama" / "Yeni Rezervasyon" of the pop-up, on the current card's room.
    void YeniKayit(bool konaklama);
    // The filter box's command: the view filter goes, every card shows, "Hepsi" is the tab.
    void FiltreyiKaldir();

    RackTablosu TBL;
    RackFiltresi* Filtre = nullptr;
    QLineEdit* e_kodu = nullptr;
    QLineEdit* e_adi = nullptr;
    // The filter box above the cards, shown while a view filter is in force: its text and the
    // button that lets it go.
    QFrame* FiltreKutusu = nullptr;
    QLabel* FiltreMetni = nullptr;
    QToolButton* FiltreTemizle = nullptr;
    QTabBar* Tab = nullptr;
    QListView* Kartlar = nullptr;
    // The navigator: first, previous, next and last card of the view.
    QToolButton* NavIlk = nullptr;
    QToolButton* NavOnceki = nullptr;
    QToolButton* NavSonraki = nullptr;
    QToolButton* NavSon = nullptr;
    QTimer* TMROdaYenile = nullptr;
    QMenuBar* Menu = nullptr;
    RackAyarlari ayar;

    // Opens the card of a booking (reservation or stay by its DURUM); the command stays disabled
    // while no card window is wired.
    std::function<void(qint64 id, const QString& durum)> KayitKartiAc;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void menuKur();
    QAction* komut(QMenu* m, const QString& baslik, const QKeySequence& tus, std::function<void()> is);
    void baskaPencere(const QString& ad, std::function<void()> hazirla = {}, std::function<void()> sonra = {});
    void pencereAc(const std::function<void()>& ac);
    void temizlik(const QString& deger);
    // Sets the view filter; the search edits other than `kaynak` are emptied, as their text no
    // longer filters.
    void filtreAta(RackFiltresi::Kosul kosul, const QString& aciklama, QLineEdit* kaynak = nullptr);
    void filtreKutusuGuncelle();
    void kartaGit(int satir);
    void gezginGuncelle();
    const RackKarti* seciliKart() const;

    RackKartCizici* cizici_ = nullptr;
    int modalSeviye_ = 0;
    bool gosterildi_ = false;
};
