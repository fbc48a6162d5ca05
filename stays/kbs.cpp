/*
 * Finds the separate notification program and runs it for one stay, then reports the outcome to
 * the user.
 */
#include "stays/kbs.h"

#include "platform/sys/paths.h"
#include "platform/sys/process.h"

#include <QFileInfo>

QString KbsGondericiYolu() {
    const QString klasor = kp::sys::Paths::filePath(QStringLiteral("kbs"));
    const QString yol = kp::sys::Paths::matchCase(klasor, QStringLiteral("KESTANEKBS"));
    const QFileInfo f(yol);
    return f.isFile() ? f.absoluteFilePath() : QString();
}

KbsSonucu KbsGonder(qint64 konaklamaId, int zamanSiniriMs) {
    // A second call made while a run is in progress, for example from a click during the progress
    // dialog, returns Mesgul at once.
    static bool calisiyor = false;
    if (calisiyor)
        return KbsSonucu::Mesgul;
    if (konaklamaId == 0)
        return KbsSonucu::Kaydedilmemis;
    const QString yol = KbsGondericiYolu();
    if (yol.isEmpty()) {
        Uyari(KbsYokMesaji);
        return KbsSonucu::Yok;
    }
    calisiyor = true;
    int cikis = -1;
    try {
        cikis = KomutCalistirIlerlemeli(yol, {QString::number(konaklamaId)},
                                        QStringLiteral("Konaklayanlar KBS'ye gönderiliyor..."), {}, zamanSiniriMs);
    } catch (const kp::sys::ProcessError&) {
        // A failed start is handled like a non-zero exit: the error message is shown and Hata
        // returned.
        cikis = -1;
    }
    calisiyor = false;
    if (cikis == 0) {
        Bilgi(KbsGonderildiMesaji);
        return KbsSonucu::Gonderildi;
    }
    Bilgi(KbsHataMesaji);
    return KbsSonucu::Hata;
}
