// The commands of the guest lists that move bookings between states: the search of the lists,
// check-in from the list, cancel, cancel of the overdue reservations, hard delete with its
// guards and audit dump, the web-booking mark, restore from the cancelled list and bulk entry.
//
// Every command is one transaction on the data module's hotel connection: questions are asked
// by the window before it, the row is locked (a check-in's program date first, then rooms by
// number, then the booking) and its state read again inside, and a refusal or an error rolls
// everything back before its message is shown. The success message belongs to the window and
// comes after the commit. The in-house list calls the same cancel and delete with its own
// options.
#pragma once

#include "platform/db/connection.h"
#include "platform/db/params.h"
#include "platform/money/para.h"
#include "hotel/kodlar.h"
#include "reservations/rezkurallari.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class TDMSTOK;

// --- search -----------------------------------------------------------------------------------

// The four search boxes of the guest lists.
struct MisafirAramasi {
    QString id;         // matched as text anywhere in the number: "12" finds 112, 120, 312
    QString ad;
    QString odaNo;
    QString cariKodu;
    bool bos() const;
};
// The condition `temel` (with its own parameters already in `p`) followed by one bound
// pattern per filled box, in the order name, number, room, account: TRFOLD(col) LIKE
// TRFOLD(:p) ESCAPE '\', the text taken literally (quote, %, _ and \ match themselves).
QString AramaKosulu(const QString& temel, const MisafirAramasi& a, kp::db::Params& p);
// "DURUM = :DURUM" with the state, then the boxes.
QString DurumAramaKosulu(const QString& durum, const MisafirAramasi& a, kp::db::Params& p);

// Unconfirmed web bookings: 'R', RANO 'API', AYIR not '1' (NULL counts as unconfirmed).
inline const QString WebOnaysizKosulu =
    QStringLiteral("DURUM = 'R' AND RANO = 'API' AND COALESCE(AYIR, '0') <> '1'");

// --- check-in from the list -------------------------------------------------------------------

// What the check-in reads of one booking.
struct GirisKaydi {
    qint64 id = 0;
    KonaklamaDurumu durum = KonaklamaDurumu::Bilinmiyor;
    QString odaNo;
    OdaSecimi grup = OdaSecimi::Farkli;
    QDate giris;
    QDate cikis;
    int kisi = 1;
    int rezOdaSay = 0;
    QString odaTipi;
    bool bulundu = false;
};
GirisKaydi GirisKaydiOku(kp::db::Connection& c, qint64 id, bool kilitle = false);

// The four ways a check-in goes: A no room and 'T' (a room is picked), B a room and 'T' (the
// bed rule), C a room and 'G' (no bed rule), D no room and 'G' (nothing happens).
enum class GirisYolu { A, B, C, D };
GirisYolu GirisYoluBul(const GirisKaydi& k);

inline const QString GirisTarihFarkliMesaji =
    QStringLiteral("Giriş tarihi program tarihi farklı\r\n Tarihleri kontrol edin");
// The first statement of the save of a card that brings a guest into the house on its own (a
// walk-in, a stay's new companion): the program date with its lock. The card was started on
// the program date `basladigi`; when another desk's end of day has closed that day since and
// the arrival `giris` lies before the new date, the guest would begin in a closed day whose
// night was charged without them: refused with GirisTarihFarkliMesaji. An end of day still
// running holds the date, and the save waits for it. A start day not known (no card) is not
// checked. Returns the program date.
QDate KartGunuKilitle(kp::db::Connection& c, const QDate& basladigi, const QDate& giris);
inline const QString OdaSayisiFazlaMesaji = QStringLiteral("Oda Sayısı birden fazla\r\n rezervasyon bölün");
inline const QString IsimDegisemezMesaji =
    QStringLiteral("Oda Sayısı birden fazla\r\n İsim değiştirilerek kayırt alınamaz");
inline const QString KonaklamayaAlindiMesaji = QStringLiteral("Rezervasyon Konaklamaya Alındı");
inline const QString BeraberOdasizMesaji =
    QStringLiteral("Oda Belirtilmemiş beraberinde kayıt var\r\n İşlem İptal");
