// A person found by the past-guest search, as the cards receive it, and the two ways the cards
// take one over: the main guest's cards (stay and reservation) and the companion cards. One
// table says which column goes into which box of each.
#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

class QWidget;
namespace kp::db { class Dataset; }

// The identity details of an earlier visit. The room, dates, rate and state are not handed on.
struct GecmisKisi {
    QString ADSOYADI, UYE, CINSIYET, TCKIMLIK, BABAADI, ANAADI, DOGUMYERI, IL, ILCE, CARIKODU,
        ADRES, TEL, UYRUK, KIMTURU, KIMSERINO, MEDHALI, PLAKA, BANDROLNO, MKODU, MESLEK, MAIL, NOTE;
    QDate DOGTAR;
};
// The current row of the search's dataset; CINSIYET keeps only its first character.
GecmisKisi GecmisKisiOku(const kp::db::Dataset& ds);

enum class KartTuru { Misafir, Yakin };   // stay/reservation card; companion card

// One row of the copy table: the column, the box of the main guest's cards and the box of the
// companion cards (empty: not copied there), and the place in the companion cards' order.
struct KisiAktarimi {
    QString kolon;
    QString misafirKutusu;
    QString yakinKutusu;
    int yakinSirasi;
};
const QList<KisiAktarimi>& KisiAktarimTablosu();

// The card's boxes by the column they take (KisiAktarimi::kolon): the card fills it from its
// own members; a column it leaves out is skipped.
using KisiKutulari = QHash<QString, QWidget*>;

// Writes the person into the card's boxes: line edits take the text, combo boxes their text,
// date boxes the date.
void KisiyiKartaYaz(const GecmisKisi& kisi, const KisiKutulari& kutular, KartTuru tur);
