/*
 * Two maximised list windows on the hotel connection. The room list shows ODAOZELLIK through
 * DMSTOK's shared QODAIS dataset. On its first show it rebuilds occupancy with the program date's
 * leavers freed, and each command calls a service of odaisleri and then reloads, keeping the
 * selected room. The housekeeping window owns its HOUSEODALAR dataset and takes cleaner names from
 * TEMPERSONEL. Users with DUZELT may edit only the cleaner, state and note columns, and only the
 * program date's sheet can be prepared or deleted. Pending grid edits are posted before every
 * reload or close.
 */
#include "rooms/odaisleri_pencere.h"

#include "platform/db/dberror.h"
#include "platform/ui/choice_delegate.h"
#include "platform/ui/messages.h"
#include "rooms/odadurum.h"
#include "rooms/odaisleri.h"
#include "hotel/dms.h"
#include "hotel/oturum.h"
#include "hotel/programtarihi.h"

#include "platform/ui/typed_boxes.h"
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>

namespace {

// The dataset is closed first and its old parameters are cleared, so none from the previous query
// remain; then the given ones are set and the dataset opens.
void sqlAc(kp::db::Dataset& ds, const QString& sql, const kp::db::Params& p = {}) {
    ds.close();
    ds.setSql(sql);
    ds.clearParams();
    for (const auto& [ad, deger] : p.items())
        ds.setParam(ad, deger);
    ds.open();
}

// A column the grid shows but nobody types into.
class SaltOkunur : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // No editor is created, so a column with this delegate cannot be typed into even while the
    // grid is editable.
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override { return nullptr; }
};

} // namespace

// --- room status list ------------------------------------------------------------------------

TFOdaIsleri::TFOdaIsleri(QWidget* parent) : kp::ui::ListWindow(&DMSTOK->QODAIS, parent) {
    setObjectName(QStringLiteral("FOdaIsleri"));
    setWindowTitle(QStringLiteral("Oda İşlemleri"));
    setWindowState(Qt::WindowMaximized);
    // Edits made through the grid write back to ODAOZELLIK, keyed by ODANO; the shared dataset is
    // set up again each time this window is built.
    DMSTOK->QODAIS.setUpdateTable(QStringLiteral("ODAOZELLIK"));
    DMSTOK->QODAIS.setKeyFields({QStringLiteral("ODANO")});
    kp::ui::DataGrid* g = grid();
    g->setColumns({QStringLiteral("ODANO"), QStringLiteral("OTIPNO"), QStringLiteral("YATAKSAY"),
                   QStringLiteral("SAHIBI"), QStringLiteral("OOZELLIK"), QStringLiteral("ODURUM"),
                   QStringLiteral("DYATAK"), QStringLiteral("BYATAK"), QStringLiteral("TELNO"),
                   QStringLiteral("TEMIZ"), QStringLiteral("KAT"), QStringLiteral("BINA"),
                   QStringLiteral("MANZARA"), QStringLiteral("YATAKTIPI")});
    // These three columns are read but not shown.
    g->setHiddenColumns({QStringLiteral("ODURUM"), QStringLiteral("DYATAK"), QStringLiteral("BYATAK")});
    g->setFilterRowVisible(true);
    g->setFilterPrompt(QStringLiteral("Arama için tıklayınız"));
    g->setFooterCount(QStringLiteral("ODANO"));
    g->setFooterSum(QStringLiteral("YATAKSAY"));
    g->setLayoutName(QStringLiteral("OdaIsleri"));
    setReportKey(QStringLiteral("OdaIslemListesi"));
    setFullList([this] { TumOdalar(); }, true);

    addCommand(QStringLiteral("TumOdalar"), QStringLiteral("Tüm Odalar"), [this] { TumOdalar(); });
    QMenu* ariza = addMenuButton(QStringLiteral("ArizaIslemleri"), QStringLiteral("Arıza İşlemleri"));
    QAction* arizali = ariza->addAction(QStringLiteral("Seçili Odayı Arızalı yap"), this, [this] { ArizaliYap(); });
    arizali->setObjectName(QStringLiteral("ArizaliYap"));
    QAction* giderildi = ariza->addAction(QStringLiteral("Seçili Oda Arıza Giderilidi"), this, [this] { ArizaGiderildi(); });
    giderildi->setObjectName(QStringLiteral("ArizaGiderildi"));
    addCommand(QStringLiteral("OdayiTemizle"), QStringLiteral("Seçili Odayı Temizle"), [this] { SeciliOdayiTemizle(); });
    addCommand(QStringLiteral("TumunuTemizle"), QStringLiteral("Tüm Odaları Temizle"), [this] { TumOdalariTemizle(); });
    addCommand(QStringLiteral("ExcelAktar"), QStringLiteral("Ecxel Aktar"), [this] { exportRows(); });
    QPushButton* yazdir = addCommand(QStringLiteral("Yazdir"), QStringLiteral("F12 Yazdır"), [this] { print(); });
    yazdir->setEnabled(hasPrintHandler());
    addCommand(QStringLiteral("Kapat"), QStringLiteral("Kapat"), [this] { reject(); });
}

