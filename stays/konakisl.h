// TFKonakIsl, "Konaklama ( Misafir Bilgileri )": the stay card. It checks walk-in guests in and
// corrects an in-house stay: its save is the shared booking save RezervasKaydet with the stay's
// differences (state "C", the room marked occupied and optionally taken out of sharing, a room
// picked while editing moved through the room change), its room command the room change
// OdaDegistir, its figures KonaklamaBakiyesiHesapla; it opens the folio, the deposit line, the
// income items, the companions, the declarations, the document images and the black list.
// What it shares with the reservation card (the guest's boxes, look-ups, exit rules and common
// commands) is TFMisafirKarti's; this card adds the income page, its header balance, the room
// change and the stay-only commands.
//
// Openers (see also KonaklamaKartiGoster / YeniKonaklamaKarti below): create the card, call
// YeniKonaklama, or CariDoldur + UyrukDoldur + KonaklamaGoster, optionally set
// `DisaridanAcildi` (the rack or the chart: the save then reopens tcheckin on the stays in
// house) and show it modally.
#pragma once

#include "reservations/misafirkarti.h"

#include <QDate>

class QLabel;

// A companions grid draws the `alanlar` cells of a companion that left early ('G') in the
// leaving style (teal), on the stay card and in the in-house list.
void ErkenCikanStili(kp::ui::DataGrid& grid, const QStringList& alanlar);

// The stay card's own boxes beside the shared ones.
struct TFKonakIslKutulari : MisafirKartiKutulari {
    QPushButton *BTNBUL = nullptr, *BTNTCBUL = nullptr;   // the searches by name and by identity number
    QLineEdit* TXTKARTNO = nullptr;
    QLineEdit* TXTGRUPKODU = nullptr;
    QLineEdit* TXTORTAKTOP = nullptr;
    QPushButton* BTN_BAKIYE = nullptr;
    // the income page, the command row
    QPushButton *BTNGELIREKLE = nullptr, *BTNGELIRSIL = nullptr, *BTN_GHESAPLA = nullptr;
    QPushButton *BTNYENI = nullptr, *BTNKAYDET = nullptr, *BTNDUZELT = nullptr, *BTNODEME = nullptr, *BTNDEPOZIT = nullptr,
                *BTNBERYENI = nullptr, *BTNBERGOSTER = nullptr, *BTNCOGALT = nullptr, *BTNYAZDIR = nullptr, *BTNBELGE = nullptr,
                *AdvGlowButton1 = nullptr, *BTNKAPAT = nullptr;
};

class TFKonakIsl : public TFMisafirKarti {
    Q_OBJECT
public:
    TFKonakIslKutulari ui;   // filled by the constructor

    explicit TFKonakIsl(QWidget* parent = nullptr);
    ~TFKonakIsl() override;

    // Opener operations.
    void YeniKonaklama();
    // Shows the stay in show mode; false when it is gone or its balance could not be stored.
    bool KonaklamaGoster(const QString& id);
    void UyrukDoldur(const QString& kod);

    // Commands.
    bool Kaydet();                  // "F5 Kaydet"
    // The stay as the save writes it (every data column by name).
    RezervasDegerleri Degerler();
    void YeniGiris();               // "F2 Yeni Giriş"
    void Duzelt();                  // "F8 Düzelt"
    void OdaSec();                  // "&Oda Seç"
    void OdaDegis();                // "F1 Oda Değiştir"
    void KbsGonder();               // "KBS'ye gönder"
    bool BTN_BAKIYEClick();         // "Bakiye Göster"; false when the balance could not be stored
    void BTN_GHESAPLAClick();       // "Fiyat Hesapla"
    void Folyo();                   // "F9 Ödeme Al/Çıkart"
    void DepozitAl();               // "Depozit Al"
    void YeniGelirEkle();           // "Yeni Gelir Ekle"
    void GelirSil();                // "Kayıtı Sil (Gelir İşlemleri)"
    void YeniBeraberindeki();       // "F3 Yeni Beraberindeki"
    void BeraberindekiGoster();     // "F10 Göster  Beraberindeki"
    void Cogalt();                  // "Çoğa&lt"
    void BeyanYazdir(bool secici);  // "F12 Byn. Yaz", "Rapor Düzenle"
    void FisYazdir(bool kahvalti);  // "Yemek Fişi Yazdır", "Kahvaltı Fişi Yazdır"
    void IsimBul();                 // "&F Bul"
    void TcBul();                   // " Bul"
    void BelgeEkle();
    void CariListesi();
    void MisafirKartiBul();         // the hidden " Bul" beside "Fatura Vergi Kodu"
    void MisafirKartiniSil() { MisafirKartKodunuSil(); }   // "Misafir Kartını Sil"

    // Leaving a box runs its rule (focus-out calls this; tests may call it).
    void KutuBirakildi(QWidget* w);

    // The balance in the header and under the boxes, and the room (shown, picked by a command).
    QLabel *LBakiye = nullptr, *PLNBAKIYE = nullptr, *pln_genel = nullptr, *pln_gtoplam = nullptr;
    QLabel* TXTODANO = nullptr;
    kp::ui::DataGrid* GridGelir = nullptr;
    QAction* Odadegis1 = nullptr;
    QAction* YemekFisi1 = nullptr;
    QAction* KahvaltiFisi1 = nullptr;

    // The room-change reason tests answer (nullopt on cancel).
    static std::function<std::optional<QString>()> OdaDegisimNedeniSor;

protected:
    void newRecord() override { YeniGiris(); }
    void saveRecord() override { Kaydet(); }
    void editRecord() override { Duzelt(); }
    void printRecord() override { BeyanYazdir(false); }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;
    void listeleriDoldur() override;

private:
    void kimlikRengi();
    // After a past guest was taken over: the country of the copied nationality, the number's colour.
    void gecmisKisiGoster();
    void beraberleriBagla();
    void sifirBakiye();
    QString odaSec(const QDate& giris, bool girisDegisir);
    bool kayitli(const QString& uyari);
    bool yaz(bool yeni, bool odaDegisti, const QString& neden, bool paylasimKapat);
    // The stay as stored now, the account and country with it, panels closed as after a save.
    void yenidenOku(qint64 id);
    kp::Para ortakToplam() const;

    QDate yeniGunu_;              // the program date a new stay (walk-in, copy) was started on
    QString yukluOda_;            // the room of the stored stay when the edit started
    RezervasDegerleri okunan_;    // the stored row as the card last read it
    RezervasDegerleri gosterilen_; // the card's values right after that read (an edit writes what differs)
};

// The stay card of a stored stay, shown modally (KayitKartiAc's stay branch).
void KonaklamaKartiGoster(qint64 id, QWidget* ebeveyn);
// The stay card right after a check-in with a name change: edit mode.
void KonaklamaKartiDuzenle(qint64 id, QWidget* ebeveyn);
// A new stay (walk-in), optionally in a room with its type and dates (the rack, the monthly
// chart; then `disaridan` is true and the save reopens tcheckin on the stays in house).
struct YeniKonaklamaOnAyari {
    QString odaNo;
    QString odaTipi;
    QDate giris;
    QDate cikis;
    bool disaridan = false;
};
void YeniKonaklamaKarti(const YeniKonaklamaOnAyari& on, QWidget* ebeveyn);
