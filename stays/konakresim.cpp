/*
 * Builds the document-image window shared by the main guest and companion variants: a read-only
 * header, a picture box, a grid over the data module's QResimRez, and a row of buttons. In mode 0
 * the picture follows the grid's current row through afterScroll, mode 2 prepares a new row and
 * mode 1 replaces the current one. Düzelt records the row and the window's values as a baseline,
 * and Kaydet and Sil write only while the stored row still matches it. ResimPenceresiHazirla
 * chooses between opening a stored picture and starting a new one, and the two Ac helpers run the
 * window modally and close QResimRez afterwards.
 */
#include "stays/konakresim.h"

#include "platform/db/dberror.h"
#include "platform/db/row_update.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/picture_box.h"
#include "hotel/dms.h"
#include "hotel/konakhizmet.h"
#include "hotel/oturum.h"
#include "hotel/programtarihi.h"
#include "hotel/yardimci.h"
#include "stays/beyanname.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {

// Adds an optional caption and a read-only box of the given maximum width; an empty caption, as
// for TXTAYIR, adds the box alone.
QLineEdit* baslikKutusu(kp::ui::HeaderPanel* p, const QString& ad, const QString& etiket, int en) {
    if (!etiket.isEmpty())
        p->addWidget(new QLabel(etiket, p));
    auto* e = new QLineEdit(p);
    e->setObjectName(ad);
    e->setReadOnly(true);
    e->setMaximumWidth(en);
    p->addWidget(e);
    return e;
}

} // namespace

// beraber selects the companion variant: JPG format, a "Göster" button in place of "Yeni Belge",
// and no picture column in the grid.
TFResimPencere::TFResimPencere(bool beraber, QWidget* parent) : kp::ui::RecordWindow(parent), beraber_(beraber) {
    TDMSTOK& dm = *DMSTOK;
    setWindowTitle(QStringLiteral("Belge Ekleme"));
    setWatchedConnection(dm.bag);
    resize(1180, 600);
    kp::ui::HeaderPanel* h = headerPanel();
    TXTID = baslikKutusu(h, QStringLiteral("TXTID"), QStringLiteral("Fiş. Id"), 70);
    TXTID->setText(QStringLiteral("0"));
    TXTKONAKID = baslikKutusu(h, QStringLiteral("TXTKONAKID"), QStringLiteral("Konak. No"), 80);
    TXTTCKIMLIKNO = baslikKutusu(h, QStringLiteral("TXTTCKIMLIKNO"), QStringLiteral("T.C. Kimlik"), 120);
    TXTAYIR = baslikKutusu(h, QStringLiteral("TXTAYIR"), {}, 24);
    TXTKULLANICI = baslikKutusu(h, QStringLiteral("TXTKULLANICI"), QStringLiteral("Kullanıcı"), 110);
    TXTTARIH = baslikKutusu(h, QStringLiteral("TXTTARIH"), QStringLiteral("Tarih"), 90);

    auto* govde = new QVBoxLayout(body());
    auto* orta = new QHBoxLayout;
    ERESIM = new kp::ui::PictureBox(body());
    ERESIM->setObjectName(QStringLiteral("ERESIM"));
    ERESIM->setFormat(beraber ? QByteArray("JPG") : QByteArray("BMP"));
    ERESIM->setEmptyText(QStringLiteral("Resim Ekle"));
    ERESIM->setLoadFilter(QStringLiteral("BMP Resim Dosyalari (*.BMP *.bmp);;Resim Dosyaları (*.bmp *.jpg *.jpeg *.png)"));
    ERESIM->setMinimumSize(420, 300);
    orta->addWidget(ERESIM, 1);
    Grid = new kp::ui::DataGrid(body());
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setDataset(&dm.QResimRez);
    Grid->setColumns({QStringLiteral("ID"), QStringLiteral("KONAKID"), QStringLiteral("TCKIMLIKNO"),
                      QStringLiteral("AYIR"), QStringLiteral("KULLANICI"), QStringLiteral("TARIH"),
                      QStringLiteral("RESIM")});
    // The main guest's grid draws each picture in its row; the companion's leaves the cell
    // blank.
    if (!beraber)
        Grid->setPictureColumn(QStringLiteral("RESIM"), 48);
    orta->addWidget(Grid, 1);
    govde->addLayout(orta, 1);

    auto* dugmeler = new QHBoxLayout;
    // Each button is named, kept from becoming the dialog's default button, and wired to its
    // action; buttons appear left to right in creation order, with the stretch pushing Kapat to
    // the right.
    auto dugme = [&](const QString& ad, const QString& baslik, auto is) {
        auto* b = new QPushButton(baslik, body());
        b->setObjectName(ad);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, is);
        dugmeler->addWidget(b);
        return b;
    };
    if (beraber)
        BtnGoster = dugme(QStringLiteral("BtnGoster"), QStringLiteral("Göster"), [this] { ResimleriAc(); });
    else
        BtnYeniBelge = dugme(QStringLiteral("BtnYeniBelge"), QStringLiteral("Yeni Belge"), [this] { YeniBelge(); });
    BtnKaydet = dugme(QStringLiteral("BtnKaydet"), QStringLiteral("Kaydet"), [this] { Kaydet(); });
    BtnDuzelt = dugme(QStringLiteral("BtnDuzelt"), QStringLiteral("&Düzelt"), [this] { Duzelt(); });
    BtnSil = dugme(QStringLiteral("BtnSil"), QStringLiteral("Kayıtı Sil"), [this] { Sil(); });
    BtnYazdir = dugme(QStringLiteral("BtnYazdir"), QStringLiteral("&Yazdır"), [this] { Yazdir(false); });
    BtnRaporDuzenle = dugme(QStringLiteral("BtnRaporDuzenle"), QStringLiteral("Rapor Düzenle"), [this] { Yazdir(true); });
    dugmeler->addStretch();
    BtnKapat = dugme(QStringLiteral("BtnKapat"), QStringLiteral("Kapat"), [this] { close(); });
    setCloseButton(BtnKapat);
    govde->addLayout(dugmeler);

    // Every cursor move on QResimRez refreshes the picture. The destructor clears this hook,
    // because the dataset belongs to the data module and would otherwise call into a destroyed
    // window.
    dm.QResimRez.afterScroll = [this](kp::db::Dataset&) { satiriGoster(); };
    setKayitModu(0);
}

