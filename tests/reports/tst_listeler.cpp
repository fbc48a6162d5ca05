// The departed, all-stays, room-change and legal lists: typed searches as bound patterns, the
// row limit and its order, the source digits, the date-range rule, and the legal printouts; the
// guest lists' tab strip.
#include "tests/fixtures/testdb.h"
#include "tests/reports/rapor_ortami.h"
#include "tests/fixtures/sekme_secimi.h"
#include "tests/fixtures/secici_onizleme.h"

#include "platform/db/dialect.h"
#include "platform/report/report.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/scripted_messages.h"
#include "reports/cout.h"
#include "reports/gidenler.h"
#include "reports/odadegisrapor.h"
#include "reports/tumkayit.h"
#include "reports/yasal.h"
#include "reservations/iptalliste.h"
#include "reservations/rezlistesi.h"
#include "hotel/anapencere.h"
#include "hotel/cikti.h"
#include "hotel/dms.h"

#include "platform/ui/typed_boxes.h"
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QtTest/QtTest>

namespace {
// Fixed program date for every test here; the date strings the tests expect, such as "10.03.2026"
// and "08.03.2026", are this day or days counted from it.
const QDate T(2026, 3, 10);
// Walks the dataset from its first row to eof and gathers one field as text into a set, so
// comparisons ignore row order and repeated values collapse; the cursor is left at eof.
QSet<QString> degerler(kp::db::Dataset& ds, const QString& alan) {
    QSet<QString> s;
    for (ds.first(); !ds.eof(); ds.next())
        s.insert(ds.field(alan).asString());
    return s;
}
// The main window as the guest lists see it: it only takes the key of the next list.
class AnaPencereYerine : public AnaPencere {
public:
    // Each hook answers with nothing found, nothing bound and nothing done, so the only effect the
    // tests read from this window is its SonrakiListe.
    const Komut* KomutBul(const QString&) const override { return nullptr; }
    bool PencereBagla(const QString&, std::function<void()>) override { return false; }
    void ProgramTarihiGoruldu(const QDate&) override {}
};
} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data supplies the rows its namesake
// fetches with QFETCH.
class tst_Listeler : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void gidenArama_data();
    void gidenArama();
    void gidenSiniri();
    void gidenFolyoBilgileri();
    void gidenTumListesi();
    void gidenAcilisGunu_data();
    void gidenAcilisGunu();
    void listeSekmeleri_data();
    void listeSekmeleri();
    void tumKayit();
    void odaDegisim();
    void ek19();
    void maliye();
};

// Each row gives the folio number typed in Edit1, the name typed in Edit2, the account code typed
// in ARA_CARIKODU, and the IDs the search must leave in QGIDEN.
void tst_Listeler::gidenArama_data() {
    QTest::addColumn<QString>("fisNo");
    QTest::addColumn<QString>("adi");
    QTest::addColumn<QString>("cari");
    QTest::addColumn<QStringList>("idler");
    // "12" is found inside 12, 112 and 1203, so the number is matched as a part of the text and
    // not as a prefix or an equal value; 45 is left out.
    QTest::newRow("numara icinde") << "12" << "" << "" << QStringList{"12", "112", "1203"};
    // The apostrophe must reach the query as data; the lower-case "o'ne" still finds "Sean
    // O'Neil".
    QTest::newRow("tirnak") << "" << "o'ne" << "" << QStringList{"45"};
    // The percent sign is matched as a character: only "Yüzde %50 İndirim" holds "%50".
    QTest::newRow("yuzde harfiyen") << "" << "%50" << "" << QStringList{"112"};
    QTest::newRow("alt cizgi harfiyen") << "" << "a_b" << "" << QStringList{"1203"};
    // Lower-case Turkish letters must match the upper-case "IŞIK", so the search folds case by
    // Turkish letters.
    QTest::newRow("turkce harfler") << "" << "ışık" << "" << QStringList{"12"};
    // "acn" matches both "ACN1" and "acn2", so the account code search ignores letter case.
    QTest::newRow("cari kodu") << "" << "" << "acn" << QStringList{"112", "45"};
    // Both conditions must hold: 112 has a "1" and an ACN code; 45 has the code but no "1"; 12 and
    // 1203 have a "1" but no code.
    QTest::newRow("ikisi birden") << "1" << "" << "ACN" << QStringList{"112"};
    // With every box empty no condition applies and all four departures are listed.
    QTest::newRow("bos") << "" << "" << "" << QStringList{"12", "112", "1203", "45"};
}

void tst_Listeler::gidenArama() {
    QFETCH(QString, fisNo);
    QFETCH(QString, adi);
    QFETCH(QString, cari);
    QFETCH(QStringList, idler);
    KP_REQUIRE_DB(db);
    RaporOrtami o(db);
    struct G {
        int id;
        const char* ad;
        const char* cari;
    };
    // The departure day is T minus (id mod 7) days: 12 gives T-5, 112 gives T, 1203 gives T-6 and
    // 45 gives T-3, so no two stays leave on the same day.
    for (const G& g : {G{12, "IŞIK Şükrü", ""}, G{112, "Yüzde %50 İndirim", "ACN1"}, G{1203, "a_b Ltd", ""},
                       G{45, "Sean O'Neil", "acn2"}})
        o.satir(QStringLiteral("GIDEN"), m({{"ID", g.id}, {"ADSOYADI", QString::fromUtf8(g.ad)},
                                            {"CARIKODU", QString::fromUtf8(g.cari)}, {"RCITAR", T.addDays(-g.id % 7)},
                                            {"DURUM", "G"}}), false);
    // Collects the messages the forms show; texts() reads them, and KP_VERIFY_NO_UNEXPECTED fails
    // the test on any that were not expected.
    kp::ui::ScriptedMessages mesajlar;
    TfGIDEN f;
    f.Edit1->setText(fisNo);
    f.Edit2->setText(adi);
    f.ARA_CARIKODU->setText(cari);
    // The search fills DMSTOK->QGIDEN, the dataset the next line reads back.
    f.GidenAra();
    QCOMPARE(degerler(DMSTOK->QGIDEN, QStringLiteral("ID")), QSet<QString>(idler.begin(), idler.end()));
    KP_VERIFY_NO_UNEXPECTED(mesajlar);
}

