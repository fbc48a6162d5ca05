// The definition and price windows: the record pattern driven through its keys and boxes, the
// lists' commands, rights and messages. KESTANE_EKRAN names a folder to save screenshots into.
#include "tests/fixtures/testdb.h"

#include "platform/db/schema_runner.h"
#include "platform/sys/paths.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/scripted_messages.h"
#include "rooms/fiyat.h"
#include "rooms/fiyatpencere.h"
#include "rooms/tanimpencere.h"
#include "schema/schemas.h"
#include "hotel/cikti.h"
#include "hotel/dms.h"
#include "hotel/oturum.h"

#include <QApplication>
#include <QComboBox>
#include "platform/ui/typed_boxes.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest/QTest>
#include <memory>

using kp::db::Connection;

namespace {

// Per-test setup: it points the program folder at the test database's temporary path, applies the
// hotel schema, builds the TDMSTOK module and grants every right to user "ayse". It then seeds two
// room types, so each test starts from the same small database. The destructor undoes the only
// process-wide state the constructor changes, the active session user.
struct Ortam {
    explicit Ortam(kp::test::TestDb& db) : db(db) {
        kp::sys::Paths::setProgramFolder(db.tempPath());
        db.applySchemas({&kestane::schema::hotelSchema()});
        // Both constructor arguments get the same test connection, so the window code and the
        // test's own SQL through c() see one database.
        dm = std::make_unique<TDMSTOK>(&db.conn(), &db.conn());
        // Rights live in the global session and windows read them when a command runs, so they are
        // granted before any window is built.
        haklar(true);
        // These two seeded rows are why every ODATIPI count in this file is two above the other
        // tables'. For example, after saving "kk" and "ikinci", ODATIPI holds 4 rows while other
        // tables hold 2. DBL is also the type that new rooms show first and the one kodKilidi
        // renames.
        c().exec(QStringLiteral("INSERT INTO ODATIPI (OTIPNO, OTIP, KATBLOK) VALUES ('DBL', 'Double', '1')"));
        c().exec(QStringLiteral("INSERT INTO ODATIPI (OTIPNO, OTIP, KATBLOK) VALUES ('SGL', 'Single', '1')"));
    }
    // Resets the global session so no user or rights leak into the next test's Ortam.
    ~Ortam() { oturum() = Oturum{}; }
    // Replaces the whole active user, with all six right flags set to the same value. A name
    // change made straight on the session, as in tarifeler, is therefore lost on the next call.
    void haklar(bool hepsi) {
        tkullanici t;
        t.KAdi = QStringLiteral("ayse");
        t.AdiSoyadi = QStringLiteral("Ayşe Yılmaz");
        t.EKLE = t.SIL = t.DUZELT = t.YONET = t.ODA = t.FIYAT = hepsi;
        oturum().AktifKullanici = t;
    }
    Connection& c() { return db.conn(); }
    // Runs a scalar query and converts the result to int; used for COUNT(*) and SUM checks.
    int say(const QString& sql) { return c().scalar(sql).toInt(); }
    // Reopens the member's list dataset, reached through the pointer-to-member u.liste on dm.
    // Closing first lets the new SQL take effect. An empty tamListeSql falls back to the whole
    // table: tablo "DEPART" gives "SELECT * FROM DEPART".
    void listeAc(const TanimUyesi& u) {
        kp::db::Dataset& ds = dm.get()->*(u.liste);
        ds.close();
        ds.setSql(u.tamListeSql.isEmpty() ? QStringLiteral("SELECT * FROM ") + u.tablo : u.tamListeSql);
        ds.open();
    }
    kp::test::TestDb& db;
    std::unique_ptr<TDMSTOK> dm;
};

// Finds a child by object name with the box type given (QLineEdit unless stated). When the name is
// absent it logs the name and returns null.
template <class T = QLineEdit>
T* kutu(QWidget& w, const QString& ad) {
    T* k = w.findChild<T*>(ad);
    if (!k)
        qWarning("missing box %s", qPrintable(ad));
    return k;
}

// Writes text into a box of either kind, trying QLineEdit first. An editable combo box takes the
// text as its edit text. A fixed combo box selects the item with that text; when none matches,
// findText gives -1, which clears the selection. A name matching no box changes nothing.
void yaz(QWidget& w, const QString& ad, const QString& metin) {
    if (auto* e = w.findChild<QLineEdit*>(ad))
        e->setText(metin);
    else if (auto* c = w.findChild<QComboBox*>(ad))
        c->isEditable() ? c->setEditText(metin) : c->setCurrentIndex(c->findText(metin));
}

// Sends the key to the widget that has focus, so the window handles it as if typed in that box;
// with no focus the window itself gets it.
void tus(QWidget& w, int key) {
    QWidget* hedef = w.focusWidget() ? w.focusWidget() : &w;
    QTest::keyClick(hedef, Qt::Key(key));
}

// Does nothing unless KESTANE_EKRAN is set, so normal runs never show or grab the widget here.
// processEvents lets layout and painting finish before the grab, and the image is saved as
// <folder>/<ad>.png.
void ekran(QWidget& w, const QString& ad) {
    const QString klasor = qEnvironmentVariable("KESTANE_EKRAN");
    if (klasor.isEmpty())
        return;
    w.show();
    QApplication::processEvents();
    w.grab().save(klasor + QLatin1Char('/') + ad + QStringLiteral(".png"));
}

// Chooses the window class by the identity of the member object, comparing addresses. Rooms and
// departments get their own subclasses; every other member gets the generic window built from the
// member.
std::unique_ptr<TanimKayitPenceresi> kayitPenceresi(const TanimUyesi& u) {
    if (&u == &OdaTanimi())
        return std::make_unique<TfOdaTanimIsl>();
    if (&u == &DepartmanTanimi())
        return std::make_unique<TfDepartmanIsl>();
    return std::make_unique<TanimKayitPenceresi>(u);
}

// Fills the boxes a member requires, with the code given.
void doldur(QWidget& w, const TanimUyesi& u, const QString& kod) {
    // Only boxes with a non-empty bosMetni count as required; others are left as the window set
    // them. The code column gets kod, and other required text boxes get "Ad " plus kod, so kod
    // "kk" fills the name with "Ad kk". Required boxes of other kinds are not touched.
    for (const auto& k : u.kutular) {
        if (k.bosMetni.isEmpty())
            continue;
        if (k.kolon == u.kodKolonu)
            yaz(w, k.ad, kod);
        else if (k.tur == KutuTuru::Metin)
            yaz(w, k.ad, QStringLiteral("Ad ") + kod);
    }
}

} // namespace

