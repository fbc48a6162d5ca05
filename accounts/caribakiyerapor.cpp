/*
 * Lists every account in CARILER with its balance on the shared QCARI dataset, which the base
 * ListWindow also shows in its grid. Each listing button passes a fixed WHERE fragment to listele,
 * which first recomputes balances through CariBakiyeYenile and then reopens the dataset. listele
 * also keeps that fragment, so Detay can repeat the same listing after the account's statement
 * closes and land on the same account code. SecimIcin stores a caller's target and shows "&Seç
 * Kapat". SecKapat then hands the dataset, positioned on the chosen row, to that target and
 * accepts the dialog.
 */
#include "accounts/caribakiyerapor.h"

#include "accounts/cari.h"
#include "accounts/carihareketlistesi.h"
#include "hotel/dms.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>

using kp::db::Dataset;

namespace {
Dataset& qcari() { return DMSTOK->QCARI; }
} // namespace

TFCariBakiyeRapor::TFCariBakiyeRapor(QWidget* parent) : ListWindow(&DMSTOK->QCARI, parent) {
    setObjectName(QStringLiteral("FCariBakiyeRapor"));
    setWindowTitle(QStringLiteral("Cari Bakiye Listesi"));
    grid()->setObjectName(QStringLiteral("K_"));
    grid()->setColumns({"MKODU", "UNVAN", "BAKIYE", "GRUP", "ISTEL", "CEPTEL", "EMAIL", "VERGINO", "FAX",
                        "KULLANICI", "ID"});
    const QList<QPair<const char*, const char*>> basliklar = {
        {"MKODU", "Cari Kodu"}, {"UNVAN", "Ünvanı"}, {"BAKIYE", "Bakiye"}, {"GRUP", "Grup"},
        {"ISTEL", "İş Tel"}, {"CEPTEL", "Cep Tel"}, {"EMAIL", "E Mail"}, {"VERGINO", "Vergi No"},
        {"KULLANICI", "Kullanıcı"}};
    // FAX and ID have no pair here, so their captions stay as setColumns left them.
    for (const auto& [alan, baslik] : basliklar)
        grid()->setCaption(QString::fromLatin1(alan), QString::fromUtf8(baslik));
    grid()->setFilterRowVisible(true);
    grid()->setFooterCount(QStringLiteral("MKODU"));
    grid()->setFooterSum(QStringLiteral("BAKIYE"));
    grid()->setLayoutName(QStringLiteral("CariBakiyeRapor"));
    setReportKey(QStringLiteral("CariBakiyeListesi"));

    addCommand(QStringLiteral("oxButton11"), QStringLiteral("Tüm &Liste"), [this] { TumListe(); });
    addCommand(QStringLiteral("oxButton2"), QStringLiteral("Bakiyesi olanlar"), [this] { BakiyesiOlanlar(); });
    addCommand(QStringLiteral("BtnBorc"), QStringLiteral("Borç Bakiye"), [this] { BorcBakiye(); });
    addCommand(QStringLiteral("BtnAlacak"), QStringLiteral("Alacak Bakiye"), [this] { AlacakBakiye(); });
    addCommand(QStringLiteral("oxButton5"), QStringLiteral("Detay"), [this] { Detay(); });
    // The button is kept as a member because SecimIcin toggles it; it stays hidden until a target
    // is passed.
    oxButton3 = addCommand(QStringLiteral("oxButton3"), QStringLiteral("&Seç Kapat"), [this] { SecKapat(); });
    oxButton3->setVisible(false);
    addCommand(QStringLiteral("BTNYazdir"), QStringLiteral("F12 Yazdır"), [this] { print(); });
    commandBar()->addStretch();
    addCommand(QStringLiteral("bkapat"), QStringLiteral("İptal Kapat"), [this] { reject(); });

    addMenuCommand(QStringLiteral("Rapor Önizleme"), [this] { print(); });
    addMenuCommand(QStringLiteral("Liste >  Ecxel Aktar"), [this] { exportRows(); });
    addMenuCommand(QStringLiteral("Listeyi Kaydet"), [this] { saveLayout(); });
    resize(1000, 600);
}

void TFCariBakiyeRapor::SecimIcin(CariSecimHedefi hedef) {
    hedef_ = std::move(hedef);
    // An empty std::function is false, so passing no target hides the button again.
    oxButton3->setVisible(bool(hedef_));
    TumListe();
}

// The fragment is appended to the SQL as it stands, so it must start with a space: BorcBakiye
// gives "SELECT * FROM CARILER WHERE BAKIYE>0 ORDER BY MKODU ASC".
void TFCariBakiyeRapor::listele(const QString& kosul) {
    kosul_ = kosul;
    // Balances are recomputed before the query so the BAKIYE column and its footer sum reflect the
    // latest postings.
    CariBakiyeYenile(*DMSTOK->bag);
    Dataset& q = qcari();
    q.close();
    // The dataset is shared, so parameters left by an earlier query on it are dropped before the
    // new SQL is set.
    q.clearParams();
    q.setSql(QStringLiteral("SELECT * FROM CARILER%1 ORDER BY MKODU ASC").arg(kosul));
    q.open();
    grid()->view()->setFocus();
}

void TFCariBakiyeRapor::TumListe() { listele({}); }
void TFCariBakiyeRapor::BakiyesiOlanlar() { listele(QStringLiteral(" WHERE BAKIYE<>0")); }
void TFCariBakiyeRapor::BorcBakiye() { listele(QStringLiteral(" WHERE BAKIYE>0")); }
void TFCariBakiyeRapor::AlacakBakiye() { listele(QStringLiteral(" WHERE BAKIYE<0")); }

void TFCariBakiyeRapor::Detay() {
    if (!qcari().isOpen() || qcari().isEmpty())
        return;
    // The code is read before the statement opens, because listele reopens the dataset afterwards
    // and the row position is lost.
    const QString kodu = qcari().field(QStringLiteral("MKODU")).asString();
    TFCariHareketListesi::Ac(this, kodu, TFCariHareketListesi::Acan::BakiyeListesi);
    // The listing is re-run with the same condition, then the cursor is moved back to the account
    // by its code.
    listele(kosul_);
    qcari().locate(QStringLiteral("MKODU"), kodu);
}

void TFCariBakiyeRapor::SecKapat() {
    if (!hedef_ || !qcari().isOpen() || qcari().isEmpty())
        return;
    hedef_(qcari());
    accept();
}
