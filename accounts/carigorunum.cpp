#include "accounts/carigorunum.h"

#include "accounts/cari.h"
#include "platform/ui/typed_boxes.h"
#include "hotel/dms.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>

using kp::Para;

QLineEdit* ParaKutusu(QWidget* ebeveyn, const QString& ad) {
    auto* e = new kp::ui::MoneyBox(ebeveyn);
    e->setObjectName(ad);
    return e;
}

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

void KutuYaz(QWidget* pencere, const QString& kutuAdi, const QString& metin) {
    QWidget* w = pencere ? pencere->findChild<QWidget*>(kutuAdi) : nullptr;
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(metin);
    else if (auto* c = qobject_cast<QComboBox*>(w))
        c->isEditable() ? c->setEditText(metin) : c->setCurrentText(metin);
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(metin);
}

namespace {
QString alan(const kp::db::Dataset& c, const char* ad) { return c.field(QString::fromLatin1(ad)).asString(); }
} // namespace

CariSecimHedefi TopluRezCariHedefi(QWidget* topluGiris) {
    return [topluGiris](const kp::db::Dataset& c) { KutuYaz(topluGiris, QStringLiteral("TXTCARIKODU"), alan(c, "MKODU")); };
}

CariSecimHedefi FaturaCariHedefi(QWidget* f) {
    return [f](const kp::db::Dataset& c) {
        const QString efatura = alan(c, "EFatura");
        KutuYaz(f, QStringLiteral("txtAliciVKN"), alan(c, "VergiNo"));
        KutuYaz(f, QStringLiteral("TXTAliciMail"), alan(c, "EFaturaMail"));
        KutuYaz(f, QStringLiteral("txtMKODU"), alan(c, "MKODU"));
        KutuYaz(f, QStringLiteral("TXTCARIKODU"), alan(c, "MKODU"));
        KutuYaz(f, QStringLiteral("txtAdres"), alan(c, "Adres"));
        KutuYaz(f, QStringLiteral("txtVergiDairesi"), alan(c, "VergiDaire"));
        KutuYaz(f, QStringLiteral("txtUnvan"), alan(c, "Unvan"));
        for (const char* k : {"MersisNo", "TicaretSicilNo", "CountryCode", "CountryName", "ParaBirimiCode",
                              "ParaBirimiName", "Adi", "Soyadi"})
            KutuYaz(f, QStringLiteral("TXT") + QString::fromLatin1(k), alan(c, k));
        KutuYaz(f, QStringLiteral("TXTEFatura"), efatura);
        KutuYaz(f, QStringLiteral("TXTWebSite"), QStringLiteral("KontrolEt"));
        KutuYaz(f, QStringLiteral("TXTILCE"), alan(c, "ILCEIL"));
        KutuYaz(f, QStringLiteral("TXTIL"), alan(c, "Il"));
        KutuYaz(f, QStringLiteral("txtMukTipi"), alan(c, "MukTipi"));
        KutuYaz(f, QStringLiteral("TXTSenaryo"),
                efatura == QLatin1String("1") ? QStringLiteral("TEMELFATURA") : QStringLiteral("EARSIVFATURA"));
    };
}

CariSecimHedefi KasaCariHedefi(QWidget* kasa) {
    return [kasa](const kp::db::Dataset& c) {
        const QString kod = alan(c, "MKODU");
        KutuYaz(kasa, QStringLiteral("TXTEKBILGI"), kod);
        KutuYaz(kasa, QStringLiteral("TXTNOTE"), alan(c, "UNVAN") + QStringLiteral(" Gelen."));
        KutuYaz(kasa, QStringLiteral("TXTBORC"), c.field(QStringLiteral("BAKIYE")).asPara().toString());
        KutuYaz(kasa, QStringLiteral("TXTRECID"), QStringLiteral("999999"));
        if (auto* l = kasa ? kasa->findChild<QLabel*>(QStringLiteral("LCarikodu")) : nullptr) {
            l->setText(kod);
            l->setVisible(true);
        }
    };
}

void CariDoldur(QLineEdit* TXTCARIKODU, QComboBox* CBCARIKODUADI, const QString& kod) {
    kp::db::Connection& bag = *DMSTOK->bag;
    CBCARIKODUADI->clear();
    QSqlQuery q = bag.select(QStringLiteral("SELECT UNVAN FROM CARILER ORDER BY UNVAN ASC"));
    while (q.next())
        CBCARIKODUADI->addItem(q.value(0).toString());
    q.finish();
    TXTCARIKODU->setText(kod);
    const QString unvan = CariUnvanBul(bag, kod);
    if (CBCARIKODUADI->isEditable())
        CBCARIKODUADI->setEditText(unvan);
    else
        CBCARIKODUADI->setCurrentIndex(unvan.isEmpty() ? -1 : CBCARIKODUADI->findText(unvan));
}
