// The in-house list: the search boxes bound, the quick filters on a house with an overdue stay,
// the print of the grid's rows with their companions in house, the side panel's edits (beside
// another desk's), tonight's room charge by F3 and from the folio window opened on the list after
// another desk changed the stay, and the folio window's and the stay card's commands on their own
// stay after another desk checked it out, deleted it or renamed it out of the list's search.
#include "tests/fixtures/folyo_ortam.h"
#include "tests/fixtures/kart_kutulari.h"
#include "tests/fixtures/soru_arasinda.h"
#include "tests/fixtures/testdb.h"

#include "accounts/cikis.h"
#include "accounts/folyoaktar.h"
#include "accounts/folyoaktarpencere.h"
#include "accounts/folyoisl.h"
#include "accounts/folyoislem.h"
#include "accounts/konfolyoliste.h"
#include "hotel/acicilar.h"

#include "platform/db/dberror.h"
#include "platform/report/report.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/scripted_messages.h"
#include "platform/ui/typed_boxes.h"
#include "stays/konakberisl.h"
#include "stays/konakisl.h"
#include "stays/konakislem.h"
#include "stays/konakliste.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest/QTest>

using kp::test::kutular::BeraberGorunumu;
using kp::test::kutular::BeraberleriDene;
using kp::test::kutular::SutunMetinleri;

namespace {

QList<qint64> kimlikler(kp::db::Dataset& ds) {
    QList<qint64> l;
    for (ds.first(); !ds.eof(); ds.next())
        l << ds.value(QStringLiteral("ID")).toLongLong();
    std::sort(l.begin(), l.end());
    return l;
}

// Stays 12, 112, 1203 and 45 in house (45 overdue), 7 checked out, 8 a reservation.
void ev(FolyoOrtami& o) {
    auto kayit = [&](qint64 id, const QString& ad, const QString& oda, int girisFarki, int cikisFarki,
                     const QString& durum = QStringLiteral("C")) {
        o.c().exec(QStringLiteral("INSERT INTO REZERVAS (ID, ADSOYADI, ODANO, RGTAR, RCITAR, DURUM, CARIKODU) "
                                  "VALUES (:I, :A, :O, :G, :C, :D, :K)"),
                   {{QStringLiteral("I"), id}, {QStringLiteral("A"), ad}, {QStringLiteral("O"), oda},
                    {QStringLiteral("G"), o.gun.addDays(girisFarki)}, {QStringLiteral("C"), o.gun.addDays(cikisFarki)},
                    {QStringLiteral("D"), durum}, {QStringLiteral("K"), QStringLiteral("C") + QString::number(id)}});
    };
    kayit(12, QStringLiteral("O'Brien"), QStringLiteral("101"), -2, 0);
    kayit(112, QStringLiteral("Yüzde 100% Ltd"), QStringLiteral("102"), 0, 3);
    kayit(1203, QStringLiteral("Ba_b Can"), QStringLiteral("103"), -1, 1);
    kayit(45, QStringLiteral("ılgaz ışık"), QStringLiteral("104"), -5, -1);
    kayit(7, QStringLiteral("Gitti"), QStringLiteral("105"), -3, 0, QStringLiteral("G"));
    kayit(8, QStringLiteral("Gelecek"), QStringLiteral("106"), 1, 3, QStringLiteral("R"));
}

} // namespace

class tst_KonakListe : public QObject {
    Q_OBJECT
private Q_SLOTS:

    void arama_data() {
        QTest::addColumn<QString>("kutu");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QList<qint64>>("beklenen");
        QTest::newRow("numara parcasi") << "ARA_ID" << "12" << QList<qint64>{12, 112, 1203};
        QTest::newRow("tirnak") << "ARA_AD" << "o'b" << QList<qint64>{12};
        QTest::newRow("yuzde") << "ARA_AD" << "%" << QList<qint64>{112};
        QTest::newRow("alt cizgi") << "ARA_AD" << "a_b" << QList<qint64>{1203};
        QTest::newRow("turkce") << "ARA_AD" << "ILGAZ" << QList<qint64>{45};
        QTest::newRow("oda") << "ARA_ODANO" << "10" << QList<qint64>{12, 45, 112, 1203};
    }
    void arama() {
        QFETCH(QString, kutu);
        QFETCH(QString, metin);
        QFETCH(QList<qint64>, beklenen);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        ev(o);
        TFKonakListe f;
        f.show();
        f.findChild<QLineEdit*>(kutu)->setText(metin);
        f.KonaklamaFiltrele();
        QCOMPARE(kimlikler(o.dm->tcheckin), beklenen);
    }

