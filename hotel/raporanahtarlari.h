// The report keys the program prints under: for each group key of RAPOR.ACIKLAMA the names
// its templates may read besides those every print sees, where a list's filter text goes, and
// the kind of layout its default template has.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

struct RaporAnahtari {
    enum Tur { Liste, AnaDetay, Form, Ay, Gun };
    QString anahtar;        // RAPOR.ACIKLAMA
    Tur tur = Liste;
    QStringList adlar;      // report names of the datasets its window hands over
    bool filtreSecenekte = true;    // the list's filter text goes to RAPORSECENEK.ACIKLAMA
    bool filtreBaslikta = false;    // ... and/or to TBLBASLIK.secenek
};

// Every key the program prints under, in the catalogue's order.
const std::vector<RaporAnahtari>& RaporAnahtarlari();
// The key's entry (compared the Turkish way, without case); nullptr for a key the program does
// not know (a user SQL report prints under its own name and reads "DBQSorgu").
const RaporAnahtari* RaporAnahtariBul(const QString& anahtar);
// The names every print sees besides the data module's report names.
QStringList OrtakRaporAdlari();
