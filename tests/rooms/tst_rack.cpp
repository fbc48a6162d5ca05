// The room rack's build and its client-side rules: card fields and lines on a small hotel,
// the statements a build needs, styles, filters, the booking behind a line.
#include "tests/fixtures/testdb.h"
#include "tests/rooms/otel_fixture.h"

#include "platform/sys/paths.h"
#include "rooms/odadurum.h"
#include "rooms/rack.h"

#include <QtTest/QTest>

namespace {

// Finds a room's card by a linear scan; when no card has that number it returns a
// default-constructed static card, so a missing room shows up as failed field comparisons in the
// caller rather than an invalid reference.
const RackKarti& kart(const QVector<RackKarti>& l, const QString& oda) {
    for (const RackKarti& k : l)
        if (k.ODANO == oda)
            return k;
    static RackKarti yok;
    return yok;
}

// The small hotel of the scenario; returns the booking numbers by name.
QMap<QString, qint64> senaryo(OtelOrtami& o) {
    // All dates are taken relative to the fixture's current day, and the expected card lines in
    // the tests are built from the same offsets.
    const QDate t = o.bugun;
    QMap<QString, qint64> no;
    // Six plain rooms; 107 gets the extra "ARIZALI" argument, the state its card reports.
    for (const char* n : {"101", "102", "103", "104", "105", "106"})
        o.oda(QString::fromLatin1(n));
    o.oda(QStringLiteral("107"), QStringLiteral("ARIZALI"));
    // Books one guest and returns the booking number. The number is also stored in the map under
    // the guest's name, so a repeated name would replace the earlier entry. ayir defaults to the
    // string "0"; passing a null QVariant leaves it unset, as for the booking in 104.
    auto rez = [&](const QString& ad, const QString& oda, const QString& durum, QDate g, QDate c,
                   QVariant ayir = QStringLiteral("0")) {
        OtelOrtami::Rez r;
        r.ad = ad;
        r.oda = oda;
        r.durum = durum;
        r.giris = g;
        r.cikis = c;
        r.ayir = ayir;
        return no[ad] = o.rez(r);
    };
    rez(QStringLiteral("Ali Kalan"), QStringLiteral("101"), QStringLiteral("C"), t.addDays(-2), t.addDays(3));
    // The main guest in 102 leaves today. The companion added next shares the dates, so both lines
    // of 102 carry the leaving mark.
    const qint64 veli = rez(QStringLiteral("Veli Cikan"), QStringLiteral("102"), QStringLiteral("C"), t.addDays(-3), t);
    o.beraber(veli, QStringLiteral("Ayşe Eş"), QStringLiteral("102"), QStringLiteral("C"), t.addDays(-3), t);
    // The two arrivals in 103 differ only in ayir, "0" and then "1". The card expects the " R:"
    // mark for the first and the " R/" mark for the second.
    rez(QStringLiteral("Can Onaysiz"), QStringLiteral("103"), QStringLiteral("R"), t, t.addDays(2), QStringLiteral("0"));
    rez(QStringLiteral("Deniz Onayli"), QStringLiteral("103"), QStringLiteral("R"), t, t.addDays(2), QStringLiteral("1"));
    // A booking whose ayir is null, with a companion; its lines must look like an ayir "0"
    // booking.
    const qint64 emre = rez(QStringLiteral("Emre Web"), QStringLiteral("104"), QStringLiteral("R"), t, t.addDays(1), QVariant());
    o.beraber(emre, QStringLiteral("Eda Web"), QStringLiteral("104"), QStringLiteral("R"), t, t.addDays(1));
    // One main guest plus the six companions added below makes seven occupants, more than the
    // card's five lines.
    const qint64 aile = rez(QStringLiteral("Baba Kalabalik"), QStringLiteral("105"), QStringLiteral("C"), t.addDays(-1), t.addDays(1));
    for (int i = 1; i <= 6; ++i)
        o.beraber(aile, QStringLiteral("Cocuk %1").arg(i), QStringLiteral("105"), QStringLiteral("C"), t.addDays(-1), t.addDays(1));
    // Room 106 has only a future arrival and a past departure in state G; its card must come out
    // with no lines.
    rez(QStringLiteral("Yarin Gelen"), QStringLiteral("106"), QStringLiteral("R"), t.addDays(1), t.addDays(2));
    rez(QStringLiteral("Gitmis"), QStringLiteral("106"), QStringLiteral("G"), t.addDays(-5), t.addDays(-1));
    return no;
}

} // namespace

