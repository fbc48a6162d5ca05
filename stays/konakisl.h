// TFKonakIsl, "Konaklama ( Misafir Bilgileri )": the stay card. It checks walk-in guests in and
// corrects an in-house stay: its save is the shared booking save RezervasKaydet with the stay's
// differences (state "C", the room marked occupied and optionally taken out of sharing, a room
// picked while editing moved through the room change), its room command the room change
// OdaDegistir, its figures KonaklamaBakiyesiHesapla; it opens the folio, the deposit line, the
// income items, the companions, the declarations, the document images and the black list.
//
// Openers (see also KonaklamaKartiGoster / YeniKonaklamaKarti below): create the card, call
// YeniKonaklama, or CariDoldur + UyrukDoldur + KonaklamaGoster, optionally set
// `DisaridanAcildi` (the rack or the chart: the save then reopens tcheckin on the stays in
// house) and show it modally.
#pragma once

#include "platform/money/para.h"
#include "platform/ui/record_window.h"
#include "hotel/kutudefteri.h"
#include "reservations/odataraliik.h"
#include "reservations/rezervaskaydet.h"

#include <QDate>
#include <functional>
#include <optional>

class QComboBox;
namespace kp::ui { class DateBox; }
class QLabel;
class QLineEdit;
class QMenuBar;
class QAction;
class QPushButton;
class QSpinBox;
class QTabWidget;
namespace kp::ui { class DataGrid; }

// A companions grid draws the `alanlar` cells of a companion that left early ('G') in the
// leaving style (teal), on the stay card and in the in-house list.
void ErkenCikanStili(kp::ui::DataGrid& grid, const QStringList& alanlar);

class TFKonakIsl : public kp::ui::RecordWindow {
    Q_OBJECT
public:
    explicit TFKonakIsl(QWidget* parent = nullptr);
    ~TFKonakIsl() override;

    // Opener operations.
    void YeniKonaklama();
    void KonaklamaGoster(const QString& id);
    void CariDoldur(const QString& kod);
    void UyrukDoldur(const QString& kod);
    bool DisaridanAcildi = false;

    // Commands.
    bool Kaydet();                  // "F5 Kaydet"
    // The stay as the save writes it (every data column by name).
    RezervasDegerleri Degerler();
    void YeniGiris();               // "F2 Yeni Giriş"
    void Duzelt();                  // "F8 Düzelt"
    void OdaSec();                  // "&Oda Seç"
    void OdaDegis();                // "F1 Oda Değiştir"
    void KbsGonder();               // "KBS'ye gönder"
    void BTN_BAKIYEClick();         // "Bakiye Göster"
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
    void KaraListeyeEkle();         // "Kara Listeye Ekle", F8
    void KaraListe();
    void BelgeEkle();
    void CariListesi();
    void MisafirTipiTanimlari();
    void OdaListesi();
    void MisafirKartiBul();         // the hidden " Bul" beside "Fatura Vergi Kodu"
    void MisafirKartiniSil();       // "Misafir Kartını Sil"

    qint64 id() const;
    // Leaving a box runs its rule (focus-out calls this; tests may call it).
    void KutuBirakildi(QWidget* w);

    template <class T> T* kutu(const QString& ad) const { return kutular_.al<T>(ad); }
    QLineEdit* metin(const QString& ad) const;
    QComboBox* liste(const QString& ad) const;
    QSpinBox* sayi(const QString& ad) const;
    kp::ui::DateBox* tarih(const QString& ad) const;
    QPushButton* dugme(const QString& ad) const;

    QLabel* LBakiye = nullptr;
    QLabel* PLNBAKIYE = nullptr;
    QLabel* pln_genel = nullptr;
    QLabel* pln_gtoplam = nullptr;
    QLabel* TXTODANO = nullptr;
    QWidget* PNL_KAYIT = nullptr;
    QWidget* PNLNOTLAR = nullptr;
    QTabWidget* PageControl1 = nullptr;
    kp::ui::DataGrid* GridBeraber = nullptr;
    kp::ui::DataGrid* GridGelir = nullptr;
    QMenuBar* MainMenu = nullptr;
    QAction* Odadegis1 = nullptr;
    QAction* KaraListeyeEkle1 = nullptr;
    QAction* YemekFisi1 = nullptr;
    QAction* KahvaltiFisi1 = nullptr;

    // Dialogs tests replace: the free-room picker (the room, or "" when nothing was picked),
    // the room-change reason and the black-list reason (nullopt on cancel).
    static std::function<QString(const OdaSecimIstegi&)> OdaSecici;
    static std::function<std::optional<QString>()> OdaDegisimNedeniSor;
    static std::function<std::optional<QString>()> KaraListeNedeniSor;

protected:
    void newRecord() override { YeniGiris(); }
    void saveRecord() override { Kaydet(); }
    void editRecord() override { Duzelt(); }
    void printRecord() override { BeyanYazdir(false); }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;

private:
    QWidget* ekle(QWidget* w, const QString& ad) { return kutular_.ekle(w, ad); }
    void panellerAcik(bool acik);
    void listeleriDoldur();
    void fiyatla();
    void kimlikRengi();
    void beraberleriBagla();
    void sifirBakiye();
    QString odaSec(const QDate& giris, bool girisDegisir);
    bool kayitli(const QString& uyari);
    bool yaz(bool yeni, bool odaDegisti, const QString& neden, bool paylasimKapat);
    kp::Para para(const QString& ad) const;
    void paraYaz(const QString& ad, const kp::Para& p);

    KutuDefteri kutular_;
    QString yukluOda_;            // the room of the stored stay when the edit started
    RezervasDegerleri okunan_;    // the stored row as the card last read it
    RezervasDegerleri gosterilen_; // the card's values right after that read (an edit writes what differs)
    bool yukleniyor_ = false;
    bool ilkGosterim_ = true;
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
