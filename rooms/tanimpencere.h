// The windows of the definitions, built from their descriptions (rooms/tanim.h): the record
// window `TanimKayitPenceresi` and the list `TanimListePenceresi`, and one thin class per
// member under the member's window name.
#pragma once

#include "platform/ui/list_window.h"
#include "platform/ui/record_window.h"
#include "rooms/tanim.h"

#include <QHash>
#include <QPointer>
#include <QVariant>
#include <memory>

class QLineEdit;
class QGridLayout;
class QHBoxLayout;
class QPushButton;

// The boxes of a description on a form: created with their object names and labels, filled
// with a new record's defaults or a stored row, read back as typed values.
class TanimFormu {
public:
    // Boxes with `saltOkunur` go into `saltPanel` (when given), the rest into `yerlesim`, in
    // `sutun` label-and-box pairs per line; grouped boxes in framed groups side by side, with
    // `grupNotu` beside the groups, level with their last line.
    TanimFormu(const QList<TanimKutusu>& kutular, QWidget* ebeveyn, QGridLayout* yerlesim, int sutun,
               QGridLayout* saltPanel = nullptr, const QString& grupNotu = {});
    QWidget* kutu(const QString& kolon) const { return kutular_.value(kolon.toUpper()); }
    QWidget* etiket(const QString& kolon) const { return etiketler_.value(kolon.toUpper()); }
    const QList<TanimKutusu>& tanimlar() const { return tanimlar_; }
    // Refills the drop-downs of tables (keeping the shown value) from the hotel database.
    void listeleriDoldur();
    void varsayilanlar();                         // a new record's values
    void goster(const QVariantMap& satir);        // a stored row (column names upper-case)
    void deger(const QString& kolon, const QVariant& v);
    // The typed values. A number box holding other text shows a warning, takes the focus and
    // gives false.
    bool oku(QVariantMap& degerler) const;
    QString metin(const QString& kolon) const;

private:
    QList<TanimKutusu> tanimlar_;
    QHash<QString, QWidget*> kutular_;
    QHash<QString, QWidget*> etiketler_;
};

class TanimKayitPenceresi : public kp::ui::RecordWindow {
    Q_OBJECT
public:
    TanimKayitPenceresi(const TanimUyesi& u, QWidget* parent = nullptr);

    const TanimUyesi& uye() const { return u_; }
    TanimFormu& form() { return *form_; }
    QVariant anahtar() const { return anahtar_; }

    // The list calls these: an empty new record, or the stored row with this key.
    virtual void YeniKayit();
    virtual void KayitGoster(const QVariant& anahtar);

protected:
    void newRecord() override;
    void saveRecord() override;
    void editRecord() override;

    // A check of the member's own before the required boxes (departments' TUR); false stops.
    virtual bool onKontrol(const QVariantMap&) { return true; }
    // The values as they go to the save (prices set DEGISTIREN).
    virtual void kaydetmedenOnce(QVariantMap&) {}
    // Whether a record is shown that F8 may edit.
    virtual bool kayitVar() const;
    void kodKutusuAc(bool acik);
    // The code box locked (a reference names the code) with the focus on the box after it, or
    // open with the focus in it.
    void kodKilidi(bool kilitli);
    QPushButton* dugme(const QString& ad, const QString& baslik, const std::function<void()>& is);
    void kodKontrol();
    void panelAc(bool acik);
    bool hakVar(bool tkullanici::*hak) const;

    const TanimUyesi& u_;
    std::unique_ptr<TanimFormu> form_;
    QWidget* panel_ = nullptr;             // PLN_ISLEM
    QLineEdit* txtKullanici_ = nullptr;
    QLineEdit* txtId_ = nullptr;
    QLineEdit* txtTarih_ = nullptr;
    QHBoxLayout* dugmeler_ = nullptr;
    QPushButton* yeni_ = nullptr;          // BTNYENI
    QPushButton* kapat_ = nullptr;
    QVariant anahtar_;                     // the stored key of the shown record
    kp::db::ShownRow okunan_;              // the record as read when the edit began, and its boxes then
    QString uyarilanKod_;
};