// The shared QODAIS outlives the window, so it is closed here.
TFOdaIsleri::~TFOdaIsleri() { DMSTOK->QODAIS.close(); }

void TFOdaIsleri::showEvent(QShowEvent* e) {
    ListWindow::showEvent(e);
    // FormShow runs on the first show only; later shows neither rebuild nor reload.
    if (!gosterildi_) {
        gosterildi_ = true;
        FormShow();
    }
}

void TFOdaIsleri::FormShow() {
    // Bookings without a state are left to the end of day: their companions and folio lines
    // would be orphaned here.
    OdaDurumYenileCikanlarBos(*DMSTOK->bag, ProgramTarihi(*DMSTOK->bag));
    TumOdalar();
}

void TFOdaIsleri::TumOdalar() {
    // The selected room is taken before the reopen and found again after it, so each command
    // leaves the cursor on the room it changed.
    const QString oda = seciliOda();
    sqlAc(DMSTOK->QODAIS, QStringLiteral("SELECT * FROM ODAOZELLIK ORDER BY ODANO ASC"));
    if (!oda.isEmpty())
        DMSTOK->QODAIS.locate(QStringLiteral("ODANO"), oda);
}

QString TFOdaIsleri::seciliOda() const {
    kp::db::Dataset& q = DMSTOK->QODAIS;
    // Empty when the dataset is closed, empty or past its end, which every command treats as no
    // selection.
    return q.isOpen() && !q.isEmpty() && !q.eof() ? q.field(QStringLiteral("ODANO")).asString() : QString();
}

void TFOdaIsleri::ArizaliYap() {
    const QString oda = seciliOda();
    if (oda.isEmpty())
        return;
    OdaIslemSonucu sonuc = OdaIslemSonucu::Tamam;
    // The service runs inside IslemYap; a false return stops before any message or reload.
    if (!DMSTOK->IslemYap([&] { sonuc = OdayiArizaliYap(*DMSTOK->bag, oda); }))
        return;
    // Only OdaDolu is reported; Tamam and OdaYok just reload.
    if (sonuc == OdaIslemSonucu::OdaDolu)
        DMSTOK->Uyari(QStringLiteral("Oda DOLU işlem yapılamaz"));
    TumOdalar();
}

void TFOdaIsleri::ArizaGiderildi() {
    const QString oda = seciliOda();
    if (oda.isEmpty())
        return;
    ::ArizaGiderildi(*DMSTOK->bag, oda);
    TumOdalar();
}

void TFOdaIsleri::SeciliOdayiTemizle() {
    const QString oda = seciliOda();
    if (oda.isEmpty())
        return;
    // One room is cleaned straight away, with no question and no IslemYap.
    OdayiTemizle(*DMSTOK->bag, oda);
    TumOdalar();
}

void TFOdaIsleri::TumOdalariTemizle() {
    // One question; on yes the service cleans every room and rebuilds occupancy in its own
    // transaction, and the list reloads only when IslemYap reports success.
    if (!DMSTOK->Onay(QStringLiteral("Tüm odalar temiz olarak işaretlenecek ; Emin misiniz ?")))
        return;
    if (DMSTOK->IslemYap([] { ::TumOdalariTemizle(*DMSTOK->bag); }))
        TumOdalar();
}

