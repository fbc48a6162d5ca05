/*
 * Builds the two legal list dialogs and the numbered list their printouts share. TFTumEk19 reads a
 * date range's stays into EQ from live and archived main and companion tables, and three detail
 * datasets follow EQ's current row by ID and KAYNAK. Printing opens eight day datasets for the
 * first date, rebuilds EK19LISTE from the visible rows, hands everything to the report choice and
 * then closes the day datasets. TFMaliye shows the shared QREZ and, on print, builds MALIYELISTE
 * from its visible rows plus their QYBERE companions, both through YasalListeYaz.
 */
#include "reports/yasal.h"

#include "platform/ui/data_grid.h"
#include "reports/raporortak.h"
#include "schema/schemas.h"
#include "hotel/cikti.h"
#include "hotel/dms.h"
#include "hotel/programtarihi.h"

#include "platform/ui/typed_boxes.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QVBoxLayout>

using kp::db::Dataset;
using kp::db::Params;
using kp::db::ValueKind;

void YasalListeAlanlari(Dataset& hedef) {
    // The dataset is closed before its fields are redefined, and reopening leaves an empty
    // in-memory table, so every call starts with no rows.
    hedef.close();
    hedef.setMemoryFields({{QStringLiteral("SIRA"), ValueKind::Integer},
                           {QStringLiteral("BERABER"), ValueKind::Text, 1},
                           {QStringLiteral("ODANO"), ValueKind::Text, 20},
                           {QStringLiteral("ADSOYADI"), ValueKind::Text, 50},
                           {QStringLiteral("KIMLIKNO"), ValueKind::Text, 30},
                           {QStringLiteral("RGTAR"), ValueKind::Date},
                           {QStringLiteral("RCITAR"), ValueKind::Date},
                           {QStringLiteral("KISI"), ValueKind::Integer},
                           {QStringLiteral("ODAUCTL"), ValueKind::Numeric, 0, 2}});
    hedef.open();
}

void YasalListeYaz(Dataset& hedef, const QVector<YasalKisi>& kisiler) {
    YasalListeAlanlari(hedef);
    // These are the IDs of every main guest passed in; a companion whose anaNo is not among them
    // has no row to sit under.
    QSet<qint64> analar;
    for (const YasalKisi& k : kisiler)
        if (!k.beraber)
            analar.insert(k.id);
    auto yaz = [&hedef](const YasalKisi& k, int sira) {
        hedef.append();
        // Companions are written with 0, so they get no SIRA and only main guests are numbered.
        if (sira > 0)
            hedef.setValue(QStringLiteral("SIRA"), sira);
        if (k.beraber)
            hedef.setValue(QStringLiteral("BERABER"), QStringLiteral("1"));
        hedef.setValue(QStringLiteral("ODANO"), k.odaNo);
        hedef.setValue(QStringLiteral("ADSOYADI"), k.adSoyadi);
        hedef.setValue(QStringLiteral("KIMLIKNO"), k.kimlikNo);
        if (k.giris.isValid())
            hedef.setValue(QStringLiteral("RGTAR"), k.giris);
        if (k.cikis.isValid())
            hedef.setValue(QStringLiteral("RCITAR"), k.cikis);
        // KISI is written only for main guests, so a companion's row leaves it empty whatever its
        // kisi holds.
        if (!k.beraber)
            hedef.setValue(QStringLiteral("KISI"), k.kisi);
        hedef.setValue(QStringLiteral("ODAUCTL"), k.ucret.toVariant());
        hedef.post();
    };
    int sira = 0;
    // Main guests keep the input order and are numbered 1, 2, 3…, and each inner scan of the whole
    // list picks that guest's companions in input order. For example, A(id 5), B(companion of 5)
    // and C(companion of 9) give A with SIRA 1, then B, then C at the end as unmatched. A main ID
    // given twice has its companions written under both rows.
    for (const YasalKisi& ana : kisiler) {
        if (ana.beraber)
            continue;
        yaz(ana, ++sira);
        for (const YasalKisi& b : kisiler)
            if (b.beraber && b.anaNo == ana.id)
                yaz(b, 0);
    }
    for (const YasalKisi& b : kisiler)
        if (b.beraber && !analar.contains(b.anaNo))
            yaz(b, 0);
    // Leaves the cursor on the first written row.
    hedef.first();
}

