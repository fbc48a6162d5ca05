/*
 * Runs the first start of an installation. IlkKurulum readies and opens the directory database on
 * the main window's connection. When the company table is empty it creates the first company's
 * hotel database and its row, and when the user table is empty it shows the TFIlkKullanici dialog.
 * The dialog checks its boxes and saves through IlkKullaniciKaydet, which inserts the user with
 * every right set. Each step is skipped when its table already has rows, so on an installation
 * that is already set up a later call only reopens the directory.
 */
#include "app/ilkkurulum.h"
#include "ui_IlkKullanici.h"

#include "platform/sys/crash.h"
#include "platform/ui/messages.h"
#include "app/anaform1.h"
#include "app/baglanti.h"
#include "app/sifre.h"

#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

int satirSayisi(kp::db::Connection& c, const QString& tablo) {
    // Counts the rows of tablo. A result of 0 is what starts each first-start step in IlkKurulum.
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tablo).toInt();
}

// Creates the hotel database of a company (when missing) and applies its schema once, so that
// it holds its tables and starting rows before anyone logs in.
void otelVeritabaniKur(const VeritabaniAyari& ayar, const QString& dbAdi) {
    VeritabaniHazirla(ayar, dbAdi);
    // A local connection under its own name, separate from the main window's connections. It is
    // opened only so the after-connect step runs OtelSemasiUygula, and it is closed again at once;
    // the schema stays in the database.
    kp::db::Connection otel(QStringLiteral("kestane_ilk_otel"));
    otel.setSettings(BaglantiAyari(ayar, dbAdi));
    otel.setAfterConnect([](kp::db::Connection& c) { OtelSemasiUygula(c); });
    otel.setTag(1);
    otel.open();
    otel.close();
}

} // namespace

QString& IlkSirketAdi() {
    static QString ad = QStringLiteral("KESTANE");
    return ad;
}

bool IlkKurulum(Tanaform& ana) {
    const VeritabaniAyari ayar = VeritabaniAyariOku();
    // The database is made ready before the connection is given its settings and opened, so that
    // open finds it.
    VeritabaniHazirla(ayar, ayar.veritabani);
    kp::db::Connection& dizin = ana.qsirket;
    // qsirket may already be open with other settings, so it is closed before the new settings are
    // set.
    dizin.close();
    dizin.setTag(1);
    dizin.setSettings(BaglantiAyari(ayar, ayar.veritabani));
    dizin.open();   // the directory schema is applied by the after-connect step

    // The hotel database is built before its row is inserted. If building throws, no row is added,
    // the count stays 0 and the next start tries again. DBAdi is IlkSirketAdi followed by the
    // year's digits, so the name KESTANE in the current year gives KESTANE plus that year.
    if (satirSayisi(dizin, QStringLiteral("sirketler")) == 0) {
        const QString yil = QString::number(QDate::currentDate().year());
        const QString dbAdi = IlkSirketAdi() + yil;
        otelVeritabaniKur(ayar, dbAdi);
        dizin.exec(QStringLiteral("INSERT INTO sirketler (SirketAdi, CalismaYili, DBAdi) "
                                  "VALUES (:ADI, :YIL, :DBADI)"),
                   {{QStringLiteral("ADI"), IlkSirketAdi()},
                    {QStringLiteral("YIL"), yil},
                    {QStringLiteral("DBADI"), dbAdi}});
    }

    // This runs on every start that finds no user, including one after an earlier start that made
    // the directory and company but was closed without saving a user.
    if (satirSayisi(dizin, QStringLiteral("kullanicilar")) == 0) {
        TFIlkKullanici d(dizin, &ana);
        kp::ui::ModalScope kapsam;
        // A closed dialog ends the first start with false. The directory and company made above
        // stay in place.
        if (d.exec() != QDialog::Accepted)
            return false;
    }
    return true;
}

