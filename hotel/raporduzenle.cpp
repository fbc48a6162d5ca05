/*
 * Edits the RAPOR catalogue rows of the shared dataset DMSTOK->QCIKTI and the template files those
 * rows name. Free functions give the next ID and the next SIRA in a group, the starting text of a
 * template, and an atomic template save. TFRaporDuzenle shows QCIKTI in its grid and adds a
 * beforePost check that an ID is given and not taken. It changes the dataset's generated fields
 * and takes both back, together with its hook and grid filter, in its destructor. Hazirla supplies
 * the group and the print request, and TasarimYap passes both to TFRaporTasarim. That dialog loads
 * <id>.fr3 or a default text and renders a preview 400 ms after typing stops, then saves only a
 * template that parses.
 */
#include "hotel/raporduzenle.h"

#include "platform/db/dberror.h"
#include "platform/report/report.h"
#include "platform/report/template.h"
#include "platform/sys/paths.h"
#include "platform/ui/messages.h"
#include "schema/schemas.h"
#include "hotel/dms.h"
#include "hotel/oturum.h"
#include "hotel/raporanahtarlari.h"
#include "hotel/yardimci.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using kp::db::Dataset;

namespace {

// The caption and prompt that sor() passes to MetinSorucu for the rename and copy questions.
const QString kSoruBaslik = QStringLiteral("Rapor Adını Girin");
const QString kSoru = QStringLiteral("Adı : ");

// The same Turkish folding as the report keys use (İ→i, I→ı, then lower), so a catalogue key
// matches however the group was typed.
QString katla(const QString& s) {
    QString t = s;
    t.replace(QChar(0x0130), QLatin1Char('i'));
    t.replace(QLatin1Char('I'), QChar(0x0131));
    return t.toLower();
}

// The catalogue dataset belongs to DMSTOK and outlives the editor, which is why the destructor
// puts back what the constructor changes.
Dataset& cikti() { return DMSTOK->QCIKTI; }

} // namespace

// ---- services ------------------------------------------------------------------------------------

