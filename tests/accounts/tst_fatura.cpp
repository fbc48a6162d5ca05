// Invoice records: line and total computations, the tax split, the name split, the per-person
// lines, the next number and the save with its checks, its single transaction and its guard
// against two saves of one number.
#include "tests/fixtures/testdb.h"
#include "tests/accounts/fatura_ortami.h"

#include "accounts/sayioku.h"
#include "platform/db/dberror.h"
#include "platform/ui/scripted_messages.h"

#include <QSqlQuery>
#include <QtTest/QTest>
#include <atomic>
#include <mutex>
#include <thread>

using kp::Para;

namespace {
Para tl(const char* s) { return *Para::parsePlain(QString::fromLatin1(s)); }
}

// Qt Test runs each private slot as a test case, and each slot ending in _data supplies the rows
// for the slot of the same name without that suffix. Slots that start with KP_REQUIRE_DB need a
// database, and each builds its data through a FaturaOrtami on it.
class tst_Fatura : public QObject {
    Q_OBJECT
private Q_SLOTS:

    // Worked row "1000 x3 dahil": 1000 / 1.12 = 892.8571 per unit, amount 3 × 892.8571 =
    // 2678.5713, VAT 10 % of the amount 267.8571, tax 2 % 53.5714, so the four-decimal total is
    // 2999.9998 and the stored one 3000.00. VAT and tax are taken from the line amount, not per
    // unit.
    void satirHesabi_data() {
        QTest::addColumn<bool>("dahil");
        QTest::addColumn<QStringList>("girdi");   // KDV%, Adet, Fiyat as typed, Trz%
        QTest::addColumn<QStringList>("sonuc");   // net price, VAT, tax, amount, 4-decimal and stored grand total
        QTest::newRow("118 dahil") << true << QStringList{"8", "1", "118", "2"}
                                   << QStringList{"107.2727", "8.5818", "2.1455", "107.2727", "118.0000", "118.00"};
        QTest::newRow("1000 x3 dahil") << true << QStringList{"10", "3", "1000", "2"}
                                       << QStringList{"892.8571", "267.8571", "53.5714", "2678.5713", "2999.9998", "3000.00"};
        // With the taxes excluded the typed price is already net: 2 × 100 = 200, VAT 20 % = 40,
        // and no tax at 0 %.
        QTest::newRow("100 x2 haric") << false << QStringList{"20", "2", "100", "0"}
                                      << QStringList{"100.0000", "40.0000", "0.0000", "200.0000", "240.0000", "240.00"};
        QTest::newRow("vergisiz dahil") << true << QStringList{"10", "1", "110", "0"}
                                        << QStringList{"100.0000", "10.0000", "0.0000", "100.0000", "110.0000", "110.00"};
        // the lines' figures at kuruş make 1.570,49: the VAT takes the kuruş (kurusFarki)
        QTest::newRow("1570,50 dahil") << true << QStringList{"10", "1", "1570.50", "2"}
                                       << QStringList{"1402.2321", "140.2232", "28.0446", "1402.2321", "1570.4999", "1570.50"};
    }
    // Prices one line with SatirHesapla, then totals that single line, so the totals rows show how
    // a line's four-decimal figures become the kuruş header.
    void satirHesabi() {
        QFETCH(bool, dahil);
        QFETCH(QStringList, girdi);
        QFETCH(QStringList, sonuc);
        // qPrintable gives a pointer into a temporary, which lives until the end of this full
        // expression, long enough for satir to read it.
        FaturaSatiri s = FaturaOrtami::satir(QStringLiteral("x"), qPrintable(girdi[0]), qPrintable(girdi[1]),
                                             qPrintable(girdi[2]), qPrintable(girdi[3]));
        SatirHesapla(s, dahil);
        QCOMPARE(s.fiyat.toSql(4), sonuc[0]);
        QCOMPARE(s.kdvTutar.toSql(4), sonuc[1]);
        QCOMPARE(s.trzTutar.toSql(4), sonuc[2]);
        QCOMPARE(s.tutar.toSql(4), sonuc[3]);
        // Totals with the same included or excluded mode that priced the line.
        const FaturaToplamlari t = ToplamHesapla({s}, dahil);
        QCOMPARE(t.genel.toSql(4), sonuc[4]);
        // stored: the four-decimal grand total rounded once to kuruş
        QCOMPARE(t.genelK.toSql(2), sonuc[5]);
        // the stored header adds up to the kuruş
        QCOMPARE(t.netK + t.kdvK + t.trzmK, t.genelK);
    }

