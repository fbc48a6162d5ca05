/*
 * Implements the stateless posting rules: the identity-number digit check, the program-date gate,
 * the sign and refund rules, and the receipt counter kept in RECID inside the caller's
 * transaction.
 */
#include "hotel/konakhizmet.h"

#include "hotel/folyo.h"
#include "platform/db/dberror.h"

#include <QSqlQuery>

#include <QVariant>

bool TCKimlikGecerli(const QString& metin) {
    if (metin.size() != 11)
        return false;
    int d[11];
    for (int i = 0; i < 11; ++i) {
        const QChar ch = metin.at(i);
        if (ch.unicode() < '0' || ch.unicode() > '9')
            return false;
        d[i] = ch.unicode() - '0';
    }
    const int tek = d[0] + d[2] + d[4] + d[6] + d[8];
    const int cift = d[1] + d[3] + d[5] + d[7];
    // The second modulo keeps the digit in 0–9 when 7*tek is below cift. For example, tek 0 and
    // cift 9 give -9 % 10 = -9, then +10 and %10 give 1.
    const int onuncu = ((7 * tek - cift) % 10 + 10) % 10;
    int toplam = 0;
    for (int i = 0; i < 10; ++i)
        toplam += d[i];
    return d[9] == onuncu && d[10] == toplam % 10;
}

bool TarihKontrol(const QDate& satirTarihi, const QDate& programTarihi) {
    return programTarihi.isValid() && GunlukSatir(satirTarihi, programTarihi);
}

kp::Para IsaretKurali(const kp::Para& borc, const QString& tur, const QString& iade) {
    const QString t = tur.trimmed().toUpper();
    const kp::Para mutlak = borc < kp::Para() ? -borc : borc;
    kp::Para sonuc = borc;
    // Other kinds return at once, so the refund flag never touches them. For example, borc -50
    // with tur " a " gives 50, and iade "E" then makes it -50.
    if (t == QLatin1String("A"))
        sonuc = mutlak;
    else if (t == QLatin1String("B"))
        sonuc = -mutlak;
    else
        return borc;
    if (iade.trimmed().toUpper() == QLatin1String("E"))
        sonuc = -sonuc;
    return sonuc;
}

QString KapatanIade(const kp::Para& bakiye) {
    return bakiye > kp::Para() && !bakiye.isZeroKurus() ? QStringLiteral("E") : QString();
}

qint64 FisNoAl(kp::db::Connection& c, int adet) {
    if (!c.inTransaction())
        throw kp::db::DbError(QStringLiteral("Fiş numarası bir işlem içinde alınır."));
    const QString adim = QStringLiteral("UPDATE RECID SET SONNO = COALESCE(SONNO, 0) + :K RETURNING SONNO");
    const kp::db::Params k{{QStringLiteral("K"), adet}};
    QSqlQuery s = c.select(adim, k);
    // An empty RECID matches no row. A row with SONNO 0 is inserted, and the step is tried once
    // more.
    if (!s.next()) {
        s.finish();
        c.exec(QStringLiteral("INSERT INTO RECID (SONNO) VALUES (0)"));
        s = c.select(adim, k);
        if (!s.next())
            throw kp::db::DbError(QStringLiteral("Fiş numarası alınamadı."), adim);
    }
    const qint64 yeni = s.value(0).toLongLong();
    s.finish();
    // RETURNING gives the counter after the step. For example, SONNO 41 with adet 3 returns 44, so
    // 41 is handed back.
    return yeni - adet;
}