TFResimPencere::~TFResimPencere() { DMSTOK->QResimRez.afterScroll = nullptr; }

// A box that does not hold a number gives 0.
qint64 TFResimPencere::konakId() const { return TXTKONAKID->text().toLongLong(); }

// Works only in show mode, so a grid scroll cannot overwrite a picture being prepared in edit or
// new mode; a closed or empty list clears the box.
void TFResimPencere::satiriGoster() {
    if (KayitModu() != 0)
        return;
    TDMSTOK& dm = *DMSTOK;
    ERESIM->setData(dm.QResimRez.isOpen() && !dm.QResimRez.isEmpty() ? dm.QResimRez.value(QStringLiteral("RESIM")).toByteArray()
                                                                    : QByteArray());
}

// Reopens QResimRez on the header guest's RESIM rows, AYIR 'B' in a companion window and 'K'
// otherwise, highest id first, then shows the picture of the new current row.
void TFResimPencere::ResimleriAc() {
    TDMSTOK& dm = *DMSTOK;
    dm.TabloAc(dm.QResimRez, QStringLiteral("RESIM"), QStringLiteral("AYIR = :AYIR AND KONAKID = :ID"),
               {{QStringLiteral("AYIR"), beraber_ ? QStringLiteral("B") : QStringLiteral("K")},
                {QStringLiteral("ID"), konakId()}},
               QStringLiteral("ID DESC"));
    satiriGoster();
}

// Drops any edit in progress (mode 0, picture read-only), fills the header from the stored row,
// then reopens the list. The header must come first because ResimleriAc filters on TXTKONAKID.
void TFResimPencere::BelgeGoster(qint64 id) {
    TDMSTOK& dm = *DMSTOK;
    setKayitModu(0);
    ERESIM->setEditable(false);
    QSqlQuery s = dm.bag->select(
        QStringLiteral("SELECT ID, KULLANICI, KONAKID, AYIR, TCKIMLIKNO, TARIH FROM RESIM WHERE ID = :ID"),
        {{QStringLiteral("ID"), id}});
    if (!s.next()) {
        // gone meanwhile (another desk deleted it): the guest's pictures as they are now
        s.finish();
        ResimleriAc();
        return;
    }
    TXTID->setText(s.value(0).toString());
    TXTKULLANICI->setText(s.value(1).toString());
    TXTKONAKID->setText(s.value(2).toString());
    TXTAYIR->setText(s.value(3).toString());
    TXTTCKIMLIKNO->setText(s.value(4).toString());
    TXTTARIH->setText(KisaTarih(TarihDegeri(s.value(5))));
    // The query is finished before the list is reopened on the same connection.
    s.finish();
    ResimleriAc();
    // Moves the list onto the shown row so that the grid, the header and the picture agree.
    dm.QResimRez.locate(QStringLiteral("ID"), id);
    satiriGoster();
}

