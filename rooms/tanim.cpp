/*
 * Describes seven definition tables as TanimUyesi values: room types, stay types, board types,
 * cleaning staff, rooms, departments and income groups. Each value lists its boxes, the tables
 * that name it, its list window and its rights, and is built once on first use. The shared
 * routines work on any of these descriptions. GirisKontrol and KodTekrarKontrol check input.
 * TanimKaydet runs TanimYaz inside dm.IslemYap; TanimYaz trims the code, locks and reads the old
 * row on an edit, lets the description's hook add values, then updates the changed columns,
 * updates every column, or inserts with yeniSabitler. TanimSil locks, reads, checks references and
 * deletes only an unchanged row; both writers may log to the change log.
 */
#include "rooms/tanim.h"

#include "platform/db/dberror.h"
#include "platform/db/dialect.h"
#include "hotel/ayar.h"
#include "hotel/dms.h"
#include "hotel/oturum.h"
#include "hotel/yardimci.h"

#include <QSqlQuery>
#include <QSqlRecord>

using kp::db::Connection;
using kp::db::Params;

namespace {

// Empty-box messages shared by several members. GirisKontrol appends them exactly as written, with
// no separator, so each one carries its own spacing.
const QString kKodBos = QStringLiteral("Kodu boş bırakılamaz Kodu giriniz.");
const QString kAciklamaBos = QStringLiteral("- ACIKLAMA Boş bıralakılaz ACIKLAMA giriniz");

// Builds a text box. An empty bos means GirisKontrol never demands a value for it. A kolonEn of 0
// makes yazilacak cut the text at en instead.
TanimKutusu metin(const QString& kolon, const QString& ad, const QString& etiket, int en,
                  const QString& bos = {}, int kolonEn = 0) {
    TanimKutusu k;
    k.kolon = kolon;
    k.ad = ad;
    k.etiket = etiket;
    k.en = en;
    k.kolonEn = kolonEn;
    k.bosMetni = bos;
    return k;
}

// Builds a number box, a whole number by default, starting at "0". It has no empty-box message, so
// it is never required.
TanimKutusu sayi(const QString& kolon, const QString& ad, const QString& etiket,
                 KutuTuru tur = KutuTuru::Tamsayi, const QString& varsayilan = QStringLiteral("0")) {
    TanimKutusu k;
    k.kolon = kolon;
    k.ad = ad;
    k.etiket = etiket;
    k.tur = tur;
    k.varsayilan = varsayilan;
    return k;
}

// Builds a drop-down of fixed items with its starting item. sayisal is passed through as the
// caller gives it.
TanimKutusu liste(const QString& kolon, const QString& ad, const QString& etiket,
                  const QStringList& ogeler, const QString& varsayilan, bool sayisal) {
    TanimKutusu k;
    k.kolon = kolon;
    k.ad = ad;
    k.etiket = etiket;
    k.tur = KutuTuru::Liste;
    k.liste = ogeler;
    k.varsayilan = varsayilan;
    k.sayisal = sayisal;
    return k;
}

// The items "0" to "6" used by the department's three numeric lists; a new list is built on each
// call.
QStringList sifirAlti() {
    return {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
            QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")};
}

// A reference holds three things: the table that names this definition, its column holding the
// name, and the columns of this definition whose values that column may hold. ReferansVar matches
// a row if any one of those values is found there.
TanimReferans ref(const QString& tablo, const QString& kolon, const QStringList& kaynaklar) {
    return TanimReferans{tablo, kolon, kaynaklar};
}

// A list button: what it does, its widget name, its caption, and an optional shortcut and menu.
ListeKomutu komut(ListeIsi is, const QString& ad, const QString& baslik, const QKeySequence& tus = {},
                  const QString& menu = {}) {
    return ListeKomutu{is, ad, baslik, tus, menu};
}
// A menu entry with no widget name and no shortcut.
ListeKomutu menuKomutu(ListeIsi is, const QString& baslik, const QString& menu = QStringLiteral("@")) {
    return ListeKomutu{is, {}, baslik, {}, menu};
}

// The room type's code is also its key and is not generated. An insert therefore returns the code
// it wrote, and a rename changes the key itself, which TanimYaz allows only while no referencing
// table names the old code.
TanimUyesi odaTipi() {
    TanimUyesi u;
    u.tablo = QStringLiteral("ODATIPI");
    u.anahtar = u.kodKolonu = QStringLiteral("OTIPNO");
    u.adKolonu = QStringLiteral("OTIP");
    u.kutular = {
        metin(QStringLiteral("OTIPNO"), QStringLiteral("TXTOTIPNO"), QStringLiteral("Oda Tipi  ......"), 20,
              QStringLiteral("OTIPNO boş bırakılamaz OTIPNO giriniz.")),
        metin(QStringLiteral("OTIP"), QStringLiteral("TXTOTIP"), QStringLiteral("O.Tip :"), 20,
              QStringLiteral("OTIP boş bırakılamaz OTIP giriniz.")),
        metin(QStringLiteral("KATBLOK"), QStringLiteral("txtKATBLOK"), QStringLiteral("Kat Blok :"), 10, AdBosMesaji),
    };
    u.tekrarMesaji = QStringLiteral("İşlem Onaylanmadı Nedeni :\r\nNo Kullanılmış!\r\nYeni OTIPNO girin!");
    const QStringList kod{u.kodKolonu};
    // Six tables name a room type by its code. TanimSil asks ReferansVar about all of them before
    // a delete, and TanimYaz asks before a rename.
    u.referanslar = {
        ref(QStringLiteral("ODAOZELLIK"), QStringLiteral("OTIPNO"), kod),
        ref(QStringLiteral("REZERVAS"), QStringLiteral("RODATIPNO"), kod),
        ref(QStringLiteral("IPTAL"), QStringLiteral("RODATIPNO"), kod),
        ref(QStringLiteral("BERABER"), QStringLiteral("ODATIPI"), kod),
        ref(QStringLiteral("ODAFIYAT"), QStringLiteral("ODATIP"), kod),
        ref(QStringLiteral("ODATIPIFIYAT"), QStringLiteral("OTIPNO"), kod),
    };
    u.silRetMesaji = QStringLiteral("İşlem Onaylanmadı \r\n Nedeni : Kodu Kullanılmış!\r\nÖnce Hareketlerini Silin!");
    u.duzeltRetTablosu = QStringLiteral("ODAOZELLIK");
    u.duzeltRetKolonu = QStringLiteral("OTIPNO");
    u.duzeltRetMesaji = QStringLiteral("İşlem Onaylanmadı Nedeni :\r\nOda listesinde Hareket görmüş!");
    u.kayitSinifi = QStringLiteral("TfOdaTipIsl");
    u.kayitBasligi = QStringLiteral("Oda Tipi Tanımlama İşlemleri");
    u.duzenleMetni = QStringLiteral("Duzenle");
    u.kayitliSessiz = true;
    u.panelli = true;
    u.listeSinifi = QStringLiteral("TFOdaTipIslLis");
    u.listeBasligi = QStringLiteral("Oda Tipleri İşlemleri  / Listesi");
    // A pointer to a TDMSTOK member, so the list reads whichever data module object it is applied
    // to.
    u.liste = &TDMSTOK::QODATIPI;
    u.listeKolonlari = {QStringLiteral("OTIPNO"), QStringLiteral("OTIP"), QStringLiteral("KATBLOK"),
                        QStringLiteral("KULLANICI")};
    u.komutlar = {
        komut(ListeIsi::Yeni, QStringLiteral("BTNYENI"), QStringLiteral("Yeni")),
        komut(ListeIsi::Goster, QStringLiteral("BTNGOSTER"), QStringLiteral("&Göster")),
        komut(ListeIsi::Sil, QStringLiteral("BTNSIL"), QStringLiteral("Sil")),
        komut(ListeIsi::TumListe, QStringLiteral("BTNTUMLISTE"), QStringLiteral("&Tüm Liste")),
        komut(ListeIsi::Excel, QStringLiteral("BTNEXCEL"), QStringLiteral("Ecxel Aktar")),
        komut(ListeIsi::Kapat, QStringLiteral("BTNKAPAT"), QStringLiteral("Kapat")),
    };
    u.listeYeniHakki = &tkullanici::EKLE;
    u.silMesajsiz = true;
    // The whole list, ordered by code.
    u.tamListeSql = QStringLiteral("SELECT * FROM ODATIPI ORDER BY OTIPNO ASC");
    return u;
}

// The three small members share their boxes' look and their list commands.
TanimUyesi kucukUye(const QString& tablo, const QString& anahtar, const QString& kodKolonu) {
    TanimUyesi u;
    u.tablo = tablo;
    u.anahtar = anahtar;
    // The key is generated by the database. TanimYaz leaves it out of every written column and
    // reads it back with RETURNING after an insert.
    u.kimlikli = true;
    u.kodKolonu = kodKolonu;
    u.tekrarMesaji = KodKullanilmisMesaji;
    u.kimlikKutusu = true;
    u.tarihKutusu = true;
    u.duzeltHakki = &tkullanici::DUZELT;
    u.listeYeniHakki = &tkullanici::EKLE;
    return u;
}

// The list commands of board types and cleaning staff; the board-type list's popup items
// "Göster" and "Liste >  Ecxel Aktar" do nothing.
QList<ListeKomutu> kucukListeKomutlari(bool popupCalisir) {
    // With popupCalisir false, the popup's show and export entries are given ListeIsi::Bos. The
    // board-type list passes false and the cleaning-staff list passes true, while both keep
    // working buttons.
    const ListeIsi goster = popupCalisir ? ListeIsi::Goster : ListeIsi::Bos;
    const ListeIsi excel = popupCalisir ? ListeIsi::Excel : ListeIsi::Bos;
    return {
        komut(ListeIsi::Yeni, QStringLiteral("BTNYENI"), QStringLiteral("Yeni ")),
        komut(ListeIsi::Goster, QStringLiteral("BTNGOSTER"), QStringLiteral("Göster")),
        komut(ListeIsi::Sil, QStringLiteral("BTNSIL"), QStringLiteral("Sil")),
        komut(ListeIsi::TumListe, QStringLiteral("BTNTUMLISTE"), QStringLiteral("Tüm Liste")),
        komut(ListeIsi::Excel, QStringLiteral("BTNEXCEL"), QStringLiteral("Excel Gönder")),
        komut(ListeIsi::Kapat, QStringLiteral("BTNKAPAT"), QStringLiteral("İptal Kapat")),
        menuKomutu(goster, QStringLiteral("Göster")),
        menuKomutu(ListeIsi::Sil, QStringLiteral("Kayıtı Sil")),
        menuKomutu(excel, QStringLiteral("Liste >  Ecxel Aktar")),
        menuKomutu(ListeIsi::YerlesimKaydet, QStringLiteral("Listeyi Kaydet")),
    };
}

TanimUyesi konaklamaTipi() {
    // Keyed by the generated ID; duplicate and reference checks go by KODU.
    TanimUyesi u = kucukUye(QStringLiteral("KONAKTIPI"), QStringLiteral("ID"), QStringLiteral("KODU"));
    u.adKolonu = QStringLiteral("ACIKLAMA");
    // The description box accepts up to 100 characters, but its kolonEn of 20 makes yazilacak
    // store only the first 20. For example, a 35-character text is saved as its first 20
    // characters.
    u.kutular = {
        metin(QStringLiteral("KODU"), QStringLiteral("TXTKODU"), QStringLiteral(" Kodu.............."), 20, kKodBos),
        metin(QStringLiteral("ACIKLAMA"), QStringLiteral("TXTACIKLAMA"), QStringLiteral("Açıklama .............."),
              100, kAciklamaBos, 20),
    };
    const QStringList kod{u.kodKolonu};
    u.referanslar = {
        ref(QStringLiteral("REZERVAS"), QStringLiteral("UYE"), kod),
        ref(QStringLiteral("IPTAL"), QStringLiteral("UYE"), kod),
        ref(QStringLiteral("BERABER"), QStringLiteral("UYE"), kod),
        ref(QStringLiteral("ODAFIYAT"), QStringLiteral("MISAFIRTIPI"), kod),
    };
    u.kayitSinifi = QStringLiteral("TFKonTipiIsl");
    u.kayitBasligi = QStringLiteral("Konaklama Tipi İşlemleri");
    u.listeSinifi = QStringLiteral("TFKonkIslLis");
    u.listeBasligi = QStringLiteral("Konaklama Tipi İşlemleri  / Listesi");
    u.liste = &TDMSTOK::Tkonaktipi;
    u.listeKolonlari = {QStringLiteral("KODU"), QStringLiteral("ACIKLAMA"), QStringLiteral("KULLANICI"),
                        QStringLiteral("ID")};
    u.komutlar = {
        komut(ListeIsi::Yeni, QStringLiteral("BTNYENI"), QStringLiteral("Yeni ")),
        komut(ListeIsi::Goster, QStringLiteral("BTNGOSTER"), QStringLiteral("Göster")),
        komut(ListeIsi::Sil, QStringLiteral("BTNSIL"), QStringLiteral("Sil")),
        komut(ListeIsi::Kapat, QStringLiteral("BTNKAPAT"), QStringLiteral("İptal Kapat")),
    };
    // The list layout is named KonkIslLis; yerlesimYalnizOkunur is set only for this member.
    u.yerlesim = QStringLiteral("KonkIslLis");
    u.yerlesimYalnizOkunur = true;
    return u;
}

TanimUyesi pansiyonTipi() {
    TanimUyesi u = kucukUye(QStringLiteral("PANTIPI"), QStringLiteral("PANTIPIID"), QStringLiteral("PANTIPI"));
    u.adKolonu = QStringLiteral("ACIKLAMA");
    u.kutular = {
        metin(QStringLiteral("PANTIPI"), QStringLiteral("TXTPANTIPI"), QStringLiteral(" Kodu.............."), 20, kKodBos),
        metin(QStringLiteral("ACIKLAMA"), QStringLiteral("TXTACIKLAMA"), QStringLiteral("Açıklama .............."),
              100, kAciklamaBos, 20),
    };
    // The reservation and stay cards store the description, the companion cards the code.
    const QStringList ikisi{QStringLiteral("PANTIPI"), QStringLiteral("ACIKLAMA")};
    // Because both columns are sources, a referencing row holds the board type when its column
    // equals either the code or the description. ReferansVar skips whichever of the two is empty
    // in the row being checked.
    u.referanslar = {
        ref(QStringLiteral("REZERVAS"), QStringLiteral("KONTIPI"), ikisi),
        ref(QStringLiteral("IPTAL"), QStringLiteral("KONTIPI"), ikisi),
        ref(QStringLiteral("BERABER"), QStringLiteral("KONTIPI"), ikisi),
        ref(QStringLiteral("ODAFIYAT"), QStringLiteral("PANTIPI"), ikisi),
    };
    u.kayitSinifi = QStringLiteral("TFPanIsl");
    u.kayitBasligi = QStringLiteral("Pansiyon İşlemleri");
    u.listeSinifi = QStringLiteral("TFPanIslLis");
    u.listeBasligi = QStringLiteral("Pansiyon İşlemleri  / Listesi");
    u.liste = &TDMSTOK::TPANTIPI;
    u.listeKolonlari = {QStringLiteral("PANTIPI"), QStringLiteral("ACIKLAMA"), QStringLiteral("KULLANICI"),
                        QStringLiteral("PANTIPIID")};
    // Popup show and export do nothing for board types.
    u.komutlar = kucukListeKomutlari(false);
    u.yerlesim = QStringLiteral("PanListe");
    return u;
}

TanimUyesi temizlikPersoneli() {
    TanimUyesi u = kucukUye(QStringLiteral("TEMPERSONEL"), QStringLiteral("ID"), QStringLiteral("KODU"));
    u.adKolonu = QStringLiteral("ADISOYADI");
    // The name box is required and stored cut to 30 characters. The description and section boxes
    // have no empty-box message and may stay empty.
    u.kutular = {
        metin(QStringLiteral("KODU"), QStringLiteral("TXTKODU"), QStringLiteral(" Kodu.............."), 20, kKodBos),
        metin(QStringLiteral("ADISOYADI"), QStringLiteral("TXTADISOYADI"), QStringLiteral("Adı. Soyadı.............."),
              100, QStringLiteral("- ADISOYADI Boş bıralakılaz ADISOYADI giriniz"), 30),
        metin(QStringLiteral("ACIKLAMA"), QStringLiteral("TXTACIKLAMA"), QStringLiteral("Açıklama............"), 20),
        metin(QStringLiteral("BOLUMU"), QStringLiteral("TXTBOLUMU"), QStringLiteral("Bölümü ......"), 20),
    };
    // Only the housekeeping room rows name a staff member, by code in TKODU.
    u.referanslar = {ref(QStringLiteral("HOUSEODALAR"), QStringLiteral("TKODU"), {u.kodKolonu})};
    u.kayitSinifi = QStringLiteral("TFTemizIsl");
    u.kayitBasligi = QStringLiteral("Temizlik Personeli İşlemleri");
    u.listeSinifi = QStringLiteral("TFTemizIslLis");
    u.listeBasligi = QStringLiteral("Temizlik Personeli İşlemleri  / Listesi");
    u.liste = &TDMSTOK::QTEMPERSONEL;
    u.listeKolonlari = {QStringLiteral("KODU"), QStringLiteral("ADISOYADI"), QStringLiteral("ACIKLAMA"),
                        QStringLiteral("BOLUMU"), QStringLiteral("KULLANICI"), QStringLiteral("ID")};
    u.komutlar = kucukListeKomutlari(true);
    // The whole list, ordered by code.
    u.tamListeSql = QStringLiteral("SELECT * FROM TEMPERSONEL ORDER BY KODU ASC");
    u.tamListeFiltreKorur = true;
    u.yerlesim = QStringLiteral("TemPersListe");
    return u;
}

TanimUyesi oda() {
    TanimUyesi u;
    // The room number is both key and code, as with room types, so it is written on insert and a
    // rename is checked against the three card tables below.
    u.tur = TanimUyesi::Tur::Oda;
    u.tablo = QStringLiteral("ODAOZELLIK");
    u.anahtar = u.kodKolonu = QStringLiteral("ODANO");
    // The room type box takes its choices from ODATIPI.OTIPNO and is required.
    TanimKutusu tip;
    tip.kolon = QStringLiteral("OTIPNO");
    tip.ad = QStringLiteral("CBOTIPNO");
    tip.etiket = QStringLiteral("Oda Tipi :");
    tip.tur = KutuTuru::Tablo;
    tip.kaynakTablo = QStringLiteral("ODATIPI");
    tip.kaynakKolon = QStringLiteral("OTIPNO");
    tip.bosMetni = QStringLiteral("-Oda Tipi Girin");
    TanimKutusu yatak = sayi(QStringLiteral("YATAKSAY"), QStringLiteral("TXTYATAKSAY"), QStringLiteral("Yatak Sayısı :"),
                             KutuTuru::Sayac, QStringLiteral("1"));
    // The choice box shows the two captions but stores "P" or "O" at the same position. A new room
    // starts as "P".
    TanimKutusu sahibi;
    sahibi.kolon = QStringLiteral("SAHIBI");
    sahibi.ad = QStringLiteral("RGSahibi");
    sahibi.etiket = QStringLiteral("Kullanımı");
    sahibi.tur = KutuTuru::Secenek;
    sahibi.liste = {QStringLiteral("Paylaşılmayan"), QStringLiteral("Paylaşılan")};
    sahibi.degerler = {QStringLiteral("P"), QStringLiteral("O")};
    sahibi.varsayilan = QStringLiteral("P");
    // The status list stores the caption text itself, "Kirli" or "Temiz", and starts at "Temiz".
    TanimKutusu temiz = liste(QStringLiteral("TEMIZ"), QStringLiteral("CBTEMIZ"), QStringLiteral("Durum :"),
                              {QStringLiteral("Kirli"), QStringLiteral("Temiz")}, QStringLiteral("Temiz"), false);
    temiz.bosMetni = QStringLiteral("-Durum Girin");
    u.kutular = {
        metin(QStringLiteral("ODANO"), QStringLiteral("TXTODANO"), QStringLiteral("Oda Numarası :"), 20,
              QStringLiteral("- Odano No Girin")),
        tip,
        metin(QStringLiteral("OOZELLIK"), QStringLiteral("TXTOOZELLIK"), QStringLiteral("Oda Özelliği :"), 25),
        yatak,
        sahibi,
        metin(QStringLiteral("TELNO"), QStringLiteral("TXTTELNO"), QStringLiteral("Telefon No :"), 10),
        temiz,
        sayi(QStringLiteral("KAT"), QStringLiteral("TXTKAT"), QStringLiteral("Kat :")),
        metin(QStringLiteral("BINA"), QStringLiteral("TXTBINA"), QStringLiteral("Bina :"), 15),
        metin(QStringLiteral("MANZARA"), QStringLiteral("txtMANZARA"), QStringLiteral("Manzara :"), 20),
    };
    // Columns without a box, filled only on insert and only where the values do not already hold
    // them: empty texts for the text columns and 0 for the two bed counts.
    u.yeniSabitler = {
        {QStringLiteral("RFNO"), QString()},      {QStringLiteral("DYATAK"), 0},
        {QStringLiteral("BYATAK"), 0},            {QStringLiteral("YATAKTIPI"), QString()},
        {QStringLiteral("SIRA"), QString()},      {QStringLiteral("ONCEKI"), QString()},
    };
    u.tekrarMesaji = KodKullanilmisMesaji;
    u.kodKontrolMesaji = QStringLiteral("İşlem Onaylanmadı Nedeni :\r\nOsa No Kullanılmış!\r\nYeni Oda girin!");
    const QStringList kod{u.kodKolonu};
    u.referanslar = {
        ref(QStringLiteral("REZERVAS"), QStringLiteral("ODANO"), kod),
        ref(QStringLiteral("IPTAL"), QStringLiteral("ODANO"), kod),
        ref(QStringLiteral("BERABER"), QStringLiteral("ODANO"), kod),
    };
    // The columns compared for the change log on an edit. They include ODURUM, which the hook
    // below sets, and KULLANICI, which TanimYaz always sets.
    u.denetimTablosu = QStringLiteral("ODAOZELLIK");
    u.denetimKolonlari = {QStringLiteral("ODANO"), QStringLiteral("OTIPNO"), QStringLiteral("OOZELLIK"),
                          QStringLiteral("YATAKSAY"), QStringLiteral("ODURUM"), QStringLiteral("RFNO"),
                          QStringLiteral("SAHIBI"), QStringLiteral("DYATAK"), QStringLiteral("BYATAK"),
                          QStringLiteral("TELNO"), QStringLiteral("TEMIZ"), QStringLiteral("KAT"),
                          QStringLiteral("BINA"), QStringLiteral("MANZARA"), QStringLiteral("YATAKTIPI"),
                          QStringLiteral("SIRA"), QStringLiteral("ONCEKI"), QStringLiteral("KULLANICI")};
    // ODURUM is worked out on every save from the saved room number. On insert eski is empty, so
    // the old status is an empty string. For example, a room whose stored status is ARIZALI keeps
    // it; any other room becomes DOLU when a reservation or companion card with DURUM 'C' names
    // it, else BOŞ.
    u.yazmadanOnce = [](Connection& c, QVariantMap& yeni, const QVariantMap& eski) {
        yeni.insert(QStringLiteral("ODURUM"),
                    OdaDurumuHesapla(c, yeni.value(QStringLiteral("ODANO")).toString(),
                                     eski.value(QStringLiteral("ODURUM")).toString()));
    };
    u.kayitSinifi = QStringLiteral("TfOdaTanimIsl");
    u.kayitBasligi = QStringLiteral("Oda Tanımlama İşlemleri");
    u.duzenleMetni = QStringLiteral("Duzenle");
    u.panelli = true;
    // Adding needs the EKLE right, but editing a room needs the ODA right rather than DUZELT.
    u.yeniHakki = &tkullanici::EKLE;
    u.duzeltHakki = &tkullanici::ODA;
    u.listeSinifi = QStringLiteral("TfOdaTanimLis");
    u.listeBasligi = QStringLiteral("Oda Listesi");
    u.liste = &TDMSTOK::QODAOZELLIK;
    u.listeKolonlari = {QStringLiteral("ODANO"), QStringLiteral("OTIPNO"), QStringLiteral("YATAKTIPI"),
                        QStringLiteral("SAHIBI"), QStringLiteral("OOZELLIK"), QStringLiteral("YATAKSAY"),
                        QStringLiteral("ODURUM"), QStringLiteral("TELNO"), QStringLiteral("TEMIZ"),
                        QStringLiteral("KAT"), QStringLiteral("BINA"), QStringLiteral("MANZARA"),
                        QStringLiteral("KULLANICI")};
    // The list totals the bed counts.
    u.toplamKolonlari = {QStringLiteral("YATAKSAY")};
    u.filtreIstemi = QStringLiteral("Arama için tıklayınız");
    u.komutlar = {
        komut(ListeIsi::Yeni, QStringLiteral("BTNYENI"), QStringLiteral("F2 Yeni Kayıt"), Qt::Key_F2),
        komut(ListeIsi::Goster, QStringLiteral("BTNGOSTER"), QStringLiteral("F6 Göster"), Qt::Key_F6),
        komut(ListeIsi::TumListe, QStringLiteral("BTNTUMLISTE"), QStringLiteral("Tüm Liste")),
        komut(ListeIsi::Excel, QStringLiteral("BTNEXCEL"), QStringLiteral("Excel")),
        komut(ListeIsi::Yazdir, QStringLiteral("BTNYAZDIR"), QStringLiteral("F12 Yazdır"), Qt::Key_F12),
        komut(ListeIsi::Kapat, QStringLiteral("BTNKAPAT"), QStringLiteral("Kapat")),
        menuKomutu(ListeIsi::Sil, QStringLiteral("Seçili Kayıtı Sil (geri dönüşü yoktur)"),
                   QStringLiteral("Kayıt Silme İşlemleri")),
        menuKomutu(ListeIsi::YerlesimKaydet, QStringLiteral("Listeyi Kaydet"), QStringLiteral("Liste İşlemleri")),
    };
    // Adding from the list and opening a record both need the ODA right.
    u.listeYeniHakki = &tkullanici::ODA;
    u.gosterHakki = &tkullanici::ODA;
    u.tamListeSql = QStringLiteral("SELECT * FROM ODAOZELLIK ORDER BY ODANO ASC ");
    u.yerlesim = QStringLiteral("OdaTanimLis");
    u.raporAnahtari = QStringLiteral("OdaTanimLis");
    u.raporSecenekAciklama = true;
    u.buyuk = true;
    return u;
}

TanimUyesi departman() {
    TanimUyesi u;
    u.tur = TanimUyesi::Tur::Departman;
    u.tablo = QStringLiteral("DEPART");
    u.anahtar = QStringLiteral("ID");
    u.kimlikli = true;
    u.kodKolonu = QStringLiteral("KODU");
    u.adKolonu = QStringLiteral("ADI");
    // An editable list of "B" and "A", one character wide, starting at "B".
    TanimKutusu tur = liste(QStringLiteral("TUR"), QStringLiteral("CBTUR"), QStringLiteral("TUR"),
                            {QStringLiteral("B"), QStringLiteral("A")}, QStringLiteral("B"), false);
    tur.duzenlenebilir = true;
    tur.en = 1;
    u.kutular = {
        metin(QStringLiteral("KODU"), QStringLiteral("TXTKODU"), QStringLiteral("Kodu :"), 20, kKodBos),
        metin(QStringLiteral("ADI"), QStringLiteral("TXTADI"), QStringLiteral("Adı :"), 20, AdBosMesaji),
        tur,
        sayi(QStringLiteral("KDV"), QStringLiteral("TXTKDV"), QStringLiteral("KDV : ")),
        liste(QStringLiteral("Y1S"), QStringLiteral("TXTY1S"), QStringLiteral("Ek Y1S  :"), sifirAlti(),
              QStringLiteral("0"), true),
        liste(QStringLiteral("Y1D"), QStringLiteral("txtY1D"), QStringLiteral("Trzm Oran  :"), sifirAlti(),
              QStringLiteral("0"), true),
        sayi(QStringLiteral("GELIRGRUBU"), QStringLiteral("TXTGELIRGRUBU"), QStringLiteral("Gelir Grubu :")),
        liste(QStringLiteral("ISLEMTURU"), QStringLiteral("cbISLEMTURU"), QStringLiteral("İşlem Türü :"),
              sifirAlti(), QStringLiteral("0"), true),
    };
    // The text columns without a box start empty on insert.
    for (const char* k : {"DEPOY", "DEPOI", "MUHKODU", "GRUBU", "INGDEPADI", "STDG"})
        u.yeniSabitler.append({QString::fromLatin1(k), QString()});
    // The numeric columns without a box start at 0 on insert.
    for (const char* k : {"AI", "IND", "Y2S", "Y2D", "I1S", "I1D", "I2S", "I2D", "D1S", "D1D", "D2S", "D2D", "YI"})
        u.yeniSabitler.append({QString::fromLatin1(k), 0});
    u.tekrarMesaji = KodKullanilmisMesaji;
    const QStringList kod{u.kodKolonu};
    // Folio lines and their archive name a department by code. These are the references that
    // tanimKilitle's lock keeps consistent with a rename or delete.
    u.referanslar = {
        ref(QStringLiteral("FOLYOISL"), QStringLiteral("DEPT"), kod),
        ref(QStringLiteral("FOLYOARV"), QStringLiteral("DEPT"), kod),
    };
    u.kayitSinifi = QStringLiteral("TfDepartmanIsl");
    u.kayitBasligi = QStringLiteral("Departman Tanımlama İşlemleri");
    u.duzenleMetni = QStringLiteral("Duzenle");
    u.kimlikKutusu = true;
    u.duzeltHakki = &tkullanici::DUZELT;
    u.listeSinifi = QStringLiteral("TFDeptIsllis");
    u.listeBasligi = QStringLiteral("Departman İşlemleri  / Listesi");
    u.liste = &TDMSTOK::QDEPART;
    u.listeKolonlari = {QStringLiteral("KODU"), QStringLiteral("ADI"), QStringLiteral("TUR"),
                        QStringLiteral("KDV"), QStringLiteral("GRUBU"), QStringLiteral("GELIRGRUBU"),
                        QStringLiteral("Y1S"), QStringLiteral("ISLEMTURU"), QStringLiteral("Y1D"),
                        QStringLiteral("STDG"), QStringLiteral("MUHKODU"), QStringLiteral("KULLANICI"),
                        QStringLiteral("ID")};
    // The list shows these two columns under shorter headers.
    u.kolonBasliklari = {{QStringLiteral("GELIRGRUBU"), QStringLiteral("GG")},
                         {QStringLiteral("Y1D"), QStringLiteral("Trzm %")}};
    u.komutlar = {
        komut(ListeIsi::Yeni, QStringLiteral("BTNYENI"), QStringLiteral("F2 Yeni "), Qt::Key_F2),
        komut(ListeIsi::Goster, QStringLiteral("BTNGOSTER"), QStringLiteral("F6 Göster"), Qt::Key_F6),
        komut(ListeIsi::TumListe, QStringLiteral("BTNTUMLISTE"), QStringLiteral("Tüm Liste")),
        komut(ListeIsi::Yazdir, QStringLiteral("BTNYAZDIR"), QStringLiteral("F12 Yazdır"), Qt::Key_F12),
        komut(ListeIsi::Excel, QStringLiteral("BTNEXCEL"), QStringLiteral("Excel Gönder")),
        komut(ListeIsi::Kapat, QStringLiteral("BTNKAPAT"), QStringLiteral("Kapat")),
        menuKomutu(ListeIsi::Goster, QStringLiteral("Göster")),
        menuKomutu(ListeIsi::Sil, QStringLiteral("Kayıtı Sil")),
        menuKomutu(ListeIsi::Excel, QStringLiteral("Liste >  Ecxel Aktar")),
        menuKomutu(ListeIsi::YerlesimKaydet, QStringLiteral("Listeyi Kaydet")),
    };
    u.listeYeniHakki = &tkullanici::EKLE;
    u.tamListeSql = QStringLiteral("SELECT * FROM DEPART ORDER BY KODU ASC");
    u.yerlesim = QStringLiteral("DeptIsl");
    u.raporAnahtari = QStringLiteral("DeptIsl");
    return u;
}

TanimUyesi gelirGrubu() {
    TanimUyesi u;
    u.tur = TanimUyesi::Tur::GelirGrubu;
    u.tablo = QStringLiteral("GELIRGRUP");
    u.anahtar = QStringLiteral("ID");
    u.kimlikli = true;
    u.kodKolonu = QStringLiteral("KODU");
    u.adKolonu = QStringLiteral("ADI");
    // The price keeps its column's 4 decimals (NUMERIC(18,4)): the box takes and shows them, so
    // a save never rounds a price nobody touched.
    TanimKutusu fiyat = sayi(QStringLiteral("FIYAT"), QStringLiteral("TXTFIYAT"), QStringLiteral("Fiyat :"),
                             KutuTuru::Tutar);
    fiyat.ondalik = 4;
    u.kutular = {
        metin(QStringLiteral("KODU"), QStringLiteral("TXTKODU"), QStringLiteral("Kodu :"), 20,
              QStringLiteral("-KODU No Girin")),
        metin(QStringLiteral("ADI"), QStringLiteral("TXTADI"), QStringLiteral("Açıklama :"), 25,
              QStringLiteral("-AÇIKLAMA Girin")),
        sayi(QStringLiteral("KDV"), QStringLiteral("TXTKDV"), QStringLiteral("KDV % :")),
        fiyat,
        // A rate with decimals (NUMERIC(18,2)): shown and read as an amount, so an edit keeps it.
        sayi(QStringLiteral("TRZMORAN"), QStringLiteral("TXTTRZMORAN"), QStringLiteral("Trz % : "), KutuTuru::Tutar),
    };
    u.tekrarMesaji = KodKullanilmisMesaji;
    u.kodKontrolMesaji = KodKullanilmisMesaji;
    // Sales name an income group by its description, and the folio tables name it by code.
    // TanimSil checks all three; TanimYaz asks ReferansVar only when KODU itself changes.
    u.referanslar = {
        ref(QStringLiteral("GELIRSATIS"), QStringLiteral("GELIRACIKLAMA"), {u.adKolonu}),
        ref(QStringLiteral("FOLYOISL"), QStringLiteral("GELIR"), {u.kodKolonu}),
        ref(QStringLiteral("FOLYOARV"), QStringLiteral("GELIR"), {u.kodKolonu}),
    };
    // The change log compares these six columns on an edit.
    u.denetimTablosu = QStringLiteral("GELIRGRUP");
    u.denetimKolonlari = {QStringLiteral("KODU"), QStringLiteral("ADI"), QStringLiteral("KDV"),
                          QStringLiteral("FIYAT"), QStringLiteral("KULLANICI"), QStringLiteral("TRZMORAN")};
    u.kayitSinifi = QStringLiteral("TfGelirTanimIsl");
    u.kayitBasligi = QStringLiteral("Gelir Grubu Tanımlama İşlemleri");
    u.duzenleMetni = QStringLiteral("Duzenle");
    u.kimlikKutusu = true;
    u.kimlikKorunur = true;
    u.yeniHakki = &tkullanici::EKLE;
    // Editing an income group needs the EKLE right, as adding does.
    u.duzeltHakki = &tkullanici::EKLE;
    u.listeSinifi = QStringLiteral("TFGGrupIslLis");
    u.listeBasligi = QStringLiteral("Gelir Grup İşlemleri  / Listesi");
    u.liste = &TDMSTOK::QGELIR;
    u.listeKolonlari = {QStringLiteral("KODU"), QStringLiteral("ADI"), QStringLiteral("KDV"),
                        QStringLiteral("KULLANICI"), QStringLiteral("FIYAT"), QStringLiteral("TRZMORAN"),
                        QStringLiteral("ID")};
    u.komutlar = {
        komut(ListeIsi::Yeni, QStringLiteral("BTNYENI"), QStringLiteral("F2 Yeni "), Qt::Key_F2),
        komut(ListeIsi::Goster, QStringLiteral("BTNGOSTER"), QStringLiteral("F4 Göster"), Qt::Key_F4),
        komut(ListeIsi::Sil, QStringLiteral("BTNSIL"), QStringLiteral("Sil")),
        komut(ListeIsi::TumListe, QStringLiteral("BTNTUMLISTE"), QStringLiteral("F11 Tüm Liste"), Qt::Key_F11),
        komut(ListeIsi::Yazdir, QStringLiteral("BTNYAZDIR"), QStringLiteral("F12 Yazdır"), Qt::Key_F12),
        komut(ListeIsi::Excel, QStringLiteral("BTNEXCEL"), QStringLiteral("Excel Gönder")),
        komut(ListeIsi::Kapat, QStringLiteral("BTNKAPAT"), QStringLiteral("İptal Kapat")),
        menuKomutu(ListeIsi::YerlesimKaydet, QStringLiteral("Listeyi  Kaydet"), QStringLiteral("Yardımcı İşlemler")),
    };
    u.listeYeniHakki = &tkullanici::EKLE;
    u.silBosListede = false;
    // The whole list, unordered.
    u.tamListeSql = QStringLiteral("SELECT * FROM GELIRGRUP");
    u.tamListeFiltreKorur = true;
    u.yerlesim = QStringLiteral("gelirLis");
    u.raporAnahtari = QStringLiteral("gelirIslLis");
    return u;
}

// The values of a statement: texts cut to their columns, the rest as given.
QVariant yazilacak(const TanimUyesi& u, const QString& kolon, const QVariant& deger) {
    // A kp::Para value is rounded to its box's decimals, for example 4 for the income group price.
    // A box that sets no ondalik rounds to the TanimKutusu default.
    const TanimKutusu* k = u.kutu(kolon);
    if (k && deger.userType() == qMetaTypeId<kp::Para>())
        return QVariant::fromValue(deger.value<kp::Para>().rounded(k->ondalik));
    // Columns without a box, such as KULLANICI and the yeniSabitler, and non-text values of text
    // boxes pass through unchanged.
    if (!k || deger.metaType().id() != QMetaType::QString)
        return deger;
    // kolonEn takes precedence over en. A description box with en 100 and kolonEn 20 cuts at 20, a
    // box with en 25 and no kolonEn cuts at 25, and a width of 0 leaves the text whole.
    const int en = k->kolonEn > 0 ? k->kolonEn : k->en;
    return en > 0 ? QVariant(deger.toString().left(en)) : deger;
}

// Rows read by KayitOku have upper-case keys, so names from the descriptions are upper-cased
// before a lookup.
QString dbKolon(const QString& k) { return k.toUpper(); }

} // namespace

// Searches the boxes in order, ignoring case, and returns the first match. It returns null when no
// box writes that column, which yazilacak treats as "pass unchanged".
const TanimKutusu* TanimUyesi::kutu(const QString& kolon) const {
    for (const auto& k : kutular)
        if (k.kolon.compare(kolon, Qt::CaseInsensitive) == 0)
            return &k;
    return nullptr;
}

// Each description is built on its first call as a function-local static, so the reference stays
// valid for the rest of the program.
const TanimUyesi& OdaTipiTanimi() { static const TanimUyesi u = odaTipi(); return u; }
const TanimUyesi& KonaklamaTipiTanimi() { static const TanimUyesi u = konaklamaTipi(); return u; }
const TanimUyesi& PansiyonTipiTanimi() { static const TanimUyesi u = pansiyonTipi(); return u; }
const TanimUyesi& TemizlikPersoneliTanimi() { static const TanimUyesi u = temizlikPersoneli(); return u; }
const TanimUyesi& OdaTanimi() { static const TanimUyesi u = oda(); return u; }
const TanimUyesi& DepartmanTanimi() { static const TanimUyesi u = departman(); return u; }
const TanimUyesi& GelirGrubuTanimi() { static const TanimUyesi u = gelirGrubu(); return u; }

// All seven descriptions in a fixed order, room type first and income group last.
QList<const TanimUyesi*> TanimUyeleri() {
    return {&OdaTipiTanimi(), &KonaklamaTipiTanimi(), &PansiyonTipiTanimi(), &TemizlikPersoneliTanimi(),
            &OdaTanimi(), &DepartmanTanimi(), &GelirGrubuTanimi()};
}

// A custom check, when set, replaces the box checks entirely. Otherwise the messages of required
// boxes whose value is missing or only blanks are concatenated in box order. An empty result means
// the input is accepted.
QString GirisKontrol(const TanimUyesi& u, const QVariantMap& degerler) {
    if (u.ozelKontrol)
        return u.ozelKontrol(degerler);
    QString metin;
    for (const auto& k : u.kutular)
        if (!k.bosMetni.isEmpty() && degerler.value(k.kolon).toString().trimmed().isEmpty())
            metin += k.bosMetni;
    return metin;
}

// Compares codes with TRFOLD on both sides, so spellings that TRFOLD maps alike count as
// duplicates. Given a valid, non-null own key, the own row is left out, so an edit that keeps its
// code is not a duplicate. A new record passes no key, so every row counts.
bool KodTekrarKontrol(Connection& c, const TanimUyesi& u, const QString& kod, const QVariant& kendiAnahtar) {
    QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TRFOLD(%2) = TRFOLD(:KOD)")
                      .arg(u.tablo, u.kodKolonu);
    Params p{{QStringLiteral("KOD"), kod}};
    if (kendiAnahtar.isValid() && !kendiAnahtar.isNull()) {
        sql += QStringLiteral(" AND %1 <> :ANAHTAR").arg(u.anahtar);
        p.set(QStringLiteral("ANAHTAR"), kendiAnahtar);
    }
    return c.scalar(sql, p).toLongLong() > 0;
}

// Builds one EXISTS test per reference and joins them with OR into a single query. A non-empty
// tablo limits the check to that referencing table. A reference whose source values are all blank
// adds no test; with no tests at all, the result is false and no query runs.
bool ReferansVar(Connection& c, const TanimUyesi& u, const QVariantMap& satir, const QString& tablo) {
    QStringList kosullar;
    Params p;
    int n = 0;
    for (const auto& r : u.referanslar) {
        if (!tablo.isEmpty() && r.tablo.compare(tablo, Qt::CaseInsensitive) != 0)
            continue;
        QStringList esit;
        for (const auto& kaynak : r.kaynaklar) {
            // For example, a board type row with PANTIPI "HB" and an empty ACIKLAMA gives each
            // reference the single test TRFOLD(KONTIPI) = TRFOLD(:V0) or its own numbered name.
            const QString deger = satir.value(dbKolon(kaynak)).toString();
            if (deger.trimmed().isEmpty())
                continue;
            // Parameter names are numbered across all references, V0, V1 and so on, so two
            // references never share a name in the one query.
            const QString ad = QStringLiteral("V%1").arg(n++);
            esit << QStringLiteral("TRFOLD(%1) = TRFOLD(:%2)").arg(r.kolon, ad);
            p.set(ad, deger);
        }
        if (!esit.isEmpty())
            kosullar << QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %2)").arg(r.tablo, esit.join(QStringLiteral(" OR ")));
    }
    if (kosullar.isEmpty())
        return false;
    return c.scalar(QStringLiteral("SELECT CASE WHEN %1 THEN 1 ELSE 0 END").arg(kosullar.join(QStringLiteral(" OR "))), p)
               .toInt() == 1;
}

