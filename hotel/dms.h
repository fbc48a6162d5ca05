// The shared data module: the datasets that several screens share, under the names the screens
// use, and the small services every screen calls (running a statement, reopening a list query,
// the one transaction of the hotel connection, messages, requery-and-relocate, parameters,
// column lists, spreadsheet export, INI reads, settings and the audit log).
//
// One instance, DMSTOK, created after the main window with the main window's two connections:
// `bag` (the hotel database) and `qsirket` (the directory database). The module does not own
// the connections.
#pragma once

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/params.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QAbstractItemModel;
class QTableView;

// How the hotel's grids and printed lists show columns kept in a way of their own: times of
// day (SAAT, TSAAT, SEVKSAAT) as "HH:mm:ss" and, where asked, the unit price FIYAT with the
// four decimals it is kept with. Every other amount shows as money with two decimals.
inline const QString DortHaneliFiyatBicimi = QStringLiteral("#,##0.0000");
void GosterimBicimleri(kp::db::Dataset& ds, bool dortHaneliFiyat = false);

// A guest's nationality as the prints show it, beside the code UYRUK the guest rows keep: the
// country's name (UYRUK.ULKE of that code), or the code itself where the nationality table has
// no row for it (TDMSTOK::UyrukAdiEkle gives a dataset the field).
inline const QString UyrukAdiAlani = QStringLiteral("UYRUKADI");

class TDMSTOK : public QObject {
    Q_OBJECT
public:
    TDMSTOK(kp::db::Connection* bag, kp::db::Connection* qsirket, QObject* parent = nullptr);
    ~TDMSTOK() override;

    kp::db::Connection* bag;       // hotel database
    kp::db::Connection* qsirket;   // directory database

    // --- shared datasets (hotel connection unless noted) --------------------------------------
    kp::db::Dataset q;             // scratch query of SorguCalistir; also the stored row an edit compares against
    kp::db::Dataset Q2;            // scratch query of SorguCalistir2
    kp::db::Dataset Q1;            // settings and small printouts
    kp::db::Dataset QKAYITEKLE;    // the parameterised INSERT/UPDATE of record windows
    kp::db::Dataset QKAYITGOSTER;  // one record by key for show mode
    kp::db::Dataset tcheckin;      // the current reservation or stay (REZERVAS)
    kp::db::Dataset Qberaber;      // companions of tcheckin's row (RFNO = tcheckin.ID)
    kp::db::Dataset QGELIRSATIS;   // extra items of tcheckin's row (RFNO = tcheckin.ID)
    kp::db::Dataset QFolyoIsl2;    // folio-line posting; lookups DEPTADI, DEPTTUR, GELIRGRUP
    kp::db::Dataset QFolHesap;     // one stay's folio with department and income names
    kp::db::Dataset tRecId;        // receipt-number counter RECID (one row)
    kp::db::Dataset QDEPART;       // departments
    kp::db::Dataset TGELIRGRUP;    // income items (lookup source)
    kp::db::Dataset TUYRUK;        // nationalities (lookup source of UYRUKADI)
    kp::db::Dataset QREZ;          // one guest row for templates
    kp::db::Dataset QBERCARI;      // companions of QREZ's row
    kp::db::Dataset QYBERE;
    kp::db::Dataset QYFAT;
    kp::db::Dataset QYFATICI;
    kp::db::Dataset QEFATURA;
    kp::db::Dataset QEFATURAICI;   // lines of QEFATURA's invoice (FATURANO)
    kp::db::Dataset QKONBAK;       // in-house stays with their folio balance
    kp::db::Dataset QIPTAL;
    kp::db::Dataset QKaraLis;
    kp::db::Dataset QODAOZELLIK;
    kp::db::Dataset QODALAR;
    kp::db::Dataset QODAIS;
    kp::db::Dataset QODATIPI;
    kp::db::Dataset Tkonaktipi;
    kp::db::Dataset TPANTIPI;
    kp::db::Dataset QTEMPERSONEL;
    kp::db::Dataset QGELIR;
    kp::db::Dataset QOdaKonFiyat;
    kp::db::Dataset QODTIPFIYAT;
    kp::db::Dataset QMisafir;
    kp::db::Dataset QYENICARI;
    kp::db::Dataset QYCARI;
    kp::db::Dataset QCARI;
    kp::db::Dataset QCHAR;         // account postings with the title CARIUNVAN
    kp::db::Dataset QTumKayit;     // past-guest search (GecmisMisafirAc)
    kp::db::Dataset QResimRez;
    kp::db::Dataset QFOLYO;
    kp::db::Dataset qf_tumu;
    kp::db::Dataset QODADEGIS;
    kp::db::Dataset QGIDEN;
    kp::db::Dataset TGIDENBERABER; // companions of QGIDEN's row (RFNO = QGIDEN.ID)
    kp::db::Dataset tFolyoArv;     // archived folio of QGIDEN's row (FOLYONO = QGIDEN.ID)
    kp::db::Dataset QLOGLISTE;
    kp::db::Dataset QLOGEKLE;
    kp::db::Dataset TAyar;         // settings grid: AYAR rows of module HOTEL
    kp::db::Dataset QCIKTI;        // report catalogue
    kp::db::Dataset QRaporSecenek; // this program's RAPORSECENEK row handed to templates (OTURUM)
    kp::db::Dataset TBLBASLIK;     // in-memory: secenek, secenek2 (grid filter text for templates)
    kp::db::Dataset VirtualTable1; // in-memory month header: day fields "1".."31", AYveYIL, yataksay
    kp::db::Dataset QGUNSONU;
    kp::db::Dataset QDG;
    kp::db::Dataset QHOUSE;
    kp::db::Dataset QSorgu;
    kp::db::Dataset EQ;
    kp::db::Dataset QRACKYAZ;
    kp::db::Dataset qft_tumu;
    kp::db::Dataset QFAT;
    kp::db::Dataset QFOLYOYAZ;
    kp::db::Dataset QODATAH;
    kp::db::Dataset QRGRUP;
    kp::db::Dataset QYRapor;
    // only report templates read these
    kp::db::Dataset QOKISITOP;
    kp::db::Dataset QFOLYOARV;
    kp::db::Dataset Ttopla;
    kp::db::Dataset Ttoplaber;
    kp::db::Dataset QFolyoArvKasa;
    // directory connection
    kp::db::Dataset qkullanici;
    kp::db::Dataset TFIRMA;