    // Only lines marked isaretli enter the totals. Unmarking b leaves a as the only counted line,
    // so the figures match the "1000 x3 dahil" row: 2678.57 + 267.86 + 53.57 = 3000.00.
    void toplamSadeceIsaretliler() {
        FaturaSatiri a = FaturaOrtami::satir(QStringLiteral("a"), "10", "3", "1000", "2");
        FaturaSatiri b = FaturaOrtami::satir(QStringLiteral("b"), "10", "1", "500");
        SatirHesapla(a, true);
        SatirHesapla(b, true);
        // The price of b stays set. Only the flag keeps its 500 out of the totals.
        b.isaretli = false;
        const FaturaToplamlari t = ToplamHesapla({a, b}, true);
        QCOMPARE(t.net, tl("2678.5713"));
        QCOMPARE(t.netK, tl("2678.57"));
        QCOMPARE(t.kdvK, tl("267.86"));
        QCOMPARE(t.trzmK, tl("53.57"));
        QCOMPARE(t.genelK, tl("3000.00"));
    }

    // Where the kuruş of rounding goes: the lines' amounts at kuruş make the net, the grand total
    // is the amount the lines were priced from, and each line's own kuruş (its gross at kuruş
    // against its figures at kuruş) stays on that line's VAT, or on its accommodation tax without
    // VAT. A kuruş left between the lines' grosses and the invoice's (a quantity or price below a
    // kuruş) goes to the VAT of the rate with the largest VAT, on its line with the largest VAT.
    // The lines then add up to the header.
    void kurusFarki_data() {
        QTest::addColumn<bool>("dahil");
        QTest::addColumn<QList<QStringList>>("satirlar");   // KDV%, Adet, Fiyat as typed, Trz%
        // The kuruş column is the grand total at kuruş minus what the lines' figures at kuruş add
        // up to, so it can be negative.
        QTest::addColumn<QStringList>("sonuc");             // net, VAT per rate ("oran=tutar"), tax, grand total, kuruş,
                                                            // the lines that carry it ("1 kdv", "1 trz"),
                                                            // each line's VAT as stored, at kuruş
        QTest::newRow("tek oran") << true << QList<QStringList>{{"10", "1", "1570.50", "2"}}
                                  << QStringList{"1402.23", "10=140.23", "28.04", "1570.50", "0.01", "0 kdv", "140.23"};
        QTest::newRow("en buyuk kdv") << true << QList<QStringList>{{"10", "1", "1570.50", "2"}, {"20", "1", "59.99", "0"}}
                                      << QStringList{"1452.22", "10=140.23 20=10.00", "28.04", "1630.49", "0.01", "0 kdv",
                                                     "140.23 10.00"};
        QTest::newRow("en buyuk satir") << true << QList<QStringList>{{"10", "1", "10", "2"}, {"10", "1", "1570.50", "2"}}
                                        << QStringList{"1411.16", "10=141.12", "28.22", "1580.50", "0.01", "1 kdv",
                                                       "0.89 140.23"};
        QTest::newRow("kdv yok, vergi alir") << true << QList<QStringList>{{"0", "1", "103.15", "2"}, {"0", "2", "103.15", "2"}}
                                             << QStringList{"303.39", "", "6.06", "309.45", "-0.01", "1 trz", "0.00 0.00"};
        QTest::newRow("fark yok") << true << QList<QStringList>{{"10", "3", "1000", "2"}}
                                  << QStringList{"2678.57", "10=267.86", "53.57", "3000.00", "0.00", "", "267.86"};
        // With the taxes excluded the header is built from the lines' figures, so no kuruş arises.
        // 33.333 gives 33.33 + 3.33 + 0.67, and the rates come out in ascending order while the
        // line VATs follow line order.
        QTest::newRow("haric") << false << QList<QStringList>{{"20", "2", "100", "0"}, {"10", "1", "33.333", "2"}}
                               << QStringList{"233.33", "10=3.33 20=40.00", "0.67", "277.33", "0.00", "", "40.00 3.33"};
        // A room at 10 % with 2 % tax (2.232,14 + 223,21 + 44,64 = 2.499,99) beside a restaurant
        // line at 20 % that adds up by itself: the room's VAT takes the room's kuruş.
        const QStringList oda{"10", "1", "2500", "2"}, restoran{"20", "1", "1950", "0"}, minibar{"20", "1", "120", "0"};
        QTest::newRow("oda ve restoran") << true << QList<QStringList>{oda, restoran}
                                         << QStringList{"3857.14", "10=223.22 20=325.00", "44.64", "4450.00", "0.01", "0 kdv",
                                                        "223.22 325.00"};
        QTest::newRow("oda, restoran, minibar") << true << QList<QStringList>{oda, restoran, minibar}
                                                << QStringList{"3957.14", "10=223.22 20=345.00", "44.64", "4570.00", "0.01",
                                                               "0 kdv", "223.22 325.00 20.00"};
        // Three identical rooms each miss their own gross by a kuruş, so each VAT takes one and
        // the invoice's difference is 0.03.
        QTest::newRow("uc oda") << true << QList<QStringList>{oda, oda, oda}
                                << QStringList{"6696.42", "10=669.66", "133.92", "7500.00", "0.03", "0 kdv, 1 kdv, 2 kdv",
                                               "223.22 223.22 223.22"};
        // Each line's gross 1,5 × 33,33 = 49,995 is 50,00 at kuruş and each line's figures make
        // 49,99: each VAT takes its line's kuruş; the invoice's 99,99 then gives one back from
        // the VAT of the larger rate.
        QTest::newRow("kurus alti adet") << true << QList<QStringList>{{"10", "1.5", "33.33", "2"}, {"20", "1.5", "33.33", "0"}}
                                         << QStringList{"86.30", "10=4.47 20=8.33", "0.89", "99.99", "0.01", "0 kdv", "4.47 8.33"};
    }
    // Checks the totals, then the lines that carry a kuruş, then the lines after
    // YuvarlamaFarkiniIsle has written the differences into them. The stored lines must rebuild
    // each rate's VAT and the tax exactly.
    void kurusFarki() {
        QFETCH(bool, dahil);
        QFETCH(QList<QStringList>, satirlar);
        QFETCH(QStringList, sonuc);
        QVector<FaturaSatiri> v;
        for (const QStringList& g : satirlar) {
            v << FaturaOrtami::satir(QStringLiteral("x"), qPrintable(g[0]), qPrintable(g[1]), qPrintable(g[2]), qPrintable(g[3]));
            // Each line is priced in place right after it is appended, before the next line is
            // read.
            SatirHesapla(v.last(), dahil);
        }
        const FaturaToplamlari t = ToplamHesapla(v, dahil);
        QStringList oranlar;
        // The rates print in the order kdvOranK iterates, which the expected strings give as
        // ascending rate.
        for (const auto& [oran, tutar] : t.kdvOranK)
            oranlar << FaturaHucreMetni(oran) + QLatin1Char('=') + tutar.toSql(2);
        QCOMPARE(t.netK.toSql(2), sonuc[0]);
        QCOMPARE(oranlar.join(QLatin1Char(' ')), sonuc[1]);
        QCOMPARE(t.trzmK.toSql(2), sonuc[2]);
        QCOMPARE(t.genelK.toSql(2), sonuc[3]);
        QCOMPARE(t.yuvarlamaFarki.toSql(2), sonuc[4]);
        QCOMPARE(t.netK + t.kdvK + t.trzmK, t.genelK);
        Para kdv;
        for (const auto& [oran, tutar] : t.kdvOranK)
            kdv += tutar;
        QCOMPARE(kdv, t.kdvK);
        QStringList tasiyanlar;
        // value(i) gives a default Para for a line without an entry, and that counts here as
        // carrying no kuruş.
        for (int i = 0; i < v.size(); ++i) {
            if (!t.satirKdvFarki.value(i).isZero())
                tasiyanlar << QString::number(i) + QStringLiteral(" kdv");
            if (!t.satirTrzFarki.value(i).isZero())
                tasiyanlar << QString::number(i) + QStringLiteral(" trz");
        }
        QCOMPARE(tasiyanlar.join(QStringLiteral(", ")), sonuc[5]);
        // the lines as stored: each rate's VAT and the tax are the sums of their lines at kuruş
        YuvarlamaFarkiniIsle(v, t);
        // Zero-rate lines are left out here as in kdvOranK, which is why the "kdv yok" row expects
        // an empty rate list.
        std::map<Para, Para> satirOranlari;
        Para satirVergisi, satirBrutlari;
        QStringList satirKdvleri;
        int toplamaUymayan = 0;   // lines whose figures at kuruş miss their own gross at kuruş
        for (int i = 0; i < v.size(); ++i) {
            const FaturaSatiri& s = v[i];
            if (!s.kdvOran.isZero())
                satirOranlari[s.kdvOran.rounded(2)] += s.kdvTutar.rounded(2);
            satirVergisi += s.trzTutar.rounded(2);
            satirKdvleri << s.kdvTutar.rounded(2).toSql(2);
            // a line's VAT stays within a kuruş of its own net × rate
            const Para oranla = s.tutar.rounded(2).mulDiv(s.kdvOran, Para::fromInt(1), 100);
            const Para sapma = s.kdvTutar.rounded(2) - oranla;
            QVERIFY2(sapma <= tl("0.01") && sapma >= tl("-0.01"), qPrintable(QString::number(i)));
            // Quantity × gross at four decimals, then kuruş. For "kurus alti adet", 1.5 × 33.33 =
            // 49.9950, which becomes 50.00.
            const Para brut = s.adet.mul(s.brut, 4, Para::Rounding::HalfEven).rounded(2);
            satirBrutlari += brut;
            // The comparison's bool adds as 0 or 1, counting the lines that do not add up.
            toplamaUymayan += brut != s.tutar.rounded(2) + s.kdvTutar.rounded(2) + s.trzTutar.rounded(2);
        }
        QVERIFY(satirOranlari == t.kdvOranK);
        QCOMPARE(satirVergisi, t.trzmK);
        QCOMPARE(satirKdvleri.join(QLatin1Char(' ')), sonuc[6]);
        // with the taxes included every line adds up to its own gross, but for the one that takes
        // a kuruş left between the lines' grosses and the invoice's
        if (dahil)
            QCOMPARE(toplamaUymayan, satirBrutlari == t.genelK ? 0 : 1);
    }