namespace {
// The definition's row, locked until the transaction ends. Of the definitions, only a department
// is held by what names it: a folio line reads its department with a share lock
// (FolyoSatiriEkle), as an account posting does its account (CariHesabiTut, accounts/cari, whose
// delete, rename and merge lock the account the same way). So a rename or delete of a department
// that holds this lock and then asks ReferansVar sees every line that got in first, and a line
// that comes later waits and then finds the code as this one leaves it. The other definitions'
// codes are read without a lock by what names them: a first use in the same moment as their
// rename or delete can still pass its check (no amount of money rides on those codes).
void tanimKilitle(Connection& c, const TanimUyesi& u, const QVariant& anahtar) {
    // The selected value is discarded; the query runs only for the lock the dialect's clause adds.
    // A missing row takes no lock and raises nothing here, and the callers then find the row empty
    // when they read it.
    c.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = :ANAHTAR").arg(u.anahtar, u.tablo) + c.dialect().forUpdate(),
             {{QStringLiteral("ANAHTAR"), anahtar}});
}
} // namespace

// Returns an empty map when no row has that key. Field names are upper-cased. Non-null numeric
// fields become kp::Para, so their decimals are kept as stored, while null fields keep their null
// value.
QVariantMap KayitOku(Connection& c, const TanimUyesi& u, const QVariant& anahtar) {
    kp::db::Dataset ds(&c);
    ds.setSql(QStringLiteral("SELECT * FROM %1 WHERE %2 = :ANAHTAR").arg(u.tablo, u.anahtar));
    ds.setParam(QStringLiteral("ANAHTAR"), anahtar);
    ds.open();
    QVariantMap satir;
    if (!ds.isEmpty())
        for (int i = 0; i < ds.fieldCount(); ++i) {
            const kp::db::Field f = ds.field(i);
            satir.insert(f.name().toUpper(), ds.fieldKind(i) == kp::db::ValueKind::Numeric && !f.isNull()
                                                 ? QVariant::fromValue(f.asPara())
                                                 : f.value());
        }
    ds.close();
    return satir;
}