namespace {

// Uses the trimmed TC number, or the trimmed KIMSERINO when that is blank; if both are blank the
// result is an empty string.
QString kimlik(const Dataset& ds, int satir) {
    const QString tc = ds.value(satir, ds.fieldIndex(QStringLiteral("TCKIMLIK"))).toString().trimmed();
    return tc.isEmpty() ? ds.value(satir, ds.fieldIndex(QStringLiteral("KIMSERINO"))).toString().trimmed() : tc;
}

QDate tarih(const Dataset& ds, int satir, const char* alan) {
    // A null or non-date value gives an invalid QDate, which YasalListeYaz leaves unwritten.
    return ds.value(satir, ds.fieldIndex(QString::fromLatin1(alan))).toDate();
}



} // namespace

QString Ek19ListeSql() {
    // Live and departed stays: a stay moved into the archive is listed from there.
    const QString kosul = QStringLiteral(" WHERE :CIKISTARIHI > RGTAR AND RCITAR > :GIRISTARIHI AND DURUM <> 'I'");
    QStringList parcalar;
    // Main guests come from REZERVAS and GIDEN with KAYNAK 'M' and their own ID as ANANO.
    for (const char* tablo : {"REZERVAS", "GIDEN"})
        parcalar << QStringLiteral(
                        "SELECT ADSOYADI, TEL, ODANO, UYE, NOTE, DURUM, KKKALACAK, KACCOCUK, KONTIPI, RODATIPNO, RGTAR,"
                        " RCITAR, GECE, TOPODATL, CINSIYET, TCKIMLIK, ODAUCTL, CARIKODU, ID, KARTNO, BANDROLNO, FATNO,"
                        " CAST(ID AS VARCHAR(20)) || '0' AS IDNO, KIMSERINO, 'M' AS KAYNAK, ID AS ANANO FROM ") +
                        QString::fromLatin1(tablo) + kosul;
    // Companions come from BERABER and GIDENBERABER with KAYNAK 'B' and RFNO as ANANO. The UNION
    // takes its column names from the first part and matches by position: companions put 0 under
    // KKKALACAK and KACCOCUK, ODATIPI under RODATIPNO, MEBSISNO under KARTNO and BANDROL under
    // BANDROLNO, so every part must keep the same count and order.
    for (const char* tablo : {"BERABER", "GIDENBERABER"})
        parcalar << QStringLiteral(
                        "SELECT ADSOYADI, TEL, ODANO, UYE, NOTE, DURUM, 0, 0, KONTIPI, ODATIPI, RGTAR, RCITAR, GECE,"
                        " TOPODATL, CINSIYET, TCKIMLIK, ODAUCTL, CARIKODU, ID, MEBSISNO, BANDROL, FATNO,"
                        " CAST(ID AS VARCHAR(20)) || '0', KIMSERINO, 'B', RFNO FROM ") +
                        QString::fromLatin1(tablo) + kosul;
    // The order goes by position: column 3 is ODANO and column 11 is RGTAR, so adding or removing
    // a column before them changes the sort.
    return parcalar.join(QStringLiteral(" UNION ")) + QStringLiteral(" ORDER BY 3, 11");
}

