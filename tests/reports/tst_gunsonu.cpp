// The end of day: one night of a small hotel closed and compared row by row, closed again after
// the date was moved back, refused in every way the window refuses, broken at every step, and
// run from two workstations at once.
#include "tests/fixtures/folyo_ortam.h"
#include "tests/fixtures/testdb.h"

#include "accounts/folyoaktar.h"
#include "accounts/folyoislem.h"
#include "accounts/konaklama.h"
#include "accounts/odaucreti.h"
#include "platform/db/dialect.h"
#include "platform/report/report.h"
#include "platform/ui/scripted_messages.h"
#include "reports/gunsonu.h"
#include "reports/gunsonuisl.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QSqlQuery>
#include <atomic>
#include <thread>

// Registers the step enum with Qt's meta-type system so hataAdimi_data can put it in a QTest
// column and hataAdimi can read it back with QFETCH.
Q_DECLARE_METATYPE(GunSonuAdimi)

namespace {

// The day being closed. Every fixture date is derived from it, and every expected text spells it
// out, as in "2026-05-10" in the queries and "10.05.2026" in the window labels.
const QDate D(2026, 5, 10);
// The day after D, 2026-05-11. A successful close moves the program date here, and the carry-over
// lines and the housekeeping sheet are written on it.
const QDate N = D.addDays(1);
// The clock every accepted run sees: 02:30 on N. retler shows that 23:59 on D, or any time on the
// day before, is refused as too early, so a run needs a time past the midnight that ends D.
const QDateTime Gece(N, QTime(2, 30));

// The hotel of one night.
struct GunSonuOrtami : FolyoOrtami {
    // Builds the base fixture with program date D. It adds three sales departments (03 to 05, last
    // argument 1) and two departments 85 and 88 (last argument 3), switches on the three
    // carry-over settings, and gives the session user the end-of-day right. retler takes that
    // right away again for its "hak yok" case.
    explicit GunSonuOrtami(kp::test::TestDb& db) : FolyoOrtami(db, D) {
        departman(QStringLiteral("03"), QStringLiteral("BAR"), QStringLiteral("A"), 1);
        departman(QStringLiteral("04"), QStringLiteral("SPA"), QStringLiteral("A"), 1);
        departman(QStringLiteral("05"), QStringLiteral("TELEFON"), QStringLiteral("A"), 1);
        departman(QStringLiteral("85"), QStringLiteral("DEPOZIT KASA"), QStringLiteral("A"), 3);
        departman(QStringLiteral("88"), QStringLiteral("KASA 2"), QStringLiteral("A"), 3);
        // Only BAR gets revenue group 2. The other added departments keep whatever default the
        // table gives them.
        c().exec(QStringLiteral("UPDATE DEPART SET GELIRGRUBU = 2 WHERE KODU = '03'"));
        // With these three settings on, birGece expects carry-over lines on N for departments 90
        // and 88. Department 85 gets none, because its only line is dated D-1.
        ayar(QStringLiteral("KASADEVRI"), QStringLiteral("1"));
        ayar(QStringLiteral("IKIKASADEVRI"), QStringLiteral("1"));
        ayar(QStringLiteral("DepozitKasaDevri"), QStringLiteral("1"));
        oturum().AktifKullanici.GUNSONU = true;
    }

    // Inserts a room with type STD, a fixed feature text, two beds and "Temiz". The room number is
    // a QVariant so that kur can also store the empty-number row the run is expected to delete.
    void oda(const QVariant& no, const QString& durum = QStringLiteral("BOŞ"), const QString& bina = QStringLiteral("1")) {
        c().exec(QStringLiteral("INSERT INTO ODAOZELLIK (ODANO, OTIPNO, OOZELLIK, YATAKSAY, ODURUM, TEMIZ, BINA)"
                                " VALUES (:N, 'STD', 'Deniz manzaralı', 2, :D, 'Temiz', :B)"),
                 {{QStringLiteral("N"), no}, {QStringLiteral("D"), durum}, {QStringLiteral("B"), bina}});
    }

    // The fields of one REZERVAS row. By default it is an in-house stay ("C") at 100 a night, from
    // D-2 to D+3, five nights, on a person account. The name, status, AYIR and child count are
    // QVariants so a test can store NULL in them. The amounts are texts, parsed by P into exact
    // decimals.
    struct Kalis {
        QVariant ad = QStringLiteral("Misafir");
        QString oda;
        QVariant durum = QStringLiteral("C");
        QString ucret = QStringLiteral("100");
        QString ortak = QStringLiteral("0");
        // D-2 and D+3 are 2026-05-08 and 2026-05-13, the CIIN and COUT that the housekeeping sheet
        // shows for room 101.
        QDate giris = D.addDays(-2), cikis = D.addDays(3);
        int gece = 5;
        QString satis = QStringLiteral("SATIS"), odeyen = QStringLiteral("SAHIS"), grup = QStringLiteral("G");
        QVariant ayir, cocuk;
    };
    // A default stay placed in one room at one nightly rate. Most test stays start from this and
    // change one or two fields.
    static Kalis odada(const QString& oda, const QString& ucret) {
        Kalis k;
        k.oda = oda;
        k.ucret = ucret;
        return k;
    }
    // Inserts the stay and returns its ID, which the tests then use as the folio number in
    // FOLYOISL. TOPODATL starts at 0, the room type is always STD, and KKKALACAK is 1.
    qint64 kalis(const Kalis& k) {
        return c().insertReturningId(
            QStringLiteral("INSERT INTO REZERVAS (ADSOYADI, ODANO, DURUM, ODAUCTL, ORTAKTOP, RGTAR, RCITAR, GECE,"
                           " TOPODATL, SATIS, ODEYEN, GRUP, AYIR, KACCOCUK, RODATIPNO, KKKALACAK) VALUES (:A, :O, :D,"
                           " :U, :OT, :G, :C, :GE, 0, :S, :P, :GR, :AY, :K, 'STD', 1) RETURNING ID"),
            {{QStringLiteral("A"), k.ad}, {QStringLiteral("O"), k.oda}, {QStringLiteral("D"), k.durum},
             {QStringLiteral("U"), P(qPrintable(k.ucret)).toVariant()}, {QStringLiteral("OT"), P(qPrintable(k.ortak)).toVariant()},
             {QStringLiteral("G"), k.giris}, {QStringLiteral("C"), k.cikis}, {QStringLiteral("GE"), k.gece},
             {QStringLiteral("S"), k.satis}, {QStringLiteral("P"), k.odeyen}, {QStringLiteral("GR"), k.grup},
             {QStringLiteral("AY"), k.ayir}, {QStringLiteral("K"), k.cocuk}});
    }
    // Inserts a companion into BERABER, linked to the stay through RFNO, and returns its own ID.
    // The defaults give the same five nights from D-2 to D+3 as a default stay.
    qint64 yakin(qint64 rfno, const QString& ad, const QString& oda, const QString& durum, const QString& ucret,
                 QDate giris = D.addDays(-2), QDate cikis = D.addDays(3), int gece = 5) {
        return c().insertReturningId(
            QStringLiteral("INSERT INTO BERABER (RFNO, ADSOYADI, ODANO, DURUM, ODAUCTL, RGTAR, RCITAR, GECE, TOPODATL)"
                           " VALUES (:R, :A, :O, :D, :U, :G, :C, :GE, 0) RETURNING ID"),
            {{QStringLiteral("R"), rfno}, {QStringLiteral("A"), ad}, {QStringLiteral("O"), oda},
             {QStringLiteral("D"), durum}, {QStringLiteral("U"), P(qPrintable(ucret)).toVariant()},
             {QStringLiteral("G"), giris}, {QStringLiteral("C"), cikis}, {QStringLiteral("GE"), gece}});
    }
    // Writes a hand-made folio line. Every line gets KISINO '1' and NOTE 'elle', the mark that the
    // expected rows show on lines the run left alone. An empty refund or extra-info text is stored
    // as NULL and read back as "-". arsivNo advances on every call, live or archived, starting
    // from 5001.
    void satir(const QString& tablo, qint64 folyo, const QString& dept, const QString& borc, const QString& eno,
               QDate tarih = D, const QString& iade = {}, const QString& ekbilgi = {}) {
        // archived lines keep the number they had; live lines get theirs from the database
        const bool arsiv = tablo == QLatin1String("FOLYOARV");
        c().exec(QStringLiteral("INSERT INTO %1 (%2FOLYONO, TARIH, KISINO, DEPT, ENO, BORC, IADE, EKBILGI, NOTE)"
                                " VALUES (%3:F, :T, '1', :D, :E, :B, :I, :EK, 'elle')")
                     .arg(tablo, arsiv ? QStringLiteral("ID, ") : QString(), arsiv ? QStringLiteral(":ID, ") : QString()),
                 {{QStringLiteral("ID"), ++arsivNo}, {QStringLiteral("F"), folyo}, {QStringLiteral("T"), tarih},
                  {QStringLiteral("D"), dept}, {QStringLiteral("E"), eno}, {QStringLiteral("B"), P(qPrintable(borc)).toVariant()},
                  {QStringLiteral("I"), iade.isEmpty() ? QVariant() : QVariant(iade)},
                  {QStringLiteral("EK"), ekbilgi.isEmpty() ? QVariant() : QVariant(ekbilgi)}});
    }
    // The live-table form with ENO "0". The charge-line cases in kur pass "555555" explicitly, the
    // same ENO that the run's own night lines carry.
    void satir(qint64 folyo, const QString& dept, const QString& borc, const QString& eno = QStringLiteral("0"),
               QDate tarih = D, const QString& iade = {}, const QString& ekbilgi = {}) {
        satir(QStringLiteral("FOLYOISL"), folyo, dept, borc, eno, tarih, iade, ekbilgi);
    }