void tst_Listeler::gidenSiniri() {
    KP_REQUIRE_DB(db);
    RaporOrtami o(db);
    // Builds the engine's SQL for ":D" plus X days, so each generated row leaves X days after T
    // and a higher ID leaves later.
    const QString gun = db.conn().dialect().addDays(QStringLiteral(":D"), QStringLiteral("X"));
    // The recursive CTE inserts 1510 departures, IDs 1 to 1510, all named 'Toplu', ten more than
    // the search's row limit.
    db.conn().exec(QStringLiteral("INSERT INTO GIDEN (ID, ADSOYADI, RGTAR, RCITAR, DURUM) WITH RECURSIVE N(X) AS"
                                  " (SELECT 1 UNION ALL SELECT X + 1 FROM N WHERE X < 1510)"
                                  " SELECT X, 'Toplu', %1, %1, 'G' FROM N").arg(gun),
                   {{QStringLiteral("D"), T}});
    kp::ui::ScriptedMessages mesajlar;
    TfGIDEN f;
    // Lower-case "toplu" still finds the 'Toplu' rows.
    f.Edit2->setText(QStringLiteral("toplu"));
    f.GidenAra();
    kp::db::Dataset& q = DMSTOK->QGIDEN;
    // The search is capped at 1500 rows even though 1510 match.
    QCOMPARE(q.recordCount(), 1500);
    q.first();
    // ID 1510 leaves on T+1510, the latest day, so the cap keeps the newest departures and drops
    // the ten earliest.
    QCOMPARE(q.field(QStringLiteral("ID")).asInt(), 1510);      // the latest departure first
    // The full list has no cap and brings all 1510 rows back.
    f.TumListe();
    QCOMPARE(q.recordCount(), 1510);
    // The folio detail of an empty list warns.
    f.Edit1->setText(QStringLiteral("99999"));
    // No row has "99999" in its number, so the search leaves QGIDEN empty.
    f.GidenAra();
    f.FolyoBilgileri();
    // The folio detail of an empty list shows exactly one warning, with this exact text.
    QCOMPARE(mesajlar.texts(), QStringList{QStringLiteral("RecordCount Kayıt Seçmeden İşlem Yapamazsınız !")});
}

// "&Folyo Bilgileri" of a departed stay shows its room rate as every amount shows.
void tst_Listeler::gidenFolyoBilgileri() {
    KP_REQUIRE_DB(db);
    RaporOrtami o(db);
    o.satir(QStringLiteral("GIDEN"), m({{"ID", 7}, {"ADSOYADI", "Çağrı Öz"}, {"UYE", "BIREYSEL"}, {"DURUM", "G"},
                                        {"RGTAR", T.addDays(-3)}, {"RCITAR", T}, {"ODAUCTL", "1500"}}), false);
    kp::ui::ScriptedMessages mesajlar;
    TfGIDEN f;
    f.Edit1->setText(QStringLiteral("7"));
    f.GidenAra();
    // Built over the list form after the search, whose only row is stay 7, so it shows that stay.
    TFGidenFolyo folyo(&f);
    // 1500 is shown with a dot between thousands and a comma before two decimals.
    QCOMPARE(folyo.findChild<QLineEdit*>(QStringLiteral("ODAUCTL"))->text(), QStringLiteral("1.500,00"));
    QCOMPARE(folyo.findChild<QLineEdit*>(QStringLiteral("UYE"))->text(), QStringLiteral("BIREYSEL"));
    KP_VERIFY_NO_UNEXPECTED(mesajlar);
}

