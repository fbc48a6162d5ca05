// Two desks on the invoice list. Desk 1's list read an invoice; desk 2 then marked it sent,
// changed it, deleted it or ran the end of day while desk 1's question (or dialog) was on the
// screen: desk 1's zeroing, delete and identity-number change write nothing and say why, and the
// list shows the invoice as it stands. "Fatura Gönderildi" and "Onaysız Yap" write only over
// what the list showed, the cash approval prints only the invoices it approved itself, and a
// zeroing that waits for desk 2's open write sees what desk 2 committed.
#include "tests/fixtures/iki_istasyon.h"
#include "tests/fixtures/testdb.h"
#include "tests/accounts/fatura_ortami.h"
#include "tests/accounts/fatura_onayi.h"
#include "tests/accounts/fatura_penceresi.h"

#include "accounts/faturaislem.h"
#include "accounts/faturaliste.h"
#include "platform/db/dataset.h"
#include "platform/db/dataset_model.h"
#include "platform/db/dberror.h"
#include "platform/db/row_update.h"
#include "platform/ui/scripted_messages.h"
#include "platform/ui/typed_boxes.h"
#include "hotel/folyo.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>

using kp::Para;
using Harita = QMap<QString, QVariant>;

namespace {

// Answers as scripted; the first question runs desk 2's work first, while it is on the screen.
class SoruAcikken : public kp::ui::ScriptedMessages {
public:
    std::function<void()> baskaMasa;
    int ask(const QString& soru, const QString& birinci, const QString& ikinci, bool ucuncu) override {
        if (baskaMasa) {
            const std::function<void()> is = std::move(baskaMasa);
            baskaMasa = {};
            is();
        }
        return ScriptedMessages::ask(soru, birinci, ikinci, ucuncu);
    }
};

// Desk 2's work on its own connection, by name.
void baskaMasa(kp::db::Connection& c, const QString& is, qint64 id) {
    const kp::db::Params p{{QStringLiteral("ID"), id}};
    if (is == QLatin1String("gonderildi"))
        c.exec(QStringLiteral("UPDATE EFATURA SET FOLYONO = :S WHERE ID = :ID"),
               {{QStringLiteral("S"), FaturaGonderildi}, {QStringLiteral("ID"), id}});
    else if (is == QLatin1String("kasa"))
        c.exec(QStringLiteral("UPDATE EFATURA SET KASA = 'KREDİ KARTI' WHERE ID = :ID"), p);
    else if (is == QLatin1String("silindi")) {
        c.exec(QStringLiteral("DELETE FROM EFATURAICI WHERE FaturaId = :I"), {{QStringLiteral("I"), QString::number(id)}});
        c.exec(QStringLiteral("DELETE FROM EFATURA WHERE ID = :ID"), p);
    } else if (is == QLatin1String("gunsonu"))
        c.exec(QStringLiteral("UPDATE PTARIH SET TARIH = :T"), {{QStringLiteral("T"), QDate(2025, 6, 16)}});
    else
        QFAIL(qPrintable(is));
}

// The warnings and notes shown, without the questions.
QStringList uyarilar(const kp::ui::ScriptedMessages& m) {
    QStringList l;
    for (const kp::ui::ShownMessage& s : m.shown())
        if (s.kind != kp::ui::ShownMessage::Kind::Ask)
            l << s.text;
    return l;
}

int satirSayisi(kp::db::Connection& c, qint64 id) {
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM EFATURAICI WHERE FaturaId = :I"),
                    {{QStringLiteral("I"), QString::number(id)}}).toInt();
}

// Today's invoices in the list, the cursor on the first.
void listele(TFEFaturaListe& l) {
    l.DBAS->setDate(QDate(2025, 6, 15));
    l.DSON->setDate(QDate(2025, 6, 15));
    l.TarihAraligi();
    l.Grid->setCurrentIndex(l.Model->index(0, 1));
}