class tst_Rack : public QObject {
    Q_OBJECT
private Q_SLOTS:

    // Each case runs the same scenario with and without dates appended to the lines.
    void senaryoKartlari_data() {
        QTest::addColumn<bool>("tarihGoster");
        QTest::newRow("RackTarihGoster 1") << true;
        QTest::newRow("RackTarihGoster 0") << false;
    }
    void senaryoKartlari() {
        QFETCH(bool, tarihGoster);
        KP_REQUIRE_DB(db);
        OtelOrtami o(db);
        const auto no = senaryo(o);
        const QDate t = o.bugun;
        // One card per room: seven rooms give seven cards, whatever bookings exist.
        const auto l = RackOlustur(db.conn(), t, tarihGoster);
        QCOMPARE(l.size(), 7);
        // The suffix a line gets when dates are shown: a space, then arrival and departure as
        // dd.MM.yyyy joined by '-'. It is empty otherwise.
        auto tarih = [&](QDate g, QDate c) {
            return tarihGoster ? QStringLiteral(" %1-%2").arg(g.toString(QStringLiteral("dd.MM.yyyy")),
                                                            c.toString(QStringLiteral("dd.MM.yyyy")))
                               : QString();
        };
        // Booking number as text, the start of every line.
        auto sayi = [&](const char* ad) { return QString::number(no.value(QString::fromUtf8(ad))); };

        const RackKarti& k101 = kart(l, QStringLiteral("101"));
        QCOMPARE(k101.DURUM, QStringLiteral("DOLU"));
        QCOMPARE(k101.satirSayisi, 1);
        // A staying guest who is not leaving today has no mark: number, three spaces, name, then
        // the optional date suffix.
        QCOMPARE(k101.YATAK[0], sayi("Ali Kalan") + QStringLiteral("   Ali Kalan") + tarih(t.addDays(-2), t.addDays(3)));
        QCOMPARE(k101.ISIM[0], QStringLiteral("Ali Kalan"));
        QCOMPARE(k101.CIKIS, t.addDays(3));
        QCOMPARE(k101.TARIH, QStringLiteral("08.03.2026 13.03.2026"));
        QCOMPARE(k101.OTIPNO, QStringLiteral("STD"));
        QCOMPARE(k101.KIRLI, QStringLiteral("Temiz"));

        const RackKarti& k102 = kart(l, QStringLiteral("102"));
        QCOMPARE(k102.DURUM, QStringLiteral("DOLU"));   // full form: leaving today is still in
        // Leaving today adds " C/:" after the number. The companion's line starts with the main
        // booking's number, not its own; satirKaydi relies on this.
        QCOMPARE(k102.YATAK[0], sayi("Veli Cikan") + QStringLiteral(" C/:   Veli Cikan") + tarih(t.addDays(-3), t));
        QCOMPARE(k102.YATAK[1], sayi("Veli Cikan") + QStringLiteral(" C/:   Ayşe Eş") + tarih(t.addDays(-3), t));
        // The companion's line state records both that it is a companion and that it leaves today.
        QVERIFY(k102.satir[1].beraber && k102.satir[1].cikis);
        QCOMPARE(k102.ISIM[1], QStringLiteral("Ayşe Eş"));

        const RackKarti& k103 = kart(l, QStringLiteral("103"));
        // Two arrivals today still leave the room BOŞ, so reservations do not occupy a room on the
        // card.
        QCOMPARE(k103.DURUM, QStringLiteral("BOŞ"));
        QCOMPARE(k103.YATAK[0], sayi("Can Onaysiz") + QStringLiteral("  R:  Can Onaysiz") + tarih(t, t.addDays(2)));
        QCOMPARE(k103.YATAK[1], sayi("Deniz Onayli") + QStringLiteral("   R/ Deniz Onayli") + tarih(t, t.addDays(2)));

        const RackKarti& k104 = kart(l, QStringLiteral("104"));
        // A null ayir gets the same " R:" mark as ayir "0", on the main line and on the
        // companion's line alike.
        QCOMPARE(k104.YATAK[0], sayi("Emre Web") + QStringLiteral("  R:  Emre Web") + tarih(t, t.addDays(1)));
        QCOMPARE(k104.YATAK[1], sayi("Emre Web") + QStringLiteral("  R:  Eda Web") + tarih(t, t.addDays(1)));

        const RackKarti& k105 = kart(l, QStringLiteral("105"));
        // Seven occupants but only five lines. Names follow insertion order, so ISIM[4] is the
        // fourth companion.
        QCOMPARE(k105.satirSayisi, 5);
        QCOMPARE(k105.ISIM[0], QStringLiteral("Baba Kalabalik"));
        QCOMPARE(k105.ISIM[4], QStringLiteral("Cocuk 4"));
        QCOMPARE(k105.TARIH, QStringLiteral("09.03.2026 11.03.2026"));

        const RackKarti& k106 = kart(l, QStringLiteral("106"));
        // Neither the future arrival nor the past departure gives a line; the first line text
        // stays empty.
        QCOMPARE(k106.satirSayisi, 0);
        QCOMPARE(k106.YATAK[0], QString());
        QCOMPARE(k106.DURUM, QStringLiteral("BOŞ"));

        const RackKarti& k107 = kart(l, QStringLiteral("107"));
        QCOMPARE(k107.DURUM, QStringLiteral("ARIZALI"));
        // The out-of-order state maps to the ARIZA style for the room number.
        QCOMPARE(OdaNoStili(k107), RackStil::ARIZA);
        // A rebuild keeps it out of order.
        QCOMPARE(kart(RackOlustur(db.conn(), t, tarihGoster), QStringLiteral("107")).DURUM, QStringLiteral("ARIZALI"));
    }

