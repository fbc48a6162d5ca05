// The windows one subsystem opens of another: each is a function that app/pencereler.cpp sets
// once at start, so a window never includes the window it opens. An opener that is not set
// opens nothing (tests that build one window alone leave them empty, or set a stand-in).
#pragma once

#include "platform/money/para.h"

#include <QHash>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace kp::db { class Dataset; }

struct PencereAcicilari {
    // --- opened by the reservation and stay cards
    // The account list under a title, or with no title under its movements heading (the card
    // reads the account code back from its box).
    std::function<void(QWidget* ebeveyn, const QString& baslik)> cariListesi;
    // The folio of a booking: a reservation's (`rezervasyon`) or a stay's.
    std::function<void(QWidget* ebeveyn, qint64 id, bool rezervasyon)> folyo;
    // A deposit line on the folio of the booking that tcheckin stands on. `dolu`: the line comes
    // filled in (folio number, `ekBilgi`, the amount, the deposit department, the payer); else
    // the window opens empty with a nil balance.
    struct Depozit {
        qint64 folyoNo = 0;
        QString ekBilgi;
        kp::Para tutar;
        bool acenta = false;
        bool dolu = true;
        // The booking's one deposit (the reservation card): the filled line is saved only while
        // the booking has no deposit line yet.
        bool ilk = false;
    };
    std::function<void(QWidget* ebeveyn, const Depozit& d)> depozit;
    // The guest-card list; the code picked, if any.
    std::function<std::optional<QString>(QWidget* ebeveyn, const QString& baslik)> misafirKarti;
    // A past guest by name, or by identity number when `tc` is given, written onto the card;
    // true when one was picked.
    std::function<bool(QWidget* kart, const QHash<QString, QWidget*>& kutular, const QString& adi, const QString& tc,
                       const QString& baslik)>
        gecmisMisafir;
    // The definition lists: guest types (`misafirTipi`) or rooms.
    std::function<void(QWidget* ebeveyn, bool misafirTipi)> tanimListesi;
    // The income items of a stay.
    std::function<void(QWidget* ebeveyn, qint64 id)> gelirSec;

    // --- opened by the companion windows

    // The past-guest search of a companion card: by name, or by identity number when `tc` is
    // not empty, under the title `baslik`; the person picked is written into `kart`'s boxes.
    // True when somebody was taken over.
    std::function<bool(QWidget* kart, const QHash<QString, QWidget*>& kutular, const QString& ad, const QString& tc,
                       const QString& baslik)>
        gecmisYakin;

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