int SonrakiRaporId(kp::db::Connection& c) {
    // The highest ID plus one; COALESCE turns an empty table into 1. Example: IDs 3 and 7 give 8.
    // The number is only read here, and the beforePost check refuses an ID that turns out to be
    // taken.
    return c.scalar(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM RAPOR")).toInt();
}

int SonrakiRaporSirasi(kp::db::Connection& c, const QString& anahtar) {
    // Both sides go through TRFOLD, so the group is matched without regard to case. Example: SIRA
    // 1, 2 and 5 in the group give 6, and a group with no rows gives 1.
    return c.scalar(QStringLiteral("SELECT COALESCE(MAX(SIRA), 0) + 1 FROM RAPOR WHERE TRFOLD(ACIKLAMA) = TRFOLD(:A)"),
                    {{QStringLiteral("A"), anahtar}})
        .toInt();
}

// Walks the schema catalogue in order. The first entry whose folded key matches and whose resource
// :/rapor/<id>.fr3 opens supplies the text. If that resource is missing, the loop goes on to later
// entries with the same key before falling back to a plain page.
QString VarsayilanSablonMetni(const QString& anahtar) {
    const QString k = katla(anahtar);
    for (const kestane::schema::RaporKaydi& r : kestane::schema::raporKatalogu()) {
        if (katla(r.anahtar) != k)
            continue;
        QFile f(QStringLiteral(":/rapor/%1.fr3").arg(r.id));
        if (f.open(QIODevice::ReadOnly))
            return QString::fromUtf8(f.readAll());
    }
    // The key becomes the page's <h2> title, so it is HTML-escaped: "A&B" becomes "A&amp;B".
    QString baslik = anahtar.toHtmlEscaped();
    // The plain page has an A4 portrait setup, a header with the company name and the program
    // date, and a page footer. It shows the filter line only when DBQRaporSecenek.ACIKLAMA has a
    // value.
    return kp::report::Template::headerLine() + QStringLiteral(
        "\n{{setup size=A4 orientation=portrait margins=12 fontsize=9}}\n"
        "{{#pageheader}}<table width=\"100%\"><tr><td><b>{{DBTFIRMA.SirketAdi}}</b></td>"
        "<td align=\"right\">Tarih: {{TTARIH.TARIH}}</td></tr></table><hr/>{{/pageheader}}\n"
        "{{#pagefooter}}<hr/><p align=\"right\">Sayfa {{page}} / {{pages}}</p>{{/pagefooter}}\n"
        "<h2 align=\"center\">%1</h2>\n"
        "{{#if DBQRaporSecenek.ACIKLAMA}}<p><i>Süzgeç: {{DBQRaporSecenek.ACIKLAMA}}</i></p>{{/if}}\n")
        .arg(baslik);
}

bool SablonKaydet(const QString& dosyaAdi, const QString& metin, QString* hata) {
    const QString klasor = kp::sys::Paths::filePath(QStringLiteral("rapor"));
    // mkpath succeeds if the folder already exists, so this fails only when the folder cannot be
    // made.
    if (!QDir().mkpath(klasor)) {
        if (hata)
            *hata = QStringLiteral("Klasör oluşturulamadı: %1").arg(klasor);
        return false;
    }
    // The name as the folder already spells it, so a file is never doubled in another case.
    QSaveFile f(kp::sys::Paths::matchCase(klasor, dosyaAdi));
    // QSaveFile writes to a temporary file and replaces the target only on commit. If open, write
    // or commit fails, the old template stays as it was, and the reason comes from errorString.
    if (!f.open(QIODevice::WriteOnly) || f.write(metin.toUtf8()) < 0 || !f.commit()) {
        if (hata)
            *hata = QStringLiteral("Şablon kaydedilemedi: %1 (%2)").arg(f.fileName(), f.errorString());
        return false;
    }
    return true;
}

// ---- the catalogue editor ------------------------------------------------------------------------

TFRaporDuzenle::MetinSorusu& TFRaporDuzenle::MetinSorucu() {
    // The default asker is a QInputDialog over the active window. Cancelling gives nullopt, while
    // accepting an empty box gives an empty string, which callers handle separately. Tests may
    // assign another function to this static.
    static MetinSorusu f = [](const QString& baslik, const QString& soru, const QString& deger) -> std::optional<QString> {
        bool ok = false;
        kp::ui::ModalScope kapsam;
        const QString s = QInputDialog::getText(QApplication::activeWindow(), baslik, soru, QLineEdit::Normal, deger, &ok);
        if (!ok)
            return std::nullopt;
        return s;
    };
    return f;
}

TFRaporDuzenle::TFRaporDuzenle(QWidget* parent) : kp::ui::ListWindow(&DMSTOK->QCIKTI, parent) {
    setObjectName(QStringLiteral("TFRaporDuzenle"));
    setWindowTitle(QStringLiteral("Rapor  Listesi"));
    BtnTasarim = addCommand(QStringLiteral("BtnTasarim"), QStringLiteral("Tasarım Yap"), [this] { TasarimYap(); });
    commandBar()->addStretch();
    BtnKapat = addCommand(QStringLiteral("BtnKapat"), QStringLiteral("Kapat"), [this] { close(); });

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("PanelAlt"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto* pl = new QVBoxLayout(panel);
    P_ISIM = new QLabel(panel);
    P_ISIM->setObjectName(QStringLiteral("P_ISIM"));
    P_ISIM->setAlignment(Qt::AlignCenter);
    QFont f = P_ISIM->font();
    f.setBold(true);
    P_ISIM->setFont(f);
    pl->addWidget(P_ISIM);
    auto* bl = new QHBoxLayout;
    // Makes a panel button that calls a member function through a pointer. autoDefault is off so
    // that Enter typed in the grid does not press a panel button.
    auto dugme = [&](const char* ad, const QString& yazi, void (TFRaporDuzenle::*is)()) {
        auto* b = new QPushButton(yazi, panel);
        b->setObjectName(QString::fromLatin1(ad));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, is] { (this->*is)(); });
        bl->addWidget(b);
        return b;
    };
    BtnYeni = dugme("BtnYeni", QStringLiteral("Yeni Kayıt"), &TFRaporDuzenle::YeniKayit);
    BtnKaydet = dugme("BtnKaydet", QStringLiteral("Kaydet"), &TFRaporDuzenle::Kaydet);
    BtnDuzelt = dugme("BtnDuzelt", QStringLiteral("Düzelt"), &TFRaporDuzenle::Duzelt);
    BtnSil = dugme("BtnSil", QStringLiteral("Sil"), &TFRaporDuzenle::Sil);
    BtnGoster = dugme("BtnGoster", QStringLiteral("Göster"), &TFRaporDuzenle::Goster);
    BtnCogalt = dugme("BtnCogalt", QStringLiteral("Çoğalt"), &TFRaporDuzenle::Cogalt);
    BtnTumListe = dugme("BtnTumListe", QStringLiteral("Tüm Liste"), &TFRaporDuzenle::TumListe);
    BtnIptal = dugme("BtnIptal", QStringLiteral("İptal"), &TFRaporDuzenle::Iptal);
    BtnExcel = dugme("BtnExcel", QStringLiteral("Excel Gönder"), &TFRaporDuzenle::ExcelGonder);
    pl->addLayout(bl);
    mainLayout()->addWidget(panel);

    kp::ui::DataGrid* g = grid();
    g->setColumns({QStringLiteral("ID"), QStringLiteral("RAPOR"), QStringLiteral("ACIKLAMA"), QStringLiteral("SIRA"),
                   QStringLiteral("GOSTER")});
    g->setCaption(QStringLiteral("ID"), QStringLiteral("No"));
    g->setCaption(QStringLiteral("RAPOR"), QStringLiteral("Rapor Adı"));
    g->setCaption(QStringLiteral("ACIKLAMA"), QStringLiteral("Grup"));
    g->setCaption(QStringLiteral("SIRA"), QStringLiteral("Sıra"));
    g->setCaption(QStringLiteral("GOSTER"), QStringLiteral("Göster"));
    g->setFooterCount(QStringLiteral("ID"));
    // The grid accepts typing when the user has either the add right or the edit right.
    g->setEditable(oturum().AktifKullanici.EKLE || oturum().AktifKullanici.DUZELT);
    // Lets eventFilter see the view's keys before the view does.
    g->view()->installEventFilter(this);
    // F11 is "Tüm Liste": the whole catalogue, the grid's filter kept.
    setFullList([this] { TumListe(); }, true);

    // The ID names the template file: it must be given and belong to one row only. The report
    // table has no key of its own, so the test is made here, before the row is written.
    Dataset& q = cikti();
    // The ID is taken off the dataset's generated fields for the editor's lifetime, so it is
    // written as typed; the destructor restores {"ID"}.
    q.setGeneratedFields({});
    // The number a row had when its edit began: it may keep it.
    connect(&q, &Dataset::stateChanged, this, [this](Dataset::State st) {
        // Holds the ID the row had when Edit began. Any other state, such as Insert or Browse,
        // stores 0, so a new row never counts as keeping its own number.
        Dataset& d = cikti();
        eskiId_ = st == Dataset::State::Edit ? d.field(QStringLiteral("ID")).asInt() : 0;
    });
    // Counts the rows already holding the ID. A row under edit that still has its starting ID
    // counts itself once, so one is subtracted. Example: editing row 12 and leaving it 12 gives
    // 1−1=0 and passes. Changing row 12 to 7 while 7 exists gives 1 and is refused, as is
    // inserting 7. Throwing Abort stops the post.
    q.beforePost = [this](Dataset& d) {
        const QVariant id = d.field(QStringLiteral("ID")).value();
        // A missing, NULL, zero or negative ID is refused, because the ID is also the template's
        // file name.
        if (!id.isValid() || id.isNull() || id.toInt() <= 0) {
            Uyari(QStringLiteral("Rapor numarası (ID) girilmeli."));
            throw kp::db::Abort();
        }
        int digerleri = DMSTOK->bag->scalar(QStringLiteral("SELECT COUNT(*) FROM RAPOR WHERE ID = :I"),
                                            {{QStringLiteral("I"), id.toInt()}}).toInt();
        if (d.state() == Dataset::State::Edit && eskiId_ == id.toInt())
            --digerleri;
        if (digerleri > 0) {
            Uyari(QStringLiteral("Bu rapor numarası kullanılıyor: %1").arg(id.toInt()));
            throw kp::db::Abort();
        }
    };
}

