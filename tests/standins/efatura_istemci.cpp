// Stand-in for the e-invoice client EBelgeIstemcisi. Writes its arguments, one per line, to the
// file named by EFATURA_ISTEMCI_KAYIT (when set), then answers:
//   <id>                    "Fatura <id> kuyruğa alındı ETTN:..." (a send)
//   efaturacheck <number>   a NAME=VALUE answer: 10 digits an e-invoice company, 11 a person
//   efaturahtml <number>    writes <number>.html into EFATURA_ISTEMCI_KLASOR and prints its path
// EFATURA_ISTEMCI_CEVAP replaces the answer; EFATURA_ISTEMCI_BOL prints it in two pieces with a
// pause between them; EFATURA_ISTEMCI_BEKLE makes it sleep that many milliseconds first.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <QThread>

#include <cstdio>

namespace {
void yaz(const QByteArray& b) {
    std::fwrite(b.constData(), 1, size_t(b.size()), stdout);
    std::fflush(stdout);
}
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString kayit = qEnvironmentVariable("EFATURA_ISTEMCI_KAYIT");
    if (!kayit.isEmpty()) {
        QFile f(kayit);
        if (f.open(QIODevice::WriteOnly | QIODevice::Text)) {
            QTextStream s(&f);
            for (const QString& a : args)
                s << a << '\n';
        }
    }
    const int bekle = qEnvironmentVariableIntValue("EFATURA_ISTEMCI_BEKLE");
    if (bekle > 0)
        QThread::msleep(bekle);

    QString cevap;
    if (qEnvironmentVariableIsSet("EFATURA_ISTEMCI_CEVAP")) {
        cevap = qEnvironmentVariable("EFATURA_ISTEMCI_CEVAP");
    } else if (args.size() == 1) {
        cevap = QStringLiteral("Fatura %1 kuyruğa alındı ETTN:5f1c2a9e-0b7d-4c1e-9a34-7e21d0c4b8aa\r\n").arg(args[0]);
    } else if (args.size() == 2 && args[0] == QLatin1String("efaturacheck")) {
        if (args[1].size() == 10)
            cevap = QStringLiteral("EFATURA=true|UNVAN=Kestane Turizm ve Ticaret A.Ş.|VERGIDAIRESIADI=Kadıköy|"
                                   "IL=İstanbul|ILCE=Kadıköy|ADRES=Moda Cad. No:12|EPOSTA=fatura@kestane.example\r\n");
        else
            cevap = QStringLiteral("EFATURA=false|UNVAN=|ADI=Şule|SOYADI=Yıldırım|IL=İzmir|ILCE=Konak|ADRES=Alsancak\r\n");
    } else if (args.size() == 2 && args[0] == QLatin1String("efaturahtml")) {
        const QDir klasor(qEnvironmentVariable("EFATURA_ISTEMCI_KLASOR", QDir::tempPath()));
        const QString yol = klasor.filePath(args[1] + QStringLiteral(".html"));
        QFile f(yol);
        if (f.open(QIODevice::WriteOnly))
            f.write(QStringLiteral("<html><body>e-Arşiv Fatura %1</body></html>").arg(args[1]).toUtf8());
        cevap = yol + QStringLiteral("\r\n");
    } else {
        cevap = QStringLiteral("Hatalı komut\r\n");
    }
    const QByteArray b = cevap.toUtf8();
    if (qEnvironmentVariableIsSet("EFATURA_ISTEMCI_BOL")) {
        const qsizetype yari = b.size() / 2;
        yaz(b.left(yari));
        QThread::msleep(400);
        yaz(b.mid(yari));
    } else {
        yaz(b);
    }
    return 0;
}
