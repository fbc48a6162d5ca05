// The black-list windows: the list "Kara Liste" (TfKaraListe) on the data module's QKaraLis and
// the card "Kara Liste İşlemleri" (TfKaraIsl).
#pragma once

#include "platform/db/row_update.h"
#include "platform/ui/list_window.h"
#include "platform/ui/record_window.h"
#include "reservations/karaliste.h"

class QLineEdit;

class TfKaraListe : public kp::ui::ListWindow {
    Q_OBJECT
public:
    explicit TfKaraListe(QWidget* parent = nullptr);
    // Reopens QKaraLis on the whole list, ordered by name.
    static void ListeAc();
    void Yeni();
    void Goster();
    void Sil();
protected:
    void done(int r) override;
};

class TfKaraIsl : public kp::ui::RecordWindow {
    Q_OBJECT
public:
    explicit TfKaraIsl(QWidget* parent = nullptr);
    void YeniKayit();
    void Goster(qint64 id);

    QLineEdit* TXTID;
    QLineEdit* TXTADSOYADI;
    QLineEdit* TXTUYE;
    QLineEdit* TXTACIKLAMA;
    QLineEdit* TXTTCKIMLIK;
    QLineEdit* TXTKULLANICI;
    QLineEdit* TXTTARIH;

protected:
    void newRecord() override;
    void saveRecord() override;
    void editRecord() override;

private:
    void alanlarAcik(bool acik);
    KaraKayit kayit() const;
    QWidget* panel_;
    kp::db::ShownRow okunan_;   // the row as shown, and the card's values then
};

// The black-list card on the entry of a name (compared the Turkish way): QKaraLis holds that
// name's entries while the card shows the first of them, modally. Nothing when none is listed.
void KaraListeKartiAc(const QString& adSoyadi, QWidget* ebeveyn);