TFRaporDuzenle::~TFRaporDuzenle() {
    // DMSTOK may already be gone when the editor is destroyed late, so the shared dataset is
    // touched only while it exists.
    if (DMSTOK) {
        Dataset& q = cikti();
        // An unfinished row is dropped, so the shared dataset is left in Browse.
        if (q.isOpen() && q.state() != Dataset::State::Browse)
            q.cancel();
        // The grid's filter row filters the shared catalogue itself: it goes with the editor,
        // however the editor was closed, so every chooser after it lists its whole group.
        grid()->clearFilter();
        // The hook captures this, so it must go before the editor does.
        q.beforePost = nullptr;
        q.setGeneratedFields({QStringLiteral("ID")});
    }
}

// The query is set only when the dataset is closed. An open dataset keeps the rows the chooser
// left in it. Parameters are cleared first so that none from an earlier statement stay attached.
void TFRaporDuzenle::Hazirla(const QString& anahtar, const RaporIstegi& istek) {
    istek_ = istek;
    P_ISIM->setText(anahtar);
    Dataset& q = cikti();
    if (!q.isOpen()) {
        q.close();
        q.clearParams();
        q.setSql(QStringLiteral("SELECT * FROM RAPOR WHERE TRFOLD(ACIKLAMA) = TRFOLD(:ANAHTAR) ORDER BY SIRA, ID"));
        q.setParam(QStringLiteral("ANAHTAR"), anahtar);
        q.open();
    }
}

