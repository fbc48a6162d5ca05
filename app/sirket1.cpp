#include "app/sirket1.h"
#include "ui_sirket1.h"

#include "platform/db/dataset.h"
#include "platform/sys/crash.h"
#include "platform/ui/messages.h"
#include "app/anaform1.h"
#include "app/baglanti.h"
#include "hotel/dms.h"
#include "hotel/yardimci.h"
#include "hotel/oturum.h"
#include "app/sifre.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>


Tsirket::Tsirket(Tanaform& ana, QWidget* parent)
    : QDialog(parent), ana_(ana), ui(std::make_unique<Ui::Tsirket>()) {
    ui->setupUi(this);
    // A dialog frame without a close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    CmbSirket = ui->CmbSirket;
    List_GarsonSec = ui->List_GarsonSec;
    txtPass = ui->txtPass;
    BitBtn1 = ui->BitBtn1;
    btnCancel = ui->btnCancel;

    CmbSirket->installEventFilter(this);
    connect(List_GarsonSec, &QListWidget::itemClicked, this, [this] { txtPass->setFocus(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { kp::sys::runReported([this] { BitBtn1Click(); }); });
    connect(btnCancel, &QPushButton::clicked, this, &Tsirket::btnCancelClick);

    FormShow();
}

Tsirket::~Tsirket() = default;

void Tsirket::FormShow() {
    ana_.qsirket.setTag(1);
    List_GarsonSec->clear();
    CmbSirket->clear();
    try {
        const VeritabaniAyari ayar = VeritabaniAyariOku();
        ana_.qsirket.close();
        ana_.qsirket.setSettings(BaglantiAyari(ayar, ayar.veritabani));
        ana_.qsirket.open();

        kp::db::Dataset kul(&ana_.qsirket);
        kul.setSql(QStringLiteral("SELECT * FROM kullanicilar ORDER BY AdiSoyadi ASC"));
        kul.open();
        // A row as high as the font's capitals with their marks need: the dots of "Ö" and the
        // cedilla of "Ç" stand outside the height the list gives a row by default.
        const QFontMetrics fm(List_GarsonSec->font());
        const int yukseklik = std::max(fm.height(), fm.boundingRect(QStringLiteral("ÖÇĞŞÜİ")).height()) + 8;
        for (int i = 0; i < kul.recordCount(); ++i) {
            kul.setRecNo(i);
            auto* item = new QListWidgetItem(kul.field(QStringLiteral("AdiSoyadi")).asString(), List_GarsonSec);
            item->setSizeHint(QSize(fm.horizontalAdvance(item->text()) + 8, yukseklik));
            const QString kadi = kul.field(QStringLiteral("KAdi")).asString();
            item->setToolTip(kadi);
            item->setData(Qt::UserRole, kadi);
        }
        // With no user, no company is offered either.
        if (List_GarsonSec->count() == 0)
            return;
        List_GarsonSec->setCurrentRow(0);
        txtPass->setFocus();

        kp::db::Dataset sirket(&ana_.qsirket);
        sirket.setSql(QStringLiteral("SELECT * FROM sirketler ORDER BY CalismaYili DESC"));
        sirket.open();
        for (int i = 0; i < sirket.recordCount(); ++i) {
            sirket.setRecNo(i);
            CmbSirket->addItem(sirket.field(QStringLiteral("DBAdi")).asString());
        }
        if (CmbSirket->count() > 0)
            CmbSirket->setCurrentIndex(0);
    } catch (const std::exception& e) {
        kp::sys::reportException(e);
    }
}

bool Tsirket::BitBtn1Click() {
    const QString yanlis = QStringLiteral("Yanlış Kullanıcı Şifresi");
    QListWidgetItem* secili = List_GarsonSec->currentItem();
    if (!secili || !ana_.qsirket.isOpen()) {
        Uyari(yanlis);
        return false;
    }
    const QString kadi = secili->data(Qt::UserRole).toString();

    // The login name is matched without regard to case; the password is checked here against
    // its stored hash, never inside the SQL.
    kp::db::Dataset kul(&ana_.qsirket);
    kul.setSql(QStringLiteral("SELECT * FROM kullanicilar WHERE TRFOLD(KAdi) = TRFOLD(:KADI)"));
    kul.setParam(QStringLiteral("KADI"), kadi);
    kul.open();
    int bulunan = -1;
    for (int i = 0; i < kul.recordCount() && bulunan < 0; ++i) {
        kul.setRecNo(i);
        if (SifreDogrula(txtPass->text(), kul.field(QStringLiteral("Sifre")).asString()))
            bulunan = i;
    }
    if (bulunan < 0) {
        Uyari(yanlis);
        // The typed password stays, selected, so the next attempt simply types over it.
        txtPass->setFocus();
        txtPass->selectAll();
        return false;
    }
    kul.setRecNo(bulunan);

    const QString dbAdi = CmbSirket->currentText();
    if (dbAdi.isEmpty()) {
        Uyari(QStringLiteral("Şirket Seçin"));
        return false;
    }

    tkullanici t;
    t.AdiSoyadi = kul.field(QStringLiteral("AdiSoyadi")).asString();
    t.KAdi = kul.field(QStringLiteral("KAdi")).asString();
    t.EKLE = kul.field(QStringLiteral("EKLE")).asBool();
    t.SIL = kul.field(QStringLiteral("SIL")).asBool();
    t.DUZELT = kul.field(QStringLiteral("DUZELT")).asBool();
    t.YONET = kul.field(QStringLiteral("YONET")).asBool();
    t.TARIHDUZELT = kul.field(QStringLiteral("TARIHDUZELT")).asBool();
    t.LISTE = kul.field(QStringLiteral("LISTE")).asBool();
    t.RAPOR = kul.field(QStringLiteral("RAPOR")).asBool();
    t.KKALDIR = kul.field(QStringLiteral("KKALDIR")).asBool();
    t.GUNSONU = kul.field(QStringLiteral("GUNSONU")).asBool();
    t.ODA = kul.field(QStringLiteral("ODA")).asBool();
    t.FIYAT = kul.field(QStringLiteral("FIYAT")).asBool();
    t.OturumTarihi = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    const QVariant sirketAdi = ana_.qsirket.scalar(
        QStringLiteral("SELECT SirketAdi FROM sirketler WHERE DBAdi = :DBADI"),
        {{QStringLiteral("DBADI"), dbAdi}});
    t.SirketAdi = sirketAdi.toString();

    // The hotel database of the company; an error leaves the dialog open for another try.
    // The login never creates one: a company whose database is missing (lost, renamed, or a
    // row added by hand) is refused rather than opened as a new, empty hotel. A database that
    // exists but is still empty gets its tables from the connection's after-connect step.
    try {
        ana_.bag.close();
        ana_.bag.setTag(1);
        const VeritabaniAyari ayar = VeritabaniAyariOku();
        if (!VeritabaniVar(ayar, dbAdi)) {
            Uyari(VeritabaniYokMesaji(dbAdi));
            // Another company may be chosen straight away; the password stays.
            CmbSirket->setFocus();
            return false;
        }
        ana_.bag.setSettings(BaglantiAyari(ayar, dbAdi));
        ana_.bag.open();
    } catch (const std::exception& e) {
        kp::sys::reportException(e);
        return false;
    }

    // A password kept in an older form is stored again as a hash of today's form.
    const QString saklanan = kul.field(QStringLiteral("Sifre")).asString();
    if (SifreYenilenmeli(saklanan)) {
        try {
            ana_.qsirket.exec(QStringLiteral("UPDATE kullanicilar SET Sifre = :SIFRE WHERE ID = :ID"),
                              {{QStringLiteral("SIFRE"), SifreOzeti(txtPass->text())},
                               {QStringLiteral("ID"), kul.field(QStringLiteral("ID")).asInt64()}});
        } catch (const std::exception& e) {
            kp::sys::reportException(e);
        }
    }

    oturum().AktifKullanici = t;
    oturum().girisYapildi = true;
    ana_.PanelYaz(1, t.SirketAdi);
    ana_.PanelYaz(3, t.KAdi);
    girisYapildi_ = true;
    txtPass->clear();
    accept();
    return true;
}

void Tsirket::btnCancelClick() {
    kapatildi_ = true;
    QDialog::reject();
}

void Tsirket::reject() {
    if (girisYapildi_ || kapatildi_)
        QDialog::reject();
}

void Tsirket::closeEvent(QCloseEvent* olay) {
    if (girisYapildi_ || kapatildi_)
        olay->accept();
    else
        olay->ignore();
}

bool Tsirket::eventFilter(QObject* nesne, QEvent* olay) {
    if (nesne == CmbSirket && olay->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent*>(olay)->key();
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
            txtPass->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(nesne, olay);
}
