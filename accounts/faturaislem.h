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

// The send mark "Fatura gonderild".
void FaturaGonderildiYap(kp::db::Connection& bag, qint64 id);
// Deletes the lines and sets the amounts to 0, the words to "0" and the note to
// "Bu fatura İptal edildi"; number, buyer, VergilerDahilToplam and VAT per rate stay.
void FaturaSifirla(kp::db::Connection& bag, qint64 id);
// Deletes the invoice, lines first, after its audit row (when the log is on).
void FaturaSil(kp::db::Connection& bag, qint64 id, const QString& kullaniciAdSoyad);
// `okunan` (column -> value as the window read the invoice): only the columns whose value the
// dialog changes are written, each while it still holds what was read; a row changed at another
// workstation meanwhile throws with "Kayıt başka bir kullanıcı tarafından değiştirilmiş.".
void FaturaKasaDegis(kp::db::Connection& bag, qint64 id, const QString& kasa,
                     const QMap<QString, QVariant>& okunan = {});
void FaturaTcDegis(kp::db::Connection& bag, qint64 id, const QString& tc, const QString& vkn, const QString& unvan,
                   const QMap<QString, QVariant>& okunan = {});

// The approval text: first "-" ... " - " last " " description.
QString KasaOnayMetni(const QString& ilk, const QString& son, const QString& aciklama);
// "dd.MM.yyyy-<number>" of an invoice, as the approval's first and last entries show it.
QString KasaOnayGirisi(const QDate& tarih, const QString& faturaNo);
// The IDs of the batch: unapproved invoices of the cash desk up to the last ID, in ID order.
QList<qint64> KasaOnayListesi(kp::db::Connection& bag, const QString& kasa, qint64 sonId);
// Sets the approval text of exactly these invoices, still unapproved ones only; returns how
// many were approved.
int KasaOnayla(kp::db::Connection& bag, const QList<qint64>& idler, const QString& metin);
void KasaOnaysizYap(kp::db::Connection& bag, qint64 id);
