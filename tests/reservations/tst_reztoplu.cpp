// Bulk entry, the forecast's figures and window, and the cancelled list's search.
#include "tests/fixtures/testdb.h"
#include "tests/fixtures/misafir_ortami.h"
#include "tests/fixtures/grafik_baskisi.h"

#include "platform/ui/scripted_messages.h"
#include "accounts/cari.h"
#include "reservations/forecast.h"
#include "reservations/forecastpencere.h"
#include "reservations/iptalliste.h"
#include "hotel/musaitlik.h"
#include "reservations/rezislem.h"
#include "reservations/rezkurallari.h"
#include "reservations/rezervaskaydet.h"
#include "reservations/reztoplugir.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGraphicsTextItem>
#include "platform/ui/typed_boxes.h"
#include <QLineEdit>
#include <QPercentBarSeries>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <QtTest/QTest>

using kp::test::MisafirOrtami;

namespace {

QVariant kolon(MisafirOrtami& o, const QString& sql, qint64 id) {
    return o.c().scalar(sql, {{QStringLiteral("I"), id}});
}

// The bulk entry's hotel: room 101 of the room type STD and a board type; "Oda Ekle" collects
// room 101.
void tekOdaliOtel(MisafirOrtami& o) {
    o.oda("101", 2, "STD");
    o.c().exec("INSERT INTO ODATIPI (OTIPNO, OTIP) VALUES ('STD', 'Standart')");
    o.c().exec("INSERT INTO PANTIPI (ACIKLAMA) VALUES ('Oda Kahvaltı')");
    TFRezTopluGir::OdaTopla = [](const OdaSecimIstegi&, QStringList* odalar, QWidget*) {
        *odalar << QStringLiteral("101");
    };
}

} // namespace

class tst_RezToplu : public QObject {
    Q_OBJECT
private Q_SLOTS:

