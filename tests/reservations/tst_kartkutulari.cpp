// Amounts and dates typed into the windows as staff type them, saved with the window's save
// key: grouped amounts, short dates, impossible dates, empty boxes. A refused box stops the save
// there; an accepted one is stored as read. A new window joins by a row in `pencereler()` and its
// money and date boxes by rows in `kutular`.
#include "tests/fixtures/testdb.h"
#include "tests/fixtures/kart_kutulari.h"
#include "tests/fixtures/rezervasyon_ortami.h"

#include "accounts/carihesap.h"
#include "accounts/kasaisl.h"
#include "accounts/kasaodeisl.h"
#include "accounts/konaklama.h"
#include "accounts/odaucreti.h"
#include "accounts/pesingir.h"
#include "platform/db/schema.h"
#include "platform/ui/column_boxes.h"
#include "platform/ui/scripted_messages.h"
#include "platform/ui/typed_boxes.h"
#include "reservations/rezberisl.h"
#include "reservations/rezerisl.h"
#include "reservations/rezkurallari.h"
#include "schema/schemas.h"
#include "stays/konakberisl.h"
#include "stays/konakisl.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabWidget>
#include <QtTest/QTest>

using kp::Para;
using kp::test::RezervasyonOrtami;

using namespace kp::test::kutular;