// Each test builds its own Ortam and ScriptedMessages, so all state between tests is reset by
// Ortam's destructor and the fixture. Data slots feed the per-member tests one row per definition
// member.
class tst_TanimPencere : public QObject {
    Q_OBJECT
private Q_SLOTS:

    // One row per member, named after its table and carrying its index into TanimUyeleri().
    // kayitDeseni and liste both run once for every row.
    void kayitDeseni_data() {
        QTest::addColumn<int>("sira");
        const auto uyeler = TanimUyeleri();
        for (int i = 0; i < uyeler.size(); ++i)
            QTest::newRow(qPrintable(uyeler[i]->tablo)) << i;
    }
    // New and save through the keys, the list relocated, the duplicate refused with the focus
    // in the code box (new and edit, other case), "Kayitli", the close question.
    void kayitDeseni() {
        QFETCH(int, sira);
        const TanimUyesi& u = *TanimUyeleri()[sira];
        // The macro provides the db used by Ortam and by the second connection further down.
        KP_REQUIRE_DB(db);
        Ortam o(db);
        // Created before any window acts, so every message box the windows raise is recorded here
        // and answered as scripted.
        kp::ui::ScriptedMessages msgs;
        // The list is opened before the window because, after a save, the test reads the list's
        // current row to check it moved to the new record.
        o.listeAc(u);
        auto f = kayitPenceresi(u);
        f->show();
        f->YeniKayit();
        QCOMPARE(f->headerPanel()->text(), QStringLiteral("Yeni Kayıt"));
        // New mode fills the user box with the active user's name from the session.
        QCOMPARE(kutu(*f, QStringLiteral("TXTKULLANICI"))->text(), QStringLiteral("ayse"));
        // Every required text, joined.
        for (const auto& k : u.kutular)
            if (!k.bosMetni.isEmpty() && k.tur == KutuTuru::Metin)
                yaz(*f, k.ad, QString());
        // The expected text is computed by GirisKontrol from the same emptied values the form
        // holds, so the window's F5 message must equal that function's result.
        QVariantMap bos;
        f->form().oku(bos);
        tus(*f, Qt::Key_F5);
        QCOMPARE(msgs.texts(), QStringList{GirisKontrol(u, bos)});
        // Guards against both sides being empty, which would make the comparison above pass
        // trivially.
        QVERIFY(!msgs.texts().first().isEmpty());
        msgs.clear();

        // The code is saved in lower case so the later "KK" tests the duplicate check without
        // case.
        doldur(*f, u, QStringLiteral("kk"));
        tus(*f, Qt::Key_F5);
        QCOMPARE(msgs.texts(), QStringList());
        // Modes as this test sees them: 0 after a save (header "Göster"), 1 after F8, and 2 after
        // F2.
        QCOMPARE(f->KayitModu(), 0);
        QCOMPARE(f->headerPanel()->text(), QStringLiteral("Göster"));
        kp::db::Dataset& liste = o.dm.get()->*(u.liste);
        // After the save the list dataset stands on the saved row: its key column equals the
        // window's key.
        QCOMPARE(liste.value(u.anahtar).toString(), f->anahtar().toString());
        ekran(*f, u.kayitSinifi);

        // Show mode: "Kayitli" (room types: nothing).
        tus(*f, Qt::Key_F5);
        // F5 in show mode saves nothing. Members flagged kayitliSessiz stay silent; the others say
        // "Kayitli".
        QCOMPARE(msgs.texts(), u.kayitliSessiz ? QStringList() : QStringList{QStringLiteral("Kayitli")});
        msgs.clear();

        // A second record whose code differs only in case: refused, focus in the code box.
        tus(*f, Qt::Key_F2);
        QCOMPARE(f->KayitModu(), 2);
        doldur(*f, u, QStringLiteral("KK"));
        tus(*f, Qt::Key_F5);
        // value(size - 1) yields the last message, or an empty string when none was shown, so a
        // missing refusal fails the compare without indexing past the end.
        QCOMPARE(msgs.texts().value(msgs.texts().size() - 1), u.tekrarMesaji);
        // After a refusal the focus is back in the code box, and the mode stays new.
        QCOMPARE(f->focusWidget(), f->form().kutu(u.kodKolonu));
        QCOMPARE(f->KayitModu(), 2);
        msgs.clear();
        yaz(*f, u.kodKutusu().ad, QStringLiteral("ikinci"));
        tus(*f, Qt::Key_F5);
        QCOMPARE(msgs.texts(), QStringList());
        // Kept so the row can be read back from the database after the window closes.
        const QVariant ikinci = f->anahtar();

        // Edit: its own code is kept; another's code is refused.
        tus(*f, Qt::Key_F8);
        // F8 enters edit mode with the member's own header text. The unchanged save that follows
        // shows a record's own code is not counted as a duplicate.
        QCOMPARE(f->KayitModu(), 1);
        QCOMPARE(f->headerPanel()->text(), u.duzenleMetni);
        tus(*f, Qt::Key_F5);
        QCOMPARE(msgs.texts(), QStringList());
        QCOMPARE(f->KayitModu(), 0);
        tus(*f, Qt::Key_F8);
        // "KK" matches the first record's "kk" without case, so this edit is refused like the new
        // one.
        yaz(*f, u.kodKutusu().ad, QStringLiteral("KK"));
        tus(*f, Qt::Key_F5);
        QCOMPARE(msgs.texts().value(0), u.tekrarMesaji);
        QCOMPARE(f->focusWidget(), f->form().kutu(u.kodKolonu));
        msgs.clear();

        // Closing in edit mode: "no" keeps the window, "yes" closes it; nothing is written.
        msgs.answerNo();
        f->close();
        QVERIFY(f->isVisible());
        msgs.answerYes();
        f->close();
        QVERIFY(!f->isVisible());
        KP_VERIFY_NO_UNEXPECTED(msgs);
        // Refused duplicates and the abandoned edit wrote nothing. ODATIPI holds DBL, SGL, kk and
        // ikinci, which is 4; other tables hold kk and ikinci, which is 2.
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM %1").arg(u.tablo)), u.tablo == QLatin1String("ODATIPI") ? 4 : 2);
        // Keys of the map returned by KayitOku are looked up upper-cased, as everywhere in this
        // file.
        QVERIFY(KayitOku(o.c(), u, ikinci).value(u.kodKolonu.toUpper()).toString() == QLatin1String("ikinci"));
        // No transaction is left open by the refused saves or the abandoned edit.
        QVERIFY(!o.c().inTransaction());
    }

