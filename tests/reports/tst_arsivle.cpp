// The nightly move of departed stays into the archive: what moves (every column of the stay, its
// companions and folio lines) and what stays, why a stay is left in place, a second run, a
// failure in the middle, the readers of the archive, and the command run without a window.
#include "tests/fixtures/testdb.h"
#include "tests/fixtures/hata_enjekte.h"
#include "tests/fixtures/misafir_ortami.h"
#include "tests/reports/rapor_ortami.h"

#include "accounts/cari.h"
#include "accounts/kasaliste.h"
#include "accounts/kasarapor.h"
#include "platform/db/dialect.h"
#include "platform/sys/ini.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/scripted_messages.h"
#include "platform/ui/typed_boxes.h"
#include "reports/arsivle.h"
#include "reports/arsivrapor.h"
#include "reports/aylikrapor.h"
#include "reports/gidenler.h"
#include "reports/tumkayit.h"
#include "reports/yasal.h"
#include "app/anaform1.h"
#include "hotel/dms.h"
#include "app/komutlar.h"
#include "hotel/programtarihi.h"
#include "stays/tarihkonaklama.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QtTest/QtTest>

using kp::test::SatirMetinleri;

namespace {

// The program date that ArsivOrtami writes; every stay's dates are counted back from it.
const QDate T(2026, 3, 10);   // the program date

// A value for every column of a table but the key, different per row and per column, so a copy
// that drops, cuts or swaps a column shows.
QVariantMap tumKolonlar(const QString& tablo, int n, const QVariantMap& ozel) {
    // The counter i counts every column, the skipped key too, so each column gets its own value:
    // for n = 3, a fifth column of type Integer gets 305. Texts carry a ş, to show that non-ASCII
    // survives, and are cut to the column length. Types not listed stay out of the map, and the
    // ozel pairs are applied last, overriding the generated values.
    QVariantMap d;
    int i = 0;
    // Columns come from the hotel schema itself, so every column it declares for the table is
    // filled.
    for (const kp::db::Column& k : kestane::schema::hotelSchema().table(tablo)->columns) {
        ++i;
        // Only an identity column named ID is left to the database, which hands it back through
        // satir().
        if (k.name == QLatin1String("ID") && k.type == kp::db::ColumnType::Identity)
            continue;
        using C = kp::db::ColumnType;
        switch (k.type) {
        case C::VarChar: d.insert(k.name, QStringLiteral("%1ş%2").arg(n).arg(k.name).left(k.length)); break;
        case C::Integer: case C::SmallInt: case C::BigInt: d.insert(k.name, n * 100 + i); break;
        // Numeric values go in as text, with four decimals for scale-4 columns and two otherwise,
        // e.g. "305.25".
        case C::Numeric: d.insert(k.name, QStringLiteral("%1.%2").arg(n * 100 + i).arg(k.scale == 4 ? QStringLiteral("1234") : QStringLiteral("25"))); break;
        case C::Date: d.insert(k.name, QDate(2025, 1, 1).addDays(n * 7 + i)); break;
        // Minutes follow the column and seconds follow the row, so rows with different n below 60
        // differ in the same column.
        case C::DateTime: d.insert(k.name, QDateTime(QDate(2025, 2, 1).addDays(i), QTime(8, i % 60, n % 60))); break;
        default: break;
        }
    }
    for (auto it = ozel.cbegin(); it != ozel.cend(); ++it)
        d.insert(it.key(), it.value());
    return d;
}

// Keys of one stay, its companions and its folio lines. The archive keeps these numbers, so the
// same ids find the rows in either the live or the archive tables.
struct Konaklama {
    qint64 id = 0;
    QList<qint64> beraberler, satirlar;
};

// A departed stay with every column filled, two companions and a settled folio: a charge on the
// second night, a cash payment then and one on the departure day.
Konaklama Giden(RaporOrtami& o, int n, const QDate& giris, const QDate& cikis, const QString& durum = QStringLiteral("G")) {
    // Companions point at the stay through RFNO, and folio lines through FOLYONO. The folio adds
    // up to 300 - 200 - 100 = 0, so the stay has no balance.
    Konaklama k;
    k.id = o.satir(QStringLiteral("REZERVAS"),
                   tumKolonlar(QStringLiteral("REZERVAS"), n,
                               m({{"DURUM", durum}, {"RGTAR", giris}, {"RCITAR", cikis}, {"UYRUK", "1"},
                                  {"UYE", "BIREYSEL"}, {"ADSOYADI", QStringLiteral("Arşiv Misafir %1").arg(n)}})));
    for (int b = 0; b < 2; ++b)
        k.beraberler << o.satir(QStringLiteral("BERABER"),
                                tumKolonlar(QStringLiteral("BERABER"), n * 10 + b,
                                            m({{"RFNO", k.id}, {"DURUM", durum}, {"RGTAR", giris}, {"RCITAR", cikis},
                                               {"UYRUK", "1"}, {"UYE", "BIREYSEL"},
                                               {"ADSOYADI", QStringLiteral("Arşiv Yakın %1-%2").arg(n).arg(b)}})));
    struct Satir {
        int gun;
        const char* dept;
        const char* borc;
    };
    // A gun of -1 stands for the departure day; any other value is that many days after arrival.
    for (const Satir& s : {Satir{1, "ODA", "300"}, Satir{1, "KASA", "-200"}, Satir{-1, "KASA", "-100"}})
        k.satirlar << o.satir(QStringLiteral("FOLYOISL"),
                              tumKolonlar(QStringLiteral("FOLYOISL"), n * 10 + int(k.satirlar.size()),
                                          m({{"FOLYONO", k.id}, {"DEPT", s.dept}, {"BORC", s.borc}, {"IADE", "H"},
                                             {"TARIH", s.gun < 0 ? cikis : giris.addDays(s.gun)}})));
    return k;
}

// Every row of a stay, live or archived, as text: [table] -> rows.
QMap<QString, QList<QMap<QString, QString>>> Dokum(kp::db::Connection& c, const Konaklama& k, bool arsiv) {
    // Rows are keyed by role, not by table, so a live dump and an archived dump of one stay
    // compare equal only when every row moved with unchanged columns.
    QMap<QString, QList<QMap<QString, QString>>> d;
    d[QStringLiteral("konaklama")] << SatirMetinleri(c, arsiv ? QStringLiteral("GIDEN") : QStringLiteral("REZERVAS"), k.id);
    for (qint64 b : k.beraberler)
        d[QStringLiteral("beraber")] << SatirMetinleri(c, arsiv ? QStringLiteral("GIDENBERABER") : QStringLiteral("BERABER"), b);
    for (qint64 s : k.satirlar)
        d[QStringLiteral("folyo")] << SatirMetinleri(c, arsiv ? QStringLiteral("FOLYOARV") : QStringLiteral("FOLYOISL"), s);
    return d;
}

// True only when the live rows still match the earlier dump and no row of the stay, its companions
// or its folio lines exists in the archive tables.
bool TamamenCanli(kp::db::Connection& c, const Konaklama& k, const QMap<QString, QList<QMap<QString, QString>>>& once) {
    const kp::db::Params p{{QStringLiteral("ID"), k.id}};
    return Dokum(c, k, false) == once &&
           c.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM GIDEN WHERE ID = :ID) + "
                                   "(SELECT COUNT(*) FROM GIDENBERABER WHERE RFNO = :ID) + "
                                   "(SELECT COUNT(*) FROM FOLYOARV WHERE FOLYONO = :ID)"), p).toInt() == 0;
}