namespace {

// A window opened for a new record over the hotel, with what its save needs besides the box
// under test; the table its save writes; how staff save in it.
struct Pencere {
    std::function<std::unique_ptr<kp::ui::RecordWindow>(RezervasyonOrtami&)> ac;
    QString tablo;
    std::function<void(kp::ui::RecordWindow&, QWidget* odak)> kaydet = [](kp::ui::RecordWindow&, QWidget* odak) {
        QTest::keyClick(odak, Qt::Key_F5);
    };
};

// The cash desks and sale departments the money windows post to, and an account.
void kasaHazirla(RezervasyonOrtami& o) {
    for (const auto& [kod, ad, tur, islem] : {std::tuple{"01", "KONAKLAMA", "B", 1}, std::tuple{"90", "KASA", "A", 3}})
        o.c().exec(QStringLiteral("INSERT INTO DEPART (KODU, ADI, TUR, ISLEMTURU) VALUES (:K, :A, :T, :I)"),
                   {{QStringLiteral("K"), QString::fromLatin1(kod)}, {QStringLiteral("A"), QString::fromLatin1(ad)},
                    {QStringLiteral("T"), QString::fromLatin1(tur)}, {QStringLiteral("I"), islem}});
    o.c().exec(QStringLiteral("INSERT INTO CARILER (MKODU, UNVAN, BAKIYE) VALUES ('ACN', 'Acenta', 0)"));
}

// The cash desk's code typed and left, as the cashier does.
void kasaSec(QLineEdit* dept) {
    dept->setText(QStringLiteral("90"));
    emit dept->editingFinished();
}

const QMap<QString, Pencere>& pencereler() {
    static const QMap<QString, Pencere> p{
        {QStringLiteral("TFRezerIsl"),
         {[](RezervasyonOrtami&) {
              auto f = std::make_unique<TFRezerIsl>();
              f->YeniRezervasyon();
              metin(*f, QStringLiteral("TXTADSOYADI"))->setText(QStringLiteral("Ali Veli"));
              metin(*f, QStringLiteral("TXTODANO"))->setText(QStringLiteral("101"));
              return std::unique_ptr<kp::ui::RecordWindow>(std::move(f));
          },
          QStringLiteral("REZERVAS")}},
        {QStringLiteral("TFKonakIsl"),
         {[](RezervasyonOrtami&) {
              auto f = std::make_unique<TFKonakIsl>();
              f->YeniKonaklama();
              metin(*f, QStringLiteral("TXTADSOYADI"))->setText(QStringLiteral("Ali Veli"));
              f->TXTODANO->setText(QStringLiteral("101"));
              return std::unique_ptr<kp::ui::RecordWindow>(std::move(f));
          },
          QStringLiteral("REZERVAS")}},
        {QStringLiteral("TFRezBerIsl"),
         {[](RezervasyonOrtami& o) {
              const qint64 r = o.rezervasyon(QStringLiteral("101"), QStringLiteral("R"), o.gun(0), o.gun(2), 2);
              auto b = std::make_unique<TFRezBerIsl>();
              b->KartCikisi = o.gun(2);
              b->BeraberBilgisiYaz(r, QStringLiteral("101"), {}, QStringLiteral("Ankara"), QStringLiteral("Çankaya"),
                                   Para::fromInt(50), 2, o.gun(0), o.gun(2), QStringLiteral("Adres"), Para::fromInt(100),
                                   QStringLiteral("Oda Kahvaltı"));
              b->UyrukDoldur(QStringLiteral("1"));
              b->MisafirTipiDoldur(QStringLiteral("ÜYE"));
              b->OdaTipiDoldur(QStringLiteral("DBL"));
              b->YeniBeraber();
              b->findChild<QLineEdit*>(QStringLiteral("TXTAdSoyadi"))->setText(QStringLiteral("Zeynep Veli"));
              return std::unique_ptr<kp::ui::RecordWindow>(std::move(b));
          },
          QStringLiteral("BERABER")}},
        {QStringLiteral("TFKonakBerIsl"),
         {[](RezervasyonOrtami& o) {
              const qint64 k = o.rezervasyon(QStringLiteral("101"), QStringLiteral("C"), o.gun(-1), o.gun(2), 2,
                                             QStringLiteral("Ali Veli"));
              auto b = std::make_unique<TFKonakBerIsl>();
              b->UyrukDoldur(QStringLiteral("1"));
              b->MisafirTipiDoldur(QStringLiteral("ÜYE"));
              b->OdaTipiDoldur(QStringLiteral("DBL"));
              b->YeniKonakBeraber(k, QStringLiteral("101"), QStringLiteral("Oda Kahvaltı"), QStringLiteral("F-9"),
                                  QStringLiteral("Ankara"), o.gun(-1), o.gun(2), 3, Para::fromInt(50),
                                  QStringLiteral("Çankaya"), QStringLiteral("Ankara"), QString());
              b->findChild<QLineEdit*>(QStringLiteral("TXTAdSoyadi"))->setText(QStringLiteral("Zeynep Veli"));
              return std::unique_ptr<kp::ui::RecordWindow>(std::move(b));
          },
          QStringLiteral("BERABER")}},
        {QStringLiteral("TFKasaIsl"),
         {[](RezervasyonOrtami& o) {
              kasaHazirla(o);
              auto f = std::make_unique<TFKasaIsl>();
              f->KasalariListele();
              f->YeniKasaIslem();
              f->TurAyarla(KasaIslemCinsi::Avans);
              kasaSec(f->TXTDEPT);
              return std::unique_ptr<kp::ui::RecordWindow>(std::move(f));
          },
          QStringLiteral("FOLYOISL")}},
        {QStringLiteral("TFKasaOdeIsl"),
         {[](RezervasyonOrtami& o) {
              kasaHazirla(o);
              auto f = std::make_unique<TFKasaOdeIsl>();
              f->YeniOdeme();
              f->KasalariListele();
              kasaSec(f->TXTDEPT);
              f->TXTNOTE->setText(QStringLiteral("Kırtasiye"));
              return std::unique_ptr<kp::ui::RecordWindow>(std::move(f));
          },
          QStringLiteral("FOLYOISL")}},
        {QStringLiteral("TFPesinGir"),
         {[](RezervasyonOrtami& o) {
              kasaHazirla(o);
              auto f = std::make_unique<TFPesinGir>();
              f->DepartmanlariHazirla(QStringLiteral("01"), QStringLiteral("90"));
              f->YeniSatis();
              f->TXTNOTE->setText(QStringLiteral("Su"));
              return std::unique_ptr<kp::ui::RecordWindow>(std::move(f));
          },
          QStringLiteral("FOLYOISL"),
          // "&Kaydet" is the walk-in sale's save.
          [](kp::ui::RecordWindow& w, QWidget*) { static_cast<TFPesinGir&>(w).KAYDET->click(); }}},
        {QStringLiteral("TFCariHesap"),
         {[](RezervasyonOrtami& o) {
              kasaHazirla(o);
              auto f = std::make_unique<TFCariHesap>();
              f->HesapKoduYaz(QStringLiteral("ACN"));
              f->YeniHesap();
              f->TXTTUR->setText(QStringLiteral("AVANS"));
              return std::unique_ptr<kp::ui::RecordWindow>(std::move(f));
          },
          QStringLiteral("CARIISL")}},
    };
    return p;
}

// A money or date box of a window. `Tarih`: a date the save needs; `GecmisTarih`: a date the save
// needs that may lie anywhere (1980 included); `BosOlabilirTarih`: a date the column may leave NULL;
// `DogumTarihi`: a birth date, which may be left empty.
enum class Tur { Tutar, Tarih, GecmisTarih, BosOlabilirTarih, DogumTarihi };
struct Kutu {
    const char* pencere;
    const char* kutu;
    const char* kolon;
    Tur tur;
};
const Kutu kutular[] = {
    {"TFRezerIsl", "TXTODAUCTL", "ODAUCTL", Tur::Tutar},
    {"TFRezerIsl", "TXTDEPOZIT", "DEPOZIT", Tur::Tutar},
    {"TFRezerIsl", "TXTDOGTAR", "DOGTAR", Tur::DogumTarihi},
    {"TFRezerIsl", "TXTOPSIYON", "OPSIYON", Tur::BosOlabilirTarih},
    {"TFRezerIsl", "TXTRCITAR", "RCITAR", Tur::Tarih},
    {"TFKonakIsl", "TXTODAUCTL", "ODAUCTL", Tur::Tutar},
    {"TFKonakIsl", "TXTDEPOZIT", "DEPOZIT", Tur::Tutar},
    {"TFKonakIsl", "TXTDOGTAR", "DOGTAR", Tur::DogumTarihi},
    {"TFKonakIsl", "TXTRCITAR", "RCITAR", Tur::Tarih},
    {"TFRezBerIsl", "TXTODAUCTL", "ODAUCTL", Tur::Tutar},
    {"TFRezBerIsl", "TXTDOGTAR", "DOGTAR", Tur::DogumTarihi},
    {"TFRezBerIsl", "TXTRCITAR", "RCITAR", Tur::Tarih},
    {"TFKonakBerIsl", "TXTODAUCTL", "ODAUCTL", Tur::Tutar},
    {"TFKonakBerIsl", "TXTDOGTAR", "DOGTAR", Tur::DogumTarihi},
    {"TFKonakBerIsl", "TXTRCITAR", "RCITAR", Tur::Tarih},
    {"TFKasaIsl", "TXTBORC", "BORC", Tur::Tutar},
    {"TFKasaOdeIsl", "TXTBORC", "BORC", Tur::Tutar},
    {"TFPesinGir", "TXTBORC", "BORC", Tur::Tutar},
    {"TFCariHesap", "TXTBORC", "BORC", Tur::Tutar},
    {"TFCariHesap", "TXTALACAK", "ALACAK", Tur::Tutar},
    {"TFCariHesap", "TXTTARIH", "TARIH", Tur::GecmisTarih},
};

// What is typed and what is stored ("!": refused, nothing saved; "<null>": NULL) per kind.
struct Durum {
    const char* yazilan;
    const char* saklanan;
};
QList<Durum> durumlar(Tur t) {
    switch (t) {
    case Tur::Tutar:
        return {{"1.500", "1500.00"}, {"1.500,5", "1500.50"}, {"150.50", "!"}, {"12a", "!"}};
    case Tur::Tarih:   // a departure the booking takes: the program date is 01.03.2026
        return {{"2.3.26", "2026-03-02"}, {"03.03.26", "2026-03-03"}, {"31.02.2026", "!"}, {"31.02.27", "!"}, {"", "!"}};
    case Tur::GecmisTarih:
        return {{"1.2.1980", "1980-02-01"}, {"12.12.26", "2026-12-12"}, {"31.02.2026", "!"}, {"", "!"}};
    case Tur::BosOlabilirTarih:
        return {{"1.2.1980", "1980-02-01"}, {"01021980", "1980-02-01"}, {"1.2.27", "2027-02-01"},
                {"31.02.2026", "!"}, {"", "<null>"}};
    case Tur::DogumTarihi:
        return {{"1.2.1980", "1980-02-01"}, {"1.2.80", "1980-02-01"}, {"01.02.80", "1980-02-01"},
                {"31.02.27", "!"}, {"", "<null>"}};
    }
    return {};
}

// The hotel with room 101 and the named window open on screen for a new record.
struct AcikPencere {
    AcikPencere(kp::test::TestDb& db, const QString& ad) : o(db) {
        o.oda(QStringLiteral("101"), 3, QStringLiteral("DBL"));
        m.answerYes();
        f = pencereler()[ad].ac(o);
        f->show();
        acik = QTest::qWaitForWindowActive(f.get());
    }
    RezervasyonOrtami o;
    kp::ui::ScriptedMessages m;
    std::unique_ptr<kp::ui::RecordWindow> f;
    bool acik = false;
};

// A box on a page of the card: that page shown first, as staff open it.
void sayfasiniAc(QWidget* e) {
    for (QWidget* w = e; w; w = w->parentWidget())
        if (auto* sayfalar = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
            sayfalar->setCurrentWidget(w);
}

qint64 sonId(kp::db::Connection& c, const QString& tablo) {
    return c.scalar(QStringLiteral("SELECT COALESCE(MAX(ID), 0) FROM %1").arg(tablo)).toLongLong();
}

} // namespace

class tst_KartKutulari : public QObject {
    Q_OBJECT
private Q_SLOTS:

    void yazVeKaydet_data() {
        QTest::addColumn<QString>("pencere");
        QTest::addColumn<QString>("kutu");
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("kolon");
        QTest::addColumn<QString>("saklanan");   // "!": refused, nothing saved; "<null>": NULL
        for (const Kutu& k : kutular)
            for (const Durum& d : durumlar(k.tur))
                QTest::addRow("%s %s '%s'", k.pencere, k.kutu, d.yazilan)
                    << QString::fromLatin1(k.pencere) << QString::fromLatin1(k.kutu) << QString::fromUtf8(d.yazilan)
                    << QString::fromLatin1(k.kolon) << QString::fromLatin1(d.saklanan);
    }
    void yazVeKaydet() {
        QFETCH(QString, pencere);
        QFETCH(QString, kutu);
        QFETCH(QString, yazilan);
        QFETCH(QString, kolon);
        QFETCH(QString, saklanan);
        KP_REQUIRE_DB(db);
        AcikPencere a(db, pencere);
        QVERIFY(a.acik);
        auto& o = a.o;
        auto& m = a.m;
        auto& f = a.f;
        const QString tablo = pencereler()[pencere].tablo;
        const qint64 onceki = sonId(o.c(), tablo);
        auto* e = f->findChild<QLineEdit*>(kutu);
        QVERIFY(e);
        QVERIFY(qobject_cast<kp::ui::TypedBox*>(e));
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, yazilan);
        pencereler()[pencere].kaydet(*f, e);
        if (saklanan == QLatin1String("!")) {
            const QString ret = QStringLiteral("'") + yazilan +
                                (qobject_cast<kp::ui::MoneyBox*>(e) ? QStringLiteral("' geçerli bir tutar değil.")
                                                                    : QStringLiteral("' geçerli bir tarih değil."));
            QVERIFY2(m.texts().contains(ret), qPrintable(m.texts().join(QLatin1Char('|'))));
            QCOMPARE(sonId(o.c(), tablo), onceki);
            QCOMPARE(f->KayitModu(), 2);
            QCOMPARE(QApplication::focusWidget(), e);
            QCOMPARE(e->text(), yazilan);
            return;
        }
        QVERIFY2(sonId(o.c(), tablo) > onceki, qPrintable(m.texts().join(QLatin1Char('|'))));
        // The rows the save wrote (a sale writes its line and the cash desk's): one holds the value,
        // amounts compared without their sign (the window's sign rule decides it).
        QStringList yazilanlar;
        QSqlQuery q = o.c().select(QStringLiteral("SELECT %1 FROM %2 WHERE ID > :I").arg(kolon, tablo),
                                   {{QStringLiteral("I"), onceki}});
        while (q.next()) {
            const QVariant v = q.value(0);
            if (v.isNull())
                yazilanlar << QStringLiteral("<null>");
            else if (qobject_cast<kp::ui::MoneyBox*>(e))
                yazilanlar << qMax(Para::fromVariant(v), -Para::fromVariant(v)).toSql(2);
            else
                yazilanlar << (v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString().left(10));
        }
        QVERIFY2(yazilanlar.contains(saklanan), qPrintable(yazilanlar.join(QLatin1Char('|'))));
        QCOMPARE(f->KayitModu(), 0);
    }

