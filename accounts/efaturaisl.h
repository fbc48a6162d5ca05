// The invoice window "Fatura İşlemleri": makes one invoice (new mode, "Yeni Kayıt") and shows
// saved ones (show mode). A caller creates it, sets the taxpayer kind, the handed-over amounts
// and the cash desks, calls B_YENIClick and FaturaBilgisiYaz, may write further boxes, shows it
// modally and frees it; the invoice list opens it on a saved invoice with FaturaGoster.
#pragma once

#include "accounts/fatura.h"
#include "platform/money/para.h"

#include <QDialog>
#include <QHash>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QTableWidget;
class QTabWidget;
class QWidget;
class QFrame;

namespace kp::db {
class Dataset;
class DatasetModel;
}

class TFEFaturaIsl : public QDialog {
    Q_OBJECT
public:
    explicit TFEFaturaIsl(QWidget* parent = nullptr);
    ~TFEFaturaIsl() override;

    // --- handed over by the caller before the window is shown --------------------------------
    bool AktarimVar = false;
    QString AktarimAciklama;
    kp::Para AktarimBrut, AktarimNet, AktarimKDV, AktarimTRZMOran, AktarimTRZMTutar;
    QString AktarimFolyoNo;
    // The department whose rates a started line takes ("01", the accommodation department,
    // unless a department's total is invoiced).
    QString AktarimDeptKodu = QStringLiteral("01");

    // Prepares a new invoice (program date, time, constants, empty lines).
    void B_YENIClick();
    // Proposes the next number of the kind in TXTEFatura, then writes the buyer values.
    void FaturaBilgisiYaz(const FaturaAlici& alici);
    // One line per person of the stay AktarimFolyoNo.
    void BtnIsimDoldurClick();
    // Loads the saved invoice and switches to show mode.
    void FaturaGoster(qint64 id);
    // "Mük. Sorgula": fills the buyer from the e-invoice client's answer.
    void btnEFaturaSorguClick();
    // "No Bul": the next number of the kind now shown.
    void AdvGlowButton1Click();
    // "F5 Kaydet"; true when an invoice was saved.
    bool Kaydet();
    void Yazdir();
    void Gonder();
    void RaporIndir();
    void SonFaturaNoGoster();
    void SatirSil();
    void CariListe();
    void EskiFaturadanUnvanBul();
    void Iptal();

    // The line grid's computations.
    void hesapla();            // the current row
    void ToplamHesapla();
    // Entering a cell of the line grid: marks the row and starts an empty line.
    void HucreGiris(int satir, int kolon);

    bool YeniMod() const;
    qint64 KayitId() const;
    QVector<FaturaSatiri> Satirlar() const;
    FaturaBasligi Baslik() const;
    // Writes the account (from the account list's pick) into the buyer boxes.
    void CariYaz(const FaturaAlici& alici);

    QLineEdit *TXTID, *txtFaturaNo, *txtMKODU, *TXTCARIKODU, *TXTFaturaTarih, *TXTSEVKTAR, *TXTSEVKSAAT,
        *TXTEFatura, *txtMukTipi, *TXTFaturaTipi, *txtUnvan, *txtAliciVKN, *txtVergiDairesi, *TXTAliciMail,
        *txtAdres, *TXTILCE, *TXTIL, *TXTCountryName, *TXTCountryCode, *TXTAdi, *TXTSoyadi, *TXTTcKimlikNo,
        *TXTUUID, *TXTETTN, *TXTGonderim, *TXTSenaryo, *TXTWebSite, *TXTIrsaliyeTarih, *TXTGRUPKODU,
        *TXTFOLYONO, *TXTMersisNo, *TXTHizmetNo, *TXTTicaretSicilNo, *TXTIrsaliyeNo, *TXTParaBirimiCode,
        *TXTParaBirimiName, *TXTKDV1Tutar, *TXTKDV8Tutar, *TXTKDV18Tutar, *TXTKDV0Tutar, *TXTKDV10Tutar,
        *TXTKDV20Tutar, *TXTToplam, *TXTIskontaOran, *TXTIskontaTutar, *TXTTRZMORAN, *TXTTRZMTUTAR,
        *TXTKDVTutar, *TXTGenelToplam, *TXTVergilerDahilToplam, *TXTACIKLAMA, *TXTYAZIYLATUTAR, *TXTNote;
    QComboBox *TXTKASA, *TXTAYIR;
    QCheckBox* cbEFatura;
    QRadioButton *RGKDVDahil, *RGKDVHaric;
    QLabel *PANELISMI, *TXTKULLANICI;
    QTableWidget* GRID;
    QTableView* RDBD;
    QWidget* PanelToplam;
    QPushButton *B_YENI, *BtnSatirSil, *BtnIptal, *BtnKaydet, *BtnGonder, *BtnRaporIndir, *BtnOnIzleme,
        *BtnKapat, *btnEFaturaSorgu, *Btn11, *Btn22, *BtnCariListe, *AdvGlowButton1, *BtnSonFatNo,
        *BtnFiyatHesapla, *BtnEskiFatura;

    // How the window prints a saved invoice and opens the account list; set where those
    // windows are linked (the report chooser, the account list), left empty otherwise.
    static std::function<void(TFEFaturaIsl&, const QString& faturaNo)>& Yazici();
    static std::function<void(TFEFaturaIsl&)>& CariListeAcici();
    // Shows a prepared new invoice modally (FaturaPenceresiGoster); tests replace it.
    static std::function<void(TFEFaturaIsl&)>& Gosterici();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void kur();
    void paraYaz(QLineEdit* kutu, const kp::Para& p);
    kp::Para hucrePara(int satir, int kolon) const;
    void hucreYaz(int satir, int kolon, const QString& metin);
    void hucreParaYaz(int satir, int kolon, const kp::Para& p);
    void satirYaz(int satir, const FaturaSatiri& s);
    FaturaSatiri satirOku(int satir) const;
    void izgaraTemizle();
    void aliciYaz(const FaturaAlici& a);
    FaturaAlici aliciOku() const;
    void kutuTerk(QLineEdit* kutu);
    bool kdvDahil() const;
    void calistir(const std::function<void()>& is);

    int satir_ = 0, kolon_ = 1;
    bool hesaplaniyor_ = false;
    bool kontrolde_ = false;
    bool kapatOnayli_ = false;
    QHash<QString, QLineEdit*> kutular_;
    void kutulariAc(bool acik);
    std::unique_ptr<kp::db::Dataset> satirlar_;
    kp::db::DatasetModel* satirModel_ = nullptr;
    QTabWidget* sayfalar_ = nullptr;
};

// Shows the saved invoice modally (the invoice list's "Göster").
// Shows an invoice window the caller has prepared, modally, through TFEFaturaIsl::Gosterici.
void FaturaPenceresiGoster(TFEFaturaIsl& f);
void FaturaGosterPencere(QWidget* parent, qint64 id);
