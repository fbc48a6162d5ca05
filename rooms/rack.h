// The room rack's card table: one card per room with its occupancy, cleanliness and up to five
// occupant lines for the program date. Built without a window (RackOlustur), so tests and the
// benchmark run the same code as the screen.
#pragma once

#include "platform/db/connection.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QDate>
#include <QSortFilterProxyModel>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <functional>
#include <optional>

// One occupant line of a card: the booking it opens and the state its style comes from.
struct RackSatiri {
    qint64 no = 0;            // REZERVAS.ID of the main booking (a companion's RFNO)
    bool beraber = false;     // a companion's line
    bool rezOnaysiz = false;  // arrival not confirmed ("R: ")
    bool rezOnayli = false;   // confirmed arrival ("R/ ")
    bool cikis = false;       // leaves on the program date ("C/: ")
};

// One record of TBL.
struct RackKarti {
    QString ODANO;
    int YATAKSAY = 0;
    QString DURUM;
    QString OTIPNO;
    std::array<QString, 5> YATAK;
    QString UYE;
    QString GRUP;
    QDate CIKIS;
    QString BINA;
    std::array<QString, 5> ISIM;
    std::array<QString, 5> ODANOTU;
    std::array<QString, 5> MESAJ;
    QString KIRLI;
    QString TARIH;
    QString MANZARA;
    std::array<RackSatiri, 5> satir;
    int satirSayisi = 0;      // occupant lines filled (0 to 5)
};

// One occupant row as read: a main row (REZERVAS) or a companion (BERABER).
struct RackKonuk {
    qint64 no = 0;            // ID of a main row, RFNO of a companion
    bool beraber = false;
    QString adSoyadi, uye, durum, ayir, odaNotu, mesaj;
    QDate giris, cikis;
};

// The occupant line: number, "C/: " when leaving on the program date, "R: " for an arrival not
// confirmed (AYIR '0' or no value, every companion), "R/ " for a confirmed one, the name, and
// with `tarihGoster` the arrival and departure dates. The blanks between the markers stay
// when a marker is empty.
QString YatakSatiri(const RackKonuk& k, const QDate& programTarihi, bool tarihGoster);
RackSatiri YatakDurumu(const RackKonuk& k, const QDate& programTarihi);

// The build: the occupancy rebuild (full form), one read of the rooms and one of the occupants
// (in-house rows and arrivals of the program date), grouped by room in one pass. Rows beyond the
// fifth of a room are not shown; main rows come before companions.
QVector<RackKarti> RackOlustur(kp::db::Connection& bag, const QDate& programTarihi, bool tarihGoster);

// The workstation switches of the rack (executable's INI file), read once per build.
struct RackAyarlari {
    bool tarihGoster = true;   // RackTarihGoster
    bool yenile = false;       // RACKYENILE
    int hucreEn = 200;         // YeniRack-HucreEn
    int yatakSayisi = 5;       // YeniRack-YatakSayisi, 2 to 5
};
RackAyarlari RackAyarlariOku();

// The refresh interval in seconds from the setting "Rack yenileme suresi" (section HOTEL): a
// whole number kept within 5 to 3600. A text that is not a whole number is written back as
// "20" and gives nothing: the timer keeps the interval it had.
std::optional<int> RackYenilemeSuresi();

// --- card styles ----------------------------------------------------------------------------
enum class RackStil { Yok, DOLU, REZ, CIK, KIRLI, ARIZA, MANZARA, BLOKAJ, DOLUNOT };

// The style of the room number: occupied, then a room note on the first booking, then out of
// order (DURUM 'ARIZALI', or a cleanliness 'ARIZA' written elsewhere); the last that holds wins.
RackStil OdaNoStili(const RackKarti& k);
RackStil OdaTipiStili(const RackKarti& k);
RackStil ManzaraStili(const RackKarti& k);
// The background of occupant line n (0-based) from the line's state: unconfirmed arrival,
// confirmed arrival, leaving today (last wins). `mesajVar` tells that the line's booking
// carries a room message (bold fuchsia text over that background).
RackStil SatirStili(const RackKarti& k, int n, bool* mesajVar = nullptr);

// --- the booking behind a line ----------------------------------------------------------------
// The booking number at the start of an occupant line (the text before its first blank), or
// nothing when the line does not begin with a whole number.
std::optional<qint64> SatirKayitNo(const QString& satir);
struct RackKayit {
    qint64 id = 0;
    QString durum;
};
// Reads the booking by its number only; nothing when it is gone (another workstation cancelled
// or moved it since the build).
std::optional<RackKayit> RackKayitBul(kp::db::Connection& bag, qint64 id);

// True when the room is not shared (SAHIBI 'P') and an in-house main row or companion is in it:
// a new booking then opens without a room.
bool OdaOrtakDegilDolu(kp::db::Connection& bag, const QString& odaNo);

// --- the card table as a model ----------------------------------------------------------------
// TBL: one row per card, the fields as columns in their order. Also the printed dataset "Qtbl".
class RackTablosu : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    static const QStringList& Alanlar();
    void kartlariAta(QVector<RackKarti> kartlar);
    const QVector<RackKarti>& kartlar() const { return kartlar_; }
    const RackKarti& kart(int satir) const { return kartlar_.at(satir); }
    static QVariant alanDegeri(const RackKarti& k, int alan);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

private:
    QVector<RackKarti> kartlar_;
};

// The view filter of the rack: one condition at a time (room type tab, room number, name,
// occupancy or cleanliness), kept on the client.
class RackFiltresi : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    using Kosul = std::function<bool(const RackKarti&)>;
    void kosulAta(Kosul kosul, QString aciklama = {});
    void temizle() { kosulAta({}); }
    bool etkin() const { return bool(kosul_); }
    // The condition in force as a readable line ("DURUM = 'DOLU'"); empty without one.
    QString aciklama() const { return aciklama_; }
    // The cards the view shows, in its order.
    QVector<RackKarti> gorunenKartlar() const;

    static Kosul OdaNoIle(const QString& metin);      // room numbers beginning with the text
    static Kosul AdIle(const QString& metin);         // any occupant line holding the text
    static Kosul AlanEsit(QString RackKarti::*alan, const QString& deger);

Q_SIGNALS:
    // The condition was set or cleared.
    void kosulDegisti();

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override;

private:
    Kosul kosul_;
    QString aciklama_;
};
