// Moving the folio lines of one stay onto the folio of another in-house stay.
#pragma once

#include <QString>

class TDMSTOK;

inline const QString AktarmaSorusu = QStringLiteral("Folyo hareketleri aktarılacaktır; Emin misiniz ?");
inline const QString HedefKonaklamadaDegil =
    QStringLiteral("Konaklamada olmayan işlem, Yeni Folyo Seçin");

// Moves all lines of `kaynak` (or only its room-department lines, setting ODADEPTKODU, default
// "01") to `hedef`. No target: "Folyo seçin"; a source no longer in house ('C': checked out,
// cancelled or gone at another desk since the window read it): "Kayıt başka bir kullanıcı
// tarafından değiştirilmiş."; a target not in house: HedefKonaklamadaDegil; then the question
// AktarmaSorusu; then one transaction that takes the program date with its lock, locks both
// stays in ID order, checks both again, moves the lines, writes the "AKTAR" audit row when
// LogKaydet is "1" and rewrites both folios' AN_BAK. A transfer to the source moves nothing.
// Shows "Folyo aktarıldı"; returns the number of lines moved, or -1 when nothing was done.
int FolyoAktar(TDMSTOK& dm, qint64 kaynak, qint64 hedef, bool sadeceOda);