// True only while the open dataset is in Edit or Insert, which is the state in which a row still
// has to be posted or cancelled.
bool TFRaporDuzenle::duzenleniyor() const {
    const Dataset& q = cikti();
    return q.isOpen() && (q.state() == Dataset::State::Edit || q.state() == Dataset::State::Insert);
}

// Gives nullopt when MetinSorucu holds no function, the same result as a cancelled question.
std::optional<QString> TFRaporDuzenle::sor(const QString& deger) const {
    if (!MetinSorucu())
        return std::nullopt;
    return MetinSorucu()(kSoruBaslik, kSoru, deger);
}

// Any typed row is posted first, so the designer opens on a stored row. It needs a positive ID
// because the file is <id>.fr3. The dialog runs modally and gets the row's group and the chooser's
// print request.
void TFRaporDuzenle::TasarimYap() {
    if (!oturum().AktifKullanici.DUZELT)
        return;
    Dataset& q = cikti();
    if (!q.isOpen() || q.isEmpty() || !grid()->postPending())
        return;
    const int id = q.field(QStringLiteral("ID")).asInt();
    if (id <= 0)
        return;
    TFRaporTasarim t(id, q.field(QStringLiteral("ACIKLAMA")).asString(), istek_, this);
    kp::ui::ModalScope kapsam;
    t.exec();
}

