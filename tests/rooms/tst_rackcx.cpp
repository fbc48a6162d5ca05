// The rack and monthly chart windows offscreen: build on show, the refresh timer's interval and
// its pause under a message, the double-click on a line, tabs and filters, the filter box and
// the navigator, the chart's pop-up.
#include "tests/fixtures/testdb.h"
#include "tests/rooms/otel_fixture.h"
#include "tests/fixtures/secici_onizleme.h"

#include "platform/sys/paths.h"
#include "platform/ui/messages.h"
#include "platform/ui/scripted_messages.h"
#include "rooms/rackcx.h"
#include "rooms/yeniaylikoda.h"
#include "hotel/yardimci.h"

#include <QAction>
#include <QFrame>
#include "platform/ui/typed_boxes.h"
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

namespace {

// Rooms 101, 102 and 201, Ali and his companion in 101 since the day before the program date
// (the fixture's date, or `gun` when given).
struct Pencere {
    explicit Pencere(kp::test::TestDb& db, const QDate& gun = {}) : o(db) {
        kp::sys::Paths::setProgramFolder(db.tempPath());
        if (gun.isValid())
            o.tarihYaz(gun);
        db.conn().exec(QStringLiteral("INSERT INTO ODATIPI (OTIPNO) VALUES ('DBL')"));
        db.conn().exec(QStringLiteral("INSERT INTO ODATIPI (OTIPNO) VALUES ('STD')"));
        OtelOrtami::Oda a;
        for (const char* n : {"101", "102", "201"}) {
            a.no = QString::fromLatin1(n);
            a.tip = a.no.startsWith(QLatin1Char('2')) ? QStringLiteral("DBL") : QStringLiteral("STD");
            o.oda(a);
        }
        OtelOrtami::Rez r;
        r.ad = QStringLiteral("Ali Kalan");
        r.oda = QStringLiteral("101");
        r.giris = o.bugun.addDays(-1);
        r.cikis = o.bugun.addDays(2);
        ali = o.rez(r);
        o.beraber(ali, QStringLiteral("Ayşe Eş"), QStringLiteral("101"), QStringLiteral("C"), r.giris, r.cikis);
    }
    OtelOrtami o;
    qint64 ali = 0;
};

// A command of the rack's menu bar or one of its menus, by caption.
QAction* komut(TFRackCX& f, const QString& baslik) {
    for (QAction* a : f.Menu->findChildren<QAction*>())
        if (a->text() == baslik)
            return a;
    return nullptr;
}

// Clicks the tab of that caption as the user does.
void sekmeyeTikla(TFRackCX& f, const QString& baslik) {
    for (int i = 0; i < f.Tab->count(); ++i)
        if (f.Tab->tabText(i) == baslik) {
            QTest::mouseClick(f.Tab, Qt::LeftButton, {}, f.Tab->tabRect(i).center());
            return;
        }
    QFAIL(qPrintable(QStringLiteral("no tab ") + baslik));
}

// A filter as staff set it: "e_kodu=…" or "e_adi=…" typed into the search edit, "sekme=…" a
// tab clicked, otherwise the command of the "Filtreler" menu of that caption.
void filtreUygula(TFRackCX& f, const QString& adim) {
    if (adim.startsWith(QLatin1String("e_kodu=")))
        f.e_kodu->setText(adim.mid(7));
    else if (adim.startsWith(QLatin1String("e_adi=")))
        f.e_adi->setText(adim.mid(6));
    else if (adim.startsWith(QLatin1String("sekme=")))
        sekmeyeTikla(f, adim.mid(6));
    else if (QAction* a = komut(f, adim))
        a->trigger();
    else
        QFAIL(qPrintable(QStringLiteral("no command ") + adim));
}

// The room numbers of the cards shown, in their order.
QStringList gorunenOdalar(const TFRackCX& f) {
    QStringList l;
    for (const RackKarti& k : f.Filtre->gorunenKartlar())
        l << k.ODANO;
    return l;
}

// The filter box above the cards, its text and its button.
struct FiltreKutusu {
    explicit FiltreKutusu(TFRackCX& f)
        : kutu(f.findChild<QFrame*>(QStringLiteral("FiltreKutusu"))),
          metin(f.findChild<QLabel*>(QStringLiteral("FiltreMetni"))),
          temizle(f.findChild<QToolButton*>(QStringLiteral("FiltreTemizle"))) {}
    QFrame* kutu;
    QLabel* metin;
    QToolButton* temizle;
};

QString seciliOda(const TFRackCX& f) {
    const QModelIndex i = f.Filtre->mapToSource(f.Kartlar->currentIndex());
    return i.isValid() ? f.TBL.kart(i.row()).ODANO : QString();
}

} // namespace

