/*
 * Builds the account card from the field table CariAlanlari: each field with a box width gets a
 * line edit in a two-column grid of up to 14 rows, and fields known to uyesi are also bound to the
 * named members of `ui`. alanKutulari_ pairs each box with its field, header boxes included, and
 * one pass over it fills the card (CariGoster), collects it (degerler) or clears it (YeniCari).
 * The record mode decides the rest: 2 for a new card, 0 for one shown, 1 for an edit started from
 * mode 0. CariGoster keeps the row read and the values shown in okunan_, which CariKaydet gets on
 * an edit to catch another workstation's change. The tax number gets a warning on leaving its box,
 * and the taxpayer query can fill boxes.
 */
#include "accounts/cariisl.h"
#include "platform/ui/messages.h"
#include "accounts/efatura.h"

#include "accounts/cari.h"
#include "accounts/carigorunum.h"
#include "platform/db/dberror.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/typed_boxes.h"
#include "hotel/dms.h"
#include "hotel/oturum.h"
#include "hotel/programtarihi.h"
#include "hotel/yardimci.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {

using K = TFCariislKutulari;

// The members of the boxes built from the card's table, by the column they show.
QLineEdit* K::*uyesi(const QString& kolon) {
    // Searched from the start with an exact, case-sensitive match; a column not listed gives
    // nullptr, and its box is then reached only through alanKutulari_.
    static const std::pair<const char*, QLineEdit* K::*> uyeler[] = {
        {"MKODU", &K::TXTMKODU},       {"Unvan", &K::TXTUnvan},           {"GRUP", &K::TXTGRUP},
        {"Adres", &K::TXTAdres},       {"ILCEIL", &K::TXTILCEIL},         {"VergiNo", &K::TXTVergiNo},
        {"VergiDaire", &K::TXTVergiDaire}, {"EFaturaMail", &K::TXTEFaturaMail}, {"CountryCode", &K::TXTCountryCode},
        {"CountryName", &K::TXTCountryName}, {"Adi", &K::TXTADI},        {"Soyadi", &K::TXTSOYADI},
        {"Il", &K::TXTIL},             {"KULLANICI", &K::TXTKULLANICI},   {"ParaBirimiCode", &K::TXTParaBirimiCode},
        {"ParaBirimiName", &K::TXTParaBirimiName}, {"MukTipi", &K::TXTMukTipi}};
    for (const auto& [k, uye] : uyeler)
        if (kolon == QLatin1String(k))
            return uye;
    return nullptr;
}

} // namespace