// "Giden Misafir Listesi": the companions grid stands with its columns from the start, follows
// the list after "Tüm liste", and the print gives each stay its companions and guest type.
void tst_Listeler::gidenTumListesi() {
    KP_REQUIRE_DB(db);
    RaporOrtami o(db);
    // T becomes the program date the forms read.
    o.tarihYaz(T);
    o.satir(QStringLiteral("GIDEN"), m({{"ID", 7}, {"ADSOYADI", "Çağrı Öz"}, {"UYE", "BIREYSEL"}, {"KONTIPI", "BB"},
                                        {"DURUM", "G"}, {"ODANO", "101"}, {"RGTAR", T.addDays(-3)}, {"RCITAR", T}}),
            false);
    // RFNO 7 ties this companion to departed stay 7.
    o.satir(QStringLiteral("GIDENBERABER"), m({{"ID", 70}, {"RFNO", 7}, {"ADSOYADI", "Işıl Şahin"}, {"TCKIMLIK", "12345678901"},
                                               {"DURUM", "G"}, {"RGTAR", T.addDays(-3)}, {"RCITAR", T}}),
            false);
    kp::ui::ScriptedMessages mesajlar;
    TfTarihRapor f;
    // The companions grid has its columns before any row is loaded.
    QVERIFY(f.beraberGrid->model()->columnCount() > 0);
    // The main grid stays empty until a list is asked for.
    QCOMPARE(f.grid->model()->rowCount(), 0);
    f.findChild<QPushButton*>(QStringLiteral("BtnTumListe"))->click();
    // After "Tüm liste" the companions grid holds the one companion of the current stay.
    QCOMPARE(f.beraberGrid->model()->rowCount(), 1);
    QCOMPARE(f.beraber.field(QStringLiteral("ADSOYADI")).asString(), QStringLiteral("Işıl Şahin"));
    // SeciciOnizlemesi runs the click and returns the previewed text; simplified() collapses line
    // breaks and runs of blanks so the phrases below can be matched across them.
    const QString metin =
        SeciciOnizlemesi([&] { f.findChild<QPushButton*>(QStringLiteral("BtnYazdir"))->click(); }).simplified();
    QVERIFY2(metin.contains(QStringLiteral("↳ Işıl Şahin 12345678901")), qPrintable(metin));
    // The header ends with the "Misafir Tipi" and "Tutar" columns, and the first row is number 1,
    // room 101, the guest's name.
    QVERIFY2(metin.contains(QStringLiteral("Misafir Tipi Tutar 1 101 Çağrı Öz")), qPrintable(metin));
    // The guest type printed is UYE ("BIREYSEL"), not KONTIPI ("BB").
    QVERIFY2(metin.contains(QStringLiteral("BIREYSEL")) && !metin.contains(QStringLiteral("BB")), qPrintable(metin));
    KP_VERIFY_NO_UNEXPECTED(mesajlar);
}

// Stay i+1 leaves cikislar[i] days after T; serit is the text of LBLGUN, and idler are the stays
// the list first shows.
void tst_Listeler::gidenAcilisGunu_data() {
    QTest::addColumn<QList<int>>("cikislar");   // departure days of the archived stays, from T
    QTest::addColumn<QString>("serit");
    QTest::addColumn<QStringList>("idler");
    QTest::addColumn<bool>("sekmeden");   // reached through the tab strip, the list never opened
    // Departures at T-5, T-2 (stays 2 and 3) and T+1: the latest day not after T is T-2,
    // 08.03.2026, so stays 2 and 3; stay 4 leaves after the program date.
    QTest::newRow("en son cikis gunu") << QList<int>{-5, -2, -2, 1} << "Çıkış Günü : 08.03.2026" << QStringList{"2", "3"} << false;
    // A departure on T itself counts, so the day shown is 10.03.2026 with stay 2.
    QTest::newRow("program tarihi") << QList<int>{-1, 0} << "Çıkış Günü : 10.03.2026" << QStringList{"2"} << false;
    // The only departure is after T, so the list is empty and the strip says that no day
    // qualifies.
    QTest::newRow("arsivde yok") << QList<int>{3} << "Arşivde 10.03.2026 ve öncesinde çıkış yok" << QStringList{} << false;
    // The same data reached without GidenAcilisListesi must give the same day and rows, so the
    // form works out the day by itself.
    QTest::newRow("sekmeden") << QList<int>{-5, -2, -2, 1} << "Çıkış Günü : 08.03.2026" << QStringList{"2", "3"} << true;
}

// The main window opens the list on the latest departure day the archive holds up to the
// program date; the list says above its rows which day it shows, and what a search shows.
void tst_Listeler::gidenAcilisGunu() {
    QFETCH(QList<int>, cikislar);
    QFETCH(QString, serit);
    QFETCH(QStringList, idler);
    QFETCH(bool, sekmeden);
    KP_REQUIRE_DB(db);
    RaporOrtami o(db);
    o.tarihYaz(T);
    // Each stay arrives two days before it leaves.
    for (int i = 0; i < cikislar.size(); ++i)
        o.satir(QStringLiteral("GIDEN"), m({{"ID", i + 1}, {"ADSOYADI", "Giden"}, {"RGTAR", T.addDays(cikislar[i] - 2)},
                                            {"RCITAR", T.addDays(cikislar[i])}, {"DURUM", "G"}}), false);
    kp::ui::ScriptedMessages mesajlar;
    // Closing QGIDEN ensures the rows checked come from this test's opening step, not from a
    // dataset left open earlier.
    DMSTOK->QGIDEN.close();
    // The main window's opening step loads the day before the form is built; the tab-strip row
    // skips it.
    if (!sekmeden)
        GidenAcilisListesi(T);
    TfGIDEN f;
    QCOMPARE(degerler(DMSTOK->QGIDEN, QStringLiteral("ID")), QSet<QString>(idler.begin(), idler.end()));
    QCOMPARE(f.windowTitle(), QStringLiteral("Otelden Çıkış Yapan Misafir Bilgileri"));
    QCOMPARE(f.LBLGUN->text(), serit);
    f.Edit2->setText(QStringLiteral("giden"));
    f.GidenAra();
    // A search replaces the day in the strip with "Arama Sonucu", and the full list below with
    // "Tüm Liste".
    QCOMPARE(f.LBLGUN->text(), QStringLiteral("Arama Sonucu"));
    f.TumListe();
    QCOMPARE(f.LBLGUN->text(), QStringLiteral("Tüm Liste"));
    KP_VERIFY_NO_UNEXPECTED(mesajlar);
}

