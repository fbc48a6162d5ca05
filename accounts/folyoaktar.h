// Moving the folio lines of one stay onto the folio of another in-house stay.
#pragma once

#include <QString>

class TDMSTOK;

inline const QString AktarmaSorusu = QStringLiteral("Folyo hareketleri aktarılacaktır; Emin misiniz ?");
inline const QString HedefKonaklamadaDegil =
    QStringLiteral("Konaklamada olmayan işlem, Yeni Folyo Seçin");

// Moves all lines of `kaynak` (or only its room-department lines, setting ODADEPTKODU, default
// "01") to `hedef`. No target: "Folyo seçin"; a target not in house: HedefKonaklamadaDegil;
// then the question AktarmaSorusu; then one transaction that locks the target, checks it again,
// moves the lines, writes the "AKTAR" audit row and rewrites both folios' AN_BAK. A transfer to
// the source moves nothing. Shows "Folyo aktarıldı"; returns the number of lines moved, or -1
// when nothing was done.
int FolyoAktar(TDMSTOK& dm, qint64 kaynak, qint64 hedef, bool sadeceOda);