TFCariisl::TFCariisl(QWidget* parent) : RecordWindow(parent) {
    setObjectName(QStringLiteral("FCariisl"));
    setWindowTitle(QStringLiteral("Cari Girişi"));
    setWatchedConnection(DMSTOK->bag);

    // Header boxes: shown, never typed into.
    auto baslikKutusu = [this](const QString& ad, const QString& etiket, int en) {
        auto* e = new QLineEdit(headerPanel());
        e->setObjectName(ad);
        e->setMaximumWidth(en);
        if (!etiket.isEmpty())
            headerPanel()->addWidget(new QLabel(etiket, headerPanel()));
        headerPanel()->addWidget(e);
        return e;
    };
    ui.TXTID = baslikKutusu(QStringLiteral("TXTID"), QStringLiteral("Id No ......"), 70);
    ui.TXTTARIH = baslikKutusu(QStringLiteral("TXTTARIH"), QString(), 90);
    ui.TXTKULLANICI = baslikKutusu(QStringLiteral("TXTKULLANICI"), QString(), 90);
    ui.TXTMukTipi = baslikKutusu(QStringLiteral("TXTMukTipi"), QString(), 90);
    ui.TXTParaBirimiCode = baslikKutusu(QStringLiteral("TXTParaBirimiCode"), QStringLiteral("P.B.Code"), 50);
    ui.TXTParaBirimiName = baslikKutusu(QStringLiteral("TXTParaBirimiName"), QStringLiteral("PB.Name"), 50);
    ui.TXTMukTipi->setMaxLength(10);

    // The card's boxes in two columns, in the order of the table.
    auto* izgara = new QGridLayout;
    // n counts the boxes placed in the grid: row n % 14, label column (n / 14) * 2, box beside it;
    // the 15th box (n = 14) goes to row 0, label in column 2, box in column 3.
    int n = 0;
    for (const CariAlani& a : CariAlanlari()) {
        // A width of 0 marks a header field, and CountryName is built beside CountryCode below, so
        // neither takes a grid row.
        if (a.kutuEn == 0 || a.kolon == QLatin1String("CountryName"))
            continue;
        auto* e = new QLineEdit(body());
        e->setObjectName(a.kutu);
        e->setMaxLength(a.kutuEn);
        // The pointer to member assigns the new box to the matching field of `ui`.
        if (auto uye = uyesi(a.kolon))
            ui.*uye = e;
        alanKutulari_.append({&a, e});
        const int satir = n % 14, sutun = (n / 14) * 2;
        izgara->addWidget(new QLabel(a.etiket, body()), satir, sutun);
        // The country code box is narrowed and shares its cell with the country name box, which
        // takes the rest of the width.
        if (a.kolon == QLatin1String("CountryCode")) {
            auto* ulke = new QLineEdit(body());
            ulke->setObjectName(QStringLiteral("TXTCountryName"));
            ulke->setMaxLength(100);
            ui.TXTCountryName = ulke;
            e->setMaximumWidth(60);
            auto* h = new QHBoxLayout;
            h->addWidget(e);
            h->addWidget(ulke, 1);
            izgara->addLayout(h, satir, sutun + 1);
        } else {
            izgara->addWidget(e, satir, sutun + 1);
        }
        ++n;
    }
    // The columns shown in the header and the country name beside its code.
    for (const CariAlani& a : CariAlanlari())
        if (a.kutuEn == 0 || a.kolon == QLatin1String("CountryName"))
            if (auto uye = uyesi(a.kolon))
                alanKutulari_.append({&a, ui.*uye});
    cbEFatura = new QCheckBox(QStringLiteral("EFatura"), body());
    cbEFatura->setObjectName(QStringLiteral("cbEFatura"));
    // The check box takes the box column of the next free grid row.
    izgara->addWidget(cbEFatura, n % 14, (n / 14) * 2 + 1);
    izgara->setColumnStretch(1, 1);
    izgara->setColumnStretch(3, 1);
    izgara->setColumnMinimumWidth(1, 260);
    izgara->setColumnMinimumWidth(3, 260);

    BTNYENI = new QPushButton(QStringLiteral("F2 Yeni Kayıt"), body());
    btnKAYDET = new QPushButton(QStringLiteral("F5 Kaydet"), body());
    btnDUZELT = new QPushButton(QStringLiteral("F8 Düzelt"), body());
    btnEFaturaSorgu = new QPushButton(QStringLiteral("Mük. Sorgula"), body());
    bkapat = new QPushButton(QStringLiteral("İptal Kapat"), body());
    BTNYENI->setObjectName(QStringLiteral("BTNYENI"));
    btnKAYDET->setObjectName(QStringLiteral("btnKAYDET"));
    btnDUZELT->setObjectName(QStringLiteral("btnDUZELT"));
    btnEFaturaSorgu->setObjectName(QStringLiteral("btnEFaturaSorgu"));
    bkapat->setObjectName(QStringLiteral("bkapat"));
    // The query button is shown unless setting HOTEL/EfaturaVar is "0"; with no setting the
    // default "1" shows it.
    btnEFaturaSorgu->setVisible(DMSTOK->AyarOku(QStringLiteral("HOTEL"), QStringLiteral("EfaturaVar"),
                                                QStringLiteral("1")) != QLatin1String("0"));
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addWidget(btnEFaturaSorgu);
    dugmeler->addStretch();
    for (QPushButton* b : {BTNYENI, btnKAYDET, btnDUZELT, bkapat}) {
        b->setAutoDefault(false);
        dugmeler->addWidget(b);
    }
    btnEFaturaSorgu->setAutoDefault(false);
    auto* govde = new QVBoxLayout(body());
    govde->addLayout(izgara);
    govde->addStretch();
    govde->addLayout(dugmeler);

    connect(BTNYENI, &QPushButton::clicked, this, &TFCariisl::runNew);
    connect(btnKAYDET, &QPushButton::clicked, this, &TFCariisl::runSave);
    connect(btnDUZELT, &QPushButton::clicked, this, &TFCariisl::runEdit);
    connect(bkapat, &QPushButton::clicked, this, &TFCariisl::close);
    setCloseButton(bkapat);
    connect(btnEFaturaSorgu, &QPushButton::clicked, this, &TFCariisl::btnEFaturaSorguClick);
    // The tax number takes any text up to its column: a foreign account's VAT number has letters
    // ("DE123456789"). Only the setting VergiNoUyar asks for ten characters, and only as a warning
    // when the box is left (eventFilter: the record window watches every box's events already).
    resize(820, 480);
}

