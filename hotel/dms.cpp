/*
 * Registers every dataset of the hotel program by object name, optional report name and SQL on the
 * hotel connection (qkullanici and TFIRMA move to the company connection), then wires keys,
 * master–detail links, lookup fields, record hooks and display formats, and finally publishes
 * itself as DMSTOK. The helpers that follow act on these datasets: scratch statements through q
 * and Q2, whole-table opens with checked table names and order clauses, transactions whose errors
 * are shown only after rollback, requeries that keep the cursor, and a save and restore of
 * tcheckin's query around AcaninListesi. It also covers spreadsheet export, INI pass-throughs and
 * the past-guest search over four tables. The crash-report hook set here captures the object, so
 * the destructor removes it.
 */
#include "hotel/dms.h"

#include "platform/db/dberror.h"
#include "platform/db/dialect.h"
#include "platform/sys/crash.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/lock_wait.h"
#include "platform/ui/messages.h"
#include "platform/ui/xlsx_export.h"
#include "hotel/oturum.h"
#include "hotel/yardimci.h"

#include <QRegularExpression>
#include <QSqlRecord>
#include <QTableView>
#include <QThread>

using kp::db::Dataset;
using kp::db::DbError;
using kp::db::Params;

// The one data module: assigned as the constructor's last step and cleared by the destructor only
// while it still points at that object, so code running during construction sees null.
TDMSTOK* DMSTOK = nullptr;

// True only for an ASCII letter or underscore followed by letters, digits or underscores: "ODA_1"
// passes, while "1ODA", "A.B", "ODA NO" and "" fail. Names that go into SQL text unquoted are
// checked with it.
bool DuzTanimlayici(const QString& ad) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(ad).hasMatch();
}

