// Every window reachable from the main window's command table, and the cards those windows
// open, on a 1366×768 screen: the window fits the screen (a window that is not maximised fits
// the main window's client area, below its menu and tool bar and above its status bar), every
// visible button of its first page lies on the screen and in view, and Esc closes it.
// The commands come from the table itself, so a new window joins the test by being wired.
#include "tests/app/kabuk_ortami.h"

#include "accounts/efaturaisl.h"
#include "accounts/folyoisl.h"
#include "accounts/konfolyoliste.h"
#include "platform/sys/crash.h"
#include "platform/ui/scripted_messages.h"
#include "platform/ui/typed_boxes.h"
#include "platform/ui/window_fitter.h"
#include "reservations/rezberisl.h"
#include "reservations/rezpencereler.h"
#include "app/komutlar.h"
#include "hotel/kolonboylari.h"
#include "stays/konakberisl.h"
#include "stays/konakisl.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QTextDocument>
#include <QMenuBar>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStatusBar>
#include <QTemporaryFile>
#include <QToolBar>
#include <QtTest/QtTest>

namespace {

// Watches the windows that open while a command runs: measures each once it is laid out,
// then presses Esc on it (and closes it outright when Esc does not).
class PencereOlcer : public QObject {
public:
    Tanaform* ana = nullptr;     // its client area is where a window that is not maximised must fit
    QStringList olculen;         // window classes measured, in order
    QStringList sorunlar;        // what does not fit
    QStringList escKapatmayan;   // windows Esc did not close
    int dogumKutulari = 0;       // birth-date boxes seen

    bool eventFilter(QObject* nesne, QEvent* olay) override {
        if (olay->type() == QEvent::Show && nesne->isWidgetType()) {
            auto* w = static_cast<QWidget*>(nesne);
            if (auto* d = qobject_cast<QDialog*>(w); d && w->isWindow() && !bekleyen_.contains(d)) {
                bekleyen_ << d;
                QTimer::singleShot(50, d, [this, d] { olcVeKapat(d); });
            }
        }
        return false;
    }

private:
    QList<QPointer<QDialog>> bekleyen_;

    // What keeps the window from fitting its room; empty when it fits.
    QString boyutSorunu(QDialog* d) const {
        const QRect ekran = d->screen()->availableGeometry();
        // Maximised: by its state, or by taking the whole screen where no window manager
        // keeps the state (its inside, when the test platform draws a frame around it that
        // no window manager would).
        const bool maksimum = (d->windowState() & Qt::WindowMaximized) || d->frameGeometry() == ekran
                              || d->geometry() == ekran;
        const QRect alan = maksimum || ana->IstemciAlani().isEmpty() ? ekran : ana->IstemciAlani();
        const QRect cerceve = d->frameGeometry();
        if (cerceve.width() <= alan.width() && cerceve.height() <= alan.height())
            return {};
        return QStringLiteral("%1 is %2x%3, room for %4x%5")
            .arg(QString::fromLatin1(d->metaObject()->className()))
            .arg(cerceve.width()).arg(cerceve.height()).arg(alan.width()).arg(alan.height());
    }