void haklar() {
    oturum().AktifKullanici.EKLE = oturum().AktifKullanici.SIL = oturum().AktifKullanici.DUZELT = true;
}

} // namespace

class tst_FaturaIkiMasa : public QObject {
    Q_OBJECT
private Q_SLOTS:

    void soruAcikken_data() {
        QTest::addColumn<QString>("komut");
        QTest::addColumn<QString>("baska");
        QTest::addColumn<QString>("mesaj");
        const QString degismis = kp::db::ChangedRowMessage, silinmis = kp::db::DeletedRowMessage;
        for (const char* komut : {"sifirla", "sil", "tc"}) {
            QTest::addRow("%s: gönderildi işaretlendi", komut) << komut << "gonderildi" << degismis;
            QTest::addRow("%s: kasası değişti", komut) << komut << "kasa" << degismis;
            QTest::addRow("%s: gün sonu", komut) << komut << "gunsonu" << TarihFarkliMesaji;
            if (QLatin1String(komut) != QLatin1String("tc"))   // the identity change found a gone row before
                QTest::addRow("%s: silindi", komut) << komut << "silindi" << silinmis;
        }
    }
    void soruAcikken() {
        QFETCH(QString, komut);
        QFETCH(QString, baska);
        QFETCH(QString, mesaj);
        KP_REQUIRE_DB(db);
        FaturaOrtami o(db);
        haklar();
        const qint64 id = o.kaydet(FaturaOrtami::baslik(), {FaturaOrtami::satir("Oda", "10", "1", "112", "2"),
                                                           FaturaOrtami::satir("Minibar", "20", "1", "60")}).id;
        QVERIFY(id > 0);
        auto masa2 = db.newConnection();
        Harita kalan;   // the invoice as desk 2 left it
        auto baskaMasaCalissin = [&] {
            baskaMasa(*masa2, baska, id);
            kalan = kp::db::readRow(*masa2, QStringLiteral("EFATURA"), QStringLiteral("ID"), id);
        };
        SoruAcikken m;
        TFEFaturaListe l;
        listele(l);
        QCOMPARE(l.SeciliId(), id);
        if (komut == QLatin1String("tc")) {
            bool acildi = false;
            QTimer::singleShot(0, [&] {
                auto* d = qobject_cast<TFTcDegis*>(QApplication::activeModalWidget());
                QVERIFY(d);
                acildi = true;
                baskaMasaCalissin();
                d->TXTTcKimlikNo->setText(QStringLiteral("10000000146"));
                d->TXTYENIUNVAN->setText(QStringLiteral("Kaya Ahmet"));
                d->Kaydet();
                d->reject();
            });
            l.TcDegistir();
            QVERIFY(acildi);
        } else {
            m.baskaMasa = baskaMasaCalissin;
            m.answerYes();
            if (komut == QLatin1String("sifirla"))
                l.TutarSifirla();
            else
                l.FaturaSil();
        }
        QCOMPARE(uyarilar(m), QStringList{mesaj});
        KP_VERIFY_NO_UNEXPECTED(m);
        // nothing written: the invoice and its lines as desk 2 left them, and the list shows it so
        QCOMPARE(kp::db::readRow(db.conn(), QStringLiteral("EFATURA"), QStringLiteral("ID"), id), kalan);
        QCOMPARE(satirSayisi(db.conn(), id), kalan.isEmpty() ? 0 : 2);
        if (!kalan.isEmpty()) {
            QCOMPARE(l.SeciliId(), id);
            QCOMPARE(kp::db::currentRow(*l.dataset()), kalan);
        } else {
            QVERIFY(!l.dataset()->locate(QStringLiteral("ID"), id));
        }
    }

