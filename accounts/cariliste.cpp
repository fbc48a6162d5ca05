/*
 * Shows the accounts of CARILER in a grid over the shared dataset QYENICARI. Every action reads
 * that dataset's current row: card, statement, balance, delete, print, new invoice and the
 * invoices list. Typing in the two search boxes restarts a 400 ms single-shot timer, and when it
 * fires ListeFiltrele reopens the dataset with a database condition. Ac reopens the full list,
 * runs the window modally and closes the dataset afterwards. CagiranAnahtari must run before exec:
 * the caption it sets decides whether "Hareketleri" shows and whether "Seç Kapat" hands the row to
 * the caller's target.
 */
#include "accounts/cariliste.h"

#include "accounts/cari.h"
#include "accounts/carihareketlistesi.h"
#include "accounts/cariisl.h"
#include "accounts/efaturaisl.h"
#include "accounts/faturaliste.h"
#include "accounts/folyofatura.h"
#include "platform/db/dberror.h"
#include "platform/ui/messages.h"
#include "hotel/dms.h"
#include "hotel/oturum.h"
#include "hotel/yardimci.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

using kp::db::Dataset;

namespace {

// Every method reaches the list through this accessor, and it is the same dataset the ListWindow
// base is built on, so the base and the grid always show what these methods read.
Dataset& qyenicari() { return DMSTOK->QYENICARI; }


} // namespace

