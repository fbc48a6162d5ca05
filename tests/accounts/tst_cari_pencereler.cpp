// The account windows as the accountant uses them: the card, the posting window and the
// statement, the account list with its pickers, the balance list, and the cards' account box.
#include "tests/accounts/cari_ortami.h"
#include "tests/fixtures/testdb.h"
#include "tests/app/kabuk_ortami.h"

#include "accounts/cari.h"
#include "accounts/caribakiyerapor.h"
#include "accounts/carigorunum.h"
#include "accounts/carihareketlistesi.h"
#include "accounts/carihesap.h"
#include "accounts/cariisl.h"
#include "accounts/cariliste.h"
#include "accounts/efaturaisl.h"
#include "platform/ui/scripted_messages.h"
#include "hotel/yardimci.h"
#include "platform/sys/paths.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include "platform/ui/typed_boxes.h"
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

namespace {

// A stand-in for a caller window: the boxes a picker writes into.
// A box of a window by its control name.
QLineEdit* kutusu(const QWidget& w, const char* ad) { return w.findChild<QLineEdit*>(QString::fromLatin1(ad)); }

struct Hedef : QWidget {
    explicit Hedef(const QStringList& kutular) {
        for (const QString& k : kutular) {
            auto* e = new QLineEdit(this);
            e->setObjectName(k);
        }
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("LCarikodu"));
        l->setVisible(false);
    }
    QString metin(const char* ad) const { return findChild<QLineEdit*>(QString::fromLatin1(ad))->text(); }
    QLineEdit* kutu(const char* ad) const { return findChild<QLineEdit*>(QString::fromLatin1(ad)); }
    FaturaAliciKutulari fatura() const {
        FaturaAliciKutulari k;
        k.txtAliciVKN = kutu("txtAliciVKN");
        k.txtUnvan = kutu("txtUnvan");
        k.TXTIL = kutu("TXTIL");
        k.txtAdres = kutu("txtAdres");
        k.TXTSenaryo = kutu("TXTSenaryo");
        k.TXTCARIKODU = kutu("TXTCARIKODU");
        return k;
    }
    KasaCariKutulari kasa() const {
        return {kutu("TXTEKBILGI"), kutu("TXTNOTE"), kutu("TXTBORC"), kutu("TXTRECID"),
                findChild<QLabel*>(QStringLiteral("LCarikodu"))};
    }
};

// The statement of one account, opened as the account list opens it.
void ekstreAc(TFCariHareketListesi& f, const QString& kod) {
    DMSTOK->QCHAR.setSql(CariHareketSorgusu(QStringLiteral("TRFOLD(I.KODU)=TRFOLD(:KODU)")));
    DMSTOK->QCHAR.setParam(QStringLiteral("KODU"), kod);
    DMSTOK->QCHAR.open();
    f.Hazirla(kod, TFCariHareketListesi::Acan::CariListesi);
}

} // namespace

class tst_CariPencereler : public QObject {
    Q_OBJECT
private Q_SLOTS:

