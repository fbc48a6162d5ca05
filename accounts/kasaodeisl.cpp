/*
 * Builds the payment window on the shared cash frame with a save and a delete command. KasaOdemeAc
 * starts a new payment, lists the cash desks and shows the window modally. The save goes through
 * KasaOdemeKaydet and, on success, switches to show mode; the delete works only there, on the line
 * just stored.
 */
#include "accounts/kasaodeisl.h"

#include "hotel/folyo.h"
#include "platform/ui/messages.h"
#include "hotel/dms.h"
#include "hotel/oturum.h"
#include "hotel/programtarihi.h"

#include <QLineEdit>
#include <QPushButton>

using kp::Para;

TFKasaOdeIsl::TFKasaOdeIsl(QWidget* parent) : KasaPenceresi(parent) {
    setObjectName(QStringLiteral("FKasaOdeIsl"));
    setWindowTitle(QStringLiteral("Harici Ödeme"));
    KAYDET = komut("KAYDET", QStringLiteral("F5 Kaydet"));
    BTNSIL = komut("BTNSIL", QStringLiteral("Kayıtı Sil"));
    connect(KAYDET, &QPushButton::clicked, this, [this] { runSave(); });
    connect(BTNSIL, &QPushButton::clicked, this, [this] { BTNSILClick(); });
    resize(760, 360);   // every box of the right column in view, as in the advance window
    modaGoreAc();
}

void TFKasaOdeIsl::YeniOdeme() {
    yeniSatir();
    // The amount starts as a zero amount written with two decimals.
    TXTBORC->setText(Para().toString(2));
    TXTRECID->setText(QStringLiteral("333333"));
    TXTENO->setText(KasaHareketTuru::Odeme);
    TXTKISINO->setText(QStringLiteral("0"));
}

bool TFKasaOdeIsl::KAYDETClick() {
    if (KayitModu() == 0) {
        DMSTOK->Uyari(KayitliMesaji);
        return false;
    }
    const std::optional<KasaKaydi> k = KasaOdemeKaydet(*DMSTOK, hareket());
    if (!k)
        return false;
    kaydedildi(*k);
    return true;
}

void TFKasaOdeIsl::BTNSILClick() {
    // Without the SIL right the delete does nothing, not even a warning.
    if (!oturum().AktifKullanici.SIL)
        return;
    if (TXTID->text() == QLatin1String("0") || TXTID->text().isEmpty()) {
        DMSTOK->Uyari(QStringLiteral("Kayıt Seçmeden İşlem Yapamazsınız !"));
        return;
    }
    if (KayitModu() != 0)
        return;
    // Only a line dated on the current program date, compared in short form, can be deleted.
    if (TXTTARIH->text() != KisaTarih(ProgramTarihi(*DMSTOK->bag))) {
        DMSTOK->Uyari(TarihFarkliMesaji);
        return;
    }
    // The delete and its audit row in one transaction; the date is checked again there.
    if (!FolyoSatiriKaldir(*DMSTOK, TXTID->text().toLongLong()))
        return;
    DMSTOK->Uyari(QStringLiteral("Silindi"));
    // After the delete the dialog closes as accepted.
    accept();
}

void KasaOdemeAc(QWidget* parent) {
    TFKasaOdeIsl f(parent);
    f.YeniOdeme();
    f.KasalariListele();
    kp::ui::ModalScope kapsam;
    f.exec();
}