class tst_RackCX : public QObject {
    Q_OBJECT
private Q_SLOTS:

    void acilisVeSekmeler() {
        KP_REQUIRE_DB(db);
        Pencere p(db);
        IniYaz(QStringLiteral("YeniRack-YatakSayisi"), QStringLiteral("abc"));
        TFRackCX f;
        f.show();
        QCOMPARE(f.ayar.yatakSayisi, 5);
        QCOMPARE(f.Filtre->rowCount(), 3);
        QCOMPARE(f.Tab->count(), 3);
        QCOMPARE(f.Tab->tabText(0), QStringLiteral("Hepsi"));
        f.Tab->setCurrentIndex(1);   // DBL
        QCOMPARE(f.Filtre->rowCount(), 1);
        f.e_kodu->setText(QStringLiteral("10"));
        QCOMPARE(f.Filtre->rowCount(), 2);
        f.e_adi->setText(QStringLiteral("AYŞE"));
        QCOMPARE(f.Filtre->rowCount(), 1);
        f.e_adi->clear();
        QCOMPARE(f.Filtre->rowCount(), 3);
        QVERIFY(!f.TMROdaYenile->isActive());   // RACKYENILE "0"
    }

    void zamanlayici_data() {
        QTest::addColumn<QString>("sure");
        QTest::addColumn<int>("aralik");
        QTest::addColumn<QString>("yazilan");
        QTest::newRow("0 clamped") << "0" << 5000 << "0";
        QTest::newRow("abc keeps the interval") << "abc" << 70000 << "20";
        QTest::newRow("30") << "30" << 30000 << "30";
        QTest::newRow("too long") << "100000" << 3600000 << "100000";
    }
    void zamanlayici() {
        QFETCH(QString, sure);
        QFETCH(int, aralik);
        QFETCH(QString, yazilan);
        KP_REQUIRE_DB(db);
        Pencere p(db);
        IniYaz(QStringLiteral("RACKYENILE"), QStringLiteral("1"));
        DMSTOK->AyarYaz(QStringLiteral("HOTEL"), QStringLiteral("Rack yenileme suresi"), sure);
        TFRackCX f;
        f.show();
        QVERIFY(f.TMROdaYenile->isActive());
        QCOMPARE(f.TMROdaYenile->interval(), aralik);
        QCOMPARE(DMSTOK->AyarOku(QStringLiteral("HOTEL"), QStringLiteral("Rack yenileme suresi"), {}), yazilan);
    }

