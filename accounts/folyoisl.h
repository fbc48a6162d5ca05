// TFFolyoIsl ("Folyo İşlemleri"): the dialog in which one folio line is entered, shown or
// changed. The opener creates it, prepares it (DepartmanListele, KonaklamaBilgisiYaz, YeniIslem
// or IslemGoster), fills its presets, shows it modally and frees it.
#pragma once

#include "accounts/folyoislem.h"
#include "platform/money/para.h"
#include "platform/ui/record_window.h"

#include <QDate>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
namespace kp::ui { class MoneyBox; }
class QPushButton;

class TFFolyoIsl : public kp::ui::RecordWindow {
    Q_OBJECT
public:
    explicit TFFolyoIsl(QWidget* parent = nullptr);

    // Starts a new line: mode 2, a receipt number from the counter, the program date, the time
    // and the login name.
    void YeniIslem();
    // Copies the data module's current stay (tcheckin), or the stay given, into the dialog.
    void KonaklamaBilgisiYaz();
    void KonaklamaBilgisiYaz(const KonaklamaBilgisi& k);
    // The stay's payer ("ACENTA" or "SAHIS"): "Acenta Hesabı" works only for an agency stay. A
    // caller that fills the stay's boxes itself (the folio's detail view) hands it over here.
    void OdeyenYaz(const QString& odeyen);
    // Lists the departments (all, or those of the operation type) and selects the code: the name
    // box shows the code's own department, added to the list when it is of another kind, and
    // is empty when no department has the code.
    void DepartmanListele(const QString& kodu, const QString& islemTuru);
    // Loads a stored line for showing (mode 0).
    void IslemGoster(qint64 id);
    // The balance of the stay TXTREZID with the dialog's labels.
    void BTNBAKIYE();
    // The detail view of a checked-out folio: no edit.
    void DuzeltmeKapat();

    // Saves ("Kaydet" keeps the dialog open in show mode, "F5 Kaydet Kapat" closes it).
    bool Kaydet(bool kapat);

    QLineEdit* TXTREZID;
    QLineEdit* TXTID;
    QLabel* PNLODANO;
    QLineEdit* TXTADSOYADI;
    QLabel* LBakiye;
    QLabel* PLNBAKIYE;
    QLineEdit* TXTDEPT;
    QComboBox* CBDEPTADI;
    kp::ui::MoneyBox* TXTBORC;
    QLineEdit* TXTNOTE;
    QLineEdit* TXTENO;
    QComboBox* TXTIADE;
    QComboBox* CBKISINO;
    QLineEdit* TXTTARIH;
    QLineEdit* TXTKULLANICI;
    QLineEdit* TXTSAAT;
    QLineEdit* TXTRECID;
    QLineEdit* TXTADISYON;
    QLineEdit* TXTFOLYONO;
    QLabel* LBLEKBILGI;

    QPushButton* AdvGlowButton1;    // "Kaydet"
    QPushButton* BTNKAYDETKAPAT;    // "F5 Kaydet Kapat"
    QPushButton* BTNDUZELT;         // "F8 Düzelt"
    QPushButton* BTNACENTA;         // "Acenta Hesabı"
    QPushButton* BTNTUMHESAP;       // "Tüm Hesap"
    QPushButton* BTNYAZDIR;         // "F12 Yazdır"
    QPushButton* BTNIPTAL;          // "İptal Kapat"

    kp::Para tutar() const;
    // The dialog fills the amount (presets, "Tüm Hesap", a stored line): not typed by hand.
    // `kalan`, for an amount filled from a balance, is the folio's whole balance then: the line
    // is saved only while the folio still holds it (FolyoIslemKaydet).
    // Filling the amount forgets the deposit line a refund was filled from (OnAyarUygula then
    // sets it for "Depozit İade").
    void setTutar(const kp::Para& p, const std::optional<kp::Para>& kalan = std::nullopt);
    // Runs when a save is refused because the folio's balance moved since the amount was filled,
    // or the deposit it was filled from was paid back, before the answer shows: the opener reads
    // the folio's summary again.
    std::function<void()> OzetiYenile;
    // The line is the booking's one deposit (the reservation card's "Depozit Al"): it is saved
    // only while the booking has no deposit line yet.
    void IlkDepozit(bool ilk) { ilkDepozit_ = ilk; }
    // A quick posting's presets: the department list and choice, the stay, a new line, the
    // amount, the kind, the refund flag, the note, the person and the balance panel.
    void OnAyarUygula(const HizliOnAyar& o);

protected:
    void saveRecord() override;
    void editRecord() override;
    void printRecord() override;

private:
    // The name of the department with the code; nothing when no department has it.
    std::optional<QString> departmanAdi(const QString& kodu) const;
    void departmanKoduAyrildi();
    void departmanAdiSecildi();
    void acentaHesabi(bool acentaBolumu);
    void modaGoreAc();
    QString odeyen_;
    bool duzeltmeYok_ = false;
    bool tutarElle_ = false;     // the amount box was typed into since the dialog last filled it
    std::optional<kp::Para> doldurulanKalan_;   // the folio's balance the amount was filled from
    std::optional<DepozitSatiri> doldurulanDepozit_;   // the deposit line a refund was filled from
    bool ilkDepozit_ = false;    // the booking's one deposit, prefilled by the reservation card
    FolyoSatiriOkunan okunan_;   // the line as read when the edit began, and the dialog's values then
    DialogSatiri satir() const;
    bool esliyor_ = false;
};
