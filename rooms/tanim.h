// The hotel's definitions (room types, rooms, guest types, board types, cleaning staff,
// departments, income items): one list-and-record pattern, each member a description of its
// table. This file holds the descriptions and the database work they share — required-box
// texts, the duplicate-code check, the reference checks, the save and the delete; the windows
// (rooms/tanimpencere.h) are built from the same descriptions.
#pragma once

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/row_update.h"
#include "hotel/oturum.h"

#include <QKeySequence>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <stdexcept>

class TDMSTOK;

// How a box takes its value.
enum class KutuTuru {
    Metin,      // a line of text
    Tamsayi,    // a whole number typed the Turkish way ("1.234"); empty is 0
    Tutar,      // an amount typed the Turkish way ("1.234,50"); empty is 0
    Sayac,      // a spin box, not below 0
    Liste,      // a drop-down of fixed items (`liste`), stored as shown or as `degerler`
    Tablo,      // a drop-down of one column of a table (`kaynakTablo`.`kaynakKolon`)
    Secenek,    // radio buttons of `liste`, stored as `degerler`
    Tarih,      // a date
};

struct TanimKutusu {
    QString kolon;          // column written
    QString ad;             // object name of the box
    QString etiket;         // label beside it
    KutuTuru tur = KutuTuru::Metin;
    int en = 0;             // characters the box takes (0: no limit)
    int kolonEn = 0;        // characters stored; a longer text is cut (0: as the box)
    QString varsayilan;     // text of a new record
    QString bosMetni;       // the required-box text when empty ("": not required)
    QStringList liste;      // items of Liste / Secenek
    QStringList degerler;   // stored value of each item (empty: the item's text)
    bool sayisal = false;   // a Liste whose items are numbers, stored as integers
    bool duzenlenebilir = false;   // a Liste the user may also type into
    QString kaynakTablo;    // items of Tablo
    QString kaynakKolon;
    bool saltOkunur = false;       // shown in a disabled panel, still written
    int ondalik = 2;        // decimals of a Tutar column: stored rounded to them, shown with 2 or these
    QString ipucu;          // tool tip
    QString grup;           // title of the framed group the box stands in ("": none)
};

// A table that names a member's record: a column of `tablo` holding one of the record's values
// (its code; for income items also its name; for board types also the description).
struct TanimReferans {
    QString tablo;
    QString kolon;
    QStringList kaynaklar;  // the member's columns whose values are looked for
};

// What a list command does.
enum class ListeIsi { Yeni, Goster, Sil, TumListe, Excel, Yazdir, YerlesimKaydet, Kapat, Bos };

struct ListeKomutu {
    ListeIsi is = ListeIsi::Bos;
    QString ad;             // object name (buttons) — menu items have none
    QString baslik;
    QKeySequence tus;
    QString menu;           // "": a button; "@": the grid's popup menu; else a menu of that title
};

struct TanimUyesi {
    // The members a window treats apart: its own record window (rooms, departments), the
    // income list's print chooser, the room-type tariff's record window and checks.
    enum class Tur { Genel, Oda, Departman, GelirGrubu, OdaTipFiyat };
    Tur tur = Tur::Genel;
    QString tablo;
    QString anahtar;                // key column
    bool kimlikli = false;          // key numbered by the database
    QString kodKolonu;              // the code the user types
    QString adKolonu;               // the name column (shown in the delete references of income items)
    QList<TanimKutusu> kutular;     // boxes in window order; required texts follow this order
    QList<QPair<QString, QVariant>> yeniSabitler;   // columns a new row gets, not shown
    QString tekrarMesaji;           // duplicate code
    QString kodKontrolMesaji;       // warning when leaving the code box of a new record ("": none)
    QList<TanimReferans> referanslar;
    QString silRetMesaji = QStringLiteral("Hareket Görmüş Önce hareketlerini silin");
    // Room types: an edit is refused while this table names the code.
    QString duzeltRetTablosu, duzeltRetKolonu, duzeltRetMesaji;
    // Replaces the required-box texts (price windows check in their own order and for zeros).
    std::function<QString(const QVariantMap&)> ozelKontrol;
    QString denetimTablosu;         // LOG.TABLO of an edit ("": not audited)
    QStringList denetimKolonlari;   // compared columns, in order
    // The dump a delete writes (label, column), and its LOG.TABLO ("": not audited).
    QList<QPair<QString, QString>> dokum;
    QString silDenetimTablosu;
    // Runs inside the save's transaction before the statement: sets computed columns.
    std::function<void(kp::db::Connection&, QVariantMap& yeni, const QVariantMap& eski)> yazmadanOnce;