    // Gives a dataset of guest rows the field UYRUKADI (UyrukAdiAlani) beside its UYRUK, which
    // keeps the code. The nationality table is read when the first such dataset opens. The
    // data module's print datasets of guests (QREZ, QYBERE, QYRapor) have it from the start.
    void UyrukAdiEkle(kp::db::Dataset& ds);

    // --- registry for the report engine -------------------------------------------------------
    // Dataset name -> the name report templates use ("tcheckin" -> "DBtcheckin"); datasets
    // without a report name are not listed.
    const QMap<QString, QString>& RaporAdlari() const { return raporAdlari_; }
    // A dataset by its name or by its report name (without case); nullptr when unknown.
    kp::db::Dataset* VeriKumesi(const QString& ad) const;
    kp::db::Dataset* RaporVeriKumesi(const QString& raporAdi) const;
    // Every dataset with its name, in declaration order.
    QList<QPair<QString, kp::db::Dataset*>> VeriKumeleri() const { return kumeler_; }

    // --- statements ---------------------------------------------------------------------------
    // Closes q (Q2) and runs the text: opened when its first six characters, upper-cased, are
    // "SELECT", executed otherwise (a text starting with a blank, bracket or comment is
    // executed). Values go through the params. A database error reaches the caller (DbError).
    void SorguCalistir(const QString& sql, const kp::db::Params& parametreler = {});
    void SorguCalistir2(const QString& sql, const kp::db::Params& parametreler = {});

    // Reopens the dataset as SELECT * FROM <tablo> [WHERE <kosul>] [ORDER BY <siralama>]; the
    // condition holds placeholders whose values come in the params. The table must be a plain
    // identifier and the ordering a list of plain column names, each optionally ASC or DESC;
    // anything else is refused with DbError. TabloAcIlk reads at most 1500 rows.
    void TabloAc(kp::db::Dataset& ds, const QString& tablo, const QString& kosul,
                 const kp::db::Params& parametreler, const QString& siralama);
    void TabloAc(kp::db::Dataset& ds, const QString& tablo, const QString& kosul = {},
                 const QString& siralama = {});
    void TabloAcIlk(kp::db::Dataset& ds, const QString& tablo, const QString& kosul,
                    const kp::db::Params& parametreler, const QString& siralama);
    void TabloAcIlk(kp::db::Dataset& ds, const QString& tablo, const QString& kosul = {},
                    const QString& siralama = {});
    static constexpr int IlkSatirSayisi = 1500;

    // --- transactions ---------------------------------------------------------------------------
    // The one transaction of `bag`, never nested: 0 begins one when none is open, 1 commits an
    // open one, 2 rolls an open one back; anything else does nothing. Kept for the screens that
    // drive it step by step.
    void IslemYonet(int tur);