// The report hotel on the program date T with a cash desk and a room department.
struct ArsivOrtami : RaporOrtami {
    // Departments KASA and ODA, the DEPT values that the folio lines use.
    explicit ArsivOrtami(kp::test::TestDb& db) : RaporOrtami(db) {
        tarihYaz(T);
        satir(QStringLiteral("DEPART"), m({{"KODU", "KASA"}, {"ADI", "Nakit Kasa"}, {"TUR", "A"}, {"ISLEMTURU", 3}}));
        satir(QStringLiteral("DEPART"), m({{"KODU", "ODA"}, {"ADI", "Oda Geliri"}, {"TUR", "B"}, {"ISLEMTURU", 1}}));
    }
};

// Runs the archiving with the settings read through dm and the program date stored in the
// database. Each message line is collected when a list is given and dropped otherwise.
ArsivSonucu Calistir(RaporOrtami& o, QStringList* satirlar = nullptr) {
    return GidenleriArsivle(o.db.conn(), ArsivAyarlariOku(*o.dm), ProgramTarihi(o.db.conn()), [satirlar](const QString& s) {
        if (satirlar)
            *satirlar << s;
    });
}

} // namespace

class tst_Arsivle : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tasima();
    void birakilir_data();
    void birakilir();
    void yaridaHata();
    void okuyucular();
    void komut_data();
    void komut();
};

