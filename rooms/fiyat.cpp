/*
 * Describes the two room-price tables, ODAFIYAT and ODATIPIFIYAT, as TanimUyesi records: their
 * edit boxes with defaults, the required-field check run on a record's values, the audited and
 * printed columns, and the list with its commands. kutu and tablo build single boxes, and bos and
 * sifir test a value map for the checks. odaFiyat and odaTipFiyat assemble the two definitions,
 * and each is built once, on the first call to OdaFiyatTanimi or OdaTipFiyatTanimi.
 * GecelikFiyatBul reads a per-person nightly price straight from ODAFIYAT.
 */
#include "rooms/fiyat.h"

#include "platform/db/dialect.h"
#include "hotel/dms.h"

#include <QDate>

using kp::Para;

namespace {

// Builds one box. Integer and amount boxes start at "0", and every other kind has no default.
// Callers overwrite fields afterwards, as odaFiyat does when it sets KISISAY to "1".
TanimKutusu kutu(const QString& kolon, const QString& ad, const QString& etiket, KutuTuru tur,
                 int en = 0, bool salt = false) {
    TanimKutusu k;
    k.kolon = kolon;
    k.ad = ad;
    k.etiket = etiket;
    k.tur = tur;
    k.en = en;
    k.saltOkunur = salt;
    if (tur == KutuTuru::Tamsayi || tur == KutuTuru::Tutar)
        k.varsayilan = QStringLiteral("0");
    return k;
}

// Adds the source table and column to a Tablo box and sets a column width of 20, which odaTipFiyat
// widens to 50 for the room type.
TanimKutusu tablo(const QString& kolon, const QString& ad, const QString& etiket, const QString& kaynakTablo,
                  const QString& kaynakKolon) {
    TanimKutusu k = kutu(kolon, ad, etiket, KutuTuru::Tablo);
    k.kaynakTablo = kaynakTablo;
    k.kaynakKolon = kaynakKolon;
    k.kolonEn = 20;
    return k;
}

// A missing key gives an invalid QVariant whose text is empty, so it counts as empty. A date
// counts as empty only when it is invalid. Any other value counts as empty when its trimmed text
// is empty, so a value of only spaces counts as missing too.
bool bos(const QVariantMap& d, const char* kolon) {
    const QVariant v = d.value(QString::fromLatin1(kolon));
    if (v.metaType().id() == QMetaType::QDate)
        return !v.toDate().isValid();
    return v.toString().trimmed().isEmpty();
}

// True when the value, read as Para, is zero; the checks use it for prices, whose boxes default to
// "0".
bool sifir(const QVariantMap& d, const char* kolon) {
    return Para::fromVariant(d.value(QString::fromLatin1(kolon))).isZero();
}

TanimUyesi odaFiyat() {
    TanimUyesi u;
    u.tablo = QStringLiteral("ODAFIYAT");
    u.anahtar = QStringLiteral("ID");
    u.kimlikli = true;
    // KISISAY is an integer box but defaults to 1 instead of kutu's 0, so a new price row starts
    // for one person.
    TanimKutusu kisi = kutu(QStringLiteral("KISISAY"), QStringLiteral("TXTKISISAY"), QStringLiteral("Kişi Sayısı"),
                            KutuTuru::Tamsayi);
    kisi.varsayilan = QStringLiteral("1");
    // The record date and DEGISTIREN are read-only boxes, and DEGISTIREN has no label.
    TanimKutusu tarih = kutu(QStringLiteral("TARIH"), QStringLiteral("TXTTARIH"), QStringLiteral("Kayıt Tarihi"),
                             KutuTuru::Tarih, 0, true);
    // AYIR takes a single character and starts as "0"; PANKODU starts as "03".
    TanimKutusu ayir = kutu(QStringLiteral("AYIR"), QStringLiteral("TXTAYIR"), QStringLiteral("Oda / Yatak"),
                            KutuTuru::Metin, 1);
    ayir.varsayilan = QStringLiteral("0");
    TanimKutusu pankodu = kutu(QStringLiteral("PANKODU"), QStringLiteral("TXTPANKODU"), QStringLiteral("Pan. Kodu"),
                               KutuTuru::Metin, 20);
    pankodu.varsayilan = QStringLiteral("03");
    TanimKutusu degistiren = kutu(QStringLiteral("DEGISTIREN"), QStringLiteral("TXTDEGISTIREN"), QString(),
                                  KutuTuru::Metin, 20, true);
    // The boxes appear in this order. FIYAT, KISIFIYAT, ODAFIYAT and COCUK are editable amounts,
    // while ALAN1, ALAN2, TUTAR1, TUTAR2 and PANTUTAR are read-only.
    u.kutular = {
        kutu(QStringLiteral("GIRISTARIH"), QStringLiteral("TXTGIRISTARIH"), QStringLiteral("Giriş Tarihi"), KutuTuru::Tarih),
        kutu(QStringLiteral("CIKISTARIH"), QStringLiteral("TXTCIKISTARIH"), QStringLiteral("Çıkış Tarihi"), KutuTuru::Tarih),
        tablo(QStringLiteral("ODATIP"), QStringLiteral("TXTODATIP"), QStringLiteral("Oda Tipi"),
              QStringLiteral("ODATIPI"), QStringLiteral("OTIPNO")),
        tablo(QStringLiteral("MISAFIRTIPI"), QStringLiteral("txtMISAFIRTIPI"), QStringLiteral("Misafir Tipi"),
              QStringLiteral("KONAKTIPI"), QStringLiteral("KODU")),
        tablo(QStringLiteral("PANTIPI"), QStringLiteral("TXTPANTIPI"), QStringLiteral("Pan. Tipi"),
              QStringLiteral("PANTIPI"), QStringLiteral("PANTIPI")),
        kisi,
        kutu(QStringLiteral("FIYAT"), QStringLiteral("TXTFIYAT"), QStringLiteral("Fiyat"), KutuTuru::Tutar),
        kutu(QStringLiteral("KISIFIYAT"), QStringLiteral("TXTKISIFIYAT"), QStringLiteral("Kişi Fiyat"), KutuTuru::Tutar),
        kutu(QStringLiteral("ODAFIYAT"), QStringLiteral("TXTODAFIYAT"), QStringLiteral("Oda Fiyat"), KutuTuru::Tutar),
        kutu(QStringLiteral("COCUK"), QStringLiteral("TXTCOCUK"), QStringLiteral("Çocuk Fiyat"), KutuTuru::Tutar),
        ayir,
        pankodu,
        tarih,
        degistiren,
        kutu(QStringLiteral("ALAN1"), QStringLiteral("TXTALAN1"), QStringLiteral("Alan 1"), KutuTuru::Metin, 20, true),
        kutu(QStringLiteral("ALAN2"), QStringLiteral("TXTALAN2"), QStringLiteral("Alan 2"), KutuTuru::Metin, 20, true),
        kutu(QStringLiteral("TUTAR1"), QStringLiteral("TXTTUTAR1"), QStringLiteral("Tutar 1"), KutuTuru::Tutar, 0, true),
        kutu(QStringLiteral("TUTAR2"), QStringLiteral("TXTTUTAR2"), QStringLiteral("Tutar 2"), KutuTuru::Tutar, 0, true),
        kutu(QStringLiteral("PANTUTAR"), QStringLiteral("TXTPANTUTAR"), QStringLiteral("Pan. Tutar"), KutuTuru::Tutar, 0, true),
    };
    // Appends one message fragment for each missing field, in order. An empty result means the
    // guest type, both dates and the room type are all present; no price is checked here.
    u.ozelKontrol = [](const QVariantMap& d) {
        QString m;
        if (bos(d, "MISAFIRTIPI"))
            m += QStringLiteral("-misafir TİPİ girin");
        if (bos(d, "GIRISTARIH"))
            m += QStringLiteral("- baslangıç tarihi Girin");
        if (bos(d, "CIKISTARIH"))
            m += QStringLiteral("-bitiş tarihi girin");
        if (bos(d, "ODATIP"))
            m += QStringLiteral("-oda tipi girin");
        return m;
    };
    u.denetimTablosu = QStringLiteral("ODAFIYAT");
    // The audited columns include KULLANICI, which has no box in kutular; the printout and the
    // list carry it as well.
    u.denetimKolonlari = {QStringLiteral("GIRISTARIH"), QStringLiteral("CIKISTARIH"), QStringLiteral("ODATIP"),
                          QStringLiteral("MISAFIRTIPI"), QStringLiteral("KISISAY"), QStringLiteral("FIYAT"),
                          QStringLiteral("KULLANICI"), QStringLiteral("TARIH"), QStringLiteral("KISIFIYAT"),
                          QStringLiteral("ODAFIYAT"), QStringLiteral("AYIR"), QStringLiteral("DEGISTIREN"),
                          QStringLiteral("COCUK"), QStringLiteral("PANTIPI"), QStringLiteral("ALAN1"),
                          QStringLiteral("ALAN2"), QStringLiteral("TUTAR1"), QStringLiteral("TUTAR2"),
                          QStringLiteral("PANTUTAR"), QStringLiteral("PANKODU")};
    // Printout lines as pairs of label and column; each label carries its own padding and colon.
    u.dokum = {
        {QStringLiteral("ID      :"), QStringLiteral("ID")},
        {QStringLiteral("GIRISTARIH:"), QStringLiteral("GIRISTARIH")},
        {QStringLiteral("CIKISTARIH:"), QStringLiteral("CIKISTARIH")},
        {QStringLiteral("ODATIP    :"), QStringLiteral("ODATIP")},
        {QStringLiteral("MISAFIRTIPI:"), QStringLiteral("MISAFIRTIPI")},
        {QStringLiteral("KISISAY   :"), QStringLiteral("KISISAY")},
        {QStringLiteral("FIYAT     :"), QStringLiteral("FIYAT")},
        {QStringLiteral("KULLANICI :"), QStringLiteral("KULLANICI")},
        {QStringLiteral("TARIH     :"), QStringLiteral("TARIH")},
        {QStringLiteral("KISIFIYAT :"), QStringLiteral("KISIFIYAT")},
        {QStringLiteral("ODAFIYAT  :"), QStringLiteral("ODAFIYAT")},
        {QStringLiteral("AYIR      :"), QStringLiteral("AYIR")},
        {QStringLiteral("DEGISTIREN:"), QStringLiteral("DEGISTIREN")},
        {QStringLiteral("COCUK     :"), QStringLiteral("COCUK")},
        {QStringLiteral("PANTIPI   :"), QStringLiteral("PANTIPI")},
        {QStringLiteral("ALAN1     :"), QStringLiteral("ALAN1")},
        {QStringLiteral("ALAN2     :"), QStringLiteral("ALAN2")},
        {QStringLiteral("TUTAR1    :"), QStringLiteral("TUTAR1")},
        {QStringLiteral("TUTAR2    :"), QStringLiteral("TUTAR2")},
        {QStringLiteral("PANTUTAR  :"), QStringLiteral("PANTUTAR")},
        {QStringLiteral("PANKODU   :"), QStringLiteral("PANKODU")},
    };
    // The edit and list forms get their own class names, but both titles are the same text as in
    // odaTipFiyat.
    u.silDenetimTablosu = QStringLiteral("ODAFIYAT");
    u.kayitSinifi = QStringLiteral("tfOdaKonFiyatIsl");
    u.kayitBasligi = QStringLiteral("Oda Fiyat İşlemleri");
    u.kimlikKutusu = true;
    u.listeSinifi = QStringLiteral("TFOdaKonFiyatLis");
    u.listeBasligi = QStringLiteral("Oda Tipi Fiyat ve Tarih Belirleme Listesi");
    // The list is read through TDMSTOK's QOdaKonFiyat, while tamListeSql below selects every
    // ODAFIYAT row without a filter.
    u.liste = &TDMSTOK::QOdaKonFiyat;
    u.listeKolonlari = {QStringLiteral("ID"), QStringLiteral("GIRISTARIH"), QStringLiteral("CIKISTARIH"),
                        QStringLiteral("ODATIP"), QStringLiteral("MISAFIRTIPI"), QStringLiteral("KISISAY"),
                        QStringLiteral("FIYAT"), QStringLiteral("KULLANICI"), QStringLiteral("TARIH"),
                        QStringLiteral("KISIFIYAT"), QStringLiteral("ODAFIYAT"), QStringLiteral("AYIR"),
                        QStringLiteral("DEGISTIREN"), QStringLiteral("COCUK"), QStringLiteral("PANTIPI"),
                        QStringLiteral("ALAN1"), QStringLiteral("ALAN2"), QStringLiteral("TUTAR1"),
                        QStringLiteral("TUTAR2"), QStringLiteral("PANTUTAR"), QStringLiteral("PANKODU")};
    // Only Yeni and Goster are given keys here, F2 and F6.
    u.komutlar = {
        {ListeIsi::Yeni, QStringLiteral("BTNYENI"), QStringLiteral("F2 Yeni "), Qt::Key_F2, {}},
        {ListeIsi::Goster, QStringLiteral("BTNGOSTER"), QStringLiteral("F6 Göster"), Qt::Key_F6, {}},
        {ListeIsi::Sil, QStringLiteral("BTNSIL"), QStringLiteral("Sil"), {}, {}},
        {ListeIsi::TumListe, QStringLiteral("BTNTUMLISTE"), QStringLiteral("Tüm Liste"), {}, {}},
        {ListeIsi::Yazdir, QStringLiteral("BTNYAZDIR"), QStringLiteral("F12 Yazdır"), {}, {}},
        {ListeIsi::Excel, QStringLiteral("BTNEXCEL"), QStringLiteral("Excel Gönder"), {}, {}},
        {ListeIsi::Kapat, QStringLiteral("BTNKAPAT"), QStringLiteral("İptal Kapat"), {}, {}},
    };
    u.tamListeSql = QStringLiteral("SELECT * FROM ODAFIYAT");
    u.raporAnahtari = QStringLiteral("OdaKonUcret");
    u.buyuk = true;
    return u;
}

TanimUyesi odaTipFiyat() {
    TanimUyesi u;
    u.tur = TanimUyesi::Tur::OdaTipFiyat;
    u.tablo = QStringLiteral("ODATIPIFIYAT");
    u.anahtar = QStringLiteral("ID");
    u.kimlikli = true;
    // Group titles used by the tutar boxes below; each group repeats the same four labels.
    const QString kamu = QStringLiteral("Kamu Fiyatları");
    const QString sivil = QStringLiteral("Sivil / Misafir Fiyatları");
    const QString ogretmen = QStringLiteral("Öğretmen Fiyatları");
    // Makes an amount box named "TXT" plus its column, with 2 decimals unless told otherwise; the
    // four teacher prices use 4. grup places the box in one of the three price groups.
    auto tutar = [](const char* kolon, const QString& etiket, const QString& grup, int ondalik = 2) {
        TanimKutusu k = kutu(QString::fromLatin1(kolon), QStringLiteral("TXT") + QString::fromLatin1(kolon), etiket,
                             KutuTuru::Tutar);
        k.ondalik = ondalik;
        k.grup = grup;
        return k;
    };
    TanimKutusu tip = tablo(QStringLiteral("OTIPNO"), QStringLiteral("TXTOTIPNO"), QStringLiteral("Oda Tipi"),
                            QStringLiteral("ODATIPI"), QStringLiteral("OTIPNO"));
    // The room-type column is widened from tablo's 20 to 50.
    tip.kolonEn = 50;
    TanimKutusu syok = kutu(QStringLiteral("SYOK"), QStringLiteral("TXTSYOK"), QStringLiteral("Boş Kalan Yatak Farkını al"),
                            KutuTuru::Tamsayi);
    syok.ipucu = QStringLiteral("Alıncaksa 1(bir) / alınmayacaksa 0 (sıfır)");
    TanimKutusu degistiren = kutu(QStringLiteral("DEGISTIREN"), QStringLiteral("TXTDEGISTIREN"), QString(),
                                  KutuTuru::Metin, 20, true);
    // The tariff form: room type, both dates, the person and bed counts and SYOK, then four prices
    // for each of the kamu, sivil and ogretmen groups. The last price in each group is the
    // empty-bed surcharge.
    u.kutular = {
        tip,
        kutu(QStringLiteral("BASLANGIC"), QStringLiteral("TXTBASLANGIC"), QStringLiteral("Giriş Tarihi"), KutuTuru::Tarih),
        kutu(QStringLiteral("BITIS"), QStringLiteral("TXTBITIS"), QStringLiteral("Çıkış Tarihi"), KutuTuru::Tarih),
        kutu(QStringLiteral("KISISAY"), QStringLiteral("TXTKISISAY"), QStringLiteral("Odada Kişi Sayısı"), KutuTuru::Tamsayi),
        kutu(QStringLiteral("YATAKSAY"), QStringLiteral("TXTYATAKSAY"), QStringLiteral("Sayı Boş yatak farkında önemli"),
             KutuTuru::Tamsayi),
        syok,
        tutar("UYEFIYATI", QStringLiteral("Oda Fiyat"), kamu),
        tutar("KISIUYEFIYAT", QStringLiteral("Kişi Fiyat"), kamu),
        tutar("CCKUYEFIYAT", QStringLiteral("Çocuk Fiyat"), kamu),
        tutar("BOSYATAKUYEFIYAT", QStringLiteral("Boş Kamu Yatak Farkı Fiyat"), kamu),
        tutar("MISAFIRFIYATI", QStringLiteral("Oda Fiyat"), sivil),
        tutar("KISIMISAFIRFIYAT", QStringLiteral("Kişi Fiyat"), sivil),
        tutar("CCKMISAFIRFIYAT", QStringLiteral("Çocuk Fiyat"), sivil),
        tutar("BOSYATAKMISAFIRFIYAT", QStringLiteral("Boş Misafir Yatak Farkı Fiyat"), sivil),
        tutar("OGRETMENFIYATI", QStringLiteral("Oda Fiyat"), ogretmen, 4),
        tutar("KISIOGRETMENFIYAT", QStringLiteral("Kişi Fiyat"), ogretmen, 4),
        tutar("CCKOGRETMENFIYAT", QStringLiteral("Çocuk Fiyat"), ogretmen, 4),
        tutar("BOSYATAKOGRETMENFIYAT", QStringLiteral("Boş Öğretmen Yatak Farkı Fiyat"), ogretmen, 4),
        degistiren,
    };
    // The surcharges stand on the last row of the three groups; the note beside them says what
    // they are charged for.
    u.grupNotu = QStringLiteral("Boş kalan yatak başına ücret");
    // COCUK has no box: a new tariff gets 0, an edit keeps the stored value.
    u.yeniSabitler = {{QStringLiteral("COCUK"), 0}};
    // Requires the room price and the per-person price of all three groups to be nonzero, along
    // with both dates and the room type. The child and empty-bed prices may stay 0. An empty
    // result means all of these are filled.
    u.ozelKontrol = [](const QVariantMap& d) {
        QString m;
        if (sifir(d, "KISIOGRETMENFIYAT"))
            m += QStringLiteral("- öğretmen fiyatı Girin");
        if (sifir(d, "KISIUYEFIYAT"))
            m += QStringLiteral("- KAMU fiyatı Girin");
        if (sifir(d, "KISIMISAFIRFIYAT"))
            m += QStringLiteral("- SİVİL fiyatı Girin");
        if (sifir(d, "MISAFIRFIYATI"))
            m += QStringLiteral("-misafir fiyatı girin");
        if (sifir(d, "UYEFIYATI"))
            m += QStringLiteral("-üye fiyatı girin");
        if (sifir(d, "OGRETMENFIYATI"))
            m += QStringLiteral("-ÖĞRETMEN fiyatı girin");
        if (bos(d, "BASLANGIC"))
            m += QStringLiteral("- baslangıç tarihi Girin");
        if (bos(d, "BITIS"))
            m += QStringLiteral("-bitiş tarihi girin");
        if (bos(d, "OTIPNO"))
            m += QStringLiteral("-oda tipi girin");
        return m;
    };
    // As in odaFiyat, KULLANICI is printed and listed although no box edits it.
    u.dokum = {
        {QStringLiteral("ID      :"), QStringLiteral("ID")},
        {QStringLiteral("OTIPNO :"), QStringLiteral("OTIPNO")},
        {QStringLiteral("BASLANGIC :"), QStringLiteral("BASLANGIC")},
        {QStringLiteral("BITIS :"), QStringLiteral("BITIS")},
        {QStringLiteral("UYEFIYATI :"), QStringLiteral("UYEFIYATI")},
        {QStringLiteral("MISAFIRFIYATI :"), QStringLiteral("MISAFIRFIYATI")},
        {QStringLiteral("KULLANICI   :"), QStringLiteral("KULLANICI")},
        {QStringLiteral("KISISAY     :"), QStringLiteral("KISISAY")},
        {QStringLiteral("COCUK       :"), QStringLiteral("COCUK")},
        {QStringLiteral("YATAKSAY    :"), QStringLiteral("YATAKSAY")},
        {QStringLiteral("KISIUYEFIYAT:"), QStringLiteral("KISIUYEFIYAT")},
        {QStringLiteral("KISIMISAFIRFIYAT:"), QStringLiteral("KISIMISAFIRFIYAT")},
        {QStringLiteral("CCKUYEFIYAT :"), QStringLiteral("CCKUYEFIYAT")},
        {QStringLiteral("CCKMISAFIRFIYAT:"), QStringLiteral("CCKMISAFIRFIYAT")},
        {QStringLiteral("DEGISTIREN :"), QStringLiteral("DEGISTIREN")},
        {QStringLiteral("SYOK       :"), QStringLiteral("SYOK")},
        {QStringLiteral("BOSYATAKUYEFIYAT:"), QStringLiteral("BOSYATAKUYEFIYAT")},
        {QStringLiteral("BOSYATAKMISAFIRFIYAT:"), QStringLiteral("BOSYATAKMISAFIRFIYAT")},
    };
    u.silDenetimTablosu = QStringLiteral("ODATIPIFIYAT");
    u.kayitSinifi = QStringLiteral("TFOdaFiyatIsl");
    // Only this definition names user rights for new and edited records, EKLE and DUZELT; odaFiyat
    // leaves both unset.
    u.yeniHakki = &tkullanici::EKLE;
    u.duzeltHakki = &tkullanici::DUZELT;
    u.kayitBasligi = QStringLiteral("Oda Fiyat İşlemleri");
    u.kimlikKutusu = true;
    u.listeSinifi = QStringLiteral("TFOdaTipUcret");
    u.listeBasligi = QStringLiteral("Oda Tipi Fiyat ve Tarih Belirleme Listesi");
    u.liste = &TDMSTOK::QODTIPFIYAT;
    u.listeKolonlari = {QStringLiteral("ID"), QStringLiteral("OTIPNO"), QStringLiteral("BASLANGIC"),
                        QStringLiteral("BITIS"), QStringLiteral("UYEFIYATI"), QStringLiteral("KISIUYEFIYAT"),
                        QStringLiteral("CCKUYEFIYAT"), QStringLiteral("BOSYATAKUYEFIYAT"), QStringLiteral("KULLANICI"),
                        QStringLiteral("KISISAY"), QStringLiteral("COCUK"), QStringLiteral("YATAKSAY"),
                        QStringLiteral("MISAFIRFIYATI"), QStringLiteral("KISIMISAFIRFIYAT"),
                        QStringLiteral("CCKMISAFIRFIYAT"), QStringLiteral("BOSYATAKMISAFIRFIYAT"),
                        QStringLiteral("OGRETMENFIYATI"), QStringLiteral("KISIOGRETMENFIYAT"),
                        QStringLiteral("CCKOGRETMENFIYAT"), QStringLiteral("BOSYATAKOGRETMENFIYAT"),
                        QStringLiteral("DEGISTIREN"), QStringLiteral("SYOK")};
    // Show is on F5 here, not on F6 as in odaFiyat. The last three entries have no button name and
    // carry "@" in their last field, unlike the seven buttons above them.
    u.komutlar = {
        {ListeIsi::Yeni, QStringLiteral("BTNYENI"), QStringLiteral("F2 Yeni "), Qt::Key_F2, {}},
        {ListeIsi::Goster, QStringLiteral("BTNGOSTER"), QStringLiteral("Göster"), Qt::Key_F5, {}},
        {ListeIsi::Sil, QStringLiteral("BTNSIL"), QStringLiteral("Sil"), {}, {}},
        {ListeIsi::TumListe, QStringLiteral("BTNTUMLISTE"), QStringLiteral("Tüm Liste"), {}, {}},
        {ListeIsi::Yazdir, QStringLiteral("BTNYAZDIR"), QStringLiteral("F12 Yazdır"), {}, {}},
        {ListeIsi::Excel, QStringLiteral("BTNEXCEL"), QStringLiteral("Excel Gönder"), {}, {}},
        {ListeIsi::Kapat, QStringLiteral("BTNKAPAT"), QStringLiteral("İptal Kapat"), {}, {}},
        {ListeIsi::Yazdir, {}, QStringLiteral("Rapor Önizleme"), {}, QStringLiteral("@")},
        {ListeIsi::Excel, {}, QStringLiteral("Liste >  Excel"), {}, QStringLiteral("@")},
        {ListeIsi::YerlesimKaydet, {}, QStringLiteral("Listeyi Kaydet"), {}, QStringLiteral("@")},
    };
    u.tamListeSql = QStringLiteral("SELECT * FROM ODATIPIFIYAT");
    // yerlesim is set only in this definition, alongside the YerlesimKaydet command; odaFiyat has
    // neither.
    u.yerlesim = QStringLiteral("FOdaTipUcret");
    u.raporAnahtari = QStringLiteral("OdaTipUcret");
    u.buyuk = true;
    return u;
}

} // namespace

