// The main window's commands as one table: every menu entry, tool-bar button and function key
// is a row with its caption, key, right, preparation, window and after-step. The main window
// builds its menus, tool bar and key map from the rows.
//
// Wiring a window: a row names its window class (`pencere`); its `ac` function creates the
// window, sets what belongs to the window itself (date pickers, captions, hidden buttons),
// shows it modally and frees it. A row without `ac` is shown disabled. The subsystems fill in
// `ac` in PencereleriBagla (app/pencereler.cpp):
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

#include "hotel/komut.h"

#include <QStringList>
#include <vector>

class Tanaform;

// The rows in the order of the menus; the tool-bar buttons in the order of the tool bar.
std::vector<Komut> AnaKomutlar(Tanaform& a);
QStringList AracCubuguSirasi();   // command names, left to right; "|" marks the stretch

// Fills in the windows that exist (app/pencereler.cpp); sets the openers first.
void PencereleriBagla(Tanaform& a);
// Sets the openers of hotel/acicilar.h (tests that build a window alone call it too).
void AcicilariBagla();