    void olcVeKapat(QDialog* d, int deneme = 0) {
        // A window above it (a card the window opened at once) is handled first.
        if (QApplication::activeModalWidget() && QApplication::activeModalWidget() != d) {
            QTimer::singleShot(50, d, [this, d] { olcVeKapat(d); });
            return;
        }
        // On a busy machine the platform may not have placed the window yet: look again a
        // little later before calling it too big.
        if (deneme < 40 && !boyutSorunu(d).isEmpty()) {
            QTimer::singleShot(50, d, [this, d, deneme] { olcVeKapat(d, deneme + 1); });
            return;
        }
        const QString ad = QString::fromLatin1(d->metaObject()->className());
        olculen << ad;
        // A picture of each window for looking at them (KESTANE_SHOTS names the folder).
        if (const QString klasor = qEnvironmentVariable("KESTANE_SHOTS"); !klasor.isEmpty())
            d->grab().save(QDir(klasor).filePath(QStringLiteral("%1-%2.png")
                                                     .arg(QString::fromLatin1(QTest::currentDataTag()), ad)));
        const QRect ekran = d->screen()->availableGeometry();
        if (const QString sorun = boyutSorunu(d); !sorun.isEmpty())
            sorunlar << sorun;
        for (QAbstractButton* b : d->findChildren<QAbstractButton*>()) {
            if (b->window() != d || !b->isVisible() || b->text().isEmpty())
                continue;
            const QRect kuresel(b->mapToGlobal(QPoint(0, 0)), b->size());
            // Inside the screen and not cut by a scrolled or too small parent.
            if (!ekran.contains(kuresel) || b->visibleRegion().boundingRect().size() != b->size())
                sorunlar << QStringLiteral("%1: button \"%2\" at %3,%4 %5x%6 is out of view")
                                .arg(ad, b->text()).arg(kuresel.x()).arg(kuresel.y()).arg(kuresel.width())
                                .arg(kuresel.height());
        }
        // A mnemonic "&" shows as a character on a label without a buddy.
        static const QRegularExpression mnemonic(QStringLiteral("&[^&\\s]"));
        for (QLabel* l : d->findChildren<QLabel*>()) {
            if (l->window() == d && l->isVisible() && !l->buddy() && !Qt::mightBeRichText(l->text())
                && l->text().contains(mnemonic))
                sorunlar << QStringLiteral("%1: label \"%2\" shows its \"&\"").arg(ad, l->text());
        }
        // The reservation card's account beside "Cari Kodu" shows 30 characters of a title, so
        // that two branches of one agency tell apart once chosen.
        if (ad == QLatin1String("TFRezerIsl")) {
            auto* cari = d->findChild<QComboBox*>(QStringLiteral("CBCARIKODUADI"));
            const QString unvan = QStringLiteral("KESTANE TURİZM VE SEYAHAT ACENTASI").left(30);
            QStyleOptionComboBox secenek;
            secenek.initFrom(cari);
            const QRect yazi = cari->style()->subControlRect(QStyle::CC_ComboBox, &secenek,
                                                             QStyle::SC_ComboBoxEditField, cari);
            if (yazi.width() < cari->fontMetrics().horizontalAdvance(unvan))
                sorunlar << QStringLiteral("%1: the account box shows %2 pixels, a title of 30 characters takes %3")
                                .arg(ad).arg(yazi.width()).arg(cari->fontMetrics().horizontalAdvance(unvan));
        }
        // Only the birth-date boxes read a two-digit year as a year gone by.
        for (kp::ui::DateBox* t : d->findChildren<kp::ui::DateBox*>()) {
            const bool dogum = t->objectName() == QLatin1String("TXTDOGTAR");
            if (t->window() == d && t->isBirthDate() != dogum)
                sorunlar << QStringLiteral("%1: date box \"%2\" %3 birth dates")
                                .arg(ad, t->objectName(), dogum ? QStringLiteral("does not read") : QStringLiteral("reads"));
            if (t->window() == d && dogum)
                ++dogumKutulari;
        }
        QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Escape);
        QTimer::singleShot(50, d, [this, d, ad] {
            if (d->isVisible()) {
                escKapatmayan << ad;
                d->QDialog::done(QDialog::Rejected);
            }
        });
    }
};

struct Ortam {
    KabukOrtami& ortam = *ortakOrtam;
    kp::ui::ScriptedMessages msgs;
    std::unique_ptr<Tanaform> ana;
    std::unique_ptr<TDMSTOK> dm;
    PencereOlcer olcer;
    QStringList girisPenceresi, girisSorunlari;   // the login dialog of the first showing