// Text columns are cut before saving: a 25-character identity number is stored as its first 20
// characters, and AYIR as one character.
kp::db::Params TFResimPencere::degerler() const {
    return {{QStringLiteral("KONAKID"), konakId()},
            {QStringLiteral("TCKIMLIKNO"), TXTTCKIMLIKNO->text().left(20)},
            {QStringLiteral("AYIR"), TXTAYIR->text().left(1)},
            {QStringLiteral("KULLANICI"), TXTKULLANICI->text().left(20)},
            {QStringLiteral("TARIH"), KisaTarihOku(TXTTARIH->text())},
            {QStringLiteral("RESIM"), ERESIM->data()}};
}

// Fills the header only; the caller reopens the list afterwards, as ResimPenceresiHazirla does.
void TFResimPencere::BelgeBilgisiYaz(qint64 konak, const QString& tc, const QString& ayir) {
    TXTKONAKID->setText(QString::number(konak));
    TXTTCKIMLIKNO->setText(tc);
    TXTAYIR->setText(ayir);
}

// F2 is "Yeni Belge", which only the main guest's window has.
void TFResimPencere::newRecord() {
    if (!beraber_)
        YeniBelge();
}

// Refused without the add right or outside show mode, so an edit in progress is not lost. The date
// is the program date for a companion and today's date for the main guest. Setting duzenlenen_ to
// 0 and TXTID to "0" marks a row that is not yet stored.
void TFResimPencere::YeniBelge() {
    if (!oturum().AktifKullanici.EKLE || KayitModu() != 0)
        return;
    if (!DMSTOK->QResimRez.isOpen())
        ResimleriAc();
    setKayitModu(2);
    duzenlenen_ = 0;
    TXTID->setText(QStringLiteral("0"));
    TXTKULLANICI->setText(oturum().KullaniciAdi());
    TXTTARIH->setText(KisaTarih(beraber_ ? ProgramTarihi(*DMSTOK->bag) : QDate::currentDate()));
    ERESIM->setEditable(true);
    ERESIM->setData({});
}

// The blank-id warning comes before the rights check, so a user without DUZELT still sees it; the
// list checks after it need both the right and show mode.
void TFResimPencere::Duzelt() {
    TDMSTOK& dm = *DMSTOK;
    if (TXTID->text().trimmed().isEmpty()) {
        Uyari(KayitSecilmediMesaji);
        return;
    }
    if (KayitModu() != 0 || !oturum().AktifKullanici.DUZELT)
        return;
    if (!dm.QResimRez.isOpen() || dm.QResimRez.isEmpty()) {
        Uyari(KayitSecilmediMesaji);
        return;
    }
    // The replaced row is the grid's current row. Scrolling changes only the picture, not the
    // header boxes that degerler reads.
    duzenlenen_ = dm.QResimRez.value(QStringLiteral("ID")).toLongLong();
    okunan_ = kp::db::currentRow(dm.QResimRez);
    gosterilen_ = degerler();
    setKayitModu(1);
    ERESIM->setEditable(true);
}

// Does nothing in show mode. The write runs inside dm.IslemYap, and its result tamam decides the
// reload below. A new row takes its id from RETURNING ID so that BelgeGoster can open it
// afterwards.
void TFResimPencere::Kaydet() {
    TDMSTOK& dm = *DMSTOK;
    if (KayitModu() == 0)
        return;
    const bool yeni = KayitModu() == 2;
    if (yeni && !oturum().AktifKullanici.EKLE)
        return;
    qint64 id = duzenlenen_;
    const kp::db::Params p = degerler();
    bool bayat = false;
    const bool tamam = dm.IslemYap([&] {
        if (yeni) {
            id = dm.bag->insertReturningId(
                QStringLiteral("INSERT INTO RESIM (KONAKID, TCKIMLIKNO, AYIR, KULLANICI, TARIH, RESIM) "
                               "VALUES (:KONAKID, :TCKIMLIKNO, :AYIR, :KULLANICI, :TARIH, :RESIM) RETURNING ID"),
                p);
            return;
        }
        // What the window changed since "&Düzelt" (the picture), while the row still holds
        // what the window read then: a second desk replacing the same scan meanwhile wins, and
        // this one is told so instead of writing over it.
        kp::db::RowUpdate u(QStringLiteral("RESIM"), QStringLiteral("ID"), id);
        QStringList kolonlar;
        // All six columns of degerler are offered to the update together with the baseline read at
        // Düzelt.
        for (const auto& [ad, deger] : p.items())
            kolonlar << ad;
        u.columns(kolonlar, okunan_, gosterilen_, p);
        // An empty baseline, or an update that matches no row, counts as stale; bayat lets the
        // window reload even though IslemYap reported failure.
        if (okunan_.isEmpty() || !u.exec(*dm.bag)) {
            bayat = true;
            throw IslemReddi(kp::db::staleRowMessage(*dm.bag, QStringLiteral("RESIM"), QStringLiteral("ID"), id));
        }
    });
    // Saved, or refused as stale: the pictures as they are stored now.
    if (tamam || bayat)
        BelgeGoster(id);
}