// Stays that left 40 and 30 days before T move, so a stay exactly ArsivGun days old is due. One
// that left 29 days ago stays. So do the old ones with DURUM C and R, since they are not
// departures.
void tst_Arsivle::tasima() {
    KP_REQUIRE_DB(db);
    ArsivOrtami o(db);
    // Due: 40 days ago, and exactly 30 days ago (the default of ArsivGun). Not due: 29 days ago,
    // an overdue stay still in house, a reservation.
    const Konaklama eski = Giden(o, 1, T.addDays(-44), T.addDays(-40));
    const Konaklama sinir = Giden(o, 2, T.addDays(-33), T.addDays(-30));
    const Konaklama yeni = Giden(o, 3, T.addDays(-31), T.addDays(-29));
    const Konaklama icerde = Giden(o, 4, T.addDays(-44), T.addDays(-40), QStringLiteral("C"));
    const Konaklama rezerv = Giden(o, 5, T.addDays(-44), T.addDays(-40), QStringLiteral("R"));
    // Dumps taken before the run, keyed by stay id; the archive copies and the untouched stays are
    // compared with them.
    QMap<qint64, QMap<QString, QList<QMap<QString, QString>>>> once;
    for (const Konaklama* k : {&eski, &sinir, &yeni, &icerde, &rezerv})
        once[k->id] = Dokum(db.conn(), *k, false);

    QStringList satirlar;
    // A run with no stay left in place and no failure prints only the summary line.
    const ArsivSonucu r = Calistir(o, &satirlar);
    QCOMPARE(r.tasinan, 2);
    QCOMPARE(r.birakilan, 0);
    QCOMPARE(r.hatali, 0);
    QCOMPARE(satirlar, QStringList{QStringLiteral("2 konaklama arşive taşındı, 0 bırakıldı, 0 hata.")});
    // After the run the setting reads 30, not the fallback "?" passed to AyarOku.
    QCOMPARE(o.dm->AyarOku(QStringLiteral("HOTEL"), QStringLiteral("ArsivGun"), QStringLiteral("?")), QStringLiteral("30"));
    for (const Konaklama* k : {&eski, &sinir}) {
        // Every column kept under the same numbers; nothing of the stay left live.
        QCOMPARE(Dokum(db.conn(), *k, true), once[k->id]);
        QCOMPARE(o.say(QStringLiteral("SELECT (SELECT COUNT(*) FROM REZERVAS WHERE ID = :ID) + "
                                      "(SELECT COUNT(*) FROM BERABER WHERE RFNO = :ID) + "
                                      "(SELECT COUNT(*) FROM FOLYOISL WHERE FOLYONO = :ID)"),
                       {{QStringLiteral("ID"), k->id}}),
                 0);
    }
    // The stays that were not due must be unchanged and absent from the archive.
    for (const Konaklama* k : {&yeni, &icerde, &rezerv})
        QVERIFY(TamamenCanli(db.conn(), *k, once[k->id]));

    // A second run moves nothing twice.
    const QString arsiv = o.dokum(QStringLiteral("GIDEN"), QStringLiteral("ID")) +
                          o.dokum(QStringLiteral("GIDENBERABER"), QStringLiteral("ID")) +
                          o.dokum(QStringLiteral("FOLYOARV"), QStringLiteral("ID"));
    const ArsivSonucu ikinci = Calistir(o);
    QCOMPARE(ikinci.tasinan + ikinci.birakilan + ikinci.hatali, 0);
    QCOMPARE(o.dokum(QStringLiteral("GIDEN"), QStringLiteral("ID")) + o.dokum(QStringLiteral("GIDENBERABER"), QStringLiteral("ID")) +
                 o.dokum(QStringLiteral("FOLYOARV"), QStringLiteral("ID")),
             arsiv);
    // A shorter setting takes the next stay along.
    o.dm->AyarYaz(QStringLiteral("HOTEL"), QStringLiteral("ArsivGun"), QStringLiteral("29"));
    // With ArsivGun set to 29, only yeni, which left 29 days before T, becomes due; the two stays
    // moved earlier are already gone from the live tables.
    QCOMPARE(Calistir(o).tasinan, 1);
    QCOMPARE(Dokum(db.conn(), yeni, true), once[yeni.id]);
}

// Each case adds one thing to an otherwise movable stay. A 50 line on a folio that sums to 0 gives
// a balance of 50,00, and lines dated T block even when they net to 0. An invoice row with AYIR
// "M" for the stay's number blocks while unsent, but not once sent, nor when EFATURAGONDER is 0;
// an AYIR "C" row with the same code does not block. A companion still in house, or the stay's id
// already in GIDEN, also keeps the stay.
void tst_Arsivle::birakilir_data() {
    QTest::addColumn<QString>("durum");
    QTest::addColumn<QString>("neden");   // empty: the stay moves
    QTest::newRow("bakiye") << "bakiye" << "folyo bakiyesi 50,00";
    QTest::newRow("program tarihli satir") << "bugun" << "program tarihli folyo satırı var";
    QTest::newRow("gonderilmemis fatura") << "fatura" << "gönderilmemiş faturası var";
    QTest::newRow("gonderilmis fatura") << "gonderildi" << "";
    QTest::newRow("fatura gondermeyen otel") << "gondermeyen" << "";
    QTest::newRow("cari faturasi ayni kodla") << "cari" << "";
    QTest::newRow("beraberi iceride") << "beraber" << "beraberindeki misafir ayrılmamış";
    QTest::newRow("numara arsivde") << "arsivde" << "bu numara arşivde zaten var";
}