namespace {

// "COL", "COL DESC", "A.COL ASC, B" — plain (optionally qualified) column names with an
// optional direction, separated by commas.
bool duzSiralama(const QString& siralama) {
    // Each item is a name, optionally "table.name", optionally ASC or DESC in any case. "a.col
    // desc, B" matches; "COL NULLS LAST", "UPPER(COL)" and "COL;" do not. An empty text does not
    // match, which is why tabloAc tests for blank first.
    static const QRegularExpression re(QStringLiteral(
        "^\\s*[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?(\\s+(ASC|DESC))?\\s*"
        "(,\\s*[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?(\\s+(ASC|DESC))?\\s*)*$"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(siralama).hasMatch();
}

// Throws before any SQL is built, e.g. "Geçersiz tablo adı: A B" for ne "tablo", so the caller's
// dataset is left untouched.
void tanimlayiciDenetle(const QString& ad, const QString& ne) {
    if (!DuzTanimlayici(ad))
        throw DbError(QStringLiteral("Geçersiz %1 adı: %2").arg(ne, ad));
}

// Column list for GIDEN and REZERVAS in the past-guest union; %1 becomes the table's digit
// appended to the ID text, so ID 57 from GIDEN reads "571". The last character always names the
// table, so rows from different tables never share an ID.
const QString kGecmisSecimA = QStringLiteral(
    "ADSOYADI, TEL, UYE, ODANO, TCKIMLIK, BABAADI, ANAADI, DOGUMYERI, RGTAR, RCITAR, KIMSERINO, "
    "UYRUK, KIMTURU, CINSIYET, DOGTAR, MEDHALI, DURUM, ADRES, ODAUCTL, CARIKODU, IL, ILCE, PLAKA, "
    "CAST(ID AS VARCHAR(50)) || '%1' AS ID, BANDROLNO, MKODU, MESLEK, MAIL, NOTE");
// The same columns, in the same order and under the same names, for BERABER and GIDENBERABER:
// PLAKA, MKODU, MESLEK and MAIL are empty casts and BANDROL is renamed BANDROLNO. The UNION pairs
// columns by position, so this list must stay aligned with kGecmisSecimA.
const QString kGecmisSecimB = QStringLiteral(
    "ADSOYADI, TEL, UYE, ODANO, TCKIMLIK, BABAADI, ANAADI, DOGUMYERI, RGTAR, RCITAR, KIMSERINO, "
    "UYRUK, KIMTURU, CINSIYET, DOGTAR, MEDHALI, DURUM, ADRES, ODAUCTL, CARIKODU, IL, ILCE, "
    "CAST('' AS VARCHAR(20)) AS PLAKA, CAST(ID AS VARCHAR(50)) || '%1' AS ID, "
    "BANDROL AS BANDROLNO, CAST('' AS VARCHAR(20)) AS MKODU, CAST('' AS VARCHAR(10)) AS MESLEK, "
    "CAST('' AS VARCHAR(250)) AS MAIL, NOTE");

} // namespace

// Each kaydet sets the object name, the hotel connection, the SQL when given, and the report name
// templates use; the wiring below depends on all datasets already being registered.
TDMSTOK::TDMSTOK(kp::db::Connection* bag_, kp::db::Connection* qsirket_, QObject* parent)
    : QObject(parent), bag(bag_), qsirket(qsirket_) {
    setObjectName(QStringLiteral("DMSTOK"));

    // q and Q2 carry no SQL of their own; SorguCalistir and SorguCalistir2 replace their text on
    // each call.
    kaydet(q, QStringLiteral("q"), {}, {});
    kaydet(Q2, QStringLiteral("Q2"), QStringLiteral("DBQ2"), {});
    kaydet(Q1, QStringLiteral("Q1"), QStringLiteral("DBQ1"), {});
    kaydet(QKAYITEKLE, QStringLiteral("QKAYITEKLE"), {}, {});
    kaydet(QKAYITGOSTER, QStringLiteral("QKAYITGOSTER"), {}, {});
    // ImleciKonaklamayaKoy and SorguyaDon replace this text at run time; AcaninListesi compares
    // against it.
    kaydet(tcheckin, QStringLiteral("tcheckin"), QStringLiteral("DBtcheckin"),
           QStringLiteral("SELECT * FROM REZERVAS\nWHERE /**/ 1=1 /**/"));
    // :ID is supplied from tcheckin's current row by the setMaster link below.
    kaydet(Qberaber, QStringLiteral("Qberaber"), QStringLiteral("DMtberaber"),
           QStringLiteral("SELECT * FROM BERABER WHERE RFNO=:ID"));
    kaydet(QGELIRSATIS, QStringLiteral("QGELIRSATIS"), QStringLiteral("DMQGELIRSATIS"),
           QStringLiteral("SELECT * FROM GELIRSATIS WHERE RFNO=:ID"));
    kaydet(QFolyoIsl2, QStringLiteral("QFolyoIsl2"), QStringLiteral("DBtFolyoIsl2"),
           QStringLiteral("SELECT * FROM FOLYOISL WHERE FOLYONO=:ID"));
    kaydet(QFolHesap, QStringLiteral("QFolHesap"), QStringLiteral("DBQFolHesap"),
           QStringLiteral("SELECT FOLYOISL.*, "
                          "(SELECT ADI FROM DEPART WHERE KODU=FOLYOISL.DEPT) AS DEPTADI, "
                          "(SELECT TUR FROM DEPART WHERE KODU=FOLYOISL.DEPT) AS DeptTur, "
                          "(SELECT ADI FROM GELIRGRUP WHERE KODU=FOLYOISL.GELIR) AS GELIRGRUP "
                          "FROM FOLYOISL ORDER BY TARIH ASC"));
    // Opened whole; with no key fields set below it is handled as a one-row table.
    kaydet(tRecId, QStringLiteral("tRecId"), {}, QStringLiteral("SELECT * FROM RECID"));
    kaydet(QDEPART, QStringLiteral("QDEPART"), QStringLiteral("DBTDEPART"),
           QStringLiteral("SELECT * from DEPART"));
    kaydet(TGELIRGRUP, QStringLiteral("TGELIRGRUP"), {}, QStringLiteral("SELECT * FROM GELIRGRUP"));
    // A code listed twice names the country of its first row.
    kaydet(TUYRUK, QStringLiteral("TUYRUK"), {}, QStringLiteral("SELECT KOD, ULKE FROM UYRUK ORDER BY KOD, ULKE"));
    kaydet(QREZ, QStringLiteral("QREZ"), QStringLiteral("DBQREZ"),
           QStringLiteral("SELECT * FROM REZERVAS"));
    kaydet(QBERCARI, QStringLiteral("QBERCARI"), QStringLiteral("DBQBERCARI"),
           QStringLiteral("SELECT * FROM BERABER WHERE RFNO=:ID"));
    kaydet(QYBERE, QStringLiteral("QYBERE"), QStringLiteral("DBQYBERE"),
           QStringLiteral("SELECT * FROM BERABER"));
    kaydet(QYFAT, QStringLiteral("QYFAT"), QStringLiteral("DBQYFAT"),
           QStringLiteral("SELECT * FROM EFATURA"));
    kaydet(QYFATICI, QStringLiteral("QYFATICI"), QStringLiteral("DBQYFATICI"),
           QStringLiteral("SELECT * FROM EFATURAICI"));
    kaydet(QEFATURA, QStringLiteral("QEFATURA"), QStringLiteral("DBQEFATURA"),
           QStringLiteral("SELECT * FROM EFATURA"));
    // :FATURANO follows QEFATURA's current row through setMaster below.
    kaydet(QEFATURAICI, QStringLiteral("QEFATURAICI"), QStringLiteral("DBQEFATURAICI"),
           QStringLiteral("SELECT * FROM EFATURAICI WHERE FATURANO=:FATURANO"));
    kaydet(QKONBAK, QStringLiteral("QKONBAK"), QStringLiteral("dbQKONBAK"),
           QStringLiteral("SELECT R2.ID AS FISNO, R2.ADSOYADI AS AdiSoyadi, R2.UYE AS UYE, "
                          "R2.CARIKODU AS CariKodu, R2.RGTAR AS GirisTarihi, "
                          "R2.RCITAR AS CikisTarihi, SUM(F4.BORC) AS Bakiye, R2.TOPODATL, "
                          "R2.ODANO AS OdaNo, R2.RODATIPNO, R2.ODEYEN, R2.FATNO "
                          "FROM REZERVAS R2 LEFT JOIN FOLYOISL F4 ON F4.FOLYONO=R2.ID "
                          "WHERE R2.DURUM='C' "
                          "GROUP BY R2.ID, R2.ADSOYADI, R2.UYE, R2.CARIKODU, R2.RGTAR, "
                          "R2.RCITAR, R2.ODANO, R2.RODATIPNO, R2.TOPODATL, R2.ODEYEN, R2.FATNO"));
    kaydet(QIPTAL, QStringLiteral("QIPTAL"), QStringLiteral("DBQIPTAL"),
           QStringLiteral("SELECT * FROM IPTAL"));
    kaydet(QKaraLis, QStringLiteral("QKaraLis"), QStringLiteral("DBQKaraLis"),
           QStringLiteral("SELECT * FROM KARALISTE"));
    kaydet(QODAOZELLIK, QStringLiteral("QODAOZELLIK"), QStringLiteral("DBQODAOZELLIK"),
           QStringLiteral("SELECT * FROM ODAOZELLIK"));
    kaydet(QODALAR, QStringLiteral("QODALAR"), QStringLiteral("DBQODALAR"),
           QStringLiteral("SELECT * FROM ODAOZELLIK ORDER BY ODANO ASC"));
    kaydet(QODAIS, QStringLiteral("QODAIS"), QStringLiteral("DBQODAIS"),
           QStringLiteral("SELECT * FROM ODAOZELLIK"));
    kaydet(QODATIPI, QStringLiteral("QODATIPI"), QStringLiteral("DBQODATIPI"),
           QStringLiteral("SELECT * from ODATIPI"));
    kaydet(Tkonaktipi, QStringLiteral("Tkonaktipi"), QStringLiteral("DBkonaktipi"),
           QStringLiteral("SELECT * FROM KONAKTIPI"));
    kaydet(TPANTIPI, QStringLiteral("TPANTIPI"), QStringLiteral("DBPANTIPI"),
           QStringLiteral("SELECT * FROM PANTIPI"));
    kaydet(QTEMPERSONEL, QStringLiteral("QTEMPERSONEL"), QStringLiteral("DBTEPERSONEL"),
           QStringLiteral("SELECT * FROM TEMPERSONEL"));
    kaydet(QGELIR, QStringLiteral("QGELIR"), {}, QStringLiteral("SELECT * FROM GELIRGRUP"));
    kaydet(QOdaKonFiyat, QStringLiteral("QOdaKonFiyat"), QStringLiteral("DBOdaKonFiyat"),
           QStringLiteral("SELECT * FROM ODAFIYAT"));
    kaydet(QODTIPFIYAT, QStringLiteral("QODTIPFIYAT"), QStringLiteral("DBODTIPFIYAT"),
           QStringLiteral("SELECT * FROM ODATIPIFIYAT"));
    kaydet(QMisafir, QStringLiteral("QMisafir"), QStringLiteral("DBQMisafir"),
           QStringLiteral("SELECT * FROM MISAFIR"));
    kaydet(QYENICARI, QStringLiteral("QYENICARI"), QStringLiteral("DBTYENICARI"),
           QStringLiteral("SELECT * FROM CARILER"));
    kaydet(QYCARI, QStringLiteral("QYCARI"), QStringLiteral("DBQYCARI"),
           QStringLiteral("SELECT * FROM CARILER"));
    kaydet(QCARI, QStringLiteral("QCARI"), QStringLiteral("DBQCARI"),
           QStringLiteral("SELECT * FROM CARILER"));
    kaydet(QCHAR, QStringLiteral("QCHAR"), QStringLiteral("DBQCHAR"),
           QStringLiteral("SELECT * FROM CARIISL"));
    kaydet(QTumKayit, QStringLiteral("QTumKayit"), {}, {});
    kaydet(QResimRez, QStringLiteral("QResimRez"), QStringLiteral("DBResimRez"),
           QStringLiteral("SELECT  * FROM RESIM"));
    kaydet(QFOLYO, QStringLiteral("QFOLYO"), QStringLiteral("DBQFOLYO"),
           QStringLiteral("SELECT f4.*, d3.ADI FROM FOLYOISL f4 JOIN DEPART d3 ON f4.DEPT=d3.KODU "
                          "ORDER BY f4.TARIH, f4.DEPT, f4.SAAT"));
    kaydet(qf_tumu, QStringLiteral("qf_tumu"), QStringLiteral("DBqf_tumu"),
           QStringLiteral("SELECT * FROM FOLYOISL UNION SELECT * FROM FOLYOARV "
                          "ORDER BY TARIH, DEPT, SAAT"));
    kaydet(QODADEGIS, QStringLiteral("QODADEGIS"), QStringLiteral("DBQODADEGIS"),
           QStringLiteral("SELECT * FROM ODADEGIS"));
    kaydet(QGIDEN, QStringLiteral("QGIDEN"), QStringLiteral("DBQGIDEN"),
           QStringLiteral("SELECT * FROM GIDEN\nWHERE /**/ 1=1 /**/"));
    kaydet(TGIDENBERABER, QStringLiteral("TGIDENBERABER"), QStringLiteral("DBTGIDENBERABER"),
           QStringLiteral("SELECT * FROM GIDENBERABER WHERE RFNO=:ID"));
    kaydet(tFolyoArv, QStringLiteral("tFolyoArv"), QStringLiteral("DBtFolyoArv"),
           QStringLiteral("SELECT * FROM FOLYOARV WHERE FOLYONO=:ID"));
    kaydet(QLOGLISTE, QStringLiteral("QLOGLISTE"), QStringLiteral("DBQLOGLISTE"),
           QStringLiteral("SELECT * FROM LOG \nWHERE /**/ 1=1 /**/"));
    kaydet(QLOGEKLE, QStringLiteral("QLOGEKLE"), {}, {});
    // Only module HOTEL rows are read; the onNewRecord hook below stamps new rows with the same
    // module so they reappear after requery.
    kaydet(TAyar, QStringLiteral("TAyar"), {}, QStringLiteral("SELECT * FROM AYAR WHERE MODUL='HOTEL'"));
    kaydet(QCIKTI, QStringLiteral("QCIKTI"), {}, QStringLiteral("SELECT * FROM RAPOR"));
    // Each running program has its own hand-over row, so two desks printing at once keep
    // their own totals.
    kaydet(QRaporSecenek, QStringLiteral("QRaporSecenek"), QStringLiteral("DBQRaporSecenek"),
           QStringLiteral("SELECT * FROM RAPORSECENEK WHERE OTURUM = :OTURUM"));
    // TBLBASLIK and VirtualTable1 have no SQL: they are memory tables whose fields are declared
    // just below.
    kaydet(TBLBASLIK, QStringLiteral("TBLBASLIK"), QStringLiteral("DMTBLBASLIK"), {});
    kaydet(VirtualTable1, QStringLiteral("VirtualTable1"), QStringLiteral("DBTBLBASLIK"), {});
    // These two text fields are TBLBASLIK.secenek and secenek2, the print hand-over columns that
    // RaporIstegi's secenek1 and secenek2 fill.
    TBLBASLIK.setMemoryFields({{QStringLiteral("secenek"), kp::db::ValueKind::Text, 255},
                               {QStringLiteral("secenek2"), kp::db::ValueKind::Text, 150}});
    {
        // 33 fields: "1" through "31" (one per day of a month), then AYveYIL and yataksay;
        // templates read the table under DBTBLBASLIK.
        QList<kp::db::MemoryField> gunler;
        for (int gun = 1; gun <= 31; ++gun)
            gunler.push_back({QString::number(gun), kp::db::ValueKind::Text, 10});
        gunler.push_back({QStringLiteral("AYveYIL"), kp::db::ValueKind::Text, 20});
        gunler.push_back({QStringLiteral("yataksay"), kp::db::ValueKind::Float});
        VirtualTable1.setMemoryFields(gunler);
    }
    kaydet(QGUNSONU, QStringLiteral("QGUNSONU"), QStringLiteral("dbQGUNSONU"),
           QStringLiteral("select * from GUNSONU"));
    kaydet(QDG, QStringLiteral("QDG"), QStringLiteral("DBQDG"), QStringLiteral("SELECT * FROM DEPISL"));
    kaydet(QHOUSE, QStringLiteral("QHOUSE"), QStringLiteral("DBQHOUSE"),
           QStringLiteral("SELECT * FROM HOUSEODALAR"));
    kaydet(QSorgu, QStringLiteral("QSorgu"), QStringLiteral("DBQSorgu"), {});
    kaydet(EQ, QStringLiteral("EQ"), QStringLiteral("DBEQ"), {});
    kaydet(QRACKYAZ, QStringLiteral("QRACKYAZ"), QStringLiteral("DMQRACKYAZ"), {});
    kaydet(qft_tumu, QStringLiteral("qft_tumu"), QStringLiteral("DBqft_tumu"), {});
    kaydet(QFAT, QStringLiteral("QFAT"), QStringLiteral("DBQFAT"), {});
    kaydet(QFOLYOYAZ, QStringLiteral("QFOLYOYAZ"), QStringLiteral("DBQFOLYOYAZ"), {});
    kaydet(QODATAH, QStringLiteral("QODATAH"), QStringLiteral("DBQODATAH"), {});
    kaydet(QRGRUP, QStringLiteral("QRGRUP"), QStringLiteral("DBRGRUP"),
           QStringLiteral("SELECT * FROM REZGRUP"));
    kaydet(QYRapor, QStringLiteral("QYRapor"), QStringLiteral("QYRapor"), {});
    kaydet(QOKISITOP, QStringLiteral("QOKISITOP"), QStringLiteral("DBQOKISITOP"), {});
    kaydet(QFOLYOARV, QStringLiteral("QFOLYOARV"), QStringLiteral("DBQFOLYOARV"),
           QStringLiteral("SELECT A.*, G.ADSOYADI, G.RGTAR, G.RCITAR FROM FOLYOARV A "
                          "LEFT JOIN GIDEN G ON G.ID=A.FOLYONO ORDER BY A.TARIH"));
    kaydet(Ttopla, QStringLiteral("Ttopla"), QStringLiteral("DBTtopla"),
           QStringLiteral("SELECT * FROM REZERVAS"));
    kaydet(Ttoplaber, QStringLiteral("Ttoplaber"), QStringLiteral("DBTtoplaber"),
           QStringLiteral("SELECT * FROM BERABER"));
    kaydet(QFolyoArvKasa, QStringLiteral("QFolyoArvKasa"), QStringLiteral("DBQFolyoArvKasa"), {});

    kaydet(qkullanici, QStringLiteral("qkullanici"), {},
           QStringLiteral("SELECT * FROM kullanicilar"));
    kaydet(TFIRMA, QStringLiteral("TFIRMA"), QStringLiteral("DBTFIRMA"),
           QStringLiteral("SELECT * FROM sirketler"));
    // These overrides must come after kaydet, which sets the hotel connection on every dataset it
    // registers.
    qkullanici.setConnection(qsirket);
    TFIRMA.setConnection(qsirket);

    // One-row tables: post updates the row, an edit of the empty table inserts it.
    tRecId.setKeyFields({});
    // Keying on OTURUM means a post updates only this program's row.
    QRaporSecenek.setKeyFields({QStringLiteral("OTURUM")});
    // A new row receives the session key, so after insertion it still matches the :OTURUM
    // parameter of its own query.
    QRaporSecenek.onNewRecord = [](Dataset& ds) { ds.setValue(QStringLiteral("OTURUM"), OturumAnahtari()); };
    QRaporSecenek.setParam(QStringLiteral("OTURUM"), OturumAnahtari());
    // A settings row is identified by all three of BOLUM, MODUL and AYAR.
    TAyar.setKeyFields({QStringLiteral("BOLUM"), QStringLiteral("MODUL"), QStringLiteral("AYAR")});

    // Details follow their master's current row.
    Qberaber.setMaster(&tcheckin, {{QStringLiteral("ID"), QStringLiteral("ID")}});
    // Income sales follow the same stay as Qberaber, keyed by ID.
    QGELIRSATIS.setMaster(&tcheckin, {{QStringLiteral("ID"), QStringLiteral("ID")}});
    QBERCARI.setMaster(&QREZ, {{QStringLiteral("ID"), QStringLiteral("ID")}});
    QEFATURAICI.setMaster(&QEFATURA, {{QStringLiteral("FATURANO"), QStringLiteral("FATURANO")}});
    TGIDENBERABER.setMaster(&QGIDEN, {{QStringLiteral("ID"), QStringLiteral("ID")}});
    // Both QGIDEN details (companions and archived folio lines) follow the departed stay's ID.
    tFolyoArv.setMaster(&QGIDEN, {{QStringLiteral("ID"), QStringLiteral("ID")}});

    // Lookup fields: folio lines show the department's name and kind and the income item's
    // name. (Account postings bring their account's title in their own query.)
    QFolyoIsl2.addLookupField(QStringLiteral("DEPTADI"), &QDEPART, QStringLiteral("DEPT"),
                              QStringLiteral("KODU"), QStringLiteral("ADI"));
    // A second lookup through QDEPART on the same DEPT code, returning TUR instead of ADI.
    QFolyoIsl2.addLookupField(QStringLiteral("DEPTTUR"), &QDEPART, QStringLiteral("DEPT"),
                              QStringLiteral("KODU"), QStringLiteral("TUR"));
    QFolyoIsl2.addLookupField(QStringLiteral("GELIRGRUP"), &TGELIRGRUP, QStringLiteral("GELIR"),
                              QStringLiteral("KODU"), QStringLiteral("ADI"));
    // The lookup sources are opened with the dataset that needs them.
    QFolyoIsl2.afterOpen = [this](Dataset&) {
        // Assigning afterOpen replaces any earlier hook of QFolyoIsl2. Each source is opened only
        // when closed, so an open one keeps its rows and cursor.
        if (!QDEPART.isOpen())
            QDEPART.open();
        if (!TGELIRGRUP.isOpen())
            TGELIRGRUP.open();
    };

    // The guests' print datasets show the nationality as its country.
    for (Dataset* ds : {&QREZ, &QYBERE, &QYRapor})
        UyrukAdiEkle(*ds);

    // Settings grid: new rows belong to module HOTEL; a row without a key is not stored.
    TAyar.onNewRecord = [](Dataset& ds) { ds.setValue(QStringLiteral("MODUL"), QStringLiteral("HOTEL")); };
    // A blank AYAR aborts the post with kp::db::Abort, which hataGostererek below swallows without
    // a message.
    TAyar.beforePost = [](Dataset& ds) {
        if (ds.field(QStringLiteral("AYAR")).asString().trimmed().isEmpty())
            throw kp::db::Abort();
    };

    konakOlaylariniBagla();

    // How grids and printed lists show some columns (GosterimBicimleri).
    for (const auto& k : kumeler_)
        GosterimBicimleri(*k.second);
    // The second call repeats the time formats already set by the loop above and adds the
    // four-decimal FIYAT format.
    for (Dataset* ds : {&QGELIR, &TGELIRGRUP, &QGELIRSATIS, &QEFATURAICI, &QYFATICI})
        GosterimBicimleri(*ds, true);
    // Four-decimal formats for the teacher price columns of room-type prices.
    for (const char* f : {"OGRETMENFIYATI", "KISIOGRETMENFIYAT", "CCKOGRETMENFIYAT", "BOSYATAKOGRETMENFIYAT"})
        QODTIPFIYAT.setDisplayFormat(QString::fromLatin1(f), DortHaneliFiyatBicimi);
    // A stay's balance is a sum of its lines: an amount, which SQLite does not say.
    QKONBAK.setFieldKind(QStringLiteral("Bakiye"), kp::db::ValueKind::Numeric);

    // An error that reaches the crash reporter ends the work that was under way: a transaction
    // it left open on the hotel connection is rolled back before the error is shown, so no
    // later commit (of another screen) saves half of it.
    kp::sys::CrashReporter::setBeforeReport([this] {
        // The rollback happens only when the hook runs on the hotel connection's thread and a
        // transaction is open; reports from other threads leave the connection alone.
        if (bag && QThread::currentThread() == bag->thread() && bag->inTransaction())
            bag->rollback();
    });

    // Published last, so nothing finds DMSTOK until every dataset is registered and wired.
    DMSTOK = this;
}

// All three time names get HH:mm:ss; FIYAT gets the four-decimal price format only when asked.
void GosterimBicimleri(kp::db::Dataset& ds, bool dortHaneliFiyat) {
    for (const char* saat : {"SAAT", "TSAAT", "SEVKSAAT"})
        ds.setDisplayFormat(QString::fromLatin1(saat), QStringLiteral("HH:mm:ss"));
    if (dortHaneliFiyat)
        ds.setDisplayFormat(QStringLiteral("FIYAT"), DortHaneliFiyatBicimi);
}

TDMSTOK::~TDMSTOK() {
    // The hook captures this, so it must not outlive the object.
    kp::sys::CrashReporter::setBeforeReport({});
    if (DMSTOK == this)
        DMSTOK = nullptr;
}

// Adds the country-name field UyrukAdiAlani, found through TUYRUK by matching the row's UYRUK
// against KOD.
void TDMSTOK::UyrukAdiEkle(Dataset& ds) {
    ds.addLookupField(UyrukAdiAlani, &TUYRUK, QStringLiteral("UYRUK"), QStringLiteral("KOD"), QStringLiteral("ULKE"),
                      Dataset::LookupMiss::Key);
    // The new hook keeps the dataset's earlier afterOpen and runs it after TUYRUK is opened, so
    // the lookup has rows before any earlier hook reads the dataset.
    ds.afterOpen = [this, onceki = ds.afterOpen](Dataset& d) {
        if (!TUYRUK.isOpen())
            TUYRUK.open();
        if (onceki)
            onceki(d);
    };
}

// kumeler_ keeps registration order, which is the order VeriKumesi searches and the constructor
// applies display formats. Only datasets given a report name enter raporAdlari_.
void TDMSTOK::kaydet(Dataset& ds, const QString& ad, const QString& raporAdi, const QString& sql) {
    ds.setObjectName(ad);
    ds.setConnection(bag);
    if (!sql.isEmpty())
        ds.setSql(sql);
    if (!raporAdi.isEmpty())
        raporAdlari_.insert(ad, raporAdi);
    kumeler_.append({ad, &ds});
}

// Case-insensitive by object name: "qrez" finds QREZ. The first registered match wins; null when
// none matches.
Dataset* TDMSTOK::VeriKumesi(const QString& ad) const {
    for (const auto& k : kumeler_)
        if (k.first.compare(ad, Qt::CaseInsensitive) == 0)
            return k.second;
    return nullptr;
}

// Case-insensitive search on report names, then a lookup of the owning object name: "dbqrez" gives
// QREZ. Null when no dataset carries the name.
Dataset* TDMSTOK::RaporVeriKumesi(const QString& raporAdi) const {
    for (auto it = raporAdlari_.cbegin(); it != raporAdlari_.cend(); ++it)
        if (it.value().compare(raporAdi, Qt::CaseInsensitive) == 0)
            return VeriKumesi(it.key());
    return nullptr;
}

// --- statements ----------------------------------------------------------------------------

void TDMSTOK::calistir(Dataset& ds, const QString& sql, const Params& p) {
    // Closing and clearing first means no parameter of the previous statement survives into the
    // new one.
    ds.close();
    ds.clearParams();
    ds.setSql(sql);
    for (const auto& [ad, deger] : p.items())
        ds.setParam(ad, deger);
    // Only text whose first six characters upper-case to SELECT is opened as a result set; "select
    // ..." opens, while "  SELECT" or "WITH ..." goes to exec and leaves the dataset closed with
    // that text set.
    if (sql.left(6).toUpper() == QLatin1String("SELECT"))
        ds.open();
    else
        ds.connection()->exec(sql, p);
}

// Runs on the scratch dataset q; its previous result is closed.
void TDMSTOK::SorguCalistir(const QString& sql, const Params& parametreler) {
    calistir(q, sql, parametreler);
}

// Runs on Q2, so a statement here leaves q's open result in place.
void TDMSTOK::SorguCalistir2(const QString& sql, const Params& parametreler) {
    calistir(Q2, sql, parametreler);
}

namespace {

// The text TabloAc opens: "SELECT * FROM" the table, the condition and the order.
QString tabloSorgusu(const QString& tablo, const QString& kosul, const QString& siralama) {
    // ("ODATIPI", "KODU=:K", "ADI") gives "SELECT * FROM ODATIPI WHERE KODU=:K ORDER BY ADI". A
    // blank condition or order adds nothing. The condition is inserted as given, unchecked.
    QString sql = QStringLiteral("SELECT * FROM ") + tablo;
    if (!kosul.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + kosul;
    if (!siralama.trimmed().isEmpty())
        sql += QStringLiteral(" ORDER BY ") + siralama;
    return sql;
}

// ImleciKonaklamayaKoy builds its query from these two constants and ImlecinYalnizKonaklamasi
// compares against the same text; a change to either must keep the two in step.
const QString kKonaklamaTablosu = QStringLiteral("REZERVAS");
const QString kYalnizKonaklama = QStringLiteral("ID = :ID");

} // namespace

void TDMSTOK::tabloAc(Dataset& ds, const QString& tablo, const QString& kosul, const Params& p,
                      const QString& siralama, int sinir) {
    // Both checks run before the dataset is closed, so a bad name or order throws and leaves its
    // current query open.
    tanimlayiciDenetle(tablo, QStringLiteral("tablo"));
    if (!siralama.trimmed().isEmpty() && !duzSiralama(siralama))
        throw DbError(QStringLiteral("Geçersiz sıralama: %1").arg(siralama));
    QString sql = tabloSorgusu(tablo, kosul, siralama);
    // A positive limit needs the connection's dialect, whose clause is appended after any ORDER
    // BY; 0 opens every row.
    if (sinir > 0) {
        if (!ds.connection())
            throw DbError(QStringLiteral("Veri kümesinin bağlantısı yok"), sql);
        sql += ds.connection()->dialect().limit(sinir);
    }
    ds.close();
    ds.clearParams();
    ds.setSql(sql);
    for (const auto& [ad, deger] : p.items())
        ds.setParam(ad, deger);
    ds.open();
}

void TDMSTOK::TabloAc(Dataset& ds, const QString& tablo, const QString& kosul,
                      const Params& parametreler, const QString& siralama) {
    tabloAc(ds, tablo, kosul, parametreler, siralama, 0);
}

void TDMSTOK::TabloAc(Dataset& ds, const QString& tablo, const QString& kosul,
                      const QString& siralama) {
    tabloAc(ds, tablo, kosul, {}, siralama, 0);
}

void TDMSTOK::TabloAcIlk(Dataset& ds, const QString& tablo, const QString& kosul,
                         const Params& parametreler, const QString& siralama) {
    tabloAc(ds, tablo, kosul, parametreler, siralama, IlkSatirSayisi);
}

void TDMSTOK::TabloAcIlk(Dataset& ds, const QString& tablo, const QString& kosul,
                         const QString& siralama) {
    tabloAc(ds, tablo, kosul, {}, siralama, IlkSatirSayisi);
}

// --- transactions ----------------------------------------------------------------------------

void TDMSTOK::IslemYonet(int tur) {
    // 0 begins, 1 commits and 2 rolls back, each only when the state allows: a second 0 does
    // nothing, and 1 or 2 with no open transaction does nothing. Other values are ignored.
    switch (tur) {
    case 0:
        if (!bag->inTransaction())
            bag->begin();
        break;
    case 1:
        if (bag->inTransaction())
            bag->commit();
        break;
    case 2:
        if (bag->inTransaction())
            bag->rollback();
        break;
    default:
        break;
    }
}

// The hotel connection's form of the overload below.
bool TDMSTOK::IslemYap(const std::function<void()>& is) {
    return IslemYap(*bag, is);
}

namespace {

// Runs the work as `calistir` runs it; its error is shown (a kp::db::Abort says nothing) once
// the work's transaction has been rolled back. True when it was committed.
bool hataGostererek(const std::function<void()>& calistir) {
    // Abort returns false silently; DbError is shown through the database-failure dialog; any
    // other std::exception has its text shown by Uyari after the catch block has ended. Exceptions
    // of other types pass through to the caller.
    QString hata;
    try {
        calistir();
        return true;
    } catch (const kp::db::Abort&) {
        return false;
    } catch (const DbError& e) {
        kp::ui::showDatabaseFailure(e);
        return false;
    } catch (const std::exception& e) {
        hata = QString::fromUtf8(e.what());
    }
    Uyari(hata);
    return false;
}

} // namespace

bool TDMSTOK::IslemYap(kp::db::Connection& baglanti, const std::function<void()>& is) {
    return hataGostererek([&] {
        // The transaction object ends before the error is shown: an error has rolled the work
        // back by the time its message shows. The wait cursor shows while the work may wait on
        // another workstation's lock.
        kp::ui::BusyCursor imlec;
        // Declared after the cursor, so it is destroyed first during unwinding, before the catch
        // in hataGostererek runs.
        kp::db::Transaction islem(baglanti);
        is();
        // Reached only when the work returns normally; a throw from is() skips the commit.
        islem.commit();
    });
}

bool TDMSTOK::IslemYapBekleyerek(const std::function<void()>& is) {
    // No transaction object here: the work runs through runWaitingForLocks on the hotel
    // connection, and only its errors are handled as in IslemYap.
    return hataGostererek([&] { kp::ui::runWaitingForLocks(*bag, is); });
}

// --- messages ----------------------------------------------------------------------------------

void TDMSTOK::Uyari(const QString& mesaj) {
    ::Uyari(mesaj);
}

// True only for the first button, "Evet"; no third button is offered.
bool TDMSTOK::Onay(const QString& soru) {
    return Sor(soru, QStringLiteral("Evet"), QStringLiteral("Hayır"), false) == 1;
}

int TDMSTOK::Sor(const QString& soru, const QString& birinci, const QString& ikinci,
                 bool ucuncuAcik) {
    return kp::ui::messages().ask(soru, birinci, ikinci, ucuncuAcik);
}

// --- datasets -----------------------------------------------------------------------------------

void TDMSTOK::YenileGit(Dataset& ds, const QString& alan, const QVariant& deger) {
    // After the requery the cursor goes to the row whose field equals the value, or to the first
    // row when no row matches; an empty result stays empty.
    ds.requery();
    if (ds.isEmpty())
        return;
    if (!ds.locate(alan, deger))
        ds.first();
}

// The key is read as a 64-bit integer before the requery, so the field must hold an integer. For
// example, if row 42 was deleted meanwhile, the cursor lands on the first row. An empty dataset is
// only requeried.
void TDMSTOK::YenileKonumla(Dataset& ds, const QString& alan) {
    if (ds.isEmpty()) {
        ds.requery();
        return;
    }
    const qint64 anahtar = ds.field(alan).asInt64();
    ds.requery();
    if (!ds.isEmpty() && !ds.locate(alan, anahtar))
        ds.first();
}

// First the stay is searched within tcheckin's current query, keeping the user's list. Only when
// it is absent there is tcheckin reopened on that single stay, which changes its SQL and
// parameters; AcaninListesi can restore them.
bool TDMSTOK::ImleciKonaklamayaKoy(qint64 id) {
    Dataset& t = tcheckin;
    if (t.isOpen()) {
        t.requery();
        if (t.locate(QStringLiteral("ID"), id))
            return true;
    }
    TabloAc(t, kKonaklamaTablosu, kYalnizKonaklama, {{QStringLiteral("ID"), id}}, {});
    // A filter that hides the only row is switched off so the cursor can stand on it.
    if (t.filtered() && t.isEmpty() && t.rawRecordCount() > 0)
        t.setFiltered(false);
    // True only when the cursor's row carries the requested ID; false when no such stay exists.
    return !t.isEmpty() && t.value(QStringLiteral("ID")).toLongLong() == id;
}

qint64 TDMSTOK::ImlecinYalnizKonaklamasi() {
    Dataset& t = tcheckin;
    // A stay ID comes back only while tcheckin is open on exactly the single-stay text built
    // above; any other query, or a closed dataset, gives 0.
    if (!t.isOpen() || t.sql() != tabloSorgusu(kKonaklamaTablosu, kYalnizKonaklama, {}))
        return 0;
    return t.params().value(QStringLiteral("ID")).toLongLong();
}

// The filter flag is not compared, only open state, SQL text and parameters.
bool TDMSTOK::SorguDurumu::ayni(Dataset& ds) const {
    return acik == ds.isOpen() && sql == ds.sql() && parametreler.items() == ds.params().items();
}

TDMSTOK::SorguDurumu TDMSTOK::SorguDurumuAl(Dataset& ds) {
    // The snapshot's field order is acik, sql, parametreler, suzgecli.
    return {ds.isOpen(), ds.sql(), ds.params(), ds.filtered()};
}

void TDMSTOK::SorguyaDon(Dataset& ds, const SorguDurumu& s, const QString& alan, const QVariant& deger) {
    ds.close();
    ds.clearParams();
    ds.setSql(s.sql);
    for (const auto& [ad, d] : s.parametreler.items())
        ds.setParam(ad, d);
    // The filter state is restored before open, so the reopened rows are shown as they were when
    // the snapshot was taken.
    ds.setFiltered(s.suzgecli);
    ds.open();
    if (!ds.isEmpty() && !ds.locate(alan, deger))
        ds.first();
}

// The snapshot is taken of tcheckin in whatever module DMSTOK points to at construction; without
// one, GeriVer does nothing.
AcaninListesi::AcaninListesi() : dm_(DMSTOK) {
    if (dm_)
        sorgu_ = TDMSTOK::SorguDurumuAl(dm_->tcheckin);
}

AcaninListesi::~AcaninListesi() {
    // Destructors must not throw; a failed restore is dropped here, while an explicit GeriVer call
    // lets it reach the caller.
    try {
        GeriVer();
    } catch (const std::exception&) {
    }
}

void AcaninListesi::GeriVer() {
    if (verildi_ || !dm_)
        return;
    // Marked before the work, so the restore runs at most once even when it throws.
    verildi_ = true;
    Dataset& t = dm_->tcheckin;
    // Nothing is done when tcheckin was closed at the snapshot or still runs the same query.
    if (!sorgu_.acik || sorgu_.ayni(t))
        return;
    // The old query is restored only when tcheckin now shows a single stay (as
    // ImleciKonaklamayaKoy leaves it); the cursor then goes back to that stay's ID. Any other
    // replacement query is left in place.
    if (const qint64 id = dm_->ImlecinYalnizKonaklamasi(); id > 0)
        dm_->SorguyaDon(t, sorgu_, QStringLiteral("ID"), id);
}

void TDMSTOK::ParametreAta(Dataset& ds, const QString& ad, const QVariant& deger) {
    ds.setParam(ad, deger);
}

void TDMSTOK::ParametreTarih(Dataset& ds, const QString& ad, const QDateTime& deger) {
    // Only the date part is passed; an invalid value becomes a typed null date rather than an
    // untyped null.
    ds.setParam(ad, deger.isValid() ? QVariant(deger.date()) : QVariant(QMetaType(QMetaType::QDate)));
}

void TDMSTOK::ParametreTarih(Dataset& ds, const QString& ad, const QDate& deger) {
    ds.setParam(ad, deger.isValid() ? QVariant(deger) : QVariant(QMetaType(QMetaType::QDate)));
}

// Appends to the list without clearing it. Table, column and the optional single order column are
// all checked as plain names; each row's first value is added as text.
void TDMSTOK::KolonDoldur(QStringList& liste, const QString& tablo, const QString& kolon,
                          const QString& siralama) {
    tanimlayiciDenetle(tablo, QStringLiteral("tablo"));
    tanimlayiciDenetle(kolon, QStringLiteral("kolon"));
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(kolon, tablo);
    if (!siralama.isEmpty()) {
        tanimlayiciDenetle(siralama, QStringLiteral("kolon"));
        sql += QStringLiteral(" ORDER BY ") + siralama;
    }
    QSqlQuery sorgu = bag->select(sql);
    while (sorgu.next())
        liste.append(sorgu.value(0).toString());
}

// --- spreadsheet export -----------------------------------------------------------------------

namespace {
QString xlsxDosyasiSor() {
    return kp::ui::messages().chooseSaveFile(QStringLiteral("Kaydet"),
                                             QStringLiteral("XLSX Dosyasi (*.xlsx)"),
                                             QStringLiteral("xlsx"));
}
// "kasa" becomes "kasa.xlsx"; "kasa.XLSX" is kept as it is.
QString xlsxUzantisi(QString dosya) {
    if (!dosya.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        dosya += QStringLiteral(".xlsx");
    return dosya;
}
} // namespace

// False when the save dialog is cancelled or the export reports an error, whose text is shown.
bool TDMSTOK::ExceleAktar(const QTableView& gorunum) {
    const QString dosya = xlsxDosyasiSor();
    if (dosya.isEmpty())
        return false;
    const QString hata = kp::ui::exportViewToXlsx(gorunum, xlsxUzantisi(dosya));
    if (!hata.isEmpty()) {
        Uyari(hata);
        return false;
    }
    return true;
}

// The same flow as the view overload, exporting the model's data directly.
bool TDMSTOK::ExceleAktar(const QAbstractItemModel& model) {
    const QString dosya = xlsxDosyasiSor();
    if (dosya.isEmpty())
        return false;
    const QString hata = kp::ui::exportToXlsx(model, xlsxUzantisi(dosya));
    if (!hata.isEmpty()) {
        Uyari(hata);
        return false;
    }
    return true;
}

// --- INI reads -----------------------------------------------------------------------------------

QString TDMSTOK::IniDosyaOku(const QString& dosya, const QString& bolum, const QString& anahtar,
                             const QString& varsayilan) {
    // These wrappers forward unchanged to the free functions of the same names.
    return ::IniDosyaOku(dosya, bolum, anahtar, varsayilan);
}

QString TDMSTOK::AdliIniOku(const QString& dosyaAdi, const QString& bolum,
                            const QString& anahtar, const QString& varsayilan) {
    return ::AdliIniOku(dosyaAdi, bolum, anahtar, varsayilan);
}

QString TDMSTOK::ProgramIniOku(const QString& bolum, const QString& anahtar,
                               const QString& varsayilan) {
    return ::ProgramIniOku(bolum, anahtar, varsayilan);
}

QString TDMSTOK::ProgramIniDeger(const QString& bolum, const QString& anahtar,
                                 const QString& varsayilan) {
    return ::ProgramIniDeger(bolum, anahtar, varsayilan);
}

QString TDMSTOK::TersCevir(const QString& metin) {
    return ::TersCevir(metin);
}

// --- past-guest search -----------------------------------------------------------------------

QString TDMSTOK::GecmisMisafirArama() {
    // The name is compared after TRFOLD on both sides; the identity number is compared as it is.
    // The backslash is the LIKE escape character, so escaped wildcards in the parameters match
    // literally.
    const QString kosul = QStringLiteral(
        " WHERE TRFOLD(ADSOYADI) LIKE TRFOLD(:adi) ESCAPE '\\' OR TCKIMLIK LIKE :TC ESCAPE '\\'");
    auto parca = [&](const QString& secim, const QString& tablo, const QString& rakam,
                     const QString& takma) {
        // Each table's part is wrapped in its own subquery, so its ORDER BY and LIMIT keep only
        // that table's 200 latest checkouts before the union; the whole result is at most 800
        // rows.
        return QStringLiteral("SELECT * FROM (SELECT ") + secim.arg(rakam) +
               QStringLiteral(" FROM ") + tablo + kosul +
               QStringLiteral(" ORDER BY RCITAR DESC LIMIT 200) ") + takma;
    };
    // The digits 1–4 tag GIDEN, BERABER, REZERVAS and GIDENBERABER rows. UNION drops rows that are
    // identical in every column.
    return parca(kGecmisSecimA, QStringLiteral("GIDEN"), QStringLiteral("1"), QStringLiteral("G1")) +
           QStringLiteral(" UNION ") +
           parca(kGecmisSecimB, QStringLiteral("BERABER"), QStringLiteral("2"), QStringLiteral("G2")) +
           QStringLiteral(" UNION ") +
           parca(kGecmisSecimA, QStringLiteral("REZERVAS"), QStringLiteral("3"), QStringLiteral("G3")) +
           QStringLiteral(" UNION ") +
           parca(kGecmisSecimB, QStringLiteral("GIDENBERABER"), QStringLiteral("4"), QStringLiteral("G4")) +
           QStringLiteral(" ORDER BY RCITAR DESC");
}

void TDMSTOK::GecmisMisafirAc(const QString& adi, const QString& tc) {
    // A blank input becomes a typed null string; LIKE against null matches nothing, so that side
    // of the OR finds no rows, and two blank inputs give an empty result.
    const QVariant bos(QMetaType(QMetaType::QString));
    QTumKayit.close();
    QTumKayit.clearParams();
    QTumKayit.setSql(GecmisMisafirArama());
    // Input is trimmed before being made a LIKE prefix, so "  Ali " searches as "Ali".
    ParametreAta(QTumKayit, QStringLiteral("adi"),
                 adi.trimmed().isEmpty() ? bos : QVariant(kp::db::likePrefix(adi.trimmed())));
    ParametreAta(QTumKayit, QStringLiteral("TC"),
                 tc.trimmed().isEmpty() ? bos : QVariant(kp::db::likePrefix(tc.trimmed())));
    QTumKayit.open();
}
