// The stay card: new-stay defaults and loading, the save with its checks, columns, audit, room
// marks and room change, the balance shown, the folio F9 opens, and the commands that refuse
// before they start.
#include "tests/fixtures/testdb.h"
#include "tests/fixtures/kart_kutulari.h"
#include "tests/fixtures/misafir_ortami.h"
#include "tests/fixtures/rezervasyon_ortami.h"

#include "platform/ui/scripted_messages.h"
#include "accounts/cikis.h"
#include "accounts/konfolyoliste.h"
#include "app/komutlar.h"
#include "hotel/acicilar.h"
#include "reservations/karaliste.h"
#include "reservations/rezerisl.h"
#include "hotel/kodlar.h"
#include "hotel/musaitlik.h"
#include "hotel/programtarihi.h"
#include "stays/konakberisl.h"
#include "stays/konakisl.h"
#include "stays/konakkurallari.h"

#include <QAction>
#include <QComboBox>
#include "platform/ui/typed_boxes.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QApplication>
#include <QTableView>
#include "platform/ui/data_grid.h"
#include <QTimer>
#include <QtTest/QTest>
#include <optional>

using kp::Para;
using kp::test::MisafirOrtami;

using namespace kp::test::kutular;

namespace {

struct Otel {
    explicit Otel(kp::test::TestDb& db) : o(db, QDate::currentDate()) {
        auto ex = [this](const char* sql) { o.c().exec(QString::fromUtf8(sql)); };
        ex("INSERT INTO KONAKTIPI (KODU, ACIKLAMA) VALUES ('ÜYE', 'Üye')");
        ex("INSERT INTO KONAKTIPI (KODU, ACIKLAMA) VALUES ('ACENTA', 'Acenta')");
        ex("INSERT INTO PANTIPI (PANTIPI, ACIKLAMA) VALUES ('BB', 'Oda Kahvaltı')");
        ex("INSERT INTO ODATIPI (OTIPNO, OTIP) VALUES ('DBL', 'Çift')");
        ex("INSERT INTO ODATIPI (OTIPNO, OTIP) VALUES ('STD', 'Standart')");
        ex("INSERT INTO UYRUK (KOD, ULKE) VALUES ('2', 'ALMANYA')");
        ex("INSERT INTO ODAFIYAT (ODATIP, MISAFIRTIPI, KISIFIYAT) VALUES ('DBL', 'ÜYE', 120)");
        o.oda(QStringLiteral("101"), 2, QStringLiteral("DBL"));
        o.oda(QStringLiteral("102"), 2, QStringLiteral("DBL"));
        ex("UPDATE ODAOZELLIK SET ODURUM = 'BOŞ'");
        TFKonakIsl::OdaSecici = [this](const OdaSecimIstegi& i) {
            istekler << i;
            return secilecek;
        };
        TFKonakIsl::OdaDegisimNedeniSor = [] { return std::optional<QString>(QStringLiteral("Gürültü")); };
    }
    ~Otel() { TFKonakIsl::OdaSecici = nullptr; }

    // A stored stay in room 101 from yesterday for three nights; with `durum` "R" a reservation
    // from today for two.
    qint64 konaklama(const QString& oda = QStringLiteral("101"), const QString& durum = QStringLiteral("C")) {
        const int gelis = durum == QLatin1String("C") ? -1 : 0;
        const qint64 id = o.rezervasyon(oda, durum, o.gun(gelis), o.gun(2), 2, QStringLiteral("Ali Veli"));
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET UYE = 'ÜYE', RODATIPNO = 'DBL', GECE = :N, ODAUCTL = 100, "
                                  "TOPODATL = :T, UYRUK = '1', GRUP = 'T', LIDER = '1', COUTSAAT = '10:00', "
                                  "KONTIPI = 'Oda Kahvaltı', AN_BAK = 0, AYIR = '0', REZODASAY = 0 WHERE ID = :ID"),
                   {{QStringLiteral("ID"), id}, {QStringLiteral("N"), 2 - gelis}, {QStringLiteral("T"), 100 * (2 - gelis)}});
        o.c().exec(QStringLiteral("UPDATE ODAOZELLIK SET ODURUM = 'DOLU' WHERE ODANO = :O"), {{QStringLiteral("O"), oda}});
        return id;
    }
    QVariant kolon(const QString& k, qint64 id) {
        return o.c().scalar(QStringLiteral("SELECT %1 FROM REZERVAS WHERE ID = :ID").arg(k), {{QStringLiteral("ID"), id}});
    }
    QString odaDurumu(const QString& oda) {
        return o.c().scalar(QStringLiteral("SELECT ODURUM FROM ODAOZELLIK WHERE ODANO = :O"), {{QStringLiteral("O"), oda}}).toString();
    }

    MisafirOrtami o;
    QList<OdaSecimIstegi> istekler;
    QString secilecek = QStringLiteral("101");
};

void yaz(TFKonakIsl& k, const char* kutu, const QString& deger) { metin(k, QString::fromLatin1(kutu))->setText(deger); }

} // namespace

class tst_KonakIsl : public QObject {
    Q_OBJECT
private Q_SLOTS:

    void varsayilanlar_data() {
        QTest::addColumn<QString>("depozit");   // DepozitTl; "-" no row
        QTest::addColumn<QString>("gosterilen");
        QTest::newRow("ayar yok") << "-" << "0,00";
        QTest::newRow("virgül") << "150,50" << "150,50";
        QTest::newRow("nokta") << "150.5" << "150,50";
        QTest::newRow("binlik") << "1.500" << "1.500,00";
    }
    // A new stay with missing settings: each default is stored by its first reader.
    void varsayilanlar() {
        QFETCH(QString, depozit);
        QFETCH(QString, gosterilen);
        KP_REQUIRE_DB(db);
        Otel t(db);
        kp::ui::ScriptedMessages msgs;
        if (depozit != QLatin1String("-"))
            t.o.dm->AyarYaz(QStringLiteral("HOTEL"), QStringLiteral("DepozitTl"), depozit);
        TFKonakIsl k;
        k.YeniKonaklama();
        QCOMPARE(k.KayitModu(), 2);
        QCOMPARE(metin(k, QStringLiteral("TXTID"))->text(), QStringLiteral("0"));
        QCOMPARE(metin(k, QStringLiteral("TXTDURUM"))->text(), QStringLiteral("C"));
        QCOMPARE(liste(k, QStringLiteral("cbUYE"))->currentText(), QStringLiteral("ÜYE"));
        QCOMPARE(liste(k, QStringLiteral("cbRODATIPNO"))->currentText(), QStringLiteral("DBL"));
        QCOMPARE(liste(k, QStringLiteral("CBUYRUKADI"))->currentText(), QStringLiteral("Türkiye"));
        QCOMPARE(metin(k, QStringLiteral("TXTUYRUK"))->text(), QStringLiteral("1"));
        QCOMPARE(sayi(k, QStringLiteral("TXTGECE"))->value(), 1);
        QCOMPARE(tarih(k, QStringLiteral("TXTRCITAR"))->date(), t.o.gun(1));
        QCOMPARE(kutu<QTimeEdit>(k, QStringLiteral("TXTCOUTSAAT"))->time(), QTime(9, 0));
        QCOMPARE(metin(k, QStringLiteral("TXTODAUCTL"))->text(), QStringLiteral("120,00"));
        QCOMPARE(metin(k, QStringLiteral("TXTDEPOZIT"))->text(), gosterilen);
        // The stay's total before it is saved shows money the Turkish way, like every other figure.
        QCOMPARE(k.pln_gtoplam->text(), QStringLiteral("0,00"));
        QCOMPARE(metin(k, QStringLiteral("TXTADRES"))->text(), QStringLiteral("."));
        QCOMPARE(liste(k, QStringLiteral("RGGRUP"))->currentText(), QStringLiteral("Aynı"));
        QCOMPARE(liste(k, QStringLiteral("RGLIDER"))->currentText(), QStringLiteral("Hayır"));
        for (const char* ayar : {"MISTIPI", "PANTIPI", "STDODA", "UYRUK", "SATIS", "COUTSAAT", "DepozitTl"})
            QVERIFY2(t.o.say(QStringLiteral("SELECT COUNT(*) FROM AYAR WHERE AYAR = :A"), {{QStringLiteral("A"), QString::fromLatin1(ayar)}}) == 1,
                     ayar);
        QCOMPARE(msgs.texts(), QStringList{});
    }