    void toplu() {
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        kp::ui::ScriptedMessages msgs;
        o.oda("101", 2, "STD");
        o.oda("102", 2, "STD");
        o.oda("201", 3, "SUIT");
        o.c().exec("INSERT INTO KONAKTIPI (KODU) VALUES ('YETISKIN')");
        o.c().exec("INSERT INTO ODATIPI (OTIPNO, OTIP) VALUES ('STD', 'Standart')");
        o.c().exec("INSERT INTO PANTIPI (ACIKLAMA) VALUES ('Oda Kahvaltı')");
        TFRezTopluGir f;
        QCOMPARE(f.TXTRCITAR->date(), o.gun(6));
        QCOMPARE(f.TXTODAUCTL->text(), QStringLiteral("120,00"));
        // An empty list saves nothing and says so.
        f.TXTAdSoyadi->setText(QStringLiteral("Ege Turizm Grubu"));
        QVERIFY(!f.Kaydet());
        QCOMPARE(msgs.texts(), QStringList{ListedeOdaYokMesaji});

        // The nights move the departure.
        f.TXTGECE->setValue(3);
        f.GeceDegisti();
        QCOMPARE(f.TXTRCITAR->date(), o.gun(3));
        QStringList istenenler;
        TFRezTopluGir::OdaTopla = [&](const OdaSecimIstegi& i, QStringList* odalar, QWidget*) {
            istenenler << i.aciklama;
            *odalar << QStringLiteral("101") << QStringLiteral("201");
        };
        f.OdaEkle();
        QVERIFY(!f.TXTRGTAR->isEnabled());
        QCOMPARE(istenenler, QStringList{QStringLiteral("Toplu Oda Sec")});
        f.TXTKISI->setValue(2);
        o.c().exec("INSERT INTO CARILER (MKODU, UNVAN) VALUES ('ACN01', 'Ege Turizm')");
        f.TXTCARIKODU->setText(QStringLiteral("ACN01"));
        f.TXTNOTU->setText(QStringLiteral("Otuz karakterden uzun bir açıklama metni"));
        f.RGAYIR->button(1)->setChecked(true);
        msgs.clear();
        QVERIFY(f.Kaydet());
        QCOMPARE(msgs.texts(), QStringList{TopluIslendiMesaji});
        QVERIFY(f.Odalar.isEmpty());
        QVERIFY(f.TXTRGTAR->isEnabled());
        QCOMPARE(o.say("SELECT COUNT(*) FROM REZERVAS"), 2);
        const qint64 id = o.c().scalar("SELECT ID FROM REZERVAS WHERE ODANO = '201'").toLongLong();
        const QMap<QString, QString> r = kp::test::SatirMetinleri(o.c(), "REZERVAS", id);
        QCOMPARE(r.value("RODATIPNO"), QStringLiteral("SUIT"));
        QCOMPARE(r.value("NOTE"), QStringLiteral("Otuz karakterden uzun bir açıklama metni").left(30));
        QCOMPARE(r.value("ODEYEN"), QStringLiteral("ACENTA"));
        QCOMPARE(r.value("GECE"), QStringLiteral("3"));
        QCOMPARE(r.value("RCITAR"), o.gun(3).toString(Qt::ISODate));
        QCOMPARE(r.value("AYIR"), QStringLiteral("1"));
        QCOMPARE(r.value("DURUM"), QStringLiteral("R"));
        QCOMPARE(r.value("RANO"), QStringLiteral("ayse"));
        QCOMPARE(r.value("CINSAAT"), QStringLiteral("11:00"));
        QCOMPARE(kp::Para::fromVariant(kolon(o, "SELECT TOPODATL FROM REZERVAS WHERE ID = :I", id)),
                 kp::Para::fromVariant(360));
        // A second save books nothing twice.
        msgs.clear();
        QVERIFY(!f.Kaydet());
        QCOMPARE(msgs.texts(), QStringList{ListedeOdaYokMesaji});

        // A taken room rolls the whole list back; the refusal names the room.
        msgs.clear();
        o.rezervasyon("102", "R", o.gun(1), o.gun(2), 2);
        TopluRezervasyon t = f.Degerler();
        t.odalar = {QStringLiteral("101"), QStringLiteral("102")};
        t.giris = o.gun(4);
        t.cikis = o.gun(6);
        QVERIFY(TopluRezervasyonKaydet(*o.dm, t) == true);   // 101 and 102 are free from the 4th
        t.giris = o.gun(0);
        t.cikis = o.gun(2);
        t.odalar = {QStringLiteral("102"), QStringLiteral("201")};
        QVERIFY(!TopluRezervasyonKaydet(*o.dm, t));
        QCOMPARE(msgs.texts(), QStringList{QStringLiteral("Oda 102:") + YatakAzMesaji});
        QCOMPARE(o.say("SELECT COUNT(*) FROM REZERVAS"), 5);
        KP_VERIFY_NO_UNEXPECTED(msgs);
    }

    // "Cari Kodu :" is typed: a code that names no account is refused with "<code> Kodlu cari
    // bulunamadı." and books nothing, the rooms staying listed; an account's code (in any letter
    // case) bills the rooms to it, and an empty box books them for the guest.
    void topluCariKodu_data() {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("odeyen");   // ODEYEN written, "" refused
        QTest::newRow("code of no account") << "YOK99" << "";
        QTest::newRow("an account's code") << "ACN01" << "ACENTA";
        QTest::newRow("an account's code in small letters") << "acn01" << "ACENTA";
        QTest::newRow("no code") << "" << "SAHIS";
    }
    void topluCariKodu() {
        QFETCH(QString, kod);
        QFETCH(QString, odeyen);
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        kp::ui::ScriptedMessages msgs;
        tekOdaliOtel(o);
        o.c().exec("INSERT INTO CARILER (MKODU, UNVAN) VALUES ('ACN01', 'Ege Turizm')");
        TFRezTopluGir f;
        f.TXTAdSoyadi->setText(QStringLiteral("Ege Turizm Grubu"));
        f.OdaEkle();
        QTest::keyClicks(f.TXTCARIKODU, kod);
        f.BTNKAYDET->click();
        if (odeyen.isEmpty()) {
            QCOMPARE(msgs.texts(), QStringList{CariYokMesaji(kod)});
            QCOMPARE(f.Odalar, QStringList{QStringLiteral("101")});
            QCOMPARE(o.say("SELECT COUNT(*) FROM REZERVAS"), 0);
        } else {
            QCOMPARE(msgs.texts(), QStringList{TopluIslendiMesaji});
            QCOMPARE(o.c().scalar("SELECT CARIKODU FROM REZERVAS").toString(), kod);
            QCOMPARE(o.c().scalar("SELECT ODEYEN FROM REZERVAS").toString(), odeyen);
        }
        QVERIFY(!o.c().inTransaction());
    }

