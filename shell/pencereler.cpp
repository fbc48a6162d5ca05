// The windows of the main window's commands. Each subsystem adds a line here for every window
// it builds (see komutlar.h); a command whose window is not listed stays disabled.
#include "accounts/stokkoddegis.h"
#include "shell/anaform1.h"
#include "shell/komutlar.h"
#include "shell/progtarih.h"

void PencereleriBagla(Tanaform& a) {
    Tanaform* ap = &a;
    a.PencereBagla(QStringLiteral("TFProgTarih"), [ap] {
        TFProgTarih f(*ap, ap);
        kp::ui::ModalScope kapsam;
        f.exec();
    });
    a.PencereBagla(QStringLiteral("TFstokKodDegis"), ModalPencere<TFstokKodDegis>());
}