    bool kur() {
        if (!ortam.hazir)
            return false;
        static bool ilk = true;
        ana = std::make_unique<Tanaform>();
        dm = std::make_unique<TDMSTOK>(&ana->bag, &ana->qsirket);
        if (ilk)
            ortam.girisYap(*ana, KabukOrtami::tumHaklar());
        else
            ortam.baglan(*ana, KabukOrtami::tumHaklar());
        ilk = false;
        kp::ui::MessageService::setDialogParent(ana.get());
        // As at start: windows fit the screen, those not maximised the client area between
        // the menu and tool bar and the status bar.
        Tanaform* a = ana.get();
        kp::ui::WindowFitter::install([a] { return a->IstemciAlani(); });
        olcer.ana = a;
        qApp->installEventFilter(&olcer);
        // The first showing opens the login dialog (measured and closed like every window;
        // the session is already logged in).
        ana->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        ana->showMaximized();
        if (!QTest::qWaitFor([this] { return !olcer.olculen.isEmpty() && !QApplication::activeModalWidget(); }, 10000))
            girisSorunlari << QStringLiteral("the login dialog did not open and close");
        QTest::qWait(100);
        girisPenceresi = olcer.olculen;
        girisSorunlari = olcer.sorunlar;
        olcer.olculen.clear();
        olcer.sorunlar.clear();
        olcer.escKapatmayan.clear();
        return true;
    }
    ~Ortam() {
        qApp->removeEventFilter(&olcer);
        kp::ui::WindowFitter::install({});
        kp::ui::MessageService::setDialogParent(nullptr);
        dm.reset();
        ana.reset();
    }
    // The hotel of a later day: its lists hold what a hotel enters (every text as long as its
    // column takes: an account's title of 250 characters, board, guest and room types, groups,
    // departments), and the program date is a day after the computer's date.
    void doluOtel() {
        auto uzun = [](const QString& tablo, const QString& kolon) {
            const int n = KolonGenisligi(tablo, kolon);
            return QStringLiteral("KESTANE TURİZM VE SEYAHAT ACENTASI ").repeated(n / 20 + 1).left(n);
        };
        const QList<QPair<QString, QStringList>> satirlar = {
            {QStringLiteral("CARILER"), {QStringLiteral("MKODU"), QStringLiteral("UNVAN")}},
            {QStringLiteral("PANTIPI"), {QStringLiteral("PANTIPI"), QStringLiteral("ACIKLAMA")}},
            {QStringLiteral("KONAKTIPI"), {QStringLiteral("KODU"), QStringLiteral("ACIKLAMA")}},
            {QStringLiteral("ODATIPI"), {QStringLiteral("OTIPNO"), QStringLiteral("OTIP")}},
            {QStringLiteral("REZGRUP"), {QStringLiteral("GRUP"), QStringLiteral("ACIKLAMA")}},
            {QStringLiteral("DEPART"), {QStringLiteral("KODU"), QStringLiteral("ADI")}}};
        for (const auto& [tablo, kolonlar] : satirlar) {
            ana->bag.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = :K").arg(tablo, kolonlar[0]),
                          {{QStringLiteral("K"), uzun(tablo, kolonlar[0])}});
            ana->bag.exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (:K, :A)").arg(tablo, kolonlar[0], kolonlar[1]),
                          {{QStringLiteral("K"), uzun(tablo, kolonlar[0])}, {QStringLiteral("A"), uzun(tablo, kolonlar[1])}});
        }
        ana->bag.exec(QStringLiteral("UPDATE PTARIH SET TARIH = :T"), {{QStringLiteral("T"), QDate::currentDate().addDays(1)}});
    }
    // One stay in house with a room, for the cards that open on a stay.
    qint64 konaklama() {
        ana->bag.exec(QStringLiteral("DELETE FROM REZERVAS"));
        return ana->bag.insertReturningId(
            QStringLiteral("INSERT INTO REZERVAS (DURUM, ODANO, ADSOYADI, RGTAR, RCITAR, GECE, KKKALACAK, ODEYEN) "
                           "VALUES ('C', '101', 'Ayşe Yılmaz', :G, :C, 2, 2, 'SAHIS') RETURNING ID"),
            {{QStringLiteral("G"), QDate::currentDate()}, {QStringLiteral("C"), QDate::currentDate().addDays(2)}});
    }
};

#define ORTAM(var)                                   \
    Ortam var;                                       \
    if (!var.kur())                                  \
        QSKIP(qPrintable(var.ortam.atlamaNedeni))

// Commands that open no window of the program.
bool pencereDegil(const QString& ad) {
    return ad == QLatin1String("Kapat") || ad == QLatin1String("WebSitesi");
}

// The cards the windows open, each shown the way its opener shows it.
using KartAcici = std::function<void(Ortam&)>;
const QList<QPair<QString, KartAcici>>& kartListesi() {
    static const QList<QPair<QString, KartAcici>> liste = {
        {QStringLiteral("reservation card"), [](Ortam& o) { YeniRezervasyonKarti({}, o.ana.get()); }},
        {QStringLiteral("stay card"), [](Ortam& o) { YeniKonaklamaKarti({}, o.ana.get()); }},
        {QStringLiteral("stay card of a guest"), [](Ortam& o) { KonaklamaKartiGoster(o.konaklama(), o.ana.get()); }},
        {QStringLiteral("folio"), [](Ortam& o) { FolyoAc(o.ana.get(), o.konaklama(), FolyoKipi::Konaklama); }},
        // A hotel without e-invoices: the summary's "Parayı Faturala" stays in view.
        {QStringLiteral("folio, e-invoices off"), [](Ortam& o) {
             o.dm->AyarYaz(QStringLiteral("HOTEL"), QStringLiteral("EfaturaVar"), QStringLiteral("0"));
             FolyoAc(o.ana.get(), o.konaklama(), FolyoKipi::Konaklama);
             o.dm->AyarYaz(QStringLiteral("HOTEL"), QStringLiteral("EfaturaVar"), QStringLiteral("1"));
         }},
        {QStringLiteral("folio line"), [](Ortam& o) {
             TFFolyoIsl f(o.ana.get());
             kp::ui::ModalScope m;
             f.exec();
         }},
        // A new invoice is not closed by Esc (its "Kapat" stops answering Esc in new mode).
        {QStringLiteral("invoice"), [](Ortam& o) {
             TFEFaturaIsl f(o.ana.get());
             f.B_YENIClick();
             kp::ui::ModalScope m;
             f.exec();
         }},
        {QStringLiteral("reservation companion"), [](Ortam& o) {
             TFRezBerIsl f(o.ana.get());
             kp::ui::ModalScope m;
             f.exec();
         }},
        {QStringLiteral("stay companion"), [](Ortam& o) {
             TFKonakBerIsl f(o.ana.get());
             kp::ui::ModalScope m;
             f.exec();
         }},
    };
    return liste;
}

} // namespace

