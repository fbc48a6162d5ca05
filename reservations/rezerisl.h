// TFRezerIsl, "Rezervasyon ( Misafir Bilgileri )": the reservation card. It shows, enters and
// edits one booking in state "R", checks it in, and opens its companions, folio, deposit,
// pickers and print. The write itself is RezervasKaydet (reservations/rezervaskaydet.h).
//
// Openers create the card, call YeniRezervasyon or CariDoldur/UyrukDoldur/RezervasyonGoster,
// tell it whether it was opened outside the reservation list (`DisaridanAcildi`, the rack and
// the monthly chart: its save then reopens tcheckin on every reservation), and show it modally.
#pragma once

#include "platform/money/para.h"
#include "platform/ui/record_window.h"
#include "hotel/cikti.h"
#include "hotel/kutudefteri.h"
#include "reservations/odataraliik.h"
#include "reservations/rezervaskaydet.h"
#include "reservations/rezkurallari.h"

#include <QDate>
#include <QHash>
#include <functional>
#include <optional>

#include <QComboBox>
#include "platform/ui/typed_boxes.h"
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
class QLabel;
class QMenuBar;
class QAction;
class QTabWidget;
class QTimeEdit;
namespace kp::ui { class DataGrid; }

class TFRezerIsl : public kp::ui::RecordWindow {
    Q_OBJECT
public:
    explicit TFRezerIsl(QWidget* parent = nullptr);
    ~TFRezerIsl() override;

    // Opener operations.
    void YeniRezervasyon();
    void RezervasyonGoster(const QString& id);
    void CariDoldur(const QString& kod);
    void UyrukDoldur(const QString& kod);
    bool DisaridanAcildi = false;

    // Actions (buttons, keys and menus call these).
    bool Kaydet();                  // F5; true when the card ends in mode 0 after a write
    void KaydetKapat();             // F11
    void Duzelt();                  // "F8 Düzelt"
    void YeniKart();                // F2
    void GirisYap();                // "Otele Giriş Yap"
    void OdaSec();                  // "&Oda Seç"
    void IsimBul();                 // "Bul"
    void FaturaMusterisiSec();      // " Bul"
    void Cogalt();                  // "Çoğa&lt"
    void Yazdir();                  // F12
    void DepozitAl();               // "Depozit Al"
    void FolyoListesi();            // "Folyo Listesi"
    void YeniBeraberindeki();       // "F3 Yeni Beraberindeki"
    void BeraberindekiGoster();     // "F10 Göster  Beraberindeki"
    void KaraListeyeEkle();         // menu, F8
    void KaraListe();               // menu
    void OdaListesi();              // menu, F3
    void MisafirTipiTanimlari();
    void MisafirKartKodunuSil();
    void CariListesi();
    void RezBakiye();               // "Rez. Bak."
    void CariBakiyeGoster();        // "Cari Bak."

    // The print's request (its datasets opened on the booking).
    RaporIstegi YaziIstegi();

    // The booking as the save writes it (every data column by name).
    RezervasDegerleri Degerler() const;
    qint64 id() const;

    // Leaving a box runs its rule (the card calls these from focus-out; tests may call them).
    void TarihKutusuBirakildi(TarihAlani k);

    // Controls by name.
    template <class T> T* kutu(const QString& ad) const { return kutular_.al<T>(ad); }
    QLineEdit* metin(const QString& ad) const { return kutu<QLineEdit>(ad); }
    QComboBox* liste(const QString& ad) const { return kutu<QComboBox>(ad); }
    QPushButton* dugme(const QString& ad) const { return kutu<QPushButton>(ad); }
    QSpinBox* sayi(const QString& ad) const { return kutu<QSpinBox>(ad); }
    kp::ui::DateBox* tarih(const QString& ad) const { return kutu<kp::ui::DateBox>(ad); }

    QWidget* PNL_KAYIT = nullptr;
    QWidget* PNLNOTLAR = nullptr;
    QTabWidget* PageControl1 = nullptr;
    kp::ui::DataGrid* GridBeraber = nullptr;
    QMenuBar* MainMenu = nullptr;
    QAction* KaraListeyeEkle1 = nullptr;
    QAction* OdaListesi1 = nullptr;

    // The input box of the black-list reason (tests replace it): empty optional on cancel.
    static std::function<std::optional<QString>()> KaraListeNedeniSor;
    // Tests answer the free-room picker here (the room, or "" for none); empty: the picker opens.
    static std::function<QString(const OdaSecimIstegi&)> OdaSecici;

protected:
    void newRecord() override { YeniKart(); }
    void saveRecord() override { Kaydet(); }
    void editRecord() override { Duzelt(); }
    void printRecord() override { Yazdir(); }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;

private:
    QWidget* ekle(QWidget* w, const QString& ad) { return kutular_.ekle(w, ad); }
    void panellerAcik(bool acik);
    void listeleriDoldur();
    void kutuBirakildi(QWidget* w);
    void odakla(QWidget* w);
    TarihAlanlari tarihAlanlari() const;
    void tarihAlanlariniYaz(const TarihAlanlari& a);
    void bakiyeGoster(const kp::Para& tutar);
    void kimlikRengi();
    void fiyatla();
    void beraberleriBagla();
    void yenidenOku();
    bool konaklamayaAl(const QString& yeniOda);
    QString odaSecici();
    kp::Para para(const QString& ad) const;
    void paraYaz(const QString& ad, const kp::Para& p);

    KutuDefteri kutular_;
    RezervasDegerleri okunan_;   // the stored row as last read or written (the check-in's guard)
    RezervasDegerleri gosterilen_; // the card's values right after that read (an edit writes what differs)
    QDate girisTarihi_;           // TXTTARIH's date
    bool ilkGosterim_ = true;
    bool yukleniyor_ = false;
};