TFCariListe::TFCariListe(QWidget* parent) : ListWindow(&DMSTOK->QYENICARI, parent) {
    setObjectName(QStringLiteral("FCariListe"));
    setWindowTitle(CariListeBasligi);
    grid()->setObjectName(QStringLiteral("K_"));
    grid()->setColumns({"ID", "MKODU", "VergiNo", "TARIH", "Unvan", "ISTEL", "Adres", "ILCEIL", "Il",
                        "VergiDaire", "TicaretSicilNo", "MersisNo", "Adi", "Soyadi", "KULLANICI", "FAX",
                        "WebSite", "MUHKODU", "OZELKOD1", "CEPTEL", "EFaturaMail", "EFatura", "GRUP", "EMAIL"});
    const QList<QPair<const char*, const char*>> basliklar = {
        {"MKODU", "Cari Kodu"}, {"VergiNo", "Vergi No"}, {"TARIH", "Tarih"}, {"Unvan", "Ünvanı"},
        {"ISTEL", "İş Tel"}, {"ILCEIL", "İlçe"}, {"Il", "İl"}, {"VergiDaire", "Vergi Dairesi"},
        {"Adi", "Adı"}, {"Soyadi", "Soyadı"}, {"KULLANICI", "Kullanıcı"}, {"CEPTEL", "Cep Tel"},
        {"MUHKODU", "Muh Kodu"}, {"OZELKOD1", "Özel Kod"}, {"EFaturaMail", "E Fatura Mail"}, {"EMAIL", "E Mail"}};
    // Fields missing from this table get no caption set here.
    for (const auto& [alan, baslik] : basliklar)
        grid()->setCaption(QString::fromLatin1(alan), QString::fromUtf8(baslik));
    grid()->setFilterRowVisible(true);
    grid()->setFilterPrompt(QStringLiteral("Arama için tıklayınız"));
    grid()->setFooterCount(QStringLiteral("MKODU"));
    grid()->setLayoutName(QStringLiteral("CariListe"));
    setReportKey(QStringLiteral("CariListe"));
    // Params are cleared before the new SQL so that those left by a filtered search do not stay
    // bound to the unfiltered query.
    setFullList([] {
        Dataset& q = qyenicari();
        q.close();
        q.clearParams();
        q.setSql(QStringLiteral("SELECT * FROM CARILER"));
        q.open();
    }, true);

    addCommand(QStringLiteral("BTNYENI"), QStringLiteral("F2 Yeni Cari"), [this] { BTNYENIClick(); },
               QKeySequence(Qt::Key_F2));
    addCommand(QStringLiteral("BTN_goster"), QStringLiteral("F4 Göster"), [this] { BTN_gosterClick(); },
               QKeySequence(Qt::Key_F4));
    oxButton3 = addCommand(QStringLiteral("oxButton3"), QStringLiteral("Hareketleri"), [this] { oxButton3Click(); });
    addCommand(QStringLiteral("Btn_TumListe"), QStringLiteral("F11 Tüm Liste"), [this] { fullList(); });
    addCommand(QStringLiteral("bTNyazdir"), QStringLiteral("F12 Yazdır"), [this] { bTNyazdirClick(); },
               QKeySequence(Qt::Key_F12));
    btn_seckapat = addCommand(QStringLiteral("btn_seckapat"), QStringLiteral("Seç Kapat"),
                              [this] { btn_seckapatClick(); });
    // Stays hidden until CagiranAnahtari is given a non-empty target.
    btn_seckapat->setVisible(false);
    addCommand(QStringLiteral("BTNSIL"), QStringLiteral("Kayıtı Sil"), [this] { BTNSILClick(); });
    addCommand(QStringLiteral("Btn_fatura"), QStringLiteral("Yeni Fatura"), [this] { Btn_faturaClick(); });
    commandBar()->addStretch();
    addCommand(QStringLiteral("bkapat"), QStringLiteral("Kapat"), [this] { reject(); });

    addMenuCommand(QStringLiteral("Göster"), [this] { BTN_gosterClick(); });
    addMenuCommand(QStringLiteral("Hareketleri"), [this] { oxButton3Click(); });
    addMenuCommand(QStringLiteral("Rapor Önizleme"), [this] { bTNyazdirClick(); });
    addMenuCommand(QStringLiteral("Seç Kapat"), [this] { btn_seckapatClick(); });
    addMenuCommand(QStringLiteral("Yeni Fatura"), [this] { Btn_faturaClick(); });
    addMenuCommand(QStringLiteral("Cari Karta Kesilen Faturalar"), [this] { CariKartaKesilenFaturalar1Click(); });
    addMenuCommand(QStringLiteral("Liste >  Ecxel Aktar"), [this] { exportRows(); });
    addMenuCommand(QStringLiteral("Listeyi Kaydet"), [this] { saveLayout(); });

    // Search boxes and the balance panel above the grid.
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(20);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    auto* l1 = new QLabel(QStringLiteral("&M. Kodu"), this);
    auto* l2 = new QLabel(QStringLiteral("&Unvanı"), this);
    l1->setBuddy(Edit1);
    l2->setBuddy(Edit2);
    LBakiye = new QLabel(QStringLiteral("Bakiye"), this);
    LBakiye->setObjectName(QStringLiteral("LBakiye"));
    LBakiye->setMinimumWidth(80);
    CURBAKIYE = new QLineEdit(this);
    CURBAKIYE->setObjectName(QStringLiteral("CURBAKIYE"));
    CURBAKIYE->setReadOnly(true);
    CURBAKIYE->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    CURBAKIYE->setMaximumWidth(130);
    auto* bakiye = new QPushButton(QStringLiteral("Bakiye Göster"), this);
    bakiye->setObjectName(QStringLiteral("btn_bakiye"));
    bakiye->setAutoDefault(false);
    connect(bakiye, &QPushButton::clicked, this, [this] { btn_bakiyeClick(); });
    auto* ust = new QHBoxLayout;
    ust->addWidget(l1);
    ust->addWidget(Edit1);
    ust->addWidget(l2);
    ust->addWidget(Edit2, 1);
    ust->addSpacing(20);
    ust->addWidget(LBakiye);
    ust->addWidget(CURBAKIYE);
    ust->addWidget(bakiye);
    // Goes in at index 1 of the main layout, directly after whatever the base placed first.
    mainLayout()->insertLayout(1, ust);

    // The search starts a moment after typing stops.
    aramaZamani_ = new QTimer(this);
    aramaZamani_->setSingleShot(true);
    aramaZamani_->setInterval(400);
    connect(aramaZamani_, &QTimer::timeout, this, &TFCariListe::ListeFiltrele);
    for (QLineEdit* e : {Edit1, Edit2}) {
        // Each keystroke calls start() again, which restarts the countdown. Typing "AB" starts it
        // on A and restarts it on B, so one search runs 400 ms after B.
        connect(e, &QLineEdit::textChanged, aramaZamani_, qOverload<>(&QTimer::start));
        // Lets eventFilter handle Enter in both boxes.
        e->installEventFilter(this);
    }
    connect(grid(), &kp::ui::DataGrid::rowActivated, this, [this] { BTN_gosterClick(); });
    resize(1100, 620);
}