// --- housekeeping sheet ---------------------------------------------------------------------

TFOdaHouseKeeping::TFOdaHouseKeeping(QWidget* parent)
    : kp::ui::ListWindow(new kp::db::Dataset, parent) {
    QTEMIZ = dataset();
    // The window makes the dataset it handed to the base its child, so Qt frees it with the
    // window.
    QTEMIZ->setParent(this);
    setObjectName(QStringLiteral("FOdaHouseKeeping"));
    setWindowTitle(QStringLiteral("House Keeping Listesi / Oda Temizlik Listesi"));
    setWindowState(Qt::WindowMaximized);
    // The tag 1 makes each activation reload the picker's day (see event).
    setProperty("tag", 1);
    QTEMIZ->setConnection(DMSTOK->bag);
    QTEMIZ->setUpdateTable(QStringLiteral("HOUSEODALAR"));
    QTEMIZ->setKeyFields({QStringLiteral("ID")});
    QTEMIZ->setGeneratedFields({QStringLiteral("ID")});
    TEMPERSONEL.setConnection(DMSTOK->bag);
    TEMPERSONEL.setSql(QStringLiteral("SELECT * FROM TEMPERSONEL ORDER BY ADISOYADI"));
    TEMPERSONEL.open();
    // TADI is a lookup: a row's TKODU is matched to KODU in TEMPERSONEL and shows ADISOYADI. The
    // staff list is read once, so names added later appear only in a new window.
    QTEMIZ->addLookupField(QStringLiteral("TADI"), &TEMPERSONEL, QStringLiteral("TKODU"),
                          QStringLiteral("KODU"), QStringLiteral("ADISOYADI"));

    kp::ui::DataGrid* g = grid();
    g->setColumns({QStringLiteral("ODANO"), QStringLiteral("ODATIPI"), QStringLiteral("KISI"),
                   QStringLiteral("DURUMU"), QStringLiteral("KAT"), QStringLiteral("TEMIZ"),
                   QStringLiteral("OZELLIK"), QStringLiteral("TARIH"), QStringLiteral("HKISI"),
                   QStringLiteral("HCOCUK"), QStringLiteral("CIIN"), QStringLiteral("COUT"),
                   QStringLiteral("TKODU"), QStringLiteral("TADI"), QStringLiteral("HDURUM"),
                   QStringLiteral("HACIKLAMA"), QStringLiteral("KULLANICI")});
    g->setCaption(QStringLiteral("ODATIPI"), QStringLiteral("TIPI"));
    g->setCaption(QStringLiteral("DURUMU"), QStringLiteral("DURUM"));
    g->setCaption(QStringLiteral("HCOCUK"), QStringLiteral("HÇCK"));
    g->setCaption(QStringLiteral("CIIN"), QStringLiteral("CI IN"));
    g->setCaption(QStringLiteral("COUT"), QStringLiteral("C OUT"));
    g->setCaption(QStringLiteral("TKODU"), QStringLiteral("T KODU"));
    g->setCaption(QStringLiteral("HDURUM"), QStringLiteral("H DURUM"));
    g->setCaption(QStringLiteral("HACIKLAMA"), QStringLiteral("H ACIKLAMA"));
    g->setFilterRowVisible(true);
    g->setFilterPrompt(QStringLiteral("Arama için tıklayınız"));
    g->setFooterCount(QStringLiteral("ODANO"));
    g->setLayoutName(QStringLiteral("OdaHouseKeeping"));
    // Only a user with the right to change takes the sheet into editing: the cleaner, the state
    // and the note are typed, the rest comes from preparation; rows are neither added nor removed.
    g->setEditable(oturum().AktifKullanici.DUZELT);
    g->setRowsFixed(true);
    g->setDropRefusedRows(true);
    // Checked again at post time: for a user without DUZELT every post of the dataset is aborted,
    // whatever route reached it.
    QTEMIZ->beforePost = [](kp::db::Dataset&) {
        if (!oturum().AktifKullanici.DUZELT)
            throw kp::db::Abort();
    };
    saltOkunur_ = new SaltOkunur(this);
    // The cleaner is picked from the staff names and stored by code.
    temizlikci_ = new kp::ui::ChoiceDelegate(this);
    QList<kp::ui::ChoiceDelegate::Choice> personel;
    // The choices are read once, as code and name pairs in name order.
    for (bool var = TEMPERSONEL.first(); var; var = TEMPERSONEL.next())
        personel.append({TEMPERSONEL.field(QStringLiteral("KODU")).value(),
                         TEMPERSONEL.field(QStringLiteral("ADISOYADI")).asString()});
    temizlikci_->setChoices(personel);
    // Esc, as "İptal Kapat", closes the sheet, a filter typed in the grid or not.
    g->setEscapeToWindow(true);
    setReportKey(QStringLiteral("TEMIZLIK"));
    setFullList([this] { TumListe(); }, true);

    auto* tarih = new QHBoxLayout;
    tarih->addWidget(new QLabel(QStringLiteral("Tarih"), this));
    DTTARIH = new kp::ui::DateBox(this);
    DTTARIH->setObjectName(QStringLiteral("DTTARIH"));
    DTTARIH->setCalendarPopup(true);
    DTTARIH->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // The picker starts at the program date; preparing and deleting act only while it still shows
    // that date.
    DTTARIH->setDate(ProgramTarihi(*DMSTOK->bag));
    tarih->addWidget(DTTARIH);
    tarih->addStretch(1);
    mainLayout()->insertLayout(0, tarih);

    addCommand(QStringLiteral("TumListe"), QStringLiteral("Tüm Liste"), [this] { TumListe(); });
    addCommand(QStringLiteral("Hazirla"), QStringLiteral("F2 Hazırla"), [this] { TemizlikListesiHazirla(); }, Qt::Key_F2);
    addCommand(QStringLiteral("Duzelt"), QStringLiteral("F5 Düzelt"), [this] { Duzelt(); }, Qt::Key_F5);
    addCommand(QStringLiteral("Filtrele"), QStringLiteral("&Filtrele"), [this] { Filtrele(); });
    addCommand(QStringLiteral("KirliOdalar"), QStringLiteral("Kirli Odalar"), [this] { Filtrele(true); });
    addCommand(QStringLiteral("GunlukSil"), QStringLiteral("Günlük Lis.Sil"), [this] { GunlukListeSil(); });
    QPushButton* yazdir = addCommand(QStringLiteral("Yazdir"), QStringLiteral("F12 Yazdır"), [this] { print(); });
    yazdir->setEnabled(hasPrintHandler());
    addCommand(QStringLiteral("ExcelAktar"), QStringLiteral("Ecxel Aktar"), [this] { exportRows(); });
    addCommand(QStringLiteral("Kapat"), QStringLiteral("İptal Kapat"), [this] { reject(); });
}

