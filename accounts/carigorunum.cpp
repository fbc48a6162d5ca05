/*
 * Screen helpers shared by the account windows. They create money boxes and read them back rounded
 * to two decimals. Factory functions build CariSecimHedefi closures that copy the chosen account's
 * fields into a caller's boxes. KasaTutariDoldur applies the rule for the collection amount.
 * CariDoldur fills the account combo box, and SecilenCariKodu reads the choice back through the
 * account ID. The closures copy box pointers, so the boxes must outlive the target; yaz skips any
 * null box.
 */
#include "accounts/carigorunum.h"

#include "accounts/cari.h"
#include "accounts/fatura.h"
#include "platform/ui/typed_boxes.h"
#include "hotel/dms.h"

#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>

using kp::Para;

QLineEdit* ParaKutusu(QWidget* ebeveyn, const QString& ad) {
    auto* e = new kp::ui::MoneyBox(ebeveyn);
    e->setObjectName(ad);
    return e;
}

// An empty box gives nullopt with *gecerli still true, so callers can tell empty from unreadable
// text. A MoneyBox answers through its own acceptable()/value(); any other line edit is parsed
// with parseTypedAmount at two decimals.
std::optional<Para> ParaKutusuOku(const QLineEdit* kutu, bool* gecerli) {
    const auto* m = qobject_cast<const kp::ui::MoneyBox*>(kutu);
    const QString t = kutu->text().trimmed();
    if (gecerli)
        *gecerli = true;
    if (t.isEmpty())
        return std::nullopt;
    const std::optional<Para> p = m ? (m->acceptable() ? std::optional<Para>(m->value()) : std::nullopt)
                                    : kp::parseTypedAmount(t, 2);
    if (!p && gecerli)
        *gecerli = false;
    return p ? std::optional<Para>(p->rounded(2)) : std::nullopt;
}

namespace {
QString alan(const kp::db::Dataset& c, const char* ad) { return c.field(QString::fromLatin1(ad)).asString(); }
void yaz(QLineEdit* kutu, const QString& metin) {
    if (kutu)
        kutu->setText(metin);
}
} // namespace

CariSecimHedefi TopluRezCariHedefi(QLineEdit* TXTCARIKODU) {
    return [TXTCARIKODU](const kp::db::Dataset& c) { yaz(TXTCARIKODU, alan(c, "MKODU")); };
}

CariSecimHedefi FaturaCariHedefi(const FaturaAliciKutulari& k) {
    return [k](const kp::db::Dataset& c) {
        // Read once because it feeds both TXTEFatura and the scenario below, where only "1" gives
        // TEMELFATURA and anything else, empty included, gives EARSIVFATURA.
        const QString efatura = alan(c, "EFatura");
        yaz(k.txtAliciVKN, alan(c, "VergiNo"));
        yaz(k.TXTAliciMail, alan(c, "EFaturaMail"));
        yaz(k.txtMKODU, alan(c, "MKODU"));
        yaz(k.TXTCARIKODU, alan(c, "MKODU"));
        yaz(k.txtAdres, alan(c, "Adres"));
        yaz(k.txtVergiDairesi, alan(c, "VergiDaire"));
        yaz(k.txtUnvan, alan(c, "Unvan"));
        const std::pair<QLineEdit*, const char*> sutunlar[] = {
            {k.TXTMersisNo, "MersisNo"},           {k.TXTTicaretSicilNo, "TicaretSicilNo"},
            {k.TXTCountryCode, "CountryCode"},     {k.TXTCountryName, "CountryName"},
            {k.TXTParaBirimiCode, "ParaBirimiCode"}, {k.TXTParaBirimiName, "ParaBirimiName"},
            {k.TXTAdi, "Adi"},                     {k.TXTSoyadi, "Soyadi"}};
        for (const auto& [kutu, sutun] : sutunlar)
            yaz(kutu, alan(c, sutun));
        yaz(k.TXTEFatura, efatura);
        yaz(k.TXTWebSite, KasaKontrolEt);
        yaz(k.TXTILCE, alan(c, "ILCEIL"));
        yaz(k.TXTIL, alan(c, "Il"));
        yaz(k.txtMukTipi, alan(c, "MukTipi"));
        yaz(k.TXTSenaryo,
            efatura == QLatin1String("1") ? QStringLiteral("TEMELFATURA") : QStringLiteral("EARSIVFATURA"));
    };
}