    void hizliFiltre_data() {
        QTest::addColumn<QString>("giris");
        QTest::addColumn<QList<qint64>>("beklenen");
        QTest::newRow("tum") << "Tüm Liste" << QList<qint64>{12, 45, 112, 1203};
        QTest::newRow("bugun gitmeyenler") << "Bugün Gitmeyenler" << QList<qint64>{45, 112, 1203};
        QTest::newRow("bugun gelenler") << "Bu Gün Gelenler" << QList<qint64>{112};
        QTest::newRow("bugun gidecekler") << "Bu Gün Gidecekler" << QList<qint64>{12};
        QTest::newRow("yarin gidecekler") << "Yarın Gidecekler" << QList<qint64>{1203};
        QTest::newRow("tarihinden sonra gidecekler") << "Tarihinden Sonra Gidecekler" << QList<qint64>{12, 112, 1203};
    }
    void hizliFiltre() {
        QFETCH(QString, giris);
        QFETCH(QList<qint64>, beklenen);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        ev(o);
        TFKonakListe f;
        f.show();
        f.HizliFiltre(f.cxComboBox1->findText(giris));
        QCOMPARE(kimlikler(o.dm->tcheckin), beklenen);
    }

    // The print: the grid's filtered rows, each with its companions in house only.
    void yazdir() {
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        ev(o);
        o.beraber(12, QStringLiteral("0"), QStringLiteral("C"), QStringLiteral("İçerdeki Eş"));
        o.beraber(12, QStringLiteral("0"), QStringLiteral("G"), QStringLiteral("Erken Giden"));
        o.beraber(112, QStringLiteral("0"), QStringLiteral("C"), QStringLiteral("Süzülen Yakın"));
        TFKonakListe f;
        f.show();
        if (!qEnvironmentVariableIsEmpty("KESTANE_EKRAN")) {
            f.setWindowState(Qt::WindowNoState);
            f.resize(1400, 800);
            QTest::qWait(50);
            f.grab().save(qEnvironmentVariable("KESTANE_EKRAN"));
        }
        // The companions panel hides the state and draws the one who left early in teal.
        QVERIFY(o.dm->tcheckin.locate(QStringLiteral("ID"), 12));
        kp::db::Dataset& ber = o.dm->Qberaber;
        QCOMPARE(ber.recordCount(), 2);
        QVERIFY(f.BeraberGrid->view()->isColumnHidden(f.BeraberGrid->columnOf(QStringLiteral("DURUM"))));
        for (int satir = 0; satir < 2; ++satir) {
            const bool gitti = ber.value(satir, ber.fieldIndex(QStringLiteral("DURUM"))).toString() == QLatin1String("G");
            for (const char* alan : {"ADSOYADI", "ODANO", "DURUM"})
                QCOMPARE(f.BeraberGrid->model()
                             ->data(f.BeraberGrid->model()->index(satir, ber.fieldIndex(QString::fromLatin1(alan))),
                                    Qt::BackgroundRole)
                             .value<QColor>(),
                         gitti ? QColor(0, 128, 128) : QColor());
        }
        f.grid()->setColumnFilter(QStringLiteral("ADSOYADI"), QStringLiteral("brien"));
        RaporIstegi istek = f.YazdirmaIstegi();
        kp::db::Dataset& q = o.dm->QYRapor;
        QStringList satirlar;
        for (q.first(); !q.eof(); q.next())
            satirlar << q.value(QStringLiteral("X")).toString() + QLatin1Char(' ') + q.value(QStringLiteral("ADSOYADI")).toString();
        QCOMPARE(satirlar, (QStringList{QStringLiteral("K O'Brien"), QStringLiteral("B İçerdeki Eş")}));
        kp::db::Dataset ttarih(&o.c());
        ttarih.setSql(QStringLiteral("SELECT TARIH FROM PTARIH"));
        ttarih.open();
        istek.kume(QStringLiteral("TTARIH"), ttarih);
        kp::ui::ScriptedMessages m;
        kp::report::Document d;
        QVERIFY2(RaporHazirla(QStringLiteral("207.fr3"), istek, d), qPrintable(m.texts().join(QLatin1Char(' '))));
        const QString metin = d.pageTexts().join(QLatin1Char('\n'));
        QVERIFY2(metin.contains(QStringLiteral("İçerdeki Eş")) && !metin.contains(QStringLiteral("Erken Giden")) &&
                     !metin.contains(QStringLiteral("Süzülen")),
                 qPrintable(metin));
    }

