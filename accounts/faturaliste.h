// The invoice list "Fatura Listesi" with its two small dialogs "Kasa Değiştir" and
// "Tc Değiştir". It shows EFATURA rows on the data module's QEFATURA (lines on QEFATURAICI)
// and is opened in one of five ways (the openers below).
#pragma once

#include "platform/ui/list_window.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QMap>
#include <functional>

class QComboBox;
namespace kp::ui { class DateBox; }
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTableView;
class QWidget;
class TFEFaturaIsl;

namespace kp::db {
class DatasetModel;
}

class TFEFaturaListe : public kp::ui::ListWindow {
    Q_OBJECT
public:
    enum class Mod { Liste, Cari, Secici };
    explicit TFEFaturaListe(QWidget* parent = nullptr, Mod mod = Mod::Liste);
    ~TFEFaturaListe() override;

    Mod mod() const { return mod_; }
    // The invoice window that "Ünvan Aktar" writes into (picker mode).
    TFEFaturaIsl* hedef = nullptr;

    // Commands (each tests its right and its invoice itself).
    void Goster();
    void GonderildiYap();
    void TutarSifirla();
    void FaturaSil();
    void KasaDegistir();
    void TcDegistir();
    void Gonderilmeyenler();
    void TarihAraligi();
    void OnaysizFaturalar();
    void DetayliArama();
    void KasaTipiSec(const QString& kasa);
    void KasaOnayiTamam();
    void Onayla();
    void OnaysizYap();
    void ListeFiltrele();
    void UnvanAktar();
    void Yazdir();
    void ExcelAktar();

    qint64 SeciliId() const;
    // The batch listed by the last cash-desk click.
    QList<qint64> OnayPartisi() const { return parti_; }

    QTableView* Grid;                 // the grid's view
    kp::db::DatasetModel* Model;
    QWidget *PanelBaslik, *PanelArama, *PanelOnay;
    kp::ui::DateBox *DBAS, *DSON;
    QLineEdit *Edit1, *Edit2, *Edit3, *IdBitEdit, *txtIlkGiris, *TxtSonGiris, *txtaciklama;
    QListWidget* KasaTipleri;
    QLabel *lblsecenek, *LblBaslik;
    QMenu* Menu;

    // How the batch approval previews its result; set where the report engine is linked.
    static std::function<void(TFEFaturaListe&)>& OnayOnizleyici();

private:
    bool odakliSatir();
    bool serbest(int komut);
    void listele(const QString& kosul, const QList<std::pair<QString, QVariant>>& degerler, const QString& siralama,
                 bool ilk1500 = false);
    Mod mod_;
    QList<qint64> parti_;
};

// The five openers.
void FaturaListesiAc(QWidget* parent);                 // main window: nothing listed yet
void FaturaListesiGunluk(QWidget* parent);             // rack and folio: the program date's invoices
void FaturaListesiCari(QWidget* parent, const QString& cariKodu, const QString& unvan);
void FaturaListesiSecici(QWidget* parent, TFEFaturaIsl& hedef);   // "Eski Faturadan Ünvan Bul"

class TFKasaDegis : public QDialog {
    Q_OBJECT
public:
    TFKasaDegis(QWidget* parent, qint64 id, const QString& kasa);
    bool Kaydet();
    QLineEdit* KasaTipi;
    QComboBox* TXTKASA;
    QMap<QString, QVariant> okunan;   // the invoice as the list read it (column -> value)
private:
    qint64 id_;
};

class TFTcDegis : public QDialog {
    Q_OBJECT
public:
    TFTcDegis(QWidget* parent, qint64 id, const QString& tc, const QString& vkn, const QString& unvan);
    QMap<QString, QVariant> okunan;   // the invoice as the list read it (column -> value)
    bool Kaydet();
    bool PerakendeKaydet();
    bool TcKontrol();   // the new identity number's check on leaving its box
    QLineEdit *TXTESKITC, *TXTESKIVKN, *TXTESKIUNVAN, *TXTTcKimlikNo, *TXTVKN, *TXTYENIUNVAN;
protected:
    bool eventFilter(QObject* o, QEvent* e) override;
private:
    qint64 id_;
    bool kontrolde_ = false;
};
