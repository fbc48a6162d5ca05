/*
 * Each function passes one request to the platform: SQL literal text, INI reads and writes on
 * files resolved by kp::sys::Paths, message boxes through kp::ui::messages(), and processes
 * through kp::sys::runCommand. None of them keeps state of its own. The INI functions differ only
 * in the file they resolve and the read rule they use (flat, fill-empty or add-missing). The two
 * command runners build RunOptions and differ in poll interval, event processing and cancel
 * handling.
 */
#include "hotel/yardimci.h"

#include <QApplication>
#include <QProgressDialog>

#include "platform/sys/ini.h"
#include "platform/sys/paths.h"
#include "platform/ui/messages.h"

#include <algorithm>

using kp::sys::Ini::readFlat;
using kp::sys::Paths;

QString SqlMetin(const QString& metin) {
    QString s = metin;
    // Inner quotes are doubled before the outer quotes are added, so the outer quotes stay single.
    s.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

QString SqlTarihIso(const QDate& tarih) {
    return QLatin1Char('\'') + tarih.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
}

QString SqlTarih(const QDate& tarih) {
    return QLatin1Char('\'') + tarih.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('\'');
}

QString SqlPara(const kp::Para& tutar) {
    return tutar.toSql(2);
}

QString IniOku(const QString& ad, const QString& varsayilan) {
    return readFlat(Paths::programIniPath(), ad, varsayilan);
}

void IniYaz(const QString& ad, const QString& deger) {
    kp::sys::Ini::writeFlat(Paths::programIniPath(), ad, deger);
}

void ProgramIniYaz(const QString& bolum, const QString& anahtar, const QString& deger) {
    kp::sys::Ini::writeKey(Paths::programIniPath(), bolum, anahtar, deger);
}

QString IniDosyaOku(const QString& dosya, const QString& bolum, const QString& anahtar,
                    const QString& varsayilan) {
    return kp::sys::Ini::readKey(dosya, bolum, anahtar, varsayilan);
}

QString AdliIniOku(const QString& dosyaAdi, const QString& bolum, const QString& anahtar,
                   const QString& varsayilan) {
    return kp::sys::Ini::readKeyFillEmpty(Paths::namedIniPath(dosyaAdi), bolum, anahtar,
                                          varsayilan);
}

QString ProgramIniOku(const QString& bolum, const QString& anahtar, const QString& varsayilan) {
    return kp::sys::Ini::readKeyAddMissing(Paths::programIniPath(), bolum, anahtar, varsayilan);
}

QString ProgramIniDeger(const QString& bolum, const QString& anahtar, const QString& varsayilan) {
    // This reads the file ProgramIniOku reads, but with the fill-empty rule, so an empty value is
    // replaced by the default here and kept there.
    return AdliIniOku(Paths::executableBaseName(), bolum, anahtar, varsayilan);
}

QString TersCevir(const QString& metin) {
    // By code point, so a character outside the basic plane stays whole.
    QList<uint> kod = metin.toUcs4();
    std::reverse(kod.begin(), kod.end());
    // The reversed code points go back in as char32_t, one per element: "abc" gives "cba".
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(kod.constData()), kod.size());
}

void Uyari(const QString& mesaj) {
    kp::ui::messages().warning(mesaj);
}

bool Onay(const QString& soru) {
    return kp::ui::messages().yesNo(soru);
}

bool Onay(const QString& baslik, const QString& soru) {
    return kp::ui::messages().titledYesNo(baslik, soru);
}

bool Onayla(const QString& mesaj) {
    return kp::ui::messages().confirm3(mesaj);
}

void Bilgi(const QString& mesaj) {
    kp::ui::messages().info(mesaj);
}

int KomutCalistir(const QString& program, const QStringList& parametreler, int bekleMs,
                  const kp::sys::OutputReceiver& alici, int zamanSiniriMs) {
    kp::sys::RunOptions secenek;
    // A zero or negative wait falls back to 100 ms, so KomutCalistir(p, a, 0) polls every 100 ms.
    secenek.pollMs = bekleMs > 0 ? bekleMs : 100;
    return kp::sys::runCommand(program, parametreler, zamanSiniriMs, alici, secenek);
}

int KomutCalistirIlerlemeli(const QString& program, const QStringList& parametreler, const QString& metin,
                            const kp::sys::OutputReceiver& alici, int zamanSiniriMs) {
    // A minimum and maximum of 0 give a busy indicator with no percentage.
    QProgressDialog ilerleme(metin, QStringLiteral("Vazgeç"), 0, 0, QApplication::activeWindow());
    ilerleme.setObjectName(QStringLiteral("KomutIlerleme"));
    ilerleme.setWindowTitle(QStringLiteral("Lütfen Bekleyin"));
    // The dialog is application modal because processEvents keeps the event loop running, and
    // other windows must not take input meanwhile.
    ilerleme.setWindowModality(Qt::ApplicationModal);
    // A minimum duration of 0 and setValue(0) show the dialog at once.
    ilerleme.setMinimumDuration(0);
    ilerleme.setValue(0);
    kp::sys::RunOptions secenek;
    secenek.pollMs = 100;
    secenek.processEvents = true;
    // The capture is by reference and is used only while runCommand runs, before the dialog on the
    // stack is destroyed.
    secenek.cancelled = [&ilerleme] { return ilerleme.wasCanceled(); };
    return kp::sys::runCommand(program, parametreler, zamanSiniriMs, alici, secenek);
}
