// TFMisafirKarti: what the reservation card (TFRezerIsl) and the stay card (stays/TFKonakIsl)
// share. Both show one REZERVAS row with the same guest boxes; this base holds those boxes as
// typed members, makes each kind of box one way, and owns the look-ups, exit rules, values and
// commands that the two cards run alike. A card lays the boxes out in its own arrangement and
// adds what only it has.
#pragma once

#include "platform/money/para.h"
#include "platform/ui/record_window.h"
#include "platform/ui/typed_boxes.h"
#include "hotel/dms.h"
#include "hotel/kutudefteri.h"
#include "reservations/odataraliik.h"
#include "reservations/rezervaskaydet.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <functional>
#include <optional>

class QMenuBar;
class QAction;
class QTabWidget;
class QTimeEdit;
namespace kp::ui { class DataGrid; }

// The boxes both cards have, under their control names.
struct MisafirKartiKutulari {
    // header
    QLineEdit* TXTID = nullptr;
    QLineEdit* TXTDURUM = nullptr;
    QLineEdit* TXTRANO = nullptr;
    QLineEdit* TXTTARIH = nullptr;
    QLineEdit* TXTDEGISIKLIK = nullptr;
    QLineEdit* TXTDEGISTAR = nullptr;
    QSpinBox* TXTREZODASAY = nullptr;
    // the guest and the stay
    QLineEdit* TXTADSOYADI = nullptr;
    QComboBox* cbUYE = nullptr;
    QComboBox* TXTKONTIPI = nullptr;
    QLineEdit* TXTCINSIYET = nullptr;
    QLineEdit* TXTUYRUK = nullptr;
    QComboBox* CBUYRUKADI = nullptr;
    kp::ui::DateBox* TXTRGTAR = nullptr;
    QSpinBox* TXTGECE = nullptr;
    kp::ui::DateBox* TXTRCITAR = nullptr;
    kp::ui::MoneyBox* TXTODAUCTL = nullptr;
    kp::ui::MoneyBox* TXTTOPODATL = nullptr;
    kp::ui::MoneyBox* TXTDEPOZIT = nullptr;
    QSpinBox* TXTKKKALACAK = nullptr;
    QSpinBox* TXTKACCOCUK = nullptr;
    QSpinBox* TXTGKISI = nullptr;
    QComboBox* RGGRUP = nullptr;
    QComboBox* RGAYIR = nullptr;
    QComboBox* cbRODATIPNO = nullptr;
    QPushButton* BTNODASEC = nullptr;
    QLineEdit* TXTCARIKODU = nullptr;
    QComboBox* CBCARIKODUADI = nullptr;
    QComboBox* TXTODEYEN = nullptr;
    QComboBox* CBSATIS = nullptr;
    QLineEdit* TXTNOTE = nullptr;
    QLineEdit* TXTPLAKA = nullptr;
    QLineEdit* TXTTEL = nullptr;
    QLineEdit* TXTMAIL = nullptr;
    QLineEdit* TXTODANOTU = nullptr;
    QLineEdit* TXTODAMESAJI = nullptr;
    QLineEdit* TXTCINNOTU = nullptr;
    QLineEdit* TXTCOUTNOTU = nullptr;
    QComboBox* RGODAKAPAT = nullptr;
    QTimeEdit* TXTCINSAAT = nullptr;
    QTimeEdit* TXTCOUTSAAT = nullptr;
    QLineEdit* TXTTCKIMLIK = nullptr;
    QLineEdit* TXTBANDROLNO = nullptr;
    QLineEdit* TXTMKODU = nullptr;
    QPushButton* AdvGlowButton3 = nullptr;
    QLineEdit* TXTADRES = nullptr;
    QLineEdit* TXTMESLEK = nullptr;
    QLineEdit* TXTFATNO = nullptr;
    QComboBox* TXTFATKESILDI = nullptr;
    // identity and notes
    QLineEdit* TXTKIMSERINO = nullptr;
    kp::ui::DateBox* TXTDOGTAR = nullptr;
    QLineEdit* TXTDOGUMYERI = nullptr;
    QLineEdit* TXTMEDHALI = nullptr;
    QLineEdit* TXTANAADI = nullptr;
    QLineEdit* TXTKIMTURU = nullptr;
    QLineEdit* TXTBABAADI = nullptr;
    QLineEdit* TXTALAN1 = nullptr;
    QLineEdit* TXTALAN2 = nullptr;
    QLineEdit* TXTIL = nullptr;
    QLineEdit* TXTILCE = nullptr;
    QComboBox* RGLIDER = nullptr;
    QComboBox* RGKILITLE = nullptr;
    QLineEdit* TXTKILITLEYEN = nullptr;
    QLineEdit* TXTMEBSISNO = nullptr;
    QLineEdit* TXTEMSICNO = nullptr;
    kp::ui::DateBox* TXTOPSIYON = nullptr;
};

