// Opening the card of one booking from anywhere (the room rack, the monthly chart, the lists),
// and the hooks through which the cards register themselves.
#pragma once

#include <QDate>
#include <QString>
#include <QWidget>
#include <functional>

// The card of booking `id`: tcheckin is reopened on that REZERVAS row; a row in state "R"
// opens the reservation card, any other the stay card (each card fills its account and
// nationality lists and shows the row); Qberaber stays open on the row's companions while the
// card is shown; afterwards tcheckin and Qberaber are closed. A booking that is gone warns
// "Kayıt başka bir kullanıcı tarafından değiştirilmiş." and opens nothing. Returns true when a
// card was shown; the opener refreshes itself afterwards.
bool KayitKartiAc(qint64 id, QWidget* ebeveyn = nullptr);

// The card openers, set once when the windows are wired (app/pencereler.cpp). Each shows the
// booking `id` — tcheckin already on its row, Qberaber open — modally and returns when the card
// is closed. An opener that is not set yet makes KayitKartiAc open nothing for that state.
using KartAcici = std::function<void(qint64 id, QWidget* ebeveyn)>;
KartAcici& RezervasyonKartiAcici();   // state "R": the reservation card (TFRezerIsl)
KartAcici& KonaklamaKartiAcici();     // other states: the stay card (TFKonakIsl)
KartAcici& KonaklamaDuzenleAcici();   // the stay card in edit mode, after a name-change check-in

// A new reservation prefilled by the room rack or the monthly chart: room and room type, and
// the dates when valid. The card was opened outside its list (its save reopens tcheckin) unless
// `listeden`: the reservation list's own new booking, with the card's own caption, whose save
// relocates the list's tcheckin.
struct YeniRezervasyonOnAyari {
    QString odaNo;
    QString odaTipi;
    QDate giris;
    QDate cikis;
    bool listeden = false;
};
using YeniKartAcici = std::function<void(const YeniRezervasyonOnAyari& on, QWidget* ebeveyn)>;
YeniKartAcici& YeniRezervasyonAcici();
// A new stay (walk-in) prefilled the same way.
YeniKartAcici& YeniKonaklamaAcici();