    void yukleme_data() {
        QTest::addColumn<QVariant>("grup");
        QTest::addColumn<QVariant>("lider");
        QTest::addColumn<QVariant>("cout");
        QTest::addColumn<QString>("grupMetni");
        QTest::addColumn<QString>("liderMetni");
        QTest::addColumn<QTime>("coutSaati");
        QTest::newRow("boşlar") << QVariant() << QVariant() << QVariant(QString()) << "Farklı" << "Evet" << QTime(9, 0);
        QTest::newRow("dolular") << QVariant(QStringLiteral("T")) << QVariant(QStringLiteral("1"))
                                 << QVariant(QStringLiteral("11:30")) << "Aynı" << "Hayır" << QTime(11, 30);
    }
    // Loading reads the codes leniently and an empty check-out time from the setting.
    void yukleme() {
        QFETCH(QVariant, grup);
        QFETCH(QVariant, lider);
        QFETCH(QVariant, cout);
        QFETCH(QString, grupMetni);
        QFETCH(QString, liderMetni);
        QFETCH(QTime, coutSaati);
        KP_REQUIRE_DB(db);
        Otel t(db);
        kp::ui::ScriptedMessages msgs;
        const qint64 id = t.konaklama();
        t.o.c().exec(QStringLiteral("UPDATE REZERVAS SET GRUP = :G, LIDER = :L, COUTSAAT = :C"),
                     {{QStringLiteral("G"), grup}, {QStringLiteral("L"), lider}, {QStringLiteral("C"), cout}});
        TFKonakIsl k;
        k.KonaklamaGoster(QString::number(id));
        QCOMPARE(k.KayitModu(), 0);
        QCOMPARE(liste(k, QStringLiteral("RGGRUP"))->currentText(), grupMetni);
        QCOMPARE(liste(k, QStringLiteral("RGLIDER"))->currentText(), liderMetni);
        QCOMPARE(kutu<QTimeEdit>(k, QStringLiteral("TXTCOUTSAAT"))->time(), coutSaati);
        QCOMPARE(k.TXTODANO->text(), QStringLiteral("101"));
        QCOMPARE(metin(k, QStringLiteral("TXTTOPODATL"))->text(), QStringLiteral("300,00"));
    }