    // A range whose departure is its arrival (the nights box still shows 1): after the
    // empty-list refusal it is refused with the card's text, the rooms stay listed and nothing
    // is booked.
    void topluAyniGun() {
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        kp::ui::ScriptedMessages msgs;
        tekOdaliOtel(o);
        TFRezTopluGir f;
        f.TXTAdSoyadi->setText(QStringLiteral("Ege Turizm Grubu"));
        f.TXTRCITAR->setDate(f.TXTRGTAR->date());
        QVERIFY(f.CikisTarihiKontrol());
        QCOMPARE(f.TXTGECE->value(), 1);
        QVERIFY(!f.Kaydet());
        QCOMPARE(msgs.texts(), QStringList{ListedeOdaYokMesaji});
        f.OdaEkle();
        msgs.clear();
        QVERIFY(!f.Kaydet());
        QCOMPARE(msgs.texts(), QStringList{AyniGunMesaji});
        QCOMPARE(f.Odalar, QStringList{QStringLiteral("101")});
        QCOMPARE(o.say("SELECT COUNT(*) FROM REZERVAS"), 0);
    }

    // An arrival after the departure leaves no night: the save refuses it with the card's
    // text and books no room of the list (it stored a negative GECE and TOPODATL).
    void topluTersAralik_data() {
        QTest::addColumn<int>("giris");   // days after the program date
        QTest::addColumn<int>("cikis");
        QTest::newRow("a day reversed") << 3 << 2;
        QTest::newRow("a month reversed") << 40 << 9;
        QTest::newRow("forward range (guard)") << 2 << 3;
    }
    void topluTersAralik() {
        QFETCH(int, giris);
        QFETCH(int, cikis);
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        kp::ui::ScriptedMessages msgs;
        o.oda("101", 2, "STD");
        o.oda("102", 2, "STD");
        TopluRezervasyon t;
        t.giris = o.gun(giris);
        t.cikis = o.gun(cikis);
        t.adSoyadi = QStringLiteral("Ege Turizm Grubu");
        t.panTipi = QStringLiteral("Oda Kahvaltı");
        t.ucret = kp::Para::fromVariant(100);
        t.odalar = {QStringLiteral("101"), QStringLiteral("102")};
        const bool kaydeder = giris < cikis;
        QCOMPARE(TopluRezervasyonKaydet(*o.dm, t), kaydeder);
        KP_VERIFY_NO_UNEXPECTED(msgs);
        if (!kaydeder) {
            QCOMPARE(msgs.texts(), QStringList{KacGeceMesaji});
            QCOMPARE(o.say("SELECT COUNT(*) FROM REZERVAS"), 0);
            return;
        }
        QVERIFY(msgs.texts().isEmpty());
        QCOMPARE(o.say("SELECT COUNT(*) FROM REZERVAS WHERE GECE = 1 AND TOPODATL = 100"), 2);
    }