CariSecimHedefi KasaCariHedefi(const KasaCariKutulari& k) {
    return [k](const kp::db::Dataset& c) {
        const QString kod = alan(c, "MKODU");
        yaz(k.TXTEKBILGI, kod);
        yaz(k.TXTNOTE, alan(c, "UNVAN") + QStringLiteral(" Gelen."));
        // The amount goes through KasaTutariDoldur, so the cash desk and other callers share one
        // rule for a credit balance.
        KasaTutariDoldur(k.TXTBORC, k.doldurulanBakiye, c.field(QStringLiteral("BAKIYE")).asPara());
        yaz(k.TXTRECID, QStringLiteral("999999"));
        if (k.LCarikodu) {
            k.LCarikodu->setText(kod);
            k.LCarikodu->setVisible(true);
        }
    };
}

void KasaTutariDoldur(QLineEdit* TXTBORC, std::optional<Para>* doldurulanBakiye, const Para& bakiye) {
    const Para b = bakiye.rounded(2);
    // A balance below 0 is money the account has paid in advance: nothing to collect, so the
    // amount stays 0 (the save asks for one). A credit is paid back only when typed, with İade.
    yaz(TXTBORC, (b < Para() ? Para() : b).toString());
    if (doldurulanBakiye)
        *doldurulanBakiye = b;
}

void CariDoldur(QLineEdit* TXTCARIKODU, QComboBox* CBCARIKODUADI, const QString& kod) {
    kp::db::Connection& bag = *DMSTOK->bag;
    CBCARIKODUADI->clear();
    // Ordering by title, then code, places accounts with the same title next to each other in code
    // order.
    QSqlQuery q = bag.select(QStringLiteral("SELECT ID, UNVAN, MKODU FROM CARILER ORDER BY UNVAN ASC, MKODU ASC"));
    struct Giris {
        qint64 id;
        QString unvan, kod;
    };
    QList<Giris> girisler;
    QHash<QString, int> unvanSayisi;
    while (q.next()) {
        girisler.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});
        // Counting on the trimmed title treats "Acme" and "Acme " as the same title, so both get
        // their code appended.
        ++unvanSayisi[girisler.constLast().unvan.trimmed()];
    }
    // The result set is released before CariIdBul runs its own query on the same connection.
    q.finish();
    // A title two accounts share reads the same on both entries: each shows its code beside it,
    // for the eye only (the entry is known by its account, never by its text).
    for (const Giris& g : std::as_const(girisler))
        CBCARIKODUADI->addItem(unvanSayisi.value(g.unvan.trimmed()) > 1
                                   ? QStringLiteral("%1 (%2)").arg(g.unvan, g.kod)
                                   : g.unvan,
                               g.id);
    TXTCARIKODU->setText(kod);
    // Two accounts may share a title: the entry is found by its account, not by its text.
    const qint64 id = CariIdBul(bag, kod);
    // An unknown code gives id 0 and no selection; findData also yields -1 if the ID is missing
    // from the items.
    CBCARIKODUADI->setCurrentIndex(id == 0 ? -1 : CBCARIKODUADI->findData(id));
}

std::optional<QString> SecilenCariKodu(const QComboBox* CBCARIKODUADI) {
    const QVariant id = CBCARIKODUADI->currentData();
    // Both checks are needed: an item without a valid ID also yields no code.
    if (CBCARIKODUADI->currentIndex() < 0 || !id.isValid())
        return std::nullopt;
    return CariKoduBul(*DMSTOK->bag, id.toLongLong());
}
