/*
 * Opens the reservation card (TFRezerIsl) modally, either for a stored reservation found by its ID
 * or as a new card with an optional room, room type and dates filled in beforehand.
 * RezervasyonPencereleriniBagla registers both openers and adds the main window's "TFRezerIsl"
 * command, which opens an empty new card.
 */
#include "reservations/rezpencereler.h"

#include "platform/ui/messages.h"
#include "reservations/rezerisl.h"
#include "hotel/anapencere.h"
#include "hotel/dms.h"

#include <QComboBox>
#include "platform/ui/typed_boxes.h"
#include <QLineEdit>

void RezervasyonKartiGoster(qint64 id, QWidget* ebeveyn) {
    // With no parent given, the card is parented to the main form.
    TFRezerIsl f(ebeveyn ? ebeveyn : anaform);
    kp::db::Dataset& t = DMSTOK->tcheckin;
    // The row is looked up only when tcheckin is open. If the ID is not found, the card gets empty
    // account and nationality codes before RezervasyonGoster loads it by the ID as text.
    const bool satirda = t.isOpen() && t.locate(QStringLiteral("ID"), id);
    f.CariDoldur(satirda ? t.field(QStringLiteral("CARIKODU")).asString() : QString());
    f.UyrukDoldur(satirda ? t.field(QStringLiteral("UYRUK")).asString() : QString());
    f.RezervasyonGoster(QString::number(id));
    kp::ui::ModalScope kapsam;
    f.exec();
}

void YeniRezervasyonKarti(const YeniRezervasyonOnAyari& on, QWidget* ebeveyn) {
    // A user without add rights gets nothing: no card and no message.
    if (!oturum().AktifKullanici.EKLE)
        return;
    TFRezerIsl f(ebeveyn ? ebeveyn : anaform);
    // A card opened from outside the reservation list is retitled and flagged DisaridanAcildi.
    if (!on.listeden) {
        f.setWindowTitle(QStringLiteral("Rezervasyon (Misafir Bilgileri)"));
        f.DisaridanAcildi = true;
    }
    f.YeniRezervasyon();
    if (!on.odaNo.isEmpty())
        f.ui.TXTODANO->setText(on.odaNo);
    if (!on.odaTipi.isEmpty())
        TanimliDegerSec(f.ui.cbRODATIPNO, on.odaTipi, false);
    if (on.giris.isValid())
        f.ui.TXTRGTAR->setDate(on.giris);
    if (on.cikis.isValid()) {
        f.ui.TXTRCITAR->setDate(on.cikis);
        // The departure is set first and then handled as if its box had been left, so the card
        // runs its own departure handling on the prefilled dates.
        f.TarihKutusuBirakildi(TarihAlani::Cikis);
    }
    // Qberaber is opened only when tcheckin is open and Qberaber is not already open.
    if (!DMSTOK->Qberaber.isOpen() && DMSTOK->tcheckin.isOpen())
        DMSTOK->Qberaber.open();
    kp::ui::ModalScope kapsam;
    f.exec();
}

void RezervasyonPencereleriniBagla(AnaPencere& a) {
    RezervasyonKartiAcici() = &RezervasyonKartiGoster;
    YeniRezervasyonAcici() = &YeniRezervasyonKarti;
    a.PencereBagla(QStringLiteral("TFRezerIsl"), [] { YeniRezervasyonKarti({}, nullptr); });
}