TFTumEk19::TFTumEk19(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FTumEk19"));
    setWindowTitle(QStringLiteral("Özel Rapor"));
    // EK19LISTE is left out because it is the in-memory list.
    for (Dataset* ds : {&EQ, &tFolyoIsl2, &qCFAT, &Qberaber, &QEkBuGunCik, &qEfatura, &QCariden, &Qtoplam, &GUNFATURA})
        ds->setConnection(DMSTOK->bag);
    Qtoplam.setFieldKind(QStringLiteral("TUTAR"), kp::db::ValueKind::Numeric);   // a sum of amounts
    auto* ana = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    const QDate bugun = ProgramTarihi(*DMSTOK->bag);
    dtbas = TarihKutusu(this, bar, QStringLiteral("dtbas"), QStringLiteral("Tarih"), bugun);
    DTSON = TarihKutusu(this, bar, QStringLiteral("DTSON"), QStringLiteral("Tarih"), bugun.addDays(1));
    auto* ara = Dugme(this, bar, QStringLiteral("BtnTarihArasi"), QStringLiteral("Tarih Arası"));
    auto* yaz = Dugme(this, bar, QStringLiteral("BtnYazdir"), QStringLiteral("Yazdır"));
    auto* excel = Dugme(this, bar, QStringLiteral("BtnExcel"), QStringLiteral("Excel Gönder"));
    bar->addStretch();
    auto* kapat = Dugme(this, bar, QStringLiteral("BtnKapat"), QStringLiteral("Kapat"));
    kp::ui::setUpCloseButton(kapat);
    ana->addLayout(bar);
    grid = new kp::ui::DataGrid(this);
    grid->setObjectName(QStringLiteral("Grid"));
    grid->setDataset(&EQ);
    grid->setColumns({"ADSOYADI", "TEL", "ODANO", "UYE", "NOTE", "DURUM", "KKKALACAK", "KONTIPI", "RGTAR", "RCITAR",
                      "GECE", "TOPODATL", "CINSIYET", "TCKIMLIK", "ODAUCTL", "CARIKODU", "ID"});
    grid->setFilterRowVisible(true);
    grid->setFilterPrompt(QStringLiteral("Arama için tıklayınız"));
    grid->setFooterCount(QStringLiteral("ADSOYADI"));
    ana->addWidget(grid, 1);
    connect(ara, &QPushButton::clicked, this, [this] { TarihArasi(); });
    connect(yaz, &QPushButton::clicked, this, [this] { Yazdir(); });
    connect(excel, &QPushButton::clicked, this, [this] { DMSTOK->ExceleAktar(*grid->view()); });
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject);
    resize(1200, 650);   // the list's seventeen columns and both dates readable

    // The current guest's cash lines, companions and invoices of the day follow the list's row;
    // a companion's row has none of its own.
    const QList<QPair<QString, QString>> bag{{QStringLiteral("ID"), QStringLiteral("ID")},
                                             {QStringLiteral("KAYNAK"), QStringLiteral("KAYNAK")}};
    // A departed stay's lines and companions are read from the archive.
    tFolyoIsl2.setSql(QStringLiteral(
        "SELECT F.ENO, F.TARIH, F.SAAT, F.FOLYONO, F.IADE, F.KULLANICI, F.NOTE, F.BORC, F.DEPT, F.ADISYON, D.ADI"
        " FROM (SELECT ENO, TARIH, SAAT, FOLYONO, IADE, KULLANICI, NOTE, BORC, DEPT, ADISYON FROM FOLYOISL"
        " WHERE FOLYONO = :ID UNION ALL SELECT ENO, TARIH, SAAT, FOLYONO, IADE, KULLANICI, NOTE, BORC, DEPT, ADISYON"
        " FROM FOLYOARV WHERE FOLYONO = :ID) F,"
        " DEPART D WHERE F.DEPT = D.KODU AND F.TARIH = :D"
        " AND D.ISLEMTURU = 3 AND CAST(:KAYNAK AS VARCHAR(1)) = 'M' ORDER BY F.TARIH, F.SAAT"));
    // Both companion tables are read with BERABER's column list, so GIDENBERABER must carry every
    // one of those columns for the UNION ALL to run.
    const QString beraberKolonlari = kestane::schema::hotelColumnList(QStringLiteral("BERABER"));
    Qberaber.setSql(QStringLiteral("SELECT * FROM (SELECT %1 FROM BERABER WHERE RFNO = :ID UNION ALL"
                                   " SELECT %1 FROM GIDENBERABER WHERE RFNO = :ID) B"
                                   " WHERE CAST(:KAYNAK AS VARCHAR(1)) = 'M' ORDER BY ID")
                        .arg(beraberKolonlari));
    qEfatura.setSql(QStringLiteral(
        "SELECT F.MKODU, F.FaturaTarih, F.FaturaNo, F.CARIKODU, F.Unvan, F.GenelToplam, F.KULLANICI, F.KASA,"
        " F.FOLYONO FROM EFATURA F WHERE F.AYIR = 'M' AND F.MKODU = CAST(:ID AS VARCHAR(20))"
        " AND F.FaturaTarih = :D AND CAST(:KAYNAK AS VARCHAR(1)) = 'M'"));
    // Each detail rereads with :ID and :KAYNAK taken from EQ's current row. Every detail query
    // also requires KAYNAK 'M', so a companion row yields nothing. ID alone cannot say which table
    // a row came from, since IDNO gets the same '0' in every part. :D is not part of the link and
    // is set only in YazdirmaHazirla.
    for (Dataset* ds : {&tFolyoIsl2, &Qberaber, &qEfatura})
        ds->setMaster(&EQ, bag);
}

TFTumEk19::~TFTumEk19() {
    // Clears the grid filter and unlinks the three details from EQ before the members are
    // destroyed.
    grid->clearFilter();
    for (Dataset* ds : {&tFolyoIsl2, &Qberaber, &qEfatura})
        ds->setMaster(nullptr, {});
}