// Recognises a unique-key violation only by the error text: SQLite's "UNIQUE constraint failed",
// PostgreSQL's "duplicate key", or the SQLSTATE 23505. Any other error text returns false.
bool TekrarIhlali(const kp::db::DbError& e) {
    const QString m = e.message();
    return m.contains(QLatin1String("UNIQUE constraint failed"), Qt::CaseInsensitive)
        || m.contains(QLatin1String("duplicate key"), Qt::CaseInsensitive)
        || m.contains(QLatin1String("23505"));
}

// Writes one definition row and returns its key. mod 1 edits the row under eskiAnahtar and mod 2
// inserts. On an edit from a window, okunan holds the values the window read and showed.
QVariant TanimYaz(TDMSTOK& dm, const TanimUyesi& u, int mod, QVariantMap degerler, const QVariant& eskiAnahtar,
                  kp::db::ShownRow* okunan) {
    Connection& c = *dm.bag;
    // KULLANICI is set to the session's user on every write, overriding any value the caller
    // passed.
    degerler.insert(QStringLiteral("KULLANICI"), oturum().KullaniciAdi());
    // A code is checked without its surrounding blanks, so it is stored without them too.
    auto kodKirp = [&u](QVariantMap& d) {
        if (!u.kodKolonu.isEmpty() && d.contains(u.kodKolonu))
            d.insert(u.kodKolonu, d.value(u.kodKolonu).toString().trimmed());
    };
    kodKirp(degerler);
    // The lock comes before the read, so the old row, the reference check and the change log all
    // see a row that no one else changes before commit.
    if (mod == 1)
        tanimKilitle(c, u, eskiAnahtar);
    const QVariantMap eski = mod == 1 ? KayitOku(c, u, eskiAnahtar) : QVariantMap();
    // An edit of a row that no longer exists fails here; TanimKaydet turns this into a runtime
    // error carrying the message.
    if (mod == 1 && eski.isEmpty())
        throw KayitYokHatasi();
    // The hook runs after trimming and reading and before the parameters are built, so whatever it
    // inserts is written. For example, the room's ODURUM.
    if (u.yazmadanOnce)
        u.yazmadanOnce(c, degerler, eski);

    QStringList kolonlar;
    Params p;
    // QVariantMap iterates in key order, so the columns appear alphabetically. An identity key is
    // never written. A code key is written, which is how a room or room type is renamed.
    for (auto it = degerler.cbegin(); it != degerler.cend(); ++it) {
        if (it.key() == u.anahtar && u.kimlikli)
            continue;
        kolonlar << it.key();
        p.set(it.key(), yazilacak(u, it.key(), it.value()));
    }

    // An edit from a window: the columns whose box changed, each guarded by the value read.
    const bool kartla = mod == 1 && okunan && !okunan->isEmpty();
    kp::db::RowUpdate guncelle(u.tablo, u.anahtar, eskiAnahtar);
    if (kartla) {
        // The shown values are trimmed like the new ones, so a code shown with trailing blanks
        // does not count as changed.
        QVariantMap gosterilen = okunan->shown;
        kodKirp(gosterilen);
        QStringList damgalar;
        for (const QString& k : kolonlar) {
            // Columns the window did not show, such as KULLANICI or what the hook added, are held
            // back and written only if some shown column changed.
            if (!gosterilen.contains(k)) {
                damgalar << k;
                continue;
            }
            // Each shown column is given the stored value that was read, the shown value as it
            // would have been written, and the new value.
            guncelle.column(k, okunan->stored.value(k.toUpper()), yazilacak(u, k, gosterilen.value(k)), p.value(k));
        }
        // When no shown column changed, nothing is written: no KULLANICI stamp and no change log
        // entry, and the old key is returned.
        if (!guncelle.hasChanges())
            return eskiAnahtar;
        for (const QString& k : damgalar)
            guncelle.stamp(k, p.value(k));
    }
    const QStringList yazilan = kartla ? guncelle.writtenColumns() : kolonlar;
    // A code that other tables name is not renamed: they would name no record any more. The
    // window locks the box at F8, but another workstation may have used the code since.
    if (mod == 1 && !u.kodKolonu.isEmpty() && yazilan.contains(u.kodKolonu, Qt::CaseInsensitive) &&
        kp::db::trFold(p.value(u.kodKolonu).toString()) != kp::db::trFold(eski.value(dbKolon(u.kodKolonu)).toString()) &&
        ReferansVar(c, u, eski))
        throw KodKullanimdaHatasi();

    QString denetim;
    // The change log runs only on an edit, for a description that names an audit table, and while
    // logging is on.
    const bool denetle = mod == 1 && !u.denetimTablosu.isEmpty() && dm.LogKaydetAcik();
    if (denetle) {
        QList<Degisiklik> ciftler;
        for (const QString& k : u.denetimKolonlari)
            ciftler.append({k, eski.value(k), yazilan.contains(k) ? p.value(k) : eski.value(k)});
        denetim = DegisiklikListesi(ciftler);
    }

    QVariant anahtar;
    try {
        if (mod == 2) {
            // yeniSabitler fill only the columns the values lack, so a box or the hook always wins
            // over a fixed default.
            for (const auto& [k, v] : u.yeniSabitler) {
                if (p.contains(k))
                    continue;
                kolonlar << k;
                p.set(k, v);
            }
            QStringList yer;
            for (const QString& k : kolonlar)
                yer << QLatin1Char(':') + k;
            const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(u.tablo, kolonlar.join(QStringLiteral(", ")), yer.join(QStringLiteral(", ")));
            // A generated key is read back from the insert. Otherwise the key is the value that
            // was written, for example the new room number.
            if (u.kimlikli)
                anahtar = c.insertReturningId(sql + QStringLiteral(" RETURNING ") + u.anahtar, p);
            else {
                c.exec(sql, p);
                anahtar = p.value(u.anahtar);
            }
        } else if (kartla) {
            // A failed guarded update means the row changed or vanished since it was read. The
            // flag tells the caller, and the message comes from staleRowMessage.
            if (!guncelle.exec(c)) {
                okunan->changedElsewhere = true;
                throw KayitYokHatasi(kp::db::staleRowMessage(c, u.tablo, u.anahtar, eskiAnahtar));
            }
            anahtar = u.kimlikli ? eskiAnahtar : p.value(u.anahtar);
        } else {
            // The plain update writes every column and finds the row by its old key. The parameter
            // name ESKIANAHTAR__ cannot collide with a column's own parameter, even when the key
            // column is among the written columns.
            QStringList atama;
            for (const QString& k : kolonlar)
                atama << QStringLiteral("%1 = :%1").arg(k);
            p.set(QStringLiteral("ESKIANAHTAR__"), eskiAnahtar);
            const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :ESKIANAHTAR__")
                                    .arg(u.tablo, atama.join(QStringLiteral(", ")), u.anahtar);
            // Any count other than one row is treated as a missing record.
            if (c.exec(sql, p) != 1)
                throw KayitYokHatasi();
            anahtar = u.kimlikli ? eskiAnahtar : p.value(u.anahtar);
        }
    } catch (const kp::db::DbError& e) {
        // A unique violation on insert or update becomes KodTekrarHatasi. Every other database
        // error passes on unchanged.
        if (TekrarIhlali(e))
            throw KodTekrarHatasi();
        throw;
    }
    // The log entry is written only after the statement succeeds, under the key just returned.
    if (denetle && !denetim.isEmpty())
        dm.LogYaz(anahtar.toString(), QStringLiteral("DUZENLE"), u.denetimTablosu,
                  oturum().AktifKullanici.AdiSoyadi, denetim);
    return anahtar;
}

