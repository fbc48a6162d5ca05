// Amounts and dates typed into the guest cards as staff type them, saved with the save key:
// grouped amounts, short dates, impossible dates, empty boxes. A refused box stops the save
// there; an accepted one is stored as read. A new card joins by adding a row to `kartlar()`.
#include "tests/fixtures/testdb.h"
#include "tests/fixtures/rezervasyon_ortami.h"

#include "accounts/konaklama.h"
#include "accounts/odaucreti.h"
#include "platform/ui/scripted_messages.h"
#include "platform/ui/typed_boxes.h"
#include "reservations/rezerisl.h"
#include "stays/konakisl.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QtTest/QTest>

using kp::test::RezervasyonOrtami;

namespace {

// A card opened for a new record with what its save needs besides the box under test.
struct Kart {
    std::function<std::unique_ptr<kp::ui::RecordWindow>()> ac;
    std::function<qint64(kp::ui::RecordWindow&)> kimlik;
};

const QMap<QString, Kart>& kartlar() {
    static const QMap<QString, Kart> k{
        {QStringLiteral("TFRezerIsl"),
         {[] {
              auto f = std::make_unique<TFRezerIsl>();
              f->YeniRezervasyon();
              f->metin(QStringLiteral("TXTADSOYADI"))->setText(QStringLiteral("Ali Veli"));
              f->metin(QStringLiteral("TXTODANO"))->setText(QStringLiteral("101"));
              return std::unique_ptr<kp::ui::RecordWindow>(std::move(f));
          },
          [](kp::ui::RecordWindow& w) { return static_cast<TFRezerIsl&>(w).id(); }}},
        {QStringLiteral("TFKonakIsl"),
         {[] {
              auto f = std::make_unique<TFKonakIsl>();
              f->YeniKonaklama();
              f->metin(QStringLiteral("TXTADSOYADI"))->setText(QStringLiteral("Ali Veli"));
              f->TXTODANO->setText(QStringLiteral("101"));
              return std::unique_ptr<kp::ui::RecordWindow>(std::move(f));
          },
          [](kp::ui::RecordWindow& w) { return static_cast<TFKonakIsl&>(w).id(); }}},
    };
    return k;
}

// The hotel with room 101 and the named card open on screen for a new record.
struct AcikKart {
    AcikKart(kp::test::TestDb& db, const QString& kart) : o(db) {
        o.oda(QStringLiteral("101"), 2, QStringLiteral("DBL"));
        m.answerYes();
        f = kartlar()[kart].ac();
        f->show();
        acik = QTest::qWaitForWindowActive(f.get());
    }
    RezervasyonOrtami o;
    kp::ui::ScriptedMessages m;
    std::unique_ptr<kp::ui::RecordWindow> f;
    bool acik = false;
};

} // namespace

class tst_KartKutulari : public QObject {
    Q_OBJECT
private Q_SLOTS:

    void yazVeKaydet_data() {
        QTest::addColumn<QString>("kart");
        QTest::addColumn<QString>("kutu");
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("kolon");
        QTest::addColumn<QString>("saklanan");   // "!": refused, nothing saved; "<null>": NULL
        struct Satir { const char* kutu; const char* yazilan; const char* kolon; const char* saklanan; };
        const Satir satirlar[] = {
            {"TXTODAUCTL", "1.500", "ODAUCTL", "1500.00"},
            {"TXTODAUCTL", "1.500,5", "ODAUCTL", "1500.50"},
            {"TXTODAUCTL", "150.50", "ODAUCTL", "!"},
            {"TXTDEPOZIT", "12a", "DEPOZIT", "!"},
            {"TXTDOGTAR", "1.2.1980", "DOGTAR", "1980-02-01"},
            {"TXTDOGTAR", "01021980", "DOGTAR", "1980-02-01"},
            {"TXTDOGTAR", "31.02.2026", "DOGTAR", "!"},
            {"TXTDOGTAR", "", "DOGTAR", "<null>"},
            {"TXTOPSIYON", "", "OPSIYON", "<null>"},
            {"TXTRCITAR", "31.02.2026", "RCITAR", "!"},
            {"TXTRCITAR", "", "RCITAR", "!"},
        };
        for (auto i = kartlar().cbegin(); i != kartlar().cend(); ++i)
            for (const Satir& s : satirlar)
                QTest::addRow("%s %s '%s'", qPrintable(i.key()), s.kutu, s.yazilan)
                    << i.key() << QString::fromLatin1(s.kutu) << QString::fromUtf8(s.yazilan)
                    << QString::fromLatin1(s.kolon) << QString::fromLatin1(s.saklanan);
    }
    void yazVeKaydet() {
        QFETCH(QString, kart);
        QFETCH(QString, kutu);
        QFETCH(QString, yazilan);
        QFETCH(QString, kolon);
        QFETCH(QString, saklanan);
        KP_REQUIRE_DB(db);
        AcikKart a(db, kart);
        QVERIFY(a.acik);
        auto& o = a.o;
        auto& m = a.m;
        auto& f = a.f;
        auto* e = f->findChild<QLineEdit*>(kutu);
        QVERIFY(e);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, yazilan);
        QTest::keyClick(e, Qt::Key_F5);
        if (saklanan == QLatin1String("!")) {
            const QString ret = QStringLiteral("'") + yazilan +
                                (qobject_cast<kp::ui::MoneyBox*>(e) ? QStringLiteral("' geçerli bir tutar değil.")
                                                                    : QStringLiteral("' geçerli bir tarih değil."));
            QVERIFY2(m.texts().contains(ret), qPrintable(m.texts().join(QLatin1Char('|'))));
            QCOMPARE(o.c().scalar(QStringLiteral("SELECT COUNT(*) FROM REZERVAS")).toInt(), 0);
            QCOMPARE(f->KayitModu(), 2);
            QCOMPARE(QApplication::focusWidget(), e);
            QCOMPARE(e->text(), yazilan);
            return;
        }
        const qint64 id = kartlar()[kart].kimlik(*f);
        QVERIFY2(id > 0, qPrintable(m.texts().join(QLatin1Char('|'))));
        const QVariant v = o.c().scalar(QStringLiteral("SELECT %1 FROM REZERVAS WHERE ID = :I").arg(kolon),
                                        {{QStringLiteral("I"), id}});
        const bool bos = o.c().scalar(QStringLiteral("SELECT COUNT(*) FROM REZERVAS WHERE ID = :I AND %1 IS NULL").arg(kolon),
                                      {{QStringLiteral("I"), id}}).toInt() == 1;
        QString metin = bos ? QStringLiteral("<null>") : v.toString();
        if (!bos && v.typeId() == QMetaType::QDate)
            metin = v.toDate().toString(Qt::ISODate);
        if (kolon == QLatin1String("ODAUCTL"))
            metin = kp::Para::fromVariant(v).toSql(2);
        QCOMPARE(metin, saklanan);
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
        auto f = kartlar()[QStringLiteral("TFRezerIsl")].ac();
        auto& kart = static_cast<TFRezerIsl&>(*f);
        kart.sayi(QStringLiteral("TXTKKKALACAK"))->setValue(2);
        kart.tarih(QStringLiteral("TXTRCITAR"))->setDate(o.gun(3));
        kart.sayi(QStringLiteral("TXTGECE"))->setValue(3);
        QVERIFY(kart.Kaydet());
        const qint64 id = kart.id();
        QCOMPARE(kp::Para::fromVariant(o.c().scalar(QStringLiteral("SELECT ODAUCTL FROM REZERVAS"))), kp::Para::fromInt(150));
        QCOMPARE(kp::Para::fromVariant(o.c().scalar(QStringLiteral("SELECT TOPODATL FROM REZERVAS"))), kp::Para::fromInt(450));
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET DURUM = 'C' WHERE ID = :I"), {{QStringLiteral("I"), id}});
        QCOMPARE(OdaTutari(o.c(), KonaklamaOku(o.c(), id)), kp::Para::fromInt(150));
    }

    // In show mode the cards take no typing: what is typed would never be saved.
    void gosterKipiYazilmaz_data() {
        QTest::addColumn<QString>("kart");
        for (auto i = kartlar().cbegin(); i != kartlar().cend(); ++i)
            QTest::newRow(qPrintable(i.key())) << i.key();
    }
    void gosterKipiYazilmaz() {
        QFETCH(QString, kart);
        KP_REQUIRE_DB(db);
        AcikKart a(db, kart);
        QVERIFY(a.acik);
        auto& f = a.f;
        QTest::keyClick(f->findChild<QLineEdit*>(QStringLiteral("TXTADSOYADI")), Qt::Key_F5);
        QCOMPARE(f->KayitModu(), 0);
        auto* ad = f->findChild<QLineEdit*>(QStringLiteral("TXTADSOYADI"));
        ad->setFocus();
        QTest::keyClicks(ad, QStringLiteral("xyz"));
        QCOMPARE(ad->text(), QStringLiteral("Ali Veli"));
    }
};

QTEST_MAIN(tst_KartKutulari)
#include "tst_kartkutulari.moc"