    // Bulk entry and a card save from another workstation want a room's last bed: whichever
    // commits first keeps it, the other is refused with the picker's text.
    void topluVeKart_data() {
        QTest::addColumn<bool>("kartOnce");
        QTest::newRow("card first") << true;
        QTest::newRow("bulk first") << false;
    }
    void topluVeKart() {
        QFETCH(bool, kartOnce);
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        kp::ui::ScriptedMessages msgs;
        o.oda("301", 1);
        auto ikinci = db.newConnection();
        TDMSTOK kartMasasi(ikinci.get(), ikinci.get());
        TopluRezervasyon t;
        t.giris = o.gun(0);
        t.cikis = o.gun(2);
        t.adSoyadi = QStringLiteral("Grup");
        t.panTipi = QStringLiteral("Oda Kahvaltı");
        t.odalar = {QStringLiteral("301")};
        RezervasKaydetAyari a;
        a.cakismaSor = false;
        a.tcheckinKonumla = false;
        a.bakiyeYenile = false;
        const RezervasDegerleri kart{{"ADSOYADI", QStringLiteral("Kart")}, {"ODANO", QStringLiteral("301")},
                                     {"RGTAR", o.gun(1)}, {"RCITAR", o.gun(3)}, {"GECE", 2}, {"KKKALACAK", 1}};
        if (kartOnce) {
            QVERIFY(RezervasKaydet(kartMasasi, 0, kart, a) > 0);
            QVERIFY(!TopluRezervasyonKaydet(*o.dm, t));
            QCOMPARE(msgs.texts(), QStringList{QStringLiteral("Oda 301:") + YatakAzMesaji});
        } else {
            QVERIFY(TopluRezervasyonKaydet(*o.dm, t));
            QCOMPARE(RezervasKaydet(kartMasasi, 0, kart, a), 0);
            QCOMPARE(msgs.texts(), QStringList{YatakAzMesaji});
        }
        QCOMPARE(o.say("SELECT COUNT(*) FROM REZERVAS"), 1);
    }

    void yuzde() {
        QCOMPARE(OdaYuzdesi(7, 20), 35);
        QCOMPARE(OdaYuzdesi(1, 8), 13);     // 12.5 up
        QCOMPARE(OdaYuzdesi(1, 3), 33);
        QCOMPARE(OdaYuzdesi(2, 3), 67);
        QCOMPARE(OdaYuzdesi(5, 0), 0);
        QCOMPARE(ForecastGunSayisi(QDate(2026, 3, 10), QDate(2026, 3, 12)), 3);
        QCOMPARE(ForecastGunSayisi(QDate(2026, 3, 12), QDate(2026, 3, 10)), 3);
        QCOMPARE(ForecastSonGunDuzelt(QDate(2026, 3, 1), QDate(2026, 4, 1)), QDate(2026, 4, 1));
        QCOMPARE(ForecastSonGunDuzelt(QDate(2026, 3, 1), QDate(2026, 3, 31)), QDate(2026, 3, 31));
        QCOMPARE(ForecastSonGunDuzelt(QDate(2026, 3, 1), QDate(2026, 4, 5)), QDate(2026, 4, 1));
        QCOMPARE(ForecastAyAraligi(2028, 2), qMakePair(QDate(2028, 2, 1), QDate(2028, 2, 29)));
        QCOMPARE(ForecastAyAraligi(2027, 2), qMakePair(QDate(2027, 2, 1), QDate(2027, 2, 28)));
    }