// The key and wheel rows imply the tab order rez, check, cout, giden, iptal; nasil names the
// gesture SekmeSec performs on the strip.
void tst_Listeler::listeSekmeleri_data() {
    QTest::addColumn<QString>("liste");    // the list shown: its own key
    QTest::addColumn<QString>("nasil");
    QTest::addColumn<QString>("sonraki");  // the list handed to the main window; "" stays open
    QTest::newRow("rez sag tus") << "rez" << "sag" << "check";
    QTest::newRow("rez teker asagi") << "rez" << "teker+" << "check";
    QTest::newRow("rez alt C") << "rez" << "alt C" << "check";
    QTest::newRow("iptal sol tus") << "iptal" << "sol" << "giden";
    QTest::newRow("iptal teker yukari") << "iptal" << "teker-" << "giden";
    QTest::newRow("iptal alt L") << "iptal" << "alt L" << "cout";
    QTest::newRow("giden sag tus") << "giden" << "sag" << "iptal";
    QTest::newRow("giden sol tus") << "giden" << "sol" << "cout";
    QTest::newRow("giden teker asagi") << "giden" << "teker+" << "iptal";
    QTest::newRow("giden teker yukari") << "giden" << "teker-" << "cout";
    QTest::newRow("giden alt C") << "giden" << "alt C" << "check";
    QTest::newRow("cout sag tus") << "cout" << "sag" << "giden";
    QTest::newRow("cout teker yukari") << "cout" << "teker-" << "check";
    QTest::newRow("rez tik (guard)") << "rez" << "tik 2" << "cout";
    QTest::newRow("giden tik (guard)") << "giden" << "tik 0" << "rez";
    QTest::newRow("rez kendi sekmesi (guard)") << "rez" << "tik 0" << "rez";
    // Tab 3 is giden's own, so nothing is handed over and the list stays open.
    QTest::newRow("giden kendi sekmesi (guard)") << "giden" << "tik 3" << "";
    // rez is the first tab, so a left move has nowhere to go and the list stays open.
    QTest::newRow("rez sol tus ilk sekmede (guard)") << "rez" << "sol" << "";
}

// The guest lists' tab strip: a tab of another list, chosen by a key, the wheel or a click,
// hands that list to the main window and closes this one.
void tst_Listeler::listeSekmeleri() {
    QFETCH(QString, liste);
    QFETCH(QString, nasil);
    QFETCH(QString, sonraki);
    KP_REQUIRE_DB(db);
    RaporOrtami o(db);
    o.tarihYaz(T);
    kp::ui::ScriptedMessages mesajlar;
    // Built before the list, so it exists when the strip hands over the next list's key.
    AnaPencereYerine ana;
    // Each of the four lists is held as a QDialog, so one pointer serves them all.
    std::unique_ptr<QDialog> l;
    if (liste == QLatin1String("rez"))
        l = std::make_unique<TFRezListesi>();
    else if (liste == QLatin1String("iptal"))
        l = std::make_unique<TfIPTAL>();
    else if (liste == QLatin1String("cout"))
        l = std::make_unique<Tfcout>();
    else
        l = std::make_unique<TfGIDEN>();
    l->show();
    // The gestures are sent to a shown window, so the test waits until it is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(l.get()));
    SekmeSec(l->findChild<QTabBar*>(QStringLiteral("ListeSekmeleri")), nasil);
    QCOMPARE(ana.SonrakiListe, sonraki);
    // The list closes exactly when it has handed another list over.
    QCOMPARE(l->isVisible(), sonraki.isEmpty());
    KP_VERIFY_NO_UNEXPECTED(mesajlar);
}

