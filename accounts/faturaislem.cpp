/*
 * Implements the invoice list's write commands on top of a permission rule that needs no database.
 * Each writing command takes `okunan`, the row the list read, and writes only while the database
 * still holds what the list showed. The send mark, the cash desk and unapproval go through
 * faturaYaz, a conditional update of EFATURA. Zeroing, deleting and the identity change first call
 * kilitleVeDenetle inside a transaction: it takes the program-date lock, locks the invoice row,
 * reads it again and rechecks it. Cash approval works on a list of IDs and changes each one only
 * while it still holds the unapproved mark.
 */
#include "accounts/faturaislem.h"

#include "accounts/fatura.h"
#include "platform/db/dberror.h"
#include "platform/db/row_update.h"
#include "platform/db/dialect.h"
#include "hotel/ayar.h"
#include "hotel/dms.h"
#include "hotel/folyo.h"
#include "hotel/konakhizmet.h"
#include "hotel/programtarihi.h"

#include <QList>
#include <QPair>
#include <QSqlQuery>

using kp::db::Params;

namespace {
// Builds the single :ID parameter used by the row-lock query below.
Params idParam(qint64 id) { return {{QStringLiteral("ID"), id}}; }
}

bool FaturaKomutuSerbest(FaturaKomutu komut, const FaturaDurumu& f, const tkullanici& k, bool hesapModu,
                         const QDate& programTarihi) {
    // A command needs a saved invoice, so an id of 0 (the default of FaturaDurumu, which the list
    // leaves when no row is current) refuses every command.
    if (f.id <= 0)
        return false;
    // The same-day rule compares the invoice date with the program date given by the caller, so an
    // invoice dated the day before is no longer zeroed, deleted or given a new identity number.
    const bool bugun = f.faturaTarih == programTarihi;
    const bool gonderildi = f.gonderim == FaturaGonderildi;
    // Each case joins the user's right flag with the mode, date and send-state conditions;
    // KasaDegis needs only DUZELT, and the three approval commands need only EKLE, whatever the
    // mode, date or send state.
    switch (komut) {
    case FaturaKomutu::Gonderildi:
        return k.EKLE && !hesapModu;
    case FaturaKomutu::Sifirla:
        return k.EKLE && !hesapModu && bugun && !gonderildi;
    case FaturaKomutu::Sil:
        return k.SIL && !hesapModu && bugun && !gonderildi;
    case FaturaKomutu::KasaDegis:
        return k.DUZELT;
    case FaturaKomutu::TcDegis:
        return k.DUZELT && bugun && !gonderildi;
    case FaturaKomutu::Onayla:
    case FaturaKomutu::OnaysizYap:
    case FaturaKomutu::KasaOnayi:
        return k.EKLE;
    }
    // Reached only for a value outside the enum, such as an int the caller cast to FaturaKomutu.
    return false;
}

namespace {

// A write of the invoice's own columns over the invoice as it was read (see the header).
void faturaYaz(kp::db::Connection& bag, qint64 id, const QList<QPair<QString, QVariant>>& yeni,
               const QMap<QString, QVariant>& okunan) {
    // An empty read row means the list had no current record, so there is nothing to compare
    // against and the write is refused as a changed row.
    if (okunan.isEmpty())
        throw IslemReddi(kp::db::ChangedRowMessage);
    kp::db::RowUpdate u(QStringLiteral("EFATURA"), QStringLiteral("ID"), id);
    // Each new value goes into the RowUpdate with the value read for its column, looked up by the
    // upper-cased name because the read row has upper-case keys, so the update only matches a row
    // that still holds what the list showed.
    for (const auto& [kolon, deger] : yeni)
        u.column(kolon, okunan.value(kolon.toUpper()), okunan.value(kolon.toUpper()), deger);
    // A failed exec means no row matched the read values; the refusal carries the message
    // staleRowMessage builds for this EFATURA row.
    if (!u.exec(bag))
        throw IslemReddi(kp::db::staleRowMessage(bag, QStringLiteral("EFATURA"), QStringLiteral("ID"), id));
}

// Inside the transaction: the invoice locked and read again, and the list's checks made again
// on it (see the header). Returns the row.
QMap<QString, QVariant> kilitleVeDenetle(kp::db::Connection& bag, qint64 id, const QMap<QString, QVariant>& okunan) {
    // The program date first, with its lock, as every write bound to the day takes it.
    const QDate program = ProgramTarihiKilitle(bag);
    // The dialect's FOR UPDATE form locks the invoice row until the transaction ends, so another
    // desk cannot change it between the reread below and this transaction's writes.
    bag.scalar(QStringLiteral("SELECT ID FROM EFATURA WHERE ID = :ID") + bag.dialect().forUpdate(), idParam(id));
    const QMap<QString, QVariant> satir = kp::db::readRow(bag, QStringLiteral("EFATURA"), QStringLiteral("ID"), id);
    // The row is read again only after the lock; an empty result means another desk deleted the
    // invoice.
    if (satir.isEmpty())
        throw IslemReddi(kp::db::DeletedRowMessage);
    if (okunan.isEmpty())
        throw IslemReddi(kp::db::ChangedRowMessage);
    // Only columns present in both rows are compared, using kp::db::sameValue; any difference
    // refuses the command as changed.
    for (auto i = okunan.cbegin(); i != okunan.cend(); ++i)
        if (satir.contains(i.key()) && !kp::db::sameValue(satir.value(i.key()), i.value()))
            throw IslemReddi(kp::db::ChangedRowMessage);
    // A sent invoice ends the command with kp::db::Abort instead of an IslemReddi message, so it
    // is refused without a word, as the list refuses it.
    if (satir.value(QStringLiteral("FOLYONO")).toString() == FaturaGonderildi)
        throw kp::db::Abort();
    // The invoice date must still pass TarihKontrol against the locked program date; if the end of
    // day moved the date after the list was read, the command is refused.
    if (!TarihKontrol(TarihDegeri(satir.value(QStringLiteral("FATURATARIH"))), program))
        throw IslemReddi(TarihFarkliMesaji);
    return satir;
}

} // namespace