class TanimListePenceresi : public kp::ui::ListWindow {
    Q_OBJECT
public:
    TanimListePenceresi(const TanimUyesi& u, QWidget* parent = nullptr);
    const TanimUyesi& uye() const { return u_; }

    virtual void Yeni();
    virtual void Goster();
    virtual void Sil();
    void TumListe();
    // The report chooser under the list's key with the rows the grid shows and its filter.
    void Yazdir();

protected:
    virtual std::unique_ptr<TanimKayitPenceresi> kayitPenceresi();
    bool hakVar(bool tkullanici::*hak) const;
    virtual void silGercekle();
    void calistir(ListeIsi is);

    const TanimUyesi& u_;
};

// --- the members -----------------------------------------------------------------------------

#define KESTANE_TANIM_PENCERESI(Sinif, Taban, tanim)                          \
    class Sinif : public Taban {                                              \
    public:                                                                   \
        explicit Sinif(QWidget* parent = nullptr) : Taban(tanim(), parent) {} \
    };

KESTANE_TANIM_PENCERESI(TfOdaTipIsl, TanimKayitPenceresi, OdaTipiTanimi)
KESTANE_TANIM_PENCERESI(TFKonTipiIsl, TanimKayitPenceresi, KonaklamaTipiTanimi)
KESTANE_TANIM_PENCERESI(TFPanIsl, TanimKayitPenceresi, PansiyonTipiTanimi)
KESTANE_TANIM_PENCERESI(TFTemizIsl, TanimKayitPenceresi, TemizlikPersoneliTanimi)
KESTANE_TANIM_PENCERESI(TfGelirTanimIsl, TanimKayitPenceresi, GelirGrubuTanimi)
KESTANE_TANIM_PENCERESI(TFOdaTipIslLis, TanimListePenceresi, OdaTipiTanimi)
KESTANE_TANIM_PENCERESI(TFKonkIslLis, TanimListePenceresi, KonaklamaTipiTanimi)
KESTANE_TANIM_PENCERESI(TFPanIslLis, TanimListePenceresi, PansiyonTipiTanimi)
KESTANE_TANIM_PENCERESI(TFTemizIslLis, TanimListePenceresi, TemizlikPersoneliTanimi)
KESTANE_TANIM_PENCERESI(TFGGrupIslLis, TanimListePenceresi, GelirGrubuTanimi)
KESTANE_TANIM_PENCERESI(TFDeptIsllis, TanimListePenceresi, DepartmanTanimi)
KESTANE_TANIM_PENCERESI(TfOdaTanimLis, TanimListePenceresi, OdaTanimi)

// Departments: TUR must be "A" or "B", checked on leaving the box and at the save.
class TfDepartmanIsl : public TanimKayitPenceresi {
public:
    explicit TfDepartmanIsl(QWidget* parent = nullptr);
protected:
    bool onKontrol(const QVariantMap& d) override;
};
inline const QString DepartmanTurMesaji =
    QStringLiteral("Departman İşlem Türü Borç için B veya  Alacak için A olabilir.");

// Rooms: the duplicate button, the room-type list, the first type selected in a new record.
class TfOdaTanimIsl : public TanimKayitPenceresi {
public:
    explicit TfOdaTanimIsl(QWidget* parent = nullptr);
    void YeniKayit() override;
    void Cogalt();           // "F10 Çoğalt"
    void OdaTipListesi();    // "Oda Tip Listesi"
    // Fills the type combo from ODATIPI and shows the given type.
    void OdaTipiDoldur(const QString& tip);
};

// Opens a member's list on its dataset the way the main window, the cards and the rack do:
// the list query opened, the list shown modally, the query closed afterwards.
void TanimListesiAc(const TanimUyesi& u, QWidget* parent = nullptr);