// The steps run in this order: lock, read, reference check, then a delete that happens only if the
// row still matches okunan. This ensures no new reference or edit slips in between the check and
// the delete.
SilmeSonucu TanimSil(TDMSTOK& dm, const TanimUyesi& u, const QVariant& anahtar, const QVariantMap& okunan) {
    Connection& c = *dm.bag;
    tanimKilitle(c, u, anahtar);
    const QVariantMap satir = KayitOku(c, u, anahtar);
    if (satir.isEmpty())
        return SilmeSonucu::Yok;
    if (ReferansVar(c, u, satir))
        return SilmeSonucu::Referansli;
    if (!kp::db::deleteRowIfUnchanged(c, u.tablo, u.anahtar, anahtar, okunan))
        return kp::db::rowExists(c, u.tablo, u.anahtar, anahtar) ? SilmeSonucu::Degismis : SilmeSonucu::Yok;
    // The log entry carries the row as read before the delete.
    if (!u.silDenetimTablosu.isEmpty() && dm.LogKaydetAcik())
        dm.LogYaz(anahtar.toString(), QStringLiteral("SIL"), u.silDenetimTablosu,
                  oturum().AktifKullanici.AdiSoyadi, TanimDokumu(u, satir));
    return SilmeSonucu::Silindi;
}