// Any pending row must post before a new one is started. The new row's ID comes from
// SonrakiRaporId. ACIKLAMA and SIRA are filled only when P_ISIM holds a group, so after
// Hazirla("Folyo") with SIRA up to 4 the new row gets "Folyo" and 5. GOSTER starts at 1.
void TFRaporDuzenle::YeniKayit() {
    if (!oturum().AktifKullanici.EKLE)
        return;
    if (!grid()->postPending())
        return;
    Dataset& q = cikti();
    if (!q.isOpen())
        return;
    DMSTOK->YenileKonumla(q, QStringLiteral("ID"));
    // The group of the list and the next free number are filled in; the rest is typed.
    const QString anahtar = P_ISIM->text();
    q.append();
    q.setValue(QStringLiteral("ID"), SonrakiRaporId(*DMSTOK->bag));
    if (!anahtar.isEmpty()) {
        q.setValue(QStringLiteral("ACIKLAMA"), anahtar);
        q.setValue(QStringLiteral("SIRA"), SonrakiRaporSirasi(*DMSTOK->bag, anahtar));
    }
    q.setValue(QStringLiteral("GOSTER"), 1);
    grid()->view()->setFocus();
}

// Has two modes. While a row is being typed, it only posts that row. Otherwise it asks for a new
// group name, prefilled with the row's ACIKLAMA, and stores up to 50 characters of the answer.
void TFRaporDuzenle::Kaydet() {
    Dataset& q = cikti();
    if (!q.isOpen())
        return;
    // A row being typed is stored, and that is all.
    if (duzenleniyor()) {
        grid()->postPending();
        return;
    }
    if (q.isEmpty())
        return;
    // The question comes before the refresh. If the user cancels, or the refreshed dataset has no
    // rows, nothing is written.
    const std::optional<QString> ad = sor(q.field(QStringLiteral("ACIKLAMA")).asString());
    DMSTOK->YenileKonumla(q, QStringLiteral("ID"));
    if (!ad || q.isEmpty())
        return;
    q.edit();
    // A longer answer is cut: 60 characters keep the first 50.
    q.setValue(QStringLiteral("ACIKLAMA"), ad->left(50));
    grid()->postPending();
}

// Puts the current row in edit and sets GOSTER back to 1, so a hidden row shows again once it is
// posted.
void TFRaporDuzenle::Duzelt() {
    if (!oturum().AktifKullanici.DUZELT)
        return;
    Dataset& q = cikti();
    if (!q.isOpen() || q.isEmpty() || !grid()->postPending())
        return;
    DMSTOK->YenileKonumla(q, QStringLiteral("ID"));
    if (q.isEmpty())
        return;
    q.edit();
    q.setValue(QStringLiteral("GOSTER"), 1);
    grid()->view()->setFocus();
}

// Refused while a row is being typed. A successful delete closes the editor. If the delete fails
// because the row is stale, the list is refreshed so it shows the rows as they are now.
void TFRaporDuzenle::Sil() {
    if (!oturum().AktifKullanici.SIL)
        return;
    Dataset& q = cikti();
    if (!q.isOpen() || q.isEmpty() || duzenleniyor())
        return;
    if (!Onay(QStringLiteral("Kaydı Silmek"),
              QStringLiteral("Kaydı Silmek İstiyormusunuz...! \r\nDevam Etmek İstermisiniz")))
        return;
    try {
        q.remove();
    } catch (const kp::db::DbError& e) {
        kp::ui::showDatabaseFailure(e);
        // Another workstation changed or deleted the row: the list shows the rows as they are.
        if (e.isStaleRow())
            q.refresh();
        return;
    }
    close();
}

// Hides the row from the chooser by setting GOSTER to 0 after the user confirms. The row stays in
// RAPOR, and Düzelt shows it again.
void TFRaporDuzenle::Goster() {
    Dataset& q = cikti();
    if (!q.isOpen() || q.isEmpty() || duzenleniyor())
        return;
    if (!Onay(QStringLiteral("Kaydı Pasif Yapmak"),
              QStringLiteral("Çıktı Listesinde Görmemek İstiyormusunuz...! \r\nDevam Etmek İstermisiniz")))
        return;
    DMSTOK->YenileKonumla(q, QStringLiteral("ID"));
    if (q.isEmpty())
        return;
    q.edit();
    q.setValue(QStringLiteral("GOSTER"), 0);
    grid()->postPending();
}

