// The cash desk as the cashier uses it: the movement, payment and walk-in windows, the cash
// totals list with its entry points, the collections list with its delete, the revenue check,
// and the prints of the day.
#include "tests/accounts/kasa_ortami.h"
#include "tests/fixtures/iki_istasyon.h"
#include "tests/fixtures/testdb.h"

#include "accounts/cari.h"
#include "accounts/caribakiyerapor.h"
#include "accounts/carigorunum.h"
#include "accounts/deptcash.h"
#include "accounts/folyohareket.h"
#include "accounts/folyotahsilliste.h"
#include "accounts/kasaisl.h"
#include "accounts/kasaliste.h"
#include "accounts/kasaodeisl.h"
#include "accounts/kasarapor.h"
#include "accounts/pesingir.h"
#include "platform/db/dberror.h"
#include "platform/report/report.h"
#include "platform/sys/paths.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/record_window.h"
#include "platform/ui/scripted_messages.h"
#include "hotel/cikti.h"
#include "reports/arsivle.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include "platform/ui/typed_boxes.h"
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>
#include <QtTest/QTest>

using kp::Para;

namespace {

// With KESTANE_EKRAN naming a folder, a picture of the window for a look.
void ekran(QWidget* w, const char* ad) {
    if (qEnvironmentVariableIsEmpty("KESTANE_EKRAN"))
        return;
    QTest::qWait(50);
    w->grab().save(qEnvironmentVariable("KESTANE_EKRAN") + QLatin1Char('/') + QString::fromLatin1(ad) + QStringLiteral(".png"));
}

QString baslik(QWidget* w) { return w->findChild<kp::ui::HeaderPanel*>(QStringLiteral("PANELISMI"))->text(); }

// Runs `is` on the modal window that `ac` opens, then lets `ac` return. The timer ends with the
// call: when `ac` opens nothing, it never fires later, into a window of another test.
template <class T>
bool modalda(const std::function<void()>& ac, const std::function<void(T&)>& is) {
    bool goruldu = false;
    QTimer zamanlayici;
    zamanlayici.setSingleShot(true);
    QObject::connect(&zamanlayici, &QTimer::timeout, [&] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
            goruldu = true;
            is(*w);
        }
    });
    zamanlayici.start(0);
    ac();
    return goruldu;
}

// A stay in room 101 with a room charge and a cash payment on the program date.
qint64 odaliKonaklama(KasaOrtami& o) {
    const qint64 k = o.konaklama(QStringLiteral("101"), QStringLiteral("Ali Veli"), o.gun.addDays(-1), 3);
    o.satir(k, QStringLiteral("01"), QStringLiteral("-100"));
    o.satir(k, QStringLiteral("90"), QStringLiteral("100"));
    AnBakYaz(o.c(), k);
    return k;
}

// The account AC01 "Mavi Tur" owing `borc` (one posting), and the movement window started for
// "Cari Tahsilat" and shown.
void cariTahsilatiBaslat(KasaOrtami& o, TFKasaIsl& f, const char* borc) {
    o.cari(QStringLiteral("AC01"), QStringLiteral("Mavi Tur"));
    o.c().exec(QStringLiteral("INSERT INTO CARIISL (KODU, TARIH, BORC, ALACAK) VALUES ('AC01', :T, :B, 0)"),
               {{QStringLiteral("T"), o.gun}, {QStringLiteral("B"), P(borc).toVariant()}});
    f.KasalariListele();
    f.YeniKasaIslem();
    f.TurAyarla(KasaIslemCinsi::CariTahsilat);
    f.show();
}

// "Cari &Seç", and in the balance list the account picked with "&Seç Kapat" (shown for this
// picker): true when it was. Read in the list and checked after it closes, which it does either
// way, so a failure ends the test at once instead of leaving the list open.
bool hesapSec(TFKasaIsl& f, const QString& hesap) {
    bool secildi = false;
    const bool acildi = modalda<TFCariBakiyeRapor>([&] { f.BTNCARISECClick(); }, [&](TFCariBakiyeRapor& l) {
        secildi = !l.oxButton3->isHidden() && DMSTOK->QCARI.locate(QStringLiteral("MKODU"), hesap);
        secildi ? l.oxButton3->click() : l.reject();
    });
    return acildi && secildi;
}

// Another desk on its own connection (made in the thread that uses it): its data module while
// it works; this desk's windows keep theirs afterwards.
struct BaskaMasa {
    explicit BaskaMasa(kp::db::Connection& c) : dm(&c, &c) {}
    ~BaskaMasa() { DMSTOK = bu; }
    TDMSTOK* bu = DMSTOK;
    TDMSTOK dm;
};

// The other desk's "Cari Tahsilat" of the account's whole balance, as its window hands it to
// the save once its picker filled the amount.
bool baskaMasaTahsilEder(kp::db::Connection& c, const QString& kod, const char* bakiye) {
    BaskaMasa masa(c);
    KasaHareketi h = KasaOrtami::hareketi(KasaIslemCinsi::CariTahsilat, QStringLiteral("90"), bakiye);
    h.cariKodu = kod;
    h.RECID = CariTahsilatRecid;
    h.doldurulanBakiye = P(bakiye);
    return KasaHareketKaydet(masa.dm, h).has_value();
}

// The other desk's posting of a charge on the account ("Hesap Girişi").
bool baskaMasaBorclandirir(kp::db::Connection& c, const QString& kod, const QDate& gun, const char* borc) {
    BaskaMasa masa(c);
    CariHareket h;
    h.KODU = kod;
    h.TARIH = gun;
    h.VADE = gun;
    h.BORC = P(borc);
    h.KULLANICI = QStringLiteral("masa2");
    return CariHareketKaydet(masa.dm, h).isEmpty();
}

} // namespace

class tst_KasaPencere : public QObject {
    Q_OBJECT
private Q_SLOTS:

    // An advance typed as -250 through the window: presets, code and name in step, the signed
    // amount shown after the save, show mode, F5 again refused.
    void avansPenceresi() {
        KP_REQUIRE_DB(db);
        KasaOrtami o(db);
        kp::ui::ScriptedMessages m;
        TFKasaIsl f;
        f.KasalariListele();
        f.YeniKasaIslem();
        f.TurAyarla(KasaIslemCinsi::Avans);
        f.show();
        QCOMPARE(baslik(&f), QStringLiteral("Yeni Kayıt"));
        QCOMPARE(f.TXTTARIH->text(), QStringLiteral("10.05.2026"));
        QCOMPARE(f.TXTRECID->text(), QStringLiteral("222222"));
        QCOMPARE(f.TXTNOTE->text(), QStringLiteral("Kasa Avansı"));
        QCOMPARE(f.TXTEKBILGI->text(), QStringLiteral("Kasa Avans Girişi"));
        QVERIFY(!f.TXTEKBILGI->isEnabled());
        QCOMPARE(f.Label7->text(), QStringLiteral("Ek Açıklama"));
        QVERIFY(f.BTNCARISEC->isHidden());
        QCOMPARE(f.CBDEPTADI->count(), 3);   // the cash desks only
        f.BTNYAZDIRClick();
        QCOMPARE(m.texts(), QStringList{QStringLiteral("Kayıt Seçmeden İşlem Yapamazsınız !")});
        m.clear();
        // a charge department's code is not a cash desk
        f.TXTDEPT->setText(QStringLiteral("01"));
        emit f.TXTDEPT->editingFinished();
        QCOMPARE(m.texts(), QStringList{QStringLiteral("Departman bulunamadı.")});
        m.clear();
        f.TXTDEPT->setText(QStringLiteral("90"));
        emit f.TXTDEPT->editingFinished();
        QCOMPARE(f.CBDEPTADI->currentText(), QStringLiteral("KASA"));
        f.CBDEPTADI->setCurrentText(QStringLiteral("KREDI KARTI"));
        emit f.CBDEPTADI->activated(f.CBDEPTADI->currentIndex());
        QCOMPARE(f.TXTDEPT->text(), QStringLiteral("91"));
        f.TXTBORC->setText(QStringLiteral("-250"));
        QTest::keyClick(&f, Qt::Key_F5);
        QVERIFY(m.texts().isEmpty());
        QCOMPARE(baslik(&f), QStringLiteral("Göster"));
        QCOMPARE(f.TXTBORC->text(), QStringLiteral("250,00"));
        QVERIFY(f.TXTID->text().toLongLong() > 0);
        ekran(&f, "kasaisl");
        QCOMPARE(o.para(QStringLiteral("SELECT BORC FROM FOLYOISL WHERE DEPT = '91' AND ENO = 'AVANS'")), P("250"));
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(m.texts(), QStringList{QStringLiteral("Kayitli")});
        // show mode closes without a question
        f.close();
        QVERIFY(!f.isVisible());
        KP_VERIFY_NO_UNEXPECTED(m);
    }

    // The collection: the balance list as picker fills the window, the save writes both rows.
    void cariTahsilatPenceresi() {
        KP_REQUIRE_DB(db);
        KasaOrtami o(db);
        kp::ui::ScriptedMessages m;
        TFKasaIsl f;
        cariTahsilatiBaslat(o, f, "250");
        QVERIFY(!f.BTNCARISEC->isHidden());
        QVERIFY(f.LCarikodu->isHidden());
        f.TXTDEPT->setText(QStringLiteral("90"));
        emit f.TXTDEPT->editingFinished();
        f.TXTBORC->setText(QStringLiteral("250"));
        // no account picked yet: the label's text is no account
        QVERIFY(!f.BTNKAYDETClick());
        QCOMPARE(m.texts(), QStringList{QStringLiteral("LCarikodu Kodlu cari bulunamadı.")});
        m.clear();
        QVERIFY(hesapSec(f, QStringLiteral("AC01")));
        QCOMPARE(f.TXTBORC->text(), QStringLiteral("250,00"));
        QCOMPARE(f.TXTRECID->text(), QStringLiteral("999999"));
        QCOMPARE(f.TXTNOTE->text(), QStringLiteral("Mavi Tur Gelen."));
        QCOMPARE(f.TXTEKBILGI->text(), QStringLiteral("AC01"));
        QVERIFY(!f.LCarikodu->isHidden());
        QCOMPARE(f.LCarikodu->text(), QStringLiteral("AC01"));
        ekran(&f, "caritahsilat");
        QVERIFY(f.BTNKAYDETClick());
        QCOMPARE(o.para(QStringLiteral("SELECT BORC FROM FOLYOISL WHERE ENO = 'CARITAH' AND RECID = '999999'")), P("250"));
        QCOMPARE(o.para(QStringLiteral("SELECT ALACAK FROM CARIISL WHERE ACIKLAMA = 'Mavi Tur Gelen.'")), P("250"));
        QVERIFY(m.texts().isEmpty());
        QVERIFY(!DMSTOK->QCARI.isOpen());
    }

