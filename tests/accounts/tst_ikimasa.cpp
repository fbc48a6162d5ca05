// Two workstations with the same record open, each saving through the save its window calls:
// different columns both survive, the same column refuses the later save with the
// changed-by-another-user message and no audit row, a row the other desk deleted refuses the
// save and the delete with the deleted-by-another-user message; a stay card read before the end of day
// keeps the end of day's work; a folio line dialog opened before the end of day or a check-out
// is refused; a save waiting on the other desk's lock ends with the message. A list's delete of a
// row the other desk changed since the list read it is refused (the list then shows the row as
// it stands), and so is a check-in from a reservation card whose room, party or stay the other
// desk changed.
#include "tests/fixtures/folyo_ortam.h"
#include "tests/fixtures/kart_okuma.h"
#include "tests/fixtures/testdb.h"

#include "accounts/cari.h"
#include "accounts/folyoislem.h"
#include "accounts/misafir.h"
#include "platform/db/dberror.h"
#include "platform/db/row_update.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/scripted_messages.h"
#include "reports/gunsonu.h"
#include "reservations/karaliste.h"
#include "hotel/kodlar.h"
#include "reservations/rezberaber.h"
#include "reservations/rezervaskaydet.h"
#include "reservations/rezgiris.h"
#include "rooms/tanim.h"
#include "hotel/programtarihi.h"
#include "stays/konakislem.h"

#include <QtTest/QTest>
#include <functional>

using kp::Para;
using kp::test::cariGoster;
using kp::test::karaKaydi;
using kp::test::misafirGoster;
using Harita = QMap<QString, QVariant>;

