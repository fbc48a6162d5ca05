#include "accounts/carihareketlistesi.h"

#include "accounts/cari.h"
#include "accounts/carihesap.h"
#include "platform/ui/messages.h"
#include "hotel/dms.h"
#include "hotel/oturum.h"
#include "hotel/programtarihi.h"

#include "platform/ui/typed_boxes.h"
#include <QFile>
#include <QScrollBar>
#include <QTimer>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using kp::db::Dataset;

namespace {

Dataset& qchar() { return DMSTOK->QCHAR; }

// Reopens QCHAR on the condition; the grid's filter stays in force, as its boxes show it.
void qcharAc(const QString& kosul, const kp::db::Params& p) {
    Dataset& q = qchar();
    q.close();
    q.clearParams();
    q.setSql(CariHareketSorgusu(kosul));
    for (const auto& [ad, deger] : p.items())
        q.setParam(ad, deger);
    q.open();
}

QFrame* panel(QWidget* ebeveyn, const QString& ad) {
    auto* f = new QFrame(ebeveyn);
    f->setObjectName(ad);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

} // namespace

TFCariHareketListesi::TFCariHareketListesi(QWidget* parent) : ListWindow(&DMSTOK->QCHAR, parent) {
    setObjectName(QStringLiteral("FCariHareketListesi"));
    setWindowTitle(QStringLiteral("Cari Hareketleri"));
    grid()->setObjectName(QStringLiteral("K_"));
    grid()->setColumns({"KODU", "CARIUNVAN", "TARIH", "EVRAKNO", "BORC", "ALACAK", "TUR", "ACIKLAMA",
                        "KHESAP", "VADE", "KULLANICI", "ID"});
    grid()->setCaption(QStringLiteral("KODU"), QStringLiteral("Cari Kodu"));
    grid()->setCaption(QStringLiteral("CARIUNVAN"), QStringLiteral("Ünvanı"));
    grid()->setCaption(QStringLiteral("TARIH"), QStringLiteral("Tarih"));
    grid()->setCaption(QStringLiteral("EVRAKNO"), QStringLiteral("Evrak No"));
    grid()->setCaption(QStringLiteral("BORC"), QStringLiteral("Borç"));
    grid()->setCaption(QStringLiteral("ALACAK"), QStringLiteral("Alacak"));
    grid()->setCaption(QStringLiteral("TUR"), QStringLiteral("Evrak Türü"));
    grid()->setCaption(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"));
    grid()->setCaption(QStringLiteral("KHESAP"), QStringLiteral("K.Hesap"));
    grid()->setCaption(QStringLiteral("VADE"), QStringLiteral("Vade"));
    grid()->setCaption(QStringLiteral("KULLANICI"), QStringLiteral("Kullanıcı"));
    grid()->setFilterRowVisible(true);
    grid()->setFilterPrompt(QStringLiteral("Arama için tıklayınız"));
    grid()->setFooterCount(QStringLiteral("KODU"));
    grid()->setFooterSum(QStringLiteral("BORC"));
    grid()->setFooterSum(QStringLiteral("ALACAK"));
    grid()->setLayoutName(QStringLiteral("CariHarLis"));
    setReportKey(QStringLiteral("CariHareket"));
    setFullList([this] { TumListe(); }, false);

    // Posting panel: shown only when the account list opens the statement; its F2 is the
    // statement's whichever opener.
    PLN_ISLEM = panel(this, QStringLiteral("PLN_ISLEM"));
    auto* islem = new QHBoxLayout(PLN_ISLEM);
    islem->setContentsMargins(2, 2, 2, 2);
    islem->addWidget(addCommand(QStringLiteral("Btn_yeni"), QStringLiteral("F2 Yeni Hesap"),
                                [this] { Btn_yeniClick(); }, QKeySequence(Qt::Key_F2)));
    islem->addWidget(addCommand(QStringLiteral("Btn_goster"), QStringLiteral("Göster"),
                                [this] { Btn_gosterClick(); }));
    commandBar()->addWidget(PLN_ISLEM);
    addCommand(QStringLiteral("Btn_TumListe"), QStringLiteral("F11 Tüm Liste"), [this] { fullList(); });
    const auto yazdir = [this] {
        if (!qchar().isEmpty())
            print();
    };
    addCommand(QStringLiteral("BTNYazdir"), QStringLiteral("F12 Yazdır"), yazdir, QKeySequence(Qt::Key_F12));
    addCommand(QStringLiteral("BTNEXCEL"), QStringLiteral("Liste >  Ecxel Aktar"), [this] {
        if (!qchar().isEmpty())
            exportRows();
    });
    addCommand(QStringLiteral("GridKaydet"), QStringLiteral("Listeyi Kaydet"), [this] { saveLayout(); });
    commandBar()->addStretch();
    addCommand(QStringLiteral("oxButton4"), QStringLiteral(" Kapat"), [this] { reject(); });
    // The grid's menu shows a posting and prints whichever opener's panel is on view.
    addMenuCommand(QStringLiteral("Göster"), [this] { Btn_gosterClick(); });
    addMenuCommand(QStringLiteral("Rapor Önizleme"), yazdir);

    // Title, date range and balance above the grid.
    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setMinimumWidth(140);
    QFont f = Panel1->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.25);
    Panel1->setFont(f);
    DBAS = new kp::ui::DateBox(this);
    DSON = new kp::ui::DateBox(this);
    DBAS->setObjectName(QStringLiteral("DBAS"));
    DSON->setObjectName(QStringLiteral("DSON"));
    for (kp::ui::DateBox* d : {DBAS, DSON}) {
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        d->setCalendarPopup(true);
        d->setDate(ProgramTarihi(*DMSTOK->bag));
    }
    auto* gunluk = new QPushButton(QStringLiteral("Tarih Filtrele"), this);
    gunluk->setObjectName(QStringLiteral("Btb_gunluk"));
    gunluk->setAutoDefault(false);
    connect(gunluk, &QPushButton::clicked, this, [this] { Btb_gunlukClick(); });

    PLN_BAKIYE = panel(this, QStringLiteral("PLN_BAKIYE"));
    LBakiye = new QLabel(QStringLiteral("Bakiye"), PLN_BAKIYE);
    LBakiye->setObjectName(QStringLiteral("LBakiye"));
    LBakiye->setMinimumWidth(80);
    auto* bakiye = new QPushButton(QStringLiteral("Bakiye Göster"), PLN_BAKIYE);
    bakiye->setObjectName(QStringLiteral("btn_bakiye"));
    bakiye->setAutoDefault(false);
    connect(bakiye, &QPushButton::clicked, this, [this] { btn_bakiyeClick(); });
    CURBAKIYE = new QLineEdit(PLN_BAKIYE);
    CURBAKIYE->setObjectName(QStringLiteral("CURBAKIYE"));
    CURBAKIYE->setReadOnly(true);
    CURBAKIYE->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    CURBAKIYE->setMaximumWidth(130);
    auto* b = new QHBoxLayout(PLN_BAKIYE);
    b->setContentsMargins(4, 2, 4, 2);
    b->addWidget(LBakiye);
    b->addWidget(CURBAKIYE);
    b->addWidget(bakiye);

    auto* ust = new QHBoxLayout;
    ust->addWidget(Panel1);
    ust->addSpacing(12);
    ust->addWidget(DBAS);
    ust->addWidget(DSON);
    ust->addWidget(gunluk);
    ust->addStretch();
    ust->addWidget(PLN_BAKIYE);
    mainLayout()->insertLayout(1, ust);
    connect(grid(), &kp::ui::DataGrid::rowActivated, this, [this] { Btn_gosterClick(); });
    resize(1180, 600);
}

void TFCariHareketListesi::Ac(QWidget* ebeveyn, const QString& kodu, Acan acan) {
    TFCariHareketListesi f(ebeveyn);
    if (acan != Acan::AnaPencere) {
        // The shared dataset comes without a filter another window left on it.
        qchar().setFiltered(false);
        qcharAc(QStringLiteral("TRFOLD(I.KODU)=TRFOLD(:KODU)"), {{QStringLiteral("KODU"), kodu}});
    }
    f.Hazirla(kodu, acan);
    kp::ui::ModalScope kapsam;
    f.exec();
    qchar().close();
}

void TFCariHareketListesi::Hazirla(const QString& kodu, Acan acan) {
    Panel1->setText(kodu);
    hesap_ = kodu;
    // The main window's statement holds one business day's postings (the day its opener read
    // them for): the print names that day as its period.
    donem_.reset();
    const QVariant gun = qchar().params().value(QStringLiteral("TARIH"));
    if (acan == Acan::AnaPencere && gun.typeId() == QMetaType::QDate && gun.toDate().isValid())
        donem_ = std::make_pair(gun.toDate(), gun.toDate());
    PLN_ISLEM->setVisible(acan == Acan::CariListesi);
    PLN_BAKIYE->setVisible(acan != Acan::AnaPencere);
    if (acan == Acan::CariListesi)
        btn_bakiyeClick();
}

QString TFCariHareketListesi::kodu() const { return Panel1->text(); }

qint64 TFCariHareketListesi::guncelId() const {
    const Dataset& q = qchar();
    return q.isOpen() && !q.isEmpty() ? q.field(QStringLiteral("ID")).asInt64() : 0;
}

void TFCariHareketListesi::TumListe(qint64 gidilecekId) {
    hesabinHareketleri(kodu(), gidilecekId);
}

void TFCariHareketListesi::hesabinHareketleri(const QString& hesap, qint64 gidilecekId) {
    donem_.reset();
    hesap_ = hesap;
    if (hesap.isEmpty())
        qcharAc({}, {});
    else
        qcharAc(QStringLiteral("TRFOLD(I.KODU)=TRFOLD(:KODU)"), {{QStringLiteral("KODU"), hesap}});
    if (gidilecekId != 0)
        qchar().locate(QStringLiteral("ID"), gidilecekId);
}

void TFCariHareketListesi::btn_bakiyeClick() {
    if (kodu().isEmpty() || guncelId() == 0)
        return;
    const kp::Para b = CariBakiye(*DMSTOK->bag, kodu());
    CURBAKIYE->setText(b.toString());
    LBakiye->setText(BakiyeEtiketi(b, false));
}

void TFCariHareketListesi::Btb_gunlukClick() {
    // A statement that read rows takes a new range, also while a typed filter hides them all.
    if (!qchar().isOpen() || qchar().rawRecordCount() == 0)
        return;
    kp::db::Params p{{QStringLiteral("BAS"), DBAS->date()}, {QStringLiteral("SON"), DSON->date()}};
    QString kosul = QStringLiteral("I.TARIH BETWEEN :BAS AND :SON");
    if (!kodu().isEmpty()) {
        kosul += QStringLiteral(" AND TRFOLD(I.KODU)=TRFOLD(:KODU)");
        p.set(QStringLiteral("KODU"), kodu());
    }
    qcharAc(kosul, p);
    donem_ = std::make_pair(DBAS->date(), DSON->date());
    hesap_ = kodu();
    grid()->view()->setFocus();
}

void TFCariHareketListesi::Btn_yeniClick() {
    if (!oturum().AktifKullanici.EKLE)
        return;
    TFCariHesap h(this);
    h.HesapKoduYaz(kodu());
    h.YeniHesap();
    h.kaydedildi = [this](const QString& hesap, qint64 id) { kaydedildi(hesap, id); };
    {
        kp::ui::ModalScope kapsam;
        h.exec();
    }
    hesapKapandi();
}

void TFCariHareketListesi::Btn_gosterClick() {
    const qint64 id = guncelId();
    if (id == 0)
        return;
    TFCariHesap h(this);
    h.HesapGoster(QString::number(id));
    h.kaydedildi = [this](const QString& hesap, qint64 yeniId) { kaydedildi(hesap, yeniId); };
    {
        kp::ui::ModalScope kapsam;
        h.exec();
    }
    hesapKapandi();
}

// A posting saved from the statement: every posting of its account, the filter boxes emptied,
// on the saved posting. The statement of the business day (no account in its title) turns into
// the saved posting's account's statement too; its title stays empty.
void TFCariHareketListesi::kaydedildi(const QString& hesap, qint64 id) {
    grid()->clearFilter();
    hesabinHareketleri(kodu().isEmpty() ? hesap : kodu(), id);
}

// The posting window closed: what it saved or deleted (a posting saved there may be deleted in
// the same window) shows in the statement, its total and the balance.
void TFCariHareketListesi::hesapKapandi() {
    DMSTOK->YenileKonumla(qchar(), QStringLiteral("ID"));
    btn_bakiyeClick();
    grid()->view()->setFocus();
}

void TFCariHareketListesi::showEvent(QShowEvent* e) {
    ListWindow::showEvent(e);
    // Without a saved layout the account's long title would push the code out of sight.
    QTableView* v = grid()->view();
    if (!QFile::exists(grid()->layoutPath()))
        for (const auto& [alan, en] : {std::pair{"KODU", 75}, std::pair{"CARIUNVAN", 180}, std::pair{"ACIKLAMA", 250}})
            if (const int c = grid()->columnOf(QString::fromLatin1(alan)); c >= 0)
                v->setColumnWidth(c, en);
    QTimer::singleShot(0, v, [v] { v->horizontalScrollBar()->setValue(0); });
}

void TFCariHareketListesi::done(int r) {
    grid()->clearFilter();
    ListWindow::done(r);
}

namespace {

QString bakiyeYonu(const kp::Para& b) {
    if (b.isZeroKurus())
        return QString();
    return b < kp::Para() ? QStringLiteral("Alacak") : QStringLiteral("Borç");
}

kp::Para mutlak(const kp::Para& b) { return b < kp::Para() ? -b : b; }

} // namespace

void TFCariHareketListesi::RaporEkle(RaporIstegi& istek) {
    const Dataset& q = qchar();
    // The postings printed are the rows the grid shows; the closing balance is the account's
    // at the period's end, what it carried in and every posting the period read, whatever a
    // typed filter leaves out of the print.
    kp::Para borc, alacak;
    if (q.isOpen()) {
        const int cb = q.fieldIndex(QStringLiteral("BORC"));
        const int ca = q.fieldIndex(QStringLiteral("ALACAK"));
        for (int r = 0; r < q.rawRecordCount(); ++r) {
            borc += kp::Para::fromVariant(q.rawValue(r, cb));
            alacak += kp::Para::fromVariant(q.rawValue(r, ca));
        }
    }
    kp::Para devreden;
    if (donem_ && !hesap_.isEmpty())
        devreden = kp::Para::fromVariant(DMSTOK->bag->scalar(
            QStringLiteral("SELECT COALESCE(SUM(BORC), 0) - COALESCE(SUM(ALACAK), 0) FROM CARIISL "
                           "WHERE TRFOLD(KODU) = TRFOLD(:KODU) AND TARIH < :BAS"),
            {{QStringLiteral("KODU"), hesap_}, {QStringLiteral("BAS"), donem_->first}}));
    const kp::Para kapanis = devreden + borc - alacak;
    // The template tells a balance and asks for agreement only on one account's statement.
    const QString unvan = hesap_.isEmpty() ? QString() : CariUnvanBul(*DMSTOK->bag, hesap_);
    istek.secenek.ACIKLAMA1 = hesap_.isEmpty() ? QString() : hesap_ + (unvan.isEmpty() ? QString() : QStringLiteral(" - ") + unvan);
    istek.secenek.TARIH1 = donem_ ? donem_->first : QDate();
    istek.secenek.TARIH2 = donem_ ? donem_->second : QDate();
    istek.secenek.TOPLAM1 = mutlak(devreden);
    istek.secenek.TOPLAM = mutlak(kapanis);
    istek.secenek1 = bakiyeYonu(devreden);
    istek.secenek2 = bakiyeYonu(kapanis);
}
