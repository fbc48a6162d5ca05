// Postings of the folio: the dialog's save under the sign rule, the quick-posting presets, the
// room charges, the transfer and the income items, each one transaction.
#include "tests/fixtures/folyo_ortam.h"
#include "tests/fixtures/soru_arasinda.h"
#include "tests/fixtures/testdb.h"

#include "accounts/cikis.h"
#include "accounts/folyoaktar.h"
#include "accounts/folyoislem.h"
#include "accounts/gelirsatis.h"
#include "accounts/odaucreti.h"
#include "hotel/kodlar.h"
#include "platform/db/dberror.h"
#include "platform/db/row_update.h"
#include "platform/ui/scripted_messages.h"

#include <QtTest/QTest>

using kp::Para;

namespace {

// Builds a posting line the way the dialog does: the program date o.gun, a fixed time, RECID and
// KISINO 1, the amount parsed by P, an optional IADE flag, and a check number from YeniAdisyon.
// Because of that call, every line takes the next number.
DialogSatiri yeniSatir(FolyoOrtami& o, qint64 folyo, const QString& dept, const char* tutar,
                       const QString& iade = {}) {
    DialogSatiri s;
    s.FOLYONO = folyo;
    s.TARIH = o.gun;
    s.SAAT = QStringLiteral("10:11:12");
    s.RECID = QStringLiteral("1");
    s.KISINO = QStringLiteral("1");
    s.DEPT = dept;
    s.DEPTADI = QStringLiteral("X");
    s.TUTAR = P(tutar);
    s.ADISYON = YeniAdisyon(*o.dm);
    s.IADE = iade;
    s.KULLANICI = QStringLiteral("resepsiyon");
    s.EKBILGI = QStringLiteral("101; Ali Veli");
    return s;
}

// Makes every insert into the table fail (fault injection) on either engine.
void eklemeyiBoz(FolyoOrtami& o, const QString& tablo) {
    // PostgreSQL needs a trigger function that raises, while SQLite raises inside the trigger
    // body. The function and trigger have the fixed name bozuk, so each test calls this at most
    // once.
    if (o.db.isPostgres()) {
        o.c().exec(QStringLiteral("CREATE FUNCTION bozuk() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'bozuk'; "
                                  "END $$ LANGUAGE plpgsql"));
        o.c().exec(QStringLiteral("CREATE TRIGGER bozuk BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION bozuk()")
                       .arg(tablo));
    } else {
        o.c().exec(QStringLiteral("CREATE TRIGGER bozuk BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'bozuk'); END")
                       .arg(tablo));
    }
}

// kIslendi is the success text for room 101. kGuneIslenmis is the refusal shown when that date
// already has a room charge.
const QString kIslendi = QStringLiteral("101 Nolu Odaya , Oda Fiyatı İşlenmiştir.");
const QString kGuneIslenmis =
    QStringLiteral("101 Nolu Odanın Fiyatı İşlenmedi\r\n Nedeni: Güne fiyat işlenmiş \r\n Lütfen Kontrol Ediniz.");

} // namespace

class tst_FolyoIslem : public QObject {
    Q_OBJECT
private Q_SLOTS:

    // Crosses three department codes with IADE empty, null and "E" and typed amounts +50 and -50.
    // Code 90 is stored positive and 02 negative, each flipped when IADE is "E", while 99 is
    // stored as typed. For example, 02 with IADE E and typed 50 gives (false) != true, so "50" is
    // stored.
    void isaretKurali_data() {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("iade");
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("saklanan");
        const QList<std::tuple<const char*, const char*, const char*>> turler = {
            {"90", "A", "+"}, {"02", "B", "-"}, {"99", "diger", "="}};
        for (const auto& [dept, ad, yon] : turler) {
            for (const char* iade : {"", "null", "E"}) {
                for (const char* yazilan : {"50", "-50"}) {
                    // Only "E" flips the sign; an empty IADE and a null one must behave the same.
                    const bool ters = QByteArray(iade) == "E";
                    QString s;
                    if (QByteArray(yon) == "=")
                        s = QString::fromLatin1(yazilan);
                    else
                        s = (QByteArray(yon) == "+") != ters ? QStringLiteral("50") : QStringLiteral("-50");
                    QTest::addRow("%s iade=%s %s", ad, iade, yazilan)
                        << QString::fromLatin1(dept)
                        << (QByteArray(iade) == "null" ? QString() : QString::fromLatin1(iade))
                        << QString::fromLatin1(yazilan) << s;
                }
            }
        }
    }
    // Saves one line on a fresh stay. The stored BORC and the stay's AN_BAK must both equal the
    // expected signed amount, so a save also updates the balance, and no message may appear.
    void isaretKurali() {
        QFETCH(QString, dept);
        QFETCH(QString, iade);
        QFETCH(QString, yazilan);
        QFETCH(QString, saklanan);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        const qint64 k = o.konaklama();
        kp::ui::ScriptedMessages m;
        const qint64 id = FolyoIslemKaydet(*o.dm, yeniSatir(o, k, dept, yazilan.toLatin1().constData(), iade));
        QVERIFY(id > 0);
        QCOMPARE(o.para(QStringLiteral("SELECT BORC FROM FOLYOISL WHERE ID = :I"), {{QStringLiteral("I"), id}}),
                 *Para::parsePlain(saklanan));
        QCOMPARE(o.para(QStringLiteral("SELECT AN_BAK FROM REZERVAS WHERE ID = :I"), {{QStringLiteral("I"), k}}),
                 *Para::parsePlain(saklanan));
        QVERIFY(m.texts().isEmpty());
    }