namespace {

// What a window keeps: the row as read and its own values then; a list window its list, on
// the row.
struct Okunan {
    Harita satir;
    Harita gosterilen;
    kp::db::Dataset* liste = nullptr;
};

// One edit window's save as its window calls it.
struct Kart {
    QString tablo;
    std::function<qint64(FolyoOrtami&)> olustur;
    std::function<Harita(const Harita& satir)> goster;   // the window's values from the row
    std::function<bool(TDMSTOK&, qint64 id, const Okunan&, const Harita& simdi)> kaydet;
    // The delete of the window's list with the row as the list read it: the refusal text, "" when deleted.
    std::function<QString(TDMSTOK&, qint64 id, const Okunan&)> sil = {};
    // A window that edits and deletes in its list's grid: the list read, on the row.
    std::function<kp::db::Dataset*(TDMSTOK&, qint64 id)> liste = {};
};

Harita rezervasGoster(const Harita& satir) {
    Harita d;
    for (const QString& k : RezervasVeriKolonlari())
        d.insert(k, satir.value(k));
    return d;
}

bool rezervasKaydet(TDMSTOK& dm, qint64 id, const Okunan& o, const Harita& simdi, const QString& durum) {
    RezervasKaydetAyari a;
    a.durum = durum;
    a.okunanSatir = o.satir;
    a.gosterilen = o.gosterilen;
    a.bakiyeYenile = false;
    return RezervasKaydet(dm, id, simdi, a) != 0;
}

qint64 rezervasOlustur(FolyoOrtami& o, const QString& durum) {
    return o.konaklama(QStringLiteral("101"), QStringLiteral("Ali Veli"), {}, 3, QStringLiteral("100"), durum);
}

BeraberKaydi beraberKaydi(qint64 id, const Harita& m, bool konaklama) {
    BeraberKaydi k;
    k.id = id;
    k.rfno = m.value(QStringLiteral("RFNO")).toLongLong();
    auto s = [&m](const char* a) { return m.value(QString::fromLatin1(a)).toString(); };
    k.ADSOYADI = s("ADSOYADI");
    k.CINSIYET = s("CINSIYET");
    k.ODANO = s("ODANO");
    k.NOTE = s("NOTE");
    k.TEL = s("TEL");
    k.UYE = s("UYE");
    k.ODATIPI = s("ODATIPI");
    k.KONTIPI = s("KONTIPI");
    k.GECE = m.value(QStringLiteral("GECE")).toInt();
    k.RGTAR = m.value(QStringLiteral("RGTAR")).toDate();
    k.RCITAR = m.value(QStringLiteral("RCITAR")).toDate();
    k.ODAUCTL = Para::fromVariant(m.value(QStringLiteral("ODAUCTL")));
    k.TOPODATL = Para::fromVariant(m.value(QStringLiteral("TOPODATL")));
    k.konaklama = konaklama;
    return k;
}

Harita odaGoster(const Harita& satir) {
    Harita d;
    for (const auto& k : OdaTanimi().kutular)
        d.insert(k.kolon, satir.value(k.kolon.toUpper()));
    return d;
}

// A posting as the posting window holds it (CariHareketDegerleri) or as read.
CariHareket hareketKaydi(qint64 id, const Harita& m) {
    auto tutar = [&m](const char* a) {
        const QVariant v = m.value(QString::fromLatin1(a));
        return v.isNull() ? std::nullopt : std::optional<Para>(Para::fromVariant(v));
    };
    auto s = [&m](const char* a) { return m.value(QString::fromLatin1(a)).toString(); };
    CariHareket h;
    h.ID = id;
    h.KODU = s("KODU");
    h.TARIH = m.value(QStringLiteral("TARIH")).toDate();
    h.EVRAKNO = s("EVRAKNO");
    h.ACIKLAMA = s("ACIKLAMA");
    h.TUR = s("TUR");
    h.BORC = tutar("BORC");
    h.ALACAK = tutar("ALACAK");
    h.VADE = m.value(QStringLiteral("VADE")).toDate();
    h.KULLANICI = s("KULLANICI");
    return h;
}

DialogSatiri folyoSatiri(qint64 id, const Harita& m) {
    DialogSatiri s;
    s.ID = id;
    s.FOLYONO = m.value(QStringLiteral("FOLYONO")).toLongLong();
    s.TARIH = m.value(QStringLiteral("TARIH")).toDate();
    s.RECID = m.value(QStringLiteral("RECID")).toString();
    s.KISINO = m.value(QStringLiteral("KISINO")).toString();
    s.DEPT = m.value(QStringLiteral("DEPT")).toString();
    s.DEPTADI = QStringLiteral("RESTORAN");
    s.ENO = m.value(QStringLiteral("ENO")).toString();
    s.NOTE = m.value(QStringLiteral("NOTE")).toString();
    s.TUTAR = Para::fromVariant(m.value(QStringLiteral("BORC")));
    s.ADISYON = m.value(QStringLiteral("ADISYON")).toLongLong();
    s.IADE = m.value(QStringLiteral("IADE")).toString();
    s.KULLANICI = QStringLiteral("resepsiyon");
    s.EKBILGI = m.value(QStringLiteral("EKBILGI")).toString();
    return s;
}

DialogSatiri yeniFolyoSatiri(FolyoOrtami& o, qint64 folyo) {
    DialogSatiri s;
    s.FOLYONO = folyo;
    s.TARIH = o.gun;
    s.SAAT = QStringLiteral("10:00:00");
    s.KISINO = QStringLiteral("1");
    s.DEPT = QStringLiteral("02");
    s.DEPTADI = QStringLiteral("RESTORAN");
    s.TUTAR = *Para::parsePlain(QStringLiteral("25"));
    s.KULLANICI = QStringLiteral("resepsiyon");
    return s;
}

// The boxes of the in-house list's side panel, each stored when left.
const QStringList& panelKolonlari() {
    static const QStringList k{QStringLiteral("NOTE"), QStringLiteral("ODANOTU"), QStringLiteral("COUTNOTU"),
                               QStringLiteral("FATNO"), QStringLiteral("FATKESILDI")};
    return k;
}

// An editable grid over a list window's dataset (the report list's), for one piece of work.
bool listeGridi(kp::db::Dataset& liste, const std::function<bool(kp::ui::DataGrid&)>& is) {
    kp::ui::DataGrid g;
    g.setEditable(true);
    g.setDataset(&liste);
    const bool sonuc = is(g);
    g.setDataset(nullptr);
    return sonuc;
}

const QMap<QString, Kart>& kartlar() {
    static const QMap<QString, Kart> k{
        {QStringLiteral("rezervasyon"),
         {QStringLiteral("REZERVAS"), [](FolyoOrtami& o) { return rezervasOlustur(o, QStringLiteral("R")); },
          rezervasGoster,
          [](TDMSTOK& dm, qint64 id, const Okunan& o, const Harita& s) {
              return rezervasKaydet(dm, id, o, s, QStringLiteral("R"));
          }}},
        {QStringLiteral("konaklama"),
         {QStringLiteral("REZERVAS"), [](FolyoOrtami& o) { return rezervasOlustur(o, QStringLiteral("C")); },
          rezervasGoster,
          [](TDMSTOK& dm, qint64 id, const Okunan& o, const Harita& s) {
              return rezervasKaydet(dm, id, o, s, QStringLiteral("C"));
          }}},
        {QStringLiteral("beraberindeki"),
         {QStringLiteral("BERABER"),
          [](FolyoOrtami& o) {
              const qint64 r = rezervasOlustur(o, QStringLiteral("R"));
              return o.c().insertReturningId(
                  QStringLiteral("INSERT INTO BERABER (RFNO, ADSOYADI, DURUM, RGTAR, RCITAR, GECE, ODAUCTL, "
                                 "TOPODATL, KISINO, UYE, ODATIPI) VALUES (:R, 'Yakın', 'R', :G, :C, 2, 0, 0, 1, "
                                 "'ÜYE', 'STD') RETURNING ID"),
                  {{QStringLiteral("R"), r}, {QStringLiteral("G"), o.gun}, {QStringLiteral("C"), o.gun.addDays(2)}});
          },
          [](const Harita& satir) { return satir; },
          [](TDMSTOK& dm, qint64 id, const Okunan& o, const Harita& s) {
              BeraberOkunan b{o.satir, beraberKaydi(id, o.gosterilen, false), false};
              return BeraberKaydet(dm, beraberKaydi(id, s, false), QDateTime(QDate(2026, 5, 10), QTime(9, 0)), &b) != 0;
          }}},
        {QStringLiteral("cari"),
         {QStringLiteral("CARILER"),
          [](FolyoOrtami& o) {
              return CariKaydet(o.c(),
                                {{QStringLiteral("MKODU"), QStringLiteral("C1")},
                                 {QStringLiteral("Unvan"), QStringLiteral("Yıldız Turizm")},
                                 {QStringLiteral("VergiNo"), QStringLiteral("1234567890")},
                                 {QStringLiteral("TARIH"), o.gun}},
                                0)
                  .id;
          },
          cariGoster,
          [](TDMSTOK& dm, qint64 id, const Okunan& o, const Harita& s) {
              kp::db::ShownRow r{o.satir, o.gosterilen, false};
              const CariKayitSonucu sonuc = CariKaydet(*dm.bag, s, id, &r);
              if (!sonuc.tamam)
                  dm.Uyari(sonuc.mesaj);
              return sonuc.tamam;
          },
          [](TDMSTOK& dm, qint64 id, const Okunan& o) { return CariSil(*dm.bag, id, o.satir); }}},
        {QStringLiteral("cari hareketi"),
         {QStringLiteral("CARIISL"),
          [](FolyoOrtami& o) {
              o.cari(QStringLiteral("H1"));
              CariHareket h;
              h.KODU = QStringLiteral("H1");
              h.TARIH = o.gun;
              h.VADE = o.gun;
              h.TUR = QStringLiteral("AVANS");
              h.BORC = Para::fromVariant(QStringLiteral("100"));
              h.KULLANICI = QStringLiteral("ayse");
              CariHareketKaydet(*o.dm, h);
              return h.ID;
          },
          [](const Harita& satir) { return CariHareketDegerleri(hareketKaydi(0, satir)); },
          [](TDMSTOK& dm, qint64 id, const Okunan& o, const Harita& s) {
              kp::db::ShownRow r{o.satir, o.gosterilen, false};
              CariHareket h = hareketKaydi(id, s);
              const QString red = CariHareketKaydet(dm, h, &r);
              if (!red.isEmpty())
                  dm.Uyari(red);
              return red.isEmpty();
          },
          [](TDMSTOK& dm, qint64 id, const Okunan& o) {
              QString red;
              return CariHareketSil(dm, id, o.satir, &red) ? QString() : red;
          }}},
        {QStringLiteral("misafir kartı"),
         {QStringLiteral("MISAFIR"),
          [](FolyoOrtami& o) {
              return MisafirKaydet(o.c(),
                                   {{QStringLiteral("MKODU"), QStringLiteral("M1")},
                                    {QStringLiteral("UNVAN"), QStringLiteral("Işık Ltd.")},
                                    {QStringLiteral("TARIH"), o.gun},
                                    {QStringLiteral("KULLANICI"), QStringLiteral("ayse")}},
                                   0)
                  .id;
          },
          misafirGoster,
          [](TDMSTOK& dm, qint64 id, const Okunan& o, const Harita& s) {
              kp::db::ShownRow r{o.satir, o.gosterilen, false};
              const MisafirKayitSonucu sonuc = MisafirKaydet(*dm.bag, s, id, &r);
              if (!sonuc.tamam)
                  dm.Uyari(sonuc.mesaj);
              return sonuc.tamam;
          },
          [](TDMSTOK& dm, qint64 id, const Okunan& o) { return MisafirSil(*dm.bag, id, o.satir); }}},
        {QStringLiteral("kara liste"),
         {QStringLiteral("KARALISTE"),
          [](FolyoOrtami& o) {
              KaraKayit k;
              k.ADSOYADI = QStringLiteral("Kötü Misafir");
              k.UYE = QStringLiteral("ÜYE");
              k.ACIKLAMA = QStringLiteral("ödemeden gitti");
              k.TCKIMLIK = QStringLiteral("12345678950");
              k.KULLANICI = QStringLiteral("ayse");
              k.TARIH = o.gun;
              return KaraKaydet(o.c(), k).id;
          },
          [](const Harita& satir) { return KaraKayitDegerleri(karaKaydi(0, satir)); },
          [](TDMSTOK& dm, qint64 id, const Okunan& o, const Harita& s) {
              kp::db::ShownRow r{o.satir, o.gosterilen, false};
              const KaraKayitSonucu sonuc = KaraKaydet(*dm.bag, karaKaydi(id, s), &r);
              if (!sonuc.tamam)
                  dm.Uyari(sonuc.mesaj);
              return sonuc.tamam;
          },
          [](TDMSTOK& dm, qint64 id, const Okunan& o) {
              return KaraSil(*dm.bag, id, o.satir)
                         ? QString()
                         : kp::db::staleRowMessage(*dm.bag, QStringLiteral("KARALISTE"), QStringLiteral("ID"), id);
          }}},
        {QStringLiteral("oda tanımı"),
         {QStringLiteral("ODAOZELLIK"),
          [](FolyoOrtami& o) {
              o.c().exec(QStringLiteral("INSERT INTO ODAOZELLIK (ODANO, OTIPNO, OOZELLIK, YATAKSAY, SAHIBI, TEMIZ, "
                                        "ODURUM) VALUES ('205', 'STD', 'Deniz', 2, 'P', 'Temiz', 'BOŞ')"));
              return qint64(205);
          },
          odaGoster,
          [](TDMSTOK& dm, qint64 id, const Okunan& o, const Harita& s) {
              kp::db::ShownRow r{o.satir, o.gosterilen, false};
              return TanimKaydet(dm, OdaTanimi(), 1, s, QString::number(id), nullptr, &r) == KayitSonucu::Tamam;
          },
          [](TDMSTOK& dm, qint64 id, const Okunan& o) {
              SilmeSonucu s = SilmeSonucu::Yok;
              dm.IslemYap([&] { s = TanimSil(dm, OdaTanimi(), QString::number(id), o.satir); });
              return s == SilmeSonucu::Silindi   ? QString()
                     : s == SilmeSonucu::Degismis ? kp::db::ChangedRowMessage
                     : s == SilmeSonucu::Yok      ? kp::db::DeletedRowMessage
                                                  : QStringLiteral("silinmedi");
          }}},
        {QStringLiteral("folyo satırı"),
         {QStringLiteral("FOLYOISL"),
          [](FolyoOrtami& o) { return FolyoIslemKaydet(*o.dm, yeniFolyoSatiri(o, rezervasOlustur(o, QStringLiteral("C")))); },
          [](const Harita& satir) { return satir; },
          [](TDMSTOK& dm, qint64 id, const Okunan& o, const Harita& s) {
              FolyoSatiriOkunan f{o.satir, folyoSatiri(id, o.gosterilen), false};
              return FolyoIslemKaydet(dm, folyoSatiri(id, s), &f) != 0;
          }}},
        {QStringLiteral("konaklama paneli"),
         {QStringLiteral("REZERVAS"), [](FolyoOrtami& o) { return rezervasOlustur(o, QStringLiteral("C")); },
          [](const Harita& satir) {
              Harita d;
              for (const QString& k : panelKolonlari())
                  d.insert(k, satir.value(k));
              return d;
          },
          [](TDMSTOK& dm, qint64 id, const Okunan& o, const Harita& s) {
              // Each box left writes its own column over the value the panel showed.
              for (const QString& k : panelKolonlari())
                  if (!kp::db::sameValue(o.gosterilen.value(k), s.value(k)) &&
                      !KonaklamaAlaniYaz(dm, id, k, s.value(k).toString(), o.satir.value(k)))
                      return false;
              return true;
          }}},
        {QStringLiteral("rapor listesi"),
         {QStringLiteral("RAPOR"),
          [](FolyoOrtami& o) {
              const qint64 id = o.c().scalar(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM RAPOR")).toLongLong();
              o.c().exec(QStringLiteral("INSERT INTO RAPOR (ID, RAPOR, ACIKLAMA, SIRA, GOSTER) "
                                        "VALUES (:I, 'Deneme', 'Grup', 1, 1)"),
                         {{QStringLiteral("I"), id}});
              return id;
          },
          [](const Harita& satir) { return satir; },
          [](TDMSTOK&, qint64, const Okunan& o, const Harita& s) {
              // Typed into the grid's cells, stored as the grid stores a row.
              return listeGridi(*o.liste, [&](kp::ui::DataGrid& g) {
                  for (auto i = s.cbegin(); i != s.cend(); ++i)
                      if (!kp::db::sameValue(o.gosterilen.value(i.key()), i.value())) {
                          o.liste->edit();
                          o.liste->setValue(i.key(), i.value());
                      }
                  const bool tamam = g.postPending();
                  if (!tamam)
                      o.liste->cancel();
                  return tamam;
              });
          },
          [](TDMSTOK&, qint64, const Okunan& o) {
              // Ctrl+Del in the grid, the question answered yes: the warning it gave, if any.
              kp::ui::ScriptedMessages m;
              m.answerYes();
              const bool silindi = listeGridi(*o.liste, [](kp::ui::DataGrid& g) { return g.deleteCurrentRow(); });
              return silindi ? QString() : m.texts().value(1, QStringLiteral("silinmedi"));
          },
          [](TDMSTOK& dm, qint64 id) {
              dm.YenileGit(dm.QCIKTI, QStringLiteral("ID"), id);
              return &dm.QCIKTI;
          }}},
    };
    return k;
}

QString anahtar(const QString& tablo) { return tablo == QLatin1String("ODAOZELLIK") ? QStringLiteral("ODANO") : QStringLiteral("ID"); }

Okunan oku(TDMSTOK& dm, const Kart& k, qint64 id) {
    Okunan o;
    const QVariant a = k.tablo == QLatin1String("ODAOZELLIK") ? QVariant(QString::number(id)) : QVariant(id);
    o.satir = kp::db::readRow(*dm.bag, k.tablo, anahtar(k.tablo), a);
    o.gosterilen = k.goster(o.satir);
    if (k.liste)
        o.liste = k.liste(dm, id);
    return o;
}

QString metin(kp::db::Connection& c, const Kart& k, qint64 id, const QString& kolon) {
    const QVariant a = k.tablo == QLatin1String("ODAOZELLIK") ? QVariant(QString::number(id)) : QVariant(id);
    return c.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :A").arg(kolon, k.tablo, anahtar(k.tablo)),
                    {{QStringLiteral("A"), a}})
        .toString();
}

// The window's values with one box changed, by the cased key of the window's own map (the
// account card writes "EMAIL", "Unvan", ...).
Harita degistir(Harita h, const QString& kolon, const QVariant& deger) {
    for (auto i = h.begin(); i != h.end(); ++i)
        if (i.key().compare(kolon, Qt::CaseInsensitive) == 0) {
            i.value() = deger;
            return h;
        }
    h.insert(kolon, deger);
    return h;
}

// A test table of cards, each with the column its case changes.
void kartTablosu(const QList<std::pair<const char*, const char*>>& kartKolonlari) {
    QTest::addColumn<QString>("kart");
    QTest::addColumn<QString>("kolon");
    for (const auto& [kart, kolon] : kartKolonlari)
        QTest::newRow(kart) << QString::fromUtf8(kart) << QString::fromLatin1(kolon);
}

// A second workstation: its own connection and data module on the same database.
struct IkinciMasa {
    explicit IkinciMasa(kp::test::TestDb& db) : c(db.newConnection()), dm(c.get(), c.get()) {}
    std::unique_ptr<kp::db::Connection> c;
    TDMSTOK dm;
};

// One card's row made on desk 1 and read there and on desk 2.
struct IkiOkuma {
    IkiOkuma(kp::test::TestDb& db, const QString& kart)
        : o(db), masa2(db), k(*kartlar().constFind(kart)), id(k.olustur(o)), bir(oku(*o.dm, k, id)),
          iki(oku(masa2.dm, k, id)) {}
    FolyoOrtami o;
    IkinciMasa masa2;
    const Kart& k;
    qint64 id;
    Okunan bir;   // desk 1's read
    Okunan iki;   // desk 2's read
};

} // namespace

