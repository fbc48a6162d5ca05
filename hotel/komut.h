// One row of the main window's command table: a menu entry, tool-bar button or function key
// with its caption, key, right, preparation, window and after-step. The table itself and its
// wiring are the application's (app/komutlar.h); screens below it look rows up by name
// (AnaPencere::KomutBul) to open a window the application has wired.
#pragma once

#include "hotel/oturum.h"

#include <QKeySequence>
#include <QList>
#include <QString>
#include <functional>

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
    std::function<void()> ac;          // the window itself; empty: the command shows disabled
    std::function<void()> sonra;       // after the window, also after an error
};
