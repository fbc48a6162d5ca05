// TFRezBerIsl, "Rezervasyon Beraberindekilere Oda Verilme İşlemleri": the companion window of
// the reservation card. The card creates it, hands it the booking's figures (BeraberBilgisiYaz)
// and its departure (KartCikisi), fills the four lists, and starts a new companion or shows
// one. The save and delete are BeraberKaydet and BeraberSil (reservations/rezberaber.h).
// The stay's companion window (stays/konakberisl.h) is this window with the stay's additions.
#pragma once

#include "platform/money/para.h"
#include "platform/ui/record_window.h"
#include "hotel/kutudefteri.h"
#include "hotel/oturum.h"
#include "reservations/rezberaber.h"

#include <QDate>

#include <QComboBox>
#include "platform/ui/typed_boxes.h"
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
class QLabel;

// The window's boxes, each named as its control (its objectName); the builder fills them.
struct TFRezBerIslKutulari {
    QLineEdit* TXTID = nullptr;            // "Ber. No:" in the header, read-only
    QLineEdit* TXTAdSoyadi = nullptr;
    QLineEdit* TXTCINSIYET = nullptr;
    QComboBox* cbMisafirTipi = nullptr;
    QComboBox* cbOdaTipi = nullptr;
    QComboBox* TXTKONTIPI = nullptr;       // the board
    QLineEdit* TXTODANO = nullptr;         // read-only: "&Oda seç" fills it
    QSpinBox* TXTGECE = nullptr;
    kp::ui::DateBox* TXTRGTAR = nullptr;
    kp::ui::DateBox* TXTRCITAR = nullptr;
    kp::ui::MoneyBox* TXTODAUCTL = nullptr;
    kp::ui::MoneyBox* TXTTOPODATL = nullptr;
    QLineEdit* TXTBabaadi = nullptr;
    QLineEdit* TXTANAADI = nullptr;
    QLineEdit* TXTDOGUMYERI = nullptr;
    kp::ui::DateBox* TXTDOGTAR = nullptr;  // may stay empty
    QLineEdit* TXTTCKIMLIK = nullptr;
    QComboBox* CBUYRUKADI = nullptr;       // the nationality by name ...
    QLineEdit* TXTUYRUK = nullptr;         // ... and its code beside it
    QLineEdit* TXTKIMTURU = nullptr;
    QLineEdit* TXTKIMSERINO = nullptr;
    QLineEdit* TXTMEDHALI = nullptr;
    QLineEdit* TXTTEL = nullptr;
    QLineEdit* TXTIl = nullptr;
    QLineEdit* TXTIlce = nullptr;
    QLineEdit* TXTBANDROL = nullptr;
    QLineEdit* TXTNOTE = nullptr;
    QLineEdit* TXTADRES = nullptr;
};

class TFRezBerIsl : public kp::ui::RecordWindow {
    Q_OBJECT
public:
    explicit TFRezBerIsl(QWidget* parent = nullptr);

    void BeraberBilgisiYaz(qint64 rfno, const QString& odaNo, const QString& cariKodu, const QString& il,
                           const QString& ilce, const kp::Para& ucret, int gece, const QDate& giris,
                           const QDate& cikis, const QString& adres, const kp::Para& toplam,
                           const QString& pansiyon);
    virtual void YeniBeraber();
    void BeraberGoster(qint64 id);
    void MisafirTipiDoldur(const QString& kod);
    void PansiyonTipiDoldur(const QString& kodVeyaAciklama);
    void OdaTipiDoldur(const QString& kod);
    void UyrukDoldur(const QString& kod);
    void ucretSifirla();

    bool Kaydet();
    void Ekle();
    virtual void Duzelt();
    void Sil();
    // "&F Eski Rez Bul" ("&F Bul" on a stay's companion): the past-guest search by name.
    void EskiRezBul();
    void OdaSec();

    // The window's values as the save takes them.
    virtual BeraberKaydi Kayit() const;

    QDate KartCikisi;           // the card's departure: a companion may not leave later

    TFRezBerIslKutulari ui;
    QLabel* LBLRFNO = nullptr;
    QPushButton* BTNEKLE = nullptr;        // "F2 Ekle"
    QPushButton* BTNKAYDET = nullptr;
    QPushButton* BTNDUZELT = nullptr;
    QPushButton* BTNSIL = nullptr;
    QPushButton* BTNESKI = nullptr;
    QPushButton* Kestaneodasec = nullptr;  // "&Oda seç"
    QPushButton* BTNKAPAT = nullptr;

protected:
    // The companion shown, for a command that needs the right `hak`: 0 when the user lacks it
    // (nothing is said) or no companion is shown (the no-row message).
    qint64 gosterilenBeraber(bool tkullanici::*hak);
    void newRecord() override { Ekle(); }
    void saveRecord() override { Kaydet(); }
    void editRecord() override { Duzelt(); }
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The builder's pieces, for the boxes and buttons a derived window adds: each is named,
    // registered for the exit rules, and (a button) kept from taking Enter.
    template <class T> T* ekle(T* w, const QString& ad) {
        kutular_.ekle(w, ad);
        return w;
    }
    QLineEdit* yaziKutusu(const QString& ad, QWidget* ebeveyn);
    QPushButton* dugme(const QString& ad, const QString& yazi, QWidget* ebeveyn);
    // The past-guest search for this companion (by name, or by identity number when `tc` is
    // not empty), the person picked written into the boxes. True when somebody was taken.
    bool gecmisYakinSec(const QString& ad, const QString& tc);
    // A board's code for its code or description (null when neither).
    static QVariant pansiyonKodu(const QString& kodVeyaAciklama);

    // A stay's companion (TFKonakBerIsl): the save and the delete act on state "C", the room
    // is picked from today and the past-guest search skips the black list.
    bool konaklama_ = false;
    virtual void birakildi(QWidget* w);
    // Shows the row as stored now (after a save, or a save refused because it changed meanwhile).
    virtual void yenidenGoster(qint64 id) { BeraberGoster(id); }
    BeraberOkunan okunan_;  // the row as last shown, and the window's values when the edit began

private:
    void doldur(QComboBox* c, const QString& sql, const QString& kod, const QString& bulSql);
    KutuDefteri kutular_;
};