void TFTumEk19::TarihArasi() {
    // The filter is cleared so it cannot hide rows of the new range.
    grid->clearFilter();
    SorguAc(EQ, Ek19ListeSql(),
          {{QStringLiteral("GIRISTARIHI"), dtbas->date()}, {QStringLiteral("CIKISTARIHI"), DTSON->date()}});
}

void TFTumEk19::YazdirmaHazirla() {
    const Params d{{QStringLiteral("D"), dtbas->date()}};
    for (Dataset* ds : {&tFolyoIsl2, &Qberaber, &qEfatura}) {
        ds->setParam(QStringLiteral("D"), dtbas->date());
        // With no list rows there is no current row to bind from, so ID 0 and KAYNAK '-' are
        // bound; the 'M' test then fails and each detail opens empty rather than keeping old
        // values.
        if (!EQ.isOpen() || EQ.isEmpty()) {
            ds->setParam(QStringLiteral("ID"), 0);
            ds->setParam(QStringLiteral("KAYNAK"), QStringLiteral("-"));
        }
        ds->close();
        ds->open();
    }
    // Takes the day's invoices with AYIR 'C'; GUNFATURA below takes every invoice of the day.
    SorguAc(qCFAT, QStringLiteral("SELECT * FROM EFATURA WHERE FaturaTarih = :D AND AYIR = 'C' ORDER BY FaturaNo"), d);
    QStringList cikanlar;   // live stays and those moved into the archive
    // There is one part for each pair of cash-line table and stay table, live and archived, joined
    // on FOLYONO = ID. Only stays whose exit date is the day, and lines dated that day, are kept.
    for (const auto& [satirlar, konaklamalar] : {std::pair{"FOLYOISL", "REZERVAS"}, std::pair{"FOLYOARV", "GIDEN"}})
        cikanlar << QStringLiteral(
                        "SELECT F.ID AS SATIRNO, F.ENO, F.TARIH, F.ADISYON, F.BORC, F.DEPT, D.ADI, R.ADSOYADI, R.TEL,"
                        " R.ODANO, R.UYE, R.NOTE, R.DURUM, R.KKKALACAK, R.KONTIPI, R.RGTAR, R.RCITAR, R.GECE,"
                        " R.TOPODATL, R.CINSIYET, R.TCKIMLIK, R.ODAUCTL, R.CARIKODU, R.ID, R.KARTNO, R.BANDROLNO,"
                        " R.FATNO FROM %1 F INNER JOIN %2 R ON F.FOLYONO = R.ID LEFT JOIN DEPART D ON F.DEPT = D.KODU"
                        " WHERE R.RCITAR = :D AND F.TARIH = :D AND D.ISLEMTURU = 3")
                        .arg(QString::fromLatin1(satirlar), QString::fromLatin1(konaklamalar));
    // UNION ALL keeps every line of both parts, and the outer select orders them by line ID.
    SorguAc(QEkBuGunCik, QStringLiteral("SELECT * FROM (") + cikanlar.join(QStringLiteral(" UNION ALL ")) +
                             QStringLiteral(") X ORDER BY SATIRNO ASC"), d);
    // Only live cash lines are read here: those of the day with ENO 'CARITAH', in ID order.
    SorguAc(QCariden, QStringLiteral(
        "SELECT F.ENO, F.TARIH, F.ADISYON, F.BORC, F.DEPT, D.ADI, F.NOTE, F.EKBILGI, F.IADE FROM FOLYOISL F"
        " LEFT JOIN DEPART D ON F.DEPT = D.KODU WHERE D.ISLEMTURU = 3 AND F.TARIH = :D AND F.ENO = 'CARITAH'"
        " ORDER BY F.ID"), d);
    // Sums BORC per department of the day over both live and archived lines.
    SorguAc(Qtoplam, QStringLiteral(
        "SELECT F.TARIH, F.DEPT, DEPART.ADI, SUM(F.BORC) AS TUTAR FROM (SELECT TARIH, DEPT, BORC FROM FOLYOISL"
        " WHERE TARIH = :D UNION ALL SELECT TARIH, DEPT, BORC FROM FOLYOARV WHERE TARIH = :D) F"
        " LEFT JOIN DEPART ON F.DEPT = DEPART.KODU WHERE DEPART.ISLEMTURU = 3"
        " GROUP BY F.TARIH, F.DEPT, DEPART.ADI ORDER BY F.DEPT"), d);
    SorguAc(GUNFATURA, QStringLiteral("SELECT * FROM EFATURA WHERE FaturaTarih = :D ORDER BY FaturaNo"), d);

    QVector<YasalKisi> kisiler;
    // The list follows the rows the grid shows, in grid order, so the grid's filter also limits
    // the printed list. With EQ closed, the list is written empty.
    if (EQ.isOpen()) {
        for (int s : GorunenSatirlar(*grid->model())) {
            YasalKisi k;
            auto deger = [this, s](const char* a) { return EQ.value(s, EQ.fieldIndex(QString::fromLatin1(a))); };
            // KAYNAK 'B' marks companions, and their ANANO holds the main guest's ID, which is how
            // YasalListeYaz places them.
            k.beraber = deger("KAYNAK").toString() == QStringLiteral("B");
            k.id = deger("ID").toLongLong();
            k.anaNo = deger("ANANO").toLongLong();
            k.odaNo = deger("ODANO").toString();
            k.adSoyadi = deger("ADSOYADI").toString();
            k.kimlikNo = kimlik(EQ, s);
            k.giris = tarih(EQ, s, "RGTAR");
            k.cikis = tarih(EQ, s, "RCITAR");
            // Companion rows carry 0 here from the SQL.
            k.kisi = deger("KKKALACAK").toInt();
            k.ucret = kp::Para::fromVariant(deger("ODAUCTL"));
            kisiler.push_back(k);
        }
    }
    YasalListeYaz(EK19LISTE, kisiler);
}

