// The police-notification call with a stand-in sender: where the program is looked for, its
// only argument, each outcome's message, one call at a time and nothing left running.
#include "platform/sys/paths.h"
#include "platform/ui/scripted_messages.h"
#include "stays/kbs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

namespace {

QString standIn() {
    return qEnvironmentVariable("KESTANE_STANDINS") + QStringLiteral("/kbs_gonderici");
}

// The pid and the arguments the stand-in recorded.
QStringList kayit(const QString& yol) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A process counts as running only while /proc still has its stat file and the third
// space-separated field, the state letter, is not 'Z'. A vanished process and a zombie both read
// as not running.
bool calisiyor(const QString& pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    return !QString::fromLatin1(stat.readAll()).section(QLatin1Char(' '), 2, 2).startsWith(QLatin1Char('Z'));
}

} // namespace

class tst_Kbs : public QObject {
    Q_OBJECT
private Q_SLOTS:

    // Runs after every test function and row, so the program folder one row set does not carry
    // into the next.
    void cleanup() { kp::sys::Paths::setProgramFolder(QString()); }

    void gonder_data() {
        QTest::addColumn<QString>("klasor");     // program folder inside the temporary one
        QTest::addColumn<QString>("dosya");      // sender path under it; "" none
        QTest::addColumn<QString>("davranis");
        QTest::addColumn<int>("sinirMs");
        QTest::addColumn<int>("sonuc");
        QTest::addColumn<QString>("mesaj");

        const int gonderildi = int(KbsSonucu::Gonderildi), hata = int(KbsSonucu::Hata);
        // No sender is copied at all. The result is Yok, and no record is written.
        QTest::newRow("program yok") << "otel" << "" << "0" << 10000 << int(KbsSonucu::Yok) << KbsYokMesaji;
        // A sender placed directly in the program folder, not in its kbs subfolder, is still not
        // found.
        QTest::newRow("başka yerde") << "otel" << "KESTANEKBS" << "0" << 10000 << int(KbsSonucu::Yok) << KbsYokMesaji;
        QTest::newRow("çıkış 0") << "otel" << "kbs/KESTANEKBS" << "0" << 10000 << gonderildi << KbsGonderildiMesaji;
        QTest::newRow("çıkış 1") << "otel" << "kbs/KESTANEKBS" << "1" << 10000 << hata << KbsHataMesaji;
        // A folder with spaces and names in other letter case are still found and run.
        QTest::newRow("boşluklu klasör, harf farkı") << "Program Files/Kestane Otel" << "KBS/kestanekbs" << "0"
                                                     << 10000 << gonderildi << KbsGonderildiMesaji;
        QTest::newRow("çöken") << "otel" << "kbs/KESTANEKBS" << "coz" << 10000 << hata << KbsHataMesaji;
        QTest::newRow("süre aşımı") << "otel" << "kbs/KESTANEKBS" << "uyu" << 300 << hata << KbsHataMesaji;
    }
    void gonder() {
        QFETCH(QString, klasor);
        QFETCH(QString, dosya);
        QFETCH(QString, davranis);
        QFETCH(int, sinirMs);
        QFETCH(int, sonuc);
        QFETCH(QString, mesaj);
        QTemporaryDir tmp;
        const QString ev = tmp.filePath(klasor);
        QVERIFY(QDir().mkpath(ev));
        if (!dosya.isEmpty()) {
            QVERIFY(QDir().mkpath(QFileInfo(ev + QLatin1Char('/') + dosya).path()));
            QVERIFY(QFile::copy(standIn(), ev + QLatin1Char('/') + dosya));
        }
        kp::sys::Paths::setProgramFolder(ev);
        const QString kayitYolu = tmp.filePath(QStringLiteral("kayit.txt"));
        qputenv("KBS_KAYIT", kayitYolu.toLocal8Bit());
        qputenv("KBS_DAVRANIS", davranis.toLatin1());
        kp::ui::ScriptedMessages msgs;

        // 4711 is the stay number. The sender must receive it as its only argument.
        QCOMPARE(int(KbsGonder(4711, sinirMs)), sonuc);

        // Each outcome, Yok included, shows exactly one message.
        QCOMPARE(msgs.texts(), QStringList{mesaj});
        const QStringList k = kayit(kayitYolu);
        if (sonuc == int(KbsSonucu::Yok)) {
            QVERIFY(k.isEmpty());
            return;
        }
        QCOMPARE(k.mid(1), QStringList{QStringLiteral("4711")});
        // Checked also after the timeout and crash rows: the call returns only once its process is
        // gone.
        QVERIFY(!calisiyor(k.value(0)));
    }

    // "Vazgeç" stops the sender; a second call while it runs starts nothing; an unsaved stay
    // starts nothing.
    void vazgecVeTekCagri() {
        QTemporaryDir tmp;
        QVERIFY(QDir().mkpath(tmp.filePath(QStringLiteral("kbs"))));
        QVERIFY(QFile::copy(standIn(), tmp.filePath(QStringLiteral("kbs/KESTANEKBS"))));
        kp::sys::Paths::setProgramFolder(tmp.path());
        const QString kayitYolu = tmp.filePath(QStringLiteral("kayit.txt"));
        qputenv("KBS_KAYIT", kayitYolu.toLocal8Bit());
        qputenv("KBS_DAVRANIS", "uyu");
        kp::ui::ScriptedMessages msgs;

        QCOMPARE(int(KbsGonder(0)), int(KbsSonucu::Kaydedilmemis));
        KbsSonucu ikinci = KbsSonucu::Gonderildi;
        QTimer zamanlayici;
        zamanlayici.setInterval(100);
        QObject::connect(&zamanlayici, &QTimer::timeout, [&] {
            if (kayit(kayitYolu).isEmpty())
                return;
            zamanlayici.stop();
            ikinci = KbsGonder(5);
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* p = qobject_cast<QProgressDialog*>(w); p && p->objectName() == QLatin1String("KomutIlerleme"))
                    p->cancel();
        });
        zamanlayici.start();
        QCOMPARE(int(KbsGonder(6)), int(KbsSonucu::Hata));
        QCOMPARE(int(ikinci), int(KbsSonucu::Mesgul));
        QCOMPARE(msgs.texts(), QStringList{KbsHataMesaji});
        const QStringList k = kayit(kayitYolu);
        // Only stay 6 reached the sender. Neither stay 0 nor stay 5 started a process.
        QCOMPARE(k.mid(1), QStringList{QStringLiteral("6")});
        QVERIFY(!calisiyor(k.value(0)));
    }
};

QTEST_MAIN(tst_Kbs)
#include "tst_kbs.moc"