void IlkKullaniciKaydet(kp::db::Connection& dizin, const QString& kadi, const QString& adiSoyadi,
                        const QString& sifre) {
    // All eleven right columns are set to 1. The password column receives SifreOzeti of the text,
    // not the text itself, and the names are stored as passed (the dialog trims them first).
    dizin.exec(QStringLiteral(
                   "INSERT INTO kullanicilar (KAdi, Sifre, AdiSoyadi, EKLE, SIL, DUZELT, YONET, "
                   "TARIHDUZELT, LISTE, RAPOR, KKALDIR, GUNSONU, ODA, FIYAT) VALUES (:KADI, :SIFRE, "
                   ":ADI, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1)"),
               {{QStringLiteral("KADI"), kadi},
                {QStringLiteral("SIFRE"), SifreOzeti(sifre)},
                {QStringLiteral("ADI"), adiSoyadi}});
}

TFIlkKullanici::TFIlkKullanici(kp::db::Connection& dizin, QWidget* parent)
    : QDialog(parent), dizin_(dizin), ui(std::make_unique<Ui::TFIlkKullanici>()) {
    ui->setupUi(this);
    txtKAdi = ui->txtKAdi;
    txtAdiSoyadi = ui->txtAdiSoyadi;
    txtSifre = ui->txtSifre;
    txtSifreTekrar = ui->txtSifreTekrar;
    BTNKAYDET = ui->BTNKAYDET;
    BTNKAPAT = ui->BTNKAPAT;
    // Kaydet runs inside runReported, so an error from the insert goes to the crash reporter
    // instead of escaping the slot. In that case accept is not reached and the dialog stays open.
    connect(BTNKAYDET, &QPushButton::clicked, this, [this] { kp::sys::runReported([this] { Kaydet(); }); });
    connect(BTNKAPAT, &QPushButton::clicked, this, &QDialog::reject);
    // The filter lets eventFilter see Enter in the four boxes before the boxes handle it
    // themselves.
    for (QLineEdit* kutu : {txtKAdi, txtAdiSoyadi, txtSifre, txtSifreTekrar})
        kutu->installEventFilter(this);
    txtKAdi->setFocus();
}

bool TFIlkKullanici::eventFilter(QObject* nesne, QEvent* olay) {
    if (olay->type() == QEvent::KeyPress) {
        // Returning true consumes Enter in the first three boxes, moving the focus from login name
        // to full name, then to password, then to the repeat box.
        const int tus = static_cast<QKeyEvent*>(olay)->key();
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
            if (nesne == txtKAdi) {
                txtAdiSoyadi->setFocus();
                return true;
            }
            if (nesne == txtAdiSoyadi) {
                txtSifre->setFocus();
                return true;
            }
            if (nesne == txtSifre) {
                txtSifreTekrar->setFocus();
                return true;
            }
            // In the last box Enter reaches the dialog and presses "Kaydet".
        }
    }
    return QDialog::eventFilter(nesne, olay);
}

TFIlkKullanici::~TFIlkKullanici() = default;

bool TFIlkKullanici::Kaydet() {
    // Names are trimmed but the password is not, so spaces count as part of it. The mismatch is
    // checked only for a non-empty password, so an empty password produces one message, not two.
    const QString kadi = txtKAdi->text().trimmed();
    const QString adi = txtAdiSoyadi->text().trimmed();
    QStringList sorunlar;
    if (kadi.isEmpty())
        sorunlar << QStringLiteral("- Kısa adı boş olamaz");
    if (adi.isEmpty())
        sorunlar << QStringLiteral("- Kullanıcı adı boş olamaz");
    if (txtSifre->text().isEmpty())
        sorunlar << QStringLiteral("- Şifre boş olamaz");
    else if (txtSifre->text() != txtSifreTekrar->text())
        sorunlar << QStringLiteral("- Şifreler birbirini tutmuyor");
    if (!sorunlar.isEmpty()) {
        // All problems appear in one warning, one per line. Nothing is saved and the dialog stays
        // open.
        kp::ui::messages().warning(sorunlar.join(QStringLiteral("\r\n")));
        return false;
    }
    IlkKullaniciKaydet(dizin_, kadi, adi, txtSifre->text());
    // Both password boxes are emptied before the dialog closes.
    txtSifre->clear();
    txtSifreTekrar->clear();
    accept();
    return true;
}
