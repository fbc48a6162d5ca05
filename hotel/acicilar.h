// The windows one subsystem opens of another: each is a function that app/pencereler.cpp sets
// once at start, so a window never includes the window it opens. An opener that is not set
// opens nothing (tests that build one window alone leave them empty, or set a stand-in).
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace kp::db { class Dataset; }

struct PencereAcicilari {
    // --- opened by the reservation and stay cards

    // --- opened by the companion windows

    // --- opened by the guest lists, bulk entry and the reports

    // The room information list (rooms' definitions, every room in number order).
    std::function<void(QWidget* ebeveyn)> odaBilgileri;
    // The monthly room chart; `kartAc` (may be empty) opens the card of a booking picked on it.
    std::function<void(QWidget* ebeveyn, std::function<void(qint64 id)> kartAc)> aylikOdaCizelgesi;
    // The account list as a picker under the caller's caption: the chosen account goes to
    // `hedef` with the list's dataset on its row.
    std::function<void(QWidget* ebeveyn, const QString& baslik,
                       std::function<void(const kp::db::Dataset& cari)> hedef)>
        cariSec;
    // The folio window of the data module's current stay (tcheckin): in-house, or at check-out.
    std::function<void(QWidget* ebeveyn)> konaklamaFolyosu;
    std::function<void(QWidget* ebeveyn)> cikisFolyosu;
    // The folio entry dialog set to take the stay's balance, under `ekBilgi` (room and name);
    // false when the stay's balance may not be taken (the reason has been shown).
    std::function<bool(QWidget* ebeveyn, qint64 konaklamaId, const QString& ekBilgi)> hesapAl;
};

PencereAcicilari& Acicilar();