    // Leaving a box with a text it refuses (Tab, as staff move on) says so and keeps the text and
    // the focus: the window's own exit rules never write the last good value over it.
    void birakinca_data() {
        QTest::addColumn<QString>("pencere");
        QTest::addColumn<QString>("kutu");
        QTest::addColumn<QString>("yazilan");
        for (const Kutu& k : kutular) {
            const char* yanlis = k.tur == Tur::Tutar ? "150.50" : "31.02.27";
            QTest::addRow("%s %s '%s'", k.pencere, k.kutu, yanlis)
                << QString::fromLatin1(k.pencere) << QString::fromLatin1(k.kutu) << QString::fromLatin1(yanlis);
        }
    }
    void birakinca() {
        QFETCH(QString, pencere);
        QFETCH(QString, kutu);
        QFETCH(QString, yazilan);
        KP_REQUIRE_DB(db);
        AcikPencere a(db, pencere);
        QVERIFY(a.acik);
        auto* e = a.f->findChild<QLineEdit*>(kutu);
        QVERIFY(e);
        sayfasiniAc(e);
        QVERIFY(e->isVisible());
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, yazilan);
        QTest::keyClick(e, Qt::Key_Tab);
        const QString ret = QStringLiteral("'") + yazilan +
                            (qobject_cast<kp::ui::MoneyBox*>(e) ? QStringLiteral("' geçerli bir tutar değil.")
                                                                : QStringLiteral("' geçerli bir tarih değil."));
        QTRY_VERIFY2(a.m.texts().contains(ret), qPrintable(a.m.texts().join(QLatin1Char('|'))));
        QCOMPARE(e->text(), yazilan);
        QTRY_COMPARE(QApplication::focusWidget(), e);
    }

    // Esc, "İptal Kapat" and the close box close a window whatever its date box holds (a text that
    // is no date, a departure before the program date): leaving the box warned as before, but on
    // the way out no exit rule runs, only the discard question is asked. "Hayır" keeps the window
    // open with the focus in the box and nothing more said; "Evet" closes it.
    void kapatinca_data() {
        QTest::addColumn<QString>("pencere");
        QTest::addColumn<QString>("kutu");
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("uyari");
        QTest::addColumn<int>("yol");
        const QString ret = QStringLiteral("'31.02.27' geçerli bir tarih değil.");
        const struct {
            const char* pencere;
            const char* kutu;
            const char* yazilan;
            QString uyari;
        } durumlar[] = {
            {"TFRezerIsl", "TXTRCITAR", "31.02.27", ret},
            {"TFRezerIsl", "TXTDOGTAR", "31.02.27", ret},
            {"TFKonakIsl", "TXTRCITAR", "31.02.27", ret},
            {"TFRezBerIsl", "TXTRCITAR", "31.02.27", ret},
            {"TFKonakBerIsl", "TXTRCITAR", "31.02.27", ret},
            {"TFCariHesap", "TXTTARIH", "31.02.27", ret},
            // the program date is 01.03.2026
            {"TFRezerIsl", "TXTRCITAR", "28.02.26", CikisBugundenKucukMesaji},
            {"TFKonakIsl", "TXTRCITAR", "28.02.26", CikisBugundenKucukMesaji},
            {"TFRezBerIsl", "TXTRCITAR", "28.02.26", CikisBugundenKucukMesaji},
            {"TFKonakBerIsl", "TXTRCITAR", "28.02.26", CikisBugundenKucukMesaji},
        };
        const char* yollar[] = {"Esc", "İptal Kapat", "kapatma kutusu"};
        for (const auto& d : durumlar)
            for (int y = 0; y < 3; ++y)
                QTest::addRow("%s %s '%s' %s", d.pencere, d.kutu, d.yazilan, yollar[y])
                    << QString::fromLatin1(d.pencere) << QString::fromLatin1(d.kutu) << QString::fromLatin1(d.yazilan)
                    << d.uyari << y;
    }
    void kapatinca() {
        QFETCH(QString, pencere);
        QFETCH(QString, kutu);
        QFETCH(QString, yazilan);
        QFETCH(QString, uyari);
        QFETCH(int, yol);
        KP_REQUIRE_DB(db);
        AcikPencere a(db, pencere);
        QVERIFY(a.acik);
        auto& f = a.f;
        auto& m = a.m;
        auto* e = f->findChild<QLineEdit*>(kutu);
        QVERIFY(e);
        sayfasiniAc(e);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, yazilan);
        QTest::keyClick(e, Qt::Key_Tab);
        QTRY_VERIFY2(m.texts().contains(uyari), qPrintable(m.texts().join(QLatin1Char('|'))));
        QTRY_COMPARE(QApplication::focusWidget(), e);
        const QString tutulan = e->text();
        // A refused text stays as typed, whatever the exit rules of other boxes write.
        if (uyari.startsWith(QLatin1Char('\'')))
            QCOMPARE(tutulan, yazilan);
        QVERIFY(f->closeButton());
        auto kapat = [&] {
            if (yol == 0)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            else if (yol == 1)
                QTest::mouseClick(f->closeButton(), Qt::LeftButton);
            else
                f->close();
        };
        const QString soru = QStringLiteral("Değişiklikleri kaydetmeden çıkmak istediğinize emin misiniz?");
        m.clear();
        m.answerNo();
        kapat();
        QTest::qWait(20);
        QCOMPARE(m.texts(), QStringList{soru});
        QVERIFY(f->isVisible());
        QCOMPARE(QApplication::focusWidget(), e);
        QCOMPARE(e->text(), tutulan);
        m.answerYes();
        kapat();
        QTRY_VERIFY(!f->isVisible());
        QCOMPARE(m.texts(), (QStringList{soru, soru}));
    }

    // No text box of the windows takes more than its column's width, so nothing typed is cut or
    // refused by the database.
    void metinKutulariKolonaSigar_data() {
        QTest::addColumn<QString>("pencere");
        for (auto i = pencereler().cbegin(); i != pencereler().cend(); ++i)
            QTest::newRow(qPrintable(i.key())) << i.key();
    }
    void metinKutulariKolonaSigar() {
        QFETCH(QString, pencere);
        KP_REQUIRE_DB(db);
        AcikPencere a(db, pencere);
        const kp::db::Table* t = kestane::schema::hotelSchema().table(pencereler()[pencere].tablo);
        QVERIFY(t);
        int bakilan = 0;
        for (QLineEdit* e : a.f->findChildren<QLineEdit*>()) {
            const kp::db::Column* k = kp::ui::textColumnOf(e->objectName(), *t);
            if (!k || qobject_cast<kp::ui::TypedBox*>(e))
                continue;
            ++bakilan;
            QVERIFY2(e->maxLength() <= k->length,
                     qPrintable(QStringLiteral("%1: %2 / %3").arg(e->objectName()).arg(e->maxLength()).arg(k->length)));
        }
        QVERIFY(bakilan > 0);
    }

    // Two persons in a double: the nightly rate is the price row's per-person figure as it is,
    // never multiplied by the persons, and the room charge of a night posts that same rate.
    void ikiKisilikOdaFiyati() {
        KP_REQUIRE_DB(db);
        RezervasyonOrtami o(db);
        o.oda(QStringLiteral("101"), 2, QStringLiteral("DBL"));
        o.c().exec(QStringLiteral("UPDATE ODAFIYAT SET ODAFIYAT = 260, KISISAY = 2"));
        kp::ui::ScriptedMessages m;
        m.answerYes();
        auto f = pencereler()[QStringLiteral("TFRezerIsl")].ac(o);
        auto& kart = static_cast<TFRezerIsl&>(*f);
        sayi(kart, QStringLiteral("TXTKKKALACAK"))->setValue(2);
        tarih(kart, QStringLiteral("TXTRCITAR"))->setDate(o.gun(3));
        sayi(kart, QStringLiteral("TXTGECE"))->setValue(3);
        QVERIFY(kart.Kaydet());
        const qint64 id = kart.id();
        QCOMPARE(kp::Para::fromVariant(o.c().scalar(QStringLiteral("SELECT ODAUCTL FROM REZERVAS"))), kp::Para::fromInt(150));
        QCOMPARE(kp::Para::fromVariant(o.c().scalar(QStringLiteral("SELECT TOPODATL FROM REZERVAS"))), kp::Para::fromInt(450));
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET DURUM = 'C' WHERE ID = :I"), {{QStringLiteral("I"), id}});
        QCOMPARE(OdaTutari(o.c(), KonaklamaOku(o.c(), id)), kp::Para::fromInt(150));
    }

    // In show mode the cards take no typing: what is typed would never be saved.
    void gosterKipiYazilmaz_data() {
        QTest::addColumn<QString>("pencere");
        QTest::addColumn<QString>("kutu");
        QTest::addColumn<QString>("ad");
        QTest::newRow("TFRezerIsl") << "TFRezerIsl" << "TXTADSOYADI" << "Ali Veli";
        QTest::newRow("TFKonakIsl") << "TFKonakIsl" << "TXTADSOYADI" << "Ali Veli";
        QTest::newRow("TFRezBerIsl") << "TFRezBerIsl" << "TXTAdSoyadi" << "Zeynep Veli";
        QTest::newRow("TFKonakBerIsl") << "TFKonakBerIsl" << "TXTAdSoyadi" << "Zeynep Veli";
    }
    void gosterKipiYazilmaz() {
        QFETCH(QString, pencere);
        QFETCH(QString, kutu);
        QFETCH(QString, ad);
        KP_REQUIRE_DB(db);
        AcikPencere a(db, pencere);
        QVERIFY(a.acik);
        auto& f = a.f;
        auto* e = f->findChild<QLineEdit*>(kutu);
        QVERIFY(e);
        QTest::keyClick(e, Qt::Key_F5);
        QVERIFY2(f->KayitModu() == 0, qPrintable(a.m.texts().join(QLatin1Char('|'))));
        e->setFocus();
        QTest::keyClicks(e, QStringLiteral("xyz"));
        QCOMPARE(e->text(), ad);
    }
};

QTEST_MAIN(tst_KartKutulari)
#include "tst_kartkutulari.moc"