    // An empty code and the unknown code ZZ are refused with "<code> Kodlu departman bulunamadı.",
    // so the empty code's text starts with a space. A known department with no name and a zero
    // amount is refused with its own text. Nothing is written in any case.
    void departmanReddi() {
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        const qint64 k = o.konaklama();
        kp::ui::ScriptedMessages m;
        QCOMPARE(FolyoIslemKaydet(*o.dm, yeniSatir(o, k, QString(), "50")), 0);
        QCOMPARE(FolyoIslemKaydet(*o.dm, yeniSatir(o, k, QStringLiteral("ZZ"), "50")), 0);
        auto eksik = yeniSatir(o, k, QStringLiteral("90"), "0");
        eksik.DEPTADI.clear();
        QCOMPARE(FolyoIslemKaydet(*o.dm, eksik), 0);
        QCOMPARE(m.texts(), (QStringList{QStringLiteral(" Kodlu departman bulunamadı."),
                                         QStringLiteral("ZZ Kodlu departman bulunamadı."),
                                         QStringLiteral("- Departman adını girin-tutar yok")}));
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL")), 0);
    }

    // An edit, as the dialog makes it (the line as read and the dialog's values then), is allowed
    // only on the program date's lines and leaves its audit row; an edit that does not say what
    // it read writes nothing.
    void duzenleme() {
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        const qint64 k = o.konaklama();
        kp::ui::ScriptedMessages m;
        auto s = yeniSatir(o, k, QStringLiteral("90"), "50");
        s.ID = FolyoIslemKaydet(*o.dm, s);
        // Pairs the row as read from the database with the dialog line; an edit save compares the
        // current row against this pair.
        FolyoSatiriOkunan okunan{kp::db::readRow(o.c(), QStringLiteral("FOLYOISL"), QStringLiteral("ID"), s.ID), s};
        s.TUTAR = P("75");
        s.NOTE = QStringLiteral("düzeltildi");
        QCOMPARE(FolyoIslemKaydet(*o.dm, s, &okunan), s.ID);
        QCOMPARE(o.para(QStringLiteral("SELECT BORC FROM FOLYOISL")), P("75"));
        // The audit row lists only the changed fields, NOTE and BORC, as old --> new with comma
        // decimals.
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT DEGISIKLIK FROM LOG WHERE ISLEM = 'DUZENLE'")).toString(),
                 QStringLiteral("NOTE:  --> düzeltildi/ BORC: 50,00 --> 75,00/ "));
        // Moving the line to yesterday makes the same kind of edit refused with TarihFarkliMesaji.
        o.c().exec(QStringLiteral("UPDATE FOLYOISL SET TARIH = :T"), {{QStringLiteral("T"), o.gun.addDays(-1)}});
        okunan = {kp::db::readRow(o.c(), QStringLiteral("FOLYOISL"), QStringLiteral("ID"), s.ID), s};
        s.TUTAR = P("80");
        QCOMPARE(FolyoIslemKaydet(*o.dm, s, &okunan), 0);
        QCOMPARE(m.texts(), QStringList{TarihFarkliMesaji});
        o.c().exec(QStringLiteral("UPDATE FOLYOISL SET TARIH = :T"), {{QStringLiteral("T"), o.gun}});
        m.clear();
        // Saving over an existing ID without a read pair returns 0 and shows the changed-row text.
        // BORC keeps 75, and no transaction is left open.
        QCOMPARE(FolyoIslemKaydet(*o.dm, s), 0);
        QCOMPARE(m.texts(), QStringList{kp::db::ChangedRowMessage});
        QCOMPARE(o.para(QStringLiteral("SELECT BORC FROM FOLYOISL")), P("75"));
        QVERIFY(!o.c().inTransaction());
    }

    // Two calls in a row give consecutive check numbers.
    void adisyonSirayla() {
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        const qint64 a = YeniAdisyon(*o.dm);
        const qint64 b = YeniAdisyon(*o.dm);
        QCOMPARE(b, a + 1);
    }

    // Quick postings: balance −120, +30 and 0; rights; reservation and checked-out modes.
    void onAyarlar_data() {
        QTest::addColumn<int>("komut");
        QTest::addColumn<QString>("kalan");
        QTest::addColumn<QString>("odeyen");
        QTest::addColumn<QString>("kip");       // K, R, C
        QTest::addColumn<bool>("hak");
        QTest::addColumn<QString>("beklenen");  // "dept|islemturu|tutar|iade|recid|note" or a warning, or "-"
        QTest::addColumn<QString>("krediDept"); // KREDIDEPTKODU ("" the default, 92 of the fixture: a credit department)
        // Names follow the quick-posting keys. F8 and F11 use a stay of 3 nights at 100 with one
        // companion at 50; the companion added with G at 40 does not appear in the amounts.
        const int F2 = int(HizliKomut::YeniIslem), F5 = int(HizliKomut::BakiyeAl),
                  KR = int(HizliKomut::KrediyeKaldir), DEP = int(HizliKomut::DepozitIade),
                  F8 = int(HizliKomut::TumOdaHesap), F11 = int(HizliKomut::GunlukUcret);
        // F2 only opens an empty line (amount 0, RECID 1). A checked-out folio or a user without
        // rights gets nothing and no message.
        QTest::newRow("F2") << F2 << "-120" << "SAHIS" << "K" << true << "90||0,00||1|" << "";
        QTest::newRow("F2 rezervasyon") << F2 << "-120" << "SAHIS" << "R" << true << "90||0,00||1|" << "";
        QTest::newRow("F2 cikis") << F2 << "-120" << "SAHIS" << "C" << true << "-" << "";
        QTest::newRow("F2 haksiz") << F2 << "-120" << "SAHIS" << "K" << false << "-" << "";
        // A balance of -120 gives a payment of 120 to 90 with type 3. A balance of +30 gives a
        // payment of 30 marked IADE E, so the sign rule makes it a refund.
        QTest::newRow("F5 borclu") << F5 << "-120" << "SAHIS" << "K" << true << "90|3|120,00||2|ODEME HESAP KAPATMA" << "";
        QTest::newRow("F5 alacakli") << F5 << "30" << "SAHIS" << "K" << true << "90|3|30,00|E|2|ODEME HESAP KAPATMA" << "";
        QTest::newRow("F5 sifir") << F5 << "0" << "SAHIS" << "K" << true << "Bakiye Yok, Hesap Zaten Kapalı." << "";
        QTest::newRow("F5 rezervasyon") << F5 << "-120" << "SAHIS" << "R" << true << "-" << "";
        // 450 is 3 nights × (100 + 50). F11's 150 is one day of the same 100 + 50.
        QTest::newRow("F8") << F8 << "0" << "SAHIS" << "K" << true << "90|3|450,00||3|09.05.2026 12.05.2026Tüm Oda Ücreti" << "";
        QTest::newRow("F11") << F11 << "0" << "SAHIS" << "K" << true
                             << "90|3|150,00||4|09.05.2026 12.05.2026 Günlük tüm Ücret F-1" << "";
        // Credit posts the balance to department 92 with type 4. It works only for payer ACENTA
        // and is refused for SAHIS.
        QTest::newRow("kredi borclu") << KR << "-120" << "ACENTA" << "K" << true << "92|4|120,00|||Kredi OdaNo; 101" << "";
        QTest::newRow("kredi alacakli") << KR << "30" << "ACENTA" << "K" << true << "92|4|30,00|E||Kredi OdaNo; 101" << "";
        QTest::newRow("kredi sahis") << KR << "-120" << "SAHIS" << "K" << true << "Krediye Kaldırılamaz Ödeyen ACENTA değil" << "";
        QTest::newRow("kredi sifir") << KR << "0" << "ACENTA" << "K" << true << "Bakiye Yok, Hesap Zaten Kapalı." << "";
        // A KREDIDEPTKODU naming a cash desk (90) or an unknown code (95) is refused with a
        // message naming that code.
        QTest::newRow("kredi, setting names a cash desk") << KR << "-120" << "ACENTA" << "K" << true
                                                          << "Krediye Kaldırılamaz 90 Kodlu Kredi Departmanı (İşlem Türü 4) yok" << "90";
        QTest::newRow("kredi, setting names no department") << KR << "-120" << "ACENTA" << "K" << true
                                                            << "Krediye Kaldırılamaz 95 Kodlu Kredi Departmanı (İşlem Türü 4) yok" << "95";
        QTest::newRow("kredi haksiz") << KR << "-120" << "ACENTA" << "K" << false << "-" << "";
        // The deposit refund returns the deposit, 100, not the balance of -120.
        QTest::newRow("depozit") << DEP << "-120" << "SAHIS" << "K" << true << "90||100,00|E|1|" << "";
        QTest::newRow("depozit rezervasyon") << DEP << "-120" << "SAHIS" << "R" << true << "-" << "";
    }
    // Builds the stay with the row's payer, account AC1 and two companions. It sets the balance to
    // kalan, then asks for the preset and compares the result, or the single message, with the
    // expectation.
    void onAyarlar() {
        QFETCH(int, komut);
        QFETCH(QString, kalan);
        QFETCH(QString, odeyen);
        QFETCH(QString, kip);
        QFETCH(bool, hak);
        QFETCH(QString, beklenen);
        QFETCH(QString, krediDept);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        if (!krediDept.isEmpty())
            o.ayar(QStringLiteral("KREDIDEPTKODU"), krediDept);
        const qint64 k = o.konaklama(QStringLiteral("101"), QStringLiteral("Ali Veli"), {}, 3,
                                     QStringLiteral("100"), QStringLiteral("C"), odeyen);
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET CARIKODU = 'AC1' WHERE ID = :I"), {{QStringLiteral("I"), k}});
        o.beraber(k, QStringLiteral("50"));
        o.beraber(k, QStringLiteral("40"), QStringLiteral("G"));
        const HizliKomut hk = HizliKomut(komut);
        if (hk == HizliKomut::DepozitIade) {
            o.depozit(k, QStringLiteral("100"));
            o.satir(k, QStringLiteral("90"), QStringLiteral("-220"));  // brings the balance to -120
        } else if (kalan != QLatin1String("0")) {
            // A single 02 line of the given amount sets the balance, for example "-120". With "0",
            // no line is written.
            o.satir(k, QStringLiteral("02"), kalan);
        }
        // Both rights are set together, so a row without rights does not show which of the two a
        // command checks.
        oturum().AktifKullanici.EKLE = oturum().AktifKullanici.KKALDIR = hak;
        const FolyoKipi fk = kip == QLatin1String("R") ? FolyoKipi::Rezervasyon
                             : kip == QLatin1String("C") ? FolyoKipi::Cikis : FolyoKipi::Konaklama;
        kp::ui::ScriptedMessages m;
        const auto o2 = HizliTahsilatHazirla(*o.dm, hk, fk, k);
        if (beklenen == QLatin1String("-")) {
            QVERIFY(!o2);
            QVERIFY(m.texts().isEmpty());
        } else if (!beklenen.contains(QLatin1Char('|'))) {
            QVERIFY(!o2);
            QCOMPARE(m.texts(), QStringList{beklenen});
        } else {
            QVERIFY(o2);
            const QString gercek = QStringList{o2->deptKodu, o2->islemTuru, o2->tutar.toString(2), o2->iade,
                                               o2->recid, o2->note}.join(QLatin1Char('|'));
            QCOMPARE(gercek, beklenen);
            // The person number is "A" when the payer is ACENTA and "1" otherwise.
            QCOMPARE(o2->kisino, odeyen == QLatin1String("ACENTA") ? QStringLiteral("A") : QStringLiteral("1"));
        }
    }

    // "Krediye Kaldır" and "F5 Bakiye Al" presets, saved, bring a folio to zero.
    void onAyarKapatir() {
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        const qint64 k = o.konaklama(QStringLiteral("101"), QStringLiteral("Ali Veli"), {}, 3, QStringLiteral("100"),
                                     QStringLiteral("C"), QStringLiteral("ACENTA"));
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET CARIKODU = 'AC1'"));
        // For each starting balance, each preset is saved as a real line and must leave KALAN at
        // zero. The line is deleted afterwards, so the second command starts from the same
        // balance.
        for (const char* kalan : {"-120", "30"}) {
            o.c().exec(QStringLiteral("DELETE FROM FOLYOISL"));
            o.satir(k, QStringLiteral("02"), QString::fromLatin1(kalan));
            for (HizliKomut hk : {HizliKomut::KrediyeKaldir, HizliKomut::BakiyeAl}) {
                kp::ui::ScriptedMessages m;
                const auto a = HizliTahsilatHazirla(*o.dm, hk, FolyoKipi::Konaklama, k);
                QVERIFY(a);
                // The line is built with "0", and the preset's Para replaces the amount
                // afterwards.
                auto s = yeniSatir(o, k, a->deptKodu, "0", a->iade);
                s.TUTAR = a->tutar;
                const qint64 id = FolyoIslemKaydet(*o.dm, s);
                QVERIFY(id > 0);
                QVERIFY(KALAN(o.c(), k).isZeroKurus());
                o.c().exec(QStringLiteral("DELETE FROM FOLYOISL WHERE ID = :I"), {{QStringLiteral("I"), id}});
            }
        }
    }

    // The five room charges as one table. Stay: arrival yesterday, 3 nights, rate 100, one
    // in-house companion at 50, extras 30; room department 01 of type B.
    void odaUcretleri_data() {
        QTest::addColumn<int>("komut");
        QTest::addColumn<QString>("durum");      // hak, cikisBugun, satisFcomp, varolan, haksiz, rezervasyon
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("satirlar");   // "date:amount:EKBILGI", ...
        QTest::addColumn<QString>("log");
        const int G = int(OdaUcretiKomutu::GirisTarihi), GT = int(OdaUcretiKomutu::GirisTarihiTekrar),
                  S = int(OdaUcretiKomutu::SeciliSatir), A = int(OdaUcretiKomutu::TarihAraligi);
        // The program date is the 10th, so arrival yesterday is 09.05.2026. The charge -150 is the
        // rate 100 plus the companion's 50; the 30 of extras is not in it.
        QTest::newRow("giris") << G << "" << kIslendi << "09.05.2026:-150,00:BUGUN" << "";
        // An existing charge on the arrival date refuses G and leaves the -10 alone. GT instead
        // removes it (log OtoSIL) and posts -150.
        QTest::newRow("giris varolan") << G << "varolan" << kGuneIslenmis << "09.05.2026:-10,00:" << "";
        QTest::newRow("giris cikis bugun") << G << "cikisBugun" << "C/Out Tarihi Bugün = Fiyat İşlemez." << "" << "";
        QTest::newRow("giris fcomp") << G << "satisFcomp" << "Konaklama Şekli SATIŞ değil" << "" << "";
        QTest::newRow("giris haksiz") << G << "haksiz" << "" << "" << "";
        QTest::newRow("giris rezervasyon") << G << "rezervasyon" << "" << "" << "";
        QTest::newRow("giris sifir") << G << "sifir" << "Odanın Günlük Fiyatı 0 dır ; Lütfen Kontrol Ediniz." << "" << "";
        QTest::newRow("tekrar varolan") << GT << "varolan" << kIslendi << "09.05.2026:-150,00:Oda İşleme" << "OtoSIL";
        QTest::newRow("tekrar yok") << GT << "" << kIslendi << "09.05.2026:-150,00:Oda İşleme" << "";
        QTest::newRow("tekrar cikis bugun") << GT << "cikisBugun" << "C/Out Tarihi Bugün = Fiyat İşlemez." << "" << "";
        // The selected line is rewritten in place (log OtoDüzelt). A selected payment line is
        // refused because its department is not a room department.
        QTest::newRow("secili") << S << "varolan" << "Odano : 101\r\n Yeni Oda Fiyatı İşlenmiştir."
                                << "09.05.2026:-150,00:" << "OtoDüzelt";
        QTest::newRow("secili cikis bugun") << S << "varolan cikisBugun" << "Odano : 101\r\n Yeni Oda Fiyatı İşlenmiştir."
                                            << "08.05.2026:-150,00:" << "OtoDüzelt";
        QTest::newRow("secili odeme satiri") << S << "odeme" << "Oda Dept Değil" << "" << "";
        // The range posts every night from arrival up to the day before checkout: 09, 10 and
        // 11.05. One night already charged refuses the whole range, so nothing is posted in part.
        QTest::newRow("geceler") << A << "" << kIslendi
                                 << "09.05.2026:-150,00:Çoklu Folyo İşl.,10.05.2026:-150,00:Çoklu Folyo İşl.,"
                                    "11.05.2026:-150,00:Çoklu Folyo İşl." << "";
        QTest::newRow("geceler ikinci gece dolu") << A << "ikinciGece" << kGuneIslenmis << "10.05.2026:-10,00:" << "";
        // Leaving today with arrival two days ago gives 2 nights, on 08 and 09.05. G refuses the
        // same case outright.
        QTest::newRow("geceler cikis bugun") << A << "cikisBugun" << kIslendi
                                             << "08.05.2026:-150,00:Çoklu Folyo İşl.,09.05.2026:-150,00:Çoklu Folyo İşl."
                                             << "";
    }
    // Sets up the stay as the row describes, runs one room-charge command, and compares the
    // message, the room lines and the audit row.
    void odaUcretleri() {
        QFETCH(int, komut);
        QFETCH(QString, durum);
        QFETCH(QString, mesaj);
        QFETCH(QString, satirlar);
        QFETCH(QString, log);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        const bool cikisBugun = durum.contains(QLatin1String("cikisBugun"));
        const qint64 k = o.konaklama(QStringLiteral("101"), QStringLiteral("Ali Veli"),
                                     cikisBugun ? o.gun.addDays(-2) : o.gun.addDays(-1), cikisBugun ? 2 : 3,
                                     durum == QLatin1String("sifir") ? QStringLiteral("0") : QStringLiteral("100"));
        if (durum != QLatin1String("sifir"))
            o.beraber(k, QStringLiteral("50"));
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET ORTAKTOP = 30"));
        if (durum == QLatin1String("satisFcomp"))
            o.c().exec(QStringLiteral("UPDATE REZERVAS SET SATIS = 'FCOMP'"));
        const QDate giris = cikisBugun ? o.gun.addDays(-2) : o.gun.addDays(-1);
        qint64 secili = 0;
        if (durum.contains(QLatin1String("varolan")))
            secili = o.satir(k, QStringLiteral("01"), QStringLiteral("-10"), giris);
        if (durum == QLatin1String("odeme"))
            secili = o.satir(k, QStringLiteral("90"), QStringLiteral("10"), giris);
        if (durum == QLatin1String("ikinciGece"))
            o.satir(k, QStringLiteral("01"), QStringLiteral("-10"), giris.addDays(1));
        if (durum == QLatin1String("haksiz"))
            oturum().AktifKullanici.EKLE = false;
        const FolyoKipi kip = durum == QLatin1String("rezervasyon") ? FolyoKipi::Rezervasyon : FolyoKipi::Konaklama;

        kp::ui::ScriptedMessages m;
        OdaUcretiIsle(*o.dm, OdaUcretiKomutu(komut), kip, k, secili);
        QCOMPARE(m.texts(), mesaj.isEmpty() ? QStringList{} : QStringList{mesaj});
        QVERIFY(!o.c().inTransaction());

        QStringList gercek;
        QSqlQuery q = o.c().select(QStringLiteral("SELECT TARIH, BORC, EKBILGI, ENO, ADISYON, NOTE, DEPT, KISINO "
                                                  "FROM FOLYOISL WHERE DEPT = '01' ORDER BY TARIH, ID"));
        while (q.next()) {
            QString ek = q.value(2).toString();
            // Today's wall-clock date in EKBILGI becomes BUGUN, so the expectation does not depend
            // on the day the test runs.
            if (ek == QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")))
                ek = QStringLiteral("BUGUN");
            gercek << TarihDegeri(q.value(0)).toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(':') +
                          Para::fromVariant(q.value(1)).toString(2) + QLatin1Char(':') + ek;
            // Lines written by these commands carry ENO 555555, the stay ID as ADISYON, and a note
            // naming the stay and room. Set-up lines have empty EKBILGI and are skipped.
            if (!q.value(2).toString().isEmpty()) {  // a line these commands wrote
                QCOMPARE(q.value(3).toString(), QStringLiteral("555555"));
                QCOMPARE(q.value(4).toLongLong(), k);
                QCOMPARE(q.value(5).toString(), QStringLiteral("FişNo;%1 / 101 OdaHesabı").arg(k));
            }
        }
        QCOMPARE(gercek.join(QLatin1Char(',')), satirlar);
        // There is at most one audit row here, so MAX gives its operation, or empty when none was
        // written.
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT MAX(ISLEM) FROM LOG")).toString(), log);
        if (!log.isEmpty()) {
            QVERIFY(o.c().scalar(QStringLiteral("SELECT DEGISIKLIK FROM LOG")).toString().contains(QStringLiteral("BORC   :-10,00")));
            QCOMPARE(o.c().scalar(QStringLiteral("SELECT KULLANICI FROM LOG")).toString(), QStringLiteral("Ayşe Yılmaz"));
        }
        // The rewritten line's KULLANICI is expected to hold the user name twice, the old value
        // followed by the new.
        if (komut == int(OdaUcretiKomutu::SeciliSatir) && log == QLatin1String("OtoDüzelt"))
            QCOMPARE(o.c().scalar(QStringLiteral("SELECT KULLANICI FROM FOLYOISL")).toString(),
                     QStringLiteral("resepsiyonresepsiyon"));
        // After a success message, the stored AN_BAK must equal a fresh KALAN.
        if (mesaj.contains(QLatin1String("İşlenmiştir")))
            QCOMPARE(o.para(QStringLiteral("SELECT AN_BAK FROM REZERVAS")), KALAN(o.c(), k));
    }

    // A failing insert in the re-post keeps the old line and writes no audit row.
    void yenidenIslemeHatasi() {
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        const qint64 k = o.konaklama();
        const qint64 eski = o.satir(k, QStringLiteral("01"), QStringLiteral("-10"), o.gun.addDays(-1));
        eklemeyiBoz(o, QStringLiteral("FOLYOISL"));
        kp::ui::ScriptedMessages m;
        // The re-post removes the old line before inserting. With inserts failing, it returns
        // false with one message, and the old line's ID is still there, so the removal is undone
        // as well.
        QVERIFY(!OdaUcretiIsle(*o.dm, OdaUcretiKomutu::GirisTarihiTekrar, FolyoKipi::Konaklama, k));
        QCOMPARE(m.texts().size(), 1);
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT ID FROM FOLYOISL")).toLongLong(), eski);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM LOG")), 0);
        QVERIFY(!o.c().inTransaction());
    }

    // The re-post of the arrival-date charge keeps the charge on the bill it was moved to. A
    // (101, rate 100, raised to 120 before the re-post), B (102, rate 200, its own arrival-date
    // line posted first) and the group's account G (103, no rate) arrived together; A's charge
    // is posted and, by the room-only transfer, moved to G or B; then B may leave or be
    // cancelled. A line reads "<folio>:<stay it belongs to>:<BORC>".
    void girisTekrarAktarilmis_data() {
        QTest::addColumn<bool>("satirVar");        // A's arrival-date charge posted
        QTest::addColumn<QString>("hedef");        // folio it was moved to: "G", "B" or none
        QTest::addColumn<QString>("hedefSonra");   // B then: "G" left, "I" cancelled
        QTest::addColumn<QString>("yeniFolyo");    // folio of the new line; none: refused
        QTest::addColumn<QStringList>("beklenen");
        const QString b = QStringLiteral("B:B:-200,00");
        // A charge moved to G or to B while it is in house is re-posted there at 120. If B has
        // left or is cancelled, the re-post is refused and the moved -100 stays. With no earlier
        // line, the charge is simply posted on A.
        QTest::newRow("kendi folyosunda") << true << "" << "" << "A" << QStringList{"A:A:-120,00", b};
        QTest::newRow("grup folyosunda") << true << "G" << "" << "G" << QStringList{b, "G:A:-120,00"};
        QTest::newRow("başka konaklamada") << true << "B" << "" << "B" << QStringList{"B:A:-120,00", b};
        QTest::newRow("ayrılmış konaklamada") << true << "B" << "G" << "" << QStringList{"B:A:-100,00", b};
        QTest::newRow("iptal edilmiş konaklamada") << true << "B" << "I" << "" << QStringList{"B:A:-100,00", b};
        QTest::newRow("satır yok") << false << "" << "" << "A" << QStringList{"A:A:-120,00", b};
    }
    void girisTekrarAktarilmis() {
        QFETCH(bool, satirVar);
        QFETCH(QString, hedef);
        QFETCH(QString, hedefSonra);
        QFETCH(QString, yeniFolyo);
        QFETCH(QStringList, beklenen);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        const qint64 A = o.konaklama(QStringLiteral("101"));
        const qint64 B = o.konaklama(QStringLiteral("102"), QStringLiteral("Can Öz"), {}, 3, QStringLiteral("200"));
        const qint64 G = o.konaklama(QStringLiteral("103"), QStringLiteral("Kestane Grubu"), {}, 3, QStringLiteral("0"));
        const QMap<QString, qint64> no{{QStringLiteral("A"), A}, {QStringLiteral("B"), B}, {QStringLiteral("G"), G}};
        kp::ui::ScriptedMessages m;
        QVERIFY(OdaUcretiIsle(*o.dm, OdaUcretiKomutu::GirisTarihi, FolyoKipi::Konaklama, B));
        if (satirVar)
            QVERIFY(OdaUcretiIsle(*o.dm, OdaUcretiKomutu::GirisTarihi, FolyoKipi::Konaklama, A));
        if (!hedef.isEmpty()) {
            m.answerYes();
            QCOMPARE(FolyoAktar(*o.dm, A, no.value(hedef), true), 1);
        }
        // Raising A's rate after the first posting makes a re-posted line (-120) distinguishable
        // from the moved one (-100).
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET ODAUCTL = 120 WHERE ID = :A"), {{QStringLiteral("A"), A}});
        if (hedefSonra == QLatin1String("G"))
            o.c().exec(QStringLiteral("UPDATE REZERVAS SET DURUM = 'G' WHERE ID = :B"), {{QStringLiteral("B"), B}});
        else if (hedefSonra == QLatin1String("I"))
            IptaleTasi(o.c(), B, KonaklamaDurumu::Konaklama, QString(), o.gun, QStringLiteral("resepsiyon"));
        const QStringList tablolar{QStringLiteral("SELECT * FROM FOLYOISL ORDER BY ID"),
                                   QStringLiteral("SELECT * FROM LOG ORDER BY LOGID"),
                                   QStringLiteral("SELECT ID, AN_BAK FROM REZERVAS ORDER BY ID")};
        // A snapshot of the three tables taken before the re-post. On refusal they must be
        // identical, balances and log included.
        const QString once = o.resim(tablolar);
        const int loglar = o.say(QStringLiteral("SELECT COUNT(*) FROM LOG"));

        m.clear();
        const bool islendi = OdaUcretiIsle(*o.dm, OdaUcretiKomutu::GirisTarihiTekrar, FolyoKipi::Konaklama, A);
        QCOMPARE(islendi, !yeniFolyo.isEmpty());
        QString mesaj = OdayaIslemYapilamazMesaji;
        if (yeniFolyo == QLatin1String("A"))
            mesaj = kIslendi;
        else if (!yeniFolyo.isEmpty())
            mesaj = kIslendi + QStringLiteral("\r\n%1 Nolu Folyoya İşlendi").arg(no.value(yeniFolyo));
        QCOMPARE(m.texts(), QStringList{mesaj});
        QVERIFY(!o.c().inTransaction());

        QStringList satirlar;
        QSqlQuery q = o.c().select(QStringLiteral("SELECT FOLYONO, NOTE, BORC, EKBILGI FROM FOLYOISL WHERE DEPT = '01'"));
        while (q.next()) {
            const qint64 folyo = q.value(0).toLongLong();
            // The second field is the stay a line belongs to according to its note, so a moved
            // line still shows A wherever it sits.
            satirlar << no.key(folyo) + QLatin1Char(':') + no.key(OdaSatiriSahibi(q.value(1).toString(), folyo)) +
                            QLatin1Char(':') + Para::fromVariant(q.value(2)).toString(2);
            if (q.value(3).toString() == QLatin1String("Oda İşleme"))   // the line the re-post wrote
                QCOMPARE(q.value(1).toString(), QStringLiteral("FişNo;%1 / 101 OdaHesabı").arg(A));
        }
        satirlar.sort();
        QCOMPARE(satirlar, beklenen);
        if (yeniFolyo.isEmpty()) {
            QCOMPARE(o.resim(tablolar), once);
            return;
        }
        // Exactly one OtoSIL when an earlier line existed, and no other audit rows.
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM LOG WHERE ISLEM = 'OtoSIL'")), satirVar ? 1 : 0);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM LOG")), loglar + (satirVar ? 1 : 0));
        for (const qint64 f : {A, B, G})
            QCOMPARE(o.para(QStringLiteral("SELECT AN_BAK FROM REZERVAS WHERE ID = :I"), {{QStringLiteral("I"), f}}),
                     KALAN(o.c(), f));
    }

    // A has two room lines and one payment. Moving all moves 3 and room-only moves 2. Answering no
    // returns -1 with no further message. A target that has left is refused without asking. Moving
    // onto itself reports 0 moved but still shows the success text.
    void aktarma_data() {
        QTest::addColumn<bool>("sadeceOda");
        QTest::addColumn<QString>("hedefDurum");   // C, G, kendisi
        QTest::addColumn<int>("cevap");            // 1 yes, 2 no, 0 no question
        QTest::addColumn<int>("tasinan");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("tum") << false << "C" << 1 << 3 << "Folyo aktarıldı";
        QTest::newRow("sadece oda") << true << "C" << 1 << 2 << "Folyo aktarıldı";
        QTest::newRow("hayir") << false << "C" << 2 << -1 << "";
        QTest::newRow("hedef ayrilmis") << false << "G" << 0 << -1 << QString(HedefKonaklamadaDegil);
        QTest::newRow("kendisine") << false << "kendisi" << 1 << 0 << "Folyo aktarıldı";
    }
    void aktarma() {
        QFETCH(bool, sadeceOda);
        QFETCH(QString, hedefDurum);
        QFETCH(int, cevap);
        QFETCH(int, tasinan);
        QFETCH(QString, mesaj);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        const qint64 a = o.konaklama(QStringLiteral("101"));
        const qint64 v = hedefDurum == QLatin1String("kendisi")
                             ? a
                             : o.konaklama(QStringLiteral("102"), QStringLiteral("Can Öz"), {}, 3, QStringLiteral("100"),
                                           hedefDurum);
        o.satir(a, QStringLiteral("01"), QStringLiteral("-100"), o.gun.addDays(-1));
        o.satir(a, QStringLiteral("01"), QStringLiteral("-100"));
        o.satir(a, QStringLiteral("90"), QStringLiteral("50"));
        kp::ui::ScriptedMessages m;
        if (cevap)
            m.answer(cevap);
        QCOMPARE(FolyoAktar(*o.dm, a, v, sadeceOda), tasinan);
        QStringList beklenen;
        if (cevap)
            beklenen << AktarmaSorusu;
        if (!mesaj.isEmpty())
            beklenen << mesaj;
        QCOMPARE(m.texts(), beklenen);
        const int hedefte = o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL WHERE FOLYONO = :V"), {{QStringLiteral("V"), v}});
        // -1 means refused, so the target then holds none of A's lines.
        QCOMPARE(hedefte, hedefDurum == QLatin1String("kendisi") ? 3 : qMax(tasinan, 0));
        if (tasinan > 0) {
            QCOMPARE(o.c().scalar(QStringLiteral("SELECT ISLEM FROM LOG")).toString(), QStringLiteral("AKTAR"));
            QVERIFY(o.c().scalar(QStringLiteral("SELECT DEGISIKLIK FROM LOG")).toString().contains(
                QStringLiteral("Aktarılan Satır: %1").arg(tasinan)));
            QCOMPARE(o.para(QStringLiteral("SELECT AN_BAK FROM REZERVAS WHERE ID = :I"), {{QStringLiteral("I"), v}}),
                     KALAN(o.c(), v));
            QCOMPARE(o.para(QStringLiteral("SELECT AN_BAK FROM REZERVAS WHERE ID = :I"), {{QStringLiteral("I"), a}}),
                     KALAN(o.c(), a));
        }
        QVERIFY(!o.c().inTransaction());
    }

    // The target leaves the house between the pick and the press, or the audit row fails:
    // nothing moves.
    void aktarmaIcKontrol() {
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        const qint64 a = o.konaklama(QStringLiteral("101"));
        const qint64 v = o.konaklama(QStringLiteral("102"));
        o.satir(a, QStringLiteral("90"), QStringLiteral("50"));
        // answered "Evet" by a script that checks the target out meanwhile
        struct Araya : kp::ui::ScriptedMessages {
            kp::db::Connection* c = nullptr;
            int ask(const QString& q, const QString& a1, const QString& a2, bool u) override {
                if (c)
                    c->exec(QStringLiteral("UPDATE REZERVAS SET DURUM = 'G' WHERE ODANO = '102'"));
                return kp::ui::ScriptedMessages::ask(q, a1, a2, u);
            }
        } araya;
        araya.c = &o.c();
        araya.answerYes();
        QCOMPARE(FolyoAktar(*o.dm, a, v, false), -1);
        QCOMPARE(araya.texts().last(), HedefKonaklamadaDegil);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL WHERE FOLYONO = :A"), {{QStringLiteral("A"), a}}), 1);

        o.c().exec(QStringLiteral("UPDATE REZERVAS SET DURUM = 'C'"));
        // With audit inserts failing, the move returns -1 and the payment stays on A, so the move
        // and its audit row commit together or not at all.
        eklemeyiBoz(o, QStringLiteral("LOG"));
        // Cleared so that the second question does not change the stay status again.
        araya.c = nullptr;
        araya.answerYes();
        QCOMPARE(FolyoAktar(*o.dm, a, v, false), -1);
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL WHERE FOLYONO = :A"), {{QStringLiteral("A"), a}}), 1);
        QVERIFY(!o.c().inTransaction());
    }

    // "Sadece Oda Hesabını Aktar" off a folio another desk took out of the house after the
    // window read it: checked out (settled: -100 room, +100 cash) before the press or while the
    // question is open, already left when the window opened, deleted. Each is refused with the
    // changed-row text and both folios, their balances and the log stay as the other desk left
    // them. The source in house moves its room line (guard), and with LogKaydet "0" it moves
    // without an audit row.
    void aktarmaKaynakKonaklamadaDegil_data() {
        QTest::addColumn<QString>("baskaMasa");   // "cikis", "sil", "" nothing; "G": left before
        QTest::addColumn<bool>("soruda");         // the other desk acts while the question is open
        QTest::addColumn<QString>("logKaydet");
        QTest::newRow("checked out before the press") << "cikis" << false << "1";
        QTest::newRow("checked out at the question") << "cikis" << true << "1";
        QTest::newRow("left before the window opened") << "G" << false << "1";
        QTest::newRow("deleted before the press") << "sil" << false << "1";
        QTest::newRow("deleted at the question") << "sil" << true << "1";
        QTest::newRow("in house (guard)") << "" << false << "1";
        QTest::newRow("in house, LogKaydet 0") << "" << false << "0";
    }
    void aktarmaKaynakKonaklamadaDegil() {
        QFETCH(QString, baskaMasa);
        QFETCH(bool, soruda);
        QFETCH(QString, logKaydet);
        // Every row other than "in house" refuses; only that row moves a line.
        const bool konaklamada = baskaMasa.isEmpty();   // the other desk leaves the stay alone
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        o.dm->AyarYaz(QStringLiteral("HOTEL"), QStringLiteral("LogKaydet"), logKaydet);
        const qint64 a = o.konaklama(QStringLiteral("101"), QStringLiteral("Ali Veli"), {}, 3, QStringLiteral("100"),
                                     baskaMasa == QLatin1String("G") ? QStringLiteral("G") : QStringLiteral("C"));
        const qint64 b = o.konaklama(QStringLiteral("102"), QStringLiteral("Can Öz"));
        const qint64 odaSatiri = o.satir(a, QStringLiteral("01"), QStringLiteral("-100"));
        o.satir(a, QStringLiteral("90"), QStringLiteral("100"));
        o.satir(b, QStringLiteral("01"), QStringLiteral("-100"));
        // Balances are written first so that the snapshot and the final checks start from known
        // AN_BAK values.
        AnBakYaz(o.c(), a);
        AnBakYaz(o.c(), b);
        // The other desk acts through its own connection and TDMSTOK.
        const std::unique_ptr<kp::db::Connection> c2 = db.newConnection();
        TDMSTOK masa2(c2.get(), c2.get());
        const QStringList tablolar{QStringLiteral("SELECT * FROM FOLYOISL ORDER BY ID"),
                                   QStringLiteral("SELECT * FROM LOG ORDER BY LOGID"),
                                   QStringLiteral("SELECT ID, DURUM, AN_BAK FROM REZERVAS ORDER BY ID")};
        QString once;
        // Performs the other desk's act, then takes the snapshot, so the refusal is checked
        // against the state that desk left.
        const auto baskaMasadaYap = [&] {
            if (baskaMasa == QLatin1String("cikis"))
                QCOMPARE(CikisYap(masa2, a, false).durum, CikisDurumu::Tamam);
            else if (baskaMasa == QLatin1String("sil"))
                c2->exec(QStringLiteral("DELETE FROM REZERVAS WHERE ID = :A"), {{QStringLiteral("A"), a}});
            once = o.resim(tablolar);
        };
        kp::test::SoruArasinda m;
        m.simdiYaDaSoruda(soruda, baskaMasadaYap);
        if (konaklamada || soruda)
            m.answerYes();

        // In house, room-only moves the one room line, which leaves A at +100 and B at -100 + -100
        // = -200.
        QCOMPARE(FolyoAktar(*o.dm, a, b, true), konaklamada ? 1 : -1);
        QVERIFY(!o.c().inTransaction());
        QStringList beklenen;
        if (konaklamada || soruda)
            beklenen << AktarmaSorusu;
        beklenen << (konaklamada ? QStringLiteral("Folyo aktarıldı") : kp::db::ChangedRowMessage);
        QCOMPARE(m.texts(), beklenen);
        KP_VERIFY_NO_UNEXPECTED(m);
        if (!konaklamada) {
            QCOMPARE(o.resim(tablolar), once);
            return;
        }
        QCOMPARE(o.say(QStringLiteral("SELECT FOLYONO FROM FOLYOISL WHERE ID = :I"), {{QStringLiteral("I"), odaSatiri}}),
                 int(b));
        QCOMPARE(o.para(QStringLiteral("SELECT AN_BAK FROM REZERVAS WHERE ID = :I"), {{QStringLiteral("I"), a}}), P("100"));
        QCOMPARE(o.para(QStringLiteral("SELECT AN_BAK FROM REZERVAS WHERE ID = :I"), {{QStringLiteral("I"), b}}), P("-200"));
        QCOMPARE(o.say(QStringLiteral("SELECT COUNT(*) FROM LOG WHERE ISLEM = 'AKTAR'")),
                 logKaydet == QLatin1String("1") ? 1 : 0);
    }

    void gelirKalemleri() {
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        const qint64 k = o.konaklama();
        const qint64 diger = o.konaklama(QStringLiteral("102"));
        kp::ui::ScriptedMessages m;
        // Item names are unique per stay regardless of letter case, so KAHVALTI and internet are
        // refused with GelirTekrarMesaji. An empty name is refused without a message, which is why
        // only two messages appear. The same name on another stay is accepted. ORTAKTOP becomes 20
        // + 15 = 35.
        QVERIFY(GelirEkle(*o.dm, k, QStringLiteral("Kahvaltı"), P("20")));
        QVERIFY(GelirEkle(*o.dm, k, QStringLiteral("İnternet"), P("15")));
        QVERIFY(!GelirEkle(*o.dm, k, QStringLiteral("KAHVALTI"), P("20")));
        QVERIFY(!GelirEkle(*o.dm, k, QStringLiteral("internet"), P("20")));
        QVERIFY(!GelirEkle(*o.dm, k, QString(), Para()));
        QVERIFY(GelirEkle(*o.dm, diger, QStringLiteral("Kahvaltı"), P("20")));
        QCOMPARE(m.texts(), (QStringList{GelirTekrarMesaji, GelirTekrarMesaji}));
        QCOMPARE(OrtakTopHesapla(*o.dm, k), P("35"));
        QCOMPARE(o.para(QStringLiteral("SELECT ORTAKTOP FROM REZERVAS WHERE ID = :I"), {{QStringLiteral("I"), k}}), P("35"));
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT KULLANICI FROM GELIRSATIS WHERE RFNO = :I"), {{QStringLiteral("I"), diger}}).toString(),
                 QStringLiteral("resepsiyon"));
    }
};

QTEST_MAIN(tst_FolyoIslem)
#include "tst_folyoislem.moc"