    // The fourth line as the last one adds its guest type to TARIH.
    void dorduncuSatirTarihi() {
        KP_REQUIRE_DB(db);
        OtelOrtami o(db);
        o.oda(QStringLiteral("1"));
        OtelOrtami::Rez r;
        r.ad = QStringLiteral("A");
        r.oda = QStringLiteral("1");
        r.giris = o.bugun;
        r.cikis = o.bugun.addDays(1);
        r.uye = QStringLiteral("ACENTA");
        const qint64 id = o.rez(r);
        // Three companions plus the main guest make four occupants, so the fourth line is also the
        // last.
        for (int i = 0; i < 3; ++i)
            o.beraber(id, QStringLiteral("B%1").arg(i), QStringLiteral("1"), QStringLiteral("C"), o.bugun, o.bugun.addDays(1));
        const auto l = RackOlustur(db.conn(), o.bugun, true);
        QCOMPARE(l[0].satirSayisi, 4);
        // The appended word is "BIREYSEL", not the uye value "ACENTA" set above, so TARIH does not
        // copy uye.
        QCOMPARE(l[0].TARIH, QStringLiteral("10.03.2026 11.03.2026 BIREYSEL"));
    }

    // The build's statements do not grow with the rooms.
    void sabitSorguSayisi() {
        KP_REQUIRE_DB(db);
        OtelOrtami o(db);
        // Deletes all rooms and bookings, then creates n rooms, each with one staying guest.
        // Returns how many statements a single RackOlustur issued. Clearing first keeps the 5-room
        // run from adding rows to the 50-room run.
        auto olc = [&](int odaSayisi) {
            db.conn().exec(QStringLiteral("DELETE FROM ODAOZELLIK"));
            db.conn().exec(QStringLiteral("DELETE FROM REZERVAS"));
            for (int i = 1; i <= odaSayisi; ++i) {
                const QString n = QString::number(100 + i);
                o.oda(n);
                OtelOrtami::Rez r;
                r.ad = QStringLiteral("Misafir %1").arg(i);
                r.oda = n;
                r.giris = o.bugun.addDays(-1);
                r.cikis = o.bugun.addDays(1);
                o.rez(r);
            }
            const quint64 once = db.conn().statementCount();
            const auto l = RackOlustur(db.conn(), o.bugun, true);
            // QCOMPARE returns from the enclosing function when it fails, and olc returns a value.
            // The check therefore runs inside a void lambda that is called at once.
            [&] { QCOMPARE(l.size(), odaSayisi); }();
            return db.conn().statementCount() - once;
        };
        const quint64 bes = olc(5);
        // Equal counts for 5 and 50 rooms show that the work is not one query per room.
        QCOMPARE(olc(50), bes);
        // The transaction, the two updates of the occupancy rebuild and the two reads.
        QVERIFY2(bes <= 8, qPrintable(QString::number(bes)));
    }