inline const QString OdaSecilmeliMesaji =
    QStringLiteral("Kayıta Oda Belirtilmemiş Oda Seçmeden İşlem Yapamazsınız !");
inline const QString OdaSecilmediMesaji = QStringLiteral("Oda Seçmediğiniz İçin Kayıt Konaklamaya Alınamadı");
inline const QString GirisSorusu = QStringLiteral("Misafir Girişi\r\nMisafir Girişi Yapılsın mı?");
inline const QString GirisYapildiMesaji = QStringLiteral("Rezervasyon konaklamaya alındı");

// The checks of the booking's data before the question, in their order: the arrival on the
// program date, REZODASAY 2 or more, a companion with a NULL room. The refusal text, or "".
QString GirisKontrol(kp::db::Connection& c, const GirisKaydi& k, const QDate& programTarihi);
// Path B's bed rule: the room's beds against the companions' KISINO plus the guest. The refusal
// text or "".
QString GirisYatakKontrol(kp::db::Connection& c, const GirisKaydi& k);

// The check-in itself, for the booking read before the question: every path first reads the
// program date with its lock (an end of day at another workstation has moved it already, or
// waits until the check-in is written; one running now makes the check-in wait for it), then
// paths B and C lock the room, then the booking, read it again (another state, room or choice:
// the changed-by-another-user message), run the checks again against that date and move the
// booking and its companions to 'C', with ALAN2, CINSAAT, DEGISTAR, DEGISIKLIK and the room
// marked 'DOLU'. Path A takes `secilenOda` (empty: OdaSecilmediMesaji, nothing written) through
// YatakAyir (its companions, who share its room, left out of the count with it) and writes it
// into the booking and its companions as well. Refusals and errors are
// shown; true when committed.
bool ListedenGiris(TDMSTOK& dm, const GirisKaydi& okunan, const QString& secilenOda,
                   const QDate& programTarihi);
// The name-change check-in: a booking with a room and 'T' moves to 'C' with ALAN2 and CINSAAT
// only (the stay card then saves the rest).
bool IsimDegistirerekGiris(TDMSTOK& dm, const GirisKaydi& okunan, const QDate& programTarihi);

// --- cancel and delete ------------------------------------------------------------------------

// The reason box "İşlem Nedeni " / "Açıklama : "; nullopt when cancelled. Tests replace it.
extern std::function<QVariant()> IslemNedeniSor;

struct IptalIstegi {
    qint64 id = 0;
    KonaklamaDurumu beklenen = KonaklamaDurumu::Rezervasyon;
    QVariant alan1;            // the reason; null keeps ALAN1
    bool kilitSina = true;     // a row locked by another user is refused
    bool alan2Yaz = true;      // ALAN2 the cancellation text; false keeps the stored one
};
// Moves the booking to IPTAL with every column and its ID, companions deleted.
bool KayitIptalEt(TDMSTOK& dm, const IptalIstegi& istek);
// What the cancel of the overdue reservations did: how many moved (-1 on an error, which is
// shown) and the rows it left, in number order, each with its reason.
struct GunuGecenIptalSonucu {
    int tasinan = -1;
    QList<AtlananKayit> kalanlar;
};
// Every 'R' booking arriving before the program date, in one transaction. A row locked by
// another user (KILITLE), or held by another workstation's open transaction, stays and is
// named; the command does not wait for it.
GunuGecenIptalSonucu GunuGecenleriIptalEt(TDMSTOK& dm, const QDate& programTarihi);
// The closing message when rows were left: the command's title, how many moved and the rows
// left with their reasons. "" when every overdue reservation moved.
QString GunuGecenIptalMetni(const GunuGecenIptalSonucu& sonuc);
inline const QString KullanimdaNedeni = QStringLiteral("Kayıt başka bir iş istasyonunda kullanılıyor");