void FaturaGonderildiYap(kp::db::Connection& bag, qint64 id, const QMap<QString, QVariant>& okunan) {
    // No transaction and no lock: the conditional single-row update of FOLYONO is the whole write.
    faturaYaz(bag, id, {{QStringLiteral("FOLYONO"), FaturaGonderildi}}, okunan);
}

void FaturaSifirla(kp::db::Connection& bag, qint64 id, const QMap<QString, QVariant>& okunan) {
    // The lines and the header change are committed together, and commit runs only if no step
    // before it threw.
    kp::db::Transaction t(bag);
    kilitleVeDenetle(bag, id, okunan);
    // The lines are deleted before the header amounts are zeroed; the header keeps all columns
    // this update does not name.
    bag.exec(QStringLiteral("DELETE FROM EFATURAICI WHERE FaturaId = :ID"), {{QStringLiteral("ID"), QString::number(id)}});
    bag.exec(QStringLiteral("UPDATE EFATURA SET Toplam = 0, GenelToplam = 0, IskontaTutar = 0, KDVTutar = 0, "
                            "YaziylaTutar = '0', Note = :N WHERE ID = :ID"),
             {{QStringLiteral("N"), QStringLiteral("Bu fatura İptal edildi")}, {QStringLiteral("ID"), id}});
    t.commit();
}

void FaturaSil(kp::db::Connection& bag, qint64 id, const QMap<QString, QVariant>& okunan,
               const QString& kullaniciAdSoyad) {
    kp::db::Transaction t(bag);
    // The reread row, not the list's copy, feeds the audit dump, so the log shows the invoice as
    // it stood when it was deleted.
    const QMap<QString, QVariant> satir = kilitleVeDenetle(bag, id, okunan);
    // Names are upper-cased to match the row's keys, so v("FaturaTarih") reads FATURATARIH.
    const auto v = [&satir](const char* ad) { return satir.value(QString::fromLatin1(ad).toUpper()); };
    const QList<QPair<QString, QVariant>> dokum = {
        {QStringLiteral("ID       :"), v("ID")}, {QStringLiteral("AliciVKN :"), v("AliciVKN")},
        {QStringLiteral("MKODU    :"), v("MKODU")}, {QStringLiteral("Tarih    :"), v("FaturaTarih")},
        {QStringLiteral("FaturaNo :"), v("FaturaNo")}, {QStringLiteral("GToplam    :"), v("GenelToplam")},
        {QStringLiteral("TcKimlikNo :"), v("TcKimlikNo")}, {QStringLiteral("EFatura   :"), v("EFatura")},
        {QStringLiteral("Adi      :"), v("Adi")}, {QStringLiteral("Soyadi  :"), v("Soyadi")},
        {QStringLiteral("ACIKLAMA:"), v("ACIKLAMA")}, {QStringLiteral("Note       :"), v("Note")},
        {QStringLiteral("Saat       :"), v("GRUPKODU")}};
    bag.exec(QStringLiteral("DELETE FROM EFATURAICI WHERE FaturaId = :ID"), {{QStringLiteral("ID"), QString::number(id)}});
    // The header is deleted only if it still matches okunan; a mismatch throws, so the line delete
    // above is never committed.
    if (!kp::db::deleteRowIfUnchanged(bag, QStringLiteral("EFATURA"), QStringLiteral("ID"), id, okunan))
        throw IslemReddi(kp::db::staleRowMessage(bag, QStringLiteral("EFATURA"), QStringLiteral("ID"), id));
    // The audit row is written inside the same transaction, after both deletes, and is committed
    // with them.
    DMSTOK->LogYazAciksa(QString::number(id), QStringLiteral("SIL"), QStringLiteral("EFATURA"), kullaniciAdSoyad,
                         KayitDokumu(dokum));
    t.commit();
}