    // A tab chosen, the one already current included, builds (room 301 added meanwhile shows)
    // and lets the view filter go: "Hepsi" shows every card again, a room type tab its rooms.
    // The search edits no longer filter, so they are emptied.
    void sekmeFiltreyiBirakir_data() {
        QTest::addColumn<QString>("onceSekme");   // tab clicked before the filter; "" none
        QTest::addColumn<QString>("filtre");
        QTest::addColumn<QString>("sekme");
        QTest::addColumn<QStringList>("gorunen");
        QTest::addColumn<QString>("kutu");        // filter box text afterwards; "" hidden
        const QStringList hepsi{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("201"), QStringLiteral("301")};
        QTest::newRow("Dolu Odalar, Hepsi") << QString() << "Dolu Odalar" << "Hepsi" << hepsi << QString();
        QTest::newRow("Boş Odalar, Hepsi") << QString() << "Boş Odalar" << "Hepsi" << hepsi << QString();
        QTest::newRow("Oda No, Hepsi") << QString() << "e_kodu=20" << "Hepsi" << hepsi << QString();
        QTest::newRow("DBL, Dolu Odalar, DBL") << "DBL" << "Dolu Odalar" << "DBL" << QStringList{QStringLiteral("201")}
                                               << "OTIPNO = 'DBL'";
    }
    void sekmeFiltreyiBirakir() {
        QFETCH(QString, onceSekme);
        QFETCH(QString, filtre);
        QFETCH(QString, sekme);
        QFETCH(QStringList, gorunen);
        QFETCH(QString, kutu);
        KP_REQUIRE_DB(db);
        Pencere p(db);
        kp::ui::ScriptedMessages mesajlar;
        TFRackCX f;
        f.show();
        if (!onceSekme.isEmpty())
            sekmeyeTikla(f, onceSekme);
        filtreUygula(f, filtre);
        QVERIFY(f.Filtre->rowCount() < 3);
        p.o.oda(QStringLiteral("301"));
        sekmeyeTikla(f, sekme);
        QCOMPARE(f.Tab->tabText(f.Tab->currentIndex()), sekme);
        QCOMPARE(gorunenOdalar(f), gorunen);
        QCOMPARE(f.e_kodu->text(), QString());
        const FiltreKutusu k(f);
        QVERIFY(k.kutu && k.metin);
        QCOMPARE(k.kutu->isVisible(), !kutu.isEmpty());
        QCOMPARE(k.metin->text(), kutu);
        KP_VERIFY_NO_UNEXPECTED(mesajlar);
    }

    // The filter box names the view filter in force, also after "Yenile", and its button lets
    // it go: every card, the search edits empty, "Hepsi" the tab.
    void filtreKutusu_data() {
        QTest::addColumn<QString>("filtre");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QStringList>("gorunen");
        QTest::newRow("Dolu Odalar") << "Dolu Odalar" << "DURUM = 'DOLU'" << QStringList{QStringLiteral("101")};
        QTest::newRow("Kirli Odalar") << "Kirli Odalar" << "KIRLI = 'Kirli'" << QStringList{QStringLiteral("102")};
        QTest::newRow("Oda No") << "e_kodu=10" << "ODANO LIKE '10%'" << QStringList{QStringLiteral("101"), QStringLiteral("102")};
        QTest::newRow("Adı Soyadı") << "e_adi=Ayşe" << "YATAK LIKE '%Ayşe%'" << QStringList{QStringLiteral("101")};
        QTest::newRow("oda tipi sekmesi") << "sekme=DBL" << "OTIPNO = 'DBL'" << QStringList{QStringLiteral("201")};
    }
    void filtreKutusu() {
        QFETCH(QString, filtre);
        QFETCH(QString, metin);
        QFETCH(QStringList, gorunen);
        KP_REQUIRE_DB(db);
        Pencere p(db);
        db.conn().exec(QStringLiteral("UPDATE ODAOZELLIK SET TEMIZ = 'Kirli' WHERE ODANO = '102'"));
        kp::ui::ScriptedMessages mesajlar;
        TFRackCX f;
        f.show();
        const FiltreKutusu k(f);
        QVERIFY(k.kutu && k.metin && k.temizle);
        QVERIFY(!k.kutu->isVisible());
        filtreUygula(f, filtre);
        QCOMPARE(gorunenOdalar(f), gorunen);
        QCOMPARE(seciliOda(f), gorunen.first());   // a card hidden by the filter gives its place
        QVERIFY(k.kutu->isVisible());
        QCOMPARE(k.metin->text(), metin);
        komut(f, QStringLiteral("Yenile"))->trigger();
        QCOMPARE(gorunenOdalar(f), gorunen);
        QVERIFY(k.kutu->isVisible());
        QCOMPARE(k.metin->text(), metin);

        QVERIFY(k.temizle->focusPolicy() & Qt::TabFocus);
        QTest::mouseClick(k.temizle, Qt::LeftButton);
        QCOMPARE(gorunenOdalar(f), (QStringList{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("201")}));
        QVERIFY(!k.kutu->isVisible());
        QCOMPARE(f.Filtre->aciklama(), QString());
        QCOMPARE(f.e_kodu->text(), QString());
        QCOMPARE(f.e_adi->text(), QString());
        QCOMPARE(f.Tab->currentIndex(), 0);
        KP_VERIFY_NO_UNEXPECTED(mesajlar);
    }