    // "Fatura Gönderildi" and "Onaysız Yap" write their column only while it holds what the list
    // showed: a send answer stored by desk 2 stays, an approval desk 2 gave stays.
    void listeninGosterdigi_data() {
        QTest::addColumn<QString>("komut");
        QTest::addColumn<QString>("listede");   // the approval when the list read the invoice
        QTest::addColumn<QString>("baska");     // what desk 2 wrote into the command's column ("" deleted)
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("kalan");     // the column afterwards
        QTest::newRow("gönderildi: istemcinin cevabı") << "gonderildi" << "" << "Fatura alındı 1" << kp::db::ChangedRowMessage
                                                       << "Fatura alındı 1";
        QTest::newRow("gönderildi: silindi") << "gonderildi" << "" << "" << kp::db::DeletedRowMessage << "";
        QTest::newRow("onaysız: başka masa onayladı") << "onaysiz" << KasaKontrolEt << "onay 2" << "" << "onay 2";
        QTest::newRow("onaysız: onay değişti") << "onaysiz" << "onay 1" << "onay 2" << kp::db::ChangedRowMessage
                                               << "onay 2";
    }
    void listeninGosterdigi() {
        QFETCH(QString, komut);
        QFETCH(QString, listede);
        QFETCH(QString, baska);
        QFETCH(QString, mesaj);
        QFETCH(QString, kalan);
        KP_REQUIRE_DB(db);
        FaturaOrtami o(db);
        haklar();
        const qint64 id = o.kaydet(FaturaOrtami::baslik(), {FaturaOrtami::satir("Oda", "10", "1", "112", "2")}).id;
        const QString kolon = komut == QLatin1String("gonderildi") ? QStringLiteral("FOLYONO") : QStringLiteral("WebSite");
        if (!listede.isEmpty())
            db.conn().exec(QStringLiteral("UPDATE EFATURA SET WebSite = :W WHERE ID = :ID"),
                           {{QStringLiteral("W"), listede}, {QStringLiteral("ID"), id}});
        kp::ui::ScriptedMessages m;
        TFEFaturaListe l;
        listele(l);
        auto masa2 = db.newConnection();
        if (baska.isEmpty())
            baskaMasa(*masa2, QStringLiteral("silindi"), id);
        else
            masa2->exec(QStringLiteral("UPDATE EFATURA SET %1 = :V WHERE ID = :ID").arg(kolon),
                        {{QStringLiteral("V"), baska}, {QStringLiteral("ID"), id}});
        if (komut == QLatin1String("gonderildi"))
            l.GonderildiYap();
        else
            l.OnaysizYap();
        QCOMPARE(m.texts(), mesaj.isEmpty() ? QStringList() : QStringList{mesaj});
        QCOMPARE(db.conn().scalar(QStringLiteral("SELECT %1 FROM EFATURA WHERE ID = :ID").arg(kolon),
                                  {{QStringLiteral("ID"), id}}).toString(), kalan);
        if (!baska.isEmpty())
            QCOMPARE(l.dataset()->value(kolon).toString(), kalan);
    }