    // Builds the night every test closes.
    void kur() {
        // Nine ordinary empty rooms. Together with 105, 110 and the row with no number, that makes
        // twelve rows; the sheet on N expects eleven once the empty-number row is removed.
        for (const char* no : {"101", "102", "103", "104", "106", "107", "108", "109", "111"})
            oda(QString::fromLatin1(no));
        // An out-of-order room in another building. After the close it must still read ARIZALI and
        // Temiz.
        oda(QStringLiteral("105"), QStringLiteral("ARIZALI"), QStringLiteral("A Blok"));
        // Marked DOLU, but its only stay leaves on D (status "G", checkout D), so after the close
        // the room must read BOŞ and Temiz.
        oda(QStringLiteral("110"), QStringLiteral("DOLU"));
        oda(QStringLiteral(""));   // a broken row without a number

        // s1, room 101: rate 100, ORTAKTOP 20, group "T", one child. With the two in-house
        // companions at 50 each, its night is 100+50+50+20 = 220, the -220.00 line expected in
        // birGece. Its 250 line in department 92 leaves AN_BAK at 250-220 = 30.
        Kalis k;
        k.ad = QStringLiteral("Ali Veli");
        k.oda = QStringLiteral("101");
        k.ortak = QStringLiteral("20");
        k.grup = QStringLiteral("T");
        k.cocuk = 1;
        s1 = kalis(k);
        yakin(s1, QStringLiteral("Zeynep Veli"), QStringLiteral("101"), QStringLiteral("C"), QStringLiteral("50"));
        yakin(s1, QStringLiteral("Can Veli"), QStringLiteral("101"), QStringLiteral("C"), QStringLiteral("50"));
        // This companion left on D (status "G"), so it adds nothing to the night, and the
        // housekeeping sheet of room 101 lists only Ali, Zeynep and Can (HKISI 3).
        yakin(s1, QStringLiteral("Eski Veli"), QStringLiteral("101"), QStringLiteral("G"), QStringLiteral("30"),
              D.addDays(-2), D);
        // s2 is paid by ACENTA and leaves on N. Its night line comes out with KISINO "A" and
        // -80.00.
        k = odada(QStringLiteral("102"), QStringLiteral("80"));
        k.odeyen = QStringLiteral("ACENTA");
        k.cikis = N;
        s2 = kalis(k);
        // A COMP stay at 90. birGece expects no night line for it and leaves its AYIR and AN_BAK
        // NULL.
        k = odada(QStringLiteral("103"), QStringLiteral("90"));
        k.satis = QStringLiteral("COMP");
        k.cikis = D.addDays(2);
        s3 = kalis(k);
        // A stay at rate 0. The run warns "104 Nolu Oda Fiyatı 0,00 TL Kontrol Ediniz." and writes
        // no line for it.
        s4 = kalis(odada(QStringLiteral("104"), QStringLiteral("0")));
        // overdue, companions in the same room: one in house, one gone
        k = odada(QStringLiteral("106"), QStringLiteral("60"));
        k.grup = QStringLiteral("T");
        k.cikis = D;
        k.gece = 2;
        s5 = kalis(k);
        ece = yakin(s5, QStringLiteral("Ece"), QStringLiteral("106"), QStringLiteral("C"), QStringLiteral("40"),
                    D.addDays(-2), D, 2);
        efe = yakin(s5, QStringLiteral("Efe"), QStringLiteral("106"), QStringLiteral("G"), QStringLiteral("30"),
                    D.addDays(-2), D.addDays(-1), 1);
        // tonight's charge posted by hand at the desk
        k = odada(QStringLiteral("107"), QStringLiteral("90"));
        // s6 is already marked "O" and carries a -90 charge line posted by "resepsiyon". The run
        // leaves that line and its user as they are and adds no second charge.
        k.ayir = QStringLiteral("O");
        s6 = kalis(k);
        satir(s6, QStringLiteral("01"), QStringLiteral("-90"), QStringLiteral("555555"));
        c().exec(QStringLiteral("UPDATE FOLYOISL SET KULLANICI = 'resepsiyon' WHERE FOLYONO = :F"), {{QStringLiteral("F"), s6}});
        // a charge that was refunded
        s7 = kalis(odada(QStringLiteral("108"), QStringLiteral("70")));
        // A charge line flagged with IADE "E". The run writes nothing for s7 and warns "Nolu
        // Folyonun Oda Hesabı İşlenmedi".
        satir(s7, QStringLiteral("01"), QStringLiteral("70"), QStringLiteral("555555"), D, QStringLiteral("E"));
        // a correction by hand in the room department
        s8 = kalis(odada(QStringLiteral("109"), QStringLiteral("50")));
        // A -15 line with ENO "0" is kept beside the new -50 night line, which gives AN_BAK -65
        // for s8.
        satir(s8, QStringLiteral("01"), QStringLiteral("-15"));
        // a charge line left without the stay's mark
        s9 = kalis(odada(QStringLiteral("111"), QStringLiteral("75")));
        // This -10 line carries the charge ENO but not the run's NOTE text. The run rewrites it to
        // -75 with its own note and a "111 Oda Hesap Düzeltme." extra text, and warns "Tekrar
        // İşlendi" for s9.
        satir(s9, QStringLiteral("01"), QStringLiteral("-10"), QStringLiteral("555555"));
        // left during the day
        k = {};
        k.oda = QStringLiteral("110");
        k.durum = QStringLiteral("G");
        k.cikis = D;
        // The day-leaver of room 110. Its ID is not kept, because only the room's status is
        // checked afterwards.
        kalis(k);
        // arriving tomorrow: two rooms, four persons
        k = {};
        k.oda = QStringLiteral("201");
        k.durum = QStringLiteral("R");
        k.giris = N;
        k.cikis = N.addDays(4);
        k.cocuk = 1;
        // One reservation for tomorrow with three companions across rooms 201 and 202, none of
        // which exist in ODAOZELLIK. These four persons feed the day statistics but get no line.
        const qint64 r1 = kalis(k);
        yakin(r1, QStringLiteral("R1"), QStringLiteral("201"), QStringLiteral("R"), QStringLiteral("0"), N, N.addDays(4));
        yakin(r1, QStringLiteral("R2"), QStringLiteral("201"), QStringLiteral("R"), QStringLiteral("0"), N, N.addDays(4));
        yakin(r1, QStringLiteral("R3"), QStringLiteral("202"), QStringLiteral("R"), QStringLiteral("0"), N, N.addDays(4));
        // broken rows
        k = {};
        // A reservation with a NULL name. birGece expects its name replaced by "Silinecek Kayıt".
        k.ad = QVariant();
        k.oda = QStringLiteral("301");
        k.durum = QStringLiteral("R");
        k.giris = D.addDays(30);
        k.cikis = D.addDays(32);
        isimsiz = kalis(k);
        k = {};
        // A row with NULL status. birGece expects no such row to remain after the close.
        k.durum = QVariant();
        kalis(k);

        // money of the day
        satir(s2, QStringLiteral("03"), QStringLiteral("150.40"));
        // An archived copy of the live 150.40 BAR line, under folio 999. The preview's 300,80 can
        // only come from adding the live and archived tables together.
        satir(QStringLiteral("FOLYOARV"), 999, QStringLiteral("03"), QStringLiteral("150.40"), QStringLiteral("0"));
        satir(s2, QStringLiteral("04"), QStringLiteral("100.50"));
        satir(s2, QStringLiteral("05"), QStringLiteral("101.50"));
        satir(s1, QStringLiteral("92"), QStringLiteral("250"));
        // Department 90 lines: 500 + 1200 - 300 = 1400, which becomes the AVANS carry-over on N
        // and the 1400 totals in DEPISL.
        satir(0, QStringLiteral("90"), QStringLiteral("500"), QStringLiteral("AVANS"), D, {},
              QStringLiteral("Kasa Avans Girişi"));
        satir(0, QStringLiteral("90"), QStringLiteral("1200"));
        satir(0, QStringLiteral("90"), QStringLiteral("-300"), QStringLiteral("ODEME"));
        // Department 88 lines that sum to exactly 0.00. A carry-over line is still written on N,
        // but with BORC 0.00.
        satir(0, QStringLiteral("88"), QStringLiteral("0.10"));
        satir(0, QStringLiteral("88"), QStringLiteral("0.20"));
        satir(0, QStringLiteral("88"), QStringLiteral("-0.30"));
        satir(0, QStringLiteral("85"), QStringLiteral("40"), QStringLiteral("0"), D.addDays(-1));
        // The single invoice of D. Its 236 appears as G_FATURA in the day statistics.
        c().exec(QStringLiteral("INSERT INTO EFATURA (FaturaNo, FaturaTarih, GenelToplam) VALUES ('A1', :D, 236)"),
                 {{QStringLiteral("D"), D}});
        // RECID's counter before the run. birGece expects the run's four night lines to take
        // ADISYON r0 to r0+3 and the counter to end at r0+4.
        recid = c().scalar(QStringLiteral("SELECT SONNO FROM RECID")).toLongLong();
    }