void tst_Listeler::tumKayit() {
    KP_REQUIRE_DB(db);
    RaporOrtami o(db);
    o.tarihYaz(T);
    // A departed main guest and companion that carry the same number.
    o.satir(QStringLiteral("GIDEN"), m({{"ID", 7}, {"ADSOYADI", "Çağrı Öz"}, {"UYE", "BIREYSEL"}, {"DURUM", "G"},
                                        {"RGTAR", T.addDays(-3)}, {"RCITAR", T}, {"ODAUCTL", "0"}}), false);
    o.satir(QStringLiteral("GIDENBERABER"), m({{"ID", 7}, {"RFNO", 7}, {"ADSOYADI", "Çağrı Öz"}, {"UYE", "BIREYSEL"},
                                               {"DURUM", "G"}, {"RGTAR", T.addDays(-3)}, {"RCITAR", T}}), false);
    // An arrival on T at rate 90; with the two records below it tests status, guest type and rate.
    o.satir(QStringLiteral("REZERVAS"), m({{"ADSOYADI", "Gelen Misafir"}, {"UYE", "ACENTA"}, {"DURUM", "R"},
                                           {"RGTAR", T}, {"RCITAR", T.addDays(1)}, {"ODAUCTL", "90"}}));
    o.satir(QStringLiteral("REZERVAS"), m({{"ADSOYADI", "Iptal Eden"}, {"UYE", "ACENTA"}, {"DURUM", "I"},
                                           {"RGTAR", T}, {"RCITAR", T.addDays(1)}}));
    o.satir(QStringLiteral("REZERVAS"), m({{"ADSOYADI", "Tipsiz"}, {"DURUM", "C"}, {"RGTAR", T}, {"RCITAR", T.addDays(2)},
                                           {"ODAUCTL", "0"}}));
    // A stay at a negative rate: the night posts it like any other, so the tax office's list
    // shows it.
    o.satir(QStringLiteral("REZERVAS"), m({{"ADSOYADI", "Eksi Ücret"}, {"UYE", "BIREYSEL"}, {"DURUM", "C"}, {"RGTAR", T},
                                           {"RCITAR", T.addDays(2)}, {"ODAUCTL", "-50"}}));
    kp::ui::ScriptedMessages mesajlar;
    TFTumKayitLis f;
    // The range opens on the program date and ends one day later.
    QCOMPARE(f.dtbas->date(), T);
    QCOMPARE(f.dtson->date(), T.addDays(1));
    f.TarihArasi();
    // The cancelled record and the departed ones are left out; the zero-rate stay without a guest
    // type is listed.
    QCOMPARE(degerler(f.EQ, QStringLiteral("ADSOYADI")), (QSet<QString>{"Gelen Misafir", "Tipsiz", "Eksi Ücret"}));
    // "Maliye" keeps rates other than zero: Tipsiz at 0 goes, and "Eksi Ücret" at -50 stays.
    f.findChild<QPushButton*>(QStringLiteral("BtnMaliye"))->click();
    QCOMPARE(degerler(f.EQ, QStringLiteral("ADSOYADI")), (QSet<QString>{"Gelen Misafir", "Eksi Ücret"}));
    // The condition stands in the rate's filter-row box while it is in force; emptying that box
    // removes it alone, a name typed beside it stays.
    auto kutu = [&f](const char* alan) {
        return f.grid->view()->horizontalHeader()->findChild<QLineEdit*>(
            QStringLiteral("FiltreSatiri%1").arg(f.grid->columnOf(QString::fromLatin1(alan))));
    };
    QVERIFY(kutu("ODAUCTL") && kutu("ADSOYADI"));
    QCOMPARE(kutu("ODAUCTL")->text(), QStringLiteral("<> 0,00"));
    QVERIFY(!f.grid->findChild<QWidget*>(QStringLiteral("GridConditionBar"))->isHidden());
    QCOMPARE(f.grid->findChild<QLabel*>(QStringLiteral("GridConditionText"))->text(),
             QStringLiteral("Filtre: ODAUCTL <> 0,00"));
    // "i" is inside "Gelen Misafir" and "Eksi Ücret", so adding it keeps the same two rows.
    QTest::keyClicks(kutu("ADSOYADI"), QStringLiteral("i"));
    QCOMPARE(degerler(f.EQ, QStringLiteral("ADSOYADI")), (QSet<QString>{"Gelen Misafir", "Eksi Ücret"}));
    // The typed name condition and the rate condition are joined with "ve", the name first.
    QCOMPARE(f.grid->filterText(), QStringLiteral("ADSOYADI içinde \"i\" ve ODAUCTL <> 0,00"));
    kutu("ODAUCTL")->selectAll();
    QTest::keyClick(kutu("ODAUCTL"), Qt::Key_Backspace);
    // With the rate box emptied only the name condition remains, and Tipsiz, which holds an "i",
    // comes back.
    QCOMPARE(degerler(f.EQ, QStringLiteral("ADSOYADI")), (QSet<QString>{"Gelen Misafir", "Tipsiz", "Eksi Ücret"}));
    QCOMPARE(f.grid->filterText(), QStringLiteral("ADSOYADI içinde \"i\""));
    QCOMPARE(kutu("ADSOYADI")->text(), QStringLiteral("i"));
    QVERIFY(f.grid->findChild<QWidget*>(QStringLiteral("GridConditionBar"))->isHidden());
    // The printout names the condition; the grid's "Filtreyi Temizle" lets it go.
    f.findChild<QPushButton*>(QStringLiteral("BtnMaliye"))->click();
    QCOMPARE(degerler(f.EQ, QStringLiteral("ADSOYADI")), (QSet<QString>{"Gelen Misafir", "Eksi Ücret"}));
    QCOMPARE(f.grid->filterText(), QStringLiteral("ODAUCTL <> 0,00"));
    // The menu is built for the rate column and deleted when the pointer goes out of scope.
    std::unique_ptr<QMenu> menu(f.grid->createContextMenu(f.grid->columnOf(QStringLiteral("ODAUCTL")), &f));
    QAction* temizle = nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == QLatin1String("Filtreyi Temizle"))
            temizle = a;
    // The clear action must exist and be enabled while a condition is in force.
    QVERIFY(temizle && temizle->isEnabled());
    temizle->trigger();
    QCOMPARE(f.grid->filterText(), QString());
    QCOMPARE(kutu("ODAUCTL")->text(), QString());
    QCOMPARE(degerler(f.EQ, QStringLiteral("ADSOYADI")), (QSet<QString>{"Gelen Misafir", "Tipsiz", "Eksi Ücret"}));

    // adi is typed in Edit1, uye in Edit2, and adlar is the set of names IsimAra must list.
    struct Arama {
        const char* adi;
        const char* uye;
        QSet<QString> adlar;
    };
    // Çağrı Öz stands for both the main guest and the companion, since the set merges equal names;
    // the cancelled "Iptal Eden" is found by name even though the date range leaves it out.
    const Arama aramalar[] = {{"", "", {"Çağrı Öz", "Gelen Misafir", "Iptal Eden", "Eksi Ücret"}},   // no guest type: left out
                              {"çağ", "", {"Çağrı Öz"}},
                              {"ÇAĞRI", "BIR", {"Çağrı Öz"}},
                              {"IPTAL", "", {"Iptal Eden"}},
                              {"%", "", {}},
                              {"gelen'", "", {}}};
    // Clears the grid filter left from above, so the name searches are not narrowed by it.
    f.grid->clearFilter();
    for (const Arama& a : aramalar) {
        f.Edit1->setText(QString::fromUtf8(a.adi));
        f.Edit2->setText(QString::fromUtf8(a.uye));
        f.IsimAra();
        QSet<QString> beklenen;
        for (const QString& ad : a.adlar)
            beklenen.insert(ad);
        QCOMPARE(degerler(f.EQ, QStringLiteral("ADSOYADI")), beklenen);
    }
    f.Edit1->setText(QStringLiteral("çağ"));
    f.IsimAra();
    // The search for "çağ" lists two records with different IDNO values, one for the main guest
    // and one for the companion, though both carry ID 7.
    QCOMPARE(degerler(f.EQ, QStringLiteral("IDNO")), (QSet<QString>{"75", "78"}));
    f.TumListe();
    QVERIFY(degerler(f.EQ, QStringLiteral("IDNO")).contains(QStringLiteral("79")));
    QVERIFY(degerler(f.EQ, QStringLiteral("IDNO")).contains(QStringLiteral("710")));
    // Only the fixed orders; anything else is the arrival order.
    QVERIFY(TumKayitSql(TumKayitArama::Tum, QStringLiteral("adsoyadi")).endsWith(QStringLiteral("ORDER BY ADSOYADI")));
    // Text outside the fixed orders, here one carrying a second statement, is not appended; the
    // order falls back to RGTAR.
    QVERIFY(TumKayitSql(TumKayitArama::Tum, QStringLiteral("ID; DELETE FROM GIDEN")).endsWith(QStringLiteral("ORDER BY RGTAR")));
    // The name search has no row limit: 1 600 past guests of one name are all listed.
    const QString gun = db.conn().dialect().addDays(QStringLiteral(":D"), QStringLiteral("X"));
    // IDs 100 to 1699 give 1600 guests named 'Yılmaz Toplu', more than the 1500 that cap the
    // departed list's search.
    db.conn().exec(QStringLiteral("INSERT INTO GIDEN (ID, ADSOYADI, UYE, RGTAR, RCITAR, DURUM) WITH RECURSIVE N(X) AS"
                                  " (SELECT 100 UNION ALL SELECT X + 1 FROM N WHERE X < 1699)"
                                  " SELECT X, 'Yılmaz Toplu', 'BIREYSEL', %1, %1, 'G' FROM N").arg(gun),
                   {{QStringLiteral("D"), T}});
    f.Edit1->setText(QStringLiteral("yılmaz"));
    // Clears any guest type left in Edit2, so only the name limits the search.
    f.Edit2->clear();
    f.IsimAra();
    // All 1600 are listed, so this search has no cap.
    QCOMPARE(f.EQ.recordCount(), 1600);
    KP_VERIFY_NO_UNEXPECTED(mesajlar);
}