// Every box of alanKutulari_ is cleared before the defaults are written. The date is kept in
// tarih_, and degerler saves that date, not the header's short text. ID "0" makes editRecord
// refuse the card.
void TFCariisl::YeniCari() {
    setKayitModu(2);
    for (const auto& [alan, e] : std::as_const(alanKutulari_))
        e->clear();
    ui.TXTID->clear();
    ui.TXTTARIH->clear();
    tarih_ = ProgramTarihi(*DMSTOK->bag);
    ui.TXTTARIH->setText(KisaTarih(tarih_));
    ui.TXTID->setText(QStringLiteral("0"));
    ui.TXTKULLANICI->setText(oturum().KullaniciAdi());
    ui.TXTParaBirimiCode->setText(QStringLiteral("TRY"));
    ui.TXTParaBirimiName->setText(QStringLiteral("TRY"));
    ui.TXTCountryCode->setText(QStringLiteral("TR"));
    ui.TXTCountryName->setText(QStringLiteral("Türkiye"));
    cbEFatura->setChecked(false);
    // A new card takes a code again, also after an account in use was shown.
    ui.TXTMKODU->setEnabled(true);
    ui.TXTMKODU->setFocus();
}

void TFCariisl::CariGoster(const QString& id) {
    // With no account of that ID the boxes keep what they held.
    setKayitModu(0);
    QSqlQuery q = DMSTOK->bag->select(QStringLiteral("SELECT * FROM CARILER WHERE ID=:ID"),
                                      {{QStringLiteral("ID"), id.toLongLong()}});
    if (!q.next())
        return;
    // A column missing from the row gives Qt an invalid index, so its box gets an empty text.
    auto deger = [&q](const QString& kolon) { return q.value(q.record().indexOf(kolon)); };
    for (const auto& [a, e] : std::as_const(alanKutulari_))
        e->setText(deger(a->kolon).toString());
    ui.TXTID->setText(deger(QStringLiteral("ID")).toString());
    tarih_ = TarihDegeri(deger(QStringLiteral("TARIH")));
    ui.TXTTARIH->setText(KisaTarih(tarih_));
    cbEFatura->setChecked(deger(QStringLiteral("EFatura")).toInt() == 1);
    okunan_.stored = kp::db::readRow(*DMSTOK->bag, QStringLiteral("CARILER"), QStringLiteral("ID"), id.toLongLong());
    okunan_.shown = degerler();
    okunan_.changedElsewhere = false;
}

// Keyed by column: each box's text, the date as a QDate and EFatura as 1 or 0; this map is both
// what CariKaydet saves and the shown values it compares.
QMap<QString, QVariant> TFCariisl::degerler() const {
    QMap<QString, QVariant> d;
    for (const auto& [a, e] : alanKutulari_)
        d.insert(a->kolon, e->text());
    d.insert(QStringLiteral("TARIH"), tarih_);
    d.insert(QStringLiteral("EFatura"), cbEFatura->isChecked() ? 1 : 0);
    return d;
}

void TFCariisl::newRecord() { YeniCari(); }

// Needs the edit right, show mode and a stored ID. When CariKullanimda finds the code in use, the
// code box is disabled and focus goes to the group box. The user is replaced after CariGoster, so
// okunan_ keeps the stored user.
void TFCariisl::editRecord() {
    const QString id = ui.TXTID->text();
    if (!oturum().AktifKullanici.DUZELT || KayitModu() != 0 || id == QLatin1String("0") || id.isEmpty())
        return;
    CariGoster(id);
    QLineEdit* kod = ui.TXTMKODU;
    const bool kullanimda = CariKullanimda(*DMSTOK->bag, kod->text());
    kod->setEnabled(!kullanimda);
    (kullanimda ? ui.TXTGRUP : kod)->setFocus();
    setKayitModu(1);
    ui.TXTKULLANICI->setText(oturum().KullaniciAdi());
}

