/*
 * Record and list windows for the two price tables, both built on the definition windows and told
 * apart by the definition member's type, where OdaTipFiyat marks the tariff. The list builds the
 * record window that matches its own table for a new or a shown record, runs it modally and then
 * reloads. The record window adds the duplicate command, which turns a shown record into a new one
 * and keeps its values. Deleting runs TanimSil inside DMSTOK's IslemYap and reports the result.
 */
#include "rooms/fiyatpencere.h"

#include "platform/db/dberror.h"
#include "platform/ui/messages.h"
#include "rooms/fiyat.h"
#include "hotel/dms.h"
#include "hotel/oturum.h"
#include "hotel/yardimci.h"

#include <QLineEdit>
#include <QPushButton>

namespace {
// Dereferences the global DMSTOK, which gives the connection, the transactions and the deletes, so
// DMSTOK must be set before any of these windows acts.
TDMSTOK& dm() { return *DMSTOK; }
} // namespace

// --- record windows ------------------------------------------------------------------------------

FiyatKayitPenceresi::FiyatKayitPenceresi(const TanimUyesi& u, QWidget* parent) : TanimKayitPenceresi(u, parent) {
    kapat_->setText(QStringLiteral("Kapat"));
    // Only the tariff keeps its new-record button, with its own caption.
    if (tarife()) {
        yeni_->setText(QStringLiteral("Yeni Kayıt"));
    } else {
        // The key works, the button is hidden; closing asks only for a new record.
        yeni_->hide();
        setCloseQuestionModes({2});
    }
    // The duplicate button calls Cogalt, which does nothing unless its own checks pass.
    dugme(QStringLiteral("BTNCOGALT"), QStringLiteral("Çoğa&lt"), [this] { Cogalt(); });
    // The tariff's three price groups side by side are wider than the two thirds of the screen
    // a window gets by default: it takes its whole form (the fitter keeps it on the screen).
    if (tarife())
        resize(sizeHint());
}

// The definition member passed by the constructor decides the table for the window's whole life;
// every member other than OdaTipFiyat is treated as a nightly price.
bool FiyatKayitPenceresi::tarife() const { return u_.tur == TanimUyesi::Tur::OdaTipFiyat; }

void FiyatKayitPenceresi::YeniKayit() {
    TanimKayitPenceresi::YeniKayit();
    // After the base call prepares the new record, the cursor goes to the first field of the
    // table: the room type for a tariff, the entry date for a price.
    form_->kutu(tarife() ? QStringLiteral("OTIPNO") : QStringLiteral("GIRISTARIH"))->setFocus();
}

void FiyatKayitPenceresi::editRecord() {
    TanimKayitPenceresi::editRecord();
    // The editor's name is set only when the base call really entered mode 1; any other mode
    // leaves the form untouched.
    if (KayitModu() != 1)
        return;
    form_->deger(QStringLiteral("DEGISTIREN"), oturum().KullaniciAdi());
    form_->kutu(tarife() ? QStringLiteral("OTIPNO") : QStringLiteral("GIRISTARIH"))->setFocus();
}

void FiyatKayitPenceresi::Cogalt() {
    // Duplicating needs the add right, the show mode (0) and an existing record; otherwise the
    // command does nothing and says nothing.
    if (!hakVar(&tkullanici::EKLE) || KayitModu() != 0 || !kayitVar())
        return;
    // The shown values stay; what belongs to the stored record goes.
    const QVariantMap satir = KayitOku(*dm().bag, u_, anahtar_);
    // Mode 2 is the new record: the key is emptied and the ID box shows 0, so the form no longer
    // points at the source row.
    setKayitModu(2);
    anahtar_ = {};
    txtId_->setText(QStringLiteral("0"));
    form_->deger(QStringLiteral("DEGISTIREN"), QString());
    // A tariff keeps every shown value and takes the session user as its user.
    if (tarife()) {
        txtKullanici_->setText(oturum().KullaniciAdi());
        form_->kutu(QStringLiteral("OTIPNO"))->setFocus();
        return;
    }
    // A price drops ALAN1 and ALAN2 and its amounts, sets PANKODU to "03" and restores KULLANICI
    // and COCUK from the stored row.
    for (const char* k : {"ALAN1", "ALAN2"})
        form_->deger(QString::fromLatin1(k), QString());
    for (const char* k : {"TUTAR1", "TUTAR2", "PANTUTAR"})
        form_->deger(QString::fromLatin1(k), 0);
    form_->deger(QStringLiteral("PANKODU"), QStringLiteral("03"));
    txtKullanici_->setText(satir.value(QStringLiteral("KULLANICI")).toString());
    form_->deger(QStringLiteral("COCUK"), satir.value(QStringLiteral("COCUK")));
    form_->kutu(QStringLiteral("GIRISTARIH"))->setFocus();
}

