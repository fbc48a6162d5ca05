// The reservation list and its commands: the bound search, check-in from the list on its four
// paths, cancel and restore under the kept number, overdue cancel, the hard delete's guards and
// dump, web bookings, and two workstations meeting on one booking.
#include "tests/fixtures/testdb.h"
#include "tests/fixtures/misafir_ortami.h"

#include "platform/ui/scripted_messages.h"
#include "reservations/iptalliste.h"
#include "reservations/rezislem.h"
#include "hotel/kayitkarti.h"
#include "reservations/rezlistesi.h"

#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QtTest/QTest>

using kp::test::MisafirOrtami;

namespace {

// Collects the ID of every record in the dataset and sorts them, so the comparisons do not depend
// on the order the list shows.
QList<qint64> idler(kp::db::Dataset& ds) {
    QList<qint64> l;
    for (int i = 0; i < ds.recordCount(); ++i)
        l << ds.value(i, ds.fieldIndex(QStringLiteral("ID"))).toLongLong();
    std::sort(l.begin(), l.end());
    return l;
}

// Reads one row as column-to-text pairs through the fixture; the tests read an empty map as the
// row being gone.
QMap<QString, QString> satir(kp::db::Connection& c, const QString& tablo, qint64 id) {
    return kp::test::SatirMetinleri(c, tablo, id);
}

// Returns the DURUM text of one row; the table name is joined into the SQL and the ID is bound.
QString durum(MisafirOrtami& o, const QString& tablo, qint64 id) {
    return o.c().scalar(QStringLiteral("SELECT DURUM FROM ") + tablo + QStringLiteral(" WHERE ID = :ID"),
                        {{QStringLiteral("ID"), id}}).toString();
}

// Writes one REZERVAS column straight to the database to set up group, lock, web source or room
// count before the list reads the row.
void kolonYaz(MisafirOrtami& o, qint64 id, const QString& kolon, const QVariant& deger) {
    o.c().exec(QStringLiteral("UPDATE REZERVAS SET ") + kolon + QStringLiteral(" = :V WHERE ID = :ID"),
               {{QStringLiteral("V"), deger}, {QStringLiteral("ID"), id}});
}

// Turns on every right flag of the active user; the web-mark test turns TARIHDUZELT off itself to
// reach its missing-right path.
void hepsiniVer() {
    auto& k = oturum().AktifKullanici;
    k.EKLE = k.SIL = k.DUZELT = k.LISTE = k.YONET = k.TARIHDUZELT = true;
}

// The list open on its reservations, the booking current.
void sec(TFRezListesi& l, qint64 id) {
    // Rereads the list first, so a booking inserted after the list was built can still be located.
    // A failed QVERIFY returns only from this helper; the calling test goes on and is marked
    // failed.
    l.DurumListesiniOku();
    QVERIFY(DMSTOK->tcheckin.locate(QStringLiteral("ID"), id));
}

// A null QVariant of QString type. When bound it gives SQL NULL, which the rows below keep apart
// from an empty room text.
const QVariant kNull = QVariant(QMetaType(QMetaType::QString));

// The text the list shows in the column of `alan` on the row of booking `id`.
QString gosterilen(TFRezListesi& l, const QString& alan, qint64 id) {
    // Finds the model row whose ID column holds id, then asks that cell's delegate for its display
    // text. The test therefore sees the word the grid paints, such as "Hayır" for '0', rather than
    // the stored value. Without a styled delegate it falls back to the raw text.
    QTableView* v = l.grid()->view();
    const QAbstractItemModel* m = v->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        if (m->index(r, l.grid()->columnOf(QStringLiteral("ID"))).data().toLongLong() != id)
            continue;
        const QModelIndex i = m->index(r, l.grid()->columnOf(alan));
        auto* d = qobject_cast<QStyledItemDelegate*>(v->itemDelegateForIndex(i));
        return d ? d->displayText(i.data(), QLocale()) : i.data().toString();
    }
    // Returned when no row holds id, so a missing booking shows up in the failure text.
    return QStringLiteral("(no row)");
}

// The overdue cancel run from the list on the booking `secili`, answered yes: the texts shown,
// which are the question and then the closing message.
QStringList gunuGecenleriIptalEt(TFRezListesi& l, kp::ui::ScriptedMessages& msgs, qint64 secili) {
    // The picked booking only sets the current row: the overdue cancel acts on all overdue
    // bookings, as the tests show by picking one that is not overdue. One yes is queued for the
    // question.
    sec(l, secili);
    msgs.answerYes();
    l.GunuGecenleriIptal();
    return msgs.texts();
}
const QString GunuGecenSorusu = QStringLiteral("Toplu Rezervasyon İptali\r\n İptal Listesine Alınacaktır Emin Misiniz?");
// Builds the closing message from the moved count and a header, then each booking left behind on
// its own CRLF-separated line; with no leftovers the text ends after the header's CRLF.
QString gunuGecenKapanisi(int tasinan, const QStringList& kalanlar) {
    return QStringLiteral("Toplu Rezervasyon İptali\r\n%1 rezervasyon iptal listesine alındı.\r\n"
                          "İptal listesine alınamayan rezervasyonlar:\r\n").arg(tasinan) +
           kalanlar.join(QStringLiteral("\r\n"));
}

} // namespace

class tst_RezListesi : public QObject {
    Q_OBJECT
private Q_SLOTS:

    // Each row fills the ID, name, room and account boxes and lists, sorted, the IDs the filter
    // must leave.
    void arama_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("oda");
        QTest::addColumn<QString>("cari");
        QTest::addColumn<QList<qint64>>("beklenen");
        // The ID is matched as text containing "12": 112, 120 and 312 match, 7 does not, and 1200
        // is left out by its status.
        QTest::newRow("number as text") << "12" << "" << "" << "" << QList<qint64>{112, 120, 312};
        // Name matching folds Turkish case: IŞIK finds Işık, çağla finds Çağla, and ılgaz finds
        // ILGAZ.
        QTest::newRow("Turkish case") << "" << "IŞIK" << "" << "" << QList<qint64>{112};
        QTest::newRow("dotted capital") << "" << "çağla" << "" << "" << QList<qint64>{112};
        QTest::newRow("dotless") << "" << "ılgaz" << "" << "" << QList<qint64>{7};
        // A quote, %, _ and backslash are taken literally: % and _ find only the name that holds
        // them, and backslash finds nothing.
        QTest::newRow("quote") << "" << "o'n" << "" << "" << QList<qint64>{120};
        QTest::newRow("percent literal") << "" << "%" << "" << "" << QList<qint64>{312};
        QTest::newRow("underscore literal") << "" << "_" << "" << "" << QList<qint64>{312};
        QTest::newRow("backslash literal") << "" << "\\" << "" << "" << QList<qint64>{};
        // The boxes combine: ID "12" together with room "20" leaves only 312, which is in room
        // 201.
        QTest::newRow("boxes combined") << "12" << "" << "20" << "" << QList<qint64>{312};
        // Lowercase acn finds account ACN.
        QTest::newRow("account") << "" << "" << "" << "acn" << QList<qint64>{112};
        // With every box empty, each 'R' booking is listed.
        QTest::newRow("nothing") << "" << "" << "" << "" << QList<qint64>{7, 112, 120, 312};
    }
    void arama() {
        QFETCH(QString, id);
        QFETCH(QString, ad);
        QFETCH(QString, oda);
        QFETCH(QString, cari);
        QFETCH(QList<qint64>, beklenen);
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        // Each tuple is ID, name, room, account and status. 1200 repeats 112's name and has "12"
        // in both its ID and its room, but its status is C and no row expects it.
        const QList<std::tuple<int, QString, QString, QString, QString>> kayitlar = {
            {112, "Çağla Işık", "101", "ACN", "R"}, {120, "ali o'neil", "12", "", "R"},
            {312, "Ayşe %50_x", "201", "", "R"}, {7, "ILGAZ", "112", "", "R"}, {1200, "Çağla Işık", "12", "", "C"}};
        for (const auto& [no, adi, odasi, carisi, d] : kayitlar)
            o.c().exec(QStringLiteral("INSERT INTO REZERVAS (ID, ADSOYADI, ODANO, CARIKODU, DURUM) VALUES (:I, :A, :O, :C, :D)"),
                       {{"I", no}, {"A", adi}, {"O", odasi}, {"C", carisi}, {"D", d}});
        TFRezListesi l;
        l.ARA_ID->setText(id);
        l.ARA_AD->setText(ad);
        l.ARA_ODANO->setText(oda);
        l.ARA_CARIKODU->setText(cari);
        // The filter's result lands in the data module's tcheckin dataset, which the checks read.
        l.RezervasyonFiltrele();
        QCOMPARE(idler(o.dm->tcheckin), beklenen);
    }

    void listeler() {
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        kp::ui::ScriptedMessages msgs;
        const qint64 bugun = o.rezervasyon("101", "R", o.gun(0), o.gun(2));
        // A day-1 arrival that the today view must leave out.
        const qint64 yarin = o.rezervasyon("102", "R", o.gun(1), o.gun(2));
        // The arrivals of the program date, not of the computer's date.
        o.rezervasyon("103", "R", QDate::currentDate().addDays(40), QDate::currentDate().addDays(41));
        // Three web bookings (RANO 'API') that differ only in AYIR: '0', NULL and '1'.
        const qint64 web0 = o.rezervasyon({}, "R", o.gun(3), o.gun(4));
        const qint64 webNull = o.rezervasyon({}, "R", o.gun(3), o.gun(4));
        const qint64 web1 = o.rezervasyon({}, "R", o.gun(3), o.gun(4));
        for (qint64 id : {web0, webNull, web1})
            kolonYaz(o, id, QStringLiteral("RANO"), QStringLiteral("API"));
        kolonYaz(o, web0, QStringLiteral("AYIR"), QStringLiteral("0"));
        kolonYaz(o, webNull, QStringLiteral("AYIR"), kNull);
        kolonYaz(o, web1, QStringLiteral("AYIR"), QStringLiteral("1"));
        TFRezListesi l;
        l.ARA_AD->setText(QStringLiteral("x"));
        // The today view lists only the day-0 arrival and empties the name box, so the "x" typed
        // above does not filter it.
        l.BuGunGelecek();
        QCOMPARE(idler(o.dm->tcheckin), QList<qint64>{bugun});
        QVERIFY(l.ARA_AD->text().isEmpty());
        // Unconfirmed web bookings are those with AYIR '0' or NULL; web1, with '1', stays out.
        l.WebOnaysiz();
        QCOMPARE(idler(o.dm->tcheckin), (QList<qint64>{web0, webNull}));
        // A booking delivered without a confirmation reads as not confirmed, as '0' does.
        QCOMPARE(gosterilen(l, QStringLiteral("AYIR"), webNull), QStringLiteral("Hayır"));
        QCOMPARE(gosterilen(l, QStringLiteral("AYIR"), web0), QStringLiteral("Hayır"));
        // F11 keeps the account box but lists everything.
        l.ARA_CARIKODU->setText(QStringLiteral("yok"));
        l.TumListe();
        // Six is every booking inserted above, all with status 'R', even though the account box
        // holds text that no booking matches.
        QCOMPARE(o.dm->tcheckin.recordCount(), 6);
        QCOMPARE(l.ARA_CARIKODU->text(), QStringLiteral("yok"));
        // This booking is there only as the arrival the today view skips.
        Q_UNUSED(yarin);
        // Esc is "Kapat": it closes the list even while the grid filters.
        l.show();
        // A grid column filter is set before Esc, to show that Esc still reaches the close.
        l.grid()->setColumnFilter(QStringLiteral("ADSOYADI"), QStringLiteral("Misafir"));
        QTest::keyClick(l.grid()->view(), Qt::Key_Escape);
        QVERIFY(!l.isVisible());
        // A tab names the next list and closes.
        l.SekmeSec(4);
        QCOMPARE(l.SecilenListe, QStringLiteral("iptal"));
        KP_VERIFY_NO_UNEXPECTED(msgs);
    }

    // Row names mark the path: A is a 'T' booking without a room (picker), B a room with same-room
    // companions, C a 'G' group with a companion elsewhere, D a 'G' booking without a room. For
    // beraberOda, an invalid value means empty text and kNull means NULL. secilen is the picker's
    // answer, and mesaj the last warning.
    void giris_data() {
        QTest::addColumn<QString>("grup");
        QTest::addColumn<QString>("oda");
        QTest::addColumn<int>("beraberSayisi");
        QTest::addColumn<QVariant>("beraberOda");
        QTest::addColumn<int>("rezOdaSay");
        QTest::addColumn<QString>("secilen");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("sonDurum");
        QTest::addColumn<QString>("sonOda");
        const QString ok = GirisYapildiMesaji;
        QTest::newRow("B room T") << "T" << "101" << 0 << QVariant() << 0 << "" << ok << "C" << "101";
        // A 'G' group's message ends with a space, and the companion's room 102 is not marked
        // DOLU.
        QTest::newRow("C room G") << "G" << "101" << 1 << QVariant("102") << 0 << "" << ok + " " << "C" << "101";
        // A pick of 103 moves the booking and its companion there; an empty pick ends with
        // OdaSecilmediMesaji, and the booking stays 'R' without a room.
        QTest::newRow("A picked") << "T" << "" << 1 << QVariant("") << 0 << "103" << ok << "C" << "103";
        QTest::newRow("A no pick") << "T" << "" << 0 << QVariant() << 0 << "" << OdaSecilmediMesaji << "R" << "";
        // A 'G' booking without a room gets no warning after the question and stays 'R'.
        QTest::newRow("D no room G") << "G" << "" << 0 << QVariant() << 0 << "" << "" << "R" << "";
        // A NULL companion room is refused for both groups before the question, while an empty
        // room text further down checks in.
        QTest::newRow("NULL companion T") << "T" << "101" << 1 << kNull << 0 << "" << BeraberOdasizMesaji << "R" << "101";
        QTest::newRow("NULL companion G") << "G" << "101" << 1 << kNull << 0 << "" << BeraberOdasizMesaji << "R" << "101";
        QTest::newRow("empty companion room") << "T" << "101" << 1 << QVariant("") << 0 << "" << ok << "C" << "101";
        // REZODASAY 1 passes; 2 is refused before the question.
        QTest::newRow("REZODASAY 1") << "T" << "101" << 0 << QVariant() << 1 << "" << ok << "C" << "101";
        QTest::newRow("REZODASAY 2") << "T" << "101" << 0 << QVariant() << 2 << "" << OdaSayisiFazlaMesaji << "R" << "101";
        // Rooms have two beds: one companion sharing room 101 fits and two do not, and that
        // refusal comes after the question.
        QTest::newRow("B one companion in 2 beds") << "T" << "101" << 1 << QVariant("101") << 0 << "" << ok << "C" << "101";
        QTest::newRow("B two companions in 2 beds") << "T" << "101" << 2 << QVariant("101") << 0 << "" << YatakYetersizMesaji
                                                    << "R" << "101";
    }
    void giris() {
        QFETCH(QString, grup);
        QFETCH(QString, oda);
        QFETCH(int, beraberSayisi);
        QFETCH(QVariant, beraberOda);
        QFETCH(int, rezOdaSay);
        QFETCH(QString, secilen);
        QFETCH(QString, mesaj);
        QFETCH(QString, sonDurum);
        QFETCH(QString, sonOda);
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        hepsiniVer();
        kp::ui::ScriptedMessages msgs;
        for (const char* no : {"101", "102", "103"})
            o.oda(QString::fromLatin1(no), 2);
        // A booking without a room gets an empty room text, not NULL.
        const qint64 id = o.rezervasyon(oda.isEmpty() ? QVariant(QString()) : QVariant(oda), "R", o.gun(0), o.gun(3), 2);
        kolonYaz(o, id, QStringLiteral("GRUP"), grup);
        kolonYaz(o, id, QStringLiteral("REZODASAY"), rezOdaSay);
        QList<qint64> beraberler;
        for (int i = 0; i < beraberSayisi; ++i)
            beraberler << o.beraber(id, beraberOda.isValid() ? beraberOda : QVariant(QString()), "R", o.gun(0), o.gun(3));
        QString istenenTip;
        // The picker hook records the request text and answers with the row's room; an empty
        // answer stands for no pick.
        TFRezListesi::OdaSec = [&](const OdaSecimIstegi& i, QWidget*) {
            istenenTip = i.aciklama;
            return secilen;
        };
        TFRezListesi l;
        sec(l, id);
        msgs.answerYes();
        l.GirisYap();
        QStringList beklenen;
        // A 'T' booking without a room first warns OdaSecilmeliMesaji whenever the path reaches
        // the picker, whether it then checks in or gets no pick.
        if (mesaj == OdaSecilmediMesaji || mesaj == GirisYapildiMesaji || mesaj == GirisYapildiMesaji + " ") {
            if (oda.isEmpty() && grup == "T")
                beklenen << OdaSecilmeliMesaji;
        }
        if (!mesaj.isEmpty())
            beklenen << mesaj;
        // The questions come first; refusals of the data checks come before the question.
        const bool soruldu = !(mesaj == BeraberOdasizMesaji || mesaj == OdaSayisiFazlaMesaji);
        // Only warnings are compared; the yes/no question is not among them, since it is missing
        // from the expected list even when it was asked.
        QStringList gosterilen;
        for (const auto& m : msgs.shown())
            if (m.kind == kp::ui::ShownMessage::Kind::Warning)
                gosterilen << m.text;
        QCOMPARE(gosterilen, beklenen);
        // The queued yes is used up only when the question came; a refusal before it leaves the
        // answer pending.
        QCOMPARE(msgs.pendingAnswers(), soruldu ? 0 : 1);
        QCOMPARE(durum(o, "REZERVAS", id), sonDurum);
        QCOMPARE(o.c().scalar("SELECT ODANO FROM REZERVAS WHERE ID = :I", {{"I", id}}).toString(), sonOda);
        for (qint64 b : beraberler)
            QCOMPARE(durum(o, "BERABER", b), sonDurum);
        // A check-in stamps ALAN2 with "Rez -> Kon / ...", writes the user to DEGISIKLIK and marks
        // the booking's room DOLU.
        if (sonDurum == "C") {
            QVERIFY(o.c().scalar("SELECT ALAN2 FROM REZERVAS WHERE ID = :I", {{"I", id}}).toString().startsWith("Rez -> Kon / "));
            QCOMPARE(o.c().scalar("SELECT DEGISIKLIK FROM REZERVAS WHERE ID = :I", {{"I", id}}).toString(), QStringLiteral("ayse"));
            QCOMPARE(o.c().scalar("SELECT ODURUM FROM ODAOZELLIK WHERE ODANO = :O", {{"O", sonOda}}).toString(), QStringLiteral("DOLU"));
            if (grup == "G")   // the companions' own rooms keep their state
                QVERIFY(o.c().scalar("SELECT ODURUM FROM ODAOZELLIK WHERE ODANO = '102'").toString() != QLatin1String("DOLU"));
            // The picker is asked with "Rezervasyon Listesi" as its text, and every companion
            // moves to the picked room.
            if (!secilen.isEmpty()) {
                QCOMPARE(istenenTip, QStringLiteral("Rezervasyon Listesi"));
                for (qint64 b : beraberler)
                    QCOMPARE(o.c().scalar("SELECT ODANO FROM BERABER WHERE ID = :I", {{"I", b}}).toString(), secilen);
            }
        }
        KP_VERIFY_NO_UNEXPECTED(msgs);
    }

    // Check-in with a name change: several rooms and a 'G' group are refused before the
    // question; a 'T' booking moves in and the stay card opens on it in edit mode.
    void isimDegistirerekGiris() {
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        hepsiniVer();
        kp::ui::ScriptedMessages msgs;
        o.oda("101", 2);
        o.oda("102", 2);
        // The first booking is a 'T' booking with two rooms and the second a 'G' group; both are
        // refused before any question.
        const qint64 cok = o.rezervasyon("101", "R", o.gun(0), o.gun(3));
        kolonYaz(o, cok, QStringLiteral("GRUP"), QStringLiteral("T"));
        kolonYaz(o, cok, QStringLiteral("REZODASAY"), 2);
        const qint64 farkli = o.rezervasyon("102", "R", o.gun(0), o.gun(3));
        kolonYaz(o, farkli, QStringLiteral("GRUP"), QStringLiteral("G"));
        qint64 acilan = 0;
        // The opener is a shared hook, so the test saves it and puts it back after use.
        const auto eski = KonaklamaDuzenleAcici();
        KonaklamaDuzenleAcici() = [&](qint64 id, QWidget*) { acilan = id; };
        TFRezListesi l;
        sec(l, cok);
        l.IsimDegistirerekGirisYap();
        sec(l, farkli);
        l.IsimDegistirerekGirisYap();
        // Neither refusal asks a question, so the texts are just the two refusals.
        QCOMPARE(msgs.texts(), (QStringList{OdaSayisiFazlaMesaji, IsimDegisemezMesaji}));
        // With one room the booking passes: the yes answers GirisSorusu, and the stay card opener
        // receives its ID.
        kolonYaz(o, cok, QStringLiteral("REZODASAY"), 1);
        msgs.clear();
        sec(l, cok);
        msgs.answerYes();
        l.IsimDegistirerekGirisYap();
        KonaklamaDuzenleAcici() = eski;
        QCOMPARE(msgs.texts(), (QStringList{GirisSorusu, KonaklamayaAlindiMesaji}));
        QCOMPARE(acilan, cok);
        QCOMPARE(durum(o, "REZERVAS", cok), QStringLiteral("C"));
        KP_VERIFY_NO_UNEXPECTED(msgs);
    }

    void girisTarihiVeHata() {
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        hepsiniVer();
        kp::ui::ScriptedMessages msgs;
        o.oda("101", 2);
        // A booking that arrives tomorrow is refused with GirisTarihFarkliMesaji, without a
        // question.
        const qint64 yarin = o.rezervasyon("101", "R", o.gun(1), o.gun(3));
        TFRezListesi l;
        sec(l, yarin);
        l.GirisYap();
        QCOMPARE(msgs.texts(), QStringList{GirisTarihFarkliMesaji});

        // The room's update fails: the booking and its companion stay reservations.
        msgs.clear();
        const qint64 id = o.rezervasyon("101", "R", o.gun(0), o.gun(3));
        kolonYaz(o, id, QStringLiteral("GRUP"), QStringLiteral("T"));
        const qint64 b = o.beraber(id, "101", "R", o.gun(0), o.gun(3));
        // A trigger makes every ODAOZELLIK update fail with 'oda yazilamadi': through a plpgsql
        // function on PostgreSQL, and through RAISE(ABORT) in SQLite syntax otherwise.
        if (db.isPostgres()) {
            o.c().exec("CREATE FUNCTION ODA_HATA() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'oda yazilamadi'; END $$ LANGUAGE plpgsql");
            o.c().exec("CREATE TRIGGER T_ODA_HATA BEFORE UPDATE ON ODAOZELLIK FOR EACH ROW EXECUTE FUNCTION ODA_HATA()");
        } else {
            o.c().exec("CREATE TRIGGER T_ODA_HATA BEFORE UPDATE ON ODAOZELLIK BEGIN SELECT RAISE(ABORT, 'oda yazilamadi'); END");
        }
        sec(l, id);
        msgs.answerYes();
        l.GirisYap();
        // Two texts are shown: the question, then an error that carries the trigger's text.
        QCOMPARE(msgs.texts().size(), 2);
        QCOMPARE(msgs.texts().first(), GirisSorusu);
        QVERIFY(msgs.texts().last().contains(QStringLiteral("oda yazilamadi")));
        // After the failed room write, the booking and companion stay 'R' and ALAN2 stays NULL, so
        // the booking's own writes are undone along with it.
        QCOMPARE(durum(o, "REZERVAS", id), QStringLiteral("R"));
        QCOMPARE(durum(o, "BERABER", b), QStringLiteral("R"));
        QVERIFY(o.c().scalar("SELECT ALAN2 FROM REZERVAS WHERE ID = :I", {{"I", id}}).isNull());
        KP_VERIFY_NO_UNEXPECTED(msgs);
    }

    // Many columns get non-default values, so the round trip through IPTAL and back can be checked
    // column by column.
    void iptalVeGeriAl() {
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        hepsiniVer();
        kp::ui::ScriptedMessages msgs;
        o.oda("101", 2);
        const qint64 id = o.rezervasyon("101", "R", o.gun(2), o.gun(4), 2, QStringLiteral("Çağla"));
        for (const auto& [k, v] : QList<QPair<QString, QVariant>>{
                 {"NOTE", "Balayı"}, {"MESLEK", "Öğretmen"}, {"MAIL", "a@b.c"}, {"ORTAKTOP", 12}, {"KACODA", 0},
                 {"ODAKAPAT", "1"}, {"KILITLE", "0"}, {"KILITLEYEN", "mehmet"}, {"DEPOZIT", 150}, {"ALAN1", "eski"},
                 {"AYIR", "1"}, {"OPSIYON", o.gun(1)}, {"TCKIMLIK", "10000000146"}})
            kolonYaz(o, id, k, v);
        o.beraber(id, "101", "R", o.gun(2), o.gun(4));
        o.departman("DEP", "A");
        // A 150 folio charge under the booking's number, which must still be there after the
        // restore.
        o.c().exec("INSERT INTO FOLYOISL (FOLYONO, DEPT, BORC, TARIH) VALUES (:F, 'DEP', 150, :T)", {{"F", id}, {"T", o.bugun}});
        // A snapshot of the row before the cancel, compared with the row after the restore.
        const QMap<QString, QString> once = satir(o.c(), "REZERVAS", id);
        // SilNote '0' keeps the cancel from asking for a reason.
        o.dm->AyarYaz("HOTEL", "SilNote", "0");
        TFRezListesi l;
        sec(l, id);
        msgs.answerYes();
        l.IptalEt();
        QCOMPARE(msgs.shown().first().text,
                 QStringLiteral("Çağla Adlı Kişi\r\nGiriş Tarihi : %1\r\nİptal Listesine Alınacaktır Emin Misiniz?")
                     .arg(o.gun(2).toString("dd.MM.yyyy")));
        // The cancel moves the row out of REZERVAS and deletes its companions. It writes an IPTAL
        // row under the same ID with DURUM 'I', keeps the note and stamps ALAN2 with "<id> Rez ->
        // Iptal / ".
        QVERIFY(satir(o.c(), "REZERVAS", id).isEmpty());
        QCOMPARE(o.say("SELECT COUNT(*) FROM BERABER"), 0);
        const QMap<QString, QString> iptal = satir(o.c(), "IPTAL", id);
        QCOMPARE(iptal.value("DURUM"), QStringLiteral("I"));
        QCOMPARE(iptal.value("NOTE"), QStringLiteral("Balayı"));
        QVERIFY(iptal.value("ALAN2").startsWith(QString::number(id) + " Rez -> Iptal / "));

        // Restore: same number, every column back but the stamps and the cancellation text.
        msgs.clear();
        // The cancel list is loaded in full and placed on the booking before the restore.
        TfIPTAL f;
        f.TumListe();
        QVERIFY(o.dm->QIPTAL.locate("ID", id));
        msgs.answerYes();
        f.GeriAl();
        const QMap<QString, QString> sonra = satir(o.c(), "REZERVAS", id);
        QVERIFY(satir(o.c(), "IPTAL", id).isEmpty());
        // Every column matches the snapshot except DEGISTAR, DEGISIKLIK and ALAN2; DEGISTAR
        // becomes the program date and DEGISIKLIK the user.
        for (auto it = once.cbegin(); it != once.cend(); ++it) {
            if (it.key() == "DEGISTAR" || it.key() == "DEGISIKLIK" || it.key() == "ALAN2")
                continue;
            QCOMPARE(sonra.value(it.key()), it.value());
        }
        QCOMPARE(sonra.value("DEGISIKLIK"), QStringLiteral("ayse"));
        QCOMPARE(sonra.value("DEGISTAR"), o.bugun.toString(Qt::ISODate));
        // The deposit stays with the booking.
        QCOMPARE(o.say("SELECT COUNT(*) FROM FOLYOISL WHERE FOLYONO = :F", {{"F", id}}), 1);
        // A second restore of the same row finds it gone.
        msgs.clear();
        msgs.answerYes();
        // The row is no longer in IPTAL, so the restore shows its no-selection message.
        f.GeriAl();
        QCOMPARE(msgs.texts(), QStringList{QStringLiteral("RecordCount Kayıt Seçmeden İşlem Yapamazsınız !")});
        KP_VERIFY_NO_UNEXPECTED(msgs);
    }

    // silNote is the HOTEL/SilNote setting, cevap the reason prompt's answer (invalid for a
    // cancelled prompt), and alan1 the ALAN1 expected on the IPTAL row.
    void iptalNedeni_data() {
        QTest::addColumn<QString>("silNote");
        QTest::addColumn<QVariant>("cevap");
        QTest::addColumn<QString>("alan1");
        QTest::newRow("no question") << "0" << QVariant() << "eski";
        QTest::newRow("reason") << "1" << QVariant("Vazgeçti") << "Vazgeçti";
        // A cancelled prompt keeps the old ALAN1 and still moves the booking, as shown by the
        // IPTAL row it is read from.
        QTest::newRow("question cancelled") << "1" << QVariant() << "eski";
    }
    void iptalNedeni() {
        QFETCH(QString, silNote);
        QFETCH(QVariant, cevap);
        QFETCH(QString, alan1);
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        hepsiniVer();
        kp::ui::ScriptedMessages msgs;
        o.dm->AyarYaz("HOTEL", "SilNote", silNote);
        const qint64 id = o.rezervasyon("101", "R", o.gun(2), o.gun(4));
        kolonYaz(o, id, "ALAN1", "eski");
        int soruldu = 0;
        // The reason hook counts its calls, so the test can prove it is asked only under SilNote
        // '1'.
        IslemNedeniSor = [&] {
            ++soruldu;
            return cevap;
        };
        TFRezListesi l;
        sec(l, id);
        msgs.answerYes();
        l.IptalEt();
        QCOMPARE(soruldu, silNote == "1" ? 1 : 0);
        QCOMPARE(o.c().scalar("SELECT ALAN1 FROM IPTAL WHERE ID = :I", {{"I", id}}).toString(), alan1);
        KP_VERIFY_NO_UNEXPECTED(msgs);
    }

    void kilitVeGunuGecenler() {
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        hepsiniVer();
        kp::ui::ScriptedMessages msgs;
        o.dm->AyarYaz("HOTEL", "SilNote", "0");
        // This booking is overdue and locked by another user.
        const qint64 kilitli = o.rezervasyon("101", "R", o.gun(-2), o.gun(1));
        kolonYaz(o, kilitli, "KILITLE", "1");
        kolonYaz(o, kilitli, "KILITLEYEN", "mehmet");
        TFRezListesi l;
        sec(l, kilitli);
        l.IptalEt();
        l.Sil();
        // Cancel and delete are both refused with the lock message, without a question, and the
        // row stays 'R'.
        QCOMPARE(msgs.texts(), (QStringList{KilitliKayitMesaji, KilitliKayitMesaji}));
        QCOMPARE(durum(o, "REZERVAS", kilitli), QStringLiteral("R"));

        // Three overdue reservations move; today's, the locked one and a stay stay.
        msgs.clear();
        QList<qint64> gecen;
        // The overdue bookings arrived 1 to 3 days back, in rooms 101 to 103.
        for (int i = 1; i <= 3; ++i)
            gecen << o.rezervasyon("10" + QString::number(i), "R", o.gun(-i), o.gun(2));
        const qint64 bugun = o.rezervasyon("105", "R", o.gun(0), o.gun(2));
        // A stay ('C') that arrived three days ago must not be moved.
        const qint64 konak = o.rezervasyon("106", "C", o.gun(-3), o.gun(2));
        // The locked row stays, and the closing message says which and why.
        QCOMPARE(gunuGecenleriIptalEt(l, msgs, bugun),
                 (QStringList{GunuGecenSorusu,
                              gunuGecenKapanisi(3, {QStringLiteral("%1 - 101 Misafir: Kilitli kayıt farklı kullanıcı (mehmet)")
                                                        .arg(kilitli)})}));
        // Afterwards the list holds only the locked booking and today's; the stay is not part of
        // this list, and three rows moved.
        QCOMPARE(idler(o.dm->tcheckin), (QList<qint64>{kilitli, bugun}));
        for (qint64 id : gecen)
            QCOMPARE(durum(o, "IPTAL", id), QStringLiteral("I"));
        // Exactly three IPTAL rows exist, so the locked booking did not move.
        QCOMPARE(o.say("SELECT COUNT(*) FROM IPTAL"), 3);
        QCOMPARE(durum(o, "REZERVAS", konak), QStringLiteral("C"));
        KP_VERIFY_NO_UNEXPECTED(msgs);
    }

    // Another workstation holds one overdue reservation in its open transaction, and its user
    // locked a second on his card: the overdue cancel does not wait for either, moves the rest
    // and names both in its closing message.
    void gunuGecenlerBaskaIstasyonda() {
        KP_REQUIRE_DB(db);
        if (!db.isPostgres())
            QSKIP("a row held by another workstation's transaction: PostgreSQL");
        MisafirOrtami o(db);
        hepsiniVer();
        kp::ui::ScriptedMessages msgs;
        // serbest is overdue and free, tutulan is the row the second station holds, kilitli is a
        // booking without a room that gets locked, and bugun arrives today.
        const qint64 serbest = o.rezervasyon("101", "R", o.gun(-3), o.gun(1));
        const qint64 tutulan = o.rezervasyon("102", "R", o.gun(-2), o.gun(1), 1, QStringLiteral("Ayşe Şen"));
        const qint64 kilitli = o.rezervasyon(QVariant(), "R", o.gun(-1), o.gun(1), 1, QStringLiteral("Odasız"));
        const qint64 bugun = o.rezervasyon("105", "R", o.gun(0), o.gun(2));
        auto ikinci = db.newConnection();
        // The lock is written before the transaction opens, so the first station sees it.
        ikinci->exec("UPDATE REZERVAS SET KILITLE = '1', KILITLEYEN = 'mehmet' WHERE ID = :I", {{"I", kilitli}});
        kp::db::Transaction tutan(*ikinci);
        // The uncommitted update holds tutulan's row until the commit below.
        ikinci->exec("UPDATE REZERVAS SET NOTE = 'masa 2' WHERE ID = :I", {{"I", tutulan}});

        TFRezListesi l;
        // Only serbest moves. The held row is reported as in use on another workstation, and the
        // locked booking without a room is listed without a room number.
        QCOMPARE(gunuGecenleriIptalEt(l, msgs, bugun),
                 (QStringList{GunuGecenSorusu,
                              gunuGecenKapanisi(1, {QStringLiteral("%1 - 102 Ayşe Şen: Kayıt başka bir iş istasyonunda kullanılıyor")
                                                        .arg(tutulan),
                                                    QStringLiteral("%1 - Odasız: Kilitli kayıt farklı kullanıcı (mehmet)")
                                                        .arg(kilitli)})}));
        QCOMPARE(durum(o, "IPTAL", serbest), QStringLiteral("I"));
        QCOMPARE(idler(o.dm->tcheckin), (QList<qint64>{tutulan, kilitli, bugun}));
        // The holder commits only after the overdue cancel has returned, so the cancel skipped the
        // held row instead of waiting, and the held note then stands.
        tutan.commit();
        QCOMPARE(o.c().scalar("SELECT NOTE FROM REZERVAS WHERE ID = :I", {{"I", tutulan}}).toString(),
                 QStringLiteral("masa 2"));
        KP_VERIFY_NO_UNEXPECTED(msgs);
    }

    void silme() {
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        hepsiniVer();
        kp::ui::ScriptedMessages msgs;
        o.dm->AyarYaz("HOTEL", "SilNote", "0");
        o.departman("DEP", "A");
        // This booking has a companion, a folio row and an EFATURA row whose MKODU is its ID as
        // text; each of these blocks deletion.
        const qint64 engelli = o.rezervasyon("101", "R", o.gun(1), o.gun(2));
        o.beraber(engelli, "101", "R", o.gun(1), o.gun(2));
        o.c().exec("INSERT INTO FOLYOISL (FOLYONO, DEPT, BORC, TARIH) VALUES (:F, 'DEP', 10, :T)", {{"F", engelli}, {"T", o.bugun}});
        o.c().exec("INSERT INTO EFATURA (MKODU) VALUES (:M)", {{"M", QString::number(engelli)}});
        // The reasons appear in this order and with exactly these separators.
        QCOMPARE(SilmeKontrol(o.c(), engelli),
                 QStringLiteral("-Fatura kesilmiş /-Beraberinde Kayıt var /  -Folyo hareketi var / "));
        const qint64 web = o.rezervasyon("102", "R", o.gun(1), o.gun(2));
        kolonYaz(o, web, "RANO", "API");
        TFRezListesi l;
        sec(l, engelli);
        l.Sil();
        sec(l, web);
        l.Sil();
        // Both refusals come without a question: first the guard text, then the web refusal, and
        // nothing is deleted.
        QCOMPARE(msgs.texts(), (QStringList{SilmeKontrol(o.c(), engelli), WebSilinemezMesaji}));
        QCOMPARE(o.say("SELECT COUNT(*) FROM REZERVAS"), 2);

        // The dump: 69 labelled lines, written after the delete in its transaction.
        msgs.clear();
        const qint64 id = o.rezervasyon("103", "R", o.gun(1), o.gun(2), 2, QStringLiteral("Silinen"));
        // The dump has 69 labelled lines with dates as dd.MM.yyyy; the RANO line has a space after
        // its colon.
        const QString dokum = RezervasKayitDokumu(o.c(), id);
        const QStringList satirlar = dokum.split(QLatin1Char('\n'));
        QCOMPARE(satirlar.size(), 69);
        QCOMPARE(satirlar.first(), QStringLiteral("ID       :") + QString::number(id));
        QCOMPARE(satirlar.at(1), QStringLiteral("ADSOYADI:Silinen"));
        QCOMPARE(satirlar.at(3), QStringLiteral("RANO    : "));
        QCOMPARE(satirlar.at(8), QStringLiteral("RGTAR   :") + o.gun(1).toString("dd.MM.yyyy"));
        QCOMPARE(satirlar.last(), QStringLiteral("MAIL   :"));
        sec(l, id);
        msgs.answerYes();
        l.Sil();
        // The delete asks its question, then reports "Evrak Silindi".
        QCOMPARE(msgs.texts(), (QStringList{QStringLiteral("Kayıt Silme Geri dönüşü yoktur\r\nSilinsin mi?"),
                                            QStringLiteral("Evrak Silindi")}));
        QCOMPARE(o.say("SELECT COUNT(*) FROM REZERVAS WHERE ID = :I", {{"I", id}}), 0);
        // One LOG row holds action SIL, table REZERVASYON, the ID as text, the user's full name
        // and the dump.
        QSqlQuery s = o.c().select("SELECT ISLEM, TABLO, KAYITNO, KULLANICI, DEGISIKLIK FROM LOG");
        QVERIFY(s.next());
        QCOMPARE(s.value(0).toString(), QStringLiteral("SIL"));
        QCOMPARE(s.value(1).toString(), QStringLiteral("REZERVASYON"));
        QCOMPARE(s.value(2).toString(), QString::number(id));
        QCOMPARE(s.value(3).toString(), QStringLiteral("Ayşe Yılmaz"));
        // every line of the stored dump ends with a line break, the last one too
        QCOMPARE(s.value(4).toString(), dokum + QLatin1Char('\n'));
        QVERIFY(s.value(4).toString().endsWith(QStringLiteral("MAIL   :\n")));
        // finish() releases the query before more statements run on the connection.
        s.finish();

        // LogKaydet '0': no row.
        msgs.clear();
        // With LogKaydet '0' the delete still goes through but adds no LOG row, so the count stays
        // at one.
        o.dm->AyarYaz("HOTEL", "LogKaydet", "0");
        const qint64 iz = o.rezervasyon("104", "R", o.gun(1), o.gun(2));
        sec(l, iz);
        msgs.answerYes();
        l.Sil();
        QCOMPARE(o.say("SELECT COUNT(*) FROM LOG"), 1);
        QCOMPARE(o.say("SELECT COUNT(*) FROM REZERVAS WHERE ID = :I", {{"I", iz}}), 0);
        KP_VERIFY_NO_UNEXPECTED(msgs);
    }

    void webIsareti() {
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        hepsiniVer();
        kp::ui::ScriptedMessages msgs;
        // id is a plain booking, api is already a web booking, and kilitli is locked by another
        // user.
        const qint64 id = o.rezervasyon("101", "R", o.gun(1), o.gun(2), 1, QStringLiteral("Deniz"));
        const qint64 api = o.rezervasyon("102", "R", o.gun(1), o.gun(2));
        kolonYaz(o, api, "RANO", "API");
        const qint64 kilitli = o.rezervasyon("103", "R", o.gun(1), o.gun(2));
        kolonYaz(o, kilitli, "KILITLE", "1");
        kolonYaz(o, kilitli, "KILITLEYEN", "mehmet");
        TFRezListesi l;
        sec(l, api);
        l.WebIsaretle();
        sec(l, kilitli);
        l.WebIsaretle();
        // The web booking is refused with WebDegistirilemezMesaji and the locked one with the lock
        // message; neither gets a question.
        QCOMPARE(msgs.texts(), (QStringList{WebDegistirilemezMesaji, KilitliKayitMesaji}));
        // A lacking right: nothing, silently.
        msgs.clear();
        // Without TARIHDUZELT the command shows nothing and leaves RANO as it was.
        oturum().AktifKullanici.TARIHDUZELT = false;
        sec(l, id);
        l.WebIsaretle();
        QVERIFY(msgs.shown().isEmpty());
        QVERIFY(o.c().scalar("SELECT RANO FROM REZERVAS WHERE ID = :I", {{"I", id}}).toString() != QLatin1String("API"));
        oturum().AktifKullanici.TARIHDUZELT = true;
        msgs.answerYes();
        l.WebIsaretle();
        // The question names the arrival date and the guest. On yes, RANO becomes 'API', COUTNOTU
        // records the move with the user, and the list stays on the booking.
        QCOMPARE(msgs.shown().first().text,
                 QStringLiteral("Giriş Tarihi : %1\r\nAdı Soyadı : Deniz\r\nGeri Dönüşü Yoktur\r\n Emin Misiniz")
                     .arg(o.gun(1).toString("dd.MM.yyyy")));
        const QMap<QString, QString> r = satir(o.c(), "REZERVAS", id);
        QCOMPARE(r.value("RANO"), QStringLiteral("API"));
        QCOMPARE(r.value("COUTNOTU"), QStringLiteral("API KULLANICISINA ALINDI ayse"));
        QCOMPARE(o.dm->tcheckin.field("ID").asInt64(), id);
        KP_VERIFY_NO_UNEXPECTED(msgs);
    }

    // Two workstations act on one booking: each read it before the other's commit. One move
    // commits; the other reads the changed-by-another-user message and writes nothing.
    void ikiIstasyon_data() {
        QTest::addColumn<QString>("birinci");
        QTest::addColumn<QString>("ikinci");
        QTest::newRow("check-in vs cancel") << "giris" << "iptal";
        QTest::newRow("cancel vs check-in") << "iptal" << "giris";
        QTest::newRow("check-in vs check-in") << "giris" << "giris";
        QTest::newRow("cancel vs cancel") << "iptal" << "iptal";
        QTest::newRow("restore vs restore") << "geri" << "geri";
    }
    void ikiIstasyon() {
        QFETCH(QString, birinci);
        QFETCH(QString, ikinci);
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        hepsiniVer();
        kp::ui::ScriptedMessages msgs;
        o.oda("101", 2);
        const qint64 id = o.rezervasyon("101", "R", o.gun(0), o.gun(2));
        kolonYaz(o, id, "GRUP", "T");
        // For restore, the booking is cancelled first, so both stations restore from IPTAL.
        if (birinci == "geri") {
            IptalIstegi i;
            i.id = id;
            QVERIFY(KayitIptalEt(*o.dm, i));
        }
        // A second connection with its own data module plays the other workstation.
        auto ikinciBaglanti = db.newConnection();
        TDMSTOK dmB(ikinciBaglanti.get(), ikinciBaglanti.get());
        TDMSTOK* dmA = o.dm.get();
        // Both stations read the booking before either acts, so the second one acts on a stale
        // read.
        const GirisKaydi okunanA = GirisKaydiOku(*dmA->bag, id);
        const GirisKaydi okunanB = GirisKaydiOku(*dmB.bag, id);
        // giris checks in with no picked room on the program date, iptal cancels by ID, and
        // anything else restores by ID.
        auto calistir = [&](TDMSTOK& dm, const GirisKaydi& okunan, const QString& is) {
            if (is == "giris")
                return ListedenGiris(dm, okunan, QString(), o.bugun);
            if (is == "iptal") {
                IptalIstegi i;
                i.id = id;
                return KayitIptalEt(dm, i);
            }
            return IptalGeriAl(dm, id, o.bugun);
        };
        // The first move succeeds; the second returns false, and the changed-record message is the
        // only text shown.
        QVERIFY(calistir(*dmA, okunanA, birinci));
        QVERIFY(!calistir(dmB, okunanB, ikinci));
        QCOMPARE(msgs.texts(), QStringList{DegismisKayitMesaji});
        const int rez = o.say("SELECT COUNT(*) FROM REZERVAS WHERE ID = :I", {{"I", id}});
        const int ipt = o.say("SELECT COUNT(*) FROM IPTAL WHERE ID = :I", {{"I", id}});
        // The booking ends up in exactly one of REZERVAS and IPTAL, neither lost nor copied.
        QCOMPARE(rez + ipt, 1);
        if (birinci == "giris")
            QCOMPARE(durum(o, "REZERVAS", id), QStringLiteral("C"));
    }
};

// QTEST_MAIN supplies main(), and the moc include is needed for the Q_OBJECT class declared in
// this .cpp.
QTEST_MAIN(tst_RezListesi)
#include "tst_rezlistesi.moc"