    // A side-panel box is stored when left; F9's button hides with FaturaVarMi.
    void yanPanelVeToplu() {
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        ev(o);
        o.ayar(QStringLiteral("FaturaVarMi"), QStringLiteral("1"));
        TFKonakListe f;
        f.show();
        QVERIFY(!f.BTNTOPLU->isVisible());
        o.dm->tcheckin.locate(QStringLiteral("ID"), 1203);
        f.DBODANOTU->setText(QStringLiteral("Deniz tarafı, çok uzun bir not"));
        f.DBODANOTU->setModified(true);
        emit f.DBODANOTU->editingFinished();
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT ODANOTU FROM REZERVAS WHERE ID = 1203")).toString(),
                 QStringLiteral("Deniz tarafı, çok uzun bir not"));
    }

    // The panel shows a stay while another desk saves it: the other desk's column stays beside
    // the panel's (which then shows it), the panel's next edit of its own note is taken, and a
    // note typed over one the other desk changed meanwhile is refused and shows theirs.
    void yanPanelIkiMasa() {
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        ev(o);
        const std::unique_ptr<kp::db::Connection> c2 = db.newConnection();
        TDMSTOK masa2(c2.get(), c2.get());
        DMSTOK = o.dm.get();   // the window works on this desk's data module
        kp::ui::ScriptedMessages m;
        TFKonakListe f;
        f.show();
        QVERIFY(o.dm->tcheckin.locate(QStringLiteral("ID"), 1203));
        auto sutun = [](kp::db::Connection& c, const char* kolon) {
            return c.scalar(QStringLiteral("SELECT %1 FROM REZERVAS WHERE ID = 1203").arg(QLatin1String(kolon)));
        };
        // The other desk's panel, on the stay as it reads it.
        auto baskaMasa = [&](const char* kolon, const QString& deger) {
            return KonaklamaAlaniYaz(masa2, 1203, QString::fromLatin1(kolon), deger, sutun(*c2, kolon));
        };
        auto yaz = [](QLineEdit* kutu, const QString& metin) {
            kutu->setText(metin);
            kutu->setModified(true);
            emit kutu->editingFinished();
        };
        QVERIFY(baskaMasa("ODANOTU", QStringLiteral("deniz tarafı")));
        yaz(f.DBNOTE, QStringLiteral("geç çıkış"));
        QCOMPARE(sutun(o.c(), "NOTE").toString(), QStringLiteral("geç çıkış"));
        QCOMPARE(sutun(o.c(), "ODANOTU").toString(), QStringLiteral("deniz tarafı"));
        QCOMPARE(f.DBODANOTU->text(), QStringLiteral("deniz tarafı"));
        yaz(f.DBNOTE, QStringLiteral("geç çıkış, 14:00"));
        QCOMPARE(sutun(o.c(), "NOTE").toString(), QStringLiteral("geç çıkış, 14:00"));
        QVERIFY2(m.texts().isEmpty(), qPrintable(m.texts().join(QLatin1Char('|'))));
        QVERIFY(baskaMasa("NOTE", QStringLiteral("erken çıkış")));
        yaz(f.DBNOTE, QStringLiteral("bizim not"));
        QCOMPARE(m.texts(), QStringList{kp::db::ChangedRowMessage});
        QCOMPARE(sutun(o.c(), "NOTE").toString(), QStringLiteral("erken çıkış"));
        QCOMPARE(o.dm->tcheckin.value(QStringLiteral("ID")).toLongLong(), 1203);
        QCOMPARE(f.DBNOTE->text(), QStringLiteral("erken çıkış"));
    }
    // Tonight's charge, by the list's F3 and by the folio window's "Oda Ücretini Bas" opened on
    // the list, after the list read the stay and another desk changed it (before the key, or
    // while the question was up): the line carries the stay as stored then, or the charge is
    // refused and nothing is written; the list's first stay is never charged instead, not even
    // when the list's search no longer finds the stay; the windows show the rate charged or
    // refused. A companion's rate, a check-out and a delete were read fresh before too.
    void odaFiyatiBaskaMasadan_data() {
        QTest::addColumn<bool>("folyodan");
        QTest::addColumn<bool>("soruda");   // the other desk saves while the question is up
        QTest::addColumn<QString>("baskaMasa");
        QTest::addColumn<QString>("borc");   // the line posted, "" none
        QTest::addColumn<QString>("mesaj");
        const QString islendi = QStringLiteral("102 Nolu Odaya , Oda Fiyatı İşlenmiştir.");
        const QString sifir = QStringLiteral("Odanın Günlük Fiyatı 0 dır ; Lütfen Kontrol Ediniz.");
        for (const bool folyodan : {false, true}) {
            const char* komut = folyodan ? "folio button" : "list F3";
            // Each words a stay no longer in house its own way.
            const QString yok = folyodan ? QStringLiteral("Odaya Fiyat İşlenemez,Kayıt konaklamada değil")
                                         : QStringLiteral("Odaya Fiyat İşlenemez,Kayıt konaklamada değil. ");
            auto satir = [&](const char* ad) -> QTestData& { return QTest::addRow("%s, %s", komut, ad) << folyodan; };
            satir("rate") << false << "UPDATE REZERVAS SET ODAUCTL = 200 WHERE ID = :ID" << "-200" << islendi;
            // F3 tests the room amount, the folio's button the full night with the extras
            // (guard); both post the full night.
            satir(folyodan ? "rate 0, extras 30 at the question (guard)" : "rate 0, extras 30 at the question")
                << true << "UPDATE REZERVAS SET ODAUCTL = 0, ORTAKTOP = 30 WHERE ID = :ID"
                << (folyodan ? "-30" : "") << (folyodan ? islendi : sifir);
            satir("extras at the question") << true << "UPDATE REZERVAS SET ORTAKTOP = 30 WHERE ID = :ID" << "-130" << islendi;
            satir("rate 0 at the question") << true << "UPDATE REZERVAS SET ODAUCTL = 0 WHERE ID = :ID" << "" << sifir;
            satir("sale kind at the question") << true << "UPDATE REZERVAS SET SATIS = 'FCOMP' WHERE ID = :ID" << ""
                                               << QStringLiteral("Konaklama Şekli SATIŞ değil");
            satir("renamed out of the list's search, rate") << false
                << "UPDATE REZERVAS SET ADSOYADI = 'Can Demir', ODAUCTL = 200 WHERE ID = :ID" << "-200" << islendi;
            satir("companion's rate (guard)") << false << "UPDATE BERABER SET ODAUCTL = 50 WHERE RFNO = :ID" << "-150" << islendi;
            // F3's text is the list's own: no guard there.
            satir(folyodan ? "checked out at the question (guard)" : "checked out at the question")
                << true << "UPDATE REZERVAS SET DURUM = 'G' WHERE ID = :ID" << "" << yok;
            satir(folyodan ? "deleted at the question (guard)" : "deleted at the question")
                << true << "DELETE FROM REZERVAS WHERE ID = :ID" << "" << yok;
        }
    }
    void odaFiyatiBaskaMasadan() {
        QFETCH(bool, folyodan);
        QFETCH(bool, soruda);
        QFETCH(QString, baskaMasa);
        QFETCH(QString, borc);
        QFETCH(QString, mesaj);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        // The list searched by name: its first stay, 101, and the one charged, 102, with a
        // companion in house at 0.
        const qint64 ilk = o.konaklama(QStringLiteral("101"), QStringLiteral("Ali Kaya"), {}, 3, QStringLiteral("70"));
        const qint64 k = o.konaklama(QStringLiteral("102"), QStringLiteral("Can Kaya"), {}, 3, QStringLiteral("100"));
        o.beraber(k, QStringLiteral("0"));
        const std::unique_ptr<kp::db::Connection> c2 = db.newConnection();
        DMSTOK = o.dm.get();
        kp::test::SoruArasinda m;
        TFKonakListe liste;
        liste.show();
        liste.findChild<QLineEdit*>(QStringLiteral("ARA_AD"))->setText(QStringLiteral("kaya"));
        liste.KonaklamaFiltrele();
        QCOMPARE(o.dm->tcheckin.value(QStringLiteral("ID")).toLongLong(), ilk);
        QCOMPARE(kimlikler(o.dm->tcheckin), (QList<qint64>{ilk, k}));
        QVERIFY(o.dm->tcheckin.locate(QStringLiteral("ID"), k));
        std::unique_ptr<TFKonFolyoListe> folyo;
        if (folyodan) {   // opened from the list, on its row, as its command opens it
            folyo = std::make_unique<TFKonFolyoListe>(&liste);
            folyo->KipAyarla(FolyoKipi::Konaklama);
            folyo->SatirlariAc();
            folyo->oxButton3Click();
            folyo->BilgiYaz();
            folyo->show();
        }
        auto baska = [&] { c2->exec(baskaMasa, {{QStringLiteral("ID"), k}}); };
        if (soruda)
            m.is = baska;
        else
            baska();
        m.answerYes();
        if (folyodan)
            folyo->findChild<QAbstractButton*>(QStringLiteral("BTNODAUCRET"))->click();
        else
            QTest::keyClick(&liste, Qt::Key_F3);
        QVERIFY(!m.is);
        QCOMPARE(m.texts().last(), mesaj);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL WHERE FOLYONO <> :K"), {{QStringLiteral("K"), k}}), 0);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM REZERVAS WHERE AYIR = 'O' AND ID <> :K"), {{QStringLiteral("K"), k}}), 0);
        if (borc.isEmpty()) {
            QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL")), 0);
        } else {
            QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL")), 1);
            QCOMPARE(o.para(QStringLiteral("SELECT BORC FROM FOLYOISL")), P(qPrintable(borc)));
            QCOMPARE(o.c().scalar(QStringLiteral("SELECT AYIR FROM REZERVAS WHERE ID = :I"), {{QStringLiteral("I"), k}}).toString(),
                     QStringLiteral("O"));
        }
        QCOMPARE(o.dm->tcheckin.value(QStringLiteral("ID")).toLongLong(), k);
        // A stay still there shows its rate as stored: on the list's row and in the folio window.
        const QVariant kayitli = o.c().scalar(QStringLiteral("SELECT ODAUCTL FROM REZERVAS WHERE ID = :K"), {{QStringLiteral("K"), k}});
        if (kayitli.isValid()) {
            QCOMPARE(o.dm->tcheckin.field(QStringLiteral("ODAUCTL")).asPara(), kp::Para::fromVariant(kayitli));
            if (folyodan)
                QCOMPARE(folyo->findChild<QLabel*>(QStringLiteral("DBODAUCTL"))->text(),
                         kp::Para::fromVariant(kayitli).toString(2));
        }
        QVERIFY(!o.c().inTransaction());
    }

    // The folio window opened from the list by F2, on the stay the list searched by name, while
    // another desk checks that stay out, deletes it or renames it out of the search: a note,
    // "F.NoYaz", a new line (F2), a room-account transfer and F9 land on the stay or are
    // refused (the transfer off a stay no longer in house too), the header keeps the stay
    // (empty boxes under its number once it is gone), no other stay's row or folio changes,
    // and the list shows its own search's rows once the window is closed. The other desk
    // changing nothing is the guard.
    void folyoKendiKonaklamasinda_data() {
        QTest::addColumn<QString>("baskaMasa");   // "" nothing, "cikis" its check-out, else SQL
        QTest::addColumn<bool>("kaldi");          // the stay is still in house
        QTest::addColumn<bool>("var");            // the stay's row is still there
        QTest::addColumn<bool>("aramada");        // the list's search still finds it
        QTest::newRow("nothing at the other desk (guard)") << "" << true << true << true;
        QTest::newRow("checked out") << "cikis" << false << true << false;
        QTest::newRow("deleted") << "DELETE FROM REZERVAS WHERE ID = :ID" << false << false << false;
        QTest::newRow("renamed out of the search") << "UPDATE REZERVAS SET ADSOYADI = 'Can Demir' WHERE ID = :ID"
                                                   << true << true << false;
    }
    void folyoKendiKonaklamasinda() {
        QFETCH(QString, baskaMasa);
        QFETCH(bool, kaldi);
        QFETCH(bool, var);
        QFETCH(bool, aramada);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        // The list searches "kaya": 101 (its first row, settled) and 102, the folio's stay; 103
        // is in house outside the search and takes the transferred room account.
        const qint64 ilk = o.konaklama(QStringLiteral("101"), QStringLiteral("Ali Kaya"), {}, 3, QStringLiteral("70"));
        const qint64 k = o.konaklama(QStringLiteral("102"), QStringLiteral("Can Kaya"), {}, 3, QStringLiteral("100"));
        const qint64 hedef = o.konaklama(QStringLiteral("103"), QStringLiteral("Deniz Ak"), {}, 3, QStringLiteral("80"));
        o.satir(ilk, QStringLiteral("01"), QStringLiteral("-70"));
        o.satir(ilk, QStringLiteral("90"), QStringLiteral("70"));
        const qint64 odaSatiri = o.satir(k, QStringLiteral("01"), QStringLiteral("-100"));
        o.satir(k, QStringLiteral("90"), QStringLiteral("100"));
        const std::unique_ptr<kp::db::Connection> c2 = db.newConnection();
        TDMSTOK masa2(c2.get(), c2.get());
        DMSTOK = o.dm.get();
        kp::ui::ScriptedMessages m;
        TFKonakListe liste;
        liste.show();
        liste.findChild<QLineEdit*>(QStringLiteral("ARA_AD"))->setText(QStringLiteral("kaya"));
        liste.KonaklamaFiltrele();
        QVERIFY(o.dm->tcheckin.locate(QStringLiteral("ID"), k));
        const auto eskiAcici = Acicilar().konaklamaFolyosu;
        Acicilar().konaklamaFolyosu = [](QWidget* ebeveyn) { FolyoAc(ebeveyn, FolyoKipi::Konaklama); };
        TFKonFolyoListe::MetinSor = [](const QString& baslik, const QString&, const QString&) {
            return std::optional<QString>(baslik.startsWith(QLatin1String("Fatura")) ? QStringLiteral("F-77")
                                                                                  : QStringLiteral("A notu"));
        };
        // Every stay but the folio's as stored (the transfer's target without its cached
        // balance), and every line but the folio's.
        const auto digerleri = [&] {
            return o.resim({QStringLiteral("SELECT ID, ADSOYADI, DURUM, FATNO, FATKESILDI, NOTE, DEGISIKLIK, AYIR, COUTSAAT "
                                           "FROM REZERVAS WHERE ID <> %1 ORDER BY ID").arg(k),
                            QStringLiteral("SELECT * FROM FOLYOISL WHERE FOLYONO <> %1 AND ID <> %2 ORDER BY ID").arg(k).arg(odaSatiri)});
        };
        const QString once = digerleri();

        QString numara, baslik, oda;
        bool acildi = false, cikti = true;
        QTimer::singleShot(0, [&] {
            auto* f = qobject_cast<TFKonFolyoListe*>(QApplication::activeModalWidget());
            if (!f)
                return;
            acildi = true;
            if (baskaMasa == QLatin1String("cikis"))
                cikti = CikisYap(masa2, k, false).durum == CikisDurumu::Tamam;
            else if (!baskaMasa.isEmpty())
                c2->exec(baskaMasa, {{QStringLiteral("ID"), k}});
            f->NotDuzenle(QStringLiteral("NOTE"));
            f->findChild<QPushButton*>(QStringLiteral("AdvGlowButton1"))->click();
            // F2: a payment of 50, saved with F5 (closed unsaved when refused).
            QTimer::singleShot(0, [&] {
                auto* d = qobject_cast<TFFolyoIsl*>(QApplication::activeModalWidget());
                if (!d)
                    return;
                d->TXTBORC->setFocus();
                d->TXTBORC->selectAll();
                QTest::keyClicks(d->TXTBORC, QStringLiteral("50"));
                QTest::keyClick(d->TXTBORC, Qt::Key_F5);
                if (d->isVisible()) {
                    m.answerYes();
                    d->close();
                }
            });
            QTest::keyClick(f, Qt::Key_F2);
            // The room account moved to 103.
            QTimer::singleShot(0, [&] {
                auto* a = qobject_cast<TFFolyoAktar*>(QApplication::activeModalWidget());
                if (!a)
                    return;
                a->HedefYaz(hedef, QStringLiteral("103"), QStringLiteral("Deniz Ak"));
                if (kaldi)   // asked only while the stay is in house
                    m.answerYes();
                a->Aktar(true);
                a->reject();
            });
            f->FolyoHareketleriniAktarmalemi1->trigger();
            QTest::keyClick(f, Qt::Key_F9);
            numara = f->DBText23->text();
            baslik = f->PanelBilgi->text();
            oda = f->findChild<QLabel*>(QStringLiteral("DBTextODANO"))->text();
            f->close();
        });
        QTest::keyClick(&liste, Qt::Key_F2);
        Acicilar().konaklamaFolyosu = eskiAcici;
        QVERIFY(acildi);
        QVERIFY(cikti);

        QCOMPARE(numara, QString::number(k));
        QVERIFY2(baslik.startsWith(kaldi && !aramada ? QStringLiteral("Can Demir ") : QStringLiteral("Can Kaya ")),
                 qPrintable(baslik));
        QCOMPARE(oda, var ? QStringLiteral("102") : QString());
        QCOMPARE(digerleri(), once);
        QStringList beklenen;
        if (!var)
            beklenen << kp::db::DeletedRowMessage << kp::db::DeletedRowMessage;
        if (var && !kaldi)
            beklenen << OdayaIslemYapilamazMesaji
                     << QStringLiteral("Değişiklikleri kaydetmeden çıkmak istediğinize emin misiniz?");
        // A folio whose stay has left or is gone gives no lines: the transfer used to move the
        // room account off it all the same; it is refused now, before the question.
        if (kaldi)
            beklenen << AktarmaSorusu << QStringLiteral("Folyo aktarıldı") << CariBaglayinMesaji;
        else
            beklenen << kp::db::ChangedRowMessage;
        QCOMPARE(m.texts(), beklenen);
        KP_VERIFY_NO_UNEXPECTED(m);
        // What landed on the stay: the note and the number while its row is there, the line
        // while it is in house; its room account went to 103 only while it was in house.
        const auto alan = [&](const char* kolon) {
            return o.c().scalar(QStringLiteral("SELECT %1 FROM REZERVAS WHERE ID = :I").arg(QLatin1String(kolon)),
                                {{QStringLiteral("I"), k}}).toString();
        };
        QCOMPARE(alan("NOTE"), var ? QStringLiteral("A notu") : QString());
        QCOMPARE(alan("FATNO"), var ? QStringLiteral("F-77") : QString());
        QCOMPARE(alan("DURUM"), !var ? QString() : kaldi ? QStringLiteral("C") : QStringLiteral("G"));
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL WHERE FOLYONO = :K AND BORC = 50"), {{QStringLiteral("K"), k}}),
                 kaldi ? 1 : 0);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL WHERE FOLYONO = :H"), {{QStringLiteral("H"), hedef}}),
                 kaldi ? 1 : 0);
        QCOMPARE(o.say(QStringLiteral("SELECT FOLYONO FROM FOLYOISL WHERE ID = :I"), {{QStringLiteral("I"), odaSatiri}}),
                 int(kaldi ? hedef : k));
        // The list shows its own search again, not the stay alone.
        const QList<qint64> arama = aramada ? QList<qint64>{ilk, k} : QList<qint64>{ilk};
        QCOMPARE(kimlikler(o.dm->tcheckin), arama);
        QCOMPARE(liste.grid()->view()->model()->rowCount(), arama.size());
        QVERIFY(!o.c().inTransaction());
    }

    // A search, then the folio window opened from the list (F2 or F7) checks the stay out with
    // F9: the list shows every stay in house and its search boxes are empty, the account box
    // too, so they name what is listed. A check-out not confirmed leaves the search (guard).
    void cikistanSonraAramaBos_data() {
        QTest::addColumn<QString>("kutu");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<int>("tus");
        QTest::addColumn<bool>("onay");
        QTest::addColumn<QList<qint64>>("arama");   // the search's stays
        QTest::newRow("name, F2") << "ARA_AD" << "o'b" << int(Qt::Key_F2) << true << QList<qint64>{12};
        QTest::newRow("number, F7") << "ARA_ID" << "12" << int(Qt::Key_F7) << true << QList<qint64>{12, 112, 1203};
        QTest::newRow("account code, F2") << "ARA_CARIKODU" << "C12" << int(Qt::Key_F2) << true
                                          << QList<qint64>{12, 1203};
        QTest::newRow("check-out not confirmed (guard)") << "ARA_AD" << "o'b" << int(Qt::Key_F2) << false
                                                         << QList<qint64>{12};
    }
    void cikistanSonraAramaBos() {
        QFETCH(QString, kutu);
        QFETCH(QString, metin);
        QFETCH(int, tus);
        QFETCH(bool, onay);
        QFETCH(QList<qint64>, arama);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        ev(o);   // 12 leaves today with a settled folio
        DMSTOK = o.dm.get();
        kp::ui::ScriptedMessages m;
        TFKonakListe liste;
        liste.show();
        liste.findChild<QLineEdit*>(kutu)->setText(metin);
        liste.KonaklamaFiltrele();
        QCOMPARE(kimlikler(o.dm->tcheckin), arama);
        QVERIFY(o.dm->tcheckin.locate(QStringLiteral("ID"), 12));
        const auto eskiAcici = Acicilar().konaklamaFolyosu;
        Acicilar().konaklamaFolyosu = [](QWidget* ebeveyn) { FolyoAc(ebeveyn, FolyoKipi::Konaklama); };
        bool acildi = false;
        QTimer::singleShot(0, [&] {
            auto* f = qobject_cast<TFKonFolyoListe*>(QApplication::activeModalWidget());
            if (!f)
                return;
            acildi = true;
            if (onay)
                m.answerYes();
            else
                m.answerNo();
            QTest::keyClick(f, Qt::Key_F9);
            if (f->isVisible())
                f->close();
        });
        QTest::keyClick(&liste, Qt::Key(tus));
        Acicilar().konaklamaFolyosu = eskiAcici;
        QVERIFY(acildi);
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT DURUM FROM REZERVAS WHERE ID = 12")).toString(),
                 onay ? QStringLiteral("G") : QStringLiteral("C"));
        const QList<qint64> beklenen = onay ? QList<qint64>{45, 112, 1203} : arama;
        QCOMPARE(kimlikler(o.dm->tcheckin), beklenen);
        QCOMPARE(liste.grid()->view()->model()->rowCount(), beklenen.size());
        for (const char* ad : {"ARA_ID", "ARA_AD", "ARA_ODANO", "ARA_CARIKODU"})
            QCOMPARE(liste.findChild<QLineEdit*>(QString::fromLatin1(ad))->text(),
                     !onay && kutu == QLatin1String(ad) ? metin : QString());
        // A search typed afterwards searches every stay in house.
        if (onay) {
            liste.findChild<QLineEdit*>(QStringLiteral("ARA_AD"))->setText(QStringLiteral("ba_b"));
            liste.KonaklamaFiltrele();
            QCOMPARE(kimlikler(o.dm->tcheckin), QList<qint64>{1203});
        }
        QVERIFY(!o.c().inTransaction());
    }

    // The stay card opened from the list by F4, on the stay the list searched by name, while
    // another desk renames that stay out of the search: after "Fiyat Hesapla", the room change
    // (F1) or an edit saved (F8, F5) the companions grid still shows this stay's companion and a
    // double click opens that companion, the income page lists this stay's items, and once the
    // card is closed the list holds its search's rows. The other desk deleting another stay of the search, or changing nothing,
    // are the guards.
    void kartKendiKonaklamasinda_data() {
        QTest::addColumn<QString>("komut");       // "BTN_GHESAPLA", "F1" (the room change) or "F5"
        QTest::addColumn<QString>("baskaMasa");   // the other desk's write ("" nothing)
        QTest::addColumn<bool>("kendisi");        // it renames the card's stay, not the first one
        const QString adDegisir = QStringLiteral("UPDATE REZERVAS SET ADSOYADI = 'Can Demir' WHERE ID = :ID");
        const QString ilkSilinir = QStringLiteral("DELETE FROM REZERVAS WHERE ID = :ID");
        for (const char* komut : {"BTN_GHESAPLA", "F1", "F5"}) {
            const QString k = QString::fromLatin1(komut);
            QTest::addRow("%s, renamed out of the search", komut) << k << adDegisir << true;
            QTest::addRow("%s, another stay deleted (guard)", komut) << k << ilkSilinir << false;
            QTest::addRow("%s, nothing at the other desk (guard)", komut) << k << QString() << true;
        }
    }
    void kartKendiKonaklamasinda() {
        QFETCH(QString, komut);
        QFETCH(QString, baskaMasa);
        QFETCH(bool, kendisi);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        // The list searches "kaya": 101 (its first row) and 102, the card's stay, each with a
        // companion; room 103 is free for the room change.
        const qint64 ilk = o.konaklama(QStringLiteral("101"), QStringLiteral("Ali Kaya"));
        const qint64 k = o.konaklama(QStringLiteral("102"), QStringLiteral("Can Kaya"));
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET KKKALACAK = 2, KACCOCUK = 0, GRUP = 'T'"));
        o.beraber(ilk, QStringLiteral("50"), QStringLiteral("C"), QStringLiteral("Ayşe Kaya"));
        const qint64 yakin = o.beraber(k, QStringLiteral("50"), QStringLiteral("C"), QStringLiteral("Zeynep Kaya"));
        o.c().exec(QStringLiteral("UPDATE BERABER SET ODANO = '102' WHERE ID = :I"), {{QStringLiteral("I"), yakin}});
        for (const auto& [rfno, gelir] : {std::pair{ilk, "Minibar"}, std::pair{k, "Otopark"}})
            o.c().exec(QStringLiteral("INSERT INTO GELIRSATIS (RFNO, GelirAciklama, Fiyat) VALUES (:R, :G, 15)"),
                       {{QStringLiteral("R"), rfno}, {QStringLiteral("G"), QString::fromLatin1(gelir)}});
        o.oda(QStringLiteral("101"));
        o.oda(QStringLiteral("102"));
        o.oda(QStringLiteral("103"), QStringLiteral("BOŞ"));
        o.c().exec(QStringLiteral("UPDATE ODAOZELLIK SET YATAKSAY = 3"));
        const std::unique_ptr<kp::db::Connection> c2 = db.newConnection();
        kp::ui::ScriptedMessages m;
        const auto eskiSecici = TFKonakIsl::OdaSecici;
        const auto eskiNeden = TFKonakIsl::OdaDegisimNedeniSor;
        TFKonakIsl::OdaSecici = [](const OdaSecimIstegi&) { return QStringLiteral("103"); };
        TFKonakIsl::OdaDegisimNedeniSor = [] { return std::optional<QString>(QStringLiteral("Gürültü")); };
        TFKonakListe liste;
        liste.show();
        liste.findChild<QLineEdit*>(QStringLiteral("ARA_AD"))->setText(QStringLiteral("kaya"));
        liste.KonaklamaFiltrele();
        QVERIFY(o.dm->tcheckin.locate(QStringLiteral("ID"), k));

        BeraberGorunumu beraberler;   // the companions grid after the command
        QStringList gelirler;         // the income page after it
        bool acildi = false;
        QTimer::singleShot(0, [&] {
            auto* kart = qobject_cast<TFKonakIsl*>(QApplication::activeModalWidget());
            if (!kart)
                return;
            acildi = true;
            if (!baskaMasa.isEmpty())
                c2->exec(baskaMasa, {{QStringLiteral("ID"), kendisi ? k : ilk}});
            if (komut == QLatin1String("F1")) {
                kart->Odadegis1->trigger();   // "F1 Oda Değiştir"
            } else if (komut == QLatin1String("F5")) {
                kart->ui.BTNDUZELT->click();
                kart->ui.TXTTEL->setText(QStringLiteral("555"));
                kart->ui.BTNKAYDET->click();
            } else {
                kart->PageControl1->setCurrentIndex(2);
                kart->ui.BTN_GHESAPLA->click();
            }
            kart->PageControl1->setCurrentWidget(kart->GridGelir->parentWidget());
            gelirler = SutunMetinleri(*kart->GridGelir, QStringLiteral("GelirAciklama"));
            kart->PageControl1->setCurrentWidget(kart->GridBeraber);
            beraberler = BeraberleriDene(*kart->GridBeraber);
            kart->close();
        });
        QTest::keyClick(&liste, Qt::Key_F4);
        TFKonakIsl::OdaSecici = eskiSecici;
        TFKonakIsl::OdaDegisimNedeniSor = eskiNeden;
        QVERIFY(acildi);

        QCOMPARE(beraberler.adlar, QStringList{QStringLiteral("Zeynep Kaya")});
        QCOMPARE(beraberler.acilan, yakin);
        QCOMPARE(gelirler, QStringList{QStringLiteral("Otopark")});
        QCOMPARE(m.texts(), QStringList{});
        const auto kolon = [&](const char* ad) {
            return o.c().scalar(QStringLiteral("SELECT %1 FROM REZERVAS WHERE ID = :K").arg(QLatin1String(ad)),
                                {{QStringLiteral("K"), k}}).toString();
        };
        if (komut == QLatin1String("F1"))
            QCOMPARE(kolon("ODANO"), QStringLiteral("103"));
        if (komut == QLatin1String("F5"))
            QCOMPARE(kolon("TEL"), QStringLiteral("555"));
        // The list shows its own search again, not the stay alone.
        const QList<qint64> arama = baskaMasa.isEmpty() ? QList<qint64>{ilk, k} : kendisi ? QList<qint64>{ilk}
                                                                                          : QList<qint64>{k};
        QCOMPARE(kimlikler(o.dm->tcheckin), arama);
        QCOMPARE(liste.grid()->view()->model()->rowCount(), arama.size());
        QVERIFY(!o.c().inTransaction());
    }
};

QTEST_MAIN(tst_KonakListe)
#include "tst_konakliste.moc"