// The source row's values are read before the question because the refresh and the append move the
// cursor. The question is prefilled with ACIKLAMA followed by SIRA: "Folyo" with SIRA 3 gives
// "Folyo3". A blank answer keeps the source's group.
void TFRaporDuzenle::Cogalt() {
    if (!oturum().AktifKullanici.EKLE)
        return;
    Dataset& q = cikti();
    if (!q.isOpen() || q.isEmpty() || duzenleniyor())
        return;
    const QString aciklama = q.field(QStringLiteral("ACIKLAMA")).asString();
    if (aciklama.isEmpty())
        return;
    const int kaynakId = q.field(QStringLiteral("ID")).asInt();
    const QString rapor = q.field(QStringLiteral("RAPOR")).asString();
    const QVariant goster = q.field(QStringLiteral("GOSTER")).value();
    const std::optional<QString> cevap = sor(aciklama + q.field(QStringLiteral("SIRA")).asString());
    if (!cevap)
        return;
    // Only the blank test trims: a non-blank answer is stored untrimmed, cut to 50 characters.
    const QString yeniAnahtar = cevap->trimmed().isEmpty() ? aciklama : cevap->left(50);

    // The copy takes the next free number and the end of its group; the template file goes with
    // it, so the copy prints like its original until it is changed.
    const int yeniId = SonrakiRaporId(*DMSTOK->bag);
    const QString kaynak = SablonYolu(QString::number(kaynakId) + QStringLiteral(".fr3"));
    // An empty path means the source has no template file, and the copy then starts from the
    // designer's default. A failed read or write stops the copy before any row is added.
    if (!kaynak.isEmpty()) {
        QFile f(kaynak);
        QString hata;
        if (!f.open(QIODevice::ReadOnly)
            || !SablonKaydet(QString::number(yeniId) + QStringLiteral(".fr3"), QString::fromUtf8(f.readAll()), &hata)) {
            // An empty hata means SablonKaydet was never reached, so the read of the source file
            // failed.
            Uyari(hata.isEmpty() ? QStringLiteral("Şablon okunamadı: %1").arg(kaynak) : hata);
            return;
        }
    }
    // A refusal from beforePost (Abort) or a database error cancels the insert, so the dataset
    // returns to Browse.
    try {
        q.append();
        q.setValue(QStringLiteral("ID"), yeniId);
        q.setValue(QStringLiteral("RAPOR"), rapor);
        q.setValue(QStringLiteral("ACIKLAMA"), yeniAnahtar);
        q.setValue(QStringLiteral("SIRA"), SonrakiRaporSirasi(*DMSTOK->bag, yeniAnahtar));
        // A NULL GOSTER in the source becomes 1 in the copy.
        q.setValue(QStringLiteral("GOSTER"), goster.isNull() ? QVariant(1) : goster);
        q.post();
    } catch (const kp::db::Abort&) {
        q.cancel();
    } catch (const kp::db::DbError& e) {
        q.cancel();
        kp::ui::showDatabaseFailure(e);
    }
}

// A row being typed must post first, or the list stays as it is. The query is then reopened
// without a parameter, over all groups in ACIKLAMA, SIRA, ID order. Because the dataset stays
// open, a later Hazirla keeps this full list.
void TFRaporDuzenle::TumListe() {
    Dataset& q = cikti();
    if (duzenleniyor() && !grid()->postPending())
        return;
    q.close();
    q.clearParams();
    q.setSql(QStringLiteral("SELECT * FROM RAPOR ORDER BY ACIKLAMA ASC, SIRA, ID"));
    q.open();
}

