// Show mode takes no typing, in every record window: each window opened on a stored row (or
// shown after its own save) answers typing into its text, number, date and money boxes, choosing
// in its lists and ticking its check boxes with no change; F8, where the window edits, opens its
// boxes again. A new record window joins by a row in `KayitPencereleri()` (tests/fixtures); a
// window class the program has that no row opens is reported.
#include "tests/fixtures/testdb.h"
#include "tests/fixtures/kayit_pencereleri.h"

#include "app/komutlar.h"
#include "hotel/oturum.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/scripted_messages.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QtTest/QTest>

using kp::test::KayitPencereleri;
using kp::test::RezervasyonOrtami;

namespace {

// The windows that show a line once it is saved and have no edit of their own.
const QStringList Duzeltmesiz = {QStringLiteral("TFKasaIsl"), QStringLiteral("TFKasaOdeIsl"), QStringLiteral("TFPesinGir")};

// The record window classes of the program: every class derived from kp::ui::RecordWindow in
// its sources (the definition members declared through their macro included), without those
// that only serve as a base of others.
QStringList kayitPencereleri() {
    const QString kok = qEnvironmentVariable("KESTANE_SOURCE_DIR");
    if (kok.isEmpty())
        return {};
    static const QRegularExpression sinif(QStringLiteral(R"(class\s+(\w+)\s*(?:final\s*)?:\s*public\s+([\w:]+))"));
    static const QRegularExpression makro(QStringLiteral(R"(KESTANE_TANIM_PENCERESI\((\w+),\s*(\w+),)"));
    QMultiMap<QString, QString> altlar;   // base -> derived
    for (const char* kat : {"hotel", "rooms", "accounts", "reservations", "stays", "reports", "app"}) {
        QDirIterator it(kok + QLatin1Char('/') + QLatin1String(kat), {QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
                continue;
            const QString metin = QString::fromUtf8(f.readAll());
            for (const auto* re : {&sinif, &makro})
                for (auto m = re->globalMatch(metin); m.hasNext();) {
                    const auto e = m.next();
                    altlar.insert(e.captured(2).section(QStringLiteral("::"), -1), e.captured(1));
                }
        }
    }
    QStringList sonuc;
    QStringList bekleyen{QStringLiteral("RecordWindow")};
    while (!bekleyen.isEmpty()) {
        const QString t = bekleyen.takeFirst();
        const QStringList a = altlar.values(t);
        if (a.isEmpty() && t != QLatin1String("RecordWindow"))
            sonuc << t;
        bekleyen << a;
    }
    sonuc.sort();
    return sonuc;
}

// Whether the box changes when typed into, chosen in or ticked.
QString degisen(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        const QString once = e->text();
        QTest::keyClicks(e, QStringLiteral("x7"));
        return e->text() == once ? QString() : QStringLiteral("typed into");
    }
    if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) {
        const QString once = s->text();
        QTest::keyClick(s, Qt::Key_Up);
        return s->text() == once ? QString() : QStringLiteral("stepped");
    }
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        const QString once = p->toPlainText();
        QTest::keyClicks(p, QStringLiteral("x7"));
        return p->toPlainText() == once ? QString() : QStringLiteral("typed into");
    }
    if (auto* t = qobject_cast<QTextEdit*>(w)) {
        const QString once = t->toPlainText();
        QTest::keyClicks(t, QStringLiteral("x7"));
        return t->toPlainText() == once ? QString() : QStringLiteral("typed into");
    }
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (c->count() < 2)
            c->addItems({QStringLiteral("birinci"), QStringLiteral("ikinci")});
        const QString once = c->currentText();
        if (c->isEditable())
            QTest::keyClicks(c, QStringLiteral("x7"));
        QTest::keyClick(c, c->currentIndex() > 0 ? Qt::Key_Up : Qt::Key_Down);
        return c->currentText() == once ? QString() : QStringLiteral("chosen in");
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable()) {
        const bool once = b->isChecked();
        QTest::mouseClick(b, Qt::LeftButton);
        return b->isChecked() == once ? QString() : QStringLiteral("ticked");
    }
    if (auto* g = qobject_cast<kp::ui::DataGrid*>(w))
        return g->isEditable() ? QStringLiteral("edits in place") : QString();
    if (auto* r = qobject_cast<kp::ui::PictureBox*>(w))
        return r->isEditable() ? QStringLiteral("takes a picture") : QString();
    return {};
}

