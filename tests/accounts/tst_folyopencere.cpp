// The folio window and its dialogs as reception uses them: the header, the lines and the
// summary of a stay, the commands in the three modes, the entry dialog's save and the journal.
#include "tests/fixtures/folyo_ortam.h"
#include "tests/fixtures/iki_istasyon.h"
#include "tests/fixtures/kart_kutulari.h"
#include "tests/fixtures/secici_onizleme.h"
#include "tests/fixtures/soru_arasinda.h"
#include "tests/fixtures/testdb.h"

#include "accounts/cikis.h"
#include "accounts/efaturaisl.h"
#include "accounts/folyoaktar.h"
#include "accounts/folyohareket.h"
#include "accounts/folyoisl.h"
#include "accounts/kasaisl.h"
#include "accounts/konfolyoliste.h"
#include "hotel/kodlar.h"
#include "platform/db/dberror.h"
#include "platform/db/row_update.h"
#include "platform/report/report.h"
#include "platform/sys/paths.h"
#include "platform/ui/data_grid.h"
#include "hotel/cikti.h"
#include "platform/ui/scripted_messages.h"
#include "stays/konakislem.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include "platform/ui/typed_boxes.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest/QTest>
#include <atomic>
#include <optional>
#include <thread>

using kp::Para;

namespace {

struct Pencere {
    explicit Pencere(FolyoOrtami& o, qint64 id, FolyoKipi kip = FolyoKipi::Konaklama) {
        o.dm->TabloAc(o.dm->tcheckin, QStringLiteral("REZERVAS"), QStringLiteral("ID = :ID"),
                      {{QStringLiteral("ID"), id}}, {});
        f = std::make_unique<TFKonFolyoListe>();
        f->KipAyarla(kip);
        f->SatirlariAc();
        f->oxButton3Click();
        f->BilgiYaz();
        f->show();
    }
    template <class T> T* bul(const char* ad) { return f->findChild<T*>(QString::fromLatin1(ad)); }
    std::unique_ptr<TFKonFolyoListe> f;
};

// This desk's folio window of a stay with one of its lines selected, and another desk on a
// connection of its own (`masa2`).
struct IkiMasa {
    IkiMasa(kp::test::TestDb& db, FolyoOrtami& o, qint64 konaklama, qint64 satir)
        : c2(db.newConnection()), masa2(c2.get(), c2.get()) {
        DMSTOK = o.dm.get();   // this desk's window
        p.emplace(o, konaklama);
        secili = p->f->DBG->dataset()->locate(QStringLiteral("ID"), satir);
    }
    // The other desk moves the room lines of `kaynak` to `hedef` ("Sadece Oda Hesabını Aktar"),
    // its question answered yes; what it said is not kept.
    int odaHesabiniAktar(kp::ui::ScriptedMessages& m, qint64 kaynak, qint64 hedef) {
        m.answerYes();
        const int n = FolyoAktar(masa2, kaynak, hedef, true);
        m.clear();
        return n;
    }
    std::unique_ptr<kp::db::Connection> c2;
    TDMSTOK masa2;
    std::optional<Pencere> p;
    bool secili = false;
};

// The rows a refused change must leave as they were.
const QStringList kSatirlarLogBakiyeler{QStringLiteral("SELECT * FROM FOLYOISL ORDER BY ID"),
                                        QStringLiteral("SELECT * FROM LOG ORDER BY LOGID"),
                                        QStringLiteral("SELECT ID, AN_BAK FROM REZERVAS ORDER BY ID")};

// A stay with a room charge, a payment, a refund of a restaurant line and a companion.
qint64 ornekKonaklama(FolyoOrtami& o) {
    const qint64 k = o.konaklama(QStringLiteral("204"), QStringLiteral("Mehmet Şahin"), o.gun.addDays(-1), 3,
                                 QStringLiteral("1250"));
    o.c().exec(QStringLiteral("UPDATE REZERVAS SET ORTAKTOP = 150, ODANOTU = 'Deniz manzarası', TEL = '0532 111 22 33'"));
    o.beraber(k, QStringLiteral("400"), QStringLiteral("C"), QStringLiteral("Elif Şahin"));
    o.beraber(k, QStringLiteral("0"), QStringLiteral("G"), QStringLiteral("Can Şahin"));
    o.satir(k, QStringLiteral("01"), QStringLiteral("-1800"), o.gun.addDays(-1));
    o.satir(k, QStringLiteral("02"), QStringLiteral("-245.50"));
    o.satir(k, QStringLiteral("90"), QStringLiteral("1000"));
    return k;
}

// Presses F2 in the folio window and runs `is` on the entry dialog it opens; false when none
// opened.
bool yeniIslemde(Pencere& p, const std::function<void(TFFolyoIsl&)>& is) {
    bool goruldu = false;
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<TFFolyoIsl*>(QApplication::activeModalWidget())) {
            goruldu = true;
            is(*d);
        }
    });
    QTest::keyClick(p.f.get(), Qt::Key_F2);
    return goruldu;
}

// Types an amount over the dialog's amount box, as staff do, and saves with F5.
void tutarYazKaydet(TFFolyoIsl& d, const QString& tutar) {
    d.TXTBORC->setFocus();
    d.TXTBORC->selectAll();
    QTest::keyClicks(d.TXTBORC, tutar);
    QTest::keyClick(d.TXTBORC, Qt::Key_F5);
}

// Runs `ac`; when it opens the entry dialog, runs `is` on it. False when no dialog opened (the
// check that would have run in it does not outlive `ac`).
bool dialogda(const std::function<void()>& ac, const std::function<void(TFFolyoIsl&)>& is) {
    bool goruldu = false;
    QObject baglam;
    QTimer::singleShot(0, &baglam, [&] {
        if (auto* d = qobject_cast<TFFolyoIsl*>(QApplication::activeModalWidget())) {
            goruldu = true;
            is(*d);
        }
    });
    ac();
    return goruldu;
}

// The balance and the money received of the lines the grid holds, as the summary must show them.
std::pair<QString, QString> satirlarinOzeti(const kp::db::Dataset& ds) {
    Para kalan, alinan;
    const int borc = ds.fieldIndex(QStringLiteral("BORC")), tur = ds.fieldIndex(QStringLiteral("DeptTur"));
    for (int r = 0; r < ds.recordCount(); ++r) {
        kalan += Para::fromVariant(ds.value(r, borc));
        if (ds.value(r, tur).toString() == QLatin1String("A"))
            alinan += Para::fromVariant(ds.value(r, borc));
    }
    return {BakiyeTutari(kalan), alinan.toString(2)};
}

// The message service of a desk where a question is a window of its own: like the real one it
// takes the focus from the box the user was typing in before it is answered.
class PencereliSorular : public kp::ui::ScriptedMessages {
public:
    int ask(const QString& question, const QString& firstCaption, const QString& secondCaption,
            bool thirdEnabled) override {
        QWidget soru;
        soru.setWindowModality(Qt::ApplicationModal);
        soru.show();
        soru.activateWindow();
        [[maybe_unused]] const bool etkin = QTest::qWaitForWindowActive(&soru);
        return ScriptedMessages::ask(question, firstCaption, secondCaption, thirdEnabled);
    }
};

// The message service of a desk that looks at the window while a warning is up.
struct UyaridaBak : kp::ui::ScriptedMessages {
    std::function<void()> bak;
    void warning(const QString& text) override {
        if (bak)
            bak();
        ScriptedMessages::warning(text);
    }
};

} // namespace

class tst_FolyoPencere : public QObject {
    Q_OBJECT
private Q_SLOTS:

    // An invoice command: the question first, the window prepared with the selected line's
    // amount and the guest as buyer, the summary refreshed afterwards; "Hayır" opens nothing.
    void faturaKomutu() {
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        kp::ui::ScriptedMessages msgs;
        const qint64 k = ornekKonaklama(o);
        Pencere p(o, k);
        int acilan = 0;
        Para brut;
        QString unvan, kasa;
        const auto eski = TFEFaturaIsl::Gosterici();
        TFEFaturaIsl::Gosterici() = [&](TFEFaturaIsl& f) {
            ++acilan;
            brut = f.AktarimBrut;
            unvan = f.txtUnvan->text();
            kasa = f.TXTKASA->currentText();
        };
        QVERIFY(p.f->DBG->dataset()->locate(QStringLiteral("DEPT"), QStringLiteral("02")));
        msgs.answer(2);
        p.bul<QPushButton>("AdvGlowButton3")->click();
        QCOMPARE(acilan, 0);
        msgs.answer(1);
        p.bul<QPushButton>("AdvGlowButton3")->click();
        TFEFaturaIsl::Gosterici() = eski;
        QCOMPARE(acilan, 1);
        QCOMPARE(brut, Para::fromUnits(2455000));
        QCOMPARE(unvan, QStringLiteral("Mehmet Şahin"));
        QCOMPARE(kasa, QStringLiteral("RESTORAN"));
        QVERIFY(!o.dm->QRGRUP.isOpen());
        KP_VERIFY_NO_UNEXPECTED(msgs);
    }

    // "Parayı Faturala" stands in the folio summary, whether the hotel uses e-invoices or not,
    // and invoices the money received with the guest as buyer; of the commands under the stay's
    // tax number only "Tutarı Faturala" and "İçerik İsim Fat" follow EfaturaVar.
    void paraFaturala_data() {
        QTest::addColumn<QString>("efaturaVar");
        QTest::newRow("e-invoices off") << "0";
        QTest::newRow("e-invoices on") << "1";
    }
    void paraFaturala() {
        QFETCH(QString, efaturaVar);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        kp::ui::ScriptedMessages msgs;
        o.ayar(QStringLiteral("EfaturaVar"), efaturaVar);
        const qint64 k = ornekKonaklama(o);
        Pencere p(o, k);
        auto* para = p.bul<QPushButton>("BTN_ParaFatura");
        QVERIFY(para->isVisible());
        QVERIFY(p.f->pln_goster->isAncestorOf(para));
        const bool efatura = efaturaVar == QLatin1String("1");
        QCOMPARE(p.bul<QPushButton>("BtnTutarFat")->isVisible(), efatura);
        QCOMPARE(p.bul<QPushButton>("AdvGlowButton7")->isVisible(), efatura);
        int acilan = 0;
        Para brut;
        QString unvan;
        const auto eski = TFEFaturaIsl::Gosterici();
        TFEFaturaIsl::Gosterici() = [&](TFEFaturaIsl& f) {
            ++acilan;
            brut = f.AktarimBrut;
            unvan = f.txtUnvan->text();
        };
        QVERIFY(p.f->DBG->dataset()->locate(QStringLiteral("DEPT"), QStringLiteral("02")));
        msgs.answer(1);
        para->click();
        TFEFaturaIsl::Gosterici() = eski;
        QCOMPARE(msgs.texts().value(msgs.texts().size() - 1), QStringLiteral("e-Arsiv Fatura\r\nFatura Kesilsinmi"));
        QCOMPARE(acilan, 1);
        QCOMPARE(brut, P("1000"));   // "Toplam Alınan Para"
        QCOMPARE(p.f->gtoplam->text(), QStringLiteral("1.000,00"));
        QCOMPARE(unvan, QStringLiteral("Mehmet Şahin"));
        KP_VERIFY_NO_UNEXPECTED(msgs);
    }

