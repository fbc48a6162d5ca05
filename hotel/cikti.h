// Printing: the report chooser TFCIKTI, direct printing of a fixed template (RaporYazdir), the
// printer question (YaziciSor, TFYaziciSec) and the hand-over from a window to the templates.
//
// A window prints by describing what it hands over and calling one entry point:
//
//   RaporIstegi istek(QStringLiteral("OdaTanimLis"));
//   istek.liste(QStringLiteral("DBQODAOZELLIK"), dm.QODAOZELLIK, grid->gorunenSatirlar(),
//               grid->filtreMetni());           // the rows the grid shows, in its order
//   RaporSec(istek, this);                      // the chooser, modal
//
//   RaporIstegi beyan(QStringLiteral("BEYANNAMERESIM"));
//   beyan.kume(QStringLiteral("DBQREZ"), dm.QREZ).kume(...);
//   beyan.secenek.TOPLAM = toplam;              // RAPORSECENEK columns to set
//   YazdirVeyaSec(beyan, QStringLiteral("BEYANNAMERESIM.FR3"), this);   // YAZICIBUL "1": direct
//
// Templates see the data module's report names, "DBQRaporSecenek" (this program's hand-over
// row), "DMTBLBASLIK", "DBTBLBASLIK", "TTARIH", "DBTFIRMA" (the logged-in company's row), and
// the datasets of the request under their names, which win. The list's raw filter text goes,
// as the key's entry in RaporAnahtarlari() says, to RAPORSECENEK.ACIKLAMA and/or
// TBLBASLIK.secenek, unchanged. After the print every dataset is back on its row.
#pragma once

#include "platform/db/dataset.h"
#include "platform/money/para.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QVector>
#include <optional>

class QAbstractItemModel;
class QTableView;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kp::report { class Sources; class Document; }

// The columns of RAPORSECENEK a window sets for its print; those left empty keep their values.
struct RaporSecenekDegerleri {
    std::optional<QString> ACIKLAMA;     // set by liste()/filtre() from the raw filter text
    std::optional<QString> ACIKLAMA1;
    std::optional<QDate> TARIH1;
    std::optional<QDate> TARIH2;
    std::optional<kp::Para> TOPLAM;
    std::optional<kp::Para> TOPLAM1;
};

class RaporIstegi {
public:
    explicit RaporIstegi(const QString& anahtar = {});

    QString anahtar;                      // group key (RAPOR.ACIKLAMA)

    // A dataset the templates read under the name; it wins over a data-module dataset of that name.
    RaporIstegi& kume(const QString& raporAdi, kp::db::Dataset& ds);
    // The printed list: these rows of the dataset (its row numbers, in the grid's order) and the
    // grid's filter text exactly as typed.
    RaporIstegi& liste(const QString& raporAdi, kp::db::Dataset& ds, const QVector<int>& satirlar,
                       const QString& filtreMetni);
    // The columns the grid shows (field and caption, in its order) for the last list: the
    // default list templates print these.
    RaporIstegi& sutunlar(const QList<QPair<QString, QString>>& alanBaslik);
    // The filter text alone (a list printed whole, or a month's text).
    RaporIstegi& filtre(const QString& filtreMetni);

    RaporSecenekDegerleri secenek;        // RAPORSECENEK columns to set
    std::optional<QString> secenek1;      // TBLBASLIK.secenek, where the key's filter text does not go
    std::optional<QString> secenek2;      // TBLBASLIK.secenek2

    // The chooser's lines: ID + ": " + ACIKLAMA + ayirici + RAPOR (an empty separator leaves the
    // RAPOR part out), and its height per template and beyond.
    QString ayirici = QStringLiteral(" / ");
    bool raporAdiGoster = true;
    int ogeYuksekligi = 45;
    int ekYukseklik = 81;

    struct Kume {
        QString ad;
        QPointer<kp::db::Dataset> ds;
        std::optional<QVector<int>> satirlar;
        QList<QPair<QString, QString>> sutunlar;
    };
    QList<Kume> kumeler;
    std::optional<QString> filtreMetni;
};

// A list window that hands over more than its grid for its prints (a title, a period, totals it
// works out): the list print below asks the grid's window for them.
class RaporEkHazirlayici {
public:
    virtual ~RaporEkHazirlayici() = default;
    virtual void RaporEkle(RaporIstegi& istek) = 0;
};

