/*
 * Holds one replaceable input-box function for the whole run, built on first use.
 */
#include "hotel/metingirisi.h"

#include <QInputDialog>
#include <QLineEdit>

MetinSorusu& MetinGirisi() {
    static MetinSorusu f = [](const QString& baslik, const QString& soru, const QString& deger) -> std::optional<QString> {
        bool ok = false;
        const QString s = QInputDialog::getText(nullptr, baslik, soru, QLineEdit::Normal, deger, &ok);
        // Cancel gives nullopt; OK with an empty field gives an empty string.
        if (!ok)
            return std::nullopt;
        return s;
    };
    return f;
}