    void kontrol_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<int>("gece");
        QTest::addColumn<bool>("ayniGun");
        QTest::addColumn<QString>("odeyen");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("ad yok") << "" << "DBL" << 1 << false << "SAHIS" << "- Adı soyadı girin";
        QTest::newRow("ad ve tip yok") << "" << "" << 1 << false << "SAHIS" << "- Adı soyadı girin- Oda Tipini girin";
        QTest::newRow("aynı gün") << "Ali" << "DBL" << 1 << true << "SAHIS" << "-Giriş Çıkış Aynı gün";
        QTest::newRow("gece yok, acenta") << "Ali" << "DBL" << 0 << false << "ACENTA"
                                          << "- gece sayısı girin- odeyen acenta firma belirtin";
    }
    // The save's check lines run together; nothing is written.
    void kontrol() {
        QFETCH(QString, ad);
        QFETCH(QString, tip);
        QFETCH(int, gece);
        QFETCH(bool, ayniGun);
        QFETCH(QString, odeyen);
        QFETCH(QString, beklenen);
        KP_REQUIRE_DB(db);
        Otel t(db);
        kp::ui::ScriptedMessages msgs;
        TFKonakIsl k;
        k.YeniKonaklama();
        yaz(k, "TXTADSOYADI", ad);
        liste(k, QStringLiteral("cbRODATIPNO"))->setCurrentIndex(liste(k, QStringLiteral("cbRODATIPNO"))->findText(tip));
        sayi(k, QStringLiteral("TXTGECE"))->setValue(gece);
        if (ayniGun)
            tarih(k, QStringLiteral("TXTRCITAR"))->setDate(tarih(k, QStringLiteral("TXTRGTAR"))->date());
        liste(k, QStringLiteral("TXTODEYEN"))->setCurrentText(odeyen);
        QVERIFY(!k.Kaydet());
        QCOMPARE(msgs.texts(), QStringList{beklenen});
        QCOMPARE(t.o.say(QStringLiteral("SELECT COUNT(*) FROM REZERVAS")), 0);
    }

    void cariKodu_data() {
        QTest::addColumn<QString>("tuslar");     // keys typed into "Cari Kodu"; "<Delete>" the Delete key
        QTest::addColumn<QString>("odeyen");
        QTest::addColumn<QString>("gosterilen"); // the box's text after the keys
        QTest::addColumn<QString>("uyari");      // the save's refusal, empty when it saves
        QTest::addColumn<QString>("kayitli");    // CARIKODU stored afterwards
        QTest::newRow("kod yazılır") << "ACN001" << "ACENTA" << "" << "- odeyen acenta firma belirtin" << "";
        QTest::newRow("unvan seçilir") << "Kes" << "ACENTA" << "Kestane Turizm" << "" << "ACN001";
        QTest::newRow("seçilip silinir") << "Kes<Delete>" << "SAHIS" << "" << "" << "";
    }
    // The stay card's account is one of the listed titles, as on the reservation card: typed text
    // is no account, a title picked by its first letters stores its code, Delete empties the box.
    void cariKodu() {
        QFETCH(QString, tuslar);
        QFETCH(QString, odeyen);
        QFETCH(QString, gosterilen);
        QFETCH(QString, uyari);
        QFETCH(QString, kayitli);
        KP_REQUIRE_DB(db);
        Otel t(db);
        t.o.c().exec(QStringLiteral("INSERT INTO CARILER (MKODU, UNVAN) VALUES ('ACN001', 'Kestane Turizm')"));
        t.o.c().exec(QStringLiteral("INSERT INTO CARILER (MKODU, UNVAN) VALUES ('BSK', 'Başka Acenta')"));
        kp::ui::ScriptedMessages msgs;
        const qint64 id = t.konaklama();
        TFKonakIsl k;
        k.show();
        // as the card's opener fills it: every title, the stay's own account (none) shown
        k.CariDoldur(QString());
        k.KonaklamaGoster(QString::number(id));
        k.Duzelt();
        liste(k, QStringLiteral("TXTODEYEN"))->setCurrentText(odeyen);
        QComboBox* cari = liste(k, QStringLiteral("CBCARIKODUADI"));
        cari->setFocus();
        const bool sil = tuslar.endsWith(QLatin1String("<Delete>"));
        tusla(cari, sil ? tuslar.chopped(8) : tuslar);
        if (sil)
            QTest::keyClick(cari, Qt::Key_Delete);
        QCOMPARE(cari->currentText(), gosterilen);
        msgs.answerYes();
        QCOMPARE(k.Kaydet(), uyari.isEmpty());
        QCOMPARE(msgs.texts().filter(QStringLiteral("odeyen")), uyari.isEmpty() ? QStringList() : QStringList{uyari});
        QCOMPARE(t.kolon(QStringLiteral("CARIKODU"), id).toString(), kayitli);
    }

    void tcKurali_data() {
        QTest::addColumn<bool>("acik");
        QTest::addColumn<QString>("uyruk");
        QTest::addColumn<QString>("tc");
        QTest::addColumn<bool>("hatali");
        QTest::newRow("kapalı") << false << "1" << "123" << false;
        QTest::newRow("türk, 10 hane") << true << "1" << "1234567890" << true;
        QTest::newRow("türk, 11 hane") << true << "1" << "11111111111" << false;
        QTest::newRow("yabancı") << true << "2" << "X1" << false;
    }
    void tcKurali() {
        QFETCH(bool, acik);
        QFETCH(QString, uyruk);
        QFETCH(QString, tc);
        QFETCH(bool, hatali);
        QCOMPARE(TcUzunlukHatali(acik, uyruk, tc), hatali);
    }

    void tarihKurallari_data() {
        QTest::addColumn<bool>("gece");          // the nights box left, else the departure box
        QTest::addColumn<int>("cikis");          // departure as days from the program date
        QTest::addColumn<int>("geceSayisi");
        QTest::addColumn<QString>("uyari");
        QTest::addColumn<int>("sonCikis");
        QTest::addColumn<int>("sonGece");
        QTest::newRow("gece: geçmiş çıkış") << true << -1 << 4 << "Çıkış Tarihi Yanlış" << -1 << 4;
        QTest::newRow("gece: çıkış taşınır") << true << 2 << 4 << "" << 3 << 4;
        QTest::newRow("çıkış: geçmiş") << false << -1 << 2 << "Çıkış Tarihi Bugünden Küçük Olmaz" << -1 << 2;
        QTest::newRow("çıkış: gece sayılır") << false << 5 << 2 << "" << 5 << 6;
    }
    // Arrival yesterday, rate 100.
    void tarihKurallari() {
        QFETCH(bool, gece);
        QFETCH(int, cikis);
        QFETCH(int, geceSayisi);
        QFETCH(QString, uyari);
        QFETCH(int, sonCikis);
        QFETCH(int, sonGece);
        const QDate bugun(2026, 3, 10);
        KonaklamaTarihleri t{bugun.addDays(-1), geceSayisi, bugun.addDays(cikis), Para::fromInt(100), Para()};
        QCOMPARE(gece ? GeceBirakildi(t, bugun) : CikisBirakildi(t, bugun), uyari);
        QCOMPARE(t.cikis, bugun.addDays(sonCikis));
        QCOMPARE(t.gece, sonGece);
        if (uyari.isEmpty())
            QCOMPARE(t.toplam, Para::fromInt(100 * sonGece));
    }

    // A walk-in: no room asks for one; the next save writes the stay 'C' with its columns,
    // marks the room occupied and, when asked, takes it out of sharing.
    void yeniKonaklama() {
        KP_REQUIRE_DB(db);
        Otel t(db);
        kp::ui::ScriptedMessages msgs;
        t.o.dm->AyarYaz(QStringLiteral("HOTEL"), QStringLiteral("ODAKAPAT"), QStringLiteral("1"));
        TFKonakIsl k;
        k.YeniKonaklama();
        yaz(k, "TXTADSOYADI", QStringLiteral("Ayşe O'Brien %_"));
        yaz(k, "TXTCINSIYET", QStringLiteral("K"));
        yaz(k, "TXTALAN1", QString(60, QLatin1Char('x')));
        yaz(k, "TXTTCKIMLIK", QStringLiteral("10000000146"));
        liste(k, QStringLiteral("RGODAKAPAT"))->setCurrentIndex(1);
        QVERIFY(!k.Kaydet());
        QCOMPARE(msgs.texts(), QStringList{QStringLiteral("Oda seç")});
        QCOMPARE(t.istekler.size(), 1);
        QCOMPARE(t.istekler[0].IstenenOdaTipi, QStringLiteral("DBL"));
        QCOMPARE(k.TXTODANO->text(), QStringLiteral("101"));
        QCOMPARE(t.o.say(QStringLiteral("SELECT COUNT(*) FROM REZERVAS")), 0);
        msgs.clear();
        msgs.answerYes();
        QVERIFY(k.Kaydet());
        KP_VERIFY_NO_UNEXPECTED(msgs);
        QCOMPARE(k.KayitModu(), 0);
        const qint64 id = k.id();
        QVERIFY(id > 0);
        QCOMPARE(t.kolon(QStringLiteral("DURUM"), id).toString(), QStringLiteral("C"));
        QCOMPARE(t.kolon(QStringLiteral("ADSOYADI"), id).toString(), QStringLiteral("Ayşe O'Brien %_"));
        QCOMPARE(t.kolon(QStringLiteral("ALAN1"), id).toString(), QString(50, QLatin1Char('x')));
        // The board type as the reservation card stores it: the description, not the setting's code.
        QCOMPARE(t.kolon(QStringLiteral("KONTIPI"), id).toString(), QStringLiteral("Oda Kahvaltı"));
        QVERIFY(t.kolon(QStringLiteral("DOGTAR"), id).isNull());
        QCOMPARE(Para::fromVariant(t.kolon(QStringLiteral("TOPODATL"), id)), Para::fromInt(120));
        QCOMPARE(t.odaDurumu(QStringLiteral("101")), QStringLiteral("DOLU"));
        QCOMPARE(t.o.c().scalar(QStringLiteral("SELECT SAHIBI FROM ODAOZELLIK WHERE ODANO = '101'")).toString(), QStringLiteral("P"));
        QCOMPARE(k.LBakiye->text(), QStringLiteral("Folyo Bakiye Yok"));
        QCOMPARE(k.pln_gtoplam->text(), QStringLiteral("120,00 TL"));

        // Shown again, the card saves nothing new: an edit without changes writes nothing, not
        // even the editor stamps, and no audit row.
        const QMap<QString, QString> once = kp::test::SatirMetinleri(t.o.c(), QStringLiteral("REZERVAS"), id);
        TFKonakIsl k2;
        k2.KonaklamaGoster(QString::number(id));
        k2.Duzelt();
        QCOMPARE(k2.KayitModu(), 1);
        msgs.answerYes();
        QVERIFY(k2.Kaydet());
        QCOMPARE(t.o.say(QStringLiteral("SELECT COUNT(*) FROM LOG")), 0);
        QCOMPARE(kp::test::SatirMetinleri(t.o.c(), QStringLiteral("REZERVAS"), id), once);
    }

    // An edit that picks another room moves the stay through the room change in the save's
    // transaction: the row, the log, both rooms.
    void duzenlemeOdaDegisir() {
        KP_REQUIRE_DB(db);
        Otel t(db);
        kp::ui::ScriptedMessages msgs;
        const qint64 id = t.konaklama();
        const qint64 yakin = t.o.beraber(id, QStringLiteral("101"), QStringLiteral("C"), t.o.gun(-1), t.o.gun(2));
        TFKonakIsl k;
        k.KonaklamaGoster(QString::number(id));
        k.Duzelt();
        t.secilecek = QStringLiteral("102");
        k.OdaSec();
        QVERIFY(k.Kaydet());
        KP_VERIFY_NO_UNEXPECTED(msgs);
        QCOMPARE(t.kolon(QStringLiteral("ODANO"), id).toString(), QStringLiteral("102"));
        QCOMPARE(t.o.c().scalar(QStringLiteral("SELECT ODANO FROM BERABER WHERE ID = :I"), {{QStringLiteral("I"), yakin}}).toString(),
                 QStringLiteral("102"));
        QCOMPARE(t.o.c().scalar(QStringLiteral("SELECT ESKIODA || '>' || YENIODA || ':' || ACIKLAMA FROM ODADEGIS")).toString(),
                 QStringLiteral("101>102:Gürültü"));
        QCOMPARE(t.odaDurumu(QStringLiteral("101")), QStringLiteral("BOŞ"));
        QCOMPARE(t.odaDurumu(QStringLiteral("102")), QStringLiteral("DOLU"));
        const QString degisen = t.o.c().scalar(QStringLiteral("SELECT DEGISIKLIK FROM LOG WHERE TABLO = 'KONAKLAMA'")).toString();
        QVERIFY2(degisen.contains(QStringLiteral("ODANO: 101 --> 102/ ")), qPrintable(degisen));
    }

    // "F1 Oda Değiştir": a closed picker writes nothing; a pick moves the stay with the reason.
    void odaDegis() {
        KP_REQUIRE_DB(db);
        Otel t(db);
        kp::ui::ScriptedMessages msgs;
        const qint64 id = t.konaklama();
        TFKonakIsl k;
        k.KonaklamaGoster(QString::number(id));
        t.secilecek.clear();
        k.OdaDegis();
        QCOMPARE(t.istekler.size(), 1);
        QCOMPARE(t.istekler[0].giris, t.o.bugun);
        QCOMPARE(t.o.say(QStringLiteral("SELECT COUNT(*) FROM ODADEGIS")), 0);
        QCOMPARE(t.kolon(QStringLiteral("ODANO"), id).toString(), QStringLiteral("101"));
        t.secilecek = QStringLiteral("102");
        k.OdaDegis();
        QCOMPARE(k.TXTODANO->text(), QStringLiteral("102"));
        QCOMPARE(t.kolon(QStringLiteral("ODANO"), id).toString(), QStringLiteral("102"));
        QCOMPARE(t.o.c().scalar(QStringLiteral("SELECT ACIKLAMA FROM ODADEGIS")).toString(), QStringLiteral("Gürültü"));
        QCOMPARE(msgs.texts(), QStringList{});
    }

    // A couple (two persons, the spouse a companion sharing the room) moved by "F1 Oda
    // Değiştir" or by the card's edit ("F8 Düzelt", "&Oda Seç", "F5 Kaydet"): the picker is
    // asked for the card's persons and the move needs as many beds, so an empty two-bed room of
    // its type takes the couple and both move; a two-bed room that holds a guest refuses,
    // writing nothing — also on the couple's departure day, when no night is left to count and
    // the guest there arrived today. While nights are left, a guest leaving the room today
    // frees it for them. On the departure day too the spouse, sharing the couple's room
    // ("Aynı"), is one of its two persons, not a guest beside them: the room the spouse is in
    // house in takes the couple.
    void odaDegisCift_data() {
        QTest::addColumn<bool>("kartla");        // the card's save, otherwise F1
        QTest::addColumn<int>("gelis");          // the couple's arrival and departure, days from today
        QTest::addColumn<int>("cikis");
        QTest::addColumn<QString>("yeniOdada");  // who is in house in 102: "", "gelen" (arrived
                                                 // today), "giden" (leaves today), "eş" the spouse
        QTest::addColumn<QStringList>("mesajlar");
        for (const bool kartla : {false, true}) {
            const QByteArray yol = kartla ? "F5 Kaydet: " : "F1: ";
            QTest::newRow(yol + "boş iki yataklı oda") << kartla << -1 << 2 << "" << QStringList{};
            QTest::newRow(yol + "bugün gelen misafirin odası (koruma)")
                << kartla << -1 << 2 << "gelen" << QStringList{YatakAzMesaji};
            QTest::newRow(yol + "çıkış günü, bugün gelen misafirin odası")
                << kartla << -1 << 0 << "gelen" << QStringList{YatakAzMesaji};
            QTest::newRow(yol + "çıkış günü, boş oda (koruma)") << kartla << -1 << 0 << "" << QStringList{};
            QTest::newRow(yol + "gecesi kalan, bugün giden misafirin odası (koruma)")
                << kartla << 0 << 2 << "giden" << QStringList{};
            QTest::newRow(yol + "çıkış günü, eşin odası") << kartla << -1 << 0 << "eş" << QStringList{};
        }
    }
    void odaDegisCift() {
        QFETCH(bool, kartla);
        QFETCH(int, gelis);
        QFETCH(int, cikis);
        QFETCH(QString, yeniOdada);
        QFETCH(QStringList, mesajlar);
        KP_REQUIRE_DB(db);
        Otel t(db);
        kp::ui::ScriptedMessages msgs;
        const qint64 id = t.konaklama();
        t.o.c().exec(QStringLiteral("UPDATE REZERVAS SET RGTAR = :G, RCITAR = :C, GECE = :N WHERE ID = :I"),
                     {{QStringLiteral("G"), t.o.gun(gelis)}, {QStringLiteral("C"), t.o.gun(cikis)},
                      {QStringLiteral("N"), cikis - gelis}, {QStringLiteral("I"), id}});
        const bool esYeniOdada = yeniOdada == QStringLiteral("eş");
        const qint64 es = t.o.beraber(id, esYeniOdada ? QStringLiteral("102") : QStringLiteral("101"), QStringLiteral("C"),
                                      t.o.gun(gelis), t.o.gun(cikis));
        if (esYeniOdada) {
            t.o.c().exec(QStringLiteral("UPDATE ODAOZELLIK SET ODURUM = 'DOLU' WHERE ODANO = '102'"));
        } else if (!yeniOdada.isEmpty()) {
            const bool gelen = yeniOdada == QLatin1String("gelen");
            t.o.rezervasyon(QStringLiteral("102"), QStringLiteral("C"), gelen ? t.o.bugun : t.o.gun(-1),
                            gelen ? t.o.gun(2) : t.o.bugun, 1, QStringLiteral("Başka"));
            t.o.c().exec(QStringLiteral("UPDATE ODAOZELLIK SET ODURUM = 'DOLU' WHERE ODANO = '102'"));
        }
        TFKonakIsl k;
        k.KonaklamaGoster(QString::number(id));
        t.secilecek = QStringLiteral("102");
        if (kartla) {
            k.ui.BTNDUZELT->click();
            QCOMPARE(k.KayitModu(), 1);
            k.ui.BTNODASEC->click();
            QCOMPARE(k.TXTODANO->text(), QStringLiteral("102"));
            k.ui.BTNKAYDET->click();
        } else {
            k.findChild<QAction*>(QStringLiteral("Odadegis1"))->trigger();
        }
        QCOMPARE(msgs.texts(), mesajlar);
        QCOMPARE(t.istekler.size(), 1);
        QCOMPARE(t.istekler[0].IstenenKisi, 2);
        QCOMPARE(t.istekler[0].IstenenOdaTipi, QStringLiteral("DBL"));
        const bool tasindi = mesajlar.isEmpty();
        const QString oda = tasindi ? QStringLiteral("102") : QStringLiteral("101");
        // A refused save keeps the card in its edit with the room picked, to pick another.
        QCOMPARE(k.TXTODANO->text(), kartla ? QStringLiteral("102") : oda);
        QCOMPARE(k.KayitModu(), kartla && !tasindi ? 1 : 0);
        QCOMPARE(t.kolon(QStringLiteral("ODANO"), id).toString(), oda);
        QCOMPARE(t.o.c().scalar(QStringLiteral("SELECT ODANO FROM BERABER WHERE ID = :I"), {{QStringLiteral("I"), es}}).toString(),
                 oda);
        QCOMPARE(t.o.say(QStringLiteral("SELECT COUNT(*) FROM ODADEGIS")), tasindi ? 1 : 0);
        QCOMPARE(t.odaDurumu(QStringLiteral("101")), tasindi ? QStringLiteral("BOŞ") : QStringLiteral("DOLU"));
        QCOMPARE(t.odaDurumu(QStringLiteral("102")), QStringLiteral("DOLU"));
    }

    // A party of two (the card's persons) and its companion: moved by "F1 Oda Değiştir", by the
    // stay card's edit ("F8 Düzelt", "&Oda Seç", "F5 Kaydet") or by the reservation card's edit
    // (a reservation from today), or its departure put a day later in its own room. The
    // companions who go with the party are not counted in the room it is moved into: with "Aynı"
    // every one, wherever it sits, with "Farklı" those in its own room. A "Farklı" companion
    // who took room 102 sleeps there: a party of two moved into that two-bed room is refused
    // (not shared: "Paylaşılamaz"; shared: too few beds), nothing written. With UYARIKULLAN "1"
    // the overlap question is never asked for the party's own companion.
    void kendiYakiniOdada_data() {
        QTest::addColumn<QString>("yol");        // "F1", "konaklama" (card save), "rezervasyon" (card save)
        QTest::addColumn<QString>("grup");       // the party's room choice
        QTest::addColumn<QString>("yakinOda");   // the companion's room
        QTest::addColumn<QString>("sahibi");     // SAHIBI of 102: "P" not shared
        QTest::addColumn<QString>("yeni");       // the room picked; "" the departure a day later instead
        QTest::addColumn<bool>("uyari");         // UYARIKULLAN "1"
        QTest::addColumn<QString>("mesaj");      // the refusal, "" written
        for (const char* y : {"F1", "konaklama", "rezervasyon"}) {
            const QString yol = QString::fromLatin1(y);
            const QByteArray ad = QByteArray(y) + ": ";
            QTest::newRow(ad + "Farklı yakının paylaşımsız odası")
                << yol << "G" << "102" << "P" << "102" << false << OdaPaylasilamazMesaji;
            QTest::newRow(ad + "Farklı yakının ortak odası") << yol << "G" << "102" << "O" << "102" << false << YatakAzMesaji;
            QTest::newRow(ad + "boş oda (koruma)") << yol << "G" << "102" << "P" << "103" << false << QString();
            QTest::newRow(ad + "çift, boş iki yataklı oda (koruma)") << yol << "T" << "101" << "O" << "103" << false << QString();
            QTest::newRow(ad + "çift, Aynı yakının odasına (koruma)") << yol << "T" << "102" << "O" << "102" << false << QString();
            if (yol == QLatin1String("F1"))
                continue;
            QTest::newRow(ad + "çift, kendi odasında tarih (koruma)") << yol << "T" << "101" << "O" << "" << false << QString();
            QTest::newRow(ad + "Farklı yakın kendi odasında, tarih (koruma)")
                << yol << "G" << "101" << "O" << "" << false << QString();
            QTest::newRow(ad + "uyarı açık, Farklı yakının paylaşımsız odası")
                << yol << "G" << "102" << "P" << "102" << true << OdaPaylasilamazMesaji;
            QTest::newRow(ad + "uyarı açık, çift, Aynı yakının odasına (koruma)")
                << yol << "T" << "102" << "O" << "102" << true << QString();
        }
    }
    void kendiYakiniOdada() {
        QFETCH(QString, yol);
        QFETCH(QString, grup);
        QFETCH(QString, yakinOda);
        QFETCH(QString, sahibi);
        QFETCH(QString, yeni);
        QFETCH(bool, uyari);
        QFETCH(QString, mesaj);
        KP_REQUIRE_DB(db);
        Otel t(db);
        kp::ui::ScriptedMessages msgs;
        t.o.oda(QStringLiteral("103"), 2, QStringLiteral("DBL"));
        t.o.c().exec(QStringLiteral("UPDATE ODAOZELLIK SET SAHIBI = :S WHERE ODANO = '102'"), {{QStringLiteral("S"), sahibi}});
        if (uyari)
            t.o.dm->AyarYaz(QStringLiteral("HOTEL"), QStringLiteral("UYARIKULLAN"), QStringLiteral("1"));
        const bool f1 = yol == QLatin1String("F1");
        const bool rezervasyon = yol == QLatin1String("rezervasyon");
        const QString durum = rezervasyon ? QStringLiteral("R") : QStringLiteral("C");
        const qint64 id = t.konaklama(QStringLiteral("101"), durum);
        t.o.c().exec(QStringLiteral("UPDATE REZERVAS SET GRUP = :G"), {{QStringLiteral("G"), grup}});
        const qint64 yakin = t.o.beraber(id, yakinOda, durum, t.o.gun(rezervasyon ? 0 : -1), t.o.gun(2));
        auto yeri = [&] {
            return t.kolon(QStringLiteral("ODANO"), id).toString() + QLatin1Char('/') +
                   TarihDegeri(t.kolon(QStringLiteral("RCITAR"), id)).toString(Qt::ISODate);
        };
        const QString once = yeri();
        t.secilecek = yeni;
        const QDate yeniCikis = t.o.gun(3);
        auto tarihiUzat = [&](QWidget& kart) {
            tarih(kart, QStringLiteral("TXTRCITAR"))->setDate(yeniCikis);
            sayi(kart, QStringLiteral("TXTGECE"))->setValue(rezervasyon ? 3 : 4);
        };
        int mod = 0;
        if (f1) {
            TFKonakIsl k;
            k.KonaklamaGoster(QString::number(id));
            k.findChild<QAction*>(QStringLiteral("Odadegis1"))->trigger();
        } else if (!rezervasyon) {
            TFKonakIsl k;
            k.KonaklamaGoster(QString::number(id));
            k.ui.BTNDUZELT->click();
            QCOMPARE(k.KayitModu(), 1);
            if (yeni.isEmpty())
                tarihiUzat(k);
            else
                k.ui.BTNODASEC->click();
            k.ui.BTNKAYDET->click();
            mod = k.KayitModu();
        } else {
            TFRezerIsl f;
            f.RezervasyonGoster(QString::number(id));
            f.ui.BTNDuzelt->click();
            QCOMPARE(f.KayitModu(), 1);
            if (yeni.isEmpty())
                tarihiUzat(f);
            else
                f.OdaSec();
            f.ui.BTNkaydet->click();
            mod = f.KayitModu();
        }
        QCOMPARE(msgs.texts(), mesaj.isEmpty() ? QStringList{} : QStringList{mesaj});
        const bool yazildi = mesaj.isEmpty();
        // A refused card stays in its edit, to pick another room.
        QCOMPARE(mod, yazildi || f1 ? 0 : 1);
        if (!yazildi)
            QCOMPARE(yeri(), once);
        else if (yeni.isEmpty())
            QCOMPARE(yeri(), QStringLiteral("101/") + yeniCikis.toString(Qt::ISODate));
        else
            QCOMPARE(yeri(), yeni + QLatin1Char('/') + t.o.gun(2).toString(Qt::ISODate));
        // A stay's room change moves its companions with "Aynı" and is logged.
        const bool tasindi = yazildi && !rezervasyon && !yeni.isEmpty();
        QCOMPARE(t.o.c().scalar(QStringLiteral("SELECT ODANO FROM BERABER WHERE ID = :I"), {{QStringLiteral("I"), yakin}}).toString(),
                 tasindi && grup == QLatin1String("T") ? yeni : yakinOda);
        QCOMPARE(t.o.say(QStringLiteral("SELECT COUNT(*) FROM ODADEGIS")), tasindi ? 1 : 0);
    }

    void hataEnjeksiyonu_data() {
        QTest::addColumn<QString>("tablo");
        QTest::addColumn<QString>("olay");
        QTest::newRow("konaklama") << "REZERVAS" << "UPDATE";
        QTest::newRow("beraber") << "BERABER" << "UPDATE";
        QTest::newRow("oda değişimi") << "ODADEGIS" << "INSERT";
        QTest::newRow("oda durumu") << "ODAOZELLIK" << "UPDATE";
        QTest::newRow("denetim") << "LOG" << "INSERT";
    }
    // A statement failing anywhere in the edit save leaves every table as it was.
    void hataEnjeksiyonu() {
        QFETCH(QString, tablo);
        QFETCH(QString, olay);
        KP_REQUIRE_DB(db);
        Otel t(db);
        kp::ui::ScriptedMessages msgs;
        const qint64 id = t.konaklama();
        t.o.beraber(id, QStringLiteral("101"), QStringLiteral("C"), t.o.gun(-1), t.o.gun(2));
        auto dokum = [&] {
            QStringList s;
            for (const char* sql : {"SELECT ODANO || DURUM FROM REZERVAS", "SELECT ODANO || DURUM FROM BERABER",
                                    "SELECT COUNT(*) FROM ODADEGIS", "SELECT ODANO || ODURUM FROM ODAOZELLIK ORDER BY ODANO",
                                    "SELECT COUNT(*) FROM LOG"}) {
                QSqlQuery q = t.o.c().select(QString::fromLatin1(sql));
                while (q.next())
                    s << q.value(0).toString();
            }
            return s.join(QLatin1Char(','));
        };
        TFKonakIsl k;
        k.KonaklamaGoster(QString::number(id));
        k.Duzelt();
        QCOMPARE(k.KayitModu(), 1);
        // The failure is met by the save, not by the edit's start.
        const QString once = dokum();
        if (db.isPostgres()) {
            t.o.c().exec(QStringLiteral("CREATE OR REPLACE FUNCTION HATA_F() RETURNS trigger AS $$ BEGIN "
                                        "RAISE EXCEPTION 'enjekte hata'; END $$ LANGUAGE plpgsql"));
            t.o.c().exec(QStringLiteral("CREATE TRIGGER HATA_T AFTER %1 ON %2 FOR EACH ROW EXECUTE FUNCTION HATA_F()")
                             .arg(olay, tablo));
        } else {
            t.o.c().exec(QStringLiteral("CREATE TRIGGER HATA_T AFTER %1 ON %2 BEGIN SELECT RAISE(ABORT, 'enjekte hata'); END")
                             .arg(olay, tablo));
        }
        t.secilecek = QStringLiteral("102");
        k.OdaSec();
        yaz(k, "TXTTEL", QStringLiteral("555"));
        QVERIFY(!k.Kaydet());
        QCOMPARE(k.KayitModu(), 1);
        QVERIFY(!t.o.c().inTransaction());
        QCOMPARE(dokum(), once);
    }

    // Another desk checked the stay out while it was being edited: the save says so.
    void baskaMasaCikardi() {
        KP_REQUIRE_DB(db);
        Otel t(db);
        kp::ui::ScriptedMessages msgs;
        const qint64 id = t.konaklama();
        TFKonakIsl k;
        k.KonaklamaGoster(QString::number(id));
        k.Duzelt();
        t.o.c().exec(QStringLiteral("UPDATE REZERVAS SET DURUM = 'G'"));
        yaz(k, "TXTTEL", QStringLiteral("555"));
        QVERIFY(!k.Kaydet());
        QCOMPARE(msgs.texts(), QStringList{DegismisKayitMesaji});
        QCOMPARE(t.kolon(QStringLiteral("DURUM"), id).toString(), QStringLiteral("G"));
        QVERIFY(t.kolon(QStringLiteral("TEL"), id).toString().isEmpty());
    }

    // F9 on a card read before another desk checked the stay out opens the folio in the
    // checked-out mode ("C/Out Folyo Bilgileri": no posting, notes or invoice commands), as the
    // checked-out list opens it; a stay still in house opens its in-house folio (guard).
    void folyoAyrilmisKonaklama_data() {
        QTest::addColumn<bool>("cikti");
        QTest::newRow("checked out by another desk") << true;
        QTest::newRow("in house (guard)") << false;
    }
    void folyoAyrilmisKonaklama() {
        QFETCH(bool, cikti);
        KP_REQUIRE_DB(db);
        Otel t(db);
        kp::ui::ScriptedMessages msgs;
        const qint64 id = t.konaklama();
        const PencereAcicilari eski = Acicilar();
        AcicilariBagla();
        TFKonakIsl k;
        k.KonaklamaGoster(QString::number(id));
        if (cikti) {
            const std::unique_ptr<kp::db::Connection> c2 = db.newConnection();
            TDMSTOK masa2(c2.get(), c2.get());
            DMSTOK = t.o.dm.get();   // this desk's card
            QCOMPARE(CikisYap(masa2, id, false).durum, CikisDurumu::Tamam);
        }
        std::optional<FolyoKipi> kip;
        QString baslik;
        bool notKutusu = true;
        QObject baglam;
        QTimer::singleShot(0, &baglam, [&] {
            if (auto* f = qobject_cast<TFKonFolyoListe*>(QApplication::activeModalWidget())) {
                kip = f->kip();
                baslik = f->windowTitle();
                notKutusu = f->pln_notlar->isEnabled();
                f->close();
            }
        });
        k.Folyo();
        Acicilar() = eski;
        QVERIFY(kip.has_value());
        QCOMPARE(*kip, cikti ? FolyoKipi::Cikis : FolyoKipi::Konaklama);
        QCOMPARE(baslik, FolyoKipiBasligi(*kip));
        QCOMPARE(notKutusu, !cikti);
    }

    void bakiye_data() {
        QTest::addColumn<QString>("borc");
        QTest::addColumn<QString>("etiket");
        QTest::newRow("borçlu") << "-150" << "Folyo Borç : ";
        QTest::newRow("sıfır") << "0" << "Folyo Bakiye Yok";
        QTest::newRow("alacaklı") << "20" << "Folyo Alacak : ";
    }
    void bakiye() {
        QFETCH(QString, borc);
        QFETCH(QString, etiket);
        KP_REQUIRE_DB(db);
        Otel t(db);
        const qint64 id = t.konaklama();
        t.o.c().exec(QStringLiteral("INSERT INTO FOLYOISL (FOLYONO, TARIH, DEPT, BORC) VALUES (:F, :T, '01', :B)"),
                     {{QStringLiteral("F"), id}, {QStringLiteral("T"), t.o.bugun}, {QStringLiteral("B"), borc}});
        TFKonakIsl k;
        k.KonaklamaGoster(QString::number(id));
        QCOMPARE(k.LBakiye->text(), etiket);
        QCOMPARE(k.pln_genel->text(), QStringLiteral("100,00 TL"));
        QCOMPARE(k.pln_gtoplam->text(), QStringLiteral("300,00 TL"));
    }

    void refusals_data() {
        QTest::addColumn<QString>("durum");   // what the card is set to
        QTest::addColumn<QString>("komut");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("F3 kaydedilmemiş") << "yeni" << "F3" << "Kayıt Konaklamaya Alınmamış";
        QTest::newRow("F3 düzenlemede") << "duzenle" << "F3" << "ÖNCE KAYDEDİN SONRA BERABERINDEKİLERE İŞLEM YAPIN !";
        QTest::newRow("F3 tek kişi") << "tek" << "F3" << "Tek Kişi eklenemez";
        QTest::newRow("F3 kişi dolu") << "dolu" << "F3" << "Kişi sayısı fazla eklenemez";
        QTest::newRow("F1 kaydedilmemiş") << "yeni" << "F1" << "Kayıt Seçmeden İşlem Yapamazsınız !";
        QTest::newRow("F8 çıkmış kayıt") << "gitti" << "F8D" << "Onaylanmayan kayıt İşlem Durduruldu";
        QTest::newRow("çoğalt, geçmiş giriş") << "goster" << "COGALT" << "Giriş Tarihi Bugünden Küçük Olmaz";
        QTest::newRow("depozit sıfır") << "goster" << "DEPOZIT" << "Depozit 0 Olamaz";
        QTest::newRow("depozit düzenlemede") << "duzenle" << "DEPOZIT" << "Depozit Kayıtı var";
        QTest::newRow("F9 düzenlemede") << "duzenle" << "F9" << "ÖNCE KAYDEDİN SONRA , ÖDEME ALIN !";
    }
    void refusals() {
        QFETCH(QString, durum);
        QFETCH(QString, komut);
        QFETCH(QString, mesaj);
        KP_REQUIRE_DB(db);
        Otel t(db);
        kp::ui::ScriptedMessages msgs;
        const qint64 id = t.konaklama();
        t.o.beraber(id, QStringLiteral("101"), QStringLiteral("C"), t.o.gun(-1), t.o.gun(2));
        t.o.beraber(id, QStringLiteral("101"), QStringLiteral("G"), t.o.gun(-1), t.o.gun(0));
        if (durum == QLatin1String("tek"))
            t.o.c().exec(QStringLiteral("UPDATE REZERVAS SET KKKALACAK = 1, KACCOCUK = 0"));
        if (durum == QLatin1String("gitti"))
            t.o.c().exec(QStringLiteral("UPDATE REZERVAS SET DURUM = 'G'"));
        TFKonakIsl k;
        if (durum == QLatin1String("yeni")) {
            k.YeniKonaklama();
        } else {
            k.KonaklamaGoster(QString::number(id));
            if (durum == QLatin1String("duzenle"))
                k.Duzelt();
        }
        msgs.clear();
        if (komut == QLatin1String("F3"))
            k.YeniBeraberindeki();
        else if (komut == QLatin1String("F1"))
            k.OdaDegis();
        else if (komut == QLatin1String("F8D"))
            k.Duzelt();
        else if (komut == QLatin1String("COGALT"))
            k.Cogalt();
        else if (komut == QLatin1String("DEPOZIT"))
            k.DepozitAl();
        else if (komut == QLatin1String("F9"))
            k.Folyo();
        QCOMPARE(msgs.texts(), QStringList{mesaj});
        QVERIFY(t.istekler.isEmpty());
    }

    void beraberCiftTik_data() {
        QTest::addColumn<int>("kisi");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("iki kişi") << 2 << "ÖNCE KAYDEDİN SONRA BERABERINDEKİLERE İŞLEM YAPIN !";
        QTest::newRow("tek kişi") << 1 << "Tek Kişi eklenemez";
    }
    // A double click on a companion of a saved stay being edited: one person without a child
    // cannot have companions; otherwise the companion would be shown, which asks to save first.
    void beraberCiftTik() {
        QFETCH(int, kisi);
        QFETCH(QString, mesaj);
        KP_REQUIRE_DB(db);
        Otel t(db);
        kp::ui::ScriptedMessages msgs;
        const qint64 id = t.konaklama();
        t.o.c().exec(QStringLiteral("UPDATE REZERVAS SET KKKALACAK = :K, KACCOCUK = 0"), {{QStringLiteral("K"), kisi}});
        t.o.beraber(id, QStringLiteral("101"), QStringLiteral("C"), t.o.gun(-1), t.o.gun(2));
        TFKonakIsl k;
        k.KonaklamaGoster(QString::number(id));
        k.Duzelt();
        k.show();
        QVERIFY(QTest::qWaitForWindowExposed(&k));
        k.PageControl1->setCurrentWidget(k.GridBeraber);
        QTableView* v = k.GridBeraber->view();
        QVERIFY(v->model() && v->model()->rowCount() == 1);
        msgs.clear();
        ciftTikla(*k.GridBeraber, 0, QStringLiteral("ADSOYADI"));
        QCOMPARE(msgs.texts(), QStringList{mesaj});
        QCOMPARE(k.KayitModu(), 1);
    }

    // A new stay offers only the types the hotel defined: a default it never defined leaves the
    // box empty, also right after a stay of other types was shown. An edited stay keeps its
    // stored types even when they are no longer defined. A rate typed by hand stays when a type
    // changes.
    void tanimliTipler() {
        KP_REQUIRE_DB(db);
        Otel t(db);
        kp::ui::ScriptedMessages msgs;
        t.o.dm->AyarYaz(QStringLiteral("HOTEL"), QStringLiteral("MISTIPI"), QStringLiteral("STANDART"));
        t.o.dm->AyarYaz(QStringLiteral("HOTEL"), QStringLiteral("STDODA"), QStringLiteral("SUIT"));
        const qint64 id = t.konaklama();
        t.o.c().exec(QStringLiteral("UPDATE REZERVAS SET UYE = 'ESKİ', RODATIPNO = 'ESKİ ODA'"));
        TFKonakIsl k;
        k.KonaklamaGoster(QString::number(id));
        k.Duzelt();
        QCOMPARE(k.KayitModu(), 1);
        QComboBox* uye = liste(k, QStringLiteral("cbUYE"));
        QComboBox* oda = liste(k, QStringLiteral("cbRODATIPNO"));
        QCOMPARE(uye->currentText(), QStringLiteral("ESKİ"));
        QCOMPARE(oda->currentText(), QStringLiteral("ESKİ ODA"));
        yaz(k, "TXTNOTE", QStringLiteral("geç gelecek"));
        QVERIFY(k.Kaydet());
        QCOMPARE(t.kolon(QStringLiteral("UYE"), id).toString(), QStringLiteral("ESKİ"));
        QCOMPARE(t.kolon(QStringLiteral("RODATIPNO"), id).toString(), QStringLiteral("ESKİ ODA"));
        QCOMPARE(Para::fromVariant(t.kolon(QStringLiteral("ODAUCTL"), id)), Para::fromInt(100));

        k.YeniGiris();
        QCOMPARE(k.KayitModu(), 2);
        QCOMPARE(uye->currentText(), QString());
        QCOMPARE(oda->currentText(), QString());
        QCOMPARE(uye->findText(QStringLiteral("ESKİ")), -1);
        tusla(kutu<kp::ui::MoneyBox>(k, QStringLiteral("TXTODAUCTL")), QStringLiteral("90"));
        tusla(uye, QStringLiteral("ü"));
        tusla(oda, QStringLiteral("d"));
        QCOMPARE(uye->currentText(), QStringLiteral("ÜYE"));
        QCOMPARE(oda->currentText(), QStringLiteral("DBL"));
        QCOMPARE(kutu<kp::ui::MoneyBox>(k, QStringLiteral("TXTODAUCTL"))->value(), Para::fromInt(90));
        KP_VERIFY_NO_UNEXPECTED(msgs);
    }

    void yeniBeraberOdasi_data() {
        QTest::addColumn<QString>("grup");
        QTest::addColumn<bool>("degisir");   // the room button offered
        QTest::newRow("Aynı") << "T" << false;
        QTest::newRow("Farklı") << "G" << true;
    }
    // F3 on a stay: the new companion starts in the stay's room and saves there; with "Farklı"
    // staff may pick another room.
    void yeniBeraberOdasi() {
        QFETCH(QString, grup);
        QFETCH(bool, degisir);
        KP_REQUIRE_DB(db);
        Otel t(db);
        kp::ui::ScriptedMessages msgs;
        const qint64 id = t.konaklama();
        t.o.c().exec(QStringLiteral("UPDATE REZERVAS SET GRUP = :G"), {{QStringLiteral("G"), grup}});
        // A bed to spare beside the stay's two guests.
        t.o.c().exec(QStringLiteral("UPDATE ODAOZELLIK SET YATAKSAY = 3 WHERE ODANO = '101'"));
        TFKonakIsl k;
        k.KonaklamaGoster(QString::number(id));
        k.show();
        QVERIFY(QTest::qWaitForWindowExposed(&k));
        QString oda;
        bool odaSecilir = !degisir;
        bool kaydedildi = false;
        kp::test::PencereBekcisi<TFKonakBerIsl> bekci([&](TFKonakBerIsl& b) {
            oda = metin(b, QStringLiteral("TXTODANO"))->text();
            odaSecilir = b.Kestaneodasec->isEnabled();
            metin(b, QStringLiteral("TXTAdSoyadi"))->setText(QStringLiteral("Zeynep Veli"));
            kaydedildi = b.Kaydet();
        });
        QTest::keyClick(&k, Qt::Key_F3);
        QVERIFY(bekci.acildi());
        QCOMPARE(oda, QStringLiteral("101"));
        QCOMPARE(odaSecilir, degisir);
        QVERIFY(kaydedildi);
        QCOMPARE(t.o.c().scalar(QStringLiteral("SELECT ODANO FROM BERABER WHERE RFNO = :R"), {{QStringLiteral("R"), id}}).toString(),
                 QStringLiteral("101"));
        KP_VERIFY_NO_UNEXPECTED(msgs);
    }

    // "Çoğa&lt" starts a new stay for another person travelling alike.
    void cogalt() {
        KP_REQUIRE_DB(db);
        Otel t(db);
        kp::ui::ScriptedMessages msgs;
        const qint64 id = t.konaklama();
        t.o.c().exec(QStringLiteral("UPDATE REZERVAS SET RGTAR = :G, TCKIMLIK = '10000000146', BABAADI = 'Can', "
                                    "ORTAKTOP = 10, TEL = '555'"),
                     {{QStringLiteral("G"), t.o.bugun}});
        TFKonakIsl k;
        k.KonaklamaGoster(QString::number(id));
        k.Cogalt();
        QCOMPARE(k.KayitModu(), 2);
        QCOMPARE(metin(k, QStringLiteral("TXTID"))->text(), QStringLiteral("0"));
        for (const char* bos : {"TXTADSOYADI", "TXTTCKIMLIK", "TXTBABAADI"})
            QVERIFY2(metin(k, QString::fromLatin1(bos))->text().isEmpty(), bos);
        QVERIFY(k.TXTODANO->text().isEmpty());
        QCOMPARE(metin(k, QStringLiteral("TXTORTAKTOP"))->text(), QStringLiteral("0,00"));
        QCOMPARE(metin(k, QStringLiteral("TXTTEL"))->text(), QStringLiteral("555"));
        QCOMPARE(metin(k, QStringLiteral("TXTODAUCTL"))->text(), QStringLiteral("100,00"));
        QCOMPARE(sayi(k, QStringLiteral("TXTKKKALACAK"))->value(), 2);
    }

    // "Yeni Gelir Ekle" opens the income-item picker: "İçerik Ekle" adds the focused item once,
    // a second time it is refused with its three-line warning; closing the picker recomputes
    // the nightly extras.
    void gelirEkle() {
        KP_REQUIRE_DB(db);
        Otel t(db);
        kp::ui::ScriptedMessages msgs;
        const qint64 id = t.konaklama();
        t.o.c().exec(QStringLiteral("INSERT INTO GELIRGRUP (KODU, ADI, KDV, FIYAT, TRZMORAN) VALUES ('MB', 'Minibar', 8, 20, 0)"));
        const PencereAcicilari eski = Acicilar();
        AcicilariBagla();
        TFKonakIsl k;
        k.KonaklamaGoster(QString::number(id));
        bool acildi = false;
        QObject baglam;
        QTimer::singleShot(0, &baglam, [&] {
            QWidget* s = QApplication::activeModalWidget();
            if (!s || s->objectName() != QLatin1String("TFGelirSec"))
                return;
            acildi = true;
            auto* icerikEkle = s->findChild<QPushButton*>(QStringLiteral("BtnIcerik"));
            icerikEkle->click();
            icerikEkle->click();
            s->close();
        });
        k.ui.BTNGELIREKLE->click();
        Acicilar() = eski;
        QVERIFY(acildi);
        QCOMPARE(msgs.texts(), QStringList{QStringLiteral(
                                   "İşlem Onaylanmadı Nedeni :\r\nListeye daha once eklenmis!\r\nYeni Gelir grubu seçin!")});
        QCOMPARE(t.o.say(QStringLiteral("SELECT COUNT(*) FROM GELIRSATIS WHERE RFNO = :R"), {{QStringLiteral("R"), id}}), 1);
        QCOMPARE(metin(k, QStringLiteral("TXTORTAKTOP"))->text(), QStringLiteral("20,00"));
        KP_VERIFY_NO_UNEXPECTED(msgs);
    }

    // Deleting an income item writes its dump and recomputes the nightly extras.
    void gelirSil() {
        KP_REQUIRE_DB(db);
        Otel t(db);
        kp::ui::ScriptedMessages msgs;
        const qint64 id = t.konaklama();
        for (const char* g : {"Minibar", "Otopark"})
            t.o.c().exec(QStringLiteral("INSERT INTO GELIRSATIS (RFNO, GelirAciklama, Fiyat) VALUES (:R, :G, 15)"),
                         {{QStringLiteral("R"), id}, {QStringLiteral("G"), QString::fromLatin1(g)}});
        t.o.dm->TabloAc(t.o.dm->tcheckin, QStringLiteral("REZERVAS"), QStringLiteral("ID = :ID"), {{QStringLiteral("ID"), id}}, {});
        TFKonakIsl k;
        k.KonaklamaGoster(QString::number(id));
        k.BTN_GHESAPLAClick();
        QCOMPARE(metin(k, QStringLiteral("TXTORTAKTOP"))->text(), QStringLiteral("30,00"));
        k.PageControl1->setCurrentIndex(2);
        QVERIFY(t.o.dm->QGELIRSATIS.isOpen());
        t.o.dm->QGELIRSATIS.locate(QStringLiteral("GelirAciklama"), QStringLiteral("Minibar"));
        k.GelirSil();
        QCOMPARE(msgs.texts(), QStringList{QStringLiteral("Evrak Silindi")});
        QCOMPARE(Para::fromVariant(t.kolon(QStringLiteral("ORTAKTOP"), id)), Para::fromInt(15));
        QCOMPARE(metin(k, QStringLiteral("TXTORTAKTOP"))->text(), QStringLiteral("15,00"));
        const QString dokum = t.o.c().scalar(QStringLiteral("SELECT DEGISIKLIK FROM LOG WHERE TABLO = 'GELIRSATIS' AND ISLEM = 'SIL'")).toString();
        QVERIFY2(dokum.contains(QStringLiteral("GelirAciklama     :Minibar")), qPrintable(dokum));
    }

    // The black list: a listed number is refused before any question; F8 runs this command,
    // not the edit.
    void karaListe() {
        KP_REQUIRE_DB(db);
        Otel t(db);
        kp::ui::ScriptedMessages msgs;
        const qint64 id = t.konaklama();
        t.o.c().exec(QStringLiteral("UPDATE REZERVAS SET TCKIMLIK = '10000000146'"));
        TFKonakIsl::KaraListeNedeniSor = [] { return std::optional<QString>(QString(300, QLatin1Char('n'))); };
        TFKonakIsl k;
        k.KonaklamaGoster(QString::number(id));
        k.show();
        QVERIFY(QTest::qWaitForWindowExposed(&k));
        msgs.answerYes();
        QTest::keyClick(&k, Qt::Key_F8);
        QCOMPARE(k.KayitModu(), 0);
        QCOMPARE(t.o.say(QStringLiteral("SELECT COUNT(*) FROM KARALISTE WHERE TCKIMLIK = '10000000146'")), 1);
        k.KaraListeyeEkle();
        QCOMPARE(msgs.texts().last(), KaraTcYeniMesaji);
        QCOMPARE(t.o.say(QStringLiteral("SELECT COUNT(*) FROM KARALISTE")), 1);
        KP_VERIFY_NO_UNEXPECTED(msgs);
    }

    void enterAtlamalari_data() {
        QTest::addColumn<QString>("kutu");
        QTest::addColumn<QString>("hedef");
        QTest::newRow("ad, kayıtlı misafir") << "TXTADSOYADI" << "cbUYE";
        QTest::newRow("uyruk") << "CBUYRUKADI" << "TXTGECE";
        QTest::newRow("pansiyon") << "TXTKONTIPI" << "TXTKKKALACAK";
        QTest::newRow("çocuk") << "TXTKACCOCUK" << "cbRODATIPNO";
        QTest::newRow("oda ücreti") << "TXTODAUCTL" << "TXTTEL";
        QTest::newRow("fatura") << "TXTFATKESILDI" << "TXTKIMTURU";
    }
    // Enter jumps from these boxes to the next box in the card's order; the labels' "&" are access keys.
    void enterAtlamalari() {
        QFETCH(QString, kutu);
        QFETCH(QString, hedef);
        KP_REQUIRE_DB(db);
        Otel t(db);
        kp::ui::ScriptedMessages msgs;
        const qint64 id = t.konaklama();
        TFKonakIsl k;
        k.KonaklamaGoster(QString::number(id));
        k.Duzelt();
        QCOMPARE(k.KayitModu(), 1);
        k.show();
        k.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&k));
        QWidget* w = kp::test::kutular::kutu<QWidget>(k, kutu);
        QWidget* h = kp::test::kutular::kutu<QWidget>(k, hedef);
        QVERIFY(w && h);
        w->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QWidget* odak = QApplication::focusWidget();
        QVERIFY2(odak && (odak == h || h->isAncestorOf(odak)), qPrintable(odak ? odak->objectName() : QString()));
        for (QLabel* l : k.findChildren<QLabel*>())
            if (l->text().contains(QLatin1Char('&')))
                QVERIFY2(l->buddy(), qPrintable(l->text()));
        QVERIFY(h->isVisible());
    }

    // A companion who left early ('G') is drawn in the leaving style on its name, room and dates.
    void erkenCikanBeraber() {
        KP_REQUIRE_DB(db);
        Otel t(db);
        kp::ui::ScriptedMessages msgs;
        const qint64 id = t.konaklama();
        t.o.beraber(id, QStringLiteral("101"), QStringLiteral("C"), t.o.gun(-1), t.o.gun(2));
        const qint64 giden = t.o.beraber(id, QStringLiteral("101"), QStringLiteral("G"), t.o.gun(-1), t.o.gun(2));
        t.o.dm->TabloAc(t.o.dm->tcheckin, QStringLiteral("REZERVAS"), QStringLiteral("ID = :ID"), {{QStringLiteral("ID"), id}}, {});
        TFKonakIsl k;
        k.KonaklamaGoster(QString::number(id));
        kp::db::Dataset* ds = k.GridBeraber->dataset();
        QVERIFY(ds && ds->isOpen());
        QCOMPARE(ds->recordCount(), 2);
        auto renk = [&](int satir, const char* alan) {
            return k.GridBeraber->model()->data(k.GridBeraber->model()->index(satir, ds->fieldIndex(QString::fromLatin1(alan))),
                                                Qt::BackgroundRole);
        };
        for (int satir = 0; satir < 2; ++satir) {
            const bool gitti = ds->value(satir, ds->fieldIndex(QStringLiteral("ID"))).toLongLong() == giden;
            for (const char* alan : {"ADSOYADI", "ODANO", "RGTAR", "RCITAR"})
                QCOMPARE(renk(satir, alan).isValid(), gitti);
            QVERIFY(!renk(satir, "TEL").isValid());
        }
    }
};

QTEST_MAIN(tst_KonakIsl)
#include "tst_konakisl.moc"