    // Runs the end of day directly, with no window, for day D as user "gece" at the fixed clock
    // Gece. The settings are read fresh on each call. uzat is passed as the approval to extend
    // overdue stays. sorudanSonraDegisen shows that without it s5 makes the run stop with the
    // "changed by another user" text.
    GunSonuSonucu calistir(const GunSonuGeriBildirim& geri = {}, bool uzat = true) {
        GunSonuIstegi istek;
        istek.D = D;
        istek.uzatmaOnaylandi = uzat;
        istek.kullanici = QStringLiteral("gece");
        istek.saat = [] { return Gece; };
        return GunSonuCalistir(c(), GunSonuAyarlariOku(*dm), istek, geri);
    }

    // The rows of a query on one table as texts, each value read by its column's declared type,
    // so both engines give the same text.
    QStringList satirlar(const QString& sql) {
        // The table whose schema gives the column types is the first word after "FROM". The query
        // must therefore name a table from the hotel schema, because t is used without a check.
        static const QRegularExpression tabloAdi(QStringLiteral("FROM (\\w+)"));
        const kp::db::Table* t = kestane::schema::hotelSchema().table(tabloAdi.match(sql).captured(1));
        // Finds a column's declared type by case-insensitive name. It returns null for a column
        // not in the schema, and such a value falls through to plain toString.
        auto tur = [t](const QString& kolon) -> const kp::db::Column* {
            for (const kp::db::Column& k : t->columns)
                if (k.name.compare(kolon, Qt::CaseInsensitive) == 0)
                    return &k;
            return nullptr;
        };
        QStringList out;
        QSqlQuery q = c().select(sql);
        while (q.next()) {
            QStringList h;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                const kp::db::Column* k = tur(q.record().fieldName(i));
                // NULL becomes "-". Numerics are printed at the column's scale, so 220 and 220.0
                // both read "220.00". Dates are printed as ISO. Date-times are printed the same
                // way whether the driver returns a QDateTime or an ISO string.
                if (v.isNull())
                    h << QStringLiteral("-");
                else if (k && k->type == kp::db::ColumnType::Numeric)
                    h << kp::Para::fromVariant(v).toSql(k->scale);
                else if (k && k->type == kp::db::ColumnType::Date)
                    h << TarihDegeri(v).toString(Qt::ISODate);
                else if (k && k->type == kp::db::ColumnType::DateTime)
                    h << (v.typeId() == QMetaType::QDateTime ? v.toDateTime()
                                                              : QDateTime::fromString(v.toString(), Qt::ISODate))
                             .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                else
                    h << v.toString();
            }
            // One text per row, its values joined by '|', in the query's own column order.
            out << h.join(QLatin1Char('|'));
        }
        return out;
    }

    // Every table the end of day writes, as it stands.
    QStringList durum() {
        // A before/after snapshot of every table the end of day writes. The ORDER BY in each query
        // keeps the text stable between reads, so two snapshots are equal exactly when no row
        // changed.
        QStringList s;
        s << satirlar(QStringLiteral("SELECT TARIH FROM PTARIH"));
        s << satirlar(QStringLiteral("SELECT SONNO FROM RECID"));
        s << satirlar(QStringLiteral("SELECT ID, ADSOYADI, DURUM, RCITAR, GECE, TOPODATL, AYIR, AN_BAK FROM REZERVAS ORDER BY ID"));
        s << satirlar(QStringLiteral("SELECT ID, ADSOYADI, DURUM, RCITAR, GECE, TOPODATL FROM BERABER ORDER BY ID"));
        s << satirlar(QStringLiteral("SELECT ODANO, ODURUM, TEMIZ FROM ODAOZELLIK ORDER BY ODANO"));
        s << satirlar(QStringLiteral("SELECT FOLYONO, TARIH, KISINO, DEPT, ENO, BORC, ADISYON, IADE, NOTE, EKBILGI, RECID,"
                                     " GELIR, KULLANICI FROM FOLYOISL ORDER BY TARIH, DEPT, FOLYONO, BORC"));
        // SELECT * catches any GUNSONU column, including ones the statistics comparison in birGece
        // does not name.
        s << satirlar(QStringLiteral("SELECT * FROM GUNSONU ORDER BY TARIH"));
        s << satirlar(QStringLiteral("SELECT KODU, TARIH, GUNA, GUNB, AYB FROM DEPISL ORDER BY KODU"));
        s << satirlar(QStringLiteral("SELECT * FROM HOUSEODALAR ORDER BY ODANO"));
        return s;
    }
    // The stay and companion IDs that kur fills in. They stay 0 in tests that do not call kur.
    qint64 s1 = 0, s2 = 0, s3 = 0, s4 = 0, s5 = 0, s6 = 0, s7 = 0, s8 = 0, s9 = 0, ece = 0, efe = 0, isimsiz = 0;
    qint64 recid = 0;
    int arsivNo = 5000;
};

// Turns an ID into the text used to build an expected row.
QString id(qint64 n) { return QString::number(n); }

} // namespace

// Each slot builds its own GunSonuOrtami on the shared test database and fills it with kur or with
// a smaller set of rows of its own.
class tst_GunSonu : public QObject {
    Q_OBJECT
private Q_SLOTS:

    // One night closed and compared row by row; then the date moved back and the night closed
    // again: the same rows, nothing twice, and no line rewritten.
    void birGece() {
        // KP_REQUIRE_DB provides db. Every slot asks for it first, before building the fixture.
        KP_REQUIRE_DB(db);
        GunSonuOrtami o(db);
        o.kur();
        QStringList durumlar;
        GunSonuGeriBildirim geri;
        // Records every status text in the order the run reports it. The expected list shows that
        // "[2] Günsonu İşlendi" comes after the step-3 messages.
        geri.durum = [&](const QString& m) { durumlar << m; };
        const GunSonuSonucu r = o.calistir(geri);
        QVERIFY(r.tamam);
        QCOMPARE(durumlar, (QStringList{"[1] Sorgu Oluşturuluyor", "[3] Oda Hesap İşleniyor", "[3] Oda Hesap İşlendi",
                                        "[2] Günsonu İşlendi", "[4] Kasa Avans İşlemleri", "[4] Kasa Avans İşledi",
                                        "[5] House Oda İşlemleri", "[5] House Oda Kişi İşlemleri",
                                        "[5] House Oda İşlendi"}));
        // The three warnings, in this order: the zero rate of room 104, the refunded s7, and the
        // rewritten s9.
        QCOMPARE(r.uyarilar, (QStringList{QStringLiteral("104 Nolu Oda Fiyatı 0,00 TL Kontrol Ediniz."),
                                          id(o.s7) + QStringLiteral(" Nolu Folyonun Oda Hesabı İşlenmedi, Kontrol Ediniz"),
                                          id(o.s9) + QStringLiteral("Nolu Folyo Tekrar İşlendi, Kontrol Ediniz")}));
        QCOMPARE(ProgramTarihi(o.c()), N);

        // night charges, the hand-posted one, the refunded one, the correction and the rewrite
        const qint64 r0 = o.recid;
        // The extra text of every night line the run writes, built from D in dd.MM.yyyy form.
        const QString ek = QStringLiteral("10.05.2026 Oda Hesabı");
        QCOMPARE(o.satirlar(QStringLiteral("SELECT FOLYONO, KISINO, ENO, BORC, ADISYON, IADE, NOTE, EKBILGI, KULLANICI"
                                           " FROM FOLYOISL WHERE DEPT = '01' AND TARIH = '2026-05-10' ORDER BY FOLYONO, ID")),
                 (QStringList{
                     id(o.s1) + "|1|555555|-220.00|" + id(r0) + "|-|F.No;" + id(o.s1) + " /OdaNo:101TipiSTD|" + ek + "|gece",
                     id(o.s2) + "|A|555555|-80.00|" + id(r0 + 1) + "|-|F.No;" + id(o.s2) + " /OdaNo:102TipiSTD|" + ek + "|gece",
                     id(o.s5) + "|1|555555|-100.00|" + id(r0 + 2) + "|-|F.No;" + id(o.s5) + " /OdaNo:106TipiSTD|" + ek + "|gece",
                     id(o.s6) + "|1|555555|-90.00|-|-|elle|-|resepsiyon",
                     id(o.s7) + "|1|555555|70.00|-|E|elle|-|-",
                     id(o.s8) + "|1|0|-15.00|-|-|elle|-|-",
                     id(o.s8) + "|1|555555|-50.00|" + id(r0 + 3) + "|-|F.No;" + id(o.s8) + " /OdaNo:109TipiSTD|" + ek + "|gece",
                     id(o.s9) + "|1|555555|-75.00|-|-|F.No;" + id(o.s9) + " /OdaNo:111 Tipi: STD|" + id(o.s9) +
                         "; 111 Oda Hesap Düzeltme.|gece",
                 }));
        // One RECID number used per night line the run wrote (s1, s2, s5, s8), so the counter
        // moved by four.
        QCOMPARE(o.satirlar(QStringLiteral("SELECT SONNO FROM RECID")), QStringList{id(r0 + 4)});
        // s1 30 = 250 - 220. s3 (COMP) untouched. s6 marked but with no balance written. s8 -65 =
        // -15 - 50.
        QCOMPARE(o.satirlar(QStringLiteral("SELECT ID, AYIR, AN_BAK FROM REZERVAS WHERE ID IN (%1, %2, %3, %4) ORDER BY ID")
                                .arg(o.s1).arg(o.s3).arg(o.s6).arg(o.s8)),
                 (QStringList{id(o.s1) + "|O|30.00", id(o.s3) + "|-|-", id(o.s6) + "|O|-", id(o.s8) + "|O|-65.00"}));

        // the overdue stay and its companion in house got a night; the departed one did not
        QCOMPARE(o.satirlar(QStringLiteral("SELECT ID, RCITAR, GECE, TOPODATL FROM REZERVAS WHERE ID = %1").arg(o.s5)),
                 QStringList{id(o.s5) + "|2026-05-11|3|180.00"});
        // Ece was in house, so she got the extra night: 3 × 40 = 120. Efe keeps her D-1 checkout
        // and 0.00.
        QCOMPARE(o.satirlar(QStringLiteral("SELECT ID, RCITAR, GECE, TOPODATL FROM BERABER WHERE ID IN (%1, %2) ORDER BY ID")
                                .arg(o.ece).arg(o.efe)),
                 (QStringList{id(o.ece) + "|2026-05-11|3|120.00", id(o.efe) + "|2026-05-09|1|0.00"}));
        // broken rows
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM REZERVAS WHERE DURUM IS NULL")), 0);
        // The room row with an empty number is gone after the close.
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM ODAOZELLIK WHERE ODANO = ''")), 0);
        QCOMPARE(o.satirlar(QStringLiteral("SELECT ADSOYADI FROM REZERVAS WHERE ID = %1").arg(o.isimsiz)),
                 QStringList{QStringLiteral("Silinecek Kayıt")});
        // occupancy: out of order kept, the room left during the day free, occupied rooms dirty
        QCOMPARE(o.satirlar(QStringLiteral("SELECT ODANO, ODURUM, TEMIZ FROM ODAOZELLIK WHERE ODANO IN ('101', '105', '110')"
                                           " ORDER BY ODANO")),
                 (QStringList{"101|DOLU|Kirli", "105|ARIZALI|Temiz", "110|BOŞ|Temiz"}));

        // carry-overs: 500 + 1200 - 300 and 0.10 + 0.20 - 0.30; none without lines
        QCOMPARE(o.satirlar(QStringLiteral("SELECT FOLYONO, DEPT, KISINO, ENO, BORC, RECID, NOTE, EKBILGI, GELIR, KULLANICI"
                                           " FROM FOLYOISL WHERE TARIH = '2026-05-11' ORDER BY DEPT")),
                 (QStringList{"0|88|1|AVANS|0.00|222222|Kasa Avansı 2.|Kasa Avans Girişi|001001|gece",
                              "0|90|1|AVANS|1400.00|222222|Kasa Avansı|Kasa Avans Girişi|001001|gece"}));

        // department day totals
        QCOMPARE(o.satirlar(QStringLiteral("SELECT KODU, TARIH, GUNA, GUNB, AYB FROM DEPISL ORDER BY KODU")),
                 (QStringList{"01|2026-05-10|-630|70|-560", "02|2026-05-10|0|0|0", "03|2026-05-10|301|0|150",
                              "04|2026-05-10|100|0|100", "05|2026-05-10|102|0|102", "85|2026-05-10|0|0|0",
                              "88|2026-05-10|0|0|0", "90|2026-05-10|1400|0|1400", "91|2026-05-10|0|0|0",
                              "92|2026-05-10|250|0|250", "99|2026-05-10|0|0|0"}));

        // day statistics
        QCOMPARE(o.satirlar(QStringLiteral(
                     "SELECT TARIH, O_DOLU, O_BOS, O_ARIZA, T_ODA, O_KIRLI, O_TEMIZ, O_YUZDE, T_KISI, T_CCK, K_TOPLAM,"
                     " K_YUZDE, F_KISI, OB_GELODA, OB_GELKISI, OB_GELCCK, OB_GIDODA, OB_GIDKISI, OB_GIDCCK, OY_GELODA,"
                     " OY_GELKISI, OY_GIODA, OY_GIKISI, G_ODA, G_KREODA, G_FATURA, G_EKHESAP, KULLANICI, U_ODA FROM GUNSONU")),
                 QStringList{"2026-05-10|9.00|1.00|1.00|11.00|9.00|2.00|81.82|12.00|1.00|22|54.55|1.00|2.00|4.00|1.00|"
                             "2.00|3.00|0.00|0.00|0.00|1.00|1.00|755.00|250.00|236.00|150.40|gece|-"});

        // housekeeping sheet of the new day
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM HOUSEODALAR WHERE TARIH = '2026-05-11'")), 11);
        // 101 counts three persons and one child, with names from the stay and its in-house
        // companions. 105 has no guests. 106 lists s5's "Misafir" and Ece, with the extended
        // checkout N.
        QCOMPARE(o.satirlar(QStringLiteral("SELECT ODANO, ODATIPI, KISI, DURUMU, KAT, TEMIZ, OZELLIK, HKISI, HCOCUK, CIIN, COUT,"
                                           " HACIKLAMA, KULLANICI FROM HOUSEODALAR WHERE ODANO IN ('101', '105', '106')"
                                           " ORDER BY ODANO")),
                 (QStringList{"101|STD|2|DOLU|1|Kirli|Deniz manzaralı|3|1|2026-05-08|2026-05-13|   Ali Veli Zeynep Veli Can Veli|gece",
                              "105|STD|2|ARIZALI|-|Temiz|Deniz manzaralı|0|-|-|-|-|gece",
                              "106|STD|2|DOLU|1|Kirli|Deniz manzaralı|2|-|2026-05-08|2026-05-11|  Misafir Ece|gece"}));

        // The date moved back by hand and the night closed again: the same rows. The sheet keeps
        // what housekeeping wrote into it meanwhile.
        o.c().exec(QStringLiteral("UPDATE HOUSEODALAR SET TKODU = 'T1', HDURUM = 'Temizlendi' WHERE ODANO = '101'"));
        // The snapshot is taken after housekeeping edited room 101's sheet row. The second close
        // must keep those TKODU and HDURUM values, or the snapshots differ.
        const QStringList once = o.durum();
        // Moves the program date back to D by hand, so the same night can be closed a second time.
        o.c().exec(QStringLiteral("UPDATE PTARIH SET TARIH = :D"), {{QStringLiteral("D"), D}});
        // The rerun is not approved to extend. After the first run s5's checkout is N, so nothing
        // is overdue on D.
        const GunSonuSonucu r2 = o.calistir({}, false);
        QVERIFY(r2.tamam);
        // the night's own lines already hold the night's amount: nothing to correct
        QCOMPARE(r2.uyarilar, r.uyarilar.mid(0, 2));
        // Every table reads exactly as after the first close: no night line doubled, no carry-over
        // doubled, no statistics row added.
        QCOMPARE(o.durum(), once);
    }