class tst_PencereBoyutlari : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        kp::sys::CrashReporter::setDialogEnabled(false);
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(1366, 768));
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().height() <= 768);
        OrtakOrtamKur();
    }
    void cleanupTestCase() { OrtakOrtamBirak(); }

    void komutPencereleri_data() {
        QTest::addColumn<QString>("ad");
        // The command table of a main window with every window wired.
        Tanaform ana;
        int n = 0;
        for (const Komut& k : ana.Komutlar()) {
            if (!k.ac || pencereDegil(k.ad))
                continue;
            QTest::newRow(qPrintable(k.ad)) << k.ad;
            ++n;
        }
        QVERIFY(n > 30);
    }
    void komutPencereleri() {
        QFETCH(QString, ad);
        ORTAM(o);
        o.msgs.answerYes();   // the close question of a card opened new, if any
        QVERIFY(o.ana->IstemciAlani().top() >= o.ana->menuBar()->height() + o.ana->ToolBar1->height());
        QVERIFY2(o.girisSorunlari.isEmpty(), qPrintable(o.girisSorunlari.join(QLatin1Char('\n'))));
        o.ana->KomutCalistir(ad);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY2(!o.olcer.olculen.isEmpty(), "no window opened");
        QVERIFY2(o.olcer.sorunlar.isEmpty(), qPrintable(o.olcer.sorunlar.join(QLatin1Char('\n'))));
        QVERIFY2(o.olcer.escKapatmayan.isEmpty(), qPrintable(o.olcer.escKapatmayan.join(QLatin1Char(' '))));
    }

    void kartlar_data() {
        QTest::addColumn<int>("sira");
        QTest::addColumn<bool>("dolu");
        for (int i = 0; i < kartListesi().size(); ++i)
            QTest::newRow(qPrintable(kartListesi()[i].first)) << i << false;
        // The guest cards, which show the hotel's lists side by side, on a later day of a hotel
        // whose lists are filled.
        for (int i = 0; i < kartListesi().size(); ++i) {
            const QString kart = kartListesi()[i].first;
            if (kart == QLatin1String("reservation card") || kart.startsWith(QLatin1String("stay card")))
                QTest::newRow(qPrintable(kart + QStringLiteral(", filled lists, next day"))) << i << true;
        }
    }
    void kartlar() {
        QFETCH(int, sira);
        QFETCH(bool, dolu);
        ORTAM(o);
        if (dolu)
            o.doluOtel();
        o.msgs.answerYes();   // a close question of a card, if any
        kartListesi()[sira].second(o);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY2(!o.olcer.olculen.isEmpty(), "no window opened");
        QVERIFY2(o.olcer.sorunlar.isEmpty(), qPrintable(o.olcer.sorunlar.join(QLatin1Char('\n'))));
        if (kartListesi()[sira].first != QLatin1String("invoice"))
            QVERIFY2(o.olcer.escKapatmayan.isEmpty(), qPrintable(o.olcer.escKapatmayan.join(QLatin1Char(' '))));
        // The guest cards and the companion windows hold the guest's birth date.
        const QString kart = kartListesi()[sira].first;
        if (kart.startsWith(QLatin1String("reservation")) || kart.startsWith(QLatin1String("stay")))
            QVERIFY(o.olcer.dogumKutulari > 0);
    }
};

// The tests run on an offscreen screen of 1366×768.
int main(int argc, char* argv[]) {
    QTemporaryFile ekran(QDir::tempPath() + QStringLiteral("/ekranXXXXXX.json"));
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if ((platform.isEmpty() || platform == "offscreen") && ekran.open()) {
        ekran.write(R"({"screens": [{"name": "E1", "x": 0, "y": 0, "width": 1366, "height": 768,
                        "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        ekran.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(ekran.fileName()));
    }
    QApplication app(argc, argv);
    tst_PencereBoyutlari t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_pencereboyutlari.moc"
