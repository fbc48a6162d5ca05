// What every screen may ask of the main window: the hotel and directory connections, the
// program-date table, the windows of the command table, and the guest list to open next. The
// main window of the program (app/anaform1.h) is the one implementation; screens reach it
// through `anaform` and never include the application floor.
#pragma once

#include "hotel/komut.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

#include <QDate>
#include <QMainWindow>
#include <functional>

class AnaPencere : public QMainWindow {
    Q_OBJECT
public:
    explicit AnaPencere(QWidget* parent = nullptr);
    ~AnaPencere() override;

    kp::db::Connection bag;       // hotel database
    kp::db::Connection qsirket;   // directory database
    kp::db::Dataset TTARIH;       // PTARIH, the program date (kept open after the login)

    // The key of the guest list to open next ("rez", "check", "cout", "giden", "iptal");
    // written by the guest lists, read and cleared by the main window's list chain.
    QString SonrakiListe;

    // The command of that name (nullptr when there is none); its `ac` is empty until wired.
    virtual const Komut* KomutBul(const QString& ad) const = 0;
    // Fills in (or replaces) the window of a command. False when no command has that name.
    virtual bool PencereBagla(const QString& ad, std::function<void()> ac) = 0;
    // A program date read from the database: the main window shows it when it is newer.
    virtual void ProgramTarihiGoruldu(const QDate& tarih) = 0;
};

// The main window of the program (set by its constructor, cleared by its destructor).
extern AnaPencere* anaform;
