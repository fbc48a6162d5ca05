// Changes to saved invoices made from the invoice list: the send mark, zeroing, deleting, the
// cash desk, the buyer's identity number, and the cash approval of a batch. Each is one
// scoped transaction on the hotel connection and names the invoice by its ID.
#pragma once

#include "platform/db/connection.h"
#include "hotel/oturum.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

// The commands of the invoice list that change an invoice.
enum class FaturaKomutu { Gonderildi, Sifirla, Sil, KasaDegis, TcDegis, Onayla, OnaysizYap, KasaOnayi };

// What the list knows of the invoice a command acts on.
struct FaturaDurumu {
    qint64 id = 0;
    QDate faturaTarih;
    QString gonderim;   // FOLYONO, the send state
};

// Whether the command may run on the invoice: it needs an invoice, the command's right
// (EKLE: send mark, zeroing, approvals; SIL: delete; DUZELT: cash desk, identity number), the
// list outside account mode for the send mark, zeroing and delete, the invoice's own date
// (the program date) for zeroing, delete and the identity number, and an invoice not marked
// as sent for zeroing, delete and the identity number.
bool FaturaKomutuSerbest(FaturaKomutu komut, const FaturaDurumu& fatura, const tkullanici& kullanici,
                         bool hesapModu, const QDate& programTarihi);

// The commands below act on the invoice as the list read it: `okunan` is that row, column ->
// value (kp::db::currentRow of the list; upper-case names). Without it nothing is written and
// the command is refused as changed.
//
// Zeroing, deleting and the identity number lock the invoice inside their transaction and read
// it again. They refuse, writing nothing, with "Kayıt başka bir kullanıcı tarafından
// silinmiş." when it is gone, with "Kayıt başka bir kullanıcı tarafından değiştirilmiş." when
// any column differs from what the list read (another desk marked it sent, sent it, zeroed it or
// changed it meanwhile), and with the folio's "Sadece Günlük Kayıtlar Üzerinde İşlem
// Yapılabilir \r\nTarih farklı" when it is no longer of the program date (the end of day
// moved the date). An invoice read as sent is refused without a word, as the list refuses it.

// The send mark "Fatura gonderild", written while the send state is still the one the list showed.
void FaturaGonderildiYap(kp::db::Connection& bag, qint64 id, const QMap<QString, QVariant>& okunan);
// Deletes the lines and sets the amounts to 0, the words to "0" and the note to
// "Bu fatura İptal edildi"; number, buyer, VergilerDahilToplam and VAT per rate stay.
void FaturaSifirla(kp::db::Connection& bag, qint64 id, const QMap<QString, QVariant>& okunan);
// Deletes the invoice, lines first, with its audit row (when the log is on); the header only
// while it is unchanged.
void FaturaSil(kp::db::Connection& bag, qint64 id, const QMap<QString, QVariant>& okunan,
               const QString& kullaniciAdSoyad);
// Only the columns whose value the dialog changes are written, each while it still holds what
// was read; a row changed at another workstation meanwhile throws with "Kayıt başka bir
// kullanıcı tarafından değiştirilmiş.".
void FaturaKasaDegis(kp::db::Connection& bag, qint64 id, const QString& kasa, const QMap<QString, QVariant>& okunan);
// The identity number, tax number and title, after the checks of zeroing above.
void FaturaTcDegis(kp::db::Connection& bag, qint64 id, const QString& tc, const QString& vkn, const QString& unvan,
                   const QMap<QString, QVariant>& okunan);

// The approval text: first "-" ... " - " last " " description.
QString KasaOnayMetni(const QString& ilk, const QString& son, const QString& aciklama);
// "dd.MM.yyyy-<number>" of an invoice, as the approval's first and last entries show it.
QString KasaOnayGirisi(const QDate& tarih, const QString& faturaNo);
// The IDs of the batch: unapproved invoices of the cash desk up to the last ID, in ID order.
QList<qint64> KasaOnayListesi(kp::db::Connection& bag, const QString& kasa, qint64 sonId);
// Sets the approval text of exactly these invoices, still unapproved ones only (another desk may
// have approved some meanwhile); returns the IDs it approved, in the order given.
QList<qint64> KasaOnayla(kp::db::Connection& bag, const QList<qint64>& idler, const QString& metin);
// "KontrolEt" again, written while the approval is still the one the list showed.
void KasaOnaysizYap(kp::db::Connection& bag, qint64 id, const QMap<QString, QVariant>& okunan);