    // ARIZA wins over occupancy and a note. A KIRLI value of "ARIZA" with DOLU also gives ARIZA.
    void stiller_data() {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("kirli");
        QTest::addColumn<QString>("odaNotu");
        QTest::addColumn<int>("odaStili");
        QTest::newRow("empty") << "BOŞ" << "Temiz" << "" << int(RackStil::Yok);
        QTest::newRow("occupied") << "DOLU" << "Temiz" << "" << int(RackStil::DOLU);
        QTest::newRow("occupied, note") << "DOLU" << "Temiz" << "VIP" << int(RackStil::DOLUNOT);
        QTest::newRow("out of order, occupied") << "ARIZALI" << "Temiz" << "VIP" << int(RackStil::ARIZA);
        QTest::newRow("ARIZA written elsewhere") << "DOLU" << "ARIZA" << "VIP" << int(RackStil::ARIZA);
    }
    void stiller() {
        QFETCH(QString, durum);
        QFETCH(QString, kirli);
        QFETCH(QString, odaNotu);
        QFETCH(int, odaStili);
        RackKarti k;
        k.DURUM = durum;
        k.KIRLI = kirli;
        k.ODANOTU[0] = odaNotu;
        QCOMPARE(int(OdaNoStili(k)), odaStili);
        // OdaTipiStili depends only on KIRLI being "Kirli". No row here has that value, so every
        // row expects Yok.
        QCOMPARE(OdaTipiStili(k), kirli == QLatin1String("Kirli") ? RackStil::KIRLI : RackStil::Yok);
    }

    void satirStilleri_data() {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QVariant>("ayir");
        QTest::addColumn<bool>("beraber");
        QTest::addColumn<bool>("cikisBugun");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<int>("stil");
        QTest::addColumn<bool>("mesajVar");
        // A null QVariant. Its toString() is an empty string, so the "web" row passes an empty
        // ayir.
        const QVariant bos;
        QTest::newRow("staying") << "C" << QVariant("0") << false << false << "" << int(RackStil::Yok) << false;
        QTest::newRow("unconfirmed") << "R" << QVariant("0") << false << false << "" << int(RackStil::REZ) << false;
        QTest::newRow("web, AYIR null") << "R" << bos << false << false << "" << int(RackStil::REZ) << false;
        QTest::newRow("confirmed") << "R" << QVariant("1") << false << false << "" << int(RackStil::BLOKAJ) << false;
        // A companion arriving is styled like any other unconfirmed arrival.
        QTest::newRow("companion arriving") << "R" << QVariant("0") << true << false << "" << int(RackStil::REZ) << false;
        // A departure today beats the reservation style of the same line.
        QTest::newRow("leaving over arriving") << "R" << QVariant("0") << false << true << "" << int(RackStil::CIK) << false;
        QTest::newRow("leaving, message") << "C" << QVariant("0") << false << true << "Taksi" << int(RackStil::CIK) << true;
    }
    void satirStilleri() {
        QFETCH(QString, durum);
        QFETCH(QVariant, ayir);
        QFETCH(bool, beraber);
        QFETCH(bool, cikisBugun);
        QFETCH(QString, mesaj);
        QFETCH(int, stil);
        QFETCH(bool, mesajVar);
        // A fixed day with no database. The line state and text are built directly, as RackOlustur
        // would build them.
        const QDate t(2026, 3, 10);
        RackKonuk g;
        g.no = 7;
        g.beraber = beraber;
        g.durum = durum;
        g.ayir = ayir.toString();
        g.adSoyadi = QStringLiteral("Ali");
        g.giris = t;
        g.cikis = cikisBugun ? t : t.addDays(1);
        RackKarti k;
        k.satirSayisi = 1;
        k.satir[0] = YatakDurumu(g, t);
        k.YATAK[0] = YatakSatiri(g, t, true);
        k.MESAJ[0] = mesaj;
        bool m = false;
        // Only the "leaving, message" row expects the message flag to be set.
        QCOMPARE(int(SatirStili(k, 0, &m)), stil);
        QCOMPARE(m, mesajVar);
    }

