// Exchange with the e-invoice client program EBelgeIstemcisi, which lives outside this program.
// It is started with an argument list (never through a shell) and a time limit while a progress
// dialog offers to cancel; its whole console answer (read as UTF-8) is gathered and handled
// once, after it has ended. Three exchanges: send a saved invoice by its ID, query a taxpayer by
// a 10-digit tax number or an 11-digit identity number, download an invoice's document.
#pragma once

#include "accounts/fatura.h"
#include "platform/db/connection.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

// ClientPath of section EFATURA of the program's INI file; the default
// "EBelgeIstemcisi/EBelgeIstemcisi" in the program folder is written when it is missing.
QString EFaturaIstemciYolu();
// The time limit of one exchange.
inline int EFaturaZamanSiniriMs = 120 * 1000;

struct IstemciCevabi {
    bool calisti = false;   // the client ran to its end (not missing, not cancelled, in time)
    QString cikti;          // everything it printed
};
// Runs the client with the arguments; a missing client, a cancel or the time limit is shown as
// a warning and gives calisti false.
IstemciCevabi EFaturaIstemciCalistir(const QStringList& parametreler);

// Sends the saved invoice: the client gets its ID; the first 16 characters of the answer become
// the invoice's send state (FOLYONO) and the whole answer is shown. An invoice that is not saved
// (ID 0, or no such row) is refused with "Fatura kayit edilmemiş". Returns true when the state
// was written; *durum receives it.
bool EFaturagonder(kp::db::Connection& bag, qint64 id, QString* durum = nullptr);

// The answer of a taxpayer query: NAME=VALUE pairs separated by "|", names upper-cased (the
// Turkish way), values trimmed of line ends.
using MukellefCevabi = QMap<QString, QString>;
MukellefCevabi MukellefCevabiCoz(const QString& cevap);
// True for 10 or 11 ASCII digits and nothing else.
bool MukellefNumarasiGecerli(const QString& numara);
// Queries the taxpayer: the number is checked first ("Sorgulanacak numara 10 haneli vergi veya
// 11 haneli TC kimlik numarası olmalıdır."); an answer without UNVAN shows "Kurum sorgulanamadi".
// Returns true and fills *cevap when the answer names a taxpayer.
bool EFaturaSorgula(const QString& numara, MukellefCevabi* cevap);
// Writes the answer into the buyer, in order: the e-invoice flag with scenario and kind; e-mail,
// first name, surname and title when longer than 2 characters; the title from the names when
// still empty; tax office, province, district and address when longer than 2 characters.
// Returns whether the buyer receives e-invoices.
bool MukellefBilgisiYaz(const MukellefCevabi& cevap, FaturaAlici& alici);

// Downloads the invoice's document: the client answers with a file path, which is opened only
// when it is an existing file of an allowed type (html, htm, pdf, xml), as a file URL.
bool EFaturaIndir(const QString& faturaNo);
// How a document is opened (the desktop's program for it); tests replace it.
std::function<bool(const QUrl&)>& BelgeAcici();

namespace EFaturaMesaj {
inline const QString KayitsizFatura = QStringLiteral("Fatura kayit edilmemiş");
inline const QString NumaraHatali =
    QStringLiteral("Sorgulanacak numara 10 haneli vergi veya 11 haneli TC kimlik numarası olmalıdır.");
inline const QString Sorgulanamadi = QStringLiteral("Kurum sorgulanamadi");
inline const QString Yanitsiz = QStringLiteral("E-Fatura istemcisi yanıt vermedi.");
inline const QString BelgeYok = QStringLiteral("İndirilen belge açılamadı: ");
} // namespace EFaturaMesaj
