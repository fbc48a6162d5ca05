// The main window's commands as one table: every menu entry, tool-bar button and function key
// is a row with its caption, key, right, preparation, window and after-step. The main window
// builds its menus, tool bar and key map from the rows.
//
// Wiring a window: a row names its window class (`pencere`); its `ac` function creates the
// window, sets what belongs to the window itself (date pickers, captions, hidden buttons),
// shows it modally and frees it. A row without `ac` is shown disabled. The subsystems fill in
// `ac` in PencereleriBagla (shell/pencereler.cpp):
//
//   a.PencereBagla("TFRezListesi", ModalPencere<TFRezListesi>());
//   a.PencereBagla("TFOdaTarAralik", ModalPencere<TFOdaTarAralik>([](TFOdaTarAralik& f) {
//       f.DBAS->setDate(ProgramTarihi()); ... }));
//
// Running a row (Tanaform::KomutCalistir): the right is tested first (missing: nothing
// happens); then `hazirla` (data-module datasets, reminders), `ac`, and `sonra` — which also
// runs when the preparation or the window ends with an error, before the error goes on to the
// crash reporter.
#pragma once

#include "shell/oturum.h"

#include <QKeySequence>
#include <QList>
#include <QString>
#include <functional>
#include <vector>

class Tanaform;

// Menu path of the chart menu that drops down from the tool-bar button "&Grafikler"; it is not
// on the menu bar.
inline const QString GrafikMenusu = QStringLiteral("@Grafikler");

struct Komut {
    QString ad;              // unique name: the window class, or "Kapat", "WebSitesi"
    QString baslik;          // menu caption (empty: no menu entry)
    QString menu;            // menu path, levels joined by '/': "Yardımcı İşlemler/Tanımlar"
    QString aracBaslik;      // tool-bar caption (empty: no tool-bar button)
    QList<int> tuslar;       // keys of the main window's key map (Qt::Key_F2 ...), modifiers ignored
    QKeySequence kisayol;    // menu short cut (Ctrl+O)
    bool tkullanici::*hak = nullptr;   // right the user must have; nullptr: none
    std::function<void()> hazirla;     // before the window
    std::function<void()> ac;          // the window itself; empty: not built yet (disabled)
    std::function<void()> sonra;       // after the window, also after an error
};

// The rows in the order of the menus; the tool-bar buttons in the order of the tool bar.
std::vector<Komut> AnaKomutlar(Tanaform& a);
QStringList AracCubuguSirasi();   // command names, left to right; "|" marks the stretch

// Fills in the windows that exist (shell/pencereler.cpp).
void PencereleriBagla(Tanaform& a);