void TFCariListe::CagiranAnahtari(const QString& baslik, CariSecimHedefi hedef) {
    setWindowTitle(baslik);
    hedef_ = std::move(hedef);
    // Shows only when the caption equals CariListeHareketBasligi.
    oxButton3->setVisible(baslik == CariListeHareketBasligi);
    // An empty target leaves the button hidden.
    btn_seckapat->setVisible(bool(hedef_));
}

void TFCariListe::Ac(QWidget* ebeveyn, const QString& baslik, CariSecimHedefi hedef) {
    // Reopened with every account before the window is built, so it opens on the full list
    // whatever an earlier search left.
    Dataset& q = qyenicari();
    q.close();
    q.clearParams();
    q.setSql(QStringLiteral("SELECT * FROM CARILER"));
    q.open();
    {
        // The inner block destroys the window before the dataset is closed below.
        TFCariListe f(ebeveyn);
        f.CagiranAnahtari(baslik, std::move(hedef));
        kp::ui::ModalScope kapsam;
        f.exec();
    }
    q.close();
}

QString TFCariListe::guncel(const char* alan) const {
    const Dataset& q = qyenicari();
    // Returns empty when the dataset is closed or has no rows, so callers treat an empty result as
    // "no current row". An empty field value looks the same.
    return q.isOpen() && !q.isEmpty() ? q.field(QString::fromLatin1(alan)).asString() : QString();
}

bool TFCariListe::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent*>(event)->key();
        // Enter in the code box moves to the title box, and Enter in the title box searches at
        // once. Returning true stops the key from going any further.
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
            if (watched == Edit1) {
                Edit2->setFocus();
                return true;
            }
            if (watched == Edit2) {
                // Stops the pending timer so the same search does not run again 400 ms later.
                aramaZamani_->stop();
                ListeFiltrele();
                return true;
            }
        }
    }
    return ListWindow::eventFilter(watched, event);
}

void TFCariListe::ListeFiltrele() {
    // Also stops the timer when the call comes from outside its timeout.
    aramaZamani_->stop();
    kp::db::Params p;
    // The grid's own filter row stays on the client; only the two boxes go to the database.
    const QString kosul = CariAramaKosulu(Edit1->text(), Edit2->text(), p);
    // CariAramaKosulu fills p with the values its condition refers to. The rows come newest ID
    // first.
    DMSTOK->TabloAcIlk(qyenicari(), QStringLiteral("CARILER"), kosul, p, QStringLiteral("ID DESC"));
}

// The button, F12 and the grid's "Rapor Önizleme": only while the list shows a row.
void TFCariListe::bTNyazdirClick() {
    if (qyenicari().isOpen() && !qyenicari().isEmpty())
        print();
}

void TFCariListe::BTNYENIClick() {
    // Without the add right, nothing happens and no message is shown.
    if (!oturum().AktifKullanici.EKLE)
        return;
    runAndRefocus([this] {
        TFCariisl f(this);
        f.YeniCari();
        kp::ui::ModalScope kapsam;
        f.exec();
    });
}

void TFCariListe::BTN_gosterClick() {
    const QString id = guncel("ID");
    if (id.isEmpty())
        return;
    runAndRefocus([this, id] {
        TFCariisl f(this);
        f.CariGoster(id);
        kp::ui::ModalScope kapsam;
        f.exec();
    });
}

void TFCariListe::oxButton3Click() {
    const QString kod = guncel("MKODU");
    // The code is read before this check, but guncel already yields empty on a closed or empty
    // list.
    if (!qyenicari().isOpen() || qyenicari().isEmpty())
        return;
    TFCariHareketListesi::Ac(this, kod, TFCariHareketListesi::Acan::CariListesi);
    // Focus returns to the grid after the statement window closes.
    grid()->view()->setFocus();
}

void TFCariListe::btn_bakiyeClick() {
    if (guncel("ID").isEmpty())
        return;
    // The balance is read fresh from the database by account code, not taken from the grid row.
    const kp::Para b = CariBakiye(*DMSTOK->bag, guncel("MKODU"));
    LBakiye->setText(BakiyeEtiketi(b, true));
    CURBAKIYE->setText(b.toString());
}