class tst_IkiMasa : public QObject {
    Q_OBJECT
private Q_SLOTS:

    void ikiMasa_data() {
        QTest::addColumn<QString>("kart");
        QTest::addColumn<QString>("kolon1");
        QTest::addColumn<QString>("kolon2");
        const QList<std::array<const char*, 3>> kolonlar{
            {"rezervasyon", "TEL", "NOTE"},     {"konaklama", "TEL", "NOTE"},  {"beraberindeki", "TEL", "NOTE"},
            {"cari", "CEPTEL", "EMAIL"},        {"cari hareketi", "ACIKLAMA", "EVRAKNO"},
            {"misafir kartı", "CEPTEL", "EMAIL"},
            {"kara liste", "ACIKLAMA", "UYE"},
            {"oda tanımı", "TELNO", "BINA"},    {"folyo satırı", "NOTE", "ENO"},
            {"konaklama paneli", "NOTE", "ODANOTU"}, {"rapor listesi", "RAPOR", "ACIKLAMA"}};
        for (const auto& [kart, a, b] : kolonlar) {
            QTest::addRow("%s: different columns", kart) << QString::fromUtf8(kart) << QString::fromLatin1(a) << QString::fromLatin1(b);
            QTest::addRow("%s: same column", kart) << QString::fromUtf8(kart) << QString::fromLatin1(a) << QString::fromLatin1(a);
        }
    }
    void ikiMasa() {
        QFETCH(QString, kart);
        QFETCH(QString, kolon1);
        QFETCH(QString, kolon2);
        KP_REQUIRE_DB(db);
        IkiOkuma t(db, kart);
        auto& [o, masa2, k, id, bir, iki] = t;
        kp::ui::ScriptedMessages m;
        QVERIFY(id != 0);
        QVERIFY(!bir.satir.isEmpty());
        QVERIFY2(k.kaydet(*o.dm, id, bir, degistir(bir.gosterilen, kolon1, QStringLiteral("555 0101"))),
                 qPrintable(m.texts().join(QLatin1Char('|'))));
        const int birinciLog = o.c().scalar(QStringLiteral("SELECT COUNT(*) FROM LOG")).toInt();
        const bool ayni = kolon1 == kolon2;
        const bool ikinci = k.kaydet(masa2.dm, id, iki, degistir(iki.gosterilen, kolon2, QStringLiteral("geç gelecek")));
        QCOMPARE(ikinci, !ayni);
        QCOMPARE(metin(o.c(), k, id, kolon1), QStringLiteral("555 0101"));
        if (ayni) {
            QCOMPARE(m.texts().value(0), DegismisKayitMesaji);
            QCOMPARE(o.c().scalar(QStringLiteral("SELECT COUNT(*) FROM LOG")).toInt(), birinciLog);
        } else {
            QCOMPARE(metin(o.c(), k, id, kolon2), QStringLiteral("geç gelecek"));
            QVERIFY2(m.texts().isEmpty(), qPrintable(m.texts().join(QLatin1Char('|'))));
        }
    }