void FaturaKasaDegis(kp::db::Connection& bag, qint64 id, const QString& kasa, const QMap<QString, QVariant>& okunan) {
    // The desk name is cut to 20 characters before the conditional write.
    faturaYaz(bag, id, {{QStringLiteral("KASA"), kasa.left(20)}}, okunan);
}

void FaturaTcDegis(kp::db::Connection& bag, qint64 id, const QString& tc, const QString& vkn, const QString& unvan,
                   const QMap<QString, QVariant>& okunan) {
    kp::db::Transaction t(bag);
    // The lock and the recheck run first, so the three identity columns are written only to an
    // unsent invoice of the program date.
    kilitleVeDenetle(bag, id, okunan);
    // Each value is cut to its column length first: 11 for the identity number, 100 for the tax
    // number and 250 for the title.
    faturaYaz(bag, id,
              {{QStringLiteral("TcKimlikNo"), tc.left(11)},
               {QStringLiteral("AliciVKN"), vkn.left(100)},
               {QStringLiteral("Unvan"), unvan.left(250)}},
              okunan);
    t.commit();
}

QString KasaOnayMetni(const QString& ilk, const QString& son, const QString& aciklama) {
    // With ilk "X", son "Y" and aciklama "Z" the text is "X - Y Z".
    return ilk + QStringLiteral(" - ") + son + QLatin1Char(' ') + aciklama;
}

QString KasaOnayGirisi(const QDate& tarih, const QString& faturaNo) {
    // The day, month and four-digit year separated by dots, then a dash and the invoice number.
    return tarih.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('-') + faturaNo;
}

QList<qint64> KasaOnayListesi(kp::db::Connection& bag, const QString& kasa, qint64 sonId) {
    QList<qint64> idler;
    // Only invoices still holding the unapproved WebSite mark, of the given desk and with an ID of
    // at most sonId; ordering by ID makes the list's first and last entries the ends of the batch.
    QSqlQuery q = bag.select(QStringLiteral("SELECT ID FROM EFATURA WHERE WebSite = :W AND ID <= :S AND KASA = :K ORDER BY ID"),
                             {{QStringLiteral("W"), KasaKontrolEt}, {QStringLiteral("S"), sonId}, {QStringLiteral("K"), kasa}});
    while (q.next())
        idler << q.value(0).toLongLong();
    return idler;
}

QList<qint64> KasaOnayla(kp::db::Connection& bag, const QList<qint64>& idler, const QString& metin) {
    kp::db::Transaction t(bag);
    QList<qint64> onaylanan;
    // Each update is conditioned on WebSite still holding the unapproved mark; a result of 1 means
    // this call approved that invoice, while 0 means another desk got there first, so that ID is
    // left out of the result.
    for (qint64 id : idler)
        if (bag.exec(QStringLiteral("UPDATE EFATURA SET WebSite = :M WHERE ID = :ID AND WebSite = :W"),
                     {{QStringLiteral("M"), metin.left(100)}, {QStringLiteral("ID"), id},
                      {QStringLiteral("W"), KasaKontrolEt}}) == 1)
            onaylanan << id;
    // All approvals are committed together; a throw in any update leaves all of them uncommitted.
    t.commit();
    return onaylanan;
}

void KasaOnaysizYap(kp::db::Connection& bag, qint64 id, const QMap<QString, QVariant>& okunan) {
    // The unapproved mark is written back through faturaYaz, so the write is refused if the
    // approval changed after the list read it.
    faturaYaz(bag, id, {{QStringLiteral("WebSite"), KasaKontrolEt}}, okunan);
}