// The blocks of a hard delete, their texts joined in order; "" when nothing blocks.
QString SilmeKontrol(kp::db::Connection& c, qint64 id);
// The 69 lines of the delete's audit dump of one booking.
QString RezervasKayitDokumu(kp::db::Connection& c, qint64 id);
inline const QString WebSilinemezMesaji =
    QStringLiteral("İnternet Rezervasyonundan\r\n gelen kayıt silinemez İptal listesine alınız !");

struct SilIstegi {
    qint64 id = 0;
    KonaklamaDurumu beklenen = KonaklamaDurumu::Rezervasyon;
    QVariant alan1;
    QString logTablo = QStringLiteral("REZERVASYON");
    bool webKorumasi = true;   // RANO 'API' refused
    bool kilitSina = true;
    bool sessizRed = false;    // blocks refuse without SilmeKontrol's text
    bool dokumSatirSonu = false;   // the dump's last line ends with a line break as well
};
// Deletes the booking: checks again inside, ALAN1, the DELETE, then the LOG dump (setting
// LogKaydet) in the same transaction.
bool KayitSil(TDMSTOK& dm, const SilIstegi& istek);

// --- web bookings ------------------------------------------------------------------------------

inline const QString WebDegistirilemezMesaji =
    QStringLiteral("İşlem Durduruldu \r\n İnternet Rezervasyonundan Değitirilemez !");
// Marks a reservation as a web booking (RANO 'API', COUTNOTU, stamps); refused for a web
// booking already and for a row locked by another user.
bool WebRezervasyonIsaretle(TDMSTOK& dm, qint64 id);

// --- restore ---------------------------------------------------------------------------------

// Brings a cancelled row back as a reservation under its ID, every column as kept, stamped with
// the program date and the login name. A room taken meanwhile (its beds counted as for a save,
// with the row's kept room choice) is left out (ODANO empty) and `odaNotu` receives the room
// and the picker's refusal text. False when nothing was restored.
// The row's account code is read first and its account held (KayitCarisiniTut) before the room
// and the row are locked; a rename or merge committed in between has rewritten the row's code,
// and the restore starts again from the row as stored (after a few rounds: refused with
// "Kayıt başka bir kullanıcı tarafından değiştirilmiş.").
bool IptalGeriAl(TDMSTOK& dm, qint64 id, const QDate& programTarihi, QString* odaNotu = nullptr);

// --- bulk entry --------------------------------------------------------------------------------

struct TopluRezervasyon {
    QDate giris;
    QDate cikis;
    int kisi = 1;
    int cocuk = 0;
    QString adSoyadi;
    QString misafirTipi;
    QString panTipi;
    kp::Para ucret;
    QString cariKodu;
    QString notu;
    QString mail;
    QString tel;
    bool onayli = false;
    QStringList odalar;
};
inline const QString ListedeOdaYokMesaji = QStringLiteral("Listede oda yok");
inline const QString TopluIslendiMesaji = QStringLiteral("Oda Rezervasyonları İşlendi");
// One reservation per room, all or nothing; a rate below 0 saves nothing and says
// EksiOdaUcretiMesaji (after the checks below). Every room is checked by YatakAyir (the refusal
// names the room). An empty list saves nothing and says ListedeOdaYokMesaji; then a range whose
// arrival is its departure saves nothing and says AyniGunMesaji, and one whose arrival is after
// its departure saves nothing and says KacGeceMesaji. Then an account code that names no
// account saves nothing and says "<code> Kodlu cari bulunamadı." (CariYokMesaji); one that names
// an account as the save begins is held before the rooms (KayitCarisiniTut); renamed meanwhile,
// the save is refused with "Kayıt başka bir kullanıcı tarafından değiştirilmiş.". An empty code
// books the rooms for the guest (ODEYEN 'SAHIS'). Inside the save's transaction the program
// date is locked first (ProgramTarihiKilitle; no date is checked), then the account, then the
// rooms in number order: while an end of day or a room change runs the save waits for it, and
// past the lock wait it saves nothing and says kp::db::LockTimeoutMessage.
bool TopluRezervasyonKaydet(TDMSTOK& dm, const TopluRezervasyon& t);