void TFCariisl::saveRecord() {
    if (KayitModu() == 0) {
        Uyari(QStringLiteral("Kayitli"));
        return;
    }
    const QMap<QString, QVariant> d = degerler();
    // ID 0 asks CariKaydet for a new account.
    const qint64 id = KayitModu() == 2 ? 0 : ui.TXTID->text().toLongLong();
    CariKayitSonucu s;
    // Cleared first, so after a refusal the flag tells about this save only.
    okunan_.changedElsewhere = false;
    try {
        kp::ui::BusyCursor imlec;
        s = CariKaydet(*DMSTOK->bag, d, id, KayitModu() == 1 ? &okunan_ : nullptr);
    } catch (const kp::db::DbError& e) {
        kp::ui::showDatabaseFailure(e);
        return;
    }
    // Another workstation's change reshows the stored card; a code fault puts focus on the code
    // box; otherwise the typed values stay.
    if (!s.tamam) {
        Uyari(s.mesaj);
        if (okunan_.changedElsewhere) {
            // Another workstation changed the account under the edit: show it as stored now.
            CariGoster(QString::number(id));
            return;
        }
        if (s.kodHatasi)
            ui.TXTMKODU->setFocus();
        return;
    }
    ui.TXTID->setText(QString::number(s.id));
    // Only when QYENICARI is open is YenileGit called with the saved ID.
    if (DMSTOK->QYENICARI.isOpen())
        DMSTOK->YenileGit(DMSTOK->QYENICARI, QStringLiteral("ID"), s.id);
    // The account as stored now, with what another workstation saved meanwhile.
    CariGoster(QString::number(s.id));
}

// Every event, the tax box's focus-out too, is still passed to the record window's filter.
bool TFCariisl::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && watched == ui.TXTVergiNo) {
        // Only when the user moves on inside the card: a message box taking the focus, or the
        // window losing it, is no leaving.
        if (kp::ui::focusMovesWithinWindow(event))
            TXTVergiNoExit();
    }
    return RecordWindow::eventFilter(watched, event);
}

// The flag stops a second warning while the message box and the focus change below are running.
// Nothing happens in show mode, on an empty box or on exactly ten characters; "12345" with
// VergiNoUyar "1" warns and puts the focus back. With no setting the default "0" keeps it silent.
void TFCariisl::TXTVergiNoExit() {
    QLineEdit* v = ui.TXTVergiNo;
    if (vergiNoUyariyor_ || KayitModu() == 0 || v->text().isEmpty() || v->text().size() == 10)
        return;
    if (DMSTOK->AyarOku(QStringLiteral("HOTEL"), QStringLiteral("VergiNoUyar"), QStringLiteral("0"))
        != QLatin1String("1"))
        return;
    vergiNoUyariyor_ = true;
    Uyari(QStringLiteral("10 haneli vergi kimlik numarası yazılmalıdır."));
    v->setFocus(Qt::ActiveWindowFocusReason);
    vergiNoUyariyor_ = false;
}

// The taxpayer query of the card's tax number (new and edit modes): the e-invoice flag is
// ticked on "TRUE"; the other answers replace a box only when longer than 2 characters.
void TFCariisl::btnEFaturaSorguClick() {
    // Nothing changes in show mode, with an empty tax number, or when EFaturaSorgula returns
    // false.
    const QString numara = ui.TXTVergiNo->text();
    MukellefCevabi cevap;
    if (KayitModu() == 0 || numara.isEmpty() || !EFaturaSorgula(numara, &cevap))
        return;
    // The comparison is case-insensitive ("true" ticks it too), and an answer other than TRUE
    // never unticks the box.
    if (cevap.value(QStringLiteral("EFATURA")).toUpper() == QLatin1String("TRUE"))
        cbEFatura->setChecked(true);
    const std::pair<const char*, QLineEdit*> alanlar[] = {
        {"EPOSTA", ui.TXTEFaturaMail}, {"ADI", ui.TXTADI}, {"SOYADI", ui.TXTSOYADI}, {"UNVAN", ui.TXTUnvan},
        {"VERGIDAIRESIADI", ui.TXTVergiDaire}, {"IL", ui.TXTIL}, {"ILCE", ui.TXTILCEIL}, {"ADRES", ui.TXTAdres}};
    for (const auto& [ad, kutu] : alanlar) {
        const QString deger = cevap.value(QString::fromLatin1(ad));
        // An answer of one or two characters, such as "-", leaves the box as it was.
        if (deger.size() > 2)
            kutu->setText(deger);
    }
}
