/*
 * Shows the stored program date and the computer's date, and runs the end of day for the program
 * date once the start button's checks pass: the user's GUNSONU right, a computer date later than
 * the program date, a valid room department and the confirmations. The run goes to GunSonuCalistir
 * with callbacks that write the status label and move the progress bar. While it runs, calisiyor_
 * blocks closing and cancelling, and calismaBitti re-enables the start and cancel buttons whether
 * the run returned or threw. After a completed run the shown program date moves one day on and
 * ProgramiBitir ends the program by default. The folio totals button reopens Qtoplam for the
 * program date and previews it as a report.
 */
#include "reports/gunsonuisl.h"

#include "platform/db/dberror.h"
#include "platform/sys/crash.h"
#include "reports/gunsonu.h"
#include "hotel/cikti.h"
#include "hotel/dms.h"
#include "hotel/oturum.h"
#include "hotel/programtarihi.h"
#include "hotel/yardimci.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Every query here goes through the one connection held by DMSTOK; it is dereferenced without a
// check, so DMSTOK and its connection must exist before the dialog is built.
kp::db::Connection& bag() { return *DMSTOK->bag; }

// Lets the window repaint while the run holds the user-interface thread; clicks and keys wait.
void boya() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

} // namespace

TfGunSonuIsl::TfGunSonuIsl(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), Qtoplam(DMSTOK->bag) {
    setObjectName(QStringLiteral("TfGunSonuIsl"));
    setWindowTitle(QStringLiteral("Gün Sonu İşlemleri"));
    // QCoreApplication::exit only tells the main event loop to stop, so the rest of gunSonuYap
    // still runs and returns true before the program ends.
    ProgramiBitir = [] { QCoreApplication::exit(0); };
    Qtoplam.setObjectName(QStringLiteral("Qtoplam"));
    // The day's sums by department are amounts, which SQLite reports without a type.
    for (const char* f : {"AVANSTUTAR", "TAHSILAT", "CARITUTAR", "ODEME", "DEVIRTUTAR", "BAKIYE"})
        Qtoplam.setFieldKind(QString::fromLatin1(f), kp::db::ValueKind::Numeric);

    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(0, 0, 0, 8);
    pnlCapt = new QLabel(QStringLiteral("Gün Sonu İşlemleri"), this);
    pnlCapt->setObjectName(QStringLiteral("pnlCapt"));
    pnlCapt->setAlignment(Qt::AlignCenter);
    pnlCapt->setMinimumHeight(44);
    pnlCapt->setStyleSheet(QStringLiteral("background:#1f4e79; color:white; font-size:16pt; font-weight:bold;"));
    dikey->addWidget(pnlCapt);

    auto* izgara = new QGridLayout;
    izgara->setContentsMargins(24, 12, 24, 4);
    auto etiket = [this](const QString& metin) {
        auto* l = new QLabel(metin, this);
        l->setStyleSheet(QStringLiteral("font-size:11pt;"));
        return l;
    };
    auto deger = [this](const char* ad) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(ad));
        l->setStyleSheet(QStringLiteral("font-size:11pt; font-weight:bold; color:#1f4e79;"));
        return l;
    };
    StaticText1 = deger("StaticText1");
    LblPDate = deger("LblPDate");
    izgara->addWidget(etiket(QStringLiteral("Program Tarihi")), 0, 0);
    izgara->addWidget(StaticText1, 0, 1);
    izgara->addWidget(etiket(QStringLiteral("Günün Tarihi")), 1, 0);
    izgara->addWidget(LblPDate, 1, 1);
    izgara->setColumnStretch(1, 1);
    dikey->addLayout(izgara);

    auto* dugmeler = new QVBoxLayout;
    dugmeler->setContentsMargins(24, 4, 24, 4);
    RaporHazirlaBtn = new QPushButton(QStringLiteral("&Gün Sonu İşlemlerine Başla"), this);
    RaporHazirlaBtn->setObjectName(QStringLiteral("RaporHazirlaBtn"));
    Btn_FolyoTop = new QPushButton(QStringLiteral("Günlük Folyo Toplamları Önİzleme"), this);
    Btn_FolyoTop->setObjectName(QStringLiteral("Btn_FolyoTop"));
    BtnVazgec = new QPushButton(QStringLiteral("İptal Kapat"), this);
    BtnVazgec->setObjectName(QStringLiteral("BtnVazgec"));
    for (QPushButton* b : {RaporHazirlaBtn, Btn_FolyoTop, BtnVazgec}) {
        b->setMinimumHeight(36);
        b->setAutoDefault(false);
        dugmeler->addWidget(b);
    }
    dikey->addLayout(dugmeler);

    DURUM = new QLabel(this);
    DURUM->setObjectName(QStringLiteral("DURUM"));
    DURUM->setAlignment(Qt::AlignCenter);
    DURUM->setMinimumHeight(24);
    DURUM->setStyleSheet(QStringLiteral("color:#c00000; font-weight:bold; font-size:11pt;"));
    PBar = new QProgressBar(this);
    PBar->setObjectName(QStringLiteral("PBar"));
    // A range of 0 to 1 shows an empty bar until cubukAzami sets the run's real step count.
    PBar->setRange(0, 1);
    PBar->setValue(0);
    auto* alt = new QVBoxLayout;
    alt->setContentsMargins(12, 4, 12, 0);
    alt->addWidget(DURUM);
    alt->addWidget(PBar);
    dikey->addLayout(alt);

    // The size is fixed before centring because rect() must already have its final size; with no
    // primary screen the dialog keeps its default position.
    setFixedSize(460, 330);
    if (const QScreen* ekran = QGuiApplication::primaryScreen())
        move(ekran->availableGeometry().center() - rect().center());

    // Button1Click's result is dropped here; any exception it rethrows leaves through runReported.
    connect(RaporHazirlaBtn, &QPushButton::clicked, this, [this] { kp::sys::runReported([this] { Button1Click(); }); });
    connect(Btn_FolyoTop, &QPushButton::clicked, this, [this] { kp::sys::runReported([this] { Btn_FolyoTopClick(); }); });
    connect(BtnVazgec, &QPushButton::clicked, this, &TfGunSonuIsl::reject);

    // The program date is read once, at construction; only a completed run changes this label
    // afterwards.
    StaticText1->setText(KisaTarih(ProgramTarihi(bag())));
}