void tst_Arsivle::birakilir() {
    QFETCH(QString, durum);
    QFETCH(QString, neden);
    KP_REQUIRE_DB(db);
    ArsivOrtami o(db);
    // The hotel sends invoices in every case but one, so only "gondermeyen" shows an unsent
    // invoice being ignored.
    o.dm->AyarYaz(QStringLiteral("HOTEL"), QStringLiteral("EFATURAGONDER"),
                  durum == QLatin1String("gondermeyen") ? QStringLiteral("0") : QStringLiteral("1"));
    Konaklama k = Giden(o, 1, T.addDays(-44), T.addDays(-40));
    const QString no = QString::number(k.id);
    auto satir = [&](const QDate& tarih, const char* borc) {
        k.satirlar << o.satir(QStringLiteral("FOLYOISL"), m({{"FOLYONO", k.id}, {"TARIH", tarih}, {"DEPT", "KASA"}, {"BORC", borc}}));
    };
    auto fatura = [&](const QVariant& gonderim, const char* ayir) {
        // The gonderim argument fills EFATURA's FOLYONO: null for the invoice cases not yet sent,
        // text for the sent one.
        o.satir(QStringLiteral("EFATURA"), m({{"FaturaNo", "KST1"}, {"MKODU", no}, {"AYIR", ayir}, {"FOLYONO", gonderim}}));
    };
    if (durum == QLatin1String("bakiye")) {
        satir(T.addDays(-41), "50");
    } else if (durum == QLatin1String("bugun")) {
        satir(T, "25");
        satir(T, "-25");
    } else if (durum == QLatin1String("fatura") || durum == QLatin1String("gondermeyen")) {
        fatura(QVariant(), "M");
    } else if (durum == QLatin1String("gonderildi")) {
        fatura(QStringLiteral("Fatura gonderild"), "M");
    } else if (durum == QLatin1String("cari")) {
        fatura(QVariant(), "C");   // an account's invoice whose account code looks like the number
    } else if (durum == QLatin1String("beraber")) {
        // Puts the second companion back in house while the stay itself stays departed.
        o.db.conn().exec(QStringLiteral("UPDATE BERABER SET DURUM = 'C' WHERE ID = :ID"), {{QStringLiteral("ID"), k.beraberler[1]}});
    } else if (durum == QLatin1String("arsivde")) {
        // A GIDEN row with the stay's own ID, inserted without asking for an id back, so the
        // number is already taken in the archive.
        o.satir(QStringLiteral("GIDEN"), m({{"ID", k.id}, {"ADSOYADI", "Eski Kayıt"}, {"DURUM", "G"}}), false);
    }
    // Taken after the case's additions, so extra folio lines belong to the dump and must move or
    // stay with the rest.
    const auto once = Dokum(db.conn(), k, false);

    QStringList satirlar;
    const ArsivSonucu r = Calistir(o, &satirlar);
    // A stay left in place is not an error; every case expects hatali to be 0.
    QCOMPARE(r.hatali, 0);
    if (neden.isEmpty()) {
        QCOMPARE(r.tasinan, 1);
        QCOMPARE(Dokum(db.conn(), k, true), once);
        return;
    }
    QCOMPARE(r.birakilan, 1);
    // The reason line names the stay by number and guest name, then gives the reason from the data
    // table.
    QCOMPARE(satirlar.value(0), QStringLiteral("%1 Arşiv Misafir 1: bırakıldı, %2").arg(no, neden));
    QCOMPARE(Dokum(db.conn(), k, false), once);
    // Nothing of a stay left in place reaches the archive, not even part of its folio or its
    // companions.
    QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOARV WHERE FOLYONO = :ID"), {{QStringLiteral("ID"), k.id}}), 0);
    QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM GIDENBERABER WHERE RFNO = :ID"), {{QStringLiteral("ID"), k.id}}), 0);
}