    // A name holding "R:" or "C/:" changes nothing: styles come from the line's state.
    void isimRenkDegistirmez() {
        const QDate t(2026, 3, 10);
        RackKonuk g;
        g.no = 9;
        g.durum = QStringLiteral("C");
        g.adSoyadi = QStringLiteral("MR: C/: R/ Smith");
        g.giris = t.addDays(-1);
        g.cikis = t.addDays(2);
        RackKarti k;
        k.satirSayisi = 1;
        k.satir[0] = YatakDurumu(g, t);
        k.YATAK[0] = YatakSatiri(g, t, false);
        // Without dates, the line is the number, three spaces and the name as given. A staying
        // guest adds no mark.
        QCOMPARE(k.YATAK[0], QStringLiteral("9   MR: C/: R/ Smith"));
        // The style is Yok although the text contains "R:", "C/:" and "R/". SatirStili goes by
        // satir[0], not by the line text.
        QCOMPARE(SatirStili(k, 0), RackStil::Yok);
    }

    void filtreler() {
        RackTablosu tablo;
        QVector<RackKarti> l;
        const QStringList odalar{QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("101"),
                                 QStringLiteral("21"), QStringLiteral("2")};
        for (const QString& n : odalar) {
            RackKarti k;
            k.ODANO = n;
            l << k;
        }
        // Both case forms of the same name, on the fifth line of room 21 and the first line of
        // room 2. "Işıl" is on the third line of room 10.
        l[3].YATAK[4] = QStringLiteral("55   İSMAİL IŞIK");
        l[4].YATAK[0] = QStringLiteral("56   ismail ışık");
        l[1].YATAK[2] = QStringLiteral("57   Işıl Irmak");
        tablo.kartlariAta(l);
        RackFiltresi f;
        f.setSourceModel(&tablo);
        auto odalari = [&] {
            QStringList s;
            for (const RackKarti& k : f.gorunenKartlar())
                s << k.ODANO;
            return s;
        };
        // Room numbers match by prefix: "1" selects 1, 10 and 101 but not 21. Cards keep their
        // input order.
        f.kosulAta(RackFiltresi::OdaNoIle(QStringLiteral("1")));
        QCOMPARE(odalari(), (QStringList{QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("101")}));
        f.kosulAta(RackFiltresi::AdIle(QStringLiteral("Ismail")));
        QCOMPARE(odalari(), QStringList());   // I folds to ı, not to i
        // Matches the upper-case and lower-case spellings alike, rooms 21 and 2.
        f.kosulAta(RackFiltresi::AdIle(QStringLiteral("İsmail ışık")));
        QCOMPARE(odalari(), (QStringList{QStringLiteral("21"), QStringLiteral("2")}));
        // "IŞI" folds to "ışı", found in Işıl and in both spellings of ışık.
        f.kosulAta(RackFiltresi::AdIle(QStringLiteral("IŞI")));
        QCOMPARE(odalari(), (QStringList{QStringLiteral("10"), QStringLiteral("21"), QStringLiteral("2")}));
        // The name filter searches the whole line text, so the leading booking number matches.
        f.kosulAta(RackFiltresi::AdIle(QStringLiteral("57")));   // booking numbers match too
        QCOMPARE(odalari(), QStringList{QStringLiteral("10")});
        // Clearing the condition shows all five cards again.
        f.temizle();
        QCOMPARE(f.gorunenKartlar().size(), 5);
    }

