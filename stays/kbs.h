// The police-notification sender: a separate program "KESTANEKBS" in the folder "kbs" of the
// program folder (names matched without letter case), started with the stay number as its
// only argument; exit code 0 means sent.
#pragma once

#include "hotel/yardimci.h"

#include <QString>

inline const QString KbsYokMesaji = QStringLiteral(
    "Otomatik KBS gönderimi programı yüklü değil. Kurmak için Kestane ile iletişime geçebilirsiniz");
inline const QString KbsGonderildiMesaji = QStringLiteral("Konaklayanlar KBS'ye gönderildi");
inline const QString KbsHataMesaji = QStringLiteral("KBS'ye veri gönderimi sırasında bir hata oluştu.");

// The sender's path; empty when no such file is there.
QString KbsGondericiYolu();

enum class KbsSonucu { Kaydedilmemis, Yok, Gonderildi, Hata, Mesgul };

// Runs the sender for a saved stay (0 does nothing) behind a progress dialog that can cancel,
// under the time limit, one run at a time, and shows the outcome: the missing-program warning,
// the sent message, or the error message for a failed start, a crash, a non-zero exit, the
// time limit or a cancel.
KbsSonucu KbsGonder(qint64 konaklamaId, int zamanSiniriMs = KomutZamanSiniriMs);