TFOdaHouseKeeping::~TFOdaHouseKeeping() {
    QTEMIZ->close();   // freed with the window
    TEMPERSONEL.close();
}

// Closing keeps what was typed, as leaving the cell and the row does: "İptal Kapat" (a click,
// which leaves the cell open) takes the cell still being typed and posts the row. Esc in a cell
// drops that cell before the key reaches the window, which then posts the values already
// entered. A post the database refuses has been shown, and the window closes.
void TFOdaHouseKeeping::reject() {
    grid()->postPending();
    ListWindow::reject();
}

bool TFOdaHouseKeeping::event(QEvent* e) {
    // The base handles the event first; the reload follows, and it is skipped when the pending
    // edit cannot be posted.
    const bool r = ListWindow::event(e);
    // Becoming active with the tag 1 shows the picker's day (a pending edit is posted first).
    if (e->type() == QEvent::WindowActivate && property("tag").toInt() == 1 && grid()->postPending())
        Filtrele();
    return r;
}

void TFOdaHouseKeeping::TumListe() {
    // When a pending edit cannot be posted, the current rows stay and no reload happens.
    if (!grid()->postPending())
        return;
    sqlAc(*QTEMIZ, QStringLiteral("SELECT * FROM HOUSEODALAR ORDER BY TARIH, ODANO ASC"));
    // The delegates are set again after every reopen, because the grid's columns follow the query
    // that was opened.
    kolonlariKilitle();
}