TfGunSonuIsl::~TfGunSonuIsl() = default;

// Re-read on each show, through Saat so tests can fix the moment.
void TfGunSonuIsl::showEvent(QShowEvent* olay) {
    LblPDate->setText(KisaTarih(Saat().date()));
    QDialog::showEvent(olay);
}

void TfGunSonuIsl::reject() {
    // Escape and BtnVazgec are ignored while a run is in progress, so the dialog cannot go away
    // mid-run.
    if (calisiyor_)
        return;
    QDialog::reject();
}

void TfGunSonuIsl::closeEvent(QCloseEvent* olay) {
    if (calisiyor_) {
        olay->ignore();
        return;
    }
    Qtoplam.close();
    QDialog::closeEvent(olay);
}

// Only a lock-wait timeout becomes a warning and a false result; every other database error and
// any other exception goes on to the caller.
bool TfGunSonuIsl::Button1Click() {
    try {
        return gunSonuYap();
    } catch (const kp::db::DbError& e) {
        // A wait for another workstation's lock that ran out is a refusal, not a fault.
        if (!e.isLockTimeout())
            throw;
        Uyari(e.message());
        return false;
    }
}

bool TfGunSonuIsl::gunSonuYap() {
    // Stops a second run from starting while one is in progress.
    if (calisiyor_)
        return false;
    // The date being closed, as stored now.
    const QDate D = ProgramTarihi(bag());
    // A user without the GUNSONU right gets false with no message.
    if (!oturum().AktifKullanici.GUNSONU)
        return false;
    // The computer's day must be strictly later than D: with D on day N, a computer on day N is
    // refused and one on day N+1 goes on; an invalid stored date is also refused.
    if (!D.isValid() || Saat().date() <= D) {
        Uyari(ErkenSaatMesaji);
        return false;
    }
    // From here the folio preview stays off for the rest of the dialog's life, even when a later
    // check returns false; calismaBitti re-enables only the other two buttons.
    Btn_FolyoTop->setEnabled(false);
    const GunSonuAyarlari ayar = GunSonuAyarlariOku(*DMSTOK);
    if (!OdaDepartmaniGecerli(bag(), ayar.odaDept)) {
        Uyari(OdaDeptHataMesaji);
        return false;
    }
    // Both questions must be accepted in order; declining the first skips the second.
    if (!Onay(GunSonuSorusu1) || !Onay(GunSonuSorusu2))
        return false;
    GunSonuIstegi istek;
    istek.D = D;
    istek.kullanici = oturum().KullaniciAdi();
    istek.saat = Saat;
    // Stays still open past their departure date need one more confirmation, recorded in the
    // request as uzatmaOnaylandi.
    if (GunuGecenSayisi(bag(), D) > 0) {
        if (!Onay(GunuGecenSorusu))
            return false;
        istek.uzatmaOnaylandi = true;
    }

    calisiyor_ = true;
    RaporHazirlaBtn->setEnabled(false);
    BtnVazgec->setEnabled(false);
    GunSonuGeriBildirim geri;
    geri.durum = [this](const QString& metin) {
        DURUM->setText(metin);
        boya();
    };
    geri.cubukAzami = [this](int n) {
        // std::max keeps a zero count from giving a 0 to 0 range, which Qt shows as a busy bar
        // instead of an empty one.
        PBar->setRange(0, std::max(1, n));
        PBar->setValue(0);
        boya();
    };
    geri.cubukAdim = [this] {
        // Extra steps stop at the maximum: with a maximum of 5, a sixth step leaves the bar at 5.
        PBar->setValue(std::min(PBar->maximum(), PBar->value() + 1));
        boya();
    };
    GunSonuSonucu sonuc;
    try {
        sonuc = GunSonuCalistir(bag(), ayar, istek, geri);
    } catch (...) {
        // Rolled back already: the date is still D; the error is shown by the caller.
        calismaBitti();
        throw;
    }
    calismaBitti();
    // A run the engine refused shows its reason; the buttons were already re-enabled above.
    if (!sonuc.tamam) {
        Uyari(sonuc.ret);
        return false;
    }
    // Disabled again after success so the same date cannot be closed twice from this dialog; the
    // label now shows D plus one day.
    RaporHazirlaBtn->setEnabled(false);
    StaticText1->setText(KisaTarih(D.addDays(1)));
    PBar->setValue(PBar->maximum());
    // All warnings go into one message, one per line, before the completion notice.
    if (!sonuc.uyarilar.isEmpty())
        Uyari(sonuc.uyarilar.join(QStringLiteral("\r\n")));
    Uyari(GunSonuYapildiMesaji);
    // Checked because ProgramiBitir may have been cleared.
    if (ProgramiBitir)
        ProgramiBitir();
    return true;
}

void TfGunSonuIsl::calismaBitti() {
    calisiyor_ = false;
    RaporHazirlaBtn->setEnabled(true);
    BtnVazgec->setEnabled(true);
}

// Also guards direct calls, since the method is public, so no preview runs once gunSonuYap has
// switched the button off.
void TfGunSonuIsl::Btn_FolyoTopClick() {
    if (!Btn_FolyoTop->isEnabled())
        return;
    Qtoplam.close();
    // Parameters are cleared before the SQL changes, so none from an earlier opening is left
    // bound.
    Qtoplam.clearParams();
    Qtoplam.setSql(GunlukFolyoToplamSql());
    Qtoplam.setParam(QStringLiteral("TARIH1"), ProgramTarihi(bag()));
    Qtoplam.open();
    RaporIstegi istek;
    istek.kume(QStringLiteral("Qtoplam"), Qtoplam);
    istek.secenek.TARIH1 = ProgramTarihi(bag());
    RaporOnIzle(QStringLiteral("120.fr3"), istek, this);
}