void tst_Listeler::odaDegisim() {
    KP_REQUIRE_DB(db);
    RaporOrtami o(db);
    o.tarihYaz(T);
    // Three room changes, on T, T+1 and T+2.
    for (int i = 0; i < 3; ++i)
        o.satir(QStringLiteral("ODADEGIS"), m({{"TARIH", T.addDays(i)}, {"ESKIODA", "101"}, {"YENIODA", "102"},
                                               {"MNO", i}}));
    kp::ui::ScriptedMessages mesajlar;
    TFOdaDegisRapor f;
    // Opening the form does not load the dataset.
    QVERIFY(!DMSTOK->QODADEGIS.isOpen());
    QCOMPARE(f.DBAS->date(), T);
    f.TarihAraligi();
    // The default range keeps only the change made on T.
    QCOMPARE(DMSTOK->QODADEGIS.recordCount(), 1);
    QVERIFY(f.grid()->filterText().contains(QStringLiteral("10.03.2026")));
    f.grid()->clearFilter();
    // Clearing the grid filter does not widen the result, so the range stays in force after the
    // filter is cleared.
    QCOMPARE(DMSTOK->QODADEGIS.recordCount(), 1);
    f.DBAS->setDate(T.addDays(2));
    f.DSON->setDate(T);
    // A start after the end selects nothing, and no message is shown.
    f.TarihAraligi();
    QCOMPARE(DMSTOK->QODADEGIS.recordCount(), 0);
    f.TumListe();
    QCOMPARE(DMSTOK->QODADEGIS.recordCount(), 3);
    // The full list also drops the range from the filter text.
    QVERIFY(f.grid()->filterText().isEmpty());
    KP_VERIFY_NO_UNEXPECTED(mesajlar);
}

namespace {
// Renders the shipped template and writes its PDF; the page texts.
QStringList yazdir(const QString& sablon, const RaporIstegi& istek, const QString& pdf) {
    kp::report::Document doc;
    // A template that cannot be prepared gives an empty list, which the callers check for.
    if (!RaporHazirla(sablon, istek, doc))
        return {};
    // A PDF that fails to write, or that is under 1000 bytes, also gives an empty list.
    if (!doc.writePdf(pdf) || QFileInfo(pdf).size() < 1000)
        return {};
    return doc.pageTexts();
}
} // namespace