namespace kp::ui { class DataGrid; }
// The name a printed list's dataset goes under for the key's templates: its data-module report
// name when the key reads that name, else the key's first registered name; a key without
// registered names takes the report name (or the dataset's own name).
QString ListeRaporAdi(const QString& anahtar, const kp::db::Dataset& ds);
// The print of a list window under its key: the rows its grid shows, in order, under the
// dataset's report name, with the grid's columns and filter line, and what its window adds.
void ListeYazdir(const QString& anahtar, kp::ui::DataGrid& grid);

// The visible rows of a view's model, in its order, as row numbers of the dataset beneath it
// (through any proxy models down to the DatasetModel).
QVector<int> GorunenSatirlar(const QAbstractItemModel& model);
// The visible columns of a view over a dataset, in their shown order: field name and header.
QList<QPair<QString, QString>> GorunenSutunlar(const QTableView& gorunum, const kp::db::Dataset& ds);

// Fills the hand-over (RAPORSECENEK row, TBLBASLIK) and gives the names the templates see.
// Used by the entry points below; the designer uses it for its live preview.
kp::report::Sources RaporKaynaklari(const RaporIstegi& istek);
void RaporSecenekYaz(const RaporIstegi& istek);
// After a print: the datasets opened for it are closed again.
void RaporKaynaklariKapat();

// The template file of a catalogue ID or a fixed name: rapor/<ad> of the program folder, else
// the template the program ships; empty when there is none.
QString SablonYolu(const QString& dosyaAdi);
// Loads and fills a template; the message ("Rapor şablonu bulunamadı: rapor/<ad>", ...) is
// shown and false returned when it cannot be used.
bool RaporHazirla(const QString& dosyaAdi, const RaporIstegi& istek, kp::report::Document& sonuc);

// The chooser for the request's key, shown modally.
void RaporSec(const RaporIstegi& istek, QWidget* parent = nullptr);
// Direct print of a fixed template on the printer remembered for it in section Yazicilar of the
// program INI (asked with YaziciSor when none is remembered or it is no longer installed).
// False when nothing was printed.
bool RaporYazdir(const QString& dosyaAdi, const RaporIstegi& istek);
// Preview of a fixed template ("17.fr3", "120.fr3").
void RaporOnIzle(const QString& dosyaAdi, const RaporIstegi& istek, QWidget* parent = nullptr);
// Record windows with a fixed template: RaporYazdir when the INI line YAZICIBUL is "1",
// otherwise the chooser for the key.
void YazdirVeyaSec(const RaporIstegi& istek, const QString& dosyaAdi, QWidget* parent = nullptr);

// The installed printers, and the printer question: a name, or "" when cancelled.
QStringList Yazicilar();
QString YaziciSor(QWidget* parent = nullptr);

// Printer dialog: header "Yazici Secimi", cmbYazici with the installed printers (the first
// preselected), "Yazdir" (disabled when there is none) and "Kapat".
class TFYaziciSec : public QDialog {
    Q_OBJECT
public:
    explicit TFYaziciSec(QWidget* parent = nullptr);
    QComboBox* cmbYazici;
    QPushButton* BtnYazdir;
    QPushButton* BtnKapat;
};

// The report chooser: caption "Çıktı Seçimi", P_BASLIK with the key, rapor_GRUP with one
// radio button per visible template of the key in SIRA order, "F12 Ön İzleme", "Tasarım Yap"
// (right RAPOR) and "Kapat".
class TFCIKTI : public QDialog {
    Q_OBJECT
public:
    explicit TFCIKTI(QWidget* parent = nullptr);
    ~TFCIKTI() override;

    // Lists the key's templates (bound, compared the Turkish way) and selects the first.
    void Hazirla(const RaporIstegi& istek);
    QStringList Ogeler() const;        // the lines as shown
    int SeciliId() const;              // the selected line's ID, 0 when none
    void OnIzleme();                   // "F12 Ön İzleme"
    void TasarimYap();                 // "Tasarım Yap"

    QLabel* P_BASLIK;
    QGroupBox* rapor_GRUP;
    QPushButton* BtnOnIzleme;
    QPushButton* BtnTasarim;
    QPushButton* BtnKapat;

private:
    RaporIstegi istek_;
    QList<QRadioButton*> ogeler_;
    QList<int> idler_;
};