    // Desk 1's list read the row; desk 2 saved a change to it; desk 1's delete is refused with the
    // message and the row keeps desk 2's change (a list window then shows it). Read again, the
    // row is deleted.
    void silme_data() {
        kartTablosu({{"cari", "EMAIL"}, {"cari hareketi", "ACIKLAMA"}, {"misafir kartı", "EMAIL"},
                     {"kara liste", "UYE"}, {"oda tanımı", "BINA"}, {"rapor listesi", "ACIKLAMA"}});
    }
    void silme() {
        QFETCH(QString, kart);
        QFETCH(QString, kolon);
        KP_REQUIRE_DB(db);
        IkiOkuma t(db, kart);
        auto& [o, masa2, k, id, liste, iki] = t;
        kp::ui::ScriptedMessages m;
        QVERIFY2(k.kaydet(masa2.dm, id, iki, degistir(iki.gosterilen, kolon, QStringLiteral("değişti"))),
                 qPrintable(m.texts().join(QLatin1Char('|'))));
        QCOMPARE(k.sil(*o.dm, id, liste), kp::db::ChangedRowMessage);
        QCOMPARE(metin(o.c(), k, id, kolon), QStringLiteral("değişti"));
        if (liste.liste) {
            QCOMPARE(liste.liste->value(anahtar(k.tablo)).toLongLong(), id);
            QCOMPARE(liste.liste->value(kolon).toString(), QStringLiteral("değişti"));
        }
        QCOMPARE(k.sil(*o.dm, id, oku(*o.dm, k, id)), QString());
        QVERIFY(kp::db::readRow(o.c(), k.tablo, anahtar(k.tablo), liste.satir.value(anahtar(k.tablo))).isEmpty());
        QVERIFY2(m.texts().isEmpty(), qPrintable(m.texts().join(QLatin1Char('|'))));
    }