    // The second night: the room charge a person typed for it stands; a room-charge line nobody
    // posted is set to the night's amount, though the first night marked both stays charged.
    void ikinciGece() {
        KP_REQUIRE_DB(db);
        GunSonuOrtami o(db);
        // Two plain stays at 100. The first run closes D and marks both with AYIR "O".
        for (const char* no : {"101", "102"})
            o.oda(QString::fromLatin1(no));
        const qint64 a = o.kalis(GunSonuOrtami::odada(QStringLiteral("101"), QStringLiteral("100")));
        const qint64 b = o.kalis(GunSonuOrtami::odada(QStringLiteral("102"), QStringLiteral("100")));
        QVERIFY(o.calistir().tamam);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM REZERVAS WHERE AYIR = 'O'")), 2);

        // Answers nothing. It only collects what FolyoIslemKaydet shows, so a failed save can
        // print those texts.
        kp::ui::ScriptedMessages m;
        // A desk posting of 80 dated N on b's folio, with the charge ENO, user "resepsiyon" and a
        // note of its own. The second night must leave it as posted.
        DialogSatiri el;
        el.FOLYONO = b;
        el.TARIH = N;
        el.SAAT = QStringLiteral("18:00:00");
        el.KISINO = QStringLiteral("1");
        el.DEPT = QStringLiteral("01");
        el.DEPTADI = QStringLiteral("KONAKLAMA");
        el.ENO = QStringLiteral("555555");
        el.NOTE = QStringLiteral("İndirimli gece");
        el.TUTAR = P("80");
        el.KULLANICI = QStringLiteral("resepsiyon");
        QVERIFY2(FolyoIslemKaydet(*o.dm, el) > 0, qPrintable(m.texts().join('\n')));
        // A -10 line dated N with the charge ENO but only the 'elle' note. The run sets it to a's
        // full -100 and warns with a's number.
        o.satir(a, QStringLiteral("01"), QStringLiteral("-10"), QStringLiteral("555555"), N);

        // Closes N, so the clock is moved a day on as well. The settings are read again through
        // dm.
        GunSonuIstegi istek;
        istek.D = N;
        istek.uzatmaOnaylandi = true;
        istek.kullanici = QStringLiteral("gece");
        istek.saat = [] { return Gece.addDays(1); };
        const GunSonuSonucu r = GunSonuCalistir(o.c(), GunSonuAyarlariOku(*o.dm), istek, {});
        QVERIFY(r.tamam);
        QCOMPARE(r.uyarilar, QStringList{id(a) + QStringLiteral("Nolu Folyo Tekrar İşlendi, Kontrol Ediniz")});
        QCOMPARE(o.satirlar(QStringLiteral("SELECT FOLYONO, BORC, KULLANICI FROM FOLYOISL WHERE DEPT = '01' AND TARIH = '2026-05-11'"
                                           " ORDER BY FOLYONO, ID")),
                 (QStringList{id(a) + "|-100.00|gece", id(b) + "|-80.00|resepsiyon"}));
    }

