/*
 * Runs the external e-invoice client and interprets its printed answer for three exchanges:
 * sending a saved invoice, querying a taxpayer and opening an invoice's document. Each exchange
 * goes through EFaturaIstemciCalistir, which turns a process error into a shown failure and a
 * calisti of false, so callers only check that flag and then the text. The query's text is split
 * into a name-to-value map that MukellefBilgisiYaz copies into a buyer. Documents are opened
 * through the replaceable BelgeAcici hook.
 */
#include "accounts/efatura.h"
#include "platform/ui/messages.h"

#include "platform/sys/paths.h"
#include "platform/sys/process.h"
#include "hotel/yardimci.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace {

// A name that is not in the answer gives an empty string, as QMap::value does.
QString degerAl(const MukellefCevabi& c, const char* ad) {
    return c.value(QString::fromLatin1(ad));
}

} // namespace

QString EFaturaIstemciYolu() {
    const QString varsayilan =
        QDir(kp::sys::Paths::programFolder()).filePath(QStringLiteral("EBelgeIstemcisi/EBelgeIstemcisi"));
    // The INI value wins; the default is the client inside the program folder.
    return ProgramIniOku(QStringLiteral("EFATURA"), QStringLiteral("ClientPath"), varsayilan);
}

IstemciCevabi EFaturaIstemciCalistir(const QStringList& parametreler) {
    IstemciCevabi c;
    QString cikti;
    // Output arrives in pieces during the run and is joined in order; it is kept only if the run
    // ends without a process error.
    try {
        KomutCalistirIlerlemeli(EFaturaIstemciYolu(), parametreler, QStringLiteral("E-Fatura istemcisi çalışıyor..."),
                                [&cikti](const QString& parca) { cikti += parca; }, EFaturaZamanSiniriMs);
    } catch (const kp::sys::ProcessError& e) {
        // The error's sentence and detail are shown here, so callers show nothing more for a
        // failed run.
        kp::ui::messages().failure(e.sentence(), e.detail());
        return c;
    }
    c.calisti = true;
    c.cikti = cikti;
    return c;
}

bool EFaturagonder(kp::db::Connection& bag, qint64 id, QString* durum) {
    // An ID of zero or below is refused without querying the database.
    if (id <= 0 || bag.scalar(QStringLiteral("SELECT COUNT(*) FROM EFATURA WHERE ID = :ID"),
                              {{QStringLiteral("ID"), id}}).toInt() == 0) {
        Uyari(EFaturaMesaj::KayitsizFatura);
        return false;
    }
    const IstemciCevabi c = EFaturaIstemciCalistir({QString::number(id)});
    if (!c.calisti)
        return false;
    // A client that ran but printed nothing is reported as not answering, and no state is written.
    if (c.cikti.isEmpty()) {
        Uyari(EFaturaMesaj::Yanitsiz);
        return false;
    }
    // The stored state is cut to 16 characters; a shorter answer is stored whole.
    const QString yeni = c.cikti.left(16);
    bag.exec(QStringLiteral("UPDATE EFATURA SET FOLYONO = :S WHERE ID = :ID"),
             {{QStringLiteral("S"), yeni}, {QStringLiteral("ID"), id}});
    if (durum)
        *durum = yeni;
    Bilgi(c.cikti);
    return true;
}

MukellefCevabi MukellefCevabiCoz(const QString& cevap) {
    MukellefCevabi c;
    // Example: "unvan=ABC|il=X\r\n" gives UNVAN "ABC" and IL "X"; a piece without "=" is skipped.
    const QStringList ciftler = cevap.split(QLatin1Char('|'));
    for (const QString& cift : ciftler) {
        const qsizetype esit = cift.indexOf(QLatin1Char('='));
        if (esit < 0)
            continue;
        const QString ad = cift.left(esit).trimmed().toUpper();
        // Only trailing CR and LF are removed from a value; spaces stay.
        QString deger = cift.mid(esit + 1);
        while (deger.endsWith(QLatin1Char('\n')) || deger.endsWith(QLatin1Char('\r')))
            deger.chop(1);
        // Empty names are dropped, and for a repeated name the first value is kept.
        if (!ad.isEmpty() && !c.contains(ad))
            c.insert(ad, deger);
    }
    return c;
}

