/*
 * Checks out, together, the stays returned by TopluCikisAdaylari. TopluCikis builds the window,
 * and Hazirla stores the candidate ids in adaylar_ and opens QTOPLU on exactly those REZERVAS
 * rows. OteldenCikart then passes that same adaylar_ to TopluCikisYap, so Hazirla must run before
 * the window is used, and the rows shown are the rows checked out. Ctrl+Del is swallowed so no row
 * can be removed from the list.
 */
#include "stays/toplucheckout.h"

#include "hotel/dms.h"
#include "stays/konakislem.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStringList>

TFTopluCheckOut::TFTopluCheckOut(QWidget* parent) : ListWindow(nullptr, parent), QTOPLU(DMSTOK->bag) {
    setObjectName(QStringLiteral("FTopluCheckOut"));
    setWindowTitle(QStringLiteral("Toplu  Çıkış İşlemleri "));
    QTOPLU.setObjectName(QStringLiteral("QTOPLU"));
    grid()->setDataset(&QTOPLU);
    grid()->setColumns({"ID", "ADSOYADI", "UYE", "ODANO", "RGTAR", "RCITAR", "ODEYEN", "COUTNOTU", "GECE", "KKKALACAK",
                        "AN_BAK", "GRUPKODU", "CARIKODU"});
    const QList<QPair<const char*, const char*>> basliklar = {
        {"ID", "Fiş No"},     {"ADSOYADI", "Adı Soyadı"}, {"UYE", " Mis.Tipi"}, {"ODANO", "Oda"},
        {"RGTAR", "Giriş T."}, {"RCITAR", "Çıkış T."},    {"ODEYEN", "Ödeyen"},  {"GECE", "Gece"},
        {"KKKALACAK", "Kişi"}, {"AN_BAK", "Bakiye"},      {"GRUPKODU", "Grup Kodu"}, {"CARIKODU", "Cari Kodu"}};
    for (const auto& [alan, baslik] : basliklar)
        grid()->setCaption(QString::fromLatin1(alan), QString::fromUtf8(baslik));
    grid()->setFooterCount(QStringLiteral("ID"));
    // No filter row: "Otelden Çıkart" checks out every stay listed, so the list hides none.
    grid()->setFilterRowVisible(false);
    addCommand(QStringLiteral("BtnCikart"), QStringLiteral("Otelden Çıkart"), [this] { OteldenCikart(); });
    commandBar()->addStretch();
    addCommand(QStringLiteral("BtnKapat"), QStringLiteral("Kapat"), [this] { reject(); });
    resize(1100, 600);
}

TFTopluCheckOut::~TFTopluCheckOut() {
    QTOPLU.close();
}

void TFTopluCheckOut::Hazirla() {
    adaylar_ = TopluCikisAdaylari(*DMSTOK);
    // The ids are the program's own numbers, still each one is bound.
    QStringList yerler;
    kp::db::Params p;
    // Each id gets its own placeholder; for three ids the text reads "ID IN (:I0, :I1, :I2)", with
    // I0 to I2 bound to those ids.
    for (int i = 0; i < adaylar_.size(); ++i) {
        yerler << QStringLiteral(":I%1").arg(i);
        p.set(QStringLiteral("I%1").arg(i), adaylar_[i]);
    }
    QTOPLU.close();
    QTOPLU.clearParams();
    // With no candidates the query is WHERE 1 = 0, which opens an empty list instead of the
    // invalid "IN ()".
    QTOPLU.setSql(yerler.isEmpty() ? QStringLiteral("SELECT * FROM REZERVAS WHERE 1 = 0")
                                   : QStringLiteral("SELECT * FROM REZERVAS WHERE ID IN (%1) ORDER BY ODANO, ID")
                                         .arg(yerler.join(QStringLiteral(", "))));
    // Parameters are bound after the text is set, since clearParams has already emptied the
    // earlier ones.
    for (const auto& [ad, deger] : p.items())
        QTOPLU.setParam(ad, deger);
    QTOPLU.open();
}

void TFTopluCheckOut::OteldenCikart() {
    // When the result is empty the window stays open and nothing is shown. Otherwise any refusal
    // text is shown and the window closes with accept.
    const auto redler = TopluCikisYap(*DMSTOK, adaylar_);
    if (!redler)
        return;
    const QString metin = TopluCikisRedMetni(*redler);
    if (!metin.isEmpty())
        DMSTOK->Uyari(metin);
    accept();
}

void TFTopluCheckOut::keyPressEvent(QKeyEvent* e) {
    // No row leaves this list by Ctrl+Del.
    if (e->key() == Qt::Key_Delete && (e->modifiers() & Qt::ControlModifier))
        return;
    ListWindow::keyPressEvent(e);
}

// With no selected stay (an id of zero or below), no window opens.
void TopluCikis(QWidget* parent, qint64 seciliId) {
    if (seciliId <= 0)
        return;
    // The window is modal and lives on the stack; Hazirla fills it before exec shows it.
    TFTopluCheckOut f(parent);
    f.Hazirla();
    f.exec();
}
