// Customer cards MISAFIR: the invoicing details of a customer billed directly, under a unique
// code MKODU that reservations and stays carry. The card's checks, save and delete, and the
// list's search, shared by the customer-card windows.
//
// Codes compare the Turkish case-insensitive way (TRFOLD), as the unique index does.
#pragma once

#include "platform/db/connection.h"
#include "platform/db/row_update.h"
#include "accounts/cari.h"
#include "platform/db/params.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

// A text column of the card: its box (objectName), the characters the box takes and the column
// width the save cuts to.
struct MisafirAlani {
    QString kolon;
    int kutuEn;
    int kolonEn;
};
const QList<MisafirAlani>& MisafirAlanlari();

// "Kodu boş bırakılamaz Kodu giriniz." and/or "- Ünvan Boş bıralakılaz Ünvan giriniz", joined;
// empty when both are there.
QString MisafirKontrol(const QString& mkodu, const QString& unvan);
// True when no card other than `kendiId` (0: a new card) holds the code.
bool MisafirKoduBos(kp::db::Connection& c, const QString& mkodu, qint64 kendiId);
// True when a reservation or stay (live or departed) carries the code: its code stays as it is.
bool MisafirRezervasyonda(kp::db::Connection& c, const QString& mkodu);
// True when account postings carry the code.
bool MisafirHareketli(kp::db::Connection& c, const QString& mkodu);

// The refusal of a delete or a code change when only a reservation or stay carries the code
// (postings carrying it refuse with HareketGormusMesaji).
inline const QString MisafirKoduKullanimdaMesaji =
    QStringLiteral("Bu kod bir rezervasyon veya konaklamada kullanılıyor.");


struct MisafirKayitSonucu {
    bool tamam = false;
    QString mesaj;
    bool kodHatasi = false;
    qint64 id = 0;
};
// Saves a card: `degerler` holds the columns of MisafirAlanlari() plus TARIH (QDate) and
// KULLANICI. `id` 0 inserts. Checks, then one transaction that checks the code again (and, for
// an edit, that a code held by a booking is not changed) and writes.
// An edit passes `okunan` (the row as read, and the card's values then): only the columns the
// card changed are written, each while it still holds the value read (TARIH and KULLANICI go
// along uncompared); nothing changed writes nothing; a column changed at another workstation
// refuses with "Kayıt başka bir kullanıcı tarafından değiştirilmiş." and sets
// `okunan->changedElsewhere`; a card deleted there refuses with "Kayıt başka bir kullanıcı
// tarafından silinmiş.". An edit without the row as read writes nothing and is refused as
// changed. A changed code that bookings or stays still carry is refused with
// MisafirKoduKullanimdaMesaji.
MisafirKayitSonucu MisafirKaydet(kp::db::Connection& c, const QMap<QString, QVariant>& degerler, qint64 id,
                                 kp::db::ShownRow* okunan = nullptr);
// Deletes the card unless something carries its code; the refusal text, or empty when deleted:
// HareketGormusMesaji when postings carry it, MisafirKoduKullanimdaMesaji when only a
// reservation or stay does.
// `okunan` is the row as the list read it (kp::db::currentRow): a row another workstation
// changed since is not deleted ("Kayıt başka bir kullanıcı tarafından değiştirilmiş."), nor one
// it deleted ("Kayıt başka bir kullanıcı tarafından silinmiş.").
QString MisafirSil(kp::db::Connection& c, qint64 id, const QMap<QString, QVariant>& okunan = {});

// The search of the list: cards whose code and title contain the typed texts (either may be
// empty), as a condition for TabloAcIlk with its bound patterns.
QString MisafirAramaKosulu(const QString& kod, const QString& unvan, kp::db::Params& p);