void TFCariListe::BTNSILClick() {
    // Without the delete right, it returns silently.
    if (!qyenicari().isOpen() || qyenicari().isEmpty() || !oturum().AktifKullanici.SIL)
        return;
    const QString id = guncel("ID");
    if (id.isEmpty()) {
        Uyari(QStringLiteral("Kayıt Seçmeden İşlem Yapamazsınız !"));
        return;
    }
    if (!Onay(QStringLiteral("Kayıt Silmek\r\nKaydı Silmek İstiyormusunuz")))
        return;
    QString ret;
    try {
        // CariSil gets the row as the list read it and returns an empty text on success or a
        // message otherwise. A database error is shown and the list is left untouched.
        ret = CariSil(*DMSTOK->bag, id.toLongLong(), kp::db::currentRow(qyenicari()));
    } catch (const kp::db::DbError& e) {
        kp::ui::showDatabaseFailure(e);
        return;
    }
    if (!ret.isEmpty()) {
        Uyari(ret);
        // An account another workstation changed or deleted since the list read it: shown as it is now.
        if (ret == kp::db::ChangedRowMessage || ret == kp::db::DeletedRowMessage) {
            // Re-reads the list, keeping the position on the same ID.
            DMSTOK->YenileKonumla(qyenicari(), QStringLiteral("ID"));
            grid()->view()->setFocus();
        }
        return;
    }
    Uyari(QStringLiteral("Evrak Silindi"));
    // Re-queried so the deleted account leaves the grid.
    qyenicari().requery();
    grid()->view()->setFocus();
}

void TFCariListe::btn_seckapatClick() {
    if (!qyenicari().isOpen() || qyenicari().isEmpty() || !hedef_)
        return;
    const QString baslik = windowTitle();
    // Acts only under one of the two picker captions, even when a target is set.
    if (baslik != FaturaCariBasligi && baslik != TopluRezCariBasligi)
        return;
    // The target receives the dataset positioned on the chosen row before accept closes the
    // window.
    hedef_(qyenicari());
    accept();
}

void TFCariListe::done(int r) {
    // Clears the grid's client-side filter row on every close, accept or reject, before the base
    // closes.
    grid()->clearFilter();
    ListWindow::done(r);
}

// An invoice to the current account, prepared with the account as buyer.
void TFCariListe::Btn_faturaClick() {
    Dataset& q = qyenicari();
    if (!q.isOpen() || q.isEmpty() || !oturum().AktifKullanici.EKLE)
        return;
    const QString kod = q.value(QStringLiteral("MKODU")).toString();
    // An account with an empty code gets no invoice, and nothing is asked.
    if (kod.isEmpty() || !DMSTOK->Onay(QStringLiteral("Fatura Kes\r\nCari Karta Fatura Kesilsinmi...! Kesilsinmi mi")))
        return;
    {
        QString efatura;
        FaturaAlici alici = CariFaturaAlicisi(*DMSTOK->bag, kod, &efatura);
        // An e-invoice flag of exactly "1" gives TEMELFATURA. Anything else, an empty flag
        // included, gives EARSIVFATURA.
        alici.Senaryo = efatura == QLatin1String("1") ? QStringLiteral("TEMELFATURA") : QStringLiteral("EARSIVFATURA");
        // The invoice's cash approval, not the account's web address: a new invoice is not yet
        // approved, and the save stores it so.
        alici.WebSite = KasaKontrolEt;
        TFEFaturaIsl f(this);
        f.TXTEFatura->setText(efatura);
        // The new invoice is started before the buyer is written into it.
        f.B_YENIClick();
        f.FaturaBilgisiYaz(alici);
        f.TXTAYIR->setCurrentIndex(1);
        FaturaPenceresiGoster(f);
        // The invoice datasets are closed once the invoice window returns.
        DMSTOK->QEFATURAICI.close();
        DMSTOK->QEFATURA.close();
    }
    grid()->view()->setFocus();
}

void TFCariListe::CariKartaKesilenFaturalar1Click() {
    Dataset& q = qyenicari();
    if (!q.isOpen() || q.isEmpty())
        return;
    // Opens the invoices list for the current account's code and title.
    FaturaListesiCari(this, q.value(QStringLiteral("MKODU")).toString(), q.value(QStringLiteral("Unvan")).toString());
}
