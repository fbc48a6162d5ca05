// The monthly room chart as an in-memory model: every room a row, 31 day columns from a start
// date; each cell lists the bookings that hold the room that night with a one-character marker
// of their kind. One range read over the four booking tables fills it; nothing is written.
#pragma once

#include "platform/db/connection.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QDate>
#include <QString>
#include <QVector>
#include <array>

inline constexpr int AylikGunSayisi = 31;

// "Kayıt Filtreleme": which bookings the chart shows.
enum class AylikFiltre { Hepsi, Rezerv, Kalanlar, Gidenler, RezKal };
// "Açıklama Seç.": the text written after the marker.
enum class AylikAciklama { AdSoyadi, Uye, Uyruk };

// The marker of a booking row: '-' departed, '.' in house, '#' in house in a closed room,
// ':' reservation, '!' confirmed reservation, '+' reservation in a closed room; none otherwise.
QString HucreIsareti(const QString& durum, const QString& ayir, const QString& odaKapat);

// The colours of the chart, read from the indicator keys.
struct AylikRenkler {
    QColor cout{0xC9, 0xD1, 0x9A}, cin{0x80, 0x9D, 0xE1}, rez{0xFF, 0xDB, 0x91}, blokaj{0xFF, 0x80, 0x00},
        rezKapali{0xFF, 0x80, 0x00}, cinKapali{0xFF, 0x80, 0x00}, haftaIci{0xFD, 0xFC, 0xEA},
        haftaSonu{0xF7, 0xF5, 0xBB};
    // The colour of a cell by its first character; invalid when it keeps the column's colour.
    QColor hucre(const QString& metin) const;
};

class AylikOdaModeli : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Columns: 0 ODANO, 1 Odatip, 2 … 32 the days A1 … A31.
    static constexpr int IlkGun = 2;

    // Reads the rooms and the bookings of the 31 nights from `baslangic` and fills the cells.
    void doldur(kp::db::Connection& bag, const QDate& baslangic, AylikFiltre filtre, AylikAciklama aciklama);
    void renkleriAta(const AylikRenkler& r) { renkler_ = r; }

    QDate baslangic() const { return baslangic_; }
    // The date of day column `sutun` (2 … 32).
    QDate gunTarihi(int sutun) const { return baslangic_.addDays(sutun - IlkGun); }
    QString odaNo(int satir) const { return odalar_.at(satir).no; }
    QString odaTipi(int satir) const { return odalar_.at(satir).tip; }
    QString hucre(int satir, int sutun) const;
    // The booking number of the first booking written into the cell: the REZERVAS ID of a live
    // main row; 0 for a companion or a departed booking, or an empty cell.
    qint64 hucreKaydi(int satir, int sutun) const;

    // HucreKaydiBul: the booking to open from a cell for kind 'R' (a cell not beginning with an
    // in-house marker) or 'C' (one that does); 0 when the cell does not fit the kind, -1 when
    // it fits but belongs to a companion or a departed booking.
    qint64 hucreKaydiBul(int satir, int sutun, QChar tur) const;

    struct Menu {
        bool kartGoster = false, yeniKonaklama = false, yeniRezervasyon = false;
    };
    // Which pop-up entries a cell shows on the program date.
    Menu hucreMenusu(int satir, int sutun, const QDate& programTarihi) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

private:
    struct Oda {
        QString no, tip;
        std::array<QString, AylikGunSayisi> hucre;
        std::array<qint64, AylikGunSayisi> kayit{};   // first booking; -1 companion or departed
    };
    QVector<Oda> odalar_;
    QDate baslangic_;
    AylikRenkler renkler_;
};
