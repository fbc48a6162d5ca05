// TFKonakBerIsl, "Konaklama / Berabarindekiler": the companions of an in-house stay. It is the
// reservation companion window TFRezBerIsl with the stay's differences: rows in state "C" with
// the account, Mebsis and invoice numbers, a room required, its own room marked occupied (all
// in the shared save BeraberKaydet), the departure limited by the stored stay, a gender check,
// the price of a new companion from its types, an early check-out, the declaration, the
// identity-number search and the document images.
#pragma once

#include "reservations/rezberisl.h"

class TFKonakIsl;

// The boxes the stay's companion adds, each named as its control; the builder fills them.
struct TFKonakBerIslKutulari {
    QLineEdit* TXTTARIH = nullptr;     // the row's date, in the header
    QLineEdit* TXTMEBSISNO = nullptr;
    QLineEdit* TXTFATNO = nullptr;     // the stay's number cut to BERABER.FATNO
    QLineEdit* TXTCARIKODU = nullptr;  // read-only
};

class TFKonakBerIsl : public TFRezBerIsl {
    Q_OBJECT
public:
    explicit TFKonakBerIsl(QWidget* parent = nullptr);

    // A new companion of the stay `rfno` with the stay card's figures.
    void YeniKonakBeraber(qint64 rfno, const QString& odaNo, const QString& pansiyon, const QString& fatNo,
                          const QString& adres, const QDate& giris, const QDate& cikis, int gece,
                          const kp::Para& ucret, const QString& ilce, const QString& il, const QString& cariKodu);
    // Shows a stored companion.
    void Goster(qint64 id);

    void OtelCikar();       // "Otelden Çıkart"
    void BeyanYaz();        // "Byn. Yaz"
    void TcBul();           // " Bul"
    void BelgeEkle();       // "Belge Ekle" (the card never shows the button)

    void YeniBeraber() override;
    void Duzelt() override;

    BeraberKaydi Kayit() const override;

    TFKonakBerIslKutulari konakUi;
    QPushButton* BTNCIKART = nullptr;
    QPushButton* BTNBYNYAZ = nullptr;
    QPushButton* BTNTCBUL = nullptr;
    QPushButton* BTNBELGE = nullptr;

protected:
    void birakildi(QWidget* w) override;
    void yenidenGoster(qint64 id) override { Goster(id); }

private:
    void cikisSiniriOku();
    void fiyatla();
    QDate kartGunu_;   // the program date a new companion was started on
};

inline const QString CinsiyetMesaji = QStringLiteral("Cinsiyet Erkek için E veya  Kadın için K olabilir.");

// Opens the companion card from the stay card: a new companion (`beraberId` 0) starts in the
// stay's room, which with "Aynı" it shares (the room button disabled) and with "Farklı" staff
// may change; or the one shown. Modal.
void KonakBeraberiAc(TFKonakIsl& kart, qint64 beraberId, bool ayni);