// Writes one line per entry of u.dokum: the label, then the value's text, then CRLF. An empty
// dokum gives an empty string.
QString TanimDokumu(const TanimUyesi& u, const QVariantMap& satir) {
    QString metin;
    for (const auto& [etiket, kolon] : u.dokum)
        metin += etiket + DegerMetni(satir.value(kolon.toUpper())) + QStringLiteral("\r\n");
    return metin;
}

// Runs TanimYaz as one transaction through dm.IslemYap. A duplicate code or an in-use code is
// turned into Abort with the matching result, and the transaction does not commit.
KayitSonucu TanimKaydet(TDMSTOK& dm, const TanimUyesi& u, int mod, const QVariantMap& degerler,
                        const QVariant& eskiAnahtar, QVariant* anahtar, kp::db::ShownRow* okunan) {
    KayitSonucu ret = KayitSonucu::Hata;
    QVariant yeni;
    const bool tamam = dm.IslemYap([&] {
        try {
            yeni = TanimYaz(dm, u, mod, degerler, eskiAnahtar, okunan);
        } catch (const KodTekrarHatasi&) {
            ret = KayitSonucu::Tekrar;
            throw kp::db::Abort();
        } catch (const KodKullanimdaHatasi&) {
            ret = KayitSonucu::KodKullanimda;
            throw kp::db::Abort();
        } catch (const KayitYokHatasi& e) {
            // A missing record leaves ret at Hata and is rethrown as a standard error carrying its
            // message for IslemYap.
            throw std::runtime_error(e.mesaj.toStdString());
        }
    });
    // The new key is handed back only after a successful commit.
    if (tamam && anahtar)
        *anahtar = yeni;
    return tamam ? KayitSonucu::Tamam : ret;
}