void TFOdaHouseKeeping::kolonlariKilitle() {
    kp::ui::DataGrid* g = grid();
    for (int c = 0; c < g->model()->columnCount(); ++c) {
        const QString alan = g->fieldOf(c);
        // TADI gets the staff picker, HDURUM and HACIKLAMA the default editor (nullptr), and every
        // other column the read-only delegate. Example: TKODU stays read-only, so the cleaner is
        // changed only through TADI.
        const bool yazilir = alan == QLatin1String("HDURUM") || alan == QLatin1String("HACIKLAMA");
        g->view()->setItemDelegateForColumn(
            c, alan == QLatin1String("TADI") ? temizlikci_ : (yazilir ? nullptr : saltOkunur_));
    }
}

void TFOdaHouseKeeping::Filtrele(bool kirliler) {
    if (!grid()->postPending())
        return;
    // Both filters use the picker's date, not the program date, so past days can be viewed.
    sqlAc(*QTEMIZ, kirliler
              ? QStringLiteral("SELECT * FROM HOUSEODALAR WHERE TEMIZ = 'Kirli' AND TARIH = :T ORDER BY TARIH, ODANO")
              : QStringLiteral("SELECT * FROM HOUSEODALAR WHERE TARIH = :T ORDER BY TARIH, ODANO"),
          {{QStringLiteral("T"), DTTARIH->date()}});
    kolonlariKilitle();
}

void TFOdaHouseKeeping::TemizlikListesiHazirla() {
    // Needs EKLE, and the picker must show the program date; both refusals are silent.
    if (!oturum().AktifKullanici.EKLE)
        return;
    const QDate tarih = ProgramTarihi(*DMSTOK->bag);
    if (DTTARIH->date() != tarih)
        return;
    // An open list whose current row has a room number counts as a sheet already made and refuses
    // before the question; the service checks again inside its transaction for a sheet made
    // meanwhile.
    if (QTEMIZ->isOpen() && !QTEMIZ->isEmpty() && !QTEMIZ->field(QStringLiteral("ODANO")).asString().isEmpty()) {
        DMSTOK->Uyari(QStringLiteral("KAYIT İŞLENMİŞ TEKRAR OLUŞTURULAMAZ"));
        return;
    }
    if (!DMSTOK->Onay(QStringLiteral("Önbüro Bilgilerine Göre HKeeping Listesi Hazırlanacaktır ; Emin misiniz ?")))
        return;
    TemizlikSonucu sonuc = TemizlikSonucu::Hazirlandi;
    // The program date's sheet is written with the user's KAdi as its writer.
    if (!DMSTOK->IslemYap([&] { sonuc = ::TemizlikListesiHazirla(*DMSTOK->bag, tarih, oturum().AktifKullanici.KAdi); }))
        return;
    if (sonuc == TemizlikSonucu::ZatenVar)
        DMSTOK->Uyari(QStringLiteral("KAYIT İŞLENMİŞ TEKRAR OLUŞTURULAMAZ"));
    // The picker's day is shown after both outcomes.
    Filtrele();
}

void TFOdaHouseKeeping::Duzelt() {
    // Nothing happens for a user without DUZELT or for a closed or empty list; otherwise the
    // current row enters edit and the grid takes the focus.
    if (!oturum().AktifKullanici.DUZELT || !QTEMIZ->isOpen() || QTEMIZ->isEmpty())
        return;
    QTEMIZ->edit();
    grid()->view()->setFocus();
}

void TFOdaHouseKeeping::GunlukListeSil() {
    // Needs SIL, the picker on the program date and a yes; then the day's sheet is deleted inside
    // IslemYap and the day reloads only on success.
    if (!oturum().AktifKullanici.SIL)
        return;
    const QDate tarih = ProgramTarihi(*DMSTOK->bag);
    if (DTTARIH->date() != tarih)
        return;
    if (!DMSTOK->Onay(QStringLiteral("Günlük HouseKeeping listesi silinecek ; Emin misiniz ?")))
        return;
    if (DMSTOK->IslemYap([&] { TemizlikListesiSil(*DMSTOK->bag, tarih); }))
        Filtrele();
}