    void forecast() {
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        const QDate g10(2026, 3, 10);
        ForecastIstegi istek{g10, g10.addDays(3), {}, {}, false};
        // No rooms at all: nothing to divide by.
        QCOMPARE(ForecastHesapla(o.c(), istek).first().ODAYUZDE, 0);
        for (int i = 1; i <= 20; ++i)
            o.oda(QString::number(100 + i), 2, i <= 10 ? "STD" : "SUIT");
        // The 10th to the 12th: the nights of the 10th and 11th.
        const qint64 a = o.rezervasyon("101", "R", g10, g10.addDays(2));
        // Two rows in one room: the room once, two persons.
        o.rezervasyon("102", "C", g10, g10.addDays(1));
        o.rezervasyon("102", "R", g10, g10.addDays(1));
        // Checked out: nothing.
        o.rezervasyon("103", "G", g10, g10.addDays(3));
        // Room-less: REZODASAY rooms and GKISI persons, only as a reservation.
        const qint64 odasiz = o.rezervasyon(QString(), "R", g10, g10.addDays(1));
        o.c().exec("UPDATE REZERVAS SET REZODASAY = 2, GKISI = 3 WHERE ID = :I", {{"I", odasiz}});
        const qint64 odasizC = o.rezervasyon(QString(), "C", g10, g10.addDays(1));
        o.c().exec("UPDATE REZERVAS SET REZODASAY = 5, GKISI = 5 WHERE ID = :I", {{"I", odasizC}});
        // A companion in its own room.
        o.beraber(a, "111", "R", g10, g10.addDays(1));
        o.c().exec("UPDATE BERABER SET ODATIPI = 'SUIT'");
        o.c().exec("UPDATE REZERVAS SET RODATIPNO = 'STD'");

        QList<ForecastGunu> g = ForecastHesapla(o.c(), istek);
        QCOMPARE(g.size(), 4);
        QCOMPARE(g[0].TARIH, g10);
        QCOMPARE(g[0].TODA, 20);
        QCOMPARE(g[0].DODA, 3 + 2);    // 101, 102, 111 and two room-less
        QCOMPARE(g[0].KISI, 4 + 3);    // 101, 102 twice, 111, and three room-less
        QCOMPARE(g[0].BOSODA, 15);
        QCOMPARE(g[0].ODAYUZDE, 25);
        QCOMPARE(g[1].DODA, 1);
        QCOMPARE(g[1].KISI, 1);
        QCOMPARE(g[2].DODA, 0);        // the departure day is free
        QCOMPARE(g[3].DODA, 0);

        // Confirmed only: unconfirmed main rows drop out, their companions still count.
        istek.onaylilar = true;
        g = ForecastHesapla(o.c(), istek);
        QCOMPARE(g[0].DODA, 1);
        QCOMPARE(g[0].KISI, 1);
        // A room type: main rows by RODATIPNO, companions by ODATIPI.
        istek.onaylilar = false;
        istek.odaTipNo = QStringLiteral("SUIT");
        g = ForecastHesapla(o.c(), istek);
        QCOMPARE(g[0].DODA, 1);
        QCOMPARE(g[0].TODA, 20);
        // Seven rooms of twenty.
        istek.odaTipNo.clear();
        for (int i = 104; i <= 107; ++i)
            o.rezervasyon(QString::number(i), "R", g10.addDays(2), g10.addDays(3));
        o.rezervasyon("108", "C", g10.addDays(2), g10.addDays(3));
        o.rezervasyon("109", "R", g10.addDays(2), g10.addDays(3));
        o.rezervasyon("110", "R", g10.addDays(2), g10.addDays(3));
        g = ForecastHesapla(o.c(), istek);
        QCOMPARE(g[2].DODA, 7);
        QCOMPARE(g[2].ODAYUZDE, 35);
        QCOMPARE(g[2].BOSODA, 13);
    }

