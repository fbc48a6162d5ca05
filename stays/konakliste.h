// TFKonakListe, "Konaklama İsim Listesi - <date>": the stays in house (tcheckin, state 'C', by
// room) on the guest-list base: quick filters by date, the side panel of notes and invoice
// number (each box stored when left, only over the value it showed, and the row read again),
// the companions, the stay card, the folio, the manual room charge, the payment, bulk
// check-out, cancel, delete, back to reservation, the balance list and the print
// "KonaklamaListesi" (each stay with its companions in house).
#pragma once

#include "reservations/misafirliste.h"
#include "hotel/cikti.h"

#include <QMap>
#include <QVariant>

class QComboBox;
namespace kp::ui { class DateBox; }
class QLabel;
class QLineEdit;
class QPushButton;

class TFKonakListe : public TFMisafirListesi {
    Q_OBJECT
public:
    explicit TFKonakListe(QWidget* parent = nullptr);
    ~TFKonakListe() override;

    // The search of the boxes (state 'C'), on every change and on Enter in the last boxes.
    void KonaklamaFiltrele();
    // The quick filter entry (0 "Tüm Liste" .. 8 "Tarihinden Sonra Gidecekler").
    void HizliFiltre(int giris);
    void YeniKonaklama();          // F1
    void FolyoListesi();           // F2
    void OdaFiyatiIsle();          // F3
    void KartGoster();             // F4
    void CikisYap();               // F7
    void HesapAl();                // F8
    void TopluCikisYap();          // F9
    void Sil();
    void IptaleGonder();
    void RezervasyonaGeriAl();
    void BakiyeListesi();
    void FaturaNoKaydet();
    void Yazdir();                 // F12
    // What the print hands over: QYRapor (the grid's stays with their companions in house) and
    // the grid's rows.
    RaporIstegi YazdirmaIstegi();

    QComboBox* cxComboBox1;
    kp::ui::DateBox* DateTimePicker1;
    QPushButton* BTNTOPLU;
    QLineEdit* DBNOTE;
    QLineEdit* DBODANOTU;
    QLineEdit* DBCOUTNOTU;
    QLineEdit* DBFATNO;
    QComboBox* DBFATKESILDI;
    QLabel* DBODAMESAJI;
    QLabel* DBADSOYADI;

protected:
    void AramaYap() override { KonaklamaFiltrele(); }
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void panelYaz();
    // A side-panel box left: its column of the panel's stay, guarded by the value shown.
    void alanYaz(const QString& kolon, const QString& deger);
    void yenileGit(qint64 id);
    bool paneliYaziyor_ = false;
    // The stay the panel shows and its columns as the list read them.
    qint64 panelId_ = 0;
    QMap<QString, QVariant> panelde_;
};