    // A night's room charge belongs to the stay it was posted for, wherever a transfer moved it:
    // the end of day charges each stay's night once, in its own folio, and leaves the moved
    // line where it stands. A (room 101, 100), B (102, 200) and the group G (103, 50) are in
    // house; a line reads "<folio>:<stay it belongs to>:<BORC>". A charge the desk's command
    // posted stands; when it no longer holds the night's amount (a companion at 50 joined A
    // after it, or A's rate went to 150) the run says so under A's number.
    void aktarilanOdaHesabi_data() {
        QTest::addColumn<QString>("elle");      // A's charge posted by hand: "bugun" (F.No;) or "giris" (FişNo;)
        QTest::addColumn<QString>("aktarim");   // "oda:B", "tum:B", "oda:G" or empty
        QTest::addColumn<bool>("ikiKez");       // the night closed, the date moved back and closed again
        QTest::addColumn<QString>("duzeltilen"); // A's rate raised to 150 between the runs: the folio corrected
        QTest::addColumn<QString>("sonra");     // after A's charge: "beraber" (a companion joined) or "ucret"
        QTest::addColumn<QStringList>("beklenen");
        // Each triple is "<folio letter>:<owning stay letter>:<BORC>" for one department-01 line
        // dated D. The rows are compared after sorting, so their order does not matter.
        const QString a = QStringLiteral("A:A:-100.00"), b = QStringLiteral("B:B:-200.00"),
                      g = QStringLiteral("G:G:-50.00");
        QTest::newRow("kendi elle") << "bugun" << "" << false << "" << "" << QStringList{a, b, g};
        QTest::newRow("F.No; içeri") << "bugun" << "oda:B" << false << "" << "" << QStringList{"B:A:-100.00", b, g};
        QTest::newRow("FişNo; içeri") << "giris" << "oda:B" << false << "" << "" << QStringList{"B:A:-100.00", b, g};
        QTest::newRow("grup folyosuna") << "bugun" << "oda:G" << false << "" << "" << QStringList{b, "G:A:-100.00", g};
        QTest::newRow("tüm hesap") << "bugun" << "tum:B" << false << "" << "" << QStringList{"B:A:-100.00", b, g};
        QTest::newRow("iki kez") << "" << "" << true << "" << "" << QStringList{a, b, g};
        QTest::newRow("aktarıp iki kez") << "" << "oda:B" << true << "" << "" << QStringList{"B:A:-100.00", b, g};
        // A's rate rises to 150 between the two runs. The rerun sets A's own line to -150 and
        // warns under A's number. In the next row the line has moved to G, so the warning names G.
        QTest::newRow("iki kez, düzeltme") << "" << "" << true << "A" << "" << QStringList{"A:A:-150.00", b, g};
        QTest::newRow("aktarıp iki kez, düzeltme") << "" << "oda:G" << true << "G" << "" << QStringList{b, "G:A:-150.00", g};
        QTest::newRow("elle, beraber geldi") << "bugun" << "" << false << "" << "beraber" << QStringList{a, b, g};
        QTest::newRow("elle, ücret değişti") << "bugun" << "" << false << "" << "ucret" << QStringList{a, b, g};
        QTest::newRow("FişNo;, ücret değişti") << "giris" << "" << false << "" << "ucret" << QStringList{a, b, g};
        QTest::newRow("grup folyosunda, beraber geldi") << "bugun" << "oda:G" << false << "" << "beraber"
                                                        << QStringList{b, "G:A:-100.00", g};
    }
    // Sets up A, B and G and, depending on the row, a desk charge, a payment, a transfer and one
    // or two closes. It then checks the lines of D, the cached balances, and that the desk command
    // refuses a second charge.
    void aktarilanOdaHesabi() {
        QFETCH(QString, elle);
        QFETCH(QString, aktarim);
        QFETCH(bool, ikiKez);
        QFETCH(QString, duzeltilen);
        QFETCH(QString, sonra);
        QFETCH(QStringList, beklenen);
        KP_REQUIRE_DB(db);
        GunSonuOrtami o(db);
        for (const char* no : {"101", "102", "103"})
            o.oda(QString::fromLatin1(no));
        GunSonuOrtami::Kalis k = GunSonuOrtami::odada(QStringLiteral("101"), QStringLiteral("100"));
        if (elle == QLatin1String("giris"))
            k.giris = D;   // arrived today: the arrival-date charge is tonight's
        const qint64 A = o.kalis(k);
        const qint64 B = o.kalis(GunSonuOrtami::odada(QStringLiteral("102"), QStringLiteral("200")));
        const qint64 G = o.kalis(GunSonuOrtami::odada(QStringLiteral("103"), QStringLiteral("50")));
        // Maps each folio ID back to its letter. Any other ID maps to an empty text, which would
        // show up in the comparison.
        const QMap<qint64, QString> ad{{A, QStringLiteral("A")}, {B, QStringLiteral("B")}, {G, QStringLiteral("G")}};
        kp::ui::ScriptedMessages m;
        if (elle == QLatin1String("bugun")) {
            // The scripted yes answers the question the "Bugun" command asks. The "GirisTarihi"
            // path gets no scripted answer.
            m.answerYes();
            QVERIFY(OdaUcretiIsle(*o.dm, OdaUcretiKomutu::Bugun, FolyoKipi::Konaklama, A));
        } else if (elle == QLatin1String("giris"))
            QVERIFY(OdaUcretiIsle(*o.dm, OdaUcretiKomutu::GirisTarihi, FolyoKipi::Konaklama, A));
        if (!elle.isEmpty()) {   // and a payment, for the whole account's transfer
            o.satir(QStringLiteral("FOLYOISL"), A, QStringLiteral("90"), QStringLiteral("100"), QStringLiteral("0"));
            AnBakYaz(o.c(), A);
        }
        // Moves A's account to B or G. The last argument is true for the "oda" rows and false for
        // "tum". It runs after the first close when ikiKez is set, otherwise before the only
        // close.
        auto aktar = [&] {
            if (aktarim.isEmpty())
                return;
            const qint64 hedef = aktarim.endsWith(QLatin1Char('B')) ? B : G;
            m.answerYes();
            QVERIFY(FolyoAktar(*o.dm, A, hedef, aktarim.startsWith(QLatin1String("oda"))) > 0);
        };
        if (ikiKez) {
            QVERIFY(o.calistir().tamam);
            aktar();
            // The date goes back to D so the closing run below closes D again.
            o.c().exec(QStringLiteral("UPDATE PTARIH SET TARIH = :D"), {{QStringLiteral("D"), D}});
            if (!duzeltilen.isEmpty())
                o.c().exec(QStringLiteral("UPDATE REZERVAS SET ODAUCTL = 150 WHERE ID = :A"), {{QStringLiteral("A"), A}});
        } else {
            aktar();
        }
        // A companion at 50 who joins A on D after A's charge was posted. The charge then no
        // longer matches A's night, which is 150.
        if (sonra == QLatin1String("beraber"))
            o.yakin(A, QStringLiteral("Sonradan Gelen"), QStringLiteral("101"), QStringLiteral("C"), QStringLiteral("50"), D, D.addDays(3), 3);
        if (sonra == QLatin1String("ucret"))
            o.c().exec(QStringLiteral("UPDATE REZERVAS SET ODAUCTL = 150 WHERE ID = :A"), {{QStringLiteral("A"), A}});
        const GunSonuSonucu r = o.calistir();
        QVERIFY(r.tamam);
        QStringList uyarilar;
        // A correction is reported with the number of the folio now holding the line. A stale desk
        // charge is always reported under A's number.
        if (!duzeltilen.isEmpty())
            uyarilar << QString::number(ad.key(duzeltilen)) + QStringLiteral("Nolu Folyo Tekrar İşlendi, Kontrol Ediniz");
        if (!sonra.isEmpty())
            uyarilar << id(A) + QStringLiteral(" Nolu Folyonun Oda Hesabı İşlenmedi, Kontrol Ediniz");
        QCOMPARE(r.uyarilar, uyarilar);

        QStringList satirlar;
        // Reads every department-01 line of D. OdaSatiriSahibi is given each line's note and
        // folio, and its result is looked up in ad to name the owning stay.
        QSqlQuery q = o.c().select(QStringLiteral("SELECT FOLYONO, NOTE, BORC FROM FOLYOISL WHERE DEPT = '01'"
                                                  " AND TARIH = :D ORDER BY FOLYONO, ID"),
                                   {{QStringLiteral("D"), D}});
        while (q.next())
            satirlar << ad.value(q.value(0).toLongLong()) + QLatin1Char(':') +
                            ad.value(OdaSatiriSahibi(q.value(1).toString(), q.value(0).toLongLong())) +
                            QLatin1Char(':') + kp::Para::fromVariant(q.value(2)).toSql(2);
        // Both sides are sorted, because ORDER BY FOLYONO follows the IDs, not the letters.
        std::sort(satirlar.begin(), satirlar.end());
        std::sort(beklenen.begin(), beklenen.end());
        QCOMPARE(satirlar, beklenen);
        // every folio's cached balance is its lines' sum
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM REZERVAS R WHERE COALESCE(R.AN_BAK, 0) <>"
                                      " (SELECT COALESCE(SUM(F.BORC), 0) FROM FOLYOISL F WHERE F.FOLYONO = R.ID)")),
                 0);
        // the desk's command agrees: each stay's night is found, wherever its line stands
        o.c().exec(QStringLiteral("UPDATE PTARIH SET TARIH = :D"), {{QStringLiteral("D"), D}});
        for (qint64 s : {A, B, G}) {
            m.clear();
            QVERIFY(!OdaUcretiIsle(*o.dm, OdaUcretiKomutu::Bugun, FolyoKipi::Konaklama, s));
            QVERIFY2(m.texts().value(0).contains(QStringLiteral("Nedeni: Bu Güne fiyat işlenmiş")),
                     qPrintable(m.texts().join('\n')));
            KP_VERIFY_NO_UNEXPECTED(m);
        }
    }

    // A refusal writes nothing; the window says why (or nothing, for a missing right).
    void retler_data() {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QList<int>>("cevaplar");
        QTest::addColumn<QStringList>("mesajlar");
        // The run's three questions, in the order they are asked. Each refusal row lists only the
        // ones asked before the refusal.
        const QStringList sorular{GunSonuSorusu1, GunSonuSorusu2, GunuGecenSorusu};
        QTest::newRow("hak yok") << "hak" << QList<int>{} << QStringList{};
        QTest::newRow("saat D") << "saatD" << QList<int>{} << QStringList{ErkenSaatMesaji};
        QTest::newRow("saat D öncesi") << "saatOnce" << QList<int>{} << QStringList{ErkenSaatMesaji};
        QTest::newRow("birinci hayır") << "" << QList<int>{2} << sorular.mid(0, 1);
        QTest::newRow("ikinci hayır") << "" << QList<int>{1, 2} << sorular.mid(0, 2);
        QTest::newRow("uzatma hayır") << "" << QList<int>{1, 1, 2} << sorular;
        QTest::newRow("oda departmanı yok") << "deptYok" << QList<int>{} << QStringList{OdaDeptHataMesaji};
        QTest::newRow("oda departmanı C") << "deptC" << QList<int>{} << QStringList{OdaDeptHataMesaji};
    }
    // Applies one refusal cause, snapshots the tables, and presses the run button with the
    // scripted answers. It checks the messages, that nothing changed, that the program was not
    // ended, and which buttons stay enabled.
    void retler() {
        QFETCH(QString, durum);
        QFETCH(QList<int>, cevaplar);
        QFETCH(QStringList, mesajlar);
        KP_REQUIRE_DB(db);
        GunSonuOrtami o(db);
        o.kur();
        if (durum == QLatin1String("hak"))
            oturum().AktifKullanici.GUNSONU = false;
        if (durum == QLatin1String("deptYok"))
            o.ayar(QStringLiteral("ODADEPTKODU"), QStringLiteral("77"));
        if (durum == QLatin1String("deptC"))
            o.c().exec(QStringLiteral("UPDATE DEPART SET TUR = 'C' WHERE KODU = '01'"));
        const QStringList once = o.durum();
        kp::ui::ScriptedMessages msgs;
        // The answers are queued in order, one per question the window asks.
        for (int c : cevaplar)
            msgs.answer(c);
        TfGunSonuIsl f;
        bool bitti = false;
        f.ProgramiBitir = [&] { bitti = true; };
        // "saatD" and "saatOnce" give times on or before D, which are refused with
        // ErkenSaatMesaji. Every other case runs at Gece.
        f.Saat = [&] {
            return durum == QLatin1String("saatD")      ? QDateTime(D, QTime(23, 59))
                   : durum == QLatin1String("saatOnce") ? QDateTime(D.addDays(-1), QTime(12, 0))
                                                        : Gece;
        };
        // Button1Click returns false on every refusal, so the window is not ended.
        QVERIFY(!f.Button1Click());
        QCOMPARE(msgs.texts(), mesajlar);
        KP_VERIFY_NO_UNEXPECTED(msgs);
        QCOMPARE(o.durum(), once);
        QVERIFY(!bitti);
        // the preview stays offered only while the run never passed the clock
        QCOMPARE(f.Btn_FolyoTop->isEnabled(), durum == QLatin1String("hak") || durum.startsWith(QLatin1String("saat")));
        QVERIFY(f.RaporHazirlaBtn->isEnabled());
    }

    // A failure at any step leaves every table as it was and the date on D.
    void hataAdimi_data() {
        QTest::addColumn<GunSonuAdimi>("adim");
        QTest::newRow("tarih") << GunSonuAdimi::TarihIlerletme;
        QTest::newRow("temizlik") << GunSonuAdimi::Temizlik;
        QTest::newRow("oda durumu") << GunSonuAdimi::OdaDurumu;
        QTest::newRow("günü geçenler") << GunSonuAdimi::GunuGecenler;
        QTest::newRow("kirli odalar") << GunSonuAdimi::KirliOdalar;
        QTest::newRow("oda hesabı") << GunSonuAdimi::OdaHesabi;
        QTest::newRow("departman toplamı") << GunSonuAdimi::DepartmanToplami;
        QTest::newRow("istatistik") << GunSonuAdimi::Istatistik;
        QTest::newRow("kasa devri") << GunSonuAdimi::KasaDevri;
        QTest::newRow("house odalar") << GunSonuAdimi::HouseOdalar;
    }
    // Makes the run throw a database error once the chosen step has finished, and checks that the
    // error propagates, no transaction is left open, every table reads as before and the date is
    // still D.
    void hataAdimi() {
        QFETCH(GunSonuAdimi, adim);
        KP_REQUIRE_DB(db);
        GunSonuOrtami o(db);
        o.kur();
        const QStringList once = o.durum();
        GunSonuGeriBildirim geri;
        // adimBitti is called after each step. Throwing from it simulates that step's failure at
        // the point where its writes are already done.
        geri.adimBitti = [adim](GunSonuAdimi a) {
            if (a == adim)
                throw kp::db::DbError(QStringLiteral("disk dolu"));
        };
        // The error is not turned into a refusal; it propagates as a DbError.
        QVERIFY_THROWS_EXCEPTION(kp::db::DbError, o.calistir(geri));
        QVERIFY(!o.c().inTransaction());
        QCOMPARE(o.durum(), once);
        QCOMPARE(ProgramTarihi(o.c()), D);
    }

    // The window: questions answered, the run shows its progress, warnings in one message after
    // the commit, then the end of the program; an overdue stay found without having asked stops.
    void pencere() {
        KP_REQUIRE_DB(db);
        GunSonuOrtami o(db);
        o.kur();
        // Three yes answers for the three questions.
        kp::ui::ScriptedMessages msgs;
        msgs.answerYes();
        msgs.answerYes();
        msgs.answerYes();
        TfGunSonuIsl f;
        // Before the window is shown, StaticText1 holds the program date D. After show, LblPDate
        // shows the day the close moves to.
        QCOMPARE(f.StaticText1->text(), QStringLiteral("10.05.2026"));
        bool bitti = false;
        f.ProgramiBitir = [&] { bitti = true; };
        f.Saat = [] { return Gece; };
        f.show();
        QCOMPARE(f.LblPDate->text(), QStringLiteral("11.05.2026"));
        QVERIFY(f.Button1Click());
        QVERIFY(bitti);
        KP_VERIFY_NO_UNEXPECTED(msgs);
        const QStringList t = msgs.texts();
        // Five messages: the three questions, then all warnings in one message joined with "\r\n",
        // then the completion message.
        QCOMPARE(t.size(), 5);
        QCOMPARE(t[3], (QStringList{QStringLiteral("104 Nolu Oda Fiyatı 0,00 TL Kontrol Ediniz."),
                                    id(o.s7) + QStringLiteral(" Nolu Folyonun Oda Hesabı İşlenmedi, Kontrol Ediniz"),
                                    id(o.s9) + QStringLiteral("Nolu Folyo Tekrar İşlendi, Kontrol Ediniz")})
                           .join(QStringLiteral("\r\n")));
        QCOMPARE(t[4], GunSonuYapildiMesaji);
        QCOMPARE(f.StaticText1->text(), QStringLiteral("11.05.2026"));
        // The status label ends on the last status message of the run.
        QCOMPARE(f.DURUM->text(), QStringLiteral("[5] House Oda İşlendi"));
        // The preview button is disabled after a finished run. retler shows it stays enabled only
        // for the refusals that come before the clock check passes.
        QVERIFY(!f.Btn_FolyoTop->isEnabled());
        QCOMPARE(ProgramTarihi(o.c()), N);
    }

    // The daily folio totals: one row per date and department, live and archived lines, the
    // cash-desk kinds in their columns.
    void onizleme() {
        KP_REQUIRE_DB(db);
        GunSonuOrtami o(db);
        o.kur();
        kp::ui::ScriptedMessages msgs;
        QStringList sayfalar;
        // Replaces the report preview with a handler that keeps the page texts, then puts the
        // earlier handler back after the click.
        const auto eski = kp::report::setPreviewHandler([&](const kp::report::Document& d, QWidget*) {
            sayfalar = d.pageTexts();
        });
        TfGunSonuIsl f;
        f.Btn_FolyoTop->click();
        kp::report::setPreviewHandler(eski);
        // The preview raises no message box.
        QCOMPARE(msgs.texts(), QStringList());
        const QString metin = sayfalar.join(QLatin1Char('\n'));
        QVERIFY2(metin.contains(QStringLiteral("Günlük Folyo Toplamları")), qPrintable(metin));
        QVERIFY2(metin.contains(QStringLiteral("1.400,00")), qPrintable(metin));
        // 300,80 is the live and the archived 150.40 BAR lines together. 1.400,00 and -300,00 come
        // from the cash-desk lines of department 90.
        QVERIFY2(metin.contains(QStringLiteral("300,80")), qPrintable(metin));   // live and archived
        QVERIFY2(metin.contains(QStringLiteral("-300,00")), qPrintable(metin));
    }

    // What changed between the questions and the run stops it, and nothing is written.
    void sorudanSonraDegisen_data() {
        QTest::addColumn<QString>("degisen");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("sorulmadan günü geçen") << "" << QStringLiteral("Kayıt başka bir kullanıcı tarafından değiştirilmiş.");
        QTest::newRow("oda departmanı B değil") << "dept" << OdaDeptHataMesaji;
        QTest::newRow("tarih ilerlemiş") << "tarih" << TarihDegismisMesaji;
    }
    // Changes the data the questions would have been based on, then calls the run directly and
    // expects its refusal text in ret, with no table changed.
    void sorudanSonraDegisen() {
        QFETCH(QString, degisen);
        QFETCH(QString, mesaj);
        KP_REQUIRE_DB(db);
        GunSonuOrtami o(db);
        o.kur();
        if (degisen == QLatin1String("dept"))
            o.c().exec(QStringLiteral("UPDATE DEPART SET TUR = 'C' WHERE KODU = '01'"));
        // The date already stands on N, as if another desk had closed D first. The run must stop
        // with TarihDegismisMesaji.
        if (degisen == QLatin1String("tarih"))
            o.c().exec(QStringLiteral("UPDATE PTARIH SET TARIH = :N"), {{QStringLiteral("N"), N}});
        const QStringList once = o.durum();
        // Extension approval is given only in the "dept" row. In the empty row, s5 is overdue
        // without approval, which gives the "changed by another user" refusal.
        const GunSonuSonucu r = o.calistir({}, degisen == QLatin1String("dept"));
        QVERIFY(!r.tamam);
        QCOMPARE(r.ret, mesaj);
        QCOMPARE(o.durum(), once);
    }

    // Another workstation holds, past the lock wait, the date row (a posting of the day) or a
    // setting the window stores on its first read (the other desk storing the same one): the end
    // of day is refused with the lock's own text as a warning, not sent to the fault report;
    // nothing is written and the window can be used again.
    void kilitBeklemesi_data() {
        QTest::addColumn<QString>("tutulan");
        QTest::addColumn<QStringList>("mesajlar");
        QTest::newRow("tarih satırı") << "tarih"
                                      << QStringList{GunSonuSorusu1, GunSonuSorusu2, GunuGecenSorusu,
                                                     kp::db::LockTimeoutMessage};
        QTest::newRow("ilk okunan ayar") << "ayar" << QStringList{kp::db::LockTimeoutMessage};
    }
    // A second connection holds a lock during the click. The window must show the lock-timeout
    // text as a warning, write nothing, leave no transaction open, keep the date on D and leave
    // its buttons usable.
    void kilitBeklemesi() {
        QFETCH(QString, tutulan);
        QFETCH(QStringList, mesajlar);
        KP_REQUIRE_DB(db);
        GunSonuOrtami o(db);
        o.kur();
        // "tarih": the settings are read once up front, so the window stores none on its first
        // read. "ayar": CACHDEPTKODU is deleted, so the window has to store it and meets the other
        // desk's uncommitted insert of the same setting.
        if (tutulan == QLatin1String("tarih"))
            GunSonuAyarlariOku(*o.dm);
        else
            o.c().exec(QStringLiteral("DELETE FROM AYAR WHERE AYAR = 'CACHDEPTKODU'"));
        const QStringList once = o.durum();
        kp::ui::ScriptedMessages msgs;
        // Yes to every message except the last, which is the lock warning.
        for (int i = 0; i < mesajlar.size() - 1; ++i)
            msgs.answerYes();
        TfGunSonuIsl f;
        bool bitti = false;
        f.ProgramiBitir = [&] { bitti = true; };
        f.Saat = [] { return Gece; };
        // Lowers this connection's lock wait, so the click gives up while masa2 still holds its
        // lock.
        o.c().setLockTimeout(300);
        {
            // masa2's transaction holds either the date row or the new setting until the end of
            // this block, and the click happens inside the block.
            const std::unique_ptr<kp::db::Connection> masa2 = db.newConnection();
            kp::db::Transaction tutan(*masa2);
            if (tutulan == QLatin1String("tarih"))
                QCOMPARE(ProgramTarihiKilitle(*masa2), D);
            else
                masa2->exec(QStringLiteral("INSERT INTO AYAR (BOLUM, MODUL, AYAR, DEGER)"
                                           " VALUES ('HOTEL', 'HOTEL', 'CACHDEPTKODU', '90')"));
            f.RaporHazirlaBtn->click();
        }
        KP_VERIFY_NO_UNEXPECTED(msgs);
        QCOMPARE(msgs.texts(), mesajlar);
        // The last message is shown as a warning, not sent on as a fault.
        QCOMPARE(msgs.shown().last().kind, kp::ui::ShownMessage::Kind::Warning);
        QVERIFY(!bitti);
        QVERIFY(!o.c().inTransaction());
        QCOMPARE(o.durum(), once);
        QCOMPARE(f.StaticText1->text(), QStringLiteral("10.05.2026"));
        QVERIFY(f.RaporHazirlaBtn->isEnabled());
        QVERIFY(f.BtnVazgec->isEnabled());
    }

    // Two workstations close the same day at once: one does, the other reads the refusal.
    void ikiMasa() {
        KP_REQUIRE_DB(db);
        // Only PostgreSQL runs the two concurrent connections; the test is skipped on other
        // engines.
        if (!db.isPostgres())
            QSKIP("several workstations run on PostgreSQL");
        GunSonuOrtami o(db);
        o.kur();
        // The settings are read once, before the threads start, so both desks use the same
        // settings object.
        const GunSonuAyarlari ayar = GunSonuAyarlariOku(*o.dm);
        std::atomic<int> hazir{0};
        // Each thread writes only its own slot, indexed by its number, and the slots are read only
        // after both joins.
        GunSonuSonucu sonuc[2];
        // Each thread opens its own named connection with the test database's settings. It then
        // spins until both are open, so the two runs start as close together as possible.
        auto masa = [&](int no) {
            kp::db::Connection c(QStringLiteral("gunsonu_masa_%1").arg(no));
            c.setSettings(db.settings());
            c.setTag(1);
            c.open();
            ++hazir;
            while (hazir.load() < 2)
                std::this_thread::yield();
            GunSonuIstegi istek;
            istek.D = D;
            istek.uzatmaOnaylandi = true;
            istek.kullanici = QStringLiteral("masa");
            istek.saat = [] { return Gece; };
            sonuc[no] = GunSonuCalistir(c, ayar, istek);
            c.close();
        };
        std::thread a(masa, 0), b(masa, 1);
        a.join();
        b.join();
        // Exactly one desk closed the day. The other must report TarihDegismisMesaji.
        QCOMPARE(int(sonuc[0].tamam) + int(sonuc[1].tamam), 1);
        const GunSonuSonucu& ret = sonuc[0].tamam ? sonuc[1] : sonuc[0];
        QCOMPARE(ret.ret, TarihDegismisMesaji);
        QCOMPARE(ProgramTarihi(o.c()), N);
        // One statistics row, one night line for s1 and one department-90 carry-over on N, so the
        // refused desk wrote nothing of its own.
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM GUNSONU")), 1);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL WHERE ENO = '555555' AND FOLYONO = :F"),
                       {{QStringLiteral("F"), o.s1}}), 1);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL WHERE TARIH = :N AND DEPT = '90'"),
                       {{QStringLiteral("N"), N}}), 1);
    }
};

// QTEST_MAIN builds the application object that the window tests need, and runs every slot of
// tst_GunSonu.
QTEST_MAIN(tst_GunSonu)
#include "tst_gunsonu.moc"
