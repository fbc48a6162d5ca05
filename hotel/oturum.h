// The logged-in user and what every screen reads of the session: the user record with its
// rights, the login name that goes into every KULLANICI column, the company.
#pragma once

#include <QString>

// The user record built at login and kept for the whole run.
struct tkullanici {
    QString OturumTarihi;   // login moment as "DD.MM.YYYY"
    QString AdiSoyadi;      // full name: the KULLANICI of audit rows
    QString SirketAdi;      // company name
    QString KAdi;           // login name: status bar panel 3, every other KULLANICI column
    bool EKLE = false;
    bool SIL = false;
    bool DUZELT = false;
    bool YONET = false;
    bool TARIHDUZELT = false;
    bool LISTE = false;
    bool RAPOR = false;
    bool KKALDIR = false;
    bool GUNSONU = false;
    bool ODA = false;
    bool FIYAT = false;
};

// The session of this run. The login fills it; tests fill it directly.
struct Oturum {
    tkullanici AktifKullanici;
    bool girisYapildi = false;
    // The login name as shown in status bar panel 3; written into KULLANICI columns.
    QString KullaniciAdi() const { return AktifKullanici.KAdi; }
};

Oturum& oturum();

// The key of this running program (one per run): the rows it keeps in shared work tables
// (OTURUM columns, the report hand-over row) carry it, so workstations do not meet.
QString OturumAnahtari();
// Tests stand for two programs by setting the key; an empty text makes a new one.
void OturumAnahtariAta(const QString& anahtar);
