// The reservation card's rules without widgets: the exit rules of its date, nights and rate
// boxes, its save checks, the check-in bed rules and the balance captions.
#pragma once

#include "platform/money/para.h"

#include <QDate>
#include <QString>

// The date and price boxes of a card.
struct TarihAlanlari {
    QDate giris;
    int gece = 0;
    QDate cikis;
    kp::Para ucret;
    kp::Para toplam;
};

enum class TarihAlani { Yok, Giris, Gece, Cikis, Ucret };

// What leaving a box did: the warning to show (empty: none) and the box the focus goes back to.
struct TarihKuraliSonucu {
    QString uyari;
    TarihAlani odak = TarihAlani::Yok;
};

// The rule of the box left (the card calls it in modes 1 and 2 only); changes the fields.
TarihKuraliSonucu TarihKurali(TarihAlani birakilan, TarihAlanlari& a, const QDate& programTarihi);
// Room total: nights × rate, to two decimals.
kp::Para OdaToplami(int gece, const kp::Para& ucret);
// Whole days from arrival to departure.
int GeceSayisi(const QDate& giris, const QDate& cikis);

inline const QString GirisBugundenKucukMesaji = QStringLiteral("Giriş Tarihi Bugünden Küçük Olmaz");
inline const QString CikisTarihiYanlisMesaji = QStringLiteral("Çıkış Tarihi Yanlış");
inline const QString CikisGiristenKucukMesaji = QStringLiteral("Çıkış Tarihi Giriş Tarihinden Küçük Olmaz");
inline const QString CikisBugundenKucukMesaji = QStringLiteral("Çıkış Tarihi Bugünden Küçük Olmaz");
inline const QString GirisCikistanKucukMesaji = QStringLiteral("Giriş Tarihi Çıkış Tarihinden Küçük Olmaz");
// A range of no night: the card's save check and the refusal of bulk entry.
inline const QString AyniGunMesaji = QStringLiteral("-Giriş Çıkış Aynı gün");
// No night to book: the card's save check and the refusal of bulk entry for an arrival after
// the departure.
inline const QString KacGeceMesaji = QStringLiteral("-kaç gece");
// A room rate below 0: the end of day charges no night for it, so the stay would stay in
// house unbilled. 0 is a complimentary stay and is taken.
inline const QString EksiOdaUcretiMesaji = QStringLiteral("- Oda ücreti eksi girilemez");
// The save check of a typed room rate, shared by the cards, the companion windows and the bulk
// entry: EksiOdaUcretiMesaji below 0, else "".
QString OdaUcretiKontrol(const kp::Para& ucret);

// The save checks of the card, in their order; the texts of the failing ones run together.
struct RezervasyonKontrolu {
    QString adSoyadi;
    QDate giris, cikis;
    QString misafirTipi;
    QString uyruk;
    int gece = 0;
    int kisi = 0;
    QString odaTipi;
    kp::Para ucret;
};
QString RezervasyonKontrol(const RezervasyonKontrolu& k);

// Check-in bed rules. `yatak` beds of the room, `konaklayanAna` the KKKALACAK of main rows in
// house in that room, `konaklayanYakin` the companions in house there, `kisi` the adults of
// the card, `kendiYakinlari` the booking's own companions booked into the same room.
bool AyniOdaKuraliUyar(int yatak, int konaklayanAna, int konaklayanYakin, int kisi);
bool FarkliOdaKuraliUyar(int yatak, int konaklayanAna, int konaklayanYakin, int kendiYakinlari);
// The refusal of a check-in whose room has too few beds.
inline const QString YatakYetersizMesaji =
    QStringLiteral("Odadaki yatak sayısı yeterli değil İşlem Onaylanmadı !");

// Balance caption of the card: "Bakiyeli : " when not zero, "Bakiye Yok" when zero.
QString BakiyeEtiketMetni(const kp::Para& bakiye);