// ARIZALI is kept as it is. Otherwise the room is DOLU when a reservation or companion card has
// DURUM 'C' for it, with room numbers compared through TRFOLD, and BOŞ when neither has one.
QString OdaDurumuHesapla(Connection& c, const QString& odaNo, const QString& eskiDurum) {
    if (eskiDurum == QLatin1String("ARIZALI"))
        return eskiDurum;
    const QVariant dolu = c.scalar(
        QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM REZERVAS WHERE TRFOLD(ODANO) = TRFOLD(:ODANO) "
                       "AND DURUM = 'C') OR EXISTS (SELECT 1 FROM BERABER WHERE TRFOLD(ODANO) = TRFOLD(:ODANO) "
                       "AND DURUM = 'C') THEN 1 ELSE 0 END"),
        {{QStringLiteral("ODANO"), odaNo}});
    return dolu.toInt() == 1 ? QStringLiteral("DOLU") : QStringLiteral("BOŞ");
}

// Looks up the board type's description. When the code has no row, or its description is empty,
// the code itself is returned: an unknown "HB" gives "HB".
QString PansiyonAciklamasi(Connection& c, const QString& pansiyon) {
    const QString aciklama =
        c.scalar(QStringLiteral("SELECT ACIKLAMA FROM PANTIPI WHERE PANTIPI = :P"), {{QStringLiteral("P"), pansiyon}})
            .toString();
    return aciklama.isEmpty() ? pansiyon : aciklama;
}