// Needs the delete right and a row in Edit or Insert. After the user confirms, the typed changes
// are thrown away.
void TFRaporDuzenle::Iptal() {
    if (!oturum().AktifKullanici.SIL)
        return;
    if (!duzenleniyor())
        return;
    if (!Onay(QStringLiteral("KAYIT İPTAL"), QStringLiteral("KAYIT İPTAL Ediliyor...! Edilsin mi?")))
        return;
    cikti().cancel();
}

void TFRaporDuzenle::ExcelGonder() { DMSTOK->ExceleAktar(*grid()->view()); }

// A typed row that cannot be posted keeps the window open.
void TFRaporDuzenle::closeEvent(QCloseEvent* e) {
    if (duzenleniyor() && !grid()->postPending()) {
        e->ignore();
        return;
    }
    ListWindow::closeEvent(e);
}

bool TFRaporDuzenle::eventFilter(QObject* o, QEvent* e) {
    // Rows are deleted with "Sil" only; new rows come with "Yeni Kayıt".
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Ctrl+Delete is swallowed. So is Down on the last row when the user lacks the add right,
        // the list has rows, and the cursor is already on the last one.
        if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier))
            return true;
        if (k->key() == Qt::Key_Down && !oturum().AktifKullanici.EKLE && !cikti().isEmpty()
            && grid()->view()->currentIndex().row() == grid()->view()->model()->rowCount() - 1)
            return true;
    }
    return ListWindow::eventFilter(o, e);
}

// ---- the designer --------------------------------------------------------------------------------

TFRaporTasarim::TFRaporTasarim(int id, const QString& anahtar, const RaporIstegi& istek, QWidget* parent)
    : QDialog(parent), dosya_(QString::number(id) + QStringLiteral(".fr3")), istek_(istek) {
    // dosya_ was set to "<id>.fr3" in the initialiser list, so 42 gives "42.fr3".
    setObjectName(QStringLiteral("TFRaporTasarim"));
    setWindowTitle(QStringLiteral("Rapor Tasarımı - rapor/%1").arg(dosya_));
    auto* l = new QVBoxLayout(this);
    auto* bolen = new QSplitter(Qt::Horizontal, this);
    Kaynak = new QPlainTextEdit(bolen);
    Kaynak->setObjectName(QStringLiteral("Kaynak"));
    Kaynak->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Kaynak->setLineWrapMode(QPlainTextEdit::NoWrap);
    Onizleme = new QPrintPreviewWidget(bolen);
    Onizleme->setObjectName(QStringLiteral("Onizleme"));
    bolen->addWidget(Kaynak);
    bolen->addWidget(Onizleme);
    bolen->setStretchFactor(0, 1);
    bolen->setStretchFactor(1, 1);
    l->addWidget(bolen, 1);
    LblHata = new QLabel(this);
    LblHata->setObjectName(QStringLiteral("LblHata"));
    LblHata->setStyleSheet(QStringLiteral("QLabel{color:#b00000}"));
    LblHata->setWordWrap(true);
    l->addWidget(LblHata);
    auto* b = new QHBoxLayout;
    BtnKaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    BtnKaydet->setObjectName(QStringLiteral("BtnKaydet"));
    BtnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    BtnKapat->setObjectName(QStringLiteral("BtnKapat"));
    BtnKaydet->setAutoDefault(false);
    BtnKapat->setAutoDefault(false);
    b->addStretch();
    b->addWidget(BtnKaydet);
    b->addWidget(BtnKapat);
    l->addLayout(b);
    resize(1200, 800);

    QString metin;
    // An empty path or an unreadable file falls back to the default text of the row's key.
    // Whatever text is loaded is also kept as kayitli_, so closing without typing asks nothing.
    const QString yol = SablonYolu(dosya_);
    QFile f(yol);
    if (!yol.isEmpty() && f.open(QIODevice::ReadOnly))
        metin = QString::fromUtf8(f.readAll());
    else
        metin = VarsayilanSablonMetni(anahtar);
    Kaynak->setPlainText(metin);
    kayitli_ = metin;

    // A single-shot timer restarted on every textChanged, so Yenile runs 400 ms after the last
    // keystroke rather than on every key. The first preview is made directly at the end of the
    // constructor.
    zamanlayici_ = new QTimer(this);
    zamanlayici_->setSingleShot(true);
    zamanlayici_->setInterval(400);
    connect(zamanlayici_, &QTimer::timeout, this, &TFRaporTasarim::Yenile);
    connect(Kaynak, &QPlainTextEdit::textChanged, zamanlayici_, qOverload<>(&QTimer::start));
    connect(Onizleme, &QPrintPreviewWidget::paintRequested, this, &TFRaporTasarim::ciz);
    connect(BtnKaydet, &QPushButton::clicked, this, &TFRaporTasarim::Kaydet);
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::close);
    Yenile();
}

