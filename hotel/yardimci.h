// Helper unit of the hotel program: SQL literals for display and the rare unavoidable literal,
// the per-workstation INI file beside the program, the two standard message boxes and running
// an external console program.
//
// Every SQL statement of the program binds its values (kp::db::Params); the literal helpers
// never take part in building a statement from user input.
#pragma once

#include "platform/money/para.h"
#include "platform/sys/process.h"

#include <QDate>
#include <QString>
#include <QStringList>

// --- SQL literals ---

// The text as an SQL string literal: in single quotes, every inner single quote doubled.
// O'Brien gives 'O''Brien'; the empty text gives ''.
QString SqlMetin(const QString& metin);
// The date as 'yyyy-MM-dd' in single quotes; an invalid date gives ''.
QString SqlTarihIso(const QDate& tarih);
// The date in the short display form 'dd.MM.yyyy' in single quotes (for display only: the
// engines read ISO dates).
QString SqlTarih(const QDate& tarih);
// Money as "0.00" with a point, no quotes, no grouping: -12.3 gives -12.30, zero gives 0.00.
QString SqlPara(const kp::Para& tutar);

// --- the executable's INI file (kp::sys::Paths::programIniPath()) ---

// Flat name=value line, names without case, found in whatever section it stands. An empty or
// missing value gives the default, which is then written into that line (or appended as the last
// line); an empty default leaves a missing name missing. The file is written only on a change.
// Throws kp::sys::IniError when the file cannot be written.
QString IniOku(const QString& ad, const QString& varsayilan);
// Sets the flat line (replaced or appended); an empty value removes it.
void IniYaz(const QString& ad, const QString& deger);
// Writes the key into the section of the same file.
void ProgramIniYaz(const QString& bolum, const QString& anahtar, const QString& deger);

// Sectioned reads (also offered as members of the data module):
// The key of the given file: its value when present (even empty); otherwise the default, which
// is written unless it is "#NULL#".
QString IniDosyaOku(const QString& dosya, const QString& bolum, const QString& anahtar,
                    const QString& varsayilan);
// The key of <program folder>/<base>.Ini: an empty section or key name becomes "X"; a missing
// or empty value gives the default, which is written.
QString AdliIniOku(const QString& dosyaAdi, const QString& bolum, const QString& anahtar,
                   const QString& varsayilan);
// The key of the executable's INI file: an empty section or key name becomes "X"; an existing
// value is returned even when empty; a missing key gives the default, which is written.
QString ProgramIniOku(const QString& bolum, const QString& anahtar, const QString& varsayilan);
// AdliIniOku on the executable's base name (cut at its first '.'): the same file as ProgramIniOku.
QString ProgramIniDeger(const QString& bolum, const QString& anahtar, const QString& varsayilan);

// The characters of the text from last to first.
QString TersCevir(const QString& metin);

// --- message boxes (through the message service, answered by the test double in tests) ---

// The warning box "Uyarı" with one button "Tamam"; the caller goes on when it is closed.
void Uyari(const QString& mesaj);
// The yes/no question with "Evet" and "Hayır": true only on "Evet".
bool Onay(const QString& soru);
// The same question in the standard box under a window title of its own.
bool Onay(const QString& baslik, const QString& soru);
// The yes/no/cancel question: true only on Yes.
bool Onayla(const QString& mesaj);
// The information box with one OK button.
void Bilgi(const QString& mesaj);

// Texts that the lists and cards of several subsystems show alike.
inline const QString KayitSecilmediMesaji = QStringLiteral("Kayıt Seçmeden İşlem Yapamazsınız !");
inline const QString KodKullanilmisMesaji =
    QStringLiteral("İşlem Onaylanmadı Nedeni :\r\nNo Kullanılmış!\r\nYeni Kodu girin!");
inline const QString AdBosMesaji = QStringLiteral("- Adı Boş bıralakılaz , giriniz");

// --- external programs ---

// Runs the program with its argument list (no shell) and blocks until it ends. Output (standard
// output and error merged) reaches the receiver in pieces as it arrives; bekleMs is the wait
// between two reads (callers pass 100). The program is killed after zamanSiniriMs (<= 0: no
// limit). Returns the exit code; throws kp::sys::ProcessError when the program cannot be
// started or exceeds its time limit.
inline constexpr int KomutZamanSiniriMs = 5 * 60 * 1000;
int KomutCalistir(const QString& program, const QStringList& parametreler, int bekleMs,
                  const kp::sys::OutputReceiver& alici = {},
                  int zamanSiniriMs = KomutZamanSiniriMs);
// The same while a progress dialog shows the text with a "Vazgeç" button and the windows stay
// painted; "Vazgeç" kills the program and throws kp::sys::ProcessCancelled.
int KomutCalistirIlerlemeli(const QString& program, const QStringList& parametreler, const QString& metin,
                            const kp::sys::OutputReceiver& alici = {},
                            int zamanSiniriMs = KomutZamanSiniriMs);