void TFTumEk19::Yazdir() {
    // Preparing must come first because the request hands over the datasets it opened. Afterwards
    // the eight day datasets are closed, while EQ and EK19LISTE stay open.
    YazdirmaHazirla();
    RaporSec(YazdirmaIstegi(), this);
    yazdirmaKapat();
}

RaporIstegi TFTumEk19::YazdirmaIstegi() {
    RaporIstegi istek(QStringLiteral("TümEk19"));
    // Without an open EQ, only the filter text goes along and no list rows are sent.
    if (EQ.isOpen())
        istek.liste(QStringLiteral("EQ"), EQ, GorunenSatirlar(*grid->model()), grid->filterText());
    else
        istek.filtre(grid->filterText());
    // The print's date is the first date box, the same day D the day datasets were opened for.
    istek.secenek.TARIH1 = dtbas->date();
    istek.kume(QStringLiteral("tFolyoIsl2"), tFolyoIsl2)
        .kume(QStringLiteral("qCFAT"), qCFAT)
        .kume(QStringLiteral("Qberaber"), Qberaber)
        .kume(QStringLiteral("QEkBuGunCik"), QEkBuGunCik)
        .kume(QStringLiteral("qEfatura"), qEfatura)
        .kume(QStringLiteral("QCariden"), QCariden)
        .kume(QStringLiteral("Qtoplam"), Qtoplam)
        .kume(QStringLiteral("GUNFATURA"), GUNFATURA)
        .kume(QStringLiteral("EK19LISTE"), EK19LISTE);
    return istek;
}

void TFTumEk19::yazdirmaKapat() {
    for (Dataset* ds : {&Qtoplam, &tFolyoIsl2, &qCFAT, &Qberaber, &QEkBuGunCik, &qEfatura, &QCariden, &GUNFATURA})
        ds->close();
}

// --- the tax office's list ------------------------------------------------------------------------

