// TFKonFolyoListe: the folio window of one stay — the stay's figures and notes, its companions,
// its folio lines, the summary of invoiced, charged and received money with the balance, and
// the commands that post, refund, delete, charge rooms, transfer and print. It shows the data
// module's stay row `tcheckin` and the line query `QFolHesap`.
//
// The window keeps the number of the stay it was opened on, and every command acts on that
// number only, whatever another desk does to the list the window was opened from. Each read of
// the stay puts `tcheckin` back on it (TDMSTOK::ImleciKonaklamayaKoy): when the list's query no
// longer holds it (checked out, deleted, renamed out of the search) the cursor is opened on the
// stay alone — the header then shows the stay as stored, or empty boxes under its number when
// it is gone — and when the window closes the list gets its own query back.
#pragma once

#include "accounts/folyofatura.h"
#include "accounts/konaklama.h"
#include "hotel/dms.h"
#include "hotel/metingirisi.h"

#include <QDialog>
#include <functional>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTabWidget;
class QWidget;
namespace kp::ui {
class DataGrid;
}

// The room-note box of the folio window keeps the first 20 characters of its text.
inline constexpr int OdaNotuKutusuEn = 20;

class TFKonFolyoListe : public QDialog {
    Q_OBJECT
public:
    // Opens on the stay `konaklamaId`, or on tcheckin's current stay when it is 0; the cursor
    // is put on the stay when it stands elsewhere.
    explicit TFKonFolyoListe(QWidget* parent = nullptr, qint64 konaklamaId = 0);
    ~TFKonFolyoListe() override;

    // The mode is the caption; the checked-out mode disables and hides what may not run.
    void KipAyarla(FolyoKipi kip);
    FolyoKipi kip() const { return kip_; }
    // The stay the window was opened on.
    qint64 konaklamaId() const { return konaklamaId_; }

    // What opening reads once the window is built: the lines with the summary, and the header.
    void AcilisVerisiniOku();
    // Reopens QFolHesap on the stay's lines in date order; the summary follows every read.
    void SatirlariAc();
    // "Folyo Bakiye Göster": the lines read again, and the summary with them.
    void oxButton3Click();
    // Header text: name, arrival, nights, departure.
    void BilgiYaz();

    // Commands (also reached by their buttons, keys and menus).
    void HizliTahsilat(int komut);     // HizliKomut
    void BTNIADEClick();
    void BTNDETAYClick();
    void BTNSILClick();
    void OdaUcreti(int komut);         // OdaUcretiKomutu
    void FolyoHareketleriniAktar();
    // A note box (double-click; DUZELT, in-house mode only) and the invoice number by hand
    // ("F.NoYaz", "Fatura No Yaz"; DUZELT): the input box, then only that column and
    // DEGISIKLIK, while the column still holds what the window showed; a cancelled box writes
    // nothing, a column another desk changed meanwhile is refused and shown as it now stands.
    void NotDuzenle(const QString& kolon);
    void AdvGlowButton1Click();
    void FaturaNolekesilenfaturadan1Click();
    void BTNFISYAZClick();
    void oxButton18Click();
    void dxButton2Click();             // check-out (F9); closes the window when done
    void KonaklamaKartnzleme1Click();
    // The invoice commands: checks, question, the prepared invoice window, then the summary.
    void FaturaKomutu(FolyoFaturaKomutu komut);

    // The input box of the notes and the invoice number (the program's one-line input box,
    // MetinGirisi): caption, prompt, start value; nothing when cancelled. Tests replace it.
    static MetinSorusu& MetinSor;

    kp::ui::DataGrid* DBG = nullptr;        // folio lines
    kp::ui::DataGrid* DBGBeraber = nullptr; // companions
    QLabel* PanelBilgi = nullptr;
    QLabel* DBText23 = nullptr;             // stay number
    QLabel* LBakiye = nullptr;
    QLabel* PLNBAKIYE = nullptr;
    QLabel* curoda = nullptr;
    QLabel* curfat = nullptr;
    QLabel* gtoplam = nullptr;
    QLabel* pln_genel = nullptr;
    QLabel* pln_gtoplam = nullptr;
    QWidget* pln_notlar = nullptr;
    QWidget* pln_goster = nullptr;
    QWidget* Panel3 = nullptr;
    QPushButton* dxButton2 = nullptr;
    QAction* Odacretileme1 = nullptr;
    QAction* FolyoHareketleriniAktarmalemi1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void done(int r) override;

private:
    // A column of the stay as tcheckin last read it; empty when the cursor holds no row of it.
    QVariant deger(const QString& kolon) const;
    bool konaklamaOkundu() const;
    // The stay read again into tcheckin, and its boxes with it.
    void konaklamayiOku();
    QPushButton* dugme(QWidget* parent, const char* ad, const QString& yazi, std::function<void()> is);
    QLineEdit* notKutusu(const char* ad, const QString& kolon);
    void alanlariYaz();
    // The summary of the lines QFolHesap holds now and of the stay's other figures.
    void ozetYaz();
    void yenile();
    qint64 seciliSatir() const;
    FolyoFaturaKaynagi faturaKaynagi() const;
    // The stay's and its companions' invoice number with FATKESILDI "EVET" (right DUZELT).
    void faturaNoYaz(const QString& no);
    // The answer of a note or invoice-number box written over `okunan` (NotDuzenle).
    void kutuyuYaz(const QString& kolon, const std::optional<QString>& yeni, const QVariant& okunan);
    FolyoKipi kip_ = FolyoKipi::Konaklama;
    qint64 konaklamaId_ = 0;
    AcaninListesi acanListe_;   // tcheckin's query as the opener left it
    bool beraberiAcan_ = false;
    bool saatSutunu_ = false;
    QList<QPair<QLineEdit*, QString>> notlar_;
    QList<QPair<QLabel*, QString>> alanlar_;
};

// Opens the folio window of the data module's current stay (tcheckin) in the given mode,
// modally; the data module's line query is closed afterwards. A stay that has left (DURUM 'G'
// as stored now) opens in the checked-out mode, whichever mode the opener asks for.
void FolyoAc(QWidget* parent, FolyoKipi kip = FolyoKipi::Konaklama);
// Opens the folio window of the stay (tcheckin put on it when it stands elsewhere).
void FolyoAc(QWidget* parent, qint64 konaklamaId, FolyoKipi kip);
