/*
 * Shows the black list in a grid over the data module's shared dataset QKaraLis, and edits one
 * entry at a time in a modal card. The list's commands open the card either for a new entry or for
 * the current row's ID. The card reads the stored row itself, keeps that read in okunan_ and hands
 * it to KaraKaydet, then moves the list to the saved ID when the dataset is open. KaraListeKartiAc
 * reuses QKaraLis with a name filter and closes it again on leaving, so a later list window
 * reopens the whole list. The card's mode (0 shown, 1 edited, 2 new) decides what saving writes.
 */
#include "reservations/karalistepencere.h"

#include "reservations/karaliste.h"
#include "platform/db/dberror.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/messages.h"
#include "hotel/dms.h"
#include "hotel/kolonboylari.h"
#include "hotel/oturum.h"
#include "hotel/programtarihi.h"
#include "hotel/yardimci.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

using kp::db::Dataset;

// --- list ----------------------------------------------------------------------------------------

TfKaraListe::TfKaraListe(QWidget* parent) : kp::ui::ListWindow(&DMSTOK->QKaraLis, parent) {
    setObjectName(QStringLiteral("FKaraListe"));
    setWindowTitle(QStringLiteral("Kara Liste"));
    auto* g = grid();
    g->setColumns({QStringLiteral("TCKIMLIK"), QStringLiteral("ADSOYADI"), QStringLiteral("UYE"),
                   QStringLiteral("ACIKLAMA"), QStringLiteral("KULLANICI"), QStringLiteral("TARIH"), QStringLiteral("ID")});
    g->setCaption(QStringLiteral("TCKIMLIK"), QStringLiteral("Tc No"));
    g->setCaption(QStringLiteral("ADSOYADI"), QStringLiteral("Adı Soyadı"));
    g->setCaption(QStringLiteral("UYE"), QStringLiteral("Misafir Tipi"));
    g->setCaption(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"));
    g->setCaption(QStringLiteral("KULLANICI"), QStringLiteral("Kullanıcı"));
    g->setCaption(QStringLiteral("TARIH"), QStringLiteral("Tarih"));
    g->setFilterRowVisible(true);
    g->setFilterPrompt(QStringLiteral("Arama için tıklayınız"));
    g->setFooterCount(QStringLiteral("TCKIMLIK"));
    // Activating a row opens the same card as F6.
    connect(g, &kp::ui::DataGrid::rowActivated, this, [this] { Goster(); });

    addCommand(QStringLiteral("BTNYENI"), QStringLiteral("F2 Yeni "), [this] { runAndRefocus([this] { Yeni(); }); },
               QKeySequence(Qt::Key_F2));
    addCommand(QStringLiteral("BTNGOSTER"), QStringLiteral("F6 Göster"), [this] { runAndRefocus([this] { Goster(); }); },
               QKeySequence(Qt::Key_F6));
    // Deleting has no key; Sil guards it with the delete right and a question.
    addCommand(QStringLiteral("BTNSIL"), QStringLiteral("Sil"), [this] { Sil(); });
    // "Tüm Liste" is a button only: F11 does nothing here.
    setFullList([] { ListeAc(); }, false);
    removeKey(Qt::Key_F11);
    addCommand(QStringLiteral("BTNTUMLISTE"), QStringLiteral("Tüm Liste"), [this] { fullList(); });
    setReportKey(QStringLiteral("KARALISTE"));
    // The button and F12 are one command: it prints only while the list shows a row.
    QPushButton* yazdir = addCommand(QStringLiteral("BTNYAZDIR"), QStringLiteral("F12 Yazdır"), [this] {
        if (!dataset()->isEmpty())
            print();
    }, QKeySequence(Qt::Key_F12));
    yazdir->setEnabled(hasPrintHandler());
    addCommand(QStringLiteral("BTNEXCEL"), QStringLiteral("Ecxel Aktar"), [this] { DMSTOK->ExceleAktar(*grid()->view()); });
    commandBar()->addStretch();
    addCommand(QStringLiteral("BTNKAPAT"), QStringLiteral("İptal Kapat"), [this] { reject(); });
    // A dataset that is already open, as the guest cards' KaraListe leaves it, keeps its rows and
    // position.
    if (!dataset()->isOpen())
        ListeAc();
}

void TfKaraListe::ListeAc() {
    Dataset& q = DMSTOK->QKaraLis;
    q.close();
    // Parameters left from a name filter are cleared before the unfiltered statement is set.
    q.clearParams();
    q.setSql(QStringLiteral("SELECT * FROM KARALISTE ORDER BY ADSOYADI ASC"));
    q.open();
}

void KaraListeKartiAc(const QString& adSoyadi, QWidget* ebeveyn) {
    Dataset& q = DMSTOK->QKaraLis;
    q.close();
    q.clearParams();
    q.setSql(QStringLiteral("SELECT * FROM KARALISTE WHERE TRFOLD(ADSOYADI) = TRFOLD(:A) ORDER BY ID"));
    q.setParam(QStringLiteral("A"), adSoyadi);
    q.open();
    // Closes QKaraLis on every way out of the function, including when no entry matches.
    struct Kapat {
        Dataset& q;
        ~Kapat() { q.close(); }
    } kapat{q};
    if (q.isEmpty())
        return;
    TfKaraIsl f(ebeveyn);
    // With several entries under one name, the card shows the one with the lowest ID.
    f.Goster(q.field(QStringLiteral("ID")).asInt64());
    kp::ui::ModalScope kapsam;
    f.exec();
}

void TfKaraListe::Yeni() {
    // Without the add right the command does nothing and shows no message.
    if (!oturum().AktifKullanici.EKLE)
        return;
    TfKaraIsl f(this);
    f.YeniKayit();
    kp::ui::ModalScope kapsam;
    f.exec();
}

void TfKaraListe::Goster() {
    Dataset& q = *dataset();
    // A closed or empty list has no current ID to show.
    if (!q.isOpen() || q.isEmpty())
        return;
    TfKaraIsl f(this);
    f.Goster(q.field(QStringLiteral("ID")).asInt64());
    kp::ui::ModalScope kapsam;
    f.exec();
}

void TfKaraListe::Sil() {
    if (!oturum().AktifKullanici.SIL)
        return;
    Dataset& q = *dataset();
    if (!q.isOpen() || q.isEmpty()) {
        Uyari(QStringLiteral("Kayıt Seçmeden İşlem Yapamazsınız !"));
        return;
    }
    if (!Onay(QStringLiteral("Kayıt Silmek\r\nKaydı Silmek İstiyormusunuz")))
        return;
    // The ID and the row as listed are taken before the delete, while the chosen row is still
    // current.
    const qint64 id = q.field(QStringLiteral("ID")).asInt64();
    const QMap<QString, QVariant> okunan = kp::db::currentRow(q);
    bool silindi = false;
    // When IslemYap returns false, the list is left as it is.
    if (!DMSTOK->IslemYap([&] { silindi = KaraSil(*DMSTOK->bag, id, okunan); }))
        return;
    if (!silindi) {
        // Another workstation changed or deleted the entry since the list read it: shown as it is now.
        Uyari(kp::db::staleRowMessage(*DMSTOK->bag, QStringLiteral("KARALISTE"), QStringLiteral("ID"), id));
        // Refreshed by ID, so the grid shows the row as it is stored now, or moves off a row that
        // is gone.
        DMSTOK->YenileKonumla(q, QStringLiteral("ID"));
        grid()->view()->setFocus();
        return;
    }
    Uyari(QStringLiteral("Silindi"));
    DMSTOK->YenileKonumla(q, QStringLiteral("ID"));
    grid()->view()->setFocus();
}

void TfKaraListe::done(int r) {
    grid()->clearFilter();
    kp::ui::ListWindow::done(r);
}

// --- card -----------------------------------------------------------------------------------------

TfKaraIsl::TfKaraIsl(QWidget* parent) : kp::ui::RecordWindow(parent) {
    setObjectName(QStringLiteral("FKaraIsl"));
    setWindowTitle(QStringLiteral("Kara Liste İşlemleri"));
    setEditText(QStringLiteral("Duzenle"));
    setWatchedConnection(DMSTOK->bag);
    // The text boxes take their column's width once the card is built (KolonBoylariniUygula).
    auto kutu = [](const QString& ad, QWidget* ust) {
        auto* e = new QLineEdit(ust);
        e->setObjectName(ad);
        return e;
    };
    TXTID = kutu(QStringLiteral("TXTID"), this);
    TXTKULLANICI = kutu(QStringLiteral("TXTKULLANICI"), this);
    TXTTARIH = kutu(QStringLiteral("TXTTARIH"), this);
    // The ID, user and date are filled in by the code and are only shown.
    for (QLineEdit* e : {TXTID, TXTKULLANICI, TXTTARIH}) {
        e->setReadOnly(true);
        e->setMaximumWidth(110);
        headerPanel()->addWidget(e);
    }
    auto* govde = new QVBoxLayout(body());
    // The editable boxes sit on one panel, so alanlarAcik can lock or free them together.
    panel_ = new QWidget(body());
    panel_->setObjectName(QStringLiteral("KAYITPANELI"));
    auto* form = new QFormLayout(panel_);
    TXTADSOYADI = kutu(QStringLiteral("TXTADSOYADI"), panel_);
    TXTUYE = kutu(QStringLiteral("TXTUYE"), panel_);
    TXTACIKLAMA = kutu(QStringLiteral("TXTACIKLAMA"), panel_);
    TXTTCKIMLIK = kutu(QStringLiteral("TXTTCKIMLIK"), panel_);
    form->addRow(QStringLiteral("Adı Soyadı"), TXTADSOYADI);
    form->addRow(QStringLiteral("Misafir Tipi"), TXTUYE);
    form->addRow(QStringLiteral("Açıklama"), TXTACIKLAMA);
    form->addRow(QStringLiteral("Tc No"), TXTTCKIMLIK);
    govde->addWidget(panel_);
    auto* dugmeler = new QHBoxLayout;
    auto dugme = [&](const QString& ad, const QString& baslik, std::function<void()> is) {
        auto* b = new QPushButton(baslik, this);
        b->setObjectName(ad);
        // The button is not auto-default, so focusing it does not make Enter press it.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, is);
        dugmeler->addWidget(b);
        return b;
    };
    dugme(QStringLiteral("BTNYENI"), QStringLiteral("F2 Yeni "), [this] { runNew(); });
    dugme(QStringLiteral("BTNKAYDET"), QStringLiteral("F5 Kaydet"), [this] { runSave(); });
    dugme(QStringLiteral("BTNDUZELT"), QStringLiteral("F8 Düzelt"), [this] { runEdit(); });
    dugmeler->addStretch();
    setCloseButton(dugme(QStringLiteral("BTNKAPAT"), QStringLiteral("İptal Kapat"), [this] { close(); }));
    govde->addLayout(dugmeler);
    // Runs after all boxes exist, because it sizes the boxes already built.
    KolonBoylariniUygula(this, QStringLiteral("KARALISTE"));
    // The card opens locked; only new and edit free the fields.
    alanlarAcik(false);
    resize(520, 260);
}

void TfKaraIsl::alanlarAcik(bool acik) {
    panel_->setEnabled(acik);
}

void TfKaraIsl::YeniKayit() {
    for (QLineEdit* e : {TXTADSOYADI, TXTUYE, TXTACIKLAMA, TXTTCKIMLIK})
        e->clear();
    // An earlier edit may have left the number box disabled because a reservation carries its
    // number.
    TXTTCKIMLIK->setEnabled(true);
    // "0" marks an unsaved entry, and editRecord refuses to edit it.
    TXTID->setText(QStringLiteral("0"));
    TXTKULLANICI->setText(oturum().KullaniciAdi());
    TXTTARIH->setText(KisaTarih(QDate::currentDate()));
    // Mode 2 makes kayit() send ID 0, so KaraKaydet inserts a row.
    setKayitModu(2);
    alanlarAcik(true);
    TXTADSOYADI->setFocus();
}

void TfKaraIsl::Goster(qint64 id) {
    QSqlQuery s = DMSTOK->bag->select(QStringLiteral("SELECT * FROM KARALISTE WHERE ID = :ID"), {{QStringLiteral("ID"), id}});
    // When no row has the ID, the boxes keep what they showed before.
    if (s.next()) {
        TXTID->setText(QString::number(id));
        TXTADSOYADI->setText(s.value(QStringLiteral("ADSOYADI")).toString());
        TXTUYE->setText(s.value(QStringLiteral("UYE")).toString());
        TXTACIKLAMA->setText(s.value(QStringLiteral("ACIKLAMA")).toString());
        TXTTCKIMLIK->setText(s.value(QStringLiteral("TCKIMLIK")).toString());
        TXTKULLANICI->setText(s.value(QStringLiteral("KULLANICI")).toString());
        const QVariant t = s.value(QStringLiteral("TARIH"));
        // The date column may arrive as a date or as text; text is read from its first ten
        // characters as yyyy-MM-dd.
        const QDate d = t.typeId() == QMetaType::QDate ? t.toDate() : QDate::fromString(t.toString().left(10), Qt::ISODate);
        TXTTARIH->setText(KisaTarih(d));
    }
    // The stored row and the card's values are both taken right after showing, so a later save
    // compares the edit against exactly this read.
    okunan_.stored = kp::db::readRow(*DMSTOK->bag, QStringLiteral("KARALISTE"), QStringLiteral("ID"), id);
    okunan_.shown = KaraKayitDegerleri(kayit());
    setKayitModu(0);
    alanlarAcik(false);
}

KaraKayit TfKaraIsl::kayit() const {
    KaraKayit k;
    // In new mode the mode decides the ID, not the box.
    k.id = KayitModu() == 2 ? 0 : TXTID->text().toLongLong();
    k.ADSOYADI = TXTADSOYADI->text();
    k.UYE = TXTUYE->text();
    k.ACIKLAMA = TXTACIKLAMA->text();
    k.TCKIMLIK = TXTTCKIMLIK->text();
    k.KULLANICI = TXTKULLANICI->text();
    k.TARIH = KisaTarihOku(TXTTARIH->text());
    return k;
}

void TfKaraIsl::newRecord() {
    if (oturum().AktifKullanici.EKLE)
        YeniKayit();
}

void TfKaraIsl::editRecord() {
    if (!oturum().AktifKullanici.DUZELT || TXTID->text() == QLatin1String("0"))
        return;
    // Showing the entry again reloads the stored values and renews okunan_, so the edit starts
    // from the current row rather than from what the card last showed.
    Goster(TXTID->text().toLongLong());
    setKayitModu(1);
    alanlarAcik(true);
    // The current user replaces the stored one; KaraKaydet writes it only together with a real
    // change.
    TXTKULLANICI->setText(oturum().KullaniciAdi());
    // A number that a reservation carries cannot be changed.
    TXTTCKIMLIK->setEnabled(!KaraTcRezervasyonda(*DMSTOK->bag, TXTTCKIMLIK->text()));
    TXTACIKLAMA->setFocus();
}

void TfKaraIsl::saveRecord() {
    // Mode 0 has nothing unsaved.
    if (KayitModu() == 0) {
        Uyari(QStringLiteral("Kayitli"));
        return;
    }
    // Cleared first, so only this save's refusal can trigger the reload below.
    okunan_.changedElsewhere = false;
    KaraKayitSonucu r;
    {
        kp::ui::BusyCursor imlec;
        // Only an edit passes the read row; a new entry needs none.
        r = KaraKaydet(*DMSTOK->bag, kayit(), KayitModu() == 1 ? &okunan_ : nullptr);
    }
    if (!r.tamam) {
        Uyari(r.mesaj);
        // Goster also returns the card to mode 0, which drops the unsaved edit.
        if (okunan_.changedElsewhere) {
            // Another workstation changed the entry under the edit: show it as stored now.
            Goster(TXTID->text().toLongLong());
            return;
        }
        if (r.tcHatasi)
            TXTTCKIMLIK->setFocus();
        else
            TXTADSOYADI->setFocus();
        return;
    }
    TXTID->setText(QString::number(r.id));
    // When the list is open, it is refreshed and moved to the saved ID.
    if (DMSTOK->QKaraLis.isOpen())
        DMSTOK->YenileGit(DMSTOK->QKaraLis, QStringLiteral("ID"), r.id);
    // The entry as stored now, with what another workstation saved meanwhile.
    setKayitModu(0);
    Goster(r.id);
}