    void forecastPenceresi() {
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        o.oda("101", 2, "STD");
        o.c().exec("INSERT INTO ODATIPI (OTIPNO, OTIP) VALUES ('STD', 'Standart')");
        o.rezervasyon("101", "R", QDate::currentDate(), QDate::currentDate().addDays(2));
        o.c().exec("UPDATE REZERVAS SET RODATIPNO = 'STD'");
        TForecast f;
        QCOMPARE(f.d2->date(), QDate::currentDate().addDays(15));
        // The type box shows OTIP and filters by OTIPNO.
        QCOMPARE(f.cmbOda->itemText(0), QStringLiteral("Standart"));
        f.rdodatip->button(1)->click();
        QVERIFY(f.cmbOda->isEnabled());
        QCOMPARE(f.Istek().odaTipNo, QStringLiteral("STD"));
        // "3 Boyut" is ticked at start and switches the chart's shadow, as in the report charts.
        QVERIFY(f.cb3Boyut->isChecked() && f.cb3Boyut->isEnabled());
        QVERIFY(f.Grafik->graphicsEffect());
        f.cb3Boyut->click();
        QVERIFY(!f.Grafik->graphicsEffect());
        f.Goster();
        QCOMPARE(f.FCAST.recordCount(), 16);
        QCOMPARE(f.FCAST.field("DODA").asInt(), 1);
        // The arrangement sets the series type.
        f.CBBOS->setChecked(true);
        const QList<std::pair<int, int>> turler = {{0, QAbstractSeries::SeriesTypeBar},
                                                   {1, QAbstractSeries::SeriesTypeBar},
                                                   {2, QAbstractSeries::SeriesTypeStackedBar},
                                                   {3, QAbstractSeries::SeriesTypePercentBar}};
        for (const auto& [duzen, tur] : turler) {
            f.RadioGroup2->button(duzen)->click();
            const QList<QAbstractSeries*> s = f.Grafik->chart()->series();
            QCOMPARE(s.size(), duzen == 0 ? 2 : 1);
            QCOMPARE(int(s.first()->type()), tur);
        }
        // A month: its first and last day in this year.
        f.AySec(2);
        QCOMPARE(f.d1->date(), QDate(QDate::currentDate().year(), 2, 1));
        QCOMPARE(f.d2->date().month(), 2);
    }

    // Dates typed key by key into the boxes: the last day's rule moves a day more than 30 days
    // after the first, and a whole date typed in its four-digit form keeps its year.
    void forecastTarihYazilir_data() {
        QTest::addColumn<bool>("sonGun");   // typed into the last day (else the first)
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QDate>("ilk");
        QTest::addColumn<QDate>("son");
        const QDate ilk(2026, 12, 14);
        QTest::newRow("last day a year before the first") << true << "01.11.2025" << ilk << QDate(2025, 11, 1);
        QTest::newRow("last day within 30 days") << true << "20.12.2026" << ilk << QDate(2026, 12, 20);
        QTest::newRow("last day too far: first + 31") << true << "15.02.2027" << ilk << ilk.addDays(31);
        QTest::newRow("last day as eight digits (guard)") << true << "01112025" << ilk << QDate(2025, 11, 1);
        QTest::newRow("first day (guard)") << false << "01.11.2025" << QDate(2025, 11, 1) << QDate(2025, 12, 2);
    }

    void forecastTarihYazilir() {
        QFETCH(bool, sonGun);
        QFETCH(QString, metin);
        QFETCH(QDate, ilk);
        QFETCH(QDate, son);
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        TForecast f;
        f.d1->setDate(QDate(2026, 12, 14));
        f.d2->setDate(QDate(2026, 12, 29));
        f.show();
        kp::ui::DateBox* kutu = sonGun ? f.d2 : f.d1;
        kutu->setFocus();
        kutu->selectAll();
        QTest::keyClicks(kutu, metin);
        QCOMPARE(f.d1->date(), ilk);
        QCOMPARE(f.d2->date(), son);
    }