// Takes KISIFIYAT from the ODAFIYAT row with the lowest ID whose guest type and room type match
// after TRFOLD is applied to both sides. The dialect supplies the one-row limit, and the match
// uses only the two types.
Para GecelikFiyatBul(kp::db::Connection& c, const QString& misafirTipi, const QString& odaTipi) {
    const QVariant v = c.scalar(
        QStringLiteral("SELECT KISIFIYAT FROM ODAFIYAT WHERE TRFOLD(MISAFIRTIPI) = TRFOLD(:M) "
                       "AND TRFOLD(ODATIP) = TRFOLD(:O) ORDER BY ID")
            + c.dialect().limit(1),
        {{QStringLiteral("M"), misafirTipi}, {QStringLiteral("O"), odaTipi}});
    return Para::fromVariant(v);
}

// Runs the same lookup on DMSTOK's shared connection.
Para GecelikFiyatBul(const QString& misafirTipi, const QString& odaTipi) {
    return GecelikFiyatBul(*DMSTOK->bag, misafirTipi, odaTipi);
}

// Each definition is built once, on the first call, as a function-local static, whose
// initialisation C++ makes thread-safe; the returned reference stays valid for the rest of the
// program.
const TanimUyesi& OdaFiyatTanimi() { static const TanimUyesi u = odaFiyat(); return u; }
const TanimUyesi& OdaTipFiyatTanimi() { static const TanimUyesi u = odaTipFiyat(); return u; }