// A list of what the hotel has defined (guest types, room types) takes `deger`: a new card
// only a defined value, else the box is left empty; a stored booking (`kayitli`) shows its
// value even when it is no longer defined, so an edit writes it back.
void TanimliDegerSec(QComboBox* kutu, const QString& deger, bool kayitli);

// A box member and its control name, written once: KUTU(TXTADSOYADI) gives both.
#define KUTU(ad) ui.ad, QStringLiteral(#ad)

class TFMisafirKarti : public kp::ui::RecordWindow {
    Q_OBJECT
public:
    ~TFMisafirKarti() override;

    void CariDoldur(const QString& kod);
    bool DisaridanAcildi = false;
    qint64 id() const;

    // Commands both cards offer.
    void KaraListeyeEkle();         // "Kara Listeye Ekle", F8
    void KaraListe();               // "Kara Liste"
    void OdaListesi();              // "Oda Listesi"
    void MisafirKartKodunuSil();    // "Misafir Kart Kodunu Sil" / "Misafir Kartını Sil"
    void MisafirTipiTanimlari();    // "Misafir Tipi Tanımları"

    QWidget* PNL_KAYIT = nullptr;
    QWidget* PNLNOTLAR = nullptr;
    QTabWidget* PageControl1 = nullptr;
    kp::ui::DataGrid* GridBeraber = nullptr;
    QMenuBar* MainMenu = nullptr;
    QAction* KaraListeyeEkle1 = nullptr;

    // Dialogs tests replace: the free-room picker (the room, or "" for none; empty: the
    // picker opens) and the black-list reason (nullopt on cancel).
    static std::function<QString(const OdaSecimIstegi&)> OdaSecici;
    static std::function<std::optional<QString>()> KaraListeNedeniSor;
    // A line of text asked under a title; nullopt on cancel.
    static std::optional<QString> MetinSor(const QString& baslik, const QString& soru);

protected:
    // `konaklama`: the stay card (state "C"); otherwise the reservation card (state "R").
    TFMisafirKarti(MisafirKartiKutulari& kutular, bool konaklama, QWidget* parent);

    // The boxes of each kind, registered under their name and stored in their member.
    QLineEdit* yazi(QLineEdit*& m, const QString& ad, QWidget* ebeveyn);
    QComboBox* secim(QComboBox*& m, const QString& ad, const QStringList& ogeler, bool duzenlenir, QWidget* ebeveyn);
    QSpinBox* tamsayi(QSpinBox*& m, const QString& ad, int en, int cok, QWidget* ebeveyn);
    kp::ui::MoneyBox* tutar(kp::ui::MoneyBox*& m, const QString& ad, QWidget* ebeveyn);
    kp::ui::DateBox* tarihKutusu(kp::ui::DateBox*& m, const QString& ad, QWidget* ebeveyn);
    kp::ui::DateBox* bosTarihKutusu(kp::ui::DateBox*& m, const QString& ad, QWidget* ebeveyn);
    // The guest's birth date: may stay empty, a two-digit year is never in the future.
    kp::ui::DateBox* dogumTarihiKutusu(kp::ui::DateBox*& m, const QString& ad, QWidget* ebeveyn);
    QTimeEdit* saat(QTimeEdit*& m, const QString& ad, QWidget* ebeveyn);
    QPushButton* dugme(QPushButton*& m, const QString& ad, const QString& yazi, QWidget* ebeveyn);
    // The read-only header boxes, in the card's order: the row's id (under its caption), its
    // state, then the others.
    struct BaslikKutusu {
        QLineEdit*& m;
        QString ad;
    };
    void baslikKur(const QString& idEtiketi, std::initializer_list<BaslikKutusu> sira);