TFMaliye::TFMaliye(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FMaliye"));
    setWindowTitle(QStringLiteral("Maliye Listesi"));
    auto* ana = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* excel = Dugme(this, bar, QStringLiteral("BtnExcel"), QStringLiteral("Excel Gönder"));
    auto* yaz = Dugme(this, bar, QStringLiteral("BtnYazdir"), QStringLiteral("&Yazdır"));
    bar->addStretch();
    auto* kapat = Dugme(this, bar, QStringLiteral("BtnKapat"), QStringLiteral("İptal Kapat"));
    ana->addLayout(bar);
    grid = new kp::ui::DataGrid(this);
    grid->setObjectName(QStringLiteral("Grid"));
    // The grid shows DMSTOK's QREZ as it stands; this dialog never opens or closes it.
    grid->setDataset(&DMSTOK->QREZ);
    grid->setColumns({"ADSOYADI", "UYE", "RGTAR", "RCITAR", "KKKALACAK", "ODANO", "ODAUCTL"});
    const QList<QPair<const char*, const char*>> b{{"ADSOYADI", "Adı Soyadı"}, {"UYE", "Misafir Tipi"},
                                                   {"RGTAR", "Giriş Tarihi"}, {"RCITAR", "Çıkış Tarihi"},
                                                   {"KKKALACAK", "Kişi"}, {"ODANO", "OdaNo"},
                                                   {"ODAUCTL", "Ücreti"}};
    // The captions are UTF-8 literals, so fromUtf8 keeps their Turkish letters.
    for (const auto& [a, c] : b)
        grid->setCaption(QString::fromLatin1(a), QString::fromUtf8(c));
    grid->setFilterRowVisible(true);
    grid->setFooterSum(QStringLiteral("KKKALACAK"));
    grid->setFooterSum(QStringLiteral("ODAUCTL"));
    ana->addWidget(grid, 1);
    connect(excel, &QPushButton::clicked, this, [this] { DMSTOK->ExceleAktar(*grid->view()); });
    connect(yaz, &QPushButton::clicked, this, [this] { Yazdir(); });
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject);
    resize(1000, 600);
}

TFMaliye::~TFMaliye() { grid->clearFilter(); }

void TFMaliye::Yazdir() {
    // Nothing is printed while QREZ is closed.
    if (DMSTOK->QREZ.isOpen())
        RaporSec(YazdirmaIstegi(), this);
}

RaporIstegi TFMaliye::YazdirmaIstegi() {
    Dataset& rez = DMSTOK->QREZ;
    Dataset& ber = DMSTOK->QYBERE;
    // These are the visible rows in grid order, so the filter limits the main guests and, through
    // analar, their companions too.
    const QVector<int> satirlar = GorunenSatirlar(*grid->model());
    QVector<YasalKisi> kisiler;
    QSet<qint64> analar;
    for (int s : satirlar) {
        YasalKisi k;
        k.id = rez.value(s, rez.fieldIndex(QStringLiteral("ID"))).toLongLong();
        k.odaNo = rez.value(s, rez.fieldIndex(QStringLiteral("ODANO"))).toString();
        k.adSoyadi = rez.value(s, rez.fieldIndex(QStringLiteral("ADSOYADI"))).toString();
        k.kimlikNo = kimlik(rez, s);
        k.giris = tarih(rez, s, "RGTAR");
        k.cikis = tarih(rez, s, "RCITAR");
        k.kisi = rez.value(s, rez.fieldIndex(QStringLiteral("KKKALACAK"))).toInt();
        k.ucret = kp::Para::fromVariant(rez.value(s, rez.fieldIndex(QStringLiteral("ODAUCTL"))));
        kisiler.push_back(k);
        analar.insert(k.id);
    }
    if (ber.isOpen()) {
        // Every QYBERE row is checked against the main guests' IDs, not only the rows of the
        // current guest.
        for (int s = 0; s < ber.recordCount(); ++s) {
            const qint64 rfno = ber.value(s, ber.fieldIndex(QStringLiteral("RFNO"))).toLongLong();
            if (!analar.contains(rfno))
                continue;   // companions of guests the filter left out stay out too
            YasalKisi k;
            // A companion's own ID is not read and stays 0, and so does kisi; only anaNo ties it
            // to its main guest.
            k.beraber = true;
            k.anaNo = rfno;
            k.odaNo = ber.value(s, ber.fieldIndex(QStringLiteral("ODANO"))).toString();
            k.adSoyadi = ber.value(s, ber.fieldIndex(QStringLiteral("ADSOYADI"))).toString();
            k.kimlikNo = kimlik(ber, s);
            k.giris = tarih(ber, s, "RGTAR");
            k.cikis = tarih(ber, s, "RCITAR");
            k.ucret = kp::Para::fromVariant(ber.value(s, ber.fieldIndex(QStringLiteral("ODAUCTL"))));
            kisiler.push_back(k);
        }
    }
    YasalListeYaz(MALIYELISTE, kisiler);
    RaporIstegi istek(QStringLiteral("MaliyeListe"));
    istek.liste(QStringLiteral("DBQREZ"), rez, satirlar, grid->filterText());
    // The tax list is dated with the program date, not with a date box.
    istek.secenek.TARIH1 = ProgramTarihi(*DMSTOK->bag);
    istek.kume(QStringLiteral("DBQYBERE"), ber).kume(QStringLiteral("MALIYELISTE"), MALIYELISTE);
    return istek;
}