void tst_Arsivle::yaridaHata() {
    // The middle stay's folio lines cannot be archived: that stay stays wholly live, the others
    // move, the run reports the failure; once the cause is gone the next run moves it.
    KP_REQUIRE_DB(db);
    ArsivOrtami o(db);
    const Konaklama a = Giden(o, 1, T.addDays(-50), T.addDays(-46));
    const Konaklama b = Giden(o, 2, T.addDays(-45), T.addDays(-43));
    const Konaklama c = Giden(o, 3, T.addDays(-42), T.addDays(-40));
    const auto onceA = Dokum(db.conn(), a, false), onceB = Dokum(db.conn(), b, false), onceC = Dokum(db.conn(), c, false);
    // Inserts into FOLYOARV fail for b's lines only. The stays a and c, before and after b, still
    // move, and b must show no partial copy.
    kp::test::HataEkle(db, QStringLiteral("FOLYOARV"), QStringLiteral("INSERT"), QStringLiteral("NEW.FOLYONO = %1").arg(b.id));

    QStringList satirlar;
    const ArsivSonucu r = Calistir(o, &satirlar);
    QCOMPARE(r.tasinan, 2);
    QCOMPARE(r.hatali, 1);
    // The failure line comes first, naming the stay and carrying the database's message; the
    // summary that follows counts the failure.
    QVERIFY2(satirlar.value(0).startsWith(QStringLiteral("%1: taşınamadı, ").arg(b.id)), qPrintable(satirlar.join('\n')));
    QVERIFY(satirlar.value(0).contains(QStringLiteral("enjekte hata")));
    QCOMPARE(satirlar.value(1), QStringLiteral("2 konaklama arşive taşındı, 0 bırakıldı, 1 hata."));
    QVERIFY(TamamenCanli(db.conn(), b, onceB));
    QCOMPARE(Dokum(db.conn(), a, true), onceA);
    QCOMPARE(Dokum(db.conn(), c, true), onceC);
    // No transaction is left open after a stay fails.
    QVERIFY(!db.conn().inTransaction());

    kp::test::HataKaldir(db, QStringLiteral("FOLYOARV"));
    // With the failure removed, b is the only stay still due.
    QCOMPARE(Calistir(o).tasinan, 1);
    QCOMPARE(Dokum(db.conn(), b, true), onceB);
}

