// The past-guest search's person as the cards take it over: both copy mappings, against
// stand-in cards that have the boxes of the real ones.
#include "tests/fixtures/testdb.h"
#include "tests/fixtures/misafir_ortami.h"

#include "accounts/gecmismisafir.h"

#include <QApplication>
#include <QComboBox>
#include "platform/ui/typed_boxes.h"
#include <QLineEdit>
#include <QtTest/QTest>

using kp::test::MisafirOrtami;

namespace {

// A stand-in card: every box of its kind, line edits except the type (combo) and birth date.
std::unique_ptr<QWidget> kart(KartTuru tur) {
    auto w = std::make_unique<QWidget>();
    // Each table row pairs a column with its box name on a guest card and on a companion card; an
    // empty name means this card kind has no box for that column, so the row is skipped.
    for (const auto& a : KisiAktarimTablosu()) {
        const QString ad = tur == KartTuru::Misafir ? a.misafirKutusu : a.yakinKutusu;
        if (ad.isEmpty())
            continue;
        QWidget* k = nullptr;
        // UYE gets an editable combo and DOGTAR a DateBox; every other box starts as "önceki", so
        // a box the transfer leaves unwritten fails its comparison instead of passing by accident.
        if (a.kolon == QLatin1String("UYE")) {
            auto* c = new QComboBox(w.get());
            c->setEditable(true);
            k = c;
        } else if (a.kolon == QLatin1String("DOGTAR")) {
            k = new kp::ui::DateBox(w.get());
        } else {
            k = new QLineEdit(QStringLiteral("önceki"), w.get());
        }
        k->setObjectName(ad);
    }
    // Boxes the search never writes stay as they are.
    auto* oda = new QLineEdit(QStringLiteral("101"), w.get());
    // This box is outside the transfer table, and the test checks at the end that it still reads
    // "101".
    oda->setObjectName(QStringLiteral("TXTODANO"));
    return w;
}

// Reads any box back as text so one comparison covers every kind: a DateBox in ISO form
// (1980-02-29), a line edit's text, a combo's current text. A missing or other widget gives
// "<yok>", which matches no expected value.
QString kutuMetni(QWidget* w, const QString& ad) {
    QWidget* k = w->findChild<QWidget*>(ad);
    if (auto* d = qobject_cast<kp::ui::DateBox*>(k))
        return d->date().toString(Qt::ISODate);
    if (auto* e = qobject_cast<QLineEdit*>(k))
        return e->text();
    if (auto* c = qobject_cast<QComboBox*>(k))
        return c->currentText();
    return QStringLiteral("<yok>");
}

} // namespace

class tst_GecmisMisafir : public QObject {
    Q_OBJECT
private Q_SLOTS:

    // One table: for each column, what the main guest's cards and the companion cards get from
    // a departed stay (GIDEN) and from a companion (BERABER).
    void aktarim_data() {
        QTest::addColumn<QString>("kaynak");   // "GIDEN" or "BERABER"
        QTest::addColumn<int>("tur");          // KartTuru
        QTest::newRow("giden -> misafir kartı") << "GIDEN" << int(KartTuru::Misafir);
        QTest::newRow("giden -> yakın kartı") << "GIDEN" << int(KartTuru::Yakin);
        QTest::newRow("beraber -> misafir kartı") << "BERABER" << int(KartTuru::Misafir);
        QTest::newRow("beraber -> yakın kartı") << "BERABER" << int(KartTuru::Yakin);
    }
    void aktarim() {
        QFETCH(QString, kaynak);
        QFETCH(int, tur);
        KP_REQUIRE_DB(db);
        MisafirOrtami o(db);
        const bool yakin = kaynak == QLatin1String("BERABER");
        const QString ortak = QStringLiteral(
            "ADSOYADI, UYE, CINSIYET, TCKIMLIK, BABAADI, ANAADI, DOGUMYERI, IL, ILCE, CARIKODU, ADRES, TEL, DOGTAR, "
            "UYRUK, KIMTURU, KIMSERINO, MEDHALI, NOTE, RGTAR, RCITAR, ODANO, DURUM");
        // D is a leap-day birth date, so reading back 1980-02-29 shows the date crossed the
        // transfer intact; G and C are days counted back from the fixture's day.
        const kp::db::Params p{{QStringLiteral("D"), QDate(1980, 2, 29)}, {QStringLiteral("G"), o.gun(-9)},
                               {QStringLiteral("C"), o.gun(-7)}};
        const QString degerler = QStringLiteral(
            "'Çağrı Işık', 'STD', 'Erkek', '10000000146', 'Baba', 'Ana', 'İzmir', 'Muğla', 'Bodrum', 'C1', 'Adres', "
            "'0555', :D, 'TR', 'P', 'SER1', 'E', 'not', :G, :C, '101', 'G'");
        if (yakin)
            o.c().exec(QStringLiteral("INSERT INTO BERABER (RFNO, ") + ortak + QStringLiteral(", BANDROL) VALUES (9, ") +
                           degerler + QStringLiteral(", 'B1')"), p);
        else
            o.c().exec(QStringLiteral("INSERT INTO GIDEN (ID, ") + ortak +
                           QStringLiteral(", PLAKA, BANDROLNO, MKODU, MESLEK, MAIL) VALUES (9, ") + degerler +
                           QStringLiteral(", '34 AB 1', 'B1', 'M1', 'Öğretmen', 'a@b.c')"), p);
        // The search term is lower case while the stored name is "Çağrı Işık", and exactly one
        // record must come back.
        o.dm->GecmisMisafirAc(QStringLiteral("çağrı"), QString());
        QCOMPARE(o.dm->QTumKayit.recordCount(), 1);
        const GecmisKisi kisi = GecmisKisiOku(o.dm->QTumKayit);
        auto w = kart(KartTuru(tur));
        // The card hands over its boxes by column.
        KisiKutulari kutular;
        // Builds the column-to-box map from the same table and card kind that built the card, so
        // each column the transfer looks up points at a real child widget.
        for (const auto& a : KisiAktarimTablosu()) {
            const QString ad = KartTuru(tur) == KartTuru::Misafir ? a.misafirKutusu : a.yakinKutusu;
            if (!ad.isEmpty())
                kutular.insert(a.kolon, w->findChild<QWidget*>(ad));
        }
        KisiyiKartaYaz(kisi, kutular, KartTuru(tur));

        // CINSIYET is stored as 'Erkek' but expected as 'E'. Columns stored but left out of this
        // map (RGTAR, RCITAR, ODANO, DURUM) must have no box on either card, or the contains check
        // below fails.
        const QMap<QString, QString> beklenen{
            {QStringLiteral("ADSOYADI"), QStringLiteral("Çağrı Işık")}, {QStringLiteral("UYE"), QStringLiteral("STD")},
            {QStringLiteral("CINSIYET"), QStringLiteral("E")}, {QStringLiteral("TCKIMLIK"), QStringLiteral("10000000146")},
            {QStringLiteral("BABAADI"), QStringLiteral("Baba")}, {QStringLiteral("ANAADI"), QStringLiteral("Ana")},
            {QStringLiteral("DOGUMYERI"), QStringLiteral("İzmir")}, {QStringLiteral("IL"), QStringLiteral("Muğla")},
            {QStringLiteral("ILCE"), QStringLiteral("Bodrum")}, {QStringLiteral("CARIKODU"), QStringLiteral("C1")},
            {QStringLiteral("ADRES"), QStringLiteral("Adres")}, {QStringLiteral("TEL"), QStringLiteral("0555")},
            {QStringLiteral("DOGTAR"), QStringLiteral("1980-02-29")}, {QStringLiteral("UYRUK"), QStringLiteral("TR")},
            {QStringLiteral("KIMTURU"), QStringLiteral("P")}, {QStringLiteral("KIMSERINO"), QStringLiteral("SER1")},
            {QStringLiteral("MEDHALI"), QStringLiteral("E")}, {QStringLiteral("BANDROLNO"), QStringLiteral("B1")},
            {QStringLiteral("NOTE"), QStringLiteral("not")},
            // The companion tables have none of these: the card gets them empty.
            {QStringLiteral("PLAKA"), yakin ? QString() : QStringLiteral("34 AB 1")},
            {QStringLiteral("MKODU"), yakin ? QString() : QStringLiteral("M1")},
            {QStringLiteral("MESLEK"), yakin ? QString() : QStringLiteral("Öğretmen")},
            {QStringLiteral("MAIL"), yakin ? QString() : QStringLiteral("a@b.c")},
        };
        // Counts the boxes actually compared, so a table that silently loses a box for either card
        // kind changes the count.
        int yazilan = 0;
        for (const auto& a : KisiAktarimTablosu()) {
            const QString kutu = KartTuru(tur) == KartTuru::Misafir ? a.misafirKutusu : a.yakinKutusu;
            if (kutu.isEmpty())
                continue;
            ++yazilan;
            // Every column with a box on this card needs an expected value; the failure names the
            // column.
            QVERIFY2(beklenen.contains(a.kolon), qPrintable(a.kolon));
            QCOMPARE(kutuMetni(w.get(), kutu), beklenen.value(a.kolon));
        }
        // 22 boxes on the guest card and 18 on the companion card, the non-empty names of each
        // kind in the table.
        QCOMPARE(yazilan, KartTuru(tur) == KartTuru::Misafir ? 22 : 18);
        QCOMPARE(kutuMetni(w.get(), QStringLiteral("TXTODANO")), QStringLiteral("101"));
    }
};

QTEST_MAIN(tst_GecmisMisafir)
#include "tst_gecmismisafir.moc"