    // FaturaAyrimi splits a gross amount by a department's VAT and tax rates. Row "100 kdv10
    // trz2": 100 / 1.12 = 89.2857 net, 8.9286 VAT and 1.7857 tax, which add to 100.0000.
    void vergiAyrimi_data() {
        QTest::addColumn<QString>("brut");
        QTest::addColumn<int>("kdv");
        QTest::addColumn<int>("y1d");
        QTest::addColumn<QStringList>("sonuc");   // net, VAT, tax
        QTest::newRow("1180 kdv18") << "1180" << 18 << 0 << QStringList{"1000.0000", "180.0000", "0.0000"};
        QTest::newRow("100 kdv10 trz2") << "100" << 10 << 2 << QStringList{"89.2857", "8.9286", "1.7857"};
        QTest::newRow("borc -118") << "-118" << 18 << 0 << QStringList{"100.0000", "18.0000", "0.0000"};
        QTest::newRow("alacak 118") << "118" << 18 << 0 << QStringList{"100.0000", "18.0000", "0.0000"};
        QTest::newRow("oran yok") << "250" << 0 << 0 << QStringList{"250.0000", "0.0000", "0.0000"};
    }
    // The rates are whole percents in DepartmanOrani: kdv is the VAT and y1d the accommodation tax
    // rate, which the split returns as trzmOran.
    void vergiAyrimi() {
        QFETCH(QString, brut);
        QFETCH(int, kdv);
        QFETCH(int, y1d);
        QFETCH(QStringList, sonuc);
        DepartmanOrani o;
        o.kdv = Para::fromInt(kdv);
        o.y1d = Para::fromInt(y1d);
        const VergiAyrimi a = FaturaAyrimi(*Para::parsePlain(brut), o);
        QVERIFY(a.brut >= Para());
        QCOMPARE(a.net.toSql(4), sonuc[0]);
        QCOMPARE(a.kdv.toSql(4), sonuc[1]);
        QCOMPARE(a.trzm.toSql(4), sonuc[2]);
        QCOMPARE(a.trzmOran, Para::fromInt(y1d));
    }