    // The longest range the dates allow: every day label under the chart reads in full, on a
    // wide and on a narrow screen.
    void forecastEtiketleri_data() {
        QTest::addColumn<QSize>("boyut");
        QTest::newRow("1366 x 768") << QSize(1366, 768);
        QTest::newRow("1024 x 768") << QSize(1024, 768);
    }
    void forecastEtiketleri() {
        QFETCH(QSize, boyut);
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        o.oda("101", 2, "STD");
        const QDate ilk(2026, 3, 1);
        o.rezervasyon("101", "R", ilk, ilk.addDays(20));
        TForecast f;
        f.resize(boyut);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.d1->setDate(ilk);
        f.d2->setDate(ForecastSonGun(ilk));
        f.Goster();
        QStringList gunler;
        for (QDate g = ilk; g <= f.d2->date(); g = g.addDays(1))
            gunler << g.toString(QStringLiteral("dd.MM"));
        QCOMPARE(gunler.size(), 32);
        auto okunmayanlar = [&] {
            QStringList gorunen;
            for (QGraphicsItem* i : f.Grafik->scene()->items())
                if (auto* t = dynamic_cast<QGraphicsTextItem*>(i); t && t->isVisible())
                    gorunen << t->toPlainText();
            QStringList eksik;
            for (const QString& g : gunler)
                if (!gorunen.contains(g))
                    eksik << g;
            return eksik;
        };
        QTRY_COMPARE(okunmayanlar(), QStringList());
    }

    // A last day typed before the first runs forward from the first over the days between them:
    // every day of the run has its own bar and label on the chart, also a run longer than a year
    // (where a day and the same day a year later would share "dd.MM"). The labels carry the year
    // when the run crosses into another.
    void forecastUzunAralik_data() {
        QTest::addColumn<QDate>("ilk");
        QTest::addColumn<QDate>("son");
        QTest::addColumn<int>("gun");
        QTest::addColumn<QString>("etiket");   // the format of the labels
        QTest::newRow("the last day a year and a month before the first")
            << QDate(2026, 3, 1) << QDate(2025, 2, 1) << 394 << "dd.MM.yyyy";
        QTest::newRow("the last day a year before the first")
            << QDate(2026, 3, 1) << QDate(2025, 3, 1) << 366 << "dd.MM.yyyy";
        QTest::newRow("a month within a year (guard)") << QDate(2026, 3, 1) << QDate(2026, 3, 31) << 31 << "dd.MM";
    }
    void forecastUzunAralik() {
        QFETCH(QDate, ilk);
        QFETCH(QDate, son);
        QFETCH(int, gun);
        QFETCH(QString, etiket);
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        o.oda("101", 2, "STD");
        // A booking on the last two nights of the run.
        const QDate sonGun = ilk.addDays(gun - 1);
        o.rezervasyon("101", "R", sonGun.addDays(-1), sonGun.addDays(1));
        TForecast f;
        f.d1->setDate(ilk);
        f.d2->setDate(son);
        f.Goster();
        QCOMPARE(f.FCAST.recordCount(), gun);
        QStringList gunler;
        for (int i = 0; i < gun; ++i)
            gunler << ilk.addDays(i).toString(etiket);
        const QList<QAbstractAxis*> x = f.Grafik->chart()->axes(Qt::Horizontal);
        QCOMPARE(x.size(), 1);
        auto* e = qobject_cast<QBarCategoryAxis*>(x.first());
        QVERIFY(e);
        QCOMPARE(e->categories(), gunler);
        const QList<QAbstractSeries*> seriler = f.Grafik->chart()->series();
        QCOMPARE(seriler.size(), 1);
        QBarSet* dolu = qobject_cast<QAbstractBarSeries*>(seriler.first())->barSets().first();
        QCOMPARE(dolu->count(), gun);
        QCOMPARE(dolu->at(gun - 2), 1.0);
        QCOMPARE(dolu->at(gun - 1), 1.0);
        QCOMPARE(dolu->at(0), 0.0);
    }

