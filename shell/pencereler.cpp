// The windows of the main window's commands. Each subsystem adds a line here for every window
// it builds (see komutlar.h); a command whose window is not listed stays disabled.
#include "accounts/stokkoddegis.h"
#include "shell/anaform1.h"
#include "shell/komutlar.h"
#include "shell/progtarih.h"
#include "rooms/fiyatpencere.h"
#include "rooms/tanimpencere.h"
#include "rooms/odaisleri_pencere.h"
#include "rooms/rackcx.h"
#include "rooms/yeniaylikoda.h"

void PencereleriBagla(Tanaform& a) {
    Tanaform* ap = &a;
    a.PencereBagla(QStringLiteral("TFProgTarih"), [ap] {
        TFProgTarih f(*ap, ap);
        kp::ui::ModalScope kapsam;
        f.exec();
    });
    a.PencereBagla(QStringLiteral("TFstokKodDegis"), ModalPencere<TFstokKodDegis>());
    // Definitions and prices: the command prepares the list's dataset and closes it afterwards.
    a.PencereBagla(QStringLiteral("TFOdaTipIslLis"), ModalPencere<TFOdaTipIslLis>());
    a.PencereBagla(QStringLiteral("TFKonkIslLis"), ModalPencere<TFKonkIslLis>());
    a.PencereBagla(QStringLiteral("TFPanIslLis"), ModalPencere<TFPanIslLis>());
    a.PencereBagla(QStringLiteral("TFTemizIslLis"), ModalPencere<TFTemizIslLis>());
    a.PencereBagla(QStringLiteral("TFGGrupIslLis"), ModalPencere<TFGGrupIslLis>());
    a.PencereBagla(QStringLiteral("TFDeptIsllis"), ModalPencere<TFDeptIsllis>());
    a.PencereBagla(QStringLiteral("TfOdaTanimLis"), ModalPencere<TfOdaTanimLis>());
    a.PencereBagla(QStringLiteral("TFOdaKonFiyatLis"), ModalPencere<TFOdaKonFiyatLis>());
    a.PencereBagla(QStringLiteral("TFOdaTipUcret"), ModalPencere<TFOdaTipUcret>());
    a.PencereBagla(QStringLiteral("TFRackCX"), ModalPencere<TFRackCX>([ap](TFRackCX& f) {
        f.setWindowTitle(ap->OdaDurumuBasligi());
    }));
    a.PencereBagla(QStringLiteral("TFYeniAylikOda"), ModalPencere<TFYeniAylikOda>());
    a.PencereBagla(QStringLiteral("TFOdaIsleri"), ModalPencere<TFOdaIsleri>());
    a.PencereBagla(QStringLiteral("TFOdaHouseKeeping"), ModalPencere<TFOdaHouseKeeping>());
}