    void yeniKartVarsayilanlari() {
        KP_REQUIRE_DB(db);
        CariOrtami o(db);
        kp::ui::ScriptedMessages m;
        TFCariisl f;
        f.YeniCari();
        QCOMPARE(f.KayitModu(), 2);
        QCOMPARE(kutusu(f, "TXTID")->text(), QStringLiteral("0"));
        QCOMPARE(kutusu(f, "TXTTARIH")->text(), QStringLiteral("14.03.2026"));
        QCOMPARE(kutusu(f, "TXTKULLANICI")->text(), QStringLiteral("ayse"));
        QCOMPARE(kutusu(f, "TXTParaBirimiCode")->text(), QStringLiteral("TRY"));
        QCOMPARE(kutusu(f, "TXTParaBirimiName")->text(), QStringLiteral("TRY"));
        QCOMPARE(kutusu(f, "TXTCountryCode")->text(), QStringLiteral("TR"));
        QCOMPARE(kutusu(f, "TXTCountryName")->text(), QStringLiteral("Türkiye"));
        QVERIFY(!f.cbEFatura->isChecked());
        QVERIFY(f.btnEFaturaSorgu->isEnabled());

        f.btnKAYDET->click();
        QCOMPARE(m.texts().last(), CariKontrol({}, {}, {}));
        kutusu(f, "TXTMKODU")->setText(QStringLiteral("ışık"));
        kutusu(f, "TXTUnvan")->setText(QStringLiteral("Işık Turizm"));
        kutusu(f, "TXTVergiNo")->setText(QStringLiteral("1234567890"));
        f.cbEFatura->setChecked(true);
        f.btnKAYDET->click();
        QCOMPARE(f.KayitModu(), 0);
        QVERIFY(kutusu(f, "TXTID")->text().toLongLong() > 0);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM CARILER WHERE EFatura=1 AND ParaBirimiCode='TRY' "
                                      "AND CountryName='Türkiye' AND TARIH=:T"),
                       {{QStringLiteral("T"), o.programTarihi}}),
                 1);
        f.btnKAYDET->click();
        QCOMPARE(m.texts().last(), QStringLiteral("Kayitli"));

        // the same code in the other letter case on a second card
        f.BTNYENI->click();
        kutusu(f, "TXTMKODU")->setText(QStringLiteral("IŞIK"));
        kutusu(f, "TXTUnvan")->setText(QStringLiteral("Başka"));
        kutusu(f, "TXTVergiNo")->setText(QStringLiteral("1"));
        f.btnKAYDET->click();
        QCOMPARE(m.texts().last(), KodKullanilmisMesaji);
        QCOMPARE(f.KayitModu(), 2);
        KP_VERIFY_NO_UNEXPECTED(m);
    }

    // An account in use keeps its code on the card; "F2 Yeni Kayıt" gives the box back.
    void kullanimdakiKodKilitli() {
        KP_REQUIRE_DB(db);
        CariOrtami o(db);
        const qint64 id = o.cari(QStringLiteral("ACN"));
        o.rezervasyon(QStringLiteral("acn"), QStringLiteral("R"));
        TFCariisl f;
        f.CariGoster(QString::number(id));
        f.btnDUZELT->click();
        QCOMPARE(f.KayitModu(), 1);
        QVERIFY(!kutusu(f, "TXTMKODU")->isEnabled());
        kutusu(f, "TXTUnvan")->setText(QStringLiteral("Acente Yeni"));
        f.btnKAYDET->click();
        QCOMPARE(f.KayitModu(), 0);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM CARILER WHERE Unvan='Acente Yeni' AND MKODU='ACN'")), 1);
        f.BTNYENI->click();
        QVERIFY(kutusu(f, "TXTMKODU")->isEnabled());
    }

    // The tax number is typed as the account has it, letters too (a foreign agency's VAT
    // number), and stored as typed; with VergiNoUyar "1" leaving the box with other than ten
    // characters still warns, once, and gives the box the focus back, and the card can still be
    // saved.
    void vergiNoYazilir_data() {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("vergiNoUyar");
        QTest::addColumn<bool>("uyarir");
        QTest::newRow("yabancı vergi no") << "DE123456789" << "0" << false;
        QTest::newRow("yabancı vergi no, uyarı açık") << "DE123456789" << "1" << true;
        QTest::newRow("on bir hane, uyarı açık") << "12345678901" << "1" << true;
        QTest::newRow("on hane, uyarı açık") << "1234567890" << "1" << false;
    }
    void vergiNoYazilir() {
        QFETCH(QString, yazilan);
        QFETCH(QString, vergiNoUyar);
        QFETCH(bool, uyarir);
        KP_REQUIRE_DB(db);
        CariOrtami o(db);
        DMSTOK->AyarYaz(QStringLiteral("HOTEL"), QStringLiteral("VergiNoUyar"), vergiNoUyar);
        kp::ui::ScriptedMessages m;
        TFCariisl f;
        f.YeniCari();
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        kutusu(f, "TXTMKODU")->setText(QStringLiteral("DEAG"));
        kutusu(f, "TXTUnvan")->setText(QStringLiteral("Deutsche Reisen GmbH"));
        QLineEdit* vergiNo = kutusu(f, "TXTVergiNo");
        vergiNo->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return vergiNo->hasFocus(); }));
        QTest::keyClicks(vergiNo, yazilan);
        QCOMPARE(vergiNo->text(), yazilan);
        QTest::keyClick(vergiNo, Qt::Key_Tab);
        QTRY_COMPARE(vergiNo->hasFocus(), uyarir);
        QTest::qWait(20);
        QCOMPARE(m.texts(), uyarir ? QStringList{QStringLiteral("10 haneli vergi kimlik numarası yazılmalıdır.")}
                                   : QStringList());
        f.btnKAYDET->click();
        QCOMPARE(f.KayitModu(), 0);
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT VergiNo FROM CARILER WHERE MKODU = 'DEAG'")).toString(), yazilan);
        KP_VERIFY_NO_UNEXPECTED(m);
    }

    // The posting window from the statement: 100 in "Borç", "Alacak" empty; the balance reads
    // "Bakiye : " 100; "Sil " before the save deletes nothing.
    void hareketGirisiVeBakiye() {
        KP_REQUIRE_DB(db);
        CariOrtami o(db);
        o.cari(QStringLiteral("ACN"));
        const qint64 eski = o.hareket(QStringLiteral("ACN"), QStringLiteral("40"), {});
        kp::ui::ScriptedMessages m;
        TFCariHareketListesi f;
        ekstreAc(f, QStringLiteral("ACN"));
        QCOMPARE(f.CURBAKIYE->text(), QStringLiteral("40,00"));
        QCOMPARE(DMSTOK->QCHAR.field(QStringLiteral("CARIUNVAN")).asString(), QStringLiteral("Ajans"));

        // Read in the window, checked after it closes, so a failure ends the test at once instead
        // of leaving the window open.
        QString kod;
        QDate tarih;
        int kip = -1;
        bool bitti = false;
        dialogGelince<TFCariHesap>([&](TFCariHesap& h) {
            kod = h.TXTKODU->text();
            tarih = h.TXTTARIH->date();
            h.oxSIL->click();   // nothing of its own yet: nothing is deleted, nothing asked
            h.TXTBORC->setText(QStringLiteral("100"));
            h.TXTTUR->setText(QStringLiteral("AVANS"));
            h.BTNKAYDET->click();
            kip = h.KayitModu();
            if (kip != 0)
                m.answerYes();   // leaving the refused posting
            h.close();
            bitti = true;
        });
        f.Btn_yeniClick();
        QVERIFY(bitti);
        QCOMPARE(kod, QStringLiteral("ACN"));
        QCOMPARE(tarih, o.programTarihi);
        QCOMPARE(kip, 0);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM CARIISL WHERE ID=:I"), {{QStringLiteral("I"), eski}}), 1);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM CARIISL WHERE BORC=100 AND ALACAK IS NULL")), 1);
        QCOMPARE(DMSTOK->QCHAR.recordCount(), 2);
        QCOMPARE(DMSTOK->QCHAR.field(QStringLiteral("TUR")).asString(), QStringLiteral("AVANS"));
        QCOMPARE(f.LBakiye->text(), QStringLiteral("Bakiye : "));
        QCOMPARE(f.CURBAKIYE->text(), QStringLiteral("140,00"));
        KP_VERIFY_NO_UNEXPECTED(m);
        DMSTOK->QCHAR.close();
    }

    // A posting deleted from the window the statement opened leaves the statement, its total and
    // its balance: one shown from the list, and one just saved in the window "F2 Yeni Hesap" opened.
    void hareketSilinceListeden_data() {
        QTest::addColumn<bool>("yeni");
        QTest::newRow("Göster") << false;
        QTest::newRow("F2 Yeni Hesap") << true;
    }
    void hareketSilinceListeden() {
        QFETCH(bool, yeni);
        KP_REQUIRE_DB(db);
        CariOrtami o(db);
        o.cari(QStringLiteral("ACN"));
        o.hareket(QStringLiteral("ACN"), QStringLiteral("40"), {}, QStringLiteral("AVANS"));
        const qint64 id = yeni ? 0 : o.hareket(QStringLiteral("ACN"), QStringLiteral("2500"), {}, QStringLiteral("FATURA"));
        kp::ui::ScriptedMessages m;
        TFCariHareketListesi f;
        ekstreAc(f, QStringLiteral("ACN"));
        bool silindi = false;
        dialogGelince<TFCariHesap>([&](TFCariHesap& h) {
            if (yeni) {
                h.TXTBORC->setText(QStringLiteral("2500"));
                h.TXTTUR->setText(QStringLiteral("FATURA"));
                h.BTNKAYDET->click();
            }
            m.answerYes();
            h.oxSIL->click();
            silindi = h.result() == QDialog::Accepted;
            if (!silindi)
                h.close();
        });
        if (yeni) {
            f.Btn_yeniClick();
        } else {
            QVERIFY(DMSTOK->QCHAR.locate(QStringLiteral("ID"), id));
            f.Btn_gosterClick();
        }
        QVERIFY(silindi);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM CARIISL")), 1);
        QCOMPARE(DMSTOK->QCHAR.recordCount(), 1);
        QCOMPARE(DMSTOK->QCHAR.field(QStringLiteral("TUR")).asString(), QStringLiteral("AVANS"));
        QCOMPARE(f.CURBAKIYE->text(), QStringLiteral("40,00"));
        KP_VERIFY_NO_UNEXPECTED(m);
        DMSTOK->QCHAR.close();
    }

    // The posting window of desk 1 while desk 2 works on the same posting. Saved: a column desk 2
    // changed is kept beside desk 1's own change, the same column refuses desk 1's save, a posting
    // desk 2 deleted refuses it with its own text. Deleted: a posting desk 2 changed or deleted
    // since the window showed it is refused the same way. A refused window shows the posting as
    // stored now.
    void hareketIkiMasa_data() {
        QTest::addColumn<QString>("islem");
        QTest::addColumn<QString>("ikinci");    // what desk 2 does meanwhile
        QTest::addColumn<QString>("mesaj");     // what desk 1 reads ("" none)
        QTest::addColumn<QString>("borc");      // BORC stored afterwards ("" no posting)
        QTest::addColumn<QString>("aciklama");  // ACIKLAMA stored afterwards
        const QString baskaKolon = QStringLiteral("UPDATE CARIISL SET ACIKLAMA = 'ikinci masa' WHERE ID = :ID");
        const QString ayniKolon = QStringLiteral("UPDATE CARIISL SET BORC = 55 WHERE ID = :ID");
        const QString silme = QStringLiteral("DELETE FROM CARIISL WHERE ID = :ID");
        QTest::newRow("kaydet: başka kolon") << "kaydet" << baskaKolon << "" << "120.50" << "ikinci masa";
        QTest::newRow("kaydet: aynı kolon") << "kaydet" << ayniKolon << kp::db::ChangedRowMessage << "55" << "";
        QTest::newRow("kaydet: silinmiş") << "kaydet" << silme << kp::db::DeletedRowMessage << "" << "";
        QTest::newRow("sil: değiştirilmiş")
            << "sil" << baskaKolon << kp::db::ChangedRowMessage << "40" << "ikinci masa";
        QTest::newRow("sil: silinmiş") << "sil" << silme << kp::db::DeletedRowMessage << "" << "";
    }
    void hareketIkiMasa() {
        QFETCH(QString, islem);
        QFETCH(QString, ikinci);
        QFETCH(QString, mesaj);
        QFETCH(QString, borc);
        QFETCH(QString, aciklama);
        KP_REQUIRE_DB(db);
        CariOrtami o(db);
        o.cari(QStringLiteral("ACN"));
        const qint64 id = o.hareket(QStringLiteral("ACN"), QStringLiteral("40"), {}, QStringLiteral("AVANS"));
        auto masa2 = db.newConnection();
        kp::ui::ScriptedMessages m;
        TFCariHesap h;
        h.HesapGoster(QString::number(id));
        if (islem == QLatin1String("kaydet")) {
            h.BTNDuzelt->click();
            QCOMPARE(h.KayitModu(), 1);
            h.TXTBORC->setText(QStringLiteral("120,50"));
            masa2->exec(ikinci, {{QStringLiteral("ID"), id}});
            h.BTNKAYDET->click();
            QCOMPARE(m.texts(), mesaj.isEmpty() ? QStringList() : QStringList{mesaj});
        } else {
            masa2->exec(ikinci, {{QStringLiteral("ID"), id}});
            m.answerYes();
            h.oxSIL->click();
            QCOMPARE(m.texts().size(), 2);
            QCOMPARE(m.texts().last(), mesaj);
            QVERIFY(h.result() != QDialog::Accepted);
        }
        QCOMPARE(h.KayitModu(), 0);
        const kp::db::Params p{{QStringLiteral("I"), id}};
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM CARIISL WHERE ID=:I"), p), borc.isEmpty() ? 0 : 1);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM LOG")), mesaj.isEmpty() ? 1 : 0);
        if (borc.isEmpty())
            return;
        const kp::Para stored =
            kp::Para::fromVariant(o.c().scalar(QStringLiteral("SELECT BORC FROM CARIISL WHERE ID=:I"), p));
        QCOMPARE(stored, kp::Para::fromVariant(borc));
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT ACIKLAMA FROM CARIISL WHERE ID=:I"), p).toString(), aciklama);
        // A refused window shows the posting as it is stored now.
        if (!mesaj.isEmpty()) {
            QCOMPARE(h.TXTBORC->text(), stored.toString());
            QCOMPARE(h.TXTACIKLAMA->text(), aciklama);
        }
    }

    // A new posting from the statement ("F2 Yeni Hesap") whose account another desk deleted or
    // renamed after the window opened: the save is refused with "<code> Kodlu cari bulunamadı.",
    // nothing is stored, and the window stays a new posting ("Yeni Kayıt") with what was typed,
    // not a shown posting that was never stored.
    void reddedilenYeniHareket_data() {
        QTest::addColumn<QString>("ikinci");   // what desk 2 does to the account meanwhile
        QTest::newRow("account deleted") << "DELETE FROM CARILER WHERE MKODU = 'ACN'";
        QTest::newRow("account renamed") << "UPDATE CARILER SET MKODU = 'ACN2' WHERE MKODU = 'ACN'";
    }
    void reddedilenYeniHareket() {
        QFETCH(QString, ikinci);
        KP_REQUIRE_DB(db);
        CariOrtami o(db);
        o.cari(QStringLiteral("ACN"));
        o.hareket(QStringLiteral("ACN"), QStringLiteral("40"), {});
        auto masa2 = db.newConnection();
        kp::ui::ScriptedMessages m;
        TFCariHareketListesi f;
        ekstreAc(f, QStringLiteral("ACN"));
        QStringList mesajlar;
        int kip = -1;
        QString baslik, id, kutular;
        bool acik = false;
        dialogGelince<TFCariHesap>([&](TFCariHesap& h) {
            h.TXTEVRAKNO->setText(QStringLiteral("E-7"));
            h.TXTTUR->setText(QStringLiteral("AVANS"));
            h.TXTBORC->setText(QStringLiteral("250"));
            h.TXTACIKLAMA->setText(QStringLiteral("Kapora"));
            masa2->exec(ikinci);
            h.BTNKAYDET->click();
            mesajlar = m.texts();
            kip = h.KayitModu();
            baslik = h.headerPanel()->text();
            id = h.TXTID->text();
            kutular = QStringList{h.TXTKODU->text(), h.TXTEVRAKNO->text(), h.TXTTUR->text(), h.TXTBORC->text(),
                                  h.TXTALACAK->text(), h.TXTACIKLAMA->text()}
                          .join(QLatin1Char('|'));
            acik = h.isVisible();
            m.answerYes();   // leaving the refused posting
            h.close();
        });
        f.Btn_yeniClick();
        QCOMPARE(mesajlar, QStringList{CariYokMesaji(QStringLiteral("ACN"))});
        QVERIFY(acik);
        QCOMPARE(kip, 2);
        QCOMPARE(baslik, QStringLiteral("Yeni Kayıt"));
        QCOMPARE(id, QStringLiteral("0"));
        QCOMPARE(kutular, QStringLiteral("ACN|E-7|AVANS|250||Kapora"));
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM CARIISL")), 1);   // the 40 alone
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM LOG")), 0);
        QCOMPARE(DMSTOK->QCHAR.recordCount(), 1);
        QVERIFY(!o.c().inTransaction());
        QCOMPARE(m.texts().last(), QStringLiteral("Değişiklikleri kaydetmeden çıkmak istediğinize emin misiniz?"));
        KP_VERIFY_NO_UNEXPECTED(m);
        DMSTOK->QCHAR.close();
    }

    // F2 of the statement starts a posting on the statement's account whichever window opened
    // it, its posting panel shown or hidden. The main window's statement has no account: the
    // posting window opens on an empty code, and its save is refused for it.
    void ekstreF2_data() {
        QTest::addColumn<int>("acan");        // TFCariHareketListesi::Acan
        QTest::addColumn<QString>("kod");     // the statement's account
        QTest::addColumn<QString>("mesaj");   // what the save says ("": saved)
        using A = TFCariHareketListesi::Acan;
        QTest::newRow("the account list's Hareketleri (guard)") << int(A::CariListesi) << "ACN" << "";
        QTest::newRow("the balance list's Detay") << int(A::BakiyeListesi) << "ACN" << "";
        QTest::newRow("the main window") << int(A::AnaPencere) << "" << "Kodu boş bırakılamaz Kodu giriniz.";
    }
    void ekstreF2() {
        QFETCH(int, acan);
        QFETCH(QString, kod);
        QFETCH(QString, mesaj);
        KP_REQUIRE_DB(db);
        CariOrtami o(db);
        o.cari(QStringLiteral("ACN"));
        o.hareket(QStringLiteral("ACN"), QStringLiteral("40"), {});
        kp::ui::ScriptedMessages m;
        const auto a = TFCariHareketListesi::Acan(acan);
        if (a == TFCariHareketListesi::Acan::AnaPencere) {
            // As the main window's command prepares it: the postings of the business day.
            DMSTOK->QCHAR.setSql(CariHareketSorgusu(QStringLiteral("I.TARIH=:TARIH")));
            DMSTOK->QCHAR.setParam(QStringLiteral("TARIH"), o.programTarihi);
            DMSTOK->QCHAR.open();
        }
        QString okunan = QStringLiteral("(not opened)");
        int satir = -1;
        dialogGelince<TFCariHareketListesi>([&](TFCariHareketListesi& f) {
            dialogGelince<TFCariHesap>([&](TFCariHesap& h) {
                okunan = h.TXTKODU->text();
                h.TXTBORC->setText(QStringLiteral("100"));
                h.BTNKAYDET->click();
                if (h.KayitModu() != 0)
                    m.answerYes();   // leaving the refused posting
                h.close();
            });
            QTest::keyClick(f.grid()->view(), Qt::Key_F2);
            satir = DMSTOK->QCHAR.recordCount();
            f.reject();
        });
        if (a == TFCariHareketListesi::Acan::BakiyeListesi) {
            // Through the balance list, which shows the new balance afterwards, on the account:
            // another account sorts before it, so the list reopened on its first row would not be.
            o.cari(QStringLiteral("AAA"));
            TFCariBakiyeRapor b;
            b.TumListe();
            QVERIFY(DMSTOK->QCARI.locate(QStringLiteral("MKODU"), QStringLiteral("ACN")));
            b.Detay();
            QCOMPARE(DMSTOK->QCARI.field(QStringLiteral("MKODU")).asString(), QStringLiteral("ACN"));
            QCOMPARE(DMSTOK->QCARI.field(QStringLiteral("BAKIYE")).asPara(), kp::Para::fromInt(140));
            DMSTOK->QCARI.close();
        } else {
            TFCariHareketListesi::Ac(nullptr, kod, a);
        }
        QCOMPARE(okunan, kod);
        if (mesaj.isEmpty()) {
            QCOMPARE(m.texts(), QStringList());
            QCOMPARE(satir, 2);   // the statement shows the new posting
        } else {
            QCOMPARE(m.texts(), (QStringList{mesaj, QStringLiteral("Değişiklikleri kaydetmeden çıkmak istediğinize emin misiniz?")}));
        }
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM CARIISL WHERE BORC = 100")), mesaj.isEmpty() ? 1 : 0);
        KP_VERIFY_NO_UNEXPECTED(m);
    }

    // The statement the balance list's "Detay" opens hides the posting panel; its grid's menu
    // still shows a posting ("Göster") and prints ("Rapor Önizleme").
    void ekstreMenusu() {
        KP_REQUIRE_DB(db);
        CariOrtami o(db);
        o.cari(QStringLiteral("ACN"));
        const qint64 id = o.hareket(QStringLiteral("ACN"), QStringLiteral("40"), {});
        kp::ui::ScriptedMessages m;
        QStringList menu;
        QString gosterilen = QStringLiteral("(not shown)");
        dialogGelince<TFCariHareketListesi>([&](TFCariHareketListesi& f) {
            QMenu* mn = f.grid()->createContextMenu(0, &f);
            QAction* goster = nullptr;
            for (QAction* e : mn->actions()) {
                menu << e->text();
                if (e->text() == QStringLiteral("Göster"))
                    goster = e;
            }
            if (goster) {
                dialogGelince<TFCariHesap>([&](TFCariHesap& h) {
                    gosterilen = h.TXTID->text() + QLatin1Char(' ') + h.TXTBORC->text();
                    h.close();
                });
                goster->trigger();
            }
            delete mn;
            f.reject();
        });
        TFCariHareketListesi::Ac(nullptr, QStringLiteral("ACN"), TFCariHareketListesi::Acan::BakiyeListesi);
        QVERIFY2(menu.contains(QStringLiteral("Göster")) && menu.contains(QStringLiteral("Rapor Önizleme")),
                 qPrintable(menu.join(QLatin1Char('|'))));
        QCOMPARE(gosterilen, QString::number(id) + QStringLiteral(" 40,00"));
        KP_VERIFY_NO_UNEXPECTED(m);
    }

    // "Tarih Filtrele" includes both ends of the range.
    void tarihFiltresiUclarDahil() {
        KP_REQUIRE_DB(db);
        CariOrtami o(db);
        o.cari(QStringLiteral("ACN"));
        for (int gun : {9, 10, 12, 13})
            o.hareket(QStringLiteral("ACN"), QStringLiteral("1"), {}, {}, QDate(2026, 3, gun));
        TFCariHareketListesi f;
        DMSTOK->QCHAR.setSql(CariHareketSorgusu({}));
        DMSTOK->QCHAR.open();
        f.Hazirla(QStringLiteral("ACN"), TFCariHareketListesi::Acan::BakiyeListesi);
        QVERIFY(f.PLN_ISLEM->isHidden());
        f.DBAS->setDate(QDate(2026, 3, 10));
        f.DSON->setDate(QDate(2026, 3, 12));
        f.Btb_gunlukClick();
        QCOMPARE(DMSTOK->QCHAR.recordCount(), 2);
        f.fullList();
        QCOMPARE(DMSTOK->QCHAR.recordCount(), 4);
        DMSTOK->QCHAR.close();
    }

    void secici_data() {
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<bool>("yazar");
        QTest::newRow("toplu") << TopluRezCariBasligi << true;
        QTest::newRow("fatura") << FaturaCariBasligi << true;
        QTest::newRow("ana pencere") << CariListeHareketBasligi << false;
        QTest::newRow("rezervasyon") << RezervasyonCariBasligi << false;
        QTest::newRow("kendi") << CariListeBasligi << false;
    }
    // Each caller key hands the account to its target; other captions do nothing and leave
    // the list open.
    void secici() {
        QFETCH(QString, baslik);
        QFETCH(bool, yazar);
        KP_REQUIRE_DB(db);
        CariOrtami o(db);
        o.cari(QStringLiteral("AJ1"), QStringLiteral("Birinci"));
        o.c().exec(QStringLiteral("UPDATE CARILER SET Il='İzmir', EFatura=0, Adres='Kordon 1'"));
        Hedef toplu({QStringLiteral("TXTCARIKODU")});
        Hedef fatura({QStringLiteral("txtAliciVKN"), QStringLiteral("txtUnvan"), QStringLiteral("TXTIL"),
                      QStringLiteral("txtAdres"), QStringLiteral("TXTSenaryo"), QStringLiteral("TXTCARIKODU")});
        DMSTOK->QYENICARI.setSql(QStringLiteral("SELECT * FROM CARILER"));
        DMSTOK->QYENICARI.open();
        TFCariListe f;
        f.CagiranAnahtari(baslik, baslik == FaturaCariBasligi ? FaturaCariHedefi(fatura.fatura()) : TopluRezCariHedefi(toplu.kutu("TXTCARIKODU")));
        QCOMPARE(f.oxButton3->isHidden(), baslik != CariListeHareketBasligi);
        f.show();
        f.btn_seckapatClick();
        QCOMPARE(f.isVisible(), !yazar);
        if (baslik == TopluRezCariBasligi)
            QCOMPARE(toplu.metin("TXTCARIKODU"), QStringLiteral("AJ1"));
        else if (baslik == FaturaCariBasligi) {
            QCOMPARE(fatura.metin("txtAliciVKN"), QStringLiteral("1234567890"));
            QCOMPARE(fatura.metin("txtUnvan"), QStringLiteral("Birinci"));
            QCOMPARE(fatura.metin("TXTIL"), QStringLiteral("İzmir"));
            QCOMPARE(fatura.metin("TXTSenaryo"), QStringLiteral("EARSIVFATURA"));
            QCOMPARE(fatura.metin("TXTCARIKODU"), QStringLiteral("AJ1"));
        } else {
            QCOMPARE(toplu.metin("TXTCARIKODU"), QString());
        }
        f.close();
        DMSTOK->QYENICARI.close();
    }

    // The cash desk's picker: balance 250 fills the collection amount and the note.
    void kasaSecimi() {
        KP_REQUIRE_DB(db);
        CariOrtami o(db);
        o.cari(QStringLiteral("AJ1"), QStringLiteral("Birinci"));
        o.hareket(QStringLiteral("AJ1"), QStringLiteral("250"), {});
        Hedef kasa({QStringLiteral("TXTEKBILGI"), QStringLiteral("TXTNOTE"), QStringLiteral("TXTBORC"),
                    QStringLiteral("TXTRECID")});
        TFCariBakiyeRapor f;
        f.SecimIcin(KasaCariHedefi(kasa.kasa()));
        QVERIFY(!f.oxButton3->isHidden());
        f.SecKapat();
        QCOMPARE(kasa.metin("TXTEKBILGI"), QStringLiteral("AJ1"));
        QCOMPARE(kasa.metin("TXTNOTE"), QStringLiteral("Birinci Gelen."));
        QCOMPARE(kasa.metin("TXTBORC"), QStringLiteral("250,00"));
        QCOMPARE(kasa.metin("TXTRECID"), QStringLiteral("999999"));
        QCOMPARE(kasa.findChild<QLabel*>(QStringLiteral("LCarikodu"))->text(), QStringLiteral("AJ1"));
        DMSTOK->QCARI.close();
    }

    // The four balance listings through the window.
    void bakiyeListesi() {
        KP_REQUIRE_DB(db);
        CariOrtami o(db);
        for (const char* k : {"A", "B", "C", "D"})
            o.cari(QString::fromLatin1(k));
        o.hareket(QStringLiteral("A"), QStringLiteral("10"), {});
        o.hareket(QStringLiteral("B"), {}, QStringLiteral("10"));
        o.hareket(QStringLiteral("C"), QStringLiteral("0.10"), QStringLiteral("0.10"));
        TFCariBakiyeRapor f;
        QVERIFY(!DMSTOK->QCARI.isOpen());   // empty until a listing is chosen
        auto kodlar = [] {
            QStringList k;
            for (DMSTOK->QCARI.first(); !DMSTOK->QCARI.eof(); DMSTOK->QCARI.next())
                k << DMSTOK->QCARI.field(QStringLiteral("MKODU")).asString();
            return k.join(QLatin1Char(','));
        };
        f.TumListe();
        QCOMPARE(kodlar(), QStringLiteral("A,B,C,D"));
        f.BakiyesiOlanlar();
        QCOMPARE(kodlar(), QStringLiteral("A,B"));
        f.BorcBakiye();
        QCOMPARE(kodlar(), QStringLiteral("A"));
        f.AlacakBakiye();
        QCOMPARE(kodlar(), QStringLiteral("B"));
        DMSTOK->QCARI.close();
    }

    // The account list: search, balance, delete guard.
    void hesapListesi() {
        KP_REQUIRE_DB(db);
        CariOrtami o(db);
        o.cari(QStringLiteral("IŞIK"), QStringLiteral("Işık Turizm"));
        o.cari(QStringLiteral("DENİZ"), QStringLiteral("Deniz Tur"));
        o.hareket(QStringLiteral("ışık"), QStringLiteral("0.10"), {});
        kp::ui::ScriptedMessages m;
        DMSTOK->QYENICARI.setSql(QStringLiteral("SELECT * FROM CARILER"));
        DMSTOK->QYENICARI.open();
        TFCariListe f;
        f.Edit2->setText(QStringLiteral("ışık"));
        f.ListeFiltrele();
        QCOMPARE(DMSTOK->QYENICARI.recordCount(), 1);
        f.btn_bakiyeClick();
        QCOMPARE(f.LBakiye->text(), QStringLiteral("Bakiyeli : "));
        QCOMPARE(f.CURBAKIYE->text(), QStringLiteral("0,10"));
        m.answerYes();
        f.BTNSILClick();
        QCOMPARE(m.texts().last(), BakiyesiVarMesaji);
        f.Edit2->clear();
        f.Edit1->setText(QStringLiteral("deniz"));
        f.ListeFiltrele();
        QCOMPARE(DMSTOK->QYENICARI.recordCount(), 1);
        f.btn_bakiyeClick();
        QCOMPARE(f.LBakiye->text(), QStringLiteral("Bakiye Yok"));
        QCOMPARE(f.CURBAKIYE->text(), QStringLiteral("0,00"));
        m.answerYes();
        f.BTNSILClick();
        QCOMPARE(m.texts().last(), QStringLiteral("Evrak Silindi"));
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM CARILER")), 1);
        KP_VERIFY_NO_UNEXPECTED(m);
        DMSTOK->QYENICARI.close();
    }

    // "Mük. Sorgula" fills the card from the e-invoice client's answer in new and edit modes;
    // a short answer leaves a box as typed; in show mode nothing runs.
    void mukellefSorgusu() {
        KP_REQUIRE_DB(db);
        CariOrtami o(db);
        QTemporaryDir dir;
        kp::sys::Paths::setProgramFolder(dir.path());
        ProgramIniYaz(QStringLiteral("EFATURA"), QStringLiteral("ClientPath"),
                      QDir(qEnvironmentVariable("KESTANE_STANDINS")).filePath(QStringLiteral("efatura_istemci")));
        kp::ui::ScriptedMessages m;
        TFCariisl f;
        f.YeniCari();
        kutusu(f, "TXTVergiNo")->setText(QStringLiteral("1234567890"));
        kutusu(f, "TXTADI")->setText(QStringLiteral("Elif"));
        f.btnEFaturaSorgu->click();
        QCOMPARE(kutusu(f, "TXTUnvan")->text(), QStringLiteral("Kestane Turizm ve Ticaret A.Ş."));
        QCOMPARE(kutusu(f, "TXTADI")->text(), QStringLiteral("Elif"));
        QVERIFY(f.cbEFatura->isChecked());
        KP_VERIFY_NO_UNEXPECTED(m);
    }

    // "Yeni Fatura": the question, then the invoice window with the account as an e-archive
    // buyer of kind "C", its cash approval "KontrolEt" from the start (not the account's web
    // address); without the EKLE right nothing is asked.
    void yeniFatura() {
        KP_REQUIRE_DB(db);
        CariOrtami o(db);
        o.cari(QStringLiteral("ACME"), QStringLiteral("Acme Turizm"));
        o.c().exec(QStringLiteral("UPDATE CARILER SET WebSite = 'www.acmeturizm.com.tr' WHERE MKODU = 'ACME'"));
        kp::ui::ScriptedMessages m;
        DMSTOK->QYENICARI.setSql(QStringLiteral("SELECT * FROM CARILER"));
        DMSTOK->QYENICARI.open();
        TFCariListe f;
        QString unvan, senaryo, ayir, no, kasaOnayi;
        int acilan = 0;
        const auto eski = TFEFaturaIsl::Gosterici();
        TFEFaturaIsl::Gosterici() = [&](TFEFaturaIsl& w) {
            ++acilan;
            unvan = w.txtUnvan->text();
            kasaOnayi = w.TXTWebSite->text();
            senaryo = w.TXTSenaryo->text();
            ayir = w.TXTAYIR->currentText();
            no = w.txtFaturaNo->text();
        };
        oturum().AktifKullanici.EKLE = false;
        f.Btn_faturaClick();
        oturum().AktifKullanici.EKLE = true;
        m.answerNo();
        f.Btn_faturaClick();
        m.answerYes();
        f.Btn_faturaClick();
        TFEFaturaIsl::Gosterici() = eski;
        QCOMPARE(acilan, 1);
        QCOMPARE(unvan, QStringLiteral("Acme Turizm"));
        QCOMPARE(senaryo, QStringLiteral("EARSIVFATURA"));
        QCOMPARE(ayir, QStringLiteral("C"));
        QCOMPARE(kasaOnayi, KasaKontrolEt);
        QVERIFY(!no.isEmpty());
        KP_VERIFY_NO_UNEXPECTED(m);
        DMSTOK->QYENICARI.close();
    }

    void cariDoldur() {
        KP_REQUIRE_DB(db);
        CariOrtami o(db);
        o.cari(QStringLiteral("IŞIK"), QStringLiteral("Işık Turizm"));
        o.cari(QStringLiteral("ACN"), QStringLiteral("Acente"));
        QLineEdit kod;
        QComboBox ad;
        CariDoldur(&kod, &ad, QStringLiteral("IŞIK"));
        QCOMPARE(ad.count(), 2);
        QCOMPARE(ad.currentText(), QStringLiteral("Işık Turizm"));
        CariDoldur(&kod, &ad, QStringLiteral("ışık"));
        QCOMPARE(kod.text(), QStringLiteral("ışık"));
        QCOMPARE(ad.currentText(), QStringLiteral("Işık Turizm"));
        CariDoldur(&kod, &ad, QStringLiteral("YOK"));
        QCOMPARE(ad.currentText(), QString());
        // A title two accounts share shows each one's code after it; a title of its own shows
        // none. Each entry still carries its account.
        o.cari(QStringLiteral("KT2"), QStringLiteral("Kestane Turizm"));
        o.cari(QStringLiteral("KT1"), QStringLiteral("Kestane Turizm"));
        CariDoldur(&kod, &ad, QStringLiteral("kt2"));
        QStringList metinler;
        for (int i = 0; i < ad.count(); ++i)
            metinler << ad.itemText(i);
        QCOMPARE(metinler, (QStringList{QStringLiteral("Acente"), QStringLiteral("Işık Turizm"),
                                        QStringLiteral("Kestane Turizm (KT1)"), QStringLiteral("Kestane Turizm (KT2)")}));
        QCOMPARE(ad.currentText(), QStringLiteral("Kestane Turizm (KT2)"));
        QCOMPARE(SecilenCariKodu(&ad), std::optional<QString>(QStringLiteral("KT2")));
    }
};

QTEST_MAIN(tst_CariPencereler)
#include "tst_cari_pencereler.moc"