    // FaturaIsimBol splits at the last space. The given name keeps that space and the surname is
    // what follows it, so a name without a space is all surname and a trailing space leaves the
    // surname empty.
    void isimBol_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("adi");
        QTest::addColumn<QString>("soyadi");
        QTest::newRow("iki kelime") << "Ahmet Kaya" << "Ahmet " << "Kaya";
        QTest::newRow("uc kelime") << "Ali Rıza Şen" << "Ali Rıza " << "Şen";
        QTest::newRow("boslu yok") << "Madonna" << "" << "Madonna";
        QTest::newRow("sonda bosluk") << "Ayşe Gül " << "Ayşe Gül " << "";
        QTest::newRow("bos") << "" << "" << "";
    }
    void isimBol() {
        QFETCH(QString, ad);
        QFETCH(QString, adi);
        QFETCH(QString, soyadi);
        const AdSoyad s = FaturaIsimBol(ad);
        QCOMPARE(s.adi, adi);
        QCOMPARE(s.soyadi, soyadi);
    }

    // One reservation and its companions in BERABER, linked by RFNO, give one line per person,
    // with the guest first. Department "01" rates turn the nightly 112 into 100 net + 10 VAT + 2
    // tax per night.
    void kisiSatirlari() {
        KP_REQUIRE_DB(db);
        FaturaOrtami o(db);
        auto& c = db.conn();
        const qint64 id = c.insertReturningId(QStringLiteral(
            "INSERT INTO REZERVAS (ADSOYADI, UYE, ODANO, RGTAR, RCITAR, GECE, ODAUCTL, DURUM) "
            "VALUES ('Ahmet Kaya', 'YETİŞKİN', '101', :G, :C, 2, 112, 'C') RETURNING ID"),
            {{QStringLiteral("G"), QDate(2025, 6, 13)}, {QStringLiteral("C"), QDate(2025, 6, 15)}});
        for (int i = 0; i < 2; ++i)   // two companions alike in every column: both are invoiced
            c.exec(QStringLiteral("INSERT INTO BERABER (RFNO, ADSOYADI, UYE, ODANO, RGTAR, RCITAR, GECE, ODAUCTL, DURUM) "
                                  "VALUES (:R, 'Çocuk', 'ÇOCUK', '101', :G, :C, 2, 56, 'C')"),
                   {{QStringLiteral("R"), id}, {QStringLiteral("G"), QDate(2025, 6, 13)}, {QStringLiteral("C"), QDate(2025, 6, 15)}});
        // The rates are read from the database for department "01" and handed to KisiSatirlari
        // with the reservation id.
        const QVector<FaturaSatiri> s = KisiSatirlari(c, id, DepartmanOranlari(c, QStringLiteral("01")));
        QCOMPARE(s.size(), 3);
        QCOMPARE(s[0].aciklama, QStringLiteral("Ahmet Kaya 13.06.2025/15.06.2025 OdaNo:101 /YETİŞKİN"));
        QCOMPARE(s[0].adet, Para::fromInt(2));
        // The guest's 2 nights: 2 × 100 = 200 net, 20 VAT and 4 tax. Each companion at 56 a night
        // gives 50 net.
        QCOMPARE(s[0].fiyat, tl("100"));       // 112 * 100 / 112
        QCOMPARE(s[0].kdvTutar, tl("20"));
        QCOMPARE(s[0].trzTutar, tl("4"));
        QCOMPARE(s[0].tutar, tl("200"));
        QCOMPARE(s[1].fiyat, tl("50"));
        // The identical companions keep separate lines with the same description, so neither is
        // merged away.
        QCOMPARE(s[2].aciklama, s[1].aciklama);
        // 2 × 112 + 2 × 56 + 2 × 56 = 448.00.
        QCOMPARE(ToplamHesapla(s, true).genelK, tl("448.00"));
    }

    // A number is a three-letter series, a four-digit year and a nine-digit counter. The next one
    // adds one to the last number of the same series, and the "dokuz dokuz" row shows the carry
    // running into the year digits.
    void sonrakiNumara_data() {
        QTest::addColumn<QString>("son");
        QTest::addColumn<QString>("sonraki");
        QTest::newRow("yok") << "" << "EAF2025000000001";
        QTest::newRow("09") << "EAF2025000000009" << "EAF2025000000010";
        QTest::newRow("199") << "EAF2025000000199" << "EAF2025000000200";
        QTest::newRow("dokuz dokuz") << "EAF2025999999999" << "EAF2026000000000";
    }
    void sonrakiNumara() {
        QFETCH(QString, son);
        QFETCH(QString, sonraki);
        KP_REQUIRE_DB(db);
        FaturaOrtami o(db);
        // With no earlier number of this kind, SonrakiFaturaNo starts the counter at 1.
        if (!son.isEmpty())
            db.conn().exec(QStringLiteral("INSERT INTO EFATURA (FaturaNo, EFatura) VALUES (:N, 0)"),
                           {{QStringLiteral("N"), son}});
        // another kind's newer invoice does not count
        db.conn().exec(QStringLiteral("INSERT INTO EFATURA (FaturaNo, EFatura) VALUES ('EFS2025000000500', 1)"));
        // Kind 0 follows the EAF numbers and kind 1 the EFS numbers, which the row with EFatura =
        // 1 gives. The EFS row's larger counter leaves the EAF sequence alone.
        QCOMPARE(SonrakiFaturaNo(0), sonraki);
        QCOMPARE(SonrakiFaturaNo(1), QStringLiteral("EFS2025000000501"));
        // Only the carried-over number leaves 2025, and saving under it is refused for its year.
        if (sonraki.mid(3, 4) != QLatin1String("2025")) {   // the year check refuses it
            FaturaBasligi b = FaturaOrtami::baslik(sonraki);
            QCOMPARE(o.kaydet(b, {FaturaOrtami::satir("Oda", "10", "1", "112")}).mesaj, FaturaMesaj::YilFarkli);
        }
    }

    // Each row names one change to a valid header and its single line, the message the save must
    // return and the field it puts the focus on. An empty message means the save must be accepted.
    void kontroller_data() {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("odak");
        QTest::newRow("vkn 11") << "vkn11" << FaturaMesaj::Vkn11 << "txtAliciVKN";
        QTest::newRow("ikisi") << "ikisi" << FaturaMesaj::IkisiBirden << "";
        QTest::newRow("hicbiri") << "hicbiri" << FaturaMesaj::IkisiBos << "";
        QTest::newRow("tip") << "tip" << FaturaMesaj::MukellefTipi << "";
        QTest::newRow("ad bos") << "adbos" << FaturaMesaj::AdSoyadBos << "TXTAdi";
        QTest::newRow("ad kisa") << "adkisa" << FaturaMesaj::AdKisa << "TXTAdi";
        QTest::newRow("soyad kisa") << "soyadkisa" << FaturaMesaj::SoyadKisa << "TXTSoyadi";
        // Both faults are reported together: their messages are joined in one text.
        QTest::newRow("no ve tutar") << "nosifir" << FaturaMesaj::NoGirin + FaturaMesaj::TutarSifir << "";
        QTest::newRow("satir yok") << "satiryok" << FaturaMesaj::TutarSifir << "";
        // A line with a price but no description is refused, and the message counts lines from 1.
        QTest::newRow("aciklamasiz fiyatli") << "aciklamasiz" << FaturaMesaj::SatirYazilmaz(2) << "";
        // Twenty-one lines are accepted, and a priced 22nd line is refused by its number.
        QTest::newRow("22. satir") << "satir22" << FaturaMesaj::SatirYazilmaz(22) << "";
        QTest::newRow("seri e-arsiv") << "seri0" << FaturaMesaj::SeriFarkli << "";
        QTest::newRow("seri e-fatura") << "seri1" << FaturaMesaj::SeriFarkli << "";
        QTest::newRow("kullanilmis") << "kullanilmis" << FaturaMesaj::NoKullanilmis << "";
        QTest::newRow("yil") << "yil" << FaturaMesaj::YilFarkli << "";
        QTest::newRow("e-fatura kabul") << "efatura" << "" << "";
        QTest::newRow("sifir fiyatli aciklamasiz kabul") << "bossatir" << "" << "";
    }
    // EAF2025000000050 is stored first so that the "kullanilmis" row finds its number taken. The
    // count of EFATURA rows before and after shows that a refused save writes nothing.
    void kontroller() {
        QFETCH(QString, durum);
        QFETCH(QString, mesaj);
        QFETCH(QString, odak);
        KP_REQUIRE_DB(db);
        FaturaOrtami o(db);
        db.conn().exec(QStringLiteral("INSERT INTO EFATURA (FaturaNo, EFatura) VALUES ('EAF2025000000050', 0)"));
        FaturaBasligi b = FaturaOrtami::baslik();
        QVector<FaturaSatiri> s{FaturaOrtami::satir(QStringLiteral("Oda"), "10", "1", "112", "2")};
        if (durum == "vkn11") { b.AliciVKN = "12345678901"; b.TcKimlikNo.clear(); }
        if (durum == "ikisi") b.AliciVKN = "1234567890";
        if (durum == "hicbiri") b.TcKimlikNo.clear();
        // "2" is neither taxpayer type the save accepts.
        if (durum == "tip") b.EFatura = "2";
        if (durum == "adbos") b.Soyadi.clear();
        if (durum == "adkisa") b.Adi = "Al";
        if (durum == "soyadkisa") b.Soyadi = "K";
        // Clearing the number and zeroing the only line's price makes the number check and the
        // amount check fail at once.
        if (durum == "nosifir") { b.FaturaNo.clear(); s[0].brut = Para(); }
        if (durum == "satiryok") s.clear();
        if (durum == "aciklamasiz") s << FaturaOrtami::satir(QString(), "10", "1", "50");
        if (durum == "bossatir") s << FaturaOrtami::satir(QString(), "10", "1", "0");
        if (durum == "satir22") {
            while (s.size() < 21) s << FaturaOrtami::satir("Oda", "10", "1", "0");
            s << FaturaOrtami::satir("Ek", "10", "1", "10");
        }
        // An EFS number on an e-archive invoice, and in the next row an e-invoice under the
        // default EAF number, both break the series check.
        if (durum == "seri0") b.FaturaNo = "EFS2025000000001";
        if (durum == "seri1") b.EFatura = "1";
        if (durum == "kullanilmis") b.FaturaNo = "EAF2025000000050";
        if (durum == "yil") b.FaturaNo = "EAF2024000000001";
        // An e-invoice passes with a ten-digit tax number, no identity number, a title and an EFS
        // number.
        if (durum == "efatura") { b.EFatura = "1"; b.FaturaNo = "EFS2025000000001"; b.TcKimlikNo.clear(); b.AliciVKN = "1234567890"; b.Unvan = "Kestane A.Ş."; }
        const int once = o.say("EFATURA");
        const FaturaKayitSonucu r = o.kaydet(b, s);
        QCOMPARE(r.mesaj, mesaj);
        QCOMPARE(r.odak, odak);
        QCOMPARE(r.kaydedildi, mesaj.isEmpty());
        // duzKutu is set only when both or neither of the tax number and the identity number are
        // given.
        QCOMPARE(r.duzKutu, durum == "ikisi" || durum == "hicbiri");
        QCOMPARE(o.say("EFATURA"), once + (mesaj.isEmpty() ? 1 : 0));
    }

    // With no title in the header, the stored Unvan is built from the name fields. The expected
    // text has two spaces between its parts.
    void unvanAdSoyaddan() {
        KP_REQUIRE_DB(db);
        FaturaOrtami o(db);
        const FaturaKayitSonucu r = o.kaydet(FaturaOrtami::baslik(), {FaturaOrtami::satir("Oda", "10", "1", "112", "2")});
        QVERIFY(r.kaydedildi);
        QCOMPARE(db.conn().scalar("SELECT Unvan FROM EFATURA WHERE ID = :I", {{"I", r.id}}).toString(),
                 QStringLiteral("Ahmet  Kaya"));
    }

    void ucretKontrolu() {
        KP_REQUIRE_DB(db);
        FaturaOrtami o(db);
        // The setting's key is used exactly as the code names it. With it on, an invoice is
        // compared against the folio's charges.
        o.dm->AyarYaz("HOTEL", "FaturaUcretKotrolEt", "1");
        // A 118.00 charge on folio 7, department '50', is the amount the invoice must match.
        db.conn().exec("INSERT INTO FOLYOISL (FOLYONO, TARIH, DEPT, BORC) VALUES (7, :T, '50', 118.00)",
                       {{"T", QDate(2025, 6, 15)}});
        // 100 against 118 received: refused
        QCOMPARE(o.kaydet(FaturaOrtami::baslik(), {FaturaOrtami::satir("Oda", "18", "1", "100")}).mesaj,
                 FaturaMesaj::TutarHatali);
        // compared at kuruş: the stored total of 117.9999-ish lines is 118.00
        FaturaSatiri s = FaturaOrtami::satir("Oda", "18", "3", "39.3333", "0");   // 117.9999, stored 118.00
        // 3 × 39.3333 = 117.9999 gives a stored total of 118.00, and the comparison uses that
        // stored total.
        QVERIFY(o.kaydet(FaturaOrtami::baslik(), {s}).kaydedildi);
        // Each accepted save here gets its own number, so the used-number check does not refuse
        // it.
        QVERIFY(o.kaydet(FaturaOrtami::baslik("EAF2025000000002"), {FaturaOrtami::satir("Oda", "18", "1", "118")}).kaydedildi);
        // an account invoice is not checked against a folio
        FaturaBasligi c = FaturaOrtami::baslik("EAF2025000000003");
        // AYIR "C" with an MKODU makes this an account invoice, so 50 against the folio's 118 is
        // still accepted.
        c.AYIR = "C";
        c.MKODU = "ACENTA1";
        QVERIFY(o.kaydet(c, {FaturaOrtami::satir("Oda", "18", "1", "50")}).kaydedildi);
    }

    // Five lines at five rates. The header must equal the sums of its lines at kuruş, its grand
    // total must be their sum, and each known rate's VAT goes to its own column.
    void kayitBaslikSatirlarTutar() {
        KP_REQUIRE_DB(db);
        FaturaOrtami o(db);
        QVector<FaturaSatiri> s{FaturaOrtami::satir("Oda", "10", "3", "1000", "2"),
                                FaturaOrtami::satir("Minibar", "20", "2", "100", "0"),
                                FaturaOrtami::satir("Kahvaltı", "8", "1", "54"),
                                FaturaOrtami::satir("Spa", "18", "1", "118"),
                                FaturaOrtami::satir("Kitap", "5", "1", "105")};
        const FaturaKayitSonucu r = o.kaydet(FaturaOrtami::baslik(), s);
        QVERIFY2(r.kaydedildi, qPrintable(r.mesaj));
        auto& c = db.conn();
        QSqlQuery h = c.select("SELECT Toplam, KDVTutar, TRZMTUTAR, GenelToplam, VergilerDahilToplam, YaziylaTutar, "
                               "KDV1Tutar, KDV8Tutar, KDV18Tutar, KDV0Tutar, KDV10Tutar, KDV20Tutar, FaturaNo, WebSite, FOLYONO "
                               "FROM EFATURA WHERE ID = :I", {{"I", r.id}});
        QVERIFY(h.next());
        QSqlQuery l = c.select("SELECT SUM(Tutar), SUM(KDVTutar), SUM(TRZMTUTAR), COUNT(*), MIN(FATURANO), MIN(FaturaId) "
                               "FROM EFATURAICI WHERE FaturaId = :I", {{"I", QString::number(r.id)}});
        QVERIFY(l.next());
        QCOMPARE(l.value(3).toInt(), 5);
        // The lines keep four decimals, so their sums are rounded to kuruş before they are
        // compared with the header.
        QCOMPARE(Para::fromVariant(h.value(0)), Para::fromVariant(l.value(0)).rounded(2));
        QCOMPARE(Para::fromVariant(h.value(1)), Para::fromVariant(l.value(1)).rounded(2));
        QCOMPARE(Para::fromVariant(h.value(2)), Para::fromVariant(l.value(2)).rounded(2));
        const Para genel = Para::fromVariant(h.value(3));
        QCOMPARE(genel, Para::fromVariant(h.value(0)) + Para::fromVariant(h.value(1)) + Para::fromVariant(h.value(2)));
        QCOMPARE(Para::fromVariant(h.value(4)), genel);
        QCOMPARE(h.value(5).toString(), YaziylaTutarBul(genel));
        // Net 2678.57 + 166.67 + 50 + 100 + 100, VAT 267.86 + 33.33 + 4 + 18 + 5, and the tax of
        // the room.
        QCOMPARE(genel, tl("3477.00"));   // 3095.24 + 328.19 + 53.57
        QCOMPARE(Para::fromVariant(h.value(6)), Para());
        // Breakfast: 54 / 1.08 = 50 net, so 4.00 VAT.
        QCOMPARE(Para::fromVariant(h.value(7)), tl("4.00"));
        QCOMPARE(Para::fromVariant(h.value(8)), tl("18.00"));
        QCOMPARE(Para::fromVariant(h.value(9)), Para());
        QCOMPARE(Para::fromVariant(h.value(10)), tl("267.86"));
        // The minibar gives 200 / 1.2 = 166.6667 net and 33.3333 VAT. The book's 5 from rate 5 has
        // no column of its own.
        QCOMPARE(Para::fromVariant(h.value(11)), tl("33.33"));   // rate 5 counts in KDVTutar only
        // Every line carries the header's invoice number.
        QCOMPARE(l.value(4).toString(), h.value(12).toString());
        // The WebSite and FOLYONO columns hold the KasaKontrolEt and FaturaYeniDurum values.
        QCOMPARE(h.value(13).toString(), KasaKontrolEt);
        QCOMPARE(h.value(14).toString(), FaturaYeniDurum);
        QSqlQuery a = c.select("SELECT SiraNo, URUNADI, Aciklama FROM EFATURAICI WHERE FaturaId = :I ORDER BY ID",
                               {{"I", QString::number(r.id)}});
        QVERIFY(a.next());
        QCOMPARE(a.value(0).toInt(), 1);
        // The first line's Aciklama states the room's accommodation tax at four decimals with a
        // decimal comma: 53,5714 from 2678.5713 × 2 %.
        QCOMPARE(a.value(2).toString(), QStringLiteral("KONAKLAMA VERGİSİ (% 2)= 53,5714 TL"));
    }

    // A trigger fails the insert of the second line. The save must throw, close its transaction
    // and leave neither the header nor the first line behind.
    void ikinciSatirdaHataHicbirSeyBirakmaz() {
        KP_REQUIRE_DB(db);
        FaturaOrtami o(db);
        auto& c = db.conn();
        // PostgreSQL needs a plpgsql function behind the trigger. The other branch uses SQLite's
        // RAISE(ABORT) inside the trigger body.
        if (db.isPostgres()) {
            c.exec("CREATE FUNCTION ikinci_satir() RETURNS trigger AS $$ BEGIN "
                   "IF NEW.SiraNo = 2 THEN RAISE EXCEPTION 'disk dolu'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
            c.exec("CREATE TRIGGER ikinci_satir BEFORE INSERT ON EFATURAICI FOR EACH ROW EXECUTE FUNCTION ikinci_satir()");
        } else {
            c.exec("CREATE TRIGGER ikinci_satir BEFORE INSERT ON EFATURAICI WHEN NEW.SiraNo = 2 "
                   "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END");
        }
        QVERIFY_THROWS_EXCEPTION(kp::db::DbError,
            o.kaydet(FaturaOrtami::baslik(), {FaturaOrtami::satir("Oda", "10", "1", "112"),
                                               FaturaOrtami::satir("Minibar", "10", "1", "11")}));
        // The failure must not leave the connection inside a transaction.
        QVERIFY(!c.inTransaction());
        QCOMPARE(o.say("EFATURA"), 0);
        QCOMPARE(o.say("EFATURAICI"), 0);
    }

    // Two threads, each with its own connection, save the same default number at the same time.
    // Exactly one is stored and the other is refused as already used.
    void ikiIstasyonBirNumara() {
        KP_REQUIRE_DB(db);
        if (!db.isPostgres())
            QSKIP("several workstations: PostgreSQL");
        FaturaOrtami o(db);
        // The settings are read once on the main thread and shared by both threads.
        const FaturaAyarlari ayar = FaturaAyarlariOku();
        std::mutex kilit;
        std::atomic<int> hazir{0};
        QStringList sonuclar;
        auto istasyon = [&] {
            std::unique_ptr<kp::db::Connection> c;
            {
                // Connections are opened one at a time under the mutex.
                std::lock_guard<std::mutex> g(kilit);
                c = db.newConnection();
            }
            ++hazir;
            // Each thread spins until both have a connection, so the two saves overlap.
            while (hazir < 2) {}
            FaturaBasligi b = FaturaOrtami::baslik();
            QString sonuc;
            try {
                const FaturaKayitSonucu r = FaturaKaydet(*c, b, {FaturaOrtami::satir("Oda", "10", "1", "112")},
                                                         true, ayar, "ayse");
                sonuc = r.kaydedildi ? QStringLiteral("kaydedildi") : r.mesaj;
            } catch (const std::exception& e) {
                sonuc = QString::fromUtf8(e.what());
            }
            // The result list is shared, so it is filled under the mutex, and the connection is
            // released there too.
            std::lock_guard<std::mutex> g(kilit);
            sonuclar << sonuc;
            c.reset();
        };
        std::thread t1(istasyon), t2(istasyon);
        t1.join();
        t2.join();
        // Sorting makes the comparison independent of which thread finished first.
        sonuclar.sort();
        QCOMPARE(sonuclar, (QStringList{QStringLiteral("kaydedildi"), FaturaMesaj::NoKullanilmis}));
        // One header and its single line, and nothing from the refused save.
        QCOMPARE(o.say("EFATURA"), 1);
        QCOMPARE(o.say("EFATURAICI"), 1);
    }
};

// Runs the tests without a GUI application. The moc include supplies the Q_OBJECT code for a class
// declared in this .cpp.
QTEST_GUILESS_MAIN(tst_Fatura)
#include "tst_fatura.moc"