// The row is read before the confirmation question, so a change made by another desk while the
// question is open also makes the delete refuse.
void TFResimPencere::Sil() {
    TDMSTOK& dm = *DMSTOK;
    if (!oturum().AktifKullanici.SIL || KayitModu() != 0)
        return;
    if (!dm.QResimRez.isOpen() || dm.QResimRez.isEmpty()) {
        Uyari(KayitSecilmediMesaji);
        return;
    }
    const qint64 id = dm.QResimRez.value(QStringLiteral("ID")).toLongLong();
    const QMap<QString, QVariant> okunan = kp::db::currentRow(dm.QResimRez);
    if (!Onay(QStringLiteral("Kayıt Silmek\r\nKaydı Silmek İstiyormusunuz")))
        return;
    // Only the row as the window read it: one another desk replaced or deleted meanwhile stays.
    if (!dm.IslemYap([&] {
            if (!kp::db::deleteRowIfUnchanged(*dm.bag, QStringLiteral("RESIM"), QStringLiteral("ID"), id, okunan))
                throw IslemReddi(kp::db::staleRowMessage(*dm.bag, QStringLiteral("RESIM"), QStringLiteral("ID"), id));
        })) {
        // the pictures as they are stored now
        ResimleriAc();
        dm.QResimRez.locate(QStringLiteral("ID"), id);
        satiriGoster();
        return;
    }
    // After a delete the main guest's window closes with accept. The companion's window stays
    // open, resets TXTID if the header showed the deleted row, and relists.
    Uyari(QStringLiteral("Evrak Silindi"));
    if (!beraber_) {
        accept();
        return;
    }
    if (TXTID->text().toLongLong() == id)
        TXTID->setText(QStringLiteral("0"));
    ResimleriAc();
}

// Refused while editing. Prints the declaration for the header's guest, with secici true from
// "Rapor Düzenle", then reopens the list.
void TFResimPencere::Yazdir(bool secici) {
    if (KayitModu() != 0)
        return;
    if (beraber_)
        BeraberResimliBeyanYazdir(konakId(), secici, this);
    else
        ResimliBeyanYazdir(konakId(), secici, this);
    ResimleriAc();
}

TFKonakResim::TFKonakResim(QWidget* parent) : TFResimPencere(false, parent) {
    setObjectName(QStringLiteral("TFKonakResim"));
}

TFKonBerResim::TFKonBerResim(QWidget* parent) : TFResimPencere(true, parent) {
    setObjectName(QStringLiteral("TFKonBerResim"));
}

namespace {

// Reads the guest's picture ids for one AYIR value, highest first, with a separate query that
// leaves QResimRez untouched.
QList<qint64> resimler(qint64 konak, const QString& ayir) {
    QList<qint64> idler;
    QSqlQuery s = DMSTOK->bag->select(QStringLiteral("SELECT ID FROM RESIM WHERE AYIR = :AYIR AND KONAKID = :ID ORDER BY ID DESC"),
                                      {{QStringLiteral("AYIR"), ayir}, {QStringLiteral("ID"), konak}});
    while (s.next())
        idler << s.value(0).toLongLong();
    return idler;
}

} // namespace

// Example: a main guest with exactly one picture opens on it, while none or two start a new
// picture. A companion with any pictures opens on the highest id, and with none starts a new one.
// On the new path the header is filled before ResimleriAc so that the list filters by this guest.
void ResimPenceresiHazirla(TFResimPencere& p, qint64 konak, const QString& tc) {
    const QString ayir = p.beraberPenceresi() ? QStringLiteral("B") : QStringLiteral("K");
    const QList<qint64> idler = resimler(konak, ayir);
    if (!idler.isEmpty() && (p.beraberPenceresi() || idler.size() == 1)) {
        p.BelgeGoster(idler.first());
        return;
    }
    p.BelgeBilgisiYaz(konak, tc, ayir);
    p.ResimleriAc();
    p.YeniBelge();
}

// Runs the main guest's window modally, then closes the shared QResimRez so the next window starts
// from a closed list, which YeniBelge reopens when needed.
void KonakResimAc(qint64 konaklamaId, const QString& tc, QWidget* parent) {
    TFKonakResim p(parent);
    ResimPenceresiHazirla(p, konaklamaId, tc);
    p.exec();
    DMSTOK->QResimRez.close();
}

// Same as KonakResimAc but for a companion: the companion id goes in the KONAKID column with AYIR
// 'B'.
void BeraberResimAc(qint64 beraberId, const QString& tc, QWidget* parent) {
    TFKonBerResim p(parent);
    ResimPenceresiHazirla(p, beraberId, tc);
    p.exec();
    DMSTOK->QResimRez.close();
}
