// Colour texts of the settings files: a Windows colour value 0x00BBGGRR (red in the lowest
// byte) written as "$" and eight upper-case hexadecimal digits, e.g. "$000080FF" for orange.
// Readers also take a plain number (decimal) or a colour name Qt knows; anything else gives
// the reader's default.
#pragma once

#include <QColor>
#include <QString>

namespace kp::ui {

// "$00BBGGRR" of an opaque colour.
QString colorText(const QColor& color);
// The colour of a text; `fallback` when the text is not a colour.
QColor colorFromText(const QString& text, const QColor& fallback);
// A Windows colour number (0x00BBGGRR) as a colour, e.g. 10023411 -> "$0098F1F3".
QColor colorFromBgr(quint32 bgr);

// The indicator colour "Gosterge-<name>" of the program's INI file. A missing or empty line is
// written with the caller's default (so the first reader on a workstation fixes it); a line
// that holds no colour gives the default.
QColor indicatorColor(const QString& name, const QColor& defaultColor);
// Writes "Gosterge-<name>" with the colour's text.
void writeIndicatorColor(const QString& name, const QColor& color);

} // namespace kp::ui
