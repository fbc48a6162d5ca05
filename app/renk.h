// The indicator colours window: one clickable panel per "Gosterge-" colour of the program's
// INI file; a confirmed colour is written at once.
#pragma once

#include <QColor>
#include <QDialog>
#include <QFrame>
#include <QList>
#include <functional>

class Tfrenk : public QDialog {
    Q_OBJECT
public:
    explicit Tfrenk(QWidget* parent = nullptr);

    // The panels in the window's order; each panel's objectName is its key without the prefix.
    QList<QFrame*> paneller;
    QFrame* panel(const QString& ad) const;
    QColor renk(const QString& ad) const;

    // Reads the sixteen keys with the window's defaults and paints the panels.
    void FormShow();
    // The click of every panel: the colour chooser, and on confirmation the key is written.
    void RezRenkClick(QFrame* panel);

    // The colour chooser (QColorDialog); tests put a stand-in here. An invalid colour means
    // the user cancelled.
    std::function<QColor(const QColor& simdiki, QWidget* ust)> RenkSec;

    struct Gosterge { const char* ad; const char* etiket; const char* varsayilan; };
    static const QList<Gosterge>& Gostergeler();   // in the window's order

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;
};