    // Runs a write operation in a scoped transaction on `bag`: committed when the work returns,
    // rolled back when it throws — before the error is shown with Uyari. A kp::db::Abort rolls
    // back without a message. Joining an open transaction (IslemYonet(0) before) is allowed: an
    // error then rolls that one back too. Returns true when the work was committed.
    bool IslemYap(const std::function<void()>& is);
    // The same on another connection (the directory's `qsirket`).
    bool IslemYap(kp::db::Connection& baglanti, const std::function<void()>& is);
    // IslemYap of work that may wait for a row another workstation holds: the window keeps
    // painting under the wait cursor while it waits (kp::ui::runWaitingForLocks), and the work,
    // rolled back each time it meets the lock, runs again; after the lock timeout the
    // workstation message is shown and false returned.
    bool IslemYapBekleyerek(const std::function<void()>& is);

    // --- messages ---------------------------------------------------------------------------
    void Uyari(const QString& mesaj);                     // "Uyarı" box, one button "Tamam"
    bool Onay(const QString& soru);                       // "Evet"/"Hayır"; true on "Evet"
    int Sor(const QString& soru, const QString& birinci, const QString& ikinci, bool ucuncuAcik);

    // --- datasets -------------------------------------------------------------------------------
    // Requery, then locate the first row whose field equals the value; when none does, the
    // first row stays current.
    void YenileGit(kp::db::Dataset& ds, const QString& alan, const QVariant& deger);
    // Remember the current row's integer key, requery, come back to it.
    void YenileKonumla(kp::db::Dataset& ds, const QString& alan);
    // Puts the stay cursor tcheckin on the stay as stored now: its rows are read again and the
    // cursor stays on the stay; when they no longer hold it (another desk checked it out,
    // deleted it or changed what the list selects by) the cursor is opened on the stay alone,
    // with no filter row of a list hiding it, and holds no row when the stay is gone. It is
    // never left on another stay. False when the stay is gone.
    bool ImleciKonaklamayaKoy(qint64 id);
    // The stay tcheckin stands opened on alone, as ImleciKonaklamayaKoy and the cards open it;
    // 0 when it is closed or holds a list's query.
    qint64 ImlecinYalnizKonaklamasi();
    // The query a dataset stands on, to read it again later: a window that had to open the stay
    // cursor on its stay alone gives the list it was opened from its own rows back (AcaninListesi).
    struct SorguDurumu {
        bool acik = false;
        QString sql;
        kp::db::Params parametreler;
        bool suzgecli = false;   // the list's filter row applied
        bool ayni(kp::db::Dataset& ds) const;
    };
    static SorguDurumu SorguDurumuAl(kp::db::Dataset& ds);
    // Opens the dataset on that query again (filter row as it was) and on the row whose field
    // holds the value; the first row when none does.
    void SorguyaDon(kp::db::Dataset& ds, const SorguDurumu& s, const QString& alan, const QVariant& deger);
    // Sets every occurrence of the parameter; ParametreTarih binds the date part.
    void ParametreAta(kp::db::Dataset& ds, const QString& ad, const QVariant& deger);
    void ParametreTarih(kp::db::Dataset& ds, const QString& ad, const QDateTime& deger);
    void ParametreTarih(kp::db::Dataset& ds, const QString& ad, const QDate& deger);
    // Appends the column's text of every row of the table, ordered by `siralama` when given.
    // Column, table and ordering are plain identifiers; anything else is refused (DbError).
    void KolonDoldur(QStringList& liste, const QString& tablo, const QString& kolon,
                     const QString& siralama);

    // --- spreadsheet export ---------------------------------------------------------------------
    // Asks for a file ("XLSX Dosyasi (*.xlsx)") and writes every row of the view's model with
    // the view's visible columns; a cancelled dialog does nothing. An export failure is shown
    // with Uyari. Returns true when a file was written.
    bool ExceleAktar(const QTableView& gorunum);
    bool ExceleAktar(const QAbstractItemModel& model);

    // --- INI reads (see yardimci.h) -------------------------------------------------------------
    QString IniDosyaOku(const QString& dosya, const QString& bolum, const QString& anahtar,
                        const QString& varsayilan);
    QString AdliIniOku(const QString& dosyaAdi, const QString& bolum, const QString& anahtar,
                       const QString& varsayilan);
    QString ProgramIniOku(const QString& bolum, const QString& anahtar, const QString& varsayilan);
    QString ProgramIniDeger(const QString& bolum, const QString& anahtar, const QString& varsayilan);
    QString TersCevir(const QString& metin);

