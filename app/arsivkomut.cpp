/*
 * Runs the archive move without a window. ArsivModu spots the flag, and ArsivleKomutu reads the
 * settings and gets the databases from Veritabanlari. For each database it opens a connection,
 * reads the archive settings and program date, prints the cutoff and calls GidenleriArsivle,
 * printing each progress line as it arrives. A failure in one database goes to the standard error
 * and the loop moves on; the exit status keeps the worst result.
 */
#include "app/arsivkomut.h"

#include "reports/arsivle.h"
#include "app/baglanti.h"
#include "hotel/dms.h"
#include "hotel/programtarihi.h"

#include <QSqlQuery>
#include <QTextStream>
#include <algorithm>
#include <cstring>

// Only an exact match counts, at any position after the program name; "--arsivle=x" or another
// case does not.
bool ArsivModu(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--arsivle") == 0)
            return true;
    return false;
}

namespace {

// Function-local statics: each stream is created on first use and shared by every later call.
QTextStream& cikti() {
    static QTextStream s(stdout);
    return s;
}
QTextStream& hata() {
    static QTextStream s(stderr);
    return s;
}

// The hotel databases to work on: the one named, or every one the directory lists that exists.
QStringList Veritabanlari(const VeritabaniAyari& ayar, const QString& istenen) {
    // A named database skips the directory. A name that does not exist stops the whole run with
    // status 2 instead of giving an empty list.
    if (!istenen.isEmpty()) {
        if (!VeritabaniVar(ayar, istenen))
            throw kp::db::DbError(QStringLiteral("Veritabanı bulunamadı: %1").arg(istenen));
        return {istenen};
    }
    if (!VeritabaniVar(ayar, ayar.veritabani))
        throw kp::db::DbError(QStringLiteral("Şirket veritabanı bulunamadı: %1").arg(ayar.veritabani));
    kp::db::Connection dizin(QStringLiteral("arsiv_dizin"));
    dizin.setTag(1);
    dizin.setSettings(BaglantiAyari(ayar, ayar.veritabani));
    dizin.setAfterConnect([](kp::db::Connection& c) { DizinSemasiUygula(c); });
    dizin.open();
    QStringList adlar;
    QSqlQuery q = dizin.select(QStringLiteral("SELECT DBAdi FROM sirketler ORDER BY DBAdi"));
    while (q.next()) {
        const QString ad = q.value(0).toString().trimmed();
        // The name check comes first because VeritabaniVar throws on an invalid name. With &&
        // short-circuiting, a bad or repeated directory row is simply skipped. An empty list makes
        // the caller's loop run zero times, so it exits with 0.
        if (VeritabaniAdiGecerli(ad) && !adlar.contains(ad) && VeritabaniVar(ayar, ad))
            adlar << ad;
    }
    return adlar;
}

} // namespace

int ArsivleKomutu(const QStringList& argumanlar) {
    const qsizetype i = argumanlar.indexOf(QStringLiteral("--veritabani"));
    const QString istenen = i >= 0 ? argumanlar.value(i + 1) : QString();
    // QStringList::value past the end gives an empty string, so "--veritabani" as the last
    // argument ends here.
    if (i >= 0 && istenen.isEmpty()) {
        hata() << "--veritabani bir veritabanı adı ister\n";
        return 2;
    }
    VeritabaniAyari ayar;
    QStringList adlar;
    try {
        ayar = VeritabaniAyariOku();
        adlar = Veritabanlari(ayar, istenen);
    } catch (const std::exception& e) {
        const auto* db = dynamic_cast<const kp::db::DbError*>(&e);
        hata() << (db ? db->message() : QString::fromUtf8(e.what())) << '\n';
        return 2;
    }
    int sonuc = 0;
    for (const QString& ad : adlar) {
        try {
            kp::db::Connection bag(QStringLiteral("arsiv_otel"));
            bag.setTag(1);
            bag.setSettings(BaglantiAyari(ayar, ad));
            bag.setAfterConnect([](kp::db::Connection& c) { OtelSemasiUygula(c); });
            bag.open();
            TDMSTOK dm(&bag, &bag);
            const ArsivAyarlari a = ArsivAyarlariOku(dm);
            const QDate tarih = ProgramTarihi(bag);
            // The cutoff is the program date minus a.gun days: with gun 30, stays that departed
            // thirty days before the program date or earlier are moved.
            cikti() << ad << ": program tarihi " << tarih.toString(QStringLiteral("dd.MM.yyyy")) << ", "
                    << tarih.addDays(-a.gun).toString(QStringLiteral("dd.MM.yyyy"))
                    << " ve öncesinde çıkan konaklamalar arşive taşınıyor\n";
            // Flushing after each line shows progress while the move runs rather than at exit.
            cikti().flush();
            const ArsivSonucu r = GidenleriArsivle(bag, a, tarih, [](const QString& satir) {
                cikti() << "  " << satir << '\n';
                cikti().flush();
            });
            // std::max keeps a 2 from an earlier database from dropping back to 1.
            if (r.hatali > 0)
                sonuc = std::max(sonuc, 1);
        } catch (const std::exception& e) {
            const auto* db = dynamic_cast<const kp::db::DbError*>(&e);
            hata() << ad << ": " << (db ? db->message() : QString::fromUtf8(e.what())) << '\n';
            // A database that fails to open or read sets status 2 but does not stop the others.
            // Each iteration's connection is destroyed at the end of its block.
            sonuc = 2;
        }
    }
    return sonuc;
}
