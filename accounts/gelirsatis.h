// The extra income items of a stay (GELIRSATIS) and the stay's nightly extras ORTAKTOP.
#pragma once

#include "platform/money/para.h"

#include <QString>

class TDMSTOK;

inline const QString GelirTekrarMesaji =
    QStringLiteral("İşlem Onaylanmadı Nedeni :\r\nListeye daha once eklenmis!\r\nYeni Gelir grubu seçin!");

// Adds the item to the stay in one transaction; an item the stay already has (names compared
// Turkish case-insensitively) is refused with GelirTekrarMesaji; an empty name does nothing.
// True when a row was added.
bool GelirEkle(TDMSTOK& dm, qint64 rfno, const QString& adi, const kp::Para& fiyat);

// Recomputes REZERVAS.ORTAKTOP as the sum of the stay's item prices and returns it.
kp::Para OrtakTopHesapla(TDMSTOK& dm, qint64 rfno);
