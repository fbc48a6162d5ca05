// TFRezBerIsl, "Rezervasyon Beraberindekilere Oda Verilme İşlemleri": the companion window of
// the reservation card. The card creates it, hands it the booking's figures (BeraberBilgisiYaz)
// and its departure (KartCikisi), fills the four lists, and starts a new companion or shows
// one. The save and delete are BeraberKaydet and BeraberSil (reservations/rezberaber.h).
#pragma once

#include "platform/money/para.h"
#include "platform/ui/record_window.h"
#include "hotel/kutudefteri.h"
#include "reservations/rezberaber.h"

#include <QDate>
#include <QHash>

#include <QComboBox>
#include "platform/ui/typed_boxes.h"
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
class QLabel;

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
    virtual void EskiRezBul();
    void OdaSec();

    // The window's values as the save takes them.
    virtual BeraberKaydi Kayit() const;

    QDate KartCikisi;           // the card's departure: a companion may not leave later

    template <class T> T* kutu(const QString& ad) const { return kutular_.al<T>(ad); }
    QLineEdit* metin(const QString& ad) const { return kutu<QLineEdit>(ad); }
    QComboBox* liste(const QString& ad) const { return kutu<QComboBox>(ad); }

    QLabel* LBLRFNO = nullptr;
    QPushButton* BTNEKLE = nullptr;        // "F2 Ekle"
    QPushButton* BTNKAYDET = nullptr;
    QPushButton* BTNDUZELT = nullptr;
    QPushButton* BTNSIL = nullptr;
    QPushButton* BTNESKI = nullptr;
    QPushButton* Kestaneodasec = nullptr;  // "&Oda seç"
    QPushButton* BTNKAPAT = nullptr;

protected:
    void newRecord() override { Ekle(); }
    void saveRecord() override { Kaydet(); }
    void editRecord() override { Duzelt(); }
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Boxes a derived window adds are registered here too.
    QWidget* ekle(QWidget* w, const QString& ad) { return kutular_.ekle(w, ad); }
    // A stay's companion (TFKonakBerIsl): the save and the delete act on state "C".
    bool konaklama_ = false;
    virtual void birakildi(QWidget* w);
    // Shows the stored row again (after a save refused because it changed meanwhile).
    virtual void yenidenGoster(qint64 id) { BeraberGoster(id); }
    BeraberOkunan okunan_;  // the row as last shown, and the window's values when the edit began

private:
    void doldur(QComboBox* c, const QString& sql, const QString& kod, const QString& bulSql);
    kp::Para para(const QString& ad) const;
    KutuDefteri kutular_;
};