TFRaporTasarim::~TFRaporTasarim() { RaporKaynaklariKapat(); }

// Stops the timer so a direct call is not followed by a second render. Parsing comes first, so a
// broken text writes no options and fills no data. belge_ is replaced only after render succeeds.
// On either kind of error only hata_ and the label change, and the previous document stays in the
// preview.
void TFRaporTasarim::Yenile() {
    zamanlayici_->stop();
    try {
        const kp::report::Template t = kp::report::Template::parse(Kaynak->toPlainText(), QStringLiteral("rapor/") + dosya_);
        RaporSecenekYaz(istek_);
        auto belge = std::make_unique<kp::report::Document>(kp::report::render(t, RaporKaynaklari(istek_)));
        belge->setTitle(dosya_);
        belge_ = std::move(belge);
        hata_.clear();
        LblHata->clear();
        // The preview follows the rendered page: landscape only when the template's layout says
        // so, otherwise portrait.
        Onizleme->setOrientation(belge_->pageLayout().orientation() == QPageLayout::Landscape
                                     ? QPageLayout::Landscape : QPageLayout::Portrait);
        Onizleme->updatePreview();
    } catch (const kp::report::TemplateError& e) {
        // The last good preview stays.
        hata_ = e.text();
        LblHata->setText(hata_);
    } catch (const kp::db::DbError& e) {
        hata_ = e.message();
        LblHata->setText(hata_);
    }
}

// Called by the preview widget on paintRequested. Before the first successful render belge_ is
// empty and nothing is drawn. The printer takes the document's page layout before painting.
void TFRaporTasarim::ciz(QPrinter* yazici) {
    if (!belge_)
        return;
    yazici->setPageLayout(belge_->pageLayout());
    belge_->paint(*yazici);
}

// Gives an empty list while no render has yet succeeded.
QStringList TFRaporTasarim::OnizlemeSayfalari() const { return belge_ ? belge_->pageTexts() : QStringList(); }

QString TFRaporTasarim::Hata() const { return hata_; }

// The text is parsed again before saving, so a broken template is never written. kayitli_ moves to
// the new text only after the file is committed, and the return value tells the caller whether it
// was saved.
bool TFRaporTasarim::Kaydet() {
    const QString metin = Kaynak->toPlainText();
    try {
        kp::report::Template::parse(metin, QStringLiteral("rapor/") + dosya_);
    } catch (const kp::report::TemplateError& e) {
        Uyari(QStringLiteral("Şablon kaydedilmedi.\r\n") + e.text());
        return false;
    }
    QString hata;
    if (!SablonKaydet(dosya_, metin, &hata)) {
        Uyari(hata);
        return false;
    }
    kayitli_ = metin;
    return true;
}

// Asks for confirmation only when the text differs from the last loaded or saved text. Declining
// keeps the dialog open.
void TFRaporTasarim::closeEvent(QCloseEvent* e) {
    if (Kaynak->toPlainText() != kayitli_
        && !Onay(QStringLiteral("Değişiklikleri kaydetmeden çıkmak istediğinize emin misiniz?"))) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}