    // An agency owes 5.000; the cashier picks it in "Cari Tahsilat", which fills the amount with
    // that balance. Between the fill and F5 another desk posts a charge on the account or
    // collects the same balance (saved before, or being written while this desk saves). The
    // filled amount is collected only while the account's postings still sum to it: otherwise
    // nothing is written, the changed-row text shows and the amount shows the balance as it now
    // stands, filled from it again, so F5 once more collects what is owed now. An amount typed
    // over the filled one is an ordinary collection.
    void cariBakiyeBirKezTahsilEdilir_data() {
        QTest::addColumn<QString>("baska");      // the other desk: "" nothing, "borc" posts 300,
                                                 // "tahsilat" collects first, "ayniAnda" collects
                                                 // while this desk saves
        QTest::addColumn<QString>("elle");       // typed over the filled amount
        QTest::addColumn<bool>("kaydedilir");
        QTest::addColumn<QString>("bakiye");     // the account's balance afterwards
        QTest::newRow("filled, saved alone (guard)") << "" << "" << true << "0";
        QTest::newRow("a posting between fill and save") << "borc" << "" << false << "5300";
        QTest::newRow("another desk collected first") << "tahsilat" << "" << false << "0";
        QTest::newRow("two desks at once") << "ayniAnda" << "" << false << "0";
        QTest::newRow("a posting between, an amount typed (guard)") << "borc" << "2000" << true << "3300";
    }
    void cariBakiyeBirKezTahsilEdilir() {
        QFETCH(QString, baska);
        QFETCH(QString, elle);
        QFETCH(bool, kaydedilir);
        QFETCH(QString, bakiye);
        KP_REQUIRE_DB(db);
        KasaOrtami o(db);
        const QString hesap = QStringLiteral("AC01");
        kp::ui::ScriptedMessages m;
        TFKasaIsl f;
        cariTahsilatiBaslat(o, f, "5000");
        f.TXTDEPT->setText(QStringLiteral("90"));
        emit f.TXTDEPT->editingFinished();
        QVERIFY(hesapSec(f, hesap));
        QCOMPARE(f.TXTBORC->text(), QStringLiteral("5.000,00"));

        auto diger = db.newConnection();
        if (baska == QLatin1String("borc"))
            QVERIFY(baskaMasaBorclandirir(*diger, hesap, o.gun, "300"));
        if (baska == QLatin1String("tahsilat"))
            QVERIFY(baskaMasaTahsilEder(*diger, hesap, "5000"));
        diger.reset();
        if (!elle.isEmpty()) {
            f.TXTBORC->setFocus();
            f.TXTBORC->selectAll();
            QTest::keyClicks(f.TXTBORC, elle);
        }
        if (baska == QLatin1String("ayniAnda")) {
            bool baskasi = false;
            const QString hata = kp::test::BaskaIstasyonTutarken(
                db, [&](kp::db::Connection& c) { baskasi = baskaMasaTahsilEder(c, hesap, "5000"); },
                [&] { QTest::keyClick(&f, Qt::Key_F5); });
            QVERIFY2(hata.isEmpty(), qPrintable(hata));
            QVERIFY(baskasi);
        } else {
            QTest::keyClick(&f, Qt::Key_F5);
        }
        QVERIFY(!o.c().inTransaction());
        QCOMPARE(m.texts(), kaydedilir ? QStringList() : QStringList{kp::db::ChangedRowMessage});
        const int baskasininki = baska == QLatin1String("tahsilat") || baska == QLatin1String("ayniAnda") ? 1 : 0;
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL WHERE ENO = 'CARITAH'")),
                 baskasininki + (kaydedilir ? 1 : 0));
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM CARIISL WHERE ALACAK <> 0")),
                 baskasininki + (kaydedilir ? 1 : 0));
        QCOMPARE(CariBakiye(o.c(), hesap), P(qPrintable(bakiye)));
        if (kaydedilir) {
            QCOMPARE(baslik(&f), QStringLiteral("Göster"));
            return;
        }
        // Refused: still a new movement, its amount the balance as it now stands.
        QCOMPARE(baslik(&f), QStringLiteral("Yeni Kayıt"));
        QCOMPARE(f.TXTID->text(), QStringLiteral("0"));
        QCOMPARE(f.TXTBORC->text(), P(qPrintable(bakiye)).toString());
        ekran(&f, "caritahsilat_reddi");
        // F5 again collects what the account owes now; nothing when it owes nothing.
        m.clear();
        QTest::keyClick(&f, Qt::Key_F5);
        if (P(qPrintable(bakiye)).isZeroKurus()) {
            QCOMPARE(m.texts(), QStringList{TutarYokMesaji});
            QCOMPARE(baslik(&f), QStringLiteral("Yeni Kayıt"));
        } else {
            QVERIFY(m.texts().isEmpty());
            QCOMPARE(baslik(&f), QStringLiteral("Göster"));
        }
        QVERIFY(CariBakiye(o.c(), hesap).isZeroKurus());
    }

    // An account in credit (AC01 at -200: it paid 200 more than it owed) has nothing to collect:
    // picked, it fills 0,00 and leaves İade alone, so an untouched F5 asks for an amount; its
    // credit goes back only as typed with İade "E", and no more than it is. An account owing 300
    // (AC02) is collected as filled, and has no credit to pay back: İade "E" left standing from
    // the account in credit refuses it. The amount follows the account picked last; a debt
    // another desk posts on the account in credit between the fill and F5 refills the amount
    // with the debt. A refusal leaves the movement new, its boxes as they were.
    void cariAlacakliHesap_data() {
        QTest::addColumn<QStringList>("secilen");   // the accounts picked, in order
        QTest::addColumn<QString>("iade");          // İade as it stood before the picks
        QTest::addColumn<QString>("dolan");         // the amount the last pick shows
        QTest::addColumn<QString>("elle");          // typed over it, with İade "E"
        QTest::addColumn<QString>("baska");         // another desk's charge on AC01 before F5
        QTest::addColumn<QString>("kasa");          // the collection line's BORC; "" none
        QTest::addColumn<QString>("bakiye");        // the last account's balance after F5
        QTest::addColumn<QString>("red");           // the refusal when nothing is written
        const QStringList ac01{QStringLiteral("AC01")}, ac02{QStringLiteral("AC02")};
        const QString yok = TutarYokMesaji;
        QTest::newRow("credit: 0,00, nothing to collect") << ac01 << "" << "0,00" << "" << "" << "" << "-200" << yok;
        QTest::newRow("credit: İade left as it was") << ac01 << "E" << "0,00" << "" << "" << "" << "-200" << yok;
        QTest::newRow("credit paid back, typed with İade") << ac01 << "" << "0,00" << "200" << "" << "-200" << "0" << "";
        QTest::newRow("credit: more typed with İade") << ac01 << "" << "0,00" << "250" << "" << "" << "-200"
                                                      << IadeAlacagiAsarMesaji(P("200"));
        QTest::newRow("owing: collected as filled") << ac02 << "" << "300,00" << "" << "" << "300" << "0" << "";
        QTest::newRow("owing, then credit picked") << (ac02 + ac01) << "" << "0,00" << "" << "" << "" << "-200" << yok;
        QTest::newRow("credit, then owing picked") << (ac01 + ac02) << "" << "300,00" << "" << "" << "300" << "0" << "";
        QTest::newRow("İade left from the credit, owing picked") << (ac01 + ac02) << "E" << "300,00" << "" << "" << ""
                                                                 << "300" << IadeAlacagiAsarMesaji(Para());
        QTest::newRow("credit turned into a debt meanwhile") << ac01 << "" << "0,00" << "" << "500" << "" << "300" << "";
    }
    void cariAlacakliHesap() {
        QFETCH(QStringList, secilen);
        QFETCH(QString, iade);
        QFETCH(QString, dolan);
        QFETCH(QString, elle);
        QFETCH(QString, baska);
        QFETCH(QString, kasa);
        QFETCH(QString, bakiye);
        QFETCH(QString, red);
        KP_REQUIRE_DB(db);
        KasaOrtami o(db);
        kp::ui::ScriptedMessages m;
        TFKasaIsl f;
        cariTahsilatiBaslat(o, f, "100");
        o.c().exec(QStringLiteral("INSERT INTO CARIISL (KODU, TARIH, BORC, ALACAK) VALUES ('AC01', :T, 0, 300)"),
                   {{QStringLiteral("T"), o.gun}});
        o.cari(QStringLiteral("AC02"), QStringLiteral("Yeşil Tur"));
        o.c().exec(QStringLiteral("INSERT INTO CARIISL (KODU, TARIH, BORC, ALACAK) VALUES ('AC02', :T, 300, 0)"),
                   {{QStringLiteral("T"), o.gun}});
        f.TXTDEPT->setText(QStringLiteral("90"));
        emit f.TXTDEPT->editingFinished();
        f.TXTIADE->setCurrentText(iade);
        for (const QString& hesap : secilen)
            QVERIFY(hesapSec(f, hesap));
        const QString hesap = secilen.last();
        QCOMPARE(f.TXTBORC->text(), dolan);
        QCOMPARE(f.TXTIADE->currentText(), iade);
        QCOMPARE(f.LCarikodu->text(), hesap);
        if (!elle.isEmpty()) {
            f.TXTBORC->setFocus();
            f.TXTBORC->selectAll();
            QTest::keyClicks(f.TXTBORC, elle);
            f.TXTIADE->setCurrentText(QStringLiteral("E"));
        }
        if (!baska.isEmpty()) {
            auto diger = db.newConnection();
            QVERIFY(baskaMasaBorclandirir(*diger, hesap, o.gun, qPrintable(baska)));
        }
        QTest::keyClick(&f, Qt::Key_F5);
        QVERIFY(!o.c().inTransaction());
        const QString satirSql = QStringLiteral("SELECT COUNT(*) FROM FOLYOISL WHERE ENO = 'CARITAH'");
        if (!baska.isEmpty()) {
            // Refused, the amount refilled with what the account owes now; F5 then collects it.
            QCOMPARE(m.texts(), QStringList{kp::db::ChangedRowMessage});
            QCOMPARE(f.TXTBORC->text(), P(qPrintable(bakiye)).toString());
            QCOMPARE(o.say(satirSql), 0);
            m.clear();
            QTest::keyClick(&f, Qt::Key_F5);
            QVERIFY(m.texts().isEmpty());
            QCOMPARE(o.para(QStringLiteral("SELECT BORC FROM FOLYOISL WHERE ENO = 'CARITAH'")), P(qPrintable(bakiye)));
            QVERIFY(CariBakiye(o.c(), hesap).isZeroKurus());
            return;
        }
        QCOMPARE(CariBakiye(o.c(), hesap), P(qPrintable(bakiye)));
        if (kasa.isEmpty()) {
            QCOMPARE(m.texts(), QStringList{red});
            QCOMPARE(baslik(&f), QStringLiteral("Yeni Kayıt"));
            QCOMPARE(o.say(satirSql), 0);
            QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM CARIISL WHERE ALACAK <> 0 AND ALACAK <> 300")), 0);
            // The boxes as they were: F5 again is the same movement.
            QCOMPARE(f.TXTID->text(), QStringLiteral("0"));
            QCOMPARE(f.TXTBORC->text(), elle.isEmpty() ? dolan : P(qPrintable(elle)).toString());
            QCOMPARE(f.TXTIADE->currentText(), elle.isEmpty() ? iade : QStringLiteral("E"));
            QCOMPARE(f.LCarikodu->text(), hesap);
            QCOMPARE(f.TXTRECID->text(), CariTahsilatRecid);
            QVERIFY(f.TXTBORC->isEnabled());
            ekran(&f, qPrintable(QStringLiteral("caritahsilat_red_") + QString::fromUtf8(QTest::currentDataTag())));
            return;
        }
        QVERIFY(m.texts().isEmpty());
        QCOMPARE(baslik(&f), QStringLiteral("Göster"));
        QCOMPARE(o.para(QStringLiteral("SELECT BORC FROM FOLYOISL WHERE ENO = 'CARITAH'")), P(qPrintable(kasa)));
        QCOMPARE(o.para(QStringLiteral("SELECT ALACAK FROM CARIISL WHERE KODU = :K AND ACIKLAMA IS NOT NULL"),
                        {{QStringLiteral("K"), hesap}}),
                 P(qPrintable(kasa)));
    }

    // Another workstation closes the day while the window is open: the payment is dated on the
    // new program date.
    void acikPencereYeniTarih() {
        KP_REQUIRE_DB(db);
        KasaOrtami o(db);
        kp::ui::ScriptedMessages m;
        TFKasaOdeIsl f;
        f.YeniOdeme();
        f.KasalariListele();
        QCOMPARE(f.TXTTARIH->text(), QStringLiteral("10.05.2026"));
        QCOMPARE(f.TXTENO->text(), QStringLiteral("ODEME"));
        QCOMPARE(f.TXTRECID->text(), QStringLiteral("333333"));
        auto diger = db.newConnection();
        diger->exec(QStringLiteral("UPDATE PTARIH SET TARIH = :Y WHERE TARIH = :D"),
                    {{QStringLiteral("Y"), o.gun.addDays(1)}, {QStringLiteral("D"), o.gun}});
        f.TXTDEPT->setText(QStringLiteral("90"));
        emit f.TXTDEPT->editingFinished();
        f.TXTBORC->setText(QStringLiteral("-80"));
        QVERIFY(f.KAYDETClick());
        QCOMPARE(TarihDegeri(o.c().scalar(QStringLiteral("SELECT TARIH FROM FOLYOISL"))), o.gun.addDays(1));
        QCOMPARE(f.TXTTARIH->text(), QStringLiteral("11.05.2026"));
        QCOMPARE(f.TXTBORC->text(), QStringLiteral("-80,00"));
        QVERIFY(m.texts().isEmpty());
    }

    // A payment out typed as staff type it, with or without a minus, through the window the
    // cash totals list opens: stored and shown as money leaving the desk, and the desk's totals
    // (the list and the day-totals window) drop by the amount.
    void odemeKasadanCikar_data() {
        QTest::addColumn<QString>("yazilan");
        QTest::newRow("150") << "150";
        QTest::newRow("-150") << "-150";
    }
    void odemeKasadanCikar() {
        QFETCH(QString, yazilan);
        KP_REQUIRE_DB(db);
        KasaOrtami o(db);
        o.hareket(QStringLiteral("90"), QStringLiteral("AVANS"), QStringLiteral("1000"));
        kp::ui::ScriptedMessages m;
        TFKasaListe l;
        l.show();
        l.OXYENILEClick();
        QCOMPARE(l.Qtoplam->field(QStringLiteral("BAKIYE")).asPara(), P("1000"));
        QString gosterilen;
        QVERIFY(modalda<TFKasaOdeIsl>([&] { l.oxButton14Click(); }, [&](TFKasaOdeIsl& f) {
            f.TXTDEPT->setText(QStringLiteral("90"));
            emit f.TXTDEPT->editingFinished();
            f.TXTNOTE->setText(QStringLiteral("Kargo"));
            f.TXTBORC->setFocus();
            f.TXTBORC->selectAll();
            QTest::keyClicks(f.TXTBORC, yazilan);
            QTest::keyClick(f.TXTBORC, Qt::Key_F5);
            gosterilen = f.TXTBORC->text();
            ekran(&f, "kasaodeisl");
            f.close();
        }));
        QVERIFY(m.texts().isEmpty());
        QCOMPARE(gosterilen, QStringLiteral("-150,00"));
        QCOMPARE(o.para(QStringLiteral("SELECT BORC FROM FOLYOISL WHERE ENO = 'ODEME'")), P("-150"));
        QCOMPARE(l.Qtoplam->field(QStringLiteral("ODEME")).asPara(), P("-150"));
        QCOMPARE(l.Qtoplam->field(QStringLiteral("BAKIYE")).asPara(), P("850"));
        TFkasaRapor r;
        r.show();
        r.OXYENILEClick();
        QVERIFY(r.Qtoplam->locate(QStringLiteral("DEPT"), QStringLiteral("90")));
        QCOMPARE(r.Qtoplam->field(QStringLiteral("BAKIYE")).asPara(), P("850"));
    }

    // The payment just saved is deleted again: the audit row only when LogKaydet is "1".
    void odemeSil_data() {
        QTest::addColumn<QString>("logKaydet");
        QTest::addColumn<int>("log");
        QTest::newRow("LogKaydet 1") << "1" << 1;
        QTest::newRow("LogKaydet 0") << "0" << 0;
    }
    void odemeSil() {
        QFETCH(QString, logKaydet);
        QFETCH(int, log);
        KP_REQUIRE_DB(db);
        KasaOrtami o(db);
        o.ayar(QStringLiteral("LogKaydet"), logKaydet);
        kp::ui::ScriptedMessages m;
        TFKasaOdeIsl f;
        f.YeniOdeme();
        f.KasalariListele();
        f.show();
        f.BTNSILClick();
        QCOMPARE(m.texts(), QStringList{QStringLiteral("Kayıt Seçmeden İşlem Yapamazsınız !")});
        m.clear();
        f.TXTDEPT->setText(QStringLiteral("90"));
        emit f.TXTDEPT->editingFinished();
        f.TXTBORC->setText(QStringLiteral("80"));
        f.TXTNOTE->setText(QStringLiteral("Kargo"));
        QVERIFY(f.KAYDETClick());
        const qint64 id = f.TXTID->text().toLongLong();
        // without the right nothing happens
        oturum().AktifKullanici.SIL = false;
        f.BTNSILClick();
        QVERIFY(m.texts().isEmpty());
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL")), 1);
        oturum().AktifKullanici.SIL = true;
        // a payment of another day stays, refused in two lines
        const QString tarih = f.TXTTARIH->text();
        f.TXTTARIH->setText(QStringLiteral("01.01.2001"));
        f.BTNSILClick();
        QCOMPARE(m.texts(), QStringList{QStringLiteral("Sadece Günlük Kayıtlar Üzerinde İşlem Yapılabilir \r\nTarih farklı")});
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL")), 1);
        m.clear();
        f.TXTTARIH->setText(tarih);
        f.BTNSILClick();
        QCOMPARE(m.texts(), QStringList{QStringLiteral("Silindi")});
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL")), 0);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM LOG")), log);
        if (log) {
            QSqlQuery q = o.c().select(QStringLiteral("SELECT ISLEM, TABLO, KAYITNO, KULLANICI, DEGISIKLIK FROM LOG"));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("SIL"));
            QCOMPARE(q.value(1).toString(), QStringLiteral("FOLYOISL"));
            QCOMPARE(q.value(2).toString(), QString::number(id));
            QCOMPARE(q.value(3).toString(), QStringLiteral("Ayşe Yılmaz"));
            QVERIFY(q.value(4).toString().contains(QStringLiteral("ENO    :ODEME\n")));
            QVERIFY(q.value(4).toString().contains(QStringLiteral("NOTE   :Kargo\n")));
        }
        QVERIFY(!o.c().inTransaction());
    }

    // The walk-in dialog: the opener's defaults, the lookups when a box is left, one sale after
    // another.
    void pesinSatisDialogu() {
        KP_REQUIRE_DB(db);
        KasaOrtami o(db);
        kp::ui::ScriptedMessages m;
        // Read in the dialog, checked after it closes, so a failure ends the test at once instead
        // of leaving the dialog open.
        QString baslikta, dept, deptAdi, kasa, kasaAdi, it;
        int kasaDeptlerde = 0;
        QVERIFY(modalda<TFPesinGir>([] {
            QVERIFY(PesinSatisAc(nullptr, PesinSatisDeptAnahtari, PesinSatisKasaAnahtari));
        }, [&](TFPesinGir& f) {
            baslikta = f.windowTitle();
            dept = f.TXTDEPT->text();
            deptAdi = f.CBDEPTADI->currentText();
            kasa = f.TXTKASAKODU->text();
            kasaAdi = f.CBKASAADI->currentText();
            kasaDeptlerde = f.CBDEPTADI->findText(QStringLiteral("KASA"));
            it = f.TXTIT->text();
            m.answerYes();   // leaving a new sale asks first
            f.reject();
        }));
        QCOMPARE(baslikta, QStringLiteral("Departman Peşin Satış İşlemi"));
        QCOMPARE(dept, QStringLiteral("01"));
        QCOMPARE(deptAdi, QStringLiteral("KONAKLAMA"));
        QCOMPARE(kasa, QStringLiteral("90"));
        QCOMPARE(kasaAdi, QStringLiteral("KASA"));
        QVERIFY(kasaDeptlerde < 0);
        QCOMPARE(it, QStringLiteral("1"));
        QCOMPARE(DMSTOK->AyarOku(QStringLiteral("HOTEL"), PesinSatisDeptAnahtari, QStringLiteral("x")), QStringLiteral("01"));
        m.clear();

        TFPesinGir f;
        f.DepartmanlariHazirla(QStringLiteral("01"), QStringLiteral("90"));
        f.YeniSatis();
        f.show();
        // a two-character code typed: no lookup until the box is left
        f.TXTDEPT->setText(QStringLiteral("0"));
        f.TXTDEPT->setText(QStringLiteral("05"));
        QVERIFY(m.texts().isEmpty());
        emit f.TXTDEPT->editingFinished();
        QCOMPARE(f.CBDEPTADI->currentText(), QStringLiteral("BAR"));
        f.TXTKASAKODU->setText(QStringLiteral("02"));
        emit f.TXTKASAKODU->editingFinished();
        QCOMPARE(m.texts(), QStringList{QStringLiteral("Kasa Departman Kodu bulunamadı.")});
        m.clear();
        f.CBKASAADI->setCurrentText(QStringLiteral("KREDI KARTI"));
        emit f.CBKASAADI->activated(f.CBKASAADI->currentIndex());
        QCOMPARE(f.TXTKASAKODU->text(), QStringLiteral("91"));
        f.TXTBORC->setText(QStringLiteral("45"));
        f.TXTNOTE->setText(QStringLiteral("Bira"));
        ekran(&f, "pesingir");
        QVERIFY(f.KAYDETClick());
        QCOMPARE(baslik(&f), QStringLiteral("Göster"));
        QVERIFY(!f.KAYDETClick());
        QCOMPARE(m.texts(), QStringList{QStringLiteral("Kayitli")});
        m.clear();
        f.BTNYENIClick();
        QCOMPARE(baslik(&f), QStringLiteral("Yeni Kayıt"));
        QCOMPARE(f.TXTDEPT->text(), QStringLiteral("05"));
        QCOMPARE(f.TXTKASAKODU->text(), QStringLiteral("91"));
        QVERIFY(f.TXTNOTE->text().isEmpty());
        QCOMPARE(ParaKutusuOku(f.TXTBORC).value_or(P("1")), Para());
        f.TXTBORC->setText(QStringLiteral("-12,50"));
        QVERIFY(f.KAYDETClick());
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL WHERE DEPT = '91' AND ENO = '05' AND IT = 1")), 2);
        QCOMPARE(o.para(QStringLiteral("SELECT SUM(BORC) FROM FOLYOISL")), P("32.50"));
        // without the right the dialog does not open
        oturum().AktifKullanici.EKLE = false;
        QVERIFY(!PesinSatisAc(nullptr, PesinSatisDeptAnahtari, PesinSatisKasaAnahtari));
        KP_VERIFY_NO_UNEXPECTED(m);
    }

    // The cash totals list: empty until "&Filtrele"; an entry point refreshes when its window
    // closes; without EKLE nothing opens.
    void kasaListesi() {
        KP_REQUIRE_DB(db);
        KasaOrtami o(db);
        o.hareket(QStringLiteral("90"), QStringLiteral("F-1"), QStringLiteral("200"), QStringLiteral("resepsiyon"));
        kp::ui::ScriptedMessages m;
        TFKasaListe l;
        l.show();
        QCOMPARE(l.DTARIH->date(), o.gun);
        QVERIFY(!l.Qtoplam->isOpen());
        l.OXYENILEClick();
        QCOMPARE(l.Qtoplam->recordCount(), 1);
        // Read in the windows, checked after they close, so a failure ends the test at once
        // instead of leaving a window open.
        QString eno;
        bool kaydedildi = false;
        QVERIFY(modalda<TFKasaIsl>([&] { l.YeniAvansgirii1->trigger(); }, [&](TFKasaIsl& f) {
            eno = f.TXTENO->text();
            f.TXTDEPT->setText(QStringLiteral("90"));
            emit f.TXTDEPT->editingFinished();
            f.TXTBORC->setText(QStringLiteral("500"));
            kaydedildi = f.BTNKAYDETClick();
            if (!kaydedildi)
                m.answerYes();   // leaving the refused movement
            f.close();
        }));
        QCOMPARE(eno, QStringLiteral("AVANS"));
        QVERIFY(kaydedildi);
        QCOMPARE(l.Qtoplam->recordCount(), 1);
        QCOMPARE(l.Qtoplam->field(QStringLiteral("AVANSTUTAR")).asPara(), P("500"));
        QCOMPARE(l.Qtoplam->field(QStringLiteral("BAKIYE")).asPara(), P("700"));
        QCOMPARE(l.QDG->recordCount(), 1);
        QCOMPARE(l.QDG->field(QStringLiteral("KULLANICI")).asString(), QStringLiteral("resepsiyon"));
        // after the refresh the grid shows its own columns, amounts with two decimals
        QVERIFY(l.grid()->view()->isColumnHidden(l.Qtoplam->fieldIndex(QStringLiteral("TARIH"))));
        QVERIFY(l.GridKullanici->view()->isColumnHidden(l.QDG->fieldIndex(QStringLiteral("TARIH"))));
        QCOMPARE(l.grid()->model()->index(0, l.Qtoplam->fieldIndex(QStringLiteral("AVANSTUTAR"))).data().toString(),
                 QStringLiteral("500,00"));
        ekran(&l, "kasaliste");
        // the day's detail of the picked day, whatever the rights
        l.DTARIH->setDate(o.gun.addDays(-1));
        QString detayBasligi;
        QDate detayGunu;
        int detaySatirlari = -1;
        QVERIFY(modalda<TFFolyoTahsilListe>([&] { l.oxButton1Click(); }, [&](TFFolyoTahsilListe& t) {
            detayBasligi = t.windowTitle();
            detayGunu = t.DTARIH->date();
            detaySatirlari = t.dataset()->recordCount();
            t.reject();
        }));
        QCOMPARE(detayBasligi, QStringLiteral("Hareket Listesi"));
        QCOMPARE(detayGunu, o.gun.addDays(-1));
        QCOMPARE(detaySatirlari, 0);
        oturum().AktifKullanici.EKLE = false;
        bool acildi = modalda<QDialog>([&] { l.oxButton14Click(); }, [](QDialog& d) { d.reject(); });
        QVERIFY(!acildi);
        QVERIFY(m.texts().isEmpty());
    }

    // Printing the day: every section of the cash count with its sums.
    void kasaListesiYazdir() {
        KP_REQUIRE_DB(db);
        KasaOrtami o(db);
        const qint64 k = o.konaklama();
        o.hareket(QStringLiteral("90"), QStringLiteral("AVANS"), QStringLiteral("500"));
        o.hareket(QStringLiteral("90"), QStringLiteral("F-1"), QStringLiteral("200"), QStringLiteral("ayse"), {}, false, k);
        o.hareket(QStringLiteral("90"), QStringLiteral("ODEME"), QStringLiteral("-100"), QStringLiteral("mehmet"));
        o.hareket(QStringLiteral("92"), QStringLiteral("F-1"), QStringLiteral("1234.5"));
        TFKasaListe l;
        l.OXYENILEClick();
        kp::db::Dataset kasa(&o.c()), cari(&o.c());
        kasa.setSql(KasaGunSatirlariSql(3));
        kasa.setParam(QStringLiteral("TARIH"), o.gun);
        kasa.open();
        cari.setSql(KasaGunSatirlariSql(4));
        cari.setParam(QStringLiteral("TARIH"), o.gun);
        cari.open();
        QCOMPARE(kasa.recordCount(), 3);
        QCOMPARE(cari.recordCount(), 1);
        RaporIstegi istek(QStringLiteral("KasaListesi"));
        istek.kume(QStringLiteral("Qtoplam"), *l.Qtoplam).kume(QStringLiteral("QDG"), *l.QDG)
            .kume(QStringLiteral("AdoQuery1"), kasa).kume(QStringLiteral("AdoQuery2"), cari);
        istek.secenek.TARIH1 = o.gun;
        kp::report::Document d;
        kp::ui::ScriptedMessages m;
        QVERIFY2(RaporHazirla(QStringLiteral("242.fr3"), istek, d), qPrintable(m.texts().join(QLatin1Char(' '))));
        const QString t = d.pageTexts().join(QLatin1Char('\n'));
        for (const char* parca : {"KASA LİSTESİ", "10.05.2026", "Kasa Toplamları", "Kullanıcı Bazında", "mehmet",
                                  "600,00", "-100,00", "1.234,50", "Sayfa 1 / ", "Müdür"})
            QVERIFY2(t.contains(QString::fromUtf8(parca)), parca);
        if (!qEnvironmentVariableIsEmpty("KESTANE_EKRAN"))
            d.writePdf(qEnvironmentVariable("KESTANE_EKRAN") + QStringLiteral("/kasalistesi.pdf"));
    }

    // The collections list: the stay's description, the walk-in sale's department, the date
    // guard, the delete of a stay's line with its balance and audit row — a line of a stay that
    // has left today included, where a desk corrects a wrong line.
    void tahsilatListesi_data() {
        QTest::addColumn<QString>("logKaydet");
        QTest::addColumn<QString>("durum");   // the stay's state
        QTest::newRow("LogKaydet 1") << "1" << "C";
        QTest::newRow("LogKaydet 0") << "0" << "C";
        QTest::newRow("departed stay (guard)") << "1" << "G";
    }
    void tahsilatListesi() {
        QFETCH(QString, logKaydet);
        QFETCH(QString, durum);
        KP_REQUIRE_DB(db);
        KasaOrtami o(db);
        o.ayar(QStringLiteral("LogKaydet"), logKaydet);
        const qint64 k = odaliKonaklama(o);
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET DURUM = :D"), {{QStringLiteral("D"), durum}});
        QCOMPARE(o.para(QStringLiteral("SELECT AN_BAK FROM REZERVAS")), Para());
        o.hareket(QStringLiteral("90"), QStringLiteral("05"), QStringLiteral("45"));                  // walk-in sale
        o.hareket(QStringLiteral("90"), QStringLiteral("AVANS"), QStringLiteral("10"), QStringLiteral("a"), o.gun.addDays(-1));
        kp::ui::ScriptedMessages m;
        TFFolyoTahsilListe f;
        f.setWindowTitle(QStringLiteral("Hareket Listesi"));
        f.DTARIH->setDate(o.gun);
        f.oxButton1Click();
        f.show();
        kp::db::Dataset& ds = *f.dataset();
        QCOMPARE(ds.recordCount(), 2);
        QVERIFY(ds.locate(QStringLiteral("FOLYONO"), k));
        QCOMPARE(ds.field(QStringLiteral("ACIKLAMA")).asString(), QStringLiteral("101 Ali Veli / 09.05.2026 - 12.05.2026"));
        QVERIFY(ds.locate(QStringLiteral("ENO"), QStringLiteral("05")));
        QCOMPARE(ds.field(QStringLiteral("PESINSATIS")).asString(), QStringLiteral("BAR"));
        QVERIFY(ds.field(QStringLiteral("ACIKLAMA")).isNull());
        QCOMPARE(f.grid()->footerText(QStringLiteral("BORC")).remove(QLatin1Char(' ')), QStringLiteral("145,00"));
        ekran(&f, "tahsilatlistesi");
        // the full list: every line of every department and date
        f.oxButton11Click();
        QCOMPARE(ds.recordCount(), 4);
        // yesterday's line cannot be deleted
        QVERIFY(ds.locate(QStringLiteral("ENO"), QStringLiteral("AVANS")));
        f.oxButton2Click();
        QCOMPARE(m.texts(), QStringList{QStringLiteral("Sadece Günlük Kayıtlar Üzerinde İşlem Yapılabilir !")});
        m.clear();
        // the stay's payment: the question, the delete, its balance refreshed
        const qint64 id = o.c().scalar(QStringLiteral("SELECT ID FROM FOLYOISL WHERE DEPT = '90' AND FOLYONO = :K"),
                                       {{QStringLiteral("K"), k}}).toLongLong();
        QVERIFY(ds.locate(QStringLiteral("ID"), id));
        m.answerNo();
        f.oxButton2Click();
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL WHERE ID = :I"), {{QStringLiteral("I"), id}}), 1);
        m.answerYes();
        f.oxButton2Click();
        QCOMPARE(m.texts(), (QStringList{QStringLiteral("Silme İşlemi Yapılacaktır; Emin misiniz "),
                                         QStringLiteral("Silme İşlemi Yapılacaktır; Emin misiniz "),
                                         QStringLiteral("Evrak Silindi")}));
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL WHERE ID = :I"), {{QStringLiteral("I"), id}}), 0);
        QCOMPARE(o.para(QStringLiteral("SELECT AN_BAK FROM REZERVAS")), P("-100"));
        QCOMPARE(ds.recordCount(), 3);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM LOG WHERE ISLEM = 'SIL' AND KAYITNO = :I"),
                       {{QStringLiteral("I"), QString::number(id)}}),
                 logKaydet == QLatin1String("1") ? 1 : 0);
        // the search row stands from the start, the filter box never ticked
        auto* arama = f.grid()->findChild<QLineEdit*>(
            QStringLiteral("FiltreSatiri%1").arg(f.grid()->columnOf(QStringLiteral("ENO"))));
        QVERIFY(arama && arama->isVisible());
        QCOMPARE(arama->placeholderText(), QStringLiteral("Arama için tıklayınız"));
        QTest::keyClicks(arama, QStringLiteral("05"));
        QCOMPARE(f.grid()->model()->rowCount(), 1);
        // the filter box changes its text only: the search typed stays and so do its rows
        QCOMPARE(f.cxCheckBox2->text(), QStringLiteral("Filtreler : KAPALI"));
        for (const char* metin : {"Filtre: ACIK", "Filtre: KAPALI"}) {
            f.cxCheckBox2->click();
            QCOMPARE(f.cxCheckBox2->text(), QString::fromUtf8(metin));
            QVERIFY(arama->isVisible());
            QCOMPARE(arama->text(), QStringLiteral("05"));
            QCOMPARE(f.grid()->model()->rowCount(), 1);
        }
        // without the right nothing happens
        oturum().AktifKullanici.SIL = false;
        f.oxButton2Click();
        KP_VERIFY_NO_UNEXPECTED(m);
    }

    // "Günlük Detay" of the cash totals lists the day's lines as the totals count them: after
    // the archive job moved the day's stays (one archived, one left), the detail still sums to
    // the totals, an archived line names its stay from the archive and cannot be deleted; a
    // day nothing was archived of lists as before (guard).
    void gunlukDetayArsivde_data() {
        QTest::addColumn<QList<int>>("konaklamalar");   // cash paid by each stay that day: 90, then 91
        QTest::addColumn<QString>("pesin");             // a walk-in sale that day ("" none)
        QTest::addColumn<bool>("arsivlenir");
        QTest::newRow("stays archived, a walk-in sale live") << QList<int>{1500, 2070} << "200" << true;
        QTest::newRow("every line archived") << QList<int>{4000, 5800} << "" << true;
        QTest::newRow("nothing archived (guard)") << QList<int>{1500, 2070} << "200" << false;
    }
    void gunlukDetayArsivde() {
        QFETCH(QList<int>, konaklamalar);
        QFETCH(QString, pesin);
        QFETCH(bool, arsivlenir);
        KP_REQUIRE_DB(db);
        KasaOrtami o(db);
        const QDate gun = o.gun.addDays(-3);
        QList<qint64> idler;
        for (int i = 0; i < konaklamalar.size(); ++i) {
            const QString tutar = QString::number(konaklamalar[i]);
            const qint64 k = o.konaklama(QStringLiteral("10%1").arg(i + 1), QStringLiteral("Misafir %1").arg(i + 1),
                                         gun.addDays(-2), 2, tutar, QStringLiteral("G"));
            o.satir(k, QStringLiteral("01"), QStringLiteral("-") + tutar, gun.addDays(-1));
            o.hareket(i == 0 ? QStringLiteral("90") : QStringLiteral("91"), QStringLiteral("F-1"), tutar,
                      QStringLiteral("ayse"), gun, false, k);
            AnBakYaz(o.c(), k);
            idler << k;
        }
        if (!pesin.isEmpty())
            o.hareket(QStringLiteral("90"), QStringLiteral("05"), pesin, QStringLiteral("ayse"), gun);
        if (arsivlenir) {
            for (qint64 k : idler) {
                const KonaklamaArsivSonucu a = KonaklamaArsivle(o.c(), k, ArsivAyarlari{0, false}, o.gun);
                QVERIFY2(a.durum == KonaklamaArsivSonucu::Tasindi, qPrintable(a.neden));
            }
            QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL WHERE FOLYONO <> 0")), 0);
        }
        kp::ui::ScriptedMessages m;
        TFKasaListe l;
        l.DTARIH->setDate(gun);
        l.OXYENILEClick();
        Para toplam;
        for (l.Qtoplam->first(); !l.Qtoplam->eof(); l.Qtoplam->next())
            toplam += l.Qtoplam->field(QStringLiteral("BAKIYE")).asPara();
        Para beklenen = pesin.isEmpty() ? Para() : P(qPrintable(pesin));
        for (int t : konaklamalar)
            beklenen += Para::fromInt(t);
        QCOMPARE(toplam.toString(), beklenen.toString());
        // Read in the detail, checked after it closes, so a failure ends the test at once instead
        // of leaving the detail open.
        int kayitlar = -1;
        Para detay;
        QString altToplam, aciklama;
        bool bulundu = false;
        QStringList silmede;
        int satirlar = -1, silmedenSonra = -1;
        const QString tablo = arsivlenir ? QStringLiteral("FOLYOARV") : QStringLiteral("FOLYOISL");
        QVERIFY(modalda<TFFolyoTahsilListe>([&] { l.oxButton1Click(); }, [&](TFFolyoTahsilListe& t) {
            kp::db::Dataset& ds = *t.dataset();
            kayitlar = ds.recordCount();
            for (ds.first(); !ds.eof(); ds.next())
                detay += ds.field(QStringLiteral("BORC")).asPara();
            altToplam = t.grid()->footerText(QStringLiteral("BORC")).remove(QLatin1Char(' '));
            // the first stay's payment names the stay, wherever it stands now
            bulundu = ds.locate(QStringLiteral("FOLYONO"), idler[0]);
            aciklama = ds.field(QStringLiteral("ACIKLAMA")).asString();
            // a line of a past day, archived or not, is not deleted from the list
            satirlar = o.say(QStringLiteral("SELECT COUNT(*) FROM ") + tablo);
            t.oxButton2Click();
            silmede = m.texts();
            silmedenSonra = o.say(QStringLiteral("SELECT COUNT(*) FROM ") + tablo);
            ekran(&t, "gunlukdetay_arsiv");
            t.reject();
        }));
        QCOMPARE(kayitlar, konaklamalar.size() + (pesin.isEmpty() ? 0 : 1));
        QCOMPARE(detay.toString(), toplam.toString());
        QCOMPARE(altToplam, toplam.toString());
        QVERIFY(bulundu);
        QCOMPARE(aciklama, QStringLiteral("101 Misafir 1 / %1 - %2")
                               .arg(gun.addDays(-2).toString(QStringLiteral("dd.MM.yyyy")), gun.toString(QStringLiteral("dd.MM.yyyy"))));
        QCOMPARE(silmede, QStringList{QStringLiteral("Sadece Günlük Kayıtlar Üzerinde İşlem Yapılabilir !")});
        QCOMPARE(silmedenSonra, satirlar);
        KP_VERIFY_NO_UNEXPECTED(m);
    }

    // The revenue check on the program date, its detail of one department and its print.
    void departmanGelirleri() {
        KP_REQUIRE_DB(db);
        KasaOrtami o(db);
        odaliKonaklama(o);
        o.hareket(QStringLiteral("90"), QStringLiteral("05"), QStringLiteral("45"));
        o.hareket(QStringLiteral("90"), QStringLiteral("AVANS"), QStringLiteral("7"), QStringLiteral("a"), o.gun.addDays(-1));
        TFDCash f;
        f.show();
        QCOMPARE(f.tarih(), o.gun);
        QVERIFY(f.QDG->locate(QStringLiteral("DEPT"), QStringLiteral("05")));
        QCOMPARE(f.LDEPT->text(), QStringLiteral("05"));
        QCOMPARE(f.LDEPTADI->text(), QStringLiteral("BAR"));
        QCOMPARE(f.QDG->field(QStringLiteral("ODENEN")).asPara(), P("-45"));
        QCOMPARE(f.QDG->field(QStringLiteral("KALAN")).asPara(), P("45"));
        QVERIFY(f.QDG->locate(QStringLiteral("DEPT"), QStringLiteral("90")));
        QCOMPARE(f.QDG->field(QStringLiteral("PESIN")).asPara(), P("145"));
        ekran(&f, "deptcash");
        TFFolyoHareket h;
        h.DepartmanGoster(f.tarih(), QStringLiteral("90"));
        QCOMPARE(h.grid()->dataset()->recordCount(), 2);
        RaporIstegi istek(QStringLiteral("DeptCashListe"));
        istek.liste(QStringLiteral("QDG"), *f.QDG, GorunenSatirlar(*f.grid()->model()), QString());
        istek.secenek.TARIH1 = f.tarih();
        kp::report::Document d;
        kp::ui::ScriptedMessages m;
        QVERIFY2(RaporHazirla(QStringLiteral("240.fr3"), istek, d), qPrintable(m.texts().join(QLatin1Char(' '))));
        const QString t = d.pageTexts().join(QLatin1Char('\n'));
        for (const char* parca : {"BAR", "-45,00", "145,00", "10.05.2026"})
            QVERIFY2(t.contains(QString::fromUtf8(parca)), parca);
    }

    // The range window and its print of the rows the grid shows.
    void kasaRaporu() {
        KP_REQUIRE_DB(db);
        KasaOrtami o(db);
        o.hareket(QStringLiteral("01"), QStringLiteral("555555"), QStringLiteral("-100"), QStringLiteral("a"), o.gun.addDays(-1));
        o.hareket(QStringLiteral("90"), QStringLiteral("AVANS"), QStringLiteral("300"));
        TFkasaRapor f;
        f.show();
        f.BasTar->setDate(o.gun.addDays(-1));
        f.OXYENILEClick();
        QCOMPARE(f.Qtoplam->recordCount(), 2);
        ekran(&f, "kasarapor");
        f.grid()->setColumnFilter(QStringLiteral("DEPT"), QStringLiteral("01"));
        RaporIstegi istek(QStringLiteral("KasaRaporu"));
        istek.liste(QStringLiteral("Qtoplam"), *f.Qtoplam, GorunenSatirlar(*f.grid()->model()), f.grid()->filterText());
        istek.secenek.TARIH1 = f.BasTar->date();
        istek.secenek.TARIH2 = f.BitTar->date();
        kp::report::Document d;
        kp::ui::ScriptedMessages m;
        QVERIFY2(RaporHazirla(QStringLiteral("223.fr3"), istek, d), qPrintable(m.texts().join(QLatin1Char(' '))));
        const QString t = d.pageTexts().join(QLatin1Char('\n'));
        QVERIFY(t.contains(QStringLiteral("KONAKLAMA")));
        QVERIFY(t.contains(QStringLiteral("09.05.2026 – 10.05.2026")));
        QVERIFY(!t.contains(QStringLiteral("300,00")));
    }
};

QTEST_MAIN(tst_KasaPencere)
#include "tst_kasapencere.moc"
