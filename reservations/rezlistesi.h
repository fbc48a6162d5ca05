// TFRezListesi, "Rezervasyon Listesi": the front desk's working list of reservations (tcheckin,
// state 'R', by arrival) on the guest-list base, with check-in, cancel, overdue cancel, delete,
// the web-booking view and mark, the card, bulk entry, the monthly chart, the forecast and the
// print "RezListe".
#pragma once

#include "platform/db/dataset.h"
#include "reservations/misafirliste.h"
#include "reservations/odataraliik.h"

#include <QString>
#include <functional>

class QAction;
class QLabel;
class QPushButton;

class TFRezListesi : public TFMisafirListesi {
    Q_OBJECT
public:
    explicit TFRezListesi(QWidget* parent = nullptr);
    ~TFRezListesi() override;

    // The room the free-room picker hands back during a check-in.
    QString SeciliOda;

    // The picker of a check-in without a room (caller "Rezervasyon Listesi"): the room picked,
    // "" when closed without one. Tests replace it.
    static std::function<QString(const OdaSecimIstegi&, QWidget*)> OdaSec;

    // The search of the boxes (state 'R'), on every change and on Enter in the last boxes.
    void RezervasyonFiltrele();
    void GirisYap();                            // "F2 Otele Giriş Yap"
    void IsimDegistirerekGirisYap();            // "Otele Giriş Yap / İsim değiştirerek"
    void KartGoster();          // "F4 Göster"
    void YeniRezervasyon();     // "Yeni Rez."
    void IptalEt();             // "Seçili Kayıtı İptal Listesine Al"
    void GunuGecenleriIptal();  // "Günü Geçen Rezerv. İptal Listesine al"
    void Sil();                 // "Sil"
    void BuGunGelecek();        // "Bu Gün Gelecek"
    void WebOnaysiz();          // "Web Rez. Onaysız"
    void WebIsaretle();         // "İnternetten gelen kullanıcı oluştur"
    void TopluGiris();          // "Toplu Rez. Girişi"
    void AylikRack();           // "F10 Aylık Rack"
    void ForecastAc();          // "ForeCast"
    void Yazdir();              // "F12 Yazdır"

    QPushButton* BTNGrisYap;
    QPushButton* BTNGOSTER;
    QPushButton* BTNYENI;
    QPushButton* BTNSil;
    QPushButton* BTNAYLIK;          // "F10 Aylık Rack"
    QAction* IsimDegistirerek;
    QLabel* NotBandi;

    kp::db::Dataset FOLYOYAZ;
    kp::db::Dataset Qrezgrupyaz;

protected:
    void AramaYap() override { RezervasyonFiltrele(); }
};
