// What the folio commands read of a stay (REZERVAS row), and the three modes of the folio
// window, which decide which commands act.
#pragma once

#include "platform/db/connection.h"
#include "platform/money/para.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QVariant>

struct KonaklamaBilgisi {
    bool var = false;
    qint64 ID = 0;
    QString DURUM, ODANO, SATIS, ODEYEN, ADSOYADI, FATNO, CARIKODU, RODATIPNO;
    QDate RGTAR, RCITAR;
    int GECE = 0;
    kp::Para ODAUCTL, ORTAKTOP, TOPODATL;
    // "A" for an agency-paid stay, "1" otherwise: the folio part of its lines.
    QString kisiNo() const { return ODEYEN == QLatin1String("ACENTA") ? QStringLiteral("A") : QStringLiteral("1"); }
    // Whether the stay's folio takes new lines: not when the stay has left ('G') or was
    // cancelled ('I'), nor when its row is gone from REZERVAS (cancelled into IPTAL, archived
    // into GIDEN).
    bool folyoIslemAlir() const { return var && DURUM != QLatin1String("G") && DURUM != QLatin1String("I"); }
};

// Reads the stay; with `kilitle` the row stays locked until the transaction ends (the folio
// commands serialise on it, so two desks never post the same charge twice).
KonaklamaBilgisi KonaklamaOku(kp::db::Connection& bag, qint64 id, bool kilitle = false);

// One column of a stay written from a box that showed `okunan`: the text cut to the column's
// width, written only while the column still holds `okunan`, the `damgalar` (who and when)
// beside it, uncompared; no other column is touched. Inside the caller's transaction; throws
// DegismisKayit when another desk changed the column meanwhile or the stay is gone.
void KonaklamaKolonuYaz(kp::db::Connection& bag, qint64 id, const QString& kolon, const QString& yeni,
                        const QVariant& okunan, const QMap<QString, QVariant>& damgalar = {});

// The invoice number a stay and its companions share: cut to the companions' narrower column.
QString KonaklamaFaturaNo(const QString& no);
// An invoice number recorded on a stay (from an issued invoice, or typed): KonaklamaFaturaNo of
// it on the stay with FATKESILDI 'EVET' and the stamps DEGISIKLIK (`kullanici`) and DEGISTAR
// (`bugun`), and on every companion. Inside the caller's transaction; throws DegismisKayit when
// the stay is gone.
void KonaklamaFaturaNoYaz(kp::db::Connection& bag, qint64 id, const QString& no, const QString& kullanici,
                          const QDate& bugun);

// The folio window's mode, which is its caption.
enum class FolyoKipi { Konaklama, Rezervasyon, Cikis };
QString FolyoKipiBasligi(FolyoKipi k);
// Commands that post, refund, charge, transfer or edit notes act only on an in-house folio:
// not in the reservation mode (except a new posting, the detail view and deletion) and never
// in the checked-out mode.
enum class FolyoKomutu {
    YeniIslem, BakiyeAl, TumOdaHesap, GunlukUcret, KrediyeKaldir, DepozitIade, IadeBas, Detay,
    Duzelt, Sil, OdaUcreti, Aktar, Not, FaturaNo
};
bool FolyoKomutuAcik(FolyoKipi kip, FolyoKomutu komut);