    // Desk 2 approved part of the batch, or all of it, after desk 1 listed it: desk 1 approves
    // the rest and prints exactly those with their total; with none left it says so and prints
    // nothing.
    void kasaOnayi_data() {
        QTest::addColumn<QList<int>>("baskaOnaylar");   // positions in the batch
        QTest::addColumn<QList<int>>("basilan");
        QTest::newRow("ikincisi") << QList<int>{1} << QList<int>{0, 2};
        QTest::newRow("hepsi") << QList<int>{0, 1, 2} << QList<int>{};
    }
    void kasaOnayi() {
        QFETCH(QList<int>, baskaOnaylar);
        QFETCH(QList<int>, basilan);
        KP_REQUIRE_DB(db);
        FaturaOrtami o(db);
        haklar();
        QList<qint64> idler;
        QStringList nolar;
        for (int i = 1; i <= 3; ++i) {
            nolar << QStringLiteral("EAF202500000000%1").arg(i);
            idler << o.kaydet(FaturaOrtami::baslik(nolar.last()),
                              {FaturaOrtami::satir("Oda", "10", "1", qPrintable(QString::number(112 * i)), "2")}).id;
        }
        auto masa2 = db.newConnection();
        SoruAcikken m;
        TFEFaturaListe l;
        l.IdBitEdit->setText(QString::number(idler.last()));
        l.KasaTipiSec(QStringLiteral("NAKİT"));
        QCOMPARE(l.OnayPartisi(), idler);
        l.Grid->setCurrentIndex(l.Model->index(0, 1));
        m.baskaMasa = [&] {
            for (int i : baskaOnaylar)
                masa2->exec(QStringLiteral("UPDATE EFATURA SET WebSite = 'masa 2' WHERE ID = :ID"),
                            {{QStringLiteral("ID"), idler[i]}});
        };
        m.answerYes();
        const QString onizleme = KasaOnayiOnizlemesi(l);
        KP_VERIFY_NO_UNEXPECTED(m);
        QCOMPARE(db.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM EFATURA WHERE WebSite = 'masa 2'")).toInt(),
                 baskaOnaylar.size());
        QCOMPARE(db.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM EFATURA WHERE WebSite = 'KontrolEt'")).toInt(), 0);
        if (basilan.isEmpty()) {
            QCOMPARE(m.texts().last(), kp::db::ChangedRowMessage);
            QVERIFY(onizleme.isEmpty());
            return;
        }
        QCOMPARE(m.texts().last(), QStringLiteral("İşlem Bitti Önİzleme"));
        Para toplam;
        for (int i = 0; i < idler.size(); ++i) {
            QCOMPARE(onizleme.contains(nolar[i]), basilan.contains(i));
            if (basilan.contains(i))
                toplam += Para::fromInt(112 * (i + 1));
        }
        for (const QString& beklenen : {QStringLiteral("Toplam (%1 fatura)").arg(basilan.size()), toplam.toString()})
            QVERIFY2(onizleme.contains(beklenen), qPrintable(beklenen + QStringLiteral("\n---\n") + onizleme));
        QCOMPARE(l.dataset()->recordCount(), basilan.size());
    }

    // Desk 1's invoice window was prepared on 15.06; desk 2's end of day moved the date to 16.06
    // before desk 1 saved, or while desk 1's save waited for the date. The save dates the whole
    // invoice on the program date it reads with its lock: invoice, dispatch and waybill dates and
    // the lines on 16.06, the dispatch time as prepared. So the new day's list shows it and
    // zeroing it is allowed. Saved on the day it was prepared, it stands on that day (guard).
    void kayitGunu_data() {
        QTest::addColumn<QString>("gunsonu");   // when desk 2's end of day moved the date
        QTest::addColumn<QDate>("gun");         // the day the invoice stands on
        QTest::newRow("same day (guard)") << "" << QDate(2025, 6, 15);
        QTest::newRow("end of day before the save") << "once" << QDate(2025, 6, 16);
        QTest::newRow("end of day while the save waits") << "beklerken" << QDate(2025, 6, 16);
    }
    void kayitGunu() {
        QFETCH(QString, gunsonu);
        QFETCH(QDate, gun);
        KP_REQUIRE_DB(db);
        FaturaOrtami o(db);
        haklar();
        FaturaAyarlariOku();   // stored before desk 2 holds the database
        kp::ui::ScriptedMessages m;
        TFEFaturaIsl f;
        hazirla(f);
        f.HucreGiris(0, 1);
        hucre(f, 0, 4, QStringLiteral("300"));
        QCOMPARE(f.TXTFaturaTarih->text(), QStringLiteral("15.06.2025"));
        QCOMPARE(f.TXTSEVKTAR->text(), QStringLiteral("15.06.2025"));
        const QString saat = f.TXTSEVKSAAT->text();
        bool kaydedildi = false;
        if (gunsonu == QLatin1String("beklerken")) {
            const QString hata = kp::test::BaskaIstasyonTutarken(
                db, [](kp::db::Connection& c) { baskaMasa(c, QStringLiteral("gunsonu"), 0); },
                [&] { kaydedildi = f.Kaydet(); });
            QCOMPARE(hata, QString());
        } else {
            if (!gunsonu.isEmpty())
                baskaMasa(*db.newConnection(), QStringLiteral("gunsonu"), 0);
            kaydedildi = f.Kaydet();
        }
        QVERIFY2(kaydedildi, qPrintable(m.texts().join(QLatin1Char('\n'))));
        const qint64 id = f.TXTID->text().toLongLong();
        const kp::db::Params p{{QStringLiteral("I"), id}, {QStringLiteral("D"), gun}};
        QCOMPARE(db.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM EFATURA WHERE ID = :I AND FaturaTarih = :D "
                                                 "AND SEVKTAR = :D AND IrsaliyeTarih = :D"), p).toInt(), 1);
        QCOMPARE(db.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM EFATURAICI WHERE FaturaId = :I AND FTARIH = :D"),
                                  {{QStringLiteral("I"), QString::number(id)}, {QStringLiteral("D"), gun}}).toInt(), 1);
        // the saved invoice as the window shows it
        const QString gunMetni = gun.toString(QStringLiteral("dd.MM.yyyy"));
        for (QLineEdit* e : {f.TXTFaturaTarih, f.TXTSEVKTAR, f.TXTIrsaliyeTarih})
            QCOMPARE(e->text(), gunMetni);
        QCOMPARE(f.TXTSEVKSAAT->text(), saat);
        // the day's list shows it, and it can be zeroed on that day
        TFEFaturaListe l;
        l.DBAS->setDate(gun);
        l.DSON->setDate(gun);
        l.TarihAraligi();
        l.Grid->setCurrentIndex(l.Model->index(0, 1));
        QCOMPARE(l.SeciliId(), id);
        m.clear();
        m.answerYes();
        l.TutarSifirla();
        QCOMPARE(uyarilar(m), QStringList{QStringLiteral("Fatura Tutarı sıfırlandı")});
        QCOMPARE(Para::fromVariant(db.conn().scalar(QStringLiteral("SELECT GenelToplam FROM EFATURA WHERE ID = :ID"),
                                                    {{QStringLiteral("ID"), id}})), Para());
        QCOMPARE(satirSayisi(db.conn(), id), 0);
        KP_VERIFY_NO_UNEXPECTED(m);
    }

    // Desk 2 marks the invoice sent in a transaction still open when desk 1 zeroes it from its
    // list: desk 1 waits for the row, then finds it sent and writes nothing.
    void kilitBeklerken() {
        KP_REQUIRE_DB(db);
        FaturaOrtami o(db);
        haklar();
        const qint64 id = o.kaydet(FaturaOrtami::baslik(), {FaturaOrtami::satir("Oda", "10", "1", "112", "2")}).id;
        kp::ui::ScriptedMessages m;
        TFEFaturaListe l;
        listele(l);
        m.answerYes();
        const QString hata = kp::test::BaskaIstasyonTutarken(
            db, [id](kp::db::Connection& c) { baskaMasa(c, QStringLiteral("gonderildi"), id); }, [&] { l.TutarSifirla(); });
        QCOMPARE(hata, QString());
        QCOMPARE(uyarilar(m), QStringList{kp::db::ChangedRowMessage});
        QCOMPARE(db.conn().scalar(QStringLiteral("SELECT FOLYONO FROM EFATURA WHERE ID = :ID"), {{QStringLiteral("ID"), id}}).toString(),
                 FaturaGonderildi);
        QCOMPARE(Para::fromVariant(db.conn().scalar(QStringLiteral("SELECT GenelToplam FROM EFATURA WHERE ID = :ID"),
                                                    {{QStringLiteral("ID"), id}})), Para::fromInt(112));
        QCOMPARE(satirSayisi(db.conn(), id), 1);
    }
};

QTEST_MAIN(tst_FaturaIkiMasa)
#include "tst_faturaikimasa.moc"
