// The main window: owns the two database connections (hotel `bag`, directory `qsirket`), the
// program-date table `TTARIH`, the status bar whose panel 3 carries the login name, and the
// command table from which every screen opens. It runs the start-up (first start, login,
// program date in the caption, picture, web-booking reminder) the first time it is shown.
#pragma once

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/ui/messages.h"
#include "app/komutlar.h"
#include "hotel/anapencere.h"
#include "hotel/oturum.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;
namespace Ui { class Tanaform; }

class Tanaform : public AnaPencere {
    Q_OBJECT
public:
    explicit Tanaform(QWidget* parent = nullptr);
    ~Tanaform() override;

    QLineEdit* DBEdit1 = nullptr;         // hidden; the program date as shown
    QStatusBar* mxStatusBar1 = nullptr;
    QLabel* Image1 = nullptr;
    QToolBar* ToolBar1 = nullptr;

    tkullanici& AktifKullanici() { return oturum().AktifKullanici; }

    // --- start-up --------------------------------------------------------------------------
    // The steps of the first showing: first start, the login dialog, the program date, the
    // caption, the picture and the web-booking reminder. False when the user ended the program
    // in a dialog (nothing after that dialog runs).
    bool Baslat();
    // Opens (or reopens) TTARIH and shows the program date in DBEdit1.
    void TTARIHAc();
    // A program date read from the database: when it is newer than the one shown (another
    // workstation ran the end of day), DBEdit1 and the caption show it.
    void ProgramTarihiGoruldu(const QDate& tarih) override;
    // Shows a random picture of the folder "logo" in the program folder, stretched over the
    // client area; a missing folder or no picture keeps the designed background.
    void ResimGoster();

    // The client area on the screen: below the menu and tool bar, above the status bar; the
    // windows opened over the main window fit into it. Empty while the window is hidden.
    QRect IstemciAlani() const;

    // --- status bar ------------------------------------------------------------------------
    static constexpr int PanelSayisi = 10;
    QString PanelMetni(int panel) const;
    void PanelYaz(int panel, const QString& metin);
    // The address of the support web page (program INI key DestekAdresi).
    QString DestekAdresi() const;
    // The caption of the room rack: program date + " Tarihli Oda Durumu  /  Kullanıcı: " + login.
    QString OdaDurumuBasligi() const;

    // --- commands --------------------------------------------------------------------------
    const std::vector<Komut>& Komutlar() const { return komutlar_; }
    const Komut* KomutBul(const QString& ad) const override;
    // Runs a command by name: right, preparation, window, after-step (see komutlar.h).
    void KomutCalistir(const QString& ad);
    // Fills in (or replaces) the window of a command; the menu entry, button and key become
    // usable. False when no command has that name.
    bool PencereBagla(const QString& ad, std::function<void()> ac) override;
    // The menu action and tool-bar button of a command (nullptr when it has none).
    QAction* KomutEylemi(const QString& ad) const;
    QToolButton* KomutDugmesi(const QString& ad) const;

    // Opens the guest list named by SonrakiListe, and the next one it names, until a list
    // closes without naming one.
    void ListeGecisi();
    // Reminders of unconfirmed web bookings (setting WEBREZUYARIKULLAN) and unsent invoices
    // (setting EFATURAGONDER). The reminder at start has its own text.
    void WebHatirlatma(bool baslangic);
    void FaturaHatirlatma();

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;
    void closeEvent(QCloseEvent* olay) override;
    void showEvent(QShowEvent* olay) override;

private:
    void komutlariKur();
    void durumCubuguKur();
    void saatGuncelle();
    void komutDurumlari();
    bool tusIsle(int tus);

    std::unique_ptr<Ui::Tanaform> ui;
    std::vector<Komut> komutlar_;
    QMap<QString, QAction*> eylemler_;
    QMap<QString, QToolButton*> dugmeler_;
    QList<QLabel*> paneller_;
    QTimer* saat_ = nullptr;
    bool baslatildi_ = false;
    bool cikisOnaylandi_ = false;
};


// An "ac" function for the command table: creates the window T with the main window as its
// parent, lets `hazirla` set what belongs to the window, shows it modally and frees it.
template <class T>
std::function<void()> ModalPencere(std::function<void(T&)> hazirla = {}) {
    return [hazirla] {
        T f(anaform);
        if (hazirla)
            hazirla(f);
        kp::ui::ModalScope kapsam;
        f.exec();
    };
}