// The boxes of a window that are a box of their own: not a grid's own filter row or cell, not
// the text of a list or a spin box (those go with their box), not a push button.
QList<QWidget*> kutular(QWidget& pencere) {
    QList<QWidget*> l;
    for (QWidget* w : pencere.findChildren<QWidget*>()) {
        if (w->window() != &pencere || qobject_cast<QPushButton*>(w))
            continue;
        bool parca = false;
        for (QWidget* p = w->parentWidget(); p && p != &pencere && !parca; p = p->parentWidget())
            parca = qobject_cast<kp::ui::DataGrid*>(p) || qobject_cast<QComboBox*>(p) ||
                    qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QAbstractItemView*>(p);
        if (!parca)
            l << w;
    }
    return l;
}

} // namespace

class tst_GosterModu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AcicilariBagla(); }

    // Every record window of the program has its row.
    void herPencere() {
        const QStringList siniflar = kayitPencereleri();
        if (siniflar.isEmpty())
            QSKIP("KESTANE_SOURCE_DIR is not set");
        QStringList eksik;
        for (const QString& s : siniflar)
            if (!KayitPencereleri().contains(s))
                eksik << s;
        QVERIFY2(eksik.isEmpty(), qPrintable(eksik.join(QLatin1Char(' '))));
    }

    void yaziAlmaz_data() {
        QTest::addColumn<QString>("pencere");
        for (const QString& ad : KayitPencereleri().keys())
            QTest::newRow(qPrintable(ad)) << ad;
    }
    void yaziAlmaz() {
        QFETCH(QString, pencere);
        KP_REQUIRE_DB(db);
        RezervasyonOrtami o(db);
        o.oda(QStringLiteral("101"), 3, QStringLiteral("DBL"));
        oturum().AktifKullanici.ODA = oturum().AktifKullanici.FIYAT = true;
        kp::ui::ScriptedMessages m;
        m.answerYes();
        std::unique_ptr<kp::ui::RecordWindow> f = KayitPencereleri()[pencere](o);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        QCOMPARE(f->KayitModu(), 0);
        // A picture of each window in show mode, for looking at them (KESTANE_SHOTS names the folder).
        if (const QString klasor = qEnvironmentVariable("KESTANE_SHOTS"); !klasor.isEmpty())
            f->grab().save(QDir(klasor).filePath(QStringLiteral("goster-%1.png").arg(pencere)));
        QStringList degisenler;
        int sayi = 0;
        for (QWidget* w : kutular(*f)) {
            if (const QString d = degisen(w); !d.isEmpty())
                degisenler << w->objectName() + QLatin1Char(' ') + d;
            ++sayi;
        }
        QVERIFY(sayi > 3);
        QVERIFY2(degisenler.isEmpty(), qPrintable(degisenler.join(QStringLiteral(", "))));
        QCOMPARE(f->KayitModu(), 0);
        if (Duzeltmesiz.contains(pencere))
            return;
        // F8: the boxes the window edits take input again.
        f->runEdit();
        QVERIFY2(f->KayitModu() == 1, qPrintable(m.texts().join(QLatin1Char('|'))));
        int acik = 0;
        for (QWidget* w : kutular(*f))
            acik += !degisen(w).isEmpty();
        QVERIFY(acik > 0);
        f->setKayitModu(0);
    }
};

QTEST_MAIN(tst_GosterModu)
#include "tst_gostermodu.moc"
