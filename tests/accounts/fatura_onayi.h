// The invoice list's "Fatura Kasa Onayı Tamam" with its "17.fr3" preview caught: returns the
// text of the previewed pages ("" when nothing was previewed).
#pragma once

#include "accounts/faturaliste.h"
#include "accounts/faturayazdir.h"
#include "platform/report/report.h"

#include <QString>

inline QString KasaOnayiOnizlemesi(TFEFaturaListe& l) {
    QString onizleme;
    TFEFaturaListe::OnayOnizleyici() = [](TFEFaturaListe& liste) { FaturaOnayListesiOnizle(liste); };
    kp::report::setPreviewHandler([&](const kp::report::Document& d, QWidget*) { onizleme = d.pageTexts().join('\n'); });
    l.KasaOnayiTamam();
    kp::report::setPreviewHandler({});
    TFEFaturaListe::OnayOnizleyici() = {};
    return onizleme;
}
