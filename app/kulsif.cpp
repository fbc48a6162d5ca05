/*
 * A dialog in which the logged-in user changes their own password. The constructor builds the
 * boxes and reads the user's row once, keeping its ID and stored hash in id_ and saklanan_. As
 * focus moves between boxes, odakDegisti checks the old password and the repeated new one and
 * gives early feedback. The save button runs those same checks again, then writes the hash of the
 * new password to that row by ID.
 */
#include "app/kulsif.h"

#include "platform/db/dberror.h"
#include "hotel/dms.h"
#include "hotel/oturum.h"
#include "app/sifre.h"
#include "hotel/yardimci.h"

#include <QApplication>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// If no user row matches the login name, id_ stays 0, so eskiDogru refuses every old password and
// the dialog can never save.
TFKUL_SIF::TFKUL_SIF(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FKUL_SIF"));
    setWindowTitle(QStringLiteral("Kullanıcı  Şifresi  Değiştir"));
    auto* form = new QFormLayout;
    // Creates a box owned by this dialog and stores it in the member passed by reference. Password
    // boxes are masked and the two name boxes are read only. Rows are added in call order.
    auto kutu = [&](QLineEdit*& e, const char* ad, const QString& etiket, bool sifre) {
        e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(ad));
        if (sifre) {
            e->setEchoMode(QLineEdit::Password);
        } else {
            e->setReadOnly(true);
        }
        form->addRow(etiket, e);
    };
    kutu(kad, "kad", QStringLiteral("Kısa Adı : "), false);
    kutu(KLNCAD, "KLNCAD", QStringLiteral("Kullanıcı Adı : "), false);
    kutu(KLNCSIF, "KLNCSIF", QStringLiteral("Eski Şifresi : "), true);
    kutu(cxyeni, "cxyeni", QStringLiteral("Yeni Şifresi : "), true);
    kutu(cxyenitekrar, "cxyenitekrar", QStringLiteral("Tekrar Yeni Şifresi : "), true);
    b_KAYDET = new QPushButton(QStringLiteral("Kullanıcı Şifre Değiştir"), this);
    b_KAYDET->setObjectName(QStringLiteral("b_KAYDET"));
    // Keeps the button from becoming the dialog's default button, so pressing Enter in a box does
    // not start the change.
    b_KAYDET->setAutoDefault(false);
    auto* ana = new QVBoxLayout(this);
    ana->addLayout(form);
    ana->addWidget(b_KAYDET);
    // The lambda drops the bool result, because clicked has no use for it.
    connect(b_KAYDET, &QPushButton::clicked, this, [this] { b_KAYDETClick(); });
    // focusChanged fires for every widget in the application. Passing this as the context ends the
    // connection when the dialog goes, and odakDegisti ignores moves outside the dialog.
    connect(qApp, &QApplication::focusChanged, this, &TFKUL_SIF::odakDegisti);

    // The logged-in user's row, found by the login name as the login found it.
    kp::db::Dataset& kul = DMSTOK->qkullanici;
    // qkullanici is shared on DMSTOK, so it is closed before its SQL is replaced and closed again
    // afterwards to leave it free.
    kul.close();
    // Both sides pass through TRFOLD, so the match follows that function rather than exact text.
    kul.setSql(QStringLiteral("SELECT * FROM kullanicilar WHERE TRFOLD(KAdi) = TRFOLD(:KADI)"));
    kul.setParam(QStringLiteral("KADI"), oturum().KullaniciAdi());
    kul.open();
    if (!kul.isEmpty()) {
        id_ = kul.field(QStringLiteral("ID")).asInt64();
        kad->setText(kul.field(QStringLiteral("KAdi")).asString());
        KLNCAD->setText(kul.field(QStringLiteral("AdiSoyadi")).asString());
        saklanan_ = kul.field(QStringLiteral("Sifre")).asString();
    }
    kul.close();
}

TFKUL_SIF::~TFKUL_SIF() = default;

bool TFKUL_SIF::eskiDogru() const {
    return id_ != 0 && SifreDogrula(KLNCSIF->text(), saklanan_);
}

// eski is the widget that lost focus and yeni the one that gained it.
void TFKUL_SIF::odakDegisti(QWidget* eski, QWidget* yeni) {
    // Only moves inside this window: a message box or another window taking the focus is no
    // leaving of the box.
    if (!yeni || yeni->window() != this || yeni == eski)
        return;
    // Focus can move on from a wrong old password only to be pulled back. A mismatch in the repeat
    // box, such as "abc" against "abd", only warns and lets focus continue.
    if (eski == KLNCSIF && !eskiDogru())
        KLNCSIF->setFocus();   // a wrong old password gets no answer but the focus
    else if (eski == cxyenitekrar && cxyeni->text() != cxyenitekrar->text())
        Uyari(QStringLiteral("Yeni Şifreler Farklı Tekrar Deneyiniz"));
}

// Returns false without a message for a wrong old password or a mismatch, because focus handling
// already reacted to those. A too-long password or a failed write shows "Hata Oluştu".
bool TFKUL_SIF::b_KAYDETClick() {
    if (!eskiDogru())
        return false;
    if (cxyeni->text() != cxyenitekrar->text())
        return false;
    const QString yeni = cxyeni->text();
    // An 11-character password fails here and reaches the error message with no database call.
    bool tamam = yeni.size() <= EnUzunSifre;
    if (tamam) {
        try {
            // The write goes through qsirket with the hash bound as a parameter. Exactly one
            // changed row counts as success, so zero rows (the ID no longer exists) is an error
            // too.
            const int n = DMSTOK->qsirket->exec(QStringLiteral("UPDATE kullanicilar SET Sifre = :S WHERE ID = :ID"),
                                                {{QStringLiteral("S"), SifreOzeti(yeni)}, {QStringLiteral("ID"), id_}});
            tamam = n == 1;
        } catch (const kp::db::DbError&) {
            tamam = false;
        }
    }
    if (!tamam) {
        Uyari(QStringLiteral("Hata Oluştu"));
        return false;
    }
    Uyari(QStringLiteral("Kullanıcı Şifresi Değiştirildi"));
    accept();
    return true;
}