    // The invoice number a command writes: the stay's last invoice ("Fatura No İşle (kesilen
    // faturadan)") is cut to the 20 characters the stay and its companions share; a number typed
    // into "F.NoYaz" keeps the stay's column of 30 and leaves the companions alone.
    void faturaNoGenisligi_data() {
        QTest::addColumn<bool>("kesilenden");
        QTest::addColumn<int>("konaklama");
        QTest::addColumn<int>("beraber");   // 0: the companions keep their number
        QTest::newRow("kesilen faturadan") << true << 20 << 20;
        QTest::newRow("F.NoYaz") << false << 30 << 0;
    }
    void faturaNoGenisligi() {
        QFETCH(bool, kesilenden);
        QFETCH(int, konaklama);
        QFETCH(int, beraber);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        kp::ui::ScriptedMessages msgs;
        const qint64 k = ornekKonaklama(o);
        const QString no = QStringLiteral("ABC2026000000000123456789012345XYZ");
        o.c().exec(QStringLiteral("UPDATE BERABER SET FATNO = 'ESKI'"));
        Pencere p(o, k);
        if (kesilenden) {
            o.c().exec(QStringLiteral("INSERT INTO EFATURA (FATURANO, MKODU) VALUES (:F, :M)"),
                       {{QStringLiteral("F"), no.left(30)}, {QStringLiteral("M"), QString::number(k)}});
            p.f->FaturaNolekesilenfaturadan1Click();
        } else {
            TFKonFolyoListe::MetinSor = [&](const QString&, const QString&, const QString&) { return std::optional<QString>(no); };
            p.f->AdvGlowButton1Click();
        }
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT FATNO FROM REZERVAS WHERE ID = :I"), {{QStringLiteral("I"), k}}).toString(),
                 no.left(konaklama));
        QCOMPARE(p.bul<QLineEdit>("DBFATNO")->text(), no.left(konaklama));
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT COUNT(*) FROM BERABER WHERE RFNO = :I AND FATNO = :F"),
                              {{QStringLiteral("I"), k}, {QStringLiteral("F"), beraber ? no.left(beraber) : QStringLiteral("ESKI")}}).toInt(), 2);
        KP_VERIFY_NO_UNEXPECTED(msgs);
    }

    // A note or invoice-number box is up while another desk saves the stay from its in-house
    // list: the same column is refused (the window then shows the other desk's text), another
    // column is kept beside this one, and a cancelled box writes nothing at all.
    void ikiMasaKutular_data() {
        QTest::addColumn<QString>("kutu");         // the column of this desk's box
        QTest::addColumn<QString>("baskaKolon");   // the column the other desk saves ("" none)
        QTest::addColumn<QString>("cevap");        // the box's answer (null: cancelled)
        QTest::newRow("note, the other desk's note") << "NOTE" << "NOTE" << "bizim not";
        QTest::newRow("invoice number, the other desk's") << "FATNO" << "FATNO" << "F-9";
        QTest::newRow("note, the other desk's invoice number") << "NOTE" << "FATNO" << "bizim not";
        QTest::newRow("invoice number, the other desk's note") << "FATNO" << "NOTE" << "F-9";
        QTest::newRow("note cancelled, the other desk's note") << "NOTE" << "NOTE" << QString();
        QTest::newRow("invoice number cancelled, the other desk's") << "FATNO" << "FATNO" << QString();
        QTest::newRow("note cancelled, no other desk") << "NOTE" << "" << QString();
    }
    void ikiMasaKutular() {
        QFETCH(QString, kutu);
        QFETCH(QString, baskaKolon);
        QFETCH(QString, cevap);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        const qint64 k = ornekKonaklama(o);
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET NOTE = 'ilk not', DEGISIKLIK = 'sabah', FATKESILDI = 'HAYIR'"));
        // The other desk: its own connection and data module (this window keeps working on its own).
        const std::unique_ptr<kp::db::Connection> c2 = db.newConnection();
        TDMSTOK masa2(c2.get(), c2.get());
        DMSTOK = o.dm.get();
        Pencere p(o, k);
        kp::ui::ScriptedMessages msgs;
        const QString baskaDeger = baskaKolon == QLatin1String("NOTE") ? QStringLiteral("başka masa") : QStringLiteral("B-7");
        QMap<QString, QVariant> arada;   // the stay as the other desk left it, while the box was up
        bool baskaYazdi = baskaKolon.isEmpty();
        TFKonFolyoListe::MetinSor = [&](const QString&, const QString&, const QString&) {
            if (!baskaKolon.isEmpty())
                baskaYazdi = KonaklamaAlaniYaz(masa2, k, baskaKolon, baskaDeger,
                                               kp::db::readRow(*c2, QStringLiteral("REZERVAS"), QStringLiteral("ID"), k)
                                                   .value(baskaKolon));
            arada = kp::db::readRow(o.c(), QStringLiteral("REZERVAS"), QStringLiteral("ID"), k);
            return cevap.isNull() ? std::optional<QString>() : std::optional<QString>(cevap);
        };
        if (kutu == QLatin1String("FATNO"))
            p.f->AdvGlowButton1Click();
        else
            p.f->NotDuzenle(kutu);
        QVERIFY(baskaYazdi && !arada.isEmpty());
        const bool ayniKolon = baskaKolon == kutu;
        const bool yazilir = !cevap.isNull() && !ayniKolon;
        const auto sonra = kp::db::readRow(o.c(), QStringLiteral("REZERVAS"), QStringLiteral("ID"), k);
        for (auto i = sonra.cbegin(); i != sonra.cend(); ++i) {
            QVariant beklenen = arada.value(i.key());
            if (yazilir && i.key() == kutu)
                beklenen = cevap;
            else if (yazilir && i.key() == QLatin1String("DEGISIKLIK"))
                beklenen = QStringLiteral("resepsiyon");
            QVERIFY2(kp::db::sameValue(i.value(), beklenen), qPrintable(i.key() + QStringLiteral(": ") + i.value().toString()));
        }
        if (!baskaKolon.isEmpty())
            QCOMPARE(sonra.value(baskaKolon).toString(), baskaDeger);
        QCOMPARE(msgs.texts(), !cevap.isNull() && ayniKolon ? QStringList{kp::db::ChangedRowMessage} : QStringList());
        // An answered box leaves the window showing the stay as it now stands.
        if (!cevap.isNull())
            QCOMPARE(p.bul<QLineEdit>(kutu == QLatin1String("FATNO") ? "DBFATNO" : "DBNOTE")->text(),
                     sonra.value(kutu).toString());
        QVERIFY(!o.c().inTransaction());
    }

    // With FATURANOBULYAZ "1" the stay takes the number of the invoice saved in the window,
    // never an older one when the window is closed without a save.
    void faturaNoYazilir() {
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        kp::ui::ScriptedMessages msgs;
        const qint64 k = ornekKonaklama(o);
        o.dm->AyarYaz(QStringLiteral("HOTEL"), QStringLiteral("FATURANOBULYAZ"), QStringLiteral("1"));
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET TCKIMLIK = '10000000146'"));
        o.c().exec(QStringLiteral("INSERT INTO EFATURA (FaturaNo, MKODU, FaturaTarih) VALUES ('ESK2026000000001', :M, :T)"),
                   {{QStringLiteral("M"), QString::number(k)}, {QStringLiteral("T"), o.gun}});
        Pencere p(o, k);
        QString kaydedilen;
        bool kaydet = false;
        const auto eski = TFEFaturaIsl::Gosterici();
        TFEFaturaIsl::Gosterici() = [&](TFEFaturaIsl& f) {
            if (!kaydet)
                return;
            f.HucreGiris(0, 1);   // the line of the handed-over amount
            if (f.Kaydet())
                kaydedilen = f.txtFaturaNo->text();
        };
        QVERIFY(p.f->DBG->dataset()->locate(QStringLiteral("DEPT"), QStringLiteral("02")));
        msgs.answer(1);
        p.bul<QPushButton>("AdvGlowButton3")->click();
        const auto durum = [&] {
            return QStringList{o.c().scalar(QStringLiteral("SELECT FATNO FROM REZERVAS WHERE ID = :I"), {{QStringLiteral("I"), k}}).toString(),
                               o.c().scalar(QStringLiteral("SELECT FATKESILDI FROM REZERVAS WHERE ID = :I"), {{QStringLiteral("I"), k}}).toString()};
        };
        const QStringList once = durum();
        QVERIFY(!once.contains(QStringLiteral("ESK2026000000001")) && !once.contains(QStringLiteral("EVET")));
        kaydet = true;
        QVERIFY(p.f->DBG->dataset()->locate(QStringLiteral("DEPT"), QStringLiteral("02")));
        msgs.answer(1);
        p.bul<QPushButton>("AdvGlowButton3")->click();
        TFEFaturaIsl::Gosterici() = eski;
        QVERIFY2(!kaydedilen.isEmpty(), qPrintable(msgs.texts().join('\n')));
        QCOMPARE(durum(), (QStringList{kaydedilen, QStringLiteral("EVET")}));
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT COUNT(*) FROM BERABER WHERE RFNO = :I AND FATNO = :F"),
                              {{QStringLiteral("I"), k}, {QStringLiteral("F"), kaydedilen}}).toInt(), 2);
    }

    void acilisVeOzet() {
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        const qint64 k = ornekKonaklama(o);
        Pencere p(o, k);
        QCOMPARE(p.f->windowTitle(), QStringLiteral("Konaklama Folyo Hareketleri"));
        QCOMPARE(p.f->PanelBilgi->text(),
                 QStringLiteral("Mehmet Şahin Giriş Tarihi:09.05.2026 ( 3 Gece ) Çıkış Tarihi:12.05.2026"));
        QCOMPARE(p.f->LBakiye->text(), QStringLiteral("Müşteri Borçlu:"));
        QCOMPARE(p.f->PLNBAKIYE->text(), QStringLiteral("-1.045,50 TL"));
        QCOMPARE(p.f->gtoplam->text(), QStringLiteral("1.000,00"));
        QCOMPARE(p.f->DBG->dataset()->recordCount(), 3);
        QCOMPARE(p.f->DBG->footerText(QStringLiteral("BORC")).remove(QLatin1Char(' ')), QStringLiteral("-1.045,50"));
        // the whole balance is in view, its sign included
        QVERIFY(QTest::qWaitForWindowExposed(p.f.get()));
        QVERIFY(p.f->PLNBAKIYE->contentsRect().width() >= p.f->PLNBAKIYE->fontMetrics().horizontalAdvance(p.f->PLNBAKIYE->text()));
        // check-out is offered on the departure day only
        QVERIFY(p.bul<QPushButton>("dxButton2")->isEnabled());
        QCOMPARE(p.bul<QPushButton>("dxButton2")->text(), QStringLiteral("F9 Çıkış Yapılamaz"));
        QVERIFY(p.bul<QPushButton>("dxButton2")->styleSheet().contains(QStringLiteral("color")));
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET RCITAR = :T WHERE ID = :I"), {{QStringLiteral("T"), o.gun}, {QStringLiteral("I"), k}});
        o.dm->YenileGit(o.dm->tcheckin, QStringLiteral("ID"), k);
        p.f->BilgiYaz();
        QCOMPARE(p.bul<QPushButton>("dxButton2")->text(), QStringLiteral("F9 Otelden Çıkart"));
        QVERIFY(p.bul<QPushButton>("dxButton2")->styleSheet().isEmpty());
        QVERIFY(p.f->Odacretileme1->isVisible());
        // GELIRGRUP "1": no room-charge menu
        o.dm->AyarYaz(QStringLiteral("HOTEL"), QStringLiteral("GELIRGRUP"), QStringLiteral("1"));
        Pencere gelirli(o, k);
        QVERIFY(!gelirli.f->Odacretileme1->isVisible());
        QVERIFY(p.bul<QPushButton>("AdvGlowButton3")->isEnabled());
        QVERIFY(!p.bul<QPushButton>("AdvGlowButton8")->isEnabled());   // no action of its own
        if (!qEnvironmentVariableIsEmpty("KESTANE_EKRAN")) {
            p.f->setWindowState(Qt::WindowNoState);
            p.f->resize(1400, 860);
            QTest::qWait(50);
            p.f->grab().save(qEnvironmentVariable("KESTANE_EKRAN"));
        }
    }

    // Every command in the three modes: what runs in the checked-out and reservation folios.
    void kipler_data() {
        QTest::addColumn<int>("kip");
        QTest::newRow("konaklama") << int(FolyoKipi::Konaklama);
        QTest::newRow("rezervasyon") << int(FolyoKipi::Rezervasyon);
        QTest::newRow("cikis") << int(FolyoKipi::Cikis);
    }
    void kipler() {
        QFETCH(int, kip);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        const qint64 k = ornekKonaklama(o);
        const FolyoKipi fk = FolyoKipi(kip);
        Pencere p(o, k, fk);
        QCOMPARE(p.f->windowTitle(), FolyoKipiBasligi(fk));
        QCOMPARE(p.f->Panel3->isVisibleTo(p.f.get()), fk != FolyoKipi::Cikis);
        QCOMPARE(p.f->Odacretileme1->isVisible(), fk != FolyoKipi::Cikis);
        // the table every command consults
        const QList<std::pair<FolyoKomutu, QString>> beklenen = {
            {FolyoKomutu::YeniIslem, "KR"}, {FolyoKomutu::BakiyeAl, "K"}, {FolyoKomutu::TumOdaHesap, "K"},
            {FolyoKomutu::GunlukUcret, "K"}, {FolyoKomutu::KrediyeKaldir, "K"}, {FolyoKomutu::DepozitIade, "K"},
            {FolyoKomutu::IadeBas, "K"}, {FolyoKomutu::Detay, "KRC"}, {FolyoKomutu::Duzelt, "KR"},
            {FolyoKomutu::Sil, "KR"}, {FolyoKomutu::OdaUcreti, "K"}, {FolyoKomutu::Aktar, "K"},
            {FolyoKomutu::Not, "K"}, {FolyoKomutu::FaturaNo, "KR"}};
        const QChar harf = fk == FolyoKipi::Konaklama ? QLatin1Char('K') : fk == FolyoKipi::Rezervasyon ? QLatin1Char('R') : QLatin1Char('C');
        for (const auto& [komut, kipler] : beklenen)
            QCOMPARE(FolyoKomutuAcik(fk, komut), kipler.contains(harf));

        // commands that must not act leave the folio as it was, without a message
        kp::ui::ScriptedMessages m;
        TFKonFolyoListe::MetinSor = [](const QString&, const QString&, const QString&) { return std::optional<QString>(QStringLiteral("YENI")); };
        const int once = o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL"));
        p.f->DBG->dataset()->first();
        if (fk != FolyoKipi::Konaklama) {
            p.f->BTNIADEClick();
            p.f->OdaUcreti(0);
            p.f->HizliTahsilat(1);
            p.f->NotDuzenle(QStringLiteral("NOTE"));
            if (fk == FolyoKipi::Cikis) {
                p.f->BTNSILClick();
                p.f->AdvGlowButton1Click();
            }
            QVERIFY(m.texts().isEmpty());
            QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL")), once);
            QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL WHERE IADE = 'E'")), 0);
            QVERIFY(o.c().scalar(QStringLiteral("SELECT NOTE FROM REZERVAS")).toString() != QLatin1String("YENI"));
        } else {
            p.f->NotDuzenle(QStringLiteral("ODANOTU"));
            QCOMPARE(o.c().scalar(QStringLiteral("SELECT ODANOTU FROM REZERVAS")).toString(), QStringLiteral("YENI"));
            QCOMPARE(o.c().scalar(QStringLiteral("SELECT DEGISIKLIK FROM REZERVAS")).toString(), QStringLiteral("resepsiyon"));
        }
        KP_VERIFY_NO_UNEXPECTED(m);
    }

    // "İade Bas" and "Kayıtı Sil" in a window opened before another desk checked the stay out
    // (its folio settled to 0) or cancelled it, before the press or while the question is open:
    // refused with "Odaya İşlem Yapılamaz" and the folio stays as the other desk left it. On a
    // stay still in house the line is refunded or deleted (guard). The delete took a line off a
    // closed folio before it was held to the refund's check.
    void iadeSilBaskaMasadan_data() {
        QTest::addColumn<bool>("sil");            // "Kayıtı Sil" (else "İade Bas")
        QTest::addColumn<QString>("baskaMasa");   // "cikis", "iptal", "" nothing
        QTest::addColumn<bool>("soruda");         // the other desk acts while the question is open
        for (const bool sil : {false, true}) {
            const char* komut = sil ? "delete" : "refund";
            QTest::addRow("%s, checked out before the press", komut) << sil << "cikis" << false;
            QTest::addRow("%s, checked out at the question", komut) << sil << "cikis" << true;
            QTest::addRow("%s, cancelled before the press", komut) << sil << "iptal" << false;
            QTest::addRow("%s, cancelled at the question", komut) << sil << "iptal" << true;
            QTest::addRow("%s, in house (guard)", komut) << sil << "" << false;
        }
    }
    void iadeSilBaskaMasadan() {
        QFETCH(bool, sil);
        QFETCH(QString, baskaMasa);
        QFETCH(bool, soruda);
        const bool konaklamada = baskaMasa.isEmpty();   // the other desk leaves the stay alone
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        const qint64 k = o.konaklama(QStringLiteral("101"), QStringLiteral("Ali Veli"));
        const qint64 satir = o.satir(k, QStringLiteral("02"), QStringLiteral("-200"));
        o.satir(k, QStringLiteral("90"), QStringLiteral("200"));
        IkiMasa iki(db, o, k, satir);
        QVERIFY(iki.secili);
        const QStringList tablolar{QStringLiteral("SELECT * FROM FOLYOISL ORDER BY ID"),
                                   QStringLiteral("SELECT * FROM LOG ORDER BY LOGID")};
        QString once;
        const auto baskaMasadaYap = [&] {
            if (baskaMasa == QLatin1String("cikis"))
                QCOMPARE(CikisYap(iki.masa2, k, false).durum, CikisDurumu::Tamam);
            else if (baskaMasa == QLatin1String("iptal"))
                IptaleTasi(*iki.c2, k, KonaklamaDurumu::Konaklama, QStringLiteral("iptal"), o.gun, QStringLiteral("masa2"));
            once = o.resim(tablolar);
        };
        kp::test::SoruArasinda m;
        m.simdiYaDaSoruda(soruda, baskaMasadaYap);
        if (konaklamada || soruda)
            m.answerYes();

        iki.p->bul<QPushButton>(sil ? "BTNSIL" : "BTNIADE")->click();
        QVERIFY(!o.c().inTransaction());
        QStringList beklenen;
        if (konaklamada || soruda)
            beklenen << (sil ? SilmeSorusu : IadeSorusu);
        beklenen << (!konaklamada ? OdayaIslemYapilamazMesaji : sil ? QStringLiteral("Evrak Silindi") : QString());
        beklenen.removeAll(QString());
        QCOMPARE(m.texts(), beklenen);
        KP_VERIFY_NO_UNEXPECTED(m);
        if (!konaklamada) {
            QCOMPARE(o.resim(tablolar), once);
            return;
        }
        const kp::db::Params i{{QStringLiteral("I"), satir}};
        if (sil) {
            QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL WHERE ID = :I"), i), 0);
            QCOMPARE(o.para(QStringLiteral("SELECT AN_BAK FROM REZERVAS")), P("200"));
            QCOMPARE(iki.p->f->DBG->dataset()->recordCount(), 1);
            return;
        }
        QCOMPARE(o.para(QStringLiteral("SELECT BORC FROM FOLYOISL WHERE ID = :I"), i), P("200"));
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT IADE FROM FOLYOISL WHERE ID = :I"), i).toString(),
                 QStringLiteral("E"));
    }

    // "Seçili Tarihteki Oda Ücretini Sil Tekrar İşle" on a room line this desk's window still
    // lists after another desk moved it ("Sadece Oda Hesabını Aktar") to the group's folio, then
    // settled that folio and checked it out, or left it in house: refused, "Odaya İşlem
    // Yapılamaz" on the folio whose stay has left, the changed-row text on one in house, and
    // nothing is written (the re-price wrote -100 into the closed folio before). A line still
    // in the window's folio is re-priced (guard).
    void odaUcretiAktarilmisSatir_data() {
        QTest::addColumn<QString>("grup");   // the group's stay the line went to: "G" checked out, "C" in house; "" not moved
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("moved to a stay that has left") << "G" << OdayaIslemYapilamazMesaji;
        QTest::newRow("moved to an in-house stay") << "C" << kp::db::ChangedRowMessage;
        QTest::newRow("in the window's folio (guard)") << "" << "Odano : 101\r\n Yeni Oda Fiyatı İşlenmiştir.";
    }
    void odaUcretiAktarilmisSatir() {
        QFETCH(QString, grup);
        QFETCH(QString, mesaj);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        const qint64 a = o.konaklama(QStringLiteral("101"), QStringLiteral("Ali Veli"));
        const qint64 b = o.konaklama(QStringLiteral("102"), QStringLiteral("Kestane Grubu"));
        const qint64 satir = o.satir(a, QStringLiteral("01"), QStringLiteral("-50"), o.gun.addDays(-1));
        IkiMasa iki(db, o, a, satir);
        QVERIFY(iki.secili);
        kp::ui::ScriptedMessages m;
        if (!grup.isEmpty()) {
            QCOMPARE(iki.odaHesabiniAktar(m, a, b), 1);
            if (grup == QLatin1String("G")) {
                FolyoOrtami::satirYaz(*iki.c2, b, QStringLiteral("90"), QStringLiteral("50"), o.gun);
                QCOMPARE(CikisYap(iki.masa2, b, false).durum, CikisDurumu::Tamam);
            }
            m.clear();
        }
        const QString once = o.resim(kSatirlarLogBakiyeler);

        iki.p->bul<QAction>("SeiliTarihtekiOdacretiniSilTekrarle1")->trigger();
        QCOMPARE(m.texts(), QStringList{mesaj});
        KP_VERIFY_NO_UNEXPECTED(m);
        QVERIFY(!o.c().inTransaction());
        if (!grup.isEmpty()) {
            QCOMPARE(o.resim(kSatirlarLogBakiyeler), once);
            return;
        }
        QCOMPARE(o.para(QStringLiteral("SELECT BORC FROM FOLYOISL WHERE ID = :I"), {{QStringLiteral("I"), satir}}), P("-100"));
        QCOMPARE(o.para(QStringLiteral("SELECT AN_BAK FROM REZERVAS WHERE ID = :A"), {{QStringLiteral("A"), a}}), P("-100"));
    }

    // The line dialog's edit of a room line another desk moved out of this window's folio to the
    // group's ("Detay Göster", "F8 Düzelt"): "Tüm Hesap" writes it back into the window's folio as
    // the agency part's settlement. The folio it leaves is judged too: checked out (settled) or
    // cancelled by the other desk before the save, it is refused with "Odaya İşlem Yapılamaz" and
    // nothing is written (the closed folio read -100,00 before); in house, the line is saved
    // into the window's folio (guard).
    void duzenlemeAyrilmisFolyodan_data() {
        // what the other desk does to the group's stay: "cikis" check-out, "cikisAyni" its state
        // move held open while this desk saves, "iptal" cancel, "" nothing
        QTest::addColumn<QString>("baskaMasa");
        QTest::newRow("old folio's stay checked out") << "cikis";
        QTest::newRow("old folio's stay checked out at the same moment") << "cikisAyni";
        QTest::newRow("old folio's stay cancelled") << "iptal";
        QTest::newRow("old folio's stay in house (guard)") << "";
    }
    void duzenlemeAyrilmisFolyodan() {
        QFETCH(QString, baskaMasa);
        const bool konaklamada = baskaMasa.isEmpty();
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        const qint64 a = o.konaklama(QStringLiteral("101"), QStringLiteral("Ali Veli"), o.gun.addDays(-1), 3,
                                     QStringLiteral("100"), QStringLiteral("C"), QStringLiteral("ACENTA"));
        const qint64 b = o.konaklama(QStringLiteral("102"), QStringLiteral("Kestane Grubu"));
        o.satir(a, QStringLiteral("02"), QStringLiteral("-100"), {}, {}, QStringLiteral("A"));
        const qint64 satir = o.satir(a, QStringLiteral("01"), QStringLiteral("-100"));
        IkiMasa iki(db, o, a, satir);
        QVERIFY(iki.secili);
        kp::ui::ScriptedMessages m;
        QCOMPARE(iki.odaHesabiniAktar(m, a, b), 1);
        QString once, hata;
        QString folyoOkunan, folyoYazilan;
        // What the other desk's check-out ended in; checked once the dialog has closed, so a
        // failure ends the test at once instead of leaving the dialog open.
        CikisSonucu cikis;
        QVERIFY(dialogda([&] { iki.p->bul<QPushButton>("BTNDETAY")->click(); }, [&](TFFolyoIsl& d) {
            folyoOkunan = d.TXTFOLYONO->text();
            d.BTNDUZELT->click();
            d.BTNTUMHESAP->click();
            folyoYazilan = d.TXTFOLYONO->text();
            if (baskaMasa.startsWith(QLatin1String("cikis")))
                FolyoOrtami::satirYaz(*iki.c2, b, QStringLiteral("90"), QStringLiteral("100"), o.gun);
            if (baskaMasa == QLatin1String("cikis"))
                cikis = CikisYap(iki.masa2, b, false);
            else if (baskaMasa == QLatin1String("iptal"))
                IptaleTasi(*iki.c2, b, KonaklamaDurumu::Konaklama, QStringLiteral("iptal"), o.gun, QStringLiteral("masa2"));
            once = o.resim(kSatirlarLogBakiyeler);
            if (baskaMasa == QLatin1String("cikisAyni"))
                hata = kp::test::BaskaIstasyonTutarken(
                    db,
                    [b](kp::db::Connection& c) {
                        c.exec(QStringLiteral("UPDATE REZERVAS SET DURUM = 'G' WHERE ID = :B AND DURUM = 'C'"),
                               {{QStringLiteral("B"), b}});
                    },
                    [&] { d.BTNKAYDETKAPAT->click(); });
            else
                d.BTNKAYDETKAPAT->click();
            if (d.isVisible()) {
                m.answerYes();
                d.reject();
            }
        }));
        if (baskaMasa == QLatin1String("cikis"))
            QCOMPARE(cikis.durum, CikisDurumu::Tamam);
        QCOMPARE(hata, QString());
        QCOMPARE(folyoOkunan, QString::number(b));
        QCOMPARE(folyoYazilan, QString::number(a));
        QVERIFY(!o.c().inTransaction());
        if (!konaklamada) {
            QCOMPARE(m.texts(), (QStringList{OdayaIslemYapilamazMesaji,
                                             QStringLiteral("Değişiklikleri kaydetmeden çıkmak istediğinize emin misiniz?")}));
            QCOMPARE(o.resim(kSatirlarLogBakiyeler), once);
            return;
        }
        QVERIFY(m.texts().isEmpty());
        const kp::db::Params i{{QStringLiteral("I"), satir}};
        QCOMPARE(o.say(QStringLiteral("SELECT FOLYONO FROM FOLYOISL WHERE ID = :I"), i), int(a));
        QCOMPARE(o.para(QStringLiteral("SELECT BORC FROM FOLYOISL WHERE ID = :I"), i), P("100"));
        QCOMPARE(o.para(QStringLiteral("SELECT AN_BAK FROM REZERVAS WHERE ID = :A"), {{QStringLiteral("A"), a}}), Para());
        QCOMPARE(o.para(QStringLiteral("SELECT AN_BAK FROM REZERVAS WHERE ID = :B"), {{QStringLiteral("B"), b}}), Para());
    }

    // F2 through the dialog: the preset, the typed amount, "F5 Kaydet Kapat".
    void yeniIslemDialogu() {
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        const qint64 k = ornekKonaklama(o);
        Pencere p(o, k);
        kp::ui::ScriptedMessages m;
        // Read in the dialog, checked after it: a refused save leaves the dialog open, so it is
        // closed here and the test fails at once.
        QString dept, deptAdi, recid, bakiyeEtiketi, bakiyeSatiri;
        bool acikKaldi = false;
        QVERIFY(yeniIslemde(p, [&](TFFolyoIsl& d) {
            dept = d.TXTDEPT->text();
            deptAdi = d.CBDEPTADI->currentText();
            recid = d.TXTRECID->text();
            bakiyeEtiketi = d.LBakiye->text();
            bakiyeSatiri = kp::test::kutular::SatirYazisi(*d.PLNBAKIYE);
            d.TXTBORC->setText(QStringLiteral("500"));
            d.TXTNOTE->setText(QStringLiteral("Nakit ödeme"));
            QTest::keyClick(&d, Qt::Key_F5);
            acikKaldi = d.isVisible();
            if (acikKaldi) {
                m.answerYes();
                d.reject();
            }
        }));
        QCOMPARE(dept, QStringLiteral("90"));
        QCOMPARE(deptAdi, QStringLiteral("KASA"));
        QCOMPARE(recid, QStringLiteral("1"));
        QCOMPARE(bakiyeEtiketi, QStringLiteral("Müşteri Borçlu:"));
        // The label alone names the amount on its row.
        QCOMPARE(bakiyeSatiri, QStringLiteral("Müşteri Borçlu: -1.045,50 TL"));
        QVERIFY(!acikKaldi);
        QCOMPARE(o.para(QStringLiteral("SELECT BORC FROM FOLYOISL WHERE NOTE = 'Nakit ödeme'")), P("500"));
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT EKBILGI FROM FOLYOISL WHERE NOTE = 'Nakit ödeme'")).toString(),
                 QStringLiteral("204; Mehmet Şahin"));
        QCOMPARE(p.f->PLNBAKIYE->text(), QStringLiteral("-545,50 TL"));
        QCOMPARE(p.f->DBG->dataset()->recordCount(), 4);
        QVERIFY(!o.c().inTransaction());
        QVERIFY(m.texts().isEmpty());
    }

    // "Kaydet" keeps the dialog open and the folio window behind already lists the new line.
    void kaydetSatirlariYeniler() {
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        const qint64 k = ornekKonaklama(o);
        Pencere p(o, k);
        kp::ui::ScriptedMessages m;
        int gorulen = -1;
        bool acik = false, listede = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<TFFolyoIsl*>(QApplication::activeModalWidget());
            if (!d)
                return;
            d->TXTBORC->setText(QStringLiteral("250"));
            d->TXTNOTE->setText(QStringLiteral("Kart ödemesi"));
            d->AdvGlowButton1->click();
            acik = d->isVisible();
            gorulen = p.f->DBG->dataset()->recordCount();
            listede = p.f->DBG->dataset()->locate(QStringLiteral("NOTE"), QStringLiteral("Kart ödemesi"));
            d->reject();
        });
        QTest::keyClick(p.f.get(), Qt::Key_F2);
        QVERIFY(acik);
        QCOMPARE(gorulen, 4);
        QVERIFY(listede);
        QVERIFY(m.texts().isEmpty());
    }

    // A payment typed the Turkish way into the entry dialog and saved with F5: grouped thousands
    // are thousands, a refused amount saves nothing and keeps the dialog on the box.
    void yazilanTutar_data() {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("borc");   // empty: refused
        QTest::newRow("binlik") << "1.500" << "1500";
        QTest::newRow("binlik ve kesir") << "1.500,5" << "1500.5";
        QTest::newRow("nokta ondalik") << "150.50" << "";
    }
    void yazilanTutar() {
        QFETCH(QString, yazilan);
        QFETCH(QString, borc);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        const qint64 k = ornekKonaklama(o);
        Pencere p(o, k);
        kp::ui::ScriptedMessages m;
        // Read in the dialog, checked after it: the dialog is closed whatever the save did, so a
        // failure ends the test at once.
        QStringList mesajlar;
        QString odak;
        bool acikKaldi = false;
        QVERIFY(yeniIslemde(p, [&](TFFolyoIsl& d) {
            d.TXTNOTE->setText(QStringLiteral("Yazılan"));
            tutarYazKaydet(d, yazilan);
            mesajlar = m.texts();
            odak = d.focusWidget() ? d.focusWidget()->objectName() : QString();
            acikKaldi = d.isVisible();
            if (acikKaldi) {
                m.answerYes();
                d.close();
            }
        }));
        QCOMPARE(acikKaldi, borc.isEmpty());
        if (borc.isEmpty()) {
            QCOMPARE(mesajlar, QStringList{QStringLiteral("'") + yazilan + QStringLiteral("' geçerli bir tutar değil.")});
            QCOMPARE(odak, QStringLiteral("TXTBORC"));
        }
        const int n = o.c().scalar(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL WHERE NOTE = 'Yazılan'")).toInt();
        QCOMPARE(n, borc.isEmpty() ? 0 : 1);
        if (!borc.isEmpty())
            QCOMPARE(o.para(QStringLiteral("SELECT BORC FROM FOLYOISL WHERE NOTE = 'Yazılan'")), P(borc.toLatin1().constData()));
    }

    // "-500" typed by hand on a department of kind "A" or "B" is refused with the way to a
    // refund and writes nothing; done that way (500, İade "E") it posts. A department of
    // another kind keeps the typed sign.
    void elleEksiTutar_data() {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("eksi");     // stored for "-500"; empty: refused
        QTest::addColumn<QString>("iadeyle");  // stored for "500" with İade "E" after the refusal
        QTest::newRow("restoran") << "02" << "" << "500";
        QTest::newRow("kasa") << "90" << "" << "-500";
        QTest::newRow("başka tür") << "99" << "-500" << "";
    }
    void elleEksiTutar() {
        QFETCH(QString, dept);
        QFETCH(QString, eksi);
        QFETCH(QString, iadeyle);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        const qint64 k = ornekKonaklama(o);
        Pencere p(o, k);
        kp::ui::ScriptedMessages m;
        bool acikKaldi = false;
        QStringList reddi;
        int yazilan = -1;
        const QString say = QStringLiteral("SELECT COUNT(*) FROM FOLYOISL WHERE NOTE = 'Elle'");
        QVERIFY(yeniIslemde(p, [&](TFFolyoIsl& d) {
            d.TXTDEPT->setText(dept);
            emit d.TXTDEPT->editingFinished();
            d.TXTNOTE->setText(QStringLiteral("Elle"));
            tutarYazKaydet(d, QStringLiteral("-500"));
            if (!eksi.isEmpty())
                return;
            reddi = m.texts();
            yazilan = o.say(say);
            acikKaldi = d.isVisible();
            m.clear();
            d.TXTIADE->setCurrentText(QStringLiteral("E"));
            tutarYazKaydet(d, QStringLiteral("500"));
        }));
        if (eksi.isEmpty()) {
            QCOMPARE(reddi, QStringList{EksiTutarMesaji});
            QCOMPARE(yazilan, 0);
            QVERIFY(acikKaldi);
        }
        QVERIFY(m.texts().isEmpty());
        QCOMPARE(o.say(say), 1);
        QCOMPARE(o.para(QStringLiteral("SELECT BORC FROM FOLYOISL WHERE NOTE = 'Elle'")),
                 P((eksi.isEmpty() ? iadeyle : eksi).toLatin1().constData()));
        QVERIFY(!o.c().inTransaction());
    }

    // Esc in a department code the hotel does not have asks only whether to leave: the box's
    // exit rule does not speak while the question has the focus. "Hayır" keeps the dialog and
    // the rule speaks when the user moves on.
    void escKodKuraliSormaz() {
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        const qint64 k = ornekKonaklama(o);
        Pencere p(o, k);
        PencereliSorular m;
        QStringList hayirdan, sonra;
        bool acikKaldi = false, geriDondu = false;
        m.answerNo();
        m.answerYes();
        QVERIFY(yeniIslemde(p, [&](TFFolyoIsl& d) {
            d.TXTDEPT->setFocus();
            QTest::keyClicks(d.TXTDEPT, QStringLiteral("77x"));
            QTest::keyClick(d.TXTDEPT, Qt::Key_Escape);
            hayirdan = m.texts();
            acikKaldi = d.isVisible();
            d.activateWindow();
            geriDondu = QTest::qWaitForWindowActive(&d);
            d.TXTDEPT->setFocus();
            QTest::keyClick(d.TXTDEPT, Qt::Key_Tab);
            sonra = m.texts();
            QTest::keyClick(d.TXTNOTE, Qt::Key_Escape);
        }));
        const QString soru = QStringLiteral("Değişiklikleri kaydetmeden çıkmak istediğinize emin misiniz?");
        QCOMPARE(hayirdan, QStringList{soru});
        QVERIFY(acikKaldi);
        QVERIFY(geriDondu);
        QCOMPARE(sonra, (QStringList{soru, QStringLiteral("Departman bulunamadı.")}));
        QCOMPARE(m.texts(), (QStringList{soru, QStringLiteral("Departman bulunamadı."), soru}));
        KP_VERIFY_NO_UNEXPECTED(m);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL")), 3);
    }

    // "Tüm Hesap" fills the agency part's balance, minus included: the dialog's own amount is
    // saved under the sign rule, not refused. The line settles the part: the refund flag stays
    // empty for a part that owes, so the cash line is +300 (it was "E" and -300, doubling the
    // debt, before this was mended).
    void tumHesapEksi() {
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        const qint64 k = ornekKonaklama(o);
        o.satir(k, QStringLiteral("01"), QStringLiteral("-300"), {}, {}, QStringLiteral("A"));
        Pencere p(o, k);
        kp::ui::ScriptedMessages m;
        // Read in the dialog, checked after it: a refused save leaves the dialog open, so it is
        // closed here and the test fails at once.
        QString tutar, iade;
        bool acikKaldi = false;
        QVERIFY(yeniIslemde(p, [&](TFFolyoIsl& d) {
            d.BTNTUMHESAP->click();
            tutar = d.TXTBORC->text();
            iade = d.TXTIADE->currentText();
            d.TXTNOTE->setText(QStringLiteral("Tüm hesap"));
            QTest::keyClick(d.TXTBORC, Qt::Key_F5);
            acikKaldi = d.isVisible();
            if (acikKaldi) {
                m.answerYes();
                d.reject();
            }
        }));
        QCOMPARE(tutar, QStringLiteral("-300,00"));
        QCOMPARE(iade, QString());
        QCOMPARE(m.texts(), QStringList());   // a refusal would have spoken
        QVERIFY(!acikKaldi);
        QCOMPARE(o.para(QStringLiteral("SELECT BORC FROM FOLYOISL WHERE NOTE = 'Tüm hesap'")), P("300"));
    }

    // An agency stay whose only line is its agency part, owing or in credit: "Tüm Hesap" and
    // "Acenta Hesabı" fill the part's balance as it stands and save one cash line that brings
    // the folio to 0 — on the agency part itself, or on the guest's part, which then carries
    // what the agency part holds the other way.
    void acentaKapatma_data() {
        QTest::addColumn<bool>("acentaHesabi");   // "Acenta Hesabı" (else "Tüm Hesap")
        QTest::addColumn<QString>("acenta");      // the agency part's line
        QTest::addColumn<QString>("kutu");        // the amount box
        QTest::addColumn<QString>("iade");
        QTest::addColumn<QString>("kayit");       // the line saved
        QTest::addColumn<QString>("kisino");
        QTest::newRow("Tüm Hesap, agency part owes") << false << "-300" << "-300,00" << "" << "300" << "A";
        QTest::newRow("Tüm Hesap, agency part in credit") << false << "300" << "300,00" << "E" << "-300" << "A";
        QTest::newRow("Acenta Hesabı, agency part owes") << true << "-300" << "-300,00" << "" << "300" << "1";
        QTest::newRow("Acenta Hesabı, agency part in credit") << true << "300" << "300,00" << "E" << "-300" << "1";
    }
    void acentaKapatma() {
        QFETCH(bool, acentaHesabi);
        QFETCH(QString, acenta);
        QFETCH(QString, kutu);
        QFETCH(QString, iade);
        QFETCH(QString, kayit);
        QFETCH(QString, kisino);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        const qint64 k = o.konaklama(QStringLiteral("101"), QStringLiteral("Acenta Misafiri"), o.gun.addDays(-1), 3,
                                     QStringLiteral("300"), QStringLiteral("C"), QStringLiteral("ACENTA"));
        o.satir(k, acenta.startsWith(QLatin1Char('-')) ? QStringLiteral("01") : QStringLiteral("90"), acenta, {}, {},
                QStringLiteral("A"));
        Pencere p(o, k);
        kp::ui::ScriptedMessages m;
        QString kutuda, iadede;
        QVERIFY(yeniIslemde(p, [&](TFFolyoIsl& d) {
            (acentaHesabi ? d.BTNACENTA : d.BTNTUMHESAP)->click();
            kutuda = d.TXTBORC->text();
            iadede = d.TXTIADE->currentText();
            d.TXTNOTE->setText(QStringLiteral("Kapatma"));
            QTest::keyClick(d.TXTNOTE, Qt::Key_F5);
        }));
        QVERIFY(m.texts().isEmpty());
        QCOMPARE(kutuda, kutu);
        QCOMPARE(iadede, iade);
        const kp::db::Params f{{QStringLiteral("F"), k}};
        QCOMPARE(o.para(QStringLiteral("SELECT BORC FROM FOLYOISL WHERE NOTE = 'Kapatma'")), P(qPrintable(kayit)));
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT KISINO FROM FOLYOISL WHERE NOTE = 'Kapatma'")).toString(), kisino);
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT DEPT FROM FOLYOISL WHERE NOTE = 'Kapatma'")).toString(),
                 QStringLiteral("90"));
        const Para acentaBolumu = o.para(QStringLiteral("SELECT SUM(BORC) FROM FOLYOISL WHERE FOLYONO = :F AND KISINO = 'A'"), f);
        const Para misafirBolumu = o.para(QStringLiteral("SELECT SUM(BORC) FROM FOLYOISL WHERE FOLYONO = :F AND KISINO = '1'"), f);
        QCOMPARE(acentaBolumu, acentaHesabi ? P(qPrintable(acenta)) : Para());
        QCOMPARE(misafirBolumu, acentaHesabi ? P(qPrintable(kayit)) : Para());
        QVERIFY(KALAN(o.c(), k).isZeroKurus());
        // The window's summary reads the settled folio.
        QCOMPARE(p.f->LBakiye->text(), QStringLiteral("Bakiye Yok"));
    }

    // "Detay Göster" on a line of today: "Acenta Hesabı" answers for an agency stay only. Shown,
    // it says "Kayitli"; after "F8 Düzelt" it fills the agency part's balance onto the guest's
    // part. On a stay the guest pays it is disabled and does nothing.
    void detayAcentaHesabi_data() {
        QTest::addColumn<QString>("odeyen");
        QTest::newRow("agency stay") << "ACENTA";
        QTest::newRow("guest pays") << "SAHIS";
    }
    void detayAcentaHesabi() {
        QFETCH(QString, odeyen);
        const bool acenta = odeyen == QLatin1String("ACENTA");
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        const qint64 k = o.konaklama(QStringLiteral("101"), QStringLiteral("Acenta Misafiri"), o.gun.addDays(-1), 3,
                                     QStringLiteral("300"), QStringLiteral("C"), odeyen);
        o.satir(k, QStringLiteral("01"), QStringLiteral("-300"), {}, {}, QStringLiteral("A"));
        const qint64 satir = o.satir(k, QStringLiteral("02"), QStringLiteral("-40"));
        Pencere p(o, k);
        QVERIFY(p.f->DBG->dataset()->locate(QStringLiteral("ID"), satir));
        kp::ui::ScriptedMessages m;
        bool etkin = false;
        QStringList gosterirken;
        QString tutar, iade, kisino, dept;
        QVERIFY(dialogda([&] { p.bul<QPushButton>("BTNDETAY")->click(); }, [&](TFFolyoIsl& d) {
            etkin = d.BTNACENTA->isEnabled();
            d.BTNACENTA->click();
            gosterirken = m.texts();
            m.clear();
            d.BTNDUZELT->click();
            d.BTNACENTA->click();
            tutar = d.TXTBORC->text();
            iade = d.TXTIADE->currentText();
            kisino = d.CBKISINO->currentText();
            dept = d.TXTDEPT->text();
            m.answerYes();
            d.reject();
        }));
        QCOMPARE(etkin, acenta);
        QCOMPARE(gosterirken, acenta ? QStringList{QStringLiteral("Kayitli")} : QStringList());
        QCOMPARE(tutar, acenta ? QStringLiteral("-300,00") : QStringLiteral("-40,00"));
        QCOMPARE(iade, QString());
        QCOMPARE(kisino, QStringLiteral("1"));
        QCOMPARE(dept, acenta ? QStringLiteral("90") : QStringLiteral("02"));
        QCOMPARE(o.para(QStringLiteral("SELECT BORC FROM FOLYOISL WHERE ID = :I"), {{QStringLiteral("I"), satir}}), P("-40"));
    }

    // Another desk takes the payment while this desk's window still shows the debt: "F5 Bakiye
    // Al" and "Krediye Kaldır" answer that nothing is open and, while the answer is up, the
    // summary shows the settled folio they read; nothing is written here.
    void bakiyeYokOzetYenilenir_data() {
        QTest::addColumn<int>("komut");
        QTest::newRow("F5 Bakiye Al") << int(HizliKomut::BakiyeAl);
        QTest::newRow("Krediye Kaldır") << int(HizliKomut::KrediyeKaldir);
    }
    void bakiyeYokOzetYenilenir() {
        QFETCH(int, komut);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        const qint64 k = o.konaklama(QStringLiteral("101"), QStringLiteral("Ali Veli"), o.gun.addDays(-1), 3,
                                     QStringLiteral("2000"), QStringLiteral("C"), QStringLiteral("ACENTA"));
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET CARIKODU = 'AC1'"));
        o.satir(k, QStringLiteral("01"), QStringLiteral("-2000"));
        Pencere p(o, k);
        QCOMPARE(p.f->PLNBAKIYE->text(), QStringLiteral("-2.000,00 TL"));
        const std::unique_ptr<kp::db::Connection> c2 = db.newConnection();
        FolyoOrtami::satirYaz(*c2, k, QStringLiteral("90"), QStringLiteral("2000"), o.gun);
        const int once = o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL"));
        UyaridaBak m;
        QStringList yaninda;   // the summary while the answer is up
        m.bak = [&] { yaninda = {p.f->LBakiye->text(), p.f->PLNBAKIYE->text(), p.f->gtoplam->text()}; };
        QVERIFY(!dialogda(
            [&] {
                if (HizliKomut(komut) == HizliKomut::BakiyeAl)
                    QTest::keyClick(p.f.get(), Qt::Key_F5);
                else
                    p.f->HizliTahsilat(komut);
            },
            [](TFFolyoIsl& d) { d.reject(); }));
        QCOMPARE(m.texts(), QStringList{QStringLiteral("Bakiye Yok, Hesap Zaten Kapalı.")});
        QCOMPARE(yaninda, (QStringList{QStringLiteral("Bakiye Yok"), BakiyeTutari(Para()), QStringLiteral("2.000,00")}));
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL")), once);
    }

    // Another desk acts on the folio while this desk's dialog stands filled: it settles the
    // balance "F5 Bakiye Al" filled, or pays back the deposit "Depozit İade" filled, or settles
    // the folio that deposit was to be paid back from. This desk's save is refused and writes
    // nothing, typed over or not, and while the answer is up the folio window's summary
    // and the dialog's balance show the folio as the other desk left it.
    void bakiyeKapandiOzetYenilenir_data() {
        QTest::addColumn<bool>("depozit");        // "Depozit İade" (else "F5 Bakiye Al")
        QTest::addColumn<QString>("digerBorc");   // the other desk's line on the cash desk 90
        QTest::addColumn<QString>("digerIade");
        QTest::addColumn<QString>("elle");        // typed over the filled amount before the save
        QTest::addColumn<QString>("doldurulan");
        QTest::addColumn<QString>("kalan");       // the folio's balance the other desk left
        QTest::newRow("F5 Bakiye Al, the other desk settles") << false << "3250" << "" << "" << "3.250,00" << "0";
        QTest::newRow("Depozit İade, the other desk pays it back") << true << "-150" << "E" << "" << "150,00" << "-250";
        QTest::newRow("Depozit İade, the other desk settles the folio") << true << "100" << "" << "" << "150,00" << "0";
        QTest::newRow("Depozit İade typed over, the other desk settles the folio")
            << true << "100" << "" << "120" << "150,00" << "0";
    }
    void bakiyeKapandiOzetYenilenir() {
        QFETCH(bool, depozit);
        QFETCH(QString, digerBorc);
        QFETCH(QString, digerIade);
        QFETCH(QString, elle);
        QFETCH(QString, doldurulan);
        QFETCH(QString, kalan);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        qint64 k = 0;
        if (depozit) {
            k = o.depozitliKonaklama();
        } else {
            k = o.konaklama(QStringLiteral("101"), QStringLiteral("Ali Veli"), o.gun.addDays(-1), 3, QStringLiteral("3250"));
            o.satir(k, QStringLiteral("01"), QStringLiteral("-3250"));
        }
        Pencere p(o, k);
        const std::unique_ptr<kp::db::Connection> c2 = db.newConnection();
        const int once = o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL"));
        UyaridaBak m;
        m.answerYes();
        TFFolyoIsl* dialog = nullptr;
        QStringList yaninda;   // the window's summary and the dialog's balance while the answer is up
        m.bak = [&] {
            yaninda = {p.f->LBakiye->text(), p.f->PLNBAKIYE->text(), dialog->LBakiye->text(), dialog->PLNBAKIYE->text()};
        };
        QString dolan;
        QVERIFY(dialogda(
            [&] {
                if (depozit)
                    p.bul<QPushButton>("BTNDepozit")->click();
                else
                    QTest::keyClick(p.f.get(), Qt::Key_F5);
            },
            [&](TFFolyoIsl& d) {
                dialog = &d;
                dolan = d.TXTBORC->text();
                FolyoOrtami::satirYaz(*c2, k, QStringLiteral("90"), digerBorc, o.gun, digerIade);
                if (elle.isEmpty())
                    QTest::keyClick(d.TXTNOTE, Qt::Key_F5);
                else
                    tutarYazKaydet(d, elle);
                d.reject();
            }));
        QCOMPARE(dolan, doldurulan);
        QCOMPARE(m.texts(), (QStringList{kp::db::ChangedRowMessage,
                                         QStringLiteral("Değişiklikleri kaydetmeden çıkmak istediğinize emin misiniz?")}));
        const Para b = P(qPrintable(kalan));
        QCOMPARE(yaninda, (QStringList{BakiyeEtiketi(b, BakiyeYeri::FolyoPenceresi), BakiyeTutari(b),
                                       BakiyeEtiketi(b, BakiyeYeri::GirisDialogu), BakiyeTutari(b)}));
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL")), once + 1);   // the other desk's line
        QCOMPARE(p.f->LBakiye->text(), BakiyeEtiketi(b, BakiyeYeri::FolyoPenceresi));
    }

    // "Depozit İade" pressed once for each deposit the stay left, each saved, and once more:
    // every press fills the oldest deposit not yet paid back, so each deposit is paid back once;
    // the last press answers that none is left and opens no dialog.
    void depozitBirKezIade_data() {
        QTest::addColumn<QStringList>("depozitler");
        QTest::newRow("one deposit, pressed twice") << QStringList{QStringLiteral("150")};
        QTest::newRow("two deposits of one amount") << QStringList{QStringLiteral("150"), QStringLiteral("150")};
        QTest::newRow("two deposits of different amounts") << QStringList{QStringLiteral("100"), QStringLiteral("200")};
    }
    void depozitBirKezIade() {
        QFETCH(QStringList, depozitler);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        const qint64 k = o.depozitliKonaklama(depozitler);
        QStringList beklenen;   // the amounts the presses fill, in order
        for (const QString& d : depozitler)
            beklenen << d + QStringLiteral(",00");
        Pencere p(o, k);
        QPushButton* depozitIade = p.bul<QPushButton>("BTNDepozit");
        QVERIFY(depozitIade);
        kp::ui::ScriptedMessages m;
        QStringList dolan;
        for (int i = 0; i < depozitler.size(); ++i)
            QVERIFY(dialogda([&] { depozitIade->click(); }, [&](TFFolyoIsl& d) {
                dolan << d.TXTBORC->text();
                QTest::keyClick(d.TXTNOTE, Qt::Key_F5);
                if (d.isVisible()) {   // refused: closed at once, the answers show below
                    m.answerYes();
                    d.reject();
                }
            }));
        QVERIFY2(m.texts().isEmpty(), qPrintable(m.texts().join(QLatin1Char('|'))));
        QCOMPARE(dolan, beklenen);
        // A dialog that opens all the same is closed at once; its question shows below.
        QVERIFY(!dialogda([&] { depozitIade->click(); }, [&](TFFolyoIsl& d) {
            m.answerYes();
            d.reject();
        }));
        QCOMPARE(m.texts(), QStringList{QStringLiteral("101 Depozit Bulunamadı\r\n Lütfen Kontrol Ediniz.")});
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL WHERE DEPT = '90' AND IADE = 'E'")),
                 int(depozitler.size()));
        QCOMPARE(KALAN(o.c(), k), P("-250"));
        QCOMPARE(p.f->PLNBAKIYE->text(), BakiyeTutari(P("-250")));
    }

    // "Depozit İade" pays back deposits only, and never more than they hold: a payment on the
    // deposit department is not a deposit, so it is never offered; every refund there or on a
    // department that takes money in (kind "A", in any case) closes the oldest deposit still
    // open, whatever its amount, and one larger than that deposit the next ones too, so a
    // deposit paid back in part or settled by "F5 Bakiye Al" on whichever cash desk is not
    // offered again; a folio settled to 0 has used its deposit up and answers as "F5 Bakiye Al"
    // does. adimlar, in order (the stay owes 250 to begin with): "depozitKasasi K" a department K
    // of kind "A" made the deposit department (DepozitKodu), "kasa K" the cash desk of the
    // settlement (CACHDEPTKODU), "tur K T" department K's kind written T, "acenta" the stay billed
    // to an agency, "depozit N" a deposit as "Depozit Al" writes it, "nakit N" a cash room
    // payment on 90, "restoran N" a charge of N, "iade" "Depozit İade" saved as filled, "iade N"
    // with N typed over the amount, "F5" "F5 Bakiye Al" and "kredi" "Krediye Kaldır" saved.
    // dolan: what the last press fills; empty when it answers `mesaj` and writes nothing.
    void depozitYalnizDepozitIade_data() {
        QTest::addColumn<QStringList>("adimlar");
        QTest::addColumn<QString>("dolan");
        QTest::addColumn<QString>("mesaj");
        const QString yok = QStringLiteral("101 Depozit Bulunamadı\r\n Lütfen Kontrol Ediniz.");
        const QString kapali = QStringLiteral("Bakiye Yok, Hesap Zaten Kapalı.");
        auto satir = [&](const char* ad, std::initializer_list<const char*> adimlar, const char* dolan,
                         const QString& mesaj = {}) {
            QStringList l;
            for (const char* a : adimlar)
                l << QString::fromLatin1(a);
            const QString d = QString::fromLatin1(dolan);
            QTest::newRow(ad) << l << d << (d.isEmpty() && mesaj.isEmpty() ? yok : mesaj);
        };
        satir("a refunded deposit, then a cash room payment", {"depozit 150", "iade", "nakit 250"}, "");
        satir("a cash room payment alone", {"nakit 250"}, "");
        satir("500 paid back as 250", {"depozit 500", "iade 250"}, "");
        satir("F5 Bakiye Al first", {"depozit 500", "F5"}, "");
        satir("a refund beyond the first deposit closes the next", {"depozit 100", "depozit 180", "iade 280"}, "");
        satir("a part refund closes the first deposit only", {"depozit 100", "depozit 180", "iade 50"}, "180,00");
        satir("a deposit after a cash payment (guard)", {"nakit 250", "depozit 500"}, "500,00");
        satir("a deposit desk of its own, F5 Bakiye Al pays back on 90",
              {"depozitKasasi 85", "depozit 500", "F5"}, "");
        satir("a deposit desk of its own, F5 Bakiye Al pays back on 91",
              {"depozitKasasi 85", "kasa 91", "depozit 500", "F5"}, "");
        satir("a deposit desk of its own, paid back on a desk of kind 'a'",
              {"depozitKasasi 85", "kasa 91", "tur 91 a", "depozit 500", "F5"}, "");
        satir("a deposit desk of its own, a minibar after the settlement",
              {"depozitKasasi 85", "depozit 500", "F5", "restoran 50"}, "");
        satir("the bill used the deposit up, F5 Bakiye Al took the rest",
              {"depozit 300", "restoran 1250", "F5"}, "", kapali);
        satir("an agency stay moved to credit", {"acenta", "depozit 300", "restoran 1250", "kredi"}, "", kapali);
        satir("a folio still owing pays it back as filled (guard)", {"depozit 300", "restoran 1250", "iade"}, "");
        satir("settled, then reopened by a minibar (guard)", {"depozit 300", "restoran 1250", "F5", "restoran 50"},
              "300,00");
    }
    void depozitYalnizDepozitIade() {
        QFETCH(QStringList, adimlar);
        QFETCH(QString, dolan);
        QFETCH(QString, mesaj);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        const qint64 k = o.depozitliKonaklama({});   // owing 250, no deposit yet
        o.cari(QStringLiteral("AC1"));
        Pencere p(o, k);
        QPushButton* depozitIade = p.bul<QPushButton>("BTNDepozit");
        QVERIFY(depozitIade);
        kp::ui::ScriptedMessages m;
        // A command's dialog, saved with the amount typed over when given; false when none opened.
        const auto kaydet = [&](const std::function<void()>& komut, const QString& elle) {
            return dialogda(komut, [&](TFFolyoIsl& d) {
                if (!elle.isEmpty()) {
                    d.TXTBORC->setFocus();
                    d.TXTBORC->selectAll();
                    QTest::keyClicks(d.TXTBORC, elle);
                }
                QTest::keyClick(d.TXTNOTE, Qt::Key_F5);
                if (d.isVisible()) {   // refused: closed at once, the answers show below
                    m.answerYes();
                    d.reject();
                }
            });
        };
        QString depozitDept = QStringLiteral("90");
        for (const QString& adim : adimlar) {
            const QStringList a = adim.split(QLatin1Char(' '));
            const QString& ne = a.first();
            const QString tutar = a.value(1);
            if (ne == QLatin1String("depozitKasasi")) {
                o.departman(tutar, QStringLiteral("DEPOZIT KASA"), QStringLiteral("A"), 3);
                o.ayar(QStringLiteral("DepozitKodu"), tutar);
                depozitDept = tutar;
            } else if (ne == QLatin1String("kasa")) {
                o.ayar(QStringLiteral("CACHDEPTKODU"), tutar);
            } else if (ne == QLatin1String("tur")) {
                o.c().exec(QStringLiteral("UPDATE DEPART SET TUR = :T WHERE KODU = :K"),
                           {{QStringLiteral("T"), a.value(2)}, {QStringLiteral("K"), tutar}});
            } else if (ne == QLatin1String("acenta")) {
                o.c().exec(QStringLiteral("UPDATE REZERVAS SET ODEYEN = 'ACENTA', CARIKODU = 'AC1' WHERE ID = :I"),
                           {{QStringLiteral("I"), k}});
            } else if (ne == QLatin1String("depozit")) {
                o.depozit(k, tutar, depozitDept);
            } else if (ne == QLatin1String("nakit")) {
                o.satir(k, QStringLiteral("90"), tutar);
            } else if (ne == QLatin1String("restoran")) {
                o.satir(k, QStringLiteral("02"), QStringLiteral("-") + tutar);
            } else if (ne == QLatin1String("iade")) {
                QVERIFY2(kaydet([&] { depozitIade->click(); }, tutar), qPrintable(adim));
            } else if (ne == QLatin1String("F5")) {
                QVERIFY2(kaydet([&] { QTest::keyClick(p.f.get(), Qt::Key_F5); }, {}), qPrintable(adim));
            } else if (ne == QLatin1String("kredi")) {
                QVERIFY2(kaydet([&] { p.bul<QPushButton>("BTNKREDI")->click(); }, {}), qPrintable(adim));
            }
            QVERIFY2(m.texts().isEmpty(), qPrintable(adim + QStringLiteral(": ") + m.texts().join(QLatin1Char('|'))));
        }
        const int once = o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL"));
        QString doldu;
        const bool acildi = dialogda([&] { depozitIade->click(); }, [&](TFFolyoIsl& d) {
            doldu = d.TXTBORC->text();
            m.answerYes();
            d.reject();
        });
        if (dolan.isEmpty()) {
            QVERIFY2(!acildi, qPrintable(QStringLiteral("filled ") + doldu));
            QCOMPARE(m.texts(), QStringList{mesaj});
        } else {
            QVERIFY(acildi);
            QCOMPARE(doldu, dolan);
        }
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL")), once);
    }

    // The reservation card's check for a deposit line and "Depozit İade" read a note alike: only
    // blanks around "Depozit" are dropped, so a note ending in a tab or a non-breaking space is
    // no deposit for either.
    void depozitNotuKartlaAyni_data() {
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("depozit");
        QTest::newRow("a tab after it") << QStringLiteral("Depozit\t") << false;
        QTest::newRow("a non-breaking space after it") << QStringLiteral("Depozit\u00A0") << false;
        QTest::newRow("blanks around it, another case") << QStringLiteral("  DEPOZİT  ") << true;
    }
    void depozitNotuKartlaAyni() {
        QFETCH(QString, note);
        QFETCH(bool, depozit);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        const qint64 k = o.depozitliKonaklama({});   // owing 250
        FolyoOrtami::satirYaz(o.c(), k, QStringLiteral("90"), QStringLiteral("150"), o.gun, {}, QStringLiteral("1"), note);
        QCOMPARE(DepozitSatiriVar(o.c(), k), depozit);
        Pencere p(o, k);
        kp::ui::ScriptedMessages m;
        QString dolan;
        const bool acildi = dialogda([&] { p.bul<QPushButton>("BTNDepozit")->click(); }, [&](TFFolyoIsl& d) {
            dolan = d.TXTBORC->text();
            m.answerYes();
            d.reject();
        });
        QCOMPARE(acildi, depozit);
        QCOMPARE(dolan, depozit ? QStringLiteral("150,00") : QString());
    }

    // The department name box never shows a name other than its code's: the entry dialog opened
    // on a code (as the quick postings open it, with the departments of one kind offered) or
    // with a code typed and left; the cash-desk box still refuses what is not a cash desk.
    void departmanAdi_data() {
        QTest::addColumn<QString>("kutu");         // "folyo": the entry dialog; "kasa": the cash-desk movement
        QTest::addColumn<QString>("tur");          // the kind offered ("" all)
        QTest::addColumn<QString>("acilis");       // the code the box starts on
        QTest::addColumn<QString>("yazilan");      // a code typed and left afterwards (none: "")
        QTest::addColumn<QString>("ad");           // the name shown
        QTest::addColumn<QStringList>("mesajlar");
        const QStringList yok{QStringLiteral("Departman bulunamadı.")};
        QTest::newRow("in the list") << "folyo" << "4" << "92" << "" << "CARI" << QStringList();
        QTest::newRow("outside the list") << "folyo" << "4" << "90" << "" << "KASA" << QStringList();
        QTest::newRow("unknown") << "folyo" << "4" << "77" << "" << "" << QStringList();
        QTest::newRow("typed, outside the list") << "folyo" << "4" << "92" << "90" << "KASA" << QStringList();
        QTest::newRow("typed, unknown") << "folyo" << "4" << "92" << "77" << "" << yok;
        QTest::newRow("cash desk refuses a charge department") << "kasa" << "3" << "90" << "01" << "" << yok;
    }
    void departmanAdi() {
        QFETCH(QString, kutu);
        QFETCH(QString, tur);
        QFETCH(QString, acilis);
        QFETCH(QString, yazilan);
        QFETCH(QString, ad);
        QFETCH(QStringList, mesajlar);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        const qint64 k = ornekKonaklama(o);
        o.dm->TabloAc(o.dm->tcheckin, QStringLiteral("REZERVAS"), QStringLiteral("ID = :ID"), {{QStringLiteral("ID"), k}}, {});
        kp::ui::ScriptedMessages m;
        std::unique_ptr<QDialog> w;
        QLineEdit* kod = nullptr;
        QComboBox* adKutusu = nullptr;
        if (kutu == QLatin1String("folyo")) {
            auto d = std::make_unique<TFFolyoIsl>();
            d->DepartmanListele(acilis, tur);
            d->KonaklamaBilgisiYaz();
            d->YeniIslem();
            kod = d->TXTDEPT;
            adKutusu = d->CBDEPTADI;
            w = std::move(d);
        } else {
            auto f = std::make_unique<TFKasaIsl>();
            f->KasalariListele();
            f->YeniKasaIslem();
            f->TurAyarla(KasaIslemCinsi::Avans);
            kod = f->TXTDEPT;
            adKutusu = f->CBDEPTADI;
            w = std::move(f);
            kod->setText(acilis);
            emit kod->editingFinished();
        }
        w->show();
        if (!yazilan.isEmpty()) {
            kod->setText(yazilan);
            emit kod->editingFinished();
        }
        QCOMPARE(kod->text(), yazilan.isEmpty() ? acilis : yazilan);
        QCOMPARE(adKutusu->currentText(), ad);
        if (!ad.isEmpty())
            QCOMPARE(adKutusu->itemText(adKutusu->currentIndex()), ad);
        QCOMPARE(m.texts(), mesajlar);
    }

    // The hotel's card desk is 92 (the setting's default) and its agency credit department 95.
    // "Krediye Kaldır" refuses while the setting names the card desk, writing nothing and opening
    // no dialog; once the setting names 95 the dialog shows 95 with its own name, the save
    // settles the folio and the check-out moves the amount to the agency's account.
    void krediyeKaldirVeCikis() {
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        o.c().exec(QStringLiteral("UPDATE DEPART SET ADI = 'KREDI KARTI 2', ISLEMTURU = 3 WHERE KODU = '92'"));
        o.departman(QStringLiteral("95"), QStringLiteral("ACENTA KREDI"), QStringLiteral("A"), 4);
        o.oda(QStringLiteral("101"));
        const qint64 k = o.konaklama(QStringLiteral("101"), QStringLiteral("Ali Veli"), o.gun.addDays(-2), 2,
                                     QStringLiteral("2000"), QStringLiteral("C"), QStringLiteral("ACENTA"));
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET CARIKODU = 'AC1' WHERE ID = :I"), {{QStringLiteral("I"), k}});
        o.cari(QStringLiteral("AC1"));
        o.satir(k, QStringLiteral("01"), QStringLiteral("-4000"));
        Pencere p(o, k);
        kp::ui::ScriptedMessages m;
        const auto durum = [&] {
            return o.resim({QStringLiteral("SELECT * FROM FOLYOISL ORDER BY ID"), QStringLiteral("SELECT * FROM RECID"),
                            QStringLiteral("SELECT COUNT(*) FROM CARIISL")});
        };
        const QString once = durum();
        QString kod, ad;
        auto krediye = [&] {
            return dialogda([&] { p.bul<QPushButton>("BTNKREDI")->click(); }, [&](TFFolyoIsl& d) {
                kod = d.TXTDEPT->text();
                ad = d.CBDEPTADI->currentText();
                QTest::keyClick(&d, Qt::Key_F5);
                if (d.isVisible()) {
                    m.answerYes();
                    d.close();
                }
            });
        };
        QVERIFY2(!krediye(), qPrintable(kod + QStringLiteral(" ") + ad));
        QCOMPARE(m.texts(), QStringList{QStringLiteral("Krediye Kaldırılamaz 92 Kodlu Kredi Departmanı (İşlem Türü 4) yok")});
        QCOMPARE(durum(), once);
        m.clear();

        o.ayar(QStringLiteral("KREDIDEPTKODU"), QStringLiteral("95"));
        QVERIFY(krediye());
        QCOMPARE(kod, QStringLiteral("95"));
        QCOMPARE(ad, QStringLiteral("ACENTA KREDI"));
        QVERIFY(m.texts().isEmpty());
        QCOMPARE(o.para(QStringLiteral("SELECT BORC FROM FOLYOISL WHERE DEPT = '95'")), P("4000"));
        QCOMPARE(p.f->LBakiye->text(), QStringLiteral("Bakiye Yok"));

        m.answerYes();
        QTest::keyClick(p.f.get(), Qt::Key_F9);
        QCOMPARE(m.texts(), QStringList{CikisSorusu});
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT DURUM FROM REZERVAS WHERE ID = :I"), {{QStringLiteral("I"), k}}).toString(),
                 QStringLiteral("G"));
        QSqlQuery q = o.c().select(QStringLiteral("SELECT KODU, TUR, BORC, ALACAK, EVRAKNO FROM CARIISL"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("AC1"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("FOLYO BORCLU"));
        QCOMPARE(Para::fromVariant(q.value(2)), P("4000"));
        QCOMPARE(Para::fromVariant(q.value(3)), Para());
        QCOMPARE(q.value(4).toString(), QString::number(k));
        QVERIFY(!q.next());
        KP_VERIFY_NO_UNEXPECTED(m);
    }

    // The summary comes from the lines the grid shows, while another desk posts to the same
    // folio: its line is committed before "Folyo Bakiye Göster", or (PostgreSQL) it comes in
    // between the window's reads — the other desk holds a table that only one of the reads
    // uses, and commits once this desk waits for it.
    void ozetSatirlarlaAyni_data() {
        QTest::addColumn<QString>("komut");   // "bakiye", "F2" (the dialog left unsaved), "sil" ("Kayıtı Sil")
        QTest::addColumn<QString>("kilit");   // the table the other desk holds until this desk waits; "" none
        QTest::newRow("Folyo Bakiye Göster after the other desk's line") << "bakiye" << "";
        QTest::newRow("F2, the other desk's line between the reads") << "F2" << "GELIRGRUP";
        QTest::newRow("Kayıtı Sil, the other desk's line between the reads") << "sil" << "EFATURA";
    }
    void ozetSatirlarlaAyni() {
        QFETCH(QString, komut);
        QFETCH(QString, kilit);
        KP_REQUIRE_DB(db);
        if (!kilit.isEmpty() && !db.isPostgres())
            QSKIP("another desk's posting between two reads: several workstations run on PostgreSQL");
        FolyoOrtami o(db);
        const qint64 k = ornekKonaklama(o);
        Pencere p(o, k);
        kp::ui::ScriptedMessages m;
        std::atomic<int> adim{0};   // 1: the other desk's line is in its open transaction
        std::thread masa2([&] {
            kp::db::Connection c(QStringLiteral("ozet_masa2"));
            c.setSettings(db.settings());
            c.setTag(1);
            c.open();
            {
                kp::db::Transaction t(c);
                if (!kilit.isEmpty())
                    c.exec(QStringLiteral("LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE").arg(kilit));
                FolyoOrtami::satirYaz(c, k, QStringLiteral("90"), QStringLiteral("1500"), o.gun);
                adim = 1;
                // Commits once this desk waits for the table (or after a while if it never does).
                for (int i = 0; !kilit.isEmpty() && i < 2000; ++i) {
                    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE NOT granted AND relation = to_regclass(:T)"),
                                 {{QStringLiteral("T"), kilit.toLower()}})
                            .toInt() > 0)
                        break;
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
                t.commit();
            }
            c.close();
        });
        if (kilit.isEmpty())
            masa2.join();
        else
            while (adim.load() < 1)
                std::this_thread::yield();
        if (komut == QLatin1String("bakiye")) {
            p.bul<QPushButton>("oxButton3")->click();
        } else if (komut == QLatin1String("F2")) {
            QVERIFY(dialogda([&] { QTest::keyClick(p.f.get(), Qt::Key_F2); }, [&](TFFolyoIsl& d) {
                m.answerYes();
                d.close();
            }));
        } else {
            QVERIFY(p.f->DBG->dataset()->locate(QStringLiteral("DEPT"), QStringLiteral("02")));
            m.answerYes();
            p.f->BTNSILClick();
        }
        if (masa2.joinable())
            masa2.join();
        const auto [kalan, alinan] = satirlarinOzeti(*p.f->DBG->dataset());
        QCOMPARE(p.f->PLNBAKIYE->text(), kalan);
        QCOMPARE(p.f->gtoplam->text(), alinan);
        QCOMPARE(p.f->DBG->footerText(QStringLiteral("BORC")).remove(QLatin1Char(' ')) + QStringLiteral(" TL"), kalan);
        QVERIFY(!o.c().inTransaction());
    }

    // The receipt and the guest's folio render the stay, the lines and the balance.
    void sablonlar() {
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        const qint64 k = ornekKonaklama(o);
        auto& dm = *o.dm;
        dm.TabloAc(dm.QREZ, QStringLiteral("REZERVAS"), QStringLiteral("ID = :ID"), {{QStringLiteral("ID"), k}}, {});
        const qint64 satir = o.c().scalar(QStringLiteral("SELECT ID FROM FOLYOISL WHERE DEPT = '90'")).toLongLong();
        dm.TabloAc(dm.QFOLYOYAZ, QStringLiteral("FOLYOISL"), QStringLiteral("ID = :ID"), {{QStringLiteral("ID"), satir}}, {});
        RaporIstegi fis(QStringLiteral("Folyo"));
        fis.kume(QStringLiteral("DBQREZ"), dm.QREZ).kume(QStringLiteral("DBQFOLYOYAZ"), dm.QFOLYOYAZ);
        fis.secenek.TOPLAM = KALAN(o.c(), k);
        kp::report::Document d;
        QVERIFY(RaporHazirla(QStringLiteral("203.fr3"), fis, d));
        const QString f = d.pageTexts().join(QLatin1Char('\n'));
        for (const char* parca : {"Mehmet Şahin", "204", "1.000,00 TL", "-1.045,50 TL", "resepsiyon", "09.05.2026"})
            QVERIFY2(f.contains(QString::fromUtf8(parca)), parca);

        Pencere p(o, k);
        dm.TabloAc(dm.QYBERE, QStringLiteral("BERABER"), QStringLiteral("RFNO = :ID"), {{QStringLiteral("ID"), k}}, {});
        dm.TabloAc(dm.QYFAT, QStringLiteral("EFATURA"), QStringLiteral("MKODU = :M"), {{QStringLiteral("M"), QString::number(k)}}, {});
        RaporIstegi detay(QStringLiteral("FolyoDetay"));
        detay.kume(QStringLiteral("DBQREZ"), dm.QREZ).kume(QStringLiteral("DBQYBERE"), dm.QYBERE).kume(QStringLiteral("DBQYFAT"), dm.QYFAT);
        detay.liste(QStringLiteral("DBQFolHesap"), dm.QFolHesap, GorunenSatirlar(*p.f->DBG->view()->model()), QString());
        detay.secenek.TOPLAM = KALAN(o.c(), k);
        QVERIFY(RaporHazirla(QStringLiteral("219.fr3"), detay, d));
        const QString t = d.pageTexts().join(QLatin1Char('\n'));
        for (const char* parca : {"Mehmet Şahin", "KONAKLAMA", "RESTORAN", "-1.800,00", "-1.045,50", "Elif Şahin"})
            QVERIFY2(t.contains(QString::fromUtf8(parca)), parca);
    }

    // The entry dialog's "F12 Yazdır" on a payment: the receipt tells the stay's balance as the
    // folio window does, its side and the amount.
    void fisBakiyesi_data() {
        QTest::addColumn<QString>("odeme");     // the guest paid this against a charge of 1.000,00
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("alacak") << "4689.06" << "Kalan Bakiye Müşteri Alacak: 3.689,06 TL";
        QTest::newRow("borç") << "500" << "Kalan Bakiye Müşteri Borçlu: -500,00 TL";
        QTest::newRow("kapandı") << "1000" << "Kalan Bakiye Bakiye Yok İşlemi yapan";
    }
    void fisBakiyesi() {
        QFETCH(QString, odeme);
        QFETCH(QString, beklenen);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        kp::sys::Paths::setProgramFolder(db.tempPath());
        const qint64 k = o.konaklama(QStringLiteral("204"), QStringLiteral("Mehmet Şahin"));
        o.satir(k, QStringLiteral("01"), QStringLiteral("-1000"));
        const qint64 odemeSatiri = o.satir(k, QStringLiteral("90"), odeme);
        Pencere p(o, k);
        QVERIFY(p.f->DBG->dataset()->locate(QStringLiteral("ID"), odemeSatiri));
        kp::ui::ScriptedMessages m;
        QString metin;
        QVERIFY(dialogda([&] { p.bul<QPushButton>("BTNDETAY")->click(); }, [&](TFFolyoIsl& d) {
            metin = SeciciOnizlemesi([&] { d.BTNYAZDIR->click(); }).simplified();
            d.reject();
        }));
        QVERIFY2(metin.contains(beklenen), qPrintable(metin));
        KP_VERIFY_NO_UNEXPECTED(m);
    }

    void gunlukHareketler() {
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        const qint64 k = ornekKonaklama(o);
        o.satir(0, QStringLiteral("90"), QStringLiteral("75"));           // a cash-desk line
        // A line of a department that is gone (the program writes none; an older database may
        // hold one): written directly.
        o.c().exec(QStringLiteral("INSERT INTO FOLYOISL (FOLYONO, TARIH, KISINO, DEPT, BORC, NOTE) "
                                  "VALUES (:F, :T, '1', 'ZZ', -20, 'test')"),
                   {{QStringLiteral("F"), k}, {QStringLiteral("T"), o.gun}});
        TFFolyoHareket f;
        f.show();
        QCOMPARE(f.DTARIH->date(), o.gun);
        QCOMPARE(f.grid()->dataset()->recordCount(), 4);  // the day's lines, the unknown one too
        QCOMPARE(f.grid()->footerText(QStringLiteral("BORC")).remove(QLatin1Char(' ')), QStringLiteral("809,50"));
        f.oxButton11Click();
        QCOMPARE(f.grid()->dataset()->recordCount(), 5);
        f.DTARIH->setDate(o.gun.addDays(-1));
        f.oxButton1Click();
        QCOMPARE(f.grid()->dataset()->recordCount(), 1);
    }
};

QTEST_MAIN(tst_FolyoPencere)
#include "tst_folyopencere.moc"