void tst_Arsivle::okuyucular() {
    // Each list that reads departed stays shows a stay the same way before and after it moved, and
    // the cash totals of its closed days stay as they were.
    KP_REQUIRE_DB(db);
    ArsivOrtami o(db);
    const QDate giris(2026, 1, 10), cikis(2026, 1, 13);
    const Konaklama k = Giden(o, 1, giris, cikis);
    // An account movement on the departure day whose document number is the stay's id, for the
    // account statement read below.
    o.satir(QStringLiteral("CARIISL"), m({{"KODU", "ACN1"}, {"TARIH", cikis}, {"EVRAKNO", QString::number(k.id)},
                                          {"ALACAK", "300"}, {"TUR", "KONAKLAMA"}}));
    // An advance taken at the cash desk that day by the user of the stay's payment: a line of
    // no stay, which stays live beside the archived ones.
    const QString kasiyer = o.db.conn().scalar(QStringLiteral("SELECT KULLANICI FROM FOLYOISL WHERE ID = :ID"),
                                               {{QStringLiteral("ID"), k.satirlar[1]}}).toString();
    o.satir(QStringLiteral("FOLYOISL"), m({{"FOLYONO", 0}, {"TARIH", giris.addDays(1)}, {"DEPT", "KASA"}, {"ENO", "AVANS"},
                                           {"BORC", "500"}, {"IADE", "H"}, {"KULLANICI", kasiyer}}));
    kp::ui::ScriptedMessages mesajlar;

    // Values of one field over all rows of a dataset, sorted, so lists that order rows differently
    // still compare.
    auto adlar = [](kp::db::Dataset& ds, const char* alan = "ADSOYADI") {
        QStringList l;
        for (ds.first(); !ds.eof(); ds.next())
            l << ds.field(QString::fromLatin1(alan)).asString();
        l.sort();
        return l;
    };
    // A cash totals grid: its key columns, then the five buckets and BAKIYE.
    auto toplamlar = [](kp::db::Dataset& ds, const QStringList& anahtarlar) {
        QStringList l;
        for (ds.first(); !ds.eof(); ds.next()) {
            QStringList s;
            for (const QString& a : anahtarlar)
                s << (a == QLatin1String("TARIH") ? ds.field(a).asDate().toString(QStringLiteral("dd.MM"))
                                                  : ds.field(a).asString());
            // Money fields are read through asPara and printed as text, e.g. 500,00.
            for (const char* kova : {"AVANSTUTAR", "TAHSILAT", "CARITUTAR", "ODEME", "DEVIRTUTAR", "BAKIYE"})
                s << ds.field(QString::fromLatin1(kova)).asPara().toString();
            l << s.join(QLatin1Char(' '));
        }
        return l;
    };
    // Reads every list with the same inputs. It runs once before and once after archiving, and the
    // two maps must be equal.
    auto oku = [&] {
        QMap<QString, QStringList> r;
        {
            TFTumKayitLis f;
            f.dtbas->setDate(giris);
            f.dtson->setDate(giris.addDays(1));
            f.TarihArasi();
            r[QStringLiteral("tum kayitlar")] = adlar(f.EQ);
        }
        {
            // The by-date query with ILK and SON both on the arrival day.
            QSqlQuery q = db.conn().select(TarihKonaklamaSql(), {{QStringLiteral("ILK"), giris}, {QStringLiteral("SON"), giris}});
            QStringList l;
            while (q.next())
                l << q.value(q.record().indexOf(QStringLiteral("ADSOYADI"))).toString();
            l.sort();
            r[QStringLiteral("tarihe gore")] = l;
        }
        o.dm->GecmisMisafirAc(QStringLiteral("arşiv"), QString());
        r[QStringLiteral("gecmis misafir")] = adlar(o.dm->QTumKayit);
        {
            TFFolyoArsiv f;
            f.DTARIH->setDate(giris);
            f.ETARIH->setDate(cikis);
            f.FiltreleTarih();
            // With BORC as the field, adlar collects amounts, not names.
            r[QStringLiteral("folyo arsivi")] = adlar(DMSTOK->qft_tumu, "BORC");
        }
        // Monthly occupancy for January 2026 by stay type, counting departed stays; only the
        // BIREYSEL row's cells are kept.
        const AylikTablo ay = AylikHesapla(db.conn(), AylikSayim::Doluluk, AylikKategori::KonaklamaTipi, 2026, 1,
                                           AylikSecenek::Gidenler);
        QStringList hucreler;
        for (qint64 h : ay.hucreler.value(int(ay.kategoriler.indexOf(QStringLiteral("BIREYSEL")))))
            hucreler << QString::number(h);
        r[QStringLiteral("aylik doluluk")] = hucreler;
        const UyrukTablo uyruk = UyrukHesapla(db.conn(), 2026, 1, AylikSecenek::Tumu);
        r[QStringLiteral("uyruk")] = {uyruk.ulkeler.join(','), QString::number(uyruk.toplam.value(0))};
        {
            TFTumEk19 f;
            f.dtbas->setDate(giris.addDays(1));
            f.DTSON->setDate(giris.addDays(2));
            f.TarihArasi();
            r[QStringLiteral("ek19")] = adlar(f.EQ);
            // Selects the stay's row before preparing the print, then moves the start date to the
            // departure day for the list of those leaving that day.
            f.EQ.locate(QStringLiteral("ADSOYADI"), QStringLiteral("Arşiv Misafir 1"));
            f.YazdirmaHazirla();
            r[QStringLiteral("ek19 kasa ve beraber")] = adlar(f.tFolyoIsl2, "BORC") + adlar(f.Qberaber) + adlar(f.Qtoplam, "TUTAR");
            f.dtbas->setDate(cikis);
            f.YazdirmaHazirla();
            r[QStringLiteral("ek19 cikanlar")] = adlar(f.QEkBuGunCik, "BORC");
        }
        // The cash totals of the closed day (desks, users) and of the stay's days (every department).
        {
            // The cash list for the day after arrival, with totals per desk and per user.
            TFKasaListe f;
            f.DTARIH->setDate(giris.addDays(1));
            f.OXYENILEClick();
            r[QStringLiteral("kasa toplamlari")] = toplamlar(*f.Qtoplam, {QStringLiteral("DEPT"), QStringLiteral("ADI")});
            r[QStringLiteral("kasa kullanicilar")] = toplamlar(*f.QDG, {QStringLiteral("KULLANICI"), QStringLiteral("DEPT")});
        }
        {
            // The cash report over the stay's days, with totals per day and department.
            TFkasaRapor f;
            f.BasTar->setDate(giris);
            f.BitTar->setDate(cikis);
            f.OXYENILEClick();
            r[QStringLiteral("kasa gunleri")] = toplamlar(*f.Qtoplam, {QStringLiteral("TARIH"), QStringLiteral("DEPT")});
        }
        {
            // The account statement for ACN1 must list the stay's number as its document number.
            QSqlQuery q = db.conn().select(CariHareketSorgusu(QStringLiteral("I.KODU = :K")), {{QStringLiteral("K"), QStringLiteral("ACN1")}});
            QStringList l;
            while (q.next())
                l << q.value(q.record().indexOf(QStringLiteral("EVRAKNO"))).toString();
            r[QStringLiteral("cari ekstre")] = l;
        }
        return r;
    };
    // Opens the archive list on the stay's number, together with its folio view, and returns
    // DMSTOK's counts of archived stays, companions and folio lines.
    auto gidenler = [&] {
        TfGIDEN f;
        f.Edit1->setText(QString::number(k.id));
        f.GidenAra();
        TFGidenFolyo folyo(&f);   // "&Folyo Bilgileri": the archived folio of the list's row
        return QStringList{QString::number(DMSTOK->QGIDEN.recordCount()), QString::number(DMSTOK->TGIDENBERABER.recordCount()),
                           QString::number(DMSTOK->tFolyoArv.recordCount())};
    };

    const QMap<QString, QStringList> once = oku();
    // Before the move the archive holds none of the stay; after it, one stay, two companions and
    // three folio lines.
    QCOMPARE(gidenler(), (QStringList{"0", "0", "0"}));
    QCOMPARE(Calistir(o).tasinan, 1);
    QCOMPARE(oku(), once);
    QCOMPARE(gidenler(), (QStringList{"1", "2", "3"}));
    // The menu opens the list on the latest departures the archive holds.
    {
        Tanaform ana;   // its connection gives the program date
        ana.bag.setTag(1);
        ana.bag.setSettings(db.settings());
        ana.bag.open();
        // QGIDEN is closed first, so the count below comes from the command's own hazirla().
        DMSTOK->QGIDEN.close();
        // Only the command named TfGIDEN is prepared.
        for (Komut& c : AnaKomutlar(ana))
            if (c.ad == QLatin1String("TfGIDEN"))
                c.hazirla();
        QCOMPARE(DMSTOK->QGIDEN.recordCount(), 1);
        QCOMPARE(DMSTOK->QGIDEN.field(QStringLiteral("ID")).asInt64(), k.id);
        TfGIDEN f;   // and says which day it shows
        QCOMPARE(f.LBLGUN->text(), QStringLiteral("Çıkış Günü : ") + cikis.toString(QStringLiteral("dd.MM.yyyy")));
    }
    // What the lists show is the stay itself, not empty lists equal by chance.
    const QStringList uclu{QStringLiteral("Arşiv Misafir 1"), QStringLiteral("Arşiv Yakın 1-0"), QStringLiteral("Arşiv Yakın 1-1")};
    QCOMPARE(once[QStringLiteral("tum kayitlar")], uclu);
    QCOMPARE(once[QStringLiteral("tarihe gore")], uclu);
    QCOMPARE(once[QStringLiteral("gecmis misafir")], uclu);
    QCOMPARE(once[QStringLiteral("ek19")], uclu);
    QCOMPARE(once[QStringLiteral("folyo arsivi")].size(), 4);   // the stay's three lines and the advance
    // The four cells from index 9 read 3, 3, 3, 0 for the three guests of the stay.
    QCOMPARE(once[QStringLiteral("aylik doluluk")].mid(9, 4), (QStringList{"3", "3", "3", "0"}));
    QCOMPARE(once[QStringLiteral("uyruk")], (QStringList{QStringLiteral("Türkiye"), QStringLiteral("9")}));
    QCOMPARE(once[QStringLiteral("ek19 kasa ve beraber")].size(), 4);
    QCOMPARE(once[QStringLiteral("ek19 cikanlar")].size(), 1);
    QCOMPARE(once[QStringLiteral("cari ekstre")], QStringList{QString::number(k.id)});
    // The advance (live) and the payment (archived) of one user share the desk's row of the day.
    QCOMPARE(once[QStringLiteral("kasa toplamlari")], QStringList{QStringLiteral("KASA Nakit Kasa 500,00 -200,00 0,00 0,00 0,00 300,00")});
    QCOMPARE(once[QStringLiteral("kasa kullanicilar")],
             QStringList{kasiyer + QStringLiteral(" KASA 500,00 -200,00 0,00 0,00 0,00 300,00")});
    // Per day and department: on 11.01 the advance of 500,00 and the payment of -200,00 leave
    // 300,00 on the desk, and the 300 room charge shows under ODA; on 13.01 comes the last payment
    // of -100,00.
    QCOMPARE(once[QStringLiteral("kasa gunleri")], (QStringList{QStringLiteral("11.01 KASA 500,00 -200,00 0,00 0,00 0,00 300,00"),
                                                               QStringLiteral("11.01 ODA 0,00 300,00 0,00 0,00 0,00 300,00"),
                                                               QStringLiteral("13.01 KASA 0,00 -100,00 0,00 0,00 0,00 -100,00")}));
    KP_VERIFY_NO_UNEXPECTED(mesajlar);
}