    // The chart's print: the chart stretched over the whole page, on a landscape page first,
    // then on a page of the printer's own orientation.
    void forecastGrafikBaskisi_data() {
        QTest::addColumn<QPageLayout::Orientation>("kendiYonu");
        QTest::newRow("dikey yazici") << QPageLayout::Portrait;
        QTest::newRow("yatay yazici") << QPageLayout::Landscape;
    }
    void forecastGrafikBaskisi() {
        QFETCH(QPageLayout::Orientation, kendiYonu);
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        o.oda("101", 2, "STD");
        const QDate ilk(2026, 3, 1);
        o.rezervasyon("101", "R", ilk, ilk.addDays(5));
        TForecast f;
        f.resize(1366, 700);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.d1->setDate(ilk);
        f.d2->setDate(ilk.addDays(14));
        f.Goster();
        const QString hata = GrafikBaskisiHatasi(*f.Grafik, kendiYonu);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
    }

    // The value axis counts rooms: whatever the highest day, every tick stands on a whole number,
    // so no two ticks read alike.
    void forecastEkseni_data() {
        QTest::addColumn<int>("oda");
        QTest::addColumn<int>("ust");
        QTest::addColumn<int>("adim");
        QTest::newRow("1") << 1 << 1 << 1;
        QTest::newRow("2") << 2 << 2 << 1;
        QTest::newRow("7") << 7 << 7 << 1;
        QTest::newRow("13") << 13 << 14 << 2;
    }
    void forecastEkseni() {
        QFETCH(int, oda);
        QFETCH(int, ust);
        QFETCH(int, adim);
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        const QDate ilk(2026, 3, 1);
        for (int i = 0; i < oda; ++i) {
            o.oda(QString::number(101 + i), 2, "STD");
            o.rezervasyon(QString::number(101 + i), "R", ilk, ilk.addDays(2));
        }
        TForecast f;
        f.d1->setDate(ilk);
        f.d2->setDate(ilk.addDays(3));
        f.Goster();
        const QList<QAbstractAxis*> y = f.Grafik->chart()->axes(Qt::Vertical);
        QCOMPARE(y.size(), 1);
        auto* e = qobject_cast<QValueAxis*>(y.first());
        QVERIFY(e);
        QCOMPARE(e->min(), 0.0);
        QCOMPARE(e->max(), double(ust));
        QCOMPARE(e->tickCount(), ust / adim + 1);
    }

    void iptalAramasi() {
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        // 1501 cancelled rows: a search shows 1500, the latest cancellations first.
        o.c().exec("INSERT INTO IPTAL (ID, ADSOYADI, DURUM, DEGISTAR) SELECT i, 'Misafir', 'I', :T FROM "
                   "(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1501) SELECT i FROM n) x",
                   {{"T", o.gun(-1)}});
        o.c().exec("INSERT INTO IPTAL (ID, ADSOYADI, CARIKODU, DURUM, DEGISTAR) VALUES (5000, 'Çağrı O''Neil', 'ACN', 'I', :T)",
                   {{"T", o.bugun}});
        TfIPTAL f;
        f.Edit2->setText(QStringLiteral("i"));
        f.IptalFiltrele();
        QCOMPARE(o.dm->QIPTAL.recordCount(), 1500);
        QCOMPARE(o.dm->QIPTAL.field("ID").asInt64(), 5000);
        f.Edit2->setText(QStringLiteral("ÇAĞRI o'"));
        f.ARA_CARIKODU->setText(QStringLiteral("acn"));
        f.IptalFiltrele();
        QCOMPARE(o.dm->QIPTAL.recordCount(), 1);
        f.Edit2->clear();
        f.ARA_CARIKODU->clear();
        f.Edit1->setText(QStringLiteral("150"));
        f.IptalFiltrele();
        QCOMPARE(o.dm->QIPTAL.recordCount(), 4);   // 150, 1150, 1500, 1501
        f.TumListe();
        QCOMPARE(o.dm->QIPTAL.recordCount(), 1502);
        f.DateTimePicker1->setDate(o.bugun);
        f.IptalTarihi();
        QCOMPARE(o.dm->QIPTAL.recordCount(), 1);
        f.GunListesi();
        QCOMPARE(o.dm->QIPTAL.recordCount(), 1);
    }
};

QTEST_MAIN(tst_RezToplu)
#include "tst_reztoplu.moc"
