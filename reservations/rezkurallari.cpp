/*
 * Applies the reservation card's rules without widgets. TarihKurali recomputes nights, departure
 * and total when a box is left, or returns a warning with the box to refocus. RezervasyonKontrol
 * runs every save check and joins the failing texts. The bed rules compare a room's beds with its
 * occupants. Totals always pass through OdaToplami, and nights through GeceSayisi, which gives 0
 * for an invalid date.
 */
#include "reservations/rezkurallari.h"

#include <algorithm>

// The product is rounded once, not the rate: 3 nights at 33.335 round 100.005 to two decimals.
kp::Para OdaToplami(int gece, const kp::Para& ucret) {
    return (ucret * gece).rounded(2);
}

int GeceSayisi(const QDate& giris, const QDate& cikis) {
    if (!giris.isValid() || !cikis.isValid())
        return 0;
    // Negative when the departure precedes the arrival: the 10th to the 7th gives -3.
    return int(giris.daysTo(cikis));
}

TarihKuraliSonucu TarihKurali(TarihAlani birakilan, TarihAlanlari& a, const QDate& p) {
    TarihKuraliSonucu s;
    switch (birakilan) {
    case TarihAlani::Giris:
        // A past arrival only warns, and nights and total keep their old values.
        if (p > a.giris) {
            s.uyari = GirisBugundenKucukMesaji;
            s.odak = TarihAlani::Giris;
            break;
        }
        // An arrival after the departure leaves no night (the save then asks for nights),
        // never a negative count.
        a.gece = std::max(0, GeceSayisi(a.giris, a.cikis));
        a.toplam = OdaToplami(a.gece, a.ucret);
        break;
    case TarihAlani::Gece:
        // The departure moves even when a warning follows: arrival on the 10th with 3 nights gives
        // the 13th.
        a.cikis = a.giris.addDays(a.gece);
        if (p > a.cikis) {
            s.uyari = CikisTarihiYanlisMesaji;
            s.odak = TarihAlani::Cikis;
        } else if (a.cikis >= a.giris) {
            a.toplam = OdaToplami(a.gece, a.ucret);
        } else {
            s.uyari = CikisGiristenKucukMesaji;
            s.odak = TarihAlani::Cikis;
        }
        break;
    case TarihAlani::Cikis:
        if (p > a.cikis) {
            s.uyari = CikisBugundenKucukMesaji;
            s.odak = TarihAlani::Cikis;
        } else if (a.cikis >= a.giris) {
            // No clamp is needed here, because this branch runs only when the departure is not
            // before the arrival.
            a.gece = GeceSayisi(a.giris, a.cikis);
            a.toplam = OdaToplami(a.gece, a.ucret);
        } else {
            s.uyari = GirisCikistanKucukMesaji;
            s.odak = TarihAlani::Cikis;
        }
        break;
    case TarihAlani::Ucret:
        a.toplam = OdaToplami(a.gece, a.ucret);
        break;
    case TarihAlani::Yok:
        break;
    }
    return s;
}

QString RezervasyonKontrol(const RezervasyonKontrolu& k) {
    QString m;
    if (k.adSoyadi.trimmed().isEmpty())
        m += QStringLiteral("- Adı Soyadı Girin");
    if (k.giris == k.cikis)
        m += AyniGunMesaji;
    if (k.misafirTipi.trimmed().isEmpty())
        m += QStringLiteral("- Misafir tipini Girin");
    if (k.uyruk.trimmed().isEmpty())
        m += QStringLiteral("- UYRUK tipini Girin");
    if (k.gece <= 0)
        m += KacGeceMesaji;
    if (k.kisi <= 0)
        m += QStringLiteral("-kaç KİŞİ");
    if (k.odaTipi.trimmed().isEmpty())
        m += QStringLiteral("- Oda Tipini girin");
    m += OdaUcretiKontrol(k.ucret);
    return m;
}

QString OdaUcretiKontrol(const kp::Para& ucret) {
    // Checked after rounding to the two decimals that OdaToplami keeps.
    return ucret.rounded(2) < kp::Para() ? EksiOdaUcretiMesaji : QString();
}

bool AyniOdaKuraliUyar(int yatak, int konaklayanAna, int konaklayanYakin, int kisi) {
    // 4 beds with 2 + 1 in house pass 1 adult; 2 adults fail.
    return yatak >= konaklayanAna + konaklayanYakin + kisi;
}

bool FarkliOdaKuraliUyar(int yatak, int konaklayanAna, int konaklayanYakin, int kendiYakinlari) {
    // The booking counts as one more than its own companions: 4 beds, 1 + 1 in house and 1
    // companion give 1 + 1 + 2 = 4, which passes; a second companion fails.
    return !(konaklayanAna + konaklayanYakin + (kendiYakinlari + 1) > yatak);
}

QString BakiyeEtiketMetni(const kp::Para& bakiye) {
    return bakiye.isZeroKurus() ? QStringLiteral("Bakiye Yok") : QStringLiteral("Bakiyeli : ");
}
