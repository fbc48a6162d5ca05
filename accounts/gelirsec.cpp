/*
 * A list window over GELIRGRUP that adds the focused item to one stay on each click of "İçerik
 * Ekle" or each row activation. KonaklamaYaz stores the stay's number as text in PANELISMI, and
 * BtnIcerikClick reads it back, so the number must be set before any add. GelirSecAc sets it, runs
 * the dialog and, once the dialog is destroyed, recomputes ORTAKTOP. After each add, QGELIRSATIS
 * is requeried if it is open, so a list showing it picks up the new row.
 */
#include "accounts/gelirsec.h"

#include "accounts/gelirsatis.h"
#include "hotel/dms.h"
#include "hotel/oturum.h"

#include <QAction>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

// QGELIR is the window's own dataset built on DMSTOK->bag. The base window gets none, and the grid
// is pointed at QGELIR below.
TFGelirSec::TFGelirSec(QWidget* parent) : kp::ui::ListWindow(nullptr, parent), QGELIR(DMSTOK->bag) {
    setObjectName(QStringLiteral("TFGelirSec"));
    setWindowTitle(QStringLiteral("Gelir Sec"));
    PANELISMI = new QLabel(this);
    PANELISMI->setObjectName(QStringLiteral("PANELISMI"));
    PANELISMI->setStyleSheet(QStringLiteral("font-weight: bold; padding: 4px;"));
    mainLayout()->insertWidget(0, PANELISMI);
    QGELIR.setSql(QStringLiteral("SELECT * FROM GELIRGRUP ORDER BY ADI"));
    QGELIR.setKeyFields({QStringLiteral("KODU")});
    GosterimBicimleri(QGELIR, true);
    grid()->setDataset(&QGELIR);
    grid()->setColumns({QStringLiteral("ADI"), QStringLiteral("TRZMORAN"), QStringLiteral("KDV"), QStringLiteral("FIYAT"),
                        QStringLiteral("ID"), QStringLiteral("KODU"), QStringLiteral("KULLANICI")});
    grid()->setFilterRowVisible(true);
    grid()->setFilterPrompt(QStringLiteral("Arama için tıklayınız."));
    grid()->setFooterCount(QStringLiteral("ADI"));
    grid()->setLayoutName(QStringLiteral("gelirsec"));
    auto* kaydet = new QAction(QStringLiteral("Listeyi Kaydet"), this);
    kaydet->setObjectName(QStringLiteral("ListeyiKaydet2"));
    connect(kaydet, &QAction::triggered, this, [this] { grid()->saveLayout(); });
    grid()->addMenuAction(kaydet);
    addCommand(QStringLiteral("BTNKAPAT"), QStringLiteral("Kapat"), [this] { reject(); });
    addCommand(QStringLiteral("BTNEXCEL"), QStringLiteral("Excel Aktar"), [this] { DMSTOK->ExceleAktar(*grid()->view()); });
    addCommand(QStringLiteral("BtnIcerik"), QStringLiteral("İçerik Ekle"), [this] { BtnIcerikClick(); });
    addCommand(QStringLiteral("BTNTUMLISTE"), QStringLiteral("&Tüm Liste"), [this] { BTNTUMLISTEClick(); });
    // Activating a row adds it exactly as the button does.
    connect(grid(), &kp::ui::DataGrid::rowActivated, this, [this] { BtnIcerikClick(); });
    QGELIR.open();
    resize(700, 500);
}

void TFGelirSec::KonaklamaYaz(qint64 rfno) {
    PANELISMI->setText(QString::number(rfno));
}

void TFGelirSec::BtnIcerikClick() {
    // Without a focused item there is nothing to add.
    if (!QGELIR.isOpen() || QGELIR.recordCount() == 0 || QGELIR.eof())
        return;
    const QString adi = QGELIR.value(QStringLiteral("ADI")).toString();
    const kp::Para fiyat = kp::Para::fromVariant(QGELIR.value(QStringLiteral("FIYAT")));
    // An empty or zero PANELISMI parses to 0, which GelirEkle refuses silently. Its result is
    // ignored here; a duplicate is already warned about inside it.
    GelirEkle(*DMSTOK, PANELISMI->text().toLongLong(), adi, fiyat);
    if (DMSTOK->QGELIRSATIS.isOpen())
        DMSTOK->QGELIRSATIS.requery();
    // Focus goes back to the grid so the next item can be picked from the keyboard.
    grid()->view()->setFocus();
}

void TFGelirSec::BTNTUMLISTEClick() {
    // The filter row is cleared as well, and the same query is reloaded.
    grid()->clearFilter();
    QGELIR.close();
    QGELIR.setSql(QStringLiteral("SELECT * FROM GELIRGRUP ORDER BY ADI"));
    QGELIR.open();
    grid()->view()->setFocus();
}

void GelirSecAc(QWidget* parent, qint64 rfno) {
    // Without the add permission the picker does not open, and no message is shown.
    if (!oturum().AktifKullanici.EKLE)
        return;
    if (rfno <= 0) {
        DMSTOK->Uyari(QStringLiteral("Kayıt Konaklamaya Alınmamış"));
        return;
    }
    {
        // The picker is destroyed at the closing brace, before the total is recomputed.
        TFGelirSec s(parent);
        s.KonaklamaYaz(rfno);
        s.exec();
    }
    // Runs even when nothing was added, which rewrites the same sum.
    OrtakTopHesapla(*DMSTOK, rfno);
}