void tst_Listeler::ek19() {
    KP_REQUIRE_DB(db);
    RaporOrtami o(db);
    o.tarihYaz(T);
    // The cash department whose name the cash section prints as "Nakit Kasa".
    o.satir(QStringLiteral("DEPART"), m({{"KODU", "KASA"}, {"ADI", "Nakit Kasa"}, {"TUR", "A"}, {"ISLEMTURU", 3}}));
    // The returned id ties the companion (RFNO), the folio lines (FOLYONO) and the e-invoice
    // (MKODU) to this stay.
    const qint64 ali = o.satir(QStringLiteral("REZERVAS"),
                               m({{"ADSOYADI", "Ali Veli"}, {"ODANO", "101"}, {"DURUM", "C"}, {"RGTAR", T.addDays(-1)},
                                  {"RCITAR", T.addDays(2)}, {"KKKALACAK", 2}, {"ODAUCTL", "150"},
                                  {"TCKIMLIK", "10000000146"}}));
    o.satir(QStringLiteral("BERABER"), m({{"RFNO", ali}, {"ADSOYADI", "Ayşe Veli"}, {"ODANO", "101"}, {"DURUM", "C"},
                                          {"RGTAR", T.addDays(-1)}, {"RCITAR", T.addDays(2)}, {"KIMSERINO", "U123"}}));
    o.satir(QStringLiteral("REZERVAS"), m({{"ADSOYADI", "Zeynep Kaya"}, {"ODANO", "102"}, {"DURUM", "R"}, {"RGTAR", T},
                                           {"RCITAR", T.addDays(1)}, {"KKKALACAK", 1}, {"ODAUCTL", "100"}}));
    // Leaves on T after arriving three days earlier; the list of the day does not show it.
    o.satir(QStringLiteral("REZERVAS"), m({{"ADSOYADI", "Dünkü"}, {"ODANO", "103"}, {"DURUM", "C"},
                                           {"RGTAR", T.addDays(-3)}, {"RCITAR", T}}));
    const QDateTime sabah(T, QTime(9, 0)), ogle(T, QTime(12, 0));
    // The noon posting is inserted before the morning one, so the first row checked at 445 shows
    // that lines are ordered by time, not by insertion.
    o.satir(QStringLiteral("FOLYOISL"), m({{"FOLYONO", ali}, {"TARIH", T}, {"SAAT", ogle}, {"DEPT", "KASA"}, {"BORC", "-70"}}));
    o.satir(QStringLiteral("FOLYOISL"), m({{"FOLYONO", ali}, {"TARIH", T}, {"SAAT", sabah}, {"DEPT", "KASA"}, {"BORC", "-30"}}));
    o.satir(QStringLiteral("EFATURA"), m({{"FaturaTarih", T}, {"FaturaNo", "KST2026000001"}, {"AYIR", "M"},
                                          {"MKODU", QString::number(ali)}, {"GenelToplam", "450"}, {"Unvan", "Ali Veli"}}));

    kp::ui::ScriptedMessages mesajlar;
    TFTumEk19 f;
    f.TarihArasi();
    QCOMPARE(degerler(f.EQ, QStringLiteral("ADSOYADI")), (QSet<QString>{"Ali Veli", "Ayşe Veli", "Zeynep Kaya"}));
    QVERIFY(f.EQ.locate(QStringLiteral("ADSOYADI"), QStringLiteral("Ali Veli")));
    f.YazdirmaHazirla();
    QCOMPARE(f.tFolyoIsl2.recordCount(), 2);
    f.tFolyoIsl2.first();
    QCOMPARE(f.tFolyoIsl2.field(QStringLiteral("BORC")).asPara().toString(2), QStringLiteral("-30,00"));
    QCOMPARE(f.Qtoplam.recordCount(), 1);
    // The cash total is -70 plus -30.
    QCOMPARE(f.Qtoplam.field(QStringLiteral("TUTAR")).asPara().toString(2), QStringLiteral("-100,00"));
    QCOMPARE(f.qEfatura.recordCount(), 1);
    QCOMPARE(f.Qberaber.recordCount(), 1);
    // The printed list: main guests numbered, the companion under its guest, totals, pages.
    QStringList sayfalar = yazdir(QStringLiteral("229.fr3"), f.YazdirmaIstegi(), db.tempPath() + QStringLiteral("/ek19.pdf"));
    QVERIFY(!sayfalar.isEmpty());
    const QString metin = sayfalar.join(QLatin1Char('\n'));
    // The companion is printed after her main guest, and before the next stay.
    QVERIFY(metin.indexOf(QStringLiteral("Ali Veli")) < metin.indexOf(QStringLiteral("Ayşe Veli")));
    QVERIFY(metin.indexOf(QStringLiteral("Ayşe Veli")) < metin.indexOf(QStringLiteral("Zeynep Kaya")));
    // "3 ad" counts Ali Veli, Ayşe Veli and Zeynep Kaya; "250,00" is the rates 150 and 100 added;
    // the page count after "Sayfa 1 / " is not checked.
    for (const char* p : {"EK-19 GÜNLÜK MÜŞTERİ LİSTESİ", "10.03.2026", "10000000146", "U123",
                          "Toplam: 3 ad (konaklayanlar ve beraber kalanlar)", "250,00", "Nakit Kasa", "-100,00", "Kasa Toplamı", "KST2026000001", "450,00", "İmza", "Sayfa 1 / "})
        QVERIFY2(metin.simplified().contains(QString::fromUtf8(p)), p);

    // A day without movements: empty day datasets, the list unaffected.
    f.dtbas->setDate(T.addDays(1));
    // A range of T+1 to T+2 holds no folio lines and no departures.
    f.DTSON->setDate(T.addDays(2));
    f.TarihArasi();
    f.YazdirmaHazirla();
    QCOMPARE(f.Qtoplam.recordCount(), 0);
    QCOMPARE(f.QEkBuGunCik.recordCount(), 0);
    // The stay list still holds two rows.
    QCOMPARE(f.EQ.recordCount(), 2);
    sayfalar = yazdir(QStringLiteral("229.fr3"), f.YazdirmaIstegi(), db.tempPath() + QStringLiteral("/ek19b.pdf"));
    // An empty cash section prints this sentence instead of rows.
    QVERIFY(sayfalar.join(QLatin1Char('\n')).contains(QStringLiteral("Bu gün kasa hareketi yok.")));
    KP_VERIFY_NO_UNEXPECTED(mesajlar);
}

