// The report catalogue editor TFRaporDuzenle and its template designer TFRaporTasarim.
//
// The editor lists RAPOR rows (QCIKTI) of one group key, or all of them after "Tüm Liste",
// edited in place in its grid; its buttons add, edit, hide, copy and delete rows, each behind
// its right. A filter typed in its grid stays in the editor: it is cleared when the editor goes.
// The designer shows a template's source beside a live preview of the print the chooser was
// opened for, names a broken line and keeps the last good preview, and saves the template
// atomically into the program folder's rapor/ (which wins over the shipped one).
#pragma once

#include "platform/ui/list_window.h"
#include "hotel/cikti.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPrintPreviewWidget;
class QPushButton;
class QTimer;
class QPrinter;

namespace kp::report { class Document; }

// The next free report ID, and the next SIRA of a group (its highest + 1; 1 for a new group,
// the key compared the Turkish way).
int SonrakiRaporId(kp::db::Connection& c);
int SonrakiRaporSirasi(kp::db::Connection& c, const QString& anahtar);
// The text a new template of a catalogue ID starts from: the shipped template of the ID's key
// (the first of the catalogue with that key), else a plain page with a title.
QString VarsayilanSablonMetni(const QString& anahtar);
// Writes rapor/<dosyaAdi> in the program folder atomically; false with the reason in *hata.
bool SablonKaydet(const QString& dosyaAdi, const QString& metin, QString* hata = nullptr);

class TFRaporDuzenle : public kp::ui::ListWindow {
    Q_OBJECT
public:
    explicit TFRaporDuzenle(QWidget* parent = nullptr);
    ~TFRaporDuzenle() override;

    // The group of the chooser: its rows (QCIKTI as the chooser left it) and its key in P_ISIM;
    // the print the designer previews.
    void Hazirla(const QString& anahtar, const RaporIstegi& istek);

    void TasarimYap();     // "Tasarım Yap" (DUZELT)
    void YeniKayit();      // "Yeni Kayıt" (EKLE)
    void Kaydet();         // "Kaydet"
    void Duzelt();         // "Düzelt" (DUZELT)
    void Sil();            // "Sil" (SIL)
    void Goster();         // "Göster": hides the row from the chooser
    void Cogalt();         // "Çoğalt" (EKLE)
    void TumListe();       // "Tüm Liste"
    void Iptal();          // "İptal" (SIL)
    void ExcelGonder();    // "Excel Gönder"

    // The text question ("Rapor Adını Girin", "Adı : ", prefilled); nothing when cancelled.
    // Tests put a stand-in in place.
    using MetinSorusu = std::function<std::optional<QString>(const QString& baslik, const QString& soru,
                                                             const QString& deger)>;
    static MetinSorusu& MetinSorucu();

    QLabel* P_ISIM;
    QPushButton* BtnTasarim;
    QPushButton* BtnKapat;
    QPushButton* BtnYeni;
    QPushButton* BtnKaydet;
    QPushButton* BtnDuzelt;
    QPushButton* BtnSil;
    QPushButton* BtnGoster;
    QPushButton* BtnCogalt;
    QPushButton* BtnTumListe;
    QPushButton* BtnIptal;
    QPushButton* BtnExcel;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool duzenleniyor() const;
    std::optional<QString> sor(const QString& deger) const;
    RaporIstegi istek_;
    int eskiId_ = 0;
};

class TFRaporTasarim : public QDialog {
    Q_OBJECT
public:
    // Opens rapor/<id>.fr3 (the program folder's, else the shipped one, else the key's default).
    TFRaporTasarim(int id, const QString& anahtar, const RaporIstegi& istek, QWidget* parent = nullptr);
    ~TFRaporTasarim() override;

    // Fills the template with the print's data now (the editor does it shortly after typing stops).
    void Yenile();
    bool Kaydet();
    // The pages of the last good preview, and the error of the text as it is ("" when none).
    QStringList OnizlemeSayfalari() const;
    QString Hata() const;
    QString DosyaAdi() const { return dosya_; }

    QPlainTextEdit* Kaynak;
    QPrintPreviewWidget* Onizleme;
    QLabel* LblHata;
    QPushButton* BtnKaydet;
    QPushButton* BtnKapat;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void ciz(QPrinter* yazici);
    QString dosya_;
    RaporIstegi istek_;
    QTimer* zamanlayici_;
    std::unique_ptr<kp::report::Document> belge_;
    QString hata_;
    QString kayitli_;
};