    // record window
    QString kayitSinifi, kayitBasligi;
    QString duzenleMetni = QStringLiteral("Düzenle");
    bool kayitliSessiz = false;     // F5 in show mode answers nothing (room types)
    QString grupNotu;               // a note beside the framed groups, level with their last row ("": none)
    bool panelli = false;           // boxes in PLN_ISLEM, disabled in show mode
    bool kimlikKutusu = false;      // TXTID
    bool tarihKutusu = false;       // TXTTARIH, the program date of a new record
    bool kimlikKorunur = false;     // a new record keeps the last shown TXTID until saved
    bool tkullanici::*yeniHakki = nullptr;    // F2 in the record window
    bool tkullanici::*duzeltHakki = nullptr;  // F8

    // list window
    QString listeSinifi, listeBasligi;
    kp::db::Dataset TDMSTOK::*liste = nullptr;
    QStringList listeKolonlari;     // empty: every column
    QList<QPair<QString, QString>> kolonBasliklari;
    QStringList toplamKolonlari;    // footer sums
    QString filtreIstemi = QStringLiteral("Arama için tıklayınız.");
    QList<ListeKomutu> komutlar;
    bool tkullanici::*listeYeniHakki = nullptr;
    bool tkullanici::*gosterHakki = nullptr;
    bool silMesajsiz = false;       // room types: no "Silindi", no question without a row
    bool silBosListede = true;      // false: delete does nothing on an empty list
    QString tamListeSql;            // "": the list's own text reopened
    bool tamListeFiltreKorur = false;
    QString yerlesim;               // layout file name without ".grid" ("": none)
    bool yerlesimYalnizOkunur = false;
    QString raporAnahtari;          // "": the list does not print
    bool raporSecenekAciklama = false;  // filter text into RAPORSECENEK.ACIKLAMA (else TBLBASLIK.secenek)
    bool buyuk = false;             // opens maximised

    const TanimKutusu* kutu(const QString& kolon) const;
    const TanimKutusu& kodKutusu() const { return *kutu(kodKolonu); }
};

// The seven members.
const TanimUyesi& OdaTipiTanimi();
const TanimUyesi& KonaklamaTipiTanimi();
const TanimUyesi& PansiyonTipiTanimi();
const TanimUyesi& TemizlikPersoneliTanimi();
const TanimUyesi& OdaTanimi();
const TanimUyesi& DepartmanTanimi();
const TanimUyesi& GelirGrubuTanimi();
QList<const TanimUyesi*> TanimUyeleri();

// --- the shared work ---------------------------------------------------------------------------

// The texts of the empty required boxes, in box order, joined with nothing between them.
QString GirisKontrol(const TanimUyesi& u, const QVariantMap& degerler);

// True when another row holds the code (compared without case); `kendiAnahtar` (null for a new
// record) is the row being edited, which does not count.
bool KodTekrarKontrol(kp::db::Connection& c, const TanimUyesi& u, const QString& kod,
                      const QVariant& kendiAnahtar);

// True when any table of the member's reference list names the record, whose stored values
// (code, name, ...) are in `satir`. `tablo` narrows the check to one table ("" all).
bool ReferansVar(kp::db::Connection& c, const TanimUyesi& u, const QVariantMap& satir,
                 const QString& tablo = {});

// The stored row by key (column names upper-case); empty when there is none.
QVariantMap KayitOku(kp::db::Connection& c, const TanimUyesi& u, const QVariant& anahtar);