void tst_Listeler::maliye() {
    KP_REQUIRE_DB(db);
    RaporOrtami o(db);
    o.tarihYaz(T);
    const qint64 ali = o.satir(QStringLiteral("REZERVAS"),
                               m({{"ADSOYADI", "Ali Veli"}, {"UYE", "ACENTA"}, {"ODANO", "101"}, {"DURUM", "C"},
                                  {"RGTAR", T.addDays(-1)}, {"RCITAR", T.addDays(2)}, {"KKKALACAK", 2},
                                  {"ODAUCTL", "150"}}));
    // the companion's own rate is printed on her line but is no part of the stays' rate total
    o.satir(QStringLiteral("BERABER"), m({{"RFNO", ali}, {"ADSOYADI", "Ayşe Veli"}, {"ODANO", "101"}, {"DURUM", "C"},
                                          {"RGTAR", T.addDays(-1)}, {"RCITAR", T.addDays(2)}, {"ODAUCTL", "40"}}));
    // a family of four in one record: records and persons differ
    o.satir(QStringLiteral("REZERVAS"), m({{"ADSOYADI", "Can Demir"}, {"UYE", "BIREYSEL"}, {"ODANO", "102"},
                                           {"DURUM", "C"}, {"RGTAR", T}, {"RCITAR", T.addDays(1)}, {"KKKALACAK", 4},
                                           {"ODAUCTL", "100"}}));
    o.satir(QStringLiteral("REZERVAS"), m({{"ADSOYADI", "Giden Misafir"}, {"UYE", "ACENTA"}, {"ODANO", "103"},
                                           {"DURUM", "G"}, {"RGTAR", T.addDays(-2)}, {"RCITAR", T}}));
    // The form reads in-house stays from QREZ, opened here on DURUM='C' sorted by room; "Giden
    // Misafir" has status G and is left out.
    DMSTOK->TabloAc(DMSTOK->QREZ, QStringLiteral("REZERVAS"), QStringLiteral("DURUM='C'"), QStringLiteral("ODANO ASC"));
    DMSTOK->TabloAc(DMSTOK->QYBERE, QStringLiteral("BERABER"), QStringLiteral("DURUM='C'"), QStringLiteral("ODANO ASC"));
    kp::ui::ScriptedMessages mesajlar;
    TFMaliye f;
    // Only the two stays with status C, Ali Veli and Can Demir.
    QCOMPARE(DMSTOK->QREZ.recordCount(), 2);
    QString metin = yazdir(QStringLiteral("241.fr3"), f.YazdirmaIstegi(), db.tempPath() + QStringLiteral("/m1.pdf"))
                        .join(QLatin1Char('\n'));
    // the totals count what the grid's footer counts: the two stays, their 6 persons, their 250,00
    for (const char* p : {"Ali Veli", "Ayşe Veli", "Can Demir", "40,00", "Konaklama toplamı: 2 konaklama, 6 kişi 6 250,00",
                          "Listede 3 ad var", "Sayfa 1 / 1"})
        QVERIFY2(metin.simplified().contains(QString::fromUtf8(p)), qPrintable(QString::fromUtf8(p) + QLatin1Char('\n') + metin));
    // 290,00 would be 250 plus the companion's 40, which must stay out of the total.
    QVERIFY(!metin.contains(QStringLiteral("290,00")));
    QVERIFY(!metin.contains(QStringLiteral("Giden Misafir")));
    // Filtered to one guest type: only those guests (and their companions), the filter named.
    f.grid->setColumnFilter(QStringLiteral("UYE"), QStringLiteral("acenta"));
    metin = yazdir(QStringLiteral("241.fr3"), f.YazdirmaIstegi(), db.tempPath() + QStringLiteral("/m2.pdf"))
                .join(QLatin1Char('\n'));
    QVERIFY(metin.contains(QStringLiteral("Ayşe Veli")));
    QVERIFY(!metin.contains(QStringLiteral("Can Demir")));
    // One stay, its 2 persons and its 150,00 rate.
    QVERIFY2(metin.simplified().contains(QStringLiteral("Konaklama toplamı: 1 konaklama, 2 kişi 2 150,00")), qPrintable(metin));
    QVERIFY(metin.contains(QStringLiteral("Süzgeç")));
    // The printout names the filter with the text that was typed.
    QVERIFY(metin.contains(QStringLiteral("acenta")));
    KP_VERIFY_NO_UNEXPECTED(mesajlar);
}

// Builds the application object and runs every slot of tst_Listeler.
QTEST_MAIN(tst_Listeler)
#include "tst_listeler.moc"