    // The menu bar (its own entries come first), then the black-list menu that closes it.
    void menuKur();
    void karaListeMenusu();

    void panellerAcik(bool acik);
    // A copy of the booking is another guest: the identity boxes empty.
    void kimlikBosalt();
    // The companions grid's columns, each under its caption (none: the column's name).
    void beraberSutunlari(std::initializer_list<std::pair<const char*, const char*>> sutunlar);
    // Reactions both cards have: a new booking prices its guest type and room type again, the
    // lock names its user.
    void ortakBaglantilar();
    // The nightly rate looked up for the guest type and room type shown.
    void fiyatla();
    // A copy of the booking is a new one: its lists offer only defined values again, and a type
    // changed on it prices again.
    void kopyaYeniKart();
    // In new or edit mode, the card still carries an account code it took over without a pick
    // (from the booking it copied, or from a past guest's visit): no account was picked on it
    // since, nor the box emptied (RezervasKaydetAyari::kopyaCarisi).
    bool kopyaCarisiTasiniyor() const;
    // The look-up lists of the card's choice boxes.
    virtual void listeleriDoldur() = 0;

    // Exit rules both cards run; false when the box is not one of them.
    bool ortakKutuBirakildi(QWidget* w);
    // Delete in the account list takes the account off the card.
    bool cariSilindi(QObject* izlenen);

    // The room picker on the card's dates, adults and room type: the room picked, or "".
    QString odaSecici(const QDate& giris, bool girisDegisir);
    // The guest-card picker for the invoice details' code.
    void misafirKartiSec(const QString& baslik);
    void cariListesi(const QString& baslik);
    // The deposit line of the booking in room `oda` (see PencereAcicilari::Depozit).
    void depozitPenceresi(const QString& oda, const kp::Para& depozit, bool dolu, bool ilk = false);
    // A past guest by name or identity number onto the card, the account box filled again from
    // the code copied; true when one was picked (nothing changes otherwise).
    bool gecmisMisafir(const QString& adi, const QString& tc, const QString& baslik);

    // The columns a card fills from its own boxes; the rest come from the shared ones.
    struct KartDegerleri {
        QVariant tarih;
        QVariant ortakTop;
        QString odaNo;
        QString kartNo;
        QString cinsiyet;
        QString alan1;
        QString grupKodu;
        QString ayir;
        int rezOdaSay = 0;
    };
    RezervasDegerleri degerler(const KartDegerleri& kart) const;
    // The text boxes shown as their column reads (`deger`: a column's text).
    void metinleriGoster(const std::function<QString(const QString&)>& deger);
    // The stay cursor tcheckin on this card's booking, whose companions (Qberaber) and income
    // items (QGELIRSATIS) follow it: left where it stands when it stands on the booking or its
    // rows hold it, else put there by TDMSTOK::ImleciKonaklamayaKoy (the rows read again, or
    // the cursor opened on the booking alone; the list it was opened from gets its own query
    // back when the card closes). Never left on another booking. False when the booking is gone.
    bool imleciKoy();

    KutuDefteri kutular_;
    bool yukleniyor_ = false;
    bool ilkGosterim_ = true;
    // The rate was typed by hand since the last look-up: a type change no longer replaces it.
    bool elleUcret_ = false;

private:
    MisafirKartiKutulari& k_;
    const bool konaklama_;
    // The account code a copy or a past-guest search took over; reset when the box is filled
    // again, an account is picked, the box is emptied or a row is shown.
    std::optional<QString> kopyaCarisi_;
    AcaninListesi acanListe_;   // tcheckin's query as the card's opener left it
};