    // Reuses the per-member rows, so liste runs once for each member too.
    void liste_data() { kayitDeseni_data(); }
    // The list: columns, delete with and without a row, refusal by reference; rights.
    void liste() {
        QFETCH(int, sira);
        const TanimUyesi& u = *TanimUyeleri()[sira];
        KP_REQUIRE_DB(db);
        Ortam o(db);
        kp::ui::ScriptedMessages msgs;
        o.listeAc(u);
        TanimListePenceresi l(u);
        l.show();
        QCOMPARE(l.objectName(), u.listeSinifi);
        QCOMPARE(l.windowTitle(), u.listeBasligi);
        ekran(l, u.listeSinifi);
        // ODATIPI skips this step. For other members the list is reopened on a query with no rows,
        // so Sil has no current row. Members with silBosListede answer with the "select a record"
        // text, and the rest stay silent.
        if (u.tablo != QLatin1String("ODATIPI")) {
            kp::db::Dataset& ds = o.dm.get()->*(u.liste);
            ds.close();
            ds.setSql(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(u.tablo));
            ds.open();
            l.Sil();
            QCOMPARE(msgs.texts(), u.silBosListede ? QStringList{QStringLiteral("Kayıt Seçmeden İşlem Yapamazsınız !")}
                                                   : QStringList());
            msgs.clear();
        }
        // A record and a reference to it.
        QVariant a;
        // The record is saved without the window. TanimKaydet with mode 2 (new) returns its key
        // through a, and the list is reloaded and moved onto it.
        QVariantMap d;
        auto f = kayitPenceresi(u);
        f->YeniKayit();
        doldur(*f, u, QStringLiteral("R1"));
        f->form().oku(d);
        QCOMPARE(TanimKaydet(*o.dm, u, 2, d, {}, &a), KayitSonucu::Tamam);
        l.TumListe();
        QVERIFY((o.dm.get()->*(u.liste)).locate(u.anahtar, a));
        // The member's first reference gets a row naming the record. ODAOZELLIK rows need a room
        // number as well, hence their own insert. The value written is the saved code in lower
        // case, so the refusal below also covers references that differ only in case.
        const TanimReferans& r = u.referanslar.first();
        if (r.tablo == QLatin1String("ODAOZELLIK"))
            o.c().exec(QStringLiteral("INSERT INTO ODAOZELLIK (ODANO, OTIPNO) VALUES ('X1', 'r1')"));
        else
            o.c().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (:V)").arg(r.tablo, r.kolon),
                       {{QStringLiteral("V"), d.value(r.kaynaklar.first().toUpper()).toString().toLower()}});
        // Without the right nothing happens and nothing is shown.
        o.haklar(false);
        // With every right off, Sil and Yeni must do nothing and show nothing at all, not even a
        // refusal.
        l.Sil();
        l.Yeni();
        QCOMPARE(msgs.shown().size(), 0);
        o.haklar(true);
        // The delete question is answered "yes"; the refusal by reference is the second message,
        // after the question.
        msgs.answerYes();
        l.Sil();
        QCOMPARE(msgs.texts().value(1), u.silRetMesaji);
        msgs.clear();
        // With the reference gone the record can be deleted. In the ODAOZELLIK case the list is
        // reloaded, and the locate that follows puts the dataset back on the record.
        o.c().exec(QStringLiteral("DELETE FROM %1").arg(r.tablo));
        if (r.tablo == QLatin1String("ODAOZELLIK"))
            l.TumListe();
        QVERIFY((o.dm.get()->*(u.liste)).locate(u.anahtar, a));
        // Answering "no" deletes nothing: ODATIPI keeps DBL, SGL and R1, which is 3; other tables
        // keep 1.
        msgs.answerNo();
        l.Sil();
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM %1").arg(u.tablo)), u.tablo == QLatin1String("ODATIPI") ? 3 : 1);
        msgs.answerYes();
        l.Sil();
        // For silMesajsiz members no confirmation follows, so the last text is the question
        // itself; the others end with "Silindi". The count then drops by one.
        QCOMPARE(msgs.texts().last(), u.silMesajsiz ? QStringLiteral("Kayıt Silmek\r\nKaydı Silmek İstiyormusunuz")
                                                    : QStringLiteral("Silindi"));
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM %1").arg(u.tablo)), u.tablo == QLatin1String("ODATIPI") ? 2 : 0);
        KP_VERIFY_NO_UNEXPECTED(msgs);
    }

    // F8: the code box is locked while a reference names the record; room types refuse the edit
    // while a room has the type, and lock the code when only bookings name it.
    void kodKilidi() {
        KP_REQUIRE_DB(db);
        Ortam o(db);
        kp::ui::ScriptedMessages msgs;
        TanimKayitPenceresi f(OdaTipiTanimi());
        f.show();
        // Shows the seeded DBL type.
        f.KayitGoster(QStringLiteral("DBL"));
        // A room naming the type in lower case is enough to refuse the edit, and the mode stays 0.
        o.c().exec(QStringLiteral("INSERT INTO ODAOZELLIK (ODANO, OTIPNO) VALUES ('101', 'dbl')"));
        tus(f, Qt::Key_F8);
        QCOMPARE(msgs.texts(), QStringList{QStringLiteral("İşlem Onaylanmadı Nedeni :\r\nOda listesinde Hareket görmüş!")});
        QCOMPARE(f.KayitModu(), 0);
        msgs.clear();
        o.c().exec(QStringLiteral("DELETE FROM ODAOZELLIK"));
        // With only a booking naming the type, the edit is allowed, but the code box is disabled
        // and the focus goes to the name box.
        o.c().exec(QStringLiteral("INSERT INTO REZERVAS (RODATIPNO) VALUES ('DBL')"));
        tus(f, Qt::Key_F8);
        QCOMPARE(f.KayitModu(), 1);
        QVERIFY(!f.form().kutu(QStringLiteral("OTIPNO"))->isEnabled());
        QCOMPARE(f.focusWidget(), f.form().kutu(QStringLiteral("OTIP")));
        o.c().exec(QStringLiteral("DELETE FROM REZERVAS"));
        // The close question in edit mode is answered "yes"; reopening DBL with nothing naming it
        // leaves the code box enabled.
        msgs.answerYes();
        f.close();
        f.show();
        f.KayitGoster(QStringLiteral("DBL"));
        tus(f, Qt::Key_F8);
        QVERIFY(f.form().kutu(QStringLiteral("OTIPNO"))->isEnabled());
        yaz(f, QStringLiteral("TXTOTIPNO"), QStringLiteral("DBX"));
        tus(f, Qt::Key_F5);
        // DBX and SGL exist and the table still holds 2 rows, so DBL was renamed in place, not
        // copied.
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM ODATIPI WHERE OTIPNO IN ('DBX', 'SGL')")), 2);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM ODATIPI")), 2);
        KP_VERIFY_NO_UNEXPECTED(msgs);
    }

    // F8 on a code nothing names, then another desk uses the code: the rename is refused as a
    // record changed elsewhere (not with the delete's text, which tells staff to delete
    // postings) and writes nothing; the code box shows the stored code,
    // locked, and the rest of the edit then saves. Guards: nobody used the code, and a change of
    // its case only (codes compare without case).
    void kodKullanimdaAdiDegismez_data() {
        QTest::addColumn<int>("sira");
        QTest::addColumn<bool>("kullanildi");   // another desk names the code after F8
        QTest::addColumn<QString>("yeniKod");
        // Every member gets a "used meanwhile" row renaming K1 to K2. The department member alone
        // gets the two guard rows.
        const auto uyeler = TanimUyeleri();
        for (int i = 0; i < uyeler.size(); ++i)
            QTest::newRow(qPrintable(uyeler[i]->tablo + QStringLiteral(", used meanwhile"))) << i << true << "K2";
        // indexOf compares pointers, so this is the position of the department member in the list.
        const int departman = int(uyeler.indexOf(&DepartmanTanimi()));
        QTest::newRow("DEPART, unused (guard)") << departman << false << "K2";
        QTest::newRow("DEPART, used, case only (guard)") << departman << true << "k1";
    }
    void kodKullanimdaAdiDegismez() {
        QFETCH(int, sira);
        QFETCH(bool, kullanildi);
        QFETCH(QString, yeniKod);
        const TanimUyesi& u = *TanimUyeleri()[sira];
        KP_REQUIRE_DB(db);
        Ortam o(db);
        kp::ui::ScriptedMessages msgs;
        o.listeAc(u);
        auto f = kayitPenceresi(u);
        f->show();
        f->YeniKayit();
        doldur(*f, u, QStringLiteral("K1"));
        tus(*f, Qt::Key_F5);
        QCOMPARE(f->KayitModu(), 0);
        const QVariant a = f->anahtar();
        tus(*f, Qt::Key_F8);
        QCOMPARE(f->KayitModu(), 1);
        // Nothing names the code when F8 is pressed, so the box is open; the reference only
        // appears afterwards.
        QWidget* kod = f->form().kutu(u.kodKolonu);
        QVERIFY(kod->isEnabled());
        // A snapshot of the stored row, taken before the other desk writes, against which the
        // refused save is compared.
        const QVariantMap once = KayitOku(o.c(), u, a);
        if (kullanildi) {
            // The other desk's reference (a folio line on the department, a booking in the room, ...).
            const TanimReferans& r = u.referanslar.first();
            const QString deger = once.value(r.kaynaklar.first().toUpper()).toString().toLower();
            // A second connection writes the reference, so it comes from outside the window's
            // connection after the edit began.
            const std::unique_ptr<Connection> masa2 = db.newConnection();
            if (r.tablo == QLatin1String("ODAOZELLIK"))
                masa2->exec(QStringLiteral("INSERT INTO ODAOZELLIK (ODANO, OTIPNO) VALUES ('X1', :V)"), {{QStringLiteral("V"), deger}});
            else
                masa2->exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (:V)").arg(r.tablo, r.kolon), {{QStringLiteral("V"), deger}});
        }
        yaz(*f, u.kodKutusu().ad, yeniKod);
        tus(*f, Qt::Key_F5);
        // Both guard rows save. An unused code takes "K2". "k1" differs from "K1" only in case, so
        // the compare with Qt::CaseInsensitive returns 0 and the row is saved as "k1" despite the
        // reference.
        if (!kullanildi || yeniKod.compare(QStringLiteral("K1"), Qt::CaseInsensitive) == 0) {
            QCOMPARE(msgs.texts(), QStringList());
            QCOMPARE(f->KayitModu(), 0);
            QCOMPARE(KayitOku(o.c(), u, f->anahtar()).value(u.kodKolonu.toUpper()).toString(), yeniKod);
            return;
        }
        // Otherwise the save is refused with the changed-row message, not a duplicate or delete
        // text.
        QCOMPARE(msgs.texts(), QStringList{kp::db::ChangedRowMessage});
        msgs.clear();
        // The stored row is exactly the snapshot, so nothing was written.
        QCOMPARE(KayitOku(o.c(), u, a), once);
        QCOMPARE(f->KayitModu(), 1);
        // The window stays in edit mode, shows the stored code "K1" again and locks the box.
        QCOMPARE(f->form().metin(u.kodKolonu), QStringLiteral("K1"));
        QVERIFY(!kod->isEnabled());
        ekran(*f, u.kayitSinifi + QStringLiteral("_kodKullanimda"));
        // The rest of the edit: the first text box after the code.
        QString ad;
        // Finds the first text box in kutular order other than the code; the check below fails for
        // a member without one.
        for (const auto& k : u.kutular)
            if (k.tur == KutuTuru::Metin && k.kolon != u.kodKolonu) {
                ad = k.kolon;
                break;
            }
        QVERIFY(!ad.isEmpty());
        yaz(*f, u.kutu(ad)->ad, QStringLiteral("Yeni ad"));
        tus(*f, Qt::Key_F5);
        QCOMPARE(msgs.texts(), QStringList());
        QCOMPARE(f->KayitModu(), 0);
        const QVariantMap sonra = KayitOku(o.c(), u, a);
        // The retried save keeps the code "K1" and takes the new name.
        QCOMPARE(sonra.value(u.kodKolonu.toUpper()).toString(), QStringLiteral("K1"));
        QCOMPARE(sonra.value(ad.toUpper()).toString(), QStringLiteral("Yeni ad"));
        QVERIFY(!o.c().inTransaction());
    }

    // Rooms: the leave check warns once, "F10 Çoğalt", the first type in a new room.
    void odalar() {
        KP_REQUIRE_DB(db);
        Ortam o(db);
        kp::ui::ScriptedMessages msgs;
        o.listeAc(OdaTanimi());
        TfOdaTanimIsl f;
        f.show();
        f.YeniKayit();
        // A new room starts with the first seeded type, DBL, and the clean state "Temiz".
        QCOMPARE(kutu<QComboBox>(f, QStringLiteral("CBOTIPNO"))->currentText(), QStringLiteral("DBL"));
        QCOMPARE(kutu<QComboBox>(f, QStringLiteral("CBTEMIZ"))->currentText(), QStringLiteral("Temiz"));
        yaz(f, QStringLiteral("TXTODANO"), QStringLiteral("101"));
        yaz(f, QStringLiteral("TXTBINA"), QStringLiteral("A Blok"));
        tus(f, Qt::Key_F5);
        // The three columns concatenated show the owner, state and cleanliness values a new room
        // is saved with.
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT SAHIBI || ODURUM || TEMIZ FROM ODAOZELLIK")).toString(),
                 QStringLiteral("PBOŞTemiz"));
        // The copy button goes to new mode, clears the room number and keeps the building.
        f.findChild<QPushButton*>(QStringLiteral("BTNCOGALT"))->click();
        QCOMPARE(f.KayitModu(), 2);
        QCOMPARE(kutu(f, QStringLiteral("TXTODANO"))->text(), QString());
        QCOMPARE(kutu(f, QStringLiteral("TXTBINA"))->text(), QStringLiteral("A Blok"));
        auto* no = kutu(f, QStringLiteral("TXTODANO"));
        no->setFocus();
        no->setText(QStringLiteral("101"));
        // editingFinished is emitted twice with a used number, yet exactly one warning is
        // expected. Focus stays in the number box.
        emit no->editingFinished();
        emit no->editingFinished();
        QCOMPARE(msgs.texts(), QStringList{QStringLiteral("İşlem Onaylanmadı Nedeni :\r\nOsa No Kullanılmış!\r\nYeni Oda girin!")});
        QCOMPARE(f.focusWidget(), no);
        no->setText(QStringLiteral("102"));
        tus(f, Qt::Key_F5);
        // The copy saved under a new number, so two rooms share the building.
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM ODAOZELLIK WHERE BINA = 'A Blok'")), 2);
        ekran(f, QStringLiteral("TfOdaTanimIsl_cogalt"));
        // A user without ODA cannot edit rooms.
        o.haklar(false);
        tus(f, Qt::Key_F8);
        QCOMPARE(f.KayitModu(), 0);
        KP_VERIFY_NO_UNEXPECTED(msgs);
    }

    void departmanTur() {
        KP_REQUIRE_DB(db);
        Ortam o(db);
        kp::ui::ScriptedMessages msgs;
        TfDepartmanIsl f;
        f.show();
        f.YeniKayit();
        yaz(f, QStringLiteral("TXTKODU"), QStringLiteral("01"));
        yaz(f, QStringLiteral("TXTADI"), QStringLiteral("Oda"));
        auto* tur = kutu<QComboBox>(f, QStringLiteral("CBTUR"));
        // The type combo starts on "B".
        QCOMPARE(tur->currentText(), QStringLiteral("B"));
        // An unknown type "X" warns when the box is left, and again on F5; nothing is saved.
        tur->setEditText(QStringLiteral("X"));
        emit tur->lineEdit()->editingFinished();
        tus(f, Qt::Key_F5);
        QCOMPARE(msgs.texts(), (QStringList{DepartmanTurMesaji, DepartmanTurMesaji}));
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM DEPART")), 0);
        tur->setEditText(QStringLiteral("A"));
        // A non-numeric VAT also blocks the save with a third message; only the count of messages
        // is checked.
        yaz(f, QStringLiteral("TXTKDV"), QStringLiteral("on"));
        tus(f, Qt::Key_F5);
        QCOMPARE(msgs.texts().size(), 3);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM DEPART")), 0);
        yaz(f, QStringLiteral("TXTKDV"), QStringLiteral("8"));
        tus(f, Qt::Key_F5);
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT TUR || KDV FROM DEPART")).toString(), QStringLiteral("A8"));
    }

    // Income items edit with EKLE, not DUZELT.
    void gelirHakki() {
        KP_REQUIRE_DB(db);
        Ortam o(db);
        kp::ui::ScriptedMessages msgs;
        TfGelirTanimIsl f;
        f.show();
        f.YeniKayit();
        yaz(f, QStringLiteral("TXTKODU"), QStringLiteral("KAH"));
        yaz(f, QStringLiteral("TXTADI"), QStringLiteral("Kahvaltı"));
        // Numbers are typed in the comma-decimal form: "1.250,50" is saved as 1250.5 and "2,5" as
        // 2.5.
        yaz(f, QStringLiteral("TXTFIYAT"), QStringLiteral("1.250,50"));
        yaz(f, QStringLiteral("TXTTRZMORAN"), QStringLiteral("2,5"));
        tus(f, Qt::Key_F5);
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT FIYAT FROM GELIRGRUP")).toDouble(), 1250.5);
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT TRZMORAN FROM GELIRGRUP")).toDouble(), 2.5);
        // F8 is refused without EKLE. With EKLE on and DUZELT off it is allowed.
        oturum().AktifKullanici.EKLE = false;
        tus(f, Qt::Key_F8);
        QCOMPARE(f.KayitModu(), 0);
        oturum().AktifKullanici.EKLE = true;
        oturum().AktifKullanici.DUZELT = false;
        tus(f, Qt::Key_F8);
        QCOMPARE(f.KayitModu(), 1);
        // An edit keeps the tourism-tax rate it shows.
        QCOMPARE(f.findChild<QLineEdit*>(QStringLiteral("TXTTRZMORAN"))->text(), QStringLiteral("2,50"));
        yaz(f, QStringLiteral("TXTADI"), QStringLiteral("Kahvaltı Büfe"));
        tus(f, Qt::Key_F5);
        QCOMPARE(f.KayitModu(), 0);
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT TRZMORAN FROM GELIRGRUP")).toDouble(), 2.5);
        QVERIFY(msgs.shown().isEmpty());
    }

    // An income item's price keeps its column's four decimals: shown in full, an edit of
    // another box leaves it as stored, and four typed decimals are taken.
    void gelirFiyatiDortOndalik() {
        KP_REQUIRE_DB(db);
        Ortam o(db);
        kp::ui::ScriptedMessages msgs;
        // Reads the stored price back as a Para value for exact comparison.
        const auto fiyat = [&] { return kp::Para::fromVariant(o.c().scalar(QStringLiteral("SELECT FIYAT FROM GELIRGRUP"))); };
        // The row is inserted straight with a four-decimal price, and its ID is returned so the
        // window can show it by key.
        const qint64 id = o.c().insertReturningId(
            QStringLiteral("INSERT INTO GELIRGRUP (KODU, ADI, KDV, FIYAT, TRZMORAN) VALUES ('AKS', 'Akşam', 10, :F, 0) "
                           "RETURNING ID"),
            {{QStringLiteral("F"), kp::Para::parsePlain(QStringLiteral("12.3456"))->toVariant(4)}});
        TfGelirTanimIsl f;
        f.show();
        f.KayitGoster(id);
        QCOMPARE(kutu(f, QStringLiteral("TXTFIYAT"))->text(), QStringLiteral("12,3456"));
        ekran(f, QStringLiteral("gelirfiyat"));
        tus(f, Qt::Key_F8);
        QCOMPARE(f.KayitModu(), 1);
        yaz(f, QStringLiteral("TXTADI"), QStringLiteral("Akşam Yemeği"));
        tus(f, Qt::Key_F5);
        QCOMPARE(f.KayitModu(), 0);
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT ADI FROM GELIRGRUP")).toString(), QStringLiteral("Akşam Yemeği"));
        // Editing only the name leaves the four-decimal price as stored.
        QCOMPARE(fiyat(), *kp::Para::parsePlain(QStringLiteral("12.3456")));
        tus(f, Qt::Key_F8);
        auto* kutuFiyat = kutu(f, QStringLiteral("TXTFIYAT"));
        // Selecting all and typing key by key sends "7,1234" through the box's own input handling,
        // and all four decimals are kept.
        kutuFiyat->setFocus();
        kutuFiyat->selectAll();
        QTest::keyClicks(kutuFiyat, QStringLiteral("7,1234"));
        tus(f, Qt::Key_F5);
        QCOMPARE(f.KayitModu(), 0);
        QCOMPARE(fiyat(), *kp::Para::parsePlain(QStringLiteral("7.1234")));
        QVERIFY(msgs.shown().isEmpty());
    }

    // Prices: new, show, edit, duplicate, the close question in new mode only, delete rights.
    void fiyatlar() {
        KP_REQUIRE_DB(db);
        Ortam o(db);
        kp::ui::ScriptedMessages msgs;
        // A guest type for the price row to name.
        o.c().exec(QStringLiteral("INSERT INTO KONAKTIPI (KODU, ACIKLAMA) VALUES ('ÜYE', 'Üye')"));
        o.listeAc(OdaFiyatTanimi());
        TFOdaKonFiyatLis l;
        l.show();
        // The price table is empty, so Sil has no row to act on.
        l.Sil();
        QCOMPARE(msgs.texts(), QStringList{QStringLiteral("Kayıt Seçmeden İşlem Yapamazsınız !")});
        msgs.clear();
        tfOdaKonFiyatIsl f;
        f.show();
        f.YeniKayit();
        // New-mode defaults: one person, pension code "03", entry date today.
        QCOMPARE(kutu(f, QStringLiteral("TXTKISISAY"))->text(), QStringLiteral("1"));
        QCOMPARE(kutu(f, QStringLiteral("TXTPANKODU"))->text(), QStringLiteral("03"));
        QCOMPARE(kutu<kp::ui::DateBox>(f, QStringLiteral("TXTGIRISTARIH"))->date(), QDate::currentDate());
        tus(f, Qt::Key_F5);
        // Missing guest type and room type are reported together in one message.
        QCOMPARE(msgs.texts(), QStringList{QStringLiteral("-misafir TİPİ girin-oda tipi girin")});
        msgs.clear();
        yaz(f, QStringLiteral("txtMISAFIRTIPI"), QStringLiteral("ÜYE"));
        yaz(f, QStringLiteral("TXTODATIP"), QStringLiteral("DBL"));
        yaz(f, QStringLiteral("TXTKISIFIYAT"), QStringLiteral("1.500,25"));
        tus(f, Qt::Key_F5);
        QCOMPARE(msgs.texts(), QStringList());
        // The lookup is given the guest type in lower case and still finds the row saved as "ÜYE";
        // the price comes back formatted "1.500,25".
        QCOMPARE(GecelikFiyatBul(o.c(), QStringLiteral("üye"), QStringLiteral("DBL")).toString(), QStringLiteral("1.500,25"));
        ekran(f, QStringLiteral("tfOdaKonFiyatIsl"));
        // Edit: no question on closing; the editor named.
        tus(f, Qt::Key_F8);
        QCOMPARE(kutu(f, QStringLiteral("TXTDEGISTIREN"))->text(), QStringLiteral("ayse"));
        // In edit mode the copy button leaves the mode at 1. After the save it starts a new record
        // with ID "0" and the price carried over.
        f.findChild<QPushButton*>(QStringLiteral("BTNCOGALT"))->click();
        QCOMPARE(f.KayitModu(), 1);
        tus(f, Qt::Key_F5);
        f.findChild<QPushButton*>(QStringLiteral("BTNCOGALT"))->click();
        QCOMPARE(f.KayitModu(), 2);
        QCOMPARE(kutu(f, QStringLiteral("TXTID"))->text(), QStringLiteral("0"));
        QCOMPARE(kutu(f, QStringLiteral("TXTKISIFIYAT"))->text(), QStringLiteral("1.500,25"));
        // In new mode the close question is asked; "no" keeps the window open, and F5 then saves
        // the copy as a second row.
        msgs.answerNo();
        f.close();
        QVERIFY(f.isVisible());
        tus(f, Qt::Key_F5);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM ODAFIYAT")), 2);
        l.TumListe();
        msgs.clear();
        // Without rights the list's delete is silent.
        o.haklar(false);
        l.Sil();
        QVERIFY(msgs.texts().isEmpty());
        o.haklar(true);
        msgs.answerYes();
        l.Sil();
        // With rights and a "yes", one row is deleted and one SIL row is written to LOG.
        QCOMPARE(msgs.texts().last(), QStringLiteral("Kayıt Silindi"));
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM ODAFIYAT")), 1);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM LOG WHERE ISLEM = 'SIL'")), 1);
        ekran(l, QStringLiteral("TFOdaKonFiyatLis"));
        KP_VERIFY_NO_UNEXPECTED(msgs);
    }

    // Tariffs: the note beside the surcharges, nine lines, nothing in show mode, both savers,
    // rights.
    void tarifeler() {
        KP_REQUIRE_DB(db);
        Ortam o(db);
        kp::ui::ScriptedMessages msgs;
        o.listeAc(OdaTipFiyatTanimi());
        TFOdaFiyatIsl f;
        f.show();
        // Waits until the window is exposed so the layout is final before positions are measured.
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // Level with the surcharges of the three price groups, right of them.
        QLabel* yanNot = nullptr;
        for (QLabel* l : f.findChildren<QLabel*>())
            if (l->text() == QStringLiteral("Boş kalan yatak başına ücret"))
                yanNot = l;
        QVERIFY(yanNot && yanNot->isVisible());
        // The note's content rectangle, mapped into window coordinates to compare with the boxes.
        const QRect notAlani(yanNot->mapTo(&f, yanNot->contentsRect().topLeft()), yanNot->contentsRect().size());
        for (const char* k : {"TXTBOSYATAKUYEFIYAT", "TXTBOSYATAKMISAFIRFIYAT", "TXTBOSYATAKOGRETMENFIYAT"}) {
            auto* b = f.findChild<QWidget*>(QString::fromLatin1(k));
            const QRect kutu(b->mapTo(&f, QPoint(0, 0)), b->size());
            // Vertical centres may differ by at most 2 pixels, and the note must start right of
            // each surcharge box.
            QVERIFY2(qAbs(notAlani.center().y() - kutu.center().y()) <= 2, k);
            QVERIFY2(notAlani.left() > kutu.right(), k);
        }
        // Without rights the new button leaves the mode at 0; with rights it enters mode 2.
        o.haklar(false);
        f.findChild<QPushButton*>(QStringLiteral("BTNYENI"))->click();
        QCOMPARE(f.KayitModu(), 0);
        o.haklar(true);
        f.findChild<QPushButton*>(QStringLiteral("BTNYENI"))->click();
        QCOMPARE(f.KayitModu(), 2);
        tus(f, Qt::Key_F5);
        // The expected text comes from GirisKontrol given a map with equal BASLANGIC and BITIS
        // values.
        QCOMPARE(msgs.texts(), QStringList{GirisKontrol(OdaTipFiyatTanimi(), {{QStringLiteral("BASLANGIC"), QDate(2026, 1, 1)},
                                                                             {QStringLiteral("BITIS"), QDate(2026, 1, 1)}})});
        msgs.clear();
        // Six price boxes get 100 and the type SGL, after which the save passes.
        for (const char* k : {"UYEFIYATI", "MISAFIRFIYATI", "OGRETMENFIYATI", "KISIUYEFIYAT", "KISIMISAFIRFIYAT",
                              "KISIOGRETMENFIYAT"})
            yaz(f, QStringLiteral("TXT") + QString::fromLatin1(k), QStringLiteral("100"));
        yaz(f, QStringLiteral("TXTOTIPNO"), QStringLiteral("SGL"));
        tus(f, Qt::Key_F5);
        QCOMPARE(msgs.texts(), QStringList());
        // The saver's name is stored in both user columns, and the child column is stored as 0.
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT KULLANICI || DEGISTIREN || COCUK FROM ODATIPIFIYAT")).toString(),
                 QStringLiteral("ayseayse0"));
        // F5 again, now in show mode, shows nothing.
        tus(f, Qt::Key_F5);
        QCOMPARE(msgs.texts(), QStringList());
        ekran(f, QStringLiteral("TFOdaFiyatIsl"));
        // Editing needs DUZELT; the editor then stands in both columns.
        oturum().AktifKullanici.DUZELT = false;
        tus(f, Qt::Key_F8);
        QCOMPARE(f.KayitModu(), 0);
        oturum().AktifKullanici.DUZELT = true;
        // The name is changed straight on the session user, so the edit saves "mehmet" into both
        // columns.
        oturum().AktifKullanici.KAdi = QStringLiteral("mehmet");
        tus(f, Qt::Key_F8);
        QCOMPARE(f.KayitModu(), 1);
        tus(f, Qt::Key_F5);
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT KULLANICI || DEGISTIREN FROM ODATIPIFIYAT")).toString(),
                 QStringLiteral("mehmetmehmet"));
        // The tariff list is loaded without being shown, only for the optional screenshot.
        TFOdaTipUcret l;
        l.TumListe();
        ekran(l, QStringLiteral("TFOdaTipUcret"));
        KP_VERIFY_NO_UNEXPECTED(msgs);
    }

    // Printing opens the chooser under the list's key; the income list shows ID and key only.
    void yazdir() {
        KP_REQUIRE_DB(db);
        Ortam o(db);
        kp::ui::ScriptedMessages msgs;
        QStringList ogeler;
        // Starts a 20 ms timer that waits for the modal TFCIKTI dialog, copies its items, rejects
        // it and deletes itself. It is armed before the click, so it is already polling when the
        // dialog opens.
        auto sec = [&ogeler] {
            auto* t = new QTimer;
            t->setInterval(20);
            QObject::connect(t, &QTimer::timeout, [t, &ogeler] {
                if (auto* d = qobject_cast<TFCIKTI*>(QApplication::activeModalWidget())) {
                    t->stop();
                    t->deleteLater();
                    ogeler = d->Ogeler();
                    d->reject();
                }
            });
            t->start();
        };
        for (const TanimUyesi* u : {&OdaTanimi(), &GelirGrubuTanimi(), &DepartmanTanimi()}) {
            o.listeAc(*u);
            TanimListePenceresi l(*u);
            l.show();
            sec();
            l.findChild<QPushButton*>(QStringLiteral("BTNYAZDIR"))->click();
            // The chooser lists exactly one item, starting with a number and the member's report
            // key.
            QCOMPARE(ogeler.size(), 1);
            QVERIFY2(ogeler.first().startsWith(QStringLiteral("%1: %2").arg(
                         u == &OdaTanimi() ? 202 : u == &GelirGrubuTanimi() ? 224 : 245).arg(u->raporAnahtari)),
                     qPrintable(ogeler.first()));
            // Every item but the income list's contains " / ", since that list shows the ID and
            // key only.
            QCOMPARE(ogeler.first().contains(QStringLiteral(" / ")), u != &GelirGrubuTanimi());
        }
        KP_VERIFY_NO_UNEXPECTED(msgs);
    }

    // A small hotel defined through the windows as a manager would, each list then shown.
    void kucukOtel() {
        KP_REQUIRE_DB(db);
        Ortam o(db);
        kp::ui::ScriptedMessages msgs;
        // Saves each row as a new record through the window: names and values alternate, F5 must
        // return to mode 0, and the list is then captured at a fixed size.
        auto tanimla = [&](const TanimUyesi& u, const QList<QStringList>& satirlar) {
            o.listeAc(u);
            auto f = kayitPenceresi(u);
            f->show();
            for (const QStringList& satir : satirlar) {
                f->YeniKayit();
                // Reads name/value pairs; a trailing name without a value is ignored.
                for (int i = 0; i + 1 < satir.size(); i += 2)
                    yaz(*f, satir[i], satir[i + 1]);
                tus(*f, Qt::Key_F5);
                QCOMPARE(f->KayitModu(), 0);
            }
            TanimListePenceresi l(u);
            l.resize(900, 400);
            ekran(l, QStringLiteral("otel_") + u.listeSinifi);
        };
        tanimla(OdaTipiTanimi(), {{"TXTOTIPNO", "TRP", "TXTOTIP", "Triple", "txtKATBLOK", "2"}});
        tanimla(OdaTanimi(), {{"TXTODANO", "101", "CBOTIPNO", "SGL", "TXTTELNO", "2101", "TXTKAT", "1", "TXTBINA", "A"},
                              {"TXTODANO", "102", "CBOTIPNO", "DBL", "TXTKAT", "1", "TXTBINA", "A", "txtMANZARA", "Deniz"},
                              {"TXTODANO", "201", "CBOTIPNO", "TRP", "TXTKAT", "2", "TXTBINA", "A"}});
        tanimla(KonaklamaTipiTanimi(), {{"TXTKODU", "ÜYE", "TXTACIKLAMA", "Kurum üyesi"},
                                        {"TXTKODU", "SİVİL", "TXTACIKLAMA", "Sivil misafir"}});
        tanimla(PansiyonTipiTanimi(), {{"TXTPANTIPI", "BB", "TXTACIKLAMA", "Oda Kahvaltı"},
                                       {"TXTPANTIPI", "HB", "TXTACIKLAMA", "Yarım Pansiyon"}});
        tanimla(TemizlikPersoneliTanimi(), {{"TXTKODU", "T1", "TXTADISOYADI", "Fatma Çelik", "TXTBOLUMU", "Kat"}});
        tanimla(DepartmanTanimi(), {{"TXTKODU", "01", "TXTADI", "Oda Ücreti", "CBTUR", "B", "TXTKDV", "10"},
                                    {"TXTKODU", "90", "TXTADI", "Nakit Kasa", "CBTUR", "A", "cbISLEMTURU", "3"}});
        tanimla(GelirGrubuTanimi(), {{"TXTKODU", "KAH", "TXTADI", "Kahvaltı", "TXTFIYAT", "150", "TXTKDV", "10"},
                                     {"TXTKODU", "AKS", "TXTADI", "Akşam Yemeği", "TXTFIYAT", "1.250,50"}});
        // The bed counts of the three rooms, one for each type, add up to 3.
        QCOMPARE(o.say(QStringLiteral("SELECT SUM(YATAKSAY) FROM ODAOZELLIK")), 3);
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT MANZARA FROM ODAOZELLIK WHERE ODANO = '102'")).toString(),
                 QStringLiteral("Deniz"));
        // The second department's type and operation type, concatenated, read "A3".
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT TUR || ISLEMTURU FROM DEPART WHERE KODU = '90'")).toString(),
                 QStringLiteral("A3"));
        QVERIFY(msgs.shown().isEmpty());
    }
};

// Creates the application and runs every private slot; the moc include is needed because the
// Q_OBJECT class lives in this .cpp.
QTEST_MAIN(tst_TanimPencere)
#include "tst_tanimpencere.moc"