// Exit code 0 when every stay moves, 1 when one stay fails, 2 when the database is not found or
// ArsivGun is invalid ("otuz"). The expected line must appear in the output.
void tst_Arsivle::komut_data() {
    QTest::addColumn<QString>("durum");
    QTest::addColumn<int>("cikisKodu");
    QTest::addColumn<QString>("cikti");
    QTest::addColumn<int>("tasinan");
    QTest::newRow("tamam") << "" << 0 << "150 konaklama arşive taşındı, 0 bırakıldı, 0 hata." << 150;
    QTest::newRow("bir konaklama hatali") << "hata" << 1 << "149 konaklama arşive taşındı, 0 bırakıldı, 1 hata." << 149;
    QTest::newRow("olmayan veritabani") << "veritabani" << 2 << "Veritabanı bulunamadı: YOKBOYLE" << 0;
    QTest::newRow("gecersiz ayar") << "ayar" << 2 << "ArsivGun ayarı geçersiz: \"otuz\"" << 0;
}

void tst_Arsivle::komut() {
    // The program itself, started as a nightly job would start it, on the engine under test.
    QFETCH(QString, durum);
    QFETCH(int, cikisKodu);
    QFETCH(QString, cikti);
    QFETCH(int, tasinan);
    KP_REQUIRE_DB(db);
    ArsivOrtami o(db);
    // Database.ini, in the folder passed with --home, tells the program where the database is:
    // host and port with credentials for PostgreSQL, or the folder and base file name for SQLite.
    const QString ini = QDir(db.tempPath()).filePath(QStringLiteral("Database.ini"));
    auto yaz = [&ini](const char* anahtar, const QString& deger) {
        kp::sys::Ini::writeKey(ini, QStringLiteral("Database"), QString::fromLatin1(anahtar), deger);
    };
    QString ad;
    if (db.isPostgres()) {
        kp::db::ConnectionSettings s;
        QVERIFY(kp::test::TestDb::postgresServer(&s));
        ad = db.settings().database;
        yaz("Server", QStringLiteral("%1:%2").arg(s.host).arg(s.port));
        yaz("User", s.user);
        yaz("Password", s.password);
        yaz("Driver", QStringLiteral("POSTGRES"));
    } else {
        const QFileInfo dosya(db.settings().database);
        ad = dosya.completeBaseName();
        yaz("Server", dosya.absolutePath());
        yaz("Driver", QStringLiteral("SQLITE"));
    }
    yaz("Database", ad);
    // The company row that ties the name KESTANE to the database name ad.
    o.satir(QStringLiteral("sirketler"), m({{"SirketAdi", "KESTANE"}, {"DBAdi", ad}}));
    // Inserts 150 departed stays in one statement; stay X arrives and leaves on T - 200 + X days.
    // Even the last one left 50 days before T, so all of them are due.
    db.conn().exec(QStringLiteral("INSERT INTO REZERVAS (ADSOYADI, DURUM, RGTAR, RCITAR, KKKALACAK) WITH RECURSIVE N(X) AS"
                                  " (SELECT 1 UNION ALL SELECT X + 1 FROM N WHERE X < 150)"
                                  " SELECT 'Toplu', 'G', %1, %1, 1 FROM N")
                       .arg(db.conn().dialect().addDays(QStringLiteral(":D"), QStringLiteral("X"))),
                   {{QStringLiteral("D"), T.addDays(-200)}});
    QStringList argumanlar{QStringLiteral("--arsivle"), QStringLiteral("--home"), db.tempPath()};
    if (durum == QLatin1String("hata"))
        kp::test::HataEkle(db, QStringLiteral("GIDEN"), QStringLiteral("INSERT"),
                           QStringLiteral("NEW.ID = %1").arg(o.say(QStringLiteral("SELECT MIN(ID) + 70 FROM REZERVAS"))));
    if (durum == QLatin1String("veritabani"))
        argumanlar << QStringLiteral("--veritabani") << QStringLiteral("YOKBOYLE");
    if (durum == QLatin1String("ayar"))
        o.dm->AyarYaz(QStringLiteral("HOTEL"), QStringLiteral("ArsivGun"), QStringLiteral("otuz"));

    // Removing DISPLAY and QT_QPA_PLATFORM leaves the process without any display, as a scheduled
    // job would run.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));   // no display needed at all
    p.setProcessEnvironment(env);
    // The program is found as kestane, one folder above the one KESTANE_STANDINS names.
    p.start(qEnvironmentVariable("KESTANE_STANDINS") + QStringLiteral("/../kestane"), argumanlar);
    // Gives the run up to two minutes to finish its 150 stays.
    QVERIFY(p.waitForFinished(120000));
    // Standard output and error are joined, so the expected line may appear on either.
    const QString yazilan = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QVERIFY2(yazilan.contains(cikti), qPrintable(yazilan));
    QCOMPARE(p.exitCode(), cikisKodu);
    // The archive must hold exactly the moved stays and the live table the rest of the 150; a
    // database or setting error moves none.
    QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM GIDEN")), tasinan);
    QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM REZERVAS")), 150 - tasinan);
    // Only runs that moved more than 100 stays are expected to have printed the progress line at
    // 100 of 150.
    if (tasinan > 100)
        QVERIFY2(yazilan.contains(QStringLiteral("100 / 150 konaklama işlendi")), qPrintable(yazilan));
}

QTEST_MAIN(tst_Arsivle)
#include "tst_arsivle.moc"