// The unique index refused a code (another workstation saved it first).
class KodTekrarHatasi : public std::runtime_error {
public:
    KodTekrarHatasi() : std::runtime_error("duplicate code") {}
};
// The row an edit updates is gone (another workstation deleted it) or, for a guarded edit,
// changed: `mesaj` is what the user reads.
class KayitYokHatasi : public std::runtime_error {
public:
    explicit KayitYokHatasi(const QString& mesaj = kp::db::DeletedRowMessage)
        : std::runtime_error("row missing"), mesaj(mesaj) {}
    QString mesaj;
};

// An edit changed the code of a record that another table names by it (the member's
// silRetMesaji is what the user reads).
class KodKullanimdaHatasi : public std::runtime_error {
public:
    KodKullanimdaHatasi() : std::runtime_error("code in use") {}
};

bool TekrarIhlali(const kp::db::DbError& e);

// Writes one record inside the caller's transaction. Mode 2 inserts every box's column and the
// member's new-row values; mode 1 updates only the boxes' columns of the row whose key is
// `eskiAnahtar` (so a changed code renames that row and no other). KULLANICI takes the login
// name. Texts are cut to their columns. An audited member writes its change list after the
// statement. Returns the row's key. Throws KodTekrarHatasi, KayitYokHatasi or DbError.
// An edit from a window passes `okunan` (the row as read, and the window's box values then):
// only the columns whose box changed are written, each while it still holds the value read
// (columns without a box — KULLANICI, values the member or window adds — go along uncompared);
// nothing changed writes nothing and no audit row; a column changed (or the row deleted) at
// another workstation throws KayitYokHatasi and sets `okunan->changedElsewhere`.
// An edit that changes the code (compared as codes compare, without case) asks the member's
// references again for the stored row, as the delete does: a code in use is never renamed,
// whatever the window found at F8 (KodKullanimdaHatasi, nothing written).
QVariant TanimYaz(TDMSTOK& dm, const TanimUyesi& u, int mod, QVariantMap degerler,
                  const QVariant& eskiAnahtar, kp::db::ShownRow* okunan = nullptr);

enum class SilmeSonucu { Silindi, Referansli, Yok, Degismis };
// Deletes the row unless a reference names it, inside the caller's transaction.
// A member with a dump writes it (`KayitDokumu`) after the DELETE. `okunan` is the row as the
// list read it (kp::db::currentRow): a row another workstation changed since is not deleted
// (Degismis); empty, only the key is compared. A row already gone gives Yok.
SilmeSonucu TanimSil(TDMSTOK& dm, const TanimUyesi& u, const QVariant& anahtar, const QVariantMap& okunan = {});
// The dump: each label followed by the value as text, every line ended by "\r\n".
QString TanimDokumu(const TanimUyesi& u, const QVariantMap& satir);

enum class KayitSonucu { Tamam, Tekrar, KodKullanimda, Hata };
// TanimYaz in its own scoped transaction (IslemYap): committed, or rolled back before any
// message. A duplicate refused by the unique index gives Tekrar, a code in use that the edit
// renamed KodKullanimda, both without a message (the window shows the member's own); other
// errors are shown and give Hata. `anahtar` gets the row's key.
KayitSonucu TanimKaydet(TDMSTOK& dm, const TanimUyesi& u, int mod, const QVariantMap& degerler,
                        const QVariant& eskiAnahtar, QVariant* anahtar = nullptr,
                        kp::db::ShownRow* okunan = nullptr);

// The description a card shows and stores for a board type: the ACIKLAMA of the PANTIPI row
// whose code is `pansiyon` (a setting may hold the code, "BB"), else the text as given.
QString PansiyonAciklamasi(kp::db::Connection& c, const QString& pansiyon);

// Occupancy of a room at its save: 'DOLU' when an in-house main row or companion names it,
// otherwise 'BOŞ'; an out-of-order room stays 'ARIZALI'.
QString OdaDurumuHesapla(kp::db::Connection& c, const QString& odaNo, const QString& eskiDurum);