    // Desk 2 deleted the row after desk 1 read it: desk 1's save and its list's delete are both
    // refused with the deleted-by-another-user message, and nothing is written.
    void silinmis_data() {
        kartTablosu({{"rezervasyon", "TEL"}, {"konaklama", "TEL"}, {"beraberindeki", "TEL"}, {"cari", "EMAIL"},
                     {"cari hareketi", "ACIKLAMA"}, {"misafir kartı", "EMAIL"}, {"kara liste", "UYE"},
                     {"oda tanımı", "BINA"}, {"folyo satırı", "NOTE"}, {"konaklama paneli", "NOTE"},
                     {"rapor listesi", "ACIKLAMA"}});
    }
    void silinmis() {
        QFETCH(QString, kart);
        QFETCH(QString, kolon);
        KP_REQUIRE_DB(db);
        IkiOkuma t(db, kart);
        auto& [o, masa2, k, id, bir, iki] = t;
        kp::ui::ScriptedMessages m;
        const QVariant a = bir.satir.value(anahtar(k.tablo));
        // Desk 2 deletes it the way its list does, or (rows without a list delete) by itself.
        if (k.sil)
            QCOMPARE(k.sil(masa2.dm, id, iki), QString());
        else
            masa2.c->exec(QStringLiteral("DELETE FROM %1 WHERE %2 = :A").arg(k.tablo, anahtar(k.tablo)),
                          {{QStringLiteral("A"), a}});
        const int satir = o.c().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(k.tablo)).toInt();
        const int log = o.c().scalar(QStringLiteral("SELECT COUNT(*) FROM LOG")).toInt();
        QVERIFY(!k.kaydet(*o.dm, id, bir, degistir(bir.gosterilen, kolon, QStringLiteral("değişti"))));
        QCOMPARE(m.texts(), QStringList{kp::db::DeletedRowMessage});
        if (k.sil)
            QCOMPARE(k.sil(*o.dm, id, bir), kp::db::DeletedRowMessage);
        QVERIFY(kp::db::readRow(o.c(), k.tablo, anahtar(k.tablo), a).isEmpty());
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(k.tablo)).toInt(), satir);
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT COUNT(*) FROM LOG")).toInt(), log);
    }

    // Desk 1's reservation card was read before desk 2 saved the booking: a change the check-in
    // does not rely on is kept and the guest checks in; a changed party refuses the stale card.
    void girisEskiKart_data() {
        QTest::addColumn<QString>("kolon");
        QTest::addColumn<QVariant>("deger");
        QTest::addColumn<bool>("reddedilir");
        QTest::newRow("note") << "NOTE" << QVariant(QStringLiteral("geç gelecek")) << false;
        QTest::newRow("persons") << "KKKALACAK" << QVariant(2) << true;
    }
    void girisEskiKart() {
        QFETCH(QString, kolon);
        QFETCH(QVariant, deger);
        QFETCH(bool, reddedilir);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        IkinciMasa masa2(db);
        kp::ui::ScriptedMessages m;
        o.c().exec(QStringLiteral("INSERT INTO ODAOZELLIK (ODANO, OTIPNO, YATAKSAY, SAHIBI, TEMIZ, ODURUM) "
                                  "VALUES ('101', 'STD', 2, 'P', 'Temiz', 'BOŞ')"));
        const Kart& k = kartlar()[QStringLiteral("rezervasyon")];
        const qint64 id = k.olustur(o);
        // A check-in is for a booking that arrives on the program date.
        o.c().exec(QStringLiteral("UPDATE REZERVAS SET RGTAR = :T WHERE ID = :I"),
                   {{QStringLiteral("T"), o.gun}, {QStringLiteral("I"), id}});
        const Okunan kart = oku(*o.dm, k, id);
        const Okunan iki = oku(masa2.dm, k, id);
        QVERIFY2(k.kaydet(masa2.dm, id, iki, degistir(iki.gosterilen, kolon, deger)),
                 qPrintable(m.texts().join(QLatin1Char('|'))));
        QCOMPARE(KonaklamayaAl(*o.dm, id, kart.gosterilen, kart.satir, kart.gosterilen), !reddedilir);
        QCOMPARE(m.texts(), reddedilir ? QStringList{DegismisKayitMesaji} : QStringList());
        QCOMPARE(metin(o.c(), k, id, QStringLiteral("DURUM")), reddedilir ? QStringLiteral("R") : QStringLiteral("C"));
        QCOMPARE(metin(o.c(), k, id, kolon), deger.toString());
    }

    // Saving what was read, unchanged, writes nothing and audits nothing.
    void degisiklikYok() {
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        kp::ui::ScriptedMessages m;
        for (const QString& ad : kartlar().keys()) {
            const Kart& k = kartlar()[ad];
            const qint64 id = k.olustur(o);
            const Okunan bir = oku(*o.dm, k, id);
            const int log = o.c().scalar(QStringLiteral("SELECT COUNT(*) FROM LOG")).toInt();
            QVERIFY2(k.kaydet(*o.dm, id, bir, bir.gosterilen), qPrintable(ad));
            QVERIFY2(kp::db::readRow(o.c(), k.tablo, anahtar(k.tablo), bir.satir.value(anahtar(k.tablo))) == bir.satir,
                     qPrintable(ad));
            QCOMPARE(o.c().scalar(QStringLiteral("SELECT COUNT(*) FROM LOG")).toInt(), log);
        }
        QVERIFY2(m.texts().isEmpty(), qPrintable(m.texts().join(QLatin1Char('|'))));
    }

    // The stay card read before another desk's end of day and saved after it: the end of day's
    // marks, balance and extension stay as it wrote them; the card's own change is kept.
    void gunSonuArasindaKonaklamaKarti() {
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        IkinciMasa masa2(db);
        kp::ui::ScriptedMessages m;
        const Kart& k = kartlar()[QStringLiteral("konaklama")];
        const qint64 id = k.olustur(o);
        o.c().exec(QStringLiteral("INSERT INTO ODAOZELLIK (ODANO, OTIPNO, YATAKSAY, SAHIBI, TEMIZ, ODURUM) "
                                  "VALUES ('101', 'STD', 2, 'P', 'Temiz', 'DOLU')"));
        Okunan kart = oku(*o.dm, k, id);
        // As the stay card holds them: no confirmation mark, no cached balance.
        kart.gosterilen[QStringLiteral("AYIR")] = QStringLiteral("0");
        kart.gosterilen[QStringLiteral("AN_BAK")] = QVariant::fromValue(Para());
        GunSonuIstegi istek;
        istek.D = o.gun;
        istek.kullanici = QStringLiteral("gece");
        const GunSonuSonucu g = GunSonuCalistir(*masa2.c, GunSonuAyarlariOku(masa2.dm), istek);
        QVERIFY2(g.tamam, qPrintable(g.ret));
        const Harita gunSonundan = kp::db::readRow(o.c(), QStringLiteral("REZERVAS"), QStringLiteral("ID"), id);
        QVERIFY(gunSonundan != kart.satir);
        Harita yeni = kart.gosterilen;
        yeni[QStringLiteral("NOTE")] = QStringLiteral("geç çıkış");
        QVERIFY2(k.kaydet(*o.dm, id, kart, yeni), qPrintable(m.texts().join(QLatin1Char('|'))));
        const Harita sonra = kp::db::readRow(o.c(), QStringLiteral("REZERVAS"), QStringLiteral("ID"), id);
        for (auto i = gunSonundan.cbegin(); i != gunSonundan.cend(); ++i)
            if (i.key() != QLatin1String("NOTE"))
                QVERIFY2(kp::db::sameValue(sonra.value(i.key()), i.value()), qPrintable(i.key()));
        QCOMPARE(sonra.value(QStringLiteral("NOTE")).toString(), QStringLiteral("geç çıkış"));
    }

    // A new line typed into a dialog opened before the other desk's end of day or check-out.
    void folyoDialoguEskiGun_data() {
        QTest::addColumn<QString>("baskaMasa");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("end of day") << "UPDATE PTARIH SET TARIH = :ERTESI" << TarihFarkliMesaji;
        QTest::newRow("check-out") << "UPDATE REZERVAS SET DURUM = 'G' WHERE ID = :ID" << OdayaIslemYapilamazMesaji;
        QTest::newRow("cancelled") << "DELETE FROM REZERVAS WHERE ID = :ID" << OdayaIslemYapilamazMesaji;
    }
    void folyoDialoguEskiGun() {
        QFETCH(QString, baskaMasa);
        QFETCH(QString, mesaj);
        KP_REQUIRE_DB(db);
        FolyoOrtami o(db);
        IkinciMasa masa2(db);
        kp::ui::ScriptedMessages m;
        const qint64 k = rezervasOlustur(o, QStringLiteral("C"));
        const DialogSatiri s = yeniFolyoSatiri(o, k);   // the dialog opened: today's date
        kp::db::Params p{{QStringLiteral("ID"), k}, {QStringLiteral("ERTESI"), o.gun.addDays(1)}};
        masa2.c->exec(baskaMasa, p);
        QCOMPARE(FolyoIslemKaydet(*o.dm, s), 0);
        QCOMPARE(m.texts(), QStringList{mesaj});
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL")).toInt(), 0);
    }

    // The other desk holds the row in an open transaction: the save gives up after the limit
    // with the message, rolls back and leaves the database and the connection as they were.
    void kilitBeklemesi() {
        KP_REQUIRE_DB(db);
        kp::test::failOnUnreleasedStatements();
        FolyoOrtami o(db);
        IkinciMasa masa2(db);
        kp::ui::ScriptedMessages m;
        const Kart& k = kartlar()[QStringLiteral("rezervasyon")];
        const qint64 id = k.olustur(o);
        const Okunan kart = oku(*o.dm, k, id);
        o.dm->AyarOku(QStringLiteral("HOTEL"), QStringLiteral("UYARIKULLAN"), QStringLiteral("0")); // stored before the lock
        o.c().setLockTimeout(200);
        masa2.c->begin();
        masa2.c->exec(QStringLiteral("UPDATE REZERVAS SET GKISI = 3 WHERE ID = :ID"), {{QStringLiteral("ID"), id}});
        Harita yeni = kart.gosterilen;
        yeni[QStringLiteral("TEL")] = QStringLiteral("555 0909");
        QVERIFY(!k.kaydet(*o.dm, id, kart, yeni));
        QCOMPARE(m.texts(), QStringList{kp::db::LockTimeoutMessage});
        QVERIFY(!o.c().inTransaction());
        masa2.c->rollback();
        QCOMPARE(kp::db::readRow(o.c(), QStringLiteral("REZERVAS"), QStringLiteral("ID"), id), kart.satir);
        QCOMPARE(o.c().scalar(QStringLiteral("SELECT COUNT(*) FROM LOG")).toInt(), 0);
    }
};

QTEST_MAIN(tst_IkiMasa)
#include "tst_ikimasa.moc"