    // --- past-guest search ----------------------------------------------------------------------
    // Up to 200 rows from each of GIDEN, BERABER, REZERVAS and GIDENBERABER whose name (Turkish
    // case-insensitive) starts like :adi or whose TCKIMLIK starts like :TC (both LIKE patterns
    // ending in '%', escaped, ESCAPE '\'); a parameter without a value matches nothing. The ID
    // carries the table in its last digit: 1 GIDEN, 2 BERABER, 3 REZERVAS, 4 GIDENBERABER.
    static QString GecmisMisafirArama();
    // Opens QTumKayit with that search; an empty name or number searches nothing by it.
    void GecmisMisafirAc(const QString& adi, const QString& tc);

    // --- room, folio and identity services (dms_konak.cpp) ---------------------------------
    // True when no other booking (nor its companions) holds the room on any night of
    // [ilk, son): rows 'R'/'C', half-open nights; the own booking and its companions are left out.
    bool OdaCakismaKontrol(const QString& odaNo, qint64 kendiNo, const QDate& ilk, const QDate& son);
    // Posts tonight's room charge of tcheckin's current stay: the line, its receipt number
    // (taken atomically) and the stay's AYIR 'O' in one transaction, all rolled back on any
    // error. Returns true when posted.
    bool ODAFIYATINIBAS();
    // Opens QFolyoIsl2 on one stay's folio lines.
    void FolyoIsl2Ac(qint64 folyoNo);
    void TemizlikDurumuYaz(const QString& odaNo, const QString& durum);

    // --- settings and audit log (ayar.cpp) ------------------------------------------------------
    // The key's stored value; a missing key is stored with the default first (the first reader
    // fixes the value). Section, module and key compare Turkish case-insensitively, so two
    // spellings are one key. A stored empty value is returned as it is.
    QString AyarOku(const QString& bolum, const QString& ayar, const QString& varsayilan);
    // Stores the value (updates the key, or inserts it).
    void AyarYaz(const QString& bolum, const QString& ayar, const QString& deger);
    // Inserts one LOG row stamped with the computer's date and time (not the program date).
    void LogYaz(const QString& kayitNo, const QString& islem, const QString& tablo,
                const QString& kullanici, const QString& degisiklik);
    // True when the setting LogKaydet (default "1") is "1".
    bool LogKaydetAcik();
    // LogYaz only when LogKaydetAcik(); returns true when a row was written.
    bool LogYazAciksa(const QString& kayitNo, const QString& islem, const QString& tablo,
                      const QString& kullanici, const QString& degisiklik);
    // The clock of LogYaz (tests set a fixed moment).
    std::function<QDateTime()> Saat = [] { return QDateTime::currentDateTime(); };

private:
    void konakOlaylariniBagla();
    void kaydet(kp::db::Dataset& ds, const QString& ad, const QString& raporAdi,
                const QString& sql);
    void calistir(kp::db::Dataset& ds, const QString& sql, const kp::db::Params& p);
    void tabloAc(kp::db::Dataset& ds, const QString& tablo, const QString& kosul,
                 const kp::db::Params& p, const QString& siralama, int sinir);

    QMap<QString, QString> raporAdlari_;
    QList<QPair<QString, kp::db::Dataset*>> kumeler_;
};

// The one data module of the program (set by its constructor, cleared by its destructor).
extern TDMSTOK* DMSTOK;

// The stay cursor's query as the opener of a window that shows one booking left it (the folio
// window, the reservation and stay cards over the list they were opened from). When the window
// had to open tcheckin on its booking alone (ImleciKonaklamayaKoy: the list's query no longer
// holds it, another desk renamed it out of the search, say), giving back reads the list's own
// query again, on that booking when the query holds it, else on its first row: the list shows
// its own search again, not that one booking. Only while the cursor still stands on a booking
// alone: a command that read a list again itself (the check-out reads the stays in house) leaves
// it as it made it. Given back once: by the window as it closes, or by the holder as it is
// destroyed, where a failed read leaves the cursor where it stands.
class AcaninListesi {
public:
    AcaninListesi();   // tcheckin's query now
    ~AcaninListesi();
    AcaninListesi(const AcaninListesi&) = delete;
    AcaninListesi& operator=(const AcaninListesi&) = delete;
    void GeriVer();

private:
    QPointer<TDMSTOK> dm_;
    TDMSTOK::SorguDurumu sorgu_;
    bool verildi_ = false;
};

// True when the text is a plain SQL identifier (letters, digits, '_', not starting with a digit).
bool DuzTanimlayici(const QString& ad);