bool MukellefNumarasiGecerli(const QString& numara) {
    // Only the length and ASCII digits are checked; no check digit is tested here.
    if (numara.size() != 10 && numara.size() != 11)
        return false;
    for (const QChar ch : numara)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}

bool EFaturaSorgula(const QString& numara, MukellefCevabi* cevap) {
    if (!MukellefNumarasiGecerli(numara)) {
        Uyari(EFaturaMesaj::NumaraHatali);
        return false;
    }
    const IstemciCevabi c = EFaturaIstemciCalistir({QStringLiteral("efaturacheck"), numara});
    if (!c.calisti)
        return false;
    // The answer counts as naming a taxpayer when "UNVAN" appears anywhere in it, in any case.
    if (!c.cikti.contains(QStringLiteral("UNVAN"), Qt::CaseInsensitive)) {
        Bilgi(EFaturaMesaj::Sorgulanamadi);
        return false;
    }
    if (cevap)
        *cevap = MukellefCevabiCoz(c.cikti);
    return true;
}

bool MukellefBilgisiYaz(const MukellefCevabi& c, FaturaAlici& a) {
    // Only "true" in any case, ignoring surrounding spaces, marks an e-invoice taxpayer; a missing
    // or other value selects the e-archive scenario.
    const bool efatura = degerAl(c, "EFATURA").trimmed().toUpper() == QLatin1String("TRUE");
    a.Senaryo = efatura ? QStringLiteral("TEMELFATURA") : QStringLiteral("EARSIVFATURA");
    a.MukTipi = efatura ? QStringLiteral("e-Fatura") : QStringLiteral("e-Arsiv");
    a.EFatura = efatura ? QStringLiteral("1") : QStringLiteral("0");
    auto al = [&c](const char* ad, QString& hedef) {
        const QString d = degerAl(c, ad);
        // A value of 2 characters or fewer leaves the buyer's current value, so placeholders such
        // as "." survive a short answer.
        if (d.size() > 2)
            hedef = d;
    };
    al("EPOSTA", a.AliciMail);
    al("ADI", a.Adi);
    al("SOYADI", a.Soyadi);
    al("UNVAN", a.Unvan);
    // When no title came, the names are joined with a space, giving " " when both are empty.
    if (a.Unvan.isEmpty())
        a.Unvan = a.Adi + QLatin1Char(' ') + a.Soyadi;
    al("VERGIDAIRESIADI", a.VergiDairesi);
    al("IL", a.Il);
    al("ILCE", a.Ilce);
    al("ADRES", a.Adres);
    return efatura;
}

std::function<bool(const QUrl&)>& BelgeAcici() {
    // A function-local static, so a replacement made through the returned reference lasts for the
    // whole program.
    static std::function<bool(const QUrl&)> acici = [](const QUrl& u) { return QDesktopServices::openUrl(u); };
    return acici;
}

bool EFaturaIndir(const QString& faturaNo) {
    const IstemciCevabi c = EFaturaIstemciCalistir({QStringLiteral("efaturahtml"), faturaNo});
    if (!c.calisti)
        return false;
    const QString yol = c.cikti.trimmed();
    const QFileInfo bilgi(yol);
    static const QStringList izinli = {QStringLiteral("html"), QStringLiteral("htm"), QStringLiteral("pdf"),
                                       QStringLiteral("xml")};
    // Example: "/tmp/a.PDF" that exists passes, since the suffix is lower-cased; a relative path,
    // a directory or ".exe" is refused with the path shown.
    if (yol.isEmpty() || !bilgi.isAbsolute() || !bilgi.isFile() || !izinli.contains(bilgi.suffix().toLower())) {
        Uyari(EFaturaMesaj::BelgeYok + yol);
        return false;
    }
    return BelgeAcici()(QUrl::fromLocalFile(bilgi.absoluteFilePath()));
}