    // Guard: "Yenile" builds and keeps the view filter, which then holds for the new build.
    void yenileFiltreyiKorur() {
        KP_REQUIRE_DB(db);
        Pencere p(db);
        TFRackCX f;
        f.show();
        komut(f, QStringLiteral("Dolu Odalar"))->trigger();
        QCOMPARE(gorunenOdalar(f), QStringList{QStringLiteral("101")});
        OtelOrtami::Rez r;
        r.ad = QStringLiteral("Veli Yeni");
        r.oda = QStringLiteral("201");
        r.giris = p.o.bugun;
        r.cikis = p.o.bugun.addDays(1);
        p.o.rez(r);
        komut(f, QStringLiteral("Yenile"))->trigger();
        QCOMPARE(gorunenOdalar(f), (QStringList{QStringLiteral("101"), QStringLiteral("201")}));
        QCOMPARE(f.Filtre->aciklama(), QStringLiteral("DURUM = 'DOLU'"));
    }

    // The navigator moves over the cards shown, from the keyboard as well; at either end the
    // buttons that would go further stand disabled.
    void gezgin_data() {
        QTest::addColumn<QString>("filtre");
        QTest::addColumn<QString>("baslangic");
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("son") << QString() << "101" << "NavSon" << "201";
        QTest::newRow("ilk") << QString() << "201" << "NavIlk" << "101";
        QTest::newRow("sonraki") << QString() << "101" << "NavSonraki" << "102";
        QTest::newRow("önceki") << QString() << "201" << "NavOnceki" << "102";
        QTest::newRow("Boş Odalar: ilk") << "Boş Odalar" << "201" << "NavIlk" << "102";
        QTest::newRow("Boş Odalar: son") << "Boş Odalar" << "102" << "NavSon" << "201";
    }
    void gezgin() {
        QFETCH(QString, filtre);
        QFETCH(QString, baslangic);
        QFETCH(QString, dugme);
        QFETCH(QString, beklenen);
        KP_REQUIRE_DB(db);
        Pencere p(db);
        TFRackCX f;
        f.show();
        if (!filtre.isEmpty())
            filtreUygula(f, filtre);
        const QStringList odalar = gorunenOdalar(f);
        f.Kartlar->setCurrentIndex(f.Filtre->index(int(odalar.indexOf(baslangic)), 0));
        QCOMPARE(seciliOda(f), baslangic);
        auto* b = f.findChild<QToolButton*>(dugme);
        QVERIFY(b);
        QVERIFY(b->focusPolicy() & Qt::TabFocus);
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Space);
        QCOMPARE(seciliOda(f), beklenen);
        const bool ilk = beklenen == odalar.first(), son = beklenen == odalar.last();
        for (const char* ad : {"NavIlk", "NavOnceki"})
            QCOMPARE(f.findChild<QToolButton*>(QLatin1String(ad))->isEnabled(), !ilk);
        for (const char* ad : {"NavSonraki", "NavSon"})
            QCOMPARE(f.findChild<QToolButton*>(QLatin1String(ad))->isEnabled(), !son);
    }

    // A tick builds while nothing is open above the rack, and not while a message is.
    void mesajAcikkenYenilenmez() {
        KP_REQUIRE_DB(db);
        Pencere p(db);
        IniYaz(QStringLiteral("RACKYENILE"), QStringLiteral("1"));
        TFRackCX f;
        f.show();
        p.o.oda(QStringLiteral("301"));
        {
            kp::ui::ModalScope mesaj;
            f.TMROdaYenileTimer();
            QCOMPARE(f.TBL.rowCount(), 3);
        }
        f.TMROdaYenileTimer();
        QCOMPARE(f.TBL.rowCount(), 4);
        IniYaz(QStringLiteral("RACKYENILE"), QStringLiteral("0"));
        p.o.oda(QStringLiteral("302"));
        f.TMROdaYenileTimer();
        QCOMPARE(f.TBL.rowCount(), 4);
    }

    // A companion's line opens the main booking; a booking gone opens nothing and rebuilds.
    void satirAcma() {
        KP_REQUIRE_DB(db);
        Pencere p(db);
        kp::ui::ScriptedMessages mesajlar;
        TFRackCX f;
        QList<qint64> acilan;
        f.KayitKartiAc = [&](qint64 id, const QString&) { acilan << id; };
        f.show();
        f.e_kodu->setText(QStringLiteral("101"));
        QCOMPARE(f.Filtre->rowCount(), 1);
        f.SatirAc(0, 1);
        QCOMPARE(acilan, QList<qint64>{p.ali});
        f.SatirAc(0, 3);   // an empty line
        QCOMPARE(acilan.size(), 1);
        db.conn().exec(QStringLiteral("DELETE FROM REZERVAS"));
        db.conn().exec(QStringLiteral("DELETE FROM BERABER"));
        f.SatirAc(0, 0);
        QCOMPARE(acilan.size(), 1);
        QCOMPARE(mesajlar.texts(), QStringList{QStringLiteral("Kayıt başka bir kullanıcı tarafından değiştirilmiş.")});
        QCOMPARE(f.TBL.kartlar().at(0).YATAK[0], QString());   // rebuilt
        KP_VERIFY_NO_UNEXPECTED(mesajlar);
    }

    // The chart opens on the program date, also when that is the computer's own date: "Bitiş"
    // and the printed chart's subtitle end 31 days later.
    void aylikCizelge_data() {
        QTest::addColumn<QDate>("programTarihi");
        QTest::newRow("another day") << QDate();
        QTest::newRow("today") << QDate::currentDate();
    }
    void aylikCizelge() {
        QFETCH(QDate, programTarihi);
        KP_REQUIRE_DB(db);
        Pencere p(db, programTarihi);
        ProgramIniYaz(QStringLiteral("HOTEL"), QStringLiteral("AylikListeEn"), QStringLiteral("2"));
        TFYeniAylikOda f;
        f.show();
        QCOMPARE(f.DTBAS->date(), p.o.bugun);
        QCOMPARE(f.DTBIT->date(), p.o.bugun.addDays(31));
        kp::ui::ScriptedMessages mesajlar;
        const QString basim = SeciciOnizlemesi([&] { f.BTNYAZDIR->click(); });
        const QString aralik = p.o.bugun.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" - ") +
                               p.o.bugun.addDays(31).toString(QStringLiteral("dd.MM.yyyy"));
        QVERIFY2(basim.contains(aralik), qPrintable(basim.left(400)));
        QVERIFY(mesajlar.shown().isEmpty());
        QCOMPARE(f.TBL.rowCount(), 3);
        QCOMPARE(f.GRID->columnWidth(AylikOdaModeli::IlkGun + 3), 150);
        QVERIFY(f.GRID->isVisible());
        QVERIFY(!f.PNLBEKLE->isVisible());
        // Yesterday's cell is not on the chart; today's cell of 101 shows both guests.
        QCOMPARE(f.TBL.hucre(0, AylikOdaModeli::IlkGun), QStringLiteral(".Ali Kalan .Ayşe Eş"));
        f.GRID->setCurrentIndex(f.TBL.index(0, AylikOdaModeli::IlkGun));
        QVERIFY(f.HucreMenusu());
        QVERIFY(f.KartiGoster->isVisible());
        QVERIFY(!f.YeniKonaklama->isVisible());
        f.GRID->setCurrentIndex(f.TBL.index(1, AylikOdaModeli::IlkGun));
        QVERIFY(f.HucreMenusu());
        QVERIFY(f.YeniKonaklama->isVisible());
        QVERIFY(f.YeniRezervasyon->isVisible());
        f.GRID->setCurrentIndex(f.TBL.index(1, AylikOdaModeli::IlkGun + 1));
        QVERIFY(f.HucreMenusu());
        QVERIFY(!f.YeniKonaklama->isVisible());
        QVERIFY(f.YeniRezervasyon->isVisible());
    }
};

QTEST_MAIN(tst_RackCX)
#include "tst_rackcx.moc"
