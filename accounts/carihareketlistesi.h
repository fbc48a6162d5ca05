// "Cari Hareketleri": the statement of one account (or every posting of the business day) on
// the shared dataset QCHAR, with its balance, date filter, print and the posting window.
#pragma once

#include "platform/ui/list_window.h"
#include "hotel/cikti.h"

#include <QDate>
#include <optional>
#include <utility>

namespace kp::ui { class DateBox; }
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class TFCariHareketListesi : public kp::ui::ListWindow, public RaporEkHazirlayici {
    Q_OBJECT
public:
    explicit TFCariHareketListesi(QWidget* parent = nullptr);

    enum class Acan { CariListesi, BakiyeListesi, AnaPencere };
    // Opens the statement as its opener does: the account's postings (QCHAR reopened with the
    // client filter off) with the posting panel only for the account list and the balance
    // computed first; the main window's opener has prepared QCHAR itself, on the postings of
    // one business day (its parameter TARIH), which the print names as the period. QCHAR is
    // closed after the window.
    static void Ac(QWidget* ebeveyn, const QString& kodu, Acan acan);
    // The statement as the opener leaves it, before it is shown.
    void Hazirla(const QString& kodu, Acan acan);

    // Reopens QCHAR on every posting of the account (or of every account without one) and,
    // when given, on the posting with that ID.
    void TumListe(qint64 gidilecekId = 0);

    QLabel* Panel1;
    kp::ui::DateBox* DBAS;
    kp::ui::DateBox* DSON;
    QFrame* PLN_BAKIYE;
    QFrame* PLN_ISLEM;
    QLabel* LBakiye;
    QLineEdit* CURBAKIYE;

    void Btn_yeniClick();
    void Btn_gosterClick();
    void btn_bakiyeClick();
    void Btb_gunlukClick();

    // The statement's print: the account whose postings it shows (code and title) in
    // RAPORSECENEK.ACIKLAMA1, empty while it shows every account's, the period of "Tarih
    // Filtrele" in TARIH1/TARIH2 (empty for all postings), the balance carried into the period in
    // TOPLAM1 and the closing balance in TOPLAM (both as amounts; which side they are on in
    // TBLBASLIK.secenek and secenek2: "Borç", "Alacak", or empty for none).
    void RaporEkle(RaporIstegi& istek) override;

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void kaydedildi(const QString& hesap, qint64 id);
    // QCHAR reopened on every posting of the account (of every account for none), on the
    // posting with that ID when given.
    void hesabinHareketleri(const QString& hesap, qint64 gidilecekId);
    void hesapKapandi();
    QString kodu() const;
    qint64 guncelId() const;
    std::optional<std::pair<QDate, QDate>> donem_;   // the period shown, after "Tarih Filtrele"
    // The account whose postings QCHAR holds: the title's, or the saved posting's in the business
    // day's statement; "" while it holds every account's.
    QString hesap_;
};