    // A companion's line opens the main booking; a booking gone since the build opens nothing.
    void satirKaydi() {
        KP_REQUIRE_DB(db);
        OtelOrtami o(db);
        const auto no = senaryo(o);
        const auto l = RackOlustur(db.conn(), o.bugun, true);
        const RackKarti& k = kart(l, QStringLiteral("102"));
        // SatirKayitNo reads the number at the start of a line. On a companion's line this gives
        // the main booking.
        const auto id = SatirKayitNo(k.YATAK[1]);
        QVERIFY(id.has_value());
        QCOMPARE(*id, no.value(QStringLiteral("Veli Cikan")));
        // RackKayitBul reads the booking from the database at call time, so a booking deleted
        // after the build is not found.
        const auto kayit = RackKayitBul(db.conn(), *id);
        QVERIFY(kayit.has_value());
        QCOMPARE(kayit->durum, QStringLiteral("C"));
        db.conn().exec(QStringLiteral("DELETE FROM REZERVAS WHERE ID = :I"), {{QStringLiteral("I"), *id}});
        QVERIFY(!RackKayitBul(db.conn(), *id).has_value());
        // An empty line and a line not starting with a digit yield no number.
        QVERIFY(!SatirKayitNo(QString()).has_value());
        QVERIFY(!SatirKayitNo(QStringLiteral("abc Ali")).has_value());
    }

    // A room that is not shared is in use only through in-house rows, not reservation companions.
    void ortakOlmayanOda() {
        KP_REQUIRE_DB(db);
        OtelOrtami o(db);
        OtelOrtami::Oda p;
        p.no = QStringLiteral("201");
        // Rooms 201 and 202 get sahibi "P"; room 203 gets "O".
        p.sahibi = QStringLiteral("P");
        o.oda(p);
        p.no = QStringLiteral("202");
        o.oda(p);
        p.no = QStringLiteral("203");
        p.sahibi = QStringLiteral("O");
        o.oda(p);
        OtelOrtami::Rez r;
        r.ad = QStringLiteral("Ana");
        // The main booking sits in room 999, which has no room row. Only the companions place
        // anyone in 201 and 202.
        r.oda = QStringLiteral("999");
        r.giris = o.bugun;
        r.cikis = o.bugun.addDays(1);
        const qint64 id = o.rez(r);
        o.beraber(id, QStringLiteral("Konuk"), QStringLiteral("201"), QStringLiteral("C"), r.giris, r.cikis);
        o.beraber(id, QStringLiteral("Gelecek"), QStringLiteral("202"), QStringLiteral("R"), r.giris, r.cikis);
        r.oda = QStringLiteral("203");
        o.rez(r);
        // 201 has an in-house (C) companion, so it is reported in use. 202 has only a reservation
        // (R) companion, and 203 only a main booking; both are not.
        QVERIFY(OdaOrtakDegilDolu(db.conn(), QStringLiteral("201")));
        QVERIFY(!OdaOrtakDegilDolu(db.conn(), QStringLiteral("202")));
        QVERIFY(!OdaOrtakDegilDolu(db.conn(), QStringLiteral("203")));
    }
};

// QTEST_MAIN builds the application and runs each private slot in turn. Each _data slot supplies
// the rows for the test of the same name.
QTEST_MAIN(tst_Rack)
#include "tst_rack.moc"
