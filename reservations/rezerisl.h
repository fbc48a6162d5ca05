// TFRezerIsl, "Rezervasyon ( Misafir Bilgileri )": the reservation card. It shows, enters and
// edits one booking in state "R", checks it in, and opens its companions, folio, deposit,
// pickers and print. The write itself is RezervasKaydet (reservations/rezervaskaydet.h).
// A check-in for which the room was picked on the way leaves the card open: it then shows the
// stay as stored, and "F8 Düzelt" and the save work on that stay (its state "C" kept, its room
// changed only on the stay card, where a move is recorded).
//
// Openers create the card, call YeniRezervasyon or CariDoldur/UyrukDoldur/RezervasyonGoster,
// tell it whether it was opened outside the reservation list (`DisaridanAcildi`, the rack and
// the monthly chart: its save then reopens tcheckin on every reservation), and show it modally.
// The guest's boxes and what the stay card does alike are TFMisafirKarti's (misafirkarti.h).
#pragma once

#include "hotel/cikti.h"
#include "reservations/misafirkarti.h"
#include "reservations/rezkurallari.h"

#include <QDate>

class QLabel;

// The reservation card's own boxes beside the shared ones.
struct TFRezerIslKutulari : MisafirKartiKutulari {
    QLineEdit* TXTODANO = nullptr;
    QPushButton* BTNISIMBUL = nullptr;
    QLineEdit* TXTKartno = nullptr;
    QComboBox* CBGRUPKODU = nullptr;
    QLabel* LBakiye = nullptr;
    QLineEdit* CURBAKIYE = nullptr;
    // the companions page, the balance row, the command row
    QPushButton *BTNYENIBER = nullptr, *BTNGOSTERBER = nullptr;
    QPushButton *BTNREZBAK = nullptr, *BTNCARIBAK = nullptr, *BTNDepozit = nullptr, *BTNFolyo = nullptr, *BTNGrisYap = nullptr;
    QPushButton *BTNYeni = nullptr, *BTNkaydet = nullptr, *BTNDuzelt = nullptr, *BTNKayKapat = nullptr,
                *BTNCogalt = nullptr, *BTNYazdir = nullptr, *b_kapat = nullptr;
};

class TFRezerIsl : public TFMisafirKarti {
    Q_OBJECT
public:
    explicit TFRezerIsl(QWidget* parent = nullptr);
    ~TFRezerIsl() override;

    // Opener operations.
    void YeniRezervasyon();
    void RezervasyonGoster(const QString& id);
    void UyrukDoldur(const QString& kod);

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
    void CariListesi();
    bool RezBakiye();               // "Rez. Bak."; false when the balance could not be stored
    void CariBakiyeGoster();        // "Cari Bak."

    // The print's request (its datasets opened on the booking).
    RaporIstegi YaziIstegi();

    // The booking as the save writes it (every data column by name).
    RezervasDegerleri Degerler() const;

    // Leaving a box runs its rule (the card calls these from focus-out; tests may call them).
    void TarihKutusuBirakildi(TarihAlani k);

    TFRezerIslKutulari ui;   // filled by the constructor
    QAction* OdaListesi1 = nullptr;

protected:
    void newRecord() override { YeniKart(); }
    void saveRecord() override { Kaydet(); }
    void editRecord() override { Duzelt(); }
    void printRecord() override { Yazdir(); }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;
    void listeleriDoldur() override;

private:
    void kutuBirakildi(QWidget* w);
    void odakla(QWidget* w);
    TarihAlanlari tarihAlanlari() const;
    void tarihAlanlariniYaz(const TarihAlanlari& a);
    void bakiyeGoster(const kp::Para& tutar);
    void kimlikRengi();
    void beraberleriBagla();
    void yenidenOku();
    bool konaklamayaAl(const QString& yeniOda);
    // The state of the booking the card edits: "R", or "C" for the stay this card checked in
    // and still shows.
    QString duzenlenenDurum() const;
    void odaSecimiAyarla();

    RezervasDegerleri okunan_;   // the stored row as last read or written (the check-in's guard)
    RezervasDegerleri gosterilen_; // the card's values right after that read (an edit writes what differs)
    QDate girisTarihi_;           // TXTTARIH's date
    qint64 girdigiKonaklama_ = 0; // the booking this card checked in while staying open
};