void FiyatKayitPenceresi::saveRecord() {
    // A tariff is validated first; in show mode nothing else happens and nothing is said.
    if (tarife() && KayitModu() == 0) {
        QVariantMap d;
        if (!form_->oku(d))
            return;
        // Any non-empty text from GirisKontrol is shown as a warning; either way nothing is
        // written.
        if (const QString eksik = GirisKontrol(u_, d); !eksik.isEmpty())
            Uyari(eksik);
        return;
    }
    // Every price record, and a tariff in any mode but 0, saves through the base.
    TanimKayitPenceresi::saveRecord();
}

void FiyatKayitPenceresi::kaydetmedenOnce(QVariantMap& d) {
    // A tariff records its saver in both columns; a price names the editor once edited.
    if (tarife())
        d.insert(QStringLiteral("DEGISTIREN"), oturum().KullaniciAdi());
}

tfOdaKonFiyatIsl::tfOdaKonFiyatIsl(QWidget* parent) : FiyatKayitPenceresi(OdaFiyatTanimi(), parent) {}
TFOdaFiyatIsl::TFOdaFiyatIsl(QWidget* parent) : FiyatKayitPenceresi(OdaTipFiyatTanimi(), parent) {}

// --- lists ------------------------------------------------------------------------------------------

FiyatListePenceresi::FiyatListePenceresi(const TanimUyesi& u, QWidget* parent) : TanimListePenceresi(u, parent) {}

// Yeni and Goster go through this method, so they open a tariff or a price window without testing
// the table themselves.
std::unique_ptr<TanimKayitPenceresi> FiyatListePenceresi::kayitPenceresi() {
    if (u_.tur == TanimUyesi::Tur::OdaTipFiyat)
        return std::make_unique<TFOdaFiyatIsl>(this);
    return std::make_unique<tfOdaKonFiyatIsl>(this);
}

void FiyatListePenceresi::Yeni() {
    auto f = kayitPenceresi();
    // The record is prepared before the window shows; the ModalScope lives only for exec, and the
    // list reloads whether or not anything was saved.
    f->YeniKayit();
    {
        kp::ui::ModalScope kapsam;
        f->exec();
    }
    TumListe();
}

void FiyatListePenceresi::Goster() {
    kp::db::Dataset* ds = dataset();
    const bool tarife = u_.tur == TanimUyesi::Tur::OdaTipFiyat;
    if (!ds || ds->isEmpty()) {
        // Only the tariff list warns about an empty list or a missing selection; the price list
        // returns without a word.
        if (tarife)
            Uyari(QStringLiteral("RecordCount Kayıt Seçmeden İşlem Yapamazsınız !"));
        return;
    }
    // A row with no position (recNo below 0) or with a null ID counts as no selection.
    if (ds->recNo() < 0 || ds->field(QStringLiteral("ID")).isNull()) {
        if (tarife)
            Uyari(KayitSecilmediMesaji);
        return;
    }
    auto f = kayitPenceresi();
    f->KayitGoster(ds->value(QStringLiteral("ID")));
    {
        kp::ui::ModalScope kapsam;
        f->exec();
    }
    // Only the tariff list requeries after the window closes and then moves to its first row; the
    // price list keeps the rows it had.
    if (tarife) {
        ds->requery();
        ds->first();
    }
}

void FiyatListePenceresi::Sil() {
    // Deleting needs YONET and a selected row, and asks its question before any transaction
    // starts.
    if (!hakVar(&tkullanici::YONET))
        return;
    kp::db::Dataset* ds = dataset();
    if (!ds || ds->isEmpty() || ds->recNo() < 0) {
        Uyari(KayitSecilmediMesaji);
        return;
    }
    if (!Onay(QStringLiteral("Kayıt Silmek\r\nKaydı Silmek İstiyormusunuz")))
        return;
    const QVariant id = ds->value(QStringLiteral("ID"));
    SilmeSonucu sonuc = SilmeSonucu::Yok;
    // TanimSil gets the current row's values along with the ID; a false return from IslemYap ends
    // here, without a message or a requery.
    if (!dm().IslemYap([&] { sonuc = TanimSil(dm(), u_, id, kp::db::currentRow(*ds)); }))
        return;
    if (sonuc == SilmeSonucu::Silindi)
        Uyari(QStringLiteral("Kayıt Silindi"));
    else if (sonuc == SilmeSonucu::Degismis || sonuc == SilmeSonucu::Yok)   // shown as it is now, below
        Uyari(sonuc == SilmeSonucu::Yok ? kp::db::DeletedRowMessage : kp::db::ChangedRowMessage);
    // Each outcome that gets this far reloads the list, so a row that was changed shows as the
    // database now holds it.
    ds->requery();
}

TFOdaKonFiyatLis::TFOdaKonFiyatLis(QWidget* parent) : FiyatListePenceresi(OdaFiyatTanimi(), parent) {}
TFOdaTipUcret::TFOdaTipUcret(QWidget* parent) : FiyatListePenceresi(OdaTipFiyatTanimi(), parent) {}
