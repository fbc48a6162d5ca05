// The black list KARALISTE: the warning the guest cards raise when an entered identity number
// or name is listed, and the checks and save of the black-list card.
//
// Names compare the Turkish case-insensitive way (TRFOLD), identity numbers exactly; an empty
// value is never looked up.
#pragma once

#include "platform/db/connection.h"
#include "platform/db/row_update.h"
#include "hotel/yardimci.h"

#include <QDate>
#include <QString>

// How many rows list the value, and the reason of the first one (by ID).
struct KaraListeSonucu {
    int sayi = 0;
    QString aciklama;
};
// tcIle: look the value up as an identity number, otherwise as a name.
KaraListeSonucu KaraListeBul(kp::db::Connection& c, const QString& deger, bool tcIle);
QString KaraListeUyariMetni(const QString& deger, const QString& aciklama);
// The cards' warning: when the value is listed, asks the question (the answer changes nothing:
// the card goes on). Returns true when the value is listed.
bool KaraListeUyarisi(kp::db::Connection& c, const QString& deger, bool tcIle);

// The card's save checks.
inline const QString& KaraAdBosMesaji = AdBosMesaji;
inline const QString KaraTcYeniMesaji =
    QStringLiteral("İşlem Onaylanmadı Nedeni :\r\nT.C. No Kullanılmış!\r\nYeni T.C. NO  girin!");
inline const QString& KaraTcDuzeltMesaji = KodKullanilmisMesaji;
// True when a row other than `kendiId` (0: a new row) carries the number; an empty number is a
// number like any other, so two rows without one cannot exist.
bool KaraTcKullanilmis(kp::db::Connection& c, const QString& tc, qint64 kendiId);
// True when a reservation or stay carries the (non-empty) number: the card's number box is
// locked for the edit.
bool KaraTcRezervasyonda(kp::db::Connection& c, const QString& tc);

struct KaraKayit {
    qint64 id = 0;          // 0: a new row
    QString ADSOYADI, UYE, ACIKLAMA, TCKIMLIK, KULLANICI;
    QDate TARIH;
};
struct KaraKayitSonucu {
    bool tamam = false;
    QString mesaj;
    bool tcHatasi = false;  // focus back on the number
    qint64 id = 0;
};
// The columns the card writes, by name, as the statement binds them.
QMap<QString, QVariant> KaraKayitDegerleri(const KaraKayit& k);
// Checks, then one transaction that checks the number again and writes (texts cut to their
// columns). No audit row. An edit passes `okunan` (the row as read, and KaraKayitDegerleri of
// the card then): only the columns it changed are written, each while it still holds the value
// read (KULLANICI goes along uncompared); nothing changed writes nothing; a column changed at
// another workstation refuses with "Kayıt başka bir kullanıcı tarafından değiştirilmiş." (an
// entry deleted there: "… silinmiş.") and sets `okunan->changedElsewhere`. An edit without the
// row as read writes nothing and is refused as changed.
KaraKayitSonucu KaraKaydet(kp::db::Connection& c, const KaraKayit& k, kp::db::ShownRow* okunan = nullptr);
// Deletes the entry `id` in its own transaction while it still holds what the list read
// (`okunan`, kp::db::currentRow): false when another workstation changed or deleted it since
// (kp::db::staleRowMessage tells which).
bool KaraSil(kp::db::Connection& c, qint64 id, const QMap<QString, QVariant>& okunan);
